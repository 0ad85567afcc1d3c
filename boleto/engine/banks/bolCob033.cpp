#include "boleto/engine/banks/bolCob033.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco033::GetNomeBanco() const { return QStringLiteral("Santander"); }

namespace {
bool Longo(const TBolTitulo& t) { return t.NossoNumero.size() > 7; }
}  // namespace

QString TBolBanco033::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return DigitoModulo11(Zeros(ATitulo.NossoNumero, Longo(ATitulo) ? 12 : 7), 9, false);
}

QString TBolBanco033::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const QString nosso = Longo(ATitulo) ? Zeros(ATitulo.NossoNumero, 12)
                                         : QStringLiteral("00000") + Zeros(ATitulo.NossoNumero, 7);
    return u'9' + Zeros(ATitulo.Cedente.CodigoCedente, 7) + nosso + CalcularDigitoNossoNumero(ATitulo) + u'0'
           + Zeros(ATitulo.Carteira, 3);
}

void TBolBanco033::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, c.CodigoCedente.size() > 7 ? 9 : 7);
    ANossoNumero = Zeros(ATitulo.NossoNumero, Longo(ATitulo) ? 12 : 7) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco033::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("033"), GetNomeBanco());
}

bool TBolBanco033::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("033"), GetNomeBanco());
}
