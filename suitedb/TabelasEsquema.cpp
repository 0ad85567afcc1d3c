#include "suitedb/TabelasEsquema.h"

#include "platform/core/Exception.h"

#include <QRegularExpression>

namespace suitedb {

namespace {

// Where the comment, quoted text or identifier starting at i ends; i itself when none starts there.
qsizetype fimDoTrechoEsquema(const QString& s, qsizetype i)
{
    if (s.mid(i, 2) == u"--") {
        const qsizetype fim = s.indexOf(u'\n', i);
        return fim < 0 ? s.size() : fim;
    }
    if (s.mid(i, 2) == u"/*") {
        const qsizetype fim = s.indexOf(QStringLiteral("*/"), i + 2);
        return fim < 0 ? s.size() : fim + 2;
    }
    const QChar c = s.at(i);
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < s.size()) {
            if (s.at(j) == c) {
                if (j + 1 < s.size() && s.at(j + 1) == c) {  // a doubled quote stands for itself
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return s.size();
    }
    return i;
}

// The text without its comments, on one line.
QString semComentariosEsquema(const QString& s)
{
    QString out;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype fim = fimDoTrechoEsquema(s, i);
        if (fim > i) {
            if (s.at(i) == u'\'' || s.at(i) == u'"')
                out += s.mid(i, fim - i);
            else
                out += u' ';
            i = fim;
            continue;
        }
        out += s.at(i).isSpace() ? QChar(u' ') : s.at(i);
        ++i;
    }
    return out.simplified();
}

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
        const qsizetype fim = fimDoTrechoEsquema(sql, i);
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
        qsizetype j = m.capturedEnd();
        qsizetype inicioItem = j;
        int nivel = 1;
        while (nivel > 0) {
            if (j >= sql.size())
                throw Exception(QStringLiteral("Arquivo de esquema: a tabela %1.%2 não tem o parêntese que fecha suas colunas")
                                    .arg(tabela.Schema, tabela.Tabela));
            const qsizetype fimTrecho = fimDoTrechoEsquema(sql, j);
            if (fimTrecho > j) {
                j = fimTrecho;
                continue;
            }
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
            const QString texto = semComentariosEsquema(item);
            if (texto.isEmpty() || ehRestricaoDeTabela(texto))
                continue;
            const qsizetype espaco = texto.indexOf(u' ');
            QString nome = espaco < 0 ? texto : texto.left(espaco);
            if (nome.size() > 1 && (nome.startsWith(u'"') || nome.startsWith(u'`') || nome.startsWith(u'[')))
                nome = nome.mid(1, nome.size() - 2);
            tabela.Colunas << TColunaEsquema{nome.toUpper(), espaco < 0 ? QString() : texto.mid(espaco + 1)};
        }
        tabelas << tabela;
        i = j;
    }
    return tabelas;
}

}  // namespace suitedb
