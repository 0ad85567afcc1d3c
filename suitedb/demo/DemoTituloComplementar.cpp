/*
 * Seeds the rows that the receivables' lookups read, on top of data that must already be stored.
 * It first clears its own codes, then inserts groups, commitments with their ledger accounts and
 * one collection species, and adjusts existing receivables, species and settings in place. The
 * clearing lets the inserts be repeated. The updates depend on rows being there already: an UPDATE
 * that finds no row simply changes nothing, so a wrong order of loading passes silently.
 */
#include "suitedb/demo/DemoTituloComplementar.h"

#include "suitedb/packages/Packages.h"

#include <QString>

namespace suitedb {

void LoadDemoTituloComplementar(TEngine* db)
{
    // Dependent rows go first: accounts and commitments, then the groups that the commitments
    // name. The range 3100 to 4199 is wider than the codes inserted below, so other rows stored in
    // it are lost as well. A new code has to fall within these conditions, or a second run would
    // insert it on top of the first.
    for (const char* del : {"DELETE FROM KORVU_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL BETWEEN 3100 AND 4199",
                            "DELETE FROM KORVU_GER.EMPENHO WHERE CODIGO_EMPENHO BETWEEN 3100 AND 4199",
                            "DELETE FROM KORVU_GER.GRUPO_EMPENHO WHERE CODIGO_GRUPO_EMPENHO IN (31, 32, 41)",
                            "DELETE FROM KORVU_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 2501"})
        ExecStatement(db, QString::fromLatin1(del));

    const struct { int codigo; const char* descricao; const char* tipo; } grupos[] = {
        {31, "Receitas operacionais", "R"}, {32, "Receitas não operacionais", "I"}, {41, "Despesas administrativas", "D"}};
    // The descriptions carry accents, so they are read as UTF-8; fromLatin1 would split each
    // accented letter into two wrong characters and suits only the plain type letters.
    for (const auto& g : grupos)
        InsereLinha(db, QStringLiteral("KORVU_GER.GRUPO_EMPENHO"),
                    {{QStringLiteral("CODIGO_GRUPO_EMPENHO"), g.codigo}, {QStringLiteral("DESCRICAO"), QString::fromUtf8(g.descricao)},
                     {QStringLiteral("TIPO"), QString::fromLatin1(g.tipo)}});

    // Each commitment is the ledger account of the same number in company 1; 3100 is the parent
    // of 3101 to 3104 and takes no entries itself.
    const struct { int codigo; const char* descricao; int grupo; int ativo; int financeiro; int superior; } empenhos[] = {
        {3100, "Receita bruta de vendas", 31, 1, 1, 0},
        {3101, "Receita de vendas de mercadorias", 31, 1, 1, 3100},
        {3102, "Receita de prestação de serviços", 31, 1, 1, 3100},
        {3103, "Receita de vendas de sucata", 31, 0, 1, 3100},
        {3104, "Receita de aluguel de equipamentos", 31, 1, 0, 3100},
        {3201, "Juros recebidos de clientes", 32, 1, 1, 0},
        {4101, "Material de escritório", 41, 1, 1, 0},
    };
    // The array order matters: 3100 is stored before the accounts that point to it as their
    // parent.
    for (const auto& e : empenhos) {
        InsereLinha(db, QStringLiteral("KORVU_GER.EMPENHO"),
                    {{QStringLiteral("CODIGO_EMPENHO"), e.codigo}, {QStringLiteral("DESCRICAO"), QString::fromUtf8(e.descricao)},
                     {QStringLiteral("CODIGO_GRUPO_EMPENHO"), e.grupo}, {QStringLiteral("ATIVO"), e.ativo},
                     {QStringLiteral("TIPO_EMPENHO_FINANCEIRO"), e.financeiro}});
        // A superior of 0 means no parent and is stored as null: 3201 gets null, while 3101 gets
        // 3100.
        InsereLinha(db, QStringLiteral("KORVU_FIS.CONTA_CONTABIL"),
                    {{QStringLiteral("CODIGO_CONTA_CONTABIL"), e.codigo}, {QStringLiteral("CODIGO_EMPRESA"), 1},
                     {QStringLiteral("CONTA"), QString::number(e.codigo)}, {QStringLiteral("DESCRICAO"), QString::fromUtf8(e.descricao)},
                     {QStringLiteral("CODIGO_CONTA_SUPERIOR"), e.superior ? QVariant(e.superior) : QVariant()}});
    }

    // The boleto demo's receivables are sales of goods, as duplicatas.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 3101, SEQUENCIAL_ESPECIE_TITULO = 2"
                                     " WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 2401 AND 2499"));
    // The collection species charge through the bank of their portfolio.
    const struct { int especie; int banco; } bancos[] = {{2401, 1}, {2402, 104}, {2403, 237}, {2404, 341}, {2405, 33}, {2406, 756}, {2407, 748}, {2408, 341}};
    // The parameters are bound bank first, species second, the reverse of the struct's order.
    for (const auto& b : bancos)
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = ?1 WHERE ID_ESPECIE_COBRANCA = ?2"),
                      {b.banco, b.especie});
    InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"),
                {{QStringLiteral("ID_ESPECIE_COBRANCA"), 2501}, {QStringLiteral("DESCRICAO"), QStringLiteral("Carteira - pagamento no caixa")},
                 {QStringLiteral("TIPO"), QStringLiteral("CA")}, {QStringLiteral("MULTA"), 0}, {QStringLiteral("PERCENTUAL_MORA_DIARIA"), 0}});

    // Without a WHERE this changes every row of the table, whereas the separator below is set for
    // company 1 alone.
    ExecStatement(db, QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CONTA_CORRENTE_TITULO_RECEBER = 1, UTILIZA_EMPRESA_LOCAL = 0"));
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '/' WHERE CODIGO_EMPRESA = 1"));
}

}  // namespace suitedb
