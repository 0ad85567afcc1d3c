/*
 * Fills five lookup tables from constant lists: forms of payment, DOC purposes, service
 * complements and TED purposes per bank, and the INSS codes. The tables are emptied first. The
 * CNAB 240 forms are then found by matching each bank's code list against one shared catalogue,
 * while Safra's own forms go in directly. The other lists are shared by four banks and are
 * inserted once for each of them.
 */
#include "suitedb/demo/DemoModalidade.h"

#include "suitedb/demo/DemoItemPagamento.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

using DemoPagamento::c;

struct TFormaDemo {
    const char* codigo;
    const char* descricao;
    const char* tipo;  // C credit or transfer, T title, B bill or tax with barcode, I tax, P PIX
};

struct TCodigoDemo {
    const char* codigo;
    const char* descricao;
};

// The CNAB 240 forms of payment the four cooperative and regional banks take, by group.
const TFormaDemo kFormasCnab240[] = {
    {"01", "Crédito em Conta Corrente", "C"},
    {"03", "DOC/TED", "C"},
    {"05", "Crédito em Conta Poupança", "C"},
    {"10", "OP à Disposição", "C"},
    {"41", "TED - Outra Titularidade", "C"},
    {"43", "TED - Mesma Titularidade", "C"},
    {"11", "Pagamento de Contas e Tributos com Código de Barras", "B"},
    {"16", "Tributo - DARF Normal", "I"},
    {"17", "Tributo - GPS (Guia da Previdência Social)", "I"},
    {"18", "Tributo - DARF Simples", "I"},
    {"30", "Liquidação de Títulos do Próprio Banco", "T"},
    {"31", "Pagamento de Títulos de Outros Bancos", "T"},
    {"45", "Transferências via PIX", "P"},
    {"47", "PIX QR-CODE", "P"},
};

// Which of them each bank lists.
struct TBancoDemo {
    int banco;
    // Codes only: the text and the type come from the entry of kFormasCnab240 with the same code.
    // The list points at an array that lives as long as kBancos does; a TBancoDemo assigned later
    // from a temporary list would be left pointing at a dead array.
    std::initializer_list<const char*> codigos;
};
const TBancoDemo kBancos[] = {
    {41, {"01", "03", "10", "41", "43", "45", "11", "16", "17", "18", "30", "31"}},
    {637, {"01", "03", "05", "41", "43", "11", "16", "17", "18", "30", "31", "45", "47"}},
    {756, {"01", "03", "05", "41", "43", "11", "16", "17", "18", "30", "31"}},
    {748, {"01", "03", "10", "41", "11", "17", "18", "30", "31"}},
};

const TFormaDemo kFormasSafra[] = {
    {"CC", "Crédito em Conta Corrente Safra", "C"}, {"DOC", "DOC", "C"}, {"TED", "TED", "C"},
    {"CHQ", "Cheque Administrativo", "C"},          {"COB", "Liquidação de Títulos Safra", "T"},
    {"CAB", "Liquidação de Títulos de Outros Bancos", "T"},
};

const TCodigoDemo kFinalidadesDoc[] = {
    {"03", "Pagamento de Duplicatas/Títulos"}, {"20", "Pagamento a Fornecedores"}, {"30", "Pagamento de Salários"},
    {"98", "Pagamentos Diversos"},
};
const TCodigoDemo kComplementos[] = {
    {"01", "Crédito em Conta"}, {"03", "Pagamento de Duplicata/Títulos"}, {"07", "Pagamento a Fornecedores"}, {"13", "Outros"},
};
const TCodigoDemo kFinalidadesTed[] = {
    {"5", "Pagamento a Fornecedores"}, {"6", "Pagamento de Salários"}, {"10", "Crédito em Conta"}, {"99", "Outros"},
};

// Some INSS payment codes of the GPS, keyed by the code itself.
const TCodigoDemo kInss[] = {
    {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
    {"1406", "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP"},
    {"2003", "Empresas Optantes pelo Simples CNPJ"},
    {"2100", "Empresas em Geral CNPJ"},
    {"2208", "Empresas em Geral CEI"},
    {"2631", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ"},
};

}  // namespace

void LoadDemoModalidade(TEngine* db)
{
    // There is no WHERE, so rows entered by other means go too. Emptying the tables first lets the
    // load be repeated without meeting its own earlier rows.
    for (const char* del : {"DELETE FROM KORVU_FIN.MODALIDADE_PAGAMENTO_BANCO", "DELETE FROM KORVU_FIN.FINALIDADE_DOC_BANCO",
                            "DELETE FROM KORVU_FIN.COMP_TIPO_SERVICO_BANCO", "DELETE FROM KORVU_FIN.FINALIDADE_TED_BANCO",
                            "DELETE FROM KORVU_RH.PARAMETRO_PAGAMENTO_INSS"})
        ExecStatement(db, QString::fromLatin1(del));
    const auto forma = [&](int banco, const TFormaDemo& f) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.MODALIDADE_PAGAMENTO_BANCO"),
                    {c("CODIGO_BANCO", banco), c("MODALIDADE_PAGAMENTO", f.codigo), c("DESCRICAO_MODALIDADE", f.descricao), c("TIPO", f.tipo),
                     c("ENVIAR_OBSERVACAO", 0)});
    };
    // The bank's list decides which forms it gets and the order of the inserts: bank 41 gets 45
    // before 11. qstrcmp compares the texts, where == would compare pointers. A code that
    // kFormasCnab240 lacks adds no row and raises no error. The lists of 12, 13, 11 and 9 codes
    // give 45 rows.
    for (const TBancoDemo& b : kBancos)
        for (const char* codigo : b.codigos)
            for (const TFormaDemo& f : kFormasCnab240)
                if (qstrcmp(f.codigo, codigo) == 0)
                    forma(b.banco, f);
    for (const TFormaDemo& f : kFormasSafra)
        forma(422, f);
    // Safra (422) is not in this list and gets only its forms of payment here. Three lists of four
    // entries for four banks make 48 rows.
    for (int banco : {41, 637, 748, 756}) {
        for (const TCodigoDemo& d : kFinalidadesDoc)
            InsereLinha(db, QStringLiteral("KORVU_FIN.FINALIDADE_DOC_BANCO"),
                        {c("CODIGO_BANCO", banco), c("FINALIDADE_DOC", d.codigo), c("DESCRICAO_FINALIDADE_DOC", d.descricao)});
        for (const TCodigoDemo& d : kComplementos)
            InsereLinha(db, QStringLiteral("KORVU_FIN.COMP_TIPO_SERVICO_BANCO"),
                        {c("CODIGO_BANCO", banco), c("COMP_TIPO_SERVICO", d.codigo), c("DESCRICAO_COMP_TIPO_SERVICO", d.descricao)});
        for (const TCodigoDemo& d : kFinalidadesTed)
            InsereLinha(db, QStringLiteral("KORVU_FIN.FINALIDADE_TED_BANCO"),
                        {c("CODIGO_BANCO", banco), c("FINALIDADE_TED", d.codigo), c("DESCRICAO_FINALIDADE_TED", d.descricao)});
    }
    // The code is also the row's key, so the codes must be distinct numbers: toInt gives 0 for a
    // text that isn't one, and two such entries would share key 0.
    for (const TCodigoDemo& i : kInss)
        InsereLinha(db, QStringLiteral("KORVU_RH.PARAMETRO_PAGAMENTO_INSS"),
                    {c("ID_PARAMETRO_PAGAMENTO_INSS", QString::fromLatin1(i.codigo).toInt()), c("CODIGO", QString::fromLatin1(i.codigo).toInt()),
                     c("DESCRICAO", i.descricao)});
}

}  // namespace suitedb
