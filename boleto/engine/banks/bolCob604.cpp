/*
 * Supplies the rules for bank 604. Digit and free field come from shared helpers, with
 * CalcularDigitoNossoNumero feeding both the barcode and the printed number; only the printed
 * layout is written out here.
 */
#include "boleto/engine/banks/bolCob604.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco604::GetNomeBanco() const { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }

QString TBolBanco604::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoAgenciaCarteiraNossoNumero(ATitulo);
}

QString TBolBanco604::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return BolCampoLivreAgenciaCarteiraConvenio(ATitulo, CalcularDigitoNossoNumero(ATitulo));
}

void TBolBanco604::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    // Digits follow their codes without a hyphen: agency 12 digit 3 and cedente 1234 digit 5 print
    // as "00123/000012345".
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + Zeros(a.DigitoAgencia, 1) + u'/' + Zeros(c.CodigoCedente, 8)
                            + Zeros(c.DigitoCodigoCedente, 1);
    // The same agency with portfolio 121 and number 45 gives "00123/121/0000000045-" followed by
    // the check digit.
    ANossoNumero = Zeros(a.CodigoAgencia, 4) + Zeros(a.DigitoAgencia, 1) + u'/' + Zeros(ATitulo.Carteira, 3) + u'/'
                   + Zeros(ATitulo.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco604::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("604"), GetNomeBanco());
}

bool TBolBanco604::LerRetorno(TBolCobranca&, const QStringList&) const
{
    // Ends in the TextoRemessa variant, as bank 347 does, while the remaining banks with an
    // "unavailable" return use RetornoIndisponivel.
    RetornoIndisponivelTextoRemessa(QStringLiteral("604"), GetNomeBanco());
}
