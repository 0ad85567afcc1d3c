#pragma once

// What the demo payments share: a column of a demo row, and a payable with its one modality row
// entered as an item of a payment.

#include "suitedb/packages/Packages.h"

#include <QPair>
#include <QString>
#include <QVariant>

class TEngine;

namespace suitedb::DemoPagamento {

QString s(const char* texto);
QPair<QString, QVariant> c(const char* coluna, const QVariant& valor);
QPair<QString, QVariant> c(const char* coluna, const char* valor);
LinhaTabela mais(LinhaTabela a, const LinhaTabela& b);

struct Item {
    int id;
    int fornecedor;
    const char* numero;
    const char* vencimento;
    double valor;            // the amount the bank moves
    LinhaTabela titulo;      // further title columns
    LinhaTabela modalidade;  // the modality row's columns
};

// The payable, its modality row and the payment's item, all keyed by the item's id.
void insereItem(TEngine* db, const Item& t, int pagamento, int bancoModalidade);
// The title's columns with the further ones: a VALOR among them is the title's own (the item's
// value is then what its modality row pays: the amount due, charges and discounts included).
void comValorProprio(LinhaTabela& titulo, const LinhaTabela& extras);

}  // namespace suitedb::DemoPagamento
