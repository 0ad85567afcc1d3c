#pragma once

#include <QString>
#include <QStringList>

// The stand-in host's way into boleto generation, the path the receivables form takes: the
// titles go under key list 10 and GerarBoleto runs in batch mode (refusals come back as the
// message, nothing is opened on screen). Titulos: the title keys in, the stored PDFs' paths
// out (copied into Pasta when it is given). Answers GerarBoleto's result; Mensagem receives a
// refusal or failure.
bool GerarBoletosHost(QStringList& Titulos, const QString& Pasta, QString& Mensagem);

// A stored boleto copied into the host's folder (created when missing) as a private file; the copy's path.
QString CopiaBoletoParaPasta(const QString& Caminho, const QString& Pasta);
