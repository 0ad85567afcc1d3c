#pragma once

class TEngine;

namespace suitedb {

// Demo payments in Safra's 400-position and Unibanco's 320-position layouts, on accounts of
// their own: Safra with account credit, DOC, TED, cheque and boletos of Safra and of another
// bank; Unibanco with one item of every detail variant. Re-runnable: the demo's rows are renewed.
void LoadDemoPagamentosSafraUnibanco(TEngine* db);

}  // namespace suitedb
