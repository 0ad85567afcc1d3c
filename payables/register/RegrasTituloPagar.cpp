/*
 * Turns the choices of the payables search into changes to a prepared SQL text, and holds the
 * rules for editing and deleting a title. The search runs in two steps: the form's entries become
 * a set of tags, an operator and a typed value, and these then switch and rewrite the tagged lines
 * of the SQL. The field's position links the field names, the parameter names, the numbered tags
 * and the kind of value, so these must change together. The remaining functions are independent
 * checks on species, discount, issue date, payee, deletion and title number, each answering from
 * its arguments alone.
 */
#include "payables/register/RegrasTituloPagar.h"

#include "platform/core/Exception.h"
#include "platform/core/ValorDigitado.h"
#include "shared/PadraoLike.h"
#include "shared/U_KORVU.h"

namespace {

const QStringList kOperadoresCompletosPagar = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                               QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                               QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
const QStringList kOperadoresValorPagar = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                           QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};

enum TTipoBuscaPagar { tbTexto, tbNumero, tbData };

// The cases are positions in CamposBuscaPagar: 1 and 9 are the key and the value, 6 to 8 the three
// dates. Positions not named, including the supplier code at 10, are searched as text.
TTipoBuscaPagar tipoBuscaPagar(int campo)
{
    switch (campo) {
    case 1:
    case 9:
        return tbNumero;
    case 6:
    case 7:
    case 8:
        return tbData;
    default:
        return tbTexto;
    }
}

}  // namespace

// Lists the tags that AplicaCriteriosPagar switches off before turning on the chosen ones. A tag
// that CriteriosTituloPagar can add must be here too, or its line would not be reset when the
// criterion is not chosen.
const QStringList& TagsCriteriosPagar()
{
    static const QStringList tags = [] {
        QStringList t;
        // Two digits with a leading zero, from "CRITERIO-00" to "CRITERIO-13", in the same format
        // that CriteriosTituloPagar uses for the search field.
        for (int i = 0; i <= 13; ++i)
            t << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
        // CRITERIO-G (due before today, or settled) is the "Liquidados" + "Vencidos" row.
        t << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-B") << QStringLiteral("CRITERIO-C") << QStringLiteral("CRITERIO-D")
          << QStringLiteral("CRITERIO-E") << QStringLiteral("CRITERIO-U") << QStringLiteral("CRITERIO-U2") << QStringLiteral("CRITERIO-R")
          << QStringLiteral("CRITERIO-F") << QStringLiteral("CRITERIO-G");
        return t;
    }();
    return tags;
}

// The position is the field's identity: 7 is "Data Vencimento" here, DATA_VENCIMENTO in
// ParametrosBuscaPagar, "CRITERIO-07" among the tags and a date in tipoBuscaPagar. Inserting a
// name in the middle shifts all of those.
const QStringList& CamposBuscaPagar()
{
    // As the clerk reads them in the field list (and in the refusals that name a field).
    static const QStringList campos = {
        QStringLiteral("Número Título"),       QStringLiteral("Chave"),                      QStringLiteral("Código Espécie"),
        QStringLiteral("Número Título Banco"), QStringLiteral("Favorecido"),                 QStringLiteral("Nome Fantasia Fornecedor"),
        QStringLiteral("Data Emissão"),        QStringLiteral("Data Vencimento"),            QStringLiteral("Data Baixa"),
        QStringLiteral("Valor"),               QStringLiteral("Código Fornecedor"),          QStringLiteral("No. Ordem Venda"),
        QStringLiteral("No. Referência Frigorífico"), QStringLiteral("No. Referência Cliente")};
    return campos;
}

const QStringList& ParametrosBuscaPagar()
{
    static const QStringList parametros = {
        QStringLiteral("NUMERO_TITULO"),  QStringLiteral("CHAVE"),           QStringLiteral("CODIGO_ESPECIE"),
        QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("FAVORECIDO"), QStringLiteral("NOME_FANTASIA"),
        QStringLiteral("DATA_EMISSAO"),   QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("DATA_BAIXA"),
        QStringLiteral("VALOR"),          QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("NUMERO_ORDEM_VENDA"),
        QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"), QStringLiteral("NUMERO_REFERENCIA_CLIENTE")};
    return parametros;
}

// Numbers and dates get only the comparisons, since "Contendo", "Iniciado" and "Finalizado" work
// on text.
QStringList OperadoresBuscaPagar(int campo)
{
    return tipoBuscaPagar(campo) == tbTexto ? kOperadoresCompletosPagar : kOperadoresValorPagar;
}

// Collects the tags in layers: owner, company and return first, then the key or the state, and
// last the typed search. Nothing is changed in the SQL here.
TCriteriosPagar CriteriosTituloPagar(const TEntradaCriteriosPagar& e)
{
    TCriteriosPagar c;
    if (e.SomenteProprios)
        c.TagsLigadas << QStringLiteral("CRITERIO-U");
    c.TagsLigadas << QStringLiteral("CRITERIO-U2");
    if (e.Empresa != 0)
        c.TagsLigadas << QStringLiteral("CRITERIO-E");
    if (e.RetornoPagfor == 1)
        c.TagsLigadas << QStringLiteral("CRITERIO-R");
    // A given key replaces the state filter altogether, so the title is found whether it is open,
    // settled or overdue.
    if (e.Chave != 0) {
        c.TagsLigadas << QStringLiteral("CRITERIO-01");
    } else {
        // The three flags are read as one word in the order open, settled, overdue, so "SNN" means
        // open only. "SSS" and "NNN" have no branch and add no state tag, which leaves the state
        // unrestricted.
        const QString estado = e.Aberto + e.Liquidado + e.Vencido;
        if (estado == u"SNN")
            c.TagsLigadas << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-B");
        else if (estado == u"SSN")
            c.TagsLigadas << QStringLiteral("CRITERIO-F");
        else if (estado == u"SNS")
            c.TagsLigadas << QStringLiteral("CRITERIO-A");
        else if (estado == u"NSN")
            c.TagsLigadas << QStringLiteral("CRITERIO-D");
        else if (estado == u"NSS")
            // Every settled title and the open ones due before today: "C" alone would leave out the
            // titles settled before their due date.
            c.TagsLigadas << QStringLiteral("CRITERIO-G");
        else if (estado == u"NNS")
            c.TagsLigadas << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-C");
    }
    const QString texto = e.TextoBusca;
    // Only a text that is really empty ends here; one made of spaces goes on to the search.
    if (texto.isEmpty())
        return c;
    // A position outside the list is pulled to the nearest end, so -1 searches field 0 and 20
    // searches field 13.
    const int n = qBound(0, e.CampoBusca, 13);
    c.TagBusca = QStringLiteral("CRITERIO-%1").arg(n, 2, 10, QLatin1Char('0'));
    // The tag may already be on, as when a key was given and the search field is the key as well.
    if (!c.TagsLigadas.contains(c.TagBusca))
        c.TagsLigadas << c.TagBusca;
    // The operators that PadraoLike recognises all become LIKE, their difference being carried by
    // the value built below. An empty operator means equality, and any other goes into the SQL as
    // it came.
    c.OperadorSql = PadraoLike::EhOperador(e.Operador) ? QStringLiteral("LIKE") : (e.Operador.isEmpty() ? QStringLiteral("=") : e.Operador);
    c.ParametroBusca = ParametrosBuscaPagar().value(n);
    // The case is changed before the pattern is built. With upper case chosen, " Maria " becomes
    // "MARIA" and Dobra becomes "UPPER", so column and value are compared in the same case.
    QString valor = e.Caixa == cbMaiusculas ? texto.toUpper().trimmed() : e.Caixa == cbMinusculas ? texto.toLower().trimmed() : texto.trimmed();
    valor = PadraoLike::Valor(e.Operador, valor);
    // Only the text branch uses the prepared value; numbers and dates are read again from the text
    // as typed, so case and pattern do not touch them.
    switch (tipoBuscaPagar(n)) {
    case tbNumero: {
        // As the clerk types it: "1.850" is one thousand eight hundred and fifty, the key has no decimals.
        const QString nome = CamposBuscaPagar().value(n).replace(u'_', u' ');
        c.ValorBusca = ValorDigitado::Valor(texto, nome, n == 1 ? 0 : 2).ToDouble();
        break;
    }
    case tbData:
        c.ValorBusca = ValorDigitado::Data(texto, CamposBuscaPagar().value(n).replace(u'_', u' '));
        break;
    case tbTexto:
        c.ValorBusca = valor;
        // The suite stores names as typed: the case options fold the column as the value.
        if (e.Caixa != cbIdentico)
            c.Dobra = e.Caixa == cbMaiusculas ? QStringLiteral("UPPER") : QStringLiteral("LOWER");
        break;
    }
    return c;
}

// Swaps a lone "=" for the chosen operator and leaves those that belong to a longer one. With
// ">=", the line "VALOR = :VALOR" becomes "VALOR >= :VALOR", while a "<=" or "!=" already in it
// stays. Both neighbours are looked up in the input and not in the result, so an inserted operator
// is not replaced again.
QString SubstituiIgualdade(const QString& linha, const QString& operador)
{
    QString out;
    out.reserve(linha.size() + 8);
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar ch = linha[i];
        if (ch != u'=') {
            out += ch;
            continue;
        }
        // A null character stands in for the missing neighbour at either end of the line and
        // matches none of the tests.
        const QChar antes = i > 0 ? linha[i - 1] : QChar();
        const QChar depois = i + 1 < linha.size() ? linha[i + 1] : QChar();
        const bool parte = antes == u'<' || antes == u'>' || antes == u'!' || antes == u':' || depois == u'=' || depois == u'>';
        out += parte ? QString(ch) : operador;
    }
    return out;
}

QString AplicaCriteriosPagar(const QString& sqlDesenhado, const TCriteriosPagar& criterios)
{
    // Everything is switched off before the chosen tags are switched on, so the result does not
    // depend on which blocks were active in the text received.
    QString sql = AlternaBlocoSQL(sqlDesenhado, TagsCriteriosPagar(), false);
    sql = AlternaBlocoSQL(sql, criterios.TagsLigadas, true);
    if (criterios.TagBusca.isEmpty())
        return sql;
    // The rewriting goes line by line and finds its target by the tag, so the comparison must
    // stand on the same line as its tag. The column is folded first, then the operator is
    // replaced, and the escape is added to the finished comparison.
    QStringList linhas = sql.split(u'\n');
    for (QString& l : linhas)
        if (l.contains(criterios.TagBusca))
            l = PadraoLike::ComEscape(SubstituiIgualdade(DobraColunaDoCriterio(l, criterios.Dobra), criterios.OperadorSql),
                                      criterios.ParametroBusca);
    return linhas.join(u'\n');
}

int EspeciePadraoPagar(const QStringList& codigos)
{
    // "DUP" wins over "TIT" wherever they stand: for "TIT", "DUP" the result is 1. With neither
    // present the first entry is taken, and -1 says that the list is empty.
    for (const char* preferida : {"DUP", "TIT"}) {
        const int i = int(codigos.indexOf(QString::fromLatin1(preferida)));
        if (i >= 0)
            return i;
    }
    return codigos.isEmpty() ? -1 : 0;
}

// Only a discount of exactly zero may go without a date; a missing date and an impossible one are
// treated alike.
bool DescontoSemDataLimite(Currency desconto, const QDate& dataDesconto) { return !desconto.IsZero() && !dataDesconto.isValid(); }

TJanelaEmissaoPagar JanelaDataEmissao(const QDate& hoje, int dias, const QDate& dataEmissao)
{
    TJanelaEmissaoPagar j;
    // Both ends belong to the window: with today 10/03/2027 and 5 days, 05/03/2027 and 10/03/2027
    // are accepted and 11/03/2027 is not. The limits are filled in even when the date is refused,
    // because MensagemJanelaEmissao prints them.
    j.Inicio = hoje.addDays(-dias);
    j.Fim = hoje;
    j.Permitida = dataEmissao.isValid() && dataEmissao >= j.Inicio && dataEmissao <= j.Fim;
    return j;
}

QString MensagemJanelaEmissao(const TJanelaEmissaoPagar& janela)
{
    return QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + janela.Inicio.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" e ") + janela.Fim.toString(QStringLiteral("dd/MM/yyyy"));
}

bool RecusaTrocaFavorecido(const TTrocaFavorecidoPagar& t)
{
    if (t.Inserindo)
        return false;
    // Comparing as text keeps null apart from 0, which toLongLong alone would merge, and makes the
    // number 12 equal to the text "12". Setting or clearing a payee therefore counts as a change.
    const auto texto = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); };
    if (texto(t.FavorecidoNovo) == texto(t.FavorecidoGravado))
        return false;
    // All three conditions are needed, and the state examined is the recorded one, not one being
    // edited.
    return t.AprovacaoPagamento && t.SituacaoGravada == u"A" && t.EspecieNecessitaAprovacao;
}

QString RecusaExclusaoPagar(const TExclusaoPagar& e)
{
    static const QString origensDeTela = QStringLiteral("MTAO");
    // The length test matters because contains is true for an empty string and would also accept
    // "MT" as a pair. A list opened with origin "O" is exempt from this rule but still goes
    // through the approval checks.
    if (e.OrigemLista != u"O" && e.OrigemTitulo.size() == 1 && origensDeTela.contains(e.OrigemTitulo))
        return QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas "
                              "respectivas Telas!");
    // Without payment approval the three counts below are ignored, even if they are above zero.
    if (!e.AprovacaoPagamento)
        return {};
    if (e.Aprovacoes > 0)
        return QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!");
    if (e.Vistos > 0)
        return QStringLiteral("Atenção! Não é permitido excluir um título já vistado!");
    if (e.Reprovacoes > 0)
        return QStringLiteral("Atenção! Não é permitido excluir um título reprovado!");
    return {};
}

// Each character gives exactly one character, so the length never changes. "Nº5" becomes "N.5" and
// "Ação" becomes "Açao", since "ç" is in neither table.
QString NormalizaNumeroTitulo(const QString& numero)
{
    static const QString pontos = QStringLiteral("$@^`~ª´º");
    static const struct { const char16_t* de; QChar para; } vogais[] = {
        {u"ÀÁÂÃÄ", u'A'}, {u"ÈÉÊË", u'E'}, {u"ÌÍÎÏ", u'I'}, {u"ÒÓÔÕÖ", u'O'}, {u"ÙÚÛÜ", u'U'},
        {u"àáâãä", u'a'}, {u"èéêë", u'e'}, {u"ìíîï", u'i'}, {u"òóôõö", u'o'}, {u"ùúûü", u'u'}};
    QString out;
    out.reserve(numero.size());
    for (QChar ch : numero) {
        if (pontos.contains(ch)) {
            out += u'.';
            continue;
        }
        // Starts as the character itself, so whatever no row of vowels contains passes through
        // unchanged.
        QChar troca = ch;
        for (const auto& v : vogais)
            if (QString::fromUtf16(v.de).contains(ch))
                troca = v.para;
        out += troca;
    }
    return out;
}
