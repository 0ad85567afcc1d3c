// The boleto dialog of a receivable, driven offscreen over the demo receivables: what it shows,
// the checks of the base date and the justification, the generation path and its reprint, the
// registration path through the fake service, the locked base date and the batch mode.

#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/registro/AmbientePlugBoleto.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Stands in for the screen that opens the dialog and records what the dialog reports to it. The
// tests also read fields inherited from BoletoDialogHost, such as ImprimeVisualiza, to see what a
// click handed over.
struct HostTeste : BoletoDialogHost {
    QStringList Inconsistencias;
    int Reaberturas = 0;
    bool Detalhe = true;
    void InsereInconsistencia(double titulo, const QString& mensagem) override
    {
        // Fixed notation without decimals keeps the title readable as a whole number: 2401.0 with
        // the message "x" is stored as "2401:x", the form the batch test looks for.
        Inconsistencias << QString::number(titulo, 'f', 0) + u':' + mensagem;
    }
    bool DetalheVisivel() const override { return Detalhe; }
    void ReabreBoletosTitulo() override { ++Reaberturas; }
};

// Works on the demo receivables instead of the rows of AmbientePlugBoleto, and borrows only its
// settings functions. The clock is not fixed here, so expectations about today compare with
// DataServidor().
class DialogoBoleto : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), pasta.filePath(QStringLiteral("boletos")));
        // The service has to be running before the next line, which copies its base addresses into
        // the settings.
        ASSERT_TRUE(Servico.Iniciar(PkiTeste::Instancia().Servidor, PkiTeste::Instancia().ChaveServidor)) << Servico.Erro().toStdString();
        ConfiguraPlugBoletoTeste(Servico);
        // The Itaú demo receivable is registered with the service: its account's remittance type
        // and the collection parameters of its account and species.
        db.Exec(QStringLiteral(
            "UPDATE KORVU_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM', TIPO_IMPRESSAO_PLUGBOLETO = 0 WHERE SEQUENCIAL_CONTA_CORRENTE = 2404;"
            "INSERT OR REPLACE INTO KORVU_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, TIPO_COBRANCA_CONTA,"
            " CERTIFICADO_BOLETO_VENCIMENTO, CERTIFICADO_BOLETO_DIAS_AVISO) VALUES (1, 2404, 2404, 'P', '2030-01-01', 30);"));
        dialogos.SetAcknowledgeOkOnly(true);
    }
    void TearDown() override
    {
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), QString());
        LimpaConfiguracaoPlugBoletoTeste();
    }

    // Opens the dialog on a title with file opening replaced: no viewer or printer starts, and
    // each request is noted in abertos as "imprime:" or "abre:" plus the path. Returning true
    // reports the file as opened. The dialog keeps pointers to host and to this fixture, so a test
    // must let it go before the fixture ends, as a local variable does.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> Dialogo(int titulo)
    {
        auto d = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(&host);
        d->F_eDocImpressaoBoleto->AbrirArquivo = [this](const QString& c, bool imprimir) {
            abertos << (imprimir ? QStringLiteral("imprime:") : QStringLiteral("abre:")) + c;
            return true;
        };
        d->setSequencialTitulo(titulo);
        d->show();
        return d;
    }
    // A click as the user makes it: a refusal ends it silently.
    static void Clique(const std::function<void()>& f)
    {
        // Only EAbort is swallowed, the silent end of a refused action. Any other exception passes
        // through and fails the test, so an unexpected error cannot look like a refusal.
        try {
            f();
        } catch (const EAbort&) {
        }
    }
    // Counts the stored boletos of a title. The tests use it as proof of whether a click generated
    // something, independently of what the dialog says about itself.
    int Boletos(int titulo) const
    {
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)).toInt();
    }

    TestDatabase db;
    QTemporaryDir pasta;
    FakePlugBoleto Servico;
    ScriptedDialogService dialogos;
    // Has to follow dialogos: it is built from it, and being destroyed first it ends before the
    // service goes away.
    ScopedDialogService escopo{dialogos};
    HostTeste host;
    QStringList abertos;
};

TEST_F(DialogoBoleto, AbreComADataDoServidorOValorOriginalEOEnvioPorEmail)
{
    auto d = Dialogo(2401);
    EXPECT_EQ(d->windowTitle(), u"Impressão Boleto");
    EXPECT_EQ(d->DataBase(), DataServidor().date());
    EXPECT_EQ(d->ValorDocumento(), 0);
    EXPECT_TRUE(d->mmJustificativa->toPlainText().isEmpty());
    // isVisibleTo asks whether the button would show if its window did, so the answer does not
    // depend on the state of the window itself.
    EXPECT_TRUE(d->B_Envia->isVisibleTo(d.get()));
    SaveScreenshot(*d, QStringLiteral("boleto-dialogo-recebivel"));
    d->close();
    // The parameter is changed between two dialogs, and a new one is opened to see it. The button
    // must then be both hidden and disabled.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0"));
    auto sem = Dialogo(2401);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sem->B_Envia->isVisibleTo(sem.get()));
    EXPECT_FALSE(sem->B_Envia->isEnabled());
}

TEST_F(DialogoBoleto, JustificativaCurtaOuSemDataBaseNaoGeraNada)
{
    auto d = Dialogo(2401);
    // "curta" has 5 characters, under the minimum of ten. The next text has 31 and passes, so the
    // second click can be stopped only by the missing date. The two clicks use different buttons,
    // which shows that preview and print both go through the checks.
    d->mmJustificativa->setPlainText(QStringLiteral("curta"));
    Clique([&] { d->B_VisualizaClick(); });
    d->mmJustificativa->setPlainText(QStringLiteral("Segunda via pedida pelo cliente"));
    d->SetDataBase(QDate());
    Clique([&] { d->B_ImprimeClick(); });
    // Comparing the whole list also proves that each click showed one box and no more: the first
    // refusal ends the click before anything else is reported.
    EXPECT_EQ(dialogos.Texts(), (QStringList{QStringLiteral("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."),
                                             QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.")}));
    EXPECT_EQ(Boletos(2401), 0);
    EXPECT_FALSE(d->getNovoBoletoGerado());
}

TEST_F(DialogoBoleto, ValorAtualizadoDeTituloAVencerUsaOVencimentoOriginalComoDataBase)
{
    auto d = Dialogo(2401);  // due 15/01/2027
    // Option 2 is the updated value. The handler is called directly after the choice is set, and
    // it is what moves the base date to the original due date.
    d->SetValorDocumento(2);
    d->rdgValorDocumentoClick();
    EXPECT_EQ(d->DataBase(), QDate(2027, 1, 15));
    d->mmJustificativa->setPlainText(QStringLiteral("Valor atualizado a pedido"));
    // One day before the due date of 15/01/2027, the nearest date that must be refused. The
    // justification is valid, so the date is the only thing left to object to.
    d->SetDataBase(QDate(2027, 1, 14));
    Clique([&] { d->B_VisualizaClick(); });
    ASSERT_EQ(dialogos.Shown().size(), 1);
    EXPECT_EQ(dialogos.Shown()[0].Text, u"A Data Base não pode ser menor que a data de vencimento!");
    EXPECT_EQ(Boletos(2401), 0);
    // A title already overdue takes today, and a base date before today is refused.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = '2026-11-30' WHERE SEQUENCIAL_TITULO_RECEBER = 2401"));
    // The dialog stays open while the row changes beneath it, so this expects the handler to take
    // the due date from the table at each click. The original due date is now 30/11/2026, and the
    // limit becomes today instead of the due date.
    d->rdgValorDocumentoClick();
    EXPECT_EQ(d->DataBase(), DataServidor().date());
    d->SetDataBase(DataServidor().date().addDays(-1));
    Clique([&] { d->B_VisualizaClick(); });
    EXPECT_EQ(dialogos.Shown().last().Text, u"A Data Base não pode ser menor que a data corrente!");
}

TEST_F(DialogoBoleto, VisualizaGeraOBoletoEASegundaVezReabreOMesmo)
{
    auto d = Dialogo(2401);
    d->mmJustificativa->setPlainText(QStringLiteral("Segunda via pedida pelo cliente"));
    Clique([&] { d->B_VisualizaClick(); });
    EXPECT_TRUE(d->getNovoBoletoGerado());
    EXPECT_EQ(Boletos(2401), 1);
    EXPECT_EQ(host.ImprimeVisualiza, u"V");
    EXPECT_EQ(host.ImpressaoBoletoJustificativa, u"Segunda via pedida pelo cliente");
    // Once a boleto exists its value is settled, so the choice of value is locked for the reprint.
    EXPECT_FALSE(d->rdgValorDocumento->isEnabled());
    // The count is taken here because the first preview is only required to open at least one
    // file. The reprint must then add exactly one.
    const int abertosAntes = abertos.size();
    EXPECT_GE(abertosAntes, 1);
    Clique([&] { d->B_ImprimeClick(); });
    EXPECT_EQ(Boletos(2401), 1);  // reprinted, not generated again
    ASSERT_EQ(abertos.size(), abertosAntes + 1);
    EXPECT_TRUE(abertos.last().startsWith(QLatin1String("imprime:")));
    EXPECT_EQ(host.ImprimeVisualiza, u"I");
    // Title 2401 is not of a registered remittance type, so its boleto is made locally and the
    // service hears nothing.
    EXPECT_TRUE(Servico.Pedidos.isEmpty());
}

TEST_F(DialogoBoleto, TituloDeRemessaRegistradaVaiAoServicoEMostraOPdfDoServico)
{
    auto d = Dialogo(2404);
    EXPECT_EQ(d->TipoRemessaTitulo(), u"PM");
    d->mmJustificativa->setPlainText(QStringLiteral("Boleto registrado para o cliente"));
    Clique([&] { d->B_VisualizaClick(); });
    EXPECT_TRUE(dialogos.Shown().isEmpty()) << dialogos.Texts().join(u'|').toStdString();
    // The full sequence of a registration: include the batch, consult it, ask for the printing,
    // then fetch the PDF under the protocol the service returned, "prot-1". A missing, repeated or
    // reordered request fails the comparison.
    EXPECT_EQ(Servico.Ordem(), (QStringList{QStringLiteral("POST /api/v1/boletos/lote"), QStringLiteral("GET /api/v1/boletos"),
                                            QStringLiteral("POST /api/v1/boletos/impressao/lote"),
                                            QStringLiteral("GET /api/v1/boletos/impressao/lote/prot-1")}));
    // The first request is the inclusion. Its body is an array of boletos, here with a single
    // element.
    const QJsonObject b = QJsonDocument::fromJson(Servico.Pedidos[0].Corpo).array().at(0).toObject();
    EXPECT_EQ(b.value(QLatin1String("CedenteContaCodigoBanco")).toString(), u"341");
    EXPECT_EQ(b.value(QLatin1String("CedenteContaNumero")).toString(), u"12345");
    // The service receives values as text with a decimal comma and dates as day/month/year, so
    // 780.25 travels as "780,25".
    EXPECT_EQ(b.value(QLatin1String("TituloValor")).toString(), u"780,25");
    EXPECT_EQ(b.value(QLatin1String("TituloDataVencimento")).toString(), u"10/02/2027");
    EXPECT_EQ(b.value(QLatin1String("SacadoNome")).toString(), u"Comércio de Peças Ribeiro Ltda");
    EXPECT_EQ(b.value(QLatin1String("SacadoCPFCNPJ")).toString(), u"74185296000107");
    // The payer's fields are the payer's row, read here from the customer and its e-mails; the
    // agreement is the species' at the service.
    const QString cliente = QStringLiteral(" FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                                           " WHERE T.SEQUENCIAL_TITULO_RECEBER = 2404");
    // The expected address is the customer's e-mail of type 'FI' with the lowest key, which
    // settles the choice when there are several.
    EXPECT_EQ(b.value(QLatin1String("SacadoEmail")).toString(),
              db.Scalar(QStringLiteral("SELECT (SELECT M.EMAIL FROM KORVU_VEN.ENTIDADE_EMAIL M WHERE M.ID_ENTIDADE = C.ID_ENTIDADE"
                                       " AND M.TIPO_MAIL = 'FI' ORDER BY M.ID_ENTIDADE_EMAIL LIMIT 1)") + cliente));
    // Without this check, the comparison above would also pass if both sides were empty. The next
    // one rules out the company's own address being sent in place of the payer's.
    EXPECT_FALSE(b.value(QLatin1String("SacadoEmail")).toString().isEmpty());
    EXPECT_NE(b.value(QLatin1String("SacadoEmail")).toString(),
              db.Scalar(QStringLiteral("SELECT E.EMAIL FROM KORVU_FIS.EMPRESA E JOIN KORVU_FIN.TITULO_RECEBER T ON T.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = 2404")));
    // The postal code goes without punctuation: 01310-100 would be sent as 01310100.
    EXPECT_EQ(b.value(QLatin1String("SacadoEnderecoCep")).toString(),
              db.Scalar(QStringLiteral("SELECT REPLACE(REPLACE(C.CEP, '-', ''), '.', '')") + cliente));
    EXPECT_EQ(b.value(QLatin1String("SacadoEnderecoCidade")).toString(), db.Scalar(QStringLiteral("SELECT C.CIDADE") + cliente));
    EXPECT_EQ(b.value(QLatin1String("SacadoEnderecoUf")).toString(), db.Scalar(QStringLiteral("SELECT C.UF") + cliente));
    EXPECT_EQ(b.value(QLatin1String("SacadoEnderecoComplemento")).toString(), QString());
    EXPECT_EQ(b.value(QLatin1String("CedenteConvenioNumero")).toString(),
              db.Scalar(QStringLiteral("SELECT NVL(E.ID_CONVENIO_PLUGBOLETO, '') FROM KORVU_FIN.ESPECIE_COBRANCA E JOIN KORVU_FIN.TITULO_RECEBER T"
                                       " ON T.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA WHERE T.SEQUENCIAL_TITULO_RECEBER = 2404")));
    // A fine of the species: code 2 when the configured fine is a percentage ("METODO_A"), else 1.
    EXPECT_EQ(b.value(QLatin1String("TituloCodigoMulta")).toString(),
              db.Scalar(QStringLiteral("SELECT CALCULO_MULTA FROM KORVU.CONFIG_KORVU")) == u"METODO_A" ? u"2" : u"1");
    EXPECT_FALSE(b.value(QLatin1String("TituloNossoNumero")).toString().isEmpty());
    const QString id = db.Scalar(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2404"));
    // The fake service forms its identifier from the bank number, so 24081 would give "pb-24081".
    // Equality shows that the title kept the identifier of its own boleto.
    EXPECT_EQ(id, QStringLiteral("pb-") + b.value(QLatin1String("TituloNossoNumero")).toString());
    // On failure the message lists file name and origin of each stored row, which tells a boleto
    // made twice from one that never came.
    ASSERT_EQ(Boletos(2404), 1) << db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(NOME_ARQUIVO || '/' || ORIGEM, ' ; ') FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2404")).toStdString();
    // The "pb_" prefix marks the stored file as the service's PDF.
    EXPECT_TRUE(db.Scalar(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2404"))
                    .startsWith(QLatin1String("pb_")));
    EXPECT_EQ(host.Reaberturas, 1);
    ASSERT_FALSE(abertos.isEmpty());
    EXPECT_TRUE(abertos.last().startsWith(QLatin1String("abre:")));
    // A second preview does not register it again.
    Clique([&] { d->B_VisualizaClick(); });
    // Counts requests over the whole test, so the single inclusion is the one of the first
    // preview.
    EXPECT_EQ(Servico.PedidosPara(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).size(), 1);
}

TEST_F(DialogoBoleto, EspecieComConvenioDeRegistroVaiAoServicoMesmoComContaDeOutroTipo)
{
    // The agreement is put on the species while the account keeps its type "PB", so the species
    // alone must be enough to choose the registration path.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 'CONV-77' WHERE ID_ESPECIE_COBRANCA = 2401"));
    auto d = Dialogo(2401);
    EXPECT_EQ(d->TipoRemessaTitulo(), u"PB");
    d->mmJustificativa->setPlainText(QStringLiteral("Segunda via pedida pelo cliente"));
    Clique([&] { d->B_VisualizaClick(); });
    // Without collection parameters of registration the title cannot go: said, not ignored.
    ASSERT_EQ(dialogos.Shown().size(), 1);
    EXPECT_TRUE(dialogos.Shown()[0].Text.contains(QStringLiteral("não pode ser registrado"))) << dialogos.Shown()[0].Text.toStdString();
    // Refused before any request is sent, and without falling back to a locally generated boleto,
    // which the bank would not know as registered.
    EXPECT_TRUE(Servico.Pedidos.isEmpty());
    EXPECT_EQ(Boletos(2401), 0);
}

TEST_F(DialogoBoleto, DataBaseBloqueadaDispensaAsVerificacoesEUsaOValorOriginal)
{
    auto d = Dialogo(2401);
    // Option 2 is chosen first so that the return to 0 below is visibly the work of the lock.
    d->SetValorDocumento(2);
    d->habilitaOpcaoValorDocumento(true);
    EXPECT_FALSE(d->DataBase().isValid());
    EXPECT_TRUE(d->edtDataBase->isReadOnly());
    EXPECT_EQ(d->ValorDocumento(), 0);
    EXPECT_FALSE(d->rdgValorDocumento->isEnabled());
    SaveScreenshot(*d, QStringLiteral("boleto-dialogo-data-base-bloqueada"));
    // No justification was typed and the date is blank. Unlocked, this click would be refused, as
    // the test of the short justification shows.
    Clique([&] { d->B_VisualizaClick(); });
    // Nothing to check, nothing refused; the demo's account is in homologation, which the boleto says.
    EXPECT_EQ(dialogos.Texts(), QStringList{QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!")})
        << dialogos.Texts().join(u'|').toStdString();
    EXPECT_EQ(Boletos(2401), 1);
    EXPECT_EQ(host.ImpressaoBoletoValorDocumento, 0);
    // Unlocking brings back today's date and makes the field editable again, even after a boleto
    // was generated.
    d->habilitaOpcaoValorDocumento(false);
    EXPECT_EQ(d->DataBase(), DataServidor().date());
    EXPECT_FALSE(d->edtDataBase->isReadOnly());
}

TEST_F(DialogoBoleto, NoLoteUmaFalhaViraInconsistenciaDoTituloEODialogoFecha)
{
    // This approval status is what makes the generation refuse the title; everything the dialog
    // itself checks is in order.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 2401"));
    auto d = Dialogo(2401);
    // Switches to batch mode, where a box would hold up the remaining titles: the failure goes to
    // the host under its title and the dialog closes itself.
    d->ImpressaoBoletoPelaTelaTituloReceber = true;
    d->mmJustificativa->setPlainText(QStringLiteral("Lote de boletos do dia"));
    Clique([&] { d->B_VisualizaClick(); });
    EXPECT_TRUE(dialogos.Shown().isEmpty()) << dialogos.Texts().join(u'|').toStdString();
    ASSERT_EQ(host.Inconsistencias.size(), 1);
    EXPECT_TRUE(host.Inconsistencias[0].startsWith(QStringLiteral("2401:Atenção! Não é permitido gerar Boleto"))) << host.Inconsistencias[0].toStdString();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Boletos(2401), 0);
}

TEST_F(DialogoBoleto, EnviaGeraOBoletoEEnfileiraOEmail)
{
    auto d = Dialogo(2404);  // by the engine, whatever the remittance type
    d->mmJustificativa->setPlainText(QStringLiteral("Envio do boleto por e-mail"));
    Clique([&] { d->B_EnviaClick(); });
    EXPECT_EQ(Boletos(2404), 1);
    // The same title goes to the service when previewed, so an empty list here shows that sending
    // takes another path.
    EXPECT_TRUE(Servico.Pedidos.isEmpty());
    EXPECT_TRUE(d->getNovoBoletoGerado());
    ASSERT_FALSE(dialogos.Shown().isEmpty());
    // Only the last box is compared, since other notices may come before the confirmation.
    EXPECT_EQ(dialogos.Shown().last().Text, u"Notificação de Envio de E-mail gerado com sucesso!");
    EXPECT_GE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU.NOTIFICACAO")).toInt(), 1);
}

// The routines behind the complementary title: created as a conversion destination of the
// source title with the open value, refused while it has a boleto, removed with its conversion.
TEST_F(DialogoBoleto, TituloComplementarCriadoERemovido)
{
    // Runs a block with its parameters bound by name, on a fresh query each time so that no value
    // is left over from the call before.
    const auto bloco = [](const QString& sql, const QList<QPair<QString, QVariant>>& params) {
        TQuery q;
        q.SetSQLText(sql);
        for (const auto& [nome, valor] : params)
            q.ParamByName(nome).Value = valor;
        q.ExecSQL();
    };
    const QString gera = QStringLiteral(
        "BEGIN KORVU_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber, :p_numero_titulo, :p_conta_contabil,"
        " :p_especie_cobranca, :p_banco, :p_conta_corrente, :p_data_vencimento, :p_origem_processo, :p_tipo_valor); COMMIT; END;");
    // The abatement makes the open value differ from the face value. The 1149.75 expected below
    // plus these 100.25 make 1250.00, so copying the full value would be noticed.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ABATIMENTO = 100.25 WHERE SEQUENCIAL_TITULO_RECEBER = 2402"));
    bloco(gera, {{QStringLiteral("p_sequencial_titulo_receber"), 2402}, {QStringLiteral("p_numero_titulo"), QStringLiteral("24020/2")},
                 {QStringLiteral("p_conta_contabil"), QVariant()}, {QStringLiteral("p_especie_cobranca"), 2402},
                 {QStringLiteral("p_banco"), 104}, {QStringLiteral("p_conta_corrente"), 2402},
                 {QStringLiteral("p_data_vencimento"), QDate(2027, 2, 20)}, {QStringLiteral("p_origem_processo"), QStringLiteral("C")},
                 {QStringLiteral("p_tipo_valor"), QStringLiteral("VA")}});
    // Joins the conversion's items to themselves: from the row naming 2402 as origin, through the
    // shared conversion number, to the row that names a destination. It yields nothing once the
    // conversion is gone.
    const QString destinos = QStringLiteral(
        "SELECT D.SEQUENCIAL_TITULO_DESTINO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER O JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER D"
        " ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL WHERE O.SEQUENCIAL_TITULO_ORIGEM = 2402");
    const QString novo = db.Scalar(destinos);
    ASSERT_FALSE(novo.isEmpty());
    // Joining the five columns checks them in one comparison. A null in any of them makes the
    // whole text null, so it cannot pass unnoticed.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NUMERO_TITULO || '|' || VALOR || '|' || DATA_VENCIMENTO || '|' || CODIGO_CLIENTE || '|'"
                                       " || SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(novo)),
              u"24020/2|1149.75|2027-02-20|2402|2402");
    // A second one is refused while the first stands.
    EXPECT_THROW(bloco(gera, {{QStringLiteral("p_sequencial_titulo_receber"), 2402}, {QStringLiteral("p_numero_titulo"), QStringLiteral("24020/3")},
                              {QStringLiteral("p_conta_contabil"), QVariant()}, {QStringLiteral("p_especie_cobranca"), 2402},
                              {QStringLiteral("p_banco"), 104}, {QStringLiteral("p_conta_corrente"), 2402},
                              {QStringLiteral("p_data_vencimento"), QDate(2027, 2, 20)}, {QStringLiteral("p_origem_processo"), QStringLiteral("C")},
                              {QStringLiteral("p_tipo_valor"), QStringLiteral("VA")}}),
                 Exception);
    const QString exclui = QStringLiteral("BEGIN KORVU_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber); COMMIT; END;");
    // A bare boleto row on the new title is enough to block its removal; key 9999 lets it be
    // deleted precisely afterwards.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES (9999, %1)").arg(novo));
    // Written as try and catch because the text of the refusal matters too. If nothing is thrown,
    // ADD_FAILURE records it and the test goes on.
    try {
        bloco(exclui, {{QStringLiteral("p_sequencial_titulo_receber"), 2402}});
        ADD_FAILURE() << "removed a title with a boleto";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Operação não permitida o boleto já foi impresso!"))) << e.Message.toStdString();
    }
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 9999"));
    // The same call now succeeds, which shows that the boleto was the only obstacle.
    bloco(exclui, {{QStringLiteral("p_sequencial_titulo_receber"), 2402}});
    EXPECT_EQ(db.Scalar(destinos), u"");
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(novo)), u"0");
    // The conversion must go along with its title, leaving no empty header behind, while the
    // source title remains.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER")), u"0");
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2402")), u"1");
}

}  // namespace
