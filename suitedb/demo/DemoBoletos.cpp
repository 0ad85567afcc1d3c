/*
 * Builds a complete set of receivables ready for boletos: banks, agencies, accounts, portfolios,
 * collection species, customers, invoices and the titles that tie them together. Nearly all of it
 * shares the key range 2401 to 2499, which lets the loader delete its earlier rows and write them
 * again. Data flows from local tables through small text helpers into row inserts, with the rows a
 * title names written before the title. Some steps instead update rows that other loaders own,
 * such as four of the banks, the older receivables and the company's parameters; those updates
 * change nothing if the rows are not there yet.
 */
#include "suitedb/demo/DemoBoletos.h"

#include "suitedb/packages/Packages.h"

#include <QString>

namespace suitedb {

namespace {

// Decodes UTF-8 because names and addresses carry accents. An empty text stays an empty string
// here, unlike with n below.
QString s(const char* t) { return QString::fromUtf8(t); }

// The demo company's legal name (KORVU_FIS.EMPRESA 1).
const QString kNomeContaCobrancaDemo = QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda");
// Turns a null pointer or an empty text into an empty QVariant, so that a missing digit, agency
// post or discount date is stored as no value rather than as an empty string. The pointer is
// tested before it is read.
QVariant n(const char* t) { return t && *t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

}  // namespace

// The steps depend on their order: new banks before the updates that set up all seven, accounts
// before the banks that point at them, portfolios before species, and species, customers and
// accounts before titles. Keys are fixed, so a new demo row needs a free number between 2401 and
// 2499 to be cleared on the next run.
void LoadDemoBoletos(TEngine* db)
{
    // Titles are deleted before the invoices, customers, species and accounts they name.
    // Portfolios and the three added banks have no demo range, so they are matched by their codes,
    // and a portfolio added below must be added to this list too. Company 1's row in
    // KORVU_VEN.PARAMETROS is removed whole and written again at the end, so values changed there
    // by hand return to the demo's.
    for (const char* del :
         {"DELETE FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_FIN.CLIENTE WHERE CODIGO_CLIENTE BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_VEN.ENTIDADE WHERE ID_ENTIDADE BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_FIN.CARTEIRA WHERE CODIGO_CARTEIRA IN ('18', '14', '09', '109', '101', '1')",
          "DELETE FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO IN (104, 748, 756)",
          "DELETE FROM KORVU_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_FIN.PARAMETROS_COBRANCA WHERE SEQUENCIAL_CONTA BETWEEN 2401 AND 2499",
          "DELETE FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1",
          "DELETE FROM KORVU.AUTO_TEXTO WHERE ID_AUTO_TEXTO = 2401",
          "DELETE FROM KORVU.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 2401"})
        ExecStatement(db, QString::fromLatin1(del));

    // Just these three banks are created here. Banks 1, 33, 237 and 341 must already exist,
    // because the later steps only update them.
    const struct { int codigo; const char* nome; } novos[] = {
        {104, "Caixa Econômica Federal"}, {748, "Banco Cooperativo Sicredi S.A."}, {756, "Banco Cooperativo do Brasil S.A. - Sicoob"}};
    for (const auto& b : novos)
        InsereLinha(db, QStringLiteral("KORVU_FIN.BANCO"), {{QStringLiteral("CODIGO_BANCO"), b.codigo}, {QStringLiteral("NOME"), s(b.nome)}});

    // Accounts with their boleto settings, named as the company names them: its legal name, which
    // the boletos print as the payee's, and its CNPJ. Itaú has no payment place of its own (its
    // boletos say where they are paid after the due date), Caixa's payee code has six positions
    // and its digit, Santander's is shorter than eight, Sicredi's account has its own
    // observation with tags. The agency and account digits are the banks' own (Banco do Brasil
    // 1234-3 and 12345-5, Bradesco 1234-3 and 56789-2, Itaú 0057/12345-7, Santander 13001234-2,
    // Caixa 5678-8): the boleto is refused for an account whose digits disagree. The payee code
    // printed beside the agency is the one the barcode carries, with its bank's digit: Banco do
    // Brasil's 87654321-2 (the code of its six-digit agreement), Bradesco's and Itaú's the account
    // (56789-2, 12345-7), Caixa's 123456-0.
    const struct Conta {
        // Codes are text so that leading zeros survive, as in "0057" and "0710". A changed agency
        // or account needs its digit worked out again. Banco do Brasil's uses modulo 11 with
        // weights 2 and up from the right: 1234 gives 1*5 + 2*4 + 3*3 + 4*2 = 30, the remainder by
        // 11 is 8, and 11 - 8 = 3. Itaú's uses modulo 10 over agency and account together: 0057
        // and 12345 sum to 23 with alternate digits doubled, and 30 - 23 = 7.
        int seq; int banco; const char* agencia; const char* digAg; const char* posto; const char* conta; const char* digConta;
        // Leave an unused text as "" and not as a null pointer: observacao is dereferenced below
        // to set its flag. The payee digit follows the same modulo 11 for Banco do Brasil:
        // 87654321 sums to 240, the remainder is 9, and 11 - 9 = 2.
        const char* cedente; const char* digCedente; const char* convenio; const char* observacao;
    } contas[] = {
        {2401, 1, "1234", "3", "", "12345", "5", "87654321", "2", "123456", ""},
        {2402, 104, "1234", "", "", "5678", "8", "123456", "0", "", ""},
        {2403, 237, "1234", "3", "", "56789", "2", "56789", "2", "", ""},
        {2404, 341, "0057", "", "", "12345", "7", "12345", "7", "", ""},
        {2405, 33, "3456", "", "", "13001234", "2", "1234567", "", "", ""},
        {2406, 756, "4321", "", "", "123456", "7", "12345", "6", "", ""},
        {2407, 748, "0710", "", "02", "54321", "", "12345", "", "",
         "Desconto de <percentual desconto>% ate <data desconto>. Apos o vencimento multa de <percentual multa>%. Nao receber apos 30 dias."},
        {2408, 341, "0057", "", "", "23456", "9", "23456", "9", "", ""},
    };
    for (const Conta& c : contas) {
        // Each account gets an agency row under its own key, so agency 0057 of bank 341 is stored
        // twice, as 2404 and 2408.
        InsereLinha(db, QStringLiteral("KORVU_FIN.AGENCIA"),
                    {{QStringLiteral("SEQUENCIAL_AGENCIA"), c.seq}, {QStringLiteral("CODIGO_BANCO"), c.banco},
                     {QStringLiteral("CODIGO_AGENCIA"), s(c.agencia)}, {QStringLiteral("DIGITO_AGENCIA"), n(c.digAg)},
                     {QStringLiteral("POSTO_AGENCIA"), n(c.posto)}, {QStringLiteral("NOME"), QStringLiteral("Agência %1").arg(s(c.agencia))}});
        // The observation flag and its text come from the same string, so they can't disagree:
        // account 2407 gets 1 and its text, the others get 0 and no value.
        InsereLinha(db, QStringLiteral("KORVU_FIN.CONTA_CORRENTE"),
                    {{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), c.seq}, {QStringLiteral("CODIGO_EMPRESA"), 1},
                     {QStringLiteral("CODIGO_BANCO"), c.banco}, {QStringLiteral("CODIGO_AGENCIA"), s(c.agencia)},
                     {QStringLiteral("DIGITO_AGENCIA"), n(c.digAg)}, {QStringLiteral("NUMERO_CONTA"), s(c.conta)},
                     {QStringLiteral("DIGITO_CONTA"), n(c.digConta)}, {QStringLiteral("NOME"), kNomeContaCobrancaDemo},
                     {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")}, {QStringLiteral("ATIVA"), 1},
                     {QStringLiteral("SEQUENCIAL_AGENCIA"), c.seq}, {QStringLiteral("NUMERO_BOLETO"), 100},
                     {QStringLiteral("CODIGO_CEDENTE"), s(c.cedente)}, {QStringLiteral("DIGITO_CEDENTE"), n(c.digCedente)},
                     {QStringLiteral("CODIGO_EMPRESA_BANCO"), n(c.convenio)}, {QStringLiteral("ACEITE_COBRANCA"), QStringLiteral("N")},
                     {QStringLiteral("NOSSO_NUMERO_INI"), 1}, {QStringLiteral("NOSSO_NUMERO_FIM"), 99999},
                     {QStringLiteral("QUANTIDADE_RESTA_MSG"), 100}, {QStringLiteral("FLAG_MENSAGEM"), 1},
                     {QStringLiteral("UTILIZA_OBSERVACAO_BOLETO"), *c.observacao ? 1 : 0},
                     {QStringLiteral("OBSERVACAO_BOLETO"), n(c.observacao)}});
    }
    // Bradesco prints the payee's address and a guarantor.
    ExecStatement(db, QStringLiteral(
        "UPDATE KORVU_FIN.CONTA_CORRENTE SET IMPRIME_ENDERECO_CEDENTE = 1, ENDERECO = 'Avenida Paulista', NUMERO = '1000',"
        " BAIRRO = 'Bela Vista', CIDADE = 'São Paulo', UF = 'SP', CEP = '01310100', IMPRIME_SACADOR_AVALISTA = 1,"
        " SACADOR_AVALISTA = 'Korvu Participações S.A.', SACADOR_AVALISTA_CNPJ = '45.678.912/0001-55'"
        " WHERE SEQUENCIAL_CONTA_CORRENTE = 2403"));

    // The bank code is bound once and used twice, to pick the row and to choose the payment place.
    // For 341 the place is set to NULL, which also clears a text stored earlier.
    for (const int banco : {1, 33, 104, 237, 341, 748, 756})
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C', NUMERO_DOCUMENTO_BOLETO = 'T',"
                                         " LOCAL_PAGAMENTO = CASE WHEN ?1 = 341 THEN NULL ELSE 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO' END"
                                         " WHERE CODIGO_BANCO = ?1"), {banco});
    // Banks 237 and 341 are left out, so the account their rows already name stays. The key range
    // keeps accounts of other origin out of the choice, and MIN makes the subquery give one value:
    // bank 1 gets 2401, bank 33 gets 2405.
    for (const int banco : {1, 33, 104, 748, 756})
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = (SELECT MIN(SEQUENCIAL_CONTA_CORRENTE)"
                                         " FROM KORVU_FIN.CONTA_CORRENTE WHERE CODIGO_BANCO = ?1 AND SEQUENCIAL_CONTA_CORRENTE BETWEEN 2401 AND 2499)"
                                         " WHERE CODIGO_BANCO = ?1"), {banco});

    // Portfolios: the printed code, the boleto species and the protest days.
    const struct { const char* codigo; const char* impressao; const char* especie; int protesto; } carteiras[] = {
        {"18", "18", "DM", 0}, {"14", "14", "DM", 0}, {"09", "09", "DM", 5}, {"109", "109", "DM", 0},
        {"101", "101", "DMI", 0}, {"1", "", "DM", 3}};
    // Codes are text, since "09" would lose its zero as a number. Portfolio "1" has an empty
    // printed code, which n stores as no value.
    for (const auto& c : carteiras)
        InsereLinha(db, QStringLiteral("KORVU_FIN.CARTEIRA"),
                    {{QStringLiteral("CODIGO_CARTEIRA"), s(c.codigo)}, {QStringLiteral("CARTEIRA_IMPRESSAO"), n(c.impressao)},
                     {QStringLiteral("ESPECIE_BOLETO"), s(c.especie)}, {QStringLiteral("TIPO_COBRANCA"), 0},
                     {QStringLiteral("DIAS_PROTESTO"), c.protesto}});
    // The id is also the account's key: the homologation loop further down writes it as both
    // species and account, so entry 2404 must belong to account 2404. Portfolios may be shared, as
    // "109" is by 2404 and 2408. The rates are percentages kept as text, so the decimals are
    // written exactly: 0.0333 a day comes to 0.999, about 1%, over 30 days.
    const struct { int id; const char* carteira; const char* multa; const char* mora; } especies[] = {
        {2401, "18", "2", "0.0333"}, {2402, "14", "2", "0.0333"}, {2403, "09", "2", "0.0333"}, {2404, "109", "2", "0.0333"},
        {2405, "101", "2", "0.0333"}, {2406, "1", "2", "0.0333"}, {2407, "1", "2", "0.0333"},
        {2408, "109", "2", "0.0333"}};
    for (const auto& e : especies)
        InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"),
                    {{QStringLiteral("ID_ESPECIE_COBRANCA"), e.id}, {QStringLiteral("DESCRICAO"), QStringLiteral("Cobrança bancária %1").arg(s(e.carteira))},
                     {QStringLiteral("TIPO"), QStringLiteral("CO")}, {QStringLiteral("CODIGO_CARTEIRA"), s(e.carteira)},
                     {QStringLiteral("IMPRESSAO_VENCIMENTO_FAT"), QStringLiteral("V")}, {QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO"), 0},
                     {QStringLiteral("MULTA"), s(e.multa)}, {QStringLiteral("TIPO_IDENTIFICADOR_BOLETO"), 4},
                     {QStringLiteral("COBRANCA_REGISTRADA"), 1}, {QStringLiteral("PERCENTUAL_MORA_DIARIA"), s(e.mora)}});

    // Each account is in homologation for the boletos of its collection species, as the
    // administrator leaves it before the first boleto: the list's "Boleto" prints them, each
    // boleto stores the key of the settings, and the registration service is the sandbox's
    // (approval, HOMOLOGADO = 1, is given outside the module once a key is stored).
    for (const auto& e : especies)
        InsereLinha(db, QStringLiteral("KORVU_FIN.HOMOLOGACAO_BOLETO"),
                    {{QStringLiteral("ID_HOMOLOGACAO_BOLETO"), e.id}, {QStringLiteral("ID_ESPECIE_COBRANCA"), e.id},
                     {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), e.id}, {QStringLiteral("USUARIO"), QStringLiteral("KORVU")}});

    // Customers: one person (CPF) and companies (CNPJ), each with a financial e-mail address.
    const struct { int codigo; const char* nome; const char* tipo; const char* doc; const char* rua; const char* numero;
                   // Type F goes with a CPF of 11 digits and J with a CNPJ of 14. Both are stored
                   // with their punctuation, unlike the company's own CNPJ on the accounts, which
                   // is bare digits.
                   const char* bairro; const char* cidade; const char* uf; const char* cep; } clientes[] = {
        {2401, "Ana Beatriz Moreira", "F", "123.456.789-09", "Rua das Palmeiras", "45", "Jardim Europa", "Campinas", "SP", "13041-000"},
        {2402, "Distribuidora Paulista de Alimentos Ltda", "J", "12.345.678/0001-95", "Rua Vergueiro", "2200", "Vila Mariana", "São Paulo", "SP", "04102-000"},
        {2403, "Construtora Horizonte S.A.", "J", "98.765.432/0001-98", "Avenida Afonso Pena", "1500", "Centro", "Belo Horizonte", "MG", "30130-005"},
        {2404, "Comércio de Peças Ribeiro Ltda", "J", "74.185.296/0001-07", "Rua Marechal Deodoro", "310", "Centro", "Curitiba", "PR", "80020-320"},
        {2405, "Farmácia Bem Estar Ltda", "J", "36.925.814/0001-84", "Rua da Praia", "88", "Centro Histórico", "Porto Alegre", "RS", "90010-060"},
        {2406, "Laticínios Serra Verde Ltda", "J", "85.296.371/0001-15", "Rodovia MG-050", "km 12", "Zona Rural", "Divinópolis", "MG", "35500-000"},
        {2407, "José Carlos Pereira", "F", "987.654.321-00", "Rua Sete de Setembro", "19", "Centro", "Caxias do Sul", "RS", "95010-130"},
    };
    // One code serves as the key of the entity, its e-mail row and the customer. The entity is
    // written first because the other two refer to it.
    for (const auto& c : clientes) {
        InsereLinha(db, QStringLiteral("KORVU_VEN.ENTIDADE"), {{QStringLiteral("ID_ENTIDADE"), c.codigo}, {QStringLiteral("NOME"), s(c.nome)}, {QStringLiteral("ATIVA"), 1}});
        // The address is built from the customer's code, so each customer has a different one.
        InsereLinha(db, QStringLiteral("KORVU_VEN.ENTIDADE_EMAIL"),
                    {{QStringLiteral("ID_ENTIDADE_EMAIL"), c.codigo}, {QStringLiteral("ID_ENTIDADE"), c.codigo}, {QStringLiteral("TIPO_MAIL"), QStringLiteral("FI")},
                     {QStringLiteral("EMAIL"), QStringLiteral("financeiro.%1@clientes-demo.com.br").arg(c.codigo)}});
        InsereLinha(db, QStringLiteral("KORVU_FIN.CLIENTE"),
                    {{QStringLiteral("CODIGO_CLIENTE"), c.codigo}, {QStringLiteral("RAZAO_SOCIAL"), s(c.nome)}, {QStringLiteral("TIPO_PESSOA"), s(c.tipo)},
                     {QStringLiteral("CGC"), s(c.doc)}, {QStringLiteral("ENDERECO"), s(c.rua)}, {QStringLiteral("NUMERO"), s(c.numero)},
                     {QStringLiteral("BAIRRO"), s(c.bairro)}, {QStringLiteral("CIDADE"), s(c.cidade)}, {QStringLiteral("UF"), s(c.uf)},
                     {QStringLiteral("CEP"), s(c.cep)}, {QStringLiteral("ID_ENTIDADE"), c.codigo}});
    }

    // The receivables: issued 10/12/2026, each from an invoice; value, discount percentage
    // (up to the discount date) and daily interest percentage.
    const struct { int seq; int banco; int conta; int cliente; int especie; const char* numero; const char* vencimento;
                   // Here banco must be the bank of conta, and the number after the slash in
                   // numero must equal parcela, as in "24040/2" with 2; nothing below checks
                   // either. Title 2408 is billed to customer 2403, since there are eight titles
                   // and seven customers. A discount goes with its last date: 4890.50 less 2%
                   // (97.81) is 4792.69 up to 2027-01-15. Without a discount, the percentage is
                   // "0" and the date is empty.
                   const char* valor; const char* desconto; const char* dataDesconto; int parcela; int nota; } titulos[] = {
        {2401, 1, 2401, 2401, 2401, "24010/1", "2027-01-15", "350.00", "0", "", 1, 12401},
        {2402, 104, 2402, 2402, 2402, "24020/1", "2027-01-20", "1250.00", "0", "", 1, 12402},
        {2403, 237, 2403, 2403, 2403, "24030/1", "2027-01-25", "4890.50", "2", "2027-01-15", 1, 12403},
        {2404, 341, 2404, 2404, 2404, "24040/2", "2027-02-10", "780.25", "0", "", 2, 12404},
        {2405, 33, 2405, 2405, 2405, "24050/1", "2027-02-15", "2300.00", "0", "", 1, 12405},
        {2406, 756, 2406, 2406, 2406, "24060/3", "2027-02-20", "615.40", "0", "", 3, 12406},
        {2407, 748, 2407, 2407, 2407, "24070/1", "2027-03-01", "199.90", "5", "2027-02-20", 1, 12407},
        {2408, 341, 2408, 2403, 2408, "24080/1", "2027-03-10", "1480.00", "0", "", 1, 12408},
    };
    // Invoice, link and title share one key, which makes the relation one to one. The number
    // printed for the invoice is separate: title 2401 comes from invoice 12401.
    for (const auto& t : titulos) {
        InsereLinha(db, QStringLiteral("KORVU_MAT.NOTA_SAIDA"),
                    {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), t.seq}, {QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("NOTA_SAIDA"), t.nota},
                     {QStringLiteral("CODIGO_CLIENTE"), t.cliente}, {QStringLiteral("DATA_SAIDA"), QStringLiteral("2026-12-10")}});
        InsereLinha(db, QStringLiteral("KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER"),
                    {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), t.seq}, {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), t.seq}});
        // Both due dates start out equal, as for a title that was never postponed. The daily
        // interest repeats the rate of the collection species, so a change to one should be made
        // to the other: on 350.00 it comes to about 0.12 a day.
        InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_RECEBER"),
                    {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), t.seq}, {QStringLiteral("CODIGO_EMPRESA"), 1},
                     {QStringLiteral("CODIGO_EMPRESA_LOCAL"), 1}, {QStringLiteral("CODIGO_CLIENTE"), t.cliente},
                     {QStringLiteral("NUMERO_TITULO"), s(t.numero)}, {QStringLiteral("DATA_EMISSAO"), QStringLiteral("2026-12-10")},
                     {QStringLiteral("DATA_VENCIMENTO"), s(t.vencimento)}, {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), s(t.vencimento)},
                     {QStringLiteral("VALOR"), s(t.valor)}, {QStringLiteral("DESCONTO"), s(t.desconto)},
                     {QStringLiteral("DATA_DESCONTO"), n(t.dataDesconto)}, {QStringLiteral("MORA_DIARIA"), QStringLiteral("0.0333")},
                     {QStringLiteral("CODIGO_BANCO"), t.banco}, {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), t.conta},
                     {QStringLiteral("ID_ESPECIE_COBRANCA"), t.especie}, {QStringLiteral("PARCELA"), t.parcela},
                     {QStringLiteral("SITUACAO_APROVACAO"), QStringLiteral("A")}, {QStringLiteral("SITUACAO"), QStringLiteral("A")}});
    }

    // The receivables of the printing demo (901-904, Bradesco) are collected through Bradesco's
    // collection account, in the portfolio of that account, not through the bank's payments
    // account, which has no payee code.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 2403"
                                     " WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 901 AND 904"));
    // Species 1 is not created here, so this has an effect only once the printing demo has run. It
    // gives that species the portfolio that species 2403 already has, matching the account just
    // assigned, and it applies to whatever else uses species 1.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '09' WHERE ID_ESPECIE_COBRANCA = 1"));

    // Itaú's second account registers its boletos with the registration service (remittance type
    // "PM", collection parameters of registration, the service's certificate valid to 2030).
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM', TIPO_IMPRESSAO_PLUGBOLETO = 0"
                                     " WHERE SEQUENCIAL_CONTA_CORRENTE = 2408"));
    // Account 2408 is the one demo account with such a row. The row is found again by its account
    // number when the demo is reloaded, so the account must stay within the demo range.
    InsereLinha(db, QStringLiteral("KORVU_FIN.PARAMETROS_COBRANCA"),
                {{QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("SEQUENCIAL_CONTA"), 2408}, {QStringLiteral("ID_ESPECIE_COBRANCA"), 2408},
                 {QStringLiteral("TIPO_COBRANCA_CONTA"), QStringLiteral("P")},
                 {QStringLiteral("CERTIFICADO_BOLETO_VENCIMENTO"), QStringLiteral("2030-12-31")},
                 {QStringLiteral("CERTIFICADO_BOLETO_DIAS_AVISO"), 30}});

    // The company sends its boletos by e-mail with this template.
    InsereLinha(db, QStringLiteral("KORVU.PROCESSO_NOTIFICACAO"),
                {{QStringLiteral("ID_PROCESSO_NOTIFICACAO"), 2401}, {QStringLiteral("DESCRICAO"), QStringLiteral("Envio de boletos")},
                 {QStringLiteral("REMETENTE_DEFAULT"), QStringLiteral("cobranca@korvu-demo.com.br")}});
    // The names in angle brackets are stored as they stand; nothing here fills them in. The
    // notification process is inserted first because this row refers to it.
    InsereLinha(db, QStringLiteral("KORVU.AUTO_TEXTO"),
                {{QStringLiteral("ID_AUTO_TEXTO"), 2401}, {QStringLiteral("ID_PROCESSO_NOTIFICACAO"), 2401},
                 {QStringLiteral("ASSUNTO"), QStringLiteral("Boleto da nota <TITULO_NUMERO_NOTA> - <EMPRESA_RAZAO_SOCIAL>")},
                 {QStringLiteral("MENSAGEM"), QStringLiteral("Prezado(a) <CLIENTE_RAZAO_SOCIAL>,\nsegue o boleto com vencimento em "
                                                             "<TITULO_DATA_VENCIMENTO> (anexo: <LISTA_ANEXO>).")}});
    // Follows the template so that the key it stores already exists. This row is updated rather
    // than replaced, so the company's other financial parameters keep their values.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 2401,"
                                     " IMPRIME_COMPROVANTE_ENTREGA = 0 WHERE CODIGO_EMPRESA = 1"));
    // Replaces the row deleted at the start. The minimum of 10.00 lies below every title inserted
    // above, the smallest being 199.90.
    InsereLinha(db, QStringLiteral("KORVU_VEN.PARAMETROS"),
                {{QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("VALOR_MINIMO_BOLETO"), QStringLiteral("10.00")},
                 {QStringLiteral("TAXA_ADICIONAL"), QStringLiteral("0")}, {QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"), 0}});
}

}  // namespace suitedb
