/*
 * Runs the finance, sales and stock routines, views and triggers on a SQLite database and on a
 * PostgreSQL server, and holds both to one value worked out by hand. The fixture fixes the clock
 * and the user, then a test writes its rows twice through Insere. Tables of calls go through
 * Confere, which turns the outcome on either engine into one tagged text; ConfereLinha does the
 * same for the first row of a statement. Calls run in array order on the same two databases, so a
 * later case may depend on what an earlier one stored. One test asks the server alone, with a
 * second connection, and the last two compare the lists of routines.
 */
#include "support/TestDatabase.h"
#include "support/postgresql/BancoPostgresTeste.h"
#include "ValoresNosDoisBancos.h"

#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/EsquemaPostgres.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The database routines on both engines: the same rows go into a SQLite database and a server
// database, each routine runs on both (the C++ routine and the server's function) and both must
// give the value worked out by hand below, so that the two cannot drift.

namespace {

// Gives midnight of the day, and the zero time matters: valorSqlite drops the time part only at
// exactly 00:00, so dia(2024, 3, 1) reaches SQLite as the text 2024-03-01, while the server is
// given the date-time itself.
QDateTime dia(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }


// One call and the outcome both engines must give. The tables fill it by position, so the order of
// the fields is part of every table below. It only points at its texts and does not own them:
// where the expected text is built at run time, as in MensagemDeErro, the buffer must outlive the
// call of Confere.
struct TRotina {
    // Only a label for the failure message: Confere puts it in the trace, and it has no part in
    // the call.
    const char* nome;
    const char* rotina;  // as the module writes it
    // The length of the list decides how many placeholders the call has, so leaving an argument
    // out is not the same as passing kNulo. VALOR_ABERTO with {1} asks for the server's day, while
    // VALOR_ATUALIZADO with {1, kNulo} passes a null day and expects 0.
    QVariantList args;
    // The tag makes the kind of result part of the comparison. The title number made of an
    // instalment alone must be t:7 and the instalment itself n:3, so a routine that gives the
    // right digits as the wrong type still fails.
    const char* esperado;  // "t:text", "n:number", "NULL", "e:message"
};

// Holds the two databases and the helpers that write to both and read from both. The test
// framework builds a new fixture for each test, and the tests count on that: receivable 40, for
// one, is inserted by two of them with different data, so rows left over from another test would
// clash.
class RotinasNosDoisBancos : public ::testing::Test {
protected:
    TestDatabase sqlite{false};
    BancoPostgresTeste banco;
    // Built from banco, so it must stay declared after it: members are made in the order of
    // declaration and destroyed in reverse, which also closes this connection before the database
    // object goes.
    ConexaoPostgresTeste pg{banco.Conexao()};

    // Runs before the rows of any test. The clock and the user have to be in place by then,
    // because the creation stamps, the settlement user and the calls without a day take them from
    // here: Sunday 10/03/2024 at 10:00 and KORVU.
    void SetUp() override
    {
        // one server clock and one user on both
        const QDateTime agora(QDate(2024, 3, 10), QTime(10, 0));
        // The lambda keeps its own copy of the time. It is called long after SetUp has returned,
        // so capturing the local by reference would leave it reading a dead variable.
        sqlite.Database().SetServerClock([agora] { return agora; });
        // The last argument of set_config, false, makes the settings last for the session and not
        // just for the current transaction, so they still hold for the later statements on this
        // connection, inside or outside a BEGIN.
        pg.Consulta(QStringLiteral("SELECT set_config('korvu.relogio', '2024-03-10 10:00:00', false), set_config('korvu.usuario', 'KORVU', false)"));
        pg.AbreSessao(QStringLiteral("rotinas-nos-dois-bancos"));
    }

    // Turns a date-time into the text SQLite is to store and leaves other values as they are.
    // Insere and noSqlite both go through it, so a date given as an argument has the same form as
    // a date in a row and the two can be compared as text.
    static QVariant valorSqlite(const QVariant& v)
    {
        // Numbers, texts and nulls pass through untouched; a null has no date-time type, so it
        // stays null instead of becoming an empty text.
        if (v.typeId() != QMetaType::QDateTime)
            return v;
        const QDateTime d = v.toDateTime();
        // Midnight is taken to mean a plain date. 10/03/2024 00:00 becomes 2024-03-10, and
        // 10/03/2024 10:00 becomes 2024-03-10 10:00:00. The server side is brought to the same
        // form by stripping a final 00:00:00 from its texts.
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("yyyy-MM-dd")) : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // The same row on both; a table of the master database has another name on the server.
    void Insere(const char* tabela, const suitedb::LinhaTabela& linha, const char* tabelaServidor = nullptr)
    {
        // The row is built twice in one pass: here with its dates as text for SQLite, and in
        // valores with the values as given, which are bound to the server's statement.
        suitedb::LinhaTabela noSqlite;
        QStringList colunas, marcas;
        QVariantList valores;
        for (const auto& [coluna, valor] : linha) {
            noSqlite << qMakePair(coluna, valorSqlite(valor));
            colunas << coluna;
            valores << valor;
            // The number is taken after the value was appended, so the first column gets $1.
            // Moving this line above the append would start at $0, which PostgreSQL does not
            // accept as a parameter.
            marcas << QStringLiteral("$%1").arg(valores.size());
        }
        suitedb::InsereLinha(sqlite.Handle(), QLatin1String(tabela), noSqlite);
        // A placeholder cannot stand for a table or a column, so the names are put into the text
        // and only the values are bound. The names are not quoted, so PostgreSQL folds them to
        // lower case and KORVU.CONFIG_KORVU finds korvu.config_korvu. The third parameter serves
        // the master tables, which are main.MASTER_KORVU_MAT_MATERIAL in SQLite and
        // master_korvu_mat.material on the server.
        pg.Consulta(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QLatin1String(tabelaServidor ? tabelaServidor : tabela), colunas.join(u','), marcas.join(u',')),
                    valores);
    }

    // Calls the C++ routine through SQL, as a function registered in SQLite, and gives the outcome
    // as tagged text. An error becomes a result too, so a case can expect a refusal in the same
    // way as a value. Its counterpart is noServidor, and the two must produce the same text for
    // the same outcome.
    QString noSqlite(const TRotina& r)
    {
        QStringList marcas;
        QVariantList args;
        for (const QVariant& a : r.args) {
            // Here the number is taken before the append, hence the + 1: the list is empty for the
            // first argument, which gets ?1.
            marcas << QStringLiteral("?%1").arg(marcas.size() + 1);
            args << valorSqlite(a);
        }
        try {
            // The case names the routine the way the module writes it, with schema and package;
            // SqliteNameFor gives the name it has in SQLite. A procedure is called through SELECT
            // as well and is expected to answer null.
            const QVariant v = suitedb::QueryValue(
                sqlite.Handle(), QStringLiteral("SELECT %1(%2)").arg(OracleDialect::SqliteNameFor(QLatin1String(r.rotina)), marcas.join(u',')), args);
            // Null is tested before the type, so that it gets its own word and can be told apart
            // from 0 and from an empty text. VALOR_INDICE without a quotation must be NULL, for
            // example, while VALOR_ABERTO of a missing title must be n:0.
            if (v.isNull())
                return QStringLiteral("NULL");
            if (v.typeId() == QMetaType::LongLong)
                return QStringLiteral("n:") + QString::number(v.toLongLong());
            // Fifteen significant digits drop the noise of binary fractions: a sum held as
            // 0.30000000000000004 prints as 0.3. NumeroCanonico is applied on both sides, so that
            // a double from SQLite and a decimal from the server, which may carry trailing zeros,
            // end in one spelling.
            if (v.typeId() == QMetaType::Double)
                return QStringLiteral("n:") + NumeroCanonico(QString::number(v.toDouble(), 'g', 15));
            return QStringLiteral("t:") + v.toString();
        } catch (const Exception& e) {
            // Only the platform's Exception is turned into a result; another kind of exception
            // leaves the method and fails the test as a whole.
            return QStringLiteral("e:") + e.Message;
        }
    }

    // Calls the server's function of the same routine and tags the outcome as noSqlite does. The
    // arguments are bound as the case gives them, dates included, and the returned type number
    // decides between a number, a date and a text.
    QString noServidor(const TRotina& r)
    {
        QStringList marcas;
        for (int i = 0; i < r.args.size(); ++i)
            marcas << QStringLiteral("$%1").arg(i + 1);
        try {
            // RotinaPostgres turns the module's name into the server's. The name goes into the
            // statement's text and the arguments go in as $1, $2 and so on, so a quote or an
            // accent in an argument needs no escaping.
            const auto linhas = pg.Consulta(
                QStringLiteral("SELECT %1(%2)").arg(suitedb::postgresql::RotinaPostgres(QLatin1String(r.rotina)), marcas.join(u',')), r.args);
            // value(0) is used instead of an index so that an empty result gives a default value,
            // not an access outside the list.
            const ValorPostgres v = linhas.value(0).value(0);
            // A procedure answers void on the server and null in SQLite. Folding both into NULL
            // lets one expected text serve SET_EMPRESA and the other procedures on the two
            // engines.
            if (v.Nulo || v.Tipo == 2278)  // a procedure's void
                return QStringLiteral("NULL");
            // The first group of types is tagged as a number and brought to one spelling, so an
            // integer and a decimal of the same value compare equal. A type not listed falls to
            // the default and is tagged as text, so a routine with a new numeric return type would
            // need a case here.
            switch (v.Tipo) {
            case 20:
            case 21:
            case 23:
            case 1700:
                return QStringLiteral("n:") + NumeroCanonico(v.Texto);
            case 1114:
                // A date arrives with a time, and a midnight is cut off to match SQLite:
                // 2024-04-01 00:00:00 becomes 2024-04-01. The pattern is tied to the end of the
                // text, so a real time such as 10:00:00 is kept. The text is copied first because
                // remove changes its object and v is const.
                return QStringLiteral("t:") + QString(v.Texto).remove(QRegularExpression(QStringLiteral(" 00:00:00$")));
            default:
                return QStringLiteral("t:") + v.Texto;
            }
        } catch (const std::exception& e) {
            // The message is read as UTF-8, since the refusals compared here have accents, and
            // caught as std::exception, a wider net than on the SQLite side.
            return QStringLiteral("e:") + QString::fromUtf8(e.what());
        }
    }

    // The first row of a statement, its columns joined by '|'; a date as SQLite keeps it.
    QString LinhaSqlite(const QString& sql)
    {
        // Matches a date followed by the T of the ISO form, at the start of the value only; the
        // replacement keeps the date and puts a blank for the T, so 2024-03-10T10:00:00 reads as
        // 2024-03-10 10:00:00. It is static, so the pattern is compiled once.
        static const QRegularExpression isoComT(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T"));
        QStringList cols;
        // Nulls are written out as NULL so that they differ from an empty text, which leaves
        // nothing between the bars: 1||0|0 has an empty second column. A double gets the same
        // fifteen digits as in noSqlite; integers and texts are written as they come.
        for (const QVariant& v : suitedb::QueryRow(sqlite.Handle(), sql))
            cols << (v.isNull() ? QStringLiteral("NULL")
                     : v.typeId() == QMetaType::Double ? NumeroCanonico(QString::number(v.toDouble(), 'g', 15))
                                                        : v.toString().replace(isoComT, QStringLiteral("\\1 ")));
        // A statement without rows has no columns to join and gives an empty text. The price table
        // test uses that for the product that is not in the table.
        return cols.join(u'|');
    }
    // The server's half of ConfereLinha. Its text must match LinhaSqlite column by column: same
    // word for null, same spelling of decimals, and dates without their midnight.
    QString LinhaServidor(const QString& sql)
    {
        QStringList cols;
        // value(0) hands back a row of its own, which the loop keeps alive while it runs. A
        // reference into the result of Consulta would not have that guarantee, as the result is a
        // temporary of this expression.
        for (const ValorPostgres& v : pg.Consulta(sql).value(0))
            cols << (v.Nulo ? QStringLiteral("NULL")
                     : v.Tipo == 1700 ? NumeroCanonico(v.Texto)
                                      : QString(v.Texto).remove(QRegularExpression(QStringLiteral(" 00:00:00$"))));
        return cols.join(u'|');
    }
    // Runs one statement unchanged on both engines, so it has to be SQL that both accept, and it
    // binds no values. SQLite goes first: if it refuses, the exception leaves before the server
    // has run anything, and the two databases no longer hold the same rows for the rest of that
    // test.
    void NosDois(const QString& sql)
    {
        suitedb::ExecStatement(sqlite.Handle(), sql);
        pg.Consulta(sql);
    }
    // Both engines are compared with the literal, not with each other, so an error they share is
    // still caught. With two separate checks a failure also shows which side moved, and the trace
    // names the statement.
    void ConfereLinha(const QString& sql, const char* esperado)
    {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(LinhaSqlite(sql), QString::fromUtf8(esperado));
        EXPECT_EQ(LinhaServidor(sql), QString::fromUtf8(esperado));
    }

    // Takes a half-open range of cases: fim is one past the last, so a single case is passed as
    // &numera and &numera + 1. The cases run strictly in order, on both engines before the next
    // one, and what a case changes is there for those after it. A mismatch is recorded and the run
    // goes on, so one early failure can bring others behind it.
    void Confere(const TRotina* inicio, const TRotina* fim)
    {
        for (const TRotina* r = inicio; r != fim; ++r) {
            SCOPED_TRACE(r->nome);
            // The expected text is read as UTF-8 because many messages have accents; as Latin-1
            // they would not match.
            EXPECT_EQ(noSqlite(*r), QString::fromUtf8(r->esperado));
            EXPECT_EQ(noServidor(*r), QString::fromUtf8(r->esperado));
        }
    }

    // Three receivables: 1 in reais, settled in part and cancelled in part; 2 in dollars (index 2),
    // due on a holiday Friday; 3 settled without settlement rows, as an imported title.
    void Recebiveis()
    {
        // Makes index 1 the national currency. Title 2 below carries index 2 and so has its
        // amounts converted by a quotation; the others name no index and stay as they are.
        Insere("KORVU.CONFIG_KORVU", {{"MOEDA_NACIONAL", 1}});
        // The kind of settlement decides where an amount counts. What comes in under type 1 is
        // expected as settled and what comes in under type 2 as cancelled: of title 1, 500 and
        // 100. Both reduce what is open.
        Insere("KORVU_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 1}, {"DESCRICAO", "Banco"}, {"TIPO", "B"}});
        Insere("KORVU_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 2}, {"DESCRICAO", "Cancelamento"}, {"TIPO", "N"}});
        // Title 2 has no fine of its own, so it takes the 10 % of this species, and the portfolio
        // 109 that CARTEIRA_ATUAL must find comes from here too.
        Insere("KORVU_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"CODIGO_CARTEIRA", "109"}, {"MULTA", 10}});
        // Two quotations, so that the day asked for decides which is used: the last one up to that
        // day. On 05/03 it is still the one of 01/03 and 100 dollars make 500; on 10/03 it is the
        // one of 08/03 and they make 512.35.
        Insere("KORVU_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", dia(2024, 3, 1)}, {"VALOR", 5.0}});
        Insere("KORVU_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", dia(2024, 3, 8)}, {"VALOR", 5.1234567}});
        // The holiday is a Friday, so the due date has to pass over it and the weekend behind it:
        // 29/03, 30/03 and 31/03 lead to Monday 01/04. Without this row the date would stay on the
        // Friday.
        Insere("KORVU_FIN.FERIADO", {{"DATA", dia(2024, 3, 29)}, {"CODIGO_EMPRESA", 1}, {"DESCRICAO", "Sexta-feira santa"}});
        // Only company 1 has these settings. Title 100 with instalment 2 becomes 100/02 there,
        // while company 2, without a row, is expected to give 55-3: a hyphen and no padding.
        // Separator and format passed in the call win over the row, as 100-002 shows.
        Insere("KORVU_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"SEPARADOR_SUFIXO_PARCELA", "/"}, {"FORMATO_SUFIXO_PARCELA", "00"}});
        // The fine of a receivable is a percentage and the daily charge an amount: 2 % here, and
        // 0.50 for each day. In the payables further down the fine is an amount, so the two
        // columns of the same name must not be read alike.
        Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"CODIGO_EMPRESA", 1}, {"NUMERO_TITULO", "100"},
                                            {"DATA_VENCIMENTO", dia(2024, 3, 1)}, {"VALOR", 1850}, {"ABATIMENTO", 20},
                                            {"MULTA", 2}, {"MORA_DIARIA", 0.5}});
        Insere("KORVU_FIN.RECEBIMENTO_TITULO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", 1}, {"SEQUENCIAL_TITULO_RECEBER", 1},
                                                {"CODIGO_TIPO_BAIXA", 1}, {"VALOR_BRUTO", 500}, {"DATA", dia(2024, 3, 5)}});
        // The second settlement sits in another table than the first. The open value has to gather
        // both: 1830 - 500 - 100 = 1230.
        Insere("KORVU_FIN.RECEBIMENTO_FATURA", {{"SEQUENCIAL_RECEBIMENTO_FATURA", 1}, {"SEQUENCIAL_TITULO_RECEBER", 1},
                                                {"CODIGO_TIPO_BAIXA", 2}, {"VALOR_BRUTO", 100}, {"DATA", dia(2024, 3, 6)}});
        // This title serves several cases at once: the conversion, the moved due date, the fine of
        // the species, the instalment number and the loss. From 07/03 the loss value 515 replaces
        // the converted one, so the day before the change gives 500 and 10/03 gives 515.
        Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_EMPRESA", 1}, {"NUMERO_TITULO", "200"},
                                            {"DATA_VENCIMENTO", dia(2024, 3, 29)}, {"VALOR", 100}, {"CODIGO_INDICE", 2},
                                            {"ID_ESPECIE_COBRANCA", 1}, {"PARCELA", 3},
                                            {"DATA_LUCRO_PERDA", dia(2024, 3, 7)}, {"VALOR_LUCRO_PERDA", 515}});
        // Here only DATA_BAIXA says the title is settled. The day still counts: asked on 01/03 the
        // 300 are open, asked on 10/03 nothing is.
        Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"CODIGO_EMPRESA", 1}, {"NUMERO_TITULO", "300"},
                                            {"DATA_VENCIMENTO", dia(2024, 2, 20)}, {"VALOR", 300}, {"DATA_BAIXA", dia(2024, 3, 2)}});
        // 4: the clerk's partial payment: 1.000,00 due Monday 30/11/2026, 2 % fine, 0,33 a day; 500,00
        // received on 16/12 (the 20,00 fine and 16 days of interest, 5,28, first: 474,72 of principal).
        Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"CODIGO_EMPRESA", 1}, {"NUMERO_TITULO", "400"},
                                            {"DATA_VENCIMENTO", dia(2026, 11, 30)}, {"VALOR", 1000}, {"MULTA", 2}, {"MORA_DIARIA", 0.33}});
        // The gross value is the principal alone. The fine and the interest go in the two
        // additions, and the net value is the money received: 474.72 + 20 + 5.28 = 500. The open
        // value falls by the gross, 1000 - 474.72 = 525.28.
        Insere("KORVU_FIN.RECEBIMENTO_TITULO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", 2}, {"SEQUENCIAL_TITULO_RECEBER", 4},
                                                {"CODIGO_TIPO_BAIXA", 1}, {"VALOR_BRUTO", 474.72}, {"ACRESCIMO1", 20},
                                                {"ACRESCIMO2", 5.28}, {"VALOR_LIQUIDO", 500}, {"DATA", dia(2026, 12, 16)}});
        // 5: 1.000,00 due Friday 01/03, 2 % fine, 0,50 a day; 400,00 received on the due date itself.
        Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 5}, {"CODIGO_EMPRESA", 1}, {"NUMERO_TITULO", "500"},
                                            {"DATA_VENCIMENTO", dia(2024, 3, 1)}, {"VALOR", 1000}, {"MULTA", 2}, {"MORA_DIARIA", 0.5}});
        // Received on the due date and so not late, which is the opposite of titles 1 and 4: no
        // charge was collected, so the fine on the rest is still to come and the interest counts
        // from the due date.
        Insere("KORVU_FIN.RECEBIMENTO_TITULO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", 3}, {"SEQUENCIAL_TITULO_RECEBER", 5},
                                                {"CODIGO_TIPO_BAIXA", 1}, {"VALOR_BRUTO", 400}, {"VALOR_LIQUIDO", 400},
                                                {"DATA", dia(2024, 3, 1)}});
        // An instruction marked as a withdrawal from the bank, tied by the next row to title 1
        // only. Title 2 has none and must answer 0, not null.
        Insere("KORVU_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO", 5}, {"RETIRADA_BANCO", 1}});
        Insere("KORVU_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"CODIGO_INSTRUCAO", 5}});
    }
};

// 1: 1850 less a 20 rebate is 1830; by 10/03, 500 settled and 100 cancelled leave 1230, nine days
// after its due date (Friday 01/03). The 500 came on 05/03, late: it took the fine and the interest
// up to its day, so on 10/03 no fine is due again and the interest runs from 05/03, five days of the
// 0,50 a day on the 1230 of 1830 still open: 2,50 x 1230 / 1830 = 1,6803 -> 1,68.
// 4: on 15/12, before its receipt, 2 % of 1000 = 20,00 and 15 x 0,33 = 4,95; on 31/12, 525,28 open,
// no second fine, and 15 days from the receipt on what remains: 15 x 0,33 x 525,28 / 1000 = 2,6001
// -> 2,60; so 527,88, and 500,00 + 527,88 = 1.027,88 received in all.
// 5: the 400 on the due date took no fine: on 11/03 2 % of the 600 open (12,00), and ten days from
// the due date at 0,50 a day on 600 of 1000: 3,00.
// 2: 100 dollars at 5,0000 (01/03) and 5,1235 (08/03, the rate kept to four places); due on Good
// Friday, moved to Monday 01/04; its species' 10 % fine once late (512,35 x 10 % = 51,235 -> 51,24).
// 3: settled on 02/03 without rows: settled in full from that day.
const TRotina kTituloReceber[] = {
    {"aberto antes dos recebimentos", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {1, dia(2024, 3, 4)}, "n:1830"},
    {"aberto depois", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {1, dia(2024, 3, 10)}, "n:1230"},
    {"aberto no dia do servidor", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {1}, "n:1230"},
    {"multa ja cobrada pelo recebimento atrasado", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {1, dia(2024, 3, 10)}, "n:0"},
    {"sem multa no vencimento", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {1, dia(2024, 3, 1)}, "n:0"},
    {"mora desde o recebimento", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {1, dia(2024, 3, 10)}, "n:1.68"},
    {"atualizado", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", {1, dia(2024, 3, 10)}, "n:1231.68"},
    {"multa antes do recebimento parcial", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {4, dia(2026, 12, 15)}, "n:20"},
    {"mora antes do recebimento parcial", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {4, dia(2026, 12, 15)}, "n:4.95"},
    {"aberto depois do recebimento parcial", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {4, dia(2026, 12, 31)}, "n:525.28"},
    {"multa uma so vez", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {4, dia(2026, 12, 31)}, "n:0"},
    {"mora do resto desde o recebimento", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {4, dia(2026, 12, 31)}, "n:2.6"},
    {"segundo recebimento", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", {4, dia(2026, 12, 31)}, "n:527.88"},
    {"nada a mais no dia do recebimento", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", {4, dia(2026, 12, 16)}, "n:525.28"},
    {"multa do resto de um recebimento em dia", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {5, dia(2024, 3, 11)}, "n:12"},
    {"mora do resto desde o vencimento", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {5, dia(2024, 3, 11)}, "n:3"},
    {"cancelado", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", {1}, "n:100"},
    {"liquidado", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", {1, dia(2024, 3, 10), kNulo}, "n:500"},
    {"aberto em dolar", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {2, dia(2024, 3, 5)}, "n:500"},
    {"aberto em dolar na nova taxa", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {2, dia(2024, 3, 10)}, "n:512.35"},
    {"vencimento prorrogado sem multa", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {2, dia(2024, 4, 1)}, "n:0"},
    {"multa da especie", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {2, dia(2024, 4, 2)}, "n:51.24"},
    {"liquidado sem linhas", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", {3, dia(2024, 3, 10), kNulo}, "n:300"},
    {"baixado sem aberto", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {3, dia(2024, 3, 10)}, "n:0"},
    {"aberto antes da baixa", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {3, dia(2024, 3, 1)}, "n:300"},
    {"titulo que nao existe", "KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {99, dia(2024, 3, 10)}, "n:0"},
    {"retirada do banco", "KORVU_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", {1}, "n:1"},
    {"sem retirada", "KORVU_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", {2}, "n:0"},
    {"numero da empresa", "KORVU_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {1, QStringLiteral("100"), 2, kNulo, kNulo}, "t:100/02"},
    {"numero com formato", "KORVU_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
     {1, QStringLiteral("100"), 2, QStringLiteral("-"), QStringLiteral("000")}, "t:100-002"},
    {"so a parcela", "KORVU_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {1, kNulo, 7, QStringLiteral("-"), QStringLiteral("0")}, "t:7"},
    {"sem parcela", "KORVU_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {1, QStringLiteral("100"), kNulo, kNulo, kNulo}, "t:100"},
    {"empresa sem parametros", "KORVU_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {2, QStringLiteral("55"), 3, kNulo, kNulo}, "t:55-3"},
    {"parcela", "KORVU_FIN.PARCELA", {2}, "n:3"},
    {"sem parcela e 1", "KORVU_FIN.PARCELA", {1}, "n:1"},
    {"carteira", "KORVU_FIN.CARTEIRA_ATUAL", {2}, "t:109"},
    {"prorrogado", "KORVU_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {1, dia(2024, 3, 29)}, "t:2024-04-01"},
    {"dia util", "KORVU_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {1, dia(2024, 3, 28)}, "t:2024-03-28"},
    {"lucro e perda antes", "KORVU_FIN.VALOR_TITULO_LUCRO_PERDA", {2, dia(2024, 3, 5)}, "n:500"},
    {"lucro e perda depois", "KORVU_FIN.VALOR_TITULO_LUCRO_PERDA", {2, dia(2024, 3, 10)}, "n:515"},
};

// The rows come first because a missing title raises no error: title 99 is expected to have 0
// open. A row lost from Recebiveis would therefore show as a wrong amount in the cases that use
// it, not as a failure to find it.
TEST_F(RotinasNosDoisBancos, TituloReceberEFinanceiro)
{
    Recebiveis();
    Confere(std::begin(kTituloReceber), std::end(kTituloReceber));
}

// P1: 1000 due Friday 01/03; 400 gross (410 net) paid on 05/03, 100 of it reversed on 07/03; on
// Sunday 10/03, nine days late: 700 open; the payment of 05/03 came late and took the fine, so the
// daily charge runs from it, five days of the 1,50 a day on the 700 of 1000 still open (5,25); with
// the 5 interest and the 2,50 boleto fee 712,75. P2: 500 due Saturday 16/03, 10 % off up to 12/03 and 0,20 a day before the due date: on
// 10/03 500 - 50 - 1,20 = 448,80; on Monday 18/03 not late; on 19/03 late without charges. P3:
// 200 with a 10 abatement: 190 open, and of its 5 discount and its daily discount only the first.
// P4: the partial payment of a payable: 1000 due Monday 30/11/2026, 20 fine, 0,33 a day; 474,72 of
// principal paid on 16/12 (500 with 25,28 of charges): on 31/12 525,28 open, no second fine, 15 days
// from the payment on what remains, 15 x 0,33 x 525,28 / 1000 = 2,60: 527,88. P5: 1000 due 20/03
// of which an advance compensated 350 on 05/03: 650 open and due.
const TRotina kTituloPagar[] = {
    {"liquidado antes", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", {1, dia(2024, 3, 4), kNulo}, "n:0"},
    {"liquidado com estorno", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", {1, dia(2024, 3, 10), kNulo}, "n:300"},
    {"pago com estorno", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", {1, dia(2024, 3, 10)}, "n:310"},
    {"aberto", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {1, dia(2024, 3, 10)}, "n:700"},
    {"atualizado com encargos", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {1, dia(2024, 3, 10)}, "n:712.75"},
    {"antes do pagamento parcial", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {4, dia(2026, 12, 15)}, "n:1024.95"},
    {"depois do pagamento parcial", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {4, dia(2026, 12, 31)}, "n:527.88"},
    {"compensado por adiantamento", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {5, dia(2024, 3, 10)}, "n:650"},
    {"devido depois do adiantamento", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {5, dia(2024, 3, 10)}, "n:650"},
    {"liquidado pelo adiantamento", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", {5, dia(2024, 3, 10), kNulo}, "n:350"},
    {"adiantamento depois do dia", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {5, dia(2024, 3, 4)}, "n:1000"},
    {"atualizado sem dia", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {1, kNulo}, "n:0"},
    {"desconto e antecipacao", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {2, dia(2024, 3, 10)}, "n:448.8"},
    {"sabado pago na segunda", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {2, dia(2024, 3, 18)}, "n:500"},
    {"atrasado sem encargos", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {2, dia(2024, 3, 19)}, "n:500"},
    {"aberto com abatimento", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {3, dia(2024, 3, 10)}, "n:190"},
    {"abatimento e um so desconto", "KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {3, dia(2024, 3, 10)}, "n:185"},
    {"liquido do recibo", "KORVU_FIN.VALOR_LIQUIDO_PAGAR", {1}, "n:1022.75"},
    {"liberacao", "KORVU_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
     {1, 7, QStringLiteral("100"), QStringLiteral("korvu"), dia(2024, 3, 1)}, "n:1"},
    {"liberacao de outro dia", "KORVU_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
     {1, 7, QStringLiteral("100"), QStringLiteral("KORVU"), dia(2024, 3, 2)}, "n:0"},
    {"indice", "KORVU_FIN.VALOR_INDICE", {3, dia(2024, 3, 9)}, "n:4.5"},
    {"indice sem cotacao", "KORVU_FIN.VALOR_INDICE", {3, dia(2024, 2, 1)}, "NULL"},
    {"moeda nacional", "KORVU_FIN.VALOR_INDICE", {1, dia(2024, 3, 9)}, "n:1"},
    {"fornecedor bloqueado", "KORVU_MAT.SITUACAO_FORNECEDOR", {7}, "t:B"},
    {"fornecedor inativo", "KORVU_MAT.SITUACAO_FORNECEDOR", {8}, "t:I"},
    {"fornecedor que nao existe", "KORVU_MAT.SITUACAO_FORNECEDOR", {99}, "NULL"},
};

// Loads five payables, P1 to P5 of the note above, and asks for their values on chosen days.
// Settled, paid, open and updated values are asked separately, because they come from different
// columns of the same payments and could go wrong one by one.
TEST_F(RotinasNosDoisBancos, TituloPagar)
{
    // With index 1 as the national currency, VALOR_INDICE must answer 1 for it though it has no
    // quotation row. Index 3 has one from 01/03, so 09/03 gives 4.5 and 01/02, before the first
    // quotation, gives null.
    Insere("KORVU.CONFIG_KORVU", {{"MOEDA_NACIONAL", 1}});
    Insere("KORVU_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 3}, {"DATA", dia(2024, 3, 1)}, {"VALOR", 4.5}});
    // The supplier's status is A, but he is blocked, and the expected answer is B: the block wins
    // over the status. The next supplier is not blocked and answers with his own status, I.
    Insere("KORVU_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 7}, {"RAZAO_SOCIAL", "Bloqueado"}, {"SITUACAO", "A"}, {"BLOQUEADO", 1}});
    Insere("KORVU_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 8}, {"RAZAO_SOCIAL", "Inativo"}, {"SITUACAO", "I"}, {"BLOQUEADO", 0}});
    // The fine of a payable is an amount, not a percentage: 20 means 20.00 on the 1000. P4 shows
    // it with 1000 + 20 + 15 x 0.33 = 1024.95 on 15/12. Interest and boleto fee are amounts as
    // well and are added to the updated value.
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 7},
                                      {"NUMERO_TITULO", "100"}, {"DATA_VENCIMENTO", dia(2024, 3, 1)}, {"VALOR", 1000},
                                      {"MULTA", 20}, {"MORA_DIARIA", 1.5}, {"VALOR_JUROS", 5}, {"TAXA_BOLETO", 2.5}});
    // Gross and net differ on purpose. The gross 400 lowers the principal and the net 410 is what
    // was paid, so after the reversal of 100 the settled value is 300 and the paid value 310. The
    // receipt's net value, 1022.75, equals those 310 plus the 712.75 still due.
    Insere("KORVU_FIN.PAGAMENTO_TITULO", {{"SEQUENCIAL_PAGAMENTO_TITULO", 1}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 1},
                                          {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR_BRUTO", 400}, {"VALOR_LIQUIDO", 410},
                                          {"DATA", dia(2024, 3, 5)}});
    // The day of a reversal is in this header row and its amount in the next one, which points to
    // title and bank movement and holds the amount as a negative number. Both rows are needed for
    // the reversal to have a day and a value.
    Insere("KORVU_FIN.ESTORNO_PAGAMENTO", {{"ID_ESTORNO_PAGAMENTO", 1}, {"DATA", dia(2024, 3, 7)}});
    Insere("KORVU_FIN.ESTORNO_PAGAMENTO_TITULO", {{"ID_ESTORNO_PAGAMENTO_TITULO", 1}, {"ID_ESTORNO_PAGAMENTO", 1},
                                                  {"SEQUENCIAL_TITULO_PAGAR", 1}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 1},
                                                  {"VALOR_LIQUIDO", -100}});
    // Discount kind P makes the 10 a percentage, 50 of the 500. The daily discount is an amount
    // for each day before the due date: 10/03 to 16/03 is six days, 6 x 0.20 = 1.20. Here the two
    // add up, which leaves 448.80.
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 2}, {"CODIGO_EMPRESA", 1}, {"DATA_VENCIMENTO", dia(2024, 3, 16)},
                                      {"VALOR", 500}, {"DESCONTO", 10}, {"TIPO_DESCONTO", "P"}, {"DATA_DESCONTO", dia(2024, 3, 12)},
                                      {"DESCONTO_DIARIO", 0.2}});
    // Discount kind V makes the 5 an amount. Ten days at 1.00 would take off another 10, but the
    // expected value is 200 - 10 - 5 = 185: the daily discount is not added on this title.
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 3}, {"CODIGO_EMPRESA", 1}, {"DATA_VENCIMENTO", dia(2024, 3, 20)},
                                      {"VALOR", 200}, {"ABATIMENTO", 10}, {"DESCONTO", 5}, {"TIPO_DESCONTO", "V"},
                                      {"DATA_DESCONTO", dia(2024, 3, 15)}, {"DESCONTO_DIARIO", 1}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 4}, {"CODIGO_EMPRESA", 1}, {"DATA_VENCIMENTO", dia(2026, 11, 30)},
                                      {"VALOR", 1000}, {"MULTA", 20}, {"MORA_DIARIA", 0.33}});
    // The charges of the payment are held in one addition, 25.28, made of the 20 fine and 16 x
    // 0.33 = 5.28. Only the gross 474.72 lowers the principal.
    Insere("KORVU_FIN.PAGAMENTO_TITULO", {{"SEQUENCIAL_PAGAMENTO_TITULO", 2}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 2},
                                          {"SEQUENCIAL_TITULO_PAGAR", 4}, {"VALOR_BRUTO", 474.72}, {"ACRESCIMO1", 25.28},
                                          {"VALOR_LIQUIDO", 500}, {"DATA", dia(2026, 12, 16)}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 5}, {"CODIGO_EMPRESA", 1}, {"DATA_VENCIMENTO", dia(2024, 3, 20)},
                                      {"VALOR", 1000}});
    // An advance settles the title without a payment row. It must count from its own day: on 04/03
    // the whole 1000 is open, on 10/03 it is 650 and the settled value is 350.
    Insere("KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO", {{"ID_PAGAMENTO_TIT_COM_ADIANT", 1}, {"SEQUENCIAL_TITULO_PAGAR", 5},
                                                        {"SEQUENCIAL_TITULO_ADIANTAMENTO", 1}, {"VALOR_PAGO", 350},
                                                        {"DATA", dia(2024, 3, 5)}});
    // A release holds for one company, supplier, title number, user and due date. The user is
    // compared without regard to case, as korvu is accepted, while a due date one day later
    // already gives 0.
    Insere("KORVU_FIN.LIBERACAO_VENCIMENTO_PAGAR", {{"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 7}, {"NUMERO_TITULO", "100"},
                                                    {"USUARIO_LIBERADO", "KORVU"}, {"DATA_VENCIMENTO", dia(2024, 3, 1)}});
    Confere(std::begin(kTituloPagar), std::end(kTituloPagar));
}

// Worked from the layouts: the Pag-For CPF field is the body right-filled to 13 and the two check
// digits; Caixa's payee code is seven digits without its check digit.
const TRotina kTextos[] = {
    {"atraso de sabado pago na segunda", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO", {dia(2024, 3, 9), dia(2024, 3, 11)}, "n:0"},
    {"atraso de domingo pago na segunda", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO", {dia(2024, 3, 10), dia(2024, 3, 11)}, "n:0"},
    {"atraso de sexta", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO", {dia(2024, 3, 8), dia(2024, 3, 11)}, "n:3"},
    {"pago antes", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO", {dia(2024, 3, 12), dia(2024, 3, 11)}, "n:-1"},
    {"sem vencimento", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO", {kNulo, dia(2024, 3, 11)}, "n:0"},
    {"cpf pagfor", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR", {QStringLiteral("123.456.789-01")}, "t:123456789000001"},
    {"cnpj pagfor", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR", {QStringLiteral("12.345.678/0001-99")}, "t:123456780001099"},
    {"somente digitos", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.SOMENTE_DIGITOS", {QStringLiteral("ab1c2")}, "t:12"},
    {"sem digitos", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.SOMENTE_DIGITOS", {QStringLiteral("abc")}, "NULL"},
    {"cedente caixa", "KORVU_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", {104, QStringLiteral("123456-7")}, "t:0123456"},
    {"cedente itau", "KORVU_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", {341, QStringLiteral("12345-6")}, "t:000123456"},
    {"cedente vazio", "KORVU_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", {341, QStringLiteral("-")}, "NULL"},
    {"cnpj", "KORVU.FORMATA_CNPJ", {QStringLiteral("12345678000199")}, "t:12.345.678/0001-99"},
    {"cnpj curto", "KORVU.FORMATA_CNPJ", {QStringLiteral(" 123 ")}, "t:123"},
    {"cpf", "KORVU.FORMATA_CPF", {QStringLiteral("123.456.789-01")}, "t:123.456.789-01"},
    {"inscricao sp", "KORVU.FORMATA_RG_INSCRICAO", {QStringLiteral("123456789012"), QStringLiteral("J"), QStringLiteral("sp")}, "t:123.456.789.012"},
    {"inscricao isenta", "KORVU.FORMATA_RG_INSCRICAO", {QStringLiteral("ISENTO"), QStringLiteral("J"), QStringLiteral("SP")}, "t:ISENTO"},
    {"so numero", "KORVU.SO_NUMERO", {QStringLiteral("(11) 3333-4444")}, "t:1133334444"},
    {"retira espacos", "KORVU.RETIRA_ESPACOS", {QStringLiteral(" a b ")}, "t:ab"},
};

// No row is inserted, as these cases work from their arguments alone. Weekends therefore count
// without a holiday table: a Saturday due date paid on Monday is 0 days late, a Friday one is 3. A
// text without digits must give null, not an empty text, and the payee code keeps its check digit
// for bank 341 (000123456) but loses it for bank 104 (0123456).
TEST_F(RotinasNosDoisBancos, TextosDosArquivos)
{
    Confere(std::begin(kTextos), std::end(kTextos));
}

// The session's state (company, form) and the user's rights: the user's own row before a '*' row.
TEST_F(RotinasNosDoisBancos, SessaoEDireitos)
{
    // The action is stored in capitals and asked for in small letters, form included, so the check
    // must not depend on case.
    Insere("KORVU.PERMISSAO_ACAO", {{"NOME_USUARIO", "KORVU"}, {"FORMULARIO", "TF_X"}, {"ACAO", "ALTERAR"}});
    // An asterisk stands for every user and for every form: CONSULTAR is granted on TF_Y, which
    // has no row of its own. EXCLUIR has no row at all and is refused.
    Insere("KORVU.PERMISSAO_ACAO", {{"NOME_USUARIO", "*"}, {"FORMULARIO", "*"}, {"ACAO", "CONSULTAR"}});
    Insere("KORVU.USUARIO_EMPRESA", {{"NOME_USUARIO", "KORVU"}, {"CODIGO_EMPRESA", 1}});
    // These two rows show that the user's row replaces the general one as a whole and is not
    // merged with it. The general row forbids insert and delete; the user's allows insert, says
    // nothing of delete and forbids update. So insert gives 0, delete gives null and not the
    // general 1, and update gives 1.
    Insere("KORVU.DIREITO_FORMULARIO", {{"NOME_USUARIO", "*"}, {"FORMULARIO", "TF_X"}, {"NO_INSERT", 1}, {"NO_DELETE", 1}});
    Insere("KORVU.DIREITO_FORMULARIO", {{"NOME_USUARIO", "KORVU"}, {"FORMULARIO", "TF_X"}, {"NO_INSERT", 0}, {"NO_UPDATE", 1}});
    // The table keeps the SHA-256 of the password as hexadecimal text. The test stores the hash
    // and passes the plain password to SET_ROLE, so both engines have to hash it the same way.
    Insere("KORVU.PAPEL", {{"NOME", "R_FIN"}, {"SENHA_HASH", QString::fromLatin1(QCryptographicHash::hash("segredo", QCryptographicHash::Sha256).toHex())}});
    // The order of these cases is the test. The company is 1 until one is chosen and 3 afterwards;
    // a right is null while no form is set. The form is then set with blanks around its name, and
    // the rights of TF_X are found all the same. A wrong password and an unknown role are refused
    // with different messages.
    const TRotina casos[] = {
        {"empresa sem escolha", "KORVU.PKG_KORVU.GET_EMPRESA", {}, "n:1"},
        {"escolhe a empresa", "KORVU.PKG_KORVU.SET_EMPRESA", {3}, "NULL"},
        {"empresa escolhida", "KORVU.PKG_KORVU.GET_EMPRESA", {}, "n:3"},
        {"acao do usuario", "KORVU.PKG_KORVU.VERIFICA_PERMISSAO_ACAO", {QStringLiteral("alterar"), QStringLiteral("tf_x")}, "n:1"},
        {"acao de todos", "KORVU.PKG_KORVU.VERIFICA_PERMISSAO_ACAO", {QStringLiteral("CONSULTAR"), QStringLiteral("TF_Y")}, "n:1"},
        {"acao negada", "KORVU.PKG_KORVU.VERIFICA_PERMISSAO_ACAO", {QStringLiteral("EXCLUIR"), QStringLiteral("TF_X")}, "n:0"},
        {"empresa permitida", "KORVU.PERMISSAO_EMPRESA", {1}, "n:1"},
        {"empresa nao permitida", "KORVU.PERMISSAO_EMPRESA", {2}, "n:0"},
        {"sem formulario", "KORVU.PKG_KORVU.GET_NO_INSERT", {}, "NULL"},
        {"escolhe o formulario", "KORVU.PKG_KORVU.SET_FORMULARIO", {QStringLiteral(" TF_X ")}, "NULL"},
        {"a linha do usuario vence", "KORVU.PKG_KORVU.GET_NO_INSERT", {}, "n:0"},
        {"sem a coluna na linha do usuario", "KORVU.PKG_KORVU.GET_NO_DELETE", {}, "NULL"},
        {"a alteracao negada ao usuario", "KORVU.PKG_KORVU.GET_NO_UPDATE", {}, "n:1"},
        {"papel", "KORVU.SET_ROLE", {QStringLiteral("r_fin"), QStringLiteral("segredo")}, "NULL"},
        {"papel com outra senha", "KORVU.SET_ROLE", {QStringLiteral("R_FIN"), QStringLiteral("errada")},
         "e:ORA-01979: senha ausente ou inválida para a função 'R_FIN'"},
        {"papel que nao existe", "KORVU.SET_ROLE", {QStringLiteral("R_X"), QStringLiteral("x")}, "e:ORA-01919: a função 'R_X' não existe"},
    };
    Confere(std::begin(casos), std::end(casos));
}

// The user's wording of a raw error, the same table on both engines; the server's own texts too.
TEST_F(RotinasNosDoisBancos, MensagemDeErro)
{
    // The wording for a lock is expected twice, alone and behind the text of what was being done,
    // so it is written once here and the two expected texts are put together from it.
    const char* const bloqueado = "O registro está bloqueado por outro usuário. Tente novamente em alguns instantes.";
    // The cases keep only a pointer into this buffer and the next one. Both must stay alive and
    // unchanged until Confere has run, so they are named variables; a temporary would be gone by
    // then.
    const QByteArray contexto = QByteArray("t:Não foi possível obter o próximo valor da sequência SQ_X: ") + bloqueado;
    const QByteArray bloqueio = QByteArray("t:") + bloqueado;
    // The raw texts come from both engines, and both must translate both kinds: the server knows
    // the SQLite wording and SQLite the server's. Parts of the raw text are carried over, such as
    // the key, the column valor or the limit of 30 characters. An ORA-20001 text loses only its
    // prefix, a text without a rule comes back unchanged, and an empty one gives null.
    const TRotina casos[] = {
        {"chave do sqlite", "KORVU.PKG_ERRO.MENSAGEM_ERRO", {QStringLiteral("UNIQUE constraint failed: KORVU_FIN.BANCO.CODIGO_BANCO")},
         "t:Registro já cadastrado! Já existe um registro com esta mesma chave (KORVU_FIN.BANCO.CODIGO_BANCO)."},
        {"chave do servidor", "KORVU.PKG_ERRO.MENSAGEM_ERRO", {QStringLiteral("duplicate key value violates unique constraint \"banco_pkey\"")},
         "t:Registro já cadastrado! Já existe um registro com esta mesma chave (banco_pkey)."},
        {"o que o trabalho fazia", "KORVU.PKG_ERRO.MENSAGEM_ERRO",
         {QStringLiteral("Não foi possível obter o próximo valor da sequência SQ_X: database is locked")}, contexto.constData()},
        {"bloqueio do servidor", "KORVU.PKG_ERRO.MENSAGEM_ERRO", {QStringLiteral("deadlock detected")}, bloqueio.constData()},
        {"nulo do servidor", "KORVU.PKG_ERRO.MENSAGEM_ERRO",
         {QStringLiteral("null value in column \"valor\" of relation \"titulo_receber\" violates not-null constraint")},
         "t:O campo valor é de preenchimento obrigatório!"},
        {"texto longo", "KORVU.PKG_ERRO.MENSAGEM_ERRO", {QStringLiteral("value too long for type character varying(30)")},
         "t:O texto informado é maior que o campo permite (30 caracteres)."},
        {"exclusao com vinculos", "KORVU.PKG_ERRO.MENSAGEM_ERRO",
         {QStringLiteral("update or delete on table \"banco\" violates foreign key constraint \"x\" on table \"y\"")},
         "t:Este registro não pode ser excluído ou alterado, pois existem outros registros vinculados a ele!"},
        {"erro de rotina", "KORVU.PKG_ERRO.MENSAGEM_ERRO", {QStringLiteral("ORA-20001: Título bloqueado")}, "t:Título bloqueado"},
        {"texto sem regra", "KORVU.PKG_ERRO.MENSAGEM_ERRO", {QStringLiteral("algo diferente")}, "t:algo diferente"},
        {"vazio", "KORVU.PKG_ERRO.MENSAGEM_ERRO", {QString()}, "NULL"},
    };
    Confere(std::begin(casos), std::end(casos));
}

// The views and triggers the SQLite file writes its own way, on both engines: the same rows give the
// same values. A date reads as SQLite keeps it.
TEST_F(RotinasNosDoisBancos, VisoesEGatilhos)
{
    // A statement and its single row, columns joined by bars. The statements are run through
    // ConfereLinha and so must be valid on both engines.
    struct TConsulta {
        const char* nome;
        const char* sql;
        const char* esperado;
    };
    // the creation stamp is the server's clock and the session's user
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 10}, {"CODIGO_EMPRESA", 1}, {"VALOR", 80}});
    // A cheque with no settlement at all: the view has to give 0 for the settled value, not null,
    // which is what a plain sum over no rows would give.
    Insere("KORVU_FIN.CHEQUE_PRE", {{"SEQUENCIAL_CHEQUE_PRE", 1}, {"VALOR", 50}});
    // Three rows of which two count for the user: his own, stored in small letters, and the one
    // for everybody. The row of another user must stay out, so the view has two companies, from 4
    // to 5.
    Insere("KORVU.USUARIO_EMPRESA", {{"NOME_USUARIO", "korvu"}, {"CODIGO_EMPRESA", 4}});
    Insere("KORVU.USUARIO_EMPRESA", {{"NOME_USUARIO", "*"}, {"CODIGO_EMPRESA", 5}});
    Insere("KORVU.USUARIO_EMPRESA", {{"NOME_USUARIO", "OUTRO"}, {"CODIGO_EMPRESA", 6}});
    // an event that moves the due date (DDMMYYYY), and its removal
    Insere("KORVU_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 1}, {"ATUALIZA_TITULO", 1}, {"TIPO_COMPLEMENTO", "D"}});
    // The original due date is stored beside the current one because it is what the title returns
    // to when the last event that moved it is removed.
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 20}, {"CODIGO_EMPRESA", 1}, {"DATA_VENCIMENTO", dia(2024, 3, 1)},
                                      {"DATA_VENCIMENTO_ORIGINAL", dia(2024, 3, 1)}, {"VALOR", 10}});
    const TConsulta consultas[] = {
        {"carimbo de criacao", "SELECT DATA_CRIACAO, USUARIO_CRIACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 10",
         "2024-03-10 10:00:00|KORVU"},
        {"titulo aberto", "SELECT CODIGO_EMPRESA_LOCAL, DESCRICAO, VALOR_RECEBIDO, DESCONTO FROM KORVU_FIN.V_TITULO_RECEBER_ABERTO"
                          " WHERE SEQUENCIAL_TITULO_RECEBER = 10", "1||0|0"},
        {"cheque sem baixas", "SELECT VALOR_BAIXADO FROM KORVU_FIN.V_CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = 1", "0"},
        {"empresas do usuario", "SELECT COUNT(*), MIN(CODIGO_EMPRESA), MAX(CODIGO_EMPRESA) FROM KORVU.EMPRESAS_PERMITIDAS", "2|4|5"},
    };
    for (const TConsulta& c : consultas) {
        SCOPED_TRACE(c.nome);
        ConfereLinha(QLatin1String(c.sql), c.esperado);
    }
    const QString vencimento = QStringLiteral("SELECT DATA_VENCIMENTO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20");
    // The steps build on one another, and the due date is read after each on both engines. The
    // second event overrides the first, removing it brings back the date of the first, and
    // removing that one brings back the original. The complement is day, month and year without
    // separators: 15042024 is 2024-04-15.
    struct TPasso {
        const char* sql;
        const char* vencimento;
    } passos[] = {
        {"INSERT INTO KORVU_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, COMPLEMENTO,"
         " DATA_CRIACAO) VALUES (1, 1, 20, '15042024', '2024-03-05')", "2024-04-15"},
        {"INSERT INTO KORVU_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, COMPLEMENTO,"
         " DATA_CRIACAO) VALUES (2, 1, 20, '20052024', '2024-03-06')", "2024-05-20"},
        {"DELETE FROM KORVU_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = 2", "2024-04-15"},
        {"DELETE FROM KORVU_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = 1", "2024-03-01"},
    };
    for (const TPasso& p : passos) {
        SCOPED_TRACE(p.sql);
        // The events are written by plain SQL and no routine is called, so the new due date can
        // only come from the triggers, which have to fire on both engines.
        NosDois(QLatin1String(p.sql));
        ConfereLinha(vencimento, p.vencimento);
    }
}

// A receivable settled in two rows is marked settled by the second, with its day and type and the
// session's user; a settlement by a pre-dated cheque undone takes the cheque and the rows away.
TEST_F(RotinasNosDoisBancos, BaixasDeRecebiveis)
{
    // Type 1 is given to both settlements of title 30 and is the type the title must carry once it
    // is settled.
    Insere("KORVU_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 1}, {"DESCRICAO", "Banco"}, {"TIPO", "B"}});
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 30}, {"CODIGO_EMPRESA", 1}, {"VALOR", 100},
                                        {"DATA_VENCIMENTO", dia(2024, 3, 1)}});
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 31}, {"CODIGO_EMPRESA", 1}, {"VALOR", 50},
                                        {"DATA_VENCIMENTO", dia(2024, 3, 1)}});
    // Used for both titles through arg. Reading the value together with the day, type and user
    // shows that the three marks of a settled title are set together and cleared together.
    const QString titulo = QStringLiteral("SELECT VALOR_RECEBIDO, DATA_BAIXA, CODIGO_TIPO_BAIXA, USUARIO_BAIXA FROM KORVU_FIN.TITULO_RECEBER"
                                          " WHERE SEQUENCIAL_TITULO_RECEBER = %1");
    // ATUALIZA_BAIXA is called by hand after each change, since Insere writes the rows as they
    // are. The calls are arrays of one because Confere takes a range, and they are named because
    // they are run again after the second receipt.
    const TRotina atualiza30[] = {{"marca o titulo", "KORVU_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA", {30}, "NULL"}};
    const TRotina atualiza31[] = {{"marca o titulo", "KORVU_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA", {31}, "NULL"}};
    // A partial receipt, 60 of 100: the title shows the amount received but has no day, type or
    // user yet, as it is still open.
    Insere("KORVU_FIN.RECEBIMENTO_TITULO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", 5}, {"SEQUENCIAL_TITULO_RECEBER", 30}, {"CODIGO_TIPO_BAIXA", 1},
                                            {"VALOR_BRUTO", 60}, {"VALOR_LIQUIDO", 60}, {"DATA", dia(2024, 3, 4)}});
    Confere(std::begin(atualiza30), std::end(atualiza30));
    ConfereLinha(titulo.arg(30), "60|NULL|NULL|NULL");
    // The gross value decides whether the title is settled and the net value what was received: 60
    // + 40 reaches the 100, and 60 + 42 = 102 is shown. The day is that of the second receipt. The
    // two rows are in different tables, so both must be read.
    Insere("KORVU_FIN.RECEBIMENTO_FATURA", {{"SEQUENCIAL_RECEBIMENTO_FATURA", 7}, {"SEQUENCIAL_TITULO_RECEBER", 30}, {"CODIGO_TIPO_BAIXA", 1},
                                            {"VALOR_BRUTO", 40}, {"VALOR_LIQUIDO", 42}, {"DATA", dia(2024, 3, 6)}});
    Confere(std::begin(atualiza30), std::end(atualiza30));
    ConfereLinha(titulo.arg(30), "102|2024-03-06|1|KORVU");

    // Title 31 is settled by a cheque, through three rows: the cheque, the receipt and the link
    // between them. EXCLUIR is given the cheque's key and needs the link to find the receipt and,
    // through it, the title.
    Insere("KORVU_FIN.CHEQUE_PRE", {{"SEQUENCIAL_CHEQUE_PRE", 9}, {"VALOR", 50}});
    Insere("KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE", {{"ID_RECEBIMENTO_TITULO_CHEQUE", 4}, {"SEQUENCIAL_TITULO_RECEBER", 31}, {"CODIGO_TIPO_BAIXA", 1},
                                                   {"VALOR_BRUTO", 50}, {"VALOR_LIQUIDO", 50}, {"DATA", dia(2024, 3, 5)}});
    Insere("KORVU_FIN.LINK_RECEBIMENTO_CHEQUE", {{"ID_LINK_RECEBIMENTO_CHEQUE", 1}, {"ID_RECEBIMENTO_TITULO_CHEQUE", 4}, {"SEQUENCIAL_CHEQUE_PRE", 9}});
    Confere(std::begin(atualiza31), std::end(atualiza31));
    ConfereLinha(titulo.arg(31), "50|2024-03-05|1|KORVU");
    // Undoing the cheque must also reopen the title, without a further call of ATUALIZA_BAIXA. The
    // second case asks for a cheque that was never there and expects a refusal that names it, not
    // a silent success.
    const TRotina exclui[] = {
        {"desfaz a baixa por cheque", "KORVU_FIN.PKG_CHEQUE_PRE.EXCLUIR", {9}, "NULL"},
        {"cheque que nao existe", "KORVU_FIN.PKG_CHEQUE_PRE.EXCLUIR", {99}, "e:Cheque pré-datado inexistente: 99 !"},
    };
    Confere(std::begin(exclui), std::end(exclui));
    ConfereLinha(titulo.arg(31), "0|NULL|NULL|NULL");
    // Adds the rows of the three tables. Counts cannot be negative, so a 0 proves that the cheque,
    // the receipt and the link are all gone.
    ConfereLinha(QStringLiteral("SELECT (SELECT COUNT(*) FROM KORVU_FIN.CHEQUE_PRE) + (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE)"
                                " + (SELECT COUNT(*) FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE)"), "0");
}

// Four small groups of routines that share no rows: who may use a type of event, the account of a
// commitment, whether an account has children, and the log of boleto exchanges. The log is checked
// by its row, as the call itself returns nothing.
TEST_F(RotinasNosDoisBancos, OcorrenciasContasEHistoricoDoBoleto)
{
    // Three types of event for the three answers. Type 1 names no users and is open to everybody;
    // type 2 names another user and is closed; type 3 names this user, in small letters, and is
    // open. A type that does not exist gives 0, so having no users listed is not the same as being
    // unknown.
    Insere("KORVU_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 1}});
    Insere("KORVU_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 2}});
    Insere("KORVU_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 3}});
    Insere("KORVU_FIN.OCORRENCIA_PAGAR_USUARIO", {{"ID_OCORRENCIA_PAGAR", 2}, {"USUARIO", "OUTRO"}});
    Insere("KORVU_FIN.OCORRENCIA_PAGAR_USUARIO", {{"ID_OCORRENCIA_PAGAR", 3}, {"USUARIO", "korvu"}});
    // The routine takes the commitment first and the company second, 10, 1, 3, while the row is
    // written with the company first. Cost object 4 has no row and gives null.
    Insere("KORVU_GER.EMPENHO_CONTA", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPENHO", 10}, {"CODIGO_OBJETO_CUSTO", 3}, {"CONTA", "3.1.1"}});
    Insere("KORVU_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 1}, {"CODIGO_EMPRESA", 1}, {"CONTA", "1"}});
    // Account 2 points to account 1 as its parent, so 1 has children and 2 has none.
    Insere("KORVU_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 2}, {"CODIGO_EMPRESA", 1}, {"CONTA", "1.1"}, {"CODIGO_CONTA_SUPERIOR", 1}});
    const TRotina casos[] = {
        {"tipo sem usuarios", "KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", {1}, "n:1"},
        {"tipo de outro usuario", "KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", {2}, "n:0"},
        {"tipo do usuario", "KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", {3}, "n:1"},
        {"tipo que nao existe", "KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", {99}, "n:0"},
        {"conta do empenho", "KORVU_FIN.PROCURA_CONTA_EMPENHO", {10, 1, 3}, "t:3.1.1"},
        {"sem conta", "KORVU_FIN.PROCURA_CONTA_EMPENHO", {10, 1, 4}, "NULL"},
        {"conta com filhas", "KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", {1}, "n:1"},
        {"conta sem filhas", "KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", {2}, "n:0"},
        {"historico do boleto", "KORVU_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG",
         {30, QStringLiteral("{\"a\":1}"), QString(), QStringLiteral("OK"), QStringLiteral("registrado")}, "NULL"},
    };
    Confere(std::begin(casos), std::end(casos));
    // Checks what INSERIR_LOG adds by itself: the key 1, the user of the session and the clock set
    // in SetUp. The empty answer was passed as a null text and must be stored as null.
    ConfereLinha(QStringLiteral("SELECT ID_HISTORICO_PLUGBOLETO, SEQUENCIAL_TITULO_RECEBER, JSON_ENVIO, JSON_RETORNO, RESULTADO, MENSAGEM,"
                                " USUARIO, DATA FROM KORVU_FIN.HISTORICO_PLUGBOLETO"),
                 "1|30|{\"a\":1}|NULL|OK|registrado|KORVU|2024-03-10 10:00:00");
}

// The boleto number: a title without one takes its bank's next (numbering 'B') or its account's ('C');
// a title that has one keeps it. The settlement transaction: the latest of the kind.
TEST_F(RotinasNosDoisBancos, NossoNumeroETransacao)
{
    // Numbering kind B draws from the bank's own counter, which holds the last number given: 41
    // here, so the next title gets 42.
    Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_BOLETO", 41}});
    // Kind C draws from an account. Title 41 names none itself, so the account is the one on the
    // bank's row, number 8, whose counter goes from 7 to 8.
    Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"TIPO_NUMERACAO_BOLETO", "C"}, {"SEQUENCIAL_CONTA_CORRENTE", 8}});
    Insere("KORVU_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 8}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", 1}, {"NUMERO_BOLETO", 7},
                                        {"CODIGO_EMPRESA_BANCO", "1234567"}});
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 40}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", 341}});
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 41}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", 1}});
    // This title has a number already. It must keep its 999 and draw nothing, which the counter of
    // bank 341 shows at the end: 42, not 43.
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 42}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", 341},
                                        {"NUMERO_TITULO_BANCO", "999"}});
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 43}, {"CODIGO_EMPRESA", 1}});
    // Two types of the same kind with a transaction each on title 40. CODIGO_TRANSACAO for kind B
    // must take the one of 08/03 over that of 05/03; kind C has no transaction and gives null.
    Insere("KORVU_FIN.TRANSACAO_TIPO_BAIXA", {{"ID_TRANSACAO_TIPO_BAIXA", 1}, {"TIPO", "B"}});
    Insere("KORVU_FIN.TRANSACAO_TIPO_BAIXA", {{"ID_TRANSACAO_TIPO_BAIXA", 2}, {"TIPO", "B"}});
    Insere("KORVU_FIN.TRANSACAO_BAIXAS_EFETUADAS", {{"ID_TRANSACAO_BAIXAS_EFETUADAS", 1}, {"ID_TRANSACAO_TIPO_BAIXA", 1},
                                                    {"SEQUENCIAL_TITULO_RECEBER", 40}, {"DATA", dia(2024, 3, 5)}});
    Insere("KORVU_FIN.TRANSACAO_BAIXAS_EFETUADAS", {{"ID_TRANSACAO_BAIXAS_EFETUADAS", 2}, {"ID_TRANSACAO_TIPO_BAIXA", 2},
                                                    {"SEQUENCIAL_TITULO_RECEBER", 40}, {"DATA", dia(2024, 3, 8)}});
    // A numbering call returns nothing, so its result is read from the rows afterwards. Title 43
    // has no bank and is refused with a message that names the title.
    const TRotina casos[] = {
        {"numero do banco", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {40}, "NULL"},
        {"numero da conta", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {41}, "NULL"},
        {"ja numerado", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {42}, "NULL"},
        {"sem banco", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {43}, "e:O título 43 não tem banco: não há nosso número a gerar."},
        {"ultima transacao", "KORVU_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", {40, QStringLiteral("B")}, "n:2"},
        {"sem transacao do tipo", "KORVU_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", {40, QStringLiteral("C")}, "NULL"},
        {"parametros da sessao", "KORVU.SET_NLS_PARAMETERS", {}, "NULL"},
    };
    Confere(std::begin(casos), std::end(casos));
    // Itaú's eight digits; Banco do Brasil's agreement of seven and ten digits of sequence.
    ConfereLinha(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 40"), "00000042");
    // The agreement 1234567 is followed by the sequence 8 filled to ten digits: 1234567 and
    // 0000000008.
    ConfereLinha(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 41"), "12345670000000008");
    ConfereLinha(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 42"), "999");
    // Both counters in one row: one draw for the bank and one for the account. Refused and already
    // numbered titles have moved neither. The two filters leave one row of each table, so joining
    // them without a condition gives a single row.
    ConfereLinha(QStringLiteral("SELECT B.NUMERO_BOLETO, C.NUMERO_BOLETO FROM KORVU_FIN.BANCO B, KORVU_FIN.CONTA_CORRENTE C"
                                " WHERE B.CODIGO_BANCO = 341 AND C.SEQUENCIAL_CONTA_CORRENTE = 8"), "42|8");
}

// The nosso número in each bank's format, from the account's sequence and data. Worked out from
// the banks' rules: Banco do Brasil puts its agreement first (7 digits and 10 of sequence; 6 and 5;
// 4 and 7); Caixa 1 (registered) or 2, then 4 (issued by the beneficiary) and 15 digits; Sicredi
// the title's year, the byte of generation (2 to 9) and 5 digits; HSBC without registration the
// document code of 13, its modulo-11 digit, identifier 4 and the modulo-11 digit of code + digit
// + identifier + payee code + due date (ddmmyy): 225944 + 1234567 + 100327 = 1560838 -> 7.
TEST_F(RotinasNosDoisBancos, NossoNumeroNoFormatoDeCadaBanco)
{
    // One account for each rule to be tried, with its agreement, prefix, payee code, last number
    // given and, where the bank granted one, the range its numbers must stay in. Empty texts and
    // nulls mean that the account lacks that item.
    struct TConta { int seq; int banco; const char* convenio; const char* prefixo; const char* cedente; int contador; QVariant ini, fim; };
    const TConta contas[] = {
        {61, 1, "1234567", "", "", 100, kNulo, kNulo},       {62, 1, "123456", "", "", 100, kNulo, kNulo},
        {63, 1, "1234", "", "", 100, kNulo, kNulo},          {64, 1, "12345678", "", "", 100, kNulo, kNulo},
        {65, 104, "", "", "123456", 100, kNulo, kNulo},      {66, 748, "", "", "12345", 100, kNulo, kNulo},
        {67, 748, "", "3", "12345", 100, kNulo, kNulo},      {68, 399, "", "", "1234567", 2258, kNulo, kNulo},
        {69, 399, "", "", "1234567", 100, kNulo, kNulo},     {70, 341, "", "", "12345", 99999, 1, 99999},
        {71, 341, "", "", "12345", 100, 5000, 9999},         {72, 341, "", "", "12345", 99999999, kNulo, kNulo},
        {73, 237, "", "", "1234567", 100, kNulo, kNulo},     {74, 33, "", "", "1234567", 100, kNulo, kNulo},
    };
    // With kind C each account draws from its own counter, so the numbers of one case do not move
    // those of another at the same bank.
    for (int banco : {1, 104, 748, 399, 341, 237, 33})
        Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", banco}, {"TIPO_NUMERACAO_BOLETO", "C"}});
    Insere("KORVU_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"COBRANCA_REGISTRADA", 1}, {"TIPO_IDENTIFICADOR_BOLETO", 4}});
    Insere("KORVU_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"COBRANCA_REGISTRADA", 0}, {"TIPO_IDENTIFICADOR_BOLETO", 4}});
    // The account number is 1000 plus the key and the name carries the key, because the refusals
    // quote both: account 1070-0 (Cobrança 70) has to be the one of title 70.
    for (const TConta& c : contas)
        Insere("KORVU_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", c.seq}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", c.banco},
                                            {"NUMERO_CONTA", QString::number(1000 + c.seq)}, {"DIGITO_CONTA", "0"},
                                            {"NOME", QStringLiteral("Cobrança %1").arg(c.seq)}, {"NUMERO_BOLETO", c.contador},
                                            {"CODIGO_EMPRESA_BANCO", c.convenio}, {"PREFIXO_BOLETO", c.prefixo},
                                            {"CODIGO_CEDENTE", c.cedente}, {"NOSSO_NUMERO_INI", c.ini}, {"NOSSO_NUMERO_FIM", c.fim}});
    // One title per account (its key is the account's), issued 10/12/2026 and due 10/03/2027;
    // 165 and 68 without registration, 173 through Safra.
    const auto titulo = [this](int seq, int banco, int conta, int especie, QVariant correspondente = kNulo) {
        // The dates are not filler. The year of issue, 26, opens the numbers of bank 748, and the
        // due date 10/03/2027 enters the last digit of bank 399 as 100327.
        Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", banco},
                                            {"SEQUENCIAL_CONTA_CORRENTE", conta}, {"ID_ESPECIE_COBRANCA", especie},
                                            {"DATA_EMISSAO", dia(2026, 12, 10)}, {"DATA_VENCIMENTO", dia(2027, 3, 10)},
                                            {"BANCO_CORRESPONDENTE", correspondente}});
    };
    for (const TConta& c : contas)
        titulo(c.seq, c.banco, c.seq, c.seq == 68 ? 2 : 1);
    // Titles 165 and 173 share the accounts of 65 and 73, so their numbers are the second drawn
    // there. What changes is the rule: 165 has no registration and starts with 2, not 1, and 173
    // goes through correspondent bank 422, which takes eight digits instead of eleven.
    titulo(165, 104, 65, 2);
    titulo(173, 237, 73, 1, 422);
    // The refusals: an agreement of a length the bank does not assign; a counter of 99999 that is
    // also the end of its range, so that 100000 would leave it; and a counter of 99999999 whose
    // next number needs nine digits where eight are read. The messages name account, bank and
    // limit, since the user has to correct the account's data.
    const TRotina casos[] = {
        {"convenio de 8 digitos", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {64},
         "e:O convênio \"12345678\" do Banco do Brasil não forma nosso número: o banco atribui convênios de 4, 6 ou 7 dígitos. "
         "Informe-o no cadastro da conta corrente (código da empresa no banco)."},
        {"faixa acabou", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {70},
         "e:A faixa de nosso número da conta corrente 1070-0 (Cobrança 70) do banco 341 acabou: o próximo número seria 100000 e o "
         "último da faixa é 99999. Peça ao banco uma nova faixa e informe-a no cadastro da conta."},
        {"numero sem lugar", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {72},
         "e:O nosso número 100000000 da conta corrente 1072-0 (Cobrança 72) não cabe nos 8 dígitos que o banco 341 lê: a faixa da "
         "conta passa do que o banco numera. Corrija a faixa no cadastro da conta."},
    };
    Confere(std::begin(casos), std::end(casos));
    // The order matters for the shared accounts: 65 has to come before 165 and 73 before 173, or
    // the pairs would swap their numbers, 101 and 102.
    for (int seq : {61, 62, 63, 65, 165, 66, 67, 68, 69, 71, 73, 173, 74}) {
        const TRotina numera{"numera", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {seq}, "NULL"};
        Confere(&numera, &numera + 1);
    }
    // Some worked values. 66 is year 26, byte 2 and 00101; 67 has prefix 3 on its account and gets
    // 26300101. 68 is the code 0000000002259, its digit 4, the identifier 4 and the last digit 7.
    // 71 has a counter of 100 but a range from 5000, so its first number is the start of the
    // range, 5000 itself.
    const struct { int seq; const char* nosso; } esperados[] = {
        {61, "12345670000000101"}, {62, "12345600101"}, {63, "12340000101"},
        {65, "14000000000000101"}, {165, "24000000000000102"},
        {66, "26200101"}, {67, "26300101"},
        {68, "0000000002259447"}, {69, "0000000101"},
        {71, "00005000"}, {73, "00000000101"}, {173, "00000102"}, {74, "000000000101"},
    };
    for (const auto& e : esperados)
        ConfereLinha(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(e.seq),
                     e.nosso);
    // A refusal draws nothing: the counters stay where they were.
    ConfereLinha(QStringLiteral("SELECT NUMERO_BOLETO FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 70"), "99999");
    // After the jump into the range the counter holds the number given, 5000, and not 101, so the
    // next draw goes on from there.
    ConfereLinha(QStringLiteral("SELECT NUMERO_BOLETO FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 71"), "5000");
    // The title refused for its agreement must be left without a number, not with a partly built
    // one.
    ConfereLinha(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 64"), "NULL");
}

// Every bank of the boleto engine's table, numbered from its own account at counter 41: the 42nd
// number in the positions of the nosso número that bank's free field carries (its published
// layout: Banco do Brasil's agreement of 7 and 10 digits, Caixa's "14" and 15, Sicredi's year,
// byte 2 and 5, HSBC's 10 registered, Santander's 12, and so on), the same on both engines.
TEST_F(RotinasNosDoisBancos, NossoNumeroDeCadaBancoDaTabela)
{
    // One line for each bank, so a change to a bank's length or prefix shows here. The width is
    // part of the value: 42 is filled to 7 digits for bank 4, to 12 for bank 33 and to 13 for bank
    // 275, and the comparison is of texts.
    const struct { int banco; const char* nosso; } bancos[] = {
        {1, "12345670000000042"}, {4, "0000042"},       {21, "00000042"},      {33, "000000000042"},  {94, "0000000042"},
        {104, "14000000000000042"}, {133, "00000000042"}, {208, "00000000042"}, {212, "0000000042"},  {224, "0000000042"},
        {237, "00000000042"},      {246, "0000000042"},  {274, "00000000042"}, {275, "0000000000042"}, {329, "00000000042"},
        {336, "0000000042"},       {341, "00000042"},    {347, "0000000000042"}, {356, "0000042"},     {399, "0000000042"},
        {409, "0000000042"},       {422, "00000042"},    {453, "0000042"},     {457, "00000000042"},  {479, "00000042"},
        {594, "0000000042"},       {604, "0000000042"},  {637, "0000000042"},  {643, "0000000042"},   {653, "00000042"},
        {707, "0000000042"},       {745, "00000000042"}, {748, "26200042"},    {756, "0000042"},
    };
    Insere("KORVU_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"COBRANCA_REGISTRADA", 1}, {"TIPO_IDENTIFICADOR_BOLETO", 4}});
    for (const auto& b : bancos) {
        // One key for the bank's account and its title, made from the bank's code. With distinct
        // codes no two lines of the table can clash, and the account behind a failing title is
        // known at once.
        const int seq = 1000 + b.banco;
        Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", b.banco}, {"TIPO_NUMERACAO_BOLETO", "C"}});
        // Every account has its own counter at 41, so each title is the 42nd of its account
        // whatever the order of the table. Only bank 1 is given an agreement, which its number
        // starts with. The QVariant around that text gives both branches of the choice the same
        // type.
        Insere("KORVU_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", seq}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", b.banco},
                                            {"NUMERO_CONTA", QString::number(seq)}, {"NOME", QStringLiteral("Cobrança %1").arg(b.banco)},
                                            {"NUMERO_BOLETO", 41}, {"CODIGO_EMPRESA_BANCO", b.banco == 1 ? QVariant("1234567") : kNulo},
                                            {"CODIGO_CEDENTE", "12345"}});
        Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", b.banco},
                                            {"SEQUENCIAL_CONTA_CORRENTE", seq}, {"ID_ESPECIE_COBRANCA", 1},
                                            {"DATA_EMISSAO", dia(2026, 12, 10)}, {"DATA_VENCIMENTO", dia(2027, 3, 10)}});
    }
    // A second loop, run after the rows of every bank are in place, numbers the titles one by one.
    // The trace gives the bank's code, as the label of the case is the same for all.
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.banco);
        const TRotina numera{"numera", "KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {1000 + b.banco}, "NULL"};
        Confere(&numera, &numera + 1);
        ConfereLinha(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(1000 + b.banco),
                     b.nosso);
    }
}

// An account's digits by its bank's rule, on both engines (worked out by hand in
// tests/suitedb/DigitosContaTest.cpp): the routine, and the account row's trigger that calls it.
TEST_F(RotinasNosDoisBancos, DigitosDaContaDeCadaBanco)
{
    // The names are needed because the refusals quote them beside the three-digit code, as in 033
    // for bank 33. Bank 756 gets no row: it is the case of a bank without a rule, which must be
    // accepted.
    Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "Banco do Brasil S.A."}});
    Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", 33}, {"NOME", "Banco Santander (Brasil) S.A."}});
    Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", 104}, {"NOME", "Caixa Econômica Federal"}});
    Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "Banco Bradesco S.A."}});
    Insere("KORVU_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "Itaú Unibanco S.A."}});
    // A digit that agrees gives 0 and one that does not raises an error with the digit the rule
    // expects. A letter digit may be in small type, and bank 237 takes both P and 0 for account 6.
    // A missing digit is refused where the agency is known, but without an agency the account of
    // bank 341 is accepted unchecked.
    const TRotina casos[] = {
        {"bb", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {1, "1234", "3", "12345", "5"}, "n:0"},
        {"bb X", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {1, "1234", "3", "6", "x"}, "n:0"},
        {"bb agencia", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {1, "1234", "5", "12345", "5"},
         "e:O dígito 5 da agência 1234 não confere com a regra do banco 001 (Banco do Brasil S.A.): o dígito dessa agência é 3. "
         "Corrija a agência no cadastro da conta corrente."},
        {"santander", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {33, "3456", kNulo, "13001234", "2"}, "n:0"},
        {"santander errado", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {33, "2271", kNulo, "13000456", "3"},
         "e:O dígito \"3\" da conta 13000456 da agência 2271 não confere com a regra do banco 033 (Banco Santander (Brasil) S.A.): o "
         "dígito dessa conta é 7. Corrija a conta no cadastro da conta corrente."},
        {"caixa", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {104, "1234", kNulo, "5678", "8"}, "n:0"},
        {"bradesco P", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {237, "1234", "3", "6", "P"}, "n:0"},
        {"bradesco 0 por P", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {237, "1234", "3", "6", "0"}, "n:0"},
        {"bradesco errado", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {237, "1234", "5", "0012345", "6"},
         "e:O dígito 5 da agência 1234 não confere com a regra do banco 237 (Banco Bradesco S.A.): o dígito dessa agência é 3. "
         "Corrija a agência no cadastro da conta corrente."},
        {"itau sem digito", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {341, "0057", kNulo, "12345", kNulo},
         "e:O dígito \"\" da conta 12345 da agência 0057 não confere com a regra do banco 341 (Itaú Unibanco S.A.): o dígito dessa "
         "conta é 7. Corrija a conta no cadastro da conta corrente."},
        {"sem agencia", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {341, kNulo, kNulo, "12345", "1"}, "n:0"},
        {"banco sem regra", "KORVU_FIN.VERIFICA_DIGITOS_CONTA", {756, "4321", kNulo, "123456", "0"}, "n:0"},
    };
    Confere(std::begin(casos), std::end(casos));
    // The row written with a wrong digit is refused on both; with the right one it is kept.
    const QString errada = QStringLiteral("INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,"
                                          " CODIGO_AGENCIA, NUMERO_CONTA, DIGITO_CONTA) VALUES (81, 1, 341, '0057', '12345', '6')");
    // Only the start of the message is compared, through contains, so that text an engine adds
    // around an error raised by a trigger does not matter.
    const QString recusa = QStringLiteral("O dígito \"6\" da conta 12345 da agência 0057 não confere com a regra do banco 341 (Itaú "
                                          "Unibanco S.A.): o dígito dessa conta é 7.");
    try {
        // The insert has to throw. If it comes back, the next line records the failure; the catch
        // then checks that the refusal is the rule's own and not some other error, such as a
        // missing column.
        suitedb::ExecStatement(sqlite.Handle(), errada);
        ADD_FAILURE() << "SQLite gravou a conta";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(recusa)) << e.Message.toStdString();
    }
    // The same on the server. The row must be refused by each engine on its own, so there are two
    // separate blocks: with NosDois the exception from SQLite would leave before the server was
    // asked.
    try {
        pg.Consulta(errada);
        ADD_FAILURE() << "o servidor gravou a conta";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(recusa)) << e.what();
    }
    // Changes only the last value of the statement: the closing bracket in the pattern ties it to
    // the digit at the end. Everything else is the same, so it is the digit alone that decides
    // between refusal and acceptance.
    NosDois(QString(errada).replace(QStringLiteral("'6')"), QStringLiteral("'7')")));
    // An update of another column must still go through for an account whose digits are right, as
    // the numbering of boletos writes this counter.
    NosDois(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 5 WHERE SEQUENCIAL_CONTA_CORRENTE = 81"));
    ConfereLinha(QStringLiteral("SELECT DIGITO_CONTA, NUMERO_BOLETO FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 81"), "7|5");
}

// The server keeps a title's last reading (a receivable's, a payable's at a day) under the snapshot
// it was read in (a list asks three or four values of each title, the payment file two at its
// payment day): within one statement the values agree, a commit of another session shows in the
// next statement, and a statement that writes sees its own settlement. A row per kind of title.
// Receivable 40: 100 due on 20/03, not late on 10/03: 30 settled by another session leaves 70; 20
// settled inside the block that reads before and after it leaves 50.
// Payable 41: 100 due on Wednesday 20/03 with a fine of 2 and 0,50 a day, asked on 10/03 and at a
// payment on Monday 25/03 (five days late: 100 + 2 + 0,50 x 5 = 104,50). Another session pays 30 (29
// net) on 05/03 and 10 on 15/03: 70 open on 10/03, 60 at the payment, which owes 60 + 2 + its part of
// the daily charge (0,50 x 5 x 60/100 = 1,50) = 63,50; 20 paid inside the block leaves 50 on 10/03.
// The sales orders of payable 42 (its incoming invoice 7 exports order 11): another session links
// order 12 to the invoice, the block links 13.
TEST_F(RotinasNosDoisBancos, OValorDeUmTituloLidoUmaVezPorInstrucao)
{
    // Insere fills both databases here too, but only the server is asked afterwards: what is
    // tested is how it keeps a reading between calls.
    Insere("KORVU.CONFIG_KORVU", {{"MOEDA_NACIONAL", 1}});
    Insere("KORVU_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 1}, {"DESCRICAO", "Banco"}, {"TIPO", "B"}});
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 40}, {"CODIGO_EMPRESA", 1}, {"VALOR", 100},
                                        {"DATA_VENCIMENTO", dia(2024, 3, 20)}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 41}, {"CODIGO_EMPRESA", 1}, {"VALOR", 100}, {"MULTA", 2},
                                      {"MORA_DIARIA", 0.5}, {"DATA_VENCIMENTO", dia(2024, 3, 20)}});
    // Payable 42 reaches its sales orders in three steps: title to incoming invoice 7, that to
    // invoice 3, and that to order 11. The sessions below add further links at the middle step.
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 42}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 7}, {"VALOR", 1}});
    Insere("KORVU_MAT.NOTA_ENTRADA_INVOICE", {{"SEQUENCIAL_NOTA_ENTRADA", 7}, {"ID_INVOICE", 3}});
    Insere("KORVU_VEN.INVOICE", {{"ID_INVOICE", 3}, {"ID_ORDEM_VENDA", 11}});
    // The orders exist from the start, with both references. Orders 12 and 13 belong to no invoice
    // yet, so a list that shows them can only have got them from the links added later.
    for (int ordem : {11, 12, 13})
        Insere("KORVU_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", ordem}, {"NUMERO_REFERENCIA_FRIGORIFICO", QStringLiteral("FR-%1").arg(ordem)},
                                         {"NUMERO_REFERENCIA_CLIENTE", QStringLiteral("CL-%1").arg(ordem)}});
    // One kind of title with two experiments. The first reads several values, lets another session
    // settle, and reads again in a new statement. The second reads, settles and reads again within
    // one block.
    struct TLeitura {
        const char* titulo;
        const char* valores;     // the values a list (or the payment file) asks in one statement
        // What the first reading gives, in the order of the values above and joined by bars; the
        // next expected text follows the same order after the other session's settlement.
        const char* antes;
        const char* liquidacao;  // another session's settlement, then the next statement's values
        const char* depois;
        const char* valor;       // read before and after a settlement of the same statement
        // Run inside the block between its two readings. It is put into the block's text as it
        // stands, so it must be plain SQL without parameters.
        const char* liquidacaoPropria;
        // The reading before and the one after the block's own settlement. The first already
        // includes what the other session settled: 70, and then 50 once 20 more are paid.
        const char* dentro;
    };
    // The payable is asked for 10/03, then for 25/03, then for 10/03 again in one statement. A
    // kept reading must not be served for another day: the 10 paid on 15/03 count at the later
    // day, 40 settled, and not at the earlier one, 30 settled.
    const TLeitura casos[] = {
        {"receber",
         "SELECT pkg_titulo_receber.valor_atualizado(40) || '|' || pkg_titulo_receber.valor_aberto(40) || '|'"
         " || pkg_titulo_receber.valor_cancelado(40) || '|' || pkg_titulo_receber.valor_liquidado(40, NULL, NULL)",
         "100.00|100.00|0.00|0.00",
         "INSERT INTO korvu_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,"
         " codigo_tipo_baixa, data, valor_bruto, valor_liquido) VALUES (1, 40, 1, '2024-03-05', 30, 30)",
         "70.00|70.00|0.00|30.00", "pkg_titulo_receber.valor_aberto(40)",
         "INSERT INTO korvu_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber, codigo_tipo_baixa,"
         " data, valor_bruto, valor_liquido) VALUES (2, 40, 1, '2024-03-06', 20, 20)",
         "70.00|50.00"},
        {"pagar",
         "SELECT pkg_titulo_pagar.valor_liquidado(41, '2024-03-10', NULL) || '|' || pkg_titulo_pagar.valor_atualizado(41, '2024-03-10')"
         " || '|' || pkg_titulo_pagar.valor_aberto(41, '2024-03-10') || '|' || pkg_titulo_pagar.valor_pago(41, '2024-03-10')"
         " || '|' || pkg_titulo_pagar.valor_liquidado(41, '2024-03-25', NULL) || '|' || pkg_titulo_pagar.valor_atualizado(41, '2024-03-25')"
         " || '|' || pkg_titulo_pagar.valor_aberto(41, '2024-03-10')",
         "0.00|100.00|100.00|0.00|0.00|104.50|100.00",
         "INSERT INTO korvu_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario, sequencial_titulo_pagar,"
         " valor_bruto, valor_liquido, data) VALUES (1, 3, 41, 30, 29, '2024-03-05'), (3, 3, 41, 10, 10, '2024-03-15')",
         "30.00|70.00|70.00|29.00|40.00|63.50|70.00", "pkg_titulo_pagar.valor_aberto(41, '2024-03-10')",
         "INSERT INTO korvu_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario, sequencial_titulo_pagar,"
         " valor_bruto, valor_liquido, data) VALUES (2, 3, 41, 20, 20, '2024-03-06')",
         "70.00|50.00"},
        {"ordens de venda",
         "SELECT pkg_titulo_pagar.concatena_ordem_venda(42, 'O') || '|' || pkg_titulo_pagar.concatena_ordem_venda(42, 'F') || '|'"
         " || pkg_titulo_pagar.concatena_ordem_venda(42, 'C')",
         "11|FR-11|CL-11",
         "INSERT INTO korvu_ven.invoice (id_invoice, id_ordem_venda) VALUES (4, 12);"
         " INSERT INTO korvu_mat.nota_entrada_invoice (sequencial_nota_entrada, id_invoice) VALUES (7, 4)",
         "11,12|FR-11,FR-12|CL-11,CL-12", "pkg_titulo_pagar.concatena_ordem_venda(42, 'O')",
         "INSERT INTO korvu_ven.invoice (id_invoice, id_ordem_venda) VALUES (5, 13);"
         " INSERT INTO korvu_mat.nota_entrada_invoice (sequencial_nota_entrada, id_invoice) VALUES (7, 5)",
         "11,12|11,12,13"},
    };
    // A second session on the same database. It opens no transaction of its own, so what it writes
    // is committed at once and can be seen by the first session.
    ConexaoPostgresTeste outra(banco.Conexao());
    for (const TLeitura& c : casos) {
        SCOPED_TRACE(c.titulo);
        const QString valores = QString::fromUtf8(c.valores);
        // Both readings are made inside one open transaction. At PostgreSQL's default isolation
        // level each statement still takes a new snapshot, so the second must see the settlement
        // committed in between. A value kept for the whole transaction would fail here.
        pg.Exec(QStringLiteral("BEGIN"));
        EXPECT_EQ(pg.Valor(valores), QString::fromUtf8(c.antes));
        outra.Exec(QString::fromUtf8(c.liquidacao));
        EXPECT_EQ(pg.Valor(valores), QString::fromUtf8(c.depois));
        pg.Exec(QStringLiteral("COMMIT"));
        // one statement that reads, writes and reads again: the second reading is its own
        std::string mensagem;
        // A DO block cannot return rows, so the two readings are carried out in the text of an
        // error it raises. The error also undoes the block's own settlement, which leaves the rows
        // as the other session left them.
        try {
            // The reading stands at both places of %1 and the settlement at %2. The bare % signs
            // of RAISE are followed by no digit, so arg leaves them alone and the server fills
            // them with a and b.
            pg.Exec(QStringLiteral("DO $$ DECLARE a text; b text; BEGIN a := %1; %2; b := %1; RAISE EXCEPTION 'valores %|%', a, b; END $$")
                        .arg(QString::fromUtf8(c.valor), QString::fromUtf8(c.liquidacaoPropria)));
        } catch (const std::runtime_error& e) {
            mensagem = e.what();
        }
        // Searched for within the message and not compared whole, because the error text may have
        // more around it. If the block raised nothing, the message is empty and the check fails as
        // well.
        EXPECT_NE(mensagem.find(std::string("valores ") + c.dentro), std::string::npos) << mensagem;
    }
}

// The receipt of payables: additions and discounts of the day it speaks of (the settlement, or
// today), and the texts of the selected titles (key list 0) of one creditor.
// 50: 1000 due 01/03, open on 10/03, nine days late: 20 + 1,50 x 9 + 5 interest = 38,50.
// 51: 500 due 20/03 with a 5 abatement, 10 % off up to 15/03, 0,50 a day before the due date: not
// paid at its bare value (445 due today), so 50 + 5 + 0,50 x 10 = 60,00 of discounts.
// 52: settled on 05/03, four days late: 2 + 1 x 4 = 6,00.
TEST_F(RotinasNosDoisBancos, ReciboDePagar)
{
    Insere("KORVU.CONFIG_KORVU", {{"MOEDA_NACIONAL", 1}});
    // Two suppliers and a client, for the question of whose name a title shows. The favoured party
    // on the title comes first, then the supplier, and title 53, which has only a client, shows
    // the client.
    Insere("KORVU_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 7}, {"RAZAO_SOCIAL", "Fornecedor Sete"}});
    Insere("KORVU_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 8}, {"RAZAO_SOCIAL", "Fornecedor Oito"}});
    Insere("KORVU_FIN.CLIENTE", {{"CODIGO_CLIENTE", 9}, {"RAZAO_SOCIAL", "Cliente Nove"}});
    // The species is put before the number in the list of a cheque. Title 54 has it and title 55
    // does not, which explains the two blanks in DP 300,  400: the blank after the species stays
    // though the species is empty.
    Insere("KORVU_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DP"}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 50}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 7}, {"NUMERO_TITULO", "100"},
                                      {"DATA_VENCIMENTO", dia(2024, 3, 1)}, {"DATA_VENCIMENTO_ORIGINAL", dia(2024, 3, 1)}, {"VALOR", 1000},
                                      {"MULTA", 20}, {"MORA_DIARIA", 1.5}, {"VALOR_JUROS", 5}, {"OBSERVACAO", "Frete"},
                                      {"DATA_EMISSAO", dia(2024, 2, 1)}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 51}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 7}, {"NUMERO_TITULO", "200"},
                                      {"DATA_VENCIMENTO", dia(2024, 3, 20)}, {"DATA_EMISSAO", dia(2024, 2, 15)}, {"VALOR", 500}, {"ABATIMENTO", 5}, {"DESCONTO", 10},
                                      {"TIPO_DESCONTO", "P"}, {"DATA_DESCONTO", dia(2024, 3, 15)}, {"DESCONTO_DIARIO", 0.5},
                                      {"RAZAO_SOCIAL_FAVORECIDO", "Favorecido"}});
    // Title 52 repeats the number, due date and note of title 50, so the lists must name each of
    // these once. It has no date of issue and simply does not appear in that list. Its charges are
    // counted to the day it was settled, 05/03, and not to today, which would give 2 + 9 = 11.
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 52}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 7}, {"NUMERO_TITULO", "100"},
                                      {"DATA_VENCIMENTO", dia(2024, 3, 1)}, {"VALOR", 100}, {"MULTA", 2}, {"MORA_DIARIA", 1},
                                      {"DATA_BAIXA", dia(2024, 3, 5)}, {"OBSERVACAO", "Frete"}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 53}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 9}, {"VALOR", 1}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 54}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 8}, {"NUMERO_TITULO", "300"},
                                      {"SEQUENCIAL_ESPECIE_TITULO", 1}, {"VALOR", 1}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 55}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 8}, {"NUMERO_TITULO", "400"},
                                      {"VALOR", 1}});
    // This payment and the next have the same bank movement, 3, which is what
    // F_TITULOS_PAGOS_CHEQUE is asked for. Title 52 is paid by movement 4 and must stay out of the
    // list.
    Insere("KORVU_FIN.PAGAMENTO_TITULO", {{"SEQUENCIAL_PAGAMENTO_TITULO", 1}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 3}, {"SEQUENCIAL_TITULO_PAGAR", 54},
                                          {"VALOR_BRUTO", 1}, {"VALOR_LIQUIDO", 1}, {"DATA", dia(2024, 3, 4)}});
    Insere("KORVU_FIN.PAGAMENTO_TITULO", {{"SEQUENCIAL_PAGAMENTO_TITULO", 2}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 3}, {"SEQUENCIAL_TITULO_PAGAR", 55},
                                          {"VALOR_BRUTO", 1}, {"VALOR_LIQUIDO", 1}, {"DATA", dia(2024, 3, 4)}});
    Insere("KORVU_FIN.PAGAMENTO_TITULO", {{"SEQUENCIAL_PAGAMENTO_TITULO", 3}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 4}, {"SEQUENCIAL_TITULO_PAGAR", 52},
                                          {"VALOR_BRUTO", 100}, {"VALOR_LIQUIDO", 106}, {"DATA", dia(2024, 3, 5)}});
    // The selection is written out of order, 52 before 50, while the lists are expected in
    // ascending order. Titles 54 and 55 are left out, so their supplier 8 gives null though he has
    // titles. The key list is a temporary table in SQLite and a view in a schema on the server, so
    // NosDois cannot write it.
    for (int titulo : {52, 50, 51}) {
        suitedb::ExecStatement(sqlite.Handle(), QStringLiteral("INSERT INTO temp.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, ?1)"), {titulo});
        pg.Consulta(QStringLiteral("INSERT INTO korvu.clausula_in (chave, numero) VALUES (0, $1)"), {titulo});
    }
    const TRotina casos[] = {
        {"acrescimos em atraso", "KORVU_FIN.PKG_TITULO_PAGAR.ACRESCIMOS_RECIBO", {50}, "n:38.5"},
        {"sem descontos", "KORVU_FIN.PKG_TITULO_PAGAR.DESCONTOS_RECIBO", {50}, "n:0"},
        {"sem acrescimos antes do vencimento", "KORVU_FIN.PKG_TITULO_PAGAR.ACRESCIMOS_RECIBO", {51}, "n:0"},
        {"descontos", "KORVU_FIN.PKG_TITULO_PAGAR.DESCONTOS_RECIBO", {51}, "n:60"},
        {"acrescimos do dia da baixa", "KORVU_FIN.PKG_TITULO_PAGAR.ACRESCIMOS_RECIBO", {52}, "n:6"},
        {"numeros do credor", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", {7, kNulo}, "t:100, 200"},
        {"vencimentos do credor", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", {7, kNulo}, "t:01/03/2024, 20/03/2024"},
        {"emissoes do credor", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", {7, kNulo}, "t:01/02/2024, 15/02/2024"},
        {"observacoes do credor", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", {7, kNulo}, "t:Frete"},
        {"credor sem titulos escolhidos", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", {8, kNulo}, "NULL"},
        {"favorecido", "KORVU_FIN.DESCRICAO_TITULO", {51}, "t:Favorecido"},
        {"fornecedor", "KORVU_FIN.DESCRICAO_TITULO", {50}, "t:Fornecedor Sete"},
        {"cliente", "KORVU_FIN.DESCRICAO_TITULO", {53}, "t:Cliente Nove"},
        {"titulos do cheque", "KORVU_FIN.F_TITULOS_PAGOS_CHEQUE", {3}, "t:DP 300,  400"},
        {"cheque sem titulos", "KORVU_FIN.F_TITULOS_PAGOS_CHEQUE", {99}, "NULL"},
    };
    Confere(std::begin(casos), std::end(casos));
    // the layouts that print by payment date take the titles paid on it
    NosDois(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'"));
    // The same routine with a day as its second argument, now that the layout goes by payment
    // date. On 05/03 only title 52 was paid, so the 200 of title 51 drops out; on 06/03 nothing
    // was paid and the result is null.
    const TRotina porData[] = {
        {"numeros pagos no dia", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", {7, dia(2024, 3, 5)}, "t:100"},
        {"nenhum pago no dia", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", {7, dia(2024, 3, 6)}, "NULL"},
    };
    Confere(std::begin(porData), std::end(porData));
}

// The accounting inconsistencies of a session: written in the order they came, forgotten once
// written or cleared.
TEST_F(RotinasNosDoisBancos, InconsistenciasContabeis)
{
    // The entries are held by the session until GRAVA writes them, so the order of the calls is
    // what is tested. Two are registered and written; a third is registered and then cleared. The
    // last GRAVA must write nothing: neither the third, which was forgotten, nor the first two
    // again.
    const TRotina casos[] = {
        {"registra", "KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA",
         {1, dia(2024, 3, 10), QStringLiteral("K1"), QStringLiteral("NF"), QStringLiteral("123"), QStringLiteral("Conta ausente")}, "NULL"},
        {"registra outra", "KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA",
         {1, dia(2024, 3, 10), QStringLiteral("K2"), QStringLiteral("NF"), QStringLiteral("124"), QStringLiteral("Conta ausente")}, "NULL"},
        {"grava", "KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}, "NULL"},
        {"registra uma terceira", "KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA",
         {1, dia(2024, 3, 10), QStringLiteral("K3"), QStringLiteral("NF"), QStringLiteral("125"), QStringLiteral("x")}, "NULL"},
        {"esquece", "KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {}, "NULL"},
        {"grava nada", "KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}, "NULL"},
    };
    Confere(std::begin(casos), std::end(casos));
    // Two statements instead of ConfereLinha, as the table is a temporary one in SQLite and in a
    // schema on the server, and the order is kept by the row's own number in one and by a column
    // in the other. A count of 2 shows that nothing was written twice.
    EXPECT_EQ(LinhaSqlite(QStringLiteral("SELECT COUNT(*), GROUP_CONCAT(CHAVE, ',') FROM (SELECT CHAVE FROM temp.INCONSISTENCIA_CONTABILIZACAO ORDER BY ROWID)")),
              QStringLiteral("2|K1,K2"));
    EXPECT_EQ(LinhaServidor(QStringLiteral("SELECT count(*), string_agg(chave, ',' ORDER BY ordem) FROM korvu_fis.inconsistencia_contabilizacao")),
              QStringLiteral("2|K1,K2"));
}

// A goods return recorded through the routines, an order's invoices, and the complementary title of
// a receivable: 300 open on 10/03 becomes a new title of 300, linked as a boleto conversion, once.
TEST_F(RotinasNosDoisBancos, DevolucaoPedidoETituloComplementar)
{
    // The order has two keys that differ, number 700 and sequence 70. The routines are given 70
    // while the titles are linked by 700, so taking one for the other would find nothing.
    Insere("KORVU_VEN.PEDIDO", {{"NUMERO_PEDIDO", 700}, {"SEQUENCIAL_PEDIDO", 70}});
    Insere("KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", 3}, {"ATIVO", 1}});
    // An inactive reason. It exists, but a return with it must be refused just as with one that
    // does not.
    Insere("KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", 4}, {"ATIVO", 0}});
    Insere("KORVU_VEN.ITEM_PEDIDO", {{"NUMERO_PEDIDO", 700}, {"ITEM", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 70},
                                     {"SEQUENCIAL_PRODUTO", 5}});
    // Invoice 1002 is stored before 1001 and is the only one with a series. The list has to be
    // sorted and put the series behind the number: 1001, 1002/1. Two titles below share invoice
    // 1002, which must still be named once.
    Insere("KORVU_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 2}, {"NOTA_SAIDA", 1002}, {"SERIE", "1"}});
    Insere("KORVU_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"NOTA_SAIDA", 1001}});
    Insere("KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 60}, {"SEQUENCIAL_NOTA_SAIDA", 2}, {"NUMERO_PEDIDO", 700}});
    Insere("KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 61}, {"SEQUENCIAL_NOTA_SAIDA", 1}, {"NUMERO_PEDIDO", 700}});
    Insere("KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 62}, {"SEQUENCIAL_NOTA_SAIDA", 2}, {"NUMERO_PEDIDO", 700}});
    Insere("KORVU_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_TITULO_RECEBER", 60}, {"CODIGO_INSTRUCAO", 1}, {"SEQUENCIAL_INSTRUCAO_RECEBER", 9}});
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 60}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 9}, {"VALOR", 300},
                                        {"DATA_VENCIMENTO", dia(2024, 3, 1)}});
    // Later cases use what earlier ones made: the return gets key 1, which the item and the
    // instruction refer to, and the new title gets key 1 too, on which the missing due date is
    // tried. Linking the same instruction twice is accepted, while a second complementary title
    // for title 60 is refused.
    const TRotina casos[] = {
        {"inclui a devolucao", "KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO", {70, 2, 3, kNulo, QStringLiteral("T")}, "n:1"},
        {"pedido que nao existe", "KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO", {71, 2, 3, kNulo, QStringLiteral("T")},
         "e:ORA-20010: pedido 71 não encontrado"},
        {"motivo inativo", "KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO", {70, 2, 4, kNulo, QStringLiteral("T")},
         "e:ORA-20011: motivo de devolução 4 inexistente ou inativo"},
        {"item devolvido", "KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO", {1, 70, 3, 5, QStringLiteral("P"), 2.5, 4, kNulo}, "NULL"},
        {"produto fora do pedido", "KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO", {1, 70, 3, 6, QStringLiteral("P"), 0, 1, kNulo},
         "e:ORA-20012: o pedido 70 não tem o produto 6"},
        {"instrucao da devolucao", "KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", {1, 9}, "NULL"},
        {"de novo", "KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", {1, 9}, "NULL"},
        {"instrucao que nao existe", "KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", {1, 8}, "e:A instrução 8 não existe."},
        {"notas do pedido", "KORVU_VEN.NOTAS_PEDIDO", {70}, "t:1001, 1002/1"},
        {"pedido sem notas", "KORVU_VEN.NOTAS_PEDIDO", {71}, "NULL"},
        {"titulo complementar", "KORVU_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
         {60, QStringLiteral("C-60"), kNulo, kNulo, 341, kNulo, dia(2024, 4, 10), QStringLiteral("X"), QStringLiteral("VA")}, "NULL"},
        {"so um complementar", "KORVU_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
         {60, QStringLiteral("C-61"), kNulo, kNulo, 341, kNulo, dia(2024, 4, 10), QStringLiteral("X"), QStringLiteral("VA")},
         "e:O título 60 já tem um título complementar gerado."},
        {"sem vencimento (o novo titulo, 1)", "KORVU_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
         {1, QStringLiteral("C-1"), kNulo, kNulo, 341, kNulo, kNulo, QStringLiteral("X"), QStringLiteral("VA")},
         "e:Informe a data de vencimento do novo título."},
        {"titulo que nao existe", "KORVU_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
         {99, QStringLiteral("C-1"), kNulo, kNulo, 341, kNulo, dia(2024, 4, 10), QStringLiteral("X"), QStringLiteral("VA")},
         "e:Título a receber 99 não encontrado."},
    };
    Confere(std::begin(casos), std::end(casos));
    ConfereLinha(QStringLiteral("SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, DATA_DEVOLUCAO, USUARIO"
                                " FROM KORVU_VEN.DEVOLUCAO_PEDIDO"), "1|70|3|T|2024-03-10 10:00:00|KORVU");
    // The quantity, discount, reason and kind of the accepted call. The call refused for product 6
    // came after it and would have set a quantity of 1, so a 4 shows that it changed nothing.
    ConfereLinha(QStringLiteral("SELECT QUANTIDADE_DEVOLVIDA, DESCONTO, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO FROM KORVU_VEN.ITEM_PEDIDO"), "4|2.5|3|P");
    // The instruction was linked twice and must be there once.
    ConfereLinha(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"), "1");
    // The new title takes its client and the open value of 300 from title 60, its number, bank and
    // due date from the call, and its date of issue from the clock.
    ConfereLinha(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_BANCO, CODIGO_CLIENTE,"
                                " SITUACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER <> 60"),
                 "1|C-60|300|2024-03-10|2024-04-10|341|9|A");
    // The link has one row for each side. COUNT of a column passes over nulls, so 2|1|1 means two
    // rows, of which one names the title it came from and one the title it became.
    ConfereLinha(QStringLiteral("SELECT COUNT(*), COUNT(SEQUENCIAL_TITULO_ORIGEM), COUNT(SEQUENCIAL_TITULO_DESTINO) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER"),
                 "2|1|1");
    const TRotina exclui[] = {{"exclui o complementar", "KORVU_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", {60}, "NULL"}};
    Confere(std::begin(exclui), std::end(exclui));
    // Packs three counts into one number: titles in the hundreds, conversions in the tens, their
    // items in the units. 100 means that only the original title is left and both link tables are
    // empty.
    ConfereLinha(QStringLiteral("SELECT (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER) * 100 + (SELECT COUNT(*) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER) * 10"
                                " + (SELECT COUNT(*) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER)"), "100");
}

// The price table: a product of a table with a base table that has it too, one whose base lacks
// it, and a product outside the table (no row).
TEST_F(RotinasNosDoisBancos, TabelaDePreco)
{
    // Table 1 has table 2 as its base. Product 5 is in both tables and product 6 only in the
    // first, which separates a base table that is missing from a base that merely lacks the
    // product.
    Insere("KORVU_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 1}, {"NUMERO_TABELA", 10}, {"TABELA_PRECO_BASE", 2}});
    Insere("KORVU_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 2}, {"NUMERO_TABELA", 20}});
    Insere("KORVU_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 1}, {"SEQUENCIAL_PRODUTO", 5}, {"PRECO", 12.5}, {"PRECO_MINIMO", 11},
                                    {"PRECO_LIBERADO", 10.5}, {"PRECO_PROMOCAO", 9.9}, {"PESO_MINIMO_NEGOCIADO", 100}});
    Insere("KORVU_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 1}, {"SEQUENCIAL_PRODUTO", 6}, {"PRECO", 7}, {"PRECO_MINIMO", 6}});
    Insere("KORVU_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 2}, {"SEQUENCIAL_PRODUTO", 5}, {"PRECO", 13.25}});
    // The expected row of the table function, or an empty text where it gives no row. For product
    // 6 the base table is still named, 2 and 20, but its product and price are null. The released
    // and the promotional price are 0 where the item has none, while a missing minimum weight
    // stays null.
    struct TPreco {
        int produto;
        const char* linha;
    } casos[] = {
        {5, "11|2|5|20|13.25|10.5|9.9|100"},
        {6, "6|2|NULL|20|NULL|0|0|NULL"},
        {7, ""},
    };
    for (const TPreco& c : casos) {
        SCOPED_TRACE(c.produto);
        // The arguments are written into the text because LinhaSqlite and LinhaServidor take a
        // statement without bound values. They are plain numbers and nulls, so nothing needs
        // quoting.
        const QString args = QStringLiteral("(1, %1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)").arg(c.produto);
        // The function is read as a table, and its name differs between the engines, so each gets
        // its own statement and ConfereLinha cannot be used.
        EXPECT_EQ(LinhaSqlite(QStringLiteral("SELECT * FROM %1%2")
                                  .arg(OracleDialect::SqliteNameFor(QStringLiteral("KORVU_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO")), args)),
                  QLatin1String(c.linha));
        EXPECT_EQ(LinhaServidor(QStringLiteral("SELECT * FROM %1%2")
                                    .arg(suitedb::postgresql::RotinaPostgres(QStringLiteral("KORVU_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO")), args)),
                  QLatin1String(c.linha));
    }
    // The list price is the item's own, 12.5, not its minimum of 11 nor the base table's 13.25. A
    // product outside the table gives null here, where the table function gives no row.
    const TRotina lista[] = {
        {"preco de lista", "KORVU_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", {1, 5, kNulo, kNulo, kNulo, kNulo}, "n:12.5"},
        {"fora da tabela", "KORVU_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", {1, 7, kNulo, kNulo, kNulo, kNulo}, "NULL"},
    };
    Confere(std::begin(lista), std::end(lista));
}

// Shipping: an item's shipped quantities from its boxes, a box's check, the replication mode and
// the virtual composition, here and in the master database of the link MASTER (its own tables).
TEST_F(RotinasNosDoisBancos, ExpedicaoAquiENoMaster)
{
    Insere("KORVU_VEN.ITEM_PEDIDO", {{"NUMERO_PEDIDO", 700}, {"ITEM", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 1}});
    // Two boxes of one item, whose sums the routine must write to it: 2 + 3 = 5 pieces and 10.5 +
    // 4.25 = 14.75 of weight.
    Insere("KORVU_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"NUMERO_CAIXA", 1}, {"QUANTIDADE", 2},
                                          {"PESO", 10.5}});
    Insere("KORVU_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 2}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"NUMERO_CAIXA", 2}, {"QUANTIDADE", 3},
                                          {"PESO", 4.25}});
    // The same item key in the master database, with another box. The amounts differ, 4 and 8, so
    // a routine that read or wrote the wrong side would be seen at once.
    Insere("main.MASTER_KORVU_VEN_ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 70}}, "master_korvu_ven.item_pedido");
    Insere("main.MASTER_KORVU_VEN_ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 7}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"NUMERO_CAIXA", 1},
                                                      {"QUANTIDADE", 4}, {"PESO", 8}}, "master_korvu_ven.item_pedido_lote");
    Insere("KORVU_MAT.MATERIAL", {{"CODIGO_MATERIAL", 1}, {"COMPOSICAO_VIRTUAL", 1}});
    Insere("KORVU_MAT.MATERIAL", {{"CODIGO_MATERIAL", 2}, {"COMPOSICAO_VIRTUAL", 0}});
    // Material 1 is virtual here and not in the master. The two calls must therefore give 1 and 0,
    // which they could not if both read the same table.
    Insere("main.MASTER_KORVU_MAT_MATERIAL", {{"CODIGO_MATERIAL", 1}, {"COMPOSICAO_VIRTUAL", 0}}, "master_korvu_mat.material");
    // Each routine is asked under its own name and under the name with the MASTER prefix. Box 7
    // exists only in the master and is refused here. Replication is a switch of the session, so
    // its cases go from off to on and back, and turning it on here must not turn it on in the
    // master.
    const TRotina casos[] = {
        {"quantidades do item", "KORVU_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", {1}, "NULL"},
        {"quantidades do item no master", "MASTER_KORVU_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", {1}, "NULL"},
        {"caixa", "KORVU_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", {2}, "NULL"},
        {"caixa so no master", "KORVU_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", {7}, "e:ORA-20001: caixa 7 não encontrada"},
        {"caixa no master", "MASTER_KORVU_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", {7}, "NULL"},
        {"sem replicacao", "KORVU.PKG_RPL.IS_REPLICATION_MODE", {}, "n:0"},
        {"liga a replicacao", "KORVU.PKG_RPL.ENABLE_REPLICATION_MODE", {}, "NULL"},
        {"em replicacao", "KORVU.PKG_RPL.IS_REPLICATION_MODE", {}, "n:1"},
        {"o master nao", "MASTER_KORVU.PKG_RPL.IS_REPLICATION_MODE", {}, "n:0"},
        {"desliga", "KORVU.PKG_RPL.DISABLE_REPLICATION_MODE", {}, "NULL"},
        {"fora da replicacao", "KORVU.PKG_RPL.IS_REPLICATION_MODE", {}, "n:0"},
        {"composicao virtual", "KORVU_MAT.COMPOSICAO_VIRTUAL", {1}, "n:1"},
        {"composicao real", "KORVU_MAT.COMPOSICAO_VIRTUAL", {2}, "n:0"},
        {"material que nao existe", "KORVU_MAT.COMPOSICAO_VIRTUAL", {99}, "n:0"},
        {"composicao no master", "MASTER_KORVU_MAT.COMPOSICAO_VIRTUAL", {1}, "n:0"},
    };
    Confere(std::begin(casos), std::end(casos));
    ConfereLinha(QStringLiteral("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM KORVU_VEN.ITEM_PEDIDO"), "5|14.75|5");
    // The master's item is checked apart, as the table's name differs between the engines. It must
    // hold the sums of its own box and not the 5 and 14.75 of the local item.
    EXPECT_EQ(LinhaSqlite(QStringLiteral("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM main.MASTER_KORVU_VEN_ITEM_PEDIDO")),
              QStringLiteral("4|8|4"));
    EXPECT_EQ(LinhaServidor(QStringLiteral("SELECT quantidade_expedido, quantidade_peso, quantidade_faturar FROM master_korvu_ven.item_pedido")),
              QStringLiteral("4|8|4"));
}

// The PEFIN boleto: a new receivable from the item and its first communicated title (the item's
// values over the title's), its key left in the item. The sales orders behind a payable.
TEST_F(RotinasNosDoisBancos, BoletoPefinEOrdensDeVenda)
{
    // Title 90 is the communicated one and title 91 the item's own. Only 90 has a number and a
    // bank, so T-90 and 341 in the new title show which of the two was read.
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 90}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 9}, {"NUMERO_TITULO", "T-90"},
                                        {"VALOR", 500}, {"DATA_VENCIMENTO", dia(2024, 2, 1)}, {"CODIGO_BANCO", 341}});
    Insere("KORVU_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 91}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 9}, {"VALOR", 1}});
    // What the item holds goes before the title's data: company 2, due date 01/04 and 512.30 are
    // expected in place of 1, 01/02 and 500.
    Insere("KORVU_FIN.SERASA_PEFIN_ITEM", {{"ID_SERASA_PEFIN_ITEM", 1}, {"SEQUENCIAL_TITULO_RECEBER", 91}, {"CODIGO_EMPRESA", 2},
                                           {"DATA_BASE", dia(2024, 4, 1)}, {"VALOR_BOLETO", 512.3}});
    Insere("KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO", {{"ID_SERASA_PEFIN_ITEM_DOCUMENTO", 1}, {"ID_SERASA_PEFIN_ITEM", 1},
                                                     {"SEQUENCIAL_TITULO_RECEBER", 90}});
    Insere("KORVU_FIN.SERASA_PEFIN_ITEM", {{"ID_SERASA_PEFIN_ITEM", 2}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 80}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 5}, {"VALOR", 1}});
    Insere("KORVU_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 81}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 5}, {"VALOR", 1}});
    // Title 81 names invoice 5 itself, but the invoice's due dates tie it to invoice 6. The
    // expected answer is order 10 alone, so this link replaces the title's own invoice and does
    // not add to it.
    Insere("KORVU_MAT.VENCIMENTOS_NOTA", {{"ID_VENCIMENTOS_NOTA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 6}, {"SEQUENCIAL_TITULO_PAGAR", 81}});
    Insere("KORVU_MAT.NOTA_ENTRADA_INVOICE", {{"SEQUENCIAL_NOTA_ENTRADA", 5}, {"ID_INVOICE", 1}});
    Insere("KORVU_MAT.NOTA_ENTRADA_INVOICE", {{"SEQUENCIAL_NOTA_ENTRADA", 5}, {"ID_INVOICE", 2}});
    Insere("KORVU_MAT.NOTA_ENTRADA_INVOICE", {{"SEQUENCIAL_NOTA_ENTRADA", 6}, {"ID_INVOICE", 1}});
    Insere("KORVU_VEN.INVOICE", {{"ID_INVOICE", 1}, {"ID_ORDEM_VENDA", 10}});
    Insere("KORVU_VEN.INVOICE", {{"ID_INVOICE", 2}, {"ID_ORDEM_VENDA", 9}});
    Insere("KORVU_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 9}, {"NUMERO_REFERENCIA_FRIGORIFICO", "FR-9"}, {"NUMERO_REFERENCIA_CLIENTE", "CL-9"}});
    // Order 10 has no client reference, which must be left out of the list and not leave an empty
    // place: CL-9 alone.
    Insere("KORVU_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 10}, {"NUMERO_REFERENCIA_FRIGORIFICO", "FR-10"}});
    // Order keys are sorted as numbers, 9 before 10, and references as texts, FR-10 before FR-9.
    // The letter that chooses between them may be small. A title that does not exist gives null,
    // while a PEFIN item without any title is refused.
    const TRotina casos[] = {
        {"boleto pefin", "KORVU_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", {1}, "n:1"},
        {"item sem titulo", "KORVU_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", {2}, "e:O item PEFIN 2 não tem título."},
        {"ordens pela nota", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA", {80, QStringLiteral("O")}, "t:9,10"},
        {"referencias do frigorifico", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA", {80, QStringLiteral("f")}, "t:FR-10,FR-9"},
        {"referencias do cliente", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA", {80, QStringLiteral("C")}, "t:CL-9"},
        {"ordens pelos vencimentos", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA", {81, QStringLiteral("O")}, "t:10"},
        {"titulo sem nota", "KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA", {99, QStringLiteral("O")}, "NULL"},
    };
    Confere(std::begin(casos), std::end(casos));
    ConfereLinha(QStringLiteral("SELECT CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, ORIGEM"
                                " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
                 "2|9|T-90|2024-03-10|2024-04-01|512.3|341|D");
    // The item keeps the key of the title made from it, which is what ties the two together
    // afterwards.
    ConfereLinha(QStringLiteral("SELECT SEQUENCIAL_TITULO_GERADO FROM KORVU_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 1"), "1");
}

// The purchase orders an incoming invoice delivered: each number once (two deliveries of one
// order, two orders of one number), ascending as numbers (4410 before 4415, 980 before both),
// joined by ", "; an order without a number is not a number, an invoice without orders null.
TEST_F(RotinasNosDoisBancos, OrdensDeCompraDaNota)
{
    // Orders 2 and 3 have the same number and order 5 has none. The last one is delivered on
    // invoice 8 alone, so that invoice has an order but no number to show.
    const struct { int id; QVariant numero; } ordens[] = {{1, 4415}, {2, 4410}, {3, 4410}, {4, 980}, {5, QVariant()}};
    for (const auto& o : ordens)
        Insere("KORVU_MAT.ORDEM_COMPRA", {{"ID_ORDEM_COMPRA", o.id}, {"CODIGO_EMPRESA", 1}, {"NUMERO_ORDEM_COMPRA", o.numero}});
    const struct { int id; int ordem; int nota; } entregas[] = {{1, 1, 7}, {2, 2, 7}, {3, 2, 7}, {4, 3, 7}, {5, 4, 7}, {6, 5, 8}};
    for (const auto& e : entregas)
        Insere("KORVU_MAT.ORDEM_COMPRA_ENTREGUE", {{"ID_ORDEM_COMPRA_ENTREGUE", e.id}, {"ID_ORDEM_COMPRA", e.ordem},
                                                  {"SEQUENCIAL_NOTA_ENTRADA", e.nota}});
    // Sorted as texts, 980 would come last, since 9 is greater than 4; the expected list has it
    // first. Order 2 was delivered twice and shares its number with order 3, and 4410 still
    // appears once.
    const TRotina casos[] = {
        {"tres ordens", "KORVU_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", {7}, "t:980, 4410, 4415"},
        {"ordem sem numero", "KORVU_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", {8}, "NULL"},
        {"nota sem ordens", "KORVU_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", {9}, "NULL"},
    };
    Confere(std::begin(casos), std::end(casos));
}

// Every routine the SQLite database registers is on the server, and the other way round; the
// functions of the translated SQL (korvu_sysdate, korvu_concat ...) are the server's built-ins in ora.
TEST_F(RotinasNosDoisBancos, OsDoisBancosTemAsMesmasRotinas)
{
    // Reads the names from SQLite itself. Scalar functions and table functions are listed in
    // different places, and the price table is one of the latter, hence the union. A function
    // registered for several numbers of arguments has a row for each, hence the distinct.
    QStringList doSqlite;
    for (const QVariantList& l : suitedb::QueryRows(sqlite.Handle(),
             QStringLiteral("SELECT DISTINCT name FROM pragma_function_list WHERE name LIKE 'korvu%' OR name LIKE 'master%'"
                            " UNION SELECT name FROM pragma_module_list WHERE name LIKE 'korvu%'")))
        doSqlite << l.value(0).toString();
    // The helpers that translated SQL calls. They are not among the module's routines, so
    // Rotinas() does not give them and they are listed by hand; a new helper in SQLite has to be
    // added here or the final comparison fails.
    QStringList doServidor = {QStringLiteral("korvu_sysdate"), QStringLiteral("korvu_user"), QStringLiteral("korvu_uid"),
                              QStringLiteral("korvu_concat"),  QStringLiteral("korvu_add"),  QStringLiteral("korvu_sub"),
                              QStringLiteral("korvu_div"),     QStringLiteral("korvu_nextval"), QStringLiteral("korvu_currval"),
                              QStringLiteral("korvu_avanca_sequencia")};
    // As these names are only typed in above, the loop makes sure that they exist on the server as
    // well. The count may be more than one, since PostgreSQL allows several functions of one name,
    // so it is compared with 0 and not with 1.
    for (const QString& f : doServidor)
        EXPECT_EQ(pg.Valor(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
                                          " WHERE n.nspname = 'ora' AND p.proname = '%1'").arg(f)).toInt() > 0, true) << f.toStdString();
    for (const auto& r : suitedb::postgresql::Rotinas())
        doServidor << OracleDialect::SqliteNameFor(r.NomeOracle);
    // Both lists are sorted because the comparison goes place by place. Duplicates are taken from
    // the server's list only: two routines may lead to one SQLite name, while the SQLite list came
    // without repeats from its statement.
    doSqlite.sort();
    doServidor.sort();
    doServidor.removeDuplicates();
    EXPECT_EQ(doServidor, doSqlite);
}

// Every routine the server holds is one the SQLite database registers, under the same name.
TEST_F(RotinasNosDoisBancos, CadaRotinaDoServidorExisteNoSqlite)
{
    const auto rotinas = suitedb::postgresql::Rotinas();
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    EXPECT_GT(rotinas.size(), 30);
    for (const auto& r : rotinas) {
        SCOPED_TRACE(r.NomeOracle.toStdString());
        // Looks the routine up by its Oracle name in the register of the SQLite side; an empty
        // answer means that it is not there.
        EXPECT_FALSE(OracleDialect::RegisteredRoutine(r.NomeOracle).isEmpty());
        // Also asks the server's catalogue, so that a routine that is listed but was not created
        // is found. The schema and the name are joined because NomePostgres holds both, with a dot
        // between them.
        EXPECT_EQ(pg.Valor(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
                                          " WHERE n.nspname || '.' || p.proname = '%1'").arg(r.NomePostgres)).toInt() > 0, true);
    }
}

}  // namespace
