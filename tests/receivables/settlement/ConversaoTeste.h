#pragma once

#include "platform/core/Currency.h"
#include "receivables/settlement/LiquidacaoCheque.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <tuple>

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

// Title 3601 (1.850,00) settled through the cheque settlement's writer by two pre-dated cheques
// of 1.000,00 and 860,00: one settlement row of the title (gross 1.850,00, increase 1 of 10,00 to
// account 3.1.01.002, net 1.860,00) linked to both cheques. Returns the settlement row's key.
inline qint64 chequesDe3601(TestDatabase& db)
{
    TLinhaTrabalho l;
    l.titulo = 3601;
    l.tipoBaixa = 13;
    l.data = QDate(2026, 12, 16);
    l.valores.bruto = Currency::Parse(QStringLiteral("1850.00"));
    l.valores.acrescimo1 = Currency::Parse(QStringLiteral("10.00"));
    l.valores.liquido = Currency::Parse(QStringLiteral("1860.00"));
    l.valores.contaAcrescimo1 = QStringLiteral("3.1.01.002");
    LimpaTrabalho();
    GravaLinhaTrabalho(l, 1);
    for (const auto& [cheque, numero, valor] : {std::tuple{3690, "000101", 1000}, std::tuple{3691, "000102", 860}})
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_CHEQUE,"
                               " CODIGO_BANCO, NUMERO_CONTA, VALOR, DATA, VENCIMENTO, CODIGO_CLIENTE, CODIGO_TIPO_BAIXA)"
                               " VALUES (%1, 1, 1, '%2', 341, '10203', %3, '2026-12-16', '2027-01-16', 3601, 13)")
                    .arg(cheque)
                    .arg(QLatin1String(numero))
                    .arg(valor));
    LiquidacaoCheque::GravaLiquidacaoCheques({3690, 3691}, false);
    return db.Scalar(QStringLiteral("SELECT ID_RECEBIMENTO_TITULO_CHEQUE FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = 3601"))
        .toLongLong();
}

// What a settlement by cheques writes (the cheques, their settlement rows and links, and every
// title's settled mark), to compare before and after.
inline QString gravadoCheques(const TestDatabase& db)
{
    return db.Scalar(QStringLiteral(
        "SELECT (SELECT COUNT(*) || ':' || TOTAL(VALOR) FROM KORVU_FIN.CHEQUE_PRE) || '/' ||"
        " (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE) || '/' || (SELECT COUNT(*) FROM KORVU_FIN.LINK_RECEBIMENTO_CHEQUE) || '/' ||"
        " (SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || PRINTF('%.2f', IFNULL(VALOR_RECEBIDO, 0)) || ':' || IFNULL(DATA_BAIXA, '')"
        "  || ':' || IFNULL(CODIGO_TIPO_BAIXA, '') || ':' || IFNULL(USUARIO_BAIXA, '')) FROM KORVU_FIN.TITULO_RECEBER)"));
}

}  // namespace conversao_teste
