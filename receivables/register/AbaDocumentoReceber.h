#pragma once

#include "receivables/register/AbaDetalheReceber.h"

class QVariant;
class TF_Titulo_Receber_Novo_Detalhe;

// The "Documento" tab of the receivable detail (TabSheet1): the title's commitment, cost object,
// charge species, bank and account, currency, dates, amounts and invoice, with their searches and
// exit rules, and the account checks the list's save rules call.
class TAbaDocumentoReceber : public TAbaDetalheReceber {
public:
    explicit TAbaDocumentoReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe);

    // The fields' exits, searches and typing rules.
    void LigaCampos();

    void DBEdit3Exit();    // commitment
    void DBEdit15Exit();   // cost object
    void DBEdit8Exit();    // charge species
    void DBEdit27Enter();  // bank
    void DBEdit27Exit();
    void DBEdit17Change(); // account number typed
    void DBEdit17Exit();
    void b_conta_correnteClick();
    void DBEdit13Exit();   // index
    void DBEdit4Exit();    // value
    void DBEdit7Exit();    // discount
    void DuvuviDBDateTimeEdit2Exit();  // original due date

    // Operations the list's save rules call.
    void verifica_conta_contabil(const QVariant& empenho);
    void ValidaContaCorrente();
    bool BuscarDadosConta(double conta);

private:
    bool pesquisaConta();  // false when the search was cancelled
};
