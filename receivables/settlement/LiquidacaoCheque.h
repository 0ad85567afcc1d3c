#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// The database writes of a settlement by pre-dated cheques and of a conversion into new titles,
// over the prepared work lines (WORK_RECEBIMENTO) of the settlement form. Every writer refuses
// the same totals here: two totals match when they are equal in cents, as the dialogs show them.
// Normal mode commits each write on its own; return mode leaves it in the goods return's open
// transaction (started when none is open).
namespace LiquidacaoCheque {

// Totals equal once rounded to cents (100,004 matches 100,00; 100,01 does not).
bool MesmoValorEmCentavos(Currency a, Currency b);

// The prepared lines (SEQUENCIAL_MOVIMENTO_BANCARIO 1): sum of the nets, sum of the gross values.
Currency TotalLiquidoTrabalho();
Currency TotalBrutoTrabalho();
// The fine and interest of the prepared lines (their increases).
Currency TotalEncargosTrabalho();
// What a conversion does with the fine and interest of late titles, by the new titles' total:
// the lines' gross plus their charges carries them (Convertidos); the gross alone grants them as
// a discount on the converted titles (Dispensados; SemEncargos when there are none); any other
// total is refused (Diferente).
enum class TEncargosConversao { SemEncargos, Dispensados, Convertidos, Diferente };
TEncargosConversao EncargosConversao(Currency totalNovos);
// The distinct customers of the prepared lines.
QList<qint64> ClientesTrabalho();

// Records the settlement of every prepared line by the cheques given (their CHEQUE_PRE keys):
// one RECEBIMENTO_TITULO_CHEQUE row per line (its values copied) and one LINK_RECEBIMENTO_CHEQUE
// row for every pair of line and cheque, all in one transaction, then marks the titles.
// Refuses, before writing anything, a list without lines, cheques whose sum differs from the
// lines' nets ("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !"), and
// a cheque that is not a new cheque of this settlement (already linked).
void GravaLiquidacaoCheques(const QList<qint64>& cheques, bool devolucao);

// Deletes the cheques a cancelled settlement had saved (those not linked to a settlement).
void ExcluiChequesNaoLiquidados(const QList<qint64>& cheques, bool devolucao);

// Records a conversion: the CONVERSAO_TITULO_RECEBER row of the customer at the date, one item
// per prepared line (origin) and one per new title (destination), and the settlement of each
// converted title (a RECEBIMENTO_FATURA row of the line's type for its gross value, its fine and
// interest as increases, carried or granted as discount 1 by EncargosConversao), in one
// transaction. gravaTitulosNovos, when given, writes the new titles first in that transaction
// (the conversion form keeps them until then, so that nothing of a conversion given up, refused
// or killed stays). Refuses an empty conversion ("Dados inválidos ! Processo Cancelado."), new
// titles whose sum is neither the lines' gross values nor those with their charges, and lines of
// several customers. Returns the key.
qint64 GravaConversao(const QList<qint64>& titulosNovos, bool devolucao, const std::function<void()>& gravaTitulosNovos = {});

// Deletes the new titles of a cancelled conversion (titles not named by any conversion item).
void ExcluiTitulosNovos(const QList<qint64>& titulos, bool devolucao);

}  // namespace LiquidacaoCheque
