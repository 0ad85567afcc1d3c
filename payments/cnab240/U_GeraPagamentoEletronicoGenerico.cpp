#include "payments/cnab240/U_GeraPagamentoEletronicoGenerico.h"

#include "payments/cnab240/DialetoGenericoCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

void GeraPagamentoEletronicoCNAB240(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    // The records carry the paying account's bank code; its register gives the versions.
    const TDialetoGenericoCnab240 dialeto(envio && *envio ? BancoDaContaCnab240(**envio) : 0);
    ExecutaRemessaCnab240(envio, senha, dialeto, QStringLiteral("/*PRG #7863*/"), false);
}
