/*
 * Loads the demo data for settling receivables: ledger accounts, bank movement species and
 * histories, and the company settings that point to them. Rows with codes of its own are deleted
 * and inserted again, while rows shared with other data are only updated. The inserts go from the
 * referenced to the referring, so accounts precede the parameters, and species precede the
 * histories that name them.
 */
#include "suitedb/demo/DemoBaixaReceber.h"

#include "suitedb/packages/Packages.h"

#include <QString>

namespace suitedb {

namespace {

// The descriptions hold accented letters in UTF-8; read as Latin-1, each accented letter would
// become two characters.
QString textoBaixaReceber(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// The companies, settlement types and employees must be loaded before this runs: they are only
// updated here, and an update that finds no row changes nothing.
void LoadDemoBaixaReceber(TEngine* db)
{
    // Clearing first lets the load run again on the same database without duplicate rows. The
    // ranges are wider than what is inserted below: any account or history from 3701 to 3799 goes,
    // not just the few made here. Histories are deleted before the species they name.
    for (const char* del : {"DELETE FROM KORVU_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL BETWEEN 3701 AND 3799",
                            "DELETE FROM KORVU_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO BETWEEN 3701 AND 3799",
                            "DELETE FROM KORVU_FIN.ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO IN ('DEP', 'TED', 'TAR')",
                            "DELETE FROM KORVU_FIN.TIPO_BAIXA_ESPECIE_COBRANCA WHERE CODIGO_TIPO_BAIXA BETWEEN 11 AND 19"})
        ExecStatement(db, QString::fromLatin1(del));

    // Ledger accounts of company 1 (the branch 4 posts to them): interest and fines received,
    // discounts and rebates granted.
    const struct { int codigo; const char* conta; const char* descricao; } contas[] = {
        {3701, "3.1.01.001", "Juros recebidos"},
        {3702, "3.1.01.002", "Multas recebidas"},
        {3703, "4.1.02.001", "Descontos concedidos"},
        {3704, "4.1.02.002", "Abatimentos concedidos"}};
    for (const auto& c : contas)
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO)"
                                         " VALUES (?1, 1, ?2, ?3)"),
                      {c.codigo, textoBaixaReceber(c.conta), textoBaixaReceber(c.descricao)});

    // Fines go to increase 1, interest to increase 2, the early-payment discount to discount 1
    // and the rebate to discount 2; every account and amount may be changed.
    for (const int empresa : {1, 4, 5}) {
        // Makes sure the company has a parameters row for the update that follows; an existing row
        // is left as it is, so its other settings survive.
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (?1, 0)"
                                         " ON CONFLICT DO NOTHING"),
                      {empresa});
        // Each 1 sends an amount to that account and each 0 keeps it out: a fine goes to 3702
        // through increase 1, interest to 3701 through increase 2.
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET REC_ACRESCIMO1 = 3702, REC_ACRESCIMO2 = 3701,"
                                         " REC_DESCONTO1 = 3703, REC_DESCONTO2 = 3704, REC_ACRESCIMO1_MULTA = 1, REC_ACRESCIMO1_MORA = 0,"
                                         " REC_ACRESCIMO2_MULTA = 0, REC_ACRESCIMO2_MORA = 1, REC_DESCONTO1_DESCONTO_ATE = 1,"
                                         " REC_DESCONTO1_ABATIMENTO = 0, REC_DESCONTO2_DESCONTO_ATE = 0, REC_DESCONTO2_ABATIMENTO = 1"
                                         " WHERE CODIGO_EMPRESA = ?1"),
                      {empresa});
    }

    // TAR is the only species of type D, and neither history below uses it.
    const struct { const char* codigo; const char* descricao; const char* tipo; } especies[] = {
        {"DEP", "Depósito", "C"}, {"TED", "Transferência recebida", "C"}, {"TAR", "Tarifa bancária", "D"}};
    for (const auto& e : especies)
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (?1, ?2, ?3)"),
                      {textoBaixaReceber(e.codigo), textoBaixaReceber(e.descricao), textoBaixaReceber(e.tipo)});
    // The last value goes to PERMITE_ALTERAR_ESPECIE: history 3701 lets its species DEP be
    // changed, 3702 holds to TED.
    const struct { int codigo; const char* descricao; const char* especie; int altera; } historicos[] = {
        {3701, "Recebimento de títulos", "DEP", 1}, {3702, "Recebimento por transferência", "TED", 0}};
    for (const auto& h : historicos)
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,"
                                         " PERMITE_ALTERAR_ESPECIE) VALUES (?1, ?2, ?3, ?4)"),
                      {h.codigo, textoBaixaReceber(h.descricao), textoBaixaReceber(h.especie), h.altera});
    // Makes 3701, inserted just above, the receipt history of the same three companies that got
    // parameters.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 3701 WHERE CODIGO_EMPRESA IN (1, 4, 5)"));

    // The bank type receives into the Itaú account by default; the clerk may pick another.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 2404, PERMITE_ALTERAR_CONTA = 1,"
                                     " CODIGO_HISTORICO_BANCARIO = 3701, PERMITE_ALTERAR_HISTORICO = 1 WHERE CODIGO_TIPO_BAIXA = 11"));
    // Payroll deduction is not taken for titles collected by the bank (species 2404, the Itaú
    // collection).
    ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (15, 2404)"));

    // Without a WHERE, this sets the flag on every employee: 1 for the user KORVU in any letter
    // case, 0 for the others, including those with a null user name.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = CASE WHEN UPPER(USERNAME) = 'KORVU' THEN 1 ELSE 0 END"));
}

}  // namespace suitedb
