/*
 * Builds the toolbar of a report-parameter form and carries out its preview, print and export
 * actions. A click on the view or print button passes through ExecutaBotaoGuardado and ends in the
 * virtual click method that the derived form overrides; both share the flag BotaoClicado. The
 * workbook exports choose a list of field positions and hand it to exportaPlanilha, which fills
 * the shared workbook XLS and saves it. The semicolon export builds its text itself, and PDF goes
 * through the report. Exports walk the caller's query and move its current row, so their order
 * matters: a sheet starts from the first row, the semicolon text from wherever the query stands.
 */
#include "framework/C_Print_Form5.h"

#include "framework/C_Print_Form.h"
#include "framework/FormLook.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/com/XLSWorkbook.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TsiLang.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

// The same name serves as the sheet's header and as the key that a pFields filter is matched
// against, so a filter must use the label where one is set and the field name only where it is
// empty.
QString nomeExibido(const TField* f) { return f->DisplayLabel.isEmpty() ? f->FieldName : f->DisplayLabel; }

// A value of the semicolon text: quoted (inner quotes doubled) when it holds a separator, a
// quote or a line break, so that a record never splits.
QString valorCsv(const QString& v)
{
    // Plain values pass unchanged; a;b becomes "a;b" and 5" tubo becomes "5"" tubo".
    if (!v.contains(u';') && !v.contains(u'"') && !v.contains(u'\n') && !v.contains(u'\r'))
        return v;
    QString q = v;
    // Inner quotes are doubled before the outer pair is added; the other way round the enclosing
    // quotes would be doubled too.
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Qt keeps override cursors on a stack, so each set needs its own restore. Doing it in the
// destructor keeps the pair matched when an export throws or returns early.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Global_Form5(parent), XLS(std::make_unique<TXLSWorkbook>())
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    B_Visualiza = CriaBotao(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = CriaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = CriaBotao(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia = CriaBotao(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    // These two have no click handler connected here; a derived form that shows one must also
    // connect it.
    MostraBotao(B_Exportar, false);
    MostraBotao(B_Envia, false);
    ToolButton1 = ToolBar1->addSeparator();
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    // Only the view and print buttons go through the BotaoClicado guard; Guarded wraps the three
    // handlers connected here.
    connect(B_Visualiza, &QToolButton::clicked, this, Guarded([this] { ExecutaVisualizaFilho(B_Visualiza); }));
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { ExecutaImprimeFilho(B_Imprime); }));
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));

    // The texts stand in the order Portuguese, Spanish, English, and the first argument must match
    // the object name given to CriaBotao above. Translate runs once they are all registered.
    siLang_F_Print_Form5 = new TsiLang(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Visualiza"), {QStringLiteral("&Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("&View")});
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Imprime"), {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Exportar"), {QStringLiteral("E&xportar"), QStringLiteral("E&xportar"), QStringLiteral("E&xport")});
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Envia"), {QStringLiteral("&Envia"), QStringLiteral("&Envía"), QStringLiteral("&Send")});
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Sair"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("&Exit")});
    siLang_F_Print_Form5->AddHint(QStringLiteral("B_Visualiza"), {QStringLiteral("Exibir o relatório em vídeo"),
                                                                  QStringLiteral("Exhibir el informe en pantalla"),
                                                                  QStringLiteral("Show the report on screen")});
    siLang_F_Print_Form5->AddHint(QStringLiteral("B_Imprime"), {QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"),
                                                                QStringLiteral("Print the report")});
    siLang_F_Print_Form5->AddHint(QStringLiteral("B_Sair"), {QStringLiteral("Fechar a janela"), QStringLiteral("Cerrar la ventana"),
                                                             QStringLiteral("Close the window")});
    siLang_F_Print_Form5->Translate();
    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
}

// Defined here and not in the header because the header only declares TXLSWorkbook, while
// destroying the unique_ptr needs the complete type.
TF_Print_Form5::~TF_Print_Form5() = default;

// Uses the same flag as the print button, so a print still running also turns away a view click,
// and the reverse. The lambda calls the virtual method, which is how the derived form's version
// gets run.
void TF_Print_Form5::ExecutaVisualizaFilho(QToolButton*) { ExecutaBotaoGuardado(this, BotaoClicado, [this] { B_VisualizaClick(); }); }

void TF_Print_Form5::ExecutaImprimeFilho(QToolButton*) { ExecutaBotaoGuardado(this, BotaoClicado, [this] { B_ImprimeClick(); }); }

bool TF_Print_Form5::B_ConfiguraClick() { return ConfiguraImpressora(); }

void TF_Print_Form5::B_SairClick() { Close(); }

// The print right holds here as on the older print forms.
void TF_Print_Form5::FormShow() { AplicaDireitoImpressao(this, B_Visualiza, B_Imprime); }

// A derived form that overrides this should call it as well, or it loses the EnterAsNextControl
// handling.
void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGridMemoSite); }

void TF_Print_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Skipping them leaves FormShow for shows made by the program, and it runs at each
    // of those, not just the first. GuardedCall is there because Qt does not support exceptions
    // leaving an event handler.
    if (!event->spontaneous())
        GuardedCall([this] { FormShow(); });
}

void TF_Print_Form5::Preview(QObject*, TQuickRep* Report)
{
    TF_Preview preview(this);
    preview.Execute(Report);
}

// A relative name is resolved against the current directory before it is shown.
QString TF_Print_Form5::MensagemExportado(const QString& arquivo)
{
    // The clerk is told where the file went: the whole path, as the file manager shows it.
    return QStringLiteral("Relatório exportado com sucesso: %1").arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()));
}

// Returns false only when the file exists and the answer is anything but Yes, so closing the
// question counts as a refusal. A new file is never asked about.
bool TF_Print_Form5::ConfirmaSobrescrever(const QString& arquivo)
{
    if (!QFile::exists(arquivo))
        return true;
    return MessageDlg(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"), mtWarning,
                      mbYes | mbNo) == mrYes;
}

// Writes the chosen fields as one sheet. The entries of campos are field positions in the query,
// while the sheet column is the place in that list: with campos {0, 3}, field 3 lands in the
// second column. The query is left past its last row.
void TF_Print_Form5::exportaPlanilha(TQuery* Q_Registro, const QString& arquivo, const QList<int>& campos, bool larguras)
{
    // The workbook object lives as long as the form, so what an earlier export put in it has to be
    // cleared first.
    XLS->Clear(QStringLiteral("Relatório"));
    // Widths start at 8.43 and only grow. A header "Valor" asks for 5 + 3 = 8 and changes nothing;
    // a 20-character value asks for 22; a 200-character one asks for 202 and is cut to 80 when
    // applied.
    QList<double> largura(campos.size(), 8.43);
    for (int c = 0; c < campos.size(); ++c) {
        const QString nome = nomeExibido(Q_Registro->Fields(campos[c]));
        XLS->WriteString(0, c, nome);
        largura[c] = qMax(largura[c], double(nome.size() + 3));
    }
    // Row 0 holds the header, so data starts at row 1; an empty query gives a sheet with the
    // header alone.
    int linha = 1;
    for (Q_Registro->First(); !Q_Registro->Eof(); Q_Registro->Next(), ++linha) {
        for (int c = 0; c < campos.size(); ++c) {
            const TField* f = Q_Registro->Fields(campos[c]);
            // A null leaves its cell unwritten, so it does not turn into a zero or a date, and it
            // has no say in the width.
            if (f->IsNull())
                continue;
            switch (f->DataType) {
            case ftInteger:
            case ftFloat:
            case ftCurrency:
                XLS->WriteNumber(linha, c, f->AsFloat());
                break;
            case ftDate:
            case ftDateTime:
                XLS->WriteDateTime(linha, c, f->AsDateTime());
                break;
            // Other types go out as their display text, so a text code such as 007 keeps its
            // zeros.
            default:
                XLS->WriteString(linha, c, f->DisplayText());
            }
            // Numbers and dates are measured by their display text as well, although the cell
            // received the raw value.
            largura[c] = qMax(largura[c], double(f->DisplayText().size() + 2));
        }
    }
    if (larguras)
        for (int c = 0; c < campos.size(); ++c)
            XLS->SetColumnWidth(c, qMin(largura[c], 80.0));
    XLS->Save(arquivo);
}

// No exception is caught here: a failed save reaches the caller and the closing message is not
// shown.
void TF_Print_Form5::exportar_excel(TQuery* Q_Registro, const QString& arquivo, int NumeroTotalColunas)
{
    if (!ConfirmaSobrescrever(arquivo))
        return;
    CursorEspera cursor;
    // With 12 fields, 5 gives the first five, 20 is cut to 12, and 0 or a negative number gives
    // all 12.
    const int n = NumeroTotalColunas > 0 ? qMin(NumeroTotalColunas, Q_Registro->FieldCount()) : Q_Registro->FieldCount();
    QList<int> campos;
    for (int i = 0; i < n; ++i)
        campos << i;
    exportaPlanilha(Q_Registro, arquivo, campos, true);
    MessageDlg(MensagemExportado(arquivo), mtInformation, mbOK);
}

void TF_Print_Form5::exportar_excel2(TQuery* Q_Registro, const QString& arquivo)
{
    // An empty filter stands for every field.
    exportar_excel_filtro_fields(Q_Registro, QString(), arquivo);
}

// Sheet columns follow the query's field order, not the order of pFields, and names that match no
// field are ignored. A failure is shown to the user here and the method then returns normally, so
// the caller gets no sign of it.
void TF_Print_Form5::exportar_excel_filtro_fields(TQuery* Q_Registro, const QString& pFields, const QString& arquivo)
{
    try {
        QList<int> campos;
        // The commas around the name prevent partial matches: "Nome" is not found in
        // ",NomeCurto,". The list therefore needs its leading and trailing comma too; in
        // "Nome,Valor" neither name would match. Case counts.
        for (int i = 0; i < Q_Registro->FieldCount(); ++i)
            if (pFields.isEmpty() || pFields.contains(u',' + nomeExibido(Q_Registro->Fields(i)) + u','))
                campos << i;
        exportaPlanilha(Q_Registro, arquivo, campos, true);
    } catch (const EAbort&) {
        // Handlers are tried in order, so this one has to stand before the general one; an abort
        // then passes on without an error message.
        throw;
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.") +
                       QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                   mtInformation, mbOK);
        return;
    }
    if (MessageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"), QStringLiteral(".:: Processo Concluído ::."),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        AbrirPlanilha(arquivo);
}

// Unlike the sheet filter, columns are matched by FieldName, and they follow the order of the
// array. With [{"campo":"NOME","descricao":"Cliente"}] the header line is "Cliente;" and each row
// holds NOME. Failures are thrown to the caller, not shown here.
void TF_Print_Form5::exportar_csv_filtro_fields(TQuery* DataSet, const QString& arquivo, const QString& pJsonArrayStr)
{
    try {
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(pJsonArrayStr.toUtf8(), &erro);
        if (!doc.isArray())
            throw Exception(QStringLiteral("a lista de colunas não é um array JSON (%1)").arg(erro.errorString()));
        QList<QPair<int, QString>> colunas;
        for (const QJsonValue& v : doc.array()) {
            const QJsonObject o = v.toObject();
            // An array element that is not an object converts to an empty one and is refused here
            // as well.
            if (!o.contains(QStringLiteral("campo")) || !o.contains(QStringLiteral("descricao")))
                throw Exception(QStringLiteral("coluna sem \"campo\" ou \"descricao\""));
            const QString campo = o.value(QStringLiteral("campo")).toString();
            // A campo the query does not have adds no column and raises no error.
            for (int i = 0; i < DataSet->FieldCount(); ++i)
                if (DataSet->Fields(i)->FieldName == campo)
                    colunas.append({i, o.value(QStringLiteral("descricao")).toString()});
        }
        QString texto;
        for (const auto& c : colunas)
            texto += valorCsv(c.second) + u';';
        texto += QStringLiteral("\r\n");
        // There is no First() here, so the caller sets the starting row; after a sheet export the
        // query stands at its end and must be moved back.
        for (; !DataSet->Eof(); DataSet->Next()) {
            for (const auto& c : colunas)
                texto += valorCsv(DataSet->Fields(c.first)->AsString()) + u';';
            texto += QStringLiteral("\r\n");
        }
        // QSaveFile writes to a temporary file and replaces the target only in commit, so an
        // exception before that leaves an existing file as it was.
        QSaveFile file(arquivo);
        if (!file.open(QIODevice::WriteOnly))
            throw Exception(file.errorString());
        // The results of the writes need no check of their own: QSaveFile remembers a failed write
        // and commit then returns false.
        file.write("\xEF\xBB\xBF");
        file.write(texto.toUtf8());
        if (!file.commit())
            throw Exception(file.errorString());
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Bad column lists and file errors alike leave with this one prefix, followed by their own
        // text.
        throw Exception(QStringLiteral("Erro ao Gerar Arquivo!\r") + QString::fromUtf8(e.what()));
    }
}

void TF_Print_Form5::exportar_pdf(TQuickRep* Relatorio, const QString& arquivo)
{
    // The question comes first, so a refusal costs no report preparation.
    if (!ConfirmaSobrescrever(arquivo))
        return;
    Relatorio->Prepare();
    Relatorio->ExportToPdf(arquivo);
    MessageDlg(MensagemExportado(arquivo), mtInformation, mbOK);
}

void TF_Print_Form5::exportar_relatorio(TQuery* Q_Registro, TQuickRep* Relatorio, int NumeroTotalColunas)
{
    // The dialog takes its inputs through its fields, which must be set before it is shown. It
    // lives on the stack and goes away on return; the query and the report remain the caller's.
    TF_RelatorioExportar dialogo(this);
    dialogo.Q_Registro = Q_Registro;
    dialogo.ppRelatorio = Relatorio;
    dialogo.NumeroTotalColunas = NumeroTotalColunas;
    dialogo.ShowModalForm();
}

void TF_Print_Form5::AbrirPlanilha(const QString& arquivo)
{
    QString motivo;
    // The reason handed back through motivo is added to the message.
    if (!AbreArquivo(arquivo, &motivo))
        MessageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                  "Verifique se algum destes softwares estão instalado!\r\n")
                       + motivo,
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
}
