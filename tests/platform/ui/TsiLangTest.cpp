/*
 * Runs TsiLang against real Qt widgets and checks how a form's captions, hints and string
 * constants follow the active language. Texts are registered under component object names or
 * constant names, and a switch reaches the form either through a TsiLangDispatcher or by a call on
 * the TsiLang itself. The default dispatcher is process-wide state, so a test that sets it must
 * clear it or let its dispatcher be destroyed before the next test starts. The form fixture and
 * the registered texts are shared, and their empty entries drive the fallback checks.
 */
#include "platform/i18n/TsiLang.h"
#include "platform/i18n/TsiLangDispatcher.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A small form as a base form builds it: named, parent-owned components.
struct Form {
    // The object names are the keys under which the texts are registered, so they must match them
    // exactly. The dialog's own name leads to its window title.
    Form()
    {
        form.setObjectName("F_DetailGrid5");
        B_Sair = new QPushButton("&Sair", &form);
        B_Sair->setObjectName("B_Sair");
        Label1 = new QLabel("Nome", &form);
        Label1->setObjectName("Label1");
        GroupBox1 = new QGroupBox("Dados", &form);
        GroupBox1->setObjectName("GroupBox1");
        Sair1 = new QAction("&Sair", &form);
        Sair1->setObjectName("Sair1");
    }
    QDialog form;
    QPushButton* B_Sair;
    QLabel* Label1;
    QGroupBox* GroupBox1;
    QAction* Sair1;
};

// Each list runs in dispatcher order: Portuguese, Spanish, English, for languages 1 to 3. The
// empty entries are deliberate: they make a lookup fall back to the first text. The action's
// "E&xit" differs from the button's "&Exit", so a mix-up of the two English captions would show.
void registerTexts(TsiLang& lang)
{
    lang.AddCaption("F_DetailGrid5", {"Detalhe", "Detalle", "Detail"});
    lang.AddCaption("B_Sair", {"&Sair", "&Salir", "&Exit"});
    lang.AddHint("B_Sair", {"Fechar a janela", "", "Close the window"});
    lang.AddCaption("Label1", {"Nome", "Nombre", ""});
    lang.AddCaption("GroupBox1", {"Dados", "Datos", "Data"});
    lang.AddCaption("Sair1", {"&Sair", "&Salir", "E&xit"});
    lang.AddString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    lang.AddString("IDS_1", {"Dados alterados. Deseja gravar o registro?", "", ""});
}

TEST(TsiLang, SwitchesEveryComponentWithTheDispatcherAndBack)
{
    struct Row {
        int language;
        QString title, button, hint, label, group, action, ids0, ids1;
    };
    // Language 1 is already active at the start, so the rows begin at 3 and end at 1 to prove the
    // way back. In row 2 the hint stays "Fechar a janela" because its Spanish text is empty; in
    // row 3 the label stays "Nome" for the same reason.
    const Row rows[] = {
        {3, "Detail", "&Exit", "Close the window", "Nome", "Data", "E&xit", "Do you delete record?",
         "Dados alterados. Deseja gravar o registro?"},
        {2, "Detalle", "&Salir", "Fechar a janela", "Nombre", "Datos", "&Salir", "Desea borrar el registro?",
         "Dados alterados. Deseja gravar o registro?"},
        {1, "Detalhe", "&Sair", "Fechar a janela", "Nome", "Dados", "&Sair", "Deseja excluir registro?",
         "Dados alterados. Deseja gravar o registro?"},
    };
    TsiLangDispatcher dispatcher;
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
    EXPECT_EQ(TsiLangDispatcher::LangNames(), (QStringList{"Portuguese", "Spanish", "English"}));
    Form f;
    auto* lang = new TsiLang(&f.form, &dispatcher);
    registerTexts(*lang);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        ASSERT_TRUE(dispatcher.SetActiveLanguage(row.language));
        EXPECT_EQ(lang->ActiveLanguage(), row.language);
        EXPECT_EQ(f.form.windowTitle(), row.title);
        EXPECT_EQ(f.B_Sair->text(), row.button);
        EXPECT_EQ(f.B_Sair->toolTip(), row.hint);
        EXPECT_EQ(f.Label1->text(), row.label);
        EXPECT_EQ(f.GroupBox1->title(), row.group);
        EXPECT_EQ(f.Sair1->text(), row.action);
        EXPECT_EQ(lang->GetTextOrDefault("IDS_0"), row.ids0);
        EXPECT_EQ(lang->GetText("IDS_1"), row.ids1);
    }
}

// An unregistered constant gives an empty string from one lookup and its own name from the other.
// The null dispatcher shows that neither lookup needs one.
TEST(TsiLang, UnknownConstants)
{
    Form f;
    TsiLang lang(&f.form, nullptr);
    EXPECT_EQ(lang.GetText("IDS_9"), QString());
    EXPECT_EQ(lang.GetTextOrDefault("IDS_9"), QStringLiteral("IDS_9"));
}

TEST(TsiLangDispatcher, RefusesLanguagesOutsideItsList)
{
    TsiLangDispatcher dispatcher;
    // Counts change signals over the whole test: the first switch to 3 gives one, and the three
    // refused values and the repeated 3 must add none.
    int notices = 0;
    QObject::connect(&dispatcher, &TsiLangDispatcher::ActiveLanguageChanged, [&](int) { ++notices; });
    ASSERT_TRUE(dispatcher.SetActiveLanguage(3));
    for (int bad : {0, 4, -1}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dispatcher.SetActiveLanguage(bad));
        EXPECT_EQ(dispatcher.ActiveLanguage(), 3);
    }
    EXPECT_TRUE(dispatcher.SetActiveLanguage(3));  // same language: no notice
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(dispatcher.property("ActiveLanguage").toInt(), 3);
}

TEST(TsiLang, FormOpenedAfterTheSwitchComesUpInTheActiveLanguage)
{
    TsiLangDispatcher dispatcher;
    dispatcher.SetActiveLanguage(3);
    TsiLangDispatcher::SetDefault(&dispatcher);
    Form f;
    auto* lang = new TsiLang(&f.form);  // the default dispatcher
    EXPECT_EQ(lang->Dispatcher(), &dispatcher);
    // No Translate call follows: the button already exists, so registering its caption is enough
    // to apply the active language.
    registerTexts(*lang);
    EXPECT_EQ(f.B_Sair->text(), QStringLiteral("&Exit"));
    // The default must not stay set to a local dispatcher, and the next test asserts that it
    // starts out null.
    TsiLangDispatcher::SetDefault(nullptr);
}

// The module's dialogs are made before its dispatcher: they link to it when it becomes the default.
TEST(TsiLang, FormMadeBeforeTheDefaultDispatcherFollowsIt)
{
    ASSERT_EQ(TsiLangDispatcher::Default(), nullptr);
    // Two forms are needed: one without a dispatcher, waiting for a default, and one tied to its
    // own, which a new default must leave alone.
    Form early, own;
    auto* lang = new TsiLang(&early.form);
    registerTexts(*lang);
    EXPECT_EQ(lang->Dispatcher(), nullptr);
    TsiLangDispatcher mine;
    auto* ownLang = new TsiLang(&own.form, &mine);
    registerTexts(*ownLang);
    {
        // The inner block ends this dispatcher's life while the form lives on, which is what the
        // checks after it depend on.
        TsiLangDispatcher module;
        module.SetActiveLanguage(3);
        TsiLangDispatcher::SetDefault(&module);
        EXPECT_EQ(lang->Dispatcher(), &module);
        EXPECT_EQ(early.B_Sair->text(), QStringLiteral("&Exit"));
        EXPECT_EQ(ownLang->Dispatcher(), &mine);  // a dispatcher of its own stays
        EXPECT_EQ(own.B_Sair->text(), QStringLiteral("&Sair"));
        module.SetActiveLanguage(2);
        EXPECT_EQ(early.B_Sair->text(), QStringLiteral("&Salir"));
    }
    // The module's dispatcher gone (LibExit): unlinked, and the next one is followed again.
    EXPECT_EQ(lang->Dispatcher(), nullptr);
    TsiLangDispatcher next;
    // A new dispatcher starts in language 1, so adopting it turns the caption from the Spanish
    // left by the previous one back to Portuguese.
    TsiLangDispatcher::SetDefault(&next);
    EXPECT_EQ(lang->Dispatcher(), &next);
    EXPECT_EQ(early.B_Sair->text(), QStringLiteral("&Sair"));
    TsiLangDispatcher::SetDefault(nullptr);
}

// Registering a caption reaches only components that exist by then. The button made later keeps
// its constructor text until Translate goes over the form again. Spanish is used because the other
// two captions equal that text and would prove nothing.
TEST(TsiLang, ComponentCreatedAfterItsTextsIsReachedByTranslate)
{
    TsiLangDispatcher dispatcher;
    dispatcher.SetActiveLanguage(2);
    QDialog form;
    TsiLang lang(&form, &dispatcher);
    lang.AddCaption("B_OK", {"&OK", "&Aceptar", "&OK"});
    auto* ok = new QPushButton("&OK", &form);
    ok->setObjectName("B_OK");
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    lang.Translate();
    EXPECT_EQ(ok->text(), QStringLiteral("&Aceptar"));
}

TEST(TsiLang, OutlivesItsDispatcherAndCanBeUnlinked)
{
    Form f;
    auto dispatcher = std::make_unique<TsiLangDispatcher>();
    TsiLangDispatcher::SetDefault(dispatcher.get());
    auto* lang = new TsiLang(&f.form, dispatcher.get());
    registerTexts(*lang);
    // Destroying the dispatcher must clear both the form's link and the default pointer. The
    // TsiLang then still switches by itself.
    dispatcher.reset();
    EXPECT_EQ(lang->Dispatcher(), nullptr);
    EXPECT_EQ(TsiLangDispatcher::Default(), nullptr);
    lang->SetActiveLanguage(2);
    EXPECT_EQ(f.B_Sair->text(), QStringLiteral("&Salir"));

    TsiLangDispatcher other;
    lang->SetDispatcher(&other);  // takes the dispatcher's language at once
    EXPECT_EQ(f.B_Sair->text(), QStringLiteral("&Sair"));
    lang->SetDispatcher(nullptr);
    // After the unlinking this change must not reach the form, so the caption stays Portuguese.
    other.SetActiveLanguage(3);
    EXPECT_EQ(f.B_Sair->text(), QStringLiteral("&Sair"));
}

// Stands for a compiled .qm of the Spanish texts.
class SpanishTexts : public QTranslator {
public:
    // A QTranslator with no loaded file reports itself empty; this one holds its texts in code and
    // has to say otherwise.
    bool isEmpty() const override { return false; }
    // The context is the form's class name and the source is the Portuguese text. A null string
    // means "no translation here" and lets the lookup go on to its fallback.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "QDialog" && QByteArray(source) == "Fechar a janela")
            return QStringLiteral("Cerrar la ventana");
        if (QByteArray(context) == "QDialog" && QByteArray(source) == "Dados alterados. Deseja gravar o registro?")
            return QStringLiteral("Desea gravar el registro?");
        return QString();
    }
};

TEST(TsiLang, EmptyTextsComeFromTheActiveLanguagesTranslator)
{
    TsiLangDispatcher dispatcher;
    SpanishTexts spanish;
    // The translator belongs to language 2 alone. Both texts checked through it have an empty
    // Spanish entry, so the Spanish wording can only come from here.
    dispatcher.SetTranslator(2, &spanish);
    Form f;
    auto* lang = new TsiLang(&f.form, &dispatcher);
    registerTexts(*lang);
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(f.B_Sair->toolTip(), QStringLiteral("Cerrar la ventana"));
    EXPECT_EQ(lang->GetText("IDS_1"), QStringLiteral("Desea gravar el registro?"));
    EXPECT_EQ(f.B_Sair->text(), QStringLiteral("&Salir"));  // the form's own text first
    dispatcher.SetActiveLanguage(3);  // English has no translator: the Spanish one is gone
    EXPECT_EQ(lang->GetText("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(f.B_Sair->toolTip(), QStringLiteral("Close the window"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Nome"));
}

}  // namespace
