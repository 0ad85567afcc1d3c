// The language of the session: DBSync's "LANGUAGE" switches the texts of the module's forms,
// of the dialogs created at load and of the grids' column titles (through the grid translation
// file); Qt's own texts follow in Portuguese and Spanish; an unknown language is Portuguese.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBGrid.h"
#include "module/KorvuFin.h"
#include "module/U_Datamodule_Library.h"
#include "module/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A Qt message handler is a plain function pointer that carries no state, so captura collects what
// it receives in this global list.
QStringList g_log;
void captura(QtMsgType, const QMessageLogContext&, const QString& text) { g_log << text; }

class IdiomaTest : public ::testing::Test {
protected:
    // The main block has to run first: it creates DataModule_Library, on which CarregaTraducao is
    // then called. The closing ModuloDBSync hands the module the host's connection; no language
    // row exists yet, so the session starts in language 1.
    void SetUp() override
    {
        BlocoPrincipalModulo();
        host.Exec(QStringLiteral(
            "INSERT INTO temp.INCONSISTENCIA_CONTABILIZACAO VALUES (1, '2026-12-15', 'NF 1001', 'NFE', '1001',"
            " 'Conta contábil não informada');"));
        // The grid translation file: sections by locale id, keys by field name.
        QFile f(dir.filePath(QStringLiteral("traducaodevexpress.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[1046]\nDESCRICAO=Descrição\nESPECIE=Espécie\nDATA=Data\nDOCUMENTO=Documento\n"
                "[1034]\nDESCRICAO=Descripción\nESPECIE=Especie\nDATA=Fecha\nDOCUMENTO=Documento\n"
                "[1033]\nDESCRICAO=Description\nESPECIE=Kind\nDATA=Date\nDOCUMENTO=Document\n");
        // Closing flushes Qt's write buffer. f stays in scope until SetUp ends, so without this
        // CarregaTraducao could read an incomplete file.
        f.close();
        DataModule_Library->CarregaTraducao(f.fileName());
        ModuloDBSync(host.Handle());
    }
    // Runs before the fixture's members are destroyed, so the module is shut down while host and
    // its connection still exist.
    void TearDown() override { ModuloLibExit(); }

    // Changes the language the way a host does: it leaves a row on its own connection and then
    // syncs. DBSync deletes the rows it reads, so the next call finds just the new value.
    void dbsync(const QString& language)
    {
        host.Exec(QStringLiteral("INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*LANGUAGE', '%1', 1)").arg(language));
        ModuloDBSync(host.Handle());
    }

    TestDatabase host{true, QStringLiteral("Host_Base")};
    QTemporaryDir dir;
};

TEST_F(IdiomaTest, FormsDialogsAndGridTitlesSwitchWithTheSessionLanguage)
{
    struct Row {
        const char* language;
        const char* title;
        const char* print;
        const char* exit;
        const char* exitHint;
        const char* description;  // grid title of DESCRICAO
        const char* kind;         // grid title of ESPECIE
        const char* search;       // search dialog 2, created at load
        const char* searchButton;
        const char* qtSave;       // Qt's own standard button
    };
    // Portuguese is also the starting language, so its row proves something only after the Spanish
    // and English ones: the texts must switch back. Language 2 takes its column titles from
    // section [1034], 3 from [1033] and 1 from [1046].
    const Row rows[] = {
        {"2", "Inconsistencias contables", "&Imprime", "&Salir", "Cerrar la pantalla", "Descripción", "Especie",
         "Búsqueda", "&Buscar", "Guardar"},
        {"3", "Accounting inconsistencies", "&Print", "&Exit", "Close the screen", "Description", "Kind", "Search",
         "&Search", "Save"},
        {"1", "Inconsistências Contábeis", "&Imprime", "&Sair", "Fechar a tela", "Descrição", "Espécie", "Pesquisa",
         "&Pesquisar", "Salvar"},
    };
    // One form lives through all the rows, so its texts and column titles must change in place;
    // setting them once at construction would fail from the second row on.
    TF_ProcessarContabilizacaoInconsistencia form;
    QAbstractItemModel* grid = form.DBGrid1->model();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        dbsync(QString::fromLatin1(r.language));
        form.Q_Inconsistencia->Open();  // DBSync closed it
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(r.title));
        EXPECT_EQ(form.B_Imprime->text(), QString::fromUtf8(r.print));
        EXPECT_EQ(form.B_Sair->text(), QString::fromUtf8(r.exit));
        EXPECT_EQ(form.B_Sair->toolTip(), QString::fromUtf8(r.exitHint));
        EXPECT_EQ(grid->headerData(5, Qt::Horizontal).toString(), QString::fromUtf8(r.description));
        EXPECT_EQ(grid->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8(r.kind));
        EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Empresa"));  // not in the file
        ASSERT_NE(F_PesquisaGlobal2, nullptr);
        EXPECT_EQ(F_PesquisaGlobal2->windowTitle(), QString::fromUtf8(r.search));
        EXPECT_EQ(F_PesquisaGlobal2->B_Pesquisa->text(), QString::fromUtf8(r.searchButton));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QString::fromUtf8(r.qtSave));
        form.resize(760, 260);
        SaveScreenshot(form, QStringLiteral("TF_ProcessarContabilizacaoInconsistencia_idioma_") + QString::fromLatin1(r.language));
    }
}

TEST_F(IdiomaTest, AnUnknownLanguageIsPortugueseWithANoteInTheLog)
{
    TF_ProcessarContabilizacaoInconsistencia form;
    for (const char* value : {"0", "4", "abc"}) {
        SCOPED_TRACE(value);
        // Starting from English makes the fallback visible: a form that was already Portuguese
        // would pass even if the unknown value were ignored.
        dbsync(QStringLiteral("3"));
        ASSERT_EQ(form.windowTitle(), QStringLiteral("Accounting inconsistencies"));
        g_log.clear();
        // The handler is installed around the second sync alone, so g_log holds no message of the
        // switch to English. It is put back before the checks, because a failing ASSERT leaves the
        // test at once and would otherwise leave captura installed.
        const QtMessageHandler previous = qInstallMessageHandler(captura);
        dbsync(QString::fromLatin1(value));
        qInstallMessageHandler(previous);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Salvar"));
        // "abc" is no number: it counts as absent, which is 1 without a note.
        if (QByteArray(value) != "abc") {
            ASSERT_EQ(g_log.size(), 1);
            EXPECT_TRUE(g_log.first().contains(QStringLiteral("Idioma %1 desconhecido").arg(QString::fromLatin1(value))))
                << g_log.first().toStdString();
        }
    }
}

}  // namespace
