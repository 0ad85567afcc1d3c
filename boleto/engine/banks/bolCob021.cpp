#include "boleto/engine/banks/bolCob021.h"

#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

QString TBolBanco021::GetNomeBanco() const { return QStringLiteral("BANESTES"); }

QString TBolBanco021::CalcularDigitoNossoNumero(const TBolTitulo& ATitulo) const
{
    const QString n = Zeros(ATitulo.NossoNumero, 8);
    const QString d1 = DigitoModulo11(n, 9, false);
    return d1 + DigitoModulo11(n + d1, 10, false);
}

QString TBolBanco021::DuploDigitoAsbace(QStringView Chave)
{
    // First digit: modulo 10 with weights 2, 1 from the right, products above 9 less 9.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = Chave.size() - 1; i >= 0; --i) {
        int p = DigitoDe(Chave[i]) * peso;
        if (p > 9)
            p -= 9;
        soma += p;
        peso = 3 - peso;
    }
    int d1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
    // Second digit: modulo 11 up to weight 7 over the key and the first digit; a remainder of 1
    // raises the first digit by one and tries again.
    QString chave = Chave.toString() + QChar(u'0' + d1);
    int r = Modulo11Resto(chave, 7);
    for (int tentativa = 0; r == 1 && tentativa < 10; ++tentativa) {
        d1 = (d1 + 1) % 10;
        chave[chave.size() - 1] = QChar(u'0' + d1);
        r = Modulo11Resto(chave, 7);
    }
    const int d2 = r == 0 ? 0 : 11 - r;
    return QString(QChar(u'0' + d1)) + QChar(u'0' + d2);
}

QString TBolBanco021::GetCampoLivreCodigoBarra(const TBolTitulo& ATitulo) const
{
    const TBolContaBancaria& a = ATitulo.Cedente.ContaBancaria;
    const QString conta = (a.NumeroConta + a.DigitoConta).left(11);
    const QString chave = Zeros(ATitulo.NossoNumero, 8) + Zeros(conta, 11) + QStringLiteral("4021");
    return chave + DuploDigitoAsbace(chave);
}

void TBolBanco021::FormatarBoleto(const TBolTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                  QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const TBolCedente& c = ATitulo.Cedente;
    const TBolContaBancaria& a = c.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(a.CodigoAgencia, 4) + u'/' + Zeros(c.CodigoCedente, 11) + u'-' + c.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = a.UsoBanco.trimmed();
}

bool TBolBanco021::GerarRemessa(TBolCobranca&, QStringList&) const
{
    RemessaIndisponivel(QStringLiteral("021"), GetNomeBanco());
}

bool TBolBanco021::LerRetorno(TBolCobranca&, const QStringList&) const
{
    RetornoIndisponivel(QStringLiteral("021"), GetNomeBanco());
}
