/*
 * Turns a typed account number into the one current account that receives a settlement. A number
 * can belong to several accounts, so the account is tracked by its key in escolhida_, and typing
 * in the field resets that key. Confere looks up the active accounts with the number, settles on
 * one and shows it in the labels; Pesquisa starts from the search window instead and ends in
 * Confere. filial and preferida feed both queries and have to be set before either call.
 */
#include "receivables/settlement/ContaCorrenteLiquidacao.h"

#include "framework/C_PesquisaGlobal.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_KORVU.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <memory>

namespace {

// Decides both whether the SQL contains :FILIAL and whether that parameter is bound, so the two
// places must keep using the same test.
bool empresaLocal() { return LeConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1; }

// The branch rule of the receiving account, bound as :FILIAL.
QString condicaoFilial()
{
    // Accepts the branch's own accounts and those of a company it is registered under: if 3 is a
    // branch of company 1, accounts of 3 and of 1 both qualify.
    return empresaLocal() ? QStringLiteral(" AND (C.CODIGO_EMPRESA = :FILIAL OR C.CODIGO_EMPRESA IN"
                                           " (SELECT CODIGO_EMPRESA FROM KORVU_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :FILIAL))")
                          : QString();
}

const QString kDeContas = QStringLiteral(
    " FROM KORVU_FIN.CONTA_CORRENTE C LEFT JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
    " LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO");

// Number "1234" with digit "5" gives "1234-5"; a blank digit gives "1234" without a trailing dash.
QString comDigito(const QString& numero, const QString& digito)
{
    return digito.trimmed().isEmpty() ? numero : numero + u'-' + digito.trimmed();
}

}  // namespace

QString TContaCorrenteLiquidacao::AgenciaConta() const
{
    return comDigito(codigoAgencia, digitoAgencia) + QStringLiteral(" / ") + comDigito(numero, digito);
}

// preferida only affects the order, putting that account first; it neither filters the list nor
// adds an account that fails the conditions.
QList<TContaCorrenteLiquidacao> ContasCorrentesLiquidacao(const QString& numero, int filial, qint64 preferida)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("/*PRG #8002*/ SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.DIGITO_CONTA, C.NOME, B.CODIGO_BANCO,"
                                 " NVL(C.CODIGO_AGENCIA, A.CODIGO_AGENCIA) CODIGO_AGENCIA, C.DIGITO_AGENCIA, B.NOME NOME_BANCO, A.NOME NOME_AGENCIA")
                  + kDeContas + QStringLiteral(" WHERE C.NUMERO_CONTA = :CONTA AND C.ATIVA = 1") + condicaoFilial()
                  + QStringLiteral(" ORDER BY CASE WHEN C.SEQUENCIAL_CONTA_CORRENTE = :PREFERIDA THEN 0 ELSE 1 END, C.SEQUENCIAL_CONTA_CORRENTE"));
    q->ParamByName(QStringLiteral("CONTA")).SetAsString(numero.trimmed());
    q->ParamByName(QStringLiteral("PREFERIDA")).SetAsInteger(preferida);
    if (empresaLocal())
        q->ParamByName(QStringLiteral("FILIAL")).SetAsInteger(filial);
    q->Open();
    QList<TContaCorrenteLiquidacao> contas;
    const auto texto = [&q](const char* campo) { return q->FieldByName(QString::fromLatin1(campo)).AsString(); };
    for (; !q->Eof(); q->Next()) {
        TContaCorrenteLiquidacao c;
        c.sequencial = q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger();
        c.numero = texto("NUMERO_CONTA");
        c.digito = texto("DIGITO_CONTA");
        c.nome = texto("NOME");
        c.codigoBanco = texto("CODIGO_BANCO");
        c.codigoAgencia = texto("CODIGO_AGENCIA");
        c.digitoAgencia = texto("DIGITO_AGENCIA");
        c.nomeBanco = texto("NOME_BANCO");
        c.nomeAgencia = texto("NOME_AGENCIA");
        contas << c;
    }
    return contas;
}

// The field is passed as parent, so this object is deleted together with it.
TContaRecebimentoLiquidacao::TContaRecebimentoLiquidacao(QLineEdit* numero, QLabel* nome, QLabel* banco, QLabel* agenciaConta,
                                                         QLabel* nomeBanco, QLabel* nomeAgencia)
    : QObject(numero), numero_(numero), nome_(nome), banco_(banco), agenciaConta_(agenciaConta), nomeBanco_(nomeBanco),
      nomeAgencia_(nomeAgencia)
{
    // A number typed anew names its account again.
    connect(numero_, &QLineEdit::textEdited, this, [this] { escolhida_ = 0; });
}

// Without an account the labels are cleared and the key goes back to that of an empty account.
// AgenciaConta is skipped then, since it would leave a lone " / " in the label.
void TContaRecebimentoLiquidacao::mostra(const std::optional<TContaCorrenteLiquidacao>& conta)
{
    const TContaCorrenteLiquidacao vazia;
    const TContaCorrenteLiquidacao& c = conta ? *conta : vazia;
    nome_->setText(c.nome);
    banco_->setText(c.codigoBanco);
    agenciaConta_->setText(conta ? c.AgenciaConta() : QString());
    nomeBanco_->setText(c.nomeBanco);
    nomeAgencia_->setText(c.nomeAgencia);
    escolhida_ = c.sequencial;
}

qint64 TContaRecebimentoLiquidacao::Confere(bool doUsuario)
{
    // The field loses the focus to the question and the search it opens: that exit is this one.
    if (conferindo_)
        return escolhida_;
    // Restores the flag on the exception path too; otherwise one invalid number would block later
    // checks.
    const QScopedValueRollback<bool> guarda(conferindo_, true);
    const QList<TContaCorrenteLiquidacao> contas = ContasCorrentesLiquidacao(numero_->text(), filial, preferida);
    const auto chave = [&contas](qint64 k) -> std::optional<TContaCorrenteLiquidacao> {
        for (const TContaCorrenteLiquidacao& c : contas)
            if (c.sequencial == k)
                return c;
        return std::nullopt;
    };
    std::optional<TContaCorrenteLiquidacao> conta;
    // An earlier choice holds only while its key is among the accounts found for the current
    // number; if not, the steps below decide afresh.
    if (escolhida_ != 0)
        conta = chave(escolhida_);
    if (!conta && contas.size() == 1)
        conta = contas.constFirst();
    if (!conta && contas.size() > 1) {
        if (!doUsuario) {
            // A call not made by the user asks nothing. With keys 10 and 12 found, a preferred 12
            // is taken, while a preferred 7 leaves the account empty.
            conta = chave(preferida);
        } else {
            MessageDlg(QStringLiteral("Há mais de uma conta corrente com o número %1: escolha a conta na pesquisa a seguir.")
                           .arg(numero_->text().trimmed()),
                       mtInformation, mbOK);
            const QVariant escolhida = pesquisa(numero_->text().trimmed());
            if (!escolhida.isNull())
                conta = chave(escolhida.toLongLong());
        }
    }
    // Runs before the throw, so the labels of the previous account do not remain beside an invalid
    // number. A cancelled search ends there as well.
    mostra(conta);
    if (!conta && doUsuario) {
        numero_->setFocus();
        throw Exception(QStringLiteral("Número de Conta Corrente Inválido !"));
    }
    return escolhida_;
}

QVariant TContaRecebimentoLiquidacao::pesquisa(const QString& numero)
{
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(
        QStringLiteral("/*PRG #8002*/ SELECT C.NUMERO_CONTA \"Conta\", C.DIGITO_CONTA \"DV\", NVL(C.CODIGO_AGENCIA, A.CODIGO_AGENCIA) \"Agência\","
                       " B.NOME \"Banco\", C.NOME \"Nome\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\"")
        + kDeContas + QStringLiteral(" WHERE C.ATIVA = 1 AND UPPER(C.NOME) LIKE :WordSearch")
        + (numero.isEmpty() ? QString() : QStringLiteral(" AND C.NUMERO_CONTA = :CONTA")) + condicaoFilial()
        + QStringLiteral(" ORDER BY CASE WHEN C.SEQUENCIAL_CONTA_CORRENTE = :PREFERIDA THEN 0 ELSE 1 END, C.NUMERO_CONTA, C.SEQUENCIAL_CONTA_CORRENTE"));
    if (!numero.isEmpty())
        F_PesquisaGlobal->Query->ParamByName(QStringLiteral("CONTA")).SetAsString(numero);
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("PREFERIDA")).SetAsInteger(preferida);
    if (empresaLocal())
        F_PesquisaGlobal->Query->ParamByName(QStringLiteral("FILIAL")).SetAsInteger(filial);
    // Column positions count here: "ID" is the sixth column and supplies the key, and Pesquisa
    // reads "Conta" as the first. Reordering the SELECT means changing both numbers.
    return PesquisaPorPalavra(6);
}

void TContaRecebimentoLiquidacao::Pesquisa()
{
    const QVariant chave = pesquisa(QString());
    if (chave.isNull())
        return;
    // setText does not emit textEdited, so the key survives it, and Confere finds the chosen
    // account without asking again when several share the number.
    escolhida_ = chave.toLongLong();
    numero_->setText(F_PesquisaGlobal->GetResults(1).toString());
    Confere(true);
}
