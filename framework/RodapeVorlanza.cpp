/*
 * Adds a page footer band to a report and returns its band, issue label and page number, so the
 * caller can still adjust them. The issue text is filled in by OnPrint; the rest is set here.
 */
#include "framework/RodapeVorlanza.h"

#include "platform/core/SysUtils.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TQuickRep.h"

TRodapeVorlanza RodapeVorlanza(TQuickRep& relatorio, double altura, const QString& formatoEmissao, const QString& textoPagina)
{
    TRodapeVorlanza r;
    r.Banda = relatorio.AddBand(rbPageFooter, altura, QStringLiteral("ppFooterBand1"));
    r.Banda->Frame.DrawTop = true;
    // Captures r by reference, so r.Banda must be set before the first call.
    const auto rotulo = [&r](double left, double width) {
        TQRLabel* l = r.Banda->Add<TQRLabel>();
        l->Left = left;
        l->Top = 1.5;
        l->Width = width;
        l->Height = 4;
        l->Font.Size = 7;
        l->WordWrap = false;
        return l;
    };
    rotulo(0, 40)->Caption = QStringLiteral("VORLANZA Software");
    r.Emissao = rotulo(105, 50);
    TQuickRep* rep = &relatorio;
    // This outlives the call, so it holds its own copy of the format and a pointer to the report,
    // which must still exist when the label prints.
    r.Emissao->OnPrint = [rep, formatoEmissao](TQRCustomLabel*, QString& texto) {
        texto = QStringLiteral("Emissão: ") + FormatDateTime(formatoEmissao, rep->PrintTimestamp());
    };
    r.Pagina = r.Banda->Add<TQRSysData>();
    r.Pagina->Data = qrsPageNumber;
    r.Pagina->Text = textoPagina;
    r.Pagina->Left = 165;
    r.Pagina->Top = 1.5;
    r.Pagina->Width = 25;
    r.Pagina->Height = 4;
    r.Pagina->Font.Size = 7;
    r.Pagina->Alignment = taRightJustify;
    return r;
}
