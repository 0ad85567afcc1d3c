// Boleto PDFs on one core, the time split between filling the form, painting its page into a
// PDF in memory, and writing the file; and the whole GerarPDF.
#include "Coleta.h"
#include "boleto/engine/BolRelogio.h"
#include "boleto/engine/TBolTitulo.h"
#include "boleto/engine/forms/BolArquivoPDF.h"
#include "platform/core/ArquivoPrivado.h"
#include "boleto/engine/forms/BolTextosBoleto.h"
#include "boleto/engine/forms/TBoleto.h"
#include "platform/core/DeploymentSettings.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A Bradesco title with a PIX QR code, as the issuing screens fill it.
std::unique_ptr<TBolTitulo> Titulo()
{
    // Built once per case. The cases then change only the nosso número through Proximo, so each
    // round works on a title of the same shape.
    auto t = std::make_unique<TBolTitulo>();
    t->Cedente.Nome = QStringLiteral("Distribuidora Korvu de Alimentos Ltda");
    t->Cedente.NumeroCPFCGC = QStringLiteral("11222333000181");
    t->Cedente.CodigoCedente = QStringLiteral("0012345");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t->Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("237"));
    t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("0012345");
    t->Sacado.Nome = QStringLiteral("João da Silva Araújo");
    t->Sacado.NumeroCPFCGC = QStringLiteral("52998224725");
    t->Sacado.Endereco.Rua = QStringLiteral("Rua das Laranjeiras");
    t->Sacado.Endereco.Numero = QStringLiteral("45");
    t->Sacado.Endereco.Cidade = QStringLiteral("Campinas");
    t->Sacado.Endereco.Estado = QStringLiteral("SP");
    t->Sacado.Endereco.CEP = QStringLiteral("13015001");
    t->NumeroDocumento = QStringLiteral("NF4521/1");
    t->Carteira = QStringLiteral("09");
    t->NossoNumero = QStringLiteral("00000045210");
    t->DataDocumento = QDate(2026, 12, 1);
    t->DataVencimento = QDate(2026, 12, 30);
    // The amount is in cents: 123456 is R$ 1.234,56, and the 41 below is R$ 0,41.
    t->ValorDocumento = Currency::FromCents(123456);
    t->ValorMoraJuros = Currency::FromCents(41);
    t->GeraObsevacaoPadraoVariaveis = 1;
    t->Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento")};
    t->EmissaoQrCode.Gerar = 1;
    t->QRCodePix.QrCode = QStringLiteral(
        "00020101021226830014br.gov.bcb.pix2561pix.example.com.br/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca25"
        "5204000053039865802BR5919DISTRIBUIDORA KORVU6009SAO PAULO62070503***6304ABCD");
    return t;
}

// A different nosso número each round, as a batch of boletos has.
void Proximo(TBolTitulo& t, qint64& n)
{
    // The remainder binds before the sum, so the numbers run from 45210 to 145209 and start over
    // after 100,000 rounds. Padding with zeros to 11 digits keeps the length that Titulo sets: the
    // first round gives 00000045210, the next 00000045211.
    t.NossoNumero = QStringLiteral("%1").arg(45210 + n++ % 100000, 11, 10, QLatin1Char('0'));
}

// The form is created and destroyed inside the timed loop, so both count here together with
// PrepararBoleto.
void BM_Preencher(benchmark::State& state)
{
    auto t = Titulo();
    qint64 n = 0;
    for (auto _ : state) {
        Proximo(*t, n);
        TBoleto f;
        t->PrepararBoleto(f);
        benchmark::DoNotOptimize(&f);
    }
    state.SetItemsProcessed(state.iterations());
}

// Filling happens with the timer stopped, so PdfBytes carries the time. The form and the bytes are
// released after ResumeTiming, at the end of the round, and that release is counted too.
void BM_Pintar(benchmark::State& state)
{
    auto t = Titulo();
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Proximo(*t, n);
        TBoleto f;
        t->PrepararBoleto(f);
        state.ResumeTiming();
        const QByteArray pdf = f.PdfBytes();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.SetItemsProcessed(state.iterations());
}

// The page laid out (texts wrapped, items placed), without the PDF.
void BM_Diagramar(benchmark::State& state)
{
    // Same set-up as BM_Pintar, with Prepare in the place of PdfBytes. A new form each round means
    // that no layout is left from the round before.
    auto t = Titulo();
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Proximo(*t, n);
        TBoleto f;
        t->PrepararBoleto(f);
        state.ResumeTiming();
        f.Prepare();
        benchmark::DoNotOptimize(f.PageCount());
    }
    state.SetItemsProcessed(state.iterations());
}

// The PDF is made once, before the loop, and the same bytes go to the same path each round: from
// the second round on, the file already exists when it is written.
void BM_Gravar(benchmark::State& state)
{
    QTemporaryDir dir;
    auto t = Titulo();
    TBoleto f;
    t->PrepararBoleto(f);
    const QByteArray pdf = f.PdfBytes();
    // Gives the size behind the time, so that a slower write can be told from a larger PDF.
    state.counters["bytes_por_pdf"] = double(pdf.size());
    const QString caminho = dir.filePath(QStringLiteral("Tit.pdf"));
    for (auto _ : state)
        GravaArquivoPrivado(caminho, pdf);
    state.SetItemsProcessed(state.iterations());
}

// The whole path in one figure, from the title to the file. It is the only case here that opens a
// TColeta, so a callgrind run started with collection off counts nothing in the others.
void BM_GerarPDF(benchmark::State& state)
{
    QTemporaryDir dir;
    // Points the output at the temporary folder before the first GerarPDF. The folder is removed
    // when this function returns.
    SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), dir.path());
    auto t = Titulo();
    qint64 n = 0;
    QStringList instrucoes;
    for (auto _ : state) {
        // Declared first in the round, so it is destroyed last: the release of the returned string
        // is still collected. Under perf, the exchange over the control descriptors falls inside
        // the measured time of each round.
        TColeta coleta;
        Proximo(*t, n);
        const QString pdf = t->GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instrucoes);
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.SetItemsProcessed(state.iterations());
    // The setting outlives this function while the folder does not, so it is emptied before the
    // folder goes.
    SetDeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"), QString());
}

BENCHMARK(BM_Preencher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pintar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diagramar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gravar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerarPDF)->Unit(benchmark::kMillisecond);

}  // namespace

// The platform has to be set before the application object exists, since Qt reads it while
// constructing that object. The application in turn has to exist before a case lays out or paints
// text.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A constant date, between the title's document date (1 December) and its due date (30
    // December), keeps the runs independent of the day they are made on.
    BolDefinirRelogio([] { return QDate(2026, 12, 16); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
