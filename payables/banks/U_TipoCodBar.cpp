/*
 * Edits one barcode type of a bank together with the list of fields that make up its layout. The
 * type row belongs to the bank detail form's Q_TipoCodBar, while the field rows come from
 * Q_Config_Boleto, which is opened for the type's key. FormShow loads the fields; the three
 * buttons and a double click on the grid all go to ChamaCadastroConfigBoleto, which saves the type
 * before adding or changing a field and reads the list again afterwards. AfterInsert fills in the
 * defaults of a new field, and BeforePost refuses an invalid one.
 */
#include "payables/banks/U_TipoCodBar.h"

#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Config_Boleto.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TF_TipoCodBar::TF_TipoCodBar(TF_Banco_Detalhe* detalhe) : TF_DetailGrid2(detalhe), Detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_TipoCodBar"));
    setWindowTitle(QStringLiteral("Tipo de CodBar"));
    // The bank detail form must have created Q_TipoCodBar by now, since the controls below are
    // bound to it.
    TQuery* tipo = detalhe->Q_TipoCodBar;
    auto* raiz = new QVBoxLayout(Panel_Client);
    auto* topo = new QGridLayout;
    DBText3 = new TDBText(Panel_Client);
    DBText3->setObjectName(QStringLiteral("DBText3"));
    DBText3->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    DBText3->SetDataSource(tipo, QStringLiteral("ID_TIPO_CODBAR"));
    dbDescricaoTipo = new TDBEdit(Panel_Client);
    dbDescricaoTipo->setObjectName(QStringLiteral("dbDescricaoTipo"));
    dbDescricaoTipo->SetDataSource(tipo, QStringLiteral("DESCRICAO"));
    dbDescricaoTipo->setMaxLength(60);
    Chk_Padrao = new TDBCheckBox(QStringLiteral("Padrão"), Panel_Client);
    Chk_Padrao->setObjectName(QStringLiteral("Chk_Padrao"));
    Chk_Padrao->SetDataSource(tipo, QStringLiteral("CODIGO_BARRA_PADRAO"));
    topo->addWidget(new QLabel(QStringLiteral("Código"), Panel_Client), 0, 0);
    topo->addWidget(new QLabel(QStringLiteral("Descrição"), Panel_Client), 0, 1);
    topo->addWidget(DBText3, 1, 0);
    topo->addWidget(dbDescricaoTipo, 1, 1);
    topo->addWidget(Chk_Padrao, 1, 2);
    topo->setColumnStretch(1, 1);
    raiz->addLayout(topo);

    Q_Config_Boleto = new TQuery(this);
    Q_Config_Boleto->setObjectName(QStringLiteral("Q_Config_Boleto"));
    // Sorting by TIPO first keeps the fields cut from the barcode (0) ahead of those cut from the
    // typeable line (1), each group in its own ORDEM.
    Q_Config_Boleto->SetSQLText(QStringLiteral("/*PRG# 3467*/ SELECT * FROM KORVU_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR"
                                               " ORDER BY TIPO, ORDEM"));
    // Posted rows are held in the query and written by the TUpdateSQL statements below, which go
    // to the CONFIG_BOLETO table, whereas the SELECT reads a view.
    Q_Config_Boleto->CachedUpdates = true;
    auto* upd = new TUpdateSQL(Q_Config_Boleto);
    upd->setObjectName(QStringLiteral("Upd_Config_Boleto"));
    upd->InsertSQL = {QStringLiteral("/*PRG# 3467*/ INSERT INTO KORVU_FIN.CONFIG_BOLETO (CODIGO_BANCO, SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR,"
                                     " ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)"
                                     " VALUES (:CODIGO_BANCO, :SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :ORDEM, :DESCRICAO, :NOME_CAMPO,"
                                     " :POSICAO, :TAMANHO, :TIPO)")};
    // The row is found by the OLD_ key, the value it had when read, because the statement also
    // assigns the key column.
    upd->ModifySQL = {QStringLiteral("/*PRG# 3467*/ UPDATE KORVU_FIN.CONFIG_BOLETO SET CODIGO_BANCO = :CODIGO_BANCO,"
                                     " SEQUENCIAL_CONFIG_BOLETO = :SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR = :ID_TIPO_CODBAR, ORDEM = :ORDEM,"
                                     " DESCRICAO = :DESCRICAO, NOME_CAMPO = :NOME_CAMPO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, TIPO = :TIPO"),
                      QStringLiteral(" WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO")};
    upd->DeleteSQL = {QStringLiteral("/*PRG# 3467*/ DELETE FROM KORVU_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO")};
    Q_Config_Boleto->UpdateObject = upd;
    // The order of this list is the order of the grid's columns. DESCRICAO_TIPO is only shown: the
    // insert and update statements above do not write it.
    const QList<QPair<const char*, QString>> rotulos = {
        {"DESCRICAO_TIPO", QStringLiteral("Tipo")},       {"ORDEM", QStringLiteral("Ordem")},
        {"NOME_CAMPO", QStringLiteral("Campo")},          {"DESCRICAO", QStringLiteral("Descrição Campo")},
        {"POSICAO", QStringLiteral("Posição")},           {"TAMANHO", QStringLiteral("Tamanho")}};
    QStringList colunas;
    for (const auto& [campo, rotulo] : rotulos) {
        Q_Config_Boleto->DefineField(QString::fromLatin1(campo)).DisplayLabel = rotulo;
        colunas << QString::fromLatin1(campo);
    }
    // Gives a new field its key, its type and a starting order before the user sees it.
    Q_Config_Boleto->AfterInsert = [this](TDataSet* ds) {
        const QVariant tipo = Detalhe->Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value();
        ds->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_CONFIG_BOLETO")));
        ds->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).SetValue(tipo);
        // Must stay in step with ProximaOrdem, which counts only fields with TIPO 0.
        ds->FieldByName(QStringLiteral("TIPO")).SetAsInteger(0);
        ds->FieldByName(QStringLiteral("ORDEM")).SetAsInteger(ProximaOrdem(tipo));
    };
    Q_Config_Boleto->BeforePost = [](TDataSet* ds) {
        // A field cuts its piece into a column of the modality row: only a barcode part.
        if (!CampoLeiauteCodigoBarras(ds->FieldByName(QStringLiteral("NOME_CAMPO")).AsString())) {
            MessageDlg(QStringLiteral("Nome de Campo Inválido!"), mtError, mbOK);
            // Abort stops the post after the message, so the row is not accepted and can still be
            // corrected.
            Abort();
        }
        // A piece starts at a position of the scanned text and has characters.
        if (ds->FieldByName(QStringLiteral("POSICAO")).AsInteger() < 1 || ds->FieldByName(QStringLiteral("TAMANHO")).AsInteger() < 1) {
            // Positions count from 1, so position 1 with size 1 is the smallest piece accepted; a
            // 0 in either is refused.
            MessageDlg(QStringLiteral("Informe a posição (a partir de 1) e o tamanho do campo."), mtError, mbOK);
            Abort();
        }
    };

    grdCfgBoleto = new TDBGrid(Panel_Client);
    grdCfgBoleto->setObjectName(QStringLiteral("grdCfgBoleto"));
    grdCfgBoleto->SetDataSet(Q_Config_Boleto);
    grdCfgBoleto->Model()->SetColumns(colunas);
    grdCfgBoleto->horizontalHeader()->setStretchLastSection(true);
    auto* meio = new QGridLayout;
    meio->addWidget(grdCfgBoleto, 0, 0);
    auto* botoes = new QVBoxLayout;
    // The three buttons share one handler, and the button's own pointer tells it which action was
    // asked for.
    auto botao = [this, botoes](const char* nome, const QString& texto) {
        auto* b = new QToolButton(Panel_Client);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setMinimumWidth(90);
        botoes->addWidget(b);
        connect(b, &QToolButton::clicked, this, Guarded([this, b] { ChamaCadastroConfigBoleto(b); }));
        return b;
    };
    bt_Adiciona = botao("bt_Adiciona", QStringLiteral("Adiciona"));
    bt_Modifica = botao("bt_Modifica", QStringLiteral("Modifica"));
    bt_Excluir = botao("bt_Excluir", QStringLiteral("Exclui"));
    botoes->addStretch(1);
    meio->addLayout(botoes, 0, 1);
    raiz->addLayout(meio, 1);
    // A double click passes bt_Modifica, so it takes exactly the same path as that button.
    connect(grdCfgBoleto, &QAbstractItemView::doubleClicked, this, Guarded([this] { ChamaCadastroConfigBoleto(bt_Modifica); }));

    FirstTabField = dbDescricaoTipo;
    // Created after Q_Config_Boleto, which its constructor reads from this form.
    F_Config_Boleto = new TF_Config_Boleto(this);
    resize(720, 420);
}

TF_TipoCodBar::~TF_TipoCodBar() = default;

// Gives the order for the next barcode field of a type: one above the highest stored, without
// filling gaps. Orders 1, 2 and 5 give 6; a type with no such field gives 1, because NVL turns the
// null maximum into 0.
int TF_TipoCodBar::ProximaOrdem(const QVariant& idTipoCodBar)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("/*PRG# 3467*/ SELECT NVL(MAX(ORDEM), 0) + 1 ORDEM FROM KORVU_FIN.CONFIG_BOLETO"
                                " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = 0"));
    q.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).Value = idTipoCodBar;
    q.Open();
    return q.FieldByName(QStringLiteral("ORDEM")).AsInteger();
}

void TF_TipoCodBar::FormShow()
{
    FirstTabField = dbDescricaoTipo;
    TF_DetailGrid2::FormShow();
    // The query is closed and opened again so that it runs with the key of the type now shown and
    // not with the one from the previous showing.
    Q_Config_Boleto->Close();
    Q_Config_Boleto->ParamByName(QStringLiteral("ID_TIPO_CODBAR")).Value = MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value();
    Q_Config_Boleto->Open();
    grdCfgBoleto->resizeColumnsToContents();
    AtualizaControles(this);
}

// Deletion is handled first and returns early, without saving the type. Adding and changing first
// save the type, then make sure the list belongs to it, open the field form and finally read the
// list again.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(QToolButton* botao)
{
    if (botao == bt_Excluir) {
        if (Q_Config_Boleto->Active() && !Q_Config_Boleto->IsEmpty())
            F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        // Puts the type row in edit state after the deletion, unless it is already being edited or
        // inserted.
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        return;
    }
    // A type with pending changes is saved first, so that a new type is stored before fields are
    // attached to its key.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        Grava();
    // If the save left the type row in browse, it is reopened, so the user can go on editing the
    // type after the field form closes.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    // With no field to change there is nothing to open. The test comes after the save, so a double
    // click or Modifica on an empty list still saves the type.
    if (botao == bt_Modifica && (!Q_Config_Boleto->Active() || Q_Config_Boleto->IsEmpty()))
        return;
    // A type saved just now has its key: the fields are read for it.
    if (Q_Config_Boleto->ParamByName(QStringLiteral("ID_TIPO_CODBAR")).Value != MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value()) {
        Q_Config_Boleto->Close();
        Q_Config_Boleto->ParamByName(QStringLiteral("ID_TIPO_CODBAR")).Value = MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value();
        Q_Config_Boleto->Open();
    }
    // Remembered before the field form opens, because reading the list again loses the position.
    // After an addition the grid therefore goes back to the row that was current before, not to
    // the new one.
    const QVariant atual = Q_Config_Boleto->IsEmpty() ? QVariant()
                                                      : Q_Config_Boleto->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")).Value();
    if (botao == bt_Adiciona)
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    else
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    // Read again so that the view's own columns and the sort order follow the change: a field
    // moved from order 1 to 3 takes its new place in the grid.
    Q_Config_Boleto->Close();
    Q_Config_Boleto->Open();
    // Null when the list was empty before, in which case there is no earlier row to return to.
    if (!atual.isNull())
        Q_Config_Boleto->Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), atual);
    grdCfgBoleto->resizeColumnsToContents();
}
