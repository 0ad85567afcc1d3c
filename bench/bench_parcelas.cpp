// The instalments of a title in a large receivables register, beside what their checks and
// writes cost through an index in the same run:
//   LimiteParcelas/<n>  120 times: the duplicate-number check (title number, company) with one
//                       prepared SQLite statement, and the instalment copied from its title;
//                       rolled back;
//   Parcelas120/<n>     the instalment dialog dividing a title of 12,000.00 into 120 (30 days
//                       apart), as the clerk's "OK" runs it: title read, checks, 119 new titles;
// in a register of n titles (1,000 to 100,000) of the demo company. The time must not grow
// with n.
#include "Coleta.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Each case builds a TRegistro, a temporary database filled before the timed loop starts, and has
// every iteration begin with a title that is not yet divided. The two get there differently:
// BM_LimiteParcelas writes under a transaction guard that undoes the series as the iteration's
// scope ends, while BM_Parcelas120 keeps what the dialog writes and calls Refaz, off the clock,
// before the next click. Both check the outcome and skip with an error when it is wrong, so a run
// that did no real work is not reported as a fast one. PorParcela then turns the measured time
// into a cost per instalment.
constexpr qint64 kTitulo = 9000000;  // the title divided; the register's rows are numbered after it

// The demo database with n further titles of company 1, each of its own number, and the title
// to divide.
struct TRegistro {
    // Declared first, so destroyed last: the folder is removed only after the destructor's body
    // has closed the database inside it.
    QTemporaryDir pasta;
    TEngine* handle = nullptr;
    TDatabase database;

    explicit TRegistro(int n)
    {
        handle = suitedb::Open(pasta.path());
        suitedb::LoadDemo(handle);
        database.DatabaseName = QStringLiteral("Data_Base");
        database.SetHandle(handle);
        TTransactionGuard carga(database);
        suitedb::ExecScript(handle, QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
            " INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
            " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR)"
            " SELECT %2 + 1 + I, 1, 1, (SELECT MIN(CODIGO_CLIENTE) FROM KORVU_FIN.CLIENTE), (200000 + I) || '/1',"
            " (SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM KORVU_FIN.ESPECIE_TITULO), DATE('2026-01-02', '+' || (I % 300) || ' days'),"
            " DATE('2026-02-01', '+' || (I % 360) || ' days'), DATE('2026-02-01', '+' || (I % 360) || ' days'), 100 + I % 900 FROM N;"
            "INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
            " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR)"
            " SELECT %2, 1, 1, (SELECT MIN(CODIGO_CLIENTE) FROM KORVU_FIN.CLIENTE), '777001/1',"
            " (SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM KORVU_FIN.ESPECIE_TITULO), '2026-12-16', '2027-01-15', '2027-01-15', 12000;")
                                        .arg(n - 1)
                                        .arg(kTitulo));
        carga.Commit();
    }
    ~TRegistro()
    {
        database.Close();
        suitedb::Close(handle);
    }

    // The title whole again: the series of the run before taken away.
    void Refaz()
    {
        // Undoes a committed division: every 777001 number except the title's own key goes, and
        // its amount returns to 12000. On the first iteration there is nothing to delete. The
        // single arg fills both %1 markers; the % of the LIKE pattern is followed by a quote, so
        // arg leaves it alone.
        suitedb::ExecScript(handle, QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '777001/%' AND"
                                                   " SEQUENCIAL_TITULO_RECEBER <> %1;"
                                                   "UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR = 12000 WHERE SEQUENCIAL_TITULO_RECEBER = %1;"
                                                   "DELETE FROM temp.CLAUSULA_IN;")
                                        .arg(kTitulo));
    }
};

void PorParcela(benchmark::State& state)
{
    // N is the size of the register, not the number of instalments, so the fit shows whether the
    // cost depends on the rows around the title.
    state.SetComplexityN(state.range(0));
    // The rate is inverted into seconds per instalment: an iteration of 12 ms shows as 100 µs.
    state.counters["tempo_por_parcela"] = benchmark::Counter(120, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LimiteParcelas(benchmark::State& state)
{
    TRegistro registro(int(state.range(0)));
    // INDEXED BY makes SQLite refuse to prepare the statement when it cannot use that index, so
    // the case fails rather than quietly timing a full scan.
    const char* confere = "SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER INDEXED BY TITULO_RECEBER_NUMERO"
                          " WHERE NUMERO_TITULO = ?1 AND CODIGO_EMPRESA = 1 AND SEQUENCIAL_ESPECIE_TITULO = ?2 AND DATA_EMISSAO = ?3"
                          " AND CODIGO_CLIENTE = ?4";
    // Each due date is counted from the title's original one, not from the instalment before: p =
    // 2 adds 30 days and gives 2027-02-14, p = 120 adds 3570. The amount is fixed at 12000 / 120 =
    // 100.
    const char* copia = "INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL,"
                        " DATA_VENCIMENTO, VALOR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO,"
                        " DATA_EMISSAO) SELECT ?1, ?2, DATE(DATA_VENCIMENTO_ORIGINAL, '+' || ?3 || ' days'),"
                        " DATE(DATA_VENCIMENTO_ORIGINAL, '+' || ?3 || ' days'), 100, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                        " CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO FROM KORVU_FIN.TITULO_RECEBER"
                        " WHERE SEQUENCIAL_TITULO_RECEBER = ?4";
    for (auto _ : state) {
        TColeta coleta;
        TTransactionGuard desfeita(registro.database);  // the series is rolled back when the run ends
        // Declared after the guard so that both statements are destroyed before it rolls back,
        // also when the loop is left by break.
        std::unique_ptr<TEngineStatement> c, i;
        try {
            c = registro.handle->Prepare(QString::fromUtf8(confere));
            i = registro.handle->Prepare(QString::fromUtf8(copia));
        } catch (const Exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        // Species and client were picked by MIN() when the register was filled, so their values
        // are read back from the title.
        const qint64 especie = suitedb::QueryValue(registro.handle, QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM"
                                                                                   " KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                                                                        .arg(kTitulo))
                                   .toLongLong();
        const qint64 cliente = suitedb::QueryValue(registro.handle, QStringLiteral("SELECT CODIGO_CLIENTE FROM KORVU_FIN.TITULO_RECEBER"
                                                                                   " WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                                                                        .arg(kTitulo))
                                   .toLongLong();
        int duplicados = 0;
        // Starts at 2 because the title itself is 777001/1. Each number is checked before it is
        // inserted, so an instalment never counts itself.
        for (int p = 2; p <= 120; ++p) {
            const QByteArray numero = QByteArray("777001/") + QByteArray::number(p);
            c->Bind(1, QString::fromLatin1(numero));
            c->Bind(2, especie);
            // Must equal the title's DATA_EMISSAO, which the copies inherit; with another date the
            // check would find nothing even if the series existed.
            c->Bind(3, QStringLiteral("2026-12-16"));
            c->Bind(4, cliente);
            if (c->Step())
                duplicados += c->Value(0).toInt();
            // SQLite takes new bindings only on a statement that has been reset.
            c->Reset();
            // Keys run downwards, 8999998 to 8999880, clear of the register's rows, which are
            // numbered upwards from the title.
            i->Bind(1, qint64(kTitulo - p));
            i->Bind(2, QString::fromLatin1(numero));
            i->Bind(3, 30 * (p - 1));
            i->Bind(4, qint64(kTitulo));
            i->Step();
            i->Reset();
        }
        // A count above zero means that instalments of an earlier iteration survived its rollback.
        if (duplicados != 0) {
            state.SkipWithError("a série já existia");
            break;
        }
    }
    PorParcela(state);
}

void BM_Parcelas120(benchmark::State& state)
{
    // Declared before the query and the form, so the database closes only after both are gone;
    // likewise titulo outlives gerador, which holds a pointer to it.
    TRegistro registro(int(state.range(0)));
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    TQuery titulo;
    titulo.SetSQLText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER CHAVE, NUMERO_TITULO, VALOR, DATA_VENCIMENTO_ORIGINAL"
                                     " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                          .arg(kTitulo));
    titulo.Open();
    TF_GerarParcelasContasReceber gerador;
    gerador.MainTable = &titulo;
    gerador.rbProjecao->setChecked(true);
    gerador.Edit2->setText(QStringLiteral("30"));
    gerador.Edit1->setText(QStringLiteral("120"));
    for (auto _ : state) {
        state.PauseTiming();
        // Needed before every click, as the series of the last one would otherwise still be in the
        // register.
        registro.Refaz();
        dialogos.Clear();
        state.ResumeTiming();
        dialogos.Answer(mrYes);
        {
            TColeta coleta;
            gerador.B_OKClick();
        }
        state.PauseTiming();
        // Counts the title too: 1 + 119 new ones = 120.
        const int serie = suitedb::QueryValue(registro.handle, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"
                                                                              " WHERE NUMERO_TITULO LIKE '777001/%'"))
                              .toInt();
        // The timer must be running again before the body ends, since the next iteration opens
        // with PauseTiming.
        state.ResumeTiming();
        // Catches a click that stopped early and created no series or only part of one.
        if (serie != 120) {
            state.SkipWithError("a série não tem 120 parcelas");
            break;
        }
    }
    PorParcela(state);
}

}  // namespace

// On a shared machine the least of the runs is the one least disturbed (--benchmark_repetitions=N).
double MenorParcelas(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The count is fixed at 3 because the library would otherwise call the function again with growing
// counts, filling the register anew each time.
BENCHMARK(BM_LimiteParcelas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Complexity(benchmark::o1)->ComputeStatistics("min", MenorParcelas);
// Same sizes and iterations as the case above, so the two can be compared size by size.
BENCHMARK(BM_Parcelas120)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->Complexity(benchmark::o1)->ComputeStatistics("min", MenorParcelas);
