// The code lists of the modality row as the form offers them, read from the same tables the form
// is built from, and the per-bank lists of the database views.
#include "payables/modalities/ListasModalidade.h"
#include "payables/modalities/RegrasModalidade.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using A = TAbaModalidade;
using F = TFolhaModalidade;
using L = TListaCodigo;

// Tells three outcomes apart. A sheet without a list for the column gives the marker text, a value
// missing from an existing list gives an empty string, and a found value gives its caption. A test
// that expects an empty string therefore also proves that the sheet has a list for that column.
QString legenda(A aba, F folha, const char* coluna, const char* valor)
{
    const auto lista = ListaDaFolha(aba, folha, QLatin1String(coluna));
    if (!lista)
        return QStringLiteral("<sem lista>");
    const int i = IndiceCodigo(*lista, QLatin1String(valor));
    // A negative index means the value is not in the list, so it has to be ruled out before the
    // index is used.
    return i < 0 ? QString() : ItensLista(*lista)[i].Legenda;
}

TEST(ListasModalidade, TipoDoContribuinteTemSentidoPorLista)
{
    // The caption that code 1 must show on each sheet. The tab alone does not decide it: Itaú and
    // Santander read 1 as CNPJ on the IPVA sheet and as CPF on the tax sheet, while the Bradesco
    // CNAB 240 tab reads it as CNPJ on both.
    const struct {
        A aba;
        F folha;
        const char* um;
    } casos[] = {
        {A::Brasil, F::Tributo, "CNPJ"},          {A::Real, F::Tributo, "CNPJ"},       {A::Real, F::Ipva, "CNPJ"},
        {A::Itau, F::Ipva, "CNPJ"},               {A::Santander, F::Ipva, "CNPJ"},     {A::BradescoCnab240, F::Tributo, "CNPJ"},
        {A::BradescoCnab240, F::Ipva, "CNPJ"},    {A::Unibanco, F::Tributo, "CPF"},    {A::Itau, F::Tributo, "CPF"},
        {A::Santander, F::Tributo, "CPF"},        {A::Sicoob, F::Tributo, "CPF"},      {A::Sofisa, F::Tributo, "CPF"},
        {A::Banrisul, F::Tributo, "CPF"},         {A::Sicredi, F::Tributo, "CPF"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(LegendaAba(k.aba).toStdString());
        EXPECT_EQ(legenda(k.aba, k.folha, "TIPO_CONTRIBUINTE", "1"), QLatin1String(k.um));
        // Code 3 has the same caption on every sheet of the table, whichever meaning code 1 has
        // there.
        EXPECT_EQ(legenda(k.aba, k.folha, "TIPO_CONTRIBUINTE", "3"), QStringLiteral("NIT / PIS / PASEP"));
    }
    // Carried to the other list, a CNPJ stays a CNPJ and the other kinds keep their code.
    EXPECT_EQ(TraduzContribuinte(QStringLiteral("1"), L::ContribuinteCnpjUm, L::ContribuinteCpfUm), QStringLiteral("2"));
    // The exchange works on the other code too: 2 in the list where CNPJ is 1 becomes 1 in the
    // list where CPF is 1.
    EXPECT_EQ(TraduzContribuinte(QStringLiteral("2"), L::ContribuinteCnpjUm, L::ContribuinteCpfUm), QStringLiteral("1"));
    EXPECT_EQ(TraduzContribuinte(QStringLiteral("4"), L::ContribuinteCnpjUm, L::ContribuinteCpfUm), QStringLiteral("4"));
    // With the same list as source and target nothing is exchanged, so 1 stays 1. An exchange that
    // ignored the two lists would turn it into 2.
    EXPECT_EQ(TraduzContribuinte(QStringLiteral("1"), L::ContribuinteCpfUm, L::ContribuinteCpfUm), QStringLiteral("1"));
    EXPECT_EQ(TraduzContribuinte(QStringLiteral("5"), L::ContribuinteCnpjUm, L::ContribuinteCpfUm), QStringLiteral("5"));
    // Itaú: its IPVA sheet and its tax sheet take the two lists.
    EXPECT_EQ(ListaContribuinte(A::Itau, QStringLiteral("25")), L::ContribuinteCnpjUm);
    // The second argument picks the sheet at Itaú: 25 leads to the IPVA list and 16 to the tax
    // list.
    EXPECT_EQ(ListaContribuinte(A::Itau, QStringLiteral("16")), L::ContribuinteCpfUm);
    // The same 16 gives the other list at Banco do Brasil, so the tab and the code have to be
    // passed together.
    EXPECT_EQ(ListaContribuinte(A::Brasil, QStringLiteral("16")), L::ContribuinteCnpjUm);
    // A tab without a taxpayer list answers with an empty optional, which a caller must test
    // before using the value.
    EXPECT_FALSE(ListaContribuinte(A::Citibank, QStringLiteral("16")).has_value());
}

TEST(ListasModalidade, CamaraDeCompensacaoEParcelaPorAba)
{
    // The codes are compared as text and each tab has its own width and numbering. TED is "02" at
    // Safra but "018" at Banco do Brasil, so a code cannot be carried from one tab to another or
    // stored as a number without losing its zeros.
    EXPECT_EQ(legenda(A::Safra, F::Credito, "CODIGO_COMPENSACAO", "02"), QStringLiteral("TED"));
    EXPECT_EQ(legenda(A::Unibanco, F::Credito, "CODIGO_COMPENSACAO", "8"), QStringLiteral("TED Especial"));
    EXPECT_EQ(legenda(A::Banrisul, F::Credito, "CODIGO_COMPENSACAO", "009"), QStringLiteral("PIX"));
    EXPECT_EQ(legenda(A::Brasil, F::Credito, "CODIGO_COMPENSACAO", "018"), QStringLiteral("TED"));
    EXPECT_EQ(legenda(A::Santander, F::Credito, "CODIGO_COMPENSACAO", "888"), QStringLiteral("TED CIP ou STR"));
    // A stored value outside the tab's list shows no item.
    EXPECT_EQ(legenda(A::Safra, F::Credito, "CODIGO_COMPENSACAO", "700"), QString());
    // Instalment 0 stands for DPVAT on the Itaú and Bradesco CNAB 240 sheets. The Real sheet does
    // have an instalment list, but without that item, hence an empty caption and not the marker
    // text.
    EXPECT_EQ(legenda(A::Real, F::Ipva, "NUMERO_PARCELA_NOTIFICACAO", "0"), QString());
    EXPECT_EQ(legenda(A::Itau, F::Ipva, "NUMERO_PARCELA_NOTIFICACAO", "0"), QStringLiteral("Pagamento de DPVAT"));
    EXPECT_EQ(legenda(A::BradescoCnab240, F::Ipva, "NUMERO_PARCELA_NOTIFICACAO", "0"), QStringLiteral("Pagamento de DPVAT"));
    // Key type 05, the bank data, is offered on the Banrisul credit sheet and is absent from the
    // Itaú PIX sheet.
    EXPECT_EQ(legenda(A::Banrisul, F::Credito, "TIPO_CHAVE", "05"), QStringLiteral("Dados Bancários"));
    EXPECT_EQ(legenda(A::Itau, F::Pix, "TIPO_CHAVE", "05"), QString());
    // The number in this caption is display text; the stored value is PP.
    EXPECT_EQ(legenda(A::Santander, F::Credito, "TIPO_CONTA", "PP"), QStringLiteral("2 - Poupança"));
    EXPECT_EQ(legenda(A::Bradesco, F::DocTed, "CAMPO_LIVRE", "D"), QStringLiteral("D (Mesma Titularidade)"));
    EXPECT_EQ(legenda(A::Safra, F::Titulo, "INDICATIVO_FORMA_PAGAMENTO", "04"), QStringLiteral("Autorização"));
    EXPECT_EQ(legenda(A::Sicoob, F::Credito, "INDICATIVO_FORMA_PAGAMENTO", "02"), QStringLiteral("Débito Empréstimo/Financiamento"));
}

// A list is looked up by tab, sheet and column, so two lists on the same three would leave the
// lookup without a single answer. The test walks every registered use and refuses such a pair.
TEST(ListasModalidade, CadaFolhaTemUmaListaPorColuna)
{
    QSet<QString> vistos;
    for (const TUsoLista& u : UsosListas()) {
        // The slashes keep the numbers apart: tab 1 with sheet 12 gives 1/12 and tab 11 with sheet
        // 2 gives 11/2, where plain joining would make both 112.
        const QString chave = QStringLiteral("%1/%2/%3").arg(int(u.Aba)).arg(int(u.Folha)).arg(ColunaLista(u.Lista));
        EXPECT_FALSE(vistos.contains(chave)) << chave.toStdString();
        vistos << chave;
        EXPECT_FALSE(ItensLista(u.Lista).isEmpty());
        // A new set for each list, because the same code may appear in different lists. Within one
        // list a repeated code would leave its two captions indistinguishable by value.
        QSet<QString> valores;
        for (const TItemCodigo& i : ItensLista(u.Lista)) {
            EXPECT_FALSE(valores.contains(i.Valor)) << i.Valor.toStdString();
            valores << i.Valor;
        }
    }
}

TEST(ListasModalidade, FormasDeLancamentoDasListasFixas)
{
    // The number of entries in the fixed list of each tab. Zero is an expected answer: those five
    // tabs have no fixed entries, and the last test reads codes for Sicoob and Safra from a
    // database view.
    const struct {
        A aba;
        int quantidade;
    } tamanhos[] = {{A::Bradesco, 8}, {A::HSBC, 9},     {A::Brasil, 16},         {A::Real, 19},   {A::Unibanco, 9}, {A::Citibank, 5},
                    {A::Itau, 23},    {A::Santander, 18}, {A::BradescoCnab240, 33}, {A::Sicoob, 0}, {A::Sofisa, 0},   {A::Banrisul, 0},
                    {A::Safra, 0},    {A::Sicredi, 0}};
    for (const auto& t : tamanhos)
        EXPECT_EQ(FormasLancamento(t.aba).size(), t.quantidade) << LegendaAba(t.aba).toStdString();
    // The Bradesco CNAB 240 list is sorted, its texts keeping their trailing blank and tab.
    const auto& bradesco = FormasLancamento(A::BradescoCnab240);
    EXPECT_EQ(bradesco[0].Texto, QStringLiteral("Cadastro de favorecidos \t"));
    // The lookup goes by the displayed text and returns a position counted from zero, so 18 is the
    // nineteenth entry. Inserting an entry earlier in the list moves it.
    EXPECT_EQ(IndiceFormaLancamento(A::BradescoCnab240, QStringLiteral("Pix Transferência")), 18);
    EXPECT_EQ(FormasLancamento(A::Itau)[21].Codigo, QStringLiteral("45"));
    EXPECT_EQ(FormasLancamento(A::Itau)[2].Texto, QStringLiteral("DOC \"C\""));
    // The last of the nine HSBC entries carries no code, so an empty code is valid data here.
    EXPECT_EQ(FormasLancamento(A::HSBC)[8].Codigo, QString());
    // The Banco do Brasil entries write the codes of its form of payment.
    const auto& brasil = FormasLancamento(A::Brasil);
    // The position in the list is what selects the code written to the row, so the order of the
    // list and the cases of DefineModalidadeBrasil must change together.
    for (int i = 0; i < brasil.size(); ++i) {
        // A new record for each entry keeps a code written for the previous one from passing the
        // check.
        TRegistroModalidade r{{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 1}};
        DefineModalidadeBrasil(r, i, false);
        EXPECT_EQ(r.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")), brasil[i].Codigo) << brasil[i].Texto.toStdString();
    }
    EXPECT_EQ(IndiceFormaLancamento(A::Brasil, QStringLiteral("Pagamento de Títulos de outros Bancos")), 7);
}

TEST(ListasModalidade, TabelasFixasDasPesquisasNoBanco)
{
    TestDatabase db(false);
    ASSERT_EQ(CodigosPagamentoInss().size(), 76);
    QSet<int> codigos;
    for (const TCodigoPagamentoInss& c : CodigosPagamentoInss())
        codigos << c.Codigo;
    // The set drops repeats, so 76 members out of 76 entries means that no code occurs twice.
    EXPECT_EQ(codigos.size(), 76);

    TQuery inss;
    inss.SetSQLText(SqlTipoDocUnb());
    inss.Open();
    // The query must yield one row for each entry of the fixed table, neither losing nor doubling
    // any.
    EXPECT_EQ(inss.RecordCount(), 76);
    // An empty string sorts before any other, so the first row passes the order check. The
    // comparison is of text: a type "10" would have to come before "2".
    QString anterior;
    int achados = 0;
    for (inss.First(); !inss.Eof(); inss.Next()) {
        const QString tipo = inss.FieldByName(QStringLiteral("Tipo documento")).AsString();
        EXPECT_LE(anterior, tipo);
        anterior = tipo;
        // Matches are counted because the checks inside this branch would be skipped unnoticed if
        // the code were absent.
        if (inss.FieldByName(QStringLiteral("Código")).AsInteger() == 2100) {
            ++achados;
            EXPECT_EQ(tipo, QStringLiteral("3"));
            EXPECT_EQ(inss.FieldByName(QStringLiteral("Descrição")).AsString(), QStringLiteral("Empresas em Geral CNPJ"));
        }
    }
    EXPECT_EQ(achados, 1);

    TQuery filiais;
    filiais.SetSQLText(SqlFilialCitiBank());
    filiais.Open();
    // The test stops here on a wrong count, since the first and last rows are read next. Those two
    // also show that the branches do not come in order of name.
    ASSERT_EQ(filiais.RecordCount(), 11);
    filiais.First();
    EXPECT_EQ(filiais.FieldByName(QStringLiteral("Código")).AsString(), QStringLiteral("001"));
    EXPECT_EQ(filiais.FieldByName(QStringLiteral("Filial")).AsString(), QStringLiteral("SÃO PAULO"));
    filiais.Last();
    EXPECT_EQ(filiais.FieldByName(QStringLiteral("Filial")).AsString(), QStringLiteral("CAMPO GRANDE"));
}

// The demo's rows of the four views give each of the five banks the codes its tab works with.
TEST(ListasModalidade, ListasDasViewsPorBanco)
{
    TestDatabase db;
    // Returns the distinct codes a view holds for one bank. As a set it hides order and repeats,
    // so the checks below speak only of which codes are present.
    const auto codigos = [&](const char* view, const char* coluna, int banco) {
        TQuery q;
        // View and column names cannot be bound as parameters, so they are put into the text from
        // the literals below, while the bank number is bound.
        q.SetSQLText(QStringLiteral("SELECT %1 FROM KORVU_FIN.%2 WHERE codigo_banco = :codigo_banco").arg(QLatin1String(coluna), QLatin1String(view)));
        q.ParamByName(QStringLiteral("codigo_banco")).SetAsFloat(banco);
        q.Open();
        QSet<QString> s;
        for (q.First(); !q.Eof(); q.Next())
            s << q.Fields(0)->AsString();
        return s;
    };
    // For this bank the listed codes must be present and further ones are allowed.
    const QSet<QString> sicoob = codigos("V_DESCRICAO_MODALIDADE_PAGTO", "modalidade_pagamento", 756);
    for (const char* c : {"01", "03", "05", "41", "43", "30", "31", "16", "17", "18"})
        EXPECT_TRUE(sicoob.contains(QLatin1String(c))) << c;
    EXPECT_TRUE(codigos("V_DESCRICAO_MODALIDADE_PAGTO", "modalidade_pagamento", 41).contains(QStringLiteral("45")));
    // Here the whole set is compared, so one code more or less than these six fails.
    const QSet<QString> safra = codigos("V_DESCRICAO_MODALIDADE_PAGTO", "modalidade_pagamento", 422);
    EXPECT_EQ(safra, (QSet<QString>{QStringLiteral("CC"), QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("CHQ"),
                                    QStringLiteral("COB"), QStringLiteral("CAB")}));
    EXPECT_TRUE(codigos("V_DESCRICAO_MODALIDADE_PAGTO", "modalidade_pagamento", 637).contains(QStringLiteral("47")));
    // Bank 237 has no rows in this view; the Bradesco tabs have their entries in the fixed lists
    // tested above.
    EXPECT_TRUE(codigos("V_DESCRICAO_MODALIDADE_PAGTO", "modalidade_pagamento", 237).isEmpty());
    for (int banco : {41, 637, 748, 756}) {
        EXPECT_TRUE(codigos("v_finalidade_doc_pagto", "finalidade_doc", banco).contains(QStringLiteral("20"))) << banco;
        EXPECT_TRUE(codigos("v_comp_tipo_servico_pagto", "comp_tipo_servico", banco).contains(QStringLiteral("01"))) << banco;
        EXPECT_TRUE(codigos("v_finalidade_ted_pagto", "finalidade_ted", banco).contains(QStringLiteral("5"))) << banco;
    }
    // The column name the suite's view spells so.
    TQuery q;
    // Opening the query proves that the column exists under this spelling, and the row check
    // proves that bank 756 is there to be read.
    q.SetSQLText(QStringLiteral("SELECT eviar_observacao FROM korvu_fin.v_descricao_modalidade_pagto WHERE codigo_banco = 756"));
    q.Open();
    EXPECT_FALSE(q.IsEmpty());
}

}  // namespace
