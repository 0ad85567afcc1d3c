/*
 * Computes the Sicoob check digit and uses it in the barcode free field and, when the account asks
 * for it, in the printed nosso número. The title's fields are padded to fixed widths first,
 * because the weight of a digit depends on its place from the left.
 */
#include "boleto/engine/banks/bolCob756.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco756::GetNomeBanco() const { return QStringLiteral("SICOOB"); }

QString TBolBanco756::CalcularDigitoSicoob(QStringView Agencia, QStringView CodigoCedenteComDigito,
                                           QStringView NossoNumero)
{
    // Padding keeps every part at its own offset: 4 + 10 + 7 = 21 digits.
    const QString s = FormatarCampo(Agencia, 4, false, u'0') + FormatarCampo(CodigoCedenteComDigito, 10, false, u'0')
                      + FormatarCampo(NossoNumero, 7, false, u'0');
    static constexpr int kPesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        soma += DigitoDe(s[i]) * kPesos[i % 4];
    // The result lies between 1 and 11, and 10 and 11 become 0. Agency 0001, code 0000000012 and
    // number 0000003 sum 7 + 3 + 2 + 9 = 21; 21 % 11 = 10, so the digit is 1.
    const int d = 11 - soma % 11;
    return QString::number(d > 9 ? 0 : d);
}

QString TBolBanco756::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    const TBolCedente& c = ATitulo.Cedente;
    // The code is padded to 9 before its digit is added, so that digit takes the tenth place.
    return CalcularDigitoSicoob(Zeros(c.ContaBancaria.CodigoAgencia, 4),
                                Zeros(c.CodigoCedente, 9) + Zeros(c.DigitoCodigoCedente, 1),
                                Zeros(ATitulo.NossoNumero, 7));
}

QString TBolBanco756::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolCedente& c = ATitulo.Cedente;
    // Widths 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 give the 25 positions of the free field.
    return Zeros(ATitulo.Carteira, 1) + Zeros(c.ContaBancaria.CodigoAgencia, 4) + Zeros(ATitulo.Carteira, 2)
           + Zeros(ExtrairNumero(c.CodigoCedente), 6) + Zeros(c.DigitoCodigoCedente, 1)
           + Zeros(ATitulo.NossoNumero, 7) + Zeros(CalcularDigitoNossoNumero(ATitulo), 1)
           + EsquerdaZeros(ATitulo.Parcela, 3);
}

void TBolBanco756::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(ExtrairNumero(c.CodigoCedente), 6)
                            + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 7);
    if (a.ImprimirDigitoBoleto == 1)
        ANossoNumero += u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 1);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco756::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco756::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
