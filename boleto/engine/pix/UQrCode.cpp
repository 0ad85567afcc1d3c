/*
 * Turns a title's settings and charge data into PIX requests to the bank, and the answers into
 * plain result structs. The operations that contact the bank build a ClientePix, configure it,
 * fill the request of one endpoint, send it and copy out the QR code and identifiers, or the
 * endpoint's problem text. Configuration must come first, because it connects the PSP whose
 * endpoints are used; when it reports no interface, the operation ends before any request. Two
 * functions instead rebuild a QR code from the identifiers stored with the title. No state
 * outlives a call.
 */
#include "boleto/engine/pix/UQrCode.h"

#include "boleto/engine/pix/PixBRCode.h"
#include "boleto/engine/pix/TPixCDLoc.h"
#include "boleto/engine/pix/TPixCDPSPItau.h"
#include "boleto/engine/pix/TPixEndPointCob.h"
#include "boleto/engine/pix/TPixEndPointCobV.h"
#include "boleto/engine/pix/TPixEndPointLoc.h"
#include "platform/core/DeploymentSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

constexpr int kItau = 341;

// One client and one PSP for one operation, freed together.
struct ClientePix {
    TPixCDLoc Cliente;
    TPixCDPSPItau PSP;
    // The members are destroyed in reverse order, PSP before Cliente, so the client is detached
    // here, while both still exist, and never holds a pointer to a destroyed PSP.
    ~ClientePix() { Cliente.SetPSP(nullptr); }
};

// Trims on both sides of the BOM removal: the first pass exposes a BOM that stands behind blanks,
// the second drops blanks that stood behind the BOM. Text that holds nothing else comes back
// empty, which Payload relies on to choose its fallback.
QString SemBOM(QString texto)
{
    texto = texto.trimmed();
    while (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto.trimmed();
}

// Amounts and percentages travel as JSON strings with two decimals, the form the PIX API expects,
// not as JSON numbers.
QString Valor(Currency v)
{
    return v.ToPlain(2);
}

// Payload and identifiers of a created charge or location.
TDadosQrCode Payload(TPixCDLoc& Cliente, const QString& CopiaECola, qint64 idLocation, const QString& Location)
{
    TDadosQrCode r;
    r.QrCode = SemBOM(CopiaECola);
    // The bank's own copy-and-paste text has priority. Without one, the code is composed from the
    // location, with no txid and a zero amount, since a dynamic code points to the charge instead
    // of carrying its data.
    if (r.QrCode.isEmpty())
        r.QrCode = Cliente.GerarQRCodeDinamico(Location, QString(), Currency());
    r.idLocation = QString::number(idLocation);
    r.Location = Location;
    return r;
}

}  // namespace

// The return value tells whether a PSP was connected, not whether the settings are complete.
// Receiver, environment and timeout are set for other banks too, but those get false and must not
// go on to an endpoint. The client refers to PSP afterwards, so PSP has to live until it is
// detached, as ClientePix does.
bool ConfigurarClientePixLocation(const TConfiguracaoPix& Config, TPixCDLoc& Cliente, TPixCDPSPItau& PSP)
{
    Cliente.Recebedor.SetNome(Config.RecebedorNome);
    Cliente.Recebedor.SetCEP(Config.RecebedorCEP);
    Cliente.Recebedor.SetCidade(Config.RecebedorCidade);
    Cliente.Recebedor.SetUF(Config.RecebedorUF);
    bool configurado = false;
    if (Config.CodigoBanco == kItau) {
        Cliente.SetPSP(&PSP);
        PSP.SetChavePIX(Config.ChavePIX);
        PSP.SetClientID(Config.ClientID.toUtf8());
        PSP.SetClientSecret(Config.ClientSecret.toUtf8());
        PSP.SetArquivoChavePrivada(Config.ArqChavePrivada);
        PSP.SetArquivoCertificado(Config.ArqCertificado);
        // An encrypted private key opens with the deployment's password, kept out of the title.
        PSP.SetSenhaPFX(DeploymentSetting(QStringLiteral("PIX_KEY_PASSWORD")).toUtf8());
        configurado = true;
    }
    // Any value other than 1 or 2 falls to the test environment, so an unset or unknown setting
    // does not reach production.
    Cliente.Ambiente = Config.Ambiente == 1 ? ambProducao : Config.Ambiente == 2 ? ambPreProducao : ambTeste;
    Cliente.TimeOut = Config.TimeOut;
    return configurado;
}

bool ConfigurarClientePixCobranca(const TConfiguracaoPix& Config, TPixCDLoc& Cliente, TPixCDPSPItau& PSP)
{
    return ConfigurarClientePixLocation(Config, Cliente, PSP);
}

// A payer is optional, but a named one needs a document: a blank name gives an empty object, which
// callers leave out of the request, while a name without any digit in the document raises an
// exception.
QJsonObject DevedorPix(const TCobranca& Cobranca)
{
    QJsonObject devedor;
    const QString nome = Cobranca.CompradorNome.trimmed();
    if (nome.isEmpty())
        return devedor;
    QString digitos = Cobranca.CompradorDocumento;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digitos.isEmpty())
        throw Exception(QStringLiteral("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"));
    // The length after removing punctuation decides the key: "123.456.789-09" leaves 11 digits and
    // goes as cpf, "12.345.678/0001-95" leaves 14 and goes as cnpj. The check digits are not
    // verified here.
    devedor.insert(digitos.size() <= 11 ? QStringLiteral("cpf") : QStringLiteral("cnpj"), digitos);
    devedor.insert(QStringLiteral("nome"), nome);
    return devedor;
}

// The charge is not used, as a location is created without amount or payer. A bank without
// interface gives a result with every field empty, Erro included, so callers must not read an
// empty Erro as success.
TDadosQrCode CriarLocationPix(const TConfiguracaoPix& Config, const TCobranca&)
{
    ClientePix c;
    if (!ConfigurarClientePixLocation(Config, c.Cliente, c.PSP))
        return {};
    TPixEndPointLoc& loc = c.PSP.epLoc();
    loc.LocSolicitada.Clear();
    if (!loc.CriarLocation(PixNovoTxId())) {
        TDadosQrCode r;
        r.Erro = loc.Problema.Texto();
        return r;
    }
    TDadosQrCode r = Payload(c.Cliente, loc.CopiaECola, loc.LocCompleta.id, loc.LocCompleta.location);
    // The txid reported is the one in the location's answer, not the one generated for the
    // request.
    r.IdTX = loc.LocCompleta.txId;
    return r;
}

// Composes the code from the stored location alone: the client has no PSP connected and the bank
// number is not checked. Both the location and its id must be stored, otherwise the result is
// empty. An exception from the composition reaches the caller.
TDadosQrCode RecomporQrCodeLocation(const TConfiguracaoPix& Config, const TCobranca& Cobranca)
{
    TDadosQrCode r;
    if (Cobranca.QR_IDLOCATION.isEmpty() || Cobranca.QR_LOCATION.isEmpty())
        return r;
    r.Location = Cobranca.QR_LOCATION;
    r.idLocation = Cobranca.QR_IDLOCATION;
    r.IdTX = Cobranca.QR_TXID;
    TPixCDLoc cliente;
    cliente.Recebedor.SetNome(Config.RecebedorNome);
    cliente.Recebedor.SetCidade(Config.RecebedorCidade);
    cliente.Recebedor.SetCEP(Config.RecebedorCEP);
    r.QrCode = cliente.GerarQRCodeDinamico(Cobranca.QR_LOCATION, QString(), Currency());
    return r;
}

TDadosQrCode ConsultarLocationPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca)
{
    ClientePix c;
    if (!ConfigurarClientePixLocation(Config, c.Cliente, c.PSP))
        return {};
    TPixEndPointLoc& loc = c.PSP.epLoc();
    loc.LocSolicitada.Clear();
    if (!loc.ConsultarLocation(Cobranca.QR_IDLOCATION)) {
        TDadosQrCode r;
        // A failed query for which the endpoint recorded no problem gives an empty Erro, so the
        // caller sees neither code nor reason.
        r.Erro = loc.Problema.Vazio() ? QString() : loc.Problema.Texto();
        return r;
    }
    TDadosQrCode r;
    r.QrCode = c.Cliente.GerarQRCodeDinamico(loc.LocCompleta.location, QString(), Currency());
    r.idLocation = QString::number(loc.LocCompleta.id);
    r.Location = loc.LocCompleta.location;
    r.IdTX = loc.LocCompleta.txId;
    return r;
}

TDadosQrCode CriarCobrancaVencimentoPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca)
{
    ClientePix c;
    if (!ConfigurarClientePixCobranca(Config, c.Cliente, c.PSP))
        return {};
    TPixEndPointCobV& cobv = c.PSP.epCobV();
    QJsonObject req;
    req.insert(QStringLiteral("chave"), c.PSP.ChavePIX());
    QJsonObject calendario;
    calendario.insert(QStringLiteral("dataDeVencimento"), Cobranca.Vencimento.toString(QStringLiteral("yyyy-MM-dd")));
    // Zero is sent and means no days of grace after the due date; only a negative value leaves the
    // field out.
    if (Cobranca.DiasPagarAposVenc >= 0)
        calendario.insert(QStringLiteral("validadeAposVencimento"), Cobranca.DiasPagarAposVenc);
    req.insert(QStringLiteral("calendario"), calendario);
    const QJsonObject devedor = DevedorPix(Cobranca);
    if (!devedor.isEmpty())
        req.insert(QStringLiteral("devedor"), devedor);
    QJsonObject valor;
    valor.insert(QStringLiteral("original"), Valor(Cobranca.ValorOriginal));
    // Adds a fine or interest only with the parts that are set: modality 2 with 1.00 gives
    // {"modalidade":2,"valorPerc":"1.00"}, and zero for both adds no object at all.
    const auto encargo = [&valor](const char* nome, int modalidade, Currency valorPerc) {
        QJsonObject o;
        if (modalidade != 0)
            o.insert(QStringLiteral("modalidade"), modalidade);
        if (valorPerc > Currency())
            o.insert(QStringLiteral("valorPerc"), Valor(valorPerc));
        if (!o.isEmpty())
            valor.insert(QLatin1String(nome), o);
    };
    encargo("multa", Cobranca.MultaModaliade, Cobranca.MultaValorPerc);
    encargo("juros", Cobranca.JurosModaliade, Cobranca.JurosValorPerc);
    if (Cobranca.DescontoModaliade != 0) {
        QJsonObject desconto;
        desconto.insert(QStringLiteral("modalidade"), Cobranca.DescontoModaliade);
        // Modalities 1 and 2 are discounts up to a fixed date, which the API takes as a list of
        // date and value; here the list has one entry, valid until the due date. The other
        // modalities carry the value directly.
        if (Cobranca.DescontoModaliade == 1 || Cobranca.DescontoModaliade == 2) {
            QJsonObject fixa;
            fixa.insert(QStringLiteral("data"), Cobranca.Vencimento.toString(QStringLiteral("yyyy-MM-dd")));
            fixa.insert(QStringLiteral("valorPerc"), Valor(Cobranca.DescontoValorPerc));
            desconto.insert(QStringLiteral("descontoDataFixa"), QJsonArray{fixa});
        } else {
            desconto.insert(QStringLiteral("valorPerc"), Valor(Cobranca.DescontoValorPerc));
        }
        valor.insert(QStringLiteral("desconto"), desconto);
    }
    req.insert(QStringLiteral("valor"), valor);
    cobv.CobVSolicitada = req;
    const QString txid = PixNovoTxId();
    if (!cobv.CriarCobranca(txid)) {
        TDadosQrCode r;
        r.Erro = cobv.Problema.Texto();
        return r;
    }
    TDadosQrCode r = Payload(c.Cliente, cobv.CobVGerada.pixCopiaECola, cobv.CobVGerada.idLocation, cobv.CobVGerada.location);
    // The charge is known to the bank under the txid sent with the request, so that is the one to
    // store for later queries and cancelling.
    r.IdTX = txid;
    return r;
}

bool CancelarCobrancaVencimentoPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca, QString* Motivo)
{
    // A title without a charge has nothing to cancel, which counts as success even for a bank
    // without interface.
    if (Cobranca.QR_TXID.isEmpty())
        return true;
    ClientePix c;
    if (!ConfigurarClientePixCobranca(Config, c.Cliente, c.PSP)) {
        if (Motivo)
            *Motivo = QStringLiteral("o banco %1 não tem interface PIX configurada").arg(Config.CodigoBanco);
        return false;
    }
    TPixEndPointCobV& cobv = c.PSP.epCobV();
    // Cancelling is a revision that changes only the status; the other fields of the charge are
    // not sent.
    cobv.CobVRevisada = QJsonObject{{QStringLiteral("status"), QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR")}};
    const bool ok = cobv.RevisarCobranca(Cobranca.QR_TXID);
    if (!ok && Motivo)
        *Motivo = cobv.Problema.Texto();
    return ok;
}

// Needs a Cliente whose receiver data are already set. Unlike the other compositions, it passes
// the stored txid.
TDadosQrCode QrCodeCobrancaExistente(const TConfiguracaoPix&, const TCobranca& Cobranca, TPixCDLoc& Cliente)
{
    TDadosQrCode r;
    if (Cobranca.QR_TXID.isEmpty() || Cobranca.QR_LOCATION.isEmpty())
        return r;
    r.Location = Cobranca.QR_LOCATION;
    r.idLocation = Cobranca.QR_IDLOCATION;
    r.IdTX = Cobranca.QR_TXID;
    try {
        r.QrCode = Cliente.GerarQRCodeDinamico(Cobranca.QR_LOCATION, Cobranca.QR_TXID, Currency());
    } catch (const Exception&) {
        // A failed composition leaves the code empty but keeps the identifiers, so callers must
        // test QrCode. CriarCobrancaImediataPix then creates a new charge instead of failing.
        r.QrCode.clear();
    }
    return r;
}

// Reuses the title's last charge while the bank still reports it active, so that repeated calls do
// not pile up open charges; otherwise it creates one under a new txid. On reuse the request built
// here is not sent, and the code stands for the charge as it was first created.
TDadosQrCode CriarCobrancaImediataPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca)
{
    ClientePix c;
    if (!ConfigurarClientePixCobranca(Config, c.Cliente, c.PSP))
        return {};
    TPixEndPointCob& cob = c.PSP.epCob();
    QJsonObject req;
    req.insert(QStringLiteral("chave"), c.PSP.ChavePIX());
    QJsonObject calendario;
    // Without a positive duration the whole calendar is left out, and the expiry is left to the
    // API's default.
    if (Cobranca.TempoExpiracao > 0)
        calendario.insert(QStringLiteral("expiracao"), Cobranca.TempoExpiracao);
    if (!calendario.isEmpty())
        req.insert(QStringLiteral("calendario"), calendario);
    const QJsonObject devedor = DevedorPix(Cobranca);
    if (!devedor.isEmpty())
        req.insert(QStringLiteral("devedor"), devedor);
    QJsonObject valor;
    valor.insert(QStringLiteral("original"), Valor(Cobranca.ValorOriginal));
    // In the PIX API, 1 allows the payer to change the amount; leaving the field out keeps it
    // fixed.
    if (Cobranca.AlterarValor)
        valor.insert(QStringLiteral("modalidadeAlteracao"), 1);
    req.insert(QStringLiteral("valor"), valor);

    TDadosQrCode r;
    // The bank is asked only when a txid is stored, and the status is read only after a successful
    // query, so CobCompleta belongs to this charge.
    if (!Cobranca.QR_TXID.isEmpty() && cob.ConsultarCobrancaImediata(Cobranca.QR_TXID, 0)
        && StatusCobrancaDeTexto(cob.CobCompleta.status) == stcATIVA)
        r = QrCodeCobrancaExistente(Config, Cobranca, c.Cliente);
    if (!r.QrCode.isEmpty())
        return r;
    cob.CobSolicitada = req;
    const QString txid = PixNovoTxId();
    if (!cob.CriarCobrancaImediata(txid)) {
        TDadosQrCode falha;
        falha.Erro = cob.Problema.Texto();
        return falha;
    }
    r = Payload(c.Cliente, cob.CobGerada.pixCopiaECola, cob.CobGerada.idLocation, cob.CobGerada.location);
    r.IdTX = txid;
    return r;
}

// Without a stored txid it returns true, and for a bank without interface false; in both cases
// Pagamento and CobCompleta stay as the caller passed them. After a query both are overwritten,
// even when it failed, so the return value must be checked before they are used.
bool ConsultarCobrancaImediataPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca, TDadosPagamento& Pagamento,
                                  QJsonObject& CobCompleta)
{
    if (Cobranca.QR_TXID.isEmpty())
        return true;
    ClientePix c;
    if (!ConfigurarClientePixCobranca(Config, c.Cliente, c.PSP))
        return false;
    TPixEndPointCob& cob = c.PSP.epCob();
    const bool ok = cob.ConsultarCobrancaImediata(Cobranca.QR_TXID, 0);
    const TPIXCobranca& completa = cob.CobCompleta;
    CobCompleta = completa.Json;
    Pagamento = TDadosPagamento();
    Pagamento.Status = StatusCobrancaDeTexto(completa.status);
    Pagamento.Retorno = QJsonDocument(completa.Json).toJson(QJsonDocument::Compact);
    const QJsonArray pix = completa.Json.value(QStringLiteral("pix")).toArray();
    // Payment data are filled only for a concluded charge with at least one payment, and come from
    // the first entry; otherwise Valor, endToEndId and DataHora keep their defaults.
    if (Pagamento.Status == stcCONCLUIDA && !pix.isEmpty()) {
        const QJsonObject p = pix.first().toObject();
        const QJsonValue v = p.value(QStringLiteral("valor"));
        // Accepts the amount as text, "37.00", or as a JSON number, 37.0; text is parsed directly,
        // without passing through a double.
        Pagamento.Valor = v.isString() ? Currency::Parse(v.toString()) : Currency::FromDouble(v.toDouble());
        Pagamento.endToEndId = p.value(QStringLiteral("endToEndId")).toString();
        Pagamento.DataHora = QDateTime::fromString(p.value(QStringLiteral("horario")).toString(), Qt::ISODateWithMs);
    }
    return ok;
}
