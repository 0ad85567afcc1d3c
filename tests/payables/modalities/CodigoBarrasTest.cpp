// The barcode entry of the modality form without the form: the cut of a boleto barcode or
// typeable line by a barcode type's layout, the checks of an entry box, the bills and taxes
// decomposition, the PIX key rules and what the supplier update writes. Every sample code is
// built here from its parts with the check digits computed by the test's own routines, and each
// result is compared with those parts, not with what the code returned before.
#include "payables/banks/RegrasBanco.h"
#include "payables/modalities/AtualizaFornecedor.h"
#include "shared/ChavePix.h"
#include "payables/modalities/CodBarFEBRABAN.h"
#include "payables/modalities/CodigoBarrasBoleto.h"
#include "payables/modalities/LeitorCodBar.h"
#include "payables/modalities/RegrasModalidade.h"
#include "platform/core/Currency.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// --- Independent check digits ---

// Modulo 10 of the FEBRABAN documents: weights 2, 1, 2... from the right, the digits of each
// product added; 10 minus the remainder, 10 giving 0.
int dvModulo10(const QString& d)
{
    int soma = 0;
    int peso = 2;
    for (int i = int(d.size()) - 1; i >= 0; --i) {
        const int p = d.at(i).digitValue() * peso;
        // A product of a digit and 1 or 2 is at most 18, so tens plus units is its full digit sum:
        // 9 * 2 = 18 counts as 9.
        soma += p / 10 + p % 10;
        // Swaps 2 and 1. The last digit of the text must get weight 2, so the loop runs backwards
        // whatever the length, 9 for a boleto's first field and 10 for the others.
        peso = 3 - peso;
    }
    // For 341910912, the first field of the default boleto, the sum is 37, so the digit is 10 - 7
    // = 3. A sum ending in 0 gives 10, which the outer remainder turns into 0.
    return (10 - soma % 10) % 10;
}

// Modulo 11, weights 2 to 9 from the right.
int somaModulo11(const QString& d)
{
    int soma = 0;
    int peso = 2;
    for (int i = int(d.size()) - 1; i >= 0; --i) {
        soma += d.at(i).digitValue() * peso;
        // After weight 9 the cycle starts again at 2, so the ninth digit from the right weighs the
        // same as the first.
        peso = peso == 9 ? 2 : peso + 1;
    }
    // The raw sum is returned, not the digit, because boletos and bills treat the small remainders
    // differently; dvBoleto and dvArrecadacao11 each apply their own rule to it.
    return soma;
}

// The general digit of a boleto: 11 minus the remainder; 0, 10 and 11 give 1.
int dvBoleto(const QString& semDigito)
{
    // The default boleto's 43 digits sum to 752, whose remainder is 4, so its digit is 7.
    // Remainder 0 gives 11 and remainder 1 gives 10, neither of them a single digit, and both
    // become 1.
    const int dv = 11 - somaModulo11(semDigito) % 11;
    return dv == 0 || dv > 9 ? 1 : dv;
}

// A bill's modulo-11 digit: remainders 0 and 1 give 0, others 11 minus the remainder.
int dvArrecadacao11(const QString& d)
{
    // The same remainders that give 1 in a boleto give 0 here, so the two functions are not
    // interchangeable although they share the sum.
    const int r = somaModulo11(d) % 11;
    return r <= 1 ? 0 : 11 - r;
}

// The parts of one boleto, from which both of its written forms are derived. A test may replace a
// part but must keep its width (3, 4, 10 and 25 digits), since together with the currency digit
// and the general digit they make the 44 positions that the layouts below count on.
struct TBoletoTeste {
    QString banco = QStringLiteral("341");
    QString fator = QStringLiteral("1500");
    QString valor = QStringLiteral("0000150000");  // cents, 10 digits
    QString campoLivre = QStringLiteral("1091234567821572284915000");
    // Joins the parts without the general digit, computes that digit over those 43, then puts it
    // in position 5, after bank and currency. The default boleto starts 34197: bank 341, currency
    // 9, digit 7.
    QString Barras() const
    {
        const QString sem = banco + QStringLiteral("9") + fator + valor + campoLivre;
        return sem.left(4) + QString::number(dvBoleto(sem)) + sem.mid(4);
    }
    // The 47-digit form of the same boleto: the bank, the currency and the free field spread over
    // three fields with a modulo 10 digit each, then the general digit, the factor and the value
    // with no digit of their own. The lengths are 10 + 11 + 11 + 1 + 14.
    QString Linha() const
    {
        const QString b = Barras();
        // Bank and currency take four places of the first field, so it holds 5 digits of the free
        // field and the other two hold 10 each, 25 in all.
        const QString c1 = banco + QStringLiteral("9") + campoLivre.left(5);
        const QString c2 = campoLivre.mid(5, 10);
        const QString c3 = campoLivre.mid(15, 10);
        // The general digit is copied from the barcode, not computed over the line, because it
        // covers the barcode's order of the parts. In the default boleto the field digits are 3, 3
        // and 2, and the general digit 7 lands in position 33.
        return c1 + QString::number(dvModulo10(c1)) + c2 + QString::number(dvModulo10(c2)) + c3 + QString::number(dvModulo10(c3)) + b.mid(4, 1)
             + fator + valor;
    }
};

// A bill: product 8, segment, value identifier, the general digit, 11 digits of cents, then the
// company (4 digits, or 8 for segment 6) and the free field.
struct TContaTeste {
    // Segment 6 changes the widths of two later parts: a test that sets it must also give an
    // 8-digit company and a 21-digit free field, or the code no longer has 44 digits.
    QChar segmento = u'2';
    // Chooses two things at once: the modulus of the check digits (6 and 7 modulo 10, 8 and 9
    // modulo 11) and whether the value is in reais (6 and 8) or a reference (7 and 9).
    QChar identificador = u'6';
    QString centavos = QStringLiteral("00000012345");
    QString empresa = QStringLiteral("0057");
    // The default begins with 20311231, which reads as a date. Tests on the due date replace this
    // part so that its first eight digits are the date, or the lack of one, that they expect.
    QString livre = QStringLiteral("2031123100000012345678901");  // 25 digits, or 21 for segment 6
    QString Codigo() const
    {
        // These 43 digits are the whole code except the general digit: 3 + 11 + 29, where company
        // and free field together make 29 in both arrangements, 4 + 25 or 8 + 21.
        const QString sem = QStringLiteral("8") + segmento + identificador + centavos + empresa + livre;
        const int dv = identificador == u'6' || identificador == u'7' ? dvModulo10(sem) : dvArrecadacao11(sem);
        // The general digit of a bill stands in position 4, after product, segment and identifier,
        // and not in position 5 as in a boleto.
        return sem.left(3) + QString::number(dv) + sem.mid(3);
    }
    // The check digit of one block of 11. It picks the modulus from the identifier exactly as
    // Codigo does, since a bill uses one modulus for its general digit and its blocks.
    int Bloco(const QString& onze) const
    {
        return identificador == u'6' || identificador == u'7' ? dvModulo10(onze) : dvArrecadacao11(onze);
    }
    // The typeable line of a code: its four blocks of 11, each followed by its digit.
    QString LinhaDe(const QString& codigo) const
    {
        // Takes the code as an argument instead of using this bill's own, so that a test can build
        // a line whose block digits are right over a code that is wrong. The result has 4 * 12 =
        // 48 digits. The modulus still comes from this object's identifier, not from the one
        // inside the code given.
        QString r;
        for (int i = 0; i < 4; ++i)
            r += codigo.mid(i * 11, 11) + QString::number(Bloco(codigo.mid(i * 11, 11)));
        return r;
    }
    QString Linha() const { return LinhaDe(Codigo()); }
};

// Returns a copy with one digit raised by one, 9 becoming 0, so the result differs from the
// original. The position counts from 1, like the layouts, and must exist in the text and hold a
// digit.
QString trocaDigito(QString t, int posicao)
{
    t[posicao - 1] = QChar(u'0' + (t.at(posicao - 1).digitValue() + 1) % 10);
    return t;
}

// --- The cut ---

QList<TCampoLeiauteBoleto> leiauteFebraban()
{
    // The 44 positions of a boleto barcode without gaps: 1-3, 4, 5, 6-9, 10-19 and 20-44. Starts
    // count from 1 and the last number is the length. The end at 44 is what makes a text of 43
    // digits too short.
    return {{1, QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 1, 3},
            {2, QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 4, 1},
            {3, QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("Dígito"), 5, 1},
            {4, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator"), 6, 4},
            {5, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 10, 10},
            {6, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 20, 25}};
}

// The same parts read from the 47-digit line. The three pieces of the free field start at 5, 11
// and 22, stepping over the field digits in positions 10, 21 and 32. They share one column name
// and must be joined in list order to give back the 25 digits.
QList<TCampoLeiauteBoleto> leiauteLinha()
{
    return {{1, QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 1, 3},
            {2, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre (1-5)"), 5, 5},
            {3, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre (6-15)"), 11, 10},
            {4, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre (16-25)"), 22, 10},
            {5, QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("Dígito"), 33, 1},
            {6, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator"), 34, 4},
            {7, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 38, 10}};
}

// One text cut by one layout. A non-empty message start marks a case that must be refused;
// otherwise the listed columns are compared, those holding Currency as money and the rest as text.
// Columns left out of the list are not checked.
struct TCasoCorte {
    const char* nome;
    QString texto;
    QList<TCampoLeiauteBoleto> leiaute;
    QList<std::pair<QString, QVariant>> esperado;  // empty with a message: nothing changed
    QString mensagemComeca;
};

// Runs the cut over a table of texts and layouts. A success must replace what the row already
// held, and a refusal must leave the row exactly as it was.
TEST(CorteCodigoBarras, CadaLeiauteCortaAsPartesDoCodigo)
{
    const TBoletoTeste b;
    TBoletoTeste bradesco;
    bradesco.banco = QStringLiteral("237");
    bradesco.valor = QStringLiteral("0000000995");
    bradesco.campoLivre = QStringLiteral("0451090000012345603182450");
    // Two pieces for one column, at 20-24 and 30-34 with a gap between them. The result must be
    // the pieces side by side, which the case takes straight from the barcode with mid(19, 5) and
    // mid(29, 5).
    const QList<TCampoLeiauteBoleto> nossoNumeroEmDuasPartes{{1, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("NN 1"), 20, 5},
                                                            {2, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("NN 2"), 30, 5}};
    // The first field is valid and the second names a column that is not a barcode part. The order
    // matters: the bank must not have been written by the time the second field is refused.
    const QList<TCampoLeiauteBoleto> foraDasPartes{{1, QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 1, 3},
                                                  {2, QStringLiteral("VALOR"), QStringLiteral("Valor pago"), 10, 10}};
    // Reads the value from the first ten positions, where the case puts 00001A5000, so the
    // conversion to a number fails while the length is still enough.
    const QList<TCampoLeiauteBoleto> valorComLetra{{1, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 1, 10}};
    // A bill's layout: the value at 5-15, the free field from 20.
    const QList<TCampoLeiauteBoleto> conta{{1, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 5, 11},
                                           {2, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 20, 25}};
    // Its value block is 00000012345, so the expected amount is 12345 cents.
    TContaTeste emReais;  // value identifier 6: R$ 123,45
    TContaTeste referencia;  // 7: the same digits are a reference, no value in reais
    referencia.identificador = u'7';
    // The boleto's 0000150000 is 1.500,00 and 0000000995 is 9,95: the last two digits are cents,
    // with no separator in the code. The reference bill expects zero, not the 42,00 loaded into
    // the row beforehand.
    const QList<TCasoCorte> casos{
        {"conta em reais", emReais.Codigo(), conta,
         {{QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(Currency::FromCents(12345))},
          {QStringLiteral("CAMPO_LIVRE"), emReais.Codigo().mid(19)}},
         {}},
        {"conta de valor de referência: o valor fica para o usuário", referencia.Codigo(), conta,
         {{QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(Currency())}, {QStringLiteral("CAMPO_LIVRE"), referencia.Codigo().mid(19)}},
         {}},
        {"barras FEBRABAN do Itaú", b.Barras(), leiauteFebraban(),
         {{QStringLiteral("CODIGO_BANCO"), b.banco}, {QStringLiteral("MOEDA"), QStringLiteral("9")},
          {QStringLiteral("DIGITO_CODIGO_BARRA"), b.Barras().mid(4, 1)}, {QStringLiteral("FATOR_VENCIMENTO"), b.fator},
          {QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(Currency::FromCents(150000))}, {QStringLiteral("CAMPO_LIVRE"), b.campoLivre}},
         {}},
        {"linha digitável: o campo livre em três partes", b.Linha(), leiauteLinha(),
         {{QStringLiteral("CODIGO_BANCO"), b.banco}, {QStringLiteral("CAMPO_LIVRE"), b.campoLivre},
          {QStringLiteral("DIGITO_CODIGO_BARRA"), b.Barras().mid(4, 1)}, {QStringLiteral("FATOR_VENCIMENTO"), b.fator},
          {QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(Currency::FromCents(150000))}},
         {}},
        {"valor de 995 centavos", bradesco.Barras(), leiauteFebraban(),
         {{QStringLiteral("CODIGO_BANCO"), QStringLiteral("237")}, {QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(Currency::FromCents(995))},
          {QStringLiteral("CAMPO_LIVRE"), bradesco.campoLivre}},
         {}},
        {"duas partes do nosso número", b.Barras(), nossoNumeroEmDuasPartes,
         {{QStringLiteral("NOSSO_NUMERO"), b.Barras().mid(19, 5) + b.Barras().mid(29, 5)}}, {}},
        {"43 posições para um leiaute até 44", b.Barras().left(43), leiauteFebraban(), {},
         QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
                        "Existem campos parametrizados que vão até a posição 44 e o código de barras informado possui apenas 43 posições.")},
        {"campo fora das partes do código", b.Barras(), foraDasPartes, {},
         QStringLiteral("Atenção! O tipo de código de barras deste banco preenche o campo \"VALOR\"")},
        {"valor que não é número", QStringLiteral("00001A5000") + b.Barras().mid(10), valorComLetra, {},
         QStringLiteral("Atenção! O Valor do Documento do código de barras (\"00001A5000\") não é um número!")},
    };
    for (const TCasoCorte& c : casos) {
        SCOPED_TRACE(c.nome);
        TRegistroModalidade linha;
        // The row starts with values that none of the cases expects. Leftovers therefore show: a
        // column that was not written keeps 42,00, and a nosso número appended to the old one
        // would start with "antigo".
        linha.Carrega(QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(Currency::FromCents(4200)));
        linha.Carrega(QStringLiteral("NOSSO_NUMERO"), QStringLiteral("antigo"));
        linha.Carrega(QStringLiteral("CODIGO_BANCO"), QStringLiteral("001"));
        const QString mensagem = CortaCodigoBarras(c.texto, c.leiaute, linha);
        // Refused cases are compared by the start of the message, so the text that follows may
        // vary, but the row must report no changed column and still hold its 42,00.
        if (!c.mensagemComeca.isEmpty()) {
            EXPECT_TRUE(mensagem.startsWith(c.mensagemComeca)) << mensagem.toStdString();
            // This also relies on Carrega not marking a column as changed: the three values loaded
            // above must not appear in the list.
            EXPECT_TRUE(linha.Alterados().isEmpty()) << linha.Alterados().join(u',').toStdString();
            EXPECT_EQ(linha.Dinheiro(QStringLiteral("VALOR_DOCUMENTO")), Currency::FromCents(4200));
            continue;
        }
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        for (const auto& [campo, valor] : c.esperado) {
            // Money is compared as Currency, so the check does not depend on how an amount is
            // turned into text.
            if (valor.userType() == qMetaTypeId<Currency>())
                EXPECT_EQ(linha.Dinheiro(campo), valor.value<Currency>()) << campo.toStdString();
            else
                EXPECT_EQ(linha.Texto(campo), valor.toString()) << campo.toStdString();
        }
    }
}

// The layouts of the demo banks, as the bank register keeps them, cut the demo boletos, by the
// barcode and by the typeable line alike; each column a layout may write is one of the bank
// register's barcode parts, and every layout keeps the whole free field, which the payment
// writers send.
TEST(CorteCodigoBarras, LeiautesDosBancosDeDemonstracao)
{
    // Not used by name in this test, but it has to be created before the layouts are read and to
    // live until the last read, since LeLeiauteCodigoBarras receives no connection.
    TestDatabase db;
    const TBoletoTeste itau;
    TBoletoTeste bradesco;
    bradesco.banco = QStringLiteral("237");
    // Splits into 0451, 09, 00000123456, 0318245 and 0, which is where the portfolio and the nosso
    // número expected for type 4 come from.
    bradesco.campoLivre = QStringLiteral("0451090000012345603182450");
    TBoletoTeste brasil;
    brasil.banco = QStringLiteral("001");
    brasil.campoLivre = QStringLiteral("0000001234567000000012317");
    // The three boletos keep the default factor and value, so these expectations fit them all. The
    // amount is compared as text here: 0000150000 cents must read 1500.00, with a point and two
    // decimals.
    const QList<std::pair<QString, QString>> comum = {{"FATOR_VENCIMENTO", itau.fator}, {"VALOR_DOCUMENTO", "1500.00"}, {"MOEDA", "9"}};
    // Expectations by barcode type. Types 1 and 2 cut the same boleto, as do 3 and 4; the second
    // of each pair also separates portfolio and nosso número. The type numbers are those of the
    // demo data, so a change there must be followed here.
    const struct {
        int tipo;
        TBoletoTeste boleto;
        QList<std::pair<QString, QString>> esperado;
    } casos[] = {
        {1, itau, {{"CODIGO_BANCO", "341"}}},
        // Itaú's free field: portfolio 3, nosso número 8, ...
        {2, itau, {{"CODIGO_BANCO", "341"}, {"CARTEIRA", "109"}, {"NOSSO_NUMERO", "12345678"}}},
        {3, bradesco, {{"CODIGO_BANCO", "237"}}},
        // Bradesco's free field: agency 4, portfolio 2, nosso número 11, account 7, zero.
        {4, bradesco, {{"CODIGO_BANCO", "237"}, {"CARTEIRA", "09"}, {"NOSSO_NUMERO", "00000123456"}}},
        {5, brasil, {{"CODIGO_BANCO", "001"}}},
    };
    for (const auto& c : casos) {
        // The barcode and the line have separate layouts under the same type, and the same
        // expectations apply to both. A piece that took in a field digit of the line would fail
        // here.
        for (const auto tipoLeiaute : {tlCodigoBarra, tlLinhaDigitavel}) {
            const QString texto = tipoLeiaute == tlCodigoBarra ? c.boleto.Barras() : c.boleto.Linha();
            SCOPED_TRACE(QStringLiteral("tipo %1: %2").arg(c.tipo).arg(texto).toStdString());
            const auto leiaute = LeLeiauteCodigoBarras(c.tipo, tipoLeiaute);
            // Stops the test at an empty layout, for which the loop over its fields would check
            // nothing.
            ASSERT_FALSE(leiaute.isEmpty());
            for (const TCampoLeiauteBoleto& campo : leiaute)
                EXPECT_TRUE(CampoLeiauteCodigoBarras(campo.NomeCampo)) << campo.NomeCampo.toStdString();
            TRegistroModalidade linha;
            // An empty message means the cut succeeded. The test stops otherwise, because the
            // columns read below would be those of an unfilled row.
            ASSERT_EQ(CortaCodigoBarras(texto, leiaute, linha), QString());
            EXPECT_EQ(linha.Texto(QStringLiteral("CAMPO_LIVRE")), c.boleto.campoLivre);
            EXPECT_EQ(linha.Texto(QStringLiteral("DIGITO_CODIGO_BARRA")), c.boleto.Barras().mid(4, 1));
            for (const auto& [campo, valor] : comum)
                EXPECT_EQ(linha.Texto(campo), valor) << campo.toStdString();
            for (const auto& [campo, valor] : c.esperado)
                EXPECT_EQ(linha.Texto(campo), valor) << campo.toStdString();
        }
    }
    // No type, no layout.
    EXPECT_TRUE(LeLeiauteCodigoBarras(QVariant(), tlCodigoBarra).isEmpty());
}

// Checks the message given for each way a typed code can be wrong. The cases change one thing at a
// time, so the message shows which check caught it: length, field or block digits, general digit,
// or value identifier.
TEST(EntradaCodigoBarras, VerificacaoAoSairDaCaixa)
{
    const TBoletoTeste b;
    const QString barras = b.Barras();
    const QString linha = b.Linha();
    // The cases below change digits by fixed position, so a sample of another length would place
    // the errors in the wrong parts.
    ASSERT_EQ(barras.size(), 44);
    ASSERT_EQ(linha.size(), 47);
    const QString tamanhoBarras = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    const QString digitoBarras = QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
    const QString tamanhoLinha = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
    const QString digitoLinha = QStringLiteral("Atenção! Linha Digitável Incorreta!\rOs dígitos verificadores dos campos da Linha Digitável não conferem!");
    const QString geralLinha = QStringLiteral("Atenção! Linha Digitável Incorreta!\rO dígito verificador geral do código de barras não confere!");
    const QString identificador = QStringLiteral("Atenção! Código de Barra Incorreto!\rO terceiro dígito (identificador de valor) deve ser 6, 7, 8 ou 9!");
    TContaTeste agua;  // value identifier 6: modulo 10
    TContaTeste energia;  // 8: modulo 11
    // Segment 3 with identifier 8 gives a bill under modulo 11 whose value is in reais, the
    // counterpart of the water bill's modulo 10.
    energia.segmento = u'3';
    energia.identificador = u'8';
    energia.centavos = QStringLiteral("00000098765");
    // The water bill's code with identifier 5 and a general digit of modulo 11: no bill has it.
    QString identificador5 = QStringLiteral("825") + agua.Codigo().mid(4);
    // The digit has to be computed before it is inserted, while the text still has 43 digits.
    // Index 3 is position 4. With a correct modulo 11 digit in place, the identifier is what
    // remains to be refused.
    identificador5.insert(3, QString::number(dvArrecadacao11(identificador5)));
    // The expected length of a line depends on its first digit: 48 when it is 8, and 47 for a
    // boleto, so 47 digits of a bill's line and 48 of a boleto's are both refused. A letter in a
    // 44-character barcode gives the length message too. Raising barcode position 15 from 5 to 6
    // moves the sum from 752 to 759, remainder 0, which asks for digit 1 where the code has 7.
    const struct {
        const char* nome;
        QString texto;
        int tipo;
        QString esperado;
    } casos[] = {
        {"barras certo", barras, tlCodigoBarra, {}},
        {"45 dígitos", barras + QStringLiteral("1"), tlCodigoBarra, tamanhoBarras},
        {"43 dígitos", barras.left(43), tlCodigoBarra, tamanhoBarras},
        {"letra no código", barras.left(43) + QStringLiteral("X"), tlCodigoBarra, tamanhoBarras},
        {"quinto dígito errado", trocaDigito(barras, 5), tlCodigoBarra, digitoBarras},
        {"valor trocado", trocaDigito(barras, 15), tlCodigoBarra, digitoBarras},
        {"linha certa", linha, tlLinhaDigitavel, {}},
        {"linha de 46", linha.left(46), tlLinhaDigitavel, tamanhoLinha},
        {"linha de 48", linha + QStringLiteral("0"), tlLinhaDigitavel, tamanhoLinha},
        {"DAC do primeiro campo", trocaDigito(linha, 10), tlLinhaDigitavel, digitoLinha},
        {"DAC do terceiro campo", trocaDigito(linha, 25), tlLinhaDigitavel, digitoLinha},
        {"código de barras na linha digitável", barras, tlLinhaDigitavel, tamanhoLinha},
        // The value and the due-date factor are in no field: only the general digit of the
        // barcode the line stands for tells a typo in them.
        {"linha com o valor trocado", trocaDigito(linha, 45), tlLinhaDigitavel, geralLinha},
        {"linha com o fator trocado", trocaDigito(linha, 35), tlLinhaDigitavel, geralLinha},
        {"linha com o dígito geral trocado", trocaDigito(linha, 33), tlLinhaDigitavel, geralLinha},
        // Bills (first digit 8), modulo 10 (identifier 6) and 11 (identifier 8).
        {"conta módulo 10", agua.Codigo(), tlCodigoBarra, {}},
        {"conta módulo 11", energia.Codigo(), tlCodigoBarra, {}},
        {"conta com o dígito geral trocado", trocaDigito(agua.Codigo(), 4), tlCodigoBarra, digitoBarras},
        {"conta com o valor trocado", trocaDigito(energia.Codigo(), 10), tlCodigoBarra, digitoBarras},
        {"linha da conta módulo 10", agua.Linha(), tlLinhaDigitavel, {}},
        {"linha da conta módulo 11", energia.Linha(), tlLinhaDigitavel, {}},
        {"linha da conta com 47 dígitos", agua.Linha().left(47), tlLinhaDigitavel, tamanhoLinha},
        {"dígito do segundo bloco trocado", trocaDigito(energia.Linha(), 24), tlLinhaDigitavel, digitoLinha},
        // Every block with its own digit right, the code's general digit wrong.
        {"linha da conta com o dígito geral trocado", agua.LinhaDe(trocaDigito(agua.Codigo(), 4)), tlLinhaDigitavel, geralLinha},
        {"conta de identificador 5", identificador5, tlCodigoBarra, identificador},
        {"linha de identificador 5", agua.LinhaDe(identificador5), tlLinhaDigitavel, identificador},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty text is the result for a valid entry, which is why the valid cases expect an
        // empty string.
        EXPECT_EQ(VerificaEntradaBoleto(c.texto, c.tipo), c.esperado);
    }
    // A bill's line stands for its four blocks without their digits.
    EXPECT_EQ(LinhaDigitavelParaCodigoBarra(energia.Linha()), energia.Codigo());
    // The line's barcode: the general digit (line 33) in position 5.
    EXPECT_EQ(LinhaDigitavelParaCodigoBarra(linha), barras);
    // Index 32 is position 33 of the line, and index 4 is position 5 of the barcode.
    EXPECT_EQ(LinhaDigitavelParaCodigoBarra(linha).mid(4, 1), linha.mid(32, 1));
}

// Which bank, layout and payment code combinations have the entry checked on leaving the box. The
// payment code belongs to the bank: 31 is checked for 1 and 237 but not for 745, which uses 081.
TEST(EntradaCodigoBarras, FormasDePagamentoQueVerificamAoSair)
{
    // Bank 237 shows that the layout counts: code 19 is checked with CNAB 240 and not without it.
    // The cases "3", "C" and an empty code make sure that a part of a valid code, or none, does
    // not match.
    const struct {
        int banco;
        const char* leiaute;
        const char* modalidade;
        bool verifica;
    } casos[] = {
        {1, "", "30", true},     {1, "", "31", true},      {1, "", "01", false},         {33, "", "11", true},     {33, "", "41", false},
        {237, "", "31", true},   {237, "", "19", false},   {237, "CNAB 240", "19", true}, {237, "CNAB 240", "31", true},
        {341, "", "28", true},   {341, "", "45", false},   {399, "", "30", false},       {745, "", "081", true},   {745, "", "31", false},
        {756, "", "30", true},   {756, "", "3", false},    {756, "", "", false},         {422, "", "COB", true},   {422, "", "C", false},
        {104, "", "31", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + " " + c.modalidade);
        EXPECT_EQ(ModalidadeVerificaEntradaBoleto(c.banco, QLatin1String(c.leiaute), QLatin1String(c.modalidade)), c.verifica);
    }
}

TEST(EntradaCodigoBarras, ValorMostradoNaGrade)
{
    // The second argument asks for the money format: a point between thousands, a comma before the
    // cents and two decimals.
    EXPECT_EQ(ValorGradeCampoBoleto(QVariant::fromValue(Currency::FromCents(150000)), true), QStringLiteral("1.500,00"));
    EXPECT_EQ(ValorGradeCampoBoleto(QVariant::fromValue(Currency::FromCents(123456789)), true), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(ValorGradeCampoBoleto(QVariant::fromValue(Currency::FromCents(995)), true), QStringLiteral("9,95"));
    // A plain number is accepted as well as Currency, and gets the same two decimals.
    EXPECT_EQ(ValorGradeCampoBoleto(1250.5, true), QStringLiteral("1.250,50"));
    // A null amount shows as zero, while a null in a column that is not money shows as a single
    // space, not as an empty string.
    EXPECT_EQ(ValorGradeCampoBoleto(QVariant(), true), QStringLiteral("0,00"));
    EXPECT_EQ(ValorGradeCampoBoleto(QVariant(), false), QStringLiteral(" "));
    // Text passes through unchanged; the apostrophe must not be doubled or removed.
    EXPECT_EQ(ValorGradeCampoBoleto(QStringLiteral("O'Brien"), false), QStringLiteral("O'Brien"));
}

// --- Bills and taxes ---

TEST(ContasTributos, DecomposicaoDoCodigoDeArrecadacao)
{
    // The due date is judged against the issue date, so it is fixed here and the results do not
    // depend on the day the test runs.
    const QDate emissao(2026, 11, 2);
    TContaTeste agua;  // value identifier 6: modulo 10; due 2026-12-31 after the issue
    // With a 4-digit company the free field starts at digit 20, and its first eight digits are
    // 20261231.
    agua.livre = QStringLiteral("2026123100000012345678901");
    TContaTeste energia;  // 8: modulo 11; a free field that is no date
    energia.segmento = u'3';
    energia.identificador = u'8';
    energia.centavos = QStringLiteral("00000098765");
    // The first eight digits are 00009876, whose month would be 98, so no due date may be taken
    // from them.
    energia.livre = QStringLiteral("0000987654321000123456789");
    TContaTeste orgao;  // segment 6 with identifier 7: the CNPJ's 8 digits, the date from digit 24
    orgao.segmento = u'6';
    orgao.identificador = u'7';
    orgao.empresa = QStringLiteral("52916487");
    // The 8-digit company moves the free field to digit 24. The first eight of its 21 digits are
    // 20270115, which would be missed by reading from digit 20.
    orgao.livre = QStringLiteral("202701150000012345678");
    TContaTeste antiga;  // 9: modulo 11; a date earlier than the issue is no due date
    antiga.identificador = u'9';
    // 20260101 is a valid date but comes before the issue of 2026-11-02, so it must be treated as
    // no due date at all.
    antiga.livre = QStringLiteral("2026010100000012345678901");
    const struct {
        const char* nome;
        TContaTeste conta;
        // An invalid QDate stands for a bill without a due date, the value expected from the
        // decomposition itself.
        QDate vencimento;
    } casos[] = {
        {"água, módulo 10, com vencimento", agua, QDate(2026, 12, 31)},
        {"energia, módulo 11, sem vencimento", energia, QDate()},
        {"órgão, segmento 6", orgao, QDate(2027, 1, 15)},
        {"vencimento antes da emissão", antiga, QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString codigo = c.conta.Codigo();
        // Guards the widths set by hand above: a company or free field of the wrong length would
        // stop here and not show up later as a digit error.
        ASSERT_EQ(codigo.size(), 44);
        TCodBarFEBRABAN d;
        ASSERT_EQ(DecompoeCodBarFEBRABAN(codigo, emissao, d), QString());
        EXPECT_EQ(d.codigoBarra, codigo);
        // Identifier 6 or 8: digits 5-15 are reais; 7 or 9: a reference, no value taken.
        const bool emReais = c.conta.identificador == u'6' || c.conta.identificador == u'8';
        EXPECT_EQ(d.ValorEmReais, emReais);
        // For 00000098765 the value is 987,65. For identifiers 7 and 9 it is zero, although the
        // digits in the code are not.
        EXPECT_EQ(d.Valor, emReais ? Currency::FromCents(c.conta.centavos.toLongLong()) : Currency());
        // The message about a reference value must be empty exactly when the amount is in reais,
        // so this and the line before hold the two answers together.
        EXPECT_EQ(MensagemValorReferencia(codigo).isEmpty(), emReais);
        EXPECT_EQ(d.DataVencimento, c.vencimento);
        EXPECT_EQ(PossuiVencimentoCodBar(codigo, emissao), c.vencimento.isValid());
        // The four blocks are separate members of the result; the pointers let one loop check them
        // in order against the slices of the code.
        const QString* blocos[] = {&d.linhaDigitavelBloco1, &d.linhaDigitavelBloco2, &d.linhaDigitavelBloco3, &d.linhaDigitavelBloco4};
        for (int i = 0; i < 4; ++i) {
            const QString onze = codigo.mid(i * 11, 11);
            EXPECT_EQ(*blocos[i], onze + QString::number(c.conta.Bloco(onze))) << i + 1;
            // Block 1 goes along with whichever block is being checked because it holds the value
            // identifier, which decides the modulus. Blocks 2 to 4 do not say by themselves how
            // their digit was computed.
            EXPECT_EQ(VerificaBlocoLinhaDigitavel(*blocos[i], d.linhaDigitavelBloco1), TFalhaBlocoLinha::Nenhuma) << i + 1;
        }
        EXPECT_EQ(d.LinhaDigitavel().size(), 48);
        // Dropping the four check digits and joining what is left must give back the 44 digits, so
        // the blocks can be turned into the code and the code into the blocks.
        EXPECT_EQ(CodigoDosBlocos(d.linhaDigitavelBloco1, d.linhaDigitavelBloco2, d.linhaDigitavelBloco3, d.linhaDigitavelBloco4), codigo);
        // The general digit wrong: refused, nothing filled.
        TCodBarFEBRABAN errado;
        EXPECT_EQ(DecompoeCodBarFEBRABAN(trocaDigito(codigo, 4), emissao, errado), QStringLiteral("Atenção! Dígito Verificador não confere!"));
        EXPECT_TRUE(errado.codigoBarra.isEmpty());
        EXPECT_EQ(errado.Valor, Currency());
        // A block with a wrong digit.
        EXPECT_EQ(VerificaBlocoLinhaDigitavel(trocaDigito(d.linhaDigitavelBloco2, 12), d.linhaDigitavelBloco1), TFalhaBlocoLinha::Digito);
    }
    const QString agua44 = agua.Codigo();
    const QString tamanho = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    // One digit too many, one too few, and 44 characters with a letter at the end. The third shows
    // that counting characters is not enough.
    for (const QString& t : {agua44 + QStringLiteral("1"), agua44.left(43), agua44.left(43) + QStringLiteral("A")}) {
        TCodBarFEBRABAN d;
        EXPECT_EQ(DecompoeCodBarFEBRABAN(t, emissao, d), tamanho) << t.toStdString();
    }
    // Asked about a code of the wrong length, the function answers that there is no due date; it
    // has no message to return.
    EXPECT_FALSE(PossuiVencimentoCodBar(agua44.left(43), emissao));
    // A value identifier of no bill (0-5): refused, by the code and by its first block.
    QString identificador5 = QStringLiteral("825") + agua44.mid(4);
    // As in the entry test, the general digit is made right for modulo 11, which leaves the
    // identifier as the fault to be reported.
    identificador5.insert(3, QString::number(dvArrecadacao11(identificador5)));
    const QString mensagemIdentificador =
        QStringLiteral("Atenção! Código de Barra Incorreto!\rO terceiro dígito (identificador de valor) deve ser 6, 7, 8 ou 9!");
    {
        TCodBarFEBRABAN d;
        EXPECT_EQ(DecompoeCodBarFEBRABAN(identificador5, emissao, d), mensagemIdentificador);
        EXPECT_TRUE(d.codigoBarra.isEmpty());
        // The block gets a correct modulo 11 digit, and being block 1 it is passed as both
        // arguments below.
        const QString bloco1 = identificador5.left(11) + QString::number(dvArrecadacao11(identificador5.left(11)));
        EXPECT_EQ(VerificaBlocoLinhaDigitavel(bloco1, bloco1), TFalhaBlocoLinha::Identificador);
        EXPECT_EQ(MensagemFalhaBloco(TFalhaBlocoLinha::Identificador), mensagemIdentificador);
    }
    // What the clerk is told of a reference value.
    TContaTeste indice;
    // Identifier 9 has to appear in the message, which quotes the digit found in the code.
    indice.identificador = u'9';
    EXPECT_EQ(MensagemValorReferencia(indice.Codigo()),
              QStringLiteral("Atenção! O identificador de valor deste código de barras é 9: o valor que ele traz é uma referência, "
                             "não um valor em reais.\rInforme o valor a pagar."));
    // Typing the blocks: 11 characters, block 1 empty.
    EXPECT_EQ(VerificaBlocoLinhaDigitavel(QStringLiteral("12345678901"), QStringLiteral("826000000012")), TFalhaBlocoLinha::Tamanho);
    // Twelve digits have the right length, but without block 1 the modulus is unknown, so the
    // block can be neither accepted nor refused by its digit. The failure names block 1 instead.
    EXPECT_EQ(VerificaBlocoLinhaDigitavel(QStringLiteral("123456789012"), QString()), TFalhaBlocoLinha::Bloco1);
    EXPECT_EQ(MensagemFalhaBloco(TFalhaBlocoLinha::Tamanho),
              QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."));
}

// --- PIX keys ---

TEST(ChavePix, RegrasPorTipoDeChave)
{
    // Keys by type, with the text to be stored when the key is accepted. 52998224725 is a valid
    // CPF, whose last digit works out to 5, so the one ending in 6 is refused. The key 529.982.247
    // has exactly 11 characters and would pass a check of length alone. An empty e-mail is
    // accepted as no key.
    const struct {
        const char* nome;
        const char* tipo;
        QString chave;
        bool aceita;
        QString guardada;
    } casos[] = {
        {"e-mail sem arroba", "02", QStringLiteral("ana.ferreira.com.br"), false, {}},
        {"e-mail mantém a caixa", "02", QStringLiteral("Ana.Ferreira@Cabral.com.br"), true, QStringLiteral("Ana.Ferreira@Cabral.com.br")},
        {"e-mail vazio", "02", QString(), true, QString()},
        {"CPF certo", "03", QStringLiteral("52998224725"), true, QStringLiteral("52998224725")},
        {"CPF com dígito errado", "03", QStringLiteral("52998224726"), false, {}},
        {"CNPJ certo", "03", QStringLiteral("52916487000150"), true, QStringLiteral("52916487000150")},
        {"CNPJ com dígito errado", "03", QStringLiteral("52916487000151"), false, {}},
        {"12 dígitos", "03", QStringLiteral("529164870001"), false, {}},
        {"CPF com pontos", "03", QStringLiteral("529.982.247"), false, {}},
        {"aleatória mantém a caixa", "04", QStringLiteral("7d9f0335-8dcc-4054-9bf9-0dbd61d36906"), true,
         QStringLiteral("7d9f0335-8dcc-4054-9bf9-0dbd61d36906")},
        {"telefone", "01", QStringLiteral("+5511987654321"), true, QStringLiteral("+5511987654321")},
        {"dados bancários em maiúsculas", "05", QStringLiteral("ag 0451 cc 3182"), true, QStringLiteral("AG 0451 CC 3182")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString falha = VerificaChavePix(QLatin1String(c.tipo), c.chave);
        EXPECT_EQ(falha.isEmpty(), c.aceita) << falha.toStdString();
        // The stored form is compared just for accepted keys. E-mail and random keys keep their
        // letters as typed, while type 05 is turned into capitals.
        if (c.aceita) {
            EXPECT_EQ(NormalizaChavePix(QLatin1String(c.tipo), c.chave), c.guardada);
        }
    }
    // The message is compared whole, including its \r\n, where the barcode messages above break
    // lines with \r alone.
    EXPECT_EQ(VerificaChavePix(QStringLiteral("02"), QStringLiteral("x")), QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    EXPECT_EQ(VerificaChavePix(QStringLiteral("03"), QStringLiteral("123")),
              QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
    // A telephone takes 14 characters, "+55" and 11 digits, and type 03 takes 14 for a CNPJ. An
    // empty type falls back to 40.
    const struct {
        const char* tipo;
        int maximo;
    } tamanhos[] = {{"01", 14}, {"02", 77}, {"03", 14}, {"04", 40}, {"05", 40}, {"", 40}};
    for (const auto& t : tamanhos)
        EXPECT_EQ(TamanhoMaximoChavePix(QLatin1String(t.tipo)), t.maximo) << t.tipo;
}

// The key handler does not add the key itself. It says whether the key is accepted and returns the
// text that must stand before it, which may have gained a prefix, and the caller then appends the
// character.
TEST(ChavePix, TeclasDigitadas)
{
    // Telephone: digits only, "+55" before the first digit once a second key comes.
    QString texto;
    // The keys give "1", then "+5511", then "+55119". On the second key the returned text is
    // "+551", to which the new digit is added; on the third the prefix is already there and must
    // not be repeated.
    for (QChar c : QStringLiteral("119")) {
        const TTeclaChavePix r = TeclaChavePix(QStringLiteral("01"), texto, c);
        ASSERT_TRUE(r.Aceita);
        texto = r.TextoAntes + c;
    }
    EXPECT_EQ(texto, QStringLiteral("+55119"));
    EXPECT_FALSE(TeclaChavePix(QStringLiteral("01"), QStringLiteral("+55"), u'a').Aceita);
    // Character 8 is the backspace. It is no digit, but it must get through or a typed key could
    // not be corrected.
    EXPECT_TRUE(TeclaChavePix(QStringLiteral("01"), QStringLiteral("+551"), QChar(8)).Aceita);
    EXPECT_FALSE(TeclaChavePix(QStringLiteral("03"), QStringLiteral("529"), u'.').Aceita);
    // The hyphen is accepted for a random key, which contains hyphens, while the point is refused
    // for a CPF or CNPJ.
    EXPECT_TRUE(TeclaChavePix(QStringLiteral("04"), QStringLiteral("7d9f"), u'-').Aceita);
    // The "+55" belongs to the telephone type; a second digit of type 03 leaves the text before it
    // unchanged.
    EXPECT_EQ(TeclaChavePix(QStringLiteral("03"), QStringLiteral("5"), u'2').TextoAntes, QStringLiteral("5"));
}

// --- The supplier update ---

TEST(AtualizaFornecedor, ContaOuChaveDaLinha)
{
    // Builds a row with both a complete account and a PIX key, so that which of the two gets used
    // depends on the paying bank and the payment code passed in, not on what happens to be filled.
    const auto linha = [](int banco, const char* modalidade) {
        TRegistroModalidade l;
        l.Carrega(QStringLiteral("CODIGO_BANCO_MODALIDADE"), banco);
        l.Carrega(QStringLiteral("MODALIDADE_PAGAMENTO"), QLatin1String(modalidade));
        l.Carrega(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 237);
        l.Carrega(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("0451"));
        l.Carrega(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("2"));
        l.Carrega(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("0318245"));
        l.Carrega(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("7"));
        l.Carrega(QStringLiteral("TIPO_CHAVE"), QStringLiteral("02"));
        l.Carrega(QStringLiteral("CHAVE_PIX"), QStringLiteral("Ana@Ferreira.com.br"));
        return l;
    };
    // The same result object goes through the calls below. The second one must turn Pix off after
    // the first turned it on, so the function has to set the flag in both cases and not just when
    // there is a key.
    TAtualizacaoFornecedor a;
    // Bank 341 with code 45 takes the key, and an empty text means there was nothing to refuse.
    ASSERT_EQ(PreparaAtualizacaoFornecedor(linha(341, "45"), 41, a), QString());
    EXPECT_TRUE(a.Pix);
    EXPECT_EQ(a.ChavePix, QStringLiteral("Ana@Ferreira.com.br"));
    // Sicoob sends the account even for a PIX code; the agency keeps its leading zero.
    ASSERT_EQ(PreparaAtualizacaoFornecedor(linha(756, "45"), 41, a), QString());
    EXPECT_FALSE(a.Pix);
    EXPECT_EQ(a.Agencia, QStringLiteral("0451"));
    EXPECT_EQ(a.Conta, QStringLiteral("0318245"));
    TRegistroModalidade letras = linha(341, "01");
    // The agency is text, which keeps 0451 whole, so letters can get into it and must be refused
    // with the value quoted. Code 01 is used because it leads to the account and not to the key.
    letras.Define(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("04A1"));
    EXPECT_EQ(PreparaAtualizacaoFornecedor(letras, 41, a), QStringLiteral("'04A1' não é um número de agência válido"));
    TRegistroModalidade semArroba = linha(237, "45");
    // The row's key type is 02, so the key goes through the same e-mail rule as in the PIX test
    // and gives the same message.
    semArroba.Define(QStringLiteral("CHAVE_PIX"), QStringLiteral("ana.ferreira"));
    EXPECT_TRUE(PreparaAtualizacaoFornecedor(semArroba, 41, a).startsWith(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto")));
    // The row itself is complete; the null supplier passed as the second argument is enough to
    // stop the update.
    EXPECT_EQ(PreparaAtualizacaoFornecedor(linha(341, "01"), QVariant(), a), QStringLiteral("o título não tem fornecedor"));
}

// --- The serial reader ---

TEST(LeitorCodBar, CaixaQueRecebeOCodigoLido)
{
    using R = TRotaLeitorCodBar;
    // Where a scanned code goes: the boleto box, the bills boxes or nowhere. The bank decides what
    // code 11 means: bills for 33, 41, 637, 748 and 756, boleto for 341. For 237 it means bills
    // just with CNAB 240. Bank 104 and an empty selection have no box to receive the code.
    const struct {
        int banco;
        const char* leiaute;
        const char* modalidade;
        R rota;
    } casos[] = {
        {1, "", "31", R::Boleto},          {33, "", "11", R::Contas},          {33, "", "30", R::Boleto},
        {41, "", "11", R::Contas},         {41, "", "31", R::Boleto},          {237, "CNAB 240", "11", R::Contas},
        {237, "CNAB 240", "31", R::Boleto}, {237, "", "31", R::Boleto},        {237, "", "11", R::Boleto},
        {341, "", "11", R::Boleto},        {356, "", "30", R::Boleto},         {399, "", "31", R::Boleto},
        {409, "", "30", R::Boleto},        {422, "", "COB", R::Boleto},        {637, "", "11", R::Contas},
        {745, "", "081", R::Boleto},       {748, "", "11", R::Contas},         {756, "", "11", R::Contas},
        {756, "", "30", R::Boleto},        {104, "", "31", R::Nenhuma},        {0, "", "", R::Nenhuma},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + " " + c.modalidade);
        EXPECT_EQ(RotaLeitorCodBar(c.banco, QLatin1String(c.leiaute), QLatin1String(c.modalidade)), c.rota);
    }
}

// Writes the reader's settings for two stations, changes one of them, and reads that one back
// through the functions that apply stored settings.
TEST(LeitorCodBar, ConfiguracaoGuardadaPorEstacao)
{
    TestDatabase db;
    TConfiguracaoSerial c = ConfiguracaoPadraoLeitorCodBar();
    // The expected defaults differ from the port and speed stored below, so a read that fell back
    // to them would be noticed.
    EXPECT_EQ(c.Porta, QStringLiteral("COM2"));
    EXPECT_EQ(c.BitsSegundo, 9600);
    c.Porta = QStringLiteral("/dev/ttyUSB0");
    c.BitsSegundo = 19200;
    c.BitsParada = QSerialPort::TwoStop;
    c.Paridade = QSerialPort::EvenParity;
    // First write for this station, at 19200 bits per second; the settings object is then changed
    // and written again under the same name.
    GravaParametrosLeitorCodBar(1, QStringLiteral("caixa-02"), c);
    GravaParametrosLeitorCodBar(1, QStringLiteral("caixa-03"), ConfiguracaoPadraoLeitorCodBar());
    c.BitsSegundo = 38400;
    // The second write for the station must replace the first. With three writes for two stations,
    // the count below has to be 2 and not 3.
    GravaParametrosLeitorCodBar(1, QStringLiteral("caixa-02"), c);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_PCP.PARAMETRO_BALANCA")), QStringLiteral("2"));
    TQuery q;
    // The station was given as caixa-02 and is looked up as CAIXA-02, so its row must be found
    // under the name in capitals.
    q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_PCP.PARAMETRO_BALANCA WHERE ESTACAO = 'CAIXA-02'"));
    q.Open();
    // Without a row there would be nothing to apply over the defaults, and the comparisons below
    // would mislead.
    ASSERT_FALSE(q.IsEmpty());
    // Read back through the layer every reader uses, the settings are the ones stored.
    const TConfiguracaoSerial lida = AplicaParametrosLeitor(ConfiguracaoPadraoLeitorCodBar(), ParametrosLeitorDaLinha(q));
    EXPECT_EQ(lida.Porta, QStringLiteral("/dev/ttyUSB0"));
    // This is the speed of the second write; 19200 here would mean that the earlier settings had
    // stayed.
    EXPECT_EQ(lida.BitsSegundo, 38400);
    // Stop bits and parity are enumerated values, so these two checks show that they come back
    // from the table as the same constants.
    EXPECT_EQ(lida.BitsParada, QSerialPort::TwoStop);
    EXPECT_EQ(lida.Paridade, QSerialPort::EvenParity);
}

}  // namespace
