#include "module/KorvuFin.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/ExibirFormularioHost.h"
#include "module/U_Datamodule_Library.h"
#include "module/U_Erro.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/i18n/TcxLocalizer.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"
#include "suitedb/SuiteDatabase.h"

#include <QApplication>
#include <QObject>
#include <QStringList>

namespace {
QObject* g_application = nullptr;

// Clears the global, then frees the object.
template <class T>
void Libera(T*& global)
{
    T* object = global;
    global = nullptr;
    delete object;
}
}  // namespace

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
    // The shared dialogs and the error form: hidden top-level windows, freed by LibExit. They
    // need the host's widget application; a program without one gets no forms.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (!F_PesquisaGlobal)
            F_PesquisaGlobal = new TF_PesquisaGlobal();
        if (!F_PesquisaGlobal2)
            F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        if (!F_PesquisaGlobal5Report)
            F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
        if (!F_Erro)
            F_Erro = new TF_Erro();
    }
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library(owner);
    // An allocated text: the settings live in the platform library and outlast this one (a
    // literal's characters would go with the unloaded library).
    FormatSettings().ShortDateFormat = QString::fromLatin1("dd/mm/yyyy");
}

namespace {
// The handler DBSync installed points into this library: LibExit takes it away.
bool g_tratadorInstalado = false;
}  // namespace

void ModuloDBSync(TEngine* handle)
{
    // LibExit ran and the library stayed in the process (another handle on it kept it loaded):
    // the load that the host made again did not run the main block, so it runs here.
    if (!DataModule_Library)
        BlocoPrincipalModulo();
    // Exceptions of the module's form handlers end in the error form.
    g_tratadorInstalado = true;
    SetExceptionHandler([](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
        else
            DefaultExceptionHandler(e);
    });
    TDatabase* db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    db->SetHandle(handle);
    const QString text = ParametrosSessaoBDE();
    db->SetHandle(nullptr);
    db->Params = text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    db->SetHandle(handle);
    const int language = StrToIntDef(db->ParamValue(QStringLiteral("LANGUAGE")), 1);
    DataModule_Library->AplicaIdioma(language);
}

void ModuloLibExit()
{
    // The non-modal forms the exports left open go with the library whose code they run.
    LiberaFormulariosNaoModais();
    Libera(F_PesquisaGlobal);
    Libera(F_PesquisaGlobal2);
    Libera(F_PesquisaGlobal5);
    Libera(F_PesquisaGlobal5Report);
    // The handler DBSync installed goes before the library does, with or without an error form.
    if (g_tratadorInstalado || F_Erro) {
        SetExceptionHandler({});
        g_tratadorInstalado = false;
    }
    Libera(F_Erro);
    Libera(DataModule_Library);
    // The owner of what the load made goes too: a new load makes a new one.
    Libera(g_application);
}

void ModuloEstadoSessao(QStringList* parametros, int* idioma, bool* localizadorAtivo)
{
    if (!DataModule_Library)
        throw Exception(QStringLiteral("O módulo não tem o módulo de dados carregado"));
    if (parametros)
        *parametros = DataModule_Library->Database1->Params;
    if (idioma)
        *idioma = DataModule_Library->siLangDispatcher_Main->ActiveLanguage();
    if (localizadorAtivo)
        *localizadorAtivo = DataModule_Library->cxLocalizer->Active;
}
