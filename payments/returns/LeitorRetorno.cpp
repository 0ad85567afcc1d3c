#include "payments/returns/LeitorRetorno.h"

#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"
#include "platform/core/LeituraArquivo.h"

#include <QFile>

namespace Retorno {

TArquivoRetorno TArquivoRetorno::Le(const QString& caminho)
{
    if (caminho.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o arquivo de retorno!"));
    // Only a regular file of a sound size: a device or a huge file is refused before it is read.
    return DeBytes(LeArquivoRegular(caminho, TamanhoMaximoArquivoRetorno(), QStringLiteral("de retorno")));
}

TArquivoRetorno TArquivoRetorno::DeBytes(const QByteArray& conteudo)
{
    TArquivoRetorno a;
    qsizetype inicio = 0;
    int linha = 0;
    while (inicio < conteudo.size()) {
        qsizetype fim = conteudo.indexOf('\n', inicio);
        const qsizetype proximo = fim < 0 ? conteudo.size() : fim + 1;
        if (fim < 0)
            fim = conteudo.size();
        qsizetype tamanho = fim - inicio;
        if (tamanho > 0 && conteudo[inicio + tamanho - 1] == '\r')
            --tamanho;
        a.linhas_.emplace_back(FromWindows1252(conteudo.mid(inicio, tamanho)), ++linha);
        inicio = proximo;
    }
    return a;
}

int AnoCompleto(int doisDigitos, TRegraAno regra, int anoAtual)
{
    switch (regra) {
    case TRegraAno::Seculo21:
        return 2000 + doisDigitos;
    case TRegraAno::Corte69:
        return doisDigitos > 69 ? 1900 + doisDigitos : 2000 + doisDigitos;
    case TRegraAno::Janela50:
        break;
    }
    const int inicio = anoAtual - 50;
    int ano = inicio - inicio % 100 + doisDigitos;
    if (ano < inicio)
        ano += 100;
    return ano;
}

namespace {

int numero(QStringView texto, qsizetype de, qsizetype n) { return texto.mid(de, n).toInt(); }

QDate data(QStringView texto, int ano, qsizetype dia, qsizetype mes)
{
    return QDate(ano, numero(texto, mes, 2), numero(texto, dia, 2));
}

}  // namespace

QDate DataDDMMAAAA(const QString& texto)
{
    const QString t = texto.trimmed();
    return TCampoArquivo{1, 8}.DataDDMMAAAA(t.size() == 8 ? t : QString());
}

QDate DataAAAAMMDD(const QString& texto)
{
    const QString t = texto.trimmed();
    return TCampoArquivo{1, 8}.DataAAAAMMDD(t.size() == 8 ? t : QString());
}

QDate DataDDMMAA(QStringView texto, TRegraAno regra, int anoAtual)
{
    texto = texto.trimmed();
    if (texto.size() != 6 || !Remessa::SoDigitos(texto.toString()))
        return QDate();
    return data(texto, AnoCompleto(numero(texto, 4, 2), regra, anoAtual), 0, 2);
}

QDate DataAAMMDD(QStringView texto, TRegraAno regra, int anoAtual)
{
    texto = texto.trimmed();
    if (texto.size() != 6 || !Remessa::SoDigitos(texto.toString()))
        return QDate();
    return data(texto, AnoCompleto(numero(texto, 0, 2), regra, anoAtual), 4, 2);
}

}  // namespace Retorno
