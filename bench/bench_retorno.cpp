// Payment return files of a large payment, read into the review with each record matched
// against the database: the generic CNAB 240 and the Bradesco Pag-For returns, time per
// record. Run at 1,000 and 10,000 records, the fitted complexity must stay O(N).
#include "host/forms/U_Processar_Retorno.h"
#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "payments/returns/U_ProcessarRetornoCNAB240.h"
#include "platform/core/Ansi.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kPrimeiroItem = 100000;

// n payment items of one payment, numbered from kPrimeiroItem.
void CriaItens(sqlite3* db, int n)
{
    suitedb::ExecScript(db, QStringLiteral(
        "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 300;"
        "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
        " INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
        " ID_TITULO_PAGAR_MODALIDADE) SELECT %2 + I, 300, %2 + I, %2 + I FROM N;").arg(n - 1).arg(kPrimeiroItem));
}

QString campo(QString linha, int de, const QString& texto)
{
    linha.replace(de - 1, texto.size(), texto);
    return linha;
}

QString z(qint64 n, int largura) { return QString::number(n).rightJustified(largura, u'0'); }

// Header, one batch of n segments A paid with "00", trailers.
QByteArray ArquivoCnab240(int n)
{
    const QString brancos(240, u' ');
    QStringList l;
    l << campo(campo(brancos, 1, QStringLiteral("0010000")), 8, QStringLiteral("0"));
    l << campo(campo(campo(brancos, 1, QStringLiteral("0010001")), 8, QStringLiteral("1")), 12, QStringLiteral("01"));
    for (int i = 0; i < n; ++i) {
        QString a = campo(brancos, 1, QStringLiteral("00100013") + z(i + 1, 5) + QStringLiteral("A000"));
        a = campo(a, 21, QStringLiteral("033012345") + z(12345, 12) + QStringLiteral("6"));
        a = campo(a, 44, QStringLiteral("FORNECEDOR %1").arg(i).leftJustified(30));
        a = campo(a, 74, QString::number(kPrimeiroItem + i).leftJustified(20));
        a = campo(a, 94, QStringLiteral("18122026"));
        a = campo(a, 120, z(10000 + i, 15));
        a = campo(a, 155, QStringLiteral("18122026") + z(10000 + i, 15));
        a = campo(a, 231, QStringLiteral("00"));
        l << a;
    }
    l << campo(campo(brancos, 1, QStringLiteral("0010001")), 8, QStringLiteral("5"));
    l << campo(campo(brancos, 1, QStringLiteral("0019999")), 8, QStringLiteral("9"));
    return ToWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Header, n details paid with "BW", trailer.
QByteArray ArquivoPagfor(int n)
{
    const QString brancos(500, u' ');
    QStringList l;
    l << campo(campo(campo(brancos, 1, QStringLiteral("0")), 68, QStringLiteral("2")), 106, QStringLiteral("1"));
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
    l << campo(brancos, 1, QStringLiteral("9"));
    return ToWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void Retorno(benchmark::State& state, void (*processador)(TF_Processar_Retorno**), QByteArray (*arquivo)(int))
{
    const int n = int(state.range(0));
    QTemporaryDir pasta;
    sqlite3* handle = suitedb::Open(pasta.path());
    suitedb::LoadDemo(handle);
    TDatabase database;
    database.DatabaseName = QStringLiteral("Data_Base");
    database.SetHandle(handle);
    CriaItens(handle, n);
    const QString caminho = pasta.filePath(QStringLiteral("RETORNO.RET"));
    {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(arquivo(n));
    }
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    TF_Processar_Retorno form(nullptr, QStringLiteral("Data_Base"));
    form.Edit2->setText(caminho);
    for (auto _ : state) {
        TF_Processar_Retorno* variavel = &form;
        processador(&variavel);
        if (form.Q_Retorno->RecordCount() != n) {
            state.SkipWithError("a revisão não tem uma linha por registro");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    state.counters["tempo_por_registro"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    suitedb::Close(handle);
}

void BM_RetornoCnab240(benchmark::State& state) { Retorno(state, ProcessarRetornoCNAB240, ArquivoCnab240); }
void BM_RetornoPagfor(benchmark::State& state) { Retorno(state, ProcessarRetornoBradesco, ArquivoPagfor); }

}  // namespace

BENCHMARK(BM_RetornoCnab240)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN);
BENCHMARK(BM_RetornoPagfor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN);
