// AbasDependentesPagar: see its header.
#include "payables/register/AbasDependentesPagar.h"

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
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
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
#include <QTabWidget>
#include <QToolButton>


// Builds the occurrence and attachment tabs inside the payable detail and runs their buttons and
// grid clicks. The constructor creates the queries, grids and buttons, stores them in F's members
// and ties the events to this object, which F owns as its QObject parent. The handlers share
// F.MainTable, the title's dataset, and take from it the key that selects the dependent rows. An
// occurrence handler saves an open title under edit, lets the dialog or the dataset change the
// rows and then calls Recarrega_Titulo. Attachment handlers save the title when their step needs
// it and reopen only the attachment list. F.ModoDevolucao() switches deletions and new attachments
// from the dialogs' own record methods to direct work on the dataset.
TAbasDependentesPagar::TAbasDependentesPagar(TF_Titulo_Pagar_Detalhe& detalhe) : QObject(&detalhe), F(detalhe)
{
    setObjectName(QStringLiteral("AbasDependentesPagar"));
    F.Q_HistoricoOcorrencia = consultaDetPagar(&F, "Q_HistoricoOcorrencia", SqlHistoricoOcorrencia());
    F.Q_TituloPagarAnexos = consultaDetPagar(&F, "Q_TituloPagarAnexos", QString());
    // "Ocorrências", "Anexos"
    abaDetPagar(F.PageControl1, F.TabSheet5, "TabSheet5", QStringLiteral("Ocorrências"));
    // The grid starts with no columns; they are set further down, once the fields have their
    // labels and types.
    F.DBGrid4 = gradeDetPagar(F.TabSheet5, "DBGrid4", F.Q_HistoricoOcorrencia, {});
    F.b_add_ocorrencia = botaoDetPagar(F.TabSheet5, "b_add_ocorrencia", QStringLiteral("&Adiciona"));
    F.b_del_ocorrencia = botaoDetPagar(F.TabSheet5, "b_del_ocorrencia", QStringLiteral("&Exclui"));
    auto* oc = new QGridLayout(F.TabSheet5);
    auto* botoesOc = new QVBoxLayout;
    botoesOc->addWidget(F.b_add_ocorrencia);
    botoesOc->addWidget(F.b_del_ocorrencia);
    botoesOc->addStretch(1);
    oc->addWidget(F.DBGrid4, 0, 0);
    oc->addLayout(botoesOc, 0, 1);
    abaDetPagar(F.PageControl1, F.tabAnexos, "tabAnexos", QStringLiteral("Anexos"));
    F.cxGridAnexos = gradeDetPagar(F.tabAnexos, "cxGridAnexos", F.Q_TituloPagarAnexos, {});
    (new QVBoxLayout(F.tabAnexos))->addWidget(F.cxGridAnexos);


    dependenteGravadoDetPagar(F.Q_HistoricoOcorrencia, SqlHistoricoOcorrencia(), "Upd_HistoricoOcorrencia", MontaUpdateHistoricoOcorrencia);
    // The order of this table is the order of the grid's columns, since the loop below appends
    // each field name to the list handed to SetColumns. The titles hold accents and so are read as
    // UTF-8, while the field names are plain ASCII.
    const struct { const char* campo; const char* titulo; } colunasOcorrencia[] = {
        {"ID_HISTORICO_OCORRENCIA", "Id"}, {"DATA", "Data"}, {"USUARIO", "Usuário"}, {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
        {"DESCRICAO_OCORRENCIA", "Descrição"}, {"COMPLEMENTO_MOSTRAR", "Complemento"}, {"OBSERVACAO_MOSTRAR", "Observação"}};
    QStringList colunas;
    for (const auto& c : colunasOcorrencia) {
        const QString campo = QString::fromLatin1(c.campo);
        // The complement as the clerk reads it (a date, an amount), computed for the list only.
        const TFieldKind tipo = campo == u"COMPLEMENTO_MOSTRAR" ? fkCalculated : fkData;
        // The type follows from the name: DATA becomes ftDate, the calculated COMPLEMENTO_MOSTRAR
        // becomes ftString because no statement column can supply its type, and the others stay
        // ftUnknown.
        F.Q_HistoricoOcorrencia->DefineField(campo, campo == u"DATA" ? ftDate : tipo == fkCalculated ? ftString : ftUnknown, tipo).DisplayLabel =
            QString::fromUtf8(c.titulo);
        colunas << campo;
    }
    // Fills the calculated column from the stored COMPLEMENTO and its TIPO_COMPLEMENTO. Both must
    // stay in the statement even though the grid does not show them.
    F.Q_HistoricoOcorrencia->OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("COMPLEMENTO_MOSTRAR"))
            .SetValue(ComplementoMostrado(ds->FieldByName(QStringLiteral("COMPLEMENTO")).AsString(),
                                          ds->FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString()));
    };
    F.DBGrid4->Model()->SetColumns(colunas);
    // The key and the edit control are passed as functions, so they are looked up when an event
    // needs them: the key follows the title MainTable stands on at that moment, and the control is
    // null while the occurrence dialog does not exist.
    LigaEventosOcorrencia(*F.Q_HistoricoOcorrencia,
                          {[this] { return F.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value(); },
                           []() -> QWidget* { return dialogoOcorrenciaPagar() ? dialogoOcorrenciaPagar()->DBEdit1 : nullptr; }});
    // The handlers throw when a dialog is missing and Qt does not support exceptions leaving a
    // slot, which is why each one is wrapped in Guarded. With this as context, the connections end
    // when the object is destroyed.
    connect(F.b_add_ocorrencia, &QToolButton::clicked, this, Guarded([this] { b_add_ocorrenciaClick(); }));
    connect(F.b_del_ocorrencia, &QToolButton::clicked, this, Guarded([this] { b_del_ocorrenciaClick(); }));
    connect(F.DBGrid4, &QAbstractItemView::clicked, this, Guarded([this](const QModelIndex& i) { DBGrid4CellClick(i.column()); }));
    ajustaAoAbrirDetPagar(F.Q_HistoricoOcorrencia, F.DBGrid4, 360);
    dependenteGravadoDetPagar(F.Q_TituloPagarAnexos, SqlTituloPagarAnexos(), "UPD_TituloPagarAnexos", MontaUpdateTituloPagarAnexos);
    F.Q_TituloPagarAnexos->DefineField(QStringLiteral("DESCRICAO")).DisplayLabel = QStringLiteral("Descrição");
    F.Q_TituloPagarAnexos->DefineField(QStringLiteral("NOME_ARQUIVO")).DisplayLabel = QStringLiteral("Arquivo");
    F.cxGridAnexos->Model()->SetColumns({QStringLiteral("DESCRICAO"), QStringLiteral("NOME_ARQUIVO")});
    // Here too the title's key and the chosen file are fetched at the time of the event; without
    // an attachments dialog the second function gives null.
    LigaEventosAnexo(*F.Q_TituloPagarAnexos, {[this] { return F.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value(); },
                                            []() -> TArquivoEscolhido* { return dialogoAnexosPagar() ? &dialogoAnexosPagar()->Escolhido : nullptr; }});
    // An empty list has nothing to modify or delete, so both buttons follow the row count. The
    // lambda reads the button members when it runs, so the query must not be opened before the
    // buttons below are created.
    F.Q_TituloPagarAnexos->AfterOpen = [this](TDataSet* ds) {
        const bool linhas = !ds->IsEmpty();
        F.b_mod_anexo->setEnabled(linhas);
        F.b_del_anexo->setEnabled(linhas);
    };
    F.b_add_anexo = botaoDetPagar(F.tabAnexos, "b_add_anexo", QStringLiteral("&Adiciona"));
    F.b_add_anexo->setToolTip(QStringLiteral("Adiciona Anexo"));
    F.b_mod_anexo = botaoDetPagar(F.tabAnexos, "b_mod_anexo", QStringLiteral("&Modifica"));
    F.b_mod_anexo->setToolTip(QStringLiteral("Modifica Anexo"));
    F.b_del_anexo = botaoDetPagar(F.tabAnexos, "b_del_anexo", QStringLiteral("E&xclui   "));
    F.b_del_anexo->setToolTip(QStringLiteral("Exclui Anexo"));
    F.b_abre_anexo = botaoDetPagar(F.tabAnexos, "b_abre_anexo", QStringLiteral("A&bre Arquivo"));
    auto* botoesAnexo = new QHBoxLayout;
    for (QToolButton* b : {F.b_add_anexo, F.b_mod_anexo, F.b_del_anexo, F.b_abre_anexo})
        botoesAnexo->addWidget(b);
    botoesAnexo->addStretch(1);
    // The tab's layout was created above without keeping a pointer, so it is fetched back from the
    // tab to put the button row under the grid.
    if (auto* v = qobject_cast<QVBoxLayout*>(F.tabAnexos->layout()))
        v->addLayout(botoesAnexo);
    connect(F.b_add_anexo, &QToolButton::clicked, this, Guarded([this] { b_add_anexoClick(); }));
    connect(F.b_mod_anexo, &QToolButton::clicked, this, Guarded([this] { b_mod_anexoClick(); }));
    connect(F.b_del_anexo, &QToolButton::clicked, this, Guarded([this] { b_del_anexoClick(); }));
    connect(F.b_abre_anexo, &QToolButton::clicked, this, Guarded([this] { AbreAnexoSelecionado(); }));
    connect(F.cxGridAnexos, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_mod_anexoClick(); }));
    // The file's column works as a link.
    connect(F.cxGridAnexos, &QAbstractItemView::clicked, this, Guarded([this](const QModelIndex& i) {
        // The column is recognised by its field name, so the link keeps working if the order of
        // the columns changes.
        if (F.cxGridAnexos->ColumnFieldName(i.column()) == u"NOME_ARQUIVO")
            AbreAnexoSelecionado();
    }));
    ajustaAoAbrirDetPagar(F.Q_TituloPagarAnexos, F.cxGridAnexos, 420);
}

void TAbasDependentesPagar::b_add_ocorrenciaClick()
{
    TQuery* t = F.MainTable;
    // Unsaved title changes would make Recarrega_Titulo skip its reading, so an open title under
    // edit is written first. A title with DATA_BAIXA filled is not saved here.
    if (t->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && editandoDetPagar(t))
        F.Grava_Titulo_Aberto();
    auto* d = dialogoOcorrenciaPagar();
    if (!d)
        throw Exception(QStringLiteral("A janela de Ocorrências não foi criada."));
    d->Titulo = t;
    d->NovoRegistro(F.Q_HistoricoOcorrencia);
    // The title is reloaded before the list is reopened. Recarrega_Titulo goes back to the same
    // key after its refresh, so the key read on the next line still belongs to this title.
    Recarrega_Titulo();
    reabreDependentePagar(F.Q_HistoricoOcorrencia, QStringLiteral("sequencial_titulo_pagar"), t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

// Checks the user's right to delete before anything is written, then deletes the current
// occurrence and reads the title again.
void TAbasDependentesPagar::b_del_ocorrenciaClick()
{
    TQuery* h = F.Q_HistoricoOcorrencia;
    if (!h->Active() || h->IsEmpty())
        return;
    TExclusaoOcorrencia e;
    e.Usuario = UsuarioBanco();
    TQuery q;
    // Selecting from DUAL gives one row even for an unknown user: the flag is then null and
    // FUNCIONARIO is 0, so the fields can be read without testing for an empty result. The first
    // subquery needs at most one employee per username, ignoring case, because Oracle rejects a
    // scalar subquery that returns two rows.
    q.SetSQLText(QStringLiteral("/*PRG #4044*/ SELECT (SELECT F.PERMITE_EXCLUIR_OCORRENCIA FROM KORVU_RH.FUNCIONARIO F"
                                "          WHERE UPPER(F.USERNAME) = UPPER(TRIM(:USUARIO))) PERMITE_EXCLUIR_OCORRENCIA,"
                                " (SELECT COUNT(*) FROM KORVU_RH.FUNCIONARIO F WHERE UPPER(F.USERNAME) = UPPER(TRIM(:USUARIO))) FUNCIONARIO,"
                                " KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:TIPO) PERMISSAO_USUARIO FROM DUAL"));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(e.Usuario);
    q.ParamByName(QStringLiteral("TIPO")).Value = h->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value();
    q.Open();
    // The count separates a user with no employee record from an employee whose flag is null; the
    // flag alone would be null in both cases. It is passed on below as a raw value so that null is
    // not turned into a plain no.
    e.TemFuncionario = q.FieldByName(QStringLiteral("FUNCIONARIO")).AsInteger() > 0;
    e.PermiteExcluirOcorrencia = q.FieldByName(QStringLiteral("PERMITE_EXCLUIR_OCORRENCIA")).Value();
    e.PermissaoTipo = q.FieldByName(QStringLiteral("PERMISSAO_USUARIO")).AsInteger() == 1;
    e.IdOcorrenciaLogistica = h->FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA")).Value();
    // This method only gathers the facts; the decision comes from RecusaExclusaoOcorrencia, where
    // an empty message means the deletion may go on. The level only selects the error or the
    // information icon.
    const TRecusaExclusao recusa = RecusaExclusaoOcorrencia(e);
    if (!recusa.Mensagem.isEmpty()) {
        MessageDlg(recusa.Mensagem, recusa.Nivel == nrErro ? mtError : mtInformation, mbOK);
        return;
    }
    TQuery* t = F.MainTable;
    // The save comes after the refusal test, so a refused deletion leaves the title's edits as
    // they were.
    if (t->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && editandoDetPagar(t))
        F.Grava_Titulo_Aberto();
    // In this mode the row is deleted straight from the dataset, without needing the dialog;
    // otherwise the dialog's ExcluiRegistro does it.
    if (F.ModoDevolucao()) {
        h->Delete();
    } else {
        auto* d = dialogoOcorrenciaPagar();
        if (!d)
            throw Exception(QStringLiteral("A janela de Ocorrências não foi criada."));
        d->ExcluiRegistro(h);
    }
    Recarrega_Titulo();
}

void TAbasDependentesPagar::Recarrega_Titulo()
{
    // The database may have changed the title (an event that moves its due date): the row is read
    // again as stored, without being written back. The title's own changes were saved before the
    // event was recorded; in goods-return mode they stay in the list's cache and the row is kept.
    TQuery* t = F.MainTable;
    // The key is kept before the refresh, which may leave the dataset on another row; Locate and
    // the reopening of the costs both use this copy.
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    // The cost list is reopened from a destructor so that it happens on each way out of the
    // method, after the title has been dealt with, and also when one of the steps below throws.
    struct TReabreCusto {
        TF_Titulo_Pagar_Detalhe& d;
        QVariant chave;
        ~TReabreCusto()
        {
            // Cost rows still pending are left alone, since reopening their query would read over
            // them. A destructor is noexcept by default, so an exception escaping from here would
            // end the program; a failed reopening is therefore dropped.
            try {
                if (!d.Distribuicao->CustoPendente())
                    reabreDependentePagar(d.Q_Custo_Titulo_Pagar, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave);
            } catch (...) {
            }
        }
    } reabre{F, chave};
    // Only a title with neither cached updates nor edits in the current row is read again. The
    // pending edit state is cancelled before Refresh so that refreshing does not post it.
    if (!t->UpdatesPending() && !RegistroAlterado(t)) {
        CancelaPendente(t);
        t->Refresh();
        t->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave);
    }
    // The detail goes on with the title in edit, so that state is restored after the cancel; the
    // IsEmpty test keeps Edit away from a dataset with no row.
    if (!editandoDetPagar(t) && !t->IsEmpty())
        t->Edit();
    AtualizaControlesDados(&F);
    F.AtualizaRotulos();
    // The title now has a history: its identity is locked.
    for (QWidget* w : std::initializer_list<QWidget*>{F.RG_Origem, F.DBEdit20, F.b_Empresa, F.DBEdit15, F.B_Especie, F.DBEdit1, F.DBDateEdit1, F.DBDateEdit2,
                                                      F.DBEdit4, F.b_indice, F.DBEdit7, F.DBEdit2, F.b_Fornecedor})
        w->setEnabled(false);
    const QString origem = t->FieldByName(QStringLiteral("ORIGEM")).AsString();
    // Only titles of origin M, T or A show the invoice label and tab; an empty origin hides both.
    // setTabVisible keeps the page in the tab widget, so indexOf still finds it when it is hidden.
    const bool nota = origem == u"M" || origem == u"T" || origem == u"A";
    F.Label6->setVisible(nota);
    F.PageControl1->setTabVisible(F.PageControl1->indexOf(F.TabSheet6), nota);
}

// Opens the occurrence's note in a viewer when the description column is clicked; other columns
// and empty notes do nothing. The note comes from the dataset's current record, so the clicked row
// must already be the current one.
void TAbasDependentesPagar::DBGrid4CellClick(int coluna)
{
    TQuery* h = F.Q_HistoricoOcorrencia;
    if (!h->Active() || h->IsEmpty() || F.DBGrid4->ColumnFieldName(coluna) != u"DESCRICAO_OCORRENCIA")
        return;
    const QString observacao = h->FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).AsString();
    if (observacao.isEmpty())
        return;
    TF_Titulo_Pagar_Ocorrencia visor(&F);
    visor.mObservacao->appendPlainText(observacao);
    visor.ShowModalForm();
}

void TAbasDependentesPagar::b_add_anexoClick()
{
    TQuery* t = F.MainTable;
    // The title must be in edit or insert state, so a title opened only for reading takes no new
    // attachments.
    if (!F.b_add_anexo->isEnabled() || !editandoDetPagar(t))
        return;
    auto* d = dialogoAnexosPagar();
    if (!d)
        throw Exception(QStringLiteral("A janela de Anexos não foi criada."));
    if (F.ModoDevolucao()) {
        // An attachment points to its title by key, so a title still being inserted is saved
        // before the attachment row is created. A title in plain edit is not saved at this point,
        // unlike in b_mod_anexoClick.
        if (t->State() == dsInsert)
            F.Gravar(t);
        // The new row is opened here and the dialog then works on it through MainTable; in the
        // other branch NovoRegistro takes the dataset itself.
        F.Q_TituloPagarAnexos->Insert();
        d->MainTable = F.Q_TituloPagarAnexos;
        d->ShowModalForm();
    } else {
        if (t->State() == dsInsert)
            F.Grava_Titulo_Aberto();
        d->NovoRegistro(F.Q_TituloPagarAnexos);
    }
    // Saving the inserted title may have ended its edit state, which is restored so that the user
    // can go on typing.
    if (!editandoDetPagar(t))
        t->Edit();
    reabreDependentePagar(F.Q_TituloPagarAnexos, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

void TAbasDependentesPagar::b_mod_anexoClick()
{
    // A double click on the grid comes here without passing through the button, so the button's
    // enabled state is tested again.
    if (!F.b_mod_anexo->isEnabled() || F.Q_TituloPagarAnexos->IsEmpty())
        return;
    TQuery* t = F.MainTable;
    auto* d = dialogoAnexosPagar();
    if (!d)
        throw Exception(QStringLiteral("A janela de Anexos não foi criada."));
    // An edit of any kind is saved before the attachment is changed, a new title included. The
    // title and the mode then go to the shared helper that runs the dialog.
    if (editandoDetPagar(t))
        F.Grava_Titulo_Aberto();
    alteraDependenteDetPagar(d, F.Q_TituloPagarAnexos, t, F.ModoDevolucao());
}

void TAbasDependentesPagar::b_del_anexoClick()
{
    if (!F.b_del_anexo->isEnabled() || F.Q_TituloPagarAnexos->IsEmpty())
        return;
    if (F.ModoDevolucao()) {
        F.Q_TituloPagarAnexos->Delete();
    } else {
        auto* d = dialogoAnexosPagar();
        if (!d)
            throw Exception(QStringLiteral("A janela de Anexos não foi criada."));
        d->ExcluiRegistro(F.Q_TituloPagarAnexos);
    }
    // Both branches end by reading the list again under the title's key, so the grid shows what is
    // left after the deletion.
    reabreDependentePagar(F.Q_TituloPagarAnexos, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                          F.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

TAnexoAberto TAbasDependentesPagar::AbreAnexoSelecionado()
{
    // With no attachment selected the result is a default TAnexoAberto and no file is opened. The
    // button and the link column ignore the result.
    if (!F.Q_TituloPagarAnexos->Active() || F.Q_TituloPagarAnexos->IsEmpty())
        return {};
    return AbreAnexoTituloPagar(F.Q_TituloPagarAnexos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).Value());
}
