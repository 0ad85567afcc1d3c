#pragma once

#include "framework/C_Form.h"

class QPrintDialog;

// Consult form of generation 2: the consult buttons, with no behaviour of their own (the
// derived form connects them).
class TF_Consult_Form : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consult_Form(QWidget* parent = nullptr);

    QToolButton* b_grafico;  // hidden unless the derived form shows it
    QToolButton* b_imprime;
    QToolButton* b_detalhe;
    QToolButton* b_legenda;  // hidden unless the derived form shows it
    QAction* ToolButton1;    // divider
    QPrintDialog* PrintDialog1;  // for the derived form's printing; hidden until it asks
};
