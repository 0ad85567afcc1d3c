#pragma once

// The PIX key of a payment by its type (TIPO_CHAVE of a modality row or of a supplier): "01"
// telephone, "02" e-mail, "03" CPF/CNPJ, "04" random key, "05" bank data (Banrisul: no key).
// What a key of each type is, as the PIX directory takes it:
// - telephone: "+55", the area code (two digits, neither of them 0) and a number of 8 digits or
//   of 9 beginning with 9 (a mobile's), digits only: +5511987654321;
// - e-mail: at most 77 characters, no blank, one at sign between a name and a domain of labels
//   separated by points (letters, digits, hyphens inside), the last label letters;
// - CPF/CNPJ: 11 digits with the CPF's check digits, or 14 with the CNPJ's;
// - random key: a UUID, 8-4-4-4-12 hexadecimal digits joined by hyphens.
// The one check of a key: the four places of the modality form that take one (the Itaú,
// Bradesco CNAB 240 and Sofisa "Pix" sheets, the Banrisul panel), its save, the supplier update
// and the payment files' check of what a bank rejects.

#include <QChar>
#include <QString>

// The key box's maximum length for the type: 14 telephone, 77 e-mail, 14 CPF/CNPJ, 40 otherwise.
int TamanhoMaximoChavePix(const QString& tipoChave);

// A key press in the key box: whether it is taken (telephone and CPF/CNPJ: digits and Backspace
// only), and the text it lands in. A telephone whose box holds one digit becomes "+55" and that
// digit before the key is taken.
struct TTeclaChavePix {
    bool Aceita = true;
    QString TextoAntes;  // the box's text before the key is added (changed for the "+55")
};
TTeclaChavePix TeclaChavePix(const QString& tipoChave, const QString& texto, QChar tecla);

// Why the key (trimmed) is not a key of its type, in one sentence; empty when it is, when it is
// empty, and for a type that names no key ("05", none).
QString FalhaChavePix(const QString& tipoChave, const QString& chave);

// The check as the key box is left, or the row saved: empty when the key is right, else the
// message of FalhaChavePix followed by "Favor verificar." on a line of its own.
QString VerificaChavePix(const QString& tipoChave, const QString& chave);

// The key as it is stored: e-mail and random keys keep their case (a random key is compared as
// given); the other types, whose case means nothing, are upper-cased.
QString NormalizaChavePix(const QString& tipoChave, const QString& chave);
