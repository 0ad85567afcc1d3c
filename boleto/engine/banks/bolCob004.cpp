#include "boleto/engine/banks/bolCob004.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco004::GetNomeBanco() const { return QStringLiteral("BANCO DO NORDESTE"); }

QString TBolBanco004::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return DigitoModulo11(Zeros(ATitulo.NossoNumero, 7), 9, false);
}

QString TBolBanco004::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    return Zeros(a.CodigoAgencia, 4) + Zeros(a.NumeroConta, 7) + Zeros(a.DigitoConta, 1)
           + Zeros(ATitulo.NossoNumero, 7) + Zeros(CalcularDigitoNossoNumero(ATitulo), 1)
           + Zeros(ATitulo.Carteira, 2) + QStringLiteral("000");
}

void TBolBanco004::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'-' + a.DigitoAgencia + u'/' + Zeros(c.CodigoCedente, 7)
                            + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 7) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco004::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("004"), GetNomeBanco());
}

bool TBolBanco004::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("004"), GetNomeBanco());
}
