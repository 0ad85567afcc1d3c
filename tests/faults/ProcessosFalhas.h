#pragma once

// What the fault tests share: korvu-host started as a real process, its output, the folders it
// leaves, and the moments at which a job waits for the test.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class BancoPostgresTeste;

struct Saida {
    int codigo = -1;
    QString texto;
};

// The environment of every job: offscreen, a fixed clock (KORVU_AGORA), and the extra variables.
QProcessEnvironment AmbienteFalhas(const QMap<QString, QString>& extra = {});
std::unique_ptr<QProcess> IniciaHost(const QStringList& args, const QMap<QString, QString>& extra = {});
Saida TerminaHost(QProcess& p);
Saida ExecutaHost(const QStringList& args, const QMap<QString, QString>& extra = {});

QByteArray LeArquivoFalhas(const QString& caminho);
void CopiaPastaFalhas(const QString& de, const QString& para);
// Every entry of a folder, hidden ones too, with its bytes; links are shown as links.
QMap<QString, QByteArray> ConteudoPasta(const QString& pasta);
// Waits until a job paused at a moment (KORVU_PAUSA_... and KORVU_PAUSA_SINAL) says it is there.
void EsperaSinal(const QString& sinal, QProcess& p);
// The database korvu-host takes as --db: a folder, or a server's postgresql:// address. The
// caller closes it with suitedb::Close.
class TEngine;
TEngine* AbreBancoFalhas(const QString& banco);
// The first column of the first row of a statement on the database, as text.
QString ValorBanco(const QString& banco, const QString& sql);

// The demo database of a fault program, made once by korvu-host, and each case's copy of it, on
// the run's engine: a copied folder, or a database of the run's server holding the same rows
// (the demo copied there once, then copied from it for each case).
class DemoFalhas {
public:
    DemoFalhas();
    ~DemoFalhas();
    // Empty when the demo was made; else what went wrong.
    QString Erro() const { return erro_; }
    // The folder the embedded demo is in.
    QString Pasta() const;
    // A fresh copy: its --db address. A folder copy goes under `pasta`; a server database lives as
    // long as `servidor` holds it.
    QString Copia(const QString& pasta, std::unique_ptr<BancoPostgresTeste>& servidor) const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<BancoPostgresTeste> modeloServidor_;
    QString erro_;
};

// The rows of a statement, each its columns joined by '|', as either engine gives them: a null
// as "", a date at midnight as the day.
QStringList LinhasBanco(const QString& banco, const QString& sql);
// Runs statements (the engine's text) on the database.
void ExecutaBanco(const QString& banco, const QString& sql);
// Whether the database is a server's (the run's engine is PostgreSQL).
bool BancoNoServidor(const QString& banco);
