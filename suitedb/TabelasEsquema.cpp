/*
 * Reads table definitions out of schema SQL in one forward scan, without a full parser.
 * TabelasDoArquivo finds a CREATE TABLE, follows its parentheses to split the column list, then
 * drops the table constraints and cuts what remains into names and definitions. Schema, table and
 * column names come out in upper case, so callers can compare them directly. The renamed columns
 * are fixed data, separate from the scan.
 */
#include "suitedb/TabelasEsquema.h"

#include "platform/core/Exception.h"
#include "platform/data/TrechoSql.h"

#include <QRegularExpression>

namespace suitedb {

namespace {

// The word boundary keeps columns whose names merely begin with a keyword: CHECKED INTEGER is a
// column, CHECK (X > 0) a constraint.
bool ehRestricaoDeTabela(const QString& item)
{
    static const QRegularExpression restricao(QStringLiteral("^(PRIMARY|UNIQUE|CHECK|FOREIGN|CONSTRAINT)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    return restricao.match(item).hasMatch();
}

}  // namespace

QList<TTabelaEsquema> TabelasDoArquivo(const QString& sql)
{
    static const QRegularExpression inicio(
        QStringLiteral("\\bCREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(?:(\\w+)\\s*\\.\\s*)?(\\w+)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    QList<TTabelaEsquema> tabelas;
    qsizetype i = 0;
    while (i < sql.size()) {
        // Comments and quoted texts are skipped whole: a statement inside them is no statement.
        const qsizetype fim = TrechoSql::Fim(sql, i);
        if (fim > i) {
            i = fim;
            continue;
        }
        // A statement starts with its C: the expression is not tried at every character (a try costs
        // about as much as reading the whole text, and a schema file has tens of thousands of them).
        const QChar c = sql.at(i);
        if (c != u'C' && c != u'c') {
            ++i;
            continue;
        }
        // Anchored, the match must begin at i; otherwise it could find a later CREATE TABLE and
        // jump over the comments and quoted texts in between.
        const QRegularExpressionMatch m = inicio.match(sql, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) {
            ++i;
            continue;
        }
        TTabelaEsquema tabela;
        tabela.Schema = m.captured(1).isEmpty() ? QStringLiteral("MAIN") : m.captured(1).toUpper();
        tabela.Tabela = m.captured(2).toUpper();
        // The items between the parentheses, split at the commas outside nested ones.
        QStringList itens;
        // The match ends just past the opening parenthesis, so the first item starts here and the
        // depth is already 1.
        qsizetype j = m.capturedEnd();
        qsizetype inicioItem = j;
        int nivel = 1;
        while (nivel > 0) {
            if (j >= sql.size())
                throw Exception(QStringLiteral("Arquivo de esquema: a tabela %1.%2 não tem o parêntese que fecha suas colunas")
                                    .arg(tabela.Schema, tabela.Tabela));
            const qsizetype fimTrecho = TrechoSql::Fim(sql, j);
            if (fimTrecho > j) {
                j = fimTrecho;
                continue;
            }
            // In VALOR NUMBER(15,2), DATA DATE the first comma is met at depth 2 and stays in its
            // item; the second, at depth 1, splits. No comma follows the last item, so the closing
            // parenthesis adds it.
            const QChar c = sql.at(j);
            if (c == u'(') {
                ++nivel;
            } else if (c == u')') {
                if (--nivel == 0)
                    itens << sql.mid(inicioItem, j - inicioItem);
            } else if (c == u',' && nivel == 1) {
                itens << sql.mid(inicioItem, j - inicioItem);
                inicioItem = j + 1;
            }
            ++j;
        }
        for (const QString& item : itens) {
            const QString texto = TrechoSql::SemComentarios(item);
            if (texto.isEmpty() || ehRestricaoDeTabela(texto))
                continue;
            // VALOR NUMBER(15,2) gives the name VALOR and the definition NUMBER(15,2); a column
            // without a type gets an empty definition.
            const qsizetype espaco = texto.indexOf(u' ');
            QString nome = espaco < 0 ? texto : texto.left(espaco);
            if (nome.size() > 1 && (nome.startsWith(u'"') || nome.startsWith(u'`') || nome.startsWith(u'[')))
                nome = nome.mid(1, nome.size() - 2);
            tabela.Colunas << TColunaEsquema{nome.toUpper(), espaco < 0 ? QString() : texto.mid(espaco + 1)};
        }
        tabelas << tabela;
        // j is already past the closing parenthesis, so the table's body is not scanned twice.
        i = j;
    }
    return tabelas;
}

const QList<TColunaRenomeada>& ColunasRenomeadas()
{
    static const QList<TColunaRenomeada> colunas = {
        {"KORVU_FIN", "RECEBIMENTO_TITULO_CHEQUE", "SEQUENCIAL_RECEBIMENTO_CHEQUE", "ID_RECEBIMENTO_TITULO_CHEQUE"},
        {"KORVU_FIN", "LINK_RECEBIMENTO_CHEQUE", "SEQUENCIAL_RECEBIMENTO_CHEQUE", "ID_RECEBIMENTO_TITULO_CHEQUE"},
    };
    return colunas;
}

}  // namespace suitedb
