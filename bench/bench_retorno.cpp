// Payment return files of a large payment read into the review, each record matched against the
// database, beside a key-lookup read of the same file in the same run:
//   LeituraChave/<n>     the file read line by line, each detail's own number looked up by key
//                        with one prepared SQLite statement, the number, amount, date and codes
//                        kept: what a short script that reads the file does;
//   RetornoCnab240/<n>   the generic CNAB 240 return (n segments A of bank 001) through the
//                        export's processor on the return being read, as korvu-host retorno reads it
//                        (its screen apart);
//   RetornoPagfor/<n>    the Bradesco Pag-For return of n details the same way;
//   LeituraChaveServidor/<n>, RetornoCnab240Servidor/<n>
//                        the same on a PostgreSQL server (the one scripts/bench starts,
//                        KORVU_PG_ESTADO), at 10,000 records.
// At 10,000 and 100,000 records; the fitted complexity must stay O(N).
// The whole command as a clerk runs it, beside a program written without the module, each a
// process of its own started and waited for in the same run (wall clock, their CPU time beside):
//   ComandoRetorno/<n>          korvu-host retorno --banco 1 --arquivo FILE: the start, the module,
//                               the review and the n lines printed with their occurrences' texts;
//   LeituraRetorno/<n>          bench/leitura_retorno.c: the file read, each segment A's item
//                               looked up by key with one prepared statement, a line printed;
//   ComandoRetornoServidor/<n>, LeituraRetornoServidor/<n>  the same on the PostgreSQL server.
// The goal: the command at most the time of the program (1x), on both engines.
#include "Coleta.h"
#include "payments/returns/ProcessamentoRetorno.h"
#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "payments/returns/U_ProcessarRetornoCNAB240.h"
#include "platform/core/Ansi.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "tests/support/postgresql/BancoPostgresTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr qint64 kPrimeiroItem = 1000000;

// A payment of the bank (on its first account), sent, with n payment items, numbered from kPrimeiroItem.
void CriaItens(TEngine* db, int n, int pagamento, int banco)
{
    suitedb::ExecScript(db, QStringLiteral(
        "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1;"
        "DELETE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1;"
        "INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO, SITUACAO)"
        " SELECT %1, 1, MIN(SEQUENCIAL_CONTA_CORRENTE), '2026-12-18', 'E' FROM KORVU_FIN.CONTA_CORRENTE WHERE CODIGO_BANCO = %2;"
        "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %3)"
        " INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
        " ID_TITULO_PAGAR_MODALIDADE) SELECT %4 + I, %1, %4 + I, %4 + I FROM N;")
        .arg(pagamento).arg(banco).arg(n - 1).arg(kPrimeiroItem));
}

QString campo(QString linha, int de, const QString& texto)
{
    linha.replace(de - 1, texto.size(), texto);
    return linha;
}

QString z(qint64 n, int largura) { return QString::number(n).rightJustified(largura, u'0'); }

// Header (a return, 143 "2", of the demo's account 3064/45678 at bank 001), batches of up to
// 10,000 segments A paid with "00", trailers with their counts.
QByteArray ArquivoCnab240(int n)
{
    constexpr int kPorLote = 10000;
    const QString brancos(240, u' ');
    QStringList l;
    l << campo(campo(campo(campo(campo(brancos, 1, QStringLiteral("0010000")), 8, QStringLiteral("0")), 18,
                           QStringLiteral("211222333000181") + QStringLiteral("123456789").leftJustified(20)),
                     53, QStringLiteral("030642000000045678")),
               143, QStringLiteral("2"));
    int lotes = 0;
    for (int i = 0; i < n; ++i) {
        const int noLote = i % kPorLote;
        if (noLote == 0)
            l << campo(campo(campo(brancos, 1, QStringLiteral("001") + z(++lotes, 4)), 8, QStringLiteral("1")), 12, QStringLiteral("01"));
        QString a = campo(brancos, 1, QStringLiteral("001") + z(lotes, 4) + QStringLiteral("3") + z(noLote + 1, 5) + QStringLiteral("A000"));
        a = campo(a, 21, QStringLiteral("033012345") + z(12345, 12) + QStringLiteral("6"));
        a = campo(a, 44, QStringLiteral("FORNECEDOR %1").arg(i).leftJustified(30));
        a = campo(a, 74, QString::number(kPrimeiroItem + i).leftJustified(20));
        a = campo(a, 94, QStringLiteral("18122026"));
        a = campo(a, 120, z(10000 + i, 15));
        a = campo(a, 155, QStringLiteral("18122026") + z(10000 + i, 15));
        a = campo(a, 231, QStringLiteral("00"));
        l << a;
        if (noLote == kPorLote - 1 || i == n - 1)
            l << campo(campo(campo(brancos, 1, QStringLiteral("001") + z(lotes, 4)), 8, QStringLiteral("5")), 18, z(noLote + 3, 6));
    }
    l << campo(campo(campo(brancos, 1, QStringLiteral("0019999")), 8, QStringLiteral("9")), 18, z(lotes, 6) + z(l.size() + 1, 6));
    return ToWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Header (of the company's code 123456 at the bank, CNPJ 11222333000181), n details paid with
// "BW", trailer counting the records.
QByteArray ArquivoPagfor(int n)
{
    const QString brancos(500, u' ');
    QStringList l;
    l << campo(campo(campo(brancos, 1, QStringLiteral("0001234562011222333000181")), 68, QStringLiteral("2")), 106, QStringLiteral("1"));
    for (int i = 0; i < n; ++i) {
        QString d = campo(brancos, 1, QStringLiteral("1"));
        d = campo(d, 3, z(11222333000181, 15) + QStringLiteral("FORNECEDOR %1").arg(i).leftJustified(30));
        d = campo(d, 96, QStringLiteral("2370123450000000067890 "));
        d = campo(d, 120, (QStringLiteral("D") + QString::number(kPrimeiroItem + i)).leftJustified(16));
        d = campo(d, 166, QStringLiteral("20261218"));
        d = campo(d, 195, z(10000 + i, 10) + z(10000 + i, 15));
        d = campo(d, 250, QStringLiteral("01"));
        d = campo(d, 264, QStringLiteral("0120261218"));
        d = campo(d, 279, QStringLiteral("BW"));
        l << d;
    }
    l << campo(campo(campo(brancos, 1, QStringLiteral("9")), 2, z(n + 2, 6)), 495, z(n + 2, 6));
    return ToWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The demo database with the payment items of a return of n records, and the file: in a folder of
// the embedded engine, or a fresh database on the server.
struct TBase {
    QTemporaryDir pasta;
    std::unique_ptr<BancoPostgresTeste> servidor;
    TEngine* handle = nullptr;
    TDatabase database;
    QString caminho;

    TBase(int n, int banco, QByteArray (*arquivo)(int), bool noServidor = false)
    {
        if (noServidor) {
            servidor = std::make_unique<BancoPostgresTeste>();
            handle = suitedb::postgresql::AbreServidor(servidor->Conexao());
        } else {
            handle = suitedb::Open(pasta.path());
        }
        suitedb::LoadDemo(handle);
        database.DatabaseName = QStringLiteral("Data_Base");
        database.SetHandle(handle);
        CriaItens(handle, n, 300, banco);
        caminho = pasta.filePath(QStringLiteral("RETORNO.RET"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(arquivo(n));
    }
    ~TBase()
    {
        database.Close();
        suitedb::Close(handle);
    }
};

void PorRegistro(benchmark::State& state, int n)
{
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    state.counters["tempo_por_registro"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The server's cases need the server scripts/bench starts.
bool SemServidor(benchmark::State& state)
{
    if (!qEnvironmentVariableIsEmpty("KORVU_PG_ESTADO"))
        return false;
    state.SkipWithError("sem servidor PostgreSQL (scripts/bench o inicia: KORVU_PG_ESTADO)");
    return true;
}

void Retorno(benchmark::State& state, void (*processador)(TProcessamentoRetorno**), int banco, QByteArray (*arquivo)(int),
             bool noServidor = false)
{
    const int n = int(state.range(0));
    TBase base(n, banco, arquivo, noServidor);
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    TProcessamentoRetorno form(QStringLiteral("Data_Base"));
    form.DefineBanco(banco);
    form.DefineArquivoRetorno(base.caminho);
    for (auto _ : state) {
        TProcessamentoRetorno* variavel = &form;
        {
            TColeta coleta;
            processador(&variavel);
        }
        if (form.Q_Retorno->RecordCount() != n) {
            state.SkipWithError("a revisão não tem uma linha por registro");
            break;
        }
        // Each row the payment's answer, none refused by the check of the items.
        form.Q_Retorno->Last();
        if (form.Q_Retorno->FieldByName(QStringLiteral("SITUACAO")).AsString() != u"OK") {
            state.SkipWithError("a revisão não aceitou o pagamento do último registro");
            break;
        }
    }
    PorRegistro(state, n);
}

// What a short script does with the same file: each detail's own number looked up by key.
struct TLido {
    QString Numero;
    qint64 Titulo;
    QString Valor;
    QString Data;
    QString Ocorrencias;
};

void LeituraChave(benchmark::State& state, bool noServidor)
{
    const int n = int(state.range(0));
    TBase base(n, 1, ArquivoCnab240, noServidor);
    const char* sql = "SELECT SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"
                      " WHERE SEQUENCIAL_ITEM_PAGAMENTO = ?1 AND (RETORNO <> 'O' OR RETORNO IS NULL)";
    for (auto _ : state) {
        TColeta coleta;
        QFile f(base.caminho);
        f.open(QIODevice::ReadOnly);
        const auto st = base.handle->Prepare(QString::fromUtf8(sql));
        std::vector<TLido> lidos;
        while (!f.atEnd()) {
            QByteArray bruta = f.readLine();
            while (bruta.endsWith('\n') || bruta.endsWith('\r'))
                bruta.chop(1);
            const QString linha = FromWindows1252(bruta);
            if (linha.size() < 240 || linha.at(7) != u'3' || linha.at(13) != u'A')
                continue;
            const QString numero = linha.mid(73, 20).trimmed();
            st->Bind(1, numero.toLongLong());
            if (st->Step())
                lidos.push_back({numero, st->Value(0).toLongLong(), linha.mid(162, 15), linha.mid(154, 8), linha.mid(230, 10)});
            st->Reset();
        }
        if (int(lidos.size()) != n) {
            state.SkipWithError("a leitura não achou um pagamento por registro");
            break;
        }
        benchmark::DoNotOptimize(lidos.data());
    }
    PorRegistro(state, n);
}

void BM_LeituraChave(benchmark::State& state) { LeituraChave(state, false); }
void BM_LeituraChaveServidor(benchmark::State& state)
{
    if (!SemServidor(state))
        LeituraChave(state, true);
}
void BM_RetornoCnab240(benchmark::State& state) { Retorno(state, ProcessarRetornoCNAB240, 1, ArquivoCnab240); }
void BM_RetornoCnab240Servidor(benchmark::State& state)
{
    if (!SemServidor(state))
        Retorno(state, ProcessarRetornoCNAB240, 1, ArquivoCnab240, true);
}
void BM_RetornoPagfor(benchmark::State& state) { Retorno(state, ProcessarRetornoBradesco, 237, ArquivoPagfor); }

// A program of the build run to its end, its output thrown away as a terminal would show it:
// false when it could not start or did not exit 0. The wall clock and the child's CPU seconds.
bool RodaProcesso(const QStringList& argumentos, double& segundos, double& cpu)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : argumentos)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (rc != 0)
        return false;
    int status = 0;
    struct rusage uso {};
    if (wait4(pid, &status, 0, &uso) != pid)
        return false;
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    cpu = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString Programa(const char* nome) { return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(nome); }

// Each iteration one run of the program over the database and file of the base; the time is
// the run's wall clock, its CPU seconds a counter.
void Processo(benchmark::State& state, bool noServidor, const std::function<QStringList(const TBase&)>& argumentos)
{
    const int n = int(state.range(0));
    TBase base(n, 1, ArquivoCnab240, noServidor);
    double cpu = 0;
    for (auto _ : state) {
        double segundos = 0, cpuDaVez = 0;
        if (!RodaProcesso(argumentos(base), segundos, cpuDaVez)) {
            state.SkipWithError("o programa não terminou bem");
            break;
        }
        state.SetIterationTime(segundos);
        cpu += cpuDaVez;
    }
    PorRegistro(state, n);
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    double carga[1] = {0};
    if (getloadavg(carga, 1) == 1)
        state.counters["carga"] = carga[0];
}

QStringList ArgumentosComando(const TBase& base, const QString& endereco)
{
    return {Programa("korvu-host"), QStringLiteral("--db"), endereco, QStringLiteral("retorno"), QStringLiteral("--banco"),
            QStringLiteral("1"), QStringLiteral("--arquivo"), base.caminho};
}

void BM_ComandoRetorno(benchmark::State& state)
{
    Processo(state, false, [](const TBase& b) { return ArgumentosComando(b, b.pasta.path()); });
}
void BM_LeituraRetorno(benchmark::State& state)
{
    Processo(state, false, [](const TBase& b) {
        return QStringList{Programa("leitura_retorno"), QStringLiteral("sqlite"), b.pasta.path(), b.caminho};
    });
}
void BM_ComandoRetornoServidor(benchmark::State& state)
{
    if (!SemServidor(state))
        Processo(state, true, [](const TBase& b) { return ArgumentosComando(b, b.servidor->Url()); });
}
void BM_LeituraRetornoServidor(benchmark::State& state)
{
    if (!SemServidor(state))
        Processo(state, true, [](const TBase& b) {
            return QStringList{Programa("leitura_retorno"), QStringLiteral("postgresql"), b.servidor->Conexao(), b.caminho};
        });
}

}  // namespace

// On a shared machine the least of the runs is the one least disturbed (--benchmark_repetitions=N).
double Menor(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_LeituraChave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN)
    ->ComputeStatistics("min", Menor);
BENCHMARK(BM_RetornoCnab240)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN)
    ->ComputeStatistics("min", Menor);
BENCHMARK(BM_RetornoPagfor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN)
    ->ComputeStatistics("min", Menor);
BENCHMARK(BM_LeituraChaveServidor)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", Menor);
BENCHMARK(BM_RetornoCnab240Servidor)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", Menor);

// The command and its limit: five repetitions each, run in turns (--benchmark_enable_random_interleaving
// in scripts/bench), the median compared.
BENCHMARK(BM_ComandoRetorno)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(BM_LeituraRetorno)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(BM_ComandoRetornoServidor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(BM_LeituraRetornoServidor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
