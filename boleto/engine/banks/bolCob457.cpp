/*
 * Builds the printed texts for bank 457 and leaves the free field to a shared helper. The digit
 * also comes from shared code, so a change there can affect other banks. No file exchange is
 * offered.
 */
#include "boleto/engine/banks/bolCob457.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco457::GetNomeBanco() const { return QStringLiteral("UY3"); }

QString TBolBanco457::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    // The widths 2 and 11 are the ones FormatarBoleto uses for portfolio and NossoNumero; printed
    // number and digit input would drift apart if only one side changed.
    return BolDigitoCarteiraNossoNumero(ATitulo, 2, 11);
}

QString TBolBanco457::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return BolCampoLivreAgenciaCarteiraConta(ATitulo);
}

void TBolBanco457::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    // The cedente width is not fixed but taken from LarguraCedente. Both digits are inserted as
    // stored, so an empty agency digit leaves "-/" in the text.
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'-' + a.DigitoAgencia + u'/'
                            + Zeros(c.CodigoCedente, LarguraCedente(c)) + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.Carteira, 2) + u'/' + Zeros(ATitulo.NossoNumero, 11) + u'-'
                   + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco;
}

// Answers false without touching the list or raising anything.
bool TBolBanco457::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco457::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
