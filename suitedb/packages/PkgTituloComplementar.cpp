// KORVU_FIN.PKG_TITULO_RECEBER: the complementary and substitute titles of a receivable
// (GERA_TITULO_COMPLEMENTAR, EXCLUI_TITULO_COMPLEMENTAR).
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/packages/PkgFinanceiro.h"

#include <QDate>

namespace suitedb {

namespace {

QVariant rotina(TEngine* db, const char* nome, const QVariantList& args)
{
    QStringList marcas;
    for (int i = 1; i <= args.size(); ++i)
        marcas << QStringLiteral("?%1").arg(i);
    return QueryValue(db, QStringLiteral("SELECT %1(%2)").arg(OracleDialect::SqliteNameFor(QLatin1String(nome)), marcas.join(u',')), args);
}

QString hoje(TEngine* db) { return DataServidorBanco(db).toString(Qt::ISODate); }

// The destination titles of the boleto conversions of a source title.
QString destinos(const QString& alias)
{
    return QStringLiteral("SELECT D.SEQUENCIAL_TITULO_DESTINO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER O"
                          " JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO"
                          " AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL"
                          " WHERE O.SEQUENCIAL_TITULO_ORIGEM = %1 AND O.ORIGEM = 'B'").arg(alias);
}

// GERA_TITULO_COMPLEMENTAR(p_sequencial_titulo_receber, p_numero_titulo, p_conta_contabil,
// p_especie_cobranca, p_banco, p_conta_corrente, p_data_vencimento, p_origem_processo, p_tipo_valor)
QVariant geraTituloComplementar(TEngine* db, const QVariantList& a)
{
    const QVariant origem = a.value(0);
    if (QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {origem}).toInt() == 0)
        throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(origem.toString()));
    if (QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(destinos(QStringLiteral("?1"))), {origem}).toInt() > 0)
        throw Exception(QStringLiteral("O título %1 já tem um título complementar gerado.").arg(origem.toString()));
    const QString numero = a.value(1).toString().trimmed();
    if (numero.isEmpty())
        throw Exception(QStringLiteral("Informe o número do novo título."));
    const QString vencimento = a.value(6).toString().left(10);
    if (!QDate::fromString(vencimento, Qt::ISODate).isValid())
        throw Exception(QStringLiteral("Informe a data de vencimento do novo título."));
    const bool atualizado = a.value(8).toString() == u"VT";
    const QVariant valor = atualizado ? rotina(db, "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", {origem, hoje(db)})
                                      : rotina(db, "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {origem, hoje(db)});
    if (valor.toDouble() <= 0)
        throw Exception(QStringLiteral("O título %1 não tem valor em aberto para um novo título.").arg(origem.toString()));

    const QVariant novo = QueryValue(db, QStringLiteral("SELECT korvu_nextval('SQ_TITULO_RECEBER')"));
    ExecStatement(db, QStringLiteral(
        "INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
        " CODIGO_REPRESENTANTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_EMPENHO,"
        " ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_INDICE, SITUACAO, SITUACAO_APROVACAO, SEQUENCIAL_ESPECIE_TITULO)"
        " SELECT ?1, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ?2, ?3, ?4, ?4, ?5, ?6, ?7, ?8, ?9,"
        " CODIGO_INDICE, 'A', 'A', SEQUENCIAL_ESPECIE_TITULO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?10"),
        {novo, numero, hoje(db), vencimento, valor, a.value(2), a.value(3), a.value(4), a.value(5), origem});
    const QVariant conversao = QueryValue(db, QStringLiteral("SELECT korvu_nextval('SQ_CONVERSAO_TITULO_RECEBER')"));
    ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE)"
                                     " SELECT ?1, ?2, CODIGO_CLIENTE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?3"),
                  {conversao, hoje(db), origem});
    for (const auto& [coluna, titulo] : {std::pair{"SEQUENCIAL_TITULO_ORIGEM", origem}, std::pair{"SEQUENCIAL_TITULO_DESTINO", novo}})
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, %1, ORIGEM)"
                                         " VALUES (korvu_nextval('SQ_ITEM_CONVERSAO_RECEBER'), ?1, ?2, 'B')").arg(QLatin1String(coluna)),
                      {conversao, titulo});
    return {};
}

// EXCLUI_TITULO_COMPLEMENTAR(p_sequencial_titulo_receber): removes the titles created from the
// source title, unless one of them has a boleto.
QVariant excluiTituloComplementar(TEngine* db, const QVariantList& a)
{
    const QVariant origem = a.value(0);
    if (QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN (%1)")
                           .arg(destinos(QStringLiteral("?1"))), {origem}).toInt() > 0)
        throw Exception(QStringLiteral("Operação não permitida o boleto já foi impresso!"));
    const QString conversoes = QStringLiteral("SELECT SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER"
                                              " WHERE SEQUENCIAL_TITULO_ORIGEM = ?1 AND ORIGEM = 'B'");
    ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (%1)").arg(destinos(QStringLiteral("?1"))), {origem});
    ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO IN (%1)").arg(conversoes), {origem});
    ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO IN (%1)").arg(conversoes), {origem});
    return {};
}

}  // namespace

void RegisterPkgTituloComplementar(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR"), 9, geraTituloComplementar);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR"), 1, excluiTituloComplementar);
}

}  // namespace suitedb
