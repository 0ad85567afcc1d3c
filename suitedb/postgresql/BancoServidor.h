#pragma once

#include <QString>
#include <QStringList>

class TEngine;

namespace suitedb::postgresql {

// Whether a database name is a server's ("postgresql://..." or "postgres://...") rather than a folder.
bool EhServidor(const QString& banco);

// The address without its password (a URL's "user:password@", a "password" parameter of the URL or
// of a "key=value" text): what messages, listings and the session rows show of it.
QString EnderecoSemSenha(const QString& conexao);
// A text (a message of the server or of the client library) with the address's password blotted out.
QString SemSenha(const QString& texto, const QString& conexao);

// Opens a session on a server database that holds the suite's schema (ComandosEsquema). Its user
// is the login the server authenticated (USER, UID and the rights read it, mapped to KORVU.USUARIO
// by name); `usuario`, when given, must be that login, or the connection is refused. The
// session's row is made (korvu_sessao.sessao), which its state, key lists and work rows are keyed
// by until it closes (ComandosTabelasDeSessao). A database without the schema, or with another
// version of it, is refused with what to do. The caller closes it with suitedb::Close. Throws
// Exception with a Portuguese text that never holds the password.
TEngine* AbreServidor(const QString& conexao, const QString& usuario = QString());

// The version of the suite's schema the server database holds (0: none).
int VersaoEsquemaServidor(TEngine* motor);

// Installs the suite's schema on the server database, or brings an older one up to this program's
// version, in one transaction (all of it or nothing). A newer schema is left as it is and refused.
// A column the database already has is brought to the type the schema files give it where that
// widens it (a longer text, more decimals); a change that could cut, round or lose what the column
// holds is refused, naming the column, and nothing is changed.
struct TInstalacaoEsquema {
    int VersaoAnterior = 0;  // 0: the database had none
    int Versao = 0;
    QStringList ColunasAlargadas;  // "KORVU_FIN.TITULO_RECEBER.MORA_DIARIA: NUMERIC(15,2) -> NUMERIC(15,4)"
};
TInstalacaoEsquema InstalaEsquema(const QString& conexao);

}  // namespace suitedb::postgresql
