#pragma once

#include "platform/core/Exception.h"

#include <QString>
#include <functional>

// Two workstations on one row: an update of a row writes only what its user changed, on the
// condition that the row still holds what was read, and an update or delete that finds no such
// row is refused (ERegistroAlterado), nothing written. Every dataset's write goes through it.

// An update or delete that found its row no longer as it was read (changed or deleted by another
// workstation): nothing was written, and the form may read the row again.
class ERegistroAlterado : public EDatabaseError {
public:
    ERegistroAlterado();
    ~ERegistroAlterado() override;
};

// How a row's update is written: of "UPDATE t SET col = expr, ... WHERE cond" only the
// assignments whose fields the user changed are kept (an assignment without a field, such as a
// date of change, goes with them), and each kept column must still hold what was read:
// "DECODE(col, old, 1, 0) = 1" joins the condition, old being :OLD_ + the field when the column
// is written from its own field, else the expression over the OLD_ values. With nothing changed
// the statement only finds the row ("SET col = col"). A statement of another form (a block, an
// update without SET or WHERE) comes back empty. A field the dataset reads as an expression or
// from another column (campoDaColuna false) is written without a condition: what was read is
// not what the column holds.
QString CondicionaAlteracao(const QString& sql, const std::function<bool(const QString& campo)>& campoAlterado,
                            const std::function<bool(const QString& campo)>& campoDaColuna = {});

// Whether a query reads a field as the column of its name (T.F, F, T.*), not as an expression or
// another column under the field's name ("DECODE(...) F", "T.G F").
bool CampoLidoDaColuna(const QString& sqlConsulta, const QString& campo);

// Whether a statement is a plain UPDATE or DELETE, whose rows affected tell that the row was found.
bool InstrucaoDeLinha(const QString& sql);
