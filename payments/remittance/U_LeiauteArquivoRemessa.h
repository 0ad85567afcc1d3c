#pragma once

// What the read-back check knows of a remittance layout: record lengths by type, the header
// and trailer types, the record-number field, and the trailer fields that count lines and add
// up detail amounts. Each writer family describes its layout here; VerificaArquivoRemessa
// judges a file's bytes against it.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QByteArray;

// A field of a record: 1-based position and width.
struct TCampoArquivo {
    int Posicao = 0;
    int Tamanho = 0;
    bool Definido() const { return Tamanho > 0; }
    QString Em(const QString& linha) const { return linha.mid(Posicao - 1, Tamanho); }
};

struct TLeiauteArquivoRemessa {
    QString Nome;                   // empty: no layout known
    TCampoArquivo TipoRegistro;     // where the record type stands
    QMap<QString, int> Tamanhos;    // record type -> line length
    QString TipoHeader;             // type of the first line (empty: the file has no header)
    QString TipoTrailer;            // type of the last line
    QStringList TiposDetalhe;       // types that may stand between them
    TCampoArquivo NumeroRegistro;   // line number carried by every record (optional)

    // A trailer field holding the number of lines of the given types (empty: every line).
    struct TContagem {
        TCampoArquivo Campo;
        QStringList Tipos;
    };
    QList<TContagem> Contagens;

    // A trailer field holding the sum, in cents, of a field of the detail records.
    struct TTotal {
        TCampoArquivo CampoTrailer;
        TCampoArquivo CampoDetalhe;
        QString TipoDetalhe;
    };
    QList<TTotal> Totais;

    bool Conhecido() const { return !Nome.isEmpty(); }
};

// The layout a bank's payment file is checked against (bank code, LEIAUTE_PAGFOR).
TLeiauteArquivoRemessa LeiauteArquivoRemessa(int codigoBanco, const QString& leiaute);
// Writers of other layouts register theirs; a later registration of the same key replaces it.
void RegistraLeiauteArquivoRemessa(int codigoBanco, const QString& leiaute, const TLeiauteArquivoRemessa& descricao);

// The file's defects against the layout, in the order found; empty when the file is sound.
// Checks line ends (CR LF on every line), record types and lengths, header first and
// trailer last, record numbers, trailer counts and trailer totals.
QStringList VerificaArquivoRemessa(const QByteArray& conteudo, const TLeiauteArquivoRemessa& leiaute);

// The Bradesco Pag-For (500 positions) and Citibank ("PAY" 600 / "TRL" 100) layouts.
TLeiauteArquivoRemessa LeiautePagfor();
TLeiauteArquivoRemessa LeiauteCitibank();
