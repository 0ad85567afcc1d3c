// korvu-plugboleto-fake: the fake boleto-registration service of the tests as a program, for
// scripts/demo. It listens on 127.0.0.1 only, prints its two bases, and serves until SIGTERM or
// SIGINT. It is no part of the module or of korvu-host.

#include "support/FakePlugBoleto.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Read end, then write end. Both are -1 until main makes the pipe, which happens before the
// handler is installed.
int pipeSinal[2] = {-1, -1};

// POSIX allows write in a signal handler but Qt calls are not allowed there, so the handler only
// puts a byte in the pipe and leaves the quitting to the event loop.
void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipeSinal[1], &c, 1);
}

// Flushed at each line: stdout into a pipe or file is buffered in blocks, and a script waiting for
// the bases would not see them while the service runs.
void linha(FILE* f, const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

QString uso()
{
    return QStringLiteral(
               "uso: korvu-plugboleto-fake --certificado ARQUIVO --chave ARQUIVO [--porta-registro N] [--porta-impressao N]\n"
               "                           [--cenario NOSSO_NUMERO=CENARIO ...]\n"
               "  escuta em 127.0.0.1 (porta 0: escolhida pelo sistema), mostra as bases e atende até SIGTERM ou SIGINT\n"
               "  cenários: %1")
        .arg(FakePlugBoleto::NomesCenarios().join(QStringLiteral(", ")));
}

// The limit is checked before narrowing, as 65536 would turn into 0 in a quint16. "-1" and "abc"
// already fail in toUInt. On failure *p keeps its value and *erro holds the message.
bool porta(const QString& opcao, const QString& valor, quint16* p, QString* erro)
{
    bool ok = false;
    const uint n = valor.toUInt(&ok);
    if (!ok || n > 65535) {
        *erro = QStringLiteral("Valor inválido para a opção %1: \"%2\" (uma porta de 0 a 65535)").arg(opcao, valor);
        return false;
    }
    *p = quint16(n);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // QPdfWriter paints the service's PDF; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString certificado, chave, erro;
    quint16 portaRegistro = 0, portaImpressao = 0;
    QMap<QString, CenarioPlugBoleto> cenarios;
    // Each option takes the next argument through ++i; the first message in erro ends the loop.
    for (int i = 0; i < args.size() && erro.isEmpty(); ++i) {
        const QString& a = args[i];
        if (a == u"--help" || a == u"-h") {
            linha(stdout, uso());
            return 0;
        }
        if (a != u"--certificado" && a != u"--chave" && a != u"--porta-registro" && a != u"--porta-impressao" && a != u"--cenario") {
            erro = QStringLiteral("Opção desconhecida: %1").arg(a);
            break;
        }
        if (i + 1 >= args.size()) {
            erro = QStringLiteral("A opção %1 precisa de um valor").arg(a);
            break;
        }
        const QString v = args[++i];
        if (a == u"--certificado") {
            certificado = v;
        } else if (a == u"--chave") {
            chave = v;
        } else if (a == u"--porta-registro") {
            // The result is not needed here: a bad value fills erro, which the loop condition
            // sees.
            porta(a, v, &portaRegistro, &erro);
        } else if (a == u"--porta-impressao") {
            porta(a, v, &portaImpressao, &erro);
        } else {
            CenarioPlugBoleto c;
            // Splits at the first "=" only: "123=X" gives the number 123 and the scenario X. A
            // number given twice keeps its last scenario.
            const QString nosso = v.section(u'=', 0, 0).trimmed();
            if (nosso.isEmpty() || !FakePlugBoleto::CenarioPorNome(v.section(u'=', 1).trimmed(), &c))
                erro = QStringLiteral("Valor inválido para a opção --cenario: \"%1\" (NOSSO_NUMERO=CENARIO; cenários: %2)")
                           .arg(v, FakePlugBoleto::NomesCenarios().join(QStringLiteral(", ")));
            else
                cenarios.insert(nosso, c);
        }
    }
    // Looked at only when the options parsed, so an earlier message is not replaced by this one.
    if (erro.isEmpty() && (certificado.isEmpty() || chave.isEmpty()))
        erro = QStringLiteral("Informe o certificado e a chave do servidor: --certificado ARQUIVO --chave ARQUIVO");
    if (!erro.isEmpty()) {
        linha(stderr, QStringLiteral("[Erro] ") + erro);
        linha(stderr, QStringLiteral("Use korvu-plugboleto-fake --help para ver as opções."));
        // Exit code 2 is a wrong command line; 1, below, is a service that could not start.
        return 2;
    }

    FakePlugBoleto servico;
    // Scenarios and log are set before Iniciar, so they are in place when the service begins to
    // listen.
    servico.Cenarios = cenarios;
    servico.Diario = [](const QString& t) { linha(stderr, QStringLiteral("[serviço de registro] ") + t); };
    if (!servico.Iniciar(certificado, chave, portaRegistro, portaImpressao)) {
        linha(stderr, QStringLiteral("[Erro] ") + servico.Erro());
        return 1;
    }

    // Pipe first, then its notifier, then the handlers. A signal that comes before exec leaves its
    // byte waiting in the pipe, and the loop quits as soon as it starts.
    if (::pipe(pipeSinal) != 0) {
        linha(stderr, QStringLiteral("[Erro] Não foi possível preparar o fim por sinal"));
        return 1;
    }
    QSocketNotifier aviso(pipeSinal[0], QSocketNotifier::Read);
    QObject::connect(&aviso, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    std::signal(SIGTERM, aoSinal);
    std::signal(SIGINT, aoSinal);

    // Printed after Iniciar, when a port given as 0 has its real number, and after the handlers
    // are set, so a script that has read these lines can already end the program by signal.
    linha(stdout, QStringLiteral("registro ") + servico.BaseRegistro());
    linha(stdout, QStringLiteral("impressao ") + servico.BaseImpressao());
    return app.exec();
}
