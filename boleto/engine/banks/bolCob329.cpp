#include "boleto/engine/banks/bolCob329.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco329::GetNomeBanco() const { return QStringLiteral("QI SCD"); }

QString TBolBanco329::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoCarteiraNossoNumero(ATitulo, 2, 11);
}

QString TBolBanco329::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    return BolCampoLivreAgenciaCarteiraConta(ATitulo);
}

void TBolBanco329::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, LarguraCedente(c)) + u'-'
                            + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero.left(11), 11) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    UsoBanco7SeInformado(a.UsoBanco, AUsoBanco);
}

bool TBolBanco329::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco329::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
