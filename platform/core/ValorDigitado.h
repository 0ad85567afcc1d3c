#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

// What a clerk types (or pastes) into an amount, a number or a date: the one reader of every
// edit, search value and filter of the module. An amount is read the Brazilian way, the
// thousands point and the decimal comma ("1.000", "1.000,5", "1000,50", "R$ -1.500,00");
// a text with both marks takes the last one as the decimal mark ("1,234.56" is 1.234,56).
// What could mean two amounts ("1.5", "1,000,000", "1.00,00") or is no number is refused, and
// so is an amount with more decimals than the field keeps ("10,999" in a field of cents):
// the value read is always the value the clerk sees. Money never goes through a double.
namespace ValorDigitado {

struct Leitura {
    bool Vazio = false;  // nothing typed (spaces at most)
    bool Lido = false;
    Currency Valor;
    QDate Data;
    QString Motivo;  // why it was refused, to follow the field's name
    int Casas = 2;   // the decimals of the amount's field (the format the message shows)
};

// An amount with at most `casas` decimals (0 to 4; trailing zeros beyond them are accepted).
Leitura LeValor(const QString& texto, int casas = 2);
// A date "dd/mm/aaaa", "dd/mm/aa", "ddmmaaaa" or "ddmmaa" that exists in the calendar.
Leitura LeData(const QString& texto);

// The same, raising Exception with a message that names the field, repeats the text and shows
// the format ("Valor inválido em "Valor": ... Digite o valor como 1.234,56."). An empty text is
// refused too; callers that keep a null check Vazio first.
Currency Valor(const QString& texto, const QString& campo, int casas = 2);
QDate Data(const QString& texto, const QString& campo);

// The message of a refusal, for callers that show it in their own way.
QString MensagemValor(const QString& texto, const QString& campo, const Leitura& leitura);
QString MensagemData(const QString& texto, const QString& campo, const Leitura& leitura);

}  // namespace ValorDigitado
