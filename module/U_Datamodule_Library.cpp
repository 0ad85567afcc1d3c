/*
 * Sets up the database connection, language dispatcher and grid localizer that the module shares,
 * and prepares each new database session. The constructor fills the connection with default
 * parameters, publishes the dispatcher and localizer as the current ones, then loads the
 * translations. ModuloDBSync later replaces the parameters with those of the host's session and
 * calls AplicaIdioma with its language. The dispatcher's signal carries a language change on to
 * the localizer.
 */
#include "module/U_Datamodule_Library.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TcxLocalizer.h"
#include "platform/i18n/TraducaoQt.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

// Null before the load and again after ModuloLibExit; ModuloDBSync tests it to decide whether the
// main block must run again.
TDataModule_Library* DataModule_Library = nullptr;

namespace {

// Driver options of the design-time parameter list; server alias, user and password of a
// connection of its own come from the deployment's settings.
QStringList designTimeParams()
{
    // Defaults only: ModuloDBSync overwrites the whole list, so an option set here does not
    // survive the hand-over of the host's connection.
    QStringList p = {
        QStringLiteral("NET PROTOCOL=TNS"),          QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),       QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),         QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),      QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),           QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),         QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),     QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),            QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),            QStringLiteral("DEFAULT COMPANY=1"),
    };
    p << QStringLiteral("SERVER NAME=") + DeploymentSetting(QStringLiteral("SERVER_NAME"));
    p << QStringLiteral("USER NAME=") + DeploymentSetting(QStringLiteral("USER_NAME"), QStringLiteral("KORVU"));
    const QString password = DeploymentSetting(QStringLiteral("PASSWORD"));
    // An empty setting adds no PASSWORD entry at all, instead of one with a blank value.
    if (!password.isEmpty())
        p << QStringLiteral("PASSWORD=") + password;
    return p;
}

}  // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner),
      Database1(new TDatabase(this)),
      siLangDispatcher_Main(new TsiLangDispatcher(this)),
      cxLocalizer(new TcxLocalizer(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->DatabaseName = QStringLiteral("Data_Base");
    Database1->DriverName = QStringLiteral("ORACLE");
    Database1->LoginPrompt = false;
    Database1->SessionName = QStringLiteral("Default");
    Database1->Params = designTimeParams();
    Database1->AfterConnect = [this](TDatabase* sender) { Database1AfterConnect(sender); };
    TsiLangDispatcher::SetDefault(siLangDispatcher_Main);
    TcxLocalizer::SetCurrent(cxLocalizer);
    // With cxLocalizer as the context object, Qt drops this connection when the localizer is
    // destroyed.
    connect(siLangDispatcher_Main, &TsiLangDispatcher::ActiveLanguageChanged, cxLocalizer,
            [this](int idioma) { cxLocalizer->SelectLanguage(idioma); });
    // Language 3, English, gets no translator because Qt's built-in texts are already English.
    CarregaTraducaoQt(1, QStringLiteral("pt_BR"));
    CarregaTraducaoQt(2, QStringLiteral("es"));
    try {
        DataModuleCreate();
    } catch (const Exception& e) {
        // The data module is created all the same, without the translation.
        MessageDlg(e.Message, mtError, TMsgDlgButtons(mbOK));
    }
}

// The body runs before QObject deletes the children, so the pointers can still be compared. Each
// global is cleared only if it still points to this object's own instance; one registered later by
// someone else stays.
TDataModule_Library::~TDataModule_Library()
{
    if (TsiLangDispatcher::Default() == siLangDispatcher_Main)
        TsiLangDispatcher::SetDefault(nullptr);
    if (TcxLocalizer::Current() == cxLocalizer)
        TcxLocalizer::SetCurrent(nullptr);
}

void TDataModule_Library::CarregaTraducaoQt(int idioma, const QString& locale)
{
    auto* translator = new TTraducaoQt(this);
    if (!translator->Carrega(QLocale(locale)))
        qInfo().noquote() << "Tradução do Qt" << locale << "não encontrada em" << QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                          << "- os diálogos do Qt ficam em inglês nesse idioma";
    // A failed load above is only logged; whether the translator holds any text decides if the
    // dispatcher receives it.
    if (translator->isEmpty()) {
        delete translator;
        return;
    }
    siLangDispatcher_Main->SetTranslator(idioma, translator);
}

void TDataModule_Library::AplicaIdioma(int idioma)
{
    // Valid numbers run from 1 to LanguageCount; 0 or LanguageCount + 1 ends as 1.
    if (idioma < 1 || idioma > TsiLangDispatcher::LanguageCount) {
        qWarning().noquote() << "Idioma" << idioma << "desconhecido no parâmetro LANGUAGE; usado o português (1)";
        idioma = 1;
    }
    siLangDispatcher_Main->SetActiveLanguage(idioma);
    // Selected directly too, so the localizer follows even if the dispatcher signals no change.
    if (cxLocalizer->Active)
        cxLocalizer->SelectLanguage(idioma);
}

QString TDataModule_Library::HostFolder()
{
    // A host without an application object loads the module too: the program is then found
    // through the process itself.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Resolves the link to the executable and drops its file name: /opt/app/host gives /opt/app.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

void TDataModule_Library::Database1AfterConnect(TDatabase* sender)
{
    // One query for the three statements, freed also when one fails.
    TQuery q;
    q.DatabaseName = sender->DatabaseName;
    // The role password is a deployment setting; it travels only in this statement.
    q.SetSQL({QStringLiteral("SET ROLE KORVU_USER IDENTIFIED BY") + u' ' +
              DeploymentSetting(QStringLiteral("ROLE_PASSWORD"))});
    q.ExecSQL();
    q.SetSQL({QStringLiteral("BEGIN KORVU.SET_NLS_PARAMETERS; END;")});
    q.ExecSQL();
    double empresa = 1;
    // A missing or non-numeric DEFAULT COMPANY selects company 1; the text "7" binds 7.
    if (!TryStrToFloat(sender->ParamValue(QStringLiteral("DEFAULT COMPANY")), empresa))
        empresa = 1;
    q.SetSQL({QStringLiteral("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;")});
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q.ExecSQL();
}

void TDataModule_Library::DataModuleCreate()
{
    // A missing file is no error: the localizer is then neither loaded nor activated here.
    const QString p = QDir(HostFolder()).filePath(TranslationFileName());
    if (QFileInfo::exists(p))
        CarregaTraducao(p);
}

void TDataModule_Library::CarregaTraducao(const QString& fileName)
{
    cxLocalizer->LoadFromFile(fileName);
    const int n = cxLocalizer->LanguageCount();
    // Picks the second language when there is one: 0 languages give -1, 1 gives 0, 3 give 1.
    cxLocalizer->LanguageIndex = n == 0 ? -1 : std::min(1, n - 1);
    cxLocalizer->Active = true;
    // Sent last, so that listeners find the index and the active flag already set.
    TcxLocalizer::NotifyChanged();
}

// Switches the company of the open session only. Params keeps its DEFAULT COMPANY, so
// Database1AfterConnect returns to that one on a new connection.
void TDataModule_Library::SetEmpresa(double empresa)
{
    TQuery q;
    q.DatabaseName = Database1->DatabaseName;
    q.SetSQL({QStringLiteral("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;")});
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q.ExecSQL();
}
