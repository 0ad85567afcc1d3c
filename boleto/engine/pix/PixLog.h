#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A log line with every credential replaced by asterisks: the Authorization and sandbox-token
// header values, client_secret in a form body, tokens and secrets in JSON, and any of the
// given secret values wherever they appear (also percent-encoded).
QString PixMascararSegredos(const QString& Linha, const QList<QByteArray>& Segredos);

// Appends one line to the log file, creating it readable by its owner only (0600).
// Failures are ignored: logging never stops a payment.
void PixGravarArquivoLog(const QString& Arquivo, const QString& Linha);
