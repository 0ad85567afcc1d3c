#pragma once

#include "framework/C_DetailGrid2.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;
class TDBEdit;

// The collection instruction of one title: a row of the detail form's instruction query
// (DATA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, OBSERVACAO), opened with NovoRegistro
// or AlteraRegistro. The code is checked among the instructions visible for receivables and the
// user's permission; the instruction's complement type decides the complement edit.
class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Instrucao() override;

    TDBEdit* DBEdit3;           // DATA
    TDBEdit* DBEdit1;           // CODIGO_INSTRUCAO_COBRANCA
    QToolButton* b_instrucao;
    TDBEdit* DBEdit2;           // DESCRICAO
    TDBEdit* DBEdit4;           // COMPLEMENTO
    QPlainTextEdit* DBMemo1;    // OBSERVACAO (up to 1024 characters)
    // The title the instruction belongs to (the detail form's record): new or in edit, the
    // date is not typed.
    TQuery* TituloReceber = nullptr;

    void FormShow() override;
    void DBEdit1Exit();
    void b_instrucaoClick();
    void B_NovoClick() override;
    void Grava() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ligaCampos();
    void habilitaComplemento(bool comComplemento, const QString& tipo);
};
