/*
 * Lists the return reasons from the database, filtered by active or inactive, and hands new,
 * change and delete to a detail dialog that works on this same query. The constructor prepares the
 * query with its update statements, the record handlers, the filter buttons and the grid, but
 * opens nothing; the first load comes when the form is shown. Every load goes through Reabre,
 * which binds the chosen filter, and the dialog calls it too when it closes. Pending edits live in
 * the query's cached updates, so the list and the dialog share one current record.
 */
#include "receivables/goodsreturn/U_MotivoDevolucao.h"

#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/goodsreturn/U_MotivoDevolucaoDetalhe.h"
#include "shared/U_KORVU.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Gives the text for a 0/1 flag in the words the query's DECODE columns use. Any non-zero number
// reads "Sim"; a null variant converts to 0 and so reads "Não".
QString motivoSimNao(const QVariant& flag) { return flag.toDouble() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não"); }

}  // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_MotivoDevolucao"));
    setWindowTitle(QStringLiteral("Motivo Devolução"));
    Q_MotivoDevolucao = new TQuery(this);
    Q_MotivoDevolucao->setObjectName(QStringLiteral("Q_MotivoDevolucao"));
    // The last two columns are texts computed from the flags for the grid. They exist only in this
    // result, so the update statements below leave them out and the record handlers have to fill
    // them.
    Q_MotivoDevolucao->SetSQLText(QStringLiteral(
        "SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO,"
        " M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO, M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO, M.CODIGO_BAIXA_DEVOLUCAO,"
        " M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE, M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,"
        " DECODE(M.QUEBRA_PESO, 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO, DECODE(M.CONFIRMAR_MOTIVO, 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR"
        " FROM KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA M WHERE M.ATIVO = :ATIVO ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    // With cached updates a posted record stays in the dataset until the updates are applied; the
    // statements of the TUpdateSQL then write it.
    Q_MotivoDevolucao->CachedUpdates = true;
    auto* upd = new TUpdateSQL(Q_MotivoDevolucao);
    // The OLD_ parameter carries the key as it was read, so the row is found by its original
    // value. The SET list leaves the key out, so a change never renumbers a reason.
    upd->ModifySQL = {QStringLiteral("UPDATE KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA SET DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO,"
                                     " CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO,"
                                     " ATIVO = :ATIVO WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA")};
    upd->InsertSQL = {QStringLiteral("INSERT INTO KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO,"
                                     " CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA,"
                                     " :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO, :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)")};
    upd->DeleteSQL = {QStringLiteral("DELETE FROM KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA"
                                     " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA")};
    Q_MotivoDevolucao->UpdateObject = upd;
    // The accented labels are UTF-8 source text and are decoded as such, while the field names are
    // plain ASCII.
    const QList<QPair<const char*, const char*>> rotulos = {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "Código"},
                                                            {"DESCRICAO", "Descrição"},
                                                            {"DESCRICAO_QUEBRA_PESO", "Quebra de Peso"},
                                                            {"DESCRICAO_CONFIRMAR", "Confirmar Motivo"}};
    for (const auto& [campo, rotulo] : rotulos)
        Q_MotivoDevolucao->DefineField(QString::fromLatin1(campo)).DisplayLabel = QString::fromUtf8(rotulo);
    // The key is drawn as soon as the record is created, not when it is saved. The two texts are
    // set beside their flags because the SELECT that would compute them has not run for this row:
    // CONFIRMAR_MOTIVO 1 goes with "Sim", QUEBRA_PESO 0 with "Não".
    Q_MotivoDevolucao->OnNewRecord = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")).SetValue(ProximoSequencial(QStringLiteral("Korvu_Ven.Sq_Motivo_Devolucao_Venda")));
        ds->FieldByName(QStringLiteral("QUEBRA_PESO")).SetValue(0);
        ds->FieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).SetValue(1);
        ds->FieldByName(QStringLiteral("ATIVO")).SetValue(1);
        ds->FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).SetValue(QStringLiteral("Sim"));
        ds->FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).SetValue(QStringLiteral("Não"));
    };
    Q_MotivoDevolucao->BeforePost = [](TDataSet* ds) {
        // A reason the wizard lists by its description: an empty one would be a blank line to choose.
        if (ds->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Informe a descrição do motivo de devolução!"), mtWarning, mbOK);
            // Leaves the handler by exception, so the post does not go through and the record
            // stays open for the user to fill in.
            Abort();
        }
        // Recomputes both texts from the flags as they stand at the post, so the grid row is right
        // without a new query. Ticking QUEBRA_PESO, for example, changes 0 to 1 and the text from
        // "Não" to "Sim".
        ds->FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).SetValue(motivoSimNao(ds->FieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).Value()));
        ds->FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).SetValue(motivoSimNao(ds->FieldByName(QStringLiteral("QUEBRA_PESO")).Value()));
    };
    MainTable = Q_MotivoDevolucao;

    rdgAtivos = new QGroupBox(Panel_Client);
    rdgAtivos->setObjectName(QStringLiteral("rdgAtivos"));
    rdgAtivosAtivo = new QRadioButton(QStringLiteral("Ativo"), rdgAtivos);
    rdgAtivosAtivo->setObjectName(QStringLiteral("rdgAtivosAtivo"));
    rdgAtivosInativo = new QRadioButton(QStringLiteral("Inativo"), rdgAtivos);
    rdgAtivosInativo->setObjectName(QStringLiteral("rdgAtivosInativo"));
    // Checked before any load, so the first list shows the active reasons.
    rdgAtivosAtivo->setChecked(true);
    auto* lr = new QHBoxLayout(rdgAtivos);
    lr->addWidget(rdgAtivosAtivo);
    lr->addWidget(rdgAtivosInativo);
    lr->addStretch(1);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(Q_MotivoDevolucao);
    DBGrid1->Model()->SetColumns({QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("DESCRICAO_QUEBRA_PESO"), QStringLiteral("DESCRICAO_CONFIRMAR")});
    Grid = DBGrid1;
    auto* layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(rdgAtivos);
    layout->addWidget(DBGrid1, 1);
    connect(DBGrid1, &TDBGrid::TitleClick, this, Guarded([this](int column) { OrdenaGridPorColuna(DBGrid1, column); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] { B_AlteraClick(); }));
    // The clicked signal comes from the user only and from the button pressed, so a change of
    // filter loads the list once; toggled would fire for both buttons.
    for (QRadioButton* r : {rdgAtivosAtivo, rdgAtivosInativo})
        connect(r, &QRadioButton::clicked, this, Guarded([this] { rdgAtivosClick(); }));
    B_Print->setEnabled(true);
    resize(760, 440);
    // The detail dialog exists with the register; a failure to build it leaves the register usable.
    GuardedCall([this] { F_MotivoDevolucaoDetalhe = new TF_MotivoDevolucaoDetalhe(this); });
}

TF_MotivoDevolucao::~TF_MotivoDevolucao() = default;

// Value for the :ATIVO parameter. Only a checked "Inativo" gives 0; anything else counts as
// active.
int TF_MotivoDevolucao::ValorAtivos() const { return rdgAtivosInativo->isChecked() ? 0 : 1; }

// Reloads the list with the current filter. The query is closed first because a new parameter
// value takes effect only when it is opened again.
void TF_MotivoDevolucao::Reabre()
{
    Q_MotivoDevolucao->Close();
    Q_MotivoDevolucao->ParamByName(QStringLiteral("ATIVO")).SetAsInteger(ValorAtivos());
    Q_MotivoDevolucao->Open();
}

void TF_MotivoDevolucao::rdgAtivosClick()
{
    Reabre();
    // Focus is moved only on a visible form, as a hidden one cannot take it.
    if (isVisible())
        DBGrid1->setFocus();
}

void TF_MotivoDevolucao::FormShow()
{
    TF_EntryGrid2::FormShow();
    Reabre();
    // Runs after the load, so the columns are fitted with the rows already there.
    DBGrid1->AjustaColunas();
}

// Needs no current row, so it also works on an empty list. The dialog pointer stays null when its
// construction failed, and the button then does nothing.
void TF_MotivoDevolucao::B_NovoClick()
{
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->NovoRegistro(Q_MotivoDevolucao);
}

// Also reached by a double click on the grid, so an empty list has to be ruled out here: there
// would be no record to edit.
void TF_MotivoDevolucao::B_AlteraClick()
{
    if (F_MotivoDevolucaoDetalhe && !Q_MotivoDevolucao->IsEmpty())
        F_MotivoDevolucaoDetalhe->AlteraRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick()
{
    if (F_MotivoDevolucaoDetalhe && !Q_MotivoDevolucao->IsEmpty())
        F_MotivoDevolucaoDetalhe->ExcluiRegistro(Q_MotivoDevolucao);
}
