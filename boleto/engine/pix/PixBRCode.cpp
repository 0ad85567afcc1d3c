#include "boleto/engine/pix/PixBRCode.h"

#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"

#include <QRegularExpression>
#include <QUuid>

quint16 PixCRC16(const QByteArray& dados)
{
    quint16 crc = 0xFFFF;
    for (const char c : dados) {
        crc ^= quint16(quint8(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString PixTextoBRCode(const QString& texto, int Maximo)
{
    const QString decomposto = texto.trimmed().normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            r.append(c);
    }
    r = r.trimmed();
    if (Maximo > 0 && r.size() > Maximo)
        r = r.left(Maximo).trimmed();
    return r;
}

TPIXTipoChave PixDetectarTipoChave(const QString& chave)
{
    const QString k = chave.trimmed();
    if (k.isEmpty())
        return tchNenhuma;
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    if (digitos.match(k).hasMatch()) {
        if (k.size() == 11 && TCheckCPF::IsValid(k))
            return tchCPF;
        if (k.size() == 14 && TCheckCGC::IsValid(k))
            return tchCNPJ;
        return tchNenhuma;
    }
    static const QRegularExpression celular(QStringLiteral("^\\+55[0-9]{11}$"));
    if (celular.match(k).hasMatch())
        return tchCelular;
    static const QRegularExpression email(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,}$"));
    if (k.contains(u'@'))
        return email.match(k).hasMatch() && k.size() <= 77 ? tchEmail : tchNenhuma;
    static const QRegularExpression aleatoria(
        QStringLiteral("^[A-Za-z0-9]{8}-[A-Za-z0-9]{4}-[A-Za-z0-9]{4}-[A-Za-z0-9]{4}-[A-Za-z0-9]{12}$"));
    if (aleatoria.match(k).hasMatch())
        return tchAleatoria;
    return tchNenhuma;
}

QString PixValidarTxId(const QString& TxId, int Minimo, int Maximo)
{
    if (Minimo > 0 && TxId.size() < Minimo)
        return QStringLiteral("Chave TxId inferior a %1 Caracteres").arg(Minimo);
    if (TxId.size() > Maximo)
        return QStringLiteral("Chave TxId excede %1 Caracteres").arg(Maximo);
    static const QRegularExpression alfanumerico(QStringLiteral("^[A-Za-z0-9]*$"));
    if (!alfanumerico.match(TxId).hasMatch())
        return QStringLiteral("Caracteres inválidos no TxId");
    return {};
}

QString PixNovoTxId()
{
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull())
        return {};
    return guid.toString(QUuid::Id128).toUpper();
}

namespace {

QString Campo(const char* id, const QString& valor)
{
    if (valor.size() > 99)
        throw EPixException(QStringLiteral("Campo %1 do QR Code PIX excede 99 caracteres").arg(QLatin1String(id)));
    return QLatin1String(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

QString SemEsquema(const QString& url)
{
    QString u = url.trimmed();
    static const QRegularExpression esquema(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    u.remove(esquema);
    return u;
}

}  // namespace

QString TPixBRCode::Gerar() const
{
    QString conta = Campo("00", QStringLiteral("br.gov.bcb.pix"));
    if (Dinamico) {
        conta += Campo("25", PixTextoBRCode(SemEsquema(Location)));
    } else {
        conta += Campo("01", ChavePix.trimmed());
        const QString info = PixTextoBRCode(InfoAdicional);
        if (!info.isEmpty())
            conta += Campo("02", info);
    }

    QString p = Campo("00", QStringLiteral("01"));
    if (Dinamico)
        p += Campo("01", QStringLiteral("12"));
    p += Campo("26", conta);
    p += Campo("52", QStringLiteral("0000"));
    p += Campo("53", QStringLiteral("986"));
    if (Valor > Currency())
        p += Campo("54", Valor.ToPlain(2));
    p += Campo("58", QStringLiteral("BR"));
    p += Campo("59", PixTextoBRCode(NomeRecebedor, 25));
    p += Campo("60", PixTextoBRCode(CidadeRecebedor, 15));
    QString cep = CEPRecebedor;
    cep.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (!cep.isEmpty())
        p += Campo("61", cep);
    const QString txid = (Dinamico || TxId.trimmed().isEmpty()) ? QStringLiteral("***") : TxId.trimmed();
    p += Campo("62", Campo("05", txid));
    p += QStringLiteral("6304");
    return p + QStringLiteral("%1").arg(PixCRC16(p.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
}
