// The view and the print of the new title of the complementary-title form, offscreen over the
// demo receivables: the view's texts and formats, the boleto dialog opened only for an approved
// account and species, the stored boleto previewed, and a registration account's boleto
// registered and printed through the fake registration service.

#include "boleto/engine/forms/BolArquivoPDF.h"
#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "support/ProgramasFalsos.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "boleto/registro/AmbientePlugBoleto.h"
#include "framework/FormDriver.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Handed to the complementary form as the detail form that opened it. The tests compare its
// address with the host the boleto dialog receives.
struct HostDetalhe : BoletoDialogHost {
    // Reported inconsistencies are dropped; these tests judge by message boxes, database rows and
    // service calls instead.
    void InsereInconsistencia(double, const QString&) override {}
};

// Fixture around one database, one scripted message-box service and one fake registration service,
// all shared by the cases inside a test. ComTituloGerado creates the title and leaves its key in
// novo; BoletoGravado and the tests' own SQL then work on that key, so it has to run first.
class ImpressaoComplementar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Generated PDFs go under the temporary folder, which is removed together with the
        // fixture.
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), pasta.filePath(QStringLiteral("boletos")));
        // This lp only echoes an acceptance line, so printing needs no print queue.
        programas.Cria(QStringLiteral("lp"), "echo 'request id is Boletos-1 (1 file(s))'");
        // A fatal failure here makes GoogleTest skip the test body, so no case runs without the
        // service. It is started before being passed to the configuration on the next line.
        ASSERT_TRUE(Servico.Iniciar(PkiTeste::Instancia().Servidor, PkiTeste::Instancia().ChaveServidor)) << Servico.Erro().toStdString();
        ConfiguraPlugBoletoTeste(Servico);
        // The certificate cases count their days from 14/12/2026, so their results do not depend
        // on the day the tests run.
        SetRelogioPlugBoleto([] { return QDate(2026, 12, 14); });
        // Boxes that only inform, such as the one after saving, need no scripted answer. The undo
        // question still gets its own through Answer.
        dialogos.SetAcknowledgeOkOnly(true);
    }
    // The folder setting, the service configuration and the clock are set through free functions
    // and outlive the fixture. Left in place, they would point the next test at a deleted folder
    // and a service that is gone.
    void TearDown() override
    {
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), QString());
        LimpaConfiguracaoPlugBoletoTeste();
        SetRelogioPlugBoleto(nullptr);
    }

    // The form over a demo receivable, with its complementary title created ("Aberto").
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> ComTituloGerado(int origem, BoletoDialogHost* host = nullptr)
    {
        auto f = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(origem, host);
        // Records what the form asks to have opened or printed, and reports success, instead of
        // starting a viewer. The prefix tells a preview ("abre:") from a print ("imprime:"). The
        // lambda captures the fixture, so the form must not outlive it.
        f->AbrirArquivo = [this](const QString& caminho, bool imprimir) {
            abertos << (imprimir ? QStringLiteral("imprime:") : QStringLiteral("abre:")) + caminho;
            return true;
        };
        f->show();
        // Button 0 selects the open value of the source title; the value option is chosen before
        // saving because the new title takes its value from it.
        f->cxRadioGroupValor->button(0)->click();
        f->B_Gravar->click();
        // O is the conversion row of the source title and D any row of the same conversion. MAX
        // skips the rows whose destination is NULL and, with several conversions of one source,
        // takes the highest key.
        novo = db.Scalar(QStringLiteral("SELECT MAX(D.SEQUENCIAL_TITULO_DESTINO) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER O"
                                        " JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO"
                                        " WHERE O.SEQUENCIAL_TITULO_ORIGEM = %1").arg(origem));
        EXPECT_FALSE(novo.isEmpty());
        EXPECT_TRUE(f->b_imprime->isEnabled());
        // Drops the success message of the save, so that the boxes a test counts afterwards come
        // from the view or the print alone.
        dialogos.Clear();
        return f;
    }
    // Stores a boleto for the title in novo, which must already be set or the SQL is malformed.
    // The PDF travels as a hexadecimal blob literal, so line feeds and quotes in it cannot disturb
    // the statement. The id is always 9990, so a second call needs the first row deleted.
    void BoletoGravado(const QByteArray& pdf)
    {
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,"
                               " BOLETO_IMPRESSO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO) VALUES (9990, %1, 'boleto_%1.pdf', X'%2', '2026-12-14', 'M', 780.25)")
                    .arg(novo, QString::fromLatin1(pdf.toHex())));
    }
    static void Clique(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EAbort&) {
        }
    }

    TestDatabase db;
    QTemporaryDir pasta;
    TProgramasFalsos programas;
    FakePlugBoleto Servico;
    ScriptedDialogService dialogos;
    // Declared after dialogos, which it refers to, and therefore destroyed before it.
    ScopedDialogService escopo{dialogos};
    // One entry for each call of AbrirArquivo: the prefix followed by the path, in call order.
    QStringList abertos;
    // Key of the title created last, kept as text because it is pasted into SQL and compared with
    // query results.
    QString novo;
};

// Gives the new title a distinct value in nearly every field, opens the view and compares the text
// shown under each label.
TEST_F(ImpressaoComplementar, DetalhesMostramONovoTituloComOsFormatosDosValores)
{
    auto f = ComTituloGerado(2402);
    // Values chosen to show the formatting: the 300-character note must come back cut to 250, and
    // the daily interest keeps four decimals where the amounts have two. The discount of 12,50 is
    // displayed but not taken off the updated value. The fine is not set here. INSERT OR REPLACE
    // also works when index 1 already exists.
    db.Exec(QStringLiteral(
        "INSERT INTO KORVU_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (91, 'DM', 'Duplicata mercantil');"
        "INSERT INTO KORVU_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (7, 'Filial Campinas');"
        "INSERT OR REPLACE INTO KORVU_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real');"
        "UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR = 1234567.5, ABATIMENTO = 100.25, DESCONTO = 12.5, MORA_DIARIA = 0.4167,"
        " SEQUENCIAL_ESPECIE_TITULO = 91, CODIGO_CLIENTE_EMITENTE = 2401, CODIGO_OBJETO_CUSTO = 7, CODIGO_INDICE = 1,"
        " DATA_VENCIMENTO = '2099-12-31', NUMERO_TITULO_BANCO = '24029', OBSERVACAO = '%1'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = %2").arg(QString(300, u'x'), novo));
    ScopedFormDriver driver;
    QMap<QString, QString> textos;
    QString titulo;
    // The handler runs while the dialog is open, so the title and texts are copied out here and
    // checked after the click has returned.
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"), [&](QDialog& d) {
        auto& v = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza&>(d);
        titulo = v.windowTitle();
        // Campos pairs each label with its field; the label becomes the key by which the expected
        // texts are looked up.
        for (const auto& [rotulo, campo] : TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::Campos())
            textos.insert(rotulo, v.Texto(campo));
        SaveScreenshot(v, QStringLiteral("titulo-complementar-detalhes"));
        return int(mrOk);
    });
    f->b_detalhe->click();
    // Zero pending means the view really opened; otherwise the texts below would be compared with
    // an empty map.
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(titulo, u"Detalhes Título Receber");
    // Open value at a date before the due date: value less abatement, 1234567.50 - 100.25.
    const QList<QPair<QString, QString>> esperados{
        {QStringLiteral("Chave"), novo},
        {QStringLiteral("Número"), QStringLiteral("24020/2")},
        {QStringLiteral("Empresa"), QStringLiteral("1 - Korvu Demonstração Indústria e Comércio Ltda")},
        {QStringLiteral("Espécie"), QStringLiteral("DM - Duplicata mercantil")},
        {QStringLiteral("Cliente"), QStringLiteral("2402 - Distribuidora Paulista de Alimentos Ltda")},
        {QStringLiteral("Emitente"), QStringLiteral("2401 - Ana Beatriz Moreira")},
        {QStringLiteral("Objeto Custo"), QStringLiteral("7 - Filial Campinas")},
        {QStringLiteral("Banco"), QStringLiteral("104 - Caixa Econômica Federal")},
        {QStringLiteral("Conta Corrente"), QStringLiteral("5678 - Korvu Demonstração Indústria e Comércio Ltda")},
        {QStringLiteral("Moeda"), QStringLiteral("1 - Real")},
        {QStringLiteral("Vencimento"), QStringLiteral("31/12/2099")},
        {QStringLiteral("Valor"), QStringLiteral("1.234.567,50")},
        {QStringLiteral("Abatimento"), QStringLiteral("100,25")},
        {QStringLiteral("Desconto"), QStringLiteral("12,50")},
        {QStringLiteral("Mora Diária"), QStringLiteral("0,4167")},
        {QStringLiteral("Multa"), QStringLiteral("2,00")},  // the charge species' fine
        {QStringLiteral("Valor Atualizado"), QStringLiteral("1.234.467,25")},
        {QStringLiteral("Nº Título Banco"), QStringLiteral("24029")},
        {QStringLiteral("Observação"), QString(250, u'x')},
    };
    // A label absent from the view yields an empty string and fails under its own name.
    for (const auto& [rotulo, texto] : esperados)
        EXPECT_EQ(textos.value(rotulo), texto) << rotulo.toStdString();
    // Kept out of the list because it changes daily. It is today's date, not the 14/12/2026 given
    // to the registration service's clock, and parsing it also checks the dd/MM/yyyy format.
    EXPECT_EQ(QDate::fromString(textos.value(QStringLiteral("Emissão")), QStringLiteral("dd/MM/yyyy")), QDate::currentDate());
}

// Before any boleto of the new title: the boleto dialog of the new title, only when its account
// and species are approved; the sales parameter locks its base date.
TEST_F(ImpressaoComplementar, SemBoletoAbreODialogoSoComHomologacao)
{
    // The approval decides whether the dialog opens at all; the sales parameter only matters once
    // it does, and then locks both the base date and the choice of document value.
    const struct {
        const char* nome;
        bool homologada;
        int descontoAbatimento;
        bool bloqueada;
    } casos[] = {
        {"sem_homologacao", false, 0, false},
        {"homologada", true, 0, false},
        {"homologada_abatimento_no_boleto", true, 1, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so approval and parameter are reset each time. Without the
        // DELETE, the row of the second case would still be there when the third inserts the same
        // id.
        db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.HOMOLOGACAO_BOLETO; UPDATE KORVU_VEN.PARAMETROS SET DESCONTO_ABATIMENTO_BOLETO = %1"
                               " WHERE CODIGO_EMPRESA = 1").arg(c.descontoAbatimento));
        // Approval is given for the pair of charge species and account. Account key 2402 is the
        // one numbered 5678 in the refusal text below.
        if (c.homologada)
            db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE)"
                                   " VALUES (1, 2402, 2402)"));
        // The detail form that opened this one records the dialog's choices.
        HostDetalhe detalhe;
        // The form keeps using the host it was built with; detalhe is declared first, so it is
        // destroyed after the form.
        auto f = ComTituloGerado(2402, &detalhe);
        ScopedFormDriver driver;
        double titulo = 0;
        bool dataBloqueada = false, opcaoHabilitada = false;
        BoletoDialogHost* hostDoDialogo = nullptr;
        // Without approval nothing is expected, and the count of shown forms below must be 0.
        if (c.homologada)
            driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"), [&](QDialog& d) {
                auto& b = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(d);
                titulo = b.SequencialTitulo;
                hostDoDialogo = b.Host();
                dataBloqueada = b.edtDataBase->isReadOnly();
                opcaoHabilitada = b.rdgValorDocumento->isEnabled();
                // Cancelling issues no boleto. That matters for the end of the case, because the
                // undo is refused for a title that has one.
                return int(mrCancel);
            });
        f->b_imprime->click();
        EXPECT_EQ(driver.Pending(), 0);
        EXPECT_EQ(driver.Shown().size(), c.homologada ? 1 : 0);
        if (c.homologada) {
            // Written with format 'f' and no decimals; the default format would turn a key such as
            // 1234567 into 1.23457e+06.
            EXPECT_EQ(QString::number(titulo, 'f', 0), novo);
            EXPECT_EQ(hostDoDialogo, &detalhe);
            // The list under key 10 must hold the new title alone; a second number would appear
            // after a comma in the concatenation.
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(NUMERO) FROM temp.CLAUSULA_IN WHERE CHAVE = 10")), novo);
            EXPECT_EQ(dataBloqueada, c.bloqueada);
            EXPECT_EQ(opcaoHabilitada, !c.bloqueada);
            EXPECT_TRUE(dialogos.Shown().isEmpty()) << dialogos.Texts().join(u'|').toStdString();
        } else {
            // Exactly one box, naming the account by its number and the species padded to five
            // digits. Only the start of the text is compared.
            ASSERT_EQ(dialogos.Shown().size(), 1);
            EXPECT_TRUE(dialogos.Shown()[0].Text.startsWith(
                QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta 5678, espécie de cobrança 02402")))
                << dialogos.Shown()[0].Text.toStdString();
        }
        // Holds for every case: the refused one stops at the box and the approved ones are
        // cancelled in the dialog.
        EXPECT_TRUE(Servico.Pedidos.isEmpty());
        // Undone, so that the next case starts from the source title again.
        dialogos.Answer(mrYes);
        // After a save the same button undoes the conversion; the mrYes queued just before answers
        // its question.
        f->B_Gravar->click();
        dialogos.Clear();
    }
}

// Account 2402 is not a registration account, so the stored file itself is written out and opened
// for preview, without the service.
TEST_F(ImpressaoComplementar, BoletoGravadoDeContaComumEVisualizado)
{
    auto f = ComTituloGerado(2402);
    const QByteArray pdf = "%PDF-1.4\n% boleto gravado do titulo complementar\n%%EOF\n";
    BoletoGravado(pdf);
    ScopedFormDriver driver;  // no form is shown
    f->b_imprime->click();
    EXPECT_TRUE(dialogos.Shown().isEmpty()) << dialogos.Texts().join(u'|').toStdString();
    ASSERT_EQ(abertos.size(), 1);
    ASSERT_TRUE(abertos[0].startsWith(QLatin1String("abre:")));
    // Skips the five characters of "abre:" to get the bare path.
    QFile arquivo(abertos[0].mid(5));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Byte for byte, which also covers the way through the blob column and the file.
    EXPECT_EQ(arquivo.readAll(), pdf);
    EXPECT_TRUE(Servico.Pedidos.isEmpty());
}

// A registration account ("PM") with the new title's boleto stored: the title goes to the
// service with the certificate data of its collection parameters and the service's PDF of
// the title is printed.
TEST_F(ImpressaoComplementar, ContaDeRegistroIncluiNoServicoEImprimeOPdfDele)
{
    const QString lote = QStringLiteral("POST /api/v1/boletos/lote"), consulta = QStringLiteral("GET /api/v1/boletos"),
                  impressao = QStringLiteral("POST /api/v1/boletos/impressao/lote"),
                  pdf = QStringLiteral("GET /api/v1/boletos/impressao/lote/<protocolo>");
    // The calls in order, the protocol of the PDF (numbered across the cases) left out.
    const auto chamadas = [this] {
        QStringList r = Servico.Ordem();
        for (QString& c : r)
            if (c.startsWith(QLatin1String("GET /api/v1/boletos/impressao/lote/prot-")))
                c = QStringLiteral("GET /api/v1/boletos/impressao/lote/<protocolo>");
        return r;
    };
    // How the call lists arise: with parameters, an identifier already on the title is first
    // looked up. If the service knows it, printing goes on; if not, the title is sent again
    // through lote. A title without identifier goes straight to lote. Then come one more query,
    // the print request and the download. Without parameters there is no preliminary lookup and
    // nothing is sent to lote.
    const struct {
        const char* nome;
        const char* idAntes;        // the title's identifier before the print
        bool servicoConhece;        // the service still holds it
        const char* certificado;    // certificate expiry of the collection parameters; none without them
        QStringList chamadas;
        const char* aviso;          // box shown, "" for none
        const char* erro;           // start of the error raised, "" for none
    } casos[] = {
        {"nao_registrado", "", false, "2030-01-01", {lote, consulta, impressao, pdf}, "", ""},
        {"ja_registrado", "pb-24049", true, "2030-01-01", {consulta, consulta, impressao, pdf}, "", ""},
        {"identificador_esquecido", "pb-antigo", false, "2030-01-01", {consulta, lote, consulta, impressao, pdf}, "", ""},
        {"certificado_perto_de_vencer", "", false, "2026-12-17", {lote, consulta, impressao, pdf},
         "Faltam 3 dias para o vencimento do Certificado!", ""},
        {"certificado_vencido", "", false, "2026-12-14", {}, "", "O Certificado está Vencido desde 14/12/2026!"},
        // Without collection parameters of registration: a boleto the service holds is printed,
        // an unregistered one is refused.
        {"sem_parametros_registrado", "pb-24049", true, nullptr, {consulta, impressao, pdf}, "", ""},
        {"sem_parametros_nao_registrado", "", false, nullptr, {}, "", "Atenção! O título não pode ser registrado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // 'PM' is what makes this a registration account. The parameters of the previous case are
        // removed so that the null-certificate cases really have none.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 2404;"
                               "DELETE FROM KORVU_FIN.PARAMETROS_COBRANCA WHERE SEQUENCIAL_CONTA = 2404;"));
        // Five days' notice, counted from 14/12/2026: an expiry on 17/12 is 3 days away and warns,
        // 01/01/2030 is silent, and 14/12 itself already counts as expired.
        if (c.certificado)
            db.Exec(QStringLiteral(
                "INSERT INTO KORVU_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, TIPO_COBRANCA_CONTA,"
                " CERTIFICADO_BOLETO_VENCIMENTO, CERTIFICADO_BOLETO_DIAS_AVISO) VALUES (1, 2404, 2404, 'P', '%1', 5);").arg(QLatin1String(c.certificado)));
        auto f = ComTituloGerado(2404);
        BoletoGravado("%PDF-1.4\n%%EOF\n");
        // Its nosso número came with its boleto.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '24049', ID_INTEGRACAO_PLUGBOLETO = %1"
                               " WHERE SEQUENCIAL_TITULO_RECEBER = %2")
                    .arg(*c.idAntes ? u'\'' + QLatin1String(c.idAntes) + u'\'' : QStringLiteral("NULL"), novo));
        // The service lives through all cases, so recorded calls and known identifiers are cleared
        // right before the print, leaving only this case's calls to compare.
        Servico.Pedidos.clear();
        Servico.Situacoes.clear();
        // Makes the service recognise the identifier. For "pb-antigo" it is left out, which forces
        // the new registration.
        if (c.servicoConhece)
            Servico.Situacoes.insert(QLatin1String(c.idAntes), QStringLiteral("EMITIDO"));
        const QString saida = QDir(BolPastaPDF()).filePath(QStringLiteral("VORLANZAPlugBoleto.pdf"));
        // The file name is the same in each case; removing it ensures that the PDF read below was
        // written by this one.
        QFile::remove(saida);

        ScopedFormDriver driver;
        const bool imprime = !*c.erro;
        if (imprime) {
            f->b_imprimeClick();
        } else {
            try {
                // Called directly instead of clicking the button, so the exception reaches the
                // catch without crossing a Qt signal, which Qt does not support.
                f->b_imprimeClick();
                ADD_FAILURE() << "printed";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message.startsWith(QString::fromUtf8(c.erro))) << e.Message.toStdString();
            }
        }
        // Compares the full list, so order, repeats and extra calls all count. A refused print
        // must not have called the service at all.
        EXPECT_EQ(chamadas(), c.chamadas);
        // Every text contains the empty string, so this check passes by itself when no notice is
        // expected; the next one then requires that no box was shown.
        EXPECT_EQ(dialogos.Texts().join(u'|').contains(QString::fromUtf8(c.aviso)), true) << dialogos.Texts().join(u'|').toStdString();
        if (!*c.aviso) {
            EXPECT_TRUE(dialogos.Shown().isEmpty()) << dialogos.Texts().join(u'|').toStdString();
        }
        if (imprime) {
            // All printing cases end with the same identifier, whether it was NULL, already right,
            // or "pb-antigo" and replaced by the new registration.
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ")
                                + novo),
                      u"pb-24049");
            // Empty for titles the service already held, and then the loop checks nothing; the
            // call list above has settled whether a registration was due.
            const auto inclusoes = Servico.PedidosPara(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote"));
            for (const auto& p : inclusoes) {
                const QJsonObject b = QJsonDocument::fromJson(p.Corpo).array().at(0).toObject();
                EXPECT_EQ(b.value(QLatin1String("TituloNossoNumero")).toString(), u"24049");
                EXPECT_EQ(b.value(QLatin1String("CedenteContaCodigoBanco")).toString(), u"341");
                EXPECT_EQ(b.value(QLatin1String("CedenteContaNumero")).toString(), u"12345");
                EXPECT_EQ(b.value(QLatin1String("TituloValor")).toString(), u"780,25");  // the open value, option 0
                EXPECT_EQ(p.Cabecalho("cnpj-cedente"), "11222333000181");                 // the company, not the fallback
            }
            const auto pedidos = Servico.PedidosPara(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/impressao/lote"));
            // Must stop the test when it fails, since the next lines index the first request.
            ASSERT_EQ(pedidos.size(), 1);
            EXPECT_EQ(QJsonDocument::fromJson(pedidos[0].Corpo).object().value(QLatin1String("Boletos")).toArray(),
                      QJsonArray{QStringLiteral("pb-24049")});
            EXPECT_EQ(pedidos[0].Cabecalho("cnpj-cedente"), "11222333000181");
            QFile impresso(saida);
            ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
            // The printed file is the service's PDF for this identifier, not the short one stored
            // with the title.
            EXPECT_EQ(impresso.readAll(), Servico.PdfDe({QStringLiteral("pb-24049")}));
        }
        // Nothing passes through AbrirArquivo, neither as preview nor as print, although a stored
        // boleto exists in every case.
        EXPECT_TRUE(abertos.isEmpty());
        // The queries are closed with the form.
        f->close();
        // f still owns the form after close, so its queries can be inspected here.
        EXPECT_FALSE(f->Q_ParametrosPlugBoleto->Active());
        EXPECT_FALSE(f->Q_SolicitaPlugBoleto->Active());
        // Deleted by hand because the form refuses to undo a title with a boleto. The rows that
        // refer to the title go first, and id 9990 becomes free for the next case.
        db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER_BOLETO; DELETE FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER;"
                               " DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ") + novo);
        dialogos.Clear();
    }
}

}  // namespace
