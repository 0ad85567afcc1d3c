#pragma once

#include <QString>

// Small text utilities used on the registration service's texts.
class TFMXUtils {
public:
    TFMXUtils() = delete;

    // Each character's code as two hexadecimal digits.
    static QString StringToHex(const QString& s);
    // The characters named by pairs of hexadecimal digits.
    static QString HexToString(const QString& h);
    // Every "\u" + four hexadecimal digits becomes that UTF-16 code unit. Only for plain texts
    // that are not JSON: JSON is decoded by its parser.
    static QString ReplaceHexToString(const QString& s);
    // Without double quotes.
    static QString ReplaceCommaText(const QString& s);
    // Accented letters as their plain letters; any other character outside US-ASCII as "?".
    static QString RemoveAcento(const QString& s);
};
