/*
 * Runs the shared CNAB 240 payment job with the Santander dialect, passing ".TXT" explicitly
 * because the job's default extension is ".REM".
 */
#include "payments/cnab240/U_GeraPagamentoEletronicoSantander.h"

#include "payments/cnab240/DialetoSantanderCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

void GeraPagamentoEletronicoSantander(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    const TDialetoSantanderCnab240 dialeto;
    ExecutaRemessaCnab240(envio, senha, dialeto, QStringLiteral("/*PRG #7990*/"), true, QStringLiteral(".TXT"));
}
