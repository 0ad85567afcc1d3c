/*
 * Plays the Pix bank in tests: it makes a throwaway certificate authority with openssl, opens
 * HTTPS listeners and answers their requests from memory. A request enters at Receber, is recorded
 * in Pedidos, gets its reply from Atender and leaves through Enviar. The listeners opened on one
 * FakePsp share its tokens, charges and script, and the reply does not depend on the port a
 * request came in on. Outside the token and certificate routes, an unscripted request needs a
 * token issued earlier by the same object.
 */
#include "boleto/pix/FakePsp.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>


namespace {

// The file names in args are relative, so the working directory decides where openssl reads and
// writes. A non-zero exit fails the running test with openssl's own error text but does not stop
// the caller, so the later steps still run.
void Openssl(const QString& pasta, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("openssl"), args);
    p.waitForFinished(30000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "openssl " << args.join(u' ').toStdString() << ": " << p.readAllStandardError().toStdString();
}

void Escrever(const QString& arquivo, const QByteArray& dados)
{
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
}

}  // namespace

// Generates the files on the first call and hands out the same set afterwards. The static dir
// doubles as the "already made" mark and owns the folder, so the paths stay valid until the
// process ends. Keys are made with openssl instead of being kept as fixtures, and the certificates
// last two days.
const PkiTeste& PkiTeste::Instancia()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static PkiTeste pki;
    if (dir)
        return pki;
    dir = std::make_unique<QTemporaryDir>();
    const QString d = dir->path();
    pki.Pasta = d;
    const auto f = [&d](const char* n) { return d + u'/' + QLatin1String(n); };
    pki.CA = f("ca.crt");
    pki.Servidor = f("srv.crt");
    pki.ChaveServidor = f("srv.key");
    pki.ServidorOutroNome = f("outro.crt");
    pki.ChaveServidorOutroNome = f("outro.key");
    pki.Cliente = f("cli.crt");
    pki.ChaveCliente = f("cli.key");
    pki.ChaveClienteCifrada = f("cli-cifrada.key");
    pki.PFX = f("cli.pfx");
    const QString senha = QStringLiteral("pass:") + QString::fromLatin1(pki.SenhaChave);

    // Self-signed root that signs the three certificates below. CA:TRUE and keyCertSign are what
    // let a verifier accept it as their issuer.
    Openssl(d, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", "ca.key",
                "-out", "ca.crt", "-days", "2", "-subj", "/CN=Korvu CA de Teste", "-addext",
                "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    // Makes a key and a signing request, then has the CA sign it with the given extensions,
    // leaving nome.key and nome.crt under the names set in pki above. The extensions go through a
    // file because x509 -req takes them from -extfile.
    const auto emitir = [&](const QString& nome, const QString& cn, const QString& ext, bool rsa) {
        QStringList req{"req", "-newkey"};
        req << (rsa ? QStringList{"rsa:2048"} : QStringList{"ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"});
        req << QStringList{"-nodes", "-keyout", nome + ".key", "-out", nome + ".csr", "-subj", "/CN=" + cn};
        Openssl(d, req);
        Escrever(d + u'/' + nome + ".ext", ext.toLatin1());
        Openssl(d, {"x509", "-req", "-in", nome + ".csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                    nome + ".crt", "-days", "2", "-extfile", nome + ".ext"});
    };
    emitir("srv", "127.0.0.1", "subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n", false);
    // Same authority and same usage as the normal server certificate, but another name, so a
    // client that trusts the CA has only the name to refuse it for.
    emitir("outro", "pix.outro.invalid", "subjectAltName=DNS:pix.outro.invalid\nextendedKeyUsage=serverAuth\n", false);
    emitir("cli", "cliente-pix-korvu", "extendedKeyUsage=clientAuth\n", true);
    // The encrypted key and the PFX hold the same client key as cli.key, both under SenhaChave, so
    // the ways of loading it can be compared with one identity.
    Openssl(d, {"pkey", "-in", "cli.key", "-aes256", "-passout", senha, "-out", "cli-cifrada.key"});
    Openssl(d, {"pkcs12", "-export", "-in", "cli.crt", "-inkey", "cli.key", "-out", "cli.pfx", "-passout", senha});
    for (const QString& chave : {pki.ChaveCliente, pki.ChaveClienteCifrada, pki.PFX, pki.ChaveServidor, pki.ChaveServidorOutroNome})
        QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return pki;
}

// The callback keeps this, so the object must stay at the same address for as long as servidor_
// can deliver requests.
FakePsp::FakePsp() : servidor_([this](const PedidoHttpsTeste& p) { Receber(p); }) {}

FakePsp::~FakePsp() = default;

// May be called several times, each call giving one more port. ExigeCertificado makes the
// handshake fail without a valid client certificate, AceitaCertificado asks for one but goes on
// without it, and the remaining mode does not ask. Port 0 means the listener did not open and
// fails the test.
quint16 FakePsp::Abrir(Modo modo, bool OutroNome)
{
    const PkiTeste& pki = PkiTeste::Instancia();
    const quint16 porta =
        servidor_.Abrir(OutroNome ? pki.ServidorOutroNome : pki.Servidor, OutroNome ? pki.ChaveServidorOutroNome : pki.ChaveServidor,
                        pki.CA,
                        modo == ExigeCertificado ? QSslSocket::VerifyPeer
                        : modo == AceitaCertificado ? QSslSocket::QueryPeer : QSslSocket::VerifyNone);
    EXPECT_NE(porta, 0) << servidor_.Erro().toStdString();
    return porta;
}

// The request is recorded before it is answered, so Pedidos also holds those that were refused or
// left without a reply. CertificadoCliente is true only when the client presented a certificate in
// the handshake.
void FakePsp::Receber(const PedidoHttpsTeste& pedido)
{
    PedidoPsp p;
    static_cast<LinhaPedidoHttps&>(p) = pedido;
    p.Cabecalhos = pedido.CabecalhosMinusculos;
    p.CertificadoCliente = !pedido.Socket->peerCertificate().isNull();
    Pedidos.append(p);
    Enviar(pedido.Socket, Atender(p));
}

void FakePsp::Enviar(QSslSocket* s, const RespostaPsp& r)
{
    RespostaHttpsTeste h;
    h.Status = r.Status;
    h.Cabecalhos = r.Cabecalhos;
    h.Corpo = r.Corpo;
    h.Gzip = r.Gzip;
    // SemResposta wins over whatever Defeito the reply also carries.
    h.Defeito = r.SemResposta ? DefeitoHttps::SemResposta : r.Defeito;
    h.Tamanho = r.Tamanho;
    TServidorHttpsTeste::Responder(s, h);
}

QList<PedidoPsp> FakePsp::PedidosPara(const QString& trecho) const
{
    QList<PedidoPsp> r;
    for (const PedidoPsp& p : Pedidos) {
        if (p.Caminho.contains(trecho))
            r << p;
    }
    return r;
}

int FakePsp::Tokens() const
{
    return int(tokensValidos_.size());
}

// Queues a reply for one request. The method must match exactly, while the path only has to
// contain the given piece, so an empty piece matches any path.
void FakePsp::Roteirizar(const QString& Metodo, const QString& TrechoCaminho, const RespostaPsp& Resposta)
{
    roteiro_.append({{Metodo, TrechoCaminho}, Resposta});
}

namespace {
RespostaPsp Json(int status, const QJsonObject& o)
{
    RespostaPsp r;
    r.Status = status;
    r.Cabecalhos << qMakePair(QByteArray("Content-Type"), QByteArray("application/json"));
    r.Corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return r;
}

RespostaPsp Problema(int status, const QString& titulo, const QString& detalhe)
{
    RespostaPsp r = Json(status, {{"type", "https://pix.bcb.gov.br/api/v2/error/Erro"}, {"title", titulo}, {"status", status},
                                  {"detail", detalhe}});
    // Relies on Json having put Content-Type first in the header list; another header added ahead
    // of it there would be overwritten here.
    r.Cabecalhos[0].second = "application/problem+json";
    return r;
}
}  // namespace

// Routes are tried from top to bottom and the first match answers. A known path with a method it
// does not handle falls through to the final 404, whose detail is the path.
RespostaPsp FakePsp::Atender(const PedidoPsp& p)
{
    // Scripted replies come before the token check and the routes, so they can replace even the
    // token reply, and they leave the charge state untouched. Each serves once, oldest match
    // first: two queued for the same path answer two successive calls, and the third gets the
    // normal route.
    for (qsizetype i = 0; i < roteiro_.size(); ++i) {
        if (roteiro_[i].first.first == p.Metodo && p.Caminho.contains(roteiro_[i].first.second)) {
            // Copied, not referenced, because removeAt destroys the entry.
            const RespostaPsp r = roteiro_[i].second;
            roteiro_.removeAt(i);
            return r;
        }
    }
    if (p.Metodo == QLatin1String("POST") && (p.Caminho.endsWith(QLatin1String("/as/token.oauth2")) || p.Caminho.endsWith(QLatin1String("/api/jwt")))) {
        const QUrlQuery form(QString::fromUtf8(p.Corpo));
        // Only the presence of the secret is checked, not its value; tests can compare the body
        // kept in Pedidos.
        if (form.queryItemValue(QStringLiteral("grant_type")) != QLatin1String("client_credentials")
            || form.queryItemValue(QStringLiteral("client_secret"), QUrl::FullyDecoded).isEmpty())
            return Problema(400, QStringLiteral("Requisição inválida"), QStringLiteral("credenciais ausentes"));
        const QString token = TokenVazio == QLatin1String("sim") ? QString()
                                                                 : QStringLiteral("tk%1-%2").arg(tokensValidos_.size() + 1).arg(QUuid::createUuid().toString(QUuid::Id128));
        // An empty token is not stored, so a bare "Bearer " header is still refused. SufixoToken
        // goes only into the reply, so a client that sends it back unchanged gets 401. ExpiraEm is
        // merely reported: the check below looks at tokensValidos_, not at the time.
        if (!token.isEmpty())
            tokensValidos_ << token;
        return Json(200, {{"access_token", token + SufixoToken}, {"token_type", "Bearer"}, {"expires_in", ExpiraEm},
                          {"refresh_token", QStringLiteral("rfsegredo-") + QUuid::createUuid().toString(QUuid::Id128)}});
    }
    // Stands above the token check, so the certificate is served without a bearer token.
    if (p.Caminho.contains(QLatin1String("/certificado/"))) {
        RespostaPsp r;
        r.Corpo = "-----BEGIN CERTIFICATE-----\nTUlJQ2VydGlmaWNhZG8=\n-----END CERTIFICATE-----\n";
        return r;
    }
    const QString bearer = p.Cabecalho(QStringLiteral("authorization"));
    // mid(7) skips "Bearer ", seven characters with the space.
    if (!bearer.startsWith(QLatin1String("Bearer ")) || !tokensValidos_.contains(bearer.mid(7)))
        return Problema(401, QStringLiteral("Não autorizado"), QStringLiteral("token ausente ou vencido"));

    const QString ultimo = p.Caminho.section(u'/', -1);
    if (p.Caminho.endsWith(QLatin1String("/loc")) && p.Metodo == QLatin1String("POST")) {
        const int id = proximoId_++;
        return Json(201, {{"id", id}, {"location", PrefixoLocation + QUuid::createUuid().toString(QUuid::Id128).toLower()},
                          {"tipoCob", "cob"}, {"criacao", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    }
    if (p.Caminho.contains(QLatin1String("/loc/")) && p.Metodo == QLatin1String("GET")) {
        const int id = ultimo.toInt();
        // proximoId_ is the next id to give out, so valid ones run from 100 to one below it. Text
        // that is not a number becomes 0 and gets the 404 too. Charges draw from the same counter,
        // so their ids are also found here.
        if (id < 100 || id >= proximoId_)
            return Problema(404, QStringLiteral("Location não encontrada"), QStringLiteral("id %1 desconhecido").arg(ultimo));
        return Json(200, {{"id", id}, {"location", PrefixoLocation + QStringLiteral("loc%1").arg(id)}, {"tipoCob", "cob"},
                          {"txid", TxidLocation.value(id)}});
    }
    if (p.Caminho.contains(QLatin1String("/cobv/"))) {
        if (p.Metodo == QLatin1String("PUT")) {
            cobv_ << ultimo;
            const int id = proximoId_++;
            return Json(201, {{"txid", ultimo}, {"status", "ATIVA"},
                              {"loc", QJsonObject{{"id", id}, {"location", PrefixoLocation + QStringLiteral("cobv%1").arg(id)}, {"tipoCob", "cobv"}}}});
        }
        if (p.Metodo == QLatin1String("PATCH")) {
            // Only a txid created by PUT can be cancelled; it stays in cobv_, so a second PATCH
            // succeeds as well.
            if (!cobv_.contains(ultimo))
                return Problema(404, QStringLiteral("Cobrança não encontrada"), QStringLiteral("txid %1 desconhecido").arg(ultimo));
            return Json(200, {{"txid", ultimo}, {"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}});
        }
    }
    if (p.Caminho.contains(QLatin1String("/cob/"))) {
        if (p.Metodo == QLatin1String("PUT")) {
            // Sets the status back to ATIVA even if the txid already had another one, so a test
            // that wants a different status must set it after this PUT.
            StatusCob.insert(ultimo, QStringLiteral("ATIVA"));
            const int id = proximoId_++;
            return Json(201, {{"txid", ultimo}, {"status", "ATIVA"},
                              {"loc", QJsonObject{{"id", id}, {"location", PrefixoLocation + QStringLiteral("cob%1").arg(id)}, {"tipoCob", "cob"}}}});
        }
        if (p.Metodo == QLatin1String("GET")) {
            if (!StatusCob.contains(ultimo))
                return Problema(404, QStringLiteral("Cobrança não encontrada"), QStringLiteral("txid %1 desconhecido").arg(ultimo));
            QJsonObject o{{"txid", ultimo}, {"status", StatusCob.value(ultimo)}};
            // PixCob holds the payments as JSON text; without an entry the reply has no pix field
            // at all, and text that is not a JSON array gives an empty one.
            if (PixCob.contains(ultimo))
                o.insert(QStringLiteral("pix"), QJsonDocument::fromJson(PixCob.value(ultimo)).array());
            return Json(200, o);
        }
    }
    return Problema(404, QStringLiteral("Não encontrado"), p.Caminho);
}
