#include "boleto/engine/cobranca/CobRegistro.h"

#include "boleto/engine/BolRotinas.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"

namespace Cobranca {

QString Z(QStringView x, int n) { return FormatarCampo(x, n, false, u'0'); }
QString L(QStringView x, int n) { return FormatarCampo(x, n, true, u' '); }
QString LZ(QStringView x, int n) { return FormatarCampo(x, n, true, u'0'); }
QString R(QStringView x, int n) { return FormatarCampo(x, n, false, u' '); }
QString Brancos(int n) { return QString(n, u' '); }
QString Zeros(int n) { return QString(n, u'0'); }

QString Centavos(const Currency& valor, int n, const QString& campo)
{
    const qint64 c = valor.ToCents();
    if (c < 0)
        throw Exception(QStringLiteral("O valor %1 (%2) é negativo e não pode ser enviado ao banco")
                            .arg(campo, valor.ToBR()));
    const QString t = QString::number(c);
    if (t.size() > n)
        throw Exception(QStringLiteral("O valor %1 (%2) não cabe nos %3 dígitos do arquivo")
                            .arg(campo, valor.ToBR())
                            .arg(n));
    return QString(n - t.size(), u'0') + t;
}

QString DataDDMMAAAA(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : Zeros(8);
}

QString DataDDMMAA(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : Zeros(6);
}

QString HoraHHMMSS(const QDateTime& momento)
{
    return momento.isValid() ? momento.time().toString(QStringLiteral("HHmmss")) : Zeros(6);
}

QString Dias(const QDate& de, const QDate& ate, int n, const QString& campo)
{
    const qint64 dias = de.daysTo(ate);
    const QString t = QString::number(dias);
    if (dias < 0 || t.size() > n)
        throw Exception(QStringLiteral("O prazo de %1 (%2 dias após o vencimento) não cabe nos %3 dígitos "
                                       "do arquivo; informe um prazo de até %4 dias")
                            .arg(campo)
                            .arg(dias)
                            .arg(n)
                            .arg(QString(n, u'9')));
    return QString(n - t.size(), u'0') + t;
}

TCobRegistro::TCobRegistro(int largura, QString descricao) : largura_(largura), descricao_(std::move(descricao))
{
    texto_.reserve(largura);
}

TCobRegistro& TCobRegistro::Campo(int de, int ate, const QString& texto)
{
    const int esperado = ate - de + 1;
    if (de != texto_.size() + 1 || texto.size() != esperado)
        throw Exception(QStringLiteral("Registro %1: o campo das posições %2 a %3 recebeu %4 caracteres "
                                       "na posição %5")
                            .arg(descricao_)
                            .arg(de)
                            .arg(ate)
                            .arg(texto.size())
                            .arg(texto_.size() + 1));
    texto_ += texto;
    return *this;
}

QString TCobRegistro::Texto() const
{
    if (texto_.size() != largura_)
        throw Exception(QStringLiteral("Registro %1 com %2 posições em vez de %3")
                            .arg(descricao_)
                            .arg(texto_.size())
                            .arg(largura_));
    return texto_;
}

QString TCobLinha::Campo(int de, int ate) const { return linha_.mid(de - 1, ate - de + 1); }

QString TCobLinha::Aparado(int de, int ate) const { return Campo(de, ate).trimmed(); }

void TCobLinha::Invalido(int de, int ate, const QString& oque) const
{
    throw Exception(QStringLiteral("Linha %1 do arquivo retorno, posições %2 a %3: \"%4\" não é %5")
                        .arg(numero_)
                        .arg(de)
                        .arg(ate)
                        .arg(Campo(de, ate), oque));
}

namespace {
bool SoDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
}  // namespace

int TCobLinha::Inteiro(int de, int ate) const
{
    const QString t = Campo(de, ate);
    if (t.size() != ate - de + 1 || !SoDigitos(t))
        Invalido(de, ate, QStringLiteral("um número"));
    return t.toInt();
}

int TCobLinha::InteiroOuZero(int de, int ate) const
{
    return Aparado(de, ate).isEmpty() ? 0 : Inteiro(de, ate);
}

Currency TCobLinha::Valor(int de, int ate) const
{
    const QString t = Campo(de, ate).trimmed();
    if (!SoDigitos(t))
        Invalido(de, ate, QStringLiteral("um valor"));
    return Currency::FromCents(t.toLongLong());
}

Currency TCobLinha::ValorOuZero(int de, int ate) const
{
    return Aparado(de, ate).isEmpty() ? Currency() : Valor(de, ate);
}

QDate TCobLinha::DataDDMMAAAA(int de, int ate) const
{
    const QString t = Campo(de, ate);
    if (t.trimmed().isEmpty() || t == Zeros(t.size()))
        return {};
    if (t.size() != 8 || !SoDigitos(t))
        Invalido(de, ate, QStringLiteral("uma data"));
    const QDate d(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    if (!d.isValid())
        Invalido(de, ate, QStringLiteral("uma data"));
    return d;
}

QDate TCobLinha::DataDDMMAA(int de, int ate) const
{
    const QString t = Campo(de, ate);
    if (t.trimmed().isEmpty() || t == Zeros(t.size()))
        return {};
    if (t.size() != 6 || !SoDigitos(t))
        Invalido(de, ate, QStringLiteral("uma data"));
    const int aa = t.mid(4, 2).toInt();
    const QDate d(aa > 69 ? 1900 + aa : 2000 + aa, t.mid(2, 2).toInt(), t.left(2).toInt());
    if (!d.isValid())
        Invalido(de, ate, QStringLiteral("uma data"));
    return d;
}

}  // namespace Cobranca
