#include "support/ServidorHttpsTeste.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

struct TServidorHttpsTeste::Conexao {
    QSslSocket* Socket = nullptr;
    QByteArray Buffer;
    quint16 Porta = 0;
};

TServidorHttpsTeste::TServidorHttpsTeste(Atendimento atender) : atender_(std::move(atender)) {}

TServidorHttpsTeste::~TServidorHttpsTeste()
{
    for (auto& s : servidores_)
        s->close();
}

quint16 TServidorHttpsTeste::Abrir(const QString& certificado, const QString& chave, const QString& ca,
                                   QSslSocket::PeerVerifyMode modo, quint16 porta)
{
    erro_.clear();
    QFile arquivoCertificado(certificado);
    QFile arquivoChave(chave);
    if (!arquivoCertificado.open(QIODevice::ReadOnly) || !arquivoChave.open(QIODevice::ReadOnly)) {
        erro_ = QStringLiteral("Não foi possível ler o certificado \"%1\" ou a chave \"%2\"").arg(certificado, chave);
        return 0;
    }
    const QSslCertificate certificadoServidor(arquivoCertificado.readAll());
    const QByteArray pemChave = arquivoChave.readAll();
    QSslKey chaveServidor(pemChave, QSsl::Ec);
    if (chaveServidor.isNull())
        chaveServidor = QSslKey(pemChave, QSsl::Rsa);
    if (certificadoServidor.isNull() || chaveServidor.isNull()) {
        erro_ = QStringLiteral("Certificado \"%1\" ou chave \"%2\" inválidos (PEM, chave EC ou RSA sem senha)").arg(certificado, chave);
        return 0;
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(certificadoServidor);
    ssl.setPrivateKey(chaveServidor);
    if (!ca.isEmpty())
        ssl.setCaCertificates(QSslCertificate::fromPath(ca));
    ssl.setPeerVerifyMode(modo);
    auto servidor = std::make_unique<QSslServer>();
    servidor->setSslConfiguration(ssl);
    QSslServer* s = servidor.get();
    QObject::connect(s, &QSslServer::pendingConnectionAvailable, this, [this, s] { NovaConexao(s); });
    if (!s->listen(QHostAddress::LocalHost, porta)) {
        erro_ = QStringLiteral("Não foi possível escutar em 127.0.0.1:%1: %2").arg(porta).arg(s->errorString());
        return 0;
    }
    servidores_.push_back(std::move(servidor));
    return s->serverPort();
}

void TServidorHttpsTeste::NovaConexao(QSslServer* servidor)
{
    while (servidor->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(servidor->nextPendingConnection());
        if (!socket)
            continue;
        auto* c = new Conexao{socket, {}, servidor->serverPort()};
        QObject::connect(socket, &QSslSocket::readyRead, this, [this, c] { Ler(c); });
        QObject::connect(socket, &QSslSocket::disconnected, socket, [socket, c] {
            socket->deleteLater();
            delete c;
        });
        if (socket->bytesAvailable() > 0)
            Ler(c);
    }
}

void TServidorHttpsTeste::Ler(Conexao* c)
{
    c->Buffer += c->Socket->readAll();
    const qsizetype fim = c->Buffer.indexOf("\r\n\r\n");
    if (fim < 0)
        return;
    PedidoHttpsTeste p;
    p.Porta = c->Porta;
    p.Socket = c->Socket;
    const QList<QByteArray> linhas = c->Buffer.left(fim).split('\n');
    const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
    p.Metodo = QString::fromLatin1(inicio.value(0));
    const QString alvo = QString::fromLatin1(inicio.value(1));
    p.Caminho = alvo.section(u'?', 0, 0);
    p.Consulta = alvo.section(u'?', 1);
    for (int i = 1; i < linhas.size(); ++i) {
        const QByteArray l = linhas[i].trimmed();
        const qsizetype dp = l.indexOf(':');
        if (dp <= 0)
            continue;
        const QByteArray nome = l.left(dp).trimmed();
        const QByteArray valor = l.mid(dp + 1).trimmed();
        p.Cabecalhos.append({nome, valor});
        p.CabecalhosMinusculos.insert(QString::fromLatin1(nome).trimmed().toLower(), QString::fromUtf8(valor).trimmed());
    }
    const int tamanho = p.CabecalhosMinusculos.value(QStringLiteral("content-length")).toInt();
    if (c->Buffer.size() < fim + 4 + tamanho)
        return;
    p.Corpo = c->Buffer.mid(fim + 4, tamanho);
    p.Bruto = c->Buffer.left(fim + 4 + tamanho);
    c->Buffer.clear();
    atender_(p);
}
