// The CNAB 240 jobs on the demo database, through the host's forms: the file written, checked
// and registered; what stops a job before a file is written.
#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "payments/cnab240/DialetoBradescoCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/cnab240/DialetoGenericoCnab240.h"
#include "payments/cnab240/DialetoSantanderCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoGenerico.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoSantander.h"
#include "TabelasCnab240.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "boleto/pix/LeitorBRCode.h"
#include "platform/data/TEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace {

using TGerador = void (*)(TEnvioPagamentoBanco**, TSenhaPagamentoBanco*);

// Each test gets its own database and output directory. Executa runs a job from a freshly built
// form and gives the path of its file; Le reads that file, ConfereGolden compares it, and queries
// on db show what the job registered or logged.
class RemessaCnab240 : public ::testing::Test {
protected:
    TestDatabase db;
    QTemporaryDir saida;
    ScriptedDialogService dialogos;
    // Declared after dialogos, so it is destroyed first and the scope ends while the service it
    // refers to still exists.
    std::unique_ptr<ScopedDialogService> escopo;
    // Report previews asked for since SetUp. The tests of refused rows expect one for each refused
    // job.
    int previews = 0;

    void SetUp() override
    {
        escopo = std::make_unique<ScopedDialogService>(dialogos);
        // A fixed clock makes the files repeatable. The 16/12 shows in the name: PG161200 is day
        // 16, month 12 and the number 00.
        SetRelogioRemessa([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 5, 30)); });
        // The handler counts instead of opening a window. It holds this fixture's address, which
        // is why TearDown has to take it away.
        TQuickRep::SetPreviewHandler([this](TQuickRep&, QWidget*) { ++previews; });
        db.Exec("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240',"
                " REMESSA_PAGAMENTO_ELETRONICO = 'ex_gera_pagamento_eletronico_bradescocnab240' WHERE CODIGO_BANCO = 237");
    }
    void TearDown() override
    {
        // The handler and the clock are set through static or free functions and outlive the
        // fixture; left in place, the handler would write to a destroyed object in a later test.
        TQuickRep::SetPreviewHandler({});
        SetRelogioRemessa({});
    }

    // Runs the job; returns the path of the file the job names, or "" when it aborted.
    QString Executa(int pagamento, TGerador gerador, const QString& extensao = QStringLiteral(".REM"))
    {
        auto envio = std::make_unique<TF_Enviar_Pagamento_Banco>(nullptr, QStringLiteral("Data_Base"));
        TF_Enviar_Pagamento_Banco_Senha senha;
        envio->AbrePagamento(pagamento, saida.path() + u'/');
        // The log is emptied before each run, so the messages a test counts come from the last job
        // alone.
        LimpaLogRemessa(QStringLiteral("Data_Base"));
        senha.ZeraContadores();
        // Set after ZeraContadores on purpose: a job that does not start this count by itself goes
        // on from 7, and its counts no longer match the golden file.
        senha.QuantidadeRegistrosLote = 7;  // left over from an earlier job on the same form
        // The writers take the address of a pointer to the form. This variable is that pointer,
        // while envio keeps the ownership.
        TEnvioPagamentoBanco* variavel = envio.get();
        try {
            gerador(&variavel, &senha);
        } catch (const EAbort&) {
            return QString();
        }
        // The job stores the file name without its extension, so the caller has to know it: .REM
        // by default, .TXT for Santander. The query must come after the job, which fills the
        // column in.
        return QDir(saida.path()).filePath(db.Scalar(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU_FIN.PAGAMENTO_ELETRONICO"
                                                                       " WHERE SEQUENCIAL_PAGAMENTO = %1").arg(pagamento))
                                           + extensao);
    }

    QByteArray Le(const QString& caminho)
    {
        QFile f(caminho);
        // A missing file is recorded as a failure but does not stop the test; the result is then
        // empty and the comparisons after it fail too.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }

    void ConfereGolden(const QByteArray& obtido, const char* nome)
    {
        const QString caminho = QStringLiteral(KORVU_TEST_DATA_DIR "/") + QString::fromLatin1(nome);
        QFile f(caminho);
        // With the variable at 1 the file is rewritten and nothing is compared, so such a run
        // proves nothing about the output. Unset or not a number, it reads as 0.
        if (qEnvironmentVariableIntValue("KORVU_REGRAVA_GOLDEN") == 1) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(obtido);
            return;
        }
        // An ASSERT leaves this helper alone: the test that called it goes on to its next check.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        EXPECT_EQ(f.readAll(), obtido) << nome;
    }
};

}  // namespace

TEST_F(RemessaCnab240, ItauDemoPaymentIsWrittenCheckedAndRegistered)
{
    const QString caminho = Executa(203, GeraPagamentoEletronicoItau);
    ASSERT_FALSE(caminho.isEmpty()) << dialogos.Texts().join('|').toStdString();
    EXPECT_TRUE(caminho.endsWith("PG161200.REM")) << caminho.toStdString();
    const QByteArray arquivo = Le(caminho);
    // The layout check returns the list of what it finds wrong, so an empty list is a pass and a
    // failure prints the findings.
    EXPECT_EQ(VerificaArquivoRemessa(arquivo, TDialetoItauCnab240::Leiaute()), QStringList());
    ConfereGolden(arquivo, "itau_demo.REM");
    EXPECT_EQ(db.Scalar("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 203"), "E");
    // The account's file counter moves to 1 once the file numbered 00 is out.
    EXPECT_EQ(db.Scalar("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 202"), "1");
    EXPECT_TRUE(dialogos.Texts().last().endsWith("PG161200.REM gerado !")) << dialogos.Texts().join('|').toStdString();
    // every batch kind of the layout a bank takes today is in the demo payment (the DOC's, 03, no more)
    for (const char* lote : {"C2001", "C2041", "C2045", "C2047", "C2030", "C2031", "C2213", "C2216", "C2217", "C2218", "C2222",
                             "C2225", "C2227"})
        EXPECT_TRUE(arquivo.contains(QByteArray(lote) + "040")) << lote;
}

// The Itaú boleto NF 9006 of the demo payment (560,00 by its barcode, paid 18/12/2026) as the
// title's amounts change, its row given what the title owes that day, worked out by hand: the
// segment J's nominal value (100-114) is always the barcode's 560,00, the payment (153-167) the
// row, and the discount (115-129) or additions (130-144) their difference.
TEST_F(RemessaCnab240, ItauBoletoGoesAtItsBarcodesValueWithTheChargesBeside)
{
    // titulo is pasted into an UPDATE, so it is a list of assignments. The three amounts are 15
    // digits in cents, as the record has them, and each case closes: 560.00 - desconto +
    // acrescimos = pagamento, for instance 56000 + 19 = 56019.
    struct Caso {
        const char* nome;
        const char* titulo;  // SET clause of the title
        const char* linha;   // the row's value: the amount due on 18/12
        const char* desconto, *acrescimos, *pagamento;
    } casos[] = {
        // On its due date the 11,20 fine is not owed: nothing added (the fine's column stood there).
        {"em dia", "MULTA = 11.20", "560.00", "000000000000000", "000000000000000", "000000000056000"},
        // Due Thursday 17/12, one day late at 0,19 a day: 560,19 (once sent as a nominal of 559,81).
        {"um dia de atraso", "DATA_VENCIMENTO = '2026-12-17', DATA_VENCIMENTO_ORIGINAL = '2026-12-17', MORA_DIARIA = 0.19",
         "560.19", "000000000000000", "000000000000019", "000000000056019"},
        // 10,00 off up to the payment date: 550,00.
        {"desconto no prazo", "DESCONTO = 10, TIPO_DESCONTO = 'V', DATA_DESCONTO = '2026-12-18'", "550.00", "000000000001000",
         "000000000000000", "000000000055000"},
        // A rebate of 9,90: 550,10.
        {"abatimento", "ABATIMENTO = 9.90", "550.10", "000000000000990", "000000000000000", "000000000055010"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the title back to one starting state, due on the payment date with no charges, so
        // that nothing of the case before remains; the next UPDATE then sets this case's values.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = '2026-12-18', DATA_VENCIMENTO_ORIGINAL = '2026-12-18',"
                               " MULTA = 0, MORA_DIARIA = 0, DESCONTO = 0, DATA_DESCONTO = NULL, ABATIMENTO = 0 WHERE SEQUENCIAL_TITULO_PAGAR = 2036"));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = 2036").arg(QLatin1String(c.titulo)));
        // The row must equal what the title owes on 18/12. Left at another amount, the job would
        // be refused, as the late boleto in the next test is.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = %1 WHERE ID_TITULO_PAGAR_MODALIDADE = 2036")
                    .arg(QLatin1String(c.linha)));
        // The case before left payment 203 registered as sent. Status and file name go back to
        // what they were so that the job can run again.
        db.Exec("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = 203");
        // Clears the files of earlier cases, so what is read afterwards can only be this run's.
        for (const QString& f : QDir(saida.path()).entryList(QDir::Files))
            QFile::remove(QDir(saida.path()).filePath(f));
        const QString caminho = Executa(203, GeraPagamentoEletronicoItau);
        ASSERT_FALSE(caminho.isEmpty()) << db.Lista("SELECT OBSERVACAO FROM KORVU_FIN.LOG_REMESSA_PAGFOR", "|").toStdString();
        // Looks for the J whose barcode begins with 2379. J-52 records share the segment letter
        // and are told apart by the 52 at 18-19.
        QString segmentoJ;
        for (const QString& r : QString::fromLatin1(Le(caminho)).split(QStringLiteral("\r\n")))
            if (r.mid(13, 1) == u"J" && r.mid(17, 2) != u"52" && r.mid(17, 44).startsWith(u"2379"))
                segmentoJ = r;
        // If no record matched, the string is empty and the test stops here instead of comparing
        // empty pieces.
        ASSERT_EQ(segmentoJ.size(), 240);
        // The nominal value is the same in the four cases; the charges move the three other
        // fields. Index 99 is position 100.
        EXPECT_EQ(segmentoJ.mid(99, 15), QStringLiteral("000000000056000"));
        EXPECT_EQ(segmentoJ.mid(114, 15), QLatin1String(c.desconto));
        EXPECT_EQ(segmentoJ.mid(129, 15), QLatin1String(c.acrescimos));
        EXPECT_EQ(segmentoJ.mid(152, 15), QLatin1String(c.pagamento));
    }
}

// The same late boleto with its row still at the 560,00 typed before the due date: no file, and
// the check names both amounts.
TEST_F(RemessaCnab240, ItauLateBoletoTypedBeforeItsDueDateIsNotSent)
{
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = '2026-12-17', DATA_VENCIMENTO_ORIGINAL = '2026-12-17', MORA_DIARIA = 0.19"
            " WHERE SEQUENCIAL_TITULO_PAGAR = 2036");
    EXPECT_TRUE(Executa(203, GeraPagamentoEletronicoItau).isEmpty());
    // Lista joins the log rows with "|", so this equality also says that the job logged one
    // message and no other.
    EXPECT_EQ(db.Lista("SELECT OBSERVACAO FROM KORVU_FIN.LOG_REMESSA_PAGFOR", "|"),
              QString::fromUtf8("O título NF 9006 está para ser pago por 560,00, mas deve 560,19 em 18/12/2026 (multa, juros, descontos e"
                                " abatimento até a data do pagamento): atualize o valor da modalidade de pagamento do título."));
    EXPECT_EQ(dialogos.Texts().last(), "Envio do arquivo cancelado !");
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
}

// A title in dollars (index 2 of the demo's configuration): 9001 owes 400,00 dollars and a day's
// interest, while its row pays 2.200,00 reais at the day's rate. The two are not held against each
// other: the row goes as typed (segment A, 120-134), nothing refused.
TEST_F(RemessaCnab240, ATitleInAnotherCurrencyIsNotHeldToItsAmountInThatCurrency)
{
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2, VALOR = 400, DATA_VENCIMENTO = '2026-12-17',"
            " DATA_VENCIMENTO_ORIGINAL = '2026-12-17', MORA_DIARIA = 0.19 WHERE SEQUENCIAL_TITULO_PAGAR = 2031");
    const QString caminho = Executa(203, GeraPagamentoEletronicoItau);
    ASSERT_FALSE(caminho.isEmpty()) << db.Lista("SELECT OBSERVACAO FROM KORVU_FIN.LOG_REMESSA_PAGFOR", "|").toStdString();
    QString segmentoA;
    // Keeps the first A of the file, the one expected to be title 9001's; later ones are ignored.
    for (const QString& r : QString::fromLatin1(Le(caminho)).split(QStringLiteral("\r\n")))
        if (r.mid(13, 1) == u"A" && segmentoA.isEmpty())
            segmentoA = r;
    ASSERT_EQ(segmentoA.size(), 240);
    EXPECT_EQ(segmentoA.mid(119, 15), QStringLiteral("000000000220000"));
    // An empty log shows that the row was not even remarked on, beyond the file having been
    // written.
    EXPECT_EQ(db.Lista("SELECT OBSERVACAO FROM KORVU_FIN.LOG_REMESSA_PAGFOR", "|"), QString());
}

TEST_F(RemessaCnab240, BradescoDemoPaymentsAreWrittenCheckedAndRegistered)
{
    struct Caso {
        int pagamento;
        const char* golden;
        const char* nome;
    } casos[] = {{201, "bradesco_demo.REM", "PG161200.REM"}, {202, "bradesco_demo_pix.REM", "PG161201.REM"}};
    // The order matters: both payments use account 201 on the same day, so the first file is
    // numbered 00, the second 01, and the counter checked after the loop stands at 2.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        const QString caminho = Executa(c.pagamento, GeraPagamentoEletronicoBradescoCNAB240);
        ASSERT_FALSE(caminho.isEmpty()) << dialogos.Texts().join('|').toStdString();
        EXPECT_TRUE(caminho.endsWith(QString::fromLatin1(c.nome))) << caminho.toStdString();
        const QByteArray arquivo = Le(caminho);
        EXPECT_EQ(VerificaArquivoRemessa(arquivo, TDialetoBradescoCnab240::Leiaute()), QStringList());
        ConfereGolden(arquivo, c.golden);
    }
    EXPECT_EQ(db.Scalar("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 201"), "2");
}

TEST_F(RemessaCnab240, RowsTheLayoutCannotCarryStopTheJobBeforeAnyFile)
{
    struct Caso {
        // An UPDATE that spoils one thing. It is not undone, so the damage adds up from case to
        // case; this works because each case counts its own message, whatever else the log holds.
        const char* nome;
        const char* ajuste;
        int pagamento;
        TGerador gerador;
        const char* mensagem;
        // One for most cases. The short CNPJ belongs to a supplier with four rows in payment 203,
        // so its message comes four times.
        int vezes = 1;  // rows that give the message
    } casos[] = {
        {"modalidade sem registro no Itaú", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '11' WHERE ID_TITULO_PAGAR_MODALIDADE = 2038",
         203, GeraPagamentoEletronicoItau, "A modalidade de pagamento 11 não tem registro no leiaute Itaú CNAB 240!"},
        {"modalidade sem registro no Bradesco", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '05' WHERE ID_TITULO_PAGAR_MODALIDADE = 2001",
         201, GeraPagamentoEletronicoBradescoCNAB240, "A modalidade de pagamento 05 não tem registro no leiaute Bradesco CNAB 240!"},
        {"QR Code que não é um BR Code", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET PIX_QRCODE = PIX_QRCODE || 'X' WHERE ID_TITULO_PAGAR_MODALIDADE = 2022",
         202, GeraPagamentoEletronicoBradescoCNAB240, "O QR Code PIX não é um BR Code válido: o objeto na posição"},
        {"serviço em branco no Itaú", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 2031",
         203, GeraPagamentoEletronicoItau, "\"Tipo de Serviço\" inválido ou não preenchido!"},
        // what a bank would reject
        {"boleto com dígito errado no Itaú", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET DIGITO_CODIGO_BARRA = '5' WHERE ID_TITULO_PAGAR_MODALIDADE = 2037",
         203, GeraPagamentoEletronicoItau,
         "O código de barras 34195166400001290001091234567815720445566000 do título NF 9007 não confere com o seu dígito verificador!"},
        {"conta de luz com dígito errado no Bradesco",
         "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BARRA_BOLETO = '83660000008421700481000123456789012345678901'"
         " WHERE ID_TITULO_PAGAR_MODALIDADE = 2006",
         201, GeraPagamentoEletronicoBradescoCNAB240,
         "O código de barras 83660000008421700481000123456789012345678901 do título CONTA LUZ 12/2026 não confere"},
        {"linha digitável com dígito errado no Itaú",
         "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET LINHA_DIGITAVEL_BOLETO = '826900000025 146000970005 000000000019 234567890129'"
         " WHERE ID_TITULO_PAGAR_MODALIDADE = 2038",
         203, GeraPagamentoEletronicoItau, "não confere com os seus dígitos verificadores!"},
        {"valor zerado no Bradesco", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 2002",
         201, GeraPagamentoEletronicoBradescoCNAB240, "Valor a pagar zerado"},
        {"valor zerado no Itaú", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 2031",
         203, GeraPagamentoEletronicoItau, "Valor a pagar zerado"},
        {"CNPJ curto no Itaú", "UPDATE KORVU_MAT.FORNECEDOR SET CGC = '13.579.246/0001-1' WHERE CODIGO_FORNECEDOR = 1203",
         203, GeraPagamentoEletronicoItau, "CNPJ 13.579.246/0001-1 não tem 14 dígitos!", 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Exec(QString::fromUtf8(c.ajuste));
        // Without this, last() could return a message shown by an earlier case.
        dialogos.Clear();
        EXPECT_TRUE(Executa(c.pagamento, c.gerador).isEmpty());
        // Quotes in the message are doubled for the SQL literal. The LIKE has % on both sides, so
        // a case may give just a part of the logged text.
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.LOG_REMESSA_PAGFOR WHERE OBSERVACAO LIKE '%" + QString::fromUtf8(c.mensagem).replace("'", "''") + "%'"),
                  QString::number(c.vezes));
        EXPECT_EQ(dialogos.Texts().last(), "Envio do arquivo cancelado !");
        EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
        // The payment stays at A, which also lets later cases use the same payment without a
        // reset.
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(c.pagamento)), "A");
    }
    // One report for each refused job, however many messages its log has.
    EXPECT_EQ(previews, int(std::size(casos)));
}

TEST_F(RemessaCnab240, AnEmptyPaymentIsToldAndNoFileIsWritten)
{
    // Both kinds of item have to go: a payment with transfers alone would still have something to
    // write.
    db.Exec("DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 201;"
            "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = 201");
    EXPECT_TRUE(Executa(201, GeraPagamentoEletronicoBradescoCNAB240).isEmpty());
    // The whole text is compared: the payment's number and the layout's name are part of what the
    // user is told.
    EXPECT_EQ(dialogos.Texts().last(),
              "O pagamento 201 não tem títulos nem transferências: o arquivo Bradesco CNAB 240 não foi gerado.");
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(db.Scalar("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 201"), "A");
}

TEST_F(RemessaCnab240, CheckDigitsOfThePayeeByConfiguration)
{
    // A CNPJ of fourteen digits whose check digits fail, of the supplier paid by boletos in both
    // payments. Off, the configuration has no writer look at check digits; on, every writer
    // refuses it: Itaú checks the supplier's number and the payee's, Bradesco CNAB 240 the payee's.
    db.Exec("UPDATE KORVU_MAT.FORNECEDOR SET CGC = '13.579.246/0001-00' WHERE CODIGO_FORNECEDOR = 1203");
    db.Exec("UPDATE KORVU.CONFIG_KORVU SET VALIDAR_CNPJ_CPF = 0");
    // Both payments have to yield a file while the setting is 0, which shows that nothing but the
    // check digits stands in their way once it is 1.
    EXPECT_FALSE(Executa(203, GeraPagamentoEletronicoItau).isEmpty()) << dialogos.Texts().join('|').toStdString();
    EXPECT_FALSE(Executa(201, GeraPagamentoEletronicoBradescoCNAB240).isEmpty()) << dialogos.Texts().join('|').toStdString();
    db.Exec("UPDATE KORVU.CONFIG_KORVU SET VALIDAR_CNPJ_CPF = 1");
    // The pair type is spelled out because a braced list inside a range for gives no types to
    // deduce.
    for (const auto& [pagamento, gerador] : {std::pair<int, TGerador>{203, GeraPagamentoEletronicoItau}, std::pair<int, TGerador>{201, GeraPagamentoEletronicoBradescoCNAB240}}) {
        SCOPED_TRACE(pagamento);
        EXPECT_TRUE(Executa(pagamento, gerador).isEmpty());
        // An empty path says only that the job aborted. The logged text ties the abort to this
        // CNPJ; the count may be above one, as the supplier has several rows.
        EXPECT_NE(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.LOG_REMESSA_PAGFOR WHERE OBSERVACAO = 'CNPJ 13.579.246/0001-00 está inválido!'"), "0");
    }
}

TEST_F(RemessaCnab240, PixHeaderReadsTheModalityOfTheTitleWhenTheItemHasNone)
{
    // The items of the PIX payment keep their modality on the title only.
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR SET MODALIDADE_PAGAMENTO = (SELECT M.MODALIDADE_PAGAMENTO"
            "  FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M JOIN KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
            "    ON I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE"
            " WHERE I.SEQUENCIAL_TITULO_PAGAR = KORVU_FIN.TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR AND I.SEQUENCIAL_PAGAMENTO = 202)"
            " WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 202);"
            "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE IN"
            " (SELECT ID_TITULO_PAGAR_MODALIDADE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 202)");
    // Makes sure the UPDATE above took effect. If an item still had its modality, the file would
    // come out right without the title being read.
    ASSERT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M JOIN KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                        " ON I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE"
                        " WHERE I.SEQUENCIAL_PAGAMENTO = 202 AND M.MODALIDADE_PAGAMENTO IS NOT NULL"), "0");
    const QString caminho = Executa(202, GeraPagamentoEletronicoBradescoCNAB240);
    ASSERT_FALSE(caminho.isEmpty()) << dialogos.Texts().join('|').toStdString();
    const QByteArray arquivo = Le(caminho);
    // Bytes 172 to 191 of the first record, the file header: PIX filled with blanks to 20
    // positions.
    EXPECT_EQ(arquivo.mid(171, 20), QByteArray("PIX") + QByteArray(17, ' '));
    // The same file as with the modality on the item.
    ConfereGolden(arquivo, "bradesco_demo_pix.REM");
}

TEST_F(RemessaCnab240, AFailureWhileWritingStopsTheJobAndNothingIsRegistered)
{
    // An account number too long for its positions: the record cannot be formed.
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_AGENCIA_FORNECEDOR = '123456' WHERE ID_TITULO_PAGAR_MODALIDADE = 2002");
    // The agency of six digits breaks the record during the writing, past the checks, so what
    // comes out is an Exception and not the EAbort that Executa turns into an empty path.
    EXPECT_THROW(Executa(201, GeraPagamentoEletronicoBradescoCNAB240), Exception);
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(db.Scalar("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 201"), "A");
    // The batch query failing: the same.
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_AGENCIA_FORNECEDOR = '4321' WHERE ID_TITULO_PAGAR_MODALIDADE = 2002");
    // The form is built by hand here because the query has to be spoiled after AbrePagamento and
    // before the writer runs, and Executa leaves no room between the two.
    auto envio = std::make_unique<TF_Enviar_Pagamento_Banco>(nullptr, QStringLiteral("Data_Base"));
    TF_Enviar_Pagamento_Banco_Senha senha;
    envio->AbrePagamento(201, saida.path() + u'/');
    LimpaLogRemessa(QStringLiteral("Data_Base"));
    // Closed before its text changes, so that the writer has to open it again and run the new
    // statement.
    envio->Q_Lote->Close();
    // The statement keeps the :SEQUENCIAL_PAGAMENTO parameter, so setting it still works and the
    // failure comes from the table that does not exist.
    envio->Q_Lote->SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.TABELA_QUE_NAO_EXISTE WHERE 1 = :SEQUENCIAL_PAGAMENTO"));
    TEnvioPagamentoBanco* variavel = envio.get();
    // The kind of error belongs to the database layer, so any exception will do; what counts is
    // that no file and no registration follow.
    EXPECT_ANY_THROW(GeraPagamentoEletronicoBradescoCNAB240(&variavel, &senha));
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(db.Scalar("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 201"), "A");
}

// The payables query: payables in item order, then transfers; every row carries the payment's
// count and total, compared with a plain sum over the items written here.
TEST_F(RemessaCnab240, ThePayablesQueryCountsAndTotalsTheWholePaymentTransfersIncluded)
{
    // The transfer has item number 1, lower than most payables have, yet it must come last: the
    // order is by kind first and by item after that.
    db.Exec("INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_CONTA_CORRENTE_DESTINO, VALOR, DOCUMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC)"
            " VALUES (1, 203, 201, 1234.56, 'TRF 1', '01', '20')");
    // Formatted with two decimals so it can be compared as text with ToPlain. The 1234.56 of the
    // transfer is added by hand, as the sum covers the titles only.
    const QString total = db.Scalar(
        "SELECT printf('%.2f', (SELECT SUM(COALESCE(M.VALOR, T.VALOR)) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        " JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
        " LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
        " WHERE I.SEQUENCIAL_PAGAMENTO = 203) + 1234.56)");
    const int payables = db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 203").toInt();
    // Pins the demo data: with another number of payables the checks below would rest on a payment
    // other than the one meant.
    ASSERT_EQ(payables, 14);

    TF_Enviar_Pagamento_Banco envio(nullptr, QStringLiteral("Data_Base"));
    envio.AbrePagamento(203, saida.path() + u'/');
    TQuery& q = *envio.Q_Arquivo;
    // The test opens the query itself, without a writer, so it has to fill in both parameters
    // first.
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(203);
    q.ParamByName(QStringLiteral("DATA_PAGAMENTO")).SetAsDate(QDate(2026, 12, 18));
    q.Open();
    // The 14 payables and the transfer: 15 rows, which is also the QTD_PAGAMENTOS expected on each
    // of them.
    ASSERT_EQ(q.RecordCount(), payables + 1);
    int anterior = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // With one transfer in the payment and transfers last, the last row is the transfer and
        // those before it are payables.
        const bool transferencia = q.RecNo() == q.RecordCount();
        EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO")).AsString(), transferencia ? u"T" : u"D");
        const int item = q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).AsInteger();
        // The order is checked among payables alone, since the transfer's item number starts its
        // own count and may be lower than the one before.
        if (!transferencia) {
            EXPECT_GT(item, anterior);
        }
        anterior = item;
        EXPECT_EQ(q.FieldByName(QStringLiteral("QTD_PAGAMENTOS")).AsInteger(), payables + 1);
        // The same total on each row: it is the payment's and not a running sum.
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency().ToPlain(), total);
    }
}

// A batch's filter on the payables query (as the dialects append it) gives that batch's payables in
// item order, then its transfers: the rows a plain query over the items, written here, selects.
TEST_F(RemessaCnab240, ThePayablesQueryFilteredForABatchGivesItsRowsInOrder)
{
    // The first transfer shares modality 01 and service 20 with a batch of payables, so that batch
    // mixes both kinds. The second has no service type and makes the "is null" filter run.
    db.Exec("INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_CONTA_CORRENTE_DESTINO, VALOR, DOCUMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC)"
            " VALUES (1, 203, 201, 1234.56, 'TRF 1', '01', '20'), (2, 203, 201, 10, 'TRF 2', '41', NULL)");
    TF_Enviar_Pagamento_Banco envio(nullptr, QStringLiteral("Data_Base"));
    envio.AbrePagamento(203, saida.path() + u'/');
    // The expected side, written apart from the form's SQL so that the two can disagree. Modality
    // and service come from the item's modality row and, when it has none, from the title.
    const QString itens = QStringLiteral(
        "SELECT 'D' TIPO, I.SEQUENCIAL_ITEM_PAGAMENTO SEQ, COALESCE(M.MODALIDADE_PAGAMENTO, T.MODALIDADE_PAGAMENTO) MODALIDADE,"
        "       COALESCE(M.FINALIDADE_DOC, T.FINALIDADE_DOC) FINALIDADE"
        "  FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
        " WHERE I.SEQUENCIAL_PAGAMENTO = 203"
        " UNION ALL SELECT 'T', SEQUENCIAL_ITEM_PAGAMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC"
        "  FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = 203");
    // Each batch becomes one word, such as 01/20 or 41/-, the dash standing for a null service
    // type. The words are split at blanks, so neither part may contain one.
    const QStringList lotes =
        db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(MODALIDADE || '/' || IFNULL(FINALIDADE, '-'), ' ') FROM"
                                 " (SELECT DISTINCT MODALIDADE, FINALIDADE FROM (%1) ORDER BY 1, 2)").arg(itens))
            .split(u' ');
    // Guards against a list too short to prove anything, such as the single empty word that an
    // empty result would give.
    ASSERT_GE(lotes.size(), 4);
    int linhas = 0;
    for (const QString& lote : lotes) {
        SCOPED_TRACE(lote.toStdString());
        const QString modalidade = lote.section(u'/', 0, 0), finalidade = lote.section(u'/', 1);
        const bool semFinalidade = finalidade == u"-";
        // D sorts before T, so ordering by TIPO and then SEQ gives payables first and transfers
        // after them, as one line such as "D1 D2 T1".
        const QString esperado = db.Scalar(
            QStringLiteral("SELECT GROUP_CONCAT(TIPO || SEQ, ' ') FROM (SELECT * FROM (%1) WHERE MODALIDADE = '%2' AND %3"
                           " ORDER BY TIPO, SEQ)")
                .arg(itens, modalidade,
                     semFinalidade ? QStringLiteral("FINALIDADE IS NULL") : QStringLiteral("FINALIDADE = '%1'").arg(finalidade)));
        TQuery q;
        q.DatabaseName = QStringLiteral("Data_Base");
        // The filter is added after the form's own text, which must therefore end where a WHERE
        // can follow and offer the alias V.
        q.SetSQL({envio.SQLArquivo, QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "),
                  semFinalidade ? QStringLiteral("  AND V.FINALIDADE_DOC is null ")
                                : QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ")});
        q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(203);
        q.ParamByName(QStringLiteral("DATA_PAGAMENTO")).SetAsDate(QDate(2026, 12, 18));
        q.ParamByName(QStringLiteral("MODALIDADE_PAGAMENTO")).SetAsString(modalidade);
        // The parameter is in the statement only when the batch has a service type; with a null
        // one the text says "is null" and there is nothing to fill in.
        if (!semFinalidade)
            q.ParamByName(QStringLiteral("FINALIDADE_DOC")).SetAsString(finalidade);
        q.Open();
        QStringList lidas;
        for (q.First(); !q.Eof(); q.Next())
            lidas << q.FieldByName(QStringLiteral("TIPO")).AsString() + q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).AsString();
        EXPECT_EQ(lidas.join(u' ').toStdString(), esperado.toStdString());
        // Added up over the batches and compared at the end with the count of items, so a row that
        // falls into no batch or into two is noticed.
        linhas += int(lidas.size());
    }
    EXPECT_EQ(linhas, db.Scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(itens)).toInt());
}

// The payables query, whole and filtered for a batch as the dialects filter it, finds the
// payment's transfers through the index on their payment number: no query scans every transfer.
TEST_F(RemessaCnab240, ThePayablesQueryFindsThePaymentsTransfersByTheirIndex)
{
    TF_Enviar_Pagamento_Banco envio(nullptr, QStringLiteral("Data_Base"));
    envio.AbrePagamento(203, saida.path() + u'/');
    // The three shapes the statement takes: whole, for a batch with a service type, and for a
    // batch without one. Each is planned separately, so each may lose the index by itself.
    const QString filtros[] = {
        QString(),
        QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO AND V.FINALIDADE_DOC = :FINALIDADE_DOC"),
        QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO AND V.FINALIDADE_DOC is null"),
    };
    for (const QString& filtro : filtros) {
        SCOPED_TRACE(filtro.toStdString());
        // The plan must be that of the SQL the engine really runs, so the Oracle text goes through
        // the translation first.
        const QList<OracleDialect::Statement> traduzida = OracleDialect::Translate(envio.SQLArquivo + u'\n' + filtro);
        ASSERT_EQ(traduzida.size(), 1);
        // EXPLAIN QUERY PLAN is SQLite's: it returns the steps chosen without running the query,
        // so the parameters can stay without values.
        const QString sql = QStringLiteral("EXPLAIN QUERY PLAN ") + traduzida[0].sql;
        std::unique_ptr<TEngineStatement> st;
        ASSERT_NO_THROW(st = db.Handle()->Prepare(sql));
        QStringList transferencias;
        while (st->Step()) {
            // Column 3 of a plan row is the text of the step.
            const QString passo = st->Value(3).toString();
            if (passo.contains(QStringLiteral("ITEM_PAGAMENTO_TRANSFERENCIA")) || passo.startsWith(QStringLiteral("SCAN X"))
                || passo.startsWith(QStringLiteral("SEARCH X")))
                transferencias << passo;
        }
        // Once for the payment's count and total, once for the rows.
        ASSERT_EQ(transferencias.size(), 2) << transferencias.join(u'\n').toStdString();
        // A SEARCH with the index and (SEQUENCIAL_PAGAMENTO=?) reads the rows of one payment; a
        // SCAN would read the whole table and fails the check.
        for (const QString& passo : transferencias)
            EXPECT_TRUE(passo.startsWith(QStringLiteral("SEARCH X USING INDEX ITEM_PAGAMENTO_TRANSFERENCIA_PAG (SEQUENCIAL_PAGAMENTO=?)")))
                << passo.toStdString();
    }
}

TEST_F(RemessaCnab240, GenericAndSantanderDemoPaymentsAreWrittenCheckedAndRegistered)
{
    struct Caso {
        int pagamento;
        TGerador gerador;
        const char* extensao;
        const char* golden;
        TLeiauteTeste tabelas;
        int banco;
        // "C2001042" is C, service 20, modality 01 and version 042. The version changes with the
        // bank: modality 41 has 042 for bank 748 and 040 for bank 41.
        std::vector<const char*> lotes;  // service type, modality and batch version of every batch
    } casos[] = {
        {271, GeraPagamentoEletronicoCNAB240, ".REM", "generico_demo_748.REM", TLeiauteTeste::Generico, 748,
         {"C2001042", "C2010042", "C1041042", "C2031042", "C2211042", "C2216042", "C2217042", "C2218042"}},
        {272, GeraPagamentoEletronicoCNAB240, ".REM", "generico_demo_041.REM", TLeiauteTeste::Generico, 41,
         {"C2001040", "C0103040", "C1041040", "C2031040", "C2216012"}},
        {273, GeraPagamentoEletronicoSantander, ".TXT", "santander_demo.TXT", TLeiauteTeste::Santander, 33,
         {"C2001031", "C0103031", "C2005031", "C2030030", "C2031030", "C2211010", "C2216010", "C2217010", "C2218010", "C2222010",
          "C2225010", "C2226010", "C2227010"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.golden);
        dialogos.Clear();
        const QString caminho = Executa(k.pagamento, k.gerador, QString::fromLatin1(k.extensao));
        ASSERT_FALSE(caminho.isEmpty()) << dialogos.Texts().join('|').toStdString();
        EXPECT_TRUE(QFileInfo::exists(caminho)) << caminho.toStdString();
        const QByteArray arquivo = Le(caminho);
        // The generic layout depends on the bank, so it is given the bank's number; 33 selects
        // Santander's own.
        const TLeiauteArquivoRemessa leiaute = k.banco == 33 ? TDialetoSantanderCnab240::Leiaute() : TDialetoGenericoCnab240::Leiaute(k.banco);
        EXPECT_EQ(VerificaArquivoRemessa(arquivo, leiaute), QStringList());
        ConfereGolden(arquivo, k.golden);
        // Names go upper case without accents: nothing outside ASCII reaches the bank.
        EXPECT_TRUE(std::none_of(arquivo.begin(), arquivo.end(), [](char b) { return uchar(b) > 127; }));
        QStringList registros = QString::fromLatin1(arquivo).split(QStringLiteral("\r\n"));
        // The closing CR LF leaves an empty last piece. It is checked and taken off, for the
        // decoder expects whole records.
        ASSERT_EQ(registros.takeLast(), QString());
        // Decoded with the tests' own tables, a second reading of the file apart from the
        // dialect's Leiaute used above.
        const auto lidos = DecodificaArquivo(k.tabelas, registros);
        QStringList lotes;
        for (const TRegistroLido& l : lidos)
            if (l.value("registro") == u"header do lote")
                lotes << QStringLiteral("C") + l.value("servico") + l.value("forma") + l.value("versao");
        QStringList esperados;
        for (const char* l : k.lotes)
            esperados << QString::fromLatin1(l);
        // With both lists sorted, the comparison says which batches exist and how many of each,
        // not where they stand in the file; their order is held by the golden file.
        lotes.sort();
        esperados.sort();
        EXPECT_EQ(lotes, esperados);  // in the order of the host's batch query
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(k.pagamento)), "E");
        // Santander's own words: no blank before the "!".
        const QString fim = k.banco == 33 ? QStringLiteral(".TXT gerado!") : QStringLiteral(".REM gerado !");
        EXPECT_TRUE(dialogos.Texts().last().endsWith(fim)) << dialogos.Texts().join('|').toStdString();
    }
}

TEST_F(RemessaCnab240, GenericAndSantanderRowsTheirLayoutCannotCarryStopTheJob)
{
    struct Caso {
        const char* nome;
        // Not undone between cases. The first two change the same row, 2081, so modality 10
        // replaces 02; payment 271 is written with modality 10 for bank 748, while bank 41 has no
        // record for it.
        const char* ajuste;
        int pagamento;
        TGerador gerador;
        const char* mensagem;
    } casos[] = {
        {"modalidade sem registro no genérico", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '02' WHERE ID_TITULO_PAGAR_MODALIDADE = 2081",
         272, GeraPagamentoEletronicoCNAB240, "A modalidade de pagamento 02 não tem registro no leiaute CNAB 240 do banco 041!"},
        {"modalidade 10 fora do Sicredi", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '10' WHERE ID_TITULO_PAGAR_MODALIDADE = 2081",
         272, GeraPagamentoEletronicoCNAB240, "A modalidade de pagamento 10 não tem registro no leiaute CNAB 240 do banco 041!"},
        {"versão do lote do Sicredi", "UPDATE KORVU_FIN.BANCO SET VERSAO_LEIAUTE_LOTE_PAGFOR = NULL WHERE CODIGO_BANCO = 748",
         271, GeraPagamentoEletronicoCNAB240, "O campo \"Versão Layout Lote\" não está preenchido corretamente no Cadastro do Banco 748"},
        {"modalidade sem registro no Santander", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '41' WHERE ID_TITULO_PAGAR_MODALIDADE = 2092",
         273, GeraPagamentoEletronicoSantander, "A modalidade de pagamento 41 não tem registro no leiaute Santander CNAB 240!"},
    };
    int esperados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Exec(QString::fromUtf8(c.ajuste));
        dialogos.Clear();
        EXPECT_TRUE(Executa(c.pagamento, c.gerador).isEmpty());
        ++esperados;
        // At least one and not an exact count, since a message about the bank's own setup may be
        // logged for more than one row.
        EXPECT_GE(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.LOG_REMESSA_PAGFOR WHERE OBSERVACAO LIKE '%" + QString::fromUtf8(c.mensagem).replace("'", "''") + "%'").toInt(), 1);
        EXPECT_EQ(dialogos.Texts().last(), "Envio do arquivo cancelado !");
        EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(c.pagamento)), "A");
    }
    // The fixture is new for this test, so the previews counted are those of its refused jobs, one
    // for each case.
    EXPECT_EQ(previews, esperados);
}

// An OCT credit of the demo's Santander account is written: segment I carries the company code
// at 156-175 and, at 176-184, the agreement's bank and agency, taken here from the account's row.
TEST_F(RemessaCnab240, SantanderOctCreditIsWrittenWithTheAgreementsBankAndAgency)
{
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '35', FINALIDADE_DOC = '20'"
            " WHERE ID_TITULO_PAGAR_MODALIDADE = 2101");
    const QString caminho = Executa(273, GeraPagamentoEletronicoSantander, QStringLiteral(".TXT"));
    ASSERT_FALSE(caminho.isEmpty()) << dialogos.Texts().join('|').toStdString();
    const QByteArray arquivo = Le(caminho);
    EXPECT_EQ(VerificaArquivoRemessa(arquivo, TDialetoSantanderCnab240::Leiaute()), QStringList());
    // At most 3 characters of bank and 5 of agency. The bank is a number, so 33 gives two
    // characters and the text is shorter than the nine positions it has to fill.
    const QString bancoAgencia = db.Scalar("SELECT SUBSTR(CAST(CODIGO_BANCO AS TEXT), 1, 3) || SUBSTR(CODIGO_AGENCIA, 1, 5)"
                                           " FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE ="
                                           " (SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 273)");
    // In SQL a null bank or agency makes the whole concatenation null, which would leave nothing
    // to compare with.
    ASSERT_FALSE(bancoAgencia.isEmpty());
    int segmentosI = 0;
    for (const QByteArray& linha : arquivo.split('\n')) {
        // The length is tested first because at() must not be called beyond the end, and the split
        // leaves a short last piece. The CR kept at the end of each line does not move the
        // positions.
        if (linha.size() < 184 || linha.at(7) != '3' || linha.at(13) != 'I')
            continue;
        ++segmentosI;
        // Index 175 is position 176. Zeros fill the left side, so an eight-character value gets
        // one and a seven-character value two.
        EXPECT_EQ(QString::fromLatin1(linha.mid(175, 9)), bancoAgencia.rightJustified(9, u'0'));
    }
    EXPECT_EQ(segmentosI, 1);
}

// The demo payments as a bank takes them today: no credit goes by the DOC's channel "700", and
// each PIX by QR code carries a whole BR Code (its CRC read by the tests' own reader) whose key
// and txid stand in the J-52 where FEBRABAN puts them.
TEST_F(RemessaCnab240, DemoPaymentsSendNoDocAndTheirQrCodesKeyAndTxid)
{
    struct Caso {
        int pagamento;
        TGerador gerador;
        int item;      // the PIX by QR code of the payment, 0 for none
        // The field before the txid starts at 132 and ends just before this position, so its width
        // follows from it: 211 - 132 = 79 for Bradesco and 209 - 132 = 77 for Itaú.
        int txidDe;    // where the J-52 has the txid: the key or location before it from 132
    } casos[] = {
        {201, GeraPagamentoEletronicoBradescoCNAB240, 0, 0},
        {202, GeraPagamentoEletronicoBradescoCNAB240, 2022, 211},
        {203, GeraPagamentoEletronicoItau, 2035, 209},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.pagamento);
        dialogos.Clear();
        const QString caminho = Executa(k.pagamento, k.gerador);
        ASSERT_FALSE(caminho.isEmpty()) << dialogos.Texts().join('|').toStdString();
        const QStringList linhas = QString::fromLatin1(Le(caminho)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Positions 18-20 of each A segment, checked for the three payments, including the one
        // without a QR code.
        for (const QString& l : linhas)
            if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"A") {
                EXPECT_NE(l.mid(17, 3), QStringLiteral("700")) << l.toStdString();
            }
        if (k.item == 0)
            continue;
        // The QR code is read from the same column the job takes it from, so the expected key and
        // txid follow the demo data and are not typed here.
        const BRCodeLido qr = LerBRCode(db.Scalar(QStringLiteral("SELECT PIX_QRCODE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE"
                                                                 " WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(k.item)));
        ASSERT_TRUE(qr.Valido) << qr.Erro.toStdString();
        ASSERT_FALSE(qr.Campos.value(QStringLiteral("26.01")).isEmpty());
        // In a BR Code *** stands for no txid. With it there would be no real identifier to follow
        // into the file.
        ASSERT_NE(qr.Campos.value(QStringLiteral("62.05")), QStringLiteral("***"));
        QStringList j52;
        // The J-52 is found by its key. Index 131 is position 132, and the blanks that fill the
        // field are trimmed before comparing.
        for (const QString& l : linhas)
            if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"J" && l.mid(17, 2) == u"52"
                && l.mid(131, k.txidDe - 132).trimmed() == qr.Campos.value(QStringLiteral("26.01")))
                j52 << l;
        ASSERT_EQ(j52.size(), 1) << linhas.join(u'\n').toStdString();
        // Reads from the txid's position to the end of the record, so besides the txid nothing but
        // blanks may stand there.
        EXPECT_EQ(j52.first().mid(k.txidDe - 1).trimmed(), qr.Campos.value(QStringLiteral("62.05")));
    }
}
