#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TEngine;
class TDatabase;

// The stand-in for the suite's host application: owns the database connection, leaves the
// connection parameters for the module, loads it and calls its exports.
class KorvuHost {
public:
    struct Options {
        QString dbFolder;          // --db (or the setting KORVU_DB): a folder, or a server's postgresql:// address
        QString outputFolder;      // --saida (the current folder when not given)
        bool outputGiven = false;  // --saida was given
        int empresa = 1;           // --empresa: "DEFAULT COMPANY"
        int idioma = 1;            // --idioma: "LANGUAGE"
        QString usuario = QStringLiteral("KORVU");  // --usuario; on a server, the login unless given (and then it must be the login)
        bool usuarioInformado = false;             // --usuario was given
        bool yes = false;          // --yes / --no
        bool help = false;         // --help: the usage, nothing else
        QStringList args;          // the command and its own arguments

        // The database as it may be shown and kept: the folder, or the address without its password.
        QString DatabaseName() const;
    };

    explicit KorvuHost(Options options);
    ~KorvuHost();

    static Options ParseArguments(const QStringList& arguments, QString* error);
    static QString Usage();
    // Whether the run needs the widgets application: the window, forms, message boxes, fonts,
    // images and PDFs do. The commands that only list or change rows and print to standard
    // output run on the core application, unless the database is absent: its first opening
    // loads the demo data, whose logo is drawn with a font.
    static bool NeedsGuiApplication(const Options& options);

    // Opens (creating it with the demo data when absent) the database folder.
    void OpenDatabase();
    // Writes the connection parameters as *BDE* rows, loads the module and calls DBSync.
    void LoadModule();
    void UnloadModule();

    // Runs one command; returns the process exit code. Output goes through `out`.
    int Run(const QStringList& command);

    std::function<void(const QString&)> out;
    // Prints an error as every command does: "[Erro] " and the text in the user's words (a raw
    // database text through the error translation's table, with what to do).
    void Erro(const QString& texto) const;
    static QString TextoErro(const QString& texto);
    const Options& options() const { return options_; }
    TEngine* Handle() const { return handle_; }
    TDatabase* Database() const { return database_.get(); }

    // Where the module lies: KORVU_MODULE, else beside the program.
    static QString ModulePath();
    // An export of the loaded module (loads it first); null when it has none of that name.
    QFunctionPointer ResolveExport(const QString& name);

private:
    int CmdDemo();
    int CmdEsquema();
    int CmdSessao();
    void WriteSessionRows();

    Options options_;
    TEngine* handle_ = nullptr;
    std::unique_ptr<TDatabase> database_;
    QLibrary module_;
    bool moduleLoaded_ = false;
};
