#pragma once

struct sqlite3;

namespace suitedb {

// Fills the demo company, its configuration, users and rights; running it again refreshes them.
void LoadDemo(sqlite3* db);

}  // namespace suitedb
