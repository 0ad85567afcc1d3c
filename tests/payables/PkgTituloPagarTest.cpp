// The database routines of the payables side, called as the module calls them (Oracle text
// through the dialect): the updated, open, settled and paid values worked out by hand, the
// supplier's state, the rate of an index, the receipts' texts, the document formats; and the
// demo payables, whose amounts must add up and whose documents must be valid.
#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"
#include "platform/data/TQuery.h"
#include "shared/U_KORVU.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Checks the payables routines stored in the database against amounts, dates and texts worked out
// by hand. A test first puts the rows it needs in place, with Titulo or with an INSERT or UPDATE
// through db, then asks a routine for one value through Valor, or through Rotina when the routine
// takes a title key and a day. The query in Valor is not handed db, so it finds those rows only
// because both work on the same database. Titles keyed 7001 to 7021 are added by the tests, while
// titles 5001 to 5099 and suppliers from 1451 up are demo data, so changing the demo can break the
// tests that read them.
class PkgTituloPagarTest : public ::testing::Test {
protected:
    // One value of a statement in the suite's dialect.
    QVariant Valor(const QString& sql, const QList<QPair<QString, QVariant>>& parametros = {})
    {
        // The first field is read with no check for an empty result, so the statement must give a
        // row. The ones here select from DUAL, which has exactly one, and a routine without an
        // answer shows up as a null QVariant rather than as a missing row.
        TQuery q;
        q.SetSQLText(sql);
        for (const auto& [nome, valor] : parametros)
            q.ParamByName(nome).Value = valor;
        q.Open();
        return q.Fields(0)->Value();
    }

    double Rotina(const char* rotina, int chave, const QDate& dia)
    {
        // The routine's name cannot be a bound parameter, so it is put into the text, while the
        // key and the day are bound as :K and :D.
        return Valor(QStringLiteral("SELECT KORVU_FIN.PKG_TITULO_PAGAR.%1(:K, :D) FROM DUAL").arg(QLatin1String(rotina)),
                     {{QStringLiteral("K"), chave}, {QStringLiteral("D"), dia}})
            .toDouble();
    }

    // A payable of 1.000,00 due on Thursday 10/12/2026, with the given further columns.
    void Titulo(int chave, const QString& colunas = QString(), const QString& valores = QString())
    {
        // Both lists must name the same columns in the same order, since they are appended to the
        // two halves of the INSERT: "MULTA, MORA_DIARIA" with "20.00, 0.33" adds a fine of 20,00
        // and 0,33 a day. Columns already named here, such as TIPO_DESCONTO or the due dates,
        // cannot be passed again and are changed by an UPDATE afterwards.
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR,"
                               " DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, TIPO_DESCONTO, CODIGO_INDICE%1)"
                               " VALUES (%2, 1, 1451, 1000.00, '2026-11-20', '2026-12-10', '2026-12-10', 'V', 1%3)")
                    .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                    .arg(chave)
                    .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own TestDatabase and the
    // tests delete nothing when they finish.
    TestDatabase db;
};

// Titles 7001 to 7011 each carry one combination of charges and discounts, and the table asks for
// their value on chosen days. The days are fixed dates, not relative to today, because the weekend
// cases depend on the weekday.
TEST_F(PkgTituloPagarTest, ValorAtualizadoNaData)
{
    // Must stay equal to the due date written by Titulo, as the cases count their days from it.
    const QDate venc(2026, 12, 10);
    // Up to the due date only the 1.000,00 is owed. Five days later the fine comes in once and the
    // daily interest five times: 1000 + 20 + 5 x 0,33 = 1021,65.
    Titulo(7001, QStringLiteral("MULTA, MORA_DIARIA"), QStringLiteral("20.00, 0.33"));
    Titulo(7002, QStringLiteral("MULTA, MORA_DIARIA"), QStringLiteral("20.00, 0.33"));
    Titulo(7003, QStringLiteral("MULTA, MORA_DIARIA"), QStringLiteral("20.00, 0.33"));
    // Only the original due date moves and DATA_VENCIMENTO stays on 10/12, so the cases show which
    // of the two counts. Paid on Monday 14/12 nothing is added, but on Tuesday the days run from
    // the Saturday itself: 1000 + 20 + 3 x 0,33 = 1020,99. Counting from 10/12 would give five
    // days.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = '2026-12-12' WHERE SEQUENCIAL_TITULO_PAGAR = 7002"));  // a Saturday
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = '2026-12-13' WHERE SEQUENCIAL_TITULO_PAGAR = 7003"));  // a Sunday
    // The discount holds through its limit day: 990,00 on 08/12 and the full 1.000,00 on 09/12,
    // although the title is not yet due.
    Titulo(7004, QStringLiteral("DESCONTO, DATA_DESCONTO"), QStringLiteral("10.00, '2026-12-08'"));
    Titulo(7005, QStringLiteral("DESCONTO, DATA_DESCONTO"), QStringLiteral("5, '2026-12-08'"));
    // Titulo writes 'V', under which the discount is an amount. With 'P' the same 5 is a
    // percentage, so 1000 less 5 % gives 950,00 instead of 995,00.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET TIPO_DESCONTO = 'P' WHERE SEQUENCIAL_TITULO_PAGAR = 7005"));
    // The daily discount is multiplied by the days left to the due date: on 05/12 there are five,
    // so 1000 - 5 x 1,00 = 995,00.
    Titulo(7006, QStringLiteral("DESCONTO_DIARIO"), QStringLiteral("1.00"));
    // Without an abatement both discounts add up: 1000 - 10 - 5 x 1,00 = 985,00.
    Titulo(7007, QStringLiteral("DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO"), QStringLiteral("10.00, '2026-12-08', 1.00"));
    // With an abatement the fixed discount shuts out the daily one: 1000 - 50 - 10 = 940,00, not
    // 935,00. Title 7011 is the counterpart, where no fixed discount exists and the daily one does
    // count: 1000 - 50 - 5 = 945,00.
    Titulo(7008, QStringLiteral("DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO, ABATIMENTO"), QStringLiteral("10.00, '2026-12-08', 1.00, 50.00"));
    // Interest and slip fee are added even on the due date, with no delay needed: 1000 + 7,50 +
    // 2,50 = 1010,00.
    Titulo(7009, QStringLiteral("VALOR_JUROS, TAXA_BOLETO"), QStringLiteral("7.50, 2.50"));
    // A settled title is worth 0,00 whatever its fine says; it is asked for five days after the
    // due date, when an open one would have been charged the 20,00.
    Titulo(7010, QStringLiteral("DATA_BAIXA, VALOR_PAGO, MULTA"), QStringLiteral("'2026-12-09', 1000.00, 20.00"));
    Titulo(7011, QStringLiteral("DESCONTO_DIARIO, ABATIMENTO"), QStringLiteral("1.00, 50.00"));
    const struct {
        const char* nome;
        int chave;
        QDate dia;
        double esperado;
    } casos[] = {
        {"no vencimento", 7001, venc, 1000.00},
        {"cinco dias depois: multa e 5 x 0,33", 7001, venc.addDays(5), 1021.65},
        {"vencido no sábado, pago na segunda", 7002, QDate(2026, 12, 14), 1000.00},
        {"vencido no sábado, pago na terça: 3 dias", 7002, QDate(2026, 12, 15), 1020.99},
        {"vencido no domingo, pago na segunda", 7003, QDate(2026, 12, 14), 1000.00},
        {"desconto de 10,00 até o limite", 7004, QDate(2026, 12, 8), 990.00},
        {"desconto depois do limite", 7004, QDate(2026, 12, 9), 1000.00},
        {"desconto de 5 %", 7005, QDate(2026, 12, 8), 950.00},
        {"desconto diário: 5 dias antes", 7006, QDate(2026, 12, 5), 995.00},
        {"os dois descontos", 7007, QDate(2026, 12, 5), 985.00},
        {"com abatimento, só o desconto", 7008, QDate(2026, 12, 5), 940.00},
        {"com abatimento e só o diário", 7011, QDate(2026, 12, 5), 945.00},
        {"juros e taxa de boleto", 7009, venc, 1010.00},
        {"liquidado", 7010, venc.addDays(5), 0.00},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Rotina("VALOR_ATUALIZADO", c.chave, c.dia), c.esperado) << c.nome;
}

// Follows one title through two payments and a reversal. The open value falls by the gross amount
// of a payment and the paid value rises by its net amount, which is why the first payment has a
// gross of 410,00 and a net of 400,00.
TEST_F(PkgTituloPagarTest, AbertoLiquidadoEPagoSeguemOsPagamentos)
{
    Titulo(7021, QStringLiteral("ABATIMENTO"), QStringLiteral("50.00"));
    // 400,00 paid on 01/12 (gross 410,00 less a discount of 10,00), and 100,00 on an invoice on 05/12.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
                           " SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, DESCONTO1, VALOR_LIQUIDO, DATA) VALUES (7021, 7021, 7021, 410.00, 10.00, 400.00, '2026-12-01')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO,"
                           " DATA) VALUES (7021, 7021, 100.00, 100.00, '2026-12-05')"));
    // Before any payment the open value is already less the abatement: 1000 - 50 = 950,00.
    EXPECT_DOUBLE_EQ(Rotina("VALOR_ABERTO", 7021, QDate(2026, 11, 30)), 950.00);
    // The payment counts from its own day, and by its gross: 950 - 410 = 540,00.
    EXPECT_DOUBLE_EQ(Rotina("VALOR_ABERTO", 7021, QDate(2026, 12, 1)), 540.00);
    EXPECT_DOUBLE_EQ(Rotina("VALOR_ABERTO", 7021, QDate(2026, 12, 5)), 440.00);
    // Net amounts this time, 400 + 100 = 500,00; together with the 10,00 discount and the 50,00
    // abatement this accounts for the 560,00 no longer open.
    EXPECT_DOUBLE_EQ(Rotina("VALOR_PAGO", 7021, QDate(2026, 12, 5)), 500.00);
    // With no fine, interest or discount on the title, the updated value is just the open one.
    EXPECT_DOUBLE_EQ(Rotina("VALOR_ATUALIZADO", 7021, QDate(2026, 12, 5)), 440.00);
    // On 03/12 only the first payment has happened, so the settled value is its gross of 410,00
    // and the 100,00 of 05/12 is left out.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(:K, :D, 1) FROM DUAL"),
                           {{QStringLiteral("K"), 7021}, {QStringLiteral("D"), QDate(2026, 12, 3)}})
                         .toDouble(),
                     410.00);
    // A reversal of the invoice payment gives its 100,00 back.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, DATA)"
                           " VALUES (7021, 7021, 7022, '2026-12-06')"));
    // The reversed amount is stored negative. Adding it takes 100,00 off the paid value, 500 to
    // 400, and puts it back on the open one, 440 to 540.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
                           " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_LIQUIDO) VALUES (7021, 7021, 7021, 7022, -100.00)"));
    EXPECT_DOUBLE_EQ(Rotina("VALOR_ABERTO", 7021, QDate(2026, 12, 6)), 540.00);
    EXPECT_DOUBLE_EQ(Rotina("VALOR_PAGO", 7021, QDate(2026, 12, 6)), 400.00);
    // The list compares the values as numbers.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7021, :D) < 600"),
                    {{QStringLiteral("D"), QDate(2026, 12, 6)}})
                  .toInt(),
              1);
}

TEST_F(PkgTituloPagarTest, ValorLiquidoDoReciboEhOPagoMaisODevido)
{
    // This routine takes no day, so the part still to fall due counts in full beside what was
    // paid.
    const auto liquido = [this](int chave) {
        return Valor(QStringLiteral("SELECT KORVU_FIN.VALOR_LIQUIDO_PAGAR(:K) FROM DUAL"), {{QStringLiteral("K"), chave}}).toDouble();
    };
    EXPECT_DOUBLE_EQ(liquido(5004), 780.00);   // settled by one TED
    EXPECT_DOUBLE_EQ(liquido(5009), 600.00);   // settled by two
    EXPECT_DOUBLE_EQ(liquido(5007), 3000.00);  // 1.000,00 paid, 2.000,00 due later
}

TEST_F(PkgTituloPagarTest, SituacaoDoFornecedorIndiceEPermissao)
{
    // Returns the QVariant unconverted so that an unknown supplier, 9999 below, can be seen to
    // give null and not an empty state.
    const auto situacao = [this](int codigo) {
        return Valor(QStringLiteral("SELECT KORVU_MAT.SITUACAO_FORNECEDOR(:C) FROM DUAL"), {{QStringLiteral("C"), codigo}});
    };
    EXPECT_EQ(situacao(1451).toString(), QStringLiteral("A"));
    EXPECT_EQ(situacao(1455).toString(), QStringLiteral("B"));
    EXPECT_EQ(situacao(1456).toString(), QStringLiteral("I"));
    EXPECT_TRUE(situacao(9999).isNull());

    const QDate hoje = QDate::currentDate();
    const auto indice = [this](int codigo, const QDate& dia) {
        return Valor(QStringLiteral("SELECT KORVU_FIN.VALOR_INDICE(:I, :D) FROM DUAL"), {{QStringLiteral("I"), codigo}, {QStringLiteral("D"), dia}});
    };
    // The rate depends on the day asked for: 5,2 today, 5,15 ten days back, and null 31 days back.
    // Index 1, which Titulo writes on its payables, gives 1,0, and index 3 has no rate today,
    // which must be null because a 0 would wipe out any amount multiplied by it.
    EXPECT_DOUBLE_EQ(indice(2, hoje).toDouble(), 5.2);
    EXPECT_DOUBLE_EQ(indice(2, hoje.addDays(-10)).toDouble(), 5.15);
    EXPECT_TRUE(indice(2, hoje.addDays(-31)).isNull());
    EXPECT_DOUBLE_EQ(indice(1, hoje).toDouble(), 1.0);
    EXPECT_TRUE(indice(3, hoje).isNull());

    EXPECT_EQ(Valor(QStringLiteral("SELECT KORVU.PERMISSAO_EMPRESA(1) FROM DUAL")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT KORVU.PERMISSAO_EMPRESA(2) FROM DUAL")).toInt(), 0);
    // Removing the user's own rows first, and seeing the permission drop to 0, proves that the '*'
    // row inserted next is what grants company 1 again.
    db.Exec(QStringLiteral("DELETE FROM KORVU.USUARIO_EMPRESA WHERE NOME_USUARIO = 'KORVU'"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT KORVU.PERMISSAO_EMPRESA(1) FROM DUAL")).toInt(), 0);
    db.Exec(QStringLiteral("INSERT INTO KORVU.USUARIO_EMPRESA (NOME_USUARIO, CODIGO_EMPRESA) VALUES ('*', 1)"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT KORVU.PERMISSAO_EMPRESA(1) FROM DUAL")).toInt(), 1);
}

TEST_F(PkgTituloPagarTest, FormatosDeDocumento)
{
    // Text that is already formatted must come back unchanged, and so must text that does not fit
    // the format, such as '123' or 'ISENTO'.
    const struct {
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"SELECT KORVU.FORMATA_CNPJ('07143015000158') FROM DUAL", "07.143.015/0001-58"},
        {"SELECT KORVU.FORMATA_CNPJ('07.143.015/0001-58') FROM DUAL", "07.143.015/0001-58"},
        {"SELECT KORVU.FORMATA_CPF('31824509642') FROM DUAL", "318.245.096-42"},
        {"SELECT KORVU.FORMATA_CPF('123') FROM DUAL", "123"},
        {"SELECT KORVU.FORMATA_RG_INSCRICAO('110042490114', 'J', 'SP') FROM DUAL", "110.042.490.114"},
        {"SELECT KORVU.FORMATA_RG_INSCRICAO('ISENTO', 'F', 'SP') FROM DUAL", "ISENTO"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Valor(QString::fromLatin1(c.sql)).toString(), QString::fromUtf8(c.esperado)) << c.sql;
}

TEST_F(PkgTituloPagarTest, TextosDoReciboDosTitulosSelecionados)
{
    // The receipt routines take the selected titles from this list and not as a parameter. It is
    // emptied first so that no other key joins the texts, and 5009 goes in ahead of 5001 to show
    // that the texts follow the key order, not the order of insertion.
    LimpaClausulaIn(0);
    for (double chave : {5009.0, 5001.0, 5002.0, 5004.0})
        InsereClausulaIn(0, chave);
    // A null date asks for the selected titles whatever their payment date. The conversion to text
    // makes null and empty answers look the same, as the last check of this test relies on.
    const auto texto = [this](const char* rotina, int credor, const QVariant& data) {
        return Valor(QStringLiteral("SELECT KORVU_FIN.PKG_TITULO_PAGAR.%1(:C, :D) FROM DUAL").arg(QLatin1String(rotina)),
                     {{QStringLiteral("C"), credor}, {QStringLiteral("D"), data}})
            .toString();
    };
    const auto dia = [](int d) { return QDate::currentDate().addDays(d).toString(QStringLiteral("dd/MM/yyyy")); };
    // Cabral & Filhos' three selected titles in key order; Transportadora Rio Pardo's one.
    EXPECT_EQ(texto("CONCATENA_NUMERO_TITULO", 1451, QVariant()), QStringLiteral("NF 12001/1, NF 12001/2, NF 11870/1"));
    EXPECT_EQ(texto("CONCATENA_NUMERO_TITULO", 1453, QVariant()), QStringLiteral("CTE 5521"));
    // Three titles give only two issue dates, because a date shared by two of them is written
    // once.
    EXPECT_EQ(texto("CONCATENA_DATA_EMISSAO", 1451, QVariant()), dia(-20) + QStringLiteral(", ") + dia(-40));
    EXPECT_EQ(texto("CONCATENA_DATA_VENCIMENTO", 1451, QVariant()), dia(10) + QStringLiteral(", ") + dia(40) + QStringLiteral(", ") + dia(-2));
    EXPECT_TRUE(texto("CONCATENA_OBS_TITULO_RECIBO", 1451, QVariant()).contains(QStringLiteral("Pago em duas parcelas.")));
    // Under a layout that prints by payment date, only the titles paid on that date.
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'"));
    // The same three titles are still selected; the date now narrows them to the one paid two days
    // ago, and a day without payments leaves nothing.
    EXPECT_EQ(texto("CONCATENA_NUMERO_TITULO", 1451, QDate::currentDate().addDays(-2)), QStringLiteral("NF 11870/1"));
    EXPECT_EQ(texto("CONCATENA_NUMERO_TITULO", 1451, QDate::currentDate().addDays(-3)), QString());
}

TEST_F(PkgTituloPagarTest, OrdensDeVendaDoTitulo)
{
    // The type picks which text of the sales order comes back: "O" its ID, "F" and "C" two other
    // references. A title without an order gives an empty text.
    const auto ordem = [this](int chave, const char* tipo) {
        return Valor(QStringLiteral("SELECT KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(:K, :T) FROM DUAL"),
                     {{QStringLiteral("K"), chave}, {QStringLiteral("T"), QString::fromLatin1(tipo)}})
            .toString();
    };
    EXPECT_EQ(ordem(5010, "O"), QStringLiteral("7801"));
    EXPECT_EQ(ordem(5010, "F"), QStringLiteral("FRG-2026/0412"));
    EXPECT_EQ(ordem(5010, "C"), QStringLiteral("PO-88321"));
    EXPECT_EQ(ordem(5001, "O"), QString());
    // A second order through the due dates of another invoice.
    db.Exec(QStringLiteral("INSERT INTO KORVU_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (7802, 'LOTE 23')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (7802, 7802)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE) VALUES (5011, 7802)"));
    // The due dates tie title 5001 to two incoming invoices, 5011 leading to order 7802 and 5010
    // to order 7801. Invoice 5011 is linked first, yet the answer is "7801,7802", so the orders
    // come sorted, parted by a comma without a space.
    db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTOS_NOTA, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR)"
                           " VALUES (1, 5011, 5001), (2, 5010, 5001)"));
    EXPECT_EQ(ordem(5001, "O"), QStringLiteral("7801,7802"));
}

// The first and third queries check opposite directions: a settled title was paid the sum of its
// payments, and a title whose payments reach its value is settled. TOTAL is used because in SQLite
// it gives 0 over no rows where SUM gives null, and a comparison with null would let a title
// without payments slip through. The abatement is compared inside the SQL so that the answer is 1
// or 0, whatever way the amount would be written as text.
TEST_F(PkgTituloPagarTest, DemoDePagarSoma)
{
    // Settled titles: what was paid is the sum of their payments; partly paid ones are still open.
    const QString soma = QStringLiteral(
        "SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR BETWEEN 5001 AND 5099 AND T.DATA_BAIXA IS NOT NULL"
        "   AND T.VALOR_PAGO <> (SELECT TOTAL(P.VALOR_LIQUIDO) FROM KORVU_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)");
    // Scalar hands its value back as text, hence the quoted numbers.
    EXPECT_EQ(db.Scalar(soma), QStringLiteral("0"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 5001 AND 5099"
                                       " AND DATA_BAIXA IS NOT NULL")),
              QStringLiteral("5"));  // CTE 5521, NF 11870/1, RPA 2026/133 and the advances AD 3107, AD 2026/15
    // A demo title its payments cover whole is settled, on a date, for what they paid.
    EXPECT_EQ(db.Scalar(QStringLiteral(
                  "SELECT IFNULL(GROUP_CONCAT(T.SEQUENCIAL_TITULO_PAGAR), '') FROM KORVU_FIN.TITULO_PAGAR T"
                  " WHERE (SELECT TOTAL(P.VALOR_LIQUIDO) FROM KORVU_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
                  "       >= T.VALOR AND T.VALOR > 0 AND (T.DATA_BAIXA IS NULL OR T.VALOR_PAGO <> (SELECT TOTAL(P.VALOR_LIQUIDO)"
                  "       FROM KORVU_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))")),
              QString());
    // Every payment movement carries the amount of its payment.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TITULO P JOIN KORVU_FIN.MOVIMENTO_BANCARIO M"
                                       " ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"
                                       " WHERE P.SEQUENCIAL_PAGAMENTO_TITULO BETWEEN 5001 AND 5099 AND M.VALOR <> P.VALOR_LIQUIDO")),
              QStringLiteral("0"));
    // The modality rows of a title never commit more than its value.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR BETWEEN 5001 AND 5099"
                                       " AND T.VALOR < (SELECT TOTAL(M.VALOR) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M"
                                       "                WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)")),
              QStringLiteral("0"));
    // The abatement of NF 12001/2 is its occurrence's complement.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ABATIMENTO = 50 FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")), QStringLiteral("1"));
    // Every state a clerk meets is there.
    for (const char* estado : {"N", "V", "A", "R"})
        EXPECT_NE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 5001 AND 5099"
                                           " AND SITUACAO_APROVACAO = '%1'").arg(QLatin1String(estado))),
                  QStringLiteral("0"))
            << estado;
}

TEST_F(PkgTituloPagarTest, DocumentosDosFornecedoresDaDemoSaoValidos)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT CODIGO_FORNECEDOR, TIPO_PESSOA, CGC FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR BETWEEN 1451 AND 1470"));
    q.Open();
    int n = 0;
    // An empty result would run no check in this loop and still pass, so n is counted and compared
    // below. A supplier added to the demo between 1451 and 1470 changes that count.
    for (; !q.Eof(); q.Next(), ++n) {
        const QString cgc = q.FieldByName(QStringLiteral("CGC")).AsString();
        // The one column CGC holds either document: "J" is checked as a CNPJ and any other kind of
        // person as a CPF.
        const bool valido = q.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() == u"J" ? TCheckCGC::IsValid(cgc) : TCheckCPF::IsValid(cgc);
        EXPECT_TRUE(valido) << q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger() << " " << cgc.toStdString();
    }
    EXPECT_EQ(n, 10);  // the eight of the payables demo, the cattle producer and the feed supplier
}

}  // namespace
