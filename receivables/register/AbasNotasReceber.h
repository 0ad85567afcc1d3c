#pragma once

#include "receivables/register/AbaDetalheReceber.h"

class TF_Acompanhamento_Titulo_Receber;
class TF_Titulo_Receber_Novo_Detalhe;

// The "Observações" and "Comentários" tabs of the receivable detail (TabSheet3, TabSheet6): the
// observations stored with the title's save, and the comments stored by the follow-up form.
class TAbasNotasReceber : public TAbaDetalheReceber {
public:
    explicit TAbasNotasReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe);

    void CriaObservacoes();
    void CriaComentarios();
    // Observations.
    void b_add_pagarClick();
    void b_modifica_pagarClick();
    void b_exclui_pagarClick();
    void Q_ObservacaoAfterPost();
    void GravaObservacoes();
    // Comments.
    void b_add_adicionaClick();
    void b_Mod_ComentarioClick();
    void b_exclui_comentarioClick();

private:
    TF_Acompanhamento_Titulo_Receber& acompanhamento();
    void releComentarios();
};
