/*
 * Sets up the dataset in which a return file is reviewed and looks up the bank it belongs to. One
 * table of columns drives the SELECT, the field definitions and the published list of names, so a
 * column added there reaches all three in the same order. The constructor defines the fields and
 * the defaults of new rows; PreparaRevisao then leaves the dataset closed and ready to be opened
 * for a run. DefineBanco uses a query of its own and does not touch the review rows.
 */
#include "payments/returns/ProcessamentoRetorno.h"

#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

namespace {

// nome is plain ASCII and goes into the SQL as it stands; titulo holds accents and is read as
// UTF-8.
struct TColunaRevisao {
    const char* nome;
    TFieldType tipo;
    const char* titulo;
    int largura;  // characters shown in the grid
};

// The review columns: numbers and dates null, PROCESSAR and AGENDAMENTO 0, texts blank.
const TColunaRevisao kColunasRevisao[] = {
    {"PROCESSAR", ftInteger, "Processar", 4},
    {"ID", ftInteger, "Id", 4},
    {"SITUACAO", ftString, "Situação", 14},
    {"NUMERO_PAGAMENTO", ftString, "Nº Pagamento", 10},
    {"TIPO", ftString, "Tipo", 3},
    {"NUMERO_TITULO", ftString, "Título", 10},
    {"CGC", ftString, "CPF/CNPJ", 14},
    {"FORNECEDOR", ftString, "Favorecido", 26},
    {"BANCO", ftFloat, "Banco", 5},
    {"AGENCIA", ftString, "Agência", 6},
    {"DIGITO_AGENCIA", ftString, "DV", 2},
    {"CONTA_CORRENTE", ftFloat, "Conta", 10},
    {"DIGITO_CONTA_CORRENTE", ftString, "DV", 2},
    {"CAMPO_TOTAL", ftString, "Banco / Agência / Conta / Favorecido", 40},
    {"VALOR_DOCUMENTO", ftFloat, "Valor documento", 12},
    {"VALOR_PAGAMENTO", ftFloat, "Valor pago", 12},
    {"DATA_VENCIMENTO", ftDate, "Vencimento", 10},
    {"DATA_PAGAMENTO", ftDate, "Pagamento", 10},
    {"IR1", ftString, "Oc. 1", 3},
    {"IR2", ftString, "Oc. 2", 3},
    {"IR3", ftString, "Oc. 3", 3},
    {"IR4", ftString, "Oc. 4", 3},
    {"IR5", ftString, "Oc. 5", 3},
    {"AGENDAMENTO", ftInteger, "Agendado", 4},
    {"TIPO_DOCUMENTO", ftFloat, "Tipo doc.", 4},
    {"FORMA_PAGAMENTO", ftFloat, "Forma pag.", 4},
    {"ID_TITULO_PAGAR_MODALIDADE", ftFloat, "Modalidade", 6},
    {"CODIGO_BANCO", ftFloat, "Banco do arquivo", 4},
    // Why a row is not applied: not found, or refused by the check of the returns.
    {"MOTIVO", ftString, "Motivo", 60},
    // The row the review found the record's answer for: a payment item, or a transfer.
    {"SEQUENCIAL_ITEM_PAGAMENTO", ftFloat, "Item", 6},
    {"ID_ITEM_PAGAMENTO_TRANSF", ftFloat, "Transferência", 6},
};

// Each table entry becomes one literal with its alias, such as "0 PROCESSAR", "' ' SITUACAO" or
// "NULL BANCO". DUAL has a single row, so the statement needs no table of the application.
QString sqlRevisao()
{
    QStringList colunas;
    for (const TColunaRevisao& c : kColunasRevisao) {
        const QString nome = QLatin1String(c.nome);
        QString valor;
        // The names are tested before the type: ID is ftInteger too, but starts as NULL.
        if (nome == u"PROCESSAR" || nome == u"AGENDAMENTO")
            valor = QStringLiteral("0");
        else if (c.tipo == ftString)
            valor = QStringLiteral("' '");
        else
            valor = QStringLiteral("NULL");
        colunas << QStringLiteral("       %1 %2").arg(valor, nome);
    }
    return QStringLiteral("SELECT /*PRG# 3756*/\n") + colunas.join(QStringLiteral(",\n")) + QStringLiteral("\n  FROM DUAL");
}

}  // namespace

TProcessamentoRetorno::TProcessamentoRetorno(const QString& databaseName)
    : databaseName_(databaseName), retorno_(std::make_unique<TQuery>())
{
    // A plain pointer for the host's use; retorno_ owns the query and frees it with this object.
    Q_Retorno = retorno_.get();
    Q_Retorno->DatabaseName = databaseName;
    Q_Retorno->SetSQLText(sqlRevisao());
    // Edits to the rows stay in the dataset, as a SELECT of literals from DUAL has nothing to
    // write them back to.
    Q_Retorno->CachedUpdates = true;

    for (const TColunaRevisao& c : kColunasRevisao) {
        // The literals in the SELECT say little about type, a NULL least of all, so the types are
        // taken from the table.
        TField& f = Q_Retorno->DefineField(QLatin1String(c.nome), c.tipo);
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        f.DisplayWidth = c.largura;
        // Only the amounts get two decimals; the other ftFloat columns, such as BANCO and the item
        // keys, hold codes.
        if (c.tipo == ftFloat && QByteArray(c.nome).startsWith("VALOR"))
            f.DisplayFormat = QStringLiteral("#,##0.00");
    }
    // A new review row is marked to be processed and is not a scheduling until a bank says so.
    Q_Retorno->AfterInsert = [](TDataSet* ds) {
        // The placeholder row from the SELECT has 0 here, so only inserted rows start out marked.
        // This runs at the insertion, and whatever the bank's reader sets afterwards prevails.
        ds->FieldByName(QStringLiteral("PROCESSAR")).SetAsInteger(1);
        ds->FieldByName(QStringLiteral("AGENDAMENTO")).SetAsInteger(0);
    };
}

TProcessamentoRetorno::~TProcessamentoRetorno() = default;

const QStringList& TProcessamentoRetorno::ColunasRevisao()
{
    // Built at the first call and shared by every caller after that; the reference stays valid
    // until the program ends.
    static const QStringList nomes = [] {
        QStringList l;
        for (const TColunaRevisao& c : kColunasRevisao)
            l << QLatin1String(c.nome);
        return l;
    }();
    return nomes;
}

void TProcessamentoRetorno::PreparaRevisao()
{
    // Closing drops the rows of an earlier run before the statement is set again. The fields and
    // AfterInsert from the constructor are not redone here, and opening is left to the caller.
    Q_Retorno->Close();
    Q_Retorno->SetSQLText(sqlRevisao());
}

void TProcessamentoRetorno::DefineBanco(int codigoBanco)
{
    codigoBanco_ = codigoBanco;
    TQuery q;
    q.DatabaseName = databaseName_;
    q.SetSQLText(QStringLiteral("SELECT /*PRG# 3756*/ NOME FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(codigoBanco);
    q.Open();
    // An unregistered code ends here with its number in the message, before a name is read from an
    // empty result.
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Banco %1 não cadastrado!").arg(codigoBanco));
    nomeBanco_ = q.FieldByName(QStringLiteral("NOME")).AsString();
}
