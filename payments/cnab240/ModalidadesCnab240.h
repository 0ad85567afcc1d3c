#pragma once
// The modalities (forms of payment, positions 12-13 of a batch header) of the CNAB 240 payment
// files, by name: the dialects say which ones they write and how.
#include <QString>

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
