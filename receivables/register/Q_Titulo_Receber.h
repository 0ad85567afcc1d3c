#pragma once

#include <QStringList>

class TQuery;
class TUpdateSQL;

// The receivable title record: the statement through which the receivables list and the detail
// form read and edit titles, with every derived column, and its update object. The statement
// carries one optional line per criterion of the list, switched on with AlternaBlocoSQL
// ("CRITERIO-00" to "CRITERIO-21" for the field list, "CRITERIO-A" to "CRITERIO-F", "-U" and
// "-E" for status, user and company); a field criterion compares with "==", which the search
// replaces by the chosen operator. "/*ORDENACAO*/" is where the list puts its ORDER BY.
namespace TituloReceber {

// The statement as designed, every optional criterion switched off.
QStringList SQL();
// Every filter parameter of the statement (each is selected as a column P_<name>).
const QStringList& Parametros();
// The optional criteria of the field list (index 0 to 21) and of status, user and company.
QString Criterio(int indiceCampo);  // "CRITERIO-00" ...
const QStringList& TodosCriterios();

QStringList InsertSQL();
QStringList ModifySQL();
QStringList DeleteSQL();

// Makes the query the list record: the statement, cached updates through the update object,
// the mark "check" kept out of the cached changes, the types and display formats of the amounts
// (",0.00"), rates (",0.0000") and dates ("dd/mm/yyyy").
void Prepara(TQuery& Q_Titulo_Receber, TUpdateSQL& Upd_Titulo_Receber);

}  // namespace TituloReceber
