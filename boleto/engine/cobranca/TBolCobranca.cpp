/*
 * Turns the component's titles into a remittance file and a return file into titles, leaving the
 * records themselves to the bank's rules. Writing takes the bank from the first title, checks the
 * bytes in memory, writes them, then checks the file read back and removes it if it does not
 * match. Reading tells the layout by the first line's length, checks the structure and only then
 * calls the bank named in the header. Most failures throw; false means that the bank generated
 * nothing or that the return has no records between header and trailer.
 */
#include "boleto/engine/cobranca/TBolCobranca.h"

#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolRegrasBanco.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/CobVerificacao.h"
#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"
#include "platform/core/LeituraArquivo.h"

#include <QFile>

namespace {

const TBolRegrasBanco& RegrasCobranca(const QString& codigo)
{
    const TBolRegrasBanco* r = BolRegrasBanco(codigo);
    if (!r)
        throw Exception(QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível")
                            .arg(codigo));
    return *r;
}

// Width 240 means the Caixa layout, which expects bank code 104, so another bank writing 240
// columns needs its own choice here. Any other width, 0 for an empty list included, is held
// against CNAB 400.
Cobranca::TCobLeiaute LeiauteDaRemessa(int largura)
{
    return largura == 240 ? Cobranca::LeiauteRemessaCaixaCnab240() : Cobranca::LeiauteRemessaCnab400();
}

// GerarRemessa compares these bytes with the file read back, so encoding and line ends must stay
// the same as those TAnsiTextWriter writes.
QByteArray Conteudo(const QStringList& linhas)
{
    QByteArray bytes;
    for (const QString& linha : linhas) {
        bytes += ToWindows1252(linha);
        bytes += "\r\n";
    }
    return bytes;
}

// The lines of a file, with or without CR; a last empty line and an end-of-file mark are no records.
QStringList Linhas(const QByteArray& bytes)
{
    QStringList linhas = FromWindows1252(bytes).split(u'\n');
    for (QString& l : linhas)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // Only the end is trimmed. An empty line in the middle stays, so the structural check sees it
    // and later line numbers remain true.
    while (!linhas.isEmpty() && (linhas.last().isEmpty() || linhas.last() == QStringLiteral("\x1A")))
        linhas.removeLast();
    return linhas;
}

}  // namespace

bool TBolCobranca::GerarRemessa()
{
    if (Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // A test remittance stays one; any other value, such as the tmRetorno left by LerRetorno,
    // becomes tmRemessa.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;

    const QString codigo = FormatarCampo(Titulos[0]->Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    const TBolRegrasBanco& regras = RegrasCobranca(codigo);
    QStringList linhas;
    bool gerar = false;
    try {
        gerar = regras.GerarRemessa(*this, linhas);
    } catch (const EBolOperacaoIndisponivel&) {
        throw Exception(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(codigo));
    }
    if (!gerar)
        return false;

    // The file must carry every title with its amount; the bank may have changed the list.
    qint64 total = 0;
    for (int i = 0; i < Titulos.Count(); ++i)
        total += Titulos[i]->ValorDocumento.ToCents();
    const Cobranca::TCobLeiaute leiaute = LeiauteDaRemessa(linhas.isEmpty() ? 0 : int(linhas.first().size()));
    const QByteArray bytes = Conteudo(linhas);
    // Checked before NomeArquivo is opened for writing, so a refused remittance leaves a file
    // already there untouched.
    QStringList defeitos = Cobranca::VerificarRemessa(bytes, leiaute, Titulos.Count(), total);
    if (!defeitos.isEmpty())
        throw Exception(QStringLiteral("A remessa do banco %1 não confere com o layout %2 e não foi gravada: %3")
                            .arg(codigo, leiaute.Arquivo.Nome, defeitos.join(u' ')));

    {
        // The block ends the writer's life before the same path is opened again for reading.
        TAnsiTextWriter arquivo(NomeArquivo);
        for (const QString& linha : linhas)
            arquivo.WriteLine(linha);
        arquivo.Commit();
    }

    QFile lido(NomeArquivo);
    QByteArray relido;
    // If the file cannot be opened, relido stays empty and is refused below as a file without its
    // titles.
    if (lido.open(QIODevice::ReadOnly))
        relido = lido.readAll();
    lido.close();
    defeitos = Cobranca::VerificarRemessa(relido, leiaute, Titulos.Count(), total);
    // The layout check looks at structure, count and sum; this comparison also catches a change
    // elsewhere, such as in a payer's name.
    if (defeitos.isEmpty() && relido != bytes)
        defeitos << QStringLiteral("O conteúdo lido difere do gravado.");
    if (!defeitos.isEmpty()) {
        QFile::remove(NomeArquivo);
        throw Exception(QStringLiteral("O arquivo remessa %1 lido de volta não confere e foi removido: %2")
                            .arg(NomeArquivo, defeitos.join(u' ')));
    }
    return true;
}

bool TBolCobranca::LerRetorno()
{
    // The former titles go first, so they are lost even when the file is then refused.
    Titulos.Clear();
    RegistrosNaoLidos.clear();
    if (NomeArquivo.isEmpty() || !QFile::exists(NomeArquivo))
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    // Only a regular file of a sound size: a device or a huge file is refused before it is read.
    const QStringList linhas =
        Linhas(LeArquivoRegular(NomeArquivo, TamanhoMaximoArquivoRetorno(), QStringLiteral("de retorno de cobrança")));
    if (linhas.isEmpty())
        throw Exception(QStringLiteral("O arquivo %1 está vazio: não é um arquivo de retorno de cobrança").arg(NomeArquivo));

    const QString& primeira = linhas.first();
    TLeiauteArquivoRemessa leiaute;
    QString codigo;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        // QString counts from 0: this is position 143.
        if (primeira.mid(142, 1) != u"2")
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        leiaute = Cobranca::LeiauteRetornoCnab240();
        codigo = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!primeira.startsWith(u"02RETORNO01COBRANCA"))
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        leiaute = Cobranca::LeiauteRetornoCnab400();
        // Positions 77 to 79, the same that LerRetornoCnab400Itau compares with its bank code.
        codigo = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw Exception(NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }

    const QStringList defeitos = Cobranca::VerificarRetorno(linhas, leiaute);
    if (!defeitos.isEmpty())
        throw Exception(QStringLiteral("O arquivo retorno %1 está incompleto ou danificado e não foi processado: %2")
                            .arg(NomeArquivo, defeitos.join(u' ')));
    // Header and trailer alone make two lines, a valid file without titles. Answering false here
    // lets a false from the bank further down mean that it does not read returns.
    if (linhas.size() < 3)
        return false;

    TipoMovimento = tmRetorno;
    const TBolRegrasBanco& regras = RegrasCobranca(codigo);
    // Kept because a bank's reader may overwrite both from the header before a later line fails,
    // as LerRetornoCnab400Itau does; the last handler puts them back.
    const qint32 numero = NumeroArquivo;
    const QDateTime data = DataArquivo;
    bool lido = false;
    // Handlers are tried in order, so the one for an unavailable operation must stand before catch
    // (...), which would otherwise take it and lose its own message.
    try {
        lido = regras.LerRetorno(*this, linhas);
    } catch (const EBolOperacaoIndisponivel&) {
        Titulos.Clear();
        RegistrosNaoLidos.clear();
        throw Exception(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    } catch (...) {
        // A record the bank could not read refuses the whole file.
        Titulos.Clear();
        RegistrosNaoLidos.clear();
        NumeroArquivo = numero;
        DataArquivo = data;
        throw;
    }
    // A bank that answers without reading a file of records does not read its returns: saying
    // the file holds no title would hide every settlement in it.
    if (!lido)
        throw Exception(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                            .arg(codigo, regras.GetNomeBanco()));
    return true;
}
