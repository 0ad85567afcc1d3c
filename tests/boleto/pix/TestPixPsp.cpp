// The request cycle and Itaú's access against the fake PSP over HTTPS.
#include "boleto/engine/pix/TPixEndPointLoc.h"
#include "boleto/pix/AmbientePix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <sys/stat.h>

namespace {

QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message;
    }
    return QStringLiteral("(nenhuma exceção)");
}

}  // namespace

using PixPsp = AmbientePix;

TEST_F(PixPsp, SandboxTokenFetchedOnceAndReusedWithBankHeaders)
{
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambTeste);
    ASSERT_TRUE(p.epLoc().CriarLocation(QStringLiteral("TX1")));
    ASSERT_TRUE(p.epLoc().ConsultarLocation(QString::number(p.epLoc().LocCompleta.id)));

    EXPECT_EQ(Psp.Tokens(), 1);
    const auto token = Psp.PedidosPara(QStringLiteral("/api/jwt"));
    ASSERT_EQ(token.size(), 1);
    EXPECT_EQ(token[0].Porta, PortaPortal);
    EXPECT_EQ(token[0].Cabecalho("content-type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(token[0].Cabecalho("authorization").isEmpty());
    const QUrlQuery form(QString::fromUtf8(token[0].Corpo));
    EXPECT_EQ(form.queryItemValue("grant_type"), "client_credentials");
    EXPECT_EQ(form.queryItemValue("client_id"), "korvu-cliente-01");
    EXPECT_EQ(QUrl::fromPercentEncoding(form.queryItemValue("client_secret", QUrl::FullyEncoded).toLatin1()), ClientSecret);

    const auto loc = Psp.PedidosPara(QStringLiteral("/loc"));
    ASSERT_EQ(loc.size(), 2);
    EXPECT_EQ(loc[0].Caminho, "/sandboxapi/pix_recebimentos_ext_v2/v2/loc");
    EXPECT_EQ(loc[0].Corpo, "{\"tipoCob\" : \"cob\"}");
    EXPECT_EQ(loc[0].Cabecalho("content-type"), "application/json");
    EXPECT_EQ(loc[1].Metodo, "GET");
    EXPECT_EQ(loc[1].Caminho, QStringLiteral("/sandboxapi/pix_recebimentos_ext_v2/v2/loc/%1").arg(p.epLoc().LocCompleta.id));
    EXPECT_EQ(loc[0].Cabecalho("authorization"), loc[1].Cabecalho("authorization"));
    EXPECT_EQ(loc[0].Cabecalho("authorization"), "Bearer " + p.Token);
    for (const PedidoPsp& r : Psp.Pedidos) {
        EXPECT_FALSE(r.CertificadoCliente);
        EXPECT_TRUE(GuidComChaves(r.Cabecalho("x-correlationid"))) << r.Cabecalho("x-correlationid").toStdString();
        EXPECT_EQ(r.Cabecalho("accept-encoding"), "gzip, compress, deflate");
    }
    EXPECT_NE(loc[0].Cabecalho("x-correlationid"), loc[1].Cabecalho("x-correlationid"));
    EXPECT_EQ(loc[0].Cabecalho("x-sandbox-token"), p.Token);
    EXPECT_TRUE(token[0].Cabecalho("x-sandbox-token").isEmpty());
}

TEST_F(PixPsp, TokenRenewedAfterExpiryAndAfter401)
{
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambTeste);
    Psp.ExpiraEm = 300;
    QDateTime agora = QDateTime::currentDateTime();
    p.Agora = [&agora] { return agora; };
    ASSERT_TRUE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(p.ValidadeToken(), agora.addSecs(300));
    const QString primeiro = p.Token;

    agora = agora.addSecs(299);
    ASSERT_TRUE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(Psp.Tokens(), 1);

    agora = agora.addSecs(2);  // past the validity: a new token before the request
    ASSERT_TRUE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(Psp.Tokens(), 2);
    EXPECT_NE(p.Token, primeiro);

    RespostaPsp nao;
    nao.Status = 401;
    Psp.Roteirizar("POST", "/loc", nao);
    EXPECT_FALSE(p.epLoc().CriarLocation(QString()));
    EXPECT_FALSE(p.Autenticado());
    EXPECT_EQ(p.epLoc().Problema.status, 401);
    ASSERT_TRUE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(Psp.Tokens(), 3);
    EXPECT_EQ(Psp.Pedidos.last().Cabecalho("authorization"), "Bearer " + p.Token);

    // New credentials need a new token; the same ones keep it.
    p.SetClientSecret(ClientSecret);
    EXPECT_TRUE(p.Autenticado());
    EXPECT_EQ(p.ClientSecret(), ClientSecret);
    p.SetClientSecret("outro-segredo");
    EXPECT_FALSE(p.Autenticado());
    ASSERT_TRUE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(Psp.Tokens(), 4);
    EXPECT_TRUE(Psp.Pedidos[Psp.Pedidos.size() - 2].Corpo.endsWith("client_secret=outro-segredo"));
}

TEST_F(PixPsp, ProductionPresentsCertificateAndSendsNoSandboxSwitch)
{
    const PkiTeste& pki = PkiTeste::Instancia();
    struct Caso { const char* nome; std::function<void(TPixCDPSPItau&)> credencial; };
    const QList<Caso> casos = {
        {"certificado e chave em arquivo", [](TPixCDPSPItau&) {}},
        {"chave cifrada", [&pki](TPixCDPSPItau& p) { p.SetArquivoChavePrivada(pki.ChaveClienteCifrada); p.SetSenhaPFX(pki.SenhaChave); }},
        {"PFX", [&pki](TPixCDPSPItau& p) {
             p.SetArquivoCertificado(QString()); p.SetArquivoChavePrivada(QString());
             p.SetArquivoPFX(pki.PFX); p.SetSenhaPFX(pki.SenhaChave); }},
        {"em memoria", [&pki](TPixCDPSPItau& p) {
             QFile a(pki.Cliente), b(pki.ChaveCliente); a.open(QIODevice::ReadOnly); b.open(QIODevice::ReadOnly);
             p.SetCertificado(a.readAll()); p.SetChavePrivada(b.readAll());
             EXPECT_TRUE(p.ArquivoCertificado().isEmpty()); EXPECT_TRUE(p.ArquivoChavePrivada().isEmpty()); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Psp.Pedidos.clear();
        TPixCDLoc c;
        TPixCDPSPItau p;
        Configurar(c, p, ambProducao);
        caso.credencial(p);
        p.SandboxStatusCode = QStringLiteral("422");
        ASSERT_TRUE(p.epLoc().CriarLocation(QString())) << p.epLoc().Problema.Texto().toStdString();
        ASSERT_EQ(Psp.Pedidos.size(), 2);
        EXPECT_EQ(Psp.Pedidos[0].Porta, PortaAuth);
        EXPECT_EQ(Psp.Pedidos[0].Caminho, "/as/token.oauth2");
        EXPECT_EQ(Psp.Pedidos[1].Porta, PortaApi);
        EXPECT_EQ(Psp.Pedidos[1].Caminho, "/pix_recebimentos/v2/loc");
        for (const PedidoPsp& r : Psp.Pedidos) {
            EXPECT_TRUE(r.CertificadoCliente);
            EXPECT_TRUE(r.Consulta.isEmpty()) << r.Consulta.toStdString();
            EXPECT_TRUE(r.Cabecalho("x-sandbox-token").isEmpty());
        }
    }
}

TEST_F(PixPsp, ProductionWithoutCertificateIsRefusedByTheBank)
{
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambProducao, false);
    // The token service accepts it; the API demands the certificate.
    const QString m = Mensagem([&] { p.epLoc().CriarLocation(QString()); });
    EXPECT_TRUE(m.contains(QStringLiteral("certificado digital da empresa"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("127.0.0.1:%1").arg(PortaApi))) << m.toStdString();
}

TEST_F(PixPsp, PreProductionAndSandboxSwitches)
{
    {
        TPixCDLoc c;
        TPixCDPSPItau p;
        Configurar(c, p, ambPreProducao);
        ASSERT_TRUE(p.epLoc().CriarLocation(QString()));
        for (const PedidoPsp& r : Psp.Pedidos) {
            EXPECT_EQ(r.Porta, PortaPortal);
            EXPECT_FALSE(r.CertificadoCliente);
            EXPECT_TRUE(r.Cabecalho("x-sandbox-token").isEmpty());
        }
    }
    Psp.Pedidos.clear();
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambTeste);
    p.SandboxStatusCode = QStringLiteral("422");
    p.xCorrelationID = QStringLiteral("korvu-correlacao-7");
    RespostaPsp recusa;
    recusa.Status = 422;
    Psp.Roteirizar("GET", "/loc/123", recusa);
    EXPECT_FALSE(p.epLoc().ConsultarLocation(QStringLiteral("123")));
    ASSERT_EQ(Psp.Pedidos.size(), 2);
    EXPECT_EQ(Psp.Pedidos[1].Caminho, "/sandboxapi/pix_recebimentos_ext_v2/v2/loc/123");
    EXPECT_EQ(Psp.Pedidos[1].Consulta, "status_code=422");
    for (const PedidoPsp& r : Psp.Pedidos)
        EXPECT_EQ(r.Cabecalho("x-correlationid"), "korvu-correlacao-7");
    EXPECT_FALSE(p.epLoc().ConsultarLocation(QString()));  // an empty id sends nothing
    EXPECT_EQ(Psp.Pedidos.size(), 2);
}

TEST_F(PixPsp, CertificateRequestNeverGetsTheCertificateRenewalDoes)
{
    const PkiTeste& pki = PkiTeste::Instancia();
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambProducao);
    c.DadosAutomacao.NomeAplicacao = QStringLiteral("Korvu Financeiro");
    p.SetArquivoChavePrivada(pki.ChaveClienteCifrada);
    p.SetSenhaPFX(pki.SenhaChave);
    const QString certificado = p.SolicitarCertificado(QStringLiteral("token-temporario-123"));
    EXPECT_TRUE(certificado.startsWith(QStringLiteral("-----BEGIN CERTIFICATE-----")));
    ASSERT_EQ(Psp.Pedidos.size(), 1);
    const PedidoPsp pedido = Psp.Pedidos[0];
    EXPECT_EQ(pedido.Caminho, "/seguranca/v1/certificado/solicitacao");
    EXPECT_FALSE(pedido.CertificadoCliente);
    EXPECT_EQ(pedido.Cabecalho("authorization"), "Bearer token-temporario-123");
    EXPECT_EQ(pedido.Cabecalho("content-type"), "text/plain");

    // The CSR, checked by openssl itself: signature, subject and digest.
    QTemporaryDir dir;
    QFile csr(dir.filePath("pedido.csr"));
    csr.open(QIODevice::WriteOnly);
    csr.write(pedido.Corpo);
    csr.close();
    QProcess o;
    o.start("openssl", {"req", "-in", csr.fileName(), "-noout", "-verify", "-subject", "-text", "-nameopt", "utf8,sep_comma_plus"});
    o.waitForFinished();
    const QString saida = QString::fromUtf8(o.readAllStandardOutput() + o.readAllStandardError());
    EXPECT_TRUE(saida.contains("verify OK") || saida.contains("Certificate request self-signature verify OK")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("CN=korvu-cliente-01,O=Korvu Comercio Ltda,OU=Korvu Financeiro,L=Sao Paulo,ST=SP,C=BR"))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains("sha512WithRSAEncryption")) << saida.toStdString();

    Psp.Pedidos.clear();
    EXPECT_FALSE(p.RenovarCertificado().isEmpty());
    const auto renovacao = Psp.PedidosPara("/certificado/renovacao");
    ASSERT_EQ(renovacao.size(), 1);
    EXPECT_TRUE(renovacao[0].CertificadoCliente);
    EXPECT_EQ(renovacao[0].Cabecalho("authorization"), "Bearer " + p.Token);

    TPixCDLoc semApp;
    TPixCDPSPItau p2;
    Configurar(semApp, p2, ambProducao);
    EXPECT_EQ(Mensagem([&] { p2.GerarCertificadoCSR(); }), "Propriedade PixCD.DadosAutomacao.NomeAplicacao não atribuida");
}

TEST_F(PixPsp, RedirectsFollowedOnlyToHttpsOnTheSameServer)
{
    const QString base = Base(PortaPortal);
    struct Caso { const char* nome; int status; QString destino; bool segue; QString metodoFinal; };
    const QList<Caso> casos = {
        {"relativo 307 mantém POST", 307, "loc2/../loc", true, "POST"},
        {"absoluto 302 vira GET", 302, base + "/sandboxapi/pix_recebimentos_ext_v2/v2/loc", true, "GET"},
        {"raiz 303", 303, "/sandboxapi/pix_recebimentos_ext_v2/v2/loc", true, "GET"},
        {"outro servidor", 307, QStringLiteral("https://localhost:%1/roubo").arg(PortaPortal), false, ""},
        {"outra porta", 307, Base(PortaAuth) + "/roubo", false, ""},
        {"http", 307, QStringLiteral("http://127.0.0.1:%1/roubo").arg(PortaPortal), false, ""},
        {"sem esquema", 301, "//localhost/roubo", false, ""},
        {"www", 301, "www.roubo.invalid/x", false, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Psp.Pedidos.clear();
        TPixCDLoc c;
        TPixCDPSPItau p;
        Configurar(c, p, ambTeste);
        RespostaPsp r;
        r.Status = caso.status;
        r.Cabecalhos << qMakePair(QByteArray("Location"), caso.destino.toUtf8() + "; x=1");
        Psp.Roteirizar("POST", "/v2/loc", r);
        if (caso.segue) {
            if (caso.metodoFinal == "GET")
                Psp.Roteirizar("GET", "/v2/loc", RespostaPsp{201, {}, "{\"id\": 7, \"location\": \"pix.exemplo/7\"}"});
            EXPECT_TRUE(p.epLoc().CriarLocation(QString()));
            EXPECT_EQ(p.epLoc().LocCompleta.id, caso.metodoFinal == "GET" ? 7 : 100);
            ASSERT_EQ(Psp.Pedidos.size(), 3);
            EXPECT_EQ(Psp.Pedidos[2].Metodo, caso.metodoFinal);
            EXPECT_EQ(Psp.Pedidos[2].Cabecalho("authorization"), "Bearer " + p.Token);
            if (caso.metodoFinal == "POST") {
                EXPECT_EQ(Psp.Pedidos[2].Corpo, "{\"tipoCob\" : \"cob\"}");
            }
        } else {
            const QString m = Mensagem([&] { p.epLoc().CriarLocation(QString()); });
            EXPECT_TRUE(m.startsWith(QStringLiteral("Redirecionamento recusado"))) << m.toStdString();
            EXPECT_EQ(Psp.Pedidos.size(), 2);  // the token and the redirected request; nothing after
        }
    }
}

TEST_F(PixPsp, TwelfthRedirectIsNotFollowed)
{
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambTeste);
    RespostaPsp r;
    r.Status = 307;
    r.Cabecalhos << qMakePair(QByteArray("location"), QByteArray("loc"));
    for (int i = 0; i < 12; ++i)
        Psp.Roteirizar("POST", "/v2/loc", r);
    EXPECT_FALSE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(p.epLoc().Problema.status, 307);
    EXPECT_EQ(Psp.PedidosPara("/v2/loc").size(), 12);  // the first send and 11 redirects
}

TEST_F(PixPsp, GzipAnswersAreDecompressed)
{
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambTeste);
    RespostaPsp r{200, {}, R"({"id": 321, "txid": "ABCDEFGHIJKLMNOPQRSTUVWXYZ123", "location": "pix.exemplo/l/321", "tipoCob": "cob"})", true};
    Psp.Roteirizar("GET", "/loc/321", r);
    ASSERT_TRUE(p.epLoc().ConsultarLocation("321"));
    EXPECT_EQ(p.epLoc().LocCompleta.id, 321);
    EXPECT_EQ(p.epLoc().LocCompleta.txId, "ABCDEFGHIJKLMNOPQRSTUVWXYZ123");

    RespostaPsp problema{400, {}, R"({"title": "Cobrança inválida", "status": 400, "detail": "A chave não pertence ao recebedor."})", true};
    Psp.Roteirizar("POST", "/v2/loc", problema);
    EXPECT_FALSE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(p.epLoc().Problema.Texto(), "O servidor PIX recusou a requisição (HTTP 400 - Cobrança inválida): A chave não pertence ao recebedor.");
}

TEST_F(PixPsp, ErrorCasesHaveClearMessages)
{
    struct Caso {
        const char* nome;
        std::function<void(FakePsp&, TPixCDLoc&, TPixCDPSPItau&)> preparar;
        QString trecho;
    };
    const QList<Caso> casos = {
        {"token recusado", [](FakePsp& a, TPixCDLoc&, TPixCDPSPItau&) {
             a.Roteirizar("POST", "/api/jwt", RespostaPsp{401, {}, "{}"}); },
         QStringLiteral("Erro HTTP: 401, Metodo: POST, URL: https://127.0.0.1:%1/api/jwt")},
        {"token vazio", [](FakePsp& a, TPixCDLoc&, TPixCDPSPItau&) { a.TokenVazio = "sim"; },
         "Erro de Autenticação"},
        {"tempo esgotado", [](FakePsp& a, TPixCDLoc& c, TPixCDPSPItau&) {
             RespostaPsp r; r.SemResposta = true; a.Roteirizar("POST", "/v2/loc", r); c.TimeOut = 300; },
         "não respondeu dentro do tempo limite de 300 ms"},
        {"autoridade desconhecida", [](FakePsp&, TPixCDLoc&, TPixCDPSPItau&) {
             SetDeploymentSetting("PIX_CA_FILE", QString()); },
         "não foi emitido por uma autoridade confiável"},
        {"nome do servidor", [](FakePsp& a, TPixCDLoc&, TPixCDPSPItau&) {
             SetDeploymentSetting("PIX_ITAU_PORTAL_URL", Base(a.Abrir(FakePsp::SemCertificado, true))); },
         "o certificado do servidor não pertence a este endereço"},
        {"endereco ausente", [](FakePsp&, TPixCDLoc&, TPixCDPSPItau&) {
             SetDeploymentSetting("PIX_ITAU_PORTAL_URL", QString()); },
         "defina PIX_ITAU_PORTAL_URL"},
        {"endereco http", [](FakePsp&, TPixCDLoc&, TPixCDPSPItau&) {
             SetDeploymentSetting("PIX_ITAU_PORTAL_URL", "http://127.0.0.1:1"); },
         "precisa começar por https://"},
        {"sem cliente", [](FakePsp&, TPixCDLoc& c, TPixCDPSPItau&) { c.SetPSP(nullptr); },
         "Componente PSP não atribuido"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        Psp.TokenVazio.clear();
        TPixCDLoc c;
        TPixCDPSPItau p;
        Configurar(c, p, ambTeste);
        caso.preparar(Psp, c, p);
        const QString m = Mensagem([&] { p.epLoc().CriarLocation(QString()); });
        EXPECT_TRUE(m.contains(caso.trecho.contains("%1") ? caso.trecho.arg(PortaPortal) : caso.trecho)) << m.toStdString();
        EXPECT_FALSE(m.contains(QString::fromLatin1(ClientSecret)));
        EXPECT_FALSE(p.Autenticado() && caso.trecho.startsWith("Erro"));
    }

    // Refusals of an endpoint are no exception: the problem says what happened.
    SetUp();
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambTeste);
    Psp.Roteirizar("POST", "/v2/loc", RespostaPsp{500, {}, ""});
    EXPECT_FALSE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(p.epLoc().Problema.status, 500);
    EXPECT_EQ(p.epLoc().Problema.title, "Internal Server Error");
    EXPECT_EQ(p.epLoc().Problema.Texto(), "O servidor PIX recusou a requisição (HTTP 500 - Internal Server Error)");
}

TEST_F(PixPsp, PrivateKeyFilesMustBePrivateAndPasswordsRight)
{
    const PkiTeste& pki = PkiTeste::Instancia();
    QTemporaryDir dir;
    const QString aberta = dir.filePath("aberta.key");
    QFile::copy(pki.ChaveCliente, aberta);
    QFile::setPermissions(aberta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    {
        TPixCDLoc c;
        TPixCDPSPItau p;
        Configurar(c, p, ambProducao);
        p.SetArquivoChavePrivada(aberta);
        const QString m = Mensagem([&] { p.epLoc().CriarLocation(QString()); });
        EXPECT_EQ(m, "O arquivo da chave privada do PIX pode ser lido ou alterado por outros usuários do sistema. "
                     "Restrinja as permissões dele ao dono (chmod 600) e tente de novo.");
        EXPECT_FALSE(m.contains(aberta));
        EXPECT_TRUE(Psp.Pedidos.isEmpty());  // refused before anything was sent
    }
    {
        TPixCDLoc c;
        TPixCDPSPItau p;
        Configurar(c, p, ambProducao);
        p.SetArquivoChavePrivada(pki.ChaveClienteCifrada);
        p.SetSenhaPFX("senha-errada");
        const QString m = Mensagem([&] { p.epLoc().CriarLocation(QString()); });
        EXPECT_EQ(m, "A senha da chave privada do PIX não confere.");
        p.SetSenhaPFX(QByteArray());
        EXPECT_EQ(Mensagem([&] { p.epLoc().CriarLocation(QString()); }),
                  "A chave privada do PIX está protegida por senha e nenhuma senha foi informada.");
    }
}

TEST_F(PixPsp, LogFileIsPrivateAndHoldsNoSecret)
{
    const PkiTeste& pki = PkiTeste::Instancia();
    QTemporaryDir dir;
    const QString log = dir.filePath("pix.log");
    for (TPixCDAmbienteLoc ambiente : {ambTeste, ambProducao}) {
        TPixCDLoc c;
        TPixCDPSPItau p;
        Configurar(c, p, ambiente);
        p.SetArquivoChavePrivada(pki.ChaveClienteCifrada);
        p.SetSenhaPFX(pki.SenhaChave);
        c.ArqLOG = log;
        c.DadosAutomacao.NomeAplicacao = QStringLiteral("Korvu Financeiro");
        c.NivelLog = 4;
        ASSERT_TRUE(p.epLoc().CriarLocation(QString()));
        Psp.Roteirizar("GET", "/loc/9", RespostaPsp{404, {}, "{\"title\":\"x\"}"});
        EXPECT_FALSE(p.epLoc().ConsultarLocation("9"));
        p.SolicitarCertificado(QStringLiteral("temporario-secreto-987"));
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains("AcessarEndPoint( POST, /loc )"));
    EXPECT_TRUE(texto.contains("Authorization: ********"));
    EXPECT_TRUE(texto.contains("client_secret=********"));
    EXPECT_TRUE(texto.contains("\"access_token\":\"********\""));
    EXPECT_TRUE(texto.contains("x-sandbox-token: ********"));
    EXPECT_TRUE(texto.contains("Http.Sock.SSL.CertificateFile: "));
    const QList<QByteArray> segredos = {ClientSecret, QUrl::toPercentEncoding(QString::fromLatin1(ClientSecret)), pki.SenhaChave,
                                        "temporario-secreto-987", "tk1-", "tk2-", "rfsegredo-", pki.ChaveClienteCifrada.toUtf8(),
                                        "PRIVATE KEY"};
    for (const QByteArray& s : segredos)
        EXPECT_FALSE(texto.contains(s)) << s.toStdString();
}

TEST_F(PixPsp, ManualAuthenticationAndHooks)
{
    QTemporaryDir dir;
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambTeste);
    c.ArqLOG = dir.filePath("pix.log");
    c.NivelLog = 3;
    // A token obtained elsewhere: no token request, and the token is not logged.
    TPixCDPSPItau emprestimo;
    TPixCDLoc c2;
    Configurar(c2, emprestimo, ambTeste);
    emprestimo.Autenticar();
    const QString manual = emprestimo.Token;
    p.OnAntesAutenticar = [&manual](QString& token, QDateTime& validade) {
        token = manual;
        validade = QDateTime::currentDateTime().addSecs(60);
    };
    int depois = 0;
    p.OnDepoisAutenticar = [&depois](const QString&, const QDateTime&) { ++depois; };
    int respostas = 0;
    p.QuandoReceberRespostaHttp = [&respostas](const QString&, const QString& metodo, const QStringList&, int& codigo, QByteArray&) {
        ++respostas;
        EXPECT_EQ(metodo, "POST");
        EXPECT_EQ(codigo, 201);
    };
    const int tokensAntes = Psp.Tokens();
    ASSERT_TRUE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(Psp.Tokens(), tokensAntes);
    EXPECT_EQ(depois, 0);
    EXPECT_EQ(respostas, 1);
    EXPECT_EQ(Psp.Pedidos.last().Cabecalho("authorization"), "Bearer " + manual);

    // A hook may change the answer: the endpoint then sees the changed status.
    p.QuandoReceberRespostaHttp = [](const QString&, const QString&, const QStringList&, int& codigo, QByteArray& corpo) {
        codigo = 409;
        corpo = "{\"title\":\"Conflito\",\"status\":409}";
    };
    EXPECT_FALSE(p.epLoc().CriarLocation(QString()));
    EXPECT_EQ(p.epLoc().Problema.title, "Conflito");
    QFile f(c.ArqLOG);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains("Efetuada autenticação manual - Validade: "));
    EXPECT_TRUE(texto.contains("ResultCode modificado: 201 -> 409"));
    EXPECT_FALSE(texto.contains(manual.toUtf8()));
}

TEST_F(PixPsp, ChaveQueNaoEDoCertificadoERecusadaAntesDeEnviar)
{
    const PkiTeste& pki = PkiTeste::Instancia();
    TPixCDLoc c;
    TPixCDPSPItau p;
    Configurar(c, p, ambProducao);
    p.SetArquivoChavePrivada(pki.ChaveServidor);  // a key, but not the certificate's
    const QString m = Mensagem([&] { p.epLoc().CriarLocation(QString()); });
    EXPECT_EQ(m, "A chave privada do PIX não corresponde ao certificado digital informado: confira se os dois arquivos são do mesmo "
                 "certificado da empresa.");
    EXPECT_TRUE(Psp.Pedidos.isEmpty());
}
