/*
 * Checks the dialog service for runs where nobody sits at a screen: each dialog is printed as one
 * line and answered at once. Questions follow a single yes-or-no setting. Input boxes and file
 * dialogs take queued values in order; once these run out, an input keeps its default and a file
 * dialog counts as cancelled. The fixture installs the service and gathers the printed lines, so a
 * test can check both the result and the output.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessDialogService.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest()
    {
        // Set in the constructor body, when lines already exists although it is declared last.
        headless.SetOutput([this](const QString& line) { lines.append(line); });
    }
    HeadlessDialogService headless;
    ScopedDialogService scope{headless};
    QStringList lines;
};

TEST(HeadlessFormat, OneLinePerMessage)
{
    struct Row {
        const char* name;
        QString text;
        QString line;
    };
    // A run of CR and LF in whatever mix counts as one break and prints as " / ", so "a", two CR
    // LF pairs and "b" give "a / b". Runs at either end vanish. Empty text still prints its
    // caption, with the blank after it.
    const Row rows[] = {
        {"plain", "Arquivo /tmp/PG0112.REM gerado !", "[C] Arquivo /tmp/PG0112.REM gerado !"},
        {"cr lf", "Arquivo com erro na linha 3 (Tamanho inválido).\r\nTente gerá-lo novamente!",
         "[C] Arquivo com erro na linha 3 (Tamanho inválido). / Tente gerá-lo novamente!"},
        {"lone cr", "Erro no filtro!\rVerifique", "[C] Erro no filtro! / Verifique"},
        {"lf cr", "Data Inválida!\n\rEstilo válido : DD/MM/AAAA", "[C] Data Inválida! / Estilo válido : DD/MM/AAAA"},
        {"empty line is one break", "a\r\n\r\nb", "[C] a / b"},
        {"breaks at the ends dropped", "\r\nmeio\r\n", "[C] meio"},
        {"empty", "", "[C] "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HeadlessDialogService::FormatLine("C", row.text), row.line);
    }
}

TEST_F(HeadlessTest, PrintsCaptionGivenOrByType)
{
    MessageBox("ATENÇÃO! Conta Corrente em Homologação!", ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    MessageDlg("É necessário parametrizar o diretório do arquivo de remessa!", mtError, mbOK);
    MessageDlg("Relatório exportado com sucesso", mtInformation, mbOK);
    MessageDlg("Atenção!", mtWarning, mbOK);
    MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo);
    ShowMessage("Atenção: Envio do arquivo cancelado!");
    // MessageBox prints the caption it was given, MessageDlg one that goes with its type, and
    // ShowMessage the application title. A question is printed as well, although it is answered
    // without waiting.
    EXPECT_EQ(lines, (QStringList{
                         "[.:: Advertência ::.] ATENÇÃO! Conta Corrente em Homologação!",
                         "[Erro] É necessário parametrizar o diretório do arquivo de remessa!",
                         "[Informação] Relatório exportado com sucesso",
                         "[Aviso] Atenção!",
                         "[Confirmação] Deseja excluir registro?",
                         "[" + ApplicationTitle() + "] Atenção: Envio do arquivo cancelado!",
                     }));
}

TEST_F(HeadlessTest, QuestionsFollowTheYesOrNoSetting)
{
    struct Row {
        const char* name;
        // Kept as a function so that the same question can be put twice, once under each setting.
        std::function<int()> ask;
        int onYes;
        int onNo;
    };
    // Yes picks the button that goes ahead and No the one that declines. Yes/No/Cancel declines
    // with No, not Cancel, and Abort/Retry/Ignore gives Ignore or Abort. A lone OK returns OK
    // under both settings. MB_DEFBUTTON2 changes nothing, since the setting decides and not the
    // default button.
    const Row rows[] = {
        {"yes no", [] { return MessageDlg("q", mtConfirmation, mbYesNo); }, mrYes, mrNo},
        {"yes no cancel", [] { return MessageDlg("q", mtConfirmation, mbYesNoCancel); }, mrYes, mrNo},
        {"ok cancel", [] { return MessageDlg("q", mtConfirmation, mbOKCancel); }, mrOk, mrCancel},
        {"ok only", [] { return MessageDlg("q", mtInformation, mbOK); }, mrOk, mrOk},
        {"abort retry ignore", [] { return MessageDlg("q", mtError, mbAbortRetryIgnore); }, mrIgnore, mrAbort},
        {"box yes no", [] { return MessageBox("q", "c", MB_YESNO | MB_ICONQUESTION); }, IDYES, IDNO},
        {"box yes no, default no", [] { return MessageBox("q", "c", MB_YESNO | MB_DEFBUTTON2); }, IDYES, IDNO},
        {"box ok cancel", [] { return MessageBox("q", "c", MB_OKCANCEL); }, IDOK, IDCANCEL},
        {"box retry cancel", [] { return MessageBox("q", "c", MB_RETRYCANCEL); }, IDRETRY, IDCANCEL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        headless.SetAnswer(HeadlessDialogService::Answer::Yes);
        EXPECT_EQ(row.ask(), row.onYes);
        headless.SetAnswer(HeadlessDialogService::Answer::No);
        EXPECT_EQ(row.ask(), row.onNo);
    }
}

TEST_F(HeadlessTest, NoIsTheDefaultAnswer)
{
    // Left unconfigured, the service declines, so a run confirms a question only after SetAnswer
    // has asked for it.
    HeadlessDialogService fresh;
    EXPECT_EQ(fresh.GetAnswer(), HeadlessDialogService::Answer::No);
}

TEST_F(HeadlessTest, InputsTakeQueuedAnswersThenTheirDefault)
{
    // The queued empty text is an answer in its own right, so the second call returns it. The
    // third finds the queue used up and returns its default, "5,00%".
    headless.SetInputAnswers({"7,50%", ""});
    EXPECT_EQ(InputBox("Condições Especiais", "", "5,00%"), QStringLiteral("7,50%"));
    EXPECT_EQ(InputBox("Condições Especiais", "", "5,00%"), QString());
    EXPECT_EQ(InputBox("Condições Especiais", "", "5,00%"), QStringLiteral("5,00%"));
    QString value = "x";
    // With nothing queued, InputQuery still counts as confirmed: it returns true and leaves value
    // as it was.
    EXPECT_TRUE(InputQuery("Valor Inicial", "Valor", value));
    EXPECT_EQ(value, QStringLiteral("x"));
    EXPECT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.last(), QStringLiteral("[Valor Inicial] Valor"));
}

TEST_F(HeadlessTest, FileDialogsTakeQueuedPathsThenAreRefused)
{
    // One path for three dialogs: the first takes it, and the other two are refused.
    headless.SetFileAnswers({"/tmp/saida/PG0112"});
    TOpenDialog open;
    open.DefaultExt = "REM";
    open.FileName = "/tmp/saida/PG0111.REM";
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, QStringLiteral("/tmp/saida/PG0112.REM"));
    EXPECT_FALSE(open.Execute());
    // A refusal keeps the name from the earlier, accepted call.
    EXPECT_EQ(open.FileName, QStringLiteral("/tmp/saida/PG0112.REM"));
    TSaveDialog save;
    save.Title = "Exportar";
    EXPECT_FALSE(save.Execute());
    // The line shows the path after DefaultExt was added. A dialog's Title is its caption, and the
    // open dialog without one prints "Abrir".
    EXPECT_EQ(lines, (QStringList{"[Abrir] /tmp/saida/PG0112.REM", "[Abrir] nenhum arquivo escolhido",
                                  "[Exportar] nenhum arquivo escolhido"}));
}

}  // namespace
