/*
 * Loads the data behind the printed documents: cheques with the payables they settle, and
 * receivables with customers, invoices and one store sale. It first deletes its key ranges, then
 * sets up configuration, agencies and cheque forms, and then writes each chain from the referenced
 * rows to the referring ones. Fixed keys repeated in local tables hold the chains together, so a
 * changed key has to be followed through the later tables. Accounts, banks, suppliers 1001 to 1004
 * and the configuration row must be loaded before.
 */
#include "suitedb/demo/DemoImpressao.h"

#include "suitedb/packages/Packages.h"

#include <QString>

namespace suitedb {

namespace {

// Decodes the table texts as UTF-8, which keeps the accents. An empty text becomes an empty string
// and not NULL, so optional columns test the first character themselves.
QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

void LoadDemoImpressao(TEngine* db)
{
    // Referring rows go before the rows they refer to: payments before bank movements and
    // payables, observations and links before receivables, receivables before customers and
    // representatives. Species 1 to 9 also cover the species 5 of LoadDemoDependentesPagar, which
    // therefore has to run later.
    for (const char* del :
         {"DELETE FROM KORVU_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_PAGAMENTO_TITULO BETWEEN 900 AND 999",
          "DELETE FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO BETWEEN 900 AND 999",
          "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 900 AND 999",
          "DELETE FROM KORVU_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO BETWEEN 1 AND 9",
          "DELETE FROM KORVU_GER.EMPENHO WHERE CODIGO_EMPENHO BETWEEN 900 AND 999",
          "DELETE FROM KORVU_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA BETWEEN 1 AND 9",
          "DELETE FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1",
          "DELETE FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 900 AND 999",
          "DELETE FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 900 AND 999",
          "DELETE FROM KORVU_FIN.VENDA_PDV WHERE ID_VENDA_PDV BETWEEN 900 AND 999",
          "DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 900 AND 999",
          "DELETE FROM KORVU_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 900 AND 999",
          "DELETE FROM KORVU_FIN.CLIENTE WHERE CODIGO_CLIENTE BETWEEN 2001 AND 2099",
          "DELETE FROM KORVU_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA BETWEEN 1 AND 9",
          "DELETE FROM KORVU_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE BETWEEN 1 AND 99"})
        ExecStatement(db, QString::fromLatin1(del));
    // TabelaNoMotor supplies the table's name for this engine; the insert of the farm further down
    // asks it as well, so both reach the same table. A table name cannot be a bound parameter,
    // hence the arg.
    ExecStatement(db, QStringLiteral("DELETE FROM %1 WHERE ID_PROPRIEDADE_RURAL BETWEEN 900 AND 999")
                          .arg(TabelaNoMotor(db, QStringLiteral("KORVU_COOP.PROPRIEDADE_RURAL"))));

    // Updates each configuration row, as there is no WHERE. These three columns are not in the
    // INSERT of LoadDemo, which replaces the row, so this statement has to follow it.
    ExecStatement(db, QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CODIGO_COOPERATIVA = 1, OBRIGATORIO_BANCO_PAGAR = 0,"
                                     " IMPRESSAO_VENCIMENTO_FAT = 'V'"));
    // The parameters of company 1 start afresh with these two columns. Loaders that add to the
    // row, such as LoadDemoCheque with its cheque species, have to run after this.
    InsereLinha(db, QStringLiteral("KORVU_FIN.PARAMETROS"), {{QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("IMPRIMIR_VALOR_EXTENSO"), 0}});

    // Agencies of the accounts, and the banks' continuous cheque forms: Bradesco one cheque a
    // page at 6 lines per inch, Itaú two side by side at 8.
    const struct { int seq; int banco; const char* codigo; const char* nome; } agencias[] = {
        {1, 237, "1234", "Agência Avenida Paulista"}, {2, 745, "0001", "Agência Centro"}, {3, 341, "0457", "Agência Vila Mariana"}};
    for (const auto& a : agencias) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.AGENCIA"),
                    {{QStringLiteral("SEQUENCIAL_AGENCIA"), a.seq}, {QStringLiteral("CODIGO_BANCO"), a.banco},
                     {QStringLiteral("CODIGO_AGENCIA"), s(a.codigo)}, {QStringLiteral("NOME"), s(a.nome)}});
        // The agency and the account share one number, so ?1 serves twice: agency 3 goes to
        // account 3. Renumbering an agency in the table would attach it to another account.
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET SEQUENCIAL_AGENCIA = ?1 WHERE SEQUENCIAL_CONTA_CORRENTE = ?1"), {a.seq});
    }
    ExecStatement(db, QStringLiteral(
        "UPDATE KORVU_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 1, QUANTIDADE_LINHAS = 21, LARGURA = 80, QUANTIDADE_CHEQUES = 1,"
        " IMPRESSAO_OITAVOS = 0, LINHA_VALOR = 2, COLUNA_VALOR = 58, LINHA_EXTENSO1 = 5, COLUNA_EXTENSO1 = 12,"
        " LINHA_EXTENSO2 = 7, COLUNA_EXTENSO2 = 2, LINHA_NOMINAL = 9, COLUNA_NOMINAL = 4, LINHA_DATA = 11, COLUNA_DATA = 34,"
        " LINHA_ANO = 11, COLUNA_ANO = 70 WHERE CODIGO_BANCO = 237"));
    // At 8 lines per inch the 28 lines are again 3.5 inches, so the two forms are equally high
    // although their line numbers differ. Account 3 is the one agency 3 was given to, and cheques
    // 906 to 908 are drawn on it.
    ExecStatement(db, QStringLiteral(
        "UPDATE KORVU_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 3, QUANTIDADE_LINHAS = 28, LARGURA = 72, QUANTIDADE_CHEQUES = 2,"
        " IMPRESSAO_OITAVOS = 1, LINHA_VALOR = 3, COLUNA_VALOR = 52, LINHA_EXTENSO1 = 7, COLUNA_EXTENSO1 = 8,"
        " LINHA_EXTENSO2 = 9, COLUNA_EXTENSO2 = 2, LINHA_NOMINAL = 12, COLUNA_NOMINAL = 4, LINHA_DATA = 15, COLUNA_DATA = 28,"
        " LINHA_ANO = 15, COLUNA_ANO = 64 WHERE CODIGO_BANCO = 341"));

    const struct { int seq; const char* codigo; const char* descricao; } especies[] = {
        {1, "NF", "Nota fiscal"}, {2, "DUP", "Duplicata"}, {3, "REC", "Recibo"}};
    for (const auto& e : especies)
        InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_TITULO"),
                    {{QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), e.seq}, {QStringLiteral("CODIGO_ESPECIE"), s(e.codigo)},
                     {QStringLiteral("DESCRICAO"), s(e.descricao)}});
    // Cheque 905 refers to this commitment; it has no payment row, as it settles no title.
    InsereLinha(db, QStringLiteral("KORVU_GER.EMPENHO"),
                {{QStringLiteral("CODIGO_EMPENHO"), 901}, {QStringLiteral("DESCRICAO"), s("Taxa de licença de funcionamento 2026")}});

    // Payables that the cheques pay (suppliers of the payment demo).
    const struct { int seq; int fornecedor; int especie; const char* numero; const char* numeroBanco; const char* valor; } pagar[] = {
        {901, 1001, 1, "4471", ".", "734.56"},
        {902, 1001, 2, "4472", "00912", "500.00"},
        {903, 1003, 1, "8890", "-", "300.00"},
        {904, 1002, 3, "15", ".", "1200.00"},
        {905, 1004, 1, "77120", ".", "2450.75"}};
    // VALOR has to equal the net amount paid below, because the cheques settle these titles in
    // full. Amounts are passed as text with a decimal point, so no binary rounding comes in on
    // this side. Only title 902 has digits as its bank number; the others hold a bare dot or dash.
    for (const auto& p : pagar)
        InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR"),
                    {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), p.seq}, {QStringLiteral("CODIGO_EMPRESA"), 1},
                     {QStringLiteral("CODIGO_FORNECEDOR"), p.fornecedor}, {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), p.especie},
                     {QStringLiteral("NUMERO_TITULO"), s(p.numero)}, {QStringLiteral("NUMERO_TITULO_BANCO"), s(p.numeroBanco)},
                     {QStringLiteral("VALOR"), s(p.valor)}, {QStringLiteral("DATA_EMISSAO"), QStringLiteral("2026-11-20")},
                     {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("2026-12-15")}, {QStringLiteral("ORIGEM"), QStringLiteral("D")},
                     {QStringLiteral("CODIGO_BANCO"), 237}});

    // Cheques: Bradesco (account 1) has cheques 9 and 10 printed and three to print; Itaú
    // (account 3) three to print, side by side on its form.
    const struct { int seq; int conta; const char* documento; const char* nominal; const char* valor; const char* data; int empenho; } cheques[] = {
        {901, 1, "9", "Energia Paulista S.A.", "2450.75", "2026-12-01", 0},
        {902, 1, "10", "José Antônio da Silva", "1200.00", "2026-12-02", 0},
        {903, 1, "-", "Metalúrgica São João Ltda", "1234.56", "2026-12-16", 0},
        {904, 1, "-", "Papelaria Ipiranga Comércio Ltda", "300.00", "2026-12-16", 0},
        {905, 1, "-", "Prefeitura Municipal de São Paulo", "85.90", "2026-12-16", 901},
        {906, 3, "-", "Transportes Rápido Paulista Ltda", "3333.33", "2026-12-17", 0},
        {907, 3, "-", "Gráfica Três Irmãos Ltda", "3.00", "2026-12-17", 0},
        {908, 3, "-", "Condomínio Edifício Aurora", "987654.32", "2026-12-17", 0}};
    // An empenho of 0 stands for none and is stored as NULL; only cheque 905 has one. Both
    // branches are QVariant so that the conditional has one type. DOCUMENTO "-" marks a cheque
    // still to be printed, and 905 to 908 have no payments below.
    for (const auto& c : cheques)
        InsereLinha(db, QStringLiteral("KORVU_FIN.MOVIMENTO_BANCARIO"),
                    {{QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), c.seq}, {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), c.conta},
                     {QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), QStringLiteral("CHE")},
                     {QStringLiteral("DOCUMENTO"), s(c.documento)}, {QStringLiteral("NOMINAL"), s(c.nominal)},
                     {QStringLiteral("VALOR"), s(c.valor)}, {QStringLiteral("DATA"), s(c.data)},
                     {QStringLiteral("IMPRIME_RECIBO"), 1}, {QStringLiteral("CODIGO_EMPENHO"), c.empenho ? QVariant(c.empenho) : QVariant()}});
    // Payments: 903 pays two titles of one supplier (734,56 + 500,00 = 1.234,56), 904 one title.
    const struct { int seq; int mov; int titulo; const char* bruto; const char* acrescimo; const char* desconto; const char* liquido; } pagamentos[] = {
        {901, 901, 905, "2450.75", "0", "0", "2450.75"},
        {902, 902, 904, "1200.00", "0", "0", "1200.00"},
        {903, 903, 901, "730.00", "4.56", "0", "734.56"},
        {904, 903, 902, "510.00", "0", "10.00", "500.00"},
        {905, 904, 903, "300.00", "0", "0", "300.00"}};
    // Net is gross plus addition minus discount: 730.00 + 4.56 = 734.56 and 510.00 - 10.00 =
    // 500.00, together the 1,234.56 of cheque 903. Payment, cheque and title keys share the 900s
    // but need not match: payment 905 belongs to cheque 904 and title 903. The UPDATE that follows
    // sums these rows and so has to come after them; title 901 ends with 734.56 paid on
    // 2026-12-16.
    for (const auto& p : pagamentos)
        InsereLinha(db, QStringLiteral("KORVU_FIN.PAGAMENTO_TITULO"),
                    {{QStringLiteral("SEQUENCIAL_PAGAMENTO_TITULO"), p.seq}, {QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), p.mov},
                     {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), p.titulo}, {QStringLiteral("VALOR_BRUTO"), s(p.bruto)},
                     {QStringLiteral("ACRESCIMO1"), s(p.acrescimo)}, {QStringLiteral("DESCONTO1"), s(p.desconto)},
                     {QStringLiteral("VALOR_LIQUIDO"), s(p.liquido)}});
    // The cheques pay the titles whole: each is settled on the day of the cheque that paid it.
    ExecStatement(db, QStringLiteral(
        "UPDATE KORVU_FIN.TITULO_PAGAR SET"
        " VALOR_PAGO = (SELECT SUM(P.VALOR_LIQUIDO) FROM KORVU_FIN.PAGAMENTO_TITULO P"
        "               WHERE P.SEQUENCIAL_TITULO_PAGAR = TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR),"
        " DATA_BAIXA = (SELECT MAX(M.DATA) FROM KORVU_FIN.PAGAMENTO_TITULO P JOIN KORVU_FIN.MOVIMENTO_BANCARIO M"
        "               ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"
        "               WHERE P.SEQUENCIAL_TITULO_PAGAR = TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR)"
        " WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 901 AND 905"));

    // Customers, receivables and their invoices.
    InsereLinha(db, QStringLiteral("KORVU_FIN.REPRESENTANTE"), {{QStringLiteral("CODIGO_REPRESENTANTE"), 12}, {QStringLiteral("NOME"), s("Carlos Eduardo Menezes")}});
    // The minimum of 50.00 lies above one receivable only, title 903 with 48.00, so a change of
    // either amount can alter which titles fall under it.
    InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"),
                {{QStringLiteral("ID_ESPECIE_COBRANCA"), 1}, {QStringLiteral("DESCRICAO"), s("DUPLICATA MERCANTIL")},
                 {QStringLiteral("VALOR_MINIMO_BOLETO"), QStringLiteral("50.00")}, {QStringLiteral("TAXA_ADICIONAL"), QStringLiteral("2.50")},
                 {QStringLiteral("OBSERVACAO"), s("Pagável em qualquer banco até o vencimento")}});
    const struct { int codigo; const char* razao; const char* tipo; const char* cgc; const char* ie; const char* endereco; const char* numero;
                   // endCob and cidadeCob hold the billing address; an empty text means there is
                   // none, as for customers 2002 and 2003.
                   const char* bairro; const char* cidade; const char* uf; const char* cep; const char* endCob; const char* cidadeCob; } clientes[] = {
        {2001, "Comercial Araújo & Filhos Ltda", "J", "45.678.912/0001-55", "123.456.789.110", "Rua Marechal Deodoro", "210", "Centro",
         "Ribeirão Preto", "SP", "14010-190", "Caixa Postal 88", "Ribeirão Preto"},
        {2002, "Supermercado Boa Vista Ltda", "J", "98.765.432/0001-98", "987.654.321.119", "Avenida Brasil", "3500", "Jardim América",
         "Campinas", "SP", "13070-178", "", ""},
        {2003, "João Carlos Pereira", "F", "529.982.247-25", "ISENTO", "Rua das Acácias", "15", "Vila Nova", "Piracicaba", "SP",
         "13400-010", "", ""}};
    // Billing state and postal code are not in the table: they are copied from the main address
    // when a billing street is given. Customer 2001 gets SP and 14010-190, while 2002 gets NULL in
    // all four billing columns.
    for (const auto& c : clientes)
        InsereLinha(db, QStringLiteral("KORVU_FIN.CLIENTE"),
                    {{QStringLiteral("CODIGO_CLIENTE"), c.codigo}, {QStringLiteral("RAZAO_SOCIAL"), s(c.razao)},
                     {QStringLiteral("TIPO_PESSOA"), s(c.tipo)}, {QStringLiteral("CGC"), s(c.cgc)},
                     {QStringLiteral("INSCRICAO_ESTADUAL"), s(c.ie)}, {QStringLiteral("ENDERECO"), s(c.endereco)},
                     {QStringLiteral("NUMERO"), s(c.numero)}, {QStringLiteral("BAIRRO"), s(c.bairro)},
                     {QStringLiteral("CIDADE"), s(c.cidade)}, {QStringLiteral("UF"), s(c.uf)}, {QStringLiteral("CEP"), s(c.cep)},
                     {QStringLiteral("ENDERECO_COBRANCA"), *c.endCob ? QVariant(s(c.endCob)) : QVariant()},
                     {QStringLiteral("CIDADE_COBRANCA"), *c.cidadeCob ? QVariant(s(c.cidadeCob)) : QVariant()},
                     {QStringLiteral("UF_COBRANCA"), *c.endCob ? QVariant(s(c.uf)) : QVariant()},
                     {QStringLiteral("CEP_COBRANCA"), *c.endCob ? QVariant(s(c.cep)) : QVariant()},
                     {QStringLiteral("CODIGO_REPRESENTANTE"), 12}});
    // Keys have to run without gaps from 901 in table order, because the observations below find
    // the invoice by position: nota 903 reads entry 903 - 901 = 2, invoice 15232. A gap would pick
    // the wrong invoice or read past the end of the array.
    const struct { int seq; int nota; const char* saida; int cliente; } notas[] = {
        {901, 15230, "2026-12-10", 2001}, {902, 15231, "2026-12-11", 2002}, {903, 15232, "2026-12-11", 2003}};
    for (const auto& n : notas)
        InsereLinha(db, QStringLiteral("KORVU_MAT.NOTA_SAIDA"),
                    {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), n.seq}, {QStringLiteral("CODIGO_EMPRESA"), 1},
                     {QStringLiteral("NOTA_SAIDA"), n.nota}, {QStringLiteral("CODIGO_CLIENTE"), n.cliente},
                     {QStringLiteral("DATA_SAIDA"), s(n.saida)}});
    // nota is the key in the table above, not the printed invoice number that numero repeats.
    // Invoice 901 has two instalments of 1523.40, due 30 and 60 days after the issue date. Only
    // title 901 has a discount and a discount date, and only 904 has a rebate, of 150.00.
    const struct { int seq; int nota; int cliente; const char* numero; const char* emissao; const char* vencimento; const char* valor;
                   const char* desconto; const char* dataDesconto; const char* abatimento; const char* mora; const char* moraDiaria; } receber[] = {
        {901, 901, 2001, "15230/1", "2026-12-10", "2027-01-09", "1523.40", "30.00", "2027-01-02", "0", "0.0033", "0.51"},
        {902, 901, 2001, "15230/2", "2026-12-10", "2027-02-08", "1523.40", "0", "", "0", "0.0033", "0.51"},
        {903, 902, 2002, "15231/1", "2026-12-11", "2026-12-11", "48.00", "0", "", "0", "0.0033", "0.02"},
        {904, 903, 2003, "15232/1", "2026-12-11", "2027-01-10", "302003.00", "0", "", "150.00", "0.0033", "99.67"}};
    // Three rows come from each entry, the receivable first because the link and the observation
    // carry its key.
    for (const auto& r : receber) {
        // An empty discount date is stored as NULL, since an empty text is no date.
        InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_RECEBER"),
                    {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), r.seq}, {QStringLiteral("CODIGO_EMPRESA"), 1},
                     {QStringLiteral("CODIGO_CLIENTE"), r.cliente}, {QStringLiteral("NUMERO_TITULO"), s(r.numero)},
                     {QStringLiteral("DATA_EMISSAO"), s(r.emissao)}, {QStringLiteral("DATA_VENCIMENTO"), s(r.vencimento)},
                     {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), s(r.vencimento)}, {QStringLiteral("VALOR"), s(r.valor)},
                     {QStringLiteral("DESCONTO"), s(r.desconto)},
                     {QStringLiteral("DATA_DESCONTO"), *r.dataDesconto ? QVariant(s(r.dataDesconto)) : QVariant()},
                     {QStringLiteral("ABATIMENTO"), s(r.abatimento)}, {QStringLiteral("MORA"), s(r.mora)},
                     {QStringLiteral("MORA_DIARIA"), s(r.moraDiaria)}, {QStringLiteral("SITUACAO_DUPLICATA"), QStringLiteral("G")},
                     {QStringLiteral("SITUACAO"), QStringLiteral("A")}, {QStringLiteral("CODIGO_BANCO"), 237},
                     {QStringLiteral("ID_ESPECIE_COBRANCA"), 1}, {QStringLiteral("CODIGO_REPRESENTANTE"), 12}});
        InsereLinha(db, QStringLiteral("KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER"),
                    {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), r.seq}, {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), r.nota}});
        // The series as a clerk types it in its four columns of the form (a longer text ran into the amount).
        InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_RECEBER_OBSERVACAO"),
                    {{QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"), r.seq}, {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), r.seq},
                     {QStringLiteral("OBSERVACAO1"), QStringLiteral("NF")},
                     {QStringLiteral("OBSERVACAO2"), QString::number(notas[r.nota - 901].nota)},
                     {QStringLiteral("OBSERVACAO3"), QStringLiteral("1")}, {QStringLiteral("OBSERVACAO4"), s(r.valor)}});
    }

    // The second instalment of invoice 15230 is of a store sale for the customer's farm: its
    // duplicata goes to the farm (São Paulo producer registration with its check digit).
    InsereLinha(db, TabelaNoMotor(db, QStringLiteral("KORVU_COOP.PROPRIEDADE_RURAL")),
                {{QStringLiteral("ID_PROPRIEDADE_RURAL"), 901}, {QStringLiteral("CODIGO_CLIENTE"), 2001},
                 {QStringLiteral("NOME"), s("Sítio Santa Luzia")}, {QStringLiteral("INSCRICAO_PRODUTOR"), s("P-01100424.3/002")},
                 {QStringLiteral("ENDERECO"), s("Estrada Municipal SRN-020, km 7")}, {QStringLiteral("CIDADE"), s("Serrana")},
                 {QStringLiteral("CEP"), s("14150-000")}, {QStringLiteral("UF"), s("SP")}});
    // The sale repeats the amount and issue date of receivable 902, 1523.40 on 2026-12-10, and
    // names farm 901, which is inserted just before it.
    InsereLinha(db, QStringLiteral("KORVU_FIN.VENDA_PDV"),
                {{QStringLiteral("ID_VENDA_PDV"), 901}, {QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("CODIGO_CLIENTE"), 2001},
                 {QStringLiteral("ID_PROPRIEDADE_RURAL"), 901}, {QStringLiteral("DATA_VENDA"), s("2026-12-10")},
                 {QStringLiteral("VALOR_TOTAL"), s("1523.40")}});
    // Second link row of receivable 902; the loop has already tied it to invoice 901. This one
    // names no invoice and leads through sale 901 to the farm, so whoever reads the links finds
    // two rows for this title.
    InsereLinha(db, QStringLiteral("KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER"),
                {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 902}, {QStringLiteral("ID_VENDA_PDV"), 901}});
}

}  // namespace suitedb
