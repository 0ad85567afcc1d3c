/*
 * Builds the barcode free field and printed texts for bank 422. CalcularDigitoNossoNumero supplies
 * the digit for both, so its input width of 8 has to stay equal to the width at which they write
 * the number.
 */
#include "boleto/engine/banks/bolCob422.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco422::GetNomeBanco() const { return QStringLiteral("Banco Safra"); }

QString TBolBanco422::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    // This bank uses the Alternativo variant of modulo 11; swapping in plain DigitoModulo11 could
    // alter the digits on barcode and paper.
    return DigitoModulo11Alternativo(Zeros(ATitulo.NossoNumero, 8), 9, false);
}

QString TBolBanco422::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    // 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25 positions, opened by a fixed 7 and closed by a fixed 2. The
    // eight-position block comes from NumeroConta, while the printed text below shows
    // CodigoCedente.
    return u'7' + Zeros(a.CodigoAgencia, 5) + Zeros(a.NumeroConta, 8) + Zeros(c.DigitoCodigoCedente, 1)
           + Zeros(ATitulo.NossoNumero, 8) + Zeros(CalcularDigitoNossoNumero(ATitulo), 1) + u'2';
}

void TBolBanco422::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 5) + u'/' + Zeros(c.CodigoCedente, 8) + u'-'
                            + Zeros(c.DigitoCodigoCedente, 1);
    ANossoNumero = Zeros(ATitulo.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco422::GerarRemessa(TBolCobranca&, QStringList&) const
{
    // With no return after it, the method counts on this call not returning.
    RemessaIndisponivel(QStringLiteral("422"), GetNomeBanco());
}

bool TBolBanco422::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("422"), GetNomeBanco());
}
