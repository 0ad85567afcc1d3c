// The CNAB 240 returns of Itaú, Santander and HSBC: their own positions, the kinds of return
// read from the codes or the header, their outcome and end rules.
#include "RetornoTestSupport.h"

#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/returns/U_ProcessarRetornoHSBC.h"
#include "payments/returns/U_ProcessarRetornoItau.h"
#include "payments/returns/U_ProcessarRetornoSantander.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include <QLabel>
#include <QSet>
#include <QToolButton>

namespace {

// Itaú's segment A: amounts at 120-134 (document) and 163-177 (paid), dates at 94-101 and 155-162.
QString itauA(const QString& numero, const QString& ocorrencias, const QString& pago = QStringLiteral("18122026"),
              const QString& banco = QStringLiteral("341"))
{
    // One-based, inclusive positions, as in the bank's layouts. The bank is a parameter because
    // Santander's tests reuse this record with 033. Document and paid amounts differ on purpose
    // (500.00 and 499.90), as do the two dates, so a reader that swapped the fields would show it.
    return Segmento(banco, 'A', {{18, 20, "000"}, {21, 23, "341"}, {24, 28, "00457"}, {29, 29, "1"}, {30, 41, Z(12, 12345)},
                                 {42, 42, "7"}, {44, 73, B(30, "ITAU FORNECEDOR")}, {74, 93, B(20, numero)}, {94, 101, "17122026"},
                                 {120, 134, Z(15, 50000)}, {155, 162, pago}, {163, 177, Z(15, 49990)}, {231, 240, B(10, ocorrencias)}});
}

QString itauJ(const QString& numero, const QString& posicao15, const QString& ocorrencias, const QString& banco = QStringLiteral("341"))
{
    // Positions 18-61 hold a 44-digit barcode starting with 520, so its first three digits come
    // back as bank 520. The same 52 at 18-19 is what a J-52 carries there, which lets one helper
    // play both records: what sets them apart in the Itaú cases is whether 183-202 names an item.
    return Segmento(banco, 'J', {{15, 15, posicao15}, {18, 61, QStringLiteral("52") + QString(42, u'0')},
                                 {62, 91, B(30, "CEDENTE J")}, {92, 99, "20122026"}, {100, 114, Z(15, 10000)},
                                 {145, 152, "18122026"}, {153, 167, Z(15, 9900)}, {183, 202, B(20, numero)},
                                 {231, 240, B(10, ocorrencias)}});
}

QString itauO(const QString& numero, const QString& barras, const QString& ocorrencias)
{
    // This record has a single amount, at 122-136, so 75.00 is expected both as the document's
    // value and as the value paid.
    return Segmento("341", 'O', {{18, 61, barras}, {66, 95, B(30, "CONCESSIONARIA O")}, {96, 103, "19122026"},
                                 {122, 136, Z(15, 7500)}, {137, 144, "18122026"}, {175, 194, B(20, numero)},
                                 {231, 240, B(10, ocorrencias)}});
}

QStringList arquivo(const QString& banco, const QStringList& detalhes, const QString& cabecalho = QString())
{
    // Without a header of its own, a test gets a plain one with no field set. The 41 at 12-13 of
    // the batch header is where the rows' FORMA_PAGAMENTO comes from.
    QStringList l = {cabecalho.isEmpty() ? Cnab240(banco, '0', {}) : cabecalho, Cnab240(banco, '1', {{12, 13, "41"}})};
    l += detalhes;
    l << Cnab240(banco, '5', {}) << Cnab240(banco, '9', {});
    // Counting comes last, once the details and both trailers are in the list.
    return Cnab240Contado(l);
}

// Expected rows are these columns joined by "|", so a value that was not set shows as nothing
// between two bars.
const QStringList kResultado = {"ID", "NUMERO_PAGAMENTO", "SITUACAO", "DATA_PAGAMENTO"};
// AGENDAMENTO is 1 for a payment accepted but still scheduled, and 0 for one paid, rejected or
// left without an outcome.
const QStringList kAgendado = {"ID", "NUMERO_PAGAMENTO", "SITUACAO", "DATA_PAGAMENTO", "AGENDAMENTO"};

class Cnab240BancosRetornoTest : public RetornoTest {};

// The codes are read in pairs: BDBD00 is BD, BD and 00, and the 00 in the third pair makes that
// row paid. AGAN has neither 00 nor BD, so its row is rejected and gets no payment date. A single
// 00 in the file is enough to make the whole file a payment confirmation (type 0); with BD and no
// 00 it is a scheduling confirmation (type 1).
TEST_F(Cnab240BancosRetornoTest, ItauKindsOfReturnAndTheirEndRules)
{
    struct Caso {
        const char* nome;
        QStringList detalhes;
        QStringList linhas;
        int tipo;
        QString caption;
        bool habilitado;
    };
    const Caso casos[] = {
        // A scheduling is an outcome to record: the processing command is open for it too.
        {"scheduling confirmed", {itauA("2031", "BD"), itauA("2032", "BD")},
         {"1|2031|OK|18/12/2026|1", "2|2032|OK|18/12/2026|1"}, 1, "Confirmação de Agendamento", true},
        {"scheduling with one rejection", {itauA("2031", "BD"), itauA("2032", "AGAN")},
         {"1|2031|OK|18/12/2026|1", "2|2032|REJEITADO||0"}, 1, "Confirmação de Agendamento", true},
        {"payments confirmed, 00 in IR3 only; a record of BD alone stays scheduled", {itauA("2031", "BDBD00"), itauA("2032", "BD")},
         {"1|2031|OK|18/12/2026|0", "2|2032|OK|18/12/2026|1"}, 0, "Confirmação de Pagamentos", true},
        {"the caption tells the file's kind, not its last record's", {itauA("2031", "00"), itauA("2032", "BD")},
         {"1|2031|OK|18/12/2026|0", "2|2032|OK|18/12/2026|1"}, 0, "Confirmação de Pagamentos", true},
        {"payment date unset: no outcome, the kind still set", {itauA("2031", "00", "00000000")},
         {"1|2031|||0"}, 0, "Confirmação de Pagamentos", true},
        {"a J-52 is tried as a J and leaves a gap", {itauJ("9999", " ", "BD"), itauJ("2033", " ", "BD")},
         {"2|2033|OK|18/12/2026|1"}, 1, "Confirmação de Agendamento", true},
        {"own number with letters names no item: listed", {itauA("20A31", "BD"), itauA("2032", "BD")},
         {"1|20A31|NÃO ENCONTRADO||0", "2|2032|OK|18/12/2026|1"}, 1, "Confirmação de Agendamento", true},
    };
    // The cases share one form, and their expected IDs start again at 1, so each run has to
    // replace the rows of the run before it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A caption no return produces: a reader that left the label alone would fail the
        // comparison below.
        form->Label8->setText(QStringLiteral("antes"));
        // The button starts in the opposite state, so the check passes only if the reader sets it.
        form->b_processa->setEnabled(!c.habilitado);
        ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(arquivo("341", c.detalhes))));
        EXPECT_EQ(Linhas(kAgendado), c.linhas);
        EXPECT_EQ(form->TipoRetorno, c.tipo);
        EXPECT_EQ(form->Label8->text(), c.caption);
        EXPECT_EQ(form->b_processa->isEnabled(), c.habilitado);
    }
}

TEST_F(Cnab240BancosRetornoTest, ItauColumnsOfEachSegment)
{
    // 44 digits: 3 for the bank, 1, 16 zeros, then the agency 0457 at 21-24 of the barcode, the
    // account 0012345 at 25-31, and 13 zeros. In the record, where the barcode starts at 18, those
    // are 38-41 and 42-48.
    const QString barras341 = QStringLiteral("341") + QStringLiteral("9") + QString(16, u'0') + QStringLiteral("0457") + QStringLiteral("0012345")
                              + QString(13, u'0');
    ASSERT_TRUE(Executa(ProcessarRetornoItau,
                        Grava(arquivo("341", {itauA("2031", "00"), itauJ("2032", "0", "00"), itauO("2033", barras341, "00"),
                                              itauO("2034", QStringLiteral("8") + QString(43, u'6'), "00")}))));
    // BANCO comes from the record or its barcode, while CODIGO_BANCO is the file's 341 in every
    // row. CAMPO_TOTAL is bank/agency-digit/account-digit when an account is known, and bank/name
    // otherwise: the barcode starting with 866 gives no account, so row 4 shows 866/CONCESSIONARIA
    // O. The account loses its leading zeros, the agency keeps them.
    EXPECT_EQ(Linhas({"ID", "FORNECEDOR", "BANCO", "AGENCIA", "CONTA_CORRENTE", "CAMPO_TOTAL", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO",
                      "DATA_VENCIMENTO", "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "CODIGO_BANCO"}),
              QStringList({"1|ITAU FORNECEDOR|341|00457|12345|341/00457-1/12345-7|500.00|499.90|17/12/2026|18/12/2026|41|341",
                           "2|CEDENTE J|520|||520/CEDENTE J|100.00|99.00|20/12/2026|18/12/2026|41|341",
                           "3|CONCESSIONARIA O|341|0457|12345|341/0457-/12345-|75.00|75.00|19/12/2026|18/12/2026|41|341",
                           "4|CONCESSIONARIA O|866|||866/CONCESSIONARIA O|75.00|75.00|19/12/2026|18/12/2026|41|341"}));
}

// Itaú's segment N of each tax form, from the bank's layout: the code at 18-19, then where the
// principal and the amount collected (14 positions each), the due date and the day paid stand.
struct TTributoItau {
    const char* nome;
    // Also the key by which the remittance test below finds a written record's form, so it must
    // stay unique in the table.
    const char* codigo;
    qint64 item;  // the demo payable of payment 203 paid by this form
    // First position, counted from 1; the field runs to principal + 13.
    int principal;
    int pago;
    // Equal to pagamento when the form has no due date. Both the record builder and the expected
    // rows test for that equality.
    int vencimento;
    int pagamento;
};
// A check when adding a form: in these rows the amount collected ends right before the first date,
// so pago + 14 = vencimento (DARF: 106 + 14 = 120), and the day paid follows 8 positions later
// (128), except for GPS, which has one date only.
const TTributoItau kTributosItau[] = {
    {"GPS", "01", 2039, 44, 86, 100, 100},       // no due date: the day of collection
    {"DARF", "02", 2040, 64, 106, 120, 128},
    {"DARF Simples", "03", 2041, 64, 106, 120, 128},
    {"GARE-SP", "05", 2042, 83, 125, 139, 147},
    {"IPVA", "07", 2043, 67, 95, 109, 117},
    {"DPVAT", "08", 2044, 67, 95, 109, 117},
};

QString itauN(const TTributoItau& t, const QString& ocorrencias)
{
    // Amounts are in cents: 185000 is the principal of 1850.00 and 186234 the 1862.34 collected.
    std::vector<TCampo> campos = {{18, 19, t.codigo}, {t.principal, t.principal + 13, Z(14, 185000)}, {t.pago, t.pago + 13, Z(14, 186234)},
                                  {166, 195, B(30, "KORVU DEMONSTRACAO LTDA")}, {196, 215, B(20, QString::number(t.item))},
                                  {231, 240, B(10, ocorrencias)}};
    // For GPS both dates would land on 100-107; only the day paid is written there, and the reader
    // is expected to show it as the due date too.
    if (t.vencimento != t.pagamento)
        campos.push_back({t.vencimento, t.vencimento + 7, "17122026"});
    campos.push_back({t.pagamento, t.pagamento + 7, "18122026"});
    return Segmento("341", 'N', campos);
}

TEST_F(Cnab240BancosRetornoTest, ItauTaxSegmentsAreReadWhereEachTaxFormKeepsItsFields)
{
    QStringList detalhes;
    QStringList esperados;
    for (const TTributoItau& t : kTributosItau) {
        // Added before the expected row is built, since detalhes.size() then gives that row's ID,
        // from 1 for GPS to 6 for DPVAT.
        detalhes << itauN(t, "00");
        esperados << QStringLiteral("%1|%2|OK|1850.00|1862.34|%3|18/12/2026|KORVU DEMONSTRACAO LTDA|341/-/-")
                         .arg(detalhes.size()).arg(t.item)
                         .arg(t.vencimento == t.pagamento ? QStringLiteral("18/12/2026") : QStringLiteral("17/12/2026"));
    }
    // A code the layout has no form for: the payment is shown without amounts or an outcome.
    detalhes << Segmento("341", 'N', {{18, 19, "99"}, {166, 195, B(30, "OUTRO TRIBUTO")}, {196, 215, B(20, "2038")}, {231, 240, B(10, "00")}});
    // The five empty columns are the outcome, both amounts and both dates. The record still
    // counts, as ID 7, although its code is 00.
    esperados << QStringLiteral("7|2038||||||OUTRO TRIBUTO|341/-/-");
    ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(arquivo("341", detalhes))));
    EXPECT_EQ(Linhas({"ID", "NUMERO_PAGAMENTO", "SITUACAO", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO",
                      "FORNECEDOR", "CAMPO_TOTAL"}),
              esperados);
    // A rejected tax payment, and one scheduled.
    ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(arquivo("341", {itauN(kTributosItau[0], "AR"), itauN(kTributosItau[4], "BD")}))));
    // Item 2039 is the GPS and 2043 the IPVA, the first and fifth rows of the table; reordering it
    // would change these numbers.
    EXPECT_EQ(Linhas(kAgendado), QStringList({"1|2039|REJEITADO||0", "2|2043|OK|18/12/2026|1"}));
}

TEST_F(Cnab240BancosRetornoTest, ItauFixtureFromTheProjectsRemittance)
{
    // Demo payment 203 as the Itaú writer sends it (credits, boletos, a bill and every tax form),
    // each payment confirmed paid: what the writer writes, its reader reads back.
    QStringList linhas = Remessa(203, GeraPagamentoEletronicoItau);
    // A file of one batch has four lines without any detail: two headers and two trailers.
    ASSERT_GT(linhas.size(), 4);
    QStringList esperados;
    QSet<QString> listados;  // each item is one row, its first record's
    int detalhes = 0;
    for (QString& l : linhas) {
        // Position 8 is the record type, 0 being the file header. A 2 at position 143 turns the
        // remittance into a return; Santander's test below shows a file with 1 there being refused
        // as a remittance.
        if (l.mid(7, 1) == u"0")
            l = Altera(l, {{143, 143, "2"}});
        if (l.mid(7, 1) != u"3")
            continue;
        const QChar segmento = l.at(13);
        // Other segments are neither changed nor counted, as the reader gives them no ID.
        if (segmento != u'A' && segmento != u'J' && segmento != u'O' && segmento != u'N')
            continue;
        // Counted before the J-52 and repeated items are skipped, because the reader's IDs advance
        // over them too; counting later would shift every ID after the first gap.
        ++detalhes;
        // A J-52 is tried as a J: its positions 183-202 name no item, so it only leaves a gap.
        if (segmento == u'J' && l.mid(17, 2) == u"52")
            continue;
        // The line is changed in place, so the file saved below carries the same answers the
        // expected rows are built from. A segment A also gets its paid date, and its paid amount
        // copied from the document amount at 120-134.
        l = Altera(l, {{231, 240, B(10, "00")}});
        if (segmento == u'A')
            l = Altera(l, {{155, 162, "18122026"}, {163, 177, l.mid(119, 15)}});
        // numero and data are positions counted from 1, as in the layout, hence the - 1 wherever
        // they reach mid(). The amounts are taken with offsets from 0: mid(162, 15) is 163-177.
        int numero = 0;
        int data = 0;
        QString valor;
        if (segmento == u'A') {
            numero = 74, data = 155, valor = l.mid(162, 15);
        } else if (segmento == u'J') {
            numero = 183, data = 145, valor = l.mid(152, 15);
        } else if (segmento == u'O') {
            numero = 175, data = 137, valor = l.mid(121, 15);
        } else {
            numero = 196;
            for (const TTributoItau& t : kTributosItau)
                if (l.mid(17, 2) == QLatin1String(t.codigo))
                    data = t.pagamento, valor = l.mid(t.pago - 1, 14);
            // data is still 0 when no form in the table has the record's code, so a tax form the
            // writer gains must be added to the table too.
            EXPECT_GT(data, 0) << "tax form " << l.mid(17, 2).toStdString();
        }
        // The record was already counted, so a repeated item leaves a gap in the IDs just as a
        // J-52 does.
        if (listados.contains(l.mid(numero - 1, 20).trimmed()))
            continue;
        listados << l.mid(numero - 1, 20).trimmed();
        // The amount is in cents, so fifteen digits ending in 50000 become 500.00.
        esperados << QStringLiteral("%1|%2|OK|%3|%4")
                         .arg(detalhes)
                         .arg(l.mid(numero - 1, 20).trimmed())
                         .arg(QDate::fromString(l.mid(data - 1, 8), QStringLiteral("ddMMyyyy")).toString(QStringLiteral("dd/MM/yyyy")))
                         .arg(QString::number(valor.toLongLong() / 100.0, 'f', 2));
    }
    // Keeps the comparison from passing on a file with few or no payments in it.
    ASSERT_GT(detalhes, 14);
    ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(linhas)));
    EXPECT_EQ(Linhas({"ID", "NUMERO_PAGAMENTO", "SITUACAO", "DATA_PAGAMENTO", "VALOR_PAGAMENTO"}), esperados);
    EXPECT_EQ(form->TipoRetorno, 0);
    // Every payable of the payment is answered once (a PIX by QR code in its A, not again in its J).
    QStringList numeros;
    for (const QString& e : esperados)
        numeros << e.section(u'|', 1, 1);
    EXPECT_EQ(numeros.size(), int(listados.size()));
    numeros.sort();
    // numeros is sorted as text, which matches a numeric ORDER BY only while the item numbers have
    // the same number of digits.
    EXPECT_EQ(numeros.join(u','),
              db.Linhas(QStringLiteral("SELECT SEQUENCIAL_ITEM_PAGAMENTO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                       " WHERE SEQUENCIAL_PAGAMENTO = 203 ORDER BY 1"))
                  .join(u','));
}

// A payment answered in several records of one file is one row of the review, its first
// record's: Itaú's PIX by QR code (segments A, B, J and its J-52) and an item answered twice.
TEST_F(Cnab240BancosRetornoTest, AnItemAnsweredInSeveralRecordsIsOneReviewRow)
{
    // The 36 characters starting at 132 end at 167, so 183-202, where a J keeps its number, are
    // blank and name no item. The last field also covers 231-240, which leaves the record without
    // occurrence codes.
    const QString j52 = Segmento("341", 'J', {{18, 19, "52"}, {132, 208, B(77, "7d9f0b7e-3c1a-4e8b-9f10-2a6c5e4d8b31")},
                                             {209, 240, B(32, "NF9005")}});
    struct Caso {
        const char* nome;
        QStringList detalhes;
        QStringList linhas;
    } casos[] = {
        {"PIX por QR Code", {itauA("2035", "00"), Segmento("341", 'B', {}), itauJ("2035", " ", "00"), j52},
         {"1|2035|OK|18/12/2026"}},
        {"o mesmo item duas vezes", {itauA("2031", "00"), itauA("2032", "00"), itauA("2031", "00")},
         {"1|2031|OK|18/12/2026", "2|2032|OK|18/12/2026"}},
        {"um número desconhecido duas vezes", {itauA("20A31", "00"), itauA("20A31", "00")}, {"1|20A31|NÃO ENCONTRADO|"}},
    };
    // The repeats come after the first record, so the IDs stay 1 and 2. A number that matches no
    // item is also listed once, not once per record.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(arquivo("341", c.detalhes))));
        EXPECT_EQ(Linhas(kResultado), c.linhas);
    }
}

QString santanderI(const QString& numero, const QString& ocorrencias)
{
    // One amount and one date: 23.45 and 18/12/2026 are expected in both the document and the
    // payment columns.
    return Segmento("033", 'I', {{33, 72, B(40, "CONTRIBUINTE DO SEGMENTO I DE NOME LONGO")}, {113, 127, Z(15, 2345)},
                                 {128, 135, "18122026"}, {136, 155, B(20, numero)}, {231, 240, B(10, ocorrencias)}});
}

TEST_F(Cnab240BancosRetornoTest, SantanderRefusesARemittance)
{
    // Set to 0 so that the 1 expected after the refusal can only come from the reader.
    form->TipoRetorno = 0;
    const QString caminho = Grava(arquivo("033", {itauA("2031", "00", "18122026", "033")}, Cnab240("033", '0', {{143, 143, "1"}})));
    EXPECT_EQ(Recusa(ProcessarRetornoSantander, caminho), MensagemRemessa("CNAB 240", "1", "na posição 143"));
    // The file holds a valid segment A, so an empty list shows that it was refused before any row
    // was listed.
    EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    EXPECT_EQ(form->TipoRetorno, 1);
}

TEST_F(Cnab240BancosRetornoTest, SantanderSegmentsAndOutcomes)
{
    struct Caso {
        const char* nome;
        QStringList detalhes;
        QStringList linhas;
        int tipo;
        QString caption;
        bool habilitado;
    };
    // 2091 has BD in its second pair and no 00, so it is scheduled even in a file of payments;
    // 2092 has both, and 00 prevails. X-2093 is listed as 2093, without its prefix. The J of 2094,
    // blank at position 15, is passed over without taking an ID, so 2095 is row 4; Itaú's reader,
    // in contrast, lists such a J when its number names an item.
    const Caso casos[] = {
        {"one 00 anywhere confirms payments; BD without 00 is scheduled",
         {itauA("2091", "AGBD", "18122026", "033"), santanderI("2092", "BD0000"), itauJ("X-2093", "0", "00", "033"),
          itauJ("2094", " ", "00", "033"), itauA("2095", "AG", "18122026", "033")},
         {"1|2091|OK|18/12/2026|1", "2|2092|OK|18/12/2026|0", "3|2093|OK|18/12/2026|0", "4|2095|REJEITADO||0"}, 0,
         "Confirmação de Pagamentos", true},
        {"no 00: a scheduling confirmation, its caption said",
         {itauA("2091", "AG", "18122026", "033"), itauA("2092", "BD", "18122026", "033")},
         {"1|2091|REJEITADO||0", "2|2092|OK|18/12/2026|1"}, 1, "Confirmação de Agendamento", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        form->Label8->setText(QStringLiteral("antes"));
        ASSERT_TRUE(Executa(ProcessarRetornoSantander, Grava(arquivo("033", c.detalhes, Cnab240("033", '0', {{143, 143, "2"}})))));
        EXPECT_EQ(Linhas(kAgendado), c.linhas);
        EXPECT_EQ(form->TipoRetorno, c.tipo);
        EXPECT_EQ(form->Label8->text(), c.caption);
        EXPECT_EQ(form->b_processa->isEnabled(), c.habilitado);
    }
    // The I segment's name, amounts and dates; J takes the file's bank code.
    ASSERT_TRUE(Executa(ProcessarRetornoSantander, Grava(arquivo("033", {santanderI("2092", "00"), itauJ("2093", "0", "00", "033")}))));
    // The file's 033 is shown as 33, and the J gets it in place of the 520 that starts its
    // barcode.
    EXPECT_EQ(Linhas({"FORNECEDOR", "BANCO", "CAMPO_TOTAL", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO"}),
              QStringList({"CONTRIBUINTE DO SEGMENTO I DE NOME LONGO|33|33/CONTRIBUINTE DO SEGMENTO I DE NOME LONGO|23.45|23.45|18/12/2026|18/12/2026",
                           "CEDENTE J|33|33/CEDENTE J|100.00|99.00|20/12/2026|18/12/2026"}));
}

// HSBC: the header's position 181 says consistency (1) or payments; batches of service type 50 are transfers.
QStringList hsbc(const QString& tipo, const QStringList& lote, const QStringList& transferencias = {})
{
    // The batch's 20 and 01 come back as TIPO_DOCUMENTO 20 and FORMA_PAGAMENTO 1 on its rows.
    QStringList l = {Cnab240("399", '0', {{181, 181, tipo}}), Cnab240("399", '1', {{10, 11, "20"}, {12, 13, "01"}})};
    l += lote;
    l << Cnab240("399", '5', {});
    // The second batch exists only when a test sends transfers; its service type 50 is what makes
    // its rows TIPO T instead of D.
    if (!transferencias.isEmpty()) {
        l << Cnab240("399", '1', {{10, 11, "50"}, {12, 13, "01"}});
        l += transferencias;
        l << Cnab240("399", '5', {});
    }
    l << Cnab240("399", '9', {});
    return Cnab240Contado(l);
}

QString hsbcA(const QString& numero, const QString& ocorrencias, const QString& data = QStringLiteral("18122026"))
{
    // The number has 16 positions here, against 20 in Itaú's A. The amount is split into whole
    // units at 122-132 and cents at 133-134: 321 and 09 make 321.09. The date at 94-101 is shown
    // as the payment date.
    return Segmento("399", 'A', {{21, 23, "399"}, {24, 28, "01234"}, {29, 29, "9"}, {30, 41, Z(12, 98765)}, {42, 42, "4"},
                                 {44, 73, B(30, "HSBC FAVORECIDO")}, {74, 89, B(16, numero)}, {94, 101, data},
                                 {122, 132, Z(11, 321)}, {133, 134, "09"}, {231, 240, B(10, ocorrencias)}});
}

TEST_F(Cnab240BancosRetornoTest, HsbcConsistencyAndPaymentFiles)
{
    struct Caso {
        const char* nome;
        QString tipo;
        QStringList lote;
        QStringList linhas;
        QString caption;
        bool habilitado;
    };
    // The same code means opposite things in the two kinds of file: under 1, BD is accepted as
    // scheduled and 00 is rejected; under 2, 00 is paid and BD is rejected. In the last case the N
    // names a real item, 2441, and still gives no row, and the A after it gets ID 1.
    const Caso casos[] = {
        // An accepted payment of a consistency file is scheduled; it is recorded so.
        {"consistency, all BD", "1", {hsbcA("2441", "BD"), hsbcA("2442", "BD")},
         {"1|2441|OK|18/12/2026|1", "2|2442|OK|18/12/2026|1"}, "Consistência de Arquivo", true},
        {"consistency, one other code", "1", {hsbcA("2441", "BD"), hsbcA("2442", "00")},
         {"1|2441|OK|18/12/2026|1", "2|2442|REJEITADO||0"}, "Consistência de Arquivo", true},
        {"payments: BD is no payment", "2", {hsbcA("2441", "00"), hsbcA("2442", "BD")},
         {"1|2441|OK|18/12/2026|0", "2|2442|REJEITADO||0"}, "Confirmação de Pagamentos", true},
        {"B, N and O pass over without counting; zeros leave no outcome", "2",
         {Segmento("399", 'B', {}), Segmento("399", 'N', {{18, 37, B(20, "2441")}}), hsbcA("2442", "00", "00000000")},
         {"1|2442|||0"}, "Confirmação de Pagamentos", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        form->b_processa->setEnabled(!c.habilitado);
        ASSERT_TRUE(Executa(ProcessarRetornoHSBC, Grava(hsbc(c.tipo, c.lote))));
        EXPECT_EQ(Linhas(kAgendado), c.linhas);
        EXPECT_EQ(form->Label8->text(), c.caption);
        EXPECT_EQ(form->b_processa->isEnabled(), c.habilitado);
    }
}

TEST_F(Cnab240BancosRetornoTest, HsbcColumnsAndTransfers)
{
    // Two transfers of HSBC's payment 243, one answered in an A, the other in a J. The J of a
    // transfer batch is looked up by positions 74-89, inside its name field. (Each item is one row
    // of the review: the same transfer in the A and the J would be listed once.)
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                           " SEQUENCIAL_CONTA_CORRENTE_DESTINO, VALOR) VALUES (2449, 243, 3, 5000), (2450, 243, 3, 321.09)"));
    // The number at 183-202 is another real item, 2441: reading a transfer's J there, as for other
    // Js, would answer the wrong payment instead of 2449. As 74-89 lies inside the name at 62-91,
    // the digits also end up in the name shown, TRANSFERENCI2449.
    const QString jTransferencia = Segmento("399", 'J', {{15, 15, " "}, {18, 61, QStringLiteral("52") + QString(42, u'0')},
                                                          {62, 73, B(12, "TRANSFERENCI")}, {74, 89, B(16, "2449")}, {90, 91, "  "},
                                                          {92, 99, "18122026"}, {145, 152, "18122026"}, {155, 165, Z(11, 5000)},
                                                          {166, 167, "00"}, {183, 202, B(20, "2441")}, {231, 240, B(10, "00")}});
    ASSERT_TRUE(Executa(ProcessarRetornoHSBC, Grava(hsbc("2", {hsbcA("2441", "00AGAR")}, {hsbcA("2450", "00"), jTransferencia}))));
    // Only the payable of the first batch fills ID_TITULO_PAGAR_MODALIDADE; the two transfers
    // leave it empty. IR2 is empty on the first row too, although its codes go on after 00 with AG
    // and AR. The agency's digit, 9 in the record, is not shown either.
    EXPECT_EQ(Linhas({"ID", "TIPO", "TIPO_DOCUMENTO", "FORMA_PAGAMENTO", "NUMERO_PAGAMENTO", "NUMERO_TITULO",
                      "ID_TITULO_PAGAR_MODALIDADE", "CAMPO_TOTAL", "VALOR_PAGAMENTO", "IR1", "IR2", "CODIGO_BANCO"}),
              QStringList({"1|D|20|1|2441|2441|2441|399/01234-/98765-4|321.09|00||399",
                           "2|T|50|1|2450|2450||399/01234-/98765-4|321.09|00||399",
                           "3|T|50|1|2449|2449||520/TRANSFERENCI2449|5000.00|00||399"}));
}

}  // namespace
