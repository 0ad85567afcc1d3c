#pragma once

#include <QObject>

class TF_Titulo_Receber_Novo_Detalhe;

// A tab (or a family of tabs) of the receivable detail: a child of the form that builds its
// controls into the form's members (the form keeps their names, which other units reach) and runs
// their handlers.
class TAbaDetalheReceber : public QObject {
protected:
    TAbaDetalheReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe, const char* nome);

    TF_Titulo_Receber_Novo_Detalhe& F;
};
