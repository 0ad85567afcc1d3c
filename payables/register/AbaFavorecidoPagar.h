#pragma once

#include <QObject>

class QString;
class TF_Titulo_Pagar_Detalhe;

// The "Favorecido" tab of the payable detail (tbFavorecido): the favoured party of the payment,
// chosen among the supplier's account holders, with its document and bank data.
// It builds its controls into the detail's members (the detail keeps their names, which other
// units reach) and runs their handlers.
class TAbaFavorecidoPagar : public QObject {
public:
    explicit TAbaFavorecidoPagar(TF_Titulo_Pagar_Detalhe& detalhe);

    void btnFavorecidoClick();
    void edtFavorecidoExit();
    // The label and mask of the favoured party's document by its kind of person.
    void AjustaDocumentoFavorecido(const QString& tipoPessoa);

private:
    TF_Titulo_Pagar_Detalhe& F;
};
