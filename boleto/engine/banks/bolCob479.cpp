/*
 * Builds the barcode free field and printed texts for bank 479, both carrying the digit from
 * CalcularDigitoNossoNumero. Remittance and return go to the shared "unavailable" helpers.
 */
#include "boleto/engine/banks/bolCob479.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco479::GetNomeBanco() const { return QStringLiteral("Bank Boston"); }

QString TBolBanco479::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    // The digit is taken at width 8, although the number is written at width 14 on barcode and
    // paper.
    return DigitoModulo11(Zeros(ATitulo.NossoNumero, 8), 9, false);
}

QString TBolBanco479::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    // 9 + 14 + 1 + 1 = 25 positions, ending in a fixed 8.
    return Zeros(ATitulo.Cedente.CodigoCedente, 9) + Zeros(ATitulo.NossoNumero, 14) + CalcularDigitoNossoNumero(ATitulo)
           + u'8';
}

void TBolBanco479::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    // Agency and cedente code are joined as stored, with no padding: "12" and "345" print as
    // "12/345".
    AAgenciaCodigoCedente = c.ContaBancaria.CodigoAgencia + u'/' + c.CodigoCedente;
    ANossoNumero = Brancos(ATitulo.NossoNumero, 14) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Esquerda(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = c.ContaBancaria.UsoBanco.trimmed();
}

bool TBolBanco479::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("479"), GetNomeBanco());
}

bool TBolBanco479::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("479"), GetNomeBanco());
}
