/*
 * Fills the database with a small, consistent set of accounts payable: fixed key ranges are
 * deleted and the same rows inserted again, so a second load renews the set instead of doubling
 * it. One function runs from top to bottom: settings and permissions, suppliers, the documents
 * behind a title, the titles, and then the approvals, payments and occurrence that refer to them
 * by key. Two structs and some local arrays hold the data as literals, which loops turn into
 * InsereLinha calls. Balances, settlement data and approval states are written by hand on both
 * sides, so a changed payment or approval has to be changed on its title too.
 */
#include "suitedb/demo/DemoPagar.h"

#include "suitedb/demo/DemoItemPagamento.h"
#include "suitedb/packages/Packages.h"

#include <QDate>

namespace suitedb {

namespace {

using DemoPagamento::c;
using DemoPagamento::s;

// A day counted from the load.
QString diaDemoPagar(int deslocamento) { return QDate::currentDate().addDays(deslocamento).toString(Qt::ISODate); }

// One supplier as literals. The loop below writes it to an ENTIDADE row and a FORNECEDOR row that
// share the same code, which has to lie between 1451 and 1470, the range the load deletes.
struct TFornecedorDemoPagar {
    int codigo;
    const char* razao;
    const char* fantasia;
    // "J" goes with a 14-digit CNPJ in cgc, "F" with an 11-digit CPF.
    const char* tipo;
    const char* cgc;
    const char* endereco;
    // Text and not a number, because two of the addresses have "S/N" here.
    const char* numero;
    const char* cidade;
    const char* uf;
    const char* cep;
    const char* fone;
    // As an int the bank code loses its leading zeros: 001 is written 1 and 033 is written 33. The
    // branch and account fields are text and keep theirs, as in "0451".
    int banco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    // "A" or "I", written to SITUACAO. The ATIVO column is 1 for all suppliers, so supplier 1456
    // has SITUACAO "I" and ATIVO 1 at the same time.
    const char* situacao;
    int bloqueado;
    // Goes to ATIVA of the ENTIDADE row and not to the supplier's own row: 1457 is an "A" supplier
    // whose entity is inactive.
    int entidadeAtiva;
};

// One payable with the columns that all of them fill; what a single title needs beyond these, or
// instead of the defaults, goes into mais.
struct TTituloDemoPagar {
    // Has to lie between 5001 and 5099, or the next load would not delete the row before inserting
    // it again. Approvals, modalities, payments and the occurrence history refer to this key.
    int chave;
    int fornecedor;
    int especie;  // 1 NF, 2 DUP, 3 REC, 4 TIT
    const char* numero;
    int emissao;  // days from the load
    // Days from the load as well, written to both the original and the current due date: 0 falls
    // due today, and a negative value is overdue unless the title has been settled.
    int vencimento;
    // Decimal text with a dot, so that the cents do not pass through a binary floating-point value
    // on their way to the database.
    const char* valor;
    // "A", "V" and "R" have matching rows among the approvals further down; the titles with "N"
    // have none there.
    const char* situacao;  // approval state
    const char* origem;
    const char* usuario;   // who created it
    // Column and value pairs laid over the defaults of the loop: a column already in the row gets
    // the new value, another one is appended.
    LinhaTabela mais;
};

}  // namespace

// Expects the tables to exist, together with company 1, bank account 1 and the species 1 to 3,
// which are used here but not inserted. The clean-up has to come first because the inserts use
// fixed keys, and the final updates work on whatever payables the other demos have left by then.
void LoadDemoPagar(TEngine* db)
{
    // Rows that point to others mostly go before the rows they point to, such as payments before
    // bank movements and suppliers before their entities. Modality rows are found by their title's
    // key and not by their own. The ranges have to cover all keys inserted below; the user rows,
    // in contrast, go by user name, whichever company or species they were for.
    for (const char* del : {
             "DELETE FROM KORVU_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_PAGAMENTO_TITULO BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR_APROVACAO WHERE ID_TITULO_PAGAR_APROVACAO BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR BETWEEN 1451 AND 1470",
             "DELETE FROM KORVU_VEN.ENTIDADE WHERE ID_ENTIDADE BETWEEN 1451 AND 1470",
             "DELETE FROM KORVU_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_MAT.VENCIMENTOS_NOTA WHERE ID_VENCIMENTOS_NOTA BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.CONTRATO WHERE ID_CONTRATO BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_FIN.TIPO_CONTRATO WHERE ID_TIPO_CONTRATO BETWEEN 5001 AND 5099",
             "DELETE FROM KORVU_VEN.INVOICE WHERE ID_INVOICE BETWEEN 7801 AND 7899",
             "DELETE FROM KORVU_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA BETWEEN 7801 AND 7899",
             "DELETE FROM KORVU_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA IN (1, 2, 3, 29)",
             "DELETE FROM KORVU_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 4",
             "DELETE FROM KORVU_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO IN ('KORVU', 'FINANCEIRO')",
             "DELETE FROM KORVU.USUARIO_EMPRESA WHERE NOME_USUARIO IN ('KORVU', 'FINANCEIRO')",
             "DELETE FROM KORVU_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO IN (5001, 5002)",
             "DELETE FROM KORVU_FIN.COTACAO_INDICE WHERE CODIGO_INDICE IN (1, 2)",
             "DELETE FROM KORVU_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'"})
        ExecStatement(db, QString::fromLatin1(del));

    // Currencies (shared with the receivables: kept when already there) and the dollar's rate.
    ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA, CIFRA) VALUES"
                                     " (1, 'REAL', ',0.00', 'R$'), (2, 'DÓLAR AMERICANO', ',0.00', 'US$') ON CONFLICT DO NOTHING"));
    // Two rates, so that a conversion can differ by date: the 1500.00 dollars of title 5008 are
    // 7725.00 reais at this rate and 7800.00 at today's.
    InsereLinha(db, QStringLiteral("KORVU_FIN.COTACAO_INDICE"), {c("CODIGO_INDICE", 2), c("DATA", diaDemoPagar(-30)), c("VALOR", "5.1500")});
    InsereLinha(db, QStringLiteral("KORVU_FIN.COTACAO_INDICE"), {c("CODIGO_INDICE", 2), c("DATA", diaDemoPagar(0)), c("VALOR", "5.2000")});
    // An update does not create the row: with no company 1 in the table this statement changes
    // nothing, and the same holds for the PARAMETROS update below.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIS.EMPRESA SET CODIGO_INDICE = 1, TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1"));

    // Settings: payment approval on, the receipt button with layout B, the local of collection
    // of payables, and a window of five days for the issue date of a title typed by hand.
    ExecStatement(db, QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET APROVACAO_PAGAMENTO = 1, RECIBO_TITULO_PAGAR = 1,"
                                     " IMPRIME_RECIBO_PAGAR = 'LAYOUT_B', UTILIZA_ACADEMICO = 0, UTILIZA_REPLICACAO_DADOS = 0"));
    // Touches company 1 alone, whereas the CONFIG_KORVU update above has no condition and so
    // changes the settings for whatever row the table holds.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0, CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 1,"
                                     " DIAS_VENCIMENTO_FUTURO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1"));
    // The value goes to the numeric column VALOR_N. The row of that name was deleted above, so a
    // changed number of days takes effect on the next load.
    InsereLinha(db, QStringLiteral("KORVU_FIS.PARAMETRO_CONTABIL"), {c("NOME", "p$dias_emissao_titulo_avulso"), c("VALOR_N", 5)});

    // Who may do what: both demo users work with company 1; KORVU sees every payable and may use
    // every species, FINANCEIRO sees the titles it created and has no "DUP".
    InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_TITULO"),
                {c("SEQUENCIAL_ESPECIE_TITULO", 4), c("CODIGO_ESPECIE", "TIT"), c("DESCRICAO", "Título")});
    // Species 1 to 3 have to be there already; number 4 has just been inserted.
    for (int e : {1, 2, 3, 4})
        InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_TITULO_USUARIO"), {c("ID_ESPECIE_TITULO", e), c("USUARIO", "KORVU")});
    // The missing 2 is what keeps "DUP" from this user.
    for (int e : {1, 3, 4})
        InsereLinha(db, QStringLiteral("KORVU_FIN.ESPECIE_TITULO_USUARIO"), {c("ID_ESPECIE_TITULO", e), c("USUARIO", "FINANCEIRO")});
    for (const char* u : {"KORVU", "FINANCEIRO"})
        InsereLinha(db, QStringLiteral("KORVU.USUARIO_EMPRESA"), {c("NOME_USUARIO", u), c("CODIGO_EMPRESA", 1)});
    // VISUALIZAR_TITULO_PAGAR is what separates the two users: 1 here, 0 for the clerk below.
    InsereLinha(db, QStringLiteral("KORVU_RH.FUNCIONARIO"), {c("CODIGO_FUNCIONARIO", 5001), c("NOME", "Administrador Korvu"),
                                                            c("USUARIO", "KORVU"), c("USERNAME", "KORVU"), c("VISUALIZAR_TITULO_PAGAR", 1),
                                                            c("ALTERAR_TITULO", "1")});
    // ALTERAR_TITULO is left out, so this row takes whatever default the column has.
    InsereLinha(db, QStringLiteral("KORVU_RH.FUNCIONARIO"), {c("CODIGO_FUNCIONARIO", 5002), c("NOME", "Maria Financeiro"),
                                                            c("USUARIO", "FINANCEIRO"), c("USERNAME", "FINANCEIRO"),
                                                            c("VISUALIZAR_TITULO_PAGAR", 0)});

    // Settlement types of payables.
    const struct { int codigo; const char* descricao; int pagar; const char* tipo; } tipos[] = {
        {1, "Pagamento por Transferência", 1, "B"}, {2, "Pagamento em Cheque", 1, "C"},
        {29, "Débito em Conta", 1, "D"}, {3, "Baixa por Cancelamento", 0, "X"}};
    // The payments below use types 1 and 29, and the settled titles repeat the same code. The
    // cancellation is the one type with PAGAR at 0.
    for (const auto& t : tipos)
        InsereLinha(db, QStringLiteral("KORVU_FIN.TIPO_BAIXA"),
                    {c("CODIGO_TIPO_BAIXA", t.codigo), c("DESCRICAO", t.descricao), c("PAGAR", t.pagar), c("TIPO", t.tipo)});

    // Three suppliers differ from the normal state, each in a column of its own: 1455 is blocked,
    // 1456 has SITUACAO "I" and 1457 has an inactive entity. 1455 and 1456 still have a title
    // each, 5006 and 5012, while 1457 has none.
    const TFornecedorDemoPagar fornecedores[] = {
        {1451, "Cabral & Filhos Materiais Ltda", "Cabral Materiais", "J", "07.143.015/0001-58", "Rua José Bonifácio", "310",
         "São Paulo", "SP", "01003-001", "(11) 3104-2200", 237, "2345", "6", "0071430", "1", "A", 0, 1},
        {1452, "Laboratório Santa Clara Ltda", "Lab Santa Clara", "J", "28.491.563/0001-49", "Avenida Brasil", "1520", "Campinas", "SP",
         "13070-178", "(19) 3231-8800", 341, "1572", "3", "28491", "5", "A", 0, 1},
        {1453, "Transportadora Rio Pardo Ltda", "Rio Pardo", "J", "52.916.487/0001-50", "Rodovia Anhanguera km 312", "S/N",
         "Ribeirão Preto", "SP", "14079-000", "(16) 3610-4400", 1, "3321", "0", "529164", "8", "A", 0, 1},
        {1454, "Ana Paula Ferreira", "Ana Paula", "F", "318.245.096-42", "Rua das Palmeiras", "45", "Santos", "SP", "11015-200",
         "(13) 99712-3344", 237, "0451", "2", "0318245", "0", "A", 0, 1},
        {1455, "Gráfica Nova Era Ltda", "Nova Era", "J", "65.021.894/0001-41", "Rua dos Gráficos", "88", "São Paulo", "SP", "03104-020",
         "(11) 2291-5500", 341, "0457", "1", "65021", "9", "A", 1, 1},
        {1456, "Comercial Vale do Sol Ltda", "Vale do Sol", "J", "81.305.726/0001-34", "Avenida São Carlos", "2001", "São Carlos", "SP",
         "13560-001", "(16) 3372-1100", 237, "1100", "4", "0813057", "2", "I", 0, 1},
        {1457, "Agropecuária Boa Esperança S.A.", "Boa Esperança", "J", "40.276.139/0001-87", "Fazenda Boa Esperança", "S/N",
         "Barretos", "SP", "14780-000", "(17) 3322-9000", 1, "0088", "6", "402761", "3", "A", 0, 0},
        {1458, "Importadora Atlântico ABM Ltda", "Atlântico ABM", "J", "19.538.472/0001-20", "Avenida Ana Costa", "433", "Santos", "SP",
         "11060-003", "(13) 3228-7000", 33, "0201", "5", "19538472", "6", "A", 0, 1},
    };
    for (const auto& f : fornecedores) {
        // The entity comes first, since the supplier row refers to it through ID_ENTIDADE with the
        // same number.
        InsereLinha(db, QStringLiteral("KORVU_VEN.ENTIDADE"), {c("ID_ENTIDADE", f.codigo), c("NOME", f.razao), c("ATIVA", f.entidadeAtiva)});
        InsereLinha(db, QStringLiteral("KORVU_MAT.FORNECEDOR"),
                    {c("CODIGO_FORNECEDOR", f.codigo), c("RAZAO_SOCIAL", f.razao), c("NOME_FANTASIA", f.fantasia), c("TIPO_PESSOA", f.tipo),
                     c("CGC", f.cgc), c("ENDERECO", f.endereco), c("NUMERO", f.numero), c("CIDADE", f.cidade), c("UF", f.uf),
                     c("CEP", f.cep), c("FONE", f.fone), c("CODIGO_BANCO", f.banco), c("CODIGO_AGENCIA", f.agencia),
                     c("DIGITO_AGENCIA", f.digitoAgencia), c("CONTA_CORRENTE_FORNECEDOR", f.conta),
                     c("DIGITO_CONTA_CORRENTE", f.digitoConta), c("ID_ENTIDADE", f.codigo), c("ATIVO", 1), c("SITUACAO", f.situacao),
                     c("BLOQUEADO", f.bloqueado), c("TIPO_CONTA", "1")});
    }
    // Cabral & Filhos pays Ana Paula Ferreira's account for some of its titles.
    InsereLinha(db, QStringLiteral("KORVU_FIN.CONTA_CORRENTE_ENTIDADE"),
                {c("ID_CONTA_CORRENTE_ENTIDADE", 5001), c("ID_ENTIDADE", 1451), c("ID_ENTIDADE_FAVORECIDO", 1454), c("CODIGO_BANCO", 237),
                 c("AGENCIA", "0451"), c("DIGITO_AGENCIA", "2"), c("CONTA", "0318245"), c("DIGITO_CONTA", "0"),
                 c("TIPO_PESSOA_FAVORECIDO", "F"), c("ATIVA", 1)});

    // A sales order of the export side behind an incoming invoice's title.
    InsereLinha(db, QStringLiteral("KORVU_VEN.ORDEM_VENDA"),
                {c("ID_ORDEM_VENDA", 7801), c("DESCRICAO", "EXPORTAÇÃO CARNE BOVINA - LOTE 22"),
                 c("NUMERO_REFERENCIA_FRIGORIFICO", "FRG-2026/0412"), c("NUMERO_REFERENCIA_CLIENTE", "PO-88321")});
    // Order, invoice and incoming invoice form a chain: order 7801 belongs to invoice 7801, which
    // the next row ties to incoming invoice 5010. Title 5010 names both ends, the incoming invoice
    // and the order.
    InsereLinha(db, QStringLiteral("KORVU_VEN.INVOICE"), {c("ID_INVOICE", 7801), c("ID_ORDEM_VENDA", 7801)});
    InsereLinha(db, QStringLiteral("KORVU_MAT.NOTA_ENTRADA_INVOICE"), {c("SEQUENCIAL_NOTA_ENTRADA", 5010), c("ID_INVOICE", 7801)});
    // The freight bill behind CTE 5602, due in one payment.
    InsereLinha(db, QStringLiteral("KORVU_MAT.NOTA_ENTRADA"),
                {c("SEQUENCIAL_NOTA_ENTRADA", 5010), c("CODIGO_EMPRESA", 1), c("NOTA_ENTRADA", 5602), c("ESPECIE", "CTE"), c("SERIE", "1"),
                 c("CODIGO_FORNECEDOR", 1453), c("DATA_ENTRADA", diaDemoPagar(-6)), c("DATA_EMISSAO", diaDemoPagar(-7)),
                 c("VALOR_TOTAL", "1250.00"), c("ORIGEM", "M")});
    // Due day and value repeat those of title 5010, three days from the load and 1250.00. They are
    // separate literals, so both places have to change together.
    InsereLinha(db, QStringLiteral("KORVU_MAT.VENCIMENTOS_NOTA"),
                {c("ID_VENCIMENTOS_NOTA", 5010), c("SEQUENCIAL_NOTA_ENTRADA", 5010), c("SEQUENCIAL_TITULO_PAGAR", 5010),
                 c("DATA_VENCIMENTO", diaDemoPagar(3)), c("VALOR", "1250.00")});

    // Supply contracts: Laboratório Santa Clara's yearly analyses and Cabral & Filhos' materials.
    InsereLinha(db, QStringLiteral("KORVU_FIN.TIPO_CONTRATO"),
                {c("ID_TIPO_CONTRATO", 5001), c("DESCRICAO", "Contrato de Fornecimento"), c("TIPO", "FO")});
    // From 60 days back to 305 days ahead makes a term of 365 days, with the load inside it.
    InsereLinha(db, QStringLiteral("KORVU_FIN.CONTRATO"),
                {c("ID_CONTRATO", 5001), c("CODIGO_EMPRESA", 1), c("ID_TIPO_CONTRATO", 5001), c("CODIGO_FORNECEDOR", 1452),
                 c("DATA", diaDemoPagar(-60)), c("DATA_VENCIMENTO", diaDemoPagar(305)), c("VALOR", "36000.00")});
    // A shorter term: 30 days back and 150 ahead, 180 days in all.
    InsereLinha(db, QStringLiteral("KORVU_FIN.CONTRATO"),
                {c("ID_CONTRATO", 5002), c("CODIGO_EMPRESA", 1), c("ID_TIPO_CONTRATO", 5001), c("CODIGO_FORNECEDOR", 1451),
                 c("DATA", diaDemoPagar(-30)), c("DATA_VENCIMENTO", diaDemoPagar(150)), c("VALOR", "12000.00")});

    // The payables. Fines and daily charges are 2 % and 0,033 % of the value.
    const TTituloDemoPagar titulos[] = {
        {5001, 1451, 2, "NF 12001/1", -20, 10, "1000.00", "A", "D", "KORVU",
         {c("JUROS_MULTA", "2"), c("MULTA", "20.00"), c("JUROS_MORA", "0.033"), c("MORA_DIARIA", "0.33"), c("CODIGO_FAVORECIDO", 1454),
          c("ID_CONTA_CORRENTE_ENTIDADE", 5001), c("OBSERVACAO", "Pagamento à vista para o favorecido indicado pelo fornecedor.")}},
        {5002, 1451, 2, "NF 12001/2", -20, 40, "1000.00", "N", "D", "FINANCEIRO",
         {c("ABATIMENTO", "50.00"), c("OBSERVACAO", "Abatimento de R$ 50,00 por avaria na entrega.")}},
        {5003, 1452, 1, "88431", -45, -15, "2450.00", "V", "D", "KORVU",
         {c("JUROS_MULTA", "2"), c("MULTA", "49.00"), c("JUROS_MORA", "0.033"), c("MORA_DIARIA", "0.81")}},
        {5004, 1453, 4, "CTE 5521", -35, -5, "780.00", "A", "D", "KORVU",
         {c("DATA_BAIXA", diaDemoPagar(-5)), c("VALOR_PAGO", "780.00"), c("CODIGO_TIPO_BAIXA", 1), c("USUARIO_BAIXA", "KORVU"),
          c("OBSERVACAO", "Frete das notas 12001 e 12002.")}},
        {5005, 1454, 3, "RPA 2026/140", -10, 0, "350.00", "N", "D", "FINANCEIRO",
         {c("DESCONTO", "10.00"), c("TIPO_DESCONTO", "V"), c("DATA_DESCONTO", diaDemoPagar(0))}},
        {5006, 1455, 2, "7741", -8, 5, "520.00", "R", "D", "KORVU", {}},
        {5007, 1452, 1, "88502", -25, 15, "3000.00", "A", "D", "KORVU", {}},
        {5008, 1458, 2, "INV-2026-088", -15, 25, "1500.00", "N", "D", "KORVU", {c("CODIGO_INDICE", 2)}},
        {5009, 1451, 2, "NF 11870/1", -40, -2, "600.00", "A", "D", "KORVU",
         {c("DATA_BAIXA", diaDemoPagar(-2)), c("VALOR_PAGO", "600.00"), c("CODIGO_TIPO_BAIXA", 1), c("USUARIO_BAIXA", "KORVU"),
          c("OBSERVACAO", "Pago em duas parcelas.")}},
        {5010, 1453, 4, "CTE 5602", -6, 3, "1250.00", "N", "M", "KORVU",
         {c("SEQUENCIAL_NOTA_ENTRADA", 5010), c("ID_ORDEM_VENDA", 7801)}},
        {5011, 1454, 3, "RPA 2026/133", -12, 5, "280.00", "A", "D", "KORVU",
         {c("DATA_BAIXA", diaDemoPagar(-1)), c("VALOR_PAGO", "280.00"), c("CODIGO_TIPO_BAIXA", 29), c("USUARIO_BAIXA", "KORVU")}},
        {5012, 1456, 2, "3390", -60, -30, "145.90", "N", "D", "KORVU", {}},
    };
    // Builds each row in two steps, the defaults first and the title's own columns over them, and
    // inserts it once it is complete.
    for (const auto& t : titulos) {
        // The user is compared as a QString because == on two char pointers would compare
        // addresses and not text. KORVU gives user code 1, another name gives 2.
        LinhaTabela linha = {c("SEQUENCIAL_TITULO_PAGAR", t.chave), c("CODIGO_EMPRESA", 1), c("CODIGO_EMPRESA_LOCAL", 1),
                             c("CODIGO_FORNECEDOR", t.fornecedor), c("SEQUENCIAL_ESPECIE_TITULO", t.especie), c("NUMERO_TITULO", t.numero),
                             c("DATA_EMISSAO", diaDemoPagar(t.emissao)), c("DATA_VENCIMENTO_ORIGINAL", diaDemoPagar(t.vencimento)),
                             c("DATA_VENCIMENTO", diaDemoPagar(t.vencimento)), c("VALOR", t.valor), c("CODIGO_INDICE", 1),
                             c("ORIGEM", t.origem), c("SITUACAO_APROVACAO", t.situacao), c("USUARIO_CRIACAO", t.usuario),
                             c("CODIGO_USUARIO", QString::fromLatin1(t.usuario) == u"KORVU" ? 1 : 2), c("NUMERO_TITULO_BANCO", "."),
                             c("MODALIDADE_PAGAMENTO", "00"), c("TIPO_DESCONTO", "P"), c("DATA_CRIACAO", diaDemoPagar(t.emissao)),
                             c("CODIGO_BANCO", 237)};
        // Lays the extra columns over the defaults so that a column stands in the row once. For
        // 5008, CODIGO_INDICE 2 takes the place of the default 1; for 5005, TIPO_DESCONTO "V"
        // replaces "P"; MULTA of 5001 has no default and is appended.
        for (const auto& [coluna, valor] : t.mais) {
            bool substituiu = false;
            for (auto& [c0, v0] : linha)
                if (c0 == coluna) {
                    // v0 is a reference into linha, so this assignment changes the row itself and
                    // keeps the column in its place.
                    v0 = valor;
                    substituiu = true;
                }
            if (!substituiu)
                linha.append({coluna, valor});
        }
        InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR"), linha);
    }

    // Approvals, visas and a rejection, as the approval screen records them.
    const struct { int id; int titulo; const char* tipo; const char* usuario; int dia; } aprovacoes[] = {
        {5001, 5001, "A", "KORVU", -18},     {5002, 5003, "V", "FINANCEIRO", -40}, {5003, 5004, "V", "FINANCEIRO", -30},
        {5004, 5004, "A", "KORVU", -29},     {5005, 5006, "R", "KORVU", -7},       {5006, 5007, "A", "KORVU", -20},
        {5007, 5009, "A", "KORVU", -38},     {5008, 5011, "A", "KORVU", -10}};
    // A title can have several rows: 5004 got a visa 30 days ago and the approval a day later, and
    // its title carries the later state, "A". The time is joined to the ISO date as text, which
    // gives a timestamp like "2026-05-04 10:30:00".
    for (const auto& a : aprovacoes)
        InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR_APROVACAO"),
                    {c("ID_TITULO_PAGAR_APROVACAO", a.id), c("SEQUENCIAL_TITULO_PAGAR", a.titulo), c("TIPO", a.tipo),
                     c("USUARIO", a.usuario), c("DATA", diaDemoPagar(a.dia) + QStringLiteral(" 10:30:00"))});

    // How some of them are paid: a credit to the payee's account, a TED, and two ways for 88502.
    const struct { int id; int titulo; const char* valor; const char* modalidade; const char* descricao; int bancoFornecedor; } modalidades[] = {
        {5001, 5001, "1000.00", "01", "01 - Crédito em conta corrente", 237},
        {5002, 5003, "2450.00", "03", "03 - DOC/TED", 341},
        {5003, 5007, "1000.00", "03", "03 - DOC/TED", 341},
        {5004, 5007, "2000.00", "01", "01 - Crédito em conta corrente", 341}};
    // The values of one title add up to its amount: 5007 is split into 1000.00 and 2000.00, the
    // whole 3000.00.
    for (const auto& m : modalidades)
        InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR_MODALIDADE"),
                    {c("ID_TITULO_PAGAR_MODALIDADE", m.id), c("SEQUENCIAL_TITULO_PAGAR", m.titulo), c("VALOR", m.valor),
                     c("MODALIDADE_PAGAMENTO", m.modalidade), c("DESCRICAO_MODALIDADE", m.descricao), c("CODIGO_BANCO_MODALIDADE", 237),
                     c("CODIGO_BANCO_FORNECEDOR", m.bancoFornecedor), c("TIPO_CONTA", "1"), c("CODIGO_INDICE", 1)});

    // Payments through the Bradesco account: 780,00 settles CTE 5521; 1.000,00 of 88502;
    // NF 11870/1 in two payments; RPA 2026/133 by automatic debit before its due date.
    const struct { int id; int titulo; const char* especie; const char* documento; const char* nominal; const char* valor; int dia; int tipo;
                   const char* observacao; } pagamentos[] = {
        {5001, 5004, "TED", "450", "Transportadora Rio Pardo Ltda", "780.00", -5, 1, ""},
        {5002, 5007, "TED", "451", "Laboratório Santa Clara Ltda", "1000.00", -3, 1, "Primeira parte, conforme acordo."},
        {5003, 5009, "TED", "440", "Cabral & Filhos Materiais Ltda", "200.00", -12, 1, "Entrada."},
        {5004, 5009, "TED", "452", "Cabral & Filhos Materiais Ltda", "400.00", -2, 1, "Saldo final."},
        {5005, 5011, "DEB", "9915", "Ana Paula Ferreira", "280.00", -1, 29, ""}};
    // Each payment makes a bank movement and a settlement row under the same key. Nothing here
    // updates the title, so the settled ones carry DATA_BAIXA and VALOR_PAGO already: for 5009,
    // 200.00 and 400.00 make the 600.00 on the title, dated with the second payment. 5007 has
    // received 1000.00 of 3000.00 and therefore has no settlement date.
    for (const auto& p : pagamentos) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.MOVIMENTO_BANCARIO"),
                    {c("SEQUENCIAL_MOVIMENTO_BANCARIO", p.id), c("SEQUENCIAL_CONTA_CORRENTE", 1), c("CODIGO_EMPRESA", 1),
                     c("CODIGO_ESPECIE_MOVIMENTO", p.especie), c("DOCUMENTO", p.documento), c("NOMINAL", p.nominal), c("VALOR", p.valor),
                     c("DATA", diaDemoPagar(p.dia)), c("IMPRIME_RECIBO", 0)});
        // Written after the movement it refers to. Gross and net are the same amount, as no
        // discount or charge is taken, and an empty remark is stored as NULL rather than as an
        // empty string.
        InsereLinha(db, QStringLiteral("KORVU_FIN.PAGAMENTO_TITULO"),
                    {c("SEQUENCIAL_PAGAMENTO_TITULO", p.id), c("SEQUENCIAL_MOVIMENTO_BANCARIO", p.id), c("SEQUENCIAL_TITULO_PAGAR", p.titulo),
                     c("VALOR_BRUTO", p.valor), c("VALOR_LIQUIDO", p.valor), c("DATA", diaDemoPagar(p.dia)),
                     c("CODIGO_TIPO_BAIXA", p.tipo), c("OBSERVACAO", *p.observacao ? QVariant(s(p.observacao)) : QVariant()),
                     c("MOEDA_PAGAMENTO", 1)});
    }

    // The abatement of NF 12001/2 comes from an occurrence agreed with the supplier.
    InsereLinha(db, QStringLiteral("KORVU_FIN.OCORRENCIA_PAGAR"),
                {c("ID_OCORRENCIA_PAGAR", 5001), c("DESCRICAO", "ABATIMENTO CONCEDIDO PELO FORNECEDOR"), c("COMPLEMENTO", 1),
                 c("TIPO_COMPLEMENTO", "N"), c("CAMPO_MODIFICACAO", "A"), c("TIPO_MODIFICACAO", "A"), c("ATUALIZA_TITULO", 1)});
    // The complement of 50.00 is the same amount as ABATIMENTO on title 5002, which was inserted
    // with it already; this row explains the abatement and does not apply it.
    InsereLinha(db, QStringLiteral("KORVU_FIN.HISTORICO_OCORRENCIA"),
                {c("ID_HISTORICO_OCORRENCIA", 5001), c("ID_OCORRENCIA_PAGAR", 5001), c("SEQUENCIAL_TITULO_PAGAR", 5002),
                 c("DATA", diaDemoPagar(-15)), c("USUARIO", "FINANCEIRO"), c("COMPLEMENTO", "50.00"),
                 c("OBSERVACAO", "Avaria em 2 caixas da entrega."), c("DATA_CRIACAO", diaDemoPagar(-15) + QStringLiteral(" 14:02:00"))});

    // The other demos' payables were entered without a species (duplicatas), a currency (reais)
    // or a local of collection (their company).
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 2 WHERE SEQUENCIAL_ESPECIE_TITULO IS NULL"));
    // Runs over the whole table, not over the demo's key range. The IS NULL condition keeps
    // currencies already chosen, such as the dollar of title 5008.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET CODIGO_INDICE = 1 WHERE CODIGO_INDICE IS NULL"));
    // The value comes from the same row, so a payable of another company gets that company and not
    // company 1.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA WHERE CODIGO_EMPRESA_LOCAL IS NULL"));
}

}  // namespace suitedb
