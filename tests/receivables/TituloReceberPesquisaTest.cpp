// The rules of the receivables list's search and of the instalments, as tables.
#include "platform/core/Ansi.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "receivables/register/TituloReceberPesquisa.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

namespace P = TituloReceberPesquisa;

// The rows cover the eight states of the three boxes. "Vencidos" changes what the others give:
// "Abertos" alone yields A and B, but with "Vencidos" only A, and "Liquidados" alone yields D, but
// with "Vencidos" C. All checked and none checked both yield an empty list, so neither state adds
// a status criterion.
TEST(TituloReceberPesquisa, CriteriosDasCaixasDeSituacao)
{
    struct Linha {
        bool abertos, liquidados, vencidos;
        QStringList criterios;
    };
    const Linha linhas[] = {
        {true, false, false, {"CRITERIO-A", "CRITERIO-B"}}, {true, true, false, {"CRITERIO-F"}},
        {true, false, true, {"CRITERIO-A"}},                {false, true, false, {"CRITERIO-D"}},
        {false, true, true, {"CRITERIO-C"}},                {false, false, true, {"CRITERIO-A", "CRITERIO-C"}},
        {true, true, true, {}},                             {false, false, false, {}},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(l.abertos).arg(l.liquidados).arg(l.vencidos).toStdString());
        EXPECT_EQ(P::CriteriosStatus(l.abertos, l.liquidados, l.vencidos), l.criterios);
    }
}

TEST(TituloReceberPesquisa, AUltimaCaixaDesmarcadaTrazOutraDeVolta)
{
    // Unchecking "Abertos" alone brings "Liquidados" back; any other, "Abertos".
    EXPECT_EQ(P::CaixaQueVolta(1, false, false, false), 2);
    EXPECT_EQ(P::CaixaQueVolta(2, false, false, false), 1);
    EXPECT_EQ(P::CaixaQueVolta(3, false, false, false), 1);
    // Zero means nothing has to come back, because another box is still checked. The first
    // argument is the box just unchecked, counted from 1, and the three flags are the state after
    // that click.
    EXPECT_EQ(P::CaixaQueVolta(1, false, true, false), 0);
    EXPECT_EQ(P::CaixaQueVolta(3, true, false, false), 0);
}

TEST(TituloReceberPesquisa, OperadoresDeCadaCampo)
{
    const QStringList comparacoes = {"=", "<", "<=", ">", ">=", "<>"};
    const QStringList textos = QStringList{"Contendo", "Iniciado", "Finalizado"} + comparacoes;
    for (int campo = 0; campo < P::Campos().size(); ++campo) {
        SCOPED_TRACE(P::Campos().at(campo).toStdString());
        // These are positions in Campos(), so inserting or reordering a field shifts the list, the
        // 21 below and the field numbers used by the other tests. Field 15, the client code, is
        // absent because it is searched as text and accepts "Contendo".
        const bool numeroOuData = QList<int>{1, 6, 7, 8, 9, 10, 11, 14, 17}.contains(campo);
        EXPECT_EQ(P::Operadores(campo), campo == 21 ? QStringList{"Entre"} : numeroOuData ? comparacoes : textos);
    }
    // The loop above takes its bound from Campos() itself, so it would still pass if a field
    // vanished from the end; the fixed size catches that.
    EXPECT_EQ(P::Campos().size(), 22);
    EXPECT_EQ(P::Campos().at(21), QStringLiteral("Data Vencimento (Período)"));
}

// Follows a typed value to the bound parameter. The three text operators become LIKE and differ
// only in where the percent sign goes: both ends for "Contendo", after the text for "Iniciado",
// before it for "Finalizado". The text is trimmed and case-folded first, so " silva " in upper
// case becomes "%SILVA%".
TEST(TituloReceberPesquisa, ValorDigitadoViraOParametroDoCriterio)
{
    struct Linha {
        int campo;
        const char* operador;
        const char* texto;
        P::TCaixa caixa;
        // The marker carries the field number padded to two digits, so field 4 gives CRITERIO-04.
        const char* marca;
        const char* sqlOperador;
        const char* parametro;
        QVariant valor;
    };
    // Amounts use the dot for thousands and the comma for decimals: "1.850" is 185000 cents and
    // "1.850,5" is 185050. Dates are accepted with or without slashes. Field 14 turns the
    // unreadable "x" into 0 instead of failing as fields 1, 7 and 11 do, and field 20 is trimmed
    // but keeps its case even under caMaiusculas.
    const Linha linhas[] = {
        {4, "Contendo", " silva ", P::caMaiusculas, "CRITERIO-04", "LIKE", "FAVORECIDO", QStringLiteral("%SILVA%")},
        {4, "Iniciado", "Silva", P::caMinusculas, "CRITERIO-04", "LIKE", "FAVORECIDO", QStringLiteral("silva%")},
        {4, "Finalizado", "Ltda", P::caIdentico, "CRITERIO-04", "LIKE", "FAVORECIDO", QStringLiteral("%Ltda")},
        {0, "=", "36010/1", P::caMaiusculas, "CRITERIO-00", "=", "NUMERO_TITULO", QStringLiteral("36010/1")},
        {1, "<", "3605", P::caMaiusculas, "CRITERIO-01", "<", "CHAVE", QVariant::fromValue(qint64(3605))},
        {11, ">=", "1.850,00", P::caMaiusculas, "CRITERIO-11", ">=", "VALOR", QVariant::fromValue(Currency::FromCents(185000))},
        {11, "=", "1.850", P::caMaiusculas, "CRITERIO-11", "=", "VALOR", QVariant::fromValue(Currency::FromCents(185000))},
        {11, "=", "1.850,5", P::caMaiusculas, "CRITERIO-11", "=", "VALOR", QVariant::fromValue(Currency::FromCents(185050))},
        {8, "=", "16122026", P::caMaiusculas, "CRITERIO-08", "=", "DATA_VENCIMENTO", QDate(2026, 12, 16)},
        {8, "<=", "31/12/2026", P::caMaiusculas, "CRITERIO-08", "<=", "DATA_VENCIMENTO", QDate(2026, 12, 31)},
        {14, "=", "x", P::caMaiusculas, "CRITERIO-14", "=", "BORDERO", QVariant::fromValue(qint64(0))},
        {20, "=", " Não ", P::caMaiusculas, "CRITERIO-20", "=", "GERADO", QStringLiteral("Não")},
        {15, "Contendo", "36", P::caMaiusculas, "CRITERIO-15", "LIKE", "CODIGO_CLIENTE", QStringLiteral("%36%")},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.marca) + " " + l.texto);
        // The literals are decoded as UTF-8 because rows such as "Não" hold accented letters.
        const P::TCriterioCampo c = P::CriterioCampo(l.campo, QString::fromUtf8(l.operador), QString::fromUtf8(l.texto), l.caixa);
        EXPECT_EQ(c.Marca, QLatin1String(l.marca));
        EXPECT_EQ(c.Operador, QString::fromUtf8(l.sqlOperador));
        EXPECT_EQ(c.Parametro, QLatin1String(l.parametro));
        // Currency is unwrapped so that its own equality decides, not the comparison QVariant
        // applies to a custom type.
        if (l.valor.metaType() == QMetaType::fromType<Currency>())
            EXPECT_EQ(c.Valor.value<Currency>(), l.valor.value<Currency>());
        else
            EXPECT_EQ(c.Valor, l.valor);
    }
}

TEST(TituloReceberPesquisa, NumeroOuDataQueNaoConverteFalhaComAMensagemDaConversao)
{
    try {
        P::CriterioCampo(1, QStringLiteral("<"), QStringLiteral("abc"), P::caMaiusculas);
        // Without this line, a call that accepted "abc" and returned normally would let the test
        // pass.
        FAIL() << "aceitou abc como chave";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Valor inválido em \"Chave\": \"abc\" não é um número.\n"
                                            "Digite o valor como 1.234 (ponto nos milhares)."));
    }
    // The text is well formed, but February has no day 31, so the date must be checked against the
    // calendar and not just its pattern.
    EXPECT_THROW(P::CriterioCampo(7, QStringLiteral("="), QStringLiteral("31/02/2026"), P::caMaiusculas), Exception);
    EXPECT_THROW(P::CriterioCampo(11, QStringLiteral("="), QStringLiteral("dez"), P::caMaiusculas), Exception);
    // "1.5" is refused because the dot only groups thousands; reading it as one and a half, or as
    // 15, would silently search for another amount.
    EXPECT_THROW(P::CriterioCampo(11, QStringLiteral("="), QStringLiteral("1.5"), P::caMaiusculas), Exception);
}

TEST(TituloReceberPesquisa, BoletoGeradoNormalizado)
{
    // Case and a missing tilde are forgiven, so "nao" and "NÃO" both become "Não". An unknown word
    // such as "talvez" passes through unchanged rather than raising an error.
    const std::pair<const char*, const char*> linhas[] = {{"sim", "Sim"}, {"SIM", "Sim"}, {"nao", "Não"}, {"NÃO", "Não"},
                                                          {"Não", "Não"}, {"talvez", "talvez"}};
    for (const auto& [digitado, esperado] : linhas)
        EXPECT_EQ(P::NormalizaBoletoGerado(QString::fromUtf8(digitado)), QString::fromUtf8(esperado)) << digitado;
}

TEST(TituloReceberPesquisa, OrdenacaoDaGradeEMarcador)
{
    // The flag in each pair means descending, and the pairs keep their order, so the first column
    // is the main sort key.
    EXPECT_EQ(P::OrdenacaoDaGrade({{QStringLiteral("VALOR"), true}, {QStringLiteral("DATA_VENCIMENTO"), false}}),
              QStringLiteral("VALOR DESC ,DATA_VENCIMENTO ASC"));
    struct Linha {
        const char* sql;
        const char* ordenacao;
        const char* esperado;
    };
    // With an empty ordering the marker stays, or is appended when absent, so a later sort still
    // has a place to go. With an ordering, the clause replaces the marker or an existing ORDER BY;
    // inside a subquery the replaced part stops at the closing parenthesis, so the outer WHERE
    // survives. The blanks and line breaks are part of the expected text.
    const Linha linhas[] = {
        {"SELECT 1 X\n/*ORDENACAO*/", "", "SELECT 1 X\n/*ORDENACAO*/"},
        {"SELECT 1 X\n/*ORDENACAO*/", "VALOR ASC", "SELECT 1 X\n ORDER BY VALOR ASC  "},
        {"SELECT 1 X", "", "SELECT 1 X\n/*ORDENACAO*/"},
        {"SELECT 1 X ORDER BY 1", "A ASC", "SELECT 1 X \n\n ORDER BY A ASC  "},
        {"SELECT * FROM (SELECT 1 A ORDER BY 1) X WHERE 1 = 1", "A ASC",
         "SELECT * FROM (SELECT 1 A \n\n ORDER BY A ASC  \n\n) X WHERE 1 = 1"},
    };
    for (const Linha& l : linhas)
        EXPECT_EQ(P::TextoComOrdenacao(QString::fromLatin1(l.sql), QString::fromLatin1(l.ordenacao)), QString::fromLatin1(l.esperado)) << l.sql;
}

TEST(TituloReceberPesquisa, CoresDasLinhasPelaDataDoServidor)
{
    // The current day is passed in, so the result doesn't depend on the clock of the machine
    // running the test.
    const QDate hoje(2026, 12, 16);
    EXPECT_EQ(P::CorTitulo(false, QDate(2026, 12, 15), hoje), QColor(Qt::red));   // due yesterday
    EXPECT_EQ(P::CorTitulo(false, QDate(2026, 12, 16), hoje), QColor(Qt::blue));  // due today
    EXPECT_EQ(P::CorTitulo(true, QDate(2020, 1, 1), hoje), QColor(Qt::black));    // settled, whatever its dates
    // A null QDate sorts before every valid date, so a bare "earlier than today" comparison would
    // paint a title without a due date red.
    EXPECT_EQ(P::CorTitulo(false, QDate(), hoje), QColor(Qt::blue));
}

TEST(TituloReceberPesquisa, CampoCsvNeutralizaFormulasEProtegeSeparadores)
{
    // A value starting with =, +, - or @ gets an apostrophe so that a spreadsheet reads it as
    // text, and this includes negative numbers such as "-2". Quoting comes after that, which puts
    // the apostrophe inside the quotes: =A,B becomes "'=A,B". Commas, line breaks and quotes force
    // quoting, and inner quotes are doubled.
    const std::pair<const char*, const char*> linhas[] = {
        {"Silva", "Silva"}, {"Silva, Souza", "\"Silva, Souza\""}, {"Bar \"O Ponto\"", "\"Bar \"\"O Ponto\"\"\""},
        {"linha\nquebrada", "\"linha\nquebrada\""}, {"=SOMA(A1)", "'=SOMA(A1)"}, {"+1", "'+1"}, {"-2", "'-2"},
        {"@x", "'@x"}, {"=A,B", "\"'=A,B\""}, {"", ""}};
    for (const auto& [valor, esperado] : linhas)
        EXPECT_EQ(P::CampoCsv(QString::fromUtf8(valor)), QString::fromUtf8(esperado)) << valor;
    EXPECT_EQ(P::NomeArquivoCsv(QStringLiteral("/tmp/titulos")), QStringLiteral("/tmp/titulos.csv"));
    EXPECT_EQ(P::NomeArquivoCsv(QStringLiteral("/tmp/titulos.csv")), QStringLiteral("/tmp/titulos.csv"));
    // The extension is recognised in either case, so no second one is appended.
    EXPECT_EQ(P::NomeArquivoCsv(QStringLiteral("/tmp/titulos.CSV")), QStringLiteral("/tmp/titulos.CSV"));
}

TEST(TituloReceberPesquisa, PartesDoNumeroDoTitulo)
{
    struct Linha {
        const char* numero;
        const char* separador;
        const char* prefixo;
        const char* parcela;
        const char* sufixo;
    };
    // Both the dash and the slash split the number even when another separator is passed, as in
    // "9-02" with a dot. Without a separator the whole number is the instalment and the prefix is
    // empty; with nothing after it, as in "1234-", the instalment defaults to "1". The parts stay
    // text, so "02" keeps its zero.
    const Linha linhas[] = {
        {"1234-1", "-", "1234", "1", ""},    {"1234/1", "-", "1234", "1", ""},   {"1234", "-", "", "1234", ""},
        {"1234/A", "/", "1234", "A", ""},    {"12/3/X", "/", "12", "3", "X"},    {"1234-", "-", "1234", "1", ""},
        {"36100/1", "/", "36100", "1", ""},  {"9-02", ".", "9", "02", ""},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.numero);
        const TPartesNumeroTitulo p = PartesNumeroTitulo(QString::fromLatin1(l.numero), QString::fromLatin1(l.separador));
        EXPECT_EQ(p.Prefixo, QLatin1String(l.prefixo));
        EXPECT_EQ(p.Parcela, QLatin1String(l.parcela));
        EXPECT_EQ(p.Sufixo, QLatin1String(l.sufixo));
    }
}

TEST(TituloReceberPesquisa, ParcelasSomamOValorComORestoNaUltima)
{
    struct Linha {
        const char* valor;
        int n;
        QList<qint64> centavos;
    };
    // Each share is cut down to whole cents and the last takes what is left: 5 cents in 3 gives 1,
    // 1 and 3, not 2, 2 and 1.
    const Linha linhas[] = {{"100,00", 3, {3333, 3333, 3334}}, {"0,05", 3, {1, 1, 3}}, {"1.000,00", 4, {25000, 25000, 25000, 25000}},
                            {"10,01", 2, {500, 501}}, {"0,00", 2, {0, 0}}};
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.valor);
        const QList<Currency> partes = DivideEmParcelas(Currency::Parse(QString::fromLatin1(l.valor)), l.n);
        QList<qint64> c;
        Currency soma;
        for (Currency p : partes) {
            c << p.ToCents();
            soma += p;
        }
        EXPECT_EQ(c, l.centavos);
        // The shares must add up to the original amount exactly, so no cent is lost or created by
        // rounding.
        EXPECT_EQ(soma, Currency::Parse(QString::fromLatin1(l.valor)));
    }
    // The step is counted in days, not months: 10 January plus 30 is 9 February, then 11 March and
    // 10 April. The first instalment already falls one interval after the base date. With the last
    // argument false, the interval is ignored and each instalment keeps the base date.
    EXPECT_EQ(VencimentosParcelas(QDate(2025, 1, 10), 3, 30, true),
              (QList<QDate>{QDate(2025, 2, 9), QDate(2025, 3, 11), QDate(2025, 4, 10)}));
    EXPECT_EQ(VencimentosParcelas(QDate(2025, 1, 10), 2, 30, false), (QList<QDate>{QDate(2025, 1, 10), QDate(2025, 1, 10)}));
}

}  // namespace

// Names are stored as typed: the case options fold the column as they fold the value.
TEST(TituloReceberPesquisa, MaiusculasDobramAColunaEOValor)
{
    struct Linha {
        int campo;
        const char* operador;
        P::TCaixa caixa;
        const char* linha;
        const char* esperada;
        // Rows that leave this out search for "silva"; the amount row overrides it because field
        // 11 throws on text that isn't a number.
        const char* texto = "silva";
    };
    // The double equals sign in the template line is replaced by the chosen operator. LIKE also
    // adds the ESCAPE clause and, unless the case is caIdentico, wraps the column in UPPER or
    // LOWER to match the folded value. Fields 11 and 20 show that a plain comparison leaves the
    // column bare even under caMaiusculas.
    const Linha linhas[] = {
        {4, "Contendo", P::caMaiusculas, "/*CRITERIO-04(R) AND CLIENTE.RAZAO_SOCIAL == :FAVORECIDO CRITERIO-04(R)*/",
         "/*CRITERIO-04(R) AND UPPER(CLIENTE.RAZAO_SOCIAL) LIKE :FAVORECIDO ESCAPE '\\' CRITERIO-04(R)*/"},
        {4, "Iniciado", P::caMinusculas, "AND CLIENTE.RAZAO_SOCIAL == :FAVORECIDO",
         "AND LOWER(CLIENTE.RAZAO_SOCIAL) LIKE :FAVORECIDO ESCAPE '\\'"},
        {4, "Contendo", P::caIdentico, "AND CLIENTE.RAZAO_SOCIAL == :FAVORECIDO", "AND CLIENTE.RAZAO_SOCIAL LIKE :FAVORECIDO ESCAPE '\\'"},
        {11, ">=", P::caMaiusculas, "AND TITULO_RECEBER.VALOR == :VALOR", "AND TITULO_RECEBER.VALOR >= :VALOR", "1.850"},
        {20, "=", P::caMaiusculas, "AND (X) == :GERADO", "AND (X) = :GERADO"},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.linha);
        const P::TCriterioCampo c = P::CriterioCampo(l.campo, QString::fromUtf8(l.operador), QString::fromUtf8(l.texto), l.caixa);
        EXPECT_EQ(P::LinhaDoCriterio(QString::fromUtf8(l.linha), c), QString::fromUtf8(l.esperada));
    }
}
