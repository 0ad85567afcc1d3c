#pragma once

#include <QString>

class TProcessamentoRetorno;

// Bradesco's CNAB 240 payment return: the generic one with its own J-52 test and key.
void ProcessarRetornoBradescoCNAB240(TProcessamentoRetorno** form);

// The digits of a text read as a number; 0 when it has none.
double SoNumerosParaFloat(const QString& texto);
