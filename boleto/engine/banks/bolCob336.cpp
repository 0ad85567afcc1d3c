/*
 * Builds the barcode free field and the printed texts of a boleto for bank 336, reading everything
 * from the title passed in. FormatarBoleto appends the digit from CalcularDigitoNossoNumero to the
 * printed number, while the barcode leaves that digit out. File exchange is not offered for this
 * bank.
 */
#include "boleto/engine/banks/bolCob336.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco336::GetNomeBanco() const { return QStringLiteral("C6 BANK"); }

QString TBolBanco336::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    // The arguments 3 and 10 match the widths at which FormatarBoleto pads portfolio and
    // NossoNumero, so keep the two in step.
    return BolDigitoCarteiraNossoNumero(ATitulo, 3, 10);
}

QString TBolBanco336::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    // 12 + 10 + 2 + 1 fills the 25 positions a boleto barcode reserves for the bank. The last one
    // is 4 for a nonzero TipoImpressaoBoleto and 3 for zero.
    return Zeros(ATitulo.Cedente.CodigoCedente, 12) + Zeros(ATitulo.NossoNumero, 10) + Zeros(ATitulo.Carteira, 2)
           + (ATitulo.TipoImpressaoBoleto != 0 ? u'4' : u'3');
}

void TBolBanco336::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'-' + a.DigitoAgencia + u'/'
                            + Zeros(c.CodigoCedente, LarguraCedente(c)) + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.Carteira, 3) + Zeros(ATitulo.NossoNumero, 10) + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco;
}

// Reports false and leaves the caller's list untouched, without raising any message.
bool TBolBanco336::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco336::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
