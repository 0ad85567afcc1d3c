#pragma once

class TEngine;

namespace suitedb {

// Demo payments in the CNAB 240 layouts: Bradesco (every batch kind, and a PIX payment) and
// Itaú (every batch kind), on accounts of their own. Re-runnable: the demo's rows are renewed.
void LoadDemoPagamentosCnab240(TEngine* db);
// Banco do Brasil, Banco Real and HSBC (every batch kind of each), on accounts of their own.
void LoadDemoPagamentosCnab240Bancos(TEngine* db);

// The payment layout of banks 41 and 748 in the bank register (the generic CNAB 240 writer); run
// after every loader that renews those bank rows.
void LoadDemoBancosCnab240Generico(TEngine* db);

}  // namespace suitedb
