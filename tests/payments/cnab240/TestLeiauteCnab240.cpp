// CNAB 240 golden files of credits against records assembled here from the layout tables, field
// by field, apart from the writer's code.
#include "CenarioCnab240.h"
#include "payments/cnab240/DialetoBradescoCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"

#include <QFile>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// One line of a layout table: first and last position, counted from 1 and both included, and the
// text already filled to that width.
struct Campo {
    int de, ate;
    QString valor;
};

QString Brancos(int n) { return QString(n, u' '); }
QString Zeros(int n) { return QString(n, u'0'); }
// Fills text with blanks on the right up to n characters. It does not cut: a longer text keeps its
// length, and the width check in `Registro` then reports it.
QString Bl(int n, const QString& t) { return t + QString(n - int(t.size()), u' '); }

// A 240-position record from its table: the fields must follow one another and fill it, each
// value exactly its width.
QString Registro(std::initializer_list<Campo> campos)
{
    QString r;
    for (const Campo& c : campos) {
        // The text built so far tells where the next field must start: after 1-3 and 4-7 it has 7
        // characters, so the next field has to open at 8. A gap or an overlap in a table is thus
        // reported at the field where it occurs.
        EXPECT_EQ(c.de, r.size() + 1) << "campo " << c.de << "-" << c.ate << " fora de sequência";
        EXPECT_EQ(c.valor.size(), c.ate - c.de + 1) << "campo " << c.de << "-" << c.ate << ": \"" << c.valor.toStdString() << "\"";
        r += c.valor;
    }
    // Catches a table that ends early, which the checks on single fields cannot see. The record is
    // returned all the same, and the failure is already on the test.
    EXPECT_EQ(r.size(), 240);
    return r;
}

QStringList Golden(const char* nome)
{
    QFile f(QStringLiteral(KORVU_TEST_DATA_DIR "/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    // Read as Latin-1, each byte gives one character, so positions in the string match positions
    // in the file. A file that ends with CR LF leaves an empty last piece after the split; it is
    // checked and then dropped, otherwise the list would have one record too many.
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.last(), QString()) << "a última linha termina com CR LF";
    linhas.removeLast();
    return linhas;
}

// Bradesco: the paying company of the test scenario, positions 18-102 of both headers.
const QString kEmpresaBradesco = QStringLiteral("2") + "12345678000195" + Bl(20, "123456") + "01234" + "5" + "000000098765" + "4"
                               + " " + "KORVU INDUSTRIA E COMERCIO LTD";

// The batch number, service type and modality are the parts that change between batches; the rest
// comes from the paying company. Street and number share one field here, at 143-172, with no
// separate number field as in the Itaú header.
QString HeaderLoteBradesco(const char* lote, const char* finalidade, const char* modalidade)
{
    return Registro({{1, 3, "237"}, {4, 7, lote}, {8, 8, "1"}, {9, 9, "C"}, {10, 11, finalidade}, {12, 13, modalidade},
                     {14, 16, "045"}, {17, 17, " "}, {18, 102, kEmpresaBradesco}, {103, 142, Brancos(40)},
                     {143, 172, Bl(30, "RUA DAS ACACIAS 100")}, {173, 192, Brancos(20)}, {193, 212, Bl(20, "SAO PAULO")},
                     {213, 217, "01310"}, {218, 220, "100"}, {221, 222, "SP"}, {223, 224, "01"}, {225, 240, Brancos(16)}});
}

// The parts of a Bradesco segment A that differ between the payments of this test. Apart from
// `item`, which is filled with blanks later, each value must come at its full width: 150.00 is
// 000000000015000.
struct CreditoA {
    const char* lote;
    const char* sequencia;
    // In the records below it is 000 for a Bradesco account, 700 for a DOC to another bank and 018
    // for a TED.
    const char* camara;
    const char* banco;
    // A single digit stands on the left with a blank after it, "8 ", while Itaú puts it on the
    // right in the same two positions.
    const char* digitos;      // 42-43
    const char* item;         // seu número
    const char* valor;        // 120-134
    // Twelve characters: two for the DOC purpose, five for the TED purpose, two for the account
    // type and three blanks. A DOC fills the first part and a TED the second, never both.
    QString complemento;      // 218-229: DOC purpose, TED purpose, account type
};

QString SegmentoABradesco(const CreditoA& a)
{
    return Registro({{1, 3, "237"}, {4, 7, a.lote}, {8, 8, "3"}, {9, 13, a.sequencia}, {14, 14, "A"}, {15, 17, "000"},
                     {18, 20, a.camara}, {21, 23, a.banco}, {24, 28, "04321"}, {29, 29, "0"}, {30, 41, "000000556677"},
                     {42, 43, a.digitos}, {44, 73, Bl(30, "FORNECEDORA ACAO LTDA")}, {74, 93, Bl(20, a.item)},
                     {94, 101, "12032026"}, {102, 104, "BRL"}, {105, 119, Zeros(15)}, {120, 134, a.valor},
                     {135, 154, Brancos(20)}, {155, 162, Zeros(8)}, {163, 177, Zeros(15)}, {178, 217, Brancos(40)},
                     {218, 229, a.complemento}, {230, 230, "0"}, {231, 240, Brancos(10)}});
}

// Repeats the payment's amount at 136-150 and gives the due date, 20/03/2026, where segment A has
// the payment date, 12/03/2026. Its sequence number is the one right after its segment A.
QString SegmentoBBradesco(const char* lote, const char* sequencia, const char* valor)
{
    return Registro({{1, 3, "237"}, {4, 7, lote}, {8, 8, "3"}, {9, 13, sequencia}, {14, 14, "B"}, {15, 17, Brancos(3)},
                     {18, 18, "2"}, {19, 32, "98765432000110"}, {33, 62, Bl(30, "AV. BRASIL 500")}, {63, 82, Brancos(20)},
                     {83, 97, Bl(15, "CENTRO")}, {98, 117, Bl(20, "CAMPINAS")}, {118, 125, "13010100"}, {126, 127, "SP"},
                     {128, 135, "20032026"}, {136, 150, valor}, {151, 165, Zeros(15)}, {166, 180, Zeros(15)},
                     {181, 195, Zeros(15)}, {196, 210, Zeros(15)}, {211, 225, Brancos(15)}, {226, 226, "0"},
                     {227, 240, Brancos(14)}});
}

// `registros` includes the batch header and this trailer, so two payments of two segments each
// give 000006.
QString TrailerLoteBradesco(const char* lote, const char* registros, const char* total)
{
    return Registro({{1, 3, "237"}, {4, 7, lote}, {8, 8, "5"}, {9, 17, Brancos(9)}, {18, 23, registros}, {24, 41, total},
                     {42, 59, Zeros(18)}, {60, 65, "000000"}, {66, 240, Brancos(175)}});
}

TEST(LeiauteCnab240, BradescoCreditsGoldenFileIsTheLayoutTable)
{
    const QString header = Registro({{1, 3, "237"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, Brancos(9)}, {18, 102, kEmpresaBradesco},
                                     {103, 132, Bl(30, "BANCO BRADESCO")}, {133, 142, Brancos(10)}, {143, 143, "1"},
                                     {144, 151, "10032026"}, {152, 157, "143005"}, {158, 163, "000015"}, {164, 166, "089"},
                                     {167, 171, "01600"}, {172, 191, Brancos(20)}, {192, 240, Brancos(49)}});
    const QString semComplemento = Brancos(12);
    // Sixteen records: file header, batches of four, six and four, and file trailer. Batch 2 holds
    // two payments, and its total is 200.50 + 99.99 = 300.49, written as 30049.
    const QStringList esperado{
        header,
        // batch 1: credit to a Bradesco account
        HeaderLoteBradesco("0001", "20", "01"),
        SegmentoABradesco({"0001", "00001", "000", "237", "8 ", "D1001", "000000000015000", semComplemento}),
        SegmentoBBradesco("0001", "00002", "000000000015000"),
        TrailerLoteBradesco("0001", "000004", "000000000000015000"),
        // batch 2: DOCs, to another bank (700) and to Bradesco (000); purpose 01, checking account
        HeaderLoteBradesco("0002", "01", "03"),
        SegmentoABradesco({"0002", "00001", "700", "001", "8 ", "D1002", "000000000020050", "01" + Brancos(5) + "CC" + Brancos(3)}),
        SegmentoBBradesco("0002", "00002", "000000000020050"),
        SegmentoABradesco({"0002", "00003", "000", "237", "8 ", "D1004", "000000000009999", "01" + Brancos(5) + "CC" + Brancos(3)}),
        SegmentoBBradesco("0002", "00004", "000000000009999"),
        TrailerLoteBradesco("0002", "000006", "000000000000030049"),
        // batch 3: TED to another bank (018), purpose 10 in five positions, savings account, two digits
        HeaderLoteBradesco("0003", "10", "41"),
        SegmentoABradesco({"0003", "00001", "018", "001", "5X", "D1003", "000000000100000", Brancos(2) + "00010" + "PP" + Brancos(3)}),
        SegmentoBBradesco("0003", "00002", "000000000100000"),
        TrailerLoteBradesco("0003", "000004", "000000000000100000"),
        Registro({{1, 3, "237"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, Brancos(9)}, {18, 23, "000003"}, {24, 29, "000016"},
                  {30, 35, "000000"}, {36, 240, Brancos(205)}}),
    };
    const QStringList golden = Golden("bradesco_creditos.REM");
    // Has to be fatal: the loop indexes both lists by the golden file's size and would run past
    // the end of a shorter `esperado`.
    ASSERT_EQ(golden.size(), esperado.size());
    for (int i = 0; i < golden.size(); ++i)
        EXPECT_EQ(golden[i], esperado[i]) << "registro " << i + 1;

    // and the writer writes it
    TCenarioCnab240 c;
    // The same payments given as rows. The last one has the modality and service type of the
    // second, so it joins batch 2 although it was added after the TED; that is why D1004 stands
    // before D1003 in the table.
    c.Adiciona("01", "20", "150.00").Define("CODIGO_BANCO_FORNECEDOR", "237").Define("TIPO_DOCUMENTO", "05");
    c.Adiciona("03", "01", "200.50").Define("TIPO_CONTA_TITULO_PAGAR", "01");
    // Account type 02 becomes PP in the record, as 01 becomes CC in the DOC above. The last row
    // sets no account type and is still expected as CC.
    c.Adiciona("41", "10", "1000.00").Define("TIPO_CONTA_TITULO_PAGAR", "02").Define("DIGITO_CONTA_CORRENTE", "5X");
    c.Adiciona("03", "01", "99.99").Define("CODIGO_BANCO_FORNECEDOR", "237");
    // Compared with the table and not with the golden file, so a writer and a golden file that
    // share a mistake cannot confirm each other.
    EXPECT_EQ(c.Registros(TDialetoBradescoCnab240()), esperado);
}

// Itaú: the paying company, positions 18-102 of both headers (no agreement, no agency digit, one
// account digit in 72).
const QString kEmpresaItau = QStringLiteral("2") + "12345678000195" + Brancos(20) + "01234" + " " + "000000098765" + " " + "4"
                           + "KORVU INDUSTRIA E COMERCIO LTD";

// The service type is fixed at 20 because the four batches all use it. The street number has a
// field of its own at 173-177, zero here, even though the number is part of the address text.
QString HeaderLoteItau(const char* lote, const char* modalidade)
{
    return Registro({{1, 3, "341"}, {4, 7, lote}, {8, 8, "1"}, {9, 9, "C"}, {10, 11, "20"}, {12, 13, modalidade}, {14, 16, "040"},
                     {17, 17, " "}, {18, 102, kEmpresaItau}, {103, 142, Brancos(40)}, {143, 172, Bl(30, "RUA DAS ACACIAS 100")},
                     {173, 177, "00000"}, {178, 192, Brancos(15)}, {193, 212, Bl(20, "SAO PAULO")}, {213, 217, "01310"},
                     {218, 220, "100"}, {221, 222, "SP"}, {223, 240, Brancos(18)}});
}

// The sequence number is fixed at 00001 since each batch of this test has one payment.
// `favorecido` covers all 26 positions of bank, agency and account, because their arrangement
// changes with the bank and the modality.
QString SegmentoAItau(const char* lote, const char* favorecido, const char* item, const char* valor)
{
    return Registro({{1, 3, "341"}, {4, 7, lote}, {8, 8, "3"}, {9, 13, "00001"}, {14, 14, "A"}, {15, 17, "000"},
                     {18, 43, favorecido}, {44, 73, Bl(30, "FORNECEDORA ACAO LTDA")}, {74, 93, Bl(20, item)}, {94, 101, "12032026"},
                     {102, 104, "009"}, {105, 119, Zeros(15)}, {120, 134, valor}, {135, 154, Brancos(20)}, {155, 162, Zeros(8)},
                     {163, 177, Zeros(15)}, {178, 197, Brancos(20)}, {198, 203, Zeros(6)}, {204, 217, "98765432000110"},
                     {218, 229, Brancos(12)}, {230, 230, "0"}, {231, 240, Brancos(10)}});
}

// Nothing but the batch number varies. Positions 128-227 hold the e-mail in capitals, where the
// Bradesco segment B has the due date and amounts.
QString SegmentoBItau(const char* lote)
{
    return Registro({{1, 3, "341"}, {4, 7, lote}, {8, 8, "3"}, {9, 13, "00002"}, {14, 14, "B"}, {15, 17, Brancos(3)}, {18, 18, "2"},
                     {19, 32, "98765432000110"}, {33, 62, Bl(30, "AV. BRASIL 500")}, {63, 82, Brancos(20)}, {83, 97, Bl(15, "CENTRO")},
                     {98, 117, Bl(20, "CAMPINAS")}, {118, 125, "13010100"}, {126, 127, "SP"},
                     {128, 227, Bl(100, "FINANCEIRO@FORNECEDORA.COM.BR")}, {228, 240, Brancos(13)}});
}

QString TrailerLoteItau(const char* lote, const char* total)
{
    return Registro({{1, 3, "341"}, {4, 7, lote}, {8, 8, "5"}, {9, 17, Brancos(9)}, {18, 23, "000004"}, {24, 41, total},
                     {42, 59, Zeros(18)}, {60, 230, Brancos(171)}, {231, 240, Brancos(10)}});
}

TEST(LeiauteCnab240, ItauCreditsGoldenFileIsTheLayoutTable)
{
    QStringList esperado{Registro({{1, 3, "341"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 14, Brancos(6)}, {15, 17, "080"},
                                   {18, 102, kEmpresaItau}, {103, 132, Bl(30, "BANCO ITAU SA")}, {133, 142, Brancos(10)},
                                   {143, 143, "1"}, {144, 151, "10032026"}, {152, 157, "143005"}, {158, 166, Zeros(9)},
                                   {167, 171, Zeros(5)}, {172, 240, Brancos(69)}})};
    // One batch with its single payment. `valor` and `total` are the same amount at two widths, 15
    // digits in segment A and 18 in the trailer.
    struct Lote {
        const char* lote;
        const char* modalidade;
        const char* favorecido;  // 18-43
        const char* item;
        const char* valor;
        const char* total;
    } lotes[] = {
        // an Itaú account: "0" and the agency in four (typed "01234", its leading zero going), seven
        // zeros, the account in five, its digit
        {"0001", "01", "000341" "0" "1234" " " "0000000" "55667" " " "8", "1001", "000000000015000", "000000000000015000"},
        // another bank: the agency in five, the account in twelve, a two-character digit
        {"0002", "03", "000001" "04321" " " "000000556677" "5X", "1002", "000000000020050", "000000000000020050"},
        // a cheque at Itaú: no account
        {"0003", "02", "000341" "0" "4321" " " "0000000" "00000 0", "1003", "000000000007500", "000000000000007500"},
        // TED to another bank, a one-character digit in 43
        {"0004", "41", "000001" "04321" " " "000000556677" " 8", "1004", "000000000100000", "000000000000100000"},
    };
    // Adds the four records of each batch in file order. With the file header and trailer that
    // makes 4 x 4 + 2 = 18, the count the file trailer states.
    for (const Lote& l : lotes)
        esperado << HeaderLoteItau(l.lote, l.modalidade) << SegmentoAItau(l.lote, l.favorecido, l.item, l.valor) << SegmentoBItau(l.lote)
                 << TrailerLoteItau(l.lote, l.total);
    esperado << Registro({{1, 3, "341"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, Brancos(9)}, {18, 23, "000004"}, {24, 29, "000018"},
                          {30, 240, Brancos(211)}});
    const QStringList golden = Golden("itau_creditos.REM");
    ASSERT_EQ(golden.size(), esperado.size());
    for (int i = 0; i < golden.size(); ++i)
        EXPECT_EQ(golden[i], esperado[i]) << "registro " << i + 1;

    TCenarioCnab240 c;
    // The order of these calls sets the batch numbers 0001 to 0004, so it must follow the table's
    // 01, 03, 02, 41. This row alone changes the agency and account; the others keep the
    // scenario's 4321 and 556677.
    c.Adiciona("01", "20", "150.00").Define("CODIGO_BANCO_FORNECEDOR", "341").Define("CODIGO_AGENCIA_FORNECEDOR", "01234").Define("CONTA_CORRENTE", "55667");
    c.Adiciona("03", "20", "200.50").Define("DIGITO_CONTA_CORRENTE", "5X");
    c.Adiciona("02", "20", "75.00").Define("CODIGO_BANCO_FORNECEDOR", "341");
    c.Adiciona("41", "20", "1000.00");
    EXPECT_EQ(c.Registros(TDialetoItauCnab240()), esperado);
}

}  // namespace
