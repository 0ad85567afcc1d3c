#include "host/HostPagamento.h"
#include "host/JanelaHostTeste.h"
#include "host/HostWindow.h"
#include "host/KorvuHost.h"
#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQRPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetDialogService.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "support/FormScreenshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSet>
#include <QPushButton>
#include <QRegularExpression>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString textoDa(QWidget* w)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    return box ? box->text() : QString();
}

// Answers the modal windows a job opens, one handler for each in turn, as a clerk would.
class TModais {
public:
    TModais()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = pergunta();
            if (w && !w->property("tratado").toBool() && handlers_.empty()) {
                // A window nobody expected fails the test instead of waiting for a click.
                if (++esperando_ > 75) {
                    ADD_FAILURE() << "janela modal inesperada: " << w->windowTitle().toStdString() << " " << textoDa(w).toStdString();
                    w->setProperty("tratado", true);
                    fecha(w);
                }
                return;
            }
            esperando_ = 0;
            if (!w || w->property("tratado").toBool())
                return;
            w->setProperty("tratado", true);
            auto h = std::move(handlers_.front());
            handlers_.pop_front();
            h(w);
        });
        timer_.start(40);
    }
    void Depois(std::function<void(QWidget*)> h) { handlers_.push_back(std::move(h)); }
    bool Vazio() const { return handlers_.empty(); }

    // Closes a window even when it has no escape button (a yes/no box ignores close()).
    static void fecha(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

private:
    // The question on screen: the newest visible modal window that is not a job's progress.
    // A slow job's progress window can pop up over a box the job has just opened, so the
    // application's active modal window is not always the one waiting for an answer.
    static QWidget* pergunta()
    {
        QWidget* achada = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->isModal() || qobject_cast<QProgressDialog*>(w) || w->property("tratado").toBool())
                continue;
            if (!achada || qobject_cast<QMessageBox*>(w))
                achada = w;
        }
        return achada;
    }

    QTimer timer_;
    int esperando_ = 0;
    std::deque<std::function<void(QWidget*)>> handlers_;
};

// Presses the box's button with that caption ("&Sim", "&Não", "OK").
void pressiona(QWidget* w, const QString& legenda)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text().remove(u'&') == QString(legenda).remove(u'&')) {
            b->click();
            return;
        }
    ADD_FAILURE() << "sem o botão " << legenda.toStdString() << " em " << textoDa(w).toStdString();
    TModais::fecha(w);
}

QString padrao(QWidget* w)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    return box && box->defaultButton() ? box->defaultButton()->text().remove(u'&') : QString();
}

class HostWindowTest : public TJanelaHostTeste {
protected:
    void SetUp() override
    {
        TJanelaHostTeste::SetUp();
        mostraJanela();
    }
    QString log() const { return window->Log()->toPlainText(); }
};

TEST_F(HostWindowTest, TheGridListsTheDemoPaymentsAndTheSelectedOnesPayables)
{
    TF_Enviar_Pagamento_Banco& f = *window->Envio();
    ASSERT_GE(f.Q_Lista->RecordCount(), 3);
    f.SelecionaPagamento(1);
    EXPECT_EQ(f.PagamentoSelecionado(), 1);
    EXPECT_EQ(f.BancoSelecionado(), 237);
    const QAbstractItemModel* m = f.Grade->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.mid(0, 8), (QStringList{QStringLiteral("Pagamento"), QStringLiteral("Banco"), QStringLiteral("Nome do banco"),
                                             QStringLiteral("Leiaute"), QStringLiteral("Data pagamento"), QStringLiteral("Situação"),
                                             QStringLiteral("Títulos"), QStringLiteral("Total")}));
    const int linha = f.Grade->currentIndex().row();
    EXPECT_EQ(m->index(linha, 5).data().toString(), QStringLiteral("Aberto"));
    EXPECT_EQ(m->index(linha, 4).data().toString(), QStringLiteral("18/12/2026"));
    // The total is the sum of the rows below it, written as the clerk reads amounts.
    const QAbstractItemModel* t = f.GradeTitulos->model();
    ASSERT_EQ(t->rowCount(), m->index(linha, 6).data().toInt());
    ASSERT_GT(t->rowCount(), 0);
    double soma = 0;
    for (int r = 0; r < t->rowCount(); ++r)
        soma += t->index(r, 5).data(Qt::EditRole).toDouble();
    EXPECT_EQ(m->index(linha, 7).data().toString(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma, 'f', 2));
    EXPECT_TRUE(m->index(linha, 7).data().toString().contains(u','));

    // The state filter: the open ones, then the sent ones (none yet).
    f.C_Situacao->setCurrentIndex(2);
    EXPECT_EQ(f.Q_Lista->RecordCount(), 0);
    EXPECT_FALSE(f.B_Enviar->isEnabled());
    f.C_Situacao->setCurrentIndex(0);
    f.SelecionaPagamento(1);
    QApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(*window, QStringLiteral("TF_Enviar_Pagamento_Banco")).isEmpty());
}

// A headless job's form has no screen until a screen routine asks for it; then it lists as the
// window's form does.
TEST_F(HostWindowTest, AFormWithoutItsScreenMakesItWhenAScreenRoutineRuns)
{
    TF_Enviar_Pagamento_Banco semTela(nullptr, host->Database()->DatabaseName, TF_Enviar_Pagamento_Banco::SemTela);
    EXPECT_EQ(semTela.Grade, nullptr);
    EXPECT_EQ(semTela.PastaSaida(), QString());
    semTela.AbrePagamento(1);
    EXPECT_EQ(semTela.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger(), 1);
    EXPECT_EQ(semTela.Grade, nullptr);

    semTela.AbreLista();
    ASSERT_NE(semTela.Grade, nullptr);
    EXPECT_EQ(semTela.Grade->model()->rowCount(), window->Envio()->Grade->model()->rowCount());
    semTela.SelecionaPagamento(1);
    EXPECT_EQ(semTela.BancoSelecionado(), 237);
    semTela.DefinePastaSaida(pasta.path());
    EXPECT_EQ(semTela.PastaSaida(), pasta.path());
}

TEST_F(HostWindowTest, SendingTwiceAsksNamingTheFileAndNoIsTheDefault)
{
    TF_Enviar_Pagamento_Banco& f = *window->Envio();
    TModais modais;
    QString gerado;
    modais.Depois([&](QWidget* w) {
        gerado = textoDa(w);
        pressiona(w, QStringLiteral("OK"));
    });
    f.SelecionaPagamento(1);
    window->EnviaSelecionado();
    EXPECT_TRUE(gerado.contains(QStringLiteral(" gerado !"))) << gerado.toStdString();
    EXPECT_TRUE(f.B_AbrirPasta->isVisible());
    EXPECT_TRUE(QFileInfo::exists(f.ArquivoEnviado()));
    const QString arquivo = QFileInfo(f.ArquivoEnviado()).fileName();
    // The grid was read again: the payment is sent.
    EXPECT_EQ(f.Q_Lista->FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("E"));

    QString pergunta, botaoPadrao, aviso;
    modais.Depois([&](QWidget* w) {
        pergunta = textoDa(w);
        botaoPadrao = padrao(w);
        SaveScreenshot(*w, QStringLiteral("reenvio_confirmacao"));
        pressiona(w, QStringLiteral("Não"));
    });
    modais.Depois([&](QWidget* w) {
        aviso = textoDa(w);
        pressiona(w, QStringLiteral("OK"));
    });
    window->EnviaSelecionado();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("já foi enviado ao banco no arquivo ") + arquivo)) << pergunta.toStdString();
    EXPECT_EQ(botaoPadrao, QStringLiteral("Não"));
    EXPECT_EQ(aviso, QStringLiteral("O pagamento 1 não foi enviado de novo: o reenvio não foi confirmado."));
    EXPECT_TRUE(log().contains(QStringLiteral("[Recusado] O pagamento 1 não foi enviado de novo")));
    EXPECT_EQ(QDir(f.PastaSaida()).entryList({QStringLiteral("*.REM")}, QDir::Files), QStringList{arquivo});
    EXPECT_TRUE(modais.Vazio());
}

// The progress window goes when the job ends, and before any box of the job: the result's OK
// answers at once and nothing covers it.
TEST_F(HostWindowTest, TheProgressWindowNeverCoversTheResult)
{
    TF_Enviar_Pagamento_Banco& f = *window->Envio();
    TModais modais;
    QString gerado;
    int progressosVisiveis = -1;
    modais.Depois([&](QWidget* w) {
        gerado = textoDa(w);
        progressosVisiveis = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(t) && t->isVisible())
                ++progressosVisiveis;
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        pressiona(w, QStringLiteral("OK"));
    });
    f.SelecionaPagamento(1);
    window->EnviaSelecionado();
    EXPECT_TRUE(gerado.contains(QStringLiteral(" gerado !"))) << gerado.toStdString();
    EXPECT_EQ(progressosVisiveis, 0);
    QApplication::processEvents();
    for (QWidget* t : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(t) && t->isVisible());
    EXPECT_TRUE(modais.Vazio());
}

// The folder typed in the sending form keeps the rule of --saida: a file standing in its place is
// refused before anything is stored, a missing folder is made and the file lands in it.
TEST_F(HostWindowTest, TheSendingFormsFolderKeepsTheRuleOfTheOutputOption)
{
    TF_Enviar_Pagamento_Banco& f = *window->Envio();
    const QString ocupada = pasta.filePath(QStringLiteral("ocupada"));
    {
        QFile arquivo(ocupada);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    TModais modais;
    QString erro;
    modais.Depois([&](QWidget* w) {
        erro = textoDa(w);
        pressiona(w, QStringLiteral("OK"));
    });
    f.SelecionaPagamento(1);
    f.DefinePastaSaida(ocupada);
    window->EnviaSelecionado();
    EXPECT_EQ(erro, QStringLiteral("A pasta de saída %1 não é uma pasta (um arquivo está no lugar dela). Nada foi gravado;"
                                   " informe uma pasta em \"Pasta de saída\".")
                        .arg(ocupada));
    host->OpenDatabase();
    EXPECT_NE(suitedb::QueryValue(host->Handle(), QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1"))
                  .toString(),
              QStringLiteral("E"));

    const QString nova = pasta.filePath(QStringLiteral("remessas/dezembro"));
    QString gerado;
    modais.Depois([&](QWidget* w) {
        gerado = textoDa(w);
        pressiona(w, QStringLiteral("OK"));
    });
    f.SelecionaPagamento(1);
    f.DefinePastaSaida(nova);
    window->EnviaSelecionado();
    EXPECT_TRUE(gerado.contains(QStringLiteral(" gerado !"))) << gerado.toStdString();
    EXPECT_EQ(QFileInfo(f.ArquivoEnviado()).absolutePath(), QDir(nova).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(f.ArquivoEnviado()));
    EXPECT_TRUE(modais.Vazio());
}

// A payable the clerk typed reaches a payment: the new payment of the bank takes the open
// payables of its modalities that no payment holds, and only them.
TEST_F(HostWindowTest, ANewPaymentTakesTheBanksOpenPayablesOnce)
{
    host->OpenDatabase();
    const QString base = host->Database()->DatabaseName;
    const auto exec = [&](const char* sql) { suitedb::ExecStatement(host->Handle(), QString::fromUtf8(sql)); };
    exec("INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO,"
         " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, SITUACAO_APROVACAO) VALUES (9901, 1001, 1, 'NF 9901', '2026-12-16',"
         " '2026-12-28', '2026-12-28', 1000, 'A')");
    exec("INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,"
         " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, CODIGO_INDICE) VALUES (9901, 9901, 1000, 341, '41', 1)");
    // Settled, or already in a payment: left out.
    exec("INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO,"
         " DATA_VENCIMENTO, VALOR, DATA_BAIXA) VALUES (9902, 1001, 1, 'NF 9902', '2026-12-16', '2026-12-28', 50, '2026-12-16')");
    exec("INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,"
         " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, CODIGO_INDICE) VALUES (9902, 9902, 50, 341, '41', 1)");
    const int antes = suitedb::QueryValue(host->Handle(), QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO")).toInt();

    const TNovoPagamento r = NovoPagamentoDoBanco(base, 1, 341);
    EXPECT_GT(r.Pagamento, 0);
    EXPECT_GE(r.Itens, 1);
    const auto titulosDe = [&](int pagamento) {
        QList<int> t;
        auto q = TQuery::Consulta(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                                 " WHERE SEQUENCIAL_PAGAMENTO = :P ORDER BY 1"),
                                  {{QStringLiteral("P"), pagamento}}, base);
        q->Open();
        for (; !q->Eof(); q->Next())
            t << q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsInteger();
        return t;
    };
    const QList<int> titulos = titulosDe(r.Pagamento);
    EXPECT_TRUE(titulos.contains(9901));
    EXPECT_FALSE(titulos.contains(9902));
    EXPECT_EQ(int(titulos.size()), r.Itens);
    EXPECT_EQ(suitedb::QueryValue(host->Handle(), QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO")).toInt(), antes + r.Itens);
    // No payable in two payments.
    EXPECT_EQ(suitedb::QueryValue(host->Handle(), QStringLiteral("SELECT COUNT(*) FROM (SELECT SEQUENCIAL_TITULO_PAGAR FROM"
                                                                " KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO GROUP BY 1 HAVING COUNT(*) > 1)"))
                  .toInt(),
              0);
    EXPECT_EQ(suitedb::QueryValue(host->Handle(), QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_ELETRONICO"
                                                                " WHERE SEQUENCIAL_PAGAMENTO = %1 AND SITUACAO = 'A'").arg(r.Pagamento))
                  .toInt(),
              1);
    // Nothing left: said so, and no empty payment.
    try {
        NovoPagamentoDoBanco(base, 1, 341);
        ADD_FAILURE() << "um pagamento sem títulos foi criado";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Não há títulos a pagar em aberto do banco 341 fora de um pagamento."));
    }
    EXPECT_THROW(NovoPagamentoDoBanco(base, 1, 999), Exception);
}

TEST_F(HostWindowTest, AFailureReachesTheClerkInABoxAndTheLogWithTheTime)
{
    TF_Enviar_Pagamento_Banco& f = *window->Envio();
    host->OpenDatabase();
    suitedb::ExecStatement(host->Handle(), QStringLiteral("UPDATE KORVU_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'LibExit' WHERE CODIGO_BANCO = 237"));
    TModais modais;
    QString erro;
    modais.Depois([&](QWidget* w) {
        erro = textoDa(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Erro"));
        SaveScreenshot(*w, QStringLiteral("falha_envio"));
        pressiona(w, QStringLiteral("OK"));
    });
    f.SelecionaPagamento(1);
    window->EnviaSelecionado();
    const QString esperado = QStringLiteral("A rotina de remessa \"LibExit\" cadastrada no banco não é uma rotina de pagamento eletrônico!");
    EXPECT_EQ(erro, esperado);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\[\\d\\d:\\d\\d:\\d\\d\\] \\[Erro\\] ") + QRegularExpression::escape(esperado))
                    .match(log())
                    .hasMatch())
        << log().toStdString();
}

TEST_F(HostWindowTest, TheInconsistencyReportOpensAtPageWidthAndTheJobSaysItWasCancelled)
{
    TF_Enviar_Pagamento_Banco& f = *window->Envio();
    TModais modais;
    bool viuPreview = false;
    modais.Depois([&](QWidget* w) {
        auto* preview = dynamic_cast<TQRPreview*>(w);
        ASSERT_NE(preview, nullptr) << textoDa(w).toStdString();
        viuPreview = true;
        auto* area = preview->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        QApplication::processEvents();
        // The whole width of the page, and no horizontal bar.
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_GT(area->widget()->width(), area->viewport()->width() * 9 / 10);
        EXPECT_LE(area->widget()->width(), area->viewport()->width());
        EXPECT_EQ(preview->C_Zoom->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_TRUE(preview->L_Status->text().startsWith(QStringLiteral("Página 1 de ")));
        SaveScreenshot(*w, QStringLiteral("preview_largura_da_pagina"));
        preview->reject();
    });
    QString cancelado;
    modais.Depois([&](QWidget* w) {
        cancelado = textoDa(w);
        pressiona(w, QStringLiteral("OK"));
    });
    f.SelecionaPagamento(3);
    window->EnviaSelecionado();
    EXPECT_TRUE(viuPreview);
    EXPECT_TRUE(cancelado.contains(QStringLiteral("Envio do arquivo cancelado!"))) << cancelado.toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("[Cancelado] O envio do pagamento 3 foi cancelado.")));
    EXPECT_TRUE(modais.Vazio());
}

}  // namespace

namespace {

// The mnemonic letter of a caption ("Sai&r" -> 'r'); 0 without one.
QChar letra(const QString& texto)
{
    for (int i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != u'&')
            continue;
        if (texto[i + 1] == u'&') {
            ++i;
            continue;
        }
        return texto[i + 1].toLower();
    }
    return {};
}

TEST_F(HostWindowTest, EachMenuItemHasItsOwnLetterAndEachJobAKey)
{
    const QList<QAction*> barra = window->menuBar()->actions();
    ASSERT_FALSE(barra.isEmpty());
    QList<QKeySequence> teclas;
    // The window's own mnemonics (menu titles and the form's buttons) answer Alt+letter together.
    QSet<QChar> janela;
    for (QAction* titulo : barra) {
        EXPECT_FALSE(letra(titulo->text()).isNull()) << titulo->text().toStdString();
        EXPECT_FALSE(janela.contains(letra(titulo->text()))) << titulo->text().toStdString();
        janela.insert(letra(titulo->text()));
        QSet<QChar> letras;
        for (QAction* a : titulo->menu()->actions()) {
            if (a->isSeparator())
                continue;
            const QChar l = letra(a->text());
            EXPECT_FALSE(l.isNull()) << a->text().toStdString();
            EXPECT_FALSE(letras.contains(l)) << a->text().toStdString();
            letras.insert(l);
            EXPECT_FALSE(a->shortcut().isEmpty()) << a->text().toStdString();
            EXPECT_FALSE(teclas.contains(a->shortcut())) << a->text().toStdString();
            teclas << a->shortcut();
        }
    }
    for (QAbstractButton* b : window->Envio()->findChildren<QAbstractButton*>()) {
        const QChar l = letra(b->text());
        if (l.isNull())
            continue;
        EXPECT_FALSE(janela.contains(l)) << b->text().toStdString();
        janela.insert(l);
    }
    for (QLabel* r : window->Envio()->findChildren<QLabel*>()) {
        const QChar l = letra(r->text());
        if (l.isNull() || !r->buddy())
            continue;
        EXPECT_FALSE(janela.contains(l)) << r->text().toStdString();
        janela.insert(l);
    }
}

TEST_F(HostWindowTest, TheBankLayoutIsSwitchedFromTheWindow)
{
    TF_Enviar_Pagamento_Banco& f = *window->Envio();
    f.SelecionaPagamento(201);
    ASSERT_EQ(f.LeiauteSelecionado(), QStringLiteral("CNAB 500"));
    TModais modais;
    QString pergunta;
    modais.Depois([&](QWidget* w) {
        auto* entrada = w->findChild<QLineEdit*>();
        ASSERT_NE(entrada, nullptr);
        pergunta = w->findChild<QLabel*>() ? w->findChild<QLabel*>()->text() : QString();
        EXPECT_EQ(entrada->text(), QStringLiteral("CNAB 500"));
        entrada->setText(QStringLiteral("CNAB 240"));
        static_cast<QDialog*>(w)->accept();
    });
    window->MudaLeiaute();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("CNAB 500, CNAB 240"))) << pergunta.toStdString();
    // The grid was read again and the selection kept.
    EXPECT_EQ(f.PagamentoSelecionado(), 201);
    EXPECT_EQ(f.LeiauteSelecionado(), QStringLiteral("CNAB 240"));
    EXPECT_TRUE(log().contains(QStringLiteral("[Banco 237] leiaute CNAB 240, exportação ex_gera_pagamento_eletronico_bradescocnab240")));

    // A layout this module does not write is refused in a box.
    QString erro;
    modais.Depois([&](QWidget* w) {
        w->findChild<QLineEdit*>()->setText(QStringLiteral("CNAB 400"));
        static_cast<QDialog*>(w)->accept();
    });
    modais.Depois([&](QWidget* w) {
        erro = textoDa(w);
        pressiona(w, QStringLiteral("OK"));
    });
    window->MudaLeiaute();
    EXPECT_EQ(erro, QStringLiteral("Não há arquivo de pagamento CNAB 400 para o banco 237."));
    EXPECT_EQ(f.LeiauteSelecionado(), QStringLiteral("CNAB 240"));
    EXPECT_TRUE(modais.Vazio());
}

}  // namespace
