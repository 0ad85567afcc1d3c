// The rules both registers keep on a title's money: what its instalments share, and what holds
// a title from its delete and what the delete takes along. One table per rule, a row per register.
#include "shared/CicloTituloPagar.h"
#include "shared/CicloTituloReceber.h"
#include "shared/ParcelasTitulo.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

enum class TRegistroTitulo { Receber, Pagar };

// Why the delete of the title is refused, as its life cycle says (empty: it may go).
QString recusaExclusao(TRegistroTitulo registro, qint64 chave)
{
    if (registro == TRegistroTitulo::Receber)
        return CicloTituloReceber::Recusa(CicloTituloReceber::Le(chave), CicloTituloReceber::TOperacao::Exclui);
    return CicloTituloPagar::Recusa(CicloTituloPagar::Le(chave), CicloTituloPagar::TOperacao::Exclui);
}

Currency R(const char* v) { return Currency::Parse(QString::fromLatin1(v)); }

struct TColunaEsperada {
    const char* coluna;
    const char* total;
    std::vector<const char*> parcelas;  // each instalment's share, worked out by hand
};

struct TRateio {
    const char* nome;
    QList<TColunaRateada> colunas;
    QStringList nomes;  // the columns the register shares, in its order
    std::vector<TColunaEsperada> esperado;
};

// Three instalments: an amount in cents divided by 3 and cut to the cent, the rest on the last
// (50,00 = 16,66 + 16,66 + 16,68); the daily amounts kept with four places alike
// (0,3334 = 0,1111 + 0,1111 + 0,1112). Percentages and rates are not in the lists: they are copied.
TEST(RegrasTitulo, ParcelasRepartemOsValoresECopiamAsTaxas)
{
    const TRateio casos[] = {
        {"receber, multa em % e mora em % (METODO_A, METODO_C)", ColunasRateadasReceber(true, true),
         {QStringLiteral("ABATIMENTO"), QStringLiteral("DESPESAS"), QStringLiteral("VALOR_LUCRO_PERDA")},
         {{"ABATIMENTO", "50.00", {"16.66", "16.66", "16.68"}}, {"DESPESAS", "10.00", {"3.33", "3.33", "3.34"}},
          {"VALOR_LUCRO_PERDA", "0", {"0", "0", "0"}}}},
        {"receber, multa e mora em valor (METODO_C, METODO_B)", ColunasRateadasReceber(false, false),
         {QStringLiteral("ABATIMENTO"), QStringLiteral("DESPESAS"), QStringLiteral("VALOR_LUCRO_PERDA"), QStringLiteral("MULTA"),
          QStringLiteral("MORA_DIARIA")},
         {{"ABATIMENTO", "50.00", {"16.66", "16.66", "16.68"}}, {"DESPESAS", "10.00", {"3.33", "3.33", "3.34"}},
          {"VALOR_LUCRO_PERDA", "1.00", {"0.33", "0.33", "0.34"}}, {"MULTA", "20.00", {"6.66", "6.66", "6.68"}},
          {"MORA_DIARIA", "0.3334", {"0.1111", "0.1111", "0.1112"}}}},
        {"pagar, desconto em valor ($)", ColunasRateadasPagar(QStringLiteral("V")),
         {QStringLiteral("MULTA"), QStringLiteral("MORA_DIARIA"), QStringLiteral("VALOR_JUROS"), QStringLiteral("ABATIMENTO"),
          QStringLiteral("DESPESAS"), QStringLiteral("DESCONTO_DIARIO"), QStringLiteral("DESCONTO")},
         {{"MULTA", "20.00", {"6.66", "6.66", "6.68"}}, {"MORA_DIARIA", "0.33", {"0.11", "0.11", "0.11"}},
          {"VALOR_JUROS", "10.00", {"3.33", "3.33", "3.34"}}, {"ABATIMENTO", "50.00", {"16.66", "16.66", "16.68"}},
          {"DESPESAS", "0", {"0", "0", "0"}}, {"DESCONTO_DIARIO", "1.00", {"0.33", "0.33", "0.34"}},
          {"DESCONTO", "30.00", {"10.00", "10.00", "10.00"}}}},
        {"pagar, desconto em % (copiado)", ColunasRateadasPagar(QStringLiteral("P")),
         {QStringLiteral("MULTA"), QStringLiteral("MORA_DIARIA"), QStringLiteral("VALOR_JUROS"), QStringLiteral("ABATIMENTO"),
          QStringLiteral("DESPESAS"), QStringLiteral("DESCONTO_DIARIO")},
         {{"MULTA", "20.00", {"6.66", "6.66", "6.68"}}, {"ABATIMENTO", "50.00", {"16.66", "16.66", "16.68"}}}},
    };
    for (const TRateio& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList nomes;
        for (const TColunaRateada& r : c.colunas)
            nomes << r.Coluna;
        EXPECT_EQ(nomes, c.nomes);
        QMap<QString, Currency> valores;
        for (const TColunaEsperada& e : c.esperado)
            valores.insert(QString::fromLatin1(e.coluna), R(e.total));
        // A percentage on the title is not the rule's business: it never appears in the shares.
        valores.insert(QStringLiteral("JUROS_MULTA"), R("2.00"));
        const QList<QMap<QString, Currency>> parcelas = RateiaColunasParcelas(valores, c.colunas, 3);
        ASSERT_EQ(parcelas.size(), 3);
        for (const TColunaEsperada& e : c.esperado) {
            SCOPED_TRACE(e.coluna);
            Currency soma;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(parcelas[i].value(QString::fromLatin1(e.coluna)), R(e.parcelas[size_t(i)])) << "parcela " << i + 1;
                soma += parcelas[i].value(QString::fromLatin1(e.coluna));
            }
            EXPECT_EQ(soma, R(e.total));
        }
        for (const auto& p : parcelas)
            EXPECT_FALSE(p.contains(QStringLiteral("JUROS_MULTA")));
    }
    EXPECT_TRUE(RateiaColunasParcelas({}, ColunasRateadasPagar(QStringLiteral("V")), 0).isEmpty());
}

// What holds a title from its delete, on the demo: receivable 3610 and payable 5006 are free;
// each kind of settlement or payment added to them holds them, and the message names it.
TEST(RegrasTitulo, TituloLiquidadoOuPagoNaoSeExclui)
{
    TestDatabase db;
    struct Linha {
        const char* nome;
        TRegistroTitulo registro;
        int chave;
        const char* preparo;  // SQL run before the check; nullptr: none
        const char* recusa;   // nullptr: may go
    };
    const Linha linhas[] = {
        {"receber sem liquidação", TRegistroTitulo::Receber, 3610, nullptr, nullptr},
        {"receber com recebimento em conta", TRegistroTitulo::Receber, 3610,
         "INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO) VALUES (9901, 3610, 10)",
         "Operação não permitida! O título 36100/1 já tem liquidação (1 recebimento em conta corrente) e não pode ser excluído: as liquidações"
         " ficariam sem título. Nada foi gravado."},
        {"receber com baixa sem movimento", TRegistroTitulo::Receber, 3616,
         "INSERT INTO KORVU_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO) VALUES (9901, 3616, 10),"
         " (9902, 3616, 5)",
         "Operação não permitida! O título 36160 já tem liquidação (2 baixas sem movimento bancário) e não pode ser excluído: as liquidações"
         " ficariam sem título. Nada foi gravado."},
        {"receber com cheque", TRegistroTitulo::Receber, 3614,
         "INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO) VALUES (9901, 3614, 10)",
         "Operação não permitida! O título 36140 já tem liquidação (1 cheque recebido) e não pode ser excluído: as liquidações ficariam sem"
         " título. Nada foi gravado."},
        {"receber liquidado", TRegistroTitulo::Receber, 3605, nullptr,
         "Operação não permitida! O título 36050 está liquidado desde 14/09/2026 (1 baixa sem movimento bancário) e não pode ser excluído: a"
         " liquidação ficaria sem título. Nada foi gravado."},
        {"pagar sem pagamento", TRegistroTitulo::Pagar, 5006, nullptr, nullptr},
        {"pagar com pagamento", TRegistroTitulo::Pagar, 5006,
         "INSERT INTO KORVU_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO)"
         " VALUES (9901, 9901, 5006, 100)",
         "Operação não permitida! O título a pagar 7741 já tem pagamento (1 pagamento por conta corrente) e não pode ser excluído: os"
         " pagamentos ficariam sem título. Nada foi gravado."},
        {"pagar com pagamento sem movimento", TRegistroTitulo::Pagar, 5012,
         "INSERT INTO KORVU_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO) VALUES (9901, 5012, 10)",
         "Operação não permitida! O título a pagar 3390 já tem pagamento (1 pagamento sem movimento bancário) e não pode ser excluído: os"
         " pagamentos ficariam sem título. Nada foi gravado."},
        {"pagar pago", TRegistroTitulo::Pagar, 5004, "UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = '2026-12-11' WHERE SEQUENCIAL_TITULO_PAGAR = 5004",
         "Operação não permitida! O título a pagar CTE 5521 está pago desde 11/12/2026 (1 pagamento por conta corrente) e não pode ser"
         " excluído: o pagamento ficaria sem título. Nada foi gravado."},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        if (l.preparo)
            db.Exec(QString::fromUtf8(l.preparo));
        EXPECT_EQ(recusaExclusao(l.registro, l.chave), l.recusa ? QString::fromUtf8(l.recusa) : QString());
    }
}

// What a delete takes along: a payable's modality and cost rows, and nothing of anyone else's.
TEST(RegrasTitulo, ExclusaoLevaAsModalidadesECustosDoTituloPagar)
{
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (9901, 5001, 600),"
                           " (9902, 5001, 400), (9903, 5002, 1000)"));
    const auto contagem = [&db] {
        return db.Scalar(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 5001) || '/' ||"
            " (SELECT COUNT(*) FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5001) || '/' ||"
            " (SELECT COUNT(*) FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002) || '/' ||"
            " (SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 5007)"));
    };
    EXPECT_EQ(contagem(), QStringLiteral("1/2/1/2"));
    CicloTituloReceber::ExcluiDependentes(5001);  // a receivable's rows are none of a payable's: and key 5001 is no receivable
    EXPECT_EQ(contagem(), QStringLiteral("1/2/1/2"));
    CicloTituloPagar::ExcluiDependentes(5001);
    EXPECT_EQ(contagem(), QStringLiteral("0/0/1/2"));
}

}  // namespace
