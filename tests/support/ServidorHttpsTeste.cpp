/*
 * Accepts TLS connections on the loopback address, gathers the bytes of each until one full
 * request is there, parses it and passes it to the owner's callback. The callback answers through
 * the static responder, at once or later, on the socket carried by the request. The responder can
 * also misbehave on purpose: cut a body, stream far too much, send a gzip bomb or stay silent.
 * Everything is driven by Qt signals, so an event loop must run for requests to be served. The
 * gzip helpers and the streamed-byte counter are free functions shared by the whole process.
 */
#include "support/ServidorHttpsTeste.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

#include <zlib.h>

#include <atomic>
#include <memory>

// State of one connection between reads. It is allocated when the connection is accepted and
// deleted when its socket disconnects, so a pointer to it must not be kept beyond that.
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

// Reads and checks the files before creating a listener, so a bad certificate or key never opens a
// port. Each successful call adds one more listener beside the earlier ones; a failed one returns
// 0 and leaves those untouched.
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
    // QSslKey must be told the algorithm and is null when the PEM holds another, so EC is tried
    // first and RSA second.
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
    // Connected before listening, so that no connection can arrive unnoticed. The signal comes
    // once the TLS handshake is over, hence the socket is already encrypted in NovaConexao.
    QObject::connect(s, &QSslServer::pendingConnectionAvailable, this, [this, s] { NovaConexao(s); });
    if (!s->listen(QHostAddress::LocalHost, porta)) {
        erro_ = QStringLiteral("Não foi possível escutar em 127.0.0.1:%1: %2").arg(porta).arg(s->errorString());
        return 0;
    }
    // Ownership moves to the list only after listening worked; on the failure path above, the
    // local pointer destroys the listener.
    servidores_.push_back(std::move(servidor));
    return s->serverPort();
}

void TServidorHttpsTeste::NovaConexao(QSslServer* servidor)
{
    // Drains the queue, since several connections may be waiting when the signal is handled.
    while (servidor->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(servidor->nextPendingConnection());
        if (!socket)
            continue;
        auto* c = new Conexao{socket, {}, servidor->serverPort()};
        QObject::connect(socket, &QSslSocket::readyRead, this, [this, c] { Ler(c); });
        // The socket is the context of this connection and frees itself with deleteLater, because
        // it is still emitting its signal here. The state can be deleted at once.
        QObject::connect(socket, &QSslSocket::disconnected, socket, [socket, c] {
            socket->deleteLater();
            delete c;
        });
        // Bytes that arrived before readyRead was connected would raise no new signal, so they are
        // read now.
        if (socket->bytesAvailable() > 0)
            Ler(c);
    }
}

// Called for each arrival of data and returns without effect until the request is complete. The
// headers are parsed again from the whole buffer each time, which keeps no parsing state between
// reads.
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
    // For "GET /a/b?x=1 HTTP/1.1" the target splits into Caminho "/a/b" and Consulta "x=1",
    // without the question mark.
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
    // A missing or unreadable length gives 0, that is, a request without body. With fim = 100 and
    // a length of 10, the request is complete at 114 bytes: the headers, the four bytes of the
    // blank line and the body.
    const int tamanho = p.CabecalhosMinusculos.value(QStringLiteral("content-length")).toInt();
    if (c->Buffer.size() < fim + 4 + tamanho)
        return;
    p.Corpo = c->Buffer.mid(fim + 4, tamanho);
    p.Bruto = c->Buffer.left(fim + 4 + tamanho);
    // Emptied before the callback, because answering may close the socket and delete c; nothing
    // may touch c after atender_. Bytes beyond the announced body are dropped, as one request is
    // served per connection.
    c->Buffer.clear();
    atender_(p);
}

QByteArray GzipTeste(const QByteArray& dados)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so a single Z_FINISH call has room for the whole
    // stream; the array is cut to the real length afterwards.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size())) + 32), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(int(z.total_out));
    deflateEnd(&z);
    return saida;
}

QByteArray BombaGzipTeste(qint64 tamanho)
{
    // Results are kept for the life of the process, keyed by inflated size, because compressing
    // hundreds of megabytes is slow.
    static QMap<qint64, QByteArray> feitas;
    if (feitas.contains(tamanho))
        return feitas.value(tamanho);
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray saida;
    char bloco[65536];
    qint64 restante = tamanho;
    int rc = Z_OK;
    // Feeds the same 1 MiB block of zeros again and again: 2.5 MiB goes in as 1, 1 and 0.5 MiB,
    // the last with Z_FINISH. Being a do-while, a size of 0 still makes one finishing pass and
    // yields a valid empty stream.
    do {
        const qint64 n = qMin<qint64>(restante, zeros.size());
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = uInt(n);
        restante -= n;
        const int fluxo = restante == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled output block means that zlib may hold more, so deflate is called
        // again until it leaves space unused.
        do {
            z.next_out = reinterpret_cast<Bytef*>(bloco);
            z.avail_out = sizeof bloco;
            rc = deflate(&z, fluxo);
            saida.append(bloco, int(sizeof bloco - z.avail_out));
        } while (z.avail_out == 0);
    } while (restante > 0);
    deflateEnd(&z);
    feitas.insert(tamanho, saida);
    return saida;
}

namespace {

QByteArray TextoDoStatus(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Codes not listed get a text by range: 204 gives "OK", 302 "Redirect" and 503 "Error".
    default: return status < 300 ? "OK" : status < 400 ? "Redirect" : "Error";
    }
}

std::atomic<qint64> g_transmitidos{0};

// Streams a large body as the connection drains, never holding more than about a megabyte.
void Transmitir(QSslSocket* s, qint64 total)
{
    // Shared because connect copies the lambda: the direct call below and the later signal calls
    // must advance the same count.
    auto enviados = std::make_shared<qint64>(0);
    auto encher = [s, total, enviados] {
        static const QByteArray bloco(64 * 1024, 'x');
        // Counts both the plain and the encrypted backlog, and stops topping up at 1 MiB until the
        // client has taken some. A client that has gone ends the loop through the state check.
        while (*enviados < total && s->state() == QAbstractSocket::ConnectedState
               && s->bytesToWrite() + s->encryptedBytesToWrite() < 1024 * 1024) {
            const qint64 n = qMin<qint64>(bloco.size(), total - *enviados);
            s->write(bloco.constData(), n);
            *enviados += n;
            // Counts bytes handed to the socket, so it can run ahead of what the client read by
            // about the size of the backlog.
            g_transmitidos += n;
        }
        if (*enviados >= total)
            s->disconnectFromHost();
    };
    QObject::connect(s, &QSslSocket::encryptedBytesWritten, s, encher);
    // The first fill has to be made by hand; from then on encryptedBytesWritten calls it as the
    // data drains.
    encher();
}

}  // namespace

qint64 BytesTransmitidosTeste()
{
    return g_transmitidos.load();
}

void TServidorHttpsTeste::Responder(QSslSocket* s, const RespostaHttpsTeste& r)
{
    // The socket stays open and silent, so the client's own timeout is what ends the exchange.
    if (r.Defeito == DefeitoHttps::SemResposta)
        return;
    QByteArray corpo = r.Gzip ? GzipTeste(r.Corpo) : r.Corpo;
    QByteArray h = "HTTP/1.1 " + QByteArray::number(r.Status) + ' ' + (r.Motivo.isEmpty() ? TextoDoStatus(r.Status) : r.Motivo)
                 + "\r\nConnection: close\r\n";
    for (const auto& c : r.Cabecalhos)
        h += c.first + ": " + c.second + "\r\n";
    switch (r.Defeito) {
    case DefeitoHttps::ExcessoDeclarado:
        s->write(h + "Content-Length: " + QByteArray::number(r.Tamanho) + "\r\n\r\n");
        Transmitir(s, r.Tamanho);
        return;
    case DefeitoHttps::ExcessoSemTamanho:
        // Without a length, the closing of the connection is what marks the end of the body.
        s->write(h + "\r\n");
        Transmitir(s, r.Tamanho);
        return;
    case DefeitoHttps::BombaGzip:
        corpo = BombaGzipTeste(r.Tamanho);
        h += "Content-Encoding: gzip\r\n";
        break;
    default:
        if (r.Gzip)
            h += "Content-Encoding: gzip\r\n";
        break;
    }
    // The length is taken before the cut below: a 1000-byte body under Cortada announces 1000 and
    // sends 500.
    h += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n\r\n";
    if (r.Defeito == DefeitoHttps::Cortada)
        corpo = corpo.left(corpo.size() / 2);
    s->write(h + corpo);
    s->flush();
    // Qt sends what is still queued before it closes, so the answer is not truncated by this call.
    s->disconnectFromHost();
}
