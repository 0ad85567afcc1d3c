/*
 * Runs the request cycle that the endpoints share: token, URL, transmission and the reading of
 * errors. PrepararHTTP comes first, because it authenticates and then empties http_ and the URL
 * parameters; body and parameters are filled in after it, AcessarEndPoint builds the URL and sends
 * through TransmitirHttp, and TratarRetornoComErro turns a failed answer into a TPIXProblema. The
 * steps share http_, Token with autenticado_ and validadeToken_, and respostaAtual_. Virtual
 * methods let a bank's class supply its address, authentication and headers, and hooks can change
 * the request and the answer on the way.
 */
#include "boleto/engine/pix/TPixCDPSP.h"

#include "boleto/engine/pix/PixBRCode.h"
#include "boleto/engine/pix/PixLog.h"
#include "boleto/engine/pix/TPixCDLoc.h"
#include "boleto/engine/pix/TPixEndPointCob.h"
#include "boleto/engine/pix/TPixEndPointCobV.h"
#include "boleto/engine/pix/TPixEndPointLoc.h"
#include "platform/net/ClienteHttps.h"

#include <QTime>
#include <QUrl>

// XORs each byte with the digits of the time, repeating them: at 14:05:09.123 the key is the nine
// characters 140509123, so byte 9 meets the first 1 again. The key is stored beside the data,
// because Get needs the same one.
void TPixSegredo::Set(const QByteArray& valor)
{
    chave_ = QTime::currentTime().toString(QStringLiteral("HHmmsszzz")).toLatin1();
    dados_ = valor;
    for (qsizetype i = 0; i < dados_.size(); ++i)
        dados_[i] = char(dados_[i] ^ chave_[i % chave_.size()]);
}

// XOR with the same key undoes Set. A secret not yet set has empty dados_, so the loop does not
// run and the modulo by an empty key's size is not reached.
QByteArray TPixSegredo::Get() const
{
    QByteArray r = dados_;
    for (qsizetype i = 0; i < r.size(); ++i)
        r[i] = char(r[i] ^ chave_[i % chave_.size()]);
    return r;
}

TPixCDPSP::TPixCDPSP(QObject* AOwner)
    : QObject(AOwner),
      epLoc_(std::make_unique<TPixEndPointLoc>(this)),
      epCob_(std::make_unique<TPixEndPointCob>(this)),
      epCobV_(std::make_unique<TPixEndPointCobV>(this))
{
    // Calls Mascarar at the time of use, so it masks the credentials held then, including those a
    // derived Segredos adds.
    http_.Mascarar = [this](const QString& texto) { return Mascarar(texto); };
}

TPixCDPSP::~TPixCDPSP()
{
    if (pixCD_)
        pixCD_->RemoverPSP(this);
}

void TPixCDPSP::SetPixCD(TPixCDLoc* Valor)
{
    if (Valor == pixCD_)
        return;
    if (Valor)
        Valor->SetPSP(this);
    else if (pixCD_)
        pixCD_->SetPSP(nullptr);
}

void TPixCDPSP::SetChavePIX(const QString& Valor)
{
    if (Valor == chavePIX_)
        return;
    // The type is found before anything is stored, so a refused key leaves the old key and type in
    // place.
    const TPIXTipoChave tipo = PixDetectarTipoChave(Valor);
    if (tipo == tchNenhuma)
        throw EPixException(QStringLiteral("Chave Inválida: %1").arg(Valor));
    chavePIX_ = Valor.trimmed();
    tipoChave_ = tipo;
}

void TPixCDPSP::SetClientID(const QByteArray& Valor)
{
    // Setting the same id again keeps the current token; a new one forces a login at the next
    // VerificarAutenticacao.
    if (Valor == clientID_.Get())
        return;
    clientID_.Set(Valor);
    autenticado_ = false;
}

void TPixCDPSP::SetClientSecret(const QByteArray& Valor)
{
    if (Valor == clientSecret_.Get())
        return;
    clientSecret_.Set(Valor);
    autenticado_ = false;
}

int TPixCDPSP::NivelLog() const
{
    return pixCD_ ? pixCD_->NivelLog : 1;
}

// Strictly above: a line with Limite 2 needs NivelLog 3, and a log hook does not lift this limit,
// unlike in TPixCDLoc::RegistrarLog. The level is settled here, so RegistrarLog passes the line on
// at level 1.
bool TPixCDPSP::LogAceita(int Limite) const
{
    return pixCD_ && pixCD_->NivelLog > Limite && pixCD_->GravaLog(1);
}

void TPixCDPSP::RegistrarLog(const QString& Linha, int Limite) const
{
    if (LogAceita(Limite))
        pixCD_->RegistrarLog(Linha, 1);
}

QString TPixCDPSP::Mascarar(const QString& Texto) const
{
    return PixMascararSegredos(Texto, Segredos());
}

// Throwing e itself would cut it down to EPixException, its static type, so the real type is
// looked up and a new exception of that type is raised with the message alone. Other derived types
// arrive as EPixException.
void TPixCDPSP::LevantarComLog(const EPixException& e) const
{
    if (pixCD_)
        pixCD_->RegistrarLog(QLatin1String(e.ClassName()) + QStringLiteral(": ") + e.Message, 1);
    if (dynamic_cast<const EPixHttpException*>(&e))
        throw EPixHttpException(e.Message);
    if (dynamic_cast<const EPSPException*>(&e))
        throw EPSPException(e.Message);
    throw EPixException(e.Message);
}

QList<QByteArray> TPixCDPSP::Segredos() const
{
    return {Token.toUtf8(), RefreshToken.toUtf8(), clientSecret_.Get()};
}

void TPixCDPSP::VerificarPixCD() const
{
    if (!pixCD_)
        throw EPixException(QStringLiteral("Componente PSP não atribuido"));
}

void TPixCDPSP::Clear()
{
    epLoc_->Clear();
    epCob_->Clear();
    epCobV_->Clear();
    LimparHTTP();
}

// ---- token life ----

void TPixCDPSP::Autenticar()
{
    // The base exchanges nothing with a server; it only sets the flag. With validadeToken_ still
    // invalid no renewal follows.
    autenticado_ = true;
}

// Gives OnAntesAutenticar the first chance to supply a token, and logs in through Autenticar when
// it does not. OnDepoisAutenticar is called only after Autenticar, not for a token supplied by the
// hook.
void TPixCDPSP::VerificarAutenticacao()
{
    if (!autenticado_) {
        bool manual = false;
        if (OnAntesAutenticar) {
            QString token;
            QDateTime validade;
            OnAntesAutenticar(token, validade);
            // Both parts are required: a token without a valid expiry is ignored and Autenticar
            // runs.
            if (!token.isEmpty() && validade.isValid()) {
                Token = token;
                validadeToken_ = validade;
                autenticado_ = true;
                manual = true;
                RegistrarLog(QStringLiteral("Efetuada autenticação manual - Validade: ")
                                 + validade.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), 1);
            }
        }
        if (!manual) {
            RegistrarLog(QStringLiteral("Autenticar"), 2);
            Autenticar();
            if (OnDepoisAutenticar)
                OnDepoisAutenticar(Token, validadeToken_);
        }
    }
    // Also checked right after a login: a hook token that has already expired is replaced at once
    // through RenovarToken.
    VerificarValidadeToken();
}

void TPixCDPSP::VerificarValidadeToken()
{
    if (validadeToken_.isValid() && Agora() > validadeToken_) {
        RegistrarLog(QStringLiteral("RenovarToken"), 2);
        RenovarToken();
    }
}

void TPixCDPSP::RenovarToken()
{
    // RefreshToken is not used: renewing is a full new login, without asking OnAntesAutenticar.
    Autenticar();
    if (OnDepoisAutenticar)
        OnDepoisAutenticar(Token, validadeToken_);
}

// ---- request building ----

QString TPixCDPSP::ObterURLAmbiente(TPixCDAmbienteLoc)
{
    throw EPixHttpException(QStringLiteral("Método %1 não implementado na Classe %2")
                                .arg(QStringLiteral("ObterURLAmbiente"), QLatin1String(metaObject()->className())));
}

void TPixCDPSP::LimparHTTP()
{
    RegistrarLog(QStringLiteral("LimparHTTP"), 2);
    http_.Clear();
    URLPathParams.clear();
    URLQueryParams.clear();
}

// The cleaning comes last because authenticating may use http_ itself, as a login that posts a
// form does; its body and headers would otherwise go out with the request.
void TPixCDPSP::PrepararHTTP()
{
    RegistrarLog(QStringLiteral("PrepararHTTP"), 2);
    VerificarPixCD();
    VerificarAutenticacao();
    LimparHTTP();
}

void TPixCDPSP::DefinirCorpo(const QByteArray& Body, const QString& MimeType)
{
    http_.Document = Body;
    http_.MimeType = MimeType;
}

void TPixCDPSP::AjustarCorpoRequisicao(const QString&, const QString&, QByteArray&) {}
void TPixCDPSP::PreencherParametrosCaminho(const QString&, const QString&) {}
void TPixCDPSP::PreencherParametrosConsulta(const QString&, const QString&) {}

void TPixCDPSP::ConfigurarHTTP()
{
    RegistrarLog(QStringLiteral("ConfigurarHTTP"), 2);
    ConfigurarProxy();
    ConfigurarTimeOut();
}

void TPixCDPSP::ConfigurarProxy()
{
    RegistrarLog(QStringLiteral("ConfigurarProxy"), 3);
    if (pixCD_)
        http_.Proxy.Assign(pixCD_->Proxy);
}

void TPixCDPSP::ConfigurarTimeOut()
{
    RegistrarLog(QStringLiteral("ConfigurarTimeOut"), 3);
    if (pixCD_ && pixCD_->TimeOut != 0)
        http_.TimeOut = pixCD_->TimeOut;
}

void TPixCDPSP::ConfigurarHeaders(const QString&, const QString&)
{
    RegistrarLog(QStringLiteral("ConfigurarHeaders"), 2);
    http_.Headers.append(QStringLiteral("Accept-Encoding: gzip, compress, deflate"));
}

void TPixCDPSP::ConfigurarAutenticacao(const QString&, const QString&)
{
    RegistrarLog(QStringLiteral("ConfigurarAutenticacao"), 2);
    if (!Token.isEmpty())
        http_.Headers.prepend(QStringLiteral("Authorization:Bearer ") + Token);
}

QString TPixCDPSP::CaminhoEndPoint(const QString&, const QString& EndPoint)
{
    return EndPoint.trimmed();
}

QString TPixCDPSP::EscopoParaTexto(TPSPScope Escopo) const
{
    // Indexed by the enum's value: the order must follow TPSPScope, and a scope added there needs
    // its name at the same position here.
    static const char* const nomes[] = {"cob.write", "cob.read", "cobv.write", "cobv.read", "lotecobv.write",
                                        "lotecobv.read", "pix.write", "pix.read", "webhook.write", "webhook.read",
                                        "payloadlocation.write", "payloadlocation.read"};
    return QLatin1String(nomes[int(Escopo)]);
}

// Joins base address, endpoint path, path segments and query. A base ending in /v2/ with endpoint
// /cob and the segment "a b" gives .../v2/cob/a%20b. The path is appended as it is, so it must
// bring its own leading slash.
QString TPixCDPSP::CalcularURLEndPoint(const QString& Method, const QString& EndPoint)
{
    RegistrarLogCom(3, [&] { return QStringLiteral("CalcularURLEndPoint( ") + Method + QStringLiteral(", ") + EndPoint + QStringLiteral(" )"); });
    const QString caminho = CaminhoEndPoint(Method, EndPoint);
    QString url = ObterURLAmbiente(pixCD_ ? pixCD_->Ambiente : ambTeste).trimmed();
    while (url.endsWith(u'/'))
        url.chop(1);
    if (!caminho.isEmpty())
        url += caminho;
    PreencherParametrosCaminho(Method, EndPoint);
    PreencherParametrosConsulta(Method, EndPoint);
    for (const QString& segmento : URLPathParams) {
        QString s = QString::fromLatin1(QUrl::toPercentEncoding(segmento));
        while (s.endsWith(u'/'))
            s.chop(1);
        if (!url.trimmed().endsWith(u'/'))
            url += u'/';
        url += s;
    }
    const QString consulta = URLQueryParams.AsURL();
    if (!consulta.isEmpty())
        url += u'?' + consulta;
    RegistrarLogCom(3, [&] { return QStringLiteral("  URL: ") + url; });
    return url;
}

bool TPixCDPSP::AcessarEndPoint(const QString& Method, const QString& EndPoint, int& ResultCode, QByteArray& RespostaHttp)
{
    RespostaHttp.clear();
    RegistrarLogCom(1, [&] { return QStringLiteral("AcessarEndPoint( ") + Method + QStringLiteral(", ") + EndPoint + QStringLiteral(" )"); });
    // Has to precede TransmitirHttp, which copies the headers at its start and sends that copy
    // again after a redirect.
    ConfigurarAutenticacao(Method, EndPoint);
    QString url = CalcularURLEndPoint(Method, EndPoint);
    QString metodo = Method;
    if (QuandoAcessarEndPoint) {
        const QString urlAntes = url, metodoAntes = metodo;
        const QByteArray corpoAntes = http_.Document;
        QuandoAcessarEndPoint(EndPoint, url, metodo);
        if (url != urlAntes)
            RegistrarLogCom(2, [&] { return QStringLiteral("  URL modificada: ") + urlAntes + QStringLiteral(" -> ") + url; });
        if (metodo != metodoAntes)
            RegistrarLogCom(2, [&] { return QStringLiteral("  Method modificado: ") + metodoAntes + QStringLiteral(" -> ") + metodo; });
        if (http_.Document != corpoAntes)
            RegistrarLogCom(2, [&] {
                return NivelLog() > 3 ? QStringLiteral("  Body Original:\r\n") + QString::fromUtf8(corpoAntes)
                                      : QStringLiteral("  Body Modificado");
            });
    }
    const bool ok = TransmitirHttp(metodo, url, ResultCode, RespostaHttp);
    if (QuandoReceberRespostaEndPoint) {
        const int codigoAntes = ResultCode;
        const QByteArray corpoAntes = RespostaHttp;
        QuandoReceberRespostaEndPoint(EndPoint, url, metodo, ResultCode, RespostaHttp);
        if (ResultCode != codigoAntes)
            RegistrarLog(QStringLiteral("  ResultCode modificado: %1 -> %2").arg(codigoAntes).arg(ResultCode), 2);
        if (RespostaHttp != corpoAntes)
            RegistrarLogCom(2, [&] {
                return NivelLog() > 3 ? QStringLiteral("  RespostaHttp Original:\r\n") + QString::fromUtf8(corpoAntes)
                                      : QStringLiteral("  RespostaHTTP Modificada:");
            });
    }
    RegistrarLogCom(1, [&] { return QStringLiteral("  ResultCode:%1").arg(ResultCode); });
    RegistrarLogCom(1, [&] { return QStringLiteral("  RespostaHttp: ") + QString::fromUtf8(RespostaHttp); });
    return ok;
}

namespace {

QString Origem(const QUrl& u)
{
    // Host and scheme ignore case and a missing port counts as 443, so under one scheme BANCO
    // without a port and banco:443 give the same text.
    return u.scheme().toLower() + QStringLiteral("://") + u.host().toLower() + u':' + QString::number(u.port(443));
}

}  // namespace

bool TPixCDPSP::TransmitirHttp(const QString& Method, const QString& URL, int& ResultCode, QByteArray& RespostaHttp)
{
    VerificarPixCD();
    RegistrarLogCom(1, [&] { return QStringLiteral("TransmitirHttp( ") + Method + QStringLiteral(", ") + URL + QStringLiteral(" )"); });
    QString metodo = Method, url = URL;
    // Taken before enviar adds its own headers: after a redirect these copies rebuild the request,
    // and the headers of the previous send are not doubled.
    const QStringList cabecalhos = http_.Headers;
    const QByteArray corpo = http_.Document;
    const QString mime = http_.MimeType;
    const QString origem = Origem(QUrl(URL));

    // One send, used for the first request and for each redirect. It reads metodo and url by
    // reference, so the loop changes those and calls it again. A transport failure leaves by
    // exception, so a false result does not reach the loop.
    const auto enviar = [&]() {
        ConfigurarHTTP();
        ConfigurarHeaders(metodo, url);
        if (QuandoTransmitirHttp) {
            const QString urlAntes = url, metodoAntes = metodo;
            // The body is passed by value: through this argument the hook can read it but not
            // change it.
            QuandoTransmitirHttp(url, metodo, http_.Headers, http_.Document);
            if (url != urlAntes)
                RegistrarLogCom(2, [&] { return QStringLiteral("  URL modificada: ") + urlAntes + QStringLiteral(" -> ") + url; });
            if (metodo != metodoAntes)
                RegistrarLogCom(2, [&] { return QStringLiteral("  Method modificado: ") + metodoAntes + QStringLiteral(" -> ") + metodo; });
            // A hook may not move the credentials to another server.
            if (Origem(QUrl(url)) != origem)
                LevantarComLog(EPixHttpException(QStringLiteral("Endereço do servidor PIX alterado para outro servidor; requisição recusada.")));
        }
        RegistrarLogCom(2, [&] { return QStringLiteral("  Req.Headers:\r\n") + http_.Headers.join(QStringLiteral("\r\n")); });
        RegistrarLogCom(2, [&] { return QStringLiteral("  Req.Body:\r\n") + QString::fromUtf8(http_.Document); });
        RegistrarCredenciaisTLS();
        const bool ok = http_.HTTPMethod(metodo, url);
        if (!ok)
            LevantarComLog(EPixHttpException(http_.UltimoErro));
        ResultCode = http_.ResultCode;
        RegistrarLogCom(1, [&] { return QStringLiteral("  ResultCode: %1 - %2").arg(ResultCode).arg(http_.ResultString); });
        RegistrarLogCom(3, [&] { return QStringLiteral("  Resp.Headers:\r\n") + http_.ResponseHeaders.join(QStringLiteral("\r\n")); });
        return ok;
    };

    bool ok = enviar();
    int redirecionamentos = 0;
    // The counter is tested before it grows, so 0 to 10 lets eleven redirects through; a twelfth
    // redirect answer is handed to the caller as it came. A 308 is not followed.
    while (ok && redirecionamentos <= 10 && (ResultCode == 301 || ResultCode == 302 || ResultCode == 303 || ResultCode == 307)) {
        ++redirecionamentos;
        RegistrarLogCom(2, [&] { return QStringLiteral("  Redirect: %1").arg(redirecionamentos); });
        // The token, the secret and the client certificate go nowhere but to the server asked.
        QString motivo;
        const QUrl alvo = RedirecionamentoHttps(QUrl(url), QUrl(URL), http_.CabecalhoResposta(QStringLiteral("Location")), &motivo);
        if (!alvo.isValid())
            LevantarComLog(EPixHttpException(QStringLiteral("Redirecionamento recusado: o servidor PIX indicou ") + motivo + u'.'));
        url = alvo.toString(QUrl::FullyEncoded);
        http_.Clear();
        http_.Headers = cabecalhos;
        http_.Document = corpo;
        http_.MimeType = mime;
        // A POST answered 301 or 302, and whatever method answered 303, continues as GET without a
        // body. A POST answered 307 or a PUT answered 302 is sent again with its method and body.
        if (ResultCode == 303 || ((ResultCode == 301 || ResultCode == 302) && metodo == QLatin1String("POST"))) {
            metodo = QStringLiteral("GET");
            http_.Document.clear();
            http_.MimeType.clear();
        }
        ok = enviar();
    }

    // The transport has inflated the body already, within the answer's size limit.
    RespostaHttp = http_.OutputStream;
    const QString codificacao = http_.CabecalhoResposta(QStringLiteral("Content-Encoding")).toLower();
    if (codificacao.contains(QLatin1String("gzip")) || codificacao.contains(QLatin1String("compress"))
        || codificacao.contains(QLatin1String("deflate")))
        RegistrarLog(QStringLiteral("    Decompress Content"), 2);
    RegistrarLogCom(2, [&] { return QStringLiteral("Resp.Body:\r\n") + QString::fromUtf8(RespostaHttp); });
    // Stored before the hook, so it keeps the server's text until TratarRetornoComErro replaces
    // it.
    respostaAtual_ = RespostaHttp;
    if (QuandoReceberRespostaHttp) {
        const int codigoAntes = ResultCode;
        const QByteArray corpoAntes = RespostaHttp;
        // Changes made here reach the caller through the references, while http_.ResultCode keeps
        // what the server sent.
        QuandoReceberRespostaHttp(url, metodo, http_.ResponseHeaders, ResultCode, RespostaHttp);
        if (ResultCode != codigoAntes)
            RegistrarLogCom(2, [&] { return QStringLiteral("  ResultCode modificado: %1 -> %2").arg(codigoAntes).arg(ResultCode); });
        if (RespostaHttp != corpoAntes)
            RegistrarLog(QStringLiteral("  RespostaHTTP Modificada:"), 2);
    }
    return ok;
}

void TPixCDPSP::RegistrarCredenciaisTLS() {}

void TPixCDPSP::TratarRetornoComErro(int ResultCode, const QByteArray& RespostaHttp, TPIXProblema& Problema)
{
    RegistrarLogCom(2, [&] { return QStringLiteral("TratarRetornoComErro( %1 )").arg(ResultCode); });
    // The server refused the token: the next PrepararHTTP logs in again. The failed request is not
    // repeated here.
    if (ResultCode == 401)
        autenticado_ = false;
    respostaAtual_ = RespostaHttp;
    Problema.Clear();
    if (!RespostaHttp.trimmed().isEmpty()) {
        Problema.LerJson(RespostaHttp);
        if (Problema.detail.isEmpty())
            CompletarProblemaHTTP(Problema);
    } else {
        CompletarProblemaHTTP(Problema);
    }
    // The bank's words reach the user's message: masked as the log is.
    Problema.title = Mascarar(Problema.title);
    Problema.detail = Mascarar(Problema.detail);
    for (TPIXProblema::Violacao& v : Problema.violacoes) {
        v.razao = Mascarar(v.razao);
        v.propriedade = Mascarar(v.propriedade);
    }
}

void TPixCDPSP::CompletarProblemaHTTP(TPIXProblema& Problema)
{
    // Fills only what is missing, so values read from the bank's JSON win. Status and title come
    // from http_, not from the ResultCode a hook may have changed.
    if (Problema.status == 0)
        Problema.status = http_.ResultCode;
    if (Problema.title.isEmpty())
        Problema.title = http_.ResultString;
    if (Problema.detail.isEmpty()) {
        TRegrasHttps regras;
        regras.Mascarar = http_.Mascarar;
        Problema.detail = TextoRespostaHttps(respostaAtual_, regras, 2000);
    }
}
