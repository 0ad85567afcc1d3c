/*
 * Moves shipped boxes from the items of one order to the items of another, where each order may
 * sit in the local database or in the one behind @MASTER. Leaving an order field runs
 * validaPedido, which finds the database holding the order and keeps it in that side's link;
 * leaving a product field runs escolheItem, which fixes the item and opens the box list through
 * abreLista. The buttons go through transfere to move, which reassigns each selected box with
 * moveCaixa and then brings items and transfer records up to date. An order therefore has to be
 * validated before its product is chosen, because the list is read through the stored link.
 * Invoice cancellation drives the same path from SetarPedidoOrigemDestino and
 * DesfazerTransferenciaPedidoOrigemDestino, and FormClose records whether the origin order was
 * emptied.
 */
#include "receivables/goodsreturn/U_ExportacaoProdutosExpedidos.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBGrid.h"
#include "platform/data/TDataSetModel.h"
#include "framework/NumEdit.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/data/TDatabase.h"
#include "shared/U_KORVU.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The link members of the form hold one of these two words, or nothing while no database has been
// found for the order. An empty link gets no suffix from expLink, so it reads the local database
// just as LOCAL does.
const QString kLocal = QStringLiteral("LOCAL");
const QString kRemoto = QStringLiteral("REMOTO");

// The suffix that sends a table or routine to the side's database.
QString expLink(const QString& local) { return local == kRemoto ? QStringLiteral("@MASTER") : QString(); }

// Builds the box list as lines of SQL, with L appended to each table so that one text serves both
// databases. The product filter tests the product of the order item (p), while the description
// shown is that of the box's own product (pr); the two differ when a box was shipped under a
// composed product. A codigo_produto of 0 switches the filter off.
QStringList expListaCaixas(const QString& tipo, const QString& L)
{
    // The aliases are a contract: AfterOpen looks up the displayed columns by name, and move reads
    // SEQUENCIAL_ITEM_PEDIDO and PRODUTO_EXPEDIDO besides them. MAX in the SIF subquery makes it
    // return exactly one value, null included, even when a box number has several entry rows, so
    // the list keeps one row per box.
    return {
        QStringLiteral("SELECT /*PRG #6174*/ '%1' TIPO, l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa,").arg(tipo),
        QStringLiteral("       l.sequencial_produto,"),
        QStringLiteral("       SUBSTR(TO_CHAR(pr.codigo_produto, '00000000') || ' - ' || pr.descricao, 1, 250) produto,"),
        QStringLiteral("       l.peso, l.data_producao, l.quantidade, i.sequencial_produto produto_pedido,"),
        QStringLiteral("       l.sequencial_produto produto_expedido,"),
        QStringLiteral("       (SELECT MAX(NVL(itp.sif, le.codigo_sif)) FROM KORVU_PCP.LOTE_ENTRADA%1 le").arg(L),
        QStringLiteral("          LEFT JOIN KORVU_PCP.ITEM_TABELA_PCP%1 itp ON itp.id_item_tabela_pcp = le.id_item_tabela_pcp").arg(L),
        QStringLiteral("         WHERE le.numero_caixa = l.numero_caixa) codigo_SIF"),
        QStringLiteral("  FROM KORVU_VEN.ITEM_PEDIDO_LOTE%1 l").arg(L),
        QStringLiteral("  JOIN KORVU_VEN.ITEM_PEDIDO%1 i ON i.sequencial_item_pedido = l.sequencial_item_pedido").arg(L),
        QStringLiteral("  JOIN KORVU_VEN.PRODUTO%1 p ON p.sequencial_produto = i.sequencial_produto").arg(L),
        QStringLiteral("  JOIN KORVU_VEN.PRODUTO%1 pr ON pr.sequencial_produto = l.sequencial_produto").arg(L),
        QStringLiteral(" WHERE i.sequencial_pedido = :sequencial_pedido"),
        QStringLiteral("   AND ((:codigo_produto = 0) OR (p.codigo_produto = :codigo_produto))"),
        QStringLiteral(" ORDER BY l.numero_caixa, l.id_item_pedido_lote"),
    };
}

// The item of the receiving order that takes a box: the box's own product, or a product that
// has it as a component, or as a component of a component.
QString expItemRecebedor(const QString& L)
{
    // Value 0 means any item of the order. The condition stands in each of the three branches, so
    // a chosen item restricts composed products as well as direct ones.
    const QString filtroItem = QStringLiteral(" AND ((:sequencial_item_pedido = 0) OR (i.sequencial_item_pedido = :sequencial_item_pedido))");
    // UNION also removes duplicates, so an item that qualifies by more than one branch comes back
    // once. For example, a box of product 3 fits an item of product 1 when 1 contains 2 and 2
    // contains 3: the third branch finds it with c linking 1 to 2 and c2 linking 2 to 3. Deeper
    // nesting is not followed.
    return QStringLiteral("SELECT i.sequencial_item_pedido FROM KORVU_VEN.ITEM_PEDIDO%1 i"
                          " WHERE i.sequencial_pedido = :sequencial_pedido AND i.sequencial_produto = :sequencial_produto_expedido%2"
                          " UNION"
                          " SELECT i.sequencial_item_pedido FROM KORVU_VEN.ITEM_PEDIDO%1 i"
                          " JOIN KORVU_VEN.COMPOSICAO%1 c ON c.sequencial_produto = i.sequencial_produto"
                          " WHERE i.sequencial_pedido = :sequencial_pedido AND c.sequencial_produto_filho = :sequencial_produto_expedido%2"
                          " UNION"
                          " SELECT i.sequencial_item_pedido FROM KORVU_VEN.ITEM_PEDIDO%1 i"
                          " JOIN KORVU_VEN.COMPOSICAO%1 c ON c.sequencial_produto = i.sequencial_produto"
                          " JOIN KORVU_VEN.COMPOSICAO%1 c2 ON c2.sequencial_produto = c.sequencial_produto_filho"
                          " WHERE i.sequencial_pedido = :sequencial_pedido AND c2.sequencial_produto_filho = :sequencial_produto_expedido%2")
        .arg(L, filtroItem);
}

// Replication mode switched on for a box copied between the databases, and off again on every
// way out of the move, errors included.
class TModoReplicacao {
public:
    // The flags name the databases whose mode this object switches, and the same flags decide what
    // is switched off again. With both false the object does nothing, which is the case of a move
    // inside the local database.
    TModoReplicacao(bool local, bool master) : local_(local), master_(master)
    {
        // If the local side was switched on and the @MASTER call then fails, the local mode would
        // stay on without this handler.
        try {
            if (local_)
                TQuery::Executa(QStringLiteral("BEGIN KORVU.PKG_RPL.ENABLE_REPLICATION_MODE; END;"), {});
            if (master_)
                TQuery::Executa(QStringLiteral("BEGIN KORVU.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;"), {});
        } catch (...) {
            desligaAmbos();  // the destructor does not run for a constructor that failed
            throw;
        }
    }
    ~TModoReplicacao() { desligaAmbos(); }
    TModoReplicacao(const TModoReplicacao&) = delete;
    TModoReplicacao& operator=(const TModoReplicacao&) = delete;

private:
    // Each side is switched off on its own, so a failure on the local side does not keep the
    // @MASTER side from being tried. After a failed constructor this may also disable a side that
    // had not been enabled yet.
    void desligaAmbos()
    {
        if (local_)
            desliga(QStringLiteral("BEGIN KORVU.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        if (master_)
            desliga(QStringLiteral("BEGIN KORVU.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;"));
    }
    // Errors are swallowed because this runs from the destructor, possibly while another exception
    // is already unwinding; letting one out there would end the program. The original error of the
    // move thus stays the one that is reported.
    static void desliga(const QString& sql)
    {
        try {
            TQuery::Executa(sql, {});
        } catch (...) {
        }
    }
    bool local_, master_;
};

// One selected row, copied out of the list before the first box is moved, so the transfer loop
// does not depend on the list's cursor. itemAnterior is the order item the box leaves, and produto
// is the box's own product, not that of the order item.
struct TCaixaSelecionada {
    double id = 0;
    double itemAnterior = 0;
    double numeroCaixa = 0;
    double produto = 0;
    QString descricao;
};

// The NVL keeps orders whose status is null: compared directly, null <> 'F' is not true and such
// orders would vanish from the search. Only the local database is searched, since no table here
// carries a link suffix.
QString expPesquisaPedidos(bool comNumero, bool soAbertos)
{
    return QStringLiteral("SELECT p.sequencial_pedido \"Pedido\",%1 p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\""
                          " FROM KORVU_VEN.pedido p JOIN KORVU_FIN.cliente c ON c.codigo_cliente = p.codigo_cliente%2")
        .arg(comNumero ? QStringLiteral(" p.numero_pedido \"Nr. Pedido\",") : QString(),
             soAbertos ? QStringLiteral(" WHERE NVL(p.situacao, ' ') <> 'F'") : QString());
}

}  // namespace

// Both variants must return the same columns, because the grids, AfterOpen and move read either
// one without asking which database it came from. Sharing expListaCaixas guarantees that.
QStringList TF_ExportacaoProdutosExpedidos::SQLPedidoNormal() { return expListaCaixas(kLocal, QString()); }
QStringList TF_ExportacaoProdutosExpedidos::SQLPedidoDBLink() { return expListaCaixas(kRemoto, QStringLiteral("@MASTER")); }

// Builds the widgets, lays them out and connects them, with both queries still closed. The widgets
// are created with a Qt parent, so the form owns them and nothing has to be deleted by hand.
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    setWindowTitle(QStringLiteral("Exportação de Produtos Expedidos"));
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1100, 640);

    auto numero = [this](const char* nome) {
        auto* e = new TNumEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDecimals(0);
        e->SetShowSeparator(false);
        e->setMaximumWidth(110);
        return e;
    };
    auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(QStringLiteral("-"), this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(220);
        return l;
    };
    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setMinimumWidth(32);
        return b;
    };
    // Whole rows are selectable, and several at once, because move asks the selection model for
    // selected rows and treats each one as a box. selectAll, used for the "transfer all" buttons,
    // also relies on a mode that accepts more than one row.
    auto grade = [this](const char* nome) {
        auto* g = new TDBGrid(this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->horizontalHeader()->setSectionsMovable(false);
        return g;
    };
    nedtPedOrigem = numero("nedtPedOrigem");
    nedtPedDestino = numero("nedtPedDestino");
    Edt_ItemOrigem = numero("Edt_ItemOrigem");
    Edt_ItemDestino = numero("Edt_ItemDestino");
    lblClienteOrigem = rotulo("lblClienteOrigem");
    lblClienteDestino = rotulo("lblClienteDestino");
    lblItemOrigem = rotulo("lblItemOrigem");
    lblItemDestino = rotulo("lblItemDestino");
    btnPsqPedOrigem = botao("btnPsqPedOrigem", QStringLiteral("..."));
    btnPsqPedDestino = botao("btnPsqPedDestino", QStringLiteral("..."));
    b_item_origem = botao("b_item_origem", QStringLiteral("..."));
    b_item_destino = botao("b_item_destino", QStringLiteral("..."));
    btnOrigemDestino = botao("btnOrigemDestino", QStringLiteral(">"));
    btnOrigemDestinoTodos = botao("btnOrigemDestinoTodos", QStringLiteral(">>"));
    btnDestinoOrigem = botao("btnDestinoOrigem", QStringLiteral("<"));
    btnDestinoOrigemTodos = botao("btnDestinoOrigemTodos", QStringLiteral("<<"));
    Q_Origem = new TQuery(this);
    Q_Origem->setObjectName(QStringLiteral("Q_Origem"));
    Q_Destino = new TQuery(this);
    Q_Destino->setObjectName(QStringLiteral("Q_Destino"));
    DBGridOrigem = grade("DBGridOrigem");
    DBGridDestino = grade("DBGridDestino");
    DBGridOrigem->SetDataSet(Q_Origem);
    DBGridDestino->SetDataSet(Q_Destino);

    // Adding the fields to this layout makes them children of the panel. Disabling Panel3 or
    // Panel4 later therefore disables the fields inside as well.
    auto cabecalho = [this](const char* nome, TNumEdit* pedido, QToolButton* psqPedido, QLabel* cliente, TNumEdit* item,
                            QToolButton* psqItem, QLabel* descricao) {
        auto* painel = new QWidget(this);
        painel->setObjectName(QString::fromLatin1(nome));
        auto* g = new QGridLayout(painel);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Pedido:"), painel), 0, 0);
        g->addWidget(pedido, 0, 1);
        g->addWidget(psqPedido, 0, 2);
        g->addWidget(cliente, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Produto:"), painel), 1, 0);
        g->addWidget(item, 1, 1);
        g->addWidget(psqItem, 1, 2);
        g->addWidget(descricao, 1, 3);
        g->setColumnStretch(3, 1);
        return painel;
    };
    Panel4 = cabecalho("Panel4", nedtPedOrigem, btnPsqPedOrigem, lblClienteOrigem, Edt_ItemOrigem, b_item_origem, lblItemOrigem);
    Panel3 = cabecalho("Panel3", nedtPedDestino, btnPsqPedDestino, lblClienteDestino, Edt_ItemDestino, b_item_destino,
                       lblItemDestino);
    GroupBoxOrigem = new QGroupBox(QStringLiteral(" Origem "), this);
    GroupBoxOrigem->setObjectName(QStringLiteral("GroupBoxOrigem"));
    auto* lo = new QVBoxLayout(GroupBoxOrigem);
    lo->addWidget(Panel4);
    lo->addWidget(DBGridOrigem, 1);
    GroupBoxDestino = new QGroupBox(QStringLiteral(" Destino "), this);
    GroupBoxDestino->setObjectName(QStringLiteral("GroupBoxDestino"));
    auto* ld = new QVBoxLayout(GroupBoxDestino);
    ld->addWidget(Panel3);
    ld->addWidget(DBGridDestino, 1);
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* lb = new QVBoxLayout(Panel5);
    // The stretch above and the matching one below keep the four buttons vertically centred
    // between the two lists.
    lb->addStretch(1);
    for (QToolButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        lb->addWidget(b);
    lb->addStretch(1);
    auto* corpo = new QHBoxLayout(Panel_Client);
    corpo->addWidget(GroupBoxOrigem, 1);
    corpo->addWidget(Panel5);
    corpo->addWidget(GroupBoxDestino, 1);

    // The handlers' boolean results are dropped here; they matter only to a direct caller. A
    // failed check shows itself through its message and the focus returning to the field.
    connect(nedtPedOrigem, &TNumEdit::Exit, this, Guarded([this] { nedtPedOrigemExit(); }));
    connect(nedtPedDestino, &TNumEdit::Exit, this, Guarded([this] { nedtPedDestinoExit(); }));
    connect(Edt_ItemOrigem, &TNumEdit::Exit, this, Guarded([this] { Edt_ItemOrigemExit(); }));
    connect(Edt_ItemDestino, &TNumEdit::Exit, this, Guarded([this] { Edt_ItemDestinoExit(); }));
    connect(btnPsqPedOrigem, &QToolButton::clicked, this, Guarded([this] { btnPsqPedOrigemClick(); }));
    connect(btnPsqPedDestino, &QToolButton::clicked, this, Guarded([this] { btnPsqPedDestinoClick(); }));
    connect(b_item_origem, &QToolButton::clicked, this, Guarded([this] { b_item_origemClick(); }));
    connect(b_item_destino, &QToolButton::clicked, this, Guarded([this] { b_item_destinoClick(); }));
    connect(btnOrigemDestino, &QToolButton::clicked, this, Guarded([this] { btnOrigemDestinoClick(); }));
    connect(btnOrigemDestinoTodos, &QToolButton::clicked, this, Guarded([this] { btnOrigemDestinoTodosClick(); }));
    connect(btnDestinoOrigem, &QToolButton::clicked, this, Guarded([this] { btnDestinoOrigemClick(); }));
    connect(btnDestinoOrigemTodos, &QToolButton::clicked, this, Guarded([this] { btnDestinoOrigemTodosClick(); }));
    for (TQuery* q : {Q_Origem, Q_Destino}) {
        // Titles and the weight format are set at each opening, because abreLista can replace the
        // SQL between openings. A column missing from the SQL would make these lookups fail, so
        // the list of titles and expListaCaixas have to change together.
        q->AfterOpen = [this](TDataSet* ds) {
            const QList<QPair<const char*, const char*>> titulos = {
                {"NUMERO_CAIXA", "Número Caixa"}, {"PRODUTO", "Produto"}, {"DATA_PRODUCAO", "Data Produção"},
                {"PESO", "Peso"}, {"QUANTIDADE", "Qtde"}, {"CODIGO_SIF", "SIF"}, {"ID_ITEM_PEDIDO_LOTE", "Seq Item Lote"}};
            for (const auto& [campo, titulo] : titulos)
                ds->FieldByName(QString::fromLatin1(campo)).DisplayLabel = QString::fromUtf8(titulo);
            ds->FieldByName(QStringLiteral("PESO")).DisplayFormat = QStringLiteral("##,###,##0.0");
            HabilitaBotoes();
        };
        // Moving the cursor refreshes the buttons too, so their state follows the list and not
        // only its opening.
        q->AfterScroll = [this](TDataSet*) { HabilitaBotoes(); };
    }
    const QStringList colunas = {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("PRODUTO"),    QStringLiteral("DATA_PRODUCAO"),
                                 QStringLiteral("PESO"),         QStringLiteral("QUANTIDADE"), QStringLiteral("CODIGO_SIF"),
                                 QStringLiteral("ID_ITEM_PEDIDO_LOTE")};
    DBGridOrigem->Model()->SetColumns(colunas);
    DBGridDestino->Model()->SetColumns(colunas);
    // Both queries are closed at this point, so this starts the form with all four move buttons
    // disabled.
    HabilitaBotoes();
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() = default;

// The result is false in every case, so a failing check can show its message and write "return
// focaSeVisivel(campo)" to refocus and report failure in one step. It does not tell whether the
// focus was actually set.
bool TF_ExportacaoProdutosExpedidos::focaSeVisivel(QWidget* w)
{
    // Undoing a transfer runs the same checks without opening the form, and mostraLogica disables
    // fields that were filled in beforehand; in both cases there is nothing to focus.
    if (isVisible() && w->isEnabled())
        w->setFocus();
    return false;
}

// ----- orders and items

bool TF_ExportacaoProdutosExpedidos::PedidoCompostoOuSimilar(double pedido, const QString& link, bool* composto) const
{
    // True means the order must be transferred item by item. The optional composto tells the two
    // reasons apart: true for a composed product, false together with a true result for a similar
    // one. It is written before either return and may be left null by callers that need only the
    // answer.
    const QString L = expLink(link);
    // Every item counts, not only the first the database happens to give.
    auto qc = TQuery::Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM KORVU_VEN.ITEM_PEDIDO%1 i"
                                         " JOIN KORVU_VEN.PRODUTO%1 pr ON pr.sequencial_produto = i.sequencial_produto"
                                         " WHERE i.sequencial_pedido = :sequencial_pedido"
                                         "   AND (NVL(pr.romaneio_composicao, 0) = 1 OR KORVU_MAT.COMPOSICAO_VIRTUAL%1(pr.codigo_material) = 1)")
                              .arg(L));
    qc->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    qc->Open();
    const bool ehComposto = qc->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
    if (composto)
        *composto = ehComposto;
    if (ehComposto)
        return true;
    // Reached only when no item is composed. A product counts as similar when GRUPO_PRODUTO names
    // it in either role, as the product itself or as the one being substituted.
    auto qs = TQuery::Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM KORVU_VEN.ITEM_PEDIDO%1 i WHERE i.sequencial_pedido = :sequencial_pedido"
                                         " AND (i.sequencial_produto IN (SELECT g.sequencial_produto FROM KORVU_VEN.GRUPO_PRODUTO%1 g)"
                                         "   OR i.sequencial_produto IN (SELECT g.produto_substituido FROM KORVU_VEN.GRUPO_PRODUTO%1 g))")
                              .arg(L));
    qs->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    qs->Open();
    return qs->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
}

// Shared check behind both order fields: origem selects which field, label, remembered number and
// link it works on. On success the link names the database that holds the order, and the list
// opening and the move depend on it.
bool TF_ExportacaoProdutosExpedidos::validaPedido(bool origem)
{
    TNumEdit* campo = origem ? nedtPedOrigem : nedtPedDestino;
    QLabel* cliente = origem ? lblClienteOrigem : lblClienteDestino;
    double& antigo = origem ? pedidoOrigemAntigo : pedidoDestinoAntigo;
    QString& link = origem ? link_PedidoOrigem : link_PedidoDestino;
    const double pedido = campo->Value();
    if (pedido == 0)
        cliente->setText(QStringLiteral("-"));
    // A number that has not changed is not looked up again, so leaving the field twice keeps the
    // open list. A new number closes the list and clears the link first, so boxes of the previous
    // order cannot stay on screen under the new number.
    if (pedido != antigo) {
        (origem ? Q_Origem : Q_Destino)->Close();
        link.clear();
        // Invoiced orders ('F') are refused as origin except during an invoice cancellation, where
        // the origin may be exactly such an order. A destination is refused when invoiced or
        // cancelled ('C') in either situation. As in the search, NVL keeps orders with a null
        // status.
        const QString situacao = origem ? (executandoCancelamentoNFe ? QString() : QStringLiteral(" AND NVL(p.situacao, ' ') <> 'F'"))
                                        : QStringLiteral(" AND NVL(p.situacao, ' ') NOT IN ('F', 'C')");
        // The local database is asked first and the loop stops at the first hit. An order number
        // present in both therefore resolves to the local one, unless the local order is ruled out
        // by its status, in which case @MASTER is still tried.
        for (const QString& lado : {kLocal, kRemoto}) {
            auto q = TQuery::Consulta(QStringLiteral("SELECT c.razao_social, p.codigo_empresa FROM KORVU_VEN.pedido%1 p"
                                                " JOIN KORVU_FIN.cliente%1 c ON c.codigo_cliente = p.codigo_cliente"
                                                " WHERE p.sequencial_pedido = :sequencial_pedido%2")
                                     .arg(expLink(lado), situacao));
            q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
            q->Open();
            if (!q->IsEmpty()) {
                cliente->setText(q->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
                link = lado;
                break;
            }
        }
        if (link.isEmpty()) {
            cliente->clear();
            MessageDlg(origem ? QStringLiteral("Pedido Inexistente ou já Faturado!")
                              : QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"),
                       mtError, mbOK);
            return focaSeVisivel(campo);
        }
    }
    // Compared outside the lookup block, so it also catches an unchanged destination after the
    // origin was edited to the same number.
    if (!origem && pedido == nedtPedOrigem->Value()) {
        MessageDlg(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"), mtError, mbOK);
        return focaSeVisivel(campo);
    }
    // Stored only after all checks have passed, so a newly typed number that was refused is looked
    // up again the next time the field is left.
    antigo = pedido;
    return true;
}

bool TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit() { return validaPedido(true); }
bool TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit() { return validaPedido(false); }

bool TF_ExportacaoProdutosExpedidos::escolheItem(bool origem)
{
    const double pedido = (origem ? nedtPedOrigem : nedtPedDestino)->Value();
    if (pedido == 0)
        return true;
    TNumEdit* campo = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    QLabel* descricao = origem ? lblItemOrigem : lblItemDestino;
    double& item = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    // The order's own database, as its validation found it: a product of the same code in the
    // other database says nothing about this order.
    QString link = origem ? link_PedidoOrigem : link_PedidoDestino;
    if (link.isEmpty())
        link = kLocal;
    const double produto = campo->Value();
    // The two sides ask different questions. For the origin the inner join demands that the
    // product is on the order. For the destination the left join accepts a product that is merely
    // registered, giving a row with a null item when the order lacks it; the item is then missing
    // and move decides box by box what fits.
    auto q = TQuery::Consulta(origem ? QStringLiteral("SELECT pr.descricao, i.sequencial_item_pedido FROM KORVU_VEN.produto%1 pr"
                                                 " JOIN KORVU_VEN.item_pedido%1 i ON i.sequencial_produto = pr.sequencial_produto"
                                                 " WHERE i.sequencial_pedido = :sequencial_pedido"
                                                 "   AND ((:codigo_produto = 0) OR (pr.codigo_produto = :codigo_produto))"
                                                 " ORDER BY i.sequencial_item_pedido")
                                      .arg(expLink(link))
                                : QStringLiteral("SELECT pr.descricao, i.sequencial_item_pedido FROM KORVU_VEN.produto%1 pr"
                                                 " LEFT JOIN KORVU_VEN.item_pedido%1 i ON i.sequencial_produto = pr.sequencial_produto"
                                                 "   AND i.sequencial_pedido = :sequencial_pedido"
                                                 " WHERE ((:codigo_produto = 0) OR (pr.codigo_produto = :codigo_produto))"
                                                 " ORDER BY i.sequencial_item_pedido DESC")
                                      .arg(expLink(link)));
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("codigo_produto")).SetAsFloat(produto);
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("Item Pedido inexistente!"), mtError, mbOK);
        return focaSeVisivel(campo);
    }
    if (produto != 0) {
        descricao->setText(q->FieldByName(QStringLiteral("DESCRICAO")).AsString());
        item = q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat();
    } else {
        // An origin with composed or similar products may not be opened as a whole, since the user
        // has to pair each item with its destination. The check runs before the list is opened and
        // leaves the previous item untouched. The destination has no such limit.
        if (origem) {
            bool composto = false;
            if (PedidoCompostoOuSimilar(pedido, link, &composto)) {
                descricao->clear();
                MessageDlg(composto ? QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!")
                                    : QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"),
                           mtError, mbOK);
                return focaSeVisivel(campo);
            }
        }
        descricao->setText(QStringLiteral("<Todos>"));
        item = 0;
    }
    abreLista(origem, link, pedido, produto);
    if (origem)
        focaSeVisivel(nedtPedDestino);
    return true;
}

bool TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit() { return escolheItem(true); }
bool TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit() { return escolheItem(false); }

// Closing comes first because the SQL text depends on the database and may change between two
// calls. The parameters are set after SetSQL, as they belong to the new text. Opening fires
// AfterOpen, which sets the titles before the columns are fitted to their content.
void TF_ExportacaoProdutosExpedidos::abreLista(bool origem, const QString& link, double pedido, double produto)
{
    TQuery* q = origem ? Q_Origem : Q_Destino;
    q->Close();
    q->SetSQL(link == kRemoto ? SQLPedidoDBLink() : SQLPedidoNormal());
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("codigo_produto")).SetAsFloat(produto);
    q->Open();
    (origem ? DBGridOrigem : DBGridDestino)->AjustaColunas();
    HabilitaBotoes();
}

// A direction is possible when its source list is open with at least one box and the target list
// is open, even if empty. With 3 boxes in the origin and an open, empty destination, ">" and ">>"
// are enabled while "<" and "<<" are not.
void TF_ExportacaoProdutosExpedidos::HabilitaBotoes()
{
    const bool origemAberta = Q_Origem->Active(), destinoAberto = Q_Destino->Active();
    const bool paraDestino = origemAberta && !Q_Origem->IsEmpty() && destinoAberto;
    const bool paraOrigem = destinoAberto && !Q_Destino->IsEmpty() && origemAberta;
    btnOrigemDestino->setEnabled(paraDestino);
    btnOrigemDestinoTodos->setEnabled(paraDestino);
    btnDestinoOrigem->setEnabled(paraOrigem);
    btnDestinoOrigemTodos->setEnabled(paraOrigem);
}

// ----- searches

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick()
{
    // During an invoice cancellation the search also offers invoiced orders, matching the
    // exception that validaPedido makes for the origin.
    const QVariant v = F_PesquisaGlobal2->Open(expPesquisaPedidos(true, !executandoCancelamentoNFe), 1, 4, 1, pgWordSearch);
    if (v.isNull())
        return;
    // Setting the value from code is followed by an explicit call of the exit handler, so a picked
    // order goes through the same validation as a typed one and its link gets filled.
    nedtPedOrigem->SetValue(v.toDouble());
    nedtPedOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick()
{
    // Invoiced orders are left out in every mode, because a destination must still be open. The
    // search does not exclude cancelled orders; validaPedido refuses those after the choice.
    const QVariant v = F_PesquisaGlobal2->Open(expPesquisaPedidos(false, true), 1, 3, 1, pgWordSearch);
    if (v.isNull())
        return;
    nedtPedDestino->SetValue(v.toDouble());
    nedtPedDestinoExit();
}

namespace {
// Offers only products that are on the given order, read from the database the order was found in.
// The returned value is the product code, which is what the product field expects, or null when
// nothing was chosen.
QVariant expPesquisaItem(double pedido, const QString& link)
{
    // The query belongs to a search form that is shared across the program, so it is closed and
    // given its whole SQL on each use. The description is compared in upper case, so the search
    // word has to arrive in upper case to match.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(
        QStringLiteral("SELECT p.codigo_produto \"Produto\", p.descricao \"Descrição\" FROM KORVU_VEN.item_pedido%1 i"
                       " JOIN KORVU_VEN.produto%1 p ON p.sequencial_produto = i.sequencial_produto"
                       " WHERE i.sequencial_pedido = :pedido AND UPPER(p.descricao) LIKE :WordSearch ORDER BY p.codigo_produto")
            .arg(expLink(link)));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
    return PesquisaPorPalavra(1);
}
}  // namespace

void TF_ExportacaoProdutosExpedidos::b_item_origemClick()
{
    const QVariant v = expPesquisaItem(nedtPedOrigem->Value(), link_PedidoOrigem);
    if (v.isNull())
        return;
    Edt_ItemOrigem->SetValue(v.toDouble());
    Edt_ItemOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::b_item_destinoClick()
{
    const QVariant v = expPesquisaItem(nedtPedDestino->Value(), link_PedidoDestino);
    if (v.isNull())
        return;
    Edt_ItemDestino->SetValue(v.toDouble());
    Edt_ItemDestinoExit();
}

// ----- moves

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick() { transfere(true, false); }
void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick() { transfere(true, true); }
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick() { transfere(false, false); }
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick() { transfere(false, true); }

// Swaps the roles of the two sides for the chosen direction and hands them to move. Source list,
// orders, links and grid must all change together; the item passed is the one of the receiving
// side.
void TF_ExportacaoProdutosExpedidos::transfere(bool paraDestino, bool todos)
{
    // 0 stands for a move of selected boxes, 1 for all boxes to the destination and 2 for all
    // boxes back to the origin. The value is set before the question, so it stays even when the
    // user answers no.
    nTodos = todos ? (paraDestino ? 1 : 2) : 0;
    // The question is skipped only when all boxes are moved during an invoice cancellation, so
    // that DesfazerTransferenciaPedidoOrigemDestino can run without the user. A move of selected
    // boxes asks in every mode.
    if (!todos || !executandoCancelamentoNFe) {
        const QString pergunta =
            todos ? QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?")
                  : QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?");
        if (MessageBox(pergunta, QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    if (paraDestino)
        move(*Q_Origem, nedtPedOrigem->Value(), nedtPedDestino->Value(), nSeqItemPedidoDestino, link_PedidoOrigem,
             link_PedidoDestino, todos, DBGridOrigem);
    else
        move(*Q_Destino, nedtPedDestino->Value(), nedtPedOrigem->Value(), nSeqItemPedidoOrigem, link_PedidoDestino,
             link_PedidoOrigem, todos, DBGridDestino);
}

// Reassigns one box to its new item. Inside one database this is an update of the item key and the
// box keeps its id; between databases the row is copied and the old one deleted, so the box gets a
// new id there.
void TF_ExportacaoProdutosExpedidos::moveCaixa(const QString& linkFonte, const QString& linkAlvo, double caixa, double item)
{
    const QList<QPair<QString, QVariant>> params = {{QStringLiteral("seq_item_pedido_destino"), item},
                                                    {QStringLiteral("id_item_pedido_lote"), caixa}};
    if (linkFonte == linkAlvo) {
        const QString L = expLink(linkFonte);
        // The object has to live until the method returns, because its destructor switches the
        // mode off; as an unnamed temporary it would end before the update ran. Inside one
        // database the mode is needed only when that database is @MASTER.
        const TModoReplicacao replicacao(false, linkFonte == kRemoto);
        TQuery::Executa(QStringLiteral("UPDATE KORVU_VEN.ITEM_PEDIDO_LOTE%1 SET SEQUENCIAL_ITEM_PEDIDO = :seq_item_pedido_destino"
                                  " WHERE ID_ITEM_PEDIDO_LOTE = :id_item_pedido_lote")
                       .arg(L),
                   params);
        // Comes after the update so that the routine sees the box under its new item. Only the box
        // id is passed, since this statement has no other parameter.
        TQuery::Executa(QStringLiteral("BEGIN KORVU_VEN.pkg_item_pedido_lote.atualiza_consist_item_recepcao%1(:id_item_pedido_lote); END;").arg(L),
                   {params[1]});
        return;
    }
    // A copy of the box in the other database, with that database's key, and the box gone here.
    const QString F = expLink(linkFonte), A = expLink(linkAlvo);
    const TModoReplicacao replicacao(true, true);
    // %1 is the source suffix and %2 the target suffix, and the new key comes from the target's
    // sequence. Columns and values are matched by position: the five NULLs reset
    // SEQUENCIAL_CONTA_CORRENTE, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, ID_ITEM_SAIDA_PRODUTO
    // and CONTA_CORRENTE_CANCELADA, the 1 sets LIBERADO, and USER fills USUARIO_CRIACAO. A new
    // column has to be added at the same place in both lists.
    TQuery::Executa(QStringLiteral("INSERT INTO KORVU_VEN.ITEM_PEDIDO_LOTE%2 (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO,"
                              " NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM,"
                              " DISTRIBUIDO, ID_LOTE_VALIDADE, ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO, SEQUENCIAL_CONTA_CORRENTE,"
                              " DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO,"
                              " USUARIO_CRIACAO)"
                              " SELECT KORVU_VEN.sq_item_pedido_lote.nextval%2, :seq_item_pedido_destino, l.id_lote, l.peso,"
                              " l.numero_caixa, l.data_producao, l.sequencial_produto, l.quantidade, l.data_movimentacao,"
                              " l.peso_embalagem, l.distribuido, l.id_lote_validade, l.id_item_prateleira, l.codigo_almoxarifado,"
                              " NULL, NULL, NULL, NULL, NULL, 1, USER"
                              " FROM KORVU_VEN.ITEM_PEDIDO_LOTE%1 l WHERE l.id_item_pedido_lote = :id_item_pedido_lote")
                   .arg(F, A),
               params);
    // The insert reads its values from this row, so deleting first would copy nothing and lose the
    // box.
    TQuery::Executa(QStringLiteral("DELETE FROM KORVU_VEN.ITEM_PEDIDO_LOTE%1 WHERE ID_ITEM_PEDIDO_LOTE = :id_item_pedido_lote").arg(F),
               {params[1]});
}

// Keeps the transfer record of a box in the local database, even when both orders are in @MASTER,
// since no table here carries a link suffix.
void TF_ExportacaoProdutosExpedidos::registraControle(double numeroCaixa, double pedidoFonte, double pedidoAlvo)
{
    // The box's latest transfer: a move back between the same two orders cancels it.
    auto q = TQuery::Consulta(QStringLiteral("SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO"
                                        " FROM KORVU_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :numero_caixa"
                                        " ORDER BY ID_CONTROLE_ETIQUETA DESC"));
    q->ParamByName(QStringLiteral("numero_caixa")).SetAsFloat(numeroCaixa);
    q->Open();
    if (!q->IsEmpty()) {
        const double o = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")).AsFloat();
        const double d = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).AsFloat();
        // Say order 10 gave a box to order 20, leaving the record 10/20. Moving it back calls this
        // with source 20 and target 10, the reversed pair matches and the record is deleted. Only
        // the newest record is compared: after 10 to 20 and 20 to 30, a move from 30 to 10 meets
        // the pair 20/30 and gets a record of its own.
        if ((o == pedidoFonte && d == pedidoAlvo) || (o == pedidoAlvo && d == pedidoFonte)) {
            TQuery::Executa(QStringLiteral("DELETE FROM KORVU_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :id"),
                       {{QStringLiteral("id"), q->FieldByName(QStringLiteral("ID_CONTROLE_ETIQUETA")).Value()}});
            return;
        }
    }
    // The transfer's date is the server's, as every business date.
    TQuery::Executa(QStringLiteral("BEGIN INSERT INTO KORVU_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA,"
                              " SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)"
                              " VALUES (KORVU_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL, :numero_caixa, :origem, :destino, SYSDATE, USER); END;"),
               {{QStringLiteral("numero_caixa"), numeroCaixa}, {QStringLiteral("origem"), pedidoFonte}, {QStringLiteral("destino"), pedidoAlvo}});
}

// Works in four stages: check the request, copy the selected rows, move each box that fits the
// target order, then refresh the affected items and records. Fonte is where the boxes are now and
// Alvo where they go, whichever side of the form that is. A box without a matching item is skipped
// and reported at the end, while the others still move.
void TF_ExportacaoProdutosExpedidos::move(TQuery& lista, double pedidoFonte, double pedidoAlvo, double itemAlvo,
                                          const QString& linkFonte, const QString& linkAlvo, bool todos, TDBGrid* grade)
{
    // List 1 collects the items that lose boxes and list 2 the items that receive them. Both are
    // emptied first, otherwise items of an earlier move would be processed again.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    if (!lista.Active() || lista.IsEmpty()) {
        // When a transfer is being undone, an empty list simply means there is nothing to bring
        // back, so no message is shown.
        if (!vDesfazerTransferenciaPedido)
            MessageDlg(QStringLiteral("Nenhum Registro encontrado para transferir !"), mtError, mbOK);
        return;
    }
    // An origin narrowed to one item needs an explicit destination item. With the whole order
    // selected the item stays 0, and expItemRecebedor may then pick any fitting item of the target
    // order.
    if (nSeqItemPedidoOrigem != 0 && nSeqItemPedidoDestino == 0) {
        MessageDlg(QStringLiteral("Selecione o item de destino!"), mtError, mbOK);
        focaSeVisivel(Edt_ItemDestino);
        return;
    }
    if (todos)
        grade->selectAll();
    QList<int> linhas;
    for (const QModelIndex& i : grade->selectionModel()->selectedRows())
        linhas << i.row();
    if (linhas.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"), mtError,
                   mbOK);
        return;
    }
    if (pedidoFonte == 0) {
        MessageDlg(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"), mtError, mbOK);
        return;
    }
    if (pedidoAlvo == 0) {
        MessageDlg(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"), mtError, mbOK);
        return;
    }
    const QString F = expLink(linkFonte), A = expLink(linkAlvo);
    // The order is read again because its status may have changed since it was validated. Returns
    // and invoice cancellations work on invoiced orders and skip the test.
    if (!executandoDevolucao && !executandoCancelamentoNFe) {
        auto q = TQuery::Consulta(QStringLiteral("SELECT SITUACAO FROM KORVU_VEN.PEDIDO%1 WHERE SEQUENCIAL_PEDIDO = :p").arg(F));
        q->ParamByName(QStringLiteral("p")).SetAsFloat(pedidoFonte);
        q->Open();
        if (q->FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("F")) {
            MessageDlg(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"), mtError, mbOK);
            return;
        }
    }
    QList<TCaixaSelecionada> caixas;
    for (const int r : linhas) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1. This holds only as long
        // as the grid shows the rows in the order of the query.
        lista.SetRecNo(r + 1);
        TCaixaSelecionada c;
        c.id = lista.FieldByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE")).AsFloat();
        c.itemAnterior = lista.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat();
        c.numeroCaixa = lista.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsFloat();
        c.produto = lista.FieldByName(QStringLiteral("PRODUTO_EXPEDIDO")).AsFloat();
        c.descricao = lista.FieldByName(QStringLiteral("PRODUTO")).AsString().trimmed();
        caixas << c;
    }
    try {
        // Everything up to Commit belongs together: an exception in any step leaves the block
        // before Commit is reached.
        TTransactionGuard transacao(*lista.Database());
        // The query is prepared once for the target's database and reopened for each box with that
        // box's product. It must be closed before its parameters change.
        auto recebedor = TQuery::Consulta(expItemRecebedor(A));
        QStringList faltantes;
        double produtoAnterior = -1;
        QList<TCaixaSelecionada> movidas;
        for (const TCaixaSelecionada& c : caixas) {
            recebedor->Close();
            recebedor->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedidoAlvo);
            recebedor->ParamByName(QStringLiteral("sequencial_produto_expedido")).SetAsFloat(c.produto);
            recebedor->ParamByName(QStringLiteral("sequencial_item_pedido")).SetAsFloat(itemAlvo);
            recebedor->Open();
            if (recebedor->IsEmpty()) {
                // The name is added only when the product differs from that of the previous box
                // that did not fit. Three such boxes of products 7, 7 and 9 give two names. The
                // start value -1 makes the first one count.
                if (c.produto != produtoAnterior)
                    faltantes << c.descricao;
                produtoAnterior = c.produto;
                continue;
            }
            const double item = recebedor->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat();
            moveCaixa(linkFonte, linkAlvo, c.id, item);
            // Recorded only after moveCaixa succeeded, so items of skipped boxes do not enter
            // either list.
            InsereClausulaIn(1, c.itemAnterior);
            InsereClausulaIn(2, item);
            movidas << c;
        }
        // Reception consistency of the boxes that left the source order (a box that stayed keeps it).
        auto categoria = TQuery::Consulta(QStringLiteral("SELECT NVL(c.GERA_CONSISTENCIA_ENTRADA, 0) GERA FROM KORVU_VEN.PEDIDO%1 p"
                                                    " JOIN KORVU_VEN.CATEGORIA_PEDIDO%1 c"
                                                    "   ON c.SEQUENCIAL_CATEGORIA_PEDIDO = p.SEQUENCIAL_CATEGORIA_PEDIDO"
                                                    " WHERE p.SEQUENCIAL_PEDIDO = :p")
                                         .arg(F));
        categoria->ParamByName(QStringLiteral("p")).SetAsFloat(pedidoFonte);
        categoria->Open();
        // Applies only when the category of the source order creates entry consistency records.
        // The records are removed by box number together with the source order, so those the box
        // has under another order stay.
        if (categoria->FieldByName(QStringLiteral("GERA")).AsInteger() == 1)
            for (const TCaixaSelecionada& c : movidas)
                TQuery::Executa(QStringLiteral("DELETE FROM KORVU_VEN.CONSISTENCIA_ITEM_RECEPCAO%1"
                                          " WHERE NUMERO_CAIXA = :numero_caixa AND SEQUENCIAL_PEDIDO = :p")
                               .arg(F),
                           {{QStringLiteral("numero_caixa"), c.numeroCaixa}, {QStringLiteral("p"), pedidoFonte}});
        // With no box moved both lists are empty and no item needs refreshing. DISTINCT makes each
        // item count once: three boxes going from item 5 to item 8 cause one call for 5 and one
        // for 8.
        if (!movidas.isEmpty()) {
            auto itens = TQuery::Consulta(QStringLiteral("SELECT DISTINCT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = :chave ORDER BY NUMERO"));
            // The items that lost boxes are refreshed only for a local source outside returns and
            // invoice cancellations; that is why the call carries no link suffix. The receiving
            // items below are refreshed in every case.
            if (linkFonte == kLocal && !executandoDevolucao && !executandoCancelamentoNFe) {
                itens->ParamByName(QStringLiteral("chave")).SetAsInteger(1);
                itens->Open();
                for (; !itens->Eof(); itens->Next())
                    TQuery::Executa(QStringLiteral("BEGIN KORVU_VEN.pkg_item_pedido_lote.atualiza_item_pedido(:item); END;"),
                               {{QStringLiteral("item"), itens->FieldByName(QStringLiteral("NUMERO")).Value()}});
                itens->Close();
            }
            itens->ParamByName(QStringLiteral("chave")).SetAsInteger(2);
            itens->Open();
            for (; !itens->Eof(); itens->Next()) {
                const QVariant item = itens->FieldByName(QStringLiteral("NUMERO")).Value();
                // The item is marked as shipped before the package routine runs on it, so the
                // routine already finds the new mark.
                TQuery::Executa(QStringLiteral("UPDATE KORVU_VEN.ITEM_PEDIDO%1 SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :item").arg(A),
                           {{QStringLiteral("item"), item}});
                TQuery::Executa(QStringLiteral("BEGIN KORVU_VEN.pkg_item_pedido_lote.atualiza_item_pedido%1(:item); END;").arg(A),
                           {{QStringLiteral("item"), item}});
            }
        }
        // Control records of the boxes that moved, also when others could not be placed.
        for (const TCaixaSelecionada& c : movidas)
            registraControle(c.numeroCaixa, pedidoFonte, pedidoAlvo);
        transacao.Commit();
        // Shown after Commit, so the transaction does not stay open while the user reads the
        // message.
        if (!faltantes.isEmpty())
            MessageDlg(QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\n")
                           + faltantes.join(u'\n'),
                       mtInformation, mbOK);
    } catch (const EAbort&) {
        // Passed on without a message, and the refresh below is skipped. Other errors are shown
        // here and go no further, so the caller sees a normal return.
        throw;
    } catch (const Exception& e) {
        MessageDlg(e.Message, mtError, mbOK);
    }
    // Both lists are read again, because each has gained or lost boxes, and after an error this
    // shows what is really stored. SQL and parameters stay as abreLista set them; a list that was
    // closed remains closed.
    for (TQuery* q : {Q_Origem, Q_Destino})
        if (q->Active()) {
            q->Close();
            q->Open();
        }
    HabilitaBotoes();
}

// ----- showing, invoice cancellation, closing

void TF_ExportacaoProdutosExpedidos::mostraLogica()
{
    // Prepares the form from the values already in the fields, for a normal showing as well as for
    // a cancellation. The undo path calls it directly, without showing the form.
    HabilitaBotoes();
    for (QToolButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    // An order filled in beforehand is validated and then locked. The order of the two steps
    // matters: a disabled field could not take the focus back if the check failed.
    if (nedtPedOrigem->Value() != 0) {
        nedtPedOrigemExit();
        nedtPedOrigem->setEnabled(false);
    }
    if (nedtPedDestino->Value() != 0) {
        nedtPedDestinoExit();
        nedtPedDestino->setEnabled(false);
    }
    if (!executandoCancelamentoNFe)
        return;
    // The plain cancellation: the whole origin is listed and moved at once, without the question
    // asked by transfere. Undoing skips this because boxes have to travel the other way, and
    // composed or similar products skip it because each item has to be paired by hand.
    if (!vDesfazerTransferenciaPedido && !vSimilarComposicao) {
        Edt_ItemOrigem->SetValue(0);
        Edt_ItemOrigemExit();
        btnOrigemDestinoTodos->setEnabled(Q_Origem->Active() && !Q_Origem->IsEmpty());
        if (Q_Origem->Active() && !Q_Origem->IsEmpty())
            move(*Q_Origem, nedtPedOrigem->Value(), nedtPedDestino->Value(), nSeqItemPedidoDestino, link_PedidoOrigem,
                 link_PedidoDestino, true, DBGridOrigem);
        // The destination list is opened after the move, so it already contains the boxes that
        // arrived.
        Edt_ItemDestino->SetValue(0);
        Edt_ItemDestinoExit();
    }
    // From here on the user may work only in the item-by-item case; otherwise the transfer has
    // been done and the form just shows the result.
    const bool itemAItem = vSimilarComposicao;
    // Panels and the controls in them are listed separately, because enabling a panel in Qt does
    // not enable a child that was disabled on its own.
    for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino, Panel3, Panel4,
                                                      Panel5, btnDestinoOrigemTodos, btnDestinoOrigem, btnOrigemDestinoTodos,
                                                      b_item_origem, b_item_destino})
        w->setEnabled(itemAItem);
    btnPsqPedOrigem->setEnabled(false);
    btnPsqPedDestino->setEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormShow()
{
    TF_Single_Form::FormShow();
    // Cleared at each showing, so that the next closing evaluates the transfer again even if the
    // form was shown before.
    fechando_ = false;
    mostraLogica();
}

// Starts an invoice cancellation for a pair of orders; note that the destination comes first in
// the parameters. A zero order makes the call do nothing, and the modes stay as they were.
void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double ADestino, double AOrigem)
{
    if (ADestino == 0 || AOrigem == 0)
        return;
    // Has to be set before the origin is validated, because validaPedido accepts an invoiced
    // origin only in this mode.
    executandoCancelamentoNFe = true;
    nedtPedOrigem->SetValue(AOrigem);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemOrigem->SetValue(0);
    Edt_ItemDestino->SetValue(0);
    nedtPedOrigemExit();
    // Uses the link that the validation just above has filled, so the two calls cannot be swapped.
    // The result decides between the automatic move and the item-by-item work in mostraLogica.
    vSimilarComposicao = PedidoCompostoOuSimilar(AOrigem, link_PedidoOrigem.isEmpty() ? kLocal : link_PedidoOrigem);
    if (!vDesfazerTransferenciaPedido)
        ShowModalForm();
}

// Brings the boxes of a destination order back to its origin without showing the form. False tells
// the caller that the cancellation must not go on; a zero order counts as nothing to undo and
// gives true.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double ADestino, double AOrigem)
{
    if (ADestino == 0 || AOrigem == 0)
        return true;
    // Set before SetarPedidoOrigemDestino, which otherwise would open the modal form. It also
    // keeps mostraLogica from moving the boxes forward again.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    SetarPedidoOrigemDestino(ADestino, AOrigem);
    for (TNumEdit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino})
        e->setEnabled(true);
    nedtPedOrigem->SetValue(AOrigem);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemOrigem->SetValue(0);
    Edt_ItemDestino->SetValue(0);
    mostraLogica();
    // Composed or similar products are not moved back automatically. The code only checks whether
    // the destination still holds boxes and, if so, asks the user to finish the item-by-item
    // transfer first.
    if (vSimilarComposicao) {
        nedtPedDestinoExit();
        abreLista(false, link_PedidoDestino.isEmpty() ? kLocal : link_PedidoDestino, ADestino, 0);
        if (!Q_Destino->IsEmpty()) {
            MessageDlg(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                                      "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                                      "Expedição\" de todos os Pedidos de Destino"),
                       mtError, mbOK);
            return false;
        }
        return true;
    }
    abreLista(true, link_PedidoOrigem.isEmpty() ? kLocal : link_PedidoOrigem, AOrigem, 0);
    // Both items are reset after the lists are opened, so move neither asks for a destination item
    // nor limits the receiving item. With orders 10 and 20, boxes that went from 10 to 20 now
    // return from 20 to 10, and registraControle removes their 10/20 records.
    nSeqItemPedidoOrigem = 0;
    nSeqItemPedidoDestino = 0;
    abreLista(false, link_PedidoDestino.isEmpty() ? kLocal : link_PedidoDestino, ADestino, 0);
    transfere(false, true);
    return true;
}

// Sets vFinalizadaTransferencia, true only when a cancellation has left no box in the origin
// order. Any other use of the form ends with false.
void TF_ExportacaoProdutosExpedidos::FormClose()
{
    vFinalizadaTransferencia = false;
    if (!executandoCancelamentoNFe || nedtPedOrigem->Value() == 0)
        return;
    const QString link = link_PedidoOrigem.isEmpty() ? kLocal : link_PedidoOrigem;
    const double pedido = nedtPedOrigem->Value();
    // The list is opened once per product code of the order, and one product with boxes is enough
    // for the answer no. With products 7 and 9, where 7 is empty and 9 still has two boxes, vazias
    // goes from true to true to false.
    if (vSimilarComposicao) {
        auto q = TQuery::Consulta(QStringLiteral("SELECT DISTINCT pr.codigo_produto FROM KORVU_VEN.item_pedido%1 i"
                                            " JOIN KORVU_VEN.produto%1 pr ON pr.sequencial_produto = i.sequencial_produto"
                                            " WHERE i.sequencial_pedido = :p ORDER BY pr.codigo_produto")
                                 .arg(expLink(link)));
        q->ParamByName(QStringLiteral("p")).SetAsFloat(pedido);
        q->Open();
        // Starting from false for an order without items keeps an empty loop from counting as a
        // finished transfer.
        bool vazias = !q->IsEmpty();
        for (; !q->Eof(); q->Next()) {
            abreLista(true, link, pedido, q->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsFloat());
            vazias = vazias && Q_Origem->IsEmpty();
        }
        vFinalizadaTransferencia = vazias;
    } else {
        // The list is read afresh for the whole order, because the one on screen may be filtered
        // to a single product and look empty while other boxes remain.
        abreLista(true, link, pedido, 0);
        vFinalizadaTransferencia = Q_Origem->IsEmpty();
    }
}

// Closing a Qt dialog by its window button can reach done as well, while accepting or rejecting it
// goes to done alone. Both handlers therefore run FormClose, and fechando_ lets only the first of
// them do so.
void TF_ExportacaoProdutosExpedidos::closeEvent(QCloseEvent* event)
{
    if (!fechando_) {
        fechando_ = true;
        GuardedCall([this] { FormClose(); });
    }
    TF_Single_Form::closeEvent(event);
}

void TF_ExportacaoProdutosExpedidos::done(int r)
{
    if (!fechando_) {
        // Set before FormClose is called, so that a second close arriving while it runs does not
        // start it again.
        fechando_ = true;
        GuardedCall([this] { FormClose(); });
    }
    TF_Single_Form::done(r);
}
