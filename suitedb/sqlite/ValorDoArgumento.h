#pragma once

#include <QVariant>

struct sqlite3_value;

namespace suitedb::sqlite {

// An argument of an SQL function as the routines take it: integer, double, text, blob or null.
QVariant ValorDoArgumento(sqlite3_value* v);

}  // namespace suitedb::sqlite
