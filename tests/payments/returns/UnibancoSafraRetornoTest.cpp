// The Unibanco (500 positions) and Safra returns, from their layout tables.
#include "RetornoTestSupport.h"

#include "payments/returns/U_ProcessarRetornoSafra.h"
#include "payments/returns/U_ProcessarRetornoUnibanco.h"
#include "platform/core/Exception.h"

#include <QToolButton>

#include <functional>

namespace {

// The item's number takes ten digits here, against 15 or 11 in the type "2" records below. The
// amounts are in cents, 50000 for the document and 49900 for the payment, and dates are day,
// month, year: "181226" is 18/12/2026.
QString unibanco1(qint64 item, const QString& status, const QString& dataStatus)
{
    return Registro(500, {{1, 1, "1"}, {165, 194, B(30, "UNIBANCO FAVORECIDO")}, {195, 198, "0123"}, {199, 204, "004567"},
                          {205, 205, "8"}, {215, 217, "409"}, {273, 282, Z(10, item)}, {376, 377, status},
                          {378, 383, dataStatus}, {399, 404, "181226"}, {405, 417, Z(13, 50000)}, {488, 500, Z(13, 49900)}});
}

// The only amount, at 66-78, serves the review as both document and payment value. The digits at
// 324 and 325 belong to the agency and account given at 48-61, which gives 237/4567-8/11223-3. An
// empty ir1 leaves 384-385 blank, which with status "52" means a paid item.
QString unibanco2(const QString& subtipo, qint64 item, const QString& status, const QString& dataStatus, const QString& ir1)
{
    return Registro(500, {{1, 1, "2"}, {2, 5, "0123"}, {6, 11, "456789"}, {12, 12, "0"}, {44, 47, "0237"}, {48, 51, "4567"}, {52, 61, Z(10, 11223)}, {65, 65, subtipo},
                          {66, 78, Z(13, 42000)}, {79, 93, Z(15, item)}, {106, 135, B(30, "FAVORECIDO TIPO 2")},
                          {253, 258, "201226"}, {324, 324, "8"}, {325, 325, "3"}, {351, 356, dataStatus}, {376, 377, status},
                          {384, 385, B(2, ir1)}});
}

// In this sub-type the item's number is at 231-245, not at 79-93. The "CD" at 383-384 must reach
// the review as IR3, one position earlier than the field unibanco2 fills for IR1, so the two
// tables cannot be shared.
QString unibanco9(qint64 item, const QString& status)
{
    return Registro(500, {{1, 1, "2"}, {2, 5, "0123"}, {6, 11, "456789"}, {12, 12, "0"}, {44, 47, "0341"}, {65, 65, "9"}, {66, 78, Z(13, 7510)}, {100, 105, "191226"},
                          {106, 135, B(30, "CEDENTE BOLETO")}, {231, 245, Z(15, item)}, {253, 258, "201226"},
                          {376, 377, status}, {378, 379, "  "}, {380, 381, "  "}, {382, 382, "X"}, {383, 384, "CD"}});
}

// The date at 351-356 runs year, month, day here: "240115" is 15/01/2024, unlike the other
// records. The digit at 334 picks the word in the review's text, "1" for DARF and "2" for GPS.
QString unibanco6(qint64 item, const QString& tributo)
{
    return Registro(500, {{1, 1, "2"}, {2, 5, "0123"}, {6, 11, "456789"}, {12, 12, "0"}, {13, 42, B(30, "KORVU DEMONSTRACAO")},
                          {65, 65, "6"}, {66, 78, Z(13, 18500)}, {334, 334, tributo}, {351, 356, "240115"},
                          {357, 367, Z(11, item)}, {376, 377, "52"}});
}

class UnibancoSafraRetornoTest : public RetornoTest {};

TEST_F(UnibancoSafraRetornoTest, UnibancoRecordTypesSubTypesAndStatus)
{
    // The ID counts the lines after the first, including those that give no row. The sub-type "5"
    // line for item 4013 uses up ID 3, so the review jumps from 2 to 4.
    const QStringList linhas = {
        unibanco2("0", 4011, "52", "191226", ""),  // first line: never examined
        unibanco1(4011, "22", "191226"),
        unibanco1(4012, "17", "000000"),
        unibanco2("5", 4013, "52", "191226", ""),
        unibanco2("0", 4014, "52", "191226", ""),
        unibanco2("0", 4015, "52", "191226", "AB"),
        unibanco9(4016, "99"),
        unibanco6(4017, "2"),
        Registro(500, {{1, 1, "9"}}),
    };
    // Disabled first, so that finding it enabled after the run proves the processor did it.
    form->b_processa->setEnabled(false);
    ASSERT_TRUE(Executa(ProcessarRetornoUnibanco, Grava(linhas)));
    // Row 2 has status "17" and no date, so it has no outcome yet is still marked to process. Rows
    // 4 and 5 differ only in "AB", which turns the paid item into a rejected one and removes its
    // payment date. Row 6, with status "99", stays unmarked.
    EXPECT_EQ(Linhas({"ID", "SITUACAO", "PROCESSAR", "NUMERO_PAGAMENTO", "CAMPO_TOTAL", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO",
                      "DATA_VENCIMENTO", "DATA_PAGAMENTO", "IR1", "IR3", "TIPO", "CODIGO_BANCO"}),
              QStringList({
                  "1|OK|1|0000004011|409/0123/4567-8/UNIBANCO FAVORECIDO|500.00|499.00|18/12/2026|19/12/2026|||D|409",
                  "2||1|0000004012|409/0123/4567-8/UNIBANCO FAVORECIDO|500.00|499.00|18/12/2026||||D|409",
                  "4|OK|1|000000000004014|237/4567-8/11223-3|420.00|420.00|20/12/2026|19/12/2026|||D|409",
                  "5|REJEITADO|1|000000000004015|237/4567-8/11223-3|420.00|420.00|20/12/2026||AB||D|409",
                  "6||0|000000000004016|341/CEDENTE BOLETO|75.10|75.10|20/12/2026|||CD|D|409",
                  "7|OK|1|00000004017|409/GPS/KORVU DEMONSTRACAO|185.00|185.00|15/01/2024|15/01/2024|||D|409",
              }));
    EXPECT_TRUE(form->b_processa->isEnabled());
}

TEST_F(UnibancoSafraRetornoTest, UnibancoPaymentDateFallsBackToTheDueDateWithoutAStatusDate)
{
    // A status date that names no day still decides an outcome; the day paid is then the due date.
    ASSERT_TRUE(Executa(ProcessarRetornoUnibanco, Grava({Registro(500, {{1, 1, "0"}}), unibanco1(4011, "22", "999999"),
                                                         unibanco6(4017, "1"), Registro(500, {{1, 1, "9"}})})));
    // The first row pays on its due date, 18/12/2026, since "999999" gives no day. The tax record
    // holds a single date, and both its due date and its payment date come from it.
    EXPECT_EQ(Linhas({"SITUACAO", "DATA_PAGAMENTO", "CAMPO_TOTAL"}),
              QStringList({"OK|18/12/2026|409/0123/4567-8/UNIBANCO FAVORECIDO", "OK|15/01/2024|409/DARF/KORVU DEMONSTRACAO"}));
}

// Safra: 400 positions; the own number at 39-62 after the item kind at 38; the kinds C, L, K.
QString safra(const QString& tipoItem, const QString& numero, const QString& tipo, const QString& codigo,
              const std::vector<TCampo>& campos)
{
    // These fields are common to all kinds, and Altera refuses overlaps, so a caller can add
    // fields but not replace one of these. The due date "150124" is 15/01/2024 in each row.
    std::vector<TCampo> todos = {{38, 38, tipoItem}, {39, 62, numero}, {63, 76, Z(14, "11222333000181")}, {80, 89, B(10, "NF 4321")},
                                 {108, 108, tipo}, {109, 110, codigo}, {147, 152, "150124"}, {296, 325, B(30, "FAVORECIDO SAFRA")}};
    todos.insert(todos.end(), campos.begin(), campos.end());
    return Registro(400, todos);
}

TEST_F(UnibancoSafraRetornoTest, SafraKindsCodesAndTransfers)
{
    // A transfer of Safra's payment 401.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                           " SEQUENCIAL_CONTA_CORRENTE_DESTINO, VALOR) VALUES (4009, 401, 3, 5000)"));
    // Amount and date move with the kind: L and C have the amount at 153-165, K at 358-370; L has
    // its date at 385-390, K at 371-376. The fields must be placed to match the kind letter or the
    // reader would find blanks.
    const QStringList linhas = SafraContado({
        CabecalhoSafra("2"),
        safra("D", Z(24, 4001), "L", "12", {{153, 165, Z(13, 10000)}, {166, 168, "AB "}, {385, 390, "181226"}}),
        safra("D", Z(24, 4002), "L", "12", {{153, 165, Z(13, 10000)}, {166, 168, "AB "}, {169, 177, "AA1BB2CC3"}, {385, 390, "181226"}}),
        safra("D", Z(24, 4003), "A", "00", {}),
        safra("D", Z(24, 4004), "K", "11", {{371, 376, "181226"}}),
        safra("D", Z(24, 0), "L", "00", {{385, 390, "181226"}}),
        safra("D", Z(24, 4005), "C", "00", {{127, 129, "033"}, {153, 165, Z(13, 2500)}, {346, 352, "0001234"}, {353, 362, Z(10, 98765)}}),
        safra("D", Z(24, 4006), "K", "17", {{358, 370, Z(13, 10050)}, {371, 376, "181226"}}),
        safra("T", Z(24, 4009), "C", "00", {{127, 129, "341"}, {153, 165, Z(13, 500000)}, {346, 352, "0000457"}, {353, 362, Z(10, 12345)}}),
        Registro(400, {{1, 1, "9"}}),
    });
    form->b_processa->setEnabled(false);
    ASSERT_TRUE(Executa(ProcessarRetornoSafra, Grava(linhas)));
    // IDs 3, 4 and 5 are missing because kind A, code "11" and the number 0 give no row. Rows 1
    // and 2 differ only in 169-177, where "AA1BB2CC3" splits into AA1, BB2 and CC3 and makes the
    // item rejected, without a payment date. The "T" item 4009, inserted above as a transfer,
    // shows as type X with no title.
    EXPECT_EQ(Linhas({"ID", "SITUACAO", "TIPO", "NUMERO_PAGAMENTO", "ID_TITULO_PAGAR_MODALIDADE", "CGC", "NUMERO_TITULO", "CAMPO_TOTAL",
                      "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "IR1", "IR2", "IR3", "IR4", "IR5"}),
              QStringList({
                  "1|OK|D|4001|4001|11222333000181|NF 4321|//|100.00|0.00|15/01/2024|18/12/2026|12|AB|00|00|00",
                  "2|REJEITADO|D|4002|4002|11222333000181|NF 4321|//|100.00|0.00|15/01/2024||12|AB|AA1|BB2|CC3",
                  "6||D|4005|4005|11222333000181|NF 4321|33/0001234/98765|25.00|25.00|15/01/2024||00|00|00|00|00",
                  "7|OK|D|4006|4006|11222333000181|NF 4321|/FAVORECIDO SAFRA|100.50|100.50|15/01/2024|18/12/2026|00|00|00|00|00",
                  "8||X|4009|0|11222333000181|NF 4321|341/0000457/12345|5000.00|5000.00|15/01/2024||00|00|00|00|00",
              }));
    EXPECT_TRUE(form->b_processa->isEnabled());
}

TEST_F(UnibancoSafraRetornoTest, SafraRefusesARemittanceAndAnAcceptedPaymentWithoutADay)
{
    EXPECT_EQ(Recusa(ProcessarRetornoSafra, Grava(SafraContado({CabecalhoSafra("1"), safra("D", Z(24, 4001), "L", "00", {{385, 390, "181226"}}),
                                                                Registro(400, {{1, 1, "9"}})}))),
              MensagemRemessa("Safra 400", "1", "na posição 2"));
    // The refusal comes before any payment is taken, so the detail line, good in itself, leaves no
    // row.
    EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    // An accepted payment whose date names no day stops the run at its line.
    try {
        // A second run on the same form: Grava replaces the refused file and Executa prepares the
        // review again.
        Executa(ProcessarRetornoSafra, Grava(SafraContado({CabecalhoSafra("2"),
                                                           safra("D", Z(24, 4001), "L", "00", {{385, 390, "310226"}}),
                                                           Registro(400, {{1, 1, "9"}})})));
        // This returns from the test without throwing, so the handler below sees only what the
        // reader threw.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Linha 2 do arquivo de retorno: '310226' não é uma data válida"));
    }
}

// A status date or an amount that is no date or no number stops the run at its line, in both
// layouts, as in the others.
TEST_F(UnibancoSafraRetornoTest, DatesAndAmountsThatAreNoneStopTheRun)
{
    const struct {
        const char* nome;
        // The file is built when the case runs, inside its trace, so a mistake in its layout table
        // is reported under the case's name.
        std::function<QStringList()> arquivo;
        std::function<bool(const QStringList&)> processa;
        const char* mensagem;
    } casos[] = {
        {"Unibanco, 31 de fevereiro",
         [] { return QStringList{Registro(500, {{1, 1, "0"}}), unibanco1(4011, "22", "310226"), Registro(500, {{1, 1, "9"}})}; },
         [this](const QStringList& l) { return Executa(ProcessarRetornoUnibanco, Grava(l)); },
         "Linha 2 do arquivo de retorno: '310226' não é uma data válida"},
        {"Safra, valor com letra",
         [] {
             // The bad amount still fills its 13 positions and so passes the width check. With a
             // good date beside it, the amount is the only thing the reader can object to.
             return SafraContado({CabecalhoSafra("2"),
                                  safra("D", Z(24, 4001), "L", "00", {{153, 165, "00000001A0000"}, {385, 390, "181226"}}),
                                  Registro(400, {{1, 1, "9"}})});
         },
         [this](const QStringList& l) { return Executa(ProcessarRetornoSafra, Grava(l)); },
         "Linha 2 do arquivo de retorno: '00000001A0000' não é um valor válido (VALOR_DOCUMENTO)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.processa(c.arquivo());
            // Records the failure and goes on, so one case that is wrongly read does not hide the
            // other.
            ADD_FAILURE() << "lido";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.mensagem));
        }
    }
}

}  // namespace
