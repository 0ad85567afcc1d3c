/*
 * Builds the SQL and the event handlers behind a title's payment rows, on queries and controls
 * that are handed in. Liga must run before the rows are opened, since it sets the statements and
 * hooks the handlers. Opening the rows works out how much of the title is still uncommitted; that
 * decides whether a row can be added and gives the portfolio value kept in carteira_ until the
 * title is posted. A new row gets its key, defaults and remaining amount. Posting copies the row
 * into a TRegistroModalidade, checks the copy and writes its changed fields back before refusing
 * or accepting.
 */
#include "payables/modalities/ModalidadesTituloPagar.h"

#include "payables/modalities/RemessaModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payments/remittance/ColunasArquivoPagamento.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shared/CicloModalidadePagar.h"
#include "shared/RegrasValoresPagar.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QLabel>
#include <QWidget>

namespace {

const QString kTagDetalhe = QStringLiteral("/*PRG #4044*/");

// The payee's bank data the row takes from the supplier, and then from the supplier entity's
// active account, when it has none of its own.
struct TFallbackModalidade {
    // The name serves both as the column of the row and as the alias of the selected expression,
    // so the field is found under its stored name whichever source filled it.
    const char* coluna;
    // This and the next member are SQL expressions over the aliases F and CE of the joins in
    // SqlTituloModalidade; renaming an alias there means changing these texts too.
    const char* fornecedor;
    const char* conta;
};
// The columns fall back one by one, not as a group: a row with its own bank but no agency keeps
// the bank and takes the agency from the supplier, or from the account when the supplier has none.
const TFallbackModalidade kFallbacks[] = {
    {"CODIGO_BANCO_FORNECEDOR", "F.CODIGO_BANCO", "CE.CODIGO_BANCO"},
    {"CODIGO_AGENCIA_FORNECEDOR", "F.CODIGO_AGENCIA", "CE.AGENCIA"},
    {"DIGITO_AGENCIA_FORNECEDOR", "F.DIGITO_AGENCIA", "CE.DIGITO_AGENCIA"},
    {"CONTA_CORRENTE_FORNECEDOR", "F.CONTA_CORRENTE_FORNECEDOR", "CE.CONTA"},
    {"DIGITO_CONTA_FORNECEDOR", "F.DIGITO_CONTA_CORRENTE", "CE.DIGITO_CONTA"},
};
// The payee's PIX data the row takes from the supplier.
const std::pair<const char*, const char*> kFallbacksFornecedor[] = {
    {"TIPO_PESSOA_FAVORECIDO", "F.TIPO_PESSOA"}, {"TIPO_CHAVE", "F.TIPO_CHAVE"}, {"CHAVE_PIX", "F.CHAVE_PIX"}};

// This one list drives the select, the insert, the update and the field kinds, so a column added
// here enters all four. It holds stored columns only; a joined or computed name put here would end
// up in the insert.
const char* const kColunasModalidade[] = {
    "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "MODALIDADE_PAGAMENTO", "RAZAO_SOCIAL_FAVORECIDO",
    "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
    "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_DOCUMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO",
    "CARTEIRA", "VALOR_DOCUMENTO", "FATOR_VENCIMENTO", "CODIGO_BANCO", "CODIGO_EMPRESA_LOCAL", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO",
    "HORA_CONSULTA_SALDO", "CODIGO_BANCO_MODALIDADE", "CODIGO_COMPENSACAO", "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_MODALIDADE",
    "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO",
    "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL", "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA",
    "CODIGO_MUNICIPIO", "PLACA", "VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL",
    "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_FILIAL", "LINHA_DIGITAVEL_BOLETO", "VALOR_HONORARIO", "CODIGO_INDICE", "CODIGO_BARRA_BOLETO",
    "VALOR_OUTRAS_ENTIDADES", "ID_TIPO_CODBAR", "NOVO_RENAVAM", "CODIGO_RASTREAMENTO", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO",
    "MOEDA", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR",
    "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE",
    "INDICATIVO_FORMA_PAGAMENTO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"};

// The kind lists are matched by exact text against kColunasModalidade. A stored column in none of
// them becomes a text field, except HORA_CONSULTA_SALDO, which is set apart in
// ConfiguraQTituloModalidade.
const char* const kMoedaModalidade[] = {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"};
// These come from subqueries over the whole title, so they repeat the same value on each row and
// stay out of the insert and update.
const char* const kTotaisModalidade[] = {"VALOR_TOTAL_LIQUIDADO", "VALOR_TOTAL_REJEITADO", "VALOR_TOTAL_LANCADO"};
const char* const kInteirosModalidade[] = {"ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "CODIGO_BANCO_FORNECEDOR",
                                           "CODIGO_BANCO_MODALIDADE", "ID_PARAMETRO_PAGAMENTO_INSS", "PAGAMENTO_FGTS", "CODIGO_INDICE",
                                           "ID_TIPO_CODBAR", "CODIGO_PARAMETRO_PAG_INSS"};
const char* const kDatasModalidade[] = {"DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"};

// Compares the characters and not the pointers, because equal literals in two lists need not share
// an address. The array is taken by reference so that its length is known to the compiler.
template <size_t N>
bool ehUmDe(const char* coluna, const char* const (&lista)[N])
{
    for (const char* c : lista)
        if (qstrcmp(c, coluna) == 0)
            return true;
    return false;
}

// Gives a scalar subquery over the title's rows. The condition goes right after the alias S, so it
// can be a join; NVL turns the null sum of a title with no matching rows into 0, which keeps the
// subtractions built on it from becoming null.
QString somaModalidades(const QString& condicao)
{
    return QStringLiteral("NVL((SELECT SUM(S.VALOR) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE S%1"
                          " WHERE S.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR), 0)")
        .arg(condicao);
}

// Narrows the sum to rows whose electronic payment item came back with the given code. Code O
// feeds the settled total and code R the rejected one.
QString somaRetorno(const char* retorno)
{
    return somaModalidades(QStringLiteral(" JOIN KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I ON I.ID_TITULO_PAGAR_MODALIDADE = S.ID_TITULO_PAGAR_MODALIDADE"
                                          " AND I.RETORNO = '%1'")
                               .arg(QLatin1String(retorno)));
}

// Reads a missing query or a missing field as zero, so a title query that lacks one of the
// optional amounts still takes part in the calculations.
Currency dinheiroTitulo(const TQuery* q, const char* campo)
{
    const TField* f = q ? q->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsCurrency() : Currency();
}

}  // namespace

const QStringList& ColunasTituloPagarModalidade()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList colunas = [] {
        QStringList c;
        for (const char* n : kColunasModalidade)
            c << QString::fromLatin1(n);
        return c;
    }();
    return colunas;
}

QString SqlTituloModalidade()
{
    QStringList campos;
    for (const char* c : kColunasModalidade) {
        // Tells whether a fallback expression has already produced this column; without it the
        // column would be selected a second time as plain M.column under the same name.
        bool substituida = false;
        for (const TFallbackModalidade& f : kFallbacks)
            if (qstrcmp(f.coluna, c) == 0) {
                // For CODIGO_AGENCIA_FORNECEDOR this gives NVL(M.CODIGO_AGENCIA_FORNECEDOR,
                // NVL(F.CODIGO_AGENCIA, CE.AGENCIA)) CODIGO_AGENCIA_FORNECEDOR. The row's own
                // value wins, then the supplier's, then the account's.
                campos << QStringLiteral("NVL(M.%1, NVL(%2, %3)) %1")
                              .arg(QLatin1String(c), QLatin1String(f.fornecedor), QLatin1String(f.conta));
                substituida = true;
            }
        for (const auto& [coluna, fornecedor] : kFallbacksFornecedor)
            if (qstrcmp(coluna, c) == 0) {
                campos << QStringLiteral("NVL(M.%1, %2) %1").arg(QLatin1String(c), QLatin1String(fornecedor));
                substituida = true;
            }
        if (!substituida)
            campos << QStringLiteral("M.") + QLatin1String(c);
    }
    // The bank of the payee as the row gives it, or its fallbacks.
    const QString bancoFornecedor = QStringLiteral("NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CE.CODIGO_BANCO))");
    // What follows is for display and for the rules, and has no place in the update object. The
    // totals are selected with the rows so that the handler run after opening can read them
    // without another query.
    campos << QStringLiteral("BC.NOME BANCO_CREDITO") << QStringLiteral("BM.NOME BANCO_MODALIDADE") << QStringLiteral("BM.LEIAUTE_PAGFOR")
           << QStringLiteral("PI.CODIGO CODIGO_PARAMETRO_PAG_INSS") << QStringLiteral("SUBSTR(PI.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS")
           << somaRetorno("O") + QStringLiteral(" VALOR_TOTAL_LIQUIDADO") << somaRetorno("R") + QStringLiteral(" VALOR_TOTAL_REJEITADO")
           << somaModalidades(QString()) + QStringLiteral(" VALOR_TOTAL_LANCADO");
    // Cuts the typeable line into four blocks of 12 characters starting at 1, 13, 25 and 37, which
    // covers its first 48 characters.
    for (int i = 0; i < 4; ++i)
        campos << QStringLiteral("SUBSTR(M.LINHA_DIGITAVEL_BOLETO, %1, 12) LINHA_DIGITAVEL_BLOCO%2").arg(1 + 12 * i).arg(i + 1);
    // The left joins keep a row whose title has no supplier or whose bank is not registered. The
    // account join picks the lowest id among the active accounts of the supplier's entity, so
    // several active accounts do not multiply the rows. The payee bank's name is joined on the
    // same fallback expression as its code, so the two agree.
    return kTagDetalhe + QStringLiteral("\nSELECT ") + campos.join(QStringLiteral(",\n       "))
         + QStringLiteral("\n  FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M"
                          "\n  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
                          "\n  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                          "\n  LEFT JOIN KORVU_FIN.CONTA_CORRENTE_ENTIDADE CE ON CE.ID_CONTA_CORRENTE_ENTIDADE ="
                          "\n       (SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE) FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE C"
                          "\n         WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1)"
                          "\n  LEFT JOIN KORVU_FIN.BANCO BC ON BC.CODIGO_BANCO = ")
         + bancoFornecedor
         + QStringLiteral("\n  LEFT JOIN KORVU_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE"
                          "\n  LEFT JOIN KORVU_RH.PARAMETRO_PAGAMENTO_INSS PI ON PI.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS"
                          "\n WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
                          "\n ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
}

QString SqlTotalModalidade()
{
    // EXISTS counts a row once however many payments it has; a join to the payments would add its
    // value once per payment.
    const QString baixadas = QStringLiteral(
        "NVL((SELECT SUM(S.VALOR) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE S"
        " WHERE S.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
        " AND EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_TITULO P WHERE P.ID_TITULO_PAGAR_MODALIDADE = S.ID_TITULO_PAGAR_MODALIDADE)), 0)");
    // Selecting from DUAL gives one row even for a title without modalities, with both amounts at
    // 0. With rows of 700 and 200 of which the 200 was rejected, VALOR_TOTAL is 900 - 200 = 700.
    return kTagDetalhe + QStringLiteral(" SELECT ") + somaModalidades(QString()) + QStringLiteral(" - ") + somaRetorno("R")
         + QStringLiteral(" VALOR_TOTAL, ") + baixadas + QStringLiteral(" VALOR_MODALIDADE_BAIXADA FROM DUAL");
}

// Builds the three statements from the stored columns, each parameter named after its field.
// Selected extras such as the totals and bank names are therefore not written.
void MontaUpdateTituloModalidade(TUpdateSQL& u)
{
    QStringList colunas, valores, atribuicoes;
    for (const char* c : kColunasModalidade) {
        colunas << QString::fromLatin1(c);
        valores << u':' + QString::fromLatin1(c);
        // The key is inserted but not updated: the update and delete find the row by the OLD_
        // value of its key.
        if (qstrcmp(c, "ID_TITULO_PAGAR_MODALIDADE") != 0)
            atribuicoes << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    }
    u.InsertSQL = {kTagDetalhe + QStringLiteral(" INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (") + colunas.join(QStringLiteral(", ")) + u')',
                   QStringLiteral(" VALUES (") + valores.join(QStringLiteral(", ")) + u')'};
    u.ModifySQL = {kTagDetalhe + QStringLiteral(" UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET ") + atribuicoes.join(QStringLiteral(", ")),
                   QStringLiteral(" WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE")};
    u.DeleteSQL = {kTagDetalhe + QStringLiteral(" DELETE KORVU_FIN.TITULO_PAGAR_MODALIDADE"),
                   QStringLiteral(" WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE")};
    // Each write asks the row's life cycle inside its transaction, the row locked.
    CicloModalidadePagar::Instala(u);
}

// Prepares a query that has not been opened yet. Cached updates hold the edits until they are
// applied through the update object, which must therefore live as long as the query uses it.
void ConfiguraQTituloModalidade(TQuery& q, TUpdateSQL& u)
{
    q.SetSQLText(SqlTituloModalidade());
    q.CachedUpdates = true;
    MontaUpdateTituloModalidade(u);
    q.UpdateObject = &u;
    // Kinds are fixed here and not left to what the database reports. Money has to be ftCurrency
    // for LeRegistroModalidade to hand it to the rules as Currency.
    for (const char* c : kColunasModalidade) {
        TFieldType tipo = ftString;
        if (ehUmDe(c, kMoedaModalidade))
            tipo = ftCurrency;
        else if (ehUmDe(c, kInteirosModalidade))
            tipo = ftInteger;
        else if (ehUmDe(c, kDatasModalidade))
            tipo = ftDate;
        else if (qstrcmp(c, "HORA_CONSULTA_SALDO") == 0)
            tipo = ftDateTime;
        TField& f = q.DefineField(QString::fromLatin1(c), tipo);
        if (tipo == ftCurrency)
            f.DisplayFormat = QStringLiteral("##,###,##0.00");
    }
    // The computed and joined columns need their own definitions, as the loop above covers the
    // stored ones only.
    for (const char* c : kTotaisModalidade)
        q.DefineField(QString::fromLatin1(c), ftCurrency);
    q.DefineField(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), ftInteger);
    for (const char* c : {"BANCO_CREDITO", "BANCO_MODALIDADE", "LEIAUTE_PAGFOR", "DESCRICAO_PARAMETRO_PAG_INSS", "LINHA_DIGITAVEL_BLOCO1",
                          "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4"})
        q.DefineField(QString::fromLatin1(c), ftString);
}

TFontesRemessaTitulo FontesRemessaTitulo(const TDataSet& titulo)
{
    // Collects the two sources of the remittance check other than the modality row. Title columns
    // the dataset does not have are skipped, and a register answers null for a field it does not
    // hold.
    TFontesRemessaTitulo r;
    for (const QString& campo : ColunasFonteArquivoPagavel('T'))
        if (const TField* f = titulo.FindField(campo))
            r.Titulo.Carrega(campo, f->Value());
    // A title without a supplier returns here with an empty supplier register, and no query is
    // run.
    const TField* codigo = titulo.FindField(QStringLiteral("CODIGO_FORNECEDOR"));
    if (!codigo || codigo->IsNull())
        return r;
    TQuery f;
    // The column list comes from the same function that names the title's columns, so a column
    // added there for the supplier is read here without a change.
    f.SetSQLText(kTagDetalhe + QStringLiteral(" SELECT %1 FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")
                                   .arg(ColunasFonteArquivoPagavel('F').join(QStringLiteral(", "))));
    f.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).Value = codigo->Value();
    f.Open();
    if (!f.IsEmpty())
        r.Fornecedor = LeRegistroModalidade(f);
    return r;
}

QString ExportacaoDoBanco(const QVariant& codigoBanco)
{
    // The result goes through toString, so a null export name reaches the caller as empty text.
    return BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO"), QStringLiteral("CODIGO_BANCO"), QString(),
                      codigoBanco)
        .toString();
}

TRegistroModalidade LeRegistroModalidade(const TDataSet& d)
{
    // The rows of one dataset share the table of its fields' names, made again when the fields
    // the last row was read with are not these. The table holds the fields' own texts, so the
    // next rows of the same fields find them shared, without comparing them.
    thread_local std::shared_ptr<const TNomesRegistro> nomes;
    const int n = d.FieldCount();
    // The count is compared first, so the loop does not read past the end of the cached names.
    // Sharing stands for equality here: the table keeps its own reference to each text, so that
    // memory cannot come to hold another name meanwhile.
    bool mesmos = nomes && nomes->Campos.size() == n;
    for (int i = 0; mesmos && i < n; ++i)
        mesmos = nomes->Campos.at(i).isSharedWith(d.Fields(i)->FieldName);
    if (!mesmos) {
        QStringList campos;
        for (int i = 0; i < n; ++i)
            campos << d.Fields(i)->FieldName;
        // A new table replaces the cached pointer and leaves the old one alone; registers already
        // read hold it through their own shared pointer.
        nomes = TRegistroModalidade::Nomes(campos);
    }
    QList<QVariant> valores;
    valores.reserve(n);
    for (int i = 0; i < n; ++i) {
        const TField* f = d.Fields(i);
        // Money and float values become Currency, so the rules compare exact amounts. Nulls stay
        // null, and a value held as text is left for Dinheiro to parse.
        QVariant v = f->Value();
        // The field's AsCurrency of the value just read, without reading it again.
        if (!v.isNull() && (f->DataType == ftCurrency || f->DataType == ftFloat) && v.typeId() != QMetaType::QString)
            v = QVariant::fromValue(TField::VariantToCurrency(v));
        valores.append(std::move(v));
    }
    return TRegistroModalidade(nomes, std::move(valores));
}

// --- The tab ---------------------------------------------------------------------------------------------------

TModalidadesTituloPagar::TModalidadesTituloPagar(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("ModalidadesTituloPagar")); }

void TModalidadesTituloPagar::Liga()
{
    // Both queries are needed by the handlers hooked below, so a missing one stops here with a
    // message instead of failing at the first opening.
    if (!Q_Titulo_Modalidade || !Q_Total_Modalidade)
        throw Exception(QStringLiteral("A aba Modalidade Pagamento precisa das consultas das modalidades do título."));
    // The blank statement marks a query not set up yet. A second call of Liga thus keeps the
    // existing update object, as does a query that arrives with its own statement.
    if (Q_Titulo_Modalidade->SQLText().trimmed().isEmpty()) {
        auto* u = new TUpdateSQL(Q_Titulo_Modalidade);
        u->setObjectName(QStringLiteral("Upd_Titulo_Modalidade"));
        ConfiguraQTituloModalidade(*Q_Titulo_Modalidade, *u);
    }
    // The handlers capture this object, so it has to outlive the queries' use of them.
    Q_Total_Modalidade->SetSQLText(SqlTotalModalidade());
    Q_Titulo_Modalidade->AfterOpen = [this](TDataSet*) { Q_Titulo_ModalidadeAfterOpen(); };
    Q_Titulo_Modalidade->AfterInsert = [this](TDataSet*) { Q_Titulo_ModalidadeAfterInsert(); };
    Q_Titulo_Modalidade->BeforePost = [this](TDataSet*) { Q_Titulo_ModalidadeBeforePost(); };
    // Hooked once: wrapping again would store this object's own handler as the previous one, and
    // posting the title would call itself without end. The previous handler is kept, or an empty
    // one when there was none, so the later call has something to run. A handler assigned to the
    // title after Liga would replace this chain.
    if (Titulo && !antesDeGravarTitulo_) {
        // The title's save takes the portfolio value worked out here; its own checks follow.
        antesDeGravarTitulo_ = Titulo->BeforePost ? Titulo->BeforePost : [](TDataSet*) {};
        Titulo->BeforePost = [this](TDataSet* d) { TituloAntesDeGravar(d); };
    }
}

void TModalidadesTituloPagar::TituloAntesDeGravar(TDataSet* titulo)
{
    // Nothing is written when no value was worked out or when the title has a settlement date; the
    // stored value then stays as it is.
    if (carteira_.Define && titulo->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()) {
        TField& carteira = titulo->FieldByName(QStringLiteral("VALOR_CARTEIRA"));
        // An equal value is not written again, while a null is replaced even when the new value is
        // zero.
        if (carteira.IsNull() || carteira.AsCurrency() != carteira_.Valor)
            carteira.SetAsCurrency(carteira_.Valor);
    }
    // The earlier handler runs last, so its checks see the portfolio value just written.
    antesDeGravarTitulo_(titulo);
}

Currency TModalidadesTituloPagar::Calcula_Valor_Atualizado() const
{
    // Without an open title the amount is zero, which the handler run after opening then treats as
    // nothing left to pay.
    if (!Titulo || !Titulo->Active())
        return Currency();
    // A missing field and a null one both give an invalid QDate, which stands for no date in the
    // rule's input.
    const auto data = [this](const char* campo) {
        const TField* f = Titulo->FindField(QLatin1String(campo));
        return f && !f->IsNull() ? f->AsDate() : QDate();
    };
    TTituloValorAtualizadoPagar t;
    t.Liquidado = !Titulo->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull();
    t.Valor = dinheiroTitulo(Titulo, "VALOR");
    t.Abatimento = dinheiroTitulo(Titulo, "ABATIMENTO");
    t.VencimentoOriginal = data("DATA_VENCIMENTO_ORIGINAL");
    t.Multa = dinheiroTitulo(Titulo, "MULTA");
    t.MoraDiaria = dinheiroTitulo(Titulo, "MORA_DIARIA");
    t.ValorJuros = dinheiroTitulo(Titulo, "VALOR_JUROS");
    t.DataDesconto = data("DATA_DESCONTO");
    t.Desconto = dinheiroTitulo(Titulo, "DESCONTO");
    const TField* tipo = Titulo->FindField(QStringLiteral("DESC_TIPO_DESCONTO"));
    // The discount is taken as a percentage only when the type's text is exactly the percent sign;
    // a missing field means an amount.
    t.DescontoPercentual = tipo && tipo->AsString() == u"%";
    t.DescontoDiario = dinheiroTitulo(Titulo, "DESCONTO_DIARIO");
    t.TaxaBoleto = dinheiroTitulo(Titulo, "TAXA_BOLETO");
    // The day is the server's, as every business date.
    return ValorAtualizadoPagar(t, DataServidor().date());
}

// Adds up the payments not tied to a modality row, reversals subtracted. It leaves Q_Baixa open on
// the filtered statement, so a caller that shows the history must set the full one again, as
// Q_Titulo_ModalidadeAfterOpen does.
Currency TModalidadesTituloPagar::Calcula_Baixas_Sem_Modalidade()
{
    if (!Q_Baixa || !Titulo || !Titulo->Active())
        return Currency();
    const QString sql = SqlBaixa ? SqlBaixa() : QString();
    if (sql.trimmed().isEmpty())
        return Currency();
    // The text is set again on each call, which brings the filter marker back; the parameters are
    // filled after the substitution, on the final text.
    Q_Baixa->Close();
    Q_Baixa->SetSQLText(sql);
    // The history's statement names the bank payments P (KORVU_FIN.PAGAMENTO_TITULO P).
    SubstituiNoSQL(*Q_Baixa, QStringLiteral("/*FILTRO*/"), QStringLiteral("AND P.ID_TITULO_PAGAR_MODALIDADE IS NULL"));
    Q_Baixa->ParamByName(QStringLiteral("sequencial")).Value = Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    Q_Baixa->ParamByName(QStringLiteral("HOJE")).SetAsDate(DataServidor().date());
    Q_Baixa->Open();
    Currency total;
    if (Q_Baixa->IsEmpty())
        return total;
    // The walk moves the cursor of a query that controls may be showing, so they are switched off
    // for it and the row is restored before they are switched on.
    const int linha = Q_Baixa->RecNo();
    Q_Baixa->DisableControls();
    Q_Baixa->First();
    while (!Q_Baixa->Eof()) {
        const Currency bruto = Q_Baixa->FieldByName(QStringLiteral("VALOR_BRUTO")).AsCurrency();
        // A payment of 100 and a reversal of 30 give 100 - 30 = 70.
        if (Q_Baixa->FieldByName(QStringLiteral("ESTORNO")).AsInteger() == 0)
            total += bruto;
        else
            total -= bruto;
        Q_Baixa->Next();
    }
    Q_Baixa->SetRecNo(linha);
    Q_Baixa->EnableControls();
    return total;
}

void TModalidadesTituloPagar::ReabreTotal()
{
    // Reads the totals from the database afresh; the query is closed first because an open one
    // would keep the rows of the former parameter.
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value =
        Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    Q_Total_Modalidade->Open();
}

void TModalidadesTituloPagar::AbreModalidades()
{
    if (!Titulo || !Titulo->Active())
        return;
    // Closing first lets the new title number take effect. Opening runs
    // Q_Titulo_ModalidadeAfterOpen, so the buttons, the label and the portfolio value are already
    // up to date when the totals are read.
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value =
        Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    Q_Titulo_Modalidade->Open();
    ReabreTotal();
}

void TModalidadesTituloPagar::Q_Titulo_ModalidadeAfterOpen()
{
    // What the modality rows have to cover: the updated value less what was paid outside them.
    const Currency v = Calcula_Valor_Atualizado() - Calcula_Baixas_Sem_Modalidade();
    // Puts the full history back, since the calculation above left the query on payments without a
    // modality.
    if (Q_Baixa && SqlBaixa && !SqlBaixa().trimmed().isEmpty()) {
        Q_Baixa->Close();
        Q_Baixa->SetSQLText(SqlBaixa());
        Q_Baixa->ParamByName(QStringLiteral("sequencial")).Value = Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        Q_Baixa->ParamByName(QStringLiteral("HOJE")).SetAsDate(DataServidor().date());
        Q_Baixa->Open();
    }
    // With no rows there is no current row to read the totals from, so the committed amount is
    // taken as zero.
    const bool vazia = Q_Titulo_Modalidade->IsEmpty();
    const Currency lancado = vazia ? Currency()
                                   : Q_Titulo_Modalidade->FieldByName(QStringLiteral("VALOR_TOTAL_LANCADO")).AsCurrency()
                                         - Q_Titulo_Modalidade->FieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO")).AsCurrency();
    // Rejected rows free their value again. With 1000 to cover, 700 entered and 200 of it
    // rejected, 500 is committed and 500 remains, so adding is enabled; at zero or below it is
    // disabled.
    const bool adiciona = v - lancado > Currency();
    if (BotaoAdiciona)
        BotaoAdiciona->setEnabled(adiciona);
    if (MenuAdiciona)
        MenuAdiciona->setEnabled(adiciona);
    // The value is kept here and written into the title by the clerk's next save of it: opening
    // the tab neither saves the title nor marks it changed.
    carteira_ = {};
    // A settled title gets no new portfolio value: carteira_ stays undefined and the label below
    // shows the stored one.
    if (Titulo && Titulo->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()) {
        carteira_ = ValorCarteiraModalidade(v, !vazia, lancado);
        if (carteira_.Define && CalculaValorLiquido)
            CalculaValorLiquido();
    }
    if (RotuloValorCarteira) {
        const TField* f = Titulo ? Titulo->FindField(QStringLiteral("VALOR_CARTEIRA")) : nullptr;
        const Currency mostrado = carteira_.Define ? carteira_.Valor : (f ? f->AsCurrency() : Currency());
        RotuloValorCarteira->setText(mostrado.ToBR(2));
    }
    // The payee can be changed only while the title has no modality rows.
    if (edtFavorecido)
        edtFavorecido->setEnabled(vazia);
    if (btnFavorecido)
        btnFavorecido->setEnabled(vazia);
}

void TModalidadesTituloPagar::Q_Titulo_ModalidadeAfterInsert()
{
    TQuery& q = *Q_Titulo_Modalidade;
    // The key is drawn from the sequence now and not at the insert, because the insert statement
    // lists it as an ordinary value.
    q.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).SetAsInteger(qint64(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TITULO_PAGAR_MODALIDADE"))));
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    q.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).SetAsString(QStringLiteral("01"));
    q.FieldByName(QStringLiteral("DESCRICAO_MODALIDADE")).SetAsString(QStringLiteral("Crédito Conta Corrente"));
    // These fields start at zero instead of null.
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        q.FieldByName(QString::fromLatin1(c)).SetAsInteger(0);
    q.FieldByName(QStringLiteral("CODIGO_INDICE")).SetAsInteger(1);
    // Totals are read again before the amount is proposed, because rows may have been stored since
    // the last reading.
    ReabreTotal();
    // The proposal starts from the title's VALOR_ATUALIZADO field, not from
    // Calcula_Valor_Atualizado, and takes off what other rows still commit.
    const Currency valor = ValorNovaModalidade(dinheiroTitulo(Titulo, "VALOR_ATUALIZADO"),
                                               Q_Total_Modalidade->FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency(),
                                               Q_Total_Modalidade->FieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA")).AsCurrency());
    q.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(valor);
    TQuery fornecedor;
    fornecedor.SetSQLText(kTagDetalhe + QStringLiteral(" SELECT TIPO_CONTA FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    fornecedor.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).Value = Titulo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    fornecedor.Open();
    // Anything other than 2, a missing supplier included, gives account type 1.
    const bool poupanca = !fornecedor.IsEmpty() && fornecedor.FieldByName(QStringLiteral("TIPO_CONTA")).AsString().trimmed() == u"2";
    q.FieldByName(QStringLiteral("TIPO_CONTA")).SetAsString(poupanca ? QStringLiteral("2") : QStringLiteral("1"));
}

void TModalidadesTituloPagar::Q_Titulo_ModalidadeBeforePost()
{
    TQuery& q = *Q_Titulo_Modalidade;
    // Writes back only what the rules changed, so untouched fields are not marked as edited.
    // Fields the rules set that the query does not have are skipped.
    const auto grava = [&](const TRegistroModalidade& r) {
        for (const QString& campo : r.Alterados()) {
            TField* f = q.FindField(campo);
            if (!f)
                continue;
            const QVariant v = r.Valor(campo);
            if (v.userType() == qMetaTypeId<Currency>())
                f->SetAsCurrency(v.value<Currency>());
            else
                f->SetValue(v);
        }
    };
    // Shows the message, moves the focus if the refusal names a field, and aborts the post. The
    // calls below have no return after it: they count on Abort not coming back.
    const auto recusa = [&](const TRecusaModalidade& r) {
        MessageDlg(r.Mensagem, r.Erro ? mtError : mtWarning, mbOK);
        if (Formulario && !r.Foco.isEmpty()) {
            // The field's control on the shown tab takes the focus when it can.
            for (QWidget* w : Formulario->findChildren<QWidget*>())
                if (w->property("campoModalidade").toString() == r.Foco && w->isVisible() && w->isEnabled()) {
                    w->setFocus();
                    break;
                }
        }
        Abort();
    };

    // Gathers what the rules need from outside the row, so that they can work without queries. The
    // totals are filled in later, just before the value checks.
    TContextoModalidade c;
    c.Inserindo = q.State() == dsInsert;
    c.ValidarCnpjCpf = LeConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() == 1;
    // The open form's layout has precedence over the one read with the row, which belongs to the
    // bank as it was when the rows were loaded.
    c.LeiautePagfor = Formulario ? Formulario->leiaute_pagfor : q.FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString();
    // The value before this edit; the limit check takes it out of the total when a stored row is
    // changed.
    c.ValorAntigo = Currency::FromDouble(TField::VariantToDouble(q.FieldByName(QStringLiteral("VALOR")).OldValue()));
    c.ValorLiquido = dinheiroTitulo(Titulo, "VALOR_LIQUIDO");
    c.ValorTitulo = dinheiroTitulo(Titulo, "VALOR");
    c.ValorAberto = dinheiroTitulo(Titulo, "VALOR_ABERTO");
    c.ValorAtualizado = dinheiroTitulo(Titulo, "VALOR_ATUALIZADO");

    TRegistroModalidade r = LeRegistroModalidade(q);
    // What a PIX row does not carry (its fallback bank data included) goes before the checks.
    LimpaCamposPix(r);
    // The changes are written back before the refusal is raised, so clearing and normalising done
    // by the rules stay in the row even when the post is stopped.
    const TRecusaModalidade banco = VerificaBancoModalidade(r, c);
    grava(r);
    if (banco)
        recusa(banco);
    if (Formulario)
        Formulario->SetaValorCampoBoleto(true);
    // The limit check needs the stored amounts as they are now, so the totals are read again at
    // this point.
    ReabreTotal();
    c.ValorTotal = Q_Total_Modalidade->FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency();
    c.ValorModalidadeBaixada = Q_Total_Modalidade->FieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA")).AsCurrency();
    // The row is read again because the write-back and the form's call may have changed it. The
    // new copy starts with no changed fields, so the next write-back carries only what the value
    // checks alter.
    r = LeRegistroModalidade(q);
    const TRecusaModalidade valores = VerificaValoresModalidade(r, c);
    grava(r);
    if (valores)
        recusa(valores);

    // The payment file's own refusals of this row, in the writer's words.
    r = LeRegistroModalidade(q);
    // This check comes last, on a third reading, so it judges the row with the digits, bank code
    // and cleared fields the earlier steps gave it.
    const TFontesRemessaTitulo fontes = FontesRemessaTitulo(*Titulo);
    const QStringList remessa =
        InconsistenciasRemessaModalidade(r, fontes.Titulo, fontes.Fornecedor, ExportacaoDoBanco(q.FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).Value()));
    if (!remessa.isEmpty())
        recusa({true, QStringLiteral("Atenção! O banco recusaria este pagamento no arquivo de remessa:\n") + remessa.join(u'\n'), false, QString()});
}
