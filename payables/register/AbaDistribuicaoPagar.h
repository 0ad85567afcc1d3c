#pragma once

#include <QObject>

class QVariant;
class TF_Titulo_Pagar_Detalhe;

// The "Distribuição Financeira" tab of the payable detail (TabSheet2): the title's cost rows with
// the rights to change them, their totals and the apportionment tables. The rows wait in the cost
// list's cache and are written inside the title's own save (AplicaCustoTitulo in its transaction,
// ConfirmaCustoTitulo after it), so the title and its distribution are stored together or not at
// all.
// It builds its controls into the detail's members (the detail keeps their names, which other
// units reach) and runs their handlers.
class TAbaDistribuicaoPagar : public QObject {
public:
    explicit TAbaDistribuicaoPagar(TF_Titulo_Pagar_Detalhe& detalhe);

    bool VerificaPermissaoDistribuicao(int operacao);  // 0 add, 1 change, 2 delete
    void AbreTotaisCusto();
    void PreparaDialogoCusto();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    bool CustoPendente() const;
    void AplicaCustoTitulo();
    void ConfirmaCustoTitulo();
    void CancelaCustoTitulo();
    // Cost allocation: the rows wait in Q_Custo_Titulo_Pagar's cache and are written inside the
    // title's own save (AplicaCustoTitulo in its transaction, ConfirmaCustoTitulo after it).
    void GeraCustoTituloPagar();
    // Refuses (and abandons the caller) a title of a species that must be fully allocated whose
    // cost rows (those waiting in the list included) do not add up to its value.
    void Verifica_Rateio();
    void SpeedButton4Click();  // the apportionment table's search (also F3 in Edit2)
    void Edit2Exit();
    void SpeedButton5Click();  // the table applied to what is left to distribute

private:
    TF_Titulo_Pagar_Detalhe& F;
};
