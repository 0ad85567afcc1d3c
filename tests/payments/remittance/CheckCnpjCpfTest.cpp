#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"

#include <gtest/gtest.h>

namespace {

struct CasoDocumento {
    const char* numero;
    bool cnpj;
    bool cpf;
};

TEST(CheckCnpjCpfTest, ValidatorsAcceptOnlyRightCheckDigits)
{
    const CasoDocumento casos[] = {
        {"11222333000181", true, false},
        {"11.222.333/0001-81", true, false},
        {"60670190000186", true, false},
        {"11222333000182", false, false},   // second digit wrong
        {"11222333000191", false, false},   // first digit wrong
        {"1122233300018", false, false},    // short
        {"00000000000000", false, false},   // all alike
        {"11.222.333/0001-8A", false, false},
        {"12345678909", false, true},
        {"123.456.789-09", false, true},
        {"987.654.321-00", false, true},
        {"123.456.789-00", false, false},
        {"11111111111", false, false},
        {"", false, false},
        {" 11.222.333/0001-81 ", true, false},  // blanks around the mask
        {"112223330001810", false, false},      // a digit more than a CNPJ
        {"123456789090", false, false},         // a digit more than a CPF
        {"11 222 333 0001 81", false, false},   // a blank inside
    };
    for (const CasoDocumento& c : casos) {
        SCOPED_TRACE(c.numero);
        TCheckCGC cgc;
        cgc.Number = QString::fromLatin1(c.numero);
        TCheckCPF cpf;
        cpf.Number = QString::fromLatin1(c.numero);
        EXPECT_EQ(cgc.Valid(), c.cnpj);
        EXPECT_EQ(cpf.Valid(), c.cpf);
    }
}

}  // namespace
