#pragma once

#include "receivables/register/AbaDetalheReceber.h"

class TF_Titulo_Receber_Novo_Detalhe;

// The "Boleto" and "Serasa/PEFIN" tabs of the receivable detail (TabBoleto, TabSerasa): the title's
// boletos and its communications to the credit bureau (their actions' unit binds the buttons).
class TAbasBoletoReceber : public TAbaDetalheReceber {
public:
    explicit TAbasBoletoReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe);

    void CriaBoleto();
    void CriaSerasa();
};
