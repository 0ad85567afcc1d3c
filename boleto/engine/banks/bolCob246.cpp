#include "boleto/engine/banks/bolCob246.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco246::GetNomeBanco() const { return QStringLiteral("ABC do Brasil"); }

QString TBolBanco246::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoAgenciaCarteiraNossoNumero(ATitulo);
}

QString TBolBanco246::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return BolCampoLivreAgenciaCarteiraConvenio(ATitulo, CalcularDigitoNossoNumero(ATitulo));
}

void TBolBanco246::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 5) + u'/' + Zeros(c.CodigoCedente, 8) + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(a.CodigoAgencia, 4) + Zeros(a.DigitoAgencia, 1) + u'/' + Zeros(ATitulo.Carteira, 3) + u'/'
                   + Zeros(ATitulo.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco246::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("246"), GetNomeBanco());
}

bool TBolBanco246::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("246"), GetNomeBanco());
}
