#include "host/HostSaida.h"
#include "host/HostWindow.h"
#include "host/KorvuHost.h"
#include "platform/core/Exception.h"
#include "platform/i18n/TraducaoQt.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessDialogService.h"

#include "platform/ui/GuardedApplication.h"
#include "suitedb/SuiteDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <cstdio>
#include <memory>

namespace {

void printLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// In a headless run a report that would be previewed or printed is saved as a PDF in the
// output folder, and its path is printed.
void saveReportsAsPdf(const QString& folder)
{
    auto save = [folder](const QString& caption) {
        return [folder, caption](TQuickRep& report, QWidget*) {
            QString base = report.ReportTitle.trimmed();
            // Letters (accents too), digits, '-' and '_' stay; anything else becomes '_'.
            static const QRegularExpression unsafe(QStringLiteral("[^\\w-]+"), QRegularExpression::UseUnicodePropertiesOption);
            base.replace(unsafe, QStringLiteral("_"));
            if (base.isEmpty())
                base = QStringLiteral("relatorio");
            // A name of this run: two runs in the same second never write one report over the other.
            TArquivoSaida pdf(folder, base, QStringLiteral(".pdf"));
            report.ExportToPdf(pdf.Caminho());
            pdf.Mantem();
            printLine(u'[' + caption + QStringLiteral("] ") + pdf.Caminho());
        };
    };
    TQuickRep::SetPreviewHandler(save(QStringLiteral("Visualização")));
    TQuickRep::SetPrintHandler(save(QStringLiteral("Impressão")));
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    KorvuHost::Options options = KorvuHost::ParseArguments(arguments, &error);
    // The usage and a refused option need no display: both are answered before the application exists.
    if (!error.isEmpty()) {
        printLine(error);
        printLine(QStringLiteral("Use korvu-host --help para ver as opções."));
        return 2;
    }
    if (options.help) {
        printLine(KorvuHost::Usage());
        return 0;
    }
    // A listing needs no GUI application: no platform plugin, no font set-up, only the process.
    const bool gui = KorvuHost::NeedsGuiApplication(options);
    // A command runs headless and needs no display.
    if (gui && !options.args.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The file chooser writes its dates in the system locale's time format: the chosen language's.
    qputenv("LC_TIME", (LocaleDoIdioma(options.idioma).name() + QStringLiteral(".UTF-8")).toLatin1());
    const std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<GuardedApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvu-host"));
    // Qt's own dialogs (file chooser, standard buttons) speak the language chosen for the module
    // (--idioma: 1 Portuguese, 2 Spanish, 3 English), and their dates follow it.
    const QLocale idioma = LocaleDoIdioma(options.idioma);
    QLocale::setDefault(idioma);
    TTraducaoQt qtbase;
    qtbase.Carrega(idioma);
    if (!qtbase.isEmpty())
        QCoreApplication::installTranslator(&qtbase);

    HeadlessDialogService headlessDialogs;
    headlessDialogs.SetAnswer(options.yes ? HeadlessDialogService::Answer::Yes : HeadlessDialogService::Answer::No);
    const bool windowed = options.args.isEmpty();
    if (!windowed) {
        SetDialogService(&headlessDialogs);
        saveReportsAsPdf(options.outputFolder);
    }

    int rc = 0;
    try {
        KorvuHost host(options);
        host.out = printLine;
        if (windowed) {
            HostWindow window(host);
            window.show();
            rc = QCoreApplication::exec();
        } else {
            rc = host.Run(options.args);
        }
    } catch (const EAbort&) {
        rc = 1;
    } catch (const Exception& e) {
        printLine(QStringLiteral("[Erro] ") + suitedb::MensagemErro(e.Message));
        rc = 1;
    } catch (const std::exception& e) {
        printLine(QStringLiteral("[Erro] ") + QString::fromUtf8(e.what()));
        rc = 1;
    }
    SetDialogService(nullptr);
    return rc;
}
