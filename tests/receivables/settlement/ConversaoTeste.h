#pragma once

#include "platform/core/Currency.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace conversao_teste {

using namespace LiquidacaoReceber;

// Title 3604 (3.200,00) converted into two new titles of 1.600,00 each: the converted title's
// settlement row of the conversion type 14, the conversion and its four items.
inline void converte3604(TestDatabase& db)
{
    TLinhaTrabalho l;
    l.titulo = 3604;
    l.tipoBaixa = 14;
    l.data = QDate(2026, 12, 16);
    l.valores.bruto = l.valores.liquido = Currency::Parse(QStringLiteral("3200.00"));
    LimpaTrabalho();
    GravaLinhaTrabalho(l, 1);
    GravaRecebimentoFatura(3604, false);
    for (const int novo : {3690, 3691})
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
                               " NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM)"
                               " SELECT %1, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, '%1', 1600, '2026-12-16', '2027-01-15',"
                               " SEQUENCIAL_ESPECIE_TITULO, 'D' FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3604")
                    .arg(novo));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (3690, '2026-12-16', 3603)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM,"
                           " SEQUENCIAL_TITULO_DESTINO) VALUES (36901, 3690, 3604, NULL), (36902, 3690, NULL, 3690), (36903, 3690, NULL, 3691)"));
}

}  // namespace conversao_teste
