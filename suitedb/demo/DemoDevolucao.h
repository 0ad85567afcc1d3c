#pragma once

class TEngine;

namespace suitedb {

// The goods return's sales demo (company 1, keys 4201 to 4299): a representative with its region,
// sales team, categories, price tables, payment conditions and charge species; a customer with an
// order already dated 16/12/2026, a blocked customer and a customer of another representative.
void LoadDemoDevolucao(TEngine* db);

}  // namespace suitedb
