/*
 * Takes the contents of a whole database as text, one entry per table, so that a test can compare
 * the state before and after an action. The engine's kind decides how tables are listed; rows are
 * read by one helper and sorted, and DiferencasRetrato reports the tables whose text changed.
 */
#include "support/RetratoBanco.h"

#include "support/TestDatabase.h"

#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"

namespace {

// Joins the columns of a row with '|', so a query of one column gives the bare values, which is
// how the table names are listed. An error replaces the rows read so far with a single "erro: "
// line.
QStringList linhasRetrato(TEngine* db, const QString& sql)
{
    QStringList linhas;
    try {
        const auto st = db->Prepare(sql);
        while (st->Step()) {
            QStringList colunas;
            for (int c = 0, n = st->ColumnCount(); c < n; ++c) {
                const QVariant v = st->Value(c);
                // Keeps a null apart from an empty string, which would otherwise give the same
                // text.
                colunas << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            linhas << colunas.join(u'|');
        }
    } catch (const Exception& e) {
        return {QStringLiteral("erro: ") + e.Message};
    }
    return linhas;
}

}  // namespace

TRetratoBanco RetratoBanco(const TestDatabase& db) { return RetratoBanco(db.Handle()); }

TRetratoBanco RetratoBanco(TEngine* db)
{
    TRetratoBanco retrato;
    if (db->Kind() == u"postgresql") {
        // Every table of the database's schemas; the sessions' rows (korvu_sessao: their key lists and
        // work rows, the embedded engine's temporary tables) are each session's own.
        const QStringList tabelas = linhasRetrato(
            db, QStringLiteral("SELECT table_schema || '.' || table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE'"
                               " AND table_schema NOT IN ('pg_catalog', 'information_schema', 'korvu_sessao') AND table_schema NOT LIKE 'pg\\_%'"
                               " ORDER BY 1"));
        for (const QString& tabela : tabelas) {
            QStringList linhas = linhasRetrato(db, QStringLiteral("SELECT * FROM %1").arg(tabela));
            // SELECT * promises no order, so unsorted rows could differ between two equal states.
            linhas.sort();
            retrato.insert(tabela, linhas.join(u'\n'));
        }
        return retrato;
    }
    for (const QString& banco : linhasRetrato(db, QStringLiteral("SELECT name FROM pragma_database_list WHERE name <> 'temp'"))) {
        // SEQUENCIA is left out, so a key counter that moved is no difference by itself.
        const QStringList tabelas = linhasRetrato(
            db, QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
                                        " AND UPPER(name) <> 'SEQUENCIA' ORDER BY name")
                             .arg(banco));
        for (const QString& tabela : tabelas) {
            QStringList linhas = linhasRetrato(db, QStringLiteral("SELECT * FROM \"%1\".\"%2\"").arg(banco, tabela));
            linhas.sort();
            retrato.insert(banco + u'.' + tabela, linhas.join(u'\n'));
        }
    }
    return retrato;
}

QStringList DiferencasRetrato(const TRetratoBanco& antes, const TRetratoBanco& depois)
{
    QStringList diferencas;
    QStringList tabelas = antes.keys() + depois.keys();
    tabelas.removeDuplicates();
    tabelas.sort();
    for (const QString& t : tabelas) {
        // A table missing on one side reads as empty text, so it equals an empty table on the
        // other.
        const QString a = antes.value(t), d = depois.value(t);
        if (a == d)
            continue;
        const QStringList la = a.split(u'\n'), ld = depois.value(t).split(u'\n');
        QStringList novas, sumidas;
        for (const QString& l : ld)
            if (!la.contains(l))
                novas << l;
        for (const QString& l : la)
            if (!ld.contains(l))
                sumidas << l;
        // Shows up to three rows each way. A change only in how often a row repeats leaves both
        // lists empty, yet the table is still reported.
        diferencas << QStringLiteral("%1: +[%2] -[%3]").arg(t, novas.mid(0, 3).join(QStringLiteral("; ")), sumidas.mid(0, 3).join(QStringLiteral("; ")));
    }
    return diferencas;
}
