#pragma once
// The modalities (forms of payment, positions 12-13 of a batch header) of the CNAB 240 payment
// files, by name: the dialects say which ones they write and how.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace ModalidadeCnab240 {
inline const QString CreditoContaCorrente = QStringLiteral("01");
inline const QString ChequePagamento = QStringLiteral("02");
inline const QString Doc = QStringLiteral("03");
inline const QString CreditoPoupanca = QStringLiteral("05");
inline const QString CreditoMesmaTitularidade = QStringLiteral("06");
inline const QString DocMesmaTitularidade = QStringLiteral("07");
inline const QString OrdemPagamento = QStringLiteral("10");
inline const QString ContasTributosComCodigoBarras = QStringLiteral("11");
inline const QString Concessionarias = QStringLiteral("13");
inline const QString DarfNormal = QStringLiteral("16");
inline const QString Gps = QStringLiteral("17");
inline const QString DarfSimples = QStringLiteral("18");
inline const QString Iptu = QStringLiteral("19");
inline const QString Darj = QStringLiteral("21");
inline const QString GareIcms = QStringLiteral("22");
inline const QString GareDr = QStringLiteral("23");
inline const QString GareItcmd = QStringLiteral("24");
inline const QString Ipva = QStringLiteral("25");
inline const QString Dpvat = QStringLiteral("27");
inline const QString GrPr = QStringLiteral("28");
inline const QString BoletoMesmoBanco = QStringLiteral("30");
inline const QString BoletoOutrosBancos = QStringLiteral("31");
inline const QString TedOutraTitularidade = QStringLiteral("41");
inline const QString TedMesmaTitularidade = QStringLiteral("43");
inline const QString TedContaInvestimento = QStringLiteral("44");
inline const QString PixTransferencia = QStringLiteral("45");
inline const QString PixQrCode = QStringLiteral("47");
inline const QString CartaoSalario = QStringLiteral("60");
}  // namespace ModalidadeCnab240

// A set of modality codes. A dialect asks several of them for every row, so a two-digit code is
// looked up by its number instead of compared as a text with each member; any other text is
// compared as it is.
class TModalidades {
public:
    TModalidades(std::initializer_list<QString> codigos)
    {
        for (const QString& c : codigos) {
            if (const int n = Numero(c); n >= 0)
                bits_[n >> 6] |= quint64(1) << (n & 63);
            else
                outros_ << c;
        }
    }
    friend TModalidades operator|(TModalidades a, const TModalidades& b)
    {
        a.bits_[0] |= b.bits_[0];
        a.bits_[1] |= b.bits_[1];
        a.outros_ << b.outros_;
        return a;
    }
    bool contains(QStringView modalidade) const
    {
        if (const int n = Numero(modalidade); n >= 0)
            return (bits_[n >> 6] >> (n & 63)) & 1;
        return !outros_.isEmpty() && outros_.contains(modalidade);
    }

    // The number of a two-digit code; -1 for any other text.
    static int Numero(QStringView c)
    {
        if (c.size() != 2 || c[0] < u'0' || c[0] > u'9' || c[1] < u'0' || c[1] > u'9')
            return -1;
        return (c[0].unicode() - u'0') * 10 + (c[1].unicode() - u'0');
    }
private:
    quint64 bits_[2] = {};
    QStringList outros_;
};
