#pragma once

// The registration queries of the boleto dialogs (the boleto dialog of a receivable and the
// complementary title): one definition, so that both hand the registration client the same
// columns (the certificate data, the account's approval, the company's CNPJ).

#include <QString>

#include <memory>

class TQuery;

// Q_ParametrosPlugBoleto: the title's row (:TITULO_RECEBER) of the generation form's boleto
// selection `selecaoBoleto` (its titles of key list 10), with the registration columns; a row
// only while the title is open and its collecting account and species have collection
// parameters of registration (TIPO_COBRANCA_CONTA 'P'). Parameters :OPCAO_VALOR, :DATA_BASE.
std::unique_ptr<TQuery> NovaConsultaParametrosPlugBoleto(const QString& selecaoBoleto);

// Q_Obs_Banco: the account's boleto observation when it uses one, else the bank's
// (:SEQUENCIAL_CONTA_CORRENTE, :BANCO).
std::unique_ptr<TQuery> NovaConsultaObsBanco();

// Q_SolicitaPlugBoleto: the title (:TITULO_RECEBER) whose PDF is asked for, with the CNPJ of the
// company owning its collecting account and that account's approval.
std::unique_ptr<TQuery> NovaConsultaSolicitaPlugBoleto();

// Told when a title to register has no row in Q_ParametrosPlugBoleto.
QString MensagemTituloSemRegistro();
