#include "receivables/settlement/LinhaCMC7.h"
#include "shared/U_KORVU.h"

#include <gtest/gtest.h>

namespace {

// Cheques of three banks, their CMC7 lines assembled field by field with the check digits worked
// out by hand (modulus 10, weights 2 1 2 … from the right, the digits of each product added) and
// placed as the FEBRABAN layout has them: the digit of the clearing/number/type group (positions
// 9-18) closes the first group (position 8), the digit of bank and agency (positions 1-7) opens
// the third (position 19), the digit of the account (20-29) closes it (position 30):
//   Itaú 341/0291, clearing 018, cheque 000035, type 5, account 0000052097:
//     bank+agency 3410291 → 2+9+4+0+2+4+6 = 27 → 3 (position 19);
//     0180000355 → 1+5+6+0+0+0+0+8+2+0 = 22 → 8 (position 8); account 0000052097 → 5+9+0+2+1 = 17 → 3
//   Bradesco 237/1234, 018, cheque 123456, type 5, account 0000765432:
//     bank+agency → 28 → 2; 0181234565 → 32 → 8; account → 30 → 0
//   Banco do Brasil 001/4321, 041, cheque 850001, type 6, account 0000123459:
//     bank+agency → 16 → 4; 0418500016 → 25 → 5; account → 30 → 0
const QString kItau = QStringLiteral("<34102918<0180000355>300000520973:");
const QString kBradesco = QStringLiteral("<23712348<0181234565>200007654320:");
const QString kBrasil = QStringLiteral("<00143215<0418500016>400001234590:");

struct TLinhaCMC7 {
    const char* nome;
    QString lida;
    QString banco, agencia, cheque, conta;
    QString erro;  // empty: accepted; otherwise the start of the message
};

TEST(LinhaCMC7, LeAsPosicoesEConfereOsDigitos)
{
    const QString campo1 = QStringLiteral("Dígito verificador do campo 1");
    const QString campo2 = QStringLiteral("Dígito verificador do campo 2");
    const QString campo3 = QStringLiteral("Dígito verificador do campo 3");
    const QString tamanho = QStringLiteral("Quantidade de caracteres inválida");
    const TLinhaCMC7 linhas[] = {
        {"Itaú", kItau, "341", "0291", "000035", "052097", {}},
        {"Bradesco", kBradesco, "237", "1234", "123456", "765432", {}},
        {"Banco do Brasil", kBrasil, "001", "4321", "850001", "123459", {}},
        {"Ç como separador", QStringLiteral("Ç34102918Ç0180000355ç300000520973?"), "341", "0291", "000035", "052097", {}},
        {"já sem separadores", QStringLiteral("341029180180000355300000520973"), "341", "0291", "000035", "052097", {}},
        {"dígito do campo 1 trocado", QStringLiteral("<34102918<0180000355>400000520973:"), "341", "0291", "000035", "052097", campo1},
        {"agência trocada", QStringLiteral("<34102818<0180000355>300000520973:"), "341", "0281", "000035", "052097", campo1},
        {"dígito do campo 2 trocado", QStringLiteral("<34102919<0180000355>300000520973:"), "341", "0291", "000035", "052097", campo2},
        {"número do cheque trocado", QStringLiteral("<23712348<0181234575>200007654320:"), "237", "1234", "123457", "765432", campo2},
        {"dígito do campo 3 trocado", QStringLiteral("<00143215<0418500016>400001234591:"), "001", "4321", "850001", "123459", campo3},
        {"conta trocada", QStringLiteral("<00143215<0418500016>400001234580:"), "001", "4321", "850001", "123458", campo3},
        // The digits of the first two groups where the earlier reading wanted them: refused.
        {"dígitos de banco e compensação trocados de lugar", QStringLiteral("<34102913<0180000355>800000520973:"), "341", "0291", "000035",
         "052097", campo1},
        {"29 dígitos", QStringLiteral("<34102918<0180000355>30000052097:"), "341", "0291", "000035", "052097", tamanho},
        {"31 dígitos", QStringLiteral("<34102918<0180000355>3000005209733:"), "341", "0291", "000035", "052097", tamanho},
        {"curta: partes curtas", QStringLiteral("<3410"), "341", "0", "", "", tamanho},
        {"vazia", QString(), "", "", "", "", tamanho},
        {"letra no meio", QStringLiteral("<34102918<018000O355>300000520973:"), "341", "0291", "000O35", "052097",
         QStringLiteral("O código CMC7 do cheque deve ter somente dígitos")},
    };
    for (const TLinhaCMC7& l : linhas) {
        SCOPED_TRACE(l.nome);
        const QString sem = RemoveSeparadoresCMC7(l.lida);
        const TCamposCMC7 c = CamposCMC7(sem);
        EXPECT_EQ(c.Banco, l.banco);
        EXPECT_EQ(c.Agencia, l.agencia);
        EXPECT_EQ(c.NumeroCheque, l.cheque);
        EXPECT_EQ(c.Conta, l.conta);
        EXPECT_EQ(c.Linha, sem);
        const QString erro = ConfereLinhaCMC7(sem);
        if (l.erro.isEmpty())
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        else
            EXPECT_TRUE(erro.startsWith(l.erro)) << erro.toStdString();
    }
}

}  // namespace
