#include "platform/core/Exception.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/TabelasEsquema.h"
#include "suitedb/packages/Packages.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

// A database of schema version 30, as the program of that version made it: each file's schema
// (tables with the columns its ALTER statements appended, indexes, triggers, views) as SQLite
// printed it, in esquema-v30/.
namespace {

const QStringList& arquivosV30()
{
    static const QStringList nomes = {QStringLiteral("SUITE"),     QStringLiteral("KORVU"),     QStringLiteral("KORVU_FIN"),
                                      QStringLiteral("KORVU_VEN"), QStringLiteral("KORVU_FIS"), QStringLiteral("KORVU_MAT"),
                                      QStringLiteral("KORVU_GER"), QStringLiteral("KORVU_RH"),  QStringLiteral("KORVU_PCP"),
                                      QStringLiteral("KORVU_NFE"), QStringLiteral("KORVU_ACAD")};
    return nomes;
}

void execV30(sqlite3* db, const QByteArray& sql)
{
    char* erro = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &erro);
    const QString texto = QString::fromUtf8(erro ? erro : "");
    sqlite3_free(erro);
    if (rc != SQLITE_OK)
        throw Exception(texto);
}

// Each file of the folder made alone from its printed schema, plus what a test adds to it.
void criaBancoV30(const QString& pasta, const QMap<QString, QByteArray>& acrescimos = {})
{
    QDir().mkpath(pasta);
    for (const QString& nome : arquivosV30()) {
        QFile f(QStringLiteral(KORVU_ESQUEMA_V30 "/%1.sql").arg(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(QDir(pasta).filePath(nome + QStringLiteral(".db"))).constData(), &db), SQLITE_OK);
        execV30(db, f.readAll());
        execV30(db, acrescimos.value(nome));
        sqlite3_close(db);
    }
}

// One line per column of every table of a file of the folder: name, declared type, not null,
// default, key position and whether it is generated.
QMap<QString, QString> colunasDoArquivo(const QString& pasta, const QString& nome)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(QDir(pasta).filePath(nome + QStringLiteral(".db"))).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT m.name, c.name, c.type, c.\"notnull\", IFNULL(c.dflt_value, '<sem>'), c.pk, c.hidden"
                       " FROM sqlite_master m, pragma_table_xinfo(m.name) c WHERE m.type = 'table' ORDER BY m.name, c.cid",
                       -1, &st, nullptr);
    QMap<QString, QString> colunas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList partes;
        for (int i = 2; i < 7; ++i)
            partes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        colunas.insert(QStringLiteral("%1.%2.%3")
                           .arg(nome, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))))
                           .toUpper(),
                       partes.join(QStringLiteral(" | ")));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return colunas;
}

QMap<QString, QString> colunasDaPasta(const QString& pasta)
{
    QMap<QString, QString> todas;
    for (const QString& nome : arquivosV30())
        todas.insert(colunasDoArquivo(pasta, nome));
    todas.remove(QStringLiteral("SUITE.SCHEMA_VERSION.VERSAO"));
    return todas;
}

QStringList objetosDaPasta(const QString& pasta, const char* tipo)
{
    QStringList nomes;
    for (const QString& nome : arquivosV30()) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(QDir(pasta).filePath(nome + QStringLiteral(".db"))).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite_%' ORDER BY name", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, tipo, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            nomes << nome + u'.' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    return nomes;
}

// Columns made wider since version 30, for what they hold (a server checks the length and keeps
// the scale): the bank-own modality codes ("TED"), a tax's period of eight digits, a typeable line
// with its punctuation, a bank's full name, a receivable's daily interest (a percentage of four
// decimals). An upgraded SQLite database keeps the type it declared.
const QMap<QString, QPair<QString, QString>>& alargadas()
{
    static const QMap<QString, QPair<QString, QString>> colunas = {
        {QStringLiteral("KORVU_FIN.BANCO.NOME"), {QStringLiteral("VARCHAR(40)"), QStringLiteral("VARCHAR(60)")}},
        {QStringLiteral("KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA.MODALIDADE_PAGAMENTO"), {QStringLiteral("VARCHAR(2)"), QStringLiteral("VARCHAR(3)")}},
        {QStringLiteral("KORVU_FIN.TITULO_PAGAR.MODALIDADE_PAGAMENTO"), {QStringLiteral("VARCHAR(2)"), QStringLiteral("VARCHAR(3)")}},
        {QStringLiteral("KORVU_FIN.TITULO_PAGAR_MODALIDADE.EXERCICIO"), {QStringLiteral("VARCHAR(4)"), QStringLiteral("VARCHAR(8)")}},
        {QStringLiteral("KORVU_FIN.TITULO_PAGAR_MODALIDADE.LINHA_DIGITAVEL_BOLETO"), {QStringLiteral("VARCHAR(48)"), QStringLiteral("VARCHAR(60)")}},
        {QStringLiteral("KORVU_FIN.TITULO_PAGAR_MODALIDADE.MODALIDADE_PAGAMENTO"), {QStringLiteral("VARCHAR(2)"), QStringLiteral("VARCHAR(3)")}},
        {QStringLiteral("KORVU_FIN.TITULO_RECEBER.MORA_DIARIA"), {QStringLiteral("NUMBER(15,2)"), QStringLiteral("NUMBER(15,4)")}},
    };
    return colunas;
}

// A column's line with its width as the files give it now.
QString comLarguraAtual(const QString& coluna, QString linha)
{
    const auto it = alargadas().constFind(coluna);
    if (it != alargadas().constEnd() && linha.startsWith(it->first + u' '))
        linha.replace(0, it->first.size(), it->second);
    return linha;
}

QString novaPasta(const QTemporaryDir& dir)
{
    const QString pasta = dir.filePath(QStringLiteral("novo"));
    suitedb::Close(suitedb::Open(pasta));
    return pasta;
}

}  // namespace

// The schema files alone give every column the previous version had, each with the same type,
// default and constraints: nothing of it lived only in the program.
TEST(EsquemaAnterior, OsArquivosTrazemCadaColunaDaVersaoAnterior)
{
    QTemporaryDir dir;
    const QString antiga = dir.filePath(QStringLiteral("v30"));
    criaBancoV30(antiga);
    const QMap<QString, QString> anteriores = colunasDaPasta(antiga);
    ASSERT_GT(anteriores.size(), 1500);
    const QMap<QString, QString> novas = colunasDaPasta(novaPasta(dir));
    for (auto it = anteriores.cbegin(); it != anteriores.cend(); ++it) {
        // The accounting inconsistencies became a temporary table of each connection (each
        // session sees its own rows): the shared table of the previous version is gone on purpose.
        if (it.key().startsWith(QStringLiteral("KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO.")))
            continue;
        EXPECT_EQ(novas.value(it.key(), QStringLiteral("<ausente>")), comLarguraAtual(it.key(), it.value())) << it.key().toStdString();
    }
    for (auto it = alargadas().cbegin(); it != alargadas().cend(); ++it) {
        EXPECT_TRUE(anteriores.value(it.key()).startsWith(it->first + u' ')) << it.key().toStdString();
        EXPECT_TRUE(novas.value(it.key()).startsWith(it->second + u' ')) << it.key().toStdString();
    }
}

// A database of the previous version, with rows, and with columns of later ones missing (as a
// database older still has them), opens at the current version with the files' columns, indexes
// and triggers; its rows are kept and the added columns hold their defaults.
TEST(EsquemaAnterior, AtualizaUmBancoDaVersaoAnterior)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("v30"));
    criaBancoV30(pasta,
                 {{QStringLiteral("KORVU"), "INSERT INTO CONFIG_KORVU (VALIDAR_CNPJ_CPF, UTILIZA_EMPRESA_LOCAL) VALUES (1, 1);"
                                            "ALTER TABLE CONFIG_KORVU DROP COLUMN VALOR_UNITARIO_TABELA_PRECO;"
                                            "ALTER TABLE CONFIG_KORVU DROP COLUMN CONTROLA_NUMERACAO_PEDIDO;"},
                  {QStringLiteral("KORVU_MAT"), "INSERT INTO FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (7, 'Pedrarias Comércio Ltda');"
                                                "ALTER TABLE FORNECEDOR DROP COLUMN SITUACAO;"},
                  {QStringLiteral("KORVU_FIN"), "INSERT INTO TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR)"
                                                " VALUES (41, 7, 'NF 1520', 1250.75);"
                                                "INSERT INTO ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                                                " SEQUENCIAL_CONTA_CORRENTE_DESTINO, VALOR) VALUES (88, 3, 2, 310.40);"
                                                "ALTER TABLE ITEM_PAGAMENTO_TRANSFERENCIA DROP COLUMN ID_ITEM_PAGAMENTO_TRANSF;"
                                                "ALTER TABLE TITULO_PAGAR DROP COLUMN ID_ORDEM_VENDA;"}});
    ASSERT_FALSE(colunasDaPasta(pasta).contains(QStringLiteral("KORVU_MAT.FORNECEDOR.SITUACAO")));

    TEngine* db = suitedb::Open(pasta);
    EXPECT_EQ(suitedb::StoredSchemaVersion(db), suitedb::SchemaVersion);
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT NUMERO_TITULO || ' ' || VALOR || ' ' || IFNULL(ID_ORDEM_VENDA, 'nulo')"
                                                     " FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 41"))
                  .toString(),
              QStringLiteral("NF 1520 1250.75 nulo"));
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT RAZAO_SOCIAL || ' ' || SITUACAO FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 7"))
                  .toString(),
              QStringLiteral("Pedrarias Comércio Ltda A"));
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT UTILIZA_EMPRESA_LOCAL || ' ' || CONTROLA_NUMERACAO_PEDIDO || ' '"
                                                     " || IFNULL(VALOR_UNITARIO_TABELA_PRECO, 'nulo') FROM KORVU.CONFIG_KORVU"))
                  .toString(),
              QStringLiteral("1 0 nulo"));
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT ID_ITEM_PAGAMENTO_TRANSF FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA")).toInt(), 88);
    suitedb::Close(db);

    QTemporaryDir outro;
    const QString nova = novaPasta(outro);
    const QMap<QString, QString> esperadas = colunasDaPasta(nova);
    const QMap<QString, QString> atualizadas = colunasDaPasta(pasta);
    // Columns added to a table stand after the ones it had: compared by name, not by order.
    EXPECT_EQ(QStringList(atualizadas.keys()), QStringList(esperadas.keys()));
    for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
        EXPECT_EQ(comLarguraAtual(it.key(), atualizadas.value(it.key())), it.value()) << it.key().toStdString();
    for (const char* tipo : {"index", "trigger", "view"})
        EXPECT_EQ(objetosDaPasta(pasta, tipo), objetosDaPasta(nova, tipo)) << tipo;
}

// The settlement rows of an older database got their keys from SQLite; the sequence that gives the
// next ones now starts after them.
TEST(EsquemaAnterior, AChaveDaProximaLiquidacaoVemDepoisDasQueOBancoTem)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("v30"));
    criaBancoV30(pasta, {{QStringLiteral("KORVU_FIN"), "INSERT INTO RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,"
                                                       " VALOR_BRUTO) VALUES (7, 3601, 10), (12, 3602, 20);"}});
    TEngine* db = suitedb::Open(pasta);
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT korvu_nextval('SQ_RECEBIMENTO_FATURA')")).toLongLong(), 13);
    suitedb::Close(db);
}

// A column the file gives a table that SQLite cannot add to a table holding rows is named in the
// error, and the database is left at its version.
TEST(EsquemaAnterior, ColunaQueNaoPodeSerAcrescentadaENomeadaNoErro)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("v30"));
    criaBancoV30(pasta, {{QStringLiteral("KORVU_FIN"), "DROP TABLE HOMOLOGACAO_BOLETO;"
                                                       "CREATE TABLE HOMOLOGACAO_BOLETO (CHAVE VARCHAR(4000));"
                                                       "INSERT INTO HOMOLOGACAO_BOLETO VALUES ('x');"}});
    try {
        suitedb::Close(suitedb::Open(pasta));
        FAIL() << "opened";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("ID_HOMOLOGACAO_BOLETO à tabela KORVU_FIN.HOMOLOGACAO_BOLETO"))) << e.Message.toStdString();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(QDir(pasta).filePath(QStringLiteral("SUITE.db"))).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT VERSAO FROM SCHEMA_VERSION", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 30);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(TabelasEsquema, LeColunasComoOArquivoAsEscreve)
{
    struct Caso {
        const char* nome;
        const char* sql;
        const char* esperado;  // SCHEMA.TABELA: COLUNA definição; ...
    };
    const Caso casos[] = {
        {"commas and parentheses inside types and defaults",
         "CREATE TABLE IF NOT EXISTS KORVU_FIN.T (A NUMBER(15,2) DEFAULT 0, B VARCHAR(5) DEFAULT 'a,(b', C INTEGER PRIMARY KEY);",
         "KORVU_FIN.T: A NUMBER(15,2) DEFAULT 0; B VARCHAR(5) DEFAULT 'a,(b'; C INTEGER PRIMARY KEY"},
        {"comments with commas and parentheses between columns",
         "CREATE TABLE IF NOT EXISTS KORVU.X (\n  A INTEGER, -- the key, (see below)\n  /* two, words) */ B DATE\n);",
         "KORVU.X: A INTEGER; B DATE"},
        {"table constraints are no columns",
         "CREATE TABLE KORVU_VEN.Y (A INTEGER, B INTEGER, PRIMARY KEY (A, B), UNIQUE (B), CONSTRAINT C CHECK (A > 0));",
         "KORVU_VEN.Y: A INTEGER; B INTEGER"},
        {"the main file and a generated column",
         "CREATE TABLE IF NOT EXISTS main.M (S INTEGER, G INTEGER GENERATED ALWAYS AS (S) VIRTUAL);",
         "MAIN.M: S INTEGER; G INTEGER GENERATED ALWAYS AS (S) VIRTUAL"},
        {"a statement in a comment or a text is none",
         "-- CREATE TABLE KORVU.NAO (A INTEGER);\nINSERT INTO KORVU.Z VALUES ('CREATE TABLE KORVU.NEM (B INTEGER)');"
         "CREATE TABLE KORVU.SIM (c varchar(2));",
         "KORVU.SIM: C varchar(2)"},
        {"two tables, indexes and a trigger between them",
         "CREATE TABLE IF NOT EXISTS KORVU.P (A INTEGER);\nCREATE INDEX IF NOT EXISTS KORVU.P_A ON P (A);\n"
         "CREATE TRIGGER KORVU.P_T AFTER INSERT ON P BEGIN UPDATE P SET A = 1; END;\nCREATE TABLE IF NOT EXISTS KORVU.Q (B DATE);",
         "KORVU.P: A INTEGER | KORVU.Q: B DATE"},
    };
    for (const Caso& caso : casos) {
        QStringList tabelas;
        for (const suitedb::TTabelaEsquema& t : suitedb::TabelasDoArquivo(QString::fromUtf8(caso.sql))) {
            QStringList colunas;
            for (const suitedb::TColunaEsquema& c : t.Colunas)
                colunas << c.Nome + u' ' + c.Definicao;
            tabelas << QStringLiteral("%1.%2: %3").arg(t.Schema, t.Tabela, colunas.join(QStringLiteral("; ")));
        }
        EXPECT_EQ(tabelas.join(QStringLiteral(" | ")), QString::fromUtf8(caso.esperado)) << caso.nome;
    }
    EXPECT_THROW(suitedb::TabelasDoArquivo(QStringLiteral("CREATE TABLE KORVU.A (B INTEGER")), Exception);
}
