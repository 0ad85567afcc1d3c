// The list and detail bases over the demo suppliers: rights, insert, change and delete, the
// close question, the delete question in three languages, the filter builder (and criteria
// that try to do more than filter), the title-click sort, and the save's transaction.
#include "framework/C_FiltroGlobal.h"
#include "framework/FormDriver.h"
#include "framework/FornecedorForms.h"
#include "framework/ReportTexts.h"
#include "framework/U_Preview.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TDatabase.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QKeyEvent>
#include <QCheckBox>
#include <QTabWidget>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives each test its own database, scripted answers and list form. A test usually sets the
// rights, shows the list, then clicks its buttons while a ScopedFormDriver plays the modal forms
// that open.
class FornecedorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lista = std::make_unique<TF_Fornecedor_Lista>();
    }
    // The list goes while the database and the dialog service are still there.
    void TearDown() override { lista.reset(); }

    // Leaves a single rights row, for the list's name. The arguments are pasted in as SQL text, so
    // "NULL" becomes a real null; "1" takes a right away. Call it before Mostra, because the list
    // picks up its rights when shown.
    void Direitos(const char* noInsert, const char* noUpdate, const char* noDelete)
    {
        db.Exec(QStringLiteral("DELETE FROM KORVU.DIREITO_FORMULARIO"));
        db.Exec(QStringLiteral("INSERT INTO KORVU.DIREITO_FORMULARIO VALUES ('KORVU', 'F_Fornecedor', %1, %2, %3)")
                    .arg(QLatin1String(noInsert), QLatin1String(noUpdate), QLatin1String(noDelete)));
    }

    void Mostra()
    {
        lista->show();
        QApplication::processEvents();
    }

    // Reads one column in the order the list's query gives. It walks the real cursor and leaves it
    // on the first row, so a Locate made earlier is lost.
    QStringList Coluna(const char* campo) const
    {
        QStringList valores;
        TQuery* q = lista->Q_Fornecedor;
        for (q->First(); !q->Eof(); q->Next())
            valores << q->FieldByName(QString::fromLatin1(campo)).AsString();
        q->First();
        return valores;
    }

    // Counts rows in the table itself, through the database and not the list's cache. The text is
    // appended as it stands, so it must start with a space, as in " WHERE UF = 'SP'".
    int Linhas(const QString& where = QString()) const
    {
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_MAT.FORNECEDOR") + where).toInt();
    }

    // Declared first so that it is destroyed last: the members below are built after it and go
    // before it.
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    std::unique_ptr<TF_Fornecedor_Lista> lista;
};

// Replaces the edit's text as a clerk would. The selection makes the first character overwrite the
// old text; an empty texto therefore changes nothing. The focus stays in the edit afterwards, so
// the last edit typed into has not been left when a test clicks a button.
void digita(QLineEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    // Key by key, as typed (QTest's key clicks take ASCII only).
    for (QChar c : texto) {
        // The character travels as the event's text, which is what a line edit inserts, so the key
        // code can stay unknown and the "ã" of "São Paulo" needs no key of its own.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

}  // namespace

// Checks how the rights row turns into enabled buttons and menu items, case by case.
TEST_F(FornecedorTest, DireitosDoUsuarioHabilitamOsComandos)
{
    // ins, upd and del go into the rights row; novo, exclui and altera are what the list must then
    // show. A 1 denies, while 0, NULL and 2 allow. Losing the right to change disables nothing
    // here: the button's text becomes "&Visualiza" instead.
    const struct {
        const char* nome;
        const char* ins;
        const char* upd;
        const char* del;
        bool novo, exclui;
        const char* altera;
    } casos[] = {
        {"todos", "0", "0", "0", true, true, "&Altera"},
        {"null e 2 permitem", "NULL", "2", "NULL", true, true, "&Altera"},
        {"sem inclusão", "1", "0", "0", false, true, "&Altera"},
        {"sem alteração", "0", "1", "0", true, true, "&Visualiza"},
        {"sem exclusão", "0", "0", "1", true, false, "&Altera"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Direitos(c.ins, c.upd, c.del);
        // A visible form gets no new show event, so it is hidden first to make Mostra load the
        // rights just written.
        lista->hide();
        Mostra();
        EXPECT_EQ(lista->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(lista->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(lista->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(lista->Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(lista->B_Altera->text(), QString::fromLatin1(c.altera));
        EXPECT_TRUE(lista->B_Altera->isEnabled());
    }
    // Rights limit the commands and not the rows: the list still holds the whole table after the
    // last case, which denies deletion.
    EXPECT_EQ(lista->Q_Fornecedor->RecordCount(), Linhas());
    SaveScreenshot(*lista, QStringLiteral("TF_EntryGrid2_Fornecedores"));
}

// Follows one insert from the list's button through the typed fields to the row in the table.
TEST_F(FornecedorTest, NovoFornecedorPeloDetalheEGravadoNoBanco)
{
    Direitos("0", "0", "0");
    Mostra();
    const int antes = Linhas();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [](QDialog& form) {
        // The cast holds because the driver has already matched the form's object name, and
        // TF_Fornecedor is the class that sets this name.
        auto& f = static_cast<TF_Fornecedor&>(form);
        EXPECT_EQ(QApplication::focusWidget(), f.E_Codigo);
        digita(f.E_Codigo, QStringLiteral("1501"));
        digita(f.E_Razao, QStringLiteral("Transportes Ribeira Ltda"));
        digita(f.E_CGC, QStringLiteral("11.444.777/0001-61"));
        digita(f.E_CEP, QStringLiteral("01310-100"));
        digita(f.E_Cidade, QStringLiteral("São Paulo"));
        digita(f.E_UF, QStringLiteral("SP"));
        SaveScreenshot(form, QStringLiteral("TF_DetailGrid5_Fornecedor"));
        f.B_Grava->click();
        return form.result();
    });
    // Returns after the detail form has closed, since the driver runs the step inside this click.
    // The checks below therefore see the finished save.
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(Linhas(), antes + 1);
    EXPECT_EQ(db.Scalar("SELECT RAZAO_SOCIAL || '|' || CGC || '|' || CEP || '|' || UF FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1501"),
              QStringLiteral("Transportes Ribeira Ltda|11.444.777/0001-61|01310-100|SP"));
    // The row was applied and also cleared from the cache, so a later save will not insert 1501
    // again. The transaction the save used is closed as well.
    EXPECT_FALSE(lista->Q_Fornecedor->UpdatesPending());
    EXPECT_FALSE(db.Database().InTransaction());
}

// A refused save must cost the clerk nothing: the form stays open with its text, and the same form
// can save once the name is filled in.
TEST_F(FornecedorTest, GravacaoRecusadaMantemOFormularioEODigitado)
{
    Direitos("0", "0", "0");
    Mostra();
    const int antes = Linhas();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [this](QDialog& form) {
        auto& f = static_cast<TF_Fornecedor&>(form);
        digita(f.E_Codigo, QStringLiteral("1502"));
        f.B_Grava->click();  // no company name: the before-post check refuses
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Informe a razão social do fornecedor."));
        EXPECT_EQ(f.E_Codigo->text(), QStringLiteral("1502"));
        digita(f.E_Razao, QStringLiteral("Ribeira Cargas Ltda"));
        f.B_Grava->click();
        return form.result();
    });
    lista->B_Novo->click();
    // One row and not two: the refused attempt left nothing behind for the second save to insert
    // again.
    EXPECT_EQ(Linhas(), antes + 1);
}

// Leaves a changed record twice, first answering cancel and then yes, and checks that only the
// second one closes the form and writes.
TEST_F(FornecedorTest, FecharComAlteracaoPerguntaECancelarMantemAberto)
{
    Direitos("0", "0", "0");
    Mostra();
    // The change button acts on the current row, so the cursor has to stand on the supplier before
    // the click.
    ASSERT_TRUE(lista->Q_Fornecedor->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1003));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [this](QDialog& form) {
        auto& f = static_cast<TF_Fornecedor&>(form);
        EXPECT_EQ(f.E_Razao->text(), QStringLiteral("Papelaria Ipiranga Comércio Ltda"));
        digita(f.E_Razao, QStringLiteral("Papelaria Ipiranga Ltda"));
        // Answers are queued before the action that asks, because the question is answered inside
        // the click.
        dialogs.Answer(mrCancel);
        f.B_Sair->click();  // the typed text still in the edit counts as a change
        EXPECT_TRUE(form.isVisible());
        // Cancel leaves the row in edit, so the typed name is still there for the next attempt.
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        dialogs.Answer(mrYes);
        // Escape takes the same way out as the exit button: it asks the question again, and this
        // time yes saves.
        QTest::keyClick(&form, Qt::Key_Escape);
        return form.result();
    });
    lista->B_Altera->click();
    EXPECT_EQ(dialogs.Texts().count(QStringLiteral("Dados alterados. Deseja gravar o registro?")), 2);
    EXPECT_EQ(db.Scalar("SELECT RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1003"),
              QStringLiteral("Papelaria Ipiranga Ltda"));
}

// Opens the detail without the right to change, then again with all rights. Both openings use the
// same form object, so whatever the first one disabled has to be enabled again by the second.
TEST_F(FornecedorTest, SemDireitoDeAlterarODetalheAbreSomenteLeitura)
{
    Direitos("0", "1", "0");
    Mostra();
    ASSERT_TRUE(lista->Q_Fornecedor->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1001));
    ScopedFormDriver driver;
    // Through AlteraRegistro, as a list that does not tell the cases apart would open it.
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [](QDialog& form) {
        auto& f = static_cast<TF_Fornecedor&>(form);
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.B_Novo->isEnabled());
        EXPECT_FALSE(f.Grava1->isEnabled());
        EXPECT_FALSE(f.Novo1->isEnabled());
        EXPECT_FALSE(f.Adiciona1->isEnabled());
        EXPECT_TRUE(f.B_Sair->isEnabled());
        EXPECT_TRUE(f.Sair1->isEnabled());
        // The typing is deliberate: neither a question nor a changed row may come of it.
        digita(f.E_Razao, QStringLiteral("Outra razão"));
        f.B_Sair->click();  // no question without the right to save
        return form.result();
    });
    lista->F_Fornecedor->AlteraRegistro(lista->Q_Fornecedor);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_EQ(db.Scalar("SELECT RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1001"),
              QStringLiteral("Metalúrgica São João Ltda"));
    // The shared query must be back in browse, or the list would be left holding an edit that
    // nobody can save.
    EXPECT_EQ(lista->Q_Fornecedor->State(), dsBrowse);

    // The next new row gives the controls back.
    Direitos("0", "0", "0");
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [](QDialog& form) {
        auto& f = static_cast<TF_Fornecedor&>(form);
        EXPECT_TRUE(f.B_Grava->isEnabled());
        EXPECT_TRUE(f.B_Novo->isEnabled());
        EXPECT_TRUE(f.Grava1->isEnabled());
        EXPECT_TRUE(f.Adiciona1->isEnabled());
        f.B_Sair->click();
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(lista->Q_Fornecedor->State(), dsBrowse);  // the abandoned new row is cancelled
}

// Changes the language while the forms exist and checks that the exit button's text and the delete
// question follow it.
TEST_F(FornecedorTest, PerguntaDeExclusaoNasTresLinguas)
{
    TsiLangDispatcher dispatcher;
    TsiLangDispatcher* anterior = TsiLangDispatcher::Default();
    TsiLangDispatcher::SetDefault(&dispatcher);
    // The list made by SetUp predates this dispatcher, so it is replaced by one built while the
    // dispatcher is the default.
    lista = std::make_unique<TF_Fornecedor_Lista>();
    Direitos("0", "0", "0");
    Mostra();
    ASSERT_TRUE(lista->Q_Fornecedor->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1007));
    const int antes = Linhas();
    const struct {
        int lingua;
        const char* pergunta;
        const char* sair;
        int resposta;
    } casos[] = {
        {1, "Deseja excluir registro?", "&Sair", mrNo},
        {2, "Desea borrar el registro?", "&Salir", mrNo},
        {3, "Do you delete record?", "&Exit", mrYes},
    };
    // The order of the cases matters: the first two answer no and keep supplier 1007 for the next
    // question, and the last answers yes, which is why exactly one row is gone afterwards.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lingua);
        dispatcher.SetActiveLanguage(c.lingua);
        EXPECT_EQ(lista->F_Fornecedor->B_Sair->text(), QString::fromLatin1(c.sair));
        dialogs.Answer(c.resposta);
        lista->B_Exclui->click();
        EXPECT_EQ(dialogs.Last().Text, QString::fromLatin1(c.pergunta));
    }
    EXPECT_EQ(Linhas(), antes - 1);
    EXPECT_EQ(Linhas(QStringLiteral(" WHERE CODIGO_FORNECEDOR = 1007")), 0);
    // The forms go before the default is put back and before the dispatcher, a local variable, is
    // destroyed. TearDown then finds an empty pointer, which reset accepts.
    lista.reset();
    TsiLangDispatcher::SetDefault(anterior);
}

// The right to delete is checked in the detail's method too, not just by the disabled button.
TEST_F(FornecedorTest, ExclusaoSemDireitoERecusadaMesmoChamadaDireto)
{
    Direitos("0", "0", "1");
    Mostra();
    const int antes = Linhas();
    ASSERT_TRUE(lista->Q_Fornecedor->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1007));
    int retorno = mrYes;
    // Calls the method itself, past the button. GuardedCall turns the exception into a message
    // box, which makes the refusal visible to the scripted dialogs.
    GuardedCall([&] { lista->F_Fornecedor->ExcluiRegistro(lista->Q_Fornecedor, false, retorno); });
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("Operação não permitida!")));
    EXPECT_EQ(Linhas(), antes);
    // The refused row is still in the list's cache as well as in the table.
    EXPECT_EQ(lista->Q_Fornecedor->RecordCount(), antes);
}

// Saves while the caller has a transaction open. The save must join it and leave both commit and
// rollback to the caller.
TEST_F(FornecedorTest, GravacaoDentroDaTransacaoDoChamadorNaoAEncerra)
{
    Direitos("0", "0", "0");
    Mostra();
    ASSERT_TRUE(lista->Q_Fornecedor->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1004));
    TDatabase& banco = db.Database();
    banco.StartTransaction();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [](QDialog& form) {
        auto& f = static_cast<TF_Fornecedor&>(form);
        digita(f.E_Cidade, QStringLiteral("Santos"));
        f.B_Grava->click();
        return form.result();
    });
    lista->B_Altera->click();
    EXPECT_TRUE(banco.InTransaction());  // the caller's transaction is the caller's to end
    // The rollback is the proof: had the save committed on its own, the city would now read Santos
    // and not São Paulo.
    banco.Rollback();
    EXPECT_EQ(db.Scalar("SELECT CIDADE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1004"), QStringLiteral("São Paulo"));
}

// Makes the save fail at its last step, inside a caller's transaction that already holds a row.
// Only the form's own writes may be undone.
TEST_F(FornecedorTest, FalhaNoOnCommitDesfazSoOQueOFormularioGravou)
{
    Direitos("0", "0", "0");
    Mostra();
    ASSERT_TRUE(lista->Q_Fornecedor->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1005));
    // Created before the transaction starts, so that the transaction holds just the marker row and
    // the form's changes.
    db.Exec("CREATE TABLE KORVU_MAT.MARCA_CHAMADOR (X INTEGER)");
    TDatabase& banco = db.Database();
    banco.StartTransaction();
    banco.ExecDirect("INSERT INTO KORVU_MAT.MARCA_CHAMADOR VALUES (1)");
    // Stands for a screen's own work at save time; throwing here makes the save fail after the
    // form's checks have passed.
    lista->F_Fornecedor->OnCommit = [](bool) { throw Exception(QStringLiteral("Falha do histórico")); };
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [this](QDialog& form) {
        auto& f = static_cast<TF_Fornecedor&>(form);
        digita(f.E_Cidade, QStringLiteral("Osasco"));
        f.B_Grava->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Falha do histórico"));
        // The row is back in edit, so the clerk could try again or leave, as the test does next.
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        EXPECT_EQ(f.E_Cidade->text(), QStringLiteral("Osasco"));  // nothing typed is lost
        // The failing callback is replaced so it plays no part in leaving; the answer no then
        // abandons the change.
        f.OnCommit = [](bool) {};
        dialogs.Answer(mrNo);
        f.B_Sair->click();
        return form.result();
    });
    lista->B_Altera->click();
    ASSERT_TRUE(banco.InTransaction());
    // The two checks belong together. The city shows that the form's update was undone, and the
    // marker row shows that the caller's earlier insert survived, which a full rollback would have
    // removed.
    EXPECT_EQ(db.Scalar("SELECT CIDADE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1005"), QStringLiteral("São Paulo"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_MAT.MARCA_CHAMADOR"), QStringLiteral("1"));
    // Ends the transaction that the test itself opened.
    banco.Commit();
}

// Sorts by the same column three times: ascending, descending, ascending. The first goes through a
// real header click, the others through the handler the click is connected to.
TEST_F(FornecedorTest, CliqueNoTituloOrdenaEAlternaADirecao)
{
    Direitos("0", "0", "0");
    Mostra();
    QStringList esperado = Coluna("RAZAO_SOCIAL");
    // Sorts by character code, so the check expects the database to order names the same way.
    std::sort(esperado.begin(), esperado.end());
    const int coluna = lista->DBGrid1->Model()->Columns().indexOf(QStringLiteral("RAZAO_SOCIAL"));
    ASSERT_GE(coluna, 0);
    // Five pixels inside the section, away from its left edge, where a press could be taken as a
    // resize.
    QTest::mouseClick(lista->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(lista->DBGrid1->horizontalHeader()->sectionViewportPosition(coluna) + 5, 5));
    EXPECT_EQ(Coluna("RAZAO_SOCIAL"), esperado);
    lista->OnCliqueTitulo(lista->DBGrid1, coluna);
    std::reverse(esperado.begin(), esperado.end());
    EXPECT_EQ(Coluna("RAZAO_SOCIAL"), esperado);
    lista->OnCliqueTitulo(lista->DBGrid1, coluna);
    std::reverse(esperado.begin(), esperado.end());
    EXPECT_EQ(Coluna("RAZAO_SOCIAL"), esperado);
    // Wrapped once, cut at the marker afterwards.
    EXPECT_EQ(lista->Q_Fornecedor->SQLText().count(QStringLiteral("SELECT * FROM (")), 1);
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"RAZAO_SOCIAL\""));
}

// Builds a criterion and an order with the dialog's buttons, compares the list with a query
// written by hand, then filters again.
TEST_F(FornecedorTest, FiltroPeloConstrutorComOrdem)
{
    Direitos("0", "0", "0");
    Mostra();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_FiltroGlobal"), [this](QDialog& form) {
        auto& f = static_cast<TF_FiltroGlobal&>(form);
        // The list shows field names. An absent name would give a null item and leave no field
        // selected.
        f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(QStringLiteral("RAZAO_SOCIAL"), Qt::MatchExactly).value(0));
        dialogs.AnswerInput(QStringLiteral("Ltda"));
        f.SpeedButton11->click();  // Contendo
        f.SpeedButton9->click();   // E
        f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(QStringLiteral("CODIGO_FORNECEDOR"), Qt::MatchExactly).value(0));
        // The period asks twice and takes the answers in this order: 1001 becomes the lower bound
        // and 1099 the upper.
        dialogs.AnswerInput(QStringLiteral("1001"));
        dialogs.AnswerInput(QStringLiteral("1099"));
        f.SpeedButton12->click();  // Período
        EXPECT_EQ(f.MemoWhere->toPlainText(),
                  QStringLiteral(" \"RAZAO_SOCIAL\" like '%Ltda%' ESCAPE '\\' AND  \"CODIGO_FORNECEDOR\" BETWEEN 1001 AND 1099"));
        f.PageControl1->setCurrentIndex(1);
        f.ListFieldOrder->setCurrentItem(f.ListFieldOrder->findItems(QStringLiteral("CIDADE"), Qt::MatchExactly).value(0));
        f.ckDesc->setChecked(true);
        f.B_adiciona->click();
        f.ckDesc->setChecked(false);
        f.ListFieldOrder->setCurrentItem(f.ListFieldOrder->findItems(QStringLiteral("RAZAO_SOCIAL"), Qt::MatchExactly).value(0));
        f.B_adiciona->click();
        // The descending entry is written with its column in quotes and the ascending one as the
        // bare name.
        EXPECT_EQ(f.TextoOrdem(), QStringLiteral("\"CIDADE\" desc,RAZAO_SOCIAL"));
        f.PageControl1->setCurrentIndex(0);
        SaveScreenshot(form, QStringLiteral("TF_FiltroGlobal"));
        f.B_OK->click();
        return form.result();
    });
    lista->B_Filtro->click();
    EXPECT_EQ(driver.Pending(), 0);
    QStringList esperado;
    // An independent query gives the expected names, so the test does not compare the filter with
    // itself.
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR WHERE RAZAO_SOCIAL LIKE '%Ltda%' AND "
                                "CODIGO_FORNECEDOR BETWEEN 1001 AND 1099 ORDER BY CIDADE DESC, RAZAO_SOCIAL"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        esperado << q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    // Without this, a filter that found nothing would agree with an expected list that is empty
    // too.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(Coluna("RAZAO_SOCIAL"), esperado);
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"CIDADE desc\",RAZAO_SOCIAL"));

    // A second filter wraps the starting text, not the filtered one, and opens with the last
    // criterion and order.
    driver.Expect(QStringLiteral("F_FiltroGlobal"), [](QDialog& form) {
        auto& f = static_cast<TF_FiltroGlobal&>(form);
        EXPECT_TRUE(f.MemoWhere->toPlainText().contains(QStringLiteral("'%Ltda%'")));
        EXPECT_EQ(f.OrdemSelecionada(), (QStringList{QStringLiteral("CIDADE desc"), QStringLiteral("RAZAO_SOCIAL")}));
        f.MemoWhere->setPlainText(QStringLiteral("\"UF\" = 'SP'"));
        f.B_OK->click();
        return form.result();
    });
    lista->B_Filtro->click();
    // One wrapper after two filters: the second replaced the first instead of nesting around it,
    // so SP suppliers without "Ltda" in their names are counted too.
    EXPECT_EQ(lista->Q_Fornecedor->SQLText().count(QStringLiteral("SELECT * FROM (")), 1);
    EXPECT_EQ(lista->Q_Fornecedor->RecordCount(), Linhas(QStringLiteral(" WHERE UF = 'SP'")));
}

// Two criteria that differ just in the case of a quoted text are different criteria, so the second
// must run and not be taken for a repeat of the first.
TEST_F(FornecedorTest, CriterioQueMudaSoACaixaDeUmLiteralEAplicado)
{
    Direitos("0", "0", "0");
    Mostra();
    ScopedFormDriver driver;
    // The list ends on '%LTDA%', the criterion the checks below expect to be remembered and
    // applied.
    for (const char* criterio : {"\"RAZAO_SOCIAL\" LIKE '%Ltda%'", "\"RAZAO_SOCIAL\" LIKE '%LTDA%'"}) {
        driver.Expect(QStringLiteral("F_FiltroGlobal"), [criterio](QDialog& form) {
            auto& f = static_cast<TF_FiltroGlobal&>(form);
            f.MemoWhere->setPlainText(QString::fromLatin1(criterio));
            f.B_OK->click();
            return form.result();
        });
        lista->B_Filtro->click();
    }
    EXPECT_EQ(lista->ULTIMO_CRITERIO_Filtro, QStringLiteral("\"RAZAO_SOCIAL\" LIKE '%LTDA%'"));
    EXPECT_EQ(lista->Q_Fornecedor->RecordCount(), Linhas(QStringLiteral(" WHERE RAZAO_SOCIAL LIKE '%LTDA%'")));
    // Shows that the data can tell the two apart. With equal counts, a list that ignored the
    // second criterion would pass the check above.
    EXPECT_NE(Linhas(QStringLiteral(" WHERE RAZAO_SOCIAL LIKE '%LTDA%'")), Linhas(QStringLiteral(" WHERE RAZAO_SOCIAL LIKE '%Ltda%'")));
}

// Gives the dialog criteria that do more than compare the list's own columns, and checks that each
// is refused with nothing run and nothing changed.
TEST_F(FornecedorTest, CriterioHostilERecusadoENadaRoda)
{
    Direitos("0", "0", "0");
    Mostra();
    const int antes = Linhas();
    // Calling korvu_nextval would advance this value, so comparing it at the end shows whether the
    // function ran even once.
    const QString sequencia = db.Scalar("SELECT VALOR FROM KORVU.SEQUENCIA WHERE NOME = 'SQ_NOTIFICACAO'");
    const QString textoAntes = lista->Q_Fornecedor->SQLText();
    // Each entry tries another way out of a plain comparison: closing the wrapper's parenthesis
    // for a UNION, a second statement, subqueries, a function with an effect, a comment and a
    // column the list does not select. The last is merely unfinished.
    const char* hostis[] = {
        "1 = 1) UNION SELECT NOME_USUARIO, NOME_COMPLETO, EMAIL, 1, 1, 1, 1 FROM KORVU.USUARIO --",
        "\"UF\" = 'SP'; DELETE FROM KORVU_MAT.FORNECEDOR",
        "\"CODIGO_FORNECEDOR\" IN (SELECT CODIGO_USUARIO FROM KORVU.USUARIO)",
        "korvu_nextval('SQ_NOTIFICACAO') > 0",
        "\"UF\" = 'SP' /* comentário */",
        "SENHA_HASH = 'x'",
        "EXISTS (SELECT 1 FROM KORVU.PAPEL)",
        "\"UF\" = 'SP' OR",
    };
    ScopedFormDriver driver;
    for (const char* criterio : hostis) {
        SCOPED_TRACE(criterio);
        // Drops the messages of the previous criterion, so the count of one below speaks for this
        // criterion alone.
        dialogs.Clear();
        driver.Expect(QStringLiteral("F_FiltroGlobal"), [&](QDialog& form) {
            auto& f = static_cast<TF_FiltroGlobal&>(form);
            f.MemoWhere->setPlainText(QString::fromUtf8(criterio));
            f.B_OK->click();
            EXPECT_TRUE(form.isVisible());  // the dialog stays open with the criterion
            EXPECT_EQ(f.MemoWhere->toPlainText(), QString::fromUtf8(criterio));
            // The refused criterion keeps the dialog open, so the step has to leave by cancel.
            f.B_Cancela->click();
            return form.result();
        });
        lista->B_Filtro->click();
        ASSERT_EQ(dialogs.Shown().size(), 1);
        EXPECT_TRUE(dialogs.Last().Text.startsWith(
            QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r")));
    }
    EXPECT_EQ(Linhas(), antes);
    EXPECT_EQ(db.Scalar("SELECT VALOR FROM KORVU.SEQUENCIA WHERE NOME = 'SQ_NOTIFICACAO'"), sequencia);
    // The list keeps the SQL it had, and no refused criterion is remembered for the next time the
    // dialog opens.
    EXPECT_EQ(lista->Q_Fornecedor->SQLText(), textoAntes);
    EXPECT_TRUE(lista->ULTIMO_CRITERIO_Filtro.isEmpty());
}

// Checks VerificaCriterio on its own, with column names given by hand and no database: it returns
// quietly for a criterion that just filters and throws for the rest.
TEST(TF_FiltroGlobal, CriteriosQueSoFiltramSaoAceitos)
{
    const QStringList colunas = {QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("UF"),
                                 QStringLiteral("DATA_CADASTRO")};
    // These mark what must keep working: doubled quotes inside a text, nested parentheses, lists,
    // arithmetic with negative decimals, and functions such as UPPER, NVL and TO_DATE. Column
    // names pass with or without quotes and in lower case.
    const char* aceitos[] = {
        " \"RAZAO_SOCIAL\" like '%O''Neil%'",
        "(\"UF\" = 'SP' OR \"UF\" = 'RJ') AND NOT \"CODIGO_FORNECEDOR\" BETWEEN 10 AND 20",
        "\"CODIGO_FORNECEDOR\" IN (1, 2, 3) AND \"UF\" IS NOT NULL",
        "UPPER(RAZAO_SOCIAL) NOT LIKE 'A%' AND codigo_fornecedor * 2 >= -4.5",
        "\"DATA_CADASTRO\" >= TO_DATE('31/12/2023', 'DD-MM-YYYY')",
        "(\"CODIGO_FORNECEDOR\" + 1) = 2",
        "NVL(\"UF\", 'SP') <> 'MG'",
    };
    for (const char* c : aceitos) {
        SCOPED_TRACE(c);
        EXPECT_NO_THROW(TF_FiltroGlobal::VerificaCriterio(QString::fromUtf8(c), colunas));
    }
    // Besides statements, comments and subqueries, these hold an unknown column, a function that
    // is not accepted, a missing operator, a dangling AND and a text whose quote is not closed.
    const char* recusados[] = {
        "\"UF\" = 'SP'; DROP TABLE X", "\"SENHA\" = 1", "load_extension('x') = 1", "\"UF\" = 'SP' -- x",
        "\"UF\" = (SELECT 'SP')", "\"UF\" = 'SP' AND", "\"UF\" 'SP'", "'a' = 'a' UNION SELECT 1", "\"UF\" = 'SP",
    };
    for (const char* c : recusados) {
        SCOPED_TRACE(c);
        EXPECT_THROW(TF_FiltroGlobal::VerificaCriterio(QString::fromUtf8(c), colunas), Exception);
    }
}

// Calls the expression builders directly and compares the SQL text they return for a typed value.
TEST_F(FornecedorTest, LiteraisDoConstrutor)
{
    Direitos("0", "0", "0");
    Mostra();
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kSqlFornecedores;
    f.Filtro(lista->Q_Fornecedor, true);  // hidden: fills the lists, checks an empty criterion
    // With no criterion the statement is wrapped without a WHERE. SQL_MAINTABLE supplies the text
    // inside the parentheses, so it has to be set before Filtro.
    EXPECT_EQ(f.ResultCommand, QStringLiteral("SELECT * FROM ( ") + kSqlFornecedores + QStringLiteral(") X"));
    const auto escolhe = [&](const char* campo) {
        f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(QString::fromLatin1(campo), Qt::MatchExactly).value(0));
    };
    escolhe("RAZAO_SOCIAL");
    dialogs.AnswerInput(QStringLiteral("O'Neil"));
    // The quote is doubled to stay inside the SQL text, and 2 puts % on both sides: O'Neil becomes
    // '%O''Neil%'.
    EXPECT_EQ(f.ExpressaoLike(2), QStringLiteral(" \"RAZAO_SOCIAL\" like '%O''Neil%' ESCAPE '\\'"));
    escolhe("CODIGO_FORNECEDOR");
    // A whole number as the clerk types it; a number this column cannot hold is refused, never
    // turned into a text that matches nothing.
    dialogs.AnswerInput(QStringLiteral("1.006"));
    // The dot separates thousands, so "1.006" is 1006 and not a little over one.
    EXPECT_EQ(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), QStringLiteral(" \"CODIGO_FORNECEDOR\" = 1006"));
    dialogs.AnswerInput(QStringLiteral("12,5"));
    EXPECT_THROW(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), EAbort);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Valor inválido em \"CODIGO_FORNECEDOR\": \"12,5\" não pode ter casas decimais.\n"
                                                  "Digite o valor como 1.234 (ponto nos milhares)."));
    // Refused as well: a dot needs three digits after it, and reading this as 125 would search for
    // another supplier.
    dialogs.AnswerInput(QStringLiteral("12.5"));
    EXPECT_THROW(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), EAbort);
    f.ListFieldWhere->clearSelection();
    f.ListFieldWhere->setCurrentItem(nullptr);
    dialogs.AnswerInput(QStringLiteral("1"));
    // Without a selected field the result is an empty text and a message, whereas ExpressaoLike
    // below throws.
    EXPECT_EQ(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), QString());
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Selecione um campo disponível!"));
    EXPECT_THROW(f.ExpressaoLike(1), Exception);
}

// Amounts typed into the builder are numbers: "48,00" finds 48,00 and "1.000" is one thousand.
TEST_F(FornecedorTest, ValoresDigitadosNoConstrutorSaoNumeros)
{
    // Each amount occurs once, so a criterion that reads a number wrongly finds another row or
    // none. Rows 1 and 3 differ just enough to tell 48 from 1.
    db.Exec(QStringLiteral("DROP TABLE IF EXISTS KORVU_FIN.VALORES_TESTE;"
                           "CREATE TABLE KORVU_FIN.VALORES_TESTE (ID INTEGER, VALOR NUMBER(15,2), VENCIMENTO DATE);"
                           "INSERT INTO KORVU_FIN.VALORES_TESTE VALUES (1, 48, '2026-12-16'), (2, 1000, '2026-12-17'),"
                           " (3, 1, '2026-12-16'), (4, 1850.5, '2026-12-18');"));
    const QString sql = QStringLiteral("SELECT ID, VALOR, VENCIMENTO FROM KORVU_FIN.VALORES_TESTE");
    TQuery q;
    q.SetSQLText(sql);
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = sql;
    f.Filtro(&q, true);
    f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(QStringLiteral("VALOR"), Qt::MatchExactly).value(0));
    // digitado is what the clerk types, literal the number expected in the SQL, and ids the rows
    // that number must find.
    struct Linha {
        const char* digitado;
        const char* literal;
        QList<int> ids;
    };
    const Linha linhas[] = {
        {"48,00", "48", {1}}, {"1.000", "1000", {2}}, {"1.000,00", "1000", {2}},
        {"1,00", "1", {3}},   {"1.850,5", "1850.5", {4}}, {"R$ 48", "48", {1}},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.digitado);
        dialogs.AnswerInput(QString::fromUtf8(l.digitado));
        const QString criterio = f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("="));
        EXPECT_EQ(criterio, QStringLiteral(" \"VALOR\" = ") + QLatin1String(l.literal));
        // Runs the criterion as well as comparing its text, so the literal is proved against the
        // NUMBER column: "1.850,5" becomes 1850.5 and finds row 4.
        auto r = TQuery::Consulta(QStringLiteral("SELECT ID FROM (") + sql + QStringLiteral(") X WHERE") + criterio, {});
        r->Open();
        QList<int> ids;
        for (; !r->Eof(); r->Next())
            ids << r->FieldByName(QStringLiteral("ID")).AsInteger();
        EXPECT_EQ(ids, l.ids);
    }
    // A comma with nothing after it is accepted as a whole number.
    dialogs.AnswerInput(QStringLiteral("48,"));
    EXPECT_EQ(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), QStringLiteral(" \"VALOR\" = 48"));
    // "1.5" has a dot that does not separate thousands, and "1,000,000" has two decimal commas.
    // Both are refused instead of guessed at.
    for (const char* recusado : {"1.5", "abc", "1,000,000"}) {
        SCOPED_TRACE(recusado);
        dialogs.AnswerInput(QString::fromUtf8(recusado));
        EXPECT_THROW(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), EAbort);
        EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("Valor inválido em \"VALOR\"")));
    }
    f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(QStringLiteral("VENCIMENTO"), Qt::MatchExactly).value(0));
    // Eight digits without separators are read as day, month and year: 16, 12, 2026.
    dialogs.AnswerInput(QStringLiteral("16122026"));
    EXPECT_EQ(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")),
              QStringLiteral(" \"VENCIMENTO\" = TO_DATE('16/12/2026', 'DD-MM-YYYY')"));
    // February has no day 31. The date is refused and not carried over into March.
    dialogs.AnswerInput(QStringLiteral("31/02/2026"));
    EXPECT_THROW(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), EAbort);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Data inválida em \"VENCIMENTO\": \"31/02/2026\" não existe no calendário.\n"
                                                  "Digite a data como dd/mm/aaaa."));
}

// Filters from code, without opening the dialog: no form is expected here and no driver is
// installed.
TEST_F(FornecedorTest, AplicaFiltroComCondicaoExtraSemODialogo)
{
    Direitos("0", "0", "0");
    Mostra();
    lista->AplicaFiltro(QStringLiteral("\"CIDADE\" = 'Campinas'"));
    EXPECT_EQ(lista->Q_Fornecedor->RecordCount(), Linhas(QStringLiteral(" WHERE CIDADE = 'Campinas'")));
    EXPECT_EQ(lista->ULTIMA_CONDICAO_EXTRA, QStringLiteral("\"CIDADE\" = 'Campinas'"));
    // A condition the database rejects: the filter message, a silent abort, the list unchanged.
    const QString texto = lista->Q_Fornecedor->SQLText();
    // The name is unknown to the database, so the failure comes when the statement is tried. The
    // message has then been shown, and EAbort stops the caller without a second one.
    EXPECT_THROW(lista->AplicaFiltro(QStringLiteral("FUNCAO_QUE_NAO_HA(1) = 1")), EAbort);
    EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("Erro no filtro!")));
    EXPECT_EQ(lista->Q_Fornecedor->SQLText(), texto);
}

// Refreshes the current row from the table and checks that the refresh does not count as a change
// to be saved.
TEST_F(FornecedorTest, AtualizaValueFieldsLeDeNovoSemGravar)
{
    Direitos("0", "0", "0");
    Mostra();
    ASSERT_TRUE(lista->Q_Fornecedor->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1006));
    // Written past the list, whose cached row still has the old city until the next call reads it
    // again.
    db.Exec("UPDATE KORVU_MAT.FORNECEDOR SET CIDADE = 'Barueri' WHERE CODIGO_FORNECEDOR = 1006");
    lista->AtualizaValueFields(QStringLiteral("CODIGO_FORNECEDOR"));
    EXPECT_EQ(lista->Q_Fornecedor->FieldByName(QStringLiteral("CIDADE")).AsString(), QStringLiteral("Barueri"));
    EXPECT_FALSE(lista->Q_Fornecedor->UpdatesPending());
    EXPECT_FALSE(db.Database().InTransaction());
    // The argument must be a field name. Text with a condition in it is refused, so it cannot
    // widen the search for the row.
    EXPECT_THROW(lista->AtualizaValueFields(QStringLiteral("1 = 1 OR CODIGO_FORNECEDOR")), Exception);
}

// Prints the list as it stands and reads the first page's texts from the preview.
TEST_F(FornecedorTest, ImprimeAListagemDaGrade)
{
    Direitos("0", "0", "0");
    Mostra();
    ScopedFormDriver driver;
    QStringList textos;
    driver.Expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        auto& preview = static_cast<TF_Preview&>(d);
        // Copied out during the step, while the preview and its report are open; the checks run
        // after the dialog has closed.
        textos = PageTexts(*preview.Report(), 0);
        return mrCancel;
    });
    lista->B_Print->click();
    EXPECT_EQ(driver.Pending(), 0);
    // The title joins "Listagem" to the list's window title, and the column headings come from the
    // fields' display labels.
    EXPECT_TRUE(textos.contains(QStringLiteral("Listagem Fornecedores"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Razão Social")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Metalúrgica São João Ltda")));
}

// Walks through the list and the detail by keyboard alone.
TEST_F(FornecedorTest, TecladoInsAbreONovoEscFechaEEnterSaiDaGrade)
{
    Direitos("0", "0", "0");
    // Used in place of Mostra because key presses and focus need an active window, not just a
    // visible one.
    Activate(*lista);
    lista->DBGrid1->setFocus();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Fornecedor_Detalhe"), [](QDialog& form) {
        QTest::keyClick(&form, Qt::Key_Escape);  // nothing typed: closes without a question
        EXPECT_FALSE(form.isVisible());
        return form.result();
    });
    // Insert in the grid opens the detail for a new row, and the step above closes it inside this
    // key press.
    QTest::keyClick(lista->DBGrid1, Qt::Key_Insert);
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    // The new row was cancelled on the way out, so the list is not left in insert.
    EXPECT_EQ(lista->Q_Fornecedor->State(), dsBrowse);

    lista->DBGrid1->setFocus();
    QTest::keyClick(lista->DBGrid1, Qt::Key_Return);
    // Enter moves the focus on from the grid. The check does not fix which widget receives it, so
    // the order of the controls may change.
    EXPECT_NE(QApplication::focusWidget(), lista->DBGrid1);
}
