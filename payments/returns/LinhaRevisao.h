#pragma once
// Setting the columns of a review row (the host's Q_Retorno, in insert state) as the return
// processors fill them: texts as they are (an empty text leaves the column empty), numbers
// converted from the file's text (033 is stored as 33; a text that is no number is the
// conversion error), amounts from whole cents, dates or nothing.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

class TDataSet;

namespace Retorno {

class TLinhaRevisao {
public:
    explicit TLinhaRevisao(TDataSet& revisao) : revisao_(revisao) {}

    void Texto(const char* coluna, const QString& texto);
    // Converts the trimmed text; throws Exception when it is not a number.
    void Numero(const char* coluna, const QString& texto);
    void Inteiro(const char* coluna, qint64 valor);
    // The field's digits as cents; an empty field leaves the column empty, one that is not
    // made of digits is the conversion error.
    void Centavos(const char* coluna, const QString& digitos);
    void Data(const char* coluna, const QDate& data);  // an invalid date empties the column
    void Limpa(const char* coluna);
    // The outcome: an accepted payment is "OK" with the date paid; a rejected one "REJEITADO"
    // without a date.
    void Aceita(const QDate& dataPagamento);
    void Rejeita();

    // What the row holds now, as text (numbers without leading zeros).
    QString Le(const char* coluna) const;
    qint64 LeInteiro(const char* coluna) const;

    // CAMPO_TOTAL from the values read back: the account form
    // BANCO/AGENCIA-DIGITO_AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE, or BANCO/FORNECEDOR.
    void CampoTotalConta();
    void CampoTotalFornecedor();

private:
    TDataSet& revisao_;
};

// A number from a file's text: digits (with an optional sign) as a whole number, else a
// decimal with "." or ","; throws Exception "'x' não é um número válido".
QVariant ConverteNumero(const QString& texto);

}  // namespace Retorno
