#pragma once

#include <QDateTime>
#include <QString>

// One registration of a title at a time, across processes: the inclusion loop takes the title's
// lock (TTravaChave), reads the title's registration state from the database there (not from
// the dataset opened before), marks the inclusion as sent before it goes out, and stores the
// identifier in the statement that clears the mark. A run killed between the inclusion and the
// stored identifier leaves the mark: the next run does not send the inclusion again without the
// user's confirmation.

struct TEstadoRegistroTitulo {
    QString IdIntegracao;       // ID_INTEGRACAO_PLUGBOLETO, trimmed
    QDateTime InclusaoEnviada;  // INCLUSAO_PLUGBOLETO: an inclusion sent whose answer was not stored
};

TEstadoRegistroTitulo LerEstadoRegistroTitulo(double titulo);
void MarcarInclusaoEnviada(double titulo);     // INCLUSAO_PLUGBOLETO = SYSDATE, before the inclusion
void DesmarcarInclusaoEnviada(double titulo);  // the service answered and holds nothing

// An earlier run sent the inclusion and its answer was never stored: asks whether to send it
// again (default No). False, with `erro` saying what to do, leaves the title as it is.
bool ConfirmaNovaInclusao(const QString& nossoNumero, double titulo, const QDateTime& enviada, QString* erro);
