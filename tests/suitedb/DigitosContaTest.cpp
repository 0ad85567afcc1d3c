// The check digits of a bank account: each bank's published rule worked out by hand, the demo's
// accounts, and the account row refused on save when its digits disagree.
#include "platform/core/Exception.h"
#include "suitedb/packages/DigitosConta.h"
#include "suitedb/packages/Packages.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

// The agency and account digits by each bank's published rule, worked out by hand:
// - Banco do Brasil, modulo 11 with weights 9 to 2 from the left, 11 less the remainder, X for 10:
//   agency 1234: 5 + 8 + 9 + 8 = 30, remainder 8, digit 3; account 00012345: 6 + 10 + 12 + 12 + 10
//   = 50, remainder 6, digit 5; account 00000006: 12, remainder 1, digit X.
// - Bradesco, weights 2 to 5 (agency) and 2 to 7 (account) from the right: agency 1234: 8 + 9 + 8
//   + 5 = 30, digit 3; account 0056789: 18 + 24 + 28 + 30 + 30 = 130, remainder 9, digit 2;
//   account 0000006: 12, remainder 1, digit P (written 0 by some, accepted).
// - Itaú, modulo 10 of agency and account, weights 2, 1 from the right, digits of each product
//   added: 0057 12345: 1 + 4 + 6 + 2 + 2 + 7 + 1 = 23, digit 7.
// - Santander, agency, 00 and account of 8 under 9731 0097 1319 73, units of the products:
//   3456 00 13001234: 7 + 8 + 5 + 6 + 9 + 1 + 1 + 8 + 1 + 2 = 48, digit 2.
// - Caixa, agency and operation + account of 11 under 8765 432 98765432, the sum times 10 modulo
//   11: 1234 00000005678: 60 + 86 = 146, 1460 mod 11 = 8.
TEST(DigitosConta, DigitosDaContaPelaRegraDeCadaBanco)
{
    struct Caso { const char* nome; int banco; const char* agencia; const char* digAg; const char* conta; const char* digConta; const char* recusa; };
    const Caso casos[] = {
        {"bb certo", 1, "1234", "3", "12345", "5", ""},
        {"bb conta X", 1, "1234", "3", "6", "X", ""},
        {"bb conta x minusculo", 1, "1234", "3", "6", "x", ""},
        {"bb agencia errada", 1, "1234", "5", "12345", "5",
         "O dígito 5 da agência 1234 não confere com a regra do banco 001 (Banco do Brasil S.A.): o dígito dessa agência é 3. "
         "Corrija a agência no cadastro da conta corrente."},
        {"bb conta errada", 1, "1234", "3", "12345", "6",
         "O dígito \"6\" da conta 12345 da agência 1234 não confere com a regra do banco 001 (Banco do Brasil S.A.): o dígito dessa "
         "conta é 5. Corrija a conta no cadastro da conta corrente."},
        {"bradesco certo", 237, "1234", "3", "56789", "2", ""},
        {"bradesco P", 237, "1234", "3", "6", "P", ""},
        {"bradesco 0 por P", 237, "1234", "3", "6", "0", ""},
        {"bradesco conta errada", 237, "1234", "3", "56789", "0",
         "O dígito \"0\" da conta 56789 da agência 1234 não confere com a regra do banco 237 (Banco Bradesco S.A.): o dígito dessa "
         "conta é 2. Corrija a conta no cadastro da conta corrente."},
        {"itau certo", 341, "0057", "", "12345", "7", ""},
        {"itau errado", 341, "0057", "", "12345", "6",
         "O dígito \"6\" da conta 12345 da agência 0057 não confere com a regra do banco 341 (Itaú Unibanco S.A.): o dígito dessa "
         "conta é 7. Corrija a conta no cadastro da conta corrente."},
        {"itau sem digito", 341, "0057", "", "12345", "",
         "O dígito \"\" da conta 12345 da agência 0057 não confere com a regra do banco 341 (Itaú Unibanco S.A.): o dígito dessa "
         "conta é 7. Corrija a conta no cadastro da conta corrente."},
        {"santander certo", 33, "3456", "", "13001234", "2", ""},
        {"caixa certo", 104, "1234", "", "5678", "8", ""},
        {"caixa errado", 104, "1234", "", "5678", "9",
         "O dígito \"9\" da conta 5678 da agência 1234 não confere com a regra do banco 104 (Caixa Econômica Federal): o dígito dessa "
         "conta é 8. Corrija a conta no cadastro da conta corrente."},
        {"banco sem regra", 756, "4321", "", "123456", "0", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = c.banco == 1     ? QStringLiteral("Banco do Brasil S.A.")
                             : c.banco == 237 ? QStringLiteral("Banco Bradesco S.A.")
                             : c.banco == 341 ? QStringLiteral("Itaú Unibanco S.A.")
                             : c.banco == 104 ? QStringLiteral("Caixa Econômica Federal")
                                              : QStringLiteral("Outro");
        EXPECT_EQ(suitedb::DivergenciaDigitosConta(c.banco, nome, QString::fromLatin1(c.agencia), QString::fromLatin1(c.digAg),
                                                   QString::fromLatin1(c.conta), QString::fromLatin1(c.digConta)),
                  QString::fromUtf8(c.recusa));
    }
}

// Every account of the demo with a rule carries the digits worked out by hand:
// - 1 Bradesco 1234 / 0012345: agency 3 (above); account 5 x 2 + 4 x 3 + 3 x 4 + 2 x 5 + 1 x 6 = 50,
//   remainder 6, digit 5;
// - 201 Bradesco 3210 / 0067890: agency 0 x 2 + 1 x 3 + 2 x 4 + 3 x 5 = 26, remainder 4, digit 7;
//   account 0 x 2 + 9 x 3 + 8 x 4 + 7 x 5 + 6 x 6 = 130, remainder 9, digit 2;
// - 3 and 202 Itaú 0457 12345, from the right 5 x 2 = 10 (1), 4, 3 x 2, 2, 1 x 2, 7, 5 x 2 = 10 (1),
//   4, 0: 27, digit 3 (Itaú's agency has no digit: 3's "1" is not checked);
// - 241 Banco do Brasil 3064 / 00045678: agency 4 x 2 + 6 x 3 + 0 x 4 + 3 x 5 = 41, remainder 8,
//   digit 3; account 8 x 2 + 7 x 3 + 6 x 4 + 5 x 5 + 4 x 6 = 110, remainder 0, digit 0;
// - 273 Santander 2271 00 13000456: units of 18, 14, 21, 1, 0, 0, 9, 21, 0, 0, 0, 36, 35, 18 are
//   8 + 4 + 1 + 1 + 9 + 1 + 6 + 5 + 8 = 43, digit 7;
// - 2408 Itaú 0057 23456: 6 x 2 = 12 (3), 5, 4 x 2, 3, 2 x 2, 7, 5 x 2 = 10 (1), 0, 0: 31, digit 9;
// - 2401 to 2405 as in the table above.
TEST(DigitosConta, ContasDaDemonstracaoTemOsDigitosDoBanco)
{
    TestDatabase db;
    const QStringList contas = db.Linhas(QStringLiteral(
        "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.DIGITO_AGENCIA, C.DIGITO_CONTA FROM KORVU_FIN.CONTA_CORRENTE C"
        " WHERE C.CODIGO_BANCO IN (1, 33, 104, 237, 341) ORDER BY C.SEQUENCIAL_CONTA_CORRENTE"));
    EXPECT_EQ(contas, (QStringList{QStringLiteral("1|3|5"), QStringLiteral("3|1|3"), QStringLiteral("201|7|2"),
                                   QStringLiteral("202|-|3"), QStringLiteral("241|3|0"), QStringLiteral("273|-|7"),
                                   QStringLiteral("2401|3|5"), QStringLiteral("2402|-|8"), QStringLiteral("2403|3|2"),
                                   QStringLiteral("2404|-|7"), QStringLiteral("2405|-|2"), QStringLiteral("2408|-|9")}));
    for (const QString& linha : db.Linhas(QStringLiteral(
             "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.CODIGO_BANCO, B.NOME, C.CODIGO_AGENCIA, C.DIGITO_AGENCIA, C.NUMERO_CONTA,"
             " C.DIGITO_CONTA FROM KORVU_FIN.CONTA_CORRENTE C LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"),
             QStringLiteral("|"), QString())) {
        const QStringList c = linha.split(u'|');
        SCOPED_TRACE(linha.toStdString());
        EXPECT_EQ(suitedb::DivergenciaDigitosConta(c.at(1).toInt(), c.at(2), c.at(3), c.at(4), c.at(5), c.at(6)), QString());
    }
}

// The database refuses an account row whose digits its bank's rule does not give, on insert and
// on a change of its numbers, naming the bank; a change of anything else is left alone.
TEST(DigitosConta, ContaComDigitoErradoRecusadaAoGravar)
{
    TestDatabase db;
    const auto recusa = [&db](const QString& sql) {
        try {
            db.Exec(sql);
        } catch (const Exception& e) {
            return e.Message;
        }
        return QString();
    };
    const QString itau = QStringLiteral(
        "O dígito \"6\" da conta 12345 da agência 0057 não confere com a regra do banco 341 (Itaú Unibanco S.A.): o dígito dessa "
        "conta é 7. Corrija a conta no cadastro da conta corrente.");
    EXPECT_TRUE(recusa(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET DIGITO_CONTA = '6' WHERE SEQUENCIAL_CONTA_CORRENTE = 2404"))
                    .contains(itau));
    EXPECT_TRUE(recusa(QStringLiteral("INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,"
                                      " CODIGO_AGENCIA, NUMERO_CONTA, DIGITO_CONTA) VALUES (9001, 1, 341, '0057', '12345', '6')"))
                    .contains(itau));
    EXPECT_TRUE(recusa(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET DIGITO_AGENCIA = '4' WHERE SEQUENCIAL_CONTA_CORRENTE = 2401"))
                    .contains(QStringLiteral("O dígito 4 da agência 1234 não confere com a regra do banco 001 (Banco do Brasil S.A.): o "
                                             "dígito dessa agência é 3. Corrija a agência no cadastro da conta corrente.")));
    EXPECT_EQ(recusa(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET NOME = 'Outra', NUMERO_BOLETO = 7 WHERE SEQUENCIAL_CONTA_CORRENTE"
                                    " = 2404")),
              QString());
    EXPECT_EQ(recusa(QStringLiteral("INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,"
                                    " CODIGO_AGENCIA, NUMERO_CONTA, DIGITO_CONTA) VALUES (9002, 1, 341, '0057', '12345', '7')")),
              QString());
    EXPECT_EQ(db.Linhas(QStringLiteral("SELECT DIGITO_CONTA, NOME FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE IN (2404, 9001, 9002)"
                                       " ORDER BY SEQUENCIAL_CONTA_CORRENTE")),
              (QStringList{QStringLiteral("7|Outra"), QStringLiteral("7|-")}));
}
