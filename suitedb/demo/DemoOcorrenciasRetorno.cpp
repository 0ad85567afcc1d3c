/*
 * Stores the texts of payment return codes per bank. One shared CNAB 240 list is written for four
 * banks, and a short Pag-For list is then written over it for bank 237. The order matters, because
 * insere replaces the row of the same bank and code, so the last list written wins.
 */
#include "suitedb/demo/DemoOcorrenciasRetorno.h"

#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

struct Ocorrencia {
    const char* codigo;
    const char* descricao;
};

// The FEBRABAN codes of CNAB 240 payment returns (positions 231-240 of a detail record).
const Ocorrencia kCnab240[] = {
    {"00", "Crédito ou débito efetivado"},
    {"01", "Insuficiência de fundos - débito não efetuado"},
    {"02", "Crédito ou débito cancelado pelo pagador/credor"},
    {"03", "Débito autorizado pela agência - efetuado"},
    {"AA", "Controle inválido"},
    {"AB", "Tipo de operação inválido"},
    {"AC", "Tipo de serviço inválido"},
    {"AD", "Forma de lançamento inválida"},
    {"AE", "Tipo/número de inscrição inválido"},
    {"AF", "Código de convênio inválido"},
    {"AG", "Agência/conta corrente/DV inválido"},
    {"AH", "Número sequencial do registro no lote inválido"},
    {"AI", "Código de segmento de detalhe inválido"},
    {"AJ", "Tipo de movimento inválido"},
    {"AK", "Código da câmara de compensação do banco favorecido inválido"},
    {"AL", "Código do banco favorecido ou depositário inválido"},
    {"AM", "Agência mantenedora da conta corrente do favorecido inválida"},
    {"AN", "Conta corrente/DV do favorecido inválido"},
    {"AO", "Nome do favorecido não informado"},
    {"AP", "Data do lançamento inválida"},
    {"AQ", "Tipo/quantidade da moeda inválido"},
    {"AR", "Valor do lançamento inválido"},
    {"AT", "Tipo/número de inscrição do favorecido inválido"},
    {"AX", "CEP/complemento do favorecido inválido"},
    {"BB", "Seu número inválido"},
    {"BD", "Inclusão efetuada com sucesso (pagamento agendado)"},
    {"BE", "Alteração efetuada com sucesso"},
    {"BF", "Exclusão efetuada com sucesso"},
    {"BG", "Agência/conta impedida legalmente"},
    {"HA", "Lote não aceito"},
    {"HB", "Inscrição da empresa inválida para o contrato"},
    {"HC", "Convênio com a empresa inexistente ou inválido para o contrato"},
    {"HD", "Agência/conta corrente da empresa inexistente ou inválida para o contrato"},
    {"HE", "Tipo de serviço inválido para o contrato"},
    {"HF", "Conta corrente da empresa com saldo insuficiente"},
    {"HG", "Lote de serviço fora de sequência"},
    {"HH", "Lote de serviço inválido"},
    {"TA", "Lote não aceito - totais do lote com diferença"},
    {"YA", "Título não encontrado"},
    {"ZA", "Agência/conta do favorecido substituída"},
};

// Bradesco's demo layout is Pag-For, whose confirmation codes mean what its return makes of them.
const Ocorrencia kPagfor[] = {
    {"BD", "Pagamento agendado"},
    {"BW", "Pagamento efetuado"},
    {"HA", "Agendamento aceito"},
    {"HF", "Pagamento efetuado e confirmado"},
};

// Deletes the row of this bank and code before inserting it, so a repeated load renews the text
// without a duplicate. Codes of the bank that are in neither list are left alone.
void insere(TEngine* db, int banco, const Ocorrencia& o)
{
    ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIN.OCORRENCIA_RETORNO WHERE CODIGO_BANCO = ?1 AND CODIGO = ?2"),
                  {banco, QString::fromLatin1(o.codigo)});
    // The descriptions have accents and must be read as UTF-8; the codes are plain ASCII, for
    // which Latin-1 gives the same text.
    ExecStatement(db,
                  QStringLiteral("INSERT INTO KORVU_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO, DESCRICAO)"
                                 " VALUES (?1, ?2, ?3)"),
                  {banco, QString::fromLatin1(o.codigo), QString::fromUtf8(o.descricao)});
}

}  // namespace

void LoadDemoOcorrenciasRetorno(TEngine* db)
{
    // 40 codes for each of the four banks, 160 rows.
    for (int banco : {1, 33, 237, 341})
        for (const Ocorrencia& o : kCnab240)
            insere(db, banco, o);
    // Must run after the loop above. BD, HA and HF exist by now and get their Pag-For texts, so HF
    // changes from an account short of funds to a payment made and confirmed. BW is new, which
    // leaves bank 237 with 41 codes. In the opposite order the general texts would replace the
    // Pag-For ones.
    for (const Ocorrencia& o : kPagfor)
        insere(db, 237, o);
}

}  // namespace suitedb
