// The table of banks with rule classes. Adding a bank: its bolCobNNN unit and one row here.
#include "boleto/engine/BolDespacho.h"

#include "boleto/engine/banks/bolCob001.h"
#include "boleto/engine/banks/bolCob004.h"
#include "boleto/engine/banks/bolCob021.h"
#include "boleto/engine/banks/bolCob033.h"
#include "boleto/engine/banks/bolCob094.h"
#include "boleto/engine/banks/bolCob104.h"
#include "boleto/engine/banks/bolCob133.h"
#include "boleto/engine/banks/bolCob208.h"
#include "boleto/engine/banks/bolCob212.h"
#include "boleto/engine/banks/bolCob224.h"
#include "boleto/engine/banks/bolCob237.h"
#include "boleto/engine/banks/bolCob246.h"
#include "boleto/engine/banks/bolCob274.h"
#include "boleto/engine/banks/bolCob275.h"
#include "boleto/engine/banks/bolCob329.h"
#include "boleto/engine/banks/bolCob336.h"
#include "boleto/engine/banks/bolCob341.h"
#include "boleto/engine/banks/bolCob347.h"
#include "boleto/engine/banks/bolCob356.h"
#include "boleto/engine/banks/bolCob399.h"
#include "boleto/engine/banks/bolCob409.h"
#include "boleto/engine/banks/bolCob422.h"
#include "boleto/engine/banks/bolCob453.h"
#include "boleto/engine/banks/bolCob457.h"
#include "boleto/engine/banks/bolCob479.h"
#include "boleto/engine/banks/bolCob594.h"
#include "boleto/engine/banks/bolCob604.h"
#include "boleto/engine/banks/bolCob637.h"
#include "boleto/engine/banks/bolCob643.h"
#include "boleto/engine/banks/bolCob653.h"
#include "boleto/engine/banks/bolCob707.h"
#include "boleto/engine/banks/bolCob745.h"
#include "boleto/engine/banks/bolCob748.h"
#include "boleto/engine/banks/bolCob756.h"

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
            {1, Instancia<TBolBanco001>()},
            {4, Instancia<TBolBanco004>()},
            {21, Instancia<TBolBanco021>()},
            {33, Instancia<TBolBanco033>()},
            {94, Instancia<TBolBanco094>()},
            {104, Instancia<TBolBanco104>()},
            {133, Instancia<TBolBanco133>()},
            {208, Instancia<TBolBanco208>()},
            {212, Instancia<TBolBanco212>()},
            {224, Instancia<TBolBanco224>()},
            {237, Instancia<TBolBanco237>()},
            {246, Instancia<TBolBanco246>()},
            {274, Instancia<TBolBanco274>()},
            {275, Instancia<TBolBanco275>()},
            {329, Instancia<TBolBanco329>()},
            {336, Instancia<TBolBanco336>()},
            {341, Instancia<TBolBanco341>()},
            {347, Instancia<TBolBanco347>()},
            {356, Instancia<TBolBanco356>()},
            {399, Instancia<TBolBanco399>()},
            {409, Instancia<TBolBanco409>()},
            {422, Instancia<TBolBanco422>()},
            {453, Instancia<TBolBanco453>()},
            {457, Instancia<TBolBanco457>()},
            {479, Instancia<TBolBanco479>()},
            {594, Instancia<TBolBanco594>()},
            {604, Instancia<TBolBanco604>()},
            {637, Instancia<TBolBanco637>()},
            {643, Instancia<TBolBanco643>()},
            {653, Instancia<TBolBanco653>()},
            {707, Instancia<TBolBanco707>()},
            {745, Instancia<TBolBanco745>()},
            {748, Instancia<TBolBanco748>()},
            {756, Instancia<TBolBanco756>()},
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
