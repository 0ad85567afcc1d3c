/*
 * Describes the collection layouts as data and checks files against them. Two base descriptions
 * hold what remittance and return share; the remittance layouts add detail types and where a title
 * and its amount are found. A remittance passes the structural check first, and only then are its
 * titles counted and their cents added; a return gets the structural check alone. Both checks
 * answer with a list of defects and leave it to the caller to throw.
 */
#include "boleto/engine/cobranca/CobVerificacao.h"

#include "platform/core/Ansi.h"

#include <QByteArray>

namespace Cobranca {

namespace {

// Fields here are start and length, unlike TCobLinha's first and last position: {395, 6} covers
// 395 to 400.
TLeiauteArquivoRemessa Cnab400(const QString& nome)
{
    TLeiauteArquivoRemessa l;
    l.Nome = nome;
    l.TipoRegistro = {1, 1};
    l.TamanhoPadrao = 400;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.NumeroRegistro = {395, 6};
    return l;
}

TLeiauteArquivoRemessa Cnab240(const QString& nome)
{
    TLeiauteArquivoRemessa l;
    l.Nome = nome;
    l.TipoRegistro = Cnab240Campos::TipoRegistro;
    l.TamanhoPadrao = 240;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.Contagens = {{Cnab240Campos::QuantidadeLotes, {QStringLiteral("1")}}, {Cnab240Campos::QuantidadeRegistros, {}}};
    return l;
}

// The Caixa batch trailer leaves its collection totals at zero: no detail amount is added up.
TCampoArquivo TotalLoteCaixa(const QString&) { return {30, 17}; }

}  // namespace

TCobLeiaute LeiauteRemessaCnab400()
{
    TCobLeiaute l;
    l.Arquivo = Cnab400(QStringLiteral("CNAB 400"));
    l.Arquivo.TiposDetalhe = {QStringLiteral("1")};
    l.TipoTitulo = QStringLiteral("1");
    l.ValorTitulo = {127, 13};
    return l;
}

TCobLeiaute LeiauteRemessaCaixaCnab240()
{
    TCobLeiaute l;
    l.Arquivo = Cnab240(QStringLiteral("CNAB 240"));
    l.Arquivo.TiposDetalhe = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")};
    l.Arquivo.Lotes.Confere = true;
    l.Arquivo.Lotes.CodigoBanco = QStringLiteral("104");
    l.Arquivo.Lotes.TotalLote = TotalLoteCaixa;
    l.TipoTitulo = QStringLiteral("3");
    // A title can take several type 3 records, such as segments P and Q, so the letter is needed
    // to count it once and to read the amount from the right record.
    l.Segmento = Cnab240Campos::Segmento;
    l.SegmentoTitulo = QStringLiteral("P");
    l.ValorTitulo = {86, 15};
    return l;
}

TLeiauteArquivoRemessa LeiauteRetornoCnab400() { return Cnab400(QStringLiteral("CNAB 400")); }

TLeiauteArquivoRemessa LeiauteRetornoCnab240() { return Cnab240(QStringLiteral("CNAB 240")); }

QStringList VerificarRemessa(const QByteArray& conteudo, const TCobLeiaute& l, int titulos, qint64 totalCentavos)
{
    QStringList defeitos = VerificaArquivoRemessa(conteudo, l.Arquivo);
    if (!defeitos.isEmpty())
        return defeitos;
    int contados = 0;
    qint64 soma = 0;
    for (QByteArray b : conteudo.split('\n')) {
        // split leaves the CR at the end of each line, and chop drops it. The piece after the last
        // LF is empty and counts as no title.
        b.chop(1);
        const QString linha = FromWindows1252(b);
        // In CNAB 400 Segmento stays undefined, so the record type alone marks a title.
        if (l.Arquivo.TipoRegistro.Em(linha) != l.TipoTitulo
            || (l.Segmento.Definido() && l.Segmento.Em(linha) != l.SegmentoTitulo))
            continue;
        ++contados;
        qint64 v = 0;
        if (!l.ValorTitulo.Numero(linha, v))
            defeitos << QStringLiteral("Valor \"%1\" não numérico.").arg(l.ValorTitulo.Em(linha));
        soma += v;
    }
    if (contados != titulos)
        defeitos << QStringLiteral("O arquivo tem %1 títulos; a remessa tem %2.").arg(contados).arg(titulos);
    if (soma != totalCentavos)
        defeitos << QStringLiteral("Os títulos do arquivo somam %1 centavos; os da remessa, %2.")
                        .arg(soma)
                        .arg(totalCentavos);
    return defeitos;
}

QStringList VerificarRetorno(const QStringList& linhas, const TLeiauteArquivoRemessa& leiaute)
{
    // Line ends are not the return's concern: the lines are judged as CR LF lines.
    QByteArray conteudo;
    // Windows-1252 uses one byte per character, so a line of 240 characters is judged as 240
    // bytes.
    for (const QString& linha : linhas)
        conteudo += ToWindows1252(linha) + "\r\n";
    return VerificaArquivoRemessa(conteudo, leiaute);
}

}  // namespace Cobranca
