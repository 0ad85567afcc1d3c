#pragma once

#include "boleto/engine/BolTipos.h"
#include "boleto/engine/TBolTituloList.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

// The collection component: carries titles to and from collection files. The bank of the
// first title (remittance) or of the file (return) writes and reads the records.
class TBolCobranca : public QObject {
    Q_OBJECT
public:
    explicit TBolCobranca(QObject* AOwner = nullptr) : QObject(AOwner) {}

    // Writes NomeArquivo from Titulos when the bank answers true. The file is Windows-1252 with
    // CR LF; it appears only when every record was written and the file read back is sound.
    bool GerarRemessa();
    // Reads NomeArquivo into Titulos. A file that is neither layout, truncated, or has a record the
    // bank cannot read is refused whole: Titulos is left empty. A record of no kind the layout
    // knows (a segment of an unknown letter, a detail of another type) is passed over and listed
    // in RegistrosNaoLidos, so that the title it may have held is not lost without a word. A bank
    // whose returns are not read refuses the file.
    bool LerRetorno();
    // The report of the component and its titles, one entry per line.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
    // The report as a PDF file (A4, fixed-width text).
    void GerarRelatorioPDF(const QString& Arquivo) const;

    QString NomeArquivo;
    qint32 NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TBolTituloList Titulos;
    // The records of the last return that were not read: "Linha N (what it is): its text".
    QStringList RegistrosNaoLidos;
};
