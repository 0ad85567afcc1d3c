#pragma once

#include <QString>

// The stand-in host's way into boleto registration, the path the receivables list takes: the
// title's boleto dialog in batch mode (refusals come back as the message, nothing is opened on
// screen), which registers a title of a registration account with the service and stores the
// service's PDF with it.
struct TRegistroBoletoHost {
    QString IdIntegracao;  // the service's identifier of the boleto
    QString Situacao;      // the service's state of it, consulted after the registration
    QString Arquivo;       // the stored PDF, written out (copied into the folder when one is given)
    QString Mensagem;      // why it was refused or failed
};

enum class TResultadoRegistroHost { Registrado = 0, Falhou = 1, Recusado = 2 };

// The boleto carries the title's original value; with a justification (ten characters at least)
// on the server's date as base date, without one on a locked base date.
// Recusado: the title does not exist or its account and species do not register boletos.
TResultadoRegistroHost RegistrarBoletoHost(double Titulo, const QString& Justificativa, const QString& Pasta,
                                           TRegistroBoletoHost& Resultado);
