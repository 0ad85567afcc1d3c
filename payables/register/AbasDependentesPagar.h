#pragma once

#include <QObject>

struct TAnexoAberto;
class TF_Titulo_Pagar_Detalhe;

// The "Ocorrências" and "Anexos" tabs of the payable detail (TabSheet5, tabAnexos): the title's
// occurrences, with the title read again after each change, and its attached files.
// It builds its controls into the detail's members (the detail keeps their names, which other
// units reach) and runs their handlers.
class TAbasDependentesPagar : public QObject {
public:
    explicit TAbasDependentesPagar(TF_Titulo_Pagar_Detalhe& detalhe);

    // Occurrences.
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    // The title's row read again as the database left it (never written back).
    void Recarrega_Titulo();
    void DBGrid4CellClick(int coluna);
    // Attachments.
    void b_add_anexoClick();
    void b_mod_anexoClick();
    void b_del_anexoClick();
    TAnexoAberto AbreAnexoSelecionado();

private:
    TF_Titulo_Pagar_Detalhe& F;
};
