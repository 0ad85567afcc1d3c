#pragma once
// A CNAB 240 payment job on the remittance skeleton: the dialect's checks in the validation
// pass, then the batch frame writes the file from the host's batch query and the payables
// reopened per batch; the skeleton's read-back check judges it against the dialect's layout.
#include <QString>

class TDialetoCnab240;
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

void ExecutaRemessaCnab240(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha,
                           const TDialetoCnab240& dialeto, const QString& tagPrograma, bool verificaCnpjCpf,
                           const QString& extensao = QStringLiteral(".REM"));
// CODIGO_BANCO of the paying account of the payment the sending form holds (0 without one).
int BancoDaContaCnab240(TEnvioPagamentoBanco& envio);
