/*
 * Supplies the rules for bank 637. The shared helpers compute the digit and the free field, and
 * the digit passes through CalcularDigitoNossoNumero on its way to both barcode and paper, which
 * keeps them equal.
 */
#include "boleto/engine/banks/bolCob637.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco637::GetNomeBanco() const { return QStringLiteral("Banco Sofisa S.A."); }

QString TBolBanco637::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoAgenciaCarteiraNossoNumero(ATitulo);
}

QString TBolBanco637::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return BolCampoLivreAgenciaCarteiraConvenio(ATitulo, CalcularDigitoNossoNumero(ATitulo));
}

void TBolBanco637::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    // The cedente digit follows its code directly, with no hyphen, and the code's width depends on
    // LarguraCedente.
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, LarguraCedente(c))
                            + c.DigitoCodigoCedente;
    // Cuts to the first ten characters before padding: "12345678901" prints as "1234567890", and
    // "45" as "0000000045". The digit is computed from the title itself, not from this cut text.
    ANossoNumero = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(ATitulo.Carteira, 3) + u'/'
                   + Zeros(ATitulo.NossoNumero.left(10), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    // AUsoBanco is filled by the helper, not assigned here.
    UsoBanco7SeInformado(a.UsoBanco, AUsoBanco);
}

bool TBolBanco637::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("637"), GetNomeBanco());
}

bool TBolBanco637::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("637"), GetNomeBanco());
}
