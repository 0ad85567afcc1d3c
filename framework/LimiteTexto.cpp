/*
 * Caps text widgets at the column length suitedb::TamanhoDaColuna reports, treating zero or less
 * as no known length.
 */
#include "framework/LimiteTexto.h"

#include "framework/DBEdit.h"
#include "suitedb/TamanhoColuna.h"

#include <QWidget>

int LimiteDeTexto(const QString& schema, const QString& tabela, const QString& coluna, int daTela)
{
    const int doBanco = suitedb::TamanhoDaColuna(schema, tabela, coluna);
    if (doBanco > 0 && daTela > 0)
        return qMin(doBanco, daTela);
    return doBanco > 0 ? doBanco : daTela;
}

void LimitaTextos(QWidget* form, const QString& schema, const QString& tabela)
{
    for (TDBEdit* e : form->findChildren<TDBEdit*>()) {
        // A column of 60 cuts an edit set to 100 down to 60 and leaves one set to 40 alone.
        const int n = suitedb::TamanhoDaColuna(schema, tabela, e->DataField());
        if (n > 0 && n < e->maxLength())
            e->setMaxLength(n);
    }
}
