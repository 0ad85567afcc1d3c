/*
 * Collects the complement and remark for one instruction and lets OK through only when the
 * complement passes its checks. The order of use is Prepara, then DefineAberto if an open value is
 * to limit the rebate, then showing the form; after mrOk the results are read through Complemento
 * and Observacao. CodigoInstrucao and the enabled state of the complement edit carry the choice
 * made in Prepara through to B_OKClick.
 */
#include "receivables/register/U_Instrucao_Titulo_Detalhe.h"

#include "framework/DateEdit.h"
#include "framework/FormLook.h"
#include "framework/MemoLimitado.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/InstrucaoTituloRegras.h"
#include "shared/U_KORVU.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <memory>

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Instrução"));
    B_OK = CriaBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Confirma o complemento"), ToolBar1->actions().value(0));
    B_Cancela = CriaBotao(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QStringLiteral("Cancela a instrução"),
                          ToolBar1->actions().value(1));
    MostraBotao(B_Sair, false);  // Cancela closes it
    auto* form = new QFormLayout(Panel_Client);
    DBEdit_Data = new TDateEdit(Panel_Client);
    DBEdit_Data->setObjectName(QStringLiteral("DBEdit_Data"));
    DBEdit_Data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DBEdit_Data->setReadOnly(true);
    DBEdit_Data->setEnabled(false);
    form->addRow(QStringLiteral("Data"), DBEdit_Data);
    DBEdit_Complemento = new QLineEdit(Panel_Client);
    DBEdit_Complemento->setObjectName(QStringLiteral("DBEdit_Complemento"));
    DBEdit_Complemento->setMaxLength(40);
    form->addRow(QStringLiteral("Complemento"), DBEdit_Complemento);
    lbAberto = new QLabel(Panel_Client);
    lbAberto->setObjectName(QStringLiteral("lbAberto"));
    form->addRow(QString(), lbAberto);
    lbAberto->hide();
    // The remark's column holds 1024 characters.
    DBMemo_Observacao = MemoDaColuna(Panel_Client, "DBMemo_Observacao", QStringLiteral("KORVU_FIN"), QStringLiteral("INSTRUCAO_TITULO"),
                                     QStringLiteral("OBSERVACAO"), 1024);
    DBMemo_Observacao->setMinimumHeight(90);
    form->addRow(QStringLiteral("Observação"), DBMemo_Observacao);
    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guarded([this] { B_CancelaClick(); }));
    resize(460, 260);
}

TF_Instrucao_Titulo_Detalhe::~TF_Instrucao_Titulo_Detalhe() = default;

// Resets what the last use left, so it must run before DefineAberto: comAberto_ goes back to false
// and the open-value label is hidden. The old mask goes before the text is cleared, since a
// QLineEdit with a date mask still returns its slashes when empty.
void TF_Instrucao_Titulo_Detalhe::Prepara(const QVariant& codigoInstrucao, bool comComplemento, const QString& tipoComplemento)
{
    CodigoInstrucao = codigoInstrucao;
    comAberto_ = false;
    lbAberto->clear();
    lbAberto->hide();
    DBEdit_Complemento->setInputMask(QString());
    DBEdit_Complemento->clear();
    DBMemo_Observacao->clear();
    if (!comComplemento) {
        // The disabled edit is what B_OKClick tests to skip both complement checks, so the text
        // and the lock go together.
        DBEdit_Complemento->setText(QStringLiteral("."));
        DBEdit_Complemento->setEnabled(false);
        return;
    }
    // In the mask below a 9 is a digit the user must give and a 0 one he may leave out, so
    // 05/03/24 fits it as well as 05/03/2024; B_OKClick passes the result to RecusaComplemento.
    DBEdit_Complemento->setEnabled(true);
    DBEdit_Complemento->setReadOnly(false);
    // A value complement is typed: the title's value it changes is the user's to give.
    if (tipoComplemento == u"D")
        DBEdit_Complemento->setInputMask(QStringLiteral("99/99/0000"));
}

void TF_Instrucao_Titulo_Detalhe::DefineAberto(Currency aberto, const QString& numeroTitulo)
{
    comAberto_ = true;
    aberto_ = aberto;
    numeroAberto_ = numeroTitulo;
    lbAberto->setText(QStringLiteral("Em aberto no título %1: %2").arg(numeroTitulo, aberto.ToBR()));
    lbAberto->show();
}

QString TF_Instrucao_Titulo_Detalhe::Complemento() const { return DBEdit_Complemento->text().trimmed(); }

QString TF_Instrucao_Titulo_Detalhe::Observacao() const { return DBMemo_Observacao->toPlainText(); }

void TF_Instrucao_Titulo_Detalhe::FormShow()
{
    TF_Single_Form::FormShow();
    DBEdit_Data->setDate(DataServidor().date());
    if (DBEdit_Complemento->isEnabled())
        DBEdit_Complemento->setFocus();
    else
        DBMemo_Observacao->setFocus();
}

// Two checks stand before the single Close(mrOk): the complement against its type, then a rebate
// against the open value. A refusal shows the message, returns the focus to the edit and leaves
// the form open with what was typed.
void TF_Instrucao_Titulo_Detalhe::B_OKClick()
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("/*PRG #4052*/ select codigo_instrucao, tipo_complemento from korvu_fin.instrucao_cobranca"
                                 " where codigo_instrucao = :codigo"));
    q->ParamByName(QStringLiteral("codigo")).Value = CodigoInstrucao;
    q->Open();
    // The type is read again here, not kept from Prepara; trimming and upper case make " v" match
    // the "V" tested below.
    TipoComplemento = q->FieldByName(QStringLiteral("tipo_complemento")).AsString().trimmed().toUpper();
    // Without a complement the "." stands.
    const QString recusa = DBEdit_Complemento->isEnabled() ? InstrucaoTitulo::RecusaComplemento(TipoComplemento, Complemento()) : QString();
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtError, mbOK);
        DBEdit_Complemento->setFocus();
        return;
    }
    // The limit holds for a typed value only: with aberto_ at 100,00 a complement of 120,00 is
    // refused, while text that ValorDoComplemento cannot convert skips this check.
    Currency abatimento;
    if (comAberto_ && DBEdit_Complemento->isEnabled() && TipoComplemento == u"V"
        && InstrucaoTitulo::ValorDoComplemento(Complemento(), abatimento)) {
        const QString acima = InstrucaoTitulo::RecusaAbatimentoAcimaDoAberto(abatimento, aberto_, numeroAberto_);
        if (!acima.isEmpty()) {
            MessageDlg(acima, mtError, mbOK);
            DBEdit_Complemento->setFocus();
            return;
        }
    }
    Close(mrOk);
}

void TF_Instrucao_Titulo_Detalhe::B_CancelaClick() { Close(mrCancel); }
