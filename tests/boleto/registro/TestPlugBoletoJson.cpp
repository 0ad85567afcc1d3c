// The JSON documents of the registration service: the boleto of a demo title key by key
// against a reviewed fixture, the value types, the message lines, the text utilities.

#include "boleto/issuing/plugboleto/TFMXUtils.h"
#include "boleto/issuing/plugboleto/U_DeDadosParaJSON.h"
#include "boleto/registro/AmbientePlugBoleto.h"
#include "platform/core/SysUtils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Reads one row of boleto parameters for title 2501 and checks the JSON made from it, as single
// values and as a whole document. SetUp adds an invoice, an order and a bank observation text
// around that title, and Parametros() opens the query whose column aliases the field definitions
// look up. Other tests hand text or a small row straight to the message and text helpers. The base
// SetUp has to run first, because the statements here build on its open database, its title and
// its client 501.
class JsonBoleto : public AmbientePlugBoleto {
protected:
    void SetUp() override
    {
        AmbientePlugBoleto::SetUp();
        // The relation row ties title 2501 to invoice 4410 and order 3377, which gives the note
        // and order markers something to find. The text also has accents, several full stops and a
        // marker followed by a stop.
        Db.Exec(QStringLiteral(R"(
            UPDATE KORVU_FIN.BANCO SET OBSERVACAO_BOLETO = 'Pedido <numero pedido>, nota <numero nota>. Não receber após 30 dias do vencimento.<valor abatimento> Multa de R$ <valor_multa> após o vencimento. <dias protesto>. Cliente <codigo cliente>' WHERE CODIGO_BANCO = 341;
            INSERT INTO KORVU_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE) VALUES (9001, 7, 4410, 501);
            INSERT INTO KORVU_VEN.PEDIDO (NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (3377, 7, 501);
            INSERT INTO KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_PEDIDO) VALUES (2501, 9001, 3377);
        )"));
    }

    // The boleto-parameter row of the demo title, with the columns the boleto dialog gives it.
    std::unique_ptr<TQuery> Parametros()
    {
        auto q = std::make_unique<TQuery>();
        // Many columns are constants, so the expected values don't depend on the client's record.
        // The types matter too: hibrido is the text 'true' and ID_ESPECIE_COBRANCA a number, and
        // TiposDosValores relies on both.
        q->SetSQLText(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO' LOCAL_PAGAMENTO, '12345' CONTA_CORRENTE_DEFAULT,"
            " '6' DIGITO_CONTA_CORRENTE_DEFAULT, 3 ID_ESPECIE_COBRANCA, 'CONV-3' ID_CONVENIO_PLUGBOLETO, '341' CODIGO_BANCO,"
            " '45723174000110' CNPJ_CLIENTE, 'contas@padariasaojoao.com.br' EMAIL_SACADO, C.BAIRRO, C.CEP, C.CIDADE,"
            " 'Loja 2' COMPLEMENTO_SACADO,"
            " 'Rua das Acácias 120' ENDERECO, 'Brasil' SacadoEnderecoPais, C.UF, C.RAZAO_SOCIAL NOME_CLIENTE, T.DATA_EMISSAO,"
            " T.DATA_VENCIMENTO, T.NUMERO_TITULO_BANCO, T.NUMERO_TITULO, T.VALOR, 'N' ACEITE_COBRANCA, '01' TituloDocEspecie,"
            " T.DATA_DESCONTO, T.DESCONTO, 1 TituloCodigoMulta, T.DATA_VENCIMENTO TituloDataMulta, 2 MULTA, '3' CODIGO_PROTESTO,"
            " 5 DIAS_PROTESTO, 'true' hibrido, 10.5 DESCONTO_ABATIMENTO, 24.69 VALOR_MULTA, '11222333000181' CNPJ"
            " FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER = 2501"));
        q->Open();
        return q;
    }
};

TEST_F(JsonBoleto, BoletoDoTituloDemoConfereChavePorChaveComOArquivoRevisado)
{
    QFile f(QStringLiteral(KORVU_TEST_DATA_DIR "/boleto-demo.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QPair<QString, QJsonValue>> esperado;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.trimmed().isEmpty())
            continue;
        const QList<QByteArray> partes = linha.split('\t');
        // A fixture line is a key, a tab and a JSON value. The value is wrapped in brackets
        // because a JSON text is parsed here as an array or object: 0 becomes [0], and element 0
        // is taken back out. Strings, nulls and numbers thus keep their type in the comparison.
        esperado.append({QString::fromUtf8(partes[0]), QJsonDocument::fromJson("[" + partes[1] + "]").array().at(0)});
    }
    // The document has 63 keys while ListaCamposBoleto() has 59 fields, so four keys come on top
    // of the list. A new field changes both counts and the fixture.
    ASSERT_EQ(esperado.size(), 63);

    auto dados = Parametros();
    auto msgs = Mensagens();
    const QList<TJSONObjetoOrdenado> objetos = MontarObjetosJSONBoletos(dados.get(), ListaCamposBoleto(), msgs.get());
    ASSERT_EQ(objetos.size(), 1);
    const auto& pares = objetos[0].Pares();
    // Has to stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(pares.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(esperado[i].first.toStdString());
        EXPECT_EQ(pares[i].first, esperado[i].first);
        EXPECT_EQ(pares[i].second, esperado[i].second) << QString::fromUtf8(QJsonDocument(QJsonArray{pares[i].second}).toJson()).toStdString();
    }
    // The text written is the same document, keys in the same order.
    const QByteArray texto = MontarJSONBoletos(dados.get(), ListaCamposBoleto(), msgs.get());
    // QJsonObject keeps one value per key and doesn't keep the written order. The size therefore
    // shows that no key is lost, and the order has to be checked on the raw bytes below.
    const QJsonObject lido = QJsonDocument::fromJson(texto).array().at(0).toObject();
    EXPECT_EQ(lido.size(), 63);
    qsizetype anterior = -1;
    for (const auto& e : esperado) {
        // The quotes and the colon keep a key from matching inside a longer one. A missing key
        // gives -1, which is never greater than the previous position, so absence fails the same
        // check as wrong order.
        const qsizetype pos = texto.indexOf("\"" + e.first.toUtf8() + "\":");
        EXPECT_GT(pos, anterior) << e.first.toStdString();
        anterior = pos;
        EXPECT_EQ(lido.value(e.first), e.second) << e.first.toStdString();
    }
}

TEST_F(JsonBoleto, ValorEmFormatoBrasileiroQualquerQueSejaOFormatoDaEstacao)
{
    // A reference to the shared settings, with a copy kept in antes. They are put back before the
    // check so that later tests don't inherit swapped separators, under which 1234.5 would read
    // 1,234.50.
    TFormatSettings& fs = FormatSettings();
    const TFormatSettings antes = fs;
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = u',';
    auto dados = Parametros();
    const QJsonValue v = ValorCampoJSON(*dados, TDeDadosParaJSON(QStringLiteral("VALOR"), QStringLiteral("TituloValor"), tpMoney));
    fs = antes;
    EXPECT_EQ(v.toString(), u"1.234,50");
}

TEST_F(JsonBoleto, TiposDosValores)
{
    auto dados = Parametros();
    const auto valor = [&](const char* coluna, TJSONTipoCampo tipo) {
        // The key "k" has no effect on the result, as only the value is returned.
        return ValorCampoJSON(*dados, TDeDadosParaJSON(QLatin1String(coluna), QStringLiteral("k"), tipo));
    };
    EXPECT_EQ(valor("DATA_EMISSAO", tpString), QJsonValue(QStringLiteral("01/12/2026")));
    EXPECT_EQ(valor("DATA_EMISSAO", tpDate), QJsonValue(QStringLiteral("01-12-2026")));
    EXPECT_EQ(valor("DATA_EMISSAO", tpDateTime), QJsonValue(QStringLiteral("01-12-2026T00:00:00.000")));
    // A discount date that is not set becomes JSON null, not an empty string.
    EXPECT_EQ(valor("DATA_DESCONTO", tpDate), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(valor("hibrido", tpBoolean), QJsonValue(true));
    EXPECT_EQ(valor("ID_ESPECIE_COBRANCA", tpInteger), QJsonValue(3));
    EXPECT_EQ(valor("ID_ESPECIE_COBRANCA", tpNumeric), QJsonValue(3));
    // tpNumeric depends on the content: the whole number 3 stays a JSON number, 24.69 becomes text
    // with a decimal comma, and a name gives undefined, which is distinct from null.
    EXPECT_EQ(valor("VALOR_MULTA", tpNumeric), QJsonValue(QStringLiteral("24,69")));
    EXPECT_TRUE(valor("NOME_CLIENTE", tpNumeric).isUndefined());
    // Absent columns: each type's empty value.
    EXPECT_EQ(valor("NAO_EXISTE", tpString), QJsonValue(QString()));
    EXPECT_EQ(valor("NAO_EXISTE", tpBoolean), QJsonValue(false));
    EXPECT_EQ(valor("NAO_EXISTE", tpDate), QJsonValue(QJsonValue::Null));
    // An absent money column gives the number 0, although a present one gives text such as
    // "1.234,50".
    EXPECT_EQ(valor("NAO_EXISTE", tpMoney), QJsonValue(0));
    EXPECT_EQ(ListaCamposBoleto().size(), 59u);
}

TEST_F(JsonBoleto, ImpressaoSemTipoDeImpressaoLevaZero)
{
    auto dados = Parametros();
    // Comparing the exact bytes also fixes the key order, the lack of spaces and the order of the
    // identifiers.
    EXPECT_EQ(MontarJSONImpressao(*dados, ListaCamposImpressao(), {QStringLiteral("a1"), QStringLiteral("b2")}),
              "{\"TipoImpressao\":0,\"Boletos\":[\"a1\",\"b2\"]}");
}

struct CasoMensagem {
    const char* nome;
    const char* texto;
    QStringList linhas;  // the non-empty lines, in order
};

TEST(LinhasMensagem, CortesPorPonto)
{
    const QString longa = QStringLiteral("Após o vencimento cobrar multa de dois por cento e juros de um por cento ao mês.");
    // Text after the last full stop is dropped, so "resto" disappears and a text without a stop
    // yields nothing. Line breaks are removed without a space in their place, hence "umcontinua".
    const CasoMensagem casos[] = {
        {"duas_frases_e_palavra_sem_ponto", "Primeira frase.  Segunda frase. resto", {"Primeira frase.", "Segunda frase."}},
        {"quebras_de_linha_removidas", "Linha um\r\ncontinua.\nOutra.", {"Linha umcontinua.", "Outra."}},
        {"sem_ponto", "Nenhum ponto aqui", {}},
        {"vazio", "   ", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList l = LinhasMensagemBoleto(QString::fromUtf8(c.texto));
        // Blank lines are taken out first, so these cases don't fix how many of them the function
        // returns.
        l.removeAll(QString());
        EXPECT_EQ(l, c.linhas);
    }
    const QStringList l = LinhasMensagemBoleto(longa);
    // A sentence longer than 70 characters is cut at 70. Removing accents swaps one character for
    // one, so the length stays 70 after it.
    EXPECT_EQ(l.value(0), TFMXUtils::RemoveAcento(longa.left(70)));
    EXPECT_EQ(l.value(0).size(), 70);
    EXPECT_TRUE(l.value(0).startsWith(QLatin1String("Apos o vencimento")));
    QStringList nove;
    for (int i = 1; i <= 9; ++i)
        nove << QStringLiteral("F%1.").arg(i);
    // Nine sentences go in and eight lines come out: F9. is dropped and F8. is the last.
    EXPECT_EQ(LinhasMensagemBoleto(nove.join(QString())).size(), 8);
    EXPECT_EQ(LinhasMensagemBoleto(nove.join(QString())).last(), u"F8.");
}

TEST_F(JsonBoleto, MarcadoresSemAbatimentoNemProtesto)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("SELECT 2501 SEQUENCIAL_TITULO_RECEBER, 0 DESCONTO_ABATIMENTO, 0 VALOR_MULTA, 0 DIAS_PROTESTO FROM DUAL"));
    q->Open();
    // A zero rebate and zero protest days erase their markers, leaving "AB" and "CD", while a zero
    // fine is still written as 0,00. The row has no client column, so 501 has to be found through
    // the title number.
    EXPECT_EQ(PreencherObservacaoBoleto(QStringLiteral("A<valor abatimento>B <valor_multa> C<dias protesto>D <codigo cliente>"), *q),
              u"AB 0,00 CD 501");
}

TEST(TFMXUtils, TextosDoServico)
{
    // The euro sign has no unaccented letter and becomes a question mark.
    EXPECT_EQ(TFMXUtils::RemoveAcento(QStringLiteral("Ação çÉ ü €")), u"Acao cE u ?");
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(QStringLiteral("caf\\u00e9 \\u20ac \\u00e9")), u"café € é");
    // An escape needs four hex digits; with two it is left as it was.
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(QStringLiteral("fim \\u00")), u"fim \\u00");
    // A round trip: it proves that the two functions are inverses for this text, not what the hex
    // looks like.
    EXPECT_EQ(TFMXUtils::HexToString(TFMXUtils::StringToHex(QStringLiteral("Korvu"))), u"Korvu");
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(QStringLiteral("\"a\",\"b\"")), u"a,b");
}

}  // namespace
