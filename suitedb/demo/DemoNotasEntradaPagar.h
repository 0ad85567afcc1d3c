#pragma once

class TEngine;

namespace suitedb {

// Demo rows of the incoming invoices behind payables: the invoices' categories, purchase orders
// and what an invoice delivered of them, and a settlement of a cattle purchase of the livestock
// module (KORVU_PEC) with the producer's invoice, the advance paid before it and the title of the
// rest. Two advances: one taken into the cattle settlement, one compensated by the due date of a
// feed supplier's invoice. Dates are counted from the day the demo is loaded. Runs after
// LoadDemoPagar (which clears its range of payables, payments and suppliers first).
void LoadDemoNotasEntradaPagar(TEngine* db);

}  // namespace suitedb
