#include "suitedb/Session.h"

#include <QHash>

namespace suitedb {

namespace {
QHash<sqlite3*, SessionState>& sessions()
{
    static QHash<sqlite3*, SessionState> map;
    return map;
}
}  // namespace

SessionState& Session(sqlite3* db) { return sessions()[db]; }

void EndSession(sqlite3* db) { sessions().remove(db); }

}  // namespace suitedb
