/*
 * Fills the bank register with demo data in one pass: barcode layouts per bank, movement species,
 * history codes, statement matching rules, and financial products with the banks that offer them.
 * The constant tables hold the layouts, and a list inside the loader points each bank's types at
 * them, so one table can serve several banks. Old demo rows go first, then parents are written
 * before the rows that name them: species before histories, histories before statement rules,
 * products before offers. The sequences are advanced last, because they are set from the highest
 * key then in each table.
 */
#include "suitedb/demo/DemoBanco.h"

#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// Descriptions carry accents, so they are decoded as UTF-8; fromLatin1 would turn the two bytes of
// "ó" into two characters. Codes, SQL and the unaccented statement texts are plain ASCII.
QString u8(const char* t) { return QString::fromUtf8(t); }

// One slice of a layout, stored as one CONFIG_BOLETO row. Positions count from 1, and tipo also
// indexes the order counters, so it must stay 0 or 1. A name may repeat where a check digit splits
// the field: Itaú's nosso número is barcode positions 23 to 30, which the typeable line holds as
// 8-9 and 11-16, with the first field's check digit at 10 between them.
struct Campo {
    int tipo;  // 0 barcode, 1 typeable line
    const char* nome;
    const char* descricao;
    int posicao;
    int tamanho;
};

// The FEBRABAN barcode of 44 digits: bank, currency, check digit, due factor, value, free field;
// its typeable line of 47: the free field in three pieces around the fields' check digits.
const Campo kFebraban[] = {
    {0, "CODIGO_BANCO", "Banco", 1, 3},
    {0, "MOEDA", "Moeda", 4, 1},
    {0, "DIGITO_CODIGO_BARRA", "Dígito Verificador", 5, 1},
    {0, "FATOR_VENCIMENTO", "Fator de Vencimento", 6, 4},
    {0, "VALOR_DOCUMENTO", "Valor do Documento", 10, 10},
    {0, "CAMPO_LIVRE", "Campo Livre", 20, 25},
    {1, "CODIGO_BANCO", "Banco", 1, 3},
    {1, "MOEDA", "Moeda", 4, 1},
    {1, "CAMPO_LIVRE", "Campo Livre (1-5)", 5, 5},
    {1, "CAMPO_LIVRE", "Campo Livre (6-15)", 11, 10},
    {1, "CAMPO_LIVRE", "Campo Livre (16-25)", 22, 10},
    {1, "DIGITO_CODIGO_BARRA", "Dígito Verificador", 33, 1},
    {1, "FATOR_VENCIMENTO", "Fator de Vencimento", 34, 4},
    {1, "VALOR_DOCUMENTO", "Valor do Documento", 38, 10},
};

// Itaú's free field: portfolio (3), nosso número (8), its check digit, agency, account... The
// payment writers send the whole free field, so every layout keeps it besides its parts.
const Campo kItau[] = {
    {0, "CODIGO_BANCO", "Banco", 1, 3},
    {0, "MOEDA", "Moeda", 4, 1},
    {0, "DIGITO_CODIGO_BARRA", "Dígito Verificador", 5, 1},
    {0, "FATOR_VENCIMENTO", "Fator de Vencimento", 6, 4},
    {0, "VALOR_DOCUMENTO", "Valor do Documento", 10, 10},
    {0, "CAMPO_LIVRE", "Campo Livre", 20, 25},
    {0, "CARTEIRA", "Carteira", 20, 3},
    {0, "NOSSO_NUMERO", "Nosso Número", 23, 8},
    {1, "CODIGO_BANCO", "Banco", 1, 3},
    {1, "MOEDA", "Moeda", 4, 1},
    {1, "CAMPO_LIVRE", "Campo Livre (1-5)", 5, 5},
    {1, "CAMPO_LIVRE", "Campo Livre (6-15)", 11, 10},
    {1, "CAMPO_LIVRE", "Campo Livre (16-25)", 22, 10},
    {1, "CARTEIRA", "Carteira", 5, 3},
    {1, "NOSSO_NUMERO", "Nosso Número (1-2)", 8, 2},
    {1, "NOSSO_NUMERO", "Nosso Número (3-8)", 11, 6},
    {1, "DIGITO_CODIGO_BARRA", "Dígito Verificador", 33, 1},
    {1, "FATOR_VENCIMENTO", "Fator de Vencimento", 34, 4},
    {1, "VALOR_DOCUMENTO", "Valor do Documento", 38, 10},
};

// Bradesco's free field: agency (4), portfolio (2), nosso número (11), account (7), zero.
const Campo kBradesco[] = {
    {0, "CODIGO_BANCO", "Banco", 1, 3},
    {0, "MOEDA", "Moeda", 4, 1},
    {0, "DIGITO_CODIGO_BARRA", "Dígito Verificador", 5, 1},
    {0, "FATOR_VENCIMENTO", "Fator de Vencimento", 6, 4},
    {0, "VALOR_DOCUMENTO", "Valor do Documento", 10, 10},
    {0, "CAMPO_LIVRE", "Campo Livre", 20, 25},
    {0, "CARTEIRA", "Carteira", 24, 2},
    {0, "NOSSO_NUMERO", "Nosso Número", 26, 11},
    {1, "CODIGO_BANCO", "Banco", 1, 3},
    {1, "MOEDA", "Moeda", 4, 1},
    {1, "CAMPO_LIVRE", "Campo Livre (1-5)", 5, 5},
    {1, "CAMPO_LIVRE", "Campo Livre (6-15)", 11, 10},
    {1, "CAMPO_LIVRE", "Campo Livre (16-25)", 22, 10},
    {1, "CARTEIRA", "Carteira (1)", 9, 1},
    {1, "CARTEIRA", "Carteira (2)", 11, 1},
    {1, "NOSSO_NUMERO", "Nosso Número (1-9)", 12, 9},
    {1, "NOSSO_NUMERO", "Nosso Número (10-11)", 22, 2},
    {1, "DIGITO_CODIGO_BARRA", "Dígito Verificador", 33, 1},
    {1, "FATOR_VENCIMENTO", "Fator de Vencimento", 34, 4},
    {1, "VALOR_DOCUMENTO", "Valor do Documento", 38, 10},
};

struct Tipo {
    int id;
    int banco;
    const char* descricao;
    int padrao;
    // Points into a static table without owning it. The pointer carries no length, so quantidade
    // must come from the same table.
    const Campo* campos;
    int quantidade;
};

// Takes the array by reference, so the length is deduced at compile time and a plain pointer is
// refused: conta(kFebraban) is 14, conta(kItau) 19, conta(kBradesco) 20.
template <size_t N>
constexpr int conta(const Campo (&)[N]) { return int(N); }

}  // namespace

// Can be run again, since the demo rows are deleted and rebuilt under the same keys. Layouts are
// deleted before their types and offers before their products. History codes have the wider limit
// of 1000 because the demo's run from 101 to 205, so a code the user adds must be 1000 or higher
// to survive.
void LoadDemoBanco(TEngine* db)
{
    // The demo's rows (keys below 100) are renewed; rows a user added stay.
    for (const char* del : {"DELETE FROM KORVU_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR < 100",
                            "DELETE FROM KORVU_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR < 100",
                            "DELETE FROM KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE ID_HISTOR_CONCILIACAO_EXTRATO < 100",
                            "DELETE FROM KORVU_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO < 100",
                            "DELETE FROM KORVU_FIN.PRODUTO_FINANCEIRO WHERE ID_PRODUTO_FINANCEIRO < 100",
                            "DELETE FROM KORVU_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO < 1000"})
        ExecStatement(db, QString::fromLatin1(del));

    const Tipo tipos[] = {
        {1, 341, "Boleto FEBRABAN (campo livre)", 1, kFebraban, conta(kFebraban)},
        {2, 341, "Itaú - carteira e nosso número", 0, kItau, conta(kItau)},
        {3, 237, "Boleto FEBRABAN (campo livre)", 1, kFebraban, conta(kFebraban)},
        {4, 237, "Bradesco - carteira e nosso número", 0, kBradesco, conta(kBradesco)},
        {5, 1, "Boleto FEBRABAN (campo livre)", 1, kFebraban, conta(kFebraban)},
    };
    // Runs on across all types, since it is the row's key: type 1 takes 1 to 14, type 2 takes 15
    // to 33, and type 5 ends at 81.
    int sequencial = 0;
    for (const Tipo& t : tipos) {
        // A default the user chose for the bank stays its default.
        const bool outroPadrao =
            QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = ?1 AND CODIGO_BARRA_PADRAO = 1"),
                       {t.banco})
                .toInt()
            > 0;
        // If bank 341 already has a default of the user's, type 1 is stored with 0. Otherwise it
        // becomes the default, and type 2, which then counts one, stays at 0.
        InsereLinha(db, QStringLiteral("KORVU_FIN.TIPO_CODBAR"),
                    {{QStringLiteral("ID_TIPO_CODBAR"), t.id}, {QStringLiteral("CODIGO_BANCO"), t.banco},
                     {QStringLiteral("DESCRICAO"), u8(t.descricao)}, {QStringLiteral("CODIGO_BARRA_PADRAO"), outroPadrao ? 0 : t.padrao}});
        // Barcode and typeable line are numbered apart, each from 1 in table order: Itaú's own
        // layout gives 1 to 8 and 1 to 11. Moving an entry in a table therefore changes its ORDEM.
        int ordem[2] = {0, 0};
        for (int i = 0; i < t.quantidade; ++i) {
            const Campo& c = t.campos[i];
            InsereLinha(db, QStringLiteral("KORVU_FIN.CONFIG_BOLETO"),
                        {{QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), ++sequencial}, {QStringLiteral("ID_TIPO_CODBAR"), t.id},
                         {QStringLiteral("CODIGO_BANCO"), t.banco}, {QStringLiteral("TIPO"), c.tipo},
                         {QStringLiteral("ORDEM"), ++ordem[c.tipo]}, {QStringLiteral("NOME_CAMPO"), QString::fromLatin1(c.nome)},
                         {QStringLiteral("DESCRICAO"), u8(c.descricao)}, {QStringLiteral("POSICAO"), c.posicao},
                         {QStringLiteral("TAMANHO"), c.tamanho}});
        }
    }

    const struct { const char* codigo; const char* descricao; const char* tipo; } especies[] = {
        {"DEP", "Depósito", "C"},           {"TRC", "Transferência recebida", "C"}, {"REN", "Rendimento de aplicação", "C"},
        {"RES", "Resgate de aplicação", "C"}, {"CHE", "Cheque emitido", "D"},       {"TAR", "Tarifa bancária", "D"},
        {"PAG", "Pagamento a fornecedor", "D"}, {"TRD", "Transferência enviada", "D"}, {"APL", "Aplicação financeira", "D"},
    };
    for (const auto& e : especies) {
        // The key is a text code with no number range to mark demo rows, so each code is deleted
        // just before it is inserted again. Other codes stay.
        ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO = ?1"), {QString::fromLatin1(e.codigo)});
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)"
                                         " VALUES (?1, ?2, ?3)"),
                      {QString::fromLatin1(e.codigo), u8(e.descricao), QString::fromLatin1(e.tipo)});
    }
    // Codes 101 to 104 point at credit species (C) and 201 to 205 at debit ones (D). The statement
    // rules below keep to that split when they name a code for each side.
    const struct { int codigo; const char* descricao; const char* especie; } historicos[] = {
        {101, "DEPÓSITO EM CONTA", "DEP"},         {102, "TED RECEBIDA", "TRC"},         {103, "RENDIMENTO DE APLICAÇÃO", "REN"},
        {104, "RESGATE DE APLICAÇÃO", "RES"},      {201, "TARIFA BANCÁRIA", "TAR"},      {202, "PAGAMENTO A FORNECEDORES", "PAG"},
        {203, "CHEQUE COMPENSADO", "CHE"},         {204, "TED ENVIADA", "TRD"},          {205, "APLICAÇÃO FINANCEIRA", "APL"},
    };
    for (const auto& h : historicos)
        InsereLinha(db, QStringLiteral("KORVU_FIN.HISTORICO_BANCARIO"),
                    {{QStringLiteral("CODIGO_HISTORICO_BANCARIO"), h.codigo}, {QStringLiteral("DESCRICAO"), u8(h.descricao)},
                     {QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), QString::fromLatin1(h.especie)}});

    // Statement lines of the demo banks and their history codes (0: none).
    const struct { int id; int banco; const char* texto; int forma; int credito; int debito; int atualiza; } regras[] = {
        {1, 341, "TAR PACOTE SERVICOS", 0, 0, 201, 1},      {2, 341, "SISPAG FORNECEDORES", 1, 0, 202, 1},
        {3, 341, "TED RECEBIDA", 1, 102, 0, 1},             {4, 341, "REND PAGO APLIC AUT", 0, 103, 0, 1},
        {5, 341, "CH COMPENSADO", 1, 0, 203, 1},            {6, 341, "APLICACAO AUT MAIS", 0, 0, 205, 0},
        {7, 237, "TARIFA BANCARIA", 1, 0, 201, 1},          {8, 237, "TED-TRANSF ELET DISPON", 1, 102, 204, 1},
        {9, 237, "DEPOSITO EM DINHEIRO", 0, 101, 0, 1},
    };
    // A 0 becomes an empty QVariant, since no demo history has code 0. TAR PACOTE SERVICOS thus
    // has just debit code 201, while TED-TRANSF ELET DISPON has both 102 and 204.
    for (const auto& r : regras)
        InsereLinha(db, QStringLiteral("KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
                    {{QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), r.id}, {QStringLiteral("CODIGO_BANCO"), r.banco},
                     {QStringLiteral("HISTORICO_CORRESPONDENTE"), QString::fromLatin1(r.texto)},
                     {QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"), r.forma},
                     {QStringLiteral("CODIGO_HISTORICO_BANCARIO"), r.credito ? QVariant(r.credito) : QVariant()},
                     {QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), r.debito ? QVariant(r.debito) : QVariant()},
                     {QStringLiteral("ATUALIZA_EXTRATO"), r.atualiza}});

    const char* const produtos[] = {"CDB Pós-fixado", "Fundo DI Referenciado", "Conta Garantida", "Cobrança Registrada",
                                    "Pagamento a Fornecedores", "Folha de Pagamento", "Aplicação Automática", "Câmbio"};
    // Products are keyed by their place in the list, 1 to 8, and the offers refer to those
    // numbers, so a new product belongs at the end. {341, 4} means that bank 341 offers Cobrança
    // Registrada.
    int id = 0;
    for (const char* p : produtos)
        InsereLinha(db, QStringLiteral("KORVU_FIN.PRODUTO_FINANCEIRO"),
                    {{QStringLiteral("ID_PRODUTO_FINANCEIRO"), ++id}, {QStringLiteral("DESCRICAO"), u8(p)}});
    const struct { int banco; int produto; } ofertas[] = {{341, 1}, {341, 2}, {341, 4}, {341, 5}, {341, 7},
                                                          {237, 1}, {237, 3}, {237, 4}, {237, 5}, {1, 2}, {1, 6}};
    // Offers have keys of their own, 1 to 11. One that collides with an existing row is skipped,
    // yet its number is used up, so the later offers keep the same keys in every run.
    id = 0;
    for (const auto& o : ofertas)
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.BANCO_PRODUTO_FINANCEIRO"
                                         " (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) VALUES (?1, ?2, ?3)"
                                         " ON CONFLICT DO NOTHING"),
                      {++id, o.produto, o.banco});
    // Keys the register draws never meet a demo row; a sequence is never moved back.
    const struct { const char* sequencia; const char* tabela; const char* chave; } sequencias[] = {
        {"SQ_TIPO_CODBAR", "KORVU_FIN.TIPO_CODBAR", "ID_TIPO_CODBAR"},
        {"SQ_CONFIG_BOLETO", "KORVU_FIN.CONFIG_BOLETO", "SEQUENCIAL_CONFIG_BOLETO"},
        {"SQ_HISTOR_CONCILIACAO_EXTRATO", "KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO", "ID_HISTOR_CONCILIACAO_EXTRATO"},
        {"SQ_BANCO_PRODUTO_FINANCEIRO", "KORVU_FIN.BANCO_PRODUTO_FINANCEIRO", "ID_BANCO_PRODUTO_FINANCEIRO"},
    };
    // Runs after the inserts so that MAX covers demo and user rows alike; COALESCE gives 0 instead
    // of null for an empty table.
    for (const auto& s : sequencias)
        AvancaSequencia(db, QLatin1String(s.sequencia),
                        QueryValue(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(QLatin1String(s.chave), QLatin1String(s.tabela)))
                            .toLongLong());
}

}  // namespace suitedb
