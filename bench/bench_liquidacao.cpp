// A settlement of 1,000 receivables through the bank, as a clerk runs it in the settlement screen
// of a register of 10,000 varied titles, beside the same statements in one transaction:
//   LiquidacaoBanco/<n>        the n titles listed by key, all selected, type 11 ("Recebimento em
//                              banco"), "Baixar", the bank dialog confirmed: the work lines, the key
//                              lists, the checks of the titles, the movement with its n rows, the
//                              titles marked, the list read again;
//   LimiteLiquidacaoBanco/<n>  every statement that run sent to the database (recorded from a run
//                              on another copy of the same register), sent again in one transaction.
// Each repetition on a fresh copy of the register; the real clock. The goal: at most 1.5 times
// the limit.
#include "Coleta.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TSqliteEngine.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "support/RegistroGrande.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRegistro = 10000;

// The register, made once per size and copied for each run (a settlement changes it).
const QString& Modelo(int titulos)
{
    static QTemporaryDir pasta;
    static QString feito;
    if (feito.isEmpty()) {
        TEngine* h = suitedb::Open(pasta.path());
        suitedb::LoadDemo(h);
        RegistroGrande::Receber(h, titulos);
        suitedb::Close(h);
        feito = pasta.path();
    }
    return feito;
}

// A copy of the register's files in a folder of its own, open on the module's database.
struct TCopia {
    QTemporaryDir pasta;
    TEngine* handle = nullptr;
    TDatabase database;

    TCopia()
    {
        const QDir modelo(Modelo(kRegistro));
        for (const QString& arquivo : modelo.entryList({QStringLiteral("*.db")}, QDir::Files))
            QFile::copy(modelo.filePath(arquivo), QDir(pasta.path()).filePath(arquivo));
        handle = suitedb::Open(pasta.path());
        database.DatabaseName = QStringLiteral("Data_Base");
        database.SetHandle(handle);
    }
    ~TCopia()
    {
        database.Close();
        suitedb::Close(handle);
    }
    sqlite3* Sqlite() const { return static_cast<TSqliteEngine*>(handle)->Handle(); }
    int Numero(const QString& sql) const
    {
        TQuery q;
        q.DatabaseName = database.DatabaseName;
        q.SetSQLText(sql);
        q.Open();
        return q.Fields(0)->AsInteger();
    }
};

// The first n open titles of the demo company's own branch that nothing settled yet (a settlement
// dated after the day would refuse the run, rightly).
QList<qint64> TitulosAbertos(int n)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER T"
                                " WHERE T.CODIGO_EMPRESA = 1 AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = 1 AND T.DATA_BAIXA IS NULL"
                                " AND NVL(T.VALOR, 0) > 0"
                                " AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
                                " AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.RECEBIMENTO_FATURA R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
                                " AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
                                " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    q.Open();
    QList<qint64> r;
    for (; !q.Eof() && r.size() < n; q.Next())
        r << q.Fields(0)->AsInteger();
    return r;
}

// The settlement as the clerk runs it; the titles listed and settled (-1: the bank dialog did not
// come).
int Liquida(const QList<qint64>& titulos)
{
    TF_Recebimento_Titulo f;
    Activate(f);
    f.ListaTitulos(titulos);
    const int listados = f.Q_Titulo_Aberto->RecordCount();
    f.DBGrid3->selectAll();
    f.Edit3->setText(QStringLiteral("11"));
    f.Edit3Exit(true);
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [](QDialog& d) {
        static_cast<TF_Recebimento_Titulo_Banco&>(d).B_OK->click();
        return d.result();
    });
    f.b_baixar->click();
    return driver.Pending() == 0 ? listados : -1;
}

// The statements a connection begins outside any other (a routine's own are its caller's part),
// their parameters written in; transaction control left out.
struct TGravador {
    std::vector<QByteArray> instrucoes;
    static int Anota(unsigned, void* contexto, void* p, void*)
    {
        auto* st = static_cast<sqlite3_stmt*>(p);
        sqlite3* db = sqlite3_db_handle(st);
        for (sqlite3_stmt* outro = sqlite3_next_stmt(db, nullptr); outro; outro = sqlite3_next_stmt(db, outro))
            if (outro != st && sqlite3_stmt_busy(outro))
                return 0;
        char* sql = sqlite3_expanded_sql(st);
        if (!sql)
            return 0;
        const QByteArray texto = QByteArray(sql).trimmed();
        sqlite3_free(sql);
        static const char* const kControle[] = {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "--"};
        for (const char* c : kControle)
            if (texto.toUpper().startsWith(c))
                return 0;
        static_cast<TGravador*>(contexto)->instrucoes.push_back(texto);
        return 0;
    }
};

int Commits(void* contador)
{
    ++*static_cast<int*>(contador);
    return 0;
}

struct TTela {
    TF_PesquisaGlobal pesquisa;
    TF_PesquisaGlobal2 pesquisa2;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    TTela()
    {
        F_PesquisaGlobal = &pesquisa;
        F_PesquisaGlobal2 = &pesquisa2;
    }
    ~TTela()
    {
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
    }
};

void Conta(benchmark::State& state, int titulos, int transacoes)
{
    state.counters["titulos"] = titulos;
    state.counters["transacoes"] = transacoes;
    double carga[1] = {0};
    if (getloadavg(carga, 1) == 1)
        state.counters["carga"] = carga[0];
}

void BM_LiquidacaoBanco(benchmark::State& state)
{
    const int n = int(state.range(0));
    TTela tela;
    int titulos = 0, transacoes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto copia = std::make_unique<TCopia>();
        const QList<qint64> chaves = TitulosAbertos(n);
        transacoes = 0;
        sqlite3_commit_hook(copia->Sqlite(), Commits, &transacoes);
        state.ResumeTiming();
        int listados = 0;
        {
            TColeta coleta;
            listados = Liquida(chaves);
        }
        state.PauseTiming();
        sqlite3_commit_hook(copia->Sqlite(), nullptr, nullptr);
        // The run's movement: one row per title listed.
        titulos = copia->Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO ="
                                               " (SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R')"));
        copia.reset();
        state.ResumeTiming();
        if (listados < n / 2 || titulos != listados) {
            const QString dito = tela.dialogos.Shown().isEmpty() ? QString() : tela.dialogos.Last().Text;
            const std::string erro = QStringLiteral("a liquidação não gravou um recebimento por título listado (%1 listados, %2 gravados): %3")
                                         .arg(listados).arg(titulos).arg(dito).toStdString();
            state.SkipWithError(erro.c_str());
            break;
        }
    }
    Conta(state, titulos, transacoes);
}

void BM_LimiteLiquidacaoBanco(benchmark::State& state)
{
    const int n = int(state.range(0));
    TTela tela;
    size_t instrucoes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TGravador gravador;
        {
            TCopia gravada;
            const QList<qint64> chaves = TitulosAbertos(n);
            sqlite3_trace_v2(gravada.Sqlite(), SQLITE_TRACE_STMT, TGravador::Anota, &gravador);
            Liquida(chaves);
            sqlite3_trace_v2(gravada.Sqlite(), 0, nullptr, nullptr);
        }
        auto copia = std::make_unique<TCopia>();
        sqlite3* db = copia->Sqlite();
        state.ResumeTiming();
        {
            TColeta coleta;
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (const QByteArray& sql : gravador.instrucoes) {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK && st)
                    while (sqlite3_step(st) == SQLITE_ROW)
                        for (int i = 0; i < sqlite3_column_count(st); ++i)
                            sqlite3_column_text(st, i);
                sqlite3_finalize(st);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        copia.reset();
        state.ResumeTiming();
        instrucoes = gravador.instrucoes.size();
    }
    state.counters["instrucoes"] = double(instrucoes);
    Conta(state, n, 1);
}

}  // namespace

BENCHMARK(BM_LiquidacaoBanco)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_LimiteLiquidacaoBanco)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
