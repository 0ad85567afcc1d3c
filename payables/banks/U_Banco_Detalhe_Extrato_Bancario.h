#pragma once

#include "framework/C_DetailGrid2.h"

class QToolButton;
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
class TF_Banco_Detalhe;

// One statement history rule of a bank ("Banco Extrato Bancário"): the text of the bank's
// statement line, how it is matched, and the history codes for credits and for debits.
class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(TF_Banco_Detalhe* detalhe);
    ~TF_Banco_Detalhe_Extrato_Bancario() override;

    TDBRadioGroup* rdgFormaBuscaHist;
    TDBEdit* DBEdit1;  // HISTORICO_CORRESPONDENTE
    TDBEdit* DBEdit2;  // CODIGO_HISTORICO_BANCARIO
    QToolButton* b_banco;
    TDBText* DBText3;  // DESC_HIST_CRE
    TDBEdit* DBEdit3;  // CODIGO_HISTORICO_BANCARIO_DEB
    QToolButton* b_bancoDeb;
    TDBText* DBText1;  // DESC_HIST_DEB
    TDBCheckBox* DBCheckBox1;  // ATUALIZA_EXTRATO

    void FormShow() override;
    void B_NovoClick() override;
    void b_bancoClick();
    void b_bancoDebClick();
    void DBEdit2Exit();
    void DBEdit3Exit();

private:
    // The exit of a history code: tipo 'C' (credit) or 'D' (debit).
    void saidaHistorico(TDBEdit* edit, const char* campo, const char* descricao, QChar tipo);
    void pesquisaHistorico(TDBEdit* edit, const char* campo, QChar tipo);
};
