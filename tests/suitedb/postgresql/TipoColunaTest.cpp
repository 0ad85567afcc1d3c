/*
 * Checks at three levels what becomes of a server column whose type differs from the schema files.
 * The casosTipo table tries the rule alone: TipoDoCatalogo and TipoDaDefinicao read the two types
 * and MudancaDeTipo compares them, without a database. A second test lets PostgreSQL alter real
 * columns to confirm what the rule calls a widening. The AlargamentoColunas tests then set a whole
 * database back to older types and run InstalaEsquema on it, once where the change must go through
 * and once where it must be refused with nothing altered.
 */
#include "support/postgresql/BancoPostgresTeste.h"

#include "platform/core/Exception.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "suitedb/postgresql/EsquemaPostgres.h"
#include "suitedb/postgresql/TipoColuna.h"

#include <gtest/gtest.h>

// A server database made before a column of the schema files was widened keeps the older type
// unless the schema command brings it over: a widening is made in the schema's transaction, a
// change that could cut, round or lose a stored value is refused and nothing changes.

namespace {

using suitedb::postgresql::MudancaDeTipo;
using suitedb::postgresql::TipoDaDefinicao;
using suitedb::postgresql::TipoDoCatalogo;
using Mudanca = suitedb::postgresql::TMudancaTipo::Tipo;

// The fields stand in the order TipoDoCatalogo takes them. An empty QVariant stands for the NULL
// that information_schema gives where a measure does not apply or has no limit, as the length of a
// numeric or the precision of a numeric without one.
struct TCatalogo {
    const char* tipo;
    QVariant tamanho, precisao, escala, fracao;
};

struct TCasoTipo {
    const char* nome;
    TCatalogo atual;       // as information_schema.columns gives the existing column
    const char* esquema;   // as the schema files' column reads on the server
    Mudanca esperada;
    // Ten to the whole digits of the new type: NUMERIC(15,4) keeps 15 - 4 = 11, so 1e11 is the
    // first value too large. It is empty for the other outcomes, which the types settle without
    // looking at the rows.
    const char* limite;    // ConfereValores: the least absolute value that no longer fits
};

// A numeric(p,s) holds p - s whole digits and s decimals; varchar(n) n characters; an integer of
// 64 bits every 18-digit number; timestamp(p) p digits of a second.
const TCasoTipo casosTipo[] = {
    {"mais casas decimais, mesmos digitos: confere os valores", {"numeric", {}, 15, 2, {}}, "NUMERIC(15,4) DEFAULT 0", Mudanca::ConfereValores, "1e11"},
    {"mais casas e mais digitos", {"numeric", {}, 15, 2, {}}, "NUMERIC(17,4)", Mudanca::Alarga, ""},
    {"mais digitos inteiros", {"numeric", {}, 12, 2, {}}, "NUMERIC(15,2) NOT NULL", Mudanca::Alarga, ""},
    {"menos casas decimais", {"numeric", {}, 15, 4, {}}, "NUMERIC(15,2)", Mudanca::Estreita, ""},
    {"menos digitos inteiros", {"numeric", {}, 15, 2, {}}, "NUMERIC(12,2)", Mudanca::ConfereValores, "1e10"},
    {"numero sem limite", {"numeric", {}, 15, 2, {}}, "NUMERIC", Mudanca::Alarga, ""},
    {"de numero sem limite para um com limite", {"numeric", {}, {}, {}, {}}, "NUMERIC(15,2)", Mudanca::Estreita, ""},
    {"mesmo numero", {"numeric", {}, 15, 2, {}}, "NUMERIC(15,2) DEFAULT 0", Mudanca::Igual, ""},
    {"inteiro para numero de 15,2", {"bigint", {}, 64, 0, {}}, "NUMERIC(15,2)", Mudanca::ConfereValores, "1e13"},
    {"inteiro para numero de 20 digitos", {"bigint", {}, 64, 0, {}}, "NUMERIC(20)", Mudanca::Alarga, ""},
    {"inteiro de 32 para 64 bits", {"integer", {}, 32, 0, {}}, "BIGINT", Mudanca::Alarga, ""},
    {"inteiro de 64 para 32 bits", {"bigint", {}, 64, 0, {}}, "INTEGER", Mudanca::Estreita, ""},
    {"numero sem casas para inteiro", {"numeric", {}, 10, 0, {}}, "BIGINT", Mudanca::Alarga, ""},
    {"numero com casas para inteiro", {"numeric", {}, 15, 2, {}}, "BIGINT", Mudanca::Estreita, ""},
    {"texto mais longo", {"character varying", 40, {}, {}, {}}, "VARCHAR(60)", Mudanca::Alarga, ""},
    {"texto mais curto", {"character varying", 60, {}, {}, {}}, "VARCHAR(40)", Mudanca::Estreita, ""},
    {"texto sem limite", {"character varying", 40, {}, {}, {}}, "TEXT", Mudanca::Alarga, ""},
    {"de texto sem limite para um com limite", {"text", {}, {}, {}, {}}, "VARCHAR(4000)", Mudanca::Estreita, ""},
    {"mesmo texto", {"character varying", 40, {}, {}, {}}, "VARCHAR(40) NOT NULL", Mudanca::Igual, ""},
    {"data para data e hora", {"date", {}, {}, {}, 0}, "TIMESTAMP(0)", Mudanca::Alarga, ""},
    {"data e hora para data", {"timestamp without time zone", {}, {}, {}, 0}, "DATE", Mudanca::Estreita, ""},
    {"fracoes de segundo perdidas", {"timestamp without time zone", {}, {}, {}, 6}, "TIMESTAMP(0)", Mudanca::Estreita, ""},
    {"mesma data e hora", {"timestamp without time zone", {}, {}, {}, 0}, "TIMESTAMP(0)", Mudanca::Igual, ""},
    {"texto para numero", {"character varying", 20, {}, {}, {}}, "NUMERIC(15,2)", Mudanca::Estreita, ""},
    {"numero para texto", {"numeric", {}, 15, 2, {}}, "VARCHAR(40)", Mudanca::Estreita, ""},
    {"bytes para texto", {"bytea", {}, {}, {}, {}}, "TEXT", Mudanca::Estreita, ""},
};

// Whole digits and decimals are weighed apart. From numeric(15,2) to NUMERIC(15,4) the decimals
// grow but the whole digits fall from 13 to 11, so the stored values decide; NUMERIC(17,4) keeps
// the 13 and widens outright. Fewer decimals are refused whatever the rows hold. A bigint may have
// 19 digits: NUMERIC(20) takes them all, NUMERIC(15,2) has room for 13 and needs the check.
TEST(TipoColuna, OQueMudarOTipoDeUmaColunaFazComOsValores)
{
    for (const TCasoTipo& c : casosTipo) {
        SCOPED_TRACE(c.nome);
        const auto atual = TipoDoCatalogo(QString::fromLatin1(c.atual.tipo), c.atual.tamanho, c.atual.precisao, c.atual.escala,
                                          c.atual.fracao);
        const auto m = MudancaDeTipo(atual, TipoDaDefinicao(QString::fromLatin1(c.esquema)));
        // As int, the two outcomes print as plain numbers when they differ.
        EXPECT_EQ(int(m.Mudanca), int(c.esperada));
        EXPECT_EQ(m.Limite, QString::fromLatin1(c.limite));
        // A reason goes with a refusal and with nothing else; a change that still depends on the
        // values has a limit but no reason yet.
        EXPECT_EQ(m.Motivo.isEmpty(), c.esperada != Mudanca::Estreita);
    }
}

// The server itself says what its ALTER ... TYPE does to the largest and the most precise values of
// the old type: where the rule says the type widens, each comes back unchanged.
TEST(TipoColuna, OServidorGuardaIntactosOsValoresDeUmaColunaQueAlarga)
{
    struct TCaso {
        const char* de;
        const char* para;
        // The text goes as it stands into an ARRAY[...], so the literals are separated by commas
        // and strings carry their own quotes.
        const char* valores;  // SQL literals of the old type
    };
    const TCaso casos[] = {
        {"numeric(15,2)", "NUMERIC(17,4)", "9999999999999.99, -0.01"},
        {"numeric(15,2)", "NUMERIC", "9999999999999.99, 0.05"},
        {"numeric(10,0)", "BIGINT", "9999999999, -9999999999"},
        {"bigint", "NUMERIC(20)", "9223372036854775807, -9223372036854775808"},
        {"integer", "BIGINT", "2147483647"},
        {"varchar(4)", "VARCHAR(6)", "'abcd', 'çãéü'"},
        {"varchar(4)", "TEXT", "'abcd'"},
        {"date", "TIMESTAMP(0)", "'2024-02-29'"},
    };
    BancoPostgresTeste banco(BancoPostgresTeste::Origem::Vazio);
    ConexaoPostgresTeste c(banco.Conexao());
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(std::string(caso.de) + " -> " + caso.para);
        const QString de = QString::fromLatin1(caso.de);
        // The table is made anew for each case. The serial n records the order of insertion, which
        // the later string_agg needs because a table has no order of its own.
        c.Exec(QStringLiteral("DROP TABLE IF EXISTS t; CREATE TABLE t (n serial, v %1)").arg(de));
        // The cast to an array of the old type makes one row of each literal. The values are read
        // as UTF-8: taken as Latin-1, the four letters of 'çãéü' would turn into eight characters
        // and no longer be a varchar(4) filled exactly.
        c.Exec(QStringLiteral("INSERT INTO t (v) SELECT unnest(ARRAY[%1]::%2[])").arg(QString::fromUtf8(caso.valores), de));
        const auto linha = c.Consulta(QStringLiteral("SELECT data_type, character_maximum_length, numeric_precision, numeric_scale,"
                                                     " datetime_precision FROM information_schema.columns"
                                                     " WHERE table_name = 't' AND column_name = 'v'"))
                               .value(0);
        // Keeps NULL apart from an empty text, so that a column without a length reaches
        // TipoDoCatalogo as an empty QVariant, as in casosTipo.
        const auto doCatalogo = [](const ValorPostgres& v) { return v.Nulo ? QVariant() : QVariant(v.Texto); };
        const auto atual = TipoDoCatalogo(linha.value(0).Texto, doCatalogo(linha.value(1)), doCatalogo(linha.value(2)), doCatalogo(linha.value(3)),
                                          doCatalogo(linha.value(4)));
        // An assertion that stops the test: comparing values before and after the ALTER says
        // something about the rule only if the rule called this a widening.
        ASSERT_EQ(int(MudancaDeTipo(atual, TipoDaDefinicao(QString::fromLatin1(caso.para))).Mudanca), int(Mudanca::Alarga));
        const QString antes = c.Valor(QStringLiteral("SELECT string_agg(v::text, '|' ORDER BY n) FROM t"));
        c.Exec(QStringLiteral("ALTER TABLE t ALTER COLUMN v TYPE %1").arg(QString::fromLatin1(caso.para)));
        QString depois = c.Valor(QStringLiteral("SELECT string_agg(v::text, '|' ORDER BY n) FROM t"));
        // A date turned into a timestamp prints its midnight: '2024-02-29 00:00:00' holds the same
        // day as '2024-02-29', so the time is taken off before comparing.
        if (QString::fromLatin1(caso.para).startsWith(QLatin1String("TIMESTAMP")))
            depois.replace(QStringLiteral(" 00:00:00"), QString());
        // Here the values come back as 9999999999999.9900|-0.0100. Replacing "00|" trims the
        // first, and the chop trims the last, which has no bar after it, leaving
        // 9999999999999.99|-0.01 as before the change.
        if (QString::fromLatin1(caso.para) == u"NUMERIC(17,4)")
            depois.replace(QStringLiteral("00|"), QStringLiteral("|")).chop(2);  // the two decimals more are zeros
        EXPECT_EQ(depois, antes);
    }
}

// A database whose columns have the types they had before the schema files widened them: the
// files' views stand on them, as the older program made them.
class AlargamentoColunas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConexaoPostgresTeste c(banco.Conexao());
        // PostgreSQL refuses to change the type of a column that a view uses, so the views go
        // first. Naming them all in one DROP lets views that stand on each other go together, in
        // whatever order the list has them.
        c.Exec(QStringLiteral("DROP VIEW IF EXISTS ") + suitedb::postgresql::VisoesEsquema().join(QStringLiteral(", ")));
        c.Exec(QStringLiteral("ALTER TABLE korvu_fin.titulo_receber ALTER COLUMN mora_diaria TYPE numeric(15,2),"
                              " ALTER COLUMN numero_titulo_banco TYPE varchar(20);"
                              "ALTER TABLE korvu_fin.cheque_pre ALTER COLUMN codigo_barra TYPE varchar(34);"
                              "ALTER TABLE korvu_fin.recebimento_titulo_cheque ALTER COLUMN data TYPE date"));
        // The schema's commands run over the narrowed columns and bring the views back. They share
        // one transaction with the version update below, whose text ends in COMMIT.
        c.Exec(QStringLiteral("BEGIN"));
        for (const QString& sql : suitedb::postgresql::ComandosEsquema())
            c.Exec(sql);
        // One version behind, the state InstalaEsquema is expected to report as VersaoAnterior.
        c.Exec(QStringLiteral("UPDATE korvu.schema_version SET versao = versao - 1; COMMIT"));
        // The rows fill the old widths to the end: the bank number has 20 characters for
        // varchar(20) and the bar code 34 for varchar(34), so any cut on the way to the new types
        // would show.
        c.Exec(QStringLiteral("INSERT INTO korvu_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor, mora_diaria,"
                              " numero_titulo_banco) VALUES (1, 1, 1500.00, 0.03, '00012345678901234567');"
                              "INSERT INTO korvu_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, valor, codigo_barra)"
                              " VALUES (1, 1, 800.00, '<23712345<0180001285>123456789012:');"
                              "INSERT INTO korvu_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque,"
                              " sequencial_titulo_receber, data) VALUES (1, 1, '2024-03-05')"));
    }

    // The type in full as the server writes it, with length or precision, such as numeric(15,2).
    // Each call opens its own connection and so sees committed changes only. An unknown table
    // makes the regclass cast fail.
    QString Tipo(const QString& tabela, const QString& coluna)
    {
        return ConexaoPostgresTeste(banco.Conexao())
            .Valor(QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute"
                                  " WHERE attrelid = '%1'::regclass AND attname = '%2'")
                       .arg(tabela, coluna));
    }

    // GoogleTest builds a new fixture object for each test, so the changes one test makes to its
    // database do not reach the other.
    BancoPostgresTeste banco;
};

TEST_F(AlargamentoColunas, OEsquemaLevaAsColunasAoTipoMaisLargoSemPerderLinhas)
{
    // Makes sure SetUp really narrowed the column; otherwise the checks after the installation
    // would pass without anything having been widened.
    ASSERT_EQ(Tipo(QStringLiteral("korvu_fin.titulo_receber"), QStringLiteral("mora_diaria")), QStringLiteral("numeric(15,2)"));
    const auto r = suitedb::postgresql::InstalaEsquema(banco.Conexao());
    EXPECT_EQ(r.VersaoAnterior, suitedb::SchemaVersion - 1);
    EXPECT_EQ(r.Versao, suitedb::SchemaVersion);
    // Sorted, so that the test does not depend on the order in which the columns are reported.
    QStringList alargadas = r.ColunasAlargadas;
    alargadas.sort();
    // MORA_DIARIA is the column whose values had to be looked at: it goes from 13 whole digits to
    // 11, and the stored 0.03 is far below 1e11, so it counts as widened like the others.
    EXPECT_EQ(alargadas,
              (QStringList{QStringLiteral("KORVU_FIN.CHEQUE_PRE.CODIGO_BARRA: VARCHAR(34) -> VARCHAR(40)"),
                           QStringLiteral("KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE.DATA: DATE -> TIMESTAMP(0)"),
                           QStringLiteral("KORVU_FIN.TITULO_RECEBER.MORA_DIARIA: NUMERIC(15,2) -> NUMERIC(15,4)"),
                           QStringLiteral("KORVU_FIN.TITULO_RECEBER.NUMERO_TITULO_BANCO: VARCHAR(20) -> VARCHAR(30)")}));
    EXPECT_EQ(Tipo(QStringLiteral("korvu_fin.titulo_receber"), QStringLiteral("mora_diaria")), QStringLiteral("numeric(15,4)"));
    EXPECT_EQ(Tipo(QStringLiteral("korvu_fin.titulo_receber"), QStringLiteral("numero_titulo_banco")), QStringLiteral("character varying(30)"));
    EXPECT_EQ(Tipo(QStringLiteral("korvu_fin.cheque_pre"), QStringLiteral("codigo_barra")), QStringLiteral("character varying(40)"));
    EXPECT_EQ(Tipo(QStringLiteral("korvu_fin.recebimento_titulo_cheque"), QStringLiteral("data")),
              QStringLiteral("timestamp(0) without time zone"));

    ConexaoPostgresTeste c(banco.Conexao());
    // the rows as they were, and the new widths usable
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT mora_diaria || ' ' || numero_titulo_banco FROM korvu_fin.titulo_receber")),
              QStringLiteral("0.0300 00012345678901234567"));
    // Both values need the new types: numeric(15,2) would round 0.0333 to 0.03, and the number of
    // 30 characters would not go into varchar(20).
    c.Exec(QStringLiteral("UPDATE korvu_fin.titulo_receber SET mora_diaria = 0.0333, numero_titulo_banco = '000123456789012345678901234567'"));
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT mora_diaria FROM korvu_fin.titulo_receber")), QStringLiteral("0.0333"));
    // The old date became midnight of the same day.
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT data FROM korvu_fin.recebimento_titulo_cheque")), QStringLiteral("2024-03-05 00:00:00"));
    // the views made again on the new types
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT numero_titulo_banco FROM korvu_fin.v_titulo_receber_aberto")),
              QStringLiteral("000123456789012345678901234567"));
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT codigo_barra FROM korvu_fin.v_cheque_pre")), QStringLiteral("<23712345<0180001285>123456789012:"));
    // The installation has to take the views away to alter their columns; a view not made again
    // would leave this count short. Views whose definition reads from korvu_sessao are kept out of
    // the count that is compared with VisoesEsquema.
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT count(*) FROM pg_views WHERE schemaname LIKE 'korvu%' AND definition NOT LIKE '%korvu_sessao.%'")),
              QString::number(suitedb::postgresql::VisoesEsquema().size()));

    // once more: nothing left to widen
    EXPECT_TRUE(suitedb::postgresql::InstalaEsquema(banco.Conexao()).ColunasAlargadas.isEmpty());
}

TEST_F(AlargamentoColunas, UmaMudancaQuePerderiaDadosERecusadaENadaMuda)
{
    struct TCaso {
        const char* nome;
        const char* prepara;  // makes the column wider than the files, or fills it past the new width
        const char* recusa;   // the column's part of the message
    };
    // The first two are refused by type alone: the stored bar code has 34 characters and would fit
    // in 40, yet the change from 60 is not made. The third depends on the value: NUMERIC(15,4) has
    // 11 whole digits, and -123456789012.50 has 12, so its absolute value passes 1e11. The message
    // shows it without the sign. The second case drops v_cheque_pre first because the view uses
    // the column being altered.
    const TCaso casos[] = {
        {"casas decimais", "ALTER TABLE korvu_fin.titulo_receber ALTER COLUMN mora_diaria TYPE numeric(15,6);"
                           "UPDATE korvu_fin.titulo_receber SET mora_diaria = 0.033333",
         "KORVU_FIN.TITULO_RECEBER.MORA_DIARIA passaria de NUMERIC(15,6) para NUMERIC(15,4) e os valores perderiam casas decimais"
         " (de 6 para 4)"},
        {"texto mais curto", "DROP VIEW korvu_fin.v_cheque_pre; ALTER TABLE korvu_fin.cheque_pre ALTER COLUMN codigo_barra TYPE varchar(60)",
         "KORVU_FIN.CHEQUE_PRE.CODIGO_BARRA passaria de VARCHAR(60) para VARCHAR(40) e os textos de mais de 40 caracteres não"
         " caberiam"},
        {"valor grande demais", "ALTER TABLE korvu_fin.titulo_receber ALTER COLUMN mora_diaria TYPE numeric(17,2);"
                                "UPDATE korvu_fin.titulo_receber SET mora_diaria = -123456789012.50",
         "KORVU_FIN.TITULO_RECEBER.MORA_DIARIA passaria de NUMERIC(17,2) para NUMERIC(15,4) e o valor 123456789012.50, que ela"
         " guarda, não caberia"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case prepares a database of its own made from the fixture's, so the changes of one
        // do not add up with those of the next.
        BancoPostgresTeste copia(banco.Nome());
        ConexaoPostgresTeste cc(copia.Conexao());
        cc.Exec(QString::fromUtf8(caso.prepara));
        // Taken after prepara, since the prepared state is the one that must survive. It lists the
        // types of both tables in a fixed order; attnum > 0 leaves out the system columns.
        const QString antes = cc.Valor(QStringLiteral("SELECT string_agg(format_type(atttypid, atttypmod), ',' ORDER BY attrelid, attnum)"
                                                      " FROM pg_attribute WHERE attrelid IN ('korvu_fin.titulo_receber'::regclass,"
                                                      " 'korvu_fin.cheque_pre'::regclass) AND attnum > 0"));
        const QString linhas = cc.Valor(QStringLiteral("SELECT mora_diaria || numero_titulo_banco FROM korvu_fin.titulo_receber"));
        try {
            suitedb::postgresql::InstalaEsquema(copia.Conexao());
            // Records the failure without leaving the loop, so the checks below still tell what
            // the installation changed.
            ADD_FAILURE() << "o esquema foi aplicado";
        } catch (const Exception& e) {
            // The whole message is compared, with the address as EnderecoSemSenha gives it. Both
            // texts go into one arg call, which fills the places in a single pass: a percent sign
            // inside the address is not taken for another place.
            EXPECT_EQ(e.Message, QStringLiteral("O esquema do módulo não pode ser aplicado ao banco de dados no servidor %1 sem perder"
                                                " dados; nada foi alterado: %2.")
                                     .arg(suitedb::postgresql::EnderecoSemSenha(copia.Conexao()), QString::fromUtf8(caso.recusa)));
        }
        // Still one behind: the version must not move when the schema was not applied.
        EXPECT_EQ(cc.Valor(QStringLiteral("SELECT versao FROM korvu.schema_version")), QString::number(suitedb::SchemaVersion - 1));
        // The refusal of one column holds back the others too. In the first case
        // numero_titulo_banco could go from varchar(20) to varchar(30) without loss, and it must
        // still be varchar(20) here.
        EXPECT_EQ(cc.Valor(QStringLiteral("SELECT string_agg(format_type(atttypid, atttypmod), ',' ORDER BY attrelid, attnum)"
                                          " FROM pg_attribute WHERE attrelid IN ('korvu_fin.titulo_receber'::regclass,"
                                          " 'korvu_fin.cheque_pre'::regclass) AND attnum > 0")),
                  antes);
        EXPECT_EQ(cc.Valor(QStringLiteral("SELECT mora_diaria || numero_titulo_banco FROM korvu_fin.titulo_receber")), linhas);
        // No case drops this view itself, so it must still stand after the refusal, even if the
        // installation had already removed it within its transaction.
        EXPECT_EQ(cc.Valor(QStringLiteral("SELECT count(*) FROM pg_views WHERE viewname = 'v_titulo_receber_aberto'")), QStringLiteral("1"));
    }
}

}  // namespace
