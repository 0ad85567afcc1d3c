// The Itaú payment file of a large payment, written from the database by the whole job
// (reopen, validation, batches, check, registration): time per payable and peak memory.
//
// Cases, each at 1,000, 10,000 and 100,000 payables:
//   ArquivoItau/<k>_lotes     the job repeated in one process (k = 3 or 14 batch kinds), O(N) fit;
//   PrimeiroJobItau/<k>_lotes the first job of a fresh process (this program run again as a child
//                             on the same database, the payment held as korvu-host remessa's
//                             sending form holds it, without a screen): its time, the child's peak memory and
//                             the peak of its own part (without the library pages it shares);
//   LeituraSqlite             one plain SQLite join reading the same rows, for the ratio;
//   ConsultaArquivo/<k>_lotes SQLite running the job's payables query (translated from the host's
//                             Oracle text, with its functions and routines), every column read;
//   ArquivoItauServidor/<k>_lotes and LeituraServidor
//                             the job and the plain join on a PostgreSQL server (the one
//                             scripts/bench starts, KORVU_PG_ESTADO), at 1,000 and 10,000 payables.
// The 3 kinds are credits at Itaú, TEDs and boletos (the demo's boleto of 560.00 to Bradesco); the 14 kinds copy the 14 payables of the
// Itaú demo payment (credits, DOC, TED, PIX, boletos, bills, taxes) over and over.
#include "Coleta.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/remittance/EnvioPagamentoBanco.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TPostgresEngine.h"
#include "platform/data/TSqliteEngine.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "tests/support/postgresql/BancoPostgresTeste.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <map>
#include <optional>

namespace {

constexpr int kPagamento = 300;
constexpr int kPrimeiroDemo = 2031;  // the 14 payables of the Itaú demo payment: 2031-2044

QStringList Colunas(TEngine* db, const QString& tabela)
{
    const auto st = db->Prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tabela));
    QStringList nomes;
    for (int i = 0; i < st->ColumnCount(); ++i)
        nomes << st->ColumnName(i);
    return nomes;
}

// INSERT INTO tabela SELECT ... FROM N JOIN tabela D ON D.chave = <demo row of I>, the columns
// in trocas replaced by their expressions.
QString CopiaDemo(TEngine* db, const QString& tabela, const QString& chave, const std::map<QString, QString>& trocas)
{
    QStringList valores;
    const QStringList colunas = Colunas(db, tabela);
    for (const QString& c : colunas) {
        const auto t = trocas.find(c);
        valores << (t != trocas.end() ? t->second : QStringLiteral("D.") + c);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM N JOIN %1 D ON D.%4 = %5 + (I - 1) % 14;")
        .arg(tabela, colunas.join(u','), valores.join(u','), chave)
        .arg(kPrimeiroDemo);
}

// A payment of n payables on the demo's Itaú account, in 3 or 14 batch kinds.
void CriaPagamento(TEngine* db, int n, int tipos)
{
    const QString itens = QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(n);
    suitedb::ExecScript(db, QStringLiteral(
        "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 300;"
        "DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR >= 100000;"
        "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 100000;"
        "DELETE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 300;"
        "INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO,"
        " NUMERO_PAGAMENTO, SITUACAO) VALUES (300, 1, 202, '2026-12-18', 9, 'A');"));
    if (tipos == 14) {
        const QString titulo = QStringLiteral("(100000 + I)");
        suitedb::ExecScript(db, itens + CopiaDemo(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                                                  {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo},
                                                   {QStringLiteral("NUMERO_TITULO"), QStringLiteral("'NF ' || I")}}));
        suitedb::ExecScript(db, itens + CopiaDemo(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR_MODALIDADE"),
                                                  QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"),
                                                  {{QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), titulo},
                                                   {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo}}));
    } else {
        suitedb::ExecScript(db, itens + QStringLiteral(
            "INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, DATA_EMISSAO,"
            " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, ORIGEM, SITUACAO_APROVACAO, TIPO_DESCONTO)"
            " SELECT 100000 + I, 1, 1201 + I % 3, 'NF ' || I, '2026-12-01', '2026-12-18', '2026-12-18',"
            " CASE I % 3 WHEN 2 THEN 560 ELSE 100 + I % 97 + 0.25 END, 1, 'M', 'A', 'V' FROM N;"));
        suitedb::ExecScript(db, itens + QStringLiteral(
            "INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE,"
            " CODIGO_INDICE, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA,"
            " VALOR_DOCUMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR)"
            " SELECT 100000 + I, 100000 + I, CASE I % 3 WHEN 2 THEN 560 ELSE 100 + I % 97 + 0.25 END, 341, 1,"
            " CASE I % 3 WHEN 0 THEN '01' WHEN 1 THEN '41' ELSE '31' END, '20',"
            " CASE I % 3 WHEN 0 THEN 341 WHEN 1 THEN 1 ELSE 237 END, '1664', '5', 560, '3456090001234567800456780',"
            " '1572', CASE I % 3 WHEN 0 THEN '45678' ELSE '445566' END, '9' FROM N;"));
    }
    suitedb::ExecScript(db, itens + QStringLiteral(
        "INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
        " ID_TITULO_PAGAR_MODALIDADE) SELECT 100000 + I, 300, 100000 + I, 100000 + I FROM N;"));
}

// The peak resident memory of this program image (VmHWM): unlike the process's maxrss it does not
// carry the parent's size over into a child started by fork and exec.
double PicoMemoriaMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmHWM:"))
                return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// The peak of the process's own memory (its heap and the pages it wrote, RssAnon), without the
// library and file pages that VmHWM also counts and that every Qt process shares: the kernel keeps
// no peak of it, so a thread samples it every millisecond while the job runs.
class TPicoProprio {
public:
    TPicoProprio() : amostrador_([this] { Amostra(); }) {}
    ~TPicoProprio()
    {
        fim_ = true;
        amostrador_.join();
    }
    double MB() const { return double(pico_.load()) / (1024.0 * 1024.0); }

private:
    void Amostra()
    {
        const long pagina = sysconf(_SC_PAGESIZE);
        while (!fim_) {
            if (FILE* f = fopen("/proc/self/statm", "r")) {
                long total = 0, residente = 0, compartilhada = 0;
                if (fscanf(f, "%ld %ld %ld", &total, &residente, &compartilhada) == 3)
                    pico_ = std::max<long>(pico_, (residente - compartilhada) * pagina);
                fclose(f);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::atomic<bool> fim_{false};
    std::atomic<long> pico_{0};
    std::thread amostrador_;
};

// The database of a case: a folder of the embedded engine, or the connection of a database on the server.
struct TBanco {
    QString endereco;
    bool servidor = false;
};
TEngine* Abre(const TBanco& b) { return b.servidor ? suitedb::postgresql::AbreServidor(b.endereco) : suitedb::Open(b.endereco); }

// One database per size and kind, made once and kept for the run.
QString Banco(int n, int tipos)
{
    static QTemporaryDir raiz;
    static std::map<std::pair<int, int>, QString> feitos;
    const auto chave = std::make_pair(n, tipos);
    if (const auto f = feitos.find(chave); f != feitos.end())
        return f->second;
    const QString pasta = raiz.path() + QStringLiteral("/%1_%2").arg(n).arg(tipos);
    QDir().mkpath(pasta);
    TEngine* handle = suitedb::Open(pasta);
    suitedb::LoadDemo(handle);
    CriaPagamento(handle, n, tipos);
    suitedb::Close(handle);
    return feitos[chave] = pasta;
}

// The same on the server: a fresh database with the demo and the payment, dropped when the run ends.
TBanco BancoServidor(int n, int tipos)
{
    static std::map<std::pair<int, int>, std::unique_ptr<BancoPostgresTeste>> feitos;
    auto& banco = feitos[std::make_pair(n, tipos)];
    if (!banco) {
        banco = std::make_unique<BancoPostgresTeste>();
        TEngine* handle = suitedb::postgresql::AbreServidor(banco->Conexao());
        suitedb::LoadDemo(handle);
        CriaPagamento(handle, n, tipos);
        suitedb::Close(handle);
    }
    return {banco->Conexao(), true};
}

// One job from the database to a registered file; the message when none was written.
class TJob {
public:
    explicit TJob(const TBanco& banco) : handle_(Abre(banco)), escopo_(dialogos_)
    {
        database_.DatabaseName = QStringLiteral("Data_Base");
        database_.SetHandle(handle_);
        TQuickRep::SetPreviewHandler([](TQuickRep&, QWidget*) {});
    }
    ~TJob()
    {
        TQuickRep::SetPreviewHandler({});
        suitedb::Close(handle_);
    }

    // Returns the seconds of the job itself (opening the payment, writing, checking, registering).
    double Executa(QString& erro)
    {
        auto envio = std::make_unique<TEnvioPagamentoBanco>(QStringLiteral("Data_Base"));
        TSenhaPagamentoBanco senha;
        LimpaLogRemessa(QStringLiteral("Data_Base"));
        dialogos_.Clear();
        saida_.emplace();
        TEnvioPagamentoBanco* variavel = envio.get();

        QElapsedTimer relogio;
        relogio.start();
        try {
            TColeta coleta;
            envio->AbrePagamento(kPagamento, saida_->path() + u'/');
            GeraPagamentoEletronicoItau(&variavel, &senha);
        } catch (const EAbort&) {
            // a refused payment: told below
        } catch (const Exception& e) {
            erro = QStringLiteral("o job falhou: ") + e.Message;
            return double(relogio.nsecsElapsed()) / 1e9;
        }
        const double segundos = double(relogio.nsecsElapsed()) / 1e9;

        if (dialogos_.Texts().isEmpty() || !dialogos_.Texts().last().endsWith(QStringLiteral("gerado !"))) {
            const QString log =
                suitedb::QueryValue(handle_, QStringLiteral("SELECT MIN(OBSERVACAO) FROM KORVU_FIN.LOG_REMESSA_PAGFOR")).toString();
            erro = QStringLiteral("o arquivo não foi gerado: ") + log + u' ' + dialogos_.Texts().join(u'|');
        }
        return segundos;
    }

private:
    TEngine* handle_;
    TDatabase database_;
    ScriptedDialogService dialogos_;
    ScopedDialogService escopo_;
    std::optional<QTemporaryDir> saida_;
};

void Contadores(benchmark::State& state, int n)
{
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    state.counters["tempo_por_titulo"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The job run once per iteration, the first failure ending the case with its message.
void MedeJob(benchmark::State& state, TJob& job, int n)
{
    for (auto _ : state) {
        QString erro;
        state.SetIterationTime(job.Executa(erro));
        if (!erro.isEmpty()) {
            state.SkipWithError(erro.toStdString().c_str());
            break;
        }
    }
    Contadores(state, n);
}

void BM_ArquivoItau(benchmark::State& state, int tipos)
{
    const int n = int(state.range(0));
    TJob job(TBanco{Banco(n, tipos)});
    MedeJob(state, job, n);
    state.counters["pico_memoria_MB"] = PicoMemoriaMB();
}

// The child of a first-job case: one job on the database of KORVU_BENCH_PRIMEIRO, its seconds and
// peak memory on stdout.
int PrimeiroJobFilho(const QString& pasta)
{
    QString erro;
    double segundos = 0;
    double proprio = 0;
    {
        TPicoProprio pico;
        {
            TJob job(TBanco{pasta});
            segundos = job.Executa(erro);
        }
        proprio = pico.MB();
    }
    if (!erro.isEmpty()) {
        fprintf(stderr, "%s\n", erro.toUtf8().constData());
        return 1;
    }
    printf("%.6f %.3f %.3f\n", segundos, PicoMemoriaMB(), proprio);
    return 0;
}

void BM_PrimeiroJobItau(benchmark::State& state, int tipos)
{
    const int n = int(state.range(0));
    const QString pasta = Banco(n, tipos);
    double memoria = 0;
    double proprio = 0;
    for (auto _ : state) {
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KORVU_BENCH_PRIMEIRO"), pasta);
        filho.setProcessEnvironment(ambiente);
        filho.start(QCoreApplication::applicationFilePath(), {});
        filho.waitForFinished(-1);
        const QStringList saida = QString::fromUtf8(filho.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
        if (filho.exitCode() != 0 || saida.size() != 3) {
            state.SkipWithError(("o job não terminou: " + filho.readAllStandardError()).toStdString().c_str());
            break;
        }
        state.SetIterationTime(saida[0].toDouble());
        memoria = std::max(memoria, saida[1].toDouble());
        proprio = std::max(proprio, saida[2].toDouble());
    }
    Contadores(state, n);
    state.counters["pico_memoria_MB"] = memoria;
    state.counters["pico_proprio_MB"] = proprio;
}

// The server's cases need the server scripts/bench starts.
bool SemServidor(benchmark::State& state)
{
    if (!qEnvironmentVariableIsEmpty("KORVU_PG_ESTADO"))
        return false;
    state.SkipWithError("sem servidor PostgreSQL (scripts/bench o inicia: KORVU_PG_ESTADO)");
    return true;
}

void BM_ArquivoItauServidor(benchmark::State& state, int tipos)
{
    if (SemServidor(state))
        return;
    const int n = int(state.range(0));
    TJob job(BancoServidor(n, tipos));
    MedeJob(state, job, n);
}

// The rows the job reads, by one plain join over the same tables, every column stepped over.
// One libpq statement of the join, each value's bytes stepped over; its rows.
int LeServidor(TPostgresEngine& motor, const char* sql, qint64& bytes)
{
    PGresult* r = PQexec(motor.Handle(), sql);
    int linhas = 0;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        linhas = PQntuples(r);
        const int colunas = PQnfields(r);
        for (int i = 0; i < linhas; ++i)
            for (int j = 0; j < colunas; ++j)
                bytes += PQgetlength(r, i, j) + (PQgetvalue(r, i, j)[0] != 0);
    }
    PQclear(r);
    return linhas;
}

void Leitura(benchmark::State& state, const TBanco& banco)
{
    const int n = int(state.range(0));
    TEngine* handle = Abre(banco);
    const char* sql =
        "SELECT I.*, T.*, M.*, F.*, BF.* FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  LEFT JOIN KORVU_FIN.BANCO BF ON BF.CODIGO_BANCO = COALESCE(M.CODIGO_BANCO_FORNECEDOR, T.CODIGO_BANCO_FORNECEDOR, F.CODIGO_BANCO)"
        " WHERE I.SEQUENCIAL_PAGAMENTO = 300 ORDER BY I.SEQUENCIAL_ITEM_PAGAMENTO";
    qint64 bytes = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        std::optional<TColeta> coleta(std::in_place);
        // The engine's own library, as a C program reads the rows: no value is made of a column
        // (SQLite's calls; on the server one libpq statement, every value's bytes stepped over).
        const int linhas = banco.servidor ? LeServidor(*dynamic_cast<TPostgresEngine*>(handle), sql, bytes)
                                          : dynamic_cast<TSqliteEngine&>(*handle).ReadRaw(QByteArray(sql), bytes);
        coleta.reset();
        state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
        if (linhas != n) {
            state.SkipWithError("a leitura não trouxe todas as linhas");
            break;
        }
    }
    benchmark::DoNotOptimize(bytes);
    Contadores(state, n);
    suitedb::Close(handle);
}

void BM_LeituraSqlite(benchmark::State& state) { Leitura(state, TBanco{Banco(int(state.range(0)), 14)}); }

void BM_LeituraServidor(benchmark::State& state)
{
    if (!SemServidor(state))
        Leitura(state, BancoServidor(int(state.range(0)), 14));
}

// One run of the payables query, every column of every row read as its type; the rows read.
// Not inlined: a profiler can collect this alone.
[[gnu::noinline]] int LeConsulta(TEngine* handle, const QByteArray& sql, qint64& bytes, QString& erro)
{
    int linhas = 0;
    try {
        const auto st = handle->Prepare(QString::fromUtf8(sql));
        for (int i = 1; i <= st->ParameterCount(); ++i) {
            if (st->ParameterName(i) == u"SEQUENCIAL_PAGAMENTO")
                st->Bind(i, qint64(kPagamento));
            else if (st->ParameterName(i) == u"DATA_PAGAMENTO")
                st->Bind(i, QStringLiteral("2026-12-18"));
        }
        while (st->Step()) {
            ++linhas;
            for (int i = 0; i < st->ColumnCount(); ++i) {
                const QVariant v = st->Value(i);
                switch (v.typeId()) {
                case QMetaType::LongLong:
                    bytes += v.toLongLong();
                    break;
                case QMetaType::Double:
                    bytes += qint64(v.toDouble());
                    break;
                case QMetaType::QString:
                    bytes += v.toString().size();
                    break;
                default:
                    break;
                }
            }
        }
    } catch (const Exception& e) {
        erro = e.Message;
    }
    return linhas;
}

// The job's payables query alone, as SQLite runs it: no dataset, no writer.
void BM_ConsultaArquivo(benchmark::State& state, int tipos)
{
    const int n = int(state.range(0));
    TEngine* handle = suitedb::Open(Banco(n, tipos));
    QString sqlArquivo;
    {
        TDatabase database;
        database.DatabaseName = QStringLiteral("Data_Base");
        database.SetHandle(handle);
        sqlArquivo = TEnvioPagamentoBanco(QStringLiteral("Data_Base")).SQLArquivo;
    }
    const QByteArray sql = OracleDialect::Translate(sqlArquivo).value(0).sql.toUtf8();
    qint64 bytes = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        QString erro;
        const int linhas = LeConsulta(handle, sql, bytes, erro);
        state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
        if (!erro.isEmpty() || linhas != n) {
            state.SkipWithError(erro.isEmpty() ? "a consulta não trouxe todas as linhas" : erro.toStdString().c_str());
            break;
        }
    }
    benchmark::DoNotOptimize(bytes);
    Contadores(state, n);
    suitedb::Close(handle);
}

void Registra()
{
    for (int tipos : {3, 14}) {
        const std::string lotes = "/" + std::to_string(tipos) + "_lotes";
        benchmark::RegisterBenchmark(("ArquivoItau" + lotes).c_str(), BM_ArquivoItau, tipos)
            ->Arg(1000)->Arg(10000)->Arg(100000)
            ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
        benchmark::RegisterBenchmark(("PrimeiroJobItau" + lotes).c_str(), BM_PrimeiroJobItau, tipos)
            ->Arg(1000)->Arg(10000)->Arg(100000)
            ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
    }
    for (int tipos : {3, 14})
        benchmark::RegisterBenchmark(("ConsultaArquivo/" + std::to_string(tipos) + "_lotes").c_str(), BM_ConsultaArquivo, tipos)
            ->Arg(1000)->Arg(10000)->Arg(100000)
            ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
    benchmark::RegisterBenchmark("LeituraSqlite", BM_LeituraSqlite)
        ->Arg(1000)->Arg(10000)->Arg(100000)
        ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
    for (int tipos : {3, 14})
        benchmark::RegisterBenchmark(("ArquivoItauServidor/" + std::to_string(tipos) + "_lotes").c_str(), BM_ArquivoItauServidor, tipos)
            ->Arg(1000)->Arg(10000)
            ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
    benchmark::RegisterBenchmark("LeituraServidor", BM_LeituraServidor)
        ->Arg(1000)->Arg(10000)
        ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString primeiro = qEnvironmentVariable("KORVU_BENCH_PRIMEIRO");
    if (!primeiro.isEmpty())
        return PrimeiroJobFilho(primeiro);
    Registra();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
