// The check a written remittance goes through: a sound file passes, each defect is named.
#include "CobTeste.h"

#include "boleto/engine/cobranca/CobVerificacao.h"

using namespace CobTeste;
using namespace Cobranca;

TEST(CobVerificacao, RemessaCaixaCnab240)
{
    const QByteArray sadio = LerBytes(Dado("remessa-caixa-cnab240.rem"));
    // The two titles' values in centavos, 173456 in all, which the amounts in the file must add up
    // to.
    const qint64 total = 123456 + 50000;
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        int titulos;
        QStringList defeitos;
    };
    QByteArray semCr = sadio;
    semCr.remove(2 * 242 + 240, 1);
    // The lot has 6 records because the file's 8 include its own header and trailer. A wrong count
    // in the file trailer is named by two checks. With its P turned into R, the first title is
    // gone from both the count and the sum, leaving 50000.
    const Caso casos[] = {
        {"sadio", sadio, 2, {}},
        {"linha sem CR", semCr, 2, {QStringLiteral("Arquivo com erro na linha 3 (a linha não termina com CR LF).")}},
        {"trailer de lote", Trocar(sadio, 7, 18, "000005"), 2,
         {QStringLiteral("Linha 7: o trailer do lote 1 conta 000005 registros; o lote tem 6.")}},
        {"trailer de arquivo", Trocar(sadio, 8, 24, "000009"), 2,
         {QStringLiteral("O Trailler (linha 8, posições 24 a 29) informa 000009 registros, mas o arquivo tem 8!"),
          QStringLiteral("Linha 8: o trailer do arquivo conta 000009 registros; o arquivo tem 8.")}},
        {"valor", Trocar(sadio, 3, 86, "000000000123457"), 2,
         {QStringLiteral("Os títulos do arquivo somam 173457 centavos; os da remessa, 173456.")}},
        {"título a menos", sadio, 3, {QStringLiteral("O arquivo tem 2 títulos; a remessa tem 3.")}},
        {"título sem segmento P", Trocar(sadio, 3, 14, "R"), 2,
         {QStringLiteral("O arquivo tem 1 títulos; a remessa tem 2."),
          QStringLiteral("Os títulos do arquivo somam 50000 centavos; os da remessa, 173456.")}},
        {"sem trailer", sadio.left(7 * 242), 2,
         {QStringLiteral("Arquivo com erro na linha 7 (registro do tipo \"5\" onde se espera o tipo \"9\")."),
          QStringLiteral("O arquivo não termina com o trailer do arquivo (tipo 9).")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The whole list is compared, so an extra defect or another order fails too, and the sound
        // file must give an empty list.
        EXPECT_EQ(VerificarRemessa(k.conteudo, LeiauteRemessaCaixaCnab240(), k.titulos, total), k.defeitos);
    }
}

TEST(CobVerificacao, RemessaCnab400)
{
    // Both banks' files are checked against the one CNAB 400 layout.
    for (const char* arquivo : {"remessa-itau-cnab400.rem", "remessa-caixa-cnab400.rem"}) {
        SCOPED_TRACE(arquivo);
        const QByteArray sadio = LerBytes(Dado(arquivo));
        EXPECT_EQ(VerificarRemessa(sadio, LeiauteRemessaCnab400(), 2, 123456 + 50000), QStringList());
        EXPECT_EQ(VerificarRemessa(Trocar(sadio, 3, 395, "000004"), LeiauteRemessaCnab400(), 2, 173456),
                  QStringList{QStringLiteral("Arquivo com erro na linha 3 (número do registro \"000004\" não confere).")});
        EXPECT_EQ(VerificarRemessa(sadio.left(sadio.size() - 1), LeiauteRemessaCnab400(), 2, 173456),
                  QStringList{QStringLiteral("Arquivo com erro na linha 4 (a linha não termina com CR LF).")});
    }
}
