/*
 * Decides whether a receivable title may be changed, split, settled, converted or deleted, and
 * stops the write with ERecusaMovimento when it may not. One query loads the title with its
 * settlements and links; its states are worked out from that, and each is looked up with the
 * requested move in a table of refusals. Row locks are taken before the read, so the answer still
 * holds at the write, provided both share one transaction. Saves of the register arrive through a
 * hook that turns changed columns into moves, adds checks on amounts and, on a delete, clears
 * dependent rows.
 */
#include "shared/CicloTituloReceber.h"

#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"


namespace CicloTituloReceber {

namespace {

using E = TEstado;
using O = TOperacao;


// These reasons follow the colon in TextoRecusa, which adds the full stop, so they start in lower
// case and end without punctuation.
const char kSoTextosLiquidado[] = "de um título liquidado só se alteram as observações";
const char kSoTextosCancelado[] = "de um título cancelado só se alteram as observações";
const char kNadaEmAberto[] = "não há valor em aberto";
const char kAprovador[] = "o aprovador decide sobre o título como ele foi enviado";

// Only refusals are listed and a pair left out is allowed, so a new state or operation is
// permitted everywhere until rows are added here. No row names GravaTextos, which is why
// observations stay editable in every state. For a title settled on 16/12/2026, Liquidado with
// Divide gives "está liquidado desde 16/12/2026 e não pode ser dividido em parcelas: não há valor
// em aberto".
const CicloVida::TRecusaTabela<TEstado, TOperacao> kTabela[] = {
    {E::Aberto, O::CancelaLiquidacao, "não tem liquidação a cancelar"},

    {E::LiquidadoEmParte, O::GravaIdentificacao, "o que já foi recebido é deste cliente, número e empresa"},
    {E::LiquidadoEmParte, O::Divide, "o que já foi recebido ficaria numa só parcela"},
    {E::LiquidadoEmParte, O::Exclui, "as liquidações ficariam sem título"},
    {E::LiquidadoEmParte, O::DesfazConversao, "o que já foi recebido dele ficaria sem título"},

    {E::Liquidado, O::GravaCobranca, kSoTextosLiquidado},
    {E::Liquidado, O::GravaDatas, kSoTextosLiquidado},
    {E::Liquidado, O::GravaValores, kSoTextosLiquidado},
    {E::Liquidado, O::GravaIdentificacao, kSoTextosLiquidado},
    {E::Liquidado, O::Divide, kNadaEmAberto},
    {E::Liquidado, O::Exclui, "a liquidação ficaria sem título"},
    {E::Liquidado, O::Liquida, kNadaEmAberto},
    {E::Liquidado, O::Converte, kNadaEmAberto},
    {E::Liquidado, O::DesfazConversao, "o que já foi recebido dele ficaria sem título"},

    {E::Cancelado, O::GravaCobranca, kSoTextosCancelado},
    {E::Cancelado, O::GravaDatas, kSoTextosCancelado},
    {E::Cancelado, O::GravaValores, kSoTextosCancelado},
    {E::Cancelado, O::GravaIdentificacao, kSoTextosCancelado},
    {E::Cancelado, O::Divide, kNadaEmAberto},
    {E::Cancelado, O::Exclui, "o cancelamento ficaria sem título"},
    {E::Cancelado, O::Liquida, kNadaEmAberto},
    {E::Cancelado, O::Converte, kNadaEmAberto},
    {E::Cancelado, O::DesfazConversao, "o cancelamento ficaria sem título"},

    {E::EmAprovacao, O::GravaDatas, kAprovador},
    {E::EmAprovacao, O::GravaValores, kAprovador},
    {E::EmAprovacao, O::GravaIdentificacao, kAprovador},
    {E::EmAprovacao, O::Divide, kAprovador},

    {E::Aprovado, O::Divide, "as novas parcelas não passaram pela aprovação"},

    {E::Faturado, O::Divide, "as parcelas de uma nota fiscal vêm do faturamento"},

    {E::ComBoleto, O::Divide, "o boleto emitido cobra o valor inteiro"},
    {E::ComBoleto, O::Exclui, "o cliente ainda pode pagar o boleto emitido"},
    {E::ComBoleto, O::DesfazConversao, "o cliente ainda pode pagar o boleto emitido"},

    {E::Vinculado, O::Exclui, "esses registros ficariam sem título"},
};

// The register's columns by the operation a change of them makes.
const CicloVida::TGrupoColunas<TOperacao> kGrupos[] = {
    {O::GravaTextos, {"OBSERVACAO", "JUSTIFICATIVA"}},
    {O::GravaCobranca,
     {"CODIGO_BANCO", "SEQUENCIAL_CONTA_CORRENTE", "BANCO_CORRESPONDENTE", "SEQ_CONTA_CORRESPONDENTE", "ID_ESPECIE_COBRANCA",
      "SEQUENCIAL_BORDERO", "SEQUENCIAL_COBRANCA", "NUMERO_COBRANCA", "CODIGO_REPRESENTANTE", "COMISSAO", "DATA_COMISSAO",
      "TERMO_RESPONSABILIDADE"}},
    {O::GravaDatas, {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO"}},
    {O::GravaValores,
     {"VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS", "CODIGO_INDICE", "DATA_LUCRO_PERDA",
      "CODIGO_INDICE_LUCRO_PERDA", "VALOR_LUCRO_PERDA", "DATA_FECHAMENTO_CAMBIO", "VALOR_FECHAMENTO_CAMBIO", "VALOR_RECEBIDO",
      "DATA_BAIXA", "CODIGO_TIPO_BAIXA", "USUARIO_BAIXA", "CODIGO_REPRESENTANTE_BAIXA", "USUARIO_REABERTURA", "DATA_REABERTURA"}},
    {O::GravaIdentificacao,
     {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "NUMERO_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_CLIENTE",
      "CODIGO_CLIENTE_EMITENTE", "CODIGO_CEDENTE", "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO", "ORIGEM", "SEQUENCIAL_NOTA_SAIDA",
      "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_TITULO_ANTERIOR", "SEQUENCIAL_AD", "NUMERO_RECNO_DATAFLEX", "ID_CONTRATO",
      "SEQUENCIAL_ROMANEIO"}},
};

// The charges, discounts and rebate a save writes, which are never negative.
const char* const kEncargos[] = {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS", "COMISSAO"};

// An invalid date gives an empty string, so TextoEstado tests isValid before adding "desde".
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString TextoEstado(TEstado estado, const QDate& baixa)
{
    // There is no default case, so a compiler that checks enum switches can point out a state
    // added without its words.
    switch (estado) {
    case E::Aberto: return QStringLiteral("está em aberto");
    case E::LiquidadoEmParte: return QStringLiteral("já tem liquidação");
    case E::Liquidado: return baixa.isValid() ? QStringLiteral("está liquidado desde %1").arg(data(baixa)) : QStringLiteral("está liquidado");
    case E::Cancelado: return baixa.isValid() ? QStringLiteral("está cancelado desde %1").arg(data(baixa)) : QStringLiteral("está cancelado");
    case E::EmAprovacao: return QStringLiteral("está aguardando aprovação");
    case E::Aprovado: return QStringLiteral("já foi aprovado");
    case E::Faturado: return QStringLiteral("veio do faturamento");
    case E::ComBoleto: return QStringLiteral("tem boleto emitido");
    case E::Vinculado: return QStringLiteral("está ligado a outros registros");
    }
    return {};
}

QString TextoOperacao(TOperacao operacao)
{
    switch (operacao) {
    case O::GravaTextos: return QStringLiteral("ter as observações alteradas");
    case O::GravaCobranca: return QStringLiteral("ter os dados de cobrança alterados");
    case O::GravaDatas: return QStringLiteral("ter as datas alteradas");
    case O::GravaValores: return QStringLiteral("ter o valor ou os encargos alterados");
    case O::GravaIdentificacao: return QStringLiteral("ter a empresa, o número, a espécie ou o cliente alterados");
    case O::Inclui: return QStringLiteral("ser incluído");
    case O::Divide: return QStringLiteral("ser dividido em parcelas");
    case O::Exclui: return QStringLiteral("ser excluído");
    case O::Liquida: return QStringLiteral("ser liquidado");
    case O::Converte: return QStringLiteral("ser convertido em novos títulos");
    case O::CancelaLiquidacao: return QStringLiteral("ter a liquidação cancelada");
    case O::DesfazConversao: return QStringLiteral("sair com o cancelamento da conversão que o criou");
    }
    return {};
}

QString Motivo(TEstado estado, TOperacao operacao) { return CicloVida::MotivoNaTabela(kTabela, estado, operacao); }

// Adds exactly one settlement state first, then whichever others apply. Recusa reports the first
// state that refuses, so this order chooses the message: deleting a settled title that also has a
// boleto is explained by the settlement.
QList<TEstado> TTitulo::Estados() const
{
    QList<TEstado> e;
    // DATA_BAIXA outranks the amounts. An empty settlement type counts as Liquidado, since only
    // 'N' means cancelled. Without the date, counting rows as well as amounts keeps a title with a
    // zero-value settlement row out of Aberto.
    if (Baixa.isValid())
        e << (TipoBaixa.trimmed().toUpper() == u"N" ? E::Cancelado : E::Liquidado);
    else if (Recebido > Currency() || Cancelado > Currency() || Liquidacoes > 0)
        e << E::LiquidadoEmParte;
    else
        e << E::Aberto;
    const QString aprovacao = Aprovacao.trimmed().toUpper();
    if (aprovacao == u"N")
        e << E::EmAprovacao;
    else if (aprovacao == u"A")
        e << E::Aprovado;
    if (Origem.trimmed().toUpper() == u"F")
        e << E::Faturado;
    if (Boletos > 0)
        e << E::ComBoleto;
    if (!Vinculos.isEmpty())
        e << E::Vinculado;
    return e;
}

QString TTitulo::Nome() const
{
    return QStringLiteral("O título %1").arg(Numero.trimmed().isEmpty() ? QString::number(Chave) : Numero.trimmed());
}

QString Recusa(const TTitulo& titulo, TOperacao operacao)
{
    // A title being inserted has no stored row yet, so this must come before the Existe test,
    // which would refuse it.
    if (operacao == O::Inclui)
        return {};
    if (!titulo.Existe)
        return QStringLiteral("Operação não permitida! O título %1 não existe mais (foi excluído por outro usuário) e não pode %2."
                              " Nada foi gravado.")
            .arg(titulo.Chave)
            .arg(TextoOperacao(operacao));
    for (const TEstado e : titulo.Estados()) {
        QString motivo = Motivo(e, operacao);
        if (motivo.isEmpty())
            continue;
        QString estado = TextoEstado(e, titulo.Baixa);
        // The general words give way to what Le counted, for example "está ligado a 1 instrução
        // enviada ao banco". For a delete, a settlement state also names the rows that hold the
        // title, as in "já tem liquidação (1 cheque recebido)".
        if (e == E::Vinculado)
            estado = QStringLiteral("está ligado a ") + titulo.Vinculos.join(QStringLiteral(", "));
        else if (operacao == O::Exclui && (e == E::LiquidadoEmParte || e == E::Liquidado || e == E::Cancelado) && !titulo.Prendem.isEmpty())
            estado += QStringLiteral(" (%1)").arg(titulo.Prendem.join(QStringLiteral(", ")));
        return CicloVida::TextoRecusa(titulo.Nome(), estado, TextoOperacao(operacao), motivo);
    }
    return {};
}

TTitulo Le(qint64 chave)
{
    // The counts are subqueries because joining those tables would repeat the title once per row
    // found. The LEFT JOIN keeps a title that has no settlement type, and INSTRUCOES counts only
    // rows with a SEQUENCIAL_REMESSA. The query runs in CicloVida::Banco(), the same database
    // where Trava locks.
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT T.NUMERO_TITULO, T.VALOR, T.ABATIMENTO, T.DATA_BAIXA, T.ORIGEM, T.SITUACAO_APROVACAO, B.TIPO TIPO_BAIXA,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :LIMITE, T.CODIGO_INDICE) RECEBIDO,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(T.SEQUENCIAL_TITULO_RECEBER) CANCELADO,"
        " (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) EM_CONTA,"
        " (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) SEM_MOVIMENTO,"
        " (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) CHEQUES,"
        " (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) BOLETOS,"
        " (SELECT COUNT(*) FROM KORVU_FIN.INSTRUCAO_TITULO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        "   AND X.SEQUENCIAL_REMESSA IS NOT NULL) INSTRUCOES,"
        " (SELECT COUNT(*) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER X WHERE X.SEQUENCIAL_TITULO_DESTINO = T.SEQUENCIAL_TITULO_RECEBER)"
        " CONVERSOES,"
        " (SELECT COUNT(*) FROM KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
        " SERASA,"
        " (SELECT COUNT(*) FROM KORVU_FIN.ADIANTAMENTO_RESARCIMENTO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
        " ADIANTAMENTOS"
        " FROM KORVU_FIN.TITULO_RECEBER T LEFT JOIN KORVU_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"), {}, CicloVida::Banco());
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    // Settlements dated ahead count as well: what was received, whenever.
    q->ParamByName(QStringLiteral("LIMITE")).SetAsDate(QDate(2099, 12, 31));
    q->Open();
    TTitulo t;
    t.Chave = chave;
    // Existe stays false but the key is kept, since Recusa puts it in the message that the title
    // no longer exists.
    if (q->IsEmpty())
        return t;
    auto campo = [&](const char* c) -> TField& { return q->FieldByName(QString::fromLatin1(c)); };
    t.Existe = true;
    t.Numero = campo("NUMERO_TITULO").AsString();
    t.Valor = campo("VALOR").AsCurrency();
    t.Abatimento = campo("ABATIMENTO").AsCurrency();
    t.Baixa = campo("DATA_BAIXA").AsDate();
    t.Origem = campo("ORIGEM").AsString();
    t.Aprovacao = campo("SITUACAO_APROVACAO").AsString();
    t.TipoBaixa = campo("TIPO_BAIXA").AsString();
    t.Recebido = campo("RECEBIDO").AsCurrency();
    t.Cancelado = campo("CANCELADO").AsCurrency();
    t.Boletos = campo("BOLETOS").AsInteger();
    struct TContagem {
        const char* coluna;
        const char* singular;
        const char* plural;
    };
    const TContagem liquidacoes[] = {
        {"EM_CONTA", "recebimento em conta corrente", "recebimentos em conta corrente"},
        {"SEM_MOVIMENTO", "baixa sem movimento bancário", "baixas sem movimento bancário"},
        {"CHEQUES", "cheque recebido", "cheques recebidos"},
    };
    // Liquidacoes takes the total and Prendem the words. Two rows in EM_CONTA and one in CHEQUES
    // give 3, "2 recebimentos em conta corrente" and "1 cheque recebido".
    for (const auto& l : liquidacoes) {
        const int n = campo(l.coluna).AsInteger();
        t.Liquidacoes += n;
        if (n > 0)
            t.Prendem << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? l.singular : l.plural));
    }
    const TContagem vinculos[] = {
        {"INSTRUCOES", "instrução enviada ao banco", "instruções enviadas ao banco"},
        {"CONVERSOES", "conversão que o criou", "conversões que o criaram"},
        {"SERASA", "item de negativação Serasa/PEFIN", "itens de negativação Serasa/PEFIN"},
        {"ADIANTAMENTOS", "adiantamento a fornecedor que ressarce", "adiantamentos a fornecedor que ressarce"},
    };
    // Kinds with no rows are left out, because Estados adds Vinculado as soon as this list has an
    // entry.
    for (const auto& v : vinculos) {
        const int n = campo(v.coluna).AsInteger();
        if (n > 0)
            t.Vinculos << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? v.singular : v.plural));
    }
    return t;
}

void Trava(const QList<qint64>& chaves)
{
    CicloVida::Trava(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), chaves);
}

TTitulo Confere(qint64 chave, const QList<TOperacao>& operacoes)
{
    // The lock must come before the read. In the other order another user could settle the title
    // between the two, and the states checked would be out of date.
    Trava({chave});
    const TTitulo t = Le(chave);
    // One refused operation stops the whole write. An empty list asks nothing, not even whether
    // the title exists, so the caller must then look at Existe.
    for (const TOperacao o : operacoes) {
        const QString recusa = Recusa(t, o);
        if (!recusa.isEmpty())
            throw ERecusaMovimento(recusa);
    }
    return t;
}

QList<TTitulo> ConfereTodos(const QList<qint64>& chaves, TOperacao operacao)
{
    Trava(chaves);
    QList<TTitulo> r;
    // A repeated key is read and returned again, so the result lines up with chaves by position.
    // The first refusal throws, and no partial list comes back.
    for (const qint64 c : chaves) {
        r << Le(c);
        const QString recusa = Recusa(r.last(), operacao);
        if (!recusa.isEmpty())
            throw ERecusaMovimento(recusa);
    }
    return r;
}

// Column names are compared without regard to case, and an operation appears once however many of
// its columns changed: VALOR and MULTA together give just GravaValores.
QList<TOperacao> OperacoesDaGravacao(const QStringList& colunas) { return CicloVida::OperacoesDasColunas(kGrupos, colunas); }

QString RecusaValores(const QString& nome, const Currency& valor, const QList<QPair<QString, Currency>>& encargos)
{
    // Zero is refused here, while a charge of zero passes below. The first failure returns, so
    // with MULTA and DESPESAS both negative the list from encargosDe gets only MULTA named.
    if (valor <= Currency())
        return QStringLiteral("Operação não permitida! %1 não pode ter valor %2: o valor de um título a receber deve ser maior que zero."
                              " Nada foi gravado.")
            .arg(nome, valor.ToBR());
    for (const auto& [coluna, v] : encargos)
        if (v < Currency())
            return QStringLiteral("Operação não permitida! %1 não pode ter %2 negativo (%3). Nada foi gravado.").arg(nome, coluna, v.ToBR());
    return {};
}

namespace {

QList<QPair<QString, Currency>> encargosDe(const TAlteracaoAplicada& a)
{
    QList<QPair<QString, Currency>> r;
    for (const char* c : kEncargos)
        r << QPair<QString, Currency>{QString::fromLatin1(c), TField::VariantToCurrency(a.Valor(QString::fromLatin1(c)))};
    return r;
}

}  // namespace

void ConfereGravacao(const TAlteracaoAplicada& a)
{
    // Until this function returns or throws, the locks, reads and deletes below go to the database
    // of the write itself. A lock taken in another database would not cover the row being saved.
    const CicloVida::TNoBanco banco(a.Banco());
    // The register's list names the key CHAVE; other forms keep the column's own name.
    QVariant chave;
    // Tries each name in turn, the old value before the new, and keeps the first that is not null.
    // The old value still identifies the stored row if the key field was edited.
    for (const QString& campo : {QStringLiteral("CHAVE"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER")})
        for (const QVariant& v : {a.Antigo(campo), a.Valor(campo)})
            if (chave.isNull() && !v.isNull())
                chave = v;
    const QString numero = a.Valor(QStringLiteral("NUMERO_TITULO")).toString().trimmed();
    const QString nome = QStringLiteral("O título %1").arg(numero.isEmpty() ? chave.toString() : numero);
    // An insert has no stored row to lock and no states to read, so only the amounts are checked.
    if (a.Inclusao()) {
        const QString recusa = RecusaValores(nome, TField::VariantToCurrency(a.Valor(QStringLiteral("VALOR"))), encargosDe(a));
        if (!recusa.isEmpty())
            throw ERecusaMovimento(recusa);
        return;
    }
    if (a.Exclusao()) {
        // The check has to come first, because ExcluiDependentes asks nothing and would remove the
        // rows of a title that must stay.
        Confere(chave.toLongLong(), {O::Exclui});
        ExcluiDependentes(chave.toLongLong());
        return;
    }
    const QList<TOperacao> operacoes = OperacoesDaGravacao(a.Alterados());
    // Columns outside every group give no operation, and such a save goes on without a lock or a
    // check.
    if (operacoes.isEmpty())
        return;
    const TTitulo t = Confere(chave.toLongLong(), operacoes);
    if (operacoes.contains(O::GravaValores)) {
        const QString recusa = RecusaValores(t.Nome(), TField::VariantToCurrency(a.Valor(QStringLiteral("VALOR"))), encargosDe(a));
        if (!recusa.isEmpty())
            throw ERecusaMovimento(recusa);
        // What was received stays covered by the value.
        const Currency devido = TField::VariantToCurrency(a.Valor(QStringLiteral("VALOR"))) - TField::VariantToCurrency(a.Valor(QStringLiteral("ABATIMENTO")));
        // Cancelled amounts count with received ones, since both have used up part of the value.
        // With 900,00 received and 50,00 cancelled, a value of 1.000,00 less a rebate of 60,00
        // leaves 940,00, below 950,00, and is refused; a rebate of 50,00 leaves exactly 950,00 and
        // passes.
        const Currency recebido = t.Recebido + t.Cancelado;
        if (recebido > Currency() && devido < recebido)
            throw ERecusaMovimento(CicloVida::TextoRecusa(
                t.Nome(), TextoEstado(E::LiquidadoEmParte), QStringLiteral("ficar com %1 a receber").arg(devido.ToBR()),
                QStringLiteral("o valor menos o abatimento não pode ficar abaixo dos %1 já recebidos").arg(recebido.ToBR())));
    }
}

// The assignment replaces a handler already set, so an object that needs further rules must call
// ConfereGravacao from its own.
void Instala(TUpdateSQL& atualizacao) { atualizacao.AntesDeAplicar = ConfereGravacao; }

void ExcluiDependentes(qint64 chave)
{
    // An instruction with a SEQUENCIAL_REMESSA makes the title Vinculado, and Confere then refuses
    // the delete, so ConfereGravacao reaches this point only with instructions that have none. A
    // table added here must have the column SEQUENCIAL_TITULO_RECEBER. Its name is put into the
    // text because a statement cannot bind a table name; the key is bound.
    for (const char* tabela : {"KORVU_FIN.TITULO_RECEB_INCONSISTENCIA", "KORVU_FIN.TITULO_RECEBER_ANEXO", "KORVU_FIN.TITULO_RECEBER_OBSERVACAO",
                               "KORVU_FIN.COMENTARIO_TITULO_RECEBER", "KORVU_FIN.INSTRUCAO_TITULO"})
        TQuery::Executa(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE").arg(QLatin1String(tabela)),
                        {{QStringLiteral("CHAVE"), chave}}, CicloVida::Banco());
}

}  // namespace CicloTituloReceber
