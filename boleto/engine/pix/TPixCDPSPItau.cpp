/*
 * Talks PIX to one bank: logs in for a token, adds the bank's headers to each send, and obtains or
 * renews the client certificate with a CSR. Addresses come from deployment settings, and the
 * environment of the linked client selects between production and sandbox for URLs, headers and
 * the use of the certificate. Ordinary requests follow the inherited cycle, while the login and
 * certificate calls fill http_ themselves and go straight to TransmitirHttp, so they must clear it
 * first and set up their own authorization.
 */
#include "boleto/engine/pix/TPixCDPSPItau.h"

#include "boleto/engine/pix/TPixCDLoc.h"
#include "platform/core/DeploymentSettings.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

namespace {

// Trailing slashes are dropped because callers append paths that start with one. A missing setting
// or a scheme other than https raises an error that names the setting.
QString Servico(const char* nome)
{
    QString base = DeploymentSetting(QLatin1String(nome)).trimmed();
    if (base.isEmpty())
        throw EPSPException(QStringLiteral("Endereço do PIX do Itaú não configurado: defina %1 nas configurações da implantação.")
                                .arg(QLatin1String(nome)));
    if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw EPSPException(QStringLiteral("O endereço %1 do PIX do Itaú precisa começar por https://.").arg(QLatin1String(nome)));
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

}  // namespace

TPixCDPSPItau::TPixCDPSPItau(QObject* AOwner) : TPSPCertificate(AOwner), sslUtils_(std::make_unique<TPixSSLUtils>()) {}

TPixCDPSPItau::~TPixCDPSPItau() = default;

TPixCDAmbienteLoc TPixCDPSPItau::AmbienteAtual() const
{
    return PixCD() ? PixCD()->Ambiente : ambTeste;
}

QString TPixCDPSPItau::ObterURLAmbiente(TPixCDAmbienteLoc Ambiente)
{
    if (Ambiente == ambProducao)
        return Servico("PIX_ITAU_API_URL") + QStringLiteral("/pix_recebimentos/v2");
    return Servico("PIX_ITAU_PORTAL_URL") + QStringLiteral("/sandboxapi/pix_recebimentos_ext_v2/v2");
}

QString TPixCDPSPItau::URLToken() const
{
    return AmbienteAtual() == ambProducao ? Servico("PIX_ITAU_AUTH_URL") + QStringLiteral("/as/token.oauth2")
                                          : Servico("PIX_ITAU_PORTAL_URL") + QStringLiteral("/api/jwt");
}

QString TPixCDPSPItau::URLSolicitacaoCertificado() const
{
    return AmbienteAtual() == ambProducao ? Servico("PIX_ITAU_AUTH_URL") + QStringLiteral("/seguranca/v1/certificado/solicitacao")
                                          : Servico("PIX_ITAU_PORTAL_URL") + QStringLiteral("/sandboxapi/seguranca/v1/certificado/solicitacao");
}

QString TPixCDPSPItau::URLRenovacaoCertificado() const
{
    return AmbienteAtual() == ambProducao ? Servico("PIX_ITAU_AUTH_URL") + QStringLiteral("/seguranca/v1/certificado/renovacao")
                                          : Servico("PIX_ITAU_PORTAL_URL") + QStringLiteral("/sandboxapi/seguranca/v1/certificado/renovacao");
}

QList<QByteArray> TPixCDPSPItau::Segredos() const
{
    return TPSPCertificate::Segredos();
}

void TPixCDPSPItau::Autenticar()
{
    LimparHTTP();
    const QString url = URLToken();
    // Each value is percent-encoded so that its own characters cannot split the form: a secret a&b
    // travels as a%26b.
    const QByteArray corpo = QByteArrayLiteral("grant_type=") + QUrl::toPercentEncoding(QStringLiteral("client_credentials"))
                           + QByteArrayLiteral("&client_id=") + QUrl::toPercentEncoding(QString::fromUtf8(ClientID()))
                           + QByteArrayLiteral("&client_secret=") + QUrl::toPercentEncoding(QString::fromUtf8(ClientSecret()));
    DefinirCorpo(corpo, QStringLiteral("application/x-www-form-urlencoded"));
    int codigo = 0;
    QByteArray resposta;
    TransmitirHttp(QStringLiteral("POST"), url, codigo, resposta);
    // The form holds the client secret; it is dropped before the error paths below can leave.
    Http().Document.clear();
    if (codigo != 200) {
        autenticado_ = false;
        LevantarComLog(EPixHttpException(QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3").arg(codigo).arg(QStringLiteral("POST"), url)));
    }
    // An answer that is not a JSON object gives an empty one here, so it ends in the empty token
    // error below.
    const QJsonObject o = QJsonDocument::fromJson(resposta).object();
    Token = o.value(QStringLiteral("access_token")).toString().trimmed();
    RefreshToken = o.value(QStringLiteral("refresh_token")).toString();
    if (Token.isEmpty()) {
        autenticado_ = false;
        LevantarComLog(EPixHttpException(QStringLiteral("Erro de Autenticação")));
    }
    const QJsonValue expira = o.value(QStringLiteral("expires_in"));
    // Accepts the seconds as text or as a number: "300" and 300 both give an expiry five minutes
    // from now. A missing field counts as 0 and the token expires at once.
    const qint64 segundos = expira.isString() ? expira.toString().toLongLong() : qint64(expira.toDouble());
    validadeToken_ = Agora().addSecs(segundos);
    autenticado_ = true;
}

void TPixCDPSPItau::ConfigurarHeaders(const QString& Method, const QString& URL)
{
    TPSPCertificate::ConfigurarHeaders(Method, URL);
    QString id = xCorrelationID.trimmed();
    // Runs on each send, so without xCorrelationID a redirect goes out with a new id.
    if (id.isEmpty())
        id = QUuid::createUuid().toString(QUuid::WithBraces);
    if (!id.isEmpty())
        Http().Headers.append(QStringLiteral("x-correlationID: ") + id);
    if (AmbienteAtual() == ambTeste && !Token.isEmpty())
        Http().Headers.append(QStringLiteral("x-sandbox-token: ") + Token);
}

// Called from CalcularURLEndPoint, which the login and certificate calls do not go through, so
// they carry no status_code.
void TPixCDPSPItau::PreencherParametrosConsulta(const QString&, const QString&)
{
    // The sandbox's answer switch would change nothing in production but leak a test setting.
    if (!SandboxStatusCode.trimmed().isEmpty() && AmbienteAtual() != ambProducao)
        URLQueryParams.SetValue(QStringLiteral("status_code"), SandboxStatusCode.trimmed());
}

// The first certificate is requested before there is one to present, so URLs with /solicitacao go
// without it; the renewal URL does present it. The sandbox gets no certificate at all.
bool TPixCDPSPItau::ApresentaCertificado(const QString& URL) const
{
    return AmbienteAtual() == ambProducao && !URL.contains(QLatin1String("/solicitacao"));
}

// This and the two methods below narrow the parent's answer: both it and ApresentaCertificado must
// agree.
bool TPixCDPSPItau::UsarPFX(const QString& Method, const QString& URL)
{
    return TPSPCertificate::UsarPFX(Method, URL) && ApresentaCertificado(URL);
}

bool TPixCDPSPItau::UsarCertificado(const QString& Method, const QString& URL)
{
    return TPSPCertificate::UsarCertificado(Method, URL) && ApresentaCertificado(URL);
}

bool TPixCDPSPItau::UsarChavePrivada(const QString& Method, const QString& URL)
{
    return TPSPCertificate::UsarChavePrivada(Method, URL) && ApresentaCertificado(URL);
}

// Looks for the key in the file, then in memory, then through the hook, and loads the first source
// found into sslUtils_. A configured path with no file there falls through to the next source; no
// key at all gives an empty result and no error.
QByteArray TPixCDPSPItau::CarregarChavePrivadaCSR()
{
    QByteArray dados;
    if (!ArquivoChavePrivada().isEmpty() && QFileInfo::exists(ArquivoChavePrivada()))
        dados = TPixSSLUtils::LerArquivoPrivado(ArquivoChavePrivada(), QStringLiteral("da chave privada"));
    else if (!ChavePrivada().isEmpty())
        dados = ChavePrivada();
    else if (QuandoNecessitarCredenciais)
        QuandoNecessitarCredenciais(tcChavePrivada, dados);
    if (dados.isEmpty())
        return {};
    sslUtils_->CarregarChavePrivada(dados, SenhaPFX());
    dados.fill('\0');
    return sslUtils_->ChavePrivadaPEM();
}

QString TPixCDPSPItau::GerarCertificadoCSR()
{
    VerificarPixCD();
    // Called for its effect on sslUtils_, which GerarCSR uses below; the returned PEM is not
    // needed.
    CarregarChavePrivadaCSR();
    const TPixCDLoc* c = PixCD();
    const auto exigir = [](bool vazio, const char* nome) {
        if (vazio)
            throw EPSPException(QStringLiteral("Propriedade %1 não atribuida").arg(QLatin1String(nome)));
    };
    exigir(QString::fromUtf8(ClientID()).trimmed().isEmpty(), "ClientID");
    exigir(c->Recebedor.Nome().isEmpty(), "PixCD.Recebedor.Nome");
    exigir(c->Recebedor.Cidade().isEmpty(), "PixCD.Recebedor.Cidade");
    exigir(c->Recebedor.UF().isEmpty(), "PixCD.Recebedor.UF");
    exigir(c->DadosAutomacao.NomeAplicacao.isEmpty(), "PixCD.DadosAutomacao.NomeAplicacao");
    return QString::fromLatin1(sslUtils_->GerarCSR(QString::fromUtf8(ClientID()).trimmed(), c->Recebedor.Nome(),
                                                   c->DadosAutomacao.NomeAplicacao, c->Recebedor.Cidade(),
                                                   c->Recebedor.UF(), QStringLiteral("BR")));
}

// Sends what the caller has put in http_, so body and authorization must be set before. A status
// other than 200 raises.
QString TPixCDPSPItau::EnviarCSR(const QString& URL)
{
    int codigo = 0;
    QByteArray resposta;
    TransmitirHttp(QStringLiteral("POST"), URL, codigo, resposta);
    if (codigo != 200)
        LevantarComLog(EPixHttpException(QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3").arg(codigo).arg(QStringLiteral("POST"), URL)));
    return QString::fromUtf8(resposta);
}

QString TPixCDPSPItau::SolicitarCertificado(const QString& TokenTemporario)
{
    VerificarPixCD();
    // In the sandbox this login supplies Token. In production no login is made here, and the
    // bearer is the temporary token or, failing that, the Token already held.
    if (AmbienteAtual() != ambProducao)
        VerificarAutenticacao();
    const QString url = URLSolicitacaoCertificado();
    const QByteArray csr = GerarCertificadoCSR().toLatin1();
    LimparHTTP();
    const QString portador = TokenTemporario.trimmed().isEmpty() ? Token : TokenTemporario.trimmed();
    if (!portador.isEmpty())
        Http().Headers.prepend(QStringLiteral("Authorization:Bearer ") + portador);
    DefinirCorpo(csr, QStringLiteral("text/plain"));
    return EnviarCSR(url);
}

QString TPixCDPSPItau::RenovarCertificado()
{
    VerificarPixCD();
    if (AmbienteAtual() != ambProducao)
        VerificarAutenticacao();
    const QString url = URLRenovacaoCertificado();
    const QByteArray csr = GerarCertificadoCSR().toLatin1();
    LimparHTTP();
    // Authenticates in production too, then clears http_, so the header and the CSR have to follow
    // it. ConfigurarAutenticacao is called by hand because EnviarCSR does not pass through
    // AcessarEndPoint.
    PrepararHTTP();
    ConfigurarAutenticacao(QStringLiteral("POST"), QStringLiteral("/renovacao"));
    DefinirCorpo(csr, QStringLiteral("text/plain"));
    return EnviarCSR(url);
}
