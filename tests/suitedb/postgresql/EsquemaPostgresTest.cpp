#include "support/TestDatabase.h"
#include "support/postgresql/BancoPostgresTeste.h"

#include "platform/core/Exception.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "suitedb/postgresql/EsquemaPostgres.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TQuery.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// The schema files are the one description of the suite's tables: a new SQLite database and the
// server's template (korvu_modelo, made from the same files) must hold the same tables, columns,
// keys, indexes, views, triggers and sequences.

namespace {

struct TColuna {
    QString tipo;
    bool naoNulo = false;
    QString padrao;
    bool chave = false;
    bool gerada = false;
    bool operator==(const TColuna& o) const
    {
        return tipo == o.tipo && naoNulo == o.naoNulo && padrao == o.padrao && chave == o.chave && gerada == o.gerada;
    }
};

std::ostream& operator<<(std::ostream& os, const TColuna& c)
{
    return os << c.tipo.toStdString() << (c.naoNulo ? " not null" : "") << (c.padrao.isEmpty() ? "" : " default ")
              << c.padrao.toStdString() << (c.chave ? " key" : "") << (c.gerada ? " generated" : "");
}

// The PostgreSQL type a declared SQLite type stands for (what the server must hold for it).
QString tipoEsperado(const QString& declarado)
{
    struct TRegra {
        const char* padrao;
        const char* tipo;
    };
    static const TRegra regras[] = {
        {"^INTEGER$", "bigint"},
        {"^NUMBER\\((\\d+),(\\d+)\\)$", "numeric(\\1,\\2)"},
        {"^NUMBER\\((\\d+)\\)$", "numeric(\\1,0)"},
        {"^NUMBER$", "numeric"},
        {"^VARCHAR2?\\((\\d+)\\)$", "character varying(\\1)"},
        {"^DATE$", "timestamp(0) without time zone"},
        {"^CLOB$", "text"},
        {"^BLOB$", "bytea"},
    };
    const QString d = declarado.toUpper().remove(u' ');
    for (const TRegra& r : regras) {
        const QRegularExpression re(QString::fromLatin1(r.padrao));
        if (re.match(d).hasMatch())
            return QString(d).replace(re, QString::fromLatin1(r.tipo));
    }
    return QStringLiteral("? ") + declarado;
}

using TTabelas = QMap<QString, QList<QPair<QString, TColuna>>>;  // "schema.table" -> columns in order

QStringList esquemasSqlite()
{
    QStringList s = suitedb::Schemas();
    s << QStringLiteral("main");
    return s;
}

TTabelas tabelasSqlite(TEngine* db)
{
    TTabelas out;
    for (const QString& schema : esquemasSqlite()) {
        const auto linhas = suitedb::QueryRows(db, QStringLiteral(
            "SELECT m.name, c.name, c.type, c.\"notnull\", c.dflt_value, c.pk, c.hidden FROM %1.sqlite_master m,"
            " pragma_table_xinfo(m.name, '%1') c WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' ORDER BY m.name, c.cid").arg(schema));
        for (const QVariantList& l : linhas) {
            // sequences are the server's own objects there
            if (schema == u"KORVU" && l[0].toString() == u"SEQUENCIA")
                continue;
            TColuna c;
            c.tipo = tipoEsperado(l[2].toString());
            c.chave = l[5].toInt() > 0;
            c.naoNulo = l[3].toInt() != 0 || c.chave;  // a key is never null on the server (SQLite lets a rowid key be)
            c.padrao = l[4].toString();
            c.gerada = l[6].toInt() >= 2;
            out[suitedb::postgresql::TabelaPostgres(schema, l[0].toString())] << qMakePair(l[1].toString().toLower(), c);
        }
    }
    return out;
}

const char* const kEsquemasServidor =
    "n.nspname IN ('korvu','korvu_fin','korvu_ven','korvu_fis','korvu_mat','korvu_ger','korvu_rh','korvu_pcp','korvu_nfe',"
    "'korvu_acad','korvu_coop','korvu_pec') OR n.nspname LIKE 'master\\_%'";

TTabelas tabelasPostgres(ConexaoPostgresTeste& c)
{
    TTabelas out;
    const auto linhas = c.Consulta(QStringLiteral(
        "SELECT n.nspname || '.' || t.relname, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull,"
        " pg_get_expr(d.adbin, d.adrelid), EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = t.oid AND i.indisprimary"
        " AND a.attnum = ANY (i.indkey)), a.attgenerated <> ''"
        " FROM pg_class t JOIN pg_namespace n ON n.oid = t.relnamespace JOIN pg_attribute a ON a.attrelid = t.oid"
        " LEFT JOIN pg_attrdef d ON d.adrelid = t.oid AND d.adnum = a.attnum"
        " WHERE t.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped AND (%1)"
        " ORDER BY 1, a.attnum").arg(QLatin1String(kEsquemasServidor)));
    for (const auto& l : linhas) {
        TColuna col;
        col.tipo = l[2].Texto;
        col.naoNulo = l[3].Texto == u"t";
        col.chave = l[5].Texto == u"t";
        col.gerada = l[6].Texto == u"t";
        // a generated column's expression is no default; a default's cast to the column's type is PostgreSQL's notation
        col.padrao = col.gerada ? QString() : QString(l[4].Texto).remove(QRegularExpression(QStringLiteral("::[a-z ]+(\\(\\d+\\))?$")));
        out[l[0].Texto] << qMakePair(l[1].Texto, col);
    }
    return out;
}

class EsquemaPostgres : public ::testing::Test {
protected:
    TestDatabase sqlite{false};
    BancoPostgresTeste banco;
    ConexaoPostgresTeste pg{banco.Conexao()};
};

TEST_F(EsquemaPostgres, CadaTabelaTemAsMesmasColunasNosDoisBancos)
{
    const TTabelas esperado = tabelasSqlite(sqlite.Handle());
    const TTabelas servidor = tabelasPostgres(pg);
    ASSERT_GT(esperado.size(), 200);
    EXPECT_EQ(servidor.keys(), esperado.keys());
    int colunas = 0;
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const auto& doServidor = servidor.value(it.key());
        ASSERT_EQ(doServidor.size(), it->size());
        for (int i = 0; i < it->size(); ++i) {
            SCOPED_TRACE((*it)[i].first.toStdString());
            EXPECT_EQ(doServidor[i].first, (*it)[i].first);
            EXPECT_EQ(doServidor[i].second, (*it)[i].second);
            ++colunas;
        }
    }
    EXPECT_GT(colunas, 1700);
}

TEST_F(EsquemaPostgres, IndicesVisoesGatilhosESequenciasDoMesmoNome)
{
    // indexes: name, table, unique, columns in order, condition
    QSet<QString> indicesSqlite, indicesServidor;
    for (const QString& schema : esquemasSqlite()) {
        for (const QVariantList& l : suitedb::QueryRows(sqlite.Handle(), QStringLiteral(
                 "SELECT m.name, m.tbl_name, (SELECT group_concat(lower(name), ',') FROM (SELECT name FROM pragma_index_info(m.name, '%1') ORDER BY seqno)),"
                 " CASE WHEN m.sql LIKE 'CREATE UNIQUE%' THEN 'u' ELSE '' END, CASE WHEN m.sql LIKE '% WHERE %' THEN 'w' ELSE '' END"
                 " FROM %1.sqlite_master m WHERE m.type = 'index' AND m.sql IS NOT NULL").arg(schema)))
            indicesSqlite << QStringLiteral("%1 %2(%3) %4%5").arg(l[0].toString().toLower(),
                                                                  suitedb::postgresql::TabelaPostgres(schema, l[1].toString()),
                                                                  l[2].toString(), l[3].toString(), l[4].toString());
    }
    for (const auto& l : pg.Consulta(QStringLiteral(
             "SELECT ic.relname, n.nspname || '.' || t.relname,"
             " (SELECT string_agg(a.attname, ',' ORDER BY k.o) FROM unnest(i.indkey) WITH ORDINALITY k(attnum, o)"
             "   JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum),"
             " CASE WHEN i.indisunique THEN 'u' ELSE '' END, CASE WHEN i.indpred IS NOT NULL THEN 'w' ELSE '' END"
             " FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid JOIN pg_class t ON t.oid = i.indrelid"
             " JOIN pg_namespace n ON n.oid = t.relnamespace WHERE NOT i.indisprimary AND (%1)"
             "  AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid)").arg(QLatin1String(kEsquemasServidor))))
        indicesServidor << QStringLiteral("%1 %2(%3) %4%5").arg(l[0].Texto, l[1].Texto, l[2].Texto, l[3].Texto, l[4].Texto);
    EXPECT_GT(indicesSqlite.size(), 30);
    EXPECT_EQ(indicesServidor, indicesSqlite);

    // views, with their columns
    QSet<QString> visoesSqlite, visoesServidor;
    for (const QString& schema : esquemasSqlite())
        for (const QVariantList& l : suitedb::QueryRows(sqlite.Handle(), QStringLiteral(
                 "SELECT m.name, (SELECT group_concat(lower(c.name), ',') FROM pragma_table_xinfo(m.name, '%1') c)"
                 " FROM %1.sqlite_master m WHERE m.type = 'view'").arg(schema)))
            visoesSqlite << suitedb::postgresql::TabelaPostgres(schema, l[0].toString()) + u' ' + l[1].toString();
    for (const auto& l : pg.Consulta(QStringLiteral(
             "SELECT n.nspname || '.' || v.relname, (SELECT string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_attribute a"
             " WHERE a.attrelid = v.oid AND a.attnum > 0) FROM pg_class v JOIN pg_namespace n ON n.oid = v.relnamespace"
             " WHERE v.relkind = 'v' AND (%1)"
             // the session tables are views of korvu_sessao's rows here, TEMP tables in SQLite
             "   AND pg_get_viewdef(v.oid) NOT LIKE '%korvu_sessao.%'").arg(QLatin1String(kEsquemasServidor))))
        visoesServidor << l[0].Texto + u' ' + l[1].Texto;
    EXPECT_EQ(visoesSqlite.size(), 12);
    EXPECT_EQ(visoesServidor, visoesSqlite);

    // triggers, on their tables
    QSet<QString> gatilhosSqlite, gatilhosServidor;
    for (const QString& schema : esquemasSqlite())
        for (const QVariantList& l : suitedb::QueryRows(sqlite.Handle(),
                 QStringLiteral("SELECT name, tbl_name FROM %1.sqlite_master WHERE type = 'trigger'").arg(schema)))
            gatilhosSqlite << l[0].toString().toLower() + u' ' + suitedb::postgresql::TabelaPostgres(schema, l[1].toString());
    for (const auto& l : pg.Consulta(QStringLiteral(
             "SELECT g.tgname, n.nspname || '.' || t.relname FROM pg_trigger g JOIN pg_class t ON t.oid = g.tgrelid"
             " JOIN pg_namespace n ON n.oid = t.relnamespace WHERE NOT g.tgisinternal AND (%1)").arg(QLatin1String(kEsquemasServidor))))
        gatilhosServidor << l[0].Texto + u' ' + l[1].Texto;
    EXPECT_EQ(gatilhosSqlite.size(), 5);
    EXPECT_EQ(gatilhosServidor, gatilhosSqlite);

    // sequences: a native one per name, whose next value follows the stored last one
    QSet<QString> sequenciasSqlite, sequenciasServidor;
    for (const QVariantList& l : suitedb::QueryRows(sqlite.Handle(), QStringLiteral("SELECT NOME, VALOR + INCREMENTO FROM KORVU.SEQUENCIA")))
        sequenciasSqlite << l[0].toString().toLower() + u' ' + l[1].toString();
    for (const auto& l : pg.Consulta(QStringLiteral("SELECT sequencename, start_value FROM pg_sequences WHERE schemaname = 'korvu'")))
        sequenciasServidor << l[0].Texto + u' ' + l[1].Texto;
    EXPECT_GT(sequenciasSqlite.size(), 40);
    EXPECT_EQ(sequenciasServidor, sequenciasSqlite);
}

// The names the module writes and where they are on the server.
TEST(NomesPostgres, TabelasERotinasDoBancoPrincipalEDosPacotes)
{
    using namespace suitedb::postgresql;
    struct TCaso {
        const char* schema;
        const char* nome;
        const char* esperado;
    } tabelas[] = {
        {"KORVU_FIN", "TITULO_RECEBER", "korvu_fin.titulo_receber"},
        {"main", "PROPRIEDADE_RURAL", "korvu_coop.propriedade_rural"},
        {"main", "ACERTO", "korvu_pec.acerto"},
        {"main", "ACERTO_FORMA_PAGAMENTO", "korvu_pec.acerto_forma_pagamento"},
        {"main", "SCHEMA_VERSION", "korvu.schema_version"},
        {"main", "MASTER_KORVU_VEN_PEDIDO", "master_korvu_ven.pedido"},
        {"main", "MASTER_KORVU_FIN_CLIENTE", "master_korvu_fin.cliente"},
        {"main", "MASTER_KORVU_PCP_LOTE_ENTRADA", "master_korvu_pcp.lote_entrada"},
    };
    for (const TCaso& c : tabelas)
        EXPECT_EQ(TabelaPostgres(QLatin1String(c.schema), QLatin1String(c.nome)), QLatin1String(c.esperado)) << c.nome;
    struct TRotina {
        const char* oracle;
        const char* esperado;
    } rotinas[] = {
        {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", "pkg_titulo_receber.valor_aberto"},
        {"KORVU.PKG_ERRO.MENSAGEM_ERRO", "pkg_erro.mensagem_erro"},
        {"pkg_erro.mensagem_erro", "pkg_erro.mensagem_erro"},
        {"KORVU_FIN.VALOR_INDICE", "korvu_fin.valor_indice"},
        {"MASTER_KORVU.PKG_RPL.IS_REPLICATION_MODE", "master_pkg_rpl.is_replication_mode"},
        {"MASTER_KORVU_MAT.COMPOSICAO_VIRTUAL", "master_korvu_mat.composicao_virtual"},
    };
    for (const TRotina& r : rotinas)
        EXPECT_EQ(RotinaPostgres(QLatin1String(r.oracle)), QLatin1String(r.esperado)) << r.oracle;
}

// A package is a schema of its own on the server: two owners' packages of one name would meet there.
TEST(NomesPostgres, NenhumPacoteTemONomeDeOutroDono)
{
    QMap<QString, QString> donos;
    const QList<suitedb::postgresql::TRotinaPostgres> rotinas = suitedb::postgresql::Rotinas();
    ASSERT_FALSE(rotinas.isEmpty());
    for (const auto& r : rotinas) {
        const QStringList partes = r.NomeOracle.split(u'.');
        if (partes.size() != 3)
            continue;
        // the schema the package's functions go to on the server, and the owner it belongs to
        const QString schema = r.NomePostgres.section(u'.', 0, 0);
        const QString dono = donos.value(schema);
        EXPECT_TRUE(dono.isEmpty() || dono == partes[0]) << schema.toStdString();
        donos[schema] = partes[0];
    }
}

// Key lists and work tables are the session's: in the order they were filled, unseen by another
// session, whichever connection runs its transactions (the session is its id, not the connection),
// and gone with the session.
TEST(TabelasTemporariasPostgres, CadaSessaoTemAsSuasNaOrdemEmQueEntraram)
{
    BancoPostgresTeste banco;
    ConexaoPostgresTeste uma(banco.Conexao());
    ConexaoPostgresTeste outra(banco.Conexao());
    uma.AbreSessao(QStringLiteral("sessao-uma"));
    outra.AbreSessao(QStringLiteral("sessao-outra"));
    for (int numero : {30, 10, 20})
        uma.Consulta(QStringLiteral("INSERT INTO korvu.clausula_in (chave, numero) VALUES (1, $1)"), {numero});
    outra.Consulta(QStringLiteral("INSERT INTO korvu.clausula_in (chave, numero) VALUES (1, 99)"));
    auto ordemDe = [](ConexaoPostgresTeste& c) {
        QStringList ordem;
        for (const auto& l : c.Consulta(QStringLiteral("SELECT numero FROM korvu.clausula_in WHERE chave = 1 ORDER BY ordem")))
            ordem << l[0].Texto;
        return ordem;
    };
    EXPECT_EQ(ordemDe(uma), (QStringList{"30", "10", "20"}));
    EXPECT_EQ(ordemDe(outra), (QStringList{"99"}));
    // another connection that carries the first session's id sees its rows: what a pooler does
    ConexaoPostgresTeste terceira(banco.Conexao());
    terceira.Consulta(QStringLiteral("SELECT set_config('korvu.sessao', 'sessao-uma', false)"));
    EXPECT_EQ(ordemDe(terceira), (QStringList{"30", "10", "20"}));
    // a connection of no session sees none, and cannot write one
    ConexaoPostgresTeste nenhuma(banco.Conexao());
    EXPECT_EQ(nenhuma.Valor(QStringLiteral("SELECT count(*) FROM korvu.clausula_in")), QStringLiteral("0"));
    EXPECT_THROW(nenhuma.Exec(QStringLiteral("INSERT INTO korvu.clausula_in (chave, numero) VALUES (1, 5)")), std::runtime_error);
    // unqualified, as the settlement names it, the session's table comes first
    EXPECT_EQ(uma.Valor(QStringLiteral("SELECT count(*) FROM work_recebimento")), QStringLiteral("0"));
    // the session's state is its own too
    uma.Exec(QStringLiteral("SELECT pkg_korvu.set_empresa(7)"));
    EXPECT_EQ(uma.Valor(QStringLiteral("SELECT pkg_korvu.get_empresa()")), QStringLiteral("7"));
    EXPECT_EQ(outra.Valor(QStringLiteral("SELECT pkg_korvu.get_empresa()")), QStringLiteral("1"));
    EXPECT_EQ(terceira.Valor(QStringLiteral("SELECT pkg_korvu.get_empresa()")), QStringLiteral("7"));
    // ended, its rows go
    uma.Exec(QStringLiteral("SELECT korvu_sessao.encerra()"));
    EXPECT_EQ(outra.Valor(QStringLiteral("SELECT count(*) FROM korvu_sessao.clausula_in WHERE id_sessao = 'sessao-uma'")), QStringLiteral("0"));
    EXPECT_EQ(ordemDe(outra), (QStringList{"99"}));
}

// The same statements bring a database of an older version up to the current one, and run again on
// a current one: a column and a routine taken away come back, the rows stay.
TEST(EsquemaPostgresAtualizacao, UmBancoMaisAntigoSobeParaOAtualSemPerderLinhas)
{
    BancoPostgresTeste banco;
    ConexaoPostgresTeste c(banco.Conexao());
    c.Exec(QStringLiteral("INSERT INTO korvu_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor) VALUES (1, 1, 250)"));
    c.Exec(QStringLiteral("ALTER TABLE korvu_fin.titulo_receber DROP COLUMN observacao;"
                          "DROP FUNCTION pkg_titulo_receber.valor_aberto(numeric, timestamp);"
                          "UPDATE korvu.schema_version SET versao = versao - 1"));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        c.Exec(QStringLiteral("BEGIN"));
        for (const QString& sql : suitedb::postgresql::ComandosEsquema())
            c.Exec(sql);
        c.Exec(QStringLiteral("COMMIT"));
        EXPECT_EQ(c.Valor(QStringLiteral("SELECT versao FROM korvu.schema_version")), QString::number(suitedb::SchemaVersion));
        EXPECT_EQ(c.Valor(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'korvu_fin'"
                                         " AND table_name = 'titulo_receber' AND column_name = 'observacao'")), QStringLiteral("1"));
        EXPECT_EQ(c.Valor(QStringLiteral("SELECT pkg_titulo_receber.valor_aberto(1, '2024-03-10')")), QStringLiteral("250.00"));
    }
}

// A column renamed since an older version: the schema command gives it its new name and keeps its
// values, as the embedded engine's upgrade does; run again, it changes nothing.
TEST(EsquemaPostgresAtualizacao, UmaColunaRenomeadaTomaONovoNomeComAsSuasLinhas)
{
    BancoPostgresTeste banco;
    ConexaoPostgresTeste c(banco.Conexao());
    c.Exec(QStringLiteral("ALTER TABLE korvu_fin.recebimento_titulo_cheque RENAME COLUMN id_recebimento_titulo_cheque TO sequencial_recebimento_cheque;"
                          "INSERT INTO korvu_fin.recebimento_titulo_cheque (sequencial_recebimento_cheque, sequencial_titulo_receber) VALUES (77, 1);"
                          "UPDATE korvu.schema_version SET versao = versao - 1"));
    const QString colunas = QStringLiteral("SELECT string_agg(column_name, ',' ORDER BY column_name) FROM information_schema.columns"
                                           " WHERE table_schema = 'korvu_fin' AND table_name = 'recebimento_titulo_cheque'"
                                           " AND column_name IN ('sequencial_recebimento_cheque', 'id_recebimento_titulo_cheque')");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        c.Exec(QStringLiteral("BEGIN"));
        for (const QString& sql : suitedb::postgresql::ComandosEsquema())
            c.Exec(sql);
        c.Exec(QStringLiteral("COMMIT"));
        EXPECT_EQ(c.Valor(colunas), QStringLiteral("id_recebimento_titulo_cheque"));
        EXPECT_EQ(c.Valor(QStringLiteral("SELECT string_agg(id_recebimento_titulo_cheque::text, ',') FROM korvu_fin.recebimento_titulo_cheque")),
                  QStringLiteral("77"));
    }
}

// The module's = and <> of a text and an integer (compared as texts, as the embedded engine
// compares a text column with an integer value) seen from a connection of the module and from a
// plain session of another module of the suite on the same database.
struct TOperadoresVistos {
    QString daOutraSessao;     // the server's answer to the other module's comparison
    QStringList doModulo;      // the module's statements' counts, as the cases below
    QString emPublic;          // operators of schema public made of the module's functions
    QString emOraOperadores;   // the module's own
};

TOperadoresVistos operadoresVistos(const BancoPostgresTeste& banco)
{
    TOperadoresVistos r;
    ConexaoPostgresTeste outra(banco.Conexao());
    outra.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS korvu.operador_teste (texto varchar(10));"
                              "DELETE FROM korvu.operador_teste; INSERT INTO korvu.operador_teste VALUES ('12'), ('012')"));
    try {
        r.daOutraSessao = outra.Valor(QStringLiteral("SELECT count(*) FROM korvu.operador_teste WHERE texto = 12::bigint"));
    } catch (const std::exception& e) {
        r.daOutraSessao = QString::fromUtf8(e.what());
    }
    const QString dasOra = QStringLiteral("SELECT count(*) FROM pg_operator o JOIN pg_proc p ON p.oid = o.oprcode"
                                          " WHERE o.oprnamespace = '%1'::regnamespace AND p.pronamespace = 'ora'::regnamespace");
    r.emPublic = outra.Valor(dasOra.arg(QStringLiteral("public")));
    r.emOraOperadores = outra.Valor(dasOra.arg(QLatin1String(suitedb::postgresql::kSchemaOperadores)));

    TEngine* modulo = suitedb::postgresql::AbreServidor(banco.Conexao());
    {
        TDatabase db;
        db.DatabaseName = QStringLiteral("Operadores_Modulo");
        db.SetHandle(modulo);
        // The text column and the integer both ways, and a statement of the module that binds an
        // account's number as an integer (the receivables' instructions search the accounts so).
        for (const char* sql : {"SELECT COUNT(*) FROM KORVU.OPERADOR_TESTE WHERE TEXTO = :X",
                                "SELECT COUNT(*) FROM KORVU.OPERADOR_TESTE WHERE :X <> TEXTO",
                                "SELECT COUNT(*) FROM KORVU_FIN.CONTA_CORRENTE CC WHERE (:X IS NULL OR CC.NUMERO_CONTA = :X)"}) {
            try {
                auto q = TQuery::Consulta(QString::fromLatin1(sql), {{QStringLiteral("X"), qint64(12)}}, db.DatabaseName);
                q->Open();
                r.doModulo << q->Fields(0)->AsString();
            } catch (const Exception& e) {
                r.doModulo << e.Message;
            }
        }
        db.Close();
    }
    suitedb::Close(modulo);
    return r;
}

// Only the module's connections have them: another module's comparison of a text with an integer
// is refused by the server as it always was, and schema public holds nothing of the module's.
TEST(OperadoresTextoInteiro, SoAsConexoesDoModuloOsVeem)
{
    BancoPostgresTeste banco;
    const TOperadoresVistos v = operadoresVistos(banco);
    EXPECT_TRUE(v.daOutraSessao.contains(QStringLiteral("operator does not exist: character varying = bigint"))) << v.daOutraSessao.toStdString();
    EXPECT_EQ(v.doModulo, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(v.emPublic, QStringLiteral("0"));
    EXPECT_EQ(v.emOraOperadores, QStringLiteral("4"));
}

// A database of the earlier schema version has them in public, as that version made them: the
// schema command takes them out of public into the module's schema and leaves another module's
// operator of public alone.
TEST(EsquemaPostgresAtualizacao, OsOperadoresDeUmaVersaoAnteriorSaemDePublic)
{
    BancoPostgresTeste banco;
    {
        ConexaoPostgresTeste c(banco.Conexao());
        c.Exec(QStringLiteral(
            "DROP SCHEMA ora_operadores CASCADE;"
            "CREATE OPERATOR public.= (LEFTARG = text, RIGHTARG = bigint, FUNCTION = ora.texto_igual_inteiro,"
            " COMMUTATOR = OPERATOR(public.=), NEGATOR = OPERATOR(public.<>));"
            "CREATE OPERATOR public.= (LEFTARG = bigint, RIGHTARG = text, FUNCTION = ora.inteiro_igual_texto,"
            " COMMUTATOR = OPERATOR(public.=), NEGATOR = OPERATOR(public.<>));"
            "CREATE OPERATOR public.<> (LEFTARG = text, RIGHTARG = bigint, FUNCTION = ora.texto_diferente_inteiro,"
            " COMMUTATOR = OPERATOR(public.<>), NEGATOR = OPERATOR(public.=));"
            "CREATE OPERATOR public.<> (LEFTARG = bigint, RIGHTARG = text, FUNCTION = ora.inteiro_diferente_texto,"
            " COMMUTATOR = OPERATOR(public.<>), NEGATOR = OPERATOR(public.=));"
            // another module's own operator of a text and an integer
            "CREATE FUNCTION public.outro_modulo_parecido(a text, b bigint) RETURNS boolean LANGUAGE sql IMMUTABLE"
            " AS $$ SELECT a ILIKE b::text $$;"
            "CREATE OPERATOR public.~~~ (LEFTARG = text, RIGHTARG = bigint, FUNCTION = public.outro_modulo_parecido);"
            "UPDATE korvu.schema_version SET versao = versao - 1"));
        EXPECT_EQ(c.Valor(QStringLiteral("SELECT '12'::text = 12::bigint")), QStringLiteral("t"));  // as the older version had it
    }
    const auto r = suitedb::postgresql::InstalaEsquema(banco.Conexao());
    EXPECT_EQ(r.VersaoAnterior, suitedb::SchemaVersion - 1);
    EXPECT_EQ(r.Versao, suitedb::SchemaVersion);
    const TOperadoresVistos v = operadoresVistos(banco);
    EXPECT_TRUE(v.daOutraSessao.contains(QStringLiteral("operator does not exist: character varying = bigint"))) << v.daOutraSessao.toStdString();
    EXPECT_EQ(v.doModulo, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(v.emPublic, QStringLiteral("0"));
    EXPECT_EQ(v.emOraOperadores, QStringLiteral("4"));
    ConexaoPostgresTeste c(banco.Conexao());
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT count(*) FROM pg_operator WHERE oprnamespace = 'public'::regnamespace AND oprname = '~~~'")),
              QStringLiteral("1"));
    // and once more at the current version: nothing changes
    suitedb::postgresql::InstalaEsquema(banco.Conexao());
    EXPECT_EQ(operadoresVistos(banco).emOraOperadores, QStringLiteral("4"));
}

}  // namespace
