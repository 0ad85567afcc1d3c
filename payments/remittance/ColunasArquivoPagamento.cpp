#include "payments/remittance/ColunasArquivoPagamento.h"

#include <QRegularExpression>

#include <vector>

namespace {

const char* const kTextoArquivo = "VARCHAR2(4000)";
const char* const kInteiroArquivo = "INTEGER";
const char* const kNumeroArquivo = "NUMBER(15,2)";
const char* const kSemAfinidadeArquivo = "";

// For these paying banks the supplier stands in for a favoured party the row does not name.
constexpr qint64 kBancosFornecedorFavorecido[] = {399, 341, 1};

// One column: its form on a payable row (a chain of sources, a constant or an expression) and on
// a transfer row, and the type both forms are given where one is a column and the other is not.
struct TColunaArquivoPagamento {
    const char* Nome;
    const char* Cadeia = nullptr;      // "M.A T.A F.B": the first source with a value
    const char* Constante = nullptr;   // a text every payable row has
    const char* Expressao = nullptr;   // SQL alone; "{COLUNA}" stands for that column's form
    const char* Transferencia = nullptr;
    const char* Tipo = nullptr;
    const char* Padrao = nullptr;      // the chain's value when no source has one ("0")
    bool Favorecido = false;           // the supplier's source only for the banks above
    // The sources are number columns, which hold no empty text: the chain is a COALESCE, which
    // reads each source once, not NVL, which the dialect makes a test of each against the empty text.
    bool Numeros = false;

    TColunaArquivoPagamento ComPadrao(const char* padrao) const { auto c = *this; c.Padrao = padrao; return c; }
    TColunaArquivoPagamento DoFavorecido() const { auto c = *this; c.Favorecido = true; return c; }
    TColunaArquivoPagamento DeNumeros() const { auto c = *this; c.Numeros = true; return c; }
};

TColunaArquivoPagamento cadeia(const char* nome, const char* fontes, const char* transferencia, const char* tipo = nullptr)
{
    TColunaArquivoPagamento c{nome};
    c.Cadeia = fontes;
    c.Transferencia = transferencia;
    c.Tipo = tipo;
    return c;
}

TColunaArquivoPagamento constante(const char* nome, const char* valor, const char* transferencia)
{
    TColunaArquivoPagamento c{nome};
    c.Constante = valor;
    c.Transferencia = transferencia;
    return c;
}

TColunaArquivoPagamento expressao(const char* nome, const char* sql, const char* transferencia, const char* tipo = nullptr)
{
    TColunaArquivoPagamento c{nome};
    c.Expressao = sql;
    c.Transferencia = transferencia;
    c.Tipo = tipo;
    return c;
}

// Payable rows: I item, T title, M its modality row, F supplier, BF payee bank.
// Transfer rows: X transfer, CD destination account, ED its company, BD its bank, CO paying account.
const std::vector<TColunaArquivoPagamento>& colunasArquivo()
{
    static const std::vector<TColunaArquivoPagamento> colunas{
        constante("TIPO", "D", "'T'"),
        expressao("SEQUENCIAL_ITEM_PAGAMENTO", "I.SEQUENCIAL_ITEM_PAGAMENTO", "X.SEQUENCIAL_ITEM_PAGAMENTO"),
        cadeia("SEQUENCIAL_TITULO_PAGAR", "T.SEQUENCIAL_TITULO_PAGAR", "0", kInteiroArquivo),
        cadeia("CODIGO_FORNECEDOR", "T.CODIGO_FORNECEDOR", "ED.CODIGO_EMPRESA"),
        cadeia("NUMERO_TITULO", "T.NUMERO_TITULO", "SUBSTR(X.DOCUMENTO || '/' || X.COMPLEMENTO, 1, 35)", kTextoArquivo),
        cadeia("NUMERO_TITULO_BANCO", "T.NUMERO_TITULO_BANCO", "NULL", kTextoArquivo),
        cadeia("ORIGEM", "T.ORIGEM", "'X'", kTextoArquivo),
        cadeia("OBSERVACAO_PAGFOR", "T.OBSERVACAO_PAGFOR", "NULL", kTextoArquivo),
        cadeia("MODALIDADE_PAGAMENTO", "M.MODALIDADE_PAGAMENTO T.MODALIDADE_PAGAMENTO", "X.MODALIDADE_PAGAMENTO", kTextoArquivo),
        cadeia("DESCRICAO_MODALIDADE", "M.DESCRICAO_MODALIDADE", "'TRANSFERENCIA'", kTextoArquivo),
        expressao("FINALIDADE_DOC", "TO_CHAR(NVL(M.FINALIDADE_DOC, T.FINALIDADE_DOC))", "TO_CHAR(X.FINALIDADE_DOC)"),
        cadeia("TIPO_DOCUMENTO", "M.TIPO_DOCUMENTO T.TIPO_DOCUMENTO", "'01'"),
        cadeia("CAMPO_LIVRE", "M.CAMPO_LIVRE T.CAMPO_LIVRE", "X.TIPO_DOCUMENTO", kTextoArquivo),
        cadeia("INSTRUCAO", "M.INSTRUCAO T.INSTRUCAO", "NULL"),
        cadeia("CARTEIRA", "M.CARTEIRA T.CARTEIRA", "NULL"),
        cadeia("NOSSO_NUMERO", "M.NOSSO_NUMERO T.NOSSO_NUMERO", "NULL"),
        cadeia("FATOR_VENCIMENTO", "M.FATOR_VENCIMENTO T.FATOR_VENCIMENTO", "NULL"),
        cadeia("DIGITO_CODIGO_BARRA", "M.DIGITO_CODIGO_BARRA T.DIGITO_CODIGO_BARRA", "NULL"),
        expressao("CODIGO_INDICE", "CASE WHEN COALESCE(M.CODIGO_INDICE, 1) = 1 THEN 9 ELSE M.CODIGO_INDICE END", "9"),
        cadeia("MOEDA", "M.MOEDA", "NULL", kTextoArquivo),
        cadeia("CODIGO_BARRA_BOLETO", "M.CODIGO_BARRA_BOLETO", "NULL", kTextoArquivo),
        cadeia("LINHA_DIGITAVEL_BOLETO", "M.LINHA_DIGITAVEL_BOLETO", "NULL", kTextoArquivo),
        cadeia("CODIGO_RASTREAMENTO", "M.CODIGO_RASTREAMENTO", "NULL", kTextoArquivo),
        cadeia("RECONHECIMENTO_DIVIDA", "M.RECONHECIMENTO_DIVIDA", "NULL", kTextoArquivo),
        cadeia("CODIGO_MOTIVO_ALEGACAO", "M.CODIGO_MOTIVO_ALEGACAO", "NULL", kTextoArquivo),
        expressao("HORA_CONSULTA_SALDO", "TO_CHAR(M.HORA_CONSULTA_SALDO, 'HH24MI')", "NULL"),
        cadeia("CODIGO_COMPENSACAO", "M.CODIGO_COMPENSACAO", "X.CODIGO_COMPENSACAO"),
        cadeia("CODIGO_FILIAL", "M.CODIGO_FILIAL", "NULL", kTextoArquivo),
        cadeia("INDICATIVO_FORMA_PAGAMENTO", "M.INDICATIVO_FORMA_PAGAMENTO", "'1'", kTextoArquivo),
        cadeia("COMP_TIPO_SERVICO", "M.COMP_TIPO_SERVICO", "NULL", kTextoArquivo),
        // Payee's bank account: the modality row's, else the title's, else the supplier's.
        cadeia("CODIGO_BANCO_FORNECEDOR", "M.CODIGO_BANCO_FORNECEDOR T.CODIGO_BANCO_FORNECEDOR F.CODIGO_BANCO", "CD.CODIGO_BANCO", kInteiroArquivo)
            .DeNumeros(),
        expressao("NOME_BANCO_FORNECEDOR", "BF.NOME", "BD.NOME"),
        expressao("CODIGO_ISPB", "BF.CODIGO_ISPB", "BD.CODIGO_ISPB"),
        cadeia("CODIGO_AGENCIA_FORNECEDOR", "M.CODIGO_AGENCIA_FORNECEDOR T.CODIGO_AGENCIA_FORNECEDOR F.CODIGO_AGENCIA", "CD.CODIGO_AGENCIA",
               kTextoArquivo),
        cadeia("DIGITO_AGENCIA_FORNECEDOR", "M.DIGITO_AGENCIA_FORNECEDOR T.DIGITO_AGENCIA_FORNECEDOR F.DIGITO_AGENCIA", "CD.DIGITO_AGENCIA",
               kTextoArquivo),
        cadeia("CONTA_CORRENTE", "M.CONTA_CORRENTE_FORNECEDOR T.CONTA_CORRENTE_FORNECEDOR F.CONTA_CORRENTE_FORNECEDOR", "CD.NUMERO_CONTA",
               kTextoArquivo),
        cadeia("DIGITO_CONTA_CORRENTE", "M.DIGITO_CONTA_FORNECEDOR T.DIGITO_CONTA_FORNECEDOR F.DIGITO_CONTA_CORRENTE", "CD.DIGITO_CONTA",
               kTextoArquivo),
        expressao("CONTA_CORRENTE_HSBC",
                  "CASE WHEN LENGTH(NVL(M.DIGITO_CONTA_FORNECEDOR, F.DIGITO_CONTA_CORRENTE)) > 1"
                  " THEN NVL(M.CONTA_CORRENTE_FORNECEDOR, F.CONTA_CORRENTE_FORNECEDOR) || SUBSTR(NVL(M.DIGITO_CONTA_FORNECEDOR, F.DIGITO_CONTA_CORRENTE), 1, "
                  "LENGTH(NVL(M.DIGITO_CONTA_FORNECEDOR, F.DIGITO_CONTA_CORRENTE)) - 1)"
                  " ELSE NVL(M.CONTA_CORRENTE_FORNECEDOR, F.CONTA_CORRENTE_FORNECEDOR) END",
                  "CASE WHEN LENGTH(CD.DIGITO_CONTA) > 1 THEN CD.NUMERO_CONTA || SUBSTR(CD.DIGITO_CONTA, 1, LENGTH(CD.DIGITO_CONTA) - 1) ELSE CD.NUMERO_CONTA END"),
        expressao("DIGITO_CONTA_CORRENTE_HSBC",
                  "CASE WHEN LENGTH(NVL(M.DIGITO_CONTA_FORNECEDOR, F.DIGITO_CONTA_CORRENTE)) > 1"
                  " THEN SUBSTR(NVL(M.DIGITO_CONTA_FORNECEDOR, F.DIGITO_CONTA_CORRENTE), LENGTH(NVL(M.DIGITO_CONTA_FORNECEDOR, F.DIGITO_CONTA_CORRENTE)), 1)"
                  " ELSE NVL(M.DIGITO_CONTA_FORNECEDOR, F.DIGITO_CONTA_CORRENTE) END",
                  "CASE WHEN LENGTH(CD.DIGITO_CONTA) > 1 THEN SUBSTR(CD.DIGITO_CONTA, LENGTH(CD.DIGITO_CONTA), 1) ELSE CD.DIGITO_CONTA END"),
        expressao("TIPO_CONTA",
                  // A null type, the most common, is known before the routines that would give null too.
                  "CASE WHEN M.CODIGO_BANCO_MODALIDADE = 33 THEN M.TIPO_CONTA WHEN M.TIPO_CONTA IS NULL THEN NULL"
                  " WHEN M.TIPO_CONTA = 'CC' THEN '1'"
                  " WHEN M.TIPO_CONTA = 'PP' THEN '2'"
                  " WHEN TRANSLATE(M.TIPO_CONTA, '0123456789', '0000000000') = RPAD('0', LENGTH(M.TIPO_CONTA), '0')"
                  " THEN TO_CHAR(TO_NUMBER(M.TIPO_CONTA)) ELSE M.TIPO_CONTA END",
                  "'1'"),
        cadeia("TIPO_CONTA_TITULO_PAGAR", "T.TIPO_CONTA M.TIPO_CONTA", "NULL"),
        // Supplier (for a transfer: the company that owns the destination account).
        cadeia("RAZAO_SOCIAL_FORNECEDOR", "F.RAZAO_SOCIAL", "ED.RAZAO_SOCIAL"),
        cadeia("TIPO_PESSOA", "F.TIPO_PESSOA", "'J'", kTextoArquivo),
        cadeia("CGC_FORNECEDOR", "F.CGC", "ED.CNPJ"),
        expressao("CPF_FORNECEDOR", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(F.CGC)", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(ED.CNPJ)"),
        expressao("ENDERECO_FORNECEDOR", "F.ENDERECO || ' ' || F.NUMERO", "ED.ENDERECO || ' ' || ED.NUMERO"),
        cadeia("BAIRRO_FORNECEDOR", "F.BAIRRO", "ED.BAIRRO"),
        cadeia("CIDADE_FORNECEDOR", "F.CIDADE", "ED.CIDADE"),
        cadeia("UF_FORNECEDOR", "F.UF", "ED.UF"),
        cadeia("CEP_FORNECEDOR", "F.CEP", "ED.CEP"),
        cadeia("FONE_FORNECEDOR", "F.FONE", "ED.TELEFONE"),
        cadeia("EMAIL_FORNECEDOR", "F.EMAIL", "ED.EMAIL"),
        // Favoured party.
        cadeia("RAZAO_SOCIAL_FAVORECIDO", "M.RAZAO_SOCIAL_FAVORECIDO T.RAZAO_SOCIAL_FAVORECIDO F.RAZAO_SOCIAL", "NULL").DoFavorecido(),
        cadeia("TIPO_PESSOA_FAVORECIDO", "M.TIPO_PESSOA_FAVORECIDO T.TIPO_PESSOA_FAVORECIDO F.TIPO_PESSOA", "NULL").DoFavorecido(),
        cadeia("CNPJ_FAVORECIDO", "M.CNPJ_CPF_FAVORECIDO T.CNPJ_CPF_FAVORECIDO F.CGC", "NULL").DoFavorecido(),
        expressao("CPF_FAVORECIDO", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR({CNPJ_FAVORECIDO})", "NULL"),
        expressao("INFORMACAO_PIX",
                  "LPAD(NVL(KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.SOMENTE_DIGITOS(NVL(M.CNPJ_CPF_FAVORECIDO, F.CGC)), '0'), 14, '0') || BF.CODIGO_ISPB || "
                  "M.TIPO_CONTA",
                  "NULL"),
        cadeia("TIPO_CHAVE", "M.TIPO_CHAVE F.TIPO_CHAVE", "NULL"),
        cadeia("CHAVE_PIX", "M.CHAVE_PIX F.CHAVE_PIX", "NULL"),
        cadeia("PIX_QRCODE", "M.PIX_QRCODE", "NULL", kTextoArquivo),
        // Boleto payer and drawer.
        cadeia("RAZAO_SOCIAL_PAGADOR", "M.RAZAO_SOCIAL_PAGADOR", "NULL", kTextoArquivo),
        cadeia("TIPO_PESSOA_PAGADOR", "M.TIPO_PESSOA_PAGADOR", "NULL", kTextoArquivo),
        cadeia("CNPJ_CPF_PAGADOR", "M.CNPJ_CPF_PAGADOR", "NULL", kTextoArquivo),
        cadeia("RAZAO_SOCIAL_SACADOR", "M.RAZAO_SOCIAL_SACADOR", "NULL", kTextoArquivo),
        cadeia("TIPO_PESSOA_SACADOR", "M.TIPO_PESSOA_SACADOR", "NULL", kTextoArquivo),
        cadeia("CNPJ_CPF_SACADOR", "M.CNPJ_CPF_SACADOR", "NULL", kTextoArquivo),
        // Dates.
        expressao("DATA_EMISSAO", "TO_CHAR(T.DATA_EMISSAO, 'YYYYMMDD')", "'00000000'"),
        expressao("DATA_VENCIMENTO",
                  "CASE WHEN M.CODIGO_BANCO_MODALIDADE = 399 THEN TO_CHAR(T.DATA_VENCIMENTO, 'DDMMYYYY') ELSE TO_CHAR(T.DATA_VENCIMENTO, 'YYYYMMDD') END",
                  "CASE WHEN CO.CODIGO_BANCO = 399 THEN TO_CHAR(TO_DATE(:DATA_PAGAMENTO, 'YYYY-MM-DD'), 'DDMMYYYY')"
                  " ELSE TO_CHAR(TO_DATE(:DATA_PAGAMENTO, 'YYYY-MM-DD'), 'YYYYMMDD') END"),
        expressao("DATA_VENCIMENTO_SEM_FORMATO", "T.DATA_VENCIMENTO", "TO_DATE(:DATA_PAGAMENTO, 'YYYY-MM-DD')", kSemAfinidadeArquivo),
        expressao("DATA_VENCIMENTO_ORIGINAL", "T.DATA_VENCIMENTO_ORIGINAL", "TO_DATE(:DATA_PAGAMENTO, 'YYYY-MM-DD')", kSemAfinidadeArquivo),
        expressao("DATA_PAGAMENTO_SEM_FORMATO", "TO_DATE(:DATA_PAGAMENTO, 'YYYY-MM-DD')", "TO_DATE(:DATA_PAGAMENTO, 'YYYY-MM-DD')"),
        expressao("DATA_DESCONTO", "TO_CHAR(T.DATA_DESCONTO, 'YYYYMMDD')", "'00000000'"),
        // A transfer has none of these dates: a null that is a date (a bare NULL of a derived
        // table is a text on the server, and a text and a date make no UNION there).
        expressao("DATA_DESCONTO1", "T.DATA_DESCONTO", "TO_DATE(NULL)", kSemAfinidadeArquivo),
        expressao("DATA_VENCIMENTO_BOLETO", "M.DATA_VENCIMENTO_BOLETO", "TO_DATE(NULL)", kSemAfinidadeArquivo),
        expressao("DATA_PAGAMENTO_BOLETO", "M.DATA_PAGAMENTO_BOLETO", "TO_DATE(NULL)", kSemAfinidadeArquivo),
        expressao("DIAS_ATRASO", "KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(T.DATA_VENCIMENTO_ORIGINAL, :DATA_PAGAMENTO)", "0"),
        // Amounts: VALOR_BRUTO is what the bank moves (the modality row's value).
        cadeia("VALOR_BRUTO", "M.VALOR T.VALOR", "X.VALOR", kNumeroArquivo).DeNumeros(),
        cadeia("VALOR_DOCUMENTO", "M.VALOR_DOCUMENTO", "0").ComPadrao("0").DeNumeros(),
        // What the title's other modality rows still on their way to the bank pay (items neither
        // paid nor rejected): the part of the title this row does not pay.
        expressao("VALOR_OUTRAS_MODALIDADES",
                  "(SELECT COALESCE(SUM(M2.VALOR), 0) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I2"
                  " JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M2 ON M2.ID_TITULO_PAGAR_MODALIDADE = I2.ID_TITULO_PAGAR_MODALIDADE"
                  " WHERE I2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND I2.SEQUENCIAL_ITEM_PAGAMENTO <> I.SEQUENCIAL_ITEM_PAGAMENTO"
                  " AND NVL(I2.RETORNO, 'E') NOT IN ('O', 'R'))",
                  "0", kNumeroArquivo),
        // Whether the title is in the national currency. A title in another one is owed in that
        // currency, while its row pays reais at the day's rate: neither amount below is in reais,
        // so both are null and the row goes as the bank's rule reckons it.
        expressao("TITULO_MOEDA_NACIONAL",
                  "CASE WHEN T.CODIGO_INDICE IS NULL OR T.CODIGO_INDICE = NVL((SELECT MAX(CK.MOEDA_NACIONAL) FROM KORVU.CONFIG_KORVU CK),"
                  " T.CODIGO_INDICE) THEN 1 ELSE 0 END",
                  "1", kInteiroArquivo),
        // The row's document value: what is left of the title's value (its value less the
        // principal already paid) less the other rows; and what the row owes on the payment date
        // by the payables routine (with fine, interest, discounts, rebate and fee), less the
        // other rows. The file check refuses a row whose value is not the amount due.
        expressao("VALOR_NOMINAL_TITULO",
                  "CASE WHEN {TITULO_MOEDA_NACIONAL} = 1 THEN"
                  " T.VALOR - KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, TO_DATE(:DATA_PAGAMENTO, 'YYYY-MM-DD'), NULL)"
                  " - {VALOR_OUTRAS_MODALIDADES} END",
                  "X.VALOR", kNumeroArquivo),
        // A settled title has its own message ("Título já está liquidado!") and no amount due.
        expressao("VALOR_DEVIDO",
                  "CASE WHEN T.DATA_BAIXA IS NULL AND {TITULO_MOEDA_NACIONAL} = 1 THEN"
                  " KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TO_DATE(:DATA_PAGAMENTO, 'YYYY-MM-DD'))"
                  " - {VALOR_OUTRAS_MODALIDADES} END",
                  "X.VALOR", kNumeroArquivo),
        cadeia("ABATIMENTO", "T.ABATIMENTO", "0").ComPadrao("0").DeNumeros(),
        cadeia("DESCONTO", "T.DESCONTO", "0").ComPadrao("0").DeNumeros(),
        cadeia("TIPO_DESCONTO", "T.TIPO_DESCONTO", "'V'", kTextoArquivo),
        cadeia("DESCONTO_DIARIO", "T.DESCONTO_DIARIO", "0").ComPadrao("0").DeNumeros(),
        cadeia("DESPESAS", "T.DESPESAS", "0").ComPadrao("0").DeNumeros(),
        cadeia("MULTA", "T.MULTA", "0").ComPadrao("0").DeNumeros(),
        cadeia("MORA_DIARIA", "T.MORA_DIARIA", "0").ComPadrao("0").DeNumeros(),
        expressao("VALOR_MORA",
                  "CASE WHEN KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(T.DATA_VENCIMENTO_ORIGINAL, :DATA_PAGAMENTO) > 0"
                  " THEN KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(T.DATA_VENCIMENTO_ORIGINAL, :DATA_PAGAMENTO) * COALESCE(T.MORA_DIARIA, 0) ELSE 0 END",
                  "0"),
        cadeia("TAXA_BOLETO", "T.TAXA_BOLETO", "0").ComPadrao("0").DeNumeros(),
        cadeia("VALOR_HONORARIO", "M.VALOR_HONORARIO", "0").ComPadrao("0").DeNumeros(),
        cadeia("VALOR_OUTRAS_ENTIDADES", "M.VALOR_OUTRAS_ENTIDADES", "0").ComPadrao("0").DeNumeros(),
        cadeia("VALOR_RECEITA_BRUTA_ACUMULADA", "M.VALOR_RECEITA_BRUTA_ACUMULADA", "0").ComPadrao("0").DeNumeros(),
        // Taxes.
        cadeia("TIPO_CONTRIBUINTE", "M.TIPO_CONTRIBUINTE", "NULL", kTextoArquivo),
        cadeia("ID_CONTRIBUINTE", "M.ID_CONTRIBUINTE", "NULL", kTextoArquivo),
        cadeia("NOME_CONTRIBUINTE", "M.NOME_CONTRIBUINTE", "NULL", kTextoArquivo),
        cadeia("CODIGO_RECEITA_TRIBUTO", "M.CODIGO_RECEITA_TRIBUTO", "NULL", kTextoArquivo),
        cadeia("NUMERO_REFERENCIA_TRIBUTO", "M.NUMERO_REFERENCIA_TRIBUTO", "NULL", kTextoArquivo),
        cadeia("CODIGO_DIVIDA_ATIVA", "M.CODIGO_DIVIDA_ATIVA", "NULL", kTextoArquivo),
        cadeia("INSCRICAO_ESTADUAL_TRIBUTO", "M.INSCRICAO_ESTADUAL", "NULL", kTextoArquivo),
        cadeia("NUMERO_PARCELA_NOTIFICACAO", "M.NUMERO_PARCELA_NOTIFICACAO", "NULL", kTextoArquivo),
        cadeia("EXERCICIO", "M.EXERCICIO", "NULL", kTextoArquivo),
        cadeia("RENAVAM", "M.RENAVAM", "NULL", kTextoArquivo),
        cadeia("NOVO_RENAVAM", "M.NOVO_RENAVAM", "NULL", kTextoArquivo),
        cadeia("UNIDADE_FEDERATIVA", "M.UNIDADE_FEDERATIVA", "NULL", kTextoArquivo),
        cadeia("CODIGO_MUNICIPIO", "M.CODIGO_MUNICIPIO", "NULL", kTextoArquivo),
        cadeia("PLACA", "M.PLACA", "NULL", kTextoArquivo),
        cadeia("PAGAMENTO_FGTS", "M.PAGAMENTO_FGTS", "0").ComPadrao("0").DeNumeros(),
        cadeia("ID_FGTS", "M.ID_FGTS", "NULL", kTextoArquivo),
        cadeia("NUMERO_LACRE_CONECT_SOCIAL", "M.NUMERO_LACRE_CONECT_SOCIAL", "NULL", kTextoArquivo),
        cadeia("DIGITO_LACRE_CONECT_SOCIAL", "M.DIGITO_LACRE_CONECT_SOCIAL", "NULL", kTextoArquivo),
        expressao("CODIGO_PARAMETRO_PAG_INSS", "TO_CHAR(M.ID_PARAMETRO_PAGAMENTO_INSS)", "NULL"),
    };
    return colunas;
}

struct TFonteColuna {
    char Fonte;  // 'M', 'T' or 'F'
    QString Coluna;
};

QList<TFonteColuna> fontesDaCadeia(const TColunaArquivoPagamento& c, bool comFornecedor)
{
    QList<TFonteColuna> fontes;
    for (const QString& f : QString::fromLatin1(c.Cadeia).split(u' ', Qt::SkipEmptyParts)) {
        const char fonte = f.at(0).toLatin1();
        if (fonte == 'F' && !comFornecedor)
            continue;
        fontes.append({fonte, f.mid(2)});
    }
    return fontes;
}

QString sqlDaCadeia(const TColunaArquivoPagamento& c, bool comFornecedor)
{
    const QList<TFonteColuna> fontes = fontesDaCadeia(c, comFornecedor);
    QString sql = QStringLiteral("%1.%2").arg(QChar::fromLatin1(fontes.last().Fonte), fontes.last().Coluna);
    for (qsizetype i = fontes.size() - 2; i >= 0; --i)
        sql = QStringLiteral("NVL(%1.%2, %3)").arg(QChar::fromLatin1(fontes[i].Fonte), fontes[i].Coluna, sql);
    if (c.Padrao)
        sql = QStringLiteral("NVL(%1, %2)").arg(sql, QLatin1String(c.Padrao));
    return sql;
}

QString sqlDaCadeiaDeNumeros(const TColunaArquivoPagamento& c, bool comFornecedor)
{
    QStringList termos;
    for (const TFonteColuna& f : fontesDaCadeia(c, comFornecedor))
        termos << QStringLiteral("%1.%2").arg(QChar::fromLatin1(f.Fonte), f.Coluna);
    if (c.Padrao)
        termos << QLatin1String(c.Padrao);
    return termos.size() == 1 ? termos.first() : QStringLiteral("COALESCE(%1)").arg(termos.join(QStringLiteral(", ")));
}

// The paying bank is one of those banks: comparisons, not IN, which SQLite answers through a
// table of the list built for the statement and searched on every row.
QString condicaoBancosFavorecido()
{
    QStringList bancos;
    for (qint64 b : kBancosFornecedorFavorecido)
        bancos << QStringLiteral("M.CODIGO_BANCO_MODALIDADE = %1").arg(b);
    return bancos.join(QStringLiteral(" OR "));
}

const TColunaArquivoPagamento* colunaDeNome(const QString& nome)
{
    for (const TColunaArquivoPagamento& c : colunasArquivo())
        if (nome == QLatin1String(c.Nome))
            return &c;
    return nullptr;
}

QString sqlPagavel(const TColunaArquivoPagamento& c)
{
    if (c.Constante)
        return QStringLiteral("'%1'").arg(QLatin1String(c.Constante));
    if (c.Expressao) {
        QString sql = QLatin1String(c.Expressao);
        static const QRegularExpression outra(QStringLiteral("\\{([A-Z_0-9]+)\\}"));
        for (QRegularExpressionMatch m = outra.match(sql); m.hasMatch(); m = outra.match(sql)) {
            const TColunaArquivoPagamento* referida = colunaDeNome(m.captured(1));
            sql.replace(m.capturedStart(), m.capturedLength(), referida ? sqlPagavel(*referida) : QStringLiteral("NULL"));
        }
        return sql;
    }
    const auto cadeia = c.Numeros ? sqlDaCadeiaDeNumeros : sqlDaCadeia;
    if (!c.Favorecido)
        return cadeia(c, true);
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(condicaoBancosFavorecido(), cadeia(c, true), cadeia(c, false));
}

bool ehColunaSql(const QString& expressao)
{
    static const QRegularExpression coluna(QStringLiteral("^[A-Z]+\\.[A-Z_0-9]+$"));
    return coluna.match(expressao).hasMatch();
}

// The two forms of a column, made to agree in affinity. SQLite runs the outer select of the
// query's derived table as part of each of its two selects (no copy of every value of every row)
// only when each column has the same affinity in both; the side that is no column is cast to the
// column's type (a cast of NULL, of a literal or of a text of that type keeps the value), and a
// date column, whose other side is a date from TO_DATE or NULL, has its affinity taken off.
std::pair<QString, QString> formasSql(const TColunaArquivoPagamento& c)
{
    QString payable = sqlPagavel(c), transferencia = QLatin1String(c.Transferencia);
    if (!c.Tipo)
        return {payable, transferencia};
    QString& coluna = ehColunaSql(payable) ? payable : transferencia;
    QString& outra = ehColunaSql(payable) ? transferencia : payable;
    if (*c.Tipo)
        outra = QStringLiteral("CAST(%1 AS %2)").arg(outra, QLatin1String(c.Tipo));
    else
        coluna = QStringLiteral("COALESCE(%1, NULL)").arg(coluna);
    return {payable, transferencia};
}

QStringList listaSql(bool transferencias)
{
    QStringList linhas;
    for (const TColunaArquivoPagamento& c : colunasArquivo()) {
        const auto [p, t] = formasSql(c);
        linhas << QStringLiteral("       %1 %2").arg(transferencias ? t : p, QLatin1String(c.Nome));
    }
    return linhas;
}

// The database's NVL takes the empty text as null.
bool semValorArquivo(const QVariant& v)
{
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

}  // namespace

bool BancoFornecedorFavorecido(qint64 codigoBanco)
{
    for (qint64 b : kBancosFornecedorFavorecido)
        if (b == codigoBanco)
            return true;
    return false;
}

QStringList ColunasSqlPagaveis() { return listaSql(false); }
QStringList ColunasSqlTransferencias() { return listaSql(true); }

QString ExpressaoSqlPagavel(const QString& coluna)
{
    const TColunaArquivoPagamento* c = colunaDeNome(coluna);
    return c ? sqlPagavel(*c) : QString();
}

TLinhaValores LinhaArquivoPagavel(const TFontesArquivoPagavel& fontes)
{
    const auto fonte = [&](char f) -> const std::function<QVariant(const QString&)>& {
        return f == 'M' ? fontes.Modalidade : f == 'T' ? fontes.Titulo : fontes.Fornecedor;
    };
    const auto le = [&](char f, const QString& coluna) {
        const auto& ler = fonte(f);
        return ler ? ler(coluna) : QVariant();
    };
    const QVariant bancoModalidade = le('M', QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    const bool fornecedorFavorece = !semValorArquivo(bancoModalidade) && BancoFornecedorFavorecido(bancoModalidade.toLongLong());
    TLinhaValores linha;
    for (const TColunaArquivoPagamento& c : colunasArquivo()) {
        if (c.Constante) {
            linha.Define(QLatin1String(c.Nome), QString::fromLatin1(c.Constante));
            continue;
        }
        if (!c.Cadeia)
            continue;
        QVariant valor;
        for (const TFonteColuna& f : fontesDaCadeia(c, !c.Favorecido || fornecedorFavorece)) {
            const QVariant v = le(f.Fonte, f.Coluna);
            if (!semValorArquivo(v)) {
                valor = v;
                break;
            }
        }
        if (semValorArquivo(valor) && c.Padrao)
            valor = QString::fromLatin1(c.Padrao).toInt();
        linha.Define(QLatin1String(c.Nome), valor);
    }
    return linha;
}

QStringList ColunasLinhaArquivoPagavel()
{
    QStringList nomes;
    for (const TColunaArquivoPagamento& c : colunasArquivo())
        if (c.Constante || c.Cadeia)
            nomes << QLatin1String(c.Nome);
    return nomes;
}

QStringList ColunasFonteArquivoPagavel(char fonte)
{
    QStringList nomes;
    for (const TColunaArquivoPagamento& c : colunasArquivo())
        if (c.Cadeia)
            for (const TFonteColuna& f : fontesDaCadeia(c, true))
                if (f.Fonte == fonte && !nomes.contains(f.Coluna))
                    nomes << f.Coluna;
    return nomes;
}
