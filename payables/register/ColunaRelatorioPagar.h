#pragma once

class QString;
class TQRBand;

// A column of a payables report at x: its caption on the header band (bold) over the field on
// the detail band, both 7 points and one line wide. An amount (formatoValor not empty) stands on
// the right in that format.
void ColunaRelatorioPagar(TQRBand* cabecalho, TQRBand* detalhe, double x, double largura, const char* titulo,
                          const char* campo, const QString& formatoValor);
