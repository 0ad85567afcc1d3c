#pragma once

#include "framework/C_Form.h"

class TDBGrid;
class TQuery;

// The files of one incoming invoice and of its titles, read-only; a click on a file's name opens
// it. Created for one click of the invoice tab's " &Anexos".
class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    TQuery* Q_NotaEntradaAnexos;
    TDBGrid* cxGridAnexos;

    // Opens the list for an invoice; false when it has no files.
    bool Abre(const QVariant& sequencialNotaEntrada);
    // The file of the current row, written to the private folder and opened.
    void AbreArquivo();
};
