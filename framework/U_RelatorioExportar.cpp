/*
 * Asks for a format and a file path and exports the current report to PDF or its data to Excel. It
 * reuses the consult form: the locate button is relabelled as the save button, so B_LocalizaClick
 * does the export, through a print form kept only for its export methods.
 */
#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"
#include "framework/FormLook.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    MostraBotao(b_detalhe, false);
    MostraBotao(b_imprime, false);
    auto* form = new QFormLayout(Panel_Client);
    cxComboFormaExportar = new QComboBox(Panel_Client);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // B_LocalizaClick compares the text "PDF" and treats any other choice as Excel; FormShow
    // relies on Excel being index 0.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    form->addRow(QStringLiteral("Formato"), cxComboFormaExportar);
    auto* linha = new QHBoxLayout;
    caminho = new QLineEdit(Panel_Client);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setMinimumWidth(320);
    b_arquivo = new QToolButton(Panel_Client);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    linha->addWidget(caminho);
    linha->addWidget(b_arquivo);
    form->addRow(QStringLiteral("Caminho"), linha);
    connect(b_arquivo, &QToolButton::clicked, this, Guarded([this] { b_arquivoClick(); }));
    exportador_ = std::make_unique<TF_Print_Form5>();
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

// Each showing starts with Excel selected, whatever was chosen the time before.
void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setCurrentIndex(0);
}

// Only fills the path box; nothing is written until the save button is pressed. The proposal is
// the path already typed, else the report title, as in "Vendas.xlsx", else "Relatorio.xlsx".
// Cancelling keeps the box as it was.
void TF_RelatorioExportar::b_arquivoClick()
{
    TSaveDialog dialog;
    dialog.DefaultExt = QStringLiteral("xlsx");
    dialog.Filter = QStringLiteral("Planilha|*.xlsx|PDF|*.pdf");
    // A name proposed (the one typed, else the report's): "Salvar" takes it at once.
    const QString titulo = ppRelatorio && !ppRelatorio->ReportTitle.trimmed().isEmpty() ? ppRelatorio->ReportTitle.trimmed() : QStringLiteral("Relatorio");
    dialog.FileName = caminho->text().trimmed().isEmpty() ? titulo + QStringLiteral(".xlsx") : caminho->text().trimmed();
    if (dialog.Execute())
        caminho->setText(dialog.FileName);
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    // The inherited handler runs before the path is checked, so its work is done even when the
    // export then stops for lack of a path.
    TF_Consult_Form5::B_LocalizaClick();
    const QString arquivo = caminho->text().trimmed();
    if (arquivo.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"), mtInformation, mbOK);
        caminho->setFocus();
        return;
    }
    // The PDF is made from the report and gets its extension when absent: "Vendas" becomes
    // "Vendas.pdf", while "VENDAS.PDF" is kept. Excel is made from Q_Registro instead of the
    // report layout.
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF"))
        exportador_->exportar_pdf(ppRelatorio, arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                                                   ? arquivo
                                                   : arquivo + QStringLiteral(".pdf"));
    else
        exportador_->exportar_excel2(Q_Registro, arquivo);
}
