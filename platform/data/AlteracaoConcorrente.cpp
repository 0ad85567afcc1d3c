/*
 * Rewrites an UPDATE by cutting its text at positions and joining the pieces again. One pass finds
 * SET, WHERE and the commas between assignments; CondicionaAlteracao then asks its callbacks about
 * the fields each assignment names, keeps or drops it, and adds comparisons to the condition.
 * CampoLidoDaColuna reads the query's text for the answer the second callback needs. A form that
 * cannot be cut gives an empty string, which the caller must test before running it.
 */
#include "platform/data/AlteracaoConcorrente.h"

#include "platform/data/TrechoSql.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The top-level positions (outside quotes, comments and parentheses) of an UPDATE's words SET
// and WHERE and of the commas between its assignments.
struct TTrechoUpdate {
    // Offsets in ascending order, so two neighbours delimit one assignment.
    QList<int> virgulas;
    // Offsets of each word's first letter, -1 until found.
    int set = -1, where = -1, update = -1;
    bool valido = true;
};

// The point counts as part of a word, so a column written T.SET is one word and is not taken for
// the keyword.
bool letraIdentificador(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'.'; }

TTrechoUpdate analisaUpdate(const QString& s)
{
    TTrechoUpdate r;
    int nivel = 0;
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        // Quoted text and comments are jumped whole, so a comma or a WHERE inside them has no
        // effect. After an unclosed quote the rest cannot be told apart, and the statement is
        // refused.
        if (const TrechoSql::TTrecho t = TrechoSql::Em(s, i); t.Tipo != TrechoSql::TTipo::Nenhum) {
            if (!t.Fechado && (t.Tipo == TrechoSql::TTipo::Texto || t.Tipo == TrechoSql::TTipo::Nome)) {
                r.valido = false;
                return r;
            }
            i = int(t.Fim);
            continue;
        }
        if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel == 0 && c == u',') {
            // Commas before SET or after WHERE separate no assignments.
            if (r.set >= 0 && r.where < 0)
                r.virgulas << i;
        } else if (nivel == 0 && (i == 0 || !letraIdentificador(s[i - 1])) && c.isLetter()) {
            // The whole word is consumed at once, so the SET at the end of DATASET is not found on
            // a later turn.
            int fim = i;
            while (fim < s.size() && letraIdentificador(s[fim]))
                ++fim;
            const QString palavra = s.mid(i, fim - i).toUpper();
            if (r.update < 0 && palavra != u"UPDATE") {
                r.valido = false;  // the first word is the statement's
                return r;
            }
            if (palavra == u"UPDATE" && r.update < 0)
                r.update = i;
            else if (palavra == u"SET" && r.set < 0)
                r.set = i;
            else if (palavra == u"WHERE" && r.set >= 0 && r.where < 0)
                r.where = i;
            i = fim;
            continue;
        }
        ++i;
    }
    // In "UPDATE t SET a = :A WHERE id = :ID" update is 0, set is 9 and where is 20. Unbalanced
    // parentheses are refused, since the level decides which words count.
    r.valido = r.valido && nivel == 0 && r.update >= 0 && r.set > r.update && r.where > r.set;
    return r;
}

// The first alternative swallows a quoted text without capturing, so ':X' inside quotes leaves
// group 1 empty and names no field.
const QRegularExpression& parametroOuTexto()
{
    static const QRegularExpression re(QStringLiteral("'[^']*'|:([A-Za-z_][A-Za-z0-9_]*)"));
    return re;
}

// The fields an expression names (":NAME", the OLD_ values left out), outside quotes.
QStringList camposExpressao(const QString& expressao)
{
    QStringList nomes;
    for (auto it = parametroOuTexto().globalMatch(expressao); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength(1) > 0 && !m.captured(1).startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive))
            nomes << m.captured(1);
    }
    // A field used twice must count once: the caller's test for a single field depends on it.
    nomes.removeDuplicates();
    return nomes;
}

// The expression with every field replaced by its OLD_ value.
QString expressaoAntiga(const QString& expressao)
{
    QString r;
    int de = 0;
    for (auto it = parametroOuTexto().globalMatch(expressao); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength(1) == 0 || m.captured(1).startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive))
            continue;
        // Group 1 starts after the colon, so the prefix lands between colon and name: "NVL(:QTD,
        // 0)" becomes "NVL(:OLD_QTD, 0)". Skipped matches leave `de` alone and are copied with the
        // next piece.
        r += expressao.mid(de, m.capturedStart(1) - de) + QStringLiteral("OLD_") + m.captured(1);
        de = int(m.capturedEnd(1));
    }
    return r + expressao.mid(de);
}

}  // namespace

ERegistroAlterado::ERegistroAlterado()
    : EDatabaseError(QStringLiteral("Registro alterado por outro usuário depois de lido: nada foi gravado. "
                                    "Recarregue o registro e repita a alteração."))
{
}

ERegistroAlterado::~ERegistroAlterado() = default;

bool CampoLidoDaColuna(const QString& sqlConsulta, const QString& campo)
{
    // Every place the name follows a token as an alias: a column of the same name is the column,
    // anything else (an expression's end, another column) is not.
    const QRegularExpression alias(QStringLiteral("([\\w.$#]+|\\)|'|\")\\s+(?:AS\\s+)?%1\\b(?!\\s*[.(])")
                                       .arg(QRegularExpression::escape(campo)),
                                   QRegularExpression::CaseInsensitiveOption);
    // After one of these words the name is the column itself, not an alias: in "SELECT F" the
    // token before F is SELECT.
    static const QStringList palavras = {QStringLiteral("SELECT"), QStringLiteral("DISTINCT"), QStringLiteral("AND"), QStringLiteral("OR"),
                                         QStringLiteral("WHERE"), QStringLiteral("ON"), QStringLiteral("BY"), QStringLiteral("NOT"),
                                         QStringLiteral("SET"), QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
                                         QStringLiteral("IN"), QStringLiteral("IS"), QStringLiteral("LIKE")};
    for (auto it = alias.globalMatch(sqlConsulta); it.hasNext();) {
        const QString antes = it.next().captured(1);
        if (palavras.contains(antes, Qt::CaseInsensitive))
            continue;
        const QString coluna = antes.mid(antes.lastIndexOf(u'.') + 1);
        // One different source is enough to say no. "T.F F" compares F with F and goes on; a query
        // with no alias of this name ends in true.
        if (coluna.compare(campo, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// With only A changed, "UPDATE t SET a = :A, b = :B, dt = SYSDATE WHERE id = :ID" becomes "UPDATE
// t SET a = :A, dt = SYSDATE WHERE (id = :ID) AND DECODE(a, :OLD_A, 1, 0) = 1".
QString CondicionaAlteracao(const QString& s, const std::function<bool(const QString& campo)>& campoAlterado,
                            const std::function<bool(const QString& campo)>& campoDaColuna)
{
    const TTrechoUpdate t = analisaUpdate(s);
    if (!t.valido)
        return {};
    const QString cabeca = s.left(t.set).trimmed();
    const QString condicao = s.mid(t.where + 5).trimmed();
    QStringList atribuicoes;
    int de = t.set + 3;
    for (const int v : t.virgulas) {
        atribuicoes << s.mid(de, v - de).trimmed();
        de = v + 1;
    }
    atribuicoes << s.mid(de, t.where - de).trimmed();

    QStringList mantidas, semCampo, condicoes;
    QString primeiraColuna;
    for (const QString& a : atribuicoes) {
        // The first equals sign ends the column; later ones belong to the expression. Without a
        // column before it the whole statement is refused.
        const int igual = a.indexOf(u'=');
        if (igual <= 0)
            return {};
        const QString coluna = a.left(igual).trimmed();
        const QString expressao = a.mid(igual + 1).trimmed();
        if (primeiraColuna.isEmpty())
            primeiraColuna = coluna;
        const QStringList campos = camposExpressao(expressao);
        if (campos.isEmpty()) {
            // Held apart until it is known whether a real change is kept; alone, these are
            // dropped.
            semCampo << a;
            continue;
        }
        bool alterado = false;
        for (const QString& c : campos)
            alterado = alterado || campoAlterado(c);
        if (!alterado)
            continue;
        // Kept before the test below, so a field not read from its column is still written, just
        // without a comparison.
        mantidas << a;
        bool lidos = true;
        for (const QString& c : campos)
            lidos = lidos && (!campoDaColuna || campoDaColuna(c));
        if (!lidos)
            continue;
        // A column written from its own field is compared with the field as read from it.
        const QString nomeColuna = coluna.mid(coluna.lastIndexOf(u'.') + 1);
        const QString antigo = campos.size() == 1 && nomeColuna.compare(campos.first(), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral(":OLD_") + campos.first()
                                   : expressaoAntiga(expressao);
        // DECODE takes two nulls as equal, where "=" would not, so a column read as null and still
        // null matches.
        condicoes << QStringLiteral("DECODE(%1, %2, 1, 0) = 1").arg(coluna, antigo);
    }
    if (mantidas.isEmpty())
        mantidas << QStringLiteral("%1 = %1").arg(primeiraColuna);
    else
        mantidas += semCampo;
    // The parentheses keep an OR of the original condition from escaping the comparisons joined
    // with AND.
    QString r = cabeca + QStringLiteral(" SET ") + mantidas.join(QStringLiteral(", ")) + QStringLiteral(" WHERE (") + condicao + u')';
    for (const QString& c : condicoes)
        r += QStringLiteral(" AND ") + c;
    return r;
}

// Comments before the first word are skipped, those over several lines too. A text that begins
// with another word, such as BEGIN or WITH, gives false.
bool InstrucaoDeLinha(const QString& sql)
{
    static const QRegularExpression inicio(QStringLiteral("^\\s*(?:/\\*.*?\\*/\\s*|--[^\\n]*\\n\\s*)*(UPDATE|DELETE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return inicio.match(sql).hasMatch();
}
