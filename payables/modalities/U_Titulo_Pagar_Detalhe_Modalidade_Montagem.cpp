/*
 * Builds the controls, rows and tab sheets of the payment form. Each builder creates a widget
 * under its parent and passes it to TNomeControle::Aplica, which names it and stores it in the
 * family member if one was given; a builder for a data control also records the row column as a
 * dynamic property for a later binding step. TGradeModalidade stacks these controls in a
 * two-column grid, keeping the next free row itself. cmFolhaBanco drives both: it opens a tab,
 * lets the family's part add its rows, then turns a list of TControleFolha descriptions into
 * further rows. The remaining helpers handle F3 searches, delayed focus, tab visibility and
 * finding a control's row.
 */
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Montagem.h"

#include "framework/LimiteTexto.h"
#include "payables/modalities/DecisaoModalidade.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVariant>

namespace {

// These names are matched as text and setProperty accepts any name without an error, so a change
// here must be repeated wherever the properties are read.
const char* const kCampoModalidade = "campoModalidade";
const char* const kCampoGrade = "campoGrade";

// F3 in an edit clicks its search button when the condition holds; other keys pass.
class TFiltroF3Modalidade : public QObject {
public:
    // The edit becomes the filter's parent, so the filter lives exactly as long as the edit and
    // LigaF3 need not keep the pointer.
    TFiltroF3Modalidade(QWidget* edit, QToolButton* botao, std::function<bool()> condicao)
        : QObject(edit), botao_(botao), condicao_(std::move(condicao))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            // An empty std::function throws when called, so it is tested first and counts as a
            // condition that holds.
            if (botao_ && (!condicao_ || condicao_()))
                botao_->click();
            // F3 is consumed even when the button is gone or the condition fails; the edit never
            // sees it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The button may be destroyed before the edit that owns this filter; the QPointer then reads
    // as null.
    QPointer<QToolButton> botao_;
    std::function<bool()> condicao_;
};

}  // namespace

void LigaF3(QWidget* edit, QToolButton* botao, std::function<bool()> condicao) { new TFiltroF3Modalidade(edit, botao, std::move(condicao)); }

void LigaF3Sicredi(QWidget* edit, QToolButton* botao)
{
    // The lambda reads the button's state at each key press, not when the link is made, so later
    // enabling or hiding counts. It holds its own QPointer and tests it before each call, because
    // the button may be gone by then.
    LigaF3(edit, botao, [b = QPointer<QToolButton>(botao)] { return PesquisaPorF3(114, b != nullptr, b && b->isEnabled(), b && b->isVisible()); });
}

void MostraFolha(QWidget* pagina, bool visivel)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. A null page, or one that is not inside a tab widget, leaves everything
    // unchanged.
    QWidget* pilha = pagina ? pagina->parentWidget() : nullptr;
    auto* abas = qobject_cast<QStackedWidget*>(pilha) ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
    if (abas && abas->indexOf(pagina) >= 0)
        abas->setTabVisible(abas->indexOf(pagina), visivel);
}

QBoxLayout* LinhaDoControle(QLayout* layout, QWidget* w)
{
    if (!layout)
        return nullptr;
    // A box layout that holds w directly is the answer; otherwise the search goes down into nested
    // layouts, depth first. A control placed straight in a grid cell gives null, and so does one
    // inside a panel, because a widget item has no layout() to follow.
    if (auto* b = qobject_cast<QBoxLayout*>(layout); b && b->indexOf(w) >= 0)
        return b;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* filho = layout->itemAt(i)->layout())
            if (QBoxLayout* achado = LinhaDoControle(filho, w))
                return achado;
    return nullptr;
}

// Only missing text counts as blank: a number 0 becomes "0" and is not empty.
bool VazioModalidade(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

void FocaDepois(QWidget* w)
{
    // A zero timer fires once control returns to the event loop. With w as its context it is
    // dropped if w is destroyed, and enabled and visible are tested at that moment, not at the
    // call.
    QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
        if (p && p->isEnabled() && p->isVisible())
            p->setFocus();
    });
}

void TNomeControle::Nomeia(QWidget* w) const
{
    if (Nome)
        w->setObjectName(QString::fromLatin1(Nome));
}

TDBEdit* cmEdit(QWidget* pai, const TNomeControle& nome, const char* campo, int largura, int maximo)
{
    auto* e = nome.Aplica(new TDBEdit(pai));
    e->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    // Zero, the default for both sizes, leaves the edit's own width or length limit in place.
    if (largura > 0)
        e->setFixedWidth(largura);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

QWidget* cmEditSemNome(QWidget* pai, const char* campo, int largura, int maximo) { return cmEdit(pai, TNomeControle(), campo, largura, maximo); }

TDBHora* cmHora(QWidget* pai, const TNomeControle& nome, const char* campo)
{
    auto* e = nome.Aplica(new TDBHora(pai));
    e->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    e->setFixedWidth(70);
    return e;
}

TDBValor* cmValor(QWidget* pai, const TNomeControle& nome, const char* campo)
{
    auto* e = nome.Aplica(new TDBValor(pai));
    e->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    e->setFixedWidth(120);
    return e;
}

TDBText* cmTexto(QWidget* pai, const TNomeControle& nome, const char* campo)
{
    auto* t = nome.Aplica(new TDBText(pai));
    t->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    t->setMinimumWidth(180);
    t->setStyleSheet(QStringLiteral("color: #00306e;"));
    return t;
}

QLabel* cmRotulo(QWidget* pai, const TNomeControle& nome, const QString& texto)
{
    auto* l = nome.Aplica(new QLabel(texto, pai));
    l->setMinimumWidth(120);
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

QLabel* cmRotuloCampo(QWidget* pai, const TNomeControle& nome, const QString& texto) { return nome.Aplica(new QLabel(texto, pai)); }

TDBNomeBanco* cmNomeBanco(QWidget* pai, const TNomeControle& nome)
{
    auto* l = nome.Aplica(new TDBNomeBanco(pai));
    l->setProperty(kCampoModalidade, QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    l->setMinimumWidth(120);
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

QToolButton* cmBusca(QWidget* pai, const TNomeControle& nome, const QString& dica) { return cmBotao(pai, nome, QStringLiteral("..."), dica); }

QToolButton* cmBotao(QWidget* pai, const TNomeControle& nome, const QString& texto, const QString& dica)
{
    auto* b = nome.Aplica(new QToolButton(pai));
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

TDBRadioGroup* cmGrupo(QWidget* pai, const TNomeControle& nome, const QString& titulo, TListaCodigo lista, int colunas, const char* campo)
{
    auto* g = nome.Aplica(new TDBRadioGroup(titulo, pai));
    g->setProperty(kCampoModalidade, campo ? QString::fromLatin1(campo) : ColunaLista(lista));
    for (const TItemCodigo& i : ItensLista(lista))
        g->AdicionaItem(i.Legenda, i.Valor);
    if (colunas > 1) {
        // The items in columns, filled down each column.
        const QList<QRadioButton*> botoes = g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        // A widget accepts only one layout, so the old one must go before the grid is installed.
        // Deleting it leaves the buttons alive as children of the group.
        delete g->layout();
        auto* grade = new QGridLayout(g);
        grade->setContentsMargins(6, 2, 6, 2);
        grade->setVerticalSpacing(0);
        // Rounded up so that no button is left over: 5 buttons in 2 columns give (5 + 1) / 2 = 3
        // rows, with indexes 0 to 2 in the first column and 3 and 4 in the second. An empty list
        // gives 0 rows, but then the loop below never divides by it.
        const int linhas = (int(botoes.size()) + colunas - 1) / colunas;
        for (int i = 0; i < botoes.size(); ++i)
            grade->addWidget(botoes[i], i % linhas, i / linhas);
    } else {
        g->layout()->setContentsMargins(6, 2, 6, 2);
        g->layout()->setSpacing(0);
    }
    return g;
}

TDBComboBox* cmSeletor(QWidget* pai, const TNomeControle& nome, TAbaModalidade aba)
{
    auto* c = nome.Aplica(new TDBComboBox(pai));
    // Bound to the code: a stored description that lost a list text's trailing tab still shows
    // its entry, and a code the list does not offer shows as itself. The HSBC list's blank entry
    // chooses nothing, so the selector leaves it out.
    c->setProperty(kCampoModalidade, QStringLiteral("MODALIDADE_PAGAMENTO"));
    PreencheSeletor(c, aba, {});
    c->setMinimumWidth(380);
    return c;
}

void PreencheSeletor(TDBComboBox* c, TAbaModalidade aba, const QStringList& fora)
{
    // Clearing and refilling change the current index; blocked signals keep listeners from taking
    // that for a choice by the user. The block lasts until the function returns, so it also covers
    // DataToControl.
    const QSignalBlocker calado(c);
    c->clear();
    for (const TFormaLancamento& f : FormasLancamento(aba))
        if (!f.Codigo.isEmpty() && !fora.contains(f.Codigo))
            c->addItem(QString(f.Texto).replace(u'\t', QString()).trimmed(), f.Codigo);
    // Clearing dropped the selection, so the bound value has to be loaded again after the entries
    // exist.
    c->DataToControl();
}

TDBLookupCombo* cmLista(QWidget* pai, const TNomeControle& nome, const char* campo, int largura)
{
    auto* c = nome.Aplica(new TDBLookupCombo(pai));
    c->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    c->setMinimumWidth(largura);
    return c;
}

TDBCheckBox* cmMarca(QWidget* pai, const TNomeControle& nome, const QString& texto, bool zeroDesmarcado)
{
    auto* c = nome.Aplica(new TDBCheckBox(texto, pai));
    c->setProperty(kCampoModalidade, QStringLiteral("PAGAMENTO_FGTS"));
    if (!zeroDesmarcado)
        c->ValueUnchecked = QString();
    return c;
}

TDBMemo* cmMemo(QWidget* pai, const TNomeControle& nome, const char* campo, int altura)
{
    auto* m = nome.Aplica(new TDBMemo(pai));
    m->setProperty(kCampoModalidade, QString::fromLatin1(campo));
    // The limit is looked up for the same column the memo is bound to, so campo must be a column
    // of that table.
    m->SetMaxLength(LimiteDeTexto(QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_PAGAR_MODALIDADE"), QString::fromLatin1(campo)));
    m->setFixedHeight(altura);
    return m;
}

QLineEdit* cmEntrada(QWidget* pai, const TNomeControle& nome)
{
    auto* e = nome.Aplica(new QLineEdit(pai));
    // A typeable line as printed (47 digits, dots and blanks: 54 characters) fits whole.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(54, u'0')) + 2 * e->fontMetrics().averageCharWidth() + 12);
    return e;
}

TGrupoEscolha* cmLeiaute(QWidget* pai, const TNomeControle& nome)
{
    return nome.Aplica(new TGrupoEscolha(QStringLiteral(" Tipo Lay-Out "), {QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")}, pai));
}

QFrame* cmPainel(QWidget* pai, const TNomeControle& nome) { return nome.Aplica(new QFrame(pai)); }

TDBGrid* cmGradeBoleto(QWidget* pai, const TNomeControle& nome)
{
    auto* grade = nome.Aplica(new TDBGrid(pai));
    // Row height follows the font: a font height of 16 gives 24 per row, hence a minimum of 244
    // and a maximum of 268 pixels.
    const int linha = grade->fontMetrics().height() + 8;
    grade->setMinimumHeight(linha * 10 + 4);
    grade->setMaximumHeight(linha * 11 + 4);
    return grade;
}

TDBEdit* cmValorGrade(QWidget* pai, const TNomeControle& nome)
{
    auto* valor = nome.Aplica(new TDBEdit(pai));
    // Uses the grid's property, not the row's, since the value belongs to the current grid line.
    valor->setProperty(kCampoGrade, QStringLiteral("VALOR_CAMPO"));
    valor->setFixedWidth(220);
    return valor;
}

QWidget* cmFolha(QTabWidget* paginas, const TNomeControle& nome, const QString& titulo)
{
    auto* f = nome.Aplica(new QWidget(paginas));
    // addTab moves the sheet into the tab widget's inner stack, the parentage MostraFolha relies
    // on.
    paginas->addTab(f, titulo);
    return f;
}

// --- TGradeModalidade ----------------------------------------------------------------------------------------

TGradeModalidade::TGradeModalidade(QWidget* painel) : g_(new QGridLayout(painel))
{
    g_->setContentsMargins(6, 4, 6, 4);
    g_->setHorizontalSpacing(6);
    g_->setVerticalSpacing(3);
    // Extra width goes to the controls; the label column stays as wide as its longest label.
    g_->setColumnStretch(1, 1);
}

QWidget* TGradeModalidade::Painel() const { return g_->parentWidget(); }

void TGradeModalidade::Campo(const QString& rotulo, std::initializer_list<QWidget*> controles)
{
    // An empty caption leaves the first column blank, so the controls still line up with those of
    // the other rows.
    if (!rotulo.isEmpty()) {
        auto* l = new QLabel(rotulo, Painel());
        if (controles.size() > 0)
            l->setBuddy(*controles.begin());
        g_->addWidget(l, linha_, 0);
    }
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    for (QWidget* c : controles)
        h->addWidget(c);
    h->addStretch(1);
    // The row counter moves only here, after the label was placed, so that label and controls
    // share one row.
    g_->addLayout(h, linha_++, 1);
}

void TGradeModalidade::Inteiro(QWidget* controle) { g_->addWidget(controle, linha_++, 0, 1, 2); }

void TGradeModalidade::Lado(const QList<QWidget*>& controles)
{
    auto* h = new QHBoxLayout;
    // Top alignment keeps a short group at its own height beside a taller one.
    for (QWidget* c : controles)
        h->addWidget(c, 0, Qt::AlignTop);
    h->addStretch(1);
    g_->addLayout(h, linha_++, 0, 1, 2);
}

// The empty row after the last one absorbs the spare height. Call it after every other row: one
// added later would land in the stretched row.
void TGradeModalidade::Fim() { g_->setRowStretch(linha_, 1); }

QFrame* cmEmPainel(QWidget* pai, const TNomeControle& nome, QWidget* controle)
{
    auto* painel = cmPainel(pai, nome);
    auto* h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    controle->setParent(painel);
    h->addWidget(controle);
    return painel;
}

QFrame* cmPainelCampo(QWidget* pai, const TNomeControle& nome, const QString& rotulo, std::initializer_list<QWidget*> controles,
                      QLabel* rotuloControle)
{
    auto* p = cmPainel(pai, nome);
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    QLabel* l = rotuloControle ? rotuloControle : new QLabel(rotulo, p);
    if (rotuloControle)
        rotuloControle->setText(rotulo);
    l->setParent(p);
    l->setMinimumWidth(150);
    // A label passed in may come from cmRotulo with its colour; clearing the style makes it look
    // like the plain label created here.
    l->setStyleSheet(QString());
    h->addWidget(l);
    for (QWidget* c : controles) {
        c->setParent(p);
        h->addWidget(c);
    }
    h->addStretch(1);
    return p;
}

// --- The sheets ----------------------------------------------------------------------------------------------

TControleFolha abaGrupo(const TNomeControle& nome, const char* titulo, TListaCodigo codigos, int colunas)
{
    // The values follow the declaration order of TControleFolha, so reordering its fields breaks
    // this. The title is kept as a pointer and must outlive the description; a string literal
    // does.
    TControleFolha c{TControleFolha::Grupo, nome, titulo, codigos, colunas};
    return c;
}

TControleFolha aoLado(TControleFolha c)
{
    // Takes effect only behind a group or FGTS box; on the first control of a sheet, or after a
    // list or special piece, the control starts its own row.
    c.AoLado = true;
    return c;
}

TControleFolha emPainel(const TNomeControle& painel, bool semMargem, TControleFolha c)
{
    // The panel applies to groups: cmControle returns the FGTS box before it looks at the panel.
    c.Painel = painel;
    c.PainelSemMargem = semMargem;
    return c;
}

TControleFolha marcaFgts(const TNomeControle& nome) { return {TControleFolha::MarcaFgts, nome}; }
TControleFolha abaFinalidadeDoc(const TNomeControle& nome) { return {TControleFolha::ListaFinalidade, nome}; }

TControleFolha abaEspecial(std::function<void(TGradeModalidade& g)> monta)
{
    TControleFolha c{TControleFolha::Especial};
    c.Monta = std::move(monta);
    return c;
}

namespace {

QWidget* cmControle(QWidget* f, const TControleFolha& c)
{
    const QString titulo = QString::fromUtf8(c.Titulo);
    if (c.Tipo == TControleFolha::MarcaFgts)
        return cmMarca(f, c.Nome, QStringLiteral("Pagamento de FGTS"), false);
    // Without a panel name the group sits directly on the sheet.
    if (!c.Painel.Nome)
        return cmGrupo(f, c.Nome, titulo, c.Codigos, c.Colunas);
    auto* painel = cmPainel(f, c.Painel);
    auto* h = new QHBoxLayout(painel);
    if (c.PainelSemMargem)
        h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(cmGrupo(painel, c.Nome, titulo, c.Codigos, c.Colunas));
    return painel;
}

}  // namespace

void cmFolhaBanco(QTabWidget* paginas, const TFolhaBanco& folha)
{
    TGradeModalidade g(cmFolha(paginas, folha.Nome, QString::fromUtf8(folha.Titulo)));
    // Parte runs first so that the family's rows come above the listed controls. It must be set,
    // as calling an empty std::function throws.
    folha.Parte(g);
    QWidget* f = g.Painel();
    const std::vector<TControleFolha>& controles = folha.Controles;
    // The loop header has no increment because each branch advances i itself, by one or by a whole
    // row of controls.
    for (std::size_t i = 0; i < controles.size();) {
        const TControleFolha& c = controles[i];
        if (c.Tipo == TControleFolha::Especial) {
            c.Monta(g);
            ++i;
        } else if (c.Tipo == TControleFolha::ListaFinalidade) {
            g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, c.Nome, "FINALIDADE_DOC", 300)});
            ++i;
        } else {
            QList<QWidget*> linha{cmControle(f, c)};
            // Collects the controls marked AoLado into the current row. For A, B (AoLado), C, the
            // first pass takes A and B and stops at i = 2, so they go to Lado; C then stands alone
            // and goes to Inteiro. Only groups and FGTS boxes belong in such a row, since
            // cmControle builds nothing else.
            for (++i; i < controles.size() && controles[i].AoLado; ++i)
                linha << cmControle(f, controles[i]);
            if (linha.size() == 1)
                g.Inteiro(linha.first());
            else
                g.Lado(linha);
        }
    }
    g.Fim();
}
