#pragma once
// Fields of the fixed-width bank files, for writing and for reading: where a field stands
// (TCampoArquivo) and the fills and conversions every payment-file writer uses. One home for
// them: the Pag-For, Citibank and CNAB 240 writers and the return-file readers share these.
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

class QDateTime;

// A field of a record: 1-based position and width. Layout tables declare their fields with it
// once; the writer places text there (TRegistroRemessa::Campo) and the checks and readers read
// it back from a line.
struct TCampoArquivo {
    int Posicao = 0;
    int Tamanho = 0;

    static constexpr TCampoArquivo Posicoes(int de, int ate) { return {de, ate - de + 1}; }
    constexpr bool Definido() const { return Tamanho > 0; }
    constexpr int Ate() const { return Posicao + Tamanho - 1; }

    // The field's text in a line (shorter where the line ends early).
    QString Em(const QString& linha) const { return linha.mid(Posicao - 1, Tamanho); }
    // The same without a copy, for reading many lines.
    QStringView Vista(QStringView linha) const { return linha.mid(Posicao - 1, Tamanho); }
    // The field as an unsigned whole number: false when the line ends inside it, or when it holds
    // anything but the digits 0-9.
    bool Numero(QStringView linha, qint64& valor) const;
    bool Numero(const QString& linha, qint64& valor) const { return Numero(QStringView(linha), valor); }
    // The field as an amount in cents (CNAB "9(13)V99" and the like).
    bool Centavos(const QString& linha, Currency& valor) const;
    // The field as a date in DDMMYYYY (CNAB 240) or YYYYMMDD (Pag-For); zeros give an invalid date.
    QDate DataDDMMAAAA(const QString& linha) const;
    QDate DataAAAAMMDD(const QString& linha) const;
};

namespace Remessa {

// True when the text is not empty and holds only the digits 0-9.
bool SoDigitos(const QString& texto);

// Fills; they never cut a longer text (a field too long is refused by the record builder). Z
// drops only the leading zeros of a number that has more of them than positions.
QString Z(const QString& texto, int largura);   // "0" on the left
QString B(const QString& texto, int largura);   // blanks on the right
QString Brancos(int n);
QString Zeros(int n);
QString Corta(const QString& texto, int n);     // the first n characters
QString Maiusculas(const QString& texto);      // a-z upper-cased, every other character unchanged
QString SemAcentos(const QString& texto);      // RemoveAcentos
QString Digitos(const QString& texto);         // 0-9 only
QString LetrasDigitos(const QString& texto);   // 0-9, A-Z, a-z only
QString SemPrimeiroHifenEBarra(const QString& texto);  // the first "-" and the first "/" removed
// A name for a bank field: accents folded, cut, upper-cased, blank-filled.
QString Nome(const QString& texto, int n);
// Cents of an amount, zero-filled (exact rounding); a negative amount stops the writing.
QString Centavos(const Currency& valor, int n);
QString Contador(qint64 numero, int n);
// DDMMYYYY; a missing date is written as zeros.
QString Data(const QDate& data);
// DDMMYY (400- and 320-position layouts) and YYYYMMDD; a missing date is written as zeros.
QString DataDDMMAA(const QDate& data);
QString DataAAAAMMDD(const QDate& data);
QString Hora(const QDateTime& agora);          // HHNNSS
// "1" for a natural person ("F"), else "2".
QString TipoPessoa(const QString& tipo);

// The fills above written into a place of n characters, for the record builder to fill its
// positions without making the text first.
int QuantidadeDigitos(quint64 numero);
void EscreveNumero(char16_t* destino, quint64 numero, int n);   // zeros on the left; n >= its digits
void EscreveNome(char16_t* destino, const QString& texto, int n);
// The date in the order given ('d' day, 'm' month, 'a' four-digit year, 'y' two-digit year); false
// (nothing written) for a year outside 1 to 9999, which Qt writes otherwise.
bool EscreveData(char16_t* destino, const QDate& data, const char* ordem);

}  // namespace Remessa
