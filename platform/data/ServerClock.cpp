/*
 * Keeps one map from connection to clock, guarded by one mutex; a connection without an entry
 * reads the machine's time.
 */
#include "platform/data/ServerClock.h"

#include <QHash>

#include <mutex>

namespace ServerClock {

namespace {

std::mutex& relogiosMutex()
{
    static std::mutex m;
    return m;
}

QHash<sqlite3*, TClock>& relogios()
{
    static QHash<sqlite3*, TClock> h;
    return h;
}

QDateTime emSegundos(const QDateTime& t)
{
    // Cuts the fraction without rounding, 10:15:42.900 to 10:15:42, and the result is local time
    // whatever t's zone.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

}  // namespace

QDateTime Now(sqlite3* db)
{
    TClock relogio;
    {
        std::lock_guard<std::mutex> lock(relogiosMutex());
        relogio = relogios().value(db);
    }
    // The copy runs after the lock is released, so a clock may itself call Now or Set without
    // deadlock.
    return emSegundos(relogio ? relogio() : QDateTime::currentDateTime());
}

void Set(sqlite3* db, TClock clock)
{
    std::lock_guard<std::mutex> lock(relogiosMutex());
    if (clock)
        relogios().insert(db, std::move(clock));
    else
        relogios().remove(db);
}

void Forget(sqlite3* db)
{
    std::lock_guard<std::mutex> lock(relogiosMutex());
    relogios().remove(db);
}

}  // namespace ServerClock
