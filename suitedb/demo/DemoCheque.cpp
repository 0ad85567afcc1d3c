/*
 * Writes the two document species of the cheque demo and names the cheque one in the company
 * parameters. The species are deleted and inserted again under fixed keys, while parameters,
 * settlement type and customers are only updated, so those rows must exist beforehand.
 */
#include "suitedb/demo/DemoCheque.h"

#include "suitedb/packages/Packages.h"

#include <QString>

namespace suitedb {

void LoadDemoCheque(TEngine* db)
{
    ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO IN (4501, 4502)"));
    InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_TITULO"),
                {{QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), 4501}, {QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("NPR")},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Nota promissória")}});
    InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_TITULO"),
                {{QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), 4502}, {QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("CHQ")},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Cheque pré-datado")}});
    // With no WHERE, this sets the species on each parameter row; 4502 must match the CHQ key
    // inserted above.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET SEQUENCIAL_ESPECIE_CHEQUE = 4502"));
    // Cheques are deposited into the Itaú account; the clerk may pick another.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 2404, PERMITE_ALTERAR_CONTA = 1"
                                     " WHERE CODIGO_TIPO_BAIXA = 13"));
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.CLIENTE SET RG = '12.345.678-9' WHERE TIPO_PESSOA = 'F' AND RG IS NULL"));
}

}  // namespace suitedb
