// What the payment file makes of a modality row before it is saved: a row per writer (its export)
// with the family its writer gives a form of payment and what it refuses, in the writer's words.
#include "payables/modalities/RemessaModalidade.h"
#include "payments/remittance/LinhaRemessa.h"

#include <gtest/gtest.h>

namespace {

TRegistroModalidade tituloDemo()
{
    return {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5002}, {QStringLiteral("NUMERO_TITULO"), QStringLiteral("NF 12001/2")},
            {QStringLiteral("VALOR"), QVariant::fromValue(Currency(1000))}};
}

// Cabral & Filhos Materiais Ltda, with its account at Bradesco.
TRegistroModalidade fornecedorDemo()
{
    return {{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cabral & Filhos Materiais Ltda")}, {QStringLiteral("TIPO_PESSOA"), QStringLiteral("J")},
            {QStringLiteral("CGC"), QStringLiteral("07.143.015/0001-58")},                      {QStringLiteral("CODIGO_BANCO"), 237},
            {QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("2345")},                         {QStringLiteral("DIGITO_AGENCIA"), QStringLiteral("6")},
            {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("0071430")},           {QStringLiteral("DIGITO_CONTA_CORRENTE"), QStringLiteral("1")}};
}

TEST(RemessaModalidade, FamiliaDeCadaEscritor)
{
    const struct {
        const char* exportacao;
        int banco;
        const char* modalidade;
        TFamiliaModalidade familia;
    } casos[] = {
        {"ex_gera_pagamento_eletronico_bradesco", 237, "01", TFamiliaModalidade::Credito},
        {"ex_gera_pagamento_eletronico_bradesco", 237, "31", TFamiliaModalidade::Boleto},
        {"ex_gera_pagamento_eletronico_bradesco_v2", 237, "07", TFamiliaModalidade::DocTed},
        {"ex_gera_pagamento_eletronico_brasil", 1, "31", TFamiliaModalidade::Boleto},
        {"ex_gera_pagamento_eletronico_brasil", 1, "16", TFamiliaModalidade::Tributo},
        {"ex_gera_pagamento_eletronico_itau", 341, "45", TFamiliaModalidade::Pix},
        {"ex_gera_pagamento_eletronico_itau", 341, "11", TFamiliaModalidade::Conta},
        {"ex_gera_pagamento_eletronico_bradescocnab240", 237, "47", TFamiliaModalidade::Pix},
        {"ex_gera_pagamento_eletronico_santander", 33, "03", TFamiliaModalidade::DocTed},
        {"ex_gera_pagamento_eletronico_real", 356, "30", TFamiliaModalidade::Boleto},
        {"ex_gera_pagamento_eletronico_hsbc", 399, "01", TFamiliaModalidade::Credito},
        {"ex_gera_pagamento_eletronico_cnab240", 756, "41", TFamiliaModalidade::DocTed},
        {"ex_gera_pagamento_eletronico_unibanco", 409, "02", TFamiliaModalidade::DocTed},
        {"ex_gera_pagamento_eletronico_safra", 422, "COB", TFamiliaModalidade::Boleto},
        {"ex_gera_pagamento_eletronico_citibank", 745, "073", TFamiliaModalidade::Ordem},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.exportacao);
        const TRegraRemessaModalidade r = RegraRemessaDaExportacao(QString::fromLatin1(k.exportacao), k.banco);
        ASSERT_TRUE(r.Conhecida);
        TLinhaValores l{{QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(k.modalidade)}};
        EXPECT_EQ(int(r.Familia(l)), int(k.familia)) << k.modalidade;
    }
    EXPECT_FALSE(RegraRemessaDaExportacao(QStringLiteral("ex_processar_retorno_itau"), 341).Conhecida);
    EXPECT_FALSE(RegraRemessaDaExportacao(QString(), 341).Conhecida);
    // The writers' options come with them.
    EXPECT_FALSE(RegraRemessaDaExportacao(QStringLiteral("ex_gera_pagamento_eletronico_unibanco"), 409).Opcoes.BoletoComInscricao);
    EXPECT_FALSE(RegraRemessaDaExportacao(QStringLiteral("ex_gera_pagamento_eletronico_real"), 356).Opcoes.BoletoComInscricao);
    EXPECT_TRUE(RegraRemessaDaExportacao(QStringLiteral("ex_gera_pagamento_eletronico_brasil"), 1).Opcoes.RefazCodigoBarrasSemValor);
    EXPECT_FALSE(RegraRemessaDaExportacao(QStringLiteral("ex_gera_pagamento_eletronico_bradesco_v2"), 237).Opcoes.UsaFavorecido);
}

TEST(RemessaModalidade, OQueOBancoRecusariaDaLinha)
{
    const auto credito = [](int banco, const char* modalidade) {
        return TRegistroModalidade{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), banco},
                                   {QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(modalidade)},
                                   {QStringLiteral("VALOR"), QVariant::fromValue(Currency(950))},
                                   {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("CABRAL E FILHOS MATERIAIS LTDA")},
                                   {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J")},
                                   {QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("07.143.015/0001-58")}};
    };
    TRegistroModalidade contaZerada = credito(237, "01");
    contaZerada.Define(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("0000"));
    TRegistroModalidade semNome = credito(237, "01");
    semNome.Define(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QVariant());
    TRegistroModalidade cnpjCurto = credito(237, "01");
    cnpjCurto.Define(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("07.143.015/0001"));
    TRegistroModalidade zerado = credito(237, "01");
    zerado.Define(QStringLiteral("VALOR"), QVariant::fromValue(Currency()));
    // A boleto of bank 341 kept in parts, with a wrong general digit.
    TRegistroModalidade boleto = credito(1, "31");
    boleto.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 341);
    boleto.Define(QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("0"));
    boleto.Define(QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("1000"));
    boleto.Define(QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(Currency(950)));
    boleto.Define(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1090000000000000000000001"));
    TRegistroModalidade linhaErrada = credito(341, "31");
    linhaErrada.Define(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QStringLiteral("34191090080000000123456789012345678900000095000"));
    // By key on Itaú: the supplier stands in for the payee's name and number.
    TRegistroModalidade pix{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 341}, {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("45")},
                            {QStringLiteral("VALOR"), QVariant::fromValue(Currency(950))}, {QStringLiteral("TIPO_CHAVE"), QStringLiteral("03")},
                            {QStringLiteral("CHAVE_PIX"), QStringLiteral("07143015000158")}};
    TRegistroModalidade darf{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 1}, {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("16")},
                             {QStringLiteral("VALOR"), QVariant::fromValue(Currency(950))}};
    const struct {
        const char* nome;
        TRegistroModalidade linha;
        TRegistroModalidade fornecedor;
        const char* exportacao;
        const char* recusa;  // "" when the writer sends it
    } casos[] = {
        {"crédito na conta do cadastro", credito(237, "01"), fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco", ""},
        {"crédito com agência zerada", contaZerada, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco",
         "O favorecido do título NF 12001/2 está sem agência"},
        {"crédito sem conta em lugar algum", credito(237, "01"), TRegistroModalidade{}, "ex_gera_pagamento_eletronico_bradesco",
         "O favorecido do título NF 12001/2 está sem banco, agência e conta"},
        {"favorecido sem nome no Pag-For", semNome, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco", ""},
        {"favorecido sem nome no Pag-For 2 paga o fornecedor", semNome, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco_v2", ""},
        {"CNPJ curto", cnpjCurto, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco", "CNPJ 07.143.015/0001 não tem 14 dígitos!"},
        {"valor zerado", zerado, fornecedorDemo(), "ex_gera_pagamento_eletronico_bradesco", "Valor a pagar zerado"},
        {"boleto de partes que não conferem", boleto, fornecedorDemo(), "ex_gera_pagamento_eletronico_brasil",
         "O código de barras 34190100000000950001090000000000000000000001 do título NF 12001/2 não confere"},
        {"linha digitável que não confere", linhaErrada, fornecedorDemo(), "ex_gera_pagamento_eletronico_itau",
         "A linha digitável 34191090080000000123456789012345678900000095000 do título NF 12001/2 não confere"},
        {"PIX por chave no Itaú", pix, fornecedorDemo(), "ex_gera_pagamento_eletronico_itau", ""},
        {"DARF sem favorecido", darf, TRegistroModalidade{}, "ex_gera_pagamento_eletronico_brasil", ""},
        {"exportação desconhecida não recusa", zerado, fornecedorDemo(), "ex_gera_pagamento_eletronico_outro", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const QStringList r = InconsistenciasRemessaModalidade(k.linha, tituloDemo(), k.fornecedor, QString::fromLatin1(k.exportacao));
        if (*k.recusa) {
            ASSERT_FALSE(r.isEmpty());
            EXPECT_TRUE(r.first().startsWith(QString::fromUtf8(k.recusa))) << r.join(u'|').toStdString();
        } else {
            EXPECT_TRUE(r.isEmpty()) << r.join(u'|').toStdString();
        }
    }
}

}  // namespace
