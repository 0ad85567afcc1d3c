#pragma once

// What the read-back check knows of a remittance layout, and the check itself. Each layout is
// described once (record widths and types, header and trailer, where the record number,
// counts and totals stand, the batches of a CNAB 240 file); ConfereArquivoRemessa judges a
// written file against its description and returns what the user must be told.

#include "payments/remittance/CampoRemessa.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QByteArray;
class QIODevice;

struct TLeiauteArquivoRemessa {
    QString Nome;                   // empty: no layout known (every line fails the length pass)
    TCampoArquivo TipoRegistro;     // where the record type stands (undefined: types not checked)
    QMap<QString, int> Tamanhos;    // record type -> line length
    int TamanhoPadrao = -1;         // length of a type not in Tamanhos (-1: not checked)
    QString TipoHeader;             // type of the first line (empty: the file has no header)
    QString TipoTrailer;            // type of the last line
    QStringList TiposDetalhe;       // types that may stand between them (empty: any)
    TCampoArquivo NumeroRegistro;   // line number carried by every record (optional)

    // A trailer field holding the number of lines of the given types (empty: every line).
    struct TContagem {
        TCampoArquivo Campo;
        QStringList Tipos;
    };
    QList<TContagem> Contagens;

    // A trailer field holding the sum, in cents, of a field of the detail records; entries with
    // the same trailer field add up together (a layout whose detail types carry the amount in
    // different places).
    struct TTotal {
        TCampoArquivo CampoTrailer;
        TCampoArquivo CampoDetalhe;
        QString TipoDetalhe;
    };
    QList<TTotal> Totais;

    // The first line (and, for a CNAB 240 file, the batch header after it) as the job's first
    // look at the file; a failure ends the check.
    struct THeader {
        bool Confere = false;
        TCampoArquivo CampoBanco;       // must hold the bank code (undefined: not read)
        int CodigoBanco = 0;
        TCampoArquivo NumeroRegistro;   // must read 1 (undefined: not read)
        bool HeaderLote = false;        // line 2 carries the bank code and type "1"
        QString Mensagem;
    } Header;

    // The last line: its type, and where it counts the lines of the file.
    struct TTrailer {
        bool Confere = false;
        bool FaltaTrailer = false;      // "faltando o registro Trailler" instead of naming the line
        TCampoArquivo Linhas;           // undefined: not read
        bool SoDetalhes = false;        // counts the lines before the trailer only
    } Trailer;

    // The detail count of the job against the lines or the job's own record counters.
    enum class TContagemTitulos { Nenhuma, LinhasMenosDois, ArquivoMenosLote, ArquivoMaisLote };
    TContagemTitulos ContagemTitulos = TContagemTitulos::Nenhuma;
    bool ContagemLancamentos = false;   // the message speaks of "títulos/lançamentos"

    // A CNAB 240 file: file header, batches (header, details numbered from 1, trailer counting
    // its records and adding up its details' amounts), file trailer counting batches and records.
    struct TLotes {
        bool Confere = false;
        QString CodigoBanco;
        // Where a detail carries the amount its batch adds up: segments A and J in their standard
        // places, then the bank's own by segment letter; ValorDetalhe, when set, decides first
        // (undefined: no amount). TotalLote: where the batch trailer of a batch of that modality
        // holds the sum (unset: the standard place).
        QMap<QString, TCampoArquivo> ValorPorSegmento;
        TCampoArquivo (*ValorDetalhe)(const QString& registro, const QString& modalidade) = nullptr;
        TCampoArquivo (*TotalLote)(const QString& modalidade) = nullptr;
    } Lotes;

    bool Conhecido() const { return !Nome.isEmpty(); }
    // The length a line of the type must have; -1 when it is not checked.
    int TamanhoEsperado(const QString& tipo) const { return Tamanhos.value(tipo, TamanhoPadrao); }
};

// Fields every CNAB 240 file has in the same place.
namespace Cnab240Campos {
constexpr TCampoArquivo Banco{1, 3};
constexpr TCampoArquivo Lote{4, 4};
constexpr TCampoArquivo TipoRegistro{8, 1};
constexpr TCampoArquivo Sequencia{9, 5};            // of a detail in its batch
constexpr TCampoArquivo Segmento{14, 1};
constexpr TCampoArquivo FormaLancamento{12, 2};     // of a batch header: the modality
constexpr TCampoArquivo RegistrosLote{18, 6};       // of a batch trailer
constexpr TCampoArquivo QuantidadeLotes{18, 6};     // of the file trailer
constexpr TCampoArquivo QuantidadeRegistros{24, 6}; // of the file trailer
constexpr TCampoArquivo TotalLote{24, 18};          // of a batch trailer, the standard place
constexpr TCampoArquivo ValorPagamentoA{120, 15};   // the amount paid of segment A
constexpr TCampoArquivo CodigoBarrasJ{18, 44};      // a J's barcode (44 zeros in the PIX form)
constexpr TCampoArquivo RegistroOpcionalJ{18, 2};   // "52" in a J-52
constexpr TCampoArquivo ValorPagamentoJ{153, 15};   // the amount paid of a boleto's J
// The amount paid of segment A and of a boleto's J (not of a J-52, nor of a PIX J, whose 44
// zeros in place of the barcode repeat its segment A's value); undefined for every other record.
TCampoArquivo ValorDetalhePadrao(const QString& registro, const QString& modalidade);
}  // namespace Cnab240Campos

// What the job wrote, for the count and total passes.
struct TTotaisRemessa {
    int QuantidadeDetalhes = 0;
    int RegistrosArquivo = 0;
    int RegistrosLote = 0;
    Currency ValorTotalGerado;
    Currency ValorTotalPagamento;
};

// The file's structural defects against the layout, in the order found; empty when it is sound.
// Checks line ends (CR LF on every line), record types and lengths, header first and trailer
// last, record numbers, trailer counts and totals, and the batches of a CNAB 240 file.
QStringList VerificaArquivoRemessa(const QByteArray& conteudo, const TLeiauteArquivoRemessa& leiaute);

// The read-back check of a written file: the messages to tell the user, in order (length,
// header, trailer, count and total passes; when they all pass, the first structural defect).
// Empty when the file is sound.
QStringList ConfereArquivoRemessa(const QByteArray& conteudo, const TLeiauteArquivoRemessa& leiaute,
                                  const TTotaisRemessa& totais);
// The same check of a file read from the device line by line, a piece of `bloco` bytes at a
// time: what it holds across lines does not grow with the file. False when the device could not
// be read (mensagens then untouched).
bool ConfereArquivoRemessa(QIODevice& arquivo, const TLeiauteArquivoRemessa& leiaute, const TTotaisRemessa& totais,
                           QStringList& mensagens, qint64 bloco = 64 * 1024);

// Layouts of the families the check knows without a writer of their own.
// A CNAB 240 file of the bank: with the header, trailer and count passes of the banks that have
// them (1, 237, 341, 356, 399), the amounts of segments A and J adding up to the batch trailer.
TLeiauteArquivoRemessa LeiauteCnab240(int codigoBanco);
TLeiauteArquivoRemessa LeiauteUnibanco();           // 320 positions
TLeiauteArquivoRemessa LeiauteLargura(int largura); // "CNAB 320", "CNAB 400", "CNAB 500", "CNAB 600"
