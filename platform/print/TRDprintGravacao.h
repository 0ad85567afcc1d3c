#pragma once

#include "platform/print/TRDprint.h"

// Back-end that keeps every finished job, for tests and previews of a layout.
class TRDprintGravacao : public TRDprintSaida {
public:
    bool Setup(TRDprint& impressora) override;
    void Envia(const TRDprintTrabalho& trabalho) override;

    bool RespostaSetup = true;  // what Setup answers
    int ChamadasSetup = 0;
    QString Recusa;             // not empty: Envia refuses the job with this text
    QList<TRDprintTrabalho> Trabalhos;
};
