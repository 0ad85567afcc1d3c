/*
 * Multiplies the titles already in the database by INSERT ... SELECT, so that each title copy can
 * be found again by arithmetic on its key. The title keys present at the start are set aside in a
 * temporary table, the tables that hold the title's key column are copied for those keys alone,
 * and copy J gets key + J × step, the step being a power of ten above the existing keys. Receber
 * and Pagar then get J back as key / step, and its remainder by small numbers decides which copies
 * take settlements, approvals and other variations. Nothing is random, and an empty title table
 * gives no copies.
 */
#include "support/RegistroGrande.h"

#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "platform/data/TEngine.h"

#include <QStringList>

#include <algorithm>

namespace RegistroGrande {

namespace {

// What copiaTabela needs to know of a column to choose the expression that fills it in a copy. A
// chave above 1 occurs only in a key of several columns.
struct TColuna {
    QString nome;
    QString tipo;
    int chave = 0;  // position in the primary key, 0 outside it
};

QList<TColuna> colunas(TEngine* db, const QString& schema, const QString& tabela)
{
    QList<TColuna> r;
    // table_info answers cid, name, type, notnull, dflt_value and pk, hence the indexes 1, 2 and
    // 5. The type is upper-cased because copiaTabela looks for INT and DATE in capitals.
    for (const QVariantList& l : suitedb::QueryRows(db, QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(schema, tabela)))
        r.push_back({l.value(1).toString(), l.value(2).toString().toUpper(), l.value(5).toInt()});
    return r;
}

// Every table of the attached schemas with a column of that name, but the title's own.
QList<QPair<QString, QString>> tabelasCom(TEngine* db, const QString& coluna, const QString& excluida)
{
    QList<QPair<QString, QString>> r;
    for (const QVariantList& base : suitedb::QueryRows(db, QStringLiteral("PRAGMA database_list"))) {
        const QString schema = base.value(1).toString();
        // Temporary tables are working tables of the connection, copia's own MODELO_REGISTRO among
        // them, and must not be multiplied with the register.
        if (schema == u"temp")
            continue;
        for (const QVariantList& t : suitedb::QueryRows(
                 db, QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' ORDER BY name").arg(schema))) {
            const QString tabela = t.value(0).toString();
            // The title's table is left to copia, which copies it after the others. The match is
            // on the bare name, so a table of the same name in another schema is left out too.
            if (tabela.compare(excluida, Qt::CaseInsensitive) == 0)
                continue;
            for (const TColuna& c : colunas(db, schema, tabela))
                if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) {
                    r.push_back({schema, tabela});
                    // One matching column is enough; going on could not add anything but the same
                    // table again, and its rows would then be copied twice.
                    break;
                }
        }
    }
    return r;
}

// A step above every key a column holds, so that key + copy × step never meets another key.
qint64 passo(TEngine* db, const QString& tabela, const QString& coluna)
{
    const qint64 maior = suitedb::QueryValue(db, QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2").arg(coluna, tabela)).toLongLong();
    // The step ends strictly above the largest key: 3612 gives 10000, and 10 gives 100 because the
    // loop still runs at equality. An empty table gives 10. With a title key below the step, key /
    // step is 0 for a model and J for its copy J, which the updates in Receber and Pagar depend
    // on.
    qint64 p = 10;
    while (p <= maior)
        p *= 10;
    return p;
}

// The copies' days: each copy J of a row moves its dates by the same number of days, between -120
// and +120, a different one for neighbouring copies.
const char* kDeslocamento = "'+' || (((N.J * 37) % 241) - 120) || ' days'";

QString expressaoData(const QString& coluna)
{
    // The length tells a bare date from one with a time: '2026-03-01' has 10 characters and goes
    // through DATE, a longer text goes through DATETIME, since DATE would cut the time off.
    return QStringLiteral("CASE WHEN X.%1 IS NULL THEN NULL WHEN LENGTH(X.%1) > 10 THEN DATETIME(X.%1, %2)"
                          " ELSE DATE(X.%1, %2) END")
        .arg(coluna, QLatin1String(kDeslocamento));
}

// Copies of the rows of one table hanging on the model titles (key column `chaveTitulo`), copy J
// under title key + J × passoTitulo; a table's own integer key moves by its own step.
void copiaTabela(TEngine* db, const QString& schema, const QString& tabela, const QString& chaveTitulo, qint64 passoTitulo,
                 int copias)
{
    const QList<TColuna> cs = colunas(db, schema, tabela);
    const QString nome = QStringLiteral("%1.%2").arg(schema, tabela);
    // Counts the columns of the primary key. Only a key of a single column gets a step of its own
    // below; in a composite key, the title's column is what sets the copies of a row apart.
    int chaves = 0;
    for (const TColuna& c : cs)
        chaves += c.chave > 0 ? 1 : 0;
    QStringList nomes;
    QStringList valores;
    for (const TColuna& c : cs) {
        nomes << c.nome;
        // The title's column is tested first, because it may also be the table's only key: it must
        // move by the title's step, or the copied row would hang on another title. With a step of
        // 10000, copy 2 of a row of title 3612 goes to 23612, the key that copy 2 of the title
        // itself gets. An integer key of the table's own moves by a step measured on that table,
        // and what is neither a key of these kinds nor a date is copied as it stands.
        if (c.nome.compare(chaveTitulo, Qt::CaseInsensitive) == 0)
            valores << QStringLiteral("X.%1 + N.J * %2").arg(c.nome).arg(passoTitulo);
        else if (chaves == 1 && c.chave == 1 && c.tipo.contains(u"INT"))
            valores << QStringLiteral("X.%1 + N.J * %2").arg(c.nome).arg(passo(db, nome, c.nome));
        else if (c.tipo.startsWith(u"DATE"))
            valores << expressaoData(c.nome);
        else
            valores << QStringLiteral("X.%1").arg(c.nome);
    }
    // The join with N gives one row per model row and J from 1 to copias. The filter on
    // MODELO_REGISTRO keeps the source to the model titles' rows, whatever copies already exist.
    // OR IGNORE drops a copy that breaks a unique key, as happens with a lone text key, which is
    // copied unchanged. The first arg fills only %1; the second fills the other four in one pass,
    // so the SQL built above is not searched for markers again.
    suitedb::ExecScript(db, QStringLiteral("WITH RECURSIVE N(J) AS (SELECT 1 UNION ALL SELECT J + 1 FROM N WHERE J < %1)"
                                           " INSERT OR IGNORE INTO %2 (%3) SELECT %4 FROM %2 X, N"
                                           " WHERE X.%5 IN (SELECT K FROM temp.MODELO_REGISTRO)")
                                .arg(copias)
                                .arg(nome, nomes.join(u','), valores.join(u','), chaveTitulo));
}

// Copies every title of the table with the rows that hang on it; answers the step of the keys.
qint64 copia(TEngine* db, const QString& schema, const QString& tabela, const QString& chave, int n)
{
    const QString nome = QStringLiteral("%1.%2").arg(schema, tabela);
    const int modelos = suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(nome)).toInt();
    // Copies per model, rounded up, so the total may pass n by less than one round of models: with
    // n = 1000 and 12 models, 999 / 12 = 83 copies, 1008 titles in all. With n at or below the
    // number of models the result is 0, and std::max does the same for a negative n. The test on
    // modelos avoids a division by zero.
    const int copias = modelos > 0 ? std::max(0, (n - modelos + modelos - 1) / modelos) : 0;
    const qint64 p = passo(db, nome, chave);
    // The model keys are fixed before the first insert. The DROP at the start clears a table left
    // on this connection by a run that stopped halfway.
    suitedb::ExecScript(db, QStringLiteral("DROP TABLE IF EXISTS temp.MODELO_REGISTRO;"
                                           "CREATE TEMP TABLE MODELO_REGISTRO (K INTEGER PRIMARY KEY);"
                                           "INSERT INTO temp.MODELO_REGISTRO SELECT %1 FROM %2;")
                                .arg(chave, nome));
    // The recursive N in copiaTabela yields J = 1 before it tests its limit, so a call with 0
    // copies would still make one.
    if (copias > 0) {
        for (const auto& [s, t] : tabelasCom(db, chave, tabela))
            copiaTabela(db, s, t, chave, p, copias);
        copiaTabela(db, schema, tabela, chave, p, copias);
    }
    suitedb::ExecScript(db, QStringLiteral("DROP TABLE temp.MODELO_REGISTRO;"));
    return p;
}

// Rates of the currencies over the year of the copies' dates, a day without a rate (0) among
// them; and an index that is none of the configured currencies, with its own rates.
void cotacoes(TEngine* db)
{
    // D runs from 0 to 60 in steps of 7 days, from 2026-03-01 to 2027-04-25. For index 2 at I = 4
    // the rate is 5.01 + 4 × 0.0137 = 5.0648; for index 3 the rate is 0 when I % 13 = 5, first at
    // I = 5, on 2026-04-05. The extra zero on 2026-12-16 falls between two weekly days. OR IGNORE
    // leaves a rate that is already there as it was; the holidays are inserted without it.
    suitedb::ExecScript(db, QStringLiteral(
        "INSERT OR IGNORE INTO KORVU_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA, CIFRA) VALUES (7, 'UFIR', ',0.0000', 'UFIR');"
        "WITH RECURSIVE D(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM D WHERE I < 60)"
        " INSERT OR IGNORE INTO KORVU_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR)"
        " SELECT X.INDICE, DATE('2026-03-01', '+' || (D.I * 7) || ' days'),"
        "        CASE WHEN X.INDICE = 3 AND D.I % 13 = 5 THEN 0 ELSE X.BASE + (D.I % 9) * 0.0137 END"
        "   FROM D, (SELECT 2 INDICE, 5.01 BASE UNION ALL SELECT 3, 5.87 UNION ALL SELECT 7, 3.9) X;"
        "INSERT OR IGNORE INTO KORVU_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, '2026-12-16', 0);"
        "INSERT INTO KORVU_FIN.FERIADO (DATA, CODIGO_EMPRESA, DESCRICAO) VALUES ('2026-11-20', 1, 'Consciência Negra'),"
        " ('2026-12-25', NULL, 'Natal'), ('2027-01-01', NULL, 'Confraternização'), ('2026-10-12', 4, 'Padroeira');"));
}

}  // namespace

// Works in two transactions: the first makes the copies and varies the titles' own columns, the
// second adds rows in the tables around them, choosing by the values the first one left.
void Receber(TEngine* db, int n)
{
    // This transaction stays open across the calls below and ends with the COMMIT at the end of
    // the update script, so a return in between would leave it open.
    suitedb::ExecScript(db, QStringLiteral("BEGIN"));
    cotacoes(db);
    // The updates that follow take J as key / p and need key >= p as well, which leaves the models
    // alone. Their order counts: copy 159 fits both currency rules (159 % 11 = 5, 159 % 19 = 7)
    // and keeps index 7, as the second wants index 1. The gain or loss reads DATA_EMISSAO before
    // it is cleared and VALOR before it is raised: copy 3 of an open title of 100.00 gets 5.00,
    // then its value becomes 130.00.
    const qint64 p = copia(db, QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_RECEBER"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), n);
    // Copy J (key / step): some in the index outside the currencies, some with an exchange gain or
    // loss, some without an issue date, the values apart.
    suitedb::ExecScript(db, QStringLiteral(
        "UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_INDICE = 7 WHERE SEQUENCIAL_TITULO_RECEBER >= %1"
        " AND (SEQUENCIAL_TITULO_RECEBER / %1) % 11 = 5 AND CODIGO_INDICE = 1;"
        "UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_INDICE = 3 WHERE SEQUENCIAL_TITULO_RECEBER >= %1"
        " AND (SEQUENCIAL_TITULO_RECEBER / %1) % 19 = 7 AND CODIGO_INDICE = 1;"
        "UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR_LUCRO_PERDA = ROUND(VALOR * 0.05, 2),"
        " CODIGO_INDICE_LUCRO_PERDA = CASE WHEN CODIGO_INDICE = 2 THEN 1 ELSE 2 END, DATA_LUCRO_PERDA = DATE(DATA_EMISSAO, '+10 days')"
        " WHERE SEQUENCIAL_TITULO_RECEBER >= %1 AND (SEQUENCIAL_TITULO_RECEBER / %1) % 13 = 3;"
        "UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_EMISSAO = NULL"
        " WHERE SEQUENCIAL_TITULO_RECEBER >= %1 AND (SEQUENCIAL_TITULO_RECEBER / %1) % 17 = 1;"
        "UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR = VALOR + ((SEQUENCIAL_TITULO_RECEBER / %1) % 7) * 10"
        " WHERE SEQUENCIAL_TITULO_RECEBER >= %1 AND DATA_BAIXA IS NULL;"
        "COMMIT")
                                .arg(p));
    // What the demo has little of, on copies picked by J: settlements in part at the bank, by
    // cheque and by cancellation, one dated after the list's day, titles settled in full with their
    // row or without any, boletos, inconsistencies, the invoice with its return, the export order.
    const QString copia = QStringLiteral("T.SEQUENCIAL_TITULO_RECEBER >= %1 AND (T.SEQUENCIAL_TITULO_RECEBER / %1) % ").arg(p);
    // Here %1 is the text in copia, which ends in a modulus sign, so "%1 7 = 2" reads as J % 7 =
    // 2; its key >= p also keeps models, whose J is 0, out of tests such as J % 10 = 0. The
    // inserts want DATA_BAIXA IS NULL and so come before the updates that fill it. Copy 98 fits
    // both of those updates (98 % 5 = 3, 98 % 29 = 11) and keeps the first one's VALOR + 1.5. The
    // second writes no settlement row. MAX keeps the sequence from going back.
    suitedb::ExecScript(db, QStringLiteral(
        "BEGIN;"
        "INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,"
        " VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA)"
        " SELECT T.SEQUENCIAL_TITULO_RECEBER, T.SEQUENCIAL_TITULO_RECEBER, 11, ROUND(T.VALOR * 0.3, 2), ROUND(T.VALOR * 0.3, 2), 0, 0, 0, 0,"
        " DATE(IFNULL(T.DATA_EMISSAO, T.DATA_VENCIMENTO), '+20 days') FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 7 = 2 AND T.DATA_BAIXA IS NULL;"
        "INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO,"
        " ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2)"
        " SELECT T.SEQUENCIAL_TITULO_RECEBER, 13, DATE(T.DATA_VENCIMENTO, '-3 days'), ROUND(T.VALOR * 0.2, 2), ROUND(T.VALOR * 0.2, 2), 0, 0, 0, 0"
        " FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 9 = 4 AND T.DATA_BAIXA IS NULL;"
        "INSERT INTO KORVU_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1,"
        " ACRESCIMO2, DESCONTO1, DESCONTO2, DATA)"
        " SELECT T.SEQUENCIAL_TITULO_RECEBER, 19, ROUND(T.VALOR * 0.1, 2), 0, 0, 0, 0, 0, DATE(T.DATA_VENCIMENTO, '-10 days')"
        " FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 23 = 6 AND T.DATA_BAIXA IS NULL"
        " UNION ALL SELECT T.SEQUENCIAL_TITULO_RECEBER, 12, ROUND(T.VALOR * 0.25, 2), ROUND(T.VALOR * 0.25, 2), 0, 0, 0, 0, '2026-12-20'"
        " FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 19 = 4 AND T.DATA_BAIXA IS NULL"
        " UNION ALL SELECT T.SEQUENCIAL_TITULO_RECEBER, 12, T.VALOR, T.VALOR + 1.5, 1.5, 0, 0, 0, DATE(T.DATA_VENCIMENTO, '-2 days')"
        " FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 5 = 3 AND T.DATA_BAIXA IS NULL;"
        "UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_BAIXA = DATE(DATA_VENCIMENTO, '-2 days'), VALOR_RECEBIDO = VALOR + 1.5, CODIGO_TIPO_BAIXA = 12"
        " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT T.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 5 = 3)"
        " AND DATA_BAIXA IS NULL;"
        "UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_BAIXA = DATE(DATA_VENCIMENTO, '-1 day'), VALOR_RECEBIDO = VALOR, CODIGO_TIPO_BAIXA = 12"
        " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT T.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 29 = 11)"
        " AND DATA_BAIXA IS NULL;"
        "INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, VALOR_BOLETO)"
        " SELECT T.SEQUENCIAL_TITULO_RECEBER, 'Boleto' || T.SEQUENCIAL_TITULO_RECEBER || '.pdf', T.VALOR FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 4 = 1;"
        "INSERT INTO KORVU_FIN.TITULO_RECEB_INCONSISTENCIA (SEQUENCIAL_TITULO_RECEBER, MENSAGEM)"
        " SELECT T.SEQUENCIAL_TITULO_RECEBER, 'Conta de cobrança sem homologação' FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 8 IN (1, 2);"
        "INSERT INTO KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_PEDIDO)"
        " SELECT T.SEQUENCIAL_TITULO_RECEBER, 3603, NULL FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 10 = 0"
        " UNION ALL SELECT T.SEQUENCIAL_TITULO_RECEBER, NULL, 3601 FROM KORVU_FIN.TITULO_RECEBER T WHERE %1 10 = 5;"
        // the settlement rows above took their keys from the table; the module's next one follows them
        "UPDATE KORVU.SEQUENCIA SET VALOR = MAX(VALOR, (SELECT IFNULL(MAX(SEQUENCIAL_RECEBIMENTO_FATURA), 0)"
        " FROM KORVU_FIN.RECEBIMENTO_FATURA)) WHERE NOME = 'SQ_RECEBIMENTO_FATURA';"
        "COMMIT")
                                .arg(copia));
}

// Follows the same two transactions as Receber, with the payables' tables and remainders of their
// own.
void Pagar(TEngine* db, int n)
{
    suitedb::ExecScript(db, QStringLiteral("BEGIN"));
    cotacoes(db);
    const qint64 p = copia(db, QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_PAGAR"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), n);
    // Index 2 given here is what later lets a copy take an exchange contract: copy 13 fits both
    // rules (13 % 9 = 4, 13 % 4 = 1).
    suitedb::ExecScript(db, QStringLiteral(
        "UPDATE KORVU_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR >= %1"
        " AND (SEQUENCIAL_TITULO_PAGAR / %1) % 9 = 4 AND CODIGO_INDICE = 1;"
        "UPDATE KORVU_FIN.TITULO_PAGAR SET VALOR = VALOR + ((SEQUENCIAL_TITULO_PAGAR / %1) % 7) * 10"
        " WHERE SEQUENCIAL_TITULO_PAGAR >= %1 AND DATA_BAIXA IS NULL;"
        "COMMIT")
                                .arg(p));
    // What the demo has little of, on copies picked by J: payments in part (by a bank movement,
    // dated by it or on their own day; on an invoice), titles paid in full, a reversal, approvals,
    // a second modality, titles in a payment without return, exchange contracts, the invoice of
    // an export order.
    const QString copia = QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR >= %1 AND (T.SEQUENCIAL_TITULO_PAGAR / %1) % ").arg(p);
    // Order matters here too. Titles paid in full (J % 6 = 2) are closed before the invoice
    // payments are chosen, so copy 38, which also has 38 % 7 = 3, gets none. Reversals read
    // PAGAMENTO_TITULO and follow its inserts: a payment of 400.00 gives -200.00. Approval 'A'
    // goes only to titles that also get 'V'. EXISTS avoids due dates with a null invoice key. The
    // space after the modulus sign in copia keeps the second arg from taking "% 6" for a marker;
    // %2 is the step, which keeps the models' contracts out of the ORIGEM update.
    suitedb::ExecScript(db, QStringLiteral(
        "BEGIN;"
        "INSERT INTO KORVU_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO,"
        " CODIGO_TIPO_BAIXA, DATA)"
        " SELECT CASE WHEN (T.SEQUENCIAL_TITULO_PAGAR / 7) % 2 = 0 THEN (SELECT MIN(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KORVU_FIN.MOVIMENTO_BANCARIO)"
        "        ELSE (SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KORVU_FIN.MOVIMENTO_BANCARIO) END, T.SEQUENCIAL_TITULO_PAGAR,"
        " ROUND(T.VALOR * 0.4, 2), ROUND(T.VALOR * 0.4, 2), 1,"
        " CASE WHEN (T.SEQUENCIAL_TITULO_PAGAR / 3) % 2 = 0 THEN NULL ELSE DATE(T.DATA_VENCIMENTO, '-5 days') END"
        " FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 6 = 1 AND T.DATA_BAIXA IS NULL"
        " UNION ALL SELECT (SELECT MIN(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KORVU_FIN.MOVIMENTO_BANCARIO), T.SEQUENCIAL_TITULO_PAGAR,"
        " T.VALOR, T.VALOR, 1, DATE(T.DATA_VENCIMENTO, '-1 day') FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 6 = 2 AND T.DATA_BAIXA IS NULL;"
        "UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = DATE(DATA_VENCIMENTO, '-1 day'), VALOR_PAGO = VALOR"
        " WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT T.SEQUENCIAL_TITULO_PAGAR FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 6 = 2) AND DATA_BAIXA IS NULL;"
        "INSERT INTO KORVU_FIN.PAGAMENTO_FATURA (SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO)"
        " SELECT T.SEQUENCIAL_TITULO_PAGAR, 1, DATE(T.DATA_VENCIMENTO, '-8 days'), ROUND(T.VALOR * 0.25, 2), ROUND(T.VALOR * 0.25, 2)"
        " FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 7 = 3 AND T.DATA_BAIXA IS NULL;"
        "INSERT OR IGNORE INTO KORVU_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, DATA) VALUES (990001, '2026-11-30');"
        "INSERT INTO KORVU_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO,"
        " CODIGO_TIPO_BAIXA, VALOR_LIQUIDO)"
        " SELECT 990001, P.SEQUENCIAL_TITULO_PAGAR, P.SEQUENCIAL_MOVIMENTO_BANCARIO, 1, -ROUND(P.VALOR_LIQUIDO / 2, 2)"
        " FROM KORVU_FIN.PAGAMENTO_TITULO P JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
        " WHERE %1 11 = 1;"
        "INSERT INTO KORVU_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)"
        " SELECT T.SEQUENCIAL_TITULO_PAGAR, 'V', 'FINANCEIRO', DATETIME(T.DATA_EMISSAO, '+1 day', '+9 hours') FROM KORVU_FIN.TITULO_PAGAR T"
        " WHERE %1 3 = 0"
        " UNION ALL SELECT T.SEQUENCIAL_TITULO_PAGAR, 'A', 'KORVU', DATETIME(T.DATA_EMISSAO, '+2 days', '+15 hours')"
        " FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 3 = 0 AND (T.SEQUENCIAL_TITULO_PAGAR / 5) % 2 = 0;"
        "INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, VALOR, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)"
        " SELECT T.SEQUENCIAL_TITULO_PAGAR, ROUND(T.VALOR / 2, 2), '41', 'TED' FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 5 = 2;"
        "INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR)"
        " SELECT (SELECT MIN(SEQUENCIAL_PAGAMENTO) FROM KORVU_FIN.PAGAMENTO_ELETRONICO), T.SEQUENCIAL_TITULO_PAGAR"
        " FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 8 = 3;"
        "INSERT INTO KORVU_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, NUMERO_CONTRATO, VALOR_CAMBIO, DATA)"
        " SELECT T.SEQUENCIAL_TITULO_PAGAR, T.SEQUENCIAL_TITULO_PAGAR, 'CC-' || T.SEQUENCIAL_TITULO_PAGAR, 5.3312, T.DATA_EMISSAO"
        " FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 4 = 1 AND T.CODIGO_INDICE = 2;"
        "UPDATE KORVU_FIN.TITULO_PAGAR SET ORIGEM = 'T', ID_CONTRATO_CAMBIO = SEQUENCIAL_TITULO_PAGAR"
        " WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVU_FIN.CONTRATO_CAMBIO) AND SEQUENCIAL_TITULO_PAGAR >= %2;"
        "INSERT INTO KORVU_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO, VALOR)"
        " SELECT (SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KORVU_MAT.NOTA_ENTRADA_INVOICE), T.SEQUENCIAL_TITULO_PAGAR, T.DATA_VENCIMENTO, T.VALOR"
        " FROM KORVU_FIN.TITULO_PAGAR T WHERE %1 10 = 7 AND EXISTS (SELECT 1 FROM KORVU_MAT.NOTA_ENTRADA_INVOICE);"
        "COMMIT")
                                .arg(copia)
                                .arg(p));
}

}  // namespace RegistroGrande
