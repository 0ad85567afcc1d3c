#pragma once

struct sqlite3;

namespace suitedb {

// The occurrence codes of the demo banks' payment return files and their texts.
void LoadDemoOcorrenciasRetorno(sqlite3* db);

}  // namespace suitedb
