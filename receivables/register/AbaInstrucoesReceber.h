#pragma once

#include "receivables/register/AbaDetalheReceber.h"

class TF_Titulo_Receber_Novo_Detalhe;

// The "Instruções" tab of the receivable detail (TabSheet5): the title's collection instructions,
// added, changed and deleted through the instruction form and checked before they are stored.
class TAbaInstrucoesReceber : public TAbaDetalheReceber {
public:
    explicit TAbaInstrucoesReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe);

    // Builds the tab's grid, buttons and menu and the query of the instructions.
    void Cria();
    void Q_InstrucaoAfterScroll();
    void b_add_instrucaoClick();
    void b_mod_InstrucaoClick();
    void b_del_instrucaoClick();
    void Q_InstrucaoBeforePost();
    void Q_InstrucaoBeforeDelete();
    void DBGrid2DblClick();

private:
    bool preparaFormulario();
    void releInstrucoes();
};
