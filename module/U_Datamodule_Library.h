#pragma once

#include <QObject>
#include <QString>

class TDatabase;
class TsiLangDispatcher;
class TcxLocalizer;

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
    void SetEmpresa(double empresa);

    // Folder of the host executable, where the grid translation file may lie.
    static QString HostFolder();
    static QString TranslationFileName() { return QStringLiteral("traducaodevexpress.ini"); }
};

extern TDataModule_Library* DataModule_Library;
