/*
 * Keeps one SessionState per connection pointer: Session creates it with defaults on first use,
 * EndSession drops it.
 */
#include "suitedb/Session.h"

#include <QHash>

namespace suitedb {

namespace {
QHash<TEngine*, SessionState>& sessions()
{
    static QHash<TEngine*, SessionState> map;
    return map;
}
}  // namespace

SessionState& Session(TEngine* db) { return sessions()[db]; }

void EndSession(TEngine* db) { sessions().remove(db); }

}  // namespace suitedb
