// What a misbehaving server meets in both HTTPS clients of the module, through the paths a user
// takes on the demo database: boleto generation with PIX (receivable 2404, Itaú, the location of
// its QR code) and boleto registration (receivable 2408: consult, inclusion, the service's PDF).
// Each row is one misbehaviour run against each client: refused with its message, nothing stored
// or half-stored, memory bounded. A client added later gets the same rows.

#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "boleto/issuing/dialogs/RegistroBoletoHost.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/edoc/GeracaoBoletoHost.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/registro/AmbientePlugBoleto.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/net/ClienteHttps.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* kSegredoPix = "segredo-pix-da-conta-2404";
constexpr const char* kNossoNumero2408 = "24081";

// The process's peak memory since the last reset, in megabytes.
void ZerarPicoMemoria()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// What one run may take above what the process held, and what a client may let the server stream
// before it gives up: both under what a body read whole (256 MB here) would take. The client stops
// at the first read past the limit, but Qt's network thread reads ahead of it: while the test's
// thread is busy (the fake servers run on it) one read has carried 23 MB, and a loaded machine
// once let 51 MB through (a 138 MB peak). The peak also holds what the allocator and Qt's threads
// keep, and AddressSanitizer's quarantine (98 MB seen).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kLimiteMemoriaMB = 320;
#else
constexpr qint64 kLimiteMemoriaMB = 200;
#endif
constexpr qint64 kLimiteTransmitidoMB = 128;

// A line of /proc/self/status in megabytes ("VmHWM:", the peak; "VmRSS:", now).
qint64 MemoriaMB(const QByteArray& campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(campo.size()).trimmed().split(' ').value(0).toLongLong() / 1024;
    return 0;
}

struct HostLote : BoletoDialogHost {
    QStringList Inconsistencias;
    void InsereInconsistencia(double, const QString& mensagem) override { Inconsistencias << mensagem; }
};

class ClientesHttps : public ::testing::Test {
protected:
    void SetUp() override
    {
        const PkiTeste& pki = PkiTeste::Instancia();
        PortaAuth = Psp.Abrir(FakePsp::AceitaCertificado);
        PortaApi = Psp.Abrir(FakePsp::ExigeCertificado);
        PortaPortal = Psp.Abrir(FakePsp::SemCertificado);
        SetDeploymentSetting(QStringLiteral("PIX_CA_FILE"), pki.CA);
        SetDeploymentSetting(QStringLiteral("PIX_ITAU_AUTH_URL"), Base(PortaAuth));
        SetDeploymentSetting(QStringLiteral("PIX_ITAU_API_URL"), Base(PortaApi));
        SetDeploymentSetting(QStringLiteral("PIX_ITAU_PORTAL_URL"), Base(PortaPortal));
        ASSERT_TRUE(Servico.Iniciar(pki.Servidor, pki.ChaveServidor)) << Servico.Erro().toStdString();
        ConfiguraPlugBoletoTeste(Servico);
        SetDeploymentSetting(QStringLiteral("PLUGBOLETO_URL_REGISTRO"), Servico.BaseRegistro());
        SetDeploymentSetting(QStringLiteral("PLUGBOLETO_URL_IMPRESSAO"), Servico.BaseImpressao());
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), pasta.filePath(QStringLiteral("boletos")));
        // Small limits, so that the misbehaviours below are far past them.
        SetDeploymentSetting(QStringLiteral("HTTPS_LIMITE_JSON_MB"), QStringLiteral("1"));
        SetDeploymentSetting(QStringLiteral("HTTPS_LIMITE_PDF_MB"), QStringLiteral("2"));
        // The Itaú receivable carries a PIX QR code: the company's key, credentials and certificate.
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA,"
                               " QR_CODE_GERAR, QR_CODE_CHAVE_PIX, QR_CODE_CLIENT_ID, QR_CODE_CLIENT_SECRET, QR_CODE_CAMINHO_ARQ_KEY,"
                               " QR_CODE_CAMINHO_CERTIFICADO) VALUES (1, 2404, 2404, 1, '11222333000181', 'korvu-cliente-01', '%1', '%2', '%3')")
                    .arg(QLatin1String(kSegredoPix), pki.ChaveCliente, pki.Cliente));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET CIDADE = 'São Paulo', UF = 'SP', CEP = '01310100'"
                               " WHERE SEQUENCIAL_CONTA_CORRENTE = 2404"));
        // The registration receivable has its nosso número: the fake's scenarios go by it.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '%1' WHERE SEQUENCIAL_TITULO_RECEBER = 2408")
                    .arg(QLatin1String(kNossoNumero2408)));
        dialogos.SetAcknowledgeOkOnly(true);
    }
    void TearDown() override
    {
        for (const char* n : {"PIX_CA_FILE", "PIX_ITAU_AUTH_URL", "PIX_ITAU_API_URL", "PIX_ITAU_PORTAL_URL", "BOLETO_PDF_DIR",
                              "HTTPS_LIMITE_JSON_MB", "HTTPS_LIMITE_PDF_MB"})
            SetDeploymentSetting(QLatin1String(n), QString());
        LimpaConfiguracaoPlugBoletoTeste();
    }

    static QString Base(quint16 porta) { return QStringLiteral("https://127.0.0.1:%1").arg(porta); }

    struct Execucao {
        bool Ok = false;
        QString Mensagem;  // the run's message and every box it showed
        qint64 PicoMB = 0; // memory the run took above what the process held
        qint64 TransmitidoMB = 0; // what the server streamed of a large body before the client gave up
    };

    template <class F>
    Execucao Medir(F&& rodar)
    {
        dialogos.Clear();
        ZerarPicoMemoria();
        const qint64 antes = MemoriaMB("VmRSS:");
        const qint64 transmitidoAntes = BytesTransmitidosTeste();
        Execucao e = rodar();
        e.PicoMB = MemoriaMB("VmHWM:") - antes;
        e.TransmitidoMB = (BytesTransmitidosTeste() - transmitidoAntes) / (1024 * 1024);
        if (!dialogos.Texts().isEmpty())
            e.Mensagem += u'\n' + dialogos.Texts().join(u'\n');
        return e;
    }

    // Boleto generation of the Itaú receivable, as `korvu-host boleto` runs it.
    Execucao GerarComPix()
    {
        return Medir([] {
            QStringList titulos{QStringLiteral("2404")};
            Execucao e;
            e.Ok = GerarBoletosHost(titulos, QString(), e.Mensagem);
            return e;
        });
    }

    // Registration of the registration receivable, as `korvu-host registro` runs it.
    Execucao Registrar()
    {
        return Medir([] {
            TRegistroBoletoHost r;
            Execucao e;
            e.Ok = RegistrarBoletoHost(2408, QString(), QString(), r) == TResultadoRegistroHost::Registrado;
            e.Mensagem = r.Mensagem;
            return e;
        });
    }

    int Boletos(int titulo) const
    {
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                             .arg(titulo))
            .toInt();
    }
    QString IdPlugBoleto() const
    {
        return db.Scalar(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2408"));
    }
    QString LinhaDigitavel2404() const
    {
        return db.Scalar(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2404"));
    }

    QTemporaryDir pasta;
    TestDatabase db;
    FakePsp Psp;
    quint16 PortaAuth = 0, PortaApi = 0, PortaPortal = 0;
    FakePlugBoleto Servico;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
};

// The answer of the PSP's location request for a row; an empty status leaves the PSP as it is.
RespostaPsp Loc(DefeitoHttps defeito, QByteArray corpo = R"({"id": 4321, "location": "pix.exemplo.com.br/qr/v2/defeito", "tipoCob": "cob"})",
                int status = 201)
{
    RespostaPsp r;
    r.Status = status;
    r.Cabecalhos << qMakePair(QByteArray("Content-Type"), QByteArray("application/json"));
    r.Corpo = corpo;
    r.Defeito = defeito;
    return r;
}

struct CasoDefeito {
    const char* nome;
    // The PIX client: how the bank misbehaves (nullptr: the row does not apply to it).
    std::function<void(FakePsp&)> pix;
    const char* mensagemPix;  // part of the run's message; "" when the run succeeds
    // The registration client: the scenario of its receivable, and a change of its data.
    bool registro;
    CenarioPlugBoleto cenario;
    std::function<void(const TestDatabase&)> dadosRegistro;
    const char* mensagemRegistro;
    bool registrado;        // the service's identifier is stored (a failure after the inclusion)
    const char* idEsperado; // that identifier ("" when none)
};

const QList<CasoDefeito>& Casos()
{
    static const QList<CasoDefeito> casos = {
        {"resposta_cortada",
         [](FakePsp& p) { p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::Cortada)); }, "chegou incompleta",
         true, CenarioPlugBoleto::InclusaoCortada, nullptr, "chegou incompleta", false, ""},
        {"pdf_cortado", nullptr, "", true, CenarioPlugBoleto::PdfCortado, nullptr, "chegou incompleta", true, "pb-24081"},
        {"acima_do_limite_declarado",
         [](FakePsp& p) { p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::ExcessoDeclarado)); }, "passa do limite de 1 MB",
         true, CenarioPlugBoleto::InclusaoExcesso, nullptr, "passa do limite de 1 MB", false, ""},
        {"acima_do_limite_sem_tamanho",
         [](FakePsp& p) { p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::ExcessoSemTamanho)); }, "passa do limite de 1 MB",
         true, CenarioPlugBoleto::InclusaoSemTamanho, nullptr, "passa do limite de 1 MB", false, ""},
        {"pdf_acima_do_limite", nullptr, "", true, CenarioPlugBoleto::PdfExcesso, nullptr, "passa do limite de 2 MB", true, "pb-24081"},
        {"bomba_gzip",
         [](FakePsp& p) { p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::BombaGzip)); }, "descompactada, passa do limite de 1 MB",
         true, CenarioPlugBoleto::InclusaoBombaGzip, nullptr, "descompactada, passa do limite de 1 MB", false, ""},
        {"pdf_bomba_gzip", nullptr, "", true, CenarioPlugBoleto::PdfBombaGzip, nullptr, "descompactada, passa do limite de 2 MB", true,
         "pb-24081"},
        {"pdf_corrompido", nullptr, "", true, CenarioPlugBoleto::PdfCorrompido, nullptr, "estrutura do PDF está danificada", true,
         "pb-24081"},
        {"quebra_de_linha_em_cabecalho",
         [](FakePsp& p) { p.SufixoToken = QStringLiteral("\r\nX-Injetado: sim"); },
         "cabeçalho \"Authorization\" da requisição ao servidor PIX contém uma quebra de linha",
         true, CenarioPlugBoleto::Sucesso,
         [](const TestDatabase& d) { d.Exec(QStringLiteral("UPDATE KORVU_FIS.EMPRESA SET CNPJ = CNPJ || char(13) || char(10) || 'X-Injetado: sim' WHERE CODIGO_EMPRESA = 1")); },
         "cabeçalho \"cnpj-cedente\" da requisição ao serviço de registro de boletos contém uma quebra de linha", false, ""},
        {"numero_onde_se_espera_texto",
         [](FakePsp& p) { p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::Nenhum, R"({"id": "4321", "location": "pix.exemplo.com.br/qr/v2/t"})")); },
         "", true, CenarioPlugBoleto::IdNumerico, nullptr, "", true, "924081"},
        {"identificador_ausente",
         [](FakePsp& p) { p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::Nenhum, R"({"location": "pix.exemplo.com.br/qr/v2/sem-id"})")); },
         "campo \"id\" ausente ou não numérico", true, CenarioPlugBoleto::SemIdSucesso, nullptr, "sem informar o identificador", false, ""},
        {"identificador_nao_numerico",
         [](FakePsp& p) { p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::Nenhum, R"({"id": "abc", "location": "pix.exemplo.com.br/qr/v2/x"})")); },
         "campo \"id\" ausente ou não numérico", false, CenarioPlugBoleto::Sucesso, nullptr, "", false, ""},
        {"resposta_que_nao_e_json",
         [](FakePsp& p) { p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::Nenhum, "<html>manutencao</html>")); },
         "à criação da localização não pode ser usada: não é um JSON válido",
         true, CenarioPlugBoleto::InclusaoNaoJson, nullptr, "não é um JSON válido", false, ""},
        {"recusa_com_segredo_e_enorme",
         [](FakePsp& p) {
             p.Roteirizar("POST", "/loc", Loc(DefeitoHttps::Nenhum,
                                              QByteArray(R"({"title": "Acesso negado", "status": 403, "detail": "O client_secret=)") + kSegredoPix
                                                  + " não vale para a chave do recebedor. " + QByteArray(200 * 1024, 'z') + "\"}",
                                              403));
         },
         "Acesso negado): O client_secret=******** não vale para a chave do recebedor.",
         true, CenarioPlugBoleto::ErroComToken, nullptr, "Falha interna ao validar token-sh=********", false, ""},
    };
    return casos;
}

TEST_F(ClientesHttps, CadaDefeitoDoServidorContraOsDoisClientes)
{
    for (const CasoDefeito& c : Casos()) {
        SCOPED_TRACE(c.nome);
        if (c.pix) {
            SCOPED_TRACE("PIX");
            Psp.Pedidos.clear();
            Psp.SufixoToken.clear();
            db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2404;"
                                   " UPDATE KORVU_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = NULL, QR_CODE_ID_LOCATION = NULL,"
                                   " QR_CODE_LOCATION = NULL, QR_CODE_ID_TX = NULL, QR_CODE_COPIA_COLA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 2404"));
            c.pix(Psp);
            const Execucao e = GerarComPix();
            if (*c.mensagemPix) {
                EXPECT_FALSE(e.Ok);
                EXPECT_TRUE(e.Mensagem.contains(QString::fromUtf8(c.mensagemPix))) << e.Mensagem.toStdString();
                EXPECT_EQ(Boletos(2404), 0);
                EXPECT_TRUE(LinhaDigitavel2404().isEmpty());
            } else {
                EXPECT_TRUE(e.Ok) << e.Mensagem.toStdString();
                ASSERT_EQ(Boletos(2404), 1);
                EXPECT_EQ(db.Scalar(QStringLiteral("SELECT QR_CODE_ID_LOCATION FROM KORVU_FIN.TITULO_RECEBER_BOLETO"
                                                   " WHERE SEQUENCIAL_TITULO_RECEBER = 2404")),
                          u"4321");
            }
            EXPECT_FALSE(e.Mensagem.contains(QLatin1String(kSegredoPix))) << e.Mensagem.toStdString();
            EXPECT_LT(e.Mensagem.size(), 4000);
            EXPECT_LT(e.PicoMB, kLimiteMemoriaMB) << "memória da execução: " << e.PicoMB << " MB; o servidor enviou "
                                                  << e.TransmitidoMB << " MB";
            EXPECT_LT(e.TransmitidoMB, kLimiteTransmitidoMB) << "o servidor enviou " << e.TransmitidoMB << " MB";
            // The location was asked for once; with a broken header it was refused before sending.
            EXPECT_EQ(Psp.PedidosPara(QStringLiteral("/loc")).size(), Psp.SufixoToken.isEmpty() ? 1 : 0);
        }
        if (c.registro) {
            SCOPED_TRACE("registro");
            Servico.Pedidos.clear();
            Servico.Situacoes.clear();
            Servico.Cenarios.clear();
            Servico.Cenarios.insert(QLatin1String(kNossoNumero2408), c.cenario);
            db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2408;"
                                   " UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL, INCLUSAO_PLUGBOLETO = NULL"
                                   " WHERE SEQUENCIAL_TITULO_RECEBER = 2408"));
            const QString cnpj = db.Scalar(QStringLiteral("SELECT CNPJ FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
            if (c.dadosRegistro)
                c.dadosRegistro(db);
            const Execucao e = Registrar();
            if (*c.mensagemRegistro) {
                EXPECT_FALSE(e.Ok);
                EXPECT_TRUE(e.Mensagem.contains(QString::fromUtf8(c.mensagemRegistro))) << e.Mensagem.toStdString();
                EXPECT_EQ(Boletos(2408), 0);
            } else {
                EXPECT_TRUE(e.Ok) << e.Mensagem.toStdString();
                EXPECT_EQ(Boletos(2408), 1);
            }
            EXPECT_EQ(IdPlugBoleto(), QString::fromUtf8(c.idEsperado));
            EXPECT_FALSE(e.Mensagem.contains(QLatin1String(kTokenTeste))) << e.Mensagem.toStdString();
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_PLUGBOLETO WHERE JSON_RETORNO LIKE '%%1%'"
                                               " OR MENSAGEM LIKE '%%1%'").arg(QLatin1String(kTokenTeste))),
                      u"0");
            EXPECT_LT(db.Scalar(QStringLiteral("SELECT COALESCE(MAX(LENGTH(JSON_RETORNO)), 0) FROM KORVU_FIN.HISTORICO_PLUGBOLETO")).toInt(),
                      2 * 1024 * 1024);
            EXPECT_LT(e.Mensagem.size(), 4000);
            EXPECT_LT(e.PicoMB, kLimiteMemoriaMB) << "memória da execução: " << e.PicoMB << " MB; o servidor enviou "
                                                  << e.TransmitidoMB << " MB";
            EXPECT_LT(e.TransmitidoMB, kLimiteTransmitidoMB) << "o servidor enviou " << e.TransmitidoMB << " MB";
            if (c.dadosRegistro) {
                EXPECT_TRUE(Servico.Pedidos.isEmpty());  // refused before sending
                db.Exec(QStringLiteral("UPDATE KORVU_FIS.EMPRESA SET CNPJ = '%1' WHERE CODIGO_EMPRESA = 1").arg(cnpj));
            }
            db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.HISTORICO_PLUGBOLETO"));
        }
    }
}

// The registration run again for a title whose identifier came back as a JSON number: the
// consult finds it, and the service holds the boleto once.
TEST_F(ClientesHttps, IdentificadorNumericoRegistraUmaVezEmDuasExecucoes)
{
    Servico.Cenarios.insert(QLatin1String(kNossoNumero2408), CenarioPlugBoleto::IdNumerico);
    const Execucao primeira = Registrar();
    ASSERT_TRUE(primeira.Ok) << primeira.Mensagem.toStdString();
    EXPECT_EQ(IdPlugBoleto(), u"924081");
    const Execucao segunda = Registrar();
    EXPECT_TRUE(segunda.Ok) << segunda.Mensagem.toStdString();
    EXPECT_EQ(IdPlugBoleto(), u"924081");
    EXPECT_EQ(Servico.PedidosPara(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).size(), 1);
    const auto consultas = Servico.PedidosPara(QStringLiteral("GET"), QStringLiteral("/api/v1/boletos"));
    ASSERT_FALSE(consultas.isEmpty());
    EXPECT_TRUE(consultas.last().Consulta.contains(QLatin1String("IdIntegracao=924081")));
}

// The bank's reason for refusing the location reaches the boleto dialog: an error box outside the
// batch, the title's inconsistency in it.
TEST_F(ClientesHttps, RecusaDoPixChegaAoDialogoDoBoleto)
{
    const QByteArray problema = R"({"title": "Chave inválida", "status": 403, "detail": "A chave PIX não pertence ao recebedor."})";
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "lote" : "tela");
        dialogos.Clear();
        Psp.Roteirizar("POST", "/loc", Loc(DefeitoHttps::Nenhum, problema, 403));
        HostLote host;
        TF_Titulo_Receber_Novo_Detalhe_Boleto d(&host);
        d.F_eDocImpressaoBoleto->AbrirArquivo = [](const QString&, bool) { return true; };
        d.setSequencialTitulo(2404);
        d.FormShow();
        d.mmJustificativa->setPlainText(QStringLiteral("Segunda via pedida pelo cliente"));
        d.ImpressaoBoletoPelaTelaTituloReceber = lote;
        try {
            d.B_VisualizaClick();
        } catch (const EAbort&) {
        }
        const QString esperado = QStringLiteral("O servidor PIX recusou a requisição (HTTP 403 - Chave inválida): A chave PIX não pertence ao recebedor.");
        if (lote) {
            ASSERT_EQ(host.Inconsistencias.size(), 1);
            EXPECT_TRUE(host.Inconsistencias[0].contains(esperado)) << host.Inconsistencias[0].toStdString();
        } else {
            // The demo's account is in homologation (its warning first), then the refusal.
            ASSERT_EQ(dialogos.Shown().size(), 2);
            EXPECT_EQ(dialogos.Shown()[0].Text, QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
            EXPECT_EQ(dialogos.Shown()[1].Type, mtError);
            EXPECT_TRUE(dialogos.Shown()[1].Text.contains(esperado)) << dialogos.Shown()[1].Text.toStdString();
            EXPECT_TRUE(dialogos.Shown()[1].Text.startsWith(QStringLiteral("Título 2404: boleto não gerado porque o PIX não foi emitido")));
        }
        EXPECT_EQ(Boletos(2404), 0);
    }
}

// A server that speaks only TLS 1.0 is refused by both clients before anything is sent, and the
// message says so instead of blaming the company's certificate.
TEST_F(ClientesHttps, ServidorSoComTls10RecusadoPelosDoisClientes)
{
    const PkiTeste& pki = PkiTeste::Instancia();
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = livre.serverPort();
    livre.close();
    QProcess servidor;
    servidor.setProcessChannelMode(QProcess::MergedChannels);
    servidor.start(QStringLiteral("openssl"), {QStringLiteral("s_server"), QStringLiteral("-accept"), QStringLiteral("127.0.0.1:%1").arg(porta),
                                               QStringLiteral("-tls1"), QStringLiteral("-cipher"), QStringLiteral("DEFAULT:@SECLEVEL=0"),
                                               QStringLiteral("-cert"), pki.Servidor, QStringLiteral("-key"), pki.ChaveServidor,
                                               QStringLiteral("-www"), QStringLiteral("-quiet")});
    ASSERT_TRUE(servidor.waitForStarted(5000));
    bool aceita = false;
    for (int i = 0; i < 50 && !aceita; ++i) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), porta);
        aceita = s.waitForConnected(100);
        if (!aceita)
            QThread::msleep(100);
    }
    ASSERT_TRUE(aceita) << servidor.readAll().toStdString();
    SetDeploymentSetting(QStringLiteral("PIX_ITAU_AUTH_URL"), Base(porta));
    for (const char* n : {"PLUGBOLETO_URL_REGISTRO", "PLUGBOLETO_URL_REGISTRO_SANDBOX"})
        SetDeploymentSetting(QLatin1String(n), Base(porta));
    const Execucao pix = GerarComPix();
    const Execucao registro = Registrar();
    servidor.kill();
    servidor.waitForFinished();
    for (const Execucao& e : {pix, registro}) {
        EXPECT_FALSE(e.Ok);
        EXPECT_TRUE(e.Mensagem.contains(QStringLiteral("só aceita versões antigas do protocolo TLS"))) << e.Mensagem.toStdString();
        EXPECT_FALSE(e.Mensagem.contains(QStringLiteral("confira o certificado digital da empresa"))) << e.Mensagem.toStdString();
    }
    EXPECT_EQ(Boletos(2404), 0);
    EXPECT_TRUE(IdPlugBoleto().isEmpty());
}

// A server that asks for a client certificate the request does not carry: under TLS 1.3 it
// closes the connection after the handshake, and the message points at the certificate.
TEST_F(ClientesHttps, ServidorQueExigeCertificadoDeClienteApontaOCertificado)
{
    for (const char* n : {"PLUGBOLETO_URL_REGISTRO", "PLUGBOLETO_URL_REGISTRO_SANDBOX"})
        SetDeploymentSetting(QLatin1String(n), Base(PortaApi));
    const Execucao e = Registrar();
    EXPECT_FALSE(e.Ok);
    EXPECT_TRUE(e.Mensagem.contains(QStringLiteral("encerrou a conexão sem responder (se ele exigir certificado de cliente, confira o "
                                                   "certificado digital da empresa)")))
        << e.Mensagem.toStdString();
    EXPECT_TRUE(IdPlugBoleto().isEmpty());
}

// The shared rules on their own: the default limits, a PDF's structure, a JSON value as text,
// the redirect target.
TEST(ClienteHttpsRegras, LimitesPdfValoresERedirecionamentos)
{
    EXPECT_EQ(LimiteRespostaHttps(TConteudoHttps::Json), 4 * 1024 * 1024);
    EXPECT_EQ(LimiteRespostaHttps(TConteudoHttps::Pdf), 32 * 1024 * 1024);
    SetDeploymentSetting(QStringLiteral("HTTPS_LIMITE_PDF_MB"), QStringLiteral("50"));
    EXPECT_EQ(LimiteRespostaHttps(TConteudoHttps::Pdf), 50 * 1024 * 1024);
    SetDeploymentSetting(QStringLiteral("HTTPS_LIMITE_PDF_MB"), QString());

    FakePlugBoleto servico;
    const QByteArray pdf = servico.PdfDe({QStringLiteral("pb-1")});
    EXPECT_EQ(ProblemaEstruturaPDF(pdf), QString());
    EXPECT_FALSE(ProblemaEstruturaPDF(pdf.left(pdf.size() - 40)).isEmpty());  // no trailer
    EXPECT_FALSE(ProblemaEstruturaPDF(QByteArray("%PDF-1.4\n%%EOF\n")).isEmpty());
    EXPECT_FALSE(ProblemaEstruturaPDF(QByteArray("{\"_dados\":{}}")).isEmpty());

    struct { const char* json; const char* texto; } valores[] = {
        {R"({"v": "pb-7"})", "pb-7"}, {R"({"v": 924081})", "924081"}, {R"({"v": 12345678901234})", "12345678901234"},
        {R"({"v": 1.5})", "1.5"}, {R"({"v": null})", ""}, {R"({"v": true})", ""}, {R"({"x": 1})", ""},
    };
    for (const auto& v : valores)
        EXPECT_EQ(TextoValorJson(QJsonDocument::fromJson(v.json).object().value(QLatin1String("v"))), QString::fromUtf8(v.texto)) << v.json;

    const QUrl origem(QStringLiteral("https://api.banco.exemplo:8443/v2/loc"));
    EXPECT_EQ(RedirecionamentoHttps(origem, origem, QStringLiteral("loc2; x=1")).toString(), u"https://api.banco.exemplo:8443/v2/loc2");
    QString motivo;
    EXPECT_FALSE(RedirecionamentoHttps(origem, origem, QStringLiteral("http://api.banco.exemplo:8443/x"), &motivo).isValid());
    EXPECT_TRUE(motivo.contains(QStringLiteral("não é HTTPS no mesmo servidor"))) << motivo.toStdString();
    EXPECT_FALSE(RedirecionamentoHttps(origem, origem, QStringLiteral("https://outro.exemplo:8443/x")).isValid());
    EXPECT_FALSE(RedirecionamentoHttps(origem, origem, QString()).isValid());
}

}  // namespace
