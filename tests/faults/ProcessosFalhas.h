#pragma once

// What the fault tests share: korvu-host started as a real process, its output, the folders it
// leaves, and the moments at which a job waits for the test.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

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
