#pragma once

// The preview of a cheque printed with the bank's cheque layout as it stands in the record form
// (saved or not): the cheque printing's own layout reading and front, on a sample cheque in
// every place across the sheet, drawn as the matrix printer lays it out, with the line and
// column rulers; "&Imprime" sends the same page to the printer.

#include "framework/C_Form.h"
#include "platform/print/TRDprint.h"

#include <memory>

class QLabel;
class QToolButton;
class TDataSet;
class TRDprintSaida;

class TF_Visualiza_Cheque_Banco : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Visualiza_Cheque_Banco(QWidget* parent = nullptr);
    ~TF_Visualiza_Cheque_Banco() override;

    QLabel* L_Leiaute;       // the page's size in lines and columns
    QWidget* PaintBoxCheque; // the drawn page
    QToolButton* B_Imprime;
    TRDprint* RDprint1;

    // The sample cheque: an amount, the current company as the payee, its city and the server's date.
    double ValorExemplo = 1234.78;

    // Prints the sample on the current bank row of banco (any dataset with the bank row's
    // columns); refuses a layout without lines or width.
    void Monta(const TDataSet& banco);
    // The page the preview shows.
    const TRDprintTrabalho& Trabalho() const { return trabalho_; }
    int LarguraCheque() const { return largura_; }

    // Where "&Imprime" sends the page (default: the system's printer). Not owned.
    void SetSaidaImpressora(TRDprintSaida* saida);
    void B_ImprimeClick();

private:
    TRDprintTrabalho trabalho_;
    int largura_ = 0;
    TRDprintSaida* saida_ = nullptr;
    std::unique_ptr<TRDprintSaida> saidaPadrao_;
};
