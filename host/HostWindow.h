#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>

class KorvuHost;
class QPlainTextEdit;
class QProgressDialog;
class TF_Enviar_Pagamento_Banco;

// The host's window: the payment-sending form, a menu of the jobs (one accelerator letter and
// one key each) and a log of what they printed and showed, with the time.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HostWindow(KorvuHost& host, QWidget* parent = nullptr);
    ~HostWindow() override;

    TF_Enviar_Pagamento_Banco* Envio() const { return envio_; }
    QPlainTextEdit* Log() const { return log_; }

    // The window's jobs, as the menu and the form's buttons run them.
    void EnviaSelecionado();
    // A new electronic payment with the open payables of a bank (asked, the selected one offered).
    void NovoPagamento();
    void MudaLeiaute();
    void ProcessaRetorno();
    void AtualizaLista();

    // One line into the log, after the time.
    void Registra(const QString& line);

private:
    // What a job ended with, as the window tells it to the clerk.
    struct TDesfecho {
        enum Tipo { Concluido, Recusado, Cancelado, Falhou };
        Tipo tipo = Concluido;
        QString mensagem;
    };
    // Runs a job: its lines and every message it shows reach the log; a refusal, a failure or a
    // cancellation the job did not show itself is shown in a message box.
    void Executa(const QString& trabalho, const std::function<TDesfecho()>& corpo);
    TDesfecho RodaComando(const QStringList& command);
    // Closes the running job's progress window, if it has one (at its end, or before a box).
    void EncerraProgresso();

    KorvuHost& host_;
    TF_Enviar_Pagamento_Banco* envio_;
    QPlainTextEdit* log_;
    QStringList erros_;  // "[Erro]" lines of the running command
    QPointer<QProgressDialog> progresso_;  // the running job's progress window
};
