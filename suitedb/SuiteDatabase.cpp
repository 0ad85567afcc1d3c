/*
 * Opens, upgrades and closes the suite's SQLite database: a main file, SUITE.db, with further
 * files attached under their schema names, so that SQL can write KORVU_FIN.CLIENTE. A request
 * comes in through the driver that RegisterDriver installs, which takes folder and user from the
 * connection parameters and calls Open. Open checks the set of files, attaches them, registers
 * functions and packages, compares the stored schema version with SchemaVersion, and runs
 * applySchema where the stored one is lower. It then fills the SessionState kept for that
 * connection, which Close drops again. Failures travel as exceptions, and the steps depend on
 * their order.
 */
#include "suitedb/SuiteDatabase.h"

#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "suitedb/Session.h"
#include "suitedb/TemporaryTables.h"
#include "suitedb/packages/Packages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be found at
// global scope. When this code is linked as a static library, the resources are not registered on
// their own, and readResource would then find no schema script.
static void initSuitedbResources() { Q_INIT_RESOURCE(suitedb); }

namespace suitedb {

// Each name serves three times: as the file (KORVU_FIN gives KORVU_FIN.db), as the name it is
// attached under, and as the script :/suitedb/schema/KORVU_FIN.sql. The order here is the order of
// attaching and of running the scripts. The list holds ten names, which is also SQLite's default
// limit of attached databases. A name added here also makes confereArquivos find a file missing in
// the folders that exist already, so they would be refused until that is dealt with.
const QStringList& Schemas()
{
    static const QStringList names = {QStringLiteral("KORVU"),    QStringLiteral("KORVU_FIN"), QStringLiteral("KORVU_VEN"),
                                      QStringLiteral("KORVU_FIS"), QStringLiteral("KORVU_MAT"), QStringLiteral("KORVU_GER"),
                                      QStringLiteral("KORVU_RH"),  QStringLiteral("KORVU_PCP"), QStringLiteral("KORVU_NFE"),
                                      QStringLiteral("KORVU_ACAD")};
    return names;
}

// These schemas have a script but no file: applySchema runs it after those of Schemas(), while
// Open attaches nothing under the name and confereArquivos looks for no such file. A schema moved
// between the two lists therefore changes where its tables are looked for.
const QStringList& SchemasNoArquivoPrincipal()
{
    static const QStringList names = {QStringLiteral("KORVU_COOP")};
    return names;
}

namespace {

// The one place that names the main file, so that Exists, confereArquivos and Open agree on its
// path.
QString mainFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("SUITE.db")); }

// Turns an SQLite result code into an Exception. OK, DONE and ROW all pass, so the same call
// serves after a prepare and after a step. The text is the connection's latest error, so no other
// call on that connection may come between the failure and this one, except sqlite3_finalize of
// the failed statement, which keeps the error.
void check(sqlite3* db, int rc, const QString& what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw Exception(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db)), what));  // the step after the cause
}

// Returns a whole schema script as text. A script that cannot be opened raises an exception
// instead of giving an empty text, since an empty script would run without error and the version
// would be recorded over a schema lacking its tables.
QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Arquivo de esquema %1 não encontrado").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Columns added to tables that older databases already hold: "CREATE TABLE IF NOT EXISTS" leaves
// such a table as it was, so each column missing from it is added here.
struct TColunaAcrescentada {
    // Name the file is attached under; it goes unquoted into the ALTER TABLE and as a parameter
    // into temColuna.
    const char* schema;
    const char* tabela;
    // Must be written in capitals: temColuna compares UPPER(name) with this text as it stands. In
    // small letters the column would never be found, and the next upgrade would try to add it a
    // second time and fail.
    const char* coluna;
    // Pasted after the column name, so it must be something SQLite accepts in ADD COLUMN: no
    // PRIMARY KEY or UNIQUE, a constant default, and a generated column only as VIRTUAL. SQLite
    // takes just an affinity from the Oracle type names: VARCHAR(60) and CLOB give text,
    // NUMBER(15,2) and DATE give numeric, and lengths or decimals are not enforced by it.
    const char* definicao;
};
// Rows already in a table read the default of the new column, or NULL where none is given:
// ESPECIE_COBRANCA.MULTA becomes 0, TITULO_RECEBER.MULTA stays NULL. A new entry reaches existing
// databases only when SchemaVersion is raised too, because Open skips applySchema at an equal
// version. The table must exist by the time the scripts have run, otherwise the ALTER fails and
// the upgrade is undone. The generated column ID_ITEM_PAGAMENTO_TRANSF also needs
// SEQUENCIAL_ITEM_PAGAMENTO to be in its table already.
const TColunaAcrescentada kColunasAcrescentadas[] = {
    // Boleto registration with the web service.
    {"KORVU_FIN", "TITULO_RECEBER", "ID_INTEGRACAO_PLUGBOLETO", "VARCHAR(60)"},
    {"KORVU_FIN", "TITULO_RECEBER", "TIPO_REMESSA", "VARCHAR(2)"},
    {"KORVU_FIN", "TITULO_RECEBER", "INCLUSAO_PLUGBOLETO", "DATE"},  // an inclusion sent, its answer not yet stored
    {"KORVU_FIN", "CONTA_CORRENTE", "TIPO_REMESSA", "VARCHAR(2)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "TIPO_IMPRESSAO_PLUGBOLETO", "NUMBER(2) DEFAULT 0"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "ID_CONVENIO_PLUGBOLETO", "VARCHAR(40)"},
    {"KORVU_FIN", "PARAMETROS_COBRANCA", "TIPO_COBRANCA_CONTA", "VARCHAR(1)"},
    {"KORVU_FIN", "PARAMETROS_COBRANCA", "CERTIFICADO_BOLETO_VENCIMENTO", "DATE"},
    {"KORVU_FIN", "PARAMETROS_COBRANCA", "CERTIFICADO_BOLETO_DIAS_AVISO", "NUMBER(4) DEFAULT 0"},
    {"KORVU_FIN", "CARTEIRA", "CODIGO_PROTESTO", "VARCHAR(2)"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_EMPENHO", "INTEGER"},
    {"KORVU_FIN", "ITEM_PAGAMENTO_ELETRONICO", "SITUACAO_RETORNO", "VARCHAR(10)"},
    {"KORVU_FIN", "ITEM_PAGAMENTO_TRANSFERENCIA", "DATA_RETORNO", "DATE"},
    {"KORVU_FIN", "ITEM_PAGAMENTO_TRANSFERENCIA", "OCORRENCIA_RETORNO", "VARCHAR(100)"},
    {"KORVU_FIN", "ITEM_PAGAMENTO_TRANSFERENCIA", "SITUACAO_RETORNO", "VARCHAR(10)"},
    {"KORVU_FIN", "ITEM_PAGAMENTO_TRANSFERENCIA", "ID_ITEM_PAGAMENTO_TRANSF",
     "INTEGER GENERATED ALWAYS AS (SEQUENCIAL_ITEM_PAGAMENTO) VIRTUAL"},
    {"KORVU_FIN", "LOG_REMESSA_PAGFOR", "SEQUENCIAL_PAGAMENTO", "NUMBER"},
    {"KORVU_FIN", "LOG_REMESSA_PAGFOR", "SESSAO", "VARCHAR(64)"},
    // Boleto issuing.
    {"KORVU_FIN", "BANCO", "HTML_BOLETO_COBREBEMX", "CLOB"},
    {"KORVU_FIN", "AGENCIA", "DIGITO_AGENCIA", "VARCHAR(2)"},
    {"KORVU_FIN", "AGENCIA", "POSTO_AGENCIA", "VARCHAR(5)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "CODIGO_CEDENTE", "VARCHAR(20)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "DIGITO_CEDENTE", "VARCHAR(2)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "IMPRIME_ENDERECO_CEDENTE", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CONTA_CORRENTE", "ENDERECO", "VARCHAR(100)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "NUMERO", "VARCHAR(10)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "BAIRRO", "VARCHAR(60)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "CIDADE", "VARCHAR(60)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "UF", "VARCHAR(2)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "CEP", "VARCHAR(8)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "USO_BANCO_COBRANCA", "VARCHAR(20)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "IMPRIME_DIGITO_VERIFICADOR", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CONTA_CORRENTE", "NOSSO_NUMERO_REGRA_PADRAO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CONTA_CORRENTE", "ACEITE_COBRANCA", "VARCHAR(1)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "CODIGO_EMPRESA_BANCO", "VARCHAR(20)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "IDENTIFICACAO_EMPRESA_COBRANCA", "VARCHAR(20)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "ID_TIPO_CONTA", "VARCHAR(5)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "NOME_BENEFICIARIO", "VARCHAR(100)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "LINHA_DIGITAVEL_RECIB_PAGADOR", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CONTA_CORRENTE", "NOSSO_NUMERO_INI", "NUMBER"},
    {"KORVU_FIN", "CONTA_CORRENTE", "NOSSO_NUMERO_FIM", "NUMBER"},
    {"KORVU_FIN", "CONTA_CORRENTE", "PREFIXO_BOLETO", "VARCHAR(15)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "QUANTIDADE_RESTA_MSG", "NUMBER"},
    {"KORVU_FIN", "CONTA_CORRENTE", "FLAG_MENSAGEM", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CONTA_CORRENTE", "UTILIZA_COBREBEMX", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CONTA_CORRENTE", "IMPRIME_SACADOR_AVALISTA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CONTA_CORRENTE", "SACADOR_AVALISTA", "VARCHAR(100)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "SACADOR_AVALISTA_CNPJ", "VARCHAR(20)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "CIP", "VARCHAR(3)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "BOLETO_RESPONSABILIDADE", "VARCHAR(1)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "CODIGO_OPERACAO", "VARCHAR(10)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "UTILIZA_OBSERVACAO_BOLETO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CONTA_CORRENTE", "OBSERVACAO_BOLETO", "VARCHAR(500)"},
    {"KORVU_FIN", "CONTA_CORRENTE", "GERAR_OBS_PADRAO_VARIAVEIS", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_CONTA_CORRENTE", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQ_CONTA_CORRESPONDENTE", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "BANCO_CORRESPONDENTE", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SUPPLIER_CODIGO_AUTORIZACAO", "VARCHAR(40)"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_EMPRESA_LOCAL", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SITUACAO_APROVACAO", "VARCHAR(1)"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_INDICE", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "PARCELA", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "LINHA_DIGITAVEL_BOLETO", "VARCHAR(60)"},
    {"KORVU_FIN", "TITULO_RECEBER", "QR_CODE_COPIA_COLA", "VARCHAR(500)"},
    {"KORVU_FIN", "TITULO_RECEBER", "QR_CODE_ID_LOCATION", "VARCHAR(100)"},
    {"KORVU_FIN", "TITULO_RECEBER", "QR_CODE_LOCATION", "VARCHAR(300)"},
    {"KORVU_FIN", "TITULO_RECEBER", "QR_CODE_ID_TX", "VARCHAR(100)"},
    {"KORVU_FIN", "TITULO_RECEBER", "QR_CODE_CHAVE_PIX", "VARCHAR(100)"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_ESPECIE_TITULO", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_CLIENTE_EMITENTE", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_OBJETO_CUSTO", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "OBSERVACAO", "VARCHAR(2000)"},
    {"KORVU_FIN", "CLIENTE", "ID_ENTIDADE", "INTEGER"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "TIPO", "VARCHAR(2) DEFAULT 'CO'"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "CODIGO_CARTEIRA", "VARCHAR(10)"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "IMPRESSAO_VENCIMENTO_FAT", "VARCHAR(1)"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "NAO_EMITE_BOLETO_FATURAMENTO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "MULTA", "NUMBER(7,4) DEFAULT 0"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "TIPO_IDENTIFICADOR_BOLETO", "NUMBER(2)"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "COBRANCA_REGISTRADA", "NUMBER(1)"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "PERCENTUAL_MORA_DIARIA", "NUMBER(7,4) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "IMPRIME_COMPROVANTE_ENTREGA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "CAMINHO_IMAGENS_COBREBEMX", "VARCHAR(260)"},
    {"KORVU_FIN", "PARAMETROS", "ENVIAR_EMAIL_BOLETO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "ID_AUTO_TEXTO", "INTEGER"},
    {"KORVU_FIN", "HOMOLOGACAO_BOLETO", "HOMOLOGADO", "VARCHAR(1)"},
    {"KORVU_FIN", "HOMOLOGACAO_BOLETO", "CHAVE_BOLETO", "CLOB"},
    {"KORVU_FIN", "HOMOLOGACAO_BOLETO", "DATA_CHAVE_BOLETO", "DATE"},
    {"KORVU_FIN", "HOMOLOGACAO_BOLETO", "USUARIO_CHAVE_BOLETO", "VARCHAR(30)"},
    {"KORVU_FIN", "HOMOLOGACAO_BOLETO", "VERSAO_CHAVE_BOLETO", "NUMBER(3)"},
    {"KORVU_FIN", "INSTRUCAO_COBRANCA", "TIPO_COMPLEMENTO", "VARCHAR(1)"},
    {"KORVU_FIN", "INSTRUCAO_COBRANCA", "TIPO_MODIFICACAO", "VARCHAR(1)"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "COMPLEMENTO", "VARCHAR(40)"},
    // Lookups of the complementary title: commitments, collection species' bank, number parts.
    {"KORVU_GER", "EMPENHO", "CODIGO_GRUPO_EMPENHO", "INTEGER"},
    {"KORVU_GER", "EMPENHO", "ATIVO", "NUMBER(1) DEFAULT 1"},
    {"KORVU_GER", "EMPENHO", "TIPO_EMPENHO_FINANCEIRO", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "ESPECIE_COBRANCA", "CODIGO_BANCO", "INTEGER"},
    {"KORVU_FIN", "PARAMETROS", "SEPARADOR_SUFIXO_PARCELA", "VARCHAR(3)"},
    {"KORVU", "CONFIG_KORVU", "CONTA_CORRENTE_TITULO_RECEBER", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "UTILIZA_EMPRESA_LOCAL", "NUMBER(1) DEFAULT 0"},
    {"KORVU_RH", "FUNCIONARIO", "USERNAME", "VARCHAR(30)"},
    {"KORVU_RH", "FUNCIONARIO", "MODO_EMISSAO_DOCUMENTO_EDOC", "VARCHAR(1)"},
    // Payables: the list, the title record and the receipts.
    {"KORVU_FIN", "TITULO_PAGAR", "ID_CONTA_CORRENTE_ENTIDADE", "INTEGER"},
    {"KORVU_FIN", "TITULO_PAGAR", "ID_CONTRATO_CAMBIO", "INTEGER"},
    {"KORVU_FIN", "TITULO_PAGAR", "ID_ORDEM_VENDA", "INTEGER"},
    {"KORVU_FIN", "ESPECIE_TITULO", "NECESSITA_APROVACAO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PAGAMENTO_TITULO", "CODIGO_TIPO_BAIXA", "INTEGER"},
    {"KORVU_FIN", "PAGAMENTO_TITULO", "DATA", "DATE"},
    {"KORVU_FIN", "PAGAMENTO_TITULO", "OBSERVACAO", "VARCHAR(500)"},
    {"KORVU_FIN", "PAGAMENTO_TITULO", "MOEDA_PAGAMENTO", "INTEGER"},
    {"KORVU_FIN", "PAGAMENTO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "INTEGER"},
    {"KORVU_FIN", "PARAMETROS", "ALTERA_TITULO_PAGAR", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "CODIGO_EMPRESA_LOCAL_TIT_PAGAR", "INTEGER"},
    {"KORVU_FIN", "PARAMETROS", "DIAS_VENCIMENTO_FUTURO_PAGAR", "NUMBER(5) DEFAULT 0"},
    {"KORVU_MAT", "FORNECEDOR", "SITUACAO", "VARCHAR(1) DEFAULT 'A'"},
    {"KORVU_MAT", "FORNECEDOR", "BLOQUEADO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_MAT", "FORNECEDOR", "TIPO_CONTA", "VARCHAR(2)"},
    {"KORVU_FIS", "EMPRESA", "CODIGO_INDICE", "INTEGER DEFAULT 1"},
    {"KORVU_FIS", "EMPRESA", "TIPO_PESSOA", "VARCHAR(1) DEFAULT 'J'"},
    {"KORVU_RH", "FUNCIONARIO", "VISUALIZAR_TITULO_PAGAR", "NUMBER(1)"},
    {"KORVU", "CONFIG_KORVU", "RECIBO_TITULO_PAGAR", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "IMPRIME_RECIBO_PAGAR", "VARCHAR(20)"},
    {"KORVU", "CONFIG_KORVU", "UTILIZA_ACADEMICO", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "UTILIZA_REPLICACAO_DADOS", "NUMBER(1) DEFAULT 0"},
    // Receivables register: the title record, its companions and lookups.
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_CEDENTE", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_REPRESENTANTE_BAIXA", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "NOSSO_NUMERO_BCOCORRESPONDENTE", "VARCHAR(30)"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_BORDERO", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_COBRANCA", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_NOTA_SAIDA", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_TRANSPORTADORA", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_TITULO_ANTERIOR", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_AD", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "SEQUENCIAL_ROMANEIO", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "ID_CONTRATO", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "NUMERO_RECNO_DATAFLEX", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "MULTA", "NUMBER(15,2)"},
    {"KORVU_FIN", "TITULO_RECEBER", "DESPESAS", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "COMISSAO", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "DATA_COMISSAO", "DATE"},
    {"KORVU_FIN", "TITULO_RECEBER", "TERMO_RESPONSABILIDADE", "NUMBER DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "NUMERO_COBRANCA", "NUMBER DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "VALOR_RECEBIDO", "NUMBER(15,2)"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_TIPO_BAIXA", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "USUARIO_BAIXA", "VARCHAR(30)"},
    {"KORVU_FIN", "TITULO_RECEBER", "DATA_BAIXA_PERDA", "DATE"},
    {"KORVU_FIN", "TITULO_RECEBER", "ORIGEM", "VARCHAR(1)"},
    {"KORVU_FIN", "TITULO_RECEBER", "MANUAL", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "JUSTIFICATIVA", "VARCHAR(2000)"},
    {"KORVU_FIN", "TITULO_RECEBER", "USUARIO_REABERTURA", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "DATA_REABERTURA", "DATE"},
    {"KORVU_FIN", "TITULO_RECEBER", "DATA_LUCRO_PERDA", "DATE"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_INDICE_LUCRO_PERDA", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "VALOR_LUCRO_PERDA", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "DATA_FECHAMENTO_CAMBIO", "DATE"},
    {"KORVU_FIN", "TITULO_RECEBER", "VALOR_FECHAMENTO_CAMBIO", "NUMBER(15,4) DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "VALOR_CAMBIO_FATURAMENTO", "NUMBER(15,6)"},
    {"KORVU_FIN", "TITULO_RECEBER", "DATA_APROVACAO", "DATE"},
    {"KORVU_FIN", "TITULO_RECEBER", "USUARIO_APROVACAO", "VARCHAR(30)"},
    {"KORVU_FIN", "TITULO_RECEBER", "DATA_CRIACAO", "DATE"},
    {"KORVU_FIN", "TITULO_RECEBER", "USUARIO_CRIACAO", "VARCHAR(30)"},
    {"KORVU_FIN", "TITULO_RECEBER", "RETORNADO_CARTEIRA_COBRANCA", "NUMBER(1)"},
    {"KORVU_FIN", "CLIENTE", "NOME_FANTAZIA", "VARCHAR(60)"},
    {"KORVU_FIN", "REPRESENTANTE", "RAZAO_SOCIAL", "VARCHAR(100)"},
    {"KORVU_FIN", "INSTRUCAO_COBRANCA", "VISIVEL_TITULO_RECEBER", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "INSTRUCAO_COBRANCA", "COMPLEMENTO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "INSTRUCAO_COBRANCA", "GERA_REMESSA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "INSTRUCAO_COBRANCA", "RETIRADA_BANCO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "DATA", "DATE"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "OBSERVACAO", "VARCHAR(1024)"},
    {"KORVU_FIN", "PARAMETROS", "FORMATO_SUFIXO_PARCELA", "VARCHAR(10)"},
    {"KORVU", "CONFIG_KORVU", "MOEDA_ESTRANGEIRA2", "NUMBER(10)"},
    {"KORVU_RH", "FUNCIONARIO", "VISUALIZAR_TITULO_RECEBER", "NUMBER(1) DEFAULT 0"},
    {"KORVU_MAT", "NOTA_SAIDA", "ESPECIE", "VARCHAR(5)"},
    // Settlement by pre-dated cheques, and the customer's identity document on the promissory note.
    {"KORVU_FIN", "RECEBIMENTO_TITULO_CHEQUE", "CONTA_ACRESCIMO1", "INTEGER"},
    {"KORVU_FIN", "RECEBIMENTO_TITULO_CHEQUE", "CONTA_ACRESCIMO2", "INTEGER"},
    {"KORVU_FIN", "RECEBIMENTO_TITULO_CHEQUE", "CONTA_DESCONTO1", "INTEGER"},
    {"KORVU_FIN", "RECEBIMENTO_TITULO_CHEQUE", "CONTA_DESCONTO2", "INTEGER"},
    {"KORVU_FIN", "LINK_RECEBIMENTO_CHEQUE", "ID_LINK_RECEBIMENTO_CHEQUE", "INTEGER"},
    {"KORVU_FIN", "CHEQUE_PRE", "SEQUENCIAL_COBRANCA", "INTEGER"},
    {"KORVU_FIN", "CHEQUE_PRE", "CODIGO_CLIENTE", "INTEGER"},
    {"KORVU_FIN", "CHEQUE_PRE", "CODIGO_EMPENHO", "VARCHAR(20)"},
    {"KORVU_FIN", "CHEQUE_PRE", "CODIGO_TIPO_BAIXA", "INTEGER"},
    {"KORVU_FIN", "CHEQUE_PRE", "CODIGO_AGENCIA", "VARCHAR(10)"},
    {"KORVU_FIN", "CHEQUE_PRE", "TIPO_PESSOA", "VARCHAR(1)"},
    {"KORVU_FIN", "CHEQUE_PRE", "CPF", "VARCHAR(20)"},
    {"KORVU_FIN", "CHEQUE_PRE", "DATA", "DATE"},
    {"KORVU_FIN", "CHEQUE_PRE", "VENCIMENTO_ORIGINAL", "DATE"},
    {"KORVU_FIN", "CHEQUE_PRE", "VENCIMENTO", "DATE"},
    {"KORVU_FIN", "CHEQUE_PRE", "DATA_DEVOLUCAO", "DATE"},
    {"KORVU_FIN", "CHEQUE_PRE", "NUMERO_COBRANCA", "INTEGER DEFAULT 0"},
    {"KORVU_FIN", "CHEQUE_PRE", "ACRESCIMO", "NUMBER(15,2)"},
    {"KORVU_FIN", "CHEQUE_PRE", "DESCONTO", "NUMBER(15,2)"},
    {"KORVU_FIN", "CHEQUE_PRE", "PORTADOR", "VARCHAR(60)"},
    {"KORVU_FIN", "CHEQUE_PRE", "CODIGO_REPRESENTANTE", "INTEGER"},
    {"KORVU_FIN", "CHEQUE_PRE", "CODIGO_EMPRESA_LOCAL", "INTEGER"},
    {"KORVU_FIN", "CHEQUE_PRE", "SEQUENCIAL_CONTA_CORRENTE", "INTEGER"},
    {"KORVU_FIN", "CHEQUE_PRE", "SEQUENCIAL_ESPECIE_TITULO", "INTEGER"},
    {"KORVU_FIN", "CHEQUE_PRE", "CODIGO_BARRA", "VARCHAR(40)"},
    {"KORVU_FIN", "CLIENTE", "RG", "VARCHAR(20)"},
    {"KORVU_FIN", "PARAMETROS", "SEQUENCIAL_ESPECIE_CHEQUE", "INTEGER"},
    {"KORVU", "CONFIG_KORVU", "UTILIZA_LEITOR_CHEQUE", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "TITULO_RECEBER", "CODIGO_EMPRESA_ORIGEM", "INTEGER"},
    {"KORVU_MAT", "NOTA_SAIDA", "SERIE", "VARCHAR(5)"},
    {"KORVU_FIN", "TIPO_BAIXA", "RECEBER", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "TIPO_BAIXA", "SEQUENCIAL_CONTA_CORRENTE", "INTEGER"},
    {"KORVU_FIN", "TIPO_BAIXA", "PERMITE_ALTERAR_CONTA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "TIPO_BAIXA", "CODIGO_HISTORICO_BANCARIO", "INTEGER"},
    {"KORVU_FIN", "TIPO_BAIXA", "PERMITE_ALTERAR_HISTORICO", "NUMBER(1) DEFAULT 0"},
    // Receivables settlement: the default ledger accounts of a line's four amounts, how they are
    // priced, and whether a clerk may change each account and amount; who may cancel settlements.
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO1", "INTEGER"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO2", "INTEGER"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO1", "INTEGER"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO2", "INTEGER"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO1_MULTA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO1_MORA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO2_MULTA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO2_MORA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO1_DESCONTO_ATE", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO1_ABATIMENTO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO2_DESCONTO_ATE", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO2_ABATIMENTO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO1_PERMITE_CONTA", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO1_PERMITE_VALOR", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO2_PERMITE_CONTA", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "PARAMETROS", "REC_ACRESCIMO2_PERMITE_VALOR", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO1_PERMITE_CONTA", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO1_PERMITE_VALOR", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO2_PERMITE_CONTA", "NUMBER(1) DEFAULT 1"},
    {"KORVU_FIN", "PARAMETROS", "REC_DESCONTO2_PERMITE_VALOR", "NUMBER(1) DEFAULT 1"},
    {"KORVU_RH", "FUNCIONARIO", "CANCELAR_LIQUIDACAO", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "GERA_DOC_SEQUENCIAL_BANCARIO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIS", "EMPRESA", "CODIGO_HISTORICO_RECEBIMENTO", "INTEGER"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "CODIGO_HISTORICO", "INTEGER"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "ORIGEM", "VARCHAR(1)"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "COMPLEMENTO", "VARCHAR(100)"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "DATA_CONCILIACAO", "DATE"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "SEQUENCIAL_COBRANCA", "INTEGER"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "CODIGO_OBJETO_CUSTO", "INTEGER"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "USUARIO_ESTORNO", "VARCHAR(30)"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "JUSTIFICATIVA_ESTORNO", "VARCHAR(500)"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "DATA_ESTORNO", "DATE"},
    // The receivable detail form: instruction rows with their key and authorship, the rights
    // and parameters its profiles and locks read, the settlement columns of its history tab.
    {"KORVU_FIN", "INSTRUCAO_TITULO", "SEQUENCIAL_INSTRUCAO_RECEBER", "INTEGER"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "DATA_CRIACAO", "DATE"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "USUARIO", "INTEGER"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "USUARIO_CRIACAO", "VARCHAR(30)"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "SITUACAO_APROVACAO", "VARCHAR(1)"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "ID_BOLETIM_OCORRENCIA_DEV", "INTEGER"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "SEQUENCIAL_REMESSA", "INTEGER"},
    {"KORVU_FIN", "INSTRUCAO_TITULO", "SEQUENCIAL_RETORNO", "INTEGER"},
    {"KORVU_FIN", "INSTRUCAO_COBRANCA", "NECESSITA_APROVACAO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "INSTRUCAO_COBRANCA", "ATUALIZA_TITULO", "NUMBER(1) DEFAULT 0"},
    // The detail form's tabs: an instruction's visas and approvals (rows of no payable: its
    // SEQUENCIAL_TITULO_PAGAR is 0), the bordero's bank or factoring terms, the Serasa/PEFIN items.
    {"KORVU_FIN", "TITULO_PAGAR_APROVACAO", "SEQUENCIAL_INSTRUCAO_RECEBER", "INTEGER"},
    {"KORVU_FIN", "BORDERO", "SEQUENCIAL_AGENCIA", "INTEGER"},
    {"KORVU_FIN", "BORDERO", "CODIGO_BANCO", "INTEGER"},
    {"KORVU_FIN", "BORDERO", "SEQUENCIAL_CONTA_CORRENTE", "INTEGER"},
    {"KORVU_FIN", "BORDERO", "CODIGO_EMPRESA_COLIGADA", "INTEGER"},
    {"KORVU_FIN", "BORDERO", "CODIGO_FACTORING", "INTEGER"},
    {"KORVU_FIN", "BORDERO", "CODIGO_REPRESENTANTE", "INTEGER"},
    {"KORVU_FIN", "BORDERO", "ID_PRODUTO_FINANCEIRO", "INTEGER"},
    {"KORVU_FIN", "BORDERO", "TAXA", "NUMBER(8,4)"},
    {"KORVU_FIN", "BORDERO", "CUSTO_REGISTRO", "NUMBER(15,2)"},
    {"KORVU_FIN", "BORDERO", "VALOR_BRUTO", "NUMBER(15,2)"},
    {"KORVU_FIN", "BORDERO", "VALOR_JUROS", "NUMBER(15,2)"},
    {"KORVU_FIN", "BORDERO", "VALOR_TARIFA", "NUMBER(15,2)"},
    {"KORVU_FIN", "BORDERO", "RECOMPRA", "NUMBER(15,2)"},
    {"KORVU_FIN", "BORDERO", "OUTRAS_TAXAS", "NUMBER(15,2)"},
    {"KORVU_FIN", "BORDERO", "VALOR_LIQUIDO", "NUMBER(15,2)"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "ID_SERASA_PEFIN", "INTEGER"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "INDICADOR_TIPO_COMUNICADO", "VARCHAR(1)"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "CODIGO_EMPRESA", "INTEGER"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "DATA_EMISSAO", "DATE"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "DATA_VENCIMENTO", "DATE"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "DATA_BASE", "DATE"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "VALOR_BOLETO", "NUMBER(15,2)"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "ID_ESPECIE_COBRANCA", "INTEGER"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "SEQUENCIAL_TITULO_GERADO", "INTEGER"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "NUMERO_TITULO", "VARCHAR(30)"},
    {"KORVU_FIN", "SERASA_PEFIN_ITEM", "NUMERO_TITULO_BANCO", "VARCHAR(30)"},
    // A conversion's settlement type, and whether that type moves the agent's commission (2).
    {"KORVU_FIN", "CONVERSAO_TITULO_RECEBER", "CODIGO_TIPO_BAIXA", "INTEGER"},
    {"KORVU_FIN", "TIPO_BAIXA", "GERAR_ESTORNO_COMISSAO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_RH", "FUNCIONARIO", "ALTERAR_TITULO", "VARCHAR(1)"},
    {"KORVU_RH", "FUNCIONARIO", "PERMITE_EXCLUIR_INSTRUCOES", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "CODIGO_ESPECIE_COBRANCA", "INTEGER"},
    {"KORVU_FIN", "PARAMETROS", "JUROS_MORA", "NUMBER(15,6)"},
    {"KORVU_FIN", "PARAMETROS", "OBRIG_APROV_RECEBER_MANUAIS", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "OBRIGATORIO_OBJETO_CUSTO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_VEN", "PARAMETROS", "CODIGO_INSTRUCAO_CANCELAMENTO", "INTEGER"},
    {"KORVU_VEN", "PARAMETROS", "BO_PERMITE_USUARIO_EXCLUIR", "NUMBER(1) DEFAULT 0"},
    {"KORVU_VEN", "PARAMETROS", "BO_PERMITE_OUTROS_EXCLUIR", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "UTILIZA_EMITENTE_TITULO", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "CONTROLA_LUCRO_PERDA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "REPRESENTANTE", "ID_ENTIDADE", "INTEGER"},
    {"KORVU_FIN", "TITULO_RECEBER", "DATA_INTEGRACAO", "DATE"},
    {"KORVU_MAT", "VENCIMENTOS_NOTA", "VALOR_PAGO", "NUMBER(15,2)"},
    {"KORVU_FIN", "RECEBIMENTO_TITULO", "USUARIO", "VARCHAR(30)"},
    {"KORVU_FIN", "RECEBIMENTO_TITULO", "DATA_CRIACAO", "DATE"},
    {"KORVU_FIN", "RECEBIMENTO_TITULO", "CODIGO_INDICE", "INTEGER"},
    {"KORVU_FIN", "RECEBIMENTO_TITULO", "VALOR_COTACAO", "NUMBER(15,6)"},
    {"KORVU_FIN", "RECEBIMENTO_FATURA", "USUARIO", "VARCHAR(30)"},
    {"KORVU_FIN", "RECEBIMENTO_FATURA", "DATA_CRIACAO", "DATE"},
    {"KORVU_FIN", "RECEBIMENTO_FATURA", "NUMERO_COMPROVANTE_RETENCAO", "VARCHAR(50)"},
    {"KORVU_FIN", "RECEBIMENTO_FATURA", "DATA_PAGAMENTO", "DATE"},
    {"KORVU_FIN", "RECEBIMENTO_FATURA", "NUMERO_FATURA", "VARCHAR(30)"},
    {"KORVU_FIN", "RECEBIMENTO_FATURA", "ORIGEM_LANCAMENTO", "VARCHAR(3)"},
    {"KORVU_FIN", "RECEBIMENTO_FATURA", "VALOR_COTACAO", "NUMBER(15,6)"},
    {"KORVU_VEN", "INVOICE", "NUMERO_INVOICE", "VARCHAR(30)"},
    {"KORVU_VEN", "ORDEM_VENDA", "NUMERO_ORDEM_VENDA", "INTEGER"},
    // The bank register: the account whose correspondent an account is.
    {"KORVU_FIN", "CONTA_CORRENTE", "SEQ_CONTA_CORRESPONDENTE", "INTEGER"},
    // Payables: the record dialog, its installments and its currency legends.
    {"KORVU_FIN", "PARAMETROS", "DIAS_MINIMO_VENCIMENTO", "NUMBER(5) DEFAULT 0"},
    {"KORVU_FIN", "PARAMETROS", "QTDE_APROVACAO_FINANCEIRA", "NUMBER(2) DEFAULT 1"},
    {"KORVU_FIN", "ESPECIE_TITULO", "OBRIGATORIO_RATEIO_CUSTO_PAGAR", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "CONTA_MOEDA_INTERNACIONAL", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "MASCARA_CNPJ", "VARCHAR(30)"},
    {"KORVU", "CONFIG_KORVU", "MASCARA_CPF", "VARCHAR(30)"},
    {"KORVU_RH", "FUNCIONARIO", "ALTERAR_DISTRIBUICAO", "NUMBER(1)"},
    // Payables: cost distribution, occurrences and attachments of a title.
    {"KORVU_GER", "OBJETO_CUSTO", "ATIVO", "NUMBER(1) DEFAULT 1"},
    {"KORVU_RH", "FUNCIONARIO", "PERMITE_EXCLUIR_DISTRIB_FIN", "NUMBER(1)"},
    {"KORVU_RH", "FUNCIONARIO", "PERMITE_EXCLUIR_OCORRENCIA", "NUMBER(1)"},
    {"KORVU", "CONFIG_KORVU", "DATA_SISTEMA_CUSTO_NE", "DATE"},
    {"KORVU_FIN", "PARAMETROS", "OCORRENCIA_ADIANTAMENTO", "INTEGER"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "USUARIO", "VARCHAR(30)"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "DATA_CRIACAO", "DATE"},
    {"KORVU_FIN", "MOVIMENTO_BANCARIO", "SITUACAO", "VARCHAR(1)"},
    // Sales orders as the goods return enters them; the customer's and representative's sales terms.
    {"KORVU_VEN", "PEDIDO", "SEQUENCIAL_PEDIDO", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "DATA_EMISSAO", "DATE"},
    {"KORVU_VEN", "PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "SEQUENCIAL_TABELA_PRECO", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "CODIGO_REPRESENTANTE", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "COMISSAO", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_VEN", "PEDIDO", "DATA_CHEGADA", "DATE"},
    {"KORVU_VEN", "PEDIDO", "SEQUENCIAL_COTA", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "SEQUENCIAL_REDESPACHO", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "DESCONTO_PROMOCIONAL", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_VEN", "PEDIDO", "DESCONTO_CONCEDIDO", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_VEN", "PEDIDO", "DESCONTO_DUPLICATA", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_VEN", "PEDIDO", "DESCONTO_ESPECIAL", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_VEN", "PEDIDO", "PEDIDO_CLIENTE", "VARCHAR(30)"},
    {"KORVU_VEN", "PEDIDO", "PREFERENCIA_FATURAMENTO", "VARCHAR(1)"},
    {"KORVU_VEN", "PEDIDO", "MERCADO", "VARCHAR(1)"},
    {"KORVU_VEN", "PEDIDO", "OBSERVACAO", "VARCHAR(2000)"},
    {"KORVU_VEN", "PEDIDO", "OBSERVACAO_NOTA", "VARCHAR(2000)"},
    {"KORVU_VEN", "PEDIDO", "VALOR_FRETE", "NUMBER(15,2)"},
    {"KORVU_VEN", "PEDIDO", "CODIGO_NATUREZA_OPERACAO", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "CODIGO_NATUREZA_REMESSA", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "USUARIO_DIGITACAO", "VARCHAR(30)"},
    {"KORVU_VEN", "PEDIDO", "FORMA_PEDIDO", "VARCHAR(1)"},
    {"KORVU_VEN", "PEDIDO", "ID_ESPECIE_COBRANCA", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "SITUACAO", "VARCHAR(1)"},
    {"KORVU_VEN", "PEDIDO", "ORDEM_CARREGAMENTO", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "SEQUENCIAL_REGIAO_VENDA", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "DATA_CANCELAMENTO", "DATE"},
    {"KORVU_VEN", "PEDIDO", "DATA_ENTREGA", "DATE"},
    {"KORVU_VEN", "PEDIDO", "ID_SECAO_COMERCIAL", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "ID_EQUIPE_VENDA", "INTEGER"},
    {"KORVU_VEN", "PEDIDO", "PERCENTUAL_FATURAMENTO", "NUMBER(15,2) DEFAULT 0"},
    {"KORVU_VEN", "PEDIDO", "PERCENTUAL_RECEBIMENTO", "NUMBER(15,2) DEFAULT 0"},
    // Shipped boxes moved between orders: the items they hang on and the category's consistency rule.
    {"KORVU_VEN", "ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", "INTEGER"},
    {"KORVU_VEN", "ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "INTEGER"},
    {"KORVU_VEN", "ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "INTEGER"},
    {"KORVU_VEN", "ITEM_PEDIDO", "EXPEDIDO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_VEN", "ITEM_PEDIDO", "QUANTIDADE_EXPEDIDO", "NUMBER(15,3) DEFAULT 0"},
    {"KORVU_VEN", "ITEM_PEDIDO", "QUANTIDADE_PESO", "NUMBER(15,3) DEFAULT 0"},
    {"KORVU_VEN", "ITEM_PEDIDO", "QUANTIDADE_FATURAR", "NUMBER(15,3) DEFAULT 0"},
    {"KORVU_VEN", "ITEM_PEDIDO", "QUANTIDADE", "NUMBER(15,3) DEFAULT 0"},
    {"KORVU_VEN", "CATEGORIA_PEDIDO", "GERA_CONSISTENCIA_ENTRADA", "NUMBER(1) DEFAULT 0"},
    {"KORVU_VEN", "PARAMETROS", "SQ_PEDIDO", "VARCHAR(61)"},
    {"KORVU_VEN", "PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_VEN", "PARAMETROS", "TABELA_PRECO_DESCENTRALIZADA", "NUMBER(1) DEFAULT 0"},
    {"KORVU", "CONFIG_KORVU", "CONTROLA_NUMERACAO_PEDIDO", "NUMBER(1) DEFAULT 0"},
    {"KORVU_FIN", "CLIENTE", "SEQUENCIAL_SITUACAO_CLIENTE", "INTEGER"},
    {"KORVU_FIN", "CLIENTE", "SEQUENCIAL_TABELA_PRECO", "INTEGER"},
    {"KORVU_FIN", "CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "INTEGER"},
    {"KORVU_FIN", "REPRESENTANTE", "VENDA_PADRAO", "VARCHAR(1)"},
    {"KORVU_FIN", "REPRESENTANTE", "PERCENTUAL_LIMITE_PEDIDO", "NUMBER(15,2) DEFAULT 0"},
};

// Columns whose name changed: an older database has them under the old name, renamed before the
// schema's views and indexes are made on the new one.
struct TColunaRenomeada {
    const char* schema;
    const char* tabela;
    // Name looked for in the database, in capitals for the same reason as in TColunaAcrescentada.
    // Finding it is what triggers the rename.
    const char* antiga;
    // Name the column has afterwards. If the table already holds a column of this name beside the
    // old one, SQLite refuses the rename and the upgrade is rolled back.
    const char* nova;
};
// Entries are worked through from top to bottom, so a column that changes its name twice needs its
// older change listed first. As with the added columns, a new entry has an effect only together
// with a higher SchemaVersion.
const TColunaRenomeada kColunasRenomeadas[] = {
    {"KORVU_FIN", "RECEBIMENTO_TITULO_CHEQUE", "SEQUENCIAL_RECEBIMENTO_CHEQUE", "ID_RECEBIMENTO_TITULO_CHEQUE"},
    {"KORVU_FIN", "LINK_RECEBIMENTO_CHEQUE", "SEQUENCIAL_RECEBIMENTO_CHEQUE", "ID_RECEBIMENTO_TITULO_CHEQUE"},
};

// Tells whether a table has a column by asking SQLite for the table's column list and looking for
// one matching row. A table that does not exist gives no rows and so counts as not having the
// column: renomeiaColunas then passes it over, while acrescentaColunas goes on to the ALTER, whose
// error reports the missing table.
bool temColuna(sqlite3* db, const TColunaAcrescentada& c)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT 1 FROM pragma_table_xinfo(?1, ?2) WHERE UPPER(name) = ?3").toUtf8();
    check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), QStringLiteral("pragma_table_xinfo"));
    // SQLITE_STATIC lets SQLite use the pointers without copying. This holds because the names
    // come from the constant tables above, whose string literals outlive the statement.
    sqlite3_bind_text(st, 1, c.tabela, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, c.schema, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, c.coluna, -1, SQLITE_STATIC);
    // One step is enough, since a single row settles the question. The answer is taken before the
    // statement is finalized.
    const bool existe = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return existe;
}

// Brings tables made by an earlier schema up to the present columns. On a new database the scripts
// have just made the tables, and whatever columns they already contain are passed over here.
void acrescentaColunas(sqlite3* db)
{
    // Each entry is checked right before its ALTER, so a column listed twice would be added once.
    // For CLIENTE.RG the statement becomes ALTER TABLE KORVU_FIN.CLIENTE ADD COLUMN RG
    // VARCHAR(20). The names are put into the text because SQLite takes no parameters for
    // identifiers.
    for (const TColunaAcrescentada& c : kColunasAcrescentadas)
        if (!temColuna(db, c))
            ExecScript(db, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                               .arg(QLatin1String(c.schema), QLatin1String(c.tabela), QLatin1String(c.coluna), QLatin1String(c.definicao)));
}

// Renames in place, so the values stay in the column. Once renamed, the old name is gone and later
// upgrades pass the entry over; on a new database the tables do not exist yet and nothing happens
// at all.
void renomeiaColunas(sqlite3* db)
{
    // temColuna wants a TColunaAcrescentada, so one is built from the old name; its last field is
    // not read there.
    for (const TColunaRenomeada& c : kColunasRenomeadas)
        if (temColuna(db, {c.schema, c.tabela, c.antiga, ""}))
            ExecScript(db, QStringLiteral("ALTER TABLE %1.%2 RENAME COLUMN %3 TO %4")
                               .arg(QLatin1String(c.schema), QLatin1String(c.tabela), QLatin1String(c.antiga), QLatin1String(c.nova)));
}

// Takes a database of any lower version, a new one at 0 included, to SchemaVersion along a single
// path: there are no steps per version, the whole set of scripts runs each time. The scripts must
// therefore tolerate objects that already exist. The schemas have to be attached beforehand,
// because SQLite does not attach inside a transaction.
void applySchema(sqlite3* db)
{
    // One transaction spans the main file and the attached ones, so an exception halfway leaves
    // neither half the tables nor a new version number. A script must not contain its own BEGIN or
    // COMMIT: the first would fail here, the second would end this transaction early.
    ExecScript(db, QStringLiteral("BEGIN"));
    try {
        renomeiaColunas(db);
        // Walks both lists through pointers to avoid copying them: first the ten schemas with
        // files, then KORVU_COOP.
        for (const QStringList* lista : {&Schemas(), &SchemasNoArquivoPrincipal()})
            for (const QString& schema : *lista)
                ExecScript(db, readResource(QStringLiteral(":/suitedb/schema/%1.sql").arg(schema)));
        // The master database's tables that the database link MASTER reaches, in the main file.
        ExecScript(db, readResource(QStringLiteral(":/suitedb/schema/MASTER.sql")));
        // Comes after the scripts because ALTER TABLE needs the tables to be there. For the same
        // reason a script cannot create an index on a column that an older table receives only
        // here; at that moment the column is still missing.
        acrescentaColunas(db);
        // Empties the table before inserting, so it holds a single row however many upgrades have
        // run. Written last, inside the transaction, the number becomes visible only together with
        // the schema it stands for.
        ExecScript(db, QStringLiteral("CREATE TABLE IF NOT EXISTS main.SCHEMA_VERSION (VERSAO INTEGER NOT NULL);"
                                      "DELETE FROM main.SCHEMA_VERSION;"
                                      "INSERT INTO main.SCHEMA_VERSION (VERSAO) VALUES (%1);")
                           .arg(SchemaVersion));
        // Inside the try on purpose: a COMMIT that fails because another connection holds a lock
        // leaves the transaction open, and the ROLLBACK below then ends it.
        ExecScript(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // Called directly and its result ignored. ExecScript would throw here and replace the
        // error that matters, and after some failures, a full disk for instance, SQLite may
        // already have rolled back, so that this statement itself fails.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

// Looks at the main file alone. A folder with schema files but no SUITE.db answers false, yet Open
// refuses it as incomplete, so false does not promise that Open will create a database.
bool Exists(const QString& folder) { return QFile::exists(mainFile(folder)); }

// Runs one or more statements separated by semicolons and discards any rows. It stops at the first
// statement that fails; those before it keep their effect unless the caller has opened a
// transaction, as applySchema does. The exception carries SQLite's message without naming a step,
// unlike check.
void ExecScript(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    // Held in a variable so that the pointer given to SQLite stays valid during the whole call.
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // SQLite may leave err null, for example when it lacks the memory for the message, and
        // then the connection's own text is used. The text is copied before the buffer is
        // released, which is the caller's duty; releasing null does nothing.
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw Exception(msg);
    }
}

// Gives the version that applySchema last recorded. Open acts on the result: lower than
// SchemaVersion means upgrade, higher means refuse.
int StoredSchemaVersion(sqlite3* db)
{
    // A database without the version table is new (0); one that cannot be read is an error,
    // never taken for a new one.
    sqlite3_stmt* st = nullptr;
    // Asks the catalogue first, because selecting from a missing table fails already at the
    // prepare, and that error could not be told from a damaged file by its code alone. The search
    // stays in main, where applySchema puts the table.
    check(db, sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND name = 'SCHEMA_VERSION'", -1,
                                 &st, nullptr),
          QStringLiteral("SCHEMA_VERSION"));
    // COUNT(*) yields one row even when nothing matches, so a result other than ROW is a failure.
    // The code is kept because it is examined only after the statement has been released.
    int rc = sqlite3_step(st);
    const bool temTabela = rc == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    // Finalized before check, which may throw and would otherwise leave the statement behind and
    // hinder closing the connection. The error text survives the finalize.
    sqlite3_finalize(st);
    check(db, rc, QStringLiteral("SCHEMA_VERSION"));
    if (!temTabela)
        return 0;
    // MAX also yields exactly one row. With a stored 12 it gives 12; on an empty table it gives
    // NULL, which sqlite3_column_int reads as 0, so such a database is upgraded like a new one.
    check(db, sqlite3_prepare_v2(db, "SELECT MAX(VERSAO) FROM main.SCHEMA_VERSION", -1, &st, nullptr), QStringLiteral("SCHEMA_VERSION"));
    int v = 0;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // A failed read throws here, so the 0 that v started with is not returned as if it were the
    // version.
    check(db, rc, QStringLiteral("SCHEMA_VERSION"));
    return v;
}

namespace {

// A folder holds a whole database or none: schema files missing beside existing data are never
// created again empty (the data they held would be taken for absent).
void confereArquivos(const QString& folder)
{
    // Sorts the eleven expected files, SUITE.db and one per schema, into those found and those
    // missing. It has to run before the database is opened, since opening and attaching both
    // create files that are not there.
    QStringList presentes, ausentes;
    const QString principal = mainFile(folder);
    (QFile::exists(principal) ? presentes : ausentes) << QFileInfo(principal).fileName();
    // Builds the same path as the attach loop in Open. If one of them changed alone, the check
    // would look at other files than those used.
    for (const QString& schema : Schemas()) {
        const QString arquivo = QDir(folder).filePath(schema + QStringLiteral(".db"));
        (QFile::exists(arquivo) ? presentes : ausentes) << QFileInfo(arquivo).fileName();
    }
    // All missing means a new database, all present an existing one, and both may go on: 0 found
    // with 11 missing passes, 11 with 0 passes. With 10 found and 1 missing neither list is empty,
    // and the exception below names the missing file.
    if (presentes.isEmpty() || ausentes.isEmpty())
        return;
    throw Exception(QStringLiteral("O banco de dados em %1 está incompleto: falta(m) %2. Nada foi criado no lugar; restaure esses"
                                   " arquivos da cópia de segurança antes de usá-lo.")
                        .arg(folder, ausentes.join(QStringLiteral(", "))));
}

}  // namespace

// Returns an open connection that the caller owns and must give back through Close. The folder is
// created if needed, and a database is created in it if it is empty of the expected files. The
// order is binding: files are checked before anything can create them, schemas attached before the
// version is read and the scripts run, and the user set once the schema is in place. On any
// exception the connection is already closed and its session entry removed, so the caller has
// nothing to release.
sqlite3* Open(const QString& folder, const QString& user)
{
    initSuitedbResources();
    // mkpath also succeeds when the folder already exists, so this fails only if it cannot be
    // made.
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Não foi possível criar a pasta do banco de dados %1").arg(folder));
    confereArquivos(folder);
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(mainFile(folder));
    // A connection is used only on the thread that opened it: without the connection's lock each
    // column read costs a fraction (the payment files read over a million of them).
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // A failed open usually still hands over a handle, which carries the message and must be
        // closed. It is null only when SQLite could not allocate it, hence the fixed text. The
        // message is copied before the close, since it belongs to the handle; closing null does
        // nothing.
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sem memória");
        sqlite3_close(db);
        throw Exception(QStringLiteral("Não foi possível abrir o banco de dados em %1: %2").arg(folder, MensagemErro(msg)));
    }
    try {
        // Waits up to 5000 ms, that is 5 seconds, for another connection's lock before reporting
        // the database as busy. Set first so that the attaching and the upgrade below wait as
        // well.
        sqlite3_busy_timeout(db, 5000);
        // SQLite keeps this setting per connection and normally starts with it off, so it is
        // needed at each open. Inside a transaction it would be ignored without an error, which is
        // why it comes before applySchema.
        ExecScript(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        for (const QString& schema : Schemas()) {
            sqlite3_stmt* st = nullptr;
            // Path and name are bound as parameters, so a folder with an apostrophe in its name
            // needs no quoting. The attached file is opened with the flags of the main one and so
            // is created when absent, which confereArquivos has by now limited to a new database.
            check(db, sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS ?2", -1, &st, nullptr), QStringLiteral("ATTACH"));
            const QByteArray file = QFile::encodeName(QDir(folder).filePath(schema + QStringLiteral(".db")));
            const QByteArray name = schema.toUtf8();
            sqlite3_bind_text(st, 1, file.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
            // Same pattern as in StoredSchemaVersion: keep the code, release the statement, then
            // check. Adding the schema to the step name shows which of the ten files failed.
            const int rc = sqlite3_step(st);
            sqlite3_finalize(st);
            check(db, rc, QStringLiteral("ATTACH %1").arg(schema));
        }
        // Functions and packages belong to the connection, not to the file, and are registered
        // again at each open. They come before applySchema and CreateTemporaryTables so that SQL
        // run there can already call them.
        OracleDialect::RegisterFunctions(db);
        RegisterPackages(db);
        // With SchemaVersion at 12, for example, a stored 13 is refused, 12 goes straight on, and
        // 11 or 0 leads to applySchema. The refusal comes before any table is touched: an older
        // program would otherwise write its lower number over a schema it does not know.
        const int versao = StoredSchemaVersion(db);
        if (versao > SchemaVersion)
            throw Exception(QStringLiteral("O banco de dados em %1 é da versão %2 do esquema, mais nova que a versão %3 que este programa"
                                           " conhece. Nada foi alterado; use a versão do programa que o atualizou.")
                                .arg(folder)
                                .arg(versao)
                                .arg(SchemaVersion));
        if (versao < SchemaVersion)
            applySchema(db);
        // Runs at each open, also when the version is equal, because SQLite's temporary tables
        // live and end with their connection.
        CreateTemporaryTables(db);
        // This first call creates the entry with its defaults, such as company 1; the lines below
        // fill in the user.
        SessionState& s = Session(db);
        // Stored trimmed and in capitals, so " korvu " becomes KORVU and the spelling typed at the
        // login makes no difference to later comparisons with this field.
        s.usuario = user.trimmed().toUpper();
        // Follows the assignment above because it passes the normalised name, not the one Open was
        // given.
        s.codigoUsuario = UserId(db, s.usuario);
    } catch (const Exception& e) {
        // The failure may have come before the entry existed; removing an absent key does nothing.
        // Without this, an entry already made would stay behind under the pointer of a closed
        // connection, and a later connection given the same address would inherit its user and
        // company.
        EndSession(db);
        sqlite3_close(db);
        // Works on the exception's own copy of the text, so it can come after the close. If
        // MensagemErro returns the text unchanged, the exception goes on as it was thrown, with
        // its type; if it returns another text, that one is raised with the folder in front.
        const QString texto = MensagemErro(e.Message);
        if (texto == e.Message)
            throw;
        throw Exception(QStringLiteral("Não foi possível abrir o banco de dados em %1: %2").arg(folder, texto));
    } catch (...) {
        // Exceptions of other types, such as a failed allocation, need the same cleaning up but
        // carry no Message to look at, so they are passed on untouched.
        EndSession(db);
        sqlite3_close(db);
        throw;
    }
    return db;
}

// Counterpart of Open. Null is accepted and ignored, so a caller may close a connection that was
// never opened.
void Close(sqlite3* db)
{
    if (!db)
        return;
    // Dropped while the pointer still denotes this connection. Calling Session with it afterwards
    // would create a fresh default entry that nothing removes.
    EndSession(db);
    // Unlike sqlite3_close, the v2 form does not refuse when statements are still unfinished: the
    // connection is then released once the last of them is finalized. The session state is gone at
    // once in either case, so such statements must not count on it.
    sqlite3_close_v2(db);
}

// Makes TDatabase open connections configured for the ORACLE driver on the SQLite database
// instead. It hands over two functions: one turns the parameter lines into a call of Open, the
// other passes the connection to Close.
void RegisterDriver()
{
    TDatabase::RegisterDriver(
        QStringLiteral("ORACLE"),
        [](const QStringList& params) {
            // Both start empty, which is how a missing parameter is recognised further down.
            QString folder, user;
            for (const QString& line : params) {
                // The name is trimmed and put in capitals, so "server name =" is recognised as
                // well.
                const QString name = line.section(u'=', 0, 0).trimmed().toUpper();
                // Takes everything after the first equals sign, so a folder that contains one
                // stays whole: "SERVER NAME=/data/a=b" gives "/data/a=b". The value is not
                // trimmed, and blanks around it become part of the folder.
                const QString value = line.section(u'=', 1);
                // Parameters with other names are passed over. If a name occurs twice, the later
                // line wins.
                if (name == u"SERVER NAME")
                    folder = value;
                else if (name == u"USER NAME")
                    user = value;
            }
            // Without a folder there is no sensible place to open or create a database, so this
            // stops before Open touches the disk. An empty value counts the same as a missing
            // line.
            if (folder.isEmpty())
                throw EDatabaseError(QStringLiteral("Parâmetro SERVER NAME não informado para a conexão"));
            // A connection without a user name works as KORVU.
            return Open(folder, user.isEmpty() ? QStringLiteral("KORVU") : user);
        },
        [](sqlite3* db) { Close(db); });
}

}  // namespace suitedb
