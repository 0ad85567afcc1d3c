// The payable detail's fields: the header lookups (F3 runs a field's search), the favoured party,
// the origin group, and the values, dates and currency of the "Documento" tab.
#include "payables/register/U_Titulo_Pagar_Detalhe.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "payables/register/RegrasTituloPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/RegrasValoresPagar.h"
#include "shared/U_KORVU.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Shared by the searches for the title's company and for its local of collection. It draws on the
// same KORVU.EMPRESAS_PERMITIDAS that VerificaEmpresaPermitida checks, so what the search offers
// and what the exit accepts agree.
const QString kSqlEmpresasPermitidasDetPagar = QStringLiteral(
    "/*PRG #4044*/ SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KORVU_FIS.EMPRESA"
    " WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVU.EMPRESAS_PERMITIDAS)");

}  // namespace

// --- Events ---

void TF_Titulo_Pagar_Detalhe::LigaEventos()
{
    const struct { TDBEdit* edit; void (TF_Titulo_Pagar_Detalhe::*saida)(); } saidas[] = {
        {DBEdit20, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit}, {DBEdit13, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit},
        {DBEdit15, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit}, {DBEdit1, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit},
        {DBEdit2, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit},   {DBEdit18, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit}};
    // The method pointer is copied into the lambda as f. The table is local to this method, so a
    // reference to its entry would dangle by the time a field is left.
    for (const auto& s : saidas)
        ligaSaidaDetPagar(*this, s.edit, [this, f = s.saida] { (this->*f)(); });
    // The tabs bound their fields' exits: the others only show the row again.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (!e->OnExit)
            e->OnExit = [this](QObject*) { AtualizaRotulos(); };

    // Each search button is paired with the field it fills. The last column is passed on as
    // soHabilitado and is true only for the enrolment search.
    const struct { QToolButton* botao; void (TF_Titulo_Pagar_Detalhe::*clique)(); QLineEdit* campo; bool soHabilitado; } buscas[] = {
        {b_Empresa, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick, DBEdit20, false},
        {B_Local, &TF_Titulo_Pagar_Detalhe::B_LocalClick, DBEdit13, false},
        {B_Especie, &TF_Titulo_Pagar_Detalhe::B_EspecieClick, DBEdit15, false},
        {b_Fornecedor, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick, DBEdit2, false},
        {B_Contrato, &TF_Titulo_Pagar_Detalhe::B_ContratoClick, DBEdit18, false},
        {b_Matricula, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick, dbdtDocumento, true}};
    for (const auto& b : buscas)
        ligaBuscaDetPagar(*this, this, b.botao, b.campo, b.soHabilitado, [this, f = b.clique] { (this->*f)(); });
    connect(b_parcela, &QToolButton::clicked, this, Guarded([this] { b_parcelaClick(); }));
    // Page changes made while the form is loading are not treated as the user turning to a tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this](int) {
        if (!carregando_)
            PageControl1Change();
    }));
    // The origin group: the index it had when it took the focus, and the focus it leaves.
    RG_Origem->installEventFilter(this);
    for (QRadioButton* r : Origens)
        r->installEventFilter(this);
}

bool TF_Titulo_Pagar_Detalhe::eventFilter(QObject* watched, QEvent* event)
{
    // The cast yields null for a watched object that is not a radio button, so other widgets do
    // not match the list of origins and fall through to the base class.
    const bool origem = watched == RG_Origem || Origens.contains(qobject_cast<QRadioButton*>(watched));
    if (origem && event->type() == QEvent::FocusIn) {
        // Moving between the group's own items is not entering it.
        if (!entrouOrigem_) {
            entrouOrigem_ = true;
            GuardedCall([this] { RG_OrigemEnter(); });
        }
    } else if (origem && event->type() == QEvent::FocusOut) {
        // At FocusOut the next focus widget is not settled yet, so the test is queued until the
        // event has been handled. If focus then rests on the group or another of its buttons, the
        // group was not left. No focus widget at all counts as leaving.
        QMetaObject::invokeMethod(this, [this] {
            QWidget* foco = QApplication::focusWidget();
            if (foco && (foco == RG_Origem || Origens.contains(qobject_cast<QRadioButton*>(foco))))
                return;
            // Cleared before the exit handler runs, so the next FocusIn counts as a new entry and
            // calls RG_OrigemEnter again.
            entrouOrigem_ = false;
            GuardedCall([this] { RG_OrigemExit(); });
        }, Qt::QueuedConnection);
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// --- Company and local of collection ---

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(double empresa, QWidget* campo)
{
    // The company's code is looked up in the list of permitted ones; a null result means it is not
    // there. The method returns quietly for a permitted company and throws otherwise, so callers
    // need no result to test.
    if (!BuscaValor(QStringLiteral("KORVU.EMPRESAS_PERMITIDAS"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
             .isNull())
        return;
    // Focus is sent back before the throw, since nothing after the throw runs.
    voltaFocoDetPagar(campo);
    throw Exception(QStringLiteral("Empresa não permitida!"));
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick()
{
    // DBEdit20Exit is handed over as the follow-up, so that a company picked from the list can go
    // through the same check and name lookup as a typed one.
    pesquisaColunasDetPagar(DBEdit20, MainTable, "CODIGO_EMPRESA", kSqlEmpresasPermitidasDetPagar, 1, 2, 1, [this] { DBEdit20Exit(); });
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit() { EmpresaDigitada(DBEdit20, "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA"); }

void TF_Titulo_Pagar_Detalhe::B_LocalClick()
{
    pesquisaColunasDetPagar(DBEdit13, MainTable, "CODIGO_EMPRESA_LOCAL", kSqlEmpresasPermitidasDetPagar, 1, 2, 1, [this] { DBEdit13Exit(); });
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit() { EmpresaDigitada(DBEdit13, "CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_LOCAL"); }

// A company typed (the title's or its local of collection): refused unless the user may use it,
// else its name shown; the title's company suggests its local of collection first.
void TF_Titulo_Pagar_Detalhe::EmpresaDigitada(TDBEdit* edit, const char* codigo, const char* razaoSocial)
{
    // An empty field or a row not being edited is left alone: there is no code to check, or no row
    // that may be written.
    if (edit->text().trimmed().isEmpty() || !editandoDetPagar(MainTable))
        return;
    const double empresa = MainTable->FieldByName(QString::fromLatin1(codigo)).AsFloat();
    // Throws for a refused company, so neither the local of collection nor the name is updated
    // from a code the user may not use.
    VerificaEmpresaPermitida(empresa, edit);
    if (edit == DBEdit20)
        SugereLocalCobranca();
    MainTable->FieldByName(QString::fromLatin1(razaoSocial)).SetValue(RazaoSocialEmpresa(empresa));
}

// Returns whether a local of collection is configured for the title's company, not whether
// anything was written. SugereLocalCobranca locks the field on that answer, even when the row
// already held the right code.
bool TF_Titulo_Pagar_Detalhe::PreencheLocalCobranca()
{
    TQuery* t = MainTable;
    QString razao;
    const QVariant local = LocalCobrancaPagar(t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value(), &razao);
    if (local.isNull())
        return false;
    // Written only into a row being edited: a row shown is never changed by the show.
    const TField& atual = t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    // In a new row the configured local replaces what is there; in an existing one it only fills a
    // zero. With local 3 configured, an inserted row holding 5 becomes 3, while an edited row
    // holding 5 keeps 5. The text comparison avoids rewriting an equal code.
    if (editandoDetPagar(t) && (t->State() == dsInsert || atual.AsFloat() == 0) &&
        TField::VariantToString(local, ftInteger) != atual.AsString()) {
        t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).SetValue(local);
        t->FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL")).SetAsString(razao);
    }
    return true;
}

// Applies only while the row's ORIGEM is "M". A configured local is filled in and its field and
// search button are locked; without one both are opened for typing. ORIGEM is read from the row,
// so a changed origin has to be written before this is called.
void TF_Titulo_Pagar_Detalhe::SugereLocalCobranca()
{
    if (!MainTable || MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() != u"M")
        return;
    const bool parametrizado = PreencheLocalCobranca();
    DBEdit13->setEnabled(!parametrizado);
    B_Local->setEnabled(!parametrizado);
    fundoDetPagar(DBEdit13, parametrizado ? ccMenu : ccBranco);
    DBEdit13->DataToText();
}

// --- Species and number ---

void TF_Titulo_Pagar_Detalhe::B_EspecieClick()
{
    // Offers only the species linked to the database session's user through
    // ESPECIE_TITULO_USUARIO, the same link that DBEdit15Exit demands of a typed code.
    pesquisaGlobalDetPagar(DBEdit15, MainTable, "CODIGO_ESPECIE", false, QStringLiteral(
        "/*PRG #4044*/ SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM KORVU_FIN.ESPECIE_TITULO E"
        " WHERE EXISTS (SELECT 1 FROM KORVU_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
        "   AND U.USUARIO = UPPER(TRIM(USER))) ORDER BY E.DESCRICAO"), [this] { DBEdit15Exit(); });
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit()
{
    QString descricao;
    if (!DBEdit15->text().trimmed().isEmpty() && editandoDetPagar(MainTable)) {
        // One query serves as both name lookup and permission check: the join finds a description
        // only if the species exists and is linked to the session's user.
        descricao = TQuery::Valor(QStringLiteral(
                                           "/*PRG #4044*/ SELECT E.DESCRICAO FROM KORVU_FIN.ESPECIE_TITULO E"
                                           "  JOIN KORVU_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
                                           " WHERE E.CODIGO_ESPECIE = :CODIGO AND U.USUARIO = UPPER(TRIM(USER))"),
                                       {{QStringLiteral("CODIGO"), DBEdit15->text().trimmed()}})
                        .toString();
    }
    if (descricao.isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), mtInformation, mbOK);
        DBEdit15->clear();
        // Clearing the box does not by itself clear the row, so the code and its description are
        // emptied there too, but only while the row may be written.
        if (editandoDetPagar(MainTable)) {
            MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).Clear();
            MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).Clear();
        }
        AtualizaRotulos();
        Abort();
    }
    // Reached only with a description found above, which implies that the row is being edited.
    MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).SetAsString(descricao);
}

// Puts the title number into the form NormalizaNumeroTitulo gives it. The field is written only
// when that differs from the stored value, so leaving the box without a real change does not touch
// it. The box is refreshed either way, because the typed text may differ from the normalised one
// even when the field does not.
void TF_Titulo_Pagar_Detalhe::DBEdit1Exit()
{
    if (!editandoDetPagar(MainTable))
        return;
    TField& numero = MainTable->FieldByName(QStringLiteral("NUMERO_TITULO"));
    const QString normalizado = NormalizaNumeroTitulo(DBEdit1->text());
    if (numero.AsString() != normalizado)
        numero.SetAsString(normalizado);
    DBEdit1->DataToText();
}

// --- Supplier ---

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick()
{
    // Lists suppliers whose SITUACAO is 'A' and whose entity appears in V_ENTIDADE. DBEdit2Exit is
    // passed as the follow-up, since it brings the name, tax number and person type into the row.
    pesquisaColunasDetPagar(DBEdit2, MainTable, "CODIGO_FORNECEDOR", QStringLiteral(
        "/*PRG #4044*/ SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\","
        " F.NOME_FANTASIA \"Nome Fantasia\" FROM KORVU_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A'"
        "   AND EXISTS (SELECT 1 FROM KORVU_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)"),
        2, 1, 1, [this] { DBEdit2Exit(); });
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit()
{
    if (DBEdit2->text().trimmed().isEmpty() || !editandoDetPagar(MainTable))
        return;
    TQuery q;
    // Two different situations are in play. The WHERE tests the table's own SITUACAO column, while
    // the result column of that name holds what SITUACAO_FORNECEDOR returns, and it is this one
    // that is compared with "B" further down.
    q.SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT RAZAO_SOCIAL, CGC, TIPO_PESSOA, ID_ENTIDADE, KORVU_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO"
        "  FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'"));
    q.ParamByName(QStringLiteral("CODIGO")).Value = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    q.Open();
    // No row means that the code is unknown or that the supplier's SITUACAO is not 'A'. The name
    // is cleared, so the previous supplier's name does not stand beside the new code.
    if (q.IsEmpty()) {
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).Clear();
        return;
    }
    // The supplier's data are copied into the row before the two refusals below, so the labels
    // already show which supplier is being refused.
    for (const auto& [origem, destino] : {std::pair{"RAZAO_SOCIAL", "RAZAO_SOCIAL_FORNECEDOR"}, std::pair{"CGC", "CGC_FORNECEDOR"},
                                          std::pair{"TIPO_PESSOA", "TIPO_PESSOA_FORNECEDOR"}})
        MainTable->FieldByName(QString::fromLatin1(destino)).SetValue(q.FieldByName(QString::fromLatin1(origem)).Value());
    AtualizaRotulos();
    const TField& entidade = q.FieldByName(QStringLiteral("ID_ENTIDADE"));
    // A supplier without an entity skips this check, since there is nothing to look up.
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError, mbOK);
        voltaFocoDetPagar(DBEdit2);
        Abort();
    }
    if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() == u"B") {
        MessageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"), QStringLiteral("Fornecedor bloqueado"),
                   MB_OK | MB_ICONWARNING);
        voltaFocoDetPagar(DBEdit2);
        Abort();
    }
}

// --- Contract and school document ---

void TF_Titulo_Pagar_Detalhe::B_ContratoClick()
{
    DBEdit18->setFocus();  // its exit first: the supplier the search is for is the one now typed
    // Supplies the :FORNECEDOR that the SQL below binds, so it must be set before the search opens
    // and after the exit triggered by the focus change.
    F_PesquisaGlobal5->Parametros = {{QStringLiteral("FORNECEDOR"), MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()}};
    // Contracts that name no supplier are offered for every supplier; the others only for their
    // own. The supplier column falls back to the one held by the contract type when the contract
    // has none.
    pesquisaColunasDetPagar(DBEdit18, MainTable, "ID_CONTRATO", QStringLiteral(
        "/*PRG #4044*/ SELECT C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\","
        " NVL(F.RAZAO_SOCIAL, FT.RAZAO_SOCIAL) \"Fornecedor\", C.DATA \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\","
        " C.VALOR \"Valor\" FROM KORVU_FIN.CONTRATO C"
        "  JOIN KORVU_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR FT ON FT.CODIGO_FORNECEDOR = TC.CODIGO_FORNECEDOR_TIT"
        " WHERE C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR ORDER BY C.ID_CONTRATO"),
        2, 1, 1);
}

// Checks a typed contract against the supplier, and only while origin "T" is selected. The
// conditions repeat those of the search in B_ContratoClick, so a change to the contract types or
// the supplier rule has to be made in both. A count of zero brings the warning, returns focus to
// the field and aborts.
void TF_Titulo_Pagar_Detalhe::DBEdit18Exit()
{
    if (CodigoOrigem(ItemOrigem()) != u"T" || DBEdit18->text().trimmed().isEmpty())
        return;
    const QVariant existe = TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT COUNT(*) FROM KORVU_FIN.CONTRATO C"
                       "  JOIN KORVU_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')"
                       " WHERE C.ID_CONTRATO = :CONTRATO AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)"),
        {{QStringLiteral("CONTRATO"), DBEdit18->text().trimmed()},
         {QStringLiteral("FORNECEDOR"), MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()}});
    if (existe.toInt() > 0)
        return;
    MessageDlg(QStringLiteral("Este contrato não pertence a este fornecedor !"), mtWarning, mbOK);
    voltaFocoDetPagar(DBEdit18);
    Abort();
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick()
{
    dbdtDocumento->setFocus();
    // The search is limited to enrolments in courses of the title's company, read from the row at
    // this moment.
    F_PesquisaGlobal5->Parametros = {{QStringLiteral("EMPRESA"), MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}};
    const QVariant matricula = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG #4044*/ SELECT M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", M.ID_PESSOA_MATRICULADA \"Código\","
                       " P.NOME \"Aluno\", M.SITUACAO \"Situação\" FROM KORVU_ACAD.MATRICULA M"
                       "  JOIN KORVU_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_MATRICULADA"
                       "  JOIN KORVU_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE JOIN KORVU_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO"
                       " WHERE C.CODIGO_EMPRESA = :EMPRESA ORDER BY P.NOME, M.ANO"),
        1, 1, 1, pgWordSearch);
    // A null result means nothing was chosen, and DOCUMENTO keeps its value.
    if (matricula.isNull())
        return;
    // The value is stored as integer text, and the box is then refreshed because the row was
    // changed behind it.
    gravaCampoDetPagar(MainTable, "DOCUMENTO", TField::VariantToString(matricula, ftInteger));
    dbdtDocumento->DataToText();
}

// --- Bank holding the title, sales order ---

// --- Origin ---

QString TF_Titulo_Pagar_Detalhe::CodigoOrigem(int indice) const
{
    // An index outside the list gives an empty code. The -1 that ItemOrigem returns when nothing
    // is selected can therefore be passed in directly and simply matches no origin.
    return indice >= 0 && indice < Origens.size() ? Origens[indice]->property("codigo").toString() : QString();
}

// Finds a button by its "codigo" property, so code that goes through here does not depend on the
// order of the buttons. Returns -1 when no button carries the code, which BotaoOrigem turns into a
// null pointer its callers must expect.
int TF_Titulo_Pagar_Detalhe::IndiceOrigem(const QString& codigo) const
{
    for (int i = 0; i < Origens.size(); ++i)
        if (Origens[i]->property("codigo").toString() == codigo)
            return i;
    return -1;
}

QRadioButton* TF_Titulo_Pagar_Detalhe::BotaoOrigem(const QString& codigo) const
{
    const int i = IndiceOrigem(codigo);
    return i < 0 ? nullptr : Origens[i];
}

// Gives the position of the checked button in Origens, or -1 when none is checked, as after
// LeOrigem reads a code that has no button.
int TF_Titulo_Pagar_Detalhe::ItemOrigem() const
{
    for (int i = 0; i < Origens.size(); ++i)
        if (Origens[i]->isChecked())
            return i;
    return -1;
}

void TF_Titulo_Pagar_Detalhe::LeOrigem()
{
    const QString origem = MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() : QString();
    for (QRadioButton* r : Origens) {
        // An auto-exclusive group does not let its checked button be unchecked by itself. Lifting
        // that for each button in turn allows the group to end with none checked, when the row's
        // code matches no button or no row is open.
        r->setAutoExclusive(false);
        r->setChecked(r->property("codigo").toString() == origem);
        r->setAutoExclusive(true);
    }
}

// Writes the origin only if it changes, so choosing the same one again does not put the row into
// edit. Edit is called from dsBrowse alone; a row being inserted or edited keeps its state. While
// carregando_ is set nothing is written.
void TF_Titulo_Pagar_Detalhe::GravaOrigem(const QString& codigo)
{
    if (!MainTable || !MainTable->Active() || carregando_)
        return;
    TField& f = MainTable->FieldByName(QStringLiteral("ORIGEM"));
    if (f.AsString() == codigo)
        return;
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    f.SetAsString(codigo);
}

// Sets only what is visible, from the checked button, and writes nothing, so it can be called
// again at will. Origins "M", "T" and "A" show the invoice tab, "T" adds the contract fields, and
// "C" shows the document fields.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange()
{
    const QString origem = CodigoOrigem(ItemOrigem());
    const bool nota = origem == u"M" || origem == u"T" || origem == u"A";
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), nota);
    Label32->setVisible(nota);
    // The contract fields of origin "T" also give way when CONTRATO_CAMBIO holds a value; with "T"
    // selected and CONTRATO_CAMBIO at 7, for instance, they stay hidden.
    const bool semCambio = !MainTable || !MainTable->Active() || MainTable->FieldByName(QStringLiteral("CONTRATO_CAMBIO")).AsInteger() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato})
        w->setVisible(origem == u"T" && semCambio);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(origem == u"C");
}

// Applies a newly chosen origin: enables or locks the company, writes the code into the row, then
// updates the suggested local and the visible fields. The order matters, because
// SugereLocalCobranca reads ORIGEM from the row and so has to follow GravaOrigem.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(int indice)
{
    if (carregando_ || !MainTable || !MainTable->Active())
        return;
    const QString codigo = CodigoOrigem(indice);
    // The roles, not the places: an incoming invoice, a contract or an advance keeps its company.
    const bool comNota = codigo == u"M" || codigo == u"T" || codigo == u"A";
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), comNota);
    DBEdit20->setEnabled(!comNota);
    // Only "M" may take a browsed row into edit; the other codes are written when the row is
    // already being edited.
    if (codigo == u"M" || editandoDetPagar(MainTable))
        GravaOrigem(codigo);
    // For an existing row the replication setting overrides the enabling just derived from the
    // origin. With the setting at 1 the company is locked and read-only; otherwise it is open. An
    // inserted row keeps what the origin decided.
    if (MainTable->State() == dsEdit) {
        const bool replicacao = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
        DBEdit20->setEnabled(!replicacao);
        DBEdit20->setReadOnly(replicacao);
        b_Empresa->setEnabled(!replicacao);
    }
    // Runs after the enabling is final, since the background follows each field's enabled state.
    for (TDBEdit* e : {DBEdit2, DBEdit20})
        fundoDetPagar(e, e->isEnabled() ? ccBranco : ccFaceBotao);
    SugereLocalCobranca();
    RG_OrigemChange();

    // Leaving the invoice origins unlinks the title's incoming invoices, when the user agrees.
    const bool origemDeNota = codigo == u"M" || codigo == u"T" || codigo == u"A";
    // The question arises only when linked invoices are loaded; with Q_NotaEntrada closed or empty
    // the origin changes without one.
    if (!origemDeNota && Q_NotaEntrada->Active() && !Q_NotaEntrada->IsEmpty()) {
        if (MessageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"), mtWarning, mbYesNo) == mrYes) {
            // The link is undone in the row and its due dates go with the title's save (see
            // Q_TituloPagarBeforePost of the list): nothing is written before the user saves.
            MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Clear();
            desvinculaNotas_ = true;
            Q_NotaEntrada->Close();
        } else {
            const int anterior = oldOrigem;
            // Raised while the button is checked by code, so handlers that test the flag do not
            // take it for a user's choice.
            carregando_ = true;
            if (anterior >= 0 && anterior < Origens.size())
                Origens[anterior]->setChecked(true);
            // Has to be lowered before GravaOrigem, which returns at once while the flag is set
            // and would leave the row's ORIGEM unchanged.
            carregando_ = false;
            GravaOrigem(CodigoOrigem(anterior));
            RG_OrigemChange();
            RG_Origem->update();
            // Without a valid index there is no button to return to, so the group itself takes the
            // focus.
            voltaFocoDetPagar(anterior >= 0 && anterior < Origens.size() ? static_cast<QWidget*>(Origens[anterior]) : RG_Origem);
        }
    }
}

// Called by eventFilter on entry into the group, not on moves between its buttons; RG_OrigemClick
// uses the recorded index when the user declines to drop the invoices.
void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter() { oldOrigem = ItemOrigem(); }

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit()
{
    if (!MainTable || !MainTable->Active())
        return;
    // With "T" selected the user is led on to the contract field. The conditions match those under
    // which RG_OrigemChange shows it, and isVisible also rules out a field whose tab is not on
    // screen.
    if (CodigoOrigem(ItemOrigem()) == u"T" && MainTable->FieldByName(QStringLiteral("CONTRATO_CAMBIO")).AsInteger() == 0 && DBEdit18->isVisible())
        voltaFocoDetPagar(DBEdit18);
}

// Opens part of a title of origin "P" for changes, when its row is in dsEdit and its
// SITUACAO_APROVACAO is "N" or "V". A new row or another approval state is left as it stands.
// Among the origins only "D" can then be chosen, so a "P" title may become "D" but nothing else.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    if (!MainTable || MainTable->State() != dsEdit)
        return;
    const QString situacao = MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    if (CodigoOrigem(ItemOrigem()) != u"P" || (situacao != u"N" && situacao != u"V"))
        return;
    for (TDBEdit* e : {DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        e->setEnabled(true);
        fundoDetPagar(e, ccBranco);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{B_Especie, edmObservacao, edmObservacaoPagEletronico, b_adiciona, b_modifica, b_exclui, RG_Origem})
        w->setEnabled(true);
    for (QRadioButton* r : Origens)
        r->setEnabled(r->property("codigo").toString() == u"D");
}

// Narrows the origins to "D" when the list form is visible and the row's origin is "D" or "P". It
// goes by the stored ORIGEM, not by the checked button, so a choice not yet written does not
// count.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    TF_Titulo_Pagar* lista = Lista();
    if (!lista || !lista->isVisible() || !MainTable || !MainTable->Active())
        return;
    const QString origem = MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString();
    if (origem != u"D" && origem != u"P")
        return;
    // Only "Outras Despesas" is offered, whatever the configuration puts around it.
    for (QRadioButton* r : Origens)
        r->setEnabled(r->property("codigo").toString() == u"D");
}

// Decides which origins can be chosen for a title of the given origin. Origin "O" locks the whole
// group, and its button is enabled for no other origin; "A" is never offered, and "L" only while
// the row is not being edited. Editing an "M" title thus disables "O", "A" and "L" and leaves the
// rest open.
void TF_Titulo_Pagar_Detalhe::AjustaOrigens(const QString& origem)
{
    RG_Origem->setEnabled(origem != u"O");
    const bool editando = editandoDetPagar(MainTable);
    for (QRadioButton* r : Origens) {
        const QString codigo = r->property("codigo").toString();
        if (codigo == u"O")
            r->setEnabled(origem == u"O");
        else if (codigo == u"A" || (codigo == u"L" && editando))
            r->setEnabled(false);
        else
            r->setEnabled(true);
    }
    // Comes last because it overrides the loop: for a "D" or "P" title opened over a visible list,
    // the buttons just enabled are cut back to "D".
    desabilita_origem_avulso();
}

// --- Values, dates and currency ---
