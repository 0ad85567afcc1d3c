#pragma once

#include <QString>

class QWidget;

// The characters a text control bound to a column takes: the column's length in the schema,
// or the screen's own smaller limit (`daTela`, 0 for none); 0 when neither gives one.
int LimiteDeTexto(const QString& schema, const QString& tabela, const QString& coluna, int daTela = 0);

// Every data-aware edit and limited memo of the form bound to a text column of the table takes
// at most the column's length (edits whose limit the form already set keep the smaller one).
void LimitaTextos(QWidget* form, const QString& schema, const QString& tabela);
