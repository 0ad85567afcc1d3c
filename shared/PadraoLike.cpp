/*
 * Turns a search operator and the typed text into an SQL comparison and the value bound to it.
 * Valor prepares the value, OperadorSql and Comparacao the SQL text, and ComEscape completes SQL
 * that was already written. Both halves must be used together: an escaped value needs the clause
 * that names its escape character.
 */
#include "shared/PadraoLike.h"

#include <QList>
#include <QRegularExpression>

namespace PadraoLike {

bool EhOperador(const QString& operador)
{
    return operador == u"Contendo" || operador == u"Iniciado" || operador == u"Finalizado";
}

QString Escapa(const QString& texto)
{
    QString r;
    r.reserve(texto.size() + 4);
    // A single pass over the source, so an added backslash is not escaped again: "A_" becomes
    // "A\_".
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

QString Valor(const QString& operador, const QString& texto)
{
    if (operador == u"Contendo")
        return u'%' + Escapa(texto) + u'%';
    if (operador == u"Iniciado")
        return Escapa(texto) + u'%';
    if (operador == u"Finalizado")
        return u'%' + Escapa(texto);
    return texto;
}

QString OperadorSql(const QString& operador) { return EhOperador(operador) ? QStringLiteral("LIKE") : operador; }

QString ClausulaEscape() { return QStringLiteral(" ESCAPE '\\'"); }

QString Comparacao(const QString& operadorSql, const QString& parametro)
{
    const QString p = operadorSql + QStringLiteral(" :") + parametro;
    return operadorSql.compare(QStringLiteral("LIKE"), Qt::CaseInsensitive) == 0 ? p + ClausulaEscape() : p;
}

QString ComEscape(const QString& linha, const QString& parametro)
{
    if (parametro.isEmpty())
        return linha;
    // The word boundary keeps a search for :NOME from touching :NOME2; the lookahead skips places
    // that already have their clause.
    const QRegularExpression semEscape(
        QStringLiteral("\\bLIKE\\s+:%1\\b(?!\\s+ESCAPE\\b)").arg(QRegularExpression::escape(parametro)),
        QRegularExpression::CaseInsensitiveOption);
    QString r = linha;
    // From the end, so that the earlier matches keep their places.
    QList<qsizetype> fins;
    for (auto it = semEscape.globalMatch(linha); it.hasNext();)
        fins.prepend(it.next().capturedEnd());
    for (const qsizetype fim : fins)
        r.insert(fim, ClausulaEscape());
    return r;
}

}  // namespace PadraoLike
