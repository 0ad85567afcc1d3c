#pragma once

#include <QDateTime>

#include <functional>

struct sqlite3;

// The database server's clock: SYSDATE, the database routines that read the server's date and
// the triggers that stamp rows all read it, per connection. A test sets it through the database
// component (TDatabase::SetServerClock).
namespace ServerClock {

using TClock = std::function<QDateTime()>;

// The connection's date and time, to whole seconds: the machine's clock unless one was set.
QDateTime Now(sqlite3* db);
// An empty clock goes back to the machine's.
void Set(sqlite3* db, TClock clock);
// The connection is gone: a later one at the same address starts with the machine's clock.
void Forget(sqlite3* db);

}  // namespace ServerClock
