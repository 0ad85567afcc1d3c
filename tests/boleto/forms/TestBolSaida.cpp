// The boleto as the payer gets it: the PDF's text read back by poppler, its barcode and QR code
// by zbar from the rasterised page, and the files' place and rights.

#include "boleto/forms/BolTituloDemo.h"

#include "boleto/engine/forms/BolLogos.h"
#include "boleto/engine/forms/BolTextosBoleto.h"
#include "boleto/engine/forms/TBolFormulario.h"
#include "boleto/engine/forms/TBoleto.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/report/TQRPreview.h"
#include "platform/report/TQuickRep.h"
#include "support/FormScreenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <climits>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

using namespace BolDemo;

struct CasoForma {
    const char* nome;
    std::function<std::unique_ptr<TBolTitulo>()> criar;
    TBolModeloBoleto modelo;
    const char* banco;   // code box as printed
    bool pix;
};

const CasoForma kFormas[] = {
    {"padrao_237", Titulo237, mbPadrao, "237-2", true},
    {"sem_registro_399", Titulo399SemRegistro, mbSemRegistro, "399-9", false},
    {"banestes_021", Titulo021, mb021, "021-3", false},
    {"caixa_104", Titulo104, mb104, "104-0", false},
};

// pdftotext joins the words of a line with blanks of its own: compare without them.
QString SemBrancos(QString s) { return s.remove(u' ').remove(u'\n'); }

TEST(BolSaida, CadaFormaEscreveUmBoletoQueOPagadorLeEOBancoLe)
{
    Hoje hoje;
    PastaPdf pasta;
    for (const CasoForma& c : kFormas) {
        SCOPED_TRACE(c.nome);
        auto t = c.criar();
        ASSERT_EQ(BolEscolherModelo(*t), c.modelo);
        const TBolCobCodBar codigo = t->CodigoBarra();
        ASSERT_TRUE(TBolCobCodBar::CodigoValido(codigo.Codigo));
        QStringList instrucoes{QStringLiteral("antiga")};
        const QString pdf = t->GerarPDF(QStringLiteral("X"), QStringLiteral("B"), instrucoes);
        ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
        EXPECT_TRUE(pdf.startsWith(pasta.Caminho() + u'/'));
        EXPECT_TRUE(pdf.endsWith(QLatin1String(".pdf")));
        EXPECT_EQ(PaginasPdf(pdf), 1);

        // The instruction lines the filler computed, handed back and printed.
        QStringList esperadas{QStringLiteral("Cobrar juros de R$ 0,41 por dia de atraso"),
                              QStringLiteral("Não receber após 30 dias do vencimento"),
                              QStringLiteral("Referente à nota fiscal 4521")};
        EXPECT_EQ(instrucoes, esperadas);

        const QString texto = TextoPdf(pdf);
        const QString compacto = SemBrancos(texto);
        EXPECT_TRUE(compacto.contains(SemBrancos(codigo.LinhaDigitavel()))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("DISTRIBUIDORA KORVU DE ALIMENTOS LTDA")));
        EXPECT_TRUE(texto.contains(QStringLiteral("JOÃO DA SILVA ARAÚJO")));
        EXPECT_TRUE(compacto.contains(QStringLiteral("CPF:529.982.247-25")));
        // The payee's CNPJ, formatted, right after its name on the receipt and on the sheet.
        const QString digitos = t->Cedente.NumeroCPFCGC;
        const QString cnpj = QStringLiteral("LTDACNPJ:") + digitos.mid(0, 2) + u'.' + digitos.mid(2, 3) + u'.' + digitos.mid(5, 3) + u'/'
                             + digitos.mid(8, 4) + u'-' + digitos.mid(12, 2);
        EXPECT_GE(compacto.count(cnpj), 2) << texto.toStdString();
        EXPECT_FALSE(compacto.contains(digitos));
        EXPECT_TRUE(texto.contains(QStringLiteral("1.234,56")));
        EXPECT_TRUE(texto.contains(QStringLiteral("10,00")));
        EXPECT_TRUE(texto.contains(QStringLiteral("30/12/2026")));
        EXPECT_TRUE(texto.contains(QLatin1String(c.banco)));
        for (const QString& linha : esperadas)
            EXPECT_TRUE(compacto.contains(SemBrancos(linha))) << linha.toStdString();

        // The barcode and the QR code as a phone or a bank's reader sees them.
        const QStringList simbolos = LerSimbolos(pdf);
        EXPECT_TRUE(simbolos.contains(QStringLiteral("I2/5:") + codigo.Codigo)) << simbolos.join(u'|').toStdString();
        const bool temQr = std::any_of(simbolos.begin(), simbolos.end(),
                                       [](const QString& s) { return s.startsWith(QLatin1String("QR-Code:")); });
        EXPECT_EQ(temQr, c.pix);
        if (c.pix) {
            EXPECT_TRUE(simbolos.contains(QStringLiteral("QR-Code:") + TextoPix())) << simbolos.join(u'|').toStdString();
        }
        GuardarImagem(pdf, QString::fromLatin1(c.nome));
    }
}

}  // namespace

namespace {

mode_t Modo(const QString& caminho)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
    return st.st_mode & 0777;
}

TEST(BolSaida, PdfNaPastaPrivadaComNomeConfinado)
{
    Hoje hoje;
    PastaPdf pasta;
    auto t = Titulo237();
    t->NumeroDocumento = QStringLiteral("../../etc/NF:12*?\"<>|\\7.1");
    t->NossoNumero = QStringLiteral("00000045210");
    QStringList instrucoes;
    const QString pdf = t->GerarPDF(QStringLiteral("X"), QStringLiteral("B"), instrucoes);
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), pasta.Caminho());
    const QString nome = QFileInfo(pdf).fileName();
    EXPECT_TRUE(nome.startsWith(QStringLiteral("Tit00000045210etcNF1271"))) << nome.toStdString();
    EXPECT_FALSE(nome.chopped(4).contains(u'.'));
    EXPECT_EQ(Modo(pasta.Caminho()), mode_t(0700));
    EXPECT_EQ(Modo(pdf), mode_t(0600));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(pasta.Caminho()).entryList(QDir::Files).size(), 1);
}

TEST(BolSaida, PastaAbertaARestringeEUmAtalhoERecusado)
{
    Hoje hoje;
    PastaPdf pasta;
    QDir().mkpath(pasta.Caminho());
    QFile::setPermissions(pasta.Caminho(), QFileDevice::Permissions(0x7777));
    auto t = Titulo237();
    QStringList instrucoes;
    t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
    EXPECT_EQ(Modo(pasta.Caminho()), mode_t(0700));

    // A link in the folder's place could send the files elsewhere: refused.
    const QString alvo = pasta.Caminho() + QStringLiteral("-alvo");
    QDir(pasta.Caminho()).removeRecursively();
    QDir().mkpath(alvo);
    ASSERT_TRUE(QFile::link(alvo, pasta.Caminho()));
    try {
        t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
        ADD_FAILURE() << "gravou através do atalho";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("não é uma pasta"))) << e.Message.toStdString();
    }
    EXPECT_TRUE(QDir(alvo).entryList(QDir::Files).isEmpty());
    QFile::remove(pasta.Caminho());
    QDir(alvo).removeRecursively();
}

TEST(BolSaida, DuasVezesNoMesmoSegundoSubstituiOArquivoInteiro)
{
    Hoje hoje;
    PastaPdf pasta;
    auto t = Titulo237();
    QStringList instrucoes;
    // Retried until both calls fall in one second.
    QString a, b;
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        // An attempt that crossed a second leaves two names: each attempt starts afresh.
        QDir(pasta.Caminho()).removeRecursively();
        const QDateTime antes = QDateTime::currentDateTime();
        a = t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
        b = t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
        if (antes.toSecsSinceEpoch() == QDateTime::currentDateTime().toSecsSinceEpoch())
            break;
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(QDir(pasta.Caminho()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(PaginasPdf(b), 1);
    EXPECT_TRUE(LerSimbolos(b).contains(QStringLiteral("I2/5:") + t->CodigoBarra().Codigo));
}

TEST(BolSaida, OperacaoImprimeOuMostraAlemDeGravar)
{
    Hoje hoje;
    PastaPdf pasta;
    int impressos = 0, mostrados = 0;
    QString titulo;
    auto antesImpressao = TQuickRep::SetPrintHandler([&](TQuickRep& r, QWidget*) { ++impressos; titulo = r.ReportTitle; });
    auto antesPrevia = TQuickRep::SetPreviewHandler([&](TQuickRep&, QWidget*) { ++mostrados; });
    auto t = Titulo237();
    QStringList instrucoes;
    for (const char* op : {"X", "", "Imprimir", "Visualizar"})
        EXPECT_FALSE(t->GerarPDF(QString::fromLatin1(op), QStringLiteral("B"), instrucoes).isEmpty());
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(titulo, QStringLiteral(" Cobrança - NF4521/1  BRADESCO S.A. - Sacado: João da Silva Araújo"));
    t->Imprimir();
    t->Visualizar();
    EXPECT_EQ(impressos, 2);
    EXPECT_EQ(mostrados, 2);
    TQuickRep::SetPrintHandler(antesImpressao);
    TQuickRep::SetPreviewHandler(antesPrevia);
}

TEST(BolSaida, FalhaDoPreenchimentoNaoGravaNemMudaAsInstrucoes)
{
    PastaPdf pasta;
    auto t = Titulo237();
    t->NossoNumero = QStringLiteral("0");
    QStringList instrucoes{QStringLiteral("do chamador")};
    EXPECT_THROW(t->GerarPDF(QStringLiteral("X"), QString(), instrucoes), Exception);
    EXPECT_EQ(instrucoes, QStringList{QStringLiteral("do chamador")});
    EXPECT_TRUE(QDir(pasta.Caminho()).entryList(QDir::Files).isEmpty());

    // A bank the engine has no rules for cannot be printed: its message, no file.
    t = Titulo237();
    t->Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("999"));
    try {
        t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
        ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("999"))) << e.Message.toStdString();
    }
    EXPECT_TRUE(QDir(pasta.Caminho()).entryList(QDir::Files).isEmpty());
}

// The barcode as FEBRABAN lays it: 103 x 13 mm (a length within 102 to 104 mm and a height
// within 12,5 to 13,5 mm) of whole modules, the narrow element 0,254 mm (3 dots at 300 dpi) and
// the wide three times as wide. Each form's PDF is rendered at 300 dpi without smoothing; zbar
// reads the symbol, and its bars are measured on the page picture across its middle row.
TEST(BolSaida, CodigoDeBarrasDe103Por13MilimetrosComModulosInteiros)
{
    Hoje hoje;
    PastaPdf pasta;
    constexpr double kPontosPorMm = 300 / 25.4;
    for (const CasoForma& c : kFormas) {
        SCOPED_TRACE(c.nome);
        auto t = c.criar();
        QStringList instrucoes;
        const QString pdf = t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("pagina"));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-aa"),
                                                  QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                                  QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
        ASSERT_TRUE(render.waitForFinished(60000));
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--xml"), QStringLiteral("-Sdisable"),
                                               QStringLiteral("-Si25.enable"), base + QStringLiteral(".png")});
        ASSERT_TRUE(zbar.waitForFinished(60000));
        const QString xml = QString::fromUtf8(zbar.readAllStandardOutput());
        ASSERT_TRUE(xml.contains(QStringLiteral("<data><![CDATA[") + t->CodigoBarra().Codigo + QStringLiteral("]]></data>"))) << xml.toStdString();
        const QImage pagina(base + QStringLiteral(".png"));
        ASSERT_FALSE(pagina.isNull());
        const auto escuro = [&pagina](int x, int y) { return qGray(pagina.pixel(x, y)) < 128; };
        // The width of the bar or space that starts at x on row y; x moves past it.
        const auto largura = [&](int& x, int y) {
            const bool barra = escuro(x, y);
            int n = 0;
            while (x < pagina.width() && escuro(x, y) == barra) {
                ++x;
                ++n;
            }
            return n;
        };
        // The symbol's rows: those with a stretch of at least 200 bars and spaces that no gap
        // wider than 30 dots (the quiet zone) breaks; nothing else on the form is so dense.
        const auto inicioDoSimbolo = [&](int y) {
            int x = 0;
            while (x < pagina.width()) {
                while (x < pagina.width() && !escuro(x, y))
                    ++x;
                const int comeco = x;
                int elementos = 0;
                while (x < pagina.width()) {
                    const bool barra = escuro(x, y);
                    const int n = largura(x, y);
                    if (!barra && n > 30)
                        break;
                    ++elementos;
                }
                if (elementos >= 200)
                    return comeco;
            }
            return -1;
        };
        // The tallest block of such rows is the symbol (a dotted cut line is one row high).
        int yMin = -1, yMax = -1, bloco = -1;
        for (int y = 0; y < pagina.height(); ++y) {
            if (inicioDoSimbolo(y) < 0) {
                bloco = -1;
                continue;
            }
            if (bloco < 0)
                bloco = y;
            if (y - bloco > yMax - yMin) {
                yMin = bloco;
                yMax = y;
            }
        }
        ASSERT_GE(yMin, 0);
        const int y = (yMin + yMax) / 2;
        const int xMin = inicioDoSimbolo(y);
        // Bars and spaces along the row, from the first bar to the last.
        int x = xMin;
        while (x < pagina.width() && !escuro(x, y))
            ++x;
        const int inicio = x;
        QList<int> larguras;
        int fim = x;
        while (x < pagina.width()) {
            const bool barra = escuro(x, y);
            const int n = largura(x, y);
            if (!barra && n > 30)
                break;  // the quiet zone after the stop pattern
            larguras << n;
            if (barra)
                fim = x;
        }
        while (!larguras.isEmpty() && larguras.size() % 2 == 0)
            larguras.removeLast();  // the last element is a bar
        EXPECT_EQ(larguras.size(), 4 + 44 * 5 + 3);  // start, five elements per digit, stop
        for (int w : larguras)
            EXPECT_TRUE(w == 3 || w == 9) << w;
        const double comprimento = (fim - inicio) / kPontosPorMm;
        EXPECT_GE(comprimento, 102.0);
        EXPECT_LE(comprimento, 104.0);
        // The first bar's height.
        int topo = y, base_ = y;
        while (topo > 0 && escuro(inicio, topo - 1))
            --topo;
        while (base_ + 1 < pagina.height() && escuro(inicio, base_ + 1))
            ++base_;
        const double altura = (base_ - topo + 1) / kPontosPorMm;
        EXPECT_GE(altura, 12.5);
        EXPECT_LE(altura, 13.5);
    }
}

// With every section on, the four do not fit one page: none is cut; the compensation sheet
// starts the second page whole, with its barcode.
TEST(BolSaida, QuatroSecoesFichaInteiraNaSegundaPagina)
{
    Hoje hoje;
    PastaPdf pasta;
    for (const CasoForma& c : kFormas) {
        SCOPED_TRACE(c.nome);
        auto t = c.criar();
        t->ImprimeComprovanteEntrega = aSim;
        t->ImprimeFichaRegistro = tSim;
        QStringList instrucoes;
        const QString pdf = t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
        ASSERT_EQ(PaginasPdf(pdf), 2);
        const QString um = TextoPdf(pdf, 1);
        EXPECT_TRUE(um.contains(QStringLiteral("Comprovante de Entrega")));
        EXPECT_TRUE(um.contains(QStringLiteral("Ficha de Registro")));
        EXPECT_FALSE(um.contains(QStringLiteral("Ficha de Compensação")));
        const QString dois = TextoPdf(pdf, 2);
        EXPECT_TRUE(dois.contains(QStringLiteral("Autenticação mecânica - Ficha de Compensação")));
        EXPECT_TRUE(SemBrancos(dois).contains(SemBrancos(t->CodigoBarra().LinhaDigitavel())));
        EXPECT_TRUE(LerSimbolos(pdf, 2).contains(QStringLiteral("I2/5:") + t->CodigoBarra().Codigo));
        const std::unique_ptr<TBolFormulario> f = t->CriarBoletoPreenchido();
        f->Prepare();
        EXPECT_EQ(f->bandDetalhe->PrintedPage, 1);
        EXPECT_NEAR(f->bandDetalhe->PrintedTop, 5, 1e-6);
        GuardarImagem(pdf, QString::fromLatin1(c.nome) + QStringLiteral("_quatro_secoes_p1"), 1);
    }
}

// The pictures come from the standard form whatever the bank (a Caixa title too, not from
// TBoleto104); the compensation sheet's picture carries a barcode that still reads.
TEST(BolSaida, ImagensDoFormularioPadrao)
{
    Hoje hoje;
    for (const CasoForma& c : kFormas) {
        SCOPED_TRACE(c.nome);
        auto t = c.criar();
        const QImage boleto = t->ImagemBoleto();
        EXPECT_EQ(boleto.format(), QImage::Format_Mono);
        EXPECT_EQ(boleto.size(), QSize(1654, 2339));  // A4 at 200 dpi
        const std::unique_ptr<TBoleto> f = t->CriarBoletoPadraoPreenchido();
        EXPECT_EQ(f->Modelo(), mbPadrao);
        EXPECT_EQ(boleto, f->PageImage(0, 200).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
        if (c.modelo != mbPadrao) {
            EXPECT_NE(boleto, t->CriarBoletoPreenchido()->PageImage(0, 200).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
        }

        const QImage ficha = t->ImagemFichaCompensacao();
        EXPECT_EQ(ficha.width(), 1654);
        EXPECT_EQ(ficha.height(), qRound(MmToPx(f->bandDetalhe->Height) * 200 / 96));
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("ficha.png"));
        ASSERT_TRUE(ficha.save(png));
        ficha.save(QStringLiteral(KORVU_BINARY_DIR) + QStringLiteral("/test-output/boleto/ficha_") + QString::fromLatin1(c.nome) + QStringLiteral(".png"));
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
        zbar.waitForFinished(30000);
        EXPECT_TRUE(QString::fromUtf8(zbar.readAllStandardOutput()).contains(QStringLiteral("I2/5:") + t->CodigoBarra().Codigo));
    }
}

}  // namespace

namespace {

// Pictures in the PDF, by pdfimages.
int ImagensPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(30000);
    int n = 0;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (l.simplified().section(u' ', 2, 2) == QLatin1String("image"))
            ++n;
    return n;
}

// Logos come from the deployment's folder, one file per bank code; without one the bank's
// name stands in bold in the logo's place.
TEST(BolSaida, LogoDaPastaDaImplantacaoOuONomeDoBanco)
{
    Hoje hoje;
    PastaPdf pasta;
    QTemporaryDir logos;
    QImage logo(140, 30, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 160));
    ASSERT_TRUE(logo.save(logos.filePath(QStringLiteral("748.png"))));
    ASSERT_TRUE(logo.save(logos.filePath(QStringLiteral("021.png"))));
    SetDeploymentSetting(QStringLiteral("BOLETO_LOGO_DIR"), logos.path());
    EXPECT_TRUE(BolArquivoLogo(QStringLiteral("../748")).isEmpty());
    EXPECT_FALSE(BolArquivoLogo(QStringLiteral("748")).isEmpty());

    auto t = Titulo237();
    t->Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("748"));
    QStringList instrucoes;
    QString pdf = t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
    // One picture per sheet (payer's receipt and compensation sheet); the name label is not
    // printed, the payment-place caption of each sheet still names the bank (never "Agência )").
    EXPECT_EQ(ImagensPdf(pdf), 2);
    EXPECT_EQ(TextoPdf(pdf).count(QStringLiteral("Agência SICREDI)")), 2);
    EXPECT_EQ(TextoPdf(pdf).count(QStringLiteral("SICREDI")), 2);
    EXPECT_FALSE(TextoPdf(pdf).contains(QStringLiteral("Agência )")));
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("748-X")));
    GuardarImagem(pdf, QStringLiteral("logo_748"));

    auto b = Titulo021();
    pdf = b->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
    EXPECT_EQ(ImagensPdf(pdf), 2);
    EXPECT_FALSE(TextoPdf(pdf).contains(QStringLiteral("BANESTES")));

    // No file for the bank: its name, in bold, where the logo would be (and in the captions).
    QFile::remove(logos.filePath(QStringLiteral("748.png")));
    pdf = t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
    EXPECT_EQ(ImagensPdf(pdf), 0);
    EXPECT_EQ(TextoPdf(pdf).count(QStringLiteral("SICREDI")), 4);
    SetDeploymentSetting(QStringLiteral("BOLETO_LOGO_DIR"), QString());
}

}  // namespace

namespace {

// The preview a user opens with Visualizar: a window of 500 by 500 with the whole page in it.
TEST(BolSaida, VisualizacaoMostraAPaginaInteira)
{
    Hoje hoje;
    auto t = Titulo237();
    t->Instrucoes << QStringLiteral("Após o vencimento, o pagamento só será aceito nas agências do banco beneficiário, "
                                    "com juros e multa calculados até a data do pagamento efetivo");
    const std::unique_ptr<TBolFormulario> f = t->CriarBoletoPreenchido();
    EXPECT_EQ(f->PreviewSize, QSize(500, 500));
    EXPECT_EQ(f->PreviewZoom, QStringLiteral("Página Inteira"));
    f->Prepare();
    TQRPreview preview(f.get());
    preview.resize(f->PreviewSize);
    preview.SetZoomText(f->PreviewZoom);
    preview.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.PageCount(), 1);
    EXPECT_FALSE(SaveScreenshot(preview, QStringLiteral("boleto_visualizacao")).isEmpty());
    preview.close();

    // The long line wraps and fills the memo's width; every word still reads.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("longa.pdf"));
    f->ExportToPdf(pdf);
    EXPECT_TRUE(SemBrancos(TextoPdf(pdf)).contains(SemBrancos(t->Instrucoes.last())));
    GuardarImagem(pdf, QStringLiteral("instrucao_longa"));
}

}  // namespace

namespace {

// A name outside Windows-1252 is printed as typed (the PDF then embeds its font) and the
// barcode still reads.
TEST(BolSaida, NomeForaDoWindows1252SaiComoDigitado)
{
    Hoje hoje;
    PastaPdf pasta;
    auto t = Titulo237();
    t->Sacado.Nome = QStringLiteral("Nguyễn Văn Đức");
    QStringList instrucoes;
    const QString pdf = t->GerarPDF(QStringLiteral("X"), QString(), instrucoes);
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("NGUYỄN VĂN ĐỨC"))) << TextoPdf(pdf).toStdString();
    const QStringList simbolos = LerSimbolos(pdf);
    EXPECT_TRUE(simbolos.contains(QStringLiteral("I2/5:") + t->CodigoBarra().Codigo)) << simbolos.join(u'|').toStdString();
    EXPECT_TRUE(simbolos.contains(QStringLiteral("QR-Code:") + TextoPix()));
}

}  // namespace

namespace {

const char* const kDozeInstrucoes[] = {
    "Após o vencimento cobrar multa de 2% e juros de 0,033% ao dia",
    "Não receber após 30 dias do vencimento",
    "Protestar após 5 dias úteis do vencimento",
    "Conceder desconto de R$ 10,00 para pagamento até 20/12/2026",
    "Referente à nota fiscal 4521, série 1, emitida em 01/12/2026",
    "Pedido 8834 - representante Carlos Eduardo Menezes",
    "Em caso de dúvidas ligue (11) 3000-0000 ou escreva para cobranca@korvu.com.br",
    "Pagamento pelo PIX do QR Code é compensado no mesmo dia",
    "Títulos vencidos estão sujeitos a registro em órgãos de proteção ao crédito",
    "Mantenha seus dados cadastrais atualizados junto ao beneficiário",
    "Cobrança cedida ao banco: não pague diretamente ao beneficiário",
    "Este boleto substitui o de mesmo número emitido anteriormente",
};
const QString kPagadorLongo = QStringLiteral("Zoltán Bartholomeu de Albuquerque Cavalcanti Comércio de Máquinas Agrícolas Ltda");

// The boleto of a payer whose name fills the box, with a guarantor and the instruction lines.
std::unique_ptr<TBolTitulo> TituloCheio(const CasoForma& c, int linhas)
{
    auto t = c.criar();
    t->Sacado.Nome = kPagadorLongo;
    t->Sacado.TipoInscricao = tiPessoaJuridica;
    t->Sacado.NumeroCPFCGC = QStringLiteral("12345678000195");
    t->SacadoAvalista.Nome = QStringLiteral("Korvu Participações S.A.");
    t->SacadoAvalista.NumeroCPFCGC = QStringLiteral("45678912000155");
    t->GeraObsevacaoPadraoVariaveis = 0;
    t->Instrucoes.clear();
    for (int i = 0; i < linhas; ++i)
        t->Instrucoes << QString::fromUtf8(kDozeInstrucoes[i % 12]);
    return t;
}

}  // namespace

// What a payer, a bank and a clerk see on each form with a long payer, a guarantor and twelve
// instruction lines: every line prints (or the title is refused naming how many fit, and then
// that many print), the guarantor on the receipt and the compensation sheet, the payer's name
// apart from its caption, the barcode read back equal to the typeable line.
TEST(BolSaida, PagadorLongoAvalistaEDozeInstrucoes)
{
    Hoje hoje;
    PastaPdf pasta;
    const QRegularExpression recusa(QStringLiteral("^O boleto do título NF4521/1 não foi emitido: ele tem (\\d+) linhas de instrução e o "
                                                   "quadro de instruções comporta (\\d+)\\. Reduza as instruções do título ou da conta de "
                                                   "cobrança\\.$"));
    // Thirty lines fit no form's box.
    for (const int pedidas : {12, 30})
    for (const CasoForma& c : kFormas) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(pedidas));
        int linhas = pedidas;
        QString pdf;
        QStringList instrucoes;
        try {
            pdf = TituloCheio(c, linhas)->GerarPDF(QStringLiteral("X"), QStringLiteral("B"), instrucoes);
            EXPECT_LT(pedidas, 30) << "thirty lines printed";
        } catch (const Exception& e) {
            const QRegularExpressionMatch m = recusa.match(e.Message);
            ASSERT_TRUE(m.hasMatch()) << e.Message.toStdString();
            EXPECT_EQ(m.captured(1).toInt(), pedidas);
            linhas = m.captured(2).toInt();
            EXPECT_LT(linhas, pedidas);
            EXPECT_GE(linhas, 12);  // at the smallest size every box takes twelve
            EXPECT_TRUE(QDir(pasta.Caminho()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
            // One line more than the box takes is refused the same way; as many as it takes print.
            EXPECT_THROW(TituloCheio(c, linhas + 1)->GerarPDF(QStringLiteral("X"), QStringLiteral("B"), instrucoes), Exception);
            pdf = TituloCheio(c, linhas)->GerarPDF(QStringLiteral("X"), QStringLiteral("B"), instrucoes);
        }
        auto t = TituloCheio(c, linhas);
        ASSERT_EQ(instrucoes, t->Instrucoes);
        const QString texto = TextoPdf(pdf);
        const QString compacto = SemBrancos(texto);
        for (const QString& linha : t->Instrucoes)
            EXPECT_TRUE(compacto.contains(SemBrancos(linha))) << linha.toStdString();
        EXPECT_EQ(compacto.count(QStringLiteral("KORVUPARTICIPAÇÕESS.A.")), 2) << texto.toStdString();
        EXPECT_EQ(compacto.count(QStringLiteral("CNPJ:45.678.912/0001-55")), 2);
        const QString nome = kPagadorLongo.toUpper();
        EXPECT_EQ(texto.count(nome), 2) << texto.toStdString();
        for (const char* legenda : {"Pagador", "Sacado"})
            EXPECT_FALSE(texto.contains(QLatin1String(legenda) + nome.left(6))) << legenda;
        // The barcode zbar reads is the one the printed typeable line spells, with the title's
        // amount and due date (factor 1000 on 22/02/2025).
        const TBolCobCodBar codigo = t->CodigoBarra();
        const QString linha = SemBrancos(codigo.LinhaDigitavel()).remove(u'.');
        ASSERT_EQ(linha.size(), 47);
        EXPECT_TRUE(compacto.contains(SemBrancos(codigo.LinhaDigitavel())));
        const QString daLinha = linha.left(4) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10);
        EXPECT_EQ(daLinha.mid(5, 4).toInt(), 1000 + QDate(2025, 2, 22).daysTo(t->DataVencimento));
        EXPECT_EQ(daLinha.mid(9, 10).toLongLong(), t->ValorDocumento.ToCents());
        const QStringList simbolos = LerSimbolos(pdf);
        EXPECT_TRUE(simbolos.contains(QStringLiteral("I2/5:") + daLinha)) << simbolos.join(u'|').toStdString();
        GuardarImagem(pdf, QStringLiteral("cheio_%1_%2").arg(QString::fromLatin1(c.nome)).arg(linhas));
        QDir(pasta.Caminho()).removeRecursively();
    }
}
