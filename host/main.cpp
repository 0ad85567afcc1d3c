#include "host/HostWindow.h"
#include "host/KorvuHost.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessDialogService.h"

#include "platform/ui/GuardedApplication.h"

#include <QApplication>
#include <cstdio>

namespace {

void printLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    KorvuHost::Options options = KorvuHost::ParseArguments(arguments, &error);
    // A command runs headless and needs no display.
    if (!options.args.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvu-host"));
    if (!error.isEmpty()) {
        printLine(error);
        printLine(KorvuHost::Usage());
        return 2;
    }

    HeadlessDialogService headlessDialogs;
    headlessDialogs.SetAnswer(options.yes ? HeadlessDialogService::Answer::Yes : HeadlessDialogService::Answer::No);
    const bool windowed = options.args.isEmpty();
    if (!windowed)
        SetDialogService(&headlessDialogs);

    int rc = 0;
    try {
        KorvuHost host(options);
        host.out = printLine;
        if (windowed) {
            HostWindow window(host);
            window.show();
            rc = app.exec();
        } else {
            rc = host.Run(options.args);
        }
    } catch (const EAbort&) {
        rc = 1;
    } catch (const Exception& e) {
        printLine(QStringLiteral("[Erro] ") + e.Message);
        rc = 1;
    } catch (const std::exception& e) {
        printLine(QStringLiteral("[Erro] ") + QString::fromUtf8(e.what()));
        rc = 1;
    }
    SetDialogService(nullptr);
    return rc;
}
