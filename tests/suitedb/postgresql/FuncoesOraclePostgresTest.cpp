/*
 * Runs one table of function calls through SQLite and through PostgreSQL and compares both
 * outcomes with a single expected string. Two helpers, one per engine, build a SELECT with bound
 * parameters and reduce whatever comes back, whether value, null or error, to the same tagged
 * text, so values of different native types can be compared as strings. The fixture holds one
 * connection to each engine for the whole loop. The rows therefore share a session and run in
 * table order, which the sequence rows at the end of the table depend on.
 */
#include "support/TestDatabase.h"
#include "support/postgresql/BancoPostgresTeste.h"
#include "ValoresNosDoisBancos.h"

#include "platform/core/Exception.h"
#include "suitedb/packages/Packages.h"
#include "platform/data/TEngine.h"

#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The Oracle built-ins on both engines: each row runs on SQLite (the functions registered on the
// connection) and on the server (schema ora), and both must give the value Oracle gives, worked out
// from Oracle's documented behaviour with the session's Brazilian settings (decimal ',', group '.',
// Portuguese names). An error is the same Portuguese text on both.

namespace {

// The time defaults to midnight, and midnight has a meaning here: both helpers write such a date
// without its time. So dh(2024, 3, 5) reads "2024-03-05", while dh(2024, 3, 5, 12, 0) reads
// "2024-03-05 12:00:00".
QDateTime dh(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0) { return QDateTime(QDate(y, m, d), QTime(hh, mi, ss)); }

// One call and its outcome, filled by position in the table. The same row serves both engines, so
// nothing in it may be particular to one of them; the helpers make the differences in name,
// placeholder and date form.
struct TCaso {
    // Shown only in the failure trace, to tell which row failed.
    const char* nome;
    // Pasted into the SQL text rather than bound, so it has to be a plain function name. The
    // server helper also compares it with korvu_concat to choose how the arguments are written.
    const char* funcao;  // SQLite's name; the server's is ora.<funcao>
    // Bound in order, and the C++ type of each value matters: qint64, double, text and QDateTime
    // reach the functions as different things. An empty QString() counts as null, as in nvl('',
    // 'x') giving x. The double 1.005 is really a little under 1.005 in binary, so the row
    // expecting 1.01 passes only if the rounding works on the decimal digits.
    QVariantList args;
    // Compared whole, so blanks count. 1234.5 under 999G999D99 takes 11 characters: one for the
    // sign and ten for the format, hence three blanks before the eight of 1.234,50. In the same
    // way "Março" is padded to 9 characters and "Terça-feira" to 13. The tag keeps a text "5"
    // apart from a number 5, and a bare NULL apart from the text "t:NULL".
    const char* esperado;  // "t:text", "n:number", "NULL", "e:message"
};


// Builds, for two arguments, SELECT nvl(?1,?2), runs it and picks the tag from the type of the
// QVariant that comes back.
QString funcaoNoSqlite(TEngine* db, const TCaso& c)
{
    QStringList marcas;
    QVariantList args;
    for (const QVariant& a : c.args) {
        // The size is read before the append, so the first placeholder is ?1, in step with the
        // position of its value in args.
        marcas << QStringLiteral("?%1").arg(marcas.size() + 1);
        // dates are ISO text there
        if (a.typeId() == QMetaType::QDateTime) {
            const QDateTime d = a.toDateTime();
            // The function sees just this text, so it must recognise a date by its form: korvu_sub
            // gets "2024-03-05 12:00:00" and "2024-03-05" and has to answer 0.5. Leaving out
            // midnight gives the same form the expected values use.
            args << (d.time() == QTime(0, 0) ? d.toString(QStringLiteral("yyyy-MM-dd")) : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else {
            args << a;
        }
    }
    try {
        const QVariant v = suitedb::QueryValue(db, QStringLiteral("SELECT %1(%2)").arg(QLatin1String(c.funcao), marcas.join(u',')), args);
        // Tested before the type, so that a null is never formatted as a zero or an empty text.
        if (v.isNull())
            return QStringLiteral("NULL");
        if (v.typeId() == QMetaType::LongLong)
            return QStringLiteral("n:") + QString::number(v.toLongLong());
        // Fifteen significant digits drop the binary noise of a double: 0.1 + 0.2, held as
        // 0.30000000000000004, reads 0.3. This also sets how 1/3 is written in the table, with
        // fifteen threes. NumeroCanonico then gives the number the same spelling as on the server
        // side.
        if (v.typeId() == QMetaType::Double)
            return QStringLiteral("n:") + NumeroCanonico(QString::number(v.toDouble(), 'g', 15));
        // Date results come through here too, already as text, and get the same tag as other
        // texts.
        return QStringLiteral("t:") + v.toString();
    } catch (const Exception& e) {
        // An error is an outcome like the others, which lets a row expect one by its full message
        // and lets the loop go on.
        return QStringLiteral("e:") + e.Message;
    }
}

// The counterpart of funcaoNoSqlite: same row, same tagged text. Here dates are passed as
// QDateTime, with no conversion to text, and the tag comes from the column type the server
// reports.
QString funcaoNoServidor(ConexaoPostgresTeste& pg, const TCaso& c)
{
    QStringList marcas;
    // For korvu_concat the call becomes ora.korvu_concat(ora.texto($1),ora.texto($2)), so 1.5 is
    // already "1,5" when it is joined to "R$ ". On SQLite the function gets the raw values and
    // does that conversion itself.
    for (int i = 0; i < c.args.size(); ++i)
        // || joins Oracle's texts of its operands
        marcas << (QLatin1String(c.funcao) == u"korvu_concat" ? QStringLiteral("ora.texto($%1)") : QStringLiteral("$%1")).arg(i + 1);
    try {
        const auto linhas = pg.Consulta(QStringLiteral("SELECT ora.%1(%2)").arg(QLatin1String(c.funcao), marcas.join(u',')), c.args);
        const ValorPostgres v = linhas.value(0).value(0);
        if (v.Nulo)
            return QStringLiteral("NULL");
        // The cases are PostgreSQL type OIDs: 20, 21 and 23 are the integers, 1700 is numeric and
        // 1114 is timestamp without time zone. A type not listed is tagged as text, so a function
        // that returned some other numeric type would not match an "n:" row.
        switch (v.Tipo) {
        case 20:
        case 21:
        case 23:
        case 1700:
            return QStringLiteral("n:") + NumeroCanonico(v.Texto);
        case 1114:
            // A timestamp carries its time even at midnight: "2024-03-07 00:00:00" is cut to
            // "2024-03-07", as SQLite's rows give it. The leading space and the end anchor leave
            // "2024-03-07 10:00:00" whole. The copy is needed because remove() changes the string
            // in place and v is const.
            return QStringLiteral("t:") + QString(v.Texto).remove(QRegularExpression(QStringLiteral(" 00:00:00$")));
        default:
            return QStringLiteral("t:") + v.Texto;
        }
    } catch (const std::exception& e) {
        // what() is read as UTF-8 because the messages have accents. Later rows use the same
        // connection, so a failed call must leave it usable.
        return QStringLiteral("e:") + QString::fromUtf8(e.what());
    }
}


// Most rows stand alone, but the sequence rows depend on their order. SQ_CHEQUE_PRE must have no
// NEXTVAL before its CURRVAL row, which expects the error. SQ_NOTIFICACAO must start fresh: it
// gives 1, then 2 when named with its schema, and CURRVAL, asked in lower case, repeats 2. A new
// row that advances this sequence earlier would shift those numbers.
const TCaso kCasos[] = {
    // NVL, NVL2: an empty text is NULL
    {"nvl texto vazio", "nvl", {QString(), QStringLiteral("x")}, "t:x"},
    {"nvl com valor", "nvl", {QStringLiteral("a"), QStringLiteral("x")}, "t:a"},
    {"nvl numero", "nvl", {kNulo, qint64(2)}, "n:2"},
    {"nvl2 com valor", "nvl2", {QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("n")}, "t:s"},
    {"nvl2 nulo", "nvl2", {kNulo, QStringLiteral("s"), QStringLiteral("n")}, "t:n"},
    // TRUNC and ROUND of numbers: towards zero; half away from zero, in decimal
    {"trunc positivo", "trunc", {1.99}, "n:1"},
    {"trunc negativo", "trunc", {-1.99}, "n:-1"},
    {"trunc casas", "trunc", {1.2345, qint64(2)}, "n:1.23"},
    {"trunc dezenas", "trunc", {qint64(155), qint64(-1)}, "n:150"},
    {"round meio", "round", {2.5}, "n:3"},
    {"round meio negativo", "round", {-2.5}, "n:-3"},
    {"round 1,005 em decimal", "round", {1.005, qint64(2)}, "n:1.01"},
    {"round centenas", "round", {1234.5678, qint64(-2)}, "n:1200"},
    {"mod", "mod", {qint64(7), qint64(3)}, "n:1"},
    {"mod negativo", "mod", {qint64(-7), qint64(3)}, "n:-1"},
    {"mod por zero", "mod", {qint64(7), qint64(0)}, "n:7"},
    {"mod decimal", "mod", {7.5, qint64(2)}, "n:1.5"},
    // TRUNC and ROUND of dates; the week begins on Sunday
    {"trunc dia", "trunc", {dh(2024, 3, 7, 10, 30)}, "t:2024-03-07"},
    {"trunc mes", "trunc", {dh(2024, 3, 7, 10, 30), QStringLiteral("MM")}, "t:2024-03-01"},
    {"trunc ano", "trunc", {dh(2024, 3, 7, 10, 30), QStringLiteral("YYYY")}, "t:2024-01-01"},
    {"trunc semana", "trunc", {dh(2024, 3, 7, 10, 30), QStringLiteral("D")}, "t:2024-03-03"},
    {"trunc trimestre", "trunc", {dh(2024, 5, 7), QStringLiteral("Q")}, "t:2024-04-01"},
    {"trunc hora", "trunc", {dh(2024, 3, 7, 10, 30, 15), QStringLiteral("HH24")}, "t:2024-03-07 10:00:00"},
    {"trunc formato desconhecido", "trunc", {dh(2024, 3, 7), QStringLiteral("XX")}, "e:TRUNC: formato de data não suportado: XX"},
    // a date parameter bound as a text, or a null one: the date's TRUNC
    {"trunc data em texto", "trunc", {QStringLiteral("2024-03-07 10:30:00")}, "t:2024-03-07"},
    {"trunc nulo", "trunc", {kNulo}, "NULL"},
    {"round data tarde", "round", {dh(2024, 3, 7, 12, 0)}, "t:2024-03-08"},
    {"round data manha", "round", {dh(2024, 3, 7, 11, 59, 59)}, "t:2024-03-07"},
    // TO_CHAR of dates
    {"to_char dd/mm/yyyy", "to_char", {dh(2024, 3, 5, 14, 7, 9), QStringLiteral("DD/MM/YYYY")}, "t:05/03/2024"},
    {"to_char sem formato", "to_char", {dh(2024, 3, 5, 14, 7, 9)}, "t:05/03/2024"},
    {"to_char yyyymmdd", "to_char", {dh(2024, 3, 5, 14, 7, 9), QStringLiteral("YYYYMMDD")}, "t:20240305"},
    {"to_char hh24mi", "to_char", {dh(2024, 3, 5, 14, 7, 9), QStringLiteral("HH24MI")}, "t:1407"},
    {"to_char data e hora", "to_char", {dh(2024, 3, 5, 14, 7, 9), QStringLiteral("DD/MM/YYYY HH24:MI:SS")}, "t:05/03/2024 14:07:09"},
    {"to_char mes por extenso", "to_char", {dh(2024, 3, 5), QStringLiteral("DD \"de\" fmMonth \"de\" YYYY")}, "t:05 de Março de 2024"},
    {"to_char mes com a inicial", "to_char", {dh(2024, 3, 5), QStringLiteral("Month")}, "t:Março    "},
    {"to_char mes abreviado", "to_char", {dh(2024, 12, 5), QStringLiteral("MON/YY")}, "t:DEZ/24"},
    {"to_char dia da semana", "to_char", {dh(2024, 3, 5), QStringLiteral("Day")}, "t:Terça-feira  "},
    {"to_char dia abreviado", "to_char", {dh(2024, 3, 9), QStringLiteral("DY")}, "t:SÁB"},
    {"to_char fm alterna", "to_char", {dh(2024, 3, 5, 14, 7, 9), QStringLiteral("FMDD/MM FMHH24:MI")}, "t:5/3 14:07"},
    {"to_char doze horas", "to_char", {dh(2024, 3, 5, 14, 7, 9), QStringLiteral("HH:MI AM")}, "t:02:07 PM"},
    {"to_char numeros do dia", "to_char", {dh(2024, 3, 5, 14, 7, 9), QStringLiteral("D DDD WW Q J SSSSS")}, "t:3 065 10 1 2460375 50829"},
    {"to_char formato desconhecido", "to_char", {dh(2024, 3, 5), QStringLiteral("DD/XX")}, "e:TO_CHAR: formato de data não suportado: DD/XX"},
    // TO_CHAR of numbers
    {"to_char grupo e decimal", "to_char", {1234.5, QStringLiteral("999G999D99")}, "t:   1.234,50"},
    {"to_char zero a esquerda", "to_char", {0.5, QStringLiteral("990D00")}, "t:   0,50"},
    {"to_char fm negativo", "to_char", {-1234.567, QStringLiteral("FM999G990D00")}, "t:-1.234,57"},
    {"to_char nao cabe", "to_char", {qint64(12345), QStringLiteral("999")}, "t:####"},
    {"to_char ponto literal", "to_char", {1234.5, QStringLiteral("9999.99")}, "t: 1234.50"},
    {"to_char zeros", "to_char", {qint64(5), QStringLiteral("FM00")}, "t:05"},
    {"to_char sem formato numero", "to_char", {0.5}, "t:,5"},
    {"to_char nls", "to_char", {1234.5, QStringLiteral("9G999D99"), QStringLiteral("NLS_NUMERIC_CHARACTERS = '.,'")}, "t: 1,234.50"},
    {"to_char codigo", "to_char", {QStringLiteral("0001")}, "t:0001"},
    // TO_DATE
    {"to_date sessao", "to_date", {QStringLiteral("05/03/2024")}, "t:2024-03-05"},
    {"to_date sessao com hora", "to_date", {QStringLiteral("05/03/2024 10:30")}, "t:2024-03-05 10:30:00"},
    {"to_date iso", "to_date", {QStringLiteral("2024-03-05")}, "t:2024-03-05"},
    {"to_date ddmmyyyy", "to_date", {QStringLiteral("05032024"), QStringLiteral("DDMMYYYY")}, "t:2024-03-05"},
    {"to_date mes e rr", "to_date", {QStringLiteral("5-mar-24"), QStringLiteral("DD-MON-RR")}, "t:2024-03-05"},
    {"to_date mes por extenso", "to_date", {QStringLiteral("05/Março/2024"), QStringLiteral("DD/MONTH/YYYY")}, "t:2024-03-05"},
    {"to_date doze horas", "to_date", {QStringLiteral("02:30 PM 05/03/2024"), QStringLiteral("HH:MI AM DD/MM/YYYY")}, "t:2024-03-05 14:30:00"},
    {"to_date dia que nao existe", "to_date", {QStringLiteral("31/02/2024"), QStringLiteral("DD/MM/YYYY")},
     "e:TO_DATE: '31/02/2024' não é uma data no formato 'DD/MM/YYYY'"},
    {"to_date sem data", "to_date", {QStringLiteral("abc")}, "e:TO_DATE: 'abc' não é uma data"},
    {"to_date vazio", "to_date", {QString()}, "NULL"},
    // TO_NUMBER
    {"to_number grupo e decimal", "to_number", {QStringLiteral("1.234,56"), QStringLiteral("999G999D99")}, "n:1234.56"},
    {"to_number virgula", "to_number", {QStringLiteral("12,5")}, "n:12.5"},
    {"to_number ponto", "to_number", {QStringLiteral("12.5")}, "n:12.5"},
    {"to_number brancos", "to_number", {QStringLiteral(" 42 ")}, "n:42"},
    {"to_number expoente", "to_number", {QStringLiteral("1e3")}, "n:1000"},
    {"to_number invalido", "to_number", {QStringLiteral("abc")}, "e:TO_NUMBER: 'abc' não é um número válido"},
    {"to_number vazio", "to_number", {QString()}, "NULL"},
    // SUBSTR, INSTR: characters, from the end when negative
    {"substr", "substr", {QStringLiteral("abcdef"), qint64(2), qint64(3)}, "t:bcd"},
    {"substr do fim", "substr", {QStringLiteral("abcdef"), qint64(-3), qint64(2)}, "t:de"},
    {"substr zero", "substr", {QStringLiteral("abcdef"), qint64(0), qint64(2)}, "t:ab"},
    {"substr alem do fim", "substr", {QStringLiteral("abcdef"), qint64(10)}, "NULL"},
    {"substr tamanho zero", "substr", {QStringLiteral("abcdef"), qint64(2), qint64(0)}, "NULL"},
    {"substr de numero", "substr", {qint64(12345), qint64(2), qint64(2)}, "t:23"},
    {"substr acentos", "substr", {QStringLiteral("ação"), qint64(2), qint64(2)}, "t:çã"},
    {"instr", "instr", {QStringLiteral("abcabc"), QStringLiteral("b")}, "n:2"},
    {"instr desde", "instr", {QStringLiteral("abcabc"), QStringLiteral("b"), qint64(3)}, "n:5"},
    {"instr segunda", "instr", {QStringLiteral("abcabc"), QStringLiteral("b"), qint64(1), qint64(2)}, "n:5"},
    {"instr do fim", "instr", {QStringLiteral("abcabc"), QStringLiteral("b"), qint64(-1)}, "n:5"},
    {"instr do fim segunda", "instr", {QStringLiteral("abcabc"), QStringLiteral("b"), qint64(-1), qint64(2)}, "n:2"},
    {"instr ausente", "instr", {QStringLiteral("abc"), QStringLiteral("z")}, "n:0"},
    {"instr ocorrencia zero", "instr", {QStringLiteral("abc"), QStringLiteral("b"), qint64(1), qint64(0)},
     "e:INSTR: ocorrência deve ser maior que zero"},
    // LPAD, RPAD
    {"lpad zeros", "lpad", {QStringLiteral("7"), qint64(5), QStringLiteral("0")}, "t:00007"},
    {"lpad corta", "lpad", {QStringLiteral("abc"), qint64(2)}, "t:ab"},
    {"lpad brancos", "lpad", {QStringLiteral("abc"), qint64(5)}, "t:  abc"},
    {"lpad repete", "lpad", {QStringLiteral("abc"), qint64(6), QStringLiteral("xy")}, "t:xyxabc"},
    {"rpad repete", "rpad", {QStringLiteral("abc"), qint64(6), QStringLiteral("xy")}, "t:abcxyx"},
    {"lpad zero", "lpad", {QStringLiteral("abc"), qint64(0)}, "NULL"},
    {"lpad numero", "lpad", {qint64(42), qint64(5), QStringLiteral("0")}, "t:00042"},
    // case, REPLACE, TRANSLATE, TRIM, LENGTH
    {"upper acentos", "upper", {QStringLiteral("ação")}, "t:AÇÃO"},
    {"lower acentos", "lower", {QStringLiteral("ÁGUA")}, "t:água"},
    {"initcap", "initcap", {QStringLiteral("joão DA silva-x")}, "t:João Da Silva-X"},
    {"replace", "replace", {QStringLiteral("banana"), QStringLiteral("a"), QStringLiteral("o")}, "t:bonono"},
    {"replace sem troca", "replace", {QStringLiteral("banana"), QStringLiteral("a")}, "t:bnn"},
    {"replace sem busca", "replace", {QStringLiteral("banana"), kNulo, QStringLiteral("x")}, "t:banana"},
    {"replace tudo", "replace", {QStringLiteral("aaa"), QStringLiteral("a"), kNulo}, "NULL"},
    {"translate", "translate", {QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("x")}, "t:xc"},
    {"translate para nulo", "translate", {QStringLiteral("12.345-6"), QStringLiteral(".-"), kNulo}, "NULL"},
    {"trim", "trim", {QStringLiteral("  a  ")}, "t:a"},
    {"trim so brancos", "trim", {QStringLiteral("   ")}, "NULL"},
    {"ltrim", "ltrim", {QStringLiteral("xxaxx"), QStringLiteral("x")}, "t:axx"},
    {"rtrim", "rtrim", {QStringLiteral("xxaxx"), QStringLiteral("x")}, "t:xxa"},
    {"length acentos", "length", {QStringLiteral("ação")}, "n:4"},
    {"length vazio", "length", {QString()}, "NULL"},
    {"length numero", "length", {12.5}, "n:4"},
    // GREATEST, LEAST: NULL when any is
    {"greatest", "greatest", {qint64(1), 2.5, qint64(2)}, "n:2.5"},
    {"greatest texto", "greatest", {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}, "t:c"},
    {"least nulo", "least", {qint64(3), kNulo}, "NULL"},
    {"chr", "chr", {qint64(65)}, "t:A"},
    // ADD_MONTHS, LAST_DAY: the last day stays the last day
    {"add_months fim de janeiro", "add_months", {dh(2024, 1, 31), qint64(1)}, "t:2024-02-29"},
    {"add_months fim de fevereiro", "add_months", {dh(2024, 2, 29), qint64(1)}, "t:2024-03-31"},
    {"add_months para tras", "add_months", {dh(2024, 3, 15, 10, 0), qint64(-2)}, "t:2024-01-15 10:00:00"},
    {"last_day", "last_day", {dh(2024, 2, 10)}, "t:2024-02-29"},
    // + - / and || of the translated SQL
    {"data mais um", "korvu_add", {dh(2024, 3, 5), qint64(1)}, "t:2024-03-06"},
    {"data mais meio dia", "korvu_add", {dh(2024, 3, 5), 0.5}, "t:2024-03-05 12:00:00"},
    {"soma exata", "korvu_add", {0.1, 0.2}, "n:0.3"},
    {"duas datas", "korvu_add", {dh(2024, 3, 5), dh(2024, 3, 6)}, "e:Não é possível somar duas datas"},
    {"dias entre datas", "korvu_sub", {dh(2024, 3, 6), dh(2024, 3, 5)}, "n:1"},
    {"meio dia entre datas", "korvu_sub", {dh(2024, 3, 5, 12, 0), dh(2024, 3, 5)}, "n:0.5"},
    {"data menos um", "korvu_sub", {dh(2024, 3, 5), qint64(1)}, "t:2024-03-04"},
    {"subtracao exata", "korvu_sub", {0.3, 0.1}, "n:0.2"},
    {"divisao", "korvu_div", {qint64(1), qint64(4)}, "n:0.25"},
    {"divisao por zero", "korvu_div", {qint64(10), qint64(0)}, "e:Divisor igual a zero"},
    {"divisao dizima", "korvu_div", {qint64(1), qint64(3)}, "n:0.333333333333333"},
    {"concatena com nulo", "korvu_concat", {QStringLiteral("a"), kNulo, QStringLiteral("b")}, "t:ab"},
    {"concatena nulos", "korvu_concat", {kNulo, kNulo}, "NULL"},
    {"concatena numero", "korvu_concat", {QStringLiteral("R$ "), 1.5}, "t:R$ 1,5"},
    {"concatena data", "korvu_concat", {QStringLiteral("em "), dh(2024, 3, 5)}, "t:em 2024-03-05"},
    // sequences: named without their schema; CURRVAL only after a NEXTVAL of the session
    {"currval antes de nextval", "korvu_currval", {QStringLiteral("KORVU_FIN.SQ_CHEQUE_PRE")},
     "e:ORA-08002: a sequência SQ_CHEQUE_PRE.CURRVAL ainda não foi definida nesta sessão"},
    {"nextval", "korvu_nextval", {QStringLiteral("SQ_NOTIFICACAO")}, "n:1"},
    {"nextval com o schema", "korvu_nextval", {QStringLiteral("KORVU.SQ_NOTIFICACAO")}, "n:2"},
    {"currval", "korvu_currval", {QStringLiteral("sq_notificacao")}, "n:2"},
    {"sequencia que nao existe", "korvu_nextval", {QStringLiteral("SQ_NAO_HA")}, "e:ORA-02289: a sequência SQ_NAO_HA não existe"},
};

// Googletest builds a new fixture for each test, so splitting the table into several tests would
// give each its own connections, and a CURRVAL row could no longer see the NEXTVAL before it.
class FuncoesOracle : public ::testing::Test {
protected:
    TestDatabase sqlite{false};
    // Must stay declared before pg, whose initializer calls Conexao() on it. Members are destroyed
    // in reverse order, so the connection goes first and banco after it.
    BancoPostgresTeste banco;
    ConexaoPostgresTeste pg{banco.Conexao()};
};

// Uses EXPECT rather than ASSERT, so one run reports all the rows that differ, and the two engines
// separately.
TEST_F(FuncoesOracle, OsDoisBancosDaoOValorDoOracle)
{
    for (const TCaso& c : kCasos) {
        // Both checks sit on the same source lines for every row, so without this trace a failure
        // would not name its case.
        SCOPED_TRACE(c.nome);
        // The literals hold accented text in UTF-8, such as "t:AÇÃO"; reading them as Latin-1
        // would make those rows fail.
        const QString esperado = QString::fromUtf8(c.esperado);
        // Each helper is called once per row and engine, and EXPECT_EQ evaluates its arguments
        // once. A second call, say to print the value, would advance the sequence in a NEXTVAL row
        // and break the rows after it.
        EXPECT_EQ(funcaoNoSqlite(sqlite.Handle(), c), esperado);
        // Checked against the expected value and not against SQLite's answer, so two engines that
        // agree on a wrong value still fail.
        EXPECT_EQ(funcaoNoServidor(pg, c), esperado);
    }
}

}  // namespace
