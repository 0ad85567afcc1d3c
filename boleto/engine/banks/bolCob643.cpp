/*
 * Supplies the rules for bank 643, using the shared helpers for digit and free field.
 * FormatarBoleto holds what is particular to this bank: which pieces are printed and where
 * separators go.
 */
#include "boleto/engine/banks/bolCob643.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco643::GetNomeBanco() const { return QStringLiteral("Banco Pine S/A"); }

QString TBolBanco643::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoAgenciaCarteiraNossoNumero(ATitulo);
}

QString TBolBanco643::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return BolCampoLivreAgenciaCarteiraConvenio(ATitulo, CalcularDigitoNossoNumero(ATitulo));
}

void TBolBanco643::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    // Neither the agency digit nor the cedente digit is printed: agency 1 and cedente 23 give
    // "0001/0000023".
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, 7);
    // The check digit is attached straight to the number, without a hyphen, so the last block
    // reads as 11 digits: ten of number and one of check.
    ANossoNumero = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(ATitulo.Carteira, 3) + u'/'
                   + Zeros(ATitulo.NossoNumero, 10) + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    // Copied as stored; surrounding blanks are kept.
    AUsoBanco = a.UsoBanco;
}

bool TBolBanco643::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("643"), GetNomeBanco());
}

bool TBolBanco643::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("643"), GetNomeBanco());
}
