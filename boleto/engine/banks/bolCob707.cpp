/*
 * Supplies the rules for bank 707. Shared helpers compute the digit and the free field, and the
 * printed number ends in the same digit that goes to the barcode. Remittance and return just
 * answer false.
 */
#include "boleto/engine/banks/bolCob707.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco707::GetNomeBanco() const { return QStringLiteral("DAYCOVAL"); }

QString TBolBanco707::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoAgenciaCarteiraNossoNumero(ATitulo);
}

QString TBolBanco707::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return BolCampoLivreAgenciaCarteiraConvenio(ATitulo, CalcularDigitoNossoNumero(ATitulo));
}

void TBolBanco707::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    // The agency digit is set off by a hyphen here but joined to the agency in the number below:
    // agency 1 digit 9 gives "0001-9/" and then "00019/".
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'-' + a.DigitoAgencia + u'/' + Zeros(c.CodigoCedente, 7)
                            + u'-' + c.DigitoCodigoCedente;
    // DigitoAgencia goes in as stored, so an empty one shortens the first block to four
    // characters.
    ANossoNumero = Zeros(a.CodigoAgencia, 4) + a.DigitoAgencia + u'/' + Zeros(ATitulo.Carteira, 3) + u'/'
                   + Zeros(ATitulo.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco;
}

// The caller learns of the lack of support only from the false result; the list is not changed.
bool TBolBanco707::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco707::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
