#pragma once

#include <QString>
#include <QVariant>

// A column's type on the server, and whether a column that exists can be brought to the type the
// schema files now give it without losing what it holds.
namespace suitedb::postgresql {

struct TTipoColuna {
    enum class Familia { Inteiro, Numerico, Texto, Data, Bytes, Outro };
    Familia Tipo = Familia::Outro;
    int Bits = 0;        // Inteiro: 16, 32, 64
    int Tamanho = -1;    // Texto: the length of VARCHAR(n); -1 without a limit (TEXT)
    int Precisao = -1;   // Numerico: p of NUMERIC(p,s); -1 without one (NUMERIC)
    int Escala = 0;      // Numerico: s
    bool Hora = false;   // Data: TIMESTAMP (true) or DATE
    int Segundos = 0;    // Data with Hora: the digits of a second's fraction
    QString Escrito;     // as the messages show it: "NUMERIC(15,4)", "VARCHAR(40)"

    bool operator==(const TTipoColuna& o) const;
};

// The type of a column as DefinicaoPostgres writes it ("NUMERIC(15,2) NOT NULL DEFAULT 0").
TTipoColuna TipoDaDefinicao(const QString& definicaoPostgres);

// The type of a column as the catalog gives it (information_schema.columns: data_type,
// character_maximum_length, numeric_precision, numeric_scale, datetime_precision).
TTipoColuna TipoDoCatalogo(const QString& tipoDeDados, const QVariant& tamanho, const QVariant& precisao,
                           const QVariant& escala, const QVariant& fracaoSegundo);

struct TMudancaTipo {
    enum class Tipo {
        Igual,
        Alarga,          // every value of the old type fits the new one as it is
        ConfereValores,  // more decimals in the same digits: fits unless a stored value is too large
        Estreita         // values would be cut, rounded or read as another kind: refused
    };
    Tipo Mudanca = Tipo::Igual;
    QString Motivo;  // Estreita: what would be lost, in the user's words
    // ConfereValores: a stored value at or above this one in absolute value does not fit ("1e11")
    QString Limite;
};

// What bringing a column of type `atual` to type `esquema` does to the values it holds.
TMudancaTipo MudancaDeTipo(const TTipoColuna& atual, const TTipoColuna& esquema);

}  // namespace suitedb::postgresql
