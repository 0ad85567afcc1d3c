// The generic CNAB 240 payment file (on the demo's Sicredi account, bank 748) of a large payment,
// written from the database by the whole job (reopen, validation, batches, check, registration):
// time per payable and peak memory, beside the same job of the Itaú writer on the same rows.
// Run at 1,000 and 10,000 payables, the fitted complexity must stay O(N).
#include "payments/cnab240/U_GeraPagamentoEletronicoGenerico.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"
#include "payments/remittance/EnvioPagamentoBanco.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// The SQL in CriaPagamento writes this number as a literal 300, so the two have to change
// together.
constexpr int kPagamento = 300;

using TGerador = void (*)(TEnvioPagamentoBanco**, TSenhaPagamentoBanco*);

// A payment of n payables on one of the demo's accounts: credits, TEDs and boletos.
void CriaPagamento(TEngine* db, int n, int conta, int banco)
{
    // Common prefix of the three bulk inserts: N yields the integers 1 to n, one row per payable.
    // The first row has no condition, so n has to be at least 1.
    const QString itens = QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(n);
    // Clears an earlier payment 300 first, the rows that refer to others before the rows they
    // refer to. Identifiers from 100000 up are reserved for the generated payables.
    suitedb::ExecScript(db, QStringLiteral(
        "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 300;"
        "DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR >= 100000;"
        "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 100000;"
        "DELETE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 300;"
        "INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO,"
        " NUMERO_PAGAMENTO, SITUACAO) VALUES (300, 1, %1, '2026-12-18', 9, 'A');").arg(conta));
    // Suppliers 1201 to 1203 take turns, and the amounts repeat every 97 rows: I = 98 gives 98 %
    // 97 = 1, so 101.25.
    suitedb::ExecScript(db, itens + QStringLiteral(
        "INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, DATA_EMISSAO,"
        " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, ORIGEM, SITUACAO_APROVACAO, TIPO_DESCONTO)"
        " SELECT 100000 + I, 1, 1201 + I % 3, 'NF ' || I, '2026-12-01', '2026-12-18', '2026-12-18', 100 + I % 97 + 0.25, 1, 'M', 'A', 'V' FROM N;"));
    // The amount uses the same expression as the payable's, so the two rows agree. I % 3 picks the
    // modality and the supplier's bank together: 0 gives '01' at 341, 1 gives '41' at 1, 2 gives
    // '31' at 237. The argument fills only the paying bank.
    suitedb::ExecScript(db, itens + QStringLiteral(
        "INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE,"
        " CODIGO_INDICE, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA,"
        " VALOR_DOCUMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CARTEIRA, NOSSO_NUMERO,"
        " CODIGO_COMPENSACAO) SELECT 100000 + I, 100000 + I, 100 + I % 97 + 0.25, %1, 1, CASE I % 3 WHEN 0 THEN '01' WHEN 1 THEN '41' ELSE '31' END, '20',"
        " CASE I % 3 WHEN 0 THEN 341 WHEN 1 THEN 1 ELSE 237 END, '1664', '5', 560, '3456090001234567800456780',"
        " '1572', CASE I % 3 WHEN 0 THEN '45678' ELSE '445566' END, '9', '09', '00012345678', '018' FROM N;").arg(banco));
    // Payable, modality and item share the number 100000 + I, so the links need no lookup.
    suitedb::ExecScript(db, itens + QStringLiteral(
        "INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
        " ID_TITULO_PAGAR_MODALIDADE) SELECT 100000 + I, 300, 100000 + I, 100000 + I FROM N;"));
}

// Linux gives ru_maxrss in KiB, so 204800 becomes 200. It is a peak of the whole process and never
// falls: a case that runs after a larger one reports at least the larger one's peak.
double PicoMemoriaMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// Each call builds its own demo database in a temporary folder, outside the timed loop, so both
// writers start from the same rows, apart from the paying account and its bank.
void Executa(benchmark::State& state, TGerador gerador, int conta, int banco)
{
    const int n = int(state.range(0));
    QTemporaryDir pasta, saida;
    TEngine* handle = suitedb::Open(pasta.path());
    suitedb::LoadDemo(handle);
    TDatabase database;
    // The sending form and LimpaLogRemessa find the connection by this name, so the strings have
    // to match.
    database.DatabaseName = QStringLiteral("Data_Base");
    database.SetHandle(handle);
    CriaPagamento(handle, n, conta, banco);
    // Messages are captured here instead of waiting for an answer, and the last one tells below
    // whether the file was written. The preview handler does nothing, so no report window opens.
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    TQuickRep::SetPreviewHandler([](TQuickRep&, QWidget*) {});

    for (auto _ : state) {
        state.PauseTiming();
        // The payment as korvu-host remessa holds it: its sending form without the screen a job never shows.
        auto envio = std::make_unique<TEnvioPagamentoBanco>(QStringLiteral("Data_Base"));
        TSenhaPagamentoBanco senha;
        // Opened while the timer is stopped, so this first opening is not in the time, unlike in
        // bench_itau.
        envio->AbrePagamento(kPagamento, saida.path() + u'/');
        // The log, the counters and the messages are emptied each round, so that the check after
        // the writer sees only this round's outcome.
        LimpaLogRemessa(QStringLiteral("Data_Base"));
        senha.ZeraContadores();
        dialogos.Clear();
        // The writer takes the address of a pointer; this plain copy serves for that while envio
        // keeps the ownership.
        TEnvioPagamentoBanco* variavel = envio.get();
        state.ResumeTiming();

        try {
            gerador(&variavel, &senha);
        } catch (const EAbort&) {
            // a refused payment: told below
        }

        state.PauseTiming();
        // Success is read from the last message, which covers both a writer that aborted and one
        // that returned without a file. The log's text goes into the error.
        if (dialogos.Texts().isEmpty() || !dialogos.Texts().last().endsWith(QStringLiteral("gerado !"))) {
            const QString log =
                suitedb::QueryValue(handle, QStringLiteral("SELECT MIN(OBSERVACAO) FROM KORVU_FIN.LOG_REMESSA_PAGFOR")).toString();
            state.SkipWithError((QStringLiteral("o arquivo não foi gerado: ") + log + u' ' + dialogos.Texts().join(u'|')).toStdString().c_str());
            break;
        }
        // Empties the output folder untimed, so that each round writes into the same conditions.
        for (const QString& f : QDir(saida.path()).entryList(QDir::Files))
            QFile::remove(QDir(saida.path()).filePath(f));
        // The sending form is destroyed after this point, at the end of the round, so its release
        // is timed.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    // The rate multiplies n by the rounds and divides by the time, then is inverted into seconds
    // per payable: 10,000 payables in 3 rounds of 2 s give 6 / 30,000 = 0.0002.
    state.counters["tempo_por_titulo"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pico_memoria_MB"] = PicoMemoriaMB();
    TQuickRep::SetPreviewHandler({});
    suitedb::Close(handle);
}

// The account and the bank go as a pair: 202 with 341, and 271 with 748 below.
void BM_ArquivoItauMesmasLinhas(benchmark::State& state) { Executa(state, GeraPagamentoEletronicoItau, 202, 341); }
void BM_ArquivoGenerico(benchmark::State& state) { Executa(state, GeraPagamentoEletronicoCNAB240, 271, 748); }

}  // namespace

// Two sizes ten times apart feed the O(N) fit through SetComplexityN, with the rounds fixed at
// three.
BENCHMARK(BM_ArquivoGenerico)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN);
BENCHMARK(BM_ArquivoItauMesmasLinhas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity(benchmark::oN);
