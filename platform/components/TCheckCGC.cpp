#include "platform/components/TCheckCGC.h"

#include "platform/components/CheckDigits.h"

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

}  // namespace checkdigits

namespace {

bool allAlike(const QString& d)
{
    return d.count(d.at(0)) == d.size();
}

int cnpjDigit(const QString& d, int length)
{
    // Weights 2..9 from the right, restarting after 9.
    int sum = 0;
    int weight = 2;
    for (int i = length - 1; i >= 0; --i) {
        sum += (d.at(i).unicode() - u'0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool TCheckCGC::IsValid(const QString& number)
{
    const QString d = checkdigits::DocumentDigits(number);
    if (d.size() != 14 || allAlike(d))
        return false;
    return cnpjDigit(d, 12) == d.at(12).unicode() - u'0' && cnpjDigit(d, 13) == d.at(13).unicode() - u'0';
}

bool TCheckCGC::Valid() const { return IsValid(Number); }
