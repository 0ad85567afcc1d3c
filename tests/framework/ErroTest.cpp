// The error form as the module installs it: exceptions of form handlers (and of any event the
// application delivers) reach TF_Erro::Translate with the database's wording; the accounting
// road lists and clears the recorded inconsistencies.
#include "framework/C_Form5.h"
#include "framework/FormDriver.h"
#include "framework/ShowModal.h"
#include "module/KorvuFin.h"
#include "module/U_Datamodule_Library.h"
#include "module/U_Erro.h"
#include "module/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogService.h"
#include "suitedb/packages/PkgInconsistenciaContabil.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"
#include "ReportTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A screen of the module whose button fails.
class FormComFalha : public TF_Single_Form5 {
public:
    QToolButton* B_Grava;
    QString falha;
    explicit FormComFalha(QString message) : falha(std::move(message))
    {
        setObjectName(QStringLiteral("FormComFalha"));
        B_Grava = CriaBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
        // Guarded catches what the handler throws and passes it to the installed exception
        // handler. Qt does not support exceptions that leave a slot and cross its signal code.
        connect(B_Grava, &QToolButton::clicked, this, Guarded([this] { B_GravaClick(); }));
    }
    void B_GravaClick() { throw EDatabaseError(falha); }
};

// A control whose key handler fails: nothing guards it but the application object.
class EditComFalha : public QWidget {
public:
    // A plain QWidget takes no focus by default, and this one has to be able to hold the keyboard
    // focus.
    EditComFalha() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent*) override { throw Exception(QStringLiteral("Falha ao ler a tecla")); }
};

// Starts the module on the connection of the host database and ends it after each test. Errors are
// raised through FormComFalha or EditComFalha; the driver then plays the user on the forms that
// appear, and dialogs records the messages that go through the dialog service.
class ErroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests that expect a plain message box switch this on again before it appears.
        dialogs.SetAcknowledgeOkOnly(false);
        BlocoPrincipalModulo();
        ModuloDBSync(host.Handle());
        ASSERT_NE(F_Erro, nullptr);
    }
    // Has to bear a repeated call, because one test has already ended the module itself by the
    // time this runs.
    void TearDown() override { ModuloLibExit(); }

    // Records one inconsistency through the database package, as a failing accounting run would.
    // The key is built from the kind, and company and document are fixed, since the tests tell
    // rows apart by kind, date and description.
    void registra(const QString& data, const QString& especie, const QString& descricao)
    {
        TQuery q;
        q.SetSQLText(QStringLiteral("BEGIN KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia("
                                    ":empresa, :data, :chave, :especie, :documento, :descricao); END;"));
        q.ParamByName(QStringLiteral("empresa")).SetAsInteger(1);
        q.ParamByName(QStringLiteral("data")).SetAsString(data);
        q.ParamByName(QStringLiteral("chave")).SetAsString(QStringLiteral("NF ") + especie);
        q.ParamByName(QStringLiteral("especie")).SetAsString(especie);
        q.ParamByName(QStringLiteral("documento")).SetAsString(QStringLiteral("123"));
        q.ParamByName(QStringLiteral("descricao")).SetAsString(descricao);
        q.ExecSQL();
    }

    // What the error form shows and what the support staff can copy.
    struct Shown {
        QString memo;
        QString clipboard;
    };
    // Builds the step that reads the error form and closes it, with Return in the memo or with a
    // click on the button. It runs only when the form is shown and holds a reference to shown, so
    // that object must still exist then. The cast relies on the step being registered for F_Erro
    // alone.
    ScopedFormDriver::Step readErrorForm(Shown& shown, bool enterInMemo = true)
    {
        return [&shown, enterInMemo](QDialog& form) {
            auto* erro = static_cast<TF_Erro*>(&form);
            // Memo and clipboard are read before the form is closed.
            shown.memo = erro->Memo1->toPlainText();
            erro->Copiarinformaestcnicas1->trigger();
            shown.clipboard = QApplication::clipboard()->text();
            if (enterInMemo)
                QTest::keyClick(erro->Memo1, Qt::Key_Return);
            else
                QTest::mouseClick(erro->SpeedButton1, Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
            return form.result();
        };
    }

    // Declared first and so destroyed last; the module works on its connection until TearDown.
    TestDatabase host{true, QStringLiteral("Host_Base")};
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    ScopedFormDriver driver;
};

TEST_F(ErroTest, ButtonFailureShowsTheDatabaseWordingAndKeepsTheTechnicalText)
{
    // SQLite's own text for a duplicate key. The translation must keep the column name, which the
    // user sees in brackets.
    const QString raw = QStringLiteral("UNIQUE constraint failed: KORVU_FIN.BANCO.CODIGO_BANCO");
    Shown shown;
    driver.Expect(QStringLiteral("F_Erro"), readErrorForm(shown));
    FormComFalha form(raw);
    Activate(form);
    QTest::mouseClick(form.B_Grava, Qt::LeftButton);

    const QString wording =
        QStringLiteral("Registro já cadastrado! Já existe um registro com esta mesma chave (KORVU_FIN.BANCO.CODIGO_BANCO).");
    // Shows that the error form really came up and its step ran.
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(shown.memo, wording);
    EXPECT_EQ(F_Erro->sMensagemTecnica, raw);
    // The copy has two parts in a fixed order, the text shown and then the untranslated message,
    // so support gets both.
    EXPECT_EQ(shown.clipboard, QStringLiteral("****** Mensagem Exibida ******\n") + wording
                                   + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + raw);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    SaveScreenshot(*F_Erro, QStringLiteral("TF_Erro"));
    form.hide();
}

TEST_F(ErroTest, FailureInAnyEventHandlerIsStoppedByTheApplicationAndTranslated)
{
    Shown shown;
    driver.Expect(QStringLiteral("F_Erro"), readErrorForm(shown, false));
    EditComFalha edit;
    Activate(edit);
    QTest::keyClick(&edit, Qt::Key_A);  // the exception never crosses the event loop
    EXPECT_EQ(shown.memo, QStringLiteral("Falha ao ler a tecla"));  // no wording: the raw text
    edit.hide();
}

TEST_F(ErroTest, CopyAfterTwoErrorsGivesTheSecond)
{
    Shown first, second;
    // The steps are used in the order given: the first error fills first, the second fills second.
    driver.Expect(QStringLiteral("F_Erro"), readErrorForm(first)).Expect(QStringLiteral("F_Erro"), readErrorForm(second));
    // The two messages take different roads: the ORA-20001 prefix is cut and the rest shown as it
    // is, while the missing table gets a sentence of its own around the name.
    FormComFalha a(QStringLiteral("ORA-20001: Título já baixado"));
    FormComFalha b(QStringLiteral("no such table: KORVU_FIN.NADA"));
    a.B_Grava->click();
    b.B_Grava->click();
    EXPECT_EQ(first.memo, QStringLiteral("Título já baixado"));
    EXPECT_EQ(second.memo, QStringLiteral("A tabela ou visão KORVU_FIN.NADA não existe no banco de dados!"));
    EXPECT_TRUE(second.clipboard.endsWith(QStringLiteral("no such table: KORVU_FIN.NADA")));
    // The copy must be built from the latest error, with nothing left over from the one before.
    EXPECT_FALSE(second.clipboard.contains(QStringLiteral("baixado")));
}

TEST_F(ErroTest, WhenTheTranslationFailsTheRawMessageIsShown)
{
    Shown shown;
    driver.Expect(QStringLiteral("F_Erro"), readErrorForm(shown));
    TDatabase* db = DataModule_Library->Database1;
    db->SetHandle(nullptr);  // no connection: the translating query fails
    db->Params.clear();
    FormComFalha form(QStringLiteral("UNIQUE constraint failed: X.Y"));
    form.B_Grava->click();
    // The connection is put back before TearDown ends the module.
    db->SetHandle(host.Handle());
    EXPECT_EQ(shown.memo, QStringLiteral("UNIQUE constraint failed: X.Y"));
    // The failed translation must not raise a message of its own on top of the original error.
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

TEST_F(ErroTest, AccountingFailureListsTheInconsistenciesAndClearsThem)
{
    // Longer than the 250 characters the list gives for a description, so the cut in the grid can
    // be told from the full text in the report.
    const QString longa = QString(300, u'x');
    // Recorded out of order on purpose: NFS, NFE, NFE. The list must come back sorted as NFE, NFE,
    // NFS.
    registra(QStringLiteral("2026-12-15"), QStringLiteral("NFS"), QStringLiteral("Conta contábil não informada"));
    registra(QStringLiteral("2026-12-14"), QStringLiteral("NFE"), longa);
    registra(QStringLiteral("2026-12-15"), QStringLiteral("NFE"), QStringLiteral("Centro de custo inativo"));

    QStringList especies, datas, reportTexts;
    int descricaoLength = 0;
    // Takes the place of real printing and keeps the texts of the first page when the print button
    // is clicked.
    TQuickRep::THandler previous = TQuickRep::SetPrintHandler([&](TQuickRep& report, QWidget*) {
        reportTexts = PageTexts(report, 0);
    });
    driver.Expect(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](QDialog& form) {
        auto* f = static_cast<TF_ProcessarContabilizacaoInconsistencia*>(&form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        TQuery* q = f->Q_Inconsistencia;
        for (q->First(); !q->Eof(); q->Next()) {
            especies << q->FieldByName(QStringLiteral("ESPECIE")).AsString();
            datas << q->FieldByName(QStringLiteral("DATA")).AsString();
            descricaoLength = qMax(descricaoLength, int(q->FieldByName(QStringLiteral("DESCRICAO")).AsString().size()));
        }
        // Columns are counted from 0, so this is the title of the sixth one.
        EXPECT_EQ(f->DBGrid1->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        SaveScreenshot(form, QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"));
        QTest::mouseClick(f->B_Imprime, Qt::LeftButton);
        // Escape closes the list; the records are expected to be gone after that.
        QTest::keyClick(&form, Qt::Key_Escape);
        return form.result();
    });
    // The marker CTB_ONLINE stands in the middle of the message here, so it must be found anywhere
    // in the text and not only at its start.
    FormComFalha form(QStringLiteral("ORA-20100: Erro na contabilização CTB_ONLINE do lote 7"));
    form.B_Grava->click();
    // The handler is shared by all reports and refers to locals of this test, so the earlier one
    // has to be back before they go out of scope.
    TQuickRep::SetPrintHandler(previous);

    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(especies, (QStringList{QStringLiteral("NFE"), QStringLiteral("NFE"), QStringLiteral("NFS")}));
    EXPECT_EQ(descricaoLength, 250);  // the grid's column; the report prints it whole
    EXPECT_EQ(host.Scalar(QStringLiteral("SELECT COUNT(*) FROM temp.INCONSISTENCIA_CONTABILIZACAO")), QStringLiteral("0"));
    EXPECT_EQ(suitedb::InconsistenciasPendentes(host.Handle()), 0);
    EXPECT_TRUE(F_Erro->sMensagemTecnica.isEmpty());  // the error form is not used on this road

    const QString hoje = DateToStr(QDate::currentDate());
    for (const QString& text : {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
                                QStringLiteral("Período:"), hoje + QStringLiteral(" a ") + hoje,
                                QStringLiteral("Korvu - Sistemas Corporativos - RB"), QStringLiteral("Pag.:")})
        EXPECT_TRUE(reportTexts.contains(text)) << text.toStdString();
    // Counts the letter over all texts of the page, because the wrapped description is spread over
    // several of them.
    EXPECT_EQ(reportTexts.join(QString()).count(u'x'), 300);  // the whole description, wrapped
}

TEST_F(ErroTest, AccountingFailureWithNothingRecordedShowsNothing)
{
    host.Exec(QStringLiteral("INSERT INTO temp.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA) VALUES (NULL)"));
    host.Exec(QStringLiteral("DELETE FROM temp.INCONSISTENCIA_CONTABILIZACAO"));
    // The marker leads to the accounting road, but the table is empty, so there is no list to
    // show. Neither the error form nor a message box may appear in its place.
    FormComFalha form(QStringLiteral("CTB_ONLINE"));
    form.B_Grava->click();  // the strict driver fails on any form
    EXPECT_TRUE(driver.Shown().isEmpty());
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// In lower case the marker does not count: the failure takes the normal road to F_Erro, which
// shows the text unchanged.
TEST_F(ErroTest, TheMarkerIsComparedWithExactCase)
{
    Shown shown;
    driver.Expect(QStringLiteral("F_Erro"), readErrorForm(shown));
    FormComFalha form(QStringLiteral("falha ctb_online"));
    form.B_Grava->click();
    EXPECT_EQ(shown.memo, QStringLiteral("falha ctb_online"));
}

TEST_F(ErroTest, LibExitFreesTheSharedFormsOnceAndDetachesTheHandler)
{
    ModuloLibExit();
    // The global pointers must be null after the forms are freed; the second call below then finds
    // nothing to free.
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    ModuloLibExit();  // nothing left to free

    // Back to the default handler: the message box of the dialog service.
    dialogs.SetAcknowledgeOkOnly(true);
    // With the module's handler detached, the exception ends in a plain message box. Its caption
    // is "Erro", unlike the "Mensagem" the module uses when it has no screen.
    GuardedCall([] { throw Exception(QStringLiteral("sem formulário de erro")); });
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("sem formulário de erro"));
    EXPECT_EQ(dialogs.Last().Caption, QStringLiteral("Erro"));
}

}  // namespace

namespace {

TEST_F(ErroTest, WithoutAScreenTheMessageGoesThroughTheDialogService)
{
    dialogs.SetAcknowledgeOkOnly(true);
    {
        // An empty handler stands in for the driver's, so no form can be shown. The driver's
        // handler is put back before the block ends, while the driver still exists.
        const TShowModalHandler driving = SetShowModalHandler({});  // no driver: as a headless run
        FormComFalha form(QStringLiteral("ORA-20001: Conta bloqueada"));
        form.B_Grava->click();
        SetShowModalHandler(driving);
    }
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Conta bloqueada"));
    EXPECT_EQ(dialogs.Last().Caption, QStringLiteral("Mensagem"));
    // The full message with its prefix is kept even though the form was not shown, while the user
    // saw only the translated part.
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-20001: Conta bloqueada"));
}

}  // namespace

namespace {

TEST_F(ErroTest, AccountingRoadThatFailsStillClearsAndTheErrorIsNotLost)
{
    dialogs.SetAcknowledgeOkOnly(true);
    registra(QStringLiteral("2026-12-15"), QStringLiteral("NFE"), QStringLiteral("Lote sem conta"));
    // The return type is written out because a lambda that only throws would be deduced as void,
    // while the step has to return an int.
    driver.Expect(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](QDialog&) -> int {
        throw Exception(QStringLiteral("falha ao mostrar a lista"));
    });
    FormComFalha form(QStringLiteral("CTB_ONLINE: lote 9"));
    form.B_Grava->click();
    // The clean-up must run although showing the list failed: the records are deleted and the list
    // form is freed, with its global pointer back to null.
    EXPECT_EQ(host.Scalar(QStringLiteral("SELECT COUNT(*) FROM temp.INCONSISTENCIA_CONTABILIZACAO")), QStringLiteral("0"));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // The handler failed: the original error is shown by the default handler.
    ASSERT_EQ(dialogs.Shown().size(), 1);
    // The message is the failure that started it all, and not the later one raised while the list
    // was being shown.
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("CTB_ONLINE: lote 9"));
}

}  // namespace
