/*
 * Builds the Sicredi check digit, barcode free field and printed texts of a boleto. The digit of
 * the nosso número feeds both the free field and the printed number, and the agency, post and
 * payee code enter it, so changing one of those for a title changes its digit too.
 */
#include "boleto/engine/banks/bolCob748.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco748::GetNomeBanco() const { return QStringLiteral("SICREDI"); }

namespace {
// The payee code, or the account when the payee code is zero.
QString CedenteOuConta(const TBolTitulo& t)
{
    const QString cedente = FormatarCampo(t.Cedente.CodigoCedente, 5, false, u'0');
    if (cedente == QLatin1String("00000"))
        return FormatarCampo(t.Cedente.ContaBancaria.NumeroConta, 5, false, u'0');
    return cedente;
}
}  // namespace

QString TBolBanco748::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    // The digit covers 4 + 2 + 5 + 8 = 19 digits, not the nosso número alone.
    return DigitoModulo11(Zeros(a.CodigoAgencia, 4) + Zeros(a.PostoAgencia, 2) + CedenteOuConta(ATitulo)
                          + Zeros(ATitulo.NossoNumero, 8), 9, false);
}

QString TBolBanco748::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    // The digit is appended before padding to 9, so it stays in the last place. The widths 1 + 1 +
    // 9 + 4 + 2 + 5 + 2 make 24, and the digit over them completes the 25 positions of the free
    // field.
    const QString campo = (ATitulo.CobrancaRegistrada == 1 ? u'1' : u'3') + Zeros(ATitulo.Carteira, 1)
                          + Zeros(ATitulo.NossoNumero + CalcularDigitoNossoNumero(ATitulo), 9)
                          + Zeros(a.CodigoAgencia, 4) + Zeros(a.PostoAgencia, 2) + CedenteOuConta(ATitulo)
                          + QStringLiteral("10");
    return campo + DigitoModulo11(campo, 9, false);
}

void TBolBanco748::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'.' + a.PostoAgencia + u'.' + Zeros(c.CodigoCedente, 5);
    // A nosso número 12345678 prints as 12/345678- followed by its digit.
    ANossoNumero = Zeros(ATitulo.NossoNumero.left(2), 2) + u'/' + Zeros(ATitulo.NossoNumero.mid(2, 6), 6) + u'-'
                   + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    UsoBanco7SeInformado(a.UsoBanco, AUsoBanco);
}

bool TBolBanco748::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco748::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
