// AbaModalidadePagar: see its header.
#include "payables/register/AbaModalidadePagar.h"

#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/U_Preview.h"
#include "payables/register/AbaDistribuicaoPagar.h"
#include "payables/register/AbaDocumentoPagar.h"
#include "payables/register/AbaFavorecidoPagar.h"
#include "payables/register/AbaHistoricoPagamento.h"
#include "payables/register/AbaModalidadePagar.h"
#include "payables/register/AbasDependentesPagar.h"
#include "payables/register/AbasHistoricoPagar.h"
#include "payables/register/AnexosPagar.h"
#include "payables/register/EventosCustoPagar.h"
#include "payables/register/EventosOcorrenciaPagar.h"
#include "payables/register/HistoricoPagar.h"
#include "payables/register/RegrasOcorrenciaPagar.h"
#include "shared/RegrasValoresPagar.h"
#include "payables/register/RelatorioHistoricoPagamento.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>


// Keeps the payment modalities of a title: a grid of rows, their totals, and the actions to add,
// change and delete them by button, menu, key or double click. The handlers leave the work to the
// modality form in one of two ways, chosen by F.ModoDevolucao(): either the change is made in the
// cached Q_Titulo_Modalidade, or the form receives the query and carries out the whole operation.
// Afterwards they reopen the totals. LigaAbaModalidade hands the same queries and controls to a
// TModalidadesTituloPagar, so it has to run after the detail's tabs have created them.
TAbaModalidadePagar::TAbaModalidadePagar(TF_Titulo_Pagar_Detalhe& detalhe) : QObject(&detalhe), F(detalhe)
{
    setObjectName(QStringLiteral("AbaModalidadePagar"));
    F.Q_Titulo_Modalidade = consultaDetPagar(&F, "Q_Titulo_Modalidade", QStringLiteral(
        "/*PRG #4044*/ SELECT M.* FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
        " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE"));
    // Inserted, edited and deleted rows stay in memory until they are applied, through the
    // TUpdateSQL that LigaAbaModalidade attaches.
    F.Q_Titulo_Modalidade->CachedUpdates = true;
    // VALOR_TOTAL leaves out the modalities with an electronic payment item whose RETORNO is R.
    // With rows of 100, 50 and 30, the one of 50 having such an item, it is 180 - 50 = 130; if the
    // row of 100 has a PAGAMENTO_TITULO, VALOR_MODALIDADE_BAIXADA is 100. EXISTS counts a row once
    // however many items it has, where a join would repeat its value, and NVL turns a title
    // without modalities into 0.
    F.Q_Total_Modalidade = consultaDetPagar(&F, "Q_Total_Modalidade", QStringLiteral(
        "/*PRG #4044*/ SELECT NVL(SUM(M.VALOR), 0) - NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "   WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R') THEN M.VALOR ELSE 0 END), 0) VALOR_TOTAL,"
        " NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_TITULO P WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)"
        "   THEN M.VALOR ELSE 0 END), 0) VALOR_MODALIDADE_BAIXADA"
        "  FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
    // "Modalidade Pagamento"
    abaDetPagar(F.PageControl1, F.TabSheet4, "TabSheet4", QStringLiteral("Modalidade Pagamento"));
    auto* mod = new QGridLayout(F.TabSheet4);
    F.DBText17 = textoDetPagar(F.TabSheet4, "DBText17", 100);
    F.SpeedButton1 = botaoDetPagar(F.TabSheet4, "SpeedButton1", QStringLiteral("Ad&iciona"));
    F.SpeedButton2 = botaoDetPagar(F.TabSheet4, "SpeedButton2", QStringLiteral("&Modifica"));
    F.SpeedButton3 = botaoDetPagar(F.TabSheet4, "SpeedButton3", QStringLiteral("Excl&ui"));
    // These names must match the list given to the grid below, or a column would appear without
    // its caption. Only VALOR is declared as currency. The captions of the two digits differ by a
    // trailing space alone.
    for (const auto& [campo, titulo] : {std::pair{"CODIGO_BANCO_MODALIDADE", "Banco"}, std::pair{"MODALIDADE_PAGAMENTO", "Modalidade"},
                                        std::pair{"DESCRICAO_MODALIDADE", "Descrição"}, std::pair{"VALOR", "Valor"},
                                        std::pair{"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
                                        std::pair{"CODIGO_AGENCIA_FORNECEDOR", "Agência Fornecedor"},
                                        std::pair{"DIGITO_AGENCIA_FORNECEDOR", "Dígito"}, std::pair{"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
                                        std::pair{"DIGITO_CONTA_FORNECEDOR", "Dígito "}})
        F.Q_Titulo_Modalidade->DefineField(QString::fromLatin1(campo), QString::fromLatin1(campo) == u"VALOR" ? ftCurrency : ftUnknown)
            .DisplayLabel = QString::fromUtf8(titulo);
    F.DBGrid3 = gradeDetPagar(F.TabSheet4, "DBGrid3", F.Q_Titulo_Modalidade,
                    {QStringLiteral("CODIGO_BANCO_MODALIDADE"), QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("DESCRICAO_MODALIDADE"),
                     QStringLiteral("VALOR"), QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                     QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                     QStringLiteral("DIGITO_CONTA_FORNECEDOR")});
    // The modality rows' columns as wide as their captions and what they hold, at every opening.
    connect(F.DBGrid3->model(), &QAbstractItemModel::modelReset, F.DBGrid3, [this] { F.DBGrid3->AjustaColunas(280); });
    // A row can also arrive without a reset of the model, and the widths then have to be fitted
    // again.
    connect(F.DBGrid3->model(), &QAbstractItemModel::rowsInserted, F.DBGrid3, [this] { F.DBGrid3->AjustaColunas(280); });
    F.PopupMenu3 = new QMenu(F.DBGrid3);
    F.PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    F.MenuItem1 = F.PopupMenu3->addAction(QStringLiteral("Ad&iciona"));
    F.MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    F.MenuItem1->setShortcut(QKeySequence(Qt::Key_Insert));
    F.MenuItem2 = F.PopupMenu3->addAction(QStringLiteral("&Modifica"));
    F.MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    F.MenuItem2->setShortcut(QKeySequence(Qt::Key_Return));
    F.MenuItem3 = F.PopupMenu3->addAction(QStringLiteral("Excl&ui"));
    F.MenuItem3->setObjectName(QStringLiteral("MenuItem3"));
    F.MenuItem3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The shortcuts work only while the grid has the focus, so Return, Insert and Ctrl+Delete keep
    // their usual meaning in the other fields. With this context an action answers for the widgets
    // that hold it, which is why each one is added to the grid as well as to the menu.
    for (QAction* a : {F.MenuItem1, F.MenuItem2, F.MenuItem3}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        F.DBGrid3->addAction(a);
    }
    F.DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(F.DBGrid3, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { F.PopupMenu3->popup(F.DBGrid3->mapToGlobal(p)); });
    auto* modTopo = new QHBoxLayout;
    modTopo->addWidget(new QLabel(QStringLiteral("Valor Carteira"), F.TabSheet4));
    modTopo->addWidget(F.DBText17);
    modTopo->addStretch(1);
    for (QToolButton* b : {F.SpeedButton1, F.SpeedButton2, F.SpeedButton3})
        modTopo->addWidget(b);
    mod->addLayout(modTopo, 0, 0);
    mod->addWidget(F.DBGrid3, 1, 0);



    // Each button and its menu entry run the same handler. The handlers that add and delete test
    // their button's enabled state themselves, so the menu and the shortcut obey it too.
    for (const auto& [botao, acao, clique] :
         {std::tuple{F.SpeedButton1, F.MenuItem1, &TAbaModalidadePagar::SpeedButton1Click},
          std::tuple{F.SpeedButton2, F.MenuItem2, &TAbaModalidadePagar::SpeedButton2Click},
          std::tuple{F.SpeedButton3, F.MenuItem3, &TAbaModalidadePagar::SpeedButton3Click}}) {
        // The member pointer is copied under a new name because a structured binding cannot be
        // captured directly by a lambda before C++20.
        connect(botao, &QToolButton::clicked, this, Guarded([this, f = clique] { (this->*f)(); }));
        connect(acao, &QAction::triggered, this, Guarded([this, f = clique] { (this->*f)(); }));
    }
    connect(F.DBGrid3, &QAbstractItemView::doubleClicked, this, Guarded([this] {
        // The double click comes from the grid, which knows nothing of the button, so a disabled
        // Modifica has to be respected here.
        if (F.SpeedButton2->isEnabled())
            SpeedButton2Click();
    }));
}

// Adds a modality to a title that is being edited, then reads the rows and totals again.
void TAbaModalidadePagar::SpeedButton1Click()
{
    if (F.SpeedButton1->isEnabled() && editandoDetPagar(F.MainTable)) {
        // The title is dealt with before the form opens, because a modality row refers to it by
        // SEQUENCIAL_TITULO_PAGAR.
        F.Grava_Titulo_Aberto();
        if (F_Titulo_Pagar_Detalhe_Modalidade) {
            // In this mode the handler itself opens the new row in the cached query and the form
            // only edits it; in the other, NovoRegistro does both.
            if (F.ModoDevolucao()) {
                F.Q_Titulo_Modalidade->Insert();
                F_Titulo_Pagar_Detalhe_Modalidade->ShowModalForm();
            } else {
                F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(F.Q_Titulo_Modalidade);
            }
        }
    }
    // The call above may have ended the editing of the title, and the user goes on working in it.
    if (!editandoDetPagar(F.MainTable))
        F.MainTable->Edit();
    // The key is read only now, so a title that received it during this click is found. Closing
    // first makes the new parameter take effect.
    for (TQuery* q : {F.Q_Titulo_Modalidade, F.Q_Total_Modalidade}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value = F.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        q->Open();
    }
}

// Changes the modality the grid stands on. With no form, no open query or no rows the change is
// skipped, and the rows and totals are still read again.
void TAbaModalidadePagar::SpeedButton2Click()
{
    // Only a title still being inserted is handled first; one that already exists has a key its
    // modalities can refer to.
    if (F.MainTable->State() == dsInsert)
        F.Grava_Titulo_Aberto();
    if (F_Titulo_Pagar_Detalhe_Modalidade && F.Q_Titulo_Modalidade->Active() && !F.Q_Titulo_Modalidade->IsEmpty()) {
        if (F.ModoDevolucao()) {
            F.Q_Titulo_Modalidade->Edit();
            F_Titulo_Pagar_Detalhe_Modalidade->ShowModalForm();
        } else {
            F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(F.Q_Titulo_Modalidade);
        }
    }
    for (TQuery* q : {F.Q_Titulo_Modalidade, F.Q_Total_Modalidade}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value = F.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        q->Open();
    }
}

// Deletes the current modality and recalculates the totals. A disabled button or an empty grid
// ends it at once, which also covers the menu entry and Ctrl+Delete.
void TAbaModalidadePagar::SpeedButton3Click()
{
    if (!F.SpeedButton3->isEnabled() || !F.Q_Titulo_Modalidade->Active() || F.Q_Titulo_Modalidade->IsEmpty())
        return;
    // The rows are not reopened in this mode: the deletion exists only in memory, and reading the
    // table again would bring the row back.
    if (F.ModoDevolucao()) {
        // Deleted in the cache only: the modality form writes it with its next apply.
        F.Q_Titulo_Modalidade->Delete();
    } else if (F_Titulo_Pagar_Detalhe_Modalidade) {
        F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(F.Q_Titulo_Modalidade);
        // The title is the same, so the parameter keeps its value and reopening is enough to take
        // the deleted row off the grid.
        F.Q_Titulo_Modalidade->Close();
        F.Q_Titulo_Modalidade->Open();
    }
    // The sum is made by the database, so a row deleted only in the cache still counts until the
    // deletion is applied.
    F.Q_Total_Modalidade->Close();
    F.Q_Total_Modalidade->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value =
        F.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    F.Q_Total_Modalidade->Open();
}

// Creates the modality form for a detail and lets it ask which mode applies. The form is returned
// and not stored in F_Titulo_Pagar_Detalhe_Modalidade, so that is left to the caller.
TF_Titulo_Pagar_Detalhe_Modalidade* CriaFormularioModalidade(TF_Titulo_Pagar_Detalhe& d)
{
    auto* form = new TF_Titulo_Pagar_Detalhe_Modalidade(&d);
    // The mode is asked at each call, not fixed at creation. QPointer becomes null when the detail
    // is destroyed, and the answer is then false instead of a read through a dangling pointer.
    form->UtilizaDevolucao = [detalhe = QPointer<TF_Titulo_Pagar_Detalhe>(&d)] { return detalhe && detalhe->ModoDevolucao(); };
    return form;
}

// Returns the detail's single TModalidadesTituloPagar, creating it at the first call and finding
// it again later. It can be called repeatedly: the fixed links are made once, while the title and
// the form are linked again when they change.
TModalidadesTituloPagar* LigaAbaModalidade(TF_Titulo_Pagar_Detalhe& d)
{
    // The search goes by object name, which is not set here, so the constructor of
    // TModalidadesTituloPagar has to set this same name; otherwise every call would create another
    // one.
    auto* tab = d.findChild<TModalidadesTituloPagar*>(QStringLiteral("ModalidadesTituloPagar"), Qt::FindDirectChildrenOnly);
    if (!tab) {
        tab = new TModalidadesTituloPagar(&d);
        // The detail's designed statement gives way to the tab's, with the fallbacks and totals.
        auto* update = new TUpdateSQL(d.Q_Titulo_Modalidade);
        // Owned by the query it serves. As it is made only along with the tab, later calls do not
        // attach a second one.
        update->setObjectName(QStringLiteral("Upd_Titulo_Modalidade"));
        ConfiguraQTituloModalidade(*d.Q_Titulo_Modalidade, *update);
        tab->Q_Titulo_Modalidade = d.Q_Titulo_Modalidade;
        tab->Q_Total_Modalidade = d.Q_Total_Modalidade;
        tab->Q_Baixa = d.Q_Baixa;
        // Reads sql_baixa when it is called, so a statement changed later is the one used.
        tab->SqlBaixa = [&d] { return d.sql_baixa; };
        tab->BotaoAdiciona = d.SpeedButton1;
        tab->MenuAdiciona = d.MenuItem1;
        tab->edtFavorecido = d.edtFavorecido;
        tab->btnFavorecido = d.btnFavorecido;
        tab->RotuloValorCarteira = d.DBText17;
        tab->CalculaValorLiquido = [&d] { d.Documento->Calcula_Valor_Liquido(); };
    }
    // The cast gives null when the form does not exist or is of another class; the tab is then
    // linked without one.
    auto* form = qobject_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(F_Titulo_Pagar_Detalhe_Modalidade.data());
    // Repeated calls with the same title and form skip the linking. If the form is created only
    // after the first call, the next call sees the difference and links both again.
    if (tab->Titulo != d.MainTable || tab->Formulario != form) {
        tab->Titulo = d.MainTable;
        tab->Formulario = form;
        tab->Liga();
        // The form gets the same query as the grid, so both work on the same rows.
        if (form)
            form->Liga(d.Q_Titulo_Modalidade, d.MainTable);
    }
    return tab;
}
