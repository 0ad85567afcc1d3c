/*
 * Holds the data side of a title: its defaults, its copy, and the values computed from the payee
 * account's bank. The bank-specific parts come from the dispatch functions, which receive the
 * whole title, so its fields must be filled before the barcode or the check digit is asked for.
 */
#include "boleto/engine/TBolTitulo.h"

#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/BolRotinas.h"
#include "platform/core/SysUtils.h"

TBolTitulo::TBolTitulo(QObject* AOwner)
    : QObject(AOwner), LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
{
}

// A QObject cannot be copied by assignment, so the fields are listed one by one. The payee, payer
// and guarantor follow their own Assign, and whatever those leave out also stays unchanged here.
void TBolTitulo::Assign(const TBolTitulo& Source)
{
    OcorrenciaOriginal = Source.OcorrenciaOriginal;
    TipoOcorrencia = Source.TipoOcorrencia;
    MotivoRejeicaoComando = Source.MotivoRejeicaoComando;
    Cedente.Assign(Source.Cedente);
    Sacado.Assign(Source.Sacado);
    SacadoAvalista.Assign(Source.SacadoAvalista);
    LocalPagamento = Source.LocalPagamento;
    SeuNumero = Source.SeuNumero;
    NossoNumero = Source.NossoNumero;
    NumeroDocumento = Source.NumeroDocumento;
    Carteira = Source.Carteira;
    AceiteDocumento = Source.AceiteDocumento;
    ImprimeComprovanteEntrega = Source.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = Source.ImprimeFichaRegistro;
    EspecieDocumento = Source.EspecieDocumento;
    DataProcessamento = Source.DataProcessamento;
    DataDocumento = Source.DataDocumento;
    DataVencimento = Source.DataVencimento;
    DataOcorrencia = Source.DataOcorrencia;
    DataCredito = Source.DataCredito;
    DataAbatimento = Source.DataAbatimento;
    DataDesconto = Source.DataDesconto;
    DataMoraJuros = Source.DataMoraJuros;
    DataProtesto = Source.DataProtesto;
    DataBaixa = Source.DataBaixa;
    ValorDocumento = Source.ValorDocumento;
    ValorDespesaCobranca = Source.ValorDespesaCobranca;
    ValorAbatimento = Source.ValorAbatimento;
    ValorDesconto = Source.ValorDesconto;
    ValorMoraJuros = Source.ValorMoraJuros;
    ValorIOF = Source.ValorIOF;
    ValorOutrasDespesas = Source.ValorOutrasDespesas;
    ValorOutrosCreditos = Source.ValorOutrosCreditos;
    Instrucoes = Source.Instrucoes;
    EmissaoBoleto = Source.EmissaoBoleto;
    DescontoAbatimento = Source.DescontoAbatimento;
    ValorCobrado = Source.ValorCobrado;
    Parcela = Source.Parcela;
    TipoIdentificadorBoleto = Source.TipoIdentificadorBoleto;
    CobrancaRegistrada = Source.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = Source.GeraObsevacaoPadraoVariaveis;
}

TBolCobCodBar TBolTitulo::CodigoBarra()
{
    const QString& codigoConta = Cedente.ContaBancaria.Banco.Codigo();
    // The bank's rules deliver the free field first, since Montar needs all 25 characters to
    // compute the general check digit.
    const QString livre = BolCampoLivreCodigoBarra(*this);
    TBolCobCodBar codigo = TBolCobCodBar::Montar(BolCodigoDespacho(codigoConta), DataVencimento, ValorDocumento, livre);
    // Reached only when Montar succeeds, so a failed call leaves the earlier key in place. The
    // test uses the account's own code, not the one returned by BolCodigoDespacho: 021 stores the
    // free field, 237 clears the key.
    ChaveASBACE = codigoConta == QLatin1String("021") ? livre : QString();
    return codigo;
}

QString TBolTitulo::DigitoNossoNumero() const { return BolDigitoNossoNumero(*this); }

QString TBolTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3)
{
    // Each text is converted before adding, so "10", "20" and "3" add up to 33 instead of being
    // joined.
    return FloatToStr(StrToFloat(Valor1) + StrToFloat(Valor2) + StrToFloat(Valor3));
}
