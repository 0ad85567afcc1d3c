/*
 * Checks with a single count query whether a commitment may be used by a company, and refuses an
 * empty code without going to the database.
 */
#include "receivables/register/ContaContabilFinanceira.h"

#include "platform/data/TQuery.h"

bool ContaContabilFinanceiraDaEmpresa(const QVariant& codigoEmpenho, const QVariant& codigoEmpresa)
{
    if (codigoEmpenho.isNull() || codigoEmpenho.toString().trimmed().isEmpty())
        return false;
    TQuery q;
    // The account is matched with the commitment's code as text. A null ATIVO or
    // TIPO_EMPENHO_FINANCEIRO counts as 1, so a commitment that leaves them unset passes.
    q.SetSQLText(QStringLiteral(
        "/*PRG #4049*/ SELECT COUNT(*) N FROM KORVU_GER.EMPENHO E"
        "  JOIN KORVU_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
        "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN"
        "        (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
        " WHERE E.CODIGO_EMPENHO = :EMPENHO AND NVL(E.ATIVO, 1) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 1) = 1"
        "   AND KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"));
    q.ParamByName(QStringLiteral("EMPRESA")).Value = codigoEmpresa;
    q.ParamByName(QStringLiteral("EMPENHO")).Value = codigoEmpenho;
    q.Open();
    return q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
}
