/*
 * Turns an exception into the message dialog the user sees. Translate takes the text of the
 * exception and picks one of two paths. A text with the accounting marker goes to the
 * inconsistency list. Any other text is kept raw in sMensagemTecnica, reworded by a database
 * function and shown in Memo1. The copy command later joins both texts, so the raw one has to be
 * stored before the dialog opens.
 */
#include "module/U_Erro.h"

#include "module/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/ShowModal.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TsiLang.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtDebug>

#include <memory>

// Neither the constructor nor the destructor touches this pointer, so it stays null until other
// code assigns it.
TF_Erro* F_Erro = nullptr;

namespace {

// Searched for anywhere in the message, with case respected.
const QString kMarcaContabil = QStringLiteral("CTB_ONLINE");

void ExecutaBloco(const QString& block)
{
    TQuery q;
    q.SetSQLText(block);
    q.ExecSQL();
}

// The pieces are joined without line breaks, so the leading spaces keep BEGIN apart from the call.
QString BlocoGrava()
{
    return QStringLiteral("BEGIN") + QStringLiteral("  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
         + QStringLiteral("END;");
}

// Resets the package and empties the whole table in one block, so that the next failure doesn't
// list the rows of this one.
QString BlocoZera()
{
    return QStringLiteral("BEGIN") + QStringLiteral("  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
         + QStringLiteral("  DELETE KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;");
}

}  // namespace

QString MensagemDaExcecao(const std::exception& E)
{
    // The pointer form of dynamic_cast gives null for other exception types, which then fall
    // through to what().
    if (const auto* ex = dynamic_cast<const Exception*>(&E))
        return ex->Message;
    return QString::fromUtf8(E.what());
}

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // Without a frame the title isn't visible here, but MostraMensagem still passes it to the
    // dialog service.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("#F_Erro { background: white; border: 1px solid #7f9db9; }"));
    resize(460, 220);

    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Replaces the editor's standard menu with PopupMenu1, which the customContextMenuRequested
    // connection below opens.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Memo1, 1);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setMinimumWidth(90);
    layout->addWidget(SpeedButton1, 0, Qt::AlignHCenter);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));

    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, Guarded([this] { Copiarinformaestcnicas1Click(); }));
    connect(Fechar1, &QAction::triggered, this, Guarded([this] { Fechar1Click(); }));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
    // The memo holds the focus while the form is open, so Return has to be caught there to close
    // the dialog.
    Memo1->installEventFilter(this);

    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_F_Erro"));
    // An empty name stands for the form's own title; the others must match the object names set
    // above. The texts are in Portuguese, Spanish and English order.
    siLang->AddCaption(QString(), {QStringLiteral("Mensagem"), QStringLiteral("Mensaje"), QStringLiteral("Message")});
    siLang->AddCaption(QStringLiteral("SpeedButton1"), {QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")});
    siLang->AddCaption(QStringLiteral("Copiarinformaestcnicas1"), {QStringLiteral("Copiar informações técnicas"), QStringLiteral("Copiar información técnica"), QStringLiteral("Copy technical information")});
    siLang->AddCaption(QStringLiteral("Fechar1"), {QStringLiteral("Fechar"), QStringLiteral("Cerrar"), QStringLiteral("Close")});
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString message = MensagemDaExcecao(E);
    if (message.contains(kMarcaContabil)) {
        ProcessaInconsistenciaContabil();
        return;
    }
    // Stored before the query runs, so the raw text is available even when the lookup fails. The
    // accounting path returns earlier and leaves the previous value in place.
    sMensagemTecnica = message;
    QString text;
    try {
        TQuery q;
        q.SetSQLText(QStringLiteral("select korvu.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // Bound as a parameter because error texts often contain quotes, which would break a
        // concatenated statement.
        q.ParamByName(QStringLiteral("1")).SetAsString(message);
        q.Open();
        text = q.FieldByName(QStringLiteral("mensagem")).AsString();
    } catch (const std::exception& failure) {
        // Without the database's wording the user still sees what went wrong.
        qWarning().noquote() << "A tradução da mensagem de erro falhou:" << MensagemDaExcecao(failure);
        text.clear();
    }
    // An empty wording, from a failed lookup or from the function itself, falls back to the raw
    // message.
    MostraMensagem(text.isEmpty() ? message : text);
}

void TF_Erro::MostraMensagem(const QString& message)
{
    Memo1->setPlainText(message);
    Memo1->setFocus();
    // A run without a screen tells the user through the dialog service.
    if (!ShowModalAvailable()) {
        MessageBox(message, windowTitle(), MB_OK | MB_ICONERROR);
        return;
    }
    ShowModal(*this);
}

void TF_Erro::ProcessaInconsistenciaContabil()
{
    // Runs outside the try: if recording fails, no list opens, nothing is cleared and the
    // exception goes to the caller of Translate.
    ExecutaBloco(BlocoGrava());
    try {
        auto form = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        F_ProcessarContabilizacaoInconsistencia = form.get();
        // Closing first forces a fresh read, so the list includes what BlocoGrava has just
        // recorded. With no rows the form isn't shown.
        form->Q_Inconsistencia->Close();
        form->Q_Inconsistencia->Open();
        if (!form->Q_Inconsistencia->IsEmpty())
            form->ShowModalForm();
        F_ProcessarContabilizacaoInconsistencia = nullptr;
    } catch (...) {
        // Unwinding has already destroyed the form here, so the global would dangle without this
        // reset.
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        try {
            ExecutaBloco(BlocoZera());
        } catch (const std::exception& e) {
            // Only logged, so that a failed cleanup doesn't replace the exception that is rethrown
            // below.
            qWarning().noquote() << "Não foi possível limpar as inconsistências contábeis:" << MensagemDaExcecao(e);
        }
        throw;
    }
    ExecutaBloco(BlocoZera());
}

void TF_Erro::SpeedButton1Click() { done(mrOk); }

void TF_Erro::Fechar1Click() { done(mrOk); }

QString TF_Erro::InformacoesTecnicas() const
{
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                       QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica}
        .join(u'\n');
}

void TF_Erro::Copiarinformaestcnicas1Click() { QApplication::clipboard()->setText(InformacoesTecnicas()); }

bool TF_Erro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Guarded like the button's handler, because an exception mustn't travel through Qt's
            // event dispatch. Returning true then keeps the key from the memo.
            GuardedCall([this] { Fechar1Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
