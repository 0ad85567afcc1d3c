// korvu-falhas-receber: one clerk's write on the receivables or payables, as a process of its own on
// a database (a folder, or a server's postgresql:// address), for the fault tests: a bank settlement,
// a settlement by a pre-dated cheque or a conversion of a title's whole open value, the instalment
// split of a title, a change of one column of a title through the register's record (of a
// receivable, or of a payable as its detail saves it), a delete of a receivable, of a payable or of
// a payable's modality row through its record, a new electronic payment of a bank, the payment
// job's registration of a payment's file, or a goods return held open. It prepares what
// the form would have prepared, says so (--pronto FILE), waits for the others (--vai FILE) and
// writes; "OK ..." or "ERRO message" on stdout, exit 0 or 1. --lento slows every statement of the
// write, so that a kill meets it inside its transaction (on the embedded engine; a server's
// statements run at their own pace). No part of the module or of korvu-host.

#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/data/TransacaoNaPrimeiraGravacao.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/register/Q_Titulo_Receber.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"
#include "receivables/settlement/LiquidacaoCheque.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "shared/CicloItemPagamento.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "platform/data/TSqliteEngine.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <utility>
#include <unistd.h>

namespace {

using namespace LiquidacaoReceber;

const QDate kDiaLiquidacao(2026, 12, 16);

void escreve(const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int lentoHandler(void*)
{
    ::usleep(1000);
    return 0;
}

// Every statement of the write slowed, where the engine lets a program step in.
void desacelera(TEngine* h)
{
    if (auto* sqlite = dynamic_cast<TSqliteEngine*>(h))
        sqlite->SetProgressHandler(50, lentoHandler);
}

struct TOpcoes {
    QString banco, pronto, vai, comando;
    QStringList argumentos;
    bool lento = false;
};

void sinaliza(const QString& arquivo)
{
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
}

// Bounded: a test that never gives the word ends the clerk after a minute.
void espera(const QString& arquivo)
{
    if (arquivo.isEmpty())
        return;
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(arquivo)) {
        if (t.elapsed() > 60000)
            throw Exception(QStringLiteral("o teste não deu a vez"));
        QThread::msleep(5);
    }
}

Currency abertoDoTitulo(qint64 titulo)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:T, :D) V FROM DUAL"));
    q.ParamByName(QStringLiteral("T")).SetAsInteger(titulo);
    q.ParamByName(QStringLiteral("D")).SetAsDate(kDiaLiquidacao);
    q.Open();
    return q.FieldByName(QStringLiteral("V")).AsCurrency();
}

// The line the settlement form prepares for a title: its whole open value, gross and net.
void preparaLinha(qint64 titulo, int tipo)
{
    LimpaTrabalho();
    TLinhaTrabalho l;
    l.titulo = titulo;
    l.tipoBaixa = tipo;
    l.data = kDiaLiquidacao;
    l.valores.bruto = l.valores.liquido = abertoDoTitulo(titulo);
    GravaLinhaTrabalho(l, 1);
}

int liquida(const TOpcoes& o, TEngine* h)
{
    const qint64 titulo = o.argumentos.value(0).toLongLong();
    preparaLinha(titulo, 11);
    sinaliza(o.pronto);
    espera(o.vai);
    if (o.lento)
        desacelera(h);
    TMovimentoRecebimento m;
    m.contaCorrente = 2404;
    m.data = kDiaLiquidacao;
    m.historico = 3701;
    m.especie = QStringLiteral("DEP");
    m.documento = QStringLiteral("DIVERSOS");
    escreve(QStringLiteral("OK %1").arg(GravaMovimentoRecebimento(m, false)));
    return 0;
}

// The conversion form: two new titles (the halves of the open value) kept by their dialog, then
// written with the conversion in its one transaction.
int converte(const TOpcoes& o, TEngine* h)
{
    const qint64 titulo = o.argumentos.value(0).toLongLong();
    preparaLinha(titulo, 14);
    const Currency aberto = abertoDoTitulo(titulo);
    const Currency metade = Currency::FromCents(aberto.ToCents() / 2);
    QList<std::pair<qint64, Currency>> novos;
    for (const Currency v : {metade, aberto - metade}) {
        TQuery seq;
        seq.SetSQLText(QStringLiteral("SELECT korvu_fin.sq_titulo_receber.nextval S FROM DUAL"));
        seq.Open();
        novos << std::pair{qint64(seq.FieldByName(QStringLiteral("S")).AsInteger()), v};
    }
    sinaliza(o.pronto);
    espera(o.vai);
    if (o.lento)
        desacelera(h);
    QList<qint64> chaves;
    for (const auto& n : novos)
        chaves << n.first;
    const qint64 conversao = LiquidacaoCheque::GravaConversao(chaves, false, [&] {
        for (const auto& [novo, v] : novos) {
            TQuery ins;
            ins.SetSQLText(QStringLiteral(
                "INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
                " NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, SEQUENCIAL_ESPECIE_TITULO, ORIGEM)"
                " SELECT :NOVO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, :NUMERO, :VALOR, DATE '2026-12-16', DATE '2027-01-15',"
                " DATE '2027-01-15', SEQUENCIAL_ESPECIE_TITULO, 'D' FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
            ins.ParamByName(QStringLiteral("NOVO")).SetAsInteger(novo);
            ins.ParamByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("C%1").arg(novo));
            ins.ParamByName(QStringLiteral("VALOR")).SetAsCurrency(v);
            ins.ParamByName(QStringLiteral("T")).SetAsInteger(titulo);
            ins.ExecSQL();
        }
    });
    escreve(QStringLiteral("OK %1").arg(conversao));
    return 0;
}

// The cheque dialog: a pre-dated cheque of the title's whole open value saved as the cheque
// detail saves it, then the settlement by it, all in the dialog's one transaction (begun at its
// first write, committed by OK).
int cheque(const TOpcoes& o, TEngine* h)
{
    const qint64 titulo = o.argumentos.value(0).toLongLong();
    preparaLinha(titulo, 13);
    const Currency aberto = abertoDoTitulo(titulo);
    TQuery seq;
    seq.SetSQLText(QStringLiteral("SELECT korvu_fin.sq_cheque_pre.nextval S FROM DUAL"));
    seq.Open();
    const qint64 chave = seq.FieldByName(QStringLiteral("S")).AsInteger();
    sinaliza(o.pronto);
    espera(o.vai);
    if (o.lento)
        desacelera(h);
    TDatabase& db = *seq.Database();
    IniciaTransacaoNaPrimeiraGravacao(db, QStringLiteral("Uma liquidação por cheques"));
    try {
        {
            TTransactionGuard detalhe(db);
            TQuery ins;
            ins.SetSQLText(QStringLiteral(
                "INSERT INTO KORVU_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_CHEQUE,"
                " CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, VALOR, DATA, VENCIMENTO_ORIGINAL, VENCIMENTO, CODIGO_TIPO_BAIXA, NUMERO_COBRANCA)"
                " SELECT :CHAVE, 1, 1, CODIGO_CLIENTE, '000123', 237, '1234', '765432', :VALOR, DATE '2026-12-16', DATE '2027-01-20',"
                " DATE '2027-01-20', 13, 0 FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
            ins.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
            ins.ParamByName(QStringLiteral("VALOR")).SetAsCurrency(aberto);
            ins.ParamByName(QStringLiteral("T")).SetAsInteger(titulo);
            ins.ExecSQL();
            detalhe.Commit();
        }
        LiquidacaoCheque::GravaLiquidacaoCheques({chave}, false);
        ConcluiTransacaoNaPrimeiraGravacao(db);
    } catch (...) {
        DesfazTransacaoNaPrimeiraGravacao(db);
        throw;
    }
    escreve(QStringLiteral("OK %1").arg(chave));
    return 0;
}

// The instalment split of a stored title: quantidade instalments thirty days apart, as the
// instalment dialog writes them.
int parcela(const TOpcoes& o, TEngine* h)
{
    const double titulo = o.argumentos.value(0).toDouble();
    const int quantidade = o.argumentos.value(1).toInt();
    sinaliza(o.pronto);
    espera(o.vai);
    if (o.lento)
        desacelera(h);
    escreve(QStringLiteral("OK %1").arg(GeraParcelasReceber(titulo, quantidade, 30, true), 0, 'f', 0));
    return 0;
}

// The register's record (the list's query and its update object) on one title.
void abreTituloReceber(TQuery& q, TUpdateSQL& u, qint64 titulo)
{
    TituloReceber::Prepara(q, u);
    q.ParamByName(QStringLiteral("HOJE")).SetAsDate(kDiaLiquidacao);
    q.Open();
    if (!q.Locate(QStringLiteral("CHAVE"), titulo))
        throw Exception(QStringLiteral("título %1 fora da lista").arg(titulo));
}

// A payable's row read as its detail and its list read it, written through the list's update object.
void abreTituloPagar(TQuery& q, TUpdateSQL& u, qint64 titulo)
{
    MontaUpdateTituloPagar(u);
    q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"));
    q.ParamByName(QStringLiteral("T")).SetAsInteger(titulo);
    q.CachedUpdates = true;
    q.UpdateObject = &u;
    q.Open();
    if (q.Eof())
        throw Exception(QStringLiteral("título a pagar %1 não encontrado").arg(titulo));
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).ProviderFlags |= pfInKey;
}

// One column of the record's row changed in the record (a date column given as yyyy-mm-dd).
void mudaCampo(TQuery& q, const QString& campo, const QString& valor)
{
    q.Edit();
    if (campo.startsWith(QStringLiteral("DATA")))
        q.FieldByName(campo).SetAsDate(QDate::fromString(valor, Qt::ISODate));
    else
        q.FieldByName(campo).SetAsString(valor);
    q.Post();
}

// When the test lets it go: the record's row deleted (when `excluir`) and the record's cached
// change applied in one transaction, as the list's save and delete do.
int aplicaQuandoLiberado(const TOpcoes& o, TQuery& q, bool excluir)
{
    sinaliza(o.pronto);
    espera(o.vai);
    if (excluir)
        q.Delete();
    TTransactionGuard transacao(*q.Database());
    q.ApplyUpdates();
    transacao.Commit();
    q.CommitUpdates();
    escreve(QStringLiteral("OK"));
    return 0;
}

// The record of a title as a register reads it (the receivables' or the payables').
using TAbreRegistro = void (*)(TQuery&, TUpdateSQL&, qint64);

// A column of a title changed in its register's record and saved as the detail form saves it
// (argumentos: title, column, value), or the title deleted from the register's list through the
// record's update object (argumentos: title).
int alteraOuExclui(const TOpcoes& o, TAbreRegistro abre, bool excluir)
{
    TQuery q;
    TUpdateSQL u;
    abre(q, u, o.argumentos.value(0).toLongLong());
    if (!excluir)
        mudaCampo(q, o.argumentos.value(1), o.argumentos.value(2));
    return aplicaQuandoLiberado(o, q, excluir);
}

// A modality row deleted in the payable's modality tab ("Excl&ui"), through the tab's record.
int excluiModalidade(const TOpcoes& o, TEngine*)
{
    const qint64 titulo = o.argumentos.value(0).toLongLong(), modalidade = o.argumentos.value(1).toLongLong();
    TQuery q;
    TUpdateSQL u;
    ConfiguraQTituloModalidade(q, u);
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsInteger(titulo);
    q.Open();
    if (!q.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), modalidade))
        throw Exception(QStringLiteral("modalidade %1 fora do título").arg(modalidade));
    return aplicaQuandoLiberado(o, q, true);
}

// A new electronic payment of the company's account at a bank (the host's "novo-pagamento").
int novoPagamento(const TOpcoes& o, TEngine*)
{
    const int empresa = o.argumentos.value(0).toInt(), banco = o.argumentos.value(1).toInt();
    sinaliza(o.pronto);
    espera(o.vai);
    const CicloItemPagamento::TNovoPagamento r = CicloItemPagamento::NovoPagamento(empresa, banco);
    escreve(QStringLiteral("OK %1 %2 %3").arg(r.Pagamento).arg(r.Numero).arg(r.Itens));
    return 0;
}

// The payment job's registration of a payment's file, its last step: in one transaction its items
// asked whether they may be sent, then the payment marked sent under the file's name.
int envia(const TOpcoes& o, TEngine*)
{
    const qint64 pagamento = o.argumentos.value(0).toLongLong();
    TQuery q;
    sinaliza(o.pronto);
    espera(o.vai);
    TTransactionGuard transacao(*q.Database());
    CicloItemPagamento::ConfereEnvio(pagamento);
    q.SetSQLText(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = :NOME WHERE SEQUENCIAL_PAGAMENTO = :P"));
    q.ParamByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("PG%1").arg(pagamento));
    q.ParamByName(QStringLiteral("P")).SetAsInteger(pagamento);
    q.ExecSQL();
    transacao.Commit();
    escreve(QStringLiteral("OK"));
    return 0;
}

// A goods return held open: its transaction begun (--pronto), its first write when let go
// (--vai: a remark on the title), then held until the file FIM exists, and concluded.
int devolucao(const TOpcoes& o, TEngine*)
{
    const qint64 titulo = o.argumentos.value(0).toLongLong();
    const QString gravou = o.argumentos.value(1), fim = o.argumentos.value(2);
    TContextoDevolucao contexto;
    contexto.IniciaTransacao();
    sinaliza(o.pronto);
    espera(o.vai);
    TQuery q;
    q.SetSQLText(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET OBSERVACAO = 'Devolução de mercadorias' WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
    q.ParamByName(QStringLiteral("T")).SetAsInteger(titulo);
    q.ExecSQL();
    sinaliza(gravou);
    espera(fim);
    contexto.Conclui();
    escreve(QStringLiteral("OK"));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TOpcoes o;
    const QStringList a = app.arguments().mid(1);
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == u"--db" && i + 1 < a.size())
            o.banco = a[++i];
        else if (a[i] == u"--pronto" && i + 1 < a.size())
            o.pronto = a[++i];
        else if (a[i] == u"--vai" && i + 1 < a.size())
            o.vai = a[++i];
        else if (a[i] == u"--lento")
            o.lento = true;
        else if (o.comando.isEmpty())
            o.comando = a[i];
        else
            o.argumentos << a[i];
    }
    if (o.banco.isEmpty() || o.comando.isEmpty()) {
        escreve(QStringLiteral("uso: korvu-falhas-receber --db PASTA|postgresql://... [--pronto F] [--vai F] [--lento]"
                               " liquida|converte|cheque|exclui|exclui-pagar T | parcela T N | altera|altera-pagar T CAMPO VALOR"
                               " | exclui-modalidade T M | novo-pagamento EMPRESA BANCO | envia P"));
        return 2;
    }
    TEngine* h = nullptr;
    try {
        h = suitedb::AbreBanco(o.banco);
    } catch (const Exception& e) {
        escreve(QStringLiteral("ERRO ") + e.Message);
        return 1;
    }
    int rc = 1;
    {
        TDatabase db;
        db.DatabaseName = QStringLiteral("Data_Base");
        db.SetHandle(h);
        try {
            if (o.comando == u"liquida")
                rc = liquida(o, h);
            else if (o.comando == u"converte")
                rc = converte(o, h);
            else if (o.comando == u"altera")
                rc = alteraOuExclui(o, abreTituloReceber, false);
            else if (o.comando == u"altera-pagar")
                rc = alteraOuExclui(o, abreTituloPagar, false);
            else if (o.comando == u"parcela")
                rc = parcela(o, h);
            else if (o.comando == u"cheque")
                rc = cheque(o, h);
            else if (o.comando == u"devolucao")
                rc = devolucao(o, h);
            else if (o.comando == u"exclui")
                rc = alteraOuExclui(o, abreTituloReceber, true);
            else if (o.comando == u"exclui-pagar")
                rc = alteraOuExclui(o, abreTituloPagar, true);
            else if (o.comando == u"exclui-modalidade")
                rc = excluiModalidade(o, h);
            else if (o.comando == u"novo-pagamento")
                rc = novoPagamento(o, h);
            else if (o.comando == u"envia")
                rc = envia(o, h);
            else
                escreve(QStringLiteral("ERRO comando desconhecido: ") + o.comando);
        } catch (const Exception& e) {
            escreve(QStringLiteral("ERRO ") + e.Message);
            rc = 1;
        } catch (const std::exception& e) {
            escreve(QStringLiteral("ERRO ") + QString::fromUtf8(e.what()));
            rc = 1;
        }
    }
    if (auto* sqlite = dynamic_cast<TSqliteEngine*>(h))
        sqlite->SetProgressHandler(0, nullptr);
    suitedb::Close(h);
    return rc;
}
