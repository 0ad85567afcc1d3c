#include "platform/data/OracleDialect.h"

#include "platform/core/Exception.h"
#include "platform/data/TrechoSql.h"

#include <QHash>
#include <QReadWriteLock>
#include <QSet>

#include <vector>

namespace OracleDialect {

namespace {

// ---------------------------------------------------------------------------------------------
// Routine registry

struct RoutineRegistry {
    QReadWriteLock lock;
    QHash<QString, QString> byName;  // lower-case qualified name -> SQLite function
};

RoutineRegistry& Registry()
{
    static RoutineRegistry registry;
    return registry;
}

// Global temporary tables: upper-case "SCHEMA.TABLE" whose rows live in the connection's temp schema.
struct TemporaryTables {
    QReadWriteLock lock;
    QSet<QString> names;
};

TemporaryTables& Temporaries()
{
    static TemporaryTables tables;
    return tables;
}

bool IsTemporaryTable(const QString& schema, const QString& table)
{
    TemporaryTables& t = Temporaries();
    QReadLocker lock(&t.lock);
    return !t.names.isEmpty() && t.names.contains(schema + u'.' + table);
}

// The target of the translation running on this thread: a refusal names the database it is for.
thread_local Target g_alvo = Target::Sqlite;

[[noreturn]] void Unsupported(const QString& construct)
{
    if (g_alvo == Target::Postgresql)
        throw EDatabaseError(QStringLiteral("Construção Oracle não suportada pelo banco de dados no servidor: %1").arg(construct));
    throw EDatabaseError(QStringLiteral("Construção Oracle não suportada pelo banco de dados embutido: %1").arg(construct));
}

// Routines of the server by the names the module writes (lower case) -> their functions.
RoutineRegistry& ServerRegistry()
{
    static RoutineRegistry registry;
    return registry;
}

QString ServerRoutine(const QString& qualifiedName)
{
    RoutineRegistry& r = ServerRegistry();
    QReadLocker lock(&r.lock);
    return r.byName.value(qualifiedName.toLower());
}

bool IsServerBuiltin(const QString& upperName)
{
    static const QSet<QString> nomes(ServerBuiltins().begin(), ServerBuiltins().end());
    return nomes.contains(upperName);
}

// ---------------------------------------------------------------------------------------------
// Tokenizer

enum class Tk { Space, Comment, String, QIdent, Ident, Number, Param, Op, End };

struct Token {
    Tk kind = Tk::Space;
    QString text;   // as written
    QString up;     // upper case, identifiers and operators
    QString out;    // replacement text
    bool replaced = false;
    QString prefix;  // inserted before the token (outermost first)
    QString suffix;  // inserted after the token (innermost first)
    QString late;    // inserted after suffix (LIMIT clauses)

    void Set(const QString& s) { out = s; replaced = true; }
    QString Emit() const { return prefix + (replaced ? out : text) + suffix + late; }
};

bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

std::vector<Token> Tokenize(const QString& sql)
{
    std::vector<Token> out;
    out.reserve(sql.size() / 3 + 4);
    const int n = sql.size();
    int i = 0;
    auto push = [&](Tk kind, int from, int to) {
        Token t;
        t.kind = kind;
        t.text = sql.mid(from, to - from);
        if (kind == Tk::Ident || kind == Tk::Op)
            t.up = t.text.toUpper();
        out.push_back(std::move(t));
    };
    auto lastSignificant = [&]() -> const Token* {
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (it->kind != Tk::Space && it->kind != Tk::Comment)
                return &*it;
        return nullptr;
    };
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(Tk::Space, start, i);
        } else if (const TrechoSql::TTrecho t = TrechoSql::Em(sql, i); t.Tipo != TrechoSql::TTipo::Nenhum) {
            using TrechoSql::TTipo;
            if (!t.Fechado)
                Unsupported(t.Tipo == TTipo::Texto ? QStringLiteral("texto sem aspas de fechamento")
                            : t.Tipo == TTipo::Nome ? QStringLiteral("identificador sem aspas de fechamento")
                                                    : QStringLiteral("comentário /* sem */"));
            i = int(t.Fim);
            push(t.Tipo == TTipo::Texto ? Tk::String : t.Tipo == TTipo::Nome ? Tk::QIdent : Tk::Comment, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit()
                                   && !(lastSignificant() && (lastSignificant()->kind == Tk::Ident
                                                              || lastSignificant()->kind == Tk::QIdent)))) {
            while (i < n && sql[i].isDigit())
                ++i;
            if (i < n && sql[i] == u'.' && !(i + 1 < n && sql[i + 1] == u'.')) {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                int j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(Tk::Number, start, i);
        } else if (IsIdentStart(c)) {
            while (i < n && IsIdentChar(sql[i]))
                ++i;
            push(Tk::Ident, start, i);
        } else if (c == u':' && i + 1 < n && (IsIdentChar(sql[i + 1]))) {
            ++i;
            while (i < n && IsIdentChar(sql[i]))
                ++i;
            push(Tk::Param, start, i);
        } else {
            static const char* const two[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", "**"};
            int len = 1;
            if (i + 1 < n) {
                const QString pair = sql.mid(i, 2);
                for (const char* op : two)
                    if (pair == QLatin1String(op))
                        len = 2;
            }
            i += len;
            push(Tk::Op, start, i);
        }
    }
    return out;
}

// Words that end or join expressions; they never start or end an operand.
const QSet<QString>& Reserved()
{
    static const QSet<QString> words = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "IS", "LIKE", "BETWEEN", "AS", "ON", "JOIN",
        "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "GROUP", "ORDER", "BY", "HAVING", "UNION", "ALL",
        "MINUS", "INTERSECT", "EXCEPT", "DISTINCT", "WHEN", "THEN", "ELSE", "END", "SET", "VALUES", "INTO",
        "INSERT", "UPDATE", "DELETE", "FOR", "NOWAIT", "WITH", "EXISTS", "ESCAPE", "ASC", "DESC", "NULLS",
        "PRIOR", "CONNECT", "START", "BEGIN", "DECLARE", "RETURNING", "USING", "LIMIT", "OFFSET", "UNIQUE",
        "ANY", "SOME", "CASE", "COLLATE"};
    return words;
}

// ---------------------------------------------------------------------------------------------
// One statement: tokens plus the edits made to them.

enum class Context { Statement, Expression, Call };

class Rewriter {
public:
    explicit Rewriter(std::vector<Token> tokens) : t_(std::move(tokens)), target_(g_alvo)
    {
        Token end;
        end.kind = Tk::End;
        t_.push_back(end);
        for (int i = 0; i < int(t_.size()); ++i)
            if (t_[i].kind != Tk::Space && t_[i].kind != Tk::Comment)
                s_.push_back(i);
        Match();
    }

    QString Run(Context context)
    {
        context_ = context;
        RewriteMasterLink();
        CheckRefused();
        RewriteWords();
        RewriteMainSchemas();
        if (context == Context::Statement) {
            RewriteDelete();
            RewriteUpdate();
            RewriteForUpdate();
        }
        RewriteRownum();
        // Operators that bind tighter first: each rewrite puts its call in front of those already
        // made at the same token, so / ends up inside + - and ||.
        RewriteDivision();
        RewriteAdditive();
        if (target_ == Target::Sqlite) {
            RewriteNvl();
        } else {
            RewriteDerivedTables();
            RewriteCastTypes();
            RewriteDdl();
            RewriteDecode();  // last: it repeats its first argument's text as the other rewrites left it
        }
        QString sql;
        for (const Token& tok : t_)
            sql += tok.Emit();
        return sql;
    }

    int Count() const { return int(s_.size()) - 1; }  // without the end token

private:
    std::vector<Token> t_;
    std::vector<int> s_;      // significant tokens
    std::vector<int> match_;  // partner of a parenthesis, by significant position
    std::vector<int> depth_;
    Target target_ = Target::Sqlite;
    Context context_ = Context::Statement;
    bool Server() const { return target_ == Target::Postgresql; }

    Token& S(int p) { return t_[s_[p]]; }
    const Token& S(int p) const { return t_[s_[p]]; }
    bool Valid(int p) const { return p >= 0 && p < Count(); }
    bool IsOp(int p, const char* op) const { return Valid(p) && S(p).kind == Tk::Op && S(p).text == QLatin1String(op); }
    bool IsWord(int p, const char* w) const { return Valid(p) && S(p).kind == Tk::Ident && S(p).up == QLatin1String(w); }
    bool IsReservedWord(int p) const { return Valid(p) && S(p).kind == Tk::Ident && Reserved().contains(S(p).up); }

    void Match()
    {
        match_.assign(s_.size(), -1);
        depth_.assign(s_.size(), 0);
        std::vector<int> stack;
        for (int p = 0; p < int(s_.size()); ++p) {
            depth_[p] = int(stack.size());
            if (IsOp(p, "(")) {
                stack.push_back(p);
            } else if (IsOp(p, ")")) {
                if (stack.empty())
                    Unsupported(QStringLiteral("parêntese ')' sem '('"));
                match_[p] = stack.back();
                match_[stack.back()] = p;
                stack.pop_back();
                depth_[p] = int(stack.size());
            }
        }
        if (!stack.empty())
            Unsupported(QStringLiteral("parêntese '(' sem ')'"));
    }

    // Blanks out the significant tokens from..to and everything between them.
    void Erase(int from, int to)
    {
        for (int i = s_[from]; i <= s_[to]; ++i)
            if (t_[i].kind != Tk::Comment)
                t_[i].Set(QString());
    }

    // Erase, and the blanks before the range: a clause taken out of the text.
    void EraseClause(int from, int to)
    {
        Erase(from, to);
        const int before = s_[from] - 1;
        if (before >= 0 && t_[before].kind == Tk::Space)
            t_[before].Set(QString());
    }

    // ----- the database link MASTER: the master database's tables live in the main file under
    // their qualified names (schema.table@MASTER -> main.MASTER_SCHEMA_TABLE: the attached files
    // already take SQLite's limit of attached databases); its routines and sequences go by
    // MASTER_SCHEMA.name (schema.pkg.routine@MASTER -> MASTER_SCHEMA.pkg.routine, and so
    // schema.function@MASTER(...)).
    void RewriteMasterLink()
    {
        bool ligacoes = false;
        for (int p = 1; p + 1 < Count(); ++p) {
            if (!IsOp(p, "@") || S(p + 1).kind != Tk::Ident || S(p + 1).up != QLatin1String("MASTER"))
                continue;
            int start = p - 1;
            if (S(start).kind != Tk::Ident)
                continue;
            while (IsOp(start - 1, ".") && start >= 2 && S(start - 2).kind == Tk::Ident)
                start -= 2;
            const int parts = (p - 1 - start) / 2 + 1;
            if (parts < 2)
                Unsupported(QStringLiteral("database link sem esquema (@MASTER)"));
            for (int q : {p, p + 1}) {
                S(q).kind = Tk::Space;  // gone from the statement
                S(q).text = S(q).up = QString();
            }
            ligacoes = true;
            Token& schema = S(start);
            // the server keeps the master database's tables in schemas master_<schema>
            if (parts == 2 && !IsOp(p + 2, "(") && !Server()) {
                Token& table = S(start + 2);
                table.text = table.up = QStringLiteral("MASTER_%1_%2").arg(schema.up, table.up);
                schema.text = schema.up = QStringLiteral("main");
            } else {
                schema.text = schema.up = QStringLiteral("MASTER_") + schema.up;
            }
        }
        if (!ligacoes)
            return;
        s_.clear();
        for (int i = 0; i < int(t_.size()); ++i)
            if (t_[i].kind != Tk::Space && t_[i].kind != Tk::Comment)
                s_.push_back(i);
        Match();
    }

    // ----- refusals
    bool RetornaEm(int p)
    {
        for (int q = p + 1; q < Count(); ++q)
            if (IsWord(q, "INTO"))
                return true;
        return false;
    }

    void CheckRefused()
    {
        const bool isSelect = IsWord(0, "SELECT") || IsWord(0, "WITH");
        for (int p = 0; p < Count(); ++p) {
            const Token& tok = S(p);
            if (tok.kind == Tk::Op) {
                if (tok.text == u'(' && IsOp(p + 1, "+") && IsOp(p + 2, ")"))
                    Unsupported(QStringLiteral("junção externa (+); use LEFT JOIN"));
                if (tok.text == u'@')
                    Unsupported(QStringLiteral("database link (@)"));
                if (tok.text == QLatin1String("=>"))
                    Unsupported(QStringLiteral("notação nomeada de parâmetros (=>)"));
                if (tok.text == QLatin1String(":="))
                    Unsupported(QStringLiteral("atribuição (:=) fora de bloco BEGIN ... END"));
                if (tok.text == u'%' && Valid(p + 1) && S(p + 1).kind == Tk::Ident)
                    Unsupported(QStringLiteral("%") + S(p + 1).up);
            } else if (tok.kind == Tk::Ident) {
                if ((tok.up == u'Q' || tok.up == u'N') && s_[p] + 1 == s_[p + 1] && S(p + 1).kind == Tk::String)
                    Unsupported(tok.up + QStringLiteral("'...'"));
                if (tok.up == QLatin1String("CONNECT") && IsWord(p + 1, "BY"))
                    Unsupported(QStringLiteral("CONNECT BY"));
                if (tok.up == QLatin1String("START") && IsWord(p + 1, "WITH"))
                    Unsupported(QStringLiteral("START WITH"));
                // "RETURNING c" gives the new row's key back as a row; Oracle's "RETURNING c INTO :p" has no
                // counterpart in a statement of its own.
                if (tok.up == QLatin1String("RETURNING") && (isSelect || depth_[p] != 0 || RetornaEm(p)))
                    Unsupported(QStringLiteral("RETURNING"));
                if (tok.up == QLatin1String("INTO") && isSelect && depth_[p] == 0)
                    Unsupported(QStringLiteral("SELECT ... INTO"));
                if (tok.up == QLatin1String("PRIOR"))
                    Unsupported(QStringLiteral("PRIOR"));
                // SQLite would take the ISO text as a number here
                if (tok.up == QLatin1String("AS") && (IsWord(p + 1, "DATE") || IsWord(p + 1, "TIMESTAMP")))
                    Unsupported(QStringLiteral("CAST(... AS %1); use TO_DATE").arg(S(p + 1).up));
                if (tok.up == QLatin1String("EXTRACT") && IsOp(p + 1, "("))
                    Unsupported(QStringLiteral("EXTRACT; use TO_CHAR"));
                if (tok.up == QLatin1String("INTERVAL") && Valid(p + 1) && S(p + 1).kind == Tk::String)
                    Unsupported(QStringLiteral("INTERVAL"));
                if (tok.up == QLatin1String("MERGE") && p == 0)
                    Unsupported(QStringLiteral("MERGE"));
            }
        }
    }

    // ----- SYSDATE, USER, UID, MINUS, '', sequences, routines
    int ChainEnd(int p, QStringList& parts) const
    {
        // p: an identifier; returns the last position of ident(.ident)*
        parts << S(p).up;
        int q = p;
        while (IsOp(q + 1, ".") && Valid(q + 2) && (S(q + 2).kind == Tk::Ident)) {
            parts << S(q + 2).up;
            q += 2;
        }
        return q;
    }

    void RewriteWords()
    {
        for (int p = 0; p < Count(); ++p) {
            Token& tok = S(p);
            if (tok.kind == Tk::String) {
                if (tok.text == QLatin1String("''"))
                    tok.Set(QStringLiteral("NULL"));  // Oracle has no empty text: '' is NULL
                continue;
            }
            if (tok.kind == Tk::Op && tok.text == QLatin1String("^="))
                tok.Set(QStringLiteral("<>"));
            if (tok.kind != Tk::Ident || IsOp(p - 1, "."))
                continue;
            QStringList parts;
            const int last = ChainEnd(p, parts);
            const bool call = IsOp(last + 1, "(");
            // the server's functions for the words below are in schema ora
            const QString ora = Server() ? QStringLiteral("ora.") : QString();
            if (parts.size() == 1) {
                const QString& w = tok.up;
                if (call) {
                    if (Server()) {
                        if (w == QLatin1String("DECODE"))
                            continue;  // a CASE (RewriteDecode)
                        if (IsServerBuiltin(w))
                            tok.Set(ora + tok.text.toLower());
                        else if (w == QLatin1String("IFNULL"))  // the embedded database's own NVL
                            tok.Set(QStringLiteral("ora.nvl"));
                        else if (const QString fn = ServerRoutine(w); !fn.isEmpty())
                            tok.Set(fn);
                        continue;
                    }
                    const QString fn = RegisteredRoutine(w);
                    if (!fn.isEmpty())
                        tok.Set(fn);
                    continue;
                }
                if ((w == QLatin1String("DATE") || w == QLatin1String("TIMESTAMP")) && Valid(p + 1)
                    && S(p + 1).kind == Tk::String)
                {
                    // DATE '2024-03-05' is the ISO text the embedded database keeps; a suite date
                    // is a timestamp on the server, the literal one token with its type
                    tok.Set(QString());
                    if (Server())
                        S(p + 1).Set(QStringLiteral("TIMESTAMP ") + S(p + 1).text);
                }
                else if (w == QLatin1String("SYSDATE"))
                    tok.Set(ora + QStringLiteral("korvu_sysdate()"));
                else if (w == QLatin1String("USER"))
                    tok.Set(ora + QStringLiteral("korvu_user()"));
                else if (w == QLatin1String("UID"))
                    tok.Set(ora + QStringLiteral("korvu_uid()"));
                else if (w == QLatin1String("MINUS"))
                    tok.Set(QStringLiteral("EXCEPT"));
                else if (w == QLatin1String("SYSTIMESTAMP") || w == QLatin1String("ROWID"))
                    Unsupported(w);
                else if (context_ == Context::Call && p == 0)
                    tok.Set((Server() ? tok.text.toLower() : SqliteNameFor(w)) + QStringLiteral("()"));
                // A bare one-part name is a column, whatever routines exist.
                continue;
            }
            const QString lastPart = parts.last();
            if (lastPart == QLatin1String("NEXTVAL") || lastPart == QLatin1String("CURRVAL")) {
                parts.removeLast();
                const QString fn = ora + (lastPart == QLatin1String("NEXTVAL") ? QStringLiteral("korvu_nextval")
                                                                               : QStringLiteral("korvu_currval"));
                Erase(p, last);
                tok.Set(QStringLiteral("%1('%2')").arg(fn, parts.join(u'.')));
                p = last;
                continue;
            }
            // INSERT INTO schema.table (columns): a table, not a call
            if (IsWord(p - 1, "INTO")) {
                p = last;
                continue;
            }
            const QString name = parts.join(u'.');
            QString fn;
            if (Server()) {
                // a name without parentheses is a routine when either engine knows it as one
                fn = ServerRoutine(name);
                if (fn.isEmpty() && (call || (context_ == Context::Call && p == 0) || !RegisteredRoutine(name).isEmpty()))
                    fn = ServerNameFor(name);
            } else {
                fn = RegisteredRoutine(name);
                if (fn.isEmpty() && (call || (context_ == Context::Call && p == 0)))
                    fn = SqliteNameFor(name);
            }
            if (!fn.isEmpty()) {
                Erase(p, last);
                tok.Set(call ? fn : fn + QStringLiteral("()"));
            }
            p = last;
        }
    }

    // ----- schemas whose tables the embedded database keeps in its main file
    // KORVU_COOP.X -> main.X; names already taken by a routine or a sequence stay as they were.
    // A global temporary table (KORVU.CLAUSULA_IN) -> temp.CLAUSULA_IN: the connection's own rows.
    // On the server KORVU_COOP is a schema as the others, and a global temporary table is a view
    // of the session's rows under the suite's name (suitedb/postgresql): it stays as written.
    void RewriteMainSchemas()
    {
        static const QSet<QString> schemas = {QStringLiteral("KORVU_COOP")};
        for (int p = 0; p < Count(); ++p) {
            Token& tok = S(p);
            if (tok.kind != Tk::Ident || tok.replaced || !IsOp(p + 1, ".") || IsOp(p - 1, "."))
                continue;
            if (schemas.contains(tok.up) && !Server())
                tok.Set(QStringLiteral("main"));
            else if (Server() && tok.up == QLatin1String("TEMP"))  // the embedded database's connection tables
                tok.Set(QStringLiteral("pg_temp"));
            else if (!Server() && Valid(p + 2) && S(p + 2).kind == Tk::Ident && !S(p + 2).replaced && IsTemporaryTable(tok.up, S(p + 2).up))
                tok.Set(QStringLiteral("temp"));
        }
    }

    // ----- DELETE t WHERE -> DELETE FROM t WHERE; aliases of DELETE and UPDATE need AS in SQLite
    // Position after a table name [schema.]table, or -1.
    int TableEnd(int p) const
    {
        if (!Valid(p) || (S(p).kind != Tk::Ident && S(p).kind != Tk::QIdent))
            return -1;
        int q = p;
        while (IsOp(q + 1, ".") && Valid(q + 2) && (S(q + 2).kind == Tk::Ident || S(q + 2).kind == Tk::QIdent))
            q += 2;
        return q;
    }

    // Gives a bare alias after the table its AS; returns the alias (upper case) or the table's name.
    QString AliasAfter(int tableEnd)
    {
        const int a = tableEnd + 1;
        if (Valid(a) && S(a).kind == Tk::Ident && !IsReservedWord(a)) {
            S(a).prefix = QStringLiteral("AS ") + S(a).prefix;
            return S(a).up;
        }
        if (IsWord(a, "AS") && Valid(a + 1))
            return S(a + 1).up;
        return S(tableEnd).kind == Tk::Ident ? S(tableEnd).up : QString();
    }

    void RewriteDelete()
    {
        if (!IsWord(0, "DELETE"))
            return;
        int table = 1;
        if (IsWord(1, "FROM"))
            table = 2;
        else
            S(0).suffix += QStringLiteral(" FROM");
        const int end = TableEnd(table);
        if (end >= 0)
            AliasAfter(end);
    }

    // UPDATE t a SET a.col = ... -> UPDATE t AS a SET col = ...
    void RewriteUpdate()
    {
        if (!IsWord(0, "UPDATE"))
            return;
        const int end = TableEnd(1);
        if (end < 0)
            return;
        const QString alias = AliasAfter(end);
        int p = end + 1;
        while (Valid(p) && !IsWord(p, "SET"))
            ++p;
        for (; Valid(p); ++p) {
            if (depth_[p] != 0)
                continue;
            if (IsWord(p, "WHERE"))
                break;
            if ((IsWord(p, "SET") || IsOp(p, ",")) && Valid(p + 1) && S(p + 1).kind == Tk::Ident
                && S(p + 1).up == alias && IsOp(p + 2, ".") && IsOp(p + 4, "="))
                Erase(p + 1, p + 2);
        }
    }

    // ----- FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]: SQLite locks the whole database.
    // The server locks the rows: Oracle's OF names columns, PostgreSQL's tables, so OF goes; with
    // an outer join the rows locked are the first table's (the server refuses to lock the
    // nullable side); WAIT n has no counterpart and waits as the server waits.
    void RewriteForUpdate()
    {
        for (int p = 0; p < Count(); ++p)
            if (IsWord(p, "FOR") && IsWord(p + 1, "UPDATE")) {
                if (depth_[p] != 0)
                    Unsupported(QStringLiteral("FOR UPDATE em subconsulta"));
                if (!Server()) {
                    EraseClause(p, Count() - 1);
                    return;
                }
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
                return;
            }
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

    // ----- ROWNUM
    // The first position after the query that holds p (same depth): ')' closing it, FOR, or the end.
    int QueryEnd(int p) const
    {
        const int d = depth_[p];
        int q = p;
        for (; Valid(q); ++q) {
            if (depth_[q] < d || (depth_[q] == d && IsOp(q, ")")))
                return q;
            if (depth_[q] == d && IsWord(q, "FOR") && IsWord(q + 1, "UPDATE"))
                return q;
            if (depth_[q] == d && (IsWord(q, "UNION") || IsWord(q, "MINUS") || IsWord(q, "INTERSECT")
                                   || IsWord(q, "EXCEPT")))
                Unsupported(QStringLiteral("ROWNUM em consulta composta (UNION/MINUS/INTERSECT)"));
        }
        return q;
    }

    // Position of the SELECT that starts the query holding p (same depth), checking that no
    // compound operator precedes it.
    int QueryStart(int p) const
    {
        const int d = depth_[p];
        int start = -1;
        for (int q = p; q >= 0; --q) {
            if (depth_[q] < d)
                break;
            if (depth_[q] != d)
                continue;
            if (IsWord(q, "UNION") || IsWord(q, "MINUS") || IsWord(q, "INTERSECT") || IsWord(q, "EXCEPT"))
                Unsupported(QStringLiteral("ROWNUM em consulta composta (UNION/MINUS/INTERSECT)"));
            if (IsWord(q, "SELECT") && start < 0)
                start = q;
        }
        return start;
    }

    bool InSelectList(int p) const
    {
        const int d = depth_[p];
        for (int q = p - 1; q >= 0; --q) {
            if (depth_[q] < d)
                return false;
            if (depth_[q] != d)
                continue;
            if (IsWord(q, "SELECT"))
                return true;
            if (IsReservedWord(q) && !IsWord(q, "DISTINCT") && !IsWord(q, "AS") && !IsWord(q, "ALL")
                && !IsWord(q, "CASE") && !IsWord(q, "WHEN") && !IsWord(q, "THEN") && !IsWord(q, "ELSE")
                && !IsWord(q, "END") && !IsWord(q, "AND") && !IsWord(q, "OR") && !IsWord(q, "NOT")
                && !IsWord(q, "IS") && !IsWord(q, "IN") && !IsWord(q, "LIKE") && !IsWord(q, "BETWEEN"))
                return false;
        }
        return false;
    }

    void RewriteRownum()
    {
        for (int p = 0; p < Count(); ++p) {
            if (!IsWord(p, "ROWNUM") || IsOp(p - 1, "."))
                continue;
            // In the select list: the row's number in the result.
            if ((IsWord(p - 1, "SELECT") || IsWord(p - 1, "DISTINCT") || IsOp(p - 1, ",")) && InSelectList(p)
                && (IsOp(p + 1, ",") || IsWord(p + 1, "FROM") || IsWord(p + 1, "AS")
                    || (Valid(p + 1) && S(p + 1).kind == Tk::QIdent)
                    || (Valid(p + 1) && S(p + 1).kind == Tk::Ident && !IsReservedWord(p + 1)))) {
                const bool aliased = !(IsOp(p + 1, ",") || IsWord(p + 1, "FROM"));
                S(p).Set(aliased ? QStringLiteral("ROW_NUMBER() OVER ()")
                                 : QStringLiteral("ROW_NUMBER() OVER () AS ROWNUM"));
                continue;
            }
            // WHERE ROWNUM = 1 / AND ROWNUM <= n / ROWNUM < n: a LIMIT of the query.
            const bool afterWhere = IsWord(p - 1, "WHERE");
            const bool afterAnd = IsWord(p - 1, "AND");
            const bool le = IsOp(p + 1, "<="), lt = IsOp(p + 1, "<"), eq = IsOp(p + 1, "=");
            const int v = p + 2;
            const bool value = Valid(v) && (S(v).kind == Tk::Number || S(v).kind == Tk::Param);
            if (!(afterWhere || afterAnd) || !(le || lt || eq) || !value)
                Unsupported(QStringLiteral("ROWNUM (apenas WHERE ROWNUM = 1, ROWNUM <= n e ROWNUM < n)"));
            QString limit;
            if (S(v).kind == Tk::Number) {
                bool ok = false;
                const qint64 n = S(v).text.toLongLong(&ok);
                if (!ok)
                    Unsupported(QStringLiteral("ROWNUM comparado com número não inteiro"));
                if (eq && n != 1)
                    Unsupported(QStringLiteral("ROWNUM = n com n diferente de 1"));
                limit = QString::number(lt ? std::max<qint64>(n - 1, 0) : n);
            } else {
                if (eq)
                    Unsupported(QStringLiteral("ROWNUM = :parâmetro"));
                limit = lt ? S(v).text + QStringLiteral(" - 1") : S(v).text;
            }
            const int d = depth_[p];
            // The condition must be one of the ANDed terms of the WHERE of its query.
            int where = p - 1;
            while (where >= 0 && !(depth_[where] == d && IsWord(where, "WHERE")))
                --where;
            const int start = QueryStart(p);
            const int end = QueryEnd(p);
            if (start < 0)
                Unsupported(QStringLiteral("ROWNUM em UPDATE ou DELETE"));
            if (where < 0 || where < start)
                Unsupported(QStringLiteral("ROWNUM fora da cláusula WHERE"));
            // LIMIT counts result rows; ROWNUM counts the rows before aggregation and DISTINCT.
            if (IsWord(start + 1, "DISTINCT") || IsWord(start + 1, "UNIQUE"))
                Unsupported(QStringLiteral("ROWNUM com DISTINCT"));
            for (int q = start + 1; q < where; ++q) {
                static const QSet<QString> aggregates = {"COUNT", "SUM", "MAX", "MIN", "AVG", "LISTAGG"};
                if (depth_[q] == d && S(q).kind == Tk::Ident && aggregates.contains(S(q).up) && IsOp(q + 1, "("))
                    Unsupported(QStringLiteral("ROWNUM com função de agregação (%1)").arg(S(q).up));
            }
            for (int q = where + 1; q < end; ++q) {
                if (depth_[q] != d)
                    continue;
                if (IsWord(q, "OR"))
                    Unsupported(QStringLiteral("ROWNUM em condição com OR"));
                if (IsWord(q, "GROUP") || IsWord(q, "HAVING"))
                    Unsupported(QStringLiteral("ROWNUM com GROUP BY"));
            }
            const bool termEnds = !Valid(v + 1) || v + 1 == end || IsWord(v + 1, "AND") || IsWord(v + 1, "ORDER");
            if (!termEnds)
                Unsupported(QStringLiteral("ROWNUM em expressão"));
            if (afterAnd)
                EraseClause(p - 1, v);
            else if (IsWord(v + 1, "AND"))
                EraseClause(p, v + 1);
            else
                EraseClause(p - 1, v);
            int lastTok = end - 1;
            S(lastTok).late += QStringLiteral(" LIMIT ") + limit;
            p = v;
        }
    }

    // ----- operands, for the rewrites that need them
    bool IsSign(int p) const { return IsOp(p, "+") || IsOp(p, "-"); }

    bool IsOperandEnd(int p) const
    {
        if (!Valid(p))
            return false;
        const Token& tok = S(p);
        switch (tok.kind) {
        case Tk::String:
        case Tk::Number:
        case Tk::Param:
        case Tk::QIdent:
            return true;
        case Tk::Ident:
            return tok.up == QLatin1String("END") || !Reserved().contains(tok.up);
        case Tk::Op:
            return tok.text == u')';
        default:
            return false;
        }
    }

    // Last position of the primary that starts at p, or -1.
    int PrimaryEnd(int p) const
    {
        if (!Valid(p))
            return -1;
        const Token& tok = S(p);
        switch (tok.kind) {
        case Tk::String:
        case Tk::Number:
        case Tk::Param:
            return p;
        case Tk::Op:
            return tok.text == u'(' ? match_[p] : -1;
        case Tk::QIdent:
        case Tk::Ident: {
            if (tok.kind == Tk::Ident && tok.up == QLatin1String("CASE")) {
                int nest = 0;
                for (int q = p; Valid(q); ++q) {
                    if (IsWord(q, "CASE"))
                        ++nest;
                    else if (IsWord(q, "END") && --nest == 0)
                        return q;
                }
                return -1;
            }
            if (tok.kind == Tk::Ident && Reserved().contains(tok.up))
                return -1;
            int q = p;
            while (IsOp(q + 1, ".") && Valid(q + 2) && (S(q + 2).kind == Tk::Ident || S(q + 2).kind == Tk::QIdent
                                                         || IsOp(q + 2, "*")))
                q += 2;
            if (IsOp(q + 1, "("))
                q = match_[q + 1];
            return q;
        }
        default:
            return -1;
        }
    }

    // First position of the primary that ends at e, or -1.
    int PrimaryStart(int e) const
    {
        if (!IsOperandEnd(e))
            return -1;
        int q = e;
        if (IsOp(e, ")")) {
            q = match_[e];
            if (!(Valid(q - 1) && (S(q - 1).kind == Tk::Ident || S(q - 1).kind == Tk::QIdent) && IsOperandEnd(q - 1)
                  && !IsWord(q - 1, "END")))
                return q;
            q = q - 1;
        } else if (IsWord(e, "END")) {
            int nest = 0;
            for (int r = e; r >= 0; --r) {
                if (IsWord(r, "END"))
                    ++nest;
                else if (IsWord(r, "CASE") && --nest == 0)
                    return r;
            }
            return -1;
        }
        if (S(q).kind == Tk::Ident || S(q).kind == Tk::QIdent)
            while (IsOp(q - 1, ".") && Valid(q - 2) && (S(q - 2).kind == Tk::Ident || S(q - 2).kind == Tk::QIdent))
                q -= 2;
        return q;
    }

    // A factor: unary signs and a primary. Last position or -1.
    int FactorEnd(int p) const
    {
        while (IsSign(p))
            ++p;
        return PrimaryEnd(p);
    }

    // A term: factors joined by * and /.
    int TermEnd(int p) const
    {
        int e = FactorEnd(p);
        while (e >= 0 && (IsOp(e + 1, "*") || IsOp(e + 1, "/")))
            e = FactorEnd(e + 2);
        return e;
    }

    // Start of the term (factors joined by * and /, unary signs) that ends at e, or -1.
    int TermStart(int e) const
    {
        for (;;) {
            int st = PrimaryStart(e);
            if (st < 0)
                return -1;
            int q = st - 1;
            while (IsSign(q) && !IsOperandEnd(q - 1)) {
                st = q;
                --q;
            }
            if (IsOp(q, "*") || IsOp(q, "/")) {
                e = q - 1;
                continue;
            }
            return st;
        }
    }

    // ----- a / b -> korvu_div(a, b): Oracle divides numbers exactly (7 / 2 = 3.5) and refuses a zero
    // divisor; SQLite divides integers as integers and gives NULL for a zero divisor. The left
    // operand is the term so far (a * b / c is (a * b) / c), the right one a single factor.
    void RewriteDivision()
    {
        for (int p = 0; p < Count(); ++p) {
            if (!IsOp(p, "/"))
                continue;
            const int start = TermStart(p - 1);
            const int end = FactorEnd(p + 1);
            if (start < 0 || end < 0) {
                S(p).prefix += QStringLiteral("* 1.0 ");  // still no integer division
                continue;
            }
            S(start).prefix = (Server() ? QStringLiteral("ora.korvu_div(") : QStringLiteral("korvu_div(")) + S(start).prefix;
            S(p).Set(QStringLiteral(","));
            S(end).suffix += u')';
        }
    }

    // A literal text or NULL, which the server takes as text as it stands.
    bool EhTextoLiteral(int from, int to) const
    {
        return from == to && Valid(from) && !S(from).replaced
            && (S(from).kind == Tk::String || (S(from).kind == Tk::Ident && S(from).up == QLatin1String("NULL")));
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

    // ----- + - and ||: one level of precedence in Oracle, left to right (a + b || c is (a + b) || c).
    // a + b, a - b -> korvu_add(a, b), korvu_sub(a, b): in Oracle a date plus a number is a date and
    // a date minus a date a number of days, while SQLite would take the ISO text as a number; which
    // operand is a date is only known from the values, so every binary + and - goes through the
    // functions, which add numbers exactly, in decimal. a || b || c -> korvu_concat(a, b, c): Oracle
    // takes NULL as '' there, SQLite would give NULL. a - b || c -> korvu_concat(korvu_sub(a, b), c).
    void RewriteAdditive()
    {
        std::vector<bool> done(s_.size(), false);
        auto isAdditiveOp = [&](int q) { return IsOp(q, "||") || (IsSign(q) && IsOperandEnd(q - 1)); };
        for (int p = 0; p < Count(); ++p) {
            if (done[p] || !isAdditiveOp(p))
                continue;
            const int start = TermStart(p - 1);
            std::vector<int> ops, ends;
            bool concat = false, ok = start >= 0;
            int op = p;
            for (;;) {
                done[op] = true;
                concat = concat || IsOp(op, "||");
                const int end = ok ? TermEnd(op + 1) : -1;
                ok = ok && end >= 0;
                ops.push_back(op);
                ends.push_back(end);
                if (!ok || !isAdditiveOp(end + 1))
                    break;
                op = end + 1;
            }
            if (!ok) {
                if (concat)
                    Unsupported(QStringLiteral("operador || com operando que não foi possível delimitar"));
                continue;  // left as SQLite's own arithmetic
            }
            // Consecutive || make one call; each call goes in front of the ones before it. The
            // server's korvu_concat joins texts: each operand but a literal text goes as Oracle's
            // text of its value (ora.texto), since the server turns no number or date into text
            // by itself.
            const QString ora = Server() ? QStringLiteral("ora.") : QString();
            for (size_t i = 0; i < ops.size();) {
                size_t j = i + 1;
                const bool junta = IsOp(ops[i], "||");
                if (junta)
                    while (j < ops.size() && IsOp(ops[j], "||"))
                        ++j;
                const QString fn = junta       ? QStringLiteral("korvu_concat(")
                    : IsOp(ops[i], "+")         ? QStringLiteral("korvu_add(")
                                                : QStringLiteral("korvu_sub(");
                const bool texto = junta && Server();
                const int fimPrimeiro = i == 0 ? ops[0] - 1 : ends[i - 1];
                const bool primeiroTexto = texto && !(i == 0 && EhTextoLiteral(start, fimPrimeiro));
                S(start).prefix = ora + fn + (primeiroTexto ? QStringLiteral("ora.texto(") : QString()) + S(start).prefix;
                if (primeiroTexto)
                    S(fimPrimeiro).suffix += u')';
                for (size_t k = i; k < j; ++k) {
                    S(ops[k]).Set(QStringLiteral(","));
                    if (texto && !EhTextoLiteral(ops[k] + 1, ends[k])) {
                        S(ops[k] + 1).prefix = QStringLiteral("ora.texto(") + S(ops[k] + 1).prefix;
                        S(ends[k]).suffix += u')';
                    }
                }
                S(ends[j - 1]).suffix += u')';
                i = j;
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Statements and blocks

struct Range {
    int from;  // token indices, [from, to)
    int to;
};

bool Significant(const Token& t) { return t.kind != Tk::Space && t.kind != Tk::Comment; }

std::vector<Token> Slice(const std::vector<Token>& toks, Range r)
{
    return std::vector<Token>(toks.begin() + r.from, toks.begin() + r.to);
}

// Splits [from, to) at ';' outside parentheses.
std::vector<Range> SplitStatements(const std::vector<Token>& toks, int from, int to)
{
    std::vector<Range> out;
    int depth = 0;
    int start = from;
    for (int i = from; i < to; ++i) {
        const Token& t = toks[i];
        if (t.kind != Tk::Op)
            continue;
        if (t.text == u'(')
            ++depth;
        else if (t.text == u')')
            --depth;
        else if (t.text == u';' && depth == 0) {
            out.push_back({start, i});
            start = i + 1;
        }
    }
    out.push_back({start, to});
    return out;
}

int FirstSignificant(const std::vector<Token>& toks, Range r)
{
    for (int i = r.from; i < r.to; ++i)
        if (Significant(toks[i]))
            return i;
    return -1;
}

int NextSignificant(const std::vector<Token>& toks, int i, int to)
{
    for (++i; i < to; ++i)
        if (Significant(toks[i]))
            return i;
    return -1;
}

bool IsWordTok(const Token& t, const char* w) { return t.kind == Tk::Ident && t.up == QLatin1String(w); }

// COMMIT [WORK] / ROLLBACK [WORK]: the word and nothing else.
bool IsTransactionEnd(const std::vector<Token>& toks, Range r, const char* word)
{
    const int a = FirstSignificant(toks, r);
    if (a < 0 || !IsWordTok(toks[a], word))
        return false;
    int b = NextSignificant(toks, a, r.to);
    if (b >= 0 && IsWordTok(toks[b], "WORK"))
        b = NextSignificant(toks, b, r.to);
    return b < 0;
}

Statement SqlStatement(const std::vector<Token>& toks, Range r)
{
    Statement st;
    const int a = FirstSignificant(toks, r);
    st.returnsRows = IsWordTok(toks[a], "SELECT") || IsWordTok(toks[a], "WITH");
    // An INSERT, UPDATE or DELETE ... RETURNING gives its rows back (the key of a new row).
    if (!st.returnsRows && (IsWordTok(toks[a], "INSERT") || IsWordTok(toks[a], "UPDATE") || IsWordTok(toks[a], "DELETE"))) {
        int nivel = 0;
        for (int i = a; i >= 0 && i < r.to; i = NextSignificant(toks, i, r.to)) {
            if (toks[i].kind == Tk::Op && toks[i].text == u'(')
                ++nivel;
            else if (toks[i].kind == Tk::Op && toks[i].text == u')')
                --nivel;
            else if (nivel == 0 && IsWordTok(toks[i], "RETURNING"))
                st.returnsRows = true;
        }
    }
    Rewriter rw(Slice(toks, r));
    st.sql = rw.Run(Context::Statement).trimmed();
    return st;
}

void TranslateBlockStatement(const std::vector<Token>& toks, Range r, QList<Statement>& out)
{
    const int a = FirstSignificant(toks, r);
    if (a < 0)
        return;  // an empty statement between two ';'
    const Token& first = toks[a];
    const int b = NextSignificant(toks, a, r.to);
    if (IsTransactionEnd(toks, r, "COMMIT")) {
        out.append(Statement{Statement::Kind::Commit, {}, {}, false});
        return;
    }
    if (IsTransactionEnd(toks, r, "ROLLBACK")) {
        out.append(Statement{Statement::Kind::Rollback, {}, {}, false});
        return;
    }
    if (first.kind == Tk::Ident) {
        static const QSet<QString> plsql = {
            "DECLARE", "BEGIN",  "IF",     "ELSIF", "ELSE",  "LOOP",   "FOR",     "WHILE",  "EXCEPTION",
            "CASE",    "GOTO",   "RAISE",  "RETURN", "EXIT", "CONTINUE", "OPEN",  "FETCH",  "CLOSE",
            "CURSOR",  "EXECUTE", "PRAGMA", "TYPE",  "END",   "FORALL", "PIPE",    "SELECT", "WITH",
            "MERGE",   "LOCK",   "SAVEPOINT", "SET", "ROLLBACK", "COMMIT"};
        if (plsql.contains(first.up)) {
            if (first.up == QLatin1String("SELECT") || first.up == QLatin1String("WITH"))
                Unsupported(QStringLiteral("SELECT dentro de bloco BEGIN ... END"));
            Unsupported(first.up + QStringLiteral(" em bloco BEGIN ... END"));
        }
        if (first.up == QLatin1String("NULL") && b < 0)
            return;
        if (first.up == QLatin1String("INSERT") || first.up == QLatin1String("UPDATE")
            || first.up == QLatin1String("DELETE")) {
            out.append(SqlStatement(toks, r));
            return;
        }
        // A procedure call: name[.name[.name]] [(arguments)] and nothing after it.
        int q = a;
        for (;;) {
            const int dot = NextSignificant(toks, q, r.to);
            if (dot >= 0 && toks[dot].kind == Tk::Op && toks[dot].text == u'.') {
                const int nx = NextSignificant(toks, dot, r.to);
                if (nx < 0 || toks[nx].kind != Tk::Ident)
                    Unsupported(QStringLiteral("chamada de rotina mal formada"));
                q = nx;
                continue;
            }
            break;
        }
        int after = NextSignificant(toks, q, r.to);
        if (after >= 0 && toks[after].kind == Tk::Op && toks[after].text == u'@') {  // routine of the master database
            const int link = NextSignificant(toks, after, r.to);
            if (link >= 0 && toks[link].kind == Tk::Ident && toks[link].up == QLatin1String("MASTER"))
                after = NextSignificant(toks, link, r.to);
        }
        if (after >= 0 && toks[after].kind == Tk::Op && toks[after].text == u'(') {
            int depth = 0;
            int i = after;
            for (; i < r.to; ++i) {
                if (toks[i].kind != Tk::Op)
                    continue;
                if (toks[i].text == u'(')
                    ++depth;
                else if (toks[i].text == u')' && --depth == 0)
                    break;
            }
            after = NextSignificant(toks, i, r.to);
        }
        if (after >= 0)
            Unsupported(QStringLiteral("comando PL/SQL '%1'").arg(first.text));
        Rewriter rw(Slice(toks, r));
        Statement st;
        st.sql = QStringLiteral("SELECT ") + rw.Run(Context::Call).trimmed();
        out.append(st);
        return;
    }
    if (first.kind == Tk::Param && b >= 0 && toks[b].kind == Tk::Op && toks[b].text == QLatin1String(":=")) {
        Rewriter rw(Slice(toks, {b + 1, r.to}));
        if (rw.Count() == 0)
            Unsupported(QStringLiteral("atribuição sem valor"));
        Statement st;
        st.sql = QStringLiteral("SELECT ") + rw.Run(Context::Expression).trimmed();
        st.assignTo = first.text.mid(1);
        st.returnsRows = true;
        out.append(st);
        return;
    }
    Unsupported(QStringLiteral("comando PL/SQL '%1'").arg(first.text));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

QString SqliteNameFor(const QString& qualifiedName)
{
    QString name = qualifiedName.trimmed().toLower();
    name.replace(u'.', u'_');
    return name;
}

void RegisterRoutine(const QString& qualifiedName, const QString& sqliteFunctionName)
{
    RoutineRegistry& r = Registry();
    QWriteLocker lock(&r.lock);
    r.byName.insert(qualifiedName.trimmed().toLower(), sqliteFunctionName);
}

QString RegisterRoutine(const QString& qualifiedName)
{
    const QString fn = SqliteNameFor(qualifiedName);
    RegisterRoutine(qualifiedName, fn);
    return fn;
}

void RegisterTemporaryTable(const QString& qualifiedName)
{
    TemporaryTables& t = Temporaries();
    QWriteLocker lock(&t.lock);
    t.names.insert(qualifiedName.trimmed().toUpper());
}

QString RegisteredRoutine(const QString& qualifiedName)
{
    RoutineRegistry& r = Registry();
    QReadLocker lock(&r.lock);
    return r.byName.value(qualifiedName.toLower());
}

Target TargetOf(const QString& engineKind)
{
    return engineKind == QLatin1String("postgresql") ? Target::Postgresql : Target::Sqlite;
}

const QStringList& ServerBuiltins()
{
    static const QStringList nomes = {
        "NVL",   "NVL2",  "TRUNC", "ROUND",   "TO_CHAR", "TO_DATE", "TO_NUMBER", "SUBSTR",    "INSTR",      "LPAD",
        "RPAD",  "UPPER", "LOWER", "INITCAP", "REPLACE", "TRANSLATE", "TRIM",    "LTRIM",     "RTRIM",      "LENGTH",
        "GREATEST", "LEAST", "CHR", "MOD",    "ADD_MONTHS", "LAST_DAY"};
    return nomes;
}

void RegisterServerRoutine(const QString& qualifiedName, const QString& serverFunctionName)
{
    RoutineRegistry& r = ServerRegistry();
    QWriteLocker lock(&r.lock);
    r.byName.insert(qualifiedName.trimmed().toLower(), serverFunctionName);
}

QString ServerNameFor(const QString& qualifiedName)
{
    const QStringList partes = qualifiedName.trimmed().toLower().split(u'.');
    if (partes.size() == 3)
        return (partes[0].startsWith(QLatin1String("master_")) ? QStringLiteral("master_") : QString()) + partes[1] + u'.' + partes[2];
    return partes.join(u'.');
}

QList<Statement> Translate(const QString& oracleSql, Target target)
{
    // the rewrites and the refusals below write for this target
    struct TAlvo {
        Target anterior = g_alvo;
        explicit TAlvo(Target t) { g_alvo = t; }
        ~TAlvo() { g_alvo = anterior; }
    } alvo(target);
    const std::vector<Token> toks = Tokenize(oracleSql);
    QList<Statement> out;
    const int n = int(toks.size());
    const int a = FirstSignificant(toks, {0, n});
    if (a < 0)
        return out;
    const Token& first = toks[a];

    if (IsWordTok(first, "DECLARE"))
        Unsupported(QStringLiteral("DECLARE"));

    if (IsWordTok(first, "BEGIN")) {
        // BEGIN ... END [;] [/]
        int last = -1;
        for (int i = n - 1; i > a; --i) {
            if (!Significant(toks[i]))
                continue;
            if (toks[i].kind == Tk::Op && (toks[i].text == u';' || toks[i].text == u'/') && last < 0)
                continue;
            last = i;
            break;
        }
        if (last < 0 || !IsWordTok(toks[last], "END"))
            Unsupported(QStringLiteral("bloco BEGIN sem END final"));
        for (const Range& r : SplitStatements(toks, a + 1, last))
            TranslateBlockStatement(toks, r, out);
        return out;
    }

    // One statement; a closing ';' (and the '/' line of a script) is tolerated.
    int to = n;
    for (int i = n - 1; i > a; --i) {
        if (!Significant(toks[i]))
            continue;
        if (toks[i].kind == Tk::Op && toks[i].text == u'/')
            to = i;
        break;
    }
    std::vector<Range> parts = SplitStatements(toks, 0, to);
    while (parts.size() > 1 && FirstSignificant(toks, parts.back()) < 0)
        parts.pop_back();
    if (parts.size() > 1)
        Unsupported(QStringLiteral("mais de um comando no mesmo texto (use um bloco BEGIN ... END)"));
    const Range r = parts.front();
    if (IsTransactionEnd(toks, r, "COMMIT")) {
        out.append(Statement{Statement::Kind::Commit, {}, {}, false});
        return out;
    }
    if (IsTransactionEnd(toks, r, "ROLLBACK")) {
        out.append(Statement{Statement::Kind::Rollback, {}, {}, false});
        return out;
    }
    if (IsWordTok(first, "TRUNCATE")) {
        // TRUNCATE TABLE t -> DELETE FROM t (SQLite has no TRUNCATE; the delete is transactional)
        const int b = NextSignificant(toks, a, r.to);
        const int c = b >= 0 ? NextSignificant(toks, b, r.to) : -1;
        if (b < 0 || !IsWordTok(toks[b], "TABLE") || c < 0)
            Unsupported(QStringLiteral("TRUNCATE"));
        QString table;
        for (int i = c; i < r.to; ++i)
            table += toks[i].text;
        Statement st;
        st.sql = QStringLiteral("DELETE FROM ") + table.trimmed();
        out.append(st);
        return out;
    }
    if (IsWordTok(first, "SET")) {
        const int b = NextSignificant(toks, a, r.to);
        if (b >= 0 && IsWordTok(toks[b], "ROLE")) {
            // SET ROLE r IDENTIFIED BY p: the database checks the role's password when it has a
            // routine for it; otherwise roles do not exist there and nothing runs.
            const QString fn = target == Target::Postgresql ? ServerRoutine(QStringLiteral("KORVU.SET_ROLE"))
                                                            : RegisteredRoutine(QStringLiteral("KORVU.SET_ROLE"));
            if (fn.isEmpty())
                return out;
            const int roleTok = NextSignificant(toks, b, r.to);
            if (roleTok < 0)
                Unsupported(QStringLiteral("SET ROLE sem função"));
            QString password;
            int i = NextSignificant(toks, roleTok, r.to);
            if (i >= 0 && IsWordTok(toks[i], "IDENTIFIED")) {
                i = NextSignificant(toks, i, r.to);
                if (i < 0 || !IsWordTok(toks[i], "BY"))
                    Unsupported(QStringLiteral("SET ROLE ... IDENTIFIED sem BY"));
                for (int k = i + 1; k < r.to; ++k)
                    if (!(toks[k].kind == Tk::Op && toks[k].text == u';'))
                        password += toks[k].text;
                password = password.trimmed();
                if (password.size() >= 2 && password.startsWith(u'"') && password.endsWith(u'"'))
                    password = password.mid(1, password.size() - 2);
            }
            auto literal = [](QString v) { return u'\'' + v.replace(u'\'', QStringLiteral("''")) + u'\''; };
            QString role = toks[roleTok].text;
            out.append(Statement{Statement::Kind::Sql,
                                 QStringLiteral("SELECT %1(%2, %3)").arg(fn, literal(role), literal(password)), {}, false});
            return out;
        }
        Unsupported(QStringLiteral("SET"));
    }
    out.append(SqlStatement(toks, r));
    return out;
}

}  // namespace OracleDialect
