/*
 * Holds the rules of the bank register: the accepted layouts and export names, the SQL that reads
 * and writes a bank, and the checks before a row is posted or deleted. PreparaQueryBanco ties them
 * together by giving a query its statements and its event hooks. From then on an insert fills in
 * defaults, a post goes through VerificaLinhaBanco and a delete looks for dependent rows. A check
 * refuses by throwing an Exception with a message for the user. The column and dependent tables
 * drive the generated SQL, so a change there changes the statements too.
 */
#include "payables/banks/RegrasBanco.h"

#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"

#include <memory>

namespace regras_banco {

// SqlBanco selects every entry, while PreparaQueryBanco writes only those with Gravada set. A
// column marked false is therefore loaded but left untouched by an update.
struct TColunaBanco {
    const char* Nome;
    bool Gravada;  // written by the list's update object (edited or carried); else read only
};

// The bank row as the list reads it, in the order of the table.
const TColunaBanco kColunas[] = {
    {"CODIGO_BANCO", true}, {"NOME", true}, {"HOME_PAGE", true}, {"BANCO_CORRESPONDENTE", true},
    {"REMESSA_PAGAMENTO_ELETRONICO", true}, {"RETORNO_PAGAMENTO_ELETRONICO", true}, {"LEIAUTE_PAGFOR", true},
    {"CODIGO_ISPB", true}, {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", true}, {"VERSAO_LEIAUTE_LOTE_PAGFOR", true},
    {"DENSIDADE_GRAVACAO_PAGFOR", true}, {"NUMERO_INICIAL_REMESSA_PAGFOR", true},
    {"VERSAO_LEIAUTE_ARQUIVO", false}, {"VERSAO_LEIAUTE_LOTE", false}, {"DENSIDADE_GRAVACAO", false},
    {"QUANTIDADE_LINHAS", true}, {"LARGURA", true}, {"IMPRESSAO_OITAVOS", true}, {"QUANTIDADE_CHEQUES", true},
    {"DIGITO_IMPRESSORA_CHEQUE", true}, {"LINHA_VALOR", true}, {"COLUNA_VALOR", true}, {"LINHA_EXTENSO1", true},
    {"COLUNA_EXTENSO1", true}, {"LINHA_EXTENSO2", true}, {"COLUNA_EXTENSO2", true}, {"LINHA_NOMINAL", true},
    {"COLUNA_NOMINAL", true}, {"LINHA_DATA", true}, {"COLUNA_DATA", true}, {"LINHA_ANO", true}, {"COLUNA_ANO", true},
    {"ANO_QUANTIDADE_CASAS", true}, {"LINHA_VENCIMENTO", true}, {"COLUNA_VENCIMENTO", true}, {"DESCRICAO_VENCIMENTO", true},
    {"COLUNA_VALOR_CHEQUE2", true}, {"COLUNA_EXTENSO1_CHEQUE2", true}, {"COLUNA_EXTENSO2_CHEQUE2", true},
    {"COLUNA_NOMINAL_CHEQUE2", true}, {"COLUNA_DATA_CHEQUE2", true}, {"COLUNA_ANO_CHEQUE2", true},
    {"COLUNA_VALOR_CHEQUE3", true}, {"COLUNA_EXTENSO1_CHEQUE3", true}, {"COLUNA_EXTENSO2_CHEQUE3", true},
    {"COLUNA_NOMINAL_CHEQUE3", true}, {"COLUNA_DATA_CHEQUE3", true}, {"COLUNA_ANO_CHEQUE3", true},
    {"TIPO_NUMERACAO_BOLETO", true}, {"NUMERO_DOCUMENTO_BOLETO", true}, {"TAXA", true}, {"ENDERECO", true},
    {"CIDADE", true}, {"CEP", true}, {"SEQUENCIAL_CONTA_GARANTIDA", true}, {"INCIDE_FLUXO", true},
    {"SEQUENCIAL_CONTA_COBRANCA", true}, {"SEQUENCIAL_CONTA_CORRENTE", false}, {"NUMERO_BOLETO", false},
    {"PROCEDURE_IMPRIME_BOLETO", false}, {"CODIGO_EMPRESA_BANCO", false}, {"DIGITO_EMPRESA_BANCO", false},
    {"POS_ID_TITULO_CODIGO_BARRA", false}, {"TAM_ID_TITULO_CODIGO_BARRA", false}, {"OBSERVACAO_BOLETO", false},
    {"REMESSA_COBRANCA_ELETRONICA", false}, {"RETORNO_COBRANCA_ELETRONICA", false}, {"PREFIXO_REMESSA", false},
    {"EXTENSAO_REMESSA", false}, {"PREFIXO_RETORNO", false}, {"EXTENSAO_RETORNO", false}, {"LOCAL_PAGAMENTO", false},
    {"PREFIXO_BOLETO", false},
};

// Every position of a cheque's items a new bank starts with at 0 (the due-date caption's stay
// empty: the printer skips it then).
const char* const kPosicoesCheque[] = {
    "QUANTIDADE_LINHAS", "LARGURA", "QUANTIDADE_CHEQUES", "IMPRESSAO_OITAVOS", "LINHA_VALOR", "COLUNA_VALOR",
    "LINHA_EXTENSO1", "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2", "LINHA_NOMINAL", "COLUNA_NOMINAL",
    "LINHA_DATA", "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2",
    "COLUNA_EXTENSO2_CHEQUE2", "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2",
    "COLUNA_VALOR_CHEQUE3", "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3",
    "COLUNA_DATA_CHEQUE3", "COLUNA_ANO_CHEQUE3",
};

// Each entry becomes one counting subselect in DependentesDoBanco. The condition stands alone
// after WHERE, so its OR needs no parentheses; adding a further AND to that template would require
// them.
struct TTabelaDependente {
    const char* Tabela;
    const char* Condicao;  // over :CODIGO_BANCO
    // Used when the count is exactly 1; any other count takes the plural.
    const char* Singular;
    const char* Plural;
};

// The rows that name a bank by its code. A bank's code is its identity at the clearing house:
// what these rows (and the files already sent) say of the bank would change with it.
const TTabelaDependente kDependentes[] = {
    {"KORVU_FIN.AGENCIA", "CODIGO_BANCO = :CODIGO_BANCO", "agência", "agências"},
    {"KORVU_FIN.CONTA_CORRENTE", "CODIGO_BANCO = :CODIGO_BANCO", "conta corrente", "contas correntes"},
    {"KORVU_FIN.TIPO_CODBAR", "CODIGO_BANCO = :CODIGO_BANCO", "tipo de código de barras", "tipos de código de barras"},
    {"KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO", "CODIGO_BANCO = :CODIGO_BANCO", "regra de histórico do extrato",
     "regras de histórico do extrato"},
    {"KORVU_FIN.BANCO_PRODUTO_FINANCEIRO", "CODIGO_BANCO = :CODIGO_BANCO", "produto financeiro", "produtos financeiros"},
    {"KORVU_FIN.TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO_MODALIDADE = :CODIGO_BANCO OR CODIGO_BANCO_FORNECEDOR = :CODIGO_BANCO",
     "modalidade de pagamento", "modalidades de pagamento"},
    {"KORVU_FIN.TITULO_PAGAR", "CODIGO_BANCO = :CODIGO_BANCO OR CODIGO_BANCO_FORNECEDOR = :CODIGO_BANCO", "título a pagar",
     "títulos a pagar"},
    {"KORVU_FIN.TITULO_RECEBER", "CODIGO_BANCO = :CODIGO_BANCO", "título a receber", "títulos a receber"},
    {"KORVU_MAT.FORNECEDOR", "CODIGO_BANCO = :CODIGO_BANCO", "fornecedor", "fornecedores"},
    {"KORVU_FIN.CONTA_CORRENTE_ENTIDADE", "CODIGO_BANCO = :CODIGO_BANCO", "conta bancária de favorecido", "contas bancárias de favorecidos"},
    {"KORVU_FIN.ESPECIE_COBRANCA", "CODIGO_BANCO = :CODIGO_BANCO", "espécie de cobrança", "espécies de cobrança"},
    {"KORVU_FIN.INSTRUCAO_BANCO", "CODIGO_BANCO = :CODIGO_BANCO", "instrução de cobrança", "instruções de cobrança"},
    {"KORVU_FIN.OCORRENCIA_RETORNO", "CODIGO_BANCO = :CODIGO_BANCO", "ocorrência de retorno", "ocorrências de retorno"},
};

// The labels contain accented letters, so the literals are read as UTF-8 and not as Latin-1.
QString texto(const char* s) { return QString::fromUtf8(s); }

// A value changed by this edit (a new row: any value).
bool alterado(const TField& f) { return f.AsString() != TField::VariantToString(f.OldValue(), f.DataType); }

// Gives an empty text both for a missing bank and for one without a name, so it can't serve as an
// existence test; bancoExiste does that.
QString nomeBanco(const QString& databaseName, const QVariant& codigo)
{
    TQuery q;
    q.DatabaseName = databaseName;
    q.SetSQLText(QStringLiteral("/*PRG# 3466*/ SELECT NOME FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).Value = codigo;
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString();
}

bool bancoExiste(const QString& databaseName, const QVariant& codigo)
{
    TQuery q;
    q.DatabaseName = databaseName;
    q.SetSQLText(QStringLiteral("/*PRG# 3466*/ SELECT 1 FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).Value = codigo;
    q.Open();
    return !q.IsEmpty();
}

// The name is added only if there is one, so the message ends in "o banco 237 (NOME)." or just "o
// banco 237.". Both values go into one arg call, so a percent sign inside a name isn't taken for a
// placeholder.
void recusaCodigoExistente(const QString& databaseName, const TField& codigo)
{
    if (!bancoExiste(databaseName, codigo.Value()))
        return;
    const QString nome = nomeBanco(databaseName, codigo.Value());
    throw Exception(QStringLiteral("Operação não permitida! Já existe o banco %1%2.")
                        .arg(codigo.AsString(), nome.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nome)));
}

// The caller supplies the start of the sentence in acao and this adds the reason, as in "O banco
// 237 não pode ser excluído: ele é usado por 2 agências.". Returns quietly when nothing refers to
// the bank.
void recusaDependentes(const QString& databaseName, const QVariant& codigo, const QString& acao)
{
    const QList<TDependenteBanco> d = DependentesDoBanco(databaseName, codigo);
    if (d.isEmpty())
        return;
    throw Exception(QStringLiteral("Operação não permitida! %1: ele é usado por %2.").arg(acao, DescreveDependentes(d)));
}

}  // namespace regras_banco


// VerificaLinhaBanco compares with these texts exactly, including the space, and lists them in its
// error message.
const QStringList& LeiautesPagFor()
{
    static const QStringList l{QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
                               QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600")};
    return l;
}

// Holds more names than EscritoresPagamento uses, for example
// ex_gera_pagamento_eletronico_cnab240. A name accepted here therefore needn't belong to a bank
// and layout pair that EscritorDoBanco finds.
const QStringList& ExportacoesRemessa()
{
    static const QStringList l{
        QStringLiteral("ex_gera_pagamento_eletronico_bradesco"),   QStringLiteral("ex_gera_pagamento_eletronico_bradesco_v2"),
        QStringLiteral("ex_gera_pagamento_eletronico_safra"),      QStringLiteral("ex_gera_pagamento_eletronico_citibank"),
        QStringLiteral("ex_gera_pagamento_eletronico_unibanco"),   QStringLiteral("ex_gera_pagamento_eletronico_brasil"),
        QStringLiteral("ex_gera_pagamento_eletronico_hsbc"),       QStringLiteral("ex_gera_pagamento_eletronico_itau"),
        QStringLiteral("ex_gera_pagamento_eletronico_real"),       QStringLiteral("ex_gera_pagamento_eletronico_santander"),
        QStringLiteral("ex_gera_pagamento_eletronico_bradescocnab240"), QStringLiteral("ex_gera_pagamento_eletronico_cnab240"),
    };
    return l;
}

const QStringList& ExportacoesRetorno()
{
    static const QStringList l{
        QStringLiteral("ex_processar_retorno_bradesco"), QStringLiteral("ex_processar_retorno_bradescocnab240"),
        QStringLiteral("ex_processar_retorno_brasil"),   QStringLiteral("ex_processar_retorno_cnab240"),
        QStringLiteral("ex_processar_retorno_hsbc"),     QStringLiteral("ex_processar_retorno_itau"),
        QStringLiteral("ex_processar_retorno_real"),     QStringLiteral("ex_processar_retorno_safra"),
        QStringLiteral("ex_processar_retorno_santander"), QStringLiteral("ex_processar_retorno_unibanco"),
    };
    return l;
}

// An exact comparison that respects case and doesn't trim. An empty name is not valid here, so
// VerificaLinhaBanco trims the value and skips blank ones before asking.
bool ExportacaoRemessaValida(const QString& nome) { return ExportacoesRemessa().contains(nome); }

bool ExportacaoRetornoValida(const QString& nome) { return ExportacoesRetorno().contains(nome); }

// Pairs a bank number and a layout with the export that writes the payment file and the one that
// reads its return. The list is built on the first call and shared afterwards, so the returned
// reference stays valid.
const QList<TEscritorPagamento>& EscritoresPagamento()
{
    static const QList<TEscritorPagamento> l = [] {
        const struct {
            int banco;
            const char* leiaute;
            const char* exportacao;
            // Empty when the entry has no return routine, as for 745; a caller has to test for
            // that before using the name.
            const char* retorno;
        } escritores[] = {
            {237, "CNAB 500", "ex_gera_pagamento_eletronico_bradesco", "ex_processar_retorno_bradesco"},
            {237, "CNAB 240", "ex_gera_pagamento_eletronico_bradescocnab240", "ex_processar_retorno_bradescocnab240"},
            {341, "CNAB 240", "ex_gera_pagamento_eletronico_itau", "ex_processar_retorno_itau"},
            {1, "CNAB 240", "ex_gera_pagamento_eletronico_brasil", "ex_processar_retorno_brasil"},
            {356, "CNAB 240", "ex_gera_pagamento_eletronico_real", "ex_processar_retorno_real"},
            {399, "CNAB 240", "ex_gera_pagamento_eletronico_hsbc", "ex_processar_retorno_hsbc"},
            {745, "CNAB 600", "ex_gera_pagamento_eletronico_citibank", ""},
            {409, "CNAB 320", "ex_gera_pagamento_eletronico_unibanco", "ex_processar_retorno_unibanco"},
            {422, "CNAB 400", "ex_gera_pagamento_eletronico_safra", "ex_processar_retorno_safra"},
        };
        QList<TEscritorPagamento> r;
        for (const auto& e : escritores)
            r.append({e.banco, QString::fromLatin1(e.leiaute), QString::fromLatin1(e.exportacao), QString::fromLatin1(e.retorno)});
        return r;
    }();
    return l;
}

// Both parts must match: 237 with "CNAB 240" gives the second entry, while 237 with "CNAB 400"
// gives nullopt, although that layout exists for another bank.
std::optional<TEscritorPagamento> EscritorDoBanco(int banco, const QString& leiaute)
{
    for (const TEscritorPagamento& e : EscritoresPagamento())
        if (e.Banco == banco && e.Leiaute == leiaute)
            return e;
    return std::nullopt;
}

// Keeps the order of the table, so 237 gives "CNAB 500" and then "CNAB 240". A bank without a
// writer gives an empty list.
QStringList LeiautesDoBanco(int banco)
{
    QStringList l;
    for (const TEscritorPagamento& e : EscritoresPagamento())
        if (e.Banco == banco)
            l << e.Leiaute;
    return l;
}

// The conversion to int drops the fraction before the lower limit applies: 12.9 gives 12, while
// 0.9 becomes 0 and then 1, as does any negative number.
int NumeroInicialRemessa(const QVariant& valor)
{
    const int n = int(TField::VariantToDouble(valor));
    return n < 1 ? 1 : n;
}

// Keeps the first eight ASCII digits and drops everything else, so "12.345.678-90" gives
// "12345678". Shorter input isn't padded: "12-3" gives "123", so the result can have fewer than
// eight digits or be empty.
QString FiltraCodigoISPB(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9' && digitos.size() < 8)
            digitos += c;
    return digitos;
}

// The first text is the field name that CampoLeiauteCodigoBarras accepts, the second the
// description shown beside it. Both also go into SQL literals in SqlCamposLeiauteCodigoBarras, so
// an entry mustn't contain an apostrophe.
const QList<TCampoCodigoBarras>& CamposLeiauteCodigoBarras()
{
    static const QList<TCampoCodigoBarras> l{
        {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco")},
        {QStringLiteral("MOEDA"), QStringLiteral("Moeda")},
        {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("Dígito Verificador")},
        {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator de Vencimento")},
        {QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor do Documento")},
        {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre")},
        {QStringLiteral("CARTEIRA"), QStringLiteral("Carteira")},
        {QStringLiteral("NOSSO_NUMERO"), QStringLiteral("Nosso Número")},
        {QStringLiteral("CODIGO_EMPRESA_LOCAL"), QStringLiteral("Código da Empresa")},
    };
    return l;
}

// Compares the field name only, exactly and with case; the description is not accepted in its
// place.
bool CampoLeiauteCodigoBarras(const QString& nome)
{
    for (const TCampoCodigoBarras& c : CamposLeiauteCodigoBarras())
        if (c.Nome == nome)
            return true;
    return false;
}

QString SqlCamposLeiauteCodigoBarras()
{
    // Fixed names of this list only, never a typed text.
    QStringList linhas;
    for (const TCampoCodigoBarras& c : CamposLeiauteCodigoBarras())
        linhas << QStringLiteral("SELECT '%1' \"Nome do Campo\", '%2' \"Descrição\" FROM DUAL").arg(c.Nome, c.Descricao);
    // Yields one row per field without needing a table: SELECT 'MOEDA' "Nome do Campo", 'Moeda'
    // "Descrição" FROM DUAL, joined to the next by UNION ALL.
    return QStringLiteral("/*PRG# 3496*/ ") + linhas.join(QStringLiteral(" UNION ALL "));
}

// Counts all dependent tables in a single query that returns one row, with one column per table
// named Q0, Q1 and so on. Only tables with at least one row reach the result, in the order of
// kDependentes; an empty list means the bank is unused.
QList<TDependenteBanco> DependentesDoBanco(const QString& databaseName, const QVariant& codigoBanco)
{
    QStringList colunas;
    int i = 0;
    // For the first table this gives (SELECT COUNT(*) FROM KORVU_FIN.AGENCIA WHERE CODIGO_BANCO =
    // :CODIGO_BANCO) Q0. A row that matches both sides of an OR condition still counts once.
    for (const regras_banco::TTabelaDependente& t : regras_banco::kDependentes)
        colunas << QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE %2) Q%3").arg(regras_banco::texto(t.Tabela), regras_banco::texto(t.Condicao)).arg(i++);
    TQuery q;
    q.DatabaseName = databaseName;
    q.SetSQLText(QStringLiteral("/*PRG# 3466*/ SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL"));
    // The parameter name recurs in every subselect and is assigned here once, so a new condition
    // has to use the same name.
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).Value = codigoBanco;
    q.Open();
    QList<TDependenteBanco> r;
    // Restarts the numbering; this loop must walk the table in the same order as the first, or
    // counts would be paired with the wrong labels.
    i = 0;
    for (const regras_banco::TTabelaDependente& t : regras_banco::kDependentes) {
        const int n = q.FieldByName(QStringLiteral("Q%1").arg(i++)).AsInteger();
        if (n > 0)
            r.append({regras_banco::texto(t.Plural), regras_banco::texto(t.Singular), n});
    }
    return r;
}

// Joins the counts into a phrase: three entries give "2 agências, 1 conta corrente e 5
// fornecedores". A single entry stands alone, and an empty list gives an empty text.
QString DescreveDependentes(const QList<TDependenteBanco>& dependentes)
{
    QStringList partes;
    for (const TDependenteBanco& d : dependentes)
        partes << QStringLiteral("%1 %2").arg(d.Quantidade).arg(d.Quantidade == 1 ? d.Singular : d.Descricao);
    if (partes.size() < 2)
        return partes.join(QString());
    // Taken out before the join, so that the last part follows " e " and not a comma.
    const QString ultima = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

// Builds the list's SELECT from kColunas plus the number and name of the linked current account.
// The left join keeps banks that have no account.
QString SqlBanco()
{
    QStringList colunas;
    for (const regras_banco::TColunaBanco& c : regras_banco::kColunas)
        colunas << QStringLiteral("B.") + QLatin1String(c.Nome);
    // Both tables have a NOME column, so the account's gets an alias; the outer SELECT * needs
    // distinct names.
    colunas << QStringLiteral("C.NUMERO_CONTA") << QStringLiteral("C.NOME NOME_CONTA_CORRENTE");
    // Because the join sits inside the subselect X, a condition or order placed at the marked
    // spots can use plain column names and the alias NOME_CONTA_CORRENTE.
    return QStringLiteral("/*PRG# 3466*/ SELECT * FROM (\n"
                          "SELECT %1\n"
                          "  FROM KORVU_FIN.BANCO B\n"
                          "  LEFT JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
                          ") X\n"
                          "/* Clausula WHERE */\n"
                          "/* Clausula ORDER BY */\n"
                          "ORDER BY CODIGO_BANCO")
        .arg(colunas.join(QStringLiteral(", ")));
}

// Runs before each post of a query set up by PreparaQueryBanco. It may correct the row's first
// remittance number, and it throws to refuse the post. The layout and routine names are checked
// only if this edit changed them, so a bank that already holds a value outside the lists can still
// be saved after other edits.
void VerificaLinhaBanco(TDataSet& banco, const QString& databaseName)
{
    auto campo = [&banco](const char* nome) -> TField& { return banco.FieldByName(QString::fromLatin1(nome)); };
    // Corrected without a message: 0 or a negative number becomes 1, the same lower limit as in
    // NumeroInicialRemessa.
    TField& numero = campo("NUMERO_INICIAL_REMESSA_PAGFOR");
    if (numero.AsInteger() < 1)
        numero.SetAsInteger(1);

    TField& leiaute = campo("LEIAUTE_PAGFOR");
    if (regras_banco::alterado(leiaute) && !leiaute.AsString().isEmpty() && !LeiautesPagFor().contains(leiaute.AsString()))
        throw Exception(QStringLiteral("Leiaute de pagamento inválido: \"%1\". Escolha um destes: %2.")
                            .arg(leiaute.AsString(), LeiautesPagFor().join(QStringLiteral(", "))));
    // The host calls the export the row names: only the module's own are stored.
    TField& remessa = campo("REMESSA_PAGAMENTO_ELETRONICO");
    if (regras_banco::alterado(remessa) && !remessa.AsString().trimmed().isEmpty() && !ExportacaoRemessaValida(remessa.AsString().trimmed()))
        throw Exception(QStringLiteral("A rotina de remessa \"%1\" não existe no módulo. Escolha uma rotina da lista.").arg(remessa.AsString()));
    TField& retorno = campo("RETORNO_PAGAMENTO_ELETRONICO");
    if (regras_banco::alterado(retorno) && !retorno.AsString().trimmed().isEmpty() && !ExportacaoRetornoValida(retorno.AsString().trimmed()))
        throw Exception(QStringLiteral("A rotina de retorno \"%1\" não existe no módulo. Escolha uma rotina da lista.").arg(retorno.AsString()));

    TField& codigo = campo("CODIGO_BANCO");
    // The embedded database would number a bank without a code by itself.
    if (codigo.IsNull())
        throw Exception(QStringLiteral("Informe o código do banco."));
    // A new row has no earlier code to compare with and no dependents to protect, so a free code
    // is enough.
    if (banco.State() == dsInsert) {
        regras_banco::recusaCodigoExistente(databaseName, codigo);
        return;
    }
    // Compared as numbers, so a different spelling of the same code isn't taken for a change.
    // Going from 237 to 238 requires that 238 is free and that nothing refers to 237.
    const QVariant antigo = codigo.OldValue();
    if (!antigo.isNull() && TField::VariantToDouble(antigo) != codigo.AsFloat()) {
        regras_banco::recusaCodigoExistente(databaseName, codigo);
        // Looks for the old code, since that is the one the dependent rows hold.
        regras_banco::recusaDependentes(databaseName, antigo,
                          QStringLiteral("O código do banco %1 não pode ser alterado").arg(TField::VariantToString(antigo, codigo.DataType)));
    }
}

// Expects DatabaseName to be set on the query already, because the update object copies it here.
// Posted rows stay in the query's cache until the updates are applied; the three statements below
// then write them.
void PreparaQueryBanco(TQuery& q)
{
    q.SetSQLText(SqlBanco());
    q.CachedUpdates = true;
    auto* upd = new TUpdateSQL(&q);
    upd->setObjectName(QStringLiteral("UpdateSQL1"));
    upd->DatabaseName = q.DatabaseName;
    // The three lists grow together, so that the column names and the values of the INSERT stay in
    // step.
    QStringList gravadas, parametros, atribuicoes;
    for (const regras_banco::TColunaBanco& c : regras_banco::kColunas) {
        if (!c.Gravada)
            continue;
        const QString nome = QLatin1String(c.Nome);
        // Puts 1 in place of a null in both statements, so the UPDATE contains
        // NUMERO_INICIAL_REMESSA_PAGFOR = nvl(:NUMERO_INICIAL_REMESSA_PAGFOR,1). The other columns
        // are plain parameters named after themselves.
        const QString valor = nome == QLatin1String("NUMERO_INICIAL_REMESSA_PAGFOR") ? QStringLiteral("nvl(:%1,1)").arg(nome)
                                                                                     : u':' + nome;
        gravadas << nome;
        parametros << valor;
        atribuicoes << nome + QStringLiteral(" = ") + valor;
    }
    upd->InsertSQL = {QStringLiteral("/*PRG# 3466*/ INSERT INTO KORVU_FIN.BANCO (%1)").arg(gravadas.join(QStringLiteral(", "))),
                      QStringLiteral("VALUES (%1)").arg(parametros.join(QStringLiteral(", ")))};
    // CODIGO_BANCO is among the assigned columns, so the row has to be found by its old value;
    // with the new one, a changed code would match no row.
    upd->ModifySQL = {QStringLiteral("/*PRG# 3466*/ UPDATE KORVU_FIN.BANCO SET %1").arg(atribuicoes.join(QStringLiteral(", "))),
                      QStringLiteral("WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO")};
    upd->DeleteSQL = {QStringLiteral("/*PRG# 3466*/ DELETE FROM KORVU_FIN.BANCO"), QStringLiteral("WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO")};
    q.UpdateObject = upd;

    // Gives a new row its starting values. CODIGO_BANCO gets none, so the check before the post
    // refuses the row until the user enters a code.
    q.AfterInsert = [](TDataSet* ds) {
        auto campo = [ds](const char* nome) -> TField& { return ds->FieldByName(QString::fromLatin1(nome)); };
        campo("BANCO_CORRESPONDENTE").SetAsInteger(0);
        campo("TIPO_NUMERACAO_BOLETO").SetAsString(QStringLiteral("B"));
        campo("NUMERO_DOCUMENTO_BOLETO").SetAsString(QStringLiteral("T"));
        for (const char* p : regras_banco::kPosicoesCheque)
            campo(p).SetAsInteger(0);
        campo("ANO_QUANTIDADE_CASAS").SetAsInteger(4);
        campo("DESCRICAO_VENCIMENTO").SetAsString(QStringLiteral("BOM PARA "));
        campo("LEIAUTE_PAGFOR").SetAsString(QStringLiteral("CNAB 240"));
        campo("NUMERO_INICIAL_REMESSA_PAGFOR").SetAsInteger(1);
    };
    // The hook receives a plain TDataSet; the cast holds because it is attached only to q, which
    // is a TQuery. DatabaseName is read when the hook runs, not when it is set up.
    q.BeforePost = [](TDataSet* ds) { VerificaLinhaBanco(*ds, static_cast<TQuery*>(ds)->DatabaseName); };
    q.BeforeDelete = [](TDataSet* ds) {
        const TField& codigo = ds->FieldByName(QStringLiteral("CODIGO_BANCO"));
        // Throws before the row is removed, so a bank still in use stays in the list.
        regras_banco::recusaDependentes(static_cast<TQuery*>(ds)->DatabaseName, codigo.Value(),
                          QStringLiteral("O banco %1 não pode ser excluído").arg(codigo.AsString()));
    };
}
