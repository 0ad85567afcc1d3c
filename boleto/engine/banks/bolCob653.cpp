/*
 * Builds the barcode free field and printed texts for bank 653 and hands remittance and return to
 * the CNAB 400 routines also used by bank 341. The check digit of NossoNumero appears in neither
 * the barcode nor the printed texts, so changing its rule leaves both as they are.
 */
#include "boleto/engine/banks/bolCob653.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/CobCnab400Itau.h"
#include "boleto/engine/cobranca/TBolCobranca.h"

QString TBolBanco653::GetNomeBanco() const { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

QString TBolBanco653::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    return DigitoModulo10(Zeros(ATitulo.NossoNumero, 8));
}

QString TBolBanco653::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    // 5 + 8 + 8 + 4 = 25 positions. The cedente is identified by CodigoEmpresaBanco here, while
    // the printed text uses CodigoCedente.
    return QStringLiteral("30000") + Zeros(ATitulo.NossoNumero, 8) + Zeros(ATitulo.Cedente.CodigoEmpresaBanco, 8)
           + QStringLiteral("0000");
}

void TBolBanco653::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, 9) + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 8);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco653::GerarRemessa(TBolCobranca& ACobranca, QStringList& Remessa) const
{
    // The bank code given here has to match the one in LerRetorno, since both directions share
    // routines that learn the bank from these arguments.
    return Cobranca::GerarRemessaCnab400Itau(ACobranca, Remessa, QStringLiteral("653"), GetNomeBanco());
}

bool TBolBanco653::LerRetorno(TBolCobranca& ACobranca, const QStringList& Retorno) const
{
    return Cobranca::LerRetornoCnab400Itau(ACobranca, Retorno, QStringLiteral("653"), GetNomeBanco());
}
