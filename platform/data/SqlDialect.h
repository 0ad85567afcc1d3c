#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace OracleDialect {

namespace detail {
struct Token;
class TReescrita;
}  // namespace detail

// What one engine writes of the suite's Oracle text: its forms of the built-ins, routines, names,
// types and locks that the adapter rewrites (OracleDialect::Translate). One class per engine
// (SqliteDialect.h, PostgresDialect.h); an engine gives its own (TEngine::Dialect()), and
// Motores::Dialeto gives the one of a target.
class TSqlDialect {
public:
    virtual ~TSqlDialect();

    // The database a refusal names ("banco de dados embutido").
    virtual QString Lugar() const = 0;
    // The rewriting of one statement's tokens for this engine.
    virtual std::unique_ptr<detail::TReescrita> Reescrita(std::vector<detail::Token> tokens) const = 0;
    // The engine's function of a routine the module names ("KORVU.SET_ROLE"), "" when it has none.
    virtual QString RotinaRegistrada(const QString& nome) const = 0;
    // A table of the suite (schema "KORVU_COOP", table "PROPRIEDADE_RURAL") as the engine's own SQL
    // names it.
    virtual QString Tabela(const QString& schema, const QString& tabela) const = 0;
};

}  // namespace OracleDialect
