#include "boleto/engine/banks/bolCob224.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco224::GetNomeBanco() const { return QStringLiteral("BANCO FIBRA"); }

QString TBolBanco224::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoAgenciaCarteiraNossoNumero(ATitulo);
}

QString TBolBanco224::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return BolCampoLivreAgenciaCarteiraConvenio(ATitulo, CalcularDigitoNossoNumero(ATitulo));
}

void TBolBanco224::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, 9) + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(ATitulo.Carteira, 3) + u'/'
                   + Zeros(ATitulo.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco;
}

bool TBolBanco224::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco224::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
