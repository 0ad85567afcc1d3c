#pragma once

// What the check of a collection file knows of its layout, and the check itself. A remittance is
// checked from the bytes it was written with and again from the file read back; a return file is
// checked before any of it is taken, so that a truncated file is refused whole.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QByteArray;

namespace Cobranca {

struct TCobCampo {
    int De = 0;
    int Ate = 0;
    bool Definido() const { return De > 0; }
    QString Em(const QString& linha) const { return linha.mid(De - 1, Ate - De + 1); }
};

struct TCobLeiaute {
    QString Nome;
    int Largura = 0;
    // The record's type as the layout tells them apart ("0", "1", "3P", "9").
    std::function<QString(const QString& linha)> Tipo;
    QString TipoHeader;
    QString TipoTrailer;
    QStringList TiposDetalhe;  // types allowed between header and trailer; empty: any
    TCobCampo Sequencia;       // every line carries its own number there (optional)

    // A field of a record of type Tipo that holds the number of lines of the types listed
    // (empty list: every line of the file).
    struct TContagem {
        QString Tipo;
        TCobCampo Campo;
        QStringList Tipos;
    };
    QList<TContagem> Contagens;

    // The record that stands for one title and where it carries the title's amount.
    QString TipoTitulo;
    TCobCampo ValorTitulo;
};

// The layouts the engine writes and reads.
TCobLeiaute LeiauteCnab400Remessa();
TCobLeiaute LeiauteCnab400Retorno();
TCobLeiaute LeiauteCaixaCnab240Remessa();
TCobLeiaute LeiauteCnab240Retorno();

// Defects of the lines against the layout, in the order found; empty when sound.
QStringList VerificarLinhas(const QStringList& linhas, const TCobLeiaute& leiaute);
// Defects of a written remittance: CR LF on every line, the layout, and the titles it must carry
// (their number and the sum of their amounts in cents).
QStringList VerificarRemessa(const QByteArray& conteudo, const TCobLeiaute& leiaute, int titulos,
                             qint64 totalCentavos);

}  // namespace Cobranca
