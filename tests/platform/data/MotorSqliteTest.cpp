#include "platform/core/Exception.h"
#include "platform/data/TRowStore.h"
#include "platform/data/TSqliteEngine.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

// The embedded engine behind the seam: the class of a failure, the lock per key, the clock and the
// statements kept per connection, as the layers above rely on them.

namespace {

class MotorSqlite : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    std::unique_ptr<TSqliteEngine> motor = TSqliteEngine::Open(QDir(pasta.path()).filePath(QStringLiteral("SUITE.db")));
    std::unique_ptr<TSqliteEngine> outro = TSqliteEngine::Open(QDir(pasta.path()).filePath(QStringLiteral("SUITE.db")));

    void SetUp() override { motor->Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, TEXTO TEXT NOT NULL)")); }
};

EDatabaseError::TClasse classe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message.isEmpty());
        return e.Classe;
    }
    ADD_FAILURE() << "no failure";
    return EDatabaseError::TClasse::Outra;
}

TEST_F(MotorSqlite, AFailureHasItsClass)
{
    motor->Execute(QStringLiteral("INSERT INTO T VALUES (1, 'um')"));
    using C = EDatabaseError::TClasse;
    EXPECT_EQ(classe([&] { motor->Execute(QStringLiteral("INSERT INTO T VALUES (1, 'outro')")); }), C::Restricao);
    EXPECT_EQ(classe([&] { motor->Execute(QStringLiteral("INSERT INTO T VALUES (2, NULL)")); }), C::Restricao);
    EXPECT_EQ(classe([&] { motor->Prepare(QStringLiteral("SELECT * FROM NAO_EXISTE")); }), C::ObjetoAusente);
    EXPECT_EQ(classe([&] { motor->Prepare(QStringLiteral("SELECT NAO_EXISTE FROM T")); }), C::ObjetoAusente);
    EXPECT_EQ(classe([&] { motor->Prepare(QStringLiteral("SELEC 1")); }), C::Outra);
    // Another connection writing: this one's write meets the lock.
    outro->Begin();
    outro->Execute(QStringLiteral("UPDATE T SET TEXTO = 'dois' WHERE ID = 1"));
    motor->Execute(QStringLiteral("PRAGMA busy_timeout = 50"));
    EXPECT_EQ(classe([&] { motor->Execute(QStringLiteral("UPDATE T SET TEXTO = 'tres' WHERE ID = 1")); }), C::Bloqueado);
    outro->Rollback();
}

// The lock per key is a byte of the set's file beside the database: two connections (as two
// processes) never hold one key at once; other keys and sets stay free.
TEST_F(MotorSqlite, ALockPerKeyIsAFileBesideTheDatabase)
{
    EXPECT_EQ(motor->Folder(), QDir(pasta.path()).absolutePath());
    auto trava = motor->TryLock(QStringLiteral("registro-boleto"), 2408, QString());
    ASSERT_TRUE(trava);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral(".korvu-registro-boleto.lock"))));
    EXPECT_FALSE(outro->TryLock(QStringLiteral("registro-boleto"), 2408, QString()));
    EXPECT_FALSE(motor->TryLock(QStringLiteral("registro-boleto"), 2408, QString()));  // one holder, even in one process
    EXPECT_TRUE(outro->TryLock(QStringLiteral("registro-boleto"), 2409, QString()));
    EXPECT_TRUE(outro->TryLock(QStringLiteral("remessa"), 2408, QString()));
    trava.reset();
    EXPECT_TRUE(outro->TryLock(QStringLiteral("registro-boleto"), 2408, QString()));
}

// The server's clock is set through the engine; SYSDATE's function reads it on that connection only.
TEST_F(MotorSqlite, TheClockIsSetThroughTheEngine)
{
    const QDateTime fixo(QDate(2026, 3, 5), QTime(9, 15, 0, 500));
    motor->SetClock([fixo] { return fixo; });
    EXPECT_EQ(motor->Now(), QDateTime(QDate(2026, 3, 5), QTime(9, 15, 0)));
    auto st = motor->Prepare(QStringLiteral("SELECT korvu_sysdate()"));
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(st->Value(0).toString(), QStringLiteral("2026-03-05 09:15:00"));
    EXPECT_LE(qAbs(outro->Now().secsTo(QDateTime::currentDateTime())), 5);
    motor->SetClock({});
    EXPECT_LE(qAbs(motor->Now().secsTo(QDateTime::currentDateTime())), 5);
}

// A kept statement is prepared once per text; while it runs, the same text gets a second one.
TEST_F(MotorSqlite, AKeptStatementIsPreparedOncePerText)
{
    TEngine::TMantida& a = motor->Kept(QStringLiteral("SELECT 1"));
    TEngine::TMantida& b = motor->Kept(QStringLiteral("SELECT 1"));
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.instrucao.get(), b.instrucao.get());
    TEngine::TMantida& c = motor->Kept(QStringLiteral("SELECT 2"));
    EXPECT_NE(a.instrucao.get(), c.instrucao.get());
    EXPECT_EQ(&motor->Kept(QStringLiteral("SELECT 1")), &a);  // still there after another was added
}

// A reading lasts one step of a statement: what a routine reads inside it holds for every call of
// that step, and a step of its own, a write or an Execute begins another.
// A statement its user is done with is put aside and given again for the same text, as if
// prepared afresh: no values bound, not under way, holding no lock, compiled again when the table
// changed; the same text asked while one is under way is another statement.
TEST_F(MotorSqlite, AStatementPutAsideRunsAgainAsIfPreparedAfresh)
{
    motor->Execute(QStringLiteral("INSERT INTO T VALUES (1, 'um'), (2, 'dois')"));
    const QString texto = QStringLiteral("SELECT TEXTO FROM T WHERE ID = ?1");
    {
        auto st = motor->Prepare(texto);
        st->Bind(1, 2);
        ASSERT_TRUE(st->Step());  // left under way, with its value bound
        EXPECT_EQ(st->Value(0).toString(), u"dois");
    }
    // Another connection writes and commits: nothing of this one holds the database.
    outro->Execute(QStringLiteral("PRAGMA busy_timeout = 50"));
    outro->Execute(QStringLiteral("UPDATE T SET TEXTO = 'two' WHERE ID = 2"));
    {
        auto st = motor->Prepare(texto);
        EXPECT_FALSE(st->Step());  // no value bound: ID = NULL finds no row
        st->Reset();
        st->Bind(1, 1);
        ASSERT_TRUE(st->Step());
        auto outra = motor->Prepare(texto);
        outra->Bind(1, 2);
        ASSERT_TRUE(outra->Step());
        EXPECT_EQ(outra->Value(0).toString(), u"two");
        EXPECT_EQ(st->Value(0).toString(), u"um");
    }
    const QString todas = QStringLiteral("SELECT * FROM T WHERE ID = ?1");
    {
        auto st = motor->Prepare(todas);
        st->Bind(1, 1);
        ASSERT_TRUE(st->Step());
        EXPECT_EQ(st->ColumnCount(), 2);
    }
    motor->Execute(QStringLiteral("ALTER TABLE T ADD COLUMN EXTRA TEXT DEFAULT 'x'"));
    {
        auto st = motor->Prepare(todas);
        st->Bind(1, 1);
        ASSERT_TRUE(st->Step());
        EXPECT_TRUE(st->Recompiled());
        ASSERT_EQ(st->ColumnCount(), 3);
        EXPECT_EQ(st->ColumnName(2), u"EXTRA");
        EXPECT_EQ(st->Value(2).toString(), u"x");
    }
    // A statement that outlives its engine is let go with it.
    auto sozinho = TSqliteEngine::Open(QDir(pasta.path()).filePath(QStringLiteral("OUTRO.db")));
    auto st = sozinho->Prepare(QStringLiteral("SELECT 1"));
    ASSERT_TRUE(st->Step());
    sozinho.reset();
    st.reset();
}

struct TLeituras {
    TEngine* motor = nullptr;
    std::vector<quint64> vistas;
};

void anota(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* l = static_cast<TLeituras*>(sqlite3_user_data(ctx));
    l->vistas.push_back(l->motor->Reading());
    sqlite3_result_int(ctx, 0);
}

// A routine that reads by a statement of its own, then notes the reading.
void leDentro(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* l = static_cast<TLeituras*>(sqlite3_user_data(ctx));
    auto st = l->motor->Prepare(QStringLiteral("SELECT COUNT(*) FROM T"));
    st->Step();
    l->vistas.push_back(l->motor->Reading());
    sqlite3_result_int(ctx, 0);
}

// A routine that writes by a statement of its own.
void escreve(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* l = static_cast<TLeituras*>(sqlite3_user_data(ctx));
    auto st = l->motor->Prepare(QStringLiteral("UPDATE T SET TEXTO = TEXTO || '.' WHERE ID = 1"));
    st->Step();
    sqlite3_result_int(ctx, 0);
}

TEST_F(MotorSqlite, AReadingLastsOneStepOfAStatement)
{
    TLeituras l{motor.get(), {}};
    using TFuncao = void (*)(sqlite3_context*, int, sqlite3_value**);
    const std::pair<const char*, TFuncao> funcoes[] = {{"anota", anota}, {"le_dentro", leDentro}, {"escreve", escreve}};
    for (const auto& [nome, f] : funcoes)
        ASSERT_EQ(sqlite3_create_function(motor->Handle(), nome, 0, SQLITE_UTF8, &l, f, nullptr, nullptr), SQLITE_OK);
    motor->Execute(QStringLiteral("INSERT INTO T VALUES (1, 'um'), (2, 'dois')"));
    EXPECT_EQ(motor->Reading(), 0u);  // outside any step nothing may be kept

    struct TCaso {
        const char* nome;
        const char* sql;
        int passos;
        // per step, which notes share a reading (the same letter) and which do not
        std::vector<const char*> iguais;
    };
    const TCaso casos[] = {
        {"two calls of one row", "SELECT anota(), anota() FROM T WHERE ID = 1", 1, {"aa"}},
        {"a row per step", "SELECT anota() FROM T ORDER BY ID", 2, {"a", "b"}},
        {"a statement that reads inside a step", "SELECT anota(), le_dentro(), anota() FROM T WHERE ID = 1", 1, {"aaa"}},
        {"a statement that writes inside a step", "SELECT anota(), escreve(), anota() FROM T WHERE ID = 1", 1, {"ab"}},
    };
    quint64 anterior = 0;
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        l.vistas.clear();
        auto st = motor->Prepare(QString::fromLatin1(c.sql));
        int passos = 0;
        while (st->Step())
            ++passos;
        EXPECT_EQ(passos, c.passos);
        std::string letras;
        for (const char* g : c.iguais)
            letras += g;
        ASSERT_EQ(l.vistas.size(), letras.size());
        for (size_t i = 0; i < letras.size(); ++i) {
            EXPECT_NE(l.vistas[i], 0u);
            EXPECT_NE(l.vistas[i], anterior) << "a statement of its own reads afresh";
            for (size_t j = 0; j < i; ++j)
                EXPECT_EQ(l.vistas[i] == l.vistas[j], letras[i] == letras[j]) << i << " and " << j;
        }
        anterior = l.vistas.back();
        EXPECT_EQ(motor->Reading(), 0u);
    }
}

// A row goes into the store as the statement gives it, whichever part of a compound statement made
// it (each part gives its rows from a place of its own) and whatever the types of its cells.
TEST_F(MotorSqlite, EachPartOfACompoundStatementIsStoredAsItGivesItsRows)
{
    motor->Execute(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 40)"
                                  " INSERT INTO T SELECT I, 'texto ' || I FROM N"));
    const auto st = motor->Prepare(QStringLiteral(
        "SELECT ID, TEXTO, ID * 0.5, NULL, x'00ff' FROM T WHERE ID <= 20"
        " UNION ALL SELECT ID * 10, NULL, 'parte ' || ID, ID, NULL FROM T WHERE ID > 20"
        " UNION ALL SELECT 7, 'um', NULL, 1.25, 'x'"));
    TRowStore store(st->ColumnCount());
    std::vector<const uint8_t*> linhas;
    while (st->Step()) {
        store.BeginRow();
        st->AddRow(store);
        linhas.push_back(store.EndRow());
    }
    ASSERT_EQ(linhas.size(), 41u);
    for (int id = 1; id <= 40; ++id) {
        SCOPED_TRACE(id);
        const uint8_t* l = linhas[size_t(id - 1)];
        if (id <= 20) {
            EXPECT_EQ(store.Value(l, 0), QVariant::fromValue(qint64(id)));
            EXPECT_EQ(store.Value(l, 1), QVariant(QStringLiteral("texto %1").arg(id)));
            EXPECT_EQ(store.Value(l, 2), QVariant(id * 0.5));
            EXPECT_TRUE(store.IsNull(l, 3));
            EXPECT_EQ(store.Value(l, 4), QVariant(QByteArray("\x00\xff", 2)));
        } else {
            EXPECT_EQ(store.Value(l, 0), QVariant::fromValue(qint64(id * 10)));
            EXPECT_TRUE(store.IsNull(l, 1));
            EXPECT_EQ(store.Value(l, 2), QVariant(QStringLiteral("parte %1").arg(id)));
            EXPECT_EQ(store.Value(l, 3), QVariant::fromValue(qint64(id)));
            EXPECT_TRUE(store.IsNull(l, 4));
        }
    }
    const uint8_t* ultima = linhas.back();
    EXPECT_EQ(store.Value(ultima, 0), QVariant::fromValue(qint64(7)));
    EXPECT_EQ(store.Value(ultima, 1), QVariant(QStringLiteral("um")));
    EXPECT_TRUE(store.IsNull(ultima, 2));
    EXPECT_EQ(store.Value(ultima, 3), QVariant(1.25));
    EXPECT_EQ(store.Value(ultima, 4), QVariant(QStringLiteral("x")));
}

}  // namespace
