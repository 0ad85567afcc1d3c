// The table of banks with rule classes. Adding a bank: its bolCobNNN unit and one row here.
#include "boleto/engine/BolDespacho.h"

#include "boleto/engine/banks/bolCob104.h"

#include <array>

namespace {

struct TBolEntradaBanco {
    int Codigo;
    const TBolRegrasBanco* Regras;
};

template <class T>
const TBolRegrasBanco* Instancia()
{
    static const T regras;
    return &regras;
}

const std::array<const TBolRegrasBanco*, 1000>& Tabela()
{
    static const std::array<const TBolRegrasBanco*, 1000> tabela = [] {
        const TBolEntradaBanco entradas[] = {
            {104, Instancia<TBolBanco104>()},
        };
        std::array<const TBolRegrasBanco*, 1000> t{};
        for (const TBolEntradaBanco& e : entradas)
            t[size_t(e.Codigo)] = e.Regras;
        return t;
    }();
    return tabela;
}

}  // namespace

const TBolRegrasBanco* BolRegrasBanco(QStringView Codigo)
{
    if (Codigo.size() != 3)
        return nullptr;
    int n = 0;
    for (QChar c : Codigo) {
        if (c < u'0' || c > u'9')
            return nullptr;
        n = n * 10 + (c.unicode() - u'0');
    }
    return Tabela()[size_t(n)];
}

QStringList BolBancosDisponiveis()
{
    QStringList r;
    const auto& t = Tabela();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i])
            r << QString::number(i).rightJustified(3, u'0');
    return r;
}
