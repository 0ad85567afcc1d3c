#pragma once

// Bills and taxes paid by barcode (the collection standard of FEBRABAN): the 44-digit code with
// its general check digit at position 4, and the typeable line of four blocks of 11 digits, each
// followed by its own check digit. The value identifier (digit 3) chooses the rule of every check
// digit: 6 or 7 modulo 10, 8 or 9 modulo 11 (ModuloArrecadacao, shared/Rotinas.h). A code whose
// third digit is none of these is refused: the collection standard defines only 6-9, and taking
// any other digit modulo 11 would let a mistyped identifier through. With 6 or 8 digits 5-15 are
// the value in reais; with 7 or 9 they are a reference (an amount in another unit, an index) and
// the value is the clerk's to type. No configurable layout is used.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1;  // code digits 1-11 and their check digit
    QString linhaDigitavelBloco2;  // 12-22
    QString linhaDigitavelBloco3;  // 23-33
    QString linhaDigitavelBloco4;  // 34-44
    QDate DataVencimento;          // null when the code carries none
    Currency Valor;                // digits 5-15 as cents; zero when they are no value in reais
    bool ValorEmReais = true;      // false for value identifier 7 or 9
    // The four blocks joined (48 digits).
    QString LinhaDigitavel() const;
};

// The modulo of the check digits of a code or of its first block by its third digit: 10 for 6
// or 7, 11 for 8 or 9, 0 for any other (no bill).
int ModuloCodBarFEBRABAN(const QString& digitos);
// Whether digits 5-15 of a code (or its first block) are its value in reais: value identifier 6
// or 8. With 7 or 9 they are a reference the bank does not pay as reais.
bool ValorEmReaisCodBarFEBRABAN(const QString& digitos);
// Why the value of a code with value identifier 7 or 9 is left for the clerk (empty otherwise).
QString MensagemValorReferencia(const QString& digitos);

// Fills codigo from texto. Empty message: decomposed; otherwise the message of the refusal
// ("Atenção! Quantidade de dígitos do Código de Barra Incorreta!", MensagemIdentificadorValor(),
// "Atenção! Dígito Verificador não confere!") and codigo is left empty. A code shorter than 44 digits, or with a character
// that is not a digit, is refused like a longer one: none of its fields would be in place.
// dataEmissao: the payable's issue date; a date in the free field earlier than it is no due date.
QString DecompoeCodBarFEBRABAN(const QString& texto, const QDate& dataEmissao, TCodBarFEBRABAN& codigo);

// Whether the code carries a due date: exactly 44 characters whose free field (from digit 20,
// or 24 for segment "6") starts with a valid date written year, month, day that is not earlier
// than the issue date.
bool PossuiVencimentoCodBar(const QString& codigo, const QDate& dataEmissao);

// The check of one block of the typeable line as it is left (bloco1: the first block, whose
// third digit chooses the modulo). Empty: the block is right.
// Identificador: the first block's third digit is not 6, 7, 8 or 9.
enum class TFalhaBlocoLinha { Nenhuma, Tamanho, Bloco1, Identificador, Digito };
TFalhaBlocoLinha VerificaBlocoLinhaDigitavel(const QString& bloco, const QString& bloco1);
QString MensagemFalhaBloco(TFalhaBlocoLinha falha);
QString MensagemIdentificadorValor();

// The 44-digit code of four blocks of 12 (each without its check digit).
QString CodigoDosBlocos(const QString& b1, const QString& b2, const QString& b3, const QString& b4);
