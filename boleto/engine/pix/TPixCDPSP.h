#pragma once

#include "boleto/engine/pix/PixSchemas.h"
#include "boleto/engine/pix/PixTipos.h"
#include "boleto/engine/pix/PixValores.h"
#include "boleto/engine/pix/TPixHttp.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TPixCDLoc;
class TPixEndPointLoc;
class TPixEndPointCob;
class TPixEndPointCobV;

// A secret held in memory only in a scrambled form (the key is the time of day of its assignment).
class TPixSegredo {
public:
    void Set(const QByteArray& valor);
    QByteArray Get() const;
    bool Vazio() const { return dados_.isEmpty(); }

private:
    QByteArray dados_, chave_;
};

using TQuandoAcessarEndPoint = std::function<void(const QString& AEndPoint, QString& AURL, QString& AMethod)>;
using TQuandoReceberRespostaEndPoint =
    std::function<void(const QString& AEndPoint, const QString& URL, const QString& AMethod, int& AResultCode, QByteArray& RespostaHttp)>;
using TQuandoTransmitirHttp = std::function<void(QString& AURL, QString& AMethod, QStringList& ReqHeaders, QByteArray ReqBody)>;
using TQuandoReceberRespostaHttp =
    std::function<void(const QString& AURL, const QString& AMethod, const QStringList& RespHeaders, int& AResultCode, QByteArray& RespostaHttp)>;
using TOnAntesAutenticar = std::function<void(QString& aToken, QDateTime& aValidadeToken)>;
using TOnDepoisAutenticar = std::function<void(const QString& aToken, const QDateTime& aValidadeToken)>;

// The PSP base: token life, request building, transmission with redirects and decompression,
// error interpretation and the endpoints. A bank's PSP supplies its URLs and its authentication.
class TPixCDPSP : public QObject {
    Q_OBJECT
public:
    explicit TPixCDPSP(QObject* AOwner = nullptr);
    ~TPixCDPSP() override;

    TPixCDLoc* PixCD() const { return pixCD_; }
    void SetPixCD(TPixCDLoc* Valor);

    QString ChavePIX() const { return chavePIX_; }
    void SetChavePIX(const QString& Valor);  // "Chave Inválida: %s" for a key of no known type
    TPIXTipoChave TipoChave() const { return tipoChave_; }

    QByteArray ClientID() const { return clientID_.Get(); }
    void SetClientID(const QByteArray& Valor);
    QByteArray ClientSecret() const { return clientSecret_.Get(); }
    void SetClientSecret(const QByteArray& Valor);

    bool Autenticado() const { return autenticado_; }
    QDateTime ValidadeToken() const { return validadeToken_; }
    bool IsBacen() const { return false; }

    TPixEndPointLoc& epLoc() { return *epLoc_; }
    TPixEndPointCob& epCob() { return *epCob_; }
    TPixEndPointCobV& epCobV() { return *epCobV_; }
    TPixHttp& Http() { return http_; }

    TPIXAPIVersion APIVersion = ver262;
    TPSPScopes Scopes{scCobWrite, scCobRead, scPixWrite, scPixRead};
    QStringList URLPathParams;
    TQueryParams URLQueryParams;

    TQuandoTransmitirHttp QuandoTransmitirHttp;
    TQuandoReceberRespostaHttp QuandoReceberRespostaHttp;
    TOnAntesAutenticar OnAntesAutenticar;
    TOnDepoisAutenticar OnDepoisAutenticar;
    // The current local time; tests move it forward.
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    virtual void Clear();
    virtual void Autenticar();
    virtual void VerificarValidadeToken();
    virtual void RenovarToken();
    virtual void VerificarAutenticacao();

    // The request cycle, used by the endpoints.
    virtual void LimparHTTP();
    virtual void PrepararHTTP();
    virtual bool AcessarEndPoint(const QString& Method, const QString& EndPoint, int& ResultCode, QByteArray& RespostaHttp);
    virtual QString CalcularURLEndPoint(const QString& Method, const QString& EndPoint);
    virtual QString CaminhoEndPoint(const QString& Method, const QString& EndPoint);
    virtual QString EscopoParaTexto(TPSPScope Escopo) const;
    virtual bool TransmitirHttp(const QString& Method, const QString& URL, int& ResultCode, QByteArray& RespostaHttp);
    virtual void TratarRetornoComErro(int ResultCode, const QByteArray& RespostaHttp, TPIXProblema& Problema);
    virtual void CompletarProblemaHTTP(TPIXProblema& Problema);
    virtual void AjustarCorpoRequisicao(const QString& Method, const QString& EndPoint, QByteArray& Body);
    // The request body, written as UTF-8 JSON.
    void DefinirCorpo(const QByteArray& Body, const QString& MimeType);

    // Writes a line through the linked client when its level is above Limite.
    void RegistrarLog(const QString& Linha, int Limite) const;
    // The same for a line that costs to build (bodies, headers): built only when it is written.
    template <class F>
    void RegistrarLogCom(int Limite, F&& Linha) const
    {
        if (LogAceita(Limite))
            RegistrarLog(Linha(), Limite);
    }
    bool LogAceita(int Limite) const;
    // A text taken from an answer with the credentials held now masked, as the log masks them.
    QString Mascarar(const QString& Texto) const;
    // Logs the exception (class name and message) at level 1 and raises it.
    [[noreturn]] void LevantarComLog(const EPixException& e) const;
    // The credentials held now, to be masked wherever they would be written.
    virtual QList<QByteArray> Segredos() const;
    void VerificarPixCD() const;

    QString Token;
    QString RefreshToken;

protected:
    virtual QString ObterURLAmbiente(TPixCDAmbienteLoc Ambiente);
    virtual void ConfigurarHTTP();
    virtual void ConfigurarProxy();
    virtual void ConfigurarTimeOut();
    virtual void ConfigurarHeaders(const QString& Method, const QString& URL);
    virtual void ConfigurarAutenticacao(const QString& Method, const QString& EndPoint);
    virtual void PreencherParametrosCaminho(const QString& Method, const QString& EndPoint);
    virtual void PreencherParametrosConsulta(const QString& Method, const QString& EndPoint);
    // The TLS client-credential line of the log (certificates only, never a key).
    virtual void RegistrarCredenciaisTLS();
    int NivelLog() const;

    TQuandoAcessarEndPoint QuandoAcessarEndPoint;
    TQuandoReceberRespostaEndPoint QuandoReceberRespostaEndPoint;

    bool autenticado_ = false;
    QDateTime validadeToken_;

private:
    friend class TPixCDLoc;
    TPixCDLoc* pixCD_ = nullptr;
    QString chavePIX_;
    TPIXTipoChave tipoChave_ = tchNenhuma;
    TPixSegredo clientID_, clientSecret_;
    TPixHttp http_;
    QByteArray respostaAtual_;  // the last response body, decompressed
    std::unique_ptr<TPixEndPointLoc> epLoc_;
    std::unique_ptr<TPixEndPointCob> epCob_;
    std::unique_ptr<TPixEndPointCobV> epCobV_;
};
