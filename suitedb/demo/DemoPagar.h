#pragma once

class TEngine;

namespace suitedb {

// Demo rows of accounts payable: suppliers (one blocked, one inactive), payables in every state
// (open and due later, due today, overdue, partly paid, settled by one payment and by two,
// approved, visaed, rejected, pending, in dollars, of an incoming invoice), their approvals,
// modality rows, payments, an abatement occurrence, the species each demo user may use, the
// currencies and the dollar's rate, and the receipt settings. Dates are counted from the day the
// demo is loaded, so that the list always shows each state. Runs after the other demos (it uses the
// printing demo's species and gives the payment demos' payables theirs).
void LoadDemoPagar(TEngine* db);

}  // namespace suitedb
