#pragma once

class TEngine;

namespace suitedb {

// The demo of the settlement by cheques and by conversion: the species of cheques and of
// promissory notes, the cheque species of the companies, the account the cheque type receives
// into, and the identity document of the individual customers.
void LoadDemoCheque(TEngine* db);

}  // namespace suitedb
