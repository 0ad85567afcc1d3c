/*
 * Writes two small purchase stories that run from invoice to payment, with keys and amounts that
 * have to agree across tables. The load clears its own key ranges, then inserts suppliers,
 * commitments, categories, invoices and purchase orders before the payables, payments, due dates
 * and settlement that refer to them. Most rows use keys from 5020 to 5029, and the same number
 * often links a row in one table to its partner in another. An amount or day repeated in several
 * lists must be changed in all of them.
 */
#include "suitedb/demo/DemoNotasEntradaPagar.h"

#include "suitedb/demo/DemoItemPagamento.h"
#include "suitedb/packages/Packages.h"

#include <QDate>

namespace suitedb {

namespace {

using DemoPagamento::c;

// Gives the day that many days from today as ISO text; a negative number lies in the past. Loaded
// on the 30th of a month, -28 gives the 2nd.
QString diaDemoNotas(int deslocamento) { return QDate::currentDate().addDays(deslocamento).toString(Qt::ISODate); }

}  // namespace

void LoadDemoNotasEntradaPagar(TEngine* db)
{
    // The settlement tables are named through TabelaNoMotor, and the deletes and the inserts at
    // the end use the same three results, so both work on the same tables.
    const QString acerto = TabelaNoMotor(db, QStringLiteral("KORVU_PEC.ACERTO"));
    const QString acertoNota = TabelaNoMotor(db, QStringLiteral("KORVU_PEC.ACERTO_NOTA_FISCAL"));
    const QString acertoForma = TabelaNoMotor(db, QStringLiteral("KORVU_PEC.ACERTO_FORMA_PAGAMENTO"));
    // Detail rows go before the rows they point at: the settlement's forms and invoices before the
    // settlement, deliveries before orders, due dates before invoices, payments before bank
    // movements, suppliers before their entities. The ranges leave room for a few more demo rows.
    // A row added with a key outside them would survive this step and meet itself at the next
    // load. Commitments and suppliers are listed one by one, so a new one must be added to its IN
    // list.
    for (const QString& del : {QStringLiteral("DELETE FROM %1 WHERE ID_ACERTO_FORMA_PAGAMENTO BETWEEN 5020 AND 5029").arg(acertoForma),
                               QStringLiteral("DELETE FROM %1 WHERE ID_ACERTO_NOTA_FISCAL BETWEEN 5020 AND 5029").arg(acertoNota),
                               QStringLiteral("DELETE FROM %1 WHERE ID_ACERTO BETWEEN 5020 AND 5029").arg(acerto),
                               QStringLiteral("DELETE FROM KORVU_MAT.ORDEM_COMPRA_ENTREGUE WHERE ID_ORDEM_COMPRA_ENTREGUE BETWEEN 5020 AND 5029"),
                               QStringLiteral("DELETE FROM KORVU_MAT.ORDEM_COMPRA WHERE ID_ORDEM_COMPRA BETWEEN 5020 AND 5029"),
                               QStringLiteral("DELETE FROM KORVU_MAT.VENCIMENTOS_NOTA WHERE ID_VENCIMENTOS_NOTA BETWEEN 5020 AND 5029"),
                               QStringLiteral("DELETE FROM KORVU_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA BETWEEN 5020 AND 5029"),
                               QStringLiteral("DELETE FROM KORVU_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_NOTA BETWEEN 1 AND 9"),
                               QStringLiteral("DELETE FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR BETWEEN 5020 AND 5029"),
                               QStringLiteral("DELETE FROM KORVU_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_PAGAMENTO_TITULO BETWEEN 5020 AND 5029"),
                               QStringLiteral("DELETE FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO BETWEEN 5020 AND 5029"),
                               QStringLiteral("DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 5020 AND 5029"),
                               QStringLiteral("DELETE FROM KORVU_GER.EMPENHO WHERE CODIGO_EMPENHO IN (4110, 4111)"),
                               QStringLiteral("DELETE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR IN (1459, 1460)"),
                               QStringLiteral("DELETE FROM KORVU_VEN.ENTIDADE WHERE ID_ENTIDADE IN (1459, 1460)")})
        ExecStatement(db, del);

    // A cattle producer (a person) and a feed supplier.
    const struct { int codigo; const char* razao; const char* fantasia; const char* tipo; const char* cgc; const char* endereco;
                   const char* cidade; const char* uf; const char* cep; int banco; const char* agencia; const char* digitoAgencia;
                   const char* conta; const char* digitoConta; } fornecedores[] = {
        {1459, "José Carlos Andrade", "Fazenda Santa Helena", "F", "472.918.365-73", "Fazenda Santa Helena, Estrada BRT-050 km 12",
         "Barretos", "SP", "14780-000", 237, "0851", "6", "0047215", "8"},
        {1460, "Nutrimax Rações Ltda", "Nutrimax", "J", "36.418.257/0001-05", "Avenida Industrial, 250", "Uberaba", "MG", "38040-500",
         341, "0912", "", "45781", "9"}};
    // The entity is inserted first because the supplier row carries its key, and both use the
    // supplier's code. The test of the first character turns an empty agency digit into null
    // instead of storing an empty text, so the field must point at a string and never be nullptr.
    for (const auto& f : fornecedores) {
        InsereLinha(db, QStringLiteral("KORVU_VEN.ENTIDADE"), {c("ID_ENTIDADE", f.codigo), c("NOME", f.razao), c("ATIVA", 1)});
        InsereLinha(db, QStringLiteral("KORVU_MAT.FORNECEDOR"),
                    {c("CODIGO_FORNECEDOR", f.codigo), c("RAZAO_SOCIAL", f.razao), c("NOME_FANTASIA", f.fantasia), c("TIPO_PESSOA", f.tipo),
                     c("CGC", f.cgc), c("ENDERECO", f.endereco), c("CIDADE", f.cidade), c("UF", f.uf), c("CEP", f.cep),
                     c("CODIGO_BANCO", f.banco), c("CODIGO_AGENCIA", f.agencia), c("DIGITO_AGENCIA", *f.digitoAgencia ? QVariant(QString::fromUtf8(f.digitoAgencia)) : QVariant()),
                     c("CONTA_CORRENTE_FORNECEDOR", f.conta), c("DIGITO_CONTA_CORRENTE", f.digitoConta), c("ID_ENTIDADE", f.codigo),
                     c("ATIVO", 1), c("SITUACAO", "A"), c("BLOQUEADO", 0), c("TIPO_CONTA", "1")});
    }

    // The commitments the two advances are allocated to (group 41, as the other demo ones).
    const struct { int codigo; const char* descricao; } empenhos[] = {{4110, "Compra de bovinos para abate"}, {4111, "Insumos de produção"}};
    for (const auto& e : empenhos)
        InsereLinha(db, QStringLiteral("KORVU_GER.EMPENHO"), {c("CODIGO_EMPENHO", e.codigo), c("DESCRICAO", e.descricao),
                                                             c("CODIGO_GRUPO_EMPENHO", 41), c("ATIVO", 1), c("TIPO_EMPENHO_FINANCEIRO", 1)});

    // Categories of incoming invoices.
    const struct { int codigo; const char* descricao; } categorias[] = {
        {1, "Compra de gado para abate"}, {2, "Compra de insumos"}, {3, "Serviços de transporte"}};
    for (const auto& k : categorias)
        InsereLinha(db, QStringLiteral("KORVU_MAT.CATEGORIA_NOTA_ENTRADA"), {c("SEQUENCIAL_CATEGORIA_NOTA", k.codigo), c("DESCRICAO", k.descricao)});

    // The producer's invoice 418 of the cattle of purchase order 3107 (86.450,00), and the feed
    // supplier's invoice 7731 (8.200,00) delivering purchase orders 4410 (4.920,00) and 4415 (3.280,00).
    const struct { int chave; int numero; const char* especie; int fornecedor; int entrada; const char* valor; int categoria; } notas[] = {
        {5020, 418, "NFP", 1459, -4, "86450.00", 1}, {5022, 7731, "NF", 1460, -6, "8200.00", 2}};
    // The invoice's key and its printed number are separate: later rows refer to 5020 and 5022,
    // not to 418 and 7731. The invoice is issued the day before it is entered, so an entry at -4
    // gives an issue date at -5. Amounts are texts, so they reach the insert exactly as written.
    for (const auto& n : notas)
        InsereLinha(db, QStringLiteral("KORVU_MAT.NOTA_ENTRADA"),
                    {c("SEQUENCIAL_NOTA_ENTRADA", n.chave), c("CODIGO_EMPRESA", 1), c("NOTA_ENTRADA", n.numero), c("ESPECIE", n.especie),
                     c("SERIE", "1"), c("CODIGO_FORNECEDOR", n.fornecedor), c("DATA_ENTRADA", diaDemoNotas(n.entrada)),
                     c("DATA_EMISSAO", diaDemoNotas(n.entrada - 1)), c("VALOR_TOTAL", n.valor), c("ORIGEM", "M"),
                     c("SEQUENCIAL_CATEGORIA_NOTA", n.categoria)});
    // The two values must add up to the invoice that delivers them: 4920.00 + 3280.00 = 8200.00.
    const struct { int id; int numero; int dia; const char* valor; } ordens[] = {{5022, 4410, -40, "4920.00"}, {5023, 4415, -35, "3280.00"}};
    for (const auto& o : ordens) {
        InsereLinha(db, QStringLiteral("KORVU_MAT.ORDEM_COMPRA"),
                    {c("ID_ORDEM_COMPRA", o.id), c("CODIGO_EMPRESA", 1), c("NUMERO_ORDEM_COMPRA", o.numero), c("CODIGO_FORNECEDOR", 1460),
                     c("DATA_EMISSAO", diaDemoNotas(o.dia)), c("VALOR_TOTAL", o.valor)});
        // One delivery per order, under the order's own key, for the order's full value and tied
        // to invoice 5022. Neither order is left with an open balance.
        InsereLinha(db, QStringLiteral("KORVU_MAT.ORDEM_COMPRA_ENTREGUE"),
                    {c("ID_ORDEM_COMPRA_ENTREGUE", o.id), c("ID_ORDEM_COMPRA", o.id), c("SEQUENCIAL_NOTA_ENTRADA", 5022), c("VALOR", o.valor)});
    }

    // The payables: the advance of 20.000,00 on the cattle (paid) and the rest of the settlement,
    // 66.450,00; the advance of 5.000,00 to the feed supplier (paid) and the second due date of its
    // invoice, 3.200,00.
    const struct { int chave; int fornecedor; int especie; const char* numero; int emissao; int vencimento; const char* valor;
                   // A QVariant, so that a title can have no invoice. The feed advance 5022 has
                   // none here: its link to invoice 5022 is made by a due date row further down,
                   // while the cattle advance 5020 names its invoice directly.
                   const char* situacao; const char* origem; QVariant nota; bool pago; } titulos[] = {
        {5020, 1459, 4, "AD 3107", -30, -28, "20000.00", "A", "A", 5020, true},
        {5021, 1459, 1, "NFP 418", -4, 5, "66450.00", "A", "M", 5020, false},
        {5022, 1460, 4, "AD 2026/15", -25, -24, "5000.00", "A", "A", QVariant(), true},
        {5023, 1460, 1, "NF 7731/2", -6, 20, "3200.00", "N", "M", 5022, false}};
    for (const auto& t : titulos) {
        LinhaTabela linha = {c("SEQUENCIAL_TITULO_PAGAR", t.chave), c("CODIGO_EMPRESA", 1), c("CODIGO_EMPRESA_LOCAL", 1),
                             c("CODIGO_FORNECEDOR", t.fornecedor), c("SEQUENCIAL_ESPECIE_TITULO", t.especie), c("NUMERO_TITULO", t.numero),
                             c("DATA_EMISSAO", diaDemoNotas(t.emissao)), c("DATA_VENCIMENTO_ORIGINAL", diaDemoNotas(t.vencimento)),
                             c("DATA_VENCIMENTO", diaDemoNotas(t.vencimento)), c("VALOR", t.valor), c("CODIGO_INDICE", 1),
                             c("ORIGEM", t.origem), c("SITUACAO_APROVACAO", t.situacao), c("USUARIO_CRIACAO", "KORVU"), c("CODIGO_USUARIO", 1),
                             c("NUMERO_TITULO_BANCO", "."), c("MODALIDADE_PAGAMENTO", "00"), c("TIPO_DESCONTO", "P"),
                             c("DATA_CRIACAO", diaDemoNotas(t.emissao)), c("CODIGO_BANCO", 237), c("SEQUENCIAL_NOTA_ENTRADA", t.nota)};
        // Paid titles are settled on their due date for their full value: title 5022 gets a
        // settlement date 24 days back and 5000.00 paid. For open titles these columns are left
        // out of the insert altogether.
        if (t.pago)
            linha << c("DATA_BAIXA", diaDemoNotas(t.vencimento)) << c("VALOR_PAGO", t.valor) << c("CODIGO_TIPO_BAIXA", 1)
                  << c("USUARIO_BAIXA", "KORVU");
        InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR"), linha);
    }
    // The advances went by TED from the Bradesco account, each allocated to its commitment.
    const struct { int id; int titulo; const char* documento; const char* nominal; const char* valor; int dia; int empenho; } adiantamentos[] = {
        {5020, 5020, "460", "José Carlos Andrade", "20000.00", -28, 4110},
        {5022, 5022, "455", "Nutrimax Rações Ltda", "5000.00", -24, 4111}};
    // Each advance repeats the value and the payment day of its title, so they must change
    // together: title 5020 is due at -28 and its bank movement is dated -28. Account 1 is the
    // Bradesco account inserted by LoadDemoPagamentos.
    for (const auto& a : adiantamentos) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.MOVIMENTO_BANCARIO"),
                    {c("SEQUENCIAL_MOVIMENTO_BANCARIO", a.id), c("SEQUENCIAL_CONTA_CORRENTE", 1), c("CODIGO_EMPRESA", 1),
                     c("CODIGO_ESPECIE_MOVIMENTO", "TED"), c("DOCUMENTO", a.documento), c("NOMINAL", a.nominal), c("VALOR", a.valor),
                     c("DATA", diaDemoNotas(a.dia)), c("IMPRIME_RECIBO", 0)});
        // The payment joins the bank movement to the title, and for that reason comes after both.
        // Gross and net are equal because the advances carry no charges or discounts.
        InsereLinha(db, QStringLiteral("KORVU_FIN.PAGAMENTO_TITULO"),
                    {c("SEQUENCIAL_PAGAMENTO_TITULO", a.id), c("SEQUENCIAL_MOVIMENTO_BANCARIO", a.id), c("SEQUENCIAL_TITULO_PAGAR", a.titulo),
                     c("VALOR_BRUTO", a.valor), c("VALOR_LIQUIDO", a.valor), c("DATA", diaDemoNotas(a.dia)), c("CODIGO_TIPO_BAIXA", 1),
                     c("MOEDA_PAGAMENTO", 1)});
        // The whole advance goes to a single commitment, so the cost row repeats the title's
        // value; a second commitment would need the value split between two rows.
        InsereLinha(db, QStringLiteral("KORVU_FIN.CUSTO_TITULO_PAGAR"),
                    {c("ID_CUSTO_TITULO_PAGAR", a.id), c("SEQUENCIAL_TITULO_PAGAR", a.titulo), c("VALOR", a.valor), c("CODIGO_EMPENHO", a.empenho),
                     c("ORIGEM", "A")});
    }
    // This passes the end of the demo's key range, not the last key inserted (5022), so that rows
    // added later within the range are covered too.
    AvancaSequencia(db, QStringLiteral("SQ_CUSTO_TITULO_PAGAR"), 5029);

    // Invoice 7731's due dates: the advance's 5.000,00, compensated on entry, and 3.200,00 later.
    const struct { int id; int titulo; int dia; const char* valor; const char* pago; } vencimentos[] = {
        {5022, 5022, -6, "5000.00", "5000.00"}, {5023, 5023, 20, "3200.00", nullptr}};
    // The first due date falls on the day the invoice is entered (-6) and points at the advance's
    // title, which was paid earlier; this is how the advance counts against the invoice. A nullptr
    // in pago becomes a null VALOR_PAGO, meaning still open. The two values add up to the invoice:
    // 5000.00 + 3200.00 = 8200.00.
    for (const auto& v : vencimentos)
        InsereLinha(db, QStringLiteral("KORVU_MAT.VENCIMENTOS_NOTA"),
                    {c("ID_VENCIMENTOS_NOTA", v.id), c("SEQUENCIAL_NOTA_ENTRADA", 5022), c("SEQUENCIAL_TITULO_PAGAR", v.titulo),
                     c("DATA_VENCIMENTO", diaDemoNotas(v.dia)), c("VALOR", v.valor), c("VALOR_PAGO", v.pago ? QVariant(v.pago) : QVariant())});

    // The settlement of cattle purchase order 3107: invoice 418, paid by the advance (20.000,00)
    // and by the title of the rest (66.450,00).
    InsereLinha(db, acerto, {c("ID_ACERTO", 5020), c("CODIGO_EMPRESA", 1), c("CODIGO_FORNECEDOR", 1459), c("ID_ORDEM_COMPRA_GADO", 3107),
                             c("DATA_ACERTO", diaDemoNotas(-4)), c("VALOR_ADIANTAMENTO", "20000.00")});
    // The settlement reaches the invoice only through this row; its own columns name the supplier
    // and the purchase order.
    InsereLinha(db, acertoNota, {c("ID_ACERTO_NOTA_FISCAL", 5020), c("ID_ACERTO", 5020), c("SEQUENCIAL_NOTA_ENTRADA", 5020)});
    const struct { int id; int titulo; const char* valor; } formas[] = {{5020, 5020, "20000.00"}, {5021, 5021, "66450.00"}};
    // The forms must cover the invoice in full: 20000.00 + 66450.00 = 86450.00. The first one must
    // also equal the settlement's VALOR_ADIANTAMENTO, and each value equals that of the title it
    // names.
    for (const auto& f : formas)
        InsereLinha(db, acertoForma, {c("ID_ACERTO_FORMA_PAGAMENTO", f.id), c("ID_ACERTO", 5020), c("SEQUENCIAL_TITULO_PAGAR", f.titulo),
                                      c("VALOR", f.valor)});
}

}  // namespace suitedb
