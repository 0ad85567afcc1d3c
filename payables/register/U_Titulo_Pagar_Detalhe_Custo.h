#pragma once

#include "framework/C_DetailGrid2.h"

#include <QVariant>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class TDBEdit;
class TDataSet;
class TQuery;

// The cost dialog of a payable ("Distribuição Financeira"): one row of the detail form's cost list
// (its amount, its commitment or, in the unified chart of accounts, its account, its cost object,
// an observation and an accounting history). It looks the codes up, says why a code is not
// accepted, and shapes the cost-object field after the commitment's account (fixed, free or not
// used). Saving posts the row into the cost list, whose rows are written with the title; in
// goods-return mode the row is posted and applied at once, inside the wizard's transaction.
class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    // Set by the detail form: the title row (the payables list's current row), goods-return mode,
    // and what runs when the dialog closes (the detail form's totals shown again).
    TDataSet* Titulo = nullptr;
    bool ModoDevolucao = false;
    std::function<void()> AoFechar;

    int plano_contas_unificado = 0;  // read at every show

    QLabel* DBText13;  // "Distribuído"
    QLabel* DBText12;  // "A Distribuir"
    TDBEdit* DBEdit1;  // VALOR
    QLabel* Label3;    // "Empenho" or "Conta Contábil"
    TDBEdit* DBEdit3;  // CODIGO_EMPENHO
    QToolButton* b_empenho;
    QLabel* DBText2;   // DESCRICAO_EMPENHO
    TDBEdit* DBEdit2;  // CODIGO_OBJETO_CUSTO
    QToolButton* b_objeto;
    QLabel* DBText1;   // DESCRICAO_OBJETO_CUSTO
    QLabel* L_Conta_Contabil;
    QPlainTextEdit* DBMemo1;  // OBSERVACAO
    QWidget* Panelhistorico;
    TDBEdit* DBEdit4;  // CODIGO_HISTORICO
    QToolButton* btn_historico;
    QLabel* DBText4;   // DESCRICAO_HISTORICO

    // The accounts of the commitment in the title's company (or in the company it is a branch of).
    TQuery* Q_ContaContabil;
    // possui_objeto_custo of the account found (0 without one).
    int PossuiObjetoCusto() const;

    void FormShow() override;
    void Grava() override;
    void B_GravaClick() override;
    void FormClose(bool& CanClose) override;
    void verifica_conta_contabil(const QVariant& codigoEmpenho);

    void b_empenhoClick();
    void b_objetoClick();
    void btn_historicoClick();
    void DBEdit3Exit();
    void DBEdit2Exit();
    void DBEdit4Exit();

    // "Distribuído" and "A Distribuir" of the cost list.
    void AtualizaTotais();
    // The row's descriptions shown again.
    void AtualizaTextos();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant empresa() const;
    void mostraContaContabil(const QString& conta);
    // The cost objects the row may take under this commitment (the search's SQL): in the unified
    // chart the commitment's account is looked up first, since it decides which objects count.
    QString objetosDoEmpenho(const QVariant& empenho);
    void gravaCampo(const char* campo, const QVariant& valor);
    bool carregando_ = false;
};
