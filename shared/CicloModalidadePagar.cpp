/*
 * Judges whether a modality row may make a move and words the refusal when it may not. A check
 * runs in a fixed order: the row is locked, read with the payment item that holds it, reduced to
 * one state, and the pair of state and operation is looked up in the table. A reason found there
 * becomes the text of an ERecusaMovimento, which stops the write. The same path serves callers
 * that ask directly and the update object, whose hook picks the operation from the kind of write.
 */
#include "shared/CicloModalidadePagar.h"

#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"

namespace CicloModalidadePagar {

namespace {

using E = TEstado;
using O = TOperacao;

const char kNoPagamento[] = "o pagamento eletrônico ficaria com um item sem modalidade";
const char kComoEnviada[] = "o banco recebeu a modalidade como ela foi enviada";
const char kRejeitada[] = "a rejeição do banco fica registrada com a modalidade como foi enviada; inclua uma nova modalidade para o valor";

// A pair with no line is a permitted move, so leaving one out grants it. A row in a payment not
// yet sent can thus still be altered and sent, and a free row is refused only the sending.
const CicloVida::TRecusaTabela<TEstado, TOperacao> kTabela[] = {
    {E::Livre, O::Envia, "nenhum pagamento eletrônico a leva"},

    {E::EmPagamento, O::Exclui, kNoPagamento},
    {E::EmPagamento, O::IncluiEmPagamento, "um título é pago uma vez por modalidade"},

    {E::Enviado, O::Altera, kComoEnviada},
    {E::Enviado, O::Exclui, kComoEnviada},
    {E::Enviado, O::IncluiEmPagamento, "um título é pago uma vez por modalidade"},
    {E::Enviado, O::Envia, "um título é pago uma vez por modalidade"},

    {E::Pago, O::Altera, "o banco já a pagou"},
    {E::Pago, O::Exclui, "o banco já a pagou: o título seria pago de novo"},
    {E::Pago, O::IncluiEmPagamento, "o banco já a pagou"},
    {E::Pago, O::Envia, "o banco já a pagou"},

    {E::Rejeitado, O::Altera, kRejeitada},
    {E::Rejeitado, O::Exclui, kRejeitada},
    {E::Rejeitado, O::IncluiEmPagamento, kRejeitada},
    {E::Rejeitado, O::Envia, kRejeitada},
};

}  // namespace

QString TextoEstado(TEstado estado)
{
    switch (estado) {
    case E::Livre: return QStringLiteral("não está em pagamento eletrônico");
    case E::EmPagamento: return QStringLiteral("está num pagamento eletrônico");
    case E::Enviado: return QStringLiteral("está num pagamento eletrônico enviado ao banco");
    case E::Pago: return QStringLiteral("foi paga");
    case E::Rejeitado: return QStringLiteral("foi rejeitada pelo banco");
    }
    return {};
}

QString TextoOperacao(TOperacao operacao)
{
    switch (operacao) {
    case O::Altera: return QStringLiteral("ser alterada");
    case O::Exclui: return QStringLiteral("ser excluída");
    case O::IncluiEmPagamento: return QStringLiteral("entrar em outro pagamento eletrônico");
    case O::Envia: return QStringLiteral("ser enviada ao banco");
    }
    return {};
}

QString Motivo(TEstado estado, TOperacao operacao) { return CicloVida::MotivoNaTabela(kTabela, estado, operacao); }

// The order of the tests decides. A rejection in either field wins over a paid answer and over a
// settlement. Settlements are counted before the test for no item, so a row with Item 0 and
// Liquidacoes 1 is Pago, not Livre.
TEstado TModalidade::Estado() const
{
    const QString retorno = Retorno.trimmed().toUpper();
    const bool rejeitado = retorno == u"R" || SituacaoRetorno.trimmed().toUpper() == u"REJEITADO";
    if (Item > 0 && rejeitado)
        return E::Rejeitado;
    if (Liquidacoes > 0 || (Item > 0 && retorno == u"O"))
        return E::Pago;
    if (Item == 0)
        return E::Livre;
    // A scheduled answer ('A') is not final and ends here, as Enviado when the payment is 'E'. Any
    // other payment situation, blank included, counts as not sent.
    return SituacaoPagamento.trimmed().toUpper() == u"E" ? E::Enviado : E::EmPagamento;
}

QString TModalidade::Nome() const
{
    return QStringLiteral("A modalidade %1 do título a pagar %2")
        .arg(Chave)
        .arg(NumeroTitulo.trimmed().isEmpty() ? QString::number(Titulo) : NumeroTitulo.trimmed());
}

QString Recusa(const TModalidade& m, TOperacao operacao)
{
    // This must come before the state: a missing row has no item and no settlement, so it would
    // read as Livre and the table would let it be altered or deleted.
    if (!m.Existe)
        return QStringLiteral("Operação não permitida! A modalidade %1 não existe mais (foi excluída por outro usuário) e não pode %2."
                              " Nada foi gravado.")
            .arg(m.Chave)
            .arg(TextoOperacao(operacao));
    const TEstado e = m.Estado();
    const QString motivo = Motivo(e, operacao);
    if (motivo.isEmpty())
        return {};
    QString estado = TextoEstado(e);
    if (m.Item > 0)
        estado += QStringLiteral(" (pagamento %1)").arg(m.Pagamento);
    return CicloVida::TextoRecusa(m.Nome(), estado, TextoOperacao(operacao), motivo);
}

TModalidade Le(qint64 chave)
{
    // The left joins keep a row that no item holds. Only the first record is used: with one item
    // in an open payment and another with RETORNO 'O', the paid one sorts first and the row is
    // Pago.
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT M.SEQUENCIAL_TITULO_PAGAR, M.VALOR, T.NUMERO_TITULO, I.SEQUENCIAL_ITEM_PAGAMENTO, I.SEQUENCIAL_PAGAMENTO, I.RETORNO,"
        " I.SITUACAO_RETORNO, P.SITUACAO,"
        " (SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TITULO X WHERE X.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE) LIQUIDACOES"
        " FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M"
        " LEFT JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
        " LEFT JOIN KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I ON I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE"
        " LEFT JOIN KORVU_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
        " WHERE M.ID_TITULO_PAGAR_MODALIDADE = :CHAVE"
        // A database made before one item per row was held: the item that decides comes first.
        " ORDER BY CASE WHEN I.RETORNO = 'O' THEN 0 WHEN P.SITUACAO = 'E' THEN 1 ELSE 2 END, I.SEQUENCIAL_ITEM_PAGAMENTO"),
        {{QStringLiteral("CHAVE"), chave}}, CicloVida::Banco());
    q->Open();
    TModalidade m;
    // The key is set before the test for an empty result, so that the refusal of a missing row can
    // still name it.
    m.Chave = chave;
    if (q->IsEmpty())
        return m;
    auto campo = [&](const char* c) -> TField& { return q->FieldByName(QString::fromLatin1(c)); };
    m.Existe = true;
    m.Titulo = campo("SEQUENCIAL_TITULO_PAGAR").AsLargeInt();
    m.NumeroTitulo = campo("NUMERO_TITULO").AsString();
    m.Valor = campo("VALOR").AsCurrency();
    m.Item = campo("SEQUENCIAL_ITEM_PAGAMENTO").AsLargeInt();
    m.Pagamento = campo("SEQUENCIAL_PAGAMENTO").AsLargeInt();
    m.Retorno = campo("RETORNO").AsString();
    m.SituacaoRetorno = campo("SITUACAO_RETORNO").AsString();
    m.SituacaoPagamento = campo("SITUACAO").AsString();
    m.Liquidacoes = campo("LIQUIDACOES").AsInteger();
    return m;
}

void Trava(const QList<qint64>& chaves)
{
    CicloVida::Trava(QStringLiteral("KORVU_FIN.TITULO_PAGAR_MODALIDADE"), QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), chaves);
}

TModalidade Confere(qint64 chave, TOperacao operacao)
{
    // The lock comes before the read: read first, the state could be changed by another
    // transaction before the write it was meant to permit.
    Trava({chave});
    const TModalidade m = Le(chave);
    const QString recusa = Recusa(m, operacao);
    if (!recusa.isEmpty())
        throw ERecusaMovimento(recusa);
    return m;
}

void ConfereGravacao(const TAlteracaoAplicada& a)
{
    const CicloVida::TNoBanco banco(a.Banco());
    // A change or a delete looks for the row under its old key, the one the database still holds.
    const QVariant chave = a.Inclusao() ? a.Valor(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")) : a.Antigo(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"));
    if (!a.Exclusao()) {
        // This runs on each insert and change, even one that leaves VALOR alone: 0,00 and -10,00
        // are refused, 0,01 passes.
        const Currency valor = TField::VariantToCurrency(a.Valor(QStringLiteral("VALOR")));
        if (valor <= Currency())
            throw ERecusaMovimento(QStringLiteral("Operação não permitida! A modalidade %1 não pode ter valor %2: o valor a pagar deve ser"
                                                  " maior que zero. Nada foi gravado.")
                                       .arg(chave.toString(), valor.ToBR()));
    }
    // A new row is not in the database yet, so there is nothing to lock and no state to ask.
    if (a.Inclusao())
        return;
    if (!a.Exclusao() && a.Alterados().isEmpty())
        return;
    Confere(chave.toLongLong(), a.Exclusao() ? O::Exclui : O::Altera);
}

void Instala(TUpdateSQL& atualizacao) { atualizacao.AntesDeAplicar = ConfereGravacao; }

}  // namespace CicloModalidadePagar
