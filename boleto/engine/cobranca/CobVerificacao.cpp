#include "boleto/engine/cobranca/CobVerificacao.h"

#include "platform/core/Ansi.h"

#include <QByteArray>

namespace Cobranca {

namespace {

QString TipoCnab400(const QString& linha) { return linha.left(1); }

QString TipoCnab240(const QString& linha)
{
    const QString tipo = linha.mid(7, 1);
    return tipo == u"3" ? tipo + linha.mid(13, 1) : tipo;
}

bool Numero(const QString& t, qint64& valor)
{
    bool ok = false;
    valor = t.toLongLong(&ok);
    return ok && !t.isEmpty() && !t.contains(u' ') && !t.contains(u'+') && !t.contains(u'-');
}

}  // namespace

TCobLeiaute LeiauteCnab400Remessa()
{
    TCobLeiaute l;
    l.Nome = QStringLiteral("CNAB 400");
    l.Largura = 400;
    l.Tipo = TipoCnab400;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.TiposDetalhe = {QStringLiteral("1")};
    l.Sequencia = {395, 400};
    l.TipoTitulo = QStringLiteral("1");
    l.ValorTitulo = {127, 139};
    return l;
}

TCobLeiaute LeiauteCnab400Retorno()
{
    TCobLeiaute l;
    l.Nome = QStringLiteral("CNAB 400");
    l.Largura = 400;
    l.Tipo = TipoCnab400;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.Sequencia = {395, 400};
    return l;
}

TCobLeiaute LeiauteCaixaCnab240Remessa()
{
    TCobLeiaute l;
    l.Nome = QStringLiteral("CNAB 240");
    l.Largura = 240;
    l.Tipo = TipoCnab240;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.TiposDetalhe = {QStringLiteral("1"), QStringLiteral("3P"), QStringLiteral("3Q"), QStringLiteral("5")};
    const QStringList lote{QStringLiteral("1"), QStringLiteral("3P"), QStringLiteral("3Q"), QStringLiteral("5")};
    l.Contagens = {{QStringLiteral("5"), {18, 23}, lote},
                   {QStringLiteral("9"), {18, 23}, {QStringLiteral("1")}},
                   {QStringLiteral("9"), {24, 29}, {}}};
    l.TipoTitulo = QStringLiteral("3P");
    l.ValorTitulo = {86, 100};
    return l;
}

TCobLeiaute LeiauteCnab240Retorno()
{
    TCobLeiaute l;
    l.Nome = QStringLiteral("CNAB 240");
    l.Largura = 240;
    l.Tipo = TipoCnab240;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.Contagens = {{QStringLiteral("9"), {18, 23}, {QStringLiteral("1")}}, {QStringLiteral("9"), {24, 29}, {}}};
    return l;
}

QStringList VerificarLinhas(const QStringList& linhas, const TCobLeiaute& l)
{
    QStringList defeitos;
    if (linhas.isEmpty()) {
        defeitos << QStringLiteral("o arquivo não tem registros");
        return defeitos;
    }
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        const int n = i + 1;
        if (linha.size() != l.Largura) {
            defeitos << QStringLiteral("linha %1 com %2 posições em vez de %3").arg(n).arg(linha.size()).arg(l.Largura);
            continue;
        }
        const QString tipo = l.Tipo(linha);
        if (i == 0 && tipo != l.TipoHeader)
            defeitos << QStringLiteral("a linha 1 não é o registro header (tipo %1)").arg(tipo);
        else if (i > 0 && i < linhas.size() - 1 && !l.TiposDetalhe.isEmpty() && !l.TiposDetalhe.contains(tipo))
            defeitos << QStringLiteral("linha %1 com tipo de registro %2 inesperado").arg(n).arg(tipo);
        if (l.Sequencia.Definido()) {
            qint64 seq = 0;
            if (!Numero(l.Sequencia.Em(linha), seq) || seq != n)
                defeitos << QStringLiteral("linha %1 numerada \"%2\" nas posições %3 a %4")
                                .arg(n)
                                .arg(l.Sequencia.Em(linha))
                                .arg(l.Sequencia.De)
                                .arg(l.Sequencia.Ate);
        }
    }
    const QString& ultima = linhas.last();
    if (linhas.size() < 2 || ultima.size() != l.Largura || l.Tipo(ultima) != l.TipoTrailer)
        defeitos << QStringLiteral("a última linha (%1) não é o registro trailer: o arquivo está incompleto")
                        .arg(linhas.size());
    if (!defeitos.isEmpty())
        return defeitos;
    for (const TCobLeiaute::TContagem& c : l.Contagens) {
        int esperado = 0;
        for (const QString& linha : linhas)
            if (c.Tipos.isEmpty() || c.Tipos.contains(l.Tipo(linha)))
                ++esperado;
        for (int i = 0; i < linhas.size(); ++i) {
            if (l.Tipo(linhas[i]) != c.Tipo)
                continue;
            qint64 valor = 0;
            if (!Numero(c.Campo.Em(linhas[i]), valor) || valor != esperado)
                defeitos << QStringLiteral("linha %1, posições %2 a %3: o registro informa \"%4\" registros, "
                                           "o arquivo tem %5")
                                .arg(i + 1)
                                .arg(c.Campo.De)
                                .arg(c.Campo.Ate)
                                .arg(c.Campo.Em(linhas[i]))
                                .arg(esperado);
        }
    }
    return defeitos;
}

QStringList VerificarRemessa(const QByteArray& conteudo, const TCobLeiaute& l, int titulos, qint64 totalCentavos)
{
    QStringList defeitos;
    if (!conteudo.endsWith("\r\n"))
        defeitos << QStringLiteral("o arquivo não termina com CR LF");
    QList<QByteArray> brutas = conteudo.split('\n');
    if (!brutas.isEmpty() && brutas.last().isEmpty())
        brutas.removeLast();
    QStringList linhas;
    for (int i = 0; i < brutas.size(); ++i) {
        QByteArray b = brutas[i];
        if (!b.endsWith('\r'))
            defeitos << QStringLiteral("linha %1 sem CR LF").arg(i + 1);
        else
            b.chop(1);
        if (b.contains('\r'))
            defeitos << QStringLiteral("linha %1 com CR no meio do registro").arg(i + 1);
        linhas << FromWindows1252(b);
    }
    defeitos << VerificarLinhas(linhas, l);
    if (!defeitos.isEmpty() || l.TipoTitulo.isEmpty())
        return defeitos;

    int contados = 0;
    qint64 soma = 0;
    for (const QString& linha : linhas) {
        if (l.Tipo(linha) != l.TipoTitulo)
            continue;
        ++contados;
        qint64 v = 0;
        if (!Numero(l.ValorTitulo.Em(linha), v))
            defeitos << QStringLiteral("valor \"%1\" não numérico").arg(l.ValorTitulo.Em(linha));
        soma += v;
    }
    if (contados != titulos)
        defeitos << QStringLiteral("o arquivo tem %1 títulos, a remessa tem %2").arg(contados).arg(titulos);
    if (soma != totalCentavos)
        defeitos << QStringLiteral("os títulos do arquivo somam %1 centavos, os da remessa %2")
                        .arg(soma)
                        .arg(totalCentavos);
    return defeitos;
}

}  // namespace Cobranca
