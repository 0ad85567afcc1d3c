// The module's own statements, as the lists, the settlement and the routines write them, run
// through TQuery on the embedded database and on the server holding the same register (the demo's,
// copied), with the same clock: the same rows and the same values on both.

#include "support/TestDatabase.h"
#include "support/postgresql/BancoPostgresTeste.h"
#include "support/postgresql/CopiaParaServidor.h"

#include "payables/register/RegrasTituloPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payments/returns/LeituraItensRetorno.h"
#include "platform/core/Currency.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "receivables/register/Q_Titulo_Receber.h"
#include "receivables/register/TituloReceberPesquisa.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "shared/U_KORVU.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/postgresql/BancoServidor.h"

#include <QDate>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace {

// Runs SQL text through TQuery on each engine and fails where the two results differ. The fixture
// keeps one pair of databases for the whole suite, and a statement reaches one or the other by
// which TDatabase bears the name Data_Base at that moment: NoServidor lends the name to the server
// for one call. Abre turns rows into text through normal, so that a driver's choice of type is no
// difference, and ComparaNosDois checks the texts cell by cell. A test that writes must write the
// same on both sides, since later tests read the same databases.
QDateTime relogio() { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); }

// A value as both engines must give it: a number by its value (an integer and a decimal of the
// same value are one), a date by its ISO text, a text as it is.
QString normal(const QVariant& v)
{
    // The marker keeps a null apart from an empty text; the settlement and return tests also look
    // for it by this exact text.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<nulo>");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double: {
        // Six decimals, then the trailing zeros go: 250.00 becomes "250.000000" and ends as "250",
        // the text an integer 250 gives. A difference beyond the sixth decimal is not seen.
        QString t = QString::number(v.toDouble(), 'f', 6);
        while (t.endsWith(u'0'))
            t.chop(1);
        // The loop above stops at the point, so the zeros of 100 stay: "100.000000" becomes "100."
        // and then "100".
        if (t.endsWith(u'.'))
            t.chop(1);
        // A tiny negative such as -0.0000001 is written "-0.000000" and would end as "-0", unlike
        // the zero of the other engine.
        return t == u"-0" ? QStringLiteral("0") : t;
    }
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A time of midnight is left out, so a day that one engine gives as QDate and the other as
        // QDateTime has one text.
        return d.time() == QTime(0, 0) ? d.date().toString(Qt::ISODate) : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        // Currency's type id is given at run time and cannot be a case label, so it is tested here
        // and sent back through the Double case.
        if (v.metaType() == QMetaType::fromType<Currency>())
            return normal(v.value<Currency>().ToDouble());
        return v.toString();
    }
}

// A result as text: the cells of each row stand in the order of colunas, which is filled even when
// no row came.
struct TResultado {
    QStringList colunas;
    QList<QStringList> linhas;
};

// GoogleTest makes a new fixture object for each test, so what the tests share is static and lives
// from SetUpTestSuite to TearDownTestSuite. The rows one test changes stay changed for those after
// it.
class ConsultasDoModulo : public ::testing::Test {
protected:
    // One register for the suite's tests: the demo on SQLite, copied to a database of the server.
    static inline TestDatabase* sqlite = nullptr;
    static inline BancoPostgresTeste* banco = nullptr;
    static inline TEngine* servidor = nullptr;
    static inline TDatabase* bancoServidor = nullptr;

    static void SetUpTestSuite()
    {
        sqlite = new TestDatabase(true, QStringLiteral("Data_Base"));
        banco = new BancoPostgresTeste;
        servidor = suitedb::postgresql::AbreServidor(banco->Conexao(), QStringLiteral("KORVU"));
        // The copy comes before any test writes, so both sides start from the same rows and keys;
        // a key read on SQLite can then be used on the server.
        CopiaParaOServidor(sqlite->Handle(), servidor);
        bancoServidor = new TDatabase;
        // Any name but Data_Base will do here: two databases under the module's name would leave
        // it open which one a statement reaches.
        bancoServidor->DatabaseName = QStringLiteral("Servidor");
        bancoServidor->SetHandle(servidor);
        // Both engines take the time from one function, so SYSDATE is 16 December 2026, 10:00, on
        // both and the days of delay do not depend on the day of the run.
        sqlite->Database().SetServerClock(relogio);
        bancoServidor->SetServerClock(relogio);
    }

    static void TearDownTestSuite()
    {
        // The order is the reverse of the setup: the TDatabase goes before the handle it was
        // given, and the server session ends before the object that supplied its connection is
        // deleted.
        delete bancoServidor;
        bancoServidor = nullptr;
        suitedb::Close(servidor);  // ends the session and closes the server's connection
        servidor = nullptr;
        delete banco;
        banco = nullptr;
        delete sqlite;
        sqlite = nullptr;
    }

    // Runs f with the module's database ("Data_Base") on the engine asked for.
    static void NoServidor(const std::function<void()>& f)
    {
        // The embedded database gives the name up before the server takes it, and TVolta undoes
        // this in the opposite order, so the two do not bear it at once.
        sqlite->Database().DatabaseName = QStringLiteral("Embutido");
        bancoServidor->DatabaseName = QStringLiteral("Data_Base");
        // The names go back in a destructor, so they return even if f throws; otherwise the
        // following tests would compare the wrong databases. Calls must not be nested: the end of
        // the inner one would hand the name back to SQLite while the outer f is still running.
        struct TVolta {
            ~TVolta()
            {
                bancoServidor->DatabaseName = QStringLiteral("Servidor");
                sqlite->Database().DatabaseName = QStringLiteral("Data_Base");
            }
        } volta;
        f();
    }

    // The rows of a statement run through TQuery on the module's database.
    static TResultado Abre(const QString& sql, const TQuery::TValores& parametros)
    {
        auto q = TQuery::Consulta(sql, parametros);
        q->Open();
        TResultado r;
        // PostgreSQL folds unquoted names to lower case, so the names are compared in upper case.
        // They are read before the rows, which lets two empty results still be compared by their
        // columns.
        for (int i = 0; i < q->FieldCount(); ++i)
            r.colunas << q->Fields(i)->FieldName.toUpper();
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList l;
            for (int i = 0; i < q->FieldCount(); ++i)
                l << normal(q->Fields(i)->Value());
            r.linhas << l;
        }
        return r;
    }

    // The statement on both engines: the same columns, rows and values, in the same order when
    // `ordenada`, by the first column otherwise.
    static void ComparaNosDois(const QString& sql, const TQuery::TValores& parametros = {}, bool ordenada = true, int minimo = 1)
    {
        const TResultado embutido = Abre(sql, parametros);
        TResultado noServidor;
        NoServidor([&] { noServidor = Abre(sql, parametros); });
        ASSERT_EQ(noServidor.colunas, embutido.colunas);
        // The minimum is asked of the embedded rows alone; the equal sizes on the next line carry
        // it to the server. A minimum of 1 keeps two empty results from passing as agreement.
        ASSERT_GE(embutido.linhas.size(), minimo);
        // This must be an ASSERT, because the loop below indexes b by the size of a. It leaves
        // this function but not the test that called it, which goes on to its next statement.
        ASSERT_EQ(noServidor.linhas.size(), embutido.linhas.size());
        QList<QStringList> a = embutido.linhas, b = noServidor.linhas;
        if (!ordenada) {
            // The key is compared as a number, so 9 comes before 10. Rows of equal keys stay in
            // the order their engine gave them, which is why the sort is stable.
            auto porChave = [](const QStringList& x, const QStringList& y) { return x.value(0).toDouble() < y.value(0).toDouble(); };
            std::stable_sort(a.begin(), a.end(), porChave);
            std::stable_sort(b.begin(), b.end(), porChave);
        }
        // The count rises for each differing cell, but only the first 12 are written out: with 40
        // differences the log shows 12 of them and the last check reports 40.
        int diferentes = 0;
        for (qsizetype i = 0; i < a.size(); ++i)
            for (qsizetype c = 0; c < a[i].size(); ++c)
                if (a[i][c] != b[i][c] && ++diferentes <= 12)
                    ADD_FAILURE() << "linha " << i << " (" << a[i].value(0).toStdString() << "), " << embutido.colunas[c].toStdString()
                                  << ": embutido " << a[i][c].toStdString() << ", servidor " << b[i][c].toStdString();
        EXPECT_EQ(diferentes, 0);
    }
};

// The receivables list as it opens (open titles due from today), all titles, and a search.
TEST_F(ConsultasDoModulo, AListaDeTitulosAReceber)
{
    namespace P = TituloReceberPesquisa;
    struct TCaso {
        const char* nome;
        // Markers of the criteria to switch on in the list's SQL; with none, the statement runs
        // without a filter asked for by the case.
        QStringList ligar;
        QString operador;
        TQuery::TValores parametros;
    };
    const TCaso casos[] = {
        {"abertos a vencer", P::CriteriosStatus(true, false, false), {}, {}},
        {"todos", {}, {}, {}},
        {"liquidados", P::CriteriosStatus(false, true, false), {}, {}},
        {"abertos vencidos", P::CriteriosStatus(false, false, true), {}, {}},
        {"favorecido contendo", {QStringLiteral("CRITERIO-04")}, QStringLiteral("LIKE"), {{QStringLiteral("FAVORECIDO"), QStringLiteral("%Ltda%")}}},
        {"da filial", {QStringLiteral("CRITERIO-E")}, {}, {{QStringLiteral("EMPRESA"), 1}}},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList linhas = AlternaBlocoSQL(TituloReceber::SQL().join(u'\n'), caso.ligar, true).split(u'\n');
        // A criterion's line carries "==" where its operator goes. In the favorecido case the
        // lines marked CRITERIO-04 get LIKE there, to match the %Ltda% bound to it; lines without
        // a marker of the case are left as they are.
        for (QString& l : linhas)
            for (const QString& marca : caso.ligar)
                if (l.contains(marca) && !caso.operador.isEmpty())
                    l.replace(QStringLiteral("=="), caso.operador);
        // CHAVE settles the order of titles due on the same day. Without it each engine could
        // return them in its own order and the comparison by position would fail.
        const QString texto = P::TextoComOrdenacao(linhas.join(u'\n'), QStringLiteral("DATA_VENCIMENTO ASC,CHAVE ASC"));
        TQuery::TValores parametros = caso.parametros;
        // The same day relogio gives, so a comparison with HOJE and one with SYSDATE agree on what
        // is overdue.
        parametros << qMakePair(QStringLiteral("HOJE"), QVariant(QDate(2026, 12, 16)));
        // The name is compared through std::string because two const char* would be compared by
        // address. The search by name may find nothing in the demo; the other cases need at least
        // one row.
        ComparaNosDois(texto, parametros, true, caso.nome == std::string("favorecido contendo") ? 0 : 1);
    }
}

// The payables list, for each state of its boxes.
TEST_F(ConsultasDoModulo, AListaDeTitulosAPagar)
{
    struct TCaso {
        const char* nome;
        const char *aberto, *liquidado, *vencido;
        // Fewest rows the case must give: 10 when the three boxes are on, and 0 for the overdue
        // titles, which the demo need not have.
        int minimo;
    };
    const TCaso casos[] = {
        {"abertos", "S", "N", "N", 1}, {"todos", "S", "S", "S", 10}, {"liquidados", "N", "S", "N", 1}, {"vencidos", "N", "N", "S", 0}};
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEntradaCriteriosPagar e;
        e.Aberto = QString::fromLatin1(caso.aberto);
        e.Liquidado = QString::fromLatin1(caso.liquidado);
        e.Vencido = QString::fromLatin1(caso.vencido);
        const TCriteriosPagar c = CriteriosTituloPagar(e);
        const QString texto = AplicaCriteriosPagar(SqlTituloPagar(), c);
        // The four values are the same in each case; what the boxes change is the text that
        // AplicaCriteriosPagar returns.
        ComparaNosDois(texto, {{QStringLiteral("HOJE"), QDate(2026, 12, 16)},
                               {QStringLiteral("USUARIO"), QStringLiteral("FINANCEIRO")},
                               {QStringLiteral("EMPRESA"), 0.0},
                               {QStringLiteral("CHAVE"), 0.0}},
                       true, caso.minimo);
    }
}

// Date arithmetic and the masks of TO_CHAR, Portuguese month and day names among them, over every
// title of the register.
TEST_F(ConsultasDoModulo, DatasEMascarasDeTexto)
{
    // 1/24 must be a real division: as integers it would be 0 and no hour would be taken off. A
    // title due on 16 December at midnight gives 2026-12-15 23:00:00, which normal writes with its
    // time. TRUNC drops the clock's 10:00, so ATRASO is in whole days. Adding 0.005 and dividing
    // by 3 give more than two decimals, compared to the sixth: 100 / 3 is 33.333333. The limit is
    // a bound date plus a number, here 16 December 2027.
    ComparaNosDois(QStringLiteral(
        "SELECT /*PRG #1*/ T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO + 30 MAIS_30, T.DATA_VENCIMENTO - 1/24 MENOS_UMA_HORA,"
        " TRUNC(SYSDATE) - T.DATA_VENCIMENTO ATRASO, ADD_MONTHS(T.DATA_VENCIMENTO, 1) MES_SEGUINTE, LAST_DAY(T.DATA_VENCIMENTO) FIM_DO_MES,"
        " TO_CHAR(T.DATA_VENCIMENTO, 'DD \"de\" FMMonth \"de\" YYYY') POR_EXTENSO, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MON/YYYY') MES_ABREVIADO,"
        " TO_CHAR(T.DATA_VENCIMENTO, 'DY') DIA_ABREVIADO, TO_CHAR(T.DATA_VENCIMENTO, 'FMDay') DIA, TO_CHAR(T.VALOR, 'FM99G999G990D00') VALOR,"
        " TO_CHAR(T.DATA_EMISSAO, 'YYYYMMDD') || '-' || T.NUMERO_TITULO EMISSAO_NUMERO,"
        " DECODE(T.DATA_BAIXA, NULL, 'aberto', 'liquidado') SITUACAO, NVL(T.VALOR_RECEBIDO, 0) + 0.005 RECEBIDO, T.VALOR / 3 TERCO"
        " FROM KORVU_FIN.TITULO_RECEBER T WHERE T.DATA_VENCIMENTO < :LIMITE + 365 ORDER BY T.SEQUENCIAL_TITULO_RECEBER"),
                   {{QStringLiteral("LIMITE"), QDate(2026, 12, 16)}});
}

// A key list through the session's KORVU.CLAUSULA_IN, as the settlement form fills and reads it.
TEST_F(ConsultasDoModulo, UmaListaDeChavesDaSessao)
{
    const TResultado titulos = Abre(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER ORDER BY 1"), {});
    // Six rows are needed because the position 5 is read below.
    ASSERT_GE(titulos.linhas.size(), 6);
    const QList<qint64> escolhidos = {titulos.linhas[0][0].toLongLong(), titulos.linhas[2][0].toLongLong(), titulos.linhas[5][0].toLongLong()};
    // The rows of this table belong to a session, so the list is filled once on each engine. The
    // DELETE makes the fill repeatable: keys left under CHAVE 1 would otherwise join the three
    // chosen.
    auto lista = [&] {
        TQuery::Executa(QStringLiteral("DELETE FROM KORVU.CLAUSULA_IN WHERE CHAVE = 1"));
        for (qint64 titulo : escolhidos)
            TQuery::Executa(QStringLiteral("INSERT INTO KORVU.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :N)"), {{QStringLiteral("N"), titulo}});
    };
    lista();
    NoServidor(lista);
    // At least 3 rows, one for each chosen key, so a key lost on both engines is noticed too.
    ComparaNosDois(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) ABERTO"
                                  " FROM KORVU_FIN.TITULO_RECEBER T"
                                  " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 1)"
                                  " ORDER BY 1"),
                   {}, true, 3);
}

// A sequence gives the same next key on both, and a block's assignment takes a routine's value.
TEST_F(ConsultasDoModulo, SequenciaEBlocoComAtribuicao)
{
    // Each call uses up a number. Both engines must be asked equally often, or the keys they give
    // from here on would no longer match.
    auto proximo = [] { return TQuery::Valor(QStringLiteral("SELECT KORVU_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL FROM DUAL")).toLongLong(); };
    qint64 noServidor = 0;
    const qint64 embutido = proximo();
    NoServidor([&] { noServidor = proximo(); });
    // A null value would read as 0 on both sides and pass as equal; this rules it out.
    EXPECT_GT(embutido, 0);
    EXPECT_EQ(noServidor, embutido);

    // TITULO goes in and VALOR comes out: it is not set before ExecSQL, and its value is read from
    // the same parameter afterwards.
    auto bloco = [](qint64 titulo) {
        TQuery q;
        q.SetSQLText(QStringLiteral("BEGIN :VALOR := KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:TITULO); END;"));
        q.ParamByName(QStringLiteral("TITULO")).Value = titulo;
        q.ExecSQL();
        return normal(q.ParamByName(QStringLiteral("VALOR")).Value);
    };
    const TResultado titulos = Abre(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER ORDER BY 1"), {});
    ASSERT_FALSE(titulos.linhas.isEmpty());
    for (const QStringList& t : titulos.linhas) {
        const qint64 titulo = t.value(0).toLongLong();
        SCOPED_TRACE(titulo);
        QString doServidor;
        const QString doEmbutido = bloco(titulo);
        NoServidor([&] { doServidor = bloco(titulo); });
        EXPECT_EQ(doServidor, doEmbutido);
    }
}

// A settlement without money movement, written by the settlement's own writer: the same row, the
// title settled the same way.
TEST_F(ConsultasDoModulo, UmaLiquidacaoGravadaPeloModulo)
{
    // The second column is the same on each row: one settlement type of kind D. MIN over no rows
    // gives null rather than no row, which the check for the null marker below catches before the
    // text is turned into a number.
    const TResultado abertos = Abre(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, (SELECT MIN(B.CODIGO_TIPO_BAIXA) FROM KORVU_FIN.TIPO_BAIXA B WHERE B.TIPO = 'D')"
        " FROM KORVU_FIN.TITULO_RECEBER T WHERE T.DATA_BAIXA IS NULL AND KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) > 0"
        " ORDER BY 1"),
                                    {});
    ASSERT_FALSE(abertos.linhas.isEmpty());
    ASSERT_NE(abertos.linhas[0][1], QStringLiteral("<nulo>"));
    const qint64 titulo = abertos.linhas[0][0].toLongLong();
    const int tipo = abertos.linhas[0][1].toInt();
    // Runs whole on each engine, the open amount included, so each side settles by what its own
    // routine answers; the title and the type come from the embedded rows.
    auto liquida = [&] {
        const Currency aberto = Currency::FromDouble(
            TQuery::Valor(QStringLiteral("SELECT KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:T) FROM DUAL"), {{QStringLiteral("T"), titulo}}).toDouble());
        // The work rows are cleared first, so that what an earlier settlement left does not count.
        // The line must be written before the last call, which is given the title but not the
        // amounts.
        LiquidacaoReceber::LimpaTrabalho();
        LiquidacaoReceber::TLinhaTrabalho linha;
        linha.titulo = titulo;
        linha.tipoBaixa = tipo;
        linha.data = QDate(2026, 12, 16);
        // Gross and net are both the open amount, so the title is settled in full, with no
        // discount or addition between them.
        linha.valores.bruto = aberto;
        linha.valores.liquido = aberto;
        // The accented letters are read back as OBSERVACAO below, so a text stored in the wrong
        // encoding on one side shows.
        linha.observacao = QStringLiteral("Liquidação nos dois bancos");
        LiquidacaoReceber::GravaLinhaTrabalho(linha, 1);
        return LiquidacaoReceber::GravaRecebimentoFatura(titulo, false);
    };
    qint64 chaveServidor = 0;
    const qint64 chaveEmbutido = liquida();
    NoServidor([&] { chaveServidor = liquida(); });
    // Equal keys need both sequences to have moved by the same number of calls in the tests run
    // before this one.
    EXPECT_EQ(chaveServidor, chaveEmbutido);
    ComparaNosDois(QStringLiteral("SELECT R.SEQUENCIAL_RECEBIMENTO_FATURA, R.SEQUENCIAL_TITULO_RECEBER, R.CODIGO_TIPO_BAIXA, R.VALOR_BRUTO,"
                                  " R.VALOR_LIQUIDO, R.DATA, R.OBSERVACAO, T.DATA_BAIXA,"
                                  " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) ABERTO"
                                  " FROM KORVU_FIN.RECEBIMENTO_FATURA R"
                                  " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
                                  " WHERE R.SEQUENCIAL_TITULO_RECEBER = :T"),
                   {{QStringLiteral("T"), titulo}});
}

// What a return's review holds of the payment items its records name: read in sets of keys
// before the records are gone through, or one by one; both readings give each key the state its
// rows hold, on both engines.
TEST_F(ConsultasDoModulo, OsItensDeUmRetornoLidosEmConjuntoEUmAUm)
{
    using Retorno::TBuscaItem;
    // The demo's payment 1 (bank 237) sent, three of its items answered as returns record them;
    // item 11 is of payment 2, at bank 745.
    auto respondidos = [] {
        // The payment's state E is the sixth field of the texts expected below.
        TQuery::Executa(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = 1"));
        // Items 1 and 5 get no answer here, so the reading is also tried on items of the payment
        // without one. The first tuple spells out the type; the other braces are converted to it.
        for (const auto& [item, retorno, situacao] : {std::tuple{2, "O", "PAGO"}, {3, "A", "AGENDADO"}, {4, "O", "REJEITADO"}})
            TQuery::Executa(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = :R, SITUACAO_RETORNO = :S"
                                           " WHERE SEQUENCIAL_ITEM_PAGAMENTO = :I"),
                            {{QStringLiteral("R"), QString::fromLatin1(retorno)}, {QStringLiteral("S"), QString::fromLatin1(situacao)},
                             {QStringLiteral("I"), item}});
    };
    respondidos();
    NoServidor(respondidos);
    // Items of the bank, one named twice, another bank's, and more keys without an item than one
    // set read takes; the transfer of payment 1 and one that does not exist.
    QList<qint64> itens = {1, 2, 3, 4, 5, 11, 3};
    // These keys run from 900000 to 900000 + kChavesPorLeitura + 99. The last one cannot fit in
    // the first set together with those before it, and is checked by itself at the end.
    for (qint64 k = 0; k < Retorno::TLeituraItens::kChavesPorLeitura + 100; ++k)
        itens << 900000 + k;
    const QList<qint64> transferencias = {6, 7};
    // A new TLeituraItens is made on each call, so nothing read in sets can answer for the reading
    // one by one.
    auto le = [&](bool emConjunto) {
        Retorno::TLeituraItens leitura;
        if (emConjunto) {
            leitura.LeAntes(TBuscaItem::Item, itens, 237);
            leitura.LeAntes(TBuscaItem::Transferencia, transferencias, 237);
        }
        // The prefix keeps item 6 and transfer 6 apart. Key 3 is asked for twice and its second
        // answer replaces the first under the same entry.
        QMap<QString, QString> estados;
        for (const auto& [busca, chaves] : {std::pair{TBuscaItem::Item, itens}, {TBuscaItem::Transferencia, transferencias}})
            for (qint64 chave : chaves) {
                Retorno::TItemRetorno item;
                item.Busca = busca;
                item.Chave = chave;
                const Retorno::TEstadoItem e = leitura.Estado(item, 237);
                // Eleven fields joined by bars, or a dash when nothing was found. The nullable
                // ones pass through normal, so a missing transfer is written as the null marker
                // and not as 0.
                estados[(busca == TBuscaItem::Item ? QStringLiteral("I %1") : QStringLiteral("T %1")).arg(chave)] =
                    !e.Existe ? QStringLiteral("-")
                              : QStringList{QString::number(e.Item), normal(e.SequencialTituloPagar), normal(e.IdModalidade),
                                            normal(e.IdTransferencia), QString::number(e.Pagamento), e.SituacaoPagamento,
                                            QString::number(e.Conta), e.NomeConta, e.Retorno, e.SituacaoRetorno, e.NumeroTitulo}
                                    .join(u'|');
            }
        return estados;
    };
    // The sets read on SQLite are the reference for the three other readings, and are themselves
    // checked against separately read rows further down.
    const QMap<QString, QString> embutido = le(true);
    EXPECT_EQ(le(false), embutido);
    QMap<QString, QString> servidorEmConjunto, servidorUmAUm;
    NoServidor([&] {
        servidorEmConjunto = le(true);
        servidorUmAUm = le(false);
    });
    EXPECT_EQ(servidorEmConjunto, embutido);
    EXPECT_EQ(servidorUmAUm, embutido);

    // The rows as the demo holds them, read here apart.
    const TResultado pagamento = Abre(QStringLiteral("SELECT P.SEQUENCIAL_CONTA_CORRENTE, C.NOME FROM KORVU_FIN.PAGAMENTO_ELETRONICO P"
                                                     " JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
                                                     " WHERE P.SEQUENCIAL_PAGAMENTO = 1"),
                                      {});
    ASSERT_EQ(pagamento.linhas.size(), 1);
    // Two fields in one text, the account's key and its name, which fill the places of Conta and
    // NomeConta.
    const QString conta = pagamento.linhas[0].join(u'|');
    auto item = [&](int chave, const QString& retorno) {
        const TResultado r = Abre(QStringLiteral("SELECT I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE, T.NUMERO_TITULO"
                                                 " FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                                 " JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
                                                 " WHERE I.SEQUENCIAL_ITEM_PAGAMENTO = :I"),
                                  {{QStringLiteral("I"), chave}});
        // A missing row gives an empty list here, and the comparison fails instead of the index
        // going out of range.
        const QStringList l = r.linhas.value(0);
        // The arguments after the first go in together, so a percent sign in an account's name is
        // not taken for a place to fill. The parameter retorno brings two fields: "O|PAGO" for
        // item 2, and a lone bar for item 1, whose two fields are empty.
        return QStringLiteral("%1|%2|%3|<nulo>|1|E|%4|%5|%6").arg(chave).arg(l.value(0), l.value(1), conta, retorno, l.value(2));
    };
    EXPECT_EQ(embutido.value(QStringLiteral("I 1")), item(1, QStringLiteral("|")));
    EXPECT_EQ(embutido.value(QStringLiteral("I 2")), item(2, QStringLiteral("O|PAGO")));
    EXPECT_EQ(embutido.value(QStringLiteral("I 3")), item(3, QStringLiteral("A|AGENDADO")));
    EXPECT_EQ(embutido.value(QStringLiteral("I 4")), item(4, QStringLiteral("O|REJEITADO")));
    // Item 11 exists, but it was asked for with bank 237, so it reads as not found.
    EXPECT_EQ(embutido.value(QStringLiteral("I 11")), QStringLiteral("-"));
    EXPECT_EQ(embutido.value(QStringLiteral("I 900000")), QStringLiteral("-"));
    EXPECT_EQ(embutido.value(QStringLiteral("I %1").arg(900000 + Retorno::TLeituraItens::kChavesPorLeitura + 99)), QStringLiteral("-"));
    // A transfer has no payable title: its title and modality are null, the transfer's key stands
    // in the fourth field, and the last three fields are empty, hence the closing bars.
    EXPECT_EQ(embutido.value(QStringLiteral("T 6")), QStringLiteral("6|<nulo>|<nulo>|6|1|E|%1|||").arg(conta));
    EXPECT_EQ(embutido.value(QStringLiteral("T 7")), QStringLiteral("-"));
}

}  // namespace

namespace {

// Statements whose parameters the server reads only by the type of the bound value: tested for
// null, compared with a column, an integer, a null, a text and an amount each where the module binds
// them (the instructions' search, the accounts of a bank, the goods return's customers, the
// complementary boleto's title).
TEST_F(ConsultasDoModulo, ParametrosPeloTipoDoValor)
{
    // An invalid QVariant is a null that carries no type of its own, which is the hard case for a
    // parameter tested with IS NULL.
    const QVariant nulo;
    // MAXIMO stands twice in the text and is bound once. The order is by description, so both
    // engines must also sort texts alike.
    const QString instrucoes = QStringLiteral(
        "SELECT UPPER(DESCRICAO) \"Descrição\", CODIGO_INSTRUCAO \"Código\" FROM KORVU_FIN.INSTRUCAO_COBRANCA"
        " WHERE UPPER(DESCRICAO) LIKE :wordsearch AND KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO) = 1"
        "   AND (:MAXIMO IS NULL OR CODIGO_INSTRUCAO <= :MAXIMO) ORDER BY 1");
    ComparaNosDois(instrucoes, {{QStringLiteral("wordsearch"), QStringLiteral("%")}, {QStringLiteral("MAXIMO"), nulo}});
    // With a null the condition lets each row through, so a row is required above; with 9 it
    // filters, and an empty result is accepted.
    ComparaNosDois(instrucoes, {{QStringLiteral("wordsearch"), QStringLiteral("%")}, {QStringLiteral("MAXIMO"), qint64(9)}}, true, 0);
    const QString contas = QStringLiteral(
        "SELECT CC.NUMERO_CONTA \"Número\", CC.NOME \"Descrição\", CC.CODIGO_BANCO \"Banco\", CC.SEQUENCIAL_CONTA_CORRENTE \"Chave\""
        "  FROM KORVU_FIN.CONTA_CORRENTE CC"
        " WHERE CC.CODIGO_BANCO = :BANCO AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN"
        "       (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
        "   AND (:NUMERO IS NULL OR CC.NUMERO_CONTA = :NUMERO)"
        " ORDER BY CC.CODIGO_BANCO, CC.NUMERO_CONTA");
    // EMPRESA is bound as a text and BANCO as an integer, both compared with columns.
    ComparaNosDois(contas, {{QStringLiteral("BANCO"), qint64(341)}, {QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("NUMERO"), nulo}});
    // The join can repeat a customer for each of its representatives; DISTINCT brings it back to
    // one row.
    const QString clientes = QStringLiteral(
        "SELECT DISTINCT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL FROM KORVU_FIN.CLIENTE C"
        " LEFT JOIN KORVU_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
        " WHERE (CR.CODIGO_REPRESENTANTE = :R OR :R IS NULL) ORDER BY 1");
    ComparaNosDois(clientes, {{QStringLiteral("R"), nulo}});
    ComparaNosDois(clientes, {{QStringLiteral("R"), qint64(1)}}, true, 0);
    // The doubled backslash is one in the SQL, the escape character of the LIKE.
    const QString titulo = QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE :NUMERO_TITULO ESCAPE '\\'"
        " AND CODIGO_EMPRESA = :CODIGO_EMPRESA"
        " AND (SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO"
        "      OR (SEQUENCIAL_ESPECIE_TITULO IS NULL AND :SEQUENCIAL_ESPECIE_TITULO IS NULL)) ORDER BY 1");
    // With a null, the equality is not true for any row and the second branch finds the titles
    // without a kind; with 1, the equality alone decides.
    for (const QVariant& especie : {nulo, QVariant(qint64(1))})
        ComparaNosDois(titulo, {{QStringLiteral("NUMERO_TITULO"), QStringLiteral("%")}, {QStringLiteral("CODIGO_EMPRESA"), 1.0},
                                {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especie}},
                       true, 0);
}

}  // namespace
