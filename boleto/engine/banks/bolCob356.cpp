/*
 * Builds the barcode free field and printed texts for bank 356. Each of them works out its own
 * modulo 10 digit over NossoNumero, agency and account; the digit from CalcularDigitoNossoNumero
 * is used by neither.
 */
#include "boleto/engine/banks/bolCob356.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco356::GetNomeBanco() const { return QStringLiteral("Banco Real ABN AMRO"); }

QString TBolBanco356::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoNossoNumeroAgenciaConta(ATitulo);
}

QString TBolBanco356::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    const QString agencia = Zeros(a.CodigoAgencia, 4);
    const QString conta = Zeros(a.NumeroConta, 7);
    const QString nosso = Zeros(ATitulo.NossoNumero, 13);
    // 4 + 7 + 1 + 13 gives the 25 positions. The digit is computed with NossoNumero in front,
    // although the field itself places it last, so the two orders must not be merged.
    return agencia + conta + DigitoModulo10(nosso + agencia + conta) + nosso;
}

void TBolBanco356::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    const QString agencia = Zeros(a.CodigoAgencia, 4);
    const QString conta = Zeros(a.NumeroConta, 7);
    // The digit shown after the account depends on the title, not on the account alone.
    // NossoNumero enters it at width 7, the width printed below, and not at the 13 of the barcode.
    AAgenciaCodigoCedente = agencia + u'/' + conta + u'-' + DigitoModulo10(Zeros(ATitulo.NossoNumero, 7) + agencia + conta);
    ANossoNumero = Zeros(ATitulo.NossoNumero, 7);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco356::GerarRemessa(TBolCobranca&, QStringList&) const
{
    // The method has no return value of its own, so it depends on this helper never returning.
    RemessaIndisponivel(QStringLiteral("356"), GetNomeBanco());
}

bool TBolBanco356::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("356"), GetNomeBanco());
}
