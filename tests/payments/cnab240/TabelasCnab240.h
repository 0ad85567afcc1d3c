#pragma once
// The layout tables of the generic CNAB 240 and the Santander payment files, written here from the
// banks' record layouts, and a decoder that reads a file back through them without the writer:
// each record is cut into its named fields, literals, digits, dates and blanks are checked.
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

struct TCampoDecodificado {
    int de, ate;
    const char* nome;
    // "=text": a literal; "N": digits; "D": a date DDMMYYYY (or zeros); "B": blanks; "X": any text.
    const char* tipo;
};
using TTabela = std::vector<TCampoDecodificado>;
using TRegistroLido = QMap<QString, QString>;

enum class TLeiauteTeste { Generico, Santander };

// The table of a record: by its type, segment and the batch's modality.
const TTabela& TabelaRegistro(TLeiauteTeste leiaute, const QString& registro, const QString& modalidadeLote);
// Decodes every record of a file (a failure of the test for each field that does not match its
// table); the fields of record i by name, with "registro" naming the table used.
std::vector<TRegistroLido> DecodificaArquivo(TLeiauteTeste leiaute, const QStringList& registros);

// A field expected in a decoded record (records counted from 0).
struct TEsperado {
    int registro;
    const char* campo;
    const char* valor;
};
void ConfereLidos(const std::vector<TRegistroLido>& lidos, std::initializer_list<TEsperado> esperados);
