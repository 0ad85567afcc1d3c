#pragma once

#include <QString>

class TQRBand;
class TQRLabel;
class TQRSysData;
class TQuickRep;

// The page footer the single reports share (the receivables title report, the homologation
// divergences): a line on top, "VORLANZA Software", the issue date and time of the print in the
// report's own format, and the page number after its caption. The user's label is the report's.
struct TRodapeVorlanza {
    TQRBand* Banda = nullptr;
    TQRLabel* Emissao = nullptr;
    TQRSysData* Pagina = nullptr;
};
TRodapeVorlanza RodapeVorlanza(TQuickRep& relatorio, double altura, const QString& formatoEmissao, const QString& textoPagina);
