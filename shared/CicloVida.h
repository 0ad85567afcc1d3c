#pragma once

// What the life cycles of the money records share (a receivable, a payable, a payable's modality
// row, a payment item: CicloTituloReceber.h, CicloTituloPagar.h, CicloModalidadePagar.h,
// CicloItemPagamento.h). Each kind knows its states, read from its rows, and a table of the moves
// each operation may make; a writer asks it inside its own transaction after locking the rows it
// writes, so that no other clerk comes between the check and the write.

#include "platform/core/Exception.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class TDatabase;

// A move the record may not make in its state: the message names the record, the state and why,
// and nothing was written (the writer's transaction is undone).
class ERecusaMovimento : public Exception {
public:
    explicit ERecusaMovimento(QString message) : Exception(std::move(message)) {}
    ~ERecusaMovimento() override;
};

namespace CicloVida {

// "Operação não permitida! <registro> <estado> e não pode <operação>: <por quê>. Nada foi gravado."
QString TextoRecusa(const QString& registro, const QString& estado, const QString& operacao, const QString& motivo);

// A move a state refuses, and why: a row of a record kind's table (a pair not in it is allowed).
template <typename TEstado, typename TOperacao>
struct TRecusaTabela {
    TEstado estado;
    TOperacao operacao;
    const char* motivo;
};
template <typename TEstado, typename TOperacao, size_t N>
QString MotivoNaTabela(const TRecusaTabela<TEstado, TOperacao> (&tabela)[N], TEstado estado, TOperacao operacao)
{
    for (const auto& r : tabela)
        if (r.estado == estado && r.operacao == operacao)
            return QString::fromUtf8(r.motivo);
    return {};
}

// The columns of a record whose change makes an operation (a save's field group).
template <typename TOperacao>
struct TGrupoColunas {
    TOperacao operacao;
    std::initializer_list<const char*> colunas;
};
// The operations a change of these columns makes, in the groups' order; a column of no group
// makes none.
template <typename TOperacao, size_t N>
QList<TOperacao> OperacoesDasColunas(const TGrupoColunas<TOperacao> (&grupos)[N], const QStringList& colunas)
{
    QList<TOperacao> r;
    for (const auto& g : grupos)
        for (const char* c : g.colunas)
            if (colunas.contains(QLatin1String(c), Qt::CaseInsensitive)) {
                r << g.operacao;
                break;
            }
    return r;
}

// The database the life cycles read, lock and write in: the module's ("Data_Base"), or the one a
// writer on another connection (the suite's host, "KORVU_HOST") names for the length of a TNoBanco.
QString Banco();
class TNoBanco {
public:
    explicit TNoBanco(const QString& nome);
    ~TNoBanco();
    TNoBanco(const TNoBanco&) = delete;
    TNoBanco& operator=(const TNoBanco&) = delete;

private:
    QString anterior_;
};
// The database component of Banco(); raises EDatabaseError when it is not open.
TDatabase& BancoAberto();

// Locks rows of Banco() for the rest of the caller's transaction (TDatabase::LockRows); refused
// outside a transaction.
void Trava(const QString& tabela, const QString& chave, const QList<qint64>& chaves);

// The keys as the lists of a statement's IN ("1, 2, 3"), at most 1,000 keys each (the longest
// list the suite's database takes), for the reads of many records in one statement per list.
void PorListasDeChaves(const QList<qint64>& chaves, const std::function<void(const QString&)>& le);

// The records of the keys, in the keys' order, read list by list by `le` (a statement's IN list
// of keys in, the records it found by key out); a key not found is its kind's record that does
// not exist (Existe false), with its key.
template <typename TRegistro, typename FLe>
QList<TRegistro> LeNaOrdem(const QList<qint64>& chaves, FLe le)
{
    QHash<qint64, TRegistro> lidos;
    PorListasDeChaves(chaves, [&](const QString& lista) { lidos.insert(le(lista)); });
    QList<TRegistro> registros;
    registros.reserve(chaves.size());
    for (const qint64 c : chaves) {
        TRegistro r = lidos.value(c);
        r.Chave = c;
        registros << r;
    }
    return registros;
}

}  // namespace CicloVida
