#pragma once

#include "framework/C_Form5.h"

class QAction;
class QToolButton;
class TDBGrid;

// Consult form of generation 5: "&Localizar" (the derived form searches after the base's step,
// which makes the focused control hand its value over), details, print, and the title-click
// sort of the generation-5 forms.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QAction* ToolButton1;
    QToolButton* b_detalhe;
    QToolButton* b_grafico;  // hidden unless the derived form shows it
    QToolButton* b_imprime;
    QToolButton* B_Localiza;

    virtual void B_LocalizaClick();
    void CliqueTitulo(TDBGrid* Grid, int Column);
};
