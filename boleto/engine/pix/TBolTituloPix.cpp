// The PIX methods of the title: they copy its settings and call the routines of UQrCode.
#include "boleto/engine/TBolTitulo.h"

#include "boleto/engine/pix/UQrCode.h"

namespace {

TConfiguracaoPix Configuracao(const TEmissaoQrCode& e)
{
    TConfiguracaoPix c;
    c.ChavePIX = e.ChavePIX;
    c.RecebedorNome = e.RecebedorNome;
    c.RecebedorCEP = e.RecebedorCEP;
    c.RecebedorCidade = e.RecebedorCidade;
    c.RecebedorUF = e.RecebedorUF;
    c.Ambiente = e.Ambiente;
    c.TimeOut = e.TimeOut;
    c.CodigoBanco = e.CodigoBanco;
    c.ClientID = e.ClientID;
    c.ClientSecret = e.ClientSecret;
    c.ArqChavePrivada = e.ArqChavePrivada;
    c.ArqCertificado = e.ArqCertificado;
    return c;
}

// Without comLocation, the expiry, AlterarValor and the location keep TCobranca's defaults. The
// TXID is copied either way, because GerarCobrancaPix needs it to cancel the earlier charge.
TCobranca Cobranca(const TEmissaoQrCode& e, bool comLocation = true)
{
    TCobranca c;
    c.CompradorDocumento = e.CompradorDocumento;
    c.CompradorNome = e.CompradorNome;
    c.Vencimento = e.Vencimento;
    c.DiasPagarAposVenc = e.DiasPagarAposVenc;
    c.ValorOriginal = e.ValorOriginal;
    c.MultaModaliade = e.MultaModaliade;
    c.MultaValorPerc = e.MultaValorPerc;
    c.JurosModaliade = e.JurosModaliade;
    c.JurosValorPerc = e.JurosValorPerc;
    c.DescontoModaliade = e.DescontoModaliade;
    c.DescontoValorPerc = e.DescontoValorPerc;
    c.QR_TXID = e.TXID;
    if (comLocation) {
        c.TempoExpiracao = e.TempoExpiracao;
        c.AlterarValor = e.AlterarValor;
        c.QR_IDLOCATION = e.idLocation;
        c.QR_LOCATION = e.Location;
    }
    return c;
}

// Overwrites all five fields, so an earlier Erro disappears when the new answer carries none.
void Receber(TQrCodePIX& q, const TDadosQrCode& d)
{
    q.QrCode = d.QrCode;
    q.idLocation = d.idLocation;
    q.Location = d.Location;
    q.IdTX = d.IdTX;
    q.Erro = d.Erro;
}

// " 15 " passes; blank, non-numeric, zero, negative and overflowing ids do not.
bool IdPositivo(const QString& id)
{
    bool ok = false;
    const qlonglong n = id.trimmed().toLongLong(&ok);
    return ok && n > 0;
}

}  // namespace

// Rebuilds the QR code of a known location, or creates a location when idLocation is blank. Any
// Gerar other than 1 empties the result. Exceptions from the PIX routines reach the caller.
TQrCodePIX& TBolTitulo::GerarLocationPix()
{
    if (EmissaoQrCode.Gerar != 1) {
        QRCodePix = TQrCodePIX();
        return QRCodePix;
    }
    const TConfiguracaoPix config = Configuracao(EmissaoQrCode);
    TCobranca cobranca = Cobranca(EmissaoQrCode);
    // Set first so that the title's own txid remains when the recomposed answer brings none.
    QRCodePix.IdTX = EmissaoQrCode.TXID;
    if (!EmissaoQrCode.idLocation.trimmed().isEmpty()) {
        const TDadosQrCode d = RecomporQrCodeLocation(config, cobranca);
        QRCodePix.QrCode = d.QrCode;
        QRCodePix.idLocation = d.idLocation;
        QRCodePix.Location = d.Location;
        QRCodePix.Erro.clear();
        if (!d.IdTX.trimmed().isEmpty())
            QRCodePix.IdTX = d.IdTX;
        return QRCodePix;
    }
    // The charge was copied earlier, so the old txid has to be cleared in both places before a new
    // location is requested.
    EmissaoQrCode.TXID.clear();
    cobranca.QR_TXID.clear();
    Receber(QRCodePix, CriarLocationPix(config, cobranca));
    return QRCodePix;
}

// Replaces the title's due-date charge. For bank code 341 an earlier txid must be cancelled first;
// other codes go straight to the creation.
TQrCodePIX& TBolTitulo::GerarCobrancaPix()
{
    if (EmissaoQrCode.Gerar != 1) {
        QRCodePix = TQrCodePIX();
        return QRCodePix;
    }
    const TConfiguracaoPix config = Configuracao(EmissaoQrCode);
    TCobranca cobranca = Cobranca(EmissaoQrCode, false);
    if (!EmissaoQrCode.TXID.isEmpty() && config.CodigoBanco == 341) {
        // A false return and an exception both end in the same refusal, with the reason in motivo.
        QString motivo;
        bool cancelada = false;
        try {
            cancelada = CancelarCobrancaVencimentoPix(config, cobranca, &motivo);
        } catch (const Exception& e) {
            motivo = e.Message;
        }
        // Thrown before the TXID is cleared, so the title still knows the charge that stands and a
        // later call can try the cancellation again.
        if (!cancelada)
            throw Exception(QStringLiteral("Não foi possível cancelar a cobrança PIX anterior deste boleto (txid %1): %2\n"
                                           "A nova cobrança não foi gerada, para que o boleto não fique com duas cobranças ativas.")
                                .arg(EmissaoQrCode.TXID, motivo));
    }
    // From here on the old txid is gone, even if the creation below throws.
    EmissaoQrCode.TXID.clear();
    cobranca.QR_TXID.clear();
    Receber(QRCodePix, CriarCobrancaVencimentoPix(config, cobranca));
    return QRCodePix;
}

TQrCodePIX& TBolTitulo::GerarCobrancaImediataPix()
{
    if (EmissaoQrCode.Gerar != 1) {
        QRCodePix = TQrCodePIX();
        return QRCodePix;
    }
    const TConfiguracaoPix config = Configuracao(EmissaoQrCode);
    const TCobranca cobranca = Cobranca(EmissaoQrCode);  // keeps the earlier TXID and Location for the reuse
    // Cleared before the request, so an exception cannot leave the old QR code looking current;
    // the other fields keep their values until Receber.
    QRCodePix.QrCode.clear();
    EmissaoQrCode.TXID.clear();
    Receber(QRCodePix, CriarCobrancaImediataPix(config, cobranca));
    return QRCodePix;
}

// Unlike the Gerar methods, this keeps the last result when Gerar is not 1, and reports exceptions
// in Erro instead of letting them out. Without a positive idLocation only the QR code is cleared.
TQrCodePIX& TBolTitulo::ConsultarLocation()
{
    if (EmissaoQrCode.Gerar != 1)
        return QRCodePix;
    try {
        const TConfiguracaoPix config = Configuracao(EmissaoQrCode);
        TCobranca cobranca = Cobranca(EmissaoQrCode);
        QRCodePix.QrCode.clear();
        if (IdPositivo(EmissaoQrCode.idLocation)) {
            // The settings' TXID stays empty afterwards; the txid that was found is in
            // QRCodePix.IdTX.
            EmissaoQrCode.TXID.clear();
            cobranca.QR_TXID.clear();
            Receber(QRCodePix, ConsultarLocationPix(config, cobranca));
        }
    } catch (const Exception& e) {
        QRCodePix.Erro = e.Message;
    }
    return QRCodePix;
}

// Works in two steps: the location yields a txid, and the txid yields the charge and its payment.
// The result is never null; with Gerar other than 1 it comes back as constructed.
std::unique_ptr<TConsultaImediata> TBolTitulo::ConsultarCobrancaImediataTXId()
{
    auto r = std::make_unique<TConsultaImediata>();
    if (EmissaoQrCode.Gerar != 1)
        return r;
    try {
        const TConfiguracaoPix config = Configuracao(EmissaoQrCode);
        TCobranca cobranca = Cobranca(EmissaoQrCode);
        QRCodePix.QrCode.clear();
        QString txLocation;
        // Without a usable location, the second step relies on the IdTX left in QRCodePix by an
        // earlier call.
        if (IdPositivo(EmissaoQrCode.idLocation)) {
            EmissaoQrCode.TXID.clear();
            cobranca.QR_TXID.clear();
            const TDadosQrCode d = ConsultarLocationPix(config, cobranca);
            Receber(QRCodePix, d);
            txLocation = d.IdTX;
        }
        *r->QrCodePIX = QRCodePix;
        // Filled before the second request, so if that one throws, the caller still gets the QR
        // data and the location's txid.
        r->ConsultaJson = txLocation;
        if (!QRCodePix.IdTX.isEmpty()) {
            // Puts back the txid cleared above, in the title as well as in the copy used for the
            // query.
            EmissaoQrCode.TXID = QRCodePix.IdTX;
            cobranca.QR_TXID = QRCodePix.IdTX;
            TDadosPagamento pagamento;
            QJsonObject completa;
            ConsultarCobrancaImediataPix(config, cobranca, pagamento, completa);
            r->RetornoJson = QString::fromUtf8(pagamento.Retorno);
            r->DadosPagamento->endToEndId = pagamento.endToEndId;
            r->DadosPagamento->Valor = pagamento.Valor;
            r->DadosPagamento->DataHora = pagamento.DataHora;
            r->DadosPagamento->Status = StatusCobrancaParaTexto(pagamento.Status);
            r->DadosPagamento->Retorno = pagamento.Retorno;
            r->CobCompleta = completa;
        }
    } catch (const Exception&) {
        // The consultation answers what it could read.
    }
    return r;
}
