#pragma once

// The fixture of the tests that drive korvu-host's window: the host on a fresh folder (the demo
// database in dados/, the jobs' files in saida/) and its window, not yet shown, so that a test can
// size and place it first; the dialogs are the real widgets.

#include "host/HostWindow.h"
#include "host/KorvuHost.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetDialogService.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class TJanelaHostTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        KorvuHost::Options o;
        o.dbFolder = pasta.filePath(QStringLiteral("dados"));
        o.outputFolder = pasta.filePath(QStringLiteral("saida"));
        QDir().mkpath(o.outputFolder);
        host = std::make_unique<KorvuHost>(o);
        window = std::make_unique<HostWindow>(*host);
    }
    void TearDown() override
    {
        window.reset();
        host.reset();
    }
    void mostraJanela()
    {
        window->show();
        QApplication::processEvents();
    }

    QTemporaryDir pasta;
    ScopedDialogService widgets{WidgetDialogService::Instance()};
    std::unique_ptr<KorvuHost> host;
    std::unique_ptr<HostWindow> window;
};
