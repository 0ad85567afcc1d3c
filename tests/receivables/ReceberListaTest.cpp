// The receivables list as a clerk works in it, on the demo database with the server's clock at
// 16/12/2026 10:00: opened through ex_titulo_receber, searched by every field, sorted, marked,
// exported, listed; a title split into instalments; the small dialogs. The database is checked
// after each step and a picture of each main state lands in <build>/screenshots/test_receber_lista/.
#include "boleto/issuing/edoc/U_Rel_DivergenciaHomologacao.h"
#include "framework/C_DetailGrid2.h"
#include "framework/FormDriver.h"
#include "framework/U_Preview.h"
#include "framework/cxGridDBBandedTableView.h"
#include "platform/core/Ansi.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/LeitorCsv.h"
#include "receivables/register/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"
#include "receivables/register/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/register/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "receivables/register/U_Titulo_Receber_Novo_Relatorio.h"
#include "suitedb/Session.h"
#include "support/FormScreenshot.h"
#include "support/ReportTestSupport.h"
#include "platform/data/TDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLibrary>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// The server instant shared by the fixed-clock tests. The literals '2026-12-16' in the conditions
// below, the expected start date of the period and the printed "Emissão: 16/12/2026 10:00:00" all
// follow from it, so a change here must be carried to each of them.
const QByteArray kRelogioServidor = "2026-12-16 10:00:00";

// Handed to SetServerClock as a function, and gives the same instant at each call. The pattern
// must match the layout of kRelogioServidor, since fromString answers an invalid QDateTime when
// the two differ.
QDateTime relogioFixo() { return QDateTime::fromString(QString::fromLatin1(kRelogioServidor), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Worked out at each call from the workstation's own time, so the gap stays at four hours whatever
// the day or hour the test runs.
QDateTime relogioAdiantado() { return QDateTime::currentDateTime().addSecs(4 * 3600); }

// Saves a picture of a window under the given name and returns what SaveScreenshot answers. The
// folder created here and the prefix put before the name are the same directory written twice, so
// they must be changed together.
QString foto(QWidget& w, const QString& nome)
{
    // mkpath also succeeds when the folder is already there, so each call may repeat it and no
    // test depends on another having run first.
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_lista"));
    return SaveScreenshot(w, QStringLiteral("test_receber_lista/") + nome);
}

// The titles the list shows for a condition, read apart from the list record: the user's
// companies, with species, commitment and originating company.
QList<int> esperadas(TestDatabase& db, const QString& condicao)
{
    // Inner joins leave out a title without species, commitment or originating company, while the
    // LEFT JOIN keeps one without a customer, such as 3606. Companies 1, 4 and 5 are written out
    // here as the user's own, so a new company in the demo data needs this list changed too.
    TQuery q;
    // The condition sits in parentheses so that an OR inside it cannot get past the company
    // filter. It goes in through one single arg call, which does not scan the inserted text again:
    // a condition like LIKE '%36010%' stays whole, whereas a second chained arg would take its %36
    // for a place marker.
    q.SetSQLText(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER K FROM KORVU_FIN.TITULO_RECEBER T"
                                " JOIN KORVU_FIN.ESPECIE_TITULO S ON S.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
                                " JOIN KORVU_GER.EMPENHO E ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
                                " JOIN KORVU_FIS.EMPRESA L ON L.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"
                                " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                                " WHERE T.CODIGO_EMPRESA IN (1, 4, 5) AND (%1) ORDER BY 1")
                     .arg(condicao));
    q.Open();
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("K")).AsInteger();
    (void)db;
    return r;
}

// Collects the CHAVE of every row and sorts the keys, so the result can be compared with esperadas
// whatever ordering the list has at the time. The walk moves the dataset's cursor, so the current
// record is noted before it and restored after it.
QList<int> chaves(TQuery& q)
{
    QList<int> r;
    const int atual = q.RecNo();
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CHAVE")).AsInteger();
    // Records count from 1, so a number of 0 means there is no record to go back to. Without the
    // restore the list would be left past its last row, and later checks on the current record
    // would fail.
    if (atual > 0)
        q.SetRecNo(atual);
    // esperadas answers in ascending key order, and QList compares element by element, so both
    // sides must be in the same order.
    std::sort(r.begin(), r.end());
    return r;
}

// Gives each test its own demo database, a scripted answer to message and file dialogs, and a list
// already opened and searched. A test usually sets the three status boxes, searches, and compares
// chaves with esperadas; linha turns a title's key into its grid row.
class ReceberLista : public ::testing::Test {
protected:
    // Prepares the database before the list exists, because opening the list already runs a
    // search: the first test reads its rows without pressing the search button.
    void SetUp() override
    {
        // The clock comes first, since the list takes its day from the server while opening: Hoje
        // and the start of the period are later expected to be 16/12/2026.
        db.Database().SetServerClock(relogioFixo);
        // The dollar's rates of these tests in place of the demo's (dated from the workstation's
        // day).
        db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2;"
                               "INSERT INTO KORVU_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES"
                               " (2, '2026-11-30', 5.3987), (2, '2026-12-01', 5.4321), (2, '2026-12-15', 5.4110)"));
        lista = std::make_unique<TF_Titulo_Receber_Novo>();
        Activate(*lista);
        // The window state is reset before the resize, so that the fixed size takes effect however
        // the form opened and the pictures have the same measure on each machine.
        lista->setWindowState(Qt::WindowNoState);
        lista->resize(1366, 768);
        QApplication::processEvents();
    }

    // Sets the three status boxes but does not search; the caller runs B_PesquisaClick afterwards.
    // setChecked emits toggled and not clicked, unlike the click() used where the rule of the last
    // marked box is tested. Going from open alone to settled alone passes through a moment with no
    // box marked, and must still end with settled alone.
    void status(bool abertos, bool liquidados, bool vencidos)
    {
        lista->CheckBox1->setChecked(abertos);
        lista->CheckBox2->setChecked(liquidados);
        lista->CheckBox3->setChecked(vencidos);
    }

    // Runs one search as the clerk would: field, operator, value, case, then the button's handler.
    // Returns the sorted keys found. A null caixa means RadioMaiuscula. The status boxes are left
    // as they are, so they take part in the result.
    QList<int> pesquisa(int campo, const QString& operador, const QString& texto, QRadioButton* caixa = nullptr)
    {
        lista->ComboBox1->setCurrentIndex(campo);
        // Called by hand because setCurrentIndex does not emit the activated signal of a user's
        // choice. It has to run before the operator is looked up, since the operators offered
        // depend on the field: six for the key, one for the period.
        lista->ComboBox1Change();
        // findText answers -1 for an operator the field does not offer, which leaves the combo
        // without a selection. A row of the test table must therefore use the operator's text
        // exactly as shown.
        lista->ComboBox2->setCurrentIndex(lista->ComboBox2->findText(operador));
        lista->Word_Search->setText(texto);
        (caixa ? caixa : lista->RadioMaiuscula)->setChecked(true);
        lista->B_PesquisaClick();
        return chaves(*lista->Q_Titulo_Receber);
    }

    // Finds the grid row of a title by walking the query. Rows count from 0 and records from 1, so
    // a title in the third record gives row 2. The cursor stays on the record found, or on the
    // last one when the key is missing and -1 is returned. The answer holds until the next search
    // or sort.
    int linha(int chave)
    {
        TQuery& q = *lista->Q_Titulo_Receber;
        for (int r = 0; r < q.RecordCount(); ++r) {
            q.SetRecNo(r + 1);
            if (q.FieldByName(QStringLiteral("CHAVE")).AsInteger() == chave)
                return r;
        }
        return -1;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // list goes while the dialog service and the database it works with still exist.
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService escopo{dialogs};
    std::unique_ptr<TF_Titulo_Receber_Novo> lista;
};

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using FormExportFn = void (*)(void*, quintptr);

// Finds the list windows by object name among the visible top-level widgets. The window comes from
// the loaded module, so the name spares the test from depending on the module's own type. A hidden
// list is not counted.
QList<QWidget*> listasAbertas()
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"F_Titulo_Receber_Novo" && w->isVisible())
            r << w;
    return r;
}

}  // namespace

// The host's menu calls the export: with the clocks four hours apart the warning comes instead of
// the list; shown without the modal flag, the list opens with the open titles of every company.
TEST(ReceberListaExportacao, RelogioDiferenteAvisaESemModalAbreALista)
{
    // The module is loaded by file and its functions are resolved by name, the way a host program
    // reaches them, instead of calling the list's class linked into this test.
    QLibrary modulo(QStringLiteral(KORVU_MODULE_FILE));
    ASSERT_TRUE(modulo.load()) << modulo.errorString().toStdString();
    {
        // The inner block ends before the unload, so the host's database and dialog service are
        // destroyed while the module is still loaded.
        TestDatabase host(true, QStringLiteral("Host_Base"));
        ScriptedDialogService dialogos;
        ScopedDialogService escopo(dialogos);
        // DBSync hands the host's connection to the module and must come before the export, which
        // works on the database received here.
        reinterpret_cast<DBSyncFn>(modulo.resolve("DBSync"))(nullptr, host.Handle(), nullptr);
        const auto exporta = reinterpret_cast<FormExportFn>(modulo.resolve("ex_titulo_receber"));
        ASSERT_NE(exporta, nullptr);

        host.Database().SetServerClock(relogioAdiantado);
        // The last argument is the modal flag. With the clocks apart the call has to come back by
        // itself, with one message shown and no list window open.
        exporta(nullptr, 1);
        // An ASSERT, because Last() in the next line needs at least one message to have been
        // shown.
        ASSERT_EQ(dialogos.Shown().size(), 1);
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        EXPECT_TRUE(listasAbertas().isEmpty());

        // The fixed clock may lie months away from the workstation's, yet with the modal flag off
        // the list is expected to open.
        host.Database().SetServerClock(relogioFixo);
        exporta(nullptr, 0);
        const QList<QWidget*> abertas = listasAbertas();
        ASSERT_EQ(abertas.size(), 1);
        QWidget* form = abertas.first();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Títulos a Receber"));
        // findChild accepts subclasses, so the grid is reached through Qt's general view class and
        // its object name, again without the module's own grid type.
        auto* grade = form->findChild<QAbstractItemView*>(QStringLiteral("view_TituloReceber"));
        ASSERT_NE(grade, nullptr);
        // A lower bound and not an exact count: it shows that the opening search brought the
        // demo's open titles, and survives small additions to the demo data.
        EXPECT_GT(grade->model()->rowCount(), 10);
        form->showNormal();
        form->resize(1366, 768);
        QApplication::processEvents();
        foto(*form, QStringLiteral("exportacao"));
        // Deleted by the test while the module is loaded, because the window's destructor is code
        // inside the module. The next test covers the other case, a list still open at LibExit.
        delete form;
        // LibExit runs before the block ends, while the host's database is still there, and before
        // the library is unloaded.
        reinterpret_cast<LibExitFn>(modulo.resolve("LibExit"))();
    }
    modulo.unload();
}

// A list left open when the host unloads the library is freed by LibExit (no window whose code
// is gone outlives it), and the library loads and opens it again: load, open, unload, load,
// open, unload. The sanitizer build's leak check sees anything left behind.
TEST(ReceberListaExportacao, ListaAbertaELiberadaNoLibExitEOModuloCarregaDeNovo)
{
    // Two rounds are needed: the second shows that nothing kept from the first, such as a pointer
    // to the old window or the old connection, stops the module from starting afresh.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        QLibrary modulo(QStringLiteral(KORVU_MODULE_FILE));
        ASSERT_TRUE(modulo.load()) << modulo.errorString().toStdString();
        {
            // Each round has a database of its own, so the second DBSync hands over a new
            // connection after the first one has been destroyed.
            TestDatabase host(true, QStringLiteral("Host_Base"));
            ScriptedDialogService dialogos;
            ScopedDialogService escopo(dialogos);
            reinterpret_cast<DBSyncFn>(modulo.resolve("DBSync"))(nullptr, host.Handle(), nullptr);
            host.Database().SetServerClock(relogioFixo);
            reinterpret_cast<FormExportFn>(modulo.resolve("ex_titulo_receber"))(nullptr, 0);
            const QList<QWidget*> abertas = listasAbertas();
            ASSERT_EQ(abertas.size(), 1);
            // A QPointer turns null when its object is destroyed. It tells a window that LibExit
            // freed from one that was merely hidden, which listasAbertas alone would not see.
            QPointer<QWidget> lista = abertas.first();
            reinterpret_cast<LibExitFn>(modulo.resolve("LibExit"))();
            EXPECT_TRUE(lista.isNull());
            EXPECT_TRUE(listasAbertas().isEmpty());
        }
        modulo.unload();
    }
}

// Follows the list from its opening state through a search with every status to the company
// lookup. The expected rows come from a separate query, so the list's own SQL is not measured
// against itself.
TEST_F(ReceberLista, AbreComOsAbertosNaoVencidosEAsCoresDasLinhas)
{
    EXPECT_TRUE(lista->CheckBox1->isChecked());
    EXPECT_FALSE(lista->CheckBox2->isChecked());
    EXPECT_FALSE(lista->CheckBox3->isChecked());
    EXPECT_TRUE(lista->RadioMaiuscula->isChecked());
    EXPECT_EQ(lista->ComboBox1->currentText(), QStringLiteral("Número Título"));
    EXPECT_EQ(lista->ComboBox2->currentText(), QStringLiteral("Contendo"));
    EXPECT_EQ(lista->DBLookupComboBox1->currentText(), QStringLiteral("<Todas>"));
    EXPECT_EQ(lista->DBLookupComboBox1->count(), 4);  // three companies and "<Todas>"
    EXPECT_EQ(lista->edtDataInicial->date(), QDate(2026, 12, 16));
    EXPECT_EQ(lista->Hoje, QDate(2026, 12, 16));
    // The grid always holds every row found and has no filter of its own: no "Opções de filtragem".
    EXPECT_FALSE(lista->ToggleSwitchFiltros->isVisibleTo(lista.get()));
    // Open and not yet due, as of the server's date.
    EXPECT_EQ(chaves(*lista->Q_Titulo_Receber), esperadas(db, QStringLiteral("T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO >= '2026-12-16'")));
    EXPECT_TRUE(lista->B_Novo->isEnabled());  // the detail form the list created opens a new title
    EXPECT_TRUE(lista->B_Print->isEnabled());
    // The navigator still stands on record 1 because chaves, called just above, put the cursor
    // back after its walk.
    EXPECT_EQ(lista->lbl_Navegador->text(), QStringLiteral("Registro 1 de %1").arg(lista->Q_Titulo_Receber->RecordCount()));
    // The opening search holds open titles not yet due, so one colour is expected for all rows;
    // the other colours need the wider search below.
    for (int r = 0; r < lista->Q_Titulo_Receber->RecordCount(); ++r)
        EXPECT_EQ(lista->CorLinha(r), QColor(Qt::blue));

    // Every status: settled rows black, overdue ones red, the others blue.
    status(true, true, true);
    lista->B_PesquisaClick();
    EXPECT_EQ(chaves(*lista->Q_Titulo_Receber), esperadas(db, QStringLiteral("1 = 1")));
    struct Cor {
        int chave;
        QColor cor;
    };
    // Being settled comes before being overdue: 3605 fell due on 15/09/2026, before the server's
    // day, but was settled on 14/09/2026 and is therefore black. Open titles past their due date,
    // like 3603, are red.
    for (const Cor& c : {Cor{3605, Qt::black}, Cor{3608, Qt::black}, Cor{3603, Qt::red}, Cor{3607, Qt::red}, Cor{3601, Qt::blue},
                         Cor{3612, Qt::red}}) {
        const int r = linha(c.chave);
        // Stops the test when the title is not listed, since -1 is no row to ask a colour for. The
        // key is printed to tell which case failed.
        ASSERT_GE(r, 0) << c.chave;
        EXPECT_EQ(lista->CorLinha(r), c.cor) << c.chave;
    }
    const int gerado = lista->view_TituloReceber->ColumnByFieldName(QStringLiteral("GERADO"));
    EXPECT_TRUE(lista->view_TituloReceber->OnCellButton(linha(3604), gerado));   // "Não" with an inconsistency
    EXPECT_FALSE(lista->view_TituloReceber->OnCellButton(linha(3603), gerado));  // "Não" without
    // The amount is displayed in Brazilian form and without a currency sign; the sign has its own
    // column, CIFRA, checked on the title in dollars.
    EXPECT_EQ(lista->view_TituloReceber->DisplayText(linha(3601), lista->view_TituloReceber->ColumnByFieldName(QStringLiteral("VALOR"))),
              QStringLiteral("1.850,00"));
    EXPECT_EQ(lista->view_TituloReceber->DisplayText(linha(3609), lista->view_TituloReceber->ColumnByFieldName(QStringLiteral("CIFRA"))),
              QStringLiteral("US$"));
    lista->view_TituloReceber->FocusRow(linha(3603));
    foto(*lista, QStringLiteral("lista"));

    // The company lookup: the branch's titles alone.
    lista->DBLookupComboBox1->setCurrentIndex(lista->DBLookupComboBox1->findData(4));
    // Setting the index from code does not stand for a click, so the handler is called directly.
    // The three status boxes are still marked from the search above, which is why the expected
    // condition carries no date or settlement clause.
    lista->DBLookupComboBox1Click();
    EXPECT_EQ(chaves(*lista->Q_Titulo_Receber), esperadas(db, QStringLiteral("T.CODIGO_EMPRESA = 4")));
}

// Every caption and every date of the list shown whole: a caption's text with the header's
// margins, a date's text with the cell's, within the column's width (Qt's header draws its
// text inside the section less its margin each side; a cell inside its focus-frame margin + 1).
TEST_F(ReceberLista, TitulosEDatasDasColunasInteiros)
{
    // All statuses are searched so that settled titles are present too; without them the
    // settlement date column would be empty and its width would go unmeasured.
    status(true, true, true);
    lista->B_PesquisaClick();
    lista->resize(1280, 800);
    QApplication::processEvents();
    TcxGridDBBandedTableView& v = *lista->view_TituloReceber;
    QHeaderView* cabecalho = v.horizontalHeader();
    // Doubled for the left and right side. It is read from the style in use and not written as a
    // number, so the check holds under another Qt style.
    const int margemTitulo = 2 * v.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
    const int margemCelula = 2 * (v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1);
    // Counts the dates measured. If the format text compared below ever changed, no column would
    // match and the loop would pass without measuring anything; the check after the loop catches
    // that.
    int datas = 0;
    for (int c = 0; c < v.ColumnCount(); ++c) {
        // A hidden column has width 0 in Qt, so its caption would fail the measure without any
        // fault on the screen.
        if (v.isColumnHidden(c))
            continue;
        const TcxGridDBColumn& coluna = v.Column(c);
        // Captions are measured with the header's font and cells, further down, with the grid's
        // own, because the two may differ.
        EXPECT_LE(cabecalho->fontMetrics().horizontalAdvance(coluna.Caption) + margemTitulo, v.columnWidth(c)) << coluna.Caption.toStdString();
        if (coluna.DisplayFormat != u"dd/mm/yyyy")
            continue;
        for (int r = 0; r < lista->Q_Titulo_Receber->RecordCount(); ++r) {
            const QString texto = v.DisplayText(r, c);
            // An open title has no settlement date, so an empty text takes no room and must not
            // count as a measured date.
            if (texto.isEmpty())
                continue;
            ++datas;
            EXPECT_LE(v.fontMetrics().horizontalAdvance(texto) + margemCelula, v.columnWidth(c)) << coluna.Caption.toStdString() << " " << texto.toStdString();
        }
    }
    EXPECT_GT(datas, 0);
    EXPECT_EQ(v.Column(v.ColumnByFieldName(QStringLiteral("DATA_BAIXA"))).Caption, QStringLiteral("Liquidação"));
    // The right part of the list, sorted by the updated value.
    v.CliqueTitulo(v.ColumnByFieldName(QStringLiteral("VALOR_ATUALIZADO")));
    // Scrolled only after the sort, to the far end, so that the picture shows the columns that do
    // not fit in the window's first view.
    v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    foto(*lista, QStringLiteral("lista_colunas_da_direita"));
}

// Runs every search field through a table: each row gives what the clerk chooses and types, and
// beside it the SQL condition that names the same titles. Afterwards come a value that cannot be
// converted and the period, which uses two dates instead of a value.
TEST_F(ReceberLista, CadaCampoComSeusOperadores)
{
    // Adds what two of the searches need. Title 3611 gets a bank number containing 471, and 3601
    // gets a boleto record, so "sim" in the boleto field must find 3601 alone and "nao" all the
    // others.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000471' WHERE SEQUENCIAL_TITULO_RECEBER = 3611;"
                           "INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO)"
                           " VALUES (9001, 3601, 'boleto.pdf')"));
    // With every status marked, the field under test is the one thing that narrows the result.
    status(true, true, true);
    // One search of the table. condicao is written against the aliases of esperadas: T for the
    // title, S for the species, C for the customer.
    struct Linha {
        int campo;
        const char* operador;
        const char* texto;
        // A pointer to member, because the table says which radio button to use without holding
        // the button itself; it is applied to this test's list when the row runs.
        QRadioButton* TF_Titulo_Receber_Novo::*caixa;
        const char* condicao;
        bool nenhum = false;  // no title answers: the case turned finds none of the mixed-case names
    };
    // Values are typed as a clerk writes them: "1.850" means 1850 and "4.000,00" means 4000, the
    // dot marking thousands, and dates are day first. Where a field belongs to a record linked to
    // the title, the condition names the title's key instead, such as 3609 for the searches by
    // fields 16 to 19, which repeats no join of the list.
    const Linha linhas[] = {
        {0, "Contendo", "36010", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.NUMERO_TITULO LIKE '%36010%'"},
        {0, "Iniciado", "3610", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.NUMERO_TITULO LIKE '3610%'"},
        {0, "Finalizado", "/2", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.NUMERO_TITULO LIKE '%/2'"},
        // Case: the value and the names are turned alike (the demo's names are in mixed case).
        {4, "Contendo", "silva", &TF_Titulo_Receber_Novo::RadioMaiuscula, "C.RAZAO_SOCIAL LIKE '%Silva%'"},
        {4, "Contendo", "Silva", &TF_Titulo_Receber_Novo::RadioIdentico, "C.RAZAO_SOCIAL LIKE '%Silva%'"},
        {4, "Contendo", "silva", &TF_Titulo_Receber_Novo::RadioIdentico, "C.RAZAO_SOCIAL LIKE '%silva%'", true},
        {4, "Iniciado", "MERCADO", &TF_Titulo_Receber_Novo::RadioMinuscula, "C.RAZAO_SOCIAL LIKE 'Mercado%'"},
        {4, "Finalizado", "Ramos", &TF_Titulo_Receber_Novo::RadioIdentico, "C.RAZAO_SOCIAL LIKE '%Ramos'"},
        {4, "=", "Carla Mendes Oliveira", &TF_Titulo_Receber_Novo::RadioIdentico, "C.RAZAO_SOCIAL = 'Carla Mendes Oliveira'"},
        {1, "<", "2402", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER < 2402"},
        {1, ">=", "3614", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER >= 3614"},
        {2, "=", "rec", &TF_Titulo_Receber_Novo::RadioMaiuscula, "S.CODIGO_ESPECIE = 'REC'"},
        {3, "Contendo", "471", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.NUMERO_TITULO_BANCO LIKE '%471%'"},
        {5, "Contendo", "Ponto", &TF_Titulo_Receber_Novo::RadioIdentico, "C.NOME_FANTAZIA LIKE '%Ponto%'"},
        {6, "=", "13603", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER = 3603"},
        {7, "=", "05/11/2026", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.DATA_EMISSAO = '2026-11-05'"},
        {8, "<", "01/09/2026", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.DATA_VENCIMENTO < '2026-09-01'"},
        {9, ">", "01/02/2027", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.DATA_VENCIMENTO_ORIGINAL > '2027-02-01'"},
        {10, "=", "14/09/2026", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.DATA_BAIXA = '2026-09-14'"},
        {11, ">", "4.000,00", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.VALOR > 4000"},
        {11, "<>", "1850", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.VALOR <> 1850"},
        {11, "=", "1.850", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.VALOR = 1850"},
        {12, "Contendo", "Teixeira", &TF_Titulo_Receber_Novo::RadioIdentico, "T.CODIGO_REPRESENTANTE = 3601"},
        {13, "Contendo", "serviços", &TF_Titulo_Receber_Novo::RadioIdentico, "T.CODIGO_EMPENHO = 3102"},
        {14, "=", "3601", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_BORDERO = 3601"},
        {15, "=", "3603", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.CODIGO_CLIENTE = 3603"},
        {16, "Contendo", "exp", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER = 3609"},
        {17, "=", "58231", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER = 3609"},
        {18, "=", "FR-7781", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER = 3609"},
        {19, "Iniciado", "po-", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER = 3609"},
        {20, "=", "sim", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER = 3601"},
        {20, "=", "nao", &TF_Titulo_Receber_Novo::RadioMaiuscula, "T.SEQUENCIAL_TITULO_RECEBER <> 3601"},
    };
    for (const Linha& l : linhas) {
        // The field's caption, the operator and the value are added to each failure message, since
        // all rows fail on the same source line.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(lista->ComboBox1->itemText(l.campo), QString::fromUtf8(l.operador),
                                                    QString::fromUtf8(l.texto)).toStdString());
        // Read through a query of its own before the search, so it does not touch the list's
        // cursor or result.
        const QList<int> esperado = esperadas(db, QString::fromUtf8(l.condicao));
        EXPECT_EQ(esperado.isEmpty(), l.nenhum);  // an empty answer elsewhere would agree with any fault
        // unique_ptr has no ->* operator, so the list is dereferenced first and the row's member
        // pointer applied to it.
        EXPECT_EQ(pesquisa(l.campo, QString::fromUtf8(l.operador), QString::fromUtf8(l.texto), (*lista).*l.caixa), esperado);
    }
    // "Boleto Gerado": the value is read as the list writes it when the field is left.
    EXPECT_EQ(lista->Word_Search->text(), QStringLiteral("Não"));

    // A key that is no number: the conversion's message, nothing opened in its place.
    lista->ComboBox1->setCurrentIndex(1);
    lista->ComboBox1Change();
    EXPECT_EQ(lista->ComboBox2->count(), 6);
    lista->ComboBox2->setCurrentIndex(lista->ComboBox2->findText(QStringLiteral("<")));
    lista->Word_Search->setText(QStringLiteral("abc"));
    // The exception is caught by hand because its text is part of what is checked, which
    // EXPECT_THROW does not look at. Reaching the line after the call means that the value was
    // accepted, and fails the test.
    try {
        lista->B_PesquisaClick();
        ADD_FAILURE() << "a chave abc foi aceita";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Valor inválido em \"Chave\": \"abc\" não é um número.\n"
                                            "Digite o valor como 1.234 (ponto nos milhares)."));
    }
    // No override cursor may remain after the exception leaves the search; otherwise the clerk
    // would keep a waiting pointer over a list that is ready.
    EXPECT_FALSE(QApplication::overrideCursor());

    // The period: both dates taken, the value hidden and empty.
    lista->ComboBox1->setCurrentIndex(21);
    lista->ComboBox1Change();
    EXPECT_FALSE(lista->Word_Search->isVisible());
    EXPECT_TRUE(lista->pnlPeriodo->isVisible());
    // A period has one way to be compared, so the operator combo holds a single entry and needs no
    // choice from the test.
    EXPECT_EQ(lista->ComboBox2->count(), 1);
    EXPECT_EQ(lista->ComboBox2->currentText(), QStringLiteral("Entre"));
    // The whole of October, with both end dates included as in SQL's BETWEEN.
    lista->edtDataInicial->setDate(QDate(2026, 10, 1));
    lista->edtDataFinal->setDate(QDate(2026, 10, 31));
    lista->B_PesquisaClick();
    EXPECT_EQ(chaves(*lista->Q_Titulo_Receber),
              esperadas(db, QStringLiteral("T.DATA_VENCIMENTO BETWEEN '2026-10-01' AND '2026-10-31'")));
    // The keys are also written out: comparing two queries alone would pass if both came back
    // empty.
    EXPECT_EQ(chaves(*lista->Q_Titulo_Receber), (QList<int>{3603, 3613}));
    foto(*lista, QStringLiteral("filtro_periodo"));
}

// First the rule that one status box stays marked, tried by clicks, then the rows each combination
// brings. Open alone and all three together are covered by the opening test.
TEST_F(ReceberLista, CaixasDeSituacaoEUmaDelasSempreMarcada)
{
    // Starts with a single box marked, since the rule acts when the last one is taken off.
    status(true, false, false);
    lista->CheckBox1->click();  // the only one: "Liquidados" comes back
    EXPECT_FALSE(lista->CheckBox1->isChecked());
    EXPECT_TRUE(lista->CheckBox2->isChecked());
    // From settled alone: marking overdue gives two boxes, taking settled off leaves overdue
    // alone, and the next click takes off that last one. The box that comes back depends on the
    // one removed: settled for open, open for overdue.
    lista->CheckBox3->click();
    lista->CheckBox2->click();
    lista->CheckBox3->click();  // "Vencidos" was the only one: "Abertos" comes back
    EXPECT_TRUE(lista->CheckBox1->isChecked());
    EXPECT_FALSE(lista->CheckBox3->isChecked());

    struct Linha {
        bool a, l, v;
        const char* condicao;
    };
    // The pairs are not plain sums of the single boxes. Open with settled takes every settled
    // title and the open ones not yet due. Settled with overdue asks for a due date before the
    // server's day, settled or not, so a title settled ahead of a later due date stays out.
    const Linha linhas[] = {
        {false, true, false, "T.DATA_BAIXA IS NOT NULL"},
        {false, false, true, "T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < '2026-12-16'"},
        {true, false, true, "T.DATA_BAIXA IS NULL"},
        {true, true, false, "T.DATA_VENCIMENTO >= '2026-12-16' OR T.DATA_BAIXA IS NOT NULL"},
        {false, true, true, "T.DATA_VENCIMENTO < '2026-12-16'"},
    };
    for (const Linha& l : linhas) {
        // The boxes alone change nothing in the rows, so each combination needs its own search
        // before the comparison.
        status(l.a, l.l, l.v);
        lista->B_PesquisaClick();
        EXPECT_EQ(chaves(*lista->Q_Titulo_Receber), esperadas(db, QString::fromLatin1(l.condicao))) << l.condicao;
    }
}

// Covers the ordering made by clicks on the captions and then the marks on the rows. Both run on
// the same result, so the marks are tried on a list that is already sorted.
TEST_F(ReceberLista, OrdenaPorValorDecrescenteDepoisVencimentoEMarca)
{
    status(true, true, true);
    lista->B_PesquisaClick();
    TcxGridDBBandedTableView& v = *lista->view_TituloReceber;
    const int valor = v.ColumnByFieldName(QStringLiteral("VALOR"));
    const int vencimento = v.ColumnByFieldName(QStringLiteral("DATA_VENCIMENTO"));
    v.CliqueTitulo(valor);
    EXPECT_EQ(lista->OrdenacaoCxGrid, QStringLiteral("VALOR ASC"));
    // The second click on the same caption turns ascending into descending. The following one,
    // with Shift held, adds a second sort column instead of replacing the first.
    v.CliqueTitulo(valor);
    v.CliqueTitulo(vencimento, Qt::ShiftModifier);
    EXPECT_EQ(lista->OrdenacaoCxGrid, QStringLiteral("VALOR DESC ,DATA_VENCIMENTO ASC"));
    // The ordering is made by the database and not by the grid, so it has to appear in the query's
    // text. The comparison is exact, blanks included.
    EXPECT_TRUE(lista->Q_Titulo_Receber->SQLText().contains(QStringLiteral(" ORDER BY VALOR DESC ,DATA_VENCIMENTO ASC  ")));
    TQuery& q = *lista->Q_Titulo_Receber;
    // A starting value high enough for the first row to pass the comparison whatever its amount.
    Currency anterior = Currency::FromCents(INT64_MAX / 100);
    QDate dataAnterior;
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency atual = q.FieldByName(QStringLiteral("VALOR")).AsCurrency();
        const QDate data = q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
        ASSERT_LE(atual, anterior);
        // The due date decides only between equal amounts. On the first row dataAnterior is still
        // an invalid date, but it is not looked at, because no amount has come before.
        if (atual == anterior) {
            EXPECT_LE(dataAnterior, data);
        }
        anterior = atual;
        dataAnterior = data;
    }
    // The mark is not sortable, and taking every column off keeps the last ordering.
    v.CliqueTitulo(v.ColumnByFieldName(QStringLiteral("check")));
    EXPECT_EQ(lista->OrdenacaoCxGrid, QStringLiteral("VALOR DESC ,DATA_VENCIMENTO ASC"));

    // Marks: all, none, inverted, one by a click; nothing is left to save.
    const QString antes = db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || VALOR || IFNULL(DATA_BAIXA, '')) FROM KORVU_FIN.TITULO_RECEBER"));
    // Reads the mark of each row from first to last, keeping the list's order, so a position in
    // the result is also a row number. The cursor is left at the end of the rows.
    auto marcas = [&] {
        QList<int> m;
        for (q.First(); !q.Eof(); q.Next())
            m << q.FieldByName(QStringLiteral("check")).AsInteger();
        return m;
    };
    lista->b_SelecionarTodos->click();
    EXPECT_EQ(marcas(), QList<int>(q.RecordCount(), 1));
    lista->b_DesmarcarTodos->click();
    EXPECT_EQ(marcas(), QList<int>(q.RecordCount(), 0));
    // Row 1 is the second record, as rows count from 0. With all marks off beforehand it becomes
    // the one marked row.
    lista->MarcaLinha(1);
    lista->b_InverterSelecao->click();
    // What the inversion must give: all marked but row 1. With four rows the marks 0,1,0,0 become
    // 1,0,1,1.
    QList<int> invertidas(q.RecordCount(), 1);
    invertidas[1] = 0;
    EXPECT_EQ(marcas(), invertidas);
    EXPECT_FALSE(lista->vSelecao);
    // A mark is written to the fetched row, not to the title. No pending update and a dataset back
    // in browse state mean that a later save has nothing to send.
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || VALOR || IFNULL(DATA_BAIXA, '')) FROM KORVU_FIN.TITULO_RECEBER")),
              antes);
    v.FocusRow(0);
    foto(*lista, QStringLiteral("lista_ordenada_marcada"));
}

// Exports the rows and reads the file back with a separate CSV reader, so quoting, encoding and
// number of fields are proved by what a reader gets and not by comparing raw text.
TEST_F(ReceberLista, ExportaCsvQueUmLeitorDeCsvLeComoDigitado)
{
    // A name with a comma, a quote, a line break and a leading "=".
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CLIENTE SET RAZAO_SOCIAL = '=Ramos, \"Paulo\"' || char(10) || 'Henrique'"
                           " WHERE CODIGO_CLIENTE = 3607"));
    status(true, true, true);
    lista->B_PesquisaClick();
    QTemporaryDir pasta;

    // The first attempt is cancelled at the file dialog, and no message about a generated file may
    // follow.
    dialogs.CancelFile();
    lista->b_exportar->click();
    EXPECT_FALSE(dialogs.Texts().join(u'|').contains(QStringLiteral("Arquivo gerado")));

    // The name is given with its extension, so the message must repeat it as it is, and no second
    // ".csv" may be added; the check two lines down looks for the doubled name.
    dialogs.AnswerFile(pasta.filePath(QStringLiteral("titulos.csv")));
    lista->b_exportarClick();
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Arquivo gerado: ") + QFileInfo(pasta.filePath(QStringLiteral("titulos.csv"))).absoluteFilePath());
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("titulos.csv.csv"))));
    QFile arquivo(pasta.filePath(QStringLiteral("titulos.csv")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The file is written in Windows-1252, so the bytes are decoded before the fields are split;
    // read as UTF-8, the accented letters would not match.
    const QList<QStringList> linhas = LeCsv(FromWindows1252(arquivo.readAll()));
    // One header and one record for each row. The customer name with a line break inside must not
    // become two records, which this count would show.
    ASSERT_EQ(linhas.size(), lista->Q_Titulo_Receber->RecordCount() + 1);
    // The captions are compared with their blanks, some after the text and one before it, because
    // the header belongs to the file's fixed layout.
    EXPECT_EQ(linhas.first(), (QStringList{"Empresa ", "Chave ", "Espécie ", "Titulo ", "Descrição ", "Cliente ", "Empenho ", "Emissão ",
                                           "Vencimento ", "Vencimento Original ", "Valor ", "Data Baixa ", "Valor Baixa ", "Tipo Baixa",
                                           " Espécie Cobrança "}));
    // Indexed by the second field, the title's key, so the checks below do not depend on the order
    // of the rows.
    QHash<QString, QStringList> porChave;
    for (const QStringList& l : linhas.mid(1)) {
        // The same 15 fields as the header. A quote or comma badly written inside a name would
        // split or join fields and change this number.
        EXPECT_EQ(l.size(), 15) << l.join(u'|').toStdString();
        porChave.insert(l.value(1), l);
    }
    // The name comes back as typed, behind the apostrophe that keeps a spreadsheet from running it.
    EXPECT_EQ(porChave.value(QStringLiteral("3608")).value(4), QStringLiteral("'=Ramos, \"Paulo\"\nHenrique"));
    EXPECT_EQ(porChave.value(QStringLiteral("3601")).value(4), QStringLiteral("Silva, Souza & Cia Ltda"));
    EXPECT_EQ(porChave.value(QStringLiteral("3603")).value(4), QStringLiteral("Bar e Restaurante \"O Ponto\" Ltda"));
    // A whole record: dates go out day first, while amounts have a decimal point and two places,
    // 480.00, unlike the comma used on the screen.
    EXPECT_EQ(porChave.value(QStringLiteral("3605")),
              (QStringList{"1", "3605", "REC", "36050", "Carla Mendes Oliveira", "3605", "3102", "14/08/2026", "15/09/2026", "15/09/2026",
                           "480.00", "14/09/2026", "480.00", "12", "Carteira - pagamento no caixa"}));
    // Field 12, counted from 0, is the settled amount: no separator for the thousands, so 1291.29
    // and not 1.291,29.
    EXPECT_EQ(porChave.value(QStringLiteral("3613")).value(12), QStringLiteral("1291.29"));

    // Without rows.
    lista->ComboBox1->setCurrentIndex(0);
    lista->ComboBox1Change();
    lista->Word_Search->setText(QStringLiteral("NAO-EXISTE"));
    lista->B_PesquisaClick();
    // Here the chosen name has no extension. The file looked for afterwards is the one with
    // ".csv", and it must not exist, since an empty list ends in a message.
    dialogs.AnswerFile(pasta.filePath(QStringLiteral("vazio")));
    lista->b_exportarClick();
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Não há dados para serem gerados !"));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("vazio.csv"))));
}

// Prints the open titles and checks the report twice: its totals as values inside the preview, and
// its texts as read from the exported PDF.
TEST_F(ReceberLista, ListagemComTotais)
{
    status(true, false, true);  // every open title
    lista->B_PesquisaClick();
    const QList<int> abertos = esperadas(db, QStringLiteral("T.DATA_BAIXA IS NULL"));
    // The totals below are summed over these keys, so the test stops here if the list holds
    // anything else.
    ASSERT_EQ(chaves(*lista->Q_Titulo_Receber), abertos);
    // The totals, apart from the list: the face values, and the settled ones from the rows.
    const Currency original = Currency::Parse(db.Scalar(QStringLiteral(
        "SELECT PRINTF('%.2f', SUM(T.VALOR)) FROM KORVU_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN (%1)")
        .arg([&] { QStringList s; for (int k : abertos) s << QString::number(k); return s.join(u','); }())));
    // Kept beside the pictures, to be read as the clerk reads it.
    const QString pdf = QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_lista/listagem.pdf");
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_lista"));
    // The folder outlives the run, so the file of an earlier run is removed; if the export failed,
    // the old listing would otherwise be read in its place.
    QFile::remove(pdf);
    ScopedFormDriver driver;
    // Registers what to do when the preview opens. The handler runs inside the click on B_Print
    // further down, which comes back only after the handler has closed the form.
    driver.Expect(QStringLiteral("F_Preview"), [&](QDialog& form) {
        auto& preview = static_cast<TF_Preview&>(form);
        auto* relatorio = dynamic_cast<TppRelatorioTitulosReceber*>(preview.Report());
        // EXPECT followed by an if, and not ASSERT: the lambda returns a value, and gtest's ASSERT
        // macros need a function returning void.
        EXPECT_NE(relatorio, nullptr);
        if (relatorio) {
            EXPECT_EQ(relatorio->TotalOriginal, original);
            EXPECT_EQ(relatorio->TotalRecebido, Currency::Parse(QStringLiteral("400,00")));  // 3607's part
            // The face values per currency, summed apart from the list by the titles' indexes.
            QMap<QString, Currency> porMoeda;
            // A title without an index counts in the national currency named by the configuration.
            // The groups arrive as one text of "sign=total" pieces parted by semicolons.
            const QStringList linhas = db.Scalar(QStringLiteral(
                "SELECT GROUP_CONCAT(M || '=' || V, ';') FROM (SELECT NVL(I.CIFRA, N.CIFRA) M, PRINTF('%.2f', SUM(T.VALOR)) V"
                " FROM KORVU_FIN.TITULO_RECEBER T LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
                " LEFT JOIN KORVU.CONFIG_KORVU C ON 1 = 1 LEFT JOIN KORVU_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL"
                " WHERE T.DATA_BAIXA IS NULL GROUP BY 1)")).split(u';', Qt::SkipEmptyParts);
            // Splits each piece at its "=": the sign before it is the key, the amount after it the
            // value to compare with the report's map.
            for (const QString& l : linhas)
                porMoeda.insert(l.section(u'=', 0, 0), Currency::Parse(l.section(u'=', 1)));
            EXPECT_EQ(relatorio->TotaisOriginaisPorMoeda, porMoeda);
            // The line of totals per currency has a meaning only with more than one currency, so
            // its caption must be filled exactly in that case.
            EXPECT_EQ(relatorio->ppTotaisMoeda->Caption.startsWith(QStringLiteral("Vr. Original por moeda: ")), porMoeda.size() > 1)
                << relatorio->ppTotaisMoeda->Caption.toStdString();
            // Exported while the preview is open, because the report is reached through it.
            relatorio->ExportToPdf(pdf);
        }
        form.resize(1000, 760);
        QApplication::processEvents();
        foto(form, QStringLiteral("listagem"));
        preview.B_Sair->click();
        return form.result();
    });
    lista->B_Print->click();
    // Zero pending proves that the preview opened. Without this check a button that did nothing
    // would skip every expectation in the handler.
    EXPECT_EQ(driver.Pending(), 0);
    const QString texto = ReportTest::PdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Listagem de Títulos a Receber"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Empresa:"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<Todas>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vr. Atualizado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Emissão: 16/12/2026 10:00:00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(original.ToBR(2))) << original.ToBR(2).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Korvu - Sistemas Corporativos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("KORVU")));
}

// Goes through the refusals first, each with a check that nothing was written, and then two splits
// that succeed. The titles are prepared by SQL between the attempts, so that each one passes the
// earlier refusals and reaches the rule it is meant for.
TEST_F(ReceberLista, TresParcelasDeTrintaDiasDeUmTituloDeCem)
{
    status(true, true, true);
    lista->B_PesquisaClick();
    // One dialog object serves all the attempts, so whatever it keeps from one title would show up
    // in the next.
    TF_GerarParcelasContasReceber gerador(lista.get());
    // The dialog splits the current record of the list's query. That is why a Locate stands before
    // a change of title, and an ASSERT on it, since a miss would split some other title.
    gerador.MainTable = lista->Q_Titulo_Receber;

    // A number of the series already used: nothing of it is kept.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                           " CODIGO_CLIENTE, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR)"
                           " VALUES (3699, 1, 1, 3603, '36030/3', 2, 3101, '2026-10-01', '2027-01-30', 10)"));
    ASSERT_TRUE(lista->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), 3604));
    ScopedFormDriver driver;
    // 3604 is invoiced (origin "F"): its value is the invoice's, the register would not change it.
    driver.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& form) {
        gerador.Edit1->setText(QStringLiteral("3"));
        // The answer to the confirmation is given before the click, because the question is asked
        // and answered inside it.
        dialogs.Answer(mrYes);
        gerador.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text,
                  QStringLiteral("Operação não permitida! O título 36030/1 veio do faturamento e não pode ser dividido em parcelas: as"
                                 " parcelas de uma nota fiscal vêm do faturamento. Nada foi gravado."));
        gerador.B_Sair->click();
        return form.result();
    });
    gerador.ShowModalForm();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3604")), QStringLiteral("3200"));
    // The origin is changed so that the invoice rule no longer stops 3604 and the next attempt
    // gets as far as the number already in use.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ORIGEM = 'D' WHERE SEQUENCIAL_TITULO_RECEBER = 3604"));
    driver.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& form) {
        gerador.Edit1->setText(QStringLiteral("3"));
        dialogs.Answer(mrYes);
        gerador.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número,"
                                                      " cliente, data emissão, espécie e empresa!"));
        gerador.B_Sair->click();
        return form.result();
    });
    gerador.ShowModalForm();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3604")), QStringLiteral("3200"));
    // 36030/2 was free, so its absence shows that the instalments are kept together or not at all.
    // The first title must also still have its whole 3200.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '36030/2'")), QStringLiteral("0"));
    EXPECT_EQ(gerador.v_new_sequencial, 0);

    // A number without the separator is all instalment, and an empty customer is a customer
    // like any other: 36062 without a customer stops the series of 36060.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                           " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR)"
                           " VALUES (3698, 1, 1, '36062', 3, 3102, '2026-12-01', '2027-03-05', 10)"));
    ASSERT_TRUE(lista->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), 3606));
    // 3606 is approved, and 3612 awaits approval: the value their approval speaks of stays.
    for (const auto& [chave, texto] :
         {std::pair{3606, "Operação não permitida! O título 36060 já foi aprovado e não pode ser dividido em parcelas: as novas parcelas"
                          " não passaram pela aprovação. Nada foi gravado."},
          std::pair{3612, "Operação não permitida! O título 36120 está aguardando aprovação e não pode ser dividido em parcelas: o"
                          " aprovador decide sobre o título como ele foi enviado. Nada foi gravado."}}) {
        // Located again in each round, as the two cases are different titles.
        ASSERT_TRUE(lista->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), chave));
        driver.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& form) {
            gerador.Edit1->setText(QStringLiteral("2"));
            dialogs.Answer(mrYes);
            gerador.B_OK->click();
            EXPECT_EQ(dialogs.Last().Text, QString::fromUtf8(texto));
            gerador.B_Sair->click();
            return form.result();
        });
        gerador.ShowModalForm();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(VALOR, '/') FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (3606, 3612)")),
              QStringLiteral("2500/310.75"));
    // Takes the approval away from 3606, so that the attempt is stopped by the number in use and
    // no longer by the approval.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 3606"));
    ASSERT_TRUE(lista->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), 3606));
    driver.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& form) {
        gerador.Edit1->setText(QStringLiteral("3"));
        dialogs.Answer(mrYes);
        gerador.B_OK->click();
        EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("Operação não permitida! Já existe um título a receber")));
        gerador.B_Sair->click();
        return form.result();
    });
    gerador.ShowModalForm();
    // Both spellings are looked for: a number without a separator must not gain one in its next
    // instalment, and neither form may remain after the refusal.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO IN ('36061', '/36061')")),
              QStringLiteral("0"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3606")), QStringLiteral("2500"));
    // With the clashing title gone, the same 3606 can be split in the attempt that follows.
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3698"));
    driver.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& form) {
        gerador.Edit1->setText(QStringLiteral("2"));
        gerador.rbFixo->click();
        dialogs.Answer(mrYes);
        gerador.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Parcelas geradas com sucesso !"));
        // Put back before leaving, because the same dialog is used again below for a title whose
        // interval of days is typed.
        gerador.rbProjecao->click();
        gerador.B_Sair->click();
        return form.result();
    });
    gerador.ShowModalForm();
    // 2500 in two gives 1250.00 each. With rbFixo chosen both carry the due date 2027-01-05, and
    // the new title has no customer, like the one it came from.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(NUMERO_TITULO || ' ' || DATA_VENCIMENTO || ' ' || PRINTF('%.2f', VALOR)"
                                       " || ' ' || IFNULL(CODIGO_CLIENTE, '-'), '; ') FROM (SELECT * FROM KORVU_FIN.TITULO_RECEBER"
                                       " WHERE NUMERO_TITULO IN ('36060', '36061') ORDER BY NUMERO_TITULO)")),
              QStringLiteral("36060 2027-01-05 1250.00 -; 36061 2027-01-05 1250.00 -"));

    // A settled title keeps its value.
    ASSERT_TRUE(lista->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), 3605));
    driver.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& form) {
        gerador.Edit1->setText(QStringLiteral("2"));
        dialogs.Answer(mrYes);
        gerador.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Operação não permitida! O título 36050 está liquidado desde 14/09/2026 e não pode"
                                                      " ser dividido em parcelas: não há valor em aberto. Nada foi gravado."));
        // An empty quantity is told as such.
        gerador.Edit1->clear();
        gerador.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Digite a quantidade de parcelas !"));
        gerador.B_Sair->click();
        return form.result();
    });
    gerador.ShowModalForm();

    // 100,00 in three instalments, thirty days apart: the title keeps 33,33 and two new ones
    // follow, the remainder on the last. The bank's number given to the title stays its own.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000999' WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
    ASSERT_TRUE(lista->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), 3610));
    driver.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& form) {
        EXPECT_TRUE(gerador.Edit2->isVisible());
        // What each instalment carries, for this title and not the one the dialog last showed.
        EXPECT_EQ(gerador.Label7->text(), QStringLiteral("100,00"));
        gerador.Edit1->setText(QStringLiteral("3"));
        // 100,00 divided by 3 is 33,33 with one cent left over; two instalments make 66,66 and the
        // last takes the remaining 33,34.
        EXPECT_EQ(gerador.Label7->text(), QStringLiteral("33,33 (a última 33,34)"));
        // Thirty days are counted from one due date to the next and not month by month: 11/01/2027
        // leads to 10/02/2027 and then, February having 28 days, to 12/03/2027.
        gerador.Edit2->setText(QStringLiteral("30"));
        foto(form, QStringLiteral("parcelas"));
        dialogs.Answer(mrYes);
        gerador.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Parcelas geradas com sucesso !"));
        gerador.B_Sair->click();
        return form.result();
    });
    gerador.ShowModalForm();
    // One text for the three titles in order of number: due date, amount, approval state,
    // customer, settlement and bank number. The empty ones become "-", since a null would wipe out
    // the whole title from the concatenation.
    EXPECT_EQ(db.Scalar(QStringLiteral(
                  "SELECT GROUP_CONCAT(NUMERO_TITULO || ' ' || DATA_VENCIMENTO || ' ' || PRINTF('%.2f', VALOR) || ' ' || SITUACAO_APROVACAO"
                  " || ' ' || CODIGO_CLIENTE || ' ' || IFNULL(DATA_BAIXA, '-') || ' ' || IFNULL(NUMERO_TITULO_BANCO, '-'), '; ')"
                  " FROM (SELECT * FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '36100/%' ORDER BY NUMERO_TITULO)")),
              QStringLiteral("36100/1 2027-01-11 33.33 P 3603 - 00000999; 36100/2 2027-02-10 33.33 P 3603 - -;"
                             " 36100/3 2027-03-12 33.34 P 3603 - -"));
    // Summed again by the database, so a cent lost or gained in the rounding would show even if
    // the lines above were changed together with the code.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT PRINTF('%.2f', SUM(VALOR)) FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '36100/%'")),
              QStringLiteral("100.00"));
    // After a split that succeeded, this field holds the key of the last instalment created, here
    // 36100/3; after the refused attempt above it was 0.
    EXPECT_EQ(gerador.v_new_sequencial,
              db.Scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '36100/3'")).toDouble());
}

namespace {
// Stands for the title's detail form: the list's actions reach it only when the list's rights allow.
class DetalheSubstituto : public TF_DetailGrid2 {
public:
    explicit DetalheSubstituto(QWidget* parent) : TF_DetailGrid2(parent)
    {
        // The driver recognises a form by its object name, so this text must be the one given to
        // Expect in the test below.
        setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    }
};
}  // namespace

// A user without the rights of the register: new, change, delete and the instalments are refused
// by each action itself, though its button was enabled behind the list's back.
TEST_F(ReceberLista, DireitosConferidosEmCadaAcao)
{
    // The row refuses insert, update and delete on the list's form to the user of the session. It
    // names the list and not the detail form, as the rights checked are the list's.
    db.Exec(QStringLiteral("INSERT INTO KORVU.DIREITO_FORMULARIO (NOME_USUARIO, FORMULARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                           " VALUES ('KORVU', 'F_Titulo_Receber_Novo', 1, 1, 1)"));
    DetalheSubstituto detalhe(lista.get());
    // The list opens its detail form through this pointer, so the substitute is reached in place
    // of the form that the list created.
    lista->F_Titulo_Receber_Novo_Detalhe = &detalhe;
    // The list was already shown in SetUp, before the rights row existed, so FormShow is run again
    // to read the rights.
    lista->FormShow();
    EXPECT_FALSE(lista->B_Novo->isEnabled());
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    EXPECT_EQ(lista->B_Altera->text(), QStringLiteral("&Visualiza"));
    status(true, true, true);
    lista->B_PesquisaClick();
    ASSERT_TRUE(lista->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), 3610));
    // Number of titles and sum of their values in one text: an added, deleted or divided title
    // would change one or both.
    const QString antes = db.Scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(VALOR) FROM KORVU_FIN.TITULO_RECEBER"));

    // Only a read-only view of the title may open.
    bool vista = false;
    ScopedFormDriver driver;
    // A single expectation serves two clicks. It must still be pending after the click for a new
    // title, and is used up by the read-only view opened afterwards.
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        vista = true;
        EXPECT_FALSE(detalhe.B_Grava->isEnabled());
        return form.result();
    });
    // The button is enabled by hand because click() does nothing on a disabled one; the refusal
    // has to come from the action itself.
    lista->B_Novo->setEnabled(true);
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 1) << "a inclusão abriu o título";
    EXPECT_NE(lista->Q_Titulo_Receber->State(), dsInsert);
    lista->B_Altera->click();
    EXPECT_TRUE(vista);
    EXPECT_NE(lista->Q_Titulo_Receber->State(), dsEdit);

    // The count before the click tells a message shown by the delete apart from one shown earlier.
    const auto mensagens = dialogs.Shown().size();
    lista->B_Exclui->setEnabled(true);
    lista->B_Exclui->click();
    ASSERT_EQ(dialogs.Shown().size(), mensagens + 1);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Operação não permitida! O usuário não tem permissão para excluir registros neste formulário."));

    // The instalment dialog has no disabled button to rely on here, so the refusal must come from
    // its own confirmation, and it speaks of both rights that a split uses: insert and change.
    TF_GerarParcelasContasReceber gerador(lista.get());
    gerador.MainTable = lista->Q_Titulo_Receber;
    driver.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& form) {
        gerador.Edit1->setText(QStringLiteral("3"));
        dialogs.Answer(mrYes);
        gerador.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text,
                  QStringLiteral("Operação não permitida! O usuário não tem permissão para incluir e alterar títulos a receber."));
        gerador.B_Sair->click();
        return form.result();
    });
    gerador.ShowModalForm();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(VALOR) FROM KORVU_FIN.TITULO_RECEBER")), antes);
    // The substitute lives on this function's stack and is gone before the fixture destroys the
    // list, so the list must not keep its address.
    lista->F_Titulo_Receber_Novo_Detalhe = nullptr;
}

// Opens the inconsistencies from the button in the GERADO cell and checks that they belong to the
// row's title and can only be read.
TEST_F(ReceberLista, InconsistenciasDoTitulo)
{
    status(true, false, true);
    lista->B_PesquisaClick();
    const int r = linha(3604);
    ASSERT_GE(r, 0);
    // The row is made current first, as a click in the grid would do, so the dialog finds title
    // 3604 as the current record.
    lista->view_TituloReceber->FocusRow(r);
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Inconsistencias"), [&](QDialog& form) {
        auto& f = static_cast<TF_Titulo_Receber_Inconsistencias&>(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Detalhes Inconsistência"));
        EXPECT_EQ(f.Q_Inconsistencias->RecordCount(), 1);
        EXPECT_TRUE(f.Q_Inconsistencias->FieldByName(QStringLiteral("MENSAGEM")).AsString().startsWith(QStringLiteral("Não está homologada")));
        EXPECT_FALSE(f.B_Novo->isVisible());
        EXPECT_FALSE(f.B_Grava->isVisible());
        foto(form, QStringLiteral("inconsistencias"));
        f.B_Sair->click();
        return form.result();
    });
    // The signal stands for the click on the cell's button. The dialog opens and closes inside
    // this emit, so the driver can be checked right after it.
    emit lista->view_TituloReceber->CellButtonClicked(r, lista->view_TituloReceber->ColumnByFieldName(QStringLiteral("GERADO")));
    EXPECT_EQ(driver.Pending(), 0);
}

// Takes the instruction dialog through codes that are refused, codes with different kinds of
// complement, a date that does not exist and one that does, all in one visit, and then reads the
// saved row.
TEST_F(ReceberLista, InstrucaoDoTitulo)
{
    // The detail form's instruction rows of title 3603, and the title in edit.
    TQuery instrucoes;
    // The dataset that the detail form would supply. The instruction's code is given the name the
    // dialog works with, and the description comes by a LEFT JOIN. Title 3603 has no instruction,
    // so the set opens empty.
    instrucoes.SetSQLText(QStringLiteral("SELECT IT.SEQUENCIAL_TITULO_RECEBER, IT.DATA, IT.CODIGO_INSTRUCAO CODIGO_INSTRUCAO_COBRANCA, IC.DESCRICAO,"
                                         " IT.COMPLEMENTO, IT.OBSERVACAO FROM KORVU_FIN.INSTRUCAO_TITULO IT"
                                         " LEFT JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
                                         " WHERE IT.SEQUENCIAL_TITULO_RECEBER = 3603"));
    TUpdateSQL upd;
    // The parameters carry the names of the dataset's fields, from which their values are filled
    // when the row is applied. The title's key is fixed, as the test deals with one title.
    upd.InsertSQL = {QStringLiteral("INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO, DATA, COMPLEMENTO,"
                                    " OBSERVACAO) VALUES (3603, :CODIGO_INSTRUCAO_COBRANCA, TRUNC(:DATA), :COMPLEMENTO, :OBSERVACAO)")};
    instrucoes.UpdateObject = &upd;
    // With cached updates the new row stays in memory until it is applied, so a refused save
    // leaves the table untouched.
    instrucoes.CachedUpdates = true;
    // As the detail form dates a new instruction of a title in edit.
    instrucoes.AfterInsert = [](TDataSet* d) { d->FieldByName(QStringLiteral("DATA")).SetAsDate(QDate(2026, 12, 16)); };
    instrucoes.Open();
    status(true, false, true);
    lista->B_PesquisaClick();
    ASSERT_TRUE(lista->Q_Titulo_Receber->Locate(QStringLiteral("CHAVE"), 3603));
    // The state of the title decides whether the date can be typed: in edit the date field must be
    // disabled, which the handler checks first.
    lista->Q_Titulo_Receber->Edit();

    TF_Titulo_Receber_Novo_Detalhe_Instrucao f;
    f.TituloReceber = lista->Q_Titulo_Receber;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Detalhes Instrução"));
        EXPECT_FALSE(f.DBEdit3->isEnabled());  // the title is in edit: the date is not typed
        EXPECT_TRUE(f.DBEdit1->isEnabled());
        TField& codigo = instrucoes.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
        // Not offered for receivables.
        codigo.SetAsInteger(10);
        EXPECT_THROW(f.DBEdit1Exit(), EAbort);
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("A instrução de cobrança informada não é válida."));
        // Another user's instruction names the user and the instruction.
        suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
        codigo.SetAsInteger(31);
        EXPECT_THROW(f.DBEdit1Exit(), EAbort);
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Operação não permitida! Usuário: \"FINANCEIRO\", não tem permissão na instrução"
                                                      " de cobrança: \"Alteração de outros dados\".  Por favor, verifique"));
        suitedb::Session(db.Handle()).usuario = QStringLiteral("KORVU");
        // A value complement is typed (the amount of the instruction, as on the list's instruction
        // form); a date complement has its mask.
        codigo.SetAsInteger(4);
        f.DBEdit1Exit();
        EXPECT_EQ(instrucoes.FieldByName(QStringLiteral("COMPLEMENTO")).AsString(), QString());
        EXPECT_TRUE(f.DBEdit4->isEnabled());
        EXPECT_FALSE(f.DBEdit4->isReadOnly());
        // Three codes in turn show that the complement's edit follows the instruction: 4 opens it
        // for an amount, 2 closes it, 6 opens it again with a date mask.
        codigo.SetAsInteger(2);
        f.DBEdit1Exit();
        EXPECT_FALSE(f.DBEdit4->isEnabled());
        codigo.SetAsInteger(6);
        f.DBEdit1Exit();
        EXPECT_TRUE(f.DBEdit4->isEnabled());
        EXPECT_TRUE(f.DBEdit4->inputMask().startsWith(QStringLiteral("99/99/9999")));
        EXPECT_EQ(instrucoes.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Alteração de vencimento"));
        EXPECT_EQ(instrucoes.FieldByName(QStringLiteral("COMPLEMENTO")).AsString(), QString());  // the "." of before is gone
        // 31/02/2026 is no date: refused, the dialog stays open and nothing is written.
        f.DBEdit4->setFocus();
        // In a masked edit the typing starts at the cursor, so the cursor is taken to the first
        // position; false keeps the text unselected.
        f.DBEdit4->home(false);
        QTest::keyClicks(f.DBEdit4, QStringLiteral("31022026"));
        // Passes the typed text from the edit to its field, which the save then reads.
        f.DBEdit4->UpdateRecord();
        // Earlier messages are dropped, so the comparison after the save proves that one message
        // was shown and no other.
        dialogs.Clear();
        f.B_Grava->click();
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Data inválida. Por favor, verifique!")});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 3603")),
                  QStringLiteral("0"));
        f.DBEdit4->setFocus();
        // The refused date is cleared first, so the new digits do not mix with the old ones in the
        // mask.
        f.DBEdit4->clear();
        f.DBEdit4->home(false);
        QTest::keyClicks(f.DBEdit4, QStringLiteral("20012027"));
        f.DBEdit4->UpdateRecord();
        f.DBMemo1->setPlainText(QStringLiteral("Cliente pediu prorrogação por telefone."));
        // The code was set on the field and not typed, so the edit is refreshed from it before the
        // picture.
        f.DBEdit1->DataToText();
        foto(form, QStringLiteral("instrucao"));
        f.B_Grava->click();
        return form.result();
    });
    // Starts a new row and opens the dialog on it; the handler above runs inside this call.
    // AfterInsert has by then dated the row 16/12/2026, which the disabled date edit could not do.
    f.NovoRegistro(&instrucoes);
    EXPECT_EQ(driver.Pending(), 0);
    // The date complement is stored as the text typed, 20/01/2027, while the instruction's own
    // date is a database date.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CODIGO_INSTRUCAO || '|' || DATA || '|' || COMPLEMENTO || '|' || OBSERVACAO"
                                       " FROM KORVU_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 3603")),
              QStringLiteral("6|2026-12-16|20/01/2027|Cliente pediu prorrogação por telefone."));
    // Ends the edit begun above without saving, so the title itself stays as it was.
    lista->Q_Titulo_Receber->Cancel();
}

TEST_F(ReceberLista, ObservacaoDaInstrucaoComBarraSoQuandoLonga)
{
    TQuery instrucao;
    // The two sides of the limit: 500 characters still show no scroll bar, 501 show one.
    for (int tamanho : {500, 501}) {
        // The same query serves both rounds, so it is closed before its text and parameter are set
        // again.
        instrucao.Close();
        // A remark the collection desk would write, cut to the length of the case.
        const QString frase = QStringLiteral("Cliente informou por telefone que o pagamento será feito após o recebimento da fatura do"
                                             " seu próprio cliente; pediu nova data de vencimento e desconto dos juros. ");
        QString texto;
        // The sentence is repeated until it reaches the length and the surplus is then cut, so the
        // text has exactly the size of the case.
        while (texto.size() < tamanho)
            texto += frase;
        texto.truncate(tamanho);
        // The remark comes back as the single row of a select on its own parameter, so the dialog
        // gets a dataset without any instruction being stored.
        instrucao.SetSQLText(QStringLiteral("SELECT :T OBSERVACAO FROM KORVU.DUAL"));
        instrucao.ParamByName(QStringLiteral("T")).SetAsString(texto);
        instrucao.Open();
        TF_Titulo_Receber_Novo_Observacao_Instrucao f;
        f.Instrucao = &instrucao;
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"), [&](QDialog& form) {
            EXPECT_EQ(f.DBMemo1->toPlainText().size(), tamanho);
            // The policy is compared and not whether a bar happens to be visible, so the result
            // does not depend on the font or the size of the memo.
            EXPECT_EQ(f.DBMemo1->verticalScrollBarPolicy(), tamanho > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            EXPECT_TRUE(f.DBMemo1->isReadOnly());
            EXPECT_FALSE(f.B_OK->isVisible());
            EXPECT_EQ(f.B_Cancela->text(), QStringLiteral("&Sair"));
            if (tamanho > 500)
                foto(form, QStringLiteral("observacao_instrucao"));
            f.B_Cancela->click();
            return form.result();
        });
        f.ShowModalForm();
    }
}

// Opens an existing collection comment without a next date, adds the date, changes the text and
// checks that both reach the database.
TEST_F(ReceberLista, AcompanhamentoDeCobranca)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER,"
                           " DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (1, 3603, '2026-12-10', 'Cliente não atendeu.', 'KORVU')"));
    TQuery comentarios;
    // The alias is quoted to keep its small letters, the same spelling as the :comentario
    // parameter of the update below.
    comentarios.SetSQLText(QStringLiteral("SELECT ID_COMENTARIO_TITULO_RECEBER, COMENTARIO \"comentario\", DATA_PROX_OCORRENCIA"
                                          " FROM KORVU_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3603"));
    TUpdateSQL upd;
    // The row is found by the OLD_ parameter, which carries the key as it was when read. TRUNC
    // drops the time, so the next contact is stored as a plain date.
    upd.ModifySQL = {QStringLiteral("UPDATE KORVU_FIN.COMENTARIO_TITULO_RECEBER SET COMENTARIO = :comentario,"
                                    " DATA_PROX_OCORRENCIA = TRUNC(:DATA_PROX_OCORRENCIA) WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER")};
    comentarios.UpdateObject = &upd;
    comentarios.CachedUpdates = true;
    comentarios.Open();
    TF_Acompanhamento_Titulo_Receber f;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Acompanhamento_Titulo_Receber"), [&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Acompanhamento de Cobrança"));
        // No next date: the box off and the date off.
        EXPECT_FALSE(f.CheckBox1->isChecked());
        EXPECT_FALSE(f.cxDBDateEdit1->isEnabled());
        EXPECT_EQ(f.cxDBRichEdit1->toPlainText(), QStringLiteral("Cliente não atendeu."));
        // A real click, because the box's reaction is under test: it has to enable the date before
        // one can be set.
        f.CheckBox1->click();
        EXPECT_TRUE(f.cxDBDateEdit1->isEnabled());
        f.cxDBDateEdit1->setDate(QDate(2026, 12, 21));
        f.cxDBRichEdit1->setPlainText(QStringLiteral("Cliente não atendeu. Ligar na segunda."));
        foto(form, QStringLiteral("acompanhamento"));
        f.B_Grava->click();
        return form.result();
    });
    // Opens the dialog on the row already there. The handler ends with the save, so on return the
    // cached change must have been written, which the query below reads.
    f.AlteraRegistro(&comentarios);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COMENTARIO || '|' || DATA_PROX_OCORRENCIA FROM KORVU_FIN.COMENTARIO_TITULO_RECEBER")),
              QStringLiteral("Cliente não atendeu. Ligar na segunda.|2026-12-21"));
}

// Prints the divergences twice: with rows of two users, where those of the session's user alone
// may appear, and with none at all.
TEST_F(ReceberLista, RelatorioDeDivergenciasDaHomologacaoComOLogotipo)
{
    // Two rows belong to the user KORVU and to execution 1. The third has another user and
    // execution and a text found nowhere else, so its presence in the PDF would be plain to see.
    db.Exec(QStringLiteral(
        "INSERT INTO KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER,"
        " CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO, USUARIO, ID_EXECUCAO) VALUES"
        " (2404, 2404, 3601, 'CARTEIRA', '109', '112', 'KORVU', 1),"
        " (2404, 2404, 3601, 'AGENCIA', '0057', '0058', 'KORVU', 1),"
        " (2404, 2404, 3601, 'CONVENIO', 'de outro usuario', 'x', 'FINANCEIRO', 2)"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("divergencias.pdf"));
    {
        // Inside a block, so this report and its expectation are gone before the empty one is
        // prepared below.
        TF_Rel_DivergenciaHomologacao r(lista.get());
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Preview"), [&](QDialog& form) {
            EXPECT_EQ(r.Q_DivergenciaHomologacaoBoleto->RecordCount(), 2);  // the user's alone
            // Checks that a logo was loaded into the report before printing; the images in the PDF
            // are checked apart, further down.
            EXPECT_FALSE(r.ppImage_Logo->Picture.isNull());
            r.ppR_DivergenciaHomologacao->ExportToPdf(pdf);
            form.resize(1000, 760);
            QApplication::processEvents();
            foto(form, QStringLiteral("divergencias_homologacao"));
            static_cast<TF_Preview&>(form).B_Sair->click();
            return form.result();
        });
        r.Pr_ImprimeDivergenciaHomologacao();
        // The report's query must be closed once the preview ends, so the next print reads the
        // divergences again.
        EXPECT_FALSE(r.Q_DivergenciaHomologacaoBoleto->Active());
    }
    const QString texto = ReportTest::PdfText(pdf);
    // Each text is looked for by itself, without regard to its place on the page: the headings,
    // the bank data of account 2404 and both divergences. The whole PDF text is printed when one
    // is missing.
    for (const char* esperado : {"Divergências Homologação Boleto", "Empresa:", "(01)Korvu Demonstração Indústria e Comércio Ltda",
                                 "Banco:", "341 - Itaú Unibanco S.A.", "Agência:", "0057 - Agência 0057", "Conta Corrente:",
                                 "Espécie Cobrança:", "2404 - Cobrança bancária 109", "Campo Alterado",
                                 "Valor Antigo", "Valor Novo", "CARTEIRA", "112", "AGENCIA", "0058", "VORLANZA Software", "KORVU",
                                 "Emissão: 16/12/2026 10:00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The account's name is read from the demo data, so a change of that name does not break the
    // check.
    EXPECT_TRUE(texto.contains(QStringLiteral("12345-7 - ") + db.Scalar(QStringLiteral(
                    "SELECT NOME FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2404")))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("de outro usuario")));
    // Asks for at least three lines in the image listing; with fewer, the listing itself is
    // printed to show what was found.
    EXPECT_FALSE(ReportTest::PdfImages(pdf).trimmed().split(u'\n').size() < 3) << ReportTest::PdfImages(pdf).toStdString();

    // Without divergences the report previews an empty page.
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"));
    // A second report object, so nothing read by the first one can be carried into the empty
    // preview.
    TF_Rel_DivergenciaHomologacao vazio(lista.get());
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Preview"), [&](QDialog& form) {
        EXPECT_EQ(vazio.Q_DivergenciaHomologacaoBoleto->RecordCount(), 0);
        static_cast<TF_Preview&>(form).B_Sair->click();
        return form.result();
    });
    vazio.Pr_ImprimeDivergenciaHomologacao();
    // Shows that the preview did open with no rows, and that the report did not end quietly before
    // it.
    EXPECT_EQ(driver.Pending(), 0);
}
