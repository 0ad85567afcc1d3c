#pragma once

class TEngine;

namespace suitedb {

// The occurrence codes of the demo banks' payment return files and their texts.
void LoadDemoOcorrenciasRetorno(TEngine* db);

}  // namespace suitedb
