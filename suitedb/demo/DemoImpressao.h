#pragma once

class TEngine;

namespace suitedb {

// Demo rows of the printing jobs: cheques to print (with the payables they pay and a
// commitment cheque), the banks' cheque layouts and agencies, customers, receivables with
// their duplicatas and the invoices they come from. Runs after the payment demo (it completes
// that demo's banks and accounts).
void LoadDemoImpressao(TEngine* db);

}  // namespace suitedb
