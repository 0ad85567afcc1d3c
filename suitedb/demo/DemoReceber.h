#pragma once

class TEngine;

namespace suitedb {

// The receivables register's demo: a branch (company 4) and a second company (5), the users' permitted
// companies, currencies, settlement types, collection instructions, cities, customers and
// receivables of the three companies (open, overdue, partly and wholly settled, cancelled,
// without a customer, in dollars), keys 3601 to 3699.
void LoadDemoReceber(TEngine* db);

}  // namespace suitedb
