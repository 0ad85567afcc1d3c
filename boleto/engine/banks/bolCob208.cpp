#include "boleto/engine/banks/bolCob208.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco208::GetNomeBanco() const { return QStringLiteral("BTG Pactual"); }

QString TBolBanco208::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const { return BolDigitoBradesco(ATitulo); }

QString TBolBanco208::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const { return BolCampoLivreBradesco(ATitulo); }

void TBolBanco208::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'-' + a.DigitoAgencia + u'/'
                            + Zeros(c.CodigoCedente, LarguraCedente(c)) + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.Carteira, 2) + u'/' + Zeros(ATitulo.NossoNumero, 11) + u'-'
                   + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco;
}

bool TBolBanco208::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco208::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
