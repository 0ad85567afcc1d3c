/*
 * Looks for a ledger account whose CONTA equals the commitment's code; any row means yes. The
 * FILIAL subselect widens the filter to companies that list the given one as a branch. A
 * commitment missing from EMPENHO gives false.
 */
#include "boleto/issuing/dialogs/BoletoDialogHost.h"

#include "platform/data/TQuery.h"

bool BoletoDialogHost::ContaContabilDaEmpresa(double codigoEmpenho, double codigoEmpresa)
{
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG #4050*/ SELECT CC.CODIGO_CONTA_CONTABIL FROM KORVU_GER.EMPENHO E"
        " JOIN KORVU_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO"
        " WHERE E.CODIGO_EMPENHO = :codigo_empenho"
        "   AND (CC.CODIGO_EMPRESA = :codigo_empresa"
        "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))"));
    q.ParamByName(QStringLiteral("codigo_empenho")).SetAsFloat(codigoEmpenho);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    q.Open();
    return !q.IsEmpty();
}
