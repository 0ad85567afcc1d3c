#include "platform/components/TCheckCPF.h"

#include "platform/components/CheckDigits.h"

namespace {

int cpfDigit(const QString& d, int length)
{
    int sum = 0;
    for (int i = 0; i < length; ++i)
        sum += (d.at(i).unicode() - u'0') * (length + 1 - i);
    const int r = (sum * 10) % 11;
    return r == 10 ? 0 : r;
}

}  // namespace

bool TCheckCPF::IsValid(const QString& number)
{
    const QString d = checkdigits::DocumentDigits(number);
    if (d.size() != 11 || d.count(d.at(0)) == d.size())
        return false;
    return cpfDigit(d, 9) == d.at(9).unicode() - u'0' && cpfDigit(d, 10) == d.at(10).unicode() - u'0';
}

bool TCheckCPF::Valid() const { return IsValid(Number); }
