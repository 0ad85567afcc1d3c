#pragma once
// What every return reader checks of a file's frame before it reads a record of it: that it has
// records, that each has its layout's length, that it begins with its header and ends with its
// trailer, that it is the bank's file, and that the trailers count what the file holds. The
// layout comes from the description the payment-file writer keeps of it, so that a writer and
// the reader of its answers say once where a layout keeps its types and counts.

#include "payments/remittance/CampoRemessa.h"

#include <QList>
#include <QString>

struct TLeiauteArquivoRemessa;

namespace Retorno {

class TArquivoRetorno;

struct TLeiauteRetorno {
    QString Nome;                          // in the messages ("CNAB 240", "Pag-For 500")
    int Tamanho = 0;                       // the length of every record
    TCampoArquivo TipoRegistro;            // undefined: header and trailer are not told apart
    QString TipoHeader;                    // type of the first line (empty: not checked)
    QString TipoTrailer;                   // type of the last line (empty: not checked)
    QList<TCampoArquivo> ContagensTrailer; // fields of the file trailer that count every line
    bool LotesCnab240 = false;             // batch trailers count their batch; the file trailer the batches
    TCampoArquivo Banco;                   // where every record carries the bank's code (undefined: nowhere)
};

// The return's frame as the writer's description of the layout gives it: the record length,
// header and trailer types, the trailer fields that count the whole file, the CNAB 240 batches.
TLeiauteRetorno LeiauteRetorno(const TLeiauteArquivoRemessa& leiaute);

// Throws Exception at the first defect, naming the line: a file without records, a record of
// another length, a first line that is no header or a last one that is no trailer, a file of
// another bank than `banco` (three digits; empty: any bank), trailers whose counts disagree.
void ConfereEstrutura(const TArquivoRetorno& arquivo, const TLeiauteRetorno& leiaute, const QString& banco);

}  // namespace Retorno
