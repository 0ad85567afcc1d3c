// The bank row's rules: the lists a bank chooses from (checked against the module's own
// exports), the values kept, the barcode-part columns, and the list query's checks before post
// and delete, run on the demo database as the register and korvu-host leiaute run them.
#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <array>
#include <cstdio>
#include <functional>
#include <sstream>
#include <gtest/gtest.h>

namespace {

// The names the module exports, as any host finds them.
QStringList exportacoesDoModulo()
{
    // Returns the module's dynamic symbols one name per entry. An empty list stands for any
    // failure to read them, whether the pipe did not open or nm printed nothing, so callers have
    // to test for it before comparing.
    QStringList nomes;
    // KORVU_MODULE_FILE has to be a string literal, because it is joined to its neighbours at
    // compile time. The single quotes keep a path with spaces as one shell argument, and the posix
    // format puts the symbol name first on each line, which the cut below relies on.
    FILE* pipe = popen("nm -D --defined-only --format=posix '" KORVU_MODULE_FILE "'", "r");
    if (!pipe)
        return nomes;
    std::array<char, 4096> buffer{};
    std::string saida;
    size_t n = 0;
    // A block of 4096 bytes can end in the middle of a name, so the whole output is gathered
    // before it is split into lines.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        saida.append(buffer.data(), n);
    pclose(pipe);
    std::istringstream linhas(saida);
    // The name runs up to the first space: "ex_processar_retorno_itau T 1f20 80" gives
    // "ex_processar_retorno_itau". On a line without a space, find returns npos and substr keeps
    // the whole line.
    for (std::string linha; std::getline(linhas, linha);)
        nomes << QString::fromStdString(linha.substr(0, linha.find(' ')));
    return nomes;
}

// The result is a set so that names compare by membership alone, whatever order nm prints them in.
QSet<QString> comPrefixo(const QStringList& nomes, const QString& prefixo)
{
    QSet<QString> r;
    for (const QString& n : nomes)
        if (n.startsWith(prefixo))
            r << n;
    return r;
}

TEST(RegrasBanco, AsRotinasQueUmBancoEscolheSaoAsExportacoesDoModulo)
{
    const QStringList modulo = exportacoesDoModulo();
    // With no names read, the comparisons below would blame the lists for what is really a failed
    // read, so the test stops here.
    ASSERT_FALSE(modulo.isEmpty()) << "nm read nothing of " KORVU_MODULE_FILE;
    const QStringList remessa = ExportacoesRemessa();
    const QStringList retorno = ExportacoesRetorno();
    // Set equality works both ways: an export missing from the list fails, and so does a listed
    // name that the module does not export.
    EXPECT_EQ(comPrefixo(modulo, QStringLiteral("ex_gera_pagamento_eletronico_")), QSet<QString>(remessa.begin(), remessa.end()));
    EXPECT_EQ(comPrefixo(modulo, QStringLiteral("ex_processar_retorno_")), QSet<QString>(retorno.begin(), retorno.end()));
    // The sets above hide a name listed twice; the sizes of the lists themselves do not. Adding a
    // routine means changing the module, its list and the number here together.
    EXPECT_EQ(remessa.size(), 12);
    EXPECT_EQ(retorno.size(), 10);
    // A name of the family that the module does not export is not a choice.
    EXPECT_FALSE(ExportacaoRemessaValida(QStringLiteral("ex_gera_pagamento_eletronico_xyz")));
    // Each list takes its own family only: a routine that exists but belongs to the other side is
    // refused. The match is also exact, so a leading space is enough to refuse a valid name.
    EXPECT_FALSE(ExportacaoRemessaValida(QStringLiteral("ex_processar_retorno_itau")));
    EXPECT_FALSE(ExportacaoRetornoValida(QStringLiteral("ex_gera_pagamento_eletronico_itau")));
    EXPECT_FALSE(ExportacaoRemessaValida(QStringLiteral(" ex_gera_pagamento_eletronico_itau")));
}

TEST(RegrasBanco, CadaEscritorNomeiaRotinasDaListaEUmLeiauteDaLista)
{
    // An empty Retorno is allowed and means the writer has no return routine; a filled one has to
    // be in the return list.
    for (const TEscritorPagamento& e : EscritoresPagamento()) {
        SCOPED_TRACE(e.Exportacao.toStdString());
        EXPECT_TRUE(LeiautesPagFor().contains(e.Leiaute));
        EXPECT_TRUE(ExportacaoRemessaValida(e.Exportacao));
        EXPECT_TRUE(e.Retorno.isEmpty() || ExportacaoRetornoValida(e.Retorno));
    }
    // Comparing string lists checks order as well as content. The refusal message in
    // RecusasAntesDeGravar spells out the layouts in this same order.
    EXPECT_EQ(LeiautesPagFor(), (QStringList{QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
                                             QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600")}));
    // The order is part of the expectation: bank 237 gives CNAB 500 ahead of CNAB 240, so the
    // result is not sorted by name. A bank without a writer, such as 104, gives an empty list.
    EXPECT_EQ(LeiautesDoBanco(237), (QStringList{QStringLiteral("CNAB 500"), QStringLiteral("CNAB 240")}));
    EXPECT_TRUE(LeiautesDoBanco(104).isEmpty());
    // The assertion guards the next line, which dereferences the optional. The lookup needs both
    // bank and layout to match: 341 has a writer for CNAB 240 but none for CNAB 400.
    ASSERT_TRUE(EscritorDoBanco(341, QStringLiteral("CNAB 240")).has_value());
    EXPECT_EQ(EscritorDoBanco(341, QStringLiteral("CNAB 240"))->Retorno, QStringLiteral("ex_processar_retorno_itau"));
    EXPECT_FALSE(EscritorDoBanco(341, QStringLiteral("CNAB 400")).has_value());
}

TEST(RegrasBanco, NumeroInicialDeRemessaNuncaAbaixoDeUm)
{
    // The value comes as a variant because a field can be null, text or number. Whatever is empty
    // or below 1 becomes 1, and numeric text is converted, so "12" gives 12.
    const struct {
        const char* nome;
        QVariant valor;
        int esperado;
    } casos[] = {
        {"vazio", QVariant(), 1}, {"texto vazio", QString(), 1}, {"zero", 0, 1},   {"negativo", -3, 1},
        {"um", 1, 1},              {"sete", 7, 7},                {"texto 12", QStringLiteral("12"), 12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NumeroInicialRemessa(c.valor), c.esperado);
    }
}

TEST(RegrasBanco, CodigoISPBSoDigitosAteOito)
{
    // Non-digits are dropped before the cut to eight. "60.701-190" has ten characters but eight
    // digits and keeps them all; cutting first would leave "60.701-1" and then only 607011.
    // "607011901" has nine digits and loses the last.
    const struct {
        const char* digitado;
        const char* fica;
    } casos[] = {
        {"abc", ""}, {"60701190", "60701190"}, {"607011901", "60701190"}, {"60.701-190", "60701190"}, {"", ""}, {"12 34", "1234"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(FiltraCodigoISPB(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.fica));
    }
}

TEST(RegrasBanco, CamposDoLeiauteSaoPartesDoCodigoDeBarrasDaModalidade)
{
    TestDatabase db(false);
    QStringList nomes;
    for (const TCampoCodigoBarras& c : CamposLeiauteCodigoBarras()) {
        nomes << c.Nome;
        // Each is a column of the modality row.
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('TITULO_PAGAR_MODALIDADE', 'KORVU_FIN') WHERE name = '%1'")
                                .arg(c.Nome)),
                  QStringLiteral("1"))
            << c.Nome.toStdString();
        EXPECT_FALSE(c.Descricao.isEmpty());
    }
    // The order is fixed here and used again below, where the search has to return its rows in the
    // same sequence.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("CODIGO_BANCO"), QStringLiteral("MOEDA"), QStringLiteral("DIGITO_CODIGO_BARRA"),
                                  QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("CAMPO_LIVRE"),
                                  QStringLiteral("CARTEIRA"), QStringLiteral("NOSSO_NUMERO"), QStringLiteral("CODIGO_EMPRESA_LOCAL")}));
    // Being a column of the modality table is not enough: CODIGO_BANCO_MODALIDADE is one and is
    // still refused. The lower-case name shows that the match is case-sensitive.
    for (const char* fora : {"ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "CODIGO_BANCO_MODALIDADE", "valor_documento", ""})
        EXPECT_FALSE(CampoLeiauteCodigoBarras(QString::fromLatin1(fora))) << fora;
    // The search lists the same names.
    TQuery q;
    q.SetSQLText(SqlCamposLeiauteCodigoBarras());
    q.Open();
    QStringList listados;
    // Rows are collected in the order the query gives them, since the comparison below fails on
    // the right names in another order.
    for (q.First(); !q.Eof(); q.Next())
        listados << q.Fields(0)->AsString();
    EXPECT_EQ(listados, nomes);
}

TEST(RegrasBanco, DependentesDescritosEmPortugues)
{
    // Each entry holds the plural, the singular and the count. A count of 1 picks the singular;
    // the last entry is joined with " e " and the earlier ones with commas. No entries give an
    // empty text.
    EXPECT_EQ(DescreveDependentes({}), QString());
    EXPECT_EQ(DescreveDependentes({{QStringLiteral("agências"), QStringLiteral("agência"), 1}}), QStringLiteral("1 agência"));
    EXPECT_EQ(DescreveDependentes({{QStringLiteral("agências"), QStringLiteral("agência"), 2},
                                   {QStringLiteral("contas correntes"), QStringLiteral("conta corrente"), 1},
                                   {QStringLiteral("fornecedores"), QStringLiteral("fornecedor"), 3}}),
              QStringLiteral("2 agências, 1 conta corrente e 3 fornecedores"));
}

// The list query as the register holds it, on the demo database.
class QueryBancoTest : public ::testing::Test {
public:
    // This has to be public: the lambdas in RecusasAntesDeGravar call it through a reference to
    // the fixture, and C++ does not let a derived test class reach a protected member through a
    // base reference.
    void Define(const char* campo, const QVariant& v) { q.FieldByName(QString::fromLatin1(campo)).SetValue(v); }

protected:
    void SetUp() override
    {
        // The preparation comes before Open because it is what gives the query its SQL; no test
        // here sets it.
        PreparaQueryBanco(q);
        q.Open();
    }
    // Post and apply in a transaction, as the record form saves; the failure's text, "" when saved.
    QString Grava()
    {
        // ApplyUpdates sends the posted row to the database, and CommitUpdates drops the pending
        // changes only once the transaction has committed. When a step throws, the guard is
        // destroyed before the handler runs, so the uncommitted transaction is already closed by
        // the time the edit is cancelled.
        try {
            TTransactionGuard t(db.Database());
            q.Post();
            q.ApplyUpdates();
            t.Commit();
            q.CommitUpdates();
            return {};
        } catch (const EAbort&) {
            // An abort gives no message here, so a marker is returned; an empty text would read as
            // a successful save.
            return QStringLiteral("<abort>");
        } catch (const Exception& e) {
            // Cancel leaves the edit that a refused Post keeps open, and CancelUpdates discards a
            // change that was posted but not applied. Tests that go on with the same query after a
            // refusal need both, or the next step would start from the refused values.
            q.Cancel();
            q.CancelUpdates();
            return e.Message;
        }
    }
    QString Exclui()
    {
        try {
            TTransactionGuard t(db.Database());
            // The checks can refuse at the delete itself or when it is applied; both end in the
            // handler, which puts the pending row back so that it can be located again.
            q.Delete();
            q.ApplyUpdates();
            t.Commit();
            q.CommitUpdates();
            return {};
        } catch (const Exception& e) {
            q.CancelUpdates();
            return e.Message;
        }
    }
    QString Coluna(int banco, const char* coluna) const
    {
        // The column text goes into the SQL as it is, so callers may pass an expression such as
        // "NOME || '|' || HOME_PAGE" and check several columns in one read. It reads the table,
        // not the open query, and so shows what was really stored.
        return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = %2").arg(QString::fromLatin1(coluna)).arg(banco));
    }

    // The database is declared before the query because members are destroyed in reverse order:
    // the query goes first, while its database still exists.
    TestDatabase db;
    TQuery q;
};

TEST_F(QueryBancoTest, BancoNovoGravadoComOsPadroes)
{
    // Only the code and the name are given; the values expected below have to come from the
    // defaults.
    q.Insert();
    Define("CODIGO_BANCO", 654);
    Define("NOME", QStringLiteral("Banco Teste S.A."));
    ASSERT_EQ(Grava(), QString());
    // The last three columns read back as empty text while the other positions read "0", so an
    // unset position is kept apart from zero.
    const struct {
        const char* coluna;
        const char* valor;
    } esperados[] = {
        {"LEIAUTE_PAGFOR", "CNAB 240"}, {"NUMERO_INICIAL_REMESSA_PAGFOR", "1"}, {"BANCO_CORRESPONDENTE", "0"},
        {"TIPO_NUMERACAO_BOLETO", "B"},  {"NUMERO_DOCUMENTO_BOLETO", "T"},         {"ANO_QUANTIDADE_CASAS", "4"},
        {"DESCRICAO_VENCIMENTO", "BOM PARA "}, {"QUANTIDADE_LINHAS", "0"}, {"LARGURA", "0"}, {"QUANTIDADE_CHEQUES", "0"},
        {"IMPRESSAO_OITAVOS", "0"},      {"LINHA_VALOR", "0"},  {"COLUNA_ANO", "0"},   {"COLUNA_VALOR_CHEQUE2", "0"},
        {"COLUNA_ANO_CHEQUE3", "0"},     {"LINHA_VENCIMENTO", ""}, {"COLUNA_VENCIMENTO", ""}, {"DIGITO_IMPRESSORA_CHEQUE", ""},
    };
    for (const auto& e : esperados)
        EXPECT_EQ(Coluna(654, e.coluna), QString::fromUtf8(e.valor)) << e.coluna;
    // The comparison is made inside the database to prove that the trailing space of "BOM PARA "
    // is stored, independently of how the value is read back.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 654 AND DESCRICAO_VENCIMENTO = 'BOM PARA '"), QStringLiteral("1"));
}

TEST_F(QueryBancoTest, NumeroInicialDeRemessaAbaixoDeUmGravaUm)
{
    // Null, 0 and -7 are all saved as 1. The text "3" is a valid number and stays 3, which shows
    // that the rule raises low values without overwriting good ones.
    for (const QVariant& v : {QVariant(), QVariant(0), QVariant(-7), QVariant(QStringLiteral("3"))}) {
        SCOPED_TRACE(v.toString().toStdString());
        ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), 341));
        q.Edit();
        Define("NUMERO_INICIAL_REMESSA_PAGFOR", v);
        ASSERT_EQ(Grava(), QString());
        EXPECT_EQ(Coluna(341, "NUMERO_INICIAL_REMESSA_PAGFOR"), v.toString() == u"3" ? QStringLiteral("3") : QStringLiteral("1"));
    }
}

TEST_F(QueryBancoTest, RecusasAntesDeGravar)
{
    // Each case changes one thing and gives the full message expected. Bank 0 starts an insert,
    // any other code edits that bank's row. The two code clashes cover both ways in: a new row
    // with code 341, and existing bank 745 renamed to 237.
    const struct {
        const char* nome;
        int banco;  // 0: a new bank
        std::function<void(QueryBancoTest&)> muda;
        QString mensagem;
    } casos[] = {
        {"banco novo sem código", 0, [](QueryBancoTest& t) { t.Define("NOME", QStringLiteral("Sem Código")); },
         QStringLiteral("Informe o código do banco.")},
        {"banco novo com código existente", 0, [](QueryBancoTest& t) { t.Define("CODIGO_BANCO", 341); },
         QStringLiteral("Operação não permitida! Já existe o banco 341 (Itaú Unibanco S.A.).")},
        {"código mudado para o de outro banco", 745, [](QueryBancoTest& t) { t.Define("CODIGO_BANCO", 237); },
         QStringLiteral("Operação não permitida! Já existe o banco 237 (Banco Bradesco S.A.).")},
        {"leiaute fora da lista", 341, [](QueryBancoTest& t) { t.Define("LEIAUTE_PAGFOR", QStringLiteral("CNAB 999")); },
         QStringLiteral("Leiaute de pagamento inválido: \"CNAB 999\". Escolha um destes: CNAB 240, CNAB 320, CNAB 400, CNAB 500, CNAB 600.")},
        {"rotina de remessa que o módulo não tem", 341,
         [](QueryBancoTest& t) { t.Define("REMESSA_PAGAMENTO_ELETRONICO", QStringLiteral("ex_gera_pagamento_eletronico_xyz")); },
         QStringLiteral("A rotina de remessa \"ex_gera_pagamento_eletronico_xyz\" não existe no módulo. Escolha uma rotina da lista.")},
        {"rotina de retorno como remessa", 341,
         [](QueryBancoTest& t) { t.Define("REMESSA_PAGAMENTO_ELETRONICO", QStringLiteral("ex_processar_retorno_itau")); },
         QStringLiteral("A rotina de remessa \"ex_processar_retorno_itau\" não existe no módulo. Escolha uma rotina da lista.")},
        {"rotina de retorno que o módulo não tem", 341,
         [](QueryBancoTest& t) { t.Define("RETORNO_PAGAMENTO_ELETRONICO", QStringLiteral("DBSync")); },
         QStringLiteral("A rotina de retorno \"DBSync\" não existe no módulo. Escolha uma rotina da lista.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.banco == 0) {
            q.Insert();
        } else {
            ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), c.banco));
            q.Edit();
        }
        c.muda(*this);
        // Grava cancels the refused edit, so the next case starts from the stored row, not from
        // this one's values.
        EXPECT_EQ(Grava(), c.mensagem);
    }
    // Nothing of it reached the database.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE NOME = 'Sem Código'"), QStringLiteral("0"));
    // Several cases tried to change these three columns of bank 341; one joined read shows that
    // all of them kept their demo values.
    EXPECT_EQ(Coluna(341, "LEIAUTE_PAGFOR || '|' || REMESSA_PAGAMENTO_ELETRONICO || '|' || RETORNO_PAGAMENTO_ELETRONICO"),
              QStringLiteral("CNAB 240|ex_gera_pagamento_eletronico_itau|ex_processar_retorno_itau"));
    EXPECT_EQ(Coluna(745, "NOME"), QStringLiteral("Banco Citibank S.A."));
}

TEST_F(QueryBancoTest, ValoresJaGravadosForaDaListaNaoImpedemGravarOResto)
{
    // The old routine is written straight to the table, since the query would refuse it, and the
    // query is reopened to load it as the row's stored value. The list check therefore concerns
    // values being changed: "DBSync" typed in is refused, while this one, left untouched, does not
    // block saving HOME_PAGE.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET RETORNO_PAGAMENTO_ELETRONICO = 'ex_processar_retorno_antigo' WHERE CODIGO_BANCO = 341"));
    q.Close();
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), 341));
    q.Edit();
    Define("HOME_PAGE", QStringLiteral("www.itau.com.br"));
    EXPECT_EQ(Grava(), QString());
    EXPECT_EQ(Coluna(341, "HOME_PAGE || '|' || RETORNO_PAGAMENTO_ELETRONICO"), QStringLiteral("www.itau.com.br|ex_processar_retorno_antigo"));
}

TEST_F(QueryBancoTest, CodigoDeBancoUsadoNaoMudaNemSaiEOLivreMuda)
{
    // The count is read from the demo data so that the message can be checked without a fixed
    // number. It has to exceed 1 because the text below expects the plural "agências".
    const QString agencias = db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.AGENCIA WHERE CODIGO_BANCO = 341");
    ASSERT_GT(agencias.toInt(), 1);
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), 341));
    q.Edit();
    Define("CODIGO_BANCO", 342);
    const QString mudanca = Grava();
    EXPECT_TRUE(mudanca.startsWith(QStringLiteral("Operação não permitida! O código do banco 341 não pode ser alterado: ele é usado por ")
                                   + agencias + QStringLiteral(" agências, ")))
        << mudanca.toStdString();
    // For the remaining kinds only their presence is checked, not their order or counts. The names
    // are plurals, so the demo data needs more than one row of each.
    for (const char* tipo : {"contas correntes", "tipos de código de barras", "regras de histórico do extrato", "produtos financeiros",
                             "modalidades de pagamento", "títulos a receber", "ocorrências de retorno"})
        EXPECT_TRUE(mudanca.contains(QString::fromUtf8(tipo))) << tipo;
    // Finding the row under 341 again also shows that the refused change to 342 was undone in the
    // query.
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), 341));
    const QString exclusao = Exclui();
    EXPECT_TRUE(exclusao.startsWith(QStringLiteral("Operação não permitida! O banco 341 não pode ser excluído: ele é usado por ")))
        << exclusao.toStdString();
    EXPECT_EQ(Coluna(341, "NOME"), QStringLiteral("Itaú Unibanco S.A."));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 342"), QStringLiteral("0"));

    // A bank nothing uses: its row is found by the old code.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE) VALUES (654, 'Banco Teste S.A.', 'www.teste.com.br')"));
    // The row was inserted directly in the table, so the open query does not have it until it is
    // reopened.
    q.Close();
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), 654));
    q.Edit();
    Define("CODIGO_BANCO", 655);
    ASSERT_EQ(Grava(), QString());
    // HOME_PAGE was not edited, so finding it under 655 shows that the same row was renamed, not
    // that a new one was written.
    EXPECT_EQ(Coluna(655, "NOME || '|' || HOME_PAGE"), QStringLiteral("Banco Teste S.A.|www.teste.com.br"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 654"), QStringLiteral("0"));
    // Deleting right after the rename checks that the query now knows the row by its new code; a
    // delete still looking for 654 would leave 655 in the table.
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), 655));
    EXPECT_EQ(Exclui(), QString());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 655"), QStringLiteral("0"));
}

// Each kind of row that names a bank holds the bank's code as it is.
TEST_F(QueryBancoTest, CadaTipoDeLinhaQueUsaOBancoImpedeAExclusao)
{
    // Each insert adds exactly one row that points to bank 654, so each description is a count of
    // 1 in the singular. The modality table appears twice because it can name a bank in two
    // columns, CODIGO_BANCO_MODALIDADE and CODIGO_BANCO_FORNECEDOR, and either one has to block
    // the delete.
    const struct {
        const char* nome;
        const char* insercao;
        const char* descricao;
    } casos[] = {
        {"agência", "INSERT INTO KORVU_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (9001, 654, '1')", "1 agência"},
        {"conta", "INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO) VALUES (9001, 1, 654)",
         "1 conta corrente"},
        {"tipo de código de barras", "INSERT INTO KORVU_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO) VALUES (9001, 654)",
         "1 tipo de código de barras"},
        {"regra do extrato", "INSERT INTO KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO) VALUES (9001, 654)",
         "1 regra de histórico do extrato"},
        {"produto", "INSERT INTO KORVU_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) VALUES (9001, 1, 654)",
         "1 produto financeiro"},
        {"modalidade que paga pelo banco",
         "INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE) VALUES (9001, 1, 654)",
         "1 modalidade de pagamento"},
        {"modalidade que paga ao banco",
         "INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_FORNECEDOR) VALUES (9001, 1, 654)",
         "1 modalidade de pagamento"},
        {"conta de favorecido", "INSERT INTO KORVU_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO) VALUES (9001, 1, 654)",
         "1 conta bancária de favorecido"},
        {"fornecedor", "INSERT INTO KORVU_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CODIGO_BANCO) VALUES (9001, 'X', 654)", "1 fornecedor"},
        {"ocorrência de retorno", "INSERT INTO KORVU_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO, DESCRICAO) VALUES (654, '00', 'X')",
         "1 ocorrência de retorno"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The refused delete leaves bank 654 in place for the next pass, where a plain INSERT
        // would collide with it.
        db.Exec(QStringLiteral("INSERT OR REPLACE INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (654, 'Banco Teste S.A.')"));
        db.Exec(QString::fromUtf8(c.insercao));
        q.Close();
        q.Open();
        ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), 654));
        // The whole message is compared, so a row left over from an earlier case would add a
        // second kind to the text and fail.
        EXPECT_EQ(Exclui(), QStringLiteral("Operação não permitida! O banco 654 não pode ser excluído: ele é usado por %1.")
                                .arg(QString::fromUtf8(c.descricao)));
        // Every table is cleaned on each pass, whichever one the case filled, since a DELETE that
        // matches nothing does no harm. The occurrence table is cleaned by bank because its row
        // carries no 9001 key.
        for (const char* limpa : {"DELETE FROM KORVU_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA = 9001",
                                  "DELETE FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 9001",
                                  "DELETE FROM KORVU_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 9001",
                                  "DELETE FROM KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE ID_HISTOR_CONCILIACAO_EXTRATO = 9001",
                                  "DELETE FROM KORVU_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO = 9001",
                                  "DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 9001",
                                  "DELETE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9001",
                                  "DELETE FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = 9001",
                                  "DELETE FROM KORVU_FIN.OCORRENCIA_RETORNO WHERE CODIGO_BANCO = 654"})
            db.Exec(QString::fromLatin1(limpa));
    }
}

}  // namespace

namespace {

// The pieces a type's layout cuts from a scanned text, by column (later pieces appended), in ORDEM.
QMap<QString, QString> corta(const TestDatabase& db, int tipo, int texto, const QString& lido)
{
    // Each field of the layout travels as name:position:size, with a space between fields, so a
    // column name may contain neither character. The inner SELECT sorts by ORDEM before the rows
    // are joined. A type without fields gives an empty map.
    QMap<QString, QString> r;
    const QStringList linhas = db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(NOME_CAMPO || ':' || POSICAO || ':' || TAMANHO, ' ') FROM"
                                                        " (SELECT * FROM KORVU_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1 AND TIPO = %2 ORDER BY ORDEM)")
                                             .arg(tipo)
                                             .arg(texto))
                                   .split(u' ', Qt::SkipEmptyParts);
    for (const QString& l : linhas) {
        const QStringList p = l.split(u':');
        // Positions in the layout count from 1 and mid counts from 0: a field at position 1 with
        // size 3 is mid(0, 3). Appending matters for the typeable line, where check digits split
        // the free field into separate pieces.
        r[p[0]] += lido.mid(p[1].toInt() - 1, p[2].toInt());
    }
    return r;
}

// The demo's layouts against the demo's boletos (barcode and typeable line of the same boleto, as
// the payable holds them): the barcode and the line give the same parts, and the value and due
// factor are the payable's.
TEST(LeiautesDemonstracao, CodigoELinhaDoMesmoBoletoDaoAsMesmasPartes)
{
    TestDatabase db;
    // Each case pairs a demo boleto with a layout type and names the parts that have to agree. The
    // value check in the loop runs for every case, so the barcode layout of type 5 must cut
    // VALOR_DOCUMENTO too, although its list does not name it.
    const struct {
        int modalidade;
        int tipo;
        QStringList partes;
    } casos[] = {
        {4, 1, {QStringLiteral("CODIGO_BANCO"), QStringLiteral("MOEDA"), QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("FATOR_VENCIMENTO"),
                QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("CAMPO_LIVRE")}},
        {4, 2, {QStringLiteral("CARTEIRA"), QStringLiteral("NOSSO_NUMERO"), QStringLiteral("VALOR_DOCUMENTO")}},
        {3, 3, {QStringLiteral("CODIGO_BANCO"), QStringLiteral("CAMPO_LIVRE"), QStringLiteral("VALOR_DOCUMENTO")}},
        {3, 5, {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("FATOR_VENCIMENTO")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("modalidade %1, tipo %2").arg(c.modalidade).arg(c.tipo).toStdString());
        const QString onde = QStringLiteral(" FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(c.modalidade);
        const QString codigo = db.Scalar(QStringLiteral("SELECT CODIGO_BARRA_BOLETO") + onde);
        const QString linha = db.Scalar(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO") + onde);
        // The lengths are asserted first because mid shortens its result without complaint when
        // the text ends early, and the failure would then look like a wrong layout.
        ASSERT_EQ(codigo.size(), 44);
        ASSERT_EQ(linha.size(), 47);
        // The third argument selects the field set by its TIPO: 0 for the barcode, 1 for the
        // typeable line.
        const QMap<QString, QString> doCodigo = corta(db, c.tipo, 0, codigo);
        const QMap<QString, QString> daLinha = corta(db, c.tipo, 1, linha);
        for (const QString& parte : c.partes)
            EXPECT_EQ(doCodigo.value(parte), daLinha.value(parte)) << parte.toStdString();
        // The barcode holds the value in cents without a decimal point, so the stored amount is
        // multiplied by 100. It is rounded, not truncated, because doubles fall short: 0.29 * 100
        // gives 28.999999999999996.
        EXPECT_EQ(doCodigo.value(QStringLiteral("VALOR_DOCUMENTO")).toLongLong(),
                  qRound64(db.Scalar(QStringLiteral("SELECT VALOR_DOCUMENTO") + onde).toDouble() * 100));
        if (doCodigo.contains(QStringLiteral("CAMPO_LIVRE"))) {
            // The free field is what follows the first 19 digits: bank 3, currency 1, check digit
            // 1, due factor 4 and value 10. That leaves 25 of the 44.
            EXPECT_EQ(doCodigo.value(QStringLiteral("CAMPO_LIVRE")), codigo.mid(19));
        }
    }
    // Itaú's portfolio and nosso número of the demo boleto 4, and Bradesco's of boleto 3.
    const QString itau = db.Scalar("SELECT CODIGO_BARRA_BOLETO FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 4");
    EXPECT_EQ(corta(db, 2, 0, itau).value(QStringLiteral("CARTEIRA")), QStringLiteral("109"));
    EXPECT_EQ(corta(db, 2, 0, itau).value(QStringLiteral("NOSSO_NUMERO")), QStringLiteral("12345678"));
    const QString bradesco = db.Scalar("SELECT CODIGO_BARRA_BOLETO FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 3");
    EXPECT_EQ(corta(db, 4, 0, bradesco).value(QStringLiteral("CARTEIRA")), QStringLiteral("09"));
    // The parts stay text, so the leading zeros of the number are kept and compared.
    EXPECT_EQ(corta(db, 4, 0, bradesco).value(QStringLiteral("NOSSO_NUMERO")), QStringLiteral("00012345678"));
}

}  // namespace

namespace {

// The copy of a type commits only a transaction of its own: inside a caller's it is the caller's
// to keep or undo.
TEST(CopiaTipoCodBar, DentroDaTransacaoDeQuemChamaNaoGravaPorSi)
{
    TestDatabase db;
    // Bank 748 serves as the target because it has no types or fields of its own in the demo data,
    // so whatever these counts find comes from the copy.
    const QString copias = QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 748");
    const QString campos = QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 748");
    {
        // This guard is never committed, so leaving the block undoes everything done inside it,
        // the copy included.
        TTransactionGuard chamador(db.Database());
        EXPECT_GT(TF_Copia_Config_Boleto::CopiaTipoCodBar(2, 748), 0);
        // The copy has to leave the caller's transaction open. Its row is already visible inside
        // that transaction, which shows that the zero counts after the block come from the undo
        // and not from a copy that did nothing.
        EXPECT_TRUE(db.Database().InTransaction());
        EXPECT_EQ(db.Scalar(copias), QStringLiteral("1"));
    }
    EXPECT_EQ(db.Scalar(copias), QStringLiteral("0"));
    EXPECT_EQ(db.Scalar(campos), QStringLiteral("0"));
    // On its own it commits, and a type that does not exist copies nothing.
    EXPECT_GT(TF_Copia_Config_Boleto::CopiaTipoCodBar(2, 748), 0);
    // With no caller's transaction the copy opens and closes its own, and none may be left open
    // afterwards.
    EXPECT_FALSE(db.Database().InTransaction());
    EXPECT_EQ(db.Scalar(copias), QStringLiteral("1"));
    EXPECT_EQ(db.Scalar(campos), QStringLiteral("19"));  // the demo Itaú type's 19 fields
    // Type 9999 does not exist: the result is 0, and the count stays at the one copy made above.
    EXPECT_EQ(TF_Copia_Config_Boleto::CopiaTipoCodBar(9999, 748), 0);
    EXPECT_EQ(db.Scalar(copias), QStringLiteral("1"));
}

}  // namespace
