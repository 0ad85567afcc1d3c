/*
 * Keeps a plain-text memo within a character limit by checking input before it enters the
 * document. Key presses and pasted or dropped text are measured against Livres(), and what does
 * not fit is reported through Avisa. Text changes, resizes and a new limit all run Atualiza, which
 * refreshes the counter label in the strip reserved below the text. A limit of 0 turns off both
 * the checks and the counter.
 */
#include "framework/MemoLimitado.h"

#include "framework/LimiteTexto.h"
#include "framework/RotuloCampo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolTip>

namespace {

QString milhares(int n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

}  // namespace

TMemoLimitado::TMemoLimitado(QWidget* parent) : QPlainTextEdit(parent), contador_(new QLabel(this))
{
    contador_->setObjectName(QStringLiteral("Contagem"));
    contador_->setAttribute(Qt::WA_TransparentForMouseEvents);
    contador_->hide();
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Atualiza(); });
}

void TMemoLimitado::SetMaxLength(int max)
{
    max_ = qMax(0, max);
    contador_->setVisible(max_ > 0);
    const int altura = max_ > 0 ? contador_->sizeHint().height() : 0;
    // The bottom margin keeps the last line of text from running under the counter; without a
    // limit the strip is given back.
    setViewportMargins(0, 0, 0, altura);
    Atualiza();
}

QString TMemoLimitado::Contagem() const
{
    return max_ > 0 ? QStringLiteral("%1 / %2").arg(milhares(int(toPlainText().size())), milhares(max_)) : QString();
}

// Selected text counts as free because the input will replace it: with a limit of 10, 10
// characters held and 3 selected, 3 may still come in. Negative when SetMaxLength went below the
// text already held.
int TMemoLimitado::Livres() const
{
    const QTextCursor c = textCursor();
    return max_ - int(toPlainText().size()) + int(c.selectionEnd() - c.selectionStart());
}

void TMemoLimitado::Atualiza()
{
    if (max_ <= 0)
        return;
    contador_->setText(Contagem());
    const bool cheio = toPlainText().size() >= max_;
    contador_->setStyleSheet(cheio ? QStringLiteral("color: #b00000; font-weight: bold;") : QStringLiteral("color: #606060;"));
    contador_->adjustSize();
    QRect r = contentsRect();
    // Left of the scroll bar, when the text has one.
    if (verticalScrollBar()->isVisible())
        r.setRight(r.right() - verticalScrollBar()->width());
    // QRect::bottom() is the last row inside the rectangle, so the + 1 lets the label end exactly
    // on that row.
    contador_->move(r.right() - contador_->width() - 2, r.bottom() - contador_->height() + 1);
}

// deixados is 0 for a refused key; above 0 it is the number of pasted characters dropped, which
// adds a second clause to the message.
void TMemoLimitado::Avisa(int deixados)
{
    const QString nome = RotuloCampo(this);
    const QString campo = nome.isEmpty() ? QStringLiteral("Este campo") : QStringLiteral("O campo \"%1\"").arg(nome);
    recusa_ = QStringLiteral("%1 aceita até %2 caracteres").arg(campo, milhares(max_));
    if (deixados > 0)
        recusa_ += QStringLiteral("; %1 caracteres do texto colado ficaram de fora").arg(milhares(deixados));
    recusa_ += u'.';
    QApplication::beep();
    QToolTip::showText(mapToGlobal(contentsRect().bottomLeft()), recusa_, this);
    emit LimiteAtingido();
}

void TMemoLimitado::keyPressEvent(QKeyEvent* event)
{
    // Backspace arrives with a control character as its text, which is not printable, so deleting
    // still works when the memo is full.
    const QString t = event->text();
    // A Tab that moves to the next field writes nothing.
    const bool escreve = !t.isEmpty() &&
                         (t.at(0).isPrint() || t.at(0) == u'\r' || t.at(0) == u'\n' || (t.at(0) == u'\t' && !tabChangesFocus())) &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (max_ > 0 && escreve && !isReadOnly() && Livres() < int(t.size())) {
        Avisa(0);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemoLimitado::insertFromMimeData(const QMimeData* source)
{
    if (max_ <= 0 || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString texto = source->text();
    // With room for 5 and a text of 8, the first 5 characters go in and Avisa is told 3. The floor
    // at 0 keeps truncate and the count right when the memo is already over its limit.
    const int livres = qMax(0, Livres());
    if (texto.size() <= livres) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int deixados = int(texto.size()) - livres;
    texto.truncate(livres);
    // insertText replaces the selection, which is why Livres() counted it as room.
    textCursor().insertText(texto);
    ensureCursorVisible();
    Avisa(deixados);
}

void TMemoLimitado::resizeEvent(QResizeEvent* event)
{
    // The counter is placed by hand, not by a layout, so each new size has to move it again.
    QPlainTextEdit::resizeEvent(event);
    Atualiza();
}

TMemoLimitado* MemoDaColuna(QWidget* parent, const char* nome, const QString& schema, const QString& tabela, const QString& coluna,
                            int daTela)
{
    auto* m = new TMemoLimitado(parent);
    m->setObjectName(QString::fromLatin1(nome));
    m->SetMaxLength(LimiteDeTexto(schema, tabela, coluna, daTela));
    return m;
}
