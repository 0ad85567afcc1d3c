#pragma once

// The check of a collection file, on the payment files' layout descriptions and structural
// check. A remittance is checked from the bytes it is to be written with and again from the file
// read back, and must carry the component's titles with their amounts; a return file is checked
// before any of it is taken, so that a truncated file is refused whole.

#include "payments/remittance/U_LeiauteArquivoRemessa.h"

#include <QString>
#include <QStringList>

class QByteArray;

namespace Cobranca {

struct TCobLeiaute {
    TLeiauteArquivoRemessa Arquivo;
    // The record that stands for one title, and where it carries the title's amount.
    QString TipoTitulo;
    TCampoArquivo Segmento;  // with a CNAB 240 file: the segment letter...
    QString SegmentoTitulo;  // ...of the title's record
    TCampoArquivo ValorTitulo;
};

TCobLeiaute LeiauteRemessaCnab400();
TCobLeiaute LeiauteRemessaCaixaCnab240();
TLeiauteArquivoRemessa LeiauteRetornoCnab400();
TLeiauteArquivoRemessa LeiauteRetornoCnab240();

// Defects of a written remittance: the layout's structure, then the titles it must carry (their
// number and the sum of their amounts in cents). Empty when sound.
QStringList VerificarRemessa(const QByteArray& conteudo, const TCobLeiaute& leiaute, int titulos,
                             qint64 totalCentavos);
// Defects of a return file's lines (read with or without CR) against its layout.
QStringList VerificarRetorno(const QStringList& linhas, const TLeiauteArquivoRemessa& leiaute);

}  // namespace Cobranca
