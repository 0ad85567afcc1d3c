#include "support/FormScreenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

#ifndef KORVU_BINARY_DIR
#define KORVU_BINARY_DIR "."
#endif

QString SaveScreenshot(QWidget& form, const QString& name)
{
    const QString folder = QStringLiteral(KORVU_BINARY_DIR "/screenshots");
    if (!QDir().mkpath(folder))
        return {};
    if (!form.isVisible())
        form.ensurePolished();
    if (form.size().isEmpty() || !form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    const QPixmap picture = form.grab();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))  // a name may hold the test's folder
        return {};
    return picture.save(file, "PNG") ? file : QString();
}
