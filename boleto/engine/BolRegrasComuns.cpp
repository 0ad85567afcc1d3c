/*
 * Builds check digits and barcode free fields by joining zero-filled pieces of a title in a set
 * order. Z gives each piece its width, so every digit meets the same weight whatever length was
 * typed; the widths and their order are the rule itself. The free fields each come to 25
 * characters, and the three inputs of the Bradesco digit to 13, so a changed width must be
 * balanced elsewhere in the same sum.
 */
#include "boleto/engine/BolRegrasComuns.h"

#include "boleto/engine/BolRelogio.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

namespace {

// A value longer than n loses its leading characters: "12345" in width 4 gives "2345".
QString Z(const QString& x, int n) { return FormatarCampo(x, n, false, u'0'); }

// Keeps the digit to one character, since 11 - r would be 10 for remainder 1 and 11 for remainder
// 0.
QString Mapeado(int r)
{
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(r == 0 ? 0 : 11 - r);
}

}  // namespace

// Carteira "19" and number "2" in widths 2 and 11 give "1900000000002": 1*2 + 9*7 + 2*2 = 69,
// remainder 3, digit "8".
QString BolDigitoCarteiraNossoNumero(const TBolTitulo& Titulo, int LarguraCarteira, int LarguraNossoNumero)
{
    return Mapeado(Modulo11Resto(Z(Titulo.Carteira, LarguraCarteira) + Z(Titulo.NossoNumero, LarguraNossoNumero), 7));
}

QString BolCampoLivreAgenciaCarteiraConta(const TBolTitulo& Titulo)
{
    const TBolContaBancaria& a = Titulo.Cedente.ContaBancaria;
    return Z(a.CodigoAgencia, 4) + Z(Titulo.Carteira, 2) + Z(Titulo.NossoNumero, 11) + Z(a.NumeroConta, 7) + u'0';
}

QString BolDigitoAgenciaCarteiraNossoNumero(const TBolTitulo& Titulo)
{
    return DigitoModulo10(Z(Titulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Z(Titulo.Carteira, 3)
                          + Z(Titulo.NossoNumero, 10));
}

// Digito is appended as given and must be one character for the field to reach 25.
QString BolCampoLivreAgenciaCarteiraConvenio(const TBolTitulo& Titulo, const QString& Digito)
{
    return Z(Titulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Z(Titulo.Carteira, 3)
           + Z(Titulo.Cedente.CodigoConvenio, 7) + Z(Titulo.NossoNumero, 10) + Digito;
}

QString BolDigitoNossoNumeroAgenciaConta(const TBolTitulo& Titulo)
{
    const TBolContaBancaria& a = Titulo.Cedente.ContaBancaria;
    return DigitoModulo10(Z(Titulo.NossoNumero, 15) + Z(a.CodigoAgencia, 4) + Z(a.NumeroConta, 7));
}

QString BolDigitoBradesco(const TBolTitulo& Titulo)
{
    const TBolContaBancaria& a = Titulo.Cedente.ContaBancaria;
    QString s;
    if (a.BancoCorrespondente == QLatin1String("320")) {
        s = Z(Titulo.Carteira, 2) + Z(a.CodigoAgenciaCorrespondente, 2) + Z(Titulo.NossoNumero, 9);
    } else if (a.BancoCorrespondente == QLatin1String("422")) {
        // The number's own digit is computed first and then weighed as part of the outer sum.
        const QString n = Z(Titulo.NossoNumero, 8);
        s = Z(Titulo.Carteira, 2) + BolAnoTitulo2(Titulo.DataDocumento, Titulo.DataProcessamento) + n
          + DigitoModulo11Alternativo(n, 9, false);
    } else {
        s = Z(Titulo.Carteira, 2) + Z(Titulo.NossoNumero, 11);
    }
    return Mapeado(Modulo11Resto(s, 7));
}

QString BolCampoLivreBradesco(const TBolTitulo& Titulo)
{
    const TBolCedente& c = Titulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    const QString& corr = a.BancoCorrespondente;
    const QString inicio = Z(a.CodigoAgencia, 4) + Z(Titulo.Carteira, 2);
    // These two put CodigoCedente where the other layouts put the account number. Correspondent
    // 320 has no branch here and takes the last layout.
    if (corr == QLatin1String("229") || corr == QLatin1String("707"))
        return inicio + Z(Titulo.NossoNumero, 11) + Z(c.CodigoCedente, 7) + u'0';
    if (corr == QLatin1String("422")) {
        // Year (2), number (8) and its digit (1) fill the 11 places of the usual number. They must
        // be built as in BolDigitoBradesco, or digit and field would describe different numbers.
        const QString n = Z(Titulo.NossoNumero, 8);
        return inicio + BolAnoTitulo2(Titulo.DataDocumento, Titulo.DataProcessamento) + n + DigitoModulo11Alternativo(n, 9, false)
             + Z(a.NumeroConta, 7) + u'0';
    }
    return inicio + Z(Titulo.NossoNumero, 11) + Z(a.NumeroConta, 7) + u'0';
}
