/*
 * Runs the program named by KORVU_HOST_FILE with given arguments and checks the exit code, the
 * printed lines and the files left behind. Each test works in a temporary directory of its own,
 * calls a helper that chooses the environment, and gets back a HostRun to compare. Runs inside one
 * test often share a database folder through --db, so what an earlier run stored decides what a
 * later one prints, and their order matters. The expected codes are 0 for work done, 1 for a
 * well-formed request that is refused or cancelled, and 2 for wrong usage.
 */
#include "suitedb/SuiteDatabase.h"
#include "support/ProgramaTeste.h"
#include "platform/data/TEngine.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What one finished run left to compare. The exit code starts at -1, a value no test expects, so a
// result that was never filled in cannot pass for a success or for an expected refusal.
struct HostRun {
    int exitCode = -1;
    // Tests mostly read this with value(0), which gives an empty string when nothing was printed,
    // so the comparison fails with a message instead of indexing out of range.
    QStringList lines;
    QString errors;
};

HostRun runHost(const QStringList& args, const QString& workDir, const QProcessEnvironment& env)
{
    const SaidaPrograma s = ProgramaTeste{QStringLiteral(KORVU_HOST_FILE), workDir, env}.Roda(args);
    // The braces fill HostRun by position, so this order has to follow the order of its fields:
    // code, lines, errors.
    return {s.rc, s.linhas, s.erros};
}

// Passes on the environment of the test run itself, including its display and Qt platform
// settings. Tests that must not depend on those use korvuHostSemTela or call runHost with semTela.
HostRun korvuHost(const QStringList& args, const QString& workDir)
{
    return runHost(args, workDir, QProcessEnvironment::systemEnvironment());
}

TEST(HostCommands, DemoCreatesTheDatabaseBesideTheWorkingDirectory)
{
    QTemporaryDir work;
    // No --db is given, so this run shows the default: a korvu-data folder under the working
    // directory.
    const HostRun r = korvuHost({QStringLiteral("demo")}, work.path());
    EXPECT_EQ(r.exitCode, 0);
    // An assertion and not an expectation, because the next check indexes the first line and an
    // empty list would be out of range.
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_EQ(r.lines[0], QStringLiteral("Banco de demonstração: ") + QDir(work.path()).filePath(QStringLiteral("korvu-data")));
    EXPECT_TRUE(QFileInfo::exists(QDir(work.path()).filePath(QStringLiteral("korvu-data/KORVU_FIN.db"))));
}

TEST(HostCommands, SessaoShowsWhatDBSyncReadAndThatTheRowsAreGone)
{
    QTemporaryDir work;
    const QString db = QDir(work.path()).filePath(QStringLiteral("dados"));
    // The options that apply to the whole program stand before the command name. Company 2 and
    // language 3 are then expected back in the printed parameters.
    const HostRun r = korvuHost({QStringLiteral("--db"), db, QStringLiteral("--idioma"), QStringLiteral("3"),
                             QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("sessao")},
                            work.path());
    EXPECT_EQ(r.exitCode, 0);
    // The whole list is compared, so an extra, missing or reordered line fails the test, not just
    // a wrong value.
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("Parâmetros lidos pelo módulo (4):"),
                                    QStringLiteral("  SERVER NAME=") + db, QStringLiteral("  USER NAME=KORVU"),
                                    QStringLiteral("  DEFAULT COMPANY=2"), QStringLiteral("  LANGUAGE=3"),
                                    QStringLiteral("Idioma ativo: 3 (English)"),
                                    QStringLiteral("Linhas *BDE* restantes na tabela de sessão: 0")}));
}

TEST(HostCommands, WrongUseExitsWithTwo)
{
    QTemporaryDir work;
    const HostRun unknown = korvuHost({QStringLiteral("nao-existe")}, work.path());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.lines.value(0), QStringLiteral("Comando desconhecido: nao-existe"));
    // The option is refused although a valid command follows it; the command does not run in its
    // place.
    const HostRun option = korvuHost({QStringLiteral("--xyz"), QStringLiteral("demo")}, work.path());
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_EQ(option.lines.value(0), QStringLiteral("Opção desconhecida: --xyz"));
    // Here --db is the last argument and has no value after it. Only the code is checked, not the
    // wording.
    const HostRun missing = korvuHost({QStringLiteral("--db")}, work.path());
    EXPECT_EQ(missing.exitCode, 2);
}

}  // namespace

namespace {

// The three runs share one database and build on each other: a refused switch, an accepted switch,
// then a remittance that has to use the layout stored by the second run.
TEST(HostCommands, LeiauteSwitchesTheBankSoRemessaWritesCnab240)
{
    QTemporaryDir work;
    const QString db = QDir(work.path()).filePath(QStringLiteral("dados"));
    const QString saida = QDir(work.path()).filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    // The command line is well formed but asks for a layout that bank 237 does not have, hence
    // exit code 1 and not the 2 of wrong usage.
    const HostRun wrong = korvuHost({QStringLiteral("--db"), db, QStringLiteral("leiaute"), QStringLiteral("--banco"),
                                     QStringLiteral("237"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 400")},
                                    work.path());
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.lines.value(0), QStringLiteral("[Erro] Não há arquivo de pagamento CNAB 400 para o banco 237."));
    // The layout is typed in lower case and must be reported as CNAB 240, so the match ignores
    // case and the output shows the stored spelling.
    const HostRun sw = korvuHost({QStringLiteral("--db"), db, QStringLiteral("leiaute"), QStringLiteral("--banco"),
                                  QStringLiteral("237"), QStringLiteral("--leiaute"), QStringLiteral("cnab 240")},
                                 work.path());
    EXPECT_EQ(sw.exitCode, 0);
    EXPECT_EQ(sw.lines.value(0), QStringLiteral("[Banco 237] leiaute CNAB 240, exportação ex_gera_pagamento_eletronico_bradescocnab240"));
    const HostRun r = korvuHost({QStringLiteral("--db"), db, QStringLiteral("--saida"), saida, QStringLiteral("remessa"),
                                 QStringLiteral("--pagamento"), QStringLiteral("201")},
                                work.path());
    // The last printed line is used below as the path of the file written, which only makes sense
    // after a successful run.
    ASSERT_EQ(r.exitCode, 0) << r.lines.join(u'\n').toStdString();
    QFile file(r.lines.last());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << r.lines.last().toStdString();
    // Splitting on the line feed leaves the carriage return at the end of each record. A file that
    // ends with a line feed also yields one empty last piece, so more than 4 pieces means at least
    // four line ends.
    const QList<QByteArray> records = file.readAll().split('\n');
    ASSERT_GT(records.size(), 4);
    EXPECT_EQ(records.first().size(), 241);  // 240 positions and the CR
    EXPECT_EQ(records.first().mid(0, 3), QByteArray("237"));
}

}  // namespace

namespace {

// No display and no platform named, or else the one named (a platform that does not exist makes
// any GUI application abort the run).
QProcessEnvironment semTela(const QString& plataforma = {})
{
    // A copy of the current environment, so the removals below affect only the program being
    // started; the other variables still reach it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Removed even when no platform is to be named: a value inherited from the test run, such as
    // offscreen, would otherwise let a GUI application start and hide that the command needs one.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!plataforma.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
    return env;
}

HostRun korvuHostSemTela(const QStringList& args, const QString& workDir)
{
    return runHost(args, workDir, semTela());
}

TEST(HostOptions, HelpPrintsTheUsageWithoutADisplay)
{
    QTemporaryDir work;
    // Both spellings run in the same directory, so the check after the loop covers the two of
    // them.
    for (const QString& opcao : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const HostRun r = korvuHostSemTela({opcao}, work.path());
        EXPECT_EQ(r.exitCode, 0) << opcao.toStdString();
        EXPECT_TRUE(r.lines.value(0).startsWith(QStringLiteral("uso: korvu-host"))) << r.lines.join(u'\n').toStdString();
        EXPECT_TRUE(r.lines.join(u'\n').contains(QStringLiteral("remessa --pagamento N")));
    }
    // Nothing was created: the usage touches no database.
    EXPECT_FALSE(QFileInfo::exists(QDir(work.path()).filePath(QStringLiteral("korvu-data"))));
}

TEST(HostOptions, BadOptionsAreRefusedNamingTheOption)
{
    QTemporaryDir work;
    // The cases that test a command's own options name this folder, so anything they create lands
    // here. The check for korvu-data at the end therefore speaks only of the cases that give no
    // usable --db.
    const QString db = QDir(work.path()).filePath(QStringLiteral("dados"));
    struct Caso {
        QStringList args;
        QString mensagem;
    };
    // Messages about global options are expected bare, those about a command's own options with
    // the [Erro] prefix. The values sit on the edges of each rule: 0 is a number but not above
    // zero, 9 is outside languages 1 to 3, x237 is not wholly a number, and a single space counts
    // as an empty folder. Global options are also recognised after the command, so --saida a demo
    // --saida b is a repetition although demo stands between the two.
    const Caso casos[] = {
        {{QStringLiteral("--empresa"), QStringLiteral("abc"), QStringLiteral("sessao")},
         QStringLiteral("Valor inválido para a opção --empresa: \"abc\" (informe um número inteiro maior que zero)")},
        {{QStringLiteral("--empresa"), QStringLiteral("0"), QStringLiteral("sessao")},
         QStringLiteral("Valor inválido para a opção --empresa: \"0\" (informe um número inteiro maior que zero)")},
        {{QStringLiteral("--idioma"), QStringLiteral("9"), QStringLiteral("sessao")},
         QStringLiteral("Valor inválido para a opção --idioma: \"9\" (1 português, 2 espanhol, 3 inglês)")},
        {{QStringLiteral("--idioma"), QStringLiteral("x"), QStringLiteral("sessao")},
         QStringLiteral("Valor inválido para a opção --idioma: \"x\" (1 português, 2 espanhol, 3 inglês)")},
        {{QStringLiteral("--saida"), QString(), QStringLiteral("demo")}, QStringLiteral("A opção --saida precisa de uma pasta")},
        {{QStringLiteral("demo"), QStringLiteral("--saida"), QStringLiteral(" ")}, QStringLiteral("A opção --saida precisa de uma pasta")},
        {{QStringLiteral("--db"), QString(), QStringLiteral("demo")}, QStringLiteral("A opção --db precisa de uma pasta")},
        {{QStringLiteral("--idioma"), QStringLiteral("2"), QStringLiteral("--idioma"), QStringLiteral("3"), QStringLiteral("sessao")},
         QStringLiteral("A opção --idioma foi informada mais de uma vez")},
        {{QStringLiteral("--saida"), QStringLiteral("a"), QStringLiteral("demo"), QStringLiteral("--saida"), QStringLiteral("b")},
         QStringLiteral("A opção --saida foi informada mais de uma vez")},
        {{QStringLiteral("--yes"), QStringLiteral("--no"), QStringLiteral("demo")}, QStringLiteral("As opções --yes e --no não podem ser usadas juntas")},
        {{QStringLiteral("-x"), QStringLiteral("demo")}, QStringLiteral("Opção desconhecida: -x")},
        // The commands' own options.
        {{QStringLiteral("--db"), db, QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("abc")},
         QStringLiteral("[Erro] Valor inválido para a opção --pagamento: \"abc\" (informe um número inteiro maior que zero)")},
        {{QStringLiteral("--db"), db, QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("1"), QStringLiteral("--pagamento"), QStringLiteral("2")},
         QStringLiteral("[Erro] A opção --pagamento foi informada mais de uma vez")},
        {{QStringLiteral("--db"), db, QStringLiteral("remessa"), QStringLiteral("--pagamentos"), QStringLiteral("1")},
         QStringLiteral("[Erro] Opção desconhecida: --pagamentos")},
        {{QStringLiteral("--db"), db, QStringLiteral("leiaute"), QStringLiteral("--banco"), QStringLiteral("x237"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 240")},
         QStringLiteral("[Erro] Valor inválido para a opção --banco: \"x237\" (informe um número inteiro maior que zero)")},
        {{QStringLiteral("--db"), db, QStringLiteral("leiaute"), QStringLiteral("--banco"), QStringLiteral("33"), QStringLiteral("--leiaute"),
          QStringLiteral("CNAB 240"), QStringLiteral("--exportacao"), QStringLiteral("ex_processar_retorno_santander")},
         QStringLiteral("[Erro] Valor inválido para a opção --exportacao: \"ex_processar_retorno_santander\" (informe uma rotina"
                        " ex_gera_pagamento_eletronico_...)")},
        {{QStringLiteral("--db"), db, QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo")},
         QStringLiteral("[Erro] A opção --arquivo precisa de um valor")},
        {{QStringLiteral("--db"), db, QStringLiteral("demo"), QStringLiteral("--forca")}, QStringLiteral("[Erro] Opção desconhecida: --forca")},
        {{QStringLiteral("--db"), db, QStringLiteral("boletos"), QStringLiteral("--formulario"), QStringLiteral("real"), QStringLiteral("--titulos"),
          QStringLiteral("901"), QStringLiteral("--formulario"), QStringLiteral("bradesco")},
         QStringLiteral("[Erro] A opção --formulario foi informada mais de uma vez")},
        {{QStringLiteral("--db"), db, QStringLiteral("cobranca"), QStringLiteral("--retorno"), QStringLiteral("a.ret"), QStringLiteral("--retorno"),
          QStringLiteral("b.ret")},
         QStringLiteral("[Erro] A opção --retorno foi informada mais de uma vez")},
    };
    for (const Caso& c : casos) {
        // Run without a display, so the refusal is shown not to depend on one.
        const HostRun r = korvuHostSemTela(c.args, work.path());
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.lines.value(0), c.mensagem) << c.args.join(u' ').toStdString();
    }
    // A refused global option leaves no database behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(work.path()).filePath(QStringLiteral("korvu-data"))));
}

TEST(HostRemessa, APaymentAlreadySentGoesAgainOnlyWithYes)
{
    QTemporaryDir work;
    const QString db = QDir(work.path()).filePath(QStringLiteral("dados"));
    const QString saida = QDir(work.path()).filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    // The answer to the resend question is a global option, so it goes in before the command name.
    // An empty list stands for giving no answer at all.
    auto remessa = [&](const QStringList& resposta) {
        return korvuHost(QStringList{QStringLiteral("--db"), db, QStringLiteral("--saida"), saida} + resposta
                             + QStringList{QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("1")},
                         work.path());
    };
    // The payment has not been sent yet, so this run needs no answer and succeeds. It leaves the
    // state that the later runs must ask about.
    const HostRun primeira = remessa({});
    ASSERT_EQ(primeira.exitCode, 0) << primeira.lines.join(u'\n').toStdString();
    // The last line holds the path; only the file name is kept, since the question and the
    // directory listings below use the bare name.
    const QString arquivo = QFileInfo(primeira.lines.last()).fileName();
    EXPECT_TRUE(arquivo.startsWith(QStringLiteral("PG")) && arquivo.endsWith(QStringLiteral("00.REM"))) << arquivo.toStdString();

    const QString pergunta = QStringLiteral("[Confirmação] O pagamento 1 já foi enviado ao banco no arquivo %1. / "
                                            "Deseja gerar um novo arquivo e enviá-lo novamente?").arg(arquivo);
    // Without an answer, and with --no, the payment is not sent again.
    for (const QStringList& resposta : {QStringList{}, QStringList{QStringLiteral("--no")}}) {
        // Giving no answer must behave exactly like --no, down to the same text, so an unattended
        // run never sends a payment twice by default.
        const HostRun r = remessa(resposta);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.lines, (QStringList{pergunta, QStringLiteral("[Remessa] O pagamento 1 não foi enviado de novo: "
                                                                 "o reenvio não foi confirmado (--no).")}));
        // The folder still holds just the first file, so the refusal came before a new one was
        // written.
        EXPECT_EQ(QDir(saida).entryList({QStringLiteral("*.REM")}, QDir::Files), QStringList{arquivo});
    }
    const HostRun sim = remessa({QStringLiteral("--yes")});
    ASSERT_EQ(sim.exitCode, 0) << sim.lines.join(u'\n').toStdString();
    EXPECT_EQ(sim.lines.value(0), pergunta);
    EXPECT_EQ(sim.lines.value(1), QStringLiteral("[Remessa] Reenvio do pagamento 1 confirmado (--yes)."));
    const QString segundo = QFileInfo(sim.lines.last()).fileName();
    // The last six characters, 00.REM, are cut and 01.REM is put in their place: the second file
    // keeps the stem and raises the two-digit counter.
    EXPECT_EQ(segundo, arquivo.left(arquivo.size() - 6) + QStringLiteral("01.REM"));
    // Two files now, so the resend added one and did not replace the first.
    EXPECT_EQ(QDir(saida).entryList({QStringLiteral("*.REM")}, QDir::Files).size(), 2);
}

}  // namespace

namespace {

TEST(HostRemessa, TheInconsistencyReportPdfIsSearchableAsTyped)
{
    QTemporaryDir work;
    const QString db = QDir(work.path()).filePath(QStringLiteral("dados"));
    const QString saida = QDir(work.path()).filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    const HostRun r = korvuHost({QStringLiteral("--db"), db, QStringLiteral("--saida"), saida, QStringLiteral("remessa"),
                                 QStringLiteral("--pagamento"), QStringLiteral("3")},
                                work.path());
    // Payment 3 has inconsistencies, so the run ends with 1 and a cancellation line, and the
    // report PDF is its only expected PDF output.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.lines.contains(QStringLiteral("[Cancelado] O envio do pagamento 3 foi cancelado."))) << r.lines.join(u'\n').toStdString();
    const QStringList pdfs = QDir(saida).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    QProcess p;
    // The dash makes pdftotext write to standard output. The tool must be on the PATH; if it
    // cannot start, the wait below returns false and the test stops there.
    p.start(QStringLiteral("pdftotext"), {QDir(saida).filePath(pdfs.first()), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // No ligature stands for the letters: "fi" is found as two letters.
    EXPECT_TRUE(texto.contains(QStringLiteral("Verifique a Agencia"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("não ficou correto")));
    // U+FB01 is the single character for the fi ligature. If the PDF text held it, a search for
    // Verifique typed with separate letters would find nothing.
    EXPECT_FALSE(texto.contains(QChar(0xFB01)));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
}

}  // namespace

namespace {

// The listings run on the core application: with no display, and even with a platform that does
// not exist, they answer right and exit 0. Only the first run on an absent database needs the GUI
// application, for the demo data's logo.
TEST(HostSemTela, ListingsNeedNoGuiApplication)
{
    QTemporaryDir work;
    const QString db = QDir(work.path()).filePath(QStringLiteral("dados"));
    // This first run creates the database, and even it has no display and no platform named. Its
    // first line also records that payment 1 starts out as CNAB 500, which the table below relies
    // on changing.
    const HostRun primeira = korvuHostSemTela({QStringLiteral("--db"), db, QStringLiteral("pagamentos")}, work.path());
    ASSERT_EQ(primeira.exitCode, 0) << primeira.errors.toStdString();
    EXPECT_EQ(primeira.lines.value(0), QStringLiteral("1\t237\tCNAB 500\t18/12/2026\tA\tFornecedores dezembro - Bradesco Pag-For"));

    // Rows of the test's own, so that the listings show what the database holds now.
    TEngine* handle = suitedb::Open(db);
    // Two statements in one script, each changing one row by its key. The new description and
    // amount cannot come from the demo data, so finding them in the output proves the listing read
    // the database.
    suitedb::ExecScript(handle, QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET DESCRICAO = 'Listado sem tela'"
                                               " WHERE SEQUENCIAL_PAGAMENTO = 2;"
                                               " UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR = '77.05' WHERE SEQUENCIAL_TITULO_RECEBER = 902"));
    // The handle is released before the following runs open the same folder from another process.
    suitedb::Close(handle);

    struct Caso {
        QStringList args;
        int exitCode;
        QStringList esperadas;  // lines the output must hold
    };
    // The order matters: leiaute comes first and moves bank 237 to CNAB 240, which is why payment
    // 1 is now expected with that layout, while payment 2, at bank 745, keeps CNAB 600. The table
    // runs once per platform, so the second pass repeats the switch on a bank already switched and
    // must get the same answer. The last two cases show that the listings refuse extra options and
    // arguments with code 2.
    const Caso casos[] = {
        {{QStringLiteral("leiaute"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 240")},
         0,
         {QStringLiteral("[Banco 237] leiaute CNAB 240, exportação ex_gera_pagamento_eletronico_bradescocnab240")}},
        {{QStringLiteral("pagamentos")},
         0,
         {QStringLiteral("1\t237\tCNAB 240\t18/12/2026\tA\tFornecedores dezembro - Bradesco Pag-For"),
          QStringLiteral("2\t745\tCNAB 600\t18/12/2026\tA\tListado sem tela")}},
        {{QStringLiteral("titulos")},
         0,
         {QStringLiteral("901\t237\t09/01/2027\t1523.40\tComercial Araújo & Filhos Ltda"),
          QStringLiteral("902\t237\t08/02/2027\t77.05\tComercial Araújo & Filhos Ltda")}},
        {{QStringLiteral("--idioma"), QStringLiteral("3"), QStringLiteral("sessao")},
         0,
         {QStringLiteral("  SERVER NAME=") + db, QStringLiteral("  LANGUAGE=3"), QStringLiteral("Idioma ativo: 3 (English)"),
          QStringLiteral("Linhas *BDE* restantes na tabela de sessão: 0")}},
        {{QStringLiteral("pagamentos"), QStringLiteral("--todos")}, 2, {QStringLiteral("[Erro] Opção desconhecida: --todos")}},
        {{QStringLiteral("titulos"), QStringLiteral("901")}, 2, {QStringLiteral("[Erro] Argumento inesperado: 901")}},
    };
    // An empty name leaves QT_QPA_PLATFORM unset; the other names a platform that cannot be
    // loaded, so a command that built a GUI application would abort.
    for (const QString& plataforma : {QString(), QStringLiteral("nenhuma-plataforma")}) {
        for (const Caso& c : casos) {
            const std::string nome = (plataforma + u' ' + c.args.join(u' ')).toStdString();
            // --db is placed ahead of the case's own arguments, so a case may itself begin with a
            // global option such as --idioma.
            const HostRun r = runHost(QStringList{QStringLiteral("--db"), db} + c.args, work.path(), semTela(plataforma));
            EXPECT_EQ(r.exitCode, c.exitCode) << nome << "\n" << r.errors.toStdString();
            // Each expected line must appear whole, but in any position and among others, so
            // further rows in a listing do not break the case.
            for (const QString& linha : c.esperadas)
                EXPECT_TRUE(r.lines.contains(linha)) << nome << ": " << linha.toStdString() << "\n" << r.lines.join(u'\n').toStdString();
            // Qt complains when a font, an image or a widget is made without its application.
            EXPECT_FALSE(r.errors.contains(QStringLiteral("Must construct"))) << nome << "\n" << r.errors.toStdString();
        }
    }
}

}  // namespace
