#include "platform/data/EscritaNoBanco.h"

#include "platform/data/TEngine.h"

bool InstrucaoSoLe(const OracleDialect::Statement& instrucao, bool motorDizQueSoLe)
{
    if (instrucao.kind != OracleDialect::Statement::Kind::Sql || !instrucao.returnsRows || !instrucao.assignTo.isEmpty() ||
        !motorDizQueSoLe)
        return false;
    // The sequence routine's name, as the dialect writes it for either engine.
    return !instrucao.sql.contains(QLatin1String("korvu_nextval("), Qt::CaseInsensitive);
}

bool GravacaoEmTransacaoPropria(const TEngine& motor, const TEngineStatement& instrucao)
{
    return motor.WritesInOwnTransaction() && !instrucao.WritesOnlyOwnTables();
}
