#pragma once

#include <QHash>
#include <QString>

class TEngine;

// Session state the database keeps per connection.
namespace suitedb {

struct SessionState {
    double empresa = 1;          // current company (PKG_KORVU.SET_EMPRESA)
    QString usuario;             // database user
    int codigoUsuario = 0;       // its numeric id (UID)
    bool nlsDefinido = false;    // SET_NLS_PARAMETERS ran
    QString formulario;          // form whose rights get_NO_INSERT ... answer (SET_FORMULARIO)
    QHash<QString, qint64> currval;  // last value given per sequence
    bool replicacao = false;         // KORVU.PKG_RPL replication mode, here and through the link MASTER
    bool replicacaoMaster = false;
};

SessionState& Session(TEngine* db);
void EndSession(TEngine* db);

}  // namespace suitedb
