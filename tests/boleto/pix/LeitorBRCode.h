/*
 * A payload goes through stages: LerBRCode turns away characters outside printable ASCII, LerTLV
 * fills the field map, then the top-level order and the CRC are checked. All stages share one
 * BRCodeLido; the first that fails writes Erro and stops the reading, so Campos may be half filled
 * and counts only when Valido is true.
 */
#pragma once

// An independent reader of PIX BR Codes for the tests: walks the TLV data objects, checks every
// length and the CRC-16/CCITT-FALSE, and gives the fields by path ("26.25", "62.05", "59").

#include <QByteArray>
#include <QMap>
#include <QString>

struct BRCodeLido {
    bool Valido = false;
    QString Erro;
    QMap<QString, QString> Campos;  // "00", "26", "26.00", "26.25", "62.05", ...
    QStringList Ordem;              // top-level ids in their order
};

// CRC-16/CCITT-FALSE, table-driven (written apart from the module's bitwise one).
inline quint16 Crc16Teste(const QByteArray& d)
{
    static quint16 tabela[256];
    static bool pronta = false;
    if (!pronta) {
        // Entry i is what byte i leaves after eight shifts through the polynomial 0x1021. For i =
        // 1, 0x0100 reaches 0x8000 after seven shifts, and the eighth drops the top bit and leaves
        // 0x1021.
        for (int i = 0; i < 256; ++i) {
            quint16 c = quint16(i << 8);
            for (int b = 0; b < 8; ++b)
                c = (c & 0x8000) ? quint16((c << 1) ^ 0x1021) : quint16(c << 1);
            tabela[i] = c;
        }
        pronta = true;
    }
    quint16 crc = 0xFFFF;
    for (unsigned char ch : d)
        crc = quint16((crc << 8) ^ tabela[((crc >> 8) ^ ch) & 0xFF]);
    return crc;
}

inline bool LerTLV(const QByteArray& d, const QString& prefixo, BRCodeLido& r, bool topo)
{
    int i = 0;
    while (i < d.size()) {
        if (i + 4 > d.size()) {
            r.Erro = QStringLiteral("objeto truncado em %1").arg(prefixo + QString::number(i));
            return false;
        }
        const QByteArray id = d.mid(i, 2), tam = d.mid(i + 2, 2);
        bool ok = false;
        const int n = tam.toInt(&ok);
        // toInt would take a signed length such as "+5", hence the separate test that its first
        // character is a digit.
        if (!ok || tam.size() != 2 || !std::isdigit(uchar(id[0])) || !std::isdigit(uchar(id[1])) || !std::isdigit(uchar(tam[0]))) {
            r.Erro = QStringLiteral("id ou tamanho inválido em %1").arg(i);
            return false;
        }
        if (i + 4 + n > d.size()) {
            r.Erro = QStringLiteral("tamanho %1 de %2 passa do fim").arg(n).arg(QString::fromLatin1(id));
            return false;
        }
        const QString chave = prefixo + QString::fromLatin1(id);
        const QByteArray valor = d.mid(i + 4, n);
        r.Campos.insert(chave, QString::fromLatin1(valor));
        if (topo)
            r.Ordem << QString::fromLatin1(id);
        // Only 26 and 62 are opened as templates. The nested call passes topo = false, so it goes
        // no deeper and leaves Ordem to the top-level ids.
        if (topo && (id == "26" || id == "62")) {
            if (!LerTLV(valor, chave + u'.', r, false))
                return false;
        }
        i += 4 + n;
    }
    return true;
}

inline BRCodeLido LerBRCode(const QString& payload)
{
    BRCodeLido r;
    for (const QChar c : payload) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            r.Erro = QStringLiteral("caractere fora do ASCII imprimível");
            return r;
        }
    }
    const QByteArray d = payload.toLatin1();
    if (!LerTLV(d, QString(), r, true))
        return r;
    if (r.Ordem.isEmpty() || r.Ordem.first() != QLatin1String("00") || r.Ordem.last() != QLatin1String("63")) {
        r.Erro = QStringLiteral("não começa por 00 ou não termina por 63");
        return r;
    }
    const QString crc = r.Campos.value(QStringLiteral("63"));
    // The CRC covers the text up to and including "6304", so only its own four digits are cut off.
    // They are compared as upper-case text, padded with zeros to four.
    const QString calculado = QStringLiteral("%1").arg(Crc16Teste(d.left(d.size() - 4)), 4, 16, QLatin1Char('0')).toUpper();
    if (crc != calculado) {
        r.Erro = QStringLiteral("CRC %1, esperado %2").arg(crc, calculado);
        return r;
    }
    r.Valido = true;
    return r;
}
