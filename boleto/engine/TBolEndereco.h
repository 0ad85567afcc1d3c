#pragma once

#include <QString>

// Address of a person of the boleto; Assign copies every field.
class TBolEndereco {
public:
    void Assign(const TBolEndereco& Source) { *this = Source; }

    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString Estado;  // UF, at most 2 characters
    QString CEP;     // at most 8 characters
    QString EMail;
};
