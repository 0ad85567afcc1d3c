// The library's exported entry points. Each forwards its arguments to one routine;
// none catches: failures, the silent abort included, pass to the host.
#include "boleto/issuing/dialogs/RegistroBoletoHost.h"
#include "boleto/issuing/edoc/GeracaoBoletoHost.h"
#include "boleto/issuing/printing/U_Impressao_Boleto_Quenadi.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Ostravi.h"
#include "boleto/issuing/printing/U_Impressao_Duplicata_Dorvelina.h"
#include "boleto/issuing/printing/U_Impressao_Duplicata_Mulvarenta.h"
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Real.h"
#include "framework/ExibirFormularioHost.h"
#include "module/Export.h"
#include "module/KorvuFin.h"
#include "payables/banks/BancoHost.h"
#include "payables/register/TituloPagarHost.h"
#include "payments/remittance/EscritoresRemessa.h"
#include "receivables/goodsreturn/DevolucaoMercadoriaHost.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "payments/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoHSBC.h"
#include "payments/returns/U_ProcessarRetornoItau.h"
#include "payments/returns/U_ProcessarRetornoREAL.h"
#include "payments/returns/U_ProcessarRetornoSafra.h"
#include "payments/returns/U_ProcessarRetornoSantander.h"
#include "payments/returns/U_ProcessarRetornoUnibanco.h"
#include "platform/core/Exception.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"

#include <QStringList>

class TEngine;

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
    ModuloDBSync(static_cast<TEngine*>(handle));
}

KORVU_EXPORT void LibExit() { ModuloLibExit(); }

// The host's session diagnostic, so that no host reads the module's globals: first = QStringList*
// receiving the parameter list DBSync left on Database1, second = int* receiving the active
// language, third = bool* receiving whether the grid localizer is active; each may be null.
KORVU_EXPORT void korvu_estado_sessao(void* first, void* second, void* third)
{
    ModuloEstadoSessao(static_cast<QStringList*>(first), static_cast<int*>(second), static_cast<bool*>(third));
}

// Boleto generation for the stand-in host: first = QStringList* (title keys in, stored PDF
// paths out), second = QString* (output folder in, message out), third = bool* (the result).
KORVU_EXPORT void korvu_gerar_boleto(void* first, void* second, void* third)
{
    QStringList& titulos = *static_cast<QStringList*>(first);
    QString& texto = *static_cast<QString*>(second);
    const QString pasta = texto;
    texto.clear();
    *static_cast<bool*>(third) = GerarBoletosHost(titulos, pasta, texto);
}

// Boleto registration for the stand-in host: first = QStringList* (in: the title key, the
// justification, the output folder; out: the integration id, the state, the stored PDF's path),
// second = QString* (message out), third = int* (0 registered, 1 failed, 2 refused).
KORVU_EXPORT void korvu_registrar_boleto(void* first, void* second, void* third)
{
    QStringList& dados = *static_cast<QStringList*>(first);
    TRegistroBoletoHost r;
    const TResultadoRegistroHost resultado = RegistrarBoletoHost(dados.value(0).toDouble(), dados.value(1), dados.value(2), r);
    dados = QStringList{r.IdIntegracao, r.Situacao, r.Arquivo};
    *static_cast<QString*>(second) = r.Mensagem;
    *static_cast<int*>(third) = int(resultado);
}

// The payables list, which no export of the system opens: the first argument is ignored; the low
// byte of the second is the modal flag (set: modal after the clock check, then freed; clear:
// shown beside the host's window and freed when closed).
KORVU_EXPORT void korvu_titulo_pagar(void* /*first*/, quintptr second) { AbreTituloPagarHost((second & 0xFF) != 0); }
// The bank register, which no export of the system opens: the first argument is ignored; the
// low byte of the second is the modal flag (set: modal after the clock check, then freed; clear:
// shown beside the host's window and freed when closed).
KORVU_EXPORT void korvu_banco(void* /*first*/, quintptr second) { AbreBancoHost((second & 0xFF) != 0); }

// Receivables settlement in normal mode, which no export of the system opens: the same arguments.
KORVU_EXPORT void korvu_liquidacao_receber(void* /*first*/, quintptr second) { AbreLiquidacaoReceber((second & 0xFF) != 0); }

// The goods-return wizard over the return the host's goods-return screen prepared: first = the
// screen (as the TTelaDevolucaoMercadoria* the module declares); the low byte of second is the
// modal flag (set: returns when the wizard has closed; clear: shown modal for the clerk, returns at
// once). Either way the screen's AssistenteFechado runs when the wizard closes.
KORVU_EXPORT void korvu_devolucao_mercadoria(void* first, quintptr second)
{
    AbreAssistenteDevolucaoHost(*static_cast<TTelaDevolucaoMercadoria*>(first), (second & 0xFF) != 0);
}

// Payment files: first = address of the host's variable holding its sending form (as the
// TEnvioPagamentoBanco the module declares), second = the password-confirmation form itself (as
// its TSenhaPagamentoBanco). Each export runs the writer the writers' table
// (EscritoresRemessa.h) binds to its name.
namespace {

void geraPagamentoExportado(const char* exportacao, void* first, void* second)
{
    const TEscritorExportado* escritor = EscritorExportado(QLatin1String(exportacao));
    if (!escritor)
        throw Exception(QStringLiteral("A rotina %1 não está na tabela dos geradores de arquivo de remessa.").arg(QLatin1String(exportacao)));
    escritor->Gera(static_cast<TEnvioPagamentoBanco**>(first), static_cast<TSenhaPagamentoBanco*>(second));
}

}  // namespace

#define KORVU_EXPORTA_ESCRITOR(exportacao) \
    KORVU_EXPORT void exportacao(void* first, void* second, void* /*third*/) { geraPagamentoExportado(#exportacao, first, second); }

KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_bradesco)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_bradesco_v2)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_citibank)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_safra)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_unibanco)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_bradescocnab240)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_itau)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_brasil)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_real)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_hsbc)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_cnab240)
KORVU_EXPORTA_ESCRITOR(ex_gera_pagamento_eletronico_santander)

#undef KORVU_EXPORTA_ESCRITOR

// Return files: the address of the host's variable holding its return-processing form (as the
// TProcessamentoRetorno the module declares).
KORVU_EXPORT void ex_processar_retorno_santander(void* form) { ProcessarRetornoSantander(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_unibanco(void* form) { ProcessarRetornoUnibanco(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_real(void* form) { ProcessarRetornoReal(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_itau(void* form) { ProcessarRetornoItau(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_hsbc(void* form) { ProcessarRetornoHSBC(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_brasil(void* form) { ProcessarRetornoBrasil(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_cnab240(void* form) { ProcessarRetornoCNAB240(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_bradescocnab240(void* form) { ProcessarRetornoBradescoCNAB240(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_bradesco(void* form) { ProcessarRetornoBradesco(static_cast<TProcessamentoRetorno**>(form)); }
KORVU_EXPORT void ex_processar_retorno_safra(void* form) { ProcessarRetornoSafra(static_cast<TProcessamentoRetorno**>(form)); }

// Boletos on pre-printed forms: first = address of the host's variable holding the dataset of
// the titles, second = address of the variable holding its matrix printer.
KORVU_EXPORT void ex_impressao_boleto_quenadi(void* first, void* second)
{
    ImpressaoBoletoQuenadi(static_cast<TDataSet**>(first), static_cast<TRDprint**>(second));
}

KORVU_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(void* first, void* second)
{
    ImprimeBoletosNotaSaidaBancoDoBrasil(static_cast<TDataSet**>(first), static_cast<TRDprint**>(second));
}

KORVU_EXPORT void ex_imprime_boletos_nota_saida_bradesco(void* first, void* second)
{
    ImprimeBoletosNotaSaidaBradesco(static_cast<TDataSet**>(first), static_cast<TRDprint**>(second));
}

KORVU_EXPORT void ex_imprime_boletos_nota_saida_credinosp(void* first, void* second)
{
    ImprimeBoletosNotaSaidaCredinosp(static_cast<TDataSet**>(first), static_cast<TRDprint**>(second));
}

KORVU_EXPORT void ex_imprime_boletos_nota_saida_real(void* first, void* second)
{
    ImprimeBoletosNotaSaidaReal(static_cast<TDataSet**>(first), static_cast<TRDprint**>(second));
}

// Duplicatas: the address of the host's variable holding its duplicata-printing form (as the
// TImpressaoDuplicata the module declares).
KORVU_EXPORT void ex_impressao_duplicata_mulvarenta(void* first)
{
    ImpressaoDuplicataMulvarenta(static_cast<TImpressaoDuplicata**>(first));
}

KORVU_EXPORT void ex_impressao_duplicata_dorvelina(void* first)
{
    ImpressaoDuplicataDorvelina(static_cast<TImpressaoDuplicata**>(first));
}

// The receivables list: the first argument is ignored; the low byte of the second is the modal
// flag (set: shown modally after the clock check, then freed; clear: shown and left open).
KORVU_EXPORT void ex_titulo_receber(void* /*first*/, quintptr second)
{
    F_Titulo_Receber_Novo = new TF_Titulo_Receber_Novo;
    ExibirFormularioHost(F_Titulo_Receber_Novo, (second & 0xFF) != 0);
}

// The cheque-printing form: the first argument is ignored; the low byte of the second is the
// modal flag (set: shown modally after the clock check, then freed; clear: shown and left open).
KORVU_EXPORT void ex_impressao_cheque_ostravi(void* /*first*/, quintptr second)
{
    F_Impressao_Cheque_Ostravi = new TF_Impressao_Cheque_Ostravi;
    ExibirFormularioHost(F_Impressao_Cheque_Ostravi, (second & 0xFF) != 0);
}
