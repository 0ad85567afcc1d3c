/*
 * Builds the controls, grids, queries and update objects used by the tabs of the receivable
 * detail, and holds the small data steps those tabs share. The builders give each named object its
 * name and a parent or owner, which frees it, so callers keep plain pointers. A tab is put
 * together from the top: its query, then the page layout with the query's grid, then the row of
 * buttons in the same layout. Before a tab attaches rows to a title, gravaTituloAntes can store
 * the title and novaLinhaDoTitulo fills in the keys of the new row.
 */
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Interno.h"

#include "receivables/register/AbaDetalheReceber.h"

#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "shared/U_KORVU.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TDBEdit* editDetalheReceber(QWidget* pai, const char* nome, int largura)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // Zero, the default, leaves the width without a limit.
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

QToolButton* buscaDetalheReceber(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    return b;
}

QLabel* textoDetalheReceber(QWidget* pai, const char* nome, int largura)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(largura);
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

QWidget* painelReceber(QWidget* pai, const char* nome)
{
    auto* w = new QWidget(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QWidget* paginaReceber(QTabWidget* paginas, const char* nome, const QString& legenda)
{
    QWidget* w = painelReceber(paginas, nome);
    paginas->addTab(w, legenda);
    return w;
}

TQuery* consultaAba(QObject* dono, const char* nome, const QString& sql)
{
    auto* q = new TQuery(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetSQLText(sql);
    return q;
}

void voltaFocoReceber(QWidget* campo)
{
    // A zero timer fires once control is back in the event loop, after the current focus change.
    // With the field as context, the call is dropped if the field is destroyed first. Enabled and
    // visible are tested when it fires, since either may have changed by then.
    QTimer::singleShot(0, campo, [campo] {
        if (campo->isEnabled() && campo->isVisible())
            campo->setFocus();
    });
}

// Text made only of spaces counts as empty; a zero does not, because its text is "0".
bool vazioReceber(const QVariant& v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

void colunasAba(TQuery* q, std::initializer_list<TColunaAba> colunas, std::initializer_list<const char*> ocultas)
{
    for (const TColunaAba& c : colunas) {
        TField& f = q->DefineField(QString::fromLatin1(c.campo));
        // Captions are read as UTF-8 because they may carry accents, field names and formats as
        // Latin-1. An entry that leaves out its format has a null pointer there, which becomes an
        // empty string.
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        f.DisplayFormat = QString::fromLatin1(c.formato);
    }
    for (const char* campo : ocultas)
        q->DefineField(QString::fromLatin1(campo)).Visible = false;
}

TDBGrid* gradeAba(QWidget* pai, const char* nome, TQuery* q)
{
    auto* g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSet(q);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

QToolButton* botaoAba(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    // Without a hint of its own, the button repeats its caption as the tooltip.
    b->setToolTip(dica.isEmpty() ? texto : dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    return b;
}

void linhaBotoesAba(QVBoxLayout* l, std::initializer_list<QToolButton*> botoes)
{
    auto* b = new QHBoxLayout;
    for (QToolButton* x : botoes)
        b->addWidget(x);
    b->addStretch();
    l->addLayout(b);
}

void botoesEdicaoAba(QWidget* aba, QVBoxLayout* l, QToolButton*& adiciona, const char* nomeAdiciona, QToolButton*& modifica,
                     const char* nomeModifica, QToolButton*& exclui, const char* nomeExclui, const QString& dicaExclui)
{
    adiciona = botaoAba(aba, nomeAdiciona, QStringLiteral("Adiciona"));
    modifica = botaoAba(aba, nomeModifica, QStringLiteral("Modifica"));
    exclui = botaoAba(aba, nomeExclui, QStringLiteral("Exclui"), dicaExclui);
    // The three references must be assigned before this call, as the list copies their pointers.
    linhaBotoesAba(l, {adiciona, modifica, exclui});
}

QLabel* valorAba(QWidget* pai, const char* nome)
{
    QLabel* l = textoDetalheReceber(pai, nome, 96);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QVBoxLayout* paginaComGrade(QWidget* aba, TDBGrid*& grade, const char* nome, TQuery* q)
{
    auto* l = new QVBoxLayout(aba);
    grade = gradeAba(aba, nome, q);
    l->addWidget(grade, 1);
    return l;
}

void gradeComTitulo(QVBoxLayout* l, const QString& titulo, TDBGrid*& grade, const char* nome, TQuery* q)
{
    // The layout must already be installed on a widget, as paginaComGrade leaves it; otherwise
    // parentWidget is null and the caption and grid are created without a parent.
    l->addWidget(new QLabel(titulo, l->parentWidget()));
    grade = gradeAba(l->parentWidget(), nome, q);
    l->addWidget(grade, 1);
}

// The query keeps a plain pointer to the update object, which belongs to dono, so dono must live
// as long as the query uses it.
TUpdateSQL* atualizacaoAba(QObject* dono, const char* nome, TQuery* q, const QString& insercao, const QString& alteracao,
                           const QString& exclusao)
{
    auto* u = new TUpdateSQL(dono);
    u->setObjectName(QString::fromLatin1(nome));
    u->InsertSQL = {insercao};
    u->ModifySQL = {alteracao};
    u->DeleteSQL = {exclusao};
    q->UpdateObject = u;
    q->CachedUpdates = true;
    return u;
}

void linhaBuscaReceber(QWidget* pai, TDBEdit*& edit, const char* nomeEdit, int largura, QToolButton*& botao, const char* nomeBotao,
                       QLabel*& nome, const char* nomeTexto, int larguraTexto)
{
    // The controls are created but not placed in a layout; that is left to the caller. Creation
    // order also gives Qt's default tab order: edit first, then button.
    edit = editDetalheReceber(pai, nomeEdit, largura);
    botao = buscaDetalheReceber(pai, nomeBotao);
    nome = textoDetalheReceber(pai, nomeTexto, larguraTexto);
}

// Closing first makes the new values count, as they are used by the next Open. Parameters not in
// the list are not touched here.
void reabre(TQuery* q, std::initializer_list<std::pair<const char*, QVariant>> parametros)
{
    q->Close();
    for (const auto& p : parametros)
        q->ParamByName(QString::fromLatin1(p.first)).Value = p.second;
    q->Open();
}

// Groups the thousands and shows two decimals, so 1234.5 has the digits 1 234 50 with separators
// between them.
QString moeda(double v) { return FormatFloat(QStringLiteral(",0.00"), v); }

void novaLinhaDoTitulo(TDataSet* linha, const char* chave, const char* sequencia, const QVariant& titulo)
{
    // The row must already be in insert or edit. Its key is drawn here, before the row is posted.
    linha->FieldByName(QString::fromLatin1(chave)).SetAsFloat(ProximoSequencial(QString::fromLatin1(sequencia)));
    linha->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(titulo);
}

void gravaTituloAntes(TF_Titulo_Receber_Novo_Detalhe& f, bool sempreQueAlterado)
{
    TQuery& t = *f.MainTable;
    if (f.titulo_devolucao)
        return;
    const bool inserindo = t.State() == dsInsert;
    // A title in insert is stored whatever the flag says. One in edit is stored only if the flag
    // is set and the record has changed; in other states nothing happens. An exception from Grava
    // is not caught here, so the caller stops before attaching anything.
    if (inserindo || (sempreQueAlterado && t.State() == dsEdit && RegistroAlterado(&t)))
        f.Grava();
}


// The tab is a child of the detail form and is destroyed with it, so F stays valid while the tab
// is in use. A tab's destructor must not rely on F: children are deleted after the form's own
// members are gone.
TAbaDetalheReceber::TAbaDetalheReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe, const char* nome) : QObject(&detalhe), F(detalhe)
{
    setObjectName(QString::fromLatin1(nome));
}
