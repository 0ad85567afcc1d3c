// korvu-host's return command run as a user runs it, and a picture of the return screen.
#include "support/ProgramaTeste.h"
#include "RetornoTestSupport.h"

#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "platform/core/Ansi.h"
#include "platform/data/TQuery.h"
#include "support/FormScreenshot.h"
#include "platform/data/TSqliteEngine.h"
#include "suitedb/SuiteDatabase.h"
#include "support/RetratoBanco.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableView>

namespace {

using Resultado = SaidaPrograma;

// Runs the host as a separate process on a temporary folder, so one command passes its results to
// the next through the files under `pasta`. That folder starts empty: the helpers that open the
// database count on a host command having run before them, and each test here sees to that.
class HostRetornoTest : public ::testing::Test {
protected:
    // Puts --db and the test's own database folder ahead of the command, so no test can reach
    // another's data. Each call is a new process; what must survive between calls has to be on
    // disk.
    Resultado Roda(const QStringList& argumentos)
    {
        return ProgramaTeste{QStringLiteral(KORVU_HOST_FILE), {}}.Roda(QStringList{QStringLiteral("--db"), pasta.filePath(QStringLiteral("db"))}
                                                                + argumentos);
    }
    // The return of demo payment 1: the remittance the host wrote, answered line by line (the
    // kind of return at header position 68, the codes of each detail at 279-288).
    QString RetornoDoPagamento1(const QString& tipo = QStringLiteral("2"),
                                const QStringList& codigos = {"BW", "HF", "AG", "BW", "BW", "BW"},
                                const QString& nome = QStringLiteral("RETORNO1.RET"))
    {
        // The payment is sent once; its file is answered as often as a test needs.
        if (remessa1_.isEmpty()) {
            // Writing the remittance is itself a change in the database, so it is kept in
            // remessa1_ and repeated calls with other codes or another file name do not send the
            // payment again.
            const QString saida = pasta.filePath(QStringLiteral("saida"));
            QDir().mkpath(saida);
            const Resultado remessa = Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("1"), QStringLiteral("--saida"), saida});
            // EXPECT and not ASSERT, here and below: GoogleTest's ASSERT macros return without a
            // value and so cannot be used in a function that returns a QString.
            EXPECT_EQ(remessa.rc, 0) << remessa.linhas.join(u'\n').toStdString();
            // The host prints the path of the file it wrote as its last line. value() gives an
            // empty string when there is no output, where an index would be out of range.
            QFile f(remessa.linhas.value(remessa.linhas.size() - 1));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            // SkipEmptyParts drops the empty piece after the final line end, so the list holds
            // records and nothing else.
            remessa1_ = FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        }
        // A copy, so that the kept remittance stays as the host wrote it and the next call starts
        // from clean records.
        QStringList linhas = remessa1_;
        // Header, six details and trailer. The six default codes and the row counts in the tests
        // rest on this number.
        EXPECT_EQ(linhas.size(), 8);
        // Position 106 is what makes the file a return: the remittance has "0" there and is
        // refused for it. Position 68 then picks the kind, "2" for the confirmation of payments
        // and "1" for that of scheduling.
        linhas[0] = Altera(linhas[0], {{68, 68, tipo}, {106, 106, "1"}});
        // Detail i gets code i - 1, so with the default list the third payment is the one rejected
        // with "AG". A list shorter than six leaves the remaining details with blank codes. The
        // size check is needed because the EXPECT above does not stop the function.
        for (int i = 1; i <= 6 && i < linhas.size(); ++i)
            linhas[i] = Altera(linhas[i], {{279, 288, B(10, codigos.value(i - 1))}});
        const QString caminho = pasta.filePath(nome);
        QFile r(caminho);
        EXPECT_TRUE(r.open(QIODevice::WriteOnly));
        // The last record gets its line end too. The file is flushed and closed when `r` goes out
        // of scope, before the caller can hand the path to the host.
        r.write(ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return caminho;
    }
    // Payment items that a processed return has answered.
    int ContaRespondidos()
    {
        // Stays -1 when the database cannot be read, which keeps a failure apart from a true count
        // of 0. Callers must check for it before comparing two counts.
        int n = -1;
        try {
            const auto fin = TSqliteEngine::Open(pasta.filePath(QStringLiteral("db/KORVU_FIN.db")));
            // Answers are recorded in two tables, payment items and transfer items, so both counts
            // are added; one alone would miss part of a payment.
            const auto st = fin->Prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM ITEM_PAGAMENTO_ELETRONICO WHERE SITUACAO_RETORNO IS NOT NULL)"
                                                        " + (SELECT COUNT(*) FROM ITEM_PAGAMENTO_TRANSFERENCIA WHERE SITUACAO_RETORNO IS NOT NULL)"));
            if (st->Step())
                n = st->Value(0).toInt();
        } catch (const Exception&) {
        }
        return n;
    }
    // Every table of the host's database, to compare before and after a command.
    TRetratoBanco Retrato()
    {
        // The database is closed before returning, so this process holds no connection while the
        // host runs its next command. The picture is complete by then and is compared after the
        // connection has gone.
        TEngine* db = suitedb::Open(pasta.filePath(QStringLiteral("db")));
        const TRetratoBanco r = RetratoBanco(db);
        suitedb::Close(db);
        return r;
    }
    void Executa(const QString& sql)
    {
        // Opens the KORVU_FIN file directly, so statements given here name their tables without
        // the KORVU_FIN prefix that the form tests use.
        const auto fin = TSqliteEngine::Open(pasta.filePath(QStringLiteral("db/KORVU_FIN.db")));
        fin->Execute(sql);
    }
    // A file of the host's folder with one record changed.
    QString Alterado(const QString& arquivo, int linha, const std::vector<TCampo>& campos, const QString& nome)
    {
        // `linha` is an index from 0, while the positions in `campos` count from 1: index 0 with
        // {11, 25} changes positions 11 to 25 of the header. The result goes to a new name and the
        // source file stays as it was.
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linhas = FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        linhas[linha] = Altera(linhas[linha], campos);
        const QString caminho = pasta.filePath(nome);
        QFile r(caminho);
        EXPECT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return caminho;
    }
    // Holds the database, the remittances and the returns of one test, and is deleted with the
    // fixture.
    QTemporaryDir pasta;
    // The records of payment 1's remittance, empty until RetornoDoPagamento1 is first called.
    QStringList remessa1_;
};

TEST_F(HostRetornoTest, ReviewsProcessesAndSaysWhenTheFileWasAppliedAlready)
{
    const QString arquivo = RetornoDoPagamento1();
    // Without --processar the command just reviews. The processing further down still finds six
    // payments to update and none recorded before, which shows that this run stored nothing.
    const Resultado revisao = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo"), arquivo});
    EXPECT_EQ(revisao.rc, 0);
    // One head line and six rows. The ASSERT protects the fixed indexes used below.
    ASSERT_EQ(revisao.linhas.size(), 7) << revisao.linhas.join(u'\n').toStdString();
    EXPECT_EQ(revisao.linhas[0], QStringLiteral("[Confirmação de Pagamentos] 6 pagamento(s) no arquivo ") + arquivo);
    EXPECT_EQ(revisao.linhas[1], QStringLiteral("1\t4587-1\tOK\t1.234,56\t18/12/2026\tBW Pagamento efetuado"));
    // Row 3 carries the third default code, "AG". A rejected payment shows no payment date, so two
    // tabs stand together after the amount.
    EXPECT_EQ(revisao.linhas[3], QStringLiteral("3\tFAT 889910\tREJEITADO\t379,90\t\tAG Agência/conta corrente/DV inválido"));
    EXPECT_TRUE(revisao.linhas[6].startsWith(QStringLiteral("6\tTRANSF/DEZ2026\tOK\t5.000,00\t18/12/2026\tBW"))) << revisao.linhas[6].toStdString();

    const Resultado processa = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo"), arquivo,
                                     QStringLiteral("--processar")});
    EXPECT_EQ(processa.rc, 0);
    EXPECT_TRUE(processa.linhas.contains(QStringLiteral("[Processado] 3\tREJEITADO\t\tAG"))) << processa.linhas.join(u'\n').toStdString();
    // The rejected payment counts as updated too: the number is of answers recorded, not of
    // payments made.
    EXPECT_EQ(processa.linhas.last(), QStringLiteral("[Retorno] 6 pagamento(s) atualizado(s), 0 já registrado(s) antes."));

    // Every item is answered now: the same file finds nothing and changes nothing.
    const Resultado outra = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo"), arquivo,
                                  QStringLiteral("--processar")});
    EXPECT_EQ(outra.rc, 0);
    EXPECT_EQ(outra.linhas.value(0), QStringLiteral("[Confirmação de Pagamentos] 0 pagamento(s) no arquivo ") + arquivo);
    // Applying a file twice is not an error: the exit code stays 0 and the closing line tells that
    // nothing was left to do.
    EXPECT_EQ(outra.linhas.last(), QStringLiteral("[Retorno] Nenhum pagamento foi alterado: os resultados deste retorno já estão registrados."));
}

TEST_F(HostRetornoTest, AScheduledPaymentIsRecordedAndThePaymentConfirmationAnswersIt)
{
    // The common start of the three commands; each run appends the file and --processar.
    const QStringList retorno = {QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo")};
    // Pag-For's scheduling confirmation: every payment scheduled.
    const QString agendamento = RetornoDoPagamento1(QStringLiteral("1"), {"BD", "BD", "BD", "BD", "BD", "BD"}, QStringLiteral("AGENDA.RET"));
    Resultado r = Roda(retorno + QStringList{agendamento, QStringLiteral("--processar")});
    EXPECT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString();
    // The heading follows position 68, set to "1" for this file, where the other returns have "2".
    EXPECT_EQ(r.linhas.value(0), QStringLiteral("[Confirmação de Agendamento] 6 pagamento(s) no arquivo ") + agendamento);
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("[Processado] 1\tAGENDADO\t18/12/2026\tBD"))) << r.linhas.join(u'\n').toStdString();
    EXPECT_EQ(r.linhas.last(), QStringLiteral("[Retorno] 6 pagamento(s) atualizado(s), 0 já registrado(s) antes."));
    // The same scheduling again: already recorded, and no error.
    r = Roda(retorno + QStringList{agendamento, QStringLiteral("--processar")});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.linhas.last(), QStringLiteral("[Retorno] Nenhum pagamento foi alterado: os resultados deste retorno já estão registrados."));
    // The payment confirmation answers the scheduled payments.
    const QString confirmacao = RetornoDoPagamento1();
    // A scheduled payment is still open to its final answer. Item 1 goes from AGENDADO to PAGO,
    // and all six count as updated and none as already recorded, although the scheduling answered
    // them before.
    r = Roda(retorno + QStringList{confirmacao, QStringLiteral("--processar")});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("[Processado] 1\tPAGO\t18/12/2026\tBW"))) << r.linhas.join(u'\n').toStdString();
    EXPECT_EQ(r.linhas.last(), QStringLiteral("[Retorno] 6 pagamento(s) atualizado(s), 0 já registrado(s) antes."));
}

TEST_F(HostRetornoTest, FilesWithNothingToReadFailAndUnknownItemsAreListed)
{
    const QStringList retorno = {QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo")};
    const QString arquivo = RetornoDoPagamento1();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The records stay in memory because the same file is written again at the end of the test
    // with one detail changed.
    QStringList linhas = FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Closed here because `f` is opened again for writing below, and a QFile that is already open
    // cannot be opened a second time.
    f.close();
    // Files that hold no payment record: an error and a non-zero exit, nothing recorded.
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QString ultima;
    };
    // The byte array of the binary case needs its length, 8, because it contains zero bytes that
    // would end a C string. Its third byte has the value 3, the code named in the message. The
    // header and trailer are counted again by PagforContado, so that case fails for having no
    // payment and not for its totals.
    const Caso casos[] = {
        {"empty", QByteArray(), "[Erro] O arquivo de retorno está vazio: não tem nenhum registro a ler."},
        {"binary", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(600, 'A'),
         "[Erro] " + pasta.filePath(QStringLiteral("binary.RET")) + ": o arquivo não é um arquivo de retorno: a linha 1 tem um caractere de controle (código 3)"},
        {"header and trailer", ToWindows1252(PagforContado({linhas.first(), linhas.last()}).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
         "[Erro] O arquivo de retorno não traz nenhum registro de pagamento"},
        {"the header alone", ToWindows1252(linhas.first() + QStringLiteral("\r\n")),
         "[Erro] Arquivo de retorno incompleto: a linha 1, a última do arquivo, não é o registro final (trailer)."},
    };
    const int antes = ContaRespondidos();
    // Without this check a database that cannot be read would give -1 before and after, and the
    // comparisons in the loop would pass.
    ASSERT_GE(antes, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first word of the case name becomes the file name: "header and trailer" writes
        // header.RET. The first words must therefore differ, and the binary case expects its
        // binary.RET in the message.
        QFile vazio(pasta.filePath(QString::fromLatin1(c.nome).section(u' ', 0, 0) + QStringLiteral(".RET")));
        ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
        vazio.write(c.conteudo);
        // Closed before the host runs, so that it reads the whole content and not what happened to
        // be flushed.
        vazio.close();
        const Resultado r = Roda(retorno + QStringList{vazio.fileName(), QStringLiteral("--processar")});
        EXPECT_EQ(r.rc, 1);
        EXPECT_TRUE(r.linhas.value(r.linhas.size() - 1).startsWith(c.ultima)) << r.linhas.join(u'\n').toStdString();
        EXPECT_EQ(ContaRespondidos(), antes);
    }
    // A detail whose number the database does not know: listed, counted, never applied.
    linhas[2] = Altera(linhas[2], {{120, 135, B(16, "D987654")}});
    // Truncate replaces the earlier return under the same path, so no old bytes can follow the new
    // records.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    f.close();
    const Resultado r = Roda(retorno + QStringList{arquivo, QStringLiteral("--processar")});
    EXPECT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString();
    const QStringList desconhecido = r.linhas.value(2).split(u'\t');
    ASSERT_GE(desconhecido.size(), 4) << r.linhas.value(2).toStdString();
    // The number is shown without the "D" that precedes it in positions 120-135.
    EXPECT_EQ(desconhecido[0], QStringLiteral("987654"));
    EXPECT_EQ(desconhecido[2], QStringLiteral("NÃO ENCONTRADO"));
    EXPECT_FALSE(desconhecido[3].isEmpty());  // the amount
    // An unknown payment does not hold up the others: five are applied and the exit code is 0,
    // with the sixth counted apart in the closing line.
    EXPECT_EQ(r.linhas.last(), QStringLiteral("[Retorno] 5 pagamento(s) atualizado(s), 0 já registrado(s) antes. 1 registro(s) do arquivo sem "
                                              "pagamento correspondente não foram aplicados."));
    // Checks the database as well as the text: exactly five more items are answered than before.
    EXPECT_EQ(ContaRespondidos(), antes + 5);
}

TEST_F(HostRetornoTest, RefusalsAreToldAndFail)
{
    const QString arquivo = RetornoDoPagamento1();
    struct Caso {
        const char* nome;
        QStringList argumentos;
        QString ultima;
    };
    // The cases go from the arguments to the bank row, its return routine and then the file, each
    // failing one step later. Bank 999 has no row at all, while 745 has one that names no routine.
    const Caso casos[] = {
        {"no bank", {"retorno", "--arquivo", arquivo}, "[Erro] Informe o banco e o arquivo: retorno --banco N --arquivo ARQUIVO [--processar]"},
        {"unknown bank", {"retorno", "--banco", "999", "--arquivo", arquivo}, "[Erro] Banco 999 não cadastrado!"},
        {"bank without return export", {"retorno", "--banco", "745", "--arquivo", arquivo},
         "[Erro] O banco 745 não tem rotina de retorno de pagamento eletrônico cadastrada!"},
        {"missing file", {"retorno", "--banco", "237", "--arquivo", pasta.filePath("NADA.RET")},
         "[Erro] Não foi possível abrir o arquivo de retorno " + pasta.filePath("NADA.RET")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado r = Roda(c.argumentos);
        EXPECT_NE(r.rc, 0);
        ASSERT_FALSE(r.linhas.isEmpty());
        // Compares the start only, because the message for a file that cannot be opened may go on
        // with the system's reason.
        EXPECT_TRUE(r.linhas.last().startsWith(c.ultima)) << r.linhas.last().toStdString();
    }
    // A routine outside the return family is never called, whatever the bank row names.
    EXPECT_NO_THROW(TSqliteEngine::Open(pasta.filePath(QStringLiteral("db/KORVU_FIN.db")))
                        ->Execute(QStringLiteral("UPDATE BANCO SET RETORNO_PAGAMENTO_ELETRONICO = 'ex_gera_pagamento_eletronico_itau' WHERE CODIGO_BANCO = 341")));
    // The file is a valid Bradesco return given for bank 341, yet the error expected is about the
    // routine's name: that name is judged before the content of the file matters.
    const Resultado r = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("341"), QStringLiteral("--arquivo"), arquivo});
    EXPECT_NE(r.rc, 0);
    EXPECT_EQ(r.linhas.value(r.linhas.size() - 1),
              QStringLiteral("[Erro] A rotina de retorno \"ex_gera_pagamento_eletronico_itau\" cadastrada no banco não é uma rotina de retorno de pagamento!"));
}

TEST_F(HostRetornoTest, ARemittanceGivenAsAReturnIsRefusedSayingWhatTheFileIs)
{
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    const Resultado remessa = Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("1"), QStringLiteral("--saida"), saida});
    ASSERT_EQ(remessa.rc, 0);
    // Hands back the remittance exactly as written, with position 106 still "0".
    const Resultado r = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo"), remessa.linhas.last()});
    EXPECT_NE(r.rc, 0);
    // Compares the entire output, so a heading or a row printed before the refusal would fail the
    // test.
    EXPECT_EQ(r.linhas, QStringList({QStringLiteral("[Erro] ") + MensagemRemessa("Pag-For 500", "0", "na posição 106")}));
}

TEST_F(HostRetornoTest, ALayoutSwitchAlsoSwitchesTheReturnExport)
{
    // Bradesco set up for CNAB 240: its payment 201 written, answered with "00" and read back.
    ASSERT_EQ(Roda({QStringLiteral("leiaute"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--leiaute"), QStringLiteral("CNAB 240")}).rc, 0);
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    // Has to come after the layout switch: the bank's layout decides which kind of file is written
    // for payment 201, and the return read below must be of the same kind.
    const Resultado remessa = Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("201"), QStringLiteral("--saida"), saida});
    ASSERT_EQ(remessa.rc, 0) << remessa.linhas.join(u'\n').toStdString();
    QFile f(remessa.linhas.last());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas = FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Marks the header as a return; left at the "1" of a remittance, the file would be refused
    // before any detail is read.
    linhas[0] = Altera(linhas[0], {{143, 143, "2"}});
    // Position 8 equal to "3" selects the details and position 14 their segment. The type is
    // tested first, so headers and trailers are left alone whatever they hold at position 14.
    for (QString& l : linhas)
        if (l.mid(7, 1) == u"3" && l.at(13) == u'A')
            l = Altera(l, {{155, 162, "21122026"}, {231, 240, B(10, "00")}});
    const QString caminho = pasta.filePath(QStringLiteral("RETORNO201.RET"));
    QFile r(caminho);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // `r` is still in scope when the host starts, so the file is closed by hand to have its last
    // bytes on disk.
    r.close();
    const Resultado retorno = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo"), caminho});
    EXPECT_EQ(retorno.rc, 0) << retorno.linhas.join(u'\n').toStdString();
    EXPECT_TRUE(retorno.linhas.value(0).startsWith(QStringLiteral("[Confirmação de Pagamentos] 12 pagamento(s)"))) << retorno.linhas.value(0).toStdString();
}

// Works on the form inside the test process, unlike HostRetornoTest, which sees the program's
// output alone. GoogleTest does not let one suite mix two fixture classes, hence a name of its
// own.
class TelaRetornoTest : public RetornoTest {};

TEST_F(TelaRetornoTest, ScreenWithAReviewAndTheOccurrencesOfTheCurrentRow)
{
    form->DefineBanco(237);
    // Builds a Pag-For detail. `valor` is in cents, so 123456 stands for 1234.56, and it goes into
    // both amount fields, at 195-204 and 205-219. Dates are written year first here, where the
    // CNAB 240 records have the day first.
    auto detalhe = [](const QString& numero, const QString& nome, const QString& ocorrencias, qint64 valor) {
        return Registro(500, {{1, 1, "1"}, {3, 17, Z(15, "11222333000181")}, {18, 47, B(30, nome)}, {96, 98, "237"}, {99, 103, "04567"},
                              {104, 104, "8"}, {105, 117, Z(13, 11223)}, {118, 119, "3 "}, {120, 135, B(16, numero)},
                              {166, 173, "20261218"}, {195, 204, Z(10, valor)}, {205, 219, Z(15, valor)}, {264, 265, "01"},
                              {266, 273, "20261218"}, {279, 288, B(10, ocorrencias)}, {416, 450, B(35, "NF " + numero)}});
    };
    // The four details give the picture different outcomes: one paid, one with two codes, one with
    // "HF" and one whose number matches no payment.
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco,
                        Grava(PagforContado({CabecalhoPagfor("2", "1"),
                                             detalhe("D1", "ACME INDUSTRIA LTDA", "BW", 123456), detalhe("D2", "PAPELARIA IPIRANGA", "AGAN", 85000),
                                             detalhe("D3", "MARIA APARECIDA SOUZA", "HF", 42000),
                                             detalhe("D987654", "FORNECEDOR SEM PAGAMENTO", "BW", 15990), Registro(500, {{1, 1, "9"}})}))));
    form->Grade->resizeColumnsToContents();
    // Row 2 is the payment answered with "AGAN", read as the two codes AG and AN. Moving to it
    // must refill the occurrences, so two are expected; the first row, with "BW", has one code.
    form->Q_Retorno->SetRecNo(2);
    EXPECT_EQ(form->Q_Ocorrencia->RecordCount(), 2);
    form->show();
    const QString png = SaveScreenshot(*form, QStringLiteral("TF_Processar_Retorno"));
    // An empty path means that no picture was saved. Loading it as an image afterwards also
    // catches a file that exists but cannot be decoded.
    ASSERT_FALSE(png.isEmpty());
    EXPECT_FALSE(QImage(png).isNull());
}

TEST_F(HostRetornoTest, EachBanksRemittanceProcessedAsItsReturnIsRefusedAndChangesNoRow)
{
    // Every demo bank with a payment: the payment file the host just wrote, given back to
    // `retorno --processar` as the bank's answer.
    struct Caso {
        const char* nome;
        int banco;
        int pagamento;
        const char* leiaute;  // the bank's layout switched first, when not its demo one
        QString mensagem;
    };
    const QString cnab240 = MensagemRemessa("CNAB 240", "1", "na posição 143");
    // The order matters: the layout switch of bank 237 stays in the database, so its Pag-For case
    // has to run before its CNAB 240 case. The expected message follows the layout, since each one
    // marks its remittances in a different place.
    const Caso casos[] = {
        {"Banco do Brasil", 1, 241, nullptr, cnab240},
        {"Santander", 33, 273, nullptr, cnab240},
        {"Banrisul (generic CNAB 240)", 41, 272, nullptr, cnab240},
        {"Bradesco Pag-For", 237, 1, nullptr, MensagemRemessa("Pag-For 500", "0", "na posição 106")},
        {"Itaú", 341, 203, nullptr, cnab240},
        {"Banco Real", 356, 242, nullptr, cnab240},
        {"HSBC", 399, 243, nullptr, cnab240},
        {"Unibanco", 409, 402, nullptr, MensagemRemessa("Unibanco", "1REMESSA", "nas posições 2 a 9")},
        {"Safra", 422, 401, nullptr, MensagemRemessa("Safra 400", "1", "na posição 2")},
        {"Sicredi (generic CNAB 240)", 748, 271, nullptr, cnab240},
        {"Bradesco CNAB 240", 237, 201, "CNAB 240", cnab240},
        // Citibank's files have no return reader: the bank's row names none.
        {"Citibank", 745, 2, nullptr, QStringLiteral("O banco 745 não tem rotina de retorno de pagamento eletrônico cadastrada!")},
    };
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    auto retrato = [this] { return Retrato(); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Switched before the remittance is written, so that the file and the bank's return
        // routine belong to the same layout.
        if (c.leiaute) {
            ASSERT_EQ(Roda({QStringLiteral("leiaute"), QStringLiteral("--banco"), QString::number(c.banco), QStringLiteral("--leiaute"),
                            QString::fromUtf8(c.leiaute)}).rc,
                      0);
        }
        const Resultado remessa =
            Roda({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QString::number(c.pagamento), QStringLiteral("--saida"), saida});
        ASSERT_EQ(remessa.rc, 0) << remessa.linhas.join(u'\n').toStdString();
        // Taken after the remittance, because sending a payment may change rows of its own; what
        // differs later can then come from the return command alone.
        const TRetratoBanco antes = retrato();
        const Resultado r = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QString::number(c.banco), QStringLiteral("--arquivo"),
                                  remessa.linhas.last(), QStringLiteral("--processar")});
        EXPECT_EQ(r.rc, 1);
        // The error is the whole output, so no review row may be printed before it.
        EXPECT_EQ(r.linhas, QStringList({QStringLiteral("[Erro] ") + c.mensagem}));
        // Compares the full picture of the database and not just the payment items, so a stray row
        // in another table would be listed.
        EXPECT_EQ(DiferencasRetrato(antes, retrato()), QStringList());
    }
}

TEST_F(HostRetornoTest, AnotherCompanysReturnIsRefusedAndChangesNoRow)
{
    // Payment 1's answer with another company's CNPJ in the header (positions 11-25).
    const QString arquivo = Alterado(RetornoDoPagamento1(), 0, {{11, 25, "011444777000161"}}, QStringLiteral("OUTRA.RET"));
    // Taken once the remittance has been written and the altered return is ready, so the
    // comparison at the end covers the refused command and nothing else.
    const TRetratoBanco antes = Retrato();
    const Resultado r = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo"), arquivo,
                              QStringLiteral("--processar")});
    EXPECT_EQ(r.rc, 1);
    ASSERT_EQ(r.linhas.size(), 1) << r.linhas.join(u'\n').toStdString();
    // The header's number is shown with all 15 positions and its leading zero, next to the
    // registered one of 14 digits. The text in the parentheses is left unchecked: this test covers
    // what stands before it and after it.
    EXPECT_TRUE(r.linhas[0].startsWith(QStringLiteral("[Erro] O arquivo de retorno é de outra empresa: o header traz CNPJ 011444777000161, e as "
                                                      "contas do banco 237 são da empresa de CNPJ 11222333000181 (")))
        << r.linhas[0].toStdString();
    EXPECT_TRUE(r.linhas[0].endsWith(QStringLiteral("). Nada do arquivo foi lido."))) << r.linhas[0].toStdString();
    EXPECT_EQ(DiferencasRetrato(antes, Retrato()), QStringList());
}

TEST_F(HostRetornoTest, AnUnsentPaymentsItemsAreListedWithTheReasonAndChangeNoRow)
{
    // Written while payment 1 counts as sent. The update below then takes that back, which leaves
    // a well-formed answer to a payment that the bank cannot have received.
    const QString arquivo = RetornoDoPagamento1();
    // The payment back to being prepared after its file was written: the bank has not got it.
    Executa(QStringLiteral("UPDATE PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE SEQUENCIAL_PAGAMENTO = 1"));
    // Taken after the test's own UPDATE, which would otherwise show up as a difference.
    const TRetratoBanco antes = Retrato();
    const Resultado r = Roda({QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--arquivo"), arquivo,
                              QStringLiteral("--processar")});
    // Unlike a file refused as a whole, which ends with 1, a file whose records are each turned
    // down has still been read and reviewed, so the command ends with 0.
    EXPECT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString();
    // The head line, a row per record of the file (6), and the processing's line.
    ASSERT_EQ(r.linhas.size(), 8) << r.linhas.join(u'\n').toStdString();
    for (int i = 1; i <= 6; ++i) {
        const QStringList campos = r.linhas[i].split(u'\t');
        ASSERT_EQ(campos.size(), 7) << r.linhas[i].toStdString();
        EXPECT_EQ(campos[2], QStringLiteral("NÃO APLICÁVEL")) << r.linhas[i].toStdString();
        EXPECT_TRUE(campos[6].startsWith(QStringLiteral("Operação não permitida! "))) << r.linhas[i].toStdString();
        EXPECT_TRUE(campos[6].contains(QStringLiteral(" do pagamento 1 "))) << r.linhas[i].toStdString();
        EXPECT_TRUE(campos[6].endsWith(QStringLiteral(": o banco não pode ter respondido a um pagamento que não recebeu. Nada foi gravado.")))
            << r.linhas[i].toStdString();
    }
    EXPECT_EQ(r.linhas[7], QStringLiteral("[Retorno] Nenhum pagamento foi alterado. 6 registro(s) recusado(s) na conferência do retorno não "
                                          "foram aplicados (o motivo de cada um está na revisão)."));
    EXPECT_EQ(DiferencasRetrato(antes, Retrato()), QStringList());
}

}  // namespace
