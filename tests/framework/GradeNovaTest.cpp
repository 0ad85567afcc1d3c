// The newer grid's views (sorting by titles, bands), the list base printing them through the
// generation-5 listing, and the smaller pieces: the multi-selection search's double click, the
// filter's parameters kept with their types, the spreadsheet-opening failure text and the
// common data folder.
#include "framework/C_EntryGrid2.h"
#include "framework/C_FiltroGlobal.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/C_Print_Form5.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/U_Listagem5.h"
#include "framework/U_Preview.h"
#include "framework/cxGridDBBandedTableView.h"
#include "platform/core/Currency.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Exercises a grid view bound to a query on a test database, then the form code that prints from
// such a view, searches, filters and opens spreadsheets. The fixture opens the query before
// binding the view, so a test starts on loaded rows and shares one cursor between query and grid.
// Tests that open a modal form register a handler first, since the click or Open call that follows
// blocks until the form closes. The plain tests at the end build what they need themselves,
// without the fixture.
class GradeNovaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        q.SetSQLText(QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, CEP, CIDADE FROM KORVU_MAT.FORNECEDOR ORDER BY 1"));
        q.DefineField(QStringLiteral("CODIGO_FORNECEDOR"), ftInteger);
        q.Open();
        visao.AddBand(QStringLiteral("Fornecedor"));
        visao.AddBand(QStringLiteral("Endereço"));
        visao.AddColumn(ColunaGrade(QStringLiteral("Código"), QStringLiteral("CODIGO_FORNECEDOR"), 60));
        visao.AddColumn(ColunaGrade(QStringLiteral("Razão Social"), QStringLiteral("RAZAO_SOCIAL"), 220));
        TcxGridDBColumn cep = ColunaGrade(QStringLiteral("CEP"), QStringLiteral("CEP"), 80, 1);
        // Hidden but still added, so it keeps index 2. The title clicks, the hidden-column check
        // and the listing test all count on these positions.
        cep.Visible = false;
        visao.AddColumn(cep);
        TcxGridDBColumn cidade = ColunaGrade(QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 120, 1);
        // Gives the sorting test a title whose click must change nothing.
        cidade.Sortable = false;
        visao.AddColumn(cidade);
        visao.SetDataSet(&q);
    }

    // Flattens the view's sort entries into pairs, in priority order, so a whole sort state can be
    // compared with one literal list.
    QList<std::pair<int, Qt::SortOrder>> ordem() const
    {
        QList<std::pair<int, Qt::SortOrder>> r;
        for (const auto& o : visao.Ordenacao())
            r << std::pair{o.Coluna, o.Direcao};
        return r;
    }

    // Declaration order matters: members are destroyed in reverse, so the view goes before the
    // query it points to, the dialog scope before the service it refers to, and the database last.
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    TQuery q;
    TcxGridDBBandedTableView visao;
};

}  // namespace

TEST_F(GradeNovaTest, TitulosOrdenamUmaOuVariasColunas)
{
    QSignalSpy mudou(&visao, &TcxGridDBTableView::SortingChanged);
    const auto A = Qt::AscendingOrder;
    const auto D = Qt::DescendingOrder;
    struct Passo {
        int coluna;
        Qt::KeyboardModifiers teclas;
        QList<std::pair<int, Qt::SortOrder>> ordem;
    };
    // The steps build on each other, so their order is part of the test. A plain click sorts by
    // that column alone and flips it when clicked again, Shift adds a column or flips it in place,
    // and Ctrl removes it. From {0 up, 1 down}, Ctrl on 0 leaves {1 down}.
    const Passo passos[] = {
        {1, Qt::NoModifier, {{1, A}}},          {1, Qt::NoModifier, {{1, D}}},          {1, Qt::NoModifier, {{1, A}}},
        {0, Qt::NoModifier, {{0, A}}},          {1, Qt::ShiftModifier, {{0, A}, {1, A}}}, {1, Qt::ShiftModifier, {{0, A}, {1, D}}},
        {0, Qt::ControlModifier, {{1, D}}},     {3, Qt::NoModifier, {{1, D}}},  // not sortable
    };
    for (const Passo& p : passos) {
        visao.CliqueTitulo(p.coluna, p.teclas);
        EXPECT_EQ(ordem(), p.ordem) << p.coluna;
    }
    // Eight clicks but seven signals: the click on the unsortable column must not announce a
    // change.
    EXPECT_EQ(mudou.count(), 7);
}

TEST_F(GradeNovaTest, BandasSobreOsTitulosESelecaoDeVariasLinhas)
{
    visao.resize(600, 300);
    visao.show();
    QApplication::processEvents();
    // The bands take a row of their own above the titles.
    TcxGridDBTableView simples;
    simples.AddColumn(ColunaGrade(QStringLiteral("Código"), QStringLiteral("CODIGO_FORNECEDOR"), 60));
    simples.SetDataSet(&q);
    // A plain view on the same query gives the height of one title row; the banded header must be
    // exactly twice that.
    EXPECT_EQ(visao.horizontalHeader()->sizeHint().height(), 2 * simples.horizontalHeader()->sizeHint().height());
    EXPECT_EQ(visao.Bands(), (QStringList{QStringLiteral("Fornecedor"), QStringLiteral("Endereço")}));
    EXPECT_TRUE(visao.isColumnHidden(2));
    EXPECT_EQ(visao.selectionMode(), QAbstractItemView::ExtendedSelection);
    // Holds only while the query is still on its first record, so it has to run before the cursor
    // is moved below.
    EXPECT_EQ(visao.DisplayText(0, 0), q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString());
    // The current row follows the dataset and the dataset follows a click.
    visao.FocusRow(2);
    // Grid rows count from 0 and record numbers from 1, so row 2 is record 3, and record 1 is row
    // 0 again.
    EXPECT_EQ(q.RecNo(), 3);
    q.SetRecNo(1);
    EXPECT_EQ(visao.currentIndex().row(), 0);
    SaveScreenshot(visao, QStringLiteral("TcxGridDBBandedTableView"));
}

TEST_F(GradeNovaTest, NumeroNegativoUsaASecaoDoFormato)
{
    // The part after the semicolon formats negatives and brings its own minus sign, so none is
    // added: -1234.5 gives -R$ 1.234,50. With a single section, as in the last case, the minus is
    // put in front.
    EXPECT_EQ(FormataNumeroSecoes(QStringLiteral(",0.00;-R$ ,0.00"), -1234.5), QStringLiteral("-R$ 1.234,50"));
    EXPECT_EQ(FormataNumeroSecoes(QStringLiteral(",0.00;-R$ ,0.00"), 1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormataNumeroSecoes(QStringLiteral(",0.00"), -2), QStringLiteral("-2,00"));
}

TEST_F(GradeNovaTest, ListagemDaVisaoTemTodasAsColunasAlinhadasADireita)
{
    const QList<TColunaListagem> c = TF_Listagem5::ColunasDaVisao(&visao);
    // Fatal on a mismatch, because c[2] is indexed right after.
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c[2].Titulo, QStringLiteral("CEP"));
    EXPECT_FALSE(c[2].Visivel);  // hidden, listed all the same
    for (const TColunaListagem& col : c)
        EXPECT_EQ(col.Alinhamento, taRightJustify) << col.Campo.toStdString();

    // The list base prints its banded view through the generation-5 listing.
    TF_EntryGrid2 lista;
    lista.setWindowTitle(QStringLiteral("Fornecedores"));
    lista.MainTable = &q;
    lista.cxGridBandTV = &visao;
    // Qt ignores click() on a disabled button, so without this the preview would not open.
    lista.B_Print->setEnabled(true);
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Preview"), [&](QDialog& form) {
        auto* listagem = dynamic_cast<TF_Listagem5*>(static_cast<TF_Preview&>(form).Report());
        // The fatal ASSERT macros return void and cannot be used in a lambda that returns a value,
        // hence an EXPECT followed by an explicit if.
        EXPECT_NE(listagem, nullptr);
        if (listagem) {
            EXPECT_EQ(listagem->QRLabel1->Caption, QStringLiteral("Listagem Fornecedores"));
            QStringList titulos;
            // The band may hold other kinds of control; the cast keeps just the labels, in their
            // order in the band.
            for (const auto& p : listagem->ColumnHeaderBand1->Controls())
                if (auto* l = dynamic_cast<TQRLabel*>(p.get()))
                    titulos << l->Caption;
            EXPECT_EQ(titulos, (QStringList{"Código", "Razão Social", "CEP", "Cidade"}));
        }
        static_cast<TF_Preview&>(form).B_Sair->click();
        return form.result();
    });
    lista.B_Print->click();
    // Shows that the preview really appeared. Otherwise the checks inside the handler would be
    // skipped unnoticed.
    EXPECT_EQ(driver.Pending(), 0);
}

TEST_F(GradeNovaTest, DuploCliqueDaPesquisaMarcaALinhaSemDesmarcar)
{
    TF_PesquisaGlobal5Report pesquisa;
    pesquisa.parametrosPesquisa.Sql =
        QStringLiteral("SELECT 0 SEL, CODIGO_FORNECEDOR, RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR < 1100");
    pesquisa.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Counted from 0: field 0 is the SEL mark and field 1 the supplier code, which is the value
    // returned for a chosen row.
    pesquisa.parametrosPesquisa.ResultField = 1;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_PesquisaGlobal5Report"), [&](QDialog& d) {
        // The second row ticked already: a double click on it keeps it ticked and chooses.
        pesquisa.Query->SetRecNo(2);
        pesquisa.Query->Edit();
        pesquisa.Query->FieldByName(QStringLiteral("SEL")).SetAsInteger(1);
        pesquisa.Query->Post();
        // Row 1 of the model is record 2, the one just ticked.
        const QModelIndex celula = pesquisa.DBGrid1->model()->index(1, 1);
        emit pesquisa.DBGrid1->doubleClicked(celula);
        return d.result();
    });
    auto r = pesquisa.Open();
    ASSERT_TRUE(r);
    // Had the double click toggled the mark, row 1002 would have been unticked and missing from
    // the result.
    ASSERT_EQ(r->size(), 1);
    EXPECT_EQ(r->first().toInt(), 1002);
}

TEST(FiltroParametros, ValoresVoltamComSeusTipos)
{
    struct Linha {
        QVariant salvo;
        int tipo;
        QVariant esperado;
    };
    // Text is converted to the saved type when it can be: "42" becomes a 64-bit integer. An empty
    // value, an unknown type or text that does not parse as a date comes back unchanged instead of
    // being lost.
    const Linha linhas[] = {
        {QDate(2026, 12, 1), QMetaType::QDate, QDate(2026, 12, 1)},
        {QStringLiteral("2026-12-01"), QMetaType::QDate, QDate(2026, 12, 1)},
        {QStringLiteral("42"), QMetaType::LongLong, QVariant::fromValue(qint64(42))},
        {QVariant(), QMetaType::QDate, QVariant()},
        {QStringLiteral("texto"), QMetaType::UnknownType, QStringLiteral("texto")},
        {QStringLiteral("não é data"), QMetaType::QDate, QStringLiteral("não é data")},
    };
    for (const Linha& l : linhas) {
        const QVariant v = ValorComTipo(TParametroFiltro{l.salvo, QStringLiteral("P"), l.tipo});
        EXPECT_EQ(v, l.esperado) << l.salvo.toString().toStdString();
        // Checked apart from the value because QVariant treats equal numbers of different types as
        // equal, so an int 42 would pass the line above.
        EXPECT_EQ(v.metaType(), l.esperado.metaType()) << l.salvo.toString().toStdString();
    }
}

TEST(FiltroParametros, FiltroOcultoMantemOsTiposDosParametrosDaLista)
{
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    TQuery q;
    // Only DESDE narrows the rows. The conditions on DIA and VALOR hold for the values set below
    // and are there to carry a date and a currency through the filter.
    q.SetSQLText(QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR"
                                " WHERE CODIGO_FORNECEDOR >= :DESDE AND :DIA IS NOT NULL AND :VALOR >= 0"));
    q.ParamByName(QStringLiteral("DESDE")).SetAsInteger(1003);
    q.ParamByName(QStringLiteral("DIA")).SetAsDate(QDate(2026, 12, 16));
    q.ParamByName(QStringLiteral("VALOR")).SetAsCurrency(Currency::FromCents(1050));
    TF_EntryGrid2 lista;
    lista.MainTable = &q;
    lista.MainTableFiltro = &q;
    // Taken before filtering, so it holds the statement without the added condition.
    lista.SQL_INICIAL_Filtro = q.SQLText();
    q.Open();
    lista.AplicaFiltro(QStringLiteral("\"CODIGO_FORNECEDOR\" < 1005"));
    EXPECT_TRUE(q.SQLText().contains(QStringLiteral("< 1005")));
    // Applying the filter changes the statement's text, yet the parameters must keep both value
    // and type; a currency turned into plain text or a double would fail here.
    EXPECT_EQ(q.ParamByName(QStringLiteral("DESDE")).Value.metaType(), QMetaType::fromType<qint64>());
    EXPECT_EQ(q.ParamByName(QStringLiteral("DIA")).Value, QVariant(QDate(2026, 12, 16)));
    EXPECT_EQ(q.ParamByName(QStringLiteral("VALOR")).Value.metaType(), QMetaType::fromType<Currency>());
    QStringList codigos;
    for (q.First(); !q.Eof(); q.Next())
        codigos << q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString();
    // The original condition and the filter act together: from 1003 up and below 1005 leaves two
    // codes.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1003"), QStringLiteral("1004")}));
}

TEST(AbrirPlanilha, FalhaDizQueProgramasFaltam)
{
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    TF_Print_Form5 f;
    f.AbrirPlanilha(QStringLiteral("/nao/existe/planilha.xlsx"));
    // Fatal, since Last() is read next and needs a dialog to have been shown.
    ASSERT_EQ(dialogs.Shown().size(), 1);
    // The system's words, then what the opener answered.
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                                  "Verifique se algum destes softwares estão instalado!\r\n"
                                                  "O arquivo /nao/existe/planilha.xlsx não existe e não pôde ser aberto."));
    EXPECT_EQ(dialogs.Last().Caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.Last().Icon, DialogIcon::Warning);
}

TEST(PastaDadosComuns, PrimeiraPastaDeDadosDaMaquina)
{
    // The variable belongs to the whole process, so its value is kept to be put back for later
    // tests.
    const QByteArray antes = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", "/opt/korvu-dados/:/usr/share");
    // The first entry of the colon-separated list wins, and its trailing slash is dropped.
    EXPECT_EQ(PastaDadosComuns(), QStringLiteral("/opt/korvu-dados"));
    qunsetenv("XDG_DATA_DIRS");
    // With the variable unset, the first default directory of the XDG specification applies.
    EXPECT_EQ(PastaDadosComuns(), QStringLiteral("/usr/local/share"));
    // A null value means it was not set at the start, and the unset above already restores that.
    // The EXPECT checks do not stop the test, so this runs even after a failure.
    if (!antes.isNull())
        qputenv("XDG_DATA_DIRS", antes);
}
