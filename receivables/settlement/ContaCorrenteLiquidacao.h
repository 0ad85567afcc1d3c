#pragma once

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

// The bank account (KORVU_FIN.CONTA_CORRENTE) a settlement moves money into, as the settlement's
// dialogs show it: its key, name, bank and agency.
struct TContaCorrenteLiquidacao {
    qint64 sequencial = 0;
    QString nome, codigoBanco, codigoAgencia, nomeBanco, nomeAgencia;
};

// The active account with the number typed; with the setting utiliza_empresa_local 1 only one of
// the branch (its own or a company whose FILIAL row names it). Account numbers repeat across
// banks: the account `preferida` (the settlement type's own, 0 for none) comes first, then the
// oldest. Empty when there is none.
std::optional<TContaCorrenteLiquidacao> LeContaCorrenteLiquidacao(const QString& numero, int filial, qint64 preferida);

// Shows an account (or clears the labels when there is none): name, bank code, agency code, bank
// name and agency name.
void MostraContaCorrenteLiquidacao(const std::optional<TContaCorrenteLiquidacao>& conta, QLabel* nome, QLabel* banco,
                                   QLabel* agencia, QLabel* nomeBanco, QLabel* nomeAgencia);

// The account typed in `numero` checked for a settlement dialog: shown in the five labels (cleared
// when there is none); without one, typed by the user (`doUsuario`), the field takes the focus and
// "Número de Conta Corrente Inválido !" is raised. The account's key, 0 when there is none.
qint64 ConfereContaCorrenteLiquidacao(QLineEdit* numero, int filial, qint64 preferida, bool doUsuario, QLabel* nome, QLabel* banco,
                                      QLabel* agencia, QLabel* nomeBanco, QLabel* nomeAgencia);
