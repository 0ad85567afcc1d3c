#pragma once

#include <QString>

namespace suitedb {

// The length the schema files give a text column ("VARCHAR(2000)" -> 2000); 0 for a column
// without one (CLOB, numbers, dates) or one the files do not hold. An edit bound to the column
// takes at most this many characters, so that what is saved is what the clerk sees.
int TamanhoDaColuna(const QString& schema, const QString& tabela, const QString& coluna);

}  // namespace suitedb
