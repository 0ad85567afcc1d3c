#pragma once

#include <QString>

namespace checkdigits {

// The digits of a CNPJ/CPF text; empty when it holds anything but digits and the mask
// characters ". / -" (and surrounding blanks).
QString DocumentDigits(const QString& text);
// The same into n places, without making a text (the payment files check a number per row): the
// count of digits, or -1 when the text holds anything else or more than n digits.
int DocumentDigits(QStringView text, char16_t* digits, int n);

}  // namespace checkdigits
