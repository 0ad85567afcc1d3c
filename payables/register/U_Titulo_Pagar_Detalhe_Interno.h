#pragma once

// What the two halves of the payable detail (U_Titulo_Pagar_Detalhe.cpp and
// U_Titulo_Pagar_Detalhe_Campos.cpp) share: the small builders of its controls and the
// statements both read.

#include "payables/register/RegrasDetalhePagar.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLabel;
class QObject;
class QToolButton;
class QWidget;
class TDBEdit;
class TDBGrid;
class TQuery;

TDBEdit* editDetPagar(QWidget* pai, const char* nome, int largura);
QToolButton* buscaDetPagar(QWidget* pai, const char* nome);
QToolButton* botaoDetPagar(QWidget* pai, const char* nome, const QString& legenda);
QLabel* textoDetPagar(QWidget* pai, const char* nome, int largura);
QLabel* rotuloDetPagar(QWidget* pai, const QString& texto, QWidget* campo, const char* nome);
TDBGrid* gradeDetPagar(QWidget* pai, const char* nome, TQuery* consulta, const QStringList& colunas);
TQuery* consultaDetPagar(QObject* dono, const char* nome, const QString& sql);
// The row is in edit or insert state.
bool editandoDetPagar(const TQuery* q);
// Gives the focus back to a field once the focus change under way is over.
void voltaFocoDetPagar(QWidget* campo);
void fundoDetPagar(QWidget* w, TCorControlePagar cor);

// The designed text of the payment history Q_Baixa (parameters sequencial and HOJE; the bank
// payments' part holds the marker line "/*FILTRO*/").
QString SqlBaixaPagar();
// The advance balance Q_Total (parameter Chave): the advance's value, what compensated and what
// reimbursed it, and the balance; no row for a title that is no advance.
QString SqlTotalAdiantamentoPagar();
// How many payment transactions of the title (parameter CHAVE) compensated receivables of its
// supplier as a customer, in the title's currency.
QString SqlTitulosCompensadosPagar();
// The title's incoming invoices Q_NotaEntrada (parameter SEQUENCIAL_TITULO_PAGAR).
QString SqlNotaEntradaPagar();
// The liquidated totals Q_Resumo (parameters sequencial, moeda_internacional1 and 2).
QString SqlResumoPagar();
// The currencies other than the national one of the title's bank payments, in the order of their
// bank movements (one entry per payment, so both may be the same).
QStringList MoedasPagamentoEstrangeiras(const QVariant& chave);
// The user's local of collection for a company (KORVU_FIN.PARAMETRO_LOCAL_COBRANCA): the local's
// code, null when the user has none.
QVariant LocalCobrancaPagar(const QVariant& empresa, QString* razaoSocial = nullptr);
