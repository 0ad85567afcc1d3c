#pragma once

#include <QObject>

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TModalidadesTituloPagar;

// The "Modalidade Pagamento" tab of the payable detail (TabSheet4): the title's modality rows
// and the buttons that open the modality form on them (the rows' rules come with
// payables/modalities).
// It builds its controls into the detail's members (the detail keeps their names, which other
// units reach) and runs their handlers.
class TAbaModalidadePagar : public QObject {
public:
    explicit TAbaModalidadePagar(TF_Titulo_Pagar_Detalhe& detalhe);

    void SpeedButton1Click();  // modality "Ad&iciona" (also MenuItem1, Insert)
    void SpeedButton2Click();  // "&Modifica" (also MenuItem2, Enter)
    void SpeedButton3Click();  // "Excl&ui" (also MenuItem3, Ctrl+Delete)

private:
    TF_Titulo_Pagar_Detalhe& F;
};

// The modality form on the detail's rows, created with the detail's child forms.
TF_Titulo_Pagar_Detalhe_Modalidade* CriaFormularioModalidade(TF_Titulo_Pagar_Detalhe& detalhe);
// The rows' object of the tab (one per detail, payables/modalities/ModalidadesTituloPagar.h), on
// the detail's queries and controls, with the rows' statement, update object and events; bound
// again at each show, when the detail knows its title. payables/modalities knows nothing of the
// detail: this is where the detail hands the tab what it needs.
TModalidadesTituloPagar* LigaAbaModalidade(TF_Titulo_Pagar_Detalhe& detalhe);
