// Santander CNAB 240: golden files per batch kind, each read back through the layout tables of this
// folder; the batch header written with the batch's first detail; the amounts of a row; segment I
// and the agreement it carries; the tax and vehicle segments; the writer's validations.
#include "CenarioCnab240.h"
#include "TabelasCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/cnab240/DialetoSantanderCnab240.h"

#include <gtest/gtest.h>

namespace {

class SantanderCnab240 : public ::testing::Test {
protected:
    TDialetoSantanderCnab240 dialeto;
    TCenarioCnab240 c;

    void SetUp() override
    {
        c.Parametro.Define("CODIGO_BANCO", 33)
            .Define("DIGITO_AGENCIA", "")
            .Define("IDENTIFICACAO_EMPRESA", "456789")
            .Define("CODIGO_CONVENIO_SANTANDER", "331234000000456789");
    }

    std::vector<TRegistroLido> Grava(const char* golden)
    {
        const QStringList r = c.Registros(dialeto);
        EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
        if (golden)
            ConfereGolden(r, QString::fromLatin1(golden));
        return DecodificaArquivo(TLeiauteTeste::Santander, r);
    }
};

}  // namespace

TEST_F(SantanderCnab240, CreditBatchesWithTheAmountsOfEachRow)
{
    c.Adiciona("01", "20", "150.00").Define("NOSSO_NUMERO", "12345").Define("OBSERVACAO_PAGFOR", "NF 1001 de março");
    // late: the expenses stand first, the fine after them
    c.Adiciona("01", "20", "100.00").Define("DESPESAS", "10.00").Define("DIAS_ATRASO", 3).Define("MULTA", "5.00");
    // a rebate with a discount in time: both, and no daily discount on top
    c.Adiciona("03", "01", "200.00")
        .Define("ABATIMENTO", "20.00")
        .Define("DESCONTO", "10.00")
        .Define("TIPO_DESCONTO", "V")
        .Define("DATA_DESCONTO1", QDate(2026, 3, 15))
        .Define("DESCONTO_DIARIO", "1.00")
        .Define("DIGITO_CONTA_CORRENTE", "5X");
    const auto l = Grava("santander_creditos.TXT");
    ASSERT_EQ(l.size(), 12u);
    ConfereLidos(l, {
        {0, "cnpj", "12345678000195"}, {0, "convenio", "00331234000000456789"}, {0, "agencia", "01234"}, {0, "dv_agencia", "0"},
        {0, "conta", "000000098765"}, {0, "dv_conta", "4"}, {0, "empresa", "KORVU INDUSTRIA E COMERCIO LTD"},
        {0, "data_geracao", "10032026"}, {0, "hora_geracao", "143005"}, {0, "nsa", "000015"},
        {1, "forma", "01"}, {1, "versao", "031"}, {1, "dv_agencia", "0"}, {1, "endereco", "RUA DAS ACACIAS 100           "},
        {1, "cidade", "SAO PAULO           "}, {1, "cep", "01310"}, {1, "uf", "SP"},
        {2, "registro", "A"}, {2, "sequencial", "00001"}, {2, "camara", "000"}, {2, "banco_favorecido", "001"},
        {2, "agencia_favorecido", "04321"}, {2, "conta_favorecido", "000000556677"}, {2, "dv_conta_favorecido", "8"},
        {2, "dv_agencia_conta_favorecido", " "}, {2, "favorecido", "FORNECEDORA ACAO LTDA         "},
        {2, "seu_numero", "1001                "}, {2, "data_pagamento", "12032026"}, {2, "valor", "000000000015000"},
        {2, "nosso_numero", "00000000000000012345"}, {2, "valor_real", "000000000015000"},
        {2, "informacao", "NF 1001 de março                        "},
        {3, "registro", "B"}, {3, "sequencial", "00002"}, {3, "tipo_inscricao", "2"}, {3, "cnpj", "98765432000110"},
        {3, "bairro", "CENTRO         "}, {3, "cidade", "CAMPINAS            "}, {3, "cep", "13010100"}, {3, "uf", "SP"},
        {3, "vencimento", "20032026"}, {3, "nominal", "000000000015000"}, {3, "hora", "1430"},
        {4, "sequencial", "00003"}, {5, "sequencial", "00004"},
        {5, "nominal", "000000000008500"},  // 100 - (10 + 5)
        {5, "multa", "000000000000500"},
        {6, "registros", "000006"}, {6, "total", "000000000000025000"},
        {7, "forma", "03"}, {7, "servico", "01"}, {7, "versao", "031"},
        {8, "dv_conta_favorecido", "5"}, {8, "dv_agencia_conta_favorecido", "X"},
        {9, "nominal", "000000000023000"},  // 200 + 20 + 10
        {9, "abatimento", "000000000002000"}, {9, "desconto", "000000000001000"},
        {11, "lotes", "000002"}, {11, "registros", "000012"},
    });
}

TEST_F(SantanderCnab240, OctCreditInSegmentI)
{
    // The agreement as the sending query builds it: bank "33", agency "1234", the company code
    // padded to 12. Segment I has the company code at 156-175 and the bank and agency at 176-184.
    c.Adiciona("35", "20", "640.00");
    const auto l = Grava("santander_oct.TXT");
    ASSERT_EQ(l.size(), 5u);
    ConfereLidos(l, {{1, "forma", "35"}, {1, "versao", "030"},
                     {2, "registro", "I"}, {2, "remetente", "KORVU INDUSTRIA E COMERCIO LTDA         "}, {2, "valor", "000000000064000"},
                     {2, "data_pagamento", "12032026"}, {2, "seu_numero", "1001                "}, {2, "empresa", "00000000000000456789"},
                     {2, "convenio", "000331234"}, {3, "registros", "000003"}, {3, "total", "000000000000064000"}});
}

TEST_F(SantanderCnab240, AnAgreementSegmentICannotCarryIsRefusedNamingThePayable)
{
    TLinhaValores& linha = c.Adiciona("35", "20", "640.00");
    // The agreement the sending query builds always fits: bank and agency take at most 8.
    EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, linha), QStringList());
    // One typed by hand with more before the company code does not.
    c.Parametro.Define("CODIGO_CONVENIO_SANTANDER", "3312345678901000000456789");
    EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, linha),
              QStringList{"O item 1001 (crédito OCT) não pode ser gerado: o segmento I do leiaute Santander CNAB 240 comporta o "
                          "convênio com até 9 caracteres (posições 176 a 184), e o convênio \"3312345678901\" tem 13."});
    // other kinds of row do not depend on the agreement's length
    EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, c.Adiciona("01", "20", "1.00")), QStringList());
}

TEST_F(SantanderCnab240, BoletosAndBills)
{
    c.Adiciona("30", "20", "745.30").Define("CODIGO_BARRA_BOLETO", "03394168900000745309123456700000012345670101");
    c.Adiciona("31", "20", "560.00")
        .Define("CODIGO_BARRA_BOLETO", "34194168700000560001091234567815720445566000")
        .Define("DIAS_ATRASO", 2)
        .Define("MULTA", "11.20");
    c.Adiciona("11", "22", "842.17")
        .Define("CODIGO_BARRA_BOLETO", "83640000008421700481000123456789012345678901")
        .Define("NOME_CONTRIBUINTE", "Energia Paulista S.A.");
    const auto l = Grava("santander_boletos.TXT");
    ASSERT_EQ(l.size(), 1 + 4 + 4 + 3 + 1u);
    ConfereLidos(l, {{1, "versao", "030"}, {1, "forma", "30"},
                     {2, "registro", "J"}, {2, "codigo_barras", "03394168900000745309123456700000012345670101"},
                     {2, "cedente", "FORNECEDORA ACAO LTDA         "},  // upper case, no accents
                     {2, "vencimento", "20032026"}, {2, "nominal", "000000000074530"}, {2, "data_pagamento", "12032026"},
                     {2, "valor", "000000000074530"}, {2, "nominal2", "000000000074530"}, {2, "seu_numero", "1001                "},
                     {2, "empresa", "00000000000000456789"},
                     {3, "registro", "J-52"}, {3, "banco", "033"}, {3, "cnpj_pagador", "012345678000195"},
                     {3, "beneficiario", "FORNECEDORA ACAO LTDA                   "},
                     {5, "versao", "030"}, {6, "nominal", "000000000054880"},  // 560 - 11.20
                     {6, "valor", "000000000056000"}, {8, "total", "000000000000056000"},
                     {9, "versao", "010"}, {9, "forma", "11"},
                     {10, "registro", "O"}, {10, "codigo_barras", "83640000008421700481000123456789012345678901"},
                     {10, "concessionaria", "ENERGIA PAULISTA S.A.         "}, {10, "vencimento", "20032026"},
                     {10, "data_pagamento", "12032026"}, {10, "valor", "000000000084217"}, {10, "empresa", "00000000000000456789"},
                     {11, "registros", "000003"}});
}

TEST_F(SantanderCnab240, TaxesAndVehicleChargesInNFollowedByB)
{
    auto tributo = [&](const char* m, const char* valor) -> TLinhaValores& {
        return c.Adiciona(m, "22", valor)
            .Define("NOME_CONTRIBUINTE", "Korvu Ltda")
            .Define("CODIGO_RECEITA_TRIBUTO", "0561")
            .Define("TIPO_CONTRIBUINTE", "2")
            .Define("ID_CONTRIBUINTE", "11.223.344/0001-86")
            .Define("EXERCICIO", "112026");
    };
    tributo("17", "441.03").Define("TIPO_CONTRIBUINTE", "0-2").Define("DIAS_ATRASO", 2).Define("MULTA", "3.00").Define("VALOR_MORA", "1.50");
    tributo("16", "1980.00").Define("EXERCICIO", "30112026").Define("NUMERO_REFERENCIA_TRIBUTO", "123");
    tributo("18", "150.00")
        .Define("EXERCICIO", "31102026")
        .Define("VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00")
        .Define("MULTA", "1.00")
        .Define("VALOR_MORA", "0.50");
    tributo("18", "99.00").Define("EXERCICIO", "31102026").Define("VALOR_RECEITA_BRUTA_ACUMULADA", "0");
    tributo("22", "9870.25")
        .Define("INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114")
        .Define("CODIGO_DIVIDA_ATIVA", "0")
        .Define("NUMERO_PARCELA_NOTIFICACAO", "12");
    auto veiculo = [&](const char* m, const char* valor) -> TLinhaValores& {
        return tributo(m, valor)
            .Define("EXERCICIO", "2027")
            .Define("RENAVAM", "123456789")
            .Define("NOVO_RENAVAM", "00123456789")
            .Define("UNIDADE_FEDERATIVA", "SP")
            .Define("CODIGO_MUNICIPIO", "71072")
            .Define("PLACA", "ABC1D23")
            .Define("NUMERO_PARCELA_NOTIFICACAO", "1");
    };
    veiculo("25", "1850.00");
    veiculo("26", "160.90");
    veiculo("27", "80.00");
    const auto l = Grava("santander_tributos.TXT");
    ASSERT_EQ(l.size(), 32u);
    ConfereLidos(l, {
        {1, "versao", "010"}, {1, "forma", "17"},
        {2, "registro", "N GPS"}, {2, "seu_numero", "1001                "}, {2, "empresa", "00000000000000456789"},
        {2, "contribuinte", "KORVU LTDA                    "}, {2, "data_pagamento", "12032026"}, {2, "valor", "000000000044103"},
        {2, "receita", "0561  "}, {2, "tipo_contribuinte", "02"}, {2, "id_contribuinte", "11223344000186"}, {2, "competencia", "112026"},
        {2, "valor_tributo", "000000000044103"}, {2, "outras_entidades", "000000000000450"},  // fine and interest of a late row
        {3, "registro", "B"}, {3, "sequencial", "00002"}, {3, "nominal", "000000000043653"}, {4, "registros", "000004"},
        // DARF and DARF Simples: 135-142 the period of assessment (EXERCICIO), not the payment date
        // (12032026) the bank's old table put there; the due date in 205-212
        {6, "registro", "N DARF"}, {6, "apuracao", "30112026"}, {6, "referencia", "00000000000000123"},
        {6, "principal", "000000000198000"}, {6, "vencimento", "20032026"},
        {10, "registro", "N DARF Simples"}, {10, "apuracao", "31102026"}, {10, "receita_bruta", "000000001000000"},
        {10, "percentual", "0000150"}, {10, "multa", "000000000000100"}, {10, "juros", "000000000000050"},
        {12, "percentual", "0000000"}, {14, "registros", "000006"},
        {16, "registro", "N estadual"}, {16, "tributo", "22"}, {16, "vencimento", "20032026"}, {16, "inscricao_estadual", "110042490114"},
        {16, "divida_ativa", "0000000000000"}, {16, "periodo", "112026"}, {16, "parcela", "0000000000012"},
        {16, "valor_receita", "000000000987025"},
        {20, "registro", "N veículo"}, {20, "tributo", "25"}, {20, "exercicio", "2027"}, {20, "renavam", "123456789"},
        {20, "uf", "SP"}, {20, "municipio", "71072"}, {20, "placa", "0000123"}, {20, "opcao", "1"}, {20, "novo_renavam", "000123456789"},
        {24, "registro", "N licenciamento"}, {24, "placa", "0000123"}, {24, "novo_renavam", "000123456789"},
        {28, "registro", "N veículo"}, {28, "tributo", "27"}, {28, "opcao", "5"}, {28, "novo_renavam", "000123456789"},
        {31, "lotes", "000007"}, {31, "registros", "000032"},
    });
}

TEST_F(SantanderCnab240, TheBatchHeaderIsWrittenWithTheBatchsFirstDetail)
{
    c.Adiciona("01", "20", "10.00");
    c.Adiciona("16", "22", "20.00");
    auto ordem = [&](const TDialetoCnab240& d) {
        QStringList r;
        TFrameCnab240(d, c.Contexto)
            .Grava(
                c.Lotes(),
                [&](const TLoteCnab240& lote, const TFrameCnab240::TVisitaLinha& visita) {
                    r << QStringLiteral("linhas do lote %1").arg(lote.NumeroLote);
                    for (const TLinhaValores& l : c.Linhas)
                        if (l.Texto("MODALIDADE_PAGAMENTO") == lote.Modalidade)
                            visita(l);
                },
                [&](const QString& registro) {
                    r << registro.mid(7, 1) + (registro.mid(7, 1) == u"3" ? registro.mid(13, 1) : QStringLiteral(" "));
                });
        return r;
    };
    EXPECT_EQ(ordem(dialeto), (QStringList{"0 ", "linhas do lote 1", "1 ", "3A", "3B", "5 ", "linhas do lote 2", "1 ", "3N", "3B", "5 ", "9 "}));
    // the other dialects write it before the batch's rows are read
    EXPECT_EQ(ordem(TDialetoItauCnab240()).mid(0, 3), (QStringList{"0 ", "1 ", "linhas do lote 1"}));

    // a batch that gets no row still has its header before its trailer
    QStringList r;
    const TResultadoCnab240 res = TFrameCnab240(dialeto, c.Contexto)
                                      .Grava({{1, "20", "01"}}, [](const TLoteCnab240&, const TFrameCnab240::TVisitaLinha&) {},
                                             [&](const QString& registro) { r << registro; });
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(Pos(r[1], 8, 8), "1");
    EXPECT_EQ(Pos(r[2], 8, 23), "5         000002");
    EXPECT_EQ(res.QuantidadeRegistrosArquivo, 4);
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
}

TEST_F(SantanderCnab240, ValidationOfTheRows)
{
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* modalidade;
        const char* finalidade;
        std::vector<std::pair<const char*, QVariant>> linha;
        QStringList mensagens;
    };
    const std::vector<Caso> casos = {
        {"sem problemas", "D", "01", "20", {}, {}},
        {"título sem modalidade", "D", " ", "20", {},
         {"Modalidade/Lançamento de pagamento inválida ou não preenchida!", "Modalidade de pagamento inválida ou não preenchida!"}},
        {"transferência sem modalidade", "T", "", "20", {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"sem tipo de serviço", "D", "01", " ", {}, {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"transferência sem tipo de serviço", "T", "01", "", {}, {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"conta sem linha digitável", "D", "13", "22", {}, {"\"Pagamento\" obriga que seja informado a linha digitável do boleto!"}},
        {"código de barras longo", "D", "31", "20", {{"CODIGO_BARRA_BOLETO", QString(45, u'1')}},
         {"O leiaute Santander CNAB 240 comporta o código de barras com até 44 caracteres; este tem 45 (CODIGO_BARRA_BOLETO)."}},
        {"conta longa", "D", "01", "20", {{"CONTA_CORRENTE", "1234567890123"}},
         {"O leiaute Santander CNAB 240 comporta a conta do favorecido com até 12 caracteres; este tem 13 (CONTA_CORRENTE)."}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TLinhaValores& linha = c.Adiciona(QString::fromLatin1(k.modalidade), QString::fromLatin1(k.finalidade), "10.00");
        linha.Define("TIPO", QString::fromLatin1(k.tipo));
        for (const auto& [coluna, valor] : k.linha)
            linha.Define(QString::fromLatin1(coluna), valor);
        EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, linha), k.mensagens);
    }
    // Modalities without a record here are not accepted (the job refuses them in its validation).
    for (const char* m : {"02", "13", "19", "28", "41", "45", "47", "21"})
        EXPECT_FALSE(dialeto.ModalidadeAceita(m)) << m;
}
