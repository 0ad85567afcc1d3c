/*
 * Runs the form that fills in how a payable title is paid: the paying bank, the form of payment
 * and the data its sheet asks for. The constructor builds four families of sheets, spreads them
 * over the banks' tabs and wires their events; Liga then binds the controls to three datasets by
 * the properties they carry. FormShow arranges the screen from the current row, and leaving the
 * bank field loads the layout name which, with the bank number, picks the tab. Values reach the
 * row through DefineCampo, which skips a write that changes nothing. A supplier update is prepared
 * by its button but written during the row's save.
 */
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/FormLook.h"
#include "framework/ShowModal.h"
#include "payables/banks/U_Banco.h"
#include "payables/modalities/CodigoBarrasBoleto.h"
#include "payables/modalities/DecisaoModalidade.h"
#include "payables/modalities/FormasLancamentoModalidade.h"
#include "payables/modalities/LeitorCodBar.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/modalities/RegrasModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Abas.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Boleto.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Credito.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Pix.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Tributo.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/serial/DialogoPortaSerial.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

// The order of the steps matters: MontaTopo creates PageControl1 before Abas fills it, Q_Grid
// exists before the grids are pointed at it, and the families wire their controls after the sheets
// have been placed. The queries made here are not opened here; a parameter such as codigo_banco
// gets its value later.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setWindowTitle(QStringLiteral("Modalidade de Pagamento"));
    // The form's own buttons go before "Sair".
    const QList<QAction*> acoes = ToolBar1->actions();
    // Looks for the toolbar action that carries B_Sair. Without one, sair stays null, because
    // dereferencing the end iterator would be undefined.
    const auto antesDe = std::ranges::find_if(acoes, [this](QAction* a) { return ToolBar1->widgetForAction(a) == B_Sair; });
    QAction* sair = antesDe == acoes.end() ? nullptr : *antesDe;
    B_AtualizaCadForn = CriaBotao(ToolBar1, QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                                  QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"), sair);
    B_Leitor = CriaBotao(ToolBar1, QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"), QStringLiteral("Leitor de código de barras"), sair);

    Abas = new TAbasBanco(*this);
    Credito = new TFolhasCredito(*this);
    Boleto = new TFolhasBoleto(*this);
    Tributo = new TFolhasTributo(*this);
    Pix = new TFolhasPix(*this);
    MontaTopo();
    // Each family describes its sheets; the tabs' table puts every one on its bank's tab.
    std::vector<TFolhaBanco> folhas;
    // The elements of an initializer list are const, so the loop takes each vector by value. That
    // copy is what allows the sheets to be moved on into folhas.
    for (std::vector<TFolhaBanco> parte : {Credito->Folhas(), Boleto->Folhas(), Tributo->Folhas(), Pix->Folhas()})
        std::ranges::move(parte, std::back_inserter(folhas));
    Abas->Monta(PageControl1, folhas);
    resize(980, 700);

    // Makes a named query with its statement set. The form is its Qt parent, so the query is
    // released with the form and needs no delete in the destructor.
    const auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new TQuery(this);
        q->setObjectName(QString::fromLatin1(nome));
        q->SetSQLText(sql);
        return q;
    };
    Q_Grid = new TGradeCampoBoleto(this);
    Q_Grid->setObjectName(QStringLiteral("Q_Grid"));
    // Abort raises the silent exception and so refuses a new line: the grid's lines come from the
    // boleto's fields, not from the user adding one.
    Q_Grid->BeforeInsert = [](TDataSet*) { Abort(); };
    Q_Grid->BeforeScroll = [this](TDataSet*) { SetaValorCampoBoleto(false); };
    Q_Grid->AfterScroll = [this](TDataSet*) { SetaValorCampoBoleto(false); };
    Q_ParametroPerifericos = consulta("Q_ParametroPerifericos", kTagModalidade
        + QStringLiteral(" SELECT * FROM KORVU_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = :codigo_empresa AND ESTACAO = :estacao"));
    Q_EmpresaLocal = consulta("Q_EmpresaLocal", kTagModalidade
        // The suite's company register keeps the document as CNPJ.
        + QStringLiteral(" SELECT cnpj cgc, razao_social, tipo_pessoa FROM korvu_fis.empresa WHERE codigo_empresa = :codigo_empresa"));
    Q_ModalidadePagFor = consulta("Q_ModalidadePagFor", kTagModalidade
        + QStringLiteral(" SELECT modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao"
                         " FROM korvu_fin.v_descricao_modalidade_pagto WHERE codigo_banco = :codigo_banco ORDER BY descricao_modalidade"));
    // The lists of the banks' views: the code, its description and the bank, for the paying bank.
    const auto listaDoBanco = [&consulta](const char* nome, const char* codigo) {
        // One name gives the column, its description and the view, since arg replaces every %1.
        // With "finalidade_doc" the statement selects finalidade_doc and descricao_finalidade_doc
        // from korvu_fin.v_finalidade_doc_pagto. A new list must follow the same naming in the
        // database.
        return consulta(nome, kTagModalidade
            + QStringLiteral(" SELECT %1, descricao_%1, codigo_banco FROM korvu_fin.v_%1_pagto WHERE codigo_banco = :codigo_banco").arg(QLatin1String(codigo)));
    };
    Q_FinalidadeDocPagto = listaDoBanco("Q_FinalidadeDocPagto", "finalidade_doc");
    Q_CompTipoServicoPagto = listaDoBanco("Q_CompTipoServicoPagto", "comp_tipo_servico");
    Q_FinalidadeTedPagto = listaDoBanco("Q_FinalidadeTedPagto", "finalidade_ted");

    // FormCreate: the fixed lists and the grid line's template.
    Tributo->SQL_TipoDocUnb = SqlTipoDocUnb();
    Credito->SQL_FilialCitiBank = SqlFilialCitiBank();
    // The markers sit inside quoted literals, so the statement is valid even as it stands and
    // gives one row from DUAL with three text columns.
    SQL_Boleto = kTagModalidade
               + QStringLiteral(" SELECT '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' VALOR_CAMPO, '/*NOME_CAMPO*/' NOME_CAMPO FROM DUAL");

    // The paying bank.
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    connect(SpeedButton6, &QToolButton::clicked, this, Guarded([this] { SpeedButton6Click(); }));
    LigaF3(DBEdit2, SpeedButton6);
    connect(SpeedButton7, &QToolButton::clicked, this, Guarded([this] { AbreCadastroBanco(); }));
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this](int) { PageControl1Change(); }));
    LigaFormasLancamento();

    // Each family's exits, searches, lists and boxes.
    Abas->Liga();
    Credito->Liga();
    Tributo->Liga();
    Boleto->Liga();
    Pix->Liga();
    // findChildren sees just the grids that exist at this moment, so the loop has to stay after
    // the sheets are built. The grids found share one dataset and therefore one current line.
    for (TDBGrid* g : findChildren<TDBGrid*>())
        g->SetDataSet(Q_Grid);

    FirstTabField = DBEdit2;
    connect(B_AtualizaCadForn, &QToolButton::clicked, this, Guarded([this] { B_AtualizaCadFornClick(); }));
    LigaLeitorCodBar();
    // A deletion passes true and leaves a pending supplier update unwritten; the other saves write
    // it here, together with the row.
    OnCommit = [this](bool exclusao) {
        if (!exclusao)
            GravaFornecedorPendente();
    };
}

// The form deletes its families by hand, in the reverse of the order in which the constructor made
// them, with Abas last.
TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade()
{
    // The tabs go first: a control's last events still find the family that keeps it.
    delete PageControl1;
    delete Pix;
    delete Tributo;
    delete Boleto;
    delete Credito;
    delete Abas;
}

// Creates the paying bank's line and the empty PageControl1 below it. The tab widget has stretch
// 1, so it takes the height left over when the form grows.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaTopo()
{
    auto* topo = cmPainel(Panel_Client, "Panel1");
    TGradeModalidade g(topo);
    Panel1 = topo;
    DBEdit2 = cmEdit(topo, "DBEdit2", "CODIGO_BANCO_MODALIDADE", 60);
    SpeedButton6 = cmBusca(topo, "SpeedButton6", QStringLiteral("Pesquisa Banco"));
    DBText2 = cmTexto(topo, "DBText2", "BANCO_MODALIDADE");
    SpeedButton7 = cmBotao(topo, "SpeedButton7", QStringLiteral("Cadastrar Bancos"), QStringLiteral("Cadastrar Bancos"));
    g.Campo(QStringLiteral("&Banco"), {DBEdit2, SpeedButton6, DBText2, SpeedButton7});
    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* v = new QVBoxLayout(Panel_Client);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(topo);
    v->addWidget(PageControl1, 1);
}

namespace {

// The control bound to its column, by the first of the kinds it is.
template <class... Tipos>
void LigaCampo(QWidget* w, TDataSet* origem, const QString& nome)
{
    // qobject_cast gives null for a control of another kind, and the false returned makes the fold
    // try the next type. The first match ends the search, so where one listed class derives from
    // another, the order of the list decides which SetDataSource is used.
    const auto liga = [&](auto* controle) {
        if (controle)
            controle->SetDataSource(origem, nome);
        return controle != nullptr;
    };
    (liga(qobject_cast<Tipos*>(w)) || ...);
}

}  // namespace

// Keeps the two datasets and binds the controls that name a column in a dynamic property:
// campoModalidade goes to the modality row, campoGrade to Q_Grid and campoTitulo to the title.
// FormShow takes MainTable from the dataset kept here, so this call belongs before the form is
// shown.
void TF_Titulo_Pagar_Detalhe_Modalidade::Liga(TQuery* modalidades, TQuery* tituloPagar)
{
    DS_Titulo_Modalidade = modalidades;
    Q_TituloPagar = tituloPagar;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString campo = w->property("campoModalidade").toString();
        const QString campoGrade = w->property("campoGrade").toString();
        const QString campoTitulo = w->property("campoTitulo").toString();
        // If a control carries more than one property, campoModalidade wins over campoGrade, and
        // campoGrade over campoTitulo. The choice of the name below must keep the same order, or a
        // column would be bound to the wrong dataset.
        TDataSet* origem = !campo.isEmpty() ? static_cast<TDataSet*>(modalidades)
                         : !campoGrade.isEmpty() ? static_cast<TDataSet*>(Q_Grid)
                         : !campoTitulo.isEmpty() ? static_cast<TDataSet*>(tituloPagar)
                                                  : nullptr;
        const QString nome = !campo.isEmpty() ? campo : !campoGrade.isEmpty() ? campoGrade : campoTitulo;
        // Plain widgets such as panels and labels carry none of the three properties and are left
        // alone.
        if (nome.isEmpty())
            continue;
        LigaCampo<TDBEdit, TDBValor, TDBHora, TDBRadioGroup, TDBComboBox, TDBLookupCombo, TDBCheckBox, TDBText, TDBNomeBanco, TDBMemo>(w, origem, nome);
    }
}

// --- The row -----------------------------------------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe_Modalidade::Editando() const
{
    // True for a new row as well as for one being changed; code that must treat the new row apart
    // asks Inserindo.
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::Inserindo() const { return MainTable && MainTable->State() == dsInsert; }

// Gives a null value when there is no table, when it is closed or when it lacks the column.
// Callers lean on this: toLongLong turns the null into 0, which they read as no bank chosen.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::ValorCampo(const QString& campo) const
{
    const TField* f = MainTable && MainTable->Active() ? MainTable->FindField(campo) : nullptr;
    return f ? f->Value() : QVariant();
}

// Writes one column, but leaves the row alone if the value is already there. This keeps an
// unchanged row out of edit state, so that looking at it or leaving a field does not by itself
// make it look modified.
void TF_Titulo_Pagar_Detalhe_Modalidade::DefineCampo(const QString& campo, const QVariant& valor)
{
    if (!MainTable || !MainTable->Active())
        return;
    TField& f = MainTable->FieldByName(campo);
    const QVariant atual = f.Value();
    // A null field counts as equal to null or to an empty string, while two filled values are
    // compared as text in the field's own type. So "" over a null field writes nothing, but 0 over
    // a null field is written.
    const bool igual = (atual.isNull() && (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty())))
                    || (!atual.isNull() && !valor.isNull() && TField::VariantToString(atual, f.DataType) == TField::VariantToString(valor, f.DataType));
    if (igual)
        return;
    // A row in edit or insert state stays as it is; calling Edit is needed just when the table is
    // browsing.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    // A Currency inside the variant is handed over as a double; other values pass unchanged.
    f.SetValue(valor.userType() == qMetaTypeId<Currency>() ? QVariant(valor.value<Currency>().ToDouble()) : valor);
}

// Takes a copy of the row for the rules to work on, or an empty record when no table is open.
// Changes to the copy reach the row through GravaAlteracoes.
TRegistroModalidade TF_Titulo_Pagar_Detalhe_Modalidade::LeRegistro() const
{
    return MainTable && MainTable->Active() ? LeRegistroModalidade(*MainTable) : TRegistroModalidade();
}

// Carries the changed columns of a worked copy back into the row. Columns the table does not have
// are skipped, and the controls are refreshed once at the end. MainTable must be set, since it is
// used here without a test.
void TF_Titulo_Pagar_Detalhe_Modalidade::GravaAlteracoes(const TRegistroModalidade& registro)
{
    for (const QString& campo : registro.Alterados())
        if (MainTable->FindField(campo))
            DefineCampo(campo, registro.Valor(campo));
    AtualizaControlesModalidade(this);
}

// --- Showing --------------------------------------------------------------------------------------------------------

QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::Aba(TAbaModalidade aba) const { return Abas->Aba(aba); }

// The tab depends on the bank number and on leiaute_pagfor together, so leiaute_pagfor has to be
// current before this is asked. Gives null when no row is open or the pair has no tab.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::AbaDoBancoModalidade() const
{
    if (!MainTable || !MainTable->Active())
        return nullptr;
    const auto aba = AbaDoBanco(int(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).AsLargeInt()), leiaute_pagfor);
    return aba ? Aba(*aba) : nullptr;
}

// Sets the screen up for the current row. mostrandoLinha_ is true for the whole call and goes back
// to its former value on leaving, even by an exception. The order counts: the controls are
// refreshed before their text is read, a new row gets its defaults before the lock is applied, and
// the barcode entry and reader come last.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow()
{
    // Showing a saved row arranges the screen and writes nothing into the row.
    const QScopedValueRollback<bool> mostrando(mostrandoLinha_, true);
    FirstTabField = DBEdit2;
    if (DS_Titulo_Modalidade)
        MainTable = DS_Titulo_Modalidade;
    // Within a goods return no further row may be started, neither by the button nor by the menu
    // item.
    B_Novo->setEnabled(!UtilizaDevolucao());
    Novo1->setEnabled(!UtilizaDevolucao());
    // The layout name is read from the row just in edit state. In another state the form keeps the
    // name it already holds.
    if (MainTable && MainTable->State() == dsEdit)
        leiaute_pagfor = MainTable->FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString();
    // Remembers the bank the row arrived with, so that DBEdit2Exit can tell a change of bank from
    // a mere visit to the field. A row without a bank gives 0.
    bancoAnterior_ = int(ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong());
    Boleto->pnlPagadorItau->setVisible(false);
    Credito->DestravaFavorecido();
    AtualizaControlesModalidade(this);
    MostraTabBanco();
    ConfereFormaListada();
    TF_DetailGrid2::FormShow();
    Q_Grid->Close();
    const QString modalidade = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
    // Works from the edit's text, which the refresh above has filled from the row. Codes 45 and 47
    // skip this step, as does a blank field.
    if (modalidade != u"45" && modalidade != u"47" && !Credito->DBEdit19->text().trimmed().isEmpty())
        Credito->BancoCreditoExit(Credito->DBEdit19, TFolhasCredito::TVariante::SoNome);

    Boleto->LimpaEntradas();
    MostraFolhasPagforHsbc();
    MostraFolha(Pix->TabPix, false);
    // Showing a saved row writes nothing into it; a new row takes the tab's defaults.
    if (Inserindo())
        DefineModalidadeBrasil();
    MostraFormaLancamento();

    // A new row starts with the bank account held in the supplier's register. A column that
    // already has a value keeps it, so what the defaults above have set is not overwritten.
    if (Inserindo() && Q_TituloPagar && Q_TituloPagar->Active()) {
        const QVariant fornecedor = Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
        const std::pair<const char*, const char*> campos[] = {{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
                                                              {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
                                                              {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
                                                              {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
                                                              {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}};
        for (const auto& [campo, coluna] : campos) {
            // The try is inside the loop, so a failed lookup costs one column: if codigo_agencia
            // cannot be read, digito_agencia is still tried.
            try {
                if (VazioModalidade(ValorCampo(QLatin1String(campo))))
                    DefineCampo(QLatin1String(campo), BuscaValor(QStringLiteral("KORVU_MAT.FORNECEDOR"), QLatin1String(coluna),
                                                                 QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor));
            } catch (const Exception&) {
                // One field that cannot be read leaves the others to be tried.
            }
        }
    }
    // A title with a favoured party (a code above 0) is not paid to the supplier's own account.
    // The button that updates the supplier is therefore disabled and the account fields are
    // locked, after DestravaFavorecido released them earlier in this call.
    const bool favorecido = Q_TituloPagar && Q_TituloPagar->Active() && Q_TituloPagar->FindField(QStringLiteral("CODIGO_FAVORECIDO"))
                         && Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).AsFloat() > 0;
    B_AtualizaCadForn->setEnabled(!favorecido);
    TravaFavorecido(favorecido);
    NovoCodBanco = ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toDouble();
    // A second refresh, because the defaults and the supplier's data may have changed the row
    // since the first one.
    AtualizaControlesModalidade(this);
    MostraEntradaCodBarras();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraEntradaCodBarras()
{
    // A supplier update of an earlier show does not carry over, nor a cut.
    fornecedorPendente_.reset();
    // Both marks must be cleared. A request left over would be written with the next save, and a
    // leftover fornecedorGravado_ would announce an update that this row did not make.
    fornecedorGravado_ = false;
    Pix->MostraLinha();
    Boleto->MostraLinha();
    AbreLeitorCodBar();
}

// Reopens the four lists for the row's bank. A query must be closed before its parameter changes,
// or it would go on showing the former bank's entries. Without a bank the parameter is 0.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco()
{
    const double banco = ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toDouble();
    for (TQuery* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(banco);
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change() { MostraFormaLancamento(); }

// --- Forms of payment -----------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeBrasil()
{
    // These defaults belong to bank 1 alone; for another bank, or with no open row, nothing is
    // touched.
    if (!MainTable || !MainTable->Active() || ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong() != 1)
        return;
    // The rules work on a copy, so the row sees just the final result in GravaAlteracoes and not
    // the steps in between, such as the bank being put back below.
    TRegistroModalidade r = LeRegistro();
    // The entry by the row's code (the selector writes it); its text goes with it.
    const int item = IndiceFormaPorCodigo(TAbaModalidade::Brasil, r.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")));
    // A negative item means that the row's code is not among the forms of this tab, so it must not
    // be used as an index.
    if (item >= 0 && Editando())
        r.Define(QStringLiteral("DESCRICAO_MODALIDADE"), FormasLancamento(TAbaModalidade::Brasil)[item].Texto);
    // Kept before the rules run, because they may replace it with 1 and the account's real bank
    // would then be lost.
    const QVariant bancoAntes = r.Valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    ::DefineModalidadeBrasil(r, item, Inserindo());
    // Credit at Banco do Brasil: an account typed for another bank does not stay with bank 1.
    QString aviso;
    // The earlier bank is loaded back so that ForcaBancoFavorecido can see the change. If the row
    // had 237 and the rules put 1, the record holds 237 again when the call asks for bank 1; had
    // it kept the 1, an account of bank 237 would look like one that already belongs there.
    if (r.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 1) {
        r.Carrega(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), bancoAntes);
        aviso = ForcaBancoFavorecido(r, 1);
    }
    GravaAlteracoes(r);
    // Shown after the row has been written, so what the user sees behind the message matches it.
    if (!aviso.isEmpty())
        MessageDlg(aviso, mtInformation, mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange()
{
    DefineModalidadeBrasil();
    MostraFormaLancamento();
}

// FormaLancamentoChange, ModalidadeListaChange, MostraTabBanco and MostraFormaLancamento:
// U_Titulo_Pagar_Detalhe_Modalidade_Formas.cpp.

// --- Saving -------------------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    // The Pix sheet prepares the row and checks it before the base class saves. An exception from
    // either step stops the save.
    Pix->AntesDeGravar();
    Pix->VerificaPixBanrisul();
    TF_DetailGrid2::Grava();
    // The save has run OnCommit by now, which sets fornecedorGravado_ if the supplier was written.
    // If the save raises an exception this line is not reached and no success is announced.
    AvisaFornecedorAtualizado();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick()
{
    // This branch does not call Grava, so it has to run the pending exit and the Pix preparation
    // itself and pass the supplier's update along as a callback.
    if (UtilizaDevolucao()) {
        // Inside the goods-return wizard the row joins the wizard's transaction.
        ExecutaOnExit();
        Pix->AntesDeGravar();
        // The second callback puts a browsing row back into edit state. An empty table is left
        // alone, as it has no row to edit.
        GravaRegistroCache(*MainTable, [this](bool) { GravaFornecedorPendente(); }, [this] {
            if (MainTable->State() == dsBrowse && !MainTable->IsEmpty())
                MainTable->Edit();
        });
        Close(mrOk);
        return;
    }
    TF_DetailGrid2::B_GravaClick();
}

// --- The paying bank ------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit()
{
    // With no bank in the row, the lookups and checks are skipped and just the tabs and controls
    // are brought up to date below.
    const qint64 banco = ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong();
    if (banco != 0) {
        if (Editando()) {
            const QVariant bancoFornecedor = BancoFornecedorDaLinha();
            if (!bancoFornecedor.isNull()) {
                const bool vazio = VazioModalidade(ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")));
                // A new row takes the bank only where the field is still empty. An existing row
                // takes it even over a filled field, unless the credit sheet's bank field is
                // read-only, since a locked account must not change because the paying bank did.
                if (Inserindo() ? vazio : !Credito->dbeCodBancoForn->isReadOnly())
                    DefineCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), bancoFornecedor);
            }
            // Looks up the name from the row's column and not from bancoFornecedor, so it also
            // fits when the line above kept the earlier bank. It must come after that write.
            DefineCampo(QStringLiteral("BANCO_CREDITO"),
                        BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(),
                                   ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")))
                            .toString());
        }
        // The same condition as in the search of SpeedButton6Click, so a typed bank has to meet
        // the same requirement as a chosen one.
        const QString condicao = QStringLiteral(" REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL ");
        DefineCampo(QStringLiteral("BANCO_MODALIDADE"),
                    BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), condicao, banco));
        leiaute_pagfor = BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("LEIAUTE_PAGFOR"), QStringLiteral("CODIGO_BANCO"), condicao, banco)
                             .toString();
        DefineCampo(QStringLiteral("LEIAUTE_PAGFOR"), leiaute_pagfor);
        // Without a layout name no tab can be chosen, so the tabs are hidden and Abort ends the
        // exit here. bancoAnterior_ is set further down and therefore still holds the last bank
        // that was accepted.
        if (leiaute_pagfor.trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), mtError, mbOK);
            for (int i = 0; i < PageControl1->count(); ++i)
                PageControl1->setTabVisible(i, false);
            // The edit is losing focus while this code runs, so setting it now could be undone by
            // the move in progress. The zero timer waits for the event loop, and the QPointer
            // covers an edit destroyed in the meantime.
            QTimer::singleShot(0, DBEdit2, [e = QPointer<QWidget>(DBEdit2)] {
                if (e)
                    e->setFocus();
            });
            Abort();
        }
        // A contributor's CNPJ stays a CNPJ on the new bank's tax sheet.
        if (banco != bancoAnterior_ && bancoAnterior_ != 0) {
            const QString modalidade = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
            const auto abaAnterior = AbaDoBanco(bancoAnterior_, leiaute_pagfor);
            const auto abaNova = AbaDoBanco(int(banco), leiaute_pagfor);
            const QString contribuinte = ValorCampo(QStringLiteral("TIPO_CONTRIBUINTE")).toString();
            if (abaAnterior && abaNova && !contribuinte.isEmpty()) {
                const auto de = ListaContribuinte(*abaAnterior, modalidade);
                const auto para = ListaContribuinte(*abaNova, modalidade);
                // The code is translated only if both tabs have a contributor list for this form
                // of payment; otherwise the row keeps the code it has.
                if (de && para)
                    DefineCampo(QStringLiteral("TIPO_CONTRIBUINTE"), TraduzContribuinte(contribuinte, *de, *para));
            }
        }
        bancoAnterior_ = int(banco);
    }
    MostraTabBanco();
    AtualizaControlesModalidade(this);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click()
{
    DBEdit2->setFocus();
    // The code is the second column of this search. The callback first copies the new value from
    // the row into the edit, then runs the same exit as a typed bank, so layout, name and tab
    // follow in both cases.
    PesquisaCampo(nullptr,
                  {kTagModalidade + QStringLiteral(" SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVU_FIN.BANCO"
                                                   "  WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND UPPER(NOME) LIKE :WordSearch ORDER BY NOME"),
                   2, QStringLiteral("CODIGO_BANCO_MODALIDADE"), true, false, {}, false},
                  [this] {
                      DBEdit2->DataToText();
                      DBEdit2Exit();
                  });
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreCadastroBanco() { AbreCadastroBancos(this); }

// --- The searches ----------------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCampo(QWidget* foco, const TPesquisaCampo& pesquisa, const std::function<void()>& depois)
{
    // A box that is disabled or on a hidden tab cannot take the focus, so it is left out; the
    // search opens all the same.
    if (foco && foco->isEnabled() && foco->isVisible())
        foco->setFocus();
    // The search form and its query are shared by the program's searches, so the former statement
    // is closed before this one replaces it.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(pesquisa.Sql);
    // The boleto bank is bound as a value, never put into the statement's text.
    if (pesquisa.Banco)
        F_PesquisaGlobal->Query->ParamByName(QStringLiteral("banco")).Value = *pesquisa.Banco;
    // Null means that nothing was chosen: the row stays as it was and depois is not called.
    const QVariant valor = EscolheNaPesquisa(pesquisa.Coluna, pesquisa.PorPalavra);
    if (valor.isNull())
        return;
    // Unless the search asks for text, the choice is stored as a whole number: "033" becomes 33. A
    // code whose leading zeros matter must therefore be marked as text.
    DefineCampo(pesquisa.Campo, pesquisa.Texto ? QVariant(valor.toString()) : QVariant(valor.toLongLong()));
    // The refresh comes before depois, because an exit routine may read the control's text and
    // must find the new value there.
    if (pesquisa.Atualiza)
        AtualizaControlesModalidade(this);
    if (depois)
        depois();
}

namespace {

// The statements of the searches the families use most, after the form's tag: the banks, the INSS
// payment codes, the barcode types of the boleto's bank.
const char* const kSqlBancos = " SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVU_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME";
const char* const kSqlCodigosInss = " SELECT codigo \"Código\", SUBSTR(descricao, 1, 250) \"Descrição\" FROM KORVU_RH.PARAMETRO_PAGAMENTO_INSS"
                                    "  WHERE UPPER(descricao) LIKE :WordSearch ORDER BY codigo";
const char* const kSqlTiposCodBar = " SELECT descricao \"Descrição\", id_tipo_codbar \"Código\" FROM KORVU_FIN.tipo_codbar"
                                    "  WHERE Codigo_Banco = :banco AND UPPER(descricao) LIKE :WordSearch";

// The literals hold accented headings such as "Código", so they are read as UTF-8 before the tag
// is put in front.
QString sqlModalidade(const char* sql) { return kTagModalidade + QString::fromUtf8(sql); }

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBanco(TDBEdit* edit, const std::function<void()>& saida)
{
    PesquisaCampo(edit, {sqlModalidade(kSqlBancos), 2, QStringLiteral("CODIGO_BANCO_FORNECEDOR")}, saida);
}

// Here the code is column 1, while the bank search has it in column 2: the number follows the
// order of the SELECT, counted from 1. Changing that order means changing the number too.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoInss(TDBEdit* edit, const std::function<void()>& saida)
{
    PesquisaCampo(edit, {sqlModalidade(kSqlCodigosInss), 1, QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")}, saida);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(TDBEdit* edit, const std::function<void()>& saida)
{
    // The boleto's bank as the search's :banco.
    PesquisaCampo(edit, {sqlModalidade(kSqlTiposCodBar), 2, QStringLiteral("ID_TIPO_CODBAR"), true, false, ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))},
                  saida);
}

// --- What other units ask of the families -----------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) { Boleto->SetaValorCampoBoleto(todosCampos); }

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCampoBoleto() { Boleto->MontaGridCampoBoleto(); }

double TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadrao(double codigoBanco) { return Boleto->TipoCodBarPadrao(codigoBanco); }

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() { Boleto->SetarCodBarraBoleto(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaLayoutContasTributos(const QString& modo) { Boleto->AlternaLayoutContasTributos(modo); }

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick() { Pix->ckb_Banrisul_tipo_chave_pixClick(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido(bool travar) { Credito->TravaFavorecido(travar); }

// --- The supplier ----------------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick()
{
    if (MessageDlg(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?"),
                   mtInformation, mbYes | mbNo)
        != mrYes)
        return;
    // The exits write into the row, so the pending one has to run before LeRegistro reads it.
    ExecutaOnExit();
    const QVariant fornecedor = Q_TituloPagar && Q_TituloPagar->Active() ? Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()
                                                                           : QVariant();
    TAtualizacaoFornecedor a;
    // Prepared here so that missing or unfit data is reported at the click. A non-empty text is
    // the reason for the failure, and Abort then leaves fornecedorPendente_ as it was.
    const QString falha = PreparaAtualizacaoFornecedor(LeRegistro(), fornecedor, a);
    if (!falha.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (") + falha + QStringLiteral(")"), mtWarning, mbOK);
        Abort();
    }
    // Written with the row, once it is valid, in the transaction of its save; a cancelled row
    // leaves the supplier as it was.
    fornecedorPendente_ = a;
    MessageDlg(a.Pix ? QStringLiteral("A chave PIX será gravada no cadastro do fornecedor quando a modalidade for gravada.")
                     : QStringLiteral("Os dados bancários serão gravados no cadastro do fornecedor quando a modalidade for gravada."),
               mtInformation, mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::GravaFornecedorPendente()
{
    // Saves call this whether or not the button was used; without a request there is nothing to
    // write.
    if (!fornecedorPendente_)
        return;
    // The row as saved: the data written is the row's, not what it held at the click.
    const QVariant fornecedor = fornecedorPendente_->Fornecedor;
    // Just the supplier's code is taken from the click. The rest is prepared again, so an account
    // corrected between the click and the save goes out corrected.
    TAtualizacaoFornecedor a;
    const QString falha = PreparaAtualizacaoFornecedor(LeRegistro(), fornecedor, a);
    // Thrown rather than shown, so that the failure reaches the save this runs in and the row is
    // not stored without the supplier's update that was promised.
    if (!falha.isEmpty())
        throw Exception(QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (") + falha + QStringLiteral(")"));
    AtualizaFornecedor(a);
    // Cleared after the write has succeeded. If AtualizaFornecedor raises an exception, the
    // request is still there for the next attempt to save.
    fornecedorPendente_.reset();
    // Just an update of the bank data is announced after the save; for a Pix key the mark stays
    // false and AvisaFornecedorAtualizado says nothing.
    fornecedorGravado_ = !a.Pix;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AvisaFornecedorAtualizado()
{
    if (!fornecedorGravado_)
        return;
    // Cleared before the dialog opens, so the same update is not announced twice.
    fornecedorGravado_ = false;
    MessageDlg(QStringLiteral("Dados atualizados!"), mtWarning, mbOK);
}

// --- The serial barcode reader ----------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaLeitorCodBar()
{
    // The reader is set up here but its port stays closed; AbreLeitorCodBar opens it when the form
    // is shown.
    ComPortLeitor = new TLeitorSerial(EnquadramentoCodigoBarras(), this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComPortLeitor->Configura(ConfiguracaoPadraoLeitorCodBar());
    connect(ComPortLeitor, &TLeitorSerial::Pacote, this, Guarded([this](const QString& pacote) { ComDataPacketLeitorPacket(pacote); }));
    connect(ComPortLeitor, &TLeitorSerial::PacoteInvalido, this, Guarded([this](const QString& motivo) {
        // The port may stay open while the form is hidden, and a bad reading then must not bring
        // up a message over another screen.
        if (isVisible())
            MessageDlg(QStringLiteral("Erro na leitura do código de barras!\r") + motivo, mtError, mbOK);
    }));
    connect(ComPortLeitor, &TLeitorSerial::EstadoMudou, this, [this](bool aberto) {
        // The lamps are looked up at the moment the port's state changes, so the ones created
        // further down are found as well.
        for (TComLed* l : findChildren<TComLed*>())
            l->Liga(aberto);
    });
    B_Leitor->setToolTip(QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    connect(B_Leitor, &QToolButton::clicked, this, Guarded([this] { B_LeitorClick(); }));
    // A lamp with its label beside every box a scanned code goes to.
    const auto lampada = [](QWidget* caixa) {
        auto* rotulo = new QLabel(caixa->parentWidget());
        auto* led = new TComLed(rotulo, caixa->parentWidget());
        if (auto* g = qobject_cast<QGridLayout*>(caixa->parentWidget()->layout())) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            g->getItemPosition(g->indexOf(caixa), &linha, &coluna, &linhas, &colunas);
            auto* h = new QHBoxLayout;
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(led);
            h->addWidget(rotulo);
            h->addStretch(1);
            // In a grid the lamp goes one row up and one column to the right: a box at row 3,
            // column 1 gets it at row 2, column 2. For a box in row 0, max keeps the lamp in row
            // 0.
            g->addLayout(h, std::max(linha - 1, 0), coluna + 1);
        } else if (QBoxLayout* l = LinhaDoControle(caixa->parentWidget()->layout(), caixa)) {
            const int i = l->indexOf(caixa);
            // Both are inserted at the same position, and the second pushes the first along, so
            // the final order is box, lamp, label.
            l->insertWidget(i + 1, rotulo);
            l->insertWidget(i + 1, led);
        }
    };
    for (const TFolhasBoleto::TFolhaBoleto& f : Boleto->FolhasEntradaBoleto())
        lampada(f.Entrada);
    for (const TFolhasBoleto::TFolhaContas& f : Boleto->FolhasContas())
        lampada(f.Codigo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitorCodBar()
{
    try {
        // The form can be shown again with the port still open, and the settings must be applied
        // to a closed port before it is opened anew.
        if (ComPortLeitor->Aberto())
            ComPortLeitor->Fecha();
        Q_ParametroPerifericos->Close();
        Q_ParametroPerifericos->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(EmpresaAtual().toLongLong());
        // The station's name is put in capitals before the search, so the rows of
        // PARAMETRO_BALANCA have to hold it that way for the comparison to find them.
        Q_ParametroPerifericos->ParamByName(QStringLiteral("ESTACAO")).SetAsString(NomeEstacao().toUpper());
        Q_ParametroPerifericos->Open();
        if (Q_ParametroPerifericos->IsEmpty())
            return;  // no settings of this workstation: no reader
        // The workstation's stored values are laid over the reader's present configuration instead
        // of replacing it as a whole.
        ComPortLeitor->Configura(AplicaParametrosLeitor(ComPortLeitor->Configuracao(), ParametrosLeitorDaLinha(*Q_ParametroPerifericos)));
        ComPortLeitor->Abre();
    } catch (const EAbort&) {
        // A silent abort is passed on to whoever called; as a kind of Exception it would otherwise
        // end in the message below.
        throw;
    } catch (const Exception& e) {
        // A reader that cannot be opened is reported, but the form goes on and codes can still be
        // typed.
        MessageDlg(MensagemFalhaLeitorCodBar() + QStringLiteral("\r") + e.Message, mtError, mbOK);
    }
}

// Closes the port while its settings are being edited and opens it again afterwards. Cancelling
// also reaches the opening, with the configuration that was in use before.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    if (ComPortLeitor->Aberto())
        ComPortLeitor->Fecha();
    TDialogoPortaSerial d(ComPortLeitor->Configuracao(), this);
    d.setObjectName(QStringLiteral("F_ConfiguraLeitorCodBar"));
    d.setWindowTitle(QStringLiteral("Leitor CodBar"));
    if (ShowModal(d) == QDialog::Accepted) {
        ComPortLeitor->Configura(d.Configuracao());
        // Kept for the workstation: the next show of the form opens the reader with it.
        GravaParametrosLeitorCodBar(EmpresaAtual(), NomeEstacao(), d.Configuracao());
    }
    try {
        // Opening the port here lets the new settings take effect at once, without waiting for the
        // form to be shown again.
        if (!ComPortLeitor->Aberto())
            ComPortLeitor->Abre();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        MessageDlg(MensagemFalhaLeitorCodBar() + QStringLiteral("\r") + e.Message, mtError, mbOK);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& pacote)
{
    // The port stays open while the form is hidden: a code scanned then belongs to no row on screen.
    if (!MainTable || !MainTable->Active() || !isVisible())
        return;
    // Blanks and line ends the reader puts around the code are removed, since the text is used
    // below as if it were typed.
    const QString codigo = pacote.trimmed();
    const int banco = int(ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong());
    // The destination depends on bank, layout and form of payment together, so the same barcode
    // can go to the boleto entry, to the bills sheet or be refused with a message.
    switch (RotaLeitorCodBar(banco, leiaute_pagfor, ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString())) {
    case TRotaLeitorCodBar::Nenhuma:
        MessageDlg(MensagemBancoLeitorCodBar(), mtError, mbOK);
        return;
    case TRotaLeitorCodBar::Boleto: {
        const auto folha = Boleto->FolhaEntradaBoleto();
        // No entry sheet applies to the row at present, so the code is dropped without touching
        // it.
        if (!folha)
            return;
        // A scanned code is checked and cut like one typed and left.
        folha->Entrada->setText(codigo);
        Boleto->EntradaBoletoExit(folha->Entrada);
        return;
    }
    case TRotaLeitorCodBar::Contas: {
        const auto folha = Boleto->FolhaContas();
        if (!folha)
            return;
        // Unlike a boleto code, which goes through the entry box, this one is written straight
        // into the row. The refresh then brings it to the control before the exit routine runs.
        DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), codigo);
        AtualizaControlesModalidade(this);
        Boleto->CodBarContasExit();
        return;
    }
    }
}
