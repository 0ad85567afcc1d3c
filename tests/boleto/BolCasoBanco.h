#pragma once

// Helpers for the tables of bank cases: a title built from a few fields, and the check of its
// digit, free field, barcode, typeable line and printed texts.

#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/BolRelogio.h"
#include "boleto/engine/TBolTitulo.h"

#include <gtest/gtest.h>

#include <functional>

struct BolCasoBanco {
    const char* nome;
    std::function<void(TBolTitulo&)> preparar;
    QString digito;        // nosso número check digit
    QString campoLivre;    // 25 positions
    QString codigoBarra;   // 44 digits, empty to skip
    QString linha;         // typeable line, empty to skip
};

// A title of the bank with a due date of 2025-03-10 (factor 1016) and value 123,45.
inline std::unique_ptr<TBolTitulo> BolTituloBase(const char* banco)
{
    auto t = std::make_unique<TBolTitulo>();
    t->Cedente.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(banco));
    t->DataVencimento = QDate(2025, 3, 10);
    t->ValorDocumento = Currency::FromCents(12345);
    return t;
}

// The engine's clock fixed at 2025-06-15 for as long as it lives.
class BolRelogioFixo {
public:
    explicit BolRelogioFixo(QDate hoje = QDate(2025, 6, 15)) { BolDefinirRelogio([hoje] { return hoje; }); }
    ~BolRelogioFixo() { BolDefinirRelogio({}); }
};

inline void BolVerificarCasos(const char* banco, const std::function<void(TBolTitulo&)>& base,
                              const std::vector<BolCasoBanco>& casos)
{
    BolRelogioFixo relogio;
    for (const BolCasoBanco& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = BolTituloBase(banco);
        if (base)
            base(*t);
        c.preparar(*t);
        EXPECT_EQ(t->DigitoNossoNumero(), c.digito);
        EXPECT_EQ(BolCampoLivreCodigoBarra(*t), c.campoLivre);
        if (!c.codigoBarra.isEmpty()) {
            const TBolCobCodBar cb = t->CodigoBarra();
            EXPECT_EQ(cb.Codigo, c.codigoBarra);
            EXPECT_EQ(cb.LinhaDigitavel(), c.linha);
        }
    }
}

inline void BolVerificarCasos(const char* banco, const std::vector<BolCasoBanco>& casos)
{
    BolVerificarCasos(banco, {}, casos);
}

struct BolTextosImpressos {
    QString agencia, nosso, carteira, especie, uso;
};

inline BolTextosImpressos BolFormatar(const TBolTitulo& t, const BolTextosImpressos& inicial = {
                                          QStringLiteral("<ag>"), QStringLiteral("<nn>"), QStringLiteral("<ct>"),
                                          QStringLiteral("<es>"), QStringLiteral("<ub>")})
{
    BolTextosImpressos r = inicial;
    EXPECT_TRUE(BolFormatarBoleto(t, r.agencia, r.nosso, r.carteira, r.especie, r.uso));
    return r;
}
