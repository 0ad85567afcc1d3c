#pragma once

// U_KORVU: the module's shared routines (database lookups, configuration, key lists,
// query-text switching, the text cipher and the barcode check digit).

#include <QImage>
#include <QString>
#include <QVariant>

// --- Database side ---
QVariant EmpresaAtual();                    // the session's current company
QString NomeEmpresa(double codigoEmpresa);  // "<Todas>" for 0 or less
QImage LogotipoEmpresa();                   // null image when there is none or anything fails

// --- Text cipher (reversible, for short texts): mode "E" enciphers, "D" deciphers ---
QString Criptografa(const QString& modo, const QString& texto, const QString& chave);

// Check digit of a 44-digit barcode (position 5), as the CNAB 240 writers compute it.
int CalculaDigitoCodigoBarras(const QString& codigo);
