#pragma once

#include <QObject>

class TF_Titulo_Pagar_Detalhe;

// The "Histórico Pagamento" tab of the payable detail (TabSheet3): the title's settlements, the
// legends of their currencies, the open value under them and the printout of the history.
// It builds its controls into the detail's members (the detail keeps their names, which other
// units reach) and runs their handlers.
class TAbaHistoricoPagamento : public QObject {
public:
    explicit TAbaHistoricoPagamento(TF_Titulo_Pagar_Detalhe& detalhe);

    void ExibeLegendaMoedas(bool estrangeira);
    void AjustaLegendasMoeda();
    void LegendasHistorico();
    // The open value under the payment history.
    void MostraValorAberto();
    // "Im&prime" of the payment history.
    void b_imprimirClick();

private:
    TF_Titulo_Pagar_Detalhe& F;
};
