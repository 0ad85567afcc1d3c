// Boleto generation of receivables on the demo database: the run's decisions, the mapping's
// bank cases, one fresh engine title per receivable, the stored PDFs read back by zbarimg, the
// merge opened by qpdf, the queued e-mail, transactions, the range warning and the COM path.
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/cobranca/TBolCobranca.h"
#include "boleto/engine/forms/TBolFormulario.h"
#include "boleto/issuing/dialogs/ConsultasPlugBoleto.h"
#include "boleto/issuing/edoc/GeracaoBoletoHost.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/edoc/U_MensagemNossoNumero.h"
#include "boleto/issuing/plugboleto/U_DeDadosParaJSON.h"
#include "framework/ShowModal.h"
#include "platform/com/CobreBemX.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/CodigosBoletoTeste.h"
#include "support/FormScreenshot.h"
#include "support/ProgramasFalsos.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// --- The run's decision for one title --------------------------------------------------------

struct LinhaDecisao {
    const char* nome;
    TCondicaoTitulo c;
    bool listar, gerar, reenviar, email;
    TAcaoImpressao impressao;
};

TCondicaoTitulo cond(const char* origem, const char* operacao, bool regerar, bool existe, bool somenteGerado, bool fornecedor,
                     bool naoEmite, int apenasSeNaoExistir, bool enviar = true)
{
    TCondicaoTitulo c;
    c.Origem = QString::fromLatin1(origem);
    c.Operacao = QString::fromLatin1(operacao);
    c.Regerar = regerar;
    c.ExisteBoleto = existe;
    c.SomenteGerado = somenteGerado;
    c.CodigoFornecedor = fornecedor;
    c.NaoEmiteFaturamento = naoEmite;
    c.EnviaApenasSeNaoExistir = apenasSeNaoExistir;
    c.Enviar = enviar;
    return c;
}

TEST(GeracaoBoleto, DecisaoDeCadaTituloDaExecucao)
{
    using A = TAcaoImpressao;
    const LinhaDecisao linhas[] = {
        // name, (origin, operation, regenerate, stored, only-generated, supplier, no-boleto, only-if-absent, send)
        {"manual regenerates a stored boleto", cond("M", "V", true, true, false, false, false, 0), true, true, false, true, A::Liga},
        {"manual new title", cond("M", "V", true, false, false, false, false, 0), true, true, false, true, A::Liga},
        {"stored reused, not regenerated", cond("M", "V", false, true, false, false, false, 0), true, false, false, true, A::Liga},
        {"stored reused and e-mailed again with N", cond("M", "N", false, true, false, false, false, 0), true, false, true, true, A::Liga},
        {"supplier code: never regenerated", cond("M", "N", true, true, false, true, false, 0), true, false, true, true, A::Liga},
        {"supplier code without stored boleto: generated", cond("M", "V", true, false, false, true, false, 0), true, true, false, true, A::Liga},
        {"only generated, none stored: left out", cond("A", "I", false, false, true, false, false, 0), false, false, false, true, A::Liga},
        {"only generated, stored: reused", cond("A", "I", false, true, true, false, false, 0), true, false, false, true, A::Liga},
        {"only generated but regenerate", cond("M", "V", true, false, true, false, false, 0), true, true, false, true, A::Liga},
        {"invoice run, species without boleto", cond("A", "N", false, false, false, false, true, 0), false, true, false, false, A::Mantem},
        {"species without boleto, not sending", cond("A", "N", false, false, false, false, true, 0, false), true, true, false, false, A::Liga},
        {"species without boleto, manual run", cond("M", "V", false, false, false, false, true, 0), true, true, false, true, A::Liga},
        {"send only if absent, stored", cond("A", "N", false, true, false, false, false, 1), false, false, true, true, A::Desliga},
        {"send only if absent, not stored", cond("A", "N", false, false, false, false, false, 1), true, true, false, true, A::Liga},
    };
    for (const LinhaDecisao& l : linhas) {
        SCOPED_TRACE(l.nome);
        const TDecisaoTitulo d = DecidirTitulo(l.c);
        EXPECT_EQ(d.Listar, l.listar);
        EXPECT_EQ(d.Gerar, l.gerar);
        EXPECT_EQ(d.ReenviarGravado, l.reenviar);
        EXPECT_EQ(d.EnviarEmail, l.email);
        EXPECT_EQ(int(d.Impressao), int(l.impressao));
    }
}

// --- Pieces of the mapping that depend on the bank ------------------------------------------

TEST(GeracaoBoleto, CarteiraECodigoDoBanco)
{
    const struct { int banco; QVariant impressao; const char* carteira; int registrada, tipo; const char* metodo; const char* esperada; } linhas[] = {
        {741, QVariant(), "09", 1, 0, "", "19"},
        {741, QStringLiteral("09"), "09", 1, 0, "", "19"},
        {399, QStringLiteral("1"), "1", 1, 0, "", "CSB"},
        {399, QStringLiteral("1"), "1", 0, 0, "", "CNR"},
        {399, QStringLiteral("1"), "1", 1, 2, "", "1"},
        {399, QVariant(), "1", 0, 3, "", "CNR"},
        {453, QVariant(), "5", 1, 0, "", "CS-46"},
        {422, QVariant(), "5", 1, 0, "METODO_H", "02"},
        {422, QVariant(), "5", 1, 0, "METODO_B", "5"},
        {237, QStringLiteral("09"), "9", 1, 0, "", "09"},
        {237, QVariant(), "9", 1, 0, "", "9"},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(l.banco).arg(QLatin1String(l.carteira)).toStdString());
        EXPECT_EQ(CarteiraBoleto(l.banco, l.impressao, QString::fromLatin1(l.carteira), l.registrada, l.tipo, QString::fromLatin1(l.metodo)),
                  QString::fromLatin1(l.esperada));
    }
    EXPECT_EQ(CodigoBancoBoleto(741), QStringLiteral("237"));
    EXPECT_EQ(CodigoBancoBoleto(107), QStringLiteral("237"));
    EXPECT_EQ(CodigoBancoBoleto(1), QStringLiteral("1"));
}

// The charge stays payable for whole days to the due date plus two, and at least one day.
TEST(GeracaoBoleto, ExpiracaoDoPixNuncaZeraParaTituloVencido)
{
    const QDateTime agora(QDate(2027, 1, 10), QTime(10, 0));
    EXPECT_EQ(TempoExpiracaoPix(agora, QDate(2027, 1, 13)), 345600);  // 2 whole days + 2
    EXPECT_EQ(TempoExpiracaoPix(agora, QDate(2027, 1, 10)), 172800);  // 0 + 2
    EXPECT_EQ(TempoExpiracaoPix(agora, QDate(2027, 1, 9)), 86400);    // -1,4 days truncated to -1, + 2
    EXPECT_EQ(TempoExpiracaoPix(agora, QDate(2027, 1, 5)), 86400);    // overdue: one day, never zero or negative
    EXPECT_EQ(TempoExpiracaoPix(agora, QDate(2026, 12, 1)), 86400);
}

TEST(GeracaoBoleto, LinhasDeInstrucaoENomesDeArquivo)
{
    const QStringList semPonto = LinhasInstrucaoBoleto(QStringLiteral("Nao receber apos o vencimento"), {QStringLiteral("x")});
    EXPECT_EQ(semPonto, QStringList(8, QString()));
    const QStringList duas = LinhasInstrucaoBoleto(QStringLiteral("Desconto ate 10/01/2027.\r\n Multa de 2,00%. resto"), {});
    EXPECT_EQ(duas.value(0), QStringLiteral("Desconto ate 10/01/2027."));
    EXPECT_EQ(duas.value(1), QStringLiteral("Multa de 2,00%."));
    EXPECT_EQ(duas.value(2), QString());
    const QStringList instrucoes = LinhasInstrucaoBoleto(QString(), {QString(80, u'a'), QStringLiteral("b")});
    EXPECT_EQ(instrucoes.value(0).size(), 70);
    EXPECT_EQ(instrucoes.value(1), QStringLiteral("b"));
    EXPECT_EQ(instrucoes.size(), 8);

    EXPECT_EQ(NomeArquivoPdfSeguro(QStringLiteral("../../etc/passwd")), QStringLiteral("etcpasswd.pdf"));
    EXPECT_EQ(NomeArquivoPdfSeguro(QStringLiteral("Tit 12/3;rm -rf ~.pdf")), QStringLiteral("Tit123rm-rf.pdf"));
    EXPECT_EQ(NomeArquivoPdfSeguro(QStringLiteral("Tit1010.PDF")), QStringLiteral("Tit1010.PDF"));
    EXPECT_EQ(NomeArquivoPdfSeguro(QStringLiteral("ção")), QStringLiteral("o.pdf"));
    EXPECT_EQ(FormataDocumentoAvalista(QStringLiteral("45.678.912/0001-55")), QStringLiteral("45678912000155"));
    EXPECT_EQ(FormataDocumentoAvalista(QStringLiteral("sem")), QStringLiteral("000000000000000"));
    // A CPF (11 digits with right check digits) stays a CPF; 11 digits that are no CPF are a CNPJ
    // written without its leading zeros.
    EXPECT_EQ(FormataDocumentoAvalista(QStringLiteral("529.982.247-25")), QStringLiteral("52998224725"));
    EXPECT_EQ(FormataDocumentoAvalista(QStringLiteral("52998224724")), QStringLiteral("00052998224724"));
}

// --- Runs on the demo database ---------------------------------------------------------------

// What the engine title of one receivable held when its PDF was written.
struct Retrato {
    QString banco, local, codigoCedente, parcela, carteira, sacadoDoc, avalista, avalistaDoc, enderecoCedente, codigoBarra, linha;
    bool sete = false;
    TTipoInscricao tipo = tiOutro;
    TEspecieDocumento especie = edRecibo;
    Currency desconto, mora;
};

class GeracaoBoletoDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), pasta.filePath(QStringLiteral("boletos")));
        dialogos.SetAcknowledgeOkOnly(false);
    }
    void TearDown() override { SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), QString()); }

    std::unique_ptr<TF_eDocImpressaoBoleto> Form()
    {
        auto f = std::make_unique<TF_eDocImpressaoBoleto>();
        f->ImpressaoBoletoPelaTelaTituloReceber = true;
        f->Imprimir = 0;
        f->AbrirArquivo = [this](const QString& c, bool imprimir) {
            abertos << (imprimir ? QStringLiteral("imprime:") : QStringLiteral("abre:")) + c;
            return true;
        };
        f->AoPreencherBoleto = [this](TBolTitulo& t) {
            Retrato r;
            r.banco = t.Cedente.ContaBancaria.Banco.Codigo();
            r.local = t.LocalPagamento;
            r.codigoCedente = t.Cedente.CodigoCedente;
            r.sete = t.Cedente.Cedente7posicoes;
            r.parcela = t.Parcela;
            r.carteira = t.Carteira;
            r.tipo = t.Sacado.TipoInscricao;
            r.sacadoDoc = t.Sacado.NumeroCPFCGC;
            r.avalista = t.SacadoAvalista.Nome;
            r.avalistaDoc = t.SacadoAvalista.NumeroCPFCGC;
            r.enderecoCedente = t.Cedente.EnderecoCedente;
            r.especie = t.EspecieDocumento;
            r.desconto = t.ValorDesconto;
            r.mora = t.ValorMoraJuros;
            const TBolCobCodBar cb = t.CodigoBarra();
            r.codigoBarra = cb.Codigo;
            r.linha = cb.LinhaDigitavel();
            retratos << r;
        };
        return f;
    }
    void Titulos(const QList<int>& seqs)
    {
        LimpaClausulaIn(10);
        for (int s : seqs)
            InsereClausulaIn(10, double(s));
    }
    bool Gera(TF_eDocImpressaoBoleto& f, const QString& operacao = QStringLiteral("V"), bool regerar = true)
    {
        return f.GerarBoleto(QStringLiteral("M"), operacao, 0, QDate(2026, 12, 16), QStringLiteral("teste"), regerar, true, false, false);
    }

    TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    QList<Retrato> retratos;
    QStringList abertos;
};

const QList<int> kDemo = {2401, 2402, 2403, 2404, 2405, 2406, 2407};

// Each bank's special case of the mapping, in one run over the seven demo receivables: the
// Bradesco title's guarantor, payee address and discount reach no other title.
TEST_F(GeracaoBoletoDemo, MapeamentoDeCadaBancoComTituloNovoPorRecebivel)
{
    Titulos(kDemo);
    auto f = Form();
    ASSERT_TRUE(Gera(*f));
    ASSERT_EQ(retratos.size(), 7);
    const struct { const char* banco; const char* local; const char* cedente; bool sete; const char* parcela; const char* carteira;
                   TTipoInscricao tipo; const char* doc; const char* avalista; TEspecieDocumento especie; qint64 descontoCentavos; } esperado[] = {
        {"001", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", "087654321", false, "1", "18", tiPessoaFisica, "12345678909", "", edDuplicataMercantil, 0},
        {"104", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", "000123456", false, "1", "14", tiPessoaJuridica, "12345678000195", "", edDuplicataMercantil, 0},
        {"237", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", "000056789", false, "1", "09", tiPessoaJuridica, "98765432000198",
         "Korvu Participações S.A.", edDuplicataMercantil, 9781},
        {"341", "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ", "000012345", false, "2", "109", tiPessoaJuridica, "74185296000107", "", edDuplicataMercantil, 0},
        {"033", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", "1234567", false, "1", "101", tiPessoaJuridica, "36925814000184", "",
         edDuplicataMercantialIndicacao, 0},
        {"756", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", "000012345", false, "001", "1", tiPessoaJuridica, "85296371000115", "", edDuplicataMercantil, 0},
        {"748", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", "000012345", false, "1", "1", tiPessoaFisica, "98765432100", "", edDuplicataMercantil, 1000},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(esperado[i].banco);
        const Retrato& r = retratos.at(i);
        EXPECT_EQ(r.banco, QString::fromLatin1(esperado[i].banco));
        EXPECT_EQ(r.local, QString::fromUtf8(esperado[i].local));
        EXPECT_EQ(r.codigoCedente, QString::fromLatin1(esperado[i].cedente));
        EXPECT_EQ(r.sete, esperado[i].sete);
        EXPECT_EQ(r.parcela, QString::fromLatin1(esperado[i].parcela));
        EXPECT_EQ(r.carteira, QString::fromLatin1(esperado[i].carteira));
        EXPECT_EQ(r.tipo, esperado[i].tipo);
        EXPECT_EQ(r.sacadoDoc, QString::fromLatin1(esperado[i].doc));
        EXPECT_EQ(r.avalista, QString::fromUtf8(esperado[i].avalista));
        EXPECT_EQ(r.especie, esperado[i].especie);
        EXPECT_EQ(r.desconto, Currency::FromCents(esperado[i].descontoCentavos));
        EXPECT_EQ(r.enderecoCedente.isEmpty(), i != 2);
    }
    // The guarantor's document as 14 digits; interest as a percentage of the value (0,0333% a day).
    EXPECT_EQ(retratos.at(2).avalistaDoc, QStringLiteral("45678912000155"));
    EXPECT_EQ(retratos.at(2).mora, Currency::FromRaw(16285));  // 4.890,50 x 0,0333 / 100 = 1,6285
}

QString Executa(const QString& programa, const QStringList& args, int* codigo = nullptr)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    if (codigo)
        *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each stored PDF, read back from its row, carries the barcode the engine computed; the title
// got the typeable line; the run's merge is one file qpdf opens with every page; every customer
// got an e-mail queued with the stored PDF.
TEST_F(GeracaoBoletoDemo, PdfsGravadosLidosPeloZbarMescladosEEnviados)
{
    Titulos(kDemo);
    auto f = Form();
    ASSERT_TRUE(Gera(*f));
    ASSERT_EQ(retratos.size(), 7);
    ASSERT_EQ(f->BoletosGravados.size(), 7);
    QTemporaryDir tmp;
    int paginas = 0;
    for (int i = 0; i < 7; ++i) {
        const int seq = kDemo.at(i);
        SCOPED_TRACE(seq);
        const QString id = db.Scalar(QStringLiteral("SELECT MAX(ID_TITULO_RECEBER_BOLETO) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(seq));
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ORIGEM || '|' || JUSTIFICATIVA || '|' || USUARIO_CRIACAO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = %1").arg(id)),
                  QStringLiteral("M|teste|KORVU"));
        const QString pdf = tmp.filePath(QStringLiteral("%1.pdf").arg(seq));
        db.Exec(QStringLiteral("SELECT 1"));
        {
            // The row's bytes, written out as a reader of the table would.
            const QByteArray bytes =
                db.Bytes(QStringLiteral("SELECT BOLETO_IMPRESSO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = %1").arg(id));
            QFile out(pdf);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        Executa(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"), pdf, tmp.filePath(QString::number(seq))});
        const QString png = tmp.filePath(QStringLiteral("%1-1.png").arg(seq));
        ASSERT_TRUE(QFile::exists(png));
        const QString lido = Executa(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Si25.enable"), png});
        EXPECT_TRUE(lido.split(u'\n').contains(retratos.at(i).codigoBarra)) << lido.toStdString();
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(seq)),
                  retratos.at(i).linha);
        paginas += Executa(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf}).trimmed().toInt();

        // The payee's CNPJ, formatted, beside its name on the payer's receipt and on the
        // compensation sheet; nowhere as bare digits.
        const QString digitos = db.Scalar(QStringLiteral("SELECT E.CNPJ FROM KORVU_FIS.EMPRESA E JOIN KORVU_FIN.TITULO_RECEBER T"
                                                         " ON T.CODIGO_EMPRESA_LOCAL = E.CODIGO_EMPRESA WHERE T.SEQUENCIAL_TITULO_RECEBER = %1").arg(seq));
        ASSERT_EQ(digitos.size(), 14);
        const QString cnpj = QStringLiteral("CNPJ:") + digitos.mid(0, 2) + u'.' + digitos.mid(2, 3) + u'.' + digitos.mid(5, 3) + u'/'
                             + digitos.mid(8, 4) + u'-' + digitos.mid(12, 2);
        QString texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        texto.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_GE(texto.count(cnpj), 2) << texto.toStdString();
        EXPECT_FALSE(texto.contains(digitos)) << texto.toStdString();
        const qsizetype onde = texto.indexOf(cnpj);
        EXPECT_TRUE(onde > 0 && texto.at(onde - 1).isLetter()) << texto.toStdString();  // right after the name

        // The e-mail: to the customer's financial address, with the stored PDF attached.
        const QString notificacao = db.Scalar(QStringLiteral("SELECT MAX(ID_NOTIFICACAO) FROM KORVU.NOTIFICACAO WHERE CHAVE = '%1' AND TABELA = 'KORVU_FIN.TITULO_RECEBER'").arg(seq));
        ASSERT_FALSE(notificacao.isEmpty());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DESTINATARIO FROM KORVU.NOTIFICACAO WHERE ID_NOTIFICACAO = %1").arg(notificacao)),
                  QStringLiteral("financeiro.%1@clientes-demo.com.br").arg(seq));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ASSUNTO FROM KORVU.NOTIFICACAO WHERE ID_NOTIFICACAO = %1").arg(notificacao)),
                  QStringLiteral("Boleto da nota %1 - Korvu Demonstração Indústria e Comércio Ltda").arg(10000 + seq));
        EXPECT_EQ(db.Bytes(QStringLiteral("SELECT ANEXO FROM KORVU.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = %1").arg(notificacao)),
                  db.Bytes(QStringLiteral("SELECT BOLETO_IMPRESSO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = %1").arg(id)));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = %1").arg(notificacao)),
                  db.Scalar(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = %1").arg(id)));
    }
    ASSERT_FALSE(f->ArquivoMesclado.isEmpty());
    EXPECT_EQ(abertos, QStringList{QStringLiteral("abre:") + f->ArquivoMesclado});
    int codigo = -1;
    Executa(QStringLiteral("qpdf"), {QStringLiteral("--check"), f->ArquivoMesclado}, &codigo);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(Executa(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), f->ArquivoMesclado}).trimmed().toInt(), paginas);
    // Stored and merged PDFs stay in the user's private folder.
    EXPECT_EQ(QFileInfo(f->ArquivoMesclado).absolutePath(), QDir(pasta.filePath(QStringLiteral("boletos"))).absolutePath());
    EXPECT_EQ(QFile::permissions(f->ArquivoMesclado) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // Another run merges under a name of its own: the first run's merge is left as it was, so
    // two runs at once never print each other's boletos.
    const QString primeiro = f->ArquivoMesclado;
    auto le = [](const QString& caminho) {
        QFile a(caminho);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    };
    const QByteArray antes = le(primeiro);
    ASSERT_TRUE(f->ImprimeBoletosGerados(QStringList{f->BoletosGravados.first()}));
    EXPECT_NE(f->ArquivoMesclado, primeiro);
    EXPECT_EQ(le(primeiro), antes);
    EXPECT_EQ(Executa(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), f->ArquivoMesclado}).trimmed().toInt(), 1);
}

// --- Every bank of the engine's table, from an account of its own -----------------------------

// The check digits the banks publish, written here apart from the engine. Modulo 11: the digits
// weighted 2, 3, ... `base`, 2, ... from the right, the sum's remainder by 11.
int Resto11(const QString& digitos, int base)
{
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == base ? 2 : peso + 1;
    }
    return soma % 11;
}
// 11 less the remainder; 0 when that is 10 or 11.
QString Dv11(const QString& digitos, int base = 9)
{
    const int r = Resto11(digitos, base);
    return QString::number(r < 2 ? 0 : 11 - r);
}
// Bradesco's and its partners': weights 2 to 7, remainder 1 gives "P", 0 gives "0".
QString Dv11P(const QString& digitos)
{
    const int r = Resto11(digitos, 7);
    return r == 1 ? QStringLiteral("P") : QString::number(r == 0 ? 0 : 11 - r);
}
QString Dv10(const QString& digitos) { return QString::number(Dv10Teste(digitos)); }
// The last n characters, zeros on the left.
QString Z(const QString& texto, int n) { return texto.right(n).rightJustified(n, u'0'); }

// One collecting account per bank. Agency and account digits are the banks' own where the bank
// publishes a rule (Banco do Brasil 1234-3 / 12345-5, Caixa 5678-8, Bradesco 1234-3 / 56789-2,
// Itaú 0057 / 12345-7, Santander 13001234-2); the payee code 12345-6, counter at 41.
struct TContaBanco {
    int banco;
    const char* nome;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    const char* carteira;  // the species' portfolio (demo portfolios: 18, 14, 09, 109, 101, 1)
};
const TContaBanco kContasBancos[] = {
    {1, "Banco do Brasil S.A.", "1234", "3", "12345", "5", "18"},
    {4, "Banco do Nordeste do Brasil S.A.", "1234", "3", "56789", "0", "09"},
    {21, "Banestes S.A.", "1234", "3", "56789", "0", "09"},
    {33, "Banco Santander (Brasil) S.A.", "3456", "", "13001234", "2", "101"},
    {94, "Banco Finaxis S.A.", "1234", "3", "56789", "0", "09"},
    {104, "Caixa Econômica Federal", "1234", "", "5678", "8", "14"},
    {133, "Cresol Confederação", "1234", "3", "56789", "0", "09"},
    {208, "Banco BTG Pactual S.A.", "1234", "3", "56789", "0", "09"},
    {212, "Banco Original S.A.", "1234", "3", "56789", "0", "09"},
    {224, "Banco Fibra S.A.", "1234", "3", "56789", "0", "09"},
    {237, "Banco Bradesco S.A.", "1234", "3", "56789", "2", "09"},
    {246, "Banco ABC Brasil S.A.", "1234", "3", "56789", "0", "09"},
    {274, "BMP Sociedade de Crédito", "1234", "3", "56789", "0", "09"},
    {275, "Banco Real S.A.", "1234", "3", "56789", "0", "09"},
    {329, "QI Sociedade de Crédito Direto S.A.", "1234", "3", "56789", "0", "09"},
    {336, "Banco C6 S.A.", "1234", "3", "56789", "0", "09"},
    {341, "Itaú Unibanco S.A.", "0057", "", "12345", "7", "109"},
    {347, "Banco Sudameris Brasil S.A.", "1234", "3", "56789", "0", "09"},
    {356, "Banco Real ABN AMRO", "1234", "3", "56789", "0", "09"},
    {399, "HSBC Bank Brasil S.A.", "1234", "3", "56789", "0", "09"},
    {409, "Unibanco S.A.", "1234", "3", "56789", "0", "09"},
    {422, "Banco Safra S.A.", "1234", "3", "56789", "0", "09"},
    {453, "Banco Rural S.A.", "1234", "3", "56789", "0", "09"},
    {457, "UY3 Sociedade de Crédito Direto S.A.", "1234", "3", "56789", "0", "09"},
    {479, "Bank Boston", "1234", "3", "56789", "0", "09"},
    {594, "ASA Sociedade de Crédito Direto S.A.", "1234", "3", "56789", "0", "09"},
    {604, "Banco Industrial do Brasil S.A.", "1234", "3", "56789", "0", "09"},
    {637, "Banco Sofisa S.A.", "1234", "3", "56789", "0", "09"},
    {643, "Banco Pine S.A.", "1234", "3", "56789", "0", "09"},
    {653, "Banco Voiter S.A.", "1234", "3", "56789", "0", "09"},
    {707, "Banco Daycoval S.A.", "1234", "3", "56789", "0", "09"},
    {745, "Banco Citibank S.A.", "1234", "3", "56789", "0", "09"},
    {748, "Banco Cooperativo Sicredi S.A.", "1234", "3", "56789", "0", "1"},
    {756, "Banco Cooperativo do Brasil S.A. - Sicoob", "1234", "3", "56789", "0", "1"},
};

// What each bank's published layout makes of the 42nd number of the account above: the nosso
// número as the bank assigns it, the free field's positions (1 to 25) that carry it and its
// digit, and the nosso-número box of the printed form.
struct TEsperadoBanco {
    QString nosso;
    QList<QPair<int, QString>> campoLivre;
    QString impresso;
};

TEsperadoBanco EsperadoBanco(const TContaBanco& c, const QString& carteira)
{
    const int seq = 42;
    const QString ag = QString::fromLatin1(c.agencia), dag = QString::fromLatin1(c.digitoAgencia);
    const QString conta = QString::fromLatin1(c.conta);
    const QString c2 = Z(carteira, 2), c3 = Z(carteira, 3);
    const QString cedente = QStringLiteral("000012345"), digitoCedente = QStringLiteral("6");
    const QString n7 = Z(QString::number(seq), 7), n8 = Z(QString::number(seq), 8), n10 = Z(QString::number(seq), 10),
                  n11 = Z(QString::number(seq), 11), n13 = Z(QString::number(seq), 13);
    TEsperadoBanco e;
    QString dv;
    switch (c.banco) {
    case 1:  // the agreement of 7 digits, then 10 of sequence; no digit in the barcode
        e.nosso = QStringLiteral("1234567") + n10;
        dv = Dv11(e.nosso);
        e.campoLivre = {{1, QStringLiteral("000000") + e.nosso}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    case 4:
        e.nosso = n7;
        dv = Dv11(e.nosso);
        e.campoLivre = {{13, e.nosso + dv}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    case 21: {  // two digits, the second over the number and the first
        e.nosso = n8;
        const QString d1 = Dv11(e.nosso);
        dv = d1 + Dv11(e.nosso + d1, 10);
        e.campoLivre = {{1, e.nosso}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    }
    case 33:  // 12 digits
        e.nosso = Z(QString::number(seq), 12);
        dv = Dv11(e.nosso);
        e.campoLivre = {{9, e.nosso + dv}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    case 94:
        e.nosso = n10;
        dv = Dv11P(c2 + e.nosso);
        e.campoLivre = {{13, e.nosso}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    case 104:  // 1 registered, 4 issued by the beneficiary, 15 digits; interleaved in the barcode
        e.nosso = QStringLiteral("14") + Z(QString::number(seq), 15);
        dv = Dv11(e.nosso);
        e.campoLivre = {{8, e.nosso.mid(2, 3)}, {11, e.nosso.mid(0, 1)}, {12, e.nosso.mid(5, 3)}, {15, e.nosso.mid(1, 1)}, {16, e.nosso.mid(8, 9)}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    case 133: case 208: case 237: case 274: case 329: case 457:
        e.nosso = n11;
        dv = Dv11P(c2 + e.nosso);
        e.campoLivre = {{7, e.nosso}};
        e.impresso = (c.banco == 329 ? QString() : c2 + u'/') + e.nosso + u'-' + dv;
        break;
    case 212: case 224: case 246: case 594: case 604: case 637: case 643: case 707:
        e.nosso = n10;
        dv = Dv10(ag + c3 + e.nosso);
        e.campoLivre = {{15, e.nosso + dv}};
        if (c.banco == 594)
            e.impresso = u'0' + e.nosso + u'-' + dv;
        else if (c.banco == 643)
            e.impresso = ag + u'/' + c3 + u'/' + e.nosso + dv;
        else
            e.impresso = ag + (c.banco == 224 || c.banco == 637 ? QString() : dag) + u'/' + c3 + u'/' + e.nosso + u'-' + dv;
        break;
    case 275:
        e.nosso = n13;
        dv = Dv10(Z(e.nosso, 15) + ag + Z(conta, 7));
        e.campoLivre = {{13, e.nosso}};
        e.impresso = Z(e.nosso, 15) + u'-' + dv;
        break;
    case 336: {  // 11 less the remainder: 10 gives "P", 11 gives "0"
        e.nosso = n10;
        const int v = 11 - Resto11(c3 + e.nosso, 7);
        dv = v == 10 ? QStringLiteral("P") : QString::number(v == 11 ? 0 : v);
        e.campoLivre = {{13, e.nosso}};
        e.impresso = c3 + e.nosso + dv;
        break;
    }
    case 341:  // 8 digits; the digit over agency, account, portfolio and number
        e.nosso = n8;
        dv = Dv10(ag + Z(conta, 5) + c3 + e.nosso);
        e.campoLivre = {{4, e.nosso + dv}};
        e.impresso = c3 + u'/' + e.nosso + u'-' + dv;
        break;
    case 347:
        e.nosso = n13;
        e.campoLivre = {{13, e.nosso}};
        e.impresso = e.nosso;
        break;
    case 356:
        e.nosso = n7;
        e.campoLivre = {{13, Z(e.nosso, 13)}};
        e.impresso = e.nosso;
        break;
    case 399:  // registered: 10 digits, weights 2 to 7
        e.nosso = n10;
        dv = Dv11(e.nosso, 7);
        e.campoLivre = {{1, e.nosso + dv}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    case 409: {
        e.nosso = n10;
        const QString d1 = Dv11(e.nosso);
        e.campoLivre = {{14, e.nosso + d1}};
        e.impresso = QStringLiteral("1/") + e.nosso + d1 + u'/' + Dv11(u'1' + e.nosso + d1);
        break;
    }
    case 422: {  // Safra: remainder 0 gives 1, 1 gives 0
        e.nosso = n8;
        const int r = Resto11(e.nosso, 9);
        dv = QString::number(r == 0 ? 1 : r == 1 ? 0 : 11 - r);
        e.campoLivre = {{16, e.nosso + dv}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    }
    case 453: {  // weights 0 1 9 7 3 from the left over agency, contract (12 1234567 8) and number
        e.nosso = n7;
        const QString chave = ag + QStringLiteral("12") + QStringLiteral("1234567") + QStringLiteral("8") + e.nosso;
        const QString pesos = QStringLiteral("019731973197319731973");
        int soma = 0;
        for (int i = 0; i < 21; ++i)
            soma += chave.at(i).digitValue() * pesos.at(i).digitValue();
        const int d = soma % 10;
        dv = QString::number(d == 0 ? 0 : 10 - d);
        e.campoLivre = {{15, e.nosso + dv}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    }
    case 479:
        e.nosso = n8;
        dv = Dv11(e.nosso);
        e.campoLivre = {{10, Z(e.nosso, 14) + dv}};
        e.impresso = e.nosso + u'-' + dv;  // behind blanks
        break;
    case 653:
        e.nosso = n8;
        e.campoLivre = {{6, e.nosso}};
        e.impresso = e.nosso;
        break;
    case 745:
        e.nosso = n11;
        dv = Dv11(e.nosso);
        e.campoLivre = {{14, e.nosso + dv}};
        e.impresso = Z(e.nosso, 10) + u'-' + dv;
        break;
    case 748:  // year of issue (2026), byte 2, 5 digits; the digit over agency, post 02 and payee
        e.nosso = QStringLiteral("26") + u'2' + Z(QString::number(seq), 5);
        dv = Dv11(ag + QStringLiteral("02") + Z(cedente, 5) + e.nosso);
        e.campoLivre = {{3, e.nosso + dv}};
        e.impresso = e.nosso.left(2) + u'/' + e.nosso.mid(2) + u'-' + dv;
        break;
    case 756: {  // weights 3 1 9 7 from the left over agency, payee code and digit, number
        e.nosso = n7;
        const QString chave = ag + Z(cedente + digitoCedente, 10) + e.nosso;
        const int pesos[] = {3, 1, 9, 7};
        int soma = 0;
        for (int i = 0; i < 21; ++i)
            soma += chave.at(i).digitValue() * pesos[i % 4];
        const int d = 11 - soma % 11;
        dv = QString::number(d > 9 ? 0 : d);
        e.campoLivre = {{15, e.nosso + dv}};
        e.impresso = e.nosso + u'-' + dv;
        break;
    }
    default:
        ADD_FAILURE() << "banco sem regra no teste: " << c.banco;
    }
    return e;
}

// The PDF stored in the title's boleto row, written out into `pasta` as a reader of the table would.
QString PdfGravado(TestDatabase& db, int titulo, const QTemporaryDir& pasta)
{
    const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(titulo));
    QFile out(pdf);
    if (out.open(QIODevice::WriteOnly))
        out.write(db.Bytes(QStringLiteral("SELECT BOLETO_IMPRESSO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)));
    return pdf;
}

// The 44-digit barcode of the bank zbar reads on the PDF's first page rendered at 200 dpi; empty
// when it reads none.
QString BarrasLidas(const QString& pdf, const QString& banco)
{
    const QString base = pdf.chopped(4);
    Executa(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"), pdf, base});
    QString barras;
    for (const QString& l : Executa(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Si25.enable"),
                                                                 base + QStringLiteral("-1.png")}).split(u'\n'))
        if (l.size() == 44 && l.startsWith(banco))
            barras = l;
    return barras;
}

// The PDF's text as pdftotext lays it out, without any blank.
QString TextoSemEspacos(const QString& pdf)
{
    QString texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    texto.remove(QRegularExpression(QStringLiteral("\\s")));
    return texto;
}

// A title of every bank of the engine's table, issued from an account of that bank through the
// real mapping: the nosso número the database drew is the bank's, and the same digits stand in
// the barcode zbar reads from the stored PDF (its check digit, factor and amount by the FEBRABAN
// rule), in the form's nosso-número box (pdftotext), in the collection files of the banks that
// write them (Itaú and Voiter CNAB 400, Caixa CNAB 240 and 400) and in the registration body.
TEST_F(GeracaoBoletoDemo, NossoNumeroDeCadaBancoNoBoletoNosArquivosENoRegistro)
{
    QList<int> titulos;
    for (const TContaBanco& c : kContasBancos) {
        const int seq = 6000 + c.banco;
        titulos << seq;
        if (db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(c.banco)) == u"0")
            db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (%1, '%2')").arg(c.banco).arg(QString::fromUtf8(c.nome)));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C', NUMERO_DOCUMENTO_BOLETO = 'T',"
                               " LOCAL_PAGAMENTO = 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO' WHERE CODIGO_BANCO = %1").arg(c.banco));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, POSTO_AGENCIA, NOME)"
                               " VALUES (%1, %2, '%3', %4, '02', 'Agência %3')")
                    .arg(seq).arg(c.banco).arg(QLatin1String(c.agencia))
                    .arg(*c.digitoAgencia ? QStringLiteral("'%1'").arg(QLatin1String(c.digitoAgencia)) : QStringLiteral("NULL")));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,"
                               " DIGITO_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME, ATIVA, SEQUENCIAL_AGENCIA, NUMERO_BOLETO, CODIGO_CEDENTE,"
                               " DIGITO_CEDENTE, CODIGO_EMPRESA_BANCO, IDENTIFICACAO_EMPRESA_COBRANCA, ACEITE_COBRANCA, NOSSO_NUMERO_INI,"
                               " NOSSO_NUMERO_FIM, IMPRIME_DIGITO_VERIFICADOR)"
                               " VALUES (%1, 1, %2, '%3', %4, '%5', '%6', 'Korvu Demonstração Indústria e Comércio Ltda', 1, %1, 41, '12345',"
                               " '6', %7, '00001212345678', 'N', 1, 99999, 1)")
                    .arg(seq).arg(c.banco).arg(QLatin1String(c.agencia))
                    .arg(*c.digitoAgencia ? QStringLiteral("'%1'").arg(QLatin1String(c.digitoAgencia)) : QStringLiteral("NULL"))
                    .arg(QLatin1String(c.conta), QLatin1String(c.digitoConta),
                         c.banco == 1     ? QStringLiteral("'1234567'")     // Banco do Brasil's agreement
                         : c.banco == 653 ? QStringLiteral("'87654321'")    // Voiter's company code
                         : c.banco == 745 ? QStringLiteral("'123456789'")   // Citibank's account code
                                          : QStringLiteral("NULL")));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA, IMPRESSAO_VENCIMENTO_FAT,"
                               " NAO_EMITE_BOLETO_FATURAMENTO, MULTA, TIPO_IDENTIFICADOR_BOLETO, COBRANCA_REGISTRADA, PERCENTUAL_MORA_DIARIA)"
                               " VALUES (%1, 'Cobrança %2', 'CO', '%3', 'V', 0, 2, 4, 1, 0.0333)")
                    .arg(seq).arg(c.banco).arg(QLatin1String(c.carteira)));
        // Collection parameters of registration: the registration body is built for the title.
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, TIPO_COBRANCA_CONTA,"
                               " QR_CODE_GERAR) VALUES (1, %1, %1, 'P', 0)").arg(seq));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
                               " NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DESCONTO, MORA_DIARIA, CODIGO_BANCO,"
                               " SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, PARCELA, SITUACAO_APROVACAO, SITUACAO)"
                               " VALUES (%1, 1, 1, 2402, '%1/1', '2026-12-10', '2027-01-20', '2027-01-20', 1234.56, 0, 0.0333, %2,"
                               " %1, %1, 1, 'A', 'A')").arg(seq).arg(c.banco));
    }
    Titulos(titulos);
    auto f = Form();
    // The engine's titles as the form filled them, for the collection files.
    TBolCobranca itau, voiter, caixa240, caixa400;
    const auto anterior = f->AoPreencherBoleto;
    f->AoPreencherBoleto = [&](TBolTitulo& t) {
        anterior(t);
        const QString banco = t.Cedente.ContaBancaria.Banco.Codigo();
        if (banco == u"341")
            itau.Titulos.Add(t);
        else if (banco == u"653")
            voiter.Titulos.Add(t);
        else if (banco == u"104") {
            caixa240.Titulos.Add(t);
            caixa400.Titulos.Add(t);
        }
    };
    ASSERT_TRUE(Gera(*f)) << f->MotivosNaoGerados.join(u'\n').toStdString();
    ASSERT_EQ(retratos.size(), int(std::size(kContasBancos)));

    QTemporaryDir tmp;
    QMap<int, TEsperadoBanco> esperados;
    for (const TContaBanco& c : kContasBancos) {
        const int seq = 6000 + c.banco;
        const QString codigo = QStringLiteral("%1").arg(c.banco, 3, 10, QLatin1Char('0'));
        SCOPED_TRACE(codigo.toStdString());
        const QString carteira = db.Scalar(QStringLiteral("SELECT COALESCE(NULLIF(CARTEIRA_IMPRESSAO, ''), CODIGO_CARTEIRA) FROM KORVU_FIN.CARTEIRA WHERE CODIGO_CARTEIRA = '%1'")
                                               .arg(QLatin1String(c.carteira)));
        const TEsperadoBanco e = EsperadoBanco(c, carteira);
        esperados.insert(c.banco, e);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(seq)), e.nosso);

        // The barcode as zbar reads it from the stored PDF.
        const QString pdf = PdfGravado(db, seq, tmp);
        const QString barras = BarrasLidas(pdf, codigo);
        ASSERT_EQ(barras.size(), 44) << "sem código de barras no PDF";
        const QString livre = barras.mid(19, 25);
        EXPECT_EQ(barras, BarrasBoletoTeste(codigo, FatorVencimentoTeste(QDate(2027, 1, 20)), 123456, livre));
        for (const auto& [posicao, digitos] : e.campoLivre)
            EXPECT_EQ(livre.mid(posicao - 1, digitos.size()), digitos) << "campo livre " << livre.toStdString() << " posição " << posicao;

        // The form's nosso-número box.
        const QString texto = TextoSemEspacos(pdf);
        EXPECT_TRUE(texto.contains(e.impresso)) << e.impresso.toStdString() << "\n" << texto.toStdString();

        // The registration body.
        auto registro = NovaConsultaParametrosPlugBoleto(f->sql_boleto_laser);
        registro->ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(seq);
        registro->ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
        registro->ParamByName(QStringLiteral("DATA_BASE")).Value = QDate(2026, 12, 16);
        registro->Open();
        auto mensagens = NovaConsultaObsBanco();
        const QList<TJSONObjetoOrdenado> corpo = MontarObjetosJSONBoletos(registro.get(), ListaCamposBoleto(), mensagens.get());
        ASSERT_EQ(corpo.size(), 1);
        EXPECT_EQ(corpo.first().Value(QStringLiteral("TituloNossoNumero")).toString(), e.nosso);
    }

    // The collection files of the banks that write them: the detail's nosso número (Itaú and
    // Voiter 63-70; Caixa's 17 digits in segment P at 41-57 and in the CNAB 400 detail at 56-72
    // with its digit at 73, wider than Caixa's own tables, as the README says).
    const auto remessa = [&tmp](TBolCobranca& c, const char* nome) {
        c.NomeArquivo = tmp.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(c.GerarRemessa()) << nome;
        QFile a(c.NomeArquivo);
        EXPECT_TRUE(a.open(QIODevice::ReadOnly)) << nome;
        return QString::fromLatin1(a.readAll()).split(QStringLiteral("\r\n"));
    };
    const QStringList linhasItau = remessa(itau, "itau.rem");
    ASSERT_GE(linhasItau.size(), 3);
    EXPECT_EQ(linhasItau.at(1).mid(62, 8), esperados.value(341).nosso);
    const QStringList linhasVoiter = remessa(voiter, "voiter.rem");
    ASSERT_GE(linhasVoiter.size(), 3);
    EXPECT_EQ(linhasVoiter.at(1).mid(62, 8), esperados.value(653).nosso);
    caixa240.LayoutArquivo = laCNAB240;
    const QStringList linhas240 = remessa(caixa240, "caixa240.rem");
    ASSERT_GE(linhas240.size(), 5);
    EXPECT_EQ(linhas240.at(2).mid(13, 1), u"P");
    EXPECT_EQ(linhas240.at(2).mid(40, 17), esperados.value(104).nosso);
    caixa400.LayoutArquivo = laCNAB400;
    const QStringList linhas400 = remessa(caixa400, "caixa400.rem");
    ASSERT_GE(linhas400.size(), 3);
    const QString nossoCaixa = esperados.value(104).nosso;
    EXPECT_EQ(linhas400.at(1).mid(55, 18), nossoCaixa + Dv11(nossoCaixa));
}

// The payee's agency and code as each demo boleto prints them ("Agência/Código do Beneficiário")
// are those its barcode carries, read by zbar from the stored PDF, with the digit the barcode
// carries or, where it carries none, the one the bank's published rule gives: the payer and the
// payer's bank see one account. Banco do Brasil: modulo 11, weights 2 to 9 from the right, 10
// written X. Bradesco: modulo 11, weights 2 to 7 (2 to 5 for the agency), a remainder of 1 is P.
// Caixa: the payee code's digit in the barcode, modulo 11 of its six digits. Itaú: the barcode's
// agency-account digit, modulo 10 of agency and account.
TEST_F(GeracaoBoletoDemo, CodigoDoBeneficiarioImpressoEODoCodigoDeBarras)
{
    Titulos(kDemo);
    auto f = Form();
    ASSERT_TRUE(Gera(*f));
    const auto dvBB = [](const QString& d) {
        const int v = 11 - Resto11(d, 9);
        return v == 10 ? QStringLiteral("X") : QString::number(v == 11 ? 0 : v);
    };
    const auto dvBradesco = [](const QString& d, int base) {
        const int r = Resto11(d, base);
        return r == 1 ? QStringLiteral("P") : QString::number(r == 0 ? 0 : 11 - r);
    };
    QTemporaryDir tmp;
    const struct { int titulo; const char* banco; } casos[] = {{2401, "001"}, {2402, "104"}, {2403, "237"}, {2404, "341"},
                                                             {2405, "033"}, {2406, "756"}, {2407, "748"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        const QString pdf = PdfGravado(db, c.titulo, tmp);
        const QString barras = BarrasLidas(pdf, QLatin1String(c.banco));
        ASSERT_EQ(barras.size(), 44) << "sem código de barras no PDF";
        const QString livre = barras.mid(19, 25);
        const auto pos = [&livre](int de, int n) { return livre.mid(de - 1, n); };  // positions 1 to 25
        QString impresso;
        switch (QString::fromLatin1(c.banco).toInt()) {
        case 1:  // agreement of six digits: agency at 12, the account that is the payee code at 16
            impresso = pos(12, 4) + u'-' + dvBB(pos(12, 4)) + u'/' + pos(16, 8) + u'-' + dvBB(pos(16, 8));
            break;
        case 104:  // the payee code at 1 and its digit at 7; the agency is not in the barcode
            EXPECT_EQ(pos(7, 1), Dv11(pos(1, 6)));
            impresso = QStringLiteral("1234/") + pos(1, 6) + u'-' + pos(7, 1);
            break;
        case 237:  // agency at 1, the account at 18, printed as the mapping's nine digits
            impresso = pos(1, 4) + u'-' + dvBradesco(pos(1, 4), 5) + u'/' + Z(pos(18, 7), 9) + u'-' + dvBradesco(pos(18, 7), 7);
            break;
        case 341:  // agency at 13, account at 17, their digit at 22
            EXPECT_EQ(pos(22, 1), Dv10(pos(13, 4) + pos(17, 5)));
            impresso = pos(13, 4) + u'/' + pos(17, 5) + u'-' + pos(22, 1);
            break;
        case 33:  // the payee code at 2; the agency is not in the barcode
            impresso = QStringLiteral("3456/") + pos(2, 7);
            break;
        case 756:  // agency at 2, payee code at 8 and its digit at 14
            impresso = pos(2, 4) + u'/' + pos(8, 6) + pos(14, 1);
            break;
        case 748:  // agency at 12, post at 16, payee code at 18
            impresso = pos(12, 4) + u'.' + pos(16, 2) + u'.' + pos(18, 5);
            break;
        }
        const QString texto = TextoSemEspacos(pdf);
        EXPECT_TRUE(texto.contains(impresso)) << impresso.toStdString() << "\n" << texto.toStdString();
    }
}

// A stored boleto is reused without regenerating and e-mailed again with "N"; its extracted
// copy takes only a safe name in the private folder, whatever the row's name holds.
TEST_F(GeracaoBoletoDemo, BoletoGravadoReaproveitadoComNomeSeguro)
{
    Titulos({2404});
    auto f = Form();
    ASSERT_TRUE(Gera(*f));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = '../../x/;evil name' WHERE SEQUENCIAL_TITULO_RECEBER = 2404"));
    const QString notificacoes = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU.NOTIFICACAO"));
    retratos.clear();
    abertos.clear();
    ASSERT_TRUE(Gera(*f, QStringLiteral("N"), false));
    EXPECT_TRUE(retratos.isEmpty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 2404")), QStringLiteral("1"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU.NOTIFICACAO")).toInt(), notificacoes.toInt() + 1);
    const QString extraido = f->carregarBoleto(2404);
    EXPECT_EQ(QFileInfo(extraido).fileName(), QStringLiteral("evilname.pdf"));
    EXPECT_EQ(QFileInfo(extraido).absolutePath(), QDir(pasta.filePath(QStringLiteral("boletos"))).absolutePath());
    EXPECT_TRUE(f->carregarBoleto(2401).isEmpty());
    EXPECT_FALSE(f->ImprimeBoletoGerado(2401, true));
}

// The run commits no transaction it did not open: the caller's stays open and its rollback
// takes back everything, its own rows included.
TEST_F(GeracaoBoletoDemo, TransacaoDoChamadorNaoEConfirmada)
{
    Titulos({2401});
    auto f = Form();
    db.Database().StartTransaction();
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'MARCA' WHERE SEQUENCIAL_TITULO_RECEBER = 2402"));
    ASSERT_TRUE(Gera(*f));
    EXPECT_TRUE(db.Database().InTransaction());
    db.Database().Rollback();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NUMERO_TITULO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2402")), QStringLiteral("24020/1"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO")), QStringLiteral("0"));
}

// The nosso-número step's failure reaches the caller with the title and the database's text,
// and nothing is stored.
TEST_F(GeracaoBoletoDemo, ErroDoNossoNumeroEMostrado)
{
    if (TestDatabase::NoServidor())
        db.Exec(QStringLiteral("CREATE FUNCTION korvu_fin.bloqueia_numero() RETURNS trigger LANGUAGE plpgsql AS"
                               " $$ BEGIN RAISE EXCEPTION 'faixa bloqueada pelo banco'; END $$;"
                               "CREATE TRIGGER bloqueia_numero BEFORE UPDATE OF numero_boleto ON korvu_fin.conta_corrente"
                               " FOR EACH ROW EXECUTE FUNCTION korvu_fin.bloqueia_numero()"));
    else
        db.Exec(QStringLiteral("CREATE TRIGGER KORVU_FIN.BLOQUEIA_NUMERO BEFORE UPDATE OF NUMERO_BOLETO ON CONTA_CORRENTE"
                               " BEGIN SELECT RAISE(ABORT, 'faixa bloqueada pelo banco'); END"));
    Titulos({2401});
    auto f = Form();
    try {
        Gera(*f);
        FAIL() << "sem erro";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Não foi possível gerar o nosso número do título 2401"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("faixa bloqueada pelo banco"))) << e.Message.toStdString();
    }
    EXPECT_FALSE(db.Database().InTransaction());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO")), QStringLiteral("0"));
}

// A guarantor with a CPF prints as a person: "CPF: 529.982.247-25" on the PDF the mapping made,
// never the CNPJ mask over the padded number ("CNPJ: 00.052.998/2247-25").
TEST_F(GeracaoBoletoDemo, AvalistaComCpfImpressoComoCpf)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET SACADOR_AVALISTA = 'Maria Helena Souza', SACADOR_AVALISTA_CNPJ = '529.982.247-25'"
                           " WHERE SEQUENCIAL_CONTA_CORRENTE = 2403"));
    Titulos({2403});
    auto f = Form();
    ASSERT_TRUE(Gera(*f));
    ASSERT_EQ(f->BoletosGravados.size(), 1);
    ASSERT_EQ(retratos.size(), 1);
    EXPECT_EQ(retratos.at(0).avalistaDoc, QStringLiteral("52998224725"));
    QString texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f->BoletosGravados.first(), QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("MARIA HELENA SOUZA"))) << texto.toStdString();
    texto.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CPF:529.982.247-25"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("00.052.998"))) << texto.toStdString();
}

// A beneficiary that is another person (bank 604 names the account's own beneficiary) prints
// its own CNPJ beside its name, stored with the account, never the company's.
TEST_F(GeracaoBoletoDemo, BeneficiarioQueEOutraPessoaImprimeSeuDocumento)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO) VALUES (604, 'Banco Industrial do Brasil S.A.', 'C')"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET CODIGO_BANCO = 604, NOME_BENEFICIARIO = 'Fundo Horizonte de Recebiveis',"
                           " DOCUMENTO_BENEFICIARIO = '11444777000161' WHERE SEQUENCIAL_CONTA_CORRENTE = 2406"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_BANCO = 604 WHERE SEQUENCIAL_TITULO_RECEBER = 2406"));
    Titulos({2406});
    auto f = Form();
    ASSERT_TRUE(Gera(*f)) << f->MotivosNaoGerados.join(u'|').toStdString();
    ASSERT_EQ(f->BoletosGravados.size(), 1);
    QString texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f->BoletosGravados.first(), QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("Fundo Horizonte de Recebiveis"), Qt::CaseInsensitive)) << texto.toStdString();
    texto.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(texto.contains(QStringLiteral("11.444.777/0001-61"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("11.222.333/0001-81"))) << texto.toStdString();  // the company's
}

// Without a window a run names every title it refused and why; the others get their boletos. An
// account whose digit disagrees with its bank's rule is refused before a nosso número is drawn.
TEST_F(GeracaoBoletoDemo, ExecucaoSemJanelaNomeiaCadaTituloRecusado)
{
    // Accounts stored before the database checked their digits (it refuses such a change now).
    db.Exec(TestDatabase::NoServidor() ? QStringLiteral("DROP TRIGGER conta_corrente_digitos_alteracao ON korvu_fin.conta_corrente")
                                       : QStringLiteral("DROP TRIGGER KORVU_FIN.CONTA_CORRENTE_DIGITOS_ALTERACAO"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET DIGITO_CONTA = '6' WHERE SEQUENCIAL_CONTA_CORRENTE IN (2401, 2404)"));
    QStringList titulos{QStringLiteral("2401"), QStringLiteral("2402"), QStringLiteral("2404")};
    QString mensagem;
    EXPECT_FALSE(GerarBoletosHost(titulos, QString(), mensagem));
    EXPECT_EQ(mensagem.split(u'\n'),
              (QStringList{QStringLiteral("Nem todos os boletos foram gerados e gravados."),
                           QStringLiteral("Título 2401: boleto não gerado: O dígito \"6\" da conta 12345 da agência 1234 não confere com a "
                                          "regra do banco 001 (Banco do Brasil S.A.): o dígito dessa conta é 5. Corrija a conta no cadastro "
                                          "da conta corrente."),
                           QStringLiteral("Título 2404: boleto não gerado: O dígito \"6\" da conta 12345 da agência 0057 não confere com a "
                                          "regra do banco 341 (Itaú Unibanco S.A.): o dígito dessa conta é 7. Corrija a conta no cadastro "
                                          "da conta corrente.")}));
    EXPECT_EQ(titulos.size(), 1);  // the Caixa title's boleto
    EXPECT_EQ(db.Lista(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER_BOLETO ORDER BY 1")), QStringLiteral("2402"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COALESCE(NUMERO_TITULO_BANCO, 'sem') FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2401")),
              QStringLiteral("sem"));
}

TEST_F(GeracaoBoletoDemo, RecusasDaSelecao)
{
    auto f = Form();
    Titulos({});
    try {
        Gera(*f);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Não há boletos a serem impressos!"));
    }
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 2401"));
    Titulos({2401});
    try {
        Gera(*f);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Atenção! Não é permitido gerar Boleto")));
    }
    // Interactive: shown as an error, then the run is abandoned silently.
    f->ImpressaoBoletoPelaTelaTituloReceber = false;
    dialogos.Answer(mrOk);
    EXPECT_THROW(Gera(*f), EAbort);
    EXPECT_EQ(dialogos.Last().Type, mtError);
}

// A PIX request that cannot be made leaves the title without boleto and the run reports it.
TEST_F(GeracaoBoletoDemo, SemPixNaoHaBoletoEAExecucaoNaoEBemSucedida)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, QR_CODE_GERAR,"
                           " QR_CODE_CHAVE_PIX, QR_CODE_CLIENT_ID, QR_CODE_CLIENT_SECRET) VALUES (1, 2401, 2401, 1, 'chave', 'id', 'segredo-de-teste')"));
    Titulos({2401, 2402});
    auto f = Form();
    EXPECT_FALSE(Gera(*f));
    EXPECT_EQ(db.Lista(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER_BOLETO ORDER BY 1")), QStringLiteral("2402"));
    for (const DialogRecord& r : dialogos.Shown())
        EXPECT_FALSE(r.Text.contains(QStringLiteral("segredo-de-teste")));
}

// --- The range warning -----------------------------------------------------------------------

TEST_F(GeracaoBoletoDemo, FaixaDoNossoNumero)
{
    const struct { const char* nome; int ultimo, fim, quantidade, flag; const char* tipo; bool acabou; const char* inicio; const char* atual; } linhas[] = {
        {"last number of the range next", 199, 200, 0, 0, "B", false, "A faixa de nosso-número acabou!", "200"},
        {"range used up", 200, 200, 0, 0, "B", true, "A faixa de nosso-número acabou!", "201"},
        {"about to end", 190, 200, 10, 1, "B", false, "A faixa de nosso-número atual está acabando!!", "191"},
        {"about to end, warning off", 190, 200, 10, 0, "B", false, "", ""},
        {"per account names it", 200, 200, 0, 0, "C", true, "A faixa de nosso-número da conta corrente 12345-5(Korvu Demonstração Indústria e Comércio Ltda) acabou!", "201"},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.nome);
        dialogos.Clear();
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = '%1', NUMERO_BOLETO = %2 WHERE CODIGO_BANCO = 1").arg(QLatin1String(l.tipo)).arg(l.ultimo));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = %1, NOSSO_NUMERO_FIM = %2, QUANTIDADE_RESTA_MSG = %3, FLAG_MENSAGEM = %4"
                               " WHERE SEQUENCIAL_CONTA_CORRENTE = 2401").arg(l.ultimo).arg(l.fim).arg(l.quantidade).arg(l.flag));
        if (*l.inicio)
            dialogos.Answer(mrOk);
        EXPECT_EQ(VerificarFaixaNossoNumero(1, 2401), l.acabou);
        if (*l.inicio) {
            ASSERT_EQ(dialogos.Shown().size(), 1);
            const QString t = dialogos.Last().Text;
            EXPECT_TRUE(t.startsWith(QString::fromUtf8(l.inicio) + QChar(13))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral(" Atual  -> ") + QLatin1String(l.atual) + QChar(13)));
            EXPECT_TRUE(t.endsWith(QStringLiteral("Entre em contato com o Banco Banco do Brasil S.A., para obter uma nova faixa.")));
        } else {
            EXPECT_TRUE(dialogos.Shown().isEmpty());
        }
    }
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 2401"));
    EXPECT_FALSE(VerificarFaixaNossoNumero(1, 2401));
}

// --- The COM boleto component ----------------------------------------------------------------


// An account marked for the component on the second title: the first is stored, the second goes
// to the component with the mapped values and is printed through the spooler, and the run goes on
// with the third (it used to end at the component's title, the rest left without a boleto).
TEST_F(GeracaoBoletoDemo, ComponenteComDaContaEncerraAExecucao)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2404"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\cbx' WHERE CODIGO_EMPRESA = 1"));
    SetDeploymentSetting(QStringLiteral("COBREBEMX_SMTP_SENHA"), QStringLiteral("senha-smtp"));
    Titulos({2403, 2404, 2405});
    auto f = Form();
    {
        TProgramasFalsos programas;
        programas.Cria(QStringLiteral("lp"), "echo 'request id is Boletos-7 (1 file(s))'");
        EXPECT_TRUE(Gera(*f)) << f->MotivosNaoGerados.join(u'|').toStdString();
        EXPECT_EQ(programas.Chamadas(QStringLiteral("lp")).size(), 1);
    }
    SetDeploymentSetting(QStringLiteral("COBREBEMX_SMTP_SENHA"), QString());
    EXPECT_EQ(db.Lista(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER_BOLETO ORDER BY 1")),
              QStringLiteral("2403,2405"));
    EXPECT_TRUE(f->MotivosNaoGerados.isEmpty()) << f->MotivosNaoGerados.join(u'|').toStdString();
    ASSERT_TRUE(f->CobreBemX);
    const TCobreBemXContaCorrente& c = *f->CobreBemX;
    EXPECT_EQ(f->CaminhoExe, QStringLiteral("C:\\cbx\\"));
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo, QStringLiteral("C:\\cbx\\BannerCBX.gif"));
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, QStringLiteral("CarnetReciboTopo"));
    EXPECT_EQ(c.PadroesBoleto.PadroesBoletoEmail.Senha, QStringLiteral("senha-smtp"));
    EXPECT_EQ(c.CodigoAgencia, QStringLiteral("0057"));
    EXPECT_EQ(c.NumeroContaCorrente, QStringLiteral("12345-7"));  // Itaú's digit of 0057 12345
    ASSERT_EQ(c.DocumentosCobranca.size(), 1);
    const TCobreBemXDocumento& d = c.DocumentosCobranca.first();
    EXPECT_EQ(d.NomeSacado, QStringLiteral("Comércio de Peças Ribeiro Ltda"));
    EXPECT_EQ(d.CNPJSacado, QStringLiteral("74185296000107"));
    EXPECT_EQ(d.DataVencimento, QStringLiteral("10/02/2027"));
    EXPECT_EQ(d.PercentualJurosDiaAtraso, QStringLiteral("0,0333"));  // the workstation's decimal separator
    EXPECT_EQ(d.PercentualMultaAtraso, QStringLiteral("2"));
    EXPECT_EQ(d.NossoNumero, QStringLiteral("00000101"));  // the title's number, in Itaú's eight digits
    ASSERT_EQ(c.ArquivosGerados.size(), 1);
    EXPECT_EQ(QFileInfo(c.ArquivosGerados.first()).absolutePath(), QDir(pasta.filePath(QStringLiteral("boletos"))).absolutePath());
    // The component's boleto names its payee, with the company's CNPJ formatted beside the name.
    const QString digitos = db.Scalar(QStringLiteral("SELECT CNPJ FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    ASSERT_EQ(digitos.size(), 14);
    EXPECT_EQ(c.CnpjCpfCedente, digitos);
    QString texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), c.ArquivosGerados.first(), QStringLiteral("-")});
    texto.remove(QRegularExpression(QStringLiteral("\\s")));
    QString nome = db.Scalar(QStringLiteral("SELECT COALESCE(NULLIF(C.NOME, ''), E.RAZAO_SOCIAL) FROM KORVU_FIN.CONTA_CORRENTE C,"
                                            " KORVU_FIS.EMPRESA E WHERE C.SEQUENCIAL_CONTA_CORRENTE = 2404 AND E.CODIGO_EMPRESA = 1"));
    nome = nome.toUpper().remove(u' ');
    ASSERT_FALSE(nome.isEmpty());
    const QString cnpj = QStringLiteral("CNPJ:") + digitos.mid(0, 2) + u'.' + digitos.mid(2, 3) + u'.' + digitos.mid(5, 3) + u'/'
                         + digitos.mid(8, 4) + u'-' + digitos.mid(12, 2);
    EXPECT_GE(texto.count(cnpj), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(nome + cnpj)) << nome.toStdString() << "\n" << texto.toStdString();
}

// The component's title that the spooler refuses is reported by the run, which still serves the
// titles after it and says it was not a full success.
TEST_F(GeracaoBoletoDemo, ComponenteQueNaoImprimeEDitoEOsOutrosTitulosSeguem)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2404"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\cbx' WHERE CODIGO_EMPRESA = 1"));
    Titulos({2403, 2404, 2405});
    auto f = Form();
    {
        TProgramasFalsos programas;
        programas.Cria(QStringLiteral("lp"), "echo 'lp: The printer or class does not exist.' >&2; exit 1");
        EXPECT_FALSE(Gera(*f));
    }
    EXPECT_EQ(db.Lista(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER_BOLETO ORDER BY 1")),
              QStringLiteral("2403,2405"));
    ASSERT_EQ(f->MotivosNaoGerados.size(), 1);
    EXPECT_TRUE(f->MotivosNaoGerados.first().startsWith(QStringLiteral("Título 2404: o boleto não foi impresso pelo componente")))
        << f->MotivosNaoGerados.first().toStdString();
    EXPECT_TRUE(f->MotivosNaoGerados.first().contains(QStringLiteral("The printer or class does not exist")))
        << f->MotivosNaoGerados.first().toStdString();
}

}  // namespace

namespace {

// --- The range warning's window and the direct print run -------------------------------------

// The range warning with a screen: its own window, the message in red and bold, the note on how
// to stop it, "&Ok", and the account it is about; no message box besides.
TEST_F(GeracaoBoletoDemo, JanelaDaFaixaDoNossoNumero)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C' WHERE CODIGO_BANCO = 1"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 200, NOSSO_NUMERO_FIM = 200 WHERE SEQUENCIAL_CONTA_CORRENTE = 2401"));
    QString legenda, mensagem, nota, botao, imagem;
    QVariant conta;
    bool vermelho = false, negrito = false, centrado = false;
    int janelas = 0;
    const TShowModalHandler anterior = SetShowModalHandler([&](QDialog& d) {
        ++janelas;
        auto* f = qobject_cast<TF_MensagemNossoNumero*>(&d);
        if (!f)
            return mrCancel;
        legenda = f->windowTitle();
        mensagem = f->lblMensagem->text();
        nota = f->Label1->text();
        botao = f->B_Sair->text();
        conta = f->SeqNumeroConta;
        vermelho = f->lblMensagem->palette().color(QPalette::WindowText) == QColor(Qt::red)
                   || f->lblMensagem->styleSheet().contains(QStringLiteral("red"));
        negrito = f->lblMensagem->font().bold();
        centrado = f->lblMensagem->alignment() & Qt::AlignHCenter;
        imagem = SaveScreenshot(*f, QStringLiteral("test_boleto_issuing/mensagem_nosso_numero"));
        return mrOk;
    });
    EXPECT_TRUE(VerificarFaixaNossoNumero(1, 2401));
    SetShowModalHandler(anterior);
    EXPECT_EQ(janelas, 1);
    EXPECT_TRUE(dialogos.Shown().isEmpty());
    EXPECT_EQ(legenda, QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    EXPECT_EQ(mensagem, QStringLiteral("A faixa de nosso-número da conta corrente 12345-5(Korvu Demonstração Indústria e Comércio Ltda) "
                                       "acabou!\nNosso-Número: \n Atual  -> 201\n Limite -> 200\n\nEntre em contato com o Banco "
                                       "Banco do Brasil S.A., para obter uma nova faixa."));
    EXPECT_TRUE(nota.startsWith(QStringLiteral("Observação: Caso não deseje visualizar esta mensagem até que se atualize")));
    EXPECT_TRUE(nota.contains(QStringLiteral("\"Exibir aviso de término da faixa\"")));
    EXPECT_EQ(botao, QStringLiteral("&Ok"));
    EXPECT_EQ(conta.toDouble(), 2401);
    EXPECT_TRUE(vermelho && negrito && centrado);
    EXPECT_FALSE(imagem.isEmpty());
}

// The direct print run: the boletos of the invoices listed under key 9, in invoice order,
// previewed (or printed) straight from the engine with the run's own instruction lines; nothing
// is stored, merged, e-mailed or written on the titles.
TEST_F(GeracaoBoletoDemo, ImpressaoDiretaDasNotas)
{
    LimpaClausulaIn(9);
    InsereClausulaIn(9, 2404.0);
    InsereClausulaIn(9, 2402.0);
    QStringList mostrados, impressos;
    QList<QStringList> instrucoes;
    const auto anotar = [&](QStringList& lista) {
        return [&](TQuickRep& r, QWidget*) {
            lista << r.ReportTitle;
            if (auto* f = dynamic_cast<TBolFormulario*>(&r))
                instrucoes << f->Instrucoes();
        };
    };
    const auto previa = TQuickRep::SetPreviewHandler(anotar(mostrados));
    const auto impressao = TQuickRep::SetPrintHandler(anotar(impressos));
    const QString notificacoes = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU.NOTIFICACAO"));
    auto f = Form();
    EXPECT_EQ(f->B_ImpressaoLaser->text(), QStringLiteral("&Impressão"));
    EXPECT_TRUE(f->B_ImpressaoLaser->isHidden());
    f->Imprimir = 0;
    f->B_ImpressaoLaserClick();
    f->Imprimir = 1;
    f->B_ImpressaoLaserClick();
    TQuickRep::SetPreviewHandler(previa);
    TQuickRep::SetPrintHandler(impressao);

    const QStringList esperados{QStringLiteral(" Cobrança - 24020-1  Caixa Econ. Federal - Sacado: Distribuidora Paulista de Alimentos Ltda"),
                                QStringLiteral(" Cobrança - 24040-2  Banco Itaú S.A. - Sacado: Comércio de Peças Ribeiro Ltda")};
    EXPECT_EQ(mostrados, esperados);
    EXPECT_EQ(impressos, esperados);
    // "METODO_B": the customer's line, no protest line (the payee's CNPJ stands beside its name).
    ASSERT_EQ(instrucoes.size(), 4);
    EXPECT_EQ(instrucoes[0], (QStringList{QStringLiteral("(2402/) (NF: 12402)")}));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO")), QStringLiteral("0"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU.NOTIFICACAO")), notificacoes);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE LINHA_DIGITAVEL_BOLETO IS NOT NULL"
                                       " AND SEQUENCIAL_TITULO_RECEBER IN (2402, 2404)")),
              QStringLiteral("0"));
    EXPECT_TRUE(abertos.isEmpty());
}

}  // namespace
