#pragma once

// What the payment file will make of a modality row, asked before the row is saved: the row is
// read as the payment-sending form's payables query reads a payable (the row's value, else the
// title's, else the supplier's register) and checked by the one check of what a bank rejects,
// with the family and options of the writer the paying bank's register names. A row the form
// saves is one the writer sends, or the form refuses it with the writer's words.

#include "payables/modalities/RegrasModalidade.h"
#include "payments/remittance/EscritoresRemessa.h"
#include "payments/remittance/InconsistenciasRemessa.h"

#include <QString>
#include <QStringList>

class TLinhaValores;

// The writer's view of the families and options (the writers' table), by the name of its export
// (KORVU_FIN.BANCO.REMESSA_PAGAMENTO_ELETRONICO of the paying bank).
TRegraRemessaModalidade RegraRemessaDaExportacao(const QString& exportacao, int codigoBanco);

// The payables query's row of a modality row (through the query's own column table):
// `linha` the modality row, `titulo` the stored title (KORVU_FIN.TITULO_PAGAR), `fornecedor` its
// supplier (KORVU_MAT.FORNECEDOR).
TLinhaValores LinhaRemessaModalidade(const TRegistroModalidade& linha, const TRegistroModalidade& titulo,
                                     const TRegistroModalidade& fornecedor);

// What the writer would refuse of the row; empty when it sends it. An export the module does not
// have refuses nothing here (the payment job says so itself).
QStringList InconsistenciasRemessaModalidade(const TRegistroModalidade& linha, const TRegistroModalidade& titulo,
                                             const TRegistroModalidade& fornecedor, const QString& exportacao);

// The codes among `codigos` that the writer of `exportacao` would send as a DOC for this row (the
// row with each code as its form of payment): the banks no longer take a DOC and every writer
// refuses one, so the modality form does not offer them. None for an export the module does not have.
QStringList FormasDocRemessaModalidade(const TRegistroModalidade& linha, const TRegistroModalidade& titulo,
                                       const TRegistroModalidade& fornecedor, const QString& exportacao, const QStringList& codigos);
