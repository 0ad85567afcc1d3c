#include "host/HostWindow.h"

#include "host/HostImpressao.h"
#include "host/HostRetorno.h"
#include "host/KorvuHost.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QMenuBar>
#include <QPlainTextEdit>

HostWindow::HostWindow(KorvuHost& host, QWidget* parent) : QMainWindow(parent), host_(host), log_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Korvu - Financeiro"));
    log_->setReadOnly(true);
    setCentralWidget(log_);
    resize(900, 600);
    host_.out = [this](const QString& line) { log_->appendPlainText(line); };

    QMenu* jobs = menuBar()->addMenu(QStringLiteral("&Trabalhos"));
    jobs->addAction(QStringLiteral("&Sessão do módulo"), this, [this] { runCommand({QStringLiteral("sessao")}); });
    jobs->addAction(QStringLiteral("Renovar banco de &demonstração"), this, [this] { runCommand({QStringLiteral("demo")}); });
    jobs->addSeparator();
    jobs->addAction(QStringLiteral("&Pagamentos eletrônicos"), this, [this] { runCommand({QStringLiteral("pagamentos")}); });
    jobs->addAction(QStringLiteral("Gerar arquivo de &remessa..."), this, [this] {
        QString numero;
        if (InputQuery(QStringLiteral("Remessa de pagamento"), QStringLiteral("Número do pagamento:"), numero) && !numero.trimmed().isEmpty())
            runCommand({QStringLiteral("remessa"), QStringLiteral("--pagamento"), numero.trimmed()});
    });
    jobs->addAction(QStringLiteral("Processar arquivo de re&torno..."), this, [this] {
        QString banco;
        if (InputQuery(QStringLiteral("Retorno de pagamento"), QStringLiteral("Código do banco:"), banco) && !banco.trimmed().isEmpty())
            GuardedCall([&] { AbreTelaRetorno(host_, banco.trimmed().toInt()); });
    });
    jobs->addAction(QStringLiteral("Impressão dos &cheques"), this, [this] { GuardedCall([&] { AbreImpressaoCheques(host_); }); });
    jobs->addSeparator();
    jobs->addAction(QStringLiteral("Sai&r"), this, &QWidget::close);
}

void HostWindow::runCommand(const QStringList& command)
{
    GuardedCall([&] { host_.Run(command); });
}
