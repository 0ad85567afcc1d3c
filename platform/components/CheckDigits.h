#pragma once

#include <QString>

namespace checkdigits {

// The digits of a CNPJ/CPF text; empty when it holds anything but digits and the mask
// characters ". / -" (and surrounding blanks).
QString DocumentDigits(const QString& text);

}  // namespace checkdigits
