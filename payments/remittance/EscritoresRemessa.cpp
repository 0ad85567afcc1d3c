/*
 * Ties each export name to the routine that writes its file, to its layout and to its rule for the
 * forms of payment, and finds a row by that name. Two adapters bring both kinds of writer to one
 * TRegraRemessaModalidade: the CNAB 240 dialect objects and the TEscritorRemessa descriptions of
 * the other layouts. The rows hold functions, so a layout or rule is made when it is asked for,
 * with a bank's code as argument. The rows of a named bank ignore that code; the generic CNAB 240
 * row passes it on.
 */
#include "payments/remittance/EscritoresRemessa.h"

#include "payments/cnab240/DialetoBradescoCnab240.h"
#include "payments/cnab240/DialetoBrasilCnab240.h"
#include "payments/cnab240/DialetoGenericoCnab240.h"
#include "payments/cnab240/DialetoHsbcCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/cnab240/DialetoRealCnab240.h"
#include "payments/cnab240/DialetoSantanderCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoBrasil.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoGenerico.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoHSBC.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoReal.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoSantander.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradescoV2.h"
#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "payments/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "payments/remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "payments/remittance/U_RemessaPagamento.h"

#include <memory>

namespace {

// A CNAB 240 dialect's families and options, the dialect kept alive with the rule.
TRegraRemessaModalidade regraDoDialetoExportado(std::shared_ptr<const TDialetoCnab240> dialeto)
{
    TRegraRemessaModalidade r;
    r.Conhecida = true;
    // The options are copied once, while the lambdas below ask the dialect at each call.
    // UsaFavorecido is not set and keeps its default, true.
    r.Opcoes.RefazCodigoBarrasSemValor = dialeto->RefazCodigoBarrasSemValor();
    r.Opcoes.BoletoComInscricao = dialeto->BoletoComInscricao();
    // Each lambda holds its own copy of the shared_ptr; a captured reference would dangle as soon
    // as this function returns.
    r.Familia = [dialeto](const TLinhaRemessa& l) { return dialeto->FamiliaLinha(l); };
    r.SemRegistro = [dialeto](const QString& modalidade) { return Cnab240::ModalidadeSemRegistro(*dialeto, modalidade); };
    r.QrCodePix = [dialeto](const TLinhaRemessa& l) { return dialeto->ConfereQrCode(l); };
    return r;
}

// The same rule for a writer described by a TEscritorRemessa. SemRegistro and QrCodePix stay empty
// here, so callers must test them before the call: an empty std::function throws when called.
TRegraRemessaModalidade regraDoEscritorExportado(const TEscritorRemessa& e)
{
    TRegraRemessaModalidade r;
    // A description without a family function gives a rule that is not known, and its Familia must
    // not be called.
    r.Conhecida = bool(e.Familia);
    r.Familia = e.Familia;
    r.Opcoes.UsaFavorecido = e.UsaFavorecido;
    r.Opcoes.RefazCodigoBarrasSemValor = e.RefazCodigoBarrasSemValor;
    r.Opcoes.BoletoComInscricao = e.BoletoComInscricao;
    return r;
}

// The unnamed int only makes the signature fit the Regra pointer of the table. Each call makes a
// new dialect, so two rules never share one.
template <class Dialeto>
TRegraRemessaModalidade regraDialeto(int)
{
    return regraDoDialetoExportado(std::make_shared<Dialeto>());
}

// Drops the bank's code in the same way for the Leiaute pointer; the layout comes from a static
// function and needs no dialect object.
template <class Dialeto>
TLeiauteArquivoRemessa leiauteDialeto(int)
{
    return Dialeto::Leiaute();
}

}  // namespace

const std::vector<TEscritorExportado>& EscritoresExportados()
{
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    // The lambdas must capture nothing, or they would not convert to the plain function pointers
    // of the row.
    static const std::vector<TEscritorExportado> escritores{
        {"ex_gera_pagamento_eletronico_bradesco", GeraPagamentoEletronicoBradesco, [](int) { return LeiautePagfor(); },
         [](int) { return regraDoEscritorExportado(EscritorPagfor(TVersaoPagfor::Primeira)); }},
        {"ex_gera_pagamento_eletronico_bradesco_v2", GeraPagamentoEletronicoBradescoV2, [](int) { return LeiautePagfor(); },
         [](int) { return regraDoEscritorExportado(EscritorPagfor(TVersaoPagfor::Segunda)); }},
        {"ex_gera_pagamento_eletronico_citibank", GeraPagamentoEletronicoCitiBank, [](int) { return LeiauteCitibank(); },
         [](int) { return regraDoEscritorExportado(EscritorCitiBank()); }},
        {"ex_gera_pagamento_eletronico_safra", GeraPagamentoEletronicoSafra, [](int) { return LeiauteSafra(); },
         [](int) { return regraDoEscritorExportado(EscritorSafra()); }},
        {"ex_gera_pagamento_eletronico_unibanco", GeraPagamentoEletronicoUnibanco, [](int) { return LeiauteUnibancoRemessa(); },
         [](int) { return regraDoEscritorExportado(EscritorUnibanco()); }},
        {"ex_gera_pagamento_eletronico_bradescocnab240", GeraPagamentoEletronicoBradescoCNAB240, leiauteDialeto<TDialetoBradescoCnab240>,
         regraDialeto<TDialetoBradescoCnab240>},
        {"ex_gera_pagamento_eletronico_itau", GeraPagamentoEletronicoItau, leiauteDialeto<TDialetoItauCnab240>, regraDialeto<TDialetoItauCnab240>},
        {"ex_gera_pagamento_eletronico_brasil", GeraPagamentoEletronicoBrasil, leiauteDialeto<TDialetoBrasilCnab240>,
         regraDialeto<TDialetoBrasilCnab240>},
        {"ex_gera_pagamento_eletronico_real", GeraPagamentoEletronicoReal, leiauteDialeto<TDialetoRealCnab240>, regraDialeto<TDialetoRealCnab240>},
        {"ex_gera_pagamento_eletronico_hsbc", GeraPagamentoEletronicoHSBC, leiauteDialeto<TDialetoHsbcCnab240>, regraDialeto<TDialetoHsbcCnab240>},
        {"ex_gera_pagamento_eletronico_santander", GeraPagamentoEletronicoSantander, leiauteDialeto<TDialetoSantanderCnab240>,
         regraDialeto<TDialetoSantanderCnab240>},
        // Any bank without a dialect of its own: the versions come from the bank's register.
        {"ex_gera_pagamento_eletronico_cnab240", GeraPagamentoEletronicoCNAB240, TDialetoGenericoCnab240::Leiaute,
         [](int banco) { return regraDoDialetoExportado(std::make_shared<TDialetoGenericoCnab240>(banco)); }},
    };
    return escritores;
}

const TEscritorExportado* EscritorExportado(const QString& exportacao)
{
    // Only the name asked for is trimmed and lowered: " EX_Gera_Pagamento_Eletronico_Itau " finds
    // the Itau row. The names in the table must therefore be written in lower case, or they would
    // never match.
    const QString nome = exportacao.trimmed().toLower();
    for (const TEscritorExportado& e : EscritoresExportados())
        if (nome == QLatin1String(e.Exportacao))
            return &e;
    // An empty name ends here too, since no row has one.
    return nullptr;
}
