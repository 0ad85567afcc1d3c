#pragma once

#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

#include <QString>
#include <initializer_list>

// The columns a settlement grid shows (in the order the query selects them), with their captions and display formats; the
// query's other fields are hidden.
struct TColunaLiquidacao {
    const char* campo;
    const char* titulo;
    const char* formato;  // "" for none
};

inline void MostraColunasLiquidacao(TQuery& q, std::initializer_list<TColunaLiquidacao> colunas)
{
    for (int i = 0; i < q.FieldCount(); ++i)
        q.Fields(i)->Visible = false;
    for (const TColunaLiquidacao& c : colunas) {
        TField& f = q.FieldByName(QString::fromLatin1(c.campo));
        f.Visible = true;
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        if (*c.formato)
            f.DisplayFormat = QString::fromLatin1(c.formato);
    }
}
