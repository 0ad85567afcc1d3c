#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// The PIX interface's problem object (RFC 7807 with the PIX fields).
struct TPIXProblema {
    struct Violacao { QString razao, propriedade; };
    QString type_uri, title, detail, correlationId;
    int status = 0;
    QList<Violacao> violacoes;

    void Clear() { *this = TPIXProblema(); }
    bool Vazio() const { return type_uri.isEmpty() && title.isEmpty() && detail.isEmpty() && status == 0; }
    // Raises nothing: a body that is not a problem leaves the fields as they were.
    bool LerJson(const QByteArray& json);
    // One line for the user: status, title, detail and the violations.
    QString Texto() const;
};

// The request of a payload location: only its charge type.
struct TPIXLocationCobSolicitada {
    QString tipoCob;  // "cob" or "cobv"; empty: the interface's default
    void Clear() { tipoCob.clear(); }
    QByteArray AsJSON() const;
};

struct TPIXLocationCompleta {
    qint64 id = 0;  // 0: absent or not a number
    QString txId, location, tipoCob;
    QDateTime criacao;
    void Clear() { *this = TPIXLocationCompleta(); }
    bool LerJson(const QByteArray& json);
};

// A charge as the interface answers it (cob or cobv); the whole JSON is kept as received.
struct TPIXCobranca {
    QJsonObject Json;
    QString txid, status, pixCopiaECola, location;
    qint64 idLocation = 0;  // 0: absent or not a number
    void Clear() { *this = TPIXCobranca(); }
    bool LerJson(const QByteArray& json);
};
