#include "platform/data/PostgresDialect.h"

#include "platform/data/OracleRewriter.h"
#include "platform/data/SqlDialect.h"

#include <QRegularExpression>

namespace OracleDialect {

namespace {

using namespace detail;

class TReescritaPostgres final : public TReescrita {
public:
    using TReescrita::TReescrita;

protected:
    // the server's functions of the built-ins are in schema ora
    QString Embutida(const QString& nome) const override { return QStringLiteral("ora.") + nome; }

    // the master database's tables are in schemas master_<schema>
    void TabelaDoMestre(Token& schema, Token&) const override { schema.text = schema.up = QStringLiteral("MASTER_") + schema.up; }

    void ChamadaDeUmNome(Token& tok) const override
    {
        const QString& w = tok.up;
        if (w == QLatin1String("DECODE"))
            return;  // a CASE (RewriteDecode)
        if (IsServerBuiltin(w))
            tok.Set(Embutida(tok.text.toLower()));
        else if (w == QLatin1String("IFNULL"))  // the embedded database's own NVL
            tok.Set(Embutida(QStringLiteral("nvl")));
        else if (const QString fn = ServerRoutine(w); !fn.isEmpty())
            tok.Set(fn);
    }

    // a suite date is a timestamp on the server, the literal one token with its type
    void LiteralDeData(Token& literal) const override { literal.Set(QStringLiteral("TIMESTAMP ") + literal.text); }

    QString ProcedimentoDeUmNome(const Token& tok) const override { return tok.text.toLower(); }

    // a name without parentheses is a routine when either engine knows it as one
    QString Rotina(const QString& nome, bool chamada) const override
    {
        const QString fn = ServerRoutine(nome);
        if (fn.isEmpty() && (chamada || !RegisteredRoutine(nome).isEmpty()))
            return ServerNameFor(nome);
        return fn;
    }

    // KORVU_COOP is a schema as the others, and a global temporary table a view of the session's
    // rows under the suite's name (suitedb/postgresql): both stay as written. The embedded
    // database's connection tables (temp.X) are the session's temporary ones.
    void Esquema(int p) override
    {
        if (S(p).up == QLatin1String("TEMP"))
            S(p).Set(QStringLiteral("pg_temp"));
    }

    // The server locks the rows: Oracle's OF names columns, PostgreSQL's tables, so OF goes; with
    // an outer join the rows locked are the first table's (the server refuses to lock the
    // nullable side); WAIT n has no counterpart and waits as the server waits.
    void ParaAtualizar(int p) override
    {
        int q = p + 2;
        if (IsWord(q, "OF")) {
            int e = q + 1;
            while (Valid(e) && !IsWord(e, "NOWAIT") && !IsWord(e, "WAIT") && !IsWord(e, "SKIP") && !IsOp(e, ";"))
                ++e;
            EraseClause(q, e - 1);
            q = e;
        }
        if (IsWord(q, "WAIT") && Valid(q + 1) && S(q + 1).kind == Tk::Number)
            EraseClause(q, q + 1);
        const QString alvo = TabelaTravada(p);
        if (!alvo.isEmpty())
            S(p + 1).suffix += QStringLiteral(" OF ") + alvo;
    }

    // the server turns no number or date into text by itself
    bool ConcatenaComoTexto() const override { return true; }

    void ReescritasDoMotor() override
    {
        RewriteQuotedNames();
        RewriteDerivedTables();
        RewriteCastTypes();
        RewriteDdl();
        RewriteDecode();  // last: it repeats its first argument's text as the other rewrites left it
    }

    // The first table of the query before FOR UPDATE at p when the query has an outer join: its
    // alias or its name; empty without an outer join.
    QString TabelaTravada(int p) const
    {
        int from = -1;
        bool externa = false;
        for (int q = 0; q < p; ++q) {
            if (depth_[q] != depth_[p])
                continue;
            if (from < 0 && IsWord(q, "FROM"))
                from = q;
            if (IsWord(q, "LEFT") || IsWord(q, "RIGHT") || IsWord(q, "FULL"))
                externa = true;
        }
        if (!externa || from < 0)
            return QString();
        const int end = TableEnd(from + 1);
        if (end < 0)
            return QString();
        if (Valid(end + 1) && S(end + 1).kind == Tk::Ident && !IsReservedWord(end + 1))
            return S(end + 1).text;
        if (IsWord(end + 1, "AS") && Valid(end + 2))
            return S(end + 2).text;
        return S(end).text;
    }

    // ----- a quoted name in Oracle's own case ("RAZAO_SOCIAL", what the search dialogs and the
    // list sorts write of a column the engine gave back) is the plain name there, which the server
    // keeps in lower case: it names the column RAZAO_SOCIAL whether the caller's SELECT aliased it
    // in quotes or not. A quoted name with small letters or other characters ("Razão Social")
    // stays as written.
    void RewriteQuotedNames()
    {
        static const QRegularExpression nomeDoOracle(QStringLiteral("^\"[A-Z][A-Z0-9_$#]*\"$"));
        for (int p = 0; p < Count(); ++p)
            if (S(p).kind == Tk::QIdent && !S(p).replaced && nomeDoOracle.match(S(p).text).hasMatch())
                S(p).Set(S(p).text.toLower());
    }

    // ----- (SELECT ...) in FROM without an alias: the server names every derived table, Oracle
    // does not ask for it.
    void RewriteDerivedTables()
    {
        int n = 0;
        for (int p = 1; p < Count(); ++p) {
            if (!IsOp(p, "(") || !(IsWord(p + 1, "SELECT") || IsWord(p + 1, "WITH")))
                continue;
            bool fonte = IsWord(p - 1, "FROM") || IsWord(p - 1, "JOIN");
            if (!fonte && IsOp(p - 1, ",")) {
                // a comma of a FROM list: the nearest clause word before it at its depth is FROM
                for (int q = p - 2; q >= 0; --q) {
                    if (depth_[q] != depth_[p])
                        continue;
                    if (IsWord(q, "FROM")) {
                        fonte = true;
                        break;
                    }
                    if (IsWord(q, "SELECT") || IsWord(q, "WHERE") || IsWord(q, "SET") || IsWord(q, "VALUES") || IsWord(q, "BY")
                        || IsWord(q, "ON") || IsWord(q, "HAVING"))
                        break;
                }
            }
            if (!fonte)
                continue;
            const int close = match_[p];
            const bool nomeada = IsWord(close + 1, "AS") || (Valid(close + 1) && S(close + 1).kind == Tk::QIdent)
                || (Valid(close + 1) && S(close + 1).kind == Tk::Ident && !IsReservedWord(close + 1));
            if (!nomeada)
                S(close).suffix += QStringLiteral(" korvu_d%1").arg(++n);
        }
    }

    // ----- CAST(x AS NUMBER(...)) / AS VARCHAR2(n): the server's names of the types.
    void RewriteCastTypes()
    {
        for (int p = 1; p < Count(); ++p) {
            if (!IsWord(p - 1, "AS") || depth_[p] == 0)
                continue;
            if (IsWord(p, "NUMBER"))
                S(p).Set(QStringLiteral("NUMERIC"));
            else if (IsWord(p, "VARCHAR2"))
                S(p).Set(QStringLiteral("VARCHAR"));
        }
    }

    // ----- CREATE [TEMP] TABLE t (c VARCHAR2(n), d NUMBER(p,s), e DATE): the server's names of the
    // types, a suite date a timestamp to whole seconds; CREATE INDEX temp.i ON t: the server names
    // an index without a schema (it goes with its table's).
    void RewriteDdl()
    {
        if (!IsWord(0, "CREATE"))
            return;
        int p = 1;
        while (IsWord(p, "GLOBAL") || IsWord(p, "TEMP") || IsWord(p, "TEMPORARY") || IsWord(p, "UNIQUE"))
            ++p;
        if (IsWord(p, "INDEX")) {
            if (Valid(p + 3) && S(p + 1).kind == Tk::Ident && IsOp(p + 2, ".") && S(p + 3).kind == Tk::Ident)
                Erase(p + 1, p + 2);
            return;
        }
        if (!IsWord(p, "TABLE"))
            return;
        for (int q = p + 1; q < Count(); ++q) {
            if (depth_[q] != 1 || S(q).kind != Tk::Ident || S(q).replaced || !Valid(q - 1) || S(q - 1).kind != Tk::Ident)
                continue;
            if (IsWord(q, "VARCHAR2"))
                S(q).Set(QStringLiteral("VARCHAR"));
            else if (IsWord(q, "NUMBER"))
                S(q).Set(QStringLiteral("NUMERIC"));
            else if (IsWord(q, "DATE"))
                S(q).Set(QStringLiteral("TIMESTAMP(0)"));
            else if (IsWord(q, "CLOB"))
                S(q).Set(QStringLiteral("TEXT"));
            else if (IsWord(q, "BLOB"))
                S(q).Set(QStringLiteral("BYTEA"));
        }
    }

    // ----- DECODE(e, s1, r1, ..., [d]) -> CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 ... ELSE d END:
    // DECODE is no function on the server, and it takes two NULLs as equal. The innermost first,
    // so that an outer one repeats an inner one's CASE.
    void RewriteDecode()
    {
        for (int p = Count() - 1; p >= 0; --p) {
            if (!IsWord(p, "DECODE") || IsOp(p - 1, ".") || !IsOp(p + 1, "(") || S(p).replaced)
                continue;
            const int open = p + 1, close = match_[open];
            std::vector<int> commas;
            for (int q = open + 1; q < close; ++q)
                if (depth_[q] == depth_[open] + 1 && IsOp(q, ","))
                    commas.push_back(q);
            if (commas.size() < 2 || commas[0] == open + 1)
                Unsupported(QStringLiteral("DECODE com menos de três argumentos"));
            QString e;
            for (int i = s_[open] + 1; i < s_[commas[0]]; ++i) {
                e += t_[i].Emit();
                t_[i].Set(QString());
                t_[i].prefix.clear();
                t_[i].suffix.clear();
                t_[i].late.clear();
            }
            e = e.trimmed();
            // a blank after each word unless the text has one there
            auto sp = [&](int pos) { return t_[s_[pos] + 1].kind == Tk::Space ? QString() : QStringLiteral(" "); };
            S(p).Set(QStringLiteral("CASE"));
            S(open).Set(QStringLiteral(" WHEN "));
            S(commas[0]).Set(e + QStringLiteral(" IS NOT DISTINCT FROM") + sp(commas[0]));
            for (size_t k = 1; k < commas.size(); ++k) {
                const bool busca = k % 2 == 0;  // before a search value
                const bool ultimo = k + 1 == commas.size();
                if (busca && ultimo)
                    S(commas[k]).Set(QStringLiteral(" ELSE") + sp(commas[k]));
                else if (busca)
                    S(commas[k]).Set(QStringLiteral(" WHEN ") + e + QStringLiteral(" IS NOT DISTINCT FROM") + sp(commas[k]));
                else
                    S(commas[k]).Set(QStringLiteral(" THEN") + sp(commas[k]));
            }
            S(close).Set(QStringLiteral(" END"));
        }
    }
};

class TDialetoPostgres final : public TSqlDialect {
public:
    QString Lugar() const override { return QStringLiteral("banco de dados no servidor"); }
    std::unique_ptr<TReescrita> Reescrita(std::vector<Token> tokens) const override
    {
        return std::make_unique<TReescritaPostgres>(std::move(tokens));
    }
    QString RotinaRegistrada(const QString& nome) const override { return ServerRoutine(nome); }
    QString Tabela(const QString& schema, const QString& tabela) const override { return schema + u'.' + tabela; }
};

}  // namespace

const TSqlDialect& PostgresDialect()
{
    static const TDialetoPostgres dialeto;
    return dialeto;
}

}  // namespace OracleDialect
