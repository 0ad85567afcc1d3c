#pragma once

#include <QObject>
#include <QString>

class TDatabase;
class TsiLangDispatcher;
class TcxLocalizer;
class QTranslator;

// The module's single data module: the database component every query names ("Data_Base"),
// the translation dispatcher and the grid localizer.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    TDatabase* Database1;
    TsiLangDispatcher* siLangDispatcher_Main;
    TcxLocalizer* cxLocalizer;

    void Database1AfterConnect(TDatabase* sender);
    void DataModuleCreate();
    // Loads a grid translation file: the language with index 1 of the file (the last one when it
    // has fewer, none when it has no language) becomes the localizer's, and it is activated.
    void CarregaTraducao(const QString& fileName);
    void SetEmpresa(double empresa);
    // Makes the language the active one of the dispatcher and of the grid localizer; a number
    // outside 1..3 gives Portuguese, with a note in the log.
    void AplicaIdioma(int idioma);

    // Folder of the host executable, where the grid translation file may lie.
    static QString HostFolder();
    static QString TranslationFileName() { return QStringLiteral("traducaodevexpress.ini"); }

private:
    // Qt's own texts (file, print and input dialogs, standard buttons) in the language.
    void CarregaTraducaoQt(int idioma, const QString& locale);
};

extern TDataModule_Library* DataModule_Library;
