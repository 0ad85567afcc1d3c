// Two clerks on one receivable, as two workstations on one database: settlements and conversions
// of one title at once, a detail save over a settlement, two edits of one title (and of one
// payable), an instalment split beside a settlement, and kills in the middle of a settlement (by the
// bank and by a cheque), a conversion and an instalment split. Each clerk is a process of its own
// (korvu-falhas-receber), prepared as its form prepares, held until the others are ready and let
// go together. On the run's engine: a copied folder each, or a copy of a server database that holds
// the demo.
#include "ProcessosFalhas.h"
#include "support/RetratoBanco.h"
#include "support/TestDatabase.h"
#include "support/postgresql/BancoPostgresTeste.h"
#include "support/postgresql/CopiaParaServidor.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "suitedb/SuiteDatabase.h"
#include "platform/data/TEngine.h"
#include "suitedb/packages/Packages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

struct TSaidaBalconista {
    int codigo = -1;
    QString texto;
};

class FalhasReceber : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        modelo_ = new DemoFalhas();
        ASSERT_EQ(modelo_->Erro(), QString());
    }
    static void TearDownTestSuite()
    {
        delete modelo_;
        modelo_ = nullptr;
    }

    void SetUp() override { NovoBanco(); }

    void NovoBanco()
    {
        ++bancos_;
        banco = modelo_->Copia(dir_.filePath(QStringLiteral("banco%1").arg(bancos_)), servidor_);
    }
    QString Valor(const QString& sql) const { return ValorBanco(banco, sql); }
    // The columns of the first row joined by '|', as either engine gives them: a null as "-", a
    // date with its time of day as the day.
    QString Linha(const QString& sql) const
    {
        static const QRegularExpression diaHora(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T]\\d{2}:\\d{2}:\\d{2}$"));
        TEngine* db = AbreBancoFalhas(banco);
        QVariantList valores;
        try {
            valores = suitedb::QueryRow(db, sql);
        } catch (...) {
            suitedb::Close(db);
            throw;
        }
        suitedb::Close(db);
        QStringList partes;
        for (const QVariant& v : valores) {
            QString t = v.isNull() ? QStringLiteral("-") : v.toString();
            const QRegularExpressionMatch m = diaHora.match(t);
            partes << (m.hasMatch() ? m.captured(1) : t);
        }
        return partes.join(u'|');
    }
    int Numero(const QString& sql) const { return Valor(sql).toInt(); }
    QString Sinal(const QString& nome) const { return dir_.filePath(nome + QString::number(bancos_)); }

    // A clerk started on the database; with pronto, it is waited for until it says it is ready.
    std::unique_ptr<QProcess> Balconista(const QStringList& args, const QString& pronto = {}, const QString& vai = {}, bool lento = false)
    {
        QStringList a{QStringLiteral("--db"), banco};
        if (!pronto.isEmpty())
            a << QStringLiteral("--pronto") << pronto;
        if (!vai.isEmpty())
            a << QStringLiteral("--vai") << vai;
        if (lento)
            a << QStringLiteral("--lento");
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(AmbienteFalhas());
        p->start(QStringLiteral(KORVU_FALHAS_RECEBER_FILE), a + args);
        EXPECT_TRUE(p->waitForStarted(10000));
        if (!pronto.isEmpty())
            EsperaSinal(pronto, *p);
        return p;
    }
    static TSaidaBalconista Fim(QProcess& p)
    {
        EXPECT_TRUE(p.waitForFinished(120000)) << "o balconista não terminou";
        TSaidaBalconista s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.texto = QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
        return s;
    }
    TSaidaBalconista Executa(const QStringList& args) { return Fim(*Balconista(args)); }
    static void Vai(const QString& sinal)
    {
        QFile f(sinal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Several clerks at once on one write: each ready, then all let go together.
    std::vector<TSaidaBalconista> Juntos(int quantos, const QStringList& args)
    {
        const QString vai = Sinal(QStringLiteral("vai"));
        std::vector<std::unique_ptr<QProcess>> ps;
        for (int i = 0; i < quantos; ++i)
            ps.push_back(Balconista(args, Sinal(QStringLiteral("pronto%1-").arg(i)), vai));
        Vai(vai);
        std::vector<TSaidaBalconista> saidas;
        for (auto& p : ps)
            saidas.push_back(Fim(*p));
        return saidas;
    }

    // One succeeds; every other is refused in Portuguese naming the title, never in the engine's words.
    static void UmSo(const std::vector<TSaidaBalconista>& saidas, const QString& numero)
    {
        int ok = 0;
        for (const TSaidaBalconista& s : saidas) {
            if (s.codigo == 0) {
                ++ok;
                EXPECT_TRUE(s.texto.startsWith(QStringLiteral("OK"))) << s.texto.toStdString();
                continue;
            }
            EXPECT_EQ(s.codigo, 1) << s.texto.toStdString();
            EXPECT_TRUE(s.texto.startsWith(QStringLiteral("ERRO "))) << s.texto.toStdString();
            EXPECT_TRUE(s.texto.contains(QStringLiteral("O título ") + numero + u' ')) << s.texto.toStdString();
            EXPECT_TRUE(s.texto.contains(QStringLiteral("nada foi gravado"), Qt::CaseInsensitive)) << s.texto.toStdString();
            EXPECT_FALSE(s.texto.contains(QStringLiteral("locked"))) << s.texto.toStdString();
        }
        EXPECT_EQ(ok, 1);
    }

    TRetratoBanco Retrato() const
    {
        TEngine* db = AbreBancoFalhas(banco);
        TRetratoBanco r = RetratoBanco(db);
        suitedb::Close(db);
        return r;
    }
    // The picture without the times of day rows were stamped with: the clock runs between runs.
    TRetratoBanco RetratoSemHora() const
    {
        static const QRegularExpression hora(QStringLiteral("\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}:\\d{2}"));
        TRetratoBanco r = Retrato();
        for (auto i = r.begin(); i != r.end(); ++i)
            i.value().replace(hora, QStringLiteral("<hora>"));
        return r;
    }

    static DemoFalhas* modelo_;
    QTemporaryDir dir_;
    std::unique_ptr<BancoPostgresTeste> servidor_;
    QString banco;
    int bancos_ = 0;
};

DemoFalhas* FalhasReceber::modelo_ = nullptr;

QStringList Liquida(int titulo) { return {QStringLiteral("liquida"), QString::number(titulo)}; }
QStringList Converte(int titulo) { return {QStringLiteral("converte"), QString::number(titulo)}; }
QStringList Cheque(int titulo) { return {QStringLiteral("cheque"), QString::number(titulo)}; }
QStringList Parcela(int titulo, int quantidade) { return {QStringLiteral("parcela"), QString::number(titulo), QString::number(quantidade)}; }
QStringList Altera(int titulo, const char* campo, const char* valor)
{
    return {QStringLiteral("altera"), QString::number(titulo), QLatin1String(campo), QString::fromUtf8(valor)};
}
QStringList AlteraPagar(int titulo, const char* campo, const char* valor)
{
    return {QStringLiteral("altera-pagar"), QString::number(titulo), QLatin1String(campo), QString::fromUtf8(valor)};
}

class LiquidacoesJuntas : public FalhasReceber, public ::testing::WithParamInterface<int> {};

TEST_P(LiquidacoesJuntas, OneTitleIsSettledOnce)
{
    const int movimentos = Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO"));
    ASSERT_EQ(Valor(QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3601")), QStringLiteral("1850"));
    UmSo(Juntos(GetParam(), Liquida(3601)), QStringLiteral("36010/1"));
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO")), movimentos + 1);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 3601")), 1);
    // Received never above the value; the movement is its rows.
    EXPECT_EQ(Linha(QStringLiteral("SELECT VALOR_RECEBIDO, DATA_BAIXA FROM KORVU_FIN.TITULO_RECEBER"
                                   " WHERE SEQUENCIAL_TITULO_RECEBER = 3601")),
              QStringLiteral("1850|2026-12-16"));
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO M WHERE ORIGEM = 'R' AND VALOR <>"
                                    " (SELECT COALESCE(SUM(VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_TITULO R"
                                    "  WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)")),
              0);
}

INSTANTIATE_TEST_SUITE_P(DuasEQuatro, LiquidacoesJuntas, ::testing::Values(2, 4));

// Eight workstations at once are a server's: the embedded engine has one writer at a time and
// stays at four.
std::vector<int> OitoNoServidor() { return TestDatabase::NoServidor() ? std::vector<int>{8} : std::vector<int>{}; }
INSTANTIATE_TEST_SUITE_P(Oito, LiquidacoesJuntas, ::testing::ValuesIn(OitoNoServidor()));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LiquidacoesJuntas);

TEST_F(FalhasReceber, TwoConversionsOfOneTitleMakeOneDebt)
{
    const int conversoes = Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER"));
    const int titulos = Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"));
    UmSo(Juntos(2, Converte(3604)), QStringLiteral("36030/1"));
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER")), conversoes + 1);
    // The customer owes the two new titles of one conversion: the refused one's went with it.
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")), titulos + 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(SUM(T.VALOR), 0) FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER I"
                                   " ON I.SEQUENCIAL_TITULO_DESTINO = T.SEQUENCIAL_TITULO_RECEBER")),
              QStringLiteral("3200"));
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR_RECEBIDO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              QStringLiteral("3200"));
}

// The clerk who opened the title for a remark saves after another settled it: the remark is
// written and the settlement stays.
TEST_F(FalhasReceber, DetailSaveOverASettlementKeepsIt)
{
    const QString vai = Sinal(QStringLiteral("vai"));
    auto detalhe = Balconista(Altera(3602, "OBSERVACAO", "Cliente pediu segunda via"), Sinal(QStringLiteral("pronto")), vai);
    const TSaidaBalconista liquidacao = Executa(Liquida(3602));
    ASSERT_EQ(liquidacao.codigo, 0) << liquidacao.texto.toStdString();
    const QString liquidado = Linha(QStringLiteral("SELECT VALOR_RECEBIDO, DATA_BAIXA, CODIGO_TIPO_BAIXA"
                                                   " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3602"));
    Vai(vai);
    const TSaidaBalconista s = Fim(*detalhe);
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_EQ(Linha(QStringLiteral("SELECT VALOR_RECEBIDO, DATA_BAIXA, CODIGO_TIPO_BAIXA"
                                   " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3602")),
              liquidado);
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3602")),
              QStringLiteral("Cliente pediu segunda via"));
}

// Two clerks change one title: the same column, and the later save is refused with nothing
// written; other columns, and both are kept. An open title (3606): of a settled one only the
// remarks may change.
TEST_F(FalhasReceber, TwoEditsOfOneTitleLoseNothing)
{
    const struct {
        const char* nome;
        QStringList primeiro, segundo;
        bool recusado;
        const char* esperado;
    } casos[] = {
        {"mesma coluna", Altera(3606, "OBSERVACAO", "Primeiro"), Altera(3606, "OBSERVACAO", "Segundo"), true, "Segundo|"},
        {"colunas diferentes", Altera(3606, "DATA_VENCIMENTO", "2027-02-10"), Altera(3606, "OBSERVACAO", "Segundo"), false,
         "Segundo|2027-02-10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        NovoBanco();
        const QString vencimento = Linha(QStringLiteral("SELECT DATA_VENCIMENTO FROM KORVU_FIN.TITULO_RECEBER"
                                                        " WHERE SEQUENCIAL_TITULO_RECEBER = 3606"));
        const QString vai = Sinal(QStringLiteral("vai"));
        auto primeiro = Balconista(c.primeiro, Sinal(QStringLiteral("pronto")), vai);
        const TSaidaBalconista segundo = Executa(c.segundo);
        ASSERT_EQ(segundo.codigo, 0) << segundo.texto.toStdString();
        Vai(vai);
        const TSaidaBalconista s = Fim(*primeiro);
        if (c.recusado) {
            EXPECT_EQ(s.codigo, 1);
            EXPECT_EQ(s.texto, QStringLiteral("ERRO Registro alterado por outro usuário depois de lido: nada foi gravado. "
                                              "Recarregue o registro e repita a alteração."));
        } else {
            EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
        }
        QString esperado = QString::fromLatin1(c.esperado);
        if (esperado.endsWith(u'|'))
            esperado += vencimento;
        EXPECT_EQ(Linha(QStringLiteral("SELECT OBSERVACAO, DATA_VENCIMENTO FROM KORVU_FIN.TITULO_RECEBER"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3606")),
                  esperado);
    }
}

// Two clerks change one payable in its detail: the same column, and the later save is refused
// with nothing written; other columns, and both are kept.
TEST_F(FalhasReceber, TwoEditsOfOnePayableLoseNothing)
{
    const struct {
        const char* nome;
        QStringList primeiro, segundo;
        bool recusado;
        const char* esperado;
    } casos[] = {
        {"mesma coluna", AlteraPagar(5002, "OBSERVACAO", "Primeiro"), AlteraPagar(5002, "OBSERVACAO", "Segundo"), true, "Segundo|"},
        {"colunas diferentes", AlteraPagar(5002, "DATA_VENCIMENTO", "2027-02-10"), AlteraPagar(5002, "OBSERVACAO", "Segundo"), false,
         "Segundo|2027-02-10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        NovoBanco();
        const QString vencimento = Linha(QStringLiteral("SELECT DATA_VENCIMENTO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002"));
        const QString vai = Sinal(QStringLiteral("vai"));
        auto primeiro = Balconista(c.primeiro, Sinal(QStringLiteral("pronto")), vai);
        const TSaidaBalconista segundo = Executa(c.segundo);
        ASSERT_EQ(segundo.codigo, 0) << segundo.texto.toStdString();
        Vai(vai);
        const TSaidaBalconista s = Fim(*primeiro);
        if (c.recusado) {
            EXPECT_EQ(s.codigo, 1);
            EXPECT_EQ(s.texto, QStringLiteral("ERRO Registro alterado por outro usuário depois de lido: nada foi gravado. "
                                              "Recarregue o registro e repita a alteração."));
        } else {
            EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
        }
        QString esperado = QString::fromLatin1(c.esperado);
        if (esperado.endsWith(u'|'))
            esperado += vencimento;
        EXPECT_EQ(Linha(QStringLiteral("SELECT OBSERVACAO, DATA_VENCIMENTO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
                  esperado);
    }
}

// One clerk splits a title into instalments while another settles it: one of them is written,
// the other is refused in Portuguese with nothing written, and the title never ends settled and
// divided (its value and the instalments' always add up to what it was, the open value never
// below zero).
TEST_F(FalhasReceber, InstalmentSplitWhileAnotherSettles)
{
    const QString valor = Valor(QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
    const QString numero = Valor(QStringLiteral("SELECT NUMERO_TITULO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
    const int titulos = Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"));
    const QString ultimo = Valor(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM KORVU_FIN.TITULO_RECEBER"));
    ASSERT_FALSE(valor.isEmpty());
    for (int rodada = 0; rodada < 2; ++rodada) {
        SCOPED_TRACE(rodada);
        NovoBanco();
        const QString vai = Sinal(QStringLiteral("vai"));
        // Each round starts the other one first.
        auto primeiro = Balconista(rodada == 0 ? Parcela(3610, 3) : Liquida(3610), Sinal(QStringLiteral("pronto1-")), vai);
        auto segundo = Balconista(rodada == 0 ? Liquida(3610) : Parcela(3610, 3), Sinal(QStringLiteral("pronto2-")), vai);
        Vai(vai);
        TSaidaBalconista a = Fim(*primeiro), b = Fim(*segundo);
        const TSaidaBalconista& parcelas = rodada == 0 ? a : b;
        const TSaidaBalconista& liquidacao = rodada == 0 ? b : a;
        EXPECT_NE(parcelas.codigo == 0, liquidacao.codigo == 0) << parcelas.texto.toStdString() << " / " << liquidacao.texto.toStdString();
        const int recebimentos = Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
        const int agora = Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"));
        if (parcelas.codigo == 0) {
            EXPECT_EQ(liquidacao.codigo, 1);
            EXPECT_TRUE(liquidacao.texto.startsWith(QStringLiteral("ERRO O título ") + numero)) << liquidacao.texto.toStdString();
            EXPECT_TRUE(liquidacao.texto.contains(QStringLiteral("nada foi gravado"), Qt::CaseInsensitive)) << liquidacao.texto.toStdString();
            EXPECT_EQ(recebimentos, 0);
            EXPECT_EQ(agora, titulos + 2);
            // The title is the first instalment; the series adds up to its value.
            EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"
                                           " OR SEQUENCIAL_TITULO_RECEBER > ") + ultimo),
                      valor);
            EXPECT_EQ(Linha(QStringLiteral("SELECT DATA_BAIXA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
                      QStringLiteral("-"));
        } else {
            EXPECT_EQ(parcelas.codigo, 1);
            EXPECT_EQ(parcelas.texto, QStringLiteral("ERRO Operação não permitida! O título 36100/1 está liquidado desde 16/12/2026 e não"
                                                     " pode ser dividido em parcelas: não há valor em aberto. Nada foi gravado."));
            EXPECT_EQ(recebimentos, 1);
            EXPECT_EQ(agora, titulos);
            EXPECT_EQ(Linha(QStringLiteral("SELECT VALOR, VALOR_RECEBIDO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
                      valor + u'|' + valor);
        }
        EXPECT_NE(Valor(QStringLiteral("SELECT CASE WHEN COALESCE(VALOR_RECEBIDO, 0) <= VALOR THEN 'sim' ELSE 'não' END"
                                       " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
                  QStringLiteral("não"));
    }
}

// A goods return held open beside a clerk who settles: before its first write the return holds
// nothing; after it, on the embedded engine, the settlement is refused in Portuguese naming the
// return, nothing written, and goes through once the return is concluded; on a server it is not
// held up at all.
TEST_F(FalhasReceber, GoodsReturnHeldOpenWhileAnotherSettles)
{
    const QString vai = Sinal(QStringLiteral("vai")), gravou = Sinal(QStringLiteral("gravou")), fim = Sinal(QStringLiteral("fim"));
    auto devolucao = Balconista({QStringLiteral("devolucao"), QStringLiteral("3606"), gravou, fim}, Sinal(QStringLiteral("pronto")), vai);
    const TSaidaBalconista livre = Executa(Liquida(3601));
    EXPECT_EQ(livre.codigo, 0) << livre.texto.toStdString();
    Vai(vai);
    EsperaSinal(gravou, *devolucao);
    if (TestDatabase::NoServidor()) {
        // A server holds only the rows the return wrote: another title is settled meanwhile.
        const TSaidaBalconista ao_lado = Executa(Liquida(3602));
        EXPECT_EQ(ao_lado.codigo, 0) << ao_lado.texto.toStdString();
        Vai(fim);
        const TSaidaBalconista concluida = Fim(*devolucao);
        EXPECT_EQ(concluida.codigo, 0) << concluida.texto.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3606")),
                  QStringLiteral("Devolução de mercadorias"));
        EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IN (3601, 3602)")), 2);
        return;
    }
    const TSaidaBalconista barrada = Executa(Liquida(3602));
    EXPECT_EQ(barrada.codigo, 1);
    EXPECT_EQ(barrada.texto, QStringLiteral("ERRO Uma devolução de mercadorias em andamento em outra estação está gravando no banco de"
                                            " dados e o reserva até ser concluída. Nada foi gravado: tente novamente quando ela terminar."));
    Vai(fim);
    const TSaidaBalconista concluida = Fim(*devolucao);
    EXPECT_EQ(concluida.codigo, 0) << concluida.texto.toStdString();
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 3602")), 0);
    const TSaidaBalconista depois = Executa(Liquida(3602));
    EXPECT_EQ(depois.codigo, 0) << depois.texto.toStdString();
    // Nothing lost: the return's write, the first settlement and the one after the return.
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3606")),
              QStringLiteral("Devolução de mercadorias"));
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IN (3601, 3602)")), 2);
}

// The title a goods return held open has written is another clerk's to change only after it: the
// change is refused in Portuguese (after the wait for the lock), nothing written, and goes
// through once the return is concluded.
TEST_F(FalhasReceber, TitleAGoodsReturnWroteWaitsForIt)
{
    const QString vai = Sinal(QStringLiteral("vai")), gravou = Sinal(QStringLiteral("gravou")), fim = Sinal(QStringLiteral("fim"));
    auto devolucao = Balconista({QStringLiteral("devolucao"), QStringLiteral("3606"), gravou, fim}, Sinal(QStringLiteral("pronto")), vai);
    Vai(vai);
    EsperaSinal(gravou, *devolucao);
    const TSaidaBalconista barrada = Executa(Altera(3606, "DATA_VENCIMENTO", "2027-03-01"));
    EXPECT_EQ(barrada.codigo, 1);
    EXPECT_EQ(barrada.texto, TestDatabase::NoServidor()
                                 ? QStringLiteral("ERRO Outra estação está gravando os mesmos registros neste momento: nada foi gravado."
                                                  " Tente novamente em alguns instantes.")
                                 : QStringLiteral("ERRO Uma devolução de mercadorias em andamento em outra estação está gravando no banco de"
                                                  " dados e o reserva até ser concluída. Nada foi gravado: tente novamente quando ela terminar."));
    Vai(fim);
    const TSaidaBalconista concluida = Fim(*devolucao);
    EXPECT_EQ(concluida.codigo, 0) << concluida.texto.toStdString();
    const TSaidaBalconista depois = Executa(Altera(3606, "DATA_VENCIMENTO", "2027-03-01"));
    EXPECT_EQ(depois.codigo, 0) << depois.texto.toStdString();
    EXPECT_EQ(Linha(QStringLiteral("SELECT OBSERVACAO, DATA_VENCIMENTO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3606")),
              QStringLiteral("Devolução de mercadorias|2027-03-01"));
}

// A write killed at random moments leaves the database as before it or as after it, table by
// table (the time of day a row was created aside: the clock runs between the runs).
struct TEscritaMorta {
    const char* nome;
    QStringList comando;
};

class EscritaMorta : public FalhasReceber, public ::testing::WithParamInterface<TEscritaMorta> {};

TEST_P(EscritaMorta, LeavesBeforeOrAfter)
{
    const TRetratoBanco antes = RetratoSemHora();
    QElapsedTimer relogio;
    auto inteiro = Balconista(GetParam().comando, Sinal(QStringLiteral("pronto")), {}, true);
    relogio.start();
    const TSaidaBalconista s = Fim(*inteiro);
    const qint64 duracao = relogio.elapsed();
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const TRetratoBanco depois = RetratoSemHora();
    ASSERT_NE(antes, depois);
    const quint32 semente = QRandomGenerator::global()->generate();
    SCOPED_TRACE(semente);
    QRandomGenerator aleatorio(semente);
    int comoAntes = 0, comoDepois = 0;
    for (int i = 0; i < 8; ++i) {
        NovoBanco();
        auto p = Balconista(GetParam().comando, Sinal(QStringLiteral("pronto")), {}, true);
        QThread::msleep(aleatorio.bounded(quint32(qMax<qint64>(duracao, 2))));
        p->kill();
        p->waitForFinished(10000);
        const TRetratoBanco agora = RetratoSemHora();
        if (agora == antes)
            ++comoAntes;
        else if (agora == depois)
            ++comoDepois;
        else
            ADD_FAILURE() << "morto no meio: " << DiferencasRetrato(antes, agora).join(u'\n').toStdString();
    }
    std::printf("%s morta: %d como antes, %d como depois (%lld ms)\n", GetParam().nome, comoAntes, comoDepois,
                static_cast<long long>(duracao));
}

INSTANTIATE_TEST_SUITE_P(Escritas, EscritaMorta,
                         ::testing::Values(TEscritaMorta{"liquidacao", Liquida(3601)}, TEscritaMorta{"conversao", Converte(3604)},
                                           TEscritaMorta{"cheque", Cheque(3602)}, TEscritaMorta{"parcelamento", Parcela(3610, 3)}),
                         [](const auto& info) { return std::string(info.param.nome); });

QStringList Exclui(int titulo) { return {QStringLiteral("exclui"), QString::number(titulo)}; }
QStringList ExcluiPagar(int titulo) { return {QStringLiteral("exclui-pagar"), QString::number(titulo)}; }
QStringList ExcluiModalidade(int titulo, int modalidade)
{
    return {QStringLiteral("exclui-modalidade"), QString::number(titulo), QString::number(modalidade)};
}
QStringList NovoPagamento(int banco) { return {QStringLiteral("novo-pagamento"), QStringLiteral("1"), QString::number(banco)}; }
QStringList Envia(int pagamento) { return {QStringLiteral("envia"), QString::number(pagamento)}; }

// A bank of its own (999) for the payment races: an account with electronic-payment parameters,
// and one open payable (9901, NF 9901) whose one modality row (9901) goes through it.
const char kBancoSo[] =
    "INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'Banco da corrida');"
    "INSERT INTO KORVU_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA,"
    " NOME, ATIVA) VALUES (9901, 1, 999, '0001', '99010', 'Conta da corrida', 1);"
    "INSERT INTO KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, SEQUENCIAL_PAGA_ELETRONICO)"
    " VALUES (9901, 0, 0);"
    "INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO,"
    " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, SITUACAO_APROVACAO) VALUES (9901, 1001, 1, 'NF 9901', '2026-12-16',"
    " '2026-12-28', '2026-12-28', 1000, 'A');"
    "INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,"
    " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, CODIGO_INDICE) VALUES (9901, 9901, 1000, 999, '41', 1);";

// A database of before the one-payment-per-row index: eight payments of bank 999 not sent, each
// with an item (99011..99018) of the same modality row 9901.
QString oitoPagamentosDaMesmaModalidade()
{
    QString sql = QString::fromLatin1(kBancoSo) + QStringLiteral("DROP INDEX KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO_MOD;");
    for (int i = 1; i <= 8; ++i)
        sql += QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
                              " DATA_PAGAMENTO, NUMERO_PAGAMENTO, SITUACAO) VALUES (%1, 1, 9901, '2026-12-18', %2, 'A');"
                              "INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                              " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (%3, %1, 9901, 9901);")
                   .arg(9900 + i)
                   .arg(i)
                   .arg(99010 + i);
    return sql;
}

// Clerks at once on one record, each a move its life cycle must order: the first clerk's write,
// and every other's (by its place among them).
struct TCorrida {
    const char* nome;
    QString preparo;  // statements run on the copy first
    std::function<QStringList(int)> escrita;
};

std::vector<TCorrida> Corridas()
{
    return {
        {"LiquidacaoELiquidacao", {}, [](int) { return Liquida(3601); }},
        {"ExclusaoELiquidacao", {}, [](int i) { return i == 0 ? Exclui(3610) : Liquida(3610); }},
        {"ParcelamentoELiquidacao", {}, [](int i) { return i == 0 ? Parcela(3610, 3) : Liquida(3610); }},
        {"ValorELiquidacao", {}, [](int i) { return i == 0 ? Altera(3610, "VALOR", "50") : Liquida(3610); }},
        {"PagamentosNovosDoMesmoBanco", QString::fromLatin1(kBancoSo), [](int) { return NovoPagamento(999); }},
        {"ExclusaoDoTituloEPagamentoNovo", QString::fromLatin1(kBancoSo), [](int i) { return i == 0 ? ExcluiPagar(9901) : NovoPagamento(999); }},
        {"ExclusaoDaModalidadeEPagamentoNovo", QString::fromLatin1(kBancoSo),
         [](int i) { return i == 0 ? ExcluiModalidade(9901, 9901) : NovoPagamento(999); }},
        {"EnviosDaMesmaModalidade", oitoPagamentosDaMesmaModalidade(), [](int i) { return Envia(9901 + i); }},
    };
}

class CorridaDoCicloDeVida : public FalhasReceber, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    const TCorrida& Corrida() const
    {
        static const std::vector<TCorrida> corridas = Corridas();
        return corridas.at(size_t(std::get<0>(GetParam())));
    }
    int Quantos() const { return std::get<1>(GetParam()); }
    void Prepara()
    {
        NovoBanco();
        if (!Corrida().preparo.isEmpty())
            ExecutaBanco(banco, Corrida().preparo);
    }
};

// N clerks let go together: exactly one write is kept, every other clerk is told in Portuguese
// why nothing of his was written, and every table ends as the winner alone followed by the
// others one at a time would leave it (each prepared in the same order as in the race).
TEST_P(CorridaDoCicloDeVida, OneWinsTheOthersAreToldAndTheTablesAreASerialOutcome)
{
    const int n = Quantos();
    Prepara();
    const QString vai = Sinal(QStringLiteral("vai"));
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < n; ++i)
        ps.push_back(Balconista(Corrida().escrita(i), Sinal(QStringLiteral("pronto%1-").arg(i)), vai));
    Vai(vai);
    std::vector<TSaidaBalconista> saidas;
    for (auto& p : ps)
        saidas.push_back(Fim(*p));
    int vencedor = -1, vencedores = 0;
    for (int i = 0; i < n; ++i) {
        const TSaidaBalconista& s = saidas[size_t(i)];
        SCOPED_TRACE(testing::Message() << "balconista " << i << ": " << s.texto.toStdString());
        if (s.codigo == 0) {
            EXPECT_TRUE(s.texto.startsWith(QStringLiteral("OK")));
            vencedor = i;
            ++vencedores;
            continue;
        }
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.texto.startsWith(QStringLiteral("ERRO ")));
        EXPECT_TRUE(s.texto.contains(QStringLiteral("nada foi gravado"), Qt::CaseInsensitive)
                    || s.texto.contains(QStringLiteral("Não há títulos a pagar em aberto do banco 999 fora de um pagamento.")));
        for (const char* motor : {"locked", "deadlock", "ERROR", "constraint", "UNIQUE", "duplicate key", "serialize"})
            EXPECT_FALSE(s.texto.contains(QLatin1String(motor)));
    }
    ASSERT_EQ(vencedores, 1);
    const TRetratoBanco corrida = RetratoSemHora();

    // The same clerks on a fresh copy, prepared in the same order, then let go one at a time.
    Prepara();
    std::vector<std::unique_ptr<QProcess>> serie;
    std::vector<QString> vez;
    for (int i = 0; i < n; ++i) {
        vez.push_back(Sinal(QStringLiteral("vez%1-").arg(i)));
        serie.push_back(Balconista(Corrida().escrita(i), Sinal(QStringLiteral("pronto%1-").arg(i)), vez.back()));
    }
    std::vector<int> ordem{vencedor};
    for (int i = 0; i < n; ++i)
        if (i != vencedor)
            ordem.push_back(i);
    for (const int i : ordem) {
        Vai(vez[size_t(i)]);
        const TSaidaBalconista s = Fim(*serie[size_t(i)]);
        EXPECT_EQ(s.codigo, i == vencedor ? 0 : 1) << i << ": " << s.texto.toStdString();
    }
    const TRetratoBanco emSerie = RetratoSemHora();
    EXPECT_EQ(corrida, emSerie) << DiferencasRetrato(emSerie, corrida).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Corridas, CorridaDoCicloDeVida,
                         ::testing::Combine(::testing::Range(0, int(Corridas().size())), ::testing::Values(2, 8)),
                         [](const auto& info) {
                             return Corridas().at(size_t(std::get<0>(info.param))).nome + std::string("_") +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
