#pragma once

class TEngine;

namespace suitedb {

// Banks, the company's accounts with their electronic-payment parameters, suppliers, payables
// with their modality rows and one electronic payment per supported bank, plus a payment with
// deliberate problems. Runs inside LoadDemo's transaction; running it again renews the rows.
void LoadDemoPagamentos(TEngine* db);

}  // namespace suitedb
