/*
 * Checks the widget dialog service by opening real modal dialogs and answering them from a timer.
 * The dialog calls block, so each test first arms whenModal and only then makes the call; the
 * timer fires inside the dialog's own event loop. The action copies what the dialog shows into
 * locals of the test and closes it, and the assertions follow once the call has returned.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs act on the modal dialog once it is up; gives up (closing it) after a few seconds.
void whenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    // The count lives on the heap because the lambda outlives this function and its captured
    // copies are const.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopping before act keeps a nested event loop from running it twice. The timer has
            // no parent and is inside its own signal, so it goes through deleteLater.
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (++*tries > 500) {
            // With a tick every 10 ms, the 501st tick without a modal dialog ends the wait after
            // about five seconds, and act is never called.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Sorted because the order of the buttons in a message box depends on the platform's style.
QStringList buttonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts.append(b->text());
    texts.sort();
    return texts;
}

class WidgetDialogsTest : public ::testing::Test {
protected:
    ScopedDialogService scope{WidgetDialogService::Instance()};
};

TEST_F(WidgetDialogsTest, MessageBoxShowsCaptionTextButtonsAndReturnsTheClick)
{
    QString title, text;
    QStringList buttons;
    QString defaultText;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        buttons = buttonTexts(box);
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("&Não"))
                b->click();
    });
    // MB_DEFBUTTON2 makes the second button, "&Não", the default, which the test reads separately
    // from the click that gives IDNO.
    const int result = MessageBox("Deseja visualizar a planilha?", ".:: Processo Concluído ::.",
                                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(result, IDNO);
    EXPECT_EQ(title, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_EQ(text, QStringLiteral("Deseja visualizar a planilha?"));
    EXPECT_EQ(buttons, (QStringList{"&Não", "&Sim"}));
    EXPECT_EQ(defaultText, QStringLiteral("&Não"));
}

TEST_F(WidgetDialogsTest, TextIsPlainWithItsLineBreaks)
{
    QString text;
    // Starts as rich text so that the plain format checked below can only have come from the box.
    Qt::TextFormat format = Qt::RichText;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        format = box->textFormat();
        box->buttons().first()->click();
    });
    // The angle brackets would be taken for a tag in rich text. The lone \r and the \r\n pair must
    // each become a single \n.
    ShowMessage("<Inserir um Título>\rErro no filtro!\r\nVerifique");
    EXPECT_EQ(text, QStringLiteral("<Inserir um Título>\nErro no filtro!\nVerifique"));
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(WidgetDialogsTest, EscapeAnswersTheCancelButton)
{
    // QDialog turns Escape into reject(). With a Cancel button the answer is mrCancel; with only
    // Yes and No it is mrNo. Each whenModal serves one dialog, hence the second arming.
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, mbYesNoCancel), mrCancel);
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo), mrNo);
}

TEST_F(WidgetDialogsTest, InputDialogReturnsTheTypedText)
{
    whenModal([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Appending to the current value also proves that the dialog opened with the default:
        // "5,00%" becomes "5,00%0". Rejecting it instead returns the default unchanged.
        dialog->setTextValue(dialog->textValue() + "0");
        dialog->accept();
    });
    EXPECT_EQ(InputBox("Condições Especiais", "", "5,00%"), QStringLiteral("5,00%0"));
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(InputBox("Condições Especiais", "", "5,00%"), QStringLiteral("5,00%"));
}

}  // namespace
