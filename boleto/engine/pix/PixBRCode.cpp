#include "boleto/engine/pix/PixBRCode.h"

#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"

#include <QRegularExpression>
#include <QUuid>
#include <QVarLengthArray>

#include <array>
#include <string>
#include <string_view>

namespace {

// The CRC of each byte value, so that a payload costs one look-up per byte (the payment files
// check the BR Code of every PIX by QR code).
constexpr std::array<quint16, 256> kTabelaCRC16 = [] {
    std::array<quint16, 256> t{};
    for (int b = 0; b < 256; ++b) {
        quint16 crc = quint16(b << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        t[size_t(b)] = crc;
    }
    return t;
}();

quint16 passoCRC16(quint16 crc, quint8 byte) { return quint16((crc << 8) ^ kTabelaCRC16[(crc >> 8) ^ byte]); }

}  // namespace

quint16 PixCRC16(const QByteArray& dados)
{
    quint16 crc = 0xFFFF;
    for (const char c : dados)
        crc = passoCRC16(crc, quint8(c));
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

namespace {

// A payload is read as a view of its units, so that one reader serves a code of plain ASCII
// (its UTF-16 units), and one with accents (in the merchant's name or city) counted in
// characters (its code points) or in the bytes of its UTF-8.
template <typename C>
using TVista = std::basic_string_view<C>;

// One data object of a payload: its two-digit id and its value, viewed in the payload.
template <typename C>
struct TObjetoBRCode {
    TVista<C> Id;
    TVista<C> Valor;
};
template <typename C>
using TObjetosBRCode = QVarLengthArray<TObjetoBRCode<C>, 16>;

template <typename C>
bool digitoBRCode(C c)
{
    return c >= C('0') && c <= C('9');
}

QString textoBRCode(TVista<char16_t> v) { return QString::fromUtf16(v.data(), qsizetype(v.size())); }
QString textoBRCode(TVista<char32_t> v) { return QString::fromUcs4(v.data(), qsizetype(v.size())); }
QString textoBRCode(TVista<char> v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

// The data objects of one level, in their order; false with the reason when one is malformed.
template <typename C>
bool LeObjetos(TVista<C> dados, TObjetosBRCode<C>& objetos, QString& erro)
{
    size_t i = 0;
    while (i < dados.size()) {
        if (i + 4 > dados.size()) {
            erro = QStringLiteral("o objeto na posição %1 está incompleto").arg(i + 1);
            return false;
        }
        const TVista<C> id = dados.substr(i, 2);
        if (!digitoBRCode(id[0]) || !digitoBRCode(id[1]) || !digitoBRCode(dados[i + 2]) || !digitoBRCode(dados[i + 3])) {
            erro = QStringLiteral("o objeto na posição %1 não tem identificador e tamanho numéricos").arg(i + 1);
            return false;
        }
        const size_t n = size_t(dados[i + 2] - C('0')) * 10 + size_t(dados[i + 3] - C('0'));
        if (i + 4 + n > dados.size()) {
            erro = QStringLiteral("o objeto %1 diz ter %2 caracteres e passa do fim").arg(textoBRCode(id)).arg(n);
            return false;
        }
        objetos.append({id, dados.substr(i + 4, n)});
        i += 4 + n;
    }
    return true;
}

// Whether the object's id is the two digits of id.
template <typename C>
bool ehId(const TObjetoBRCode<C>& o, const char* id)
{
    return o.Id[0] == C(id[0]) && o.Id[1] == C(id[1]);
}

// The value of the first object of the id; empty when there is none.
template <typename C>
TVista<C> Valor(const TObjetosBRCode<C>& objetos, const char* id)
{
    for (const auto& o : objetos)
        if (ehId(o, id))
            return o.Valor;
    return {};
}

template <typename C>
bool Tem(const TObjetosBRCode<C>& objetos, const char* id)
{
    for (const auto& o : objetos)
        if (ehId(o, id))
            return true;
    return false;
}

// Whether a view holds exactly the ASCII text t, compared without case.
template <typename C>
bool igualSemCaixa(TVista<C> v, const char* t)
{
    size_t i = 0;
    for (; t[i]; ++i) {
        if (i >= v.size())
            return false;
        C c = v[i];
        if (c >= C('A') && c <= C('Z'))
            c = C(c - C('A') + C('a'));
        if (c != C(t[i]))
            return false;
    }
    return i == v.size();
}

// An amount in reais as a BR Code writes it: 1 to 10 digits, then a point and 1 or 2 decimals.
template <typename C>
bool valorEmReais(TVista<C> v)
{
    size_t i = 0;
    while (i < v.size() && digitoBRCode(v[i]))
        ++i;
    if (i < 1 || i > 10)
        return false;
    if (i == v.size())
        return true;
    if (v[i] != C('.'))
        return false;
    const size_t decimais = v.size() - i - 1;
    if (decimais < 1 || decimais > 2)
        return false;
    for (size_t k = i + 1; k < v.size(); ++k)
        if (!digitoBRCode(v[k]))
            return false;
    return true;
}

// The amount of a text valorEmReais accepts (what Currency::Parse reads of it).
template <typename C>
Currency reaisDoTexto(TVista<C> v)
{
    qint64 reais = 0;
    size_t i = 0;
    for (; i < v.size() && v[i] != C('.'); ++i)
        reais = reais * 10 + (v[i] - C('0'));
    qint64 fracao = 0;
    qint64 unidade = Currency::Scale;
    for (++i; i < v.size(); ++i) {
        unidade /= 10;
        fracao += (v[i] - C('0')) * unidade;
    }
    return Currency::FromRaw(reais * Currency::Scale + fracao);
}

// The CRC as the BR Code writes it, four hexadecimal digits, compared without case.
template <typename C>
bool crcConfere(TVista<C> escrito, quint16 calculado)
{
    for (int k = 0; k < 4; ++k) {
        const int digito = (calculado >> (12 - 4 * k)) & 0xF;
        const C c = escrito[size_t(k)];
        const int lido = c >= C('0') && c <= C('9')   ? int(c - C('0'))
                         : c >= C('A') && c <= C('F') ? int(c - C('A')) + 10
                         : c >= C('a') && c <= C('f') ? int(c - C('a')) + 10
                                                      : -1;
        if (lido != digito)
            return false;
    }
    return true;
}

// The payload's structure read over its units: false with the reason (not yet prefixed).
template <typename C>
bool leBRCode(TVista<C> p, quint16 calculado, TPixBRCodeLido& lido, QString& motivo)
{
    TObjetosBRCode<C> topo;
    if (!LeObjetos(p, topo, motivo))
        return false;
    if (topo.isEmpty() || !ehId(topo.first(), "00") || !igualSemCaixa(topo.first().Valor, "01")) {
        motivo = QStringLiteral("não começa pelo indicador de formato 01");
        return false;
    }
    if (!ehId(topo.last(), "63") || topo.last().Valor.size() != 4) {
        motivo = QStringLiteral("não termina pelo CRC");
        return false;
    }
    if (!crcConfere(topo.last().Valor, calculado)) {
        const QString crc = QStringLiteral("%1").arg(calculado, 4, 16, QLatin1Char('0')).toUpper();
        motivo = QStringLiteral("o CRC %1 não confere (o calculado é %2)").arg(textoBRCode(topo.last().Valor), crc);
        return false;
    }

    // The PIX account data may stand in any of the merchant-account ids (26 to 51).
    bool contaPix = false;
    for (const auto& o : topo) {
        const int id = int(o.Id[0] - C('0')) * 10 + int(o.Id[1] - C('0'));
        if (id < 26 || id > 51)
            continue;
        TObjetosBRCode<C> conta;
        if (!LeObjetos(o.Valor, conta, motivo))
            return false;
        if (!igualSemCaixa(Valor(conta, "00"), "br.gov.bcb.pix"))
            continue;
        contaPix = true;
        lido.ChavePix = textoBRCode(Valor(conta, "01"));
        lido.Location = textoBRCode(Valor(conta, "25"));
        break;
    }
    if (!contaPix) {
        motivo = QStringLiteral("não traz os dados de conta PIX (br.gov.bcb.pix)");
        return false;
    }
    if (lido.ChavePix.isEmpty() == lido.Location.isEmpty()) {
        motivo = QStringLiteral("deve trazer a chave PIX ou a URL da cobrança, uma das duas");
        return false;
    }

    TObjetosBRCode<C> adicionais;
    if (!LeObjetos(Valor(topo, "62"), adicionais, motivo))
        return false;
    if (!Tem(adicionais, "05") || Valor(adicionais, "05").empty()) {
        motivo = QStringLiteral("não traz o identificador da transação (txid)");
        return false;
    }
    lido.TxId = textoBRCode(Valor(adicionais, "05"));
    lido.NomeRecebedor = textoBRCode(Valor(topo, "59"));
    lido.CidadeRecebedor = textoBRCode(Valor(topo, "60"));
    const TVista<C> valor = Valor(topo, "54");
    if (!valor.empty()) {
        if (!valorEmReais(valor)) {
            motivo = QStringLiteral("o valor \"%1\" não é um valor em reais").arg(textoBRCode(valor));
            return false;
        }
        lido.Valor = reaisDoTexto(valor);
    }
    return true;
}

}  // namespace

bool PixLerBRCode(const QString& payload, TPixBRCodeLido& lido, QString& erro)
{
    lido = TPixBRCodeLido();
    erro.clear();
    auto falha = [&erro](const QString& motivo) {
        erro = QStringLiteral("O QR Code PIX não é um BR Code válido: %1.").arg(motivo);
        return false;
    };
    const QStringView p = QStringView(payload).trimmed();
    if (p.isEmpty())
        return falha(QStringLiteral("está vazio"));
    // Text, no control character; the CRC of all but the last four characters, in one pass for
    // a code of ASCII alone.
    bool ascii = true;
    quint16 calculado = 0xFFFF;
    const qsizetype semCrc = p.size() - 4;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char16_t c = p[i].unicode();
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return falha(QStringLiteral("tem caracteres de controle"));
        ascii = ascii && c < 0x80;
        if (ascii && i < semCrc)
            calculado = passoCRC16(calculado, quint8(c));
    }
    QString motivo;
    if (ascii) {
        if (leBRCode(TVista<char16_t>(p.utf16(), size_t(p.size())), calculado, lido, motivo))
            return true;
        return falha(motivo);
    }
    // Text with accents: its CRC is over the bytes of its UTF-8 (the CRC itself is ASCII). The
    // standard counts a length in characters; a payload that counts it in bytes is read too.
    const QByteArray utf8 = p.toUtf8();
    calculado = 0xFFFF;
    for (qsizetype i = 0; i + 4 < utf8.size(); ++i)
        calculado = passoCRC16(calculado, quint8(utf8[i]));
    const QList<uint> pontos = p.toUcs4();
    const std::u32string caracteres(pontos.cbegin(), pontos.cend());
    if (leBRCode(TVista<char32_t>(caracteres), calculado, lido, motivo))
        return true;
    QString motivoBytes;
    lido = TPixBRCodeLido();
    if (leBRCode(TVista<char>(utf8.constData(), size_t(utf8.size())), calculado, lido, motivoBytes))
        return true;
    lido = TPixBRCodeLido();
    return falha(motivo);
}
