#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

// The decisions of the receivable detail form and of the list's save rules, as functions of
// their inputs: which fields a profile leaves editable, how fine and daily interest follow a
// collection species, the issue-date window, the supplier-advance limit. The form applies what
// they answer; nothing here reads the screen.
namespace TituloReceberDetalhe {

// The editing profile a title opens in.
enum TPerfil {
    pfAberto,      // a new title: everything editable
    pfConsulta,    // the list was opened read-only: nothing is unlocked
    pfIntegrado,   // origin "F" or "M": identification and dates locked, the bank editable
    pfPrevisao,    // origin "P": editable but the customer
    pfLiberado,    // other origins, the user may change titles
    pfBloqueado,   // other origins, the user may not
};

// The profile: a row being inserted opens, a list in consult mode stays as it is, then the
// origin and, for the other origins, the user's ALTERAR_TITULO.
TPerfil PerfilEdicao(bool inserindo, bool consulta, const QString& origem, bool usuarioPodeAlterar);

// What a profile leaves editable.
struct TCampos {
    bool Identificacao = false;  // number, agent, commitment, cost object, index, value, daily interest, charge species
    bool Cliente = false;        // the customer edit and its button
    bool Datas = false;          // issue, original due and due dates
    bool Botoes = false;         // the search buttons of the identification group
    bool Especie = false;        // the species edit and button
    bool Banco = false;          // the bank edit
    bool Alterado = true;        // false: the profile leaves the controls as they are (consult mode)
};
// adiantamento: the list opened the title as the reimbursement of a supplier advance (its
// customer is fixed).
TCampos CamposDoPerfil(TPerfil perfil, bool adiantamento);

// The user may change titles: ALTERAR_TITULO of his employee row is "1".
bool PodeAlterarTitulo(const QString& alterarTitulo);

// Fine and daily interest of a "Diversos" title whose charge species carries percentages.
// CALCULO_MORA "METODO_C" keeps the species' percentage as the daily interest, any other method
// makes it an amount of the value; CALCULO_MULTA "METODO_C" makes the fine an amount, any other
// keeps the percentage. A percentage of 0 leaves the column as it is and its edit open.
struct TMoraMulta {
    bool DefineMora = false;
    double MoraDiaria = 0;
    bool DefineMulta = false;
    double Multa = 0;
};
TMoraMulta MoraMulta(double valor, double mora, double multa, const QString& calculoMora, const QString& calculoMulta);

// The value truncated (not rounded) to 2 or 4 places.
double TruncarValor(int casas, double valor);

// The issue-date window of a title typed by hand: from today less the days to today, both
// ends in. dias 0: any date passes.
bool EmissaoPermitida(const QDate& emissao, const QDate& hoje, int dias);
QString MensagemEmissao(const QDate& hoje, int dias);

// The reimbursement titles of a supplier advance may not add up to more than the advance: both
// sides truncated to cents.
bool UltrapassaAdiantamento(double valorTitulo, double valorTotal, double valorAdiantamento);

}  // namespace TituloReceberDetalhe
