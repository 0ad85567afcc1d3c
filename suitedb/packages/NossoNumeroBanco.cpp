#include "suitedb/packages/NossoNumeroBanco.h"

#include "platform/core/Exception.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

QString Zeros(qint64 numero, int largura) { return QString::number(numero).rightJustified(largura, u'0'); }

// Modulo 11 with weights 2 to 9 from the right: 11 less the remainder, 0 for a remainder of 0 or 1.
int Modulo11(const QString& digitos)
{
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos.at(i).unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// The digits of the sequence each bank's rules read of the nosso número.
int LarguraDoBanco(int banco)
{
    switch (banco) {
    case 4: case 356: case 453: case 756: return 7;
    case 21: case 341: case 422: case 479: case 653: return 8;
    case 94: case 212: case 224: case 246: case 336: case 409: case 594: case 604: case 637: case 643: case 707: return 10;
    case 107: case 133: case 208: case 237: case 274: case 329: case 457: case 741: case 745: return 11;
    case 33: return 12;
    case 275: case 347: return 13;
    default: return 0;
    }
}

}  // namespace

int LarguraSequenciaNossoNumero(const TDadosNossoNumero& d)
{
    switch (d.Banco) {
    case 1: {
        const qsizetype convenio = SoNumero(d.Convenio).size();
        return convenio == 7 ? 10 : convenio == 6 ? 5 : convenio == 4 ? 7 : 0;
    }
    case 104: return 15;
    case 399: return d.CobrancaRegistrada != 0 ? 10 : 13;
    case 748: return 5;
    case 107: case 208: case 237: case 741:
        // Through Safra (422) the number has 8 digits after the year; through 320, 9.
        if (d.BancoCorrespondente == u"422")
            return 8;
        if (d.BancoCorrespondente == u"320")
            return 9;
        return 11;
    default: return LarguraDoBanco(d.Banco);
    }
}

QString MontaNossoNumero(const TDadosNossoNumero& d, qint64 sequencia)
{
    const int largura = LarguraSequenciaNossoNumero(d);
    switch (d.Banco) {
    case 1: {
        // Banco do Brasil: the agreement, then the sequence (agreement of 7: 17 digits; of 6
        // or 4: 11).
        const QString convenio = SoNumero(d.Convenio);
        if (largura == 0)
            throw Exception(QStringLiteral("O convênio \"%1\" do Banco do Brasil não forma nosso número: o banco atribui convênios de 4, 6 "
                                           "ou 7 dígitos. Informe-o no cadastro da conta corrente (código da empresa no banco).")
                                .arg(d.Convenio));
        return convenio + Zeros(sequencia, largura);
    }
    case 104:
        // Caixa: 1 registered or 2 without registration, 4 issued by the beneficiary, 15 digits.
        return (d.CobrancaRegistrada != 0 ? QStringLiteral("14") : QStringLiteral("24")) + Zeros(sequencia, largura);
    case 748: {
        // Sicredi: year of the title, byte of generation (2 to 9 by the beneficiary), 5 digits.
        const QDate& data = d.Emissao;
        const QString prefixo = SoNumero(d.Prefixo);
        const QString byte = prefixo.size() == 1 && prefixo != u"0" && prefixo != u"1" ? prefixo : QStringLiteral("2");
        return Zeros(data.year() % 100, 2) + byte + Zeros(sequencia, largura);
    }
    case 399:
        if (d.CobrancaRegistrada == 0) {
            // HSBC without registration: the document code of 13, its digit, the identifier and
            // the second digit over the number, the payee code and, for identifier 4, the due date.
            const QString codigo = Zeros(sequencia, largura);
            const QString tipo = d.TipoIdentificador == 5 ? QStringLiteral("5") : QStringLiteral("4");
            const QString numero = codigo + QString::number(Modulo11(codigo)) + tipo;
            qint64 soma = numero.toLongLong() + SoNumero(d.CodigoCedente).toLongLong();
            if (tipo == u"4" && d.Vencimento.isValid())
                soma += d.Vencimento.toString(QStringLiteral("ddMMyy")).toLongLong();
            return numero + QString::number(Modulo11(QString::number(soma)));
        }
        return Zeros(sequencia, largura);
    default:
        return largura > 0 ? Zeros(sequencia, largura) : QString::number(sequencia);
    }
}

}  // namespace suitedb
