#pragma once
// Fields and records of the CNAB 240 payment files: fixed positions, one record of 240 characters.
// A record is assembled field by field with its positions; a field whose text does not fill its
// positions exactly stops the writing with a message naming the record and the positions, so a
// file never carries a shifted or over-long line.
#include <QString>
#include <QStringView>

class Currency;
class QDate;
class QDateTime;

namespace Cnab240 {

constexpr int TamanhoRegistro = 240;

// Fill routines of the bank files; they never cut a longer text.
QString Z(const QString& texto, int largura);   // "0" on the left
QString B(const QString& texto, int largura);   // blanks on the right
QString Brancos(int n);
QString Zeros(int n);
QString Corta(const QString& texto, int n);     // the first n characters
QString Maiusculas(const QString& texto);      // a-z upper-cased, every other character unchanged
QString SemAcentos(const QString& texto);      // RemoveAcentos
QString Digitos(const QString& texto);         // 0-9 only
QString LetrasDigitos(const QString& texto);   // 0-9, A-Z, a-z only
// A name for a bank field: accents folded, cut, upper-cased, blank-filled.
QString Nome(const QString& texto, int n);
// Cents of an amount, zero-filled (exact rounding); a negative amount stops the writing.
QString Centavos(const Currency& valor, int n);
QString Contador(qint64 numero, int n);
// DDMMYYYY; a missing date is written as zeros.
QString Data(const QDate& data);
QString Hora(const QDateTime& agora);          // HHNNSS
// "1" for a natural person ("F"), else "2".
QString TipoPessoa(const QString& tipo);

class TRegistroCnab240 {
public:
    explicit TRegistroCnab240(QString descricao);
    // Appends the text of positions de..ate (1-based, inclusive).
    TRegistroCnab240& Campo(int de, int ate, const QString& texto, const char* nome = nullptr);
    int Posicao() const { return int(texto_.size()) + 1; }
    const QString& Descricao() const { return descricao_; }
    // The complete record; throws when it is not 240 characters long.
    QString Texto() const;

private:
    QString descricao_;
    QString texto_;
};

}  // namespace Cnab240
