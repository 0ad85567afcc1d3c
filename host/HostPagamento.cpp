#include "host/HostPagamento.h"

#include "host/HostOpcoes.h"
#include "host/KorvuHost.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"

#include <QList>

namespace {

// The open payables of the bank no payment holds, one row per modality row.
const QString kAbertos = QStringLiteral(
    "/*PRG #7327*/\n"
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, M.ID_TITULO_PAGAR_MODALIDADE\n"
    "  FROM KORVU_FIN.TITULO_PAGAR T\n"
    "  JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    " WHERE T.CODIGO_EMPRESA = :EMPRESA\n"
    "   AND T.DATA_BAIXA IS NULL\n"
    "   AND NVL(T.SITUACAO_APROVACAO, 'A') IN ('A', 'N')\n"
    "   AND M.CODIGO_BANCO_MODALIDADE = :BANCO\n"
    "   AND M.MODALIDADE_PAGAMENTO IS NOT NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "                    WHERE I.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
    " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");

}  // namespace

TNovoPagamento NovoPagamentoDoBanco(const QString& database, int empresa, int banco)
{
    const QVariant conta = TQuery::Valor(QStringLiteral(
                                             "/*PRG #7327*/ SELECT MIN(C.SEQUENCIAL_CONTA_CORRENTE) FROM KORVU_FIN.CONTA_CORRENTE C"
                                             " WHERE C.CODIGO_BANCO = :BANCO AND C.CODIGO_EMPRESA = :EMPRESA"
                                             "   AND EXISTS (SELECT 1 FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P"
                                             "                WHERE P.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE)"),
                                         {{QStringLiteral("BANCO"), banco}, {QStringLiteral("EMPRESA"), empresa}}, database);
    if (conta.isNull() || !conta.isValid())
        throw Exception(QStringLiteral("A empresa %1 não tem conta com pagamento eletrônico no banco %2.").arg(empresa).arg(banco));

    TDatabase* db = TDatabase::FindDatabase(database);
    if (!db)
        throw Exception(QStringLiteral("Banco de dados \"%1\" não aberto.").arg(database));
    TTransactionGuard transacao(*db);
    auto abertos = TQuery::Consulta(kAbertos, {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("BANCO"), banco}}, database);
    abertos->Open();
    QList<QPair<qint64, qint64>> itens;
    for (; !abertos->Eof(); abertos->Next())
        itens.append({abertos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt(),
                      abertos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsLargeInt()});
    if (itens.isEmpty())
        throw Exception(QStringLiteral("Não há títulos a pagar em aberto do banco %1 fora de um pagamento.").arg(banco));

    TNovoPagamento r;
    r.Pagamento = TQuery::Valor(QStringLiteral("SELECT KORVU_FIN.SQ_PAGAMENTO_ELETRONICO.NEXTVAL FROM DUAL"), {}, database).toInt();
    r.Numero = TQuery::Valor(QStringLiteral("/*PRG #7327*/ SELECT NVL(MAX(NUMERO_PAGAMENTO), 0) + 1 FROM KORVU_FIN.PAGAMENTO_ELETRONICO"
                                            " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                             {{QStringLiteral("CONTA"), conta}}, database)
                   .toInt();
    TQuery::Executa(QStringLiteral("/*PRG #7327*/ INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                                   " SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO, NUMERO_PAGAMENTO, SITUACAO, DESCRICAO, USUARIO, DATA_CRIACAO)"
                                   " VALUES (:PAGAMENTO, :EMPRESA, :CONTA, TRUNC(SYSDATE), :NUMERO, 'A', :DESCRICAO, USER, SYSDATE)"),
                    {{QStringLiteral("PAGAMENTO"), r.Pagamento},
                     {QStringLiteral("EMPRESA"), empresa},
                     {QStringLiteral("CONTA"), conta},
                     {QStringLiteral("NUMERO"), r.Numero},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Títulos em aberto do banco %1").arg(banco)}},
                    database);
    for (const auto& [titulo, modalidade] : itens) {
        TQuery::Executa(QStringLiteral("/*PRG #7327*/ INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                                       " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)"
                                       " VALUES (KORVU_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO.NEXTVAL, :PAGAMENTO, :TITULO, :MODALIDADE)"),
                        {{QStringLiteral("PAGAMENTO"), r.Pagamento}, {QStringLiteral("TITULO"), titulo}, {QStringLiteral("MODALIDADE"), modalidade}},
                        database);
        ++r.Itens;
    }
    transacao.Commit();
    return r;
}

int CmdNovoPagamento(KorvuHost& host, const QStringList& args)
{
    TOpcoes opcoes;
    if (!opcoes.Le(args, {{QStringLiteral("--banco"), TOpcao::Inteiro}})) {
        host.out(QStringLiteral("[Erro] ") + opcoes.Erro());
        return 2;
    }
    const int banco = opcoes.Inteiro(QStringLiteral("--banco"));
    if (banco <= 0) {
        host.out(QStringLiteral("[Erro] Informe o banco: novo-pagamento --banco 341"));
        return 2;
    }
    host.OpenDatabase();
    try {
        const TNovoPagamento r = NovoPagamentoDoBanco(host.Database()->DatabaseName, host.options().empresa, banco);
        host.out(QStringLiteral("[Pagamento %1] número %2 do banco %3, %4 título(s)").arg(r.Pagamento).arg(r.Numero).arg(banco).arg(r.Itens));
    } catch (const Exception& e) {
        host.out(QStringLiteral("[Erro] ") + e.Message);
        return 1;
    }
    return 0;
}
