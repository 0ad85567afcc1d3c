// The bank register as a clerk works in it, on the demo data (the tester script of test_banco):
// the list and the record, the payment-file settings of bank 341 with the file korvu-host then
// writes, the code of a bank with dependants, deletes, the identification lock, barcode types
// and their field layouts, the cheque layout with its preview, statement rules and products.
// The database is read after each step; pictures land in screenshots/test_banco/.
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Config_Boleto.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "payables/banks/U_TipoCodBar.h"
#include "payables/banks/U_Visualiza_Cheque_Banco.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/print/TRDprintGravacao.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/ProgramaTeste.h"
#include "support/TestDatabase.h"
#include "platform/data/TSqliteEngine.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The picture goes under the test's own screenshot folder by its bare name. An empty path back
// from SaveScreenshot counts as a failed picture, but EXPECT only records it, so the steps after
// the picture still run.
void foto(QWidget& w, const QString& nome)
{
    // mkpath makes missing parent folders and also succeeds when the folder is already there, so
    // every picture can ask for it without a first-call check.
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_banco"));
    EXPECT_FALSE(SaveScreenshot(w, QStringLiteral("test_banco/") + nome).isEmpty()) << nome.toStdString();
}

// Typed key by key, as the clerk types (accented letters too).
void digita(QWidget* campo, const QString& texto)
{
    // The old text is selected before the first key, so that key replaces it: 342 typed over 652
    // gives 342, not 652342. Line edits and spin boxes are unrelated Qt classes, hence two casts
    // of which at most one succeeds; a widget of another class gets the keys without a selection.
    campo->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->selectAll();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(campo))
        e->selectAll();
    for (QChar c : texto) {
        // The character travels as the event's text and the key code stays unknown, so an accented
        // letter needs no key of its own. sendEvent delivers at once and does not take ownership,
        // which allows events on the stack and lets the field accept or refuse each character
        // before the next one comes.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &release);
    }
}

// Leaves the field as the clerk does, for the next one.
void sai(QWidget* para)
{
    // Moving the focus to another widget is what makes the left field run its exit checks and
    // look-ups. The event loop then runs once, so that work queued by the exit is done before the
    // test reads the other fields.
    para->setFocus();
    QApplication::processEvents();
}

// Chooses an item of a data-aware list by its text, as a click on it does.
void escolhe(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    // findText gives -1 for a text that is not in the list. ASSERT leaves only this helper, so the
    // calling step goes on with the old choice, but the test is already marked as failed.
    ASSERT_GE(i, 0) << texto.toStdString();
    lista->setCurrentIndex(i);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex. It is
    // emitted by hand so that whatever listens for the clerk's choice hears this one too.
    emit lista->activated(i);
}

// What one run of korvu-host left behind. The code starts at -1 so that a result nobody filled in
// cannot pass for the 0 of a successful run.
struct SaidaHost {
    int rc = -1;
    QStringList linhas;
};

// korvu-host on a database folder, with the clock fixed so that two runs write the same bytes.
SaidaHost korvuHost(const QStringList& argumentos)
{
    ProgramaTeste p;
    p.Programa = QStringLiteral(KORVU_HOST_FILE);
    p.Ambiente.insert(QStringLiteral("KORVU_AGORA"), QStringLiteral("2026-03-10T09:30:00"));
    p.JuntaErros = false;
    const SaidaPrograma s = p.Roda(argumentos);
    return {s.rc, s.linhas};
}

// A file that cannot be opened reads as empty, the same as an empty file. Two missing files would
// therefore compare equal, so a caller has to check the size before it compares contents.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own fixture object with the database, the scripted answers and the two search
// forms. The helpers nest: Cadastro opens the list, Altera opens a record from within it, and the
// steps handed to them run while those dialogs are open. Answers to message boxes are queued on
// dialogos before the click that raises the question.
class BancoTester : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The search forms are reached through the globals, by the tests as well, while the
        // unique_ptr members own them. Both must stand before a step opens a search.
        pesquisa_ = std::make_unique<TF_PesquisaGlobal>();
        F_PesquisaGlobal = pesquisa_.get();
        pesquisa5_ = std::make_unique<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5 = pesquisa5_.get();
    }
    void TearDown() override
    {
        // The globals are cleared here, before the fixture object and the forms it owns are
        // destroyed, so they do not point at freed forms between one test and the next.
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal5 = nullptr;
    }

    // The register opened as any caller opens it; `passos` works in the list.
    void Cadastro(const std::function<void(TF_Banco&)>& passos)
    {
        // The handler has to be registered before the register opens, because it is what works in
        // the dialog and closes it. The form is recognised by its object name, and the static_cast
        // relies on that name alone. Nothing pending afterwards proves that the list really
        // opened; without that check a list that never showed would let all steps in `passos` be
        // skipped unnoticed.
        ScopedFormDriver lista;
        lista.Expect(QStringLiteral("F_Banco"), [&](QDialog& form) {
            passos(static_cast<TF_Banco&>(form));
            return int(QDialog::Rejected);
        });
        AbreCadastroBancos();
        EXPECT_EQ(lista.Pending(), 0);
        EXPECT_EQ(F_Banco.data(), nullptr);  // freed when it closed
    }
    // The record of a bank opened from the list; `passos` works in it and closes it.
    static void Altera(TF_Banco& lista, int banco, const std::function<int(TF_Banco_Detalhe&)>& passos)
    {
        // B_Altera opens the current row, so the bank must be located first. When it is not in the
        // list, ASSERT returns from this helper only: `passos` does not run and the caller goes on
        // with a failure recorded.
        ASSERT_TRUE(lista.Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), banco)) << banco;
        ScopedFormDriver driver;
        // The handler holds `passos` by reference and the driver lives on this stack, so the
        // dialog has to open and close within the click below. What `passos` returns becomes the
        // handler's result: the form's own result after a save, or Rejected to drop the record.
        driver.Expect(QStringLiteral("F_Banco_Detalhe"), [&](QDialog& form) { return passos(static_cast<TF_Banco_Detalhe&>(form)); });
        lista.B_Altera->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    // The column text is pasted into the SELECT as it stands, so a caller can pass any SQL
    // expression over the row and compare several columns in one text, such as NOME || '|' ||
    // HOME_PAGE. In SQLite || gives NULL once one side is NULL, so a check that must see an empty
    // column wraps it in IFNULL.
    QString Banco(int banco, const char* colunas) const
    {
        return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = %2").arg(QString::fromLatin1(colunas)).arg(banco));
    }
    // The text of the latest message, or an empty one while none has been shown, so that Last() is
    // not asked of an empty list.
    QString Ultima() const { return dialogos.Shown().isEmpty() ? QString() : dialogos.Last().Text; }
    // A bank of the test's own with one account in an agency of its own, that no boleto
    // homologation names (the demo's accounts are all in homologation).
    void BancoComConta(int banco, const char* nome, int conta) const
    {
        // The one number `conta` serves as the key of the agency and as key, number and name of
        // the account, so each call needs its own. BancoComConta(651, ..., 9651) gives bank 651 an
        // agency 9651 with code 0001 and the account "Conta 9651". The rows go in from bank to
        // agency to account, since each names the codes of those before it.
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (%1, '%2')").arg(banco).arg(QString::fromUtf8(nome)));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (%1, %2, '0001', 'Centro')")
                    .arg(conta)
                    .arg(banco));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,"
                               " NUMERO_CONTA, DIGITO_CONTA, NOME, ATIVA, SEQUENCIAL_AGENCIA) VALUES (%1, 1, %2, '0001', '%1', '0', 'Conta %1', 1, %1)")
                    .arg(conta)
                    .arg(banco));
    }

    // The order of these members matters, as they are destroyed in reverse: the search forms go
    // first, then escopo, which refers to dialogos, then dialogos and last the database. Moving
    // escopo above dialogos would hand it a service not yet constructed.
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    std::unique_ptr<TF_PesquisaGlobal> pesquisa_;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5_;
};

// Bank 341 set to the generic CNAB 240 writer cannot send demo payment 203; set back in the
// register to Itaú's own, the file korvu-host writes is, byte for byte, the one `leiaute` and
// `remessa` write on a database where the command made the same two changes.
TEST_F(BancoTester, LeiauteDo341NoCadastroEscreveOMesmoArquivoQueOComando)
{
    // The temporary folder takes the outputs and the reference database with it when the test
    // ends. The register's run and the command's run write to separate folders because the two
    // files are expected to have the same name.
    QTemporaryDir pasta;
    const QString saida = QDir(pasta.path()).filePath(QStringLiteral("cadastro"));
    const QString saidaRef = QDir(pasta.path()).filePath(QStringLiteral("comando"));
    QDir().mkpath(saida);
    QDir().mkpath(saidaRef);
    const auto remessa = [](const QString& banco, const QString& pastaSaida) {
        return korvuHost({QStringLiteral("--db"), banco, QStringLiteral("--saida"), pastaSaida, QStringLiteral("remessa"),
                          QStringLiteral("--pagamento"), QStringLiteral("203")});
    };

    Cadastro([&](TF_Banco& lista) {
        EXPECT_EQ(lista.windowTitle(), QStringLiteral("Banco"));
        EXPECT_EQ(lista.Q_Banco->RecordCount(), db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO").toInt());
        foto(lista, QStringLiteral("lista"));
        Altera(lista, 341, [&](TF_Banco_Detalhe& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes do Banco"));
            EXPECT_EQ(d.DBEdit2->text(), QStringLiteral("Itaú Unibanco S.A."));
            EXPECT_EQ(d.DBEdit9->currentText(), QStringLiteral("ex_gera_pagamento_eletronico_itau"));
            // Showing the row wrote nothing to it.
            EXPECT_FALSE(d.MainTable->UpdatesPending());
            // The writer and the return reader are set as a pair. The row is read from the
            // database while the list is still open, which shows that the record's own save stored
            // both and that closing the list is not what did it.
            escolhe(d.DBEdit9, QStringLiteral("ex_gera_pagamento_eletronico_cnab240"));
            escolhe(d.DBEdit10, QStringLiteral("ex_processar_retorno_cnab240"));
            d.B_Grava->click();
            // The save has set the form's result by itself; handing that on keeps the outcome the
            // form chose, where a fixed value would hide it.
            return d.result();
        });
        EXPECT_EQ(Banco(341, "REMESSA_PAGAMENTO_ELETRONICO || '|' || RETORNO_PAGAMENTO_ELETRONICO"),
                  QStringLiteral("ex_gera_pagamento_eletronico_cnab240|ex_processar_retorno_cnab240"));
    });
    // The host works on the folder of the same database the register has just changed, so this run
    // depends on the save above. Both the exit code and the message are checked, so that a failure
    // for another reason does not pass as this refusal.
    const SaidaHost generico = remessa(db.Folder(), saida);
    EXPECT_NE(generico.rc, 0);
    EXPECT_TRUE(generico.linhas.contains(QStringLiteral("[Informação] Envio do arquivo cancelado !"))) << generico.linhas.join(u'\n').toStdString();

    Cadastro([&](TF_Banco& lista) {
        Altera(lista, 341, [&](TF_Banco_Detalhe& d) {
            // The choices are the module's exports: a name can only be picked, not typed.
            EXPECT_FALSE(d.DBEdit9->isEditable());
            // These counts are exact, so a new payment writer, return reader or layout in the
            // module has to be counted here as well. The five layouts are those the leiaute
            // command names when it refuses a value.
            EXPECT_EQ(d.DBEdit9->count(), 13);
            EXPECT_EQ(d.DBEdit10->count(), 11);
            EXPECT_EQ(d.cxDBComboBox1->count(), 5);
            escolhe(d.DBEdit9, QStringLiteral("ex_gera_pagamento_eletronico_itau"));
            escolhe(d.DBEdit10, QStringLiteral("ex_processar_retorno_itau"));
            escolhe(d.cxDBComboBox1, QStringLiteral("CNAB 240"));
            // A ninth digit or a letter does not get into the ISPB code.
            digita(d.edtCodigoISPB, QStringLiteral("6070119A07"));
            EXPECT_EQ(d.edtCodigoISPB->text(), QStringLiteral("60701190"));
            d.PageControl1->setCurrentWidget(d.TabSheet1);
            foto(d, QStringLiteral("detalhe_pagamento_eletronico"));
            d.B_Grava->click();
            return d.result();
        });
    });
    EXPECT_EQ(Banco(341, "LEIAUTE_PAGFOR || '|' || REMESSA_PAGAMENTO_ELETRONICO || '|' || RETORNO_PAGAMENTO_ELETRONICO || '|' || CODIGO_ISPB"),
              QStringLiteral("CNAB 240|ex_gera_pagamento_eletronico_itau|ex_processar_retorno_itau|60701190"));
    const SaidaHost itau = remessa(db.Folder(), saida);
    // The steps below open the file named in the last line of this output, so without a successful
    // run there is nothing to compare and the test stops here.
    ASSERT_EQ(itau.rc, 0) << itau.linhas.join(u'\n').toStdString();

    // The same two changes by the command, on a fresh demo database.
    const QString ref = QDir(pasta.path()).filePath(QStringLiteral("referencia"));
    // The folder referencia is not made by the test; the command is given a path that does not
    // exist yet and works on the demo data there. Naming the writer with --exportacao is what
    // brings the generic one in, as the choice in DBEdit9 did in the register.
    const SaidaHost troca = korvuHost({QStringLiteral("--db"), ref, QStringLiteral("leiaute"), QStringLiteral("--banco"), QStringLiteral("341"),
                                       QStringLiteral("--leiaute"), QStringLiteral("CNAB 240"), QStringLiteral("--exportacao"),
                                       QStringLiteral("ex_gera_pagamento_eletronico_cnab240")});
    ASSERT_EQ(troca.rc, 0) << troca.linhas.join(u'\n').toStdString();
    EXPECT_NE(remessa(ref, saidaRef).rc, 0);
    // Without --exportacao the command picks the writer from the bank and the layout: 341 with
    // CNAB 240 gives Itaú's own. The line it prints is checked because it names the writer that
    // was picked.
    const SaidaHost volta = korvuHost({QStringLiteral("--db"), ref, QStringLiteral("leiaute"), QStringLiteral("--banco"), QStringLiteral("341"),
                                       QStringLiteral("--leiaute"), QStringLiteral("CNAB 240")});
    EXPECT_EQ(volta.linhas.value(0), QStringLiteral("[Banco 341] leiaute CNAB 240, exportação ex_gera_pagamento_eletronico_itau"));
    const SaidaHost itauRef = remessa(ref, saidaRef);
    ASSERT_EQ(itauRef.rc, 0) << itauRef.linhas.join(u'\n').toStdString();
    // Only the names are compared, as the two files lie in different folders.
    EXPECT_EQ(QFileInfo(itau.linhas.last()).fileName(), QFileInfo(itauRef.linhas.last()).fileName());
    const QByteArray arquivo = conteudo(itau.linhas.last());
    // The size check, more than four records of 240 bytes or 960 bytes, keeps an empty or
    // unreadable file from passing the comparison below. A CNAB record opens with the bank's code,
    // hence the 341 at the front.
    ASSERT_GT(arquivo.size(), 240 * 4);
    EXPECT_EQ(arquivo.left(3), QByteArray("341"));
    EXPECT_EQ(arquivo, conteudo(itauRef.linhas.last()));
}

// The code of a bank that rows use stays; a new bank with an existing code is refused; a bank
// nothing uses changes its code and can be deleted; deleting a used bank is refused.
TEST_F(BancoTester, CodigoDeBancoComDependentesBancoNovoEExclusoes)
{
    // A bank with an account and no boleto homologation: its code is open to typing.
    BancoComConta(652, "Banco das Contas S.A.", 9652);
    Cadastro([&](TF_Banco& lista) {
        Altera(lista, 652, [&](TF_Banco_Detalhe& d) {
            EXPECT_FALSE(d.DBEdit1->isReadOnly());
            digita(d.DBEdit1, QStringLiteral("342"));
            // Leaving the code field looks the typed bank up and fills in its name. The name
            // follows the code each time: empty for 342 here, and Bradesco's name when 237 is
            // typed in a new record further down.
            sai(d.DBEdit3);
            EXPECT_EQ(d.DBEdit2->text(), QString());  // no bank 342: the name is emptied
            d.B_Grava->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(Ultima().startsWith(QStringLiteral("Operação não permitida! O código do banco 652 não pode ser alterado: ele é usado por ")))
                << Ultima().toStdString();
            EXPECT_TRUE(Ultima().contains(QStringLiteral("1 conta corrente"))) << Ultima().toStdString();
            // The answer is queued before the click because the question comes up during it. The
            // refused save left the typed code in the record, so leaving asks whether to store it,
            // and No must drop it.
            dialogos.Answer(mrNo);
            d.B_Sair->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
            return d.result();
        });
        EXPECT_EQ(Banco(652, "NOME"), QStringLiteral("Banco das Contas S.A."));
        // Bank 652 still has its name and no bank 342 exists, so the refused change neither
        // renamed the row nor added a second one.
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 342"), QStringLiteral("0"));

        ScopedFormDriver novo;
        // A new record opens the same form as a change does, but through B_Novo, so it needs its
        // own driver instead of Altera.
        novo.Expect(QStringLiteral("F_Banco_Detalhe"), [&](QDialog& form) {
            auto& d = static_cast<TF_Banco_Detalhe&>(form);
            // A new bank: its identification is open, its defaults are on the screen.
            EXPECT_FALSE(d.DBEdit1->isReadOnly());
            EXPECT_EQ(d.cxDBComboBox1->currentText(), QStringLiteral("CNAB 240"));
            EXPECT_EQ(d.edtNumeroInicialRemessa->text(), QStringLiteral("1"));
            digita(d.DBEdit1, QStringLiteral("237"));
            sai(d.DBEdit3);
            EXPECT_EQ(d.DBEdit2->text(), QStringLiteral("Banco Bradesco S.A."));
            // The refusal leaves the form open with everything typed in it, so the same record
            // goes on with the free code 654.
            d.B_Grava->click();
            EXPECT_EQ(Ultima(), QStringLiteral("Operação não permitida! Já existe o banco 237 (Banco Bradesco S.A.)."));
            digita(d.DBEdit1, QStringLiteral("654"));
            sai(d.DBEdit3);
            EXPECT_EQ(d.DBEdit2->text(), QString());
            digita(d.DBEdit2, QStringLiteral("Banco Teste Múltiplo S.A."));
            digita(d.DBEdit3, QStringLiteral("www.bancoteste.com.br"));
            // The field showed 1 and 0 is typed over it; the row read after the save must still
            // hold 1.
            digita(d.edtNumeroInicialRemessa, QStringLiteral("0"));
            d.B_Grava->click();
            return d.result();
        });
        lista.B_Novo->click();
        EXPECT_EQ(novo.Pending(), 0);
        // The columns after the name were not typed, except the starting number, so this text also
        // pins the defaults a new bank is stored with. The space after BOM PARA belongs to the
        // value.
        EXPECT_EQ(Banco(654, "NOME || '|' || LEIAUTE_PAGFOR || '|' || NUMERO_INICIAL_REMESSA_PAGFOR || '|' || ANO_QUANTIDADE_CASAS || '|' || DESCRICAO_VENCIMENTO || '|' || LARGURA"),
                  QStringLiteral("Banco Teste Múltiplo S.A.|CNAB 240|1|4|BOM PARA |0"));

        Altera(lista, 654, [&](TF_Banco_Detalhe& d) {
            digita(d.DBEdit1, QStringLiteral("655"));
            sai(d.DBEdit3);
            // A code no bank has: name and web page are emptied, and typed again.
            EXPECT_EQ(d.DBEdit3->text(), QString());
            digita(d.DBEdit2, QStringLiteral("Banco Teste Múltiplo S.A."));
            digita(d.DBEdit3, QStringLiteral("www.bancoteste.com.br"));
            d.B_Grava->click();
            return d.result();
        });
        // Found under 655 and gone under 654: the save moved the row to the new code instead of
        // adding a copy.
        EXPECT_EQ(Banco(655, "NOME || '|' || HOME_PAGE"), QStringLiteral("Banco Teste Múltiplo S.A.|www.bancoteste.com.br"));
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 654"), QStringLiteral("0"));

        ASSERT_TRUE(lista.Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 341));
        // Yes is given to the question before the delete, so it is the rows that use bank 341, not
        // the clerk, that stop it. The bank is then looked for in both the database and the list,
        // as the list could have dropped the row on its own.
        dialogos.Answer(mrYes);
        lista.B_Exclui->click();
        EXPECT_TRUE(Ultima().startsWith(QStringLiteral("Operação não permitida! O banco 341 não pode ser excluído: ele é usado por ")))
            << Ultima().toStdString();
        EXPECT_EQ(Banco(341, "NOME"), QStringLiteral("Itaú Unibanco S.A."));
        EXPECT_TRUE(lista.Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 341));  // the row is back in the list

        // B_Exclui acts on the current row, and the check above left the list on 341, so bank 655
        // has to be located again.
        ASSERT_TRUE(lista.Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 655));
        dialogos.Answer(mrYes);
        lista.B_Exclui->click();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 655"), QStringLiteral("0"));
    });
}

// A bank with a boleto homologation on one of its accounts, or on an account whose correspondent
// is one of its accounts, opens with its code, name and correspondent flag locked.
TEST_F(BancoTester, HomologacaoDeBoletoTravaAIdentificacaoDoBanco)
{
    // Itaú's account 2404 has its homologation row (the demo's) and is approved; its
    // correspondent is the one account of bank 651, which no homologation names; bank 652's one
    // account has none and is no one's correspondent.
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 2404")), QStringLiteral("1"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = '1' WHERE SEQUENCIAL_CONTA_CORRENTE = 2404"));
    BancoComConta(651, "Banco Correspondente S.A.", 9651);
    BancoComConta(652, "Banco das Contas S.A.", 9652);
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = 9651 WHERE SEQUENCIAL_CONTA_CORRENTE = 2404"));
    Cadastro([&](TF_Banco& lista) {
        // One case for each path to the lock: 341 through its own account's homologation, 651 only
        // as correspondent of that account, and 652, also with an account, as the one that must
        // stay open. The trace names the bank, since all three fail on the same lines.
        for (const auto& [banco, travado] : {std::pair{341, true}, std::pair{651, true}, std::pair{652, false}}) {
            SCOPED_TRACE(banco);
            Altera(lista, banco, [&, travado = travado](TF_Banco_Detalhe& d) {
                EXPECT_EQ(d.DBEdit1->isReadOnly(), travado);
                EXPECT_EQ(d.DBEdit2->isReadOnly(), travado);
                EXPECT_EQ(d.DBCheckBox1->isEnabled(), !travado);
                // The web page stays open to typing in all three cases: the lock covers the
                // identification and not the whole record.
                EXPECT_FALSE(d.DBEdit3->isReadOnly());
                if (travado && banco == 341)
                    foto(d, QStringLiteral("detalhe_identificacao_travada"));
                return int(QDialog::Rejected);
            });
        }
        ScopedFormDriver novo;
        novo.Expect(QStringLiteral("F_Banco_Detalhe"), [&](QDialog& form) {
            auto& d = static_cast<TF_Banco_Detalhe&>(form);
            EXPECT_FALSE(d.DBEdit1->isReadOnly());
            EXPECT_TRUE(d.DBCheckBox1->isEnabled());
            return int(QDialog::Rejected);
        });
        // The new record is opened with a locked bank as the current row, to show that the lock
        // comes from the record being edited and is not carried over from the row the list stands
        // on.
        ASSERT_TRUE(lista.Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 341));
        lista.B_Novo->click();
    });
}

}  // namespace

namespace {

// Barcode types of Itaú: a second default refused, a field naming VALOR refused, the first field
// of a new type saves the type, ORDEM counted over the barcode fields, a type copied to another
// bank with its fields, a type's fields kept when its delete is answered No.
TEST_F(BancoTester, TiposDeCodigoDeBarrasCamposCopiaEExclusao)
{
    // Taken before anything changes, so that the final count can be given as one more than the
    // demo data: the type made here is deleted again and only the copy to Sicredi remains.
    const QString tiposAntes = db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.TIPO_CODBAR");
    QString novoTipo;
    Cadastro([&](TF_Banco& lista) {
        Altera(lista, 341, [&](TF_Banco_Detalhe& d) {
            d.PageControl1->setCurrentWidget(d.TabTiposCodBar);
            EXPECT_EQ(d.Q_TipoCodBar->RecordCount(), 2);
            d.Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 2);
            foto(d, QStringLiteral("detalhe_tipos_codigo_barras"));

            ScopedFormDriver tipo;
            // The forms open one inside the other, so the handlers nest in the same way: the
            // type's form within the bank's record, the field's form within the type's, and the
            // search within the field's. Each driver is declared just before the click that opens
            // its form.
            tipo.Expect(QStringLiteral("F_TipoCodBar"), [&](QDialog& form) {
                auto& t = static_cast<TF_TipoCodBar&>(form);
                EXPECT_EQ(t.Chk_Padrao->isChecked(), false);  // a new type is not the default
                digita(t.dbDescricaoTipo, QStringLiteral("Itaú - concessionárias"));
                t.Chk_Padrao->click();
                t.B_Grava->click();
                EXPECT_EQ(dialogos.Last().Caption, QStringLiteral(".:: Informação ::."));
                EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
                EXPECT_TRUE(t.isVisible());
                // The mark that caused the refusal is taken off again. Otherwise the first field,
                // which saves the type, would meet the same refusal; with it off the type is
                // stored with CODIGO_BARRA_PADRAO 0.
                t.Chk_Padrao->click();

                ScopedFormDriver campos;
                // Both handlers wait for the same form name and are used in the order they were
                // added: the first click on bt_Adiciona gets the typed field, the second the
                // searched one.
                campos.Expect(QStringLiteral("F_Config_Boleto"), [&](QDialog& f) {
                    auto& c = static_cast<TF_Config_Boleto&>(f);
                    EXPECT_EQ(c.DBEdit1->text(), QStringLiteral("1"));
                    EXPECT_TRUE(c.DBRadioGroup1->findChildren<QRadioButton*>().value(0)->isChecked());
                    digita(c.DBEdit2, QStringLiteral("VALOR"));
                    sai(c.DBEdit3);
                    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Nome de Campo Inválido!"));
                    // The name is checked twice, on leaving the field and again on saving, so a
                    // wrong one cannot be stored by going straight to the button.
                    c.B_Grava->click();
                    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Nome de Campo Inválido!"));
                    EXPECT_TRUE(c.isVisible());
                    digita(c.DBEdit2, QStringLiteral("VALOR_DOCUMENTO"));
                    sai(c.DBEdit4);
                    // Leaving a valid name puts it in the description as well, which the clerk can
                    // then type over.
                    EXPECT_EQ(c.DBEdit3->text(), QStringLiteral("VALOR_DOCUMENTO"));
                    digita(c.DBEdit4, QStringLiteral("10"));
                    digita(c.DBEdit5, QStringLiteral("10"));
                    c.B_Grava->click();
                    return c.result();
                });
                // The second field is chosen from the search of the barcode parts.
                campos.Expect(QStringLiteral("F_Config_Boleto"), [&](QDialog& f) {
                    auto& c = static_cast<TF_Config_Boleto&>(f);
                    // The form proposes 2, one after the single barcode field there is. Choosing
                    // the second radio button later changes TIPO but not this number, so the row
                    // ends as 1:2 and not as 1:1.
                    EXPECT_EQ(c.DBEdit1->text(), QStringLiteral("2"));
                    ScopedFormDriver busca;
                    busca.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
                        TQuery& q = *F_PesquisaGlobal->Query;
                        // The search offers nine parts and leaves VALOR out, the same name the
                        // field refuses when typed.
                        EXPECT_EQ(q.RecordCount(), 9);
                        EXPECT_FALSE(q.Locate(QStringLiteral("Nome do Campo"), QStringLiteral("VALOR")));
                        EXPECT_TRUE(q.Locate(QStringLiteral("Nome do Campo"), QStringLiteral("NOSSO_NUMERO")));
                        F_PesquisaGlobal->B_OK->click();
                        return p.result();
                    });
                    QTest::keyClick(c.DBEdit2, Qt::Key_F3);  // the field's search
                    Activate(c);  // back from the search, as the window manager does
                    EXPECT_EQ(c.DBEdit2->text(), QStringLiteral("NOSSO_NUMERO"));
                    digita(c.DBEdit3, QStringLiteral("Nosso Número"));
                    digita(c.DBEdit4, QStringLiteral("26"));
                    digita(c.DBEdit5, QStringLiteral("11"));
                    c.DBRadioGroup1->findChildren<QRadioButton*>().value(1)->click();  // "Linha Digitável"
                    c.B_Grava->click();
                    return c.result();
                });
                t.bt_Adiciona->click();
                // The key is read only now, after the first field has caused the type to be saved,
                // and is kept outside the handlers for the database checks that follow.
                novoTipo = t.MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsString();
                // The first field saved the type.
                EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DESCRICAO || '|' || CODIGO_BANCO || '|' || CODIGO_BARRA_PADRAO FROM KORVU_FIN.TIPO_CODBAR"
                                                   " WHERE ID_TIPO_CODBAR = %1").arg(novoTipo)),
                          QStringLiteral("Itaú - concessionárias|341|0"));
                t.bt_Adiciona->click();
                EXPECT_EQ(campos.Pending(), 0);
                EXPECT_EQ(t.Q_Config_Boleto->RecordCount(), 2);
                foto(t, QStringLiteral("tipo_codbar_leiaute"));
                t.B_Grava->click();
                return t.result();
            });
            d.bt_AdicionaTpCodBar->click();
            EXPECT_EQ(tipo.Pending(), 0);
            // The inner SELECT sorts the rows so that they are joined in a steady order. Each
            // group reads TIPO, ORDEM, name, position and size: 1:2:NOSSO_NUMERO:26:11 is the
            // second radio button's kind, order 2, starting at 26 and 11 long.
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(TIPO || ':' || ORDEM || ':' || NOME_CAMPO || ':' || POSICAO || ':' || TAMANHO, ' ')"
                                               " FROM (SELECT * FROM KORVU_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1 ORDER BY TIPO, ORDEM)")
                                    .arg(novoTipo)),
                      QStringLiteral("0:1:VALOR_DOCUMENTO:10:10 1:2:NOSSO_NUMERO:26:11"));

            // Itaú's second type copied to Sicredi, after a bank that does not exist.
            EXPECT_TRUE(d.Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 2));
            ScopedFormDriver copia;
            copia.Expect(QStringLiteral("F_Copia_Config_Boleto"), [&](QDialog& form) {
                auto& c = static_cast<TF_Copia_Config_Boleto&>(form);
                EXPECT_EQ(c.L_BancoOrigem->text(), QStringLiteral("341 - Itaú Unibanco S.A."));
                EXPECT_EQ(c.L_TipoCodBarOrigem->text(), QStringLiteral("2 - Itaú - carteira e nosso número"));
                // Bank 999 does not exist, so OK only shows the message and the form stays open;
                // the valid code is typed into that same form.
                digita(c.edtBanco, QStringLiteral("999"));
                c.B_OK->click();
                EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Banco Destino informado (999) não encontrado !\nInforme um Banco válido!"));
                EXPECT_TRUE(c.isVisible());
                digita(c.edtBanco, QStringLiteral("748"));
                // The exit handler is called directly, so the name of the bank appears for the
                // check and the picture without moving the focus.
                c.edtBancoExit();
                EXPECT_EQ(c.Label36->text(), QStringLiteral("Banco Cooperativo Sicredi S.A."));
                foto(c, QStringLiteral("copia_config_boleto"));
                c.B_OK->click();
                return c.result();
            });
            d.b_copiaTpCodBar->click();
            EXPECT_EQ(copia.Pending(), 0);
            EXPECT_EQ(d.Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsInteger(), 2);  // the type stays current

            // The new type's delete: Yes to its fields, No to the type leaves both as they were.
            EXPECT_TRUE(d.Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), novoTipo.toInt()));
            // Answers are used in the order they are queued: Yes for the fields, No for the type.
            // The two deletes stand or fall together, so the No must bring the fields back; the
            // count of 2 shows that, and the closed transaction shows that nothing is left half
            // done.
            dialogos.Answer(IDYES).Answer(mrNo);
            d.bt_ExcluirTpCodBar->click();
            // Two questions came up in one click, so the first of them is the last but one in the
            // list of dialogs shown.
            EXPECT_EQ(dialogos.Shown().value(dialogos.Shown().size() - 2).Text,
                      QStringLiteral("Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder continuar?"));
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Deseja excluir registro?"));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1").arg(novoTipo)), QStringLiteral("2"));
            EXPECT_FALSE(db.Database().InTransaction());
            dialogos.Answer(IDYES).Answer(mrYes);
            d.bt_ExcluirTpCodBar->click();
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = %1").arg(novoTipo)), QStringLiteral("0"));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1").arg(novoTipo)), QStringLiteral("0"));
            EXPECT_FALSE(db.Database().InTransaction());

            // The default moves: off on the old one first, then on the new one.
            ScopedFormDriver padrao;
            // Again two handlers for one form, used in order: the first belongs to type 1, the
            // second to type 2. In the opposite order type 2 would be refused, because type 1
            // would still be the default.
            padrao.Expect(QStringLiteral("F_TipoCodBar"), [&](QDialog& form) {
                auto& t = static_cast<TF_TipoCodBar&>(form);
                EXPECT_TRUE(t.Chk_Padrao->isChecked());
                t.Chk_Padrao->click();
                t.B_Grava->click();
                return t.result();
            });
            padrao.Expect(QStringLiteral("F_TipoCodBar"), [&](QDialog& form) {
                auto& t = static_cast<TF_TipoCodBar&>(form);
                EXPECT_EQ(t.Q_Config_Boleto->RecordCount(), 19);  // the demo Itaú type's fields
                t.Chk_Padrao->click();
                t.B_Grava->click();
                return t.result();
            });
            EXPECT_TRUE(d.Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 1));
            d.bt_ModificaTpCodBar->click();
            EXPECT_TRUE(d.Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 2));
            d.bt_ModificaTpCodBar->click();
            EXPECT_EQ(padrao.Pending(), 0);
            // The types were stored by their own forms, so the record closes without B_Grava and
            // the checks below still find the changes.
            d.Close();
            return d.result();
        });
    });
    // Without a separator GROUP_CONCAT joins with a comma, so 1:0,2:1 reads as type 1 no longer
    // the default and type 2 now the default.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(ID_TIPO_CODBAR || ':' || CODIGO_BARRA_PADRAO) FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341"),
              QStringLiteral("1:0,2:1"));
    // The copy: a type of Sicredi's, not its default, with the fields of the origin.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.TIPO_CODBAR").toInt(), tiposAntes.toInt() + 1);
    const QString copiado = db.Scalar("SELECT ID_TIPO_CODBAR FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 748");
    // The copy leaves the default flag NULL, where a type saved from its own form gets 0. IFNULL
    // makes that difference visible as "vazio".
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DESCRICAO || '|' || IFNULL(CODIGO_BARRA_PADRAO, 'vazio') FROM KORVU_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = %1")
                            .arg(copiado)),
              QStringLiteral("Itaú - carteira e nosso número|vazio"));
    // One statement serves both types, so origin and copy are put into text the same way.
    // GROUP_CONCAT skips a row whose joined text is NULL; the count of 19 checked afterwards would
    // still show a field missing from the copy.
    const QString campos = QStringLiteral(
        "SELECT GROUP_CONCAT(TIPO || ':' || ORDEM || ':' || NOME_CAMPO || ':' || POSICAO || ':' || TAMANHO || ':' || DESCRICAO, ' ')"
        " FROM (SELECT * FROM KORVU_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1 ORDER BY TIPO, ORDEM)");
    EXPECT_EQ(db.Scalar(campos.arg(copiado)), db.Scalar(campos.arg(2)));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1 AND CODIGO_BANCO = 748").arg(copiado)),
              QStringLiteral("19"));
}

// The cheque layout of Bradesco: the value's column typed and "&Sair" at once, the year's digits,
// the preview of a cheque printed with the layout as it stands, and the record cancelled.
TEST_F(BancoTester, LeiauteDoChequeEVisualizacao)
{
    const QString leiaute = Banco(237, "LINHA_VALOR || '|' || COLUNA_VALOR || '|' || ANO_QUANTIDADE_CASAS");
    Cadastro([&](TF_Banco& lista) {
        Altera(lista, 237, [&](TF_Banco_Detalhe& d) {
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            EXPECT_EQ(d.DBEdit12->text(), Banco(237, "QUANTIDADE_LINHAS"));
            EXPECT_EQ(d.DBEdit13->text(), Banco(237, "LARGURA"));
            foto(d, QStringLiteral("detalhe_cheque"));
            ScopedFormDriver dialogo;
            dialogo.Expect(QStringLiteral("F_Detalhe_Banco_Cheque_Valores"), [&](QDialog& form) {
                auto& v = static_cast<TF_Detalhe_Banco_Cheque_Valores&>(form);
                EXPECT_EQ(v.windowTitle(), QStringLiteral("Detalhes do Valor..."));
                EXPECT_EQ(QString::number(v.DuvuviDBSpinEdit1->value()), Banco(237, "LINHA_VALOR"));
                // The number is only typed, so at the moment of the click the spin edit still
                // holds the focus. The 58 must reach the bank's row all the same, which is checked
                // once the dialogs are closed.
                digita(v.DuvuviDBSpinEdit2, QStringLiteral("58"));
                v.B_Sair->click();  // without leaving the spin edit
                return v.result();
            });
            dialogo.Expect(QStringLiteral("F_Detalhe_Banco_Cheque_Ano"), [&](QDialog& form) {
                auto& a = static_cast<TF_Detalhe_Banco_Cheque_Ano&>(form);
                EXPECT_EQ(a.DBLookupComboBox1->count(), 2);
                // The demo's Bradesco row has no year digits: nothing is chosen until the clerk does.
                EXPECT_EQ(Banco(237, "IFNULL(ANO_QUANTIDADE_CASAS, 'vazio')"), QStringLiteral("vazio"));
                // An index of -1 keeps the empty column apart from a real choice; a first item
                // selected by itself would look as if the clerk had picked it.
                EXPECT_EQ(a.DBLookupComboBox1->currentIndex(), -1);
                escolhe(a.DBLookupComboBox1, QStringLiteral("2 - AA"));
                foto(a, QStringLiteral("cheque_ano"));
                a.B_Sair->click();
                return a.result();
            });
            d.b_valor->click();
            d.b_ano->click();
            EXPECT_EQ(dialogo.Pending(), 0);
            EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("COLUNA_VALOR")).AsInteger(), 58);
            EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("ANO_QUANTIDADE_CASAS")).AsInteger(), 2);

            TRDprintGravacao impressora;
            ScopedFormDriver previa;
            previa.Expect(QStringLiteral("F_Visualiza_Cheque_Banco"), [&](QDialog& form) {
                auto& p = static_cast<TF_Visualiza_Cheque_Banco&>(form);
                const TRDprintTrabalho& t = p.Trabalho();
                const int linhas = Banco(237, "QUANTIDADE_LINHAS").toInt();
                const int largura = Banco(237, "LARGURA").toInt();
                // An empty or zero number of cheques reads as 0, and the sheet still holds one,
                // hence the lower limit of 1. The expected width is that of one cheque times this
                // number.
                const int cheques = qMax(1, Banco(237, "QUANTIDADE_CHEQUES").toInt());
                EXPECT_EQ(t.Linhas, linhas);
                EXPECT_EQ(t.Colunas, largura * cheques);
                const QStringList grade = t.Grade(0);
                // The layout counts lines and columns from 1, the grid from 0, hence the two
                // subtractions: column 58 with length 10 takes characters 57 to 66. A line outside
                // the grid gives an empty text, so a wrong layout fails the comparison instead of
                // reading past the list.
                const auto em = [&grade](const char* linha, int coluna, int tamanho) {
                    return grade.value(linha == nullptr ? 0 : QString::fromLatin1(linha).toInt() - 1).mid(coluna - 1, tamanho);
                };
                const QString linhaValor = Banco(237, "LINHA_VALOR");
                // Column 58 is the value typed in the dialog a moment ago and not yet saved, so
                // finding the amount there proves that the preview prints from the row in memory.
                // The bytes of toLatin1 live until the end of this expression, long enough for
                // `em`, which returns a text of its own.
                EXPECT_EQ(em(linhaValor.toLatin1().constData(), 58, 10), QStringLiteral("(1.234,78)"));
                const QString nominal = QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda");
                // Three more characters than the name are read, to take in the asterisks that
                // close it.
                EXPECT_EQ(em(Banco(237, "LINHA_NOMINAL").toLatin1().constData(), Banco(237, "COLUNA_NOMINAL").toInt(), nominal.size() + 3),
                          nominal + QStringLiteral("***"));
                // The day is asked of SQLite in local time, which answers as yyyy-MM-dd, the form
                // ISODate reads.
                const QDate hoje = QDate::fromString(db.Scalar("SELECT DATE('now', 'localtime')"), Qt::ISODate);
                EXPECT_EQ(em(Banco(237, "LINHA_ANO").toLatin1().constData(), Banco(237, "COLUNA_ANO").toInt(), 4), QString::number(hoje.year()));
                // The day is padded to two digits: on the 7th the line must begin with "São Paulo,
                // 07".
                EXPECT_TRUE(em(Banco(237, "LINHA_DATA").toLatin1().constData(), Banco(237, "COLUNA_DATA").toInt(), 40)
                                .startsWith(QStringLiteral("São Paulo, %1").arg(hoje.day(), 2, 10, QLatin1Char('0'))));
                // Only the middle of the amount 1.234,78 in words is looked for, so the thousands
                // before it, the cents after it and the line break are left free.
                EXPECT_TRUE(em(Banco(237, "LINHA_EXTENSO1").toLatin1().constData(), Banco(237, "COLUNA_EXTENSO1").toInt(), 60)
                                .contains(QStringLiteral("DUZENTOS E TRINTA E QUATRO REAIS")));
                foto(p, QStringLiteral("cheque_visualizacao"));
                // The recorder takes the printer's place, so B_Imprime leaves its job in a list
                // that can be read back. One job, equal to the grid on the screen, means the paper
                // shows what the preview showed. The recorder is declared before the driver and so
                // outlives the form that points to it.
                p.SetSaidaImpressora(&impressora);
                p.B_Imprime->click();
                EXPECT_EQ(impressora.Trabalhos.size(), 1);
                EXPECT_EQ(impressora.Trabalhos.value(0).Grade(0), grade);
                p.B_Sair->click();
                return p.result();
            });
            d.b_visualiza_cheque->click();
            EXPECT_EQ(previa.Pending(), 0);
            // The two dialogs changed the row in memory, so leaving asks whether to save, and No
            // has to be waiting.
            dialogos.Answer(mrNo);
            d.B_Sair->click();
            return d.result();
        });
        // Itaú's form holds two cheques across the sheet: the second one's items sit one width on.
        Altera(lista, 341, [&](TF_Banco_Detalhe& d) {
            ScopedFormDriver previa;
            previa.Expect(QStringLiteral("F_Visualiza_Cheque_Banco"), [&](QDialog& form) {
                auto& p = static_cast<TF_Visualiza_Cheque_Banco&>(form);
                const int linha = Banco(341, "LINHA_VALOR").toInt(), coluna = Banco(341, "COLUNA_VALOR").toInt();
                const int largura = Banco(341, "LARGURA").toInt();
                EXPECT_EQ(Banco(341, "QUANTIDADE_CHEQUES"), QStringLiteral("2"));
                EXPECT_EQ(p.Trabalho().Colunas, 2 * largura);
                const QString valores = p.Trabalho().Grade(0).value(linha - 1);
                EXPECT_EQ(valores.mid(coluna - 1, 10), QStringLiteral("(1.234,78)"));
                // The same item one cheque further on: the column less 1, plus the width of one
                // cheque. With column 50 and width 80 the first amount would start at index 49 and
                // the second at 129.
                EXPECT_EQ(valores.mid(coluna - 1 + largura, 10), QStringLiteral("(1.234,78)"));
                foto(p, QStringLiteral("cheque_visualizacao_dois_cheques"));
                return int(QDialog::Rejected);
            });
            d.b_visualiza_cheque->click();
            EXPECT_EQ(previa.Pending(), 0);
            return int(QDialog::Rejected);
        });
        // A bank without a layout has nothing to preview.
        Altera(lista, 1, [&](TF_Banco_Detalhe& d) {
            // No form is expected here: the click must end in the message alone, without opening a
            // preview.
            d.b_visualiza_cheque->click();
            EXPECT_EQ(Ultima(), QStringLiteral("O formulário de cheque do banco 1 não tem linhas e largura cadastradas."));
            return int(QDialog::Rejected);
        });
    });
    // The dialogs wrote into the row in memory; the record was not saved.
    EXPECT_EQ(Banco(237, "LINHA_VALOR || '|' || COLUNA_VALOR || '|' || ANO_QUANTIDADE_CASAS"), leiaute);
}

// Statement rules and financial products of Itaú.
TEST_F(BancoTester, RegrasDoExtratoEProdutosFinanceiros)
{
    Cadastro([&](TF_Banco& lista) {
        Altera(lista, 341, [&](TF_Banco_Detalhe& d) {
            d.PageControl1->setCurrentWidget(d.TabSheet7);
            // Counted first, so that the check after the new rule asks for one more than before,
            // whatever number the demo data holds.
            const int regras = d.Q_HistConcBanco->RecordCount();
            foto(d, QStringLiteral("detalhe_extrato"));
            ScopedFormDriver regra;
            regra.Expect(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](QDialog& form) {
                auto& r = static_cast<TF_Banco_Detalhe_Extrato_Bancario&>(form);
                EXPECT_TRUE(r.DBCheckBox1->isChecked());
                EXPECT_EQ(r.rdgFormaBuscaHist->ItemIndex(), 0);
                // Saving the untouched form shows that the description is required and that the
                // refusal leaves the form open for the steps below.
                r.B_Grava->click();
                EXPECT_EQ(Ultima(), QStringLiteral("Campo descrição precisa ser preenchido."));
                EXPECT_TRUE(r.isVisible());
                digita(r.DBEdit1, QStringLiteral("pix recebido"));
                EXPECT_EQ(r.DBEdit1->text(), QStringLiteral("PIX RECEBIDO"));
                // Three codes for the three outcomes on leaving the field: 201 exists but is not a
                // credit, 999 does not exist, and 102 is accepted and shows its name. Each code
                // replaces the one before it, so a refused code does not block the field.
                digita(r.DBEdit2, QStringLiteral("201"));
                sai(r.DBEdit3);
                EXPECT_EQ(Ultima(), QStringLiteral("Histórico Bancário não é do tipo 'Crédito'."));
                digita(r.DBEdit2, QStringLiteral("999"));
                sai(r.DBEdit3);
                EXPECT_EQ(Ultima(), QStringLiteral("Histórico Bancário Inexistente."));
                digita(r.DBEdit2, QStringLiteral("102"));
                sai(r.DBEdit3);
                EXPECT_EQ(r.DBText3->text(), QStringLiteral("TED RECEBIDA"));
                r.rdgFormaBuscaHist->findChildren<QRadioButton*>().value(1)->click();
                foto(r, QStringLiteral("extrato_regra"));
                r.B_Grava->click();
                return r.result();
            });
            d.b_adiciona->click();
            EXPECT_EQ(regra.Pending(), 0);
            EXPECT_EQ(d.Q_HistConcBanco->RecordCount(), regras + 1);
            // The text 1|102||1 reads as the second way of searching, credit code 102, no debit
            // code and the update flag on. The debit code was left empty, and without IFNULL that
            // NULL would turn the whole joined text into NULL.
            EXPECT_EQ(db.Scalar("SELECT FORMA_BUSCA_HIST_BANCARIO || '|' || CODIGO_HISTORICO_BANCARIO || '|' || IFNULL(CODIGO_HISTORICO_BANCARIO_DEB, '')"
                                " || '|' || ATUALIZA_EXTRATO FROM KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO"
                                " WHERE CODIGO_BANCO = 341 AND HISTORICO_CORRESPONDENTE = 'PIX RECEBIDO'"),
                      QStringLiteral("1|102||1"));

            d.PageControl1->setCurrentWidget(d.TabSheet8);
            EXPECT_EQ(d.Q_ProdutoFinanceiro->RecordCount(), 5);
            ScopedFormDriver busca;
            // The bank starts with 5 products and the search offers 3 others. Once product 8 is
            // taken the next search offers 2, and as that one is cancelled the bank ends with 6.
            busca.Expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& form) {
                TQuery& q = *F_PesquisaGlobal5->Query;
                // Only the products Itaú does not offer yet.
                EXPECT_EQ(q.RecordCount(), 3);
                EXPECT_FALSE(q.Locate(QStringLiteral("Código"), 1));
                EXPECT_TRUE(q.Locate(QStringLiteral("Código"), 8));
                F_PesquisaGlobal5->B_OK->click();
                return form.result();
            });
            busca.Expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& form) {
                EXPECT_EQ(F_PesquisaGlobal5->Query->RecordCount(), 2);
                EXPECT_FALSE(F_PesquisaGlobal5->Query->Locate(QStringLiteral("Código"), 8));
                F_PesquisaGlobal5->B_Cancela->click();
                return form.result();
            });
            d.SpeedButton2->click();
            EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 341 AND ID_PRODUTO_FINANCEIRO = 8"),
                      QStringLiteral("1"));
            foto(d, QStringLiteral("detalhe_produtos"));
            d.SpeedButton2->click();
            EXPECT_EQ(busca.Pending(), 0);
            EXPECT_EQ(d.Q_ProdutoFinanceiro->RecordCount(), 6);
            // The delete works on the current row, so product 8 is located first; otherwise one of
            // the demo's own products could go.
            EXPECT_TRUE(d.Q_ProdutoFinanceiro->Locate(QStringLiteral("ID_PRODUTO_FINANCEIRO"), 8));
            dialogos.Answer(mrYes);
            d.SpeedButton4->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Deseja excluir o registro ?"));
            EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 341 AND ID_PRODUTO_FINANCEIRO = 8"),
                      QStringLiteral("0"));
            // Products are added and deleted in the database at once, not with the record's save.
            // Nothing is left pending, so the record can close as rejected without losing either
            // step.
            EXPECT_FALSE(d.Q_ProdutoFinanceiro->UpdatesPending());
            return int(QDialog::Rejected);
        });
    });
}

}  // namespace

namespace {

// korvu-host leiaute goes through the register's list query: the export is one of the module's,
// the layout one of the five, the return reader follows the layout's writer.
TEST(ComandoLeiaute, EscreveOBancoPelasRegrasDoCadastro)
{
    QTemporaryDir pasta;
    // All cases run on this one folder, so what one case writes is still there for the next. The
    // cases that write name different banks, so the rows can be checked together at the end.
    const QString banco = QDir(pasta.path()).filePath(QStringLiteral("dados"));
    // Each case gives the arguments after the command's name, the exit code and the first line
    // printed. The codes differ by cause: 2 for an option value that is refused, 1 for a bank that
    // does not exist, 0 when the row was written.
    const struct {
        const char* nome;
        QStringList argumentos;
        int rc;
        QString linha;
    } casos[] = {
        {"rotina da família que o módulo não tem",
         {QStringLiteral("--banco"), QStringLiteral("341"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 240"), QStringLiteral("--exportacao"),
          QStringLiteral("ex_gera_pagamento_eletronico_xyz")},
         2,
         QStringLiteral("[Erro] Valor inválido para a opção --exportacao: \"ex_gera_pagamento_eletronico_xyz\" (informe uma rotina"
                        " ex_gera_pagamento_eletronico_...)")},
        {"leiaute fora da lista com rotina escolhida",
         {QStringLiteral("--banco"), QStringLiteral("341"), QStringLiteral("--leiaute"), QStringLiteral("cnab 999"), QStringLiteral("--exportacao"),
          QStringLiteral("ex_gera_pagamento_eletronico_cnab240")},
         2, QStringLiteral("[Erro] Valor inválido para a opção --leiaute: \"cnab 999\" (informe CNAB 240, CNAB 320, CNAB 400, CNAB 500, CNAB 600)")},
        {"banco que não existe", {QStringLiteral("--banco"), QStringLiteral("999"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 240"),
                                  QStringLiteral("--exportacao"), QStringLiteral("ex_gera_pagamento_eletronico_cnab240")},
         1, QStringLiteral("[Erro] Banco 999 não cadastrado.")},
        {"rotina escolhida", {QStringLiteral("--banco"), QStringLiteral("748"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 400"),
                              QStringLiteral("--exportacao"), QStringLiteral("ex_gera_pagamento_eletronico_cnab240")},
         0, QStringLiteral("[Banco 748] leiaute CNAB 400, exportação ex_gera_pagamento_eletronico_cnab240")},
        {"leiaute com escritor", {QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 240")}, 0,
         QStringLiteral("[Banco 237] leiaute CNAB 240, exportação ex_gera_pagamento_eletronico_bradescocnab240")},
    };
    for (const auto& c : casos) {
        // All cases fail on the same two lines below, so the case's name is added to the message.
        SCOPED_TRACE(c.nome);
        const SaidaHost s = korvuHost(QStringList{QStringLiteral("--db"), banco, QStringLiteral("leiaute")} + c.argumentos);
        EXPECT_EQ(s.rc, c.rc);
        EXPECT_EQ(s.linhas.value(0), c.linha);
    }
    // What the command wrote, read from the bank file itself.
    const std::unique_ptr<TSqliteEngine> arquivo = TSqliteEngine::Open(QDir(banco).filePath(QStringLiteral("KORVU_FIN.db")));
    // The bank file is opened on its own, so the table needs no KORVU_FIN prefix. A code without a
    // row gives an empty text, which matches none of the expected ones. The return reader goes
    // through IFNULL so that a missing one does not empty the whole line.
    const auto linhaDoBanco = [&arquivo](int codigo) {
        const auto st = arquivo->Prepare(QStringLiteral(
            "SELECT LEIAUTE_PAGFOR || '|' || REMESSA_PAGAMENTO_ELETRONICO || '|' || IFNULL(RETORNO_PAGAMENTO_ELETRONICO, '')"
            " FROM BANCO WHERE CODIGO_BANCO = ?1"));
        st->Bind(1, codigo);
        return st->Step() ? st->Value(0).toString() : QString();
    };
    // Bank 341 appears only in refused cases, so its row must still hold the demo's layout, writer
    // and reader: a refused command changes nothing.
    EXPECT_EQ(linhaDoBanco(341), QStringLiteral("CNAB 240|ex_gera_pagamento_eletronico_itau|ex_processar_retorno_itau"));
    // A chosen export keeps the row's return reader; a layout's writer brings its own.
    EXPECT_EQ(linhaDoBanco(748), QStringLiteral("CNAB 400|ex_gera_pagamento_eletronico_cnab240|ex_processar_retorno_cnab240"));
    EXPECT_EQ(linhaDoBanco(237), QStringLiteral("CNAB 240|ex_gera_pagamento_eletronico_bradescocnab240|ex_processar_retorno_bradescocnab240"));
}

}  // namespace
