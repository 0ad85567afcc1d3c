#pragma once

// The one reading of a statement's text that knows what is not code in it: quoted text ('...' a
// literal, "..." a name, a doubled quote standing for itself inside either), line comments (-- to
// the end of the line) and block comments (/* ... */). Every scanner of SQL text walks past these
// with it: the parameters of a statement, the UPDATE of the concurrency check, the server's
// placeholders, the dialect's tokens and the statements of the schema files.

#include <QString>

namespace TrechoSql {

enum class TTipo { Nenhum, Texto, Nome, ComentarioLinha, ComentarioBloco };

struct TTrecho {
    TTipo Tipo = TTipo::Nenhum;  // Nenhum: no quoted text or comment starts at the position
    qsizetype Fim = 0;           // the position after it; a line comment ends before its line break
    bool Fechado = true;         // false: a quote or a block comment never closed runs to the end
};

// The quoted text or comment that starts at position i of s (i < s.size()).
TTrecho Em(const QString& s, qsizetype i);
// Where the quoted text or comment starting at i ends; i itself when none starts there.
qsizetype Fim(const QString& s, qsizetype i);
// The text with its comments taken out and its blanks folded to one; quoted text stays as written.
QString SemComentarios(const QString& s);

}  // namespace TrechoSql
