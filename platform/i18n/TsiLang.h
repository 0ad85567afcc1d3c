#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "platform/i18n/TsiLangDispatcher.h"

// A form's translator: the texts of the form's components per language, switched when the
// linked dispatcher changes language. Texts are given as {Portuguese, Spanish, English};
// an empty or missing text is looked up in the dispatcher's Qt translator for that language
// and otherwise keeps the Portuguese one.
//
//   siLang_F_DetailGrid5 = new TsiLang(this);                 // links to TsiLangDispatcher::Default()
//   siLang_F_DetailGrid5->AddCaption("B_Sair", {"&Sair", "&Salir", "&Exit"});
//   siLang_F_DetailGrid5->AddHint("B_Sair", {"Fechar a janela", "Cerrar la ventana", "Close the window"});
//   siLang_F_DetailGrid5->AddString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
//   MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), mtConfirmation, mbYes | mbNo);
class TsiLang : public QObject {
    Q_OBJECT

public:
    // form: the owner whose components are found by object name (the form itself by its own
    // object name or by ""). dispatcher nullptr: the default dispatcher, now and whenever another
    // one becomes the default (forms created before the module's dispatcher exists link to it
    // when it is made).
    explicit TsiLang(QObject* form, TsiLangDispatcher* dispatcher = nullptr);
    ~TsiLang() override;

    // Every translator made without a dispatcher of its own links to the new default.
    static void DefaultDispatcherChanged(TsiLangDispatcher* dispatcher);

    void SetDispatcher(TsiLangDispatcher* dispatcher);  // nullptr unlinks
    TsiLangDispatcher* Dispatcher() const { return dispatcher_; }

    int ActiveLanguage() const { return active_; }
    // Switches this translator alone (the dispatcher does it for every linked one).
    void SetActiveLanguage(int language);

    // The caption: window title of a window, else the "text" property (buttons, labels,
    // actions), else "title" (group boxes, menus).
    void AddCaption(const QString& objectName, const QStringList& texts);
    void AddHint(const QString& objectName, const QStringList& texts);  // tool tip
    void AddProperty(const QString& objectName, const QByteArray& property, const QStringList& texts);
    // Text constants the form's code asks for (IDS_0 ...).
    void AddString(const QString& id, const QStringList& texts);

    // The constant in the active language; empty when the id is unknown.
    QString GetText(const QString& id) const;
    // The constant in the active language; the id itself when it is unknown.
    QString GetTextOrDefault(const QString& id) const;

    // Puts every registered text of the active language on its component (components created
    // after their texts were registered are reached here).
    void Translate();

private:
    struct Entry {
        QString ObjectName;
        QByteArray Property;  // empty: caption
        QStringList Texts;
    };
    QString textOf(const QStringList& texts) const;
    void apply(const Entry& entry) const;
    QObject* find(const QString& objectName) const;

    QObject* form_;
    QPointer<TsiLangDispatcher> dispatcher_;
    QMetaObject::Connection link_;
    bool followsDefault_ = false;
    int active_ = 1;
    QList<Entry> entries_;
    QList<QPair<QString, QStringList>> strings_;
};
