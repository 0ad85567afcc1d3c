// The one transaction guard: a transaction of its own, a savepoint inside an open one, rolled back
// unless committed; the opener's transaction cannot be ended by anyone inside it.
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// A type of its own, so that a case's catch takes only the exception thrown on purpose. A database
// error from a guard or an insert is not a Falha, passes the catch and fails the test.
struct Falha : std::runtime_error {
    Falha() : std::runtime_error("falha do formulário") {}
};

class TransactionGuardTest : public ::testing::Test {
public:
    // gtest builds a new fixture, and with it a new db, for each TEST_F, so the table is created
    // every time. The primary key matters: the case that inserts 19 twice needs the second insert
    // to fail.
    void SetUp() override { db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_GUARDA (CHAVE INTEGER PRIMARY KEY)")); }

    void Grava(int chave) const { Executa(QStringLiteral("INSERT INTO KORVU_FIN.T_GUARDA (CHAVE) VALUES (%1)").arg(chave)); }
    static void Executa(const QString& sql)
    {
        // The query is given a text and no database, so the cases rest on it reaching the same
        // connection as db: a guard on b has to cover what is written here.
        TQuery q;
        q.SetSQLText(sql);
        q.ExecSQL();
    }
    // The inner ORDER BY fixes the order of the joined keys, so 3 and 4 read "3,4" whichever came
    // first. GROUP_CONCAT over no rows is NULL, which IFNULL turns into the empty text the undone
    // cases expect.
    QString Gravadas() const { return db.Scalar(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CHAVE, ','), '') FROM (SELECT CHAVE FROM KORVU_FIN.T_GUARDA ORDER BY CHAVE)")); }

    TestDatabase db{false};
};

struct Caso {
    const char* nome;
    std::function<void(TransactionGuardTest&, TDatabase&)> passos;
    const char* gravadas;  // the keys stored once every guard has ended
};

TEST_F(TransactionGuardTest, Casos)
{
    using T = TransactionGuardTest;
    // Each case writes keys of its own (1, then 2, then 3 and 4, up to 20), so a stray key in a
    // failed comparison points to the case that wrote it.
    const QList<Caso> casos = {
        {"commit", [](T& t, TDatabase& b) {
             TTransactionGuard g(b);
             EXPECT_TRUE(g.Owner());
             t.Grava(1);
             g.Commit();
             EXPECT_FALSE(b.InTransaction());
         }, "1"},
        {"rollback on an exception", [](T& t, TDatabase& b) {
             try {
                 TTransactionGuard g(b);
                 t.Grava(2);
                 // Unwinding destroys g before the catch is entered, so the rollback is done by
                 // the time InTransaction is asked below.
                 throw Falha();
             } catch (const Falha&) {
             }
             EXPECT_FALSE(b.InTransaction());
         }, ""},
        {"nested savepoint released into the outer transaction", [](T& t, TDatabase& b) {
             TTransactionGuard externa(b);
             t.Grava(3);
             {
                 TTransactionGuard interna(b);
                 EXPECT_FALSE(interna.Owner());
                 t.Grava(4);
                 interna.Commit();
             }
             EXPECT_TRUE(b.InTransaction());  // the savepoint's release commits nothing yet
             EXPECT_EQ(b.OpenGuards(), 1);
             externa.Commit();
         }, "3,4"},
        {"nested savepoint rolled back, the outer writes kept", [](T& t, TDatabase& b) {
             TTransactionGuard externa(b);
             t.Grava(5);
             try {
                 TTransactionGuard interna(b);
                 t.Grava(6);
                 throw Falha();
             } catch (const Falha&) {
             }
             externa.Commit();
         }, "5"},
        {"a released savepoint goes with the outer rollback", [](T& t, TDatabase& b) {
             TTransactionGuard externa(b);
             // Locals end in reverse order: interna, already committed, goes first, then externa
             // without a Commit. Its rollback takes 7 along, though the savepoint that held it was
             // released.
             TTransactionGuard interna(b);
             t.Grava(7);
             interna.Commit();
         }, ""},
        {"three levels, the middle one rolled back", [](T& t, TDatabase& b) {
             TTransactionGuard externa(b);
             t.Grava(8);
             {
                 TTransactionGuard meio(b);
                 t.Grava(9);
                 // dentro's commit only hands 10 to meio. At the closing brace meio ends
                 // uncommitted and undoes 9 and 10 together; 8, written before it began, stays.
                 TTransactionGuard dentro(b);
                 t.Grava(10);
                 dentro.Commit();
             }
             externa.Commit();
         }, "8"},
        {"an outer guard cannot commit before its inner one", [](T& t, TDatabase& b) {
             TTransactionGuard externa(b);
             TTransactionGuard interna(b);
             t.Grava(11);
             // The refused Commit must leave both guards usable: the two commits in the right
             // order then store 11.
             EXPECT_THROW(externa.Commit(), EDatabaseError);
             interna.Commit();
             externa.Commit();
         }, "11"},
        {"a child's commit of the opener's transaction refused", [](T& t, TDatabase& b) {
             TTransactionGuard assistente(b);
             t.Grava(12);
             EXPECT_THROW(b.Commit(), EDatabaseError);
             EXPECT_TRUE(b.InTransaction());
             // the opener ends it: here without commit
         }, ""},
        {"a child's rollback of the opener's transaction refused", [](T& t, TDatabase& b) {
             TTransactionGuard assistente(b);
             t.Grava(13);
             EXPECT_THROW(b.Rollback(), EDatabaseError);
             assistente.Commit();
         }, "13"},
        {"a child's COMMIT statement alone refused", [](T& t, TDatabase& b) {
             TTransactionGuard assistente(b);
             t.Grava(14);
             EXPECT_THROW(T::Executa(QStringLiteral("COMMIT")), EDatabaseError);
             EXPECT_TRUE(b.InTransaction());
         }, ""},
        {"a block's COMMIT inside a guard ends only the block's writes", [](T&, TDatabase& b) {
             TTransactionGuard assistente(b);
             T::Executa(QStringLiteral("BEGIN INSERT INTO KORVU_FIN.T_GUARDA (CHAVE) VALUES (15); COMMIT; END;"));
             EXPECT_TRUE(b.InTransaction());
             EXPECT_EQ(b.OpenGuards(), 1);
         }, ""},
        {"a block's ROLLBACK inside a guard undoes only the block", [](T& t, TDatabase& b) {
             TTransactionGuard assistente(b);
             t.Grava(16);
             T::Executa(QStringLiteral("BEGIN INSERT INTO KORVU_FIN.T_GUARDA (CHAVE) VALUES (17); ROLLBACK; END;"));
             assistente.Commit();
         }, "16"},
        {"a block's COMMIT outside a transaction commits the block", [](T&, TDatabase& b) {
             T::Executa(QStringLiteral("BEGIN INSERT INTO KORVU_FIN.T_GUARDA (CHAVE) VALUES (18); COMMIT; END;"));
             EXPECT_FALSE(b.InTransaction());
         }, "18"},
        {"a block failing before its COMMIT leaves nothing of it", [](T&, TDatabase& b) {
             // The second 19 breaks the primary key, so the block stops before its COMMIT and the
             // first 19 has to go too.
             EXPECT_THROW(T::Executa(QStringLiteral("BEGIN INSERT INTO KORVU_FIN.T_GUARDA (CHAVE) VALUES (19);"
                                                    " INSERT INTO KORVU_FIN.T_GUARDA (CHAVE) VALUES (19); COMMIT; END;")),
                          EDatabaseError);
             EXPECT_FALSE(b.InTransaction());
         }, ""},
        {"a caller's own transaction: the guard is a savepoint in it", [](T& t, TDatabase& b) {
             b.StartTransaction();
             {
                 TTransactionGuard formulario(b);
                 EXPECT_FALSE(formulario.Owner());
                 t.Grava(20);
                 formulario.Commit();
             }
             EXPECT_TRUE(b.InTransaction());
             b.Rollback();  // the caller's to end: no guard is open
         }, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.T_GUARDA"));
        c.passos(*this, db.Database());
        // Every case shares one database, so a transaction or guard left open would carry over
        // into the next one. Both are checked before the table is read.
        EXPECT_FALSE(db.Database().InTransaction());
        EXPECT_EQ(db.Database().OpenGuards(), 0);
        EXPECT_EQ(Gravadas(), QString::fromLatin1(c.gravadas));
    }
}

// Two components on one connection (the host's and the module's): a guard opened through one
// holds the transaction for the other too.
TEST_F(TransactionGuardTest, OutroComponenteDaMesmaConexaoNaoConfirma)
{
    TDatabase outro;
    outro.DatabaseName = QStringLiteral("Outro_Componente");
    // Both components now work on one connection, so whether a guard is open has to be known per
    // connection: outro has opened none when its Commit is refused. Its own guard is then a
    // savepoint in g's transaction, and since g ends without a Commit, 21 is gone.
    outro.SetHandle(db.Handle());
    {
        TTransactionGuard g(db.Database());
        Grava(21);
        EXPECT_THROW(outro.Commit(), EDatabaseError);
        TTransactionGuard pelaOutra(outro);
        EXPECT_FALSE(pelaOutra.Owner());
        pelaOutra.Commit();
    }
    EXPECT_EQ(Gravadas(), QString());
}

}  // namespace
