#pragma once

// The host's duplicata-printing form. The duplicata exports receive it as what the module
// declares of it (boleto/issuing/printing/ImpressaoDuplicata.h): the amount in words, the
// queries, the matrix printer and the texts they fill.

#include "boleto/issuing/printing/ImpressaoDuplicata.h"

#include <QDialog>
#include <QString>

class TF_Impressao_Duplicata : public QDialog, public TImpressaoDuplicata {
public:
    explicit TF_Impressao_Duplicata(QWidget* parent = nullptr, const QString& databaseName = QStringLiteral("KORVU_HOST"));
    ~TF_Impressao_Duplicata() override;

    // Host side: the shipment whose invoices are chosen (0: none).
    void SelecionaRomaneio(int sequencialRomaneio);
};
