#pragma once

struct sqlite3;

namespace suitedb {

// Demo payments in the CNAB 240 layouts: Bradesco (every batch kind, and a PIX payment) and
// Itaú (every batch kind), on accounts of their own. Re-runnable: the demo's rows are renewed.
void LoadDemoPagamentosCnab240(sqlite3* db);
// Banco do Brasil, Banco Real and HSBC (every batch kind of each), on accounts of their own.
void LoadDemoPagamentosCnab240Bancos(sqlite3* db);

// The payment layout of banks 41 and 748 in the bank register (the generic CNAB 240 writer); run
// after every loader that renews those bank rows.
void LoadDemoBancosCnab240Generico(sqlite3* db);

}  // namespace suitedb
