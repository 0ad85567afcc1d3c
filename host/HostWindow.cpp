/*
 * Builds the main window, with the sending form above, a log below and a menu of jobs. Jobs run
 * through Executa, which logs the message boxes they raise, turns exceptions into an outcome,
 * closes the progress window and then reports the result. Console commands are reused through the
 * host's Run, whose output is redirected to the log while its error lines are collected for the
 * final message. Sending a payment is the longest path: it prepares the folder, shows progress
 * driven by the query's scroll event, and reopens the list before reporting.
 */
#include "host/HostWindow.h"

#include "host/HostBanco.h"
#include "host/HostImpressao.h"
#include "host/HostPagamento.h"
#include "host/HostRemessa.h"
#include "host/HostRetorno.h"
#include "host/HostSaida.h"
#include "host/KorvuHost.h"
#include "host/forms/U_DevolucaoMercadoria.h"
#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QDateTime>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
#include <QStatusBar>

namespace {

// Passes every dialog on to the service in place and writes each message into the window's log,
// counting the boxes a job showed.
class TDialogosRegistrados : public DialogService {
public:
    // The next service is held by reference and must outlive this object. Executa meets this by
    // making the wrapper a local of the running job.
    TDialogosRegistrados(DialogService& proximo, std::function<void(const QString&)> registra)
        : proximo_(proximo), registra_(std::move(registra))
    {
    }

    int Message(const MessageRequest& request) override
    {
        // Only message boxes are counted. A job cancelled in an input or file dialog leaves the
        // count at zero, so Executa still reports the cancellation itself.
        ++caixas;
        if (antesDaCaixa)
            antesDaCaixa();
        QString texto = request.Text;
        // The pair \r\n is replaced first, so that it gives one separator instead of two: "a\r\nb"
        // becomes "a / b". Each box thus takes a single log line.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace(u'\n', QStringLiteral(" / ")).replace(u'\r', QStringLiteral(" / "));
        registra_(QStringLiteral("[%1] %2").arg(request.Caption, texto));
        const int resposta = proximo_.Message(request);
        // With a single button there is no choice to record. Any result other than yes, no or OK
        // is logged as "Cancelar".
        if (request.Buttons.size() > 1)
            registra_(QStringLiteral("  resposta: %1").arg(resposta == mrYes ? QStringLiteral("Sim")
                                                          : resposta == mrNo ? QStringLiteral("Não")
                                                          : resposta == mrOk ? QStringLiteral("OK")
                                                                             : QStringLiteral("Cancelar")));
        return resposta;
    }
    bool Input(InputRequest& request) override
    {
        if (antesDaCaixa)
            antesDaCaixa();
        return proximo_.Input(request);
    }
    bool File(FileRequest& request) override
    {
        if (antesDaCaixa)
            antesDaCaixa();
        return proximo_.File(request);
    }

    int caixas = 0;
    // Runs before any box the job shows: a progress window never stays over it.
    std::function<void()> antesDaCaixa;

private:
    DialogService& proximo_;
    std::function<void(const QString&)> registra_;
};

// While a job runs, any other window it opens (a box, a preview, a form) closes its progress
// window first, so that the progress never covers what the job shows.
class TFechaProgressoAoAbrir : public QObject {
public:
    // Takes the window's pointer by reference, not a copy, so the filter sees at once when the
    // progress window has been closed or replaced.
    TFechaProgressoAoAbrir(QPointer<QProgressDialog>& progresso, std::function<void()> fecha)
        : progresso_(progresso), fecha_(std::move(fecha))
    {
        // Installed on the application, the filter sees the events of windows it knows nothing
        // about, including those the module opens. The destructor removes it when the job's scope
        // ends.
        qApp->installEventFilter(this);
    }
    ~TFechaProgressoAoAbrir() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The progress window's own Show event is excluded, or it would close itself on appearing.
        // The widget check must come before the cast below.
        if (e->type() == QEvent::Show && progresso_ && o != progresso_.data() && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // Menus and tooltips are also top-level windows, but neither modal nor dialogs, so
            // they leave the progress alone. The QDialog test adds dialogs opened without being
            // modal.
            if (w->isWindow() && (w->isModal() || qobject_cast<QDialog*>(w)))
                fecha_();
        }
        // The event is only observed; returning false lets it reach its target.
        return false;
    }

private:
    QPointer<QProgressDialog>& progresso_;
    std::function<void()> fecha_;
};

// The application-wide context keeps the shortcut working while another non-modal window of the
// program has the focus. The owner is also the context of the connection, so the body is no longer
// called once the owner is destroyed.
QAction* acao(QMenu* menu, const QString& texto, const QKeySequence& tecla, QObject* dono, std::function<void()> corpo)
{
    QAction* a = menu->addAction(texto, dono, std::move(corpo));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::ApplicationShortcut);
    return a;
}

}  // namespace

HostWindow::HostWindow(KorvuHost& host, QWidget* parent)
    : QMainWindow(parent), host_(host), log_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Korvu - Financeiro"));
    // The database is opened first because the sending form is built with its name.
    host_.OpenDatabase();
    envio_ = new TF_Enviar_Pagamento_Banco(this, host_.Database()->DatabaseName);
    // Plain widget flags let the form sit inside the splitter instead of opening as a window of
    // its own.
    envio_->setWindowFlags(Qt::Widget);
    envio_->DefinePastaSaida(host_.options().outputFolder);
    envio_->OnEnviar = [this] { EnviaSelecionado(); };
    envio_->OnLeiaute = [this] { MudaLeiaute(); };

    log_->setReadOnly(true);
    // Beyond 5000 lines the oldest ones are dropped, so a long session does not grow the log
    // without limit.
    log_->setMaximumBlockCount(5000);
    log_->setPlaceholderText(QStringLiteral("O que os trabalhos fizerem aparece aqui, com a hora."));
    auto* divisao = new QSplitter(Qt::Vertical, this);
    divisao->addWidget(envio_);
    divisao->addWidget(log_);
    divisao->setStretchFactor(0, 4);
    divisao->setStretchFactor(1, 1);
    setCentralWidget(divisao);
    resize(1150, 760);
    // Host output goes to the log from here on. Error lines are also kept without their
    // seven-character prefix, so "[Erro] Banco inválido" is stored as "Banco inválido" for the box
    // that RodaComando's result leads to. The function captures this window, so the destructor has
    // to replace it.
    host_.out = [this](const QString& line) {
        if (line.startsWith(QStringLiteral("[Erro] ")))
            erros_ << line.mid(7);
        Registra(line);
    };

    QMenu* jobs = menuBar()->addMenu(QStringLiteral("&Trabalhos"));
    acao(jobs, QStringLiteral("&Enviar pagamento ao banco"), QKeySequence(Qt::CTRL | Qt::Key_E), this, [this] { EnviaSelecionado(); });
    acao(jobs, QStringLiteral("N&ovo pagamento com os títulos em aberto do banco..."), QKeySequence(Qt::CTRL | Qt::Key_N), this,
         [this] { NovoPagamento(); });
    acao(jobs, QStringLiteral("&Atualizar a lista"), QKeySequence(Qt::Key_F5), this, [this] { AtualizaLista(); });
    acao(jobs, QStringLiteral("Mudar o &leiaute do banco..."), QKeySequence(Qt::CTRL | Qt::Key_L), this, [this] { MudaLeiaute(); });
    acao(jobs, QStringLiteral("Cadastro de ba&ncos"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), this, [this] {
        Executa(QStringLiteral("Cadastro de bancos"), [this] {
            // The module's own export; the register is modal, and a bank's settings may have changed.
            using TExportacaoFormulario = void (*)(void*, quintptr);
            // The cast alone sets the signature, so it must match what the module exports; the
            // compiler cannot check it. A name that does not resolve is raised as an exception,
            // which Executa shows as a failed job.
            const auto fn = reinterpret_cast<TExportacaoFormulario>(host_.ResolveExport(QStringLiteral("korvu_banco")));
            if (!fn)
                throw Exception(QStringLiteral("O módulo não tem a rotina \"korvu_banco\"!"));
            fn(nullptr, 1);
            envio_->AbreLista();
            return TDesfecho{};
        });
    });
    acao(jobs, QStringLiteral("Processar arquivo de re&torno..."), QKeySequence(Qt::CTRL | Qt::Key_T), this, [this] { ProcessaRetorno(); });
    acao(jobs, QStringLiteral("Impressão dos &cheques"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this, [this] {
        Executa(QStringLiteral("Impressão dos cheques"), [this] {
            AbreImpressaoCheques(host_);
            return TDesfecho{};
        });
    });
    acao(jobs, QStringLiteral("Títulos a pa&gar"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), this, [this] {
        Executa(QStringLiteral("Títulos a pagar"), [this] {
            // The module's own export: the list opens beside this window.
            using TExportacaoFormulario = void (*)(void*, quintptr);
            const auto fn = reinterpret_cast<TExportacaoFormulario>(host_.ResolveExport(QStringLiteral("korvu_titulo_pagar")));
            if (!fn)
                throw Exception(QStringLiteral("O módulo não tem a rotina \"korvu_titulo_pagar\"!"));
            fn(nullptr, 0);
            return TDesfecho{};
        });
    });
    acao(jobs, QStringLiteral("Títulos a rece&ber"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), this, [this] {
        Executa(QStringLiteral("Títulos a receber"), [this] {
            using TExportacaoFormulario = void (*)(void*, quintptr);
            const auto fn = reinterpret_cast<TExportacaoFormulario>(host_.ResolveExport(QStringLiteral("ex_titulo_receber")));
            if (!fn)
                throw Exception(QStringLiteral("O módulo não tem a rotina \"ex_titulo_receber\"!"));
            fn(nullptr, 1);
            return TDesfecho{};
        });
    });
    acao(jobs, QStringLiteral("Li&quidação de títulos a receber"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), this, [this] {
        Executa(QStringLiteral("Liquidação de títulos a receber"), [this] {
            using TExportacaoFormulario = void (*)(void*, quintptr);
            const auto fn = reinterpret_cast<TExportacaoFormulario>(host_.ResolveExport(QStringLiteral("korvu_liquidacao_receber")));
            if (!fn)
                throw Exception(QStringLiteral("O módulo não tem a rotina \"korvu_liquidacao_receber\"!"));
            fn(nullptr, 1);
            return TDesfecho{};
        });
    });
    acao(jobs, QStringLiteral("De&volução de mercadorias"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this, [this] {
        Executa(QStringLiteral("Devolução de mercadorias"), [this] {
            // The suite's goods-return screen, as it stands in here: it opens beside this window and
            // starts the module's goods-return wizard over the return the clerk picks.
            host_.LoadModule();
            auto* tela = new TF_DevolucaoMercadoria(this, host_.Database()->DatabaseName);
            // The screen is not modal and lives on after this job has returned, so it deletes
            // itself when finished. Until then this window owns it as parent.
            connect(tela, &QDialog::finished, tela, &QObject::deleteLater);
            tela->ResolveExport = [this](const QString& nome) { return host_.ResolveExport(nome); };
            tela->AbreTela();
            tela->show();
            return TDesfecho{};
        });
    });
    jobs->addSeparator();
    acao(jobs, QStringLiteral("&Pagamentos no registro"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this, [this] {
        Executa(QStringLiteral("Pagamentos eletrônicos"), [this] { return RodaComando({QStringLiteral("pagamentos")}); });
    });
    acao(jobs, QStringLiteral("&Sessão do módulo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, [this] {
        Executa(QStringLiteral("Sessão do módulo"), [this] { return RodaComando({QStringLiteral("sessao")}); });
    });
    acao(jobs, QStringLiteral("Renovar banco de &demonstração"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), this, [this] {
        Executa(QStringLiteral("Banco de demonstração"), [this] {
            // The list is reopened even when the command fails, since the data may have changed
            // before the failure.
            TDesfecho d = RodaComando({QStringLiteral("demo")});
            envio_->AbreLista();
            return d;
        });
    });
    jobs->addSeparator();
    acao(jobs, QStringLiteral("Sai&r"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] { close(); });

    statusBar()->showMessage(QStringLiteral("Enter ou Ctrl+E envia o pagamento selecionado; F5 atualiza a lista."));
    GuardedCall([this] { envio_->AbreLista(); });
}

HostWindow::~HostWindow()
{
    // The host can go on writing after the window is gone. Its output then goes to a function that
    // does nothing instead of one that reaches a destroyed log.
    host_.out = [](const QString&) {};
}

void HostWindow::EncerraProgresso()
{
    if (!progresso_)
        return;
    // The member is cleared before the dialog is touched, so a nested call raised by hiding it
    // finds nothing left to close. Deletion is deferred because the call may come from an event
    // handled while the dialog is still in use. Calling this again is harmless.
    QProgressDialog* p = progresso_;
    progresso_ = nullptr;
    p->reset();
    p->hide();
    p->deleteLater();
}

void HostWindow::Registra(const QString& line)
{
    log_->appendPlainText(QStringLiteral("[%1] %2").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), line));
}

HostWindow::TDesfecho HostWindow::RodaComando(const QStringList& command)
{
    // Errors of an earlier command must not appear in this one's message. After a non-zero code
    // the collected lines are joined, one per line; if the command printed none, a general text
    // with the command and its code stands in.
    erros_.clear();
    const int rc = host_.Run(command);
    if (rc == 0)
        return {};
    TDesfecho d{TDesfecho::Falhou, erros_.join(u'\n')};
    if (d.mensagem.isEmpty())
        d.mensagem = QStringLiteral("O trabalho \"%1\" terminou com o código %2.").arg(command.join(u' ')).arg(rc);
    return d;
}

void HostWindow::Executa(const QString& trabalho, const std::function<TDesfecho()>& corpo)
{
    // The wrapper takes the service in place at this moment as the next one, before it is itself
    // installed below.
    TDialogosRegistrados dialogos(Dialogs(), [this](const QString& l) { Registra(l); });
    dialogos.antesDaCaixa = [this] { EncerraProgresso(); };
    TDesfecho d;
    {
        // The scope covers only the job's body. The result boxes further down therefore go to the
        // previous service and are neither counted nor logged a second time, as their text is
        // registered explicitly.
        const ScopedDialogService escopo(dialogos);
        try {
            d = corpo();
        } catch (const EAbort&) {
            // An abort counts as a cancellation and not as a failure, which gives an information
            // box or none at all, instead of an error.
            d = {TDesfecho::Cancelado, QStringLiteral("%1: cancelado.").arg(trabalho)};
        } catch (const Exception& e) {
            d = {TDesfecho::Falhou, KorvuHost::TextoErro(e.Message)};
        } catch (const std::exception& e) {
            d = {TDesfecho::Falhou, QStringLiteral("Falha inesperada: %1").arg(QString::fromLocal8Bit(e.what()))};
        }
    }
    // The job ended, well or not: its progress window goes before anything is told.
    EncerraProgresso();
    // Success is told only in the status bar, for ten seconds. The other outcomes are logged and
    // normally shown in a box too.
    switch (d.tipo) {
    case TDesfecho::Concluido:
        statusBar()->showMessage(QStringLiteral("%1: concluído.").arg(trabalho), 10000);
        return;
    case TDesfecho::Recusado:
        Registra(QStringLiteral("[Recusado] ") + d.mensagem);
        MessageDlg(d.mensagem, mtWarning, mbOK);
        break;
    case TDesfecho::Cancelado:
        Registra(QStringLiteral("[Cancelado] ") + d.mensagem);
        // A job that showed why it stopped is not told twice.
        if (dialogos.caixas == 0)
            MessageDlg(d.mensagem, mtInformation, mbOK);
        break;
    case TDesfecho::Falhou:
        Registra(QStringLiteral("[Erro] ") + d.mensagem);
        MessageDlg(d.mensagem, mtError, mbOK);
        break;
    }
    // The status bar has room for one line, so only the first is shown: of "A\nB" it gets "A". The
    // full text is already in the log.
    statusBar()->showMessage(d.mensagem.section(u'\n', 0, 0), 15000);
}

void HostWindow::AtualizaLista()
{
    // Even a plain refresh goes through Executa, so that a database error is logged and shown like
    // any other job's.
    Executa(QStringLiteral("Lista de pagamentos"), [this] {
        envio_->AbreLista();
        return TDesfecho{};
    });
}

void HostWindow::EnviaSelecionado()
{
    const int pagamento = envio_->PagamentoSelecionado();
    // Zero means that no payment is selected. The refusal is passed through Executa as a job of
    // its own, which gives it the same log line and warning box as other refusals.
    if (pagamento == 0) {
        Executa(QStringLiteral("Envio"), [] { return TDesfecho{TDesfecho::Recusado, QStringLiteral("Selecione um pagamento na lista.")}; });
        return;
    }
    Executa(QStringLiteral("Envio do pagamento %1").arg(pagamento), [this, pagamento] {
        // A folder typed or chosen in the form is made ready by the rule of --saida (created,
        // a folder, writable) before the job stores anything; an empty one is the account's own.
        QString saida = envio_->PastaSaida();
        if (!saida.isEmpty())
            saida = PreparaPastaSaida(saida, QStringLiteral("\"Pasta de saída\""));
        Registra(QStringLiteral("Envio do pagamento %1 ao banco %2 (%3)...")
                     .arg(pagamento)
                     .arg(envio_->BancoSelecionado())
                     .arg(envio_->LeiauteSelecionado()));
        // The job walks the payment's rows twice (checks, then records): each step reports
        // through the window's event loop, which keeps the window painting.
        auto* progresso = new QProgressDialog(QStringLiteral("Gerando o arquivo do pagamento %1...").arg(pagamento), QString(), 0, 0, this);
        progresso->setObjectName(QStringLiteral("ProgressoEnvio"));
        progresso->setWindowTitle(QStringLiteral("Enviar pagamento"));
        // The dialog starts with the range 0 to 0, which shows a busy bar until the first row sets
        // a real maximum, and it has no cancel button. It appears only if the job is expected to
        // take longer than 300 ms.
        progresso->setWindowModality(Qt::WindowModal);
        progresso->setMinimumDuration(300);
        // By default the dialog resets and hides on reaching its maximum. The rows are walked
        // twice, so the end of the first walk, say 40 of 40, must not close it before the second.
        progresso->setAutoReset(false);
        progresso->setAutoClose(false);
        progresso_ = progresso;
        // Declared after the member is set and kept as a local, so the filter is active exactly
        // for the rest of this job.
        const TFechaProgressoAoAbrir fechaAoAbrir(progresso_, [this] { EncerraProgresso(); });
        TQuery* linhas = envio_->Q_Arquivo;
        // The form's own scroll handler is put aside for the run and restored on both the normal
        // and the exception path. Otherwise the temporary one would stay on the form's query after
        // the job.
        auto antes = linhas->AfterScroll;
        linhas->AfterScroll = [this, pagamento](TDataSet* d) {
            // Once closed (a message of the job came up) the window stays closed.
            if (!progresso_)
                return;
            progresso_->setMaximum(d->RecordCount());
            progresso_->setValue(d->RecNo());
            progresso_->setLabelText(QStringLiteral("Pagamento %1: linha %2 de %3").arg(pagamento).arg(d->RecNo()).arg(d->RecordCount()));
            // Painting and timers go on, but clicks and keys wait in the queue, so the user cannot
            // start another job or move the list while the rows are being walked.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        TEnvio r;
        try {
            r = EnviaPagamento(host_, *envio_, pagamento, saida);
        } catch (...) {
            linhas->AfterScroll = antes;
            throw;
        }
        linhas->AfterScroll = antes;
        // Closed before the list is reopened, which happens for every outcome returned, not only
        // for a sent payment.
        EncerraProgresso();
        envio_->AbreLista();
        switch (r.desfecho) {
        case TEnvio::Enviado:
            Registra(QStringLiteral("[Enviado] ") + r.caminho);
            // Set after the list has been reopened, so the reload cannot come between this and
            // what the user sees.
            envio_->DefineArquivoEnviado(r.caminho);
            return TDesfecho{};
        case TEnvio::Recusado:
            return TDesfecho{TDesfecho::Recusado, r.mensagem};
        case TEnvio::Cancelado:
            return TDesfecho{TDesfecho::Cancelado, r.mensagem};
        // Leaves the switch for the final return, which also covers the lambda's end with a value
        // on every path.
        case TEnvio::Falhou:
            break;
        }
        return TDesfecho{TDesfecho::Falhou, r.mensagem};
    });
}

void HostWindow::NovoPagamento()
{
    // Suggests the bank of the selected payment, or an empty field when none is selected.
    // Cancelling or leaving the field blank returns quietly, with no job started and nothing
    // logged.
    QString banco = envio_->BancoSelecionado() ? QString::number(envio_->BancoSelecionado()) : QString();
    if (!InputQuery(QStringLiteral("Novo pagamento eletrônico"), QStringLiteral("Código do banco dos títulos a pagar:"), banco)
        || banco.trimmed().isEmpty())
        return;
    Executa(QStringLiteral("Novo pagamento do banco %1").arg(banco.trimmed()), [this, banco] {
        bool ok = false;
        const int codigo = banco.trimmed().toInt(&ok);
        // toInt rejects text such as "12x" through ok, while "0" and "-3" convert and are refused
        // by the second test.
        if (!ok || codigo <= 0)
            return TDesfecho{TDesfecho::Recusado, QStringLiteral("Código de banco inválido: \"%1\".").arg(banco.trimmed())};
        const TNovoPagamento r = NovoPagamentoDoBanco(host_.Database()->DatabaseName, host_.options().empresa, codigo);
        Registra(QStringLiteral("[Pagamento %1] número %2 do banco %3, %4 título(s) em aberto").arg(r.Pagamento).arg(r.Numero).arg(codigo).arg(r.Itens));
        envio_->AbreLista();
        // The new payment is in the list only after the reload, so it is selected last.
        envio_->SelecionaPagamento(r.Pagamento);
        return TDesfecho{};
    });
}

void HostWindow::MudaLeiaute()
{
    const int banco = envio_->BancoSelecionado();
    if (banco == 0) {
        Executa(QStringLiteral("Leiaute"), [] { return TDesfecho{TDesfecho::Recusado, QStringLiteral("Selecione na lista um pagamento do banco.")}; });
        return;
    }
    QString leiaute = envio_->LeiauteSelecionado();
    // The layouts are listed only as a hint in the prompt. The typed text is not compared with
    // them here but handed to the command, whose errors come back in its outcome.
    const QString opcoes = LeiautesDoBanco(banco).join(QStringLiteral(", "));
    if (!InputQuery(QStringLiteral("Leiaute do banco %1").arg(banco),
                    QStringLiteral("Leiaute de pagamento (%1):").arg(opcoes.isEmpty() ? QStringLiteral("nenhum disponível") : opcoes), leiaute)
        || leiaute.trimmed().isEmpty())
        return;
    Executa(QStringLiteral("Leiaute do banco %1").arg(banco), [this, banco, leiaute] {
        // Runs the same command as the console, for example "leiaute --banco 5 --leiaute X", so
        // the window has no rule of its own for the change. The list is reopened whether or not it
        // succeeded.
        TDesfecho d = RodaComando({QStringLiteral("leiaute"), QStringLiteral("--banco"), QString::number(banco),
                                   QStringLiteral("--leiaute"), leiaute.trimmed()});
        envio_->AbreLista();
        return d;
    });
}

void HostWindow::ProcessaRetorno()
{
    QString banco = envio_->BancoSelecionado() ? QString::number(envio_->BancoSelecionado()) : QString();
    if (!InputQuery(QStringLiteral("Retorno de pagamento"), QStringLiteral("Código do banco:"), banco) || banco.trimmed().isEmpty())
        return;
    Executa(QStringLiteral("Retorno do banco %1").arg(banco.trimmed()), [this, banco] {
        bool ok = false;
        const int codigo = banco.trimmed().toInt(&ok);
        if (!ok || codigo <= 0)
            return TDesfecho{TDesfecho::Recusado, QStringLiteral("Código de banco inválido: \"%1\".").arg(banco.trimmed())};
        // The screen is modal, so the reload that follows runs after it is closed and picks up
        // whatever was applied in it.
        AbreTelaRetorno(host_, codigo);
        envio_->AbreLista();
        return TDesfecho{};
    });
}
