// The operation-letter dialog, the generation-2 detail base and the multi-selection search.
#include "framework/C_DetailGrid2.h"
#include "framework/DBGrid.h"
#include "framework/C_Detail_Grid.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/FormDriver.h"
#include "framework/FornecedorForms.h"
#include "platform/data/TDataSetModel.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Smallest form on the operation-letter base: two edits placed on the base's Panel_Client. The
// base supplies the buttons and the letters, and the object name is the one the form driver waits
// for.
class TF_Cidade : public TF_Detail_Grid {
public:
    TF_Cidade()
    {
        setObjectName(QStringLiteral("F_Cidade"));
        setWindowTitle(QStringLiteral("Cidade"));
        auto* layout = new QFormLayout(Panel_Client);
        E_Codigo = new TDBEdit(Panel_Client);
        E_Codigo->setObjectName(QStringLiteral("E_Codigo"));
        E_Razao = new TDBEdit(Panel_Client);
        E_Razao->setObjectName(QStringLiteral("E_Razao"));
        layout->addRow(QStringLiteral("Código:"), E_Codigo);
        layout->addRow(QStringLiteral("Razão Social:"), E_Razao);
        FirstTabField = E_Codigo;
    }
    // Kept apart from the constructor, so a form can also be built without a dataset, as the
    // activation test does.
    void Liga(TDataSet* ds)
    {
        E_Codigo->SetDataSource(ds, QStringLiteral("CODIGO_FORNECEDOR"));
        E_Razao->SetDataSource(ds, QStringLiteral("RAZAO_SOCIAL"));
    }
    TDBEdit* E_Codigo;
    TDBEdit* E_Razao;
};

// Opens the supplier query and binds the form to it. The form is declared after the query and so
// is destroyed before it.
class DetailGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparaQueryFornecedores(q);
        q.Open();
        form.Liga(&q);
    }
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    TQuery q;
    TF_Cidade form;
};

}  // namespace

TEST_F(DetailGridTest, LetraNovoPostaDuasLinhasEOAbandonoCancelaATerceira)
{
    // Taken before the inserts, so the test depends on the rows added and not on how many
    // suppliers the test database has.
    const int antes = q.RecordCount();
    ScopedFormDriver driver;
    // Expect only registers the step. It runs when NovoRegistro below shows the dialog, so its
    // checks see the state of the query at that moment.
    driver.Expect(QStringLiteral("F_Cidade"), [&](QDialog& d) {
        EXPECT_EQ(q.State(), dsInsert);
        for (int codigo : {1601, 1602}) {
            form.E_Codigo->setText(QString::number(codigo));
            form.E_Razao->setText(QStringLiteral("Fornecedor %1").arg(codigo));
            // Stands for typing, since setText alone does not emit textEdited.
            emit form.E_Codigo->textEdited(form.E_Codigo->text());
            emit form.E_Razao->textEdited(form.E_Razao->text());
            // OK posts the row and at once starts another insert with the dialog still open. After
            // two rounds 1601 and 1602 are posted and a third, empty row is pending, which closing
            // the window must cancel.
            form.B_OK->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(q.State(), dsInsert);  // the next row is started
        }
        d.reject();  // the window's close box
        return d.result();
    });
    form.NovoRegistro(&q);
    EXPECT_EQ(q.State(), dsBrowse);  // the row the last OK started is not left pending
    EXPECT_EQ(q.RecordCount(), antes + 2);
    EXPECT_TRUE(q.UpdatesPending());  // posted into the caller's cache, nothing written
    // Both new codes lie above 1600, so a count of 0 shows that neither has reached the table.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR > 1600"), QStringLiteral("0"));
}

TEST_F(DetailGridTest, LetraConsultaDesabilitaOsCamposEOkSoFecha)
{
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Cidade"), [&](QDialog& d) {
        // Consulting disables the fields but leaves OK usable, because here it only closes the
        // dialog: the query stays in browse with nothing to apply.
        EXPECT_FALSE(form.E_Codigo->isEnabled());
        EXPECT_FALSE(form.E_Razao->isEnabled());
        EXPECT_TRUE(form.B_OK->isEnabled());
        form.B_OK->click();
        return d.result();
    });
    form.ConsultaRegistro(&q);
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_FALSE(q.UpdatesPending());
    // The next letter gives the fields back.
    driver.Expect(QStringLiteral("F_Cidade"), [&](QDialog& d) {
        EXPECT_TRUE(form.E_Codigo->isEnabled());
        form.E_Razao->setText(QStringLiteral("Outra"));
        emit form.E_Razao->textEdited(form.E_Razao->text());
        form.B_Cancela->click();
        return d.result();
    });
    // Read before the dialog opens, to show that B_Cancela undoes the text typed over it.
    const QString razao = q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    form.AlteraRegistro(&q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(), razao);
}

TEST_F(DetailGridTest, AtivacaoSemOperacaoLevantaErroEmVezDeEncerrar)
{
    TF_Cidade sem;
    // No operation letter was given to this form, so activation has to raise an exception the
    // caller can catch.
    EXPECT_THROW(sem.FormActivate(), Exception);
    sem.operation = u'X';
    // Written as try and catch because the text of the message is checked too; ADD_FAILURE reports
    // the case in which nothing is thrown.
    try {
        sem.FormActivate();
        ADD_FAILURE() << "an unknown letter must raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Procedimento inválido de ativação do formulário."));
    }
}

namespace {
// Form on the generation-2 base that counts its saves. It has its own object name but takes its
// rights from another form's entry.
class TF_Fornecedor2 : public TF_DetailGrid2 {
public:
    TF_Fornecedor2()
    {
        setObjectName(QStringLiteral("F_Fornecedor2"));
        // The rights are looked up under this name, so the form needs no entry of its own; the
        // test inserts a row for F_Fornecedor only.
        NomeDireitos = QStringLiteral("F_Fornecedor");
        auto* layout = new QFormLayout(Panel_Client);
        E_Razao = new TDBEdit(Panel_Client);
        layout->addRow(QStringLiteral("Razão Social:"), E_Razao);
        FirstTabField = E_Razao;
    }
    int gravacoes = 0;
    void Grava() override
    {
        // Counts the call and then lets the base save, so the test can tell that the button went
        // through the virtual method and that the row was really written.
        ++gravacoes;
        TF_DetailGrid2::Grava();
    }
    TDBEdit* E_Razao;
};
}  // namespace

TEST_F(DetailGridTest, Geracao2GravaPeloMetodoVirtualEHerdaOsDireitos)
{
    db.Exec("INSERT INTO KORVU.DIREITO_FORMULARIO VALUES ('KORVU', 'F_Fornecedor', 0, 0, 0)");
    TF_Fornecedor2 f;
    f.E_Razao->SetDataSource(&q, QStringLiteral("RAZAO_SOCIAL"));
    // Puts the query on the supplier that is first changed and then deleted. Stopping here on
    // failure keeps both operations off some other row.
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1002));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Fornecedor2"), [&](QDialog& d) {
        f.E_Razao->setFocus();
        f.E_Razao->setText(QStringLiteral("José A. da Silva"));
        emit f.E_Razao->textEdited(f.E_Razao->text());
        f.B_Grava->click();
        return d.result();
    });
    f.AlteraRegistro(&q);
    EXPECT_EQ(f.gravacoes, 1);
    // Here the new name is already in the table once the dialog has closed, whereas OK in the
    // first test left its rows in the cache of the query.
    EXPECT_EQ(db.Scalar("SELECT RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1002"), QStringLiteral("José A. da Silva"));

    // The answer is queued first, because ExcluiRegistro asks its question during the call.
    dialogs.Answer(mrYes);
    f.ExcluiRegistro(&q);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1002"), QStringLiteral("0"));
}

// ---------------------------------------------------------------- multi-selection search

namespace {
// Gives each test a fresh search form. A test fills parametrosPesquisa, registers what to do with
// the dialog and calls Open, which returns the chosen values or nothing.
class PesquisaReportTest : public ::testing::Test {
protected:
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    TF_PesquisaGlobal5Report pesquisa;
};
}  // namespace

TEST_F(PesquisaReportTest, ColunaAtivoLigaOFiltroEMarcadosVoltamNaOrdem)
{
    // Makes one supplier inactive, so that the filter the ATIVO column switches on has a row to
    // leave out.
    db.Exec("UPDATE KORVU_MAT.FORNECEDOR SET ATIVO = 0 WHERE CODIGO_FORNECEDOR = 1003");
    pesquisa.parametrosPesquisa.Sql =
        QStringLiteral("SELECT 0 SEL, CODIGO_FORNECEDOR, RAZAO_SOCIAL, ATIVO FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR < 1100");
    pesquisa.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Columns are counted from 0 in the order of the SELECT: SEL is 0 and CODIGO_FORNECEDOR is 1,
    // which is why the result is a list of codes.
    pesquisa.parametrosPesquisa.ResultField = 1;
    pesquisa.parametrosPesquisa.DefaultField = 2;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_PesquisaGlobal5Report"), [&](QDialog& d) {
        EXPECT_TRUE(pesquisa.pnlAtivo->isVisible());
        EXPECT_TRUE(pesquisa.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(pesquisa.Query->RecordCount(), 6);  // the inactive one is out
        // Marking all rows and then inverting leaves none marked, so the two marked by hand below
        // are the whole selection. It also exercises both buttons.
        pesquisa.btnSelecionarTodos->click();
        pesquisa.Query->First();
        pesquisa.btnInverterSelecao->click();
        // Record numbers start at 1 and count only the filtered rows. With 1003 left out, record 2
        // is supplier 1002 and record 4 is supplier 1005.
        pesquisa.Query->SetRecNo(2);
        pesquisa.Query->Edit();
        pesquisa.Query->FieldByName(QStringLiteral("SEL")).SetAsInteger(1);
        pesquisa.Query->Post();
        pesquisa.Query->SetRecNo(4);
        pesquisa.Query->Edit();
        pesquisa.Query->FieldByName(QStringLiteral("SEL")).SetAsInteger(1);
        pesquisa.Query->Post();
        // SEL and ATIVO serve the search itself, for the marks and the filter, and must not be
        // offered in the combo box.
        EXPECT_FALSE(pesquisa.ComboBox1->findText(QStringLiteral("ATIVO")) >= 0);
        EXPECT_FALSE(pesquisa.ComboBox1->findText(QStringLiteral("SEL")) >= 0);
        SaveScreenshot(d, QStringLiteral("TF_PesquisaGlobal5Report"));
        pesquisa.B_OK->click();
        return d.result();
    });
    auto r = pesquisa.Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{QStringLiteral("1002"), QStringLiteral("1005")}));
    EXPECT_FALSE(db.Scalar("SELECT COUNT(*) FROM KORVU_MAT.FORNECEDOR").isEmpty());
    // The parameters are reset.
    EXPECT_TRUE(pesquisa.parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(pesquisa.parametrosPesquisa.utilizaMultiplasSelecao);
}

TEST_F(PesquisaReportTest, UmaLinhaSoDevolveTodasAsColunas)
{
    pesquisa.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 0 SEL, CODIGO_FORNECEDOR, RAZAO_SOCIAL, CEP FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1004");
    pesquisa.parametrosPesquisa.utilizaMultiplasSelecao = true;
    ScopedFormDriver driver;  // exactly one row: chosen without showing the dialog
    auto r = pesquisa.Open();
    ASSERT_TRUE(r);
    // No ResultField is set here, and the whole row comes back in the order of the SELECT,
    // starting with the 0 of SEL.
    EXPECT_EQ(*r, (QStringList{QStringLiteral("0"), QStringLiteral("1004"), QStringLiteral("Energia Paulista S.A."),
                               QStringLiteral("01418-200")}));
}

TEST_F(PesquisaReportTest, NenhumaSituacaoMarcadaAvisaECancelarDevolveNada)
{
    pesquisa.parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, ATIVO FROM KORVU_MAT.FORNECEDOR");
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_PesquisaGlobal5Report"), [&](QDialog& d) {
        const int linhas = pesquisa.Query->RecordCount();
        pesquisa.chkAtivos->click();  // both unchecked now
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        // The warning takes the place of a new search: the rows already listed stay as they were.
        EXPECT_EQ(pesquisa.Query->RecordCount(), linhas);
        pesquisa.B_Cancela->click();
        return d.result();
    });
    // Cancelling returns no value, and the parameters are cleared just as after a choice.
    EXPECT_FALSE(pesquisa.Open());
    EXPECT_TRUE(pesquisa.parametrosPesquisa.Sql.isEmpty());
}

// The query fails before any dialog is shown, so no step is registered with the driver. The user
// gets one error message, which must name the missing table.
TEST_F(PesquisaReportTest, ErroDoBancoEMostradoComoErro)
{
    pesquisa.parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO, NOME FROM KORVU_MAT.TABELA_QUE_NAO_EXISTE");
    ScopedFormDriver driver;
    EXPECT_FALSE(pesquisa.Open());
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Last().Icon, DialogIcon::Error);
    EXPECT_TRUE(dialogs.Last().Text.contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << dialogs.Last().Text.toStdString();

    pesquisa.parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO_FORNECEDOR, ATIVO FROM KORVU_MAT.FORNECEDOR");
    pesquisa.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO = 1 OR 1");
    EXPECT_FALSE(pesquisa.Open());  // a flag column that is no plain name is refused
    // The list of messages is not cleared in between, so this counts the database error and the
    // refused column name together.
    EXPECT_EQ(dialogs.Shown().size(), 2);
}

TEST_F(DetailGridTest, CliqueNoTituloDaGeracao5AcrescentaMarcasUmaVez)
{
    TDBGrid grade;
    grade.SetDataSet(&q);
    TF_Fornecedor f;
    // The title is addressed by its position in the model, which is looked up by name so that it
    // does not depend on the order of the query's columns.
    const int razao = grade.Model()->Columns().indexOf(QStringLiteral("RAZAO_SOCIAL"));
    // The first click finds a query without markers and appends the two marker lines and the ORDER
    // BY after them.
    f.CliqueTitulo(&grade, razao);
    EXPECT_EQ(q.SQL(), (QStringList{kSqlFornecedores, QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                                    QStringLiteral("ORDER BY \"RAZAO_SOCIAL\"")}));
    EXPECT_TRUE(q.Active());
    // The markers are there now, so a second click may only replace the ORDER BY line: still four
    // lines in all, and no second pair of markers.
    f.CliqueTitulo(&grade, grade.Model()->Columns().indexOf(QStringLiteral("CEP")));
    EXPECT_EQ(q.SQL(), (QStringList{kSqlFornecedores, QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                                    QStringLiteral("ORDER BY \"CEP\"")}));
    QStringList ceps;
    // Compares the rows themselves with a sorted copy, since the SQL text alone does not show that
    // the query was opened again.
    for (q.First(); !q.Eof(); q.Next())
        ceps << q.FieldByName(QStringLiteral("CEP")).AsString();
    QStringList ordenados = ceps;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(ceps, ordenados);
}

namespace {

// Paints every other row on a background, chosen: colours and state alone.
class TPinturaAlternada : public TPinturaSoDeCores {
public:
    using TPinturaSoDeCores::TPinturaSoDeCores;
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.row() % 2) {
            // Only the background and the state of odd rows change. Text and font stay those of
            // the model, so the widths must equal the ones measured without any painter.
            o->backgroundBrush = QColor(0xE0, 0xFF, 0xFF);
            o->state |= QStyle::State_Selected;
        }
    }
};

// Writes the second half of the rows in bold: their cells are wider than the same texts above.
class TNegritoAbaixo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        // Doubling the row avoids rounding the half: of 10 rows, 5 to 9 are bold; of 7 rows, 4 to
        // 6.
        o->font.setBold(2 * i.row() >= i.model()->rowCount());
    }
};

// The table view's own width of a column, measured row by row.
struct TGradeMedida : TDBGrid {
    // The qualified call goes past the grid's own sizeHintForColumn to the measurement of
    // QTableView, which serves as the reference.
    int LarguraDaVisao(int coluna) const { return QTableView::sizeHintForColumn(coluna); }
};

}  // namespace

TEST_F(DetailGridTest, LarguraDasColunasEAQueAVisaoMedeLinhaALinha)
{
    // Every supplier twice over (each text repeated, in plain and in bold rows), a column without
    // values and one of formatted numbers: the widths the grid gives are the ones the table view
    // finds measuring each row, with its own cells, a colour painter and a bold one.
    TQuery q2;
    // Joining the table with itself gives n times n rows for n suppliers. Ordering by G first
    // lists all suppliers once per block, so texts from the first rows return further down, in the
    // half written in bold.
    q2.SetSQLText(QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.CEP, F.UF, NULL NADA, G.CODIGO_FORNECEDOR * 1.5 VALOR"
                                 " FROM KORVU_MAT.FORNECEDOR F, KORVU_MAT.FORNECEDOR G ORDER BY G.CODIGO_FORNECEDOR, F.CODIGO_FORNECEDOR"));
    q2.Open();
    // More than one copy of each supplier, and no more rows than the view measures one by one.
    ASSERT_GT(q2.RecordCount(), 3);
    ASSERT_LE(q2.RecordCount(), 1000);
    // Makes the shown text differ from the plain number; the width has to follow the formatted
    // text.
    q2.FieldByName(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("##,###,##0.00");
    TGradeMedida grade;
    grade.SetDataSet(&q2);
    grade.resize(640, 240);
    grade.show();
    // Compares both measurements column by column for the painter now set; the name passed in only
    // labels a failure. A failed ASSERT ends this lambda and not the whole test.
    const auto confere = [&](const char* pintura) {
        ASSERT_EQ(grade.Model()->columnCount(), 6);
        for (int c = 0; c < grade.Model()->columnCount(); ++c)
            EXPECT_EQ(grade.sizeHintForColumn(c), grade.LarguraDaVisao(c)) << pintura << ", coluna " << c;
    };
    confere("própria");
    TPinturaAlternada cores(&grade);
    grade.setItemDelegate(&cores);
    confere("cores");
    TNegritoAbaixo negrito(&grade);
    // A bold repeat is wider than the same text in plain type, so a grid that measured each
    // distinct text only once would come out too narrow here.
    grade.setItemDelegate(&negrito);
    confere("negrito");
    // The view does not own its delegate, and both painters are locals that are destroyed before
    // the grid, so it is detached from them first.
    grade.setItemDelegate(nullptr);
}

TEST_F(DetailGridTest, ConsultaDaGeracao5DevolveOEstadoQueGravaTinha)
{
    TF_Fornecedor f;
    f.Liga(&q);
    f.Grava1->setEnabled(false);  // the derived form had switched saving off
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [&](QDialog& d) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.B_Novo->isEnabled());
        f.B_Sair->click();
        return d.result();
    });
    f.ConsultaRegistro(&q);
    // Saving stays off because it was off before the consultation, while the New actions come
    // back. The form restores the earlier state and does not simply enable everything.
    EXPECT_FALSE(f.B_Grava->isEnabled());
    EXPECT_FALSE(f.Grava1->isEnabled());
    EXPECT_TRUE(f.B_Novo->isEnabled());
    EXPECT_TRUE(f.Novo1->isEnabled());

    // The same start on the generation-2 base, with saving switched off beforehand, leads to the
    // opposite result below.
    TF_Fornecedor2 g;
    g.Grava1->setEnabled(false);
    driver.Expect(QStringLiteral("F_Fornecedor2"), [&](QDialog& d) {
        g.B_Sair->click();
        return d.result();
    });
    g.ConsultaRegistro(&q);
    EXPECT_TRUE(g.Grava1->isEnabled());  // generation 2 enables all four again
    EXPECT_TRUE(g.B_Grava->isEnabled());
}
