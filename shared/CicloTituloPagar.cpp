/*
 * Judges which writes a payable allows, words the refusal, and clears the rows that depend on a
 * title about to be deleted. Unlike a modality row, a title can be in several states at once, such
 * as partly paid and in a sent payment, and a move must be allowed by each of them. A save is
 * first turned from its changed columns into operations; the title is then locked and read, and
 * every operation is asked against every state until one refuses. The lock has to precede the
 * read, and the dependent rows go only after the deletion has been allowed.
 */
#include "shared/CicloTituloPagar.h"

#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"

#include <QHash>

namespace CicloTituloPagar {

namespace {

using E = TEstado;
using O = TOperacao;

const char kSoTextosPago[] = "de um título pago só se alteram as observações";
const char kSoTextosCancelado[] = "de um título cancelado só se alteram as observações";
const char kBancoRecebeu[] = "o banco recebeu o pagamento como ele foi enviado";

// A pair with no line is permitted. Aberto has no lines at all, and GravaTextos appears in none,
// so the observations can be changed in every state. A title already in a payment may enter
// another, because it can have several modality rows; the table in CicloModalidadePagar is what
// keeps one row from being taken twice. Dates stay open after sending, while the value, the payee
// and the identification do not.
const CicloVida::TRecusaTabela<TEstado, TOperacao> kTabela[] = {
    {E::PagoEmParte, O::GravaIdentificacao, "o que já foi pago é deste fornecedor, número e empresa"},
    {E::PagoEmParte, O::Divide, "o que já foi pago ficaria numa só parcela"},
    {E::PagoEmParte, O::Exclui, "os pagamentos ficariam sem título"},

    {E::Pago, O::GravaPagamento, kSoTextosPago},
    {E::Pago, O::GravaDatas, kSoTextosPago},
    {E::Pago, O::GravaValores, kSoTextosPago},
    {E::Pago, O::GravaIdentificacao, kSoTextosPago},
    {E::Pago, O::Divide, "não há valor em aberto"},
    {E::Pago, O::Exclui, "o pagamento ficaria sem título"},
    {E::Pago, O::IncluiEmPagamento, "não há valor a pagar"},
    {E::Pago, O::Envia, "não há valor a pagar"},

    {E::Cancelado, O::GravaPagamento, kSoTextosCancelado},
    {E::Cancelado, O::GravaDatas, kSoTextosCancelado},
    {E::Cancelado, O::GravaValores, kSoTextosCancelado},
    {E::Cancelado, O::GravaIdentificacao, kSoTextosCancelado},
    {E::Cancelado, O::Divide, "não há valor em aberto"},
    {E::Cancelado, O::Exclui, "o cancelamento ficaria sem título"},
    {E::Cancelado, O::IncluiEmPagamento, "não há valor a pagar"},
    {E::Cancelado, O::Envia, "não há valor a pagar"},

    {E::EmPagamento, O::Divide, "o pagamento eletrônico leva a modalidade com o valor inteiro"},
    {E::EmPagamento, O::Exclui, "o pagamento eletrônico ficaria com um item sem título"},

    {E::Enviado, O::GravaPagamento, kBancoRecebeu},
    {E::Enviado, O::GravaValores, kBancoRecebeu},
    {E::Enviado, O::GravaIdentificacao, kBancoRecebeu},
    {E::Enviado, O::Divide, kBancoRecebeu},
    {E::Enviado, O::Exclui, "o banco pode pagá-lo: o pagamento eletrônico ficaria com um item sem título"},

    {E::PagoPeloBanco, O::GravaValores, "o banco já pagou o valor enviado"},
    {E::PagoPeloBanco, O::GravaIdentificacao, "o banco já pagou o valor enviado"},
    {E::PagoPeloBanco, O::Divide, "o banco já pagou o valor enviado"},
    {E::PagoPeloBanco, O::Exclui, "o pagamento informado pelo banco ficaria sem título"},

    {E::Compensado, O::Divide, "a compensação do adiantamento é do título inteiro"},
    {E::Compensado, O::Exclui, "a compensação do adiantamento ficaria sem título"},
};

// Each column belongs to one operation, and a save asks for the operations of all its changed
// columns. Changing OBSERVACAO and VALOR together on a paid title is therefore refused as a whole
// because of VALOR. The settlement columns, such as DATA_BAIXA and VALOR_PAGO, count as values, so
// a save that touches them also has the title's value and charges checked.
const CicloVida::TGrupoColunas<TOperacao> kGrupos[] = {
    {O::GravaTextos, {"OBSERVACAO", "OBSERVACAO_PAGFOR", "INSTRUCAO", "JUSTIFICATIVA"}},
    {O::GravaPagamento,
     {"CODIGO_BANCO", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
      "DIGITO_CONTA_FORNECEDOR", "NOSSO_NUMERO", "CARTEIRA", "VALOR_DOCUMENTO", "FATOR_VENCIMENTO", "MODALIDADE_PAGAMENTO",
      "CAMPO_LIVRE", "FINALIDADE_DOC", "DIGITO_CODIGO_BARRA", "TIPO_DOCUMENTO", "TIPO_CONTA", "RAZAO_SOCIAL_FAVORECIDO",
      "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "CODIGO_FAVORECIDO", "ID_CONTA_CORRENTE_ENTIDADE"}},
    {O::GravaDatas, {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO"}},
    {O::GravaValores,
     {"VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA",
      "JUROS_MORA", "VALOR_JUROS", "TAXA_BOLETO", "CODIGO_INDICE", "DATA_FECHAMENTO_CAMBIO", "VALOR_FECHAMENTO_CAMBIO",
      "ID_CONTRATO_CAMBIO", "DATA_BAIXA", "VALOR_PAGO", "USUARIO_BAIXA", "CODIGO_TIPO_BAIXA"}},
    {O::GravaIdentificacao,
     {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "NUMERO_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_FORNECEDOR", "CODIGO_CLIENTE",
      "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO", "ORIGEM", "DOCUMENTO", "ID_CONTRATO", "SEQUENCIAL_NOTA_ENTRADA",
      "ID_ADIANTAMENTO_FORNECEDOR", "SEQUENCIAL_ROMANEIO", "ID_ORDEM_VENDA", "ID_CTE_VIAGEM", "ID_BOLETIM_OCORRENCIA_DEV",
      "ID_BOLETIM_OCORRENCIA_GNRE", "SEQUENCIAL_TRIBUTACAO_ENTRADA", "COMPRA_GADO_APROVADA"}},
};

// These amounts may be zero but not negative. Each is also listed under GravaValores above, which
// is what makes a change to it reach the check; a charge added only here would be checked on
// inserts but not when it alone is changed. The column name itself appears in the refusal.
const char* const kEncargos[] = {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "VALOR_JUROS", "TAXA_BOLETO"};

QString numeros(const QList<qint64>& chaves)
{
    QStringList t;
    for (const qint64 c : chaves)
        t << QString::number(c);
    return t.join(QStringLiteral(", "));
}

}  // namespace

QString TextoEstado(TEstado estado, const QDate& baixa)
{
    // An invalid date gives an empty text here, and the two states that use it test the date again
    // so as not to end in a dangling "desde".
    const QString dia = baixa.toString(QStringLiteral("dd/MM/yyyy"));
    switch (estado) {
    case E::Aberto: return QStringLiteral("está em aberto");
    case E::PagoEmParte: return QStringLiteral("já tem pagamento");
    case E::Pago: return baixa.isValid() ? QStringLiteral("está pago desde %1").arg(dia) : QStringLiteral("está pago");
    case E::Cancelado: return baixa.isValid() ? QStringLiteral("está cancelado desde %1").arg(dia) : QStringLiteral("está cancelado");
    case E::EmPagamento: return QStringLiteral("está num pagamento eletrônico");
    case E::Enviado: return QStringLiteral("está num pagamento eletrônico enviado ao banco");
    case E::PagoPeloBanco: return QStringLiteral("foi pago pelo banco num pagamento eletrônico");
    case E::Compensado: return QStringLiteral("tem compensação de adiantamento");
    }
    return {};
}

QString TextoOperacao(TOperacao operacao)
{
    switch (operacao) {
    case O::GravaTextos: return QStringLiteral("ter as observações alteradas");
    case O::GravaPagamento: return QStringLiteral("ter a forma de pagamento ou o favorecido alterados");
    case O::GravaDatas: return QStringLiteral("ter as datas alteradas");
    case O::GravaValores: return QStringLiteral("ter o valor ou os encargos alterados");
    case O::GravaIdentificacao: return QStringLiteral("ter a empresa, o número, a espécie ou o fornecedor alterados");
    case O::Inclui: return QStringLiteral("ser incluído");
    case O::Divide: return QStringLiteral("ser dividido em parcelas");
    case O::Exclui: return QStringLiteral("ser excluído");
    case O::IncluiEmPagamento: return QStringLiteral("entrar num pagamento eletrônico");
    case O::Envia: return QStringLiteral("ser enviado ao banco");
    }
    return {};
}

QString Motivo(TEstado estado, TOperacao operacao) { return CicloVida::MotivoNaTabela(kTabela, estado, operacao); }

// Exactly one settlement state comes first, then whichever electronic payment and advance states
// apply, so the list is never empty. The order matters to Recusa, which reports the first state
// that refuses.
QList<TEstado> TTitulo::Estados() const
{
    QList<TEstado> e;
    // A settlement date outweighs the amounts: type 'N' means cancelled, any other type or none
    // means paid. Without a date, either an amount paid or a mere payment row is enough for
    // PagoEmParte, so a row that adds nothing to the amount still holds the title.
    if (Baixa.isValid())
        e << (TipoBaixa.trimmed().toUpper() == u"N" ? E::Cancelado : E::Pago);
    else if (Pago > Currency() || Pagamentos > 0)
        e << E::PagoEmParte;
    else
        e << E::Aberto;
    // Open and sent payments are tested apart because both can hold the title at once, through
    // different modality rows.
    if (!PagamentosAbertos.isEmpty())
        e << E::EmPagamento;
    if (!PagamentosEnviados.isEmpty())
        e << E::Enviado;
    if (ItensPagos > 0)
        e << E::PagoPeloBanco;
    if (Compensacoes > 0)
        e << E::Compensado;
    return e;
}

QString TTitulo::Nome() const
{
    return QStringLiteral("O título a pagar %1").arg(Numero.trimmed().isEmpty() ? QString::number(Chave) : Numero.trimmed());
}

QString Recusa(const TTitulo& titulo, TOperacao operacao)
{
    // A title being inserted has no stored row, so it has to leave before the existence test,
    // which would refuse it.
    if (operacao == O::Inclui)
        return {};
    // Without this test a missing title would have no settlement and no payments, hence be Aberto,
    // and every move would be allowed.
    if (!titulo.Existe)
        return QStringLiteral("Operação não permitida! O título a pagar %1 não existe mais (foi excluído por outro usuário) e não pode %2."
                              " Nada foi gravado.")
            .arg(titulo.Chave)
            .arg(TextoOperacao(operacao));
    // States that allow the move are passed over. For GravaValores on a title both partly paid and
    // in sent payment 3, PagoEmParte has no line, so the refusal comes from Enviado and names
    // payment 3.
    for (const TEstado e : titulo.Estados()) {
        const QString motivo = Motivo(e, operacao);
        if (motivo.isEmpty())
            continue;
        QString estado = TextoEstado(e, titulo.Baixa);
        // The details tell the user what to look for: open payments 3 and 8 give "está num
        // pagamento eletrônico (3, 8)". For a sent payment the number falls inside the sentence,
        // so the text is replaced instead of extended. A refused deletion of a settled title lists
        // the payments that hold it.
        if (e == E::EmPagamento)
            estado += QStringLiteral(" (%1)").arg(numeros(titulo.PagamentosAbertos));
        else if (e == E::Enviado)
            estado = QStringLiteral("está no pagamento eletrônico %1, enviado ao banco").arg(numeros(titulo.PagamentosEnviados));
        else if (operacao == O::Exclui && (e == E::PagoEmParte || e == E::Pago || e == E::Cancelado) && !titulo.Prendem.isEmpty())
            estado += QStringLiteral(" (%1)").arg(titulo.Prendem.join(QStringLiteral(", ")));
        return CicloVida::TextoRecusa(titulo.Nome(), estado, TextoOperacao(operacao), motivo);
    }
    return {};
}

namespace {

// The titles the condition on T.SEQUENCIAL_TITULO_PAGAR picks, each with its states' rows: two
// statements whatever their number (one title alone, or a payment's titles at once).
QHash<qint64, TTitulo> leTitulos(const QString& condicao, const TQuery::TValores& valores)
{
    // The condition is SQL text put in the place of %1, either "= :CHAVE" or an IN list. Comparing
    // a null SITUACAO_RETORNO with 'REJEITADO' would drop the item from PAGOS_BANCO, hence the
    // NVL. In COMPENSACOES a row that names the title both as compensated and as advance is
    // counted by the first subquery and left out of the second, so it adds 1, not 2. A due date of
    // an invoice counts only once something has been paid on it.
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.VALOR, T.DATA_BAIXA, B.TIPO TIPO_BAIXA,"
        " KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :LIMITE, T.CODIGO_INDICE) PAGO,"
        " (SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TITULO X WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) EM_CONTA,"
        " (SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_FATURA X WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) SEM_MOVIMENTO,"
        " (SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
        "   AND I.RETORNO = 'O' AND NVL(I.SITUACAO_RETORNO, ' ') <> 'REJEITADO') PAGOS_BANCO,"
        // The title as the compensated one and as the advance: two reads by key, not one scan of an OR.
        " (SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO X WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
        " + (SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO X WHERE X.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR"
        "   AND X.SEQUENCIAL_TITULO_PAGAR <> T.SEQUENCIAL_TITULO_PAGAR)"
        " + (SELECT COUNT(*) FROM KORVU_FIN.ADIANTAMENTO_FORNECEDOR X WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
        " + (SELECT COUNT(*) FROM KORVU_MAT.VENCIMENTOS_NOTA X WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
        "   AND NVL(X.VALOR_PAGO, 0) > 0) COMPENSACOES"
        " FROM KORVU_FIN.TITULO_PAGAR T LEFT JOIN KORVU_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR %1").arg(condicao), valores, CicloVida::Banco());
    // LIMITE is bound apart from valores because the second statement below takes the same valores
    // and has no such parameter.
    q->ParamByName(QStringLiteral("LIMITE")).SetAsDate(QDate(2099, 12, 31));
    q->Open();
    QHash<qint64, TTitulo> lidos;
    auto campo = [&](const char* c) -> TField& { return q->FieldByName(QString::fromLatin1(c)); };
    for (; !q->Eof(); q->Next()) {
        TTitulo t;
        t.Chave = campo("SEQUENCIAL_TITULO_PAGAR").AsLargeInt();
        t.Existe = true;
        t.Numero = campo("NUMERO_TITULO").AsString();
        t.Valor = campo("VALOR").AsCurrency();
        t.Baixa = campo("DATA_BAIXA").AsDate();
        t.TipoBaixa = campo("TIPO_BAIXA").AsString();
        t.Pago = campo("PAGO").AsCurrency();
        // Each entry ties a count column of the query to its wording. EM_CONTA 2 and SEM_MOVIMENTO
        // 1 make Pagamentos 3 and put "2 pagamentos por conta corrente" and "1 pagamento sem
        // movimento bancário" in Prendem; a count of zero leaves no text.
        const struct {
            const char* coluna;
            const char* singular;
            const char* plural;
        } pagamentos[] = {
            {"EM_CONTA", "pagamento por conta corrente", "pagamentos por conta corrente"},
            {"SEM_MOVIMENTO", "pagamento sem movimento bancário", "pagamentos sem movimento bancário"},
        };
        for (const auto& l : pagamentos) {
            const int n = campo(l.coluna).AsInteger();
            t.Pagamentos += n;
            if (n > 0)
                t.Prendem << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? l.singular : l.plural));
        }
        t.ItensPagos = campo("PAGOS_BANCO").AsInteger();
        t.Compensacoes = campo("COMPENSACOES").AsInteger();
        lidos.insert(t.Chave, t);
    }
    if (lidos.isEmpty())
        return lidos;
    // The payments holding each, each once: those not sent, and those sent whose answer is not final.
    auto p = TQuery::Consulta(QStringLiteral(
        "SELECT DISTINCT I.SEQUENCIAL_TITULO_PAGAR, P.SEQUENCIAL_PAGAMENTO, CASE WHEN P.SITUACAO = 'E' THEN 1 ELSE 0 END ENVIADO"
        "  FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I JOIN KORVU_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
        " WHERE I.SEQUENCIAL_TITULO_PAGAR %1 AND NVL(I.RETORNO, ' ') NOT IN ('O', 'R')"
        " ORDER BY I.SEQUENCIAL_TITULO_PAGAR, P.SEQUENCIAL_PAGAMENTO").arg(condicao),
        valores, CicloVida::Banco());
    // Items answered 'O' or 'R' are left out: a paid one is already counted in ItensPagos, and a
    // rejected one no longer holds the title. A scheduled item stays in. The NVL keeps items
    // without an answer, which NOT IN would drop for being null.
    p->Open();
    for (; !p->Eof(); p->Next()) {
        // The two statements run one after the other, so a title may turn up here that the first
        // did not return; it is skipped, not added half filled.
        const auto t = lidos.find(p->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt());
        if (t != lidos.end())
            (p->FieldByName(QStringLiteral("ENVIADO")).AsInteger() == 1 ? t->PagamentosEnviados : t->PagamentosAbertos)
                << p->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
    }
    return lidos;
}

}  // namespace

TTitulo Le(qint64 chave)
{
    // A key with no row gives a default title; the key is then set by hand so that the refusal can
    // name it.
    TTitulo t = leTitulos(QStringLiteral("= :CHAVE"), {{QStringLiteral("CHAVE"), chave}}).value(chave);
    t.Chave = chave;
    return t;
}

QList<TTitulo> Le(const QList<qint64>& chaves)
{
    // The keys are numbers written into the IN list itself, so there is nothing to bind. The hash
    // has no order of its own; LeNaOrdem brings the titles back to that of the keys.
    return CicloVida::LeNaOrdem<TTitulo>(chaves, [](const QString& lista) { return leTitulos(QStringLiteral("IN (%1)").arg(lista), {}); });
}

void Trava(const QList<qint64>& chaves)
{
    CicloVida::Trava(QStringLiteral("KORVU_FIN.TITULO_PAGAR"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chaves);
}

// One lock and one read serve all the operations, and the first one refused ends the check. With
// an empty list nothing is refused, not even a title that does not exist, so such a caller must
// look at Existe.
TTitulo Confere(qint64 chave, const QList<TOperacao>& operacoes)
{
    Trava({chave});
    const TTitulo t = Le(chave);
    for (const TOperacao o : operacoes) {
        const QString recusa = Recusa(t, o);
        if (!recusa.isEmpty())
            throw ERecusaMovimento(recusa);
    }
    return t;
}

QList<TOperacao> OperacoesDaGravacao(const QStringList& colunas) { return CicloVida::OperacoesDasColunas(kGrupos, colunas); }

QString RecusaValores(const QString& nome, const Currency& valor, const QList<QPair<QString, Currency>>& encargos)
{
    // The value must be above zero, while a charge of zero passes. Only the first fault is
    // reported: value 100,00, MULTA 0,00 and DESCONTO -5,00 give a refusal that names DESCONTO.
    if (valor <= Currency())
        return QStringLiteral("Operação não permitida! %1 não pode ter valor %2: o valor de um título a pagar deve ser maior que zero."
                              " Nada foi gravado.")
            .arg(nome, valor.ToBR());
    for (const auto& [coluna, v] : encargos)
        if (v < Currency())
            return QStringLiteral("Operação não permitida! %1 não pode ter %2 negativo (%3). Nada foi gravado.").arg(nome, coluna, v.ToBR());
    return {};
}

void ConfereGravacao(const TAlteracaoAplicada& a)
{
    const CicloVida::TNoBanco banco(a.Banco());
    // The old key finds the stored row on a change or delete; an insert has only the new one.
    const QVariant chave = a.Inclusao() ? a.Valor(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")) : a.Antigo(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    const QString numero = a.Valor(QStringLiteral("NUMERO_TITULO")).toString().trimmed();
    const QString nome = QStringLiteral("O título a pagar %1").arg(numero.isEmpty() ? chave.toString() : numero);
    QList<QPair<QString, Currency>> encargos;
    for (const char* c : kEncargos)
        encargos << QPair<QString, Currency>{QString::fromLatin1(c), TField::VariantToCurrency(a.Valor(QString::fromLatin1(c)))};
    // The name is a parameter because an insert knows only the number being written, while a
    // change uses the name of the title as read from the database.
    const auto confereValores = [&](const QString& quem) {
        const QString recusa = RecusaValores(quem, TField::VariantToCurrency(a.Valor(QStringLiteral("VALOR"))), encargos);
        if (!recusa.isEmpty())
            throw ERecusaMovimento(recusa);
    };
    if (a.Inclusao()) {
        confereValores(nome);
        return;
    }
    // The order is needed: the table is asked first, so a refused deletion leaves the dependent
    // rows alone, and those rows go before the title because this runs ahead of its own delete.
    if (a.Exclusao()) {
        Confere(chave.toLongLong(), {O::Exclui});
        ExcluiDependentes(chave.toLongLong());
        return;
    }
    const QList<TOperacao> operacoes = OperacoesDaGravacao(a.Alterados());
    if (operacoes.isEmpty())
        return;
    const TTitulo t = Confere(chave.toLongLong(), operacoes);
    // Values are checked only when a value column changed. A title stored with VALOR 0 can still
    // have its observations edited, but not its MULTA until VALOR is above zero.
    if (operacoes.contains(O::GravaValores))
        confereValores(t.Nome());
}

void Instala(TUpdateSQL& atualizacao) { atualizacao.AntesDeAplicar = ConfereGravacao; }

// Asks nothing itself: the caller must already have had O::Exclui allowed by Confere under the
// lock. After that check, the payment items still left to delete here are rejected ones, since an
// open, sent or paid item refuses the deletion.
void ExcluiDependentes(qint64 chave)
{
    const TQuery::TValores k{{QStringLiteral("CHAVE"), chave}};
    // These rows are found through HISTORICO_OCORRENCIA, which the loop below empties for the
    // title; run after it, this would match nothing and leave them behind.
    TQuery::Executa(QStringLiteral("DELETE FROM KORVU_FIN.OCORRENCIA_LOGISTICA WHERE ID_HISTORICO_OCORRENCIA IN"
                                   " (SELECT ID_HISTORICO_OCORRENCIA FROM KORVU_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE)"),
                    k, CicloVida::Banco());
    // Table names cannot be bound, so they are joined to the text from this fixed list; the key
    // stays a parameter. A table added here must have a SEQUENCIAL_TITULO_PAGAR column.
    for (const char* tabela : {"KORVU_FIN.TITULO_PAGAR_MODALIDADE", "KORVU_FIN.CUSTO_TITULO_PAGAR", "KORVU_FIN.HISTORICO_OCORRENCIA",
                               "KORVU_FIN.TITULO_PAGAR_ANEXOS", "KORVU_FIN.TITULO_PAGAR_APROVACAO", "KORVU_FIN.CONTRATO_CAMBIO",
                               "KORVU_FIN.HISTORICO_CANCELAMENTO_PAGFOR", "KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"})
        TQuery::Executa(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE").arg(QLatin1String(tabela)), k, CicloVida::Banco());
    // ID_DOCUMENTO alone does not identify a payable in this table: without TIPO = 'P' the delete
    // would also take rows of another type with the same number.
    TQuery::Executa(QStringLiteral("DELETE FROM KORVU_FIN.HISTORICO_CANCELAMENTO_LIQUIDA WHERE TIPO = 'P' AND ID_DOCUMENTO = :CHAVE"), k, CicloVida::Banco());
}

}  // namespace CicloTituloPagar
