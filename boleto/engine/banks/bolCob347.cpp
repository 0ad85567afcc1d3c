/*
 * Produces the barcode free field and printed texts for bank 347. Both rest on a digit computed by
 * a local helper over number, agency and cedente, so the printed code and the barcode agree. The
 * separate digit from CalcularDigitoNossoNumero appears in neither. Remittance and return end in
 * the shared "unavailable" helpers.
 */
#include "boleto/engine/banks/bolCob347.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco347::GetNomeBanco() const { return QStringLiteral("SUDAMERIS"); }

namespace {
QString DigitoAgenciaCedente(const TBolTitulo& t)
{
    // The input is 13 + 4 + 7 = 24 positions. As NossoNumero is part of it, the digit printed
    // beside the agency can change from one title to the next for the same cedente.
    return DigitoModulo10(FormatarCampo(t.NossoNumero, 13, false, u'0')
                          + FormatarCampo(t.Cedente.ContaBancaria.CodigoAgencia, 4, false, u'0')
                          + FormatarCampo(t.Cedente.CodigoCedente, 7, false, u'0'));
}
}  // namespace

QString TBolBanco347::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    // Works on portfolio 2 + NossoNumero 6, whereas the barcode and the printed number use a width
    // of 13.
    return DigitoModulo11(Zeros(ATitulo.Carteira, 2) + Zeros(ATitulo.NossoNumero, 6), 9, false);
}

QString TBolBanco347::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    // 4 + 7 + 1 + 13 makes the 25 positions of the free field.
    return Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(ATitulo.Cedente.CodigoCedente, 7)
           + DigitoAgenciaCedente(ATitulo) + Zeros(ATitulo.NossoNumero, 13);
}

void TBolBanco347::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'.' + Zeros(c.CodigoCedente, 7) + u'.'
                            + DigitoAgenciaCedente(ATitulo);
    ANossoNumero = Zeros(ATitulo.NossoNumero, 13);
    ACarteira = Esquerda(ATitulo.Carteira, 2);
    // Here the kind of document is printed as a bank code instead of a fixed "DM". The two
    // "Indicacao" kinds share the code of their plain kind, and a kind without a case prints as
    // blank.
    switch (ATitulo.EspecieDocumento) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: AEspecieDocumento = QStringLiteral("01"); break;
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: AEspecieDocumento = QStringLiteral("08"); break;
    case edNotaSeguro: AEspecieDocumento = QStringLiteral("03"); break;
    case edRecibo: AEspecieDocumento = QStringLiteral("05"); break;
    default: AEspecieDocumento = QString(); break;
    }
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco347::GerarRemessa(TBolCobranca&, QStringList&) const
{
    // No return statement follows, so this bool method relies on the helper not coming back.
    RemessaIndisponivel(QStringLiteral("347"), GetNomeBanco());
}

bool TBolBanco347::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivelTextoRemessa(QStringLiteral("347"), GetNomeBanco());
}
