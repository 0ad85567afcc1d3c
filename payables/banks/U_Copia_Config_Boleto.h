#pragma once

#include "framework/C_Filter.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TQuery;

// Copies a barcode type with its field layout to another bank ("Copiar Configuração do Boleto
// de um Banco para Outro"); the copy is never the destination bank's default type.
class TF_Copia_Config_Boleto : public TFilter {
    Q_OBJECT
public:
    explicit TF_Copia_Config_Boleto(QWidget* parent = nullptr);
    ~TF_Copia_Config_Boleto() override;

    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;
    QLabel* L_BancoOrigem;
    QLabel* L_TipoCodBarOrigem;
    QLineEdit* edtBanco;  // "Banco Destino"
    QToolButton* b_banco;
    QLabel* Label36;      // the destination bank's name
    TQuery* Q_ExecCopia;

    void b_bancoClick();
    void edtBancoExit();
    void B_OKClick() override;
    // The copy itself, in one transaction of its own (inside the caller's when one is open):
    // the new type's key.
    static double CopiaTipoCodBar(double idTipoCodBarOrigem, double codigoBancoDestino);
};
