/*
 * Reduces a CNPJ or CPF text to its digits and checks the two modulo 11 digits of a CNPJ. IsValid
 * fills a 14 place array, then compares the digit computed over the first 12 places with the 13th,
 * and the one over the first 13 with the 14th. The array has no terminator, so its length travels
 * beside it.
 */
#include "platform/components/TCheckCGC.h"

#include "platform/components/CheckDigits.h"

#include <algorithm>

namespace checkdigits {

QString DocumentDigits(const QString& text)
{
    QString d;
    for (QChar c : text.trimmed()) {
        if (c >= u'0' && c <= u'9')
            d += c;
        else if (c != u'.' && c != u'/' && c != u'-')
            return {};
    }
    return d;
}

int DocumentDigits(QStringView text, char16_t* digits, int n)
{
    int count = 0;
    for (QChar c : text.trimmed()) {
        if (c >= u'0' && c <= u'9') {
            if (count == n)
                return -1;
            digits[count++] = c.unicode();
        } else if (c != u'.' && c != u'/' && c != u'-') {
            return -1;
        }
    }
    return count;
}

}  // namespace checkdigits

namespace {

bool allAlike(const char16_t* d, int n) { return std::count(d, d + n, d[0]) == n; }

int cnpjDigit(const char16_t* d, int length)
{
    // Weights 2..9 from the right, restarting after 9.
    int sum = 0;
    int weight = 2;
    for (int i = length - 1; i >= 0; --i) {
        sum += (d[i] - u'0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    // The digits 112223330001 give sum 102, r 3 and digit 8. An r of 0 or 1 would give 11 or 10,
    // so both become 0.
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool TCheckCGC::IsValid(const QString& number)
{
    char16_t d[14];
    if (checkdigits::DocumentDigits(number, d, 14) != 14 || allAlike(d, 14))
        return false;
    return cnpjDigit(d, 12) == d[12] - u'0' && cnpjDigit(d, 13) == d[13] - u'0';
}

bool TCheckCGC::Valid() const { return IsValid(Number); }
