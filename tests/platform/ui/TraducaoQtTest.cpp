// Qt's own texts in the module's languages: the machine's qtbase catalogue and the texts it lacks
// that the file chooser shows (the kind of each entry), checked in the chooser itself.
#include "platform/i18n/TraducaoQt.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

void espera(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(TraducaoQt, TextosDoQtEOsQueOCatalogoNaoTraz)
{
    const struct {
        const char* nome;
        QLocale idioma;
        const char* contexto;
        const char* original;
        const char* esperado;
    } casos[] = {
        // Written here as a Brazilian or Spanish file chooser says them.
        {"pasta", QLocale(QLocale::Portuguese, QLocale::Brazil), "QAbstractFileIconProvider", "Folder", "Pasta"},
        {"arquivo de um tipo", QLocale(QLocale::Portuguese, QLocale::Brazil), "QAbstractFileIconProvider", "%1 File", "Arquivo %1"},
        {"arquivo", QLocale(QLocale::Portuguese, QLocale::Brazil), "QAbstractFileIconProvider", "File", "Arquivo"},
        {"carpeta", QLocale(QLocale::Spanish), "QAbstractFileIconProvider", "Folder", "Carpeta"},
        // The machine's catalogue (qt6-translations-l10n, installed by scripts/setup).
        {"salvar do catálogo", QLocale(QLocale::Portuguese, QLocale::Brazil), "QFileDialog", "&Save", "&Salvar"},
        {"nome do catálogo", QLocale(QLocale::Portuguese, QLocale::Brazil), "QFileSystemModel", "Name", "Nome"},
        // English: Qt's own texts.
        {"inglês", QLocale(QLocale::English), "QAbstractFileIconProvider", "Folder", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TTraducaoQt t;
        const bool catalogo = t.Carrega(k.idioma);
        if (k.idioma.language() == QLocale::Portuguese) {
            EXPECT_TRUE(catalogo);
        }
        EXPECT_EQ(t.translate(k.contexto, k.original), QString::fromUtf8(k.esperado));
    }
}

// The save dialog as the clerk sees it in Portuguese: the folder's kind "Pasta" in the list, and
// "Salvar" on the button of a dialog that proposes a file name.
TEST(TraducaoQt, OEscolhedorDeArquivosEmPortugues)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Remessas")));
    TTraducaoQt traducao;
    ASSERT_TRUE(traducao.Carrega(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    QCoreApplication::installTranslator(&traducao);
    const ScopedDialogService escopo(WidgetDialogService::Instance());

    QString tipoDaPasta, botao;
    QStringList colunas;
    auto* timer = new QTimer;
    int tentativas = 0;
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d && ++tentativas < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (!d)
            return;
        auto* lista = d->findChild<QTreeView*>();
        auto* modelo = d->findChild<QFileSystemModel*>();
        // The folder's row once the model has read the directory.
        for (int i = 0; i < 200 && modelo && !modelo->index(pasta.filePath(QStringLiteral("Remessas"))).isValid(); ++i)
            espera(10);
        for (int i = 0; modelo && i < 200; ++i) {
            tipoDaPasta = modelo->type(modelo->index(pasta.filePath(QStringLiteral("Remessas"))));
            if (!tipoDaPasta.isEmpty())
                break;
            espera(10);
        }
        for (int c = 0; lista && c < lista->model()->columnCount(); ++c)
            colunas << lista->model()->headerData(c, Qt::Horizontal).toString();
        if (auto* caixa = d->findChild<QDialogButtonBox*>())
            if (QPushButton* b = caixa->button(QDialogButtonBox::Save) ? caixa->button(QDialogButtonBox::Save) : caixa->button(QDialogButtonBox::Open))
                botao = b->text();
        d->reject();
    });
    timer->start(10);
    FileRequest r;
    r.Kind = DialogKind::SaveFile;
    r.Title = QStringLiteral("Exportar");
    r.InitialDir = pasta.path();
    r.FileName = QStringLiteral("titulos.csv");
    r.Filter = QStringLiteral("Arquivo CSV|*.csv");
    EXPECT_FALSE(Dialogs().File(r));
    QCoreApplication::removeTranslator(&traducao);
    EXPECT_EQ(tipoDaPasta, QStringLiteral("Pasta"));
    EXPECT_EQ(colunas.value(0), QStringLiteral("Nome"));
    EXPECT_FALSE(colunas.contains(QStringLiteral("Folder")));
    EXPECT_EQ(botao.remove(u'&'), QStringLiteral("Salvar"));
}

}  // namespace
