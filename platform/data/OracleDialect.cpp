/*
 * Translates Oracle text into a list of statements for one engine. Translate cuts the text into
 * tokens, decides whether it is a block, a transaction end, a special command or one plain
 * statement, and hands token slices to the dialect's rewriter, whose output fills each Statement.
 * What cannot be translated leaves as an exception, so no partial list is returned. The routine
 * and temporary table registries are shared by the threads under read-write locks, while the
 * current dialect is kept per thread for the length of a translation.
 */
#include "platform/data/OracleDialect.h"

#include "platform/core/Exception.h"
#include "platform/data/Motores.h"
#include "platform/data/OracleRewriter.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/TrechoSql.h"

#include <QHash>
#include <QReadWriteLock>
#include <QSet>

#include <vector>

namespace OracleDialect {

namespace detail {

// ---------------------------------------------------------------------------------------------
// Routine registry

struct RoutineRegistry {
    // Lookups take it for reading, so several threads can look up at once; a registration takes it
    // for writing.
    QReadWriteLock lock;
    QHash<QString, QString> byName;  // lower-case qualified name -> SQLite function
};

RoutineRegistry& Registry()
{
    // Built on the first call, so a registration made during static initialisation of another unit
    // already finds it.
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

// The key is compared as given: schema and table must come in upper case, the form
// RegisterTemporaryTable stores. The test for an empty set spares building the key when nothing is
// registered.
bool IsTemporaryTable(const QString& schema, const QString& table)
{
    TemporaryTables& t = Temporaries();
    QReadLocker lock(&t.lock);
    return !t.names.isEmpty() && t.names.contains(schema + u'.' + table);
}

// The dialect of the translation running on this thread: a refusal names the database it is for.
thread_local const TSqlDialect* g_dialeto = nullptr;

// Does not return, and callers rely on that: after a refused check they use the token index
// without testing it again. Outside a translation the message uses a general name for the
// database.
[[noreturn]] void Unsupported(const QString& construct)
{
    throw EDatabaseError(QStringLiteral("Construção Oracle não suportada pelo %1: %2")
                             .arg(g_dialeto ? g_dialeto->Lugar() : QStringLiteral("banco de dados"), construct));
}

// Routines of the server by the names the module writes (lower case) -> their functions.
RoutineRegistry& ServerRegistry()
{
    static RoutineRegistry registry;
    return registry;
}

QString ServerRoutine(const QString& qualifiedName)
{
    // The name is lowered but not trimmed here, unlike at registration. An unknown routine gives
    // an empty string.
    RoutineRegistry& r = ServerRegistry();
    QReadLocker lock(&r.lock);
    return r.byName.value(qualifiedName.toLower());
}

bool IsServerBuiltin(const QString& upperName)
{
    // Both calls return the same static list, so the two iterators belong together. The name must
    // already be in upper case.
    static const QSet<QString> nomes(ServerBuiltins().begin(), ServerBuiltins().end());
    return nomes.contains(upperName);
}

// ---------------------------------------------------------------------------------------------
// Tokenizer


bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
// The marks $ and # are accepted inside a name but do not start one.
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// The tokens cover the text without gaps, spaces and comments included, so joining their texts
// gives the source back. TRUNCATE and SET ROLE use this to rebuild a name or a password.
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
        // The other kinds keep `up` empty, so a quoted name or a string does not match a keyword.
        if (kind == Tk::Ident || kind == Tk::Op)
            t.up = t.text.toUpper();
        out.push_back(std::move(t));
    };
    // Tells a leading point apart: after a name it is the qualifier's point, elsewhere, as in
    // ".5", it begins a number. The pointer holds until the next push.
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
            // A point followed by another point is not the decimal mark, so "1..5" does not begin
            // with the number "1.".
            if (i < n && sql[i] == u'.' && !(i + 1 < n && sql[i + 1] == u'.')) {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                // Looks ahead before consuming, because the E may begin a word: "1E+3" is one
                // number, while "2ELSE" gives the number 2 and the word ELSE.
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
            // A digit may follow the colon, so ":1" is a parameter. In ":=" the second character
            // is no name character, and the pair goes to the operators below. The token's text
            // keeps the colon.
            ++i;
            while (i < n && IsIdentChar(sql[i]))
                ++i;
            push(Tk::Param, start, i);
        } else {
            static const char* const two[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", "**"};
            int len = 1;
            if (i + 1 < n) {
                // Pairs are tried first, since ":=" or "||" cut in two would not be recognised by
                // the code that compares whole operators.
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

}  // namespace detail

namespace {

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Statements and blocks

struct Range {
    int from;  // token indices, [from, to)
    int to;
};

bool Significant(const Token& t) { return t.kind != Tk::Space && t.kind != Tk::Comment; }

// The copy is renumbered from zero: indices into the full list do not apply to it.
std::vector<Token> Slice(const std::vector<Token>& toks, Range r)
{
    return std::vector<Token>(toks.begin() + r.from, toks.begin() + r.to);
}

// Splits [from, to) at ';' outside parentheses.
std::vector<Range> SplitStatements(const std::vector<Token>& toks, int from, int to)
{
    // There is at least one range in the result, and a final ';' leaves a blank one after it: "A;
    // B;" gives A, B and a blank range. Callers skip or drop the blank ones.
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

// Gives -1 for a range of spaces and comments alone, which is how callers recognise an empty
// statement.
int FirstSignificant(const std::vector<Token>& toks, Range r)
{
    for (int i = r.from; i < r.to; ++i)
        if (Significant(toks[i]))
            return i;
    return -1;
}

// The search starts after i, so i must be a real index: passing on a -1 would start again at the
// first token.
int NextSignificant(const std::vector<Token>& toks, int i, int to)
{
    for (++i; i < to; ++i)
        if (Significant(toks[i]))
            return i;
    return -1;
}

// The word is given in upper case. A quoted name has another kind and does not match, so "COMMIT"
// in double quotes is not the command.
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
    // Something left over means another command: "ROLLBACK TO P1" gives false.
    return b < 0;
}

// The range must hold a significant token, as the first one is read straight away to tell whether
// rows come back.
Statement SqlStatement(const std::vector<Token>& toks, Range r)
{
    Statement st;
    const int a = FirstSignificant(toks, r);
    st.returnsRows = IsWordTok(toks[a], "SELECT") || IsWordTok(toks[a], "WITH");
    // An INSERT, UPDATE or DELETE ... RETURNING gives its rows back (the key of a new row).
    if (!st.returnsRows && (IsWordTok(toks[a], "INSERT") || IsWordTok(toks[a], "UPDATE") || IsWordTok(toks[a], "DELETE"))) {
        // The level keeps a RETURNING inside parentheses from counting as the statement's own.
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
    st.sql = g_dialeto->Reescrita(Slice(toks, r))->Run(Context::Statement).trimmed();
    return st;
}

// Translates one statement of a BEGIN ... END block and appends the result to `out`. The order of
// the tests matters: transaction ends, then refused words, then INSERT, UPDATE and DELETE, and
// what remains must be a procedure call or an assignment to a parameter.
void TranslateBlockStatement(const std::vector<Token>& toks, Range r, QList<Statement>& out)
{
    const int a = FirstSignificant(toks, r);
    if (a < 0)
        return;  // an empty statement between two ';'
    const Token& first = toks[a];
    const int b = NextSignificant(toks, a, r.to);
    // Tested before the refused words, which include COMMIT and ROLLBACK: the plain forms pass
    // here and longer ones, such as a ROLLBACK to a savepoint, are refused below.
    if (IsTransactionEnd(toks, r, "COMMIT")) {
        out.append(Statement{Statement::Kind::Commit, {}, {}, false});
        return;
    }
    if (IsTransactionEnd(toks, r, "ROLLBACK")) {
        out.append(Statement{Statement::Kind::Rollback, {}, {}, false});
        return;
    }
    if (first.kind == Tk::Ident) {
        // Without this list a word such as RAISE or EXIT, alone in its statement, would pass for a
        // call of a procedure with that name.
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
        // The statement NULL does nothing, so nothing is appended.
        if (first.up == QLatin1String("NULL") && b < 0)
            return;
        if (first.up == QLatin1String("INSERT") || first.up == QLatin1String("UPDATE")
            || first.up == QLatin1String("DELETE")) {
            out.append(SqlStatement(toks, r));
            return;
        }
        // A procedure call: name[.name[.name]] [(arguments)] and nothing after it.
        int q = a;
        // Walks over the qualified name; for "KORVU.PKG.PROC" q ends at PROC.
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
        // The link is stepped over just to check what follows it; the slice given to the rewriter
        // still holds it. With another link name `after` stays on the '@' and the command is
        // refused below.
        if (after >= 0 && toks[after].kind == Tk::Op && toks[after].text == u'@') {  // routine of the master database
            const int link = NextSignificant(toks, after, r.to);
            if (link >= 0 && toks[link].kind == Tk::Ident && toks[link].up == QLatin1String("MASTER"))
                after = NextSignificant(toks, link, r.to);
        }
        if (after >= 0 && toks[after].kind == Tk::Op && toks[after].text == u'(') {
            // Finds the parenthesis that closes the argument list, past those of nested calls.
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
        // A remaining token shows it is no plain call: "X := 1", on a local variable, stops here.
        if (after >= 0)
            Unsupported(QStringLiteral("comando PL/SQL '%1'").arg(first.text));
        Statement st;
        st.sql = QStringLiteral("SELECT ") + g_dialeto->Reescrita(Slice(toks, r))->Run(Context::Call).trimmed();
        out.append(st);
        return;
    }
    // ":TOTAL := expression" becomes a SELECT of the rewritten right side with assignTo "TOTAL";
    // the value comes back as a row, hence returnsRows.
    if (first.kind == Tk::Param && b >= 0 && toks[b].kind == Tk::Op && toks[b].text == QLatin1String(":=")) {
        const std::unique_ptr<TReescrita> rw = g_dialeto->Reescrita(Slice(toks, {b + 1, r.to}));
        // A right side without tokens would leave a bare SELECT.
        if (rw->Count() == 0)
            Unsupported(QStringLiteral("atribuição sem valor"));
        Statement st;
        st.sql = QStringLiteral("SELECT ") + rw->Run(Context::Expression).trimmed();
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
    // "KORVU.SET_ROLE" gives "korvu_set_role".
    QString name = qualifiedName.trimmed().toLower();
    name.replace(u'.', u'_');
    return name;
}

void RegisterRoutine(const QString& qualifiedName, const QString& sqliteFunctionName)
{
    RoutineRegistry& r = Registry();
    QWriteLocker lock(&r.lock);
    // A second registration of the same name replaces the first.
    r.byName.insert(qualifiedName.trimmed().toLower(), sqliteFunctionName);
}

// Returns the derived name, so that the caller can define the function under the name the registry
// holds.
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
    // The name must carry its schema, because IsTemporaryTable looks for schema, point and table
    // in one key.
    t.names.insert(qualifiedName.trimmed().toUpper());
}

QString RegisteredRoutine(const QString& qualifiedName)
{
    RoutineRegistry& r = Registry();
    QReadLocker lock(&r.lock);
    // An empty result means the routine is not registered; SqliteNameFor's form is not assumed for
    // it.
    return r.byName.value(qualifiedName.toLower());
}

TSqlDialect::~TSqlDialect() = default;

const QStringList& ServerBuiltins()
{
    // Kept in upper case, the form IsServerBuiltin compares.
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

// Of three parts the schema is dropped, except that a master one leaves its prefix on the package:
// "KORVU.PKG.PROC" gives "pkg.proc" and "MASTER_X.PKG.PROC" gives "master_pkg.proc". Names with
// another number of parts are just lowered.
QString ServerNameFor(const QString& qualifiedName)
{
    const QStringList partes = qualifiedName.trimmed().toLower().split(u'.');
    if (partes.size() == 3)
        return (partes[0].startsWith(QLatin1String("master_")) ? QStringLiteral("master_") : QString()) + partes[1] + u'.' + partes[2];
    return partes.join(u'.');
}

QList<Statement> Translate(const QString& oracleSql, Target target) { return Translate(oracleSql, Motores::Dialeto(target)); }

QList<Statement> Translate(const QString& oracleSql, const TSqlDialect& dialeto)
{
    // the rewrites and the refusals below write for this engine
    struct TAlvo {
        // Saved before the constructor's body sets the new dialect, and put back by the
        // destructor, also when a refusal throws. A translation started inside another therefore
        // leaves the outer one's dialect in place.
        const TSqlDialect* anterior = g_dialeto;
        explicit TAlvo(const TSqlDialect& d) { g_dialeto = &d; }
        ~TAlvo() { g_dialeto = anterior; }
    } alvo(dialeto);
    const std::vector<Token> toks = Tokenize(oracleSql);
    QList<Statement> out;
    const int n = int(toks.size());
    const int a = FirstSignificant(toks, {0, n});
    // Blank text or comments alone give an empty list, not an error.
    if (a < 0)
        return out;
    const Token& first = toks[a];

    if (IsWordTok(first, "DECLARE"))
        Unsupported(QStringLiteral("DECLARE"));

    if (IsWordTok(first, "BEGIN")) {
        // BEGIN ... END [;] [/]
        int last = -1;
        // Goes back over the closing ';' and '/' to the last real token, which must be END.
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
        // The range runs from after BEGIN up to END, so "BEGIN P1; P2; END;" yields P1, P2 and a
        // blank range that adds nothing.
        for (const Range& r : SplitStatements(toks, a + 1, last))
            TranslateBlockStatement(toks, r, out);
        return out;
    }

    // One statement; a closing ';' (and the '/' line of a script) is tolerated.
    int to = n;
    // Looks at the last significant token alone: a '/' there is cut off, while a division inside
    // the statement stays.
    for (int i = n - 1; i > a; --i) {
        if (!Significant(toks[i]))
            continue;
        if (toks[i].kind == Tk::Op && toks[i].text == u'/')
            to = i;
        break;
    }
    std::vector<Range> parts = SplitStatements(toks, 0, to);
    // Drops the blank ranges left by closing ';' but keeps one range, so front() below is valid.
    while (parts.size() > 1 && FirstSignificant(toks, parts.back()) < 0)
        parts.pop_back();
    if (parts.size() > 1)
        Unsupported(QStringLiteral("mais de um comando no mesmo texto (use um bloco BEGIN ... END)"));
    const Range r = parts.front();
    // A transaction end is returned as a kind without SQL, leaving its execution to the caller.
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
        // The rest is copied as written, not passed through the dialect's rewriter.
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
            const QString fn = dialeto.RotinaRegistrada(QStringLiteral("KORVU.SET_ROLE"));
            // The empty list tells the caller that there is nothing to run.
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
                // The tokenizer may have cut the password into pieces ("ab-12" is three tokens),
                // so they are joined again, spaces included, leaving out the ';' operators. The
                // trim then removes the space after BY.
                for (int k = i + 1; k < r.to; ++k)
                    if (!(toks[k].kind == Tk::Op && toks[k].text == u';'))
                        password += toks[k].text;
                password = password.trimmed();
                // Surrounding double quotes delimit the password and are not part of it.
                if (password.size() >= 2 && password.startsWith(u'"') && password.endsWith(u'"'))
                    password = password.mid(1, password.size() - 2);
            }
            // Inner quotes are doubled so that the value stays one literal: O'X becomes 'O''X'.
            // The parameter is a copy because replace changes it.
            auto literal = [](QString v) { return u'\'' + v.replace(u'\'', QStringLiteral("''")) + u'\''; };
            QString role = toks[roleTok].text;
            // One arg call fills the three places in a single pass; chained calls would also
            // replace a "%2" or "%3" occurring inside the role or the password. Without IDENTIFIED
            // the password goes as an empty literal.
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
