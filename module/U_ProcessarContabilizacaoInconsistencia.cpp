/*
 * Shows the recorded accounting inconsistencies in a grid and prints them as a report. One query
 * feeds both, and the kColunas table gives both their columns, titles and widths. The constructor
 * creates the query first, then the grid and the report on top of it, and finally works out the
 * company and period texts. It doesn't open the query; the caller does that before showing the
 * form. The two texts reach the report's labels only when printing starts.
 */
#include "module/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/DBGrid.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TsiLang.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TDataSetSource.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// One entry describes a column for both outputs. Its position in kColunas is also its index in the
// grid.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;  // grid pixels
    // Zero means the column takes what is left of the 190 mm line and prints the full description.
    double relatorio;  // report millimetres
};

// The five fixed report widths add up to 114 mm. The zero entry has to stay last, because it uses
// up the rest of the line.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 60, 16}, {"DATA", "Data", 80, 20},           {"CHAVE", "Chave", 90, 28},
    {"ESPECIE", "Espécie", 90, 24},        {"DOCUMENTO", "Documento", 90, 26}, {"DESCRICAO", "Descrição", 400, 0},
};

// Fixes the height at 4.5 mm and the font at 8 points; a caller that needs more, such as the
// report title, changes the returned label.
TQRLabel* label(TQRBand* band, const QString& caption, double left, double top, double width, bool bold = false)
{
    return RotuloLinha(band, left, top, width, 4.5, caption, 8, bold);
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    resize(820, 460);

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetSQL({QStringLiteral("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO"),
                              QStringLiteral("  FROM KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO I"),
                              QStringLiteral(" ORDER BY I.DATA, I.ESPECIE")});
    // The titles are set on the query's fields, whose names must match the columns of the SELECT,
    // including the alias DESCRICAO.
    for (const Coluna& c : kColunas)
        Q_Inconsistencia->DefineField(QString::fromLatin1(c.campo)).DisplayLabel = QString::fromUtf8(c.titulo);

    // Inserted before the toolbar's first action, so the base form must already have put at least
    // one there: constFirst requires a list that isn't empty.
    B_Imprime = CriaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QString(),
                          ToolBar1->actions().constFirst());
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { B_ImprimeClick(); }));

    auto* layout = new QVBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(Q_Inconsistencia);
    QStringList columns;
    for (const Coluna& c : kColunas)
        columns << QString::fromLatin1(c.campo);
    // Limits the grid to the kColunas fields in table order, although the query selects I.*. The
    // width loop below relies on that order.
    DBGrid1->Model()->SetColumns(columns);
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        DBGrid1->setColumnWidth(i, kColunas[i].largura);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1);

    // Has to follow the creation of Q_Inconsistencia, which the report's data source wraps.
    CriaRelatorio();

    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_F_ProcessarContabilizacaoInconsistencia"));
    siLang->AddCaption(QString(), {QStringLiteral("Inconsistências Contábeis"), QStringLiteral("Inconsistencias contables"), QStringLiteral("Accounting inconsistencies")});
    siLang->AddCaption(QStringLiteral("B_Imprime"), {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // The period is a single day, the server's current date, written as both its start and its
    // end.
    const QString hoje = DateToStr(DataServidor().date());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio()
{
    Relatorio = new TQuickRep(this);
    Relatorio->ReportTitle = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio->Page.PaperSize = QPageSize::A4;
    // The report gets only a raw pointer, so the member fonte_ keeps the adapter alive for later
    // prints.
    fonte_ = std::make_unique<TDataSetSource>(Q_Inconsistencia);
    Relatorio->DataSet = fonte_.get();
    Relatorio->BeforePrint = [this](TQuickRep* sender, bool& print) { RelatorioBeforePrint(sender, print); };

    TQRBand* header = Relatorio->AddBand(rbPageHeader, 20, QStringLiteral("PageHeaderBand1"));
    TQRLabel* title = label(header, QStringLiteral("Relação Inconsistências Contabilização"), 0, 1, 190, true);
    // The larger font needs more than the 4.5 mm that label() gives, hence the height of 6.
    title->Font.Size = 12;
    title->Height = 6;
    title->Alignment = taCenter;
    label(header, QStringLiteral("Empresa:"), 0, 9, 16, true);
    QRLabelEmpresa = label(header, QString(), 17, 9, 120);
    label(header, QStringLiteral("Período:"), 0, 14, 16, true);
    QRLabelPeriodo = label(header, QString(), 17, 14, 120);

    TQRBand* columns = Relatorio->AddBand(rbColumnHeader, 6, QStringLiteral("ColumnHeaderBand1"));
    columns->Frame.DrawBottom = true;
    TQRBand* detail = Relatorio->AddBand(rbDetail, 5, QStringLiteral("DetailBand1"));
    double left = 0;
    for (const Coluna& c : kColunas) {
        const bool descricao = c.relatorio == 0;
        // When the description is reached, left is 16 + 20 + 28 + 24 + 26 = 114, so its width is
        // 190 - 114 = 76 mm.
        const double width = descricao ? 190 - left : c.relatorio;
        label(columns, QString::fromUtf8(c.titulo), left, 1, width, true);
        auto* text = detail->Add<TQRDBText>();
        // The report prints the whole description, the grid its first 250 characters.
        text->DataField = descricao ? QStringLiteral("DESCRICAO_ERRO") : QString::fromLatin1(c.campo);
        text->Left = left;
        text->Top = 0.5;
        // One millimetre less than the column leaves a gap between neighbouring texts.
        text->Width = width - 1;
        text->Height = 4;
        text->Font.Size = 8;
        // Only the description wraps and stretches; the other columns keep their single line of 4
        // mm.
        text->WordWrap = descricao;
        text->AutoStretch = descricao;
        left += width;
    }

    TQRBand* footer = Relatorio->AddBand(rbPageFooter, 6, QStringLiteral("PageFooterBand1"));
    footer->Frame.DrawTop = true;
    label(footer, QStringLiteral("Korvu - Sistemas Corporativos - RB"), 0, 1, 70);
    label(footer, QStringLiteral("Emissão:"), 100, 1, 14);
    auto* issued = footer->Add<TQRSysData>();
    issued->Data = qrsDateTime;
    issued->Left = 114;
    issued->Top = 1;
    issued->Width = 40;
    issued->Height = 4.5;
    issued->Font.Size = 8;
    label(footer, QStringLiteral("Pag.:"), 165, 1, 10);
    auto* page = footer->Add<TQRSysData>();
    page->Data = qrsPageNumber;
    // 175 + 15 ends at 190 mm, the same right edge as the detail columns.
    page->Left = 175;
    page->Top = 1;
    page->Width = 15;
    page->Height = 4.5;
    page->Font.Size = 8;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() { Relatorio->Print(); }

// Copies the texts at print time, so a change to either string after construction still reaches
// the report. The print flag is left as it came.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TQuickRep*, bool&)
{
    QRLabelEmpresa->Caption = sEmpresaContabil;
    QRLabelPeriodo->Caption = sPeriodoContabil;
}
