#pragma once
// Setting the columns of a review row (the host's Q_Retorno, in insert state) as the return
// processors fill them: texts as they are (an empty text leaves the column empty), numbers
// converted from the file's text (033 is stored as 33; a text that is no number is the
// conversion error), amounts from whole cents, dates or nothing.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

class TDataSet;
class TField;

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
    // The same, for a row that only shows the record: a field that is not made of digits leaves
    // the column empty instead of ending the run.
    void CentavosSeValor(const char* coluna, const QString& digitos);
    // The outcome: a payment made is "OK" with the date paid; a scheduled one "OK" with the day
    // it is scheduled for and AGENDAMENTO 1, which the host records as a scheduling that a later
    // confirmation answers; a rejected one "REJEITADO" without a date.
    void Aceita(const QDate& dataPagamento);
    void Agenda(const QDate& dataAgendada);
    void Rejeita();
    // A record whose answer is not to be applied: SITUACAO "NÃO APLICÁVEL", the reason in MOTIVO,
    // not marked to process; the columns of what the file says stay as they were set.
    void Recusa(const QString& motivo);

    // What the row holds now, as text (numbers without leading zeros).
    QString Le(const char* coluna) const;
    qint64 LeInteiro(const char* coluna) const;

    // CAMPO_TOTAL from the values read back: the account form
    // BANCO/AGENCIA-DIGITO_AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE, or BANCO/FORNECEDOR.
    void CampoTotalConta();
    void CampoTotalFornecedor();

private:
    // The review's fields by their column names; the names are the literals of the callers, so
    // a field is looked up by name once per run.
    TField& Campo(const char* coluna) const;

    TDataSet& revisao_;
    mutable std::vector<std::pair<const char*, TField*>> campos_;
};

// A number from a file's text: digits (with an optional sign) as a whole number, else a
// decimal with "." or ","; throws Exception "'x' não é um número válido".
QVariant ConverteNumero(const QString& texto);

}  // namespace Retorno
