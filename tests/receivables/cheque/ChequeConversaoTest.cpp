// The tester script of the settlement by cheques and by conversion, on the demo database with the
// server's clock at 16/12/2026 10:00, as a clerk works: a title of 100,00 settled by a cheque
// read from a CMC7 reader on a pseudo-terminal (short and misread lines refused, 100,01 refused),
// a settlement by two cheques given up; titles of two customers refused for a conversion, two
// titles converted into two promissory notes (3.699,99 refused), the note printed and read back,
// a conversion given up. The database is checked after each step and a picture of each main
// state lands in <build>/screenshots/test_receber_cheque_conversao/.
#include "framework/C_PesquisaGlobal.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/settlement/LiquidacaoCheque.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "shared/U_KORVU.h"
#include "suitedb/SuiteDatabase.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"
#include "platform/data/TEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

namespace {

// This day is written out again in the SQL of aberto(), in the expected DATA of the conversion and
// in the expected text of the printed note (16/12/2026). Moving the clock means changing those
// places with it.
const QByteArray kRelogioCheque = "2026-12-16 10:00:00";

QDateTime relogioCheque() { return QDateTime::fromString(QString::fromLatin1(kRelogioCheque), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Creates the folder on the way, so a caller can write into the returned path at once. mkpath also
// succeeds when the folder is already there, which makes repeated calls harmless.
QString pastaFotos()
{
    const QString pasta = QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_cheque_conversao");
    QDir().mkpath(pasta);
    return pasta;
}

// pastaFotos() is called here for its side effect only, and its result is dropped. SaveScreenshot
// gets a relative name, so the folder written in it has to stay the same as the one pastaFotos()
// creates.
QString fotoCheque(QWidget& w, const QString& nome)
{
    pastaFotos();
    return SaveScreenshot(w, QStringLiteral("test_receber_cheque_conversao/") + nome);
}

// The Itaú cheque 000035 of agency 0291, account 0000052097, as the reader frames it.
const QByteArray kPacoteItau("\x02<<34102918<0180000355>300000520973:\x03", 38);

// Stands in for the serial reader. The program is given the path of the slave side as its port,
// and the bytes written on the master side come out there. Both descriptors stay open for the
// object's life, so the object has to outlive the form that reads from the port.
class PseudoTerminalCheque {
public:
    // A failure to get a terminal does not throw. It leaves nome_ empty, and the caller has to
    // test Nome() before handing it on as a port.
    PseudoTerminalCheque()
    {
        char nome[256] = {};
        if (openpty(&mestre_, &escravo_, nome, nullptr, nullptr) == 0)
            nome_ = QString::fromLocal8Bit(nome);
    }
    ~PseudoTerminalCheque()
    {
        ::close(mestre_);
        ::close(escravo_);
    }
    const QString& Nome() const { return nome_; }
    // True only when one write() took the whole packet. A short write or an error (-1) gives false
    // and is not retried.
    bool Escreve(const QByteArray& b) const { return ::write(mestre_, b.constData(), b.size()) == b.size(); }

private:
    int mestre_ = -1, escravo_ = -1;
    QString nome_;
};

// Waits up to three seconds for a condition while it keeps Qt's event loop turning. A plain sleep
// would hold back the events through which the dialog gets its input and repaints. The condition
// is called many times, so it must have no side effects.
bool esperaCheque(const std::function<bool()>& pronto)
{
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition is asked once more after the loop, so one that came true in the last round
    // before the limit still counts.
    return pronto();
}

// Types a text into an edit as the clerk would (replacing what it held) and hands it over.
void digita(TDBEdit* e, const QString& texto)
{
    // The text goes in as key presses, not through setText, so whatever the edit does with keys
    // takes part. Only UpdateRecord follows. The field's exit handler is not called from here, and
    // callers that depend on it call it themselves, as they do with DBEdit1Exit or
    // DBDateEdit1Exit.
    e->setFocus();
    e->selectAll();
    // Delete removes the selected text, so an empty new text leaves the field blank instead of
    // keeping the old value.
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
    e->UpdateRecord();
}

// Counts the keys that reach a control.
class TeclasRecebidas : public QObject {
public:
    // The filter sits on the control itself. A key that a filter on the application swallows
    // earlier is therefore never recorded, and that is how the tests tell an ignored key from a
    // delivered one.
    explicit TeclasRecebidas(QWidget* w) { w->installEventFilter(this); }
    QList<int> teclas;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // QTest sends a press of Alt itself before a click with AltModifier. Without this
        // exception Alt+F4 would leave a Key_Alt in the list even though the F4 was swallowed, and
        // the comparison with {F5} would fail.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Alt)
            teclas << static_cast<QKeyEvent*>(e)->key();
        // False lets the event go on to the control, so watching the keys does not change what
        // they do.
        return false;
    }
};

// GoogleTest builds a new fixture for each test, so each one starts from its own database, with
// title 3610 open at 100,00 and titles 3601 and 3602 open at 1.850,00 each. The helpers are meant
// to be called in the order abre, cliente, tipo, seleciona, followed by a click on b_baixar.
class ChequeConversao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before any form is opened, because the dates the settlement writes and prints are
        // compared with this fixed day.
        db.Database().SetServerClock(relogioCheque);
        // The search dialog is a global that the detail dialogs and the search handlers reach
        // through F_PesquisaGlobal. It is created only when nobody else has set it, and pesquisa_
        // being filled marks that this fixture owns it.
        if (!F_PesquisaGlobal) {
            pesquisa_ = std::make_unique<TF_PesquisaGlobal>();
            F_PesquisaGlobal = pesquisa_.get();
        }
        // Takes the place of the print preview: the report is exported to PDF and PNG and the
        // PDF's path is noted in previstos. The previous handler is kept for TearDown, because
        // this lambda captures the fixture and must not be called once the fixture is gone.
        anterior_ = TQuickRep::SetPreviewHandler([this](TQuickRep& r, QWidget*) {
            const QString pdf = pastaFotos() + QStringLiteral("/TF_RRelatorioNotaPromissoria.pdf");
            r.ExportToPdf(pdf);
            r.ExportToPng(pastaFotos() + QStringLiteral("/TF_RRelatorioNotaPromissoria.png"), 0, 110);
            previstos << pdf;
        });
    }
    void TearDown() override
    {
        TQuickRep::SetPreviewHandler(anterior_);
        // Clears the global only if this fixture set it. The form itself dies later with
        // pesquisa_, so without this line the global would point to a destroyed form in the next
        // test.
        if (pesquisa_)
            F_PesquisaGlobal = nullptr;
    }

    // Opens the settlement form in normal mode. The goods return test does not use this helper,
    // because it has to set the form's devolucao flag before Activate.
    std::unique_ptr<TF_Recebimento_Titulo> abre()
    {
        auto f = std::make_unique<TF_Recebimento_Titulo>();
        Activate(*f);
        f->resize(1180, 720);
        QApplication::processEvents();
        return f;
    }
    // Lists the open titles of one customer. setText does not run the exit handler as leaving the
    // field would, so Edit2Exit is called by hand, and it comes before the click on b_executa so
    // that the search runs with the new code.
    void cliente(TF_Recebimento_Titulo& f, int codigo)
    {
        f.ComboBox1->setCurrentIndex(2);
        f.Edit2->setText(QString::number(codigo));
        f.Edit2Exit();
        f.Edit_Mes->setValue(0);
        f.b_executa->click();
    }
    // The type decides which dialog b_baixar opens: in these tests 13 leads to the cheque dialog
    // and 14 to the conversion dialog. As with the customer, the exit handler is called by hand
    // after the code is set.
    void tipo(TF_Recebimento_Titulo& f, int codigo)
    {
        f.Edit3->setText(QString::number(codigo));
        f.Edit3Exit(true);
    }
    // Selects rows by title key. The query is walked once to learn which row holds which title.
    // Record numbers start at 1 and model rows at 0, so a title found at index 1 is record 2 and
    // model row 1. The list must not be empty, since its first title becomes the current record.
    void seleciona(TF_Recebimento_Titulo& f, const QList<qint64>& titulos)
    {
        f.DBGrid3->clearSelection();
        QList<qint64> todas;
        for (int i = 1; i <= f.Q_Titulo_Aberto->RecordCount(); ++i) {
            f.Q_Titulo_Aberto->SetRecNo(i);
            todas << f.Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
        }
        // The current row first: moving it afterwards would leave only it selected.
        f.Q_Titulo_Aberto->SetRecNo(int(todas.indexOf(titulos.first())) + 1);
        // A title that is not listed gives index -1 and stops here. ASSERT leaves only this
        // helper, not the test that called it, so the test carries on with an incomplete selection
        // and later checks may fail as well.
        for (const qint64 t : titulos) {
            const int linha = int(todas.indexOf(t));
            ASSERT_GE(linha, 0) << t;
            f.DBGrid3->selectionModel()->select(f.DBGrid3->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // The loop above changes the selection but not the current record, so this names the
        // record that is already current and the selected rows stay selected.
        f.Q_Titulo_Aberto->SetRecNo(int(todas.indexOf(titulos.first())) + 1);
    }
    // Reads through the fixture's own connection, so it also counts rows of a transaction still
    // open there. A NULL or empty result becomes 0.
    int conta(const QString& sql) { return db.Scalar(sql).toInt(); }
    // What another workstation on the same database reads: committed rows only.
    int contaOutraEstacao(const QString& sql)
    {
        // A second engine on the same folder has its own view of the data. In the middle of a
        // settlement conta() can give 2 for the cheques while this gives 0.
        TEngine* outra = suitedb::Open(db.Folder());
        // Stays at -1 when the query throws or returns no row, so a failed read cannot pass for a
        // count of 0.
        int n = -1;
        try {
            const auto st = outra->Prepare(sql);
            if (st->Step())
                n = st->Value(0).toInt();
        } catch (const Exception&) {
        }
        // Placed after the catch so that the second engine is closed when the query throws an
        // Exception too.
        suitedb::Close(outra);
        return n;
    }
    // What is still owed on a title on the fixed day, as the database function computes it. A
    // settled title compares equal to Currency(), which is zero, and an untouched 3610 gives
    // 100.00.
    Currency aberto(int titulo)
    {
        return Currency::Parse(db.Scalar(QStringLiteral("SELECT korvu_fin_pkg_titulo_receber_valor_aberto(%1, '2026-12-16')").arg(titulo)));
    }
    // The workstation reads cheques with a serial reader on the given port.
    void leitorNaPorta(const QString& porta)
    {
        // The reader's settings belong to a company and a workstation, so the row is written for
        // the current ones, the station name in capitals. The first arg() fills %1 with the
        // company and the second fills the two markers left, %2 with the station and %3 with the
        // port. Call it before the cheque detail opens.
        db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET UTILIZA_LEITOR_CHEQUE = 1;"
                               "INSERT INTO KORVU_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR,"
                               " BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)"
                               " VALUES (%1, '%2', 'S', '%3', 9600, 8, 1, 'Nenhum', 'Nenhum')")
                    .arg(EmpresaAtual().toInt())
                    .arg(NomeEstacao().toUpper(), porta));
    }
    void valorCheque(TF_Recebimento_Titulo_Cheque_Detalhe& d, const QString& valor)
    {
        digita(d.DBEdit9, valor);
    }
    // A cheque typed by hand: bank, agency, account, number and due date.
    static void digitaCheque(TF_Recebimento_Titulo_Cheque_Detalhe& c, const char* banco, const char* agencia, const char* contaCorrente,
                             const char* numero, const char* vencimento)
    {
        // The bank and the due date have their exit handlers called after typing, the other fields
        // only hand over their text. The amount is deliberately not typed: the cheque keeps the
        // proposed value unless the caller goes on with valorCheque.
        digita(c.DBEdit1, QString::fromLatin1(banco));
        c.DBEdit1Exit();
        digita(c.DBEdit7, QString::fromLatin1(agencia));
        digita(c.DBEdit2, QString::fromLatin1(contaCorrente));
        digita(c.DBEdit3, QString::fromLatin1(numero));
        digita(c.DBDateEdit1, QString::fromLatin1(vencimento));
        c.DBDateEdit1Exit();
    }

    // Declared first and therefore destroyed last, after the other members of the fixture.
    TestDatabase db;
    ScriptedDialogService dialogs;
    // Puts the scripted dialogs in force for the life of the fixture. It holds a reference to
    // dialogs, so it has to be declared after it, which also means it is destroyed first.
    ScopedDialogService escopo{dialogs};
    // One path for each preview asked for, in order. Its size tells how many times something was
    // printed.
    QStringList previstos;
    TQuickRep::THandler anterior_;
    std::unique_ptr<TF_PesquisaGlobal> pesquisa_;
};

// The cheque goes through the detail dialog three times. It is read at 100,00, changed to 100,01,
// refused by OK, changed back to 100,00 and then accepted. The three handlers queued for the
// detail dialog match these openings in order, so adding or moving a click in the list's handler
// means adding or moving a handler too.
TEST_F(ChequeConversao, ChequeLidoDoLeitorLiquidaOTitulo)
{
    // Declared before the form, so the form is destroyed first and the port it uses is still there
    // at that moment.
    PseudoTerminalCheque pty;
    ASSERT_FALSE(pty.Nome().isEmpty());
    // Done before the form opens, so the reader is already configured when the cheque detail comes
    // up.
    leitorNaPorta(pty.Nome());
    auto f = abre();
    cliente(*f, 3603);
    tipo(*f, 13);
    EXPECT_EQ(f->Label4->text(), QStringLiteral("Cheque pré-datado"));
    seleciona(*f, {3610});
    {
        // The dialogs are modal, so what happens in them has to be queued before the click that
        // opens them. The block keeps the driver's life to this one settlement.
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
            // The cheque type's account (2404, Itaú 0057 / 12345-7), shown with its agency as the
            // bank dialog shows it.
            EXPECT_EQ(c.Edit3->text(), QStringLiteral("12345"));
            EXPECT_EQ(c.Label6->text(), QStringLiteral("341"));
            EXPECT_EQ(c.Label16->text(), QStringLiteral("0057 / 12345-7"));
            EXPECT_EQ(c.DBText1->text(), QStringLiteral("100,00"));
            // This click returns only after the detail dialog has opened, been served by its own
            // handler and closed. The checks that follow therefore see the cheque already saved.
            c.SpeedButton1->click();
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CHEQUE_PRE")), 1);
            EXPECT_EQ(c.lbTotalCheque->text(), QStringLiteral("100,00"));
            // 100,01 against 100,00 is refused and nothing is written.
            c.SpeedButton2->click();
            EXPECT_EQ(c.lbTotalCheque->text(), QStringLiteral("100,01"));
            // Emptied first, so that Last() can only be a message of the click on OK and not one
            // left over from the detail dialog.
            dialogs.Clear();
            c.B_OK->click();
            EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                                                          "Processamento Cancelado."));
            EXPECT_EQ(dialogs.Last().Type, mtWarning);
            EXPECT_TRUE(c.isVisible());
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE")), 0);
            // The refused dialog stays in use: the same cheque is corrected and the same OK button
            // is tried again, without starting the settlement over.
            c.SpeedButton2->click();
            EXPECT_EQ(c.lbTotalCheque->text(), QStringLiteral("100,00"));
            fotoCheque(c, QStringLiteral("TF_Recebimento_Titulo_Cheque"));
            c.B_OK->click();
            return d.result();
        });
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
            // The first cheque comes with the titles' net total; the reader is on.
            EXPECT_EQ(c.MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::Parse(QStringLiteral("100.00")));
            EXPECT_EQ(c.ComLed1->toolTip(), QStringLiteral("Leitor Ativado"));
            // While the reader is on, the bank field takes no typing and is filled from the
            // packet.
            EXPECT_TRUE(c.DBEdit1->isReadOnly());
            EXPECT_TRUE(pty.Escreve(kPacoteItau));
            // The packet arrives through the port some time after it is written, so the bank field
            // is awaited. The checks that follow do not wait and rely on the other fields being
            // filled by then.
            EXPECT_TRUE(esperaCheque([&] { return c.DBEdit1->text() == u"341"; }));
            // The packet's digits split as follows: 34102918 begins with bank 341 and agency 0291,
            // 0180000355 carries cheque number 000035 after its first three digits, and
            // 300000520973 holds account 0000052097 between its first and last digit, of which the
            // field shows the last six.
            EXPECT_EQ(c.DBEdit7->text(), QStringLiteral("0291"));
            EXPECT_EQ(c.DBEdit2->text(), QStringLiteral("052097"));
            EXPECT_EQ(c.DBEdit3->text(), QStringLiteral("000035"));
            // The stored line is the 8 + 10 + 12 = 30 digits of the three blocks, without the
            // framing marks.
            EXPECT_EQ(c.DBEdit4->text(), QStringLiteral("341029180180000355300000520973"));
            EXPECT_EQ(c.Label_Banco->text(), db.Scalar(QStringLiteral("SELECT NOME FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 341")));
            digita(c.DBDateEdit1, QStringLiteral("15/01/2027"));
            EXPECT_TRUE(c.DBDateEdit1Exit());
            fotoCheque(c, QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe_leitura"));

            // The line typed by hand: 29 digits, then a wrong check digit, are refused.
            c.B_CodigoBarra->click();
            EXPECT_FALSE(c.DBEdit4->isReadOnly());
            // The good line without its last digit: 8 + 10 + 11 = 29 digits.
            digita(c.DBEdit4, QStringLiteral("34102918018000035530000052097"));
            EXPECT_FALSE(c.DBEdit4Exit());
            EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Quantidade de caracteres inválida para o código de barras !"));
            // Differs from the accepted line only in the first digit of the third block, 4 in
            // place of 3. The message names field 1, so that digit is the one that checks the bank
            // and agency of the first block. The marks may be typed along and do not count as
            // digits.
            digita(c.DBEdit4, QStringLiteral("<34102918<0180000355>400000520973:"));
            EXPECT_FALSE(c.DBEdit4Exit());
            EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("Dígito verificador do campo 1 (banco e agência)"))) << dialogs.Last().Text.toStdString();
            c.B_Grava->click();
            EXPECT_TRUE(c.isVisible());  // the bad line is not saved
            // The same cheque typed correctly. It has to replace the bad line before saving, since
            // the save just above left the dialog open.
            digita(c.DBEdit4, QStringLiteral("<34102918<0180000355>300000520973:"));
            EXPECT_TRUE(c.DBEdit4Exit());
            EXPECT_EQ(c.DBEdit3->text(), QStringLiteral("000035"));
            c.B_Grava->click();
            return d.result();
        });
        // Second opening, from the first click on SpeedButton2. Only the amount changes, by one
        // cent, the smallest difference that must still be refused.
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
            valorCheque(c, QStringLiteral("100,01"));
            c.B_Grava->click();
            return d.result();
        });
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
            valorCheque(c, QStringLiteral("100,00"));
            c.B_Grava->click();
            return d.result();
        });
        // Runs the whole chain of dialogs before it returns. A count of zero pending handlers
        // afterwards shows that each expected dialog did open.
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    // One string compares nine columns at once. In SQL a NULL in a concatenation makes the whole
    // result NULL, so a match also shows that none of them was left empty. Account 2404 comes from
    // the settlement type and 3603 from the title's customer, not from the cheque line.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CODIGO_BANCO || '|' || CODIGO_AGENCIA || '|' || NUMERO_CONTA || '|' || NUMERO_CHEQUE || '|' ||"
                                       " VALOR || '|' || VENCIMENTO || '|' || CODIGO_BARRA || '|' || SEQUENCIAL_CONTA_CORRENTE || '|' ||"
                                       " CODIGO_CLIENTE FROM KORVU_FIN.CHEQUE_PRE")),
              QStringLiteral("341|0291|052097|000035|100|2027-01-15|341029180180000355300000520973|2404|3603"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || '|' || CODIGO_TIPO_BAIXA || '|' || VALOR_BRUTO || '|' || VALOR_LIQUIDO"
                                       " FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE")),
              QStringLiteral("3610|13|100|100"));
    // The inner joins count a link only if both the settlement row and the cheque it names exist,
    // so a link with a wrong key on either side would give 0.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE L JOIN KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE R"
                                   " ON R.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE"
                                   " JOIN KORVU_FIN.CHEQUE_PRE P ON P.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE")),
              1);
    EXPECT_EQ(aberto(3610), Currency());
    EXPECT_FALSE(db.Scalar(QStringLiteral("SELECT DATA_BAIXA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")).isEmpty());
    // Committed by OK: another workstation reads the cheque and its settlement.
    EXPECT_EQ(contaOutraEstacao(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE")), 1);
    // The settlement must not leave its transaction open behind it, or the next operation on this
    // connection would run inside it.
    EXPECT_FALSE(db.Database().InTransaction());
}

// Two cheques of 60,00 and 40,00 cover the 100,00 exactly, so giving up is tried on a settlement
// that could have been accepted. Afterwards both cheques must be gone and the title open at its
// full value.
TEST_F(ChequeConversao, DoisChequesDigitadosECancelaApagaOsDois)
{
    auto f = abre();
    cliente(*f, 3603);
    tipo(*f, 13);
    seleciona(*f, {3610});
    // Builds a handler for one opening of the detail dialog. The number and the amount are
    // captured by value, because the handler runs after this function has returned and references
    // to its parameters would no longer be valid.
    const auto chequeDigitado = [&](const char* numero, const char* valor) {
        return [&, numero, valor](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
            EXPECT_FALSE(c.DBEdit1->isReadOnly());  // no reader: typed by hand
            EXPECT_FALSE(c.B_Porta->isVisibleTo(&c));
            // F4 is ignored in the cheque detail too.
            TeclasRecebidas teclas(c.DBEdit1);
            QTest::keyClick(c.DBEdit1, Qt::Key_F4);
            EXPECT_TRUE(teclas.teclas.isEmpty());
            digitaCheque(c, "237", "1234", "765432", numero, "20/01/2027");
            // Comes after the other fields and replaces the proposed amount, which for the first
            // cheque is the whole net total.
            valorCheque(c, QString::fromLatin1(valor));
            c.B_Grava->click();
            return d.result();
        };
    };
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
            c.SpeedButton1->click();
            c.SpeedButton1->click();
            EXPECT_EQ(c.lbTotalCheque->text(), QStringLiteral("100,00"));
            // The whole total fits its label.
            QApplication::processEvents();
            // The text is measured with the label's own font, and the layout has been given a turn
            // of the event loop before. The minimum width is checked against 99.999.999,99 as
            // well, so a larger total than the one shown here has room too.
            EXPECT_GE(c.lbTotalCheque->contentsRect().width(), c.lbTotalCheque->fontMetrics().horizontalAdvance(c.lbTotalCheque->text()));
            EXPECT_GE(c.lbTotalCheque->minimumWidth(), c.lbTotalCheque->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999,99")));
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CHEQUE_PRE")), 2);
            // Held in the settlement's one transaction: another workstation sees none yet.
            EXPECT_EQ(contaOutraEstacao(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CHEQUE_PRE")), 0);
            // Listed in the order given: 123456 above 123457.
            QStringList cheques;
            // Records are numbered from 1. The walk reads the order in which the query holds the
            // rows, which is the order of the list.
            for (int i = 1; i <= c.Q_Cheque_Pre->RecordCount(); ++i) {
                c.Q_Cheque_Pre->SetRecNo(i);
                cheques << c.Q_Cheque_Pre->FieldByName(QStringLiteral("NUMERO_CHEQUE")).AsString();
            }
            EXPECT_EQ(cheques, (QStringList{QStringLiteral("123456"), QStringLiteral("123457")}));
            fotoCheque(c, QStringLiteral("TF_Recebimento_Titulo_Cheque_dois_cheques"));
            c.B_Cancela->click();
            return d.result();
        });
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), chequeDigitado("123456", "60,00"));
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), chequeDigitado("123457", "40,00"));
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CHEQUE_PRE")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE")), 0);
    EXPECT_EQ(aberto(3610), Currency::Parse(QStringLiteral("100.00")));
    EXPECT_FALSE(db.Database().InTransaction());
}

// Two titles are paid by one cheque: each gets its cheque-settlement row, both linked to it, and
// "Adiciona" is off once the cheque is there.
TEST_F(ChequeConversao, DoisTitulosUmCheque)
{
    // The number 3601 is used twice in the demo data, once as a customer code and once as a title
    // key. cliente() takes the customer and seleciona() the title. Customer 3601 owns titles 3601
    // and 3602, and 1.850,00 + 1.850,00 gives the 3.700,00 shown in the dialog.
    auto f = abre();
    cliente(*f, 3601);
    tipo(*f, 13);
    seleciona(*f, {3601, 3602});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
            EXPECT_EQ(c.DBText1->text(), QStringLiteral("3.700,00"));
            // F4 is ignored anywhere in the dialog: it never reaches a control; F5 does.
            TeclasRecebidas teclas(c.Edit3);
            QTest::keyClick(c.Edit3, Qt::Key_F4);
            QTest::keyClick(c.Edit3, Qt::Key_F4, Qt::AltModifier);
            QTest::keyClick(c.Edit3, Qt::Key_F5);
            // Both the plain F4 and Alt+F4 are missing from the list. F5 is there to show that the
            // recorder works and that other keys still get through.
            EXPECT_EQ(teclas.teclas, QList<int>{Qt::Key_F5});
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(c.SpeedButton1->isEnabled());
            c.SpeedButton1->click();
            EXPECT_FALSE(c.SpeedButton1->isEnabled());
            c.B_OK->click();
            return d.result();
        });
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
            EXPECT_EQ(c.MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::Parse(QStringLiteral("3700.00")));
            // No amount is typed, so the cheque keeps the proposed 3.700,00 and its total matches
            // the two titles.
            digitaCheque(c, "1", "4321", "123459", "850001", "10/02/2027");
            c.B_Grava->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    // Each title gets its own net value of 1850, not the cheque's 3700, and both rows point to the
    // same cheque. The cheque's key is read from the database because it is not known beforehand,
    // and one arg() fills both places marked %1.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(R.SEQUENCIAL_TITULO_RECEBER || ':' || R.VALOR_LIQUIDO || ':' || L.SEQUENCIAL_CHEQUE_PRE, ' ')"
                                       " FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE R JOIN KORVU_FIN.LINK_RECEBIMENTO_CHEQUE L"
                                       " ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE")),
              QStringLiteral("3601:1850:%1 3602:1850:%1").arg(db.Scalar(QStringLiteral("SELECT SEQUENCIAL_CHEQUE_PRE FROM KORVU_FIN.CHEQUE_PRE"))));
    EXPECT_EQ(aberto(3601), Currency());
    EXPECT_EQ(aberto(3602), Currency());
}

// A conversion replaces open titles of one customer by new ones of the same total. The detail
// dialog opens three times: two new titles of 1.850,00 and 1.849,99, then the second corrected to
// 1.850,00. The note is printed from the list before OK and again after the conversion is
// recorded, since its text differs between the two.
TEST_F(ChequeConversao, ConversaoEmDuasNotasPromissorias)
{
    auto f = abre();
    // Titles of two customers are refused.
    f->ComboBox1->setCurrentIndex(0);
    // The change handler is called directly after the index is set, before the titles are entered
    // one by one through Edit1, which puts titles of two customers in one list.
    f->ComboBox1Change();
    for (const char* chave : {"3601", "3610"}) {
        f->Edit1->setText(QString::fromLatin1(chave));
        f->Edit1Exit();
    }
    tipo(*f, 14);
    seleciona(*f, {3601, 3610});
    dialogs.Clear();
    // No form driver is in place here, because the refusal has to come before any conversion
    // dialog opens.
    f->b_baixar->click();
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER")), 0);

    cliente(*f, 3601);
    tipo(*f, 14);
    seleciona(*f, {3601, 3602});
    // Builds the handler for a new title. The proposed value is given in Currency::Parse's form
    // with a point, the typed one as a clerk writes it, with a comma. The dialog proposes what is
    // still uncovered: 3700.00 for the first title and 3700.00 - 1850.00 = 1850.00 for the second.
    const auto novoTitulo = [&](const char* valorProposto, const char* valor, const char* vencimento) {
        return [&, valorProposto, valor, vencimento](QDialog& d) {
            auto& t = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
            // Each dialog says what it is: the conversion, and one new title of it.
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Novo Título da Conversão"));
            EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::Parse(QString::fromLatin1(valorProposto)));
            EXPECT_EQ(t.DBEdit12->text(), QStringLiteral("NPR"));
            EXPECT_EQ(t.Label30->text(), QStringLiteral("Silva, Souza & Cia Ltda"));
            digita(t.DBEdit_Valor, QString::fromLatin1(valor));
            digita(t.DuvuviDBDateTimeEdit2, QString::fromLatin1(vencimento));
            t.DuvuviDBDateTimeEdit2Exit();
            EXPECT_FALSE(t.DuvuviDBDateTimeEdit3->isEnabled());
            // Only the first of the two new titles has this value, so the picture is taken once
            // and the second opening does not overwrite it.
            if (QString::fromLatin1(valor) == u"1850,00")
                fotoCheque(t, QStringLiteral("TF_Recebimento_Titulo_Conversao_Detalhe"));
            t.B_Grava->click();
            return d.result();
        };
    };
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Conversão de Títulos"));
            EXPECT_EQ(c.lbCliente->text(), QStringLiteral("3601 - Silva, Souza & Cia Ltda"));
            EXPECT_EQ(c.DBText1->text(), QStringLiteral("3.700,00"));
            c.b_adiciona->click();
            c.b_adiciona->click();
            // 1.850,00 + 1.849,99 leaves the conversion one cent short of 3.700,00.
            EXPECT_EQ(c.lbTotalTitulo->text(), QStringLiteral("3.699,99"));
            dialogs.Clear();
            c.B_OK->click();
            EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Valores do(s) Recebimento(s) e do(s) Título(s) não podem ser diferentes !\r"
                                                          "Processamento Cancelado."));
            EXPECT_TRUE(c.isVisible());
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER")), 0);
            // The title due in February is corrected; the note of January's is printed.
            const auto vaiPara = [&](const char* vencimento) {
                // Finds a new title by its due date, since its key is not known to the test. The
                // record it stops on is the one that the buttons for changing and printing act on.
                // If no date matches, a failure is recorded and the handler goes on.
                for (int i = 1; i <= c.Q_Titulo_Destino->RecordCount(); ++i) {
                    c.Q_Titulo_Destino->SetRecNo(i);
                    if (c.Q_Titulo_Destino->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate() == QDate::fromString(QString::fromLatin1(vencimento), Qt::ISODate))
                        return;
                }
                ADD_FAILURE() << vencimento;
            };
            vaiPara("2027-02-15");
            c.b_modifica->click();
            EXPECT_EQ(c.lbTotalTitulo->text(), QStringLiteral("3.700,00"));
            // The correction was made on February's title, so the list has to be moved back before
            // printing. The checks on the PDF expect January's due date.
            vaiPara("2027-01-15");
            dialogs.Clear();
            c.B_Imprime->click();
            // Any message in answer to the print button would show up here, and its text is added
            // to the failure. The preview itself goes to the handler set in SetUp.
            EXPECT_EQ(dialogs.Shown().size(), 0) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
            // Listed in the order given: January above February.
            QList<QDate> vencimentos;
            for (int i = 1; i <= c.Q_Titulo_Destino->RecordCount(); ++i) {
                c.Q_Titulo_Destino->SetRecNo(i);
                vencimentos << c.Q_Titulo_Destino->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
            }
            EXPECT_EQ(vencimentos, (QList<QDate>{QDate(2027, 1, 15), QDate(2027, 2, 15)}));
            // The walk above ended on the last record, so the list is put back on January's title
            // for the picture.
            vaiPara("2027-01-15");
            fotoCheque(c, QStringLiteral("TF_Recebimento_Titulo_Conversao"));
            c.B_OK->click();
            return d.result();
        });
        // The first two handlers serve the two clicks on b_adiciona. The third serves b_modifica
        // and types only the amount, so the due date of 15/02/2027 must survive the change.
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), novoTitulo("3700.00", "1850,00", "15/01/2027"));
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), novoTitulo("1850.00", "1849,99", "15/02/2027"));
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&](QDialog& d) {
            auto& t = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
            digita(t.DBEdit_Valor, QStringLiteral("1850,00"));
            t.B_Grava->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    // No conversion existed before OK, as checked inside the dialog, so the highest key is that of
    // the one just recorded.
    const QString conversao = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_CONVERSAO) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CODIGO_CLIENTE || '|' || DATA FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER")),
              QStringLiteral("3601|2026-12-16"));
    // COUNT of a column skips NULLs, so only items that name an origin title are counted. The new
    // titles are found through SEQUENCIAL_TITULO_DESTINO in the next check.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(SEQUENCIAL_TITULO_ORIGEM) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = %1")
                        .arg(conversao)),
              2);
    // The inner ORDER BY puts the rows in due date order before they are joined into one string,
    // so the comparison does not depend on the order in which the titles were written.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(T.VALOR || ':' || T.DATA_VENCIMENTO || ':' || T.ORIGEM || ':' || T.SEQUENCIAL_ESPECIE_TITULO"
                                       " || ':' || T.CODIGO_CLIENTE, ' ') FROM (SELECT T.* FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER I JOIN KORVU_FIN.TITULO_RECEBER T"
                                       " ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO WHERE I.SEQUENCIAL_CONVERSAO = %1"
                                       " ORDER BY T.DATA_VENCIMENTO) T")
                            .arg(conversao)),
              QStringLiteral("1850:2027-01-15:D:4501:3601 1850:2027-02-15:D:4501:3601"));
    // The converted titles are settled by the conversion.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || CODIGO_TIPO_BAIXA || ':' || VALOR_LIQUIDO, ' ')"
                                       " FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER IN (3601, 3602)")),
              QStringLiteral("3601:14:1850 3602:14:1850"));
    EXPECT_EQ(aberto(3601), Currency());
    EXPECT_EQ(aberto(3602), Currency());

    // The note of the first new title, read back from the PDF.
    ASSERT_EQ(previstos.size(), 1);
    // Uses the external program pdftotext, with "-" sending the text to standard output. If it
    // cannot be started, waitForFinished returns false and the test stops there.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), previstos.first(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    // The layout option pads the text with runs of blanks and line breaks. simplified() turns each
    // run into one space, so the expected sentences can be searched for whatever their position on
    // the sheet.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    // The number apart from "Nº" and the amount from "R$".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Nº \\d")).match(texto).hasMatch()) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("R$1")));
    for (const char* esperado : {"NOTA PROMISSÓRIA", "R$ 1.850,00", "mil oitocentos e cinquenta reais", "Vencimento 15 de Janeiro de 2027",
                                 "quinze dia(s) do mês de Janeiro do ano de dois mil e vinte e sete", "Silva, Souza & Cia Ltda", "33.612.547/0001-05",
                                 "Rua Augusta 1500 - Consolação - São Paulo/SP", "11.222.333/0001-81", "São Paulo/SP, 16/12/2026"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("RG:")));  // a company has no identity document

    // Once the conversion is recorded, the note lists the titles it settles, as the settled-list
    // tab prints it.
    const QString janeiro = db.Scalar(QStringLiteral("SELECT I.SEQUENCIAL_TITULO_DESTINO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER I"
                                                     " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO"
                                                     " WHERE T.DATA_VENCIMENTO = '2027-01-15'"));
    // The report object is handed no title itself. The key of January's title is put in the
    // selection clause, which has to happen before Abre.
    PreencheClausulaIn(0, {janeiro.toDouble()});
    // Opened and exported directly, without the preview, so previstos does not grow.
    TF_RRelatorioNotaPromissoria nota;
    nota.Abre();
    const QString pdf = pastaFotos() + QStringLiteral("/TF_RRelatorioNotaPromissoria_convertida.pdf");
    nota.ExportToPdf(pdf);
    nota.ExportToPng(pastaFotos() + QStringLiteral("/TF_RRelatorioNotaPromissoria_convertida.png"), 0, 110);
    QProcess p2;
    p2.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p2.waitForFinished(20000));
    const QString lista = QString::fromUtf8(p2.readAllStandardOutput()).simplified();
    // Each line has the origin title's number followed by two amounts. Title 36010/1 stands right
    // after the heading and 36010/2 without it.
    for (const char* esperado : {"Nota Promissória referente ao(s) Título(s) : 36010/1 1.850,00 1.850,00", "36010/2 1.850,00 1.850,00"})
        EXPECT_TRUE(lista.contains(QString::fromUtf8(esperado))) << esperado << "\n" << lista.toStdString();
    EXPECT_EQ(lista.count(QStringLiteral("referente ao(s)")), 1);  // on the first row only
    // The sheet is 210,1 × 137,6 mm lying (595,56 × 390,05 points, whole points in the file) and
    // the bands, with the frame of the listing's header, take its whole width between the margins.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).simplified().contains(QStringLiteral("Page size: 596 x 390 pts")));
    // 190,1 mm is the sheet's 210,1 mm less 20 mm for the two side margins together.
    EXPECT_DOUBLE_EQ(nota.DetailBand1->Width(), 190.1);
}

// Gives up a conversion whose two new titles already cover the 3.700,00. The table of titles must
// count the same before, during and after, and title 3601 must stay open at its 1.850,00.
TEST_F(ChequeConversao, CancelaApagaOsTitulosNovos)
{
    auto f = abre();
    cliente(*f, 3601);
    tipo(*f, 14);
    seleciona(*f, {3601, 3602});
    // Taken before the dialog opens, as the demo database holds other titles too and only the
    // difference matters.
    const int titulos = conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"));
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
            c.b_adiciona->click();
            c.b_adiciona->click();
            // The new titles are in the conversion's list; nothing is written before OK.
            EXPECT_EQ(c.Q_Titulo_Destino->RecordCount(), 2) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")), titulos);
            c.B_Cancela->click();
            return d.result();
        });
        // Queues one handler for each click on b_adiciona. The date is captured by value, because
        // the loop variable is gone by the time the dialogs open.
        for (const char* vencimento : {"15/01/2027", "15/02/2027"})
            driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&, vencimento](QDialog& d) {
                auto& t = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
                digita(t.DBEdit_Valor, QStringLiteral("1850,00"));
                digita(t.DuvuviDBDateTimeEdit2, QString::fromLatin1(vencimento));
                t.DuvuviDBDateTimeEdit2Exit();
                t.B_Grava->click();
                return d.result();
            });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")), titulos);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = 3601")), 0);
    EXPECT_EQ(aberto(3601), Currency::Parse(QStringLiteral("1850.00")));
}

// With a unified chart of accounts the new title's commitment is a ledger account of its company:
// an account of another company is refused on save (nothing saved, the dialog stays), the
// company's own leaf account lets it through, and a commitment no longer active is refused again.
TEST_F(ChequeConversao, PlanoUnificadoExigeContaContabilDaEmpresa)
{
    // The dialog's handler never types a commitment. The test relies on the new title being
    // proposed with the commitment and company of title 3601, and builds its ledger accounts
    // around those two values.
    const QString empenho = db.Scalar(QStringLiteral("SELECT CODIGO_EMPENHO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3601"));
    const QString empresa = db.Scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3601"));
    ASSERT_FALSE(empenho.isEmpty());
    const QString outraEmpresa = db.Scalar(QStringLiteral("SELECT MIN(CODIGO_EMPRESA) FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA <> %1").arg(empresa));
    ASSERT_FALSE(outraEmpresa.isEmpty());
    // Any account with the commitment's number is removed first, together with the company's
    // branch rows, so that the only account left with this number belongs to the other company.
    // Otherwise the first save could find a matching account and go through.
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET PLANO_CONTAS_UNIFICADO = 1;"
                           "DELETE FROM KORVU_FIS.CONTA_CONTABIL WHERE CONTA = '%1';"
                           "DELETE FROM KORVU_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = %2;"
                           "INSERT INTO KORVU_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO)"
                           " VALUES (98001, %3, '%1', 'Receitas de outra empresa')")
                .arg(empenho, empresa, outraEmpresa));
    auto f = abre();
    cliente(*f, 3601);
    tipo(*f, 14);
    seleciona(*f, {3601, 3602});
    const int titulos = conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"));
    // One entry for each attempt to save, in order. An empty string means that no message was
    // shown.
    QStringList recusas;
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
            c.b_adiciona->click();
            c.B_Cancela->click();
            return d.result();
        });
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&](QDialog& d) {
            auto& t = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
            EXPECT_EQ(t.Label4->text(), QStringLiteral("Conta Contábil"));
            digita(t.DBEdit_Valor, QStringLiteral("3700,00"));
            digita(t.DuvuviDBDateTimeEdit2, QStringLiteral("15/01/2027"));
            t.DuvuviDBDateTimeEdit2Exit();
            // The list of messages is emptied before each save, so an old refusal cannot be noted
            // again for an attempt that went through.
            const auto grava = [&] {
                dialogs.Clear();
                t.B_Grava->click();
                recusas << (dialogs.Shown().isEmpty() ? QString() : dialogs.Last().Text);
            };
            grava();  // the account belongs to another company
            EXPECT_TRUE(t.isVisible());
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")), titulos);
            // The right account is added in the same step that makes the commitment inactive. The
            // second refusal can therefore only come from the inactive commitment. The changes are
            // made with the dialog open, so each save has to look at the database again.
            db.Exec(QStringLiteral("UPDATE KORVU_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = %1;"
                                   "INSERT INTO KORVU_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO)"
                                   " VALUES (98002, %2, '%1', 'Receitas')")
                        .arg(empenho, empresa));
            grava();  // the company's account, but the commitment is no longer active
            EXPECT_TRUE(t.isVisible());
            // Only the commitment is switched back. The account inserted for the second attempt is
            // still there, and with both conditions met the third save closes the dialog.
            db.Exec(QStringLiteral("UPDATE KORVU_GER.EMPENHO SET ATIVO = 1 WHERE CODIGO_EMPENHO = %1").arg(empenho));
            grava();  // the company's active leaf account
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    const QString invalida = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                            "É necessário configurá-la no cadastro de Plano de Contas! ");
    // The two causes give the same message, so it is the order of the entries that tells which
    // attempt was refused and which passed.
    EXPECT_EQ(recusas, QStringList({invalida, invalida, QString()}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")), titulos);  // the conversion given up takes it away
}

// The rows that tie a settlement together are written in one transaction: normal mode commits it,
// return mode leaves everything in the goods return's open transaction, which its rollback undoes.
TEST_F(ChequeConversao, ModoDevolucaoNaoConfirmaNada)
{
    // Lays out what the settlement reads: one work row that pays title 3610 with 100 by type 13,
    // and the cheque 9901. It is called three times, which is why the work table is emptied first
    // and the cheque is written with INSERT OR REPLACE.
    const auto prepara = [&] {
        db.Exec(QStringLiteral("DELETE FROM WORK_RECEBIMENTO;"
                               "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER,"
                               " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA)"
                               " VALUES (1, 1, 3610, 13, 100, 100, 0, 0, 0, 0, '2026-12-16');"
                               "INSERT OR REPLACE INTO KORVU_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, NUMERO_CHEQUE, VALOR, DATA)"
                               " VALUES (9901, 341, '000035', 100, '2026-12-16')"));
    };
    const QString ligados = QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = 9901");
    TDatabase& base = db.Database();
    prepara();
    // The transaction is opened after the preparation, so the rollback takes away only what the
    // settlement wrote and not the rows it starts from.
    base.StartTransaction();
    // With true the routine writes inside the caller's transaction and leaves it open. The link
    // and the zero open value are then visible on this connection until the rollback brings back 0
    // links and 100.00 open.
    LiquidacaoCheque::GravaLiquidacaoCheques({9901}, true);
    EXPECT_TRUE(base.InTransaction());
    EXPECT_EQ(conta(ligados), 1);
    EXPECT_EQ(aberto(3610), Currency());
    base.Rollback();
    EXPECT_EQ(conta(ligados), 0);
    EXPECT_EQ(aberto(3610), Currency::Parse(QStringLiteral("100.00")));

    prepara();
    // With false the routine handles its own transaction: none is open before the call and none
    // after it, and the link stays.
    LiquidacaoCheque::GravaLiquidacaoCheques({9901}, false);
    EXPECT_FALSE(base.InTransaction());
    EXPECT_EQ(conta(ligados), 1);
    // The same cheque is not taken twice.
    prepara();
    EXPECT_THROW(LiquidacaoCheque::GravaLiquidacaoCheques({9901}, false), Exception);
    // Still the one row of the first settlement: the refused call has added nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE")), 1);
}

// A reader that does not open is reported with its cause; the cheque is then typed.
TEST_F(ChequeConversao, LeitorQueNaoAbreEhInformado)
{
    // A path at which no device exists, so the opening fails each time and the message can be
    // checked for the port's name.
    leitorNaPorta(QStringLiteral("/dev/korvu-sem-leitor"));
    auto f = abre();
    cliente(*f, 3603);
    tipo(*f, 13);
    seleciona(*f, {3610});
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque"), [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
        c.SpeedButton1->click();
        c.B_Cancela->click();
        return d.result();
    });
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
        // The message about the reader is already there when this handler starts, so it was shown
        // while the dialog was being opened.
        EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\r")));
        EXPECT_TRUE(dialogs.Last().Text.contains(QStringLiteral("/dev/korvu-sem-leitor")));
        EXPECT_EQ(dialogs.Last().Type, mtError);
        EXPECT_EQ(c.ComLed1->toolTip(), QStringLiteral("Leitor Desativado"));
        EXPECT_FALSE(c.DBEdit4->isReadOnly());
        // With no reader working the line can be typed from the start, and the button that
        // switches from reader to typing has nothing to do.
        EXPECT_FALSE(c.B_CodigoBarra->isEnabled());
        // A line of another bank: 23712348 begins with bank 237, and 0181234565 carries cheque
        // 123456 after its first three digits.
        digita(c.DBEdit4, QStringLiteral("<23712348<0181234565>200007654320:"));
        EXPECT_TRUE(c.DBEdit4Exit());
        EXPECT_EQ(c.DBEdit1->text(), QStringLiteral("237"));
        EXPECT_EQ(c.DBEdit3->text(), QStringLiteral("123456"));
        // The answer has to be queued before the click, because leaving with unsaved changes asks
        // its question inside that click. With No the cheque is dropped, which the empty table
        // confirms at the end.
        dialogs.Answer(mrNo);  // "Dados alterados. Deseja gravar o registro?"
        c.B_Sair->click();
        return d.result();
    });
    f->b_baixar->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CHEQUE_PRE")), 0);
}

// Every row of the tables a settlement by cheque or by conversion writes, in key order.
QString retratoLiquidacao(const TestDatabase& db)
{
    // Used to compare the database before and after a goods return that is undone. It takes one
    // line of text for each table, so a difference shows in which table it lies.
    QStringList r;
    for (const char* tabela : {"TITULO_RECEBER", "CHEQUE_PRE", "RECEBIMENTO_TITULO_CHEQUE", "LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_FATURA",
                               "CONVERSAO_TITULO_RECEBER", "ITEM_CONVERSAO_RECEBER"}) {
        // Builds the expression for a whole row from the table's own column list, so a new column
        // is included without a change here. For columns A and B it gives quote(A) || '|' ||
        // quote(B). quote() writes NULL as a word; without it one NULL would make the row's text
        // NULL and GROUP_CONCAT would leave the row out.
        const QString colunas = db.Scalar(QStringLiteral("SELECT GROUP_CONCAT('quote(' || name || ')', \" || '|' || \")"
                                                         " FROM pragma_table_info('%1', 'KORVU_FIN')").arg(QString::fromLatin1(tabela)));
        r << QString::fromLatin1(tabela) + QStringLiteral(": ")
                 + db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(L, ' / ') FROM (SELECT %1 L FROM KORVU_FIN.%2 ORDER BY 1)")
                                 .arg(colunas, QString::fromLatin1(tabela)));
    }
    // The rows were sorted by their text, so the same rows always give the same picture, whatever
    // order they were written in.
    return r.join(u'\n');
}

// The coded fields of a new title are filled from their searches (F3 in the field), the names
// beside them follow; the discount date opens with a discount and closes without one.
TEST_F(ChequeConversao, DetalheDaConversaoPesquisasEDesconto)
{
    auto f = abre();
    cliente(*f, 3601);
    tipo(*f, 14);
    seleciona(*f, {3601, 3602});
    // The first row the search offers (other than the field's value), chosen as the clerk would.
    const auto escolhePrimeiro = [&](QStringList colunasEsperadas, const char* coluna, QString* escolhido, const QString& atual = {}) {
        // The value to avoid is copied when the handler is queued, before the search changes the
        // field. The chosen code is written through a pointer, so the variable it points to must
        // outlive the dialog.
        return [&, colunasEsperadas, coluna, escolhido, atual](QDialog& d) {
            TQuery& q = *F_PesquisaGlobal->Query;
            QStringList colunas;
            for (int i = 0; i < q.FieldCount(); ++i)
                colunas << q.Fields(i)->FieldName;
            EXPECT_EQ(colunas, colunasEsperadas);
            // Skips the rows whose code is the one already in the field. Choosing a different one
            // proves that the search really changed the field. If no other row exists, Eof is
            // reported with the column's name.
            for (q.First(); !q.Eof() && q.FieldByName(QString::fromUtf8(coluna)).AsString() == atual; q.Next()) {
            }
            EXPECT_FALSE(q.Eof()) << coluna;
            *escolhido = q.FieldByName(QString::fromUtf8(coluna)).AsString();
            F_PesquisaGlobal->B_OK->click();
            return d.result();
        };
    };
    const auto f3 = [](QWidget* campo) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F3);
    };
    const QStringList codigoNome{QStringLiteral("Código"), QStringLiteral("Descrição")};
    // Filled by the searches in the detail dialog and read by the conversion's handler after
    // b_adiciona returns. They stand outside both handlers because both need them.
    QString empresa, especie, representante, empenho, cobranca, banco, indice, titulo;
    QStringList empenhosOferecidos;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao"), [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
        c.b_adiciona->click();
        // The new title as its dialog kept it in the conversion's list, not yet written.
        TQuery& novo = *c.Q_Titulo_Destino;
        titulo = novo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)), 0);
        // The codes are collected in the same order as the expected list further down, and the two
        // must be kept alike. The discount goes through QString::number, so 2,00 becomes "2".
        QStringList gravado;
        for (const char* campo : {"CODIGO_EMPRESA", "CODIGO_ESPECIE", "CODIGO_REPRESENTANTE", "CODIGO_EMPENHO", "ID_ESPECIE_COBRANCA",
                                  "CODIGO_BANCO", "CODIGO_INDICE"})
            gravado << novo.FieldByName(QString::fromLatin1(campo)).AsString();
        gravado << QString::number(novo.FieldByName(QStringLiteral("DESCONTO")).AsFloat())
                << novo.FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate().toString(Qt::ISODate);
        EXPECT_EQ(gravado.join(u'|'),
                  QStringList({empresa, especie, representante, empenho, cobranca, banco, indice, QStringLiteral("2"), QStringLiteral("2027-01-10")})
                      .join(u'|'));
        c.B_Cancela->click();
        return d.result();
    });
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&](QDialog& d) {
        auto& t = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
        // A second driver for the search dialogs opened from inside the detail dialog. Each
        // expectation is queued just before the key or click that opens its search.
        ScopedFormDriver pesquisas;
        const QString empresaAtual = t.DBEdit30->text();
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"),
                         escolhePrimeiro({QStringLiteral("Empresa"), QStringLiteral("Código")}, "Código", &empresa, empresaAtual));
        f3(t.DBEdit30);
        EXPECT_EQ(t.DBEdit30->text(), empresa) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(t.Label42->text(), db.Scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = %1").arg(empresa)));
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"),
                         escolhePrimeiro({QStringLiteral("Descrição"), QStringLiteral("Código")}, "Código", &especie, QStringLiteral("NPR")));
        // This search is opened with its button; the other fields use F3.
        t.B_Especie->click();
        EXPECT_EQ(t.DBEdit12->text(), especie);
        EXPECT_EQ(t.Label_Especie->text(), db.Scalar(QStringLiteral("SELECT DESCRICAO FROM KORVU_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = '%1'").arg(especie)));
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"),
                         escolhePrimeiro({QStringLiteral("Razão Social"), QStringLiteral("Código")}, "Código", &representante, t.DBEdit16->text()));
        f3(t.DBEdit16);
        EXPECT_EQ(t.DBEdit16->text(), representante);
        EXPECT_EQ(t.Label_Representante->text(),
                  db.Scalar(QStringLiteral("SELECT SUBSTR(RAZAO_SOCIAL, 1, 40) FROM KORVU_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = %1").arg(representante)));
        // Only commitments of revenues or non-operating items are offered.
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            // Walks all offered rows to note their codes and only then lets the usual handler
            // choose one. That handler starts again from the first row, so the walk does not
            // disturb it.
            TQuery& q = *F_PesquisaGlobal->Query;
            for (q.First(); !q.Eof(); q.Next())
                empenhosOferecidos << q.FieldByName(QStringLiteral("Código")).AsString();
            return escolhePrimeiro({QStringLiteral("Descrição"), QStringLiteral("Código")}, "Código", &empenho, t.DBEdit3->text())(p);
        });
        f3(t.DBEdit3);
        EXPECT_EQ(t.DBEdit3->text(), empenho);
        EXPECT_EQ(t.Label_Empenho->text(), db.Scalar(QStringLiteral("SELECT DESCRICAO FROM KORVU_GER.EMPENHO WHERE CODIGO_EMPENHO = %1").arg(empenho)));
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), escolhePrimeiro(codigoNome, "Código", &cobranca, t.DBEdit8->text()));
        f3(t.DBEdit8);
        EXPECT_EQ(t.DBEdit8->text(), cobranca);
        EXPECT_EQ(t.Label_Especie_Cobranca->text(),
                  db.Scalar(QStringLiteral("SELECT DESCRICAO FROM KORVU_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = %1").arg(cobranca)));
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"),
                         escolhePrimeiro({QStringLiteral("Nome"), QStringLiteral("Código")}, "Código", &banco, t.DBEdit27->text()));
        f3(t.DBEdit27);
        EXPECT_EQ(t.DBEdit27->text(), banco);
        EXPECT_EQ(t.Label36->text(), db.Scalar(QStringLiteral("SELECT NOME FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(banco)));
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"),
                         escolhePrimeiro({QStringLiteral("Descricao"), QStringLiteral("Código")}, "Código", &indice, t.DBEdit13->text()));
        f3(t.DBEdit13);
        EXPECT_EQ(t.DBEdit13->text(), indice);
        EXPECT_EQ(t.Label_Indice->text(), db.Scalar(QStringLiteral("SELECT DESCRICAO FROM KORVU_FIN.INDICE WHERE CODIGO_INDICE = %1").arg(indice)));
        EXPECT_EQ(pesquisas.Pending(), 0);

        // Without a discount the date is closed; entering the discount opens it, entering the
        // date while the discount is 0 clears and closes it again and moves on to the expenses.
        const auto entra = [](QWidget* campo) {
            QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(campo, &entrada);
        };
        EXPECT_FALSE(t.DBDateEdit4->isEnabled());
        entra(t.DBEdit7);
        EXPECT_TRUE(t.DBDateEdit4->isEnabled());
        // Set through the table while the discount is still 0, so that there is a date to be
        // cleared when the date field is entered.
        t.MainTable->FieldByName(QStringLiteral("DATA_DESCONTO")).SetAsDate(QDate(2027, 1, 10));
        entra(t.DBDateEdit4);
        EXPECT_TRUE(t.MainTable->FieldByName(QStringLiteral("DATA_DESCONTO")).IsNull());
        EXPECT_FALSE(t.DBDateEdit4->isEnabled());
        EXPECT_EQ(t.focusWidget(), t.DBEdit9);
        // The field closed again a moment ago, so the discount is entered a second time, now with
        // a value. The discount is typed before the date, because at 0 entering the date would
        // clear it.
        entra(t.DBEdit7);
        digita(t.DBEdit7, QStringLiteral("2"));
        EXPECT_TRUE(t.DBDateEdit4->isEnabled());
        digita(t.DBDateEdit4, QStringLiteral("10/01/2027"));
        EXPECT_FALSE(t.MainTable->FieldByName(QStringLiteral("DATA_DESCONTO")).IsNull());
        digita(t.DBEdit_Valor, QStringLiteral("3700,00"));
        digita(t.DuvuviDBDateTimeEdit2, QStringLiteral("15/01/2027"));
        t.DuvuviDBDateTimeEdit2Exit();
        fotoCheque(t, QStringLiteral("TF_Recebimento_Titulo_Conversao_Detalhe_pesquisas"));
        t.B_Grava->click();
        EXPECT_FALSE(t.isVisible()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
        return d.result();
    });
    f->b_baixar->click();
    EXPECT_EQ(driver.Pending(), 0);
    ASSERT_FALSE(empenhosOferecidos.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_GER.EMPENHO E JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                                   " WHERE G.TIPO IN ('R', 'I') AND E.CODIGO_EMPENHO IN (%1)").arg(empenhosOferecidos.join(u','))),
              empenhosOferecidos.size());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_GER.EMPENHO E JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                                   " WHERE G.TIPO IN ('R', 'I')")),
              empenhosOferecidos.size());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)), 0);
}

// Inside a goods return the cheque and conversion dialogs commit nothing: their rows stay in the
// return's open transaction, and the return's rollback leaves every table as it was.
TEST_F(ChequeConversao, DevolucaoDesfeitaDeixaABaseComoEra)
{
    // Taken before the transaction starts; the last check compares against it.
    const QString antes = retratoLiquidacao(db);
    TContextoDevolucao contexto;
    contexto.IniciaTransacao();
    // Opens the form as a goods return does. The devolucao flag is set before Activate, so the
    // form starts in that mode and not in the normal one.
    const auto abreDevolucao = [&](int codigoCliente) {
        auto f = std::make_unique<TF_Recebimento_Titulo>();
        f->devolucao = true;
        Activate(*f);
        f->resize(1180, 720);
        QApplication::processEvents();
        cliente(*f, codigoCliente);
        return f;
    };
    {
        auto f = abreDevolucao(3603);
        tipo(*f, 13);
        seleciona(*f, {3610});
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
            c.SpeedButton1->click();
            c.B_OK->click();
            return d.result();
        });
        // The amount is left at the proposed 100,00, which matches the title and lets OK pass at
        // the first try.
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
            digitaCheque(c, "237", "1234", "765432", "123456", "20/01/2027");
            c.B_Grava->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    // OK has closed the settlement, yet the return's transaction is still open. In normal mode the
    // same button ends with no transaction.
    EXPECT_TRUE(db.Database().InTransaction());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE")), 1);
    EXPECT_EQ(aberto(3610), Currency());
    {
        // The conversion runs on top of the cheque's rows in the same transaction, so one rollback
        // later has to undo both.
        auto f = abreDevolucao(3601);
        tipo(*f, 14);
        seleciona(*f, {3601, 3602});
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao"), [&](QDialog& d) {
            auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
            c.b_adiciona->click();
            c.B_OK->click();
            return d.result();
        });
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"), [&](QDialog& d) {
            auto& t = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
            // Only the due date is typed. The single new title keeps the proposed total of the two
            // selected titles, so the conversion balances.
            digita(t.DuvuviDBDateTimeEdit2, QStringLiteral("15/01/2027"));
            t.DuvuviDBDateTimeEdit2Exit();
            t.B_Grava->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_TRUE(db.Database().InTransaction());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER")), 1);
    EXPECT_EQ(aberto(3601), Currency());
    // Makes sure that there was something to undo. Without it the final comparison would also pass
    // if neither dialog had written anything.
    EXPECT_NE(retratoLiquidacao(db), antes);
    // Both forms have been destroyed at the end of their blocks, so no dialog is open on the rows
    // that disappear here.
    contexto.Desfaz();
    EXPECT_FALSE(db.Database().InTransaction());
    EXPECT_EQ(retratoLiquidacao(db), antes);
}

// Totals that must match are equal in cents, as the dialogs show them.
TEST(TotaisLiquidacao, IguaisEmCentavos)
{
    using LiquidacaoCheque::MesmoValorEmCentavos;
    // The cases lie around half a cent. 100.004 rounds to 100.00 and is equal, 100.005 rounds up
    // to 100.01 and is not, and 0.0049 rounds to 0.00. The last row shows that the number of
    // decimals written does not matter.
    const struct { const char* a; const char* b; bool iguais; } linhas[] = {
        {"100.004", "100.00", true}, {"100.005", "100.00", false}, {"100.01", "100.00", false}, {"499.99", "500.00", false},
        {"0.00", "0.0049", true}, {"3700.00", "3700", true}};
    for (const auto& l : linhas) {
        // Adds the row's first value to a failure message, since all rows share the same EXPECT
        // line.
        SCOPED_TRACE(l.a);
        EXPECT_EQ(MesmoValorEmCentavos(Currency::Parse(QString::fromLatin1(l.a)), Currency::Parse(QString::fromLatin1(l.b))), l.iguais);
    }
}

// The promissory note's two lines: words that fit go on line 1 and asterisks fill both lines.
TEST(NotaPromissoria, LinhasDoExtensoComAsteriscos)
{
    TQRFont fonte;
    fonte.Size = 9;
    const auto curto = DuasLinhasComAsteriscos(QStringLiteral("cem reais"), fonte, 135.7, 182.8);
    EXPECT_TRUE(curto.first.startsWith(QStringLiteral("cem reais * *")));
    EXPECT_TRUE(curto.second.startsWith(QStringLiteral("* * *")));
    EXPECT_GT(curto.second.count(u'*'), curto.first.count(u'*'));  // line 2 is wider and all asterisks
    const QString longo = QStringLiteral("novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e nove reais"
                                         " e noventa e nove centavos");
    // The first line is narrowed to 60 so that the long amount has to be broken.
    const auto quebra = DuasLinhasComAsteriscos(longo, fonte, 60, 182.8);
    EXPECT_TRUE(longo.startsWith(quebra.first));  // the first line holds words only
    // Joining the two lines with one space must give the full amount back before anything else. So
    // the break falls between two words, none is lost or repeated, and the asterisks come only
    // after the last word.
    EXPECT_TRUE((quebra.first + u' ' + quebra.second).startsWith(longo));
    EXPECT_EQ(DataPorExtensoNota(15, QStringLiteral("Março"), 2025), QStringLiteral("quinze dia(s) do mês de Março do ano de dois mil e vinte e cinco"));
}

}  // namespace
