// Inclusion of boletos in the registration service: the state machine of each title against
// the fake service, the identification headers, the certificate date, the history.

#include "boleto/registro/AmbientePlugBoleto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Exercises the inclusion, certificate check and discard routines against a fake service held by
// the fixture. A test first prepares the title rows, the fake's scenarios or its known
// identifiers, then builds the dataset and calls the routine, and finally compares the stored
// identifier, the history, the dialogs shown and the requests the fake recorded. Two tables feed
// parameterized tests, in which an empty string in an expected text means that nothing of that
// kind may appear. Titles 2501 to 2503 carry nosso número 81001 to 81003, and the fake answers
// with "pb-" and that number.
struct CasoInclusao {
    const char* nome;
    CenarioPlugBoleto cenario;
    const char* idGravado;        // identifier stored on the title ("" none)
    const char* resultado;        // history result
    const char* mensagem;         // part of the history message
    const char* erroFinal;        // part of the exception at the end ("" none)
    const char* aviso;            // part of the warning box ("" none)
};

// The rows separate three ways of failing. A refusal with status 400 or 403 shows a box and raises
// nothing; field errors and malformed answers raise an exception and show no box; falha_com_id
// does neither, since the answer still brings an identifier, which is stored although the history
// says Erro.
const CasoInclusao kCasos[] = {
    {"sucesso", CenarioPlugBoleto::Sucesso, "pb-81001", "Sucesso", "Boleto com título nosso número 81001 foi incluído.", "", ""},
    {"falha_com_id", CenarioPlugBoleto::FalhaComId, "pb-81001", "Erro", "\"TituloNossoNumero\":\"Boleto já registrado\"", "", ""},
    {"falha_com_erros", CenarioPlugBoleto::FalhaComErros, "", "Erro", "\"TituloValor\":\"Valor em € não aceito\"",
     "Ocorreu um erro:\"SacadoCPFCNPJ\":\"CPF/CNPJ inválido\"", ""},
    {"status_400", CenarioPlugBoleto::Status400, "", "Erro", "Campos obrigatórios não informados", "",
     " Boleto 81001 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número."},
    {"status_403", CenarioPlugBoleto::Status403, "", "Erro", "Conta inválida", "",
     " Boleto 81001 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "},
    {"resposta_sem_dados", CenarioPlugBoleto::SemDados, "", "Erro", "Objeto _dados não encontrado",
     "Atenção boleto não processado! Objeto _dados não encontrado", ""},
    {"sucesso_sem_identificador", CenarioPlugBoleto::SemIdSucesso, "", "Erro", "sem informar o identificador",
     "sem informar o identificador", ""},
    // A CR LF in the identifier would reach the URLs and file names: a malformed answer, not stored.
    {"identificador_com_controle", CenarioPlugBoleto::IdComControle, "", "Erro",
     "traz um identificador de integração com caracteres de controle", "com caracteres de controle", ""},
};

// WithParamInterface adds GetParam to a fixture that is also used by plain TEST_F tests.
class InclusaoCenario : public AmbientePlugBoleto, public ::testing::WithParamInterface<CasoInclusao> {};

TEST_P(InclusaoCenario, GravaIdentificadorEHistoricoConformeResposta)
{
    const CasoInclusao& c = GetParam();
    // The scenario is keyed by nosso número, not by the title's sequence, and must be in place
    // before the call.
    Servico.Cenarios.insert(QStringLiteral("81001"), c.cenario);
    auto dados = Inclusao(QStringLiteral("2501"));
    auto msgs = Mensagens();
    QString erro;
    // The exception is kept rather than left to end the test, because the history has to be
    // written in the failing cases as well and is checked below.
    try {
        IncluirBoletosPlugBoleto(dados.get(), msgs.get());
    } catch (const Exception& e) {
        erro = e.Message;
    }
    EXPECT_EQ(Id(2501), QString::fromUtf8(c.idGravado));
    // A stored identifier must come with the remittance type; rows that expect no identifier skip
    // this query.
    if (*c.idGravado) {
        EXPECT_EQ(Db.Scalar(QStringLiteral("SELECT TIPO_REMESSA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2501")), u"PM");
    }
    const auto h = Historicos(2501);
    // Fatal, because the checks below index the first entry. One attempt leaves exactly one entry,
    // whatever its outcome.
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].Resultado, QString::fromUtf8(c.resultado));
    EXPECT_TRUE(h[0].Mensagem.contains(QString::fromUtf8(c.mensagem))) << h[0].Mensagem.toStdString();
    EXPECT_TRUE(h[0].Envio.startsWith(u"[{\"TituloLocalPagamento\""));
    if (*c.erroFinal)
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erroFinal))) << erro.toStdString();
    else
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    QStringList avisos;
    for (const auto& d : Dialogos.Shown())
        avisos << d.Text;
    if (*c.aviso) {
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].startsWith(QString::fromUtf8(c.aviso))) << avisos[0].toStdString();
    } else {
        // An unexpected box fails the case too, so a row that raises an exception also proves that
        // the user is not told twice.
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
    }
    // The answer's escapes are decoded by the JSON parser: the stored answer reads as typed.
    EXPECT_FALSE(h[0].Retorno.contains(QLatin1String("\\u"))) << h[0].Retorno.toStdString();
}

// The row's nome becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cenarios, InclusaoCenario, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoInclusao>& i) { return std::string(i.param.nome); });

// A title that already has an identifier is looked up first. As the fake knows pb-antigo, the
// lookup is the sole request, and the identifier and the empty history stay as they were.
TEST_F(AmbientePlugBoleto, TituloQueOServicoAindaConheceNaoEEnviadoNemRegistradoDeNovo)
{
    Db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'pb-antigo' WHERE SEQUENCIAL_TITULO_RECEBER = 2501"));
    Servico.Situacoes.insert(QStringLiteral("pb-antigo"), QStringLiteral("EMITIDO"));
    auto dados = Inclusao(QStringLiteral("2501"));
    IncluirBoletosPlugBoleto(dados.get(), Mensagens().get());
    EXPECT_EQ(Servico.Ordem(), QStringList{QStringLiteral("GET /api/v1/boletos")});
    EXPECT_EQ(Servico.Pedidos[0].Consulta, u"IdIntegracao=pb-antigo");
    EXPECT_EQ(Id(2501), u"pb-antigo");
    EXPECT_TRUE(Historicos(2501).isEmpty());
}

// Here pb-perdido is never added to the fake's known identifiers, so the lookup finds nothing and
// the title goes through a normal inclusion. The order of the two requests matters: posting before
// the lookup could duplicate a boleto that still exists.
TEST_F(AmbientePlugBoleto, TituloQueOServicoEsqueceuTemOIdentificadorLimpoEEIncluidoDeNovo)
{
    Db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'pb-perdido' WHERE SEQUENCIAL_TITULO_RECEBER = 2501"));
    auto dados = Inclusao(QStringLiteral("2501"));
    IncluirBoletosPlugBoleto(dados.get(), Mensagens().get());
    EXPECT_EQ(Servico.Ordem(), (QStringList{QStringLiteral("GET /api/v1/boletos"), QStringLiteral("POST /api/v1/boletos/lote")}));
    EXPECT_EQ(Id(2501), u"pb-81001");
    ASSERT_EQ(Historicos(2501).size(), 1);
    EXPECT_EQ(Historicos(2501)[0].Resultado, u"Sucesso");
}

TEST_F(AmbientePlugBoleto, ConsultaQueFalhaNaoReenviaOBoleto)
{
    // A title whose identifier cannot be checked is left alone: sending it could register it twice.
    Db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'pb-x' WHERE SEQUENCIAL_TITULO_RECEBER = 2501"));
    auto dados = Inclusao(QStringLiteral("2501,2502"));
    Servico.ConsultaFalha = true;
    // The inner try checks the message and rethrows, since EXPECT_THROW verifies only the type.
    // The checks after it show that the failure of 2501 is raised without keeping 2502 from being
    // sent and stored.
    EXPECT_THROW(
        {
            try {
                IncluirBoletosPlugBoleto(dados.get(), Mensagens().get());
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message.contains(QStringLiteral("Boleto 81001 não enviado"))) << e.Message.toStdString();
                throw;
            }
        },
        Exception);
    EXPECT_EQ(Id(2501), u"pb-x");
    EXPECT_EQ(Servico.PedidosPara(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).size(), 1);  // the second title only
    EXPECT_EQ(Id(2502), u"pb-81002");
    // The title that was not sent still gets a history entry, so the failed lookup leaves a trace.
    ASSERT_EQ(Historicos(2501).size(), 1);
    EXPECT_EQ(Historicos(2501)[0].Resultado, u"Erro");
}

// A 400 in the middle of the batch is reported in a box and does not stop it: each title has its
// own request, and 2503 is registered after 2502 is refused.
TEST_F(AmbientePlugBoleto, TresTitulosComOSegundoRecusadoEm400)
{
    Servico.Cenarios.insert(QStringLiteral("81002"), CenarioPlugBoleto::Status400);
    auto dados = Inclusao(QStringLiteral("2501,2502,2503"));
    EXPECT_NO_THROW(IncluirBoletosPlugBoleto(dados.get(), Mensagens().get()));
    EXPECT_EQ(Servico.PedidosPara(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).size(), 3);
    ASSERT_EQ(Dialogos.Shown().size(), 1);
    EXPECT_TRUE(Dialogos.Shown()[0].Text.startsWith(QStringLiteral(" Boleto 81002 não Gerado")));
    EXPECT_EQ(Id(2501), u"pb-81001");
    EXPECT_EQ(Id(2502), u"");
    EXPECT_EQ(Id(2503), u"pb-81003");
    for (int t : {2501, 2502, 2503})
        EXPECT_EQ(Historicos(t).size(), 1) << t;
    EXPECT_EQ(Historicos(2502)[0].Resultado, u"Erro");
    // Each body carries its own title only.
    const auto corpos = Servico.PedidosPara(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote"));
    for (int i = 0; i < 3; ++i) {
        const QJsonArray a = QJsonDocument::fromJson(corpos[i].Corpo).array();
        ASSERT_EQ(a.size(), 1);
        // Index 0 expects 81001 and index 2 expects 81003, so the requests must also follow the
        // order of the titles.
        EXPECT_EQ(a[0].toObject().value(QLatin1String("TituloNossoNumero")).toString(), QStringLiteral("8100%1").arg(i + 1));
    }
}

TEST_F(AmbientePlugBoleto, CabecalhosDeIdentificacaoECorpoUtf8SemOTokenNoHistorico)
{
    auto dados = Inclusao(QStringLiteral("2501"));
    IncluirBoletosPlugBoleto(dados.get(), Mensagens().get());
    const auto posts = Servico.PedidosPara(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote"));
    ASSERT_EQ(posts.size(), 1);
    const PedidoPlugBoleto& p = posts[0];
    EXPECT_EQ(p.Cabecalho("cnpj-sh"), "33444555000100");
    EXPECT_EQ(p.Cabecalho("token-sh"), kTokenTeste);
    EXPECT_EQ(p.Cabecalho("cnpj-cedente"), "11222333000181");
    EXPECT_EQ(p.Cabecalho("content-type"), "application/json; charset=utf-8");
    // Comparing the whole list, in the order received, catches a repeated or additional
    // identification header, which the single lookups above could miss.
    QList<QByteArray> nomes;
    for (const auto& c : p.CabecalhosBrutos)
        if (c.first.startsWith("cnpj") || c.first.startsWith("token"))
            nomes << c.first.toLower();
    EXPECT_EQ(nomes, (QList<QByteArray>{"cnpj-sh", "token-sh", "cnpj-cedente"}));
    // Accents travel as UTF-8 bytes, not as escapes nor in a code page.
    EXPECT_TRUE(p.Corpo.contains(QStringLiteral("\"SacadoNome\":\"Padaria São João Ltda\"").toUtf8())) << p.Corpo.toStdString();
    EXPECT_FALSE(p.Corpo.contains("\\u"));
    // The token is in no stored history.
    EXPECT_EQ(Db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_PLUGBOLETO WHERE JSON_ENVIO LIKE '%%1%'"
                                       " OR JSON_RETORNO LIKE '%%1%' OR MENSAGEM LIKE '%%1%'").arg(QLatin1String(kTokenTeste))),
              u"0");
}

TEST_F(AmbientePlugBoleto, SemColunaCNPJOCedenteVemDaConfiguracao)
{
    // The last argument leaves the CNPJ column out of the dataset. The header must then carry the
    // configured 99888777000166 instead of the 11222333000181 seen when the column is present.
    auto dados = Inclusao(QStringLiteral("2501"), QVariant(), 0, false);
    IncluirBoletosPlugBoleto(dados.get(), Mensagens().get());
    // With no request recorded, value(0) gives a default one, so the comparison fails instead of
    // reading out of range.
    EXPECT_EQ(Servico.Pedidos.value(0).Cabecalho("cnpj-cedente"), "99888777000166");
}

TEST_F(AmbientePlugBoleto, ContaHomologadaFalaComProducao)
{
    // Production points at a closed port here: an approved account must not reach the sandbox.
    auto dados = Inclusao(QStringLiteral("2501"));
    TServicosPlugBoleto s;
    ConfigurarAmbientePlugBoleto(dados.get(), s);
    // Until SetProducao is called the address is the sandbox's; the same object then switches to
    // production, so the addresses are worked out from its current state.
    EXPECT_TRUE(s.IncluiServicoBoleto().startsWith(Servico.BaseRegistro()));
    s.SetProducao(QStringLiteral("1"));
    EXPECT_EQ(s.IncluiServicoBoleto(), u"https://127.0.0.1:1/api/v1/boletos/lote");
    EXPECT_EQ(s.ProtocoloPDF(), u"https://127.0.0.1:1/api/v1/boletos/impressao/lote/");
    // Endpoints the module does not call always use the sandbox.
    EXPECT_TRUE(s.GeraArquivoRemessa().startsWith(Servico.BaseRegistro()));
    // The last character of the base is dropped before a path that brings its own leading slash.
    // This endpoint is on the print address, unlike the remittance one above.
    EXPECT_EQ(s.AlteraConvenioConta(), Servico.BaseImpressao().chopped(1) + QStringLiteral("/api/v1/cedentes/contas/convenios/"));
}

struct CasoCertificado {
    const char* nome;
    int diasAteVencimento;  // from the workstation's date; 9999: no date
    // Width of the warning window in days. Zero turns the early warning off but does not excuse an
    // expired certificate, as the row "vencido" shows.
    int diasAviso;
    const char* erro;
    const char* aviso;
};

// Taking 14/12/2026 as today, offset 0 already counts as expired, so the last valid day is the one
// before the stored date. Offset 1 falls within a window of 5 and warns, 10 falls outside it, and
// 2 with a window of 0 stays silent. A null date is accepted without any message.
const CasoCertificado kCertificados[] = {
    {"vence_hoje", 0, 5, "O Certificado está Vencido desde 14/12/2026! É necessário atualizá-lo", ""},
    {"vencido", -3, 0, "O Certificado está Vencido desde 11/12/2026!", ""},
    {"amanha_com_aviso", 1, 5, "", "Faltam 1 dias para o vencimento do Certificado!"},
    {"fora_do_aviso", 10, 5, "", ""},
    {"sem_dias_de_aviso", 2, 0, "", ""},
    {"sem_data", 9999, 5, "", ""},
};

class Certificado : public AmbientePlugBoleto, public ::testing::WithParamInterface<CasoCertificado> {};

TEST_P(Certificado, DataDoCertificado)
{
    const CasoCertificado& c = GetParam();
    // The marker 9999 becomes a null value; other offsets are added to the fixed day, so -3 gives
    // 11/12/2026.
    const QVariant data = c.diasAteVencimento == 9999 ? QVariant() : QVariant(QDate(2026, 12, 14).addDays(c.diasAteVencimento));
    auto dados = Inclusao(QStringLiteral("2501"), data, c.diasAviso);
    QString erro;
    try {
        VerificarCertificadoPlugBoleto(dados.get());
    } catch (const Exception& e) {
        erro = e.Message;
    }
    // One expectation covers both directions: the message must start with the expected text, or
    // there must be no exception when none is expected.
    EXPECT_TRUE(*c.erro ? erro.startsWith(QString::fromUtf8(c.erro)) : erro.isEmpty()) << erro.toStdString();
    if (*c.aviso) {
        ASSERT_EQ(Dialogos.Shown().size(), 1);
        EXPECT_TRUE(Dialogos.Shown()[0].Text.startsWith(QString::fromUtf8(c.aviso))) << Dialogos.Shown()[0].Text.toStdString();
        // The date is written out because a single row expects a warning, the one with offset 1:
        // 14/12 plus one day. Another warning row with a different offset would need its own date
        // here.
        EXPECT_TRUE(Dialogos.Shown()[0].Text.endsWith(QStringLiteral("antes do vencimento que é 15/12/2026 !")));
    } else {
        EXPECT_TRUE(Dialogos.Shown().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Certificado, ::testing::ValuesIn(kCertificados),
                         [](const ::testing::TestParamInfo<CasoCertificado>& i) { return std::string(i.param.nome); });

// The expiry check has to come before any traffic: a certificate dated today raises the exception
// and the fake records no request.
TEST_F(AmbientePlugBoleto, CertificadoVencidoNaoEnviaNada)
{
    auto dados = Inclusao(QStringLiteral("2501"), QDate(2026, 12, 14), 5);
    EXPECT_THROW(IncluirBoletosPlugBoleto(dados.get(), Mensagens().get()), Exception);
    EXPECT_TRUE(Servico.Pedidos.isEmpty());
}

// A missing column is an error, unlike a column that is present and null, which the row "sem_data"
// accepts. Each query supplies one of the two columns and expects the message to name the other.
TEST_F(AmbientePlugBoleto, ColunasDoCertificadoAusentes)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("SELECT 1 SEQUENCIAL_TITULO_RECEBER, NULL certificado_boleto_vencimento FROM DUAL"));
    q->Open();
    try {
        VerificarCertificadoPlugBoleto(q.get());
        // Reached only when no exception was raised; without it the test would pass silently in
        // that case.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Atenção! Campo [certificado_boleto_dias_aviso] não informado no processo de Inclusão do PlugBoleto");
    }
    q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("SELECT 1 SEQUENCIAL_TITULO_RECEBER, 5 certificado_boleto_dias_aviso FROM DUAL"));
    q->Open();
    try {
        VerificarCertificadoPlugBoleto(q.get());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Atenção! Campo [certificado_boleto_vencimento] não informado no processo de Inclusão do PlugBoleto");
    }
}

TEST_F(AmbientePlugBoleto, CertificadoDoServidorNaoConfiavelRecusaAConexao)
{
    // Sets up the client without trust in the fake's authority, so the TLS handshake must fail
    // before a request is delivered.
    Configurar(false);
    auto dados = Inclusao(QStringLiteral("2501"));
    try {
        IncluirBoletosPlugBoleto(dados.get(), Mensagens().get());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("não foi emitido por uma autoridade confiável"))) << e.Message.toStdString();
        EXPECT_FALSE(e.Message.contains(QLatin1String(kTokenTeste)));
    }
    EXPECT_EQ(Id(2501), u"");
    // A connection failure is recorded like a refusal from the service, and the title keeps no
    // identifier.
    ASSERT_EQ(Historicos(2501).size(), 1);
    EXPECT_EQ(Historicos(2501)[0].Resultado, u"Erro");
    Configurar(true);
    // With trust restored, the address is now plain http on the same port. This must be refused
    // too, as the token would otherwise travel unencrypted.
    SetDeploymentSetting(QStringLiteral("PLUGBOLETO_URL_REGISTRO_SANDBOX"), QStringLiteral("http://127.0.0.1:%1").arg(Servico.PortaRegistro));
    EXPECT_THROW(IncluirBoletosPlugBoleto(dados.get(), Mensagens().get()), Exception);
    // The fake's record spans both attempts, so this shows that neither delivered a request.
    EXPECT_TRUE(Servico.Pedidos.isEmpty());
}

// Two titles share pb-dup but the dataset holds only 2501. Both must end up empty, so the cleaning
// goes by the identifier and not by the rows of the dataset; otherwise 2502 would keep pointing to
// a discarded boleto.
TEST_F(AmbientePlugBoleto, DescarteLimpaOIdentificadorDeTodosOsTitulos)
{
    Db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'pb-dup' WHERE SEQUENCIAL_TITULO_RECEBER IN (2501, 2502)"));
    Servico.Situacoes.insert(QStringLiteral("pb-dup"), QStringLiteral("FALHA"));
    auto dados = Pdf(QStringLiteral("2501"));
    DescartarBoletoPlugBoleto(dados.get(), QStringLiteral("pb-dup"));
    ASSERT_EQ(Servico.Pedidos.size(), 1);
    EXPECT_EQ(Servico.Pedidos[0].Rotulo(), u"POST /api/v1/boletos/descarta/lote");
    // The service expects a JSON array even for a single identifier.
    EXPECT_EQ(Servico.Pedidos[0].Corpo, "[\"pb-dup\"]");
    EXPECT_EQ(Id(2501), u"");
    EXPECT_EQ(Id(2502), u"");
    EXPECT_FALSE(Servico.Situacoes.contains(QStringLiteral("pb-dup")));
}

}  // namespace
