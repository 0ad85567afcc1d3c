// The forms of payment as a clerk chooses them, on the demo data, through the payables list: on
// the title INV-2026-088 (1.500,00) one row per paying bank with a tab, each with its form of
// payment chosen on the bank's selector, the value typed on the tab, saved (the save runs the
// bank's own payment-file writer over the row and shows its refusals), then read back from the
// database. Pictures land in screenshots/test_pagar_formas/.
#include "boleto/pix/LeitorBRCode.h"
#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/TQuery.h"
#include "support/ModalidadeTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <algorithm>
#include <functional>
#include <map>

namespace pagarformasteste {

struct TFormaDoBanco {
    int banco;
    const char* foto;       // "" for no picture
    const char* aba;
    const char* seletor;    // the tab's form-of-payment selector
    const char* entrada;    // its text ("" for a lookup list, chosen by code)
    const char* codigo;     // MODALIDADE_PAGAMENTO saved
    const char* valor;      // the tab's value edit
    const char* folha;      // the sheet the dispatcher shows ("" none checked)
    const char* pessoa;     // the payee's person-type group (the supplier is a company)
    std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> completa;
};

// Where the writer puts the row's amount: the detail record (CNAB 240: the segment letter, J-52
// left out; other layouts: the first record of the detail's size that is not the header "0"),
// positions de..ate, in cents.
struct TConfereArquivo {
    int tamanho;        // the record's size
    char segmento;      // CNAB 240 segment; 0 for the other layouts
    int de, ate;
    qint64 centavos;
};

class PagarFormas : public TTesteModalidadeTitulo {
protected:
    PagarFormas() : TTesteModalidadeTitulo(QStringLiteral(KORVU_HOST_FILE)) {}
    // The title's detail from the payables list, its modality tab, and the step on it.
    void naAbaModalidade(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& passo) { TTesteModalidadeTitulo::naAbaModalidade(5008, passo); }

    // The row's detail record in the written file, its amount where the layout puts it.
    static void confereDetalhe(const QStringList& arquivo, const TConfereArquivo& c)
    {
        QString detalhe;
        for (int i = 0; i < arquivo.size() && detalhe.isEmpty(); ++i) {
            const QString& r = arquivo[i];
            if ((c.segmento == 0 && r.size() == c.tamanho && !r.startsWith(u'0'))
                || (r.mid(7, 1) == u"3" && r.at(13) == QLatin1Char(c.segmento) && !(r.at(13) == u'J' && r.mid(17, 2) == u"52")))
                detalhe = r;
        }
        EXPECT_EQ(detalhe.size(), c.tamanho) << arquivo.join(u'\n').toStdString();
        const int largura = c.ate - c.de + 1;
        EXPECT_EQ(detalhe.mid(c.de - 1, largura), QStringLiteral("%1").arg(c.centavos, largura, 10, QLatin1Char('0'))) << detalhe.toStdString();
    }

    // "Adiciona" on the tab of INV-2026-088: the paying bank typed, the form of payment chosen on
    // its selector, the sheet it shows, the value typed, the payee a company, the rest filled in
    // as the clerk (or the barcode reader) gives it; "Grava" saves without a message.
    void gravaForma(const TFormaDoBanco& f, const QString& valorDigitado = QStringLiteral("100,00"))
    {
        naAbaModalidade([&](TF_Titulo_Pagar_Detalhe& d) {
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
                auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
                TQuery* q = d.Q_Titulo_Modalidade;
                EXPECT_EQ(q->State(), dsInsert);
                auto* seletor = m.findChild<QComboBox*>(QLatin1String(f.seletor));
                auto* valor = m.findChild<QLineEdit*>(QLatin1String(f.valor));
                EXPECT_TRUE(seletor && valor);
                if (!seletor || !valor)
                    return dm.result();
                DigitaNaModalidade(m.DBEdit2, QString::number(f.banco), seletor);
                EXPECT_EQ(m.PageControl1->currentWidget()->objectName(), QLatin1String(f.aba));
                EscolheNaModalidade(seletor, QString::fromUtf8(f.entrada), QString::fromLatin1(f.codigo));
                EXPECT_EQ(q->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QLatin1String(f.codigo));
                if (*f.folha) {
                    auto* folha = m.findChild<QWidget*>(QLatin1String(f.folha));
                    auto* abas = folha ? qobject_cast<QTabWidget*>(folha->parentWidget()->parentWidget()) : nullptr;
                    EXPECT_TRUE(abas) << f.folha;
                    if (abas) {
                        EXPECT_EQ(abas->currentWidget(), folha);
                        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(folha)));
                    }
                }
                DigitaNaModalidade(valor, valorDigitado, seletor);
                if (auto* pessoa = *f.pessoa ? m.findChild<QWidget*>(QLatin1String(f.pessoa)) : nullptr)
                    for (QRadioButton* b : pessoa->findChildren<QRadioButton*>())
                        if (b->text() == u"Jurídica")
                            b->click();
                QApplication::processEvents();
                if (f.completa)
                    f.completa(m);
                if (*f.foto)
                    FotoDaModalidade(m, QStringLiteral("test_pagar_formas"), QLatin1String(f.foto));
                const int mensagens = int(dialogos.Shown().size());
                m.B_Grava->click();
                EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
                if (q->State() == dsInsert) {
                    m.Cancela();
                    m.Close(mrCancel);
                }
                return dm.result();
            });
            d.SpeedButton1->click();
        });
    }
};

TEST_F(PagarFormas, UmaFormaDePagamentoPorBanco)
{
    // The clerk's choice in a radio group of the tab, by its caption.
    const auto escolhe = [](TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* grupo, const char* legenda) {
        auto* g = m.findChild<QWidget*>(QLatin1String(grupo));
        ASSERT_TRUE(g) << grupo;
        bool achou = false;
        for (QRadioButton* b : g->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(legenda)) {
                b->click();
                achou = true;
            }
        EXPECT_TRUE(achou) << grupo << " " << legenda;
    };
    const auto digita = [](TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* nome, const char* texto) {
        auto* e = m.findChild<QLineEdit*>(QLatin1String(nome));
        ASSERT_TRUE(e) << nome;
        DigitaNaModalidade(e, QString::fromUtf8(texto), m.DBEdit2);
    };
    const TFormaDoBanco formas[] = {
        {1, "01_banco_001_credito", "TabBrasil", "dbFormaLancamento", "Crédito em Conta Corrente", "01", "dbeValorBB", "TabCreditoCCBB", "rgTipoPessoaBB",
         [&](auto& m) {
             digita(m, "dbAgFornBB", "1234");
             digita(m, "dbDigAgFornBB", "3");
             digita(m, "dbCcFornBB", "56789");
             digita(m, "dbDigCcFornBB", "0");
         }},
        // Transfers to other banks go by TED: no bank takes a DOC since 2024 (the modality form refuses it).
        {33, "02_banco_033_ted", "TabSantander", "dbFormaLancamentoSantander", "Transferências para outros bancos (DOC, TED CIP e TED STR)",
         "03", "dbeValorSantander", "TabCreditoCCSantander", "rgTipoPessoaSantander",
         [&](auto& m) { escolhe(m, "rgCamaraCompensacaoSantander", "TED CIP"); }},
        {341, "03_banco_341_ted", "TabItau", "dbFormaLancamentoItau", "TED - OUTRO TITULAR", "41", "dbeValorItau", "TabCreditoCCItau", "rgTipoPessoaItau", {}},
        {356, "", "TabReal", "dbFormaLancamentoReal", "DOC / TED", "03", "dbeValorReal", "TabCreditoCCReal", "rgTipoPessoaReal", {}},
        {409, "", "TabUnibanco", "dbFormaLancamentoUnb", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", "dbeValorUnb",
         "TabCreditoCCUnb", "rgTipoPessoaUnb", [&](auto& m) { escolhe(m, "rgCamaraCompensacaoUnb", "TED"); }},
        {745, "04_banco_745_ted", "TabCitibank", "dbFormaLancamentoCtb", "TED (novo)", "083", "dbeValorCtb", "TabCreditoCCCtb", "rgTipoPessoaCtb", {}},
        // TED STR: a TED CIP's amount is not the clerk's to type (its box is read-only).
        {237, "05_banco_237_ted", "TabBradesco", "DBComboBox1", "TED STR", "08", "DBEdit1", "TabSheet_doc", "rgTipoPessoaBradescoPagfor", {}},
        {41, "06_banco_041_credito", "tabBanrisul", "cmbBanrisulModalidade", "", "01", "dbeValorBanrisul", "tabBanrisulContaCorrente", "rgTipoPessoaBanrisul", {}},
        {748, "07_banco_748_ted", "TabSicredi", "LkCSicrediModalidade", "", "41", "dbeValorSicredi", "TbSCreditoCCSicredi", "rgTipoPessoaSicredi", {}},
    };
    // Each row then goes out in its bank's file: the demo payment whose account sends it, and
    // where the layout puts the amount (CNAB 240 segment A at 120-134; Citibank's "PAY" at
    // 76-90; Pag-For at 195-204; Unibanco at 55-67).
    const std::map<int, std::pair<qint64, TConfereArquivo>> arquivos = {
        {1, {241, {240, 'A', 120, 134, 10000}}},   {33, {273, {240, 'A', 120, 134, 10000}}}, {341, {203, {240, 'A', 120, 134, 10000}}},
        {356, {242, {240, 'A', 120, 134, 10000}}}, {409, {402, {320, 0, 55, 67, 10000}}},    {745, {2, {600, 0, 76, 90, 10000}}},
        {237, {1, {500, 0, 195, 204, 10000}}},     {41, {272, {240, 'A', 120, 134, 10000}}}, {748, {271, {240, 'A', 120, 134, 10000}}}};
    for (const TFormaDoBanco& f : formas) {
        SCOPED_TRACE(f.banco);
        gravaForma(f);
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("MODALIDADE_PAGAMENTO || '|' || VALOR"), 5008, f.banco), QStringLiteral("%1|100").arg(QLatin1String(f.codigo)));
        const auto& [pagamentoDemo, confere] = arquivos.at(f.banco);
        confereDetalhe(remessa(pagamentoDaLinha(pagamentoDemo, 5008, QStringLiteral("Forma de pagamento do título %1"), f.banco)), confere);
    }
}

// --- Every family of forms of payment at every paying bank, out in the bank's file ---

using TCampos = QList<std::pair<const char*, QVariant>>;

struct TFamiliaNoBanco {
    const char* familia;
    TFormaDoBanco forma;
    TCampos campos;     // set on the row after the choice, as the reader or the clerk gives them
    qint64 pagamentoDemo;  // the demo payment whose account sends the row (0: the account below)
    TConfereArquivo arquivo;
    QList<TConfereArquivo> tambem = {};  // more numbers of the row's records, at their positions
    qint64 conta = 0;   // the demo account that sends the row, where no demo payment is on it
    const char* valorLinha = "100";  // the row's VALOR saved (the typed 100,00, unless the sheet fixes it)
};

TEST_F(PagarFormas, CadaFamiliaDeFormaDePagamentoVaiAoArquivoDoBanco)
{
    const QDate vencimento = QDate::currentDate().addDays(25);
    const QString fator = FatorVencimentoTeste(vencimento);
    const QString livre = QStringLiteral("1091234567821572284915000");
    // Boletos of the title's 1.500,00: of Itaú, and of Banco do Brasil for a payment by Itaú.
    const auto boleto = [&](const char* banco) {
        const QString barras = BarrasBoletoTeste(QLatin1String(banco), fator, 150000, livre);
        return TCampos{{"CODIGO_BANCO_FORNECEDOR", QString::fromLatin1(banco).toInt()},
                       {"CODIGO_BARRA_BOLETO", barras},
                       {"DIGITO_CODIGO_BARRA", barras.mid(4, 1)},
                       {"FATOR_VENCIMENTO", fator},
                       {"CAMPO_LIVRE", livre},
                       {"DATA_VENCIMENTO_BOLETO", vencimento},
                       {"VALOR_DOCUMENTO", 1500.00},
                       {"TIPO_PESSOA_PAGADOR", QStringLiteral("J")},
                       {"CNPJ_CPF_PAGADOR", QStringLiteral("11.222.333/0001-81")},
                       {"RAZAO_SOCIAL_PAGADOR", QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda")},
                       {"TIPO_PESSOA_SACADOR", QStringLiteral("J")},
                       {"CNPJ_CPF_SACADOR", QStringLiteral("19.538.472/0001-20")},
                       {"RAZAO_SOCIAL_SACADOR", QStringLiteral("Importadora Atlântico ABM Ltda")}};
    };
    const QString barrasConta = BarrasContaTeste(10000);
    const TCampos conta = {{"CODIGO_BARRA_BOLETO", barrasConta},
                           {"LINHA_DIGITAVEL_BOLETO", LinhaContaTeste(barrasConta)},
                           {"DATA_VENCIMENTO_BOLETO", vencimento},
                           {"DATA_PAGAMENTO_BOLETO", QDate::currentDate().addDays(2)},
                           {"RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("Companhia de Saneamento do Litoral")},
                           {"NOME_CONTRIBUINTE", QStringLiteral("Companhia de Saneamento do Litoral")}};
    const auto tributo = [&](const char* receita, const char* exercicio) {
        return TCampos{{"NOME_CONTRIBUINTE", QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda")},
                       {"CODIGO_RECEITA_TRIBUTO", QLatin1String(receita)},
                       {"ID_CONTRIBUINTE", QStringLiteral("11.222.333/0001-81")},
                       {"EXERCICIO", QLatin1String(exercicio)},
                       {"NUMERO_REFERENCIA_TRIBUTO", QStringLiteral("0")},
                       {"DATA_VENCIMENTO_BOLETO", vencimento}};
    };
    TCampos simples = tributo("6106", "30112026");
    simples.append({"VALOR_RECEITA_BRUTA_ACUMULADA", 180000.00});

    // CNAB 240 segments: A 120-134, J 153-167, N 96-110, O 108-122 (the banks' own tables).
    const auto a = [](qint64 c) { return TConfereArquivo{240, 'A', 120, 134, c}; };
    const auto j = [](qint64 c) { return TConfereArquivo{240, 'J', 153, 167, c}; };
    const auto n = [](qint64 c) { return TConfereArquivo{240, 'N', 96, 110, c}; };
    const auto o = [](qint64 c) { return TConfereArquivo{240, 'O', 108, 122, c}; };
    const auto digita = [](TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* nome, const char* texto) {
        auto* e = m.findChild<QLineEdit*>(QLatin1String(nome));
        ASSERT_TRUE(e) << nome;
        DigitaNaModalidade(e, QString::fromUtf8(texto), m.DBEdit2);
    };
    // HSBC's credits: the payee's bank typed on the credit sheet (the supplier banks elsewhere), and
    // the service on the purpose group.
    const auto hsbcCredito = [&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        digita(m, "DBEdit6", "399");
        digita(m, "DBEdit7", "0401");
        digita(m, "DBEdit9", "");
        digita(m, "DBEdit8", "552817");
        digita(m, "DBEdit10", "34");
        MarcaNaModalidade(m.findChild<QWidget*>(QStringLiteral("DuvuviDBRadioGroup12")), QStringLiteral("Pagamento de Fornecedores"));
    };
    const auto hsbcDoc = [](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        MarcaNaModalidade(m.findChild<QWidget*>(QStringLiteral("DuvuviDBRadioGroup12")), QStringLiteral("Pagamento de Fornecedores"));
    };
    // A PIX by the payee's CNPJ: the key type chosen on the tab's group, the key typed key by key.
    const auto pixPorCnpj = [](const char* grupo, const char* caixa, const char* valor) {
        return [grupo, caixa, valor](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            MarcaNaModalidade(m.findChild<QWidget*>(QLatin1String(grupo)), QStringLiteral("CPF/CNPJ"));
            auto* chave = m.findChild<QWidget*>(QLatin1String(caixa));
            ASSERT_TRUE(chave && chave->isEnabled()) << caixa;
            chave->setFocus();
            QTest::keyClicks(chave, QStringLiteral("19.538.472/0001-20"));
            m.findChild<QWidget*>(QLatin1String(valor))->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("TIPO_CHAVE")).AsString(), QStringLiteral("03"));
            EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("CHAVE_PIX")).AsString(), QStringLiteral("19538472000120"));
        };
    };
    // The PIX form of A and B: chamber 009, the key type and the key.
    const QList<TConfereArquivo> pixNoArquivo = {{240, 'A', 18, 20, 9}, {240, 'B', 15, 16, 3},
                                                 {240, 'B', 128, 141, 19538472000120}};
    const auto hsbcInss = [&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        digita(m, "DBEdit6", "399");
        digita(m, "DBEdit11", "2100");
    };
    const TFamiliaNoBanco linhas[] = {
        // Banco do Brasil.
        {"boleto", {1, "08_banco_001_boleto", "TabBrasil", "dbFormaLancamento", "", "31", "dbeValorBB", "TabDupBancariaBB", "", {}}, boleto("341"), 241, j(10000)},
        {"conta", {1, "", "TabBrasil", "dbFormaLancamento", "", "11", "dbeValorBB", "", "", {}}, conta, 241, o(10000)},
        {"tributo", {1, "", "TabBrasil", "dbFormaLancamento", "", "16", "dbeValorBB", "TabTributoBB", "", {}}, tributo("0561", "30112026"), 241, n(10000)},
        // Santander.
        {"boleto", {33, "", "TabSantander", "dbFormaLancamentoSantander", "", "31", "dbeValorSantander", "", "", {}}, boleto("341"), 273, j(10000)},
        {"conta", {33, "", "TabSantander", "dbFormaLancamentoSantander", "", "11", "dbeValorSantander", "", "", {}}, conta, 273, o(10000)},
        {"tributo", {33, "", "TabSantander", "dbFormaLancamentoSantander", "", "16", "dbeValorSantander", "", "", {}}, tributo("0561", "30112026"), 273,
         n(10000)},
        // Itaú: the bill by its typeable line, the DARF's total at 106-119, PIX by key.
        {"boleto", {341, "", "TabItau", "dbFormaLancamentoItau", "", "31", "dbeValorItau", "", "", {}}, boleto("001"), 203, j(10000)},
        {"conta", {341, "", "TabItau", "dbFormaLancamentoItau", "", "13", "dbeValorItau", "", "", {}}, conta, 203, {240, 'O', 107, 121, 10000}},
        {"tributo", {341, "", "TabItau", "dbFormaLancamentoItau", "", "16", "dbeValorItau", "", "", {}}, tributo("0561", "30112026"), 203,
         {240, 'N', 106, 119, 10000}},
        {"pix", {341, "09_banco_341_pix", "TabItau", "dbFormaLancamentoItau", "", "45", "dbeValorItau", "tbPIX", "",
                 pixPorCnpj("cxTipoChave", "memoChave", "dbeValorItau")},
         {}, 203, a(10000)},
        // Banco Real: the boleto's payment is what the row pays (100,00 of the boleto's 1.500,00), so
        // the bank never debits more than the row was saved with.
        {"boleto", {356, "", "TabReal", "dbFormaLancamentoReal", "", "31", "dbeValorReal", "", "", {}}, boleto("341"), 242, j(10000)},
        {"conta", {356, "", "TabReal", "dbFormaLancamentoReal", "", "11", "dbeValorReal", "", "", {}}, conta, 242, o(10000)},
        {"tributo", {356, "", "TabReal", "dbFormaLancamentoReal", "", "16", "dbeValorReal", "", "", {}}, tributo("0561", "30112026"), 242, n(10000)},
        // Unibanco (320 positions: the nominal value at 55-67).
        // Its nosso número from the code, by Itaú's type "carteira e nosso número" (2) typed on the sheet.
        {"boleto", {409, "", "TabUnibanco", "dbFormaLancamentoUnb", "", "31", "dbeValorUnb", "", "", {}},
         boleto("341") + TCampos{{"ID_TIPO_CODBAR", 2}}, 402, {320, 0, 55, 67, 10000}},
        {"tributo", {409, "", "TabUnibanco", "dbFormaLancamentoUnb", "", "06", "dbeValorUnb", "", "", {}}, tributo("0561", "30112026"), 402,
         {320, 0, 55, 67, 10000}},
        // Citibank (the "PAY" record: the amount at 76-90).
        {"boleto", {745, "", "TabCitibank", "dbFormaLancamentoCtb", "", "081", "dbeValorCtb", "", "", {}}, boleto("341"), 2, {600, 0, 76, 90, 10000}},
        // Bradesco Pag-For (500 positions: a boleto's value is the document's, 195-204; the sheet
        // fixes the row's amount at it).
        {"boleto", {237, "10_banco_237_boleto", "TabBradesco", "DBComboBox1", "", "31", "DBEdit1", "TabSheet_terceiro", "", {}}, boleto("341"), 1,
         {500, 0, 195, 204, 150000}, {}, 0, "1500"},
        // HSBC (its A at 122-134 and J at 102-114, 13 digits).
        {"boleto", {399, "11_banco_399_boleto", "TabHSBC", "DBComboBox2", "", "31", "DBEdit3", "TabSheet2", "", {}}, boleto("341") + TCampos{{"VALOR", 100.00}}, 243,
         {240, 'J', 102, 114, 10000}},
        // HSBC's list has no bill with barcode and no PIX. Its segment A: the payee's bank at 21-23,
        // account 30-41 and digit 42 (an HSBC account's last digit is its check digit: 552817-34 goes
        // as 5528173 and 4; the INSS carries none), the amount at 122-134; the INSS's segment D: the
        // contributor 40-53, its payment code 54-57, the amount 64-78.
        {"credito", {399, "15_banco_399_credito", "TabHSBC", "DBComboBox2", "Crédito Conta Corrente", "01", "DBEdit3", "TabSheet1", "", hsbcCredito}, {},
         243, {240, 'A', 122, 134, 10000}, {{240, 'A', 21, 23, 399}, {240, 'A', 30, 41, 5528173}, {240, 'A', 42, 42, 4}}},
        {"doc_ted", {399, "", "TabHSBC", "DBComboBox2", "DOC - Documento de Crédito", "03", "DBEdit3", "TabSheet1", "", hsbcDoc}, {}, 243,
         {240, 'A', 122, 134, 10000}, {{240, 'A', 21, 23, 33}, {240, 'A', 30, 41, 19538472}, {240, 'A', 42, 42, 6}}},
        {"tributo", {399, "16_banco_399_inss", "TabHSBC", "DBComboBox2", "Arrecadação de Tributos Federais", "34", "DBEdit3", "TabSheet1", "", hsbcInss},
         {}, 243, {240, 'A', 122, 134, 10000},
         {{240, 'A', 21, 23, 399}, {240, 'A', 30, 42, 0}, {240, 'D', 40, 53, 19538472000120}, {240, 'D', 54, 57, 2100}, {240, 'D', 64, 78, 10000}}},
        // Safra (400 positions: 127-139).
        {"credito", {422, "12_banco_422_credito", "tabSafra", "cmbSafraModalidade", "", "TED", "dbeValorSafra", "", "", {}}, {}, 401,
         {400, 0, 127, 139, 10000}},
        {"boleto", {422, "", "tabSafra", "cmbSafraModalidade", "", "CAB", "dbeValorSafra", "", "", {}}, boleto("341"), 401, {400, 0, 127, 139, 10000}},
        // Banrisul and Sicredi (the generic CNAB 240 writer).
        {"boleto", {41, "", "tabBanrisul", "cmbBanrisulModalidade", "", "31", "dbeValorBanrisul", "tabBanrisulTT", "", {}}, boleto("341"), 272, j(10000)},
        {"conta", {41, "", "tabBanrisul", "cmbBanrisulModalidade", "", "11", "dbeValorBanrisul", "", "", {}}, conta, 272, o(10000)},
        {"tributo", {41, "", "tabBanrisul", "cmbBanrisulModalidade", "", "16", "dbeValorBanrisul", "tabBanrisulTributo", "", {}},
         tributo("0561", "30112026"), 272, n(10000)},
        {"pix", {41, "13_banco_041_pix", "tabBanrisul", "cmbBanrisulModalidade", "", "45", "dbeValorBanrisul", "tabBanrisulContaCorrente", "",
                 pixPorCnpj("ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", "dbeValorBanrisul")},
         {}, 272, a(10000), pixNoArquivo},
        {"boleto", {748, "", "TabSicredi", "LkCSicrediModalidade", "", "31", "dbeValorSicredi", "TbSDupBancariaSicredi", "", {}}, boleto("341"), 271,
         j(10000)},
        {"conta", {748, "", "TabSicredi", "LkCSicrediModalidade", "", "11", "dbeValorSicredi", "", "", {}}, conta, 271, o(10000)},
        {"tributo", {748, "", "TabSicredi", "LkCSicrediModalidade", "", "18", "dbeValorSicredi", "TbSTributoSicredi", "", {}}, simples, 271, n(10000)},
        // Sofisa and Sicoob (the generic CNAB 240 writer too, from their accounts: no payment of
        // theirs in the demo yet).
        {"credito", {637, "17_banco_637_credito", "tabSofisa", "cmbSofisaModalidade", "", "01", "dbeValorSofisa", "tabSofisaContaCorrente", "", {}}, {},
         0, a(10000), {}, 274},
        {"doc_ted", {637, "", "tabSofisa", "cmbSofisaModalidade", "", "41", "dbeValorSofisa", "tabSofisaContaCorrente", "", {}}, {}, 0, a(10000), {},
         274},
        {"boleto", {637, "", "tabSofisa", "cmbSofisaModalidade", "", "31", "dbeValorSofisa", "tabSofisaTT", "", {}}, boleto("341"), 0, j(10000), {}, 274},
        {"conta", {637, "", "tabSofisa", "cmbSofisaModalidade", "", "11", "dbeValorSofisa", "tabSofisaContasTributosComCodigoBarras", "", {}}, conta,
         0, o(10000), {}, 274},
        {"tributo", {637, "18_banco_637_darf", "tabSofisa", "cmbSofisaModalidade", "", "16", "dbeValorSofisa", "tabSofisaTributo", "", {}},
         tributo("0561", "30112026"), 0, n(10000), {}, 274},
        {"pix", {637, "21_banco_637_pix", "tabSofisa", "cmbSofisaModalidade", "", "45", "dbeValorSofisa", "tabSofisaPIX", "",
                 pixPorCnpj("ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", "dbeValorSofisa")},
         {}, 0, a(10000), pixNoArquivo, 274},
        {"credito", {756, "19_banco_756_credito", "TbSSicoob", "DBLkC_ModalidadeSicoob", "", "01", "dbeValorSicoob", "TbSCreditoCCSicoob", "", {}}, {},
         0, a(10000), {}, 275},
        {"doc_ted", {756, "", "TbSSicoob", "DBLkC_ModalidadeSicoob", "", "41", "dbeValorSicoob", "TbSCreditoCCSicoob", "", {}}, {}, 0, a(10000), {},
         275},
        {"boleto", {756, "20_banco_756_boleto", "TbSSicoob", "DBLkC_ModalidadeSicoob", "", "31", "dbeValorSicoob", "TbSDupBancariaSicoob", "", {}},
         boleto("341"), 0, j(10000), {}, 275},
        {"conta", {756, "", "TbSSicoob", "DBLkC_ModalidadeSicoob", "", "11", "dbeValorSicoob", "TbSContasTributosComCodigoBarrasSicoob", "", {}},
         conta, 0, o(10000), {}, 275},
        {"tributo", {756, "", "TbSSicoob", "DBLkC_ModalidadeSicoob", "", "16", "dbeValorSicoob", "TbSTributoSicoob", "", {}},
         tributo("0561", "30112026"), 0, n(10000), {}, 275},
    };
    const auto digitaFamilia = [this](const TFamiliaNoBanco& l, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // Every column the row gets is typed into the box the bank's sheet shows for it (or
        // chosen on its option group), as the clerk types it; a boleto's or a bill's code is
        // read into the sheet's reader box, which cuts it into the row. Nothing is put into
        // the row behind the form.
        const auto caixa = [&m](const char* campo) -> QLineEdit* {
            for (QLineEdit* e : m.findChildren<QLineEdit*>()) {
                QString ligado;
                if (auto* d = qobject_cast<TDBEdit*>(e))
                    ligado = d->DataField();
                else if (auto* c = dynamic_cast<TLigacaoCampo*>(e))
                    ligado = c->DataField();
                if (ligado == QLatin1String(campo) && e->isVisible() && e->isEnabled() && !e->isReadOnly())
                    return e;
            }
            return nullptr;
        };
        const auto grupo = [&m](const char* campo) -> QGroupBox* {
            for (QGroupBox* g : m.findChildren<QGroupBox*>())
                if (g->property("campoModalidade").toString() == QLatin1String(campo) && g->isVisible() && g->isEnabled())
                    return g;
            return nullptr;
        };
        const auto texto = [](const QVariant& v) {
            if (v.typeId() == QMetaType::QDate)
                return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            if (v.typeId() == QMetaType::Double)
                return QString::number(v.toDouble(), 'f', 2).replace(u'.', u',');
            return v.toString();
        };
        const auto valorDe = [&l](const char* campo) {
            for (const auto& [c, v] : l.campos)
                if (qstrcmp(c, campo) == 0)
                    return v;
            return QVariant();
        };
        const auto digitaCampo = [&](const char* campo, const QVariant& valor) {
            if (QLineEdit* e = caixa(campo)) {
                DigitaNaModalidade(e, texto(valor), m.DBEdit2);
                return true;
            }
            if (QGroupBox* g = grupo(campo)) {
                // A person type: the clerk's choice by its caption.
                const QString legenda = valor.toString() == u"J" ? QStringLiteral("Jurídica") : QStringLiteral("Física");
                MarcaNaModalidade(g, legenda);
                return true;
            }
            return false;
        };
        // The reader's box of the sheet: the wide plain edit beside the grid.
        const auto leCodigo = [&m](const QString& codigo) {
            for (QLineEdit* e : m.findChildren<QLineEdit*>())
                if (qstrcmp(e->metaObject()->className(), "QLineEdit") == 0 && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
                    e->minimumWidth() > 200) {
                    e->setFocus();
                    e->selectAll();
                    QTest::keyClicks(e, codigo);
                    QTest::keyClick(e, Qt::Key_Return);
                    QApplication::processEvents();
                    return true;
                }
            return false;
        };
        const bool tributo = qstrcmp(l.familia, "tributo") == 0;
        const bool boleto = qstrcmp(l.familia, "boleto") == 0;
        const bool conta = qstrcmp(l.familia, "conta") == 0;
        QStringList feitos;
        int digitados = 0;
        // A boleto's bank first: its default barcode type cuts the code.
        if (boleto) {
            EXPECT_TRUE(digitaCampo("CODIGO_BANCO_FORNECEDOR", valorDe("CODIGO_BANCO_FORNECEDOR"))) << "banco do boleto";
            feitos << QStringLiteral("CODIGO_BANCO_FORNECEDOR");
            // A barcode type other than the bank's default, typed before the code.
            if (valorDe("ID_TIPO_CODBAR").isValid()) {
                EXPECT_TRUE(digitaCampo("ID_TIPO_CODBAR", valorDe("ID_TIPO_CODBAR"))) << "tipo do código de barras";
                feitos << QStringLiteral("ID_TIPO_CODBAR");
            }
        }
        const QString barras = valorDe("CODIGO_BARRA_BOLETO").toString();
        if (boleto) {
            // 44 digits and Enter; the code's parts are the reader's, not the clerk's.
            EXPECT_TRUE(leCodigo(barras)) << "caixa do código de barras";
            feitos << QStringLiteral("CODIGO_BARRA_BOLETO") << QStringLiteral("DIGITO_CODIGO_BARRA") << QStringLiteral("FATOR_VENCIMENTO")
                   << QStringLiteral("CAMPO_LIVRE") << QStringLiteral("VALOR_DOCUMENTO") << QStringLiteral("DATA_VENCIMENTO_BOLETO");
            EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);
            EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(150000));
        }
        if (conta) {
            // A bill's code into the sheet's barcode box; the tabs of Banco do Brasil, Banco Real
            // and Itaú take it in their title sheet's entry box: Itaú its 48-digit line, the
            // other two the 44-digit barcode.
            if (digitaCampo("CODIGO_BARRA_BOLETO", barras)) {
                ++digitados;
            } else {
                EXPECT_TRUE(l.forma.banco == 1 || l.forma.banco == 356 || l.forma.banco == 341) << "caixa do código da conta";
                EXPECT_TRUE(leCodigo(l.forma.banco == 341 ? valorDe("LINHA_DIGITAVEL_BOLETO").toString() : barras)) << "caixa do código da conta";
                ++digitados;
            }
            feitos << QStringLiteral("CODIGO_BARRA_BOLETO") << QStringLiteral("LINHA_DIGITAVEL_BOLETO");
            EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);
            EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).AsString(), valorDe("LINHA_DIGITAVEL_BOLETO").toString());
        }
        QStringList semCaixa;
        for (const auto& [campo, valor] : l.campos) {
            if (feitos.contains(QLatin1String(campo)))
                continue;
            if (digitaCampo(campo, valor))
                ++digitados;
            else
                semCaixa << QLatin1String(campo);
        }
        // What a sheet has no box for, the row does without: the boleto's payer is the company
        // and its drawer none unless Itaú's panel shows them; a bill's dates and taxpayer where
        // the sheet asks none.
        (void)semCaixa;
        // A DARF's sheet takes the revenue code, the taxpayer and the period from the clerk.
        if (tributo && qstrcmp(l.forma.codigo, "16") == 0) {
            EXPECT_GE(digitados, 3) << "campos do tributo digitados";
        }
        QApplication::processEvents();
        // What the clerk types on the sheet besides.
        if (l.forma.completa)
            l.forma.completa(m);
    };
    const auto roda = [&](const TFamiliaNoBanco& l) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(l.forma.banco).arg(QLatin1String(l.familia), QLatin1String(l.forma.codigo)).toStdString());
        TFormaDoBanco f = l.forma;
        f.pessoa = "";
        f.completa = [&l, &digitaFamilia](TF_Titulo_Pagar_Detalhe_Modalidade& m) { digitaFamilia(l, m); };
        gravaForma(f);
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("MODALIDADE_PAGAMENTO || '|' || VALOR"), 5008, f.banco),
                  QStringLiteral("%1|%2").arg(QLatin1String(f.codigo), QLatin1String(l.valorLinha)));
        // Out in the bank's file, without an inconsistency.
        const QString descricao = QStringLiteral("Forma de pagamento do título %1");
        const qint64 pagamento = l.conta ? pagamentoNaConta(l.conta, 5008, descricao, f.banco) : pagamentoDaLinha(l.pagamentoDemo, 5008, descricao, f.banco);
        const QStringList arquivo = remessa(pagamento);
        confereDetalhe(arquivo, l.arquivo);
        for (const TConfereArquivo& c : l.tambem)
            confereDetalhe(arquivo, c);
        // The title is free for the next row.
        db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_TITULO_PAGAR = 5008"));
        db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 5008"));
    };
    for (const TFamiliaNoBanco& l : linhas)
        roda(l);

    // A saved boleto whose barcode another program emptied: korvu-host refuses the payment, says why
    // in its inconsistency report, and writes no file.
    {
        TFormaDoBanco f = linhas[0].forma;
        f.foto = "";
        f.completa = [&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            TFamiliaNoBanco semFoto = linhas[0];
            semFoto.forma.completa = {};
            digitaFamilia(semFoto, m);
        };
        gravaForma(f);
    }
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BARRA_BOLETO = NULL, CAMPO_LIVRE = NULL, FATOR_VENCIMENTO = NULL"
                           " WHERE SEQUENCIAL_TITULO_PAGAR = 5008"));
    const auto arquivosBanco = [&] {
        QStringList a = QDir(pasta.filePath(QStringLiteral("saida"))).entryList(QDir::Files);
        a.removeIf([](const QString& n) { return n.endsWith(QStringLiteral(".pdf")); });
        return a;
    };
    const QStringList antes = arquivosBanco();
    const SaidaPrograma recusa = rodaRemessa(pagamentoDaLinha(241, 5008, QStringLiteral("Boleto sem código do título %1"), 1));
    EXPECT_NE(recusa.rc, 0);
    EXPECT_TRUE(recusa.linhas.join(u'\n').contains(QStringLiteral("cancelado"))) << recusa.linhas.join(u'\n').toStdString();
    const QString relatorio = inconsistencias(recusa);
    EXPECT_TRUE(relatorio.contains(QStringLiteral("INV-2026-088"))) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.simplified().contains(
        QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!")))
        << relatorio.toStdString();
    EXPECT_EQ(arquivosBanco(), antes);
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_TITULO_PAGAR = 5008"));
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 5008"));

    // Bradesco in CNAB 240: the register's layout switched, then each family.
    const SaidaPrograma leiaute = host({QStringLiteral("leiaute"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--leiaute"),
                                        QStringLiteral("CNAB 240")});
    ASSERT_EQ(leiaute.rc, 0) << leiaute.linhas.join(u'\n').toStdString() << leiaute.erros.toStdString();
    const TFamiliaNoBanco bradesco240[] = {
        {"credito", {237, "", "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", "", "41", "dbeValorBradesco", "", "", {}}, {}, 201, a(10000)},
        {"boleto", {237, "", "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", "", "31", "dbeValorBradesco", "", "", {}}, boleto("341"), 201, j(10000)},
        {"conta", {237, "", "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", "", "11", "dbeValorBradesco", "", "", {}}, conta, 201, o(10000)},
        {"tributo", {237, "", "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", "", "16", "dbeValorBradesco", "", "", {}}, tributo("0561", "30112026"),
         201, n(10000)},
        {"pix", {237, "14_banco_237_cnab240_pix", "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", "", "45", "dbeValorBradesco", "TabPix", "",
                 pixPorCnpj("cxDBRG_tipo_chave_pix", "DBM_chave_pix", "dbeValorBradesco")}, {},
         202, a(10000)},
    };
    for (const TFamiliaNoBanco& l : bradesco240)
        roda(l);
}

// A clerk with real codes in hand. A supplier's PIX QR code, its payee "José Ferreirão Padaria" of
// "São Paulo", pasted into Itaú's "Pix QR-CODE" box: saved, and out in the bank's file with the
// code's key and txid in the J-52 (and nothing of the accented name). Then a boleto's typeable
// line with one digit of its value mistyped: its three field digits still right, the general digit
// of the barcode it stands for is not, and leaving the box says so; the line typed right is taken.
TEST_F(PagarFormas, UmQrCodeAcentuadoEUmaLinhaDigitavelErrada)
{
    // The BR Code as a payer's app reads it, built here object by object and closed with the
    // CRC-16/CCITT-FALSE of its UTF-8 bytes; the amount is the row's 100,00.
    const auto objeto = [](const char* id, const QString& v) {
        return QString::fromLatin1(id) + QStringLiteral("%1").arg(v.size(), 2, 10, QLatin1Char('0')) + v;
    };
    QString codigo = QStringLiteral("000201")
                   + objeto("26", objeto("00", QStringLiteral("br.gov.bcb.pix")) + objeto("01", QStringLiteral("+5511987654321")))
                   + QStringLiteral("52040000" "5303986") + objeto("54", QStringLiteral("100.00")) + QStringLiteral("5802BR")
                   + objeto("59", QStringLiteral("José Ferreirão Padaria")) + objeto("60", QStringLiteral("São Paulo"))
                   + objeto("62", objeto("05", QStringLiteral("PEDIDO42"))) + QStringLiteral("6304");
    codigo += QStringLiteral("%1").arg(Crc16Teste(codigo.toUtf8()), 4, 16, QLatin1Char('0')).toUpper();

    const TFormaDoBanco qrCode{341, "16_banco_341_pix_qrcode", "TabItau", "dbFormaLancamentoItau", "", "47", "dbeValorItau", "tbPIX", "",
                               [&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                                   auto* caixa = m.findChild<QWidget*>(QStringLiteral("memoQRCode"));
                                   ASSERT_TRUE(caixa && caixa->isEnabled());
                                   DigitaNaModalidade(caixa, codigo, m.findChild<QWidget*>(QStringLiteral("dbeValorItau")));
                                   EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("PIX_QRCODE")).AsString(), codigo);
                               }};
    gravaForma(qrCode);
    EXPECT_EQ(linhaDoTitulo(QStringLiteral("MODALIDADE_PAGAMENTO || '|' || VALOR"), 5008, 341), QStringLiteral("47|100"));
    const QStringList arquivo = remessa(pagamentoDaLinha(203, 5008, QStringLiteral("QR Code do título %1"), 341));
    QString j52;
    for (const QString& r : arquivo)
        if (r.mid(7, 1) == u"3" && r.mid(13, 1) == u"J" && r.mid(17, 2) == u"52")
            j52 = r;
    ASSERT_EQ(j52.size(), 240) << arquivo.join(u'\n').toStdString();
    EXPECT_EQ(j52.mid(131, 77), QStringLiteral("+5511987654321").leftJustified(77));
    EXPECT_EQ(j52.mid(208, 32), QStringLiteral("PEDIDO42").leftJustified(32));
    confereDetalhe(arquivo, {240, 'J', 153, 167, 10000});
    for (const QString& r : arquivo)
        EXPECT_FALSE(r.contains(QStringLiteral("FERREIR"), Qt::CaseInsensitive)) << r.toStdString();
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_TITULO_PAGAR = 5008"));
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 5008"));

    // A Banco do Brasil boleto of 1.500,00 paid by Itaú, its line typed with the value's last
    // digit but one wrong (1.500,10): the field digits cover only the free field.
    const QString barras = BarrasBoletoTeste(QStringLiteral("001"), FatorVencimentoTeste(QDate::currentDate().addDays(25)), 150000,
                                             QStringLiteral("1091234567821572284915000"));
    const QString linha = LinhaDigitavelTeste(barras);
    const QString errada = TrocaPosicoesTeste(linha, 46, 46, QStringLiteral("1"));
    ASSERT_NE(errada, linha);
    naAbaModalidade([&](TF_Titulo_Pagar_Detalhe& d) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            auto* seletor = m.findChild<QComboBox*>(QStringLiteral("dbFormaLancamentoItau"));
            auto* banco = m.findChild<QLineEdit*>(QStringLiteral("dbtCodBancoFornItau"));
            auto* entrada = m.findChild<QLineEdit*>(QStringLiteral("edtCodBarItau"));
            EXPECT_TRUE(seletor && banco && entrada);
            if (!seletor || !banco || !entrada)
                return dm.result();
            DigitaNaModalidade(m.DBEdit2, QStringLiteral("341"), seletor);
            EscolheNaModalidade(seletor, QString(), QStringLiteral("31"));
            DigitaNaModalidade(banco, QStringLiteral("001"), entrada);
            MarcaNaModalidade(m.findChild<QWidget*>(QStringLiteral("rgTipoLayoutItau")), QStringLiteral("Linha Digitável"));
            const auto digitaLinha = [&](const QString& texto) {
                entrada->setFocus();
                entrada->selectAll();
                QTest::keyClicks(entrada, texto);
                QTest::keyClick(entrada, Qt::Key_Return);
                QApplication::processEvents();
            };
            const int antes = int(dialogos.Shown().size());
            digitaLinha(errada);
            EXPECT_EQ(int(dialogos.Shown().size()), antes + 1);
            EXPECT_EQ(dialogos.Last().Text,
                      QStringLiteral("Atenção! Linha Digitável Incorreta!\rO dígito verificador geral do código de barras não confere!"));
            EXPECT_TRUE(m.MainTable->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString().isEmpty());
            FotoDaModalidade(m, QStringLiteral("test_pagar_formas"), QStringLiteral("17_banco_341_linha_digitavel_errada"));
            digitaLinha(linha);
            EXPECT_EQ(int(dialogos.Shown().size()), antes + 1) << dialogos.Last().Text.toStdString();
            EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);
            EXPECT_EQ(m.MainTable->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).AsString(), linha);
            m.Cancela();
            m.Close(mrCancel);
            return dm.result();
        });
        d.SpeedButton1->click();
    });
}

// A city's bill whose value identifier is 7: its digits 5-15 are a reference (here "125", which
// read as reais would be 1,25), not the amount. On Santander's sheet of bills the code is taken, the
// clerk is told why its value is not, the row keeps the value typed on the tab, the sheet's value
// box opens, and the amount the clerk types there goes out in the bank's file.
TEST_F(PagarFormas, UmaContaDeValorDeReferencia)
{
    // Segment 1 (city halls), identifier 7, the general digit by modulo 10 at position 4 (the
    // collection standard's rule for 6 and 7), the due date in the free field from digit 20.
    const QDate vencimento = QDate::currentDate().addDays(25);
    const QString sem = QStringLiteral("817") + QStringLiteral("00000000125") + QStringLiteral("0097") + vencimento.toString(QStringLiteral("yyyyMMdd"))
                      + QStringLiteral("00004455667788990");
    ASSERT_EQ(sem.size(), 43);
    const QString codigo = sem.left(3) + QString::number(Dv10Teste(sem)) + sem.mid(3);
    const TFormaDoBanco conta{33, "18_banco_033_conta_valor_referencia", "TabSantander", "dbFormaLancamentoSantander", "", "11", "dbeValorSantander", "", "",
                              [&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                                  auto* barras = m.findChild<QLineEdit*>(QStringLiteral("edtCodBarraSantanderCtaTriComCodigoBarra"));
                                  auto* valor = m.findChild<QLineEdit*>(QStringLiteral("edtValorSantanderCtaTriComCodigoBarra"));
                                  ASSERT_TRUE(barras && valor);
                                  ASSERT_TRUE(barras->isVisible() && !barras->isReadOnly());
                                  EXPECT_TRUE(valor->isReadOnly());
                                  const int antes = int(dialogos.Shown().size());
                                  DigitaNaModalidade(barras, codigo, m.findChild<QWidget*>(QStringLiteral("edtDataPagamentoSantanderCtaTriComCodigoBarra")));
                                  ASSERT_EQ(int(dialogos.Shown().size()), antes + 1);
                                  EXPECT_EQ(dialogos.Last().Text,
                                            QStringLiteral("Atenção! O identificador de valor deste código de barras é 7: o valor que ele traz é uma "
                                                           "referência, não um valor em reais.\rInforme o valor a pagar."));
                                  TQuery& q = *m.MainTable;
                                  EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), codigo);
                                  EXPECT_EQ(q.FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).AsString(), LinhaContaTeste(codigo));
                                  EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_VENCIMENTO_BOLETO")).AsDateTime().date(), vencimento);
                                  // Not 1,25: the value typed on the tab stays, and the document's value is none.
                                  EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(10000));
                                  EXPECT_TRUE(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).IsNull());
                                  EXPECT_FALSE(valor->isReadOnly());
                                  // The same code left again: told once.
                                  DigitaNaModalidade(barras, codigo, valor);
                                  EXPECT_EQ(int(dialogos.Shown().size()), antes + 1) << dialogos.Last().Text.toStdString();
                                  DigitaNaModalidade(valor, QStringLiteral("87,40"), m.findChild<QWidget*>(QStringLiteral("edtDataPagamentoSantanderCtaTriComCodigoBarra")));
                                  EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(8740));
                                  EXPECT_EQ(m.findChild<QLineEdit*>(QStringLiteral("dbeValorSantander"))->text(), QStringLiteral("87,40"));
                                  DigitaNaModalidade(m.findChild<QLineEdit*>(QStringLiteral("edtDataPagamentoSantanderCtaTriComCodigoBarra")),
                                                     QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy")), valor);
                              }};
    gravaForma(conta);
    EXPECT_EQ(linhaDoTitulo(QStringLiteral("MODALIDADE_PAGAMENTO || '|' || VALOR || '|' || CODIGO_BARRA_BOLETO"), 5008, 33),
              QStringLiteral("11|87.4|%1").arg(codigo));
    // Santander's segment O: the barcode at 18-61, the amount at 108-122 (the bank's table).
    const QStringList arquivo = remessa(pagamentoDaLinha(273, 5008, QStringLiteral("Conta do título %1"), 33));
    confereDetalhe(arquivo, {240, 'O', 108, 122, 8740});
    bool comCodigo = false;
    for (const QString& r : arquivo)
        comCodigo = comCodigo || (r.mid(13, 1) == u"O" && r.mid(17, 44) == codigo);
    EXPECT_TRUE(comCodigo) << arquivo.join(u'\n').toStdString();
}

}  // namespace pagarformasteste
