#pragma once

// The payee's bank account, or for a PIX payment of the banks that send the key (341, 237, 41,
// 637 with forms of payment "45" and "47") the PIX key, written back to the supplier's register
// (KORVU_MAT.FORNECEDOR), so that the supplier's later payables start from it.

#include <QString>
#include <QVariant>

class TRegistroModalidade;

struct TAtualizacaoFornecedor {
    QVariant Fornecedor;
    bool Pix = false;
    QString TipoChave;
    QString ChavePix;
    QVariant Banco;
    QString Agencia;
    QString DigitoAgencia;
    QString Conta;
    QString DigitoConta;
};

// Whether the row sends its PIX key rather than its account.
bool AtualizaChavePixFornecedor(int bancoModalidade, const QString& modalidade);

// What the row writes to the supplier: empty when it can be written, else why not (no supplier,
// a PIX key refused by its check, an agency or account that is not a number). The agency and
// the account are checked as numbers and written as typed: their leading zeros are part of them.
QString PreparaAtualizacaoFornecedor(const TRegistroModalidade& linha, const QVariant& fornecedor, TAtualizacaoFornecedor& atualizacao);

// Runs the update on the module's database (in the transaction open there, when there is one).
// A database error raises "Erro ao atualizar os dados do fornecedor. (" + its text + ")".
void AtualizaFornecedor(const TAtualizacaoFornecedor& atualizacao);
