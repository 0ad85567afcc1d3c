/*
 * Manages titles held through unique pointers, with bounds checks that raise instead of reading
 * outside the vector. Add stores a copy, while Insert and SetItem take over the object passed in.
 */
#include "boleto/engine/TBolTituloList.h"

#include "boleto/engine/TBolTitulo.h"
#include "platform/core/Exception.h"

#include <QMetaObject>

namespace {
void ChecarIndice(int Index, int Count)
{
    if (Index < 0 || Index >= Count)
        throw Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
}
}  // namespace

TBolTituloList::TBolTituloList() = default;
// Defined here because freeing the titles needs the complete TBolTitulo, which the header only
// declares.
TBolTituloList::~TBolTituloList() = default;

int TBolTituloList::Add(const TBolTitulo& ATitulo)
{
    // Created without a QObject owner, so the list alone frees it.
    auto copia = std::make_unique<TBolTitulo>();
    copia->Assign(ATitulo);
    Itens_.push_back(std::move(copia));
    return Count() - 1;
}

void TBolTituloList::Insert(int Index, std::unique_ptr<TBolTitulo> ATitulo)
{
    // Index may equal Count(), which appends: with two titles 0 to 2 are valid, one more than
    // ChecarIndice allows.
    if (Index < 0 || Index > Count())
        throw Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
    Itens_.insert(Itens_.begin() + Index, std::move(ATitulo));
}

void TBolTituloList::SetItem(int Index, std::unique_ptr<TBolTitulo> ATitulo)
{
    ChecarIndice(Index, Count());
    Itens_[size_t(Index)] = std::move(ATitulo);
}

TBolTitulo* TBolTituloList::GetItem(int Index) const
{
    ChecarIndice(Index, Count());
    return Itens_[size_t(Index)].get();
}

int TBolTituloList::IndexOf(const TBolTitulo* ATitulo) const
{
    // Compares addresses, not contents, so the original passed to Add is not found.
    for (size_t i = 0; i < Itens_.size(); ++i)
        if (Itens_[i].get() == ATitulo)
            return int(i);
    return -1;
}

int TBolTituloList::Remove(const TBolTitulo* ATitulo)
{
    const int i = IndexOf(ATitulo);
    // Erasing frees the title, so ATitulo must not be used after a hit.
    if (i >= 0)
        Itens_.erase(Itens_.begin() + i);
    return i;
}

int TBolTituloList::FindInstanceOf(const QMetaObject* AClass, bool AExact, int AStartAt) const
{
    // A negative start counts as 0, and one past the end gives -1.
    for (int i = qMax(0, AStartAt); i < Count(); ++i) {
        const TBolTitulo* t = Itens_[size_t(i)].get();
        // Insert and SetItem accept an empty pointer, so a slot may hold no title.
        if (!t)
            continue;
        const QMetaObject* mo = t->metaObject();
        if (AExact ? mo == AClass : mo->inherits(AClass))
            return i;
    }
    return -1;
}

void TBolTituloList::Clear() { Itens_.clear(); }
