#pragma once

#include "boleto/engine/BolPixDados.h"
#include "boleto/engine/BolTipos.h"
#include "boleto/engine/TBolCedente.h"
#include "boleto/engine/TBolCobCodBar.h"
#include "boleto/engine/TBolPessoa.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QImage;
class TBolFormulario;
class TBoleto;
class TBoleto021;
class TBoleto104;
class TBoletoSemRegistro;

// One boleto: the title with its payee, payer and guarantor. The payee account's bank decides
// which rules compute the check digit, the barcode and the printed texts.
class TBolTitulo : public QObject {
    Q_OBJECT
public:
    explicit TBolTitulo(QObject* AOwner = nullptr);

    // Copies the title's data from Source; DataJuliana, ChaveASBACE, the PIX data,
    // TipoImpressaoBoleto, the owner and the name stay as they were.
    void Assign(const TBolTitulo& Source);

    // A new barcode (44 digits) on every call. Raises when the bank has no rules, the due date has
    // no factor or the value does not fit. Sets ChaveASBACE (the free field for bank 021, else empty).
    TBolCobCodBar CodigoBarra();
    // The nosso número check digit from the bank's rules.
    QString DigitoNossoNumero() const;
    QString CalcularDigitoNossoNumero() const { return DigitoNossoNumero(); }

    // Output of the boleto (boleto/engine/forms). Each call chooses the form by the bank and the
    // registration flag, fills a new one and frees it, also when an exception passes.
    void PrepararBoleto(TBoleto& Form);
    void Visualizar();
    void Imprimir();  // on the user's printer (the system's default printer)
    // Writes the PDF into the user's private boleto folder and returns its path; the file of the
    // same title written in the same second is replaced. MensagemInstrucao receives the printed
    // instruction lines. Operacao "I..." also prints, "V..." also previews. OrigemGeracao is
    // kept for the callers: the PDF is always written by the PDF writer, never by a printer.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    // The first page of the standard form (for every bank), and its compensation sheet, as
    // monochrome pictures.
    QImage ImagemBoleto();
    QImage ImagemFichaCompensacao();
    // The chosen form, filled; the caller owns it.
    std::unique_ptr<TBolFormulario> CriarBoletoPreenchido();
    std::unique_ptr<TBoleto> CriarBoletoPadraoPreenchido();
    // PIX of the title (Itaú only; another bank gets empty results and no request). Each returns
    // the title's own QRCodePix, whose QrCode the boleto form prints as a QR code.
    // A payload location with its dynamic QR code; a stored idLocation/Location is reused.
    TQrCodePIX& GerarLocationPix();
    // A charge with due date; an earlier one (TXID) is cancelled first, and when that fails
    // no new charge is made (Exception), so one boleto never has two live charges.
    TQrCodePIX& GerarCobrancaPix();
    // An immediate charge; the earlier one (TXID) is reused while the bank reports it active.
    TQrCodePIX& GerarCobrancaImediataPix();
    // Reads the stored location again; failures leave QrCode empty and raise nothing.
    TQrCodePIX& ConsultarLocation();
    // The stored location and its immediate charge with the first payment; raises nothing.
    std::unique_ptr<TConsultaImediata> ConsultarCobrancaImediataTXId();

    // Sum of three decimal texts in the module's number format.
    static QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3);

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento;
    TBolCedente Cedente;
    TBolPessoa Sacado;
    TBolPessoa SacadoAvalista;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    QDate DataProcessamento;
    QDate DataDocumento;
    QDate DataVencimento;  // null: no due date (factor 0000)
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataProtesto;
    QDate DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    QString Parcela;
    qint32 TipoIdentificadorBoleto = 4;
    qint32 CobrancaRegistrada = 1;  // 1 registered collection, 0 unregistered
    QString DataJuliana;
    QString ChaveASBACE;
    qint32 GeraObsevacaoPadraoVariaveis = 0;
    TEmissaoQrCode EmissaoQrCode;

    TQrCodePIX QRCodePix;
    qint32 TipoImpressaoBoleto = 0;

private:
    void PrepararBoletoSemRegistro(TBoletoSemRegistro& Form);
    void PrepararBoleto021(TBoleto021& Form);
    void PrepararBoleto104(TBoleto104& Form);
};
