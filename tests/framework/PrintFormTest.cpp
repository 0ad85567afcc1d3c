// Print forms and report exports: the guarded buttons, the print right, and the exported files
// read back by independent tools (unzip for the workbook's XML, the CSV's bytes, poppler for
// the PDF).
#include "framework/C_Print_Form.h"
#include "framework/FormDriver.h"
#include "framework/FornecedorForms.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Exports supplier data as a workbook, a CSV file and a PDF, prints and previews reports, and
// reads the outcome back. An export test typically filters the form by state, opens its query with
// AbreConsulta and passes it to an export method with a file in a temporary directory. roda runs
// an outside program and returns its output; celulas uses it twice to turn a workbook into a map
// of cells. Answers to message boxes are queued before the call that asks for them.
QString roda(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    // Waits at most 20 seconds. A program that is not installed yields an empty string, so it
    // shows up as failed checks on the content and not as an error here.
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each cell of the sheet, by reference ("A1" -> "Código"), shared strings resolved;
// a number cell as its stored number, marked with '#'.
QMap<QString, QString> celulas(const QString& xlsx)
{
    const QString folha = roda(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString compartilhadas = roda(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    QStringList textos;
    // A text may hold a line break, so the dot has to match that too; the lazy .*? stops at the
    // first closing tag. The position in textos is the index that cells refer to.
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = si.globalMatch(compartilhadas); it.hasNext();)
        textos << it.next().captured(1);
    QMap<QString, QString> out;
    // Captures the reference, the other attributes, and the stored value if there is one. Escaped
    // characters in a text are not decoded, so compare only texts without them.
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?</c>"));
    for (auto it = c.globalMatch(folha); it.hasNext();) {
        const auto m = it.next();
        // t="s" marks a shared string, whose value is an index: 1 gives the second text, and an
        // index beyond the list gives an empty string. Other cells keep their number, so 1401
        // becomes "#1401".
        const bool texto = m.captured(2).contains(QStringLiteral("t=\"s\""));
        out[m.captured(1)] = texto ? textos.value(m.captured(3).toInt()) : u'#' + m.captured(3);
    }
    return out;
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One supplier with values that are easily spoiled: a semicolon, quotes and a line break
        // in the name, and leading zeros in CGC and account. The filter on RJ singles it out.
        db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CEP, CIDADE, UF,"
                               " CONTA_CORRENTE_FORNECEDOR) VALUES (1401, 'Silva; Souza \"Filhos\"' || char(10) || 'Ltda',"
                               " '00123', '01310-100', 'São Paulo', 'RJ', '0098765')"));
        form = std::make_unique<TF_Relatorio_Fornecedores>();
    }

    TestDatabase db;
    QTemporaryDir dir;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    // Declared last and so destroyed first, while the database and the dialog service still exist.
    std::unique_ptr<TF_Relatorio_Fornecedores> form;
};

}  // namespace

TEST_F(ExportTest, PlanilhaGuardaTextoComoTextoENumeroComoNumero)
{
    form->E_UF->setText(QStringLiteral("RJ"));
    TQuery* q = form->AbreConsulta();
    const QString arquivo = dir.filePath(QStringLiteral("fornecedores.xlsx"));
    dialogs.Answer(IDNO);  // no, do not open it
    form->exportar_excel2(q, arquivo);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"));
    EXPECT_EQ(dialogs.Last().Caption, QStringLiteral(".:: Processo Concluído ::."));
    const auto c = celulas(arquivo);
    EXPECT_EQ(c.value("A1"), QStringLiteral("CODIGO_FORNECEDOR"));
    EXPECT_EQ(c.value("B1"), QStringLiteral("RAZAO_SOCIAL"));
    // The # shows a number cell. The text checks below carry none, which is how 00123 is known not
    // to have become the number 123.
    EXPECT_EQ(c.value("A2"), QStringLiteral("#1401"));
    EXPECT_EQ(c.value("C2"), QStringLiteral("00123"));   // CGC as text
    EXPECT_EQ(c.value("D2"), QStringLiteral("01310-100"));
    EXPECT_EQ(c.value("G2"), QStringLiteral("0098765"));  // the account keeps its zeros
    EXPECT_EQ(c.value("E2"), QStringLiteral("São Paulo"));
    const QString livro = roda(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QStringLiteral("xl/workbook.xml")});
    EXPECT_TRUE(livro.contains(QStringLiteral("name=\"Relatório\""))) << livro.toStdString();
    // Masking with the two bits for other users must leave nothing: they can neither read nor
    // write the file.
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
}

TEST_F(ExportTest, PlanilhaDeResultadoVazioTemOCabecalho)
{
    form->E_UF->setText(QStringLiteral("AC"));
    TQuery* q = form->AbreConsulta();
    ASSERT_TRUE(q->IsEmpty());
    const QString arquivo = dir.filePath(QStringLiteral("vazio.xlsx"));
    // The 2 keeps only the first two fields, so the sheet has A1 and B1 and, with no rows, nothing
    // below them.
    form->exportar_excel(q, arquivo, 2);
    // The message names the whole path of the file written.
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Relatório exportado com sucesso: ") + QFileInfo(arquivo).absoluteFilePath());
    const auto c = celulas(arquivo);
    EXPECT_EQ(c.keys(), (QStringList{"A1", "B1"}));
    EXPECT_EQ(c.value("B1"), QStringLiteral("RAZAO_SOCIAL"));
}

TEST_F(ExportTest, PlanilhaSoDosCamposPedidosEPerguntaAntesDeSobrescrever)
{
    TQuery* q = form->AbreConsulta();
    const QString arquivo = dir.filePath(QStringLiteral("campos.xlsx"));
    dialogs.Answer(IDNO);
    // The list chooses the fields but not their order: CEP is named first, yet lands in B1 because
    // RAZAO_SOCIAL comes before it in the query.
    form->exportar_excel_filtro_fields(q, QStringLiteral(",CEP,RAZAO_SOCIAL,"), arquivo);
    auto c = celulas(arquivo);
    EXPECT_EQ(c.value("A1"), QStringLiteral("RAZAO_SOCIAL"));  // in field order, without gaps
    EXPECT_EQ(c.value("B1"), QStringLiteral("CEP"));
    EXPECT_FALSE(c.contains("C1"));

    // exportar_excel asks first; No leaves the file as it was.
    const QByteArray antes = [&] { QFile f(arquivo); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    dialogs.Answer(mrNo);
    form->exportar_excel(q, arquivo, 0);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"));
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(ExportTest, CsvByteAByteComAspasOndePrecisa)
{
    form->E_UF->setText(QStringLiteral("RJ"));
    // 1402 brings accented letters for the UTF-8 check, and 1403 a NULL CEP, which must come out
    // as an empty value.
    db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CEP, UF) VALUES"
                           " (1402, 'Açúcar Ipê Ltda', '20000-000', 'RJ'), (1403, 'Vidros Rio', NULL, 'RJ')"));
    TQuery* q = form->AbreConsulta();
    q->Next();  // from the second row on: the caller positions the query
    const QString arquivo = dir.filePath(QStringLiteral("fornecedores.csv"));
    // The JSON array sets the columns, their order and their headings. NAO_EXISTE is not a field
    // of the query and is left out together with its heading, without an exception.
    form->exportar_csv_filtro_fields(q, arquivo,
                                     QStringLiteral("[{\"campo\": \"CODIGO_FORNECEDOR\", \"descricao\": \"Código\"},"
                                                    " {\"campo\": \"NAO_EXISTE\", \"descricao\": \"Nada\"},"
                                                    " {\"campo\": \"RAZAO_SOCIAL\", \"descricao\": \"Razão; Social\"},"
                                                    " {\"campo\": \"CEP\", \"descricao\": \"CEP\"}]"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file begins with the UTF-8 byte order mark. A semicolon follows every value, the last
    // one too, and lines end in CR LF, so the NULL CEP of 1403 shows as ;; before the line end.
    // The heading that holds a semicolon is quoted.
    const QByteArray esperado = QByteArray("\xEF\xBB\xBF") +
                                QStringLiteral("Código;\"Razão; Social\";CEP;\r\n"
                                               "1402;Açúcar Ipê Ltda;20000-000;\r\n"
                                               "1403;Vidros Rio;;\r\n")
                                    .toUtf8();
    EXPECT_EQ(f.readAll(), esperado);

    // The export above moved the query on to its end, and exporting starts at the current row, so
    // it is put back on 1401 first.
    q->First();
    form->exportar_csv_filtro_fields(q, arquivo, QStringLiteral("[{\"campo\": \"RAZAO_SOCIAL\", \"descricao\": \"Nome\"}]"));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Quotes inside the value are doubled, and its line break stays a bare LF within the quotes.
    // The \xBF escape ends at the N because that is no hex digit; a heading starting with A to F
    // would be drawn into it.
    EXPECT_TRUE(f.readAll().startsWith(QByteArray("\xEF\xBB\xBFNome;\r\n\"Silva; Souza \"\"Filhos\"\"\nLtda\";\r\n")));

    try {
        form->exportar_csv_filtro_fields(q, arquivo, QStringLiteral("[{\"campo\": \"CEP\"}]"));
        ADD_FAILURE() << "a column without a heading must raise";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Erro ao Gerar Arquivo!\r"))) << e.what();
    }
}

TEST_F(ExportTest, DialogoDeExportacaoNomeiaOPdfUmaVezSo)
{
    form->E_UF->setText(QStringLiteral("SP"));
    form->show();
    ScopedFormDriver driver;
    const QString base = dir.filePath(QStringLiteral("rel.pdf"));
    driver.Expect(QStringLiteral("F_RelatorioExportar"), [&](QDialog& d) {
        auto& e = static_cast<TF_RelatorioExportar&>(d);
        EXPECT_EQ(e.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        e.B_Localiza->click();  // no path yet
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        e.cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
        e.caminho->setText(base);
        SaveScreenshot(d, QStringLiteral("TF_RelatorioExportar"));
        // This path already ends in .pdf and must not get a second ending, while "outro" below has
        // none and gets one.
        e.B_Localiza->click();
        e.caminho->setText(dir.filePath(QStringLiteral("outro")));
        e.B_Localiza->click();
        EXPECT_TRUE(d.isVisible());  // stays open after an export
        return mrCancel;
    });
    form->B_Exportar->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_TRUE(QFile::exists(base));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".pdf")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("outro.pdf"))));
    // The final "-" sends the text to standard output, where roda picks it up.
    const QString texto = roda(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), base, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("Fornecedores de SP"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Metalúrgica São João Ltda")));
    EXPECT_TRUE(texto.contains(QStringLiteral("09750-000")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Silva; Souza")));  // a supplier of RJ
    EXPECT_TRUE(texto.contains(QStringLiteral("Razão Social")));
}

TEST_F(ExportTest, FormularioDeImpressaoRespeitaODireitoETravaOCliqueDuplo)
{
    // Only FINANCEIRO holds the print right on every form in the demo; KORVU holds every right.
    form->show();
    EXPECT_TRUE(form->B_Visualiza->isEnabled());
    EXPECT_TRUE(form->B_Imprime->isEnabled());
    SaveScreenshot(*form, QStringLiteral("TF_Print_Form5_Fornecedores"));
    // The right is read again on show, so hiding the form, deleting the user's permissions and
    // showing it once more is enough to disable the buttons.
    form->hide();
    db.Exec(QStringLiteral("DELETE FROM KORVU.PERMISSAO_ACAO WHERE NOME_USUARIO = 'KORVU'"));
    form->show();
    EXPECT_FALSE(form->B_Visualiza->isEnabled());
    EXPECT_FALSE(form->B_Imprime->isEnabled());

    TF_Print_Form antigo;
    antigo.show();
    EXPECT_FALSE(antigo.B_Visualiza->isEnabled());
    EXPECT_FALSE(antigo.B_Imprime->isEnabled());
}

namespace {
// A view handler whose message loop lets a second click through.
class TF_Relatorio_Reentrante : public TF_Print_Form5 {
public:
    int vezes = 0;
    // Counts before it clicks, so a nested call that got through would show in vezes. Without a
    // guard around the handler, the click would call this method again without end.
    void B_VisualizaClick() override
    {
        ++vezes;
        B_Visualiza->click();
    }
};
}  // namespace

TEST_F(ExportTest, CliqueDuploNoVisualizaRodaUmaVez)
{
    TF_Relatorio_Reentrante f;
    f.show();
    // A disabled Qt button ignores click(), so it is enabled here whatever the print right says.
    f.B_Visualiza->setEnabled(true);
    f.B_Visualiza->click();
    EXPECT_EQ(f.vezes, 1);
    f.B_Visualiza->click();  // free again afterwards
    EXPECT_EQ(f.vezes, 2);
}

#include "framework/ReportTexts.h"

TEST_F(ExportTest, Listagem5ImprimeColunasOcultasEPaginaSemLinhas)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, CEP FROM KORVU_MAT.FORNECEDOR WHERE UF = :UF"));
    q.ParamByName(QStringLiteral("UF")).SetAsString(QStringLiteral("RJ"));
    q.Open();
    TDBGrid grade;
    grade.SetDataSet(&q);
    // Unlike TF_Listagem, TF_Listagem5 prints hidden columns too, so CEP has to appear with its
    // value.
    grade.setColumnHidden(2, true);  // CEP
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(&grade);
    const QStringList textos = PageTexts(listagem, 0);
    EXPECT_TRUE(textos.contains(QStringLiteral("CEP")));
    EXPECT_TRUE(textos.contains(QStringLiteral("01310-100")));
    EXPECT_EQ(listagem.ReportTitle, QStringLiteral("Visualização"));
    EXPECT_FALSE(listagem.ShapeRodape->Enabled);
    EXPECT_TRUE(listagem.QRBand4->Frame.DrawTop);
    // The number column is right-aligned, caption and value.
    const TQRBand* cabecalho = listagem.ColumnHeaderBand1;
    EXPECT_EQ(static_cast<const TQRLabel*>(cabecalho->Controls().front().get())->Alignment, taRightJustify);

    // The new parameter value takes effect when the query is opened again; the grid stays attached
    // to the same query.
    q.Close();
    q.ParamByName(QStringLiteral("UF")).SetAsString(QStringLiteral("AC"));
    q.Open();
    TF_Listagem5 vazia;
    vazia.CriaRelatorio(&grade);
    vazia.Prepare();
    EXPECT_EQ(vazia.PageCount(), 1);  // generation 5 prints its page anyway
}

TEST_F(ExportTest, ImprimeEVisualizaPeloRelatorioDosParametros)
{
    form->E_UF->setText(QStringLiteral("RJ"));
    form->show();
    QStringList impressos;
    // The page is read inside the handler, while the report is at hand. impressos is a local
    // variable, so the earlier handler is put back right after the click.
    TQuickRep::THandler anterior = TQuickRep::SetPrintHandler([&](TQuickRep& rep, QWidget*) {
        impressos = PageTexts(rep, 0);
    });
    form->B_Imprime->click();
    TQuickRep::SetPrintHandler(anterior);
    EXPECT_TRUE(impressos.contains(QStringLiteral("Fornecedores de RJ")));
    EXPECT_TRUE(impressos.contains(QStringLiteral("01310-100")));

    ScopedFormDriver driver;
    // The preview is closed without being touched; what counts is that it opened, and that the
    // form noted one viewing.
    driver.Expect(QStringLiteral("F_Preview"), [](QDialog&) { return mrCancel; });
    form->B_Visualiza->click();
    EXPECT_EQ(form->Visualizacoes, 1);
    EXPECT_EQ(driver.Pending(), 0);
}

TEST_F(ExportTest, ConfiguracaoDaImpressoraPeloDialogo)
{
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("PrintDialog1"), [](QDialog&) { return int(QDialog::Accepted); });
    // The dialog's outcome becomes the return value: accepted gives true here, and rejected gives
    // false below for TF_Print_Form. An expectation is registered before each of the two calls,
    // and none may be left at the end.
    EXPECT_TRUE(form->B_ConfiguraClick());
    driver.Expect(QStringLiteral("PrintDialog1"), [](QDialog&) { return int(QDialog::Rejected); });
    TF_Print_Form antigo;
    EXPECT_FALSE(antigo.B_ConfiguraClick());
    EXPECT_EQ(driver.Pending(), 0);
}
