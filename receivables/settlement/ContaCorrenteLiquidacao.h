#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

// The bank account (KORVU_FIN.CONTA_CORRENTE) a settlement moves money into, as the settlement's
// dialogs show it: its key, number, name, bank and agency.
struct TContaCorrenteLiquidacao {
    qint64 sequencial = 0;
    QString numero, digito, nome, codigoBanco, codigoAgencia, digitoAgencia, nomeBanco, nomeAgencia;

    // The agency and the account together, as the bank writes them: "0457-1 / 12345-3".
    QString AgenciaConta() const;
};

// The active accounts with the number typed; with the setting utiliza_empresa_local 1 only those
// of the branch (its own or a company whose FILIAL row names it). Account numbers repeat across
// banks and agencies: the account `preferida` (the settlement type's own, 0 for none) comes first,
// then the oldest.
QList<TContaCorrenteLiquidacao> ContasCorrentesLiquidacao(const QString& numero, int filial, qint64 preferida);

// The receiving account of a settlement dialog (bank and cheque dialogs alike): the number field
// and the five labels (account name, bank code, agency and account, bank name, agency name).
// Both dialogs open on the settlement type's own account. A number the clerk types names its
// account when one active account has it; when several have it, the clerk chooses among them in
// the search (the type's first), and the account chosen there is the one booked, not the first of
// its number. Owned by the dialog.
class TContaRecebimentoLiquidacao : public QObject {
public:
    TContaRecebimentoLiquidacao(QLineEdit* numero, QLabel* nome, QLabel* banco, QLabel* agenciaConta, QLabel* nomeBanco,
                                QLabel* nomeAgencia);

    int filial = 0;
    qint64 preferida = 0;  // the settlement type's account

    // The account in the number field, shown in the labels (cleared when there is none): the
    // account the field was last resolved to while its text stands, else by its number. Typed by
    // the user (`doUsuario`): a number of several accounts opens the search on them; without an
    // account the field takes the focus and "Número de Conta Corrente Inválido !" is raised.
    // Silently, a number of several accounts and none of them the type's is left unresolved (0).
    // The account's key, 0 when there is none.
    qint64 Confere(bool doUsuario);
    // The search of the active accounts by name (the branch rule), each with its agency, account
    // and bank; the account chosen goes into the field, then Confere.
    void Pesquisa();
    qint64 Chave() const { return escolhida_; }

private:
    QVariant pesquisa(const QString& numero);
    void mostra(const std::optional<TContaCorrenteLiquidacao>& conta);

    QLineEdit* numero_;
    QLabel* nome_;
    QLabel* banco_;
    QLabel* agenciaConta_;
    QLabel* nomeBanco_;
    QLabel* nomeAgencia_;
    qint64 escolhida_ = 0;
    bool conferindo_ = false;
};
