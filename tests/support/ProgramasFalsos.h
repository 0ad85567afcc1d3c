#pragma once
// Programs of the desktop (lp, xdg-open) played by shell scripts in a folder of the test's own,
// put first in PATH while the object lives (or as the whole PATH, for a machine without them).
// Each script logs its arguments, one call a line, before it answers as it was written to.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class TProgramasFalsos {
public:
    explicit TProgramasFalsos(bool somenteEstes = false) : antes_(qgetenv("PATH"))
    {
        const QByteArray pasta = pasta_.path().toLocal8Bit();
        qputenv("PATH", somenteEstes ? pasta : pasta + ':' + antes_);
    }
    ~TProgramasFalsos() { qputenv("PATH", antes_); }
    TProgramasFalsos(const TProgramasFalsos&) = delete;
    TProgramasFalsos& operator=(const TProgramasFalsos&) = delete;

    // A program `nome` that runs `corpo` (shell) after logging its arguments.
    void Cria(const QString& nome, const QByteArray& corpo)
    {
        QFile f(pasta_.filePath(nome));
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write("#!/bin/sh\necho \"$@\" >> '" + Log(nome).toLocal8Bit() + "'\n" + corpo + "\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The calls of a program, one line of arguments each.
    QStringList Chamadas(const QString& nome) const
    {
        QFile f(Log(nome));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString Log(const QString& nome) const { return pasta_.filePath(nome + QStringLiteral(".log")); }
    QTemporaryDir pasta_;
    QByteArray antes_;
};
