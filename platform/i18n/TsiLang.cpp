/*
 * Keeps a form's texts per language and writes those of the active language to its components.
 * Registered captions, hints and properties are applied at once and again on each language switch,
 * while strings are only looked up when asked for. The language comes from the linked dispatcher's
 * signal or from a direct call. Translators made without a dispatcher share a static list, through
 * which they are relinked when the default changes.
 */
#include "platform/i18n/TsiLang.h"

#include "platform/i18n/TsiLangDispatcher.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QVariant>
#include <QWidget>

namespace {

QList<TsiLang*>& followers()
{
    static QList<TsiLang*> list;
    return list;
}

}  // namespace

TsiLang::TsiLang(QObject* form, TsiLangDispatcher* dispatcher) : QObject(form), form_(form)
{
    // Must be set before SetDispatcher runs, which reads it to tell a followed default from a
    // caller's choice.
    followsDefault_ = dispatcher == nullptr;
    if (followsDefault_)
        followers().append(this);
    SetDispatcher(dispatcher ? dispatcher : TsiLangDispatcher::Default());
}

TsiLang::~TsiLang()
{
    if (followsDefault_)
        followers().removeOne(this);
}

void TsiLang::DefaultDispatcherChanged(TsiLangDispatcher* dispatcher)
{
    // Walks a copy because SetDispatcher can remove entries from the list.
    const QList<TsiLang*> copy = followers();
    for (TsiLang* lang : copy) {
        lang->SetDispatcher(dispatcher);
    }
}

void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher)
{
    // A dispatcher chosen by the caller ends the following of the default.
    if (followsDefault_ && dispatcher != TsiLangDispatcher::Default()) {
        followsDefault_ = false;
        followers().removeOne(this);
    }
    // Without this the former dispatcher would go on switching the form as well.
    if (link_)
        disconnect(link_);
    dispatcher_ = dispatcher;
    // Unlinked, the translator keeps its language and the texts already shown.
    if (!dispatcher)
        return;
    link_ = connect(dispatcher, &TsiLangDispatcher::ActiveLanguageChanged, this, &TsiLang::SetActiveLanguage);
    // The signal tells only of later changes, so the present language is fetched here.
    SetActiveLanguage(dispatcher->ActiveLanguage());
}

void TsiLang::SetActiveLanguage(int language)
{
    if (language < 1 || language > TsiLangDispatcher::LanguageCount || language == active_)
        return;
    active_ = language;
    Translate();
}

void TsiLang::AddCaption(const QString& objectName, const QStringList& texts)
{
    AddProperty(objectName, QByteArray(), texts);
}

void TsiLang::AddHint(const QString& objectName, const QStringList& texts)
{
    AddProperty(objectName, QByteArrayLiteral("toolTip"), texts);
}

void TsiLang::AddProperty(const QString& objectName, const QByteArray& property, const QStringList& texts)
{
    for (Entry& e : entries_) {
        // Name and property together are the key: a caption and a hint of one component are two
        // entries, and registering either again replaces its texts.
        if (e.ObjectName == objectName && e.Property == property) {
            e.Texts = texts;
            // Does nothing if the component does not exist yet; a later Translate reaches it.
            apply(e);
            return;
        }
    }
    entries_.append({objectName, property, texts});
    apply(entries_.last());
}

void TsiLang::AddString(const QString& id, const QStringList& texts)
{
    for (auto& s : strings_) {
        if (s.first == id) {
            s.second = texts;
            return;
        }
    }
    strings_.append({id, texts});
}

QString TsiLang::GetText(const QString& id) const
{
    for (const auto& s : strings_)
        if (s.first == id)
            return textOf(s.second);
    return QString();
}

// The id comes back only when it was never registered; one registered with an empty list gives an
// empty text.
QString TsiLang::GetTextOrDefault(const QString& id) const
{
    for (const auto& s : strings_)
        if (s.first == id)
            return textOf(s.second);
    return id;
}

void TsiLang::Translate()
{
    for (const Entry& e : entries_)
        apply(e);
}

QString TsiLang::textOf(const QStringList& texts) const
{
    if (texts.isEmpty())
        return QString();
    // With {"Sim", "Sí"} and language 3, index is 2, past the end, so the lookup falls through to
    // the one by Portuguese text.
    const int index = active_ - 1;
    if (index < texts.size() && !texts.at(index).isEmpty())
        return texts.at(index);
    if (active_ == 1 || texts.first().isEmpty())
        return texts.first();
    // Left empty here: the active language's Qt translator may have it; else Portuguese.
    const char* context = form_ ? form_->metaObject()->className() : "TsiLang";
    // The form's class name is the context and the Portuguese text the key; Qt returns the key
    // itself when no installed translator knows it.
    return QCoreApplication::translate(context, texts.first().toUtf8().constData());
}

QObject* TsiLang::find(const QString& objectName) const
{
    if (!form_)
        return nullptr;
    // The form's own name is tried before its children. The child search is recursive and returns
    // one object, so of several sharing a name only one gets the text.
    if (objectName.isEmpty() || form_->objectName() == objectName)
        return form_;
    return form_->findChild<QObject*>(objectName);
}

void TsiLang::apply(const Entry& entry) const
{
    QObject* target = find(entry.ObjectName);
    if (!target)
        return;
    const QString text = textOf(entry.Texts);
    if (!entry.Property.isEmpty()) {
        // A property the class does not declare becomes a dynamic one, with no error.
        target->setProperty(entry.Property.constData(), text);
        return;
    }
    // Tested first because a label used as a window has a "text" too, which would otherwise take
    // the title.
    if (target->isWidgetType() && static_cast<QWidget*>(target)->isWindow()) {
        target->setProperty("windowTitle", text);
        return;
    }
    const QMetaObject* meta = target->metaObject();
    // The order matters: every widget has a windowTitle, so trying it earlier would leave a
    // button's or group box's visible caption unchanged.
    for (const char* name : {"text", "title", "windowTitle"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable()) {
            meta->property(index).write(target, text);
            return;
        }
    }
}
