// The filler of the boleto forms, as data: headers per bank family, payment place, masks,
// instructions and value boxes, without drawing a page.

#include "boleto/forms/BolTituloDemo.h"

#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/forms/BolTextosBoleto.h"
#include "boleto/engine/forms/TBoleto.h"
#include "platform/core/Exception.h"
#include "platform/report/QRBarcodes.h"
#include "platform/report/QRCtrls.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace BolDemo;

// The day handed to BolPrepararTextos in place of the clock. It comes back as the processing date
// "16/12/2026" that later tests spell out, so changing it means changing those literals too.
const QDate kHoje(2026, 12, 16);

// Only the bank code, the correspondent and the QR generation flag change; the nosso número,
// carteira and payee stay those of the Bradesco demo title. That is enough for header texts. A
// test that depends on another bank's numbering sets those fields itself, as the HSBC test does.
std::unique_ptr<TBolTitulo> TituloDoBanco(const char* banco, const char* correspondente = "")
{
    auto t = Titulo237();
    t->EmissaoQrCode.Gerar = 0;
    t->Cedente.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(banco));
    t->Cedente.ContaBancaria.BancoCorrespondente = QString::fromLatin1(correspondente);
    return t;
}

// One row gives the bank pair and the header expected from it. codigoEntrega is checked on the
// delivery slip, while the remaining expectations are checked alike on the receipt, registration
// and bsFicha sections. An empty logo also skips the check of the name that replaces a logo.
struct CasoCabecalho {
    const char* banco;
    const char* correspondente;
    const char* codigoEntrega;
    const char* codigoFolhas;
    const char* legenda;  // of the sheets
    const char* nome;     // bank-name label of the sheets
    const char* logo;     // bank whose logo shows
    // In the rows below this is true exactly where a logo stands without a name label. 399 and 356
    // carry both a logo and a name and expect false, as do the banks with a name alone.
    bool logoNaFrente;
};

// Left open on purpose of the table: it ends in a blank and has no closing parenthesis, because
// the row's own text supplies the bank name and the ")".
const QString kPreferencial = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ");

// The correspondent can change the header of the same bank: 237 alone names itself in the caption,
// with 229 or 707 the caption is the bare "Local de Pagamento", and 707 also turns the code 237-2
// into 237-4.
TEST(BolTextos, CabecalhoPorFamiliaDeBanco)
{
    // The digit of 237 by weights 4, 3, 2 is 8 + 9 + 14 = 31, 31 mod 11 = 9, 11 - 9 = 2. A result
    // of 10 is expected as 0 for 104 and 409 but as X for 748, and 208 expects 1 where the sum
    // would give 9, so a single formula does not cover the table.
    const CasoCabecalho casos[] = {
        // A bank shown by its logo is named in the caption all the same: the payer reads where to
        // pay ("...qualquer Agência Santander)"), never a bare "Agência )".
        {"237", "", "237-2", "237-2", "(BRADESCO S.A.)", "BRADESCO S.A.", "", false},
        {"237", "229", "237-2", "237-2", "Local de Pagamento", "BRADESCO S.A.", "", false},
        {"237", "707", "237-4", "237-4", "Local de Pagamento", "BRADESCO S.A.", "", false},
        {"748", "", "748-X", "748-X", "(SICREDI)", "", "748", true},
        // 094's digit by modulo 11 (weights 4, 3, 2 over 0, 9, 4: 35, 11 - 35 mod 11 = 9) on every sheet.
        {"094", "", "094-9", "094-9", "(Banco FINAXIS)", "", "094", true},
        {"329", "", "329-8", "329-8", "Local de Pagamento", "", "329", true},
        {"208", "", "208-1", "208-1", "(BTG Pactual)", "", "208", true},
        {"104", "", "104-0", "104-0", "(Caixa Econ. Federal)", "Caixa Econ. Federal", "", false},
        {"341", "", "341-7", "341-7", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "", "341", true},
        {"399", "", "399-9", "399-9", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)", "HSBC", "399", false},
        {"356", "", "356-5", "356-5", "(Banco Real ABN AMRO)", "Banco Real ABN AMRO", "356", false},
        {"409", "", "409-0", "409-0", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.", "UNIBANCO", "", false},
        {"001", "", "001-9", "001-9", "Local de Pagamento", "Banco do Brasil SA", "", false},
        {"594", "", "594-0", "594-0", "(ASA)", "ASA", "", false},
        {"033", "", "033-7", "033-7", "(Santander)", "", "033", true},
    };
    for (const CasoCabecalho& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + "/" + c.correspondente);
        auto t = TituloDoBanco(c.banco, c.correspondente);
        const TBolTextosBoleto x = BolPrepararTextos(*t, mbPadrao, kHoje);
        // Captions and names hold accented letters and are read as UTF-8; the codes are plain
        // ASCII, for which Latin-1 gives the same text.
        QString legenda = QString::fromUtf8(c.legenda);
        // A leading "(" marks the short form of the common caption. "(SICREDI)" loses its
        // parenthesis and becomes "Local de Pagamento (Pagável preferencialmente em qualquer
        // Agência SICREDI)"; a row that starts otherwise is compared as written.
        if (legenda.startsWith(u'('))
            legenda = kPreferencial + legenda.mid(1);
        EXPECT_EQ(x.Cabecalho[bsEntrega].CodigoBanco, QString::fromLatin1(c.codigoEntrega));
        // The delivery slip is left out because its logo and name can differ from the sheets',
        // which EntregaDeDaycovalEFibraSemLogoNemNome checks on its own.
        for (TBolSecao s : {bsRecibo, bsRegistro, bsFicha}) {
            const TBolCabecalho& h = x.Cabecalho[s];
            EXPECT_EQ(h.CodigoBanco, QString::fromLatin1(c.codigoFolhas));
            EXPECT_EQ(h.LegendaLocal, legenda);
            EXPECT_EQ(h.NomeBanco, QString::fromUtf8(c.nome));
            EXPECT_EQ(h.Logo, QString::fromLatin1(c.logo));
            EXPECT_EQ(h.LogoNaFrente, c.logoNaFrente);
        }
        // Without its logo file a logo bank is still named, in bold, in the logo's place.
        if (*c.logo) {
            EXPECT_EQ(x.Cabecalho[bsFicha].NomeSemLogo, BolNomeBanco(QString::fromLatin1(c.banco)));
        }
    }
}

// Font sizes and the name's top are held per section, so one bank can differ in a single place:
// 637 expects size 7 for the payment place in section 0 and 8 in the other three.
TEST(BolTextos, TamanhosDoNomeELocalDePagamento)
{
    // Each array is indexed by the TBolSecao value. In topo, four of the five banks expect -1
    // throughout, and 594, with its larger 19-point name, expects a position for each section.
    struct Caso { const char* banco; double nome[4]; int topo[4]; double local[4]; };
    const Caso casos[] = {
        {"594", {19, 19, 19, 19}, {5, 4, 1, 5}, {8, 8, 8, 8}},
        {"004", {8, 8, 8, 8}, {-1, -1, -1, -1}, {8, 8, 8, 8}},
        {"001", {10, 10, 10, 10}, {-1, -1, -1, -1}, {7, 7, 7, 7}},
        {"637", {10, 10, 10, 10}, {-1, -1, -1, -1}, {7, 8, 8, 8}},
        {"237", {10, 10, 10, 10}, {-1, -1, -1, -1}, {8, 8, 8, 8}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        auto t = TituloDoBanco(c.banco);
        const TBolTextosBoleto x = BolPrepararTextos(*t, mbPadrao, kHoje);
        // The arrays hold four entries, so a new section needs a wider table here as well;
        // otherwise the loop would read past their end.
        for (int s = 0; s < BolNumeroSecoes; ++s) {
            EXPECT_EQ(x.Cabecalho[s].TamanhoNome, c.nome[s]) << s;
            EXPECT_EQ(x.Cabecalho[s].TopoNome, c.topo[s]) << s;
            EXPECT_EQ(x.Cabecalho[s].TamanhoLocal, c.local[s]) << s;
        }
    }
}

// Bank 409 prints the payment place as typed, and the comparison with 237 shows that the capitals
// are a rule of the bank and not of the field.
TEST(BolTextos, LocalDePagamentoEmMaiusculasMenosNoBanco409)
{
    for (const char* banco : {"237", "409"}) {
        SCOPED_TRACE(banco);
        auto t = TituloDoBanco(banco);
        // The mixed case and the accents matter: "agência até" has to become "AGÊNCIA ATÉ", which
        // a conversion limited to ASCII letters would miss.
        t->LocalPagamento = QStringLiteral("Pagável em qualquer agência até o vencimento");
        const TBolTextosBoleto x = BolPrepararTextos(*t, mbPadrao, kHoje);
        EXPECT_EQ(x.Cabecalho[bsFicha].TextoLocal, QLatin1String(banco) == QLatin1String("409")
                                                         ? t->LocalPagamento
                                                         : QStringLiteral("PAGÁVEL EM QUALQUER AGÊNCIA ATÉ O VENCIMENTO"));
    }
}

// For 707 and 224 the delivery slip has neither logo nor name, although the same call still gives
// the receipt its logo. The blank is therefore a rule of the section, not a bank without a logo.
TEST(BolTextos, EntregaDeDaycovalEFibraSemLogoNemNome)
{
    for (const char* banco : {"707", "224"}) {
        SCOPED_TRACE(banco);
        auto t = TituloDoBanco(banco);
        const TBolTextosBoleto x = BolPrepararTextos(*t, mbPadrao, kHoje);
        EXPECT_TRUE(x.Cabecalho[bsEntrega].Logo.isEmpty());
        EXPECT_TRUE(x.Cabecalho[bsEntrega].NomeBanco.isEmpty());
        // The substitute name must be empty too, or the slip would still carry a bank name to show
        // in place of the absent logo.
        EXPECT_TRUE(x.Cabecalho[bsEntrega].NomeSemLogo.isEmpty());
        EXPECT_EQ(x.Cabecalho[bsRecibo].Logo, QLatin1String(banco));
    }
}

// The payer's document is masked by its declared kind, and a payer of kind tiOutro keeps the text
// untouched and without a label. The guarantor differs: under tiOutro its digits decide the mask.
TEST(BolTextos, MascarasDoPagadorEDoAvalista)
{
    struct Caso { TTipoInscricao tipo; const char* numero; const char* esperado; };
    const Caso casos[] = {
        {tiPessoaFisica, "52998224725", "CPF: 529.982.247-25"},
        {tiPessoaJuridica, "11222333000181", "CNPJ: 11.222.333/0001-81"},
        {tiOutro, "ISENTO-77", "ISENTO-77"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        auto t = Titulo237();
        t->Sacado.TipoInscricao = c.tipo;
        t->Sacado.NumeroCPFCGC = QString::fromLatin1(c.numero);
        EXPECT_EQ(BolPrepararTextos(*t, mbPadrao, kHoje).SacadoDocumento, QString::fromLatin1(c.esperado));
    }
    auto t = Titulo237();
    TBolTextosBoleto x = BolPrepararTextos(*t, mbPadrao, kHoje);
    // The joined address keeps fixed gaps, three blanks before the complement and four between
    // postal code, district, city and state, so a change of spacing fails here.
    EXPECT_EQ(x.SacadoRua, QStringLiteral("RUA DAS LARANJEIRAS, 45   APTO 12"));
    EXPECT_EQ(x.SacadoCEP, QStringLiteral("13015-001    CENTRO    CAMPINAS    SP"));
    // The demo title names no guarantor, which leaves both the flag and the name empty; the rows
    // further down turn the flag on by giving a name.
    EXPECT_FALSE(x.Avalista);
    EXPECT_TRUE(x.AvalistaNome.isEmpty());
    // A guarantor's CPF prints as a CPF, a CNPJ as a CNPJ (the CNPJ mask on a CPF printed
    // "CNPJ:   . 52.998/2247-25"); without a kind, the digits say which.
    t->SacadoAvalista.Nome = QStringLiteral("Maria Souza");
    // The tiOutro rows arrive already punctuated: 529.982.247-25 holds 11 digits and is labelled
    // CPF, 11.222.333/0001-81 holds 14 and is labelled CNPJ.
    const Caso avalistas[] = {
        {tiPessoaFisica, "52998224725", "CPF: 529.982.247-25"},
        {tiPessoaJuridica, "11222333000181", "CNPJ: 11.222.333/0001-81"},
        {tiOutro, "529.982.247-25", "CPF: 529.982.247-25"},
        {tiOutro, "11.222.333/0001-81", "CNPJ: 11.222.333/0001-81"},
    };
    for (const Caso& c : avalistas) {
        SCOPED_TRACE(c.numero);
        t->SacadoAvalista.TipoInscricao = c.tipo;
        t->SacadoAvalista.NumeroCPFCGC = QString::fromLatin1(c.numero);
        // The texts are a result of the call and do not follow the title, so they are prepared
        // again after each change to the guarantor.
        x = BolPrepararTextos(*t, mbPadrao, kHoje);
        EXPECT_TRUE(x.Avalista);
        EXPECT_EQ(x.AvalistaNome, QStringLiteral("MARIA SOUZA"));
        EXPECT_EQ(x.AvalistaDocumento, QString::fromLatin1(c.esperado));
    }
}

// preparar alters a fresh Bradesco title before the texts are made, and esperadas is the complete
// list in print order, so an extra, absent or misplaced line fails the row.
struct CasoInstrucoes {
    const char* nome;
    std::function<void(TBolTitulo&)> preparar;
    TBolModeloBoleto modelo;
    QStringList esperadas;
};

// The expected order is protest, abatement, discount, interest, then the title's own lines, then
// those of correspondent 320. Bank 329 puts the title's own lines first.
TEST(BolTextos, LinhasDeInstrucao)
{
    const QStringList proprias{QStringLiteral("Não receber após 30 dias do vencimento"),
                               QStringLiteral("Referente à nota fiscal 4521")};
    // This is the form without DataMoraJuros. Once that date is set, the same sentence gains "
    // para pagamento a partir de" and the date.
    const QString juros = QStringLiteral("Cobrar juros de R$ 0,41 por dia de atraso");
    // The three lines that correspondent 320 adds at the end. The form without registration drops
    // the first, hence mid(1) in its row, and the Banestes form adds none. The postal code is
    // expected here without its dash.
    const QStringList fiduciarias{
        QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a Distribuidora Korvu de Alimentos Ltda"),
        QStringLiteral("Distribuidora Korvu de Alimentos Ltda CNPJ: 11.222.333/0001-81"),
        QStringLiteral("Avenida Paulista, 1000 - 01310100 Bela Vista São Paulo SP")};
    // The amounts are given in cents: 5000 prints as 50,00 and 123400 as 1.234,00. The abatement
    // line's date, 30/12/2026, is none of the dates set here; it comes from the rest of the demo
    // title.
    auto todas = [](TBolTitulo& t) {
        t.DataProtesto = QDate(2027, 1, 15);
        t.ValorAbatimento = Currency::FromCents(5000);
        t.ValorDesconto = Currency::FromCents(123400);
        t.DataDesconto = QDate(2026, 12, 20);
        t.DataMoraJuros = QDate(2026, 12, 31);
    };
    // Two rows fix the conditions of a line. With GeraObsevacaoPadraoVariaveis at 0 even a set
    // protest date prints nothing, and a discount of -250 cents still prints as "R$ -2,50", while
    // a cleared ValorMoraJuros removes the interest line.
    const std::vector<CasoInstrucoes> casos = {
        {"juros sem data e as proprias", [](TBolTitulo&) {}, mbPadrao, QStringList{juros} + proprias},
        {"sem linhas padrao", [](TBolTitulo& t) { t.GeraObsevacaoPadraoVariaveis = 0; t.DataProtesto = QDate(2027, 1, 1); },
         mbPadrao, proprias},
        {"todas as linhas padrao", todas, mbPadrao,
         QStringList{QStringLiteral("Protestar em 15/01/2027"),
                     QStringLiteral("Conceder abatimento de R$ 50,00 para pagamento até 30/12/2026"),
                     QStringLiteral("Conceder desconto de R$ 1.234,00 para pagamento até 20/12/2026"),
                     QStringLiteral("Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 31/12/2026")}
             + proprias},
        {"desconto sem data", [](TBolTitulo& t) { t.ValorMoraJuros = Currency(); t.ValorDesconto = Currency::FromCents(-250); },
         mbPadrao, QStringList{QStringLiteral("Conceder desconto de R$ -2,50")} + proprias},
        {"329 poe as proprias antes",
         [](TBolTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("329")); }, mbPadrao,
         proprias + QStringList{juros}},
        {"correspondente 320", [](TBolTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); },
         mbPadrao, QStringList{juros} + proprias + fiduciarias},
        {"correspondente 320 na Caixa",
         [](TBolTitulo& t) {
             t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("104"));
             t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
             // The Caixa form gets a nosso número of Caixa's shape, 17 digits beginning with 14,
             // in place of the Bradesco number the title was created with.
             t.NossoNumero = QStringLiteral("14000000000045210");
         },
         mb104, QStringList{juros} + proprias + fiduciarias},
        {"correspondente 320 sem registro",
         [](TBolTitulo& t) {
             t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("399"));
             // Registration is switched off to agree with the mbSemRegistro form that this row
             // passes by hand.
             t.CobrancaRegistrada = 0;
             t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
         },
         mbSemRegistro, QStringList{juros} + proprias + fiduciarias.mid(1)},
        {"correspondente 320 no Banestes",
         [](TBolTitulo& t) {
             t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("021"));
             t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
             t.NossoNumero = QStringLiteral("00045210");
         },
         mb021, QStringList{juros} + proprias},
    };
    for (const CasoInstrucoes& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = Titulo237();
        c.preparar(*t);
        // The form comes from the row and is not derived from the title, so whoever adds a row
        // must pair the bank with its form.
        EXPECT_EQ(BolPrepararTextos(*t, c.modelo, kHoje).Instrucoes, c.esperadas);
    }
}

// The boxes follow another rule than the instruction lines: an amount of zero or below leaves its
// box blank, whereas a negative discount is still written out in an instruction.
TEST(BolTextos, CaixasDeValores)
{
    // legendas tells whether the captions of the other value boxes are printed, and the remaining
    // members are the texts of the boxes themselves, where "" means a blank box.
    struct Caso {
        const char* nome;
        std::function<void(TBolTitulo&)> preparar;
        const char* carteira;
        const char* desconto;
        const char* cobrado;
        const char* outros;
        bool legendas;
    };
    const Caso casos[] = {
        {"valores acima de zero", [](TBolTitulo& t) { t.ValorOutrosCreditos = Currency::FromCents(150); }, "09", "10,00",
         "1.224,56", "1,50", true},
        {"zero e negativo ficam vazios",
         [](TBolTitulo& t) { t.DescontoAbatimento = Currency(); t.ValorCobrado = Currency::FromCents(-5); }, "09", "", "", "",
         true},
        {"Itaú sem registro esvazia", [](TBolTitulo& t) {
             // Itaú without registration blanks the carteira, the value boxes and their captions,
             // although the title still holds the discount of 10,00 and the charged 1.224,56 that
             // the first row prints.
             t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("341"));
             t.CobrancaRegistrada = 0;
             t.Carteira = QStringLiteral("109");
             t.NossoNumero = QStringLiteral("12345678");
         }, "", "", "", "", false},
        {"Santander 101 é RCR", [](TBolTitulo& t) {
             // The bank and carteira 101 together give "RCR" in the carteira box; the value boxes
             // stay as for the Bradesco title.
             t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("033"));
             t.Carteira = QStringLiteral("101");
             t.NossoNumero = QStringLiteral("1234567");
         }, "RCR", "10,00", "1.224,56", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = Titulo237();
        c.preparar(*t);
        const TBolTextosBoleto x = BolPrepararTextos(*t, mbPadrao, kHoje);
        EXPECT_EQ(x.CarteiraImpressa, QString::fromUtf8(c.carteira));
        EXPECT_EQ(x.ValorDescontoAbatimento, QString::fromUtf8(c.desconto));
        EXPECT_EQ(x.ValorCobrado, QString::fromUtf8(c.cobrado));
        EXPECT_EQ(x.ValorOutrosCreditos, QString::fromUtf8(c.outros));
        EXPECT_EQ(x.LegendasOutrosValores, c.legendas);
        // The document value is checked in all rows because it must survive the cases that blank
        // the other boxes, Itaú without registration included.
        EXPECT_EQ(x.ValorDocumento, QStringLiteral("1.234,56"));
    }
}

// HSBC on the standard form prints "PD" as the kind and "REAL" as the currency, and its
// CodigoBaixa depends on registration. The same title is prepared twice to show the difference.
TEST(BolTextos, HsbcNoFormularioPadrao)
{
    auto t = TituloDoBanco("399");
    t->Cedente.CodigoCedente = QStringLiteral("3512345");
    t->NossoNumero = QStringLiteral("4521000001");
    TBolTextosBoleto x = BolPrepararTextos(*t, mbPadrao, kHoje);
    // Counting from 1 skips the delivery slip, whose currency is checked separately below and
    // whose printed kind is not tested.
    for (int s = 1; s < BolNumeroSecoes; ++s) {
        EXPECT_EQ(x.EspecieImpressa[s], QStringLiteral("PD"));
        EXPECT_EQ(x.EspecieMoeda[s], QStringLiteral("REAL"));
    }
    EXPECT_EQ(x.EspecieMoeda[bsEntrega], QStringLiteral("REAL"));
    EXPECT_FALSE(x.CodigoBaixa.isEmpty());
    // Registration and DataJuliana are the two changes between the calls, so the emptied
    // CodigoBaixa comes from them and not from another title.
    t->CobrancaRegistrada = 0;
    t->DataJuliana = QStringLiteral("3646");
    x = BolPrepararTextos(*t, mbPadrao, kHoje);
    EXPECT_TRUE(x.CodigoBaixa.isEmpty());
}

// A blank, all-zero or non-numeric nosso número must raise an Exception on each of the four forms.
// The zeros count as blank whatever their number, and the message repeats the value as it was
// given.
TEST(BolTextos, NossoNumeroInvalidoParaAntesDeTudo)
{
    struct Caso { const char* nosso; const char* mensagem; };
    // A null mensagem means the exact wording is left open and the error need only quote the
    // value, here "12A4".
    const Caso casos[] = {
        {"", "Nosso Número em branco ou Inválido ()!"},
        {"000", "Nosso Número em branco ou Inválido (000)!"},
        {"00000", "Nosso Número em branco ou Inválido (00000)!"},
        {"12A4", nullptr},
    };
    // The Bradesco title is used even on the forms of other banks, so the refusal has to hold
    // whatever bank the title names.
    for (TBolModeloBoleto m : {mbPadrao, mbSemRegistro, mb021, mb104})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(m) + ":" + c.nosso);
            auto t = Titulo237();
            t->NossoNumero = QString::fromLatin1(c.nosso);
            try {
                BolPrepararTextos(*t, m, kHoje);
                // ADD_FAILURE records the miss and lets the remaining forms and values run, where
                // FAIL would leave the test at the first one.
                ADD_FAILURE() << "sem erro";
            } catch (const Exception& e) {
                if (c.mensagem)
                    EXPECT_EQ(e.Message, QString::fromUtf8(c.mensagem));
                else
                    EXPECT_TRUE(e.Message.contains(QStringLiteral("12A4"))) << e.Message.toStdString();
            }
        }
}

// An account without its payee code, the code's digit or the carteira would print a boleto the
// bank cannot match: refused, naming the setting, on every form.
TEST(BolTextos, ContaSemCodigoDoBeneficiarioRecusada)
{
    // criar builds the demo title whose form is under test and mudar removes one setting. The
    // expected texts show the gap as it would print: a cleared Bradesco code becomes "0000000",
    // and a code without its digit ends in a bare dash, "0012345-". For Caixa, "000000" counts as
    // no code.
    const struct {
        const char* nome;
        std::function<std::unique_ptr<TBolTitulo>()> criar;
        std::function<void(TBolTitulo&)> mudar;
        const char* falta;    // empty: printed
        const char* mostra;   // the text the boleto would show
    } casos[] = {
        {"Bradesco sem código", Titulo237, [](TBolTitulo& t) { t.Cedente.CodigoCedente.clear(); t.Cedente.DigitoCodigoCedente.clear(); },
         "o código do beneficiário (código cedente)", "Agência/Código Beneficiário \"1234-5/0000000-\""},
        {"Bradesco sem o dígito do código", Titulo237, [](TBolTitulo& t) { t.Cedente.DigitoCodigoCedente.clear(); },
         "o dígito do código do beneficiário", "Agência/Código Beneficiário \"1234-5/0012345-\""},
        {"Bradesco com carteira 00", Titulo237, [](TBolTitulo& t) { t.Carteira = QStringLiteral("00"); }, "", ""},
        {"Caixa de sete posições sem dígito", Titulo104,
         [](TBolTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.Cedente.Cedente7posicoes = true; t.Cedente.DigitoCodigoCedente.clear(); },
         "o dígito do código do beneficiário", "Agência/Código Beneficiário \"1679/1234567-\""},
        {"Caixa sem código", Titulo104, [](TBolTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("000000"); },
         "o código do beneficiário (código cedente)", ""},
        {"HSBC sem registro sem código", Titulo399SemRegistro, [](TBolTitulo& t) { t.Cedente.CodigoCedente.clear(); },
         "o código do beneficiário (código cedente)", ""},
        {"Banestes sem código", Titulo021, [](TBolTitulo& t) { t.Cedente.CodigoCedente.clear(); },
         "o código do beneficiário (código cedente)", ""},
        {"Banestes completo", Titulo021, [](TBolTitulo&) {}, "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        auto t = k.criar();
        k.mudar(*t);
        // An empty falta has two meanings, told apart by the row's name. If nome contains
        // "carteira", the title must be refused with the carteira message checked at the end;
        // otherwise it must print. Renaming a row can therefore change what it tests.
        if (!*k.falta && std::string(k.nome).find("carteira") == std::string::npos) {
            // The form is chosen from the title here, so each demo title goes through the form
            // that BolEscolherModelo picks for it.
            EXPECT_NO_THROW(BolPrepararTextos(*t, BolEscolherModelo(*t), kHoje));
            continue;
        }
        try {
            BolPrepararTextos(*t, BolEscolherModelo(*t), kHoje);
            ADD_FAILURE() << "boleto emitido";
        } catch (const Exception& e) {
            if (*k.falta) {
                // The start of the message is compared in full: the title's number, the missing
                // setting and the opening of the parenthesis. What follows is compared only when
                // the row gives mostra.
                EXPECT_TRUE(e.Message.startsWith(QStringLiteral("O boleto do título NF4521/1 não foi emitido: a conta de cobrança não tem ")
                                                 + QString::fromUtf8(k.falta) + QStringLiteral(" (o boleto mostraria ")))
                    << e.Message.toStdString();
                if (*k.mostra) {
                    EXPECT_TRUE(e.Message.contains(QString::fromUtf8(k.mostra))) << e.Message.toStdString();
                }
            } else {
                // The carteira refusal is compared as a whole, including the closing advice on
                // what to fill in.
                EXPECT_EQ(e.Message, QStringLiteral("O boleto do título NF4521/1 não foi emitido: a conta de cobrança não tem a carteira "
                                                    "(o boleto mostraria a carteira \"00\"). Informe a carteira da espécie de cobrança."));
            }
        }
    }
}

// The payee's CNPJ stands formatted beside its name on every section of every form (the design
// showed it on few); Daycoval's name follows where the form puts it.
TEST(BolTextos, NomeDoBeneficiarioPorCorrespondenteEFormulario)
{
    const QString digitos = QStringLiteral("11222333000181");
    // Slices of 2, 3, 3, 4 and 2 digits build "CNPJ: 11.222.333/0001-81", keeping the digits and
    // their printed form in step.
    const QString cnpj = QStringLiteral("CNPJ: ") + digitos.mid(0, 2) + u'.' + digitos.mid(2, 3) + u'.' + digitos.mid(5, 3) + u'/'
                         + digitos.mid(8, 4) + u'-' + digitos.mid(12, 2);
    const QString nome = QStringLiteral("DISTRIBUIDORA KORVU DE ALIMENTOS LTDA      ") + cnpj;
    // The correspondent's name comes after the payee's document, not between the name and the
    // document.
    const QString day = nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    struct Caso { const char* banco; const char* corr; TBolModeloBoleto modelo; std::array<QString, 4> nomes; };
    // Correspondent 707 adds Daycoval to all four sections on the standard, Caixa and unregistered
    // forms, but to the section with index 2 alone on the Banestes form. Correspondent 637 adds
    // nothing.
    const Caso casos[] = {
        {"237", "707", mbPadrao, {day, day, day, day}},
        {"237", "637", mbPadrao, {nome, nome, nome, nome}},
        {"237", "", mbPadrao, {nome, nome, nome, nome}},
        {"104", "707", mb104, {day, day, day, day}},
        {"104", "637", mb104, {nome, nome, nome, nome}},
        {"021", "707", mb021, {nome, nome, day, nome}},
        {"021", "637", mb021, {nome, nome, nome, nome}},
        {"021", "", mb021, {nome, nome, nome, nome}},
        {"399", "", mbSemRegistro, {nome, nome, nome, nome}},
        {"399", "707", mbSemRegistro, {day, day, day, day}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + "/" + c.corr);
        // The title is picked by the form, so its bank and numbering suit it; the row's banco
        // serves just to label a failure.
        auto t = c.modelo == mbSemRegistro ? Titulo399SemRegistro()
                 : c.modelo == mb104       ? Titulo104()
                 : c.modelo == mb021       ? Titulo021()
                                           : Titulo237();
        t->Cedente.ContaBancaria.BancoCorrespondente = QString::fromLatin1(c.corr);
        const TBolTextosBoleto x = BolPrepararTextos(*t, c.modelo, kHoje);
        for (int s = 0; s < BolNumeroSecoes; ++s)
            EXPECT_EQ(x.NomeCedente[s], c.nomes[s]) << s;
    }

    // A payee that is a person shows its CPF; a payee without a number, its name alone.
    auto t = Titulo237();
    t->Cedente.TipoInscricao = tiPessoaFisica;
    t->Cedente.NumeroCPFCGC = QStringLiteral("52998224725");
    EXPECT_EQ(BolPrepararTextos(*t, mbPadrao, kHoje).NomeCedente[bsFicha],
              QStringLiteral("DISTRIBUIDORA KORVU DE ALIMENTOS LTDA      CPF: 529.982.247-25"));
    // Without a number the label and the separating blanks go too, leaving the bare name.
    t->Cedente.NumeroCPFCGC.clear();
    EXPECT_EQ(BolPrepararTextos(*t, mbPadrao, kHoje).NomeCedente[bsRecibo], QStringLiteral("DISTRIBUIDORA KORVU DE ALIMENTOS LTDA"));
}

TEST(BolTextos, FormulariosProprios)
{
    Hoje hoje;
    // Banestes: the ASBACE key is the barcode's free field of this very title.
    auto t = Titulo021();
    // A key left over from another title is planted to show that the printed key is computed from
    // this title's barcode and the stored one is not used.
    t->ChaveASBACE = QStringLiteral("de outro titulo");
    TBolTextosBoleto x = BolPrepararTextos(*t, mb021, kHoje);
    EXPECT_EQ(x.ChaveASBACE, QStringLiteral("CHAVE ASBACE: ") + BolCampoLivreCodigoBarra(*t));
    EXPECT_EQ(x.CodigoBaixa, x.NossoNumero);
    EXPECT_EQ(x.TituloRelatorio, QStringLiteral(" Cobrança - NF4521/1  BANESTES - Sacado: João da Silva Araújo"));
    // The payee's address reaches the receipt and the registration sheet of this form, while its
    // bsFicha section must stay empty even with an address set.
    t->Cedente.EnderecoCedente = QStringLiteral("Av. Paulista, 1000 - São Paulo/SP");
    x = BolPrepararTextos(*t, mb021, kHoje);
    EXPECT_EQ(x.EnderecoCedente[bsRecibo], t->Cedente.EnderecoCedente);
    EXPECT_EQ(x.EnderecoCedente[bsRegistro], t->Cedente.EnderecoCedente);
    EXPECT_TRUE(x.EnderecoCedente[bsFicha].isEmpty());

    // Caixa: its captions of responsibility, the typeable line on the payer's receipt.
    t = Titulo104();
    t->Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
    x = BolPrepararTextos(*t, mb104, kHoje);
    EXPECT_EQ(x.LegendaInstrucoes[bsRecibo], QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    // This caption differs from the receipt's by the period before the closing parenthesis, so the
    // two cannot share one constant.
    EXPECT_EQ(x.LegendaInstrucoes[bsRegistro], QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
    EXPECT_TRUE(x.LinhaDigitavelRecibo);
    EXPECT_FALSE(x.QRCode);
    EXPECT_TRUE(x.NossoNumero.contains(u'-'));  // the bank's rule adds the digit even without the flag

    // HSBC without registration: empty kind, acceptance and processing date on the sheets.
    t = Titulo399SemRegistro();
    x = BolPrepararTextos(*t, mbSemRegistro, kHoje);
    // The report title has a shape of its own here: no leading blank and dashes around "HSBC",
    // where the Banestes and standard forms start with a blank and put two blanks before the bank.
    EXPECT_EQ(x.TituloRelatorio, QStringLiteral("Cobrança - NF4521/1 - HSBC - Sacado: João da Silva Araújo"));
    // On this form the number is printed as the title holds it, and the agency box carries the
    // payee code alone.
    EXPECT_EQ(x.NossoNumero, t->NossoNumero);
    EXPECT_EQ(x.AgenciaCodigoCedente, t->Cedente.CodigoCedente);
    // The delivery slip keeps the processing date that the three sheets below must leave blank.
    EXPECT_EQ(x.DataProcessamento[bsEntrega], QStringLiteral("16/12/2026"));
    for (TBolSecao s : {bsRecibo, bsRegistro, bsFicha}) {
        EXPECT_TRUE(x.DataProcessamento[s].isEmpty());
        EXPECT_TRUE(x.Aceite[s].isEmpty());
        EXPECT_TRUE(x.EspecieImpressa[s].isEmpty());
    }
    EXPECT_TRUE(x.CodigoBaixa.isEmpty());
    EXPECT_EQ(x.Parcela, QStringLiteral("1/3"));
}

// The first half checks the demo title's defaults; the second sets the switches the other way and
// prepares the texts again, so each flag is seen in both states.
TEST(BolTextos, PadraoQRCodeLinhaDoReciboEDatas)
{
    auto t = Titulo237();
    TBolTextosBoleto x = BolPrepararTextos(*t, mbPadrao, kHoje);
    EXPECT_TRUE(x.QRCode);
    EXPECT_EQ(x.QRTexto, TextoPix());
    EXPECT_FALSE(x.LinhaDigitavelRecibo);
    EXPECT_EQ(x.DataProcessamento[bsFicha], QStringLiteral("16/12/2026"));
    EXPECT_EQ(x.DataDocumento, QStringLiteral("01/12/2026"));
    EXPECT_EQ(x.Aceite[bsFicha], QStringLiteral("N"));
    EXPECT_EQ(x.TituloRelatorio, QStringLiteral(" Cobrança - NF4521/1  BRADESCO S.A. - Sacado: João da Silva Araújo"));
    EXPECT_FALSE(x.ComprovanteEntrega);
    EXPECT_FALSE(x.FichaRegistro);
    EXPECT_EQ(x.LegendaInstrucoes[bsFicha],
              QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"));

    // The QR code depends on the PIX text being present: clearing it is enough to turn the flag
    // off.
    t->QRCodePix.QrCode.clear();
    t->Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1");
    t->AceiteDocumento = adSim;
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    x = BolPrepararTextos(*t, mbPadrao, kHoje);
    EXPECT_FALSE(x.QRCode);
    EXPECT_TRUE(x.LinhaDigitavelRecibo);
    EXPECT_EQ(x.Aceite[bsRecibo], QStringLiteral("S"));
    EXPECT_TRUE(x.ComprovanteEntrega);
    EXPECT_TRUE(x.FichaRegistro);
}

// The form places the texts: the payee name moves with its address, the memo narrows beside
// the QR code, the Itaú captions empty.
TEST(BolTextos, FormularioPadraoColocaOsTextos)
{
    // PrepararBoleto fills the form from the title, and the test then looks the controls up by
    // name. An address and a PIX text are both present, which sets the name's position and the
    // memo's width checked below.
    auto t = Titulo237();
    t->Cedente.EnderecoCedente = QStringLiteral("Av. Paulista, 1000");
    TBoleto f;
    t->PrepararBoleto(f);
    auto* nome = f.Rotulo(QStringLiteral("txtNomeCedente3"));
    // An ASSERT is needed because the next lines dereference the label; an EXPECT would go on with
    // a null pointer.
    ASSERT_NE(nome, nullptr);
    EXPECT_NEAR(MmToPx(nome->Left), 48, 0.01);
    EXPECT_NEAR(MmToPx(nome->Top), 63, 0.01);
    EXPECT_EQ(f.Texto(QStringLiteral("txtEnderecoCedente3")), t->Cedente.EnderecoCedente);
    auto* memo = f.Memo(QStringLiteral("txtInstrucoes3"));
    // The memo is 368 wide with the QR code, against the 502 expected further down for
    // txtInstrucoes on a title without it. Positions are converted from millimetres, hence the
    // tolerance.
    EXPECT_NEAR(MmToPx(memo->Width), 368, 0.01);
    EXPECT_EQ(memo->Font.Size, 6);
    EXPECT_EQ(f.Instrucoes(), BolPrepararTextos(*t, mbPadrao, kHoje).Instrucoes);
    // The QR code carries the PIX text's own bytes: no byte-order mark before "000201".
    for (const char* qr : {"ImgQRCode", "ImgQRCode3"}) {
        // The lookup is by name, so the cast also proves that the control is a QR code; a missing
        // control or another type gives null and stops the test.
        auto* codigo = dynamic_cast<TQRQrCode*>(f.Controle(QString::fromLatin1(qr)));
        ASSERT_NE(codigo, nullptr);
        EXPECT_TRUE(codigo->Enabled);
        EXPECT_EQ(codigo->Data, TextoPix().toUtf8());
        EXPECT_TRUE(codigo->Data.startsWith("000201"));
    }
    EXPECT_EQ(f.Texto(QStringLiteral("txtCodigoBanco3")), QStringLiteral("237-2"));
    EXPECT_TRUE(f.Texto(QStringLiteral("txtCodigoBanco2")).isEmpty());  // the registration sheet stays as designed

    // A second title and a second form keep the address and QR settings of the first from
    // affecting the opposite case, without payee address or PIX text.
    auto semEndereco = Titulo237();
    semEndereco->QRCodePix.QrCode.clear();
    TBoleto g;
    semEndereco->PrepararBoleto(g);
    nome = g.Rotulo(QStringLiteral("txtNomeCedente"));
    EXPECT_NEAR(MmToPx(nome->Left), 8, 0.01);
    EXPECT_NEAR(MmToPx(nome->Top), 71, 0.01);
    // Controls with nothing to show are expected disabled, the address label and the QR code
    // alike, and so are the delivery and registration bands the title did not ask for.
    EXPECT_FALSE(g.Controle(QStringLiteral("txtEnderecoCedente"))->Enabled);
    EXPECT_FALSE(g.Controle(QStringLiteral("ImgQRCode"))->Enabled);
    EXPECT_NEAR(MmToPx(g.Memo(QStringLiteral("txtInstrucoes"))->Width), 502, 0.01);
    EXPECT_FALSE(g.QRBandComprovanteEntrega->Enabled);
    EXPECT_FALSE(g.QRFichaRegistro->Enabled);
}

}  // namespace
