#pragma once

class TEngine;

// A register of many varied titles, made from the demo's (suitedb::LoadDemo first): each demo
// title is copied again and again under new keys with every row that hangs on it (settlements,
// payments and their reversals, boletos, inconsistencies, approvals, modalities, payment items,
// invoice links, ...), its dates moved by a different number of days per copy, so that the
// copies fall on both sides of any day; some copies change currency (to an index that is none of
// the currencies, with rates of its own), lose their issue date or take an exchange gain or loss.
// The same n gives the same rows.
namespace RegistroGrande {

// About n receivables in all (the demo's and their copies).
void Receber(TEngine* db, int n);
// About n payables in all.
void Pagar(TEngine* db, int n);

}  // namespace RegistroGrande
