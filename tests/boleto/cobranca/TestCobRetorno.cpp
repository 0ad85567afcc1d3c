// Return files: the fixtures of each layout read into titles, and the files refused whole.
#include "CobTeste.h"

#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/TBolRegrasBanco.h"
#include "platform/core/Exception.h"

#include <QTemporaryDir>

using namespace CobTeste;

namespace {

struct Esperado {
    const char* seu;
    const char* nosso;
    TTipoOcorrencia ocorrencia;
    const char* texto;  // the report's occurrence line
    qint64 valor, despesa, juros, desconto, abatimento;
    QDate credito;
    const char* motivo;
};

void Conferir(const TBolCobranca& c, const std::vector<Esperado>& esperados, int larguraSeu)
{
    ASSERT_EQ(c.Titulos.Count(), int(esperados.size()));
    const QStringList relatorio = c.GerarRelatorio();
    int achados = 0;
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        SCOPED_TRACE(i);
        const TBolTitulo& t = *c.Titulos[i];
        const Esperado& e = esperados[size_t(i)];
        EXPECT_EQ(t.SeuNumero, Lf(e.seu, larguraSeu));
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nosso));
        EXPECT_EQ(t.TipoOcorrencia, e.ocorrencia);
        EXPECT_EQ(t.ValorDocumento, Currency::FromCents(e.valor));
        EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(e.despesa));
        EXPECT_EQ(t.ValorMoraJuros, Currency::FromCents(e.juros));
        EXPECT_EQ(t.ValorDesconto, Currency::FromCents(e.desconto));
        EXPECT_EQ(t.ValorAbatimento, Currency::FromCents(e.abatimento));
        EXPECT_EQ(t.DataCredito, e.credito);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo));
        achados += relatorio.count(QStringLiteral("Tipo ocorrência  : ") + QString::fromUtf8(e.texto));
    }
    // Each title's occurrence line once per title of that occurrence.
    int linhas = 0;
    for (const QString& l : relatorio)
        linhas += l.startsWith(QStringLiteral("Tipo ocorrência  : ")) ? 1 : 0;
    EXPECT_EQ(linhas, c.Titulos.Count());
    EXPECT_GE(achados, c.Titulos.Count());
}

}  // namespace

TEST(CobRetorno, ItauCnab400)
{
    TBolCobranca c;
    c.NomeArquivo = Dado("retorno-itau-cnab400.ret");
    c.TipoMovimento = tmRemessa;
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2025, 3, 15));
    Conferir(c,
             {{"NF 1001/1", "00000123", toRetornoRegistroConfirmado, "Registro do título foi confirmado", 123456, 0, 0,
               0, 0, {}, ""},
              {"NF 1002/1", "00000124", toRetornoRegistroRecusado, "Registro do título foi recusado", 50000, 0, 0, 0, 0,
               {}, ""},
              {"NF 1003/1", "00000125", toRetornoLiquidado, "O título foi liquidado", 200000, 350, 1234, 500, 0,
               QDate(2025, 3, 17), ""},
              {"NF 1004/1", "00000126", toRetornoBaixado, "O título foi baixado", 75000, 0, 0, 0, 2500, {}, ""},
              {"NF 1005/1", "00000127", toRetornoProtestado, "Título protestado", 99990, 1200, 0, 0, 0, {}, ""}},
             25);
    const TBolTitulo& t = *c.Titulos[1];
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ACME COMERCIO LTDA"));
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("11222333000181"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("56789"));
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("56789"));
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("3"));
    EXPECT_EQ(t.Carteira, QStringLiteral("109"));
    EXPECT_EQ(t.EspecieDocumento, edDuplicataServico);
    EXPECT_EQ(t.Sacado.Nome, Lf("MARIA SOUZA", 30));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
}

TEST(CobRetorno, CaixaCnab240)
{
    TBolCobranca c;
    c.NomeArquivo = Dado("retorno-caixa-cnab240.ret");
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 77);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2025, 3, 20));
    Conferir(c,
             {{"DUP0001", "1400000001", toRetornoRegistroConfirmado, "Registro do título foi confirmado", 150000, 0, 0,
               0, 0, {}, "          "},
              {"DUP0002", "1400000002", toRetornoRegistroRecusado, "Registro do título foi recusado", 20000, 0, 0, 0, 0,
               {}, "0810      "},
              {"DUP0003", "1400000003", toRetornoLiquidado, "O título foi liquidado", 31050, 250, 155, 0, 0,
               QDate(2025, 3, 19), "          "},
              // A segment T without its U: the title does not take the values of the title before.
              {"DUP0004", "1400000004", toRetornoBaixado, "O título foi baixado", 9900, 0, 0, 0, 0, {}, "          "},
              {"DUP0005", "1400000005", toRetornoProtestado, "Título protestado", 45000, 900, 0, 0, 0, {},
               "          "}},
             11);
    const TBolTitulo& t = *c.Titulos[2];
    EXPECT_EQ(t.DataVencimento, QDate(2025, 4, 12));
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOAO PEREIRA"));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("PADARIA BOM PAO LTDA"));
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("11444777000161"));
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
}

TEST(CobRetorno, CaixaCnab400)
{
    TBolCobranca c;
    c.NomeArquivo = Dado("retorno-caixa-cnab400.ret");
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 78);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2025, 3, 20));
    Conferir(c,
             {{"DUP0011", "0000000011", toRetornoRegistroConfirmado, "Registro do título foi confirmado", 10000, 0, 0,
               0, 0, {}, "001"},
              {"DUP0012", "0000000012", toRetornoRegistroRecusado, "Registro do título foi recusado", 20000, 0, 0, 0, 0,
               {}, "099"},
              {"DUP0013", "0000000013", toRetornoLiquidado, "O título foi liquidado", 30000, 199, 45, 0, 0,
               QDate(2025, 3, 18), "021"},
              {"DUP0014", "0000000014", toRetornoBaixado, "O título foi baixado", 40000, 0, 0, 0, 0, {}, "023"},
              {"DUP0015", "0000000015", toRetornoProtestado, "Título protestado", 50000, 700, 0, 0, 0, {}, "025"}},
             25);
    EXPECT_EQ(c.Titulos[0]->Carteira, QStringLiteral("14"));
}

// The bank classes read the layout of their own code only.
TEST(CobRetorno, BancoDoArquivo)
{
    QFile f(Dado("retorno-itau-cnab400.ret"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    TBolCobranca c;
    try {
        BolRegrasBanco(u"653")->LerRetorno(c, linhas);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"));
    }
    try {
        BolRegrasBanco(u"104")->LerRetorno(c, {QString(300, u'0')});
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Tamanho de registro inválido: 300"));
        EXPECT_EQ(c.LayoutArquivo, laOutro);
    }
    try {
        BolRegrasBanco(u"104")->LerRetorno(c, linhas);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
    }
}

namespace {

QByteArray Fixture(const char* nome) { return LerBytes(Dado(nome)); }

QByteArray Linhas(const QByteArray& bytes, int de, int n)
{
    QList<QByteArray> l = bytes.split('\n');
    l.removeLast();
    QByteArray r;
    for (int i = de; i < de + n && i < l.size(); ++i)
        r += l[i] + '\n';
    return r;
}

}  // namespace

// A file that is neither layout, or is truncated, or holds a record that cannot be read is
// refused whole: no title of it stays in the component.
TEST(CobRetorno, ArquivosRecusados)
{
    const QByteArray itau = Fixture("retorno-itau-cnab400.ret");
    const QByteArray caixa = Fixture("retorno-caixa-cnab240.ret");
    const QByteArray caixa400 = Fixture("retorno-caixa-cnab400.ret");
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        const char* mensagem;  // %1: the file's path
        TLayoutArquivo layout;
    };
    const Caso casos[] = {
        {"300 posições", QByteArray(300, '0') + "\r\n" + QByteArray(300, '0') + "\r\n" + QByteArray(300, '0') + "\r\n",
         "%1 não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", laOutro},
        {"remessa CNAB 240", Fixture("remessa-caixa-cnab240.rem"),
         "%1 não é um arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
        {"remessa CNAB 400", Fixture("remessa-itau-cnab400.rem"),
         "%1 não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
        {"sem os trailers", Linhas(caixa, 0, 10),
         "O arquivo retorno %1 está incompleto ou danificado e não foi processado: Arquivo com erro na linha 10 "
         "(registro do tipo \"3\" onde se espera o tipo \"9\").",
         laCNAB240},
        {"cortado no meio de um registro", itau.left(3 * 402 + 150),
         "O arquivo retorno %1 está incompleto ou danificado e não foi processado: Arquivo com erro na linha 4 "
         "(registro do tipo \"1\" onde se espera o tipo \"9\"). Arquivo com erro na linha 4 (Tamanho inválido: 150 "
         "posições, o registro tem 400). Arquivo com erro na linha 4 (número do registro \"\" não confere).",
         laCNAB400},
        {"trailer com outra contagem", Trocar(caixa, 13, 24, "000099"),
         "O arquivo retorno %1 está incompleto ou danificado e não foi processado: O Trailler (linha 13, posições "
         "24 a 29) informa 000099 registros, mas o arquivo tem 13!",
         laCNAB240},
        {"linha a menos no meio", Linhas(caixa400, 0, 2) + Linhas(caixa400, 3, 4),
         "O arquivo retorno %1 está incompleto ou danificado e não foi processado: Arquivo com erro na linha 3 "
         "(número do registro \"000004\" não confere). Arquivo com erro na linha 4 (número do registro \"000005\" "
         "não confere). Arquivo com erro na linha 5 (número do registro \"000006\" não confere). Arquivo com erro "
         "na linha 6 (número do registro \"000007\" não confere).",
         laCNAB400},
        {"valor que não é número", Trocar(itau, 4, 153, "00000002000X0"),
         "Linha 4 do arquivo retorno, posições 153 a 165: \"00000002000X0\" não é um valor", laCNAB400},
        {"data impossível", Trocar(caixa, 8, 146, "31022025"),
         "Linha 8 do arquivo retorno, posições 146 a 153: \"31022025\" não é uma data", laCNAB240},
        {"banco sem arquivos", Trocar(itau, 1, 77, "999"),
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível", laCNAB400},
        {"vazio", QByteArray(), "O arquivo %1 está vazio: não é um arquivo de retorno de cobrança", laCNAB400},
    };
    QTemporaryDir dir;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TBolCobranca c;
        c.NomeArquivo = dir.filePath(QStringLiteral("retorno.ret"));
        GravarBytes(c.NomeArquivo, k.conteudo);
        PreencherItau(c);
        c.NumeroArquivo = 5;
        QString esperado = QString::fromUtf8(k.mensagem);
        if (esperado.contains(u"%1"))
            esperado = esperado.arg(c.NomeArquivo);
        try {
            c.LerRetorno();
            ADD_FAILURE() << "arquivo aceito";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, esperado);
        }
        EXPECT_EQ(c.Titulos.Count(), 0);
        EXPECT_EQ(c.NumeroArquivo, 5);
        EXPECT_EQ(c.LayoutArquivo, k.layout);
    }

    TBolCobranca c;
    c.NomeArquivo = dir.filePath(QStringLiteral("nao-existe.ret"));
    try {
        c.LerRetorno();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("O arquivo %1 não foi localizado").arg(c.NomeArquivo));
    }
}

// A complete CNAB 400 return of header and trailer holds no title: false, and no error.
TEST(CobRetorno, SoHeaderETrailer)
{
    const QByteArray itau = Fixture("retorno-itau-cnab400.ret");
    QByteArray curto = Linhas(itau, 0, 1);
    QByteArray trailer = Linhas(itau, 6, 1);
    trailer.replace(394, 6, "000002");
    QTemporaryDir dir;
    TBolCobranca c;
    c.NomeArquivo = dir.filePath(QStringLiteral("curto.ret"));
    GravarBytes(c.NomeArquivo, curto + trailer);
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 0);
}
