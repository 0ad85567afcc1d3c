/*
 * Answers a text column's length from the schema files kept as program resources. The first
 * question about a schema parses its whole file into a map keyed TABLE.COLUMN; later ones only
 * look the key up, in a cache that lasts as long as the process and is guarded by one mutex.
 */
#include "suitedb/TamanhoColuna.h"

#include "suitedb/TabelasEsquema.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace suitedb {

namespace {

QHash<QString, int> lidos(const QString& schema)
{
    QHash<QString, int> tamanhos;
    QFile f(QStringLiteral(":/suitedb/schema/%1.sql").arg(schema));
    if (!f.open(QIODevice::ReadOnly))
        return tamanhos;
    // Anchored at the start, so only the column's own type counts: VARCHAR2(512) NOT NULL gives
    // 512, NUMBER(15,2) makes no entry.
    static const QRegularExpression texto(QStringLiteral("^\\s*(?:N?VARCHAR2?|N?CHAR|CHARACTER VARYING)\\s*\\(\\s*(\\d+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const TTabelaEsquema& t : TabelasDoArquivo(QString::fromUtf8(f.readAll())))
        for (const TColunaEsquema& c : t.Colunas) {
            const QRegularExpressionMatch m = texto.match(c.Definicao);
            if (m.hasMatch())
                tamanhos.insert(t.Tabela + u'.' + c.Nome, m.captured(1).toInt());
        }
    return tamanhos;
}

}  // namespace

int TamanhoDaColuna(const QString& schema, const QString& tabela, const QString& coluna)
{
    static QMutex trava;
    static QHash<QString, QHash<QString, int>> porSchema;
    const QMutexLocker guarda(&trava);
    // A key of its own: the caller's text may be a literal of a library that is unloaded later.
    const QString maiusculo = schema.toUpper();
    const QString s(maiusculo.constData(), maiusculo.size());
    // A file that cannot be opened is cached as an empty map: its columns answer 0 and it is not
    // tried again.
    auto it = porSchema.find(s);
    if (it == porSchema.end())
        it = porSchema.insert(s, lidos(s));
    return it->value(tabela.toUpper() + u'.' + coluna.toUpper(), 0);
}

}  // namespace suitedb
