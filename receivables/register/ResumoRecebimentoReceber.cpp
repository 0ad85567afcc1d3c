/*
 * Sums up what was received on a title, in one query over its direct, cheque and invoice receipts.
 */
#include "receivables/register/ResumoRecebimentoReceber.h"

#include "platform/data/TQuery.h"

TResumoRecebimentoReceber ResumoRecebimentoReceber(qint64 titulo)
{
    // UNION ALL keeps equal receipts apart; UNION would merge them and lower the sums. BAIXADO is
    // gross plus additions less discounts less net: 100 + 5 - 10 - 60 gives 35. Direct receipts
    // count in the national currency or without an index, while cheques are left out only in the
    // two foreign ones. The defaults -1 and -2 differ so that a cheque without an index still
    // counts when a foreign currency is not set.
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT COUNT(*) LINHAS, NVL(SUM(NVL(L.VALOR_LIQUIDO, 0)), 0) LIQUIDADO,"
        " NVL(SUM(NVL(L.ACRESCIMO1, 0) + NVL(L.ACRESCIMO2, 0)), 0) ACRESCIMOS,"
        " NVL(SUM(NVL(L.DESCONTO1, 0) + NVL(L.DESCONTO2, 0)), 0) DESCONTOS,"
        " NVL(SUM(NVL(L.VALOR_BRUTO, 0) + NVL(L.ACRESCIMO1, 0) + NVL(L.ACRESCIMO2, 0) - NVL(L.DESCONTO1, 0) - NVL(L.DESCONTO2, 0)"
        "   - NVL(L.VALOR_LIQUIDO, 0)), 0) BAIXADO"
        " FROM (SELECT R.VALOR_BRUTO, R.VALOR_LIQUIDO, R.ACRESCIMO1, R.ACRESCIMO2, R.DESCONTO1, R.DESCONTO2"
        "         FROM KORVU_FIN.RECEBIMENTO_TITULO R, KORVU.CONFIG_KORVU C WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO"
        "          AND (R.CODIGO_INDICE IS NULL OR R.CODIGO_INDICE = NVL(C.MOEDA_NACIONAL, -1))"
        "       UNION ALL SELECT Q.VALOR_BRUTO, Q.VALOR_LIQUIDO, Q.ACRESCIMO1, Q.ACRESCIMO2, Q.DESCONTO1, Q.DESCONTO2"
        "         FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE Q, KORVU.CONFIG_KORVU C WHERE Q.SEQUENCIAL_TITULO_RECEBER = :TITULO"
        "          AND NVL(Q.CODIGO_INDICE, -1) NOT IN (NVL(C.MOEDA_ESTRANGEIRA1, -2), NVL(C.MOEDA_ESTRANGEIRA2, -2))"
        "       UNION ALL SELECT F.VALOR_BRUTO, F.VALOR_LIQUIDO, F.ACRESCIMO1, F.ACRESCIMO2, F.DESCONTO1, F.DESCONTO2"
        "         FROM KORVU_FIN.RECEBIMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_RECEBER = :TITULO) L"));
    q->ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo);
    q->Open();
    TResumoRecebimentoReceber r;
    // The aggregate returns one row even without receipts, so no empty check is needed: Linhas is
    // then 0 and the amounts are zero.
    r.Linhas = q->FieldByName(QStringLiteral("LINHAS")).AsInteger();
    r.Liquidado = q->FieldByName(QStringLiteral("LIQUIDADO")).AsCurrency();
    r.Acrescimos = q->FieldByName(QStringLiteral("ACRESCIMOS")).AsCurrency();
    r.Descontos = q->FieldByName(QStringLiteral("DESCONTOS")).AsCurrency();
    r.Baixado = q->FieldByName(QStringLiteral("BAIXADO")).AsCurrency();
    return r;
}
