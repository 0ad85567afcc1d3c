/*
 * Prints and encodes boletos of bank 745. The check digit over the nosso número padded to 11 is
 * shared in form by the barcode free field and the printed number, so both have to be fed the same
 * title. The data is only read from the title; printed texts go back through reference parameters.
 */
#include "boleto/engine/banks/bolCob745.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco745::GetNomeBanco() const { return QStringLiteral("CITIBANK"); }

QString TBolBanco745::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return DigitoModulo11Base9(Zeros(ATitulo.NossoNumero, 11));
}

QString TBolBanco745::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const QString nosso = Zeros(ATitulo.NossoNumero, 11);
    // Widths 1 + 3 + 9 + 11 + 1 fill the 25 positions of the free field. The digit comes from the
    // padded text, not the raw one.
    return u'3' + Zeros(ATitulo.Carteira, 3) + Zeros(ATitulo.Cedente.CodigoConvenio.trimmed(), 9) + nosso
           + DigitoModulo11Base9(nosso);
}

void TBolBanco745::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString&, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    AAgenciaCodigoCedente = Zeros(c.ContaBancaria.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoConvenio.trimmed(), 9);
    ANossoNumero = Zeros(ATitulo.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    // Another document type leaves AEspecieDocumento as the caller passed it.
    if (ATitulo.EspecieDocumento == edDuplicataMercantil)
        AEspecieDocumento = QStringLiteral("DM");
    else if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
        AEspecieDocumento = QStringLiteral("DMI");
    AUsoBanco = c.ContaBancaria.UsoBanco.trimmed();
}

bool TBolBanco745::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("745"), GetNomeBanco());
}

bool TBolBanco745::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("745"), GetNomeBanco());
}
