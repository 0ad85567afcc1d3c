#pragma once

#include "framework/C_Form.h"

class TDBGrid;
class TQuery;

// The titles of one incoming invoice ("Vencimentos da Nota de Entrada"): those that point to it
// and are not in its due-date rows, and those its due-date rows name, with their open and paid
// values; read-only, created for one showing by the invoice tab of the payable detail.
class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;

    int pb_Sequencial_Nota_Entrada = 0;

    TQuery* Q_VencimentosNotaEntrada;
    TDBGrid* DBGrid1;

    void FormShow() override;
};
