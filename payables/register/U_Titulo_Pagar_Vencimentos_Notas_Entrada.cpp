/*
 * Lists the payable titles of one incoming invoice in a grid. The constructor builds the query
 * from two variants of the same select and ties it to the grid; FormShow fills in the invoice key
 * and opens it. The key must therefore be in pb_Sequencial_Nota_Entrada before the form is shown.
 */
#include "payables/register/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "framework/DBGrid.h"
#include "platform/data/TQuery.h"
#include "shared/U_KORVU.h"

#include <QVBoxLayout>

namespace {

// One select of the invoice's titles: those pointing to it and not in its due-date rows, then
// those its due-date rows name (%1 picks them).
QString sqlTitulosNota(const QString& titulos)
{
    // An origin letter outside the list is shown as it is, and the left join keeps titles that
    // have no kind. Open and paid values are taken as of today, with null shown as 0.
    return QStringLiteral(
               "SELECT DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', 'Outras Despesas',"
               " 'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento', T.ORIGEM) \"Origem\","
               " T.SEQUENCIAL_TITULO_PAGAR \"Chave\", E.CODIGO_ESPECIE || ' - ' || E.DESCRICAO \"Espécie\", T.NUMERO_TITULO \"Número Título\","
               " T.DATA_EMISSAO \"Emissão\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\","
               " NVL(KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)), 0) \"Aberto\","
               " NVL(KORVU_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)), 0) \"Liquidado\""
               "  FROM KORVU_FIN.TITULO_PAGAR T"
               "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
               " WHERE %1")
        .arg(titulos);
}

}  // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setWindowTitle(QStringLiteral("Vencimentos da Nota de Entrada"));
    Q_VencimentosNotaEntrada = new TQuery(this);
    Q_VencimentosNotaEntrada->setObjectName(QStringLiteral("Q_VencimentosNotaEntrada"));
    // A title that both points to the invoice and is named by a due-date row comes from the second
    // half only, because NOT EXISTS drops it from the first. The outer select lets the union be
    // sorted by its column aliases.
    Q_VencimentosNotaEntrada->SetSQLText(
        QStringLiteral("/* PRG #7927 */ SELECT * FROM (") +
        sqlTitulosNota(QStringLiteral("T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1 FROM KORVU_MAT.VENCIMENTOS_NOTA V"
                                      " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                                      "   AND V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)")) +
        QStringLiteral(" UNION ") +
        sqlTitulosNota(QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM KORVU_MAT.VENCIMENTOS_NOTA V"
                                      " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)")) +
        QStringLiteral(") ORDER BY \"Emissão\", \"Vencimento\", \"Chave\""));
    // These names must match the aliases of the select exactly.
    for (const char* c : {"Valor", "Aberto", "Liquidado"})
        Q_VencimentosNotaEntrada->DefineField(QString::fromLatin1(c), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
    // Read as UTF-8 because of the accent: taken as Latin-1, the "ã" of "Emissão" would become two
    // characters and the name would match no column.
    for (const char* c : {"Emissão", "Vencimento"})
        Q_VencimentosNotaEntrada->DefineField(QString::fromUtf8(c), ftDate);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(Q_VencimentosNotaEntrada);
    auto* l = new QVBoxLayout(Panel_Client);
    l->addWidget(DBGrid1);
    resize(900, 320);
}

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() = default;

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow()
{
    TF_Single_Form::FormShow();
    // The query is closed before its parameter changes, so a second showing reads the new invoice
    // instead of keeping the old rows.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value = pb_Sequencial_Nota_Entrada;
    Q_VencimentosNotaEntrada->Open();
    // Runs after Open, when there are rows to fit the columns to.
    DBGrid1->AjustaColunas(360);
}
