/*
 * Supplies the rules for bank 594 mostly through helpers shared with banks 604, 637, 643 and 707.
 * The digit is computed first and handed to the free field helper, and the same digit closes the
 * printed number.
 */
#include "boleto/engine/banks/bolCob594.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco594::GetNomeBanco() const { return QStringLiteral("ASA SCD."); }

QString TBolBanco594::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoAgenciaCarteiraNossoNumero(ATitulo);
}

QString TBolBanco594::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    // The helper receives the digit as an argument, so the barcode follows whatever rule
    // CalcularDigitoNossoNumero applies.
    return BolCampoLivreAgenciaCarteiraConvenio(ATitulo, CalcularDigitoNossoNumero(ATitulo));
}

void TBolBanco594::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, LarguraCedente(c)) + u'-'
                            + c.DigitoCodigoCedente;
    // Only the first 11 characters are printed: "123456789012" shows as "12345678901". The digit
    // call still gets the whole title, not the shortened number.
    ANossoNumero = Zeros(ATitulo.NossoNumero.left(11), 11) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    // The output is passed to the helper instead of being assigned, so its final content is
    // settled there.
    UsoBanco7SeInformado(a.UsoBanco, AUsoBanco);
}

bool TBolBanco594::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("594"), GetNomeBanco());
}

bool TBolBanco594::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("594"), GetNomeBanco());
}
