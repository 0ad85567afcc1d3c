#pragma once

class TEngine;

namespace suitedb {

// Demo rows of the modality form's lists that a deployment keeps per paying bank: the forms of
// payment, DOC purposes, service-type complements and TED purposes of Banrisul, Safra, Sofisa,
// Sicoob and Sicredi (the codes their tabs work with), and INSS payment codes of the GPS.
void LoadDemoModalidade(TEngine* db);

}  // namespace suitedb
