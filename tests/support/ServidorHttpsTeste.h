#pragma once

// HTTPS listeners on 127.0.0.1 for the fake services of the tests and of the demo's fake
// registration service: each listener serves one certificate, and every complete request (start
// line, headers and the body its Content-Length announces) is handed, parsed, to the owner's
// callback together with the socket to answer on.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslSocket>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QSslServer;

// What every fake records of a request.
struct LinhaPedidoHttps {
    quint16 Porta = 0;                  // the listener that received it
    QString Metodo, Caminho, Consulta;  // Consulta as sent (still percent-encoded)
    QByteArray Corpo;
};

struct PedidoHttpsTeste : LinhaPedidoHttps {
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;  // in the order received, names as sent
    QMap<QString, QString> CabecalhosMinusculos;      // names in lower case; the last of a repeated name
    QByteArray Bruto;                   // the whole request as received
    QSslSocket* Socket = nullptr;       // where the answer goes
};

// How a fake's answer misbehaves, for the tests of what the clients refuse.
enum class DefeitoHttps {
    Nenhum,
    Cortada,           // declares the whole body, sends half of it and closes the connection
    ExcessoDeclarado,  // declares Tamanho bytes and streams them (the client should stop at the header)
    ExcessoSemTamanho, // streams Tamanho bytes without Content-Length, until the client gives up
    BombaGzip,         // a small gzip body that inflates to Tamanho zero bytes
    SemResposta,       // never answers
};

// One answer of a fake; the body is streamed, never held whole, when it is one of the large ones.
struct RespostaHttpsTeste {
    int Status = 200;
    QByteArray Motivo;  // status text; empty: one for the status
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;
    QByteArray Corpo;
    bool Gzip = false;  // the body goes gzip-compressed, with Content-Encoding: gzip
    DefeitoHttps Defeito = DefeitoHttps::Nenhum;
    qint64 Tamanho = 256 * 1024 * 1024;  // bytes of the two excesses and of the inflated bomb
};

QByteArray GzipTeste(const QByteArray& dados);
// Bytes of the large bodies streamed so far by every listener of the process (the two excesses):
// how far a client let a server go before it gave up, whatever its allocator keeps.
qint64 BytesTransmitidosTeste();
// Tamanho zero bytes, gzip-compressed without ever holding them (made once per size).
QByteArray BombaGzipTeste(qint64 tamanho);

class TServidorHttpsTeste : public QObject {
public:
    using Atendimento = std::function<void(const PedidoHttpsTeste&)>;

    explicit TServidorHttpsTeste(Atendimento atender);
    ~TServidorHttpsTeste() override;

    // A new listener serving this certificate and key (EC or RSA, PEM) on the port (0: one the
    // system chooses); its port, or 0 with the reason in Erro(). An empty ca leaves the default
    // authorities for checking the peer.
    quint16 Abrir(const QString& certificado, const QString& chave, const QString& ca, QSslSocket::PeerVerifyMode modo,
                  quint16 porta = 0);
    QString Erro() const { return erro_; }

    // Writes the answer (with its misbehaviour) and closes the connection once it is sent.
    static void Responder(QSslSocket* socket, const RespostaHttpsTeste& resposta);

private:
    struct Conexao;
    void NovaConexao(QSslServer* servidor);
    void Ler(Conexao* c);

    Atendimento atender_;
    QString erro_;
    std::vector<std::unique_ptr<QSslServer>> servidores_;
};
