/*
 * Small dialog over the current row of the cheque list, in which just the payee can be edited. The
 * constructor builds the three edits without data; Liga ties them to the list's dataset and has to
 * run before the base's editing starts, again after each reopening.
 */
#include "boleto/issuing/printing/U_Impressao_Cheque_Modifica_Ostravi.h"

#include "framework/DBEdit.h"

#include <QFormLayout>

TF_Impressao_Cheque_Modifica_Ostravi::TF_Impressao_Cheque_Modifica_Ostravi(QWidget* parent) : TF_Detail_Grid(parent)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Modifica_Ostravi"));
    setWindowTitle(QStringLiteral("Modificar Cheque"));
    auto* f = new QFormLayout(Panel_Client);
    DBEditDocumento = new TDBEdit(Panel_Client);
    DBEditDocumento->setObjectName(QStringLiteral("DBEditDocumento"));
    // Number and amount are for recognising the cheque; disabled, they also take no focus, so the
    // payee is the first stop.
    DBEditDocumento->setEnabled(false);
    DBEditValor = new TDBEdit(Panel_Client);
    DBEditValor->setObjectName(QStringLiteral("DBEditValor"));
    DBEditValor->setEnabled(false);
    DBEditNominal = new TDBEdit(Panel_Client);
    DBEditNominal->setObjectName(QStringLiteral("DBEditNominal"));
    DBEditNominal->setMaxLength(40);
    f->addRow(QStringLiteral("Nº"), DBEditDocumento);
    f->addRow(QStringLiteral("Valor"), DBEditValor);
    f->addRow(QStringLiteral("Nominal"), DBEditNominal);
    FirstTabField = DBEditNominal;
    resize(420, 160);
}

TF_Impressao_Cheque_Modifica_Ostravi::~TF_Impressao_Cheque_Modifica_Ostravi() = default;

void TF_Impressao_Cheque_Modifica_Ostravi::Liga(TDataSet* lista)
{
    // The column names must match those selected by the list's query on the work table.
    DBEditDocumento->SetDataSource(lista, QStringLiteral("documento"));
    DBEditValor->SetDataSource(lista, QStringLiteral("valor"));
    DBEditNominal->SetDataSource(lista, QStringLiteral("nominal"));
}
