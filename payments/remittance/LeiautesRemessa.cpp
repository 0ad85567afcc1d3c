#include "payments/remittance/LeiautesRemessa.h"

#include "payments/remittance/EscritoresRemessa.h"

namespace {

struct TRegraLeiaute {
    int Banco;              // 0: any bank
    const char* Leiaute;    // nullptr: any layout text
    const char* Escritor;   // the layout of this writer's files (EscritoresRemessa.h)
    TLeiauteArquivoRemessa (*Descricao)(int banco) = nullptr;  // a layout no writer of its own has
};

// In the order the rules are tried.
const TRegraLeiaute kRegras[] = {
    {1, nullptr, "ex_gera_pagamento_eletronico_brasil"},
    {237, "CNAB 500", "ex_gera_pagamento_eletronico_bradesco"},
    {237, "CNAB 240", "ex_gera_pagamento_eletronico_bradescocnab240"},
    {341, nullptr, "ex_gera_pagamento_eletronico_itau"},
    {356, nullptr, "ex_gera_pagamento_eletronico_real"},
    {399, nullptr, "ex_gera_pagamento_eletronico_hsbc"},
    {409, nullptr, "ex_gera_pagamento_eletronico_unibanco"},
    {422, "CNAB 400", "ex_gera_pagamento_eletronico_safra"},
    {33, nullptr, nullptr, LeiauteCnab240},
    {756, nullptr, nullptr, LeiauteCnab240},
    {0, "CNAB 240", nullptr, LeiauteCnab240},
    {745, nullptr, "ex_gera_pagamento_eletronico_citibank"},
    {0, "CNAB 320", nullptr, [](int) { return LeiauteLargura(320); }},
    {0, "CNAB 400", nullptr, [](int) { return LeiauteLargura(400); }},
    {0, "CNAB 500", nullptr, [](int) { return LeiauteLargura(500); }},
    {0, "CNAB 600", nullptr, [](int) { return LeiauteLargura(600); }},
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
        if (r.Escritor)
            return EscritorExportado(QLatin1String(r.Escritor))->Leiaute(codigoBanco);
        return r.Descricao(codigoBanco);
    }
    return {};
}
