/*
 * Checks whether the settings that shape a boleto are still those approved for its account and
 * charge species. VerificarContaEmHomologacao drives it: it deletes the user's old divergences,
 * draws a run number, loads the homologation row into g_homologacao and joins the current settings
 * into one "|" separated key. An account not yet homologated gets that key stored encrypted, with
 * a history row; a homologated one has its stored key decrypted and compared value by value, each
 * difference becoming a divergence row. The run number outlives the check, so the divergences can
 * be queried afterwards, while g_homologacao is cleared at its end.
 */
#include "boleto/issuing/edoc/U_ValidacaoHomologacaoBoleto.h"

#include "platform/core/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_KORVU.h"

namespace {

// One record for the whole process. The validating, storing and recording functions read it
// instead of taking the account, species and title as parameters, so they work only between
// CarregarHomologacaoBoleto and the clearing at the end of a check.
THomologacaoBoleto g_homologacao;
qint64 g_execucao = 0;  // the check whose divergences ExisteDivergenciaHomologacao reads

// One position of the key: where its value comes from and the name under which a change is
// reported.
struct TCampoChave {
    const char* coluna;  // nullptr: a text the generation prepared
    char fonte;          // 'b' boleto row, 'f' financial parameters, 'r' receivables parameters, 'o' observation, 'p' agency post, 'a' agency data
    const char* rotulo;
};

// The order is part of the stored format, because old and new keys are compared by position.
// Swapping two entries would report false changes against keys already stored, and adding one
// would make their number of values differ.
const TCampoChave kCampos[] = {
    {"NUMERO_DOCUMENTO_BOLETO", 'b', "Número Documento"}, {"IMPRESSAO_VENCIMENTO_FAT", 'b', "Impressão Vencimento"},
    {"COMPLEMENTO_CEDENTE", 'b', "Complemento Cedente"}, {"VALOR_MINIMO_BOLETO", 'b', "Valor Mínimo Boleto"},
    {"NAO_EMITE_BOLETO_FATURAMENTO", 'b', "Não Imprimir/Enviar Boleto no Faturamento"}, {"TAXA_ADICIONAL", 'b', "Taxa Adicional"},
    {"PERCENTUAL_MORA_DIARIA", 'b', "Mora Diária"}, {"LOCAL_PAGAMENTO", 'b', "Local Pagamento"}, {"CARTEIRA", 'b', "Carteira"},
    {"CARTEIRA_IMPRESSAO", 'b', "Carteira Boleto"}, {"ESPECIE_BOLETO", 'b', "Espécie Boleto"}, {"NOME_CEDENTE", 'b', "Nome Cedente"},
    {"IMPRIME_ENDERECO_CEDENTE", 'b', "Imprime Endereço Cedente"}, {"ENDERECO_CEDENTE", 'b', "Endereço Cedente"},
    {"IMPRIME_SACADOR_AVALISTA", 'b', "Imprime Sacador Avalista"}, {"USO_BANCO_COBRANCA", 'b', "Uso Banco"},
    {"IMPRIME_DIGITO_VERIFICADOR", 'b', "Imprime Dígito Verificador"},
    {"NOSSO_NUMERO_REGRA_PADRAO", 'b', "Seguir Regra Padrão para o Nosso Número"}, {"ACEITE_COBRANCA", 'b', "Aceite"},
    {"CODIGO_CEDENTE_FORMATADO", 'b', "Código Cedente Formatado"}, {"CODIGO_CEDENTE", 'b', "Código Cedente"},
    {"DIGITO_CEDENTE", 'b', "Dígito Cedente"}, {"CODIGO_EMPRESA_BANCO", 'b', "Código Empresa Banco"},
    {"IDENTIFICACAO_EMPRESA_COBRANCA", 'b', "Identificação Empresa"},
    {"SEQ_CONTA_CORRENTE_DEFAULT", 'b', "Sequencial Conta Corrente Default"}, {"CONTA_CORRENTE_DEFAULT", 'b', "Conta Corrente Default"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", 'b', "Dígito Conta Corrente Default"}, {"TIPO_CONTA", 'b', "Tipo Conta"}, {"MULTA", 'b', "Multa"},
    {"TIPO_IDENTIFICADOR_BOLETO", 'b', "Tipo Identificador Boleto"}, {"COBRANCA_REGISTRADA", 'b', "Cobrança Registrada"},
    {"TIPO_COBRANCA_CARTEIRA", 'b', "Tipo Cobrança"}, {"CIP", 'b', "CIP"}, {"BOLETO_RESPONSABILIDADE", 'b', "Responsabilidade Boleto"},
    {"DIAS_PROTESTO", 'b', "Dias Protesto"}, {"CODIGO_CONVENIO_PAGAMENTO", 'b', "Convênio Pagamento"},
    {"LINHA_DIGITAVEL_RECIB_PAGADOR", 'b', "Imprime Linha Digitável no Recibo do Pagador"},
    {"OPERACAO_DAYCOVAL", 'b', "Operação DAYCOVAL"}, {"CODIGO_CEDENTE_DAYCOVAL", 'b', "Código Cedente DAYCOVAL"},
    {"DIGITO_CEDENTE_DAYCOVAL", 'b', "Dígito Cedente DAYCOVAL"}, {"NOME_BENEFICIARIO", 'b', "Nome Beneficiário"},
    {"IMPRIME_COMPROVANTE_ENTREGA", 'f', "Imprime Comprovante Entrega"}, {nullptr, 'o', "Observação"}, {nullptr, 'p', "Posto Agência"},
    {"SEQ_CONTA_CORRESPONDENTE", 'b', "Conta Correspondente"}, {"BANCO_CORRESPONDENTE", 'b', "Banco Correspondente"},
    {nullptr, 'a', "Agencia Default"}, {nullptr, 'a', "Dígito Agência Default"}, {nullptr, 'a', "Agência Correspondente"},
    {nullptr, 'a', "Dígito Agência Correspondente"}, {nullptr, 'a', "Conta Correspondente"}, {nullptr, 'a', "Dígito Conta Correspondente"},
    {"DESCONTO_ABATIMENTO_BOLETO", 'r', "Desconto Abatimento Boleto"}, {"NOSSO_NUMERO_INI", 'b', "Início Faixa"},
    {"NOSSO_NUMERO_FIM", 'b', "Fim Faixa"}, {"PREFIXO_BOLETO", 'b', "Prefixo/Código Convenio"},
    {"QUANTIDADE_RESTA_MSG", 'b', "Quantidade para Aviso"}, {"FLAG_MENSAGEM", 'b', "Exibir Aviso de Término da Faixa"},
};
// CompararCamposChave limits its loop to the same 58, so a change in the table's size must be
// carried over there.
static_assert(std::size(kCampos) == 58);

// A missing, closed or empty dataset and an unknown column all give an empty text rather than an
// error, so the value still takes its place and the later positions do not shift.
QString valor(TDataSet* ds, const char* coluna)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    const TField* f = ds->FindField(QLatin1String(coluna));
    return f ? f->AsString() : QString();
}

}  // namespace

const QStringList& RotulosChaveHomologacao()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList r = [] {
        QStringList l;
        for (const TCampoChave& c : kCampos)
            l << QString::fromUtf8(c.rotulo);
        return l;
    }();
    return r;
}

// Hands out the shared record itself, not a copy, so changes made through it are seen by the
// functions here.
THomologacaoBoleto& HomologacaoBoleto() { return g_homologacao; }

void LimparHomologacaoBoleto() { g_homologacao = THomologacaoBoleto(); }

void CarregarHomologacaoBoleto(double sequencialContaCorrente, double idEspecieCobranca)
{
    // Cleared before the query, so that when no row matches nothing of an earlier account remains.
    // VerificarContaEmHomologacao recognises that case by an Id_homologacao_boleto of 0.
    LimparHomologacaoBoleto();
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, DATA_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO, VERSAO_CHAVE_BOLETO,"
        " ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.HOMOLOGACAO_BOLETO"
        " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q->ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(idEspecieCobranca);
    q->ParamByName(QStringLiteral("CONTA")).SetAsFloat(sequencialContaCorrente);
    q->Open();
    if (q->IsEmpty())
        return;
    THomologacaoBoleto& h = g_homologacao;
    h.Id_homologacao_boleto = q->FieldByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO")).AsFloat();
    h.Homologado = q->FieldByName(QStringLiteral("HOMOLOGADO")).AsString();
    h.Chave_boleto = q->FieldByName(QStringLiteral("CHAVE_BOLETO")).AsString();
    h.Data_chave_boleto = q->FieldByName(QStringLiteral("DATA_CHAVE_BOLETO")).AsString();
    h.Usuario_chave_boleto = q->FieldByName(QStringLiteral("USUARIO_CHAVE_BOLETO")).AsString();
    h.Versao_chave_boleto = q->FieldByName(QStringLiteral("VERSAO_CHAVE_BOLETO")).AsString();
    h.Id_especie_cobranca = q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat();
    h.sequencial_conta_corrente = q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
}

// Walks kCampos in order and takes each value from the source its letter names. The list ends with
// 53 items, since the six agency entries share one text; that text must bring its own five bars
// for the key to have 58 values. A "|" inside another value would add a position.
QString MontarChaveHomologacao(const TEntradaHomologacao& e)
{
    QStringList v;
    bool agencia = false;
    for (const TCampoChave& c : kCampos) {
        switch (c.fonte) {
        case 'b': v << valor(e.Boleto, c.coluna); break;
        case 'f': v << valor(e.ParametrosFinanceiro, c.coluna); break;
        case 'r': v << valor(e.ParametrosReceber, c.coluna); break;
        case 'o': v << e.Observacao; break;
        case 'p': v << e.PostoAgencia; break;
        case 'a':
            // Values 47 to 52 come as one text the generation joined with "|".
            if (!agencia)
                v << e.DadosAgencia;
            // Set at the first of the six agency entries, so the other five add nothing.
            agencia = true;
            break;
        }
    }
    return v.join(u'|');
}

// Removes the rows of all earlier runs of this database user, whatever their account or title.
void ExcluirDivergenciasHomologacao()
{
    auto q = TQuery::Consulta(QStringLiteral("DELETE FROM KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE USUARIO = USER"));
    q->ExecSQL();
}

// Counts only the rows of the last run number drawn in this process, so it is meant to be called
// after VerificarContaEmHomologacao.
bool ExisteDivergenciaHomologacao()
{
    auto q = TQuery::Consulta(QStringLiteral("SELECT COUNT(*) AS N FROM KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE USUARIO = USER AND ID_EXECUCAO = :EXECUCAO"));
    q->ParamByName(QStringLiteral("EXECUCAO")).SetAsInteger(g_execucao);
    q->Open();
    return q->FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

QStringList TextosDivergenciaHomologacao()
{
    auto q = TQuery::Consulta(QStringLiteral("SELECT CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO FROM KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"
                                             " WHERE USUARIO = USER AND ID_EXECUCAO = :EXECUCAO ORDER BY CAMPO_ALTERADO"));
    q->ParamByName(QStringLiteral("EXECUCAO")).SetAsInteger(g_execucao);
    q->Open();
    QStringList r;
    // A line reads, for example, Multa: homologado "2", agora "3". The three values go into one
    // arg call, so a "%1" inside a value is not taken for a placeholder.
    for (q->First(); !q->Eof(); q->Next())
        r << QStringLiteral("%1: homologado \"%2\", agora \"%3\"")
                 .arg(q->FieldByName(QStringLiteral("CAMPO_ALTERADO")).AsString(), q->FieldByName(QStringLiteral("VALOR_ANTIGO")).AsString(),
                      q->FieldByName(QStringLiteral("VALOR_NOVO")).AsString());
    return r;
}

// Account, species and title come from g_homologacao and the run from g_execucao, so both must
// already be set for the current check.
void RegistrarDivergenciaHomologacao(const QString& campo, const QString& antigo, const QString& novo)
{
    const THomologacaoBoleto& h = g_homologacao;
    auto q = TQuery::Consulta(QStringLiteral(
        "INSERT INTO KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER,"
        " CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO, USUARIO, ID_EXECUCAO) VALUES (:CONTA, :ESPECIE, :TITULO, :CAMPO, :ANTIGO, :NOVO, USER, :EXECUCAO)"));
    q->ParamByName(QStringLiteral("CONTA")).SetAsFloat(h.sequencial_conta_corrente);
    q->ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(h.Id_especie_cobranca);
    q->ParamByName(QStringLiteral("TITULO")).SetAsFloat(h.Sequencial_titulo_receber);
    q->ParamByName(QStringLiteral("CAMPO")).SetAsString(campo);
    q->ParamByName(QStringLiteral("ANTIGO")).SetAsString(antigo);
    q->ParamByName(QStringLiteral("NOVO")).SetAsString(novo);
    q->ParamByName(QStringLiteral("EXECUCAO")).SetAsInteger(g_execucao);
    q->ExecSQL();
}

// Equal counts are compared position by position. Differences found there are only recorded: the
// returned notice is empty, and callers learn of them through ExisteDivergenciaHomologacao. Only a
// differing count can produce a notice.
TAvisoHomologacao CompararCamposChave(const QStringList& gravados, const QStringList& atuais, bool lote)
{
    if (gravados.size() == atuais.size()) {
        const QStringList& rotulos = RotulosChaveHomologacao();
        // The bound of 58 keeps the label index in range when both keys have equally many values
        // but more than the table has.
        for (int i = 0; i < qMin<qsizetype>(58, gravados.size()); ++i)
            if (gravados.at(i) != atuais.at(i))
                RegistrarDivergenciaHomologacao(rotulos.at(i), gravados.at(i), atuais.at(i));
        return {};
    }
    // With different counts the positions no longer line up, so a single row about the counts
    // replaces the comparison of values. It records the number of separators: keys of 58 and 59
    // values are stored as 57 and 58.
    RegistrarDivergenciaHomologacao(QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
                                    QString::number(gravados.size() - 1), QString::number(atuais.size() - 1));
    // A batch run gets no window text, but the divergence row above is already written.
    if (lote)
        return {};
    return {QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"), QStringLiteral(".:: Erro ::.")};
}

// Decrypts the stored key and compares it with the current one, which arrives in plain text. Only
// version "1" is compared; another version gives no notice and records nothing.
TAvisoHomologacao ValidarChaveHomologacao(const QString& chave, bool lote)
{
    const THomologacaoBoleto& h = g_homologacao;
    const QString gravada = h.Chave_boleto.isEmpty() ? QString() : Criptografa(QStringLiteral("D"), h.Chave_boleto, QString());
    // Splitting an empty text gives one empty value, so an empty stored key against a full one
    // ends in the branch for differing counts.
    if (h.Versao_chave_boleto == u"1")
        return CompararCamposChave(gravada.split(u'|'), chave.split(u'|'), lote);
    return {};
}

// Stores the encrypted key for an account not yet homologated, replacing the former one, and adds
// a history row. An empty HOMOLOGADO becomes '0', so the account stays in homologation and the
// next check stores its key again.
TAvisoHomologacao GravarChaveHomologacao(const QString& chaveCifrada, bool lote)
{
    const THomologacaoBoleto& h = g_homologacao;
    // Read once, so the key's date and its history row carry the same time.
    const QDateTime agora = DataServidor();
    bool ok = false;
    const int versao = h.Versao_chave_boleto.toInt(&ok);
    // The key and its history row are stored together or not at all.
    auto u = TQuery::Consulta(QStringLiteral(
        "UPDATE KORVU_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = :CHAVE,"
        " HOMOLOGADO = CASE WHEN HOMOLOGADO IS NULL OR HOMOLOGADO = '' THEN '0' ELSE HOMOLOGADO END,"
        " DATA_CHAVE_BOLETO = :DATA, USUARIO_CHAVE_BOLETO = :USUARIO, VERSAO_CHAVE_BOLETO = :VERSAO WHERE ID_HOMOLOGACAO_BOLETO = :ID"));
    u->ParamByName(QStringLiteral("CHAVE")).SetAsString(chaveCifrada);
    u->ParamByName(QStringLiteral("DATA")).Value = agora;
    u->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    // A version that is not a number is stored as 1.
    u->ParamByName(QStringLiteral("VERSAO")).SetAsInteger(ok ? versao : 1);
    u->ParamByName(QStringLiteral("ID")).SetAsFloat(h.Id_homologacao_boleto);
    // If either statement raises, Commit is not reached. This guard opens while the caller's own
    // transaction is still active.
    TTransactionGuard transacao(*u->Database());
    u->ExecSQL();
    auto i = TQuery::Consulta(QStringLiteral(
        "INSERT INTO KORVU_FIN.HISTORICO_HOMOLOGACAO (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO,"
        " SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA) VALUES (KORVU_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :CONTA, :ESPECIE, 'B', :TITULO, :USUARIO, :DATA)"));
    i->ParamByName(QStringLiteral("CONTA")).SetAsFloat(h.sequencial_conta_corrente);
    i->ParamByName(QStringLiteral("ESPECIE")).SetAsFloat(h.Id_especie_cobranca);
    i->ParamByName(QStringLiteral("TITULO")).SetAsFloat(h.Sequencial_titulo_receber);
    i->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    i->ParamByName(QStringLiteral("DATA")).Value = agora;
    i->ExecSQL();
    transacao.Commit();
    if (lote)
        return {};
    return {QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"), QStringLiteral(".:: Advertência ::.")};
}

// Ends in one of three ways: nothing to check, the key stored, or the key compared. The choice
// depends on the homologation row found for the boleto's account and species.
void VerificarContaEmHomologacao(const TEntradaHomologacao& e)
{
    // Without a boleto row there is no account to look up, so the check stops before the
    // divergence table is touched or a new run number drawn.
    if (!e.Boleto || !e.Boleto->Active() || e.Boleto->IsEmpty()) {
        LimparHomologacaoBoleto();
        return;
    }
    // The check's writes (this user's earlier divergences out, the check's number, then the key
    // with its history or the divergences) are one transaction: the database's write lock is taken
    // once for them, while boleto jobs of other workstations wait for it, and let go before any
    // window shows.
    const TQuery modulo;
    TTransactionGuard transacao(*modulo.Database());
    // Each check is one run of this user: its rows replace the user's earlier ones only.
    ExcluirDivergenciasHomologacao();
    // Must be drawn before anything is recorded, since RegistrarDivergenciaHomologacao writes this
    // number into each row.
    g_execucao = qint64(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_EXECUCAO_HOMOLOGACAO")));
    LimparHomologacaoBoleto();
    const TField& corresp = e.Boleto->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    // A correspondent account, when the boleto has one, takes the place of the default account.
    // With a correspondent of 80 and a default of 12, the homologation of account 80 is looked up;
    // with a null correspondent, that of 12.
    const double conta = !corresp.IsNull() ? corresp.AsFloat() : e.Boleto->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).AsFloat();
    CarregarHomologacaoBoleto(conta, e.Boleto->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat());
    THomologacaoBoleto& h = g_homologacao;
    // An account and species without a homologation row are not checked. The commit is still
    // needed to keep the deletion of the user's earlier divergences.
    if (h.Id_homologacao_boleto == 0) {
        transacao.Commit();
        LimparHomologacaoBoleto();
        return;
    }
    // Set after loading, because CarregarHomologacaoBoleto clears the record and does not fill the
    // title.
    h.Sequencial_titulo_receber = e.Boleto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    // A row without a version, or with "0", is treated as version 1, both for building the key now
    // and for the version GravarChaveHomologacao stores.
    if (h.Versao_chave_boleto.isEmpty() || h.Versao_chave_boleto == u"0")
        h.Versao_chave_boleto = QStringLiteral("1");
    // The plain key serves the comparison and the encrypted one the storing. A version other than
    // "1" leaves both empty.
    QString chave, cifrada;
    if (h.Versao_chave_boleto == u"1") {
        chave = MontarChaveHomologacao(e);
        if (!chave.isEmpty())
            cifrada = Criptografa(QStringLiteral("E"), chave, QString());
    }
    const QString homologado = h.Homologado.toString();
    // Empty or "0" means still in homologation, so the current key is stored; any other value
    // means approved, so the key is compared. For example, "1" leads to ValidarChaveHomologacao.
    const TAvisoHomologacao aviso = homologado != u"0" && !homologado.isEmpty() ? ValidarChaveHomologacao(chave, e.Lote)
                                                                                : GravarChaveHomologacao(cifrada, e.Lote);
    transacao.Commit();
    // The notice is a separate value, so clearing the record does not affect the message below.
    // g_execucao is kept for the functions that read the divergences.
    LimparHomologacaoBoleto();
    if (!aviso.Texto.isEmpty())
        MessageBox(aviso.Texto, aviso.Legenda, MB_OK | MB_ICONWARNING);
}
