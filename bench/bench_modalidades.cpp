// The forms-of-payment dispatcher over the modality rows of a register of n varied payables,
// beside reading the same rows, in the same run:
//   LeituraModalidades/<n>  every modality row with its title's fields and its paying bank's
//                           layout read through the query, into the values the decision takes;
//   DespachoModalidades/<n> the same read, and for each row the bank tabs and the form of payment
//                           decided as the modality form decides them when the row is shown;
//   LeituraCModalidades/<n> the limit: the same statement stepped as a plain C program reads it,
//                           every column's bytes taken (TSqliteEngine::ReadRaw).
// The goal: the dispatcher, its input built from the rows, at most twice the C read. The real
// clock, as the form runs.
#include "Coleta.h"
#include "payables/modalities/DecisaoModalidade.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TSqliteEngine.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "support/RegistroGrande.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct TRegistroModalidades {
    QTemporaryDir pasta;
    TEngine* handle = nullptr;
    TDatabase database;

    explicit TRegistroModalidades(int n)
    {
        handle = suitedb::Open(pasta.path());
        suitedb::LoadDemo(handle);
        database.DatabaseName = QStringLiteral("Data_Base");
        database.SetHandle(handle);
        RegistroGrande::Pagar(handle, n);
    }
    ~TRegistroModalidades()
    {
        database.Close();
        suitedb::Close(handle);
    }
};

// The modality rows as the modality form reads them, with the payables list's fields of the
// title and the paying bank's layout beside each (the same text on either engine).
const char* const kSqlModalidades =
    "/*PRG #4090*/ SELECT M.*, B.LEIAUTE_PAGFOR LEIAUTE_PAGFOR_BANCO,"
    " T.CODIGO_FAVORECIDO TITULO_CODIGO_FAVORECIDO, T.CODIGO_EMPRESA_LOCAL TITULO_CODIGO_EMPRESA_LOCAL,"
    " T.CODIGO_FORNECEDOR TITULO_CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"
    " F.TIPO_PESSOA TIPO_PESSOA_FORNECEDOR, F.CGC CGC_FORNECEDOR"
    " FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M"
    " JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
    " LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE"
    " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";

std::unique_ptr<TQuery> ConsultaModalidades(TDatabase& database)
{
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = database.DatabaseName;
    q->SetSQLText(QString::fromLatin1(kSqlModalidades));
    return q;
}

// One row into the decision's input, as the form's EntradaDecisao fills it.
TEntradaModalidade Entrada(const TQuery& q)
{
    TEntradaModalidade e;
    e.Linha = LeRegistroModalidade(q);
    e.Banco = int(e.Linha.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE")));
    e.LeiautePagfor = e.Linha.Texto(QStringLiteral("LEIAUTE_PAGFOR_BANCO"));
    e.Inserindo = false;
    static const std::pair<QString, QString> titulo[] = {
        {QStringLiteral("CODIGO_FAVORECIDO"), QStringLiteral("TITULO_CODIGO_FAVORECIDO")},
        {QStringLiteral("CODIGO_EMPRESA_LOCAL"), QStringLiteral("TITULO_CODIGO_EMPRESA_LOCAL")},
        {QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("TITULO_CODIGO_FORNECEDOR")},
        {QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
        {QStringLiteral("TIPO_PESSOA_FORNECEDOR"), QStringLiteral("TIPO_PESSOA_FORNECEDOR")},
        {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("CGC_FORNECEDOR")}};
    for (const auto& [campo, coluna] : titulo)
        e.Titulo.Carrega(campo, e.Linha.Valor(coluna));
    e.DescricaoDetalhe = e.Linha.Texto(QStringLiteral("DESCRICAO_MODALIDADE"));
    return e;
}

template <class TPorLinha>
int Percorre(TDatabase& database, TPorLinha porLinha)
{
    std::unique_ptr<TQuery> q = ConsultaModalidades(database);
    q->Open();
    int linhas = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        porLinha(Entrada(*q));
        ++linhas;
    }
    q->Close();
    return linhas;
}

void PorLinha(benchmark::State& state, int linhas)
{
    state.SetComplexityN(linhas);
    state.counters["linhas"] = linhas;
    state.counters["tempo_por_linha"] =
        benchmark::Counter(double(linhas), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LeituraModalidades(benchmark::State& state)
{
    TRegistroModalidades registro(int(state.range(0)));
    int linhas = 0;
    for (auto _ : state) {
        TColeta coleta;
        linhas = Percorre(registro.database, [](TEntradaModalidade&& e) { benchmark::DoNotOptimize(e); });
    }
    if (linhas == 0)
        state.SkipWithError("nenhuma modalidade lida");
    PorLinha(state, linhas);
}

void BM_DespachoModalidades(benchmark::State& state)
{
    TRegistroModalidades registro(int(state.range(0)));
    int linhas = 0;
    qint64 passos = 0;
    for (auto _ : state) {
        TColeta coleta;
        passos = 0;
        linhas = Percorre(registro.database, [&](TEntradaModalidade&& e) {
            const QList<TPassoTela> abas = DecideTabBanco(e.Banco, e.LeiautePagfor);
            const TDecisaoModalidade d = DecideFormaLancamento(e);
            passos += abas.size() + d.Passos.size();
            benchmark::DoNotOptimize(d);
        });
    }
    if (linhas == 0)
        state.SkipWithError("nenhuma modalidade lida");
    PorLinha(state, linhas);
    state.counters["passos_por_linha"] = double(passos) / linhas;
}

void BM_LeituraCModalidades(benchmark::State& state)
{
    TRegistroModalidades registro(int(state.range(0)));
    auto* motor = static_cast<TSqliteEngine*>(registro.handle);
    int linhas = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        TColeta coleta;
        linhas = motor->ReadRaw(kSqlModalidades, bytes);
    }
    if (linhas <= 0)
        state.SkipWithError("nenhuma modalidade lida");
    PorLinha(state, linhas);
}

}  // namespace

// On a shared machine the least of the runs is the one least disturbed (--benchmark_repetitions=N).
double MenorModalidades(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_LeituraCModalidades)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ComputeStatistics("min", MenorModalidades);
BENCHMARK(BM_LeituraModalidades)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ComputeStatistics("min", MenorModalidades);
BENCHMARK(BM_DespachoModalidades)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ComputeStatistics("min", MenorModalidades);
