// The skeleton around the records: file naming, the existing-file dialog, the read-back
// check with each class of defect, rejection, write failures and registration.
#include "RemessaTestSupport.h"

#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"

#include <QFile>

namespace {

// Runs whole payment-file jobs and then the file check alone. A job test opens a payment, runs a
// writer and compares what is left behind: the files in the output directory, the payment's status
// and file name, the account's counter and the dialogs shown. The later tests leave the writers
// out and damage small files built line by line. VerificaArquivoRemessa returns the defects of
// such bytes as a list, while ValidaArquivoRemessa reports them through dialogs and also depends
// on values set outside its arguments, which each test has to prepare first.
QString sql(const char* s) { return QString::fromUtf8(s); }

class RemessaArquivoTest : public RemessaTest {
protected:
    // Status and file name come back as one string, so a single comparison covers both halves of a
    // registration: "A|-" is a payment still unregistered with a NULL name, "E|PG151200" a
    // registered one.
    QString Situacao(int pagamento) const
    {
        return db.Scalar(QStringLiteral("SELECT SITUACAO || '|' || NVL(NOME_ARQUIVO, '-') FROM KORVU_FIN.PAGAMENTO_ELETRONICO"
                                        " WHERE SEQUENCIAL_PAGAMENTO = %1").arg(pagamento));
    }
    // The value is text, and a counter still NULL reads as "0", the same as one that was set to
    // zero.
    QString Contador(int conta) const
    {
        return db.Scalar(QStringLiteral("SELECT NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                                        " WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(conta));
    }
    // Opening truncates a file already there, and without text mode the CR LF bytes go to disk
    // exactly as given. The file is closed on return, so a job started next finds it complete. A
    // failed open ends only this helper, not the test that called it.
    void Grava(const QString& caminho, const QByteArray& conteudo)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
};

// ---- naming ----

struct CasoNome {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* nome;
    const char* existentes;  // INSERT of other payments' file names
    const char* esperado;
};

class NomeArquivoTest : public RemessaArquivoTest, public ::testing::WithParamInterface<CasoNome> {};

TEST_P(NomeArquivoTest, DailySequenceOfThePaymentDate)
{
    db.Exec(QLatin1String(GetParam().existentes));
    Abre(3);  // payment date 21/12/2026; day and month of the name come from the clock (15/12)
    QString nome;
    // The name comes back through the last argument without its extension; the returned path has
    // directory and extension.
    const QString caminho = NomeiaArquivoRemessa(*envio, *senha, QStringLiteral(".REM"), nome);
    EXPECT_EQ(nome, QLatin1String(GetParam().esperado));
    EXPECT_EQ(caminho, Caminho(nome + QStringLiteral(".REM")));
}

// The number is turned into text by the preprocessor, but date and name are spliced in as
// neighbouring literals, so both must be string literals. The closing semicolon lets two uses
// stand side by side as one script.
#define OUTRO_PAGAMENTO(seq, data, nome)                                                                 \
    "INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE," \
    " DATA_PAGAMENTO, NOME_ARQUIVO, SITUACAO) VALUES (" #seq ", 1, 1, '" data "', '" nome "', 'E');"

// The number follows the greatest one among payments of the same payment date, whatever day the
// old name carries: PG201203 and PG201201 give 03 + 1 = 04, written behind today's 1512 as
// PG151204. PG151207 belongs to payment date 18/12, so counting still starts at 00. After 99 the
// number widens to 100 and does not wrap, and FORNECEDORES, having no number, leaves 02 as the
// greatest.
INSTANTIATE_TEST_SUITE_P(
    Remessa, NomeArquivoTest,
    ::testing::Values(
        CasoNome{"FirstFileOfTheDay", "", "PG151200"},
        CasoNome{"NextAfterTheDaysGreatest", OUTRO_PAGAMENTO(50, "2026-12-21", "PG201203") OUTRO_PAGAMENTO(51, "2026-12-21", "PG201201"),
                 "PG151204"},
        CasoNome{"OtherDatesDoNotCount", OUTRO_PAGAMENTO(50, "2026-12-18", "PG151207"), "PG151200"},
        CasoNome{"AboveNinetyNineThreeDigits", OUTRO_PAGAMENTO(50, "2026-12-21", "PG201299"), "PG1512100"},
        CasoNome{"NameChosenByHandWithoutNumberIgnored", OUTRO_PAGAMENTO(50, "2026-12-21", "FORNECEDORES") OUTRO_PAGAMENTO(51, "2026-12-21", "PG201202"),
                 "PG151203"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RemessaArquivoTest, SecondFileOfTheSameDateTakesTheNextNumber)
{
    Abre(1);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    // Another writer, but the same sequence: the name registered by the first job already holds
    // 00, so this one gets 01.
    Abre(2);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoCitiBank));
    EXPECT_EQ(Situacao(1), "E|PG151200");
    EXPECT_EQ(Situacao(2), "E|PG151201");
    EXPECT_EQ(ArquivosSaida(), (QStringList{"PG151200.REM", "PG151201.REM"}));
}

TEST_F(RemessaArquivoTest, ExistingFileAsksForAnotherNameUntilAFreeOne)
{
    const QByteArray antigo("arquivo de ontem\r\n");
    Grava(Caminho(QStringLiteral("PG151200.REM")), antigo);
    Grava(Caminho(QStringLiteral("OUTRO.REM")), antigo);
    // Answers are used up in this order. The first names a file that also exists, which forces a
    // second round; the second is free and has no extension.
    dialogs.AnswerFile(Caminho(QStringLiteral("OUTRO.REM"))).AnswerFile(Caminho(QStringLiteral("FORNECEDORES_DEZ")));
    Abre(1);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    const QStringList textos = dialogs.Texts();
    // Two rounds make four dialogs, message and file choice in turn, and at least one more follows
    // them. The assertion also protects the indexing below.
    ASSERT_GE(textos.size(), 5);
    EXPECT_EQ(textos[0], QStringLiteral("O arquivo ") + Caminho(QStringLiteral("PG151200.REM"))
                             + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"));
    EXPECT_EQ(dialogs.Shown()[1].Kind, DialogKind::OpenFile);
    // The file dialog starts from the refused path, so the user can edit it rather than type it
    // whole.
    EXPECT_EQ(dialogs.Shown()[1].DefaultValue, Caminho(QStringLiteral("PG151200.REM")));
    EXPECT_EQ(textos[2], QStringLiteral("O arquivo ") + Caminho(QStringLiteral("OUTRO.REM"))
                             + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"));
    // The default extension "REM" completes the name typed without one.
    EXPECT_EQ(LeArquivo(Caminho(QStringLiteral("PG151200.REM"))), antigo);
    EXPECT_EQ(LeArquivo(Caminho(QStringLiteral("OUTRO.REM"))), antigo);
    // Eight records of 500 characters, each with its CR LF: 8 * 502 = 4016 bytes.
    EXPECT_EQ(LeArquivo(Caminho(QStringLiteral("FORNECEDORES_DEZ.REM"))).size(), 8 * 502);
    // What gets registered is the name finally chosen, without extension, not the PG151200 first
    // proposed.
    EXPECT_EQ(Situacao(1), "E|FORNECEDORES_DEZ");
}

TEST_F(RemessaArquivoTest, CancelledFileDialogEndsWithoutFileOrRegistration)
{
    // The content does not matter; the file is here only to make the job ask for another name.
    Grava(Caminho(QStringLiteral("PG151200.REM")), "x\r\n");
    dialogs.CancelFile();
    Abre(1);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    EXPECT_EQ(ArquivosSaida(), QStringList{"PG151200.REM"});
    EXPECT_EQ(Situacao(1), "A|-");
    EXPECT_EQ(Contador(1), "0");
}

TEST_F(RemessaArquivoTest, MissingDirectoryIsAskedFor)
{
    // Blanks instead of NULL: a directory made of spaces must count as not configured.
    db.Exec(sql("UPDATE KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '  '"));
    envio->AbrePagamento(1);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"));
    EXPECT_EQ(dialogs.Last().Type, mtError);
    EXPECT_EQ(Situacao(1), "A|-");
}

TEST_F(RemessaArquivoTest, PathKeepsItsCase)
{
    // Mixed case on purpose: where the file system tells case apart, a path turned to capitals
    // would point to a folder that does not exist.
    const QString pasta = Caminho(QStringLiteral("Remessa/Bradesco"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    envio->AbrePagamento(1, pasta);  // given without its trailing separator
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    // The separator has to be added by the job; plain joining would give a file
    // BradescoPG151200.REM beside the folder.
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/PG151200.REM")));
}

TEST_F(RemessaArquivoTest, WriteFailureEndsTheJobWithItsErrorAndRegistersNothing)
{
    // The folder is missing and must stay so: the job may not create it to get past the error.
    envio->AbrePagamento(1, Caminho(QStringLiteral("nao-existe/")));
    EXPECT_THROW(Executa(GeraPagamentoEletronicoBradesco), Exception);
    EXPECT_FALSE(QDir(Caminho(QStringLiteral("nao-existe"))).exists());
    EXPECT_EQ(Situacao(1), "A|-");
    EXPECT_EQ(Contador(1), "0");
    // Every dialog is searched, not just the last, since a success message shown before the
    // failure would mislead the user as well.
    for (const DialogRecord& r : dialogs.Shown())
        EXPECT_FALSE(r.Text.contains(QStringLiteral("gerado"))) << r.Text.toStdString();
}

// ---- registration ----

TEST_F(RemessaArquivoTest, RegistrationRaisesTheCounterOfThePaymentsAccountOnly)
{
    Abre(1);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    EXPECT_EQ(Situacao(1), "E|PG151200");
    EXPECT_EQ(Contador(1), "1");
    EXPECT_EQ(Contador(2), "0");
    // The same payment is sent again although it is already registered. Its own earlier name
    // counts in the sequence, so the new file is PG151201, and the counter goes to 2 because it
    // counts files sent, not payments.
    Abre(1);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    EXPECT_EQ(Situacao(1), "E|PG151201");
    EXPECT_EQ(Contador(1), "2");
}

TEST_F(RemessaArquivoTest, FailedRegistrationLeavesNothingHalfDoneAndTheFileOutOfTheWay)
{
    // The trigger makes the status update fail in the middle of the registration, when the file
    // has already been written. SQLite wants the table without its schema here, as a trigger
    // belongs to the schema of its table.
    db.Exec(sql("CREATE TRIGGER KORVU_FIN.TESTE_FALHA BEFORE UPDATE OF SITUACAO ON PAGAMENTO_ELETRONICO"
                " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"));
    Abre(1);
    EXPECT_THROW(Executa(GeraPagamentoEletronicoBradesco), Exception);
    // Status and counter must both be as before: if one change survived without the other, the
    // database would describe a file that was never registered.
    EXPECT_EQ(Situacao(1), "A|-");
    EXPECT_EQ(Contador(1), "0");
    // The new suffix keeps the unregistered file from being taken for one that can go to the bank.
    EXPECT_EQ(ArquivosSaida(), QStringList{"PG151200.REM.REJEITADO"});
}

// ---- read-back check in a job ----

TEST_F(RemessaArquivoTest, FieldTooLongStopsTheWritingWithoutAFile)
{
    // A nine-digit company identification does not fit positions 2-9 of the header.
    db.Exec(sql("UPDATE KORVU_FIN.CONTA_CORRENTE SET IDENTIFICACAO_EMPRESA = '123456789' WHERE SEQUENCIAL_CONTA_CORRENTE = 1"));
    Abre(1);
    // Caught by hand because the text matters too: positions 2 to 9 hold 9 - 2 + 1 = 8 characters,
    // and the message has to name the field and the 9 received.
    try {
        Executa(GeraPagamentoEletronicoBradesco);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("posições 2 a 9 (identificação da empresa) tem 8 posições e recebeu 9")))
            << e.Message.toStdString();
    }
    // Not even a rejected file is left, unlike a defect found on reading the file back, where the
    // written file is kept under another name.
    EXPECT_TRUE(ArquivosSaida().isEmpty());
    EXPECT_EQ(Situacao(1), "A|-");
    EXPECT_EQ(Contador(1), "0");
}

TEST_F(RemessaArquivoTest, DefectiveFileIsRenamedAndNotRegistered)
{
    // A line break typed into the supplier's address splits its detail in two lines.
    db.Exec(sql("UPDATE KORVU_MAT.FORNECEDOR SET ENDERECO = 'RUA DAS INDUSTRIAS' || char(13) || char(10) || '450'"
                " WHERE CODIGO_FORNECEDOR = 1001"));
    Abre(1);
    // A defective file is an ordinary refusal, told in dialogs and by a false result; it does not
    // throw as a write failure does.
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    const QStringList textos = dialogs.Texts();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos[0], QStringLiteral("Arquivo com erro na linha 2 (Tamanho inválido).\nTente gerá-lo novamente!"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.last().contains(Caminho(QStringLiteral("PG151200.REM.REJEITADO")))) << textos.last().toStdString();
    EXPECT_EQ(ArquivosSaida(), QStringList{"PG151200.REM.REJEITADO"});
    EXPECT_EQ(Situacao(1), "A|-");
    EXPECT_EQ(Contador(1), "0");
}

TEST_F(RemessaArquivoTest, RejectedNameTakenGetsTheNextSuffixAndReplacesNothing)
{
    db.Exec(sql("UPDATE KORVU_MAT.FORNECEDOR SET ENDERECO = 'RUA DAS INDUSTRIAS' || char(13) || char(10) || '450'"
                " WHERE CODIGO_FORNECEDOR = 1001"));
    Grava(Caminho(QStringLiteral("PG151200.REM.REJEITADO")), "rejeitado de ontem\r\n");
    Abre(1);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    // With the plain suffix taken, the new file gets ".2"; yesterday's rejected file keeps its
    // name and its bytes.
    EXPECT_EQ(ArquivosSaida(), (QStringList{"PG151200.REM.REJEITADO", "PG151200.REM.REJEITADO.2"}));
    EXPECT_EQ(LeArquivo(Caminho(QStringLiteral("PG151200.REM.REJEITADO"))), QByteArray("rejeitado de ontem\r\n"));
    EXPECT_TRUE(dialogs.Texts().last().contains(Caminho(QStringLiteral("PG151200.REM.REJEITADO.2"))));
    EXPECT_EQ(Situacao(1), "A|-");
}

TEST_F(RemessaArquivoTest, LeftoversOfAnInterruptedJobAreCompletedOrRemoved)
{
    // Payment 1 was registered as PG151200 but killed before its file took the name; payment 2's
    // leftover was never registered.
    db.Exec(sql("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = 'PG151200' WHERE SEQUENCIAL_PAGAMENTO = 1"));
    // The hidden name carries the final file name and the payment's number, which is enough to
    // look up whether that payment was registered under that name. Here it was, so the file only
    // needs its final name.
    Grava(Caminho(QStringLiteral(".PG151200.REM.pagamento-1.tmp")), "registrado\r\n");
    Grava(Caminho(QStringLiteral(".PG151201.REM.pagamento-2.tmp")), "pela metade");
    // Opening payment 2 also settles what payment 1 left behind.
    Abre(2);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoCitiBank));
    const QStringList textos = dialogs.Texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("Um envio interrompido do pagamento 1 já estava registrado: o arquivo ")
                                + Caminho(QStringLiteral("PG151200.REM")) + QStringLiteral(" foi completado.")))
        << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Um envio interrompido do pagamento 2 deixou o arquivo ")
                                + Caminho(QStringLiteral(".PG151201.REM.pagamento-2.tmp")) + QStringLiteral(" sem registro; ele foi removido.")))
        << textos.join('|').toStdString();
    // Hidden files are listed too, because the leftovers start with a dot and a plain listing on
    // Unix would not show them.
    EXPECT_EQ(QDir(Diretorio()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"PG151200.REM", "PG151201.REM"}));
    EXPECT_EQ(LeArquivo(Caminho(QStringLiteral("PG151200.REM"))), QByteArray("registrado\r\n"));
    // Payment 1 holds PG151200 in the database, so this job takes 01.
    EXPECT_EQ(Situacao(2), "E|PG151201");
}

// ---- read-back check of a file ----

QString linha(int tamanho, std::initializer_list<std::pair<int, QString>> campos)
{
    // Starts from blanks and overwrites in place. Positions count from 1, as in the bank layouts,
    // hence the - 1. A value must end within the line, or the line grows: six digits at 495 end
    // exactly at 500.
    QString l(tamanho, u' ');
    for (const auto& [posicao, valor] : campos)
        l.replace(posicao - 1, valor.size(), valor);
    return l;
}

QStringList pagforValido()
{
    // The figures agree with each other, and a change to one needs the others: details of 123456
    // and 44 cents add up to the trailer's 123500, and its count of 000004 includes header and
    // trailer. Positions 495 to 500 number the lines from 1.
    return {linha(500, {{1, "0"}, {495, "000001"}}),
            linha(500, {{1, "1"}, {205, "000000000123456"}, {495, "000002"}}),
            linha(500, {{1, "1"}, {205, "000000000000044"}, {495, "000003"}}),
            linha(500, {{1, "9"}, {2, "000004"}, {8, "00000000000123500"}, {495, "000004"}})};
}

QStringList citiValido()
{
    // No header here, and the trailer's count, present at positions 4 and 49, covers the PAY lines
    // only: 2, not 3. The total is 10000 + 5025 = 15025 cents.
    return {linha(600, {{1, "PAY"}, {76, "000000000010000"}}), linha(600, {{1, "PAY"}, {76, "000000000005025"}}),
            linha(100, {{1, "TRL"}, {4, Z(15, "2")}, {19, "000000000015025"}, {49, Z(15, "2")}})};
}

struct CasoDefeito {
    const char* nome;
    // Selects the sound file to damage and the layout it is checked against, so the two always
    // match.
    bool citi;
    // Receives its own copy of the lines and returns bytes, since some defects lie in the line
    // ends or in having no lines at all, which a list of lines could not express.
    std::function<QByteArray(QStringList)> estraga;
    const char* trecho;  // part of the defect's message
};

class ConferenciaTest : public ::testing::TestWithParam<CasoDefeito> {};

// The base of the defect cases: if a sound file already had a defect, a case below could pass
// without its own fault being noticed.
TEST(ConferenciaTest, SoundFilesHaveNoDefect)
{
    EXPECT_EQ(VerificaArquivoRemessa(ComCrLf(pagforValido()), LeiautePagfor()), QStringList());
    EXPECT_EQ(VerificaArquivoRemessa(ComCrLf(citiValido()), LeiauteCitibank()), QStringList());
}

TEST_P(ConferenciaTest, EachDefectIsFound)
{
    const CasoDefeito& c = GetParam();
    const QStringList defeitos = VerificaArquivoRemessa(c.estraga(c.citi ? citiValido() : pagforValido()),
                                                        c.citi ? LeiauteCitibank() : LeiautePagfor());
    ASSERT_FALSE(defeitos.isEmpty());
    // One fault can set off several messages, so the expected part is looked for in all of them
    // together.
    EXPECT_TRUE(defeitos.join(u'\n').contains(QString::fromUtf8(c.trecho))) << defeitos.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Remessa, ConferenciaTest,
    ::testing::Values(
        CasoDefeito{"ShortLine", false, [](QStringList l) { l[2].chop(1); return ComCrLf(l); }, "linha 3 (Tamanho inválido"},
        CasoDefeito{"BareLineFeed", false,
                    [](QStringList l) { QByteArray b = ComCrLf(l); b.replace(502 * 2 - 2, 1, ""); return b; },
                    "linha 2 (a linha não termina com CR LF)"},
        CasoDefeito{"LastLineWithoutLineEnd", false, [](QStringList l) { QByteArray b = ComCrLf(l); b.chop(2); return b; },
                    "linha 4 (a linha não termina com CR LF)"},
        CasoDefeito{"HeaderNotFirst", false, [](QStringList l) { l.swapItemsAt(0, 1); return ComCrLf(l); },
                    "linha 1 (registro do tipo \"1\" onde se espera o tipo \"0\")"},
        CasoDefeito{"TrailerNotLast", false, [](QStringList l) { l.swapItemsAt(2, 3); return ComCrLf(l); },
                    "linha 4 (registro do tipo \"1\" onde se espera o tipo \"9\")"},
        CasoDefeito{"UnknownRecordType", false, [](QStringList l) { l[1][0] = u'5'; return ComCrLf(l); },
                    "linha 2 (tipo de registro \"5\" inválido"},
        CasoDefeito{"RecordNumberOutOfSequence", false, [](QStringList l) { l[2].replace(494, 6, "000002"); return ComCrLf(l); },
                    "linha 3 (número do registro \"000002\" não confere)"},
        CasoDefeito{"TrailerCountOfRecords", false, [](QStringList l) { l[3].replace(1, 6, "000005"); return ComCrLf(l); },
                    "posições 2 a 7) informa 000005 registros, mas o arquivo tem 4"},
        CasoDefeito{"TrailerTotalNotTheSumOfDetails", false,
                    [](QStringList l) { l[3].replace(7, 17, "00000000000123456"); return ComCrLf(l); },
                    "posições 8 a 24) não confere com a soma"},
        CasoDefeito{"DetailAmountNotANumber", false, [](QStringList l) { l[1].replace(204, 15, "0000000001234 6"); return ComCrLf(l); },
                    "linha 2 (valor \"0000000001234 6\" não é numérico)"},
        CasoDefeito{"EmptyFile", false, [](QStringList) { return QByteArray(); }, "Arquivo vazio"},
        CasoDefeito{"CarriageReturnInsideALine", false, [](QStringList l) { l[1][10] = u'\r'; return ComCrLf(l); },
                    "linha 2 (CR fora do fim da linha)"},
        // Byte 0x80 is the euro sign in Windows-1252, not the Latin-1 control character.
        CasoDefeito{"CitiTypeReadAsWindows1252", true, [](QStringList l) { l[1][1] = QChar(0x80); return ComCrLf(l); },
                    "linha 2 (tipo de registro \"P€Y\" inválido"},
        CasoDefeito{"CitiSecondCountField", true, [](QStringList l) { l[2].replace(48, 15, Z(15, "3")); return ComCrLf(l); },
                    "posições 49 a 63) informa 000000000000003 registros, mas o arquivo tem 2"},
        CasoDefeito{"CitiTotal", true, [](QStringList l) { l[2].replace(18, 15, "000000000015525"); return ComCrLf(l); },
                    "posições 19 a 33) não confere com a soma"},
        CasoDefeito{"CitiPayAfterTrailer", true, [](QStringList l) { l.append(l[0]); return ComCrLf(l); },
                    "linha 4 (registro do tipo \"PAY\" onde se espera o tipo \"TRL\")"},
        CasoDefeito{"CitiLineOfNoKnownType", true, [](QStringList l) { l.insert(1, QString(600, u'X')); return ComCrLf(l); },
                    "linha 2 (tipo de registro \"XXX\" inválido"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The messages of the check as the user reads them, on files put in place by hand.
class ValidaArquivoTest : public RemessaArquivoTest {
protected:
    // The totals and counters stay as the test set them.
    QStringList Valida(int pagamento, const QByteArray& conteudo)
    {
        envio->AbrePagamento(pagamento, Diretorio());
        const QString caminho = Caminho(QStringLiteral("CONFERE.REM"));
        Grava(caminho, conteudo);
        // The check takes the path from here, not from its arguments.
        ArquivoRemessa.Assign(caminho);
        // Tests call this helper more than once, and the error of an earlier call must not carry
        // over into the next.
        ErroArquivoRemessa = 0;
        // Drops what came before, so the texts returned are those of the check alone.
        dialogs.Clear();
        ValidaArquivoRemessa(senha.get(), envio.get());
        return dialogs.Texts();
    }
};

TEST_F(ValidaArquivoTest, PagforLineOneCharacterShortIsNamed)
{
    QStringList l = pagforValido();
    // The lost character is the last digit of the record number 000002, yet the line is reported
    // once, for its size. Count and totals are set to agree with the file so that no other message
    // joins in.
    l[1].chop(1);
    QuantidadeDetalhes = 2;
    senha->ValorTotalGerado = senha->ValorTotalPagamento = Currency::Parse(QStringLiteral("1235"));
    EXPECT_EQ(Valida(1, ComCrLf(l)), QStringList{QStringLiteral("Arquivo com erro na linha 2 (Tamanho inválido).\nTente gerá-lo novamente!")});
    EXPECT_EQ(ErroArquivoRemessa, 1);
}

TEST_F(ValidaArquivoTest, PagforTrailerAndCountMessages)
{
    QStringList l = pagforValido();
    l[3].replace(494, 6, "000003");
    QuantidadeDetalhes = 1;
    senha->ValorTotalGerado = senha->ValorTotalPagamento = Currency::Parse(QStringLiteral("1235"));
    EXPECT_EQ(Valida(1, ComCrLf(l)),
              (QStringList{QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!"),
                           QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,\nnão confere com a quantidade gerada!")}));
}

TEST_F(ValidaArquivoTest, TotalsEqualToTheCentPass)
{
    QuantidadeDetalhes = 2;
    senha->ValorTotalGerado = Currency::Parse(QStringLiteral("1234.5"));
    // Four decimal places are kept: 12344990 is 1234.4990, which rounds to 1234.50 and so equals
    // the generated total to the cent.
    senha->ValorTotalPagamento = Currency::FromRaw(12344990);  // 1234,499
    QStringList l = pagforValido();
    // The file has to add up to the new total as well: 123406 + 44 = 123450 cents, the figure put
    // in the trailer.
    l[1].replace(204, 15, "000000000123406");
    l[3].replace(7, 17, "00000000000123450");
    EXPECT_EQ(Valida(1, ComCrLf(l)), QStringList());
    EXPECT_EQ(ErroArquivoRemessa, 0);

    // One whole cent less is a real difference and must be reported.
    senha->ValorTotalPagamento = Currency::Parse(QStringLiteral("1234.49"));
    EXPECT_EQ(Valida(1, ComCrLf(l)),
              QStringList{QStringLiteral("O Valor Total a Pagar não confere com a soma \ndos valores de pagamento de cada título!")});
}

TEST_F(ValidaArquivoTest, CitiThreePaymentsPassAndAShortTrailerCountFails)
{
    QStringList l = citiValido();
    // A third payment of zero raises the count but leaves the total at 150.25. The trailer moves
    // to index 3, and both of its counts have to follow.
    l.insert(2, linha(600, {{1, "PAY"}, {76, "000000000000000"}}));
    l[3].replace(3, 15, Z(15, "3"));
    l[3].replace(48, 15, Z(15, "3"));
    senha->ValorTotalGerado = senha->ValorTotalPagamento = Currency::Parse(QStringLiteral("150.25"));
    EXPECT_EQ(Valida(2, ComCrLf(l)), QStringList());

    // Only the first count, positions 4 to 18, goes back to 2, and that alone is enough for the
    // refusal.
    l[3].replace(3, 15, Z(15, "2"));
    EXPECT_EQ(Valida(2, ComCrLf(l)), QStringList{QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!")});
}

TEST_F(ValidaArquivoTest, DefectOnlyTheFileShowsIsReported)
{
    // Lengths, header, trailer, count and total all pass; the trailer's total does not add up.
    QStringList l = pagforValido();
    // One cent below the details' sum of 123500. The two totals held in memory still agree with
    // each other, so only adding up the file's own lines can reveal it.
    l[3].replace(7, 17, "00000000000123499");
    QuantidadeDetalhes = 2;
    senha->ValorTotalGerado = senha->ValorTotalPagamento = Currency::Parse(QStringLiteral("1235"));
    const QStringList textos = Valida(1, ComCrLf(l));
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("O valor total do Trailler (linha 4, posições 8 a 24)"))) << textos[0].toStdString();
    EXPECT_EQ(ErroArquivoRemessa, 1);
}

}  // namespace
