#include "support/FormScreenshot.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWidget>

#ifndef KORVU_BINARY_DIR
#define KORVU_BINARY_DIR "."
#endif

namespace {

QString uma(QString texto) { return texto.replace(u'\n', QStringLiteral("\\n")); }

// A control's place: the names from the form down, an unnamed one by its class and its place
// among its parent's children.
QString caminho(const QWidget& form, const QWidget* w)
{
    QStringList partes;
    for (const QWidget* c = w; c && c != &form; c = c->parentWidget()) {
        QString nome = c->objectName();
        if (nome.isEmpty()) {
            const QObject* pai = c->parent();
            nome = QString::fromLatin1(c->metaObject()->className()) + u'#'
                   + QString::number(pai ? pai->children().indexOf(const_cast<QWidget*>(c)) : 0);
        }
        partes.prepend(nome);
    }
    return partes.join(u'/');
}

void descreve(const QWidget& form, const QWidget* w, int nivel, QStringList& linhas)
{
    QString l = QString(nivel * 2, u' ') + QString::fromLatin1(w->metaObject()->className()) + u' ' + caminho(form, w).section(u'/', -1);
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        l += QStringLiteral(" text=\"%1\"").arg(uma(b->text()));
    else if (const auto* r = qobject_cast<const QLabel*>(w))
        l += QStringLiteral(" text=\"%1\"").arg(uma(r->text()));
    else if (const auto* e = qobject_cast<const QLineEdit*>(w))
        l += QStringLiteral(" text=\"%1\"%2").arg(uma(e->text()), e->isReadOnly() ? QStringLiteral(" readonly") : QString());
    else if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
        l += QStringLiteral(" text=\"%1\"%2").arg(uma(m->toPlainText()), m->isReadOnly() ? QStringLiteral(" readonly") : QString());
    else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        QStringList itens;
        for (int i = 0; i < c->count(); ++i)
            itens << c->itemText(i);
        l += QStringLiteral(" items=[%1] current=%2").arg(itens.join(u'|')).arg(c->currentIndex());
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        l += QStringLiteral(" title=\"%1\"").arg(uma(g->title()));
    if (const auto* t = qobject_cast<const QTabWidget*>(w)) {
        QStringList abas;
        for (int i = 0; i < t->count(); ++i)
            abas << t->widget(i)->objectName() + u'=' + t->tabText(i) + (t->isTabVisible(i) ? QString() : QStringLiteral("(oculta)"))
                        + (t->isTabEnabled(i) ? QString() : QStringLiteral("(desabilitada)"));
        l += QStringLiteral(" tabs=[%1] current=%2").arg(abas.join(u'|')).arg(t->currentIndex());
    }
    if (w == &form)
        l += QStringLiteral(" windowTitle=\"%1\"").arg(w->windowTitle());
    if (!w->toolTip().isEmpty())
        l += QStringLiteral(" tip=\"%1\"").arg(uma(w->toolTip()));
    if (w->isHidden())
        l += QStringLiteral(" hidden");
    if (!w->isEnabled())
        l += QStringLiteral(" disabled");
    linhas << l;
    for (const QAction* a : w->actions())
        linhas << QString(nivel * 2 + 2, u' ')
                      + QStringLiteral("action %1 text=\"%2\" shortcut=%3%4%5")
                            .arg(a->objectName(), a->text(), a->shortcut().toString(), a->isVisible() ? QString() : QStringLiteral(" hidden"),
                                 a->isEnabled() ? QString() : QStringLiteral(" disabled"));
    for (const QObject* o : w->children())
        if (o->isWidgetType())
            descreve(form, static_cast<const QWidget*>(o), nivel + 1, linhas);
}

}  // namespace

QString ArvoreControles(QWidget& form)
{
    QStringList linhas;
    descreve(form, &form, 0, linhas);
    linhas << QStringLiteral("-- tab order");
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && form.isAncestorOf(w))
            linhas << caminho(form, w);
    return linhas.join(u'\n') + u'\n';
}

QString SaveScreenshot(QWidget& form, const QString& name)
{
    const QString folder = QStringLiteral(KORVU_BINARY_DIR "/screenshots");
    if (!QDir().mkpath(folder))
        return {};
    if (!form.isVisible())
        form.ensurePolished();
    if (form.size().isEmpty() || !form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    const QPixmap picture = form.grab();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))  // a name may hold the test's folder
        return {};
    QFile arvore(QDir(folder).filePath(name + QStringLiteral(".controles.txt")));
    if (arvore.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arvore.write(ArvoreControles(form).toUtf8());
    return picture.save(file, "PNG") ? file : QString();
}
