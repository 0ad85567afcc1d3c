#pragma once

#include <QObject>

class TF_Titulo_Pagar_Detalhe;

// The history tabs of the payable detail after the occurrences: "Nota Entrada" (or "Compensação"
// for an advance, with its balance), "Histórico Cancelamento PagFor", "Conversão", "Títulos de
// Adiantamento", "Hist. Cancelamento Baixa" and "Histórico Aprovação". They only show: their
// queries are opened for the title at every show.
// It builds its controls into the detail's members (the detail keeps their names, which other
// units reach) and runs their handlers.
class TAbasHistoricoPagar : public QObject {
public:
    explicit TAbasHistoricoPagar(TF_Titulo_Pagar_Detalhe& detalhe);

    // "&Vencimentos": the titles of the selected incoming invoice.
    void SpeedButton6Click();
    // " &Anexos": the files of the selected incoming invoice and of its titles.
    void btnAnexosNotaClick();

private:
    TF_Titulo_Pagar_Detalhe& F;
};
