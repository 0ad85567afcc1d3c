// The PDF of registered boletos: each title's PDF stored on the title, the print of a set.

#include "boleto/registro/AmbientePlugBoleto.h"
#include "boleto/engine/forms/BolArquivoPDF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Drives the PDF stage of boletos against a fake service and checks the requests sent, the rows
// stored, the title's history and the dialogs shown. A test picks a scenario by the title's bank
// number, registers the title so that it gets its identifier, then asks for the PDF.
// SolicitarPDFBoleto consults the boleto, requests a print, fetches the PDF by protocol and stores
// it on the title; ImprimirBoletosPlugBoleto puts a whole set in one file and sends it to the
// spooler. Scenarios are set before registration, and the fake's state is shared by both stages.
class PdfBoleto : public AmbientePlugBoleto {
protected:
    // Registers the titles in the fake service under their scenarios.
    void Registrar(const QString& titulos)
    {
        auto dados = Inclusao(titulos);
        IncluirBoletosPlugBoleto(dados.get(), Mensagens().get());
        // The inclusion's requests and dialogs are dropped, so index 0 and the dialog counts below
        // refer to the PDF stage. The history is not cleared: its inclusion line stays in front.
        Servico.Pedidos.clear();
        Dialogos.Clear();
    }
    int Boletos(int titulo) const
    {
        // Counts rows instead of testing for one, so that a duplicate shows up as 2.
        return Db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)).toInt();
    }
    QByteArray Blob(int titulo) const
    {
        // The blob travels as hex text because Scalar returns text, in which raw PDF bytes might
        // not survive. It expects the title to have a single row.
        return QByteArray::fromHex(Db.Scalar(QStringLiteral("SELECT HEX(BOLETO_IMPRESSO) FROM KORVU_FIN.TITULO_RECEBER_BOLETO"
                                                            " WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)).toLatin1());
    }
};

TEST_F(PdfBoleto, PdfDoBoletoRegistradoGravadoNoTitulo)
{
    Registrar(QStringLiteral("2501"));
    auto pdf = Pdf(QStringLiteral("2501"));
    SolicitarPDFBoleto(pdf.get(), QStringLiteral("Segunda via pedida pelo cliente"));
    // Consultation first, then the print request, whose answer carries the protocol prot-1 that
    // the last call puts in its path.
    EXPECT_EQ(Servico.Ordem(), (QStringList{QStringLiteral("GET /api/v1/boletos"), QStringLiteral("POST /api/v1/boletos/impressao/lote"),
                                            QStringLiteral("GET /api/v1/boletos/impressao/lote/prot-1")}));
    // The fetch goes to the print port, while the history below shows the consultation going to
    // the registration address.
    EXPECT_EQ(Servico.Pedidos[2].Porta, Servico.PortaImpressao);
    EXPECT_EQ(QJsonDocument::fromJson(Servico.Pedidos[1].Corpo).object(),
              (QJsonObject{{QStringLiteral("TipoImpressao"), 0}, {QStringLiteral("Boletos"), QJsonArray{QStringLiteral("pb-81001")}}}));
    // The parsed comparison above ignores key order and spacing; this one fixes the exact bytes
    // sent.
    EXPECT_EQ(Servico.Pedidos[1].Corpo, "{\"TipoImpressao\":0,\"Boletos\":[\"pb-81001\"]}");
    // The next two selects have no WHERE clause and count on this being the only row in the table.
    ASSERT_EQ(Boletos(2501), 1);
    // The name is made of the clock's date, day first, and the boleto's identifier.
    EXPECT_EQ(Db.Scalar(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU_FIN.TITULO_RECEBER_BOLETO")), u"pb_14-12-2026_pb-81001.pdf");
    EXPECT_EQ(Db.Scalar(QStringLiteral("SELECT ORIGEM || '|' || VALOR_BOLETO || '|' || JUSTIFICATIVA FROM KORVU_FIN.TITULO_RECEBER_BOLETO")),
              u"M|1234.5|Segunda via pedida pelo cliente");
    EXPECT_EQ(Blob(2501), Servico.PdfDe({QStringLiteral("pb-81001")}));
    const auto h = Historicos(2501);
    ASSERT_EQ(h.size(), 2);  // the inclusion, then the PDF
    EXPECT_EQ(h[1].Resultado, u"Sucesso");
    EXPECT_EQ(h[1].Envio, Servico.BaseRegistro() + QStringLiteral("/api/v1/boletos?IdIntegracao=pb-81001"));
    EXPECT_TRUE(h[1].Retorno.contains(QLatin1String("prot-1")));
    EXPECT_TRUE(Dialogos.Shown().isEmpty());
}

// A registration run twice (the same day, or the next) asks the PDF again: the title keeps one
// row for its one boleto, with the last PDF.
TEST_F(PdfBoleto, UmBoletoPedidoDuasVezesFicaNumaSoLinha)
{
    Registrar(QStringLiteral("2501"));
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QStringLiteral("Primeira via"));
    ASSERT_EQ(Boletos(2501), 1);
    // Kept to show that the later requests update this row: a delete and a new insert would change
    // the identifier.
    const QString id = Db.Scalar(QStringLiteral("SELECT ID_TITULO_RECEBER_BOLETO FROM KORVU_FIN.TITULO_RECEBER_BOLETO"));
    Registrar(QStringLiteral("2501"));  // the consultation finds it: nothing is included again
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QStringLiteral("Segunda via"));
    // With the clock a day ahead the file name changes, yet the row must be found again. The name
    // therefore can't be what identifies it.
    SetRelogioPlugBoleto([] { return QDate(2026, 12, 15); });
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QStringLiteral("Terceira via"));
    ASSERT_EQ(Boletos(2501), 1);
    EXPECT_EQ(Db.Scalar(QStringLiteral("SELECT ID_TITULO_RECEBER_BOLETO || '|' || NOME_ARQUIVO || '|' || JUSTIFICATIVA"
                                       " FROM KORVU_FIN.TITULO_RECEBER_BOLETO")),
              id + QStringLiteral("|pb_15-12-2026_pb-81001.pdf|Terceira via"));
    EXPECT_EQ(Blob(2501), Servico.PdfDe({QStringLiteral("pb-81001")}));
    // A boleto stored by hand (another origin) is another row, left alone.
    Db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER,"
                           " NOME_ARQUIVO, ORIGEM) VALUES (9999, 2501, 'pb_01-01-2026_pb-81001.pdf', 'B')"));
    // The hand-stored row names the same boleto and differs in its origin, B instead of M. The
    // count stays at 2: the M row is reused once more and no third one appears.
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QString());
    EXPECT_EQ(Boletos(2501), 2);
}

TEST_F(PdfBoleto, EmProcessamentoOPdfEPedidoDeNovoAteFicarPronto)
{
    Servico.Cenarios.insert(QStringLiteral("81001"), CenarioPlugBoleto::Processando);
    Registrar(QStringLiteral("2501"));
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QString());
    // The fetch is repeated while the service answers that it is still processing, and stops once
    // the PDF arrives, here on the third call.
    EXPECT_EQ(Servico.PedidosPara(QStringLiteral("GET"), QStringLiteral("/api/v1/boletos/impressao/lote/")).size(), 3);
    EXPECT_EQ(Boletos(2501), 1);
    EXPECT_TRUE(Blob(2501).startsWith("%PDF-"));
    const auto h = Historicos(2501);
    EXPECT_EQ(h.last().Resultado, u"Sucesso");
    // The message about processing remains in the history line even though its result is Sucesso.
    EXPECT_EQ(h.last().Mensagem, u"Impressão em processamento");
}

TEST_F(PdfBoleto, PdfQueNuncaFicaProntoTemEsperaLimitada)
{
    Servico.Cenarios.insert(QStringLiteral("81001"), CenarioPlugBoleto::PdfNunca);
    Registrar(QStringLiteral("2501"));
    Dialogos.SetAcknowledgeOkOnly(true);
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QString());
    // Four fetches are the limit. After them the request ends as an error, with one dialog and
    // nothing stored.
    EXPECT_EQ(Servico.PedidosPara(QStringLiteral("GET"), QStringLiteral("/api/v1/boletos/impressao/lote/")).size(), 4);
    EXPECT_EQ(Boletos(2501), 0);
    EXPECT_EQ(Historicos(2501).last().Resultado, u"Erro");
    ASSERT_EQ(Dialogos.Shown().size(), 1);
    EXPECT_TRUE(Dialogos.Shown()[0].Text.contains(QStringLiteral("não ficou pronto"))) << Dialogos.Shown()[0].Text.toStdString();
    // The boleto is still registered, so its identifier stays and the PDF can be asked for again
    // later.
    EXPECT_EQ(Id(2501), u"pb-81001");
}

TEST_F(PdfBoleto, BoletoEmFalhaEDescartadoEOTituloFicaSemIdentificador)
{
    Servico.Cenarios.insert(QStringLiteral("81001"), CenarioPlugBoleto::Falha);
    Registrar(QStringLiteral("2501"));
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QString());
    // The consultation already reports the failure, so a discard takes the place of the print
    // request. Clearing the identifier then lets the title be included again after its data is
    // corrected.
    EXPECT_EQ(Servico.Ordem(), (QStringList{QStringLiteral("GET /api/v1/boletos"), QStringLiteral("POST /api/v1/boletos/descarta/lote")}));
    EXPECT_EQ(Id(2501), u"");
    EXPECT_EQ(Boletos(2501), 0);
    ASSERT_EQ(Dialogos.Shown().size(), 1);
    EXPECT_EQ(Dialogos.Shown()[0].Text, u"Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
    // This path writes the result in lower case, unlike the Erro of the other failures, and the
    // comparison is case-sensitive.
    EXPECT_EQ(Historicos(2501).last().Resultado, u"erro");
    EXPECT_EQ(Historicos(2501).last().Mensagem, u"Boleto em situação de Falha");
}

TEST_F(PdfBoleto, RespostaDaImpressaoSemDadosEErroEOIdentificadorFica)
{
    Servico.Cenarios.insert(QStringLiteral("81001"), CenarioPlugBoleto::ImpressaoSemDados);
    Servico.Cenarios.insert(QStringLiteral("81002"), CenarioPlugBoleto::Sucesso);
    // The failing title comes first, so the PDF stored for 2502 proves that the loop carries on
    // after an error.
    Registrar(QStringLiteral("2501,2502"));
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501,2502")).get(), QString());
    EXPECT_EQ(Id(2501), u"pb-81001");  // kept: a new inclusion would register it twice
    EXPECT_EQ(Boletos(2501), 0);
    EXPECT_EQ(Boletos(2502), 1);  // the next title goes on
    EXPECT_EQ(Historicos(2501).last().Resultado, u"Erro");
    EXPECT_EQ(Historicos(2501).last().Mensagem, u"Atenção boleto não processado! Objeto _dados não encontrado");
    // The service's own answer is kept in the history beside the fixed message, which doesn't
    // quote it.
    EXPECT_TRUE(Historicos(2501).last().Retorno.contains(QStringLiteral("Solicitação recebida"))) << Historicos(2501).last().Retorno.toStdString();
    ASSERT_EQ(Dialogos.Shown().size(), 1);
    EXPECT_EQ(Dialogos.Shown()[0].Type, mtError);
}

TEST_F(PdfBoleto, IdentificadorDesconhecidoNaoEContadoComoSucesso)
{
    // The identifier is written straight to the title, without registration, so the fake service
    // has no boleto for it.
    Db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'pb-sumiu' WHERE SEQUENCIAL_TITULO_RECEBER = 2501"));
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QString());
    // The consultation is the only request: with nothing found there is nothing to print or
    // discard.
    EXPECT_EQ(Servico.Ordem(), QStringList{QStringLiteral("GET /api/v1/boletos")});
    EXPECT_EQ(Historicos(2501).last().Resultado, u"Erro");
    ASSERT_EQ(Dialogos.Shown().size(), 1);
    EXPECT_TRUE(Dialogos.Shown()[0].Text.contains(QLatin1String("pb-sumiu")));
}

TEST_F(PdfBoleto, FalhaAoGravarOPdfFicaComoErroNoHistorico)
{
    Registrar(QStringLiteral("2501"));
    // Renamed after registration so that the service's part succeeds and just the storing fails.
    // The name is restored before Boletos() reads the table.
    Db.Exec(QStringLiteral("ALTER TABLE KORVU_FIN.TITULO_RECEBER_BOLETO RENAME TO TRB_FORA"));
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QString());
    Db.Exec(QStringLiteral("ALTER TABLE KORVU_FIN.TRB_FORA RENAME TO TITULO_RECEBER_BOLETO"));
    EXPECT_EQ(Boletos(2501), 0);
    EXPECT_EQ(Historicos(2501).last().Resultado, u"Erro");
    EXPECT_EQ(Historicos(2501).last().Mensagem, u"O PDF do boleto não pôde ser gravado no título.");
    EXPECT_EQ(Dialogos.Shown().size(), 1);  // the database's text
}

TEST_F(PdfBoleto, IdentificadorComCaracteresEspeciaisNaURLENoNomeDoArquivo)
{
    Servico.Cenarios.insert(QStringLiteral("81001"), CenarioPlugBoleto::IdEstranho);
    Registrar(QStringLiteral("2501"));
    // Holds characters with a meaning in a URL or a path: a space, slashes, two dots, an
    // ampersand, an equals sign and a non-ASCII letter.
    const QString id = QStringLiteral("pb 81001/../ç&x=1");
    EXPECT_EQ(Id(2501), id);
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QString());
    ASSERT_FALSE(Servico.Pedidos.isEmpty());
    // Percent-encoding goes byte by byte over UTF-8, so ç gives %C3%A7. A bare & would end the
    // parameter and cut the identifier at "ç".
    EXPECT_EQ(Servico.Pedidos[0].Consulta, u"IdIntegracao=pb%2081001%2F..%2F%C3%A7%26x%3D1");
    // The space, the slashes, ç, & and = are dropped and the dots stay, giving pb81001..x1. With
    // no slash left, the two dots can't lead to a parent folder.
    EXPECT_EQ(Db.Scalar(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU_FIN.TITULO_RECEBER_BOLETO")), u"pb_14-12-2026_pb81001..x1.pdf");
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("../a b/C-d_e.pdf")), u"..abC-d_e.pdf");
}

TEST_F(PdfBoleto, ImpressaoDeUmConjuntoDeTitulos)
{
    Servico.Cenarios.insert(QStringLiteral("81003"), CenarioPlugBoleto::Falha);
    Registrar(QStringLiteral("2501,2502,2503"));
    const QString arquivo = QDir(BolPastaPDF()).filePath(QStringLiteral("VORLANZAPlugBoleto.pdf"));
    // A file left by an earlier run would otherwise satisfy the read below.
    QFile::remove(arquivo);
    // 2504 was not registered and adds no identifier to the consultation, which lists the other
    // three.
    ImprimirBoletosPlugBoleto(Pdf(QStringLiteral("2501,2502,2503,2504")).get());
    ASSERT_GE(Servico.Pedidos.size(), 3);
    // One consultation covers the set. The commas between identifiers are separators and stay
    // unencoded.
    EXPECT_EQ(Servico.Pedidos[0].Consulta, u"IdIntegracao=pb-81001,pb-81002,pb-81003");
    // The failed boleto stays out of the print.
    EXPECT_EQ(Servico.Pedidos[1].Corpo, "{\"TipoImpressao\":0,\"Boletos\":[\"pb-81001\",\"pb-81002\"]}");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One PDF holds both boletos, in the order of the titles.
    EXPECT_EQ(f.readAll(), Servico.PdfDe({QStringLiteral("pb-81001"), QStringLiteral("pb-81002")}));
    // The payers' data is readable by this user only.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // Sent to the spooler, which took it.
    EXPECT_EQ(Programas.Chamadas(QStringLiteral("lp")), QStringList{QStringLiteral("-- ") + QFileInfo(arquivo).absoluteFilePath()});
}

// A spooler that refuses the print (no such printer): the set is reported as not printed, with
// the spooler's reason, never as printed.
TEST_F(PdfBoleto, ImpressaoRecusadaPelaImpressoraEDitaComOMotivo)
{
    Registrar(QStringLiteral("2501"));
    // Replaces lp with a script that writes its reason to the error output and exits with 1, so
    // both the exit code and that text must be picked up.
    Programas.Cria(QStringLiteral("lp"), "echo 'lp: The printer or class does not exist.' >&2; exit 1");
    try {
        ImprimirBoletosPlugBoleto(Pdf(QStringLiteral("2501")).get());
        // Reached when no exception comes, which would mean that the refusal was swallowed.
        ADD_FAILURE() << "reported as printed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("O PDF dos boletos não pôde ser enviado à impressora.\n"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("lp: The printer or class does not exist."))) << e.Message.toStdString();
    }
    // The refused print is not tried again.
    EXPECT_EQ(Programas.Chamadas(QStringLiteral("lp")).size(), 1);
}

TEST_F(PdfBoleto, RecusaDoServicoEAvisadaEmPortuguesComOStatusEAResposta)
{
    Servico.Cenarios.insert(QStringLiteral("81001"), CenarioPlugBoleto::Impressao500);
    Registrar(QStringLiteral("2501"));
    SolicitarPDFBoleto(Pdf(QStringLiteral("2501")).get(), QString());
    EXPECT_EQ(Boletos(2501), 0);
    ASSERT_EQ(Dialogos.Shown().size(), 1);
    const QString aviso = Dialogos.Shown()[0].Text;
    // Three pieces are checked separately: the opening, the status and the service's answer. The
    // text between the first two is left open.
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("O serviço de registro de boletos "))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("recusou a requisição (HTTP 500): "))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Não autorizado"))) << aviso.toStdString();
    EXPECT_EQ(Historicos(2501).constLast().Resultado, u"Erro");
}

struct CasoErroImpressao {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char* nome;
    CenarioPlugBoleto cenario;
};

// Adds GetParam() to the PDF fixture, so these cases use the same Registrar and fake service.
class ErroImpressaoConjunto : public PdfBoleto, public ::testing::WithParamInterface<CasoErroImpressao> {};

TEST_P(ErroImpressaoConjunto, TodoErroDeProtocoloEAvisadoEInterrompe)
{
    Servico.Cenarios.insert(QStringLiteral("81001"), GetParam().cenario);
    Registrar(QStringLiteral("2501"));
    // EAbort is the silent exception: the user has already been told by the dialog, and the
    // exception just stops the caller. SolicitarPDFBoleto, in contrast, returns normally after a
    // refusal.
    EXPECT_THROW(ImprimirBoletosPlugBoleto(Pdf(QStringLiteral("2501")).get()), EAbort);
    ASSERT_EQ(Dialogos.Shown().size(), 1);
    // The same text for the three statuses, with no HTTP code in it. The trailing space is part of
    // the comparison.
    EXPECT_EQ(Dialogos.Shown()[0].Text, u"Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
}

// The lambda names each case by its nome, so a failure reads status_404 instead of an index.
INSTANTIATE_TEST_SUITE_P(Status, ErroImpressaoConjunto,
                         ::testing::Values(CasoErroImpressao{"status_401", CenarioPlugBoleto::Impressao401},
                                           CasoErroImpressao{"status_404", CenarioPlugBoleto::Impressao404},
                                           CasoErroImpressao{"status_500", CenarioPlugBoleto::Impressao500}),
                         [](const ::testing::TestParamInfo<CasoErroImpressao>& i) { return std::string(i.param.nome); });

}  // namespace
