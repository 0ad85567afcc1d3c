/*
 * Adds one column to a report as a label on the header band and a data-bound text on the detail
 * band, with the same left edge and width so that they line up.
 */
#include "payables/register/ColunaRelatorioPagar.h"

#include "platform/report/QRCtrls.h"
#include "platform/report/TQRBand.h"

#include <QString>

void ColunaRelatorioPagar(TQRBand* cabecalho, TQRBand* detalhe, double x, double largura, const char* titulo,
                          const char* campo, const QString& formatoValor)
{
    // Decides the alignment of both parts, so an amount's caption stands right-aligned over its
    // figures.
    const bool valor = !formatoValor.isEmpty();
    auto* t = cabecalho->Add<TQRLabel>();
    t->Caption = QString::fromUtf8(titulo);
    t->Left = x;
    t->Top = 0.5;
    t->Width = largura;
    t->Font.Size = 7;
    t->Font.Bold = true;
    t->WordWrap = false;
    t->Alignment = valor ? taRightJustify : taLeftJustify;
    auto* v = detalhe->Add<TQRDBText>();
    v->DataField = QString::fromLatin1(campo);
    v->Left = x;
    v->Top = 0.3;
    v->Width = largura;
    v->Font.Size = 7;
    v->WordWrap = false;
    if (valor) {
        v->DisplayFormat = formatoValor;
        v->Alignment = taRightJustify;
    }
}
