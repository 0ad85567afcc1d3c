#include "payments/remittance/LeiautesRemessa.h"

#include "payables/banks/RegrasBanco.h"
#include "payments/remittance/EscritoresRemessa.h"

namespace {

struct TRegraLeiaute {
    int Banco;              // 0: any bank
    const char* Leiaute;    // nullptr: any layout text
    TLeiauteArquivoRemessa (*Descricao)(int banco) = nullptr;  // nullptr: the layout of the bank's writer
};

// In the order the rules are tried. A rule of a bank alone gives the layout of the writer the bank
// register binds to that bank (EscritoresPagamento), whatever the payment's layout text.
const TRegraLeiaute kRegras[] = {
    {1, nullptr},
    {237, "CNAB 500"},
    {237, "CNAB 240"},
    {341, nullptr},
    {356, nullptr},
    {399, nullptr},
    {409, nullptr},
    {422, "CNAB 400"},
    {33, nullptr, LeiauteCnab240},
    {756, nullptr, LeiauteCnab240},
    {0, "CNAB 240", LeiauteCnab240},
    {745, nullptr},
    {0, "CNAB 320", [](int) { return LeiauteLargura(320); }},
    {0, "CNAB 400", [](int) { return LeiauteLargura(400); }},
    {0, "CNAB 500", [](int) { return LeiauteLargura(500); }},
    {0, "CNAB 600", [](int) { return LeiauteLargura(600); }},
};

// The writer of the bank in the rule's layout, or the bank's first writer when the rule names none.
const TEscritorExportado* escritorDaRegra(int banco, const char* leiaute)
{
    for (const TEscritorPagamento& e : EscritoresPagamento())
        if (e.Banco == banco && (!leiaute || e.Leiaute == QLatin1String(leiaute)))
            return EscritorExportado(e.Exportacao);
    return nullptr;
}

}  // namespace

TLeiauteArquivoRemessa LeiauteArquivoRemessa(int codigoBanco, const QString& leiaute)
{
    const QString texto = leiaute.trimmed();
    for (const TRegraLeiaute& r : kRegras) {
        if (r.Banco != 0 && r.Banco != codigoBanco)
            continue;
        if (r.Leiaute && texto != QLatin1String(r.Leiaute))
            continue;
        if (r.Descricao)
            return r.Descricao(codigoBanco);
        if (const TEscritorExportado* e = escritorDaRegra(r.Banco, r.Leiaute))
            return e->Leiaute(codigoBanco);
        return {};
    }
    return {};
}
