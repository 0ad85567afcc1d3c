// The check a written remittance goes through: a sound file passes, each defect is named.
#include "CobTeste.h"

#include "boleto/engine/cobranca/CobVerificacao.h"

using namespace CobTeste;
using namespace Cobranca;

TEST(CobVerificacao, RemessaCaixaCnab240)
{
    const QByteArray sadio = LerBytes(Dado("remessa-caixa-cnab240.rem"));
    const qint64 total = 123456 + 50000;
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        int titulos;
        QStringList defeitos;
    };
    QByteArray semCr = sadio;
    semCr.remove(2 * 242 + 240, 1);
    const Caso casos[] = {
        {"sadio", sadio, 2, {}},
        {"linha sem CR", semCr, 2, {QStringLiteral("linha 3 sem CR LF")}},
        {"trailer de lote", Trocar(sadio, 7, 18, "000005"), 2,
         {QStringLiteral("linha 7, posições 18 a 23: o registro informa \"000005\" registros, o arquivo tem 6")}},
        {"trailer de arquivo", Trocar(sadio, 8, 24, "000009"), 2,
         {QStringLiteral("linha 8, posições 24 a 29: o registro informa \"000009\" registros, o arquivo tem 8")}},
        {"valor", Trocar(sadio, 3, 86, "000000000123457"), 2,
         {QStringLiteral("os títulos do arquivo somam 173457 centavos, os da remessa 173456")}},
        {"título a menos", sadio, 3, {QStringLiteral("o arquivo tem 2 títulos, a remessa tem 3")}},
        {"segmento desconhecido", Trocar(sadio, 4, 14, "R"), 2,
         {QStringLiteral("linha 4 com tipo de registro 3R inesperado")}},
        {"sem trailer", sadio.left(7 * 242), 2,
         {QStringLiteral("a última linha (7) não é o registro trailer: o arquivo está incompleto")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(VerificarRemessa(k.conteudo, LeiauteCaixaCnab240Remessa(), k.titulos, total), k.defeitos);
    }
}

TEST(CobVerificacao, RemessaCnab400)
{
    for (const char* arquivo : {"remessa-itau-cnab400.rem", "remessa-caixa-cnab400.rem"}) {
        SCOPED_TRACE(arquivo);
        const QByteArray sadio = LerBytes(Dado(arquivo));
        EXPECT_EQ(VerificarRemessa(sadio, LeiauteCnab400Remessa(), 2, 123456 + 50000), QStringList());
        EXPECT_EQ(VerificarRemessa(Trocar(sadio, 3, 395, "000004"), LeiauteCnab400Remessa(), 2, 173456),
                  QStringList{QStringLiteral("linha 3 numerada \"000004\" nas posições 395 a 400")});
        EXPECT_EQ(VerificarRemessa(sadio.left(sadio.size() - 1), LeiauteCnab400Remessa(), 2, 173456),
                  QStringList{QStringLiteral("o arquivo não termina com CR LF")});
    }
}
