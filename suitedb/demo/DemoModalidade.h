#pragma once

struct sqlite3;

namespace suitedb {

// Demo rows of the modality form's lists that a deployment keeps per paying bank: the forms of
// payment, DOC purposes, service-type complements and TED purposes of Banrisul, Safra, Sofisa,
// Sicoob and Sicredi (the codes their tabs work with), and INSS payment codes of the GPS.
void LoadDemoModalidade(sqlite3* db);

}  // namespace suitedb
