/*
 * Exercises the shared routines of the module: text and SQL block editing, key lists, sequences,
 * lookups, change detection, permissions and session parameters. The text tests run without a
 * database; the UKorvuTest ones each get their own TestDatabase. The routines are given no
 * connection: they work through the database component, so a test that needs a second session
 * swaps that component's handle. Expected values are then read back through the database itself or
 * through the suitedb functions, which take a handle directly.
 */
#include "platform/core/Exception.h"
#include "platform/data/TParams.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/TTravaChave.h"
#include "shared/U_KORVU.h"
#include "platform/data/TDatabase.h"
#include "suitedb/Session.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/TemporaryTables.h"
#include "support/TestDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TSqliteEngine.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each test, so tables, rights and session values set by one
// test are made on that test's own TestDatabase.
class UKorvuTest : public ::testing::Test {
protected:
    TestDatabase db;
};

TEST(SubstituiTexto, ScansOnceFromTheLeft)
{
    struct Row { const char* text; const char* from; const char* to; const char* out; };
    // Replaced text is not scanned again: in "aaa" the first two letters become "a", the scan goes
    // on at the third and the result is "aa", not "a". For the same reason "." can become ".."
    // without looping. An empty search text changes nothing, and case matters.
    const Row rows[] = {
        {"aaa", "aa", "a", "aa"}, {"abc", "x", "y", "abc"}, {"abc", "", "y", "abc"}, {"a.b.c", ".", "..", "a..b..c"},
        {"Abc abc", "abc", "X", "Abc X"}, {"", "a", "b", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(r.text), QString::fromUtf8(r.from), QString::fromUtf8(r.to)),
                  QString::fromUtf8(r.out));
    }
}

// One row per list whose search folds the column: the receivables' lines wait for their operator
// ("=="), the payables' carry "=".
TEST(DobraColunaDoCriterio, FoldsTheComparedExpressionOnly)
{
    // funcao names the fold wanted, and an empty one asks for none. The expression wrapped is the
    // whole text between AND and the operator, so a function call with commas and spaces inside
    // stays in one piece. An earlier fold is taken off before the new one goes on:
    // UPPER(F.RAZAO_SOCIAL) with LOWER gives LOWER(F.RAZAO_SOCIAL), not a nested pair. It counts
    // as a fold only if its own bracket closes at the end of the expression, which UPPER(A.X) ||
    // LOWER(A.Y) does not meet. A line without a criterion comes back as it was.
    struct Row {
        const char* linha;
        const char* funcao;
        const char* esperada;
    } rows[] = {
        {" AND CLIENTE.RAZAO_SOCIAL == :FAVORECIDO ", "UPPER", " AND UPPER(CLIENTE.RAZAO_SOCIAL) == :FAVORECIDO "},
        {"/*CRITERIO-05(R) AND CLIENTE.NOME_FANTAZIA == :NOME_FANTAZIA CRITERIO-05(R)*/", "LOWER",
         "/*CRITERIO-05(R) AND LOWER(CLIENTE.NOME_FANTAZIA) == :NOME_FANTAZIA CRITERIO-05(R)*/"},
        {"   /*CRITERIO-04(I)*/ AND F.RAZAO_SOCIAL = :FAVORECIDO /*CRITERIO-04(F)*/", "UPPER",
         "   /*CRITERIO-04(I)*/ AND UPPER(F.RAZAO_SOCIAL) = :FAVORECIDO /*CRITERIO-04(F)*/"},
        {" AND KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'O') = :NUMERO_ORDEM_VENDA", "UPPER",
         " AND UPPER(KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'O')) = :NUMERO_ORDEM_VENDA"},
        {" AND T.NUMERO_TITULO LIKE :NUMERO_TITULO", "UPPER", " AND UPPER(T.NUMERO_TITULO) LIKE :NUMERO_TITULO"},
        {" AND CLIENTE.RAZAO_SOCIAL == :FAVORECIDO ", "", " AND CLIENTE.RAZAO_SOCIAL == :FAVORECIDO "},
        {" WHERE 1 = 1", "UPPER", " WHERE 1 = 1"},
        // The payables keep their text between searches: the last search's fold gives way to this one's.
        {"   /*CRITERIO-04(I)*/ AND UPPER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO /*CRITERIO-04(F)*/", "LOWER",
         "   /*CRITERIO-04(I)*/ AND LOWER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO /*CRITERIO-04(F)*/"},
        {" AND UPPER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO", "UPPER", " AND UPPER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO"},
        {" AND LOWER(F.RAZAO_SOCIAL) LIKE :FAVORECIDO", "", " AND F.RAZAO_SOCIAL LIKE :FAVORECIDO"},
        {" AND UPPER(KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'O')) = :NUMERO_ORDEM_VENDA", "LOWER",
         " AND LOWER(KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'O')) = :NUMERO_ORDEM_VENDA"},
        // Two folded pieces are no fold of the whole.
        {" AND UPPER(A.X) || LOWER(A.Y) = :XY", "UPPER", " AND UPPER(UPPER(A.X) || LOWER(A.Y)) = :XY"},
        {" AND UPPER(A.X) || LOWER(A.Y) = :XY", "", " AND UPPER(A.X) || LOWER(A.Y) = :XY"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.linha);
        EXPECT_EQ(DobraColunaDoCriterio(QString::fromUtf8(r.linha), QString::fromLatin1(r.funcao)), QString::fromUtf8(r.esperada));
    }
}

TEST(AlternaBlocoSQL, SwitchesEveryBlockOfATagAndRoundTrips)
{
    const QString on = QStringLiteral(
        "SELECT * FROM T WHERE 1 = 1\n"
        "/*CRITERIO-01(I)*/ AND A = :A /*CRITERIO-01(F)*/\n"
        "/*OUTRO(I)*/ AND C = :C /*OUTRO(F)*/\n"
        "/*CRITERIO-01(I)*/ AND B = :B /*CRITERIO-01(F)*/");
    // Both CRITERIO-01 blocks change and OUTRO does not. Colons are doubled on the way off, :A to
    // ::A, and must be halved again on the way back, or the round trip below would not return the
    // same text.
    const QString off = AlternaBlocoSQL(on, {QStringLiteral("CRITERIO-01")}, false);
    EXPECT_EQ(off, QStringLiteral("SELECT * FROM T WHERE 1 = 1\n"
                                  "/*CRITERIO-01(R) AND A = ::A CRITERIO-01(R)*/\n"
                                  "/*OUTRO(I)*/ AND C = :C /*OUTRO(F)*/\n"
                                  "/*CRITERIO-01(R) AND B = ::B CRITERIO-01(R)*/"));
    EXPECT_EQ(AlternaBlocoSQL(off, {QStringLiteral("CRITERIO-01")}, true), on);
    EXPECT_EQ(AlternaBlocoSQL(on, {QStringLiteral("CRITERIO-01")}, true), on);  // already in the wanted form
    EXPECT_EQ(AlternaBlocoSQL(on, {QStringLiteral("NENHUM")}, false), on);
    // Several tags can be switched in one call, and the order in which they are named does not
    // matter: the way back lists them in reverse and still restores the text.
    const QString both = AlternaBlocoSQL(on, {QStringLiteral("CRITERIO-01"), QStringLiteral("OUTRO")}, false);
    EXPECT_FALSE(both.contains(QStringLiteral("(I)")));
    EXPECT_EQ(AlternaBlocoSQL(both, {QStringLiteral("OUTRO"), QStringLiteral("CRITERIO-01")}, true), on);
    // A closing marker before its opening one is left as it is, and the call ends.
    const QString malformed = QStringLiteral("/*T(F)*/ x /*T(I)*/ y");
    EXPECT_EQ(AlternaBlocoSQL(malformed, {QStringLiteral("T")}, false), malformed);
}

TEST_F(UKorvuTest, InactiveBlockIsNoPartOfTheQuery)
{
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_BLOCO (A INTEGER); INSERT INTO KORVU_FIN.T_BLOCO VALUES (1); INSERT INTO KORVU_FIN.T_BLOCO VALUES (2);"));
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT COUNT(*) N FROM KORVU_FIN.T_BLOCO WHERE 1 = 1 /*F(I)*/ AND A = :A /*F(F)*/"));
    // With the block off the condition on A is inside a comment, so both rows are counted and
    // there is no parameter to fill.
    AlternaBlocoSQL(q, {QStringLiteral("F")}, false);
    EXPECT_EQ(q.Params.Count(), 0);  // a doubled colon marks no parameter
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 2);
    // Switching the block changes the statement, which closes the query and brings parameter A
    // back. The value can therefore be set only after the switch; with A = 2 one of the two rows
    // is left.
    AlternaBlocoSQL(q, {QStringLiteral("F")}, true);
    EXPECT_FALSE(q.Active());
    q.ParamByName(QStringLiteral("A")).SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1);
}

TEST_F(UKorvuTest, InsereClausulaInPutsEachTypeInItsColumn)
{
    // The type held by the value picks the column: int, double and Currency go to NUMERO, a date
    // to DATA and a string to CARACTER, with the other two columns left null. The integer 10
    // therefore reads back as "10|-|-".
    InsereClausulaIn(5, 10);
    InsereClausulaIn(5, 2.5);
    InsereClausulaIn(5, QDate(2026, 12, 15));
    InsereClausulaIn(5, QStringLiteral("ABC"));
    // The amount is parsed with a decimal comma but must reach the database as the number 1.25.
    InsereClausulaIn(6, QVariant::fromValue(Currency::Parse(QStringLiteral("1,25"))));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(IFNULL(NUMERO,'-') || '|' || IFNULL(DATA,'-') || '|' || IFNULL(CARACTER,'-'), ' ')"
                                       " FROM temp.CLAUSULA_IN WHERE CHAVE = 5")),
              QStringLiteral("10|-|- 2.5|-|- -|2026-12-15|- -|-|ABC"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NUMERO FROM temp.CLAUSULA_IN WHERE CHAVE = 6")), QStringLiteral("1.25"));
    // The type has to match exactly: 64-bit, unsigned and boolean values are refused although they
    // could be converted to a number, and so is an empty QVariant.
    for (const QVariant& bad : {QVariant(), QVariant::fromValue(qint64(1)),
                                QVariant::fromValue(quint32(1)), QVariant(true)}) {
        try {
            InsereClausulaIn(5, bad);
            ADD_FAILURE() << "accepted " << bad.typeName();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Tipo de dado inválido!"));
        }
    }
    // Only the list named is cleared; the single row left is the one under key 6.
    LimpaClausulaIn(5);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM temp.CLAUSULA_IN")), QStringLiteral("1"));
}

// Two workstations on one database: each session's key lists and session rows are its own.
TEST_F(UKorvuTest, KeyListsAndSessionRowsBelongToTheirSession)
{
    TEngine* outra = suitedb::Open(db.Folder());
    TDatabase& componente = db.Database();
    // Acts as the other workstation: the routines use the component's connection, so swapping the
    // handle moves them to the other session for the length of one step. Putting the first handle
    // back also means the component no longer uses outra when it is closed further down.
    auto naSessao = [&](TEngine* handle, const auto& passo) {
        componente.SetHandle(handle);
        passo();
        componente.SetHandle(db.Handle());
    };
    // A new query for each call reads on whichever connection the component holds at that moment.
    // The inner SELECT sorts the keys so that the joined text can be compared, and an empty list
    // gives an empty string.
    auto lista = [](int chave) {
        TQuery q;
        q.SetSQLText(QStringLiteral("SELECT GROUP_CONCAT(NUMERO) N FROM (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = %1"
                                    " ORDER BY NUMERO)").arg(chave));
        q.Open();
        return q.FieldByName(QStringLiteral("N")).AsString();
    };
    // Both sessions use key 10 on purpose, with different numbers: a shared table would mix 2403
    // and 2405 with 2404. Key 2 is filled in the other session alone, so that clearing it from
    // this one has something it could wrongly delete.
    PreencheClausulaIn(10, {2403.0, 2405.0});
    naSessao(outra, [&] {
        EXPECT_EQ(lista(10), QString());  // the other session's list 10 is empty
        PreencheClausulaIn(10, {2404.0});
        InsereClausulaIn(2, 901);
    });
    LimpaClausulaIn(2);  // deletes nothing of the other session
    EXPECT_EQ(lista(10), QStringLiteral("2403,2405"));
    EXPECT_EQ(lista(2), QString());
    naSessao(outra, [&] {
        EXPECT_EQ(lista(10), QStringLiteral("2404"));
        EXPECT_EQ(lista(2), QStringLiteral("901"));
    });
    // The database routines read the list of the connection they run on.
    EXPECT_EQ(suitedb::ChavesClausulaIn(db.Handle(), 10), (QVariantList{2403, 2405}));
    EXPECT_EQ(suitedb::ChavesClausulaIn(outra, 10), (QVariantList{2404}));

    // Each host leaves its parameters on its own connection; DBSync of one reads only those.
    suitedb::ExecScript(outra, QStringLiteral("INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*LANGUAGE', '2', 1)"));
    db.Exec(QStringLiteral("INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*LANGUAGE', '3', 1)"));
    EXPECT_EQ(ParametrosSessaoBDE(), QStringLiteral("LANGUAGE=3\r\n"));
    naSessao(outra, [&] { EXPECT_EQ(ParametrosSessaoBDE(), QStringLiteral("LANGUAGE=2\r\n")); });

    // A list goes with its connection: a new one starts empty, nothing is left in the files.
    suitedb::Close(outra);
    outra = suitedb::Open(db.Folder());
    EXPECT_TRUE(suitedb::ChavesClausulaIn(outra, 10).isEmpty());
    suitedb::Close(outra);
    // Closing the other connection twice must leave this session's list as it was.
    EXPECT_EQ(lista(10), QStringLiteral("2403,2405"));
}

// The keys are rows of the open transaction, as in the suite's temporary tables.
TEST_F(UKorvuTest, KeyListsFollowTheTransaction)
{
    PreencheClausulaIn(33, {1.0});
    db.Database().StartTransaction();
    // Called inside an open transaction, the routine has to join it. If it committed by itself,
    // the list would stay 7 and 8 after the rollback in place of the 1 written before.
    PreencheClausulaIn(33, {7.0, 8.0});
    db.Database().Rollback();
    EXPECT_EQ(suitedb::ChavesClausulaIn(db.Handle(), 33), (QVariantList{1}));
}

// A list is written in one transaction, whatever its length: a commit for each key would wait for
// the disk once per key (a settlement lists a thousand titles twice).
TEST_F(UKorvuTest, AListIsWrittenInOneTransaction)
{
    // Has to come before the cast below: static_cast checks nothing at run time, and the handle is
    // a TSqliteEngine only when the embedded engine is in use.
    if (TestDatabase::NoServidor())
        GTEST_SKIP() << "the embedded engine's commits are counted here";
    int commits = 0;
    sqlite3* conexao = static_cast<TSqliteEngine*>(db.Handle())->Handle();
    // SQLite calls the hook at each commit. The comma expression raises the counter and then
    // returns 0, which lets the commit go on; any other value would turn it into a rollback.
    sqlite3_commit_hook(conexao, [](void* n) { return ++*static_cast<int*>(n), 0; }, &commits);
    QVariantList chaves;
    for (int i = 1; i <= 50; ++i)
        chaves << double(i);
    PreencheClausulaIn(34, chaves);
    // The hook holds the address of a local variable while the connection belongs to the fixture
    // and lives longer, so it is removed before commits goes out of scope.
    sqlite3_commit_hook(conexao, nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(suitedb::ChavesClausulaIn(db.Handle(), 34), chaves);
}

// One key at a time: a second lock of the same key waits and then refuses; another key does not wait.
TEST_F(UKorvuTest, LockOfAKeyHoldsOnlyThatKey)
{
    // Held by pointer so that the lock can be released in the middle of the test with reset().
    auto primeira = std::make_unique<TTravaChave>(QStringLiteral("teste"), 2408, QStringLiteral("O teste do título 2408"));
    // The file is named after the kind of lock and not after the key, so locks on 2408 and 2409
    // share it and must still not block each other.
    EXPECT_TRUE(QFile::exists(QDir(db.Folder()).filePath(QStringLiteral(".korvu-teste.lock"))));
    try {
        TTravaChave mesma(QStringLiteral("teste"), 2408, QStringLiteral("O teste do título 2408"), 300);
        FAIL() << "the same key was taken twice";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("O teste do título 2408 está em andamento em outro processo"))) << e.Message.toStdString();
    }
    // The unnamed object is destroyed at the end of the statement, so key 2409 is taken and given
    // back at once while 2408 stays locked.
    EXPECT_NO_THROW(TTravaChave(QStringLiteral("teste"), 2409, QStringLiteral("O teste do título 2409"), 300));
    primeira.reset();
    EXPECT_NO_THROW(TTravaChave(QStringLiteral("teste"), 2408, QStringLiteral("O teste do título 2408"), 300));
}

TEST_F(UKorvuTest, ProximoSequencialAndItsMessage)
{
    // VALOR is the last number handed out, so 99 makes the next one 100. Outer spaces and the
    // schema prefix are dropped from the name: both calls reach this same row, and the second
    // gives 101.
    db.Exec(QStringLiteral("INSERT INTO KORVU.SEQUENCIA (NOME, VALOR) VALUES ('SQ_TITULO_TESTE', 99)"));
    EXPECT_EQ(ProximoSequencial(QStringLiteral(" SQ_TITULO_TESTE ")), 100.0);
    EXPECT_EQ(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TITULO_TESTE")), 101.0);
    try {
        ProximoSequencial(QStringLiteral("  SQ_NAO_EXISTE "));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Sequence SQ_NAO_EXISTE não existe!"));
    }
    // A sequence that exists but cannot be read now says why, not that it does not exist.
    TEngine* outra = suitedb::Open(db.Folder());
    // A second connection takes the exclusive lock. Its UPDATE matches no row, so the sequence
    // itself is not changed.
    suitedb::ExecScript(outra, QStringLiteral("BEGIN EXCLUSIVE; UPDATE KORVU.SEQUENCIA SET VALOR = VALOR WHERE 0"));
    // Makes the locked read fail at once; with a waiting time set, the engine would keep trying
    // first.
    db.Exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    try {
        ProximoSequencial(QStringLiteral("SQ_TITULO_TESTE"));
        FAIL();
    } catch (const Exception& e) {
        // The exception keeps the engine's own words after the sequence's name. MensagemErro
        // replaces that last part with the sentence meant for the user and leaves the beginning as
        // it is.
        EXPECT_EQ(e.Message, QStringLiteral("Não foi possível obter o próximo valor da sequência SQ_TITULO_TESTE: database is locked"));
        EXPECT_EQ(suitedb::MensagemErro(e.Message),
                  QStringLiteral("Não foi possível obter o próximo valor da sequência SQ_TITULO_TESTE: O registro está bloqueado por"
                                 " outro usuário. Tente novamente em alguns instantes."));
    }
    suitedb::ExecScript(outra, QStringLiteral("ROLLBACK"));
    suitedb::Close(outra);
    // The failed attempt used up no number: after 101 comes 102.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("SQ_TITULO_TESTE")), 102.0);
}

TEST_F(UKorvuTest, RegistroAlterado)
{
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_REG (CHAVE INTEGER, NOME VARCHAR(20), VALOR NUMBER);"
                           "INSERT INTO KORVU_FIN.T_REG VALUES (1, 'Um', 1.5);"));
    EXPECT_FALSE(RegistroAlterado(nullptr));
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.T_REG"));
    // The edits stay in the query's cache, so the checks below compare a row in memory with the
    // values it had when read.
    q.CachedUpdates = true;
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));  // browsing
    q.Edit();
    // What counts is the value and not the act of writing: 'Um' over 'Um' and 1.5 over 1.5 are no
    // change, while 2 over 1.5 is.
    q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Um"));  // the value it already had
    q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(1.5);
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(2);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
    q.Insert();
    // A new row is compared with an empty one, so it counts as changed only once a field receives
    // a value.
    EXPECT_FALSE(RegistroAlterado(&q));  // only null fields
    q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Novo"));
    EXPECT_TRUE(RegistroAlterado(&q));
}

TEST_F(UKorvuTest, LookupsAndSessionValues)
{
    // The arguments are table, wanted column, key column, extra condition and key. The condition
    // is added to the key search: company 1 is in SP, so asking for UF = 'RJ' finds no row and
    // gives a null value.
    EXPECT_EQ(BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("CODIGO_EMPRESA"),
                         QString(), 1).toString(), QStringLiteral("Korvu Demo"));
    EXPECT_TRUE(BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("CODIGO_EMPRESA"),
                           QStringLiteral("UF = 'RJ'"), 1).isNull());
    // Fetches several columns at once, each read back as a parameter under its column name. No
    // matching row gives a null pointer, as company 2 does below, so test the result before using
    // it.
    auto reg = BuscaRegistro(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("CIDADE, UF, COMPLEMENTO"),
                             QStringLiteral("CODIGO_EMPRESA"), QString(), 1);
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->ParamByName(QStringLiteral("UF")).AsString(), QStringLiteral("SP"));
    EXPECT_EQ(reg->ParamByName(QStringLiteral("COMPLEMENTO")).AsString(), QString());
    EXPECT_FALSE(BuscaRegistro(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"), QString(), 2));

    // The setting's name is the name of a column, found in lower case too; an unknown one surfaces
    // as a database error and not as an empty value.
    EXPECT_EQ(LeConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt(), 1);
    EXPECT_THROW(LeConfiguracao(QStringLiteral("coluna_que_nao_existe")), EDatabaseError);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("KORVU DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA"));
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    EXPECT_EQ(RamoAtividadeEmpresa(1), QStringLiteral("INDUSTRIA"));
    EXPECT_EQ(RamoAtividadeEmpresa(9), QString());
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(77), 0);
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("KORVU"));
    EXPECT_EQ(CodigoUsuarioBanco(), 1);
    // The server's clock and this machine's are read at slightly different moments, so a gap of up
    // to four seconds either way is accepted.
    EXPECT_LT(std::abs(DataServidor().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_FALSE(LogotipoEmpresa().isNull());
    // A company without a logo gives a null image and no exception, so whoever draws it has to
    // check.
    db.Exec(QStringLiteral("UPDATE KORVU_FIS.EMPRESA SET LOGOTIPO = NULL"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    EXPECT_EQ(FormataNumeroTituloReceber(QStringLiteral("555"), QStringLiteral("-"), QString(), 1, 3), QStringLiteral("555-3"));
    EXPECT_TRUE(VerificaPermissaoAcao(QStringLiteral("print"), QStringLiteral("TF_Qualquer")));
}

TEST_F(UKorvuTest, BuscaValorFindsTheKeyOfEachType)
{
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_CHAVE (D DATE, N INTEGER, T VARCHAR(10), V NUMBER(10,2));"
                           "INSERT INTO KORVU_FIN.T_CHAVE VALUES ('2026-12-15', 4, 'ABC', 2.5);"));
    // key is a QVariant because its type decides how it is bound. A date must match with or
    // without a midnight time, and the text "4" must find the integer 4.
    struct Row { const char* name; const char* keyColumn; QVariant key; const char* column; QVariant expected; };
    const Row rows[] = {
        {"integer", "N", 4, "T", QStringLiteral("ABC")},
        {"text", "T", QStringLiteral("ABC"), "N", 4},
        {"text of a number", "N", QStringLiteral("4"), "T", QStringLiteral("ABC")},
        {"date", "D", QDate(2026, 12, 15), "N", 4},
        {"date and time at midnight", "D", QDateTime(QDate(2026, 12, 15), QTime(0, 0)), "N", 4},
        {"other date", "D", QDate(2026, 12, 16), "N", QVariant()},
        // A fractional key is bound as a number: as text it would carry the decimal comma.
        {"fractional number", "V", 2.5, "T", QStringLiteral("ABC")},
        {"other fractional number", "V", 2.25, "T", QVariant()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QVariant v = BuscaValor(QStringLiteral("KORVU_FIN.T_CHAVE"), QString::fromLatin1(r.column),
                                      QString::fromLatin1(r.keyColumn), QString(), r.key);
        // Null is compared separately because a null value and an empty string both turn into an
        // empty text. Comparing as text afterwards lets the integer types differ between the
        // driver and the table above.
        EXPECT_EQ(v.isNull(), r.expected.isNull());
        EXPECT_EQ(v.toString(), r.expected.toString());
    }
}

TEST_F(UKorvuTest, RegistroAlteradoSeesAModifiedBlobInEveryState)
{
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_BLOB (CHAVE INTEGER, NOME VARCHAR(20), FOTO BLOB);"
                           "INSERT INTO KORVU_FIN.T_BLOB VALUES (1, 'Um', X'0102');"));
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.T_BLOB"));
    q.CachedUpdates = true;
    q.Open();
    // The rest of the test depends on the column being seen as a blob; as an ordinary field,
    // writing the same bytes again would count as no change.
    ASSERT_EQ(q.FieldByName(QStringLiteral("FOTO")).DataType, ftBlob);
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));  // nothing written yet
    // The same bytes written again: a blob counts by its mark, not by comparing its contents.
    q.FieldByName(QStringLiteral("FOTO")).SetValue(QByteArray("\x01\x02", 2));
    EXPECT_TRUE(RegistroAlterado(&q));
    // Cancel ends the edit, so the next write is made in a new one; the last part repeats the
    // check on an inserted row.
    q.Cancel();
    q.Edit();
    q.FieldByName(QStringLiteral("FOTO")).SetValue(QByteArray("\x03", 1));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
    q.Insert();
    q.FieldByName(QStringLiteral("FOTO")).SetValue(QByteArray("\x03", 1));
    EXPECT_TRUE(RegistroAlterado(&q));
}

TEST_F(UKorvuTest, SubstituiNoSQLReplacesLineByLine)
{
    TQuery q;
    // The name TABELA is split across the two lines on purpose, T at the end of the first and
    // ABELA at the start of the second.
    q.SetSQL({QStringLiteral("SELECT * FROM KORVU_FIN.T"), QStringLiteral("ABELA WHERE X = :X AND Y = :X")});
    // An occurrence split over two lines is not found, with or without the line break in it.
    SubstituiNoSQL(q, QStringLiteral("TABELA"), QStringLiteral("OUTRA"));
    SubstituiNoSQL(q, QStringLiteral("T\nABELA"), QStringLiteral("OUTRA"));
    SubstituiNoSQL(q, QStringLiteral("T ABELA"), QStringLiteral("OUTRA"));
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("SELECT * FROM KORVU_FIN.T"), QStringLiteral("ABELA WHERE X = :X AND Y = :X")}));
    // Within a line every occurrence is replaced, on every line.
    SubstituiNoSQL(q, QStringLiteral(":X"), QStringLiteral(":Z"));
    // Plain text replacement with no regard for words: the T of SELECT is doubled as well. Each T
    // is replaced once, though the replacement contains T again.
    SubstituiNoSQL(q, QStringLiteral("T"), QStringLiteral("TT"));
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("SELECTT * FROM KORVU_FIN.TT"), QStringLiteral("ABELA WHERE X = :Z AND Y = :Z")}));
}

TEST_F(UKorvuTest, AbreConsultaGivesAnOpenQueryOnDataBaseThatTheCallerOwns)
{
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_CONSULTA (A INTEGER, B VARCHAR(5));"
                           "INSERT INTO KORVU_FIN.T_CONSULTA VALUES (1, 'um'); INSERT INTO KORVU_FIN.T_CONSULTA VALUES (2, 'dois');"));
    // The query comes back already open, with the text split at its line breaks into three SQL
    // lines. The unique_ptr closes and frees it when the caller lets go.
    std::unique_ptr<TQuery> q = AbreConsulta(QStringLiteral("SELECT A, B\n  FROM KORVU_FIN.T_CONSULTA\n WHERE A > 1"));
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->DatabaseName.toLower(), QStringLiteral("data_base"));
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("dois"));
    EXPECT_EQ(q->SQL().size(), 3);
    // The statement is run inside the call, so a bad table name throws here and the caller
    // receives no query.
    EXPECT_THROW(AbreConsulta(QStringLiteral("SELECT * FROM KORVU_FIN.NAO_EXISTE")), EDatabaseError);
}

TEST_F(UKorvuTest, VerificaPermissaoAcaoOfAUserWithSomeRightsAndNotOthers)
{
    // Existing rights are removed first, so that only these rows decide. The columns are user,
    // form and action, with '*' standing for all of them. OUTRO may do everything, which must not
    // help FINANCEIRO.
    db.Exec(QStringLiteral("DELETE FROM KORVU.PERMISSAO_ACAO;"
                           "INSERT INTO KORVU.PERMISSAO_ACAO VALUES ('FINANCEIRO', 'TF_Titulo_Pagar', 'print');"
                           "INSERT INTO KORVU.PERMISSAO_ACAO VALUES ('FINANCEIRO', '*', 'preview');"
                           "INSERT INTO KORVU.PERMISSAO_ACAO VALUES ('OUTRO', '*', '*');"));
    suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
    struct Row { const char* acao; const char* formulario; bool permitido; };
    // The function takes the action before the form, the reverse of the table's columns; the last
    // row swaps them and must be refused. Neither name depends on case, and 'preview' is allowed
    // on a form never listed because of the '*'.
    const Row rows[] = {
        {"print", "TF_Titulo_Pagar", true},
        {"PRINT", "tf_titulo_pagar", true},
        {"print", "TF_Titulo_Receber", false},
        {"preview", "TF_Titulo_Receber", true},
        {"delete", "TF_Titulo_Pagar", false},
        {"TF_Titulo_Pagar", "print", false},  // the action first, then the form
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.acao) + " / " + r.formulario);
        EXPECT_EQ(VerificaPermissaoAcao(QString::fromLatin1(r.acao), QString::fromLatin1(r.formulario)), r.permitido);
    }
}

TEST_F(UKorvuTest, NomeEmpresaOfAllCompaniesNeedsNoDatabase)
{
    TQuery q;
    q.DatabaseName = QStringLiteral("Sem_Banco");
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
}

TEST_F(UKorvuTest, HomologacaoBoletoWarnsWhenMissing)
{
    ScriptedDialogService dialogs;
    // While scope lives, messages go to the scripted service, which records them in place of
    // showing a window that would wait for a click.
    ScopedDialogService scope(dialogs);
    // The third argument is the account's sequence and the fourth the kind of collection, shown
    // with five digits: 7 becomes 00007.
    EXPECT_FALSE(VerificaHomologacaoBoleto(QStringLiteral("12345-6"), true, 3, 7));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Last().Caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.Last().Icon, DialogIcon::Warning);
    EXPECT_EQ(dialogs.Last().Text,
              QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta 12345-6, espécie de cobrança 00007"
                             " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"));
    // With false the answer is the same but no message appears. The count of one at the end covers
    // this call and the approved one after it.
    EXPECT_FALSE(VerificaHomologacaoBoleto(QStringLiteral("12345-6"), false, 3, 7));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (7, 3)"));
    EXPECT_TRUE(VerificaHomologacaoBoleto(QStringLiteral("12345-6"), true, 3, 7));
    EXPECT_EQ(dialogs.Shown().size(), 1);
}

TEST_F(UKorvuTest, ParametrosSessaoBDEReadsInOrderAndDeletes)
{
    // The third column sets the order, not the order of insertion: LANGUAGE with 1 comes before
    // USER NAME with 2. Only names starting with *BDE* are taken, without that prefix, so OUTRA
    // stays in the table.
    db.Exec(QStringLiteral("INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*USER NAME', 'x', 2);"
                           "INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*LANGUAGE', '3', 1);"
                           "INSERT INTO temp.KORVU_SESSION VALUES ('OUTRA', 'fica', 3);"));
    EXPECT_EQ(ParametrosSessaoBDE(), QStringLiteral("LANGUAGE=3\r\nUSER NAME=x\r\n"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(NAME) FROM temp.KORVU_SESSION")), QStringLiteral("OUTRA"));
    // The rows were deleted by the first read, so a second one finds nothing and returns an empty
    // text.
    EXPECT_EQ(ParametrosSessaoBDE(), QString());
}

}  // namespace
