// What any bank rejects, on rows held as values: amount, payee, CNPJ/CPF length, barcodes and
// typeable lines (their digits worked out by hand).
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "shared/Rotinas.h"

#include <gtest/gtest.h>

namespace {

TLinhaValores linhaBoa()
{
    return TLinhaValores{{"TIPO", "D"},
                         {"NUMERO_TITULO", "NF 9006"},
                         {"VALOR_BRUTO", "560.00"},
                         {"RAZAO_SOCIAL_FORNECEDOR", "Transportes Itaúna Ltda"},
                         {"TIPO_PESSOA", "J"},
                         {"CGC_FORNECEDOR", "13.579.246/0001-18"}};
}

TEST(InconsistenciasRemessa, SoundRowHasNone)
{
    EXPECT_EQ(InconsistenciasComuns(linhaBoa()), QStringList());
    EXPECT_EQ(InconsistenciasFavorecido(linhaBoa()), QStringList());
}

// A payable goes for what it owes on the payment date. NF 9006 of 1.000,00 due 08/12/2026, with a
// 20,00 fine and 0,33 a day, paid on 18/12, 10 days late: 1.000,00 + 20,00 + 3,30 = 1.023,30. Its
// modality row typed before the due date says 1.000,00: both amounts named; updated, nothing.
TEST(InconsistenciasRemessa, RowTypedBeforeTheDueDateNamesBothAmounts)
{
    const struct {
        const char* nome;
        const char* tipo;
        const char* valor;
        const char* devido;  // nullptr: the row has no amount due (not the payables query)
        QString mensagem;
    } casos[] = {
        {"digitada antes do vencimento", "D", "1000.00", "1023.30",
         QStringLiteral("O título NF 9006 está para ser pago por 1.000,00, mas deve 1.023,30 em 18/12/2026 (multa, juros, descontos e"
                        " abatimento até a data do pagamento): atualize o valor da modalidade de pagamento do título.")},
        {"atualizada", "D", "1023.30", "1023.30", QString()},
        {"transferência", "T", "1000.00", "1023.30", QString()},
        {"sem o valor devido", "D", "1000.00", nullptr, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaValores l = linhaBoa();
        l.Define(QStringLiteral("TIPO"), QString::fromLatin1(c.tipo));
        l.Define(QStringLiteral("VALOR_BRUTO"), QString::fromLatin1(c.valor));
        l.Define(QStringLiteral("DATA_PAGAMENTO_SEM_FORMATO"), QDate(2026, 12, 18));
        if (c.devido)
            l.Define(QStringLiteral("VALOR_DEVIDO"), QString::fromLatin1(c.devido));
        EXPECT_EQ(ConfereValorDevido(l), c.mensagem);
    }
}

TEST(InconsistenciasRemessa, AmountPayeeAndInscription)
{
    struct Caso {
        const char* nome;
        std::function<void(TLinhaValores&)> muda;
        bool favorecido;  // the payee checks, else the common ones
        const char* mensagem;
    } casos[] = {
        {"valor zero", [](TLinhaValores& l) { l.Define("VALOR_BRUTO", "0"); }, false,
         "Valor a pagar zerado: o título NF 9006 não pode ser enviado ao banco!"},
        {"valor negativo", [](TLinhaValores& l) { l.Define("VALOR_BRUTO", "-1.00"); }, false,
         "Valor a pagar zerado: o título NF 9006 não pode ser enviado ao banco!"},
        {"fornecedor sem nome", [](TLinhaValores& l) { l.Define("RAZAO_SOCIAL_FORNECEDOR", "  "); }, true,
         "Nome do favorecido não preenchido!"},
        {"CNPJ curto", [](TLinhaValores& l) { l.Define("CGC_FORNECEDOR", "13.579.246/0001-1"); }, true,
         "CNPJ 13.579.246/0001-1 não tem 14 dígitos!"},
        {"CPF de pessoa física com 14 dígitos", [](TLinhaValores& l) { l.Define("TIPO_PESSOA", "F"); }, true,
         "CPF 13.579.246/0001-18 não tem 11 dígitos!"},
        {"favorecido sem inscrição", [](TLinhaValores& l) { l.Define("RAZAO_SOCIAL_FAVORECIDO", "Maria Souza"); }, true,
         "O favorecido Maria Souza não tem CNPJ/CPF informado!"},
        {"favorecido com CPF curto",
         [](TLinhaValores& l) {
             l.Define("RAZAO_SOCIAL_FAVORECIDO", "Maria Souza").Define("TIPO_PESSOA_FAVORECIDO", "F").Define("CNPJ_FAVORECIDO", "123.456.789-0");
         },
         true, "CPF 123.456.789-0 não tem 11 dígitos!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaValores l = linhaBoa();
        c.muda(l);
        EXPECT_EQ(c.favorecido ? InconsistenciasFavorecido(l) : InconsistenciasComuns(l), QStringList{QString::fromUtf8(c.mensagem)});
    }
    // A favoured party with its CPF: sound, whatever the supplier's number.
    TLinhaValores l = linhaBoa();
    l.Define("RAZAO_SOCIAL_FAVORECIDO", "Maria Souza").Define("TIPO_PESSOA_FAVORECIDO", "F").Define("CNPJ_FAVORECIDO", "987.654.321-00");
    l.Define("CGC_FORNECEDOR", "1");
    EXPECT_EQ(InconsistenciasFavorecido(l), QStringList());
    // A writer that pays the supplier looks at the supplier alone.
    TOpcoesInconsistencias fornecedor;
    fornecedor.UsaFavorecido = false;
    l.Define("CNPJ_FAVORECIDO", "");
    EXPECT_EQ(InconsistenciasFavorecido(l, fornecedor), QStringList{QStringLiteral("CNPJ 1 não tem 14 dígitos!")});
}

TEST(InconsistenciasRemessa, BarcodesAndTypeableLinesByTheirCheckDigits)
{
    struct Caso {
        const char* nome;
        const char* coluna;
        const char* valor;
        const char* mensagem;  // "" when sound
    } casos[] = {
        {"boleto", "CODIGO_BARRA_BOLETO", "23795166400000560003456090001234567800456780", ""},
        {"boleto com dígito errado", "CODIGO_BARRA_BOLETO", "23793166400000560003456090001234567800456780",
         "O código de barras 23793166400000560003456090001234567800456780 do título NF 9006 não confere com o seu dígito verificador!"},
        {"conta de luz", "CODIGO_BARRA_BOLETO", "83640000008421700481000123456789012345678901", ""},
        {"conta de luz com dígito errado", "CODIGO_BARRA_BOLETO", "83660000008421700481000123456789012345678901",
         "O código de barras 83660000008421700481000123456789012345678901 do título NF 9006 não confere com o seu dígito verificador!"},
        {"código curto", "CODIGO_BARRA_BOLETO", "2379516640000056000345609000123456780045678",
         "O código de barras 2379516640000056000345609000123456780045678 do título NF 9006 deve ter 44 dígitos!"},
        {"linha de boleto digitada com pontos", "LINHA_DIGITAVEL_BOLETO", "23793.45602 90001.234567 78004.567802 5 16640000056000", ""},
        {"linha de boleto com dígito do campo 2 errado", "LINHA_DIGITAVEL_BOLETO", "23793.45602 90001.234568 78004.567802 5 16640000056000",
         "A linha digitável 23793456029000123456878004567802516640000056000 do título NF 9006 não confere com os seus dígitos verificadores!"},
        {"linha de conta digitada com espaços", "LINHA_DIGITAVEL_BOLETO", "826900000025 146000970005 000000000018 234567890129", ""},
        {"linha de conta com um bloco a menos", "LINHA_DIGITAVEL_BOLETO", "826900000025 146000970005 000000000018",
         "A linha digitável 826900000025 146000970005 000000000018 do título NF 9006 deve ter 48 dígitos!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaValores l = linhaBoa();
        l.Define(QString::fromLatin1(c.coluna), QString::fromLatin1(c.valor));
        const QString mensagem = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(InconsistenciasComuns(l), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }
}

TEST(InconsistenciasRemessa, TypeableLineByItsGeneralDigitToo)
{
    // 23793.45602 90001.234567 78004.567802 5 16640000056000: the fields' digits 2, 7 and 2 hold,
    // and the barcode it stands for, 2379 5 16640000056000 3456090001234567800456780, has 5 as
    // its general digit. The same line with 6 at position 33 keeps its field digits.
    TLinhaValores l = linhaBoa();
    EXPECT_EQ(LinhaDigitavelParaCodigoBarra(QStringLiteral("23793456029000123456778004567802516640000056000")),
              QStringLiteral("23795166400000560003456090001234567800456780"));
    l.Define("LINHA_DIGITAVEL_BOLETO", "23793.45602 90001.234567 78004.567802 6 16640000056000");
    EXPECT_EQ(InconsistenciasComuns(l),
              QStringList{QStringLiteral("A linha digitável 23793456029000123456778004567802616640000056000 do título NF 9006 não confere com"
                                         " os seus dígitos verificadores!")});
}

TEST(InconsistenciasRemessa, WhatEachFamilyOfModalityNeeds)
{
    // A row with neither payee name nor account nor amount: what each family refuses of it.
    TLinhaValores l = linhaBoa();
    l.Define("VALOR_BRUTO", "0").Define("RAZAO_SOCIAL_FORNECEDOR", " ").Define("CODIGO_BANCO_FORNECEDOR", "237");
    l.Define("CODIGO_AGENCIA_FORNECEDOR", "0000").Define("CONTA_CORRENTE", "");
    const QString zerado = QStringLiteral("Valor a pagar zerado: o título NF 9006 não pode ser enviado ao banco!");
    const QString semNome = QStringLiteral("Nome do favorecido não preenchido!");
    const QString semConta =
        QStringLiteral("O favorecido do título NF 9006 está sem agência e conta: o crédito em conta não pode ser enviado ao banco!");
    struct Caso {
        TFamiliaModalidade familia;
        QStringList mensagens;
    } casos[] = {
        {TFamiliaModalidade::Credito, {zerado, semNome, semConta}},
        {TFamiliaModalidade::Ted, {zerado, semNome, semConta}},
        {TFamiliaModalidade::Pix, {zerado, semNome}},
        {TFamiliaModalidade::Ordem, {zerado, semNome}},
        {TFamiliaModalidade::Boleto, {zerado, semNome}},
        {TFamiliaModalidade::Conta, {zerado}},
        {TFamiliaModalidade::Tributo, {zerado}},
        {TFamiliaModalidade::DarfSimples,
         {zerado, QStringLiteral("Informe a receita bruta acumulada do DARF Simples do título NF 9006 na modalidade de pagamento:"
                                 " sem ela o percentual sobre a receita não pode ser calculado!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.familia));
        EXPECT_EQ(InconsistenciasDoBanco(l, c.familia), c.mensagens);
    }
    // A DARF Simples with its revenue has nothing more to refuse.
    l.Define("VALOR_RECEITA_BRUTA_ACUMULADA", "0.01");
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::DarfSimples), QStringList{zerado});
    // Bank, agency and account each told when missing; zeros count as missing.
    TLinhaValores conta = linhaBoa();
    conta.Define("CODIGO_BANCO_FORNECEDOR", "000").Define("CODIGO_AGENCIA_FORNECEDOR", "1572").Define("CONTA_CORRENTE", "0000000");
    EXPECT_EQ(ConfereContaFavorecido(conta),
              QStringLiteral("O favorecido do título NF 9006 está sem banco e conta: o crédito em conta não pode ser enviado ao banco!"));
    conta.Define("CODIGO_BANCO_FORNECEDOR", "341").Define("CONTA_CORRENTE", "45678");
    EXPECT_EQ(ConfereContaFavorecido(conta), QString());
}

TEST(InconsistenciasRemessa, PixKeyWellFormedForItsType)
{
    // What the modality form refuses at entry, the file refuses too: a telephone without the
    // +55 and the area code is no key the bank finds.
    TLinhaValores l = linhaBoa();
    l.Define("TIPO_CHAVE", "01").Define("CHAVE_PIX", "11987654321");
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::Pix),
              QStringList{QStringLiteral("A chave PIX 11987654321 do título NF 9006 não é uma chave que o banco aceite: Tipo Chave Telefone"
                                         " precisa ser +55, o DDD e o número de 8 ou 9 dígitos (como +5511987654321)!")});
    l.Define("CHAVE_PIX", "+5511987654321");
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::Pix), QStringList());
    // A PIX by QR code pays the code's key: a key type left on the row from the supplier's
    // register is not the payment's.
    l.Define("TIPO_CHAVE", "03").Define("CHAVE_PIX", "7d9f0b7e-3c1a-4e8b-9f10-2a6c5e4d8b31").Define("PIX_QRCODE", "000201");
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::Pix), QStringList());
    l.Define("TIPO_CHAVE", "01").Define("PIX_QRCODE", "");
    // Only a PIX is paid by its key; a key left on a credit's row is not looked at.
    l.Define("CHAVE_PIX", "11987654321").Define("CODIGO_BANCO_FORNECEDOR", "341").Define("CODIGO_AGENCIA_FORNECEDOR", "1572");
    l.Define("CONTA_CORRENTE", "45678");
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::Credito), QStringList());
    // By bank data (Banrisul's "05") there is no key to check.
    l.Define("TIPO_CHAVE", "05").Define("CHAVE_PIX", "");
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::Pix), QStringList());
}

TEST(InconsistenciasRemessa, BoletoPartsOfABarcodeTheWriterRebuilds)
{
    // The parts of a boleto hold a digit that is not the barcode's: refused, unless the boleto has
    // no document value and the writer rebuilds its barcode with a digit of its own.
    TLinhaValores l = linhaBoa();
    l.Define("CODIGO_BANCO_FORNECEDOR", "237").Define("FATOR_VENCIMENTO", "1664").Define("VALOR_DOCUMENTO", "0");
    l.Define("CAMPO_LIVRE", "3456090001234567800456780").Define("DIGITO_CODIGO_BARRA", "5");
    // 2379 ? 1664 0000000000 and the free field: modulo 11 of the other 43 digits gives 1, not 5.
    const QString semValor = QStringLiteral("2379516640000000000") + QStringLiteral("3456090001234567800456780");
    TOpcoesInconsistencias refaz;
    refaz.RefazCodigoBarrasSemValor = true;
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::Boleto, refaz), QStringList());
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::Boleto),
              QStringList{QStringLiteral("O código de barras %1 do título NF 9006 não confere com o seu dígito verificador!").arg(semValor)});
    // Only a boleto is built from its parts.
    EXPECT_EQ(InconsistenciasDoBanco(l, TFamiliaModalidade::Credito, refaz).filter(QStringLiteral("código de barras")), QStringList());
}

TEST(InconsistenciasRemessa, BarcodeFromItsParts)
{
    TLinhaValores l = linhaBoa();
    l.Define("CODIGO_BANCO_FORNECEDOR", "237").Define("FATOR_VENCIMENTO", "1664").Define("VALOR_DOCUMENTO", "560.00");
    l.Define("CAMPO_LIVRE", "3456090001234567800456780").Define("DIGITO_CODIGO_BARRA", "5");
    EXPECT_EQ(ConfereCodigoBarrasDasPartes(l), QString());
    l.Define("DIGITO_CODIGO_BARRA", "3");
    EXPECT_EQ(ConfereCodigoBarrasDasPartes(l),
              QStringLiteral("O código de barras 23793166400000560003456090001234567800456780 do título NF 9006 não confere com o seu dígito verificador!"));
    // The document value is part of the code: another value, another digit.
    l.Define("DIGITO_CODIGO_BARRA", "5").Define("VALOR_DOCUMENTO", "560.01");
    EXPECT_FALSE(ConfereCodigoBarrasDasPartes(l).isEmpty());
    // Missing parts have messages of their own.
    l.Define("DIGITO_CODIGO_BARRA", "");
    EXPECT_EQ(ConfereCodigoBarrasDasPartes(l), QString());
}

}  // namespace
