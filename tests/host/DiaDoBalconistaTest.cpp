// A clerk's day in the real korvu-host window on an X server (Xvfb, started by the test through
// xvfb-run): the windows are found as the clerk sees them, by their names, keys are typed into
// them, and a picture of the whole screen is taken after each step into
// screenshots/test_dia_balconista/ under the build folder.
#include "host/HostWindow.h"
#include "host/JanelaHostTeste.h"
#include "host/KorvuHost.h"
#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetDialogService.h"
#include "suitedb/packages/Packages.h"
#include "support/CodigosBoletoTeste.h"
#include "support/ProgramasFalsos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include <deque>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

const QString kPasta = QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_dia_balconista");

// The whole screen as the X server shows it: what covers what is in the picture.
void foto(const QString& nome)
{
    QApplication::processEvents();
    QTest::qWait(150);
    QDir().mkpath(kPasta);
    const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(tela.save(kPasta + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
}

QWidget* janela(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nome)
            return w;
    return nullptr;
}

template <class T>
T* filho(QWidget* w, const char* nome)
{
    T* f = w ? w->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
    EXPECT_NE(f, nullptr) << nome;
    return f;
}

// Runs the step on the window once it is on the screen: the caller then opens it (and is held
// in its exec() until the step closes it).
void quandoAbrir(const QString& nome, std::function<void(QWidget*)> passo)
{
    auto* t = new QTimer;
    auto* tempo = new QElapsedTimer;
    tempo->start();
    QObject::connect(t, &QTimer::timeout, [t, tempo, nome, passo] {
        QWidget* w = janela(nome);
        // On the screen at last: the X server has mapped it (a window only shown is not yet there).
        const bool exposta = w && w->windowHandle() && w->windowHandle()->isExposed();
        if (!exposta && tempo->elapsed() < 30000)
            return;
        t->stop();
        t->deleteLater();
        delete tempo;
        if (!w) {
            ADD_FAILURE() << "a janela " << nome.toStdString() << " não abriu";
            return;
        }
        // No window manager: the window is raised and given the keyboard as a click would.
        w->raise();
        w->activateWindow();
        const bool ativa = QTest::qWaitForWindowActive(w, 2000);
        QTest::qWait(100);
        qInfo().noquote() << "janela" << nome << w->geometry() << "exposta" << (w->windowHandle() && w->windowHandle()->isExposed())
                          << "ativa" << ativa;
        passo(w);
    });
    t->start(50);
}

// The message boxes of the day, answered as the clerk would: a step for a box whose text holds
// a piece, the default button for any other. Every text is kept.
class Caixas {
public:
    Caixas()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible() || box->property("respondida").toBool())
                    continue;
                box->setProperty("respondida", true);
                textos << box->text();
                qInfo().noquote() << "caixa:" << box->text();
                for (auto it = passos_.begin(); it != passos_.end(); ++it)
                    if (box->text().contains(it->first)) {
                        auto passo = it->second;
                        passos_.erase(it);
                        passo(box);
                        return;
                    }
                if (QAbstractButton* b = box->defaultButton())
                    b->click();
                else
                    box->accept();
                return;
            }
        });
        timer_.start(60);
    }
    void Quando(const QString& pedaco, std::function<void(QMessageBox*)> passo) { passos_.push_back({pedaco, std::move(passo)}); }
    static void Pressiona(QMessageBox* box, const QString& legenda)
    {
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(u'&') == legenda) {
                b->click();
                return;
            }
        ADD_FAILURE() << "sem o botão " << legenda.toStdString();
        box->accept();
    }
    QStringList textos;

private:
    QTimer timer_;
    std::deque<std::pair<QString, std::function<void(QMessageBox*)>>> passos_;
};

void digita(QWidget* campo, const QString& texto)
{
    campo->setFocus();
    QApplication::processEvents();
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->selectAll();
    QTest::keyClicks(campo, texto);
}

void sai(QWidget* para)
{
    para->setFocus();
    QApplication::processEvents();
}

void clica(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    ASSERT_NE(b, nullptr);
    b->click();
}

class DiaDoBalconista : public TJanelaHostTeste {
protected:
    void SetUp() override
    {
        TJanelaHostTeste::SetUp();
        window->resize(1280, 760);
        window->move(0, 0);
        mostraJanela();
    }
    QString valor(const QString& sql) const { return suitedb::QueryValue(host->Handle(), sql).toString(); }
    // The main window's menu item chosen as the clerk clicks it, once the test waits (a window it
    // opens modally holds the caller in its exec()).
    void menu(const QString& texto)
    {
        QTimer::singleShot(0, [this, texto] {
            for (QAction* a : window->findChildren<QAction*>())
                if (a->text() == texto)
                    a->trigger();
        });
    }
    // The payables list opened from the menu: at the top left, raised and given the keyboard as a
    // click would (no window manager); nullptr when it did not open in 30 s.
    QWidget* abreListaPagar()
    {
        menu(QStringLiteral("Títulos a pa&gar"));
        QWidget* lista = nullptr;
        QElapsedTimer espera;
        espera.start();
        while (!(lista = janela(QStringLiteral("F_Titulo_Pagar"))) && espera.elapsed() < 30000)
            QTest::qWait(50);
        if (!lista)
            return nullptr;
        lista->move(0, 0);
        lista->raise();
        lista->activateWindow();
        if (!QTest::qWaitForWindowActive(lista, 2000))
            qInfo() << "a lista de títulos a pagar não ficou ativa";
        return lista;
    }

};

}  // namespace

TEST_F(DiaDoBalconista, UmDiaDeTrabalhoNaJanela)
{
    Caixas caixas;
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    foto(QStringLiteral("00_janela"));

    // 1. A payable typed as a clerk types it: "1.000,00" and an observation of 1.100 characters.
    const QDate vencimento = QDate::currentDate().addDays(12);
    QString observacao;
    for (int i = 0; i < 1100; ++i)
        observacao += (i % 11 == 10) ? QChar(u' ') : QChar(u'a' + (i * 7) % 26);
    bool gravou = false;
    quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* d) {
        d->move(0, 0);
        digita(filho<QWidget>(d, "DBEdit1"), QStringLiteral("NF 7001"));
        digita(filho<QWidget>(d, "DBEdit2"), QStringLiteral("1452"));
        sai(filho<QWidget>(d, "DBDateEdit2"));
        digita(filho<QWidget>(d, "DBDateEdit2"), vencimento.toString(QStringLiteral("ddMMyyyy")));
        sai(filho<QWidget>(d, "DBDateEdit3"));
        digita(filho<QWidget>(d, "DBEdit7"), QStringLiteral("1.000,00"));
        sai(filho<QWidget>(d, "dbMultaPerc"));
        auto* memo = filho<QPlainTextEdit>(d, "edmObservacao");
        memo->setFocus();
        QTest::keyClicks(memo, observacao);
        foto(QStringLiteral("01_pagar_valor_e_observacao"));
        EXPECT_EQ(filho<QLineEdit>(d, "DBEdit7")->text(), QStringLiteral("1.000,00"));
        clica(filho<QWidget>(d, "B_Grava"));
        gravou = true;
    });
    QWidget* listaPagar = abreListaPagar();
    ASSERT_NE(listaPagar, nullptr);
    clica(filho<QWidget>(listaPagar, "B_Novo"));
    ASSERT_TRUE(gravou);
    const QString chave = valor(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 7001'"));
    ASSERT_FALSE(chave.isEmpty()) << caixas.textos.join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT PRINTF('%.2f', VALOR) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = ") + chave),
              QStringLiteral("1000.00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACAO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = ") + chave), observacao);
    foto(QStringLiteral("02_pagar_gravado"));

    // 2. Its boleto: the typeable line typed key by key in the modality form cuts into the grid.
    const QString livre = QStringLiteral("1091234567821572284915000");
    const QString barras = BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(vencimento), 100000, livre);
    const QString linha = LinhaDigitavelTeste(barras);
    QStringList grade;
    quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* d) {
        d->move(0, 0);
        auto* abas = filho<QTabWidget>(d, "PageControl1");
        abas->setCurrentWidget(filho<QWidget>(d, "TabSheet4"));
        quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QWidget* m) {
            m->move(0, 0);
            digita(filho<QWidget>(m, "DBEdit2"), QStringLiteral("1"));
            sai(filho<QWidget>(m, "dbFormaLancamento"));
            auto* forma = filho<QComboBox>(m, "dbFormaLancamento");
            const int i = forma->findText(QStringLiteral("Pagamento de Títulos de outros Bancos"));
            EXPECT_GE(i, 0);
            forma->setCurrentIndex(i);
            emit forma->activated(i);
            QApplication::processEvents();
            filho<QTabWidget>(m, "pgFormaLancBB")->setCurrentWidget(filho<QWidget>(m, "TabDupBancariaBB"));
            for (const auto& [grupo, opcao] : {std::pair<const char*, QString>{"rgTipoServicoDupBB", QStringLiteral("Pagamentos Diversos")},
                                               {"rgTipoPessoaBB", QStringLiteral("Jurídica")}})
                for (QRadioButton* b : filho<QWidget>(m, grupo)->findChildren<QRadioButton*>())
                    if (b->text() == opcao)
                        b->click();
            auto* caixa = filho<QLineEdit>(m, "edtCodBarBB");
            caixa->setFocus();
            caixa->clear();
            QTest::keyClicks(caixa, linha);
            QTest::keyClick(caixa, Qt::Key_Tab);
            QApplication::processEvents();
            auto* vista = filho<QAbstractItemView>(m, "dbgCampoBoletoBB");
            for (int r = 0; vista && r < vista->model()->rowCount(); ++r) {
                QStringList celulas;
                for (int c = 0; c < vista->model()->columnCount(); ++c)
                    celulas << vista->model()->index(r, c).data().toString();
                grade << celulas.join(u'|');
            }
            foto(QStringLiteral("03_linha_digitavel_na_grade"));
            clica(filho<QWidget>(m, "B_Grava"));
        });
        clica(filho<QWidget>(d, "SpeedButton1"));
        foto(QStringLiteral("04_pagar_com_modalidade"));
        clica(filho<QWidget>(d, "B_Grava"));
    });
    auto* titulos = listaPagar->findChild<TQuery*>(QStringLiteral("Q_TituloPagar"));
    ASSERT_NE(titulos, nullptr);
    if (!titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave.toLongLong())) {
        filho<QAbstractButton>(listaPagar, "CheckBox3")->setChecked(true);
        clica(filho<QWidget>(listaPagar, "B_Pesquisa"));
        ASSERT_TRUE(titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave.toLongLong()));
    }
    clica(filho<QWidget>(listaPagar, "B_Altera"));
    EXPECT_TRUE(grade.join(u'\n').contains(QStringLiteral("1.000,00"))) << grade.join(u'\n').toStdString();
    EXPECT_TRUE(grade.join(u'\n').contains(livre.left(5))) << grade.join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_BANCO_FORNECEDOR || '|' || CAMPO_LIVRE || '|' || LINHA_DIGITAVEL_BOLETO"
                                   " FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = ") + chave),
              QStringLiteral("341|") + livre + u'|' + linha);
    listaPagar->close();

    // 3. The new payable into a new payment of Banco do Brasil, and the payment sent: the
    //    progress window is gone when the result shows, and its OK closes it.
    auto* novo = new QTimer;
    QObject::connect(novo, &QTimer::timeout, [novo] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QInputDialog*>(w); d && d->isVisible()) {
                novo->stop();
                novo->deleteLater();
                d->setTextValue(QStringLiteral("1"));
                foto(QStringLiteral("05_novo_pagamento_banco"));
                d->accept();
                return;
            }
    });
    novo->start(50);
    window->NovoPagamento();
    const QString pagamento = valor(QStringLiteral("SELECT SEQUENCIAL_PAGAMENTO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_TITULO_PAGAR = ") + chave);
    ASSERT_FALSE(pagamento.isEmpty()) << caixas.textos.join(u'|').toStdString();
    window->Envio()->SelecionaPagamento(pagamento.toInt());
    int progressos = -1;
    QString resultado;
    caixas.Quando(QStringLiteral(" gerado !"), [&](QMessageBox* box) {
        resultado = box->text();
        progressos = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                ++progressos;
        foto(QStringLiteral("06_arquivo_gerado"));
        Caixas::Pressiona(box, QStringLiteral("OK"));
    });
    window->EnviaSelecionado();
    EXPECT_FALSE(resultado.isEmpty()) << caixas.textos.join(u'|').toStdString();
    EXPECT_EQ(progressos, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = ") + pagamento),
              QStringLiteral("E"));
    foto(QStringLiteral("07_pagamento_enviado"));

    // 4. The receivables list: "silva" with "Maiúsculas" finds Silva, Souza & Cia; Enter runs it.
    //    Then a title's observation typed past its 1.024 characters.
    QString observacaoReceber;
    for (int i = 0; i < 1100; ++i)
        observacaoReceber += QChar(u'A' + (i * 5) % 26);
    int achados = -1;
    int boletos = -1;
    QString arquivoBoleto;
    // The demo's Itaú account is in homologation for its collection species, as the administrator
    // leaves it before the first boleto: the boleto takes the account's key.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HOMOLOGACAO_BOLETO WHERE ID_ESPECIE_COBRANCA = 2404"
                                   " AND SEQUENCIAL_CONTA_CORRENTE = 2404")),
              QStringLiteral("1"));
    // The PDF viewer of the desktop, played by a script that records what it was asked to open.
    TProgramasFalsos programas;
    programas.Cria(QStringLiteral("xdg-open"), "exit 0");
    programas.Cria(QStringLiteral("lp"), "echo 'request id is fila-1 (1 file(s))'");
    quandoAbrir(QStringLiteral("F_Titulo_Receber_Novo"), [&](QWidget* lista) {
        lista->move(0, 0);
        auto* campo = filho<QComboBox>(lista, "ComboBox1");
        campo->setCurrentIndex(4);
        emit campo->activated(4);
        auto* operador = filho<QComboBox>(lista, "ComboBox2");
        operador->setCurrentIndex(operador->findText(QStringLiteral("Contendo")));
        auto* busca = filho<QLineEdit>(lista, "Word_Search");
        busca->setFocus();
        QTest::keyClicks(busca, QStringLiteral("silva"));
        QTest::keyClick(busca, Qt::Key_Return);
        QTest::qWait(300);
        auto* q = lista->findChild<TQuery*>(QStringLiteral("Q_Titulo_Receber"));
        achados = q ? q->RecordCount() : -1;
        // Enter ran the search: every title listed is of a "silva".
        if (q) {
            for (q->First(); !q->Eof(); q->Next()) {
                EXPECT_TRUE(q->FieldByName(QStringLiteral("DESCRICAO_TITULO")).AsString().contains(QStringLiteral("silva"), Qt::CaseInsensitive))
                    << q->FieldByName(QStringLiteral("DESCRICAO_TITULO")).AsString().toStdString();
            }
        }
        foto(QStringLiteral("08_busca_silva"));
        // The boleto of a demo title (3601, Itaú): searched by its key, marked, "Boleto".
        campo->setCurrentIndex(1);
        emit campo->activated(1);
        operador->setCurrentIndex(operador->findText(QStringLiteral("=")));
        busca->setFocus();
        busca->selectAll();
        QTest::keyClicks(busca, QStringLiteral("3601"));
        QTest::keyClick(busca, Qt::Key_Return);
        QTest::qWait(300);
        clica(filho<QWidget>(lista, "b_SelecionarTodos"));
        caixas.Quando(QStringLiteral("Confirma a geração"), [](QMessageBox* box) { Caixas::Pressiona(box, QStringLiteral("Sim")); });
        quandoAbrir(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"), [&](QWidget* b) {
            b->move(0, 0);
            if (auto* j = b->findChild<QPlainTextEdit*>(QStringLiteral("mmJustificativa")); j && !j->isReadOnly() && j->isEnabled()) {
                j->setFocus();
                QTest::keyClicks(j, QStringLiteral("Boleto pedido pelo cliente"));
            }
            foto(QStringLiteral("09_dialogo_do_boleto"));
            clica(filho<QWidget>(b, "B_Visualiza"));
        });
        clica(filho<QWidget>(lista, "b_Boleto"));
        QTest::qWait(300);
        boletos = valor(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 3601")).toInt();
        // The PDF stored with the title, as its first bytes say.
        arquivoBoleto = valor(QStringLiteral("SELECT HEX(SUBSTR(BOLETO_IMPRESSO, 1, 5)) FROM KORVU_FIN.TITULO_RECEBER_BOLETO"
                                             " WHERE SEQUENCIAL_TITULO_RECEBER = 3601 ORDER BY ID_TITULO_RECEBER_BOLETO DESC LIMIT 1"));
        foto(QStringLiteral("10_boleto_gerado"));

        // A title typed by hand (3610, not yet due) by its key, its observation typed past the limit.
        campo->setCurrentIndex(1);
        emit campo->activated(1);
        operador->setCurrentIndex(operador->findText(QStringLiteral("=")));
        busca->setFocus();
        busca->selectAll();
        QTest::keyClicks(busca, QStringLiteral("3610"));
        QTest::keyClick(busca, Qt::Key_Return);
        QTest::qWait(300);
        EXPECT_TRUE(q && q->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 3610));
        quandoAbrir(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QWidget* d) {
            d->move(0, 0);
            // The detail's own memo (its child forms have a DBMemo1 of their own).
            QPlainTextEdit* memo = nullptr;
            for (QPlainTextEdit* m : d->findChildren<QPlainTextEdit*>(QStringLiteral("DBMemo1")))
                if (m->window() == d)
                    memo = m;
            ASSERT_NE(memo, nullptr);
            memo->setFocus();
            memo->selectAll();
            QTest::keyClick(memo, Qt::Key_Delete);
            QTest::keyClicks(memo, observacaoReceber);
            foto(QStringLiteral("11_observacao_no_limite"));
            const QString noMemo = memo->toPlainText();
            EXPECT_EQ(noMemo.size(), 1024);
            qsizetype diferente = 0;
            while (diferente < qMin(noMemo.size(), qsizetype(1024)) && noMemo[diferente] == observacaoReceber[diferente])
                ++diferente;
            EXPECT_EQ(diferente, 1024) << "o memo difere do digitado na posição " << diferente;
            clica(filho<QWidget>(d, "B_Grava"));
        });
        clica(filho<QWidget>(lista, "B_Altera"));
        foto(QStringLiteral("12_lista_receber"));
        clica(filho<QWidget>(lista, "B_Sair"));
    });
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Títulos a rece&ber"))
            a->trigger();
    EXPECT_GT(achados, 0);
    EXPECT_GE(boletos, 1) << caixas.textos.join(u'|').toStdString();
    EXPECT_EQ(arquivoBoleto, QStringLiteral("255044462D"));  // "%PDF-"
    // The clerk's viewer was asked to open the run's PDF.
    const QStringList abertos = programas.Chamadas(QStringLiteral("xdg-open"));
    EXPECT_FALSE(abertos.isEmpty());
    for (const QString& a : abertos) {
        QFile pdf(a.trimmed());
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-") << a.toStdString();
    }
    // The boleto the clerk sees, read as a customer's bank reads it: the barcode decoded by zbar
    // and the typeable line printed above it, both as FEBRABAN and Itaú build them from the
    // title (1.850,00 due 08/01/2027) and its account (agency 0057, account 12345, portfolio 109).
    if (!abertos.isEmpty()) {
        const QString pdf = abertos.last().trimmed();
        const QString nosso = valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER"
                                                   " WHERE SEQUENCIAL_TITULO_RECEBER = 3601"))
                                  .rightJustified(8, u'0');
        const QString livre = QStringLiteral("109") + nosso + QString::number(Dv10Teste(QStringLiteral("005712345109") + nosso))
                            + QStringLiteral("005712345") + QString::number(Dv10Teste(QStringLiteral("005712345"))) + QStringLiteral("000");
        const QString barras = BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(QDate(2027, 1, 8)), 185000, livre);
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(texto.waitForFinished(60000));
        const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
        const QRegularExpressionMatch linha =
            QRegularExpression(QStringLiteral("\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}")).match(lido);
        ASSERT_TRUE(linha.hasMatch()) << lido.toStdString();
        EXPECT_EQ(linha.captured().remove(u'.').remove(u' '), LinhaDigitavelTeste(barras));
        for (const char* t : {"SILVA, SOUZA & CIA LTDA", "CNPJ: 33.612.547/0001-05", "KORVU DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA",
                              "CNPJ: 11.222.333/0001-81", "08/01/2027", "1.850,00"})
            EXPECT_TRUE(lido.contains(QString::fromUtf8(t))) << t;
        QTemporaryDir paginas;
        QProcess png;
        png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"), pdf,
                                               paginas.filePath(QStringLiteral("p"))});
        ASSERT_TRUE(png.waitForFinished(60000));
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Si25.enable"),
                                               paginas.filePath(QStringLiteral("p-1.png"))});
        ASSERT_TRUE(zbar.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), barras);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
              observacaoReceber.left(1024));
    foto(QStringLiteral("13_fim_do_dia"));
}

// The second walk: dates typed whole, instalments off weekends, the detail after instalments.
TEST_F(DiaDoBalconista, SegundaCaminhada)
{
    Caixas caixas;
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    // 1. The settlement of Silva's titles (client 3601): the clerk selects the whole "Data Base"
    //    (Ctrl+A) and types "25012027"; the updated values follow while the caret is still there.
    QString dataBase;
    QString atualizado;
    bool liquidacao = false;
    quandoAbrir(QStringLiteral("F_Recebimento_Titulo"), [&](QWidget* l) {
        l->move(0, 0);
        auto* criterio = filho<QComboBox>(l, "ComboBox1");
        criterio->setCurrentIndex(2);  // "Cliente"
        digita(filho<QWidget>(l, "Edit2"), QStringLiteral("3601"));
        sai(filho<QWidget>(l, "Edit_Mes"));
        filho<QSpinBox>(l, "Edit_Mes")->setValue(0);  // every month
        clica(filho<QWidget>(l, "b_executa"));
        auto* data = filho<QWidget>(l, "DataBase");
        data->setFocus();
        QApplication::processEvents();
        QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(data, QStringLiteral("25012027"));
        QApplication::processEvents();
        foto(QStringLiteral("20_data_base_digitada"));
        if (auto* d = qobject_cast<QDateEdit*>(data))
            dataBase = d->date().toString(Qt::ISODate);
        if (auto* q = l->findChild<TQuery*>(QStringLiteral("Q_Titulo_Aberto")); q && q->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 3601))
            atualizado = QStringLiteral("%1").arg(q->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat(), 0, 'f', 2);
        liquidacao = true;
        l->close();
    });
    menu(QStringLiteral("Li&quidação de títulos a receber"));
    QElapsedTimer espera;
    espera.start();
    while (!liquidacao && espera.elapsed() < 60000)
        QTest::qWait(50);
    ASSERT_TRUE(liquidacao);
    EXPECT_EQ(dataBase, QStringLiteral("2027-01-25"));
    EXPECT_EQ(atualizado, valor(QStringLiteral("SELECT PRINTF('%.2f', korvu_fin_pkg_titulo_receber_valor_atualizado(3601, '2027-01-25'))")));

    // 2. A new receivable due Friday 15/01/2027 in two instalments thirty days apart: the second
    //    falls on Sunday 14/02/2027 (the calendar) and is due on Monday 15/02/2027; the detail
    //    then shows the instalment its key names.
    ASSERT_EQ(QDate(2027, 2, 14).dayOfWeek(), Qt::Sunday);
    QString chaveMostrada, numeroMostrado, valorMostrado;
    bool parcelou = false;
    caixas.Quando(QStringLiteral("Confirma a criação das parcelas"), [](QMessageBox* box) { Caixas::Pressiona(box, QStringLiteral("Sim")); });
    quandoAbrir(QStringLiteral("F_Titulo_Receber_Novo"), [&](QWidget* lista) {
        lista->move(0, 0);
        quandoAbrir(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QWidget* d) {
            d->move(0, 0);
            // The detail's own boxes: its header (Panel2) and "Documento" (TabSheet1); the child
            // forms it holds have boxes of the same names.
            QWidget* cabecalho = filho<QWidget>(d, "Panel2");
            QWidget* documento = filho<QWidget>(d, "TabSheet1");
            for (const auto& [pai, campo, texto] : {std::tuple<QWidget*, const char*, QString>{cabecalho, "DBEdit2", QStringLiteral("3603")},
                                                    {documento, "DBEdit3", QStringLiteral("3102")},
                                                    {documento, "DBEdit8", QStringLiteral("2501")},
                                                    {cabecalho, "DBEdit1", QStringLiteral("36192/1")},
                                                    {documento, "DuvuviDBDateTimeEdit2", QStringLiteral("15/01/2027")},
                                                    {documento, "DBEdit4", QStringLiteral("300,00")}}) {
                QTest::qWait(100);  // where an exit sent the caret, as the clerk sees it before typing on
                digita(filho<QWidget>(pai, campo), texto);
                QTest::keyClick(filho<QWidget>(pai, campo), Qt::Key_Tab);
            }
            quandoAbrir(QStringLiteral("F_GerarParcelasContasReceber"), [&](QWidget* p) {
                digita(filho<QWidget>(p, "Edit1"), QStringLiteral("2"));
                digita(filho<QWidget>(p, "Edit2"), QStringLiteral("30"));
                foto(QStringLiteral("21_parcelas"));
                clica(filho<QWidget>(p, "B_OK"));
                parcelou = true;
                clica(filho<QWidget>(p, "B_Sair"));
            });
            clica(filho<QWidget>(d, "b_parcela"));
            QApplication::processEvents();
            chaveMostrada = filho<QLabel>(cabecalho, "DBText1")->text();
            numeroMostrado = filho<QLineEdit>(cabecalho, "DBEdit1")->text();
            valorMostrado = filho<QLineEdit>(documento, "DBEdit4")->text();
            foto(QStringLiteral("22_detalhe_apos_parcelas"));
            clica(filho<QWidget>(d, "B_Sair"));
        });
        clica(filho<QWidget>(lista, "B_Novo"));
        clica(filho<QWidget>(lista, "B_Sair"));
    });
    menu(QStringLiteral("Títulos a rece&ber"));
    espera.restart();
    while (!parcelou && espera.elapsed() < 60000)
        QTest::qWait(50);
    QTest::qWait(500);
    ASSERT_TRUE(parcelou) << caixas.textos.join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(NUMERO_TITULO || ' ' || DATA_VENCIMENTO_ORIGINAL || ' ' || DATA_VENCIMENTO, '; ')"
                                   " FROM (SELECT * FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '36192/%' ORDER BY NUMERO_TITULO)")),
              QStringLiteral("36192/1 2027-01-15 2027-01-15; 36192/2 2027-02-14 2027-02-15"));
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(PRINTF('%.2f', VALOR), ' ') FROM (SELECT * FROM KORVU_FIN.TITULO_RECEBER"
                                   " WHERE NUMERO_TITULO LIKE '36192/%' ORDER BY NUMERO_TITULO)")),
              QStringLiteral("150.00 150.00"));
    EXPECT_EQ(valorMostrado, QStringLiteral("150,00"));
    EXPECT_EQ(numeroMostrado, QStringLiteral("36192/2"));
    EXPECT_EQ(chaveMostrada, valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '36192/2'")));

    // 3. A payable of 100,00 paid by a utility bill (a water bill of 100,00, built with its check
    //    digits by the test): at Itaú ("PAGAMENTO DE CONCESSIONÁRIAS") by its 48-digit line and by
    //    its barcode, at Banco do Brasil and at Banco Real ("Pagamento de Contas e Tributos com
    //    Código de Barras"), each in the box the clerk types into; then a PIX transfer at Itaú to
    //    the CPF key 12345678909 (its digits by the CPF rule), saved with the caret still in the box.
    const QString barrasConta = BarrasContaTeste(10000);
    const QString linhaConta = LinhaContaTeste(barrasConta);
    const QDate vencimentoPagar = QDate::currentDate().addDays(12);
    bool gravouPagar = false;
    quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* d) {
        d->move(0, 0);
        digita(filho<QWidget>(d, "DBEdit1"), QStringLiteral("NF 7101"));
        digita(filho<QWidget>(d, "DBEdit2"), QStringLiteral("1452"));
        sai(filho<QWidget>(d, "DBDateEdit2"));
        digita(filho<QWidget>(d, "DBDateEdit2"), vencimentoPagar.toString(QStringLiteral("ddMMyyyy")));
        sai(filho<QWidget>(d, "DBDateEdit3"));
        digita(filho<QWidget>(d, "DBEdit7"), QStringLiteral("100,00"));
        sai(filho<QWidget>(d, "dbMultaPerc"));
        clica(filho<QWidget>(d, "B_Grava"));
        gravouPagar = true;
    });
    QWidget* listaPagar = abreListaPagar();
    ASSERT_NE(listaPagar, nullptr);
    clica(filho<QWidget>(listaPagar, "B_Novo"));
    ASSERT_TRUE(gravouPagar);
    const QString chavePagar = valor(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 7101'"));
    ASSERT_FALSE(chavePagar.isEmpty()) << caixas.textos.join(u'|').toStdString();
    QStringList linhas;  // each bill as the row took it: code | line | value
    quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* d) {
        d->move(0, 0);
        filho<QTabWidget>(d, "PageControl1")->setCurrentWidget(filho<QWidget>(d, "TabSheet4"));
        auto* linha = d->findChild<TQuery*>(QStringLiteral("Q_Titulo_Modalidade"));
        quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QWidget* m) {
            m->move(0, 0);
            const auto forma = [&](const char* banco, const char* seletor, const QString& texto) {
                digita(filho<QWidget>(m, "DBEdit2"), QString::fromLatin1(banco));
                sai(filho<QWidget>(m, seletor));
                auto* c = filho<QComboBox>(m, seletor);
                const int i = c->findText(texto);
                EXPECT_GE(i, 0) << banco << " " << texto.toStdString();
                c->setCurrentIndex(i);
                emit c->activated(i);
                QApplication::processEvents();
            };
            // The title sheet's rows a boleto alone uses, beside the entry box: shown or not.
            const auto partesBoleto = [&](const char* nomeCaixa) {
                QWidget* folha = filho<QLineEdit>(m, nomeCaixa)->parentWidget()->parentWidget();
                QStringList visiveis;
                int achadas = 0;
                for (QLabel* l : folha->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                    if (QStringList{QStringLiteral("Banco do Título"), QStringLiteral("Tipo Código Barra"), QStringLiteral("Valor do campo")}
                            .contains(l->text())) {
                        ++achadas;
                        if (l->isVisibleTo(folha))
                            visiveis << l->text();
                    }
                EXPECT_EQ(achadas, 3) << nomeCaixa;
                for (QWidget* g : folha->findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly))
                    if (g->isVisibleTo(folha))
                        visiveis << g->objectName();
                return visiveis;
            };
            const auto conta = [&](const char* nomeCaixa, const QString& codigo, Qt::Key tecla, const QString& nomeFoto) {
                auto* caixa = filho<QLineEdit>(m, nomeCaixa);
                EXPECT_TRUE(caixa->isVisible()) << nomeCaixa;
                // A bill has no bank of its own nor a boleto's fields.
                EXPECT_EQ(partesBoleto(nomeCaixa), QStringList()) << nomeCaixa;
                caixa->setFocus();
                caixa->clear();
                QTest::keyClicks(caixa, codigo);
                QTest::keyClick(caixa, tecla);
                QApplication::processEvents();
                foto(nomeFoto);
                linhas << linha->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString() + u'|'
                              + linha->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).AsString() + u'|'
                              + QString::number(linha->FieldByName(QStringLiteral("VALOR")).AsFloat(), 'f', 2);
            };
            forma("341", "dbFormaLancamentoItau", QStringLiteral("PAGAMENTO DE CONCESSIONÁRIAS"));
            conta("edtCodBarItau", linhaConta, Qt::Key_Tab, QStringLiteral("24_itau_conta_pela_linha"));
            conta("edtCodBarItau", barrasConta, Qt::Key_Return, QStringLiteral("25_itau_conta_pelo_codigo"));
            forma("1", "dbFormaLancamento", QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
            conta("edtCodBarBB", barrasConta, Qt::Key_Tab, QStringLiteral("26_bb_conta"));
            forma("356", "dbFormaLancamentoReal", QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
            conta("edtCodBarReal", barrasConta, Qt::Key_Tab, QStringLiteral("27_real_conta"));
            // A boleto at Banco do Brasil shows them again.
            forma("1", "dbFormaLancamento", QStringLiteral("Pagamento de Títulos de outros Bancos"));
            EXPECT_EQ(partesBoleto("edtCodBarBB").size(), 4);
            foto(QStringLiteral("30_bb_boleto_com_banco"));
            // The PIX key: "CPF/CNPJ" chosen, the key typed, "Grava" clicked with the caret in the box.
            forma("341", "dbFormaLancamentoItau", QStringLiteral("PIX TRANSFERÊNCIA"));
            for (QRadioButton* b : filho<QWidget>(m, "cxTipoChave")->findChildren<QRadioButton*>())
                if (b->text() == QStringLiteral("CPF/CNPJ"))
                    b->click();
            auto* chave = filho<QPlainTextEdit>(m, "memoChave");
            chave->setFocus();
            chave->selectAll();
            QTest::keyClicks(chave, QStringLiteral("12345678909"));
            foto(QStringLiteral("28_pix_cpf_digitado"));
            EXPECT_TRUE(chave->hasFocus());
            clica(filho<QWidget>(m, "B_Grava"));
        });
        clica(filho<QWidget>(d, "SpeedButton1"));
        foto(QStringLiteral("29_pagar_com_pix"));
        clica(filho<QWidget>(d, "B_Grava"));
    });
    auto* titulosPagar = listaPagar->findChild<TQuery*>(QStringLiteral("Q_TituloPagar"));
    ASSERT_NE(titulosPagar, nullptr);
    if (!titulosPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chavePagar.toLongLong())) {
        filho<QAbstractButton>(listaPagar, "CheckBox3")->setChecked(true);
        clica(filho<QWidget>(listaPagar, "B_Pesquisa"));
        ASSERT_TRUE(titulosPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chavePagar.toLongLong()));
    }
    clica(filho<QWidget>(listaPagar, "B_Altera"));
    const QString esperada = barrasConta + u'|' + linhaConta + QStringLiteral("|100.00");
    EXPECT_EQ(linhas, (QStringList{esperada, esperada, esperada, esperada})) << caixas.textos.join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_CHAVE || '|' || CHAVE_PIX || '|' || MODALIDADE_PAGAMENTO FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE"
                                   " WHERE SEQUENCIAL_TITULO_PAGAR = ") + chavePagar),
              QStringLiteral("03|12345678909|45"))
        << caixas.textos.join(u'|').toStdString();
    for (const QString& t : caixas.textos)
        EXPECT_FALSE(t.contains(QStringLiteral("dígito verificador")) || t.contains(QStringLiteral("informar a chave pix"))
                     || t.contains(QStringLiteral("Dígito Verificador")) || t.contains(QStringLiteral("Quantidade de dígitos")))
            << t.toStdString();
    listaPagar->close();
    foto(QStringLiteral("23_fim_da_segunda_caminhada"));
}

// The advances' incoming invoices in the real window: the advance AD 3107 of the settlement of
// cattle purchase order 3107 lists the producer's invoice 418 with the purchase order and the
// settlement's date; the feed supplier's advance AD 2026/15 lists invoice 7731 with its category
// and the purchase orders 4410 and 4415 it delivered.
TEST_F(DiaDoBalconista, NotasDeEntradaDosAdiantamentos)
{
    Caixas caixas;
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QWidget* listaPagar = abreListaPagar();
    ASSERT_NE(listaPagar, nullptr);
    for (const char* caixa : {"CheckBox1", "CheckBox2", "CheckBox3"})
        filho<QAbstractButton>(listaPagar, caixa)->setChecked(true);
    clica(filho<QWidget>(listaPagar, "B_Pesquisa"));
    auto* titulos = listaPagar->findChild<TQuery*>(QStringLiteral("Q_TituloPagar"));
    ASSERT_NE(titulos, nullptr);
    const QString dataAcerto = QDate::currentDate().addDays(-4).toString(QStringLiteral("dd/MM/yyyy"));
    const struct { int chave; const char* foto; QStringList esperadas; } passos[] = {
        {5020, "35_compensacao_acerto_gado",
         {QStringLiteral("418"), QStringLiteral("NFP"), QStringLiteral("1 - Compra de gado para abate"), QStringLiteral("86.450,00"),
          QStringLiteral("20.000,00"), QStringLiteral("3107 - ") + dataAcerto}},
        {5022, "36_compensacao_ordens_de_compra",
         {QStringLiteral("7731"), QStringLiteral("2 - Compra de insumos"), QStringLiteral("8.200,00"), QStringLiteral("5.000,00"),
          QStringLiteral("4410, 4415")}}};
    for (const auto& p : passos) {
        ASSERT_TRUE(titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), p.chave)) << p.chave;
        QStringList celulas;
        QString aba;
        quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* d) {
            d->move(0, 0);
            auto* abas = filho<QTabWidget>(d, "PageControl1");
            abas->setCurrentWidget(filho<QWidget>(d, "TabSheet6"));
            aba = abas->tabText(abas->currentIndex());
            auto* grade = filho<QTableView>(d, "DBGrid5");
            for (int c = 0; grade->model() && c < grade->model()->columnCount(); ++c)
                celulas << grade->model()->data(grade->model()->index(0, c)).toString();
            foto(QString::fromLatin1(p.foto));
            clica(filho<QWidget>(d, "B_Sair"));
        });
        clica(filho<QWidget>(listaPagar, "B_Altera"));
        EXPECT_EQ(aba, QStringLiteral("Compensação")) << p.chave;
        for (const QString& e : p.esperadas)
            EXPECT_TRUE(celulas.contains(e)) << p.chave << " " << e.toStdString() << " em " << celulas.join(u'|').toStdString();
    }
    listaPagar->close();
}

// The payables side again, as the clerk reads it: "Gerar Parcelas" says what it does on a saved
// payable and why it is grey on an advance, Itaú's forms of payment offer no DOC (no bank takes one since 2024, and the Itaú file would
// refuse it), a boleto's payer shows the company's whole name and its CNPJ as documents write it, a
// boleto for part of the payable is refused with what to do instead, a bill's sheet is captioned as
// a bill, and an advance's header points to the tab as it is captioned and shows no lone ".".
TEST_F(DiaDoBalconista, PagarDizOQueE)
{
    Caixas caixas;
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QTimer::singleShot(0, [this] {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Títulos a pa&gar"))
                a->trigger();
    });
    QWidget* listaPagar = nullptr;
    QElapsedTimer espera;
    espera.start();
    while (!(listaPagar = janela(QStringLiteral("F_Titulo_Pagar"))) && espera.elapsed() < 30000)
        QTest::qWait(50);
    ASSERT_NE(listaPagar, nullptr);
    listaPagar->move(0, 0);
    listaPagar->raise();
    listaPagar->activateWindow();
    if (!QTest::qWaitForWindowActive(listaPagar, 2000))
        qInfo() << "a lista de títulos a pagar não ficou ativa";
    auto* titulos = listaPagar->findChild<TQuery*>(QStringLiteral("Q_TituloPagar"));
    ASSERT_NE(titulos, nullptr);

    // 1. A payable of 1.000,00 typed and saved.
    bool gravou = false;
    quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* d) {
        d->move(0, 0);
        digita(filho<QWidget>(d, "DBEdit1"), QStringLiteral("NF 7102"));
        digita(filho<QWidget>(d, "DBEdit2"), QStringLiteral("1452"));
        sai(filho<QWidget>(d, "DBDateEdit2"));
        digita(filho<QWidget>(d, "DBDateEdit2"), QDate::currentDate().addDays(20).toString(QStringLiteral("ddMMyyyy")));
        sai(filho<QWidget>(d, "DBDateEdit3"));
        digita(filho<QWidget>(d, "DBEdit7"), QStringLiteral("1.000,00"));
        sai(filho<QWidget>(d, "dbMultaPerc"));
        clica(filho<QWidget>(d, "B_Grava"));
        gravou = true;
    });
    clica(filho<QWidget>(listaPagar, "B_Novo"));
    ASSERT_TRUE(gravou);
    const QString chave = valor(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 7102'"));
    ASSERT_FALSE(chave.isEmpty()) << caixas.textos.join(u'|').toStdString();
    if (!titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave.toLongLong())) {
        filho<QAbstractButton>(listaPagar, "CheckBox3")->setChecked(true);
        clica(filho<QWidget>(listaPagar, "B_Pesquisa"));
        ASSERT_TRUE(titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave.toLongLong()));
    }

    // 2. The payable opened again: its modality at Itaú.
    QString dicaParcelas, legendaBoleto, legendaConta, cnpjPagador, nomePagador, recusa;
    bool parcelasHabilitado = false;
    bool nomeCabe = false;
    QStringList formasItau;
    caixas.Quando(QStringLiteral("Um boleto só paga o título inteiro"), [&](QMessageBox* box) {
        recusa = box->text();
        foto(QStringLiteral("42_boleto_parte_do_titulo"));
        box->accept();
    });
    // Left without saving: the modality row typed (and the title, should it ask) is dropped.
    for (int i = 0; i < 2; ++i)
        caixas.Quando(QStringLiteral("Dados alterados"), [](QMessageBox* box) { Caixas::Pressiona(box, QStringLiteral("Não")); });
    quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* d) {
        d->move(0, 0);
        // A saved title is split too (saved first when changed): the button says what it does.
        auto* parcelas = filho<QWidget>(d, "b_parcela");
        parcelasHabilitado = parcelas->isEnabled();
        dicaParcelas = parcelas->toolTip();
        QTest::mouseMove(parcelas);
        QTest::qWait(1500);
        if (!QToolTip::isVisible())
            QToolTip::showText(parcelas->mapToGlobal(QPoint(4, parcelas->height())), dicaParcelas, parcelas);
        foto(QStringLiteral("40_gerar_parcelas_dica"));
        QToolTip::hideText();
        filho<QTabWidget>(d, "PageControl1")->setCurrentWidget(filho<QWidget>(d, "TabSheet4"));
        quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QWidget* m) {
            m->move(0, 0);
            digita(filho<QWidget>(m, "DBEdit2"), QStringLiteral("341"));
            sai(filho<QWidget>(m, "dbFormaLancamentoItau"));
            auto* formas = filho<QComboBox>(m, "dbFormaLancamentoItau");
            for (int i = 0; i < formas->count(); ++i)
                formasItau << formas->itemText(i);
            formas->showPopup();
            QTest::qWait(300);
            foto(QStringLiteral("41_itau_formas_sem_doc"));
            formas->hidePopup();
            const auto escolhe = [&](const QString& texto) {
                const int i = formas->findText(texto);
                EXPECT_GE(i, 0) << texto.toStdString();
                formas->setCurrentIndex(i);
                emit formas->activated(i);
                QApplication::processEvents();
            };
            auto* paginas = filho<QTabWidget>(m, "pgFormaLancItau");
            // A boleto of 600,00 (its check digits by the test) for the payable of 1.000,00.
            escolhe(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"));
            legendaBoleto = paginas->tabText(paginas->currentIndex());
            auto* caixa = filho<QLineEdit>(m, "edtCodBarItau");
            caixa->setFocus();
            caixa->clear();
            QTest::keyClicks(caixa, BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(QDate::currentDate().addDays(20)), 60000,
                                                      QStringLiteral("1091234567821572284915000")));
            QTest::keyClick(caixa, Qt::Key_Tab);
            digita(filho<QWidget>(m, "dbeValorItau"), QStringLiteral("600,00"));
            sai(formas);
            auto* pagador = filho<QLineEdit>(m, "dbeRazaoSocialPagadorItau");
            nomePagador = pagador->text();
            nomeCabe = pagador->fontMetrics().horizontalAdvance(nomePagador) <= pagador->contentsRect().width() - 8;
            cnpjPagador = filho<QLineEdit>(m, "dbeCnpjCpfPagadorItau")->text();
            foto(QStringLiteral("43_itau_boleto_pagador"));
            clica(filho<QWidget>(m, "B_Grava"));
            QApplication::processEvents();
            // The same sheet paying a utility bill.
            escolhe(QStringLiteral("PAGAMENTO DE CONCESSIONÁRIAS"));
            caixa->setFocus();
            caixa->clear();
            QTest::keyClicks(caixa, BarrasContaTeste(100000));
            QTest::keyClick(caixa, Qt::Key_Tab);
            QApplication::processEvents();
            legendaConta = paginas->tabText(paginas->currentIndex());
            foto(QStringLiteral("44_itau_conta_legenda"));
            clica(filho<QWidget>(m, "B_Sair"));
        });
        clica(filho<QWidget>(d, "SpeedButton1"));
        clica(filho<QWidget>(d, "B_Sair"));
    });
    clica(filho<QWidget>(listaPagar, "B_Altera"));
    EXPECT_TRUE(parcelasHabilitado);
    EXPECT_EQ(dicaParcelas, QStringLiteral("Divide o valor do título em parcelas (um título em edição é gravado antes)"));
    EXPECT_FALSE(formasItau.isEmpty());
    EXPECT_FALSE(formasItau.contains(QStringLiteral("DOC \"C\"")));
    EXPECT_FALSE(formasItau.contains(QStringLiteral("DOC \"D\"")));
    EXPECT_TRUE(formasItau.contains(QStringLiteral("TED - OUTRO TITULAR")));
    EXPECT_EQ(legendaBoleto, QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    EXPECT_EQ(legendaConta, QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
    // The demo company, KORVU_FIS.EMPRESA 1: CNPJ 11222333000181 with the CNPJ's mask.
    EXPECT_EQ(cnpjPagador, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(nomePagador, valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")));
    EXPECT_TRUE(nomeCabe) << nomePagador.toStdString();
    // 1.000,00 less the boleto's 600,00 is what another title would take.
    EXPECT_TRUE(recusa.contains(QStringLiteral("este boleto (R$ 600,00) é parte do valor em aberto (R$ 1.000,00)"))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("outro dos R$ 400,00 restantes"))) << recusa.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = ") + chave),
              QStringLiteral("0"));

    // 3. The advance AD 3107 of the cattle settlement: the header points to its "Compensação" tab.
    for (const char* marca : {"CheckBox1", "CheckBox2", "CheckBox3"})
        filho<QAbstractButton>(listaPagar, marca)->setChecked(true);
    clica(filho<QWidget>(listaPagar, "B_Pesquisa"));
    ASSERT_TRUE(titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5020));
    QString ponteiro, aba, dicaAdiantamento, numeroBanco = QStringLiteral("?");
    bool parcelasAdiantamento = true;
    quandoAbrir(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* d) {
        d->move(0, 0);
        ponteiro = filho<QLabel>(d, "Label32")->text();
        numeroBanco = filho<QLineEdit>(d, "DBEdit11")->text();
        auto* abas = filho<QTabWidget>(d, "PageControl1");
        aba = abas->tabText(abas->indexOf(filho<QWidget>(d, "TabSheet6")));
        // An advance is not split: its grey button says so.
        auto* parcelas = filho<QWidget>(d, "b_parcela");
        parcelasAdiantamento = parcelas->isEnabled();
        dicaAdiantamento = parcelas->toolTip();
        QToolTip::showText(parcelas->mapToGlobal(QPoint(4, parcelas->height())), dicaAdiantamento, parcelas);
        QTest::qWait(300);
        foto(QStringLiteral("45_adiantamento_aponta_a_aba"));
        QToolTip::hideText();
        clica(filho<QWidget>(d, "B_Sair"));
    });
    clica(filho<QWidget>(listaPagar, "B_Altera"));
    EXPECT_EQ(aba, QStringLiteral("Compensação"));
    EXPECT_EQ(ponteiro, QStringLiteral("Nota de Entrada: ver a aba \"Compensação\""));
    EXPECT_FALSE(parcelasAdiantamento);
    // The advance keeps "." for no bank number (the column keeps no null): its box is empty.
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5020")),
              QStringLiteral("."));
    EXPECT_EQ(numeroBanco, QString());
    EXPECT_EQ(dicaAdiantamento, QStringLiteral("Um adiantamento não é dividido em parcelas"));
    listaPagar->close();
}
