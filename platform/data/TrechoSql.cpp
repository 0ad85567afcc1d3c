/*
 * Reads quoted text and comments one position at a time: Em decides from at most two characters
 * what starts there and searches for its end, and the other two functions build on it. No state is
 * kept between calls, so a scan must start outside quotes and comments and jump to each returned
 * end.
 */
#include "platform/data/TrechoSql.h"

namespace TrechoSql {

TTrecho Em(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s.at(i);
    const QChar proximo = i + 1 < n ? s.at(i + 1) : QChar();
    if (c == u'-' && proximo == u'-') {
        const qsizetype fim = s.indexOf(u'\n', i);
        return {TTipo::ComentarioLinha, fim < 0 ? n : fim, true};
    }
    if (c == u'/' && proximo == u'*') {
        const qsizetype fim = s.indexOf(QLatin1String("*/"), i + 2);
        return fim < 0 ? TTrecho{TTipo::ComentarioBloco, n, false} : TTrecho{TTipo::ComentarioBloco, fim + 2, true};
    }
    if (c == u'\'' || c == u'"') {
        const TTipo tipo = c == u'\'' ? TTipo::Texto : TTipo::Nome;
        for (qsizetype j = i + 1; j < n; ++j) {
            if (s.at(j) != c)
                continue;
            // In 'a''b' read from 0, the quotes at 2 and 3 are skipped as a pair and the one at 5
            // closes, so Fim is 6.
            if (j + 1 < n && s.at(j + 1) == c) {
                ++j;
                continue;
            }
            return {tipo, j + 1, true};
        }
        return {tipo, n, false};
    }
    return {TTipo::Nenhum, i, true};
}

qsizetype Fim(const QString& s, qsizetype i) { return Em(s, i).Fim; }

QString SemComentarios(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        const TTrecho t = Em(s, i);
        if (t.Tipo == TTipo::Texto || t.Tipo == TTipo::Nome) {
            out += QStringView(s).mid(i, t.Fim - i);
            i = t.Fim;
        } else if (t.Tipo != TTipo::Nenhum) {
            out += u' ';
            i = t.Fim;
        } else {
            out += s.at(i).isSpace() ? QChar(u' ') : s.at(i);
            ++i;
        }
    }
    return out.simplified();
}

}  // namespace TrechoSql
