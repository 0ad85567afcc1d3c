/*
 * Prepares the whole surroundings of a boleto registration test and takes them down again. SetUp
 * starts the fake service first, because the settings are then filled from its base addresses, and
 * afterwards fixes the date, installs the dialog recorder and inserts the rows. A test builds its
 * input with Inclusao, Mensagens and Pdf, runs the code under test on it, and reads the outcome
 * back from the tables with Id and Historicos. The two free functions hold the settings part
 * alone, so that fixtures with another database can share it.
 */
#pragma once

// A database with receivables to register, the fake registration service with its hosts in the
// deployment settings, the test authority trusted, a fixed workstation date, and a scripted
// dialog service that records every box.

#include "boleto/issuing/plugboleto/U_PlugBoleto.h"
#include "boleto/pix/FakePsp.h"
#include "support/FakePlugBoleto.h"
#include "support/ProgramasFalsos.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

// Inline gives all the test sources that include this header one shared definition. The HTTPS
// client tests also search messages and stored history for this text, to prove that it never
// appears there.
inline const char* const kTokenTeste = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// The deployment settings of the registration client pointed at the fake service (its sandbox
// hosts; the production hosts lead nowhere), with the test authority trusted or not.
inline void ConfiguraPlugBoletoTeste(const FakePlugBoleto& servico, bool confiarCA = true)
{
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_URL_REGISTRO_SANDBOX"), servico.BaseRegistro());
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_URL_IMPRESSAO_SANDBOX"), servico.BaseImpressao());
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_URL_REGISTRO"), QStringLiteral("https://127.0.0.1:1"));
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_URL_IMPRESSAO"), QStringLiteral("https://127.0.0.1:1"));
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_CNPJ_SH"), QStringLiteral("33444555000100"));
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_TOKEN_SH"), QLatin1String(kTokenTeste));
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_CNPJ_CEDENTE"), QStringLiteral("99888777000166"));
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_CA_FILE"), confiarCA ? PkiTeste::Instancia().CA : QString());
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_PDF_TENTATIVAS"), QStringLiteral("4"));
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_PDF_ESPERA"), QStringLiteral("20"));
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_TIMEOUT"), QStringLiteral("5000"));
}

// Must list the same eleven names that ConfiguraPlugBoletoTeste sets; a name added there and
// forgotten here would carry its value into later tests. BOLETO_PDF_DIR is not among them, so each
// fixture clears it itself.
inline void LimpaConfiguracaoPlugBoletoTeste()
{
    for (const char* n : {"PLUGBOLETO_URL_REGISTRO", "PLUGBOLETO_URL_REGISTRO_SANDBOX", "PLUGBOLETO_URL_IMPRESSAO",
                          "PLUGBOLETO_URL_IMPRESSAO_SANDBOX", "PLUGBOLETO_CNPJ_SH", "PLUGBOLETO_TOKEN_SH", "PLUGBOLETO_CNPJ_CEDENTE",
                          "PLUGBOLETO_CA_FILE", "PLUGBOLETO_PDF_TENTATIVAS", "PLUGBOLETO_PDF_ESPERA", "PLUGBOLETO_TIMEOUT"})
        SetDeploymentSetting(QLatin1String(n), QString());
}

class AmbientePlugBoleto : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once and the test body is skipped, so no test runs
        // against a service that did not start. TearDown still runs, and its resets do no harm
        // when nothing was set yet.
        ASSERT_TRUE(Servico.Iniciar(PkiTeste::Instancia().Servidor, PkiTeste::Instancia().ChaveServidor)) << Servico.Erro().toStdString();
        // The spooler that takes the prints, as CUPS answers a job it queued.
        Programas.Cria(QStringLiteral("lp"), "echo 'request id is Boletos-1 (1 file(s))'");
        Configurar(true);
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), PastaPdf.filePath(QStringLiteral("boletos")));
        // With the date held at 14/12/2026, the titles below, issued on 01/12 and due on 31/12,
        // are always 17 days short of their due date, whatever day the tests run.
        SetRelogioPlugBoleto([] { return QDate(2026, 12, 14); });
        Dialogos.SetAcknowledgeOkOnly(true);
        Escopo = std::make_unique<ScopedDialogService>(Dialogos);
        // The table and its sequence row are created only if absent, while the other rows are
        // plain inserts that expect an empty place. Company 7, bank 341 and customer 501 are the
        // codes NovoTitulo writes into each title, and account 77 is the one Inclusao names.
        Db.Exec(QStringLiteral(R"(
            CREATE TABLE IF NOT EXISTS KORVU_FIN.TITULO_RECEBER_BOLETO (
              ID_TITULO_RECEBER_BOLETO INTEGER PRIMARY KEY, SEQUENCIAL_TITULO_RECEBER INTEGER NOT NULL,
              NOME_ARQUIVO VARCHAR(260), BOLETO_IMPRESSO BLOB, USUARIO_CRIACAO VARCHAR(30), DATA_CRIACAO DATE,
              ORIGEM VARCHAR(1), VALOR_BOLETO NUMBER(15,2), JUSTIFICATIVA VARCHAR(400));
            INSERT OR IGNORE INTO KORVU.SEQUENCIA (NOME, VALOR) VALUES ('SQ_TITULO_RECEBER_BOLETO', 0);
            INSERT INTO KORVU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (7, 'Korvu Comércio Ltda', '11222333000181');
            INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME, OBSERVACAO_BOLETO)
              VALUES (341, 'Itaú', 'Não receber após 30 dias do vencimento.<valor abatimento> Multa de R$ <valor_multa> após o vencimento. <dias protesto>. Pedido <numero pedido>');
            INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, DIGITO_CONTA, TIPO_REMESSA)
              VALUES (77, 7, 341, '12345', '6', 'PM');
            INSERT INTO KORVU_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP)
              VALUES (501, 'Padaria São João Ltda', '45.723.174/0001-10', 'Rua das Acácias', '120', 'Centro', 'São Paulo', 'SP', '01310100');
        )"));
        // Gives titles 2501 to 2504 with the bank numbers 81001 to 81004, none of them registered
        // yet.
        for (int i = 1; i <= 4; ++i)
            NovoTitulo(2500 + i, QStringLiteral("%1").arg(81000 + i));
    }
    // The settings and the clock live outside the fixture object, so they would outlast it and
    // reach the next test.
    void TearDown() override
    {
        LimpaConfiguracaoPlugBoletoTeste();
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), QString());
        SetRelogioPlugBoleto(nullptr);
    }

    // A test can call this again after SetUp to withdraw the trust in the authority; it rewrites
    // all the registration settings, so a test's own changes to them must come afterwards.
    void Configurar(bool confiarCA) { ConfiguraPlugBoletoTeste(Servico, confiarCA); }

    // The document number is counted from 2500, so 2503 becomes "NF 4410/3". An empty id is
    // written as an unquoted NULL, a title not yet registered; any other is quoted as text.
    void NovoTitulo(int seq, const QString& nossoNumero, const QString& id = QString())
    {
        Db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE,"
                               " NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, NUMERO_TITULO_BANCO,"
                               " CODIGO_BANCO, ID_INTEGRACAO_PLUGBOLETO) VALUES (%1, 7, 501, 'NF 4410/%2', '2026-12-01', '2026-12-31',"
                               " '2026-12-31', '1234.50', '%3', 341, %4)")
                    .arg(seq)
                    .arg(seq - 2500)
                    .arg(nossoNumero)
                    .arg(id.isEmpty() ? QStringLiteral("NULL") : u'\'' + id + u'\''));
    }

    // The inclusion dataset of the titles, as the boleto dialog hands it in.
    std::unique_ptr<TQuery> Inclusao(const QString& titulos, const QVariant& vencimentoCertificado = QVariant(), int diasAviso = 0,
                                     bool comCNPJ = true)
    {
        auto q = std::make_unique<TQuery>();
        // The title list is pasted into the IN clause, so "2501,2502" gives two rows, in title
        // order however they were listed. The literals agree with the rows of SetUp: the
        // customer's CNPJ without punctuation, street and number joined, and a fine of 24.69,
        // which is 2% of 1234.50. With comCNPJ false, the columns CNPJ and conta_homologada are
        // missing altogether, not merely null.
        q->SetSQLText(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.ID_INTEGRACAO_PLUGBOLETO, T.NUMERO_TITULO_BANCO, T.NUMERO_TITULO, T.DATA_EMISSAO,"
            " T.DATA_VENCIMENTO, T.VALOR, T.DESCONTO, T.DATA_DESCONTO, C.RAZAO_SOCIAL NOME_CLIENTE, '45723174000110' CNPJ_CLIENTE,"
            " 'Rua das Acácias 120' ENDERECO, C.BAIRRO, C.CEP, C.CIDADE, C.UF, 'Brasil' SacadoEnderecoPais,"
            " 77 SEQ_CONTA_CORRENTE_DEFAULT, '12345' CONTA_CORRENTE_DEFAULT, '6' DIGITO_CONTA_CORRENTE_DEFAULT, '341' CODIGO_BANCO,"
            " 3 ID_ESPECIE_COBRANCA, 'N' ACEITE_COBRANCA, '01' TituloDocEspecie, 0 DESCONTO_ABATIMENTO, 24.69 VALOR_MULTA, 0 DIAS_PROTESTO,"
            " 'true' hibrido, 2 TIPO_IMPRESSAO_PLUGBOLETO, :VENC certificado_boleto_vencimento, :DIAS certificado_boleto_dias_aviso"
            "%1"
            " FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (%2) ORDER BY T.SEQUENCIAL_TITULO_RECEBER")
                           .arg(comCNPJ ? QStringLiteral(", '11222333000181' CNPJ, '0' conta_homologada") : QString(), titulos));
        // Both parameters need their values before Open, which runs the SELECT.
        q->ParamByName(QStringLiteral("VENC")).Value = vencimentoCertificado;
        q->ParamByName(QStringLiteral("DIAS")).SetAsInteger(diasAviso);
        q->Open();
        return q;
    }

    // Unlike Inclusao and Pdf, this one is returned closed and with BANCO unbound: whoever uses it
    // supplies the bank and opens it.
    std::unique_ptr<TQuery> Mensagens()
    {
        auto q = std::make_unique<TQuery>();
        q->SetSQLText(QStringLiteral("SELECT OBSERVACAO_BOLETO FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"));
        return q;
    }

    // The PDF dataset of the titles.
    std::unique_ptr<TQuery> Pdf(const QString& titulos)
    {
        auto q = std::make_unique<TQuery>();
        q->SetSQLText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO, '11222333000181' CNPJ,"
                                     " '0' conta_homologada FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (%1)"
                                     " ORDER BY SEQUENCIAL_TITULO_RECEBER").arg(titulos));
        q->Open();
        return q;
    }

    QString Id(int titulo) const
    {
        return Db.Scalar(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                             .arg(titulo));
    }

    struct Historico {
        QString Envio, Retorno, Resultado, Mensagem;
    };
    QList<Historico> Historicos(int titulo) const
    {
        QList<Historico> l;
        const int n = Db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_PLUGBOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                                    .arg(titulo)).toInt();
        for (int i = 0; i < n; ++i) {
            // Each column is a query of its own, so the order by the history key is what makes the
            // same offset mean the same row for all four, and the list run from oldest key to
            // newest.
            const auto col = [&](const char* c) {
                return Db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.HISTORICO_PLUGBOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %2"
                                                " ORDER BY ID_HISTORICO_PLUGBOLETO LIMIT 1 OFFSET %3").arg(QLatin1String(c)).arg(titulo).arg(i));
            };
            l.append({col("JSON_ENVIO"), col("JSON_RETORNO"), col("RESULTADO"), col("MENSAGEM")});
        }
        return l;
    }

    QTemporaryDir PastaPdf;
    TProgramasFalsos Programas;
    TestDatabase Db{false};
    FakePlugBoleto Servico;
    ScriptedDialogService Dialogos;
    // Declared after Dialogos and so destroyed before it: the scope ends while the service it
    // refers to still exists.
    std::unique_ptr<ScopedDialogService> Escopo;
};
