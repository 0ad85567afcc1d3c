#pragma once

#include "platform/report/QRCtrls.h"
#include "platform/report/TQuickRep.h"

#include <memory>

class TQuery;
class TDataSetSource;

// Receipts that the payees sign when they collect their cheques: one per cheque and creditor,
// two to an A4 page.
class TF_Recibo_Cheque : public TQuickRep {
public:
    explicit TF_Recibo_Cheque(QObject* owner = nullptr);
    ~TF_Recibo_Cheque() override;

    // The cheques (movement keys joined by ",", numbers only) of the account, for the company.
    void Abre(const QString& chaves, int empresa, double sequencialContaCorrente);

    TQuery* Q_Recibo;
    TQRBand* DetailBand1;
    TQRLabel* QRLabelExtenso;  // the amount in words of LIQUIDO
    TQRLabel* QRLabelData;     // city, day, month and year of the cheque

private:
    std::unique_ptr<TDataSetSource> fonte_;
};

// "SÃO PAULO, 16 de DEZEMBRO de 2026": the city and the date of a receipt.
QString LocalDataRecibo(const QString& cidade, const QDate& data);
