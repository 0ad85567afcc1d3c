/*
 * Writes the rows that hang on the payables demo: commitments with their accounts and cost
 * objects, the rights of two employees, an apportionment table, occurrence types, two
 * cancellations and an attachment. It clears its key ranges first and inserts commitments and cost
 * objects before the rows that combine them. Titles 5001 and 5009, commitment 4101 and employees
 * 5001 and 5002 are used but not created here, so they must be loaded before.
 */
#include "suitedb/demo/DemoDependentesPagar.h"

#include "suitedb/demo/DemoItemPagamento.h"
#include "suitedb/packages/Packages.h"

#include <QByteArray>
#include <QDate>

namespace suitedb {

namespace {

using DemoPagamento::c;

// Day at the given distance from today as yyyy-MM-dd; a negative number goes back. On 2026-12-16
// the offset -11 gives 2026-12-05. Callers append a time of day to the text where they need one.
QString diaDemoDependentes(int deslocamento) { return QDate::currentDate().addDays(deslocamento).toString(Qt::ISODate); }

}  // namespace

void LoadDemoDependentesPagar(TEngine* db)
{
    // Ranges begin where this loader's own keys begin: EMPENHO at 4102 and OCORRENCIA_PAGAR at
    // 5002, since 4101 and 5001 are not inserted here, but EMPENHO_CONTA at 4101 because the links
    // of 4101 are. A new key outside its range would survive the delete and could clash on the
    // next run.
    for (const char* del : {
             "DELETE FROM KORVU_GER.EMPENHO WHERE CODIGO_EMPENHO BETWEEN 4102 AND 4199",
             "DELETE FROM KORVU_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO BETWEEN 71 AND 79",
             "DELETE FROM KORVU_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO BETWEEN 4101 AND 4199",
             "DELETE FROM KORVU_GER.OBJETO_CUSTO_FUNCIONARIO WHERE CODIGO_FUNCIONARIO IN (5001, 5002)",
             "DELETE FROM KORVU_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = 501",
             "DELETE FROM KORVU_GER.TABELA_RATEIO_ITEM WHERE ID_TABELA_RATEIO = 501",
             "DELETE FROM KORVU_FIS.HISTORICO WHERE ID_HISTORICO BETWEEN 501 AND 509",
             "DELETE FROM KORVU_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR BETWEEN 5002 AND 5009",
             "DELETE FROM KORVU_FIN.HISTORICO_CANCELAMENTO_LIQUIDA WHERE ID_HISTORICO_CANCELAMENTO_LIQUIDA BETWEEN 5001 AND 5009",
             "DELETE FROM KORVU_FIN.HISTORICO_CANCELAMENTO_PAGFOR WHERE ID_HISTORICO_CANCELAMENTO_PAGFOR BETWEEN 5001 AND 5009",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS BETWEEN 5001 AND 5009",
             "DELETE FROM KORVU_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 5"})
        ExecStatement(db, QString::fromLatin1(del));

    // Expense commitments (group 41 "Despesas administrativas") and their ledger accounts.
    const struct { int codigo; const char* descricao; } empenhos[] = {{4102, "Fretes e carretos"}, {4103, "Serviços de terceiros"}};
    for (const auto& e : empenhos) {
        InsereLinha(db, QStringLiteral("KORVU_GER.EMPENHO"), {c("CODIGO_EMPENHO", e.codigo), c("DESCRICAO", e.descricao),
                                                             c("CODIGO_GRUPO_EMPENHO", 41), c("ATIVO", 1), c("TIPO_EMPENHO_FINANCEIRO", 1)});
        // The account takes the commitment's own number, as code and as text: 4102 gives CONTA
        // "4102", the value the EMPENHO_CONTA rows below carry. It is not deleted beforehand, so
        // an account already there keeps its description.
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO)"
                                         " VALUES (?1, 1, ?2, ?3) ON CONFLICT DO NOTHING"),
                      {e.codigo, QString::number(e.codigo), QString::fromUtf8(e.descricao)});
    }
    const struct { int codigo; const char* descricao; int ativo; } objetos[] = {
        {71, "Administração", 1}, {72, "Comercial", 1}, {73, "Logística", 1}, {74, "Filial Campinas (encerrada)", 0}};
    for (const auto& o : objetos)
        InsereLinha(db, QStringLiteral("KORVU_GER.OBJETO_CUSTO"), {c("CODIGO_OBJETO_CUSTO", o.codigo), c("DESCRICAO", o.descricao), c("ATIVO", o.ativo)});
    // The cost objects each commitment has in company 1, posted to the commitment's account.
    const struct { int empenho; int objeto; } pares[] = {{4101, 71}, {4101, 72}, {4101, 73}, {4102, 73}, {4103, 71}, {4103, 72}};
    // The apportionment table below spreads 4101 over 71, 72 and 73, so these three links have to
    // stay in step with its items.
    for (const auto& p : pares)
        InsereLinha(db, QStringLiteral("KORVU_GER.EMPENHO_CONTA"), {c("CODIGO_EMPRESA", 1), c("CODIGO_EMPENHO", p.empenho),
                                                                   c("CODIGO_OBJETO_CUSTO", p.objeto), c("CONTA", QString::number(p.empenho))});
    // KORVU charges every active object; FINANCEIRO only the commercial one.
    for (int o : {71, 72, 73})
        InsereLinha(db, QStringLiteral("KORVU_GER.OBJETO_CUSTO_FUNCIONARIO"), {c("CODIGO_FUNCIONARIO", 5001), c("CODIGO_OBJETO_CUSTO", o)});
    InsereLinha(db, QStringLiteral("KORVU_GER.OBJETO_CUSTO_FUNCIONARIO"), {c("CODIGO_FUNCIONARIO", 5002), c("CODIGO_OBJETO_CUSTO", 72)});
    // Both employees are updated, not inserted, so they have to exist; an UPDATE that matches no
    // row is not an error. 5001 gets the three rights and 5002 loses them, whatever an earlier run
    // left.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, PERMITE_EXCLUIR_OCORRENCIA = 1,"
                                     " ALTERAR_DISTRIBUICAO = 1 WHERE CODIGO_FUNCIONARIO = 5001"));
    ExecStatement(db, QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0, PERMITE_EXCLUIR_OCORRENCIA = 0,"
                                     " ALTERAR_DISTRIBUICAO = 0 WHERE CODIGO_FUNCIONARIO = 5002"));

    // "Contrato" titles must be distributed in full before they are saved.
    InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_TITULO"), {c("SEQUENCIAL_ESPECIE_TITULO", 5), c("CODIGO_ESPECIE", "CTR"),
                                                                c("DESCRICAO", "Contrato"), c("OBRIGATORIO_RATEIO_CUSTO_PAGAR", 1)});
    for (const char* u : {"KORVU", "FINANCEIRO"})
        InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_TITULO_USUARIO"), {c("ID_ESPECIE_TITULO", 5), c("USUARIO", u)});

    // The office expenses split 40/35/25 over the three departments.
    InsereLinha(db, QStringLiteral("KORVU_GER.TABELA_RATEIO"), {c("ID_TABELA_RATEIO", 501), c("DESCRICAO", "Despesas de escritório por área")});
    // The shares must add up to 100: 40 + 35 + 25. A charge of 1,000.00 would fall into 400.00,
    // 350.00 and 250.00. The deletes above clear the items by their table key 501, not by these
    // ids.
    const struct { int id; int objeto; const char* percentual; } itens[] = {{5011, 71, "40"}, {5012, 72, "35"}, {5013, 73, "25"}};
    for (const auto& i : itens)
        InsereLinha(db, QStringLiteral("KORVU_GER.TABELA_RATEIO_ITEM"), {c("ID_TABELA_RATEIO_ITEM", i.id), c("ID_TABELA_RATEIO", 501),
                                                                        c("CODIGO_EMPENHO", 4101), c("CODIGO_OBJETO_CUSTO", i.objeto),
                                                                        c("PERCENTUAL", i.percentual)});
    const struct { int id; int codigo; const char* descricao; } historicos[] = {
        {501, 10, "Pagamento de fornecedor"}, {502, 20, "Rateio de despesas administrativas"}};
    for (const auto& h : historicos)
        InsereLinha(db, QStringLiteral("KORVU_FIS.HISTORICO"), {c("ID_HISTORICO", h.id), c("CODIGO_HISTORICO", h.codigo), c("DESCRICAO", h.descricao)});

    // Occurrence types of every complement kind.
    const struct { int id; const char* descricao; int complemento; const char* tipo; const char* campo; int atualiza; } tipos[] = {
        {5002, "PRORROGAÇÃO DE VENCIMENTO", 1, "D", "G", 1},
        {5003, "NÚMERO DO TÍTULO CORRIGIDO", 1, "C", "U", 0},
        {5004, "NÚMERO NO BANCO CORRIGIDO", 1, "C", "R", 0},
        {5005, "TÍTULO CONFERIDO", 1, "V", "G", 0},
        {5006, "CONTATO COM O FORNECEDOR", 0, "C", "G", 0}};
    // Only 5002 has ATUALIZA_TITULO set. 5003 and 5004 share complement type C and differ in
    // CAMPO_MODIFICACAO, and 5006 has COMPLEMENTO 0 although it carries a type.
    for (const auto& t : tipos)
        InsereLinha(db, QStringLiteral("KORVU_FIN.OCORRENCIA_PAGAR"),
                    {c("ID_OCORRENCIA_PAGAR", t.id), c("DESCRICAO", t.descricao), c("COMPLEMENTO", t.complemento), c("TIPO_COMPLEMENTO", t.tipo),
                     c("CAMPO_MODIFICACAO", t.campo), c("ATUALIZA_TITULO", t.atualiza)});

    // NF 11870/1: its first settlement of 200,00 was entered twice and the copy was cancelled; an
    // electronic payment of it was taken back before it was sent again as a TED.
    InsereLinha(db, QStringLiteral("KORVU_FIN.HISTORICO_CANCELAMENTO_LIQUIDA"),
                {c("ID_HISTORICO_CANCELAMENTO_LIQUIDA", 5001), c("TIPO", "P"), c("ID_DOCUMENTO", 5009),
                 c("DATA_CANCELAMENTO", diaDemoDependentes(-11) + QStringLiteral(" 09:15:00")), c("DATA_LIQUIDACAO", diaDemoDependentes(-12)),
                 c("USUARIO", "KORVU"), c("VALOR", "200.00")});
    // Both cancellations belong to title 5009. Seen from a run on 2026-12-16, the payment was
    // taken back on the 3rd at 16:40, the settlement is dated the 4th and its cancellation the 5th
    // at 09:15. DATA_BAIXA is a fixed date and does not move with the run.
    InsereLinha(db, QStringLiteral("KORVU_FIN.HISTORICO_CANCELAMENTO_PAGFOR"),
                {c("ID_HISTORICO_CANCELAMENTO_PAGFOR", 5001), c("SEQUENCIAL_TITULO_PAGAR", 5009), c("RETORNO", "R"),
                 c("DATA_BAIXA", "1899-12-30"), c("USUARIO", "KORVU"), c("DATA", diaDemoDependentes(-13) + QStringLiteral(" 16:40:00"))});

    // The supplier's invoice of NF 12001/1, as a small text file.
    InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR_ANEXOS"),
                {c("ID_TITULO_PAGAR_ANEXOS", 5001), c("SEQUENCIAL_TITULO_PAGAR", 5001), c("DESCRICAO", "Espelho da nota fiscal 12001"),
                 c("NOME_ARQUIVO", "nf 12001.txt"),
                 {QStringLiteral("ARQUIVO"), QByteArray("NF 12001 - Cabral & Filhos Materiais Ltda - R$ 2.000,00 em 2 parcelas\n")}});
    // Moves the sequence to the end of the deleted range, not to the one key used. Attachments
    // added by users then get keys above 5009, and the DELETE of 5001 to 5009 on the next run does
    // not touch them.
    AvancaSequencia(db, QStringLiteral("SQ_TITULO_PAGAR_ANEXOS"), 5009);
}

}  // namespace suitedb
