/*
 * Edits one attachment row through a read-only box bound to the file name, a button that picks the
 * file and a memo for the description. FormShow loads the row while carregando_ is raised; from
 * then on a typed description or a picked file goes straight into the fields of MainTable, which
 * is put into edit first if need be. What was read from the picked file waits in Escolhido, which
 * each showing starts by emptying.
 */
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "framework/DBEdit.h"
#include "framework/MemoLimitado.h"
#include "payables/register/ControlesDependentesPagar.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe Anexos"));
    using namespace dependentes_pagar;
    auto* g = new QGridLayout(Panel_Client);
    edtArquivo = Edit(Panel_Client, "edtArquivo");
    edtArquivo->setReadOnly(true);
    // Click focus keeps the box out of the tab order but still lets it receive key presses, which
    // the F3 handling in eventFilter depends on.
    edtArquivo->setFocusPolicy(Qt::ClickFocus);
    Cor(edtArquivo, corMenu);
    B_Anexo = Busca(Panel_Client, "B_Anexo");
    B_Anexo->setToolTip(QStringLiteral("Escolhe o arquivo (F3)"));
    edtDescricao = MemoDaColuna(Panel_Client, "edtDescricao", QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_PAGAR_ANEXOS"),
                                QStringLiteral("DESCRICAO"), 250);
    auto* rotuloArquivo = new QLabel(QStringLiteral("&Arquivo"), Panel_Client);
    rotuloArquivo->setBuddy(B_Anexo);
    auto* rotuloDescricao = new QLabel(QStringLiteral("&Descrição"), Panel_Client);
    rotuloDescricao->setBuddy(edtDescricao);
    g->addWidget(rotuloArquivo, 0, 0);
    g->addWidget(edtArquivo, 0, 1);
    g->addWidget(B_Anexo, 0, 2);
    g->addWidget(rotuloDescricao, 1, 0, Qt::AlignTop);
    g->addWidget(edtDescricao, 1, 1, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
    resize(560, 280);
    OpenDialog1.Filter = QStringLiteral("Todos os arquivos|*.*");
    OpenDialog1.Title = QStringLiteral("Anexar arquivo");
    OpenDialog1.Options = ofFileMustExist;

    connect(B_Anexo, &QToolButton::clicked, this, Guarded([this] { B_AnexoClick(); }));
    edtArquivo->installEventFilter(this);
    connect(edtDescricao, &QPlainTextEdit::textChanged, this, Guarded([this] {
        // setPlainText in FormShow also raises textChanged; without the carregando_ test, merely
        // opening the dialog would put the row into edit.
        if (carregando_ || !MainTable || !MainTable->Active())
            return;
        // The memo takes no more than the column holds: what is saved is what is shown.
        const QString texto = edtDescricao->toPlainText();
        if (!dependentes_pagar::Editando(MainTable))
            MainTable->Edit();
        // An emptied memo is stored as null, not as an empty string.
        MainTable->FieldByName(QStringLiteral("DESCRICAO")).SetValue(texto.isEmpty() ? QVariant() : QVariant(texto));
    }));
    FirstTabField = B_Anexo;
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() = default;

// F3 pressed in the file name box acts as a click on B_Anexo. Returning true consumes that key;
// other events go on to the base class.
bool TF_Titulo_Pagar_Detalhe_Anexos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtArquivo && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        B_Anexo->click();
        return true;
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow()
{
    Escolhido = TArquivoEscolhido{};
    // Raised before the memo is filled and lowered right after, so only changes made later reach
    // the row.
    carregando_ = true;
    edtArquivo->SetDataSource(MainTable, QStringLiteral("NOME_ARQUIVO"));
    AtualizaControlesDados(this);
    edtDescricao->setPlainText(MainTable ? MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString() : QString());
    carregando_ = false;
    FirstTabField = B_Anexo;
    TF_DetailGrid5::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick()
{
    B_Anexo->setFocus();
    TF_DetailGrid5::B_NovoClick();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick()
{
    if (!OpenDialog1.Execute())
        return;
    // The file is read before the row is touched, so an exception here leaves MainTable as it was.
    Escolhido = LeArquivoAnexo(OpenDialog1.FileName);
    if (!dependentes_pagar::Editando(MainTable))
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(Escolhido.Nome);
    // The name was written into the field, not typed into the box, so the box is refreshed from
    // the row.
    edtArquivo->DataToText();
    edtDescricao->setFocus();
}
