/*
 * Builds a set of receivables together with what they depend on, on fixed keys that are cleared at
 * the start of each load. LoadDemoReceber calls one helper per group of tables, and the order
 * matters: companies, lookup tables, cities and customers come before the titles, while
 * settlements and linked documents follow because they name titles by key. The titles come from
 * the constant table kTitulos, whose codes have to agree with the rows the other helpers insert.
 * Small conversion helpers turn literals into text or NULL. A closing update fills gaps in
 * receivables outside the key range.
 */
#include "suitedb/demo/DemoReceber.h"

#include "suitedb/packages/Packages.h"

#include <QString>

namespace suitedb {

namespace {

// The literals hold accented letters in UTF-8, which fromLatin1 would turn into two wrong
// characters each.
QString txt(const char* t) { return QString::fromUtf8(t); }
// The pointer is tested before it is read, so a null pointer and an empty text both give an
// invalid QVariant, which is bound as NULL.
QVariant ouNulo(const char* t) { return t && *t ? QVariant(QString::fromUtf8(t)) : QVariant(); }
// Here 0 stands for "none": customer 0 of title 3606 is stored as NULL. A column that needs a real
// zero, such as DESCONTO, has to be given 0 directly and not through this helper.
QVariant ouNulo(int n) { return n ? QVariant(n) : QVariant(); }

// Used for the insert alone; the delete, the settlement update and the closing update spell out
// the table name in their own text.
const QString kTitulo = QStringLiteral("KORVU_FIN.TITULO_RECEBER");

// Clears what an earlier load left, so that the fixed keys are free again. Companies, their
// parameters and the collection instructions are not in this list: their own helpers delete them
// by code just before inserting.
void apagaAnteriores(TEngine* db)
{
    // Dependent rows go first: settlements and relations before titles, titles before customers,
    // e-mails before entities. Three tables are emptied completely, namely CEP, CIDADE and
    // PERMISSAO_INSTRUCAO_COBRANCA, so rows from elsewhere in them are lost as well. A new demo
    // row has to keep to the ranges here, or the next load would meet its old key.
    for (const char* del :
         {"DELETE FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_FIN.BORDERO WHERE SEQUENCIAL_BORDERO BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_MAT.ENTRADA_NOTA_DEVOLUCAO WHERE ID_NOTA_DEVOLUCAO BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_MAT.NOTA_DEVOLUCAO WHERE ID_NOTA_DEVOLUCAO BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_VEN.CONTAINER WHERE ID_CONTAINER BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_VEN.INVOICE WHERE ID_INVOICE BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_VEN.PEDIDO WHERE NUMERO_PEDIDO BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_FIN.CLIENTE WHERE CODIGO_CLIENTE BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_VEN.ENTIDADE WHERE ID_ENTIDADE BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_FIN.CEP", "DELETE FROM KORVU_FIN.CIDADE",
          "DELETE FROM KORVU_FIN.PERMISSAO_TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA BETWEEN 11 AND 19",
          "DELETE FROM KORVU_FIN.PERMISSAO_INSTRUCAO_COBRANCA",
          "DELETE FROM KORVU.USUARIO_EMPRESA WHERE CODIGO_EMPRESA IN (4, 5)",
          "DELETE FROM KORVU_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA BETWEEN 11 AND 19",
          "DELETE FROM KORVU_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO BETWEEN 3601 AND 3699",
          "DELETE FROM KORVU_FIS.FILIAL WHERE CODIGO_EMPRESA = 1 AND CODIGO_EMPRESA_FILIAL = 4"})
        ExecStatement(db, QString::fromLatin1(del));
}

// The companies: company 1 of the main demo, its branch in Campinas and a service company; the
// administrator works with the three, the finance clerk with the first two.
void empresas(TEngine* db)
{
    // The CNPJ and CEP are plain digits here, whereas the customers further down have theirs with
    // punctuation.
    const struct { int codigo; const char* razao; const char* fantasia; const char* cnpj; const char* rua; const char* numero;
                   const char* bairro; const char* cidade; const char* uf; const char* cep; } lista[] = {
        {4, "Korvu Demonstração Indústria e Comércio Ltda - Filial Campinas", "Korvu Campinas", "11222333000262", "Avenida Norte-Sul",
         "800", "Cambuí", "Campinas", "SP", "13025320"},
        {5, "Korvu Serviços Técnicos Ltda", "Korvu Serviços", "45723174000110", "Avenida Rio Branco", "156", "Centro",
         "Rio de Janeiro", "RJ", "20040003"},
    };
    // Deleting and inserting, instead of keeping an existing row, brings a changed name or address
    // into the database on the next load.
    for (const auto& e : lista) {
        ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?1"), {e.codigo});
        // The values are bound by position, so their order has to follow the column list from ?1
        // to ?10.
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ,"
                                         " ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                      {e.codigo, txt(e.razao), txt(e.fantasia), txt(e.cnpj), txt(e.rua), txt(e.numero), txt(e.bairro), txt(e.cidade),
                       txt(e.uf), txt(e.cep)});
    }
    // Makes company 4 a branch of company 1. Company 5 gets no such row and stands on its own.
    InsereLinha(db, QStringLiteral("KORVU_FIS.FILIAL"), {{QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("CODIGO_EMPRESA_FILIAL"), 4}});
    // Both new companies need a parameter row of their own; the one of company 1 is not touched
    // here.
    for (const int e : {4, 5}) {
        ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = ?1"), {e});
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO,"
                                         " SEPARADOR_SUFIXO_PARCELA) VALUES (?1, 0, '-')"), {e});
    }
    // Company 1 is both users' (the payables demo grants it); the branch too, company 5 the
    // administrator's alone.
    const struct { const char* usuario; int empresa; } permitidas[] = {
        {"KORVU", 1}, {"KORVU", 4}, {"KORVU", 5}, {"FINANCEIRO", 1}, {"FINANCEIRO", 4}};
    // The grants for companies 4 and 5 were cleared at the start, but those for company 1 may
    // still be there from the payables demo, and ON CONFLICT DO NOTHING lets them stand.
    for (const auto& p : permitidas)
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU.USUARIO_EMPRESA (NOME_USUARIO, CODIGO_EMPRESA) VALUES (?1, ?2) ON CONFLICT DO NOTHING"),
                      {txt(p.usuario), p.empresa});
    // The administrator sees every receivable; the clerk only those she created (the employee
    // rows of the payables demo, or rows of their own).
    const struct { int codigo; const char* nome; const char* usuario; int todos; } funcionarios[] = {
        {3601, "Administrador Korvu", "KORVU", 1}, {3602, "Maria Financeiro", "FINANCEIRO", 0}};
    // Changes the employee row a user already has, wherever it came from, and inserts one
    // otherwise, so that a user does not end up with a second row from this helper.
    for (const auto& f : funcionarios) {
        // A result above 0 is taken to mean that a row was updated. UPPER is applied to the column
        // alone, so the names in the array have to be in capitals to match.
        if (ExecStatement(db, QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = ?1 WHERE UPPER(USERNAME) = ?2"),
                          {f.todos, txt(f.usuario)}) > 0)
            continue;
        // Reached when no employee has this user name. Keys 3601 and 3602 are free at this point,
        // as the clean-up removed the whole range.
        InsereLinha(db, QStringLiteral("KORVU_RH.FUNCIONARIO"),
                    {{QStringLiteral("CODIGO_FUNCIONARIO"), f.codigo}, {QStringLiteral("NOME"), txt(f.nome)},
                     {QStringLiteral("USUARIO"), txt(f.usuario)}, {QStringLiteral("USERNAME"), txt(f.usuario)},
                     {QStringLiteral("VISUALIZAR_TITULO_RECEBER"), f.todos}});
    }
}

// Currencies (the real, the dollar and the euro), settlement types and
// collection instructions, with who may use them.
void tabelas(TEngine* db)
{
    const struct { int codigo; const char* descricao; const char* mascara; const char* cifra; } indices[] = {
        {1, "Real", ",0.00", "R$"}, {2, "Dólar americano", ",0.00", "US$"}, {3, "Euro", ",0.00", "€"}};
    // A currency that is already there keeps its own text: if the payables demo ran first, code 1
    // stays "REAL" and the "Real" of this list is dropped.
    for (const auto& i : indices)  // shared with the payables: kept when already there
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA, CIFRA)"
                                         " VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING"),
                      {i.codigo, txt(i.descricao), txt(i.mascara), txt(i.cifra)});
    // The three codes point to the currencies just inserted. There is no condition, so the setting
    // applies to whatever row the table holds.
    ExecStatement(db, QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2, MOEDA_ESTRANGEIRA2 = 3,"
                                     " UTILIZA_ACADEMICO = 0"));
    // The dollar's rates are the payables demo's (dated from the day the demo is made).

    // Settlement types of receivables (the payables demo has its own).
    const struct { int codigo; const char* descricao; const char* tipo; } tipos[] = {
        {11, "Recebimento em banco", "B"}, {12, "Recebimento em dinheiro", "D"}, {13, "Cheque pré-datado", "C"},
        {14, "Conversão em novos títulos", "V"}, {15, "Desconto em folha", "F"}, {19, "Cancelamento", "N"}};
    // PAGAR is 0 and RECEBER is 1 throughout, the reverse of what the payables demo's payment
    // types have in PAGAR. The codes 11 to 19 keep clear of that demo's 1, 2, 3 and 29.
    for (const auto& t : tipos) {
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, RECEBER)"
                                         " VALUES (?1, ?2, ?3, 0, 1)"), {t.codigo, txt(t.descricao), txt(t.tipo)});
        // The user name "*" opens a type to everybody, where a name would give it to one user.
        InsereLinha(db, QStringLiteral("KORVU_FIN.PERMISSAO_TIPO_BAIXA"),
                    {{QStringLiteral("NOME_USUARIO"), QStringLiteral("*")}, {QStringLiteral("CODIGO_TIPO_BAIXA"), t.codigo}});
    }

    // Instructions: complement D date, C text, V value, N none; "Sustar protesto" is not offered
    // for receivables; changing other data is the administrator's.
    const struct { int codigo; const char* descricao; int complemento; const char* tipo; int visivel; int retirada; const char* usuario; } instrucoes[] = {
        {2, "Pedido de baixa", 0, "N", 1, 1, "*"},
        {4, "Concessão de abatimento", 1, "V", 1, 0, "*"},
        {6, "Alteração de vencimento", 1, "D", 1, 0, "*"},
        {9, "Protestar", 0, "N", 1, 0, "*"},
        {10, "Sustar protesto", 0, "N", 0, 0, "*"},
        {31, "Alteração de outros dados", 1, "C", 1, 0, "KORVU"}};
    // The old row is deleted by its code alone, so instructions with other codes stay in the
    // table. Their permissions do not, since that table was emptied at the start.
    for (const auto& i : instrucoes) {
        ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO = ?1"), {i.codigo});
        // The type of complement is bound before the flag, the other way round from the struct.
        // The two have to agree: the flag is 0 exactly where the type is "N", as for code 9, and 1
        // for "V", "D" and "C".
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO, DESCRICAO,"
                                         " CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, COMPLEMENTO, VISIVEL_TITULO_RECEBER, RETIRADA_BANCO,"
                                         " GERA_REMESSA) VALUES (?1, ?2, NULL, ?3, ?4, ?5, ?6, 1)"),
                      {i.codigo, txt(i.descricao), txt(i.tipo), i.complemento, i.visivel, i.retirada});
        // One permission per instruction: "*" for most of them, and KORVU alone for code 31.
        InsereLinha(db, QStringLiteral("KORVU_FIN.PERMISSAO_INSTRUCAO_COBRANCA"),
                    {{QStringLiteral("NOME_USUARIO"), txt(i.usuario)}, {QStringLiteral("CODIGO_INSTRUCAO"), i.codigo}});
    }

    // Has to be there before the customers and titles, which name representative 3601.
    InsereLinha(db, QStringLiteral("KORVU_FIN.REPRESENTANTE"),
                {{QStringLiteral("CODIGO_REPRESENTANTE"), 3601}, {QStringLiteral("NOME"), txt("Marcos Teixeira")},
                 {QStringLiteral("RAZAO_SOCIAL"), txt("Marcos Vinícius Teixeira Representações Ltda")}});
    // Titles 3601 and 3602 belong to this bordero, and its date is their issue date, 2026-11-05.
    InsereLinha(db, QStringLiteral("KORVU_FIN.BORDERO"),
                {{QStringLiteral("SEQUENCIAL_BORDERO"), 3601}, {QStringLiteral("CODIGO_EMPRESA"), 1},
                 {QStringLiteral("DATA"), QStringLiteral("2026-11-05")}, {QStringLiteral("DESCRICAO"), txt("Borderô de cobrança de novembro")}});
}

// Cities by their IBGE codes and the CEPs of the demo's customers.
void cidades(TEngine* db)
{
    // The code is the key that the CEP list below refers to, so a city has to be added here before
    // a CEP can point to it.
    const struct { int codigo; const char* nome; const char* uf; } lista[] = {
        {3550308, "São Paulo", "SP"}, {3509502, "Campinas", "SP"}, {4106902, "Curitiba", "PR"}, {3303302, "Niterói", "RJ"},
        {3304557, "Rio de Janeiro", "RJ"}, {3106200, "Belo Horizonte", "MG"}, {4314902, "Porto Alegre", "RS"},
        {4305108, "Caxias do Sul", "RS"}, {3122306, "Divinópolis", "MG"}};
    for (const auto& c : lista)
        InsereLinha(db, QStringLiteral("KORVU_FIN.CIDADE"),
                    {{QStringLiteral("CODIGO_CIDADE"), c.codigo}, {QStringLiteral("NOME"), txt(c.nome)}, {QStringLiteral("UF"), txt(c.uf)}});
    // Written without the hyphen, while the customers carry "01304-001": the two match once the
    // hyphen is dropped. The CEPs of all seven customers below are here, along with some that none
    // of them uses.
    const struct { const char* cep; int cidade; } ceps[] = {
        {"01304001", 3550308}, {"04102000", 3550308}, {"80020310", 4106902}, {"80020320", 4106902}, {"13070178", 3509502},
        {"13041000", 3509502}, {"24020000", 3303302}, {"20011000", 3304557}, {"30190030", 3106200}, {"30130005", 3106200},
        {"90010060", 4314902}, {"95010130", 4305108}, {"35500000", 3122306}};
    // Several CEPs may share a city, as 01304001 and 04102000 do with 3550308; the CEP itself
    // occurs once.
    for (const auto& c : ceps)
        InsereLinha(db, QStringLiteral("KORVU_FIN.CEP"), {{QStringLiteral("CEP"), txt(c.cep)}, {QStringLiteral("CODIGO_CIDADE"), c.cidade}});
}

// Writes an entity, a financial e-mail and a customer for each entry, all three under the same
// number, so that a key seen in one table can be followed into the others.
void clientes(TEngine* db)
{
    // Two of the entries are natural persons, "F" with a CPF in doc and no trade name; the others
    // are "J" with a CNPJ.
    const struct { int codigo; const char* nome; const char* fantasia; const char* tipo; const char* doc; const char* rua; const char* numero;
                   const char* bairro; const char* cidade; const char* uf; const char* cep; } lista[] = {
        {3601, "Silva, Souza & Cia Ltda", "Silva & Souza", "J", "33.612.547/0001-05", "Rua Augusta", "1500", "Consolação",
         "São Paulo", "SP", "01304-001"},
        {3602, "Bar e Restaurante \"O Ponto\" Ltda", "O Ponto", "J", "19.283.746/0001-88", "Rua XV de Novembro", "250", "Centro",
         "Curitiba", "PR", "80020-310"},
        {3603, "Mercado Boa Vista Ltda", "Boa Vista", "J", "56.473.829/0001-66", "Avenida Brasil", "4000", "Jardim Guanabara",
         "Campinas", "SP", "13070-178"},
        {3604, "Frigorífico Vale do Rio Grande S.A.", "Frigovale", "J", "91.827.364/0001-03", "Rua Goiás", "300", "Funcionários",
         "Belo Horizonte", "MG", "30190-030"},
        {3605, "Carla Mendes Oliveira", "", "F", "529.982.247-25", "Rua das Flores", "12", "Centro", "Niterói", "RJ", "24020-000"},
        {3606, "Ótica Visão Clara Ltda", "Visão Clara", "J", "27.364.518/0001-60", "Rua da Assembleia", "10", "Centro",
         "Rio de Janeiro", "RJ", "20011-000"},
        {3607, "Paulo Henrique Ramos", "", "F", "111.444.777-35", "Rua Goiás", "300", "Funcionários", "Belo Horizonte", "MG", "30190-030"},
    };
    for (const auto& c : lista) {
        // Comes first because the e-mail and the customer both refer to this entity.
        InsereLinha(db, QStringLiteral("KORVU_VEN.ENTIDADE"),
                    {{QStringLiteral("ID_ENTIDADE"), c.codigo}, {QStringLiteral("NOME"), txt(c.nome)}, {QStringLiteral("ATIVA"), 1}});
        // The customer's code becomes part of the address, which makes it different for each
        // customer.
        InsereLinha(db, QStringLiteral("KORVU_VEN.ENTIDADE_EMAIL"),
                    {{QStringLiteral("ID_ENTIDADE_EMAIL"), c.codigo}, {QStringLiteral("ID_ENTIDADE"), c.codigo},
                     {QStringLiteral("TIPO_MAIL"), QStringLiteral("FI")},
                     {QStringLiteral("EMAIL"), QStringLiteral("financeiro.%1@clientes-demo.com.br").arg(c.codigo)}});
        // The empty trade name of the two natural persons is stored as NULL through ouNulo. All
        // customers get representative 3601, which tabelas has inserted by now.
        InsereLinha(db, QStringLiteral("KORVU_FIN.CLIENTE"),
                    {{QStringLiteral("CODIGO_CLIENTE"), c.codigo}, {QStringLiteral("RAZAO_SOCIAL"), txt(c.nome)},
                     {QStringLiteral("NOME_FANTAZIA"), ouNulo(c.fantasia)}, {QStringLiteral("TIPO_PESSOA"), txt(c.tipo)},
                     {QStringLiteral("CGC"), txt(c.doc)}, {QStringLiteral("ENDERECO"), txt(c.rua)}, {QStringLiteral("NUMERO"), txt(c.numero)},
                     {QStringLiteral("BAIRRO"), txt(c.bairro)}, {QStringLiteral("CIDADE"), txt(c.cidade)}, {QStringLiteral("UF"), txt(c.uf)},
                     {QStringLiteral("CEP"), txt(c.cep)}, {QStringLiteral("ID_ENTIDADE"), c.codigo},
                     {QStringLiteral("CODIGO_REPRESENTANTE"), 3601}});
    }
}

// One receivable. Origin "F" titles come from an outgoing invoice (same key); "D" titles were
// typed, with their approval state.
struct TTituloDemo {
    // seq is the key of the title and, for origin "F", of its outgoing invoice too. A cliente of 0
    // means a title without a customer, which also leaves its representative NULL.
    int seq, empresa, cliente, especie, empenho;
    const char* numero;
    // Dates are fixed ISO text, unlike those of the payables demo, so whether an unsettled title
    // is overdue depends on the day it is looked at.
    const char* emissao;
    const char* vencimento;
    const char* valor;
    // banco and conta are either both set or both 0, and 0 is stored as NULL. With an account,
    // cobranca has the same number as conta; without one it is 2501.
    int banco, conta, cobranca;
    const char* origem;
    // Empty for the "F" titles and stored as NULL; the typed ones have "A", "R", "N" or "P".
    const char* aprovacao;
    const char* criador;
    int indice;
    // 0 for a title that is in no bordero.
    int bordero;
};

// Keys run from 3601 to 3616, and some are repeated by hand elsewhere: 3609 in titulos, four
// settled ones in liquidacoes, 3603 and 3604 in ligacoes. Renumbering a title means changing those
// places as well.
const TTituloDemo kTitulos[] = {
    // Company 1: open, overdue, settled, partly settled, cancelled, without customer, in dollars.
    {3601, 1, 3601, 2, 3101, "36010/1", "2026-11-05", "2027-01-08", "1850.00", 341, 2404, 2404, "F", "", "KORVU", 1, 3601},
    {3602, 1, 3601, 2, 3101, "36010/2", "2026-11-05", "2027-02-08", "1850.00", 341, 2404, 2404, "F", "", "KORVU", 1, 3601},
    {3603, 1, 3602, 1, 3101, "36020", "2026-09-10", "2026-10-13", "725.40", 237, 2403, 2403, "F", "", "KORVU", 1, 0},
    {3604, 1, 3603, 2, 3101, "36030/1", "2026-10-01", "2026-11-30", "3200.00", 1, 2401, 2401, "F", "", "KORVU", 1, 0},
    {3605, 1, 3605, 3, 3102, "36050", "2026-08-14", "2026-09-15", "480.00", 0, 0, 2501, "D", "A", "KORVU", 1, 0},
    {3606, 1, 0, 3, 3102, "36060", "2026-12-01", "2027-01-05", "2500.00", 0, 0, 2501, "D", "A", "KORVU", 1, 0},
    {3607, 1, 3606, 2, 3101, "36070", "2026-07-01", "2026-08-03", "1000.00", 104, 2402, 2402, "F", "", "KORVU", 1, 0},
    {3608, 1, 3607, 3, 3102, "36080", "2026-06-10", "2026-07-10", "150.00", 0, 0, 2501, "D", "A", "KORVU", 1, 0},
    {3609, 1, 3604, 1, 3101, "36090", "2026-12-01", "2027-03-01", "5000.00", 0, 0, 2501, "F", "", "KORVU", 2, 0},
    {3610, 1, 3603, 2, 3101, "36100/1", "2026-12-10", "2027-01-11", "100.00", 1, 2401, 2401, "D", "P", "KORVU", 1, 0},
    // Company 4, the branch: its clerk created two of them.
    {3611, 4, 3603, 2, 3101, "36110", "2026-11-20", "2027-01-20", "890.00", 756, 2406, 2406, "F", "", "FINANCEIRO", 1, 0},
    {3612, 4, 3605, 3, 3102, "36120", "2026-10-02", "2026-11-03", "310.75", 748, 2407, 2407, "D", "N", "FINANCEIRO", 1, 0},
    {3613, 4, 3602, 2, 3101, "36130", "2026-09-01", "2026-10-01", "1290.00", 756, 2406, 2406, "F", "", "KORVU", 1, 0},
    // Company 5, which only the administrator works with.
    {3614, 5, 3606, 3, 3102, "36140", "2026-11-16", "2027-01-15", "4750.00", 0, 0, 2501, "D", "R", "KORVU", 1, 0},
    {3615, 5, 3607, 3, 3102, "36150", "2026-10-20", "2026-11-20", "620.00", 0, 0, 2501, "D", "A", "KORVU", 1, 0},
    {3616, 5, 0, 3, 3102, "36160", "2026-12-02", "2027-02-02", "1200.00", 0, 0, 2501, "D", "P", "KORVU", 1, 0},
};

// Inserts the outgoing invoice and its relation for invoiced titles, then the title itself. Titles
// start out unsettled here, and liquidacoes adds the settlement afterwards.
void titulos(TEngine* db)
{
    for (const TTituloDemo& t : kTitulos) {
        // Decides several things at once: whether an invoice and a relation are written, whether
        // the title points to that invoice, and whether MANUAL is 0 or 1.
        const bool faturado = QString::fromLatin1(t.origem) == u"F";
        if (faturado) {
            // The printed number is derived from the key: title 3601 gets invoice number 13601.
            InsereLinha(db, QStringLiteral("KORVU_MAT.NOTA_SAIDA"),
                        {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), t.seq}, {QStringLiteral("CODIGO_EMPRESA"), t.empresa},
                         {QStringLiteral("NOTA_SAIDA"), 10000 + t.seq}, {QStringLiteral("CODIGO_CLIENTE"), t.cliente},
                         {QStringLiteral("DATA_SAIDA"), txt(t.emissao)}, {QStringLiteral("ESPECIE"), QStringLiteral("NFE")},
                         {QStringLiteral("SERIE"), QStringLiteral("1")}});
            // Title 3609 alone carries an order number, that of order 3601, which ligacoes inserts
            // afterwards. For the others the column is NULL.
            InsereLinha(db, QStringLiteral("KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER"),
                        {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), t.seq}, {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), t.seq},
                         {QStringLiteral("NUMERO_PEDIDO"), t.seq == 3609 ? QVariant(3601) : QVariant()}});
        }
        const QString aprovacao = QString::fromLatin1(t.aprovacao);
        // "N" counts here, but both uses below take it out again, so an approval date and user are
        // written for "A" and "R" alone. "P" and the empty state have neither.
        const bool decidido = aprovacao == u"A" || aprovacao == u"R" || aprovacao == u"N";
        // An approval is dated with the title's issue date and given to KORVU. The exchange rate
        // is filled for currency 2 alone: title 3609's 5000.00 dollars come to 27160.50 reais at
        // 5.4321. Numeric columns without a case in the demo get a real 0 and not NULL.
        InsereLinha(db, kTitulo,
                    {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), t.seq}, {QStringLiteral("CODIGO_EMPRESA"), t.empresa},
                     {QStringLiteral("CODIGO_EMPRESA_LOCAL"), t.empresa}, {QStringLiteral("CODIGO_CLIENTE"), ouNulo(t.cliente)},
                     {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), t.especie}, {QStringLiteral("CODIGO_EMPENHO"), t.empenho},
                     {QStringLiteral("NUMERO_TITULO"), txt(t.numero)}, {QStringLiteral("DATA_EMISSAO"), txt(t.emissao)},
                     {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), txt(t.vencimento)}, {QStringLiteral("DATA_VENCIMENTO"), txt(t.vencimento)},
                     {QStringLiteral("VALOR"), txt(t.valor)}, {QStringLiteral("MULTA"), 2}, {QStringLiteral("MORA_DIARIA"), txt("0.0333")},
                     {QStringLiteral("DESCONTO"), 0}, {QStringLiteral("ABATIMENTO"), 0}, {QStringLiteral("DESPESAS"), 0},
                     {QStringLiteral("COMISSAO"), 0}, {QStringLiteral("TERMO_RESPONSABILIDADE"), 0}, {QStringLiteral("NUMERO_COBRANCA"), 0},
                     {QStringLiteral("VALOR_LUCRO_PERDA"), 0}, {QStringLiteral("VALOR_FECHAMENTO_CAMBIO"), 0},
                     {QStringLiteral("CODIGO_BANCO"), ouNulo(t.banco)}, {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), ouNulo(t.conta)},
                     {QStringLiteral("ID_ESPECIE_COBRANCA"), t.cobranca}, {QStringLiteral("CODIGO_INDICE"), t.indice},
                     {QStringLiteral("CODIGO_REPRESENTANTE"), t.cliente ? QVariant(3601) : QVariant()},
                     {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), faturado ? QVariant(t.seq) : QVariant()},
                     {QStringLiteral("SEQUENCIAL_BORDERO"), ouNulo(t.bordero)},
                     {QStringLiteral("ORIGEM"), txt(t.origem)}, {QStringLiteral("MANUAL"), faturado ? 0 : 1},
                     {QStringLiteral("SITUACAO_APROVACAO"), ouNulo(t.aprovacao)},
                     {QStringLiteral("DATA_APROVACAO"), decidido && aprovacao != u"N" ? QVariant(txt(t.emissao)) : QVariant()},
                     {QStringLiteral("USUARIO_APROVACAO"), decidido && aprovacao != u"N" ? QVariant(QStringLiteral("KORVU")) : QVariant()},
                     {QStringLiteral("VALOR_CAMBIO_FATURAMENTO"), t.indice == 2 ? QVariant(txt("5.4321")) : QVariant()},
                     {QStringLiteral("DATA_CRIACAO"), txt(t.emissao)}, {QStringLiteral("USUARIO_CRIACAO"), txt(t.criador)},
                     {QStringLiteral("RETORNADO_CARTEIRA_COBRANCA"), 0}});
    }
}

// Settlements without a bank movement: in cash (whole and in part) and one cancellation; the
// settled titles carry their settlement date, received value and type as the database sets them.
void liquidacoes(TEngine* db)
{
    // Gross, increase and net belong together: 1290.00 plus 1.29 makes the 1291.29 of title 3613.
    // The cancellation of 3608 clears the gross 150.00 with a net of 0, and 3607 receives 400.00
    // of its 1000.00, which leaves 600.00 open.
    const struct { int id; int titulo; int tipo; const char* bruto; const char* liquido; const char* acrescimo; const char* data; bool total; } lista[] = {
        {3601, 3605, 12, "480.00", "480.00", "0", "2026-09-14", true},
        {3602, 3607, 12, "400.00", "400.00", "0", "2026-08-03", false},
        {3603, 3608, 19, "150.00", "0", "0", "2026-07-20", true},
        {3604, 3613, 12, "1290.00", "1291.29", "1.29", "2026-10-02", true},
    };
    for (const auto& l : lista) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.RECEBIMENTO_FATURA"),
                    {{QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA"), l.id}, {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), l.titulo},
                     {QStringLiteral("CODIGO_TIPO_BAIXA"), l.tipo}, {QStringLiteral("VALOR_BRUTO"), txt(l.bruto)},
                     {QStringLiteral("VALOR_LIQUIDO"), txt(l.liquido)}, {QStringLiteral("ACRESCIMO1"), txt(l.acrescimo)},
                     {QStringLiteral("ACRESCIMO2"), 0}, {QStringLiteral("DESCONTO1"), 0}, {QStringLiteral("DESCONTO2"), 0},
                     {QStringLiteral("DATA"), txt(l.data)}});
        // A partial settlement leaves the title's own columns alone, so 3607 keeps no settlement
        // date. For a full one the received value is the net amount, so it is 1291.29 for 3613 and
        // 0 for the cancelled 3608. The titles have to be in the table by now, because an update
        // that finds no row changes nothing.
        if (l.total)
            ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_BAIXA = ?1, VALOR_RECEBIDO = ?2,"
                                             " CODIGO_TIPO_BAIXA = ?3, USUARIO_BAIXA = 'KORVU' WHERE SEQUENCIAL_TITULO_RECEBER = ?4"),
                          {txt(l.data), txt(l.liquido), l.tipo, l.titulo});
    }
}

// The export order of the dollar title, the goods returned of an overdue invoice, and a boleto
// that could not be produced.
void ligacoes(TEngine* db)
{
    // The number is the one titulos has written into the relation of title 3609, and the customer
    // is that title's customer, 3604.
    InsereLinha(db, QStringLiteral("KORVU_VEN.PEDIDO"),
                {{QStringLiteral("NUMERO_PEDIDO"), 3601}, {QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("CODIGO_CLIENTE"), 3604}});
    InsereLinha(db, QStringLiteral("KORVU_VEN.INVOICE"), {{QStringLiteral("ID_INVOICE"), 3601}, {QStringLiteral("NUMERO_INVOICE"), QStringLiteral("EXP-2026/0042")}});
    InsereLinha(db, QStringLiteral("KORVU_VEN.ORDEM_VENDA"),
                {{QStringLiteral("ID_ORDEM_VENDA"), 3601}, {QStringLiteral("NUMERO_ORDEM_VENDA"), 58231},
                 {QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"), QStringLiteral("FR-7781")},
                 {QStringLiteral("NUMERO_REFERENCIA_CLIENTE"), QStringLiteral("PO-99812")}});
    // The container is what joins the three rows above: it names the order, the invoice and the
    // sales order, which do not refer to one another.
    InsereLinha(db, QStringLiteral("KORVU_VEN.CONTAINER"),
                {{QStringLiteral("ID_CONTAINER"), 3601}, {QStringLiteral("NUMERO_PEDIDO"), 3601}, {QStringLiteral("ID_INVOICE"), 3601},
                 {QStringLiteral("ID_ORDEM_VENDA"), 3601}});

    // The incoming invoice for the returned goods, entered on 2026-10-20, a week after title 3603
    // fell due.
    InsereLinha(db, QStringLiteral("KORVU_MAT.NOTA_ENTRADA"),
                {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 3601}, {QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("NOTA_ENTRADA"), 5501},
                 {QStringLiteral("ESPECIE"), QStringLiteral("NFE")}, {QStringLiteral("SERIE"), QStringLiteral("1")},
                 {QStringLiteral("DATA_ENTRADA"), QStringLiteral("2026-10-20")}});
    // Leads from outgoing invoice 3603, which has the key of its title, to the return; the next
    // row leads from the return to the incoming invoice.
    InsereLinha(db, QStringLiteral("KORVU_MAT.NOTA_DEVOLUCAO"), {{QStringLiteral("ID_NOTA_DEVOLUCAO"), 3601}, {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 3603}});
    InsereLinha(db, QStringLiteral("KORVU_MAT.ENTRADA_NOTA_DEVOLUCAO"),
                {{QStringLiteral("ID_NOTA_DEVOLUCAO"), 3601}, {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 3601}});

    // Hangs on title 3604, an open one with a bank account. The message is stored as finished
    // text, so its numbers do not follow later changes to the title.
    InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_RECEB_INCONSISTENCIA"),
                {{QStringLiteral("ID_TITULO_RECEB_INCONSISTENCIA"), 3601}, {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 3604},
                 {QStringLiteral("MENSAGEM"), txt("Não está homologada a impressão de boleto para a conta 12345, espécie de cobrança 02401")}});
    // The row above was given its key by hand, which a sequence does not notice. Bringing it up to
    // 3601 keeps a key generated later from meeting this one.
    AvancaSequencia(db, QStringLiteral("SQ_TITULO_RECEB_INCONSISTENCIA"), 3601);
}

}  // namespace

// Expects company 1, the title species and the commitments, bank accounts and collection kinds
// named in kTitulos, since none of these are inserted here. The closing update changes NULL
// columns alone, as COALESCE returns a value that is already there, and it leaves out this demo's
// own range.
void LoadDemoReceber(TEngine* db)
{
    // Has to come first: the helpers insert fixed keys and, for the most part, do not look for an
    // older row.
    apagaAnteriores(db);
    empresas(db);
    // Settlement types, the representative and the bordero have to be in place before customers,
    // titles and settlements name them.
    tabelas(db);
    cidades(db);
    clientes(db);
    // Needs the customers from the call before and supplies the titles that the next two calls
    // refer to.
    titulos(db);
    liquidacoes(db);
    ligacoes(db);
    // Every receivable of the other demos is listed by the register too: the older rows get the
    // commitment and species a title needs, and the originating company.
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = COALESCE(CODIGO_EMPENHO, 3101),"
                                     " SEQUENCIAL_ESPECIE_TITULO = COALESCE(SEQUENCIAL_ESPECIE_TITULO, 2),"
                                     " CODIGO_EMPRESA_LOCAL = COALESCE(CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA), CODIGO_INDICE = COALESCE(CODIGO_INDICE, 1)"
                                     " WHERE SEQUENCIAL_TITULO_RECEBER NOT BETWEEN 3601 AND 3699"));
}

}  // namespace suitedb
