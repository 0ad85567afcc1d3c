// The base forms: Enter as next control per generation, the exit protocol, the parameter
// dialog and the provider flags of key fields.
#include "framework/C_Consult_Form.h"
#include "framework/C_DetailGrid7.h"
#include "framework/C_Filter.h"
#include "framework/C_Form.h"
#include "framework/C_Form5.h"
#include "framework/C_Global_Form7.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/TcxGridSite.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the Enter keys a control itself receives.
class EnterCounter : public QObject {
public:
    int count = 0;
    // Returns false so that the key still reaches the control: counting must not change the
    // behaviour under test. Return and the keypad's Enter are different Qt keys, and both count.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                ++count;
        }
        return false;
    }
};

enum class Base { Single, Single5, Filter, Global7 };
// The order matters: enterCaseName uses the value as an index into its list of names, so a new
// control needs its name at the same position there.
enum class Control { Edit, Memo, Grid, GridSite };

const char* baseName(Base b)
{
    switch (b) {
    case Base::Single: return "TF_Single_Form";
    case Base::Single5: return "TF_Single_Form5";
    case Base::Filter: return "TFilter";
    case Base::Global7: return "TCF_Global_Form7";
    }
    return "";
}

// Each form class has its own Panel_Client, which QDialog doesn't know, so the panel is handed out
// through `client` before the pointer is narrowed to QDialog. The panel goes away with the
// returned form.
std::unique_ptr<QDialog> makeForm(Base b, QWidget*& client)
{
    switch (b) {
    case Base::Single: {
        auto f = std::make_unique<TF_Single_Form>();
        client = f->Panel_Client;
        return f;
    }
    case Base::Single5: {
        auto f = std::make_unique<TF_Single_Form5>();
        client = f->Panel_Client;
        return f;
    }
    case Base::Filter: {
        auto f = std::make_unique<TFilter>();
        client = f->Panel_Client;
        return f;
    }
    case Base::Global7: {
        auto f = std::make_unique<TCF_Global_Form7>();
        client = f->Panel_Client;
        return f;
    }
    }
    return nullptr;
}

struct EnterCase {
    Base base;
    Control control;
    bool movesOn;      // focus goes to the next control
    bool controlSees;  // the control still receives Enter
};

// A form with: an edit, the control under test, and an edit after it.
struct EnterForm {
    // The three controls are created under the form's client panel and go away with it; the
    // pointers below don't own them.
    std::unique_ptr<QDialog> form;
    QLineEdit* before = nullptr;
    QWidget* control = nullptr;
    QLineEdit* after = nullptr;
    // Two rows by three columns: the column tests rely on 2 being the last column and on there
    // being a second row to move to by mistake.
    QStandardItemModel model{2, 3};
};

// The order of creation matters. Qt's default tab order follows it, so `after` is the next control
// from the one under test. Creating `after` earlier would change where Enter is expected to go.
void build(EnterForm& f, Base base, Control control)
{
    QWidget* client = nullptr;
    f.form = makeForm(base, client);
    auto* layout = new QVBoxLayout(client);
    f.before = new QLineEdit(client);
    layout->addWidget(f.before);
    switch (control) {
    case Control::Edit:
        f.control = new QLineEdit(client);
        break;
    case Control::Memo:
        f.control = new QPlainTextEdit(client);
        break;
    case Control::Grid: {
        auto* grid = new TDBGrid(client);
        grid->setModel(&f.model);
        // Starts at column 0, so that a single Enter is expected to end at column 1.
        grid->setCurrentIndex(f.model.index(0, 0));
        f.control = grid;
        break;
    }
    case Control::GridSite: {
        auto* site = new TcxGridSite(client);
        site->setModel(&f.model);
        site->setCurrentIndex(f.model.index(0, 0));
        f.control = site;
        break;
    }
    }
    layout->addWidget(f.control);
    f.after = new QLineEdit(client);
    layout->addWidget(f.after);
}

// GoogleTest accepts only letters, digits and underscores here, and each name must be unique.
// Base::Single with Control::Memo becomes "TF_Single_Form_Memo".
std::string enterCaseName(const ::testing::TestParamInfo<EnterCase>& info)
{
    static const char* controls[] = {"Edit", "Memo", "Grid", "GridSite"};
    return std::string(baseName(info.param.base)) + "_" + controls[int(info.param.control)];
}

class EnterProtocolTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterProtocolTest, EnterMovesOrStaysAsTheBaseSays)
{
    const EnterCase c = GetParam();
    EnterForm f;
    build(f, c.base, c.control);
    Activate(*f.form);
    f.control->setFocus();
    // Stops here if the control never got the focus, as the checks after the key press would then
    // mean nothing.
    ASSERT_EQ(QApplication::focusWidget(), f.control);
    // Declared after `f`, so it is destroyed first; Qt drops a destroyed filter from the control
    // by itself.
    EnterCounter counter;
    f.control->installEventFilter(&counter);

    QTest::keyClick(f.control, Qt::Key_Return);

    EXPECT_EQ(QApplication::focusWidget() == f.after, c.movesOn);
    EXPECT_EQ(counter.count == 1, c.controlSees);
    // An empty memo that handles Return holds exactly one line break, so this shows that the key
    // took effect and wasn't merely delivered. A memo that is left must stay empty.
    if (c.control == Control::Memo) {
        EXPECT_EQ(static_cast<QPlainTextEdit*>(f.control)->toPlainText() == QStringLiteral("\n"), c.controlSees);
    }
    if (c.control == Control::Grid) {  // the classic grid moves its column instead
        EXPECT_EQ(static_cast<TDBGrid*>(f.control)->SelectedIndex(), 1);
    }
    f.form->hide();
}

// Each row reads form, control, focus moves on, control receives the key. The two flags are
// opposite in every row: Enter either leaves the control or reaches it, never both. A row with
// equal flags would describe a key that is swallowed or used twice.
INSTANTIATE_TEST_SUITE_P(
    Bases, EnterProtocolTest,
    ::testing::Values(
        // generation 2: only the classic grid keeps Enter; a memo is left
        EnterCase{Base::Single, Control::Edit, true, false}, EnterCase{Base::Single, Control::Memo, true, false},
        EnterCase{Base::Single, Control::Grid, false, true}, EnterCase{Base::Single, Control::GridSite, true, false},
        // generation 5: memos and the newer grid's site keep Enter
        EnterCase{Base::Single5, Control::Edit, true, false}, EnterCase{Base::Single5, Control::Memo, false, true},
        EnterCase{Base::Single5, Control::Grid, false, true}, EnterCase{Base::Single5, Control::GridSite, false, true},
        // parameter dialog: grid and memo
        EnterCase{Base::Filter, Control::Edit, true, false}, EnterCase{Base::Filter, Control::Memo, false, true},
        EnterCase{Base::Filter, Control::Grid, false, true}, EnterCase{Base::Filter, Control::GridSite, true, false},
        // generation 7: grid only
        EnterCase{Base::Global7, Control::Memo, true, false}, EnterCase{Base::Global7, Control::Grid, false, true}),
    enterCaseName);

TEST(EnterProtocol, LastColumnOfAClassicGridWrapsToTheFirst)
{
    EnterForm f;
    build(f, Base::Single, Control::Grid);
    auto* grid = static_cast<TDBGrid*>(f.control);
    Activate(*f.form);
    grid->setFocus();
    // Column 2 is the last of the model's three, so Enter has to go from 2 to 0. The row check
    // rules out a step down to the next row.
    grid->SetSelectedIndex(2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);  // same row
}

TEST(EnterProtocol, OtherKeysPassUnchanged)
{
    EnterForm f;
    // Uses a pair where Enter does move the focus, so the test shows that the form singles out
    // that key and lets letters through to the edit.
    build(f, Base::Single, Control::Edit);
    Activate(*f.form);
    f.control->setFocus();
    QTest::keyClicks(f.control, QStringLiteral("ab"));
    EXPECT_EQ(static_cast<QLineEdit*>(f.control)->text(), QStringLiteral("ab"));
    EXPECT_EQ(QApplication::focusWidget(), f.control);
}

// A derived form that redeclares the exit handler.
class SairProprio : public TF_Single_Form {
public:
    int sairs = 0;
    bool fechar = true;
    // Counts the call before deciding, so a refusal is counted too. The base handler is what
    // closes the form; leaving it out keeps the form open.
    void B_SairClick() override
    {
        ++sairs;
        if (fechar)
            TF_Single_Form::B_SairClick();
    }
};

TEST(ExitProtocol, EscAndTheMenuRunTheDerivedExitHandler)
{
    SairProprio form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    Activate(form);
    // The key goes to the form, not to the button, and must still end in the override.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.sairs, 1);
    EXPECT_FALSE(form.isVisible());

    // Closing only hid the form, so the same object can be shown again; `sairs` therefore runs on
    // from 1 to 2 and then 3.
    Activate(form);
    form.Sair1->trigger();
    EXPECT_EQ(form.sairs, 2);
    EXPECT_FALSE(form.isVisible());

    // A handler that refuses keeps the form open.
    form.fechar = false;
    Activate(form);
    // QDialog by itself closes on Escape. The form staying visible while the count rises shows
    // that the key goes through the handler alone.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.sairs, 3);
    EXPECT_TRUE(form.isVisible());
    form.hide();
}

TEST(ExitProtocol, Generation5ClosesWithItsOwnHint)
{
    TF_Single_Form5 form;
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(form.Sair1->text(), QStringLiteral("&Sair"));
    ASSERT_NE(form.findChild<QWidget*>(QStringLiteral("Panel_Separator_1")), nullptr);
    Activate(form);
    QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST(ConsultForm, HidesChartAndLegendButtons)
{
    TF_Consult_Form form;
    // Children of a form that isn't shown report isVisible() as false, so without this the two
    // checks for hidden buttons would pass whatever the form did.
    Activate(form);
    EXPECT_FALSE(form.b_grafico->isVisible());
    EXPECT_FALSE(form.b_legenda->isVisible());
    EXPECT_TRUE(form.b_imprime->isVisible());
    EXPECT_EQ(form.b_detalhe->toolTip(), QStringLiteral("Exibe detalhes"));
    ASSERT_NE(form.PrintDialog1, nullptr);
    // The dialog must be reachable by its object name as a child of the form and be the same
    // object as the member; showing the form must not open it.
    EXPECT_EQ(form.findChild<QPrintDialog*>(QStringLiteral("PrintDialog1")), form.PrintDialog1);
    EXPECT_FALSE(form.PrintDialog1->isVisible());
    SaveScreenshot(form, QStringLiteral("TF_Consult_Form"));
    form.hide();
}

namespace {
// How many pixels of the button's picture have the given caption colour (within a small distance,
// for anti-aliasing).
int PixelsDaCor(QWidget* w, QColor cor)
{
    // grab() renders the widget into a pixmap, so the count doesn't depend on a real screen.
    const QImage img = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The distance is the sum of the three channel differences. Against navy (0, 0, 128) a
            // pixel (10, 10, 140) gives 10 + 10 + 12 = 32 and counts, while the grey (140, 140,
            // 140) gives 292 and doesn't.
            if (qAbs(c.red() - cor.red()) + qAbs(c.green() - cor.green()) + qAbs(c.blue() - cor.blue()) < 40)
                ++n;
        }
    return n;
}
}  // namespace

// The tool bar's navy captions must not make a disabled button look usable, on screen or in a
// picture taken offscreen.
TEST(ConsultForm, BotaoDesabilitadoDesenhadoCinza)
{
    TF_Consult_Form form;
    Activate(form);
    const QColor navy(0, 0, 128), cinza(0x8c, 0x8c, 0x8c);
    form.b_imprime->setEnabled(true);
    // Finding navy while the button is enabled proves that the measurement works; without it the
    // zero expected below could come from a caption that was never drawn.
    EXPECT_GT(PixelsDaCor(form.b_imprime, navy), 10);
    form.b_imprime->setEnabled(false);
    EXPECT_EQ(PixelsDaCor(form.b_imprime, navy), 0);
    // The caption must still be there in grey: a button drawn without any text would also have no
    // navy pixels.
    EXPECT_GT(PixelsDaCor(form.b_imprime, cinza), 10);
    form.hide();
}

// A form whose destroy handler sees its own components.
class DestroiProprio : public TF_Single_Form {
public:
    // Keeps a reference, so the log must outlive the form; the test reads it after the form is
    // gone.
    explicit DestroiProprio(QStringList& log) : log_(log) {}
    // Reads a component of the form, so it has to run while the components still exist.
    void FormDestroy() override { log_ << B_Sair->text(); }

private:
    QStringList& log_;
};

TEST(DestroyProtocol, AFreedFormRunsItsDestroyHandlerOnce)
{
    QStringList log;
    // QPointer turns null when the form is deleted, which lets the test check the deletion without
    // touching freed memory.
    QPointer<DestroiProprio> form = new DestroiProprio(log);
    form->setAttribute(Qt::WA_DeleteOnClose);  // the close that frees the form
    Activate(*form);
    QTest::keyClick(form.data(), Qt::Key_Escape);
    // The close only schedules the deletion, and no event loop runs here to carry it out, so the
    // pending delete is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // A single entry means the handler ran once, not on the close and again on destruction. It
    // also ran while the object was whole: a virtual call from a base destructor would no longer
    // reach the override.
    EXPECT_EQ(log, QStringList{QStringLiteral("&Sair")});
}

// A parameter dialog: the opener learns from the modal result which button closed it.
class FiltroData : public TFilter {
public:
    QLineEdit* E_Data;
    FiltroData()
    {
        setObjectName(QStringLiteral("FiltroData"));
        auto* layout = new QVBoxLayout(Panel_Client);
        E_Data = new QLineEdit(Panel_Client);
        E_Data->setObjectName(QStringLiteral("E_Data"));
        layout->addWidget(E_Data);
    }
    // Returning without calling the base handler is the refusal: the dialog stays open and the
    // user can correct the field.
    void B_OKClick() override
    {
        if (E_Data->text().isEmpty()) {
            MessageDlg(QStringLiteral("Informe a data!"), mtWarning, mbOK);
            return;
        }
        TFilter::B_OKClick();
    }
};

TEST(FilterDialog, OkChecksBeforeClosingAndCancelCloses)
{
    // Message boxes go to this service, which records their texts, so the warning can't block the
    // test. It is declared before the scope that uses it and so outlives it.
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    FiltroData filtro;
    ScopedFormDriver driver;
    // The steps are queued before the form opens, because ShowModalForm returns only once the
    // dialog has closed. Each step serves one opening, in the order given.
    driver
        .Expect(QStringLiteral("FiltroData"),
                [&](QDialog& form) {
                    QTest::mouseClick(filtro.B_OK, Qt::LeftButton);  // refused: the box, and still open
                    EXPECT_TRUE(form.isVisible());
                    QTest::keyClicks(filtro.E_Data, QStringLiteral("15/12/2026"));
                    QTest::mouseClick(filtro.B_OK, Qt::LeftButton);
                    return form.result();
                })
        .Expect(QStringLiteral("FiltroData"), [&](QDialog& form) {
            QTest::keyClick(filtro.E_Data, Qt::Key_Escape);
            return form.result();
        });
    // In this opening OK is clicked twice: the empty field gives the one warning, then the typed
    // date lets the form close.
    EXPECT_EQ(filtro.ShowModalForm(), mrOk);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Informe a data!")});
    // The second opening uses the same object and leaves by Escape, which must give mrCancel and
    // add no further warning.
    EXPECT_EQ(filtro.ShowModalForm(), mrCancel);
    // Nothing pending means that both openings really ran their steps.
    EXPECT_EQ(driver.Pending(), 0);
}

// The overrides only count and don't call the base, so the test sees that the handlers were
// reached without any of the base's own work running.
class DetalheNovo : public TCF_DetailGrid7 {
public:
    int shows = 0;
    int gravas = 0;
    void FormShow() override { ++shows; }
    void B_GravaClick() override { ++gravas; }
};

TEST(DetailGrid7, NovoRunsTheShowHandlerAgainAndTheMenuMirrorsTheButtons)
{
    DetalheNovo form;
    Activate(form);
    EXPECT_EQ(form.shows, 1);
    // The form is already open, so the second show can only come from the menu item calling the
    // handler again.
    form.Novo1->trigger();
    EXPECT_EQ(form.shows, 2);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(form.gravas, 1);
    EXPECT_EQ(form.B_Novo->toolTip(), QStringLiteral("Gravar e inserir um registro"));
    form.hide();
}

// ---- Provider flags of key fields ----

class ProviderFlagsTest : public ::testing::Test {
protected:
    // Gives each field the same start: update, where and hidden set, key not set, Required true.
    // With bits to lose as well as one to gain, a test can tell an exact assignment from one that
    // only adds flags.
    void SetUp() override
    {
        db.Exec(QStringLiteral("DROP TABLE IF EXISTS KORVU_FIN.FLAGS_TESTE;"
                               "CREATE TABLE KORVU_FIN.FLAGS_TESTE (A INTEGER, B INTEGER, C VARCHAR(10), D VARCHAR(10));"
                               "INSERT INTO KORVU_FIN.FLAGS_TESTE VALUES (1, 2, 'x', 'y');"));
        q.SetSQLText(QStringLiteral("SELECT A, B, C, D FROM KORVU_FIN.FLAGS_TESTE"));
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i) {
            q.Fields(i)->ProviderFlags = pfInUpdate | pfInWhere | pfHidden;
            q.Fields(i)->Required = true;
        }
    }
    // Lists the flags in the order of the SELECT, A to D, so the expected lists below are read by
    // position.
    QList<int> flags() const
    {
        QList<int> out;
        for (int i = 0; i < q.FieldCount(); ++i)
            out << q.Fields(i)->ProviderFlags;
        return out;
    }
    // Declared before the query, so the query is destroyed first, while the database is still
    // there.
    TestDatabase db;
    TQuery q;
};

TEST_F(ProviderFlagsTest, SetFlagKeyMakesTheKeyAndTakesTheRestOutOfTheWhere)
{
    // From the common start, a key field gains pfInKey and loses pfHidden, while any other field
    // loses pfInWhere but keeps pfHidden. With keys A and C the result is key, other, key, other.
    // A name that matches no field raises nothing: no field becomes a key, and all four leave the
    // where.
    const int key = pfInUpdate | pfInWhere | pfInKey;
    const int other = pfInUpdate | pfHidden;
    struct Row {
        const char* name;
        QStringList keys;
        QList<int> expected;
    } rows[] = {
        {"two keys", {QStringLiteral("A"), QStringLiteral("C")}, {key, other, key, other}},
        {"unknown name", {QStringLiteral("Z")}, {other, other, other, other}},
        {"case counts", {QStringLiteral("a")}, {other, other, other, other}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Sets the fields back to the common start, so that no row builds on the flags left by the
        // one before.
        SetUp();
        TCF_Global_Form7::SetFlagKey(&q, r.keys);
        EXPECT_EQ(flags(), r.expected);
    }
}

TEST_F(ProviderFlagsTest, SetFlagFieldSetsExactFlagsAndStopsAtAnUnknownName)
{
    const QList<int> before = flags();
    // An empty list means no fields, not all of them: neither the flags nor Required may change.
    TCF_Global_Form7::SetFlagField(&q, {}, pfHidden);
    EXPECT_EQ(flags(), before);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("A")).Required);

    // The names are handled in order: B is changed, NADA throws, and D is never reached. There is
    // no rollback, so B keeps its new state, with pfInKey as its only flag and Required off.
    EXPECT_THROW(TCF_Global_Form7::SetFlagField(&q, {QStringLiteral("B"), QStringLiteral("NADA"), QStringLiteral("D")},
                                                pfInKey),
                 EDatabaseError);
    EXPECT_EQ(q.FieldByName(QStringLiteral("B")).ProviderFlags, int(pfInKey));
    EXPECT_FALSE(q.FieldByName(QStringLiteral("B")).Required);
    EXPECT_EQ(q.FieldByName(QStringLiteral("D")).ProviderFlags, pfInUpdate | pfInWhere | pfHidden);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("D")).Required);
}

}  // namespace

namespace {
// Lives outside the form because it has to be read after the form is deleted.
int saidasDepoisDoFim = 0;

// A form whose exit handlers read its own members, as the module's forms do.
template <class Base>
class TF_ComSaidas : public Base {
public:
    TF_ComSaidas()
    {
        auto* layout = new QVBoxLayout(this->Panel_Client);
        Edit1 = new QLineEdit(this->Panel_Client);
        DBEdit1 = new TDBEdit(this->Panel_Client);
        layout->addWidget(Edit1);
        layout->addWidget(DBEdit1);
        // Having the form as context isn't enough here: Qt cuts that connection only in ~QObject,
        // after the derived parts are gone. The data edit reports its exit through OnExit instead,
        // so both routes are covered.
        QObject::connect(Edit1, &QLineEdit::editingFinished, this, [this] { Sai(); });
        DBEdit1->OnExit = [this](QObject*) { Sai(); };
    }
    // Runs before the base destructors, so any exit handler they set off finds `vivo` false and is
    // counted.
    ~TF_ComSaidas() override { vivo = false; }
    void Sai()
    {
        if (!vivo)
            ++saidasDepoisDoFim;
    }
    QLineEdit* Edit1;
    TDBEdit* DBEdit1;
    bool vivo = true;
};

// Base can't be deduced from a lambda, so callers name it. A lambda without captures converts to
// the plain function pointer taken here.
template <class Base>
void DestroiComFocoEm(QWidget* (*campo)(TF_ComSaidas<Base>&))
{
    auto* f = new TF_ComSaidas<Base>;
    f->show();
    QApplication::setActiveWindow(f);
    campo(*f)->setFocus();
    // Without the focus in the field, deleting the form would cause no exit, and the test would
    // pass without having tried anything.
    ASSERT_EQ(QApplication::focusWidget(), campo(*f));
    // The form is deleted while still visible, so hiding it and taking the focus away happen
    // inside its destruction.
    delete f;
}
}  // namespace

// Destroying a form hides it and takes the focus from its edit: that edit's exit handler must not
// run on what is left of the form.
TEST(FormDestruicao, SaidasDosCamposNaoRodamNoFormularioDestruido)
{
    // The counter is global, so it starts from zero here; the four calls share it, and a single
    // late exit in any of them fails the test.
    saidasDepoisDoFim = 0;
    DestroiComFocoEm<TF_Single_Form>([](TF_ComSaidas<TF_Single_Form>& f) -> QWidget* { return f.Edit1; });
    DestroiComFocoEm<TF_Single_Form>([](TF_ComSaidas<TF_Single_Form>& f) -> QWidget* { return f.DBEdit1; });
    DestroiComFocoEm<TF_Single_Form5>([](TF_ComSaidas<TF_Single_Form5>& f) -> QWidget* { return f.Edit1; });
    DestroiComFocoEm<TF_Single_Form5>([](TF_ComSaidas<TF_Single_Form5>& f) -> QWidget* { return f.DBEdit1; });
    EXPECT_EQ(saidasDepoisDoFim, 0);
}
