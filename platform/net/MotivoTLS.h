#pragma once

#include <QList>
#include <QSslError>
#include <QString>

// Why the server's certificate was refused, in words a user can act on
// ("o certificado do servidor expirou" ...), for the messages of the HTTPS clients.
QString MotivoTLS(const QList<QSslError>& erros);
