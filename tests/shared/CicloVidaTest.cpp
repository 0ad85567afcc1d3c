// The life cycles of the four money records: each kind's table of states and operations against
// the decision table written here by hand (the README's), the states read from the demo's rows on
// the run's engine, and a refusal's words.
#include "shared/CicloItemPagamento.h"
#include "shared/CicloModalidadePagar.h"
#include "shared/CicloTituloPagar.h"
#include "shared/CicloTituloReceber.h"
#include "support/TestDatabase.h"

#include "platform/data/TDatabase.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

#include <gtest/gtest.h>

namespace {

// A decision table: one text per state, one character per operation in the enum's order, '.'
// allowed and 'X' refused.
template <typename TEstado, typename TOperacao, typename FMotivo>
void ConfereTabela(const std::vector<const char*>& esperado, int operacoes, FMotivo motivo)
{
    ASSERT_EQ(int(esperado.size()) > 0, true);
    for (int e = 0; e < int(esperado.size()); ++e) {
        const QString linha = QString::fromLatin1(esperado[size_t(e)]).remove(u' ');
        ASSERT_EQ(linha.size(), operacoes) << "linha " << e;
        for (int o = 0; o < operacoes; ++o) {
            SCOPED_TRACE(testing::Message() << "estado " << e << ", operação " << o);
            const QString m = motivo(TEstado(e), TOperacao(o));
            EXPECT_EQ(m.isEmpty(), linha[o] == u'.') << m.toStdString();
        }
    }
}

TEST(CicloVida, TabelaDoTituloAReceber)
{
    using namespace CicloTituloReceber;
    //                        Textos Cobr Datas Valor Ident Inclui Divide Exclui Liquida Converte Cancela Desfaz
    const std::vector<const char*> t = {
        /* Aberto           */ ".     .    .     .     .     .      .      .      .       .        X       .",
        /* LiquidadoEmParte */ ".     .    .     .     X     .      X      X      .       .        .       X",
        /* Liquidado        */ ".     X    X     X     X     .      X      X      X       X        .       X",
        /* Cancelado        */ ".     X    X     X     X     .      X      X      X       X        .       X",
        /* EmAprovacao      */ ".     .    X     X     X     .      X      .      .       .        .       .",
        /* Aprovado         */ ".     .    .     .     .     .      X      .      .       .        .       .",
        /* Faturado         */ ".     .    .     .     .     .      X      .      .       .        .       .",
        /* ComBoleto        */ ".     .    .     .     .     .      X      X      .       .        .       X",
        /* Vinculado        */ ".     .    .     .     .     .      .      X      .       .        .       .",
    };
    ASSERT_EQ(int(t.size()), kEstados);
    ConfereTabela<TEstado, TOperacao>(t, kOperacoes, Motivo);
}

TEST(CicloVida, TabelaDoTituloAPagar)
{
    using namespace CicloTituloPagar;
    //                     Textos Pagto Datas Valor Ident Inclui Divide Exclui EmPagto Envia
    const std::vector<const char*> t = {
        /* Aberto        */ ".     .     .     .     .     .      .      .      .       .",
        /* PagoEmParte   */ ".     .     .     .     X     .      X      X      .       .",
        /* Pago          */ ".     X     X     X     X     .      X      X      X       X",
        /* Cancelado     */ ".     X     X     X     X     .      X      X      X       X",
        /* EmPagamento   */ ".     .     .     .     .     .      X      X      .       .",
        /* Enviado       */ ".     X     .     X     X     .      X      X      .       .",
        /* PagoPeloBanco */ ".     .     .     X     X     .      X      X      .       .",
        /* Compensado    */ ".     .     .     .     .     .      X      X      .       .",
    };
    ASSERT_EQ(int(t.size()), kEstados);
    ConfereTabela<TEstado, TOperacao>(t, kOperacoes, Motivo);
}

TEST(CicloVida, TabelaDaModalidade)
{
    using namespace CicloModalidadePagar;
    //                   Altera Exclui EmPagto Envia
    const std::vector<const char*> t = {
        /* Livre       */ ".      .      .       X",
        /* EmPagamento */ ".      X      X       .",
        /* Enviado     */ "X      X      X       X",
        /* Pago        */ "X      X      X       X",
        /* Rejeitado   */ "X      X      X       X",
    };
    ASSERT_EQ(int(t.size()), kEstados);
    ConfereTabela<TEstado, TOperacao>(t, kOperacoes, Motivo);
}

TEST(CicloVida, TabelaDoItemDePagamento)
{
    using namespace CicloItemPagamento;
    //                   Envia Agendado Pago Rejeitado Retira
    const std::vector<const char*> t = {
        /* EmPagamento */ ".     X        X    X         .",
        /* Enviado     */ ".     .        .    .         X",
        /* Agendado    */ "X     X        .    .         X",
        /* Pago        */ "X     X        X    X         X",
        /* Rejeitado   */ "X     X        X    X         .",
    };
    ASSERT_EQ(int(t.size()), kEstados);
    ConfereTabela<TEstado, TOperacao>(t, kOperacoes, Motivo);
}

// The states read from the demo's rows (suitedb/demo: DemoReceber, DemoPagar, DemoPagamentos).
TEST(CicloVida, EstadosLidosDoBanco)
{
    TestDatabase db;
    using R = CicloTituloReceber::TEstado;
    const struct {
        qint64 chave;
        QList<R> estados;
    } receber[] = {
        {3601, {R::Aberto, R::Faturado}},
        {3605, {R::Liquidado, R::Aprovado}},       // settled in cash on 14/09/2026
        {3607, {R::LiquidadoEmParte, R::Faturado}},  // 400,00 of 1.000,00
        {3608, {R::Cancelado, R::Aprovado}},       // type 19, a cancellation
        {3610, {R::Aberto}},                       // pending ('P')
        {3612, {R::Aberto, R::EmAprovacao}},
    };
    for (const auto& l : receber) {
        SCOPED_TRACE(l.chave);
        EXPECT_EQ(CicloTituloReceber::Le(l.chave).Estados(), l.estados);
    }
    EXPECT_FALSE(CicloTituloReceber::Le(999999).Existe);

    using P = CicloTituloPagar::TEstado;
    const struct {
        qint64 chave;
        QList<P> estados;
    } pagar[] = {
        {5001, {P::Aberto}},
        {5004, {P::Pago}},
        {5007, {P::PagoEmParte}},  // 1.000,00 of 3.000,00
        {1, {P::Aberto, P::EmPagamento}},  // in payment 1, not sent
    };
    for (const auto& l : pagar) {
        SCOPED_TRACE(l.chave);
        EXPECT_EQ(CicloTituloPagar::Le(l.chave).Estados(), l.estados);
    }
    EXPECT_EQ(CicloTituloPagar::Le(1).PagamentosAbertos, QList<qint64>{1});

    EXPECT_EQ(CicloModalidadePagar::Le(5001).Estado(), CicloModalidadePagar::TEstado::Livre);
    EXPECT_EQ(CicloModalidadePagar::Le(1).Estado(), CicloModalidadePagar::TEstado::EmPagamento);
    EXPECT_EQ(CicloItemPagamento::Le(1).Estado(), CicloItemPagamento::TEstado::EmPagamento);

    // The bank's answers, as the return processing writes them.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = 1"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O', SITUACAO_RETORNO = 'PAGO' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 1"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O', SITUACAO_RETORNO = 'REJEITADO' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 2"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'A', SITUACAO_RETORNO = 'AGENDADO' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 3"));
    EXPECT_EQ(CicloItemPagamento::Le(1).Estado(), CicloItemPagamento::TEstado::Pago);
    EXPECT_EQ(CicloItemPagamento::Le(2).Estado(), CicloItemPagamento::TEstado::Rejeitado);
    EXPECT_EQ(CicloItemPagamento::Le(3).Estado(), CicloItemPagamento::TEstado::Agendado);
    EXPECT_EQ(CicloItemPagamento::Le(4).Estado(), CicloItemPagamento::TEstado::Enviado);
    EXPECT_EQ(CicloModalidadePagar::Le(1).Estado(), CicloModalidadePagar::TEstado::Pago);
    EXPECT_EQ(CicloModalidadePagar::Le(2).Estado(), CicloModalidadePagar::TEstado::Rejeitado);
    EXPECT_EQ(CicloModalidadePagar::Le(3).Estado(), CicloModalidadePagar::TEstado::Enviado);
    EXPECT_EQ(CicloTituloPagar::Le(1).Estados(), (QList<P>{P::Aberto, P::PagoPeloBanco}));
    EXPECT_EQ(CicloTituloPagar::Le(3).Estados(), (QList<P>{P::Aberto, P::Enviado}));
}

void confereIguais(const CicloTituloPagar::TTitulo& junto, const CicloTituloPagar::TTitulo& so)
{
    EXPECT_EQ(junto.Chave, so.Chave);
    EXPECT_EQ(junto.Existe, so.Existe);
    EXPECT_EQ(junto.Numero, so.Numero);
    EXPECT_EQ(junto.Baixa, so.Baixa);
    EXPECT_EQ(junto.TipoBaixa, so.TipoBaixa);
    EXPECT_EQ(junto.Valor, so.Valor);
    EXPECT_EQ(junto.Pago, so.Pago);
    EXPECT_EQ(junto.Pagamentos, so.Pagamentos);
    EXPECT_EQ(junto.Prendem, so.Prendem);
    EXPECT_EQ(junto.PagamentosAbertos, so.PagamentosAbertos);
    EXPECT_EQ(junto.PagamentosEnviados, so.PagamentosEnviados);
    EXPECT_EQ(junto.ItensPagos, so.ItensPagos);
    EXPECT_EQ(junto.Compensacoes, so.Compensacoes);
}

void confereIguais(const CicloItemPagamento::TItem& junto, const CicloItemPagamento::TItem& so)
{
    EXPECT_EQ(junto.Chave, so.Chave);
    EXPECT_EQ(junto.Existe, so.Existe);
    EXPECT_EQ(junto.Pagamento, so.Pagamento);
    EXPECT_EQ(junto.Titulo, so.Titulo);
    EXPECT_EQ(junto.Modalidade, so.Modalidade);
    EXPECT_EQ(junto.NumeroTitulo, so.NumeroTitulo);
    EXPECT_EQ(junto.SituacaoPagamento, so.SituacaoPagamento);
    EXPECT_EQ(junto.Retorno, so.Retorno);
    EXPECT_EQ(junto.SituacaoRetorno, so.SituacaoRetorno);
}

// The keys of the query's first column, in its order.
QList<qint64> chaves(const QString& sql)
{
    auto q = TQuery::Consulta(sql);
    q->Open();
    QList<qint64> c;
    for (; !q->Eof(); q->Next())
        c << q->Fields(0)->AsLargeInt();
    return c;
}

// The payment job reads a payment's titles and items at once: each gets what its own reading
// gives, in every state (the demo's, its payment 1 sent and answered, compensations either way),
// keys not found among them, in the order asked, over more keys than one statement's list takes.
TEST(CicloVida, OsRegistrosLidosDeUmaVezSaoOsLidosUmAUm)
{
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANT, SEQUENCIAL_TITULO_PAGAR,"
                           " SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO, DATA) VALUES (9901, 5001, 5002, 100, '2026-12-10')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANT, SEQUENCIAL_TITULO_PAGAR,"
                           " SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (9902, 5007, 5007, 50)"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = 1"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O', SITUACAO_RETORNO = 'PAGO' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 1"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'R', SITUACAO_RETORNO = 'REJEITADO' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 2"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'A', SITUACAO_RETORNO = 'AGENDADO' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 3"));
    // One row each way, and one naming the title both ways, which is one compensation.
    EXPECT_EQ(CicloTituloPagar::Le(5001).Compensacoes, 1);
    EXPECT_EQ(CicloTituloPagar::Le(5002).Compensacoes, 1);
    EXPECT_EQ(CicloTituloPagar::Le(5007).Compensacoes, 1);

    QList<qint64> titulos = chaves(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVU_FIN.TITULO_PAGAR ORDER BY 1 DESC"));
    ASSERT_GT(titulos.size(), 30);
    QList<qint64> itens = chaves(QStringLiteral("SELECT SEQUENCIAL_ITEM_PAGAMENTO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO ORDER BY 1 DESC"));
    ASSERT_GT(itens.size(), 10);
    for (qint64 k = 800000; k < 801500; ++k) {
        titulos.insert(titulos.size() / 2, k);
        itens.insert(itens.size() / 2, k);
    }
    titulos << titulos.first();

    const QList<CicloTituloPagar::TTitulo> juntos = CicloTituloPagar::Le(titulos);
    ASSERT_EQ(juntos.size(), titulos.size());
    for (int i = 0; i < titulos.size(); ++i) {
        SCOPED_TRACE(titulos[i]);
        confereIguais(juntos[i], CicloTituloPagar::Le(titulos[i]));
    }
    const QList<CicloItemPagamento::TItem> itensJuntos = CicloItemPagamento::Le(itens);
    ASSERT_EQ(itensJuntos.size(), itens.size());
    for (int i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(itens[i]);
        confereIguais(itensJuntos[i], CicloItemPagamento::Le(itens[i]));
    }
    EXPECT_TRUE(CicloTituloPagar::Le(QList<qint64>{}).isEmpty());
}

// A refused move names the record, its state and why, and nothing the caller wrote in the
// transaction stays; an allowed one returns what it read.
TEST(CicloVida, RecusaNomeiaORegistroOEstadoEOMotivo)
{
    TestDatabase db;
    {
        TTransactionGuard t(db.Database());
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET OBSERVACAO = 'antes da recusa' WHERE SEQUENCIAL_TITULO_RECEBER = 3605"));
        try {
            CicloTituloReceber::Confere(3605, {CicloTituloReceber::TOperacao::GravaTextos, CicloTituloReceber::TOperacao::GravaValores});
            ADD_FAILURE() << "o valor de um título liquidado foi aceito";
        } catch (const ERecusaMovimento& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Operação não permitida! O título 36050 está liquidado desde 14/09/2026 e não pode ter o valor"
                                                " ou os encargos alterados: de um título liquidado só se alteram as observações."
                                                " Nada foi gravado."));
        }
    }
    EXPECT_NE(db.Scalar(QStringLiteral("SELECT OBSERVACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3605")),
              QStringLiteral("antes da recusa"));
    {
        TTransactionGuard t(db.Database());
        EXPECT_EQ(CicloTituloReceber::Confere(3610, {CicloTituloReceber::TOperacao::Divide}).Numero, QStringLiteral("36100/1"));
    }
    // Outside a transaction nothing is locked, and the check says so.
    EXPECT_THROW(CicloTituloReceber::Confere(3610, {CicloTituloReceber::TOperacao::Divide}), EDatabaseError);
}

}  // namespace
