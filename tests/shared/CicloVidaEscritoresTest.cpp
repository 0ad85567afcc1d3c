// Every writer of a money record asks its life cycle: a row per writer, each with a record in a
// state that refuses the writer's move (the refusal's words, and the database as it was) or that
// allows it (what was written), on the run's engine. The words are written here by hand from the
// decision tables of the README ("The life cycle of a money record").
#include "host/forms/U_Processar_Retorno.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "receivables/register/Q_Titulo_Receber.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"
#include "receivables/settlement/LiquidacaoCheque.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "shared/CicloItemPagamento.h"
#include "support/RetratoBanco.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace LiquidacaoReceber;

// The one day the fixtures share: the HOJE parameter, the settlement lines and the bank movement
// all take it, so no row depends on the clock. The SQL texts and the Bradesco detail repeat it by
// hand as '2026-12-16' and "20261216", so a change here must be made there too. The other clerk's
// settlement is dated the day before, which is why those refusals say 15/12/2026.
const QDate kDia(2026, 12, 16);

// Gives a register's field its value from the text written in a row, choosing the setter by the
// field's name.
void defineCampo(TQuery& q, const QString& campo, const QString& valor)
{
    // A field whose name begins with DATA takes its text as an ISO date, so DATA_VENCIMENTO with
    // "2027-01-20" becomes 20 January 2027 whatever the locale. Another field goes in as text, and
    // an empty text makes it null.
    if (campo.startsWith(QStringLiteral("DATA")))
        q.FieldByName(campo).SetAsDate(QDate::fromString(valor, Qt::ISODate));
    else if (valor.isEmpty())
        q.FieldByName(campo).Clear();
    else
        q.FieldByName(campo).SetAsString(valor);
}

// The cached change written in one transaction, as a list's save and delete write it.
void aplica(TQuery& q)
{
    // The guard lives inside the try block, so when ApplyUpdates throws, it is destroyed before
    // the catch block begins: the transaction is over by the time the cache is touched.
    try {
        TTransactionGuard transacao(*q.Database());
        // A cached change reaches the database here and not at Post or Delete, so a refusal by the
        // life cycle comes out of this call for the register rows.
        q.ApplyUpdates();
        transacao.Commit();
    } catch (...) {
        // The refused change is dropped from the query's cache, as it would otherwise stay pending
        // in a query that no longer matches the database.
        q.CancelUpdates();
        // Rethrown unchanged, because the test compares the exception's Message with the row's
        // refusal word for word.
        throw;
    }
    // Only after the database commit is the cache told that its changes are applied. Done earlier,
    // a failed commit would leave the query believing in a write that was undone.
    q.CommitUpdates();
}

// The receivables register's record (the list's query and update object), on one title.
void cadastroReceber(qint64 titulo, const std::function<void(TQuery&)>& muda)
{
    // Query and update object are both locals of this function, so the change has to be applied
    // before it returns; that is why aplica is called here and not by the row.
    TQuery q;
    TUpdateSQL u;
    TituloReceber::Prepara(q, u);
    // The list's query depends on the current day, so it gets the fixed one, before Open as with
    // any parameter.
    q.ParamByName(QStringLiteral("HOJE")).SetAsDate(kDia);
    q.Open();
    // Puts the cursor on the title, as muda edits or deletes the current record. An ASSERT leaves
    // only the function it stands in, which must return void: if the title is not in the list, the
    // failure is recorded, nothing is written and the row goes on.
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), titulo));
    muda(q);
    aplica(q);
}
// Changes a single field, so that a refusal can only be about that field's group: VALOR answers
// for the value, DATA_VENCIMENTO for the dates, CODIGO_CLIENTE for the identity of the title.
void alteraReceber(qint64 titulo, const char* campo, const char* valor)
{
    // Capturing by reference is fine here, as cadastroReceber calls the lambda before it returns.
    // The value is read as UTF-8 since it may hold accents; the field name is plain ASCII.
    cadastroReceber(titulo, [&](TQuery& q) {
        q.Edit();
        defineCampo(q, QLatin1String(campo), QString::fromUtf8(valor));
        q.Post();
    });
}
void excluiReceber(qint64 titulo)
{
    // Delete only marks the record in the cache; the aplica at the end of cadastroReceber sends it
    // and meets the refusal, if there is one.
    cadastroReceber(titulo, [](TQuery& q) { q.Delete(); });
}

// The payables register's record, on one title, as its detail saves it.
void cadastroPagar(qint64 titulo, const std::function<void(TQuery&)>& muda)
{
    // Unlike the receivables, where TituloReceber::Prepara sets up both objects, here only the
    // update statements come from the register (MontaUpdateTituloPagar); the select, the cache and
    // the link between the two are made by hand below.
    TQuery q;
    TUpdateSQL u;
    MontaUpdateTituloPagar(u);
    q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"));
    q.ParamByName(QStringLiteral("T")).SetAsInteger(titulo);
    // Set before Open, so that Edit, Post and Delete in muda stay in memory until aplica sends
    // them through the update object in one transaction.
    q.CachedUpdates = true;
    q.UpdateObject = &u;
    q.Open();
    // The select is by key, so one row or none comes back. With none there is no record to change,
    // and the helper stops before muda would act on an empty query.
    ASSERT_FALSE(q.Eof());
    // Marks the column that identifies the row for the update object. It has to follow Open, when
    // the fields exist, and it adds the flag to those already set and keeps them.
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).ProviderFlags |= pfInKey;
    muda(q);
    aplica(q);
}

// The payables split as the generator asks it: n instalments, 30 days apart from the 10th of January.
void parcelasPagar(qint64 titulo, int n)
{
    // With n = 2 on title 5002 (1.000,00), the instalments are 500,00 each and the second falls on
    // 10 January plus 30 days, 9 February 2027: the date the open title's row searches for. A
    // change of Inicio or Intervalo changes that expected date too.
    TParcelamentoPagar p;
    p.Titulo = titulo;
    p.Parcelas = n;
    p.Regra = rvProjecaoDias;
    p.Inicio = QDate(2027, 1, 10);
    p.Intervalo = 30;
    GeraParcelasPagar(p);
}

// The modality tab's record of a payable, on one row.
void cadastroModalidade(qint64 titulo, qint64 modalidade, const std::function<void(TQuery&)>& muda)
{
    // Both keys are needed: the query brings the modalities of one payable, and Locate then picks
    // the row among them. The modality key alone would not open the query, and the title alone
    // would leave the cursor on whichever row came first.
    TQuery q;
    TUpdateSQL u;
    ConfiguraQTituloModalidade(q, u);
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsInteger(titulo);
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), modalidade));
    muda(q);
    aplica(q);
}

// The settlement form's line of a title: its whole open value on the day.
void preparaLinha(qint64 titulo, int tipo, const char* valor, bool limpa = true)
{
    // By default the work lines are emptied first, so that the settlement takes this title alone.
    // A row that settles several titles passes false from the second on, or it would erase the
    // lines it has just prepared.
    if (limpa)
        LimpaTrabalho();
    TLinhaTrabalho l;
    l.titulo = titulo;
    l.tipoBaixa = tipo;
    l.data = kDia;
    // Gross and net are equal because the line carries no discount or charge. The text uses a
    // decimal point ("1850.00"), unlike the refusals, which show values with a comma.
    l.valores.bruto = l.valores.liquido = Currency::Parse(QString::fromLatin1(valor));
    GravaLinhaTrabalho(l, 1);
}

// Settles whatever lines the work table holds: it takes no title, so preparaLinha must have run
// before it. It returns the key of the bank movement it created, which the cancel rows need to
// find that movement again.
qint64 liquidaPeloBanco()
{
    TMovimentoRecebimento m;
    m.contaCorrente = 2404;
    m.data = kDia;
    m.historico = 3701;
    m.especie = QStringLiteral("DEP");
    m.documento = QStringLiteral("DIVERSOS");
    return GravaMovimentoRecebimento(m, false);
}

// A pre-dated cheque of 100,00 of 3610's customer, for a settlement by cheques (type 13).
void chequeDe3610(const TestDatabase& db)
{
    // An INSERT from a SELECT on the title, so that the cheque has the title's company and
    // customer without repeating them here. It must run while 3610 exists: with no such title the
    // SELECT is empty and no cheque is created, with no error. The key 3695 is the one the rows
    // hand to the cheque settlement and to its cancel.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_CHEQUE,"
                           " CODIGO_BANCO, NUMERO_CONTA, VALOR, DATA, VENCIMENTO, CODIGO_CLIENTE, CODIGO_TIPO_BAIXA)"
                           " SELECT 3695, CODIGO_EMPRESA, 1, '000195', 341, '10203', 100, '2026-12-16', '2027-01-16', CODIGO_CLIENTE, 13"
                           " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
}

// Another clerk settled 3610 after this clerk's line was prepared.
void liquidadoPorOutro(const TestDatabase& db)
{
    // Plain SQL and not a settlement writer, so the work line prepared earlier stays as it was and
    // goes stale. DATA_BAIXA is what makes the title settled, and its date is the "desde
    // 15/12/2026" of the refusals.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_BAIXA = '2026-12-15', CODIGO_TIPO_BAIXA = 11, VALOR_RECEBIDO = 100"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
}

// Payment 1 of the demo (Bradesco), its item 1 (title 1, NF 4587-1, modality row 1).
void itemPagoPeloBanco(const TestDatabase& db)
{
    // The same pair, 'O' and 'PAGO', that the return processing itself writes for a paid item, as
    // the "O/PAGO" row expects. The payment's own SITUACAO is left alone, so a row that also needs
    // the payment sent runs kPagamento1Enviado as well.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O', SITUACAO_RETORNO = 'PAGO'"
                           " WHERE SEQUENCIAL_ITEM_PAGAMENTO = 1"));
}

// Bank 999: an account with electronic-payment parameters whose counter never counted, and a
// payment of it numbered 5 before the counter was kept.
const char kBanco999[] =
    "INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'Banco novo');"
    "INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA,"
    " NOME, ATIVA) VALUES (9901, 1, 999, '0001', '99010', 'Conta nova', 1);"
    "INSERT INTO KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, SEQUENCIAL_PAGA_ELETRONICO)"
    " VALUES (9901, 0, 0);"
    "INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO,"
    " NUMERO_PAGAMENTO, SITUACAO) VALUES (9905, 1, 9901, '2026-12-01', 5, 'E');";
// An approved, open payable whose modality is of bank 999 and in no payment, which gives
// NovoPagamento something to take; without it the same call is refused for lack of titles. It runs
// after kBanco999. The account's counter is at 0 but its payment 9905 already has number 5, so the
// new payment gets 6, holds one item and moves the counter to 6: "6/1/6".
const char kTitulo999[] =
    "INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO,"
    " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, SITUACAO_APROVACAO) VALUES (9901, 1001, 1, 'NF 9901', '2026-12-16',"
    " '2026-12-28', '2026-12-28', 1000, 'A');"
    "INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,"
    " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, CODIGO_INDICE) VALUES (9901, 9901, 1000, 999, '41', 1);";

// The payment job's last step: the file's registration asks first, in its transaction.
void registraEnvio(qint64 pagamento)
{
    // The query is a temporary, used only to reach the database it works on. The guard is opened
    // before the check, so that the check and the UPDATE see and change the payment in the same
    // transaction.
    TTransactionGuard t(*TQuery().Database());
    // Throws when an item, title or modality of the payment refuses the sending. The UPDATE is
    // then never reached and the guard ends without Commit, so the payment keeps its SITUACAO.
    CicloItemPagamento::ConfereEnvio(pagamento);
    TQuery::Executa(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = :P"),
                    {{QStringLiteral("P"), pagamento}});
    t.Commit();
}

// A Bradesco return (Pag-For, records of 500 positions) answering item 1 of payment 1 with the
// occurrence code: "BW" paid, any code else a rejection. Header: 1 "0", 2-9 the company's code at
// the bank (00123456), 10 "2" and 11-25 its CNPJ, 68 "2" a confirmation of payments, 106 "1" a
// return. Detail: 1 "1", 96-98 the bank, 120-135 "D" and the item, 264-265 the modality, 266-273
// the payment date, 279-280 the code. Trailer: 1 "9", the file's records at 2-7 and 495-500.
QByteArray retornoBradesco(const char* ocorrencia)
{
    // Builds one fixed-width record. The positions are those of the layout and count from 1, hence
    // the de - 1: {266, "20261216"} fills indexes 265 to 272. Each text replaces as many blanks as
    // it has characters, so the record keeps its 500 positions, provided no field runs past the
    // end.
    auto registro = [](std::initializer_list<std::pair<int, QString>> campos) {
        QString r(500, u' ');
        for (const auto& [de, texto] : campos)
            r.replace(de - 1, texto.size(), texto);
        return r;
    };
    // Each text must have the exact width of its field, as nothing pads it: a shorter one leaves
    // blanks behind it, a longer one overwrites its neighbour. The ten digits at 195 end at 204,
    // right before the fifteen that begin at 205. The trailer's 000003 counts header, detail and
    // trailer, so one more detail means changing it in both places.
    const QStringList linhas = {
        registro({{1, "0"}, {2, "00123456"}, {10, "2"}, {11, "011222333000181"}, {68, "2"}, {106, "1"}}),
        registro({{1, "1"}, {18, "FORNECEDOR"}, {96, "237"}, {120, "D1"}, {195, "0000100000"}, {205, "000000000100000"}, {264, "01"},
                  {266, "20261216"}, {279, QString::fromLatin1(ocorrencia)}}),
        registro({{1, "9"}, {2, "000003"}, {495, "000003"}})};
    // The file is bytes in Windows-1252, one per character, and each record is closed by CR LF.
    // Three records of 500 + 2 bytes make 1506.
    QByteArray b;
    for (const QString& l : linhas)
        b += ToWindows1252(l) + "\r\n";
    return b;
}

// The return processing as the clerk runs it: the file read into the review, then "Processa
// Retorno". The review is kept between a row's two steps, so that another processing can answer
// the item in between.
struct TRetornoEmRevisao {
    // Declared before the form so that it is destroyed after it: members go in reverse order, and
    // the directory, with the return file in it, is removed only once the form is gone.
    QTemporaryDir pasta;
    std::unique_ptr<TF_Processar_Retorno> form = std::make_unique<TF_Processar_Retorno>(nullptr, QStringLiteral("Data_Base"));
};
// Returns the holder itself by reference, so that callers can replace or empty it. It is the state
// shared by revisaRetorno, processaRetorno and the end of each row in the test, as a row's lambdas
// have no variable in common.
std::unique_ptr<TRetornoEmRevisao>& retornoEmRevisao()
{
    // Created empty on the first call and kept for the whole run. Left filled, it would outlive
    // the row's database, so the test empties it at the end of each row.
    static std::unique_ptr<TRetornoEmRevisao> retorno;
    return retorno;
}

void revisaRetorno(const char* ocorrencia)
{
    // Takes the holder by reference and puts a new form and directory in it; a review left from
    // before is destroyed by the assignment.
    auto& r = retornoEmRevisao();
    r = std::make_unique<TRetornoEmRevisao>();
    const QString caminho = r->pasta.filePath(QStringLiteral("RETORNO.RET"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(retornoBradesco(ocorrencia));
    // Closed before its path is used, so that the buffered bytes are on disk when the file is
    // read.
    f.close();
    // The order matters: the form has its file and its bank, 237, before PreparaRevisao, and the
    // review is ready before the Bradesco reading fills it.
    r->form->Edit2->setText(caminho);
    r->form->DefineBanco(237);
    r->form->PreparaRevisao();
    // The processor takes the address of a base-class pointer. The address of a
    // TF_Processar_Retorno pointer would not convert to that type, so the form goes through this
    // variable first; the form still belongs to the holder.
    TProcessamentoRetorno* variavel = r->form.get();
    ProcessarRetornoBradesco(&variavel);
}

// The refusal the clerk reads: on the review's row ("NÃO APLICÁVEL", its reason in "Motivo"),
// or, for an item answered after the review, in what the processing tells.
void processaRetorno()
{
    // Needs a review: revisaRetorno must have run in the same row, or there is no form to
    // dereference.
    TF_Processar_Retorno& form = *retornoEmRevisao()->form;
    // Run before the review's rows are read. It can refuse an item even though the review accepted
    // it, and then the reason is only in Recusas.
    const TResultadoProcessamento p = form.ProcessaRetorno();
    QStringList recusas;
    // The form's own query, read from the first row again because the processing may have left its
    // cursor anywhere. Both texts are trimmed so that column padding spoils neither the comparison
    // nor the refusal's exact words.
    TQuery& revisao = *form.Q_Retorno;
    for (revisao.First(); !revisao.Eof(); revisao.Next())
        if (revisao.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QString::fromUtf8(kSituacaoNaoAplicavel))
            recusas << revisao.FieldByName(QStringLiteral("MOTIVO")).AsString().trimmed();
    // Joins the two places where a refusal can appear. The test compares the whole text, so a
    // refusal told in both would come out twice and fail the row.
    recusas << p.Recusas;
    // The processing reports its refusals and does not throw them, so they are turned into an
    // Exception here. That lets a return row be checked by the same try and catch as the other
    // writers. With nothing refused, the function returns and the move counts as accepted.
    if (!recusas.isEmpty())
        throw Exception(recusas.join(u' '));
}

// Both steps in a row's move.
std::function<void()> retornoProcessado(const char* ocorrencia)
{
    // The pointer is copied, not the text, and the lambda runs long after this function has
    // returned. That holds because the rows pass string literals, which live for the whole run.
    return [ocorrencia] {
        revisaRetorno(ocorrencia);
        processaRetorno();
    };
}

// Payment 1 starts out not sent, and a bank's answer to such a payment is refused, so the return
// rows that are about something else put it in 'E' first.
const char kPagamento1Enviado[] = "UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = 1";

// One row of the table. The test runs prepara, then escreve, and recusa decides how the result is
// judged. The last two members have defaults, so a refusal row may stop after its text; a row with
// a null recusa must give consulta, as the test then runs it. Texts are UTF-8.
struct TEscritor {
    const char* nome;
    std::function<void(const TestDatabase&)> prepara;  // the record put in its state
    std::function<void()> escreve;                     // the writer's move
    const char* recusa;                                // its exact refusal; nullptr: allowed
    const char* consulta = nullptr;                    // allowed: what shows the write...
    // If left null, the value consulta gives before the move is expected after it too: the move
    // must run and leave that value the same.
    const char* esperado = nullptr;                    // ...and its value
};

// Makes a prepara out of plain SQL. One text may hold several statements separated by semicolons,
// run in the order written: two of the sending rows drop an index first and only then insert the
// modality's second item.
std::function<void(const TestDatabase&)> sql(const QString& texto)
{
    // The text is captured by copy, since callers pass temporaries that are gone when the row
    // finally runs.
    return [texto](const TestDatabase& db) { db.Exec(texto); };
}
// For rows whose record is already in the wanted state in the test database.
const auto nada = [](const TestDatabase&) {};

// Only describes the rows; nothing touches a database while the list is built. The keys a move
// looks up are therefore read inside its lambda, when that row's database is open and prepared.
std::vector<TEscritor> escritores()
{
    // The rows count on the state the test data gives these records: 3605 settled on 14/09/2026,
    // 3607 with 400,00 already received, 3610 open for 100,00, 5002 open for 1.000,00, and payable
    // 1 in payment 1. A change to that data changes the refusals below. Several rows settle or
    // delete the same title, which works because each has its own database.
    return {
        // The receivables register: a save's field groups, an insert's values, a delete.
        {"cadastro a receber, valor de um título liquidado", nada, [] { alteraReceber(3605, "VALOR", "500"); },
         "Operação não permitida! O título 36050 está liquidado desde 14/09/2026 e não pode ter o valor ou os encargos alterados: de"
         " um título liquidado só se alteram as observações. Nada foi gravado."},
        {"cadastro a receber, vencimento de um título liquidado", nada, [] { alteraReceber(3605, "DATA_VENCIMENTO", "2027-01-20"); },
         "Operação não permitida! O título 36050 está liquidado desde 14/09/2026 e não pode ter as datas alteradas: de um título"
         " liquidado só se alteram as observações. Nada foi gravado."},
        {"cadastro a receber, observação de um título liquidado", nada, [] { alteraReceber(3605, "OBSERVACAO", "Segunda via enviada"); },
         nullptr, "SELECT OBSERVACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3605", "Segunda via enviada"},
        {"cadastro a receber, vencimento de um título liquidado em parte", nada, [] { alteraReceber(3607, "DATA_VENCIMENTO", "2027-01-20"); },
         nullptr, "SELECT SUBSTR(CAST(DATA_VENCIMENTO AS VARCHAR(30)), 1, 10) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3607",
         "2027-01-20"},
        {"cadastro a receber, valor abaixo do já recebido", nada, [] { alteraReceber(3607, "VALOR", "300"); },
         "Operação não permitida! O título 36070 já tem liquidação e não pode ficar com 300,00 a receber: o valor menos o abatimento"
         " não pode ficar abaixo dos 400,00 já recebidos. Nada foi gravado."},
        {"cadastro a receber, cliente de um título liquidado em parte", nada, [] { alteraReceber(3607, "CODIGO_CLIENTE", "3601"); },
         "Operação não permitida! O título 36070 já tem liquidação e não pode ter a empresa, o número, a espécie ou o cliente"
         " alterados: o que já foi recebido é deste cliente, número e empresa. Nada foi gravado."},
        {"cadastro a receber, valor negativo", nada, [] { alteraReceber(3610, "VALOR", "-50"); },
         "Operação não permitida! O título 36100/1 não pode ter valor -50,00: o valor de um título a receber deve ser maior que zero."
         " Nada foi gravado."},
        {"cadastro a receber, exclusão de um título liquidado", nada, [] { excluiReceber(3605); },
         "Operação não permitida! O título 36050 está liquidado desde 14/09/2026 (1 baixa sem movimento bancário) e não pode ser"
         " excluído: a liquidação ficaria sem título. Nada foi gravado."},
        {"cadastro a receber, exclusão de um título com boleto",
         sql(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER)"
                            " VALUES (9901, 3610)")),
         [] { excluiReceber(3610); },
         "Operação não permitida! O título 36100/1 tem boleto emitido e não pode ser excluído: o cliente ainda pode pagar o boleto"
         " emitido. Nada foi gravado."},
        {"cadastro a receber, exclusão leva as observações e os comentários do título",
         sql(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER,"
                            " OBSERVACAO1) VALUES (9901, 3610, 'Ligar antes');"
                            "INSERT INTO KORVU_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER,"
                            " COMENTARIO) VALUES (9901, 3610, 'Cliente pediu prazo')")),
         [] { excluiReceber(3610); }, nullptr,
         "SELECT (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610)"
         " + (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 3610)"
         " + (SELECT COUNT(*) FROM KORVU_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610)",
         "0"},
        // The instalment split.
        {"parcelamento a receber, título liquidado em parte", nada, [] { GeraParcelasReceber(3607, 2, 30, true); },
         "Operação não permitida! O título 36070 já tem liquidação e não pode ser dividido em parcelas: o que já foi recebido ficaria"
         " numa só parcela. Nada foi gravado."},
        // The settlements, with the line prepared before another clerk settled the title.
        {"liquidação pelo banco, título liquidado por outro usuário",
         [](const TestDatabase& db) {
             // The order is the point of the row: the line is recorded while the title is open,
             // and only then does the title become settled. The settlement must therefore ask the
             // title again and not rely on its line.
             preparaLinha(3610, 11, "100.00");
             liquidadoPorOutro(db);
         },
         [] { liquidaPeloBanco(); },
         "Operação não permitida! O título 36100/1 está liquidado desde 15/12/2026 e não pode ser liquidado: não há valor em aberto."
         " Nada foi gravado. Retire-o da liquidação e confira-o na consulta de liquidações."},
        {"conversão, título liquidado por outro usuário",
         [](const TestDatabase& db) {
             // The same stale line, with type 14, a conversion. The move passes no new titles and
             // no function to create them, so the refusal has to come from the settled title
             // itself.
             preparaLinha(3610, 14, "100.00");
             liquidadoPorOutro(db);
         },
         [] { LiquidacaoCheque::GravaConversao({}, false, {}); },
         "Operação não permitida! O título 36100/1 está liquidado desde 15/12/2026 e não pode ser convertido em novos títulos: não há"
         " valor em aberto. Nada foi gravado. Retire-o da liquidação e confira-o na consulta de liquidações."},
        {"liquidação por cheques, título liquidado por outro usuário",
         [](const TestDatabase& db) {
             // The cheque must exist, as the move names it by its key. The refusal is the one of
             // the bank settlement, because in both the title has nothing left to receive.
             preparaLinha(3610, 13, "100.00");
             chequeDe3610(db);
             liquidadoPorOutro(db);
         },
         [] { LiquidacaoCheque::GravaLiquidacaoCheques({3695}, false); },
         "Operação não permitida! O título 36100/1 está liquidado desde 15/12/2026 e não pode ser liquidado: não há valor em aberto."
         " Nada foi gravado. Retire-o da liquidação e confira-o na consulta de liquidações."},
        {"liquidação pelo banco, um dos títulos excluído por outro usuário",
         [](const TestDatabase& db) {
             // The first call clears the work table and the second, with false, adds to it. Only
             // 3610 is deleted, yet the comparison of the whole database also proves that 3601,
             // with its valid 1.850,00, was not settled: one refused title stops them all. The
             // refusal shows the key 3610, not 36100/1, as the number went with the record.
             preparaLinha(3601, 11, "1850.00");
             preparaLinha(3610, 11, "100.00", false);
             db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
         },
         [] { liquidaPeloBanco(); },
         "Operação não permitida! O título 3610 não existe mais (foi excluído por outro usuário) e não pode ser liquidado. Nada foi"
         " gravado. Retire-o da liquidação e confira-o na consulta de liquidações."},
        // The only line's title deleted by another clerk: he is told so, not "nothing to settle".
        {"liquidação pelo banco, o único título excluído por outro usuário",
         [](const TestDatabase& db) {
             // With the title gone, its line joins to no record, so a settlement that counted only
             // the titles it found would have an empty list. The refusal expected is about the
             // deleted title.
             preparaLinha(3610, 11, "100.00");
             db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
         },
         [] { liquidaPeloBanco(); },
         "Operação não permitida! O título 3610 não existe mais (foi excluído por outro usuário) e não pode ser liquidado. Nada foi"
         " gravado. Retire-o da liquidação e confira-o na consulta de liquidações."},
        {"baixa sem movimento, o título excluído por outro usuário",
         [](const TestDatabase& db) {
             // The same state as the row above, met by the settlement without a bank movement,
             // which is given its title directly.
             preparaLinha(3610, 11, "100.00");
             db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
         },
         [] { GravaRecebimentoFatura(3610, false); },
         "Operação não permitida! O título 3610 não existe mais (foi excluído por outro usuário) e não pode ser liquidado. Nada foi"
         " gravado. Retire-o da liquidação e confira-o na consulta de liquidações."},
        // The cancels of a settlement.
        {"cancelamento de uma baixa sem movimento", nada,
         [] { CancelaRecebimentoFatura(TQuery::Valor(QStringLiteral("SELECT MIN(SEQUENCIAL_RECEBIMENTO_FATURA) FROM KORVU_FIN.RECEBIMENTO_FATURA"
                                                                    " WHERE SEQUENCIAL_TITULO_RECEBER = 3605")).toLongLong(), false); },
         nullptr, "SELECT CASE WHEN DATA_BAIXA IS NULL THEN 'em aberto' ELSE 'liquidado' END FROM KORVU_FIN.TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = 3605",
         "em aberto"},
        {"cancelamento de um movimento bancário",
         [](const TestDatabase&) {
             preparaLinha(3610, 11, "100.00");
             // The settlement is made by its own writer, not by SQL, so that the cancel has to
             // undo what that writer really records.
             const qint64 m = liquidaPeloBanco();
             // The movement's key is known only now, and the move is a separate lambda. DOCUMENTO
             // is changed from "DIVERSOS" to a word found nowhere else, by which the move looks
             // the key up again.
             TQuery::Executa(QStringLiteral("UPDATE KORVU_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = 'CANCELAR' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M"),
                             {{QStringLiteral("M"), m}});
         },
         [] { CancelaMovimento(TQuery::Valor(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVU_FIN.MOVIMENTO_BANCARIO"
                                                            " WHERE DOCUMENTO = 'CANCELAR'")).toLongLong(), false); },
         nullptr, "SELECT CASE WHEN DATA_BAIXA IS NULL THEN 'em aberto' ELSE 'liquidado' END FROM KORVU_FIN.TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = 3610",
         "em aberto"},
        {"retirada de um título do movimento bancário",
         [](const TestDatabase&) {
             preparaLinha(3610, 11, "100.00");
             // Prepared like the cancel above, under a mark of its own, 'RETIRAR'. The move then
             // takes title 3610 out of the movement and does not cancel the movement, and the
             // title must be open again all the same.
             const qint64 m = liquidaPeloBanco();
             TQuery::Executa(QStringLiteral("UPDATE KORVU_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = 'RETIRAR' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M"),
                             {{QStringLiteral("M"), m}});
         },
         [] { RemoveTituloMovimento(TQuery::Valor(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVU_FIN.MOVIMENTO_BANCARIO"
                                                                 " WHERE DOCUMENTO = 'RETIRAR'")).toLongLong(), 3610, false); },
         nullptr, "SELECT CASE WHEN DATA_BAIXA IS NULL THEN 'em aberto' ELSE 'liquidado' END FROM KORVU_FIN.TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = 3610",
         "em aberto"},
        {"cancelamento de uma liquidação por cheques",
         [](const TestDatabase& db) {
             // Line, cheque, then settlement: the settlement uses the work line and the cheque, so
             // both must be there before it. The move then cancels by the cheque's key alone.
             preparaLinha(3610, 13, "100.00");
             chequeDe3610(db);
             LiquidacaoCheque::GravaLiquidacaoCheques({3695}, false);
         },
         [] { CancelaCheque(3695, false); },
         nullptr, "SELECT CASE WHEN DATA_BAIXA IS NULL THEN 'em aberto' ELSE 'liquidado' END FROM KORVU_FIN.TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = 3610",
         "em aberto"},
        {"cancelamento de uma conversão cujo título novo tem boleto",
         [](const TestDatabase& db) {
             preparaLinha(3610, 14, "100.00");
             // The key of the new title is taken from the sequence beforehand, because the
             // conversion is told the keys it creates and the function below inserts the title
             // under the same key.
             const qint64 novo = TQuery::Valor(QStringLiteral("SELECT korvu_fin.sq_titulo_receber.nextval FROM DUAL")).toLongLong();
             // The function creates the new title as part of the conversion. Its value is the
             // whole 100,00 being converted, and company, customer and kind are copied from 3610.
             // It is called while novo is still in scope, so capturing by reference holds.
             LiquidacaoCheque::GravaConversao({novo}, false, [&] {
                 TQuery::Executa(QStringLiteral(
                     "INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
                     " NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM)"
                     " SELECT :NOVO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, 'CV 1', 100, DATE '2026-12-16', DATE '2027-01-15',"
                     " SEQUENCIAL_ESPECIE_TITULO, 'D' FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"),
                     {{QStringLiteral("NOVO"), novo}});
             });
             // The slip is added once the conversion has created the title. It belongs to CV 1 and
             // not to 3610, so the cancel has to ask the titles it would remove as well as the one
             // it would reopen.
             db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER)"
                                    " VALUES (9901, %1)").arg(novo));
         },
         [] { CancelaConversao(TQuery::Valor(QStringLiteral("SELECT MAX(SEQUENCIAL_CONVERSAO) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER")).toLongLong(),
                               false); },
         "Operação não permitida! O título CV 1 tem boleto emitido e não pode sair com o cancelamento da conversão que o criou: o"
         " cliente ainda pode pagar o boleto emitido. Nada foi gravado."},
        // The payables register.
        {"cadastro a pagar, valor de um título pago",
         sql(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = '2026-12-11' WHERE SEQUENCIAL_TITULO_PAGAR = 5004")),
         [] { cadastroPagar(5004, [](TQuery& q) { q.Edit(); q.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("800")); q.Post(); }); },
         "Operação não permitida! O título a pagar CTE 5521 está pago desde 11/12/2026 e não pode ter o valor ou os encargos"
         " alterados: de um título pago só se alteram as observações. Nada foi gravado."},
        {"cadastro a pagar, valor zero", nada,
         [] { cadastroPagar(5001, [](TQuery& q) { q.Edit(); q.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("0")); q.Post(); }); },
         "Operação não permitida! O título a pagar NF 12001/1 não pode ter valor 0,00: o valor de um título a pagar deve ser maior"
         " que zero. Nada foi gravado."},
        {"cadastro a pagar, exclusão de um título num pagamento eletrônico", nada, [] { cadastroPagar(1, [](TQuery& q) { q.Delete(); }); },
         "Operação não permitida! O título a pagar 4587-1 está num pagamento eletrônico (1) e não pode ser excluído: o pagamento"
         " eletrônico ficaria com um item sem título. Nada foi gravado."},
        {"cadastro a pagar, exclusão leva as modalidades e os custos do título",
         sql(QStringLiteral("INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES"
                            " (9901, 5001, 600), (9902, 5001, 400)")),
         [] { cadastroPagar(5001, [](TQuery& q) { q.Delete(); }); }, nullptr,
         "SELECT (SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5001)"
         " + (SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 5001)"
         " + (SELECT COUNT(*) FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5001)",
         "0"},
        // The payables split.
        {"parcelamento a pagar, título pago por outro usuário",
         sql(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = '2026-12-11' WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
         [] { parcelasPagar(5002, 3); },
         "Operação não permitida! O título a pagar NF 12001/2 está pago desde 11/12/2026 e não pode ser dividido em parcelas: não há"
         " valor em aberto. Nada foi gravado."},
        {"parcelamento a pagar, título num pagamento eletrônico", nada, [] { parcelasPagar(1, 2); },
         "Operação não permitida! O título a pagar 4587-1 está num pagamento eletrônico (1) e não pode ser dividido em parcelas: o"
         " pagamento eletrônico leva a modalidade com o valor inteiro. Nada foi gravado."},
        // 1.000,00 in two: 500,00 stays on the title, 500,00 in one new instalment due 30 days on.
        {"parcelamento a pagar, título em aberto", nada, [] { parcelasPagar(5002, 2); }, nullptr,
         "SELECT (SELECT CAST(VALOR * 100 AS INTEGER) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002) || '|' ||"
         " (SELECT COUNT(*) || '|' || CAST(SUM(N.VALOR) * 100 AS INTEGER) FROM KORVU_FIN.TITULO_PAGAR N"
         "    JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = 5002"
         "   WHERE N.SEQUENCIAL_TITULO_PAGAR <> 5002 AND N.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
         "     AND SUBSTR(CAST(N.DATA_VENCIMENTO AS VARCHAR(30)), 1, 10) = '2027-02-09')",
         "50000|1|50000"},
        // The modality tab.
        {"modalidade, exclusão da que está num pagamento", nada, [] { cadastroModalidade(1, 1, [](TQuery& q) { q.Delete(); }); },
         "Operação não permitida! A modalidade 1 do título a pagar 4587-1 está num pagamento eletrônico (pagamento 1) e não pode ser"
         " excluída: o pagamento eletrônico ficaria com um item sem modalidade. Nada foi gravado."},
        {"modalidade, alteração da que o banco pagou", itemPagoPeloBanco,
         [] { cadastroModalidade(1, 1, [](TQuery& q) { q.Edit(); q.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("100")); q.Post(); }); },
         "Operação não permitida! A modalidade 1 do título a pagar 4587-1 foi paga (pagamento 1) e não pode ser alterada: o banco já"
         " a pagou. Nada foi gravado."},
        {"modalidade, valor zero", nada,
         [] { cadastroModalidade(5001, 5001, [](TQuery& q) { q.Edit(); q.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("0")); q.Post(); }); },
         "Operação não permitida! A modalidade 5001 não pode ter valor 0,00: o valor a pagar deve ser maior que zero. Nada foi gravado."},
        // A new electronic payment: its rows, and its number from the account's counter.
        {"pagamento novo, nada livre no banco", sql(QString::fromLatin1(kBanco999)), [] { CicloItemPagamento::NovoPagamento(1, 999); },
         "Não há títulos a pagar em aberto do banco 999 fora de um pagamento."},
        {"pagamento novo, numerado depois do último da conta", sql(QString::fromLatin1(kBanco999) + QString::fromLatin1(kTitulo999)),
         [] { CicloItemPagamento::NovoPagamento(1, 999); }, nullptr,
         "SELECT P.NUMERO_PAGAMENTO || '/' || (SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
         " WHERE I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO AND I.ID_TITULO_PAGAR_MODALIDADE = 9901) || '/' ||"
         " (SELECT NUMERO_PAGAMENTO FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 9901)"
         " FROM KORVU_FIN.PAGAMENTO_ELETRONICO P WHERE P.SEQUENCIAL_CONTA_CORRENTE = 9901 AND P.SEQUENCIAL_PAGAMENTO <> 9905",
         "6/1/6"},
        // The payment job's registration of its file.
        {"envio, item pago pelo banco", itemPagoPeloBanco, [] { registraEnvio(1); },
         "Operação não permitida! O item 1 do pagamento 1 (título a pagar 4587-1) foi pago pelo banco e não pode ser enviado ao banco:"
         " o banco já o pagou. Nada foi gravado."},
        {"envio, modalidade já enviada em outro pagamento",
         sql(QStringLiteral("DROP INDEX KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO_MOD;"
                            "INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
                            " DATA_PAGAMENTO, NUMERO_PAGAMENTO, SITUACAO) VALUES (9902, 1, 1, '2026-12-17', 902, 'E');"
                            "INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                            " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (9902, 9902, 1, 1)")),
         [] { registraEnvio(1); },
         "Operação não permitida! A modalidade 1 do título a pagar 4587-1 já está no pagamento 9902, enviado ao banco e não pode ser"
         " enviada de novo no pagamento 1: um título é pago uma vez por modalidade. Nada foi gravado."},
        {"envio, pagamento não enviado", nada, [] { registraEnvio(1); }, nullptr,
         "SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1", "E"},
        // The job reads the payment's titles and items at once: one bad record among good ones
        // is refused as it is alone, the first by key when several are.
        {"envio, um dos títulos pago por outro usuário",
         sql(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = '2026-12-15' WHERE SEQUENCIAL_TITULO_PAGAR = 3")),
         [] { registraEnvio(1); },
         "Operação não permitida! O título a pagar FAT 889910 está pago desde 15/12/2026 e não pode ser enviado ao banco: não há valor"
         " a pagar. Nada foi gravado."},
        {"envio, dois dos títulos pagos por outros usuários",
         sql(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = '2026-12-16' WHERE SEQUENCIAL_TITULO_PAGAR = 4;"
                            "UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = '2026-12-15' WHERE SEQUENCIAL_TITULO_PAGAR = 2")),
         [] { registraEnvio(1); },
         "Operação não permitida! O título a pagar RPA 2026/118 está pago desde 15/12/2026 e não pode ser enviado ao banco: não há"
         " valor a pagar. Nada foi gravado."},
        {"envio, um dos títulos excluído por outro usuário",
         sql(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 3")),
         [] { registraEnvio(1); },
         "Operação não permitida! O título a pagar 3 não existe mais (foi excluído por outro usuário) e não pode ser enviado ao banco."
         " Nada foi gravado."},
        {"envio, um dos itens rejeitado pelo banco",
         sql(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'R', SITUACAO_RETORNO = 'REJEITADO'"
                            " WHERE SEQUENCIAL_ITEM_PAGAMENTO = 3")),
         [] { registraEnvio(1); },
         "Operação não permitida! O item 3 do pagamento 1 (título a pagar FAT 889910) foi rejeitado pelo banco e não pode ser enviado"
         " ao banco: a rejeição é a resposta final do banco a este item. Nada foi gravado."},
        {"envio, a modalidade de um dos títulos já enviada em outro pagamento",
         sql(QStringLiteral("DROP INDEX KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO_MOD;"
                            "INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
                            " DATA_PAGAMENTO, NUMERO_PAGAMENTO, SITUACAO) VALUES (9902, 1, 1, '2026-12-17', 902, 'E');"
                            "INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                            " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (9902, 9902, 3, 3)")),
         [] { registraEnvio(1); },
         "Operação não permitida! A modalidade 3 do título a pagar FAT 889910 já está no pagamento 9902, enviado ao banco e não pode"
         " ser enviada de novo no pagamento 1: um título é pago uma vez por modalidade. Nada foi gravado."},
        // The return processing: the review asks the item, and the processing again with it locked.
        {"retorno, pagamento de um item enviado", sql(QString::fromLatin1(kPagamento1Enviado)), retornoProcessado("BW"), nullptr,
         "SELECT RETORNO || '/' || SITUACAO_RETORNO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = 1",
         "O/PAGO"},
        {"retorno, resposta a um pagamento não enviado", nada, retornoProcessado("BW"),
         "Operação não permitida! O item 1 do pagamento 1 (título a pagar 4587-1) está num pagamento ainda não enviado ao banco e não"
         " pode ser registrado como pago: o banco não pode ter respondido a um pagamento que não recebeu. Nada foi gravado."},
        {"retorno, rejeição de um item que o banco pagou",
         [](const TestDatabase& db) {
             // Both are needed: the payment is sent, since an answer to an unsent one is refused
             // for that reason, and its item is already paid, which is the refusal this row is
             // after.
             db.Exec(QString::fromLatin1(kPagamento1Enviado));
             itemPagoPeloBanco(db);
         },
         retornoProcessado("AG"),
         "Operação não permitida! O item 1 do pagamento 1 (título a pagar 4587-1) foi pago pelo banco e não pode ser registrado como"
         " rejeitado: o banco já o pagou. Nada foi gravado."},
        // The review found the item unanswered; another processing paid it before this one ran.
        {"retorno, item pago por outro processamento depois da revisão",
         [](const TestDatabase& db) {
             // The payment is sent and the item still unanswered when the review reads the
             // rejection, so the review accepts it. Paying the item before the review would have
             // the review refuse it, and the check made by the processing would go untested. The
             // move is therefore only the second step, processaRetorno.
             db.Exec(QString::fromLatin1(kPagamento1Enviado));
             revisaRetorno("AG");
             itemPagoPeloBanco(db);
         },
         [] { processaRetorno(); },
         "Operação não permitida! O item 1 do pagamento 1 (título a pagar 4587-1) foi pago pelo banco e não pode ser registrado como"
         " rejeitado: o banco já o pagou. Nada foi gravado."},
    };
}

// Runs the rows one by one, each on its own database. An allowed move is judged by what consulta
// reads afterwards; a refused one by its exact words, by a database equal to the picture taken
// before the move, and by no transaction left open. Failures are recorded without stopping, so one
// run shows the result of the rows after a failed one.
TEST(CicloVidaEscritores, CadaEscritorPerguntaAoCicloDeVida)
{
    for (const TEscritor& e : escritores()) {
        // Adds the row's name to each failure within this turn of the loop, as the lines that fail
        // are the same for all rows.
        SCOPED_TRACE(e.nome);
        TestDatabase db;
        // A row's return review closes with the row, before its database.
        const struct TFimRetorno {
            // Declared after db, so its destructor runs first, and on each way out of the turn,
            // the two continue statements included. The form in the review is thus gone while its
            // database is still there.
            ~TFimRetorno() { retornoEmRevisao().reset(); }
        } fimRetorno;
        e.prepara(db);
        // Taken after prepara, so that the work lines, the other clerk's changes and a review
        // already read belong to the picture, and only what the move itself does can differ from
        // it.
        const TRetratoBanco antes = RetratoBanco(db);
        if (!e.recusa) {
            // Must be read before the move, as without esperado it is the value the database has
            // now.
            const QString esperado = e.esperado ? QString::fromUtf8(e.esperado) : db.Scalar(QString::fromUtf8(e.consulta));
            try {
                e.escreve();
            } catch (const Exception& x) {
                ADD_FAILURE() << x.Message.toStdString();
                // The move failed, so there is no write to look for; reading consulta would only
                // add a second, misleading failure.
                continue;
            }
            EXPECT_EQ(db.Scalar(QString::fromUtf8(e.consulta)), esperado);
            continue;
        }
        try {
            e.escreve();
            // Does not leave the test: the comparison below still runs and shows what the accepted
            // move wrote.
            ADD_FAILURE() << "aceito";
        } catch (const Exception& x) {
            // The whole message is compared, so a changed word, value or date in a refusal fails
            // its row.
            EXPECT_EQ(x.Message, QString::fromUtf8(e.recusa));
        }
        // The second picture and the list of differences after << are computed only if the two are
        // unequal, so a row that passes pays for one picture here.
        EXPECT_EQ(RetratoBanco(db), antes) << DiferencasRetrato(antes, RetratoBanco(db)).join(u'\n').toStdString();
        // A refusal is thrown from inside a writer's transaction. An equal database is not enough,
        // since a transaction still open would hold its locks and take in whatever is written
        // next.
        EXPECT_FALSE(db.Database().InTransaction());
    }
}

}  // namespace
