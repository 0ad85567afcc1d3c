#include "module/KorvuFin.h"

#include "module/U_Datamodule_Library.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "shared/U_KORVU.h"
#include "suitedb/SuiteDatabase.h"

#include <QObject>
#include <QStringList>

namespace {
QObject* g_application = nullptr;
}

QObject* ModuleApplication()
{
    if (!g_application) {
        g_application = new QObject();
        g_application->setObjectName(QStringLiteral("ModuleApplication"));
    }
    return g_application;
}

void InicializaPlataforma() { suitedb::RegisterDriver(); }

void BlocoPrincipalModulo()
{
    QObject* owner = ModuleApplication();
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library(owner);
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void ModuloDBSync(sqlite3* handle)
{
    TDatabase* db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    db->SetHandle(handle);
    const QString text = ParametrosSessaoBDE();
    db->SetHandle(nullptr);
    db->Params = text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    db->SetHandle(handle);
    const int language = StrToIntDef(db->ParamValue(QStringLiteral("LANGUAGE")), 1);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(language);
}

void ModuloLibExit()
{
    if (DataModule_Library) {
        TDataModule_Library* dm = DataModule_Library;
        DataModule_Library = nullptr;
        delete dm;
    }
}
