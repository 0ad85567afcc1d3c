// Barcode and typeable line of a boleto, one core.
#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/TBolTitulo.h"

#include <benchmark/benchmark.h>

namespace {

// The bank is the only field that varies between calls. The nosso número has to keep at least 17
// characters, since BM_CodigoBarraELinha overwrites index 16.
void Preparar(TBolTitulo& t, const char* banco)
{
    t.Cedente.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Cedente.CodigoCedente = QStringLiteral("123456");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    t.Cedente.CodigoConvenio = QStringLiteral("1234567");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QStringLiteral("14000000000000123");
    t.DataVencimento = QDate(2025, 3, 10);
    t.ValorDocumento = Currency::FromCents(12345);
}

void BM_CodigoBarraELinha(benchmark::State& state, const char* banco)
{
    TBolTitulo t;
    Preparar(t, banco);
    // Counts the rounds for the last digit: the ending 123 becomes 120, then 121 and so on to 129,
    // then 120 again, always at the same length.
    qint64 n = 0;
    for (auto _ : state) {
        // A different nosso número each round, as a batch of boletos has.
        t.NossoNumero[16] = QChar(u'0' + int(n++ % 10));
        const TBolCobCodBar cb = t.CodigoBarra();
        const QString linha = cb.LinhaDigitavel();
        benchmark::DoNotOptimize(linha.constData());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LinhaDigitavel(benchmark::State& state)
{
    // The 44 digits are given ready and the object is built before the loop, so the time holds the
    // typeable line alone, without CodigoBarra.
    const TBolCobCodBar cb(QStringLiteral("10498101600000123451234567000100040000001231"));
    for (auto _ : state) {
        const QString linha = cb.LinhaDigitavel();
        benchmark::DoNotOptimize(linha.constData());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TodosOsBancos(benchmark::State& state)
{
    // The titles are filled before the timing starts and each round takes the next one, so the
    // figure is a mean over the banks.
    const QStringList bancos = BolBancosDisponiveis();
    std::vector<std::unique_ptr<TBolTitulo>> titulos;
    for (const QString& b : bancos) {
        titulos.push_back(std::make_unique<TBolTitulo>());
        // The temporary from toLatin1 lives until this statement ends, long enough for Preparar to
        // read the pointer.
        Preparar(*titulos.back(), b.toLatin1().constData());
    }
    size_t i = 0;
    for (auto _ : state) {
        // The remainder wraps to the first bank after the last, which needs a list of at least one
        // bank.
        TBolTitulo& t = *titulos[i++ % titulos.size()];
        const TBolCobCodBar cb = t.CodigoBarra();
        const QString linha = cb.LinhaDigitavel();
        benchmark::DoNotOptimize(linha.constData());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_CodigoBarraELinha, caixa, "104");
BENCHMARK(BM_LinhaDigitavel);
BENCHMARK(BM_TodosOsBancos);

BENCHMARK_MAIN();
