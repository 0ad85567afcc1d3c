/*
 * Turns what the clerk picks and types in the receivables search into pieces of its SQL statement,
 * and prepares the rows found for colour and CSV. A field's position in kCampos ties the parts
 * together: caption, parameter name, kind of value, operators and criterion mark all follow from
 * it. CriterioCampo converts the typed text into a TCriterioCampo, LinhaDoCriterio writes its
 * operator and folding into the criterion's line, and TextoComOrdenacao places the text built by
 * OrdenacaoDaGrade in the statement. Apart from constants built once, nothing is kept between
 * calls.
 */
#include "receivables/register/TituloReceberPesquisa.h"

#include "platform/core/Ansi.h"
#include "platform/core/Currency.h"
#include "platform/core/SysUtils.h"
#include "platform/core/ValorDigitado.h"
#include "platform/data/TDataSet.h"
#include "receivables/register/Q_Titulo_Receber.h"
#include "shared/PadraoLike.h"
#include "shared/U_KORVU.h"

namespace TituloReceberPesquisa {

namespace {

// Decides how CriterioCampo reads the typed text: tvInteiro refuses text that is no number, while
// tvInteiroOuZero quietly takes it as 0.
enum TTipoValor { tvTexto, tvInteiro, tvInteiroOuZero, tvValor, tvData };

struct TCampo {
    const char* titulo;
    const char* parametro;
    TTipoValor tipo;
};

// The order is a contract: the case numbers in Operadores, kCampoBoletoGerado (20) and
// kCampoPeriodo (21) are positions in this table, so a row added in the middle shifts them all.
// The last row shares the parameter DATA_VENCIMENTO with row 8.
const TCampo kCampos[] = {
    {"Número Título", "NUMERO_TITULO", tvTexto},
    {"Chave", "CHAVE", tvInteiro},
    {"Código Espécie", "CODIGO_ESPECIE", tvTexto},
    {"Número Título Banco", "NUMERO_TITULO_BANCO", tvTexto},
    {"Favorecido", "FAVORECIDO", tvTexto},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", tvTexto},
    {"Nota Saída", "NOTA_SAIDA", tvInteiro},
    {"Data Emissão", "DATA_EMISSAO", tvData},
    {"Data Vencimento", "DATA_VENCIMENTO", tvData},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", tvData},
    {"Data Baixa", "DATA_BAIXA", tvData},
    {"Valor", "VALOR", tvValor},
    {"Agente", "AGENTE", tvTexto},
    {"Conta Contábil - Empenho", "EMPENHO", tvTexto},
    {"Borderô", "BORDERO", tvInteiroOuZero},
    {"Código Cliente", "CODIGO_CLIENTE", tvTexto},
    {"Invoice", "NUMERO_INVOICE", tvTexto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", tvInteiroOuZero},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", tvTexto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", tvTexto},
    {"Boleto Gerado", "GERADO", tvTexto},
    {"Data Vencimento (Período)", "DATA_VENCIMENTO", tvData},
};

}  // namespace

const QStringList& Campos()
{
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be returned.
    static const QStringList c = [] {
        QStringList l;
        for (const TCampo& k : kCampos)
            l << QString::fromUtf8(k.titulo);
        return l;
    }();
    return c;
}

QStringList Operadores(int campo)
{
    static const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    switch (campo) {
    // The integer, date and amount rows of kCampos: a LIKE pattern makes no sense for them, so
    // they get the comparisons alone.
    case 1: case 6: case 7: case 8: case 9: case 10: case 11: case 14: case 17:
        return comparacoes;
    case kCampoPeriodo:
        return {QStringLiteral("Entre")};
    default:
        return QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} + comparacoes;
    }
}

QStringList CriteriosStatus(bool abertos, bool liquidados, bool vencidos)
{
    // One bit per box, so each combination is one number: open and overdue without settled is 4 +
    // 1 = 5. All three (7) and none (0) fall to the default, which switches no criterion on.
    const int chave = (abertos ? 4 : 0) | (liquidados ? 2 : 0) | (vencidos ? 1 : 0);
    switch (chave) {
    case 4: return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};  // open, not yet due
    case 6: return {QStringLiteral("CRITERIO-F")};
    case 5: return {QStringLiteral("CRITERIO-A")};                                // every open title
    case 2: return {QStringLiteral("CRITERIO-D")};                                // settled
    case 3: return {QStringLiteral("CRITERIO-C")};                                // due date passed
    case 1: return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};  // open and overdue
    default: return {};                                                           // all or none
    }
}

int CaixaQueVolta(int caixaDesmarcada, bool abertos, bool liquidados, bool vencidos)
{
    if (abertos || liquidados || vencidos)
        return 0;
    // Unchecking box 1 brings back 2; unchecking 2 or 3 brings back 1. At least one box therefore
    // stays checked.
    return caixaDesmarcada == 1 ? 2 : 1;
}

// Blanks and case are ignored for the comparison (" NAO " gives "Não"); other text comes back
// exactly as typed, blanks included.
QString NormalizaBoletoGerado(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.compare(QStringLiteral("sim"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Sim");
    if (t.compare(QStringLiteral("não"), Qt::CaseInsensitive) == 0 || t.compare(QStringLiteral("nao"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Não");
    return texto;
}

TCriterioCampo CriterioCampo(int campo, const QString& operador, const QString& texto, TCaixa caixa)
{
    // A position outside the table is held to its first or last row, so the read never leaves the
    // array.
    const TCampo& k = kCampos[qBound(0, campo, int(std::size(kCampos)) - 1)];
    TCriterioCampo c;
    c.Marca = TituloReceber::Criterio(campo);
    c.Parametro = QString::fromLatin1(k.parametro);
    c.Operador = PadraoLike::OperadorSql(operador);
    QString v;
    // Sim/Não is compared as written, so the case choice does not touch it, and no folding is
    // asked for below.
    if (campo == kCampoBoletoGerado)
        v = texto.trimmed();
    else if (caixa == caMaiusculas)
        v = texto.toUpper().trimmed();
    else if (caixa == caMinusculas)
        v = texto.toLower().trimmed();
    else
        v = texto.trimmed();
    // The operator also shapes the value, so this runs after folding and trimming. The result
    // serves text fields only; numbers and dates start again from the typed text.
    v = PadraoLike::Valor(operador, v);
    // Numbers and dates are read as the clerk types them ("1.850" is 1.850,00); a refusal
    // names the field and shows the format.
    const QString digitado = texto.trimmed();
    const QString nome = QString::fromUtf8(k.titulo);
    switch (k.tipo) {
    case tvTexto:
        c.Valor = v;
        // The column must be folded exactly as the value was, otherwise a value in capitals would
        // miss names stored in mixed case. With caIdentico neither side is folded.
        if (campo != kCampoBoletoGerado && caixa != caIdentico)
            c.Dobra = caixa == caMaiusculas ? QStringLiteral("UPPER") : QStringLiteral("LOWER");
        break;
    case tvInteiro:
        // Raw() counts in units of 1/Scale, so the division gives back the whole number: "1.850"
        // becomes 1850.
        c.Valor = QVariant::fromValue(qint64(ValorDigitado::Valor(digitado, nome, 0).Raw() / Currency::Scale));
        break;
    case tvInteiroOuZero:
        c.Valor = QVariant::fromValue(qint64(StrToIntDef(digitado, 0)));
        break;
    case tvValor:
        c.Valor = QVariant::fromValue(ValorDigitado::Valor(digitado, nome, 2));
        break;
    case tvData:
        c.Valor = ValorDigitado::Data(digitado, nome);
        break;
    }
    return c;
}

QString LinhaDoCriterio(const QString& linha, const TCriterioCampo& criterio)
{
    // The column is folded while the line still holds "=="; the operator goes in next, and the
    // escape is added for the finished comparison on this parameter.
    QString l = DobraColunaDoCriterio(linha, criterio.Dobra);
    return PadraoLike::ComEscape(l.replace(QStringLiteral("=="), criterio.Operador), criterio.Parametro);
}

// Without a marker, one is put at the end, or in place of the text from the first ORDER BY on. Of
// that text only the part from ") X" is kept, so "(SELECT ... ORDER BY A) X" keeps the closing of
// its subquery. With an empty ordering the marker stays, which SQL reads as a comment.
QString TextoComOrdenacao(const QString& sql, const QString& ordenacao)
{
    static const QString marca = QStringLiteral("/*ORDENACAO*/");
    QString s = sql;
    if (!s.contains(marca)) {
        const qsizetype orderBy = s.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
        if (orderBy < 0) {
            s += u'\n' + marca;
        } else {
            const qsizetype x = s.indexOf(QStringLiteral(") X"));
            const QString mantido = x >= 0 ? s.mid(x) : QString();
            s = s.left(orderBy) + QStringLiteral("\n\n") + marca;
            if (!mantido.isEmpty())
                s += QStringLiteral("\n\n") + mantido;
        }
    }
    if (!ordenacao.isEmpty())
        s.replace(marca, QStringLiteral(" ORDER BY ") + ordenacao + QStringLiteral("  "));
    return s;
}

// The columns keep the order of the list, the first one sorting first. An empty list gives an
// empty text, which TextoComOrdenacao takes as no ordering.
QString OrdenacaoDaGrade(const QList<TColunaOrdenada>& colunas)
{
    QStringList partes;
    for (const TColunaOrdenada& c : colunas)
        partes << c.Campo + (c.Decrescente ? QStringLiteral(" DESC ") : QStringLiteral(" ASC"));
    return partes.join(u',');
}

QColor CorTitulo(bool liquidado, const QDate& vencimento, const QDate& hoje)
{
    if (liquidado)
        return Qt::black;
    // A title due today is still blue, and so is one without a valid due date.
    if (vencimento.isValid() && hoje > vencimento)
        return Qt::red;
    return Qt::blue;
}

QString CampoCsv(const QString& valor)
{
    // The apostrophe goes in before the quoting so that it ends up inside the quotes: =A1,5
    // becomes "'=A1,5".
    QString v = valor;
    if (!v.isEmpty() && (v[0] == u'=' || v[0] == u'+' || v[0] == u'-' || v[0] == u'@'))
        v.prepend(u'\'');
    if (v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r')) {
        // Inner quotes are doubled before the outer ones are added; the other way round would
        // double the outer pair too.
        v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        v = u'"' + v + u'"';
    }
    return v;
}

QString NomeArquivoCsv(const QString& escolhido)
{
    return escolhido.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? escolhido : escolhido + QStringLiteral(".csv");
}

// Reads the data set from first to last row and leaves it at the end, so a caller that needs its
// row must restore it. Without rows the result is the header line alone.
QByteArray CsvTitulos(TDataSet& titulos)
{
    QStringList linhas;
    linhas << QStringLiteral("Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,Vencimento Original ,"
                             "Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança ");
    auto texto = [&titulos](const char* campo) { return titulos.FieldByName(QString::fromLatin1(campo)).DisplayText(); };
    // Amounts do not pass through CampoCsv, so a negative one keeps its minus sign without a
    // leading apostrophe and stays a number.
    auto valor = [&titulos](const char* campo) { return titulos.FieldByName(QString::fromLatin1(campo)).AsCurrency().ToPlain(2); };
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        // The fifteen values follow the fifteen headings above in the same order; a column added
        // to one must be added to the other.
        QStringList c;
        for (const char* campo : {"CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO", "DESCRICAO_TITULO", "CODIGO_CLIENTE",
                                  "CODIGO_EMPENHO", "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"})
            c << CampoCsv(texto(campo));
        c << valor("VALOR") << CampoCsv(texto("DATA_BAIXA")) << valor("VALOR_RECEBIDO") << CampoCsv(texto("CODIGO_TIPO_BAIXA"))
          << CampoCsv(texto("DESCRICAO_ESPECIE_COBRANCA"));
        linhas << c.join(u',');
    }
    return ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace TituloReceberPesquisa
