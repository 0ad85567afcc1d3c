// The receivables list's statement reads each routine's value once per title. Its rows are
// compared with those of the statement it replaced (which called the routines again for every
// use of a value, kept here as it was) on a register of thousands of varied titles made from the
// demo's: the same columns in the same order and the same values, for each status, company,
// user, search and sort the list offers.
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "receivables/register/Q_Titulo_Receber.h"
#include "receivables/register/TituloReceberPesquisa.h"
#include "shared/U_KORVU.h"
#include "support/RegistroGrande.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

#include <map>

namespace {

namespace anterior {

// The title's index is none of the three configured currencies.
const char* kIndiceForaDasMoedas =
    "TITULO_RECEBER.CODIGO_INDICE NOT IN (NVL(CFG.MOEDA_NACIONAL, -1), NVL(CFG.MOEDA_ESTRANGEIRA1, -1), NVL(CFG.MOEDA_ESTRANGEIRA2, -1))";
// An exchange gain or loss recorded in an index other than the title's.
const char* kComLucroPerda =
    "NVL(TITULO_RECEBER.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA, -1) <> NVL(TITULO_RECEBER.CODIGO_INDICE, -1)";
// The day the converted value is taken at: the settlement day once settled, today while open.
const char* kDataReferencia = "NVL(TRUNC(TITULO_RECEBER.DATA_BAIXA), :HOJE)";
// Both counts decide the answer: 'Sim' needs at least one boleto and no inconsistency, so a title
// with two boletos and one inconsistency is 'Não', as is a title with no boleto. The same text
// serves the GERADO column and CRITERIO-20, which keeps the filter and the shown value in
// agreement.
const char* kGerado =
    "CASE WHEN (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO TRB WHERE TRB.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) > 0"
    " AND (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA TRI WHERE TRI.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) = 0"
    " THEN 'Sim' ELSE 'Não' END";

// The statement's pieces hold accented literals such as 'Não' and 'Aguardando Aprovação', so they
// are decoded as UTF-8; read as Latin-1 they would no longer equal the values bound to parameters
// like GERADO.
QString s(const char* t) { return QString::fromUtf8(t); }

// One optional AND condition of the WHERE clause. SqlAnterior gives each its own line, because
// abreConsultaLista later puts the search's operator in line by line.
struct TCriterio {
    // The tag by which a case names the line in its list of criteria. It is looked for as a plain
    // substring, so no tag may be contained in another: a "CRITERIO-1" would also match
    // CRITERIO-10 to CRITERIO-19.
    const char* marca;
    // A "==" marks the place of the search's operator: with LIKE, CRITERIO-04 becomes
    // CLIENTE.RAZAO_SOCIAL LIKE :FAVORECIDO. Conditions written with a single "=" or another
    // comparison are fixed and pass through the replacement unchanged. Null means that SqlAnterior
    // builds the condition itself.
    const char* condicao;
};

// The optional lines, in order; a line that is switched off is a comment.
const TCriterio kCriterios[] = {
    {"CRITERIO-00", "TITULO_RECEBER.NUMERO_TITULO == :NUMERO_TITULO"},
    {"CRITERIO-01", "TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER == :CHAVE"},
    {"CRITERIO-02", "ESPECIE_TITULO.CODIGO_ESPECIE == :CODIGO_ESPECIE"},
    {"CRITERIO-03", "TITULO_RECEBER.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO"},
    {"CRITERIO-04", "CLIENTE.RAZAO_SOCIAL == :FAVORECIDO"},
    {"CRITERIO-05", "CLIENTE.NOME_FANTAZIA == :NOME_FANTAZIA"},
    {"CRITERIO-06", "NOTA_SAIDA.NOTA_SAIDA == :NOTA_SAIDA"},
    {"CRITERIO-07", "TITULO_RECEBER.DATA_EMISSAO == :DATA_EMISSAO"},
    {"CRITERIO-08", "TITULO_RECEBER.DATA_VENCIMENTO == :DATA_VENCIMENTO"},
    {"CRITERIO-09", "TITULO_RECEBER.DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL"},
    {"CRITERIO-10", "TITULO_RECEBER.DATA_BAIXA == :DATA_BAIXA"},
    {"CRITERIO-11", "TITULO_RECEBER.VALOR == :VALOR"},
    {"CRITERIO-12", "REPRESENTANTE.RAZAO_SOCIAL == :AGENTE"},
    {"CRITERIO-13", "EMPENHO.DESCRICAO == :EMPENHO"},
    {"CRITERIO-14", "BO.SEQUENCIAL_BORDERO == :BORDERO"},
    {"CRITERIO-15", "TITULO_RECEBER.CODIGO_CLIENTE == :CODIGO_CLIENTE"},
    {"CRITERIO-16", "RT_INVOICE.NUMERO_INVOICE == :NUMERO_INVOICE"},
    {"CRITERIO-17", "RT_ORDEM.NUMERO_ORDEM_VENDA == :NUMERO_ORDEM_VENDA"},
    {"CRITERIO-18", "RT_ORDEM.NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO"},
    {"CRITERIO-19", "RT_ORDEM.NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE"},
    {"CRITERIO-20", nullptr},  // the boleto state, below
    {"CRITERIO-21", "TITULO_RECEBER.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL"},
    {"CRITERIO-A", "TITULO_RECEBER.DATA_BAIXA IS NULL"},
    {"CRITERIO-B", "TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE"},
    {"CRITERIO-C", "TITULO_RECEBER.DATA_VENCIMENTO < :HOJE"},
    {"CRITERIO-D", "TITULO_RECEBER.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')"},
    {"CRITERIO-F", "(TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE OR TITULO_RECEBER.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY'))"},
    {"CRITERIO-U", "TITULO_RECEBER.USUARIO_CRIACAO = :USUARIO"},
    {"CRITERIO-E", "TITULO_RECEBER.CODIGO_EMPRESA = :EMPRESA"},
};


// Returns the earlier statement as separate lines, in this order: computed columns, parameter
// columns, joins, optional criteria, and the order marker. The column order is part of what the
// test checks, so a column moved or renamed here fails every case.
QStringList SqlAnterior()
{
    QStringList l;
    // The whole select is wrapped in an outer one under the same alias, so an order placed after
    // it can name computed columns such as VALOR_ATUALIZADO. In this chain .arg() binds tighter
    // than <<, so each call fills only the literal just before it; a %1 in any other literal would
    // stay in the SQL.
    l << s("/*PRG #4049*/ SELECT TITULO_RECEBER.* FROM (")
      << s("SELECT TITULO_RECEBER.*, 0 \"check\", TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER CHAVE,")
      << s("       ESPECIE_TITULO.CODIGO_ESPECIE, ESPECIE_TITULO.DESCRICAO DESCRICAO_ESPECIE_TITULO,")
      << s("       SUBSTR(NVL(CLIENTE.RAZAO_SOCIAL, EMPENHO.DESCRICAO), 1, 40) DESCRICAO_TITULO,")
      << s("       SUBSTR(NVL(CLIENTE.RAZAO_SOCIAL, EMPENHO.DESCRICAO), 1, 40) FAVORECIDO,")
      << s("       CLIENTE.NOME_FANTAZIA NOME_FANTASIA_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.ID_ENTIDADE,")
      << s("       CLIENTE.CGC CLIENTE_CNPJ, EMITENTE.RAZAO_SOCIAL EMITENTE, CEDENTE.NOME_FANTAZIA NOME_FANTASIA_CEDENTE,")
      << s("       CEDENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE, CIDADE.NOME CIDADE_CLIENTE,")
      << s("       REPRESENTANTE.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EMPENHO.DESCRICAO DESCRICAO_EMPENHO,")
      << s("       OBJETO_CUSTO.DESCRICAO descricao_objeto_custo,")
      << s("       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMPRESA_ORIGEM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,")
      << s("       EMPRESA.CNPJ EMPRESA_CNPJ, EMPRESA.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,")
      << s("       EMPRESA.ENDERECO || DECODE(EMPRESA.NUMERO, NULL, NULL, ', ' || EMPRESA.NUMERO) EMPRESA_ENDERECO,")
      << s("       EMPRESA.CEP EMPRESA_CEP, EMPRESA.UF EMPRESA_UF, EMPRESA.CIDADE EMPRESA_CIDADE,")
      << s("       CASE WHEN TITULO_RECEBER.VALOR IS NULL OR TITULO_RECEBER.VALOR_RECEBIDO IS NULL THEN 0")
      << s("            ELSE TITULO_RECEBER.VALOR - TITULO_RECEBER.VALOR_RECEBIDO END VALOR_LIQUIDO,")
      << s("       ESPECIE_COBRANCA.TIPO TIPO_COBRANCA, ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,")
      << s("       INDICE.DESCRICAO DESCRICAO_INDICE, INDICE.MASCARA, INDICE.CIFRA, INDICE_NACIONAL.CIFRA CIFRA_MOEDA_NACIONAL,")
      << s("       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' ||")
      << s("         TO_CHAR(KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE), 'FM9990D00000') COTACAO_DIA,")
      << s("       TO_CHAR(TITULO_RECEBER.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' ||")
      << s("         TO_CHAR(KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TITULO_RECEBER.DATA_EMISSAO), 'FM9990D00000') COTACAO_EMISSAO,")
      << s("       CASE WHEN NVL(KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE), 0) = 0")
      << s("            THEN KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TRUNC(SYSDATE) - 1)")
      << s("            ELSE KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE) END COTACAO_HOJE,")
      << s("       CASE WHEN TITULO_RECEBER.ORIGEM = 'F' AND TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO IS NOT NULL")
      << s("            THEN TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO")
      << s("            ELSE KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TITULO_RECEBER.DATA_EMISSAO) END VALOR_CAMBIO,")
      << s("       CASE WHEN %1 THEN KORVU_FIN.VALOR_TITULO_LUCRO_PERDA(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, %2)")
             .arg(s(kComLucroPerda), s(kDataReferencia))
      << s("            WHEN NVL(TITULO_RECEBER.CODIGO_INDICE, -1) <> NVL(CFG.MOEDA_NACIONAL, -1) THEN TITULO_RECEBER.VALOR *")
      << s("              CASE WHEN TITULO_RECEBER.ORIGEM = 'F' AND TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO IS NOT NULL")
      << s("                   THEN TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO")
      << s("                   ELSE KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TITULO_RECEBER.DATA_EMISSAO) END")
      << s("            ELSE TITULO_RECEBER.VALOR END VALOR_CONVERTIDO,")
      << s("       CASE WHEN %1 THEN KORVU_FIN.VALOR_TITULO_LUCRO_PERDA(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, %2)")
             .arg(s(kComLucroPerda), s(kDataReferencia))
      << s("            ELSE TITULO_RECEBER.VALOR END VALOR_TOTAL_CONVERTIDO,")
      << s("       KORVU_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) VALOR_CANCELADO,");
    // Amounts of a title in an index that is none of the currencies: the unsettled part at
    // today's rate; the "DOLAR" columns keep the title's own currency.
    for (const char* coluna : {"VALOR_ATUALIZADO", "VALOR_ABERTO"})
        l << s("       CASE WHEN %1").arg(s(kIndiceForaDasMoedas))
          << s("            THEN ROUND(TITULO_RECEBER.VALOR - KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER,")
          << s("                   :HOJE, TITULO_RECEBER.CODIGO_INDICE), 2) * KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE)")
          << s("            ELSE KORVU_FIN.PKG_TITULO_RECEBER.%1(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) END %1,").arg(s(coluna));
    // A rate of 0 (no rate on that day) gives no value rather than a division by zero.
    for (const char* coluna : {"VALOR_ATUALIZADO", "VALOR_ABERTO"})
        l << s("       CASE WHEN %1").arg(s(kIndiceForaDasMoedas))
          << s("            THEN TITULO_RECEBER.VALOR - ROUND(KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER,")
          << s("                   :HOJE, TITULO_RECEBER.CODIGO_INDICE), 2)")
          << s("            WHEN NVL(KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, NVL(TITULO_RECEBER.DATA_EMISSAO, :HOJE)), 0) = 0 THEN NULL")
          << s("            ELSE KORVU_FIN.PKG_TITULO_RECEBER.%1(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) /").arg(s(coluna))
          << s("                 KORVU_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, NVL(TITULO_RECEBER.DATA_EMISSAO, :HOJE)) END %1_DOLAR,")
                 .arg(s(coluna));
    // The settled amount here is taken at SYSDATE while the columns above use :HOJE, so both must
    // fall on the same day for the figures to agree. The approval columns treat a null
    // SITUACAO_APROVACAO as approved at creation: description 'Aprovado', code 'A', creation date
    // and user. 'P' leaves date and user null, and other codes show the approval's own.
    l << s("       KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, SYSDATE,")
      << s("         TITULO_RECEBER.CODIGO_INDICE) VALOR_RECEBIDO_GRID,")
      << s("       CONTA_CORRENTE.NUMERO_CONTA, CONTA_CORRENTE.NOME NOME_CONTA_CORRENTE,")
      << s("       CONTA_CORRESPONDENTE.NUMERO_CONTA NUMERO_CONTA_CORRES, CONTA_CORRESPONDENTE.NOME NOME_CONTA_CORRES,")
      << s("       BANCO.NOME NOME_BANCO, BANCO_CORRESPONDENTE.NOME NOME_BANCO_CORRESPONDENTE,")
      << s("       NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.ESPECIE ESPECIE_NOTA, NOTA_SAIDA.SERIE SERIE_NOTA,")
      << s("       NOTA_ENTRADA.NOTA_ENTRADA, NOTA_ENTRADA.ESPECIE, NOTA_ENTRADA.SERIE,")
      << s("       RT_INVOICE.NUMERO_INVOICE, RT_ORDEM.NUMERO_ORDEM_VENDA, RT_ORDEM.NUMERO_REFERENCIA_FRIGORIFICO,")
      << s("       RT_ORDEM.NUMERO_REFERENCIA_CLIENTE,")
      << s("       NVL(TITULO_RECEBER.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,")
      << s("       %1 GERADO,").arg(s(kGerado))
      << s("       (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA TRI")
      << s("         WHERE TRI.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) QTDE_INCONSISTENCIAS,")
      << s("       (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO TRB")
      << s("         WHERE TRB.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS,")
      << s("       CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN 'Aprovado'")
      << s("            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN 'Pendente'")
      << s("            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'N' THEN 'Aguardando Aprovação'")
      << s("            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'R' THEN 'Reprovado'")
      << s("            ELSE 'Aprovado' END DESCRICAO_SITUACAO_APROVACAO,")
      << s("       NVL(TITULO_RECEBER.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,")
      << s("       CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.DATA_CRIACAO")
      << s("            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL")
      << s("            ELSE TITULO_RECEBER.DATA_APROVACAO END DATA_APROVA,")
      << s("       CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.USUARIO_CRIACAO")
      << s("            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL")
      << s("            ELSE TITULO_RECEBER.USUARIO_APROVACAO END USUARIO_APROVA,");
    // Each filter parameter exists whichever criteria are switched on.
    QStringList parametros;
    // The names come from the current statement's list, so this earlier text follows it: a name X
    // adds the column ":X P_X", in the list's order. A change to that list therefore changes the
    // columns compared here too.
    for (const QString& p : TituloReceber::Parametros())
        parametros << QStringLiteral(":%1 P_%1").arg(p);
    // The parameter columns close the select list, hence no comma after the join. The inner joins
    // leave out a title without a permitted company, originating company, commitment or species,
    // while the LEFT JOINs keep it with nulls. CFG is joined on 1 = 1, which relies on the
    // configuration having a single row: two rows would double every title. WHERE 1 = 1 lets each
    // criterion start with AND, whichever ones are on.
    l << QStringLiteral("       ") + parametros.join(QStringLiteral(", "))
      << s("  FROM KORVU_FIN.TITULO_RECEBER TITULO_RECEBER")
      << s("  JOIN KORVU_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA")
      << s("  JOIN KORVU.EMPRESAS_PERMITIDAS EMPRESAS_PERMITIDAS ON EMPRESAS_PERMITIDAS.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA")
      << s("  JOIN KORVU_FIS.EMPRESA EMPRESA_ORIGEM ON EMPRESA_ORIGEM.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA_LOCAL")
      << s("  JOIN KORVU_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = TITULO_RECEBER.CODIGO_EMPENHO")
      << s("  JOIN KORVU_FIN.ESPECIE_TITULO ESPECIE_TITULO ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO")
      << s("  LEFT JOIN KORVU.CONFIG_KORVU CFG ON 1 = 1")
      << s("  LEFT JOIN KORVU_FIN.BANCO BANCO ON BANCO.CODIGO_BANCO = TITULO_RECEBER.CODIGO_BANCO")
      << s("  LEFT JOIN KORVU_FIN.BANCO BANCO_CORRESPONDENTE ON BANCO_CORRESPONDENTE.CODIGO_BANCO = TITULO_RECEBER.BANCO_CORRESPONDENTE")
      << s("  LEFT JOIN KORVU_FIN.REPRESENTANTE REPRESENTANTE ON REPRESENTANTE.CODIGO_REPRESENTANTE = TITULO_RECEBER.CODIGO_REPRESENTANTE")
      << s("  LEFT JOIN KORVU_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE")
      << s("  LEFT JOIN KORVU_FIN.CLIENTE EMITENTE ON EMITENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE_EMITENTE")
      << s("  LEFT JOIN KORVU_FIN.CLIENTE CEDENTE ON CEDENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CEDENTE")
      << s("  LEFT JOIN KORVU_GER.OBJETO_CUSTO OBJETO_CUSTO ON OBJETO_CUSTO.CODIGO_OBJETO_CUSTO = TITULO_RECEBER.CODIGO_OBJETO_CUSTO")
      << s("  LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = TITULO_RECEBER.ID_ESPECIE_COBRANCA")
      << s("  LEFT JOIN KORVU_FIN.INDICE INDICE ON INDICE.CODIGO_INDICE = TITULO_RECEBER.CODIGO_INDICE")
      << s("  LEFT JOIN KORVU_FIN.INDICE INDICE_NACIONAL ON INDICE_NACIONAL.CODIGO_INDICE = CFG.MOEDA_NACIONAL")
      << s("  LEFT JOIN KORVU_FIN.CONTA_CORRENTE CONTA_CORRENTE")
      << s("    ON CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE = TITULO_RECEBER.SEQUENCIAL_CONTA_CORRENTE")
      << s("  LEFT JOIN KORVU_FIN.CONTA_CORRENTE CONTA_CORRESPONDENTE")
      << s("    ON CONTA_CORRESPONDENTE.SEQUENCIAL_CONTA_CORRENTE = TITULO_RECEBER.SEQ_CONTA_CORRESPONDENTE")
      // One invoice and one order per title, however many relation rows it has.
      << s("  LEFT JOIN KORVU_MAT.NOTA_SAIDA NOTA_SAIDA ON NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA =")
      << s("       (SELECT MAX(RN.SEQUENCIAL_NOTA_SAIDA) FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER RN")
      << s("         WHERE RN.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)")
      << s("  LEFT JOIN KORVU_MAT.NOTA_ENTRADA NOTA_ENTRADA ON NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA =")
      << s("       (SELECT MAX(NE.SEQUENCIAL_NOTA_ENTRADA) FROM KORVU_MAT.NOTA_DEVOLUCAO ND")
      << s("          JOIN KORVU_MAT.ENTRADA_NOTA_DEVOLUCAO END_ ON END_.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO")
      << s("          JOIN KORVU_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = END_.SEQUENCIAL_NOTA_ENTRADA")
      << s("         WHERE ND.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA")
      << s("           AND NE.NOTA_ENTRADA = (SELECT MAX(NE2.NOTA_ENTRADA) FROM KORVU_MAT.NOTA_DEVOLUCAO ND2")
      << s("                 JOIN KORVU_MAT.ENTRADA_NOTA_DEVOLUCAO END2 ON END2.ID_NOTA_DEVOLUCAO = ND2.ID_NOTA_DEVOLUCAO")
      << s("                 JOIN KORVU_MAT.NOTA_ENTRADA NE2 ON NE2.SEQUENCIAL_NOTA_ENTRADA = END2.SEQUENCIAL_NOTA_ENTRADA")
      << s("                WHERE ND2.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA))")
      << s("  LEFT JOIN KORVU_VEN.CONTAINER RT_CONTAINER ON RT_CONTAINER.ID_CONTAINER =")
      << s("       (SELECT MAX(C.ID_CONTAINER) FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER RP")
      << s("          JOIN KORVU_VEN.CONTAINER C ON C.NUMERO_PEDIDO = RP.NUMERO_PEDIDO")
      << s("         WHERE RP.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)")
      << s("  LEFT JOIN KORVU_VEN.INVOICE RT_INVOICE ON RT_INVOICE.ID_INVOICE = RT_CONTAINER.ID_INVOICE")
      << s("  LEFT JOIN KORVU_VEN.ORDEM_VENDA RT_ORDEM ON RT_ORDEM.ID_ORDEM_VENDA = RT_CONTAINER.ID_ORDEM_VENDA")
      << s("  LEFT JOIN KORVU_FIN.BORDERO BO ON BO.SEQUENCIAL_BORDERO = TITULO_RECEBER.SEQUENCIAL_BORDERO")
      << s("  LEFT JOIN KORVU_FIN.CEP CEP ON CEP.CEP = REPLACE(REPLACE(CLIENTE.CEP, '-', ''), '.', '')")
      << s("  LEFT JOIN KORVU_FIN.CIDADE CIDADE ON CIDADE.CODIGO_CIDADE = CEP.CODIGO_CIDADE")
      << s(" WHERE 1 = 1");
    for (const TCriterio& k : kCriterios) {
        const QString marca = QString::fromLatin1(k.marca);
        // CRITERIO-20 compares the whole CASE expression. Its subqueries contain single "=" signs,
        // which is why the operator's place is written "==": replacing "=" would damage the
        // expression itself.
        const QString condicao = k.condicao ? s(k.condicao) : s("%1 == :GERADO").arg(s(kGerado));
        l << QStringLiteral("/*%1(R) AND %2 %1(R)*/").arg(marca, condicao);
    }
    // The order marker stands outside the closing parenthesis, where the computed columns are
    // visible by name.
    l << s(") TITULO_RECEBER") << s("/*ORDENACAO*/");
    return l;
}


}  // namespace anterior

// The fixed clock given to the test database. Its day must stay the one abreConsultaLista binds to
// HOJE, since the statement mixes SYSDATE with :HOJE.
QDateTime relogioConsultaLista() { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); }

// The result of one run, detached from its query, so that the rows of both statements can be held
// side by side.
struct TLinhasConsultaLista {
    QStringList colunas;
    // Each row's values by title key, in the order of colunas, so index i means the same column in
    // both. A key that came twice would keep only its last row here.
    std::map<qint64, QVariantList> porChave;
    // The keys in the order the rows arrived, one entry per row. A title repeated by a join
    // therefore shows in its size, though not in porChave.
    QList<qint64> ordem;
};

// The statement's rows as the list opens it: criteria switched on, the search's operator in its
// line, the parameters bound.
TLinhasConsultaLista abreConsultaLista(const QStringList& desenho, const QStringList& ligar, const QString& operador, const QVariantMap& parametros,
             const QString& ordenacao)
{
    // The lines are joined with line breaks and split again after the switching, because the
    // operator may only go into the lines of the criteria in use.
    QString texto = AlternaBlocoSQL(desenho.join(u'\n'), ligar, true);
    QStringList linhas = texto.split(u'\n');
    // An empty operator leaves "==" in place, which suits criteria whose comparison is fixed, such
    // as CRITERIO-E. Otherwise every "==" of a tagged line is replaced: ">" turns CRITERIO-11 into
    // TITULO_RECEBER.VALOR > :VALOR. The tag must still be in the line after the switching for
    // this to find it.
    for (QString& l : linhas)
        for (const QString& marca : ligar)
            if (l.contains(marca) && !operador.isEmpty())
                l.replace(QStringLiteral("=="), operador);
    texto = TituloReceberPesquisa::TextoComOrdenacao(linhas.join(u'\n'), ordenacao);
    TQuery q;
    q.SetSQLText(texto);
    // HOJE is bound in every run, not only with a date criterion, because computed columns such as
    // COTACAO_DIA use it too.
    q.ParamByName(QStringLiteral("HOJE")).SetAsDate(QDate(2026, 12, 16));
    // Only the case's own parameters are set. The others still exist in the text through their P_
    // columns, even when the criterion that uses them is off.
    for (auto i = parametros.constBegin(); i != parametros.constEnd(); ++i)
        q.ParamByName(i.key()).Value = i.value();
    q.Open();
    TLinhasConsultaLista r;
    // The names are read before the rows, so they are there to compare even if the search finds
    // nothing.
    for (int i = 0; i < q.FieldCount(); ++i)
        r.colunas << q.Fields(i)->FieldName;
    // Values are taken in field order, matching colunas, and the row is filed under CHAVE, which
    // both statements must therefore return.
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList v;
        for (int i = 0; i < q.FieldCount(); ++i)
            v << q.Fields(i)->Value();
        const qint64 chave = q.FieldByName(QStringLiteral("CHAVE")).AsLargeInt();
        r.porChave[chave] = v;
        r.ordem << chave;
    }
    return r;
}

}  // namespace

// Runs each case through both statements on the same database and compares in steps: columns,
// number of rows, order where one was asked for, then every value by title key. The ASSERTs end
// the test where a later step would index or dereference something that might not match.
TEST(ListaReceberConsulta, AsMesmasLinhasQueAConsultaAnteriorNumRegistroVariado)
{
    TestDatabase db;
    // The clock is set before the register is made and before either statement runs, so everything
    // in the test sees the same day.
    db.Database().SetServerClock(relogioConsultaLista);
    RegistroGrande::Receber(db.Handle(), 2500);
    ASSERT_GE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")).toInt(), 2500);
    // The register has what the values depend on: settlements of each kind, cancellations,
    // titles in each index, gains and losses, titles without issue date, boletos.
    for (const char* condicao :
         {"(SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA) > 100", "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE CODIGO_INDICE = 7) > 20",
          "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE CODIGO_INDICE = 2) > 20",
          "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE CODIGO_INDICE = 3) > 20",
          "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE VALOR_LUCRO_PERDA <> 0) > 20",
          "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE DATA_EMISSAO IS NULL) > 20",
          "(SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO) > 100",
          "(SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA R JOIN KORVU_FIN.TITULO_RECEBER T"
          "  ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER WHERE T.DATA_BAIXA IS NULL) > 20"})
        ASSERT_EQ(db.Scalar(QStringLiteral("SELECT %1").arg(QLatin1String(condicao))), QStringLiteral("1")) << condicao;

    // One search as the list would make it. Empty members mean no criterion, the operator left as
    // "==", no parameters and no order asked for.
    struct TCasoConsultaLista {
        const char* nome;
        QStringList ligar;
        QString operador;
        QVariantMap parametros;
        // Both orders used below end in CHAVE, which settles ties between equal amounts; without
        // it, two correct statements could return tied rows in different orders.
        QString ordenacao;
    };
    namespace P = TituloReceberPesquisa;
    // The three flags of CriteriosStatus stand, as the case names show, for open and not yet due,
    // settled, and open and overdue. The "%" signs of "%Ltda%" travel in the bound value, not in
    // the SQL text.
    const TCasoConsultaLista casos[] = {
        {"abertos a vencer (a lista ao abrir)", P::CriteriosStatus(true, false, false), {}, {}, {}},
        {"todos", {}, {}, {}, {}},
        {"liquidados", P::CriteriosStatus(false, true, false), {}, {}, {}},
        {"abertos vencidos", P::CriteriosStatus(false, false, true), {}, {}, {}},
        {"abertos e liquidados", P::CriteriosStatus(true, true, false), {}, {}, {}},
        {"da filial", {QStringLiteral("CRITERIO-E")}, {}, {{QStringLiteral("EMPRESA"), 4}}, {}},
        {"os do usuário", {QStringLiteral("CRITERIO-U")}, {}, {{QStringLiteral("USUARIO"), QStringLiteral("FINANCEIRO")}}, {}},
        {"boleto não gerado", {QStringLiteral("CRITERIO-20")}, QStringLiteral("="), {{QStringLiteral("GERADO"), QStringLiteral("Não")}}, {}},
        {"favorecido contendo", {QStringLiteral("CRITERIO-04")}, QStringLiteral("LIKE"), {{QStringLiteral("FAVORECIDO"), QStringLiteral("%Ltda%")}},
         {}},
        {"valor acima de", {QStringLiteral("CRITERIO-11")}, QStringLiteral(">"), {{QStringLiteral("VALOR"), 1000}}, {}},
        {"ordenada pelo atualizado", {}, {}, {},
         QStringLiteral("VALOR_ATUALIZADO DESC , COTACAO_HOJE ASC,DATA_VENCIMENTO ASC,CHAVE ASC")},
        {"ordenada pelo aberto em dólar", P::CriteriosStatus(true, false, true), {}, {},
         QStringLiteral("VALOR_ABERTO_DOLAR ASC,VALOR_CONVERTIDO DESC ,CHAVE ASC")},
    };
    for (const TCasoConsultaLista& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TLinhasConsultaLista antes = abreConsultaLista(anterior::SqlAnterior(), caso.ligar, caso.operador, caso.parametros, caso.ordenacao);
        const TLinhasConsultaLista agora = abreConsultaLista(TituloReceber::SQL(), caso.ligar, caso.operador, caso.parametros, caso.ordenacao);
        // The values below are compared by position and reported with the name at that position,
        // so equal columns are a precondition and not just one more check.
        ASSERT_EQ(agora.colunas, antes.colunas);
        // Guards against a case that proves nothing: two empty results would be equal whatever the
        // statements do.
        ASSERT_GT(antes.ordem.size(), 10);
        // Since each key of the earlier result is then looked up in the new one, equal row counts
        // also rule out extra titles, as long as no key repeats.
        ASSERT_EQ(agora.ordem.size(), antes.ordem.size());
        // Without a requested order the database may return rows in any sequence, so only the
        // sorted cases compare it.
        if (!caso.ordenacao.isEmpty()) {
            EXPECT_EQ(agora.ordem, antes.ordem);
        }
        // Counts every differing value of the case, not only those printed.
        int diferentes = 0;
        for (const auto& [chave, valores] : antes.porChave) {
            const auto it = agora.porChave.find(chave);
            // Stops here when a title is missing, since the loop below dereferences the iterator.
            ASSERT_NE(it, agora.porChave.end()) << chave;
            for (int i = 0; i < valores.size(); ++i) {
                const QVariant& a = valores[i];
                const QVariant& b = it->second[i];
                // QVariant's == can convert between numeric types, so an integer 1 equals a real
                // 1.0; the type is compared as well to catch a column that changed type. Nullness
                // is checked apart, so a null does not pass for a zero or an empty text.
                if (a.isNull() == b.isNull() && a.typeId() == b.typeId() && a == b)
                    continue;
                // Prints the first ten differences in full and goes on counting: with 37
                // differences there are ten detailed failures, and the check after the loop
                // reports 37.
                if (++diferentes <= 10)
                    ADD_FAILURE() << "título " << chave << ", " << antes.colunas[i].toStdString() << ": antes "
                                  << a.toString().toStdString() << " (" << a.typeName() << "), agora " << b.toString().toStdString()
                                  << " (" << (b.isValid() ? b.typeName() : "nulo") << ")";
            }
        }
        EXPECT_EQ(diferentes, 0);
    }
}
