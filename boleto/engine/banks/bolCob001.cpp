#include "boleto/engine/banks/bolCob001.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco001::GetNomeBanco() const { return QStringLiteral("Banco do Brasil SA"); }

namespace {
bool Convenio7(const TBolTitulo& t) { return t.Cedente.CodigoConvenio.size() == 7; }
QString NossoNumeroBB(const TBolTitulo& t)
{
    return FormatarCampo(t.NossoNumero, Convenio7(t) ? 17 : 11, false, u'0');
}
}  // namespace

QString TBolBanco001::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return DigitoModulo11(NossoNumeroBB(ATitulo), 9, false);
}

QString TBolBanco001::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolCedente& c = ATitulo.Cedente;
    if (Convenio7(ATitulo))
        return QStringLiteral("000000") + NossoNumeroBB(ATitulo) + Zeros(ATitulo.Carteira, 2);
    return NossoNumeroBB(ATitulo) + Zeros(c.ContaBancaria.CodigoAgencia, 4) + Zeros(c.CodigoCedente, 8)
           + Zeros(ATitulo.Carteira, 2);
}

void TBolBanco001::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'-' + a.DigitoAgencia + u'/' + Zeros(c.CodigoCedente, 8)
                            + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = NossoNumeroBB(ATitulo);
    if (a.ImprimirDigitoBoleto == 1)
        ANossoNumero += u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco001::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("001"), GetNomeBanco());
}

bool TBolBanco001::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("001"), GetNomeBanco());
}
