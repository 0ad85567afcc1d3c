/*
 * Runs a search dialog that answers with a list of strings for a report. The caller fills
 * parametrosPesquisa and calls Open, which wraps the query, fills the column and operator lists,
 * and runs a first search through FocoInicial before showing anything. BuscaClick,
 * CondicoesAdicionais and AposPesquisa shape each search, while Marca and Seleciona write the
 * ticks into the SEL field of the cached rows. Open then reads those rows back, resets the
 * parameters and closes the query, so every call has to fill them anew.
 */
#include "framework/C_PesquisaGlobal5Report.h"

#include "framework/DBGrid.h"
#include "framework/ShowModal.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

const QColor kAzulFoco(0x0A, 0x24, 0x6A);  // 6956042 in the platform's BGR order

// The selection column as a check box; rows whose active flag is not 1 in red.
class TDesenhoLinhas : public QStyledItemDelegate {
public:
    // Keeps pointers to the dialog's own fields rather than copies, so each paint follows the
    // current Open. Those fields must outlive the grid's painting and are changed in place.
    TDesenhoLinhas(TDBGrid* grid, const bool* multi, const QString* ativo) : QStyledItemDelegate(grid), grid_(grid), multi_(multi), ativo_(ativo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        TDataSet* ds = grid_->DataSet();
        const bool atual = index.row() == grid_->currentIndex().row();
        if (atual) {
            o.palette.setColor(QPalette::Highlight, kAzulFoco);
            o.palette.setColor(QPalette::HighlightedText, Qt::white);
        }
        // Any value whose text is not "1" turns the row red, so 0 and an empty flag look the same.
        // Nothing is coloured when no flag column is in use.
        if (ds && !ativo_->isEmpty()) {
            if (const TField* f = ds->FindField(*ativo_); f && ds->RowValue(index.row(), f->Index()).toString() != QLatin1String("1"))
                o.palette.setColor(QPalette::Text, Qt::red);
        }
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        if (*multi_ && grid_->ColumnFieldName(index.column()).compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0) {
            const bool marcado = index.data().toString() == QLatin1String("1");
            // The 0 or 1 is dropped from the text so that only the row's background is drawn under
            // the box.
            o.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
            QStyleOptionButton box;
            // Centres a 14 by 14 box in the cell: with the centre at (50, 10) its corner lands at
            // (43, 3).
            box.rect = QRect(o.rect.center() - QPoint(7, 7), QSize(14, 14));
            box.state = QStyle::State_Enabled | (marcado ? QStyle::State_On : QStyle::State_Off);
            style->drawControl(QStyle::CE_CheckBox, &box, p);
            return;
        }
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    }

private:
    TDBGrid* grid_;
    const bool* multi_;
    const QString* ativo_;
};

QToolButton* botao(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    return b;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TPesquisaColunas(parent, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    B_Localiza = B_Busca;
    // The cast is unchecked: it relies on the base class having installed a box layout. The two
    // panels go in at positions 1 and 2, so the selection panel sits right after the active one.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    pnlAtivo = new QFrame(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    ativo->addStretch();
    layout->insertWidget(1, pnlAtivo);
    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* multi = new QHBoxLayout(pnlMultiplasSelecao);
    btnSelecionarTodos = botao(pnlMultiplasSelecao, "btnSelecionarTodos", QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos = botao(pnlMultiplasSelecao, "btnDesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao = botao(pnlMultiplasSelecao, "btnInverterSelecao", QStringLiteral("Inverter Seleção"));
    multi->addWidget(btnSelecionarTodos);
    multi->addWidget(btnDesmarcarTodos);
    multi->addWidget(btnInverterSelecao);
    multi->addStretch();
    layout->insertWidget(2, pnlMultiplasSelecao);
    DBGrid1->setItemDelegate(new TDesenhoLinhas(DBGrid1, &parametrosPesquisa.utilizaMultiplasSelecao, &campoAtivo_));

    // Uses clicked, which setChecked does not emit, so FocoInicial can preset both boxes without
    // starting a search for each.
    connect(chkAtivos, &QCheckBox::clicked, this, Guarded([this] { BuscaClick(); }));
    connect(chkInativos, &QCheckBox::clicked, this, Guarded([this] { BuscaClick(); }));
    connect(btnSelecionarTodos, &QToolButton::clicked, this, Guarded([this] { Seleciona(1); }));
    connect(btnDesmarcarTodos, &QToolButton::clicked, this, Guarded([this] { Seleciona(0); }));
    connect(btnInverterSelecao, &QToolButton::clicked, this, Guarded([this] { Seleciona(-1); }));
    // A double click ticks the row first (the base's double click then presses OK).
    disconnect(DBGrid1, &QAbstractItemView::doubleClicked, this, nullptr);
    // The tick has to be posted before OK, because Open collects the ticked rows once the dialog
    // has closed.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this](const QModelIndex& index) {
                if (parametrosPesquisa.utilizaMultiplasSelecao)
                    Marca(index.row());
                B_OKClick();
            }));
    resize(760, 480);
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

QStringList TF_PesquisaGlobal5Report::Operadores() const
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

// Assigns over the existing members, so the pointers held by the grid's delegate stay valid.
void TF_PesquisaGlobal5Report::Reinicia()
{
    parametrosPesquisa = TParametrosPesquisa();
    campoAtivo_.clear();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<QStringList> resultado;
    try {
        // A reference, not a copy: it must not be read after Reinicia, which puts the defaults
        // back into the same object.
        const TParametrosPesquisa& p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        // The flag column is the one the caller named; failing that, ATIVO is assumed when the
        // query text contains that word in any case. CondicoesAdicionais puts this name into the
        // SQL as text, so it goes through VerificaIdentificador first.
        campoAtivo_ = p.nomeCampoAtivo;
        if (campoAtivo_.isEmpty() && p.Sql.toUpper().contains(QStringLiteral("ATIVO")))
            campoAtivo_ = QStringLiteral("ATIVO");
        if (!campoAtivo_.isEmpty())
            VerificaIdentificador(campoAtivo_);
        // Hiding the boxes does not turn the filter off: their checked state still counts, and
        // FocoInicial leaves only Ativos ticked.
        pnlAtivo->setVisible(painelAtivo());
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);

        Query->Close();
        Query->CachedUpdates = true;  // ticking a row never writes to the database
        // Wrapping the caller's query as T lets added conditions use its output column names,
        // aliases included.
        Query->SetSQL({QStringLiteral("SELECT T.*  FROM ("), p.Sql, QStringLiteral(") T "), QStringLiteral("/* Clausula WHERE */"),
                       QStringLiteral("/* Clausula ORDER BY */")});
        AbreQuery();
        // Without multi-selection the SEL column has no place in the grid.
        const QStringList campos = Query->FieldNames();
        ComboBox1->clear();
        for (const QString& c : campos)
            if (c.compare(campoAtivo_, Qt::CaseInsensitive) != 0 && c.compare(QLatin1String("SEL"), Qt::CaseInsensitive) != 0)
                ComboBox1->addItem(c);
        // Counts only the columns other than SEL, so SEL does not use up one of the nine places. A
        // multi-selection query with SEL and 12 more columns shows SEL and the first nine, and
        // hides the last three.
        int dados = 0;
        for (int i = 0; i < campos.size(); ++i) {
            const bool sel = campos[i].compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0;
            const bool visivel = sel ? multi : dados++ < 9;
            DBGrid1->setColumnHidden(i, !visivel);
        }
        if (ComboBox1->count() <= 3)
            DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        else
            DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        // DefaultField counts the entries of this list, without SEL and the flag column. With SEL,
        // CODIGO, NOME and ATIVO, the default 2 gives index 1, which is NOME.
        ComboBox1->setCurrentIndex(qBound(0, p.DefaultField - 1, ComboBox1->count() - 1));
        ComboBox2->clear();
        ComboBox2->addItems(Operadores());
        // The default 3 gives index 2, "Contendo". Positions beyond either end are pulled back to
        // the nearest operator.
        ComboBox2->setCurrentIndex(qBound(0, p.DefaultOperator - 1, ComboBox2->count() - 1));

        fechouComUmaLinha_ = false;
        FocoInicial(p.Style);
        // FocoInicial has already searched; when that found exactly one row the dialog is never
        // shown and the row counts as chosen.
        const bool ok = fechouComUmaLinha_ || ShowModal(*this) == mrOk;
        if (ok && Query->Active()) {
            Query->CheckBrowseMode();
            resultado = std::make_unique<QStringList>();
            const auto linha = [&] {
                for (int i = 0; i < Query->FieldCount(); ++i)
                    resultado->append(Query->Fields(i)->AsString());
            };
            // With several rows, the answer is one value per ticked row: for (1, 10, A), (0, 20,
            // B), (1, 30, C) and ResultField 1 it is 10 and 30, and with no tick it is an empty
            // list, not null. A single row, or a search without multi-selection, answers every
            // column of the current row instead, SEL included.
            if (multi && Query->RecordCount() > 1) {
                const int atual = Query->RecNo();
                for (Query->First(); !Query->Eof(); Query->Next()) {
                    if (Query->FieldByName(QStringLiteral("SEL")).AsInteger() == 1 && p.ResultField >= 0 &&
                        p.ResultField < Query->FieldCount())
                        resultado->append(Query->Fields(p.ResultField)->AsString());
                    if (Query->RecNo() == Query->RecordCount())
                        break;
                }
                Query->SetRecNo(atual);
            } else if (!Query->IsEmpty()) {
                linha();
            }
        }
    } catch (const EAbort&) {
        // An abort answers null like a cancel, with no message.
        resultado.reset();
    } catch (const std::exception& e) {
        // A failure of the caller's query is no cancel: the user is told what went wrong.
        resultado.reset();
        HandleException(e);
    }
    // Reached after success, cancel and both handlers alike, so the next caller starts from the
    // defaults.
    Reinicia();
    Query->Close();
    return resultado;
}

// Ignores the style: it always searches at once. The boxes are set first because BuscaClick
// refuses to run with neither ticked.
void TF_PesquisaGlobal5Report::FocoInicial(pgStyle)
{
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Tells AposPesquisa that no modal loop is running yet. The local guard clears it even if the
    // search throws.
    abrindo_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{abrindo_};
    BuscaClick();
}

// Both boxes ticked means no restriction, the same as having no flag column. Each condition starts
// with AND, as in " AND ATIVO = 1 ", so it can only follow another condition.
QStringList TF_PesquisaGlobal5Report::CondicoesAdicionais() const
{
    if (!painelAtivo())
        return {};
    if (chkAtivos->isChecked() && !chkInativos->isChecked())
        return {QStringLiteral(" AND ") + campoAtivo_ + QStringLiteral(" = 1 ")};
    if (chkInativos->isChecked() && !chkAtivos->isChecked())
        return {QStringLiteral(" AND ") + campoAtivo_ + QStringLiteral(" = 0 ")};
    return {};
}

void TF_PesquisaGlobal5Report::BuscaClick()
{
    // Unticking the last box leaves the previous rows in the grid, since the search stops here.
    if (painelAtivo() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), mtInformation, mbOK);
        return;
    }
    Query->CheckBrowseMode();
    TPesquisaColunas::BuscaClick();
}

void TF_PesquisaGlobal5Report::AposPesquisa()
{
    if (Query->RecordCount() == 1) {
        // While opening there is no shown dialog to accept, so the single row is only noted for
        // Open; later searches press OK directly.
        if (abrindo_)
            fechouComUmaLinha_ = true;
        else
            B_OKClick();
    } else if (Query->RecordCount() > 1) {
        Query->First();
    }
}

void TF_PesquisaGlobal5Report::B_CancelaClick()
{
    TPesquisaColunas::B_CancelaClick();
}

// Takes the grid's 0-based row, while record numbers start at 1: row 4 is record 5. Rows outside
// the result are ignored.
void TF_PesquisaGlobal5Report::Marca(int linha)
{
    if (!Query->Active() || linha < 0 || linha >= Query->RecordCount())
        return;
    // A double click picks the row: it ends ticked, whether it was ticked before or not.
    Query->SetRecNo(linha + 1);
    if (Query->FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
        return;
    Query->Edit();
    Query->FieldByName(QStringLiteral("SEL")).SetAsInteger(1);
    Query->Post();
}

// Inverting turns 1, 0, 1 into 0, 1, 0; any value other than 1 counts as unticked and becomes 1.
void TF_PesquisaGlobal5Report::Seleciona(int modo)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    const int atual = Query->RecNo();
    for (int r = 1; r <= Query->RecordCount(); ++r) {
        Query->SetRecNo(r);
        Query->Edit();
        TField& sel = Query->FieldByName(QStringLiteral("SEL"));
        sel.SetAsInteger(modo == 1 ? 1 : modo == 0 ? 0 : (sel.AsInteger() == 1 ? 0 : 1));
        Query->Post();
    }
    // The loop moved the query through every record, so the user's row is made current again.
    Query->SetRecNo(atual);
}
