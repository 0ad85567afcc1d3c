// The Banco do Brasil, Banco Real and HSBC jobs on the demo database, through the host's forms:
// every demo payment written, checked and registered; what stops a job and leaves no file.
#include "LeiauteEsperadoCnab240.h"
#include "payments/cnab240/DialetoBrasilCnab240.h"
#include "payments/cnab240/DialetoHsbcCnab240.h"
#include "payments/cnab240/DialetoRealCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoBrasil.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoHSBC.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoReal.h"
#include "payments/remittance/RemessaTestSupport.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "platform/core/Exception.h"

#include <QFile>

namespace {

using TGerador = void (*)(TEnvioPagamentoBanco**, TSenhaPagamentoBanco*);

// Each test follows one path: Abre opens a payment on the forms, Executa runs a bank's writer and
// tells whether it succeeded, then the output files, the log and the payment's status show what it
// left. Linhas and Situacao are added to what RemessaTest gives.
class RemessaBancosCnab240 : public RemessaTest {
protected:
    QStringList Linhas(const QString& caminho)
    {
        // Latin-1 keeps one character per byte, so an index into a line is the record position
        // less one. The closing CR LF leaves an empty last piece, which is checked and taken off.
        QStringList l = QString::fromLatin1(LeArquivo(caminho)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(l.takeLast(), QString());  // the last line ends with CR LF too
        return l;
    }
    QString Situacao(int pagamento)
    {
        return db.Scalar(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(pagamento));
    }
};

// A boleto barcode in 18-61 of a J has its general check digit right.
void ConfereBarrasJ(const QStringList& linhas)
{
    // Index 7 is position 8, the record type; 13 is the segment letter; 17 is where the barcode
    // starts. A J-52 has 52 at 18-19 and no barcode there, so it is passed over.
    for (const QString& l : linhas)
        if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"J" && l.mid(17, 2) != u"52") {
            const QString codigo = l.mid(17, 44);
            // digitValue gives -1 for a character that is no digit, so a blank in the check
            // digit's place fails too.
            EXPECT_EQ(codigo.at(4).digitValue(), DigitoGeralBoleto(codigo)) << codigo.toStdString();
        }
}

}  // namespace

TEST_F(RemessaBancosCnab240, DemoPaymentsAreWrittenCheckedAndRegistered)
{
    struct Caso {
        int pagamento;
        TGerador gerador;
        TLeiauteArquivoRemessa (*leiaute)();
        const char* golden;
        QStringList lotes;  // service and form of entry of each batch header
    } casos[] = {
        {241, GeraPagamentoEletronicoBrasil, TDialetoBrasilCnab240::Leiaute, "brasil_demo.REM",
         {"2001", "0103", "2211", "2216", "2217", "2218", "2221", "2222", "9830", "9831"}},
        {242, GeraPagamentoEletronicoReal, TDialetoRealCnab240::Leiaute, "real_demo.REM",
         {"2001", "0103", "2211", "2216", "2217", "2218", "2222", "2225", "2226", "2227", "2031"}},
        {243, GeraPagamentoEletronicoHSBC, TDialetoHsbcCnab240::Leiaute, "hsbc_demo.REM",
         {"2001", "0103", "0130", "0131", "2034", "2041"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.golden);
        Abre(k.pagamento);
        ASSERT_TRUE(Executa(k.gerador)) << dialogs.Texts().join('|').toStdString();
        EXPECT_EQ(Situacao(k.pagamento), "E");
        // This holds because the loop removes each bank's file before the next bank runs.
        ASSERT_EQ(ArquivosSaida().size(), 1);
        const QString caminho = Caminho(ArquivosSaida().first());
        const QByteArray arquivo = LeArquivo(caminho);
        EXPECT_EQ(VerificaArquivoRemessa(arquivo, k.leiaute()), QStringList());
        // Comes before the comparison, so if it rewrites the golden file the next line reads the
        // new one. The layout check above does not depend on that file.
        AtualizaGolden(QStringLiteral(KORVU_TEST_DATA_DIR "/") + k.golden, arquivo);
        EXPECT_EQ(arquivo, LeArquivo(QStringLiteral(KORVU_TEST_DATA_DIR "/") + k.golden));
        const QStringList linhas = Linhas(caminho);
        QStringList lotes;
        for (const QString& l : linhas)
            if (l.mid(7, 1) == u"1")
                lotes << l.mid(9, 4);
        // Compared in file order, so a change in the sorting of batches fails here. "2001" is
        // service 20 with form of entry 01, read from positions 10-13.
        EXPECT_EQ(lotes, k.lotes);
        ConfereBarrasJ(linhas);
        QFile::remove(caminho);
    }
}

TEST_F(RemessaBancosCnab240, BancoDoBrasilShowsNoTotalsWhileRealShowsTheAmountsPaid)
{
    Abre(241);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBrasil));
    EXPECT_EQ(senha->ValorTotalGerado, Currency());
    EXPECT_EQ(senha->ValorTotalPagamento, Currency());
    const QStringList brasil = QString::fromLatin1(LeArquivo(Caminho(ArquivosSaida().first()))).split(QStringLiteral("\r\n"));
    // The J-52 carries the account's bank code; the boleto of the bank itself is rebuilt.
    for (const QString& l : brasil) {
        if (l.mid(13, 1) == u"J" && l.mid(17, 2) == u"52") {
            EXPECT_EQ(l.left(3), "001");
        }
    }
    // Removed so that first() further down finds Banco Real's file.
    QFile::remove(Caminho(ArquivosSaida().first()));

    Abre(242);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoReal));
    // The expected total is taken from the tables and not from the job: the value of the item's
    // modality row when it has one, else the title's.
    const QString total = db.Scalar("SELECT SUM(NVL(M.VALOR, T.VALOR)) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                    " JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
                                    " LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
                                    " WHERE I.SEQUENCIAL_PAGAMENTO = 242");
    EXPECT_EQ(senha->ValorTotalPagamento, Currency::Parse(total));
    EXPECT_EQ(senha->ValorTotalGerado, senha->ValorTotalPagamento);
    // The credit of 200.00 with a discount of 20.00 in time pays 200.00 and its batch adds 200.00.
    const QStringList real = QString::fromLatin1(LeArquivo(Caminho(ArquivosSaida().first()))).split(QStringLiteral("\r\n"));
    // In cents: positions 120-134 of the A, 166-180 of the B and 24-41 of the batch trailer.
    EXPECT_EQ(Detalhe(real, 1, 1).mid(119, 15), "000000000020000");
    EXPECT_EQ(Detalhe(real, 1, 2).mid(165, 15), "000000000002000");
    EXPECT_EQ(RegistroLote(real, 1, u'5').mid(23, 18), "000000000000020000");
}

TEST_F(RemessaBancosCnab240, BancoRealRefusesTheIptuNamingThePayable)
{
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '19' WHERE SEQUENCIAL_TITULO_PAGAR = 2426");
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'IPTU 2026/1' WHERE SEQUENCIAL_TITULO_PAGAR = 2426");
    Abre(242);
    // The refusal has to come from the check and not from the writer: one log line led by the item
    // number, no file, and the payment left at A.
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoReal));
    ASSERT_EQ(Log().size(), 1) << Log().join('\n').toStdString();
    EXPECT_TRUE(Log().first().startsWith("2426|O IPTU do título IPTU 2026/1 (item 2426) não pode ser enviado")) << Log().first().toStdString();
    EXPECT_EQ(ArquivosSaida(), QStringList());
    EXPECT_EQ(Situacao(242), "A");
}

TEST_F(RemessaBancosCnab240, AnErrorWhileHsbcWritesLeavesNoFileAndRegistersNothing)
{
    // An agency that does not fit its five positions stops the writing at that record.
    db.Exec("UPDATE KORVU_MAT.FORNECEDOR SET CODIGO_AGENCIA = '1234567' WHERE CODIGO_FORNECEDOR = 1243");
    Abre(243);
    try {
        Executa(GeraPagamentoEletronicoHSBC);
        // FAIL records the failure and returns from the test; by default it throws nothing, so the
        // catch below cannot hide it.
        FAIL() << "o arquivo foi gerado com uma agência de 7 posições";
    } catch (const Exception& e) {
        // The message has to lead to the field: segment, batch and positions 24 to 28, where seven
        // digits do not fit in five.
        EXPECT_TRUE(e.Message.contains("segmento A do lote 1")) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("24 a 28")) << e.Message.toStdString();
    }
    EXPECT_EQ(ArquivosSaida(), QStringList());
    EXPECT_EQ(Situacao(243), "A");
    // The next job on the same forms writes the file: nothing was left open.
    db.Exec("UPDATE KORVU_MAT.FORNECEDOR SET CODIGO_AGENCIA = '0401' WHERE CODIGO_FORNECEDOR = 1243");
    // Situacao is still A after the failed job, so the same payment can be opened again with no
    // reset.
    Abre(243);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoHSBC)) << dialogs.Texts().join('|').toStdString();
    EXPECT_EQ(ArquivosSaida().size(), 1);
    EXPECT_EQ(Situacao(243), "E");
}
