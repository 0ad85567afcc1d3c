/*
 * Decides what may be done with an item of an electronic payment, and creates and checks whole
 * payments by those rules. An item's state is not stored: it is worked out from the bank's answer
 * and the payment's situation, then looked up with the operation in a table of refusals. Whoever
 * acts on an item locks it first, reads it after the lock and then asks for the refusal, since an
 * earlier reading may be out of date. Whole payments lock titles before modality rows, and items
 * last. NovoPagamento opens and commits its own transaction; the other functions leave that to the
 * caller, whose transaction must last until the change is written.
 */
#include "shared/CicloItemPagamento.h"

#include "platform/data/TDatabase.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "shared/CicloModalidadePagar.h"
#include "shared/CicloTituloPagar.h"

#include <QHash>
#include <QPair>
#include <algorithm>

namespace CicloItemPagamento {

namespace {

using E = TEstado;
using O = TOperacao;

// Reasons shared by several rows of the table. They are fragments, without capital or full stop,
// because TextoRecusa joins them to the rest of the message.
const char kBancoPodePagar[] = "o banco pode pagá-lo";
const char kJaPago[] = "o banco já o pagou";
const char kRejeicaoFinal[] = "a rejeição é a resposta final do banco a este item";
const char kNaoEnviado[] = "o banco não pode ter respondido a um pagamento que não recebeu";

// Each row is a refused pair with its reason; the pairs left out are the permitted ones. So a sent
// item may be sent again or receive any of the three answers, a scheduled one may still become
// paid or rejected, a rejected one may leave its payment, and a paid one accepts nothing. A new
// state or operation needs its refusals added here, or it goes through.
const CicloVida::TRecusaTabela<TEstado, TOperacao> kTabela[] = {
    {E::EmPagamento, O::RegistraAgendamento, kNaoEnviado},
    {E::EmPagamento, O::RegistraPagamento, kNaoEnviado},
    {E::EmPagamento, O::RegistraRejeicao, kNaoEnviado},

    {E::Enviado, O::Retira, kBancoPodePagar},

    {E::Agendado, O::Envia, "o banco já o agendou"},
    {E::Agendado, O::RegistraAgendamento, "o banco já informou o agendamento"},
    {E::Agendado, O::Retira, kBancoPodePagar},

    {E::Pago, O::Envia, kJaPago},
    {E::Pago, O::RegistraAgendamento, kJaPago},
    {E::Pago, O::RegistraPagamento, "o banco já informou o pagamento"},
    {E::Pago, O::RegistraRejeicao, kJaPago},
    {E::Pago, O::Retira, kJaPago},

    {E::Rejeitado, O::Envia, kRejeicaoFinal},
    {E::Rejeitado, O::RegistraAgendamento, kRejeicaoFinal},
    {E::Rejeitado, O::RegistraPagamento, kRejeicaoFinal},
    {E::Rejeitado, O::RegistraRejeicao, "o banco já informou a rejeição"},
};

QString texto(const TQuery& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); }

}  // namespace

// The text continues the sentence begun by TItem::Nome, and TextoOperacao supplies what follows
// "não pode", so both must stay fragments that fit there.
QString TextoEstado(TEstado estado)
{
    switch (estado) {
    case E::EmPagamento: return QStringLiteral("está num pagamento ainda não enviado ao banco");
    case E::Enviado: return QStringLiteral("foi enviado ao banco");
    case E::Agendado: return QStringLiteral("foi agendado pelo banco");
    case E::Pago: return QStringLiteral("foi pago pelo banco");
    case E::Rejeitado: return QStringLiteral("foi rejeitado pelo banco");
    }
    return {};
}

QString TextoOperacao(TOperacao operacao)
{
    switch (operacao) {
    case O::Envia: return QStringLiteral("ser enviado ao banco");
    case O::RegistraAgendamento: return QStringLiteral("ser registrado como agendado");
    case O::RegistraPagamento: return QStringLiteral("ser registrado como pago");
    case O::RegistraRejeicao: return QStringLiteral("ser registrado como rejeitado");
    case O::Retira: return QStringLiteral("sair do pagamento");
    }
    return {};
}

QString Motivo(TEstado estado, TOperacao operacao) { return CicloVida::MotivoNaTabela(kTabela, estado, operacao); }

// The order of the tests is the rule. A rejection in either column wins, so RETORNO "O" with
// SITUACAO_RETORNO "REJEITADO" is Rejeitado. The item's own answer comes before the payment's
// situation: "A" is Agendado even when the payment is not marked "E".
TEstado TItem::Estado() const
{
    const QString retorno = Retorno.trimmed().toUpper();
    if (retorno == u"R" || SituacaoRetorno.trimmed().toUpper() == u"REJEITADO")
        return E::Rejeitado;
    if (retorno == u"O")
        return E::Pago;
    if (retorno == u"A")
        return E::Agendado;
    // Reached when RETORNO holds none of the three known letters. Any situation other than "E", a
    // blank one included, counts as not yet sent.
    return SituacaoPagamento.trimmed().toUpper() == u"E" ? E::Enviado : E::EmPagamento;
}

// A title without a number is named by its key. The number is the last arg, so a percent sign
// followed by a digit inside it is not taken for a placeholder.
QString TItem::Nome() const
{
    return QStringLiteral("O item %1 do pagamento %2 (título a pagar %3)")
        .arg(Chave)
        .arg(Pagamento)
        .arg(NumeroTitulo.trimmed().isEmpty() ? QString::number(Titulo) : NumeroTitulo.trimmed());
}

// Judges the item as it was read, without touching the database; an empty text means the operation
// is allowed.
QString Recusa(const TItem& item, TOperacao operacao)
{
    // Must come before Estado: an item that was not found has blank columns, would read as
    // EmPagamento and would be allowed to be sent.
    if (!item.Existe)
        return QStringLiteral("Operação não permitida! O item %1 não existe mais em nenhum pagamento e não pode %2. Nada foi gravado.")
            .arg(item.Chave)
            .arg(TextoOperacao(operacao));
    const TEstado e = item.Estado();
    const QString motivo = Motivo(e, operacao);
    if (motivo.isEmpty())
        return {};
    return CicloVida::TextoRecusa(item.Nome(), TextoEstado(e), TextoOperacao(operacao), motivo);
}

namespace {

// The items the condition on I.SEQUENCIAL_ITEM_PAGAMENTO picks, with their payment and title: one
// statement whatever their number.
QHash<qint64, TItem> leItens(const QString& condicao, const TQuery::TValores& valores)
{
    // The condition is spliced into the SQL, so it must be built by the code, as both Le functions
    // do; values go in as binds. The LEFT JOINs keep an item whose payment or title row is absent,
    // and a key that matches nothing is simply not in the hash.
    auto q = TQuery::Consulta(QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_PAGAMENTO, I.SEQUENCIAL_PAGAMENTO, I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE, I.RETORNO,"
        " I.SITUACAO_RETORNO, P.SITUACAO, T.NUMERO_TITULO"
        " FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        " LEFT JOIN KORVU_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
        " LEFT JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
        " WHERE I.SEQUENCIAL_ITEM_PAGAMENTO %1").arg(condicao),
        valores, CicloVida::Banco());
    q->Open();
    QHash<qint64, TItem> lidos;
    for (; !q->Eof(); q->Next()) {
        TItem i;
        i.Chave = q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).AsLargeInt();
        i.Existe = true;
        i.Pagamento = q->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
        i.Titulo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt();
        i.Modalidade = q->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsLargeInt();
        i.Retorno = texto(*q, "RETORNO");
        i.SituacaoRetorno = texto(*q, "SITUACAO_RETORNO");
        i.SituacaoPagamento = texto(*q, "SITUACAO");
        i.NumeroTitulo = texto(*q, "NUMERO_TITULO");
        lidos.insert(i.Chave, i);
    }
    return lidos;
}

}  // namespace

// A key that is not found gives a default TItem; the key is put back so that Recusa can still name
// the item.
TItem Le(qint64 chave)
{
    TItem i = leItens(QStringLiteral("= :CHAVE"), {{QStringLiteral("CHAVE"), chave}}).value(chave);
    i.Chave = chave;
    return i;
}

QList<TItem> Le(const QList<qint64>& chaves)
{
    // The keys arrive as the ready text of a list and go straight into the IN, so there are no
    // values to bind.
    return CicloVida::LeNaOrdem<TItem>(chaves, [](const QString& lista) { return leItens(QStringLiteral("IN (%1)").arg(lista), {}); });
}

void Trava(const QList<qint64>& chaves)
{
    CicloVida::Trava(QStringLiteral("KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"), QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"), chaves);
}

// Locks, reads and judges, in that order: read before the lock, the item could be changed by
// another session between the check and the caller's write. The item is returned as it stands
// under the lock, so the caller need not read it again.
TItem Confere(qint64 chave, TOperacao operacao)
{
    Trava({chave});
    const TItem i = Le(chave);
    const QString recusa = Recusa(i, operacao);
    if (!recusa.isEmpty())
        throw ERecusaMovimento(recusa);
    return i;
}

// Maps the bank's answer to the operation that records it. Any text other than the two tested, a
// blank one included, is taken as a payment, so call it just for items that have an answer.
TOperacao OperacaoDoRetorno(const QString& situacaoRetorno)
{
    const QString s = situacaoRetorno.trimmed().toUpper();
    if (s == u"REJEITADO")
        return O::RegistraRejeicao;
    if (s == u"AGENDADO")
        return O::RegistraAgendamento;
    return O::RegistraPagamento;
}

// Tells a repeated answer from a contradictory one, since the table refuses both. Pago with
// RegistraPagamento is true, a repeat; Pago with RegistraAgendamento is false, although it is
// refused too.
bool JaRegistrado(const TItem& item, TOperacao operacao)
{
    if (!item.Existe)
        return false;
    const TEstado e = item.Estado();
    return (e == E::Pago && operacao == O::RegistraPagamento) || (e == E::Agendado && operacao == O::RegistraAgendamento)
           || (e == E::Rejeitado && operacao == O::RegistraRejeicao);
}

// Takes the larger of the counter and the highest number already used by the account, plus one.
// With the counter at 7 and a payment numbered 12 it gives 13, and the next call gives 14; an
// empty counter and no payments give 1. Call it inside the transaction that writes the payment, so
// that the number and its use stand or fall together.
qint64 ProximoNumeroPagamento(qint64 contaCorrente)
{
    // The counter is the number's one source, its row the lock; a number already given outside it
    // (a database numbered before the counter was kept, the demo's payments) is passed over once.
    const int linhas = TQuery::Executa(QStringLiteral("/*PRG #7327*/ UPDATE KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P"
                                                      " SET NUMERO_PAGAMENTO = GREATEST(NVL(P.NUMERO_PAGAMENTO, 0),"
                                                      "   (SELECT NVL(MAX(E.NUMERO_PAGAMENTO), 0) FROM KORVU_FIN.PAGAMENTO_ELETRONICO E"
                                                      "     WHERE E.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE)) + 1"
                                                      " WHERE P.SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                                       {{QStringLiteral("CONTA"), contaCorrente}}, CicloVida::Banco());
    // No row updated means the account has no parameters; without this test the reading below
    // would find nothing and return 0 as a number.
    if (linhas != 1)
        throw Exception(QStringLiteral("A conta %1 não tem parâmetros de pagamento eletrônico.").arg(contaCorrente));
    // The UPDATE still holds the row's lock, so this reads back the number just set and not one
    // set by another session.
    return TQuery::Valor(QStringLiteral("/*PRG #7327*/ SELECT NUMERO_PAGAMENTO FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                                        " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                         {{QStringLiteral("CONTA"), contaCorrente}}, CicloVida::Banco())
        .toLongLong();
}

// Gathers the company's open titles for the bank into one new payment. Candidates are listed
// without locks, then locked and judged again, and just the survivors are written.
TNovoPagamento NovoPagamento(int empresa, int banco)
{
    // Of several accounts the one with the lowest key is used. The EXISTS leaves out accounts
    // without parameters, for which ProximoNumeroPagamento would throw. MIN returns a row even
    // when nothing matches, with a null in it, hence the null test below.
    const QVariant conta = TQuery::Valor(QStringLiteral(
                                             "/*PRG #7327*/ SELECT MIN(C.SEQUENCIAL_CONTA_CORRENTE) FROM KORVU_FIN.CONTA_CORRENTE C"
                                             " WHERE C.CODIGO_BANCO = :BANCO AND C.CODIGO_EMPRESA = :EMPRESA"
                                             "   AND EXISTS (SELECT 1 FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P"
                                             "                WHERE P.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE)"),
                                         {{QStringLiteral("BANCO"), banco}, {QStringLiteral("EMPRESA"), empresa}}, CicloVida::Banco());
    if (conta.isNull() || !conta.isValid())
        throw Exception(QStringLiteral("A empresa %1 não tem conta com pagamento eletrônico no banco %2.").arg(empresa).arg(banco));
    TTransactionGuard transacao(CicloVida::BancoAberto());
    // The candidates: the bank's rows of open payables no payment holds, one per modality row.
    auto candidatos = TQuery::Consulta(QStringLiteral(
        "/*PRG #7327*/\n"
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, M.ID_TITULO_PAGAR_MODALIDADE\n"
        "  FROM KORVU_FIN.TITULO_PAGAR T\n"
        "  JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE T.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND T.DATA_BAIXA IS NULL\n"
        "   AND NVL(T.SITUACAO_APROVACAO, 'A') IN ('A', 'N')\n"
        "   AND M.CODIGO_BANCO_MODALIDADE = :BANCO\n"
        "   AND M.MODALIDADE_PAGAMENTO IS NOT NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "                    WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)\n"
        " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR, M.ID_TITULO_PAGAR_MODALIDADE"),
        {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("BANCO"), banco}}, CicloVida::Banco());
    candidatos->Open();
    // linhas keeps the order of due dates for the inserts, while the other two lists exist for the
    // locks. If title 9 falls due first with rows 30 and 31, then title 4 with row 12, linhas is
    // (9,30), (9,31), (4,12), titulos sorts to 4, 9 and modalidades to 12, 30, 31.
    QList<QPair<qint64, qint64>> linhas;
    QList<qint64> titulos, modalidades;
    for (; !candidatos->Eof(); candidatos->Next()) {
        const qint64 t = candidatos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt();
        const qint64 m = candidatos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsLargeInt();
        linhas.append({t, m});
        // A title comes once per modality row, so it may repeat here.
        if (!titulos.contains(t))
            titulos << t;
        modalidades << m;
    }
    // Locked in one order for every clerk (titles, then their rows) and asked again as they are
    // now: a row another clerk's payment took meanwhile is his.
    std::sort(titulos.begin(), titulos.end());
    std::sort(modalidades.begin(), modalidades.end());
    CicloTituloPagar::Trava(titulos);
    CicloModalidadePagar::Trava(modalidades);
    QList<QPair<qint64, qint64>> itens;
    for (const auto& [titulo, modalidade] : linhas) {
        // Read again under the lock, because the list was made before it. A refused pair is
        // skipped, not an error: the payment goes on with the others.
        if (!CicloTituloPagar::Recusa(CicloTituloPagar::Le(titulo), CicloTituloPagar::TOperacao::IncluiEmPagamento).isEmpty())
            continue;
        // Gone (deleted by the clerk who held its lock) or taken: not this payment's.
        if (!CicloModalidadePagar::Recusa(CicloModalidadePagar::Le(modalidade), CicloModalidadePagar::TOperacao::IncluiEmPagamento).isEmpty())
            continue;
        itens.append({titulo, modalidade});
    }
    // Also reached when there were candidates but every one was refused after the locks.
    if (itens.isEmpty())
        throw Exception(QStringLiteral("Não há títulos a pagar em aberto do banco %1 fora de um pagamento.").arg(banco));

    TNovoPagamento r;
    // An Oracle sequence does not go back on a rollback, so these keys may have gaps; the payment
    // number comes from a table row and does go back.
    r.Pagamento = TQuery::Valor(QStringLiteral("SELECT KORVU_FIN.SQ_PAGAMENTO_ELETRONICO.NEXTVAL FROM DUAL"), {}, CicloVida::Banco()).toLongLong();
    // Taken after the check for an empty list, so the account's counter row is not locked while
    // the candidates are still being judged.
    r.Numero = ProximoNumeroPagamento(conta.toLongLong());
    // The situation 'A' is not 'E', and the items below get no answer, so Estado reads them as
    // EmPagamento.
    TQuery::Executa(QStringLiteral("/*PRG #7327*/ INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                                   " SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO, NUMERO_PAGAMENTO, SITUACAO, DESCRICAO, USUARIO, DATA_CRIACAO)"
                                   " VALUES (:PAGAMENTO, :EMPRESA, :CONTA, TRUNC(SYSDATE), :NUMERO, 'A', :DESCRICAO, USER, SYSDATE)"),
                    {{QStringLiteral("PAGAMENTO"), r.Pagamento},
                     {QStringLiteral("EMPRESA"), empresa},
                     {QStringLiteral("CONTA"), conta},
                     {QStringLiteral("NUMERO"), r.Numero},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Títulos em aberto do banco %1").arg(banco)}}, CicloVida::Banco());
    for (const auto& [titulo, modalidade] : itens) {
        TQuery::Executa(QStringLiteral("/*PRG #7327*/ INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                                       " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)"
                                       " VALUES (KORVU_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO.NEXTVAL, :PAGAMENTO, :TITULO, :MODALIDADE)"),
                        {{QStringLiteral("PAGAMENTO"), r.Pagamento}, {QStringLiteral("TITULO"), titulo}, {QStringLiteral("MODALIDADE"), modalidade}}, CicloVida::Banco());
        ++r.Itens;
    }
    transacao.Commit();
    return r;
}

// Checks a whole payment before it is sent and writes nothing: it returns quietly or throws at the
// first refusal. The locks must still be held when the sending is recorded, so the caller's
// transaction has to cover both.
void ConfereEnvio(qint64 pagamento)
{
    auto q = TQuery::Consulta(QStringLiteral("SELECT SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE"
                                             "  FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :PAGAMENTO"
                                             " ORDER BY SEQUENCIAL_ITEM_PAGAMENTO"),
                              {{QStringLiteral("PAGAMENTO"), pagamento}}, CicloVida::Banco());
    q->Open();
    QList<qint64> itens, titulos, modalidades;
    for (; !q->Eof(); q->Next()) {
        itens << q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).AsLargeInt();
        const qint64 t = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt();
        if (!titulos.contains(t))
            titulos << t;
        // An item may have no modality row; it has nothing to lock there, and the search for
        // another payment does not match it either, since a null equals nothing in an IN.
        if (!q->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).IsNull())
            modalidades << q->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsLargeInt();
    }
    // Sorted and locked in the order NovoPagamento uses, so two sessions do not each wait for a
    // row the other holds. The items need no sort, as the query returns them by key.
    std::sort(titulos.begin(), titulos.end());
    std::sort(modalidades.begin(), modalidades.end());
    CicloTituloPagar::Trava(titulos);
    CicloModalidadePagar::Trava(modalidades);
    Trava(itens);
    // Every title and item read at once (a few statements for the payment), each asked as alone.
    for (const CicloTituloPagar::TTitulo& t : CicloTituloPagar::Le(titulos)) {
        const QString recusa = CicloTituloPagar::Recusa(t, CicloTituloPagar::TOperacao::Envia);
        if (!recusa.isEmpty())
            throw ERecusaMovimento(recusa);
    }
    // Another payment sent, or answered, with one of these rows pays it already.
    auto outro = TQuery::Consulta(QStringLiteral(
        "SELECT I.ID_TITULO_PAGAR_MODALIDADE, I.SEQUENCIAL_PAGAMENTO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "  JOIN KORVU_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
        " WHERE I.SEQUENCIAL_PAGAMENTO <> :PAGAMENTO AND (P.SITUACAO = 'E' OR I.RETORNO IS NOT NULL)"
        "   AND I.ID_TITULO_PAGAR_MODALIDADE IN (SELECT J.ID_TITULO_PAGAR_MODALIDADE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO J"
        "                                         WHERE J.SEQUENCIAL_PAGAMENTO = :PAGAMENTO)"
        " ORDER BY I.ID_TITULO_PAGAR_MODALIDADE"),
        {{QStringLiteral("PAGAMENTO"), pagamento}}, CicloVida::Banco());
    // Two unsent payments may hold the same row; the first to be sent wins. If payments 5 and 8
    // both hold row 30, the second waits at that row's lock, and this query, run after it, finds
    // the first one marked 'E'. An answer in RETORNO counts even when that payment is not marked
    // as sent.
    outro->Open();
    if (!outro->IsEmpty()) {
        const CicloModalidadePagar::TModalidade m =
            CicloModalidadePagar::Le(outro->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsLargeInt());
        throw ERecusaMovimento(CicloVida::TextoRecusa(
            m.Nome(), QStringLiteral("já está no pagamento %1, enviado ao banco").arg(outro->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt()),
            QStringLiteral("ser enviada de novo no pagamento %1").arg(pagamento), QStringLiteral("um título é pago uma vez por modalidade")));
    }
    // The table lets an item in state Enviado through, so what stops here is an item the bank has
    // already scheduled, paid or rejected, or one that no longer exists.
    for (const TItem& i : Le(itens)) {
        const QString recusa = Recusa(i, O::Envia);
        if (!recusa.isEmpty())
            throw ERecusaMovimento(recusa);
    }
}

}  // namespace CicloItemPagamento
