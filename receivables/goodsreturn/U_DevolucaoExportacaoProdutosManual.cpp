/*
 * Lets the clerk correct the shipped quantity and weight of one order's items in a grid. An order
 * number, whether typed, searched for or preset on opening, goes through EditPedidoExit, which
 * shows the customer's name and reloads the items for that number. An edited row passes
 * VerificaQuantidades before its post and goes on to the database right after it. Changing the
 * order or leaving the window first posts a row still in edit, and a refused row stops that
 * action.
 */
#include "receivables/goodsreturn/U_DevolucaoExportacaoProdutosManual.h"

#include "framework/C_DetailGridComum.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DBGrid.h"
#include "framework/NumEdit.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The query works with cached updates: a post reaches the cache, and AfterPost then sends that row
// on through the update object. The checks sit in BeforePost, so a refused row never gets as far
// as the cache.
TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    setWindowTitle(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    EditPedido = new TNumEdit(this);
    EditPedido->setObjectName(QStringLiteral("EditPedido"));
    EditPedido->SetDecimals(0);
    EditPedido->SetShowSeparator(false);
    EditPedido->setMaximumWidth(110);
    b_pedido = new QToolButton(this);
    b_pedido->setObjectName(QStringLiteral("b_pedido"));
    b_pedido->setText(QStringLiteral("..."));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Q_Item_Pedido = new TQuery(this);
    Q_Item_Pedido->setObjectName(QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido->SetSQLText(QStringLiteral(
        "SELECT pr.codigo_produto, pr.descricao, ip.sequencial_item_pedido, ip.quantidade_expedido, ip.quantidade_peso,"
        " ip.quantidade_faturar, ip.quantidade FROM KORVU_VEN.item_pedido ip"
        " JOIN KORVU_VEN.produto pr ON pr.sequencial_produto = ip.sequencial_produto"
        " WHERE ip.sequencial_pedido = :sequencial_pedido ORDER BY pr.codigo_produto"));
    Q_Item_Pedido->CachedUpdates = true;
    auto* upd = new TUpdateSQL(Q_Item_Pedido);
    // The quantity to invoice is bound to :QUANTIDADE_EXPEDIDO too: a row posted with 8 shipped
    // also gets 8 in QUANTIDADE_FATURAR. The row is found by the OLD_ value of its key.
    upd->ModifySQL = {QStringLiteral("UPDATE KORVU_VEN.item_pedido SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,"
                                     " QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO"
                                     " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO")};
    Q_Item_Pedido->UpdateObject = upd;
    const QList<QPair<const char*, const char*>> rotulos = {
        {"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Produto"}, {"QUANTIDADE_EXPEDIDO", "Quantidade"}, {"QUANTIDADE_PESO", "Peso"}};
    for (const auto& [campo, rotulo] : rotulos)
        Q_Item_Pedido->DefineField(QString::fromLatin1(campo)).DisplayLabel = QString::fromUtf8(rotulo);
    // Both columns come from the joined product table, which the update statement above does not
    // write.
    for (const char* campo : {"CODIGO_PRODUTO", "DESCRICAO"})
        Q_Item_Pedido->DefineField(QString::fromLatin1(campo)).ReadOnly = true;
    for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
        Q_Item_Pedido->DefineField(QString::fromLatin1(campo)).DisplayFormat = QStringLiteral(",0.00");
    // Rows cannot be added here.
    Q_Item_Pedido->AfterInsert = [](TDataSet* ds) { ds->Cancel(); };
    Q_Item_Pedido->BeforePost = [](TDataSet* ds) {
        const QString erro = VerificaQuantidades(ds->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).AsFloat(),
                                                 ds->FieldByName(QStringLiteral("QUANTIDADE_PESO")).AsFloat(),
                                                 ds->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
        if (!erro.isEmpty()) {
            MessageDlg(erro, mtError, mbOK);
            // The user has already seen the message, so the abort only has to stop the post.
            Abort();
        }
    };
    Q_Item_Pedido->AfterPost = [this](TDataSet*) { GravaRegistroCache(*Q_Item_Pedido, nullptr, nullptr); };
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(Q_Item_Pedido);
    // The positions matter: EditPedidoExit widens columns 2 and 3, the shipped quantity and the
    // weight.
    DBGrid1->Model()->SetColumns({QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE_EXPEDIDO"),
                                  QStringLiteral("QUANTIDADE_PESO")});
    DBGrid1->Model()->ReadOnly = false;
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Pedido:"), this));
    topo->addWidget(EditPedido);
    topo->addWidget(b_pedido);
    topo->addWidget(Label2, 1);
    auto* layout = new QVBoxLayout(Panel_Client);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1, 1);
    connect(EditPedido, &TNumEdit::Exit, this, Guarded([this] { EditPedidoExit(); }));
    connect(b_pedido, &QToolButton::clicked, this, Guarded([this] { b_pedidoClick(); }));
    resize(760, 420);
}

// Both limits are included: with 10 ordered, 0 and 10 pass, while 12 is refused with a message
// naming the 10. The weight has no upper limit, and when both values are wrong the quantity is the
// one reported.
QString TF_DevolucaoExportacaoProdutosManual::VerificaQuantidades(double quantidadeExpedida, double peso, double quantidadePedido)
{
    if (quantidadeExpedida < 0 || quantidadeExpedida > quantidadePedido)
        return QStringLiteral("A quantidade expedida deve estar entre 0 e %1, a quantidade do item no pedido.")
            .arg(FormatFloat(QStringLiteral(",0.00"), quantidadePedido));
    if (peso < 0)
        return QStringLiteral("O peso expedido não pode ser negativo.");
    return QString();
}

// Returns false when the order, joined to its customer, is not found. A 0 counts as nothing
// entered: the result is true and the grid stays as it was.
bool TF_DevolucaoExportacaoProdutosManual::EditPedidoExit()
{
    // The row in edit belongs to the order still shown, so it is posted before the query is closed
    // for another one. If its check refuses it, the abort leaves the method here and the old order
    // stays open.
    if (Q_Item_Pedido->State() == dsEdit)
        Q_Item_Pedido->Post();
    const double pedido = EditPedido->Value();
    if (pedido == 0)
        return true;
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("SELECT c.razao_social FROM KORVU_VEN.pedido p JOIN KORVU_FIN.cliente c ON c.codigo_cliente = p.codigo_cliente"
                                 " WHERE p.sequencial_pedido = :sequencial_pedido"));
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    q->Open();
    if (q->IsEmpty())
        return false;
    Label2->setText(q->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    Q_Item_Pedido->Open();
    DBGrid1->AjustaColunas();
    // The quantities are typed after the columns are fitted: room for 99.999,99.
    for (int c : {2, 3})
        DBGrid1->setColumnWidth(c, qMax(DBGrid1->columnWidth(c), 110));
    return true;
}

// The search lists the orders of key list 0 by customer name. A null result means nothing was
// picked and changes nothing; a picked number is loaded by calling the field's exit handler
// directly.
void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick()
{
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(
        QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\""
                       " FROM KORVU_VEN.pedido p JOIN KORVU_FIN.cliente c ON c.codigo_cliente = p.codigo_cliente"
                       " WHERE p.sequencial_pedido IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 0)"
                       "   AND UPPER(c.razao_social) LIKE :WordSearch ORDER BY p.sequencial_pedido"));
    const QVariant v = PesquisaPorPalavra(1);
    if (v.isNull())
        return;
    EditPedido->SetValue(v.toDouble());
    EditPedidoExit();
}

void TF_DevolucaoExportacaoProdutosManual::FormShow()
{
    TF_Single_Form::FormShow();
    auto q = std::make_unique<TQuery>();
    // An aggregate without GROUP BY gives one row even when the key list is empty, so the field
    // can be read without testing for an empty result.
    q->SetSQLText(QStringLiteral("SELECT MIN(p.sequencial_pedido) PEDIDO FROM KORVU_VEN.PEDIDO p"
                                 " WHERE p.sequencial_pedido IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 0)"));
    q->Open();
    EditPedido->SetValue(q->FieldByName(QStringLiteral("PEDIDO")).AsFloat());
    EditPedidoExit();
}

void TF_DevolucaoExportacaoProdutosManual::FormClose()
{
    // Without this post the last row typed would be lost, since a row is written to the database
    // only after it is posted.
    if (Q_Item_Pedido->State() == dsEdit)
        Q_Item_Pedido->Post();
}

// QDialog sends both accept and reject through done, so either way of leaving meets this check.
// The flag is false while FormClose runs and turns true again only when it returns: a refused row
// aborts, GuardedCall ends the exception, and the window stays open with the row in edit.
void TF_DevolucaoExportacaoProdutosManual::done(int r)
{
    bool fechar = true;
    GuardedCall([&] {
        fechar = false;
        FormClose();
        fechar = true;
    });
    if (fechar)
        TF_Single_Form::done(r);
}
