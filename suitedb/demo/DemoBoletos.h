#pragma once

class TEngine;

namespace suitedb {

// Demo receivables to issue boletos for, one at each bank the boleto demo shows (001, 104, 237,
// 341, 033, 756, 748), each with the account, species, portfolio and customer it needs, and the
// company's e-mail template for sending them. Runs after the payment and printing demos (it
// completes their banks and the company's parameters).
void LoadDemoBoletos(TEngine* db);

}  // namespace suitedb
