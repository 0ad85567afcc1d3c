#pragma once

// The cost rows of a payable (KORVU_FIN.CUSTO_TITULO_PAGAR) as the cost list of the payable
// detail keeps them: the list's statement and update object, the defaults of a new row, the
// checks every row passes before it is posted and before it is deleted, and the totals of the
// list. The rows are kept in the list's cache and written with the title (its save applies them
// inside the title's own transaction), so the distribution and the title are stored together.

#include "payables/register/RegrasCustoPagar.h"

#include <QString>
#include <functional>

class TDataSet;
class TF_Titulo_Pagar_Detalhe_Custo;
class TQuery;
class TUpdateSQL;

// The designed statement of Q_Custo_Titulo_Pagar (parameter SEQUENCIAL_TITULO_PAGAR).
QString SqlCustoTituloPagar();
void MontaUpdateCustoTituloPagar(TUpdateSQL& update);

// The amounts of the list's rows, the row being edited with the amount it holds now.
QList<Currency> ValoresCusto(const TDataSet& custo);
TTotaisCusto TotaisCustoPagar(const TDataSet& custo, Currency valorTitulo);

// What the events read besides the cost row: the title row (the payables list's current row),
// the cost dialog (its account query and chart flag) and the detail form's chart flag.
struct TContextoCustoPagar {
    std::function<TDataSet*()> Titulo;
    std::function<TF_Titulo_Pagar_Detalhe_Custo*()> Dialogo;
    std::function<int()> PlanoContasUnificado;
    // After a new row and after a delete (the totals are shown again).
    std::function<void()> TotaisAlterados;
};

// Installs AfterInsert, BeforePost and BeforeDelete on the list.
void LigaEventosCusto(TQuery& custo, const TContextoCustoPagar& contexto);

// The steps themselves.
void NovaLinhaCusto(TDataSet& custo, TDataSet& titulo);
// Each refusal shows its message and abandons the post (Abort); the row stays as typed.
void VerificaLinhaCusto(TDataSet& custo, TDataSet& titulo, TF_Titulo_Pagar_Detalhe_Custo* dialogo, int planoContasDetalhe);
void VerificaExclusaoCusto(TDataSet& titulo);

// The lock of an incoming invoice's distribution for this title (Data_Sistema_Custo_NE).
bool CustoTravadoNotaTitulo(TDataSet& titulo);

// The title's value and the rows' total compared as Currency (Verifica_Rateio): the message, empty
// when the distribution is right or need not be.
QString ConfereRateioTitulo(TDataSet& titulo, const TDataSet& custo, bool ativaOuDesativa);
