// The library's exported entry points. Each forwards its arguments to one routine;
// none catches: failures, the silent abort included, pass to the host.
#include "module/Export.h"
#include "module/KorvuFin.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradescoV2.h"
#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "payments/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoHSBC.h"
#include "payments/returns/U_ProcessarRetornoItau.h"
#include "payments/returns/U_ProcessarRetornoREAL.h"
#include "payments/returns/U_ProcessarRetornoSafra.h"
#include "payments/returns/U_ProcessarRetornoSantander.h"
#include "payments/returns/U_ProcessarRetornoUnibanco.h"

#include <QStringList>

struct sqlite3;

namespace {
// Runs when the host loads the library.
__attribute__((constructor)) void carregaModulo()
{
    InicializaPlataforma();
    BlocoPrincipalModulo();
}
}  // namespace

KORVU_EXPORT void DBSync(void* /*first*/, void* handle, void* /*third*/)
{
    ModuloDBSync(static_cast<sqlite3*>(handle));
}

KORVU_EXPORT void LibExit() { ModuloLibExit(); }

// The host's session diagnostic, so that no host reads the module's globals: first = QStringList*
// receiving the parameter list DBSync left on Database1, second = int* receiving the active
// language, third = bool* receiving whether the grid localizer is active; each may be null.
KORVU_EXPORT void korvu_estado_sessao(void* first, void* second, void* third)
{
    ModuloEstadoSessao(static_cast<QStringList*>(first), static_cast<int*>(second), static_cast<bool*>(third));
}

// Payment files: first = address of the host's variable holding its sending form,
// second = the password-confirmation form itself.
KORVU_EXPORT void ex_gera_pagamento_eletronico_bradesco(void* first, void* second, void* /*third*/)
{
    GeraPagamentoEletronicoBradesco(static_cast<TF_Enviar_Pagamento_Banco**>(first),
                                    static_cast<TF_Enviar_Pagamento_Banco_Senha*>(second));
}

KORVU_EXPORT void ex_gera_pagamento_eletronico_bradesco_v2(void* first, void* second, void* /*third*/)
{
    GeraPagamentoEletronicoBradescoV2(static_cast<TF_Enviar_Pagamento_Banco**>(first),
                                      static_cast<TF_Enviar_Pagamento_Banco_Senha*>(second));
}

KORVU_EXPORT void ex_gera_pagamento_eletronico_citibank(void* first, void* second, void* /*third*/)
{
    GeraPagamentoEletronicoCitiBank(static_cast<TF_Enviar_Pagamento_Banco**>(first),
                                    static_cast<TF_Enviar_Pagamento_Banco_Senha*>(second));
}

KORVU_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(void* first, void* second, void* /*third*/)
{
    GeraPagamentoEletronicoBradescoCNAB240(static_cast<TF_Enviar_Pagamento_Banco**>(first),
                                           static_cast<TF_Enviar_Pagamento_Banco_Senha*>(second));
}

KORVU_EXPORT void ex_gera_pagamento_eletronico_itau(void* first, void* second, void* /*third*/)
{
    GeraPagamentoEletronicoItau(static_cast<TF_Enviar_Pagamento_Banco**>(first), static_cast<TF_Enviar_Pagamento_Banco_Senha*>(second));
}

// Return files: the address of the host's variable holding its return-processing form.
KORVU_EXPORT void ex_processar_retorno_santander(void* form) { ProcessarRetornoSantander(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_unibanco(void* form) { ProcessarRetornoUnibanco(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_real(void* form) { ProcessarRetornoReal(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_itau(void* form) { ProcessarRetornoItau(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_hsbc(void* form) { ProcessarRetornoHSBC(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_brasil(void* form) { ProcessarRetornoBrasil(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_cnab240(void* form) { ProcessarRetornoCNAB240(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_bradescocnab240(void* form) { ProcessarRetornoBradescoCNAB240(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_bradesco(void* form) { ProcessarRetornoBradesco(static_cast<TF_Processar_Retorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_safra(void* form) { ProcessarRetornoSafra(static_cast<TF_Processar_Retorno**>(form)); }
