/*
 * Builds a dialog on the TFilter base with a single spin box, from whose public pointer the caller
 * reads the copy number.
 */
#include "boleto/issuing/printing/U_Impressao_Cheque_Ostravi_Numero.h"

#include <QFormLayout>
#include <QSpinBox>

TF_Impressao_Cheque_Ostravi_Numero::TF_Impressao_Cheque_Ostravi_Numero(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Ostravi_Numero"));
    setWindowTitle(QStringLiteral("Informe o número da cópia cheque..."));
    auto* f = new QFormLayout(Panel_Client);
    DuvuviSpinEdit1 = new QSpinBox(Panel_Client);
    DuvuviSpinEdit1->setObjectName(QStringLiteral("DuvuviSpinEdit1"));
    // The bounds keep the number non-negative and at most six digits long.
    DuvuviSpinEdit1->setRange(0, 999999);
    DuvuviSpinEdit1->setValue(0);
    f->addRow(QStringLiteral("Cópia"), DuvuviSpinEdit1);
    resize(320, 120);
}

TF_Impressao_Cheque_Ostravi_Numero::~TF_Impressao_Cheque_Ostravi_Numero() = default;
