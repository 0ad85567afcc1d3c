/*
 * Checks the two modulo 11 digits of a CPF: the tenth against the first nine digits, the eleventh
 * against the first ten.
 */
#include "platform/components/TCheckCPF.h"

#include "platform/components/CheckDigits.h"

#include <algorithm>

namespace {

int cpfDigit(const char16_t* d, int length)
{
    int sum = 0;
    for (int i = 0; i < length; ++i)
        sum += (d[i] - u'0') * (length + 1 - i);
    // A sum of 295 gives 2950 % 11 = 2; a remainder of 10 counts as 0.
    const int r = (sum * 10) % 11;
    return r == 10 ? 0 : r;
}

}  // namespace

bool TCheckCPF::IsValid(const QString& number)
{
    char16_t d[11];
    if (checkdigits::DocumentDigits(number, d, 11) != 11 || std::count(d, d + 11, d[0]) == 11)
        return false;
    return cpfDigit(d, 9) == d[9] - u'0' && cpfDigit(d, 10) == d[10] - u'0';
}

bool TCheckCPF::Valid() const { return IsValid(Number); }
