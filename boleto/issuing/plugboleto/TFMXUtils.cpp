/*
 * Converts texts to and from hexadecimal and reduces them to plain characters, each function
 * working on its argument alone and returning a new string.
 */
#include "boleto/issuing/plugboleto/TFMXUtils.h"

QString TFMXUtils::StringToHex(const QString& s)
{
    QString out;
    // Only the low eight bits are written, so "é" (U+00E9) gives "E9".
    for (QChar c : s)
        out += QString::number(c.unicode() & 0xFF, 16).rightJustified(2, u'0').toUpper();
    return out;
}

QString TFMXUtils::HexToString(const QString& h)
{
    QString out;
    // A last digit without a partner is ignored, and a pair that is not hexadecimal adds nothing.
    for (qsizetype i = 0; i + 1 < h.size(); i += 2) {
        bool ok = false;
        const uint code = h.mid(i, 2).toUInt(&ok, 16);
        if (ok)
            out += QChar(char16_t(code));
    }
    return out;
}

QString TFMXUtils::ReplaceHexToString(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 5 < s.size() && s[i + 1] == u'u') {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 5;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

QString TFMXUtils::ReplaceCommaText(const QString& s)
{
    QString out = s;
    return out.remove(u'"');
}

QString TFMXUtils::RemoveAcento(const QString& s)
{
    // Decomposition splits "ã" into "a" and a combining tilde, which the loop then drops.
    const QString decomposto = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(s.size());
    for (QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.unicode() < 0x80 ? c : QChar(u'?');
    }
    return out;
}
