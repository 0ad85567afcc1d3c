/*
 * Builds a small certificate authority and a server certificate with openssl, starts the fake
 * service with that certificate and reads from its standard output the addresses it listens on.
 * All of it happens in the constructor, which stops before starting the service when a certificate
 * step has failed. The addresses it finds feed the environment map handed to the host, together
 * with the path of the authority's certificate. Later calls read the service's standard error into
 * a growing log, where the answered requests are counted.
 */
#include "support/ServicoRegistroTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

ServicoRegistroTeste::ServicoRegistroTeste(const QString& programa, const QString& pasta) : pasta_(pasta)
{
    // Runs one openssl command inside the folder, so the file names below can be relative. A
    // failure leaves its text in erro_ and the next commands still run, so the text of the last
    // failing one remains.
    const auto ssl = [this](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(pasta_);
        p.start(QStringLiteral("openssl"), args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            erro_ = QStringLiteral("openssl %1: %2").arg(args.value(0), QString::fromUtf8(p.readAllStandardError()));
    };
    ssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", "ca.key", "-out", "ca.crt",
         "-days", "1", "-subj", "/CN=Korvu CA de teste", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
         "keyUsage=critical,keyCertSign,cRLSign"});
    ssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", "servidor.key", "-out", "servidor.csr",
         "-subj", "/CN=127.0.0.1"});
    QFile ext(QDir(pasta_).filePath(QStringLiteral("servidor.ext")));
    if (ext.open(QIODevice::WriteOnly))
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n");
    ext.close();
    ssl({"x509", "-req", "-in", "servidor.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-out", "servidor.crt", "-days",
         "1", "-extfile", "servidor.ext"});
    if (!erro_.isEmpty())
        return;
    fake_.setWorkingDirectory(pasta_);
    fake_.start(programa, {QStringLiteral("--certificado"), QStringLiteral("servidor.crt"), QStringLiteral("--chave"), QStringLiteral("servidor.key")});
    QElapsedTimer t;
    t.start();
    QString saida;
    // Waits up to 30 s for both address lines. The output is accumulated and split again on each
    // pass, because one read may end in the middle of a line.
    while (t.elapsed() < 30000 && (registro_.isEmpty() || impressao_.isEmpty())) {
        fake_.waitForReadyRead(200);
        saida += QString::fromUtf8(fake_.readAllStandardOutput());
        for (const QString& l : saida.split(u'\n', Qt::SkipEmptyParts)) {
            if (l.startsWith(QStringLiteral("registro ")))
                registro_ = l.mid(9).trimmed();
            if (l.startsWith(QStringLiteral("impressao ")))
                impressao_ = l.mid(10).trimmed();
        }
    }
    if (registro_.isEmpty())
        erro_ = QStringLiteral("o serviço de registro de teste não iniciou: ") + QString::fromUtf8(fake_.readAllStandardError());
}

ServicoRegistroTeste::~ServicoRegistroTeste()
{
    // Asks the process to end and gives it 5 s; QProcess's own destructor kills one that is still
    // running.
    fake_.terminate();
    fake_.waitForFinished(5000);
}

QMap<QString, QString> ServicoRegistroTeste::Ambiente() const
{
    // The normal and the sandbox settings get the same address, so either mode of the host reaches
    // this service.
    return {{QStringLiteral("KORVU_PLUGBOLETO_URL_REGISTRO"), registro_},
            {QStringLiteral("KORVU_PLUGBOLETO_URL_REGISTRO_SANDBOX"), registro_},
            {QStringLiteral("KORVU_PLUGBOLETO_URL_IMPRESSAO"), impressao_},
            {QStringLiteral("KORVU_PLUGBOLETO_URL_IMPRESSAO_SANDBOX"), impressao_},
            {QStringLiteral("KORVU_PLUGBOLETO_CA_FILE"), QDir(pasta_).filePath(QStringLiteral("ca.crt"))},
            {QStringLiteral("KORVU_PLUGBOLETO_CNPJ_SH"), QStringLiteral("11444777000161")},
            {QStringLiteral("KORVU_PLUGBOLETO_TOKEN_SH"), QStringLiteral("0123456789abcdef0123456789abcdef")},
            {QStringLiteral("KORVU_PLUGBOLETO_CNPJ_CEDENTE"), QStringLiteral("11222333000181")},
            {QStringLiteral("KORVU_PLUGBOLETO_TIMEOUT"), QStringLiteral("15000")},
            {QStringLiteral("KORVU_PLUGBOLETO_PDF_ESPERA"), QStringLiteral("200")}};
}

int ServicoRegistroTeste::Inclusoes()
{
    // Gives pending output up to 300 ms to arrive without needing an event loop. The count covers
    // the log gathered since the start, not just what came since the last call.
    fake_.waitForReadyRead(300);
    log_ += QString::fromUtf8(fake_.readAllStandardError());
    return int(log_.count(QStringLiteral("POST /api/v1/boletos/lote ")));
}
