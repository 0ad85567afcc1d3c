/*
 * Lays out the page that derived reports build on and fills in the company's identity just before
 * printing. The constructor sets the paper, places the header and footer items from pixel
 * positions converted to millimetres, and copies its name and logo sources from two program-wide
 * defaults. The before-print handler then calls those sources, at most once per report.
 * SetEmpresaPadrao therefore has to run before a report is constructed for that report to use it.
 */
#include "framework/U_Relatorio_Default.h"

#include "shared/U_KORVU.h"

namespace {

// A static inside a function is built on first use, so the default can be set during start-up
// whatever the initialisation order. It begins empty, which the constructor tests for.
TF_Relatorio_Default::TNomeEmpresa& NomePadrao()
{
    static TF_Relatorio_Default::TNomeEmpresa fn;
    return fn;
}

TF_Relatorio_Default::TLogotipoEmpresa& LogotipoPadrao()
{
    static TF_Relatorio_Default::TLogotipoEmpresa fn;
    return fn;
}

// Positions arrive in pixels and become millimetres, while the font size is passed on in points.
TQRLabel* AddLabel(TQRBand* band, const QString& name, const QString& caption, double leftPx, double topPx,
                   double sizePt)
{
    auto* label = band->Add<TQRLabel>(name);
    label->Caption = caption;
    label->Left = PxToMm(leftPx);
    label->Top = PxToMm(topPx);
    label->AutoSize = true;
    label->Font.Size = sizePt;
    return label;
}

}  // namespace

// An empty function for either argument brings back the session's company for reports constructed
// later; existing reports keep their own copies.
void TF_Relatorio_Default::SetEmpresaPadrao(TNomeEmpresa nome, TLogotipoEmpresa logotipo)
{
    NomePadrao() = std::move(nome);
    LogotipoPadrao() = std::move(logotipo);
}

TF_Relatorio_Default::TF_Relatorio_Default(QObject* owner) : TQuickRep(owner)
{
    Page.PaperSize = QPageSize::A4;
    Page.Orientation = poPortrait;
    Page.LeftMargin = Page.TopMargin = Page.RightMargin = Page.BottomMargin = 10;
    Options.FirstPageHeader = true;
    Options.LastPageFooter = true;
    PrintIfEmpty = false;
    // Read after paper, orientation and margins are set; both horizontal lines take this width.
    const double width = Page.PrintableWidth();

    QRBand2 = AddBand(rbPageHeader, PxToMm(62), QStringLiteral("QRBand2"));
    QRImage1 = QRBand2->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->Left = 0;
    QRImage1->Top = PxToMm(4);
    QRImage1->Width = PxToMm(146);
    QRImage1->Height = PxToMm(47);
    QRImage1->Stretch = true;
    QRLabel1 = AddLabel(QRBand2, QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"), 0, 8, 14);
    QRLabel1->AlignToBand = true;
    QRLabel1->Alignment = taRightJustify;
    QRLabelEmpresa = AddLabel(QRBand2, QStringLiteral("QRLabelEmpresa"), QString(), 0, 34, 9);
    QRLabelEmpresa->AlignToBand = true;
    QRLabelEmpresa->Alignment = taRightJustify;
    QRShape1 = QRBand2->Add<TQRShape>(QStringLiteral("QRShape1"));
    QRShape1->Shape = qrsHorLine;
    QRShape1->Top = PxToMm(54);
    QRShape1->Width = width;
    QRShape1->Height = PxToMm(4);

    QRBand4 = AddBand(rbPageFooter, PxToMm(26), QStringLiteral("QRBand4"));
    QRShape2 = QRBand4->Add<TQRShape>(QStringLiteral("QRShape2"));
    QRShape2->Shape = qrsHorLine;
    QRShape2->Top = 0;
    QRShape2->Width = width;
    QRShape2->Height = PxToMm(4);
    QRLabel4 = AddLabel(QRBand4, QStringLiteral("QRLabel4"), QStringLiteral("KORVU - Sistemas Corporativos"), 0, 6, 10);
    QRLabel5 = AddLabel(QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 300, 7, 8);
    QRSysData1 = QRBand4->Add<TQRSysData>(QStringLiteral("QRSysData1"));
    QRSysData1->Data = qrsDateTime;
    QRSysData1->Left = PxToMm(352);
    QRSysData1->Top = PxToMm(7);
    QRSysData1->AutoSize = true;
    QRSysData1->Font.Size = 8;
    // The footer reads "Página 3 de 12": the label, then the page and the count.
    QRLabel6 = AddLabel(QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página"), 620, 7, 8);
    QRSysData2 = QRBand4->Add<TQRSysData>(QStringLiteral("QRSysData2"));
    QRSysData2->Data = qrsPageNumberOfCount;
    // The number starts 42 pixels after the left edge of its label (662 against 620) and is
    // left-aligned, so it stays next to the word whatever its length.
    QRSysData2->Left = PxToMm(662);
    QRSysData2->Top = PxToMm(7);
    QRSysData2->Width = PxToMm(56);
    QRSysData2->Alignment = taLeftJustify;
    QRSysData2->Font.Size = 8;

    // The lambda reads the current company when it is called, not here, so a report built early
    // still prints the company of the moment.
    NomeEmpresaRelatorio = NomePadrao() ? NomePadrao() : TNomeEmpresa([] {
        return NomeEmpresa(EmpresaAtual().toDouble());
    });
    LogotipoEmpresaRelatorio = LogotipoPadrao() ? LogotipoPadrao() : TLogotipoEmpresa([] { return LogotipoEmpresa(); });

    // The call is virtual, so an override in a derived report is reached without assigning
    // BeforePrint again.
    BeforePrint = [this](TQuickRep* sender, bool& print) { F_Relatorio_DefaultBeforePrint(sender, print); };
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

void TF_Relatorio_Default::CarregaLogotipo()
{
    // Tag serves as the "already loaded" mark. A disabled image returns before the mark is set, so
    // enabling it later still lets it load.
    if (!QRImage1->Enabled || QRImage1->Tag != 0)
        return;
    // Marked before the source is called, so one that throws isn't tried again at the next call.
    QRImage1->Tag = 1;
    try {
        if (LogotipoEmpresaRelatorio)
            QRImage1->Picture = LogotipoEmpresaRelatorio();
    } catch (...) {
        // Printed without a logo.
        QRImage1->Picture = QImage();
    }
}

void TF_Relatorio_Default::CarregaNomeEmpresa()
{
    if (!QRLabelEmpresa->Enabled || QRLabelEmpresa->Tag != 0)
        return;
    QRLabelEmpresa->Tag = 1;
    try {
        if (NomeEmpresaRelatorio)
            QRLabelEmpresa->Caption = NomeEmpresaRelatorio();
    } catch (...) {
        // A failing source costs only the name; the exception stops here and printing goes on.
        QRLabelEmpresa->Caption.clear();
    }
}

// Leaves the print flag alone, so this handler never cancels a report.
void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(TQuickRep*, bool&)
{
    CarregaLogotipo();
    CarregaNomeEmpresa();
}
