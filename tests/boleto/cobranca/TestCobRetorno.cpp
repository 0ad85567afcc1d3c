// Return files: the fixtures of each layout read into titles, and the files refused whole.
#include "CobTeste.h"

#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/TBolRegrasBanco.h"
#include "platform/core/Exception.h"

#include <QTemporaryDir>

#include <functional>

using namespace CobTeste;

namespace {

// One row per title, in the order of the records in the file, since Conferir pairs row i with
// Titulos[i]. The rows are brace-initialised by position, so a new field has to go into every
// table at the same place.
struct Esperado {
    // Written without the trailing blanks: Conferir pads it with Lf to the width the field has in
    // the layout under test.
    const char* seu;
    const char* nosso;
    TTipoOcorrencia ocorrencia;
    const char* texto;  // the report's occurrence line
    // Centavos, so 123456 stands for 1234.56. The five share one type, and two of them swapped in
    // a row would still compile.
    qint64 valor, despesa, juros, desconto, abatimento;
    // An empty date, written {} in the rows, means the title must come out without a credit date.
    QDate credito;
    // Compared as read, blanks included: the CNAB 240 rows expect ten characters, such as "0810
    // ", and the Caixa CNAB 400 rows three.
    const char* motivo;
};

// Compares every title with its row and then the report with the titles. larguraSeu is the width
// of the seu número field: 25 for Itaú, 11 for Caixa CNAB 240 and 18 for Caixa CNAB 400.
void Conferir(const TBolCobranca& c, const std::vector<Esperado>& esperados, int larguraSeu)
{
    // Fatal, because the loop below indexes esperados by the title's position and must not run
    // past a shorter table.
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
        // QStringList::count matches whole lines, so the label's spacing and the accented text
        // must agree exactly. The row's text is decoded as UTF-8 here, while the codes above are
        // plain Latin-1.
        achados += relatorio.count(QStringLiteral("Tipo ocorrência  : ") + QString::fromUtf8(e.texto));
    }
    // Each title's occurrence line once per title of that occurrence.
    int linhas = 0;
    for (const QString& l : relatorio)
        linhas += l.startsWith(QStringLiteral("Tipo ocorrência  : ")) ? 1 : 0;
    // Exactly one occurrence line per title, whatever its text; this is what catches an extra or a
    // repeated line.
    EXPECT_EQ(linhas, c.Titulos.Count());
    // At least, not equal: two titles of the same occurrence would each count both of their lines
    // and add 2 + 2 = 4. With five different occurrences the sum is 5.
    EXPECT_GE(achados, c.Titulos.Count());
}

}  // namespace

// Reads one title of each of five occurrences, then checks on a single title the data that comes
// from outside the occurrence fields.
TEST(CobRetorno, ItauCnab400)
{
    TBolCobranca c;
    c.NomeArquivo = Dado("retorno-itau-cnab400.ret");
    // Set to the opposite kind on purpose, so that the check for tmRetorno below proves that the
    // reading changes it.
    c.TipoMovimento = tmRemessa;
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2025, 3, 15));
    // The values exercise each money field separately: the paid title carries expense, interest
    // and discount, and only the written-off one an abatement of 2500 centavos.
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
    // The second title, not the first, so that the cedente's data is seen to reach titles beyond
    // the one after the header.
    const TBolTitulo& t = *c.Titulos[1];
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ACME COMERCIO LTDA"));
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("11222333000181"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("56789"));
    // The cedente code and its digit are expected to equal the account: both numbers are 56789,
    // with digit 3.
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("56789"));
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("3"));
    EXPECT_EQ(t.Carteira, QStringLiteral("109"));
    EXPECT_EQ(t.EspecieDocumento, edDuplicataServico);
    // The payer's name keeps the blanks of its 30-position field, unlike the cedente's name above,
    // which is expected without padding.
    EXPECT_EQ(t.Sacado.Nome, Lf("MARIA SOUZA", 30));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
}

// In CNAB 240 a title is spread over a segment T and the segment U after it. The fixture has 13
// lines: two headers, five T, four U and two trailers, because DUP0004 has no U.
TEST(CobRetorno, CaixaCnab240)
{
    TBolCobranca c;
    c.NomeArquivo = Dado("retorno-caixa-cnab240.ret");
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 77);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2025, 3, 20));
    // The reason field comes back as ten characters even when blank, so a title without a reason
    // is expected as ten spaces and not as an empty string.
    Conferir(c,
             {{"DUP0001", "14000000000000001", toRetornoRegistroConfirmado, "Registro do título foi confirmado", 150000, 0, 0,
               0, 0, {}, "          "},
              {"DUP0002", "14000000000000002", toRetornoRegistroRecusado, "Registro do título foi recusado", 20000, 0, 0, 0, 0,
               {}, "0810      "},
              {"DUP0003", "14000000000000003", toRetornoLiquidado, "O título foi liquidado", 31050, 250, 155, 0, 0,
               QDate(2025, 3, 19), "          "},
              // A segment T without its U: the title does not take the values of the title before.
              {"DUP0004", "14000000000000004", toRetornoBaixado, "O título foi baixado", 9900, 0, 0, 0, 0, {}, "          "},
              {"DUP0005", "14000000000000005", toRetornoProtestado, "Título protestado", 45000, 900, 0, 0, 0, {},
               "          "}},
             11);
    // Index 2 is DUP0003, the paid title.
    const TBolTitulo& t = *c.Titulos[2];
    EXPECT_EQ(t.DataVencimento, QDate(2025, 4, 12));
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOAO PEREIRA"));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("PADARIA BOM PAO LTDA"));
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("11444777000161"));
    // Five digits with the leading zero kept, where the Itaú return above gives the agency in
    // four.
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
}

// The same five occurrences in Caixa's 400-position layout. Here every title has a three-digit
// reason, the confirmed and paid ones too, so a filled reason does not by itself mean a refusal.
TEST(CobRetorno, CaixaCnab400)
{
    TBolCobranca c;
    c.NomeArquivo = Dado("retorno-caixa-cnab400.ret");
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 78);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2025, 3, 20));
    Conferir(c,
             {{"DUP0011", "14000000000000011", toRetornoRegistroConfirmado, "Registro do título foi confirmado", 10000, 0, 0,
               0, 0, {}, "001"},
              {"DUP0012", "14000000000000012", toRetornoRegistroRecusado, "Registro do título foi recusado", 20000, 0, 0, 0, 0,
               {}, "099"},
              {"DUP0013", "14000000000000013", toRetornoLiquidado, "O título foi liquidado", 30000, 199, 45, 0, 0,
               QDate(2025, 3, 18), "021"},
              {"DUP0014", "14000000000000014", toRetornoBaixado, "O título foi baixado", 40000, 0, 0, 0, 0, {}, "023"},
              {"DUP0015", "14000000000000015", toRetornoProtestado, "Título protestado", 50000, 700, 0, 0, 0, {}, "025"}},
             18);
    EXPECT_EQ(c.Titulos[0]->Carteira, QStringLiteral("14"));
}

// The bank classes read the layout of their own code only.
TEST(CobRetorno, BancoDoArquivo)
{
    // The bank rules are called directly with the lines, without the component's own reading of
    // the file, so the refusals below come from the rules themselves.
    QFile f(Dado("retorno-itau-cnab400.ret"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 gives one character per byte, which keeps the record positions right. SkipEmptyParts
    // drops the empty piece after the last CR LF, which would otherwise count as a record.
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    TBolCobranca c;
    try {
        // An Itaú file, of bank 341, given to the rules of 653. Reaching ADD_FAILURE means that
        // nothing was thrown.
        BolRegrasBanco(u"653")->LerRetorno(c, linhas);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"));
    }
    try {
        // A single record of 300 characters fits neither 240 nor 400. The message is about the
        // length and not the bank, and the layout ends as laOutro.
        BolRegrasBanco(u"104")->LerRetorno(c, {QString(300, u'0')});
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Tamanho de registro inválido: 300"));
        EXPECT_EQ(c.LayoutArquivo, laOutro);
    }
    try {
        // The length is right for Caixa this time, as it also has a 400-position return, so only
        // the bank in the file can be the reason for refusing it.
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
    // The bytes end in a line feed, so the last piece of the split is empty. Each other piece
    // still has its CR, and adding the line feed back below restores CR LF.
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
        // The layout the component must show after the refusal.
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
        // A bank whose rules read no return: said so, not taken for a file without titles.
        {"retorno de outro banco", Trocar(itau, 1, 77, "237"),
         "Processamento de arquivo retorno não está disponível para o banco 237 - BRADESCO S.A.", laCNAB400},
        {"vazio", QByteArray(), "O arquivo %1 está vazio: não é um arquivo de retorno de cobrança", laCNAB400},
    };
    QTemporaryDir dir;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TBolCobranca c;
        c.NomeArquivo = dir.filePath(QStringLiteral("retorno.ret"));
        GravarBytes(c.NomeArquivo, k.conteudo);
        // Filled before the reading, and numbered 5 below, so that the checks after the refusal
        // tell what it clears from what it leaves alone.
        PreencherItau(c);
        c.NumeroArquivo = 5;
        QString esperado = QString::fromUtf8(k.mensagem);
        // Some messages do not name the file, and QString::arg prints a warning when the text has
        // no place marker.
        if (esperado.contains(u"%1"))
            esperado = esperado.arg(c.NomeArquivo);
        try {
            c.LerRetorno();
            ADD_FAILURE() << "arquivo aceito";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, esperado);
        }
        EXPECT_EQ(c.Titulos.Count(), 0);
        // The header's own number, 42 in the Itaú fixture, must not replace the 5 when the file is
        // refused.
        EXPECT_EQ(c.NumeroArquivo, 5);
        EXPECT_EQ(c.LayoutArquivo, k.layout);
    }

    // The directory holds retorno.ret by now, but no file of this name, so the missing file is
    // told apart from the empty one.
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

namespace {

// A record laid out from a table written here, field by field on a blank line; the fields must
// fit their positions and not overlap.
QString Registro(int largura, const Tabela& campos)
{
    QString linha(largura, u' ');
    // One flag per position, to report a position that two fields of the table both claim.
    QList<bool> ocupado(largura, false);
    for (const Campo& c : campos) {
        // Positions count from 1 and include both ends, so {63, 70} needs exactly 8 characters.
        // These are EXPECT checks because the fatal ones cannot be used in a function that returns
        // a value.
        EXPECT_EQ(c.valor.size(), c.ate - c.de + 1) << "posições " << c.de << "-" << c.ate;
        for (int p = c.de; p <= c.ate; ++p) {
            EXPECT_FALSE(ocupado[p - 1]) << "posição " << p;
            ocupado[p - 1] = true;
        }
        // Replaces as many characters as it puts in, so the record keeps its width. A value of the
        // wrong length would spill into the next field or leave blanks, which the size check
        // reports.
        linha.replace(c.de - 1, c.valor.size(), c.valor);
    }
    return linha;
}

// Zero-fills on the left: Zn(1000, 13) is "0000000001000". A number longer than w is not cut, and
// Registro then reports its size.
QString Zn(qint64 n, int w) { return QString::number(n).rightJustified(w, u'0'); }

// Latin-1 writes one byte per position, and every line gets its CR LF, the last one too.
void GravarLinhas(const QString& caminho, const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas)
        b += l.toLatin1() + "\r\n";
    GravarBytes(caminho, b);
}

// The bank's return of each title of a remittance, built from the return layout's table with
// the nosso número the remittance sent (taken at the remittance table's positions).
QStringList RetornoItau(const QStringList& nossos)
{
    // The header is record 000001. The later records take their number from r.size() + 1, worked
    // out before they are appended, so the first title is 000002 and, with two titles, the trailer
    // is 000004.
    QStringList r{Registro(400, {{1, 19, "02RETORNO01COBRANCA"}, {47, 76, Lf("ACME COMERCIO LTDA", 30)}, {77, 79, "341"},
                                 {95, 100, "200325"}, {109, 113, "00043"}, {395, 400, "000001"}})};
    // Occurrence "06" is the one the test expects back as toRetornoLiquidado. The money fields not
    // under test are written as zeros, not left blank.
    for (const QString& n : nossos)
        r << Registro(400, {{1, 1, "1"}, {2, 3, "02"}, {4, 17, "11222333000181"}, {18, 21, "1234"}, {24, 28, "56789"},
                            {29, 29, "3"}, {38, 62, Lf("SEU", 25)}, {63, 70, n}, {83, 85, "109"}, {109, 110, "06"},
                            {153, 165, Zn(1000, 13)}, {176, 188, Zn(0, 13)}, {215, 227, Zn(0, 13)}, {228, 240, Zn(0, 13)},
                            {241, 253, Zn(0, 13)}, {267, 279, Zn(0, 13)}, {395, 400, Zn(r.size() + 1, 6)}});
    r << Registro(400, {{1, 1, "9"}, {395, 400, Zn(r.size() + 1, 6)}});
    return r;
}

// Writes only segment T for each title, which is enough: a T without its U still makes a title, as
// DUP0004 shows.
QStringList RetornoCaixa240(const QStringList& nossos)
{
    // Two headers, the file's in lot 0000 and the lot's in 0001. The return's number, 78, is in
    // the second one.
    QStringList r{Registro(240, {{1, 3, "104"}, {4, 7, "0000"}, {8, 8, "0"}, {18, 18, "2"}, {19, 32, "11444777000161"},
                                 {73, 102, Lf("PADARIA BOM PAO LTDA", 30)}, {143, 143, "2"}, {144, 151, "20032025"}}),
                  Registro(240, {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "1"}, {9, 11, "T01"}, {184, 191, Zn(78, 8)},
                                 {192, 199, "20032025"}})};
    // Numbers the details inside the lot from 00001, apart from the line numbers of the file.
    int seq = 0;
    for (const QString& n : nossos)
        r << Registro(240, {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, Zn(++seq, 5)}, {14, 14, "T"},
                            {16, 17, "06"}, {41, 57, n}, {59, 69, Lf("SEU", 11)}, {74, 81, "10042025"},
                            {82, 96, Zn(1000, 15)}, {199, 213, Zn(0, 15)}});
    // The lot's count covers its header, its details and this trailer. r has the file header in it
    // but not yet this record, so r.size() is already right: with two titles, 4.
    r << Registro(240, {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "5"}, {18, 23, Zn(r.size(), 6)}});
    // The file's count includes this record, hence the + 1: with two titles, 5 records before it
    // and 6 in all.
    r << Registro(240, {{1, 3, "104"}, {4, 7, "9999"}, {8, 8, "9"}, {18, 23, "000001"}, {24, 29, Zn(r.size() + 1, 6)}});
    return r;
}

// Same numbering as RetornoItau, but with fields of Caixa's own: the nosso número has 17 digits at
// 56 to 72, and the file number stands at 390 to 394 instead of 109 to 113.
QStringList RetornoCaixa400(const QStringList& nossos)
{
    QStringList r{Registro(400, {{1, 19, "02RETORNO01COBRANCA"}, {47, 76, Lf("PADARIA BOM PAO LTDA", 30)}, {77, 79, "104"},
                                 {95, 100, "200325"}, {390, 394, "00078"}, {395, 400, "000001"}})};
    for (const QString& n : nossos)
        r << Registro(400, {{1, 1, "1"}, {2, 3, "02"}, {38, 55, Lf("SEU", 18)}, {56, 72, n}, {80, 82, "021"},
                            {153, 165, Zn(1000, 13)}, {176, 188, Zn(0, 13)}, {215, 227, Zn(0, 13)}, {228, 240, Zn(0, 13)},
                            {241, 253, Zn(0, 13)}, {267, 279, Zn(0, 13)}, {395, 400, Zn(r.size() + 1, 6)}});
    r << Registro(400, {{1, 1, "9"}, {395, 400, Zn(r.size() + 1, 6)}});
    return r;
}

}  // namespace

// What a remittance sends as the nosso número is what the return of its layout is read by: the
// remittance decoded at the positions of its layout table, the bank's return built from the
// return layout's table with those numbers, read by the component, each title found with the
// number of the boleto.
TEST(CobRetorno, RetornoLeONossoNumeroQueARemessaEnviou)
{
    // Each row joins one way of filling a remittance with the positions its nosso número is sent
    // at and the builder of the matching return.
    const struct {
        const char* nome;
        std::function<void(TBolCobranca&)> preencher;
        const char* tipoDetalhe;  // the remittance record of a title: its type, and segment P in CNAB 240
        int de, ate;              // the nosso número in it, by the remittance's layout table
        std::function<QStringList(const QStringList&)> retorno;
        int largura;  // the boleto's nosso número, zero-filled
    } casos[] = {
        {"Itaú CNAB 400", [](TBolCobranca& c) { PreencherItau(c); }, "1", 63, 70, RetornoItau, 8},
        {"Caixa CNAB 240", [](TBolCobranca& c) { PreencherCaixa(c, laCNAB240); }, "3P", 41, 57, RetornoCaixa240, 17},
        {"Caixa CNAB 400", [](TBolCobranca& c) { PreencherCaixa(c, laCNAB400); }, "1", 56, 72, RetornoCaixa400, 17},
    };
    QTemporaryDir dir;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TBolCobranca remessa;
        k.preencher(remessa);
        remessa.NomeArquivo = dir.filePath(QStringLiteral("ida.rem"));
        ASSERT_TRUE(remessa.GerarRemessa());
        QStringList enviados;
        const QString tipo = QString::fromLatin1(k.tipoDetalhe);
        for (const QString& l : LinhasCrLf(LerBytes(remessa.NomeArquivo))) {
            // A one-character type is looked for at position 1. "3P" means type 3 at position 8
            // and segment P at position 14, so the other segments of a title do not add its number
            // again.
            const bool detalhe = tipo.size() == 1 ? l.left(1) == tipo : (l.mid(7, 1) == tipo.left(1) && l.mid(13, 1) == tipo.mid(1));
            if (detalhe)
                enviados << l.mid(k.de - 1, k.ate - k.de + 1);
        }
        // Exactly one number per title, checked before the two lists are compared by index.
        ASSERT_EQ(enviados.size(), remessa.Titulos.Count());
        for (int i = 0; i < remessa.Titulos.Count(); ++i)
            EXPECT_EQ(enviados[i], remessa.Titulos[i]->NossoNumero.rightJustified(k.largura, u'0'));

        // A separate component, so nothing it finds can be left over from the remittance.
        TBolCobranca volta;
        volta.NomeArquivo = dir.filePath(QStringLiteral("volta.ret"));
        GravarLinhas(volta.NomeArquivo, k.retorno(enviados));
        ASSERT_TRUE(volta.LerRetorno());
        ASSERT_EQ(volta.Titulos.Count(), remessa.Titulos.Count());
        for (int i = 0; i < volta.Titulos.Count(); ++i) {
            // Compared with the zero-filled text that was sent, which is the form the return
            // brings back.
            EXPECT_EQ(volta.Titulos[i]->NossoNumero, enviados[i]);
            EXPECT_EQ(volta.Titulos[i]->TipoOcorrencia, toRetornoLiquidado);
        }
        // Shows that the built records were all recognised, with none passed over.
        EXPECT_TRUE(volta.RegistrosNaoLidos.isEmpty());
    }
}

// A record of no kind the layout knows may be a title's: it is passed over, listed with its line
// and text, and the report says so; the titles around it are read.
TEST(CobRetorno, RegistroDesconhecidoListadoNaoPerdido)
{
    const struct {
        const char* nome;
        QByteArray conteudo;
        int titulos;
        QStringList naoLidos;  // the listed records' descriptions, before the text
    } casos[] = {
        {"Itaú: detalhe do tipo 7", Trocar(Fixture("retorno-itau-cnab400.ret"), 3, 1, "7"), 4,
         {QStringLiteral("Linha 3 (registro do tipo \"7\" desconhecido)")}},
        {"Caixa 240: segmento T com outra letra", Trocar(Fixture("retorno-caixa-cnab240.ret"), 5, 14, "X"), 4,
         {QStringLiteral("Linha 5 (segmento \"X\" desconhecido)"), QStringLiteral("Linha 6 (segmento U sem o segmento T do título)")}},
        {"Caixa 240: registro do tipo 7", Trocar(Fixture("retorno-caixa-cnab240.ret"), 9, 8, "7"), 4,
         {QStringLiteral("Linha 9 (registro do tipo \"7\" desconhecido)")}},
        {"Caixa 400: detalhe do tipo 4", Trocar(Fixture("retorno-caixa-cnab400.ret"), 4, 1, "4"), 4,
         {QStringLiteral("Linha 4 (registro do tipo \"4\" desconhecido)")}},
    };
    QTemporaryDir dir;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TBolCobranca c;
        c.NomeArquivo = dir.filePath(QStringLiteral("retorno.ret"));
        GravarBytes(c.NomeArquivo, k.conteudo);
        // An unknown record does not refuse the file, unlike the defects of ArquivosRecusados.
        ASSERT_TRUE(c.LerRetorno());
        EXPECT_EQ(c.Titulos.Count(), k.titulos);
        ASSERT_EQ(c.RegistrosNaoLidos.size(), k.naoLidos.size());
        // Split without dropping empty parts, so that index numero - 1 is the line the message
        // counts from 1.
        const QStringList linhas = QString::fromLatin1(k.conteudo).split(QStringLiteral("\r\n"));
        for (int i = 0; i < k.naoLidos.size(); ++i) {
            // Takes the second word of the description: "Linha 3 (registro ..." gives 3.
            const int numero = k.naoLidos[i].section(u' ', 1, 1).toInt();
            // The record is quoted without its outer blanks, so the expected text is trimmed as
            // well.
            EXPECT_EQ(c.RegistrosNaoLidos[i], k.naoLidos[i] + QStringLiteral(": \"") + linhas[numero - 1].trimmed() + u'"');
        }
        const QStringList relatorio = c.GerarRelatorio();
        EXPECT_TRUE(relatorio.contains(QStringLiteral("REGISTROS NÃO LIDOS (%1): confira-os com o banco").arg(k.naoLidos.size())));
        for (const QString& r : c.RegistrosNaoLidos)
            EXPECT_TRUE(relatorio.contains(r));
        // The next file starts without the last one's.
        c.NomeArquivo = Dado("retorno-itau-cnab400.ret");
        // Read with the same component, which still holds the list of the file before.
        ASSERT_TRUE(c.LerRetorno());
        EXPECT_TRUE(c.RegistrosNaoLidos.isEmpty());
    }
}
