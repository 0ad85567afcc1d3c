#pragma once

// What the tester scripts of the payables screens share: typing and leaving a field as a clerk
// does, the list's boxes and current row, a picture of a form, and a stored title read whole.

#include <QString>

class QCheckBox;
class QLineEdit;
class QWidget;
class TF_Titulo_Pagar;
class TestDatabase;

namespace telapagar {

// Types the text into the field, key by key, over what it held.
void digita(QLineEdit* edit, const QString& texto);
// Leaves the field as the clerk does, by going on to another one.
void sai(QWidget* para);
void marca(QCheckBox* caixa, bool marcada);
// Makes the title the list's current and only selected row; false when the list does not show it.
bool seleciona(TF_Titulo_Pagar& lista, qint64 chave);
// The list as the goods-return wizard prepares it, never shown: its query opened for the first
// permitted company, the return's company 1, customer 1453 and value 318,40, and the record
// dialog set for editing without installments.
void preparaDevolucao(TF_Titulo_Pagar& lista);
// A picture of the form into screenshots/<pasta>/<nome>.png under the build folder.
void foto(QWidget& w, const QString& pasta, const QString& nome);
// Every column of the stored title, quoted, in the table's order ("" when there is no such row).
QString linhaTitulo(const TestDatabase& db, qint64 chave);

}  // namespace telapagar
