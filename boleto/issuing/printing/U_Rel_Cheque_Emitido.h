#pragma once

#include "framework/U_Relatorio_Default.h"

#include <memory>

class TQuery;
class TDataSetSource;

// The list of the cheques just issued, grouped by creditor, with the sum of each and the total.
class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default {
public:
    explicit TF_Rel_Cheque_Emitido(QObject* owner = nullptr);
    ~TF_Rel_Cheque_Emitido() override;

    // The cheques (movement keys joined by ",", numbers only); the bank's name for the header.
    void Abre(const QString& chaves, const QString& nomeBanco);

    TQuery* Q_Cheque;
    TQRLabel* QRLabelBanco;
    TQRLabel* QRLabelTotalGrupo;
    TQRLabel* QRLabelTotal;

private:
    std::unique_ptr<TDataSetSource> fonte_;
    double totalGrupo_ = 0;
    double total_ = 0;
};
