#pragma once

// The rewriting of one statement of the suite's Oracle text into an engine's SQL: its tokens, the
// edits made to them, and the rewrites every engine needs. Each engine's dialect
// (SqliteDialect.cpp, PostgresDialect.cpp) derives its rewriting from TReescrita and writes there
// what that engine writes its own way (the hooks below). Internal to platform/data.

#include "platform/data/OracleDialect.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace OracleDialect {
namespace detail {

// ---------------------------------------------------------------------------------------------
// Tokens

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

std::vector<Token> Tokenize(const QString& sql);
// Words that end or join expressions; they never start or end an operand.
const QSet<QString>& Reserved();
// A construct the engine of the translation running on this thread cannot carry: refused, naming
// the engine (its dialect's Lugar()).
[[noreturn]] void Unsupported(const QString& construct);

// The registries the dialects read.
bool IsTemporaryTable(const QString& schema, const QString& table);
QString ServerRoutine(const QString& qualifiedName);
bool IsServerBuiltin(const QString& upperName);

// ---------------------------------------------------------------------------------------------
// One statement: tokens plus the edits made to them.

enum class Context { Statement, Expression, Call };

class TReescrita {
public:
    explicit TReescrita(std::vector<Token> tokens) : t_(std::move(tokens))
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
        ReescritasDoMotor();
        QString sql;
        for (const Token& tok : t_)
            sql += tok.Emit();
        return sql;
    }

    int Count() const { return int(s_.size()) - 1; }  // without the end token

    virtual ~TReescrita() = default;

protected:
    // ----- what each engine writes its own way (its dialect's rewriting derives from this class)
    // The engine's function of a built-in the rewrites call ("korvu_sysdate", "korvu_div", "texto").
    virtual QString Embutida(const QString& nome) const = 0;
    // schema.table@MASTER, a table of the master database: the engine's name of it.
    virtual void TabelaDoMestre(Token& schema, Token& tabela) const = 0;
    // A call of a one-part name (NVL(...), DECODE(...), a registered routine): its token rewritten
    // for the engine, or left as it is.
    virtual void ChamadaDeUmNome(Token& nome) const = 0;
    // DATE '2024-03-05' (the word DATE already gone): the literal's token.
    virtual void LiteralDeData(Token& literal) const = 0;
    // A one-part name called as a procedure of a block (BEGIN NOME; END;): its function's name.
    virtual QString ProcedimentoDeUmNome(const Token& nome) const = 0;
    // A name of several parts (PKG_X.Y, OWNER.PKG_X.Y): its function when it is a routine, else
    // "" (a table, a column); `chamada` when it has parentheses or is a block's procedure.
    virtual QString Rotina(const QString& nome, bool chamada) const = 0;
    // The schema of schema.name at p: the engine's schema of it (its main file, its session's tables).
    virtual void Esquema(int p) = 0;
    // FOR UPDATE at p, of the statement's query: the engine's lock of what the query reads.
    virtual void ParaAtualizar(int p) = 0;
    // Whether || joins its operands as Oracle's texts of their values (an engine that turns no
    // number or date into text by itself).
    virtual bool ConcatenaComoTexto() const = 0;
    // The rewrites of the engine alone, after all the others.
    virtual void ReescritasDoMotor() = 0;

    std::vector<Token> t_;
    std::vector<int> s_;      // significant tokens
    std::vector<int> match_;  // partner of a parenthesis, by significant position
    std::vector<int> depth_;
    Context context_ = Context::Statement;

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
            if (parts == 2 && !IsOp(p + 2, "("))
                TabelaDoMestre(schema, S(start + 2));
            else
                schema.text = schema.up = QStringLiteral("MASTER_") + schema.up;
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
            if (parts.size() == 1) {
                const QString& w = tok.up;
                if (call) {
                    ChamadaDeUmNome(tok);
                    continue;
                }
                if ((w == QLatin1String("DATE") || w == QLatin1String("TIMESTAMP")) && Valid(p + 1)
                    && S(p + 1).kind == Tk::String)
                {
                    tok.Set(QString());
                    LiteralDeData(S(p + 1));
                }
                else if (w == QLatin1String("SYSDATE"))
                    tok.Set(Embutida(QStringLiteral("korvu_sysdate")) + QStringLiteral("()"));
                else if (w == QLatin1String("USER"))
                    tok.Set(Embutida(QStringLiteral("korvu_user")) + QStringLiteral("()"));
                else if (w == QLatin1String("UID"))
                    tok.Set(Embutida(QStringLiteral("korvu_uid")) + QStringLiteral("()"));
                else if (w == QLatin1String("MINUS"))
                    tok.Set(QStringLiteral("EXCEPT"));
                else if (w == QLatin1String("SYSTIMESTAMP") || w == QLatin1String("ROWID"))
                    Unsupported(w);
                else if (context_ == Context::Call && p == 0)
                    tok.Set(ProcedimentoDeUmNome(tok) + QStringLiteral("()"));
                // A bare one-part name is a column, whatever routines exist.
                continue;
            }
            const QString lastPart = parts.last();
            if (lastPart == QLatin1String("NEXTVAL") || lastPart == QLatin1String("CURRVAL")) {
                parts.removeLast();
                const QString fn = Embutida(lastPart == QLatin1String("NEXTVAL") ? QStringLiteral("korvu_nextval")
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
            const QString fn = Rotina(name, call || (context_ == Context::Call && p == 0));
            if (!fn.isEmpty()) {
                Erase(p, last);
                tok.Set(call ? fn : fn + QStringLiteral("()"));
            }
            p = last;
        }
    }

    // ----- the schema of a qualified name, as the engine keeps it (Esquema); names already taken
    // by a routine or a sequence stay as they were.
    void RewriteMainSchemas()
    {
        for (int p = 0; p < Count(); ++p) {
            const Token& tok = S(p);
            if (tok.kind != Tk::Ident || tok.replaced || !IsOp(p + 1, ".") || IsOp(p - 1, "."))
                continue;
            Esquema(p);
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

    // ----- FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED] of the statement's query: the
    // engine's lock (ParaAtualizar).
    void RewriteForUpdate()
    {
        for (int p = 0; p < Count(); ++p)
            if (IsWord(p, "FOR") && IsWord(p + 1, "UPDATE")) {
                if (depth_[p] != 0)
                    Unsupported(QStringLiteral("FOR UPDATE em subconsulta"));
                ParaAtualizar(p);
                return;
            }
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
            S(start).prefix = Embutida(QStringLiteral("korvu_div")) + u'(' + S(start).prefix;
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
            // Consecutive || make one call; each call goes in front of the ones before it. Where
            // korvu_concat joins texts (ConcatenaComoTexto), each operand but a literal text goes as
            // Oracle's text of its value (texto).
            const QString comoTexto = Embutida(QStringLiteral("texto")) + u'(';
            for (size_t i = 0; i < ops.size();) {
                size_t j = i + 1;
                const bool junta = IsOp(ops[i], "||");
                if (junta)
                    while (j < ops.size() && IsOp(ops[j], "||"))
                        ++j;
                const QString fn = Embutida(junta ? QStringLiteral("korvu_concat")
                                            : IsOp(ops[i], "+") ? QStringLiteral("korvu_add")
                                                                : QStringLiteral("korvu_sub")) + u'(';
                const bool texto = junta && ConcatenaComoTexto();
                const int fimPrimeiro = i == 0 ? ops[0] - 1 : ends[i - 1];
                const bool primeiroTexto = texto && !(i == 0 && EhTextoLiteral(start, fimPrimeiro));
                S(start).prefix = fn + (primeiroTexto ? comoTexto : QString()) + S(start).prefix;
                if (primeiroTexto)
                    S(fimPrimeiro).suffix += u')';
                for (size_t k = i; k < j; ++k) {
                    S(ops[k]).Set(QStringLiteral(","));
                    if (texto && !EhTextoLiteral(ops[k] + 1, ends[k])) {
                        S(ops[k] + 1).prefix = comoTexto + S(ops[k] + 1).prefix;
                        S(ends[k]).suffix += u')';
                    }
                }
                S(ends[j - 1]).suffix += u')';
                i = j;
            }
        }
    }
};

}  // namespace detail
}  // namespace OracleDialect
