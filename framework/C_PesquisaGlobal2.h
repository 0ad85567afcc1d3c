#pragma once

#include "framework/C_PesquisaColunas.h"

// Search dialog 2: operators "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
//   QVariant codigo = F_PesquisaGlobal2->Open("SELECT CODIGO, NOME FROM X", 1, 2, 1, pgWordSearch);
class TF_PesquisaGlobal2 : public TPesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QToolButton* B_Pesquisa;  // the search button

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    QStringList Operadores() const override;

protected:
    void FocoInicial(pgStyle Style) override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
