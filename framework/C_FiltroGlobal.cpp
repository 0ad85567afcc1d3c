/*
 * Lets the user compose a WHERE criterion and an ORDER BY list for a query and returns the
 * finished SQL text. Filtro loads the columns and parameters of the given query, the buttons
 * append pieces to the memo, and B_OKClick joins memo, CONDICAO_EXTRA and order into one
 * statement. Before that text is accepted, separa cuts the memo into tokens, Leitor checks them
 * against a small grammar, and Query1 runs the statement with a condition that yields no rows. A
 * failure in these checks ends in Abort, so ResultCommand changes only after they pass. Filtro
 * must run first, since it sets MTable and the parameter copies.
 */
#include "framework/C_FiltroGlobal.h"

#include "framework/C_DetailGridComum.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/core/ValorDigitado.h"
#include "platform/data/TQuery.h"
#include "platform/data/TrechoSql.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/PadraoLike.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace {

// ---------------------------------------------------------------- criterion reader

enum class Tipo { Fim, Texto, Numero, Nome, NomeAspas, Simbolo };

// For Texto and NomeAspas, texto holds the content without the outer quotes and with doubled
// quotes already reduced, so only tipo tells the text 'AND' from the bare word AND.
struct Token {
    Tipo tipo;
    QString texto;
};

// Cuts the criterion into tokens from left to right and throws at the first character that fits
// none. For example, NOME = 'D''Avila' gives Nome NOME, Simbolo =, Texto D'Avila and the closing
// Fim.
QList<Token> separa(const QString& s)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // Fim is the position just after the closing quote. For 'ab' at position 0 it is 4, so
            // the content below is the 4 - 0 - 2 = 2 characters from position 1.
            const TrechoSql::TTrecho t = TrechoSql::Em(s, i);
            if (!t.Fechado)
                throw Exception(c == u'\'' ? QStringLiteral("texto sem o apóstrofo de fechamento")
                                           : QStringLiteral("nome de campo sem as aspas de fechamento"));
            // Between the quotes, a doubled quote stands for one.
            const QString valor = s.mid(i + 1, t.Fim - i - 2).replace(QString(2, c), QString(c));
            tokens.append({c == u'\'' ? Tipo::Texto : Tipo::NomeAspas, valor});
            i = t.Fim;
            continue;
        }
        // A number starts with a digit, or with a point that a digit follows, so .5 is one token.
        // A sign is not part of it: Termo reads the sign as a separate symbol.
        if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            // Without this test 12abc would fall apart into the number 12 and the name abc. It
            // also refuses exponents such as 1e5. The message quotes the text up to and including
            // the offending character, here 12a.
            if (j < n && (s[j].isLetter() || s[j] == u'_'))
                throw Exception(QStringLiteral("número mal formado perto de \"%1\"").arg(s.mid(i, j - i + 1)));
            tokens.append({Tipo::Numero, s.mid(i, j - i)});
            i = j;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$' || s[j] == u'#'))
                ++j;
            tokens.append({Tipo::Nome, s.mid(i, j - i)});
            i = j;
            continue;
        }
        const QString dois = s.mid(i, 2);
        // This must come before the single symbols, or -- would pass as two minus signs. Dashes
        // inside quotes don't get here, because the quote branch has already consumed them; 5 -
        // -3, with the space, is still accepted.
        if (dois == QLatin1String("--") || dois == QLatin1String("/*"))
            throw Exception(QStringLiteral("comentários não são permitidos"));
        // Pairs are tried before single characters; otherwise <= would become < followed by =,
        // which Leitor refuses.
        if (dois == QLatin1String("<>") || dois == QLatin1String("!=") || dois == QLatin1String("<=") ||
            dois == QLatin1String(">=") || dois == QLatin1String("||")) {
            tokens.append({Tipo::Simbolo, dois});
            i += 2;
            continue;
        }
        if (QStringLiteral("=<>(),+-*/").contains(c)) {
            tokens.append({Tipo::Simbolo, QString(c)});
            ++i;
            continue;
        }
        // Semicolons and colons end here, so a criterion can neither hold a second statement nor
        // name a parameter. A point without a digit after it ends here too, which rules out
        // qualified names such as X.NOME.
        throw Exception(QStringLiteral("caractere não permitido: \"%1\"").arg(c));
    }
    // The closing Fim lets Leitor look at the current token without a bounds check. No rule steps
    // over Fim, so pos_ stays inside the list.
    tokens.append({Tipo::Fim, QString()});
    return tokens;
}

// Recursive descent over the tokens: Condicao, Ou, E, Nao, Predicado, Valor, Termo, from the
// loosest binding to the tightest. It builds no result; returning means the text is accepted and
// an exception carries the reason for refusal. Each rule leaves pos_ on the first token it did not
// consume, and the next rule relies on that.
class Leitor {
public:
    Leitor(QList<Token> tokens, const QStringList& colunas) : t_(std::move(tokens)), colunas_(colunas) {}

    // Entry point, for one reading per object, since pos_ is not reset. The test for Fim matters
    // because the rules stop at the first token they can't use: A = 1) OR (B = 2 stops at the
    // first closing parenthesis and is refused, so a memo can't close the parentheses that
    // B_OKClick puts around it.
    void Condicao()
    {
        Ou();
        if (atual().tipo != Tipo::Fim)
            throw Exception(QStringLiteral("texto inesperado: \"%1\"").arg(atual().texto));
    }

private:
    const Token& atual() const { return t_[pos_]; }
    // Only unquoted names count as keywords. A column written as "OR" arrives as NomeAspas and a
    // text 'or' as Texto, so neither matches.
    bool palavra(const char* p) const
    {
        return atual().tipo == Tipo::Nome && atual().texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    bool simbolo(const char* p) const { return atual().tipo == Tipo::Simbolo && atual().texto == QLatin1String(p); }
    void espera(const char* p)
    {
        if (!simbolo(p) && !palavra(p))
            throw Exception(QStringLiteral("esperado \"%1\" em vez de \"%2\"")
                                .arg(QLatin1String(p), atual().tipo == Tipo::Fim ? QStringLiteral("fim do texto") : atual().texto));
        ++pos_;
    }
    // Words that can't stand for a column when written bare. The same word in double quotes skips
    // this list and is looked up as a column.
    static bool reservada(const QString& w)
    {
        static const QStringList palavras = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
                                             QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("IN"),
                                             QStringLiteral("IS"), QStringLiteral("NULL"), QStringLiteral("ESCAPE"),
                                             QStringLiteral("SELECT")};
        return palavras.contains(w.toUpper());
    }

    // OR binds loosest because each of its sides is a whole E: A = 1 OR B = 2 AND C = 3 is read as
    // A = 1 OR (B = 2 AND C = 3).
    void Ou()
    {
        E();
        while (palavra("OR")) {
            ++pos_;
            E();
        }
    }
    void E()
    {
        Nao();
        while (palavra("AND")) {
            ++pos_;
            Nao();
        }
    }
    // Handles the NOT in front of a condition, and by recursion a repeated one. The NOT inside NOT
    // LIKE, NOT BETWEEN and NOT IN comes after a value and belongs to Predicado.
    void Nao()
    {
        if (palavra("NOT")) {
            ++pos_;
            Nao();
            return;
        }
        Predicado();
    }
    // Asked right after a closing parenthesis: does the next token treat the group as a value? A
    // further closing parenthesis or a comma merely ends something outside, so ((A = 1)) remains a
    // condition.
    bool continuaValor() const
    {
        if (atual().tipo == Tipo::Simbolo)
            return atual().texto != QLatin1String(")") && atual().texto != QLatin1String(",");
        return palavra("LIKE") || palavra("BETWEEN") || palavra("IN") || palavra("IS") || palavra("NOT");
    }
    void Predicado()
    {
        if (simbolo("(")) {
            // A condition in parentheses, or a value in parentheses that a comparison follows.
            const int inicio = pos_;
            // The group is first tried as a condition. In (A + 1) > 2 that attempt throws at the
            // closing parenthesis, where a comparison was expected; the error is dropped, pos_
            // goes back to the opening parenthesis and Valor reads the group again. In (A = 1) > 2
            // the attempt succeeds, but continuaValor sees > and forces the second reading, which
            // then fails at the = sign. The user thus sees the message of the value reading.
            try {
                ++pos_;
                Ou();
                espera(")");
                if (!continuaValor())
                    return;
            } catch (const Exception&) {
            }
            pos_ = inicio;
        }
        Valor();
        if (palavra("IS")) {
            ++pos_;
            if (palavra("NOT"))
                ++pos_;
            espera("NULL");
            return;
        }
        // After a value, NOT is only valid before LIKE, BETWEEN or IN. The flag is kept so that A
        // NOT = 1 is refused further down, once none of the three has matched.
        const bool negado = palavra("NOT");
        if (negado)
            ++pos_;
        if (palavra("LIKE")) {
            ++pos_;
            Valor();
            if (palavra("ESCAPE")) {
                ++pos_;
                if (atual().tipo != Tipo::Texto)
                    throw Exception(QStringLiteral("ESCAPE pede um texto entre apóstrofos"));
                ++pos_;
            }
            return;
        }
        // The AND between the limits is consumed here, so E doesn't take it for a new condition.
        // In A BETWEEN 1 AND 5 AND B = 2 the first Valor stops at AND, espera takes it, the second
        // Valor reads 5, and only the second AND returns to E.
        if (palavra("BETWEEN")) {
            ++pos_;
            Valor();
            espera("AND");
            Valor();
            return;
        }
        // At least one value is needed, so IN () fails in Termo. A subquery fails there as well,
        // because SELECT is neither a permitted function nor usable as a bare column.
        if (palavra("IN")) {
            ++pos_;
            espera("(");
            Valor();
            while (simbolo(",")) {
                ++pos_;
                Valor();
            }
            espera(")");
            return;
        }
        if (negado)
            throw Exception(QStringLiteral("NOT aqui pede LIKE, BETWEEN ou IN"));
        static const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                                QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("<="),
                                                QStringLiteral(">=")};
        // A value alone is not a condition: the criterion ATIVO, with nothing after it, is refused
        // here with the text "fim do texto".
        if (atual().tipo != Tipo::Simbolo || !comparacoes.contains(atual().texto))
            throw Exception(QStringLiteral("esperada uma comparação em vez de \"%1\"")
                                .arg(atual().tipo == Tipo::Fim ? QStringLiteral("fim do texto") : atual().texto));
        ++pos_;
        Valor();
    }
    // All operators share one level, because only the form is checked and nothing is calculated.
    // The database applies the real precedence when it runs the statement.
    void Valor()
    {
        Termo();
        while (simbolo("+") || simbolo("-") || simbolo("*") || simbolo("/") || simbolo("||")) {
            ++pos_;
            Termo();
        }
    }
    // Reads one operand: a literal, a column, a permitted function call, a signed operand or a
    // value in parentheses. Every column name passes through coluna, so a name outside the list
    // stops the check.
    void Termo()
    {
        const Token tk = atual();
        switch (tk.tipo) {
        case Tipo::Texto:
        case Tipo::Numero:
            ++pos_;
            return;
        case Tipo::NomeAspas:
            coluna(tk.texto);
            ++pos_;
            return;
        case Tipo::Nome: {
            ++pos_;
            // NULL is tested before the reserved words because it is one of them; otherwise NVL(A,
            // NULL) would be refused.
            if (tk.texto.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return;
            // A name followed by a parenthesis is a call and must be in this list; to permit
            // another function, add it here in capitals, since the name is compared after toUpper.
            // The number of arguments isn't checked here: ROUND() passes and is left to the check
            // query.
            if (simbolo("(")) {
                static const QStringList funcoes = {
                    QStringLiteral("TO_DATE"), QStringLiteral("TO_CHAR"), QStringLiteral("TO_NUMBER"), QStringLiteral("UPPER"),
                    QStringLiteral("LOWER"),   QStringLiteral("TRIM"),    QStringLiteral("LTRIM"),     QStringLiteral("RTRIM"),
                    QStringLiteral("NVL"),     QStringLiteral("SUBSTR"),  QStringLiteral("TRUNC"),     QStringLiteral("ROUND"),
                    QStringLiteral("ABS"),     QStringLiteral("LENGTH"),  QStringLiteral("INSTR")};
                if (!funcoes.contains(tk.texto.toUpper()))
                    throw Exception(QStringLiteral("função não permitida: %1").arg(tk.texto));
                ++pos_;
                if (!simbolo(")")) {
                    Valor();
                    while (simbolo(",")) {
                        ++pos_;
                        Valor();
                    }
                }
                espera(")");
                return;
            }
            if (reservada(tk.texto))
                throw Exception(QStringLiteral("palavra fora do lugar: %1").arg(tk.texto));
            coluna(tk.texto);
            return;
        }
        case Tipo::Simbolo:
            if (tk.texto == QLatin1String("-") || tk.texto == QLatin1String("+")) {
                ++pos_;
                Termo();
                return;
            }
            if (tk.texto == QLatin1String("(")) {
                ++pos_;
                Valor();
                espera(")");
                return;
            }
            throw Exception(QStringLiteral("símbolo fora do lugar: \"%1\"").arg(tk.texto));
        case Tipo::Fim:
            throw Exception(QStringLiteral("o critério terminou antes da hora"));
        }
    }
    // Compares without regard to case, for bare and quoted names alike. For a quoted name the
    // check query still decides whether the exact spelling exists.
    void coluna(const QString& nome)
    {
        for (const QString& c : colunas_)
            if (c.compare(nome, Qt::CaseInsensitive) == 0)
                return;
        throw Exception(QStringLiteral("o campo %1 não existe nesta lista").arg(nome));
    }

    QList<Token> t_;
    QStringList colunas_;
    int pos_ = 0;
};

// ---------------------------------------------------------------- layout

QToolButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(44);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// Sorting suits the lists of available columns. The list of chosen columns must pass false, since
// the sequence of its rows is the sequence of the ORDER BY.
QListWidget* lista(QWidget* parent, const char* name, bool ordenada)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSortingEnabled(ordenada);
    return l;
}

// The returned layout has no parent yet; the caller must hand it to addLayout, which takes
// ownership.
QVBoxLayout* rotulada(const QString& rotulo, QWidget* w)
{
    auto* v = new QVBoxLayout;
    auto* l = new QLabel(rotulo, w->parentWidget());
    l->setBuddy(w);
    v->addWidget(l);
    v->addWidget(w);
    return v;
}

}  // namespace

// Relies on the TFilter constructor having created Panel_Client, which receives both tabs. The OK
// button needs no connection here, since the one made in TFilter reaches this class's B_OKClick
// through the virtual call.
TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    auto* layout = new QVBoxLayout(Panel_Client);
    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Critério de Seleção"));
    auto* t1 = new QHBoxLayout(TabSheet1);
    ListFieldWhere = lista(TabSheet1, "ListFieldWhere", true);
    ListFieldWhere->setMaximumWidth(220);
    t1->addLayout(rotulada(QStringLiteral("Campos disponíveis"), ListFieldWhere));
    auto* meio = new QVBoxLayout;
    MemoWhere = new QPlainTextEdit(TabSheet1);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    meio->addLayout(rotulada(QStringLiteral("Critério"), MemoWhere), 1);
    auto* memoBotoes = new QHBoxLayout;
    SpeedButton1 = botao(TabSheet1, "SpeedButton1", QStringLiteral("&Limpar"));
    SpeedButton2 = botao(TabSheet1, "SpeedButton2", QStringLiteral("&Restaurar"));
    memoBotoes->addWidget(SpeedButton1);
    memoBotoes->addWidget(SpeedButton2);
    memoBotoes->addStretch();
    meio->addLayout(memoBotoes);
    t1->addLayout(meio, 1);
    GroupBox1 = new QGroupBox(QStringLiteral("Operadores"), TabSheet1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* ops = new QGridLayout(GroupBox1);
    SpeedButton3 = botao(GroupBox1, "SpeedButton3", QStringLiteral("="), QStringLiteral("Igual"));
    SpeedButton6 = botao(GroupBox1, "SpeedButton6", QStringLiteral("<>"), QStringLiteral("Diferente"));
    SpeedButton14 = botao(GroupBox1, "SpeedButton14", QStringLiteral("<"), QStringLiteral("Menor"));
    SpeedButton16 = botao(GroupBox1, "SpeedButton16", QStringLiteral(">"), QStringLiteral("Maior"));
    SpeedButton13 = botao(GroupBox1, "SpeedButton13", QStringLiteral("<="), QStringLiteral("Menor ou Igual"));
    SpeedButton15 = botao(GroupBox1, "SpeedButton15", QStringLiteral(">="), QStringLiteral("Maior ou Igual"));
    SpeedButton7 = botao(GroupBox1, "SpeedButton7", QStringLiteral("Iniciado por"));
    SpeedButton11 = botao(GroupBox1, "SpeedButton11", QStringLiteral("Contendo"));
    SpeedButton10 = botao(GroupBox1, "SpeedButton10", QStringLiteral("Finalizado por"));
    SpeedButton12 = botao(GroupBox1, "SpeedButton12", QStringLiteral("Período"));
    SpeedButton9 = botao(GroupBox1, "SpeedButton9", QStringLiteral("E"));
    SpeedButton8 = botao(GroupBox1, "SpeedButton8", QStringLiteral("OU"));
    SpeedButton4 = botao(GroupBox1, "SpeedButton4", QStringLiteral("("), QStringLiteral("Abre Parênteses"));
    SpeedButton5 = botao(GroupBox1, "SpeedButton5", QStringLiteral(")"), QStringLiteral("Fecha Parênteses"));
    ops->addWidget(SpeedButton3, 0, 0);
    ops->addWidget(SpeedButton6, 0, 1);
    ops->addWidget(SpeedButton14, 1, 0);
    ops->addWidget(SpeedButton16, 1, 1);
    ops->addWidget(SpeedButton13, 2, 0);
    ops->addWidget(SpeedButton15, 2, 1);
    ops->addWidget(SpeedButton7, 3, 0, 1, 2);
    ops->addWidget(SpeedButton11, 4, 0, 1, 2);
    ops->addWidget(SpeedButton10, 5, 0, 1, 2);
    ops->addWidget(SpeedButton12, 6, 0, 1, 2);
    ops->addWidget(SpeedButton9, 7, 0);
    ops->addWidget(SpeedButton8, 7, 1);
    ops->addWidget(SpeedButton4, 8, 0);
    ops->addWidget(SpeedButton5, 8, 1);
    ops->setRowStretch(9, 1);
    t1->addWidget(GroupBox1);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Classificação"));
    auto* t2 = new QHBoxLayout(TabSheet2);
    ListFieldOrder = lista(TabSheet2, "ListFieldOrder", true);
    t2->addLayout(rotulada(QStringLiteral("Campos disponíveis"), ListFieldOrder));
    auto* setas = new QVBoxLayout;
    setas->addStretch();
    B_adiciona = botao(TabSheet2, "B_adiciona", QStringLiteral("&Adiciona >>"));
    B_Remove = botao(TabSheet2, "B_Remove", QStringLiteral("<< &Remove"));
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), TabSheet2);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    setas->addWidget(B_adiciona);
    setas->addWidget(B_Remove);
    setas->addWidget(ckDesc);
    setas->addStretch();
    t2->addLayout(setas);
    ListFieldOrderSelect = lista(TabSheet2, "ListFieldOrderSelect", false);
    t2->addLayout(rotulada(QStringLiteral("Classificar por"), ListFieldOrderSelect));

    // A query of its own for the check, so that trying a criterion leaves the SQL and the rows of
    // MTable alone.
    Query1 = new TQuery(this);
    Query1->setObjectName(QStringLiteral("Query1"));

    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { MemoWhere->clear(); }));
    // StrWhere is the memo as Filtro found it on opening, so this undoes the edits made since
    // then.
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded([this] { MemoWhere->setPlainText(StrWhere); }));
    const QList<std::tuple<QToolButton*, QString, QString>> comparacoes = {
        {SpeedButton3, QStringLiteral("Valor igual a"), QStringLiteral("=")},
        {SpeedButton6, QStringLiteral("Diferente de"), QStringLiteral("<>")},
        {SpeedButton14, QStringLiteral("Menor que"), QStringLiteral("<")},
        {SpeedButton16, QStringLiteral("Maior que"), QStringLiteral(">")},
        {SpeedButton13, QStringLiteral("Menor ou igual a"), QStringLiteral("<=")},
        {SpeedButton15, QStringLiteral("Maior ou igual a"), QStringLiteral(">=")}};
    // Title and operator are captured by value because the list is local to the constructor and is
    // gone when a click arrives.
    for (const auto& [b, titulo, op] : comparacoes)
        connect(b, &QToolButton::clicked, this, Guarded([this, titulo, op] { Acrescenta(Expressao(titulo, op)); }));
    // The numbers 1, 2 and 3 select the entry at number minus 1 in both lists of ExpressaoLike, so
    // the lists must keep this order.
    connect(SpeedButton7, &QToolButton::clicked, this, Guarded([this] { Acrescenta(ExpressaoLike(1)); }));
    connect(SpeedButton11, &QToolButton::clicked, this, Guarded([this] { Acrescenta(ExpressaoLike(2)); }));
    connect(SpeedButton10, &QToolButton::clicked, this, Guarded([this] { Acrescenta(ExpressaoLike(3)); }));
    connect(SpeedButton12, &QToolButton::clicked, this, Guarded([this] { SpeedButton12Click(); }));
    // The spaces are part of the text because Acrescenta adds no separator of its own.
    connect(SpeedButton9, &QToolButton::clicked, this, Guarded([this] { Acrescenta(QStringLiteral(" AND ")); }));
    connect(SpeedButton8, &QToolButton::clicked, this, Guarded([this] { Acrescenta(QStringLiteral(" OR ")); }));
    connect(SpeedButton4, &QToolButton::clicked, this, Guarded([this] { Acrescenta(QStringLiteral(" ( ")); }));
    connect(SpeedButton5, &QToolButton::clicked, this, Guarded([this] { Acrescenta(QStringLiteral(" ) ")); }));
    connect(B_adiciona, &QToolButton::clicked, this, Guarded([this] { B_adicionaClick(); }));
    connect(B_Remove, &QToolButton::clicked, this, Guarded([this] { B_RemoveClick(); }));
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, Guarded([this] { B_adicionaClick(); }));
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, Guarded([this] { B_RemoveClick(); }));
    resize(760, 460);
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

// Gives the value back in the type recorded by Filtro. With a recorded integer type the text "12"
// becomes the number 12, while "abc" can't be converted and is returned unchanged. The conversion
// works on a copy because a failed QVariant::convert clears the variant it is called on.
QVariant ValorComTipo(const TParametroFiltro& parametro)
{
    if (parametro.Tipo == QMetaType::UnknownType)
        return parametro.Valor;
    const QMetaType tipo(parametro.Tipo);
    if (parametro.Valor.isNull() || !parametro.Valor.isValid() || parametro.Valor.metaType() == tipo)
        return parametro.Valor;
    QVariant convertido = parametro.Valor;
    return convertido.convert(tipo) ? convertido : parametro.Valor;
}

// MainTable must not be null. Returns the new statement after OK, or the current SQL of the table
// after Cancel. With Oculto the form isn't shown, and the memo and order it already holds are
// applied at once; if the check fails then, Abort leaves this method by exception instead of
// returning a text.
QString TF_FiltroGlobal::Filtro(TQuery* MainTable, bool Oculto)
{
    MTable = MainTable;
    Query1->DatabaseName = MTable->DatabaseName;  // the check runs where the list runs
    // Values and types are copied now, because B_OKClick later assigns them by name to Query1. A
    // parameter without a valid value is recorded as UnknownType, which ValorComTipo passes
    // through without conversion.
    ParametersValues.clear();
    for (int i = 0; i < MTable->Params.Count(); ++i)
        ParametersValues.append({MTable->Params[i].Value, MTable->Params[i].Name,
                                 MTable->Params[i].Value.isValid() ? MTable->Params[i].Value.metaType().id() : int(QMetaType::UnknownType)});
    ParametersCount = int(ParametersValues.size());
    ListFieldWhere->clear();
    ListFieldWhere->addItems(Colunas());
    ListFieldOrder->clear();
    // Columns already chosen stay out of the available list, whether ascending or descending: a
    // row "VALOR desc" keeps VALOR out. The chosen list itself isn't cleared, so an order from an
    // earlier use or from SetOrdemSelecionada survives.
    const QStringList ordem = OrdemSelecionada();
    for (const QString& campo : Colunas())
        if (!ordem.contains(campo) && !ordem.contains(campo + QStringLiteral(" desc")))
            ListFieldOrder->addItem(campo);
    StrWhere = MemoWhere->toPlainText();
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    if (ShowModalForm() == mrOk)
        return ResultCommand;
    return MTable->SQLText();
}

QStringList TF_FiltroGlobal::Colunas() const
{
    if (!MTable)
        return {};
    // The names come from the fields of the query, so it is opened if it is closed and has none
    // yet. This may run the query and may throw.
    if (!MTable->Active() && MTable->FieldCount() == 0)
        MTable->Open();
    return MTable->FieldNames();
}

QString TF_FiltroGlobal::CampoSelecionado() const
{
    // In a Qt list an item can be current without being selected, so both are required. An empty
    // result means that no column is chosen, and callers test for it.
    QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Writes the typed value as an SQL literal according to the type of the column selected in
// ListFieldWhere. Text, memo and unknown types become quoted text with each apostrophe doubled:
// D'Avila gives 'D''Avila'. A date or number that can't be read shows a message and aborts, so the
// caller appends nothing.
QString TF_FiltroGlobal::Literal(const QString& valor)
{
    const QString campo = CampoSelecionado();
    const TField* f = MTable ? MTable->FindField(campo) : nullptr;
    const auto texto = [](QString v) { return u'\'' + v.replace(u'\'', QStringLiteral("''")) + u'\''; };
    if (!f || f->DataType == ftString || f->DataType == ftMemo || f->DataType == ftUnknown)
        return texto(valor);
    if (f->DataType == ftDate || f->DataType == ftDateTime) {
        const ValorDigitado::Leitura l = ValorDigitado::LeData(valor);
        if (!l.Lido) {
            MessageDlg(ValorDigitado::MensagemData(valor, campo, l), mtError, mbOK);
            Abort();
        }
        // The date is written from the value read, not from the typing, with the day first as the
        // mask expects: 5 March 2024 gives TO_DATE('05/03/2024', 'DD-MM-YYYY').
        return QStringLiteral("TO_DATE('") + l.Data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("', 'DD-MM-YYYY')");
    }
    // A number as the clerk types it ("48,00", "1.000"), written into the criterion as the number
    // read, never as the text typed.
    const ValorDigitado::Leitura l = ValorDigitado::LeValor(valor, f->DataType == ftInteger ? 0 : 4);
    if (!l.Lido) {
        MessageDlg(ValorDigitado::MensagemValor(valor, campo, l), mtError, mbOK);
        Abort();
    }
    return LiteralNumerico(l.Valor);
}

QString LiteralNumerico(Currency valor)
{
    QString s = valor.ToPlain(4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == u"-0" ? QStringLiteral("0") : s;
}

// Appends at the end of the memo, wherever the cursor is. Empty text, which the expression
// builders return when no value was typed, leaves the memo and its undo history untouched.
void TF_FiltroGlobal::Acrescenta(const QString& texto)
{
    if (texto.isEmpty())
        return;
    MemoWhere->setPlainText(MemoWhere->toPlainText() + texto);
}

QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador)
{
    const QString valor = InputBox(titulo, QString(), QString());
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), mtError, mbOK);
        return {};
    }
    if (valor.isEmpty())
        return {};
    return u' ' + CampoEntreAspas(campo) + u' ' + operador.trimmed() + u' ' + Literal(valor);
}

// Builds a LIKE condition for opcao 1 to 3. Unlike Expressao, it reports a missing column by
// exception and before asking for the value.
QString TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString campo = CampoSelecionado();
    if (campo.isEmpty())
        throw Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    static const QStringList nomes = {QStringLiteral("Iniciado por"), QStringLiteral("Contendo"), QStringLiteral("Finalizado por")};
    QString valor = InputBox(nomes.value(opcao - 1), QString(), QString());
    if (valor.isEmpty())
        return {};
    static const QStringList operadores = {QStringLiteral("Iniciado"), QStringLiteral("Contendo"), QStringLiteral("Finalizado")};
    // Apostrophes are doubled on the finished pattern, just before it goes between quotes. The
    // clause from ClausulaEscape has to fit the LIKE branch of Predicado, which takes nothing but
    // ESCAPE and a quoted text there.
    const QString padrao = PadraoLike::Valor(operadores.value(opcao - 1), valor.trimmed()).replace(u'\'', QStringLiteral("''"));
    return u' ' + CampoEntreAspas(campo) + QStringLiteral(" like '") + padrao + u'\'' + PadraoLike::ClausulaEscape();
}

void TF_FiltroGlobal::SpeedButton12Click()
{
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), mtError, mbOK);
        return;
    }
    // Both limits are converted before anything is appended. If either can't be read, Literal
    // aborts and the memo doesn't receive half an expression.
    const QString l1 = Literal(InputBox(QStringLiteral("Valor Inicial"), QString(), QString()));
    const QString l2 = Literal(InputBox(QStringLiteral("Valor Final"), QString(), QString()));
    Acrescenta(u' ' + CampoEntreAspas(campo) + QStringLiteral(" BETWEEN ") + l1 + QStringLiteral(" AND ") + l2);
}

QStringList TF_FiltroGlobal::OrdemSelecionada() const
{
    QStringList ordem;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        ordem << ListFieldOrderSelect->item(i)->text();
    return ordem;
}

// Replaces the chosen order, skipping blank entries. Rows use the form that OrdemSelecionada
// returns, a column name with " desc" after it when descending, so its result can be passed back
// here. Call it before Filtro, which uses these rows to decide which columns remain available.
void TF_FiltroGlobal::SetOrdemSelecionada(const QStringList& ordem)
{
    ListFieldOrderSelect->clear();
    for (const QString& o : ordem)
        if (!o.trimmed().isEmpty())
            ListFieldOrderSelect->addItem(o.trimmed());
}

void TF_FiltroGlobal::B_adicionaClick()
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item)
        return;
    ListFieldOrderSelect->addItem(item->text() + (ckDesc->isChecked() ? QStringLiteral(" desc") : QString()));
    // takeItem only detaches the row and passes ownership to the caller, hence the delete. The
    // text must be read before this, since item is gone afterwards.
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item)
        return;
    QString nome = item->text();
    // The suffix has five characters with its space, so "VALOR desc" returns to the available list
    // as VALOR, where sorting puts it back in place.
    if (nome.endsWith(QStringLiteral(" desc")))
        nome.chop(5);
    ListFieldOrder->addItem(nome);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
}

// Turns the rows into the ORDER BY list in their sequence. A name stays bare only if it is
// ascending and made of plain identifier characters; a descending one, or one such as Data Nasc,
// goes through CampoEntreAspas. The suffix is recognised in any case and written back as " desc".
// Rows NOME and "VALOR desc" thus give NOME, then a comma, then the quoted VALOR with desc.
QString TF_FiltroGlobal::TextoOrdem() const
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    QStringList partes;
    for (QString o : OrdemSelecionada()) {
        const bool desc = o.endsWith(QStringLiteral(" desc"), Qt::CaseInsensitive);
        if (desc)
            o.chop(5);
        partes << (desc || !simples.match(o).hasMatch() ? CampoEntreAspas(o) : o) + (desc ? QStringLiteral(" desc") : QString());
    }
    return partes.join(u',');
}

// Returns nothing: a text outside the grammar or a column missing from colunas throws, with the
// reason in the message. Empty text throws too, so callers must test for it first.
void TF_FiltroGlobal::VerificaCriterio(const QString& criterio, const QStringList& colunas)
{
    Leitor(separa(criterio), colunas).Condicao();
}

// Builds two statements from the same parts, one to check and one to return, so a change to one
// must be made to the other. Only the memo goes through VerificaCriterio; CONDICAO_EXTRA may use
// SQL that the reader refuses and is tried only by the check query.
void TF_FiltroGlobal::B_OKClick()
{
    const QString memo = MemoWhere->toPlainText();
    const bool temMemo = !memo.trimmed().isEmpty();
    const bool temExtra = !CONDICAO_EXTRA.trimmed().isEmpty();
    QString w;
    // The parentheses keep an OR inside its own part. With A = 1 OR B = 2 in the memo, leaving
    // them out would attach CONDICAO_EXTRA, or the 1 = 0 of the check, to B = 2 alone.
    if (temMemo && temExtra)
        w = u'(' + memo + QStringLiteral(") AND (") + CONDICAO_EXTRA + u')';
    else if (temMemo)
        w = u'(' + memo + u')';
    else if (temExtra)
        w = u'(' + CONDICAO_EXTRA + u')';
    // As a subquery, SQL_MAINTABLE may have its own WHERE or grouping, and the criterion applies
    // to the columns it yields.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    QStringList ordem;
    if (ListFieldOrderSelect->count() > 0)
        ordem << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral(" order by ") + TextoOrdem();
    // The condition 1 = 0 makes the database examine columns, types and order while giving back no
    // rows.
    QStringList verificacao{base, w.trimmed().isEmpty() ? QStringLiteral(" where 1 = 0")
                                                        : QStringLiteral(" where ") + w.trimmed() + QStringLiteral(" and 1 = 0")};
    verificacao += ordem;
    QStringList resultado{base};
    if (!w.trimmed().isEmpty())
        resultado << QStringLiteral(" where ") + w.trimmed();
    resultado += ordem;

    try {
        // Runs before the query, so a refused memo doesn't reach the database, and inside the try,
        // so its reason appears in the same message as a database error.
        if (temMemo)
            VerificaCriterio(memo, Colunas());
        Query1->Close();
        Query1->SetSQL(verificacao);
        // Values are matched by name, and a recorded parameter that the check statement doesn't
        // contain is skipped.
        for (const TParametroFiltro& p : ParametersValues)
            if (TParam* param = Query1->Params.FindParam(p.Nome))
                param->Value = ValorComTipo(p);
        Query1->Open();
        Query1->Close();
    } catch (const EAbort&) {
        // An Abort is already a silent exit; without this branch the handler below could show it
        // as a filter error.
        throw;
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                       QString::fromUtf8(e.what()),
                   mtError, mbOK);
        // Leaves before ResultCommand and done are reached, so the previous result stays and the
        // dialog isn't closed with mrOk.
        Abort();
    }
    // Filtro returns this text, and it holds the statement without the 1 = 0 condition.
    ResultCommand = resultado.join(u'\n');
    done(mrOk);
}
