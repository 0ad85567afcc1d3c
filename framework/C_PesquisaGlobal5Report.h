#pragma once

#include "framework/C_PesquisaColunas.h"

#include <memory>

class QCheckBox;
class QFrame;
class QToolButton;

// What a caller fills before TF_PesquisaGlobal5Report::Open; reset after every Open and when
// the dialog is closed other than by OK.
struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;       // column returned per ticked row, 0-based counting SEL
    int DefaultField = 2;      // 1-based position of the search column
    int DefaultOperator = 3;   // 1-based position of the operator
    QString nomeCampoAtivo;    // the active-flag column (1 / 0)
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;  // rows can be ticked; the query's first column is SEL (0/1)
    bool EscondeCheckAtivoInativo = false; // filter by the active flag without showing the boxes
};

// The report-parameter search: answers a list of values instead of one, can let the user tick
// several rows, and can filter by an active flag. A database failure is shown as the error it
// is, and answers nothing.
class TF_PesquisaGlobal5Report : public TPesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    QFrame* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;
    QToolButton* B_Localiza;

    // Null when the user cancels or anything fails (a failure is shown first).
    std::unique_ptr<QStringList> Open();
    QStringList Operadores() const override;
    void BuscaClick() override;
    void B_CancelaClick() override;
    void Seleciona(int modo);  // 1 all, 0 none, -1 invert

protected:
    void FocoInicial(pgStyle Style) override;
    void AposPesquisa() override;
    QStringList CondicoesAdicionais() const override;

private:
    void Reinicia();
    void Marca(int linha);
    bool painelAtivo() const { return !campoAtivo_.isEmpty(); }
    QString campoAtivo_;
    bool fechouComUmaLinha_ = false;
    bool abrindo_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
