// The homologation key of an account's boleto settings: stored enciphered while the account is
// in homologation, compared field by field once approved; divergences per user and check.
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/edoc/U_ValidacaoHomologacaoBoleto.h"
#include "framework/ShowModal.h"
#include "framework/U_Preview.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TSqliteEngine.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The rows of the account the test follows.
const QString kDaConta = QStringLiteral(" WHERE ID_ESPECIE_COBRANCA = 2403 AND SEQUENCIAL_CONTA_CORRENTE = 2403");

class HomologacaoBoletoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), pasta.path());
        SetDeploymentSetting(QStringLiteral("CIPHER_KEY"), QStringLiteral("chave-da-implantacao"));
        // The demo's Bradesco account 2403 is in homologation for its species, its key not yet stored:
        // the test follows that row.
        ASSERT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(MAX(HOMOLOGADO), '') || '|' || COALESCE(MAX(CHAVE_BOLETO), '')"
                                           " FROM KORVU_FIN.HOMOLOGACAO_BOLETO") + kDaConta),
                  QStringLiteral("1||"));
        // Another workstation's divergence: no check of this user may touch it.
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA,"
                               " SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO, USUARIO, ID_EXECUCAO)"
                               " VALUES (2401, 2401, 2401, 'Carteira', '17', '18', 'OUTRO', 1)"));
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 2403.0);
    }
    void TearDown() override
    {
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), QString());
        SetDeploymentSetting(QStringLiteral("CIPHER_KEY"), QString());
    }
    bool Gera(bool lote = true)
    {
        TF_eDocImpressaoBoleto f;
        f.ImpressaoBoletoPelaTelaTituloReceber = lote;
        f.AbrirArquivo = [](const QString&, bool) { return true; };
        f.SetEnviaBoletoApenasSeNaoExistir(0);
        const bool r = f.GerarBoleto(QStringLiteral("M"), QStringLiteral("V"), 0, QDate(2026, 12, 16), QString(), true, false, false, false);
        divergencia = f.VDivergenciaHomologacao;
        return r;
    }
    QString Boletos() const { return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2403")); }
    QString Divergencias(const char* usuario) const
    {
        return db.Lista(QStringLiteral("SELECT CAMPO_ALTERADO || ':' || VALOR_ANTIGO || '>' || VALOR_NOVO"
                                       " FROM KORVU_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE USUARIO = '%1' ORDER BY CAMPO_ALTERADO")
                            .arg(QLatin1String(usuario)),
                        QStringLiteral(";"));
    }

    TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    bool divergencia = false;
};

TEST_F(HomologacaoBoletoTest, ChaveGravadaNaHomologacaoEComparadaDepoisDeAprovada)
{
    // In homologation: the key, the date, the user, version 1 and a history row; no window in a batch.
    ASSERT_TRUE(Gera());
    EXPECT_FALSE(divergencia);
    EXPECT_TRUE(dialogos.Shown().isEmpty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT HOMOLOGADO || '|' || USUARIO_CHAVE_BOLETO || '|' || VERSAO_CHAVE_BOLETO FROM KORVU_FIN.HOMOLOGACAO_BOLETO") + kDaConta),
              QStringLiteral("0|KORVU|1"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT TIPO || '|' || SEQUENCIAL_TITULO_RECEBER || '|' || SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.HISTORICO_HOMOLOGACAO")),
              QStringLiteral("B|2403|2403"));
    const QString cifrada = db.Scalar(QStringLiteral("SELECT CHAVE_BOLETO FROM KORVU_FIN.HOMOLOGACAO_BOLETO") + kDaConta);
    const QString chave = Criptografa(QStringLiteral("D"), cifrada, QString());
    const QStringList campos = chave.split(u'|');
    // 52 values and the agency data joined by "|" (6 values) make 58 fields.
    ASSERT_EQ(campos.size(), 58) << chave.toStdString();
    EXPECT_FALSE(cifrada.contains(QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda")));
    EXPECT_EQ(campos.at(8), QStringLiteral("09"));         // CARTEIRA
    EXPECT_EQ(campos.at(11), QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda"));
    EXPECT_EQ(campos.at(34), QStringLiteral("5"));        // DIAS_PROTESTO
    EXPECT_EQ(campos.at(46), QStringLiteral("1234"));     // agency
    EXPECT_EQ(campos.at(47), QStringLiteral("3"));        // its digit (Bradesco's modulo 11 of 1234: 30, remainder 8)
    // Another deployment key does not read it.
    SetDeploymentSetting(QStringLiteral("CIPHER_KEY"), QStringLiteral("outra"));
    EXPECT_NE(Criptografa(QStringLiteral("D"), cifrada, QString()), chave);
    SetDeploymentSetting(QStringLiteral("CIPHER_KEY"), QStringLiteral("chave-da-implantacao"));

    // Interactive: the warning window.
    dialogos.Answer(IDOK);
    ASSERT_TRUE(Gera(false));
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
    EXPECT_EQ(dialogos.Last().Caption, QStringLiteral(".:: Advertência ::."));

    // Approved, unchanged: no divergence, the boleto is generated.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = '1'") + kDaConta);
    const QString aprovada = db.Scalar(QStringLiteral("SELECT CHAVE_BOLETO FROM KORVU_FIN.HOMOLOGACAO_BOLETO") + kDaConta);
    const QString antes = Boletos();
    ASSERT_TRUE(Gera());
    EXPECT_FALSE(divergencia);
    EXPECT_EQ(Boletos().toInt(), antes.toInt() + 1);
    EXPECT_EQ(Divergencias("KORVU"), QString());

    // One setting changed: exactly that field diverges, and the title gets no boleto.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CARTEIRA SET DIAS_PROTESTO = 7 WHERE CODIGO_CARTEIRA = '09'"));
    EXPECT_FALSE(Gera());
    EXPECT_TRUE(divergencia);
    EXPECT_EQ(Divergencias("KORVU"), QStringLiteral("Dias Protesto:5>7"));
    // Without a window the run names the title and what changed.
    {
        TF_eDocImpressaoBoleto f;
        f.ImpressaoBoletoPelaTelaTituloReceber = true;
        f.AbrirArquivo = [](const QString&, bool) { return true; };
        EXPECT_FALSE(f.GerarBoleto(QStringLiteral("M"), QStringLiteral("V"), 0, QDate(2026, 12, 16), QString(), true, false, false, false));
        EXPECT_EQ(f.MotivosNaoGerados,
                  QStringList{QStringLiteral("Título 2403: boleto não gerado: chave inválida, a parametrização homologada da conta foi "
                                             "alterada (Dias Protesto: homologado \"5\", agora \"7\").")});
    }
    EXPECT_EQ(Boletos().toInt(), antes.toInt() + 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CHAVE_BOLETO FROM KORVU_FIN.HOMOLOGACAO_BOLETO") + kDaConta), aprovada);  // an approved key stays
    // Interactive: refused with the text, then the divergences in the preview; without a screen
    // the text alone.
    dialogos.Answer(mrOk);
    EXPECT_THROW(Gera(false), EAbort);
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!"));
    QStringList janelas;
    QString relatorio;
    const TShowModalHandler anterior = SetShowModalHandler([&](QDialog& d) {
        janelas << d.objectName();
        if (auto* p = qobject_cast<TF_Preview*>(&d); p && p->Report()) {
            const QString pdf = pasta.filePath(QStringLiteral("divergencias.pdf"));
            p->Report()->ExportToPdf(pdf);
            QProcess texto;
            texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            texto.waitForFinished(60000);
            relatorio = QString::fromUtf8(texto.readAllStandardOutput());
            d.resize(1000, 760);
            d.show();
            QCoreApplication::processEvents();
            SaveScreenshot(d, QStringLiteral("test_boleto_issuing/divergencias_homologacao"));
            d.hide();
        }
        return mrCancel;
    });
    dialogos.Answer(mrOk);
    EXPECT_THROW(Gera(false), EAbort);
    SetShowModalHandler(anterior);
    EXPECT_EQ(janelas, QStringList{QStringLiteral("F_Preview")});
    EXPECT_TRUE(relatorio.contains(QStringLiteral("Dias Protesto"))) << relatorio.toStdString();
    EXPECT_FALSE(relatorio.contains(QStringLiteral("OUTRO")));

    // The other user's rows were never touched.
    EXPECT_EQ(Divergencias("OUTRO"), QStringLiteral("Carteira:17>18"));
}

// An observation holding "|" on one side only changes the number of fields: one count divergence.
TEST_F(HomologacaoBoletoTest, QuantidadeDeCamposDiferente)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = '1', VERSAO_CHAVE_BOLETO = 1") + kDaConta);
    db.Exec((QStringLiteral("UPDATE KORVU_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = '%1'") + kDaConta).arg(Criptografa(QStringLiteral("E"), QStringLiteral("a|b|c"), QString())));
    EXPECT_FALSE(Gera());
    EXPECT_TRUE(divergencia);
    EXPECT_EQ(Divergencias("KORVU"), QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE:2>57"));
    EXPECT_TRUE(dialogos.Shown().isEmpty());
    // A key version other than 1 is not compared.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.HOMOLOGACAO_BOLETO SET VERSAO_CHAVE_BOLETO = 2") + kDaConta);
    EXPECT_TRUE(Gera());
    EXPECT_FALSE(divergencia);
}

// On the embedded engine each transaction takes the whole database's write lock, which the boleto
// jobs of the other workstations wait for: a job on an account in homologation takes it once for
// the nosso número, once for the check (this user's old divergences out, the check's number, the
// key and its history row) and once for its boleto, never for each of the check's writes.
TEST_F(HomologacaoBoletoTest, TheCheckTakesTheWriteLockOnce)
{
    auto* sqlite = dynamic_cast<TSqliteEngine*>(db.Handle());
    if (!sqlite)
        GTEST_SKIP() << "the server locks rows, not the database";
    int confirmacoes = 0;
    sqlite3_commit_hook(sqlite->Handle(), [](void* n) { ++*static_cast<int*>(n); return 0; }, &confirmacoes);
    const bool gerado = Gera();
    sqlite3_commit_hook(sqlite->Handle(), nullptr, nullptr);
    ASSERT_TRUE(gerado);
    EXPECT_EQ(Boletos(), QStringLiteral("1"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_HOMOLOGACAO")), QStringLiteral("1"));
    EXPECT_EQ(confirmacoes, 3);
}

}  // namespace
