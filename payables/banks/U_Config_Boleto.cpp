/*
 * Builds the entry form for one field of a barcode type's layout and binds its controls to the
 * Q_Config_Boleto query of the type form, so that edits land in that query's current row. The
 * column name is typed or picked in the global search; leaving its edit checks the name against
 * the layout rules and may suggest the caption. The methods here change the row but do not post
 * it, and the type form's BeforePost repeats the name check when the post comes.
 */
#include "payables/banks/U_Config_Boleto.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_TipoCodBar.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

// The type form must have created Q_Config_Boleto before this runs: the pointer is read once here
// and handed to each control.
TF_Config_Boleto::TF_Config_Boleto(TF_TipoCodBar* tipo) : TF_DetailGrid2(tipo)
{
    setObjectName(QStringLiteral("F_Config_Boleto"));
    setWindowTitle(QStringLiteral("Detalhes Pagamento Eletrônico"));
    TQuery* campo = tipo->Q_Config_Boleto;
    auto* form = new QFormLayout(Panel_Client);
    auto edit = [this, campo](const char* nome, const char* coluna) {
        auto* e = new TDBEdit(Panel_Client);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(campo, QString::fromLatin1(coluna));
        return e;
    };
    const auto numero = [](TDBEdit* e) {
        // Accepts zero to three digits, so 0 to 999 or nothing at all; a position or size below 1
        // is refused later, in the type form's BeforePost.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
        e->setMaximumWidth(70);
    };
    DBEdit1 = edit("DBEdit1", "ORDEM");
    numero(DBEdit1);
    DBEdit2 = edit("DBEdit2", "NOME_CAMPO");
    DBEdit2->setMaxLength(30);
    B_Campo = new QToolButton(Panel_Client);
    B_Campo->setObjectName(QStringLiteral("B_Campo"));
    B_Campo->setText(QStringLiteral("..."));
    B_Campo->setToolTip(QStringLiteral("Pesquisa Proprietário"));
    auto* linhaCampo = new QHBoxLayout;
    linhaCampo->addWidget(DBEdit2);
    linhaCampo->addWidget(B_Campo);
    DBEdit3 = edit("DBEdit3", "DESCRICAO");
    DBEdit3->setMaxLength(60);
    DBEdit4 = edit("DBEdit4", "POSICAO");
    numero(DBEdit4);
    DBEdit5 = edit("DBEdit5", "TAMANHO");
    numero(DBEdit5);
    DBRadioGroup1 = new TDBRadioGroup(QStringLiteral(" Tipo "), Panel_Client);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    // The numbers are the stored TIPO values; 0 is also what the type form gives a new field.
    DBRadioGroup1->AdicionaItem(QStringLiteral("Código Barra"), 0);
    DBRadioGroup1->AdicionaItem(QStringLiteral("Linha Digitável"), 1);
    DBRadioGroup1->SetDataSource(campo, QStringLiteral("TIPO"));
    form->addRow(QStringLiteral("Ordem"), DBEdit1);
    form->addRow(QStringLiteral("Campo"), linhaCampo);
    form->addRow(QStringLiteral("Descrição"), DBEdit3);
    form->addRow(QStringLiteral("Posição"), DBEdit4);
    form->addRow(QStringLiteral("Tamanho"), DBEdit5);
    form->addRow(DBRadioGroup1);
    connect(B_Campo, &QToolButton::clicked, this, Guarded([this] { B_CampoClick(); }));
    LigaPesquisaF3(DBEdit2, B_Campo);
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    FirstTabField = DBEdit2;
    resize(440, 320);
}

TF_Config_Boleto::~TF_Config_Boleto() = default;

void TF_Config_Boleto::FormShow()
{
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow();
    AtualizaControles(this);
}

void TF_Config_Boleto::B_CampoClick()
{
    DBEdit2->setFocus();
    F_PesquisaGlobal->Query->SetSQLText(SqlCamposLeiauteCodigoBarras());
    const QVariant nome = EscolheNaPesquisa(1, false);
    // A null result means nothing was picked, and the row stays as it was.
    if (nome.isNull() || !MainTable)
        return;
    // Edit is called only from browse, so a row being inserted stays in insert state, which
    // DBEdit2Exit depends on to suggest the caption.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_CAMPO")).SetValue(nome);
    // The name was set on the field rather than typed, so the edit has to reload its text.
    DBEdit2->DataToText();
}

void TF_Config_Boleto::DBEdit2Exit()
{
    if (!MainTable || DBEdit2->text().isEmpty())
        return;
    // The name is read from the field, not from the edit, so the edit must have stored its text
    // before OnExit runs.
    const QString nome = MainTable->FieldByName(QStringLiteral("NOME_CAMPO")).AsString();
    if (!CampoLeiauteCodigoBarras(nome)) {
        MessageDlg(QStringLiteral("Nome de Campo Inválido!"), mtError, mbOK);
        return;
    }
    // The name becomes the caption only on a new row whose caption is still empty; one already
    // typed or stored is not overwritten.
    if (MainTable->State() == dsInsert && MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString().isEmpty()) {
        MainTable->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(nome);
        DBEdit3->DataToText();
    }
}
