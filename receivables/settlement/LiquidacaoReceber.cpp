/*
 * Works out the amounts that settle a receivable title, prepares them as a line of
 * WORK_RECEBIMENTO and turns prepared lines into stored settlements, which can later have their
 * accounts changed or be cancelled. A prepared line carries movement key 1, the mark by which the
 * writers find it. A writer reads its lines, opens a transaction, has ConfereLinhasPreparadas
 * check them against the database, copies them into a settlement table and has the package update
 * the titles before Commit. Cancelling demands the permission first, then asks CicloTituloReceber
 * about the titles before it deletes.
 */
#include "receivables/settlement/LiquidacaoReceber.h"

#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "shared/CicloTituloReceber.h"
#include "shared/U_KORVU.h"

#include <QMap>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>

namespace LiquidacaoReceber {

namespace {

// Amounts are compared for equality and stored in whole cents, so they pass through here first; a
// fraction left in one of them would make two equal-looking values differ.
Currency centavos(Currency v) { return v.RoundTo(2); }

// The condition on an account's company: the branch itself or a company whose FILIAL row names it.
QString condicaoEmpresaConta(int filial)
{
    return QStringLiteral("(CODIGO_EMPRESA = %1 OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVU_FIS.FILIAL"
                          " WHERE CODIGO_EMPRESA_FILIAL = %1))").arg(filial);
}

// An amount of zero carries no account, even when the clerk left a number in the field. The result
// is also null for a number the branch does not know, which is why VerificaContasLinha has to run
// before a line is written with a typed account.
QVariant codigoSeValor(Currency valor, const QString& conta, int filial)
{
    return valor == Currency() ? QVariant() : CodigoConta(conta, filial);
}

// Called after the settlement rows of a title were inserted or deleted and before Commit, so that
// the package sees the rows as the transaction will leave them.
void marcaTitulo(qint64 titulo)
{
    auto q = TQuery::Consulta(QStringLiteral("BEGIN KORVU_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:TITULO); END;"));
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo);
    q->ExecSQL();
}

// The name arrives as UTF-8 bytes, since the table of names holds accented words; reading it as
// Latin-1 would garble "Líquido".
QString formataValorNegativo(const char* nome, Currency v)
{
    return QStringLiteral("Valor negativo não é permitido: %1 %2 !").arg(QString::fromUtf8(nome), v.ToBR());
}

// Pairs an amount with its label, so that the checks for negative values can loop over a line and
// word their messages alike.
struct TValorNomeado {
    const char* nome;
    Currency valor;
};

// The six values of a line with the names the messages give them.
std::array<TValorNomeado, 6> valoresNomeados(const TLinhaBaixa& v)
{
    return {{{"Bruto", v.bruto}, {"Líquido", v.liquido}, {"Acréscimo 1", v.acrescimo1}, {"Acréscimo 2", v.acrescimo2},
             {"Desconto 1", v.desconto1}, {"Desconto 2", v.desconto2}}};
}

// A work line as the writers need it, with what their messages name: company and title number. The
// query does not read the accounts, so those fields of the values stay empty.
struct TLinhaGravada {
    qint64 titulo = 0;
    int empresa = 0;
    QString numero;
    TLinhaBaixa valores;
};

// The prepared lines of the work table with their titles' company and number.
QList<TLinhaGravada> linhasPreparadas(const QString& condicao, const QVariant& valor)
{
    // The condition is SQL text from the callers and must contain :VALOR, which is bound below.
    // The inner join drops a line whose title was deleted, so a caller may get an empty list
    // although the work table still has the line; semLinhas deals with that case.
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT W.SEQUENCIAL_TITULO_RECEBER, W.VALOR_BRUTO, W.VALOR_LIQUIDO, W.ACRESCIMO1, W.ACRESCIMO2, W.DESCONTO1, W.DESCONTO2,"
        " T.CODIGO_EMPRESA, T.NUMERO_TITULO FROM WORK_RECEBIMENTO W"
        " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
        " WHERE W.SEQUENCIAL_CHEQUE_PRE > 0 AND W.SEQUENCIAL_TITULO_RECEBER > 0 AND %1 ORDER BY T.NUMERO_TITULO").arg(condicao));
    q->ParamByName(QStringLiteral("VALOR")).Value = valor;
    q->Open();
    QList<TLinhaGravada> linhas;
    for (q->First(); !q->Eof(); q->Next()) {
        TLinhaGravada l;
        l.titulo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
        l.empresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        l.numero = q->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
        l.valores.bruto = q->FieldByName(QStringLiteral("VALOR_BRUTO")).AsCurrency();
        l.valores.liquido = q->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsCurrency();
        l.valores.acrescimo1 = q->FieldByName(QStringLiteral("ACRESCIMO1")).AsCurrency();
        l.valores.acrescimo2 = q->FieldByName(QStringLiteral("ACRESCIMO2")).AsCurrency();
        l.valores.desconto1 = q->FieldByName(QStringLiteral("DESCONTO1")).AsCurrency();
        l.valores.desconto2 = q->FieldByName(QStringLiteral("DESCONTO2")).AsCurrency();
        linhas << l;
    }
    return linhas;
}

// A negative value on any line stops the whole settlement, naming the title.
void recusaNegativos(const QList<TLinhaGravada>& linhas)
{
    for (const TLinhaGravada& l : linhas) {
        for (const TValorNomeado& v : valoresNomeados(l.valores))
            if (v.valor < Currency())
                throw Exception(QStringLiteral("Título %1: %2").arg(l.numero, formataValorNegativo(v.nome, v.valor)));
    }
}

}  // namespace

// A throwaway query tells which database queries use by default, so that a transaction opened on
// it covers the statements the functions here run through TQuery.
TDatabase& BancoLiquidacao()
{
    TDatabase* db = TQuery().Database();
    db->Open();
    return *db;
}

// The letter is trimmed and put in upper case first, so a padded or lower-case value is still
// recognised. Empty text and text of several characters are Invalido, as is an unknown letter.
TDestinoBaixa DestinoBaixa(const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t.size() != 1)
        return TDestinoBaixa::Invalido;
    // toLatin1 gives 0 for a character outside Latin-1, which falls to the default case.
    switch (t.at(0).toLatin1()) {
    case kBanco: return TDestinoBaixa::Banco;
    case kCheque: return TDestinoBaixa::Cheque;
    case kConversao: return TDestinoBaixa::Conversao;
    case kAVista:
    case kFolha:
    case kCancelamento: return TDestinoBaixa::SemMovimento;
    default: return TDestinoBaixa::Invalido;
    }
}

bool BaixaDeUmTitulo(const QString& tipo) { return DestinoBaixa(tipo) == TDestinoBaixa::SemMovimento; }

// Splits what a title owes on a date into gross, increases, discounts and net. With 100,00 open, 3
// days late, a fine of 2,00 and interest of 0,50 both assigned to increase 1, the line gets gross
// 100,00, increase 102,50 less the gross, that is 2,50, and net 102,50. The amounts are rounded
// before the net is computed, so the net is an exact sum of cents.
TLinhaBaixa ValoresLinha(const TTituloPrecificado& titulo, const TParametrosBaixa& p, const QDate& data, bool devolucaoIntegral)
{
    TLinhaBaixa l;
    if (devolucaoIntegral) {
        // The goods came back whole: what the title owes is settled as the return's rebate, a
        // discount of the whole open value (net zero), on the discount the parameters give the
        // rebate (the first when neither or both do), without fine or interest.
        l.bruto = centavos(titulo.valorAberto);
        // The second discount is taken when it alone is marked for the rebate. An open value of
        // 80,00 gives gross 80,00, that discount 80,00 and net 0, together with the account of the
        // discount chosen.
        const bool noSegundo = p.desconto2Abatimento && !p.desconto1Abatimento;
        (noSegundo ? l.desconto2 : l.desconto1) = l.bruto;
        (noSegundo ? l.contaDesconto2 : l.contaDesconto1) = noSegundo ? p.contaDesconto2 : p.contaDesconto1;
        return l;
    }
    l.bruto = centavos(titulo.valorAberto);
    l.liquido = centavos(titulo.valorAtualizado);
    l.contaAcrescimo1 = p.contaAcrescimo1;
    l.contaAcrescimo2 = p.contaAcrescimo2;
    l.contaDesconto1 = p.contaDesconto1;
    l.contaDesconto2 = p.contaDesconto2;
    // A title that is not late gets neither fine nor interest, whatever amounts it carries. The
    // four flags act independently: each adds its charge to its own increase.
    if (titulo.diasAtraso > 0) {
        if (p.acrescimo1Multa) l.acrescimo1 += titulo.multa;
        if (p.acrescimo1Mora) l.acrescimo1 += titulo.mora;
        if (p.acrescimo2Multa) l.acrescimo2 += titulo.multa;
        if (p.acrescimo2Mora) l.acrescimo2 += titulo.mora;
    }
    // No early-payment discount for a title without its date.
    if (titulo.dataDesconto.isValid() && data <= titulo.dataDesconto) {
        // The last day counts: a settlement dated on the discount date itself still gets it. The
        // percentage is taken of the gross in cents, so 5 percent of 200,00 is 10,00.
        const Currency desconto = l.bruto.PercentInCents(titulo.percentualDescontoAte);
        if (p.desconto1DescontoAte) l.desconto1 += desconto;
        if (p.desconto2DescontoAte) l.desconto2 += desconto;
    }
    // The rebate is not a discount of the line: the open value it starts from has it off already
    // (VALOR_ABERTO), and taking it again would settle the title short.
    l.acrescimo1 = centavos(l.acrescimo1);
    l.acrescimo2 = centavos(l.acrescimo2);
    l.desconto1 = centavos(l.desconto1);
    l.desconto2 = centavos(l.desconto2);
    // The net follows the amounts, as the line dialog computes it, also for a line booked
    // without being opened there (the updated value would ignore the discounts).
    AtualizaValor(l, true);
    return l;
}

// Keeps net = gross + increases - discounts by computing whichever side was not typed. Gross
// 100,00, increase 5,00 and discount 3,00 give net 102,00; typing net 102,00 with the same amounts
// gives gross 100,00 back. Increases and discounts are never changed here.
void AtualizaValor(TLinhaBaixa& l, bool brutoDigitado)
{
    if (brutoDigitado)
        l.liquido = l.bruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2;
    else
        l.bruto = l.liquido - l.acrescimo1 - l.acrescimo2 + l.desconto1 + l.desconto2;
}

// Returns the first problem found, or an empty text. Negative values are refused first, so the
// tests above zero that follow cover every amount that is not zero. Here an account only has to be
// filled in; VerificaContasLinha tests that it exists.
QString VerificaLinha(const TLinhaBaixa& l)
{
    for (const TValorNomeado& v : valoresNomeados(l))
        if (v.valor < Currency())
            return formataValorNegativo(v.nome, v.valor);
    if (l.acrescimo1 > Currency() && l.contaAcrescimo1.trimmed().isEmpty())
        return QStringLiteral("Falta Conta Acréscimo 1 !");
    if (l.acrescimo2 > Currency() && l.contaAcrescimo2.trimmed().isEmpty())
        return QStringLiteral("Falta Conta Acréscimo 2 !");
    if (l.desconto1 > Currency() && l.contaDesconto1.trimmed().isEmpty())
        return QStringLiteral("Falta Conta Desconto 1 !");
    if (l.desconto2 > Currency() && l.contaDesconto2.trimmed().isEmpty())
        return QStringLiteral("Falta Conta Desconto 2 !");
    return {};
}

// Returns false and leaves the structure as the caller passed it when the company has no
// parameters row. The parameters store account codes while a line holds account numbers, hence the
// four joins; they are left joins so that an account not configured does not lose the whole row.
bool LeParametrosBaixa(int empresa, TParametrosBaixa& p)
{
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2, P.*"
        " FROM KORVU_FIN.PARAMETROS P"
        " LEFT JOIN KORVU_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1"
        " LEFT JOIN KORVU_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2"
        " LEFT JOIN KORVU_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1"
        " LEFT JOIN KORVU_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
    q->Open();
    if (q->Eof())
        return false;
    auto texto = [&](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString(); };
    // A flag is on only when its column holds 1; other values count as off.
    auto sim = [&](const QString& c) { return q->FieldByName(c).AsInteger() == 1; };
    p.contaAcrescimo1 = texto("CONTA_CA1");
    p.contaAcrescimo2 = texto("CONTA_CA2");
    p.contaDesconto1 = texto("CONTA_CD1");
    p.contaDesconto2 = texto("CONTA_CD2");
    p.acrescimo1Multa = sim(QStringLiteral("REC_ACRESCIMO1_MULTA"));
    p.acrescimo1Mora = sim(QStringLiteral("REC_ACRESCIMO1_MORA"));
    p.acrescimo2Multa = sim(QStringLiteral("REC_ACRESCIMO2_MULTA"));
    p.acrescimo2Mora = sim(QStringLiteral("REC_ACRESCIMO2_MORA"));
    p.desconto1DescontoAte = sim(QStringLiteral("REC_DESCONTO1_DESCONTO_ATE"));
    p.desconto1Abatimento = sim(QStringLiteral("REC_DESCONTO1_ABATIMENTO"));
    p.desconto2DescontoAte = sim(QStringLiteral("REC_DESCONTO2_DESCONTO_ATE"));
    p.desconto2Abatimento = sim(QStringLiteral("REC_DESCONTO2_ABATIMENTO"));
    // This order fixes the meaning of the indexes 0 to 3 in permiteConta and permiteValor.
    // AlteraContasLiquidacao lists its accounts in the same order and has to change together with
    // it.
    const char* valores[] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
    for (int i = 0; i < 4; ++i) {
        p.permiteConta[i] = sim(QStringLiteral("REC_%1_PERMITE_CONTA").arg(QLatin1String(valores[i])));
        p.permiteValor[i] = sim(QStringLiteral("REC_%1_PERMITE_VALOR").arg(QLatin1String(valores[i])));
    }
    return true;
}

// Turns the account number a clerk types into the code the tables store, looking only at accounts
// of the branch or of a company linked to it. Empty text and "0" both mean no account and give
// null without a search.
QVariant CodigoConta(const QString& conta, int filial)
{
    const QString numero = conta.trimmed();
    if (numero.isEmpty() || numero == u"0")
        return {};
    return BuscaValor(QStringLiteral("KORVU_FIS.Conta_Contabil"), QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("Conta"),
                      condicaoEmpresaConta(filial), numero);
}

// Searches under the same company condition as CodigoConta, so the description shown is that of an
// account the branch may use. A number that is not found gives an empty text.
QString DescricaoConta(const QString& conta, int filial)
{
    if (conta.trimmed().isEmpty())
        return {};
    return BuscaValor(QStringLiteral("KORVU_FIS.Conta_Contabil"), QStringLiteral("DESCRICAO"), QStringLiteral("Conta"),
                      condicaoEmpresaConta(filial), conta.trimmed()).toString();
}

// The user name is compared without regard to case. A database user with no employee row has no
// permission, and neither has one whose flag is not 1.
bool PermiteCancelar()
{
    auto q = TQuery::Consulta(QStringLiteral("SELECT CANCELAR_LIQUIDACAO FROM KORVU_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(:USUARIO)"));
    q->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco().trimmed());
    q->Open();
    return !q->Eof() && q->FieldByName(QStringLiteral("CANCELAR_LIQUIDACAO")).AsInteger() == 1;
}

// The cancelling functions call this before they open a transaction, so a user without the
// permission holds no titles while the message is shown.
void ExigePermissaoCancelar()
{
    if (!PermiteCancelar())
        throw Exception(QStringLiteral("Usuário sem permissão para cancelar liquidações !"));
}

// The titles are not passed in: they are read from KORVU.CLAUSULA_IN under key 1, which the caller
// must have filled. A row in TIPO_BAIXA_ESPECIE_COBRANCA forbids its pair of settlement type and
// collection kind, so finding nothing means that the type is allowed.
void VerificaEspeciesProibidas(int tipoBaixa)
{
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT DISTINCT T.NUMERO_TITULO FROM KORVU_FIN.TITULO_RECEBER T"
        " JOIN KORVU_FIN.TIPO_BAIXA_ESPECIE_COBRANCA P ON P.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND P.CODIGO_TIPO_BAIXA = :TIPO"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 1)"
        " ORDER BY T.NUMERO_TITULO"));
    q->ParamByName(QStringLiteral("TIPO")).SetAsInteger(tipoBaixa);
    q->Open();
    QStringList numeros;
    for (q->First(); !q->Eof(); q->Next())
        numeros << q->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    // All the refused titles are collected before throwing, so the clerk sees the whole list at
    // once.
    if (!numeros.isEmpty())
        throw Exception(QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ")
                        + numeros.join(QStringLiteral(", ")) + QStringLiteral("!"));
}

// Writes a line as prepared: the two leading 1s in VALUES are the keys the readers filter on until
// GravaMovimentoRecebimento puts the real movement key in place of the first. Nothing is validated
// here and no earlier line of the title is removed; AtualizaLinhaTrabalho does both before calling
// this.
void GravaLinhaTrabalho(const TLinhaTrabalho& linha, int filial)
{
    const TLinhaBaixa& v = linha.valores;
    auto q = TQuery::Consulta(QStringLiteral(
        "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER,"
        " CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA,"
        " CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)"
        " VALUES (1, 1, :TITULO, :CA1, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, TRUNC(:DATA), :CA2, :CD1, :CD2, :OBSERVACAO)"));
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(linha.titulo);
    q->ParamByName(QStringLiteral("TIPO")).SetAsInteger(linha.tipoBaixa);
    q->ParamByName(QStringLiteral("BRUTO")).SetAsCurrency(centavos(v.bruto));
    q->ParamByName(QStringLiteral("LIQUIDO")).SetAsCurrency(centavos(v.liquido));
    q->ParamByName(QStringLiteral("A1")).SetAsCurrency(centavos(v.acrescimo1));
    q->ParamByName(QStringLiteral("A2")).SetAsCurrency(centavos(v.acrescimo2));
    q->ParamByName(QStringLiteral("D1")).SetAsCurrency(centavos(v.desconto1));
    q->ParamByName(QStringLiteral("D2")).SetAsCurrency(centavos(v.desconto2));
    // A code is stored only for an amount that is not zero. A number unknown to the branch becomes
    // null here without a message.
    q->ParamByName(QStringLiteral("CA1")).Value = codigoSeValor(v.acrescimo1, v.contaAcrescimo1, filial);
    q->ParamByName(QStringLiteral("CA2")).Value = codigoSeValor(v.acrescimo2, v.contaAcrescimo2, filial);
    q->ParamByName(QStringLiteral("CD1")).Value = codigoSeValor(v.desconto1, v.contaDesconto1, filial);
    q->ParamByName(QStringLiteral("CD2")).Value = codigoSeValor(v.desconto2, v.contaDesconto2, filial);
    q->ParamByName(QStringLiteral("DATA")).SetAsDate(linha.data);
    q->ParamByName(QStringLiteral("OBSERVACAO")).Value = linha.observacao.isEmpty() ? QVariant() : QVariant(linha.observacao);
    q->ExecSQL();
}

// Deletes the lines whatever their movement key, so those already renumbered by
// GravaMovimentoRecebimento go too.
void LimpaTrabalho()
{
    TQuery::Consulta(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"))->ExecSQL();
}

namespace {

// A settlement row (the work table's or a stored one, aliased W) with its title and the account
// numbers of its four codes.
QString textoLinhaLida(const QString& tabela, const QString& condicao)
{
    // W.* already brings account columns, but with codes; the aliases CONTA_CA1 to CONTA_CD2 add
    // the numbers the dialogs work with. The open value is computed at the date of the row and not
    // today. Species and accounts use left joins, so a row without them is still found, whereas a
    // row without its title is not.
    return QStringLiteral(
               "SELECT W.*, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, E.CODIGO_ESPECIE,"
               " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(W.SEQUENCIAL_TITULO_RECEBER, W.DATA) VALOR_ABERTO,"
               " CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2"
               " FROM %1 W"
               " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
               " LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
               " LEFT JOIN KORVU_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO1"
               " LEFT JOIN KORVU_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO2"
               " LEFT JOIN KORVU_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO1"
               " LEFT JOIN KORVU_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO2"
               " WHERE %2")
        .arg(tabela, condicao);
}

// The parameters must be bound by the caller before this opens the query. When there is no row it
// returns false and leaves the result untouched.
bool leLinhaLida(TQuery& q, TLinhaTrabalhoLida& lida)
{
    q.Open();
    if (q.Eof())
        return false;
    auto valor = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    // Text columns are looked up first because the tables read through here need not share every
    // column, OBSERVACAO for instance; a column that is absent gives an empty text.
    auto texto = [&](const char* c) { return q.FindField(QString::fromLatin1(c)) ? q.FieldByName(QString::fromLatin1(c)).AsString() : QString(); };
    TLinhaTrabalho& l = lida.linha;
    l.titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
    l.tipoBaixa = q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).AsInteger();
    l.data = q.FieldByName(QStringLiteral("DATA")).AsDate();
    l.observacao = texto("OBSERVACAO");
    l.valores.bruto = valor("VALOR_BRUTO");
    l.valores.liquido = valor("VALOR_LIQUIDO");
    l.valores.acrescimo1 = valor("ACRESCIMO1");
    l.valores.acrescimo2 = valor("ACRESCIMO2");
    l.valores.desconto1 = valor("DESCONTO1");
    l.valores.desconto2 = valor("DESCONTO2");
    l.valores.contaAcrescimo1 = texto("CONTA_CA1");
    l.valores.contaAcrescimo2 = texto("CONTA_CA2");
    l.valores.contaDesconto1 = texto("CONTA_CD1");
    l.valores.contaDesconto2 = texto("CONTA_CD2");
    lida.especie = texto("CODIGO_ESPECIE");
    lida.numero = texto("NUMERO_TITULO");
    lida.vencimento = q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
    lida.valor = valor("VALOR");
    lida.valorAberto = valor("VALOR_ABERTO");
    return true;
}

// The stored row's table and its key condition (:CHAVE, :TITULO).
QPair<QString, QString> tabelaGravada(TOrigemLiquidacao origem)
{
    // A bank movement can settle several titles, so its key and the title together identify the
    // row.
    if (origem == TOrigemLiquidacao::Movimento)
        return {QStringLiteral("KORVU_FIN.RECEBIMENTO_TITULO"),
                QStringLiteral("W.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE AND W.SEQUENCIAL_TITULO_RECEBER = :TITULO")};
    // The key alone identifies the row in this table and in the next. The condition on :TITULO is
    // there so that the parameter exists and callers can bind the same two for the three origins.
    if (origem == TOrigemLiquidacao::Cheque)
        return {QStringLiteral("KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE"), QStringLiteral("W.ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE AND :TITULO = :TITULO")};
    return {QStringLiteral("KORVU_FIN.RECEBIMENTO_FATURA"), QStringLiteral("W.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE AND :TITULO = :TITULO")};
}

}  // namespace

// Restricted to movement key 1, so a line that already went into a bank movement is not found.
bool LeLinhaTrabalho(qint64 titulo, TLinhaTrabalhoLida& lida)
{
    auto q = TQuery::Consulta(textoLinhaLida(QStringLiteral("WORK_RECEBIMENTO"),
                                               QStringLiteral("W.SEQUENCIAL_TITULO_RECEBER = :TITULO AND W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1")));
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo);
    return leLinhaLida(*q, lida);
}

bool LeLiquidacaoGravada(const TLiquidacaoGravada& g, TLinhaTrabalhoLida& lida)
{
    const auto [tabela, condicao] = tabelaGravada(g.origem);
    auto q = TQuery::Consulta(textoLinhaLida(tabela, condicao));
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(g.chave);
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(g.titulo);
    return leLinhaLida(*q, lida);
}

// Reads the stored row again and takes nothing but the four account numbers from the caller, so
// amounts changed in the dialog cannot reach the table. The permissions of the company, the
// presence of each account and its existence are checked in that order, all before the transaction
// is opened.
void AlteraContasLiquidacao(const TLiquidacaoGravada& g, const TLinhaBaixa& contas, int filial, bool devolucao)
{
    TLinhaTrabalhoLida lida;
    if (!LeLiquidacaoGravada(g, lida))
        throw Exception(QStringLiteral("Liquidação inexistente !"));
    // The amounts stay as booked; only the accounts come from the dialog.
    TLinhaBaixa nova = lida.linha.valores;
    nova.contaAcrescimo1 = contas.contaAcrescimo1.trimmed();
    nova.contaAcrescimo2 = contas.contaAcrescimo2.trimmed();
    nova.contaDesconto1 = contas.contaDesconto1.trimmed();
    nova.contaDesconto2 = contas.contaDesconto2.trimmed();
    TParametrosBaixa p;
    LeParametrosBaixa(filial, p);
    const TLinhaBaixa& antiga = lida.linha.valores;
    // The order must match permiteConta, indexed below by the same position: increase 1, increase
    // 2, discount 1, discount 2.
    const struct { const QString* antes; const QString* depois; const char* nome; } pares[] = {
        {&antiga.contaAcrescimo1, &nova.contaAcrescimo1, "Acréscimo 1"}, {&antiga.contaAcrescimo2, &nova.contaAcrescimo2, "Acréscimo 2"},
        {&antiga.contaDesconto1, &nova.contaDesconto1, "Desconto 1"}, {&antiga.contaDesconto2, &nova.contaDesconto2, "Desconto 2"}};
    for (int i = 0; i < 4; ++i) {
        // Only a real change is refused. Where the company forbids it, sending back the number
        // already stored still passes, so the clerk can change the accounts that are allowed.
        if (!p.permiteConta[i] && pares[i].antes->trimmed() != *pares[i].depois)
            throw Exception(QStringLiteral("Alteração da conta de %1 não permitida nesta empresa !").arg(QString::fromUtf8(pares[i].nome)));
    }
    const QString erro = VerificaLinha(nova);
    if (!erro.isEmpty())
        throw Exception(erro);
    // Without this test an unknown number would be written as null by the UPDATE below and the
    // stored account would be lost.
    const QString conta = VerificaContasLinha(nova, filial);
    if (!conta.isEmpty())
        throw Exception(conta);
    const auto [tabela, condicao] = tabelaGravada(g.origem);
    // The condition was written for a SELECT that names the table W. The UPDATE gives it no alias,
    // so the prefix has to go.
    const QString chave = QString(condicao).remove(QStringLiteral("W."));
    TTransactionGuard transacao(BancoLiquidacao());
    auto q = TQuery::Consulta(QStringLiteral("UPDATE %1 SET CONTA_ACRESCIMO1 = :CA1, CONTA_ACRESCIMO2 = :CA2, CONTA_DESCONTO1 = :CD1,"
                                               " CONTA_DESCONTO2 = :CD2 WHERE %2").arg(tabela, chave));
    // Where the stored amount is zero the account is cleared, whatever number was given.
    q->ParamByName(QStringLiteral("CA1")).Value = codigoSeValor(nova.acrescimo1, nova.contaAcrescimo1, filial);
    q->ParamByName(QStringLiteral("CA2")).Value = codigoSeValor(nova.acrescimo2, nova.contaAcrescimo2, filial);
    q->ParamByName(QStringLiteral("CD1")).Value = codigoSeValor(nova.desconto1, nova.contaDesconto1, filial);
    q->ParamByName(QStringLiteral("CD2")).Value = codigoSeValor(nova.desconto2, nova.contaDesconto2, filial);
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(g.chave);
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(g.titulo);
    q->ExecSQL();
    transacao.Commit();
}

QString VerificaContasLinha(const TLinhaBaixa& l, int filial)
{
    // A number the branch does not know would leave the amount without its account.
    for (const auto& [valor, conta] : {std::pair{l.acrescimo1, l.contaAcrescimo1}, std::pair{l.acrescimo2, l.contaAcrescimo2},
                                       std::pair{l.desconto1, l.contaDesconto1}, std::pair{l.desconto2, l.contaDesconto2}}) {
        // An amount of zero needs no account and is passed over. CodigoConta gives null for an
        // empty number as well as for an unknown one, so both are refused here.
        if (valor != Currency() && CodigoConta(conta, filial).isNull())
            return QStringLiteral("Conta contábil inexistente nesta empresa: %1 !").arg(conta.trimmed());
    }
    return {};
}

// Both checks come before the delete, so a refused line leaves the earlier one in the work table.
// Delete followed by insert also serves a title that has no line yet, and keeps one prepared line
// per title.
void AtualizaLinhaTrabalho(const TLinhaTrabalho& linha, int filial)
{
    const QString erro = VerificaLinha(linha.valores);
    if (!erro.isEmpty())
        throw Exception(erro);
    const QString conta = VerificaContasLinha(linha.valores, filial);
    if (!conta.isEmpty())
        throw Exception(conta);
    ExcluiLinhaTrabalho(linha.titulo);
    GravaLinhaTrabalho(linha, filial);
}

// Leaves alone a line of the same title that already carries a real movement key.
void ExcluiLinhaTrabalho(qint64 titulo)
{
    auto q = TQuery::Consulta(QStringLiteral("DELETE FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"
                                               " AND SEQUENCIAL_MOVIMENTO_BANCARIO = 1"));
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo);
    q->ExecSQL();
}

// The last check before a settlement is written, for one title or, with 0, for all prepared lines.
// It belongs inside the transaction of the caller: the titles it holds must stay held until the
// rows are committed, or another clerk could settle them in between. Each problem throws with the
// number of the title, and nothing is changed here.
void ConfereLinhasPreparadas(qint64 titulo, bool conversao)
{
    // The titles held first, in one order for every clerk (no two settlements wait on each other),
    // and each asked by its life cycle whether it may be settled (one deleted or settled by another
    // clerk meanwhile may not).
    auto titulos = TQuery::Consulta(QStringLiteral(
        "SELECT DISTINCT W.SEQUENCIAL_TITULO_RECEBER FROM WORK_RECEBIMENTO W"
        " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1 AND (:TITULO = 0 OR W.SEQUENCIAL_TITULO_RECEBER = :TITULO)"
        " ORDER BY W.SEQUENCIAL_TITULO_RECEBER"));
    titulos->ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo);
    titulos->Open();
    QList<qint64> chaves;
    for (; !titulos->Eof(); titulos->Next())
        chaves << titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsLargeInt();
    // The refusal is thrown again with the same type, so callers that catch that type still do;
    // only advice for this screen is added to the text.
    try {
        CicloTituloReceber::ConfereTodos(chaves, conversao ? CicloTituloReceber::TOperacao::Converte : CicloTituloReceber::TOperacao::Liquida);
    } catch (const ERecusaMovimento& e) {
        throw ERecusaMovimento(e.Message + QStringLiteral(" Retire-o da liquidação e confira-o na consulta de liquidações."));
    }
    // Title and type are joined with left joins so that a line with a missing type stays in the
    // result and can be refused by name. An inner join would drop it from these checks.
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT W.SEQUENCIAL_TITULO_RECEBER, W.CODIGO_TIPO_BAIXA, W.DATA, W.VALOR_BRUTO, W.VALOR_LIQUIDO, W.ACRESCIMO1, W.ACRESCIMO2,"
        " W.DESCONTO1, W.DESCONTO2, T.NUMERO_TITULO, T.DATA_BAIXA, B.CODIGO_TIPO_BAIXA TIPO_EXISTE,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(W.SEQUENCIAL_TITULO_RECEBER, W.DATA) VALOR_ABERTO"
        " FROM WORK_RECEBIMENTO W"
        " LEFT JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
        " LEFT JOIN KORVU_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = W.CODIGO_TIPO_BAIXA"
        " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1 AND (:TITULO = 0 OR W.SEQUENCIAL_TITULO_RECEBER = :TITULO)"
        " ORDER BY T.NUMERO_TITULO"));
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo);
    q->Open();
    // What other settlements dated after a line received counts against it too.
    auto depois = TQuery::Consulta(QStringLiteral(
        "SELECT NVL(SUM(VALOR_BRUTO), 0) TOTAL FROM (SELECT VALOR_BRUTO, DATA FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"
        " UNION ALL SELECT VALOR_BRUTO, DATA FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"
        " UNION ALL SELECT VALOR_BRUTO, DATA FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO)"
        " WHERE TRUNC(DATA) > TRUNC(:DATA)"));
    for (q->First(); !q->Eof(); q->Next()) {
        auto campo = [&](const char* c) -> TField& { return q->FieldByName(QString::fromLatin1(c)); };
        const qint64 t = campo("SEQUENCIAL_TITULO_RECEBER").AsInteger();
        // The key stands in for the number when the title has none to show.
        const QString numero = campo("NUMERO_TITULO").IsNull() ? QString::number(t) : campo("NUMERO_TITULO").AsString();
        const QDate data = campo("DATA").AsDate();
        // An invalid date is tested first and shown as "vazia", since it has no text of its own.
        // The first and the last day allowed are both accepted.
        if (!data.isValid() || data < kDataMinimaLiquidacao || data > kDataMaximaLiquidacao)
            throw Exception(QStringLiteral("Título %1: a data da liquidação (%2) deve estar entre %3 e %4. Corrija a data.")
                                .arg(numero, data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("vazia"),
                                     kDataMinimaLiquidacao.toString(QStringLiteral("dd/MM/yyyy")),
                                     kDataMaximaLiquidacao.toString(QStringLiteral("dd/MM/yyyy"))));
        if (campo("TIPO_EXISTE").IsNull())
            throw Exception(QStringLiteral("Título %1: o tipo de baixa %2 não existe. Escolha um tipo de baixa cadastrado.")
                                .arg(numero, campo("CODIGO_TIPO_BAIXA").AsString()));
        // Rounded to cents so that the equality test on the net below is not upset by fractions in
        // the work table.
        TLinhaBaixa l;
        l.bruto = centavos(campo("VALOR_BRUTO").AsCurrency());
        l.liquido = centavos(campo("VALOR_LIQUIDO").AsCurrency());
        l.acrescimo1 = centavos(campo("ACRESCIMO1").AsCurrency());
        l.acrescimo2 = centavos(campo("ACRESCIMO2").AsCurrency());
        l.desconto1 = centavos(campo("DESCONTO1").AsCurrency());
        l.desconto2 = centavos(campo("DESCONTO2").AsCurrency());
        // No writer books a negative amount: the bank, the cheques, the conversion, the
        // settlements without money movement and the goods return alike.
        for (const TValorNomeado& v : valoresNomeados(l))
            if (v.valor < Currency())
                throw Exception(QStringLiteral("Título %1: %2").arg(numero, formataValorNegativo(v.nome, v.valor)));
        // The same rule as in AtualizaValor, tested again on what is really in the table. Gross
        // 100,00, increase 5,00 and discount 3,00 must come with net 102,00; a net of 100,00 is
        // refused.
        const Currency esperado = l.bruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2;
        if (l.liquido != esperado)
            throw Exception(QStringLiteral("Título %1: o líquido %2 não confere com o bruto mais os acréscimos menos os descontos (%3)."
                                           " Abra a linha e confira os valores.").arg(numero, l.liquido.ToBR(), esperado.ToBR()));
        // One query is run again for each line with its title and date. Its UNION ALL keeps two
        // receipts of the same value and day apart, where UNION would merge them and count one.
        depois->ParamByName(QStringLiteral("TITULO")).SetAsInteger(t);
        depois->ParamByName(QStringLiteral("DATA")).SetAsDate(data);
        // Closed first so that Open runs with the parameters just set and does not keep the result
        // of the line before.
        depois->Close();
        depois->Open();
        // The package gives the open value at the date of the line and so misses later receipts.
        // For a line dated the 10th with 100,00 open, a receipt of 40,00 dated the 15th leaves
        // 60,00, and a gross of 100,00 is refused.
        const Currency aberto = centavos(campo("VALOR_ABERTO").AsCurrency() - depois->FieldByName(QStringLiteral("TOTAL")).AsCurrency());
        // A gross below the open value passes, as a part payment. The message shows 0 when later
        // receipts push the result below zero.
        if (l.bruto > aberto)
            throw Exception(QStringLiteral("O título %1 tem %2 em aberto, menos que o bruto de %3 desta liquidação (outro usuário já o"
                                           " liquidou): nada foi gravado. Prepare a linha do título de novo.")
                                .arg(numero, (aberto > Currency() ? aberto : Currency()).ToBR(), l.bruto.ToBR()));
        // A line of nothing (gross and net zero) settles nothing of a title that owes something:
        // written, it would leave a row of 0 and the title open, or mark it settled unpaid.
        if (l.bruto.IsZero() && l.liquido.IsZero() && aberto > Currency())
            throw Exception(QStringLiteral("Título %1: uma liquidação de valor zero não liquida o título, que tem %2 em aberto:"
                                           " nada foi gravado. Informe o valor recebido ou retire o título da liquidação.")
                                .arg(numero, aberto.ToBR()));
    }
}

namespace {

// No line left to settle: a line whose title another clerk deleted meanwhile is told by the
// title's life cycle (under its lock), before the plain "nothing to settle".
[[noreturn]] void semLinhas(qint64 titulo, bool devolucao)
{
    // The check usually explains better why the line is gone, so it goes first; when it finds
    // nothing to refuse, the plain message follows. Both ways out are exceptions and Commit is
    // never called.
    TTransactionGuard transacao(BancoLiquidacao());
    ConfereLinhasPreparadas(titulo);
    throw Exception(QStringLiteral("Nenhum título a liquidar !"));
}

}  // namespace

// Books all the prepared lines as one bank movement whose value is the sum of their nets, and
// returns the key of that movement. Company, date and total are checked before the transaction;
// the state of the titles is checked inside it. The movement is inserted first, then the work
// lines take its key, and the receipts are copied from them.
qint64 GravaMovimentoRecebimento(const TMovimentoRecebimento& m, bool devolucao)
{
    const QList<TLinhaGravada> linhas = linhasPreparadas(QStringLiteral("W.SEQUENCIAL_MOVIMENTO_BANCARIO = :VALOR"), 1);
    if (linhas.isEmpty())
        semLinhas(0, devolucao);
    recusaNegativos(linhas);
    // Collects the title numbers by company. The map serves both the refusal, which lists them,
    // and the insert, which takes the company from it.
    QMap<int, QStringList> porEmpresa;
    Currency total;
    for (const TLinhaGravada& l : linhas) {
        porEmpresa[l.empresa] << l.numero;
        // Each net is rounded before it is added, so the total agrees with the single amounts in
        // cents.
        total += centavos(l.valores.liquido);
    }
    if (porEmpresa.size() > 1) {
        QStringList partes;
        for (auto it = porEmpresa.cbegin(); it != porEmpresa.cend(); ++it)
            partes << QStringLiteral("empresa %1: %2").arg(it.key()).arg(it.value().join(QStringLiteral(", ")));
        // A movement row has a single company column, so mixed lines cannot be booked together.
        throw Exception(QStringLiteral("Um movimento bancário é de uma só empresa; os títulos selecionados são de mais de uma (")
                        + partes.join(QStringLiteral("; ")) + QStringLiteral("). Liquide os títulos de cada empresa em separado."));
    }

    // The date of the movement replaces that of every line further down, while
    // ConfereLinhasPreparadas tests the dates the lines have now; the new one therefore needs its
    // own test.
    if (!m.data.isValid() || m.data < kDataMinimaLiquidacao || m.data > kDataMaximaLiquidacao)
        throw Exception(QStringLiteral("A data do movimento bancário deve estar entre %1 e %2. Corrija a data.")
                            .arg(kDataMinimaLiquidacao.toString(QStringLiteral("dd/MM/yyyy")), kDataMaximaLiquidacao.toString(QStringLiteral("dd/MM/yyyy"))));
    // The nets are summed, so this also stops lines whose discounts cancel the whole gross, for
    // example gross 50,00 with discount 50,00.
    if (total == Currency())
        throw Exception(QStringLiteral("O movimento bancário ficaria sem valor (a soma dos líquidos é zero): nada foi gravado."
                                       " Confira os valores das linhas."));

    TTransactionGuard transacao(BancoLiquidacao());
    ConfereLinhasPreparadas();
    // A caller that already drew a key passes it and it is used as it is; 0 or less means that a
    // new one comes from the sequence.
    const qint64 chave = m.chaveReservada > 0 ? m.chaveReservada : qint64(ProximoSequencial(QStringLiteral("korvu_fin.sq_movimento_bancario")));
    auto mov = TQuery::Consulta(QStringLiteral(
        "INSERT INTO KORVU_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO,"
        " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA)"
        " VALUES (:CHAVE, :CONTA, TRUNC(:DATA), :HISTORICO, :ESPECIE, :DOCUMENTO, 'R', :VALOR, :EMPRESA)"));
    mov->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    mov->ParamByName(QStringLiteral("CONTA")).SetAsInteger(m.contaCorrente);
    mov->ParamByName(QStringLiteral("DATA")).SetAsDate(m.data);
    mov->ParamByName(QStringLiteral("HISTORICO")).SetAsInteger(m.historico);
    mov->ParamByName(QStringLiteral("ESPECIE")).SetAsString(m.especie.trimmed());
    mov->ParamByName(QStringLiteral("DOCUMENTO")).SetAsString(m.documento.trimmed());
    mov->ParamByName(QStringLiteral("VALOR")).SetAsCurrency(total);
    // The check above left exactly one company in the map, so the first key is the company of
    // every title.
    mov->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(porEmpresa.firstKey());
    mov->ExecSQL();

    // From here the lines are no longer marked as prepared, and the new key selects precisely the
    // lines of this movement for the copy below. The date is changed in the same step so that
    // receipts and movement agree.
    auto trabalho = TQuery::Consulta(QStringLiteral(
        "UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE, DATA = TRUNC(:DATA) WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1"));
    trabalho->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    trabalho->ParamByName(QStringLiteral("DATA")).SetAsDate(m.data);
    trabalho->ExecSQL();

    // Copies the work lines as they are, with the key and the date just set. The accounts are
    // already codes, translated when the lines were prepared.
    auto rec = TQuery::Consulta(QStringLiteral(
        "INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,"
        " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,"
        " CONTA_DESCONTO1, CONTA_DESCONTO2)"
        " SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
        " VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2"
        " FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"));
    rec->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    rec->ExecSQL();
    // Done after all the receipts are in the table, with the list read at the start; the work
    // lines no longer carry key 1 and would not be found by it.
    for (const TLinhaGravada& l : linhas)
        marcaTitulo(l.titulo);
    transacao.Commit();
    return chave;
}

// Settles one title without a bank movement: its prepared line becomes a RECEBIMENTO_FATURA row,
// observation included, and the key of that row is returned. Here the work line keeps key 1, so
// clearing it is left to the caller.
qint64 GravaRecebimentoFatura(qint64 titulo, bool devolucao)
{
    const QList<TLinhaGravada> linhas = linhasPreparadas(QStringLiteral("W.SEQUENCIAL_TITULO_RECEBER = :VALOR"), titulo);
    if (linhas.isEmpty())
        semLinhas(titulo, devolucao);
    recusaNegativos(linhas);
    TTransactionGuard transacao(BancoLiquidacao());
    ConfereLinhasPreparadas(titulo);
    auto q = TQuery::Consulta(QStringLiteral(
        "INSERT INTO KORVU_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,"
        " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,"
        " CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)"
        " SELECT KORVU_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,"
        " DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO"
        " FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND SEQUENCIAL_MOVIMENTO_BANCARIO = 1"
        " RETURNING SEQUENCIAL_RECEBIMENTO_FATURA CHAVE"));
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo);
    // The new row's key comes back from its insert: another clerk's row of the same title may be newer.
    q->Open();
    // RETURNING yields a row for each line inserted. If the title had several lines the highest
    // key is returned, and 0 if no row came back.
    qint64 resultado = 0;
    for (; !q->Eof(); q->Next())
        resultado = std::max<qint64>(resultado, q->FieldByName(QStringLiteral("CHAVE")).AsInteger());
    marcaTitulo(titulo);
    transacao.Commit();
    return resultado;
}

// Takes one title out of a movement and brings the movement into line with what remains. From nets
// of 50,00, 30,00 and 20,00, removing the 30,00 leaves a value of 70,00; removing the last title
// deletes the movement as well.
void RemoveTituloMovimento(qint64 movimento, qint64 titulo, bool devolucao)
{
    ExigePermissaoCancelar();
    TTransactionGuard transacao(BancoLiquidacao());
    // Asked inside the transaction and before the delete, so that a title whose settlement may not
    // be cancelled stops everything before a row is touched.
    CicloTituloReceber::Confere(titulo, {CicloTituloReceber::TOperacao::CancelaLiquidacao});
    auto del = TQuery::Consulta(QStringLiteral("DELETE FROM KORVU_FIN.RECEBIMENTO_TITULO"
                                                 " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO AND SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    del->ParamByName(QStringLiteral("MOVIMENTO")).SetAsInteger(movimento);
    del->ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo);
    del->ExecSQL();
    // No row deleted means that the pair does not exist. Going on would rewrite the movement for a
    // title that was never part of it.
    if (del->RowsAffected() == 0)
        throw Exception(QStringLiteral("O título não pertence a este movimento bancário !"));
    marcaTitulo(titulo);
    // Read after the delete, in the same transaction, so the sum covers the remaining titles
    // alone.
    auto soma = TQuery::Consulta(QStringLiteral("SELECT COUNT(*) CONTADOR, SUM(VALOR_LIQUIDO) VALOR FROM KORVU_FIN.RECEBIMENTO_TITULO"
                                                  " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
    soma->ParamByName(QStringLiteral("MOVIMENTO")).SetAsInteger(movimento);
    soma->Open();
    // The count decides and not the sum, because the sum is null without rows and could be zero
    // with rows that are still there.
    if (soma->FieldByName(QStringLiteral("CONTADOR")).AsInteger() == 0) {
        auto m = TQuery::Consulta(QStringLiteral("DELETE FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
        m->ParamByName(QStringLiteral("MOVIMENTO")).SetAsInteger(movimento);
        m->ExecSQL();
    } else {
        auto m = TQuery::Consulta(QStringLiteral("UPDATE KORVU_FIN.MOVIMENTO_BANCARIO SET VALOR = :VALOR"
                                                   " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
        m->ParamByName(QStringLiteral("VALOR")).SetAsCurrency(soma->FieldByName(QStringLiteral("VALOR")).AsCurrency());
        m->ParamByName(QStringLiteral("MOVIMENTO")).SetAsInteger(movimento);
        m->ExecSQL();
    }
    transacao.Commit();
}

// Cancels a single settlement made without a bank movement. The caller gives the key of the row
// alone, so the title has to be read first: both the life cycle check and the package need it.
void CancelaRecebimentoFatura(qint64 sequencialRecebimentoFatura, bool devolucao)
{
    ExigePermissaoCancelar();
    TTransactionGuard transacao(BancoLiquidacao());
    auto t = TQuery::Consulta(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.RECEBIMENTO_FATURA"
                                               " WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"));
    t->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(sequencialRecebimentoFatura);
    t->Open();
    if (t->Eof())
        throw Exception(QStringLiteral("Liquidação inexistente !"));
    const qint64 titulo = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
    CicloTituloReceber::Confere(titulo, {CicloTituloReceber::TOperacao::CancelaLiquidacao});
    auto del = TQuery::Consulta(QStringLiteral("DELETE FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"));
    del->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(sequencialRecebimentoFatura);
    // The read above took no lock, so the number of rows deleted is what proves that the
    // settlement was still there.
    del->ExecSQL();
    // Another clerk's cancel between the read and the lock took it already.
    if (del->RowsAffected() == 0)
        throw Exception(QStringLiteral("Liquidação inexistente !"));
    marcaTitulo(titulo);
    transacao.Commit();
}

// Undoes a whole bank movement with all its titles, in one transaction. A title that refuses the
// cancellation stops it for the others too, since the check covers the complete list before the
// first delete.
void CancelaMovimento(qint64 movimento, bool devolucao)
{
    ExigePermissaoCancelar();
    TTransactionGuard transacao(BancoLiquidacao());
    auto t = TQuery::Consulta(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.RECEBIMENTO_TITULO"
                                               " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
    t->ParamByName(QStringLiteral("MOVIMENTO")).SetAsInteger(movimento);
    t->Open();
    QList<qint64> titulos;
    // A title is listed once even if the movement has more than one row for it, so that it is
    // checked and updated a single time.
    for (t->First(); !t->Eof(); t->Next())
        if (!titulos.contains(t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger()))
            titulos << t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
    // Key order is the order in which ConfereLinhasPreparadas takes its titles, so a cancellation
    // and a settlement running together do not wait on each other.
    std::sort(titulos.begin(), titulos.end());
    CicloTituloReceber::ConfereTodos(titulos, CicloTituloReceber::TOperacao::CancelaLiquidacao);
    // The receipts go before the movement they refer to.
    for (const char* sql : {"DELETE FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO",
                            "DELETE FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"}) {
        auto del = TQuery::Consulta(QString::fromLatin1(sql));
        del->ParamByName(QStringLiteral("MOVIMENTO")).SetAsInteger(movimento);
        del->ExecSQL();
    }
    // The titles come from the list read earlier, because the rows that named them are deleted by
    // now.
    for (const qint64 titulo : titulos)
        marcaTitulo(titulo);
    transacao.Commit();
}

// Undoes a conversion: the receipts of the converted titles, the items, the conversion and the new
// titles are removed in that order, then the converted titles are updated. All the titles are held
// and checked before the first delete.
void CancelaConversao(qint64 conversao, bool devolucao)
{
    ExigePermissaoCancelar();
    TTransactionGuard transacao(BancoLiquidacao());
    auto itens = TQuery::Consulta(QStringLiteral(
        "SELECT I.SEQUENCIAL_TITULO_ORIGEM, I.SEQUENCIAL_TITULO_DESTINO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER I"
        " WHERE I.SEQUENCIAL_CONVERSAO = :CONVERSAO ORDER BY I.SEQUENCIAL_ITEM_CONVERSAO"));
    itens->ParamByName(QStringLiteral("CONVERSAO")).SetAsInteger(conversao);
    itens->Open();
    // A conversion is recognised by its items, so one without items is reported as missing.
    if (itens->Eof())
        throw Exception(QStringLiteral("Conversão inexistente !"));
    QList<qint64> origens, destinos;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // An item carries an origin or a destination. The null test sorts them into the two lists
        // and keeps a null key out of both.
        if (!itens->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_ORIGEM")).IsNull())
            origens << itens->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_ORIGEM")).AsInteger();
        if (!itens->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_DESTINO")).IsNull())
            destinos << itens->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_DESTINO")).AsInteger();
    }
    // Every title of the conversion held at once, in key order; then the converted ones asked
    // whether their settlement may be cancelled and the new ones whether they may go (one that
    // received anything is the customer's debt being paid: the conversion stays).
    QList<qint64> todos = origens + destinos;
    std::sort(todos.begin(), todos.end());
    // unique removes only equal neighbours, so it depends on the sort above. Origins 12 and 7 with
    // destinations 30 and 31 are held as 7, 12, 30, 31.
    todos.erase(std::unique(todos.begin(), todos.end()), todos.end());
    // Holding the two groups one after the other would break the common key order, since a
    // destination may have a lower key than an origin. That is why they are merged first.
    CicloTituloReceber::Trava(todos);
    CicloTituloReceber::ConfereTodos(origens, CicloTituloReceber::TOperacao::CancelaLiquidacao);
    CicloTituloReceber::ConfereTodos(destinos, CicloTituloReceber::TOperacao::DesfazConversao);
    auto executa = [&](const char* sql, qint64 chave) {
        auto q = TQuery::Consulta(QString::fromLatin1(sql));
        q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
        q->ExecSQL();
    };
    // Only receipts whose settlement type is of kind V are removed, so part payments the title
    // received in other ways stay.
    for (const qint64 origem : origens)
        executa("DELETE FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"
                " AND CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM KORVU_FIN.TIPO_BAIXA WHERE TIPO = 'V')",
                origem);
    // The items go first because they name both the conversion and the new titles, which are
    // deleted after them.
    executa("DELETE FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :CHAVE", conversao);
    executa("DELETE FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :CHAVE", conversao);
    for (const qint64 destino : destinos) {
        // Whatever hangs on the new title has to go before the title itself.
        CicloTituloReceber::ExcluiDependentes(destino);
        executa("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE", destino);
    }
    // Only the converted titles are left to update, now that their conversion receipts are gone;
    // the new ones no longer exist.
    for (const qint64 origem : origens)
        marcaTitulo(origem);
    transacao.Commit();
}

// Finds the titles the cheque helped to settle by way of its links, has them checked and leaves
// the deletion to the cheque package. No rows are deleted and no titles are marked from this
// function itself.
void CancelaCheque(qint64 cheque, bool devolucao)
{
    ExigePermissaoCancelar();
    TTransactionGuard transacao(BancoLiquidacao());
    // One cheque can be linked to several settlement rows, so DISTINCT gives each title once, and
    // the ordering gives the key order the other cancellations use.
    auto titulos = TQuery::Consulta(QStringLiteral(
        "SELECT DISTINCT R.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE R"
        " WHERE R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE L"
        "   WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE) ORDER BY R.SEQUENCIAL_TITULO_RECEBER"),
        {{QStringLiteral("CHEQUE"), cheque}});
    titulos->Open();
    QList<qint64> chaves;
    for (; !titulos->Eof(); titulos->Next())
        chaves << titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsLargeInt();
    // Must come before the package call, while the links that lead to the titles are still there
    // to be read.
    CicloTituloReceber::ConfereTodos(chaves, CicloTituloReceber::TOperacao::CancelaLiquidacao);
    auto q = TQuery::Consulta(QStringLiteral("BEGIN KORVU_FIN.PKG_CHEQUE_PRE.EXCLUIR(:SEQUENCIAL_CHEQUE_PRE); END;"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).SetAsInteger(cheque);
    q->ExecSQL();
    transacao.Commit();
}

// Stretches the period just enough to take in the date: 1 to 31 March with 5 April becomes 1 March
// to 5 April, and a date already inside changes nothing.
TPeriodoRevisao AmpliaPeriodoRevisao(const TPeriodoRevisao& periodo, const QDate& data)
{
    // An invalid QDate compares as earlier than any valid one, so without this test it would
    // become the start of the period.
    if (!data.isValid())
        return periodo;
    return {std::min(periodo.inicio, data), std::max(periodo.fim, data)};
}

// Finds the latest settlement dated after today among the three settlement tables. A title counts
// for its local company when it has one and otherwise for its own company.
QDate UltimaLiquidacaoAdiante(int filial, const QDate& hoje)
{
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #8002*/ SELECT MAX(DATA) DATA FROM ("
        " SELECT R.DATA FROM KORVU_FIN.RECEBIMENTO_FATURA R JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " WHERE R.DATA >= :DEPOIS1 AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :LOCAL1"
        " UNION ALL SELECT R.DATA FROM KORVU_FIN.RECEBIMENTO_TITULO R JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " WHERE R.DATA >= :DEPOIS2 AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :LOCAL2"
        " UNION ALL SELECT R.DATA FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE R JOIN KORVU_FIN.TITULO_RECEBER T"
        " ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " WHERE R.DATA >= :DEPOIS3 AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :LOCAL3) X"));
    // Each part of the union has its own numbered parameters, and all three get the same values.
    // Counting from the start of tomorrow leaves out today's settlements even when their date
    // carries a time.
    for (const char* n : {"1", "2", "3"}) {
        q->ParamByName(QStringLiteral("DEPOIS") + QLatin1String(n)).SetAsDate(hoje.addDays(1));
        q->ParamByName(QStringLiteral("LOCAL") + QLatin1String(n)).SetAsInteger(filial);
    }
    q->Open();
    const TField& data = q->FieldByName(QStringLiteral("DATA"));
    // MAX over no rows still returns one row, holding null, so the null test and not Eof tells
    // that nothing lies ahead. The invalid date returned then leaves a period unchanged in
    // AmpliaPeriodoRevisao.
    return data.IsNull() ? QDate() : data.AsDate();
}

}  // namespace LiquidacaoReceber
