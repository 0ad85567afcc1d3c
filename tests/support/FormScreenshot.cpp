/*
 * Describes a live form in text and in pixels by walking its widget tree and then Qt's focus
 * chain. SaveScreenshot grabs the picture and writes the text of ArvoreControles beside it; that
 * text covers every child widget, unnamed ones included. TabelaDeControles takes only the named
 * controls, and ComparaTabelaDeControles sets its lines against those LeTabelaDeControles reads
 * from a data file. Nothing is kept between calls: each one reads the form as it stands at that
 * moment.
 */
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
#include <QMap>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

#ifndef KORVU_BINARY_DIR
// Without a build folder from the compiler's command line, output goes below the current
// directory. The value must be a string literal, since it is joined to its neighbours at compile
// time.
#define KORVU_BINARY_DIR "."
#endif

namespace {

QString uma(QString texto) { return texto.replace(u'\n', QStringLiteral("\\n")); }

// A control's place: the names from the form down, an unnamed one by its class and its place
// among its parent's children.
QString caminho(const QWidget& form, const QWidget* w)
{
    // Climbs from the control to the form and prepends each name, so the outermost comes first.
    // The form itself is left out: asked for the form, the loop does not run and the path is
    // empty.
    QStringList partes;
    for (const QWidget* c = w; c && c != &form; c = c->parentWidget()) {
        QString nome = c->objectName();
        if (nome.isEmpty()) {
            const QObject* pai = c->parent();
            // "QFrame#3" is the fourth child of its parent. The index counts every QObject child,
            // layouts and actions too, so adding one of those before the widget changes its name
            // here.
            nome = QString::fromLatin1(c->metaObject()->className()) + u'#'
                   + QString::number(pai ? pai->children().indexOf(const_cast<QWidget*>(c)) : 0);
        }
        partes.prepend(nome);
    }
    return partes.join(u'/');
}

void descreve(const QWidget& form, const QWidget* w, int nivel, QStringList& linhas)
{
    // Two spaces for each level; only the last part of the path is shown, as the indentation
    // already tells the parents.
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
        // count() includes the hidden tabs, so a page P1 with a hidden tab "Dados" still appears,
        // as "P1=Dados(oculta)".
        for (int i = 0; i < t->count(); ++i)
            abas << t->widget(i)->objectName() + u'=' + t->tabText(i) + (t->isTabVisible(i) ? QString() : QStringLiteral("(oculta)"))
                        + (t->isTabEnabled(i) ? QString() : QStringLiteral("(desabilitada)"));
        l += QStringLiteral(" tabs=[%1] current=%2").arg(abas.join(u'|')).arg(t->currentIndex());
    }
    if (w == &form)
        l += QStringLiteral(" windowTitle=\"%1\"").arg(w->windowTitle());
    if (!w->toolTip().isEmpty())
        l += QStringLiteral(" tip=\"%1\"").arg(uma(w->toolTip()));
    // isHidden is the control's own state: on a hidden page the page carries the mark and its
    // controls do not. isEnabled below is inherited, so a disabled group marks its controls as
    // well.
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
    // Layouts, actions and other plain objects are children too; the isWidgetType test drops them
    // and is what makes the static_cast valid.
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
    // The focus chain is a ring, so the walk ends on coming back to the form. It may run through
    // widgets outside the form, which isAncestorOf drops; the mask drops those that take the focus
    // by click alone.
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
    // A form not yet shown has not been given its style and fonts; they must be in place before
    // adjustSize measures it.
    if (!form.isVisible())
        form.ensurePolished();
    // WA_Resized marks a size set explicitly, which is kept; otherwise the form takes the size its
    // layout asks for.
    if (form.size().isEmpty() || !form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    const QPixmap picture = form.grab();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))  // a name may hold the test's folder
        return {};
    // The returned path speaks for the picture alone: a tree that cannot be opened for writing
    // does not change it.
    QFile arvore(QDir(folder).filePath(name + QStringLiteral(".controles.txt")));
    if (arvore.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arvore.write(ArvoreControles(form).toUtf8());
    return picture.save(file, "PNG") ? file : QString();
}

// --- the table of the controls ---

namespace {

// Qt's own parts of a control (a page control's stack, a scroll area's viewport) are not the form's.
bool nomeado(const QWidget* w) { return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")); }

// Climbs past unnamed and "qt_" parents. A page's direct parent is the stack Qt puts inside the
// page control, so the page is reported as sitting in the page control; with no named parent the
// form's name is given.
QString dentroDe(const QWidget& form, const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && p != &form; p = p->parentWidget())
        if (nomeado(p))
            return p->objectName();
    return form.objectName();
}

// The contents of line edits and memos are not taken, so data typed there does not change the
// table.
QString legendaDe(const QWidget* w)
{
    QStringList partes;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        partes << b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(w))
        partes << l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        partes << g->title();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            partes << c->itemText(i);
    if (const auto* t = qobject_cast<const QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i)
            partes << t->widget(i)->objectName() + u'=' + t->tabText(i);
    if (!w->toolTip().isEmpty())
        partes << QStringLiteral("dica: ") + w->toolTip();
    return uma(partes.join(QStringLiteral(" | ")));
}

// The page of a page control the control sits on (null outside every page).
const QWidget* paginaDe(const QWidget* w)
{
    // The nesting is page control, Qt's stack, page, control, so the page is the widget whose
    // parent is the stack. The nearest one wins when page controls are nested, and a page given as
    // w is its own answer.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (const QWidget* pilha = p->parentWidget(); pilha && qobject_cast<const QTabWidget*>(pilha->parentWidget())
                                                      && pilha->objectName() == u"qt_tabwidget_stackedwidget")
            return p;
    return nullptr;
}

}  // namespace

QStringList TabelaDeControles(QWidget& form)
{
    QStringList t{QStringLiteral("[controles]")};
    // The four texts go in through one arg call, so a "%1" inside a caption is not replaced.
    // trimmed removes the space left at the end by an empty caption.
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (nomeado(w))
            t << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(w->metaObject()->className()), w->objectName(), dentroDe(form, w), legendaDe(w)).trimmed();
    // The focus chain by page: the controls outside the pages, then each page's own.
    QList<const QWidget*> paginas;
    QMap<const QWidget*, QStringList> ordem;
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain()) {
        if (!nomeado(w) || !(w->focusPolicy() & Qt::TabFocus) || !form.isAncestorOf(w))
            continue;
        const QWidget* p = paginaDe(w);
        // The map sorts by pointer, which changes from run to run; paginas keeps the order in
        // which the chain first meets each page. The null key stands for the controls outside the
        // pages.
        if (!ordem.contains(p))
            paginas << p;
        ordem[p] << w->objectName();
    }
    // Only null sorts before the rest, and the stable sort leaves the others as they were: P2,
    // null, P1 becomes null, P2, P1.
    std::stable_sort(paginas.begin(), paginas.end(), [](const QWidget* a, const QWidget* b) { return !a && b; });
    for (const QWidget* p : paginas)
        t << (p ? QStringLiteral("[ordem %1]").arg(p->objectName()) : QStringLiteral("[ordem]")) << ordem[p];
    return t;
}

QStringList LeTabelaDeControles(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList t;
    // Kept lines are not trimmed, so a stray space in the data file counts as a difference. An
    // unreadable file gives an empty list, which never equals a form's table, as that has at least
    // "[controles]".
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!linha.startsWith(u'#') && !linha.trimmed().isEmpty())
            t << linha;
    return t;
}

QString ComparaTabelaDeControles(QWidget& form, const QString& arquivo, const QString& nome)
{
    const QStringList esperada = LeTabelaDeControles(arquivo);
    const QStringList atual = TabelaDeControles(form);
    if (atual == esperada)
        return QString();
    // The table the form gives, to be compared with the data file line by line.
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/testes"));
    const QString escrita = QStringLiteral(KORVU_BINARY_DIR "/testes/%1").arg(nome);
    QFile f(escrita);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text))
        f.write((atual.join(u'\n') + u'\n').toUtf8());
    // When one table is the beginning of the other, i stops at the end of the shorter and its side
    // of the message is empty. The number counts table lines, so comments and blank lines of the
    // data file are not in it; it matches the line in the written table.
    int i = 0;
    while (i < atual.size() && i < esperada.size() && atual[i] == esperada[i])
        ++i;
    return QStringLiteral("linha %1: %2\n em vez disso: %3\n (a tabela do formulário: %4)")
        .arg(i + 1)
        .arg(i < esperada.size() ? esperada[i] : QString(), i < atual.size() ? atual[i] : QString(), escrita);
}
