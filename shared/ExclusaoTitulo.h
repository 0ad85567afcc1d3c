#pragma once

// What a title's delete may take along and what holds it, for both registers: a title with
// settlements or payments stays (deleting it would leave them pointing at nothing), and the rows
// that belong to it alone go in the same transaction as the title.

#include <QString>
#include <QVariant>

enum class TRegistroTitulo { Receber, Pagar };

// Why the title may not be deleted, naming what holds it (empty when it may go):
//   receivable: marked settled (DATA_BAIXA), settlements through a bank account
//   (RECEBIMENTO_TITULO), settlements without a movement (RECEBIMENTO_FATURA), cheques
//   (RECEBIMENTO_TITULO_CHEQUE);
//   payable: marked paid (DATA_BAIXA), payments (PAGAMENTO_TITULO, PAGAMENTO_FATURA).
QString RecusaExclusaoTitulo(TRegistroTitulo registro, const QVariant& chave);

// Deletes the rows the title takes along (a payable's modality rows, TITULO_PAGAR_MODALIDADE, and
// cost rows, CUSTO_TITULO_PAGAR; a receivable none), after RecusaExclusaoTitulo let it go; the
// caller's transaction holds them with the title's own delete.
void ExcluiDependentesTitulo(TRegistroTitulo registro, const QVariant& chave);
