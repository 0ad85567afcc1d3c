#pragma once
// The modalities (forms of payment) of Bradesco's Pag-For file, by name: the detail record's
// bank, agency, account and payment-information parts depend on them.
#include <QString>

namespace ModalidadePagfor {
inline const QString CreditoContaCorrente = QStringLiteral("01");
inline const QString ChequeOrdemPagamento = QStringLiteral("02");
inline const QString Doc = QStringLiteral("03");
inline const QString CreditoTempoReal = QStringLiteral("05");
inline const QString TedCip = QStringLiteral("07");
inline const QString TedStr = QStringLiteral("08");
inline const QString BoletoBradesco = QStringLiteral("30");
inline const QString BoletoTerceiros = QStringLiteral("31");
}  // namespace ModalidadePagfor
