// The rules of the modality rows as tables: the title's value today with the Monday rule, the
// checks before a row is posted (a table per paying bank), the Banco do Brasil form of payment,
// the Banrisul PIX rule of the save and what a PIX row does not carry.
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/RegrasModalidade.h"
#include "shared/RegrasValoresPagar.h"

#include <QDate>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks the payment row rules by running tables of cases through plain functions, with no
// database or screen in sight. A case holds a row or title, the context the rule reads and the
// outcome expected; small lambdas build a base row and named variants change a field or two of a
// copy. Both row checks share one runner, confere, which takes the check as a function pointer,
// works on its own copy of the row and compares the refusal and then the fields left behind.
// Amounts are written as text and turned into Currency by c(), so the tables read in reais and
// cents.
Currency c(const char* texto) { return Currency::Parse(QString::fromLatin1(texto)); }

// Mod 11 with weights 2, 7, 6, 5, 4, 3, 2 over the number left-padded to 7 digits (Bradesco's
// agency and account digit), worked out here apart from the routine.
QString digitoBradesco(const QString& numero)
{
    // Padding lines the number up with the weights from the right: "2345" becomes "0002345". A
    // number longer than 7 digits is not cut, and the loop would read just its first 7, so callers
    // pass 7 digits at most.
    const QString n = numero.rightJustified(7, u'0');
    const int pesos[] = {2, 7, 6, 5, 4, 3, 2};
    // For "2345" the sum is 2*5 + 3*4 + 4*3 + 5*2 = 44, remainder 0, digit "0". For "0071430" it
    // is 42 + 5 + 16 + 9 = 72, remainder 6, digit "5".
    int soma = 0;
    for (int i = 0; i < 7; ++i)
        soma += n[i].digitValue() * pesos[i];
    const int resto = soma % 11;
    // Remainders 0 and 1 both give "0", since 11 - 0 and 11 - 1 would need two digits. The others,
    // 2 to 10, give 9 down to 1.
    return resto < 2 ? QStringLiteral("0") : QString::number(11 - resto);
}

// --- The title's value today ------------------------------------------------------------------------------

struct TCasoValorAtualizado {
    // Shown by SCOPED_TRACE when the case fails, so it says which rule the numbers exercise.
    const char* nome;
    TTituloValorAtualizadoPagar titulo;
    // The day is passed in rather than read from the clock, which keeps the expected amounts fixed
    // whenever the tests run.
    QDate hoje;
    const char* esperado;
};

// Builds a title with just a value and an original due date. A case then sets the one charge or
// discount it is about, and the fields left alone must add nothing to the result.
TTituloValorAtualizadoPagar titulo(const char* valor, QDate vencimento)
{
    TTituloValorAtualizadoPagar t;
    t.Valor = c(valor);
    t.VencimentoOriginal = vencimento;
    return t;
}

// A due date on the weekend just before counts as on time on Monday. One day later that grace is
// gone and the delay runs from the original date: due Saturday and seen on Tuesday is three days
// late, not one.
TEST(RegrasModalidade, ValorAtualizadoPeloDiaDoServidor)
{
    // Saturday 10/01/2026 and the Monday, Tuesday after it; Wednesday 14/01.
    const QDate sabado(2026, 1, 10), domingo(2026, 1, 11), segunda(2026, 1, 12), terca(2026, 1, 13);
    // The expected amounts depend on these weekdays, so a mistyped date stops the test here
    // instead of failing the table in a confusing way.
    ASSERT_EQ(sabado.dayOfWeek(), Qt::Saturday);
    ASSERT_EQ(segunda.dayOfWeek(), Qt::Monday);
    // A late title pays the fine once plus the daily interest for each day. Three days give
    // 1000.00 + 20.00 + 3 * 0.33 = 1020.99, and nine days give 1000.00 + 20.00 + 9 * 0.33 =
    // 1022.97.
    auto comEncargos = [&](QDate vencimento) {
        TTituloValorAtualizadoPagar t = titulo("1000.00", vencimento);
        t.Multa = c("20.00");
        t.MoraDiaria = c("0.33");
        return t;
    };
    // Overdue with fine and interest, so the zero expected for it shows that being settled wins
    // over every charge.
    TTituloValorAtualizadoPagar liquidado = comEncargos(sabado);
    liquidado.Liquidado = true;
    // Seen on 13/01, seven days before it is due, with a rebate, a discount by deadline and a
    // daily discount. The rebate shuts out the daily one: 1000.00 - 50.00 - 10.00 = 940.00.
    TTituloValorAtualizadoPagar abatido = titulo("1000.00", QDate(2026, 1, 20));
    abatido.Abatimento = c("50.00");
    abatido.DataDesconto = QDate(2026, 1, 15);
    abatido.Desconto = c("10.00");
    abatido.DescontoDiario = c("1.00");
    // Without the rebate both discounts count, and the daily one runs to the due date, not to the
    // discount's deadline: 1000.00 - 10.00 - 7 * 1.00 = 983.00.
    TTituloValorAtualizadoPagar semAbatimento = abatido;
    semAbatimento.Abatimento = Currency();
    TTituloValorAtualizadoPagar percentual = titulo("1000.00", QDate(2026, 1, 20));
    percentual.DataDesconto = QDate(2026, 1, 20);
    // With DescontoPercentual set, this 2 is a rate and not an amount: 2% of 1000.00 is 20.00,
    // which leaves 980.00.
    percentual.Desconto = c("2");
    percentual.DescontoPercentual = true;
    TTituloValorAtualizadoPagar descontoVencido = percentual;
    // The deadline is the day before the day tested, so the discount is lost and the full 1000.00
    // is due, although the title itself is not late.
    descontoVencido.DataDesconto = QDate(2026, 1, 12);
    // Interest and boleto fee already stored in the title are added even before the due date:
    // 1000.00 + 7.50 + 3.20 = 1010.70.
    TTituloValorAtualizadoPagar juros = titulo("1000.00", QDate(2026, 1, 20));
    juros.ValorJuros = c("7.50");
    juros.TaxaBoleto = c("3.20");

    const TCasoValorAtualizado casos[] = {
        {"liquidado vale zero", liquidado, terca, "0"},
        {"segunda-feira, vencido no sábado: em dia", comEncargos(sabado), segunda, "1000.00"},
        {"segunda-feira, vencido no domingo: em dia", comEncargos(domingo), segunda, "1000.00"},
        {"terça-feira, vencido no sábado: três dias", comEncargos(sabado), terca, "1020.99"},
        {"segunda-feira, vencido no sábado de outra semana: nove dias", comEncargos(sabado.addDays(-7)), segunda, "1022.97"},
        {"sábado visto no próprio sábado: em dia", comEncargos(sabado), sabado, "1000.00"},
        {"com abatimento vale um só desconto, o do prazo", abatido, terca, "940.00"},
        {"sem abatimento valem os dois descontos", semAbatimento, terca, "983.00"},
        {"desconto percentual sobre o valor", percentual, terca, "980.00"},
        {"desconto de prazo vencido não vale", descontoVencido, terca, "1000.00"},
        {"juros e taxa de boleto somam", juros, terca, "1010.70"},
    };
    for (const TCasoValorAtualizado& k : casos) {
        // Puts the case name in each failure message raised inside this turn of the loop.
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(ValorAtualizadoPagar(k.titulo, k.hoje), c(k.esperado));
    }
}

// Covers the row container that the other tests rely on: lookup by name without regard to case,
// the list of changed fields, and copies that do not affect each other.
TEST(RegrasModalidade, UmaLinhaAchaCadaCampoPeloNomeComPoucosEMuitosCampos)
{
    // Fields added one by one, named in any case: each is found by its name, before and after
    // the row holds more than a handful, and a change is recorded once.
    TRegistroModalidade r;
    // Two digits padded with zero, so the names run from Campo_01 to Campo_30 in mixed case, while
    // the lookups below ask for them in capitals.
    const auto nome = [](int i) { return QStringLiteral("Campo_%1").arg(i, 2, 10, QLatin1Char('0')); };
    for (int i = 1; i <= 30; ++i) {
        r.Carrega(nome(i), i * 10);
        // Reads back all the fields loaded so far after each addition, so a field lost or moved as
        // the row grows is caught at the size where it happens.
        for (int j = 1; j <= i; ++j)
            ASSERT_EQ(r.Inteiro(nome(j).toUpper()), j * 10) << "campo " << j << " de " << i;
        // A name that was never loaded reads as null instead of failing.
        EXPECT_TRUE(r.Nulo(QStringLiteral("CAMPO_99")));
    }
    // Define records a change, which Carrega does not. The second call hits the same field in
    // another case, so the later value stays and the name must still be listed once.
    r.Define(QStringLiteral("campo_07"), 71);
    r.Define(QStringLiteral("CAMPO_07"), 72);
    // Defining a name the row does not have yet adds the field and counts as a change.
    r.Define(QStringLiteral("campo_31"), QStringLiteral("novo"));
    EXPECT_EQ(r.Inteiro(QStringLiteral("Campo_07")), 72);
    EXPECT_EQ(r.Texto(QStringLiteral("CAMPO_31")), u"novo");
    // Names come back in capitals, however they were given. The 30 fields that were just loaded
    // are absent, apart from the one changed later.
    EXPECT_EQ(r.Alterados(), (QStringList{QStringLiteral("CAMPO_07"), QStringLiteral("CAMPO_31")}));
    // A copy changed keeps the original as it was.
    TRegistroModalidade copia = r;
    // The new field must show up in the copy alone, while the copy still finds the fields it took
    // from the original.
    copia.Define(QStringLiteral("CAMPO_32"), 320);
    EXPECT_TRUE(r.Nulo(QStringLiteral("CAMPO_32")));
    EXPECT_EQ(copia.Inteiro(QStringLiteral("CAMPO_32")), 320);
    EXPECT_EQ(copia.Inteiro(QStringLiteral("CAMPO_01")), 10);
}

// FromRaw counts ten-thousandths, so 12350 is 1.2350, exactly half way between two cents. A tie
// goes to the even cent, which differs from the usual rounding up at 1.2450.
TEST(RegrasModalidade, ArredondaCentavosAoParMaisProximo)
{
    EXPECT_EQ(ArredondaCentavos(Currency::FromRaw(12345)), c("1.23"));  // below the half
    EXPECT_EQ(ArredondaCentavos(Currency::FromRaw(12350)), c("1.24"));  // tie, 3 is odd
    EXPECT_EQ(ArredondaCentavos(Currency::FromRaw(12450)), c("1.24"));  // tie, 4 is even
    // One ten-thousandth above the tie is enough to round up, even though the cent below is even.
    EXPECT_EQ(ArredondaCentavos(Currency::FromRaw(12451)), c("1.25"));
    // A negative tie also goes to the even cent, so it mirrors the positive one: -1.2350 gives
    // -1.24.
    EXPECT_EQ(ArredondaCentavos(Currency::FromRaw(-12350)), c("-1.24"));
}

// --- The checks before a row is posted, per paying bank ------------------------------------------------------

struct TCasoVerificacao {
    const char* nome;
    TRegistroModalidade linha;
    TContextoModalidade contexto;
    const char* mensagem;  // "" when the row passes; else the start of the message
    bool erro = false;
    // Compared as text, so a number such as 2100 matches "2100", and an empty QString stands for a
    // field that was cleared.
    std::vector<std::pair<const char*, QVariant>> depois = {};  // fields the check leaves so
    const char* foco = "";
};

// The flag turns the check of the payee's CPF or CNPJ on or off, so a case can show that the same
// bad document passes once the configuration does not ask for it.
TContextoModalidade validando(bool validar = true)
{
    TContextoModalidade c;
    c.ValidarCnpjCpf = validar;
    c.ValorLiquido = Currency(100000);
    return c;
}

// Takes the check as a pointer, so both routines are held to the same comparison of message,
// severity, focus and resulting fields.
void confere(const TCasoVerificacao& k, TRecusaModalidade (*verifica)(TRegistroModalidade&, const TContextoModalidade&))
{
    SCOPED_TRACE(k.nome);
    // The check may rewrite fields of the row it is given, and the case is const, so it works on a
    // copy.
    TRegistroModalidade linha = k.linha;
    const TRecusaModalidade r = verifica(linha, k.contexto);
    if (QString::fromUtf8(k.mensagem).isEmpty()) {
        EXPECT_FALSE(r.Recusada) << r.Mensagem.toStdString();
    } else {
        EXPECT_TRUE(r.Recusada);
        // Matches the start only, so a case can leave out the tail of a long message. Messages are
        // decoded as UTF-8 because they carry accents; field names and codes are plain ASCII,
        // where Latin-1 is enough.
        EXPECT_TRUE(r.Mensagem.startsWith(QString::fromUtf8(k.mensagem))) << r.Mensagem.toStdString();
        EXPECT_EQ(r.Erro, k.erro);
        EXPECT_EQ(r.Foco, QString::fromLatin1(k.foco));
    }
    // Runs for refused rows too, which lets a case assert what the check had already written
    // before it refused.
    for (const auto& [campo, valor] : k.depois)
        EXPECT_EQ(linha.Texto(QLatin1String(campo)), valor.toString()) << campo;
}

// Both satisfy the mod 11 digits. For the CPF the weighted sums are 205 and 251, remainders 7 and
// 9, which give 4 and 2. The invalid 318 and 07 documents in the table below differ from these in
// the last digit alone.
const char* const kCpfValido = "318.245.096-42";
const char* const kCnpjValido = "07.143.015/0001-58";

// Each paying bank has its own order of checks and its own exemptions. The same faulty document is
// therefore tried under several banks and modalities, and a pass means that the combination skips
// the check.
TEST(RegrasModalidade, VerificacaoDoBancoPorBanco)
{
    // A PIX row by key, modality 45, complete but for what the arguments leave empty. The account
    // type goes in as "1", and the passing cases that look at it expect "01", so the check also
    // normalizes the field.
    const auto pix = [](int banco, const char* tipo, const char* chave) {
        return TRegistroModalidade{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), banco}, {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("45")},
                                   {QStringLiteral("TIPO_CHAVE"), QString::fromLatin1(tipo)},  {QStringLiteral("CHAVE_PIX"), QString::fromUtf8(chave)},
                                   {QStringLiteral("TIPO_CONTA"), QStringLiteral("1")},       {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20")}};
    };
    // A row with a payee's name, person type and document. The person type picks the rule and the
    // wording of the refusal: "F" is checked as a CPF, "J" as a CNPJ.
    const auto favorecido = [](int banco, const char* modalidade, const char* tipo, const char* documento) {
        return TRegistroModalidade{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), banco},
                                   {QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(modalidade)},
                                   {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("ANA PAULA FERREIRA")},
                                   {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QString::fromLatin1(tipo)},
                                   {QStringLiteral("CNPJ_CPF_FAVORECIDO"), QString::fromLatin1(documento)},
                                   {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20")}};
    };
    // Defining a field with an empty QVariant makes it null, which is how the cases below drop a
    // required field.
    TRegistroModalidade semConta = pix(237, "03", "31824509642");
    semConta.Define(QStringLiteral("TIPO_CONTA"), QVariant());
    // The same row under another paying bank: the missing account type is refused for 237 and
    // accepted for 341.
    TRegistroModalidade semConta341 = semConta;
    semConta341.Define(QStringLiteral("CODIGO_BANCO_MODALIDADE"), 341);
    // Modality 47 pays by QR code. With PIX_QRCODE missing, 237 refuses it and names that field
    // instead of the key fields.
    TRegistroModalidade qrcode237 = pix(237, "", "");
    qrcode237.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("47"));
    TRegistroModalidade qrcode341 = qrcode237;
    qrcode341.Define(QStringLiteral("CODIGO_BANCO_MODALIDADE"), 341);
    qrcode341.Define(QStringLiteral("PIX_QRCODE"), QStringLiteral("00020126580014br.gov.bcb.pix"));
    // The same document under 399, modality 01, is refused, so the pass expected here shows that
    // the check was skipped. Its repeated digits do satisfy the mod 11 sums, so the refusal needs
    // a test for repeated digits as well.
    TRegistroModalidade hsbcTributo = favorecido(399, "34", "F", "111.111.111-11");
    hsbcTributo.Define(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22"));
    // With neither name nor document there is no payee to check, so the row passes although
    // checking is on.
    TRegistroModalidade semFavorecido = favorecido(1, "01", "F", "");
    semFavorecido.Define(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QVariant());

    // The document "1" can never be a CPF, which makes it a probe: it is refused for credits at
    // 409 and 275 and accepted wherever the bank or the modality is exempt.
    const std::vector<TCasoVerificacao> casos = {
        // Bradesco (237): PIX by key of the Bradesco kind, then the payee's document.
        {"237 chave CPF de 12 caracteres", pix(237, "03", "318245096421"), validando(), "Tipo Chave CPF/CNPJ precisa conter 11 ou 14", true},
        {"237 chave CPF de 11 caracteres", pix(237, "03", "31824509642"), validando(false), "", false,
         {{"TIPO_CONTA", QStringLiteral("01")}}},
        {"237 chave CNPJ de 14 caracteres", pix(237, "03", "07143015000158"), validando(false), ""},
        {"237 e-mail sem arroba", pix(237, "02", "ana.ferreira.com.br"), validando(false), "O padrão do Tipo Chave E-mail está incorreto", true},
        {"237 tipo marcado sem chave", pix(237, "04", ""), validando(false), "O tipo de chave está marcado, necessário informar a chave pix."},
        {"237 sem tipo de conta", semConta, validando(false), "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço"},
        {"237 QR-code sem o código", qrcode237, validando(false), "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço"},
        {"237 CPF do favorecido inválido", favorecido(237, "01", "F", "318.245.096-43"), validando(), "CPF do Favorecido inválido !", true},
        {"237 CPF sem conferência na configuração", favorecido(237, "01", "F", "318.245.096-43"), validando(false), ""},
        // Itaú (341): the payee's document first, then PIX of the Itaú kind (no account type asked).
        {"341 PIX sem tipo de conta passa", semConta341, validando(false), ""},
        {"341 QR-code com código", qrcode341, validando(false), "", false, {{"TIPO_CONTA", QStringLiteral("01")}}},
        {"341 CNPJ inválido num crédito", favorecido(341, "01", "J", "07.143.015/0001-59"), validando(), "CNPJ do Favorecido inválido !", true},
        {"341 tributo sem favorecido conferido", favorecido(341, "16", "J", "07.143.015/0001-59"), validando(), ""},
        // HSBC (399): not for a tax service type.
        {"399 CPF inválido", favorecido(399, "01", "F", "111.111.111-11"), validando(), "CPF do Favorecido inválido !", true},
        {"399 serviço 22 não confere", hsbcTributo, validando(), ""},
        // Banco do Brasil (1): not for bills and taxes.
        {"1 crédito com CPF válido", favorecido(1, "01", "F", kCpfValido), validando(), ""},
        {"1 crédito com CNPJ válido", favorecido(1, "01", "J", kCnpjValido), validando(), ""},
        {"1 DARF não confere", favorecido(1, "16", "F", "1"), validando(), ""},
        {"1 sem nome nem documento não confere", semFavorecido, validando(), ""},
        // Unibanco (409), 275: their tax codes are not checked.
        {"409 GPS não confere", favorecido(409, "07", "F", "1"), validando(), ""},
        {"409 crédito confere", favorecido(409, "01", "F", "1"), validando(), "CPF do Favorecido inválido !", true},
        {"275 IPVA não confere", favorecido(275, "25", "F", "1"), validando(), ""},
        {"275 crédito confere", favorecido(275, "01", "F", "1"), validando(), "CPF do Favorecido inválido !", true},
        // Any other bank: nothing here (Sicoob checks the payee with its other rules).
        {"33 nunca confere aqui", favorecido(33, "01", "F", "1"), validando(), ""},
        {"756 confere depois", favorecido(756, "01", "F", "1"), validando(), ""},
    };
    for (const TCasoVerificacao& k : casos)
        confere(k, VerificaBancoModalidade);
}

// These rules look at the row's amount against the title and then at the demands of the paying
// bank. Some of them also clear or fill fields, so many passing cases check the row afterwards.
TEST(RegrasModalidade, VerificacaoDosValoresEDasRegrasDoBanco)
{
    // Currency is not a type QVariant knows by itself, so the amount is wrapped with fromValue.
    const auto linha = [](int banco, const char* modalidade, const char* valor) {
        return TRegistroModalidade{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), banco},
                                   {QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(modalidade)},
                                   {QStringLiteral("VALOR"), QVariant::fromValue(c(valor))}};
    };
    // A title of net value 950,00 whose rows commit 900,00.
    TContextoModalidade editando;
    editando.ValorTotal = c("900.00");
    editando.ValorLiquido = c("950.00");
    // When editing, the row's old amount is given back before the limit is tested: 950.00 - 900.00
    // + 100.00 = 150.00, so 150.00 passes and 151.00 is refused.
    editando.ValorAntigo = c("100.00");
    TContextoModalidade inserindo = editando;
    // For a new row nothing is given back, even though ValorAntigo is still filled: 950.00 -
    // 900.00 leaves 50.00, and 50.01 is already too much.
    inserindo.Inserindo = true;
    // Launched 300, 100 of them rejected (VALOR_TOTAL 200), 50 settled: 150 committed.
    TContextoModalidade baixado;
    baixado.Inserindo = true;
    baixado.ValorTotal = c("200.00");
    // Settled rows are taken off the committed total, so the title still has room for 850.00 and
    // refuses 850.01.
    baixado.ValorModalidadeBaixada = c("50.00");
    baixado.ValorLiquido = c("1000.00");
    // The title's three values all differ, so each passing boleto can match just one of them. The
    // limit of 1000.00 is above the 950.00 of the rows, which keeps it from refusing first.
    TContextoModalidade boleto;
    boleto.Inserindo = true;
    boleto.ValorLiquido = c("1000.00");
    boleto.ValorTitulo = c("1000.00");
    boleto.ValorAberto = c("950.00");
    boleto.ValorAtualizado = c("960.00");

    // The bank given here is the one that issued the boleto, not the paying bank, which stays 1.
    // What is compared with the title is VALOR_DOCUMENTO, not the amount being paid.
    const auto comDocumento = [&](int bancoBoleto, const char* documento) {
        TRegistroModalidade r = linha(1, "31", "950.00");
        r.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), bancoBoleto);
        r.Define(QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(c(documento)));
        return r;
    };
    // Both digits start as "X", so a passing case proves that the check worked them out and
    // replaced them. No document value is set, and as with the zero in the table, that leaves the
    // boleto's value uncompared.
    const auto bradesco = [&](const char* agencia, const char* conta) {
        TRegistroModalidade r = linha(1, "31", "950.00");
        r.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 237);
        r.Define(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QString::fromLatin1(agencia));
        r.Define(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("X"));
        r.Define(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QString::fromLatin1(conta));
        r.Define(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("X"));
        return r;
    };
    // Takes the row by value, so the change stays in the returned row. This is the payee's bank,
    // which HSBC and Unibanco compare by modality.
    const auto fornecedor = [&](TRegistroModalidade r, int banco) {
        r.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), banco);
        return r;
    };
    // A small amount fits in the 50.00 that inserindo leaves, so the limit does not refuse before
    // the bank rule under test.
    TRegistroModalidade semBanco = linha(1, "01", "10.00");
    semBanco.Define(QStringLiteral("CODIGO_BANCO_MODALIDADE"), QVariant());
    TRegistroModalidade santander = linha(33, "01", "10.00");
    // The same barcode is tried under two modalities: it is cleared from the credit, 01, and kept
    // on the boleto, 31.
    santander.Define(QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("34191090080000000123456789012345678900000095000"));
    TRegistroModalidade santanderBoleto = santander;
    santanderBoleto.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31"));
    TContextoModalidade cnab240 = inserindo;
    // This layout is what makes the barcode and dates mandatory for 237. The bare conta237 row is
    // refused with it and accepted in a context that does not set it.
    cnab240.LeiautePagfor = QStringLiteral("CNAB 240");
    cnab240.ValorLiquido = c("1000.00");
    TRegistroModalidade conta237 = linha(237, "11", "10.00");
    // Three stages of one bill: no barcode, everything filled, and everything but the payment
    // date. Each refused row lacks what its message names.
    TRegistroModalidade conta237Completa = conta237;
    conta237Completa.Define(QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("84670000001435900240200240500024384221010811"));
    conta237Completa.Define(QStringLiteral("DATA_VENCIMENTO_BOLETO"), QDate(2026, 1, 20));
    conta237Completa.Define(QStringLiteral("DATA_PAGAMENTO_BOLETO"), QDate(2026, 1, 20));
    TRegistroModalidade conta237SemPagamento = conta237Completa;
    conta237SemPagamento.Define(QStringLiteral("DATA_PAGAMENTO_BOLETO"), QVariant());
    // Carries two tax fields on a plain credit, which must lose them, while the copy with modality
    // 16 must keep both. It has no payee, so it passes even with the document check on.
    TRegistroModalidade sicoob = linha(756, "01", "10.00");
    sicoob.Define(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"), QStringLiteral("123"));
    sicoob.Define(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), 2100);
    TRegistroModalidade sicoobDarf = sicoob;
    sicoobDarf.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("16"));
    // Adding a payee with an impossible CPF gets the row refused here, although the bank check in
    // the earlier test lets the same kind of row through for 756.
    TRegistroModalidade sicoobFavorecido = sicoob;
    sicoobFavorecido.Define(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("ANA"));
    sicoobFavorecido.Define(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    sicoobFavorecido.Define(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("1"));
    TContextoModalidade sicoobValida = inserindo;
    sicoobValida.ValorLiquido = c("1000.00");
    sicoobValida.ValidarCnpjCpf = true;

    // The refused row for 237 without a barcode still expects CODIGO_BANCO filled, so the paying
    // bank is copied into that field before the barcode is demanded.
    const std::vector<TCasoVerificacao> casos = {
        // The value limit, rounded to the cent.
        {"editado de 100 para 150: 950", linha(1, "01", "150.00"), editando, ""},
        {"editado de 100 para 151: acima", linha(1, "01", "151.00"), editando, "O valor a pagar não pode ser maior que o valor do título!",
         false, {}, "VALOR"},
        {"novo de 50: 950", linha(1, "01", "50.00"), inserindo, ""},
        {"novo de 50,01: acima", linha(1, "01", "50.01"), inserindo, "O valor a pagar não pode ser maior", false, {}, "VALOR"},
        {"novo de 850 sobre o que ainda se compromete", linha(1, "01", "850.00"), baixado, ""},
        {"novo de 850,01", linha(1, "01", "850.01"), baixado, "O valor a pagar não pode ser maior", false, {}, "VALOR"},
        // The boleto's value against any of the title's three.
        {"boleto no valor do título", comDocumento(341, "1000.00"), boleto, ""},
        {"boleto no valor aberto", comDocumento(341, "950.00"), boleto, ""},
        {"boleto no valor atualizado", comDocumento(341, "960.00"), boleto, ""},
        {"boleto de outro valor", comDocumento(341, "900.00"), boleto,
         "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!", false, {},
         "DESCRICAO_MODALIDADE"},
        {"boleto Santander não compara", comDocumento(33, "900.00"), boleto, ""},
        {"boleto sem valor não compara", comDocumento(341, "0"), boleto, ""},
        // A Bradesco boleto's account: no special characters, digits worked out.
        {"conta Bradesco com ponto", bradesco("2345", "71.430"), boleto, "Atenção! A Conta Corrente informada(71.430) possui caracteres especiais."},
        {"conta Bradesco com traço", bradesco("2345", "71430-1"), boleto, "Atenção! A Conta Corrente informada(71430-1) possui caracteres"},
        {"conta Bradesco de mais de 7 dígitos", bradesco("2345", "12345678"), boleto, "Atenção! A agência (2345) e a conta (12345678) do Bradesco"},
        {"dígitos da conta Bradesco", bradesco("2345", "0071430"), boleto, "", false,
         {{"DIGITO_AGENCIA_FORNECEDOR", digitoBradesco(QStringLiteral("2345"))}, {"DIGITO_CONTA_FORNECEDOR", digitoBradesco(QStringLiteral("0071430"))}}},
        {"dígitos de outra conta Bradesco", bradesco("0451", "318245"), boleto, "", false,
         {{"DIGITO_AGENCIA_FORNECEDOR", digitoBradesco(QStringLiteral("0451"))}, {"DIGITO_CONTA_FORNECEDOR", digitoBradesco(QStringLiteral("318245"))}}},
        // The paying bank.
        {"sem banco", semBanco, inserindo, "É necessário informar o Banco! ", true},
        // HSBC: the same bank or another one by modality.
        {"HSBC 03 para o próprio HSBC", fornecedor(linha(399, "03", "10.00"), 399), inserindo,
         "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {"HSBC 03 para outro banco", fornecedor(linha(399, "03", "10.00"), 1), inserindo, ""},
        {"HSBC 01 para outro banco", fornecedor(linha(399, "01", "10.00"), 1), inserindo,
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        {"HSBC 01 para o HSBC", fornecedor(linha(399, "01", "10.00"), 399), inserindo, ""},
        // Unibanco: 02, 03 and 04 only to Unibanco accounts.
        {"Unibanco 02 para outro banco", fornecedor(linha(409, "02", "10.00"), 237), inserindo,
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."},
        {"Unibanco 02 para o Unibanco", fornecedor(linha(409, "02", "10.00"), 409), inserindo, ""},
        {"Unibanco 01 para outro banco", fornecedor(linha(409, "01", "10.00"), 237), inserindo, ""},
        // Santander: a barcode only on its bills and boletos.
        {"Santander crédito perde o código de barras", santander, inserindo, "", false, {{"CODIGO_BARRA_BOLETO", QString()}}},
        {"Santander boleto mantém o código", santanderBoleto, inserindo, "", false,
         {{"CODIGO_BARRA_BOLETO", QStringLiteral("34191090080000000123456789012345678900000095000")}}},
        // Bradesco CNAB 240 and Sicoob bills: barcode and both dates.
        {"Bradesco 240 conta sem código de barras", conta237, cnab240, "Atenção! É obrigatório o preenchimento do código de barras.", true,
         {{"CODIGO_BANCO", QStringLiteral("237")}}},
        {"Bradesco 240 conta sem data de pagamento", conta237SemPagamento, cnab240,
         "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.", true},
        {"Bradesco 240 conta completa", conta237Completa, cnab240, ""},
        {"Bradesco Pag-For não pede", conta237, inserindo, ""},
        {"Sicoob crédito perde o tributo", sicoob, sicoobValida, "", false,
         {{"NUMERO_REFERENCIA_TRIBUTO", QString()}, {"ID_PARAMETRO_PAGAMENTO_INSS", QString()}, {"CODIGO_BANCO", QStringLiteral("756")}}},
        {"Sicoob DARF mantém a referência", sicoobDarf, sicoobValida, "", false,
         {{"NUMERO_REFERENCIA_TRIBUTO", QStringLiteral("123")}, {"ID_PARAMETRO_PAGAMENTO_INSS", QStringLiteral("2100")}}},
        {"Sicoob confere o favorecido", sicoobFavorecido, sicoobValida, "CPF do Favorecido inválido !", true},
    };
    for (const TCasoVerificacao& k : casos)
        confere(k, VerificaValoresModalidade);
}

// Two amounts offered for a row: what a new one starts with, and what the portfolio screen
// proposes. The first is 1000.00 - (200.00 - 50.00) = 850.00.
TEST(RegrasModalidade, NovaLinhaEValorDaCarteira)
{
    // Rows worth 300 launched, 100 rejected, 50 settled, a title worth 1.000,00 today: 850,00.
    EXPECT_EQ(ValorNovaModalidade(c("1000.00"), c("200.00"), c("50.00")), c("850.00"));
    const struct {
        const char* nome;
        const char* v;
        // Tells whether the title already has rows. Without them the whole value is proposed, with
        // them the value less what is launched: 950.00 - 600.00 = 350.00. Neither result goes
        // below zero.
        bool linhas;
        const char* lancado;
        // False means the caller must leave the amount as it is, which is not the same as setting
        // it to zero.
        bool define;
        const char* carteira;
    } casos[] = {
        {"sem linhas: o valor", "950.00", false, "0", true, "950.00"},
        {"sem linhas e negativo: zero", "-10.00", false, "0", true, "0"},
        {"com linhas: o que falta comprometer", "950.00", true, "600.00", true, "350.00"},
        {"com linhas comprometidas além: zero", "950.00", true, "1000.00", true, "0"},
        {"com linhas e nada a pagar: nada muda", "0", true, "0", false, "0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const TValorCarteira r = ValorCarteiraModalidade(c(k.v), k.linhas, c(k.lancado));
        EXPECT_EQ(r.Define, k.define);
        // When nothing is to be set the returned amount has no meaning, so it is not compared.
        if (k.define) {
            EXPECT_EQ(r.Valor, c(k.carteira));
        }
    }
}

// --- Banco do Brasil ---------------------------------------------------------------------------------------------

TEST(RegrasModalidade, FormaDeLancamentoDoBancoDoBrasil)
{
    const struct {
        // Position in the list of forms, not a modality code: item 7 gives "31" and item 11 gives
        // "18". With -1 nothing is chosen and the modality stays as it was.
        int item;
        bool inserindo;
        const char* modalidade;
        std::vector<std::pair<const char*, const char*>> campos;
    } casos[] = {
        {0, true, "01", {{"CODIGO_BANCO_FORNECEDOR", "1"}, {"TIPO_CONTRIBUINTE", ""}, {"FINALIDADE_DOC", "20"}, {"TIPO_PESSOA_FAVORECIDO", "F"}}},
        {1, true, "02", {{"CONTA_CORRENTE_FORNECEDOR", ""}, {"CODIGO_BANCO_FORNECEDOR", "341"}}},
        {3, true, "04", {{"FINALIDADE_DOC", "30"}}},
        {4, false, "05", {{"FINALIDADE_DOC", "22"}, {"TIPO_PESSOA_FAVORECIDO", "J"}}},
        {5, true, "10", {{"CODIGO_BANCO_FORNECEDOR", ""}, {"CODIGO_AGENCIA_FORNECEDOR", ""}, {"CONTA_CORRENTE_FORNECEDOR", ""}}},
        {7, true, "31", {{"FINALIDADE_DOC", "98"}, {"CODIGO_BANCO_FORNECEDOR", "341"}}},
        {7, false, "31", {{"FINALIDADE_DOC", "22"}}},
        {11, true, "18", {{"CODIGO_RECEITA_TRIBUTO", "6106"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "0.00"}, {"FINALIDADE_DOC", "98"}}},
        {15, true, "24", {{"FINALIDADE_DOC", "98"}}},
        {-1, false, "99", {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"ID_PARAMETRO_PAGAMENTO_INSS", ""}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.item);
        // The starting values differ from the defaults expected, so a default that was not applied
        // shows up. Item 7 turns the purpose "22" into "98" on a new row and leaves "22" on an
        // edited one.
        TRegistroModalidade r{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 1},       {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("99")},
                              {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 341},     {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("1572")},
                              {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("28491")},
                              {QStringLiteral("TIPO_CONTRIBUINTE"), QStringLiteral("1")}, {QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), 2100},
                              {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},   {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J")}};
        DefineModalidadeBrasil(r, k.item, k.inserindo);
        EXPECT_EQ(r.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")), QLatin1String(k.modalidade));
        // Cleared in each case of the table, even with no form chosen.
        EXPECT_TRUE(r.Nulo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")));
        for (const auto& [campo, valor] : k.campos)
            EXPECT_EQ(r.Texto(QLatin1String(campo)), QString::fromLatin1(valor)) << campo;
    }
    // Another paying bank: nothing.
    TRegistroModalidade outro{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 341}, {QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), 2100}};
    DefineModalidadeBrasil(outro, 0, true);
    EXPECT_TRUE(outro.Alterados().isEmpty());
}

// --- Saving ------------------------------------------------------------------------------------------------------------

// Leaving the payee's name: the person type follows the payee's document.
TEST(RegrasModalidade, TipoDePessoaPeloDocumentoDoFavorecido)
{
    const struct {
        const char* documento;
        const char* tipo;
    } casos[] = {{"19.538.472/0001-20", "J"}, {"19538472000120", "J"}, {"529.982.247-25", "F"}, {"52998224725", "F"},
                 {"", ""}, {"123", ""}, {"1953847200012", ""}, {"19.538.472/0001-20X", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TipoPessoaDoDocumento(QString::fromLatin1(c.documento)), QLatin1String(c.tipo)) << c.documento;
}

// The Pag-For balance-check time as a clerk types it.
TEST(RegrasModalidade, HorarioDeConsultaDeSaldoDigitado)
{
    const struct {
        const char* texto;
        // Separate from the time itself: a blank entry or a lone colon is valid and means no time,
        // while "24:00" is invalid and also gives no time.
        bool valida;
        const char* hora;  // "" for none
    } casos[] = {{"10:30", true, "10:30"}, {"1030", true, "10:30"}, {"9:05", true, "09:05"}, {"905", true, "09:05"},
                 {"  ", true, ""},        {":", true, ""},        {"24:00", false, ""},  {"10:60", false, ""},
                 {"10:3", false, ""},     {"1:2:3", false, ""},   {"abc", false, ""},    {"10h30", false, ""}};
    for (const auto& c : casos) {
        // Starts as false, so an entry expected to be valid passes only if the routine sets the
        // flag.
        bool valida = false;
        const QTime t = LeHoraDigitada(QString::fromLatin1(c.texto), valida);
        EXPECT_EQ(valida, c.valida) << c.texto;
        EXPECT_EQ(t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString(), QLatin1String(c.hora)) << c.texto;
    }
}

// The rule returns the message to show, empty when the row may be saved. The clearing house comes
// first: 009 demands modality 45, then a key type, then a key.
TEST(RegrasModalidade, PixDoBanrisulAoGravar)
{
    const struct {
        const char* nome;
        const char* camara;
        const char* modalidade;
        const char* tipo;
        const char* chave;
        const char* mensagem;
    } casos[] = {
        {"câmara PIX fora da transferência PIX", "009", "01", "", "", "Atenção: Somente é permitido PIX"},
        {"PIX sem tipo de chave", "009", "45", "", "", "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\""},
        {"PIX e-mail com chave em branco", "009", "45", "02", "   ", "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\""},
        {"PIX por dados bancários sem chave", "009", "45", "05", "", ""},
        {"PIX com chave", "009", "45", "03", "31824509642", ""},
        {"TED", "018", "41", "", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString m = RegraPixBanrisul(QString::fromLatin1(k.camara), QString::fromLatin1(k.modalidade), QString::fromLatin1(k.tipo),
                                           QString::fromLatin1(k.chave));
        // Tests the first character, so an empty expected text means that no message may come
        // back.
        if (*k.mensagem)
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(k.mensagem))) << m.toStdString();
        else
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
    }
}

// The row keeps the one way of reaching the payee that its modality uses and loses the others, so
// a leftover from an earlier choice is not saved with it.
TEST(RegrasModalidade, OQueUmaLinhaPixNaoLeva)
{
    // Fills the account, the key and the QR code together, so each case shows what is removed and
    // what survives.
    const auto linha = [](int banco, const char* modalidade, const char* tipoChave) {
        return TRegistroModalidade{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), banco},
                                   {QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(modalidade)},
                                   {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 237},
                                   {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("2345")},
                                   {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("0071430")},
                                   {QStringLiteral("TIPO_CHAVE"), QString::fromLatin1(tipoChave)},
                                   {QStringLiteral("CHAVE_PIX"), QStringLiteral("ana@exemplo.com.br")},
                                   {QStringLiteral("PIX_QRCODE"), QStringLiteral("000201")}};
    };
    // By key: the account and the QR code go, the key stays.
    TRegistroModalidade chave = linha(341, "45", "02");
    LimpaCamposPix(chave);
    EXPECT_TRUE(chave.Nulo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")));
    EXPECT_TRUE(chave.Nulo(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")));
    EXPECT_TRUE(chave.Nulo(QStringLiteral("PIX_QRCODE")));
    EXPECT_EQ(chave.Texto(QStringLiteral("CHAVE_PIX")), QStringLiteral("ana@exemplo.com.br"));

    // By QR code: the code stays, while the key, its type and the account go, even though a key
    // type was filled in.
    TRegistroModalidade qr = linha(237, "47", "02");
    LimpaCamposPix(qr);
    EXPECT_TRUE(qr.Nulo(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")));
    EXPECT_TRUE(qr.Nulo(QStringLiteral("CHAVE_PIX")));
    EXPECT_TRUE(qr.Nulo(QStringLiteral("TIPO_CHAVE")));
    EXPECT_EQ(qr.Texto(QStringLiteral("PIX_QRCODE")), QStringLiteral("000201"));

    // Banrisul pays a PIX to bank data: the account stays.
    TRegistroModalidade dados = linha(41, "45", "05");
    LimpaCamposPix(dados);
    EXPECT_EQ(dados.Texto(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")), QStringLiteral("0071430"));

    // Modality 01 is not a PIX, so the row must come out with no recorded change, even though it
    // still holds a key and a QR code.
    TRegistroModalidade credito = linha(237, "01", "");
    LimpaCamposPix(credito);
    EXPECT_TRUE(credito.Alterados().isEmpty());
}

}  // namespace
