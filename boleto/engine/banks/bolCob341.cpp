/*
 * Turns a title into the barcode free field and printed texts for bank 341, and passes remittance
 * and return data on to shared CNAB 400 routines. Barcode and printed number both take their check
 * digit from CalcularDigitoNossoNumero, so a change to its padding reaches both.
 */
#include "boleto/engine/banks/bolCob341.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/CobCnab400Itau.h"
#include "boleto/engine/cobranca/TBolCobranca.h"

QString TBolBanco341::GetNomeBanco() const { return QStringLiteral("Banco Itaú S.A."); }

QString TBolBanco341::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    // The digit covers 20 positions: agency 4, account 5, portfolio 3 and NossoNumero 8. The order
    // matters to the result and differs from the free field, where portfolio and number come
    // first.
    return DigitoModulo10(Zeros(a.CodigoAgencia, 4) + Zeros(a.NumeroConta, 5) + Zeros(ATitulo.Carteira, 3)
                          + Zeros(ATitulo.NossoNumero, 8));
}

QString TBolBanco341::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    const QString agencia = Zeros(a.CodigoAgencia, 4);
    const QString conta = Zeros(a.NumeroConta, 5);
    // 3 + 8 + 1 + 4 + 5 + 1 + 3 gives the 25 positions of the free field. The second digit is
    // worked out here over agency and account, not taken from the stored DigitoConta.
    return Zeros(ATitulo.Carteira, 3) + Zeros(ATitulo.NossoNumero, 8) + CalcularDigitoNossoNumero(ATitulo) + agencia
           + conta + DigitoModulo10(agencia + conta) + QStringLiteral("000");
}

void TBolBanco341::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, 5) + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.Carteira, 3) + u'/' + Zeros(ATitulo.NossoNumero, 8) + u'-'
                   + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco341::GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const
{
    // Code and name tell the shared routine which bank it is working for; bank 653 calls the same
    // routine with its own pair. The result goes back to the caller unchanged.
    return Cobranca::GerarRemessaCnab400Itau(ACobranca, Remessa, QStringLiteral("341"), GetNomeBanco());
}

bool TBolBanco341::LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const
{
    return Cobranca::LerRetornoCnab400Itau(ACobranca, Retorno, QStringLiteral("341"), GetNomeBanco());
}
