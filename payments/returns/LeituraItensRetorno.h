#pragma once
// What the database holds of the payment items (and transfers) a return file's records name,
// among the bank's payments: the item, its payment's state and account, and the answer recorded
// (TEstadoItem). Read inside the run's read transaction, on the module's database: the keys the
// file names are read before its records are gone through, a set of keys a statement, so that
// a record costs no statement of its own (on a server each statement is a round trip); a key
// outside those sets is read by the item's own statement, with the same answer.

#include "payments/returns/ConferenciaItemRetorno.h"
#include "payments/returns/FrameRetorno.h"

#include <QHash>
#include <QString>
#include <QList>
#include <map>
#include <memory>

class TQuery;

namespace Retorno {

class TLeituraItens {
public:
    // The keys one set read takes (the last statement of a run takes the rest).
    static constexpr int kChavesPorLeitura = 500;

    TLeituraItens();
    ~TLeituraItens();
    TLeituraItens(const TLeituraItens&) = delete;
    TLeituraItens& operator=(const TLeituraItens&) = delete;

    // Reads at once the items (Item) or transfers (Transferencia) of these keys among the bank's
    // payments; a key without one is kept as not found. Other kinds of lookup are read one by one.
    void LeAntes(TBuscaItem busca, const QList<qint64>& chaves, int banco);
    // The state of the item a record names among the bank's payments (not found: Existe false,
    // also for a record whose number is no key). A database error throws Exception, also the
    // error of a set read that did not read the key.
    TEstadoItem Estado(const TItemRetorno& item, int banco);

private:
    TQuery& Consulta(TBuscaItem busca, bool emConjunto);
    QHash<qint64, TEstadoItem>& Lidos(TBuscaItem busca) { return busca == TBuscaItem::Transferencia ? transferencias_ : itens_; }

    std::map<std::pair<TBuscaItem, bool>, std::unique_ptr<TQuery>> consultas_;
    QHash<qint64, TEstadoItem> itens_;
    QHash<qint64, TEstadoItem> transferencias_;
    QString falha_;  // why a set read failed
};

}  // namespace Retorno
