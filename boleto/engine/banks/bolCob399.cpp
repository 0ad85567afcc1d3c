/*
 * Builds barcode and printed data for bank 399 under two schemes chosen by CobrancaRegistrada.
 * Zero selects the unregistered layout, made of cedente code, shortened number and DataJuliana;
 * otherwise the barcode carries number, check digit, agency and account. FormatarBoleto fills the
 * printed texts for the value 1 alone.
 */
#include "boleto/engine/banks/bolCob399.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco399::GetNomeBanco() const { return QStringLiteral("HSBC"); }

QString TBolBanco399::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    // The registered digit is taken over ten padded positions with 7 as its second argument; the
    // unregistered one uses the number as stored, with 9.
    if (ATitulo.CobrancaRegistrada != 0)
        return DigitoModulo11(Zeros(ATitulo.NossoNumero, 10), 7, false);
    return DigitoModulo11(ATitulo.NossoNumero, 9, false);
}

QString TBolBanco399::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    if (ATitulo.CobrancaRegistrada == 0) {
        // The last three characters are dropped: "1234567890123" leaves "1234567890". The lower
        // bound of 0 matters for numbers under three characters, because QString::left returns the
        // whole string for a negative length.
        const QString semFinal = ATitulo.NossoNumero.left(qMax<qsizetype>(0, ATitulo.NossoNumero.size() - 3));
        // 7 + 13 + 4 + 1 = 25 positions.
        return Zeros(c.CodigoCedente, 7) + Zeros(semFinal, 13) + Zeros(ATitulo.DataJuliana, 4) + u'2';
    }
    const QString nosso = Zeros(ATitulo.NossoNumero, 10);
    QString conta;
    // Each branch aims at seven positions: 5 + 2 normally, or 6 + 1 when the correspondent is 637
    // and the account digit is a single character.
    if (a.BancoCorrespondente != QLatin1String("637"))
        conta = Zeros(a.NumeroConta, 5) + Zeros(a.DigitoConta, 2);
    else if (a.DigitoConta.size() == 1)
        conta = Zeros(a.NumeroConta, 6) + a.DigitoConta;
    else
        conta = Zeros(a.NumeroConta, 5) + a.DigitoConta;
    // 10 + 1 + 4 + 7 + 3 = 25, which holds only while conta stays at seven.
    return nosso + DigitoModulo11(nosso, 7, false) + Zeros(a.CodigoAgencia, 4) + conta + QStringLiteral("001");
}

void TBolBanco399::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString&, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    // Cleared before the early return, so it is blank under both schemes. The other outputs keep
    // the caller's values when the method leaves early, and the portfolio is never written.
    AEspecieDocumento = QString();
    if (ATitulo.CobrancaRegistrada != 1)
        return;
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    AUsoBanco = a.UsoBanco.trimmed();
    if (a.BancoCorrespondente == QLatin1String("637") && a.DigitoConta.size() == 1)
        AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(a.NumeroConta, 6) + u'-' + a.DigitoConta;
    else
        AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(a.NumeroConta, 5) + u'-' + Zeros(a.DigitoConta, 2);
}

int TBolBanco399::DataJuliano(const QDate& Data)
{
    // 31 December 2024 is day 366 and gives 3664; 1 January 2025 gives just 15, so a four-position
    // field needs padding. An invalid date gives 0.
    return Data.isValid() ? Data.dayOfYear() * 10 + Data.year() % 10 : 0;
}

bool TBolBanco399::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("399"), GetNomeBanco());
}

bool TBolBanco399::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("399"), GetNomeBanco());
}
