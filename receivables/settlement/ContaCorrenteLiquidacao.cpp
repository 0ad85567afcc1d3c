#include "receivables/settlement/ContaCorrenteLiquidacao.h"

#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "shared/U_KORVU.h"

#include <QLabel>
#include <QLineEdit>
#include <memory>

std::optional<TContaCorrenteLiquidacao> LeContaCorrenteLiquidacao(const QString& numero, int filial, qint64 preferida)
{
    const bool empresaLocal = LeConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral(
        "/*PRG #8002*/ SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME, B.CODIGO_BANCO, A.CODIGO_AGENCIA, B.NOME NOME_BANCO, A.NOME NOME_AGENCIA"
        " FROM KORVU_FIN.CONTA_CORRENTE C LEFT JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
        " LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
        " WHERE C.NUMERO_CONTA = :CONTA AND C.ATIVA = 1%1"
        " ORDER BY CASE WHEN C.SEQUENCIAL_CONTA_CORRENTE = :PREFERIDA THEN 0 ELSE 1 END, C.SEQUENCIAL_CONTA_CORRENTE")
                      .arg(empresaLocal ? QStringLiteral(" AND (C.CODIGO_EMPRESA = :FILIAL OR C.CODIGO_EMPRESA IN"
                                                         " (SELECT CODIGO_EMPRESA FROM KORVU_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :FILIAL))")
                                        : QString()));
    q->ParamByName(QStringLiteral("CONTA")).SetAsString(numero.trimmed());
    q->ParamByName(QStringLiteral("PREFERIDA")).SetAsInteger(preferida);
    if (empresaLocal)
        q->ParamByName(QStringLiteral("FILIAL")).SetAsInteger(filial);
    q->Open();
    if (q->Eof())
        return std::nullopt;
    TContaCorrenteLiquidacao c;
    c.sequencial = q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger();
    c.nome = q->FieldByName(QStringLiteral("NOME")).AsString();
    c.codigoBanco = q->FieldByName(QStringLiteral("CODIGO_BANCO")).AsString();
    c.codigoAgencia = q->FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString();
    c.nomeBanco = q->FieldByName(QStringLiteral("NOME_BANCO")).AsString();
    c.nomeAgencia = q->FieldByName(QStringLiteral("NOME_AGENCIA")).AsString();
    return c;
}

void MostraContaCorrenteLiquidacao(const std::optional<TContaCorrenteLiquidacao>& conta, QLabel* nome, QLabel* banco,
                                   QLabel* agencia, QLabel* nomeBanco, QLabel* nomeAgencia)
{
    const TContaCorrenteLiquidacao vazia;
    const TContaCorrenteLiquidacao& c = conta ? *conta : vazia;
    nome->setText(c.nome);
    banco->setText(c.codigoBanco);
    agencia->setText(c.codigoAgencia);
    nomeBanco->setText(c.nomeBanco);
    nomeAgencia->setText(c.nomeAgencia);
}

qint64 ConfereContaCorrenteLiquidacao(QLineEdit* numero, int filial, qint64 preferida, bool doUsuario, QLabel* nome, QLabel* banco,
                                      QLabel* agencia, QLabel* nomeBanco, QLabel* nomeAgencia)
{
    const auto conta = LeContaCorrenteLiquidacao(numero->text(), filial, preferida);
    MostraContaCorrenteLiquidacao(conta, nome, banco, agencia, nomeBanco, nomeAgencia);
    if (!conta && doUsuario) {
        numero->setFocus();
        throw Exception(QStringLiteral("Número de Conta Corrente Inválido !"));
    }
    return conta ? conta->sequencial : 0;
}
