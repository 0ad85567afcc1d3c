// The collection report: its lines, and the same text read back from its PDF.
#include "CobTeste.h"

#include "support/ReportTestSupport.h"

#include <QRegularExpression>

using namespace CobTeste;

namespace {

// Entries are compared whole, so the width of 80 matters to the character. The '=' rule opens and
// closes the header; the '-' rule ends the block of a title.
const QString kIgual(80, u'=');
const QString kTraco(80, u'-');

QStringList Cabecalho(const QString& arquivo, const char* numero, const char* data, const char* layout,
                      const char* movimento)
{
    // Exactly nine entries, from rule to rule. The tests below rely on that count: they take
    // mid(0, 9) as the header and expect the first title at index 9.
    return {kIgual,
            QString(),
            QStringLiteral("Nome do arquivo  : ") + arquivo,
            QStringLiteral("Número do arquivo: ") + QString::fromLatin1(numero),
            QStringLiteral("Data do arquivo  : ") + QString::fromLatin1(data),
            QStringLiteral("Layout do arquivo: ") + QString::fromLatin1(layout),
            QStringLiteral("Tipo de movimento: ") + QString::fromUtf8(movimento),
            QString(),
            kIgual};
}

// The paid title of the Itaú return, as the report must print it.
QStringList TituloLiquidadoItau()
{
    // The block opens with a blank entry, so element 1 is the occurrence line by which the test
    // finds it. The amounts agree with one another: 2.000,00 - 5,00 + 12,34 - 3,50 = 2.003,84.
    return {QString(),
            QStringLiteral("Tipo ocorrência  : O título foi liquidado"),
            QStringLiteral("Seu número       : ") + Lf("NF 1003/1", 25),
            QStringLiteral("Nosso número     : 00000125"),
            QStringLiteral("Carteira         : 109"),
            QStringLiteral("Data crédito     : 17/03/2025"),
            QStringLiteral("Valor documento  : 2.000,00"),
            QStringLiteral("Despesa cobrança : 3,50"),
            QStringLiteral("Valor desconto   : 5,00"),
            QStringLiteral("Valor mora/juros : 12,34"),
            QStringLiteral("Valor do crédito : 2.003,84"),
            QStringLiteral("CEDENTE"),
            QStringLiteral(" Nome / CNPJ     : ACME COMERCIO LTDA / 11.222.333/0001-81"),
            QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 56789-3"),
            QStringLiteral(" Código cedente  : 56789-3"),
            QStringLiteral("SACADO"),
            QStringLiteral(" Nome / Inscrição: ") + Lf("JOSE DA SILVA", 30) + QStringLiteral(" / "),
            QString(),
            kTraco};
}

// Applied to both sides of the PDF comparison, because text taken from a PDF need not keep the
// column padding: "Data crédito     : 17/03/2025" becomes "Data crédito : 17/03/2025". The
// parameter is a copy, so the caller's string keeps its spacing.
QString SemEspacosRepetidos(QString s) { return s.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" ")).trimmed(); }

}  // namespace

TEST(CobRelatorio, SemTitulos)
{
    TBolCobranca c;
    c.NomeArquivo = QStringLiteral("/tmp/cobranca.rem");
    c.NumeroArquivo = 7;
    c.DataArquivo = QDateTime(QDate(2025, 3, 15), QTime(10, 20, 30));
    c.TipoMovimento = tmRemessaTeste;
    c.LayoutArquivo = laCNAB240;
    // The whole list is compared, so without titles the report must stop at the header's closing
    // rule.
    EXPECT_EQ(c.GerarRelatorio(),
              Cabecalho(c.NomeArquivo, "7", "15/03/2025 10:20:30", "CNAB240", "Remessa - Teste"));
    EXPECT_EQ(c.Relatorio(), c.GerarRelatorio());
}

TEST(CobRelatorio, TitulosDoRetorno)
{
    TBolCobranca c;
    c.NomeArquivo = Dado("retorno-itau-cnab400.ret");
    ASSERT_TRUE(c.LerRetorno());
    const QStringList r = c.GerarRelatorio();
    // Only the file name was set by hand; number, date, layout and movement must come from reading
    // the return. The date has no time here, unlike in the test above.
    EXPECT_EQ(r.mid(0, 9), Cabecalho(c.NomeArquivo, "42", "15/03/2025", "CNAB400", "Retorno"));
    const QStringList liquidado = TituloLiquidadoItau();
    // The block is found by its occurrence line, since its place depends on the titles before it.
    // The assertion also keeps inicio - 1 from going below the start of the list.
    const qsizetype inicio = r.indexOf(liquidado[1]);
    ASSERT_GT(inicio, 0);
    EXPECT_EQ(r.mid(inicio - 1, liquidado.size()), liquidado);
}

// A remittance title with every optional line: dates, discount by day, interest from a date,
// protest and write-off, addresses and the instructions as one entry.
TEST(CobRelatorio, TituloDaRemessa)
{
    TBolCobranca c;
    PreencherCaixa(c, laCNAB240);
    c.Titulos[0]->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    // One day after the due date of 10/04/2025; it yields the "Juros a partir de" entry expected
    // below.
    c.Titulos[0]->DataMoraJuros = QDate(2025, 4, 11);
    const QStringList r = c.GerarRelatorio();
    const QStringList esperado = {
        QString(),
        QStringLiteral("Tipo ocorrência  : Registrar o título no banco"),
        QStringLiteral("Seu número       : DUP0001"),
        QStringLiteral("Nosso número     : 14000000000000123-1"),
        QStringLiteral("Carteira         : 14"),
        QStringLiteral("Data documento   : 10/03/2025"),
        QStringLiteral("Data vencimento  : 10/04/2025"),
        QStringLiteral("Valor documento  : 1.234,56"),
        QStringLiteral("Desconto até     : 05/04/2025"),
        QStringLiteral("Vr. desconto/dia : 10,00"),
        QStringLiteral("Juros a partir de: 11/04/2025"),
        QStringLiteral("Valor juros/dia  : 0,50"),
        QStringLiteral("Protestar em     : 20/04/2025"),
        QStringLiteral("Baixar em        : 10/05/2025"),
        QStringLiteral("CEDENTE"),
        QStringLiteral(" Nome / CNPJ     : Padaria Bom Pão Ltda / 11.444.777/0001-61"),
        QStringLiteral(" Banco/Ag./Conta : 104-0 - Caixa Econ. Federal / 1234 / 987654-0"),
        QStringLiteral(" Código cedente  : 123456-7"),
        QStringLiteral("SACADO"),
        QStringLiteral(" Nome / CPF      : José da Silva / 123.456.789-09"),
    };
    ASSERT_GE(r.size(), 9 + esperado.size());
    EXPECT_EQ(r.mid(9, esperado.size()), esperado);
    // The tail of the block is reached from this label instead of a fixed index; the entries
    // around it are then checked by their distance from it.
    const qsizetype instrucoes = r.indexOf(QStringLiteral("<INSTRUÇÕES>     :"));
    ASSERT_GT(instrucoes, 0);
    EXPECT_EQ(r[instrucoes - 1], QStringLiteral(" Endereço        : Rua das Flores 100 Ap 12 - Centro - São Paulo - SP - 01310-100"));
    // The line break stays inside a single list entry, so one entry can print as several lines.
    // The PDF test has to split entries for this reason.
    EXPECT_EQ(r[instrucoes + 1], QStringLiteral("Juros de 1% ao dia\nMulta 2%"));
    EXPECT_EQ(r[instrucoes + 2], QString());
    EXPECT_EQ(r[instrucoes + 3], kTraco);
}

// The PDF carries the report's lines as text; the first page is kept as a picture for a look.
TEST(CobRelatorio, Pdf)
{
    TBolCobranca c;
    c.NomeArquivo = Dado("retorno-caixa-cnab240.ret");
    ASSERT_TRUE(c.LerRetorno());
    const QString pdf = ReportTest::OutputPath(QStringLiteral("relatorio-cobranca.pdf"));
    c.GerarRelatorioPDF(pdf);
    const QString texto = ReportTest::PdfText(pdf);
    QStringList lidas;
    for (const QString& l : texto.split(u'\n'))
        lidas << SemEspacosRepetidos(l);
    int linhas = 0;
    for (const QString& l : c.GerarRelatorio()) {
        // Multi-line entries, such as the instructions, come out of the PDF as separate lines, so
        // each part is looked up by itself.
        for (const QString& parte : l.split(u'\n')) {
            const QString esperado = SemEspacosRepetidos(parte);
            if (esperado.isEmpty())
                continue;
            // Counts the lines really looked up; without the minimum checked after the loop, an
            // empty report would pass.
            ++linhas;
            EXPECT_TRUE(lidas.contains(esperado)) << esperado.toStdString();
        }
    }
    EXPECT_GT(linhas, 60);
    // The loop compares the report only with itself, so these two literals pin actual content of
    // the return. They have one blank before the colon because lidas holds collapsed lines.
    EXPECT_TRUE(lidas.contains(QStringLiteral("Tipo ocorrência : Título protestado")));
    EXPECT_TRUE(lidas.contains(QStringLiteral("Motivo rejeição : 0810")));
    EXPECT_GE(ReportTest::PdfPageCount(pdf), 2);
}
