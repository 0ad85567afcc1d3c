/*
 * Turns the cheques selected in the cheque form into one receipt report, previewed on screen or
 * sent to the printer. The form holds no data of its own: on each run it reads the selected keys,
 * the company and the account sequence afresh.
 */
#include "boleto/issuing/printing/U_Relatorio_Recibo.h"

#include "boleto/issuing/printing/U_Impressao_Cheque_Ostravi.h"
#include "boleto/issuing/printing/U_Recibo_Cheque.h"
#include "platform/core/SysUtils.h"
#include "shared/U_KORVU.h"

#include <QToolButton>

TF_Relatorio_Recibo::TF_Relatorio_Recibo(TF_Impressao_Cheque_Ostravi* cheques) : TF_Print_Form(cheques), cheques_(cheques)
{
    setObjectName(QStringLiteral("F_Relatorio_Recibo"));
    setWindowTitle(QStringLiteral("Impressão de Recibos"));
}

TF_Relatorio_Recibo::~TF_Relatorio_Recibo() = default;

void TF_Relatorio_Recibo::FormShow()
{
    TF_Print_Form::FormShow();
    // Set after the base's step, so the state it left on the buttons does not count.
    B_Visualiza->setEnabled(true);
    B_Imprime->setEnabled(true);
}

void TF_Relatorio_Recibo::Executa(bool imprime)
{
    if (!ConfiguraImpressora())
        return;
    // Keys arrive as doubles and leave as whole-number text: 101 and 102 become "101,102".
    QStringList chaves;
    for (double c : cheques_->ChavesSelecionadas())
        chaves << FormatFloat(QStringLiteral("0"), c);
    if (imprime && !ConfiguraImpressora())
        return;
    TF_Recibo_Cheque recibo;
    if (chaves.isEmpty())
        return;
    recibo.Abre(chaves.join(u','), EmpresaAtual().toInt(), cheques_->SequencialContaCorrente);
    if (imprime)
        recibo.Print();
    else
        recibo.Preview(this);
}
