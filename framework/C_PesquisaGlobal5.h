#pragma once

#include "framework/C_PesquisaColunas.h"

// Search dialog 5: operators "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>";
// an optional initial order; a "ROWID" column is kept out of the column list and the grid; a
// search that finds exactly one row chooses it at once.
//   QVariant codigo = F_PesquisaGlobal5->Open("SELECT CODIGO, NOME FROM X", 1, 2, 1, pgWordSearch, "NOME");
class TF_PesquisaGlobal5 : public TPesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    QToolButton* B_Localiza;  // the search button

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = QString());
    QStringList Operadores() const override;

protected:
    void AposAbrir() override;
    void AposPesquisa() override;
    void PreparaColunas() override;
    void FocoInicial(pgStyle Style) override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
