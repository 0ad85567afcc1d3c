#pragma once

#include <QVariant>

class TDataSet;
class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe;

// The receivables list's save rules: the events of its title record Q_Titulo_Receber that give
// a new title its defaults (after insert), keep the origin choices (after edit), check and
// complete a title before it is stored (before post) and move its due date to a working day
// (after post). They run inside the detail form's save; a refusal shows its message and aborts,
// which keeps the row in edit with what the user typed.
namespace TituloReceberGravacao {

// Installs the four events on the list's record; the detail form is the one whose fields,
// parameters and account checks the rules use.
void Instala(TF_Titulo_Receber_Novo& lista, TF_Titulo_Receber_Novo_Detalhe& detalhe);

// The issue date of a title typed by hand can be chosen: the row is being inserted, its origin
// begins with "D" and the accounting parameter "p$dias_emissao_titulo_avulso" is above 0.
bool habilitarDataEmissao(TDataSet& titulo);
// "p$dias_emissao_titulo_avulso" (0 without the parameter).
int DiasEmissaoTituloAvulso();
// The settlement rows of a title (bank, cheque and invoice settlements).
int QuantidadeBaixas(const QVariant& titulo);

}  // namespace TituloReceberGravacao
