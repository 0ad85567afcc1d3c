#pragma once
// One fixed-width record of a bank file (240, 400, 500, 320, 600, 100 positions...), assembled
// field by field at its positions. A field that does not start where the previous one ended,
// or whose text does not fill its positions exactly, stops the writing with a message naming
// the record and the positions, so a file never carries a shifted or over-long line.
#include "payments/remittance/CampoRemessa.h"

#include <QString>

class TRegistroRemessa {
public:
    TRegistroRemessa(QString descricao, int largura);
    // Appends the text of positions de..ate (1-based, inclusive).
    TRegistroRemessa& Campo(int de, int ate, const QString& texto, const char* nome = nullptr);
    // The same, at a field of a layout table.
    TRegistroRemessa& Campo(const TCampoArquivo& campo, const QString& texto, const char* nome = nullptr)
    {
        return Campo(campo.Posicao, campo.Ate(), texto, nome);
    }
    int Posicao() const { return int(texto_.size()) + 1; }
    int Largura() const { return largura_; }
    const QString& Descricao() const { return descricao_; }
    // The complete record; throws when it does not have the record's width.
    QString Texto() const;

private:
    QString descricao_;
    int largura_;
    QString texto_;
};
