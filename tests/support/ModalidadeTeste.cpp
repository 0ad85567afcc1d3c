/*
 * Works the modality form as a clerk does, by mouse and keys, and carries its rows through
 * korvu-host's payment and return files. TTesteTelaModalidade ties the form to three queries of
 * its own, with no list around it; TTesteModalidadeTitulo goes through the list and detail
 * dialogs, answered by handlers queued in the form driver. On the file side a payment is inserted
 * by SQL, remessa has its file written, respostaCnab240 turns those lines into the bank's answer,
 * retorno feeds them back and retornoDoItem reads the outcome. The fixture and korvu-host meet in
 * one database folder, which host passes on.
 */
#include "support/ModalidadeTeste.h"

#include "payables/register/TituloPagarHost.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Ansi.h"
#include "platform/data/TUpdateSQL.h"
#include "shared/U_KORVU.h"
#include "support/FormScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QScrollArea>
#include <QTableView>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>

namespace {

// Key by key; a letter beyond ASCII (ç, ã, é) as the key event the keyboard gives for it.
void teclas(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        // Below 0x80 the narrowing to char loses nothing; "ç" (U+00E7) takes the other branch,
        // where the event's text carries the character and the key code says nothing.
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &aperta);
            QApplication::sendEvent(w, &solta);
        }
    }
}

}  // namespace

void DigitaNaModalidade(QWidget* edit, const QString& texto, QWidget* proximo)
{
    // The clerk scrolls the form to the box and clicks into it.
    for (QWidget* w = edit->parentWidget(); w; w = w->parentWidget())
        if (auto* rolagem = qobject_cast<QScrollArea*>(w))
            rolagem->ensureWidgetVisible(edit);
    // Lets the scrolling take effect before the click, which is aimed at the middle of the box.
    QApplication::processEvents();
    QTest::mouseClick(edit, Qt::LeftButton);
    // Gives the box the focus even where the click alone does not; without it, going to the next
    // control would not be an exit from this one.
    edit->setFocus();
    QApplication::processEvents();
    // Key by key over what the box held, as the clerk types (a mask or a length limit of the box
    // applies as it does to the clerk).
    if (auto* e = qobject_cast<QLineEdit*>(edit)) {
        e->selectAll();
        // With the old text selected, the first key typed replaces it. An empty text has no first
        // key, so Delete clears the box instead.
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            teclas(e, texto);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(edit)) {
        m->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(m, Qt::Key_Delete);
        else
            teclas(m, texto);
    } else {
        ADD_FAILURE() << edit->objectName().toStdString() << " não é um campo de texto";
    }
    // The next control must be able to take the focus, or the box keeps it and its exit does not
    // run. The events are then processed so that whatever the exit posted is done before the test
    // looks.
    proximo->setFocus();
    QApplication::processEvents();
}

void EscolheNaModalidade(QComboBox* combo, const QString& texto, const QString& codigo)
{
    int i = texto.isEmpty() ? -1 : combo->findText(texto);
    // Runs only when the text was not found or not given, and stops at the first entry whose data
    // is the code. An empty code matches nothing, so entries without data are not picked by
    // accident.
    for (int k = 0; i < 0 && k < combo->count(); ++k)
        if (!codigo.isEmpty() && combo->itemData(k).toString() == codigo)
            i = k;
    // ASSERT leaves this function only: the calling test goes on, with the selector as it was.
    ASSERT_GE(i, 0) << texto.toStdString() << " " << codigo.toStdString() << " em " << combo->objectName().toStdString();
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user;
    // emitting it here runs the handlers that wait for that choice.
    emit combo->activated(i);
    QApplication::processEvents();
}

void MarcaNaModalidade(QWidget* grupo, const QString& texto)
{
    // The caption must match whole, any "&" of a shortcut included. click does nothing on a
    // disabled option, so the test should check the effect and not just the call.
    for (QRadioButton* b : grupo->findChildren<QRadioButton*>())
        if (b->text() == texto) {
            b->click();
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "opção " << texto.toStdString() << " fora de " << grupo->objectName().toStdString();
}

void FotoDaModalidade(QWidget& w, const QString& pasta, const QString& nome, int altura)
{
    // Only grows: a form of 800 x 900 asked for 720 becomes 1000 x 900.
    w.resize(std::max(w.width(), 1000), std::max(w.height(), altura));
    QApplication::processEvents();
    // Every line of a shown boleto's field grid stands whole between its header and its bottom.
    for (QTableView* grade : w.findChildren<QTableView*>())
        if (grade->objectName().startsWith(QLatin1String("dbgCampoBoleto")) && grade->isVisible() && grade->model()) {
            // visualRect is measured from the scrolled position, so the grid goes back to its
            // first line before any is checked.
            grade->scrollToTop();
            for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
                // The rectangle is in viewport coordinates, which begin below the header. bottom()
                // is the last pixel inside, hence the strict comparison: in a viewport 100 high, a
                // line from 80 to 99 fits and one from 80 to 100 does not.
                const QRect r = grade->visualRect(grade->model()->index(linha, 0));
                EXPECT_TRUE(r.top() >= 0 && r.bottom() < grade->viewport()->height())
                    << nome.toStdString() << ": " << grade->objectName().toStdString() << " linha " << linha;
            }
        }
    EXPECT_FALSE(SaveScreenshot(w, pasta + u'/' + nome).isEmpty()) << nome.toStdString();
}

// --- TTesteTelaModalidade ---

void TTesteTelaModalidade::SetUp()
{
    // The global pointer is lent the fixture's own object for the length of the test; TearDown
    // takes it back.
    pesquisa_ = std::make_unique<TF_PesquisaGlobal>();
    F_PesquisaGlobal = pesquisa_.get();
    // Nothing is read yet: abreTitulo gives :CHAVE and :HOJE their values and opens the query.
    titulo.SetSQLText(QStringLiteral(
        "SELECT T.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.TIPO_PESSOA TIPO_PESSOA_FORNECEDOR, F.CGC CGC_FORNECEDOR,"
        "       KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ATUALIZADO,"
        "       KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_LIQUIDO,"
        "       KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ABERTO,"
        "       DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO"
        "  FROM KORVU_FIN.TITULO_PAGAR T LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    // The money columns are declared as currency before the first opening, the calculated ones
    // among them.
    for (const char* c : {"VALOR", "VALOR_ATUALIZADO", "VALOR_LIQUIDO", "VALOR_ABERTO", "VALOR_CARTEIRA", "ABATIMENTO"})
        titulo.DefineField(QString::fromLatin1(c), ftCurrency);
    ConfiguraQTituloModalidade(modalidades, *new TUpdateSQL(&modalidades));
    total.SetSQLText(SqlTotalModalidade());
    tab.Titulo = &titulo;
    tab.Q_Titulo_Modalidade = &modalidades;
    tab.Q_Total_Modalidade = &total;
    tab.Liga();
    // Made without a parent, so TearDown has to delete it.
    form = new TF_Titulo_Pagar_Detalhe_Modalidade;
    form->Liga(&modalidades, &titulo);
    tab.Formulario = form;
}

void TTesteTelaModalidade::TearDown()
{
    // The form was given the addresses of modalidades and titulo, so it goes while those members
    // still exist; they are destroyed after TearDown. The global is cleared because its object
    // dies with the fixture and would leave a dangling pointer to the next test.
    delete form;
    form = nullptr;
    F_PesquisaGlobal = nullptr;
}

void TTesteTelaModalidade::abreTitulo(int chave)
{
    // Closed first, so the same test can go from one title to another. The values are worked out
    // for the server's date, and the modality rows are opened last, once the title's row is there.
    titulo.Close();
    titulo.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    titulo.ParamByName(QStringLiteral("HOJE")).SetAsDate(DataServidor().date());
    titulo.Open();
    tab.AbreModalidades();
}

// --- TTesteModalidadeTitulo ---

void TTesteModalidadeTitulo::naAbaModalidade(qint64 titulo, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& passo)
{
    // Set only after the step has returned, so the check at the end fails when the detail never
    // opened, where the step's own checks would have been silently skipped.
    bool abriu = false;
    formularios.Expect(QStringLiteral("F_Titulo_Pagar"), [&](QDialog& form) {
        auto& lista = static_cast<TF_Titulo_Pagar&>(form);
        lista.CheckBox3->setChecked(true);  // overdue titles too
        lista.B_Pesquisa->click();
        EXPECT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo)) << titulo;
        // Queued before the click on B_Altera that opens the detail, as the outer handler is
        // queued before AbreTituloPagarHost; each dialog finds its handler waiting.
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
            d.resize(1100, 720);
            d.PageControl1->setCurrentWidget(d.TabSheet4);
            QApplication::processEvents();
            passo(d);
            abriu = true;
            // A step may leave the title in edit or insert; cancelling drops that change before
            // the dialog closes.
            if (d.MainTable->State() == dsEdit || d.MainTable->State() == dsInsert)
                d.MainTable->Cancel();
            d.Close(mrCancel);
            return d.result();
        });
        lista.B_Altera->click();
        lista.Close(mrCancel);
        return form.result();
    });
    AbreTituloPagarHost(true);
    EXPECT_TRUE(abriu);
    // An expected form that never opened would still be in the queue.
    EXPECT_EQ(formularios.Pending(), 0);
}

QString TTesteModalidadeTitulo::linhaDoTitulo(const QString& colunas, qint64 titulo, int banco) const
{
    // A bank of 0 adds no condition; a bank of 1 appends " AND CODIGO_BANCO_MODALIDADE = 1". The
    // columns go into the SQL as given.
    return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = %2%3")
                         .arg(colunas)
                         .arg(titulo)
                         .arg(banco ? QStringLiteral(" AND CODIGO_BANCO_MODALIDADE = %1").arg(banco) : QString()));
}

qint64 TTesteModalidadeTitulo::pagamentoDaLinha(qint64 contaDoPagamentoDemo, qint64 titulo, const QString& descricao, int banco)
{
    // Text that is no number reads as 0, so 0 here means the demo payment was not found.
    const qint64 conta =
        db.Scalar(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(contaDoPagamentoDemo))
            .toLongLong();
    EXPECT_NE(conta, 0) << "sem o pagamento " << contaDoPagamentoDemo;
    return pagamentoNaConta(conta, titulo, descricao, banco);
}

qint64 TTesteModalidadeTitulo::pagamentoNaConta(qint64 conta, qint64 titulo, const QString& descricao, int banco)
{
    // The next keys are MAX + 1, which counts on the tables already holding rows: MAX of an empty
    // table is null. NUMERO_PAGAMENTO below, counted per account, uses COALESCE and starts at 1.
    const qint64 pagamento = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_PAGAMENTO) + 1 FROM KORVU_FIN.PAGAMENTO_ELETRONICO")).toLongLong();
    const qint64 item = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_ITEM_PAGAMENTO) + 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO")).toLongLong();
    // The row is selected from the account itself, which supplies the company; an account that
    // does not exist inserts nothing. The payment is dated two days ahead, and the title's number
    // fills the %1 of the description.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
                           " DATA_PAGAMENTO, NUMERO_PAGAMENTO, SITUACAO, DESCRICAO, USUARIO, DATA_CRIACAO)"
                           " SELECT %1, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, '%2',"
                           " (SELECT COALESCE(MAX(NUMERO_PAGAMENTO), 0) + 1 FROM KORVU_FIN.PAGAMENTO_ELETRONICO P"
                           "   WHERE P.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE),"
                           " 'A', '%3', 'FINANCEIRO', DATE('now')"
                           " FROM KORVU_FIN.CONTA_CORRENTE C WHERE SEQUENCIAL_CONTA_CORRENTE = %4")
                .arg(pagamento)
                .arg(QDate::currentDate().addDays(2).toString(Qt::ISODate))
                .arg(descricao.arg(titulo))
                .arg(conta));
    // There is one item key for whatever the SELECT gives, so it should give a single modality
    // row; the bank picks it when the title has rows at several.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                           " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)"
                           " SELECT %1, %2, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE"
                           " WHERE SEQUENCIAL_TITULO_PAGAR = %3%4")
                .arg(item)
                .arg(pagamento)
                .arg(titulo)
                .arg(banco ? QStringLiteral(" AND CODIGO_BANCO_MODALIDADE = %1").arg(banco) : QString()));
    return pagamento;
}

SaidaPrograma TTesteModalidadeTitulo::host(const QStringList& argumentos) const
{
    EXPECT_FALSE(programaHost_.isEmpty()) << "o teste não deu o caminho do korvu-host";
    return ProgramaTeste{programaHost_, QString()}.Roda(QStringList{QStringLiteral("--db"), db.Folder()} + argumentos);
}

SaidaPrograma TTesteModalidadeTitulo::rodaRemessa(qint64 pagamento)
{
    // A folder inside the fixture's temporary one, which disappears with it. mkpath also succeeds
    // when an earlier run of the same test made it.
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    return host({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QString::number(pagamento), QStringLiteral("--saida"), saida});
}

QString TTesteModalidadeTitulo::inconsistencias(const SaidaPrograma& r)
{
    for (const QString& l : r.linhas) {
        // The path is taken from the first "/" to the end of the line: "x: /tmp/a.pdf" gives
        // "/tmp/a.pdf". The final "-" makes pdftotext write to its standard output.
        const int i = l.indexOf(QStringLiteral("/"));
        if (i < 0 || !l.endsWith(QStringLiteral(".pdf")))
            continue;
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), l.mid(i), QStringLiteral("-")});
        // When pdftotext is not installed or takes over 30 seconds this is false, and with no
        // other PDF named the result is empty.
        if (p.waitForFinished(30000))
            return QString::fromUtf8(p.readAllStandardOutput());
    }
    return {};
}

QStringList TTesteModalidadeTitulo::remessa(qint64 pagamento)
{
    const SaidaPrograma r = rodaRemessa(pagamento);
    // The streamed message is built only on failure, so the report is converted to text only for a
    // refused run.
    EXPECT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString() << r.erros.toStdString() << inconsistencias(r).toStdString();
    // The path is the last line printed. value() gives an empty name when nothing was printed, and
    // the failed opening below reports it.
    QFile f(r.linhas.value(r.linhas.size() - 1));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "sem arquivo: " << r.linhas.join(u'\n').toStdString();
        return {};
    }
    // The file is in Windows-1252 with CRLF line ends; skipping empty parts drops the piece after
    // the last one.
    return FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

SaidaPrograma TTesteModalidadeTitulo::retorno(int banco, const QStringList& linhas, const QString& nome, bool processar)
{
    const QString caminho = pasta.filePath(nome);
    QFile r(caminho);
    EXPECT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // Closed before korvu-host runs, as another process reads the file and buffered lines would be
    // missing from it.
    r.close();
    QStringList args{QStringLiteral("retorno"), QStringLiteral("--banco"), QString::number(banco), QStringLiteral("--arquivo"), caminho};
    if (processar)
        args << QStringLiteral("--processar");
    // Without --processar the command line asks for the review alone.
    const SaidaPrograma s = host(args);
    EXPECT_EQ(s.rc, 0) << s.linhas.join(u'\n').toStdString() << s.erros.toStdString();
    return s;
}

QString TTesteModalidadeTitulo::retornoDoItem(qint64 titulo) const
{
    return db.Scalar(QStringLiteral("SELECT I.RETORNO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M"
                                    " ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE WHERE M.SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(titulo));
}

// Works on the fixed columns of CNAB 240, where positions count from 1 and indexes from 0: mid(7,
// 1) is position 8, the record type, and at(13) is position 14, the segment. Lines not touched
// below pass as they are, so the number of lines stays the same.
QStringList TTesteModalidadeTitulo::respostaCnab240(const QStringList& remessa)
{
    QStringList resposta;
    for (const QString& l : remessa) {
        QString r = l;
        // In the file header, position 143 tells a remittance (1) from a return (2).
        if (l.mid(7, 1) == u"0")
            r = TrocaPosicoesTeste(r, 143, 143, QStringLiteral("2"));
        // The type is tested first because only detail records have a segment letter at position
        // 14. The code fills all ten positions, 231 to 240, padded with spaces.
        if (l.mid(7, 1) == u"3" && (l.at(13) == u'A' || l.at(13) == u'J'))
            r = TrocaPosicoesTeste(r, 231, 240, QStringLiteral("00        "));
        // Segment A also gets the day it was paid, today in eight digits, and the amount paid: the
        // 15 digits of positions 120 to 134, the amount asked, are copied to 163 to 177, so both
        // agree.
        if (l.mid(7, 1) == u"3" && l.at(13) == u'A')
            r = TrocaPosicoesTeste(TrocaPosicoesTeste(r, 155, 162, QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))), 163, 177, l.mid(119, 15));
        resposta << r;
    }
    return resposta;
}
