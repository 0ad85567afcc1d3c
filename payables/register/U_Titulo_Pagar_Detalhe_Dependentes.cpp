// The payable detail's tabs of the title's dependent rows: the cost distribution with its rights,
// totals and apportionment tables, the occurrences with the title read again after each change,
// the attachments, and the payment history's printout. The cost rows wait in the cost list's
// cache and are written inside the title's own save, so the title and its distribution are
// stored together or not at all.
#include "payables/register/U_Titulo_Pagar_Detalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/ui/ExceptionGuard.h"
#include "framework/DBGrid.h"
#include "platform/data/TDataSetModel.h"
#include "framework/U_Preview.h"
#include "payables/register/AnexosPagar.h"
#include "payables/register/EventosCustoPagar.h"
#include "payables/register/EventosOcorrenciaPagar.h"
#include "payables/register/RegrasOcorrenciaPagar.h"
#include "payables/register/RelatorioHistoricoPagamento.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Ocorrencia.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// qobject_cast gives null both for a dialog that does not exist and for an object of another
// class, so callers test the result, or go through PreparaDialogoCusto, which throws first.
TF_Titulo_Pagar_Detalhe_Custo* dialogoCustoPagar() { return qobject_cast<TF_Titulo_Pagar_Detalhe_Custo*>(F_Titulo_Pagar_Detalhe_Custo.data()); }
TF_Titulo_Pagar_Detalhe_Ocorrencia* dialogoOcorrenciaPagar()
{
    return qobject_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia*>(F_Titulo_Pagar_Detalhe_Ocorrencia.data());
}
TF_Titulo_Pagar_Detalhe_Anexos* dialogoAnexosPagar() { return qobject_cast<TF_Titulo_Pagar_Detalhe_Anexos*>(F_Titulo_Pagar_Detalhe_Anexos.data()); }

// The query is closed before the parameter changes because the new key takes effect only at the
// next Open. Reopening reads the rows from the database again, so changes still waiting in the
// query's cache are not part of the result; Recarrega_Titulo therefore asks CustoPendente before
// it uses this on the cost list.
void reabreDependentePagar(TQuery* q, const QString& parametro, const QVariant& chave)
{
    q->Close();
    q->ParamByName(parametro).Value = chave;
    q->Open();
}

}  // namespace

// --- Set-up (constructor) ---

void TF_Titulo_Pagar_Detalhe::CriaDependentes()
{
    // The cost, occurrence and attachment queries are set up by the same recipe: closed, given
    // their SELECT, then an update object with the statements for their changed rows, then
    // CachedUpdates, so that a Post only reaches the cache until the updates are applied. The
    // query is passed to the update object's constructor and also refers back to it through
    // UpdateObject.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->SetSQLText(SqlCustoTituloPagar());
    auto* updCusto = new TUpdateSQL(Q_Custo_Titulo_Pagar);
    updCusto->setObjectName(QStringLiteral("Upd_Custo_Titulo_Pagar"));
    MontaUpdateCustoTituloPagar(*updCusto);
    Q_Custo_Titulo_Pagar->UpdateObject = updCusto;
    Q_Custo_Titulo_Pagar->CachedUpdates = true;
    Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("VALOR"), ftCurrency).DisplayFormat = QStringLiteral("##,###,##0.00");
    // The title and the dialog are handed over as functions rather than pointers because the
    // dialog is created separately, in CriaFormulariosDependentes, and may be absent when an event
    // fires. The last function lets the cost events show the totals again.
    LigaEventosCusto(*Q_Custo_Titulo_Pagar, {[this]() -> TDataSet* { return MainTable; }, [] { return dialogoCustoPagar(); },
                                              [this] { return plano_contas_unificado; }, [this] { AbreTotaisCusto(); }});
    // Assigned after LigaEventosCusto, so this handler and the AfterPost one below take the place
    // of whatever stood on those events instead of chaining to it. AfterOpen is treated
    // differently further down, where the earlier handler is kept and called first.
    Q_Custo_Titulo_Pagar->AfterScroll = [this](TDataSet*) { AbreTotaisCusto(); };
    // A row posted or deleted changes what the grid must show.
    Q_Custo_Titulo_Pagar->AfterPost = [this](TDataSet*) { DBGrid2->AjustaColunas(360); };

    Q_HistoricoOcorrencia->Close();
    Q_HistoricoOcorrencia->SetSQLText(SqlHistoricoOcorrencia());
    auto* updOcorrencia = new TUpdateSQL(Q_HistoricoOcorrencia);
    updOcorrencia->setObjectName(QStringLiteral("Upd_HistoricoOcorrencia"));
    MontaUpdateHistoricoOcorrencia(*updOcorrencia);
    Q_HistoricoOcorrencia->UpdateObject = updOcorrencia;
    Q_HistoricoOcorrencia->CachedUpdates = true;
    // One table drives the field definitions, the column titles and the column order of DBGrid4,
    // so a new column is added here and nowhere else in this method. The field must also come from
    // the query, unless it is calculated as COMPLEMENTO_MOSTRAR is.
    const struct { const char* campo; const char* titulo; } colunasOcorrencia[] = {
        {"ID_HISTORICO_OCORRENCIA", "Id"}, {"DATA", "Data"}, {"USUARIO", "Usuário"}, {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
        {"DESCRICAO_OCORRENCIA", "Descrição"}, {"COMPLEMENTO_MOSTRAR", "Complemento"}, {"OBSERVACAO_MOSTRAR", "Observação"}};
    QStringList colunas;
    for (const auto& c : colunasOcorrencia) {
        const QString campo = QString::fromLatin1(c.campo);
        // The complement as the clerk reads it (a date, an amount), computed for the list only.
        const TFieldKind tipo = campo == u"COMPLEMENTO_MOSTRAR" ? fkCalculated : fkData;
        // The nested choice gives three outcomes: DATA becomes a date, COMPLEMENTO_MOSTRAR a
        // calculated string, and the others, such as USUARIO, keep ftUnknown with kind fkData. A
        // calculated field needs its type stated here, since no result column supplies one.
        Q_HistoricoOcorrencia->DefineField(campo, campo == u"DATA" ? ftDate : tipo == fkCalculated ? ftString : ftUnknown, tipo).DisplayLabel =
            QString::fromUtf8(c.titulo);
        colunas << campo;
    }
    // COMPLEMENTO and TIPO_COMPLEMENTO are read for each row although the grid has no column for
    // them, so both have to stay in the query's SELECT.
    Q_HistoricoOcorrencia->OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("COMPLEMENTO_MOSTRAR"))
            .SetValue(ComplementoMostrado(ds->FieldByName(QStringLiteral("COMPLEMENTO")).AsString(),
                                          ds->FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString()));
    };
    DBGrid4->Model()->SetColumns(colunas);
    // The key is fetched when an event needs it, not when the form is built, so it belongs to the
    // title then current. The second function yields the dialog's first edit, or null while the
    // dialog does not exist.
    LigaEventosOcorrencia(*Q_HistoricoOcorrencia,
                          {[this] { return MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value(); },
                           []() -> QWidget* { return dialogoOcorrenciaPagar() ? dialogoOcorrenciaPagar()->DBEdit1 : nullptr; }});
    // The slots are wrapped in Guarded because the handlers throw Exception, and saving the title
    // may throw as well; Qt does not support an exception leaving a slot.
    connect(b_add_ocorrencia, &QToolButton::clicked, this, Guarded([this] { b_add_ocorrenciaClick(); }));
    connect(b_del_ocorrencia, &QToolButton::clicked, this, Guarded([this] { b_del_ocorrenciaClick(); }));
    connect(DBGrid4, &QAbstractItemView::clicked, this, Guarded([this](const QModelIndex& i) { DBGrid4CellClick(i.column()); }));

    Q_TituloPagarAnexos->Close();
    Q_TituloPagarAnexos->SetSQLText(SqlTituloPagarAnexos());
    auto* updAnexos = new TUpdateSQL(Q_TituloPagarAnexos);
    updAnexos->setObjectName(QStringLiteral("UPD_TituloPagarAnexos"));
    MontaUpdateTituloPagarAnexos(*updAnexos);
    Q_TituloPagarAnexos->UpdateObject = updAnexos;
    Q_TituloPagarAnexos->CachedUpdates = true;
    Q_TituloPagarAnexos->DefineField(QStringLiteral("DESCRICAO")).DisplayLabel = QStringLiteral("Descrição");
    Q_TituloPagarAnexos->DefineField(QStringLiteral("NOME_ARQUIVO")).DisplayLabel = QStringLiteral("Arquivo");
    cxGridAnexos->Model()->SetColumns({QStringLiteral("DESCRICAO"), QStringLiteral("NOME_ARQUIVO")});
    // The second function gives the address of the dialog's own Escolhido, so the attachment
    // events work on the file chosen there without a copy; it is null while the dialog does not
    // exist.
    LigaEventosAnexo(*Q_TituloPagarAnexos, {[this] { return MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value(); },
                                            []() -> TArquivoEscolhido* { return dialogoAnexosPagar() ? &dialogoAnexosPagar()->Escolhido : nullptr; }});
    // The buttons follow the rows only at the moment of opening. That is why adding and deleting
    // an attachment end by reopening the query, while modifying one, which cannot make the list
    // empty or non-empty, does not. The handler uses buttons created just below, so the query must
    // not be opened before they exist.
    Q_TituloPagarAnexos->AfterOpen = [this](TDataSet* ds) {
        const bool linhas = !ds->IsEmpty();
        b_mod_anexo->setEnabled(linhas);
        b_del_anexo->setEnabled(linhas);
    };
    b_add_anexo = botaoDetPagar(tabAnexos, "b_add_anexo", QStringLiteral("&Adiciona"));
    b_add_anexo->setToolTip(QStringLiteral("Adiciona Anexo"));
    b_mod_anexo = botaoDetPagar(tabAnexos, "b_mod_anexo", QStringLiteral("&Modifica"));
    b_mod_anexo->setToolTip(QStringLiteral("Modifica Anexo"));
    b_del_anexo = botaoDetPagar(tabAnexos, "b_del_anexo", QStringLiteral("E&xclui   "));
    b_del_anexo->setToolTip(QStringLiteral("Exclui Anexo"));
    b_abre_anexo = botaoDetPagar(tabAnexos, "b_abre_anexo", QStringLiteral("A&bre Arquivo"));
    auto* botoesAnexo = new QHBoxLayout;
    for (QToolButton* b : {b_add_anexo, b_mod_anexo, b_del_anexo, b_abre_anexo})
        botoesAnexo->addWidget(b);
    botoesAnexo->addStretch(1);
    if (auto* v = qobject_cast<QVBoxLayout*>(tabAnexos->layout()))
        v->addLayout(botoesAnexo);
    connect(b_add_anexo, &QToolButton::clicked, this, Guarded([this] { b_add_anexoClick(); }));
    connect(b_mod_anexo, &QToolButton::clicked, this, Guarded([this] { b_mod_anexoClick(); }));
    connect(b_del_anexo, &QToolButton::clicked, this, Guarded([this] { b_del_anexoClick(); }));
    connect(b_abre_anexo, &QToolButton::clicked, this, Guarded([this] { AbreAnexoSelecionado(); }));
    connect(cxGridAnexos, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_mod_anexoClick(); }));
    // The file's column works as a link.
    connect(cxGridAnexos, &QAbstractItemView::clicked, this, Guarded([this](const QModelIndex& i) {
        if (cxGridAnexos->ColumnFieldName(i.column()) == u"NOME_ARQUIVO")
            AbreAnexoSelecionado();
    }));

    connect(b_adiciona, &QToolButton::clicked, this, Guarded([this] { b_adicionaClick(); }));
    connect(b_modifica, &QToolButton::clicked, this, Guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, Guarded([this] { b_excluiClick(); }));
    // A double click reaches b_modificaClick without passing through the button, so the method
    // tests b_modifica's enabled state itself; the same holds for b_mod_anexoClick and the
    // attachments grid.
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_modificaClick(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, Guarded([this] { SpeedButton4Click(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, Guarded([this] { SpeedButton5Click(); }));
    connect(Edit2, &QLineEdit::editingFinished, this, Guarded([this] { Edit2Exit(); }));

    connect(b_imprimir, &QToolButton::clicked, this, Guarded([this] { b_imprimirClick(); }));

    // A settlement date whose year is below 1900 is shown as blank: 1899 gives NULL, 1900 is
    // shown. A RETORNO outside the four listed letters also comes out blank. The quoted aliases
    // serve as the grid's column titles, so renaming one changes what the user reads.
    Q_HistoricoCancelamentoPagFor->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT P.NUMERO_PAGAMENTO \"Pagamento\", M.MODALIDADE_PAGAMENTO \"Modalidade\","
        " DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado', NULL) \"Retorno\","
        " CASE WHEN TO_NUMBER(TO_CHAR(H.DATA_BAIXA, 'YYYY')) < 1900 THEN NULL ELSE H.DATA_BAIXA END \"Data Baixa\","
        " H.USUARIO \"Usuário\", H.DATA \"Data Cancelamento\""
        "  FROM KORVU_FIN.HISTORICO_CANCELAMENTO_PAGFOR H"
        "  LEFT JOIN KORVU_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO"
        "  LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY H.DATA DESC"));
    Q_HistoricoCancelamento->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT H.DATA_CANCELAMENTO \"Data Cancelamento\", H.DATA_LIQUIDACAO \"Data Liquidação\", H.USUARIO \"Usuário\","
        " H.VALOR \"Valor\" FROM KORVU_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H"
        " WHERE H.TIPO = 'P' AND H.ID_DOCUMENTO = :sequencial_titulo ORDER BY H.DATA_CANCELAMENTO DESC"));
    // The field name is the quoted alias of the SELECT above, so the two must be changed together.
    Q_HistoricoCancelamento->DefineField(QStringLiteral("Valor"), ftCurrency).DisplayFormat = QStringLiteral("##,###,##0.00");
    Q_Resumo->SetSQLText(SqlResumoPagar());
    for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
        Q_Resumo->DefineField(QString::fromLatin1(c), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
    // The liquidated amounts beside their captions.
    lbLiquidadoNacional = textoDetPagar(pMoedaNacional, "lbLiquidadoNacional", 0);
    if (auto* l = qobject_cast<QBoxLayout*>(pMoedaNacional->layout()))
        l->addWidget(lbLiquidadoNacional);
    // With no summary row the three labels are cleared, so the amounts of the title shown before
    // do not stay on screen.
    Q_Resumo->AfterOpen = [this](TDataSet* r) {
        const auto valor = [r](const char* c) { return r->IsEmpty() ? QString() : r->FieldByName(QString::fromLatin1(c)).AsCurrency().ToBR(2); };
        lbLiquidadoNacional->setText(valor("VALOR_LIQUIDADO_N"));
        DBText41->setText(valor("VALOR_LIQUIDADO1_E"));
        DBText43->setText(valor("VALOR_LIQUIDADO2_E"));
    };

    for (const auto& [campo, titulo] : {std::pair{"ID", "Id"}, std::pair{"TIPO", "Tipo"}, std::pair{"USUARIO", "Usuário"}, std::pair{"DATA", "Data"}})
        Q_HistoricoAprovacao->DefineField(QString::fromLatin1(campo)).DisplayLabel = QString::fromUtf8(titulo);
    // The payment history's columns, titled and formatted.
    const struct { const char* campo; const char* titulo; bool valor; } colunasBaixa[] = {
        {"CONCILIADO", "Conc.", false},       {"DATA", "Data", false},           {"CODIGO_TIPO_BAIXA", "Tipo", false},
        {"CIFRA", "Moeda", false},            {"VALOR_BRUTO", "Bruto", true},    {"ACRESCIMOS", "Acréscimos", true},
        {"DESCONTOS", "Descontos", true},     {"VALOR_LIQUIDO", "Líquido", true}, {"VALOR_COTACAO", "Cotação", true},
        {"CODIGO_BANCO", "Banco", false},     {"CODIGO_AGENCIA", "Agência", false}, {"NUMERO_CONTA", "Conta", false},
        {"SITUACAO", "Situação", false},      {"DOCUMENTO", "Documento", false}, {"OBSERVACAO", "Observações", false},
        {"USUARIO", "Usuário", false},        {"DATA_CRIACAO", "Data Criação", false}, {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", false}};
    QStringList baixa;
    for (const auto& c : colunasBaixa) {
        // Amount columns become currency, DATA a date, and the rest keep the type the query gives
        // them. The match is on the exact name, so DATA_CRIACAO stays ftUnknown. The reference
        // returned by DefineField is used to set the title and the format on that same field.
        TField& f = Q_Baixa->DefineField(QString::fromLatin1(c.campo), c.valor ? ftCurrency : QString::fromLatin1(c.campo) == u"DATA" ? ftDate : ftUnknown);
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        if (c.valor)
            f.DisplayFormat = QStringLiteral("##,###,##0.00");
        baixa << QString::fromLatin1(c.campo);
    }
    // VALOR_ABERTO gets its type and format but is not added to the list of columns, so DBGrid1
    // does not show it.
    Q_Baixa->DefineField(QStringLiteral("VALOR_ABERTO"), ftCurrency).DisplayFormat = QStringLiteral("##,###,##0.00");
    DBGrid1->Model()->SetColumns(baixa);
    // Each list as wide as what it shows.
    for (auto [q, g] : {std::pair{Q_Baixa, DBGrid1}, std::pair{Q_HistoricoOcorrencia, DBGrid4}, std::pair{Q_HistoricoCancelamento, DBGrid11},
                        std::pair{Q_HistoricoCancelamentoPagFor, DBGrid7}, std::pair{Q_HistoricoAprovacao, DBGrid12}}) {
        // The grid is copied into a plain variable because a structured binding cannot be captured
        // by a lambda before C++20.
        TDBGrid* grade = g;
        // The handler already on AfterOpen is kept and called first; without this the wiring done
        // earlier for these queries would be lost. Widths are fitted last, when the rows are
        // loaded. An AfterOpen assigned after this method has run would drop the whole chain, so
        // later code has to chain in the same way.
        const TDataSet::TDataSetNotify antes = q->AfterOpen;
        q->AfterOpen = [grade, antes](TDataSet* ds) {
            if (antes)
                antes(ds);
            grade->AjustaColunas(360);
        };
    }
    // Wrapped as in the loop above, since the cost list may already have an AfterOpen from
    // LigaEventosCusto; the attachments query below certainly has one, the handler that enables
    // its buttons.
    const TDataSet::TDataSetNotify custoAberto = Q_Custo_Titulo_Pagar->AfterOpen;
    Q_Custo_Titulo_Pagar->AfterOpen = [this, custoAberto](TDataSet* ds) {
        if (custoAberto)
            custoAberto(ds);
        DBGrid2->AjustaColunas(360);
    };
    const TDataSet::TDataSetNotify anexosAberto = Q_TituloPagarAnexos->AfterOpen;
    Q_TituloPagarAnexos->AfterOpen = [this, anexosAberto](TDataSet* ds) {
        if (anexosAberto)
            anexosAberto(ds);
        cxGridAnexos->AjustaColunas(420);
    };
}

void TF_Titulo_Pagar_Detalhe::CriaFormulariosDependentes()
{
    // The dialogs get no parent widget, so Qt does not delete them together with this form.
    // AoFechar holds this form's pointer, so the cost dialog must not be closed after the form is
    // gone.
    auto* custo = new TF_Titulo_Pagar_Detalhe_Custo(nullptr);
    custo->AoFechar = [this] { AbreTotaisCusto(); };
    F_Titulo_Pagar_Detalhe_Custo = custo;
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(nullptr);
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(nullptr);
}

// --- Cost distribution ---

bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int operacao)
{
    // Gathers the facts into one record and leaves the decision to RecusaPermissaoDistribuicao,
    // which answers with the reason for a refusal or with an empty text. The refusal is shown
    // here, so a caller that gets false only has to return.
    TEntradaPermissaoDistribuicao e;
    e.Operacao = TOperacaoDistribuicao(operacao);
    TQuery q;
    q.SetSQLText(QStringLiteral("/*PRG #4050*/ SELECT F.PERMITE_EXCLUIR_DISTRIB_FIN, F.ALTERAR_DISTRIBUICAO FROM KORVU_RH.FUNCIONARIO F"
                                " WHERE UPPER(F.USERNAME) = UPPER(TRIM(:USUARIO))"));
    // The user name is compared without regard to case, and blanks around the logged-in name are
    // dropped: " user1 " finds USER1. The stored name is not trimmed, so blanks kept there would
    // prevent a match.
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    q.Open();
    e.TemFuncionario = !q.IsEmpty();
    // Without an employee row the two rights are left as the record was created, and
    // TemFuncionario tells the rule that they were not read.
    if (e.TemFuncionario) {
        e.PermiteExcluir = q.FieldByName(QStringLiteral("PERMITE_EXCLUIR_DISTRIB_FIN")).Value();
        e.AlterarDistribuicao = q.FieldByName(QStringLiteral("ALTERAR_DISTRIBUICAO")).Value();
    }
    e.AprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    e.SituacaoAprovacao = MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    e.Origem = MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString();
    const QString recusa = RecusaPermissaoDistribuicao(e);
    if (recusa.isEmpty())
        return true;
    MessageDlg(recusa, mtInformation, mbOK);
    return false;
}

// Runs from scroll events, from the cost dialog's closing and after each change of rows, so it can
// be called while the title or the list is closed; it then leaves the labels as they are.
void TF_Titulo_Pagar_Detalhe::AbreTotaisCusto()
{
    if (!MainTable || !MainTable->Active() || !Q_Custo_Titulo_Pagar->Active())
        return;
    // The totals of the list as it stands, the rows not yet saved with the title included.
    const Currency valor = MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    const TTotaisCusto t = TotaisCustoPagar(*Q_Custo_Titulo_Pagar, valor);
    DBText10->setText(valor.ToBR(2));
    DBText11->setText(t.Distribuido.ToBR(2));
    // An empty list has the whole value still to distribute: a title of 1000.00 without rows shows
    // 1000.00 here, while with rows the remainder computed by TotaisCustoPagar is shown.
    DBText12->setText((t.TemLinhas ? t.ADistribuir : valor).ToBR(2));
    // The cost dialog repeats the two totals, so it is refreshed together with the tab; it is
    // skipped when it has not been created.
    if (auto* d = dialogoCustoPagar())
        d->AtualizaTotais();
}

// Has to run before each use of the cost dialog: it points the dialog at the current title and
// tells it which mode applies. As it throws when there is no dialog, b_adicionaClick and
// b_modificaClick can use the pointer afterwards without testing it.
void TF_Titulo_Pagar_Detalhe::PreparaDialogoCusto()
{
    auto* d = dialogoCustoPagar();
    if (!d)
        throw Exception(QStringLiteral("A janela da Distribuição Financeira não foi criada."));
    d->Titulo = MainTable;
    d->ModoDevolucao = ModoDevolucao();
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick()
{
    if (!b_adiciona->isEnabled() || !VerificaPermissaoDistribuicao(odAdicionar))
        return;
    TQuery* t = MainTable;
    // The value on screen is compared with the one the row had when it was read, both as Currency.
    // A value changed from 1000.00 to 1200.00 counts as altered until the title is saved, and then
    // the title is written before a row can be added against it.
    const bool valorAlterado = t->FieldByName(QStringLiteral("VALOR")).AsCurrency() !=
                               TField::VariantToCurrency(t->FieldByName(QStringLiteral("VALOR")).OldValue());
    // A title that is only being browsed, with its value unchanged, is put into edit mode by this
    // click and no cost row is started.
    if (t->State() == dsBrowse && !valorAlterado) {
        t->Edit();
        return;
    }
    // The title is written first, so that its key and value stand.
    if (t->State() == dsInsert || valorAlterado)
        Grava_Titulo_Aberto();
    PreparaDialogoCusto();
    auto* d = dialogoCustoPagar();
    // In goods-return mode the row is inserted here and the dialog is shown directly on the list;
    // otherwise NovoRegistro starts the row itself. In both cases the dialog is modal, so the
    // lines below run after it closes.
    if (ModoDevolucao()) {
        Q_Custo_Titulo_Pagar->Insert();
        d->MainTable = Q_Custo_Titulo_Pagar;
        d->ShowModalForm();
    } else {
        if (!editandoDetPagar(t))
            t->Edit();
        d->NovoRegistro(Q_Custo_Titulo_Pagar);
    }
    // The title is left in edit mode because the new row is only in the cache and reaches the
    // database through the title's save. The state is tested again here since saving or the dialog
    // may have ended the edit.
    if (!editandoDetPagar(t))
        t->Edit();
    AtivaDesativaControle();
    AbreTotaisCusto();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick()
{
    if (!b_modifica->isEnabled() || Q_Custo_Titulo_Pagar->IsEmpty() || !VerificaPermissaoDistribuicao(odAlterar))
        return;
    TQuery* t = MainTable;
    // A title being inserted is saved first, so that the row is edited under a stored title; a
    // change of value alone does not force a save here, unlike in b_adicionaClick.
    if (t->State() == dsInsert)
        Grava_Titulo_Aberto();
    PreparaDialogoCusto();
    auto* d = dialogoCustoPagar();
    if (ModoDevolucao()) {
        Q_Custo_Titulo_Pagar->Edit();
        d->MainTable = Q_Custo_Titulo_Pagar;
        d->ShowModalForm();
    } else {
        d->AlteraRegistro(Q_Custo_Titulo_Pagar);
    }
    if (!editandoDetPagar(t))
        t->Edit();
    AbreTotaisCusto();
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick()
{
    if (!b_exclui->isEnabled() || Q_Custo_Titulo_Pagar->IsEmpty() || !VerificaPermissaoDistribuicao(odExcluir))
        return;
    // The row leaves the list; the database loses it with the title's next save (in goods-return
    // mode with the list's next applied update).
    if (!ModoDevolucao() && MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    Q_Custo_Titulo_Pagar->Delete();
    // The deletion waits in the cache, so the title must be in edit mode for a save to carry it to
    // the database.
    if (!editandoDetPagar(MainTable))
        MainTable->Edit();
    AbreTotaisCusto();
    const Currency valor = MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    // The totals are computed again after the deletion, so the warning speaks of the rows that
    // remain. It only informs: the deletion stands whatever the user answers.
    const QString aviso = AvisoFaltaDistribuir(TotaisCustoPagar(*Q_Custo_Titulo_Pagar, valor), valor);
    if (!aviso.isEmpty())
        MessageDlg(aviso, mtWarning, mbOK);
}

bool TF_Titulo_Pagar_Detalhe::CustoPendente() const
{
    // A row still being typed is not in the cache yet, so UpdatesPending alone would miss it; the
    // list's state is tested as well. A closed list has nothing pending.
    return Q_Custo_Titulo_Pagar->Active() && (Q_Custo_Titulo_Pagar->UpdatesPending() || editandoDetPagar(Q_Custo_Titulo_Pagar));
}

// Sends the cached rows to the database but leaves the cache uncleared. The expected order is this
// call inside the title's save, then ConfirmaCustoTitulo once the save has succeeded, or
// CancelaCustoTitulo to give the changes up.
void TF_Titulo_Pagar_Detalhe::AplicaCustoTitulo()
{
    if (!Q_Custo_Titulo_Pagar->Active())
        return;
    // An open edit is ended first, because ApplyUpdates handles only rows that have reached the
    // cache.
    Q_Custo_Titulo_Pagar->CheckBrowseMode();
    Q_Custo_Titulo_Pagar->ApplyUpdates();
}

void TF_Titulo_Pagar_Detalhe::ConfirmaCustoTitulo()
{
    // Marks the applied rows as stored. Called before the title's transaction is sure to stand, it
    // would make the list forget changes that a rollback has undone in the database.
    if (Q_Custo_Titulo_Pagar->Active())
        Q_Custo_Titulo_Pagar->CommitUpdates();
}

void TF_Titulo_Pagar_Detalhe::CancelaCustoTitulo()
{
    if (!Q_Custo_Titulo_Pagar->Active())
        return;
    // The row being edited is dropped before the cache, since CancelUpdates deals with posted
    // changes and an open edit is not one of them yet.
    if (Q_Custo_Titulo_Pagar->State() != dsBrowse)
        Q_Custo_Titulo_Pagar->Cancel();
    Q_Custo_Titulo_Pagar->CancelUpdates();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar()
{
    // Taking the focus away from DBEdit7 lets its exit handling run before the title's fields are
    // read below. The target must be enabled, since a disabled widget cannot take the focus.
    if (DBEdit7->hasFocus() && dbMultaPerc->isEnabled())
        dbMultaPerc->setFocus();
    if (!MainTable || !MainTable->Active() || !Q_Custo_Titulo_Pagar->Active())
        return;
    TQuery* t = MainTable;
    TGeraCustoNota e;
    const QVariant nota = t->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value();
    // A note number of zero counts as no note, just as null does, and so does a value that cannot
    // be read as a number, because toLongLong then gives 0.
    e.TemNota = !nota.isNull() && nota.toLongLong() != 0;
    e.TemLinhas = !Q_Custo_Titulo_Pagar->IsEmpty();
    e.ValorAlterado = t->FieldByName(QStringLiteral("VALOR")).AsCurrency() != TField::VariantToCurrency(t->FieldByName(QStringLiteral("VALOR")).OldValue());
    e.Emissao = t->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate();
    e.DataSistemaCustoNE = TField::VariantToDateTime(LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"))).date();
    // The rule decides from the facts collected above whether the invoice's distribution is to be
    // used; on a no, the list stays as it is.
    if (!GeraCustoDaNota(e))
        return;
    // The invoice's distribution, in proportion to this title's value, replaces the list's rows;
    // they are written with the title (nothing is committed here).
    TQuery q;
    q.SetSQLText(QStringLiteral("/*PRG #4044*/ SELECT C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.VALOR FROM KORVU_MAT.NOTA_ENTRADA_CUSTO C"
                                " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY C.ID_NOTA_ENTRADA_CUSTO"));
    q.ParamByName(QStringLiteral("NOTA")).Value = nota;
    q.Open();
    // Leaving before anything is deleted keeps the present rows when the invoice has no
    // distribution of its own.
    if (q.IsEmpty())
        return;
    // The two lists run in parallel: the weight and the codes of one invoice row share an index,
    // and the loop below pairs partes[i] with contas[i]. This relies on RateiaValor returning one
    // part per weight, in the same order.
    QList<Currency> pesos;
    QList<QPair<QVariant, QVariant>> contas;
    for (; !q.Eof(); q.Next()) {
        pesos << q.FieldByName(QStringLiteral("VALOR")).AsCurrency();
        contas << qMakePair(q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value(), q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value());
    }
    // The invoice's amounts serve only as weights. With invoice rows of 300.00 and 100.00 and a
    // title of 200.00, the parts are 150.00 and 50.00.
    const QList<Currency> partes = RateiaValor(t->FieldByName(QStringLiteral("VALOR")).AsCurrency(), pesos);
    // The invoice's rows are the invoice's business: the row checks of this tab do not apply.
    const TDataSet::TDataSetNotify antes = Q_Custo_Titulo_Pagar->BeforePost;
    const TDataSet::TDataSetNotify exclusao = Q_Custo_Titulo_Pagar->BeforeDelete;
    Q_Custo_Titulo_Pagar->BeforePost = nullptr;
    Q_Custo_Titulo_Pagar->BeforeDelete = nullptr;
    try {
        // Each Delete brings another row to the front, so the loop runs until the list is empty.
        // The deletions stay in the cache like the rows appended after them.
        while (!Q_Custo_Titulo_Pagar->IsEmpty())
            Q_Custo_Titulo_Pagar->Delete();
        for (int i = 0; i < partes.size(); ++i) {
            Q_Custo_Titulo_Pagar->Append();
            Q_Custo_Titulo_Pagar->FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(contas[i].first);
            Q_Custo_Titulo_Pagar->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetValue(contas[i].second);
            Q_Custo_Titulo_Pagar->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(partes[i]);
            Q_Custo_Titulo_Pagar->Post();
        }
    } catch (const Exception& erro) {
        Q_Custo_Titulo_Pagar->BeforePost = antes;
        Q_Custo_Titulo_Pagar->BeforeDelete = exclusao;
        // A row that failed halfway is still in insert state and is cancelled, so that the list is
        // back in browse state before the message appears.
        if (Q_Custo_Titulo_Pagar->State() != dsBrowse)
            Q_Custo_Titulo_Pagar->Cancel();
        MessageDlg(QStringLiteral("Erro ao atualizar a Distribuição Financeira. (") + erro.Message + u')', mtError, mbOK);
        return;
    }
    Q_Custo_Titulo_Pagar->BeforePost = antes;
    Q_Custo_Titulo_Pagar->BeforeDelete = exclusao;
    // The replaced rows are written only by the title's save, so the title is put into edit mode.
    if (!editandoDetPagar(t))
        t->Edit();
    AbreTotaisCusto();
}

// Acts as a gate for its caller: it returns quietly when the apportionment is accepted and
// otherwise ends in Abort, which stops the operation by an exception. Without an AtivaOuDesativa
// function nothing is checked.
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio()
{
    if (!AtivaOuDesativa || !MainTable || !MainTable->Active())
        return;
    // The rows as the list holds them: those still waiting for the title's save count.
    const QString recusa = ConfereRateioTitulo(*MainTable, *Q_Custo_Titulo_Pagar, AtivaOuDesativa);
    if (recusa.isEmpty())
        return;
    if (F_GerarParcelasContasPagar)
        F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // The title is put back into edit mode and the reason shown before Abort, because Abort raises
    // no message of its own and nothing after it runs.
    if (!editandoDetPagar(MainTable))
        MainTable->Edit();
    MessageDlg(recusa, mtError, mbOK);
    Abort();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click()
{
    const QVariant escolhido = F_PesquisaGlobal5->Open(QStringLiteral("/*PRG #4044*/ SELECT T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\""
                                                                      " FROM KORVU_GER.TABELA_RATEIO T"),
                                                       1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit2->setText(escolhido.toString());
    // setText does not emit editingFinished, so the description beside the code has to be looked
    // up by an explicit call.
    Edit2Exit();
}

void TF_Titulo_Pagar_Detalhe::Edit2Exit()
{
    bool ok = false;
    const qint64 id = Edit2->text().trimmed().toLongLong(&ok);
    // Only a whole number is looked up: " 12 " searches table 12, while an empty text or "abc"
    // clears the label without a query.
    Label44->setText(ok ? TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT DESCRICAO FROM KORVU_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :ID"),
                                             {{QStringLiteral("ID"), id}})
                              .toString()
                        : QString());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click()
{
    bool ok = false;
    const qint64 id = Edit2->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    if (!VerificaPermissaoDistribuicao(odAdicionar))
        return;
    TQuery* t = MainTable;
    // A new title is saved before the question is asked, so it stays saved even if the user
    // answers No.
    if (t->State() == dsInsert)
        Grava_Titulo_Aberto();
    // The description is read again so that the question names the table whose number is in the
    // field now.
    Edit2Exit();
    if (MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label44->text() + QStringLiteral("?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    TQuery itens;
    itens.SetSQLText(QStringLiteral("/*PRG #4044*/ SELECT I.CODIGO_EMPENHO, I.CODIGO_OBJETO_CUSTO, I.PERCENTUAL FROM KORVU_GER.TABELA_RATEIO_ITEM I"
                                    " WHERE I.ID_TABELA_RATEIO = :ID ORDER BY I.ID_TABELA_RATEIO_ITEM"));
    itens.ParamByName(QStringLiteral("ID")).Value = id;
    itens.Open();
    if (itens.IsEmpty())
        throw Exception(QStringLiteral("A Tabela de Rateio %1 não tem itens.").arg(id));
    QList<Currency> pesos;
    QList<QPair<QVariant, QVariant>> contas;
    for (; !itens.Eof(); itens.Next()) {
        pesos << itens.FieldByName(QStringLiteral("PERCENTUAL")).AsCurrency();
        contas << qMakePair(itens.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value(), itens.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value());
    }
    // What is left to distribute, split by the table's percentages, the remainder on the last row;
    // each row passes the checks of a row typed by hand.
    const Currency valor = t->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    // Unlike GeraCustoTituloPagar, the rows already in the list are kept and only the remainder is
    // shared out. For a title of 1000.00 with 400.00 distributed, percentages of 50, 30 and 20
    // give 300.00, 180.00 and 120.00; with an empty list the whole 1000.00 is split.
    const TTotaisCusto totais = TotaisCustoPagar(*Q_Custo_Titulo_Pagar, valor);
    const QList<Currency> partes = RateiaValor(totais.TemLinhas ? totais.ADistribuir : valor, pesos);
    for (int i = 0; i < partes.size(); ++i) {
        Q_Custo_Titulo_Pagar->Append();
        Q_Custo_Titulo_Pagar->FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(contas[i].first);
        Q_Custo_Titulo_Pagar->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetValue(contas[i].second);
        Q_Custo_Titulo_Pagar->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(partes[i]);
        // A row refused by the checks is cancelled, so the list does not stay in insert state, and
        // the error goes on to the caller. The rows posted before it remain in the list.
        try {
            Q_Custo_Titulo_Pagar->Post();
        } catch (...) {
            if (Q_Custo_Titulo_Pagar->State() != dsBrowse)
                Q_Custo_Titulo_Pagar->Cancel();
            throw;
        }
    }
    if (!editandoDetPagar(t))
        t->Edit();
    AbreTotaisCusto();
}

// --- Occurrences ---

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick()
{
    TQuery* t = MainTable;
    // Pending edits are saved before the event is recorded, so that the reload afterwards has
    // stored data to read. A title that already has a settlement date is not written here.
    if (t->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && editandoDetPagar(t))
        Grava_Titulo_Aberto();
    auto* d = dialogoOcorrenciaPagar();
    if (!d)
        throw Exception(QStringLiteral("A janela de Ocorrências não foi criada."));
    d->Titulo = t;
    d->NovoRegistro(Q_HistoricoOcorrencia);
    Recarrega_Titulo();
    // Recarrega_Titulo reads the title and the cost list again but not the occurrences, so they
    // are reopened here to show the rows as the database holds them.
    reabreDependentePagar(Q_HistoricoOcorrencia, QStringLiteral("sequencial_titulo_pagar"), t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick()
{
    TQuery* h = Q_HistoricoOcorrencia;
    if (!h->Active() || h->IsEmpty())
        return;
    TExclusaoOcorrencia e;
    e.Usuario = UsuarioBanco();
    TQuery q;
    // Selecting from DUAL always gives exactly one row, so an unknown user comes back as
    // FUNCIONARIO = 0 with a null right instead of an empty result, and the fields below can be
    // read without testing for rows.
    q.SetSQLText(QStringLiteral("/*PRG #4044*/ SELECT (SELECT F.PERMITE_EXCLUIR_OCORRENCIA FROM KORVU_RH.FUNCIONARIO F"
                                "          WHERE UPPER(F.USERNAME) = UPPER(TRIM(:USUARIO))) PERMITE_EXCLUIR_OCORRENCIA,"
                                " (SELECT COUNT(*) FROM KORVU_RH.FUNCIONARIO F WHERE UPPER(F.USERNAME) = UPPER(TRIM(:USUARIO))) FUNCIONARIO,"
                                " KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:TIPO) PERMISSAO_USUARIO FROM DUAL"));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(e.Usuario);
    q.ParamByName(QStringLiteral("TIPO")).Value = h->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value();
    q.Open();
    e.TemFuncionario = q.FieldByName(QStringLiteral("FUNCIONARIO")).AsInteger() > 0;
    e.PermiteExcluirOcorrencia = q.FieldByName(QStringLiteral("PERMITE_EXCLUIR_OCORRENCIA")).Value();
    e.PermissaoTipo = q.FieldByName(QStringLiteral("PERMISSAO_USUARIO")).AsInteger() == 1;
    e.IdOcorrenciaLogistica = h->FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA")).Value();
    // An empty message means the deletion may go on; otherwise the level of the refusal only
    // chooses between an error and an information box.
    const TRecusaExclusao recusa = RecusaExclusaoOcorrencia(e);
    if (!recusa.Mensagem.isEmpty()) {
        MessageDlg(recusa.Mensagem, recusa.Nivel == nrErro ? mtError : mtInformation, mbOK);
        return;
    }
    TQuery* t = MainTable;
    if (t->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && editandoDetPagar(t))
        Grava_Titulo_Aberto();
    // In goods-return mode the row is deleted directly in the cached list; otherwise the deletion
    // goes through the occurrence dialog's ExcluiRegistro.
    if (ModoDevolucao()) {
        h->Delete();
    } else {
        auto* d = dialogoOcorrenciaPagar();
        if (!d)
            throw Exception(QStringLiteral("A janela de Ocorrências não foi criada."));
        d->ExcluiRegistro(h);
    }
    Recarrega_Titulo();
}

void TF_Titulo_Pagar_Detalhe::Recarrega_Titulo()
{
    // The database may have changed the title (an event that moves its due date): the row is read
    // again as stored, without being written back. The title's own changes were saved before the
    // event was recorded; in goods-return mode they stay in the list's cache and the row is kept.
    TQuery* t = MainTable;
    // The key is kept before the refresh because the payables list may come back in another order
    // or with another current row; Locate uses it to return to the same title.
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    // The cost list is reopened in a destructor so that it happens on every way out of this
    // method, after the title has been read again and also when one of the steps throws. The
    // errors are swallowed because an exception leaving a destructor would end the program. A list
    // with pending rows is not touched, since reopening would lose them.
    struct TReabreCusto {
        TF_Titulo_Pagar_Detalhe& d;
        QVariant chave;
        ~TReabreCusto()
        {
            try {
                if (!d.CustoPendente())
                    reabreDependentePagar(d.Q_Custo_Titulo_Pagar, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave);
            } catch (...) {
            }
        }
    } reabre{*this, chave};
    // The row is read again only when nothing would be lost: no cached updates and no altered
    // field. An edit left open without changes is ended first, so that Refresh starts from a
    // settled row.
    if (!t->UpdatesPending() && !RegistroAlterado(t)) {
        CancelaPendente(t);
        t->Refresh();
        t->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave);
    }
    if (!editandoDetPagar(t) && !t->IsEmpty())
        t->Edit();
    AtualizaControlesDados(this);
    AtualizaRotulos();
    // The title now has a history: its identity is locked.
    for (QWidget* w : std::initializer_list<QWidget*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit1, DBDateEdit2,
                                                      DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor})
        w->setEnabled(false);
    const QString origem = t->FieldByName(QStringLiteral("ORIGEM")).AsString();
    // The label and the tab are shown only for origins M, T and A and hidden for the others. This
    // is decided again here because the refreshed row may carry a different origin.
    const bool nota = origem == u"M" || origem == u"T" || origem == u"A";
    Label6->setVisible(nota);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), nota);
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(int coluna)
{
    TQuery* h = Q_HistoricoOcorrencia;
    // Only a click on the description column opens the observation; clicks on other columns, or on
    // a row without an observation, do nothing. The viewer is a local object, which works because
    // ShowModalForm returns only after it is closed.
    if (!h->Active() || h->IsEmpty() || DBGrid4->ColumnFieldName(coluna) != u"DESCRICAO_OCORRENCIA")
        return;
    const QString observacao = h->FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).AsString();
    if (observacao.isEmpty())
        return;
    TF_Titulo_Pagar_Ocorrencia visor(this);
    visor.mObservacao->appendPlainText(observacao);
    visor.ShowModalForm();
}

// --- Attachments ---

void TF_Titulo_Pagar_Detalhe::b_add_anexoClick()
{
    TQuery* t = MainTable;
    // Attachments can be added only while the title is being edited or inserted; in other states
    // the click has no effect.
    if (!b_add_anexo->isEnabled() || !editandoDetPagar(t))
        return;
    auto* d = dialogoAnexosPagar();
    if (!d)
        throw Exception(QStringLiteral("A janela de Anexos não foi criada."));
    // An attachment needs a stored title to refer to, so a title in insert state is written first
    // in both modes: through Gravar in goods-return mode, through Grava_Titulo_Aberto otherwise.
    if (ModoDevolucao()) {
        if (t->State() == dsInsert)
            Gravar(t);
        Q_TituloPagarAnexos->Insert();
        d->MainTable = Q_TituloPagarAnexos;
        d->ShowModalForm();
    } else {
        if (t->State() == dsInsert)
            Grava_Titulo_Aberto();
        d->NovoRegistro(Q_TituloPagarAnexos);
    }
    if (!editandoDetPagar(t))
        t->Edit();
    // The key is read only now because a new title may have received it during the save above.
    // Reopening also runs AfterOpen, which enables the modify and delete buttons once there is a
    // row.
    reabreDependentePagar(Q_TituloPagarAnexos, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

void TF_Titulo_Pagar_Detalhe::b_mod_anexoClick()
{
    if (!b_mod_anexo->isEnabled() || Q_TituloPagarAnexos->IsEmpty())
        return;
    TQuery* t = MainTable;
    auto* d = dialogoAnexosPagar();
    if (!d)
        throw Exception(QStringLiteral("A janela de Anexos não foi criada."));
    // Pending edits of the title are saved before the attachment is changed; the title is put back
    // into edit mode at the end, so the user can carry on typing.
    if (editandoDetPagar(t))
        Grava_Titulo_Aberto();
    if (ModoDevolucao()) {
        Q_TituloPagarAnexos->Edit();
        d->MainTable = Q_TituloPagarAnexos;
        d->ShowModalForm();
    } else {
        d->AlteraRegistro(Q_TituloPagarAnexos);
    }
    if (!editandoDetPagar(t))
        t->Edit();
}

void TF_Titulo_Pagar_Detalhe::b_del_anexoClick()
{
    if (!b_del_anexo->isEnabled() || Q_TituloPagarAnexos->IsEmpty())
        return;
    if (ModoDevolucao()) {
        Q_TituloPagarAnexos->Delete();
    } else {
        auto* d = dialogoAnexosPagar();
        if (!d)
            throw Exception(QStringLiteral("A janela de Anexos não foi criada."));
        d->ExcluiRegistro(Q_TituloPagarAnexos);
    }
    // Reopening shows what is stored and runs AfterOpen, so the modify and delete buttons go off
    // when the last attachment is gone.
    reabreDependentePagar(Q_TituloPagarAnexos, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                          MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
}

// With no attachment selected the result is a default TAnexoAberto. Otherwise only the
// attachment's key is passed on, and AbreAnexoTituloPagar does the opening. The button and the
// link column both come here and ignore the result.
TAnexoAberto TF_Titulo_Pagar_Detalhe::AbreAnexoSelecionado()
{
    if (!Q_TituloPagarAnexos->Active() || Q_TituloPagarAnexos->IsEmpty())
        return {};
    return AbreAnexoTituloPagar(Q_TituloPagarAnexos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).Value());
}

// --- Payment history printout ---

void TF_Titulo_Pagar_Detalhe::b_imprimirClick()
{
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há Dados para Imprimir! "), mtInformation, mbOK);
        return;
    }
    // The report works on the live datasets, so it prints the title and the payments now loaded. A
    // currency section is included when its caption or its amount is shown; isVisibleTo(this) asks
    // this relative to the form, whether or not the form itself is on screen.
    TRelatorioHistoricoPagamento relatorio(*MainTable, *Q_Baixa, Q_Resumo,
                                           {LbNacional->text(), LbNacional->isVisibleTo(this) || DBText27->isVisibleTo(this),
                                            LbEstrangeira1->text(), LbEstrangeira1->isVisibleTo(this) || DBText41->isVisibleTo(this)});
    // The report is declared before the preview and lives until the method ends, so the pointer
    // passed to Execute stays valid during the whole preview.
    TF_Preview preview(this);
    preview.Execute(&relatorio);
}
