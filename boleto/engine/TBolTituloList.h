#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class QMetaObject;
class TBolTitulo;

// An owning list of titles: removing, replacing or clearing frees the titles it holds.
class TBolTituloList {
public:
    TBolTituloList();
    ~TBolTituloList();
    TBolTituloList(const TBolTituloList&) = delete;
    TBolTituloList& operator=(const TBolTituloList&) = delete;

    // Stores a copy (Assign) of the given title; the caller keeps its own object.
    int Add(const TBolTitulo& ATitulo);
    // Store the given object itself.
    void Insert(int Index, std::unique_ptr<TBolTitulo> ATitulo);
    void SetItem(int Index, std::unique_ptr<TBolTitulo> ATitulo);  // frees the replaced title
    TBolTitulo* GetItem(int Index) const;
    TBolTitulo* operator[](int Index) const { return GetItem(Index); }
    int IndexOf(const TBolTitulo* ATitulo) const;
    // Removes and frees the title; its former index, -1 when absent.
    int Remove(const TBolTitulo* ATitulo);
    // First index from AStartAt on whose class is AClass (AExact) or derives from it; -1 when none.
    int FindInstanceOf(const QMetaObject* AClass, bool AExact = true, int AStartAt = 0) const;
    int Count() const { return int(Itens_.size()); }
    void Clear();

private:
    std::vector<std::unique_ptr<TBolTitulo>> Itens_;
};
