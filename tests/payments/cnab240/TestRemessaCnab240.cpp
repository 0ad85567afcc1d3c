// The CNAB 240 jobs on the demo database, through the host's forms: the file written, checked
// and registered; what stops a job before a file is written.
#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "payments/cnab240/DialetoBradescoCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using TGerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

class RemessaCnab240 : public ::testing::Test {
protected:
    TestDatabase db;
    QTemporaryDir saida;
    ScriptedDialogService dialogos;
    std::unique_ptr<ScopedDialogService> escopo;
    int previews = 0;

    void SetUp() override
    {
        escopo = std::make_unique<ScopedDialogService>(dialogos);
        SetRelogioRemessa([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 5, 30)); });
        TQuickRep::SetPreviewHandler([this](TQuickRep&, QWidget*) { ++previews; });
        db.Exec("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240',"
                " REMESSA_PAGAMENTO_ELETRONICO = 'ex_gera_pagamento_eletronico_bradescocnab240' WHERE CODIGO_BANCO = 237");
    }
    void TearDown() override
    {
        TQuickRep::SetPreviewHandler({});
        SetRelogioRemessa({});
    }

    // Runs the job; returns the path of the file the job names, or "" when it aborted.
    QString Executa(int pagamento, TGerador gerador)
    {
        auto envio = std::make_unique<TF_Enviar_Pagamento_Banco>(nullptr, QStringLiteral("Data_Base"));
        TF_Enviar_Pagamento_Banco_Senha senha;
        envio->AbrePagamento(pagamento, saida.path() + u'/');
        LimpaLogRemessa(QStringLiteral("Data_Base"));
        senha.ZeraContadores();
        senha.QuantidadeRegistrosLote = 7;  // left over from an earlier job on the same form
        TF_Enviar_Pagamento_Banco* variavel = envio.get();
        try {
            gerador(&variavel, &senha);
        } catch (const EAbort&) {
            return QString();
        }
        return QDir(saida.path()).filePath(db.Scalar(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU_FIN.PAGAMENTO_ELETRONICO"
                                                                       " WHERE SEQUENCIAL_PAGAMENTO = %1").arg(pagamento))
                                           + QStringLiteral(".REM"));
    }

    QByteArray Le(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }

    void ConfereGolden(const QByteArray& obtido, const char* nome)
    {
        const QString caminho = QStringLiteral(KORVU_TEST_DATA_DIR "/") + QString::fromLatin1(nome);
        QFile f(caminho);
        if (qEnvironmentVariableIntValue("KORVU_REGRAVA_GOLDEN") == 1) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(obtido);
            return;
        }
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
    EXPECT_EQ(VerificaArquivoRemessa(arquivo, TDialetoItauCnab240::Leiaute()), QStringList());
    ConfereGolden(arquivo, "itau_demo.REM");
    EXPECT_EQ(db.Scalar("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 203"), "E");
    EXPECT_EQ(db.Scalar("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 202"), "1");
    EXPECT_TRUE(dialogos.Texts().last().endsWith("PG161200.REM gerado !")) << dialogos.Texts().join('|').toStdString();
    // every batch kind of the layout is in the demo payment
    for (const char* lote : {"C2001", "C2003", "C2041", "C2045", "C2047", "C2030", "C2031", "C2213", "C2216", "C2217", "C2218", "C2222",
                             "C2225", "C2227"})
        EXPECT_TRUE(arquivo.contains(QByteArray(lote) + "040")) << lote;
}

TEST_F(RemessaCnab240, BradescoDemoPaymentsAreWrittenCheckedAndRegistered)
{
    struct Caso {
        int pagamento;
        const char* golden;
        const char* nome;
    } casos[] = {{201, "bradesco_demo.REM", "PG161200.REM"}, {202, "bradesco_demo_pix.REM", "PG161201.REM"}};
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
        const char* nome;
        const char* ajuste;
        int pagamento;
        TGerador gerador;
        const char* mensagem;
    } casos[] = {
        {"modalidade sem registro no Itaú", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '11' WHERE ID_TITULO_PAGAR_MODALIDADE = 2038",
         203, GeraPagamentoEletronicoItau, "A modalidade de pagamento 11 não tem registro no leiaute Itaú CNAB 240!"},
        {"modalidade sem registro no Bradesco", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '05' WHERE ID_TITULO_PAGAR_MODALIDADE = 2001",
         201, GeraPagamentoEletronicoBradescoCNAB240, "A modalidade de pagamento 05 não tem registro no leiaute Bradesco CNAB 240!"},
        {"QR Code longo demais", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET PIX_QRCODE = PIX_QRCODE || 'X' WHERE ID_TITULO_PAGAR_MODALIDADE = 2022",
         202, GeraPagamentoEletronicoBradescoCNAB240, "comporta o QR Code PIX com até 30 caracteres; este tem 31"},
        {"serviço em branco no Itaú", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 2031",
         203, GeraPagamentoEletronicoItau, "\"Tipo de Serviço\" inválido ou não preenchido!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Exec(QString::fromUtf8(c.ajuste));
        dialogos.Clear();
        EXPECT_TRUE(Executa(c.pagamento, c.gerador).isEmpty());
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_FIN.LOG_REMESSA_PAGFOR WHERE OBSERVACAO LIKE '%" + QString::fromUtf8(c.mensagem).replace("'", "''") + "%'"), "1");
        EXPECT_EQ(dialogos.Texts().last(), "Envio do arquivo cancelado !");
        EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(c.pagamento)), "A");
    }
    EXPECT_EQ(previews, 4);
}

TEST_F(RemessaCnab240, AFailureWhileWritingStopsTheJobAndNothingIsRegistered)
{
    // An account number too long for its positions: the record cannot be formed.
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_AGENCIA_FORNECEDOR = '123456' WHERE ID_TITULO_PAGAR_MODALIDADE = 2002");
    EXPECT_THROW(Executa(201, GeraPagamentoEletronicoBradescoCNAB240), Exception);
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(db.Scalar("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 201"), "A");
    // The batch query failing: the same.
    db.Exec("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_AGENCIA_FORNECEDOR = '4321' WHERE ID_TITULO_PAGAR_MODALIDADE = 2002");
    auto envio = std::make_unique<TF_Enviar_Pagamento_Banco>(nullptr, QStringLiteral("Data_Base"));
    TF_Enviar_Pagamento_Banco_Senha senha;
    envio->AbrePagamento(201, saida.path() + u'/');
    LimpaLogRemessa(QStringLiteral("Data_Base"));
    envio->Q_Lote->Close();
    envio->Q_Lote->SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.TABELA_QUE_NAO_EXISTE WHERE 1 = :SEQUENCIAL_PAGAMENTO"));
    TF_Enviar_Pagamento_Banco* variavel = envio.get();
    EXPECT_ANY_THROW(GeraPagamentoEletronicoBradescoCNAB240(&variavel, &senha));
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(db.Scalar("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 201"), "A");
}
