#pragma once

// A PSP for the tests: HTTPS listeners on 127.0.0.1 with a certificate authority made at test
// time, the token, location, charge and certificate services of the bank's PIX interface, a
// record of every request, and scripted answers.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include "support/ServidorHttpsTeste.h"

class QSslSocket;

// Files of the test PKI, made once per run with the openssl command.
struct PkiTeste {
    QString Pasta;
    QString CA;               // the test authority (trusted only through PIX_CA_FILE)
    QString Servidor, ChaveServidor;              // CN and SAN 127.0.0.1 / localhost
    QString ServidorOutroNome, ChaveServidorOutroNome;  // SAN pix.outro.invalid only
    QString Cliente, ChaveCliente;                // the company's client certificate (RSA)
    QString ChaveClienteCifrada;                  // the same key under SenhaChave
    QString PFX;                                  // certificate and key under SenhaChave
    QByteArray SenhaChave = "s3nh@-da-chave";

    static const PkiTeste& Instancia();  // made on first use; fails the test when openssl fails
};

struct PedidoPsp : LinhaPedidoHttps {
    QMap<QString, QString> Cabecalhos;  // names in lower case
    bool CertificadoCliente = false;

    QString Cabecalho(const QString& nome) const { return Cabecalhos.value(nome.toLower()); }
};

struct RespostaPsp {
    int Status = 200;
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;
    QByteArray Corpo;
    bool Gzip = false;        // body sent gzip-compressed with Content-Encoding: gzip
    bool SemResposta = false; // never answers (past any time-out)
    DefeitoHttps Defeito = DefeitoHttps::Nenhum;  // how the answer misbehaves
    qint64 Tamanho = 256 * 1024 * 1024;           // of the large misbehaviours
};

class FakePsp : public QObject {
public:
    enum Modo { ExigeCertificado, AceitaCertificado, SemCertificado };

    FakePsp();
    ~FakePsp() override;

    // A new listener; its port. OutroNome serves the certificate of another host name.
    quint16 Abrir(Modo modo, bool OutroNome = false);

    QList<PedidoPsp> Pedidos;
    QList<PedidoPsp> PedidosPara(const QString& trecho) const;  // requests whose path holds trecho
    int Tokens() const;  // token requests answered with a token

    // The next request whose method and path match gets this answer instead of the service's.
    void Roteirizar(const QString& Metodo, const QString& TrechoCaminho, const RespostaPsp& Resposta);

    int ExpiraEm = 3600;      // expires_in of new tokens
    QString TokenVazio;       // when "sim": the token answer carries an empty access_token
    QString SufixoToken;      // appended to every access_token answered ("\r\nX-Injetado: sim" ...)
    QMap<QString, QString> StatusCob;  // txid -> status of an immediate charge ("ATIVA" by default)
    QMap<QString, QByteArray> PixCob;  // txid -> JSON array of its payments
    QMap<int, QString> TxidLocation;   // location id -> txid of its charge
    QString PrefixoLocation = QStringLiteral("pix.exemplo.com.br/qr/v2/");

private:
    void Receber(const PedidoHttpsTeste& pedido);
    RespostaPsp Atender(const PedidoPsp& p);
    void Enviar(QSslSocket* s, const RespostaPsp& r);

    QList<QPair<QPair<QString, QString>, RespostaPsp>> roteiro_;
    QStringList tokensValidos_;
    int proximoId_ = 100;
    QStringList cobv_;
    TServidorHttpsTeste servidor_;  // last: closed before the state its answers read
};

