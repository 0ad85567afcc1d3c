/*
 * Edits one collection instruction of a title, held in the current row of MainTable. FormShow
 * binds the edits to the row and decides which of them start enabled. Leaving the code edit runs
 * DBEdit1Exit, which looks the instruction up, refuses unknown or forbidden codes and lets
 * habilitaComplemento lock, open or mask the complement edit; the search button and F3 put a code
 * in the row and go through the same check. The memo is not bound like the edits, so its text is
 * copied by hand in both directions. Grava checks the complement against the instruction's type
 * before the base class stores the row.
 */
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/DBEdit.h"
#include "framework/MemoLimitado.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/InstrucaoTituloRegras.h"
#include "shared/U_KORVU.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include <memory>

namespace {

constexpr int kTamanhoObservacao = 1024;

// A locked edit takes the window colour, so it blends with the form, and an open one is white.
void corFundoInstrucao(QWidget* w, bool editavel)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : w->palette().color(QPalette::Window));
    w->setPalette(p);
}

}  // namespace

// Only builds and wires the controls. MainTable is read here just inside the memo's handler, which
// tests it for null; the binding to fields waits for ligaCampos.
TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    setWindowTitle(QStringLiteral("Detalhes Instrução"));

    auto* form = new QFormLayout(Panel_Client);
    DBEdit3 = new TDBEdit(Panel_Client);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setMaximumWidth(110);
    form->addRow(QStringLiteral("Data"), DBEdit3);

    auto* instrucao = new QHBoxLayout;
    DBEdit1 = new TDBEdit(Panel_Client);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaximumWidth(70);
    // Lets eventFilter see the keys typed in this edit, which is how F3 opens the search.
    DBEdit1->installEventFilter(this);
    b_instrucao = new QToolButton(Panel_Client);
    b_instrucao->setObjectName(QStringLiteral("b_instrucao"));
    b_instrucao->setText(QStringLiteral("..."));
    b_instrucao->setToolTip(QStringLiteral("Pesquisa as instruções de cobrança (F3)"));
    DBEdit2 = new TDBEdit(Panel_Client);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    // Shows the description that DBEdit1Exit stores; it cannot be typed in and is never a tab
    // stop.
    DBEdit2->setReadOnly(true);
    DBEdit2->setFocusPolicy(Qt::NoFocus);
    instrucao->addWidget(DBEdit1);
    instrucao->addWidget(b_instrucao);
    instrucao->addWidget(DBEdit2, 1);
    form->addRow(QStringLiteral("Instrução"), instrucao);

    DBEdit4 = new TDBEdit(Panel_Client);
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DBEdit4->setMaxLength(40);
    form->addRow(QStringLiteral("Complemento"), DBEdit4);
    DBMemo1 = MemoDaColuna(Panel_Client, "DBMemo1", QStringLiteral("KORVU_FIN"), QStringLiteral("INSTRUCAO_TITULO"),
                           QStringLiteral("OBSERVACAO"), kTamanhoObservacao);
    DBMemo1->setMinimumHeight(110);
    form->addRow(QStringLiteral("Observação"), DBMemo1);
    FirstTabField = DBEdit3;

    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    connect(b_instrucao, &QToolButton::clicked, this, Guarded([this] { b_instrucaoClick(); }));
    // Carries the memo's text to the row on each change. Outside edit and insert the text is not
    // copied.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
            return;
        // The memo takes no more than the column holds: what is saved is what is shown.
        const QString texto = DBMemo1->toPlainText();
        TField& f = MainTable->FieldByName(QStringLiteral("OBSERVACAO"));
        // Equal text is not written again, so a change event that leaves the text as the field has
        // it does not touch the row.
        if (f.AsString() != texto)
            f.SetAsString(texto);
    });
    resize(560, 300);
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao::~TF_Titulo_Receber_Novo_Detalhe_Instrucao() = default;

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::ligaCampos()
{
    DBEdit3->SetDataSource(MainTable, QStringLiteral("DATA"));
    DBEdit1->SetDataSource(MainTable, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    DBEdit2->SetDataSource(MainTable, QStringLiteral("DESCRICAO"));
    DBEdit4->SetDataSource(MainTable, QStringLiteral("COMPLEMENTO"));
    // Without the blocker, loading the memo would fire textChanged and run the handler that writes
    // to the row being loaded.
    const QSignalBlocker bloqueio(DBMemo1);
    DBMemo1->setPlainText(MainTable ? MainTable->FieldByName(QStringLiteral("OBSERVACAO")).AsString() : QString());
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow()
{
    ligaCampos();
    TF_DetailGrid2::FormShow();
    // Only a row being inserted starts with its date, code, complement and search open; for a row
    // that already exists they start disabled, while the memo is left out of the list.
    const bool nova = MainTable && MainTable->State() == dsInsert;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, DBEdit1, DBEdit4, DBEdit2, b_instrucao})
        w->setEnabled(nova);
    // Under a title being inserted, a new instruction takes the server's date. Under a title in
    // insert or edit the date edit is locked, even when the loop above has just enabled it.
    if (TituloReceber && TituloReceber->State() == dsInsert) {
        if (nova)
            MainTable->FieldByName(QStringLiteral("DATA")).SetAsDate(DataServidor().date());
        DBEdit3->DataToText();
        DBEdit3->setEnabled(false);
    } else if (TituloReceber && TituloReceber->State() == dsEdit) {
        DBEdit3->setEnabled(false);
    }
    DBEdit1->setFocus();
}

// Fits the complement edit to the chosen instruction. It writes to COMPLEMENTO, so MainTable must
// be set and in edit or insert, which DBEdit1Exit checks before calling. The type must arrive
// trimmed and in upper case, because it is compared with "D" exactly.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::habilitaComplemento(bool comComplemento, const QString& tipo)
{
    TField& complemento = MainTable->FieldByName(QStringLiteral("COMPLEMENTO"));
    // The mask goes first in either case; otherwise the date mask of an instruction chosen before
    // would stay on the next one.
    DBEdit4->setInputMask(QString());
    if (!comComplemento) {
        // The "." marks an instruction that takes no complement; the other branch removes it when
        // the code changes to one that does.
        complemento.SetAsString(QStringLiteral("."));
        DBEdit4->setEnabled(false);
        DBEdit4->setReadOnly(true);
        corFundoInstrucao(DBEdit4, false);
    } else {
        DBEdit4->setEnabled(true);
        DBEdit4->setReadOnly(false);
        corFundoInstrucao(DBEdit4, true);
        // The "." of an instruction chosen before is no complement of this one; a value
        // instruction takes its amount here as on the list's instruction form.
        if (complemento.AsString() == u".")
            complemento.Clear();
        // Type "D" takes a date as two, two and four digits, such as 31/12/2030. The mask checks
        // only the shape; Grava checks the content.
        if (tipo == u"D")
            DBEdit4->setInputMask(QStringLiteral("99/99/9999"));
    }
    // Reloads the edit from the field, because the mask and the field may both have changed above.
    DBEdit4->DataToText();
}

// Checks the code in the row and fills in what depends on it. Outside edit and insert it does
// nothing. A refused code ends in Abort before COMPLEMENTO or DESCRICAO is written, so both keep
// their former values.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit()
{
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    const QString codigo = MainTable->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).AsString().trimmed();
    // An empty code is accepted without a query; the complement goes with it.
    if (codigo.isEmpty()) {
        MainTable->FieldByName(QStringLiteral("COMPLEMENTO")).Clear();
        DBEdit4->DataToText();
        return;
    }
    auto q = std::make_unique<TQuery>();
    // The permission is selected rather than filtered on, so that a forbidden instruction can be
    // told from a missing one and named in its message.
    q->SetSQLText(QStringLiteral(
        "/*PRG #4050*/ SELECT TIPO_COMPLEMENTO, DESCRICAO, NVL(COMPLEMENTO, 0) COMPLEMENTO,"
        " KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO) PERMISSAO_USUARIO"
        "  FROM KORVU_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO = :CODIGO AND NVL(VISIVEL_TITULO_RECEBER, 0) = 1"));
    bool numero = false;
    const qint64 valor = codigo.toLongLong(&numero);
    // A code that reads as a whole number is bound as a number, anything else as text: "012" is
    // bound as 12, "A1" as "A1".
    q->ParamByName(QStringLiteral("CODIGO")).Value = numero ? QVariant(valor) : QVariant(codigo);
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("A instrução de cobrança informada não é válida."), mtError, mbOK);
        DBEdit1->setFocus();
        Abort();
    }
    const QString descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // The search already leaves out instructions the user may not use, so this mainly meets typed
    // codes.
    if (q->FieldByName(QStringLiteral("PERMISSAO_USUARIO")).AsInteger() != 1) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: \"%2\".  Por favor, verifique")
                       .arg(UsuarioBanco().trimmed(), descricao),
                   mtInformation, mbOK);
        Abort();
    }
    habilitaComplemento(q->FieldByName(QStringLiteral("COMPLEMENTO")).AsInteger() == 1,
                        q->FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString().trimmed().toUpper());
    MainTable->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(descricao);
    DBEdit2->DataToText();
}

// A typed complement is checked as the instruction form checks it: a date complement must be a
// date, a number one a number that is not negative, a value one an amount in cents that is not
// negative; a locked "." stands.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Grava()
{
    ExecutaOnExit();
    // An exit check can lock or open DBEdit4, so its state is tested only after ExecutaOnExit. A
    // locked complement is not checked.
    if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert) && DBEdit4->isEnabled() && !DBEdit4->isReadOnly()) {
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT TIPO_COMPLEMENTO FROM KORVU_FIN.INSTRUCAO_COBRANCA"
                                                 " WHERE CODIGO_INSTRUCAO = :CODIGO AND NVL(COMPLEMENTO, 0) = 1"));
        q->ParamByName(QStringLiteral("CODIGO")).Value = MainTable->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
        q->Open();
        // No row means the instruction takes no complement, and there is nothing to check.
        if (!q->IsEmpty()) {
            const QString recusa = InstrucaoTitulo::RecusaComplemento(
                q->FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString().trimmed().toUpper(),
                MainTable->FieldByName(QStringLiteral("COMPLEMENTO")).AsString());
            // An empty text means the complement is accepted. On a refusal, Abort keeps the base
            // Grava from running, so the row is not stored.
            if (!recusa.isEmpty()) {
                MessageDlg(recusa, mtError, mbOK);
                DBEdit4->setFocus();
                Abort();
            }
            // A value is kept as the list's instruction form keeps it: "1250,00".
            Currency valor;
            TField& complemento = MainTable->FieldByName(QStringLiteral("COMPLEMENTO"));
            // Only type "V" is rewritten, and only when the text can be read as an amount; this
            // comes before the base Grava so that the uniform text is what gets stored.
            if (q->FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString().trimmed().toUpper() == u"V"
                && InstrucaoTitulo::ValorDoComplemento(complemento.AsString(), valor))
                complemento.SetAsString(InstrucaoTitulo::TextoComplemento(valor));
        }
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick()
{
    if (!MainTable || !b_instrucao->isEnabled())
        return;
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "/*PRG #4050*/ SELECT DESCRICAO \"Descrição\", CODIGO_INSTRUCAO \"Código\" FROM KORVU_FIN.INSTRUCAO_COBRANCA"
        " WHERE UPPER(DESCRICAO) LIKE :wordsearch AND NVL(VISIVEL_TITULO_RECEBER, 0) = 1"
        "   AND KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO) = 1 ORDER BY 1"));
    // The result is stored below as the instruction's code, the second column of the SELECT. A
    // null result leaves the row untouched.
    const QVariant r = PesquisaPorPalavra(2);
    if (r.isNull())
        return;
    // The row must be in edit before the field is set, and DBEdit1Exit would return at once in any
    // other state.
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetValue(r);
    DBEdit1->DataToText();
    // Setting the field from code is not a focus change, so the exit check is called directly to
    // fill the description and the complement.
    DBEdit1Exit();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick()
{
    DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick();
}

bool TF_Titulo_Receber_Novo_Detalhe_Instrucao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBEdit1 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // The search can end in Abort, and Qt does not support exceptions passing through its
        // event handlers, hence the guarded call. The key is consumed even when the search button
        // is disabled.
        GuardedCall([this] { b_instrucaoClick(); });
        return true;
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}
