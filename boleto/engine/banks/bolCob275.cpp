#include "boleto/engine/banks/bolCob275.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco275::GetNomeBanco() const { return QStringLiteral("Banco Real S.A."); }

QString TBolBanco275::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return BolDigitoNossoNumeroAgenciaConta(ATitulo);
}

QString TBolBanco275::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    return Zeros(a.CodigoAgencia, 4) + Zeros(a.NumeroConta, 7) + Zeros(a.DigitoConta, 1) + Zeros(ATitulo.NossoNumero, 13);
}

void TBolBanco275::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(a.NumeroConta, 7) + u'-' + a.DigitoConta;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 1);
    AEspecieDocumento = QString();
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco275::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("356"), GetNomeBanco());
}

bool TBolBanco275::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("356"), GetNomeBanco());
}
