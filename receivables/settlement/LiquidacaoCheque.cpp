/*
 * Settles the prepared lines of WORK_RECEBIMENTO against pre-dated cheques, or converts their
 * titles into new ones, and clears away cheques and titles that no settlement or conversion names.
 * Both writers collect the titles of the lines, open a transaction, have LiquidacaoReceber check
 * the lines against the database, write their rows and end by having the package update each
 * settled title. The work table is the shared input: it must be filled before a writer is called,
 * and the totals are read from it again here, not taken from the caller.
 */
#include "receivables/settlement/LiquidacaoCheque.h"

#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "receivables/settlement/LiquidacaoReceber.h"

#include <QStringList>
#include <memory>

namespace LiquidacaoCheque {

namespace {

// The join leaves out a line whose title no longer exists, so an empty result can also mean that
// the titles are gone. Ordering by number and then by key gives titles with the same number a
// fixed order.
QList<qint64> titulosTrabalho()
{
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #8002*/ SELECT W.SEQUENCIAL_TITULO_RECEBER FROM WORK_RECEBIMENTO W"
                                           " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
                                           " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1 ORDER BY T.NUMERO_TITULO, W.SEQUENCIAL_TITULO_RECEBER"));
    q->Open();
    QList<qint64> r;
    for (; !q->Eof(); q->Next())
        r << q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
    return r;
}

// The argument goes into the SQL as text, so it may be an expression as well as a column name; the
// callers pass constants. NVL turns the null sum of an empty work table into 0.
Currency somaTrabalho(const char* coluna)
{
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #8002*/ SELECT NVL(SUM(%1), 0) TOTAL FROM WORK_RECEBIMENTO"
                                           " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1").arg(QLatin1String(coluna)));
    q->Open();
    return q->FieldByName(QStringLiteral("TOTAL")).AsCurrency();
}

// The sum of a column over the rows named by key, and how many of them exist.
Currency somaPorChaves(const QString& tabela, const char* coluna, const char* chave, const QList<qint64>& chaves, qint64* encontrados)
{
    Currency total;
    qint64 n = 0;
    // A key without a row adds nothing and is not counted, so a caller finds missing rows by
    // comparing the count with the size of its list. A key given twice is summed and counted
    // twice. An empty list gives a total of zero and a count of 0.
    for (const qint64 c : chaves) {
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #8002*/ SELECT %1 VALOR FROM %2 WHERE %3 = :CHAVE")
                                    .arg(QLatin1String(coluna), tabela, QLatin1String(chave)));
        q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(c);
        q->Open();
        if (!q->Eof()) {
            ++n;
            total += q->FieldByName(QStringLiteral("VALOR")).AsCurrency();
        }
    }
    if (encontrados)
        *encontrados = n;
    return total;
}

// Called once the rows that settle the title are inserted and before Commit, so that the package
// works on the title with its new settlement in place.
void marcaTituloCheque(qint64 titulo)
{
    TQuery::Executa(QStringLiteral("BEGIN KORVU_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:TITULO); END;"), {{"TITULO", titulo}});
}

}  // namespace

bool MesmoValorEmCentavos(Currency a, Currency b) { return a.RoundTo(2) == b.RoundTo(2); }

Currency TotalLiquidoTrabalho() { return somaTrabalho("VALOR_LIQUIDO"); }
Currency TotalBrutoTrabalho() { return somaTrabalho("VALOR_BRUTO"); }
// Each part needs its own NVL: a line with a fine of 2,00 and a null interest would otherwise add
// up to null, and SUM would skip the fine as well.
Currency TotalEncargosTrabalho() { return somaTrabalho("NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0)"); }

// With a gross of 100,00 and charges of 5,00, new titles of 105,00 give Convertidos, 100,00 gives
// Dispensados and 103,00 gives Diferente. With no charges, 100,00 gives SemEncargos.
TEncargosConversao EncargosConversao(Currency totalNovos)
{
    const Currency bruto = TotalBrutoTrabalho();
    const Currency encargos = TotalEncargosTrabalho();
    // Without the test for charges above zero, a total equal to the gross would match here too,
    // and a conversion without charges would come out as Convertidos.
    if (encargos > Currency() && MesmoValorEmCentavos(totalNovos, bruto + encargos))
        return TEncargosConversao::Convertidos;
    if (MesmoValorEmCentavos(totalNovos, bruto))
        return encargos > Currency() ? TEncargosConversao::Dispensados : TEncargosConversao::SemEncargos;
    return TEncargosConversao::Diferente;
}

// DISTINCT folds the titles of one customer into one row, so GravaConversao can take a size above
// 1 as a mix of customers.
QList<qint64> ClientesTrabalho()
{
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #8002*/ SELECT DISTINCT T.CODIGO_CLIENTE FROM WORK_RECEBIMENTO W"
                                           " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
                                           " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1 ORDER BY 1"));
    q->Open();
    QList<qint64> r;
    for (; !q->Eof(); q->Next())
        r << q->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsInteger();
    return r;
}

// Checks that need no lock come first, then one transaction writes everything. Every line is
// linked to every cheque, with no share of the amount per pair: 3 lines and 2 cheques give 3
// settlement rows and 6 links.
void GravaLiquidacaoCheques(const QList<qint64>& cheques, bool devolucao)
{
    const QList<qint64> titulos = titulosTrabalho();
    if (titulos.isEmpty() || cheques.isEmpty())
        throw Exception(QStringLiteral("Dados inválidos ! Processo Cancelado."));
    qint64 encontrados = 0;
    const Currency totalCheques = somaPorChaves(QStringLiteral("KORVU_FIN.CHEQUE_PRE"), "VALOR", "SEQUENCIAL_CHEQUE_PRE", cheques, &encontrados);
    // Fewer rows than keys means that a cheque of the list is not in the table. Without this test
    // it would show up only as a difference in the totals, under the wrong message.
    if (encontrados != cheques.size())
        throw Exception(QStringLiteral("Cheque inexistente nesta liquidação ! Processamento Cancelado."));
    // The cheques pay the net, with increases added and discounts taken off, and not the gross of
    // the titles.
    if (!MesmoValorEmCentavos(totalCheques, TotalLiquidoTrabalho()))
        throw Exception(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado."));
    for (const qint64 c : cheques) {
        auto ligado = TQuery::Consulta(QStringLiteral("/*PRG #8002*/ SELECT COUNT(*) N FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE"
                                                    " WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"));
        ligado->ParamByName(QStringLiteral("CHEQUE")).SetAsInteger(c);
        ligado->Open();
        // COUNT returns one row even for a cheque without links, so the field can be read without
        // testing Eof.
        if (ligado->FieldByName(QStringLiteral("N")).AsInteger() > 0)
            throw Exception(QStringLiteral("O cheque %1 já pertence a outra liquidação ! Processamento Cancelado.").arg(c));
    }

    TTransactionGuard transacao(LiquidacaoReceber::BancoLiquidacao());
    // Runs inside the transaction because it holds the titles and checks them again: another clerk
    // may have settled one since the lines were prepared.
    LiquidacaoReceber::ConfereLinhasPreparadas();
    for (const qint64 t : titulos) {
        // The key is drawn before the insert because the links below need it as well.
        auto seq = TQuery::Consulta(QStringLiteral("/*PRG #8002*/ select korvu_fin.sq_recebimento_titulo_cheque.nextval sequence from dual"));
        seq->Open();
        const qint64 id = seq->FieldByName(QStringLiteral("sequence")).AsInteger();
        // The values are copied by the database straight from the work line. NVL stores a missing
        // amount as 0, while a missing account stays null.
        TQuery::Executa(QStringLiteral(
                          "/*PRG #8002*/ INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,"
                          " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO1,"
                          " CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USUARIO, DATA_CRIACAO)"
                          " SELECT :ID, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, NVL(VALOR_BRUTO, 0), NVL(VALOR_LIQUIDO, 0), NVL(ACRESCIMO1, 0),"
                          " NVL(ACRESCIMO2, 0), NVL(DESCONTO1, 0), NVL(DESCONTO2, 0), DATA, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1,"
                          " CONTA_DESCONTO2, USER, SYSDATE FROM WORK_RECEBIMENTO"
                          " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND SEQUENCIAL_MOVIMENTO_BANCARIO = 1"),
                      {{"ID", id}, {"TITULO", t}});
        for (const qint64 c : cheques)
            TQuery::Executa(QStringLiteral("/*PRG #8002*/ INSERT INTO KORVU_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE,"
                                         " ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE)"
                                         " VALUES (korvu_fin.sq_link_recebimento_cheque.nextval, :ID, :CHEQUE)"),
                          {{"ID", id}, {"CHEQUE", c}});
        marcaTituloCheque(t);
    }
    transacao.Commit();
}

void ExcluiChequesNaoLiquidados(const QList<qint64>& cheques, bool devolucao)
{
    if (cheques.isEmpty())
        return;
    TTransactionGuard transacao(LiquidacaoReceber::BancoLiquidacao());
    // The test for links is part of the DELETE, so a cheque that did reach a settlement is passed
    // over without an error and the others of the list still go.
    for (const qint64 c : cheques)
        TQuery::Executa(QStringLiteral("/*PRG #8002*/ DELETE FROM KORVU_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"
                                     " AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE L"
                                     " WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE)"),
                      {{"CHEQUE", c}});
    transacao.Commit();
}

// The order matters: the lines are checked, the new titles written and then summed, and that sum
// decides how the charges are booked. The conversion row comes before its items, and the receipts
// of the old titles come last. Any refusal throws before Commit is reached.
qint64 GravaConversao(const QList<qint64>& titulosNovos, bool devolucao, const std::function<void()>& gravaTitulosNovos)
{
    const QList<qint64> origens = titulosTrabalho();
    // Only a conversion empty on both sides stops here. With one side empty, the comparison of
    // totals further down decides.
    if (origens.isEmpty() && titulosNovos.isEmpty())
        throw Exception(QStringLiteral("Dados inválidos ! Processo Cancelado."));
    const QList<qint64> clientes = ClientesTrabalho();
    if (clientes.size() > 1)
        throw Exception(QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));

    TTransactionGuard transacao(LiquidacaoReceber::BancoLiquidacao());
    // 0 stands for all the prepared lines, and true asks whether the titles may be converted
    // instead of settled.
    LiquidacaoReceber::ConfereLinhasPreparadas(0, true);
    // The callback has to run before the sum below, which reads the new titles from the table.
    // Being inside the transaction, they are not committed when a later check throws.
    if (gravaTitulosNovos)
        gravaTitulosNovos();
    qint64 encontrados = 0;
    const Currency totalNovos = somaPorChaves(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), "VALOR", "SEQUENCIAL_TITULO_RECEBER", titulosNovos, &encontrados);
    // Catches a key whose title was not written, before its missing value could distort the
    // comparison of totals.
    if (encontrados != titulosNovos.size())
        throw Exception(QStringLiteral("Título receber inexistente ! Processamento Cancelado."));
    const TEncargosConversao encargos = EncargosConversao(totalNovos);
    if (encargos == TEncargosConversao::Diferente)
        throw Exception(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Título(s) não podem ser diferentes !\rProcessamento Cancelado."));

    auto seq = TQuery::Consulta(QStringLiteral("/*PRG# 8003*/ select korvu_fin.sq_conversao_titulo_receber.nextval sequence from dual"));
    seq->Open();
    const qint64 conversao = seq->FieldByName(QStringLiteral("sequence")).AsInteger();
    // MIN without GROUP BY gives exactly one row, so the conversion is inserted once however many
    // lines there are. Its date is the earliest of the lines, without the time. The customer is
    // null when there are no lines.
    TQuery::Executa(QStringLiteral("/*PRG# 8003*/ INSERT INTO KORVU_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE)"
                                 " SELECT :CONVERSAO, TRUNC(MIN(W.DATA)), :CLIENTE FROM WORK_RECEBIMENTO W WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1"),
                  {{"CONVERSAO", conversao}, {"CLIENTE", clientes.isEmpty() ? QVariant() : QVariant(clientes.first())}});
    // An item names either an origin or a destination and leaves the other column out.
    // CancelaConversao tells the two kinds apart by which one is null.
    for (const qint64 t : origens)
        TQuery::Executa(QStringLiteral("/*PRG# 8003*/ INSERT INTO KORVU_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
                                     " SEQUENCIAL_TITULO_ORIGEM) VALUES (korvu_fin.sq_item_conversao_receber.nextval, :CONVERSAO, :TITULO)"),
                      {{"CONVERSAO", conversao}, {"TITULO", t}});
    for (const qint64 t : titulosNovos)
        TQuery::Executa(QStringLiteral("/*PRG# 8003*/ INSERT INTO KORVU_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
                                     " SEQUENCIAL_TITULO_DESTINO) VALUES (korvu_fin.sq_item_conversao_receber.nextval, :CONVERSAO, :TITULO)"),
                      {{"CONVERSAO", conversao}, {"TITULO", t}});
    // The converted titles are settled by the conversion under the line's settlement type (kind
    // V), for their gross value with the line's fine and interest as increases: carried into the
    // new titles (net gross plus charges), or not, and then granted as a discount (discount 1, to
    // the account the company's parameters give it; net the gross), so that the old title's
    // history keeps them. The lines' early-payment discounts are not taken: the new titles carry
    // the gross.
    for (const qint64 t : origens) {
        // Stays null unless the charges are granted as a discount; the SQL below then writes no
        // discount account.
        QVariant contaDispensa;
        if (encargos == TEncargosConversao::Dispensados) {
            // The account is looked up title by title, because the lines may belong to different
            // companies, each with its own parameters and chart of accounts.
            auto e = TQuery::Consulta(QStringLiteral("/*PRG# 8003*/ SELECT CODIGO_EMPRESA FROM KORVU_FIN.TITULO_RECEBER"
                                                     " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
            e->ParamByName(QStringLiteral("TITULO")).SetAsInteger(t);
            e->Open();
            const int empresa = e->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
            LiquidacaoReceber::TParametrosBaixa p;
            LiquidacaoReceber::LeParametrosBaixa(empresa, p);
            contaDispensa = LiquidacaoReceber::CodigoConta(p.contaDesconto1, empresa);
            // A code that was found is made a whole number before it is bound; a null one stays
            // null.
            if (!contaDispensa.isNull())
                contaDispensa = contaDispensa.toLongLong();
        }
        const bool dispensa = encargos == TEncargosConversao::Dispensados;
        const bool comEncargos = dispensa || encargos == TEncargosConversao::Convertidos;
        // With gross 100,00, fine 2,00 and interest 3,00, Convertidos writes net 105,00, increases
        // 2,00 and 3,00 and no discount. Dispensados writes net 100,00, the same increases and
        // discount 5,00. Both keep net = gross + increases - discounts. An account code is written
        // only beside an amount other than zero.
        TQuery::Executa(QStringLiteral(
                          "/*PRG# 8003*/ INSERT INTO KORVU_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,"
                          " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, OBSERVACAO, USUARIO,"
                          " DATA_CRIACAO, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1)"
                          " SELECT KORVU_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
                          " VALOR_BRUTO + CASE WHEN :CARREGA = 1 THEN NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0) ELSE 0 END,"
                          " CASE WHEN :ENCARGOS = 1 THEN NVL(ACRESCIMO1, 0) ELSE 0 END, CASE WHEN :ENCARGOS = 1 THEN NVL(ACRESCIMO2, 0) ELSE 0 END,"
                          " CASE WHEN :DISPENSA = 1 THEN NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0) ELSE 0 END, 0, DATA,"
                          " :OBSERVACAO || CASE WHEN :DISPENSA = 1 AND NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0) > 0"
                          "   THEN ' (encargos não convertidos, concedidos como desconto)' ELSE '' END, USER, SYSDATE,"
                          " CASE WHEN :ENCARGOS = 1 AND NVL(ACRESCIMO1, 0) <> 0 THEN CONTA_ACRESCIMO1 END,"
                          " CASE WHEN :ENCARGOS = 1 AND NVL(ACRESCIMO2, 0) <> 0 THEN CONTA_ACRESCIMO2 END,"
                          " CASE WHEN :DISPENSA = 1 AND NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0) <> 0 THEN CAST(:CONTA_DISPENSA AS INTEGER) END"
                          " FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND SEQUENCIAL_MOVIMENTO_BANCARIO = 1"),
                      {{"OBSERVACAO", QStringLiteral("Conversão nº %1").arg(conversao)}, {"TITULO", t},
                       {"CARREGA", encargos == TEncargosConversao::Convertidos ? 1 : 0}, {"ENCARGOS", comEncargos ? 1 : 0},
                       {"DISPENSA", dispensa ? 1 : 0}, {"CONTA_DISPENSA", contaDispensa}});
        marcaTituloCheque(t);
    }
    transacao.Commit();
    return conversao;
}

void ExcluiTitulosNovos(const QList<qint64>& titulos, bool devolucao)
{
    if (titulos.isEmpty())
        return;
    TTransactionGuard transacao(LiquidacaoReceber::BancoLiquidacao());
    // A title named by an item on either side, as origin or as destination, is kept without an
    // error, so the list may hold titles that were converted after all.
    for (const qint64 t : titulos)
        TQuery::Executa(QStringLiteral("/*PRG# 8003*/ DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"
                                     " AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.SEQUENCIAL_TITULO_DESTINO = :TITULO"
                                     " OR I.SEQUENCIAL_TITULO_ORIGEM = :TITULO)"),
                      {{"TITULO", t}});
    transacao.Commit();
}

}  // namespace LiquidacaoCheque
