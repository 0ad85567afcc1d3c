#include "boleto/engine/banks/bolCob094.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco094::GetNomeBanco() const { return QStringLiteral("Banco FINAXIS"); }

QString TBolBanco094::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoCarteiraNossoNumero(ATitulo, 2, 10);
}

QString TBolBanco094::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return Zeros(ATitulo.Cedente.CodigoCedente, 12) + Zeros(ATitulo.NossoNumero, 10) + Zeros(ATitulo.Carteira, 2)
           + u'3';
}

void TBolBanco094::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'-' + a.DigitoAgencia + u'/'
                            + Zeros(c.CodigoCedente, LarguraCedente(c)) + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero.left(10), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    UsoBanco7SeInformado(a.UsoBanco, AUsoBanco);
}

bool TBolBanco094::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco094::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
