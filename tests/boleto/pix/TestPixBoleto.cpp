// The PIX methods of a boleto title against the fake PSP.
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/pix/UQrCode.h"
#include "boleto/pix/AmbientePix.h"
#include "boleto/pix/LeitorBRCode.h"
#include "platform/report/QRBarcodes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Starts each test with a title that is ready for a charge: payee, payer, credentials, due date
// and an amount of 1500.75. Tests then change only the fields they are about. GoogleTest builds a
// new fixture per test, so a stored txid or location does not pass from one to the next.
class PixBoleto : public AmbientePix {
protected:
    void SetUp() override
    {
        AmbientePix::SetUp();
        TEmissaoQrCode& e = Titulo.EmissaoQrCode;
        e.Gerar = 1;
        e.ChavePIX = QStringLiteral("11222333000181");
        e.RecebedorNome = QStringLiteral("Korvu Comércio Ltda");
        e.RecebedorCidade = QStringLiteral("São Paulo");
        e.RecebedorCEP = QStringLiteral("01310-100");
        e.RecebedorUF = QStringLiteral("SP");
        // With 0 the requests go to the sandbox paths; the production test sets 1, which also
        // brings in the client certificate.
        e.Ambiente = 0;
        e.TimeOut = 5000;
        e.CodigoBanco = 341;
        e.ClientID = QString::fromLatin1(ClientID);
        e.ClientSecret = QString::fromLatin1(ClientSecret);
        e.CompradorNome = QStringLiteral("José Antônio da Conceição");
        e.CompradorDocumento = QStringLiteral("529.982.247-25");
        e.Vencimento = QDate(2026, 12, 28);
        e.DiasPagarAposVenc = 30;
        e.ValorOriginal = Currency::FromCents(150075);
    }

    // A body that is not JSON gives an empty object here, so the comparison in the test fails
    // instead of the parsing.
    static QJsonObject Corpo(const PedidoPsp& p) { return QJsonDocument::fromJson(p.Corpo).object(); }

    TBolTitulo Titulo;
};

}  // namespace

TEST_F(PixBoleto, NoPixOrAnotherBankSendsNothing)
{
    // An old payload is planted first, so the empty result shows that the call clears it and does
    // not merely leave the field alone.
    Titulo.QRCodePix.QrCode = QStringLiteral("antigo");
    Titulo.EmissaoQrCode.Gerar = 0;
    EXPECT_TRUE(Titulo.GerarLocationPix().QrCode.isEmpty());
    Titulo.EmissaoQrCode.Gerar = 1;
    Titulo.EmissaoQrCode.CodigoBanco = 237;
    const TQrCodePIX& r = Titulo.GerarLocationPix();
    EXPECT_TRUE(r.QrCode.isEmpty());
    EXPECT_TRUE(r.idLocation.isEmpty());
    EXPECT_TRUE(Titulo.GerarCobrancaPix().QrCode.isEmpty());
    // The whole record is empty, so not even a token was asked for.
    EXPECT_TRUE(Psp.Pedidos.isEmpty());
}

TEST_F(PixBoleto, LocationCreatedThenReusedWithoutRequest)
{
    const TQrCodePIX& r = Titulo.GerarLocationPix();
    // 100 is the first id the fake PSP hands out; seeing it shows the id came from the service's
    // answer.
    ASSERT_EQ(r.idLocation, "100") << r.Erro.toStdString();
    EXPECT_TRUE(r.Location.startsWith(QStringLiteral("pix.exemplo.com.br/qr/v2/")));
    EXPECT_TRUE(r.IdTX.isEmpty());
    const BRCodeLido lido = LerBRCode(r.QrCode);
    ASSERT_TRUE(lido.Valido) << lido.Erro.toStdString();
    EXPECT_EQ(lido.Campos["01"], "12");
    EXPECT_EQ(lido.Campos["26.25"], r.Location);
    EXPECT_EQ(lido.Campos["59"], "Korvu Comercio Ltda");
    EXPECT_EQ(lido.Campos["60"], "Sao Paulo");
    EXPECT_EQ(lido.Campos["62.05"], "***");
    // The title does have an amount, but it is not written into a payload made from a location
    // alone.
    EXPECT_FALSE(lido.Campos.contains("54"));
    ASSERT_EQ(Psp.PedidosPara("/loc").size(), 1);
    // The body is compared byte for byte, including the blanks around the colon.
    EXPECT_EQ(Psp.PedidosPara("/loc")[0].Corpo, "{\"tipoCob\" : \"cob\"}");

    // The issuing side stores the identifiers and passes them back: no request the second time.
    const int antes = int(Psp.Pedidos.size());
    TBolTitulo outro;
    outro.EmissaoQrCode = Titulo.EmissaoQrCode;
    outro.EmissaoQrCode.idLocation = QStringLiteral("123");
    outro.EmissaoQrCode.Location = QStringLiteral("https://pix.itau.com.br/qr/v2/guardada");
    // The stored txid comes back in IdTX, yet object 62.05 of the rebuilt payload still has to be
    // the asterisks.
    outro.EmissaoQrCode.TXID = QStringLiteral("TXGUARDADO");
    const TQrCodePIX& g = outro.GerarLocationPix();
    EXPECT_EQ(Psp.Pedidos.size(), antes);
    EXPECT_EQ(g.idLocation, "123");
    EXPECT_EQ(g.IdTX, "TXGUARDADO");
    const BRCodeLido lidoG = LerBRCode(g.QrCode);
    ASSERT_TRUE(lidoG.Valido) << lidoG.Erro.toStdString();
    EXPECT_EQ(lidoG.Campos["26.25"], "pix.itau.com.br/qr/v2/guardada");
    EXPECT_EQ(lidoG.Campos["62.05"], "***");
}

TEST_F(PixBoleto, BankPayloadKeptWithoutByteOrderMark)
{
    const QString payload = QStringLiteral("00020101021226500014br.gov.bcb.pix2528pix.exemplo.com.br/qr/v2/abc5204000053039865802BR5913KORVU COMERCIO6009SAO PAULO62070503***6304ABCD");
    // The mark U+FEFF is put in front of the payload inside the JSON string, so it arrives as part
    // of the value and not at the start of the body. The result must be equal to the payload
    // without it.
    RespostaPsp r{201, {}, QStringLiteral(R"({"txid":"X","status":"ATIVA","loc":{"id":55,"location":"pix.exemplo.com.br/qr/v2/abc"},"pixCopiaECola":"%1"})")
                              .arg(QChar(0xFEFF) + payload).toUtf8()};
    Psp.Roteirizar("PUT", "/cobv/", r);
    const TQrCodePIX& q = Titulo.GerarCobrancaPix();
    EXPECT_EQ(q.QrCode, payload);
    // The id is a number in the JSON and is kept as text.
    EXPECT_EQ(q.idLocation, "55");
}

TEST_F(PixBoleto, ChargeWithDueDateCarriesPayerDiscountAndUtf8)
{
    struct Caso {
        const char* nome;
        // Given with punctuation; only the digits are sent, and they decide the field name: 11 go
        // out as "cpf", 14 as "cnpj".
        QString documento;
        // Modality 2 sends a list with the due date and the percentage, while modality 3 sends the
        // percentage alone, with no date.
        int descontoModalidade;
        QJsonObject devedor;
        QJsonObject desconto;
    };
    const QList<Caso> casos = {
        {"cpf com pontos, desconto até a data", "529.982.247-25", 2,
         {{"cpf", "52998224725"}, {"nome", "José Antônio da Conceição"}},
         {{"modalidade", 2}, {"descontoDataFixa", QJsonArray{QJsonObject{{"data", "2026-12-28"}, {"valorPerc", "5.00"}}}}}},
        {"cnpj, desconto por dia", "11.222.333/0001-81", 3,
         {{"cnpj", "11222333000181"}, {"nome", "José Antônio da Conceição"}},
         {{"modalidade", 3}, {"valorPerc", "5.00"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Psp.Pedidos.clear();
        // The title is shared by the cases. A txid left on it would make the call cancel that
        // charge first, and the PATCH would break the count of one request below.
        Titulo.EmissaoQrCode.TXID.clear();
        Titulo.EmissaoQrCode.CompradorDocumento = caso.documento;
        Titulo.EmissaoQrCode.DescontoModaliade = caso.descontoModalidade;
        Titulo.EmissaoQrCode.DescontoValorPerc = Currency::FromCents(500);
        Titulo.EmissaoQrCode.MultaModaliade = 2;
        Titulo.EmissaoQrCode.MultaValorPerc = Currency::FromCents(200);
        // With 0 the interest object goes out without a "modalidade" field and keeps only its
        // percentage: 33 becomes "0.33".
        Titulo.EmissaoQrCode.JurosModaliade = 0;
        Titulo.EmissaoQrCode.JurosValorPerc = Currency::FromCents(33);
        const TQrCodePIX& q = Titulo.GerarCobrancaPix();
        ASSERT_EQ(q.IdTX.size(), 32) << q.Erro.toStdString();
        const auto put = Psp.PedidosPara("/cobv/");
        ASSERT_EQ(put.size(), 1);
        EXPECT_EQ(put[0].Metodo, "PUT");
        EXPECT_EQ(put[0].Caminho, "/sandboxapi/pix_recebimentos_ext_v2/v2/cobv/" + q.IdTX);
        EXPECT_TRUE(put[0].Corpo.contains("Jos\xC3\xA9 Ant\xC3\xB4nio da Concei\xC3\xA7\xC3\xA3o"));  // UTF-8 on the wire
        const QJsonObject corpo = Corpo(put[0]);
        EXPECT_EQ(corpo["chave"].toString(), "11222333000181");
        EXPECT_EQ(corpo["calendario"].toObject(), (QJsonObject{{"dataDeVencimento", "2026-12-28"}, {"validadeAposVencimento", 30}}));
        // Whole objects are compared here and below, so a field too many fails just as a wrong
        // value does.
        EXPECT_EQ(corpo["devedor"].toObject(), caso.devedor);
        const QJsonObject valor = corpo["valor"].toObject();
        EXPECT_EQ(valor["original"].toString(), "1500.75");
        EXPECT_EQ(valor["multa"].toObject(), (QJsonObject{{"modalidade", 2}, {"valorPerc", "2.00"}}));
        EXPECT_EQ(valor["juros"].toObject(), (QJsonObject{{"valorPerc", "0.33"}}));
        EXPECT_EQ(valor["desconto"].toObject(), caso.desconto);
        const BRCodeLido lido = LerBRCode(q.QrCode);
        ASSERT_TRUE(lido.Valido) << lido.Erro.toStdString();
        EXPECT_EQ(lido.Campos["26.25"], q.Location);
    }
}

TEST_F(PixBoleto, PayerNameWithoutDocumentStopsBeforeAnyRequest)
{
    // Nothing is left of this document once the punctuation is gone, so it counts as missing while
    // the payer's name is still set. That pair is refused before a charge is sent.
    Titulo.EmissaoQrCode.CompradorDocumento = QStringLiteral(" - ");
    try {
        Titulo.GerarCobrancaPix();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
    }
    EXPECT_TRUE(Psp.PedidosPara("/cobv").isEmpty());
}

TEST_F(PixBoleto, EarlierChargeCancelledFirstAndAFailedCancellationStopsTheNewOne)
{
    const QString primeiro = Titulo.GerarCobrancaPix().IdTX;
    ASSERT_FALSE(primeiro.isEmpty());
    Titulo.EmissaoQrCode.TXID = primeiro;  // as the issuing side stores it
    // The first charge's requests are dropped, so the two counted below belong to the second call
    // alone.
    Psp.Pedidos.clear();
    const QString segundo = Titulo.GerarCobrancaPix().IdTX;
    auto cobv = Psp.PedidosPara("/cobv/");
    ASSERT_EQ(cobv.size(), 2);
    // The order matters: were the new charge made first, a failure in between would leave the
    // payer with two live charges for the same title.
    EXPECT_EQ(cobv[0].Metodo, "PATCH");
    EXPECT_TRUE(cobv[0].Caminho.endsWith("/cobv/" + primeiro));
    EXPECT_EQ(Corpo(cobv[0]), (QJsonObject{{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}}));
    EXPECT_EQ(cobv[1].Metodo, "PUT");
    EXPECT_TRUE(cobv[1].Caminho.endsWith("/cobv/" + segundo));
    EXPECT_NE(primeiro, segundo);

    // The bank does not know the earlier charge: no second live charge is made.
    Titulo.EmissaoQrCode.TXID = QStringLiteral("DESCONHECIDO00000000000000000000");
    Titulo.QRCodePix.QrCode = QStringLiteral("anterior");
    Psp.Pedidos.clear();
    try {
        Titulo.GerarCobrancaPix();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith("Não foi possível cancelar a cobrança PIX anterior deste boleto (txid DESCONHECIDO"))
            << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("HTTP 404 - Cobrança não encontrada")) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("A nova cobrança não foi gerada")) << e.Message.toStdString();
    }
    cobv = Psp.PedidosPara("/cobv/");
    // Only the PATCH went out; the PUT of a new charge did not follow it.
    ASSERT_EQ(cobv.size(), 1);
    EXPECT_EQ(cobv[0].Metodo, "PATCH");
    EXPECT_EQ(Titulo.EmissaoQrCode.TXID, "DESCONHECIDO00000000000000000000");  // kept for a later try
}

TEST_F(PixBoleto, ImmediateChargeReusedWhileActive)
{
    Titulo.EmissaoQrCode.TempoExpiracao = 3600;
    Titulo.EmissaoQrCode.AlterarValor = true;
    // Kept as a copy, so the later calls on the same title cannot alter what they are compared
    // with.
    const TQrCodePIX primeira = Titulo.GerarCobrancaImediataPix();
    ASSERT_EQ(primeira.IdTX.size(), 32) << primeira.Erro.toStdString();
    // The closing slash matters: "/cob/" does not match the "/cobv/" paths of charges with a due
    // date.
    const auto put = Psp.PedidosPara("/cob/");
    ASSERT_EQ(put.size(), 1);
    EXPECT_EQ(Corpo(put[0])["calendario"].toObject(), (QJsonObject{{"expiracao", 3600}}));
    EXPECT_EQ(Corpo(put[0])["valor"].toObject(), (QJsonObject{{"original", "1500.75"}, {"modalidadeAlteracao", 1}}));

    // Hands back the three identifiers of the first charge, which is what makes reuse possible.
    // The charge is not taken on trust: a GET asks for its status before the payload is rebuilt
    // from the stored location.
    Titulo.EmissaoQrCode.TXID = primeira.IdTX;
    Titulo.EmissaoQrCode.Location = primeira.Location;
    Titulo.EmissaoQrCode.idLocation = primeira.idLocation;
    Psp.Pedidos.clear();
    const TQrCodePIX reusada = Titulo.GerarCobrancaImediataPix();
    EXPECT_EQ(reusada.IdTX, primeira.IdTX);
    EXPECT_EQ(Psp.PedidosPara("/cob/").size(), 1);  // the GET only
    EXPECT_EQ(Psp.PedidosPara("/cob/")[0].Metodo, "GET");
    const BRCodeLido lido = LerBRCode(reusada.QrCode);
    ASSERT_TRUE(lido.Valido) << lido.Erro.toStdString();
    EXPECT_EQ(lido.Campos["26.25"], primeira.Location);

    // A charge already paid cannot be paid again, so this status must lead to a new txid. Two
    // requests are expected: the GET that finds it out and the PUT of the new charge.
    Psp.StatusCob[primeira.IdTX] = QStringLiteral("CONCLUIDA");
    Titulo.EmissaoQrCode.TXID = primeira.IdTX;
    Psp.Pedidos.clear();
    const TQrCodePIX nova = Titulo.GerarCobrancaImediataPix();
    EXPECT_NE(nova.IdTX, primeira.IdTX);
    ASSERT_EQ(Psp.PedidosPara("/cob/").size(), 2);
    EXPECT_EQ(Psp.PedidosPara("/cob/")[1].Metodo, "PUT");
}

TEST_F(PixBoleto, ConsultationOfAnImmediateChargeAndItsPayment)
{
    const TQrCodePIX cob = Titulo.GerarCobrancaImediataPix();
    // The consultation starts from the location id, so the fake PSP has to know which charge that
    // location belongs to; the txid found this way is expected in ConsultaJson.
    Psp.TxidLocation[cob.idLocation.toInt()] = cob.IdTX;
    Titulo.EmissaoQrCode.idLocation = cob.idLocation;

    std::unique_ptr<TConsultaImediata> ativa = Titulo.ConsultarCobrancaImediataTXId();
    EXPECT_EQ(ativa->ConsultaJson, cob.IdTX);
    EXPECT_EQ(ativa->QrCodePIX->idLocation, cob.idLocation);
    EXPECT_EQ(ativa->DadosPagamento->Status, "ATIVA");
    // An active charge has no payment yet: the amount is zero, the payment id is empty and the
    // date is invalid, without any of this being an error.
    EXPECT_EQ(ativa->DadosPagamento->Valor, Currency());
    EXPECT_TRUE(ativa->DadosPagamento->endToEndId.isEmpty());
    EXPECT_FALSE(ativa->DadosPagamento->DataHora.isValid());

    Psp.StatusCob[cob.IdTX] = QStringLiteral("CONCLUIDA");
    // Of the two payments only the first is reported: the amount expected is 1500.75, not the sum
    // of 1501.75.
    Psp.PixCob[cob.IdTX] = R"([{"endToEndId":"E60701190202612281200abcdef12345","valor":"1500.75","horario":"2026-12-28T12:00:05.000-03:00"},
                              {"endToEndId":"E2","valor":"1.00","horario":"2026-12-29T08:00:00Z"}])";
    std::unique_ptr<TConsultaImediata> paga = Titulo.ConsultarCobrancaImediataTXId();
    EXPECT_EQ(paga->DadosPagamento->Status, "CONCLUIDA");
    EXPECT_EQ(paga->DadosPagamento->endToEndId, "E60701190202612281200abcdef12345");
    EXPECT_EQ(paga->DadosPagamento->Valor, Currency::FromCents(150075));
    // Compared in UTC so that the offset has to be honoured: 12:00:05 at -03:00 is 15:00:05.
    EXPECT_EQ(paga->DadosPagamento->DataHora.toUTC(), QDateTime(QDate(2026, 12, 28), QTime(15, 0, 5), Qt::UTC));
    EXPECT_EQ(paga->CobCompleta["status"].toString(), "CONCLUIDA");
    EXPECT_TRUE(paga->RetornoJson.contains("E60701190202612281200abcdef12345"));
}

TEST_F(PixBoleto, ConsultationsSwallowFailures)
{
    // None of these can be a location id, so the call gives up before sending a request and still
    // clears the earlier payload.
    for (const QString& id : {QStringLiteral("abc"), QString(), QStringLiteral("0")}) {
        Titulo.QRCodePix.QrCode = QStringLiteral("anterior");
        Titulo.EmissaoQrCode.idLocation = id;
        EXPECT_TRUE(Titulo.ConsultarLocation().QrCode.isEmpty());
    }
    EXPECT_TRUE(Psp.Pedidos.isEmpty());

    SetDeploymentSetting("PIX_ITAU_PORTAL_URL", QString());  // an exception inside: swallowed
    Titulo.EmissaoQrCode.idLocation = QStringLiteral("100");
    EXPECT_TRUE(Titulo.ConsultarLocation().QrCode.isEmpty());
    // Swallowed does not mean lost: the text of the exception stays in Erro, the only place where
    // the caller can learn what went wrong.
    EXPECT_TRUE(Titulo.QRCodePix.Erro.contains("PIX_ITAU_PORTAL_URL"));
    EXPECT_NO_THROW(Titulo.ConsultarCobrancaImediataTXId());
}

TEST_F(PixBoleto, RefusedLocationLeavesNoPayloadAndSaysWhy)
{
    // Takes the place of the location service for one request. Status, title and detail of this
    // answer are joined into the single message compared below.
    Psp.Roteirizar("POST", "/v2/loc", RespostaPsp{403, {}, R"({"title":"Acesso negado","status":403,"detail":"Escopo payloadlocation.write ausente."})"});
    const TQrCodePIX& q = Titulo.GerarLocationPix();
    EXPECT_TRUE(q.QrCode.isEmpty());
    EXPECT_TRUE(q.idLocation.isEmpty());
    EXPECT_EQ(q.Erro, "O servidor PIX recusou a requisição (HTTP 403 - Acesso negado): Escopo payloadlocation.write ausente.");
}

TEST_F(PixBoleto, PayloadReadsBackFromTheQrImageWithoutByteOrderMark)
{
    // The name has exactly 25 characters, so it is folded but not cut.
    Titulo.EmissaoQrCode.RecebedorNome = QStringLiteral("Confeitaria Pão de Açúcar");
    const QString payload = Titulo.GerarLocationPix().QrCode;
    ASSERT_FALSE(payload.isEmpty());
    QTemporaryDir dir;
    const QString png = dir.filePath("pix.png");
    ASSERT_TRUE(TQRQrCode::Imagem(payload.toUtf8(), 4, 4).save(png));
    QProcess zbar;
    // The image is decoded by zbarimg, a separate program that has to be installed. With --raw it
    // prints the content without the symbol type in front, and binary mode keeps it from
    // converting the bytes.
    zbar.start("zbarimg", {"--raw", "-q", "-Sbinary", png});
    ASSERT_TRUE(zbar.waitForFinished(20000));
    QByteArray lido = zbar.readAllStandardOutput();
    // zbarimg may end its output with a line break, which is not part of the code; one is removed
    // and no more.
    if (lido.endsWith('\n'))
        lido.chop(1);
    EXPECT_FALSE(lido.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(lido), payload);
    const BRCodeLido r = LerBRCode(QString::fromUtf8(lido));
    ASSERT_TRUE(r.Valido) << r.Erro.toStdString();
    EXPECT_EQ(r.Campos["59"], "Confeitaria Pao de Acucar");
}

TEST_F(PixBoleto, ProductionUsesTheCompanyCertificateWithItsKeyPasswordFromTheSettings)
{
    const PkiTeste& pki = PkiTeste::Instancia();
    TEmissaoQrCode& e = Titulo.EmissaoQrCode;
    e.Ambiente = 1;
    e.ArqCertificado = pki.Cliente;
    // The client key is the encrypted copy, so it is of no use until a password is set. The first
    // attempt must fail before anything is sent.
    e.ArqChavePrivada = pki.ChaveClienteCifrada;
    try {
        Titulo.GerarLocationPix();
        ADD_FAILURE();
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message, "A chave privada do PIX está protegida por senha e nenhuma senha foi informada.");
    }
    EXPECT_TRUE(Psp.Pedidos.isEmpty());

    SetDeploymentSetting("PIX_KEY_PASSWORD", QString::fromLatin1(pki.SenhaChave));
    const TQrCodePIX& q = Titulo.GerarLocationPix();
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and the
    // password would stay set for the tests that follow.
    SetDeploymentSetting("PIX_KEY_PASSWORD", QString());
    ASSERT_FALSE(q.QrCode.isEmpty()) << q.Erro.toStdString();
    // The token comes first and the location second, and both connections have to present the
    // company's certificate.
    ASSERT_EQ(Psp.Pedidos.size(), 2);
    EXPECT_EQ(Psp.Pedidos[1].Porta, PortaApi);
    EXPECT_EQ(Psp.Pedidos[1].Caminho, "/pix_recebimentos/v2/loc");
    EXPECT_TRUE(Psp.Pedidos[0].CertificadoCliente);
    EXPECT_TRUE(Psp.Pedidos[1].CertificadoCliente);
}
