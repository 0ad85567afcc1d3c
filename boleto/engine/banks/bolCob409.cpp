/*
 * Builds the barcode free field and printed texts for bank 409. NossoNumero gets two chained
 * modulo 11 digits, the second covering the first, and both methods derive them the same way so
 * that paper and barcode match. A title needs a valid due date for the barcode but not for the
 * printed texts.
 */
#include "boleto/engine/banks/bolCob409.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"
#include "platform/core/Exception.h"

QString TBolBanco409::GetNomeBanco() const { return QStringLiteral("UNIBANCO"); }

QString TBolBanco409::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return DigitoModulo11(Zeros(ATitulo.NossoNumero, 10), 9, false);
}

QString TBolBanco409::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    // The due date is part of the free field: a title without one has no barcode at this bank.
    if (!ATitulo.DataVencimento.isValid())
        throw Exception(QStringLiteral("O título sem data de vencimento não tem código de barras no banco 409"));
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    const QString nosso = Zeros(ATitulo.NossoNumero, 10);
    // Same computation as CalcularDigitoNossoNumero, which FormatarBoleto calls; change the two
    // together.
    const QString d1 = DigitoModulo11(nosso, 9, false);
    // 2 + 6 + 4 + 1 + 10 + 1 + 1 = 25 positions. A due date of 10 March 2025 contributes 250310;
    // an invalid one would yield an empty text and leave the field six positions short. The
    // literal 1 enters the second digit but is not written to the field.
    return QStringLiteral("04") + ATitulo.DataVencimento.toString(QStringLiteral("yyMMdd")) + Zeros(a.CodigoAgencia, 4)
           + Zeros(a.DigitoAgencia, 1) + nosso + d1 + DigitoModulo11(u'1' + nosso + d1, 9, false);
}

void TBolBanco409::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    const QString nosso = Zeros(ATitulo.NossoNumero, 10);
    const QString dv = CalcularDigitoNossoNumero(ATitulo);
    AAgenciaCodigoCedente = Brancos(a.CodigoAgencia, 4) + u'-' + Zeros(a.DigitoAgencia, 1) + u'/'
                            + Zeros(c.CodigoCedente, 6) + u'-' + Zeros(c.DigitoCodigoCedente, 1);
    // The leading "1/" shows the same 1 that is fed into the second digit, so the prefix and the
    // digit input belong together.
    ANossoNumero = QStringLiteral("1/") + nosso + dv + u'/' + DigitoModulo11(u'1' + nosso + dv, 9, false);
    // Portfolio goes through Esquerda, not through the Zeros padding used for the number.
    ACarteira = Esquerda(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco409::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("409"), GetNomeBanco());
}

bool TBolBanco409::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("409"), GetNomeBanco());
}
