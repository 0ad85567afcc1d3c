#pragma once

#include <QString>

// What every text search of the module ("Contendo", "Iniciado", "Finalizado") binds and writes:
// the typed text taken as the characters it is ("50%" finds "50%", "A_B" does not find "AXB"),
// between the operator's wildcards, compared by LIKE with the escape clause that makes the
// escapes hold. The same text on both engines: the backslash is the escape character named in
// the clause, never the engine's default.
namespace PadraoLike {

// "Contendo", "Iniciado" and "Finalizado": the operators that compare a text by a pattern.
bool EhOperador(const QString& operador);

// The typed text as characters of a pattern: '\', '%' and '_' each after a '\'.
QString Escapa(const QString& texto);

// The value bound for an operator: for the three, the escaped text with '%' around, after or
// before it; for any other, the text as it is.
QString Valor(const QString& operador, const QString& texto);

// What the comparison's SQL operator is: "LIKE" for the three, the operator itself otherwise.
QString OperadorSql(const QString& operador);

// " ESCAPE '\'", written after a bound pattern.
QString ClausulaEscape();

// The comparison with ":parametro" for an SQL operator ("LIKE" gets the escape clause).
QString Comparacao(const QString& operadorSql, const QString& parametro);

// Each "LIKE :parametro" of a line that lacks the escape clause gets it; any other comparison
// with the parameter stays as it is. Applied again, the line does not change.
QString ComEscape(const QString& linha, const QString& parametro);

}  // namespace PadraoLike
