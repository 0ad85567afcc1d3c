#pragma once

#include "platform/print/TRDprint.h"

class QPagedPaintDevice;
class QPainter;

// Draws a job with a monospaced font: each character sits in its cell of the grid (the width
// of one column is 1/pitch of an inch, a line 1/lines-per-inch), one page per page of the job.
void DesenhaTrabalhoRDprint(const TRDprintTrabalho& trabalho, QPagedPaintDevice& dispositivo);
// Draws one page of a job the same way on any painter (a preview on the screen), at the given
// resolution in dots per inch.
void DesenhaPaginaRDprint(const TRDprintTrabalho& trabalho, int pagina, QPainter& p, double dpiX, double dpiY);

// Back-end that writes each job into a PDF file (the next job overwrites it).
class TRDprintPdf : public TRDprintSaida {
public:
    explicit TRDprintPdf(QString arquivo);
    bool Setup(TRDprint& impressora) override;
    void Envia(const TRDprintTrabalho& trabalho) override;

    QString Arquivo;
    int Trabalhos = 0;  // jobs written
};

// Back-end that prints on a printer of the system (the default one unless named); Setup shows
// the printer dialog when there is a screen and answers true without one.
class TRDprintImpressora : public TRDprintSaida {
public:
    explicit TRDprintImpressora(QString nomeImpressora = QString());
    bool Setup(TRDprint& impressora) override;
    void Envia(const TRDprintTrabalho& trabalho) override;

    QString NomeImpressora;
};
