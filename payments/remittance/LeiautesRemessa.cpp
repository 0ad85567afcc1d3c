#include "payments/remittance/LeiautesRemessa.h"

#include "payments/cnab240/DialetoBradescoCnab240.h"
#include "payments/cnab240/DialetoBrasilCnab240.h"
#include "payments/cnab240/DialetoHsbcCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/cnab240/DialetoRealCnab240.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "payments/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "payments/remittance/U_GeraPagamentoEletronicoUnibanco.h"

namespace {

struct TRegraLeiaute {
    int Banco;              // 0: any bank
    const char* Leiaute;    // nullptr: any layout text
    TLeiauteArquivoRemessa (*Descricao)(int banco);
};

// In the order the rules are tried.
const TRegraLeiaute kRegras[] = {
    {1, nullptr, [](int) { return TDialetoBrasilCnab240::Leiaute(); }},
    {237, "CNAB 500", [](int) { return LeiautePagfor(); }},
    {237, "CNAB 240", [](int) { return TDialetoBradescoCnab240::Leiaute(); }},
    {341, nullptr, [](int) { return TDialetoItauCnab240::Leiaute(); }},
    {356, nullptr, [](int) { return TDialetoRealCnab240::Leiaute(); }},
    {399, nullptr, [](int) { return TDialetoHsbcCnab240::Leiaute(); }},
    {409, nullptr, [](int) { return LeiauteUnibancoRemessa(); }},
    {422, "CNAB 400", [](int) { return LeiauteSafra(); }},
    {33, nullptr, LeiauteCnab240},
    {756, nullptr, LeiauteCnab240},
    {0, "CNAB 240", LeiauteCnab240},
    {745, nullptr, [](int) { return LeiauteCitibank(); }},
    {0, "CNAB 320", [](int) { return LeiauteLargura(320); }},
    {0, "CNAB 400", [](int) { return LeiauteLargura(400); }},
    {0, "CNAB 500", [](int) { return LeiauteLargura(500); }},
    {0, "CNAB 600", [](int) { return LeiauteLargura(600); }},
};

}  // namespace

TLeiauteArquivoRemessa LeiauteArquivoRemessa(int codigoBanco, const QString& leiaute)
{
    const QString texto = leiaute.trimmed();
    for (const TRegraLeiaute& r : kRegras) {
        if (r.Banco != 0 && r.Banco != codigoBanco)
            continue;
        if (r.Leiaute && texto != QLatin1String(r.Leiaute))
            continue;
        return r.Descricao(codigoBanco);
    }
    return {};
}
