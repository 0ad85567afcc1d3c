#pragma once

#include <QString>

// The amount in words on a cheque's two lines: the words cut at fixed positions, the rest of a
// line filled with "*" and closed with ")". With the amount first (the company's choice), the
// first line starts with the amount in figures: "(1.234,56)(".
struct LinhasExtensoCheque {
    QString Linha1;
    QString Linha2;
};

// palavras: the words (upper-cased); valor: the amount in the pattern "###,###,##0.00".
LinhasExtensoCheque ExtensoEmDuasLinhas(const QString& palavras, const QString& valor, bool valorPrimeiro);
