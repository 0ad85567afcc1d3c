/*
 * Loads small translation files into a new data module and checks which language becomes active.
 * Each row writes its content into its own temporary folder, calls CarregaTraducao on that path
 * and reads the outcome through cxLocalizer. A last case passes a missing path, which must throw
 * and leave the localizer inactive.
 */
#include "module/U_Datamodule_Library.h"
#include "platform/core/Exception.h"
#include "platform/i18n/TcxLocalizer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The QFile closes as the function returns, so the content is written out before a caller reads
// the path.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

}  // namespace

TEST(DataModule, TranslationFileTakesTheLanguageWithIndexOne)
{
    struct Row { const char* content; int index; const char* text; };
    // Index 1 is the second section in file order, here [1034]. With no section the index is -1
    // and Translate gives back the default text passed to it.
    const Row rows[] = {
        {"[1046]\nsdxGrupo=\"Agrupar\"\n[1034]\nsdxGrupo=\"Agrupar por\"\n[1033]\nsdxGrupo=Group by\n", 1, "Agrupar por"},
        {"; comentário\n[1046]\nsdxGrupo=Agrupar\n", 0, "Agrupar"},  // fewer languages: the last one
        {"; nenhum idioma\n", -1, "Group"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.content);
        QTemporaryDir dir;
        TDataModule_Library dm;
        dm.CarregaTraducao(writeFile(dir, QByteArray(r.content)));
        EXPECT_TRUE(dm.cxLocalizer->Active);
        EXPECT_EQ(dm.cxLocalizer->LanguageIndex, r.index);
        EXPECT_EQ(dm.cxLocalizer->Translate(QStringLiteral("sdxGrupo"), QStringLiteral("Group")), QString::fromUtf8(r.text));
        EXPECT_EQ(dm.cxLocalizer->Translate(QStringLiteral("sdxOutro"), QStringLiteral("Other")), QStringLiteral("Other"));
    }
    TDataModule_Library dm;
    EXPECT_THROW(dm.CarregaTraducao(QStringLiteral("/nao/existe/traducaodevexpress.ini")), Exception);
    EXPECT_FALSE(dm.cxLocalizer->Active);
}
