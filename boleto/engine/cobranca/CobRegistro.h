#pragma once

// Records of the collection files: a line of fixed width assembled field by field, and the
// reading of fields out of a return line. Every field states its positions (1-based, as the
// banks' manuals count them); a field that does not fill its positions exactly, or a line of
// the wrong width, stops the work with a message naming the record and the positions, so a
// file never carries a shifted line.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

class Currency;

namespace Cobranca {

// Fill routines over FormatarCampo: upper case, trimmed, accents folded.
QString Z(QStringView x, int n);          // right-aligned, "0" on the left, the last n kept
QString L(QStringView x, int n);          // left-aligned, blanks on the right, the first n kept
QString LZ(QStringView x, int n);         // left-aligned, "0" on the right
QString R(QStringView x, int n);          // right-aligned, blanks on the left
QString Brancos(int n);
QString Zeros(int n);
// Whole cents of an amount in n digits; a negative amount or one that does not fit is refused.
QString Centavos(const Currency& valor, int n, const QString& campo);
// Dates: an unset date is written as zeros.
QString DataDDMMAAAA(const QDate& data);
QString DataDDMMAA(const QDate& data);
QString HoraHHMMSS(const QDateTime& momento);
// Whole days from de to ate in n digits; a count with more digits than the field is refused.
QString Dias(const QDate& de, const QDate& ate, int n, const QString& campo);

class TCobRegistro {
public:
    TCobRegistro(int largura, QString descricao);
    // Appends the text of positions de..ate; it must start where the record ends and fill them.
    TCobRegistro& Campo(int de, int ate, const QString& texto);
    // The complete record; refused when it is not of the record's width.
    QString Texto() const;

private:
    int largura_;
    QString descricao_;
    QString texto_;
};

// One line of a return file, for reading its fields.
class TCobLinha {
public:
    TCobLinha(const QString& linha, int numero) : linha_(linha), numero_(numero) {}

    const QString& Texto() const { return linha_; }
    int Numero() const { return numero_; }
    QString Campo(int de, int ate) const;                // as it stands
    QString Aparado(int de, int ate) const;              // blanks trimmed
    int Inteiro(int de, int ate) const;                  // digits; blank or other signs refused
    int InteiroOuZero(int de, int ate) const;            // a blank field is 0
    Currency Valor(int de, int ate) const;               // cents with two implied decimals
    Currency ValorOuZero(int de, int ate) const;         // a blank field is 0
    QDate DataDDMMAAAA(int de, int ate) const;           // zeros or blanks: no date
    QDate DataDDMMAA(int de, int ate) const;             // yy above 69 is 19yy, else 20yy

private:
    [[noreturn]] void Invalido(int de, int ate, const QString& oque) const;
    QString linha_;
    int numero_;
};

}  // namespace Cobranca
