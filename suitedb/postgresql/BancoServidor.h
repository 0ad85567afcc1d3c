#pragma once

#include <QString>

class TEngine;

namespace suitedb::postgresql {

// Whether a database name is a server's ("postgresql://..." or "postgres://...") rather than a folder.
bool EhServidor(const QString& banco);

// Opens a session on a server database that holds the suite's schema (ComandosEsquema), as the
// given user: the user is the session's korvu.usuario (USER, UID and the rights read it) and the
// session's key lists and work tables are made (ComandosTabelasTemporarias). The caller closes it
// with suitedb::Close. Throws Exception with the server's text.
TEngine* AbreServidor(const QString& conexao, const QString& usuario = QStringLiteral("KORVU"));

}  // namespace suitedb::postgresql
