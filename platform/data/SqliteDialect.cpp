#include "platform/data/SqliteDialect.h"

#include "platform/data/OracleRewriter.h"
#include "platform/data/SqlDialect.h"

namespace OracleDialect {

namespace {

using namespace detail;

// Schemas whose tables the embedded database keeps in its main file.
bool NoArquivoPrincipal(const QString& schema)
{
    return schema.compare(QLatin1String("KORVU_COOP"), Qt::CaseInsensitive) == 0
           || schema.compare(QLatin1String("KORVU_PEC"), Qt::CaseInsensitive) == 0;
}

class TReescritaSqlite final : public TReescrita {
public:
    using TReescrita::TReescrita;

protected:
    QString Embutida(const QString& nome) const override { return nome; }

    // the master database's tables live in the main file under their qualified names
    // (schema.table@MASTER -> main.MASTER_SCHEMA_TABLE: the attached files already take SQLite's
    // limit of attached databases)
    void TabelaDoMestre(Token& schema, Token& tabela) const override
    {
        tabela.text = tabela.up = QStringLiteral("MASTER_%1_%2").arg(schema.up, tabela.up);
        schema.text = schema.up = QStringLiteral("main");
    }

    void ChamadaDeUmNome(Token& tok) const override
    {
        const QString fn = RegisteredRoutine(tok.up);
        if (!fn.isEmpty())
            tok.Set(fn);
    }

    // DATE '2024-03-05' is the ISO text the embedded database keeps
    void LiteralDeData(Token&) const override {}

    QString ProcedimentoDeUmNome(const Token& tok) const override { return SqliteNameFor(tok.up); }

    QString Rotina(const QString& nome, bool chamada) const override
    {
        const QString fn = RegisteredRoutine(nome);
        if (fn.isEmpty() && chamada)
            return SqliteNameFor(nome);
        return fn;
    }

    // KORVU_COOP.X and KORVU_PEC.X -> main.X; a global temporary table (KORVU.CLAUSULA_IN) -> temp.CLAUSULA_IN:
    // the connection's own rows.
    void Esquema(int p) override
    {
        Token& tok = S(p);
        if (NoArquivoPrincipal(tok.up))
            tok.Set(QStringLiteral("main"));
        else if (Valid(p + 2) && S(p + 2).kind == Tk::Ident && !S(p + 2).replaced && IsTemporaryTable(tok.up, S(p + 2).up))
            tok.Set(QStringLiteral("temp"));
    }

    // SQLite locks the whole database for a writer: the clause goes.
    void ParaAtualizar(int p) override { EraseClause(p, Count() - 1); }

    // korvu_concat takes each value as Oracle's text of it
    bool ConcatenaComoTexto() const override { return false; }

    void ReescritasDoMotor() override { RewriteNvl(); }

    // ----- NVL(a, b) of a column -> CASE WHEN a <> '' THEN a ELSE b END: SQLite runs it
    // without a function call and without copying the value. Oracle's NVL takes the empty text as
    // NULL, which "a <> ''" does too (NULL <> '' is not true); a number, a date or a blob is never
    // equal to ''; and a CASE, like a function, gives its value no affinity, so the comparisons of
    // an outer query stay as they were. Any other first argument keeps the function, which
    // evaluates it once.
    bool IsColumnReference(int from, int to) const
    {
        for (int q = from; q <= to; ++q) {
            const Token& tok = S(q);
            if (tok.replaced || !tok.prefix.isEmpty() || !tok.suffix.isEmpty() || !tok.late.isEmpty())
                return false;
            const bool name = (q - from) % 2 == 0;
            if (name ? !((tok.kind == Tk::Ident && !Reserved().contains(tok.up) && tok.up != QLatin1String("NULL")
                          && tok.up != QLatin1String("ROWNUM") && tok.up != QLatin1String("LEVEL"))
                         || tok.kind == Tk::QIdent)
                     : !IsOp(q, "."))
                return false;
        }
        return (to - from) % 2 == 0;
    }

    void RewriteNvl()
    {
        for (int p = 0; p < Count(); ++p) {
            if (!IsWord(p, "NVL") || IsOp(p - 1, ".") || !IsOp(p + 1, "(") || S(p).replaced)
                continue;
            const int open = p + 1, close = match_[open];
            int comma = -1, commas = 0;
            for (int q = open + 1; q < close; ++q)
                if (depth_[q] == depth_[open] + 1 && IsOp(q, ",")) {
                    comma = q;
                    ++commas;
                }
            if (commas != 1 || comma == open + 1 || !IsColumnReference(open + 1, comma - 1))
                continue;
            QString operand;
            for (int q = open + 1; q < comma; ++q)
                operand += S(q).Emit();
            S(p).Set(QStringLiteral("CASE WHEN"));
            S(open).Set(QStringLiteral(" "));
            S(comma - 1).suffix += QStringLiteral(" <> '' THEN ") + operand + QStringLiteral(" ELSE");
            S(comma).Set(QString());
            S(close).Set(QStringLiteral(" END"));
        }
    }
};

class TDialetoSqlite final : public TSqlDialect {
public:
    QString Lugar() const override { return QStringLiteral("banco de dados embutido"); }
    std::unique_ptr<TReescrita> Reescrita(std::vector<Token> tokens) const override
    {
        return std::make_unique<TReescritaSqlite>(std::move(tokens));
    }
    QString RotinaRegistrada(const QString& nome) const override { return RegisteredRoutine(nome); }
    QString Tabela(const QString& schema, const QString& tabela) const override
    {
        if (NoArquivoPrincipal(schema))
            return QStringLiteral("main.") + tabela;
        if (IsTemporaryTable(schema.toUpper(), tabela.toUpper()))
            return QStringLiteral("temp.") + tabela;
        return schema + u'.' + tabela;
    }
};

}  // namespace

const TSqlDialect& SqliteDialect()
{
    static const TDialetoSqlite dialeto;
    return dialeto;
}

}  // namespace OracleDialect
