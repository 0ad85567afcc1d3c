// Two workstations on one row: an update writes what its user changed, on the condition that the
// row still holds what was read, and a row changed or deleted meanwhile is refused, nothing written.
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/AlteracaoConcorrente.h"
#include "platform/data/TUpdateSQL.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the rewriting as plain text, with no database: the result must match character by
// character, parentheses included. The condition uses DECODE rather than = because DECODE takes
// two nulls as equal, so a column read as null still matches while it is null.
TEST(CondicionaAlteracao, StatementsAsWritten)
{
    // In the first case only B changed: the assignments of A and C are dropped, B keeps its NVL,
    // and the condition compares the column with the bare :OLD_B. An assignment that names no
    // field, such as D = SYSDATE, stays but adds no condition. With nothing changed, A = A keeps
    // the statement valid, so it can still tell whether the row is there.
    struct {
        const char* nome;
        const char* sql;
        QStringList alterados;
        const char* esperado;  // "" when the statement is not narrowed
    } casos[] = {
        {"só a coluna alterada, com o valor lido na condição",
         "/*PRG #1*/ UPDATE T SET A = :A, B = NVL(:B, 0), C = TRUNC(:C) WHERE K = :OLD_K", {"B"},
         "/*PRG #1*/ UPDATE T SET B = NVL(:B, 0) WHERE (K = :OLD_K) AND DECODE(B, :OLD_B, 1, 0) = 1"},
        {"duas colunas", "UPDATE T SET A = :A, B = :B WHERE K = :OLD_K", {"A", "B"},
         "UPDATE T SET A = :A, B = :B WHERE (K = :OLD_K) AND DECODE(A, :OLD_A, 1, 0) = 1 AND DECODE(B, :OLD_B, 1, 0) = 1"},
        {"nada alterado: só encontra a linha", "UPDATE T SET A = :A, B = :B WHERE K = :OLD_K", {},
         "UPDATE T SET A = A WHERE (K = :OLD_K)"},
        {"coluna de outro nome: a expressão sobre os valores lidos", "UPDATE T SET A = :X || :Y WHERE K = :OLD_K", {"Y"},
         "UPDATE T SET A = :X || :Y WHERE (K = :OLD_K) AND DECODE(A, :OLD_X || :OLD_Y, 1, 0) = 1"},
        {"atribuição sem campo vai com as alteradas", "UPDATE T SET A = :A, D = SYSDATE, B = :B WHERE K = :OLD_K", {"A"},
         "UPDATE T SET A = :A, D = SYSDATE WHERE (K = :OLD_K) AND DECODE(A, :OLD_A, 1, 0) = 1"},
        {"vírgulas dentro de funções e textos", "UPDATE T SET A = DECODE(:A, 'x,y', 1, 2), B = :B WHERE K = :OLD_K", {"A"},
         "UPDATE T SET A = DECODE(:A, 'x,y', 1, 2) WHERE (K = :OLD_K) AND DECODE(A, :OLD_A, 1, 0) = 1"},
        {"condição composta fica entre parênteses", "UPDATE T SET A = :A WHERE K = :OLD_K OR 1 = 1", {"A"},
         "UPDATE T SET A = :A WHERE (K = :OLD_K OR 1 = 1) AND DECODE(A, :OLD_A, 1, 0) = 1"},
        {"bloco: não se mexe", "BEGIN P(:A); END;", {"A"}, ""},
        {"sem condição: não se mexe", "UPDATE T SET A = :A", {"A"}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList alterados = c.alterados;
        // The callback answers, field by field, whether the user changed it; names are matched
        // without regard to case.
        EXPECT_EQ(CondicionaAlteracao(QString::fromUtf8(c.sql), [&](const QString& f) { return alterados.contains(f, Qt::CaseInsensitive); }),
                  QString::fromUtf8(c.esperado));
    }
    // A field the query reads as an expression is written without a condition on what was read.
    EXPECT_EQ(CondicionaAlteracao(QStringLiteral("UPDATE T SET A = :A, U = :U WHERE K = :OLD_K"), [](const QString&) { return true; },
                                  [](const QString& f) { return f != u"U"; }),
              QStringLiteral("UPDATE T SET A = :A, U = :U WHERE (K = :OLD_K) AND DECODE(A, :OLD_A, 1, 0) = 1"));
    // One select list with the ways a field can arise: qualified and bare columns, I.*, and
    // expressions or columns under an alias, with and without AS.
    const QString consulta = QStringLiteral(
        "SELECT I.K, I.A, B, I.*, DECODE(I.U, 'P', 'KG', I.U) U, I.EXPEDIDO E, NVL(I.V, 0) AS V, 'x' W FROM T I"
        " WHERE I.K > 0 AND A = 1 ORDER BY I.K");
    // Z is not named in the list, so only I.* can account for it. U is refused although I.* could
    // also bring a column of that name, since the alias of the DECODE decides. E is a plain column
    // but renamed, so the field name is not the column's.
    const struct { const char* campo; bool daColuna; } campos[] = {
        {"K", true}, {"A", true}, {"B", true}, {"Z", true}, {"U", false}, {"E", false}, {"V", false}, {"W", false}};
    for (const auto& c : campos)
        EXPECT_EQ(CampoLidoDaColuna(consulta, QLatin1String(c.campo)), c.daColuna) << c.campo;
    // A leading comment, a leading space or lower case does not hide an UPDATE or DELETE; a block
    // is not taken for one.
    EXPECT_TRUE(InstrucaoDeLinha(QStringLiteral("/*PRG #4049*/ DELETE FROM T WHERE K = 1")));
    EXPECT_TRUE(InstrucaoDeLinha(QStringLiteral(" update T set A = 1 where K = 1")));
    EXPECT_FALSE(InstrucaoDeLinha(QStringLiteral("BEGIN P(:A); END;")));
}

// The table and its two rows are made anew for each test, so what one test changes or deletes does
// not reach the next.
class RegistroAlteradoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral(
            "CREATE TABLE KORVU_FIN.T_TITULO (CHAVE INTEGER PRIMARY KEY, OBSERVACAO VARCHAR(40), VALOR NUMBER(15,2),"
            " RECEBIDO NUMBER(15,2), VENCIMENTO DATE);"
            "INSERT INTO KORVU_FIN.T_TITULO VALUES (1, 'Um', 100, 0, '2026-12-20');"
            "INSERT INTO KORVU_FIN.T_TITULO VALUES (2, 'Dois', 200, 0, '2026-12-21');"));
    }
    QString linha(int chave) const
    {
        // The whole row as one text, so that a single comparison also catches a column written by
        // mistake; row 1 starts as Um:100:0:2026-12-20. IFNULL is there because one null operand
        // would make the whole concatenation null.
        return db.Scalar(QStringLiteral("SELECT IFNULL(OBSERVACAO, '') || ':' || VALOR || ':' || RECEBIDO || ':' || VENCIMENTO"
                                        " FROM KORVU_FIN.T_TITULO WHERE CHAVE = %1").arg(chave));
    }
    // The other workstation writes straight to the table.
    void outro(const QString& sql) const { db.Exec(sql); }
    TestDatabase db{false};
};

// How each writer of a row meets another workstation's change.
struct TEscritor {
    const char* nome;
    std::function<void(TQuery&, TUpdateSQL&)> prepara;
    // Tells grava and exclui that Post or Delete is not enough and ApplyUpdates must follow.
    bool cached;
};

// Each test below runs once for every entry. The last one leaves its TUpdateSQL untouched and
// gives only a table name, so its statements have to be built from the table.
const TEscritor kEscritores[] = {
    {"objeto de atualização, alterações em cache",
     [](TQuery& q, TUpdateSQL& u) {
         // The list's two strings form one statement. Its NVL and TRUNC wrap the new values, which
         // exercises the rewriting with expressions; the next writer assigns bare parameters.
         u.ModifySQL = {QStringLiteral("UPDATE KORVU_FIN.T_TITULO SET OBSERVACAO = :OBSERVACAO, VALOR = NVL(:VALOR, 0),"),
                        QStringLiteral(" RECEBIDO = NVL(:RECEBIDO, 0), VENCIMENTO = TRUNC(:VENCIMENTO) WHERE CHAVE = :OLD_CHAVE")};
         u.DeleteSQL = {QStringLiteral("DELETE FROM KORVU_FIN.T_TITULO WHERE CHAVE = :OLD_CHAVE")};
         q.UpdateObject = &u;
         q.CachedUpdates = true;
     },
     true},
    {"objeto de atualização, gravação imediata",
     [](TQuery& q, TUpdateSQL& u) {
         u.ModifySQL = {QStringLiteral("UPDATE KORVU_FIN.T_TITULO SET OBSERVACAO = :OBSERVACAO, VALOR = :VALOR, RECEBIDO = :RECEBIDO,"
                                       " VENCIMENTO = :VENCIMENTO WHERE CHAVE = :OLD_CHAVE")};
         u.DeleteSQL = {QStringLiteral("DELETE FROM KORVU_FIN.T_TITULO WHERE CHAVE = :OLD_CHAVE")};
         q.UpdateObject = &u;
     },
     false},
    {"instruções geradas da tabela",
     [](TQuery& q, TUpdateSQL&) { q.UpdateTableName = QStringLiteral("KORVU_FIN.T_TITULO"); }, false},
};

// WithParamInterface is used instead of TestWithParam because the fixture already brings in
// ::testing::Test, which may be inherited only once.
class RegistroAlteradoPorEscritor : public RegistroAlteradoTest, public ::testing::WithParamInterface<TEscritor> {
protected:
    // Reads the row into the query, so whatever a test does through outro after this call counts
    // as a change made after the reading. CHAVE is marked as key by adding the flag, keeping the
    // field's others.
    void abre(TQuery& q, TUpdateSQL& u, int chave)
    {
        q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.T_TITULO WHERE CHAVE = %1").arg(chave));
        GetParam().prepara(q, u);
        q.Open();
        q.FieldByName(QStringLiteral("CHAVE")).ProviderFlags |= pfInKey;
    }
    // A refusal can come from Post or, with cached updates, from ApplyUpdates, so callers guard
    // the whole call. When ApplyUpdates throws, CommitUpdates is not reached.
    void grava(TQuery& q)
    {
        q.Post();
        if (GetParam().cached) {
            q.ApplyUpdates();
            q.CommitUpdates();
        }
    }
    // No CommitUpdates here: the one test that uses this expects the deletion to throw.
    void exclui(TQuery& q)
    {
        q.Delete();
        if (GetParam().cached)
            q.ApplyUpdates();
    }
};

TEST_P(RegistroAlteradoPorEscritor, ChangeOverAnothersKeepsBoth)
{
    TQuery q;
    TUpdateSQL u;
    abre(q, u, 1);
    // The query still holds RECEBIDO as 0. Writing every column back would undo the 100; the
    // expected text below shows that only OBSERVACAO was written.
    outro(QStringLiteral("UPDATE KORVU_FIN.T_TITULO SET RECEBIDO = 100 WHERE CHAVE = 1"));  // settled meanwhile
    q.Edit();
    q.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("Observado"));
    grava(q);
    EXPECT_EQ(linha(1), QStringLiteral("Observado:100:100:2026-12-20"));
    // A second change of the same row by the same workstation holds what it wrote.
    q.Edit();
    // Another column this time, so the expected row must carry the first change, the other
    // workstation's 100 and the new date together.
    q.FieldByName(QStringLiteral("VENCIMENTO")).SetAsDate(QDate(2026, 12, 30));
    grava(q);
    EXPECT_EQ(linha(1), QStringLiteral("Observado:100:100:2026-12-30"));
}

TEST_P(RegistroAlteradoPorEscritor, SameColumnChangedMeanwhileIsRefused)
{
    struct {
        const char* nome;
        const char* outro;
        // Changes the same column as the other workstation, except in the last case, where the row
        // is gone. For VALOR, 200 was read, the other wrote 250 and the user wants 300: the
        // condition on 200 finds no row.
        std::function<void(TQuery&)> altera;
    } casos[] = {
        {"observação dos dois", "UPDATE KORVU_FIN.T_TITULO SET OBSERVACAO = 'Primeiro' WHERE CHAVE = 2",
         [](TQuery& q) { q.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("Segundo")); }},
        {"valor dos dois", "UPDATE KORVU_FIN.T_TITULO SET VALOR = 250 WHERE CHAVE = 2",
         [](TQuery& q) { q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(300); }},
        {"vencimento dos dois", "UPDATE KORVU_FIN.T_TITULO SET VENCIMENTO = '2027-01-05' WHERE CHAVE = 2",
         [](TQuery& q) { q.FieldByName(QStringLiteral("VENCIMENTO")).SetAsDate(QDate(2027, 1, 10)); }},
        {"linha excluída", "DELETE FROM KORVU_FIN.T_TITULO WHERE CHAVE = 2",
         [](TQuery& q) { q.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("Segundo")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Row 2 was changed or deleted by the case before; deleting first lets the insert work
        // after either.
        db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.T_TITULO WHERE CHAVE = 2;"
                               "INSERT INTO KORVU_FIN.T_TITULO VALUES (2, 'Dois', 200, 0, '2026-12-21')"));
        TQuery q;
        TUpdateSQL u;
        abre(q, u, 2);
        outro(QString::fromUtf8(c.outro));
        // Taken after the other's write and before the attempt, so the comparison at the end shows
        // that the refused change left no trace.
        const QString depoisDoOutro = linha(2);
        q.Edit();
        c.altera(q);
        try {
            grava(q);
            ADD_FAILURE() << "gravado por cima";
        } catch (const ERegistroAlterado& e) {
            // The text is compared whole, and is the same whether the row was changed or deleted.
            EXPECT_EQ(e.Message, QStringLiteral("Registro alterado por outro usuário depois de lido: nada foi gravado. "
                                                "Recarregue o registro e repita a alteração."));
        }
        EXPECT_EQ(linha(2), depoisDoOutro);
        // A refusal must not leave a transaction open, whichever way the writer saves.
        EXPECT_FALSE(db.Database().InTransaction());
    }
}

// A DELETE that finds no row is no error to the database, so the refusal has to come from noticing
// that nothing was deleted.
TEST_P(RegistroAlteradoPorEscritor, DeleteOfARowGoneIsRefused)
{
    TQuery q;
    TUpdateSQL u;
    abre(q, u, 1);
    outro(QStringLiteral("DELETE FROM KORVU_FIN.T_TITULO WHERE CHAVE = 1"));
    EXPECT_THROW(exclui(q), ERegistroAlterado);
    // The one row left is row 2: the refused deletion touched no other.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.T_TITULO")), QStringLiteral("1"));
}

// Tests are named by index, 0 to 2, because GoogleTest accepts only letters, digits and
// underscores in these names, and the writers' own have spaces and accents.
INSTANTIATE_TEST_SUITE_P(Escritores, RegistroAlteradoPorEscritor, ::testing::ValuesIn(kEscritores),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
