// U_KORVU, second half: locking the controls of a form, files through the desktop, the PDF
// merge, and small text helpers.
#include "shared/U_KORVU.h"

#include "platform/com/PDFSplitMerge.h"
#include "platform/core/Exception.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QSysInfo>
#include <QLibrary>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

// Compares meta-objects, so a subclass that declares its own Q_OBJECT does not match, unlike
// qobject_cast, which accepts derived classes. Specialised widgets are thus left alone unless they
// are named explicitly.
template <class T>
bool exactly(const QWidget* w)
{
    return w->metaObject() == &T::staticMetaObject;
}

// The framework's limited memo counts as a plain memo (named, not linked, from here).
bool isMemo(const QWidget* w)
{
    return exactly<QPlainTextEdit>(w) || exactly<QTextEdit>(w) || qstrcmp(w->metaObject()->className(), "TMemoLimitado") == 0;
}
// The framework's typed date box counts as a plain date box (named, not linked, from here).
bool isDateEdit(const QWidget* w)
{
    return exactly<QDateEdit>(w) || exactly<QDateTimeEdit>(w) || qstrcmp(w->metaObject()->className(), "TDateEdit") == 0;
}

// Direct children only: the two walkers below do their own recursion and decide at each level
// whether to go deeper.
QList<QWidget*> childWidgets(QWidget* container)
{
    return container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// The inner parts of composite widgets (a spin box's line edit, a view's viewport and scroll
// bars) are the widget itself, not children to walk.
bool isComposite(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QLineEdit*>(w);
}

// A combo box has no read-only state: a locked one swallows the input that would change it.
class TTravaCombo : public QObject {
public:
    using QObject::QObject;
    // Returning true stops the event before the combo box sees it; painting, focus changes and the
    // rest pass through. Code can still change the selection of a locked combo, since
    // setCurrentIndex needs no input event.
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

// The filter object is itself the record of the lock: it is a named child of the combo, so locking
// twice installs one filter and unlocking an unlocked combo does nothing. Deleting it also removes
// it from the combo's event filters, and the combo destroys it if it goes first.
void lockCombo(QComboBox* combo, bool editavel)
{
    const QString nome = QStringLiteral("korvu_trava_combo");
    QObject* trava = combo->findChild<QObject*>(nome, Qt::FindDirectChildrenOnly);
    if (!editavel && !trava) {
        auto* filtro = new TTravaCombo(combo);
        filtro->setObjectName(nome);
        combo->installEventFilter(filtro);
    } else if (editavel && trava) {
        delete trava;
    }
}

void setBase(QWidget* w, bool editavel)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : QApplication::palette("QMenu").color(QPalette::Window));
    w->setPalette(p);
}

}  // namespace

void HabilitaControles(QWidget* container, bool habilitado)
{
    if (!container)
        return;
    // Nested controls are set before their container. Enabling works in that order too: a child
    // enabled under a disabled parent becomes usable once the parent is enabled. A group box is
    // switched as a whole only when it holds a button at some depth; one with no button is not
    // disabled itself.
    for (QWidget* child : childWidgets(container)) {
        if (!isComposite(child) && !childWidgets(child).isEmpty())
            HabilitaControles(child, habilitado);
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            edit->setReadOnly(!habilitado);
        else if (qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child) ||
                 qobject_cast<QAbstractSpinBox*>(child) || qobject_cast<QAbstractButton*>(child) ||
                 qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractItemView*>(child) ||
                 (qobject_cast<QGroupBox*>(child) && !child->findChildren<QAbstractButton*>().isEmpty()))
            child->setEnabled(habilitado);
    }
}

void HabilitaEdicaoControles(QWidget* container, bool editavel)
{
    if (!container)
        return;
    for (QWidget* child : childWidgets(container)) {
        // A panel with three edits is entered; a widget with one child or none is tested as a
        // control itself, and if it matches no case below it stays as it is. Spin boxes other than
        // date and time edits are not touched here.
        if (!isComposite(child) && childWidgets(child).size() > 1)
            HabilitaEdicaoControles(child, editavel);
        else if (qobject_cast<QLineEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
                 qobject_cast<QTextEdit*>(child) || qobject_cast<QDateTimeEdit*>(child) || qobject_cast<QComboBox*>(child))
            HabilitaEdicaoControle(child, editavel);
        else if (qobject_cast<QAbstractButton*>(child))
            child->setEnabled(editavel);
    }
}

void HabilitaEdicaoControle(QWidget* controle, bool editavel)
{
    if (!controle)
        return;
    // The data-aware edit of the framework counts as a plain edit (named, not linked, from here).
    const bool edit = exactly<QLineEdit>(controle) || qstrcmp(controle->metaObject()->className(), "TDBEdit") == 0;
    const bool memo = isMemo(controle);
    const bool date = isDateEdit(controle);
    const bool combo = exactly<QComboBox>(controle);
    if (!edit && !memo && !date && !combo)
        return;
    // Undoes an earlier disabling, for instance by HabilitaControles, because clearing read-only
    // alone would leave the control unusable. Locking has no counterpart: it never disables.
    if (editavel)
        controle->setEnabled(true);
    // The casts are unchecked and rest on the class tests above. A class accepted by name must
    // really derive from the matching Qt class; a memo that was neither of the two text edits
    // would fall through to the combo branch.
    if (edit)
        static_cast<QLineEdit*>(controle)->setReadOnly(!editavel);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(controle))
        p->setReadOnly(!editavel);
    else if (auto* t = qobject_cast<QTextEdit*>(controle))
        t->setReadOnly(!editavel);
    else if (date)
        static_cast<QDateTimeEdit*>(controle)->setReadOnly(!editavel);
    else
        lockCombo(static_cast<QComboBox*>(controle), editavel);
    // A memo keeps its place in the tab order when locked, so its text can still be scrolled.
    if (editavel || !memo)
        controle->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::ClickFocus);
    setBase(controle, editavel);
}

void HabilitaCampo(QWidget* controle, bool editavel) { HabilitaEdicaoControle(controle, editavel); }

namespace {

// The result is always false, so a caller can store the reason and fail in one return statement; a
// null `motivo` just drops the text.
bool falhaArquivo(QString* motivo, const QString& texto)
{
    if (motivo)
        *motivo = texto;
    return false;
}

// Runs a desktop program on a file and waits for its answer. A program still running after
// `espera` ms is left running when `aindaRodandoBasta` (a viewer that stays in the foreground
// has opened the file), else stopped and reported.
bool executaPrograma(const QString& programa, const QStringList& argumentos, const QString& falhou, int espera,
                     bool aindaRodandoBasta, QString* motivo)
{
    // The application owns the process object because it may have to outlive this call, when a
    // viewer is left running. In that case the finished signal frees it later, through the event
    // loop; the other paths delete it here.
    auto* p = new QProcess(QCoreApplication::instance());
    // Error output joins standard output, so the program's own complaint ends up in the message
    // built at the end.
    p->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    p->start(programa, argumentos);
    if (!p->waitForStarted(10000)) {
        const QString erro = p->errorString();
        delete p;
        return falhaArquivo(motivo, QStringLiteral("%1: o programa \"%2\" não pôde ser iniciado (%3). Verifique se ele está instalado.")
                                        .arg(falhou, programa, erro));
    }
    // This blocks the calling thread for up to `espera` ms, on top of the wait for the start. A
    // timeout that counts as success returns without any exit code having been seen.
    if (!p->waitForFinished(espera)) {
        if (aindaRodandoBasta)
            return true;
        p->kill();
        p->waitForFinished(2000);
        delete p;
        return falhaArquivo(motivo, QStringLiteral("%1: o programa \"%2\" não respondeu em %3 segundos.")
                                        .arg(falhou, programa)
                                        .arg(espera / 1000));
    }
    // A crashed program has no meaningful exit code, so the exit status is tested as well. Status,
    // output and code are all read before the object is deleted.
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    const QString saida = QString::fromLocal8Bit(p->readAll()).simplified();
    const int codigo = p->exitCode();
    delete p;
    if (ok)
        return true;
    // The program's output is inserted last, so a "%1" inside it is not taken for a placeholder.
    return falhaArquivo(motivo, QStringLiteral("%1: o programa \"%2\" terminou com o erro %3%4")
                                    .arg(falhou, programa)
                                    .arg(codigo)
                                    .arg(saida.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (") + saida + QStringLiteral(").")));
}

}  // namespace

bool AbreArquivo(const QString& caminho, QString* motivo)
{
    const QFileInfo arquivo(caminho);
    // isFile is false for folders and for web addresses, which xdg-open would otherwise accept as
    // well.
    if (!arquivo.isFile())
        return falhaArquivo(motivo, QStringLiteral("O arquivo %1 não existe e não pôde ser aberto.").arg(caminho));
    return executaPrograma(QStringLiteral("xdg-open"), {arquivo.absoluteFilePath()},
                           QStringLiteral("O arquivo %1 não pôde ser aberto").arg(arquivo.fileName()), 15000, true, motivo);
}

bool ImprimeArquivo(const QString& caminho, QString* motivo)
{
    const QFileInfo arquivo(caminho);
    if (!arquivo.isFile())
        return falhaArquivo(motivo, QStringLiteral("O arquivo %1 não existe e não foi enviado à impressora.").arg(caminho));
    // The "--" ends lp's options. No printer is named, so the job goes to the default one. An lp
    // still silent after 60 seconds is killed and reported as a failure, unlike a viewer.
    return executaPrograma(QStringLiteral("lp"), {QStringLiteral("--"), arquivo.absoluteFilePath()},
                           QStringLiteral("O arquivo %1 não foi enviado à impressora").arg(arquivo.fileName()), 60000, false, motivo);
}

QString PastaDadosComuns()
{
    // The first shared data folder (XDG_DATA_DIRS); the user's own folder comes before it.
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Both sides are cleaned before comparing, so a trailing separator does not make the user's
    // folder look like a shared one: "/usr/share/" and "/usr/share" are equal here.
    for (const QString& pasta : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (QDir::cleanPath(pasta) != QDir::cleanPath(usuario))
            return QDir::cleanPath(pasta);
    return QStringLiteral("/usr/local/share");
}

bool DLLDisponivel(const QString& nome)
{
    // The test is a real load: the library's dependencies must resolve and its initialisation code
    // runs. QLibrary also tries the platform's prefix and suffix on a bare name.
    QLibrary library(nome);
    if (!library.load())
        return false;
    library.unload();
    return true;
}

QString MesclaPDF(const QStringList& arquivos, const QString& nome)
{
    // QDir::filePath returns an absolute name unchanged and does not resolve "..", so either could
    // place the output outside the temporary folder. The test for ".." is plain text search:
    // "a..b.pdf" is refused too.
    if (nome.trimmed().isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QStringLiteral("..")) ||
        nome.contains(QChar(0)))
        throw Exception(QStringLiteral("Nome inválido para o arquivo PDF mesclado: \"%1\". Informe só o nome do "
                                       "arquivo, sem pastas.").arg(nome));
    // The same name gives the same path on each call, so a caller that needs two merged files at
    // once must use two names.
    const QString saida = QDir(QDir::tempPath()).filePath(nome);
    TCPDFSplitMergeObj::Merge(arquivos, saida);
    return saida;
}

QString NomeEstacao()
{
    const QString c = qEnvironmentVariable("ClientName");
    const QString t = c.trimmed();
    // The length is counted without outer blanks: "PC1" has three characters and falls back to the
    // host name, while "caixa01" is accepted and returned as "CAIXA01". "Console" is refused in
    // any letter case.
    const bool usavel = !t.isEmpty() && t.compare(QLatin1String("Console"), Qt::CaseInsensitive) != 0 &&
                        t != QLatin1String("MS Sans Serif") && t.size() >= 4 && !c.contains(u'?') &&
                        !c.contains(QChar(0xFF));
    return (usavel ? c : QSysInfo::machineHostName()).toUpper();
}

QString ValidaNomeArquivo(const QString& texto)
{
    QString s = texto;
    // One character replaces one, so the length stays the same: "NF 12/3: A" becomes "NF 12-3- A".
    // Different texts can give the same name, as "a/b" and "a:b" do. An empty text stays empty.
    for (QChar c : QStringLiteral("\"*/:<>?\\|"))
        s.replace(c, u'-');
    return s;
}

QString RemoveSeparadoresCMC7(const QString& texto)
{
    QString s = texto;
    // Characters are deleted, not replaced, so the digits close up: "<123<456>" becomes "123456".
    // Removal is case-sensitive, which is why both forms of the cedilla are listed.
    for (QChar c : QStringLiteral("!:<>?Çç"))
        s.remove(c);
    return s;
}

QStringList SeparaTexto(const QString& texto, const QString& separador)
{
    QString s = texto;
    // Breaks are removed without leaving a separator, so the text around them joins: "a;b", a line
    // break and "c;d" split at ";" give "a", "bc", "d".
    s.remove(QStringLiteral("\r\n"));
    s.remove(u'\r');
    s.remove(u'\n');
    // Splitting an empty text would give a list with one empty item. Empty parts inside a text are
    // kept: "a;;b" gives three items, the middle one empty.
    if (s.isEmpty())
        return {};
    return s.split(separador);
}
