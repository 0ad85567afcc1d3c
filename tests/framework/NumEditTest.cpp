// TNumEdit: what the user can type, how the value is read and shown, the range check.
#include "framework/FormDriver.h"
#include "framework/NumEdit.h"
#include "support/FormScreenshot.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with the edit and a second control to leave it for.
struct Janela {
    QDialog window;
    TNumEdit* edit;
    QLineEdit* other;
    Janela()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("NumEdit1"));
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        Activate(window);
        // On entry the edit shows its plain value fully selected, so the first key typed in a test
        // replaces "0,00".
        edit->setFocus();
    }
    // Moving the focus inside the same window is what counts as leaving: the range check runs, and
    // the focus may come straight back to the edit when the value is out of range.
    void leave() { other->setFocus(); }
};

// One row of the typing table: a starting state, the keys, and the text, caret and number of
// refusals they lead to. With caret at -1 the start text is not used.
struct TypingCase {
    const char* name;
    const char* start;  // text before typing ("" keeps the focused value 0,00 selected)
    int caret;          // -1: everything selected
    const char* keys;   // typed one by one; '<' is backspace
    const char* text;   // text afterwards
    int caretAfter;     // -1: not checked
    int refused;        // keys refused with a beep
    // Last and with a default, so that only the rows about an edit without decimals have to give
    // it.
    int decimals = 2;
};

class NumEditTypingTest : public ::testing::TestWithParam<TypingCase> {};

// Builds the starting state, sends the keys one at a time and then compares, so the control sees
// each key with the text and caret the previous one left.
TEST_P(NumEditTypingTest, TypesAsTheControlAllows)
{
    const TypingCase c = GetParam();
    Janela j;
    j.edit->SetDecimals(c.decimals);
    // A caret of 0 or more puts in the start text, even an empty one, which gives a cleared box.
    // -1 keeps the value 0,00 and selects it, so the first key replaces it.
    if (c.caret >= 0) {
        j.edit->setText(QString::fromUtf8(c.start));
        j.edit->setCursorPosition(c.caret);
    } else {
        j.edit->selectAll();
    }
    // Connected after the setup, so it counts only what the keys cause.
    QSignalSpy refused(j.edit, &TNumEdit::KeyRefused);
    for (const char* k = c.keys; *k; ++k) {
        if (*k == '<')
            QTest::keyClick(j.edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(j.edit, QString(QChar::fromLatin1(*k)));
    }
    EXPECT_EQ(j.edit->text(), QString::fromUtf8(c.text));
    if (c.caretAfter >= 0) {
        EXPECT_EQ(j.edit->cursorPosition(), c.caretAfter);
    }
    EXPECT_EQ(refused.count(), c.refused);
}

// The row's name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there, and each name once.
std::string typingName(const ::testing::TestParamInfo<TypingCase>& info) { return info.param.name; }

// With the caret after "12,3", a 5 typed into "12,34" pushes the 4 out and gives "12,35", while at
// the end of the text it is refused. A comma after the 1 of "12345" keeps two of the digits behind
// it, "1,23", and drops the rest. A minus typed anywhere in "12,00" goes to the front and moves
// the caret by one, from 2 to 3. The space in "a b" is refused like the letters, hence three
// beeps.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumEditTypingTest,
    ::testing::Values(
        TypingCase{"AmountWithComma", "", -1, "1234,5", "1234,5", -1, 0},
        TypingCase{"DotIsTheDecimalSeparator", "", -1, "12.3", "12,3", -1, 0},
        TypingCase{"MinusInTheMiddleNegates", "12,00", 2, "-", "-12,00", 3, 0},
        TypingCase{"MinusAgainMakesItPositive", "-12,00", 3, "-", "12,00", 2, 0},
        TypingCase{"MinusOnZeroDoesNothing", "0,00", 1, "-", "0,00", 1, 0},
        TypingCase{"ThirdDecimalAtTheEndBeeps", "12,34", 5, "5", "12,34", 5, 1},
        TypingCase{"ThirdDecimalInsideDropsTheLastDigit", "12,34", 4, "5", "12,35", 5, 0},
        TypingCase{"BackspaceInAFullDecimalPart", "12,34", 4, "<", "12,4", 3, 0},
        TypingCase{"SecondSeparatorJumpsAfterTheFirst", "12,34", 1, ",", "12,34", 3, 0},
        TypingCase{"SeparatorKeepsAtMostDecimalsDigits", "12345", 1, ",", "1,23", 2, 0},
        TypingCase{"NoSeparatorWithoutDecimals", "12", 2, ",", "12", 2, 1, 0},
        TypingCase{"LettersBeep", "12", 2, "a b", "12", 2, 3},
        TypingCase{"NothingBeforeTheMinusSign", "-12,00", 0, "5", "-12,00", 0, 1},
        TypingCase{"MinusInAClearedBoxStartsANegative", "", 0, "-5,5", "-5,5", 4, 0},
        TypingCase{"SeparatorInAClearedBox", "", 0, ",5", ",5", 2, 0}),
    typingName);

TEST(NumEdit, LeavingShowsThousandsSeparatorsAndKeepsTheValue)
{
    Janela j;
    QTest::keyClicks(j.edit, QStringLiteral("1234,5"));
    j.leave();
    EXPECT_DOUBLE_EQ(j.edit->Value(), 1234.5);
    // The edit has two forms of the same value: DisplayText with thousands separators, painted
    // without the focus, and text(), the plain number that is edited.
    EXPECT_EQ(j.edit->DisplayText(), QStringLiteral("1.234,50"));
    j.edit->setFocus();  // editing again: the plain number, all selected
    EXPECT_EQ(j.edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(j.edit->selectedText(), QStringLiteral("1234,50"));
    j.edit->SetShowSeparator(false);
    EXPECT_EQ(j.edit->DisplayText(), QStringLiteral("1234,50"));
    SaveScreenshot(j.window, QStringLiteral("TNumEdit"));
}

TEST(NumEdit, BrazilianFormWhateverTheMachineLocale)
{
    // A default-constructed QLocale is the current default. It is kept and set back at the end,
    // because setDefault affects the whole process and so the tests that follow.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TNumEdit edit;
    edit.SetValue(1234567.891);
    EXPECT_EQ(edit.text(), QStringLiteral("1234567,89"));
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("1.234.567,89"));
    edit.SetDecimals(3);
    // SetValue rounded 1234567.891 to the two decimals in force, so the third digit is gone and
    // shows as 0 when a third decimal is added.
    EXPECT_EQ(edit.text(), QStringLiteral("1234567,890"));
    QLocale::setDefault(previous);
}

// Characters that are no part of a number are skipped, so "a1b2" reads 12. A separator after the
// decimal one is dropped and its digits stay, "1,2,3" as 1.23. Without digits, as in "-" or "",
// the result is 0.
TEST(NumEdit, ParsingTakesDigitsAndTheFirstSeparator)
{
    struct Row {
        const char* text;
        double value;
    } rows[] = {
        {"-", 0},        {"", 0},          {"-0,00", 0},        {"1.234,56", 1234.56}, {"a1b2", 12},
        {"1,2,3", 1.23}, {"-12,5", -12.5}, {"R$ 10,00", 10.0},  {"  7 ", 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_DOUBLE_EQ(TNumEdit::ParseValue(QString::fromUtf8(r.text)), r.value);
    }
}

// A pasted text with letters is no amount: it is refused whole, the value stays.
TEST(NumEdit, PastedTextWithLettersReadsItsDigits)
{
    Janela j;
    j.edit->SetValue(7);
    QApplication::clipboard()->setText(QStringLiteral("abc12,5x"));
    j.edit->selectAll();
    QSignalSpy refused(j.edit, &TNumEdit::KeyRefused);
    QTest::keyClick(j.edit, Qt::Key_V, Qt::ControlModifier);
    // Pasting is stricter than ParseValue, which would pick the digits out of such a text: here
    // the 7 stays.
    EXPECT_DOUBLE_EQ(j.edit->Value(), 7);
    // One refusal for the whole paste, not one for each letter.
    EXPECT_EQ(refused.count(), 1);
}

// A paste is taken only if it can be shown without changing the amount. A single dot before three
// digits separates thousands, so "1.000" is 1000, while "1.5" is refused. With both signs the last
// one marks the decimals, "1,234.56". A third decimal is dropped if it is zero, as in "10,990",
// but "10,999" would need rounding and is refused.
TEST(NumEdit, PastedAmountHoldsExactlyWhatItShows)
{
    struct Row {
        const char* pasted;
        const char* text;     // the edit text afterwards ("" : refused, the text before stays)
        const char* shown;    // painted without the focus
        int64_t cents;
    } rows[] = {
        {"1.000,00", "1000,00", "1.000,00", 100000},
        {"1.000", "1000,00", "1.000,00", 100000},
        {"1.850,5", "1850,50", "1.850,50", 185050},
        {"R$ -1.500,00", "-1500,00", "-1.500,00", -150000},
        {"1,234.56", "1234,56", "1.234,56", 123456},
        {"10,990", "10,99", "10,99", 1099},
        {"10,999", "", "5,00", 500},
        {"1.5", "", "5,00", 500},
        {"abc", "", "5,00", 500},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pasted);
        Janela j;
        j.edit->setObjectName(QStringLiteral("Valor"));
        // A starting amount of 5,00 makes a refusal visible: text, display and value must all
        // still be 5,00 afterwards.
        j.edit->SetValorMoeda(Currency::FromCents(500));
        j.edit->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(r.pasted));
        QSignalSpy refused(j.edit, &TNumEdit::KeyRefused);
        QTest::keyClick(j.edit, Qt::Key_V, Qt::ControlModifier);
        const bool refusal = !*r.text;
        EXPECT_EQ(j.edit->text(), refusal ? QStringLiteral("5,00") : QString::fromUtf8(r.text));
        EXPECT_EQ(refused.count(), refusal ? 1 : 0);
        // Recusa() holds a message only after a refusal. It is empty when the paste was accepted.
        EXPECT_EQ(j.edit->Recusa().isEmpty(), !refusal);
        if (refusal) {
            EXPECT_TRUE(j.edit->Recusa().contains(QStringLiteral("1.234,56"))) << j.edit->Recusa().toStdString();
        }
        j.leave();
        EXPECT_EQ(j.edit->DisplayText(), QString::fromUtf8(r.shown));
        // Compared in whole cents, so a difference hidden by the two decimals on screen would
        // still be found.
        EXPECT_EQ(j.edit->ValorMoeda(), Currency::FromCents(r.cents));
    }
}

TEST(NumEdit, RefusalHintNamesTheLabelOfTheEdit)
{
    Janela j;
    auto* rotulo = new QLabel(QStringLiteral("&Valor:"), &j.window);
    // The hint takes its name from the label that has the edit as buddy. The "&" of the shortcut
    // and the colon are removed, which turns "&Valor:" into "Valor".
    rotulo->setBuddy(j.edit);
    j.edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("10,999"));
    QTest::keyClick(j.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(j.edit->Recusa(), QStringLiteral("Valor inválido em \"Valor\": \"10,999\" tem mais de 2 casas decimais.\n"
                                               "Digite o valor como 1.234,56 (ponto nos milhares, vírgula antes dos decimais)."));
}

// Leaving with 11 in a range of 1 to 10 calls the handler once, brings the focus back and emits no
// Exit. Exit follows only when a value in range lets the focus go.
TEST(NumEdit, OutOfRangeKeepsTheFocusAndCallsTheHandler)
{
    Janela j;
    j.edit->MinValue = 1;
    j.edit->MaxValue = 10;
    int calls = 0;
    j.edit->OnOutOfRange = [&](TNumEdit* sender) {
        EXPECT_EQ(sender, j.edit);
        ++calls;
    };
    QSignalSpy exits(j.edit, &TNumEdit::Exit);
    QTest::keyClicks(j.edit, QStringLiteral("11"));
    j.leave();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(QApplication::focusWidget(), j.edit);
    EXPECT_EQ(exits.count(), 0);
    // Everything is selected again, so the "10" typed next replaces the 11 and is not added to it.
    EXPECT_EQ(j.edit->selectedText(), j.edit->text());

    QTest::keyClicks(j.edit, QStringLiteral("10"));
    j.leave();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(QApplication::focusWidget(), j.other);
    EXPECT_EQ(exits.count(), 1);
}

TEST(NumEdit, AnotherWindowTakingTheFocusIsNoExit)
{
    // A message box of the range handler, a menu or another program: the control keeps its
    // place in the window, so neither the range check nor the exit runs.
    Janela j;
    j.edit->MinValue = 1;
    j.edit->MaxValue = 10;
    int calls = 0;
    j.edit->OnOutOfRange = [&](TNumEdit*) { ++calls; };
    QSignalSpy exits(j.edit, &TNumEdit::Exit);
    QSignalSpy enters(j.edit, &TNumEdit::Enter);
    QTest::keyClicks(j.edit, QStringLiteral("11"));
    // A caret in the middle is the trace to watch: an ordinary entry would select everything and
    // move it.
    j.edit->setCursorPosition(1);
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        SCOPED_TRACE(int(reason));
        // The events are sent by hand because the reason decides: these two mean that the window
        // lost the focus, not the control within it.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(j.edit, &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(j.edit, &in);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(exits.count(), 0);
        EXPECT_EQ(enters.count(), 0);
        EXPECT_EQ(j.edit->text(), QStringLiteral("11"));
        EXPECT_EQ(j.edit->cursorPosition(), 1);
    }
    // A real change of focus afterwards still runs the check on the 11, so the skipped events
    // didn't switch it off.
    j.leave();
    EXPECT_EQ(calls, 1);
}

TEST(NumEdit, ClickingIntoTheControlSelectsEverything)
{
    Janela j;
    j.edit->SetValue(1234.5);
    j.leave();
    // The click brings the focus and also places a caret, which would normally clear the
    // selection. The edit must end up with everything selected all the same.
    QTest::mouseClick(j.edit, Qt::LeftButton, {}, QPoint(4, j.edit->height() / 2));
    EXPECT_TRUE(j.edit->hasFocus());
    EXPECT_EQ(j.edit->selectedText(), QStringLiteral("1234,50"));
    // A second click, in the focused control, places the caret as usual.
    QTest::mouseClick(j.edit, Qt::LeftButton, {}, QPoint(4, j.edit->height() / 2));
    EXPECT_FALSE(j.edit->hasSelectedText());
}

// MinValue and MaxValue are left untouched here. Even -99999 then passes without a call to the
// handler.
TEST(NumEdit, NoRangeWhileBothLimitsAreZero)
{
    Janela j;
    int calls = 0;
    j.edit->OnOutOfRange = [&](TNumEdit*) { ++calls; };
    QTest::keyClicks(j.edit, QStringLiteral("-99999"));
    j.leave();
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(j.edit->Value(), -99999);
}

}  // namespace
