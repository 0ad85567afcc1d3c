#pragma once

class TEngine;

namespace suitedb {

// Fills the demo company, its configuration, users and rights; running it again refreshes them.
void LoadDemo(TEngine* db);

}  // namespace suitedb
