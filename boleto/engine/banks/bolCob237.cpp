#include "boleto/engine/banks/bolCob237.h"

#include "boleto/engine/BolRegrasComuns.h"
#include "boleto/engine/BolRelogio.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco237::GetNomeBanco() const { return QStringLiteral("BRADESCO S.A."); }

QString TBolBanco237::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const { return BolDigitoBradesco(ATitulo); }

QString TBolBanco237::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const { return BolCampoLivreBradesco(ATitulo); }

void TBolBanco237::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    const QString dv = CalcularDigitoNossoNumero(ATitulo);
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'-' + a.DigitoAgencia + u'/'
                            + Zeros(c.CodigoCedente, LarguraCedente(c)) + u'-' + c.DigitoCodigoCedente;
    AEspecieDocumento = QStringLiteral("DM");
    if (a.BancoCorrespondente.isEmpty() && a.NossoNumeroRegraPadrao == 1) {
        ANossoNumero = Zeros(ATitulo.Carteira, 3) + u'/' + Zeros(ATitulo.NossoNumero.left(4), 4) + u'/'
                       + Zeros(ATitulo.NossoNumero, 7) + u'-' + dv;
        ACarteira = Zeros(ATitulo.Carteira, 3);
        UsoBanco7SeInformado(a.UsoBanco, AUsoBanco);
    } else if (a.BancoCorrespondente == QLatin1String("422")) {
        // The Safra digit of the printed number is taken over the nosso número as stored.
        ANossoNumero = Zeros(ATitulo.Carteira, 2) + u'/' + BolAnoTitulo2(ATitulo.DataDocumento, ATitulo.DataProcessamento)
                       + Zeros(ATitulo.NossoNumero, 8)
                       + DigitoModulo11Alternativo(ATitulo.NossoNumero, 9, false) + u'-' + dv;
        ACarteira = Zeros(ATitulo.Carteira, 2);
        AUsoBanco = a.UsoBanco.trimmed();
        if (AUsoBanco.isEmpty())
            AUsoBanco = QStringLiteral("CIP130");
    } else {
        ANossoNumero = Zeros(ATitulo.Carteira, 2) + u'/' + Zeros(ATitulo.NossoNumero, 11) + u'-' + dv;
        ACarteira = Zeros(ATitulo.Carteira, 2);
        AUsoBanco = a.UsoBanco;
    }
}

bool TBolBanco237::GerarRemessa(TBolCobranca&, QStringList&) const { return false; }

bool TBolBanco237::LerRetorno(TBolCobranca&, const QStringList&) const { return false; }
