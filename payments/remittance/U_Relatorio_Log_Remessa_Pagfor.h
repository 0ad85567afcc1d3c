#pragma once

#include "framework/U_Relatorio_Default.h"

#include <memory>

class TQuery;
class TReportDataSource;

// Inconsistency report of a payment file: one line per row of the log, with the payable's
// number and the supplier's name when they exist.
class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default {
public:
    explicit TF_Relatorio_Log_Remessa_Pagfor(QObject* owner = nullptr);
    ~TF_Relatorio_Log_Remessa_Pagfor() override;

    TQuery* Q_Relatorio;
    TQRBand* TitleBand1;
    TQRLabel* QRLabelCabecalho1;  // "Empresa: ..."
    TQRLabel* QRLabelCabecalho2;  // "Data Pagamento: ..."
    TQRLabel* QRLabelCabecalho3;  // "Número Pagamento: ..."
    TQRBand* ColumnHeaderBand1;
    TQRBand* DetailBand1;

private:
    std::unique_ptr<TReportDataSource> fonte_;
};
