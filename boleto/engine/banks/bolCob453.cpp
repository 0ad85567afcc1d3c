/*
 * Builds the barcode free field and printed texts for bank 453, whose number is tied to a
 * contract. Agency, contract type, number and digit go into the check digit together with
 * NossoNumero, so editing contract data changes the digit of its titles. The title's own portfolio
 * is not read: a fixed text is printed instead.
 */
#include "boleto/engine/banks/bolCob453.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco453::GetNomeBanco() const { return QStringLiteral("BANCO RURAL"); }

QString TBolBanco453::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    // The weighted input is 4 + 2 + 7 + 1 + 7 = 21 positions long.
    const QString d = DigitoModulo10Pesos1973(Zeros(a.CodigoAgencia, 4) + Zeros(a.TipoContrato, 2)
                                              + Zeros(a.NumeroContrato, 7) + Zeros(a.DigitoContrato, 1)
                                              + Zeros(ATitulo.NossoNumero, 7));
    // Takes the complement to ten: "3" becomes "7". Zero is kept as it is, since 10 - 0 would give
    // the two characters "10" and push the free field past its length.
    return d == QLatin1String("0") ? d : QString::number(10 - d.toInt());
}

QString TBolBanco453::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    // 1 + 3 + 2 + 7 + 1 + 7 + 1 + 3 = 25 positions. The agency is asked for at width 3 here,
    // against 4 in the digit input and on paper.
    return u'0' + Zeros(a.CodigoAgencia, 3) + Zeros(a.TipoContrato, 2) + Zeros(a.NumeroContrato, 7)
           + Zeros(a.DigitoContrato, 1) + Zeros(ATitulo.NossoNumero, 7) + Zeros(CalcularDigitoNossoNumero(ATitulo), 1)
           + QStringLiteral("000");
}

void TBolBanco453::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u' ' + Zeros(a.TipoConta, 2) + u'.' + Zeros(a.NumeroConta, 7)
                            + u'-' + a.DigitoConta;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 7) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = QStringLiteral("CV");
    AEspecieDocumento = QStringLiteral("DM");
    // Padded to ten positions rather than trimmed.
    AUsoBanco = Zeros(a.UsoBanco, 10);
}

bool TBolBanco453::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("453"), GetNomeBanco());
}

bool TBolBanco453::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("453"), GetNomeBanco());
}
