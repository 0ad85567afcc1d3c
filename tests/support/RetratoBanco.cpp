#include "support/RetratoBanco.h"

#include "support/TestDatabase.h"

#include <sqlite3.h>

namespace {

QStringList linhasRetrato(sqlite3* db, const QString& sql)
{
    QStringList linhas;
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("erro: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList colunas;
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
            colunas << (sqlite3_column_type(st, c) == SQLITE_NULL
                            ? QStringLiteral("<null>")
                            : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        linhas << colunas.join(u'|');
    }
    sqlite3_finalize(st);
    return linhas;
}

}  // namespace

TRetratoBanco RetratoBanco(const TestDatabase& db) { return RetratoBanco(db.Handle()); }

TRetratoBanco RetratoBanco(sqlite3* db)
{
    TRetratoBanco retrato;
    for (const QString& banco : linhasRetrato(db, QStringLiteral("SELECT name FROM pragma_database_list WHERE name <> 'temp'"))) {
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
        diferencas << QStringLiteral("%1: +[%2] -[%3]").arg(t, novas.mid(0, 3).join(QStringLiteral("; ")), sumidas.mid(0, 3).join(QStringLiteral("; ")));
    }
    return diferencas;
}
