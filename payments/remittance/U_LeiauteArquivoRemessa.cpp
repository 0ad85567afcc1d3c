#include "payments/remittance/U_LeiauteArquivoRemessa.h"

#include "platform/core/Ansi.h"

#include <QByteArray>
#include <QHash>

namespace {

QHash<QString, TLeiauteArquivoRemessa>& registrados()
{
    static QHash<QString, TLeiauteArquivoRemessa> leiautes;
    return leiautes;
}

QString chave(int codigoBanco, const QString& leiaute)
{
    return QString::number(codigoBanco) + u'|' + leiaute.trimmed().toUpper();
}

bool numero(const QString& texto, qint64& valor)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    valor = texto.toLongLong(&ok);
    return ok;
}

QString linhaTexto(int n) { return QStringLiteral("linha %1").arg(n); }

}  // namespace

TLeiauteArquivoRemessa LeiautePagfor()
{
    TLeiauteArquivoRemessa l;
    l.Nome = QStringLiteral("Pag-For 500");
    l.TipoRegistro = {1, 1};
    l.Tamanhos = {{QStringLiteral("0"), 500}, {QStringLiteral("1"), 500}, {QStringLiteral("9"), 500}};
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.TiposDetalhe = {QStringLiteral("1")};
    l.NumeroRegistro = {495, 6};
    l.Contagens = {{{2, 6}, {}}, {{495, 6}, {}}};
    l.Totais = {{{8, 17}, {205, 15}, QStringLiteral("1")}};
    return l;
}

TLeiauteArquivoRemessa LeiauteCitibank()
{
    TLeiauteArquivoRemessa l;
    l.Nome = QStringLiteral("Citibank PAY/TRL");
    l.TipoRegistro = {1, 3};
    l.Tamanhos = {{QStringLiteral("PAY"), 600}, {QStringLiteral("TRL"), 100}};
    l.TipoTrailer = QStringLiteral("TRL");
    l.TiposDetalhe = {QStringLiteral("PAY")};
    l.Contagens = {{{4, 15}, {QStringLiteral("PAY")}}, {{49, 15}, {QStringLiteral("PAY")}}};
    l.Totais = {{{19, 15}, {76, 15}, QStringLiteral("PAY")}};
    return l;
}

TLeiauteArquivoRemessa LeiauteArquivoRemessa(int codigoBanco, const QString& leiaute)
{
    const auto it = registrados().constFind(chave(codigoBanco, leiaute));
    if (it != registrados().constEnd())
        return *it;
    if (codigoBanco == 237 && leiaute.trimmed() == u"CNAB 500")
        return LeiautePagfor();
    if (codigoBanco == 745)
        return LeiauteCitibank();
    return {};
}

void RegistraLeiauteArquivoRemessa(int codigoBanco, const QString& leiaute, const TLeiauteArquivoRemessa& descricao)
{
    registrados().insert(chave(codigoBanco, leiaute), descricao);
}

QStringList VerificaArquivoRemessa(const QByteArray& conteudo, const TLeiauteArquivoRemessa& leiaute)
{
    QStringList defeitos;
    if (conteudo.isEmpty()) {
        defeitos << QStringLiteral("Arquivo vazio: nenhum registro foi gravado.");
        return defeitos;
    }
    // Lines as written: every one must end with CR LF.
    QList<QString> linhas;
    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        const qsizetype lf = conteudo.indexOf('\n', inicio);
        QByteArray bruta = conteudo.mid(inicio, lf < 0 ? -1 : lf - inicio);
        const int numeroLinha = int(linhas.size()) + 1;
        if (lf < 0 || !bruta.endsWith('\r'))
            defeitos << QStringLiteral("Arquivo com erro na %1 (a linha não termina com CR LF).").arg(linhaTexto(numeroLinha));
        if (bruta.endsWith('\r'))
            bruta.chop(1);
        if (bruta.contains('\r'))
            defeitos << QStringLiteral("Arquivo com erro na %1 (CR fora do fim da linha).").arg(linhaTexto(numeroLinha));
        linhas << FromWindows1252(bruta);
        inicio = lf < 0 ? conteudo.size() : lf + 1;
    }
    if (!leiaute.Conhecido())
        return defeitos;

    const int total = int(linhas.size());
    QMap<QString, int> porTipo;
    for (int i = 0; i < total; ++i) {
        const QString& linha = linhas[i];
        const QString tipo = leiaute.TipoRegistro.Em(linha);
        const int n = i + 1;
        porTipo[tipo] += 1;
        const bool primeira = i == 0;
        const bool ultima = i == total - 1;
        const bool header = !leiaute.TipoHeader.isEmpty() && primeira;
        QString esperado;
        if (header)
            esperado = leiaute.TipoHeader;
        else if (ultima)
            esperado = leiaute.TipoTrailer;
        if (!esperado.isEmpty() && tipo != esperado) {
            defeitos << QStringLiteral("Arquivo com erro na %1 (registro do tipo \"%2\" onde se espera o tipo \"%3\").")
                            .arg(linhaTexto(n), tipo, esperado);
        } else if (esperado.isEmpty() && !leiaute.TiposDetalhe.contains(tipo)) {
            defeitos << QStringLiteral("Arquivo com erro na %1 (tipo de registro \"%2\" inválido nesta posição).").arg(linhaTexto(n), tipo);
        }
        const auto tamanho = leiaute.Tamanhos.constFind(tipo);
        if (tamanho != leiaute.Tamanhos.constEnd() && linha.size() != *tamanho)
            defeitos << QStringLiteral("Arquivo com erro na %1 (Tamanho inválido: %2 posições, o registro tem %3).")
                            .arg(linhaTexto(n)).arg(linha.size()).arg(*tamanho);
        if (leiaute.NumeroRegistro.Definido()) {
            qint64 v = 0;
            if (!numero(leiaute.NumeroRegistro.Em(linha), v) || v != n)
                defeitos << QStringLiteral("Arquivo com erro na %1 (número do registro \"%2\" não confere).")
                                .arg(linhaTexto(n), leiaute.NumeroRegistro.Em(linha));
        }
    }

    // Trailer: its counts and totals against the lines actually in the file.
    const QString& trailer = linhas.last();
    if (leiaute.TipoRegistro.Em(trailer) != leiaute.TipoTrailer)
        return defeitos;
    for (const auto& contagem : leiaute.Contagens) {
        int esperado = 0;
        if (contagem.Tipos.isEmpty())
            esperado = total;
        else
            for (const QString& t : contagem.Tipos)
                esperado += porTipo.value(t);
        qint64 v = 0;
        if (!numero(contagem.Campo.Em(trailer), v) || v != esperado)
            defeitos << QStringLiteral("O Trailler (linha %1, posições %2 a %3) informa %4 registros, mas o arquivo tem %5!")
                            .arg(total).arg(contagem.Campo.Posicao).arg(contagem.Campo.Posicao + contagem.Campo.Tamanho - 1)
                            .arg(contagem.Campo.Em(trailer)).arg(esperado);
    }
    for (const auto& soma : leiaute.Totais) {
        qint64 centavos = 0;
        bool legivel = true;
        for (int i = 0; i + 1 < total; ++i) {
            if (leiaute.TipoRegistro.Em(linhas[i]) != soma.TipoDetalhe || (i == 0 && !leiaute.TipoHeader.isEmpty()))
                continue;
            qint64 v = 0;
            if (!numero(soma.CampoDetalhe.Em(linhas[i]), v)) {
                defeitos << QStringLiteral("Arquivo com erro na %1 (valor \"%2\" não é numérico).")
                                .arg(linhaTexto(i + 1), soma.CampoDetalhe.Em(linhas[i]));
                legivel = false;
                continue;
            }
            centavos += v;
        }
        qint64 v = 0;
        if (legivel && (!numero(soma.CampoTrailer.Em(trailer), v) || v != centavos))
            defeitos << QStringLiteral("O valor total do Trailler (linha %1, posições %2 a %3) não confere com a soma dos valores dos detalhes gravados!")
                            .arg(total).arg(soma.CampoTrailer.Posicao).arg(soma.CampoTrailer.Posicao + soma.CampoTrailer.Tamanho - 1);
    }
    return defeitos;
}
