/*
 * Tells a server address from a folder by its prefix alone, and maps a translation target to the
 * dialect that writes its SQL.
 */
#include "platform/data/Motores.h"

#include "platform/data/PostgresDialect.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqliteDialect.h"

namespace Motores {

bool EnderecoDeServidor(const QString& endereco)
{
    return endereco.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || endereco.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

const OracleDialect::TSqlDialect& Dialeto(OracleDialect::Target alvo)
{
    switch (alvo) {
    case OracleDialect::Target::Postgresql:
        return OracleDialect::PostgresDialect();
    // Leaves the switch for the return below, which also covers a value outside the enumeration.
    case OracleDialect::Target::Sqlite:
        break;
    }
    return OracleDialect::SqliteDialect();
}

}  // namespace Motores
