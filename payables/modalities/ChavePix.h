#pragma once

// The PIX key of a modality row as it is typed, by key type (TIPO_CHAVE): "01" telephone, "02"
// e-mail, "03" CPF/CNPJ, "04" random key, "05" bank data (Banrisul). The four places of the form
// that take a key (the Itaú, Bradesco CNAB 240 and Sofisa "Pix" sheets, the Banrisul panel) and
// the save's check share these rules.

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

// The check as the key box is left, or the row saved: empty when the key is right, else the
// message. An empty key passes. E-mail: an at sign; CPF/CNPJ: 11 digits with the CPF's check
// digits right or 14 with the CNPJ's.
QString VerificaChavePix(const QString& tipoChave, const QString& chave);

// The key as it is stored: e-mail and random keys keep their case (a random key is compared as
// given); the other types, whose case means nothing, are upper-cased.
QString NormalizaChavePix(const QString& tipoChave, const QString& chave);
