/*
 * Walks the tables of the SQLite database schema by schema, rounds each one's decimals in place,
 * then empties its counterpart on the server and refills it row by row. Everything on the server
 * happens in one transaction, and the sequences are moved last, before the commit. A failure rolls
 * the server back and reaches the caller, but the rounding already written to SQLite is not undone
 * here.
 */
#include "support/postgresql/CopiaParaServidor.h"

#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/postgresql/EsquemaPostgres.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Reads to the end before returning, so a caller can loop over the list and change tables with no
// cursor left open. An invalid QVariant means the statement has no parameter.
QStringList coluna0(TEngine* db, const QString& sql, const QVariant& parametro = QVariant())
{
    QStringList out;
    auto st = db->Prepare(sql);
    if (parametro.isValid())
        st->Bind(1, parametro);
    while (st->Step())
        out << st->Value(0).toString();
    return out;
}

void copiaTabela(TEngine* sqlite, TEngine* servidor, const QString& schema, const QString& tabela)
{
    const QString destino = suitedb::postgresql::TabelaPostgres(schema, tabela);
    // to_regclass gives null for a name the server does not know, so a table that exists only on
    // SQLite is skipped without an error.
    if (coluna0(servidor, QStringLiteral("SELECT to_regclass(?1) IS NOT NULL"), destino).value(0) != u"1")
        return;
    // the server computes its generated columns itself
    const QString semSchema = destino.section(u'.', 1);
    // PostgreSQL refuses an explicit value for these columns. Names are kept in upper case to
    // match the upper-cased SQLite names below.
    const QSet<QString> geradas = [&] {
        auto st = servidor->Prepare(QStringLiteral("SELECT upper(column_name) FROM information_schema.columns"
                                                   " WHERE table_schema = ?1 AND table_name = ?2 AND is_generated = 'ALWAYS'"));
        st->Bind(1, destino.section(u'.', 0, 0));
        st->Bind(2, semSchema);
        QSet<QString> s;
        while (st->Step())
            s.insert(st->Value(0).toString());
        return s;
    }();
    // what the schema itself put there (KORVU.DUAL's row) comes from SQLite as well
    servidor->Execute(QStringLiteral("DELETE FROM %1").arg(destino));
    auto leitura = sqlite->Prepare(QStringLiteral("SELECT * FROM %1.%2").arg(schema, tabela));
    QList<int> indices;
    QStringList colunas, marcas;
    std::unique_ptr<TEngineStatement> insercao;
    while (leitura->Step()) {
        // Built at the first row, so an empty source table only leaves its target emptied.
        if (!insercao) {
            for (int i = 0; i < leitura->ColumnCount(); ++i) {
                const QString c = leitura->ColumnName(i).toUpper();
                if (geradas.contains(c))
                    continue;
                // With columns A, B, C and B generated, indices is 0, 2 while the markers are ?1,
                // ?2: C is read at position 2 and bound as parameter 2.
                indices << i;
                colunas << c.toLower();
                marcas << QStringLiteral("?%1").arg(colunas.size());
            }
            insercao = servidor->Prepare(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(destino, colunas.join(u','), marcas.join(u',')));
        }
        QStringList valores;
        for (int k = 0; k < indices.size(); ++k) {
            insercao->Bind(k + 1, leitura->Value(indices[k]));
            valores << colunas[k] + u'=' + leitura->Value(indices[k]).toString();
        }
        try {
            insercao->Step();
        } catch (const EDatabaseError& e) {
            // Adds the table and the row's values to the message and keeps the error's class.
            throw EDatabaseError(QStringLiteral("%1 (%2): %3").arg(destino, valores.join(u','), e.Message), e.Classe);
        }
        insercao->Reset();
    }
}

// The decimals a NUMBER(p,s) column keeps: the server (as Oracle) rounds a value to them when it
// is written, SQLite keeps it whole; the register is made the same on both before it is copied.
void arredondaAsEscalas(TEngine* sqlite, const QString& schema, const QString& tabela)
{
    static const QRegularExpression escala(QStringLiteral("^(?:NUMBER|NUMERIC|DECIMAL)\\s*\\(\\s*\\d+\\s*,\\s*(\\d+)\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    auto info = sqlite->Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2)"));
    info->Bind(1, tabela);
    info->Bind(2, schema);
    QStringList atribuicoes, condicoes;
    while (info->Step()) {
        // NUMBER(10,2) captures 2, so 12.348 becomes 12.35. A type without a scale, such as
        // NUMBER(10), does not match and its column is left alone.
        const QRegularExpressionMatch m = escala.match(info->Value(1).toString().trimmed());
        if (!m.hasMatch())
            continue;
        const QString c = info->Value(0).toString();
        atribuicoes << QStringLiteral("%1 = ROUND(%1, %2)").arg(c, m.captured(1));
        condicoes << QStringLiteral("%1 <> ROUND(%1, %2)").arg(c, m.captured(1));
    }
    // Ends the read of the table's description before the table is written.
    info.reset();
    if (!atribuicoes.isEmpty())
        sqlite->Execute(QStringLiteral("UPDATE %1.%2 SET %3 WHERE %4").arg(schema, tabela, atribuicoes.join(u','), condicoes.join(QStringLiteral(" OR "))));
}

}  // namespace

void CopiaParaOServidor(TEngine* sqlite, TEngine* servidor)
{
    // SET LOCAL lasts only until the transaction ends, so it must follow Begin. With foreign keys
    // quiet, tables can be copied in any order.
    servidor->Begin();
    try {
        servidor->Execute(QStringLiteral("SET LOCAL session_replication_role = replica"));
        for (const QString& schema : QStringList{QStringLiteral("main")} + suitedb::Schemas())
            for (const QString& tabela :
                 coluna0(sqlite, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'").arg(schema))) {
                const QString t = tabela.toUpper();
                if (t == u"SCHEMA_VERSION" || (schema == u"KORVU" && t == u"SEQUENCIA"))
                    continue;
                // Must come before the copy, which reads the rounded values back from SQLite.
                arredondaAsEscalas(sqlite, schema, tabela);
                copiaTabela(sqlite, servidor, schema == u"main" ? QStringLiteral("MAIN") : schema, t);
            }
        // the next key of each sequence is the one SQLite would give
        auto seq = sqlite->Prepare(QStringLiteral("SELECT NOME, VALOR FROM KORVU.SEQUENCIA"));
        while (seq->Step()) {
            const QString nome = QStringLiteral("korvu.") + seq->Value(0).toString().toLower();
            // After setval with 41, a sequence that steps by 1 gives 42 next. Zero or less means
            // no key was taken, and the sequence keeps its start.
            const qint64 valor = seq->Value(1).toLongLong();
            if (valor <= 0 || coluna0(servidor, QStringLiteral("SELECT to_regclass(?1) IS NOT NULL"), nome).value(0) != u"1")
                continue;
            auto st = servidor->Prepare(QStringLiteral("SELECT setval(?1, ?2)"));
            st->Bind(1, nome);
            st->Bind(2, valor);
            st->Step();
        }
        servidor->Commit();
    } catch (...) {
        servidor->Rollback();
        throw;
    }
}
