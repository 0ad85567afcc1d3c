/*
 * Carries the payment data of a modality row back to the supplier's register in two steps.
 * PreparaAtualizacaoFornecedor chooses between PIX key and bank account, checks the choice and
 * fills the structure; AtualizaFornecedor turns the structure into a single UPDATE. The second
 * step checks nothing itself, so it should run only after the first has returned an empty text.
 * Each update touches one group of columns, key or account, and leaves the other as it was.
 */
#include "payables/modalities/AtualizaFornecedor.h"

#include "shared/ChavePix.h"
#include "payables/modalities/RegrasModalidade.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

namespace {

// Compares with '0' to '9' instead of using QChar::isDigit, which also accepts the digits of other
// scripts. "0012" passes; "12-3" fails at the hyphen.
bool numeroFornecedor(const QString& t)
{
    if (t.isEmpty())
        return true;  // an empty agency or account clears the supplier's
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

bool AtualizaChavePixFornecedor(int bancoModalidade, const QString& modalidade)
{
    return (bancoModalidade == 341 || bancoModalidade == 237 || bancoModalidade == 41 || bancoModalidade == 637)
        && (modalidade == u"45" || modalidade == u"47");
}

// Starts from a blank structure, so nothing of an earlier row survives. After a refusal the
// structure can be partly filled and must not be written.
QString PreparaAtualizacaoFornecedor(const TRegistroModalidade& linha, const QVariant& fornecedor, TAtualizacaoFornecedor& a)
{
    a = TAtualizacaoFornecedor();
    if (fornecedor.isNull() || fornecedor.toString().trimmed().isEmpty())
        return QStringLiteral("o título não tem fornecedor");
    a.Fornecedor = fornecedor;
    a.Pix = AtualizaChavePixFornecedor(int(linha.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE"))), linha.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")));
    if (a.Pix) {
        a.TipoChave = linha.Texto(QStringLiteral("TIPO_CHAVE"));
        a.ChavePix = linha.Texto(QStringLiteral("CHAVE_PIX"));
        const QString falha = VerificaChavePix(a.TipoChave, a.ChavePix);
        // The check's message can hold line breaks; they become spaces so that the reason reads as
        // one line.
        if (!falha.isEmpty())
            return QString(falha).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // Normalized only after the check has passed. The return that follows leaves the account
        // fields blank, which is harmless because the PIX statement does not use them.
        a.ChavePix = NormalizaChavePix(a.TipoChave, a.ChavePix);
        return {};
    }
    // A null bank stays null instead of turning into bank 0.
    a.Banco = linha.Nulo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) ? QVariant() : QVariant(linha.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")));
    a.Agencia = linha.Texto(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).trimmed();
    a.Conta = linha.Texto(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")).trimmed();
    a.DigitoAgencia = linha.Texto(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR")).trimmed();
    a.DigitoConta = linha.Texto(QStringLiteral("DIGITO_CONTA_FORNECEDOR")).trimmed();
    // Only the agency and the account have to be digits. Their check digits are trimmed but not
    // tested, so a letter there is kept.
    if (!numeroFornecedor(a.Agencia))
        return QStringLiteral("'%1' não é um número de agência válido").arg(a.Agencia);
    if (!numeroFornecedor(a.Conta))
        return QStringLiteral("'%1' não é um número de conta válido").arg(a.Conta);
    return {};
}

void AtualizaFornecedor(const TAtualizacaoFornecedor& a)
{
    // Binds an empty text as SQL null, so a field left empty in the row clears the supplier's
    // column.
    const auto vazio = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    TQuery q;
    try {
        if (a.Pix) {
            q.SetSQLText(QStringLiteral("/*PRG #6018 */ UPDATE KORVU_MAT.FORNECEDOR SET TIPO_CHAVE = :tipo_chave, CHAVE_PIX = :chave_pix"
                                        " WHERE CODIGO_FORNECEDOR = :fornecedor"));
            q.ParamByName(QStringLiteral("tipo_chave")).Value = vazio(a.TipoChave);
            q.ParamByName(QStringLiteral("chave_pix")).Value = vazio(a.ChavePix);
        } else {
            q.SetSQLText(QStringLiteral("/*PRG #6018 */ UPDATE KORVU_MAT.FORNECEDOR SET CODIGO_BANCO = :banco, CODIGO_AGENCIA = :agencia,"
                                        " DIGITO_AGENCIA = :digito_agencia, CONTA_CORRENTE_FORNECEDOR = :conta, DIGITO_CONTA_CORRENTE = :digito_conta"
                                        " WHERE CODIGO_FORNECEDOR = :fornecedor"));
            q.ParamByName(QStringLiteral("banco")).Value = a.Banco;
            q.ParamByName(QStringLiteral("agencia")).Value = vazio(a.Agencia);
            q.ParamByName(QStringLiteral("digito_agencia")).Value = vazio(a.DigitoAgencia);
            q.ParamByName(QStringLiteral("conta")).Value = vazio(a.Conta);
            q.ParamByName(QStringLiteral("digito_conta")).Value = vazio(a.DigitoConta);
        }
        // Both statements filter by the same parameter, so it is bound once, after the choice.
        q.ParamByName(QStringLiteral("fornecedor")).SetAsInteger(a.Fornecedor.toLongLong());
        q.ExecSQL();
    } catch (const EAbort&) {
        // An abort goes on unchanged; the handler below would turn it into an error message.
        throw;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao atualizar os dados do fornecedor. (") + e.Message + QStringLiteral(")"));
    }
}
