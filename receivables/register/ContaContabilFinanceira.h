#pragma once

#include <QString>
#include <QVariant>

// With a unified chart of accounts a receivable's commitment is a ledger account. A title may be
// saved with it only when it is an active financial commitment whose account (CONTA = the
// commitment's code) belongs to the title's company, or to a company the title's is a branch of,
// and has no child accounts. Every save of a receivable (the detail, a conversion's new title)
// asks here.
bool ContaContabilFinanceiraDaEmpresa(const QVariant& codigoEmpenho, const QVariant& codigoEmpresa);

inline const QString kContaContabilInvalidaEmpresa =
    QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                   "É necessário configurá-la no cadastro de Plano de Contas! ");
