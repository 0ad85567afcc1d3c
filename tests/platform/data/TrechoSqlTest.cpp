// Quoted text and comments in a statement's text, as every scanner of SQL walks past them.
#include "platform/data/TParams.h"
#include "platform/data/TrechoSql.h"

#include <gtest/gtest.h>

namespace {

using TrechoSql::TTipo;

TEST(TrechoSql, CadaTrechoEOndeTermina)
{
    // inicio is where the scan starts and fim the index just past the piece. In 'it''s' the
    // doubled quote stays inside, the closing one is at 6 and fim is 7. A line comment stops
    // before its newline and counts as closed at the end of the text; where no piece begins, fim
    // equals inicio.
    const struct {
        const char* sql;
        qsizetype inicio;
        TTipo tipo;
        qsizetype fim;
        bool fechado;
    } casos[] = {
        {"SELECT 'abc' FROM DUAL", 7, TTipo::Texto, 12, true},
        {"'it''s' x", 0, TTipo::Texto, 7, true},
        {"'''' x", 0, TTipo::Texto, 4, true},
        {"\"NOME \"\"A\"\"\" x", 0, TTipo::Nome, 12, true},
        {"'sem fim", 0, TTipo::Texto, 8, false},
        {"\"sem fim", 0, TTipo::Nome, 8, false},
        {"a -- nota\nb", 2, TTipo::ComentarioLinha, 9, true},
        {"a -- até o fim", 2, TTipo::ComentarioLinha, 14, true},
        {"a /* x */ b", 2, TTipo::ComentarioBloco, 9, true},
        {"a /* sem fim", 2, TTipo::ComentarioBloco, 12, false},
        {"a - b", 2, TTipo::Nenhum, 2, true},
        {"a / b", 2, TTipo::Nenhum, 2, true},
        {"a -", 2, TTipo::Nenhum, 2, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.sql);
        // Positions count the QString's characters, not UTF-8 bytes: "a -- até o fim" ends at 14,
        // though it takes 15 bytes.
        const QString sql = QString::fromUtf8(k.sql);
        const TrechoSql::TTrecho t = TrechoSql::Em(sql, k.inicio);
        EXPECT_EQ(t.Tipo, k.tipo);
        EXPECT_EQ(t.Fim, k.fim);
        EXPECT_EQ(t.Fechado, k.fechado);
        EXPECT_EQ(TrechoSql::Fim(sql, k.inicio), k.fim);
    }
}

TEST(TrechoSql, SemComentariosGuardaOsTextos)
{
    // Runs of blanks, tabs and newlines outside quotes shrink to one space as the comments go,
    // while the -- inside '--x' is kept.
    EXPECT_EQ(TrechoSql::SemComentarios(QStringLiteral("SELECT  A, -- a coluna\n  '--x' /* nada */ FROM\tT")),
              QStringLiteral("SELECT A, '--x' FROM T"));
    EXPECT_EQ(TrechoSql::SemComentarios(QStringLiteral("/* só */")), QString());
    EXPECT_EQ(TrechoSql::SemComentarios(QStringLiteral("X = \"a/*b\" -- fim")), QStringLiteral("X = \"a/*b\""));
}

// A name in double quotes with a doubled quote inside is one name: what follows inside it is
// no parameter.
TEST(TrechoSql, ParametrosForaDeTextosEComentarios)
{
    EXPECT_EQ(TParams::NamesInSQL(QStringLiteral("SELECT \"A\"\":X\" FROM T WHERE B = :B")), QStringList{QStringLiteral("B")});
    // Only C and E are left, in the order they appear: the line comment that hides :D ends at the
    // newline, so :E counts again.
    EXPECT_EQ(TParams::NamesInSQL(QStringLiteral("SELECT 'it''s :NAO' FROM T WHERE C = :C -- :D\n AND E = :E /* :F */")),
              (QStringList{QStringLiteral("C"), QStringLiteral("E")}));
}

}  // namespace
