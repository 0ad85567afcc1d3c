/*
 * Drives the entry of one occurrence row in MainTable. The date and type editors are bound to the
 * dataset, while the complement, the observation and the description label are plain widgets that
 * the code fills and copies back through gravaCampo. A type can be typed or picked in the search;
 * both ways end in DBEdit1Exit, which checks permission, shapes the complement field and stores
 * the description. The flag carregando_ is shared by the loading code and the change handlers, so
 * that filling a widget from code is not mistaken for typing.
 */
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/DBEdit.h"
#include "framework/MemoLimitado.h"
#include "payables/register/ControlesDependentesPagar.h"
#include "payables/register/EventosOcorrenciaPagar.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Any value other than coJanela and coFaceBotao falls through to the menu colour.
void corOcorrencia(QWidget* w, TCorComplemento cor)
{
    dependentes_pagar::Cor(w, cor == coJanela ? dependentes_pagar::corJanela
                              : cor == coFaceBotao ? dependentes_pagar::corFaceBotao
                                                   : dependentes_pagar::corMenu);
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setWindowTitle(QStringLiteral("Detalhes Ocorrências"));
    using namespace dependentes_pagar;
    auto* g = new QGridLayout(Panel_Client);
    DBDateEdit1 = Edit(Panel_Client, "DBDateEdit1", 110);
    DBEdit1 = Edit(Panel_Client, "DBEdit1", 80);
    b_ocorrencia = Busca(Panel_Client, "b_ocorrencia");
    DBText1 = dependentes_pagar::Texto(Panel_Client, "DBText1", 300);
    DuvuviMaskEdit1 = new QLineEdit(Panel_Client);
    DuvuviMaskEdit1->setObjectName(QStringLiteral("DuvuviMaskEdit1"));
    DuvuviMaskEdit1->setMaximumWidth(260);
    DBMemo1 = MemoDaColuna(Panel_Client, "DBMemo1", QStringLiteral("KORVU_FIN"), QStringLiteral("HISTORICO_OCORRENCIA"),
                           QStringLiteral("OBSERVACAO"), 1024);
    const auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, Panel_Client);
        l->setBuddy(campo);
        return l;
    };
    g->addWidget(rotulo(QStringLiteral("Data"), DBDateEdit1), 0, 0);
    g->addWidget(DBDateEdit1, 0, 1);
    LinhaBusca(g, 1, new QLabel(QStringLiteral("&Ocorrência"), Panel_Client), DBEdit1, b_ocorrencia, DBText1);
    g->addWidget(rotulo(QStringLiteral("&Complemento"), DuvuviMaskEdit1), 2, 0);
    g->addWidget(DuvuviMaskEdit1, 2, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("O&bservação"), DBMemo1), 3, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    resize(600, 340);

    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    // The filter catches F3 before the editor handles it, so it must stay installed for the
    // shortcut to work.
    DBEdit1->installEventFilter(this);
    connect(b_ocorrencia, &QToolButton::clicked, this, Guarded([this] { b_ocorrenciaClick(); }));
    connect(DuvuviMaskEdit1, &QLineEdit::textChanged, this, Guarded([this] { DuvuviMaskEdit1Change(); }));
    // The memo is not bound to the dataset, so each change is copied by hand, except while
    // FormShow is loading it.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, Guarded([this] {
        if (carregando_)
            return;
        // The memo takes no more than the column holds: what is saved is what is shown.
        const QString texto = DBMemo1->toPlainText();
        // An emptied memo is stored as null, not as an empty string.
        gravaCampo("OBSERVACAO", texto.isEmpty() ? QVariant() : QVariant(texto));
    }));
    FirstTabField = DBDateEdit1;
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia() = default;

bool TF_Titulo_Pagar_Detalhe_Ocorrencia::eventFilter(QObject* watched, QEvent* event)
{
    // F3 acts as a click on the search button. The key is consumed even when the button is
    // disabled, so the editor does not receive it either way.
    if (watched == DBEdit1 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (b_ocorrencia->isEnabled())
            b_ocorrencia->click();
        return true;
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// Single way by which the plain widgets reach the row. Without an open table the value is dropped
// silently; otherwise the dataset is put into edit mode first, unless Editando reports that it
// already is.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::gravaCampo(const char* campo, const QVariant& valor)
{
    if (!MainTable || !MainTable->Active())
        return;
    if (!dependentes_pagar::Editando(MainTable))
        MainTable->Edit();
    MainTable->FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

// The label does not follow the dataset, so this must be called again whenever the row or its
// description changes.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::mostraDescricao()
{
    DBText1->setText(MainTable ? MainTable->FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA")).AsString() : QString());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow()
{
    // Raised before any widget is filled: otherwise clearing the complement or loading the memo
    // would write to the row and put it into edit mode.
    carregando_ = true;
    DBDateEdit1->SetDataSource(MainTable, QStringLiteral("DATA"));
    DBEdit1->SetDataSource(MainTable, QStringLiteral("ID_OCORRENCIA_PAGAR"));
    // Only a row being inserted is dated, with the server's date and not the workstation's; an
    // existing row keeps its own. The date editor is disabled below, so the user cannot change it.
    if (MainTable && MainTable->State() == dsInsert)
        MainTable->FieldByName(QStringLiteral("DATA")).SetAsDate(DataServidor().date());
    AtualizaControlesDados(this);
    DBDateEdit1->setEnabled(false);
    DuvuviMaskEdit1->setInputMask(QString());
    DuvuviMaskEdit1->clear();
    DuvuviMaskEdit1->setEnabled(true);
    corOcorrencia(DuvuviMaskEdit1, coJanela);
    DBMemo1->setPlainText(MainTable ? MainTable->FieldByName(QStringLiteral("OBSERVACAO")).AsString() : QString());
    mostraDescricao();
    carregando_ = false;
    // Replaces the constructor's choice, since the date editor is now disabled, and is set before
    // the base FormShow runs.
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick()
{
    // Focus moves before the base handler runs, so the field being left finishes its exit handling
    // first.
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick()
{
    DBEdit1->setFocus();
    // The column order matters: the code stands second, and it is the value of column 2 that is
    // written to ID_OCORRENCIA_PAGAR below.
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT O.DESCRICAO \"Descrição\", O.ID_OCORRENCIA_PAGAR \"Código\" FROM KORVU_FIN.OCORRENCIA_PAGAR O"
        " WHERE UPPER(O.DESCRICAO) LIKE :WordSearch AND KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) = 1"
        " ORDER BY O.DESCRICAO"));
    const QVariant escolhido = PesquisaPorPalavra(2);
    // Null means nothing was chosen, and the row stays untouched.
    if (escolhido.isNull())
        return;
    gravaCampo("ID_OCORRENCIA_PAGAR", escolhido);
    // The value was set from code, so the editor is refreshed and the exit handler is called by
    // hand, as if the user had typed the code and left the field.
    DBEdit1->DataToText();
    DBEdit1Exit();
}

// Works from the code in the row, not from the editor's text. A code with no matching type skips
// the complement but still goes through the description step at the end.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const TTipoOcorrenciaLido lido = LeTipoOcorrencia(MainTable->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value());
    if (lido.Tipo.Existe) {
        if (!lido.Permitida) {
            MessageDlg(MensagemPermissaoTipoOcorrencia(UsuarioBanco(), lido.Tipo.Descricao), mtError, mbOK);
            dependentes_pagar::VoltaFoco(DBEdit1);
            // Abort leaves the handler here, so a type the user may not use changes neither the
            // complement nor the description.
            Abort();
        }
        const QString numero = Titulo ? Titulo->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() : QString();
        const QString banco = Titulo ? Titulo->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString() : QString();
        const TComplementoOcorrencia c = ComplementoOcorrencia(lido.Tipo, numero, banco);
        // The complement keeps no mask but the date's.
        carregando_ = true;
        // The mask itself records whether the previous type wanted a date. The field is emptied
        // only when the kind changes, so going from one text type to another keeps what was typed.
        const bool eraData = !DuvuviMaskEdit1->inputMask().isEmpty();
        if (c.Data && !eraData) {
            DuvuviMaskEdit1->clear();
            DuvuviMaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
        } else if (!c.Data && eraData) {
            DuvuviMaskEdit1->setInputMask(QString());
            DuvuviMaskEdit1->clear();
        }
        carregando_ = false;
        if (c.Preenche)
            DuvuviMaskEdit1->setText(c.Texto);
        // Called explicitly because the clearing above ran under carregando_ and was not stored.
        // Going from a date type to a text type with no prefill, for example, leaves an empty
        // field, and only this call sets COMPLEMENTO to null.
        DuvuviMaskEdit1Change();
        DuvuviMaskEdit1->setEnabled(c.Habilitado);
        corOcorrencia(DuvuviMaskEdit1, c.Cor);
    }
    // Written only when different, so merely passing through the field does not put the row into
    // edit mode.
    if (MainTable->FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA")).AsString() != lido.Tipo.Descricao)
        gravaCampo("DESCRICAO_OCORRENCIA", lido.Tipo.Descricao.isEmpty() ? QVariant() : QVariant(lido.Tipo.Descricao));
    mostraDescricao();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DuvuviMaskEdit1Change()
{
    if (carregando_ || !MainTable || !MainTable->Active())
        return;
    // A date is kept as its digits, as the date mask leaves it.
    const QString texto = DuvuviMaskEdit1->inputMask().isEmpty() ? DuvuviMaskEdit1->text() : DigitosDataComplemento(DuvuviMaskEdit1->text());
    // The comparison spares an unchanged row from edit mode, as when DBEdit1Exit calls this after
    // setText has already stored the same text. An empty complement is stored as null.
    if (MainTable->FieldByName(QStringLiteral("COMPLEMENTO")).AsString() != texto)
        gravaCampo("COMPLEMENTO", texto.isEmpty() ? QVariant() : QVariant(texto));
}
