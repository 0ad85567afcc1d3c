// Tables of cases per bank: check digit, free field, barcode and typeable line; printed texts;
// collection-file answers.
#include "BolCasoBanco.h"

#include "boleto/engine/cobranca/TBolCobranca.h"
#include "boleto/engine/TBolRegrasBanco.h"
#include "boleto/engine/banks/bolCob399.h"
#include "platform/core/Exception.h"

namespace {

// The 11-digit form fills the free field with nosso número (11), agency (4), payee code (8) and
// carteira (2): 00000000123 1234 87654321 18. The expected digits agree with weights 2 to 9 from
// the right, starting again at 2, and 11 minus the remainder of the sum by 11. For 123 that is 6 +
// 6 + 4 = 16, remainder 5, digit 6. Remainders 0 and 1 both give 0 here, and remainder 10 gives 1.
TEST(BolBancos, Banco001)
{
    // Holds what the cases share. BolVerificarCasos builds a new title for each case, runs this
    // function and then the case's own, so a case can replace a field set here and no change leaks
    // into the next case.
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
        t.Cedente.CodigoCedente = QStringLiteral("87654321");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("9");
        t.Carteira = QStringLiteral("18");
        // The length of this code chooses the form. Six or eight characters give the 11-digit
        // nosso número; seven give six zeros, 17 digits and the carteira, with agency and payee
        // code left out. In the seven-character case 1234567000000123 has 16 digits, so a zero
        // goes in front; its weighted sum is 156, remainder 2, digit 9.
        t.Cedente.CodigoConvenio = QStringLiteral("123456");
    };
    // The barcode is the bank code, a 9, the barcode's own digit, the factor 1016, the value
    // 0000012345 and the free field. For the first case the other 43 positions, weighted 2 to 9
    // from the right, add up to 497, remainder 2, digit 9. The typeable line splits the free field
    // into 5, 10 and 10 positions, the first part led by the bank code and the 9. Each part ends
    // in a modulo 10 digit, and the barcode digit stands alone before 1016.
    BolVerificarCasos("001", base, {
        {"11-digit form, 6-char agreement", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0000000012312348765432118"),
         QStringLiteral("00199101600000123450000000012312348765432118"),
         QStringLiteral("00190.00009 00012.312344 87654.321188 9 10160000012345")},
        {"8-char agreement keeps 11 digits", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.CodigoConvenio = QStringLiteral("12345678"); },
         QStringLiteral("6"), QStringLiteral("0000000012312348765432118"),
         QStringLiteral("00199101600000123450000000012312348765432118"),
         QStringLiteral("00190.00009 00012.312344 87654.321188 9 10160000012345")},
        {"7-char agreement: 17-digit form", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1234567000000123"); t.Cedente.CodigoConvenio = QStringLiteral("1234567"); },
         QStringLiteral("9"), QStringLiteral("0000000123456700000012318"),
         QStringLiteral("00197101600000123450000000123456700000012318"),
         QStringLiteral("00190.00009 00123.456709 00000.123182 7 10160000012345")},
        {"long nosso numero cut to 11", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("99912345678901"); },
         QStringLiteral("0"), QStringLiteral("1234567890112348765432118"),
         QStringLiteral("00198101600000123451234567890112348765432118"),
         QStringLiteral("00191.23454 67890.112344 87654.321188 8 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("0"), QStringLiteral("0000000001412348765432118"),
         QStringLiteral("00191101600000123450000000001412348765432118"),
         QStringLiteral("00190.00009 00001.412345 87654.321188 1 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("0000000000612348765432118"),
         QStringLiteral("00195101600000123450000000000612348765432118"),
         QStringLiteral("00190.00009 00000.612341 87654.321188 5 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("1"), QStringLiteral("0000000000512348765432118"),
         QStringLiteral("00192101600000123450000000000512348765432118"),
         QStringLiteral("00190.00009 00000.512343 87654.321188 2 10160000012345")},
    });
}

// The free field is agency (4), account (7), account digit, nosso número (7), its digit, carteira
// (2) and three zeros. For the first case that reads 0016 0123456 7 0000123 6 21 000. Unlike the
// 11-digit form of bank 001, the nosso número digit is part of the barcode, so a wrong digit also
// changes the barcode digit and the third part of the typeable line.
TEST(BolBancos, Banco004)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0016");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1");
        // Six digits for a field of seven places: the free field must show 0123456, filled with a
        // zero on the left. The payee code set below has seven digits and does not enter the free
        // field; it belongs to the printed agency text.
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("123456");
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("21");
    };
    // The long case must keep the last seven digits, 3456789, and take the digit from those alone:
    // 18 + 24 + 28 + 30 + 30 + 28 + 24 = 182, remainder 6, digit 5. The three remainder cases use
    // the smallest sums that reach the edges: 14 gives 8 + 3 = 11, 6 gives 12 and 5 gives 10.
    BolVerificarCasos("004", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0016012345670000123621000"),
         QStringLiteral("00495101600000123450016012345670000123621000"),
         QStringLiteral("00490.01605 12345.670009 01236.210009 5 10160000012345")},
        {"long nosso numero loses its first digits", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123456789"); },
         QStringLiteral("5"), QStringLiteral("0016012345673456789521000"),
         QStringLiteral("00499101600000123450016012345673456789521000"),
         QStringLiteral("00490.01605 12345.673458 67895.210002 9 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("0"), QStringLiteral("0016012345670000014021000"),
         QStringLiteral("00496101600000123450016012345670000014021000"),
         QStringLiteral("00490.01605 12345.670009 00140.210006 6 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("0016012345670000006021000"),
         QStringLiteral("00491101600000123450016012345670000006021000"),
         QStringLiteral("00490.01605 12345.670009 00060.210002 1 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("1"), QStringLiteral("0016012345670000005121000"),
         QStringLiteral("00491101600000123450016012345670000005121000"),
         QStringLiteral("00490.01605 12345.670009 00051.210003 1 10160000012345")},
    });
}

// The nosso número has two digits here. The first comes from weights starting at 2 on the right;
// the second weighs the number with the first digit added, going on up to 10 for eight digits. For
// 123 the first sum is 16, digit 6; then 1236 gives 12 + 9 + 8 + 5 = 34, remainder 1, digit 0, so
// the answer is 60. For 12345678 the sums are 156 and 210, which give 90.
TEST(BolBancos, Banco021)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        t.Cedente.CodigoCedente = QStringLiteral("12345678901");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("2");
        // Account and account digit form one block of eleven places, 00012345678. The agency and
        // the payee code set above stay out of the free field and are used in the printed text.
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567");
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("8");
        t.Carteira = QStringLiteral("11");
    };
    // The free field is nosso número (8), account block (11), a 4, the bank code 021 and two key
    // digits over the 23 positions before them. The first is modulo 10, the second modulo 11 with
    // weights 2 to 7 and the first digit included. In the worked example the first comes out as 6,
    // and the second sum is 243, remainder 1, which has no digit. The first is then raised to 7,
    // the sum becomes 245, remainder 3, and the pair is 78.
    BolVerificarCasos("021", base, {
        {"worked example", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("60"), QStringLiteral("0000012300012345678402178"),
         QStringLiteral("02193101600000123450000012300012345678402178"),
         QStringLiteral("02190.00007 12300.012346 56784.021786 3 10160000012345")},
        {"long nosso numero", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("9912345678"); },
         QStringLiteral("90"), QStringLiteral("1234567800012345678402103"),
         QStringLiteral("02194101600000123451234567800012345678402103"),
         QStringLiteral("02191.23452 67800.012345 56784.021034 4 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("06"), QStringLiteral("0000001400012345678402189"),
         QStringLiteral("02194101600000123450000001400012345678402189"),
         QStringLiteral("02190.00007 01400.012348 56784.021893 4 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("04"), QStringLiteral("0000000600012345678402184"),
         QStringLiteral("02191101600000123450000000600012345678402184"),
         QStringLiteral("02190.00007 00600.012348 56784.021844 1 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("15"), QStringLiteral("0000000500012345678402198"),
         QStringLiteral("02194101600000123450000000500012345678402198"),
         QStringLiteral("02190.00007 00500.012349 56784.021984 4 10160000012345")},
    });
}

// The free field is a 9, payee code (7), nosso número (12), its digit, a 0 and carteira (3): 9
// 1234567 000001234567 9 0 101. The agency is set but does not enter it.
TEST(BolBancos, Banco033)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("3456");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Carteira = QStringLiteral("101");
    };
    // Zeros in front add nothing to the weighted sum, so the seven-digit number has the same digit
    // in both widths: 1234567 gives 112, remainder 2, digit 9. The eight-digit 12345678 gives 156,
    // also remainder 2 and digit 9. The two widths show only in the printed text, where seven
    // digits stay seven and eight are filled up to twelve; TextosImpressos holds both.
    BolVerificarCasos("033", base, {
        {"7 digits: 00000 in front", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1234567"); },
         QStringLiteral("9"), QStringLiteral("9123456700000123456790101"),
         QStringLiteral("03391101600000123459123456700000123456790101"),
         QStringLiteral("03399.12347 56700.000120 34567.901011 1 10160000012345")},
        {"8 digits: 12-digit form", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("12345678"); },
         QStringLiteral("9"), QStringLiteral("9123456700001234567890101"),
         QStringLiteral("03391101600000123459123456700001234567890101"),
         QStringLiteral("03399.12347 56700.001235 45678.901013 1 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("0"), QStringLiteral("9123456700000000001400101"),
         QStringLiteral("03392101600000123459123456700000000001400101"),
         QStringLiteral("03399.12347 56700.000005 00014.001010 2 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("9123456700000000000600101"),
         QStringLiteral("03397101600000123459123456700000000000600101"),
         QStringLiteral("03399.12347 56700.000005 00006.001010 7 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("1"), QStringLiteral("9123456700000000000510101"),
         QStringLiteral("03398101600000123459123456700000000000510101"),
         QStringLiteral("03399.12347 56700.000005 00005.101019 8 10160000012345")},
    });
}

// The free field is payee code (12), nosso número (10), carteira (2) and one last position, which
// is 3 in these cases. There is no nosso número digit in it, so the digit column can change with
// the barcode left as it is; the two must be checked apart.
TEST(BolBancos, Banco094)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("9");
        t.Cedente.CodigoCedente = QStringLiteral("123456789012");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("3");
        t.Carteira = QStringLiteral("21");
    };
    // The expected digits agree with a sum over carteira and nosso número together, with weights 2
    // to 7 from the right. Carteira 21 adds 1 x 6 + 2 x 7 = 20. So 123 gives 16 + 20 = 36,
    // remainder 3, digit 8; 1 gives 22, remainder 0, digit 0; 7 gives 34, remainder 1, printed as
    // the letter P; 6 gives 32, remainder 10, digit 1. Since P can be the answer, the digit is
    // text and cannot be held as a number.
    BolVerificarCasos("094", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("8"), QStringLiteral("1234567890120000000123213"),
         QStringLiteral("09496101600000123451234567890120000000123213"),
         QStringLiteral("09491.23459 67890.120008 00001.232131 6 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("0"), QStringLiteral("1234567890120000000001213"),
         QStringLiteral("09492101600000123451234567890120000000001213"),
         QStringLiteral("09491.23459 67890.120008 00000.012138 2 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("P"), QStringLiteral("1234567890120000000007213"),
         QStringLiteral("09495101600000123451234567890120000000007213"),
         QStringLiteral("09491.23459 67890.120008 00000.072132 5 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("1"), QStringLiteral("1234567890120000000006213"),
         QStringLiteral("09491101600000123451234567890120000000006213"),
         QStringLiteral("09491.23459 67890.120008 00000.062133 1 10160000012345")},
    });
}

// The free field is agency (4), carteira (2), nosso número (11), account (7) and a closing 0: 3010
// 09 00000000123 0098765 0. Banks 208, 237, 274, 329 and 457 expect this same order when no
// correspondent is set.
TEST(BolBancos, Banco133)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("3010");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1");
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
        // The carteira weighs in the digit, so changing it moves all four cases below. With
        // weights 2 to 7 over carteira and eleven digits, the 9 falls on weight 7 and adds 63.
        t.Carteira = QStringLiteral("09");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    };
    // With the 63 of the carteira the sums are 79 for 123, 77 for 7, 67 for 2 and 65 for 1. Their
    // remainders 2, 0, 1 and 10 give 9, 0, P and 1. The letter P stays out of the barcode, because
    // the free field of this bank does not carry the digit.
    BolVerificarCasos("133", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("9"), QStringLiteral("3010090000000012300987650"),
         QStringLiteral("13394101600000123453010090000000012300987650"),
         QStringLiteral("13393.01002 90000.000019 23009.876501 4 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("0"), QStringLiteral("3010090000000000700987650"),
         QStringLiteral("13396101600000123453010090000000000700987650"),
         QStringLiteral("13393.01002 90000.000001 07009.876504 6 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("P"), QStringLiteral("3010090000000000200987650"),
         QStringLiteral("13395101600000123453010090000000000200987650"),
         QStringLiteral("13393.01002 90000.000001 02009.876505 5 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("1"), QStringLiteral("3010090000000000100987650"),
         QStringLiteral("13397101600000123453010090000000000100987650"),
         QStringLiteral("13393.01002 90000.000001 01009.876507 7 10160000012345")},
    });
}

// Correspondent 422 puts a year into the free field, the digit and the printed nosso número:
// the title's (issue date, else processing date), so the boleto printed again next year is the
// same boleto with the same barcode.
TEST(BolBancos, Correspondente422TomaOAnoDoTitulo)
{
    // Both banks take correspondent 422, so the rule is checked through each of them. The title is
    // built once for each bank and kept through all the dates below: only the clock moves, and a
    // difference can come from nothing else.
    for (const char* banco : {"237", "208"}) {
        SCOPED_TRACE(banco);
        auto t = BolTituloBase(banco);
        t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567");
        t->Carteira = QStringLiteral("9");
        t->NossoNumero = QStringLiteral("123");
        t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
        // The issue date ranks above the other sources of the year. It is set in 2024 so that it
        // differs from the 2025 and 2026 clocks used in the loop.
        t->DataDocumento = QDate(2024, 11, 20);
        QString codigo, digito, nosso;
        // The first date falls in the title's own year and its results become the reference; the
        // later two stand for the boleto printed again in the following years. The clock object
        // lives for one pass, so it is cleared before the next date is set.
        for (const QDate hoje : {QDate(2024, 11, 20), QDate(2025, 6, 15), QDate(2026, 1, 2)}) {
            SCOPED_TRACE(hoje.toString(Qt::ISODate).toStdString());
            BolRelogioFixo relogio(hoje);
            const QString campo = BolCampoLivreCodigoBarra(*t);
            EXPECT_EQ(campo.mid(6, 2), QStringLiteral("24"));  // 7-8: the title's year
            // An empty codigo marks the first pass. The barcode, digit and printed number read
            // there are what the later passes must repeat.
            if (codigo.isEmpty()) {
                codigo = t->CodigoBarra().Codigo, digito = t->DigitoNossoNumero(), nosso = BolFormatar(*t).nosso;
                // The two banks print different texts, so the start is compared for 237 alone:
                // carteira 09, a slash and the year 24. For 208 the test only asks that the text
                // stays the same.
                if (QLatin1String(banco) == QLatin1String("237")) {
                    EXPECT_TRUE(nosso.startsWith(QStringLiteral("09/24"))) << nosso.toStdString();
                }
            }
            EXPECT_EQ(t->CodigoBarra().Codigo, codigo);
            EXPECT_EQ(t->DigitoNossoNumero(), digito);
            EXPECT_EQ(BolFormatar(*t).nosso, nosso);
        }
        // Without an issue date the processing date's year, then the current one.
        t->DataDocumento = QDate();
        // No clock is fixed at this point. The processing date has to decide the year by itself,
        // whatever the day of the run.
        t->DataProcessamento = QDate(2023, 5, 5);
        EXPECT_EQ(BolCampoLivreCodigoBarra(*t).mid(6, 2), QStringLiteral("23"));
        t->DataProcessamento = QDate();
        // With both dates empty the clock is the last source left. A year far from 2023 and 2024
        // shows that neither of the earlier dates is remembered by the title.
        BolRelogioFixo relogio(QDate(2027, 3, 1));
        EXPECT_EQ(BolCampoLivreCodigoBarra(*t).mid(6, 2), QStringLiteral("27"));
    }
}

// Without a correspondent the free field and digit follow bank 133: agency, carteira, 11 digits,
// account and 0, with the digit over carteira and nosso número. BancoCorrespondente can change the
// digit, the free field or both, and the cases below take its values one by one.
TEST(BolBancos, Banco208)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("8");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
        t.Carteira = QStringLiteral("9");
        // Account and payee code are the same number in this table. Correspondent 229 puts the
        // payee code where the account goes, so its free field equals the plain one here; in
        // Banco237, where the two differ, the same correspondent gives another barcode.
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567");
    };
    // Correspondent 320 changes the digit from 9 to 4 and leaves free field, barcode and line as
    // they were. Correspondent 422 splits the eleven places of the nosso número into year 25,
    // eight digits and a digit of their own: 25 00000123 6. The outer digit is then taken over 09
    // and these eleven: 34 from 1236, 25 and 12 from the year and 63 from the carteira make 134,
    // remainder 2, digit 9. It equals the plain digit of 123 by chance, so the barcode is what
    // tells the two apart.
    BolVerificarCasos("208", base, {
        {"no correspondent", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("9"), QStringLiteral("0001090000000012312345670"),
         QStringLiteral("20897101600000123450001090000000012312345670"),
         QStringLiteral("20890.00109 90000.000019 23123.456701 7 10160000012345")},
        {"correspondent 320", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("45"); },
         QStringLiteral("4"), QStringLiteral("0001090000000012312345670"),
         QStringLiteral("20897101600000123450001090000000012312345670"),
         QStringLiteral("20890.00109 90000.000019 23123.456701 7 10160000012345")},
        {"correspondent 422 carries the year", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); },
         QStringLiteral("9"), QStringLiteral("0001092500000123612345670"),
         QStringLiteral("20891101600000123450001092500000123612345670"),
         QStringLiteral("20890.00109 92500.000127 36123.456703 1 10160000012345")},
        {"correspondent 229: payee code in the field", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("229"); },
         QStringLiteral("9"), QStringLiteral("0001090000000012312345670"),
         QStringLiteral("20897101600000123450001090000000012312345670"),
         QStringLiteral("20890.00109 90000.000019 23123.456701 7 10160000012345")},
        {"correspondent 707", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("707"); },
         QStringLiteral("9"), QStringLiteral("0001090000000012312345670"),
         QStringLiteral("20897101600000123450001090000000012312345670"),
         QStringLiteral("20890.00109 90000.000019 23123.456701 7 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("0"), QStringLiteral("0001090000000000712345670"),
         QStringLiteral("20899101600000123450001090000000000712345670"),
         QStringLiteral("20890.00109 90000.000001 07123.456704 9 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("P"), QStringLiteral("0001090000000000212345670"),
         QStringLiteral("20898101600000123450001090000000000212345670"),
         QStringLiteral("20890.00109 90000.000001 02123.456705 8 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("1"), QStringLiteral("0001090000000000112345670"),
         QStringLiteral("20891101600000123450001090000000000112345670"),
         QStringLiteral("20890.00109 90000.000001 01123.456707 1 10160000012345")},
    });
}

// The free field is agency (4), carteira (3), agreement (7), nosso número (10) and its digit: 0001
// 110 7654321 0000000123 6. The digit agrees with modulo 10 over agency, carteira and nosso
// número, doubling from the right and adding the figures of a product above 9. For 123 the sum is
// 14, digit 6. Banks 224, 246, 594, 604, 637, 643 and 707 expect the same field from the same
// data.
TEST(BolBancos, Banco212)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("3");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("110");
        // The agreement fills positions 8 to 14 of the free field. The payee code and the two
        // digits above are left out of it and are used in the printed texts.
        t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    };
    // In the long case the last ten digits, 3456789012, go into the field. They add up to 47 after
    // doubling, agency and carteira add 4, and 51 needs 9 to reach the next ten. For the short
    // case the barcode digit comes from 200 for the free field, 109 for factor and value, 81 for
    // the 9 and 15 for bank 212: 405, remainder 9, digit 2.
    BolVerificarCasos("212", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0001110765432100000001236"),
         QStringLiteral("21292101600000123450001110765432100000001236"),
         QStringLiteral("21290.00119 10765.432108 00000.012369 2 10160000012345")},
        {"long", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123456789012"); },
         QStringLiteral("9"), QStringLiteral("0001110765432134567890129"),
         QStringLiteral("21297101600000123450001110765432134567890129"),
         QStringLiteral("21290.00119 10765.432132 45678.901294 7 10160000012345")},
    });
}

// Same free field as bank 212, reached from a title with a nine-digit payee code. That the field
// stays the same shows that the payee code is not part of it.
TEST(BolBancos, Banco224)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.CodigoCedente = QStringLiteral("123456789");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
        t.Carteira = QStringLiteral("110");
        t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    };
    // Only the bank code differs from the short case of 212 in the barcode. Its figures weigh 4, 3
    // and 2, so 224 adds 8 + 6 + 8 = 22 where 212 adds 15. The sum is 412, remainder 5, and the
    // barcode digit becomes 6. In the typeable line the first part and the lone digit change; the
    // second and third parts are those of 212.
    BolVerificarCasos("224", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0001110765432100000001236"),
         QStringLiteral("22496101600000123450001110765432100000001236"),
         QStringLiteral("22490.00114 10765.432108 00000.012369 6 10160000012345")},
    });
}

// The digit and the plain free field follow bank 133, with correspondents as in bank 208. Here
// agency, account and payee code are all different numbers, so the table shows which of them lands
// in which place.
TEST(BolBancos, Banco237)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("9");
        // Five digits for seven places: the field carries 0056789 and a closing 0. With
        // correspondent 229 the payee code 1234567 stands there instead, and the end changes from
        // 00567890 to 12345670.
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
    };
    // The barcode digit and the nosso número digit treat the edge remainders differently, and
    // three cases meet both edges at once. The barcode sum is 503 plus the weighted nosso número:
    // 517 for 7, 507 for 2 and 505 for 1, with remainders 0, 1 and 10. The barcode digit is 1 in
    // all three, never 0 or a letter, while the nosso número digits are 0, P and 1. For 123 the
    // sum is 519, remainder 2, digit 9.
    BolVerificarCasos("237", base, {
        {"worked example", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("9"), QStringLiteral("1234090000000012300567890"),
         QStringLiteral("23799101600000123451234090000000012300567890"),
         QStringLiteral("23791.23405 90000.000019 23005.678901 9 10160000012345")},
        {"nosso numero 2 gives P", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("P"), QStringLiteral("1234090000000000200567890"),
         QStringLiteral("23791101600000123451234090000000000200567890"),
         QStringLiteral("23791.23405 90000.000001 02005.678905 1 10160000012345")},
        {"nosso numero 10 gives 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("10"); },
         QStringLiteral("0"), QStringLiteral("1234090000000001000567890"),
         QStringLiteral("23791101600000123451234090000000001000567890"),
         QStringLiteral("23791.23405 90000.000001 10005.678908 1 10160000012345")},
        {"correspondent 320", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("45"); },
         QStringLiteral("4"), QStringLiteral("1234090000000012300567890"),
         QStringLiteral("23799101600000123451234090000000012300567890"),
         QStringLiteral("23791.23405 90000.000019 23005.678901 9 10160000012345")},
        {"correspondent 422 carries the year", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); },
         QStringLiteral("9"), QStringLiteral("1234092500000123600567890"),
         QStringLiteral("23791101600000123451234092500000123600567890"),
         QStringLiteral("23791.23405 92500.000127 36005.678903 1 10160000012345")},
        {"correspondent 229", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("229"); },
         QStringLiteral("9"), QStringLiteral("1234090000000012312345670"),
         QStringLiteral("23791101600000123451234090000000012312345670"),
         QStringLiteral("23791.23405 90000.000019 23123.456701 1 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("0"), QStringLiteral("1234090000000000700567890"),
         QStringLiteral("23791101600000123451234090000000000700567890"),
         QStringLiteral("23791.23405 90000.000001 07005.678904 1 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("P"), QStringLiteral("1234090000000000200567890"),
         QStringLiteral("23791101600000123451234090000000000200567890"),
         QStringLiteral("23791.23405 90000.000001 02005.678905 1 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("1"), QStringLiteral("1234090000000000100567890"),
         QStringLiteral("23791101600000123451234090000000000100567890"),
         QStringLiteral("23791.23405 90000.000001 01005.678907 1 10160000012345")},
    });
}

// Agency, carteira, agreement, nosso número and digit take the places described for bank 212, and
// the expected free field is the same string.
TEST(BolBancos, Banco246)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("3");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("110");
        t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    };
    // Bank 246 adds 8 + 12 + 12 = 32 to the barcode sum in place of the 15 of bank 212: 422,
    // remainder 4, digit 7. One case is enough to see that this code reaches the shared form; the
    // cut of a long number is covered under 212.
    BolVerificarCasos("246", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0001110765432100000001236"),
         QStringLiteral("24697101600000123450001110765432100000001236"),
         QStringLiteral("24690.00117 10765.432108 00000.012369 7 10160000012345")},
    });
}

// Follows the form of bank 133, with its digit over carteira and eleven digits. Carteira 09 is the
// same, so the four digits 9, 0, P and 1 are the same as well, although agency and barcode differ.
TEST(BolBancos, Banco274)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1");
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
        t.Carteira = QStringLiteral("09");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    };
    // Agency 0001 is written out in full, which leaves the account as the one field that needs
    // zeros in front, 98765 to 0098765. For the short case the barcode sum is 253 for the free
    // field, 109, 81 and 37 for bank 274: 480, remainder 7, digit 4.
    BolVerificarCasos("274", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("9"), QStringLiteral("0001090000000012300987650"),
         QStringLiteral("27494101600000123450001090000000012300987650"),
         QStringLiteral("27490.00101 90000.000019 23009.876501 4 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("0"), QStringLiteral("0001090000000000700987650"),
         QStringLiteral("27496101600000123450001090000000000700987650"),
         QStringLiteral("27490.00101 90000.000001 07009.876504 6 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("P"), QStringLiteral("0001090000000000200987650"),
         QStringLiteral("27495101600000123450001090000000000200987650"),
         QStringLiteral("27490.00101 90000.000001 02009.876505 5 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("1"), QStringLiteral("0001090000000000100987650"),
         QStringLiteral("27497101600000123450001090000000000100987650"),
         QStringLiteral("27490.00101 90000.000001 01009.876507 7 10160000012345")},
    });
}

// The free field is agency (4), account (7), account digit and nosso número (13). The nosso número
// digit is not in it. That digit is modulo 10 over up to 15 digits of the nosso número followed by
// agency and account, so it covers two more digits than the field holds.
TEST(BolBancos, Banco275)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("6703255");
        // The free field takes this digit as the title gives it: position 12 is 1 in both cases,
        // whatever the nosso número. Bank 356 works out that position instead, from the same
        // agency and account.
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("1");
        t.Carteira = QStringLiteral("5");
    };
    // Agency 0501 and account 6703255 add 29 to the modulo 10 sum. For 123 the nosso número adds
    // 8: 37, digit 3. In the long case 1234567890123456 is cut to its last 15 digits for the
    // digit, which add 62 and make 91, digit 9, while the field keeps the last 13, 4567890123456.
    BolVerificarCasos("275", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("3"), QStringLiteral("0501670325510000000000123"),
         QStringLiteral("27591101600000123450501670325510000000000123"),
         QStringLiteral("27590.50160 70325.510009 00000.001230 1 10160000012345")},
        {"long", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1234567890123456"); },
         QStringLiteral("9"), QStringLiteral("0501670325514567890123456"),
         QStringLiteral("27591101600000123450501670325514567890123456"),
         QStringLiteral("27590.50160 70325.514563 78901.234563 1 10160000012345")},
    });
}

// Same free field as bank 133, but with carteira 1, which must be widened to 01 before use. The
// agency has no digit in this table and the results do not need one.
TEST(BolBancos, Banco329)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
        t.Carteira = QStringLiteral("1");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    };
    // The 1 of carteira 01 falls on weight 7 and adds 7 where carteira 09 adds 63. So 123 gives
    // 23, remainder 1, letter P, although the same number gives 9 under carteira 09. The other
    // sums are 11 for 2, 23 for 8 and 21 for 7, with digits 0, P and 1. The short case and the
    // remainder 1 case reach the same edge with different numbers.
    BolVerificarCasos("329", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("P"), QStringLiteral("0001010000000012300987650"),
         QStringLiteral("32991101600000123450001010000000012300987650"),
         QStringLiteral("32990.00103 10000.000017 23009.876501 1 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("0"), QStringLiteral("0001010000000000200987650"),
         QStringLiteral("32992101600000123450001010000000000200987650"),
         QStringLiteral("32990.00103 10000.000009 02009.876505 2 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("8"); },
         QStringLiteral("P"), QStringLiteral("0001010000000000800987650"),
         QStringLiteral("32991101600000123450001010000000000800987650"),
         QStringLiteral("32990.00103 10000.000009 08009.876502 1 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("1"), QStringLiteral("0001010000000000700987650"),
         QStringLiteral("32993101600000123450001010000000000700987650"),
         QStringLiteral("32990.00103 10000.000009 07009.876504 3 10160000012345")},
    });
}

// Payee code (12), nosso número (10) and carteira (2) fill the first 24 positions as in bank 094.
// The last one depends on TipoImpressaoBoleto: 3 while the title keeps its starting value and 4
// when it is 1.
TEST(BolBancos, Banco336)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("9");
        t.Cedente.CodigoCedente = QStringLiteral("123456789012");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("3");
        // Carteira 10 adds 7 to the weighted sum, its 1 being the twelfth figure from the right,
        // on weight 7. With the 16 of 123 that is 23, remainder 1, letter P.
        t.Carteira = QStringLiteral("10");
    };
    // The first two cases differ in print mode alone. The nosso número digit stays P, but the last
    // position rises by one; it has weight 2 in the barcode sum, so the remainder goes from 7 to 9
    // and the barcode digit from 4 to 2. The print mode is therefore part of the barcode and must
    // be the same when a boleto is printed again. The remaining sums are 11 for 2, 23 for 8 and 21
    // for 7.
    BolVerificarCasos("336", base, {
        {"print mode 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("P"), QStringLiteral("1234567890120000000123103"),
         QStringLiteral("33694101600000123451234567890120000000123103"),
         QStringLiteral("33691.23454 67890.120008 00001.231034 4 10160000012345")},
        {"print mode 1 gives 4", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.TipoImpressaoBoleto = 1; },
         QStringLiteral("P"), QStringLiteral("1234567890120000000123104"),
         QStringLiteral("33692101600000123451234567890120000000123104"),
         QStringLiteral("33691.23454 67890.120008 00001.231042 2 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("0"), QStringLiteral("1234567890120000000002103"),
         QStringLiteral("33696101600000123451234567890120000000002103"),
         QStringLiteral("33691.23454 67890.120008 00000.021030 6 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("8"); },
         QStringLiteral("P"), QStringLiteral("1234567890120000000008103"),
         QStringLiteral("33699101600000123451234567890120000000008103"),
         QStringLiteral("33691.23454 67890.120008 00000.081034 9 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("1"), QStringLiteral("1234567890120000000007103"),
         QStringLiteral("33693101600000123451234567890120000000007103"),
         QStringLiteral("33691.23454 67890.120008 00000.071035 3 10160000012345")},
    });
}

// Two digits come from the same nosso número by different rules. DigitoNossoNumero uses modulo 11
// over the carteira and six digits. Position 12 of the free field uses modulo 10 over 13 digits
// followed by agency and payee code. The first is not in the barcode, so each column checks its
// own rule.
TEST(BolBancos, Banco347)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        // The carteira does not appear in the free field, but it stands before the six digits in
        // the modulo 11 sum, on weight 8. Another carteira would change the digit column and leave
        // the barcode alone.
        t.Carteira = QStringLiteral("1");
    };
    // For 123 the modulo 11 sum is 16 + 8 = 24, remainder 2, digit 9. In the same way 7 gives 22,
    // 2 gives 12 and 1 gives 10, with digits 0, 0 and 1: remainder 1 is 0 here, not P. For the
    // free field, agency and payee code add 32 and 123 adds 8, so the total of 40 gives 0. The
    // long number adds 52, total 84, digit 6, and its last six figures, 234567, give 104 + 8 = 112
    // and digit 9.
    BolVerificarCasos("347", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("9"), QStringLiteral("0501123456700000000000123"),
         QStringLiteral("34796101600000123450501123456700000000000123"),
         QStringLiteral("34790.50118 23456.700006 00000.001230 6 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("0"), QStringLiteral("0501123456710000000000007"),
         QStringLiteral("34791101600000123450501123456710000000000007"),
         QStringLiteral("34790.50118 23456.710005 00000.000075 1 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("0"), QStringLiteral("0501123456760000000000002"),
         QStringLiteral("34799101600000123450501123456760000000000002"),
         QStringLiteral("34790.50118 23456.760000 00000.000026 9 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("1"), QStringLiteral("0501123456770000000000001"),
         QStringLiteral("34794101600000123450501123456770000000000001"),
         QStringLiteral("34790.50118 23456.770009 00000.000018 4 10160000012345")},
        {"long nosso numero: digit over carteira and 6, free-field digit over 13", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("98735432101234567"); },
         QStringLiteral("9"), QStringLiteral("0501123456765432101234567"),
         QStringLiteral("34797101600000123450501123456765432101234567"),
         QStringLiteral("34790.50118 23456.765439 21012.345670 7 10160000012345")},
    });
}

// The field has the shape of bank 275, agency, account, one digit and 13 positions of nosso
// número, but the digit in position 12 is worked out by modulo 10 over these same figures. No
// account digit is set on the title, and none is needed.
TEST(BolBancos, Banco356)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("6703255");
        t.Carteira = QStringLiteral("20");
    };
    // For 123 both digits are 3, because the zeros in front add nothing whatever the width. The
    // long number separates them: its last 13 digits add 52 to the 29 of agency and account, 81,
    // digit 9, and that is the one in the free field. Its last 15 add 13 more, 94, digit 6, and
    // that is DigitoNossoNumero. Using one width for both would pass the short case and fail the
    // long one.
    BolVerificarCasos("356", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("3"), QStringLiteral("0501670325530000000000123"),
         QStringLiteral("35698101600000123450501670325530000000000123"),
         QStringLiteral("35690.50168 70325.530007 00000.001230 8 10160000012345")},
        {"long nosso numero: digit over 15, free-field digit over 13", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("98735432101234567"); },
         QStringLiteral("6"), QStringLiteral("0501670325595432101234567"),
         QStringLiteral("35699101600000123450501670325595432101234567"),
         QStringLiteral("35690.50168 70325.595430 21012.345670 9 10160000012345")},
    });
}

// Two free fields are in use. With registration the field is nosso número (10), its digit, agency
// (4), account with its digit (7), two zeros and a 1. Without registration it starts with the
// payee code and ends with the date text of the title and a 2.
TEST(BolBancos, Banco399)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
        // Number and digit share seven places, and this digit is two characters long: 12345 and 67
        // fill them exactly. A case with a one-character digit has to fill the number up to six
        // places first.
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("67");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        // Used by the form without registration, in the four positions before the last. The text
        // is what DataJuliano gives for the due date 2025-03-10: day 69 of the year followed by
        // the last figure of the year, 5, as four digits.
        t.DataJuliana = QStringLiteral("0695");
    };
    // CobrancaRegistrada 2 must give the same barcode as the starting value, and only 0 selects
    // the other form. The correspondent 637 pair shows the account block: digit 7 gives 012345 and
    // 7, digit 67 gives 12345 and 67, both seven long. Their barcodes differ although agency and
    // nosso número are equal. For 14, 6 and 5 the modulo 11 sums are 11, 12 and 10, with digits 0,
    // 0 and 1.
    BolVerificarCasos("399", base, {
        {"registered", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1234567890"); },
         QStringLiteral("3"), QStringLiteral("1234567890301231234567001"),
         QStringLiteral("39997101600000123451234567890301231234567001"),
         QStringLiteral("39991.23452 67890.301236 12345.670017 7 10160000012345")},
        {"registration flag 2 counts as registered", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1234567890"); t.CobrancaRegistrada = 2; },
         QStringLiteral("3"), QStringLiteral("1234567890301231234567001"),
         QStringLiteral("39997101600000123451234567890301231234567001"),
         QStringLiteral("39991.23452 67890.301236 12345.670017 7 10160000012345")},
        {"unregistered (CNR)", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1234567890123"); t.CobrancaRegistrada = 0; },
         QStringLiteral("0"), QStringLiteral("1234567000123456789006952"),
         QStringLiteral("39991101600000123451234567000123456789006952"),
         QStringLiteral("39991.23452 67000.123454 67890.069528 1 10160000012345")},
        {"correspondent 637, one-digit account digit", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7"); },
         QStringLiteral("6"), QStringLiteral("0000000123601230123457001"),
         QStringLiteral("39991101600000123450000000123601230123457001"),
         QStringLiteral("39990.00007 00123.601239 01234.570016 1 10160000012345")},
        {"correspondent 637, two-digit account digit", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637"); },
         QStringLiteral("6"), QStringLiteral("0000000123601231234567001"),
         QStringLiteral("39998101600000123450000000123601231234567001"),
         QStringLiteral("39990.00007 00123.601239 12345.670017 8 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("0"), QStringLiteral("0000000014001231234567001"),
         QStringLiteral("39998101600000123450000000014001231234567001"),
         QStringLiteral("39990.00007 00014.001234 12345.670017 8 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("0000000006001231234567001"),
         QStringLiteral("39993101600000123450000000006001231234567001"),
         QStringLiteral("39990.00007 00006.001234 12345.670017 3 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("1"), QStringLiteral("0000000005101231234567001"),
         QStringLiteral("39994101600000123450000000005101231234567001"),
         QStringLiteral("39990.00007 00005.101233 12345.670017 4 10160000012345")},
    });
}

// The free field is 04, the due date as yymmdd, agency with its digit (5), nosso número (10), its
// digit and a second digit. The due date is thus in the barcode twice, once as factor 1016 and
// once as 250310, and a title without one cannot be coded; EntradasQueNaoServem covers that.
TEST(BolBancos, Banco409)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        // Part of the field here, unlike in most tables of this kind: 0123 and 4 stand together as
        // 01234.
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("4");
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
        t.Carteira = QStringLiteral("5");
    };
    // The second digit weighs the nosso número with its first digit and a 1 in front. For 123 the
    // figures 1236 give 34, and the leading 1, twelfth from the right, has weight 5: 39, remainder
    // 6, digit 5. For 14 the sum is 16 + 5 = 21, digit 1. For 6 it is 23 and for 5 it is 22,
    // remainders 1 and 0, both giving 0. The pairs 65, 01, 00 and 10 therefore cover the edges of
    // both digits.
    BolVerificarCasos("409", base, {
        {"due date in the field", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0425031001234000000012365"),
         QStringLiteral("40996101600000123450425031001234000000012365"),
         QStringLiteral("40990.42501 31001.234009 00000.123653 6 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("0"), QStringLiteral("0425031001234000000001401"),
         QStringLiteral("40996101600000123450425031001234000000001401"),
         QStringLiteral("40990.42501 31001.234009 00000.014019 6 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("0425031001234000000000600"),
         QStringLiteral("40995101600000123450425031001234000000000600"),
         QStringLiteral("40990.42501 31001.234009 00000.006007 5 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("1"), QStringLiteral("0425031001234000000000510"),
         QStringLiteral("40996101600000123450425031001234000000000510"),
         QStringLiteral("40990.42501 31001.234009 00000.005108 6 10160000012345")},
    });
}

// The free field is a 7, agency (5), account (9), nosso número (8), its digit and a closing 2. The
// agency takes five places, so the base gives it as 01234 and not in the four figures used by the
// other tables.
TEST(BolBancos, Banco422)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("01234");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("00012345");
        t.Cedente.CodigoCedente = QStringLiteral("12345678");
        // This digit completes the account in the field: 00012345 and 9 read 000123459. No
        // DigitoConta is set, and the payee code itself stays in the printed text.
        t.Cedente.DigitoCodigoCedente = QStringLiteral("9");
        t.Carteira = QStringLiteral("1");
    };
    // Remainder 0 gives 1 here, where the tables of banks 001, 004 and 033 expect 0 for the same
    // number 14. Remainder 1 still gives 0 and remainder 10 gives 1. The digit is in the barcode,
    // so sharing the helper of those banks would change the free field for one number in eleven or
    // so.
    BolVerificarCasos("422", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("7012340001234590000012362"),
         QStringLiteral("42292101600000123457012340001234590000012362"),
         QStringLiteral("42297.01232 40001.234596 00000.123620 2 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("1"), QStringLiteral("7012340001234590000001412"),
         QStringLiteral("42292101600000123457012340001234590000001412"),
         QStringLiteral("42297.01232 40001.234596 00000.014126 2 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("7012340001234590000000602"),
         QStringLiteral("42292101600000123457012340001234590000000602"),
         QStringLiteral("42297.01232 40001.234596 00000.006023 2 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("1"), QStringLiteral("7012340001234590000000512"),
         QStringLiteral("42293101600000123457012340001234590000000512"),
         QStringLiteral("42297.01232 40001.234596 00000.005124 3 10160000012345")},
    });
}

// The free field is built from the contract and not from the account: agency (4), contract type
// (2), contract number (7), its digit, nosso número (7), its digit and three zeros. The first case
// reads 0123 01 1234567 8 0000123 5 000.
TEST(BolBancos, Banco453)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        t.Cedente.ContaBancaria.TipoContrato = QStringLiteral("01");
        t.Cedente.ContaBancaria.NumeroContrato = QStringLiteral("1234567");
        t.Cedente.ContaBancaria.DigitoContrato = QStringLiteral("8");
        // Account type, number and digit do not reach the free field. They are set because the
        // printed agency text uses them, as 0123 02.7654321-0 in TextosImpressos.
        t.Cedente.ContaBancaria.TipoConta = QStringLiteral("02");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("7654321");
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    };
    // The nosso número digit sits in the field, so an error in it would show in the barcode and in
    // the third part of the line as well. The case in which this digit is 0 has a table of its
    // own, Banco453Ramos.
    BolVerificarCasos("453", base, {
        {"contract", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("5"), QStringLiteral("0123011234567800001235000"),
         QStringLiteral("45392101600000123450123011234567800001235000"),
         QStringLiteral("45390.12304 11234.567805 00012.350005 2 10160000012345")},
    });
}

// Form and digit are those of bank 133. The data is the same as in the table of bank 274, so the
// digits and free fields agree there line by line and the bank code is the one difference in the
// barcode.
TEST(BolBancos, Banco457)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1");
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
        t.Carteira = QStringLiteral("09");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    };
    // Bank 457 adds 16 + 15 + 14 = 45 to the barcode sum and 274 adds 37, a difference of 8. The
    // short case goes from 480 to 488, remainder 4, digit 7 in place of 4. The other three rows
    // move by the same 8: remainder 5 becomes 2, and the digit 6 of bank 274 becomes 9.
    BolVerificarCasos("457", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("9"), QStringLiteral("0001090000000012300987650"),
         QStringLiteral("45797101600000123450001090000000012300987650"),
         QStringLiteral("45790.00102 90000.000019 23009.876501 7 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("7"); },
         QStringLiteral("0"), QStringLiteral("0001090000000000700987650"),
         QStringLiteral("45799101600000123450001090000000000700987650"),
         QStringLiteral("45790.00102 90000.000001 07009.876504 9 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("P"), QStringLiteral("0001090000000000200987650"),
         QStringLiteral("45798101600000123450001090000000000200987650"),
         QStringLiteral("45790.00102 90000.000001 02009.876505 8 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("1"), QStringLiteral("0001090000000000100987650"),
         QStringLiteral("45791101600000123450001090000000000100987650"),
         QStringLiteral("45790.00102 90000.000001 01009.876507 1 10160000012345")},
    });
}

// The free field is payee code (9), nosso número (14), its digit and a closing 8. Agency and
// carteira do not enter it. The field is filled with zeros, while the printed text fills the same
// 14 places with blanks.
TEST(BolBancos, Banco479)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        t.Cedente.CodigoCedente = QStringLiteral("123456789");
        t.Carteira = QStringLiteral("10");
    };
    // Numbers 14, 6 and 5 reach remainders 0, 1 and 10 with the plain weights from 2 upward: 11,
    // 12 and 10. The digits 0, 0 and 1 stand just before the closing 8, where 1408, 608 and 518
    // end the three fields.
    BolVerificarCasos("479", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("1234567890000000000012368"),
         QStringLiteral("47998101600000123451234567890000000000012368"),
         QStringLiteral("47991.23452 67890.000002 00000.123687 8 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("0"), QStringLiteral("1234567890000000000001408"),
         QStringLiteral("47991101600000123451234567890000000000001408"),
         QStringLiteral("47991.23452 67890.000002 00000.014084 1 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("1234567890000000000000608"),
         QStringLiteral("47998101600000123451234567890000000000000608"),
         QStringLiteral("47991.23452 67890.000002 00000.006080 8 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("1"), QStringLiteral("1234567890000000000000518"),
         QStringLiteral("47999101600000123451234567890000000000000518"),
         QStringLiteral("47991.23452 67890.000002 00000.005181 9 10160000012345")},
    });
}

// Shares free field and digit with bank 212. The title has no agency digit, which makes no
// difference to the barcode.
TEST(BolBancos, Banco594)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("110");
        t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    };
    // The bank code adds 20 + 27 + 8 = 55, so the barcode sum is 445, remainder 5, digit 6. Bank
    // 224 arrives at the same remainder from 412. Equal barcode digits for two banks are expected;
    // the first part of the typeable line still tells them apart.
    BolVerificarCasos("594", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0001110765432100000001236"),
         QStringLiteral("59496101600000123450001110765432100000001236"),
         QStringLiteral("59490.00110 10765.432108 00000.012369 6 10160000012345")},
    });
}

// The agency digit set here takes no part in the free field; the printed texts of this bank place
// it after the agency, both in the payee text and before the carteira.
TEST(BolBancos, Banco604)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("3");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("110");
        t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    };
    // Bank 604 adds 24 + 0 + 8 = 32 to the barcode sum, the same as 246, so both give 422,
    // remainder 4 and digit 7. The first part of the line, 60490.0011 with digit 7, is worked out
    // anew from the bank code.
    BolVerificarCasos("604", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0001110765432100000001236"),
         QStringLiteral("60497101600000123450001110765432100000001236"),
         QStringLiteral("60490.00117 10765.432108 00000.012369 7 10160000012345")},
    });
}

// Same field again, from a title with payee digit but no agency digit. What separates this bank
// from its neighbours is the printed text, which joins payee code and digit without a hyphen.
TEST(BolBancos, Banco637)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("110");
        t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    };
    // Bank 637 adds 24 + 9 + 14 = 47: the barcode sum is 437, remainder 8, digit 3. With agency
    // 0001, carteira 110 and nosso número 123 the modulo 10 sum is 14 as for bank 212, so the
    // nosso número digit stays 6.
    BolVerificarCasos("637", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0001110765432100000001236"),
         QStringLiteral("63793101600000123450001110765432100000001236"),
         QStringLiteral("63790.00117 10765.432108 00000.012369 3 10160000012345")},
    });
}

// Neither an agency digit nor a payee digit is set. The free field does not need them, and the
// printed payee text of this bank ends with the code.
TEST(BolBancos, Banco643)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Carteira = QStringLiteral("110");
        t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    };
    // The bank code adds 24 + 12 + 6 = 42, sum 432, remainder 3, barcode digit 8.
    BolVerificarCasos("643", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0001110765432100000001236"),
         QStringLiteral("64398101600000123450001110765432100000001236"),
         QStringLiteral("64390.00115 10765.432108 00000.012369 8 10160000012345")},
    });
}

// The last of the banks that share the free field of 212. A change to that shared form moves the
// expected values in all of these tables together.
TEST(BolBancos, Banco707)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("3");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("110");
        t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    };
    // Adds 28 + 0 + 14 = 42 like bank 643, so the barcode digit is 8 in both. The two lines differ
    // in their first part, 70790.00118 against 64390.00115, as its modulo 10 digit covers the bank
    // code.
    BolVerificarCasos("707", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("0001110765432100000001236"),
         QStringLiteral("70798101600000123450001110765432100000001236"),
         QStringLiteral("70790.00118 10765.432108 00000.012369 8 10160000012345")},
    });
}

// The free field is a 3, carteira (3), agreement (9), nosso número (11) and its digit: 3 112
// 123456789 00000000123 6. The agency is outside it and shows only in print.
TEST(BolBancos, Banco745)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        t.Carteira = QStringLiteral("112");
        // The blanks on both sides are part of the check. They must be trimmed before the code
        // takes its nine places, otherwise the field would be longer than 25 positions.
        t.Cedente.CodigoConvenio = QStringLiteral(" 123456789 ");
    };
    // The digit closes the free field, so the remainder cases end it with 140, 60 and 51: the
    // number and then its digit 0, 0 or 1. That last position has weight 2 in the barcode sum.
    BolVerificarCasos("745", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("6"), QStringLiteral("3112123456789000000001236"),
         QStringLiteral("74592101600000123453112123456789000000001236"),
         QStringLiteral("74593.11218 23456.789009 00000.012369 2 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("0"), QStringLiteral("3112123456789000000000140"),
         QStringLiteral("74599101600000123453112123456789000000000140"),
         QStringLiteral("74593.11218 23456.789009 00000.001404 9 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("3112123456789000000000060"),
         QStringLiteral("74597101600000123453112123456789000000000060"),
         QStringLiteral("74593.11218 23456.789009 00000.000604 7 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("1"), QStringLiteral("3112123456789000000000051"),
         QStringLiteral("74598101600000123453112123456789000000000051"),
         QStringLiteral("74593.11218 23456.789009 00000.000513 8 10160000012345")},
    });
}

// The free field is the registration mark, carteira (1), nosso número with its digit (9), agency
// (4), posto (2), payee code (5), a 1, a 0 and a digit over the 24 positions before it.
TEST(BolBancos, Banco748)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0710");
        // The posto enters twice: in the free field, and in the sum of the nosso número digit,
        // which also covers agency and payee code. The same nosso número can therefore have
        // another digit at another posto.
        t.Cedente.ContaBancaria.PostoAgencia = QStringLiteral("02");
        t.Cedente.CodigoCedente = QStringLiteral("12345");
        t.Carteira = QStringLiteral("1");
        // Held back as a substitute. The payee code is used as long as it is not 0; with 0 the
        // account 54321 takes its five places in the free field and in the digit.
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("54321");
    };
    // The weights 2 to 9 run over agency, posto, payee code and nosso número. Agency, posto and
    // code 12345 add 87; 25123456 adds 135, so the sum is 222, remainder 2, digit 9. With the
    // account 54321 in place of the code it is 242, remainder 0, digit 0. The numbers 6, 1 and 14
    // give 99, 89 and 98, the three edge remainders. Without registration the first position is 3
    // instead of 1, which adds 18 to the last sum, 387 to 405, and turns its digit from 9 to 2.
    BolVerificarCasos("748", base, {
        {"registered", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("25123456"); },
         QStringLiteral("9"), QStringLiteral("1125123456907100212345109"),
         QStringLiteral("74898101600000123451125123456907100212345109"),
         QStringLiteral("74891.12511 23456.907106 02123.451094 8 10160000012345")},
        {"unregistered gives 3", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("25123456"); t.CobrancaRegistrada = 0; },
         QStringLiteral("9"), QStringLiteral("3125123456907100212345102"),
         QStringLiteral("74897101600000123453125123456907100212345102"),
         QStringLiteral("74893.12517 23456.907106 02123.451029 7 10160000012345")},
        {"payee code 0 uses the account", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("25123456"); t.Cedente.CodigoCedente = QStringLiteral("0"); },
         QStringLiteral("0"), QStringLiteral("1125123456007100254321108"),
         QStringLiteral("74897101600000123451125123456007100254321108"),
         QStringLiteral("74891.12511 23456.007105 02543.211086 7 10160000012345")},
        {"remainder 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("6"); },
         QStringLiteral("0"), QStringLiteral("1100000006007100212345104"),
         QStringLiteral("74894101600000123451100000006007100212345104"),
         QStringLiteral("74891.10002 00006.007108 02123.451045 4 10160000012345")},
        {"remainder 1", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("0"), QStringLiteral("1100000001007100212345100"),
         QStringLiteral("74892101600000123451100000001007100212345100"),
         QStringLiteral("74891.10002 00001.007103 02123.451003 2 10160000012345")},
        {"remainder 10", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14"); },
         QStringLiteral("1"), QStringLiteral("1100000014107100212345104"),
         QStringLiteral("74891101600000123451100000014107100212345104"),
         QStringLiteral("74891.10002 00014.107106 02123.451045 1 10160000012345")},
    });
}

// The free field is carteira (1), agency (4), 01, payee code with its digit (7), nosso número (7),
// its digit and the instalment (3): 1 4321 01 0123456 0000089 5 100.
TEST(BolBancos, Banco756)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("4321");
        t.Cedente.CodigoCedente = QStringLiteral("12345");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
        t.Carteira = QStringLiteral("1");
        // Each table row that leaves this field alone ends its free field in 100. The instalment
        // is filled with zeros on the right, unlike the other fields, which are filled on the
        // left.
        t.Parcela = QStringLiteral("1");
    };
    // The weights 3, 1, 9, 7 repeat from the left over agency (4), payee code with digit (10) and
    // nosso número (7). Agency 4321 adds 40, the payee 81 and 89 adds 56 + 27, in all 204,
    // remainder 6, digit 5. The instalment is not weighed, so the digit stays 5 while the last
    // three positions go from 100 to 120 or 001 and the barcode digit follows them.
    BolVerificarCasos("756", base, {
        {"worked example", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("89"); },
         QStringLiteral("5"), QStringLiteral("1432101012345600000895100"),
         QStringLiteral("75693101600000123451432101012345600000895100"),
         QStringLiteral("75691.43212 01012.345607 00008.951006 3 10160000012345")},
        {"instalment 12", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("89"); t.Parcela = QStringLiteral("12"); },
         QStringLiteral("5"), QStringLiteral("1432101012345600000895120"),
         QStringLiteral("75698101600000123451432101012345600000895120"),
         QStringLiteral("75691.43212 01012.345607 00008.951204 8 10160000012345")},
        {"instalment 001", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("89"); t.Parcela = QStringLiteral("001"); },
         QStringLiteral("5"), QStringLiteral("1432101012345600000895001"),
         QStringLiteral("75695101600000123451432101012345600000895001"),
         QStringLiteral("75691.43212 01012.345607 00008.950016 5 10160000012345")},
    });
}

// The free field is carteira (3), nosso número (8), its digit, agency (4), account (5), a digit
// for agency and account, and three zeros: 109 12345678 0 0057 12345 7 000.
TEST(BolBancos, Banco341)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
        t.Carteira = QStringLiteral("109");
        t.Cedente.CodigoCedente = QStringLiteral("12345");
        // This digit is for the printed text, which ends in 12345-6. The free field has 7 in the
        // matching place, worked out from agency and account, so the two are not expected to agree
        // here.
        t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
    };
    // Both digits are modulo 10 with doubling from the right. Agency, account, carteira and nosso
    // número add 10 + 21 + 11 + 38 = 80, which is already a full ten, so the digit is 0 and not
    // 10. Agency and account alone add 23, digit 7.
    BolVerificarCasos("341", base, {
        {"worked example", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("12345678"); },
         QStringLiteral("0"), QStringLiteral("1091234567800057123457000"),
         QStringLiteral("34191101600000123451091234567800057123457000"),
         QStringLiteral("34191.09123 34567.800056 71234.570001 1 10160000012345")},
    });
}

// The free field starts with a 3, then has the nosso número with zeros in front up to position 13,
// the eight digits of CodigoEmpresaBanco and four zeros. The expected nosso número digit is 0 and
// the printed number shows none.
TEST(BolBancos, Banco653)
{
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        // This is the code that goes into the barcode. CodigoCedente and its digit, set next, are
        // printed as 123456789-0 but are not in the free field, and neither are agency and
        // carteira.
        t.Cedente.CodigoEmpresaBanco = QStringLiteral("12345678");
        t.Cedente.CodigoCedente = QStringLiteral("123456789");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("0");
        t.Carteira = QStringLiteral("121");
    };
    // Position by position the field reads 3 000000000123 12345678 0000. The third part of the
    // line is therefore mostly the company code, 34567.80000 with its modulo 10 digit 7.
    BolVerificarCasos("653", base, {
        {"short", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); },
         QStringLiteral("0"), QStringLiteral("3000000000123123456780000"),
         QStringLiteral("65395101600000123453000000000123123456780000"),
         QStringLiteral("65393.00001 00000.123125 34567.800007 5 10160000012345")},
    });
}

// Adds the branches of the two key digits that the main table of bank 021 does not reach. The base
// data is the same, so these rows can be set beside that table.
TEST(BolBancos, Banco021Ramos)
{
    // BolVerificarCasos fixes the same date for itself and clears the clock as it returns. This
    // object therefore counts only up to that call, and code added after the call would no longer
    // see the fixed date.
    BolRelogioFixo relogio;
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        t.Cedente.CodigoCedente = QStringLiteral("12345678901");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("2");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567");
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("8");
        t.Carteira = QStringLiteral("11");
    };
    // The 23 positions without the nosso número add 46 to the first sum and 197 to the second. For
    // 1 the first digit is 3 and the second sum 6 + 197 + 6 = 209, remainder 0, so the pair is 30.
    // For 12 the first sum is 50 and the digit 0. For 161 the first digit is 9 and the second sum
    // 265, remainder 1; raising 9 gives 0 and not 10, the sum becomes 247, remainder 5, and the
    // pair is 06.
    BolVerificarCasos("021", base, {
        {"key remainder 0 gives second digit 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("91"), QStringLiteral("0000000100012345678402130"),
         QStringLiteral("02196101600000123450000000100012345678402130"),
         QStringLiteral("02190.00007 00100.012343 56784.021307 6 10160000012345")},
        {"key sum ending in 0 gives first digit 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("12"); },
         QStringLiteral("44"), QStringLiteral("0000001200012345678402104"),
         QStringLiteral("02191101600000123450000001200012345678402104"),
         QStringLiteral("02190.00007 01200.012340 56784.021042 1 10160000012345")},
        {"key digit 9 raised to 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("161"); },
         QStringLiteral("95"), QStringLiteral("0000016100012345678402106"),
         QStringLiteral("02197101600000123450000016100012345678402106"),
         QStringLiteral("02190.00007 16100.012349 56784.021067 7 10160000012345")},
    });
}

// Covers the case in which the weighted sum for the nosso número digit already ends in 0.
// Subtracting from ten would give 10, two figures where the free field has one place.
TEST(BolBancos, Banco453Ramos)
{
    BolRelogioFixo relogio;
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        t.Cedente.ContaBancaria.TipoContrato = QStringLiteral("01");
        t.Cedente.ContaBancaria.NumeroContrato = QStringLiteral("1234567");
        t.Cedente.ContaBancaria.DigitoContrato = QStringLiteral("8");
        t.Cedente.ContaBancaria.TipoConta = QStringLiteral("02");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("7654321");
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    };
    // The field must read 0000009 and then 0 before the three closing zeros. A digit of two
    // figures would push it to 26 positions.
    BolVerificarCasos("453", base, {
        {"weighted sum ending in 0 gives 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("9"); },
         QStringLiteral("0"), QStringLiteral("0123011234567800000090000"),
         QStringLiteral("45392101600000123450123011234567800000090000"),
         QStringLiteral("45390.12304 11234.567805 00000.900001 2 10160000012345")},
    });
}

// The main table of bank 756 has remainder 6 throughout, as the instalment does not weigh. The two
// numbers here reach the remainders that have no digit of their own.
TEST(BolBancos, Banco756Ramos)
{
    BolRelogioFixo relogio;
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("4321");
        t.Cedente.CodigoCedente = QStringLiteral("12345");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
        t.Carteira = QStringLiteral("1");
        t.Parcela = QStringLiteral("1");
    };
    // Agency 4321 and the payee add 121, which is a multiple of 11, so the nosso número alone
    // decides the remainder. The number 4 has weight 3 and adds 12, total 133, remainder 1. The
    // number 15 adds 7 + 15 = 22, total 143, remainder 0. Both give 0, where 11 minus the
    // remainder would be 10 and 11.
    BolVerificarCasos("756", base, {
        {"Sicoob remainder 1 gives 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("4"); },
         QStringLiteral("0"), QStringLiteral("1432101012345600000040100"),
         QStringLiteral("75694101600000123451432101012345600000040100"),
         QStringLiteral("75691.43212 01012.345607 00000.401000 4 10160000012345")},
        {"Sicoob remainder 0 gives 0", [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("15"); },
         QStringLiteral("0"), QStringLiteral("1432101012345600000150100"),
         QStringLiteral("75692101600000123451432101012345600000150100"),
         QStringLiteral("75691.43212 01012.345607 00001.501006 2 10160000012345")},
    });
}

// Takes correspondents 320 and 422 to each edge of their own digits. The rows without a
// correspondent in Banco208 cannot stand in for them, because the figures that are summed differ.
TEST(BolBancos, Banco208Ramos)
{
    BolRelogioFixo relogio;
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("8");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
        t.Carteira = QStringLiteral("9");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567");
    };
    // For correspondent 320 the numbers 4, 5 and 13 give 1, P and 0, and the barcode shows none of
    // it. For 422 the inner digit comes first: 1 becomes 19, 2 becomes 27 and 19 becomes 191.
    // Weighed with year 25 and carteira 09, which add 100, the sums are 121, 120 and 133,
    // remainders 0, 10 and 1, digits 0, 1 and P. The year is part of the sum, so these rows hold
    // for 2025 only and need the fixed clock.
    BolVerificarCasos("208", base, {
        {"correspondent 320, digit 1", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("45"); t.NossoNumero = QStringLiteral("4"); },
         QStringLiteral("1"), QStringLiteral("0001090000000000412345670"),
         QStringLiteral("20894101600000123450001090000000000412345670"),
         QStringLiteral("20890.00109 90000.000001 04123.456701 4 10160000012345")},
        {"correspondent 320, digit P", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("45"); t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("P"), QStringLiteral("0001090000000000512345670"),
         QStringLiteral("20892101600000123450001090000000000512345670"),
         QStringLiteral("20890.00109 90000.000001 05123.456708 2 10160000012345")},
        {"correspondent 320, digit 0", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("45"); t.NossoNumero = QStringLiteral("13"); },
         QStringLiteral("0"), QStringLiteral("0001090000000001312345670"),
         QStringLiteral("20893101600000123450001090000000001312345670"),
         QStringLiteral("20890.00109 90000.000001 13123.456702 3 10160000012345")},
        {"correspondent 422, digit 0", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("0"), QStringLiteral("0001092500000001912345670"),
         QStringLiteral("20891101600000123450001092500000001912345670"),
         QStringLiteral("20890.00109 92500.000002 19123.456709 1 10160000012345")},
        {"correspondent 422, digit 1", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("1"), QStringLiteral("0001092500000002712345670"),
         QStringLiteral("20892101600000123450001092500000002712345670"),
         QStringLiteral("20890.00109 92500.000002 27123.456702 2 10160000012345")},
        {"correspondent 422, digit P", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); t.NossoNumero = QStringLiteral("19"); },
         QStringLiteral("P"), QStringLiteral("0001092500000019112345670"),
         QStringLiteral("20891101600000123450001092500000019112345670"),
         QStringLiteral("20890.00109 92500.000010 91123.456708 1 10160000012345")},
    });
}

// Runs the numbers of Banco208Ramos through bank 237, with another agency and another account.
TEST(BolBancos, Banco237Ramos)
{
    BolRelogioFixo relogio;
    const auto base = [](TBolTitulo& t) {
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
        t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0");
        t.Cedente.CodigoCedente = QStringLiteral("1234567");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t.Carteira = QStringLiteral("9");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
    };
    // The six digits are the same as for bank 208: 1, P and 0 with correspondent 320, then 0, 1
    // and P with 422. Agency and account of the title changed and the digits did not, so neither
    // takes part in them. The free fields do change, starting with 1234 and ending with 00567890.
    // If only one of the two tables fails after a change, the fault lies in what is particular to
    // that bank.
    BolVerificarCasos("237", base, {
        {"correspondent 320, digit 1", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("45"); t.NossoNumero = QStringLiteral("4"); },
         QStringLiteral("1"), QStringLiteral("1234090000000000400567890"),
         QStringLiteral("23796101600000123451234090000000000400567890"),
         QStringLiteral("23791.23405 90000.000001 04005.678901 6 10160000012345")},
        {"correspondent 320, digit P", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("45"); t.NossoNumero = QStringLiteral("5"); },
         QStringLiteral("P"), QStringLiteral("1234090000000000500567890"),
         QStringLiteral("23794101600000123451234090000000000500567890"),
         QStringLiteral("23791.23405 90000.000001 05005.678908 4 10160000012345")},
        {"correspondent 320, digit 0", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("45"); t.NossoNumero = QStringLiteral("13"); },
         QStringLiteral("0"), QStringLiteral("1234090000000001300567890"),
         QStringLiteral("23795101600000123451234090000000001300567890"),
         QStringLiteral("23791.23405 90000.000001 13005.678902 5 10160000012345")},
        {"correspondent 422, digit 0", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); t.NossoNumero = QStringLiteral("1"); },
         QStringLiteral("0"), QStringLiteral("1234092500000001900567890"),
         QStringLiteral("23793101600000123451234092500000001900567890"),
         QStringLiteral("23791.23405 92500.000002 19005.678909 3 10160000012345")},
        {"correspondent 422, digit 1", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); t.NossoNumero = QStringLiteral("2"); },
         QStringLiteral("1"), QStringLiteral("1234092500000002700567890"),
         QStringLiteral("23794101600000123451234092500000002700567890"),
         QStringLiteral("23791.23405 92500.000002 27005.678902 4 10160000012345")},
        {"correspondent 422, digit P", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); t.NossoNumero = QStringLiteral("19"); },
         QStringLiteral("P"), QStringLiteral("1234092500000019100567890"),
         QStringLiteral("23792101600000123451234092500000019100567890"),
         QStringLiteral("23791.23405 92500.000010 91005.678908 2 10160000012345")},
    });
}

// One row of the table of printed texts. Unlike BolCasoBanco it carries its own bank code, because
// the table mixes banks, and it expects the five texts instead of digits.
struct CasoImpressao {
    const char* banco;
    // Fills the title completely; there is no shared base for these rows. Where it sets a field
    // twice, the later value is the one that counts.
    std::function<void(TBolTitulo&)> preparar;
    // A text equal to its marker, such as "<ub>", says that the bank must leave that text alone.
    // An empty text says the opposite: the bank must write it, as empty.
    BolTextosImpressos esperado;
};

// The five texts start as "<ag>", "<nn>", "<ct>", "<es>", "<ub>": a text still holding its
// marker is one the bank keeps as the form prepared it.
TEST(BolBancos, TextosImpressos)
{
    // Needed by the rows of bank 237 with correspondent 422: they print the year,
    // 09/25000001236-9, and their titles have no date to take it from.
    BolRelogioFixo relogio;
    // The bank use text shows the widest spread. It may be trimmed (" X " to "X" for 001), kept
    // with its blanks (133), filled with zeros to seven places ("12" to 0000012 for 094) or to ten
    // (453). Left empty, it may print empty, stay untouched, or become CIP130 for 237 with
    // correspondent 422. The kind is often DM although the title keeps its starting kind, which
    // bank 347 prints as 05 and bank 745 leaves alone. Widths matter too: "1 " and "5  " keep
    // their blanks on the right.
    const CasoImpressao casos[] = {
        {"001", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5"); t.Cedente.CodigoCedente = QStringLiteral("87654321"); t.Cedente.DigitoCodigoCedente = QStringLiteral("9"); t.Carteira = QStringLiteral("18"); t.Cedente.CodigoConvenio = QStringLiteral("123456"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(" X "); },
         {QStringLiteral("1234-5/87654321-9"), QStringLiteral("00000000123"), QStringLiteral("18"), QStringLiteral("DM"), QStringLiteral("X")}},
        {"001", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5"); t.Cedente.CodigoCedente = QStringLiteral("87654321"); t.Cedente.DigitoCodigoCedente = QStringLiteral("9"); t.Carteira = QStringLiteral("18"); t.Cedente.CodigoConvenio = QStringLiteral("123456"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1; },
         {QStringLiteral("1234-5/87654321-9"), QStringLiteral("00000000123-6"), QStringLiteral("18"), QStringLiteral("DM"), QStringLiteral("")}},
        {"001", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5"); t.Cedente.CodigoCedente = QStringLiteral("87654321"); t.Cedente.DigitoCodigoCedente = QStringLiteral("9"); t.Carteira = QStringLiteral("18"); t.Cedente.CodigoConvenio = QStringLiteral("123456"); t.NossoNumero = QStringLiteral("1234567000000123"); t.Cedente.CodigoConvenio = QStringLiteral("1234567"); t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1; },
         {QStringLiteral("1234-5/87654321-9"), QStringLiteral("01234567000000123-9"), QStringLiteral("18"), QStringLiteral("DM"), QStringLiteral("")}},
        {"004", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0016"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("123456"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("21"); t.NossoNumero = QStringLiteral("123456789"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(" U "); },
         {QStringLiteral("0016-1/1234567-8"), QStringLiteral("3456789-5"), QStringLiteral("21"), QStringLiteral("DM"), QStringLiteral("U")}},
        {"021", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Cedente.CodigoCedente = QStringLiteral("12345678901"); t.Cedente.DigitoCodigoCedente = QStringLiteral("2"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("8"); t.Carteira = QStringLiteral("11"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0123/12345678901-2"), QStringLiteral("00000123-60"), QStringLiteral("11"), QStringLiteral("DM"), QStringLiteral("")}},
        {"033", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("3456"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("101"); t.NossoNumero = QStringLiteral("1234567"); },
         {QStringLiteral("3456/1234567"), QStringLiteral("1234567-9"), QStringLiteral("101"), QStringLiteral("DM"), QStringLiteral("")}},
        {"033", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("3456"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("101"); t.NossoNumero = QStringLiteral("12345678"); t.Cedente.CodigoCedente = QStringLiteral("123456789"); },
         {QStringLiteral("3456/123456789"), QStringLiteral("000012345678-9"), QStringLiteral("101"), QStringLiteral("DM"), QStringLiteral("")}},
        {"094", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("9"); t.Cedente.CodigoCedente = QStringLiteral("123456789012"); t.Cedente.DigitoCodigoCedente = QStringLiteral("3"); t.Carteira = QStringLiteral("21"); t.NossoNumero = QStringLiteral("123456789012"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral("12"); },
         {QStringLiteral("0001-9/123456789012-3"), QStringLiteral("1234567890-4"), QStringLiteral("21"), QStringLiteral("DM"), QStringLiteral("0000012")}},
        {"094", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("9"); t.Cedente.CodigoCedente = QStringLiteral("123456789012"); t.Cedente.DigitoCodigoCedente = QStringLiteral("3"); t.Carteira = QStringLiteral("21"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral("  "); },
         {QStringLiteral("0001-9/123456789012-3"), QStringLiteral("0000000123-8"), QStringLiteral("21"), QStringLiteral("DM"), QStringLiteral("<ub>")}},
        {"133", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("3010"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1"); t.Cedente.CodigoCedente = QStringLiteral("123456"); t.Cedente.DigitoCodigoCedente = QStringLiteral("7"); t.Carteira = QStringLiteral("09"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(" keep "); },
         {QStringLiteral("3010-1/0123456-7"), QStringLiteral("09/00000000123-9"), QStringLiteral("09"), QStringLiteral("DM"), QStringLiteral(" keep ")}},
        {"208", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("8"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("1"); t.Carteira = QStringLiteral("9"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567"); t.NossoNumero = QStringLiteral("123"); t.Cedente.CodigoCedente = QStringLiteral("123456789"); },
         {QStringLiteral("0001-8/123456789-1"), QStringLiteral("09/00000000123-9"), QStringLiteral("09"), QStringLiteral("DM"), QStringLiteral("")}},
        {"212", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("3"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("110"); t.Cedente.CodigoConvenio = QStringLiteral("7654321"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(" U "); },
         {QStringLiteral("00001/012345678"), QStringLiteral("00013/110/0000000123-6"), QStringLiteral("110"), QStringLiteral("DM"), QStringLiteral("U")}},
        {"224", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.CodigoCedente = QStringLiteral("123456789"); t.Cedente.DigitoCodigoCedente = QStringLiteral("1"); t.Carteira = QStringLiteral("110"); t.Cedente.CodigoConvenio = QStringLiteral("7654321"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0001/1234567891"), QStringLiteral("0001/110/0000000123-6"), QStringLiteral("110"), QStringLiteral("DM"), QStringLiteral("")}},
        {"237", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("9"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(" X"); },
         {QStringLiteral("1234-0/1234567-8"), QStringLiteral("09/00000000123-9"), QStringLiteral("09"), QStringLiteral("DM"), QStringLiteral(" X")}},
        {"237", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("9"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1; t.Cedente.ContaBancaria.UsoBanco = QStringLiteral("5"); },
         {QStringLiteral("1234-0/1234567-8"), QStringLiteral("009/0123/0000123-9"), QStringLiteral("009"), QStringLiteral("DM"), QStringLiteral("0000005")}},
        {"237", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("9"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1; },
         {QStringLiteral("1234-0/1234567-8"), QStringLiteral("009/0123/0000123-9"), QStringLiteral("009"), QStringLiteral("DM"), QStringLiteral("<ub>")}},
        {"237", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("9"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789"); t.NossoNumero = QStringLiteral("12345678901"); t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1; },
         {QStringLiteral("1234-0/1234567-8"), QStringLiteral("009/1234/5678901-0"), QStringLiteral("009"), QStringLiteral("DM"), QStringLiteral("<ub>")}},
        {"237", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("9"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); },
         {QStringLiteral("1234-0/1234567-8"), QStringLiteral("09/25000001236-9"), QStringLiteral("09"), QStringLiteral("DM"), QStringLiteral("CIP130")}},
        {"237", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("9"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(" CIP "); },
         {QStringLiteral("1234-0/1234567-8"), QStringLiteral("09/25000001236-9"), QStringLiteral("09"), QStringLiteral("DM"), QStringLiteral("CIP")}},
        {"246", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("3"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("110"); t.Cedente.CodigoConvenio = QStringLiteral("7654321"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("00001/012345678"), QStringLiteral("00013/110/0000000123-6"), QStringLiteral("110"), QStringLiteral("DM"), QStringLiteral("")}},
        {"274", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1"); t.Cedente.CodigoCedente = QStringLiteral("123456"); t.Cedente.DigitoCodigoCedente = QStringLiteral("7"); t.Carteira = QStringLiteral("09"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0001-1/0123456-7"), QStringLiteral("09/00000000123-9"), QStringLiteral("09"), QStringLiteral("DM"), QStringLiteral("")}},
        {"275", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("6703255"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("1"); t.Carteira = QStringLiteral("5"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0501/6703255-1"), QStringLiteral("000000000000123-3"), QStringLiteral("5"), QStringLiteral(""), QStringLiteral("")}},
        {"275", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("6703255"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("1"); t.Carteira = QStringLiteral("5"); t.NossoNumero = QStringLiteral("98735432101234567"); },
         {QStringLiteral("0501/6703255-1"), QStringLiteral("735432101234567-6"), QStringLiteral("5"), QStringLiteral(""), QStringLiteral("")}},
        {"347", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("1"); t.NossoNumero = QStringLiteral("98735432101234567"); },
         {QStringLiteral("0501.1234567.6"), QStringLiteral("5432101234567"), QStringLiteral("1 "), QStringLiteral("05"), QStringLiteral("")}},
        {"329", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.CodigoCedente = QStringLiteral("123456"); t.Cedente.DigitoCodigoCedente = QStringLiteral("7"); t.Carteira = QStringLiteral("1"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765"); t.NossoNumero = QStringLiteral("123456789012345"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral("9"); },
         {QStringLiteral("0001/0123456-7"), QStringLiteral("12345678901-0"), QStringLiteral("001"), QStringLiteral("DM"), QStringLiteral("0000009")}},
        {"336", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("9"); t.Cedente.CodigoCedente = QStringLiteral("123456789012"); t.Cedente.DigitoCodigoCedente = QStringLiteral("3"); t.Carteira = QStringLiteral("10"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0001-9/123456789012-3"), QStringLiteral("0100000000123P"), QStringLiteral("010"), QStringLiteral("DM"), QStringLiteral("")}},
        {"347", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("1"); t.NossoNumero = QStringLiteral("123"); t.EspecieDocumento = edDuplicataMercantil; },
         {QStringLiteral("0501.1234567.0"), QStringLiteral("0000000000123"), QStringLiteral("1 "), QStringLiteral("01"), QStringLiteral("")}},
        {"347", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("1"); t.NossoNumero = QStringLiteral("123"); t.EspecieDocumento = edDuplicataServicoIndicacao; },
         {QStringLiteral("0501.1234567.0"), QStringLiteral("0000000000123"), QStringLiteral("1 "), QStringLiteral("08"), QStringLiteral("")}},
        {"347", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("1"); t.NossoNumero = QStringLiteral("123"); t.EspecieDocumento = edNotaSeguro; },
         {QStringLiteral("0501.1234567.0"), QStringLiteral("0000000000123"), QStringLiteral("1 "), QStringLiteral("03"), QStringLiteral("")}},
        {"347", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("1"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0501.1234567.0"), QStringLiteral("0000000000123"), QStringLiteral("1 "), QStringLiteral("05"), QStringLiteral("")}},
        {"347", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("1"); t.NossoNumero = QStringLiteral("123"); t.EspecieDocumento = edCheque; },
         {QStringLiteral("0501.1234567.0"), QStringLiteral("0000000000123"), QStringLiteral("1 "), QStringLiteral(""), QStringLiteral("")}},
        {"356", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("6703255"); t.Carteira = QStringLiteral("20"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0501/6703255-3"), QStringLiteral("0000123"), QStringLiteral("20"), QStringLiteral("DM"), QStringLiteral("")}},
        {"356", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0501"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("6703255"); t.Carteira = QStringLiteral("20"); t.NossoNumero = QStringLiteral("98735432101234567"); },
         {QStringLiteral("0501/6703255-0"), QStringLiteral("1234567"), QStringLiteral("20"), QStringLiteral("DM"), QStringLiteral("")}},
        {"399", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("67"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.DataJuliana = QStringLiteral("0695"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(" U "); },
         {QStringLiteral("0123/12345-67"), QStringLiteral("0000000123-6"), QStringLiteral("<ct>"), QStringLiteral(""), QStringLiteral("U")}},
        {"399", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("67"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.DataJuliana = QStringLiteral("0695"); t.NossoNumero = QStringLiteral("123"); t.CobrancaRegistrada = 2; },
         {QStringLiteral("<ag>"), QStringLiteral("<nn>"), QStringLiteral("<ct>"), QStringLiteral(""), QStringLiteral("<ub>")}},
        {"399", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("67"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.DataJuliana = QStringLiteral("0695"); t.NossoNumero = QStringLiteral("123"); t.CobrancaRegistrada = 0; },
         {QStringLiteral("<ag>"), QStringLiteral("<nn>"), QStringLiteral("<ct>"), QStringLiteral(""), QStringLiteral("<ub>")}},
        {"399", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("67"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.DataJuliana = QStringLiteral("0695"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7"); },
         {QStringLiteral("0123/012345-7"), QStringLiteral("0000000123-6"), QStringLiteral("<ct>"), QStringLiteral(""), QStringLiteral("")}},
        {"409", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("4"); t.Cedente.CodigoCedente = QStringLiteral("123456"); t.Cedente.DigitoCodigoCedente = QStringLiteral("7"); t.Carteira = QStringLiteral("5"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12"); },
         {QStringLiteral("  12-4/123456-7"), QStringLiteral("1/00000001236/5"), QStringLiteral("5  "), QStringLiteral("DM"), QStringLiteral("")}},
        {"422", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("01234"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("00012345"); t.Cedente.CodigoCedente = QStringLiteral("12345678"); t.Cedente.DigitoCodigoCedente = QStringLiteral("9"); t.Carteira = QStringLiteral("1"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("01234/12345678-9"), QStringLiteral("00000123-6"), QStringLiteral("01"), QStringLiteral("DM"), QStringLiteral("")}},
        {"453", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Cedente.ContaBancaria.TipoContrato = QStringLiteral("01"); t.Cedente.ContaBancaria.NumeroContrato = QStringLiteral("1234567"); t.Cedente.ContaBancaria.DigitoContrato = QStringLiteral("8"); t.Cedente.ContaBancaria.TipoConta = QStringLiteral("02"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("7654321"); t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0"); t.NossoNumero = QStringLiteral("123"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral("77"); },
         {QStringLiteral("0123 02.7654321-0"), QStringLiteral("0000123-5"), QStringLiteral("CV"), QStringLiteral("DM"), QStringLiteral("0000000077")}},
        {"457", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("1"); t.Cedente.CodigoCedente = QStringLiteral("123456"); t.Cedente.DigitoCodigoCedente = QStringLiteral("7"); t.Carteira = QStringLiteral("09"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0001-1/0123456-7"), QStringLiteral("09/00000000123-9"), QStringLiteral("09"), QStringLiteral("DM"), QStringLiteral("")}},
        {"479", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Cedente.CodigoCedente = QStringLiteral("123456789"); t.Carteira = QStringLiteral("10"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0123/123456789"), QStringLiteral("           123-6"), QStringLiteral("10 "), QStringLiteral("DM"), QStringLiteral("")}},
        {"594", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("110"); t.Cedente.CodigoConvenio = QStringLiteral("7654321"); t.NossoNumero = QStringLiteral("123456789012345"); },
         {QStringLiteral("0001/1234567-8"), QStringLiteral("12345678901-3"), QStringLiteral("110"), QStringLiteral("DM"), QStringLiteral("<ub>")}},
        {"604", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("3"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("110"); t.Cedente.CodigoConvenio = QStringLiteral("7654321"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("00013/012345678"), QStringLiteral("00013/110/0000000123-6"), QStringLiteral("110"), QStringLiteral("DM"), QStringLiteral("")}},
        {"637", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("110"); t.Cedente.CodigoConvenio = QStringLiteral("7654321"); t.NossoNumero = QStringLiteral("123456789012345"); },
         {QStringLiteral("0001/12345678"), QStringLiteral("0001/110/1234567890-3"), QStringLiteral("110"), QStringLiteral("DM"), QStringLiteral("<ub>")}},
        {"643", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Carteira = QStringLiteral("110"); t.Cedente.CodigoConvenio = QStringLiteral("7654321"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0001/1234567"), QStringLiteral("0001/110/00000001236"), QStringLiteral("110"), QStringLiteral("DM"), QStringLiteral("")}},
        {"707", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("3"); t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.DigitoCodigoCedente = QStringLiteral("8"); t.Carteira = QStringLiteral("110"); t.Cedente.CodigoConvenio = QStringLiteral("7654321"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0001-3/1234567-8"), QStringLiteral("00013/110/0000000123-6"), QStringLiteral("110"), QStringLiteral("DM"), QStringLiteral("")}},
        {"745", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Carteira = QStringLiteral("112"); t.Cedente.CodigoConvenio = QStringLiteral(" 123456789 "); t.NossoNumero = QStringLiteral("123"); t.EspecieDocumento = edDuplicataMercantil; },
         {QStringLiteral("0123/123456789"), QStringLiteral("0000000123-6"), QStringLiteral("<ct>"), QStringLiteral("DM"), QStringLiteral("")}},
        {"745", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Carteira = QStringLiteral("112"); t.Cedente.CodigoConvenio = QStringLiteral(" 123456789 "); t.NossoNumero = QStringLiteral("123"); t.EspecieDocumento = edDuplicataMercantialIndicacao; },
         {QStringLiteral("0123/123456789"), QStringLiteral("0000000123-6"), QStringLiteral("<ct>"), QStringLiteral("DMI"), QStringLiteral("")}},
        {"745", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123"); t.Carteira = QStringLiteral("112"); t.Cedente.CodigoConvenio = QStringLiteral(" 123456789 "); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0123/123456789"), QStringLiteral("0000000123-6"), QStringLiteral("<ct>"), QStringLiteral("<es>"), QStringLiteral("")}},
        {"748", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0710"); t.Cedente.ContaBancaria.PostoAgencia = QStringLiteral("02"); t.Cedente.CodigoCedente = QStringLiteral("12345"); t.Carteira = QStringLiteral("1"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("54321"); t.NossoNumero = QStringLiteral("25123456"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral("3"); },
         {QStringLiteral("0710.02.12345"), QStringLiteral("25/123456-9"), QStringLiteral("001"), QStringLiteral("DM"), QStringLiteral("0000003")}},
        {"756", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("4321"); t.Cedente.CodigoCedente = QStringLiteral("12345"); t.Cedente.DigitoCodigoCedente = QStringLiteral("6"); t.Carteira = QStringLiteral("1"); t.Parcela = QStringLiteral("1"); t.NossoNumero = QStringLiteral("89"); },
         {QStringLiteral("4321/0123456"), QStringLiteral("0000089"), QStringLiteral("1"), QStringLiteral("DM"), QStringLiteral("")}},
        {"756", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("4321"); t.Cedente.CodigoCedente = QStringLiteral("12345"); t.Cedente.DigitoCodigoCedente = QStringLiteral("6"); t.Carteira = QStringLiteral("1"); t.Parcela = QStringLiteral("1"); t.NossoNumero = QStringLiteral("89"); t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1; t.Cedente.CodigoCedente = QStringLiteral("0012345"); },
         {QStringLiteral("4321/0123456"), QStringLiteral("0000089-5"), QStringLiteral("1"), QStringLiteral("DM"), QStringLiteral("")}},
        {"341", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057"); t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345"); t.Carteira = QStringLiteral("109"); t.Cedente.CodigoCedente = QStringLiteral("12345"); t.Cedente.DigitoCodigoCedente = QStringLiteral("6"); t.NossoNumero = QStringLiteral("12345678"); },
         {QStringLiteral("0057/12345-6"), QStringLiteral("109/12345678-0"), QStringLiteral("109"), QStringLiteral("DM"), QStringLiteral("")}},
        {"653", [](TBolTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001"); t.Cedente.CodigoEmpresaBanco = QStringLiteral("12345678"); t.Cedente.CodigoCedente = QStringLiteral("123456789"); t.Cedente.DigitoCodigoCedente = QStringLiteral("0"); t.Carteira = QStringLiteral("121"); t.NossoNumero = QStringLiteral("123"); },
         {QStringLiteral("0001/123456789-0"), QStringLiteral("00000123"), QStringLiteral("121"), QStringLiteral("DM"), QStringLiteral("")}},
    };
    // Several rows share a bank code, and the trace holds only that code. When one fails, the
    // expected text in the message tells which row it is.
    for (const CasoImpressao& c : casos) {
        SCOPED_TRACE(c.banco);
        // A bare title, without the due date and value of BolTituloBase. The five texts must be
        // available before the title can be coded as a barcode.
        TBolTitulo t;
        // The bank comes first and preparar after it, the order in which BolVerificarCasos fills
        // its titles too.
        t.Cedente.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(c.banco));
        c.preparar(t);
        // BolFormatar starts from the markers again for each title, so a text written for one row
        // cannot hide that the next bank wrote nothing. It also expects the formatting to report
        // success, even when the bank leaves some texts alone.
        const BolTextosImpressos r = BolFormatar(t);
        EXPECT_EQ(r.agencia, c.esperado.agencia);
        EXPECT_EQ(r.nosso, c.esperado.nosso);
        EXPECT_EQ(r.carteira, c.esperado.carteira);
        EXPECT_EQ(r.especie, c.esperado.especie);
        EXPECT_EQ(r.uso, c.esperado.uso);
    }
}

// Printed examples on titles with few fields filled, several of them read twice after one change.
// Each block builds its own title, so the banks do not affect one another.
TEST(BolBancos, ExemplosImpressosDoManual)
{
    BolRelogioFixo relogio;
    {
        auto t = BolTituloBase("237");
        t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
        t->Carteira = QStringLiteral("9");
        t->NossoNumero = QStringLiteral("123");
        t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
        BolTextosImpressos r = BolFormatar(*t);
        EXPECT_EQ(r.nosso, QStringLiteral("09/00000000123-9"));
        EXPECT_EQ(r.carteira, QStringLiteral("09"));
        // Switches the same title to the other printed form. The carteira goes from two to three
        // places and the nosso número falls into two groups, the second with its last seven
        // digits; the modulo 11 digit stays 9, as the digits it is taken from have not changed.
        // The carteira text must follow the form, from 09 to 009.
        t->Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
        r = BolFormatar(*t);
        EXPECT_EQ(r.nosso, QStringLiteral("009/0123/0000123-9"));
        EXPECT_EQ(r.carteira, QStringLiteral("009"));
    }
    {
        auto t = BolTituloBase("021");
        t->NossoNumero = QStringLiteral("123");
        // No agency, account or payee code is set, and the two digits are still 60: they depend on
        // the nosso número alone.
        EXPECT_EQ(BolFormatar(*t).nosso, QStringLiteral("00000123-60"));
    }
    {
        auto t = BolTituloBase("479");
        t->NossoNumero = QStringLiteral("123");
        // Eleven blanks and three digits make the 14 places of the number. The digit is read from
        // the title and not written out, so this line checks that print and DigitoNossoNumero
        // agree; its value for 123 is checked in Banco479.
        EXPECT_EQ(BolFormatar(*t).nosso, QString(11, u' ') + QStringLiteral("123-") + t->DigitoNossoNumero());
    }
    {
        // Sicoob: the instalment fills the last three positions from the left.
        auto t = BolTituloBase("756");
        t->Carteira = QStringLiteral("1");
        // The same title is used for the three instalments, so the free field must be built anew
        // on each call. Only the first pair names its type, and the other two take it from there.
        for (auto [parcela, fim] : {std::pair{"1", "100"}, {"12", "120"}, {"001", "001"}}) {
            t->Parcela = QString::fromLatin1(parcela);
            // Only the last three positions are compared; agency and payee code are empty here,
            // and the rest of the field is covered by Banco756. For "12" they must be 120, while
            // filling on the left would give 012.
            EXPECT_EQ(BolCampoLivreCodigoBarra(*t).right(3), QString::fromLatin1(fim));
        }
    }
}

// A title without issue and processing date takes the year from the clock at the moment of the
// call. The same object is read on the last day of one year and the first day of the next, and the
// two free fields must differ in year: nothing may be kept from the first call.
TEST(BolBancos, AnoCorrenteVemDoRelogio)
{
    auto t = BolTituloBase("237");
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
    t->Carteira = QStringLiteral("9");
    t->NossoNumero = QStringLiteral("123");
    QString livre2025, livre2026;
    {
        // The clock object ends with its block and clears the engine's clock. The results are kept
        // outside, so the comparison below runs with no date fixed.
        BolRelogioFixo r(QDate(2025, 12, 31));
        livre2025 = BolCampoLivreCodigoBarra(*t);
    }
    {
        BolRelogioFixo r(QDate(2026, 1, 1));
        livre2026 = BolCampoLivreCodigoBarra(*t);
    }
    // Positions 7 and 8, after the four of the agency and the two of the carteira. No agency is
    // set on this title, yet the year must stand in the same place, so an empty agency still takes
    // its four positions.
    EXPECT_EQ(livre2025.mid(6, 2), QStringLiteral("25"));
    EXPECT_EQ(livre2026.mid(6, 2), QStringLiteral("26"));
}

// Holds the name of each bank and, through the order of the rows, the list of banks the engine
// offers. Names are compared exactly, including the blank in front of the name of 212, because the
// messages checked in ArquivosDeCobranca contain them.
TEST(BolBancos, NomesDosBancos)
{
    struct Caso { const char* codigo; const char* nome; };
    const Caso casos[] = {
        {"001", "Banco do Brasil SA"}, {"004", "BANCO DO NORDESTE"}, {"021", "BANESTES"}, {"033", "Santander"},
        {"094", "Banco FINAXIS"}, {"104", "Caixa Econ. Federal"}, {"133", "CRESOL"}, {"208", "BTG Pactual"},
        {"212", " Banco Original S/A"}, {"224", "BANCO FIBRA"}, {"237", "BRADESCO S.A."}, {"246", "ABC do Brasil"},
        {"274", "Banco BMP"}, {"275", "Banco Real S.A."}, {"329", "QI SCD"}, {"336", "C6 BANK"},
        {"341", "Banco Itaú S.A."}, {"347", "SUDAMERIS"}, {"356", "Banco Real ABN AMRO"}, {"399", "HSBC"},
        {"409", "UNIBANCO"}, {"422", "Banco Safra"}, {"453", "BANCO RURAL"}, {"457", "UY3"}, {"479", "Bank Boston"},
        {"594", "ASA SCD."}, {"604", "BANCO INDUSTRIAL DO BRASIL"}, {"637", "Banco Sofisa S.A."},
        {"643", "Banco Pine S/A"}, {"653", "Banco Indusval S. A. - Voiter"}, {"707", "DAYCOVAL"}, {"745", "CITIBANK"},
        {"748", "SICREDI"}, {"756", "SICOOB"},
    };
    // Collects the codes in table order for the comparison after the loop.
    QStringList codigos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The table is read as UTF-8 because one name has an accented letter; the codes are plain
        // figures, for which Latin-1 is enough.
        EXPECT_EQ(BolNomeBanco(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.nome));
        codigos << QString::fromLatin1(c.codigo);
    }
    // Compares contents and order, so the engine must list the banks by rising code. A bank added
    // to the engine fails here until it has a row at its place in the table, and a row without a
    // bank fails as well.
    EXPECT_EQ(BolBancosDisponiveis(), codigos);
}

// The rules of a bank can answer a request for a collection file in two ways checked here: return
// false and leave the lines alone, or throw an Exception with a fixed text. A caller has to handle
// both.
TEST(BolBancos, ArquivosDeCobranca)
{
    // Banks that answer false to both GerarRemessa and LerRetorno, without an error.
    const char* const semArquivo[] = {"094", "133", "208", "224", "237", "274", "329", "336", "457", "707", "748", "756"};
    TBolCobranca cobranca;
    for (const char* codigo : semArquivo) {
        SCOPED_TRACE(codigo);
        // One line is put in beforehand so that a change can be seen: the list must come back
        // holding exactly this line, neither emptied nor extended.
        QStringList linhas{QStringLiteral("x")};
        const TBolRegrasBanco* r = BolRegrasBanco(QString::fromLatin1(codigo));
        // Stops the test here if the code is unknown, before the pointer is used. An EXPECT would
        // go on to the calls below with a null pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->GerarRemessa(cobranca, linhas));
        EXPECT_FALSE(r->LerRetorno(cobranca, linhas));
        EXPECT_EQ(linhas, QStringList{QStringLiteral("x")});
    }
    // Banks that refuse with an error. The two texts are stored separately because they are not
    // the same sentence with one word changed in every row, and a caller may show either to the
    // user.
    struct Caso { const char* codigo; const char* remessa; const char* retorno; };
    const Caso comErro[] = {
        {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA",
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
        {"212", "Geração de arquivo remessa não está disponível para o banco 212 -  Banco Original S/A",
         "Processamento de arquivo retorno não está disponível para o banco 212 -  Banco Original S/A"},
        {"275", "Geração de arquivo remessa não está disponível para o banco 356 - Banco Real S.A.",
         "Processamento de arquivo retorno não está disponível para o banco 356 - Banco Real S.A."},
        {"347", "Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS",
         "Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"},
        {"604", "Geração de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL",
         "Processamento de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL"},
        {"399", "Geração de arquivo remessa não está disponível para o banco 399 - HSBC",
         "Processamento de arquivo retorno não está disponível para o banco 399 - HSBC"},
        {"004", "Geração de arquivo remessa não está disponível para o banco 004 - BANCO DO NORDESTE",
         "Processamento de arquivo retorno não está disponível para o banco 004 - BANCO DO NORDESTE"},
        {"021", "Geração de arquivo remessa não está disponível para o banco 021 - BANESTES",
         "Processamento de arquivo retorno não está disponível para o banco 021 - BANESTES"},
        {"033", "Geração de arquivo remessa não está disponível para o banco 033 - Santander",
         "Processamento de arquivo retorno não está disponível para o banco 033 - Santander"},
        {"246", "Geração de arquivo remessa não está disponível para o banco 246 - ABC do Brasil",
         "Processamento de arquivo retorno não está disponível para o banco 246 - ABC do Brasil"},
        {"356", "Geração de arquivo remessa não está disponível para o banco 356 - Banco Real ABN AMRO",
         "Processamento de arquivo retorno não está disponível para o banco 356 - Banco Real ABN AMRO"},
        {"409", "Geração de arquivo remessa não está disponível para o banco 409 - UNIBANCO",
         "Processamento de arquivo retorno não está disponível para o banco 409 - UNIBANCO"},
        {"422", "Geração de arquivo remessa não está disponível para o banco 422 - Banco Safra",
         "Processamento de arquivo retorno não está disponível para o banco 422 - Banco Safra"},
        {"453", "Geração de arquivo remessa não está disponível para o banco 453 - BANCO RURAL",
         "Processamento de arquivo retorno não está disponível para o banco 453 - BANCO RURAL"},
        {"479", "Geração de arquivo remessa não está disponível para o banco 479 - Bank Boston",
         "Processamento de arquivo retorno não está disponível para o banco 479 - Bank Boston"},
        {"594", "Geração de arquivo remessa não está disponível para o banco 594 - ASA SCD.",
         "Processamento de arquivo retorno não está disponível para o banco 594 - ASA SCD."},
        {"637", "Geração de arquivo remessa não está disponível para o banco 637 - Banco Sofisa S.A.",
         "Processamento de arquivo retorno não está disponível para o banco 637 - Banco Sofisa S.A."},
        {"643", "Geração de arquivo remessa não está disponível para o banco 643 - Banco Pine S/A",
         "Processamento de arquivo retorno não está disponível para o banco 643 - Banco Pine S/A"},
        {"745", "Geração de arquivo remessa não está disponível para o banco 745 - CITIBANK",
         "Processamento de arquivo retorno não está disponível para o banco 745 - CITIBANK"},
    };
    for (const Caso& c : comErro) {
        SCOPED_TRACE(c.codigo);
        const TBolRegrasBanco* r = BolRegrasBanco(QString::fromLatin1(c.codigo));
        ASSERT_NE(r, nullptr);
        QStringList linhas;
        // Reaching ADD_FAILURE means that the call came back without throwing. The call and the
        // failure are in one block, and the text is compared in the handler, which EXPECT_THROW
        // would not allow. An exception of another type is not caught here and fails the test by
        // itself.
        try {
            r->GerarRemessa(cobranca, linhas);
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.remessa));
        }
        // Uses the list that the refused GerarRemessa call was given. A second block is needed,
        // because the first one ends at its exception and LerRetorno would never run inside it.
        try {
            r->LerRetorno(cobranca, linhas);
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.retorno));
        }
    }
    // These codes all have a row above, where a null pointer would have ended the test, so the
    // rules are used here without a check. The loop asks for the type of the exception alone, on a
    // new list for each bank.
    for (const char* codigo : {"004", "021", "033", "246", "356", "409", "422", "453", "479", "594", "637", "643", "745"}) {
        SCOPED_TRACE(codigo);
        QStringList linhas;
        EXPECT_THROW(BolRegrasBanco(QString::fromLatin1(codigo))->GerarRemessa(cobranca, linhas), Exception);
        EXPECT_THROW(BolRegrasBanco(QString::fromLatin1(codigo))->LerRetorno(cobranca, linhas), Exception);
    }
}

TEST(BolBancos, EntradasQueNaoServem)
{
    // HSBC with correspondent 637 and no account digit would give a 24-position free field.
    auto t = BolTituloBase("399");
    t->NossoNumero = QStringLiteral("123");
    // The correspondent matters because it selects the account form in which number and digit
    // together must fill seven places. The error has to come from building the barcode; a shorter
    // code must not be returned.
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637");
    EXPECT_THROW(t->CodigoBarra(), Exception);
    // Unibanco puts the due date into the free field.
    auto u = BolTituloBase("409");
    // BolTituloBase has set a valid due date, so it is cleared on purpose. The yymmdd positions of
    // the free field have nothing to show then, and an exception is expected in place of zeros.
    u->DataVencimento = QDate();
    EXPECT_THROW(u->CodigoBarra(), Exception);
    // A blank inside the nosso número is not a digit.
    auto s = BolTituloBase("341");
    // Without the blank, 1234 would be a valid number. Dropping it silently would give a barcode
    // for another title than the one that was typed.
    s->NossoNumero = QStringLiteral("12 34");
    EXPECT_THROW(s->CodigoBarra(), Exception);
}

// The result is the day of the year followed by the last figure of the year, as one whole number:
// day times ten plus that figure.
TEST(BolBancos, DataJulianoDoHsbc)
{
    // In 2025, 31 + 28 + 10 = 69, followed by 5. The number has no zero in front; the title's
    // DataJuliana text for the same date is the four-figure 0695.
    EXPECT_EQ(TBolBanco399::DataJuliano(QDate(2025, 3, 10)), 695);
    // The last day of a leap year is day 366, the largest the form has to hold: with the 4 of 2024
    // it gives 3664, still four figures.
    EXPECT_EQ(TBolBanco399::DataJuliano(QDate(2024, 12, 31)), 3664);
    // An invalid date gives 0, which no real date can give, since the first day of a year is
    // already 10 or more.
    EXPECT_EQ(TBolBanco399::DataJuliano(QDate()), 0);
}

}  // namespace
