// Main of the Qt test executables (korvu_add_qt_test): one application object for the whole run,
// as real runs have it (exceptions of event handlers go to the installed exception handler),
// on the offscreen platform unless QT_QPA_PLATFORM says otherwise, and a strict scripted dialog
// service underneath every test, so that a dialog nobody expected (an OK box too) fails the
// test loudly instead of waiting for a click. Tests install their own service with
// ScopedDialogService.

#include "platform/ui/Dialogs.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/ScriptedDialogService.h"

#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    ScriptedDialogService noDialogs;
    noDialogs.SetAcknowledgeOkOnly(false);
    SetDialogService(&noDialogs);
    const int result = RUN_ALL_TESTS();
    SetDialogService(nullptr);
    return result;
}
