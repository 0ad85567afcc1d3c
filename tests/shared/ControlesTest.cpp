// U_KORVU's control locking, the PDF merge and the small text helpers.
#include "framework/DBEdit.h"
#include "platform/core/Exception.h"
#include "shared/U_KORVU.h"
#include "support/ProgramasFalsos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Q_OBJECT gives the subclass a meta-object name of its own, so it can be told apart from a plain
// QLineEdit by class name as well as by cast. Because the macro sits in a .cpp, the moc output has
// to be included at the end of the file.
class TEditDerivado : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// A PDF with one page per text, each page showing its text.
QString criaPdf(const QTemporaryDir& dir, const QString& nome, const QStringList& paginas)
{
    const QString path = dir.filePath(nome);
    QPdfWriter pdf(path);
    // Declared after the writer, so it is destroyed first: painting ends before the writer goes,
    // and the PDF is complete on disk when the caller receives the path.
    QPainter p(&pdf);
    for (int i = 0; i < paginas.size(); ++i) {
        // The painter starts on a first page that already exists, so a break is needed only
        // between texts: two texts take one newPage. Breaking before the first would add a blank
        // page and upset the page count checked after a merge.
        if (i > 0)
            pdf.newPage();
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        // The point is in device units at the writer's default 1200 dpi, so the text baseline
        // starts half an inch across and one inch down.
        p.drawText(QPointF(600, 1200), paginas[i]);
    }
    return path;
}

// Runs a program to its end, waiting at most 20 seconds, and returns its standard output alone;
// error output is not part of the result. The exit code is stored when the caller passes a
// pointer.
QString roda(const QString& programa, const QStringList& args, int* codigo = nullptr)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(20000);
    if (codigo)
        *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(HabilitaEdicaoControles, PainelDeUmEditNaoEntraPainelDeDoisTrava)
{
    QWidget form;
    // The two frames differ in how many editors they hold. The lone edit here must stay writable
    // after the lock, while both editors in the other frame must become read-only.
    auto* sozinho = new QFrame(&form);
    auto* editSozinho = new QLineEdit(sozinho);
    auto* dupla = new QFrame(&form);
    auto* a = new QLineEdit(dupla);
    auto* b = new QPlainTextEdit(dupla);
    auto* botao = new QPushButton(QStringLiteral("OK"), &form);
    auto* derivado = new TEditDerivado(&form);

    HabilitaEdicaoControles(&form, false);
    EXPECT_FALSE(editSozinho->isReadOnly());
    EXPECT_TRUE(a->isReadOnly());
    EXPECT_TRUE(a->isEnabled());  // locked, never disabled
    EXPECT_EQ(a->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(b->isReadOnly());
    EXPECT_NE(b->focusPolicy(), Qt::ClickFocus);  // a memo keeps its tab stop
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_FALSE(derivado->isReadOnly());  // a descendant class is not matched

    // Unlocking has to undo everything the lock changed, so the focus policy and the white
    // background are checked along with the read-only flag.
    HabilitaEdicaoControles(&form, true);
    EXPECT_FALSE(a->isReadOnly());
    EXPECT_EQ(a->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(a->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(botao->isEnabled());
}

TEST(HabilitaControles, EditsFicamSomenteLeituraOsDemaisDesabilitados)
{
    QWidget form;
    // This frame also holds a single edit, but next to a check box, and here the edit is expected
    // to lock. Edits become read-only and stay enabled, while the other controls are disabled.
    auto* painel = new QFrame(&form);
    auto* edit = new QLineEdit(painel);
    auto* check = new QCheckBox(painel);
    auto* grade = new QTableView(&form);
    auto* combo = new QComboBox(&form);
    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(grade->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(check->isEnabled() && grade->isEnabled() && combo->isEnabled());
}

TEST(RotinasTexto, Table)
{
    // Each forbidden character becomes one dash, with no merging of neighbours: ">?" turns into
    // "--", and the length of the name is kept.
    EXPECT_EQ(ValidaNomeArquivo(QStringLiteral("Boletos 31/12/2023 <a|b>?.pdf")), QStringLiteral("Boletos 31-12-2023 -a-b--.pdf"));
    EXPECT_EQ(ValidaNomeArquivo(QStringLiteral("a\"*:\\b")), QStringLiteral("a----b"));
    EXPECT_EQ(RemoveSeparadoresCMC7(QStringLiteral("<34191234<0010000015>123456789012:")), QStringLiteral("341912340010000015123456789012"));
    // Letters go as well as punctuation, accented ones included, which leaves just the digits 1, 2
    // and 3.
    EXPECT_EQ(RemoveSeparadoresCMC7(QStringLiteral("Ç12!ç3?")), QStringLiteral("123"));
    EXPECT_EQ(SeparaTexto(QStringLiteral("a;b;c"), QStringLiteral(";")), (QStringList{"a", "b", "c"}));
    // Line breaks are dropped before or while splitting and never act as separators: "li\r\nnha"
    // comes back as "linha", and the trailing "\r" leaves no mark on "c".
    EXPECT_EQ(SeparaTexto(QStringLiteral("li\r\nnha;um\nb;c\r"), QStringLiteral(";")), (QStringList{"linha", "umb", "c"}));
    // Empty text gives an empty list, unlike QString::split, which by default would return one
    // empty string.
    EXPECT_TRUE(SeparaTexto(QString(), QStringLiteral(";")).isEmpty());
}

TEST(RotinasTexto, NomeEstacao)
{
    // A null array means the variable was not set, which differs from set but empty. The restore
    // below relies on that to choose between unsetting it and putting the old value back.
    const QByteArray antes = qgetenv("ClientName");
    const QString maquina = NomeEstacao();  // whatever the environment holds now
    qputenv("ClientName", "abc");
    const QString curto = NomeEstacao();
    qputenv("ClientName", "Console");
    const QString console = NomeEstacao();
    qputenv("ClientName", "estacao-remota");
    const QString remoto = NomeEstacao();
    if (antes.isNull())
        qunsetenv("ClientName");
    else
        qputenv("ClientName", antes);
    // "abc" and "Console" must lead to the same upper-case, non-empty name, so neither value is
    // used as the station's name; "estacao-remota" is used, in upper case.
    EXPECT_EQ(curto, console);
    EXPECT_EQ(curto, curto.toUpper());
    EXPECT_FALSE(curto.isEmpty());
    EXPECT_EQ(remoto, QStringLiteral("ESTACAO-REMOTA"));
    (void)maquina;
}

TEST(MesclaPDF, JuntaAsPaginasNaOrdemNaPastaTemporariaEmArquivoPrivado)
{
    QTemporaryDir dir;
    const QString a = criaPdf(dir, QStringLiteral("a.pdf"), {QStringLiteral("Boleto A1")});
    const QString b = criaPdf(dir, QStringLiteral("b.pdf"), {QStringLiteral("Boleto B1"), QStringLiteral("Boleto B2")});
    // The output goes to the shared temporary folder, so a fresh UUID keeps parallel runs and
    // leftovers from colliding with this name.
    const QString nome = QStringLiteral("mescla-%1.pdf").arg(QUuid::createUuid().toString(QUuid::Id128));
    // The inputs are passed as b, then a, so that page order proves the argument order is followed
    // and not the alphabetical one. The result has 2 + 1 = 3 pages, with the text of B1, B2 and A1
    // in that sequence.
    const QString saida = MesclaPDF({b, a}, nome);
    EXPECT_EQ(saida, QDir(QDir::tempPath()).filePath(nome));

    int codigo = -1;
    roda(QStringLiteral("qpdf"), {QStringLiteral("--check"), saida}, &codigo);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(roda(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), saida}).trimmed(), QStringLiteral("3"));
    const QString texto = roda(QStringLiteral("pdftotext"), {saida, QStringLiteral("-")});
    const qsizetype b1 = texto.indexOf(QStringLiteral("Boleto B1"));
    const qsizetype b2 = texto.indexOf(QStringLiteral("Boleto B2"));
    const qsizetype a1 = texto.indexOf(QStringLiteral("Boleto A1"));
    EXPECT_TRUE(b1 >= 0 && b1 < b2 && b2 < a1) << texto.toStdString();
    // Masks the permissions down to the group and other read and write bits; an empty result means
    // that no one but the owner was granted either.
    EXPECT_EQ(QFileInfo(saida).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // The merged file lies outside the QTemporaryDir, whose cleanup would not reach it.
    QFile::remove(saida);
}

TEST(MesclaPDF, NomeComPastaOuEntradaIlegivelERecusado)
{
    QTemporaryDir dir;
    const QString a = criaPdf(dir, QStringLiteral("a.pdf"), {QStringLiteral("A")});
    // The input PDF is valid throughout, so each exception must come from the name: a parent or
    // child folder, a backslash path, a bare "..", or nothing at all.
    for (const QString& nome : {QStringLiteral("../fora.pdf"), QStringLiteral("sub/x.pdf"), QStringLiteral("..\\x.pdf"),
                                QStringLiteral(".."), QString()}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_THROW(MesclaPDF({a}, nome), Exception);
    }
    const QString nome = QStringLiteral("mescla-%1.pdf").arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile lixo(dir.filePath(QStringLiteral("lixo.pdf")));
    lixo.open(QIODevice::WriteOnly);
    lixo.write("isto não é um PDF");
    lixo.close();
    try {
        // The good file comes first, so the merge meets the bad one with a valid input already in
        // hand. The error must name the bad file, and no output may remain under the requested
        // name.
        MesclaPDF({a, lixo.fileName()}, nome);
        ADD_FAILURE() << "an unreadable input must raise";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("lixo.pdf"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).filePath(nome)));
}


TEST(HabilitaEdicaoControle, ComboTravadoNaoMudaComTecladoNemMouse)
{
    QWidget form;
    auto* combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    form.show();
    HabilitaEdicaoControle(combo, false);
    EXPECT_TRUE(combo->isEnabled());
    combo->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent delivers synchronously, straight to the combo, so the index can be read on the
    // next line without running an event loop.
    QApplication::sendEvent(combo, &down);
    EXPECT_EQ(combo->currentIndex(), 0);
    HabilitaEdicaoControle(combo, true);
    // The same key press now moves the index from 0 to 1, which shows that it was the lock that
    // held it before.
    QApplication::sendEvent(combo, &down);
    EXPECT_EQ(combo->currentIndex(), 1);
}


TEST(HabilitaEdicaoControle, EditDeDadosETravadoComoUmEditSimples)
{
    QWidget form;
    auto* edit = new TDBEdit(&form);
    HabilitaEdicaoControle(edit, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    HabilitaEdicaoControle(edit, true);
    EXPECT_FALSE(edit->isReadOnly());
}



// Printing and opening wait for lp and xdg-open and report what they answered: a boleto that
// never printed is never reported as printed.
TEST(ArquivoDesktop, ImprimeEAbreDizemOQueOProgramaRespondeu)
{
    QTemporaryDir dados;
    const QString pdf = dados.filePath(QStringLiteral("boleto.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    struct Caso {
        const char* nome;
        const char* lp;       // script body; nullptr: no lp at all
        const char* xdgOpen;  // the same for xdg-open
        bool imprime, abre;
        const char* motivoImpressao;
        const char* motivoAbertura;
    } casos[] = {
        {"aceito", "echo \"request id is PDF-12 (1 file(s))\"", "exit 0", true, true, "", ""},
        {"impressora que não existe", "echo 'lp: The printer or class does not exist.' >&2; exit 1",
         "echo 'xdg-open: no method available for opening' >&2; exit 3", false, false,
         "terminou com o erro 1 (lp: The printer or class does not exist.)", "terminou com o erro 3 (xdg-open: no method available"},
        {"sem programas", nullptr, nullptr, false, false, "não pôde ser iniciado", "não pôde ser iniciado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Created anew for each case, so scripts and recorded calls from one case do not carry
        // over to the next.
        TProgramasFalsos programas(true);
        if (c.lp)
            programas.Cria(QStringLiteral("lp"), c.lp);
        if (c.xdgOpen)
            programas.Cria(QStringLiteral("xdg-open"), c.xdgOpen);
        QString motivo;
        EXPECT_EQ(ImprimeArquivo(pdf, &motivo), c.imprime);
        // The expected text is a fragment. For the accepted case it is empty and matches anything;
        // for the failing printer it holds both the exit code 1 and what lp wrote to its error
        // output.
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivoImpressao))) << motivo.toStdString();
        if (!c.imprime) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("O arquivo boleto.pdf não foi enviado à impressora: "))) << motivo.toStdString();
        }
        if (c.lp) {
            // Comparing the whole list also proves that lp ran exactly once. The "--" ends option
            // parsing, so a path starting with a dash would still be taken as a file.
            EXPECT_EQ(programas.Chamadas(QStringLiteral("lp")), QStringList{QStringLiteral("-- ") + pdf});  // never an option from the name
        }
        // Cleared so that a reason left by the print call cannot satisfy the check on opening.
        motivo.clear();
        EXPECT_EQ(AbreArquivo(pdf, &motivo), c.abre);
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivoAbertura))) << motivo.toStdString();
    }
    QString motivo;
    // The reason must speak of the missing file itself, not of a program that failed to start or
    // returned an error.
    EXPECT_FALSE(ImprimeArquivo(dados.filePath(QStringLiteral("sumiu.pdf")), &motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("não existe"))) << motivo.toStdString();
}

#include "ControlesTest.moc"
