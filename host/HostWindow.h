#pragma once

#include <QMainWindow>

class KorvuHost;
class QPlainTextEdit;

// The host's window: a menu of the jobs and a log of what they printed.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HostWindow(KorvuHost& host, QWidget* parent = nullptr);

private:
    void runCommand(const QStringList& command);
    KorvuHost& host_;
    QPlainTextEdit* log_;
};
