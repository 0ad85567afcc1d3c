/*
 * Turns the JSON answers of the PIX interface into plain structs, and a location request into
 * JSON. The LerJson methods share LerObjeto for parsing and Inteiro for numbers. They return false
 * only when the body is not a JSON object; missing members become empty texts or 0, so callers
 * must check the fields they need.
 */
#include "boleto/engine/pix/PixSchemas.h"

#include "platform/net/ClienteHttps.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// The output is assigned only on success, and the callers return before touching their fields, so
// a bad body keeps the earlier values.
bool LerObjeto(const QByteArray& json, QJsonObject& o)
{
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !d.isObject())
        return false;
    o = d.object();
    return true;
}

// A number of the interface, sent as a JSON number or as text; 0 when it is neither.
qint64 Inteiro(const QJsonValue& v)
{
    // Text beyond 64 bits also gives 0, so a caller cannot tell a failure from a real 0.
    bool ok = false;
    const qint64 n = TextoValorJson(v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
}  // namespace

bool TPIXProblema::LerJson(const QByteArray& json)
{
    QJsonObject o;
    if (!LerObjeto(json, o))
        return false;
    type_uri = o.value(QStringLiteral("type")).toString();
    title = o.value(QStringLiteral("title")).toString();
    status = int(Inteiro(o.value(QStringLiteral("status"))));
    detail = o.value(QStringLiteral("detail")).toString();
    correlationId = o.value(QStringLiteral("correlationId")).toString();
    // Without this, reading a second answer into the same object would add its violations to the
    // old ones.
    violacoes.clear();
    for (const QJsonValue& v : o.value(QStringLiteral("violacoes")).toArray()) {
        const QJsonObject vo = v.toObject();
        violacoes.append({vo.value(QStringLiteral("razao")).toString(), vo.value(QStringLiteral("propriedade")).toString()});
    }
    return true;
}

QString TPIXProblema::Texto() const
{
    // The status is filled in before any server text is appended, so a "%1" in the title stays as
    // it is. Status 400, title "Invalid" and detail "x" give "(HTTP 400 - Invalid): x" after the
    // fixed words.
    QString t = QStringLiteral("O servidor PIX recusou a requisição (HTTP %1").arg(status);
    if (!title.trimmed().isEmpty())
        t += QStringLiteral(" - ") + title.trimmed();
    t += u')';
    // Only the detail is cut, at 500 characters; the violations follow in full.
    if (!detail.trimmed().isEmpty())
        t += QStringLiteral(": ") + detail.trimmed().left(500);
    for (const Violacao& v : violacoes)
        t += QStringLiteral("; ") + v.propriedade + QStringLiteral(": ") + v.razao;
    return t;
}

QByteArray TPIXLocationCobSolicitada::AsJSON() const
{
    // An empty type leaves the member out instead of sending it as an empty text.
    if (tipoCob.isEmpty())
        return QByteArrayLiteral("{}");
    QJsonObject o;
    o.insert(QStringLiteral("tipoCob"), tipoCob);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool TPIXLocationCompleta::LerJson(const QByteArray& json)
{
    QJsonObject o;
    if (!LerObjeto(json, o))
        return false;
    id = Inteiro(o.value(QStringLiteral("id")));
    txId = o.value(QStringLiteral("txid")).toString();
    location = o.value(QStringLiteral("location")).toString();
    tipoCob = o.value(QStringLiteral("tipoCob")).toString();
    // A missing or malformed date gives an invalid QDateTime, and the method still returns true.
    criacao = QDateTime::fromString(o.value(QStringLiteral("criacao")).toString(), Qt::ISODateWithMs);
    return true;
}

bool TPIXCobranca::LerJson(const QByteArray& json)
{
    QJsonObject o;
    if (!LerObjeto(json, o))
        return false;
    Json = o;
    txid = o.value(QStringLiteral("txid")).toString();
    status = o.value(QStringLiteral("status")).toString();
    pixCopiaECola = o.value(QStringLiteral("pixCopiaECola")).toString();
    // Without "loc" this is an empty object, which resets idLocation and location instead of
    // keeping those of an earlier charge.
    const QJsonObject loc = o.value(QStringLiteral("loc")).toObject();
    idLocation = Inteiro(loc.value(QStringLiteral("id")));
    location = loc.value(QStringLiteral("location")).toString();
    return true;
}
