/*
 * Lists the electronic payments in an upper grid and the titles of the current one in a lower
 * grid, and passes the send and layout commands to callbacks. The cursor of Q_Lista is the one
 * record of which payment is current: a click in the grid moves it, the getters read through it
 * and AtualizaTitulos refills the lower grid from it. A changed filter runs AbreLista, which
 * reopens the query and puts the cursor back where it can. The widgets may be built by the
 * constructor or later, on the first call that needs them.
 */
#include "host/forms/U_Enviar_Pagamento_Banco.h"

#include "host/forms/ConsultaForm.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStringList>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The grid's payments: bank and its name, layout, state in words, number of rows and total.
const char* const kSqlLista =
    "/*PRG #7326*/\n"
    "SELECT P.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, C.CODIGO_BANCO, B.NOME NOME_BANCO, B.LEIAUTE_PAGFOR,\n"
    "       P.DATA_PAGAMENTO, DECODE(P.SITUACAO, 'A', 'Aberto', 'E', 'Enviado', P.SITUACAO) SITUACAO_TEXTO,\n"
    "       P.SITUACAO, P.NOME_ARQUIVO, P.DESCRICAO,\n"
    "       (SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO)\n"
    "     + (SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X WHERE X.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO) QTDE_TITULOS,\n"
    "       NVL((SELECT SUM(NVL(M.VALOR, T.VALOR)) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "              JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\n"
    "              LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
    "             WHERE I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO), 0)\n"
    "     + NVL((SELECT SUM(X.VALOR) FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X WHERE X.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO), 0) VALOR_TOTAL\n"
    "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO P\n"
    "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
    " WHERE (:SITUACAO = '*' OR P.SITUACAO = :SITUACAO)\n"
    "   AND TRUNC(P.DATA_PAGAMENTO) BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)\n"
    " ORDER BY P.SEQUENCIAL_PAGAMENTO";

// One grid column: the field to look up, its heading and its display format. The texts are read as
// UTF-8 because the headings carry accents; an empty format sets none.
struct TColunaGrade {
    const char* nome;
    const char* titulo;
    const char* formato;
};

// Left-to-right order of the payments grid. Each name must match a column or alias of kSqlLista;
// the raw SITUACAO stays out of the grid, which shows the worded SITUACAO_TEXTO.
const TColunaGrade kGrade[] = {
    {"SEQUENCIAL_PAGAMENTO", "Pagamento", ""},
    {"CODIGO_BANCO", "Banco", ""},
    {"NOME_BANCO", "Nome do banco", ""},
    {"LEIAUTE_PAGFOR", "Leiaute", ""},
    {"DATA_PAGAMENTO", "Data pagamento", "dd/mm/yyyy"},
    {"SITUACAO_TEXTO", "Situação", ""},
    {"QTDE_TITULOS", "Títulos", ""},
    {"VALOR_TOTAL", "Total", "#,##0.00"},
    {"NOME_ARQUIVO", "Arquivo", ""},
    {"DESCRICAO", "Descrição", ""},
};

// Same scheme for the lower grid, with the names taken from the result of SQLArquivo.
const TColunaGrade kGradeTitulos[] = {
    {"NUMERO_TITULO", "Título", ""},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", ""},
    {"MODALIDADE_PAGAMENTO", "Modalidade", ""},
    {"DESCRICAO_MODALIDADE", "Descrição da modalidade", ""},
    {"DATA_VENCIMENTO_SEM_FORMATO", "Vencimento", "dd/mm/yyyy"},
    {"VALOR_BRUTO", "Valor", "#,##0.00"},
};

// N is deduced from the table, so a column added to kGrade or kGradeTitulos needs no count to be
// updated. Both callers run this right after Open, when the result's fields are there to be
// labelled.
template <std::size_t N>
void rotula(TQuery& q, TDataSetModel& modelo, const TColunaGrade (&colunas)[N])
{
    QStringList nomes;
    for (const TColunaGrade& c : colunas) {
        nomes << QLatin1String(c.nome);
        // A field absent from the result is skipped for heading and format, but its name still
        // goes to SetColumns.
        if (TField* f = q.FindField(QLatin1String(c.nome))) {
            f->DisplayLabel = QString::fromUtf8(c.titulo);
            f->DisplayFormat = QString::fromUtf8(c.formato);
        }
    }
    modelo.SetColumns(nomes);
}

// Read-only grid that selects one whole row at a time, to match a query cursor that stands on one
// record.
QTableView* novaGrade(QWidget* parent, TDataSetModel* modelo)
{
    auto* g = new QTableView(parent);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    // Row height follows the font: a font 16 pixels high gives rows of 24.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QToolButton* botaoTela(QWidget* parent, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(parent);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(28);
    return b;
}

// Enter on the payments grid sends the current payment.
class TEnterEnvia : public QObject {
public:
    // The parent owns the filter, so it goes away together with the grid it watches.
    TEnterEnvia(QObject* parent, std::function<void()> envia) : QObject(parent), envia_(std::move(envia)) {}

protected:
    // Key_Return is the main key and Key_Enter the keypad one. Returning true consumes the press,
    // so the grid does not act on it as well; other events take the normal path.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                envia_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> envia_;
};

}  // namespace

// Both queries are created even without a screen, so PagamentoSelecionado can be called before any
// widget exists and answers 0 while Q_Lista is closed.
TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(QWidget* parent, const QString& databaseName, Tela tela)
    : QDialog(parent), TEnvioPagamentoBanco(databaseName), databaseName_(databaseName)
{
    Q_Lista = NovaConsultaForm(this, databaseName, QString::fromUtf8(kSqlLista));
    Q_Titulos = NovaConsultaForm(this, databaseName, SQLArquivo);
    setWindowTitle(QStringLiteral("Enviar Pagamento ao Banco"));
    if (tela == ComTela)
        MontaTela();
}

// A null Grade is the mark that the screen is not built yet. MontaTela sets it, so repeated calls
// build the widgets once.
void TF_Enviar_Pagamento_Banco::GaranteTela()
{
    if (!Grade)
        MontaTela();
}

void TF_Enviar_Pagamento_Banco::MontaTela()
{
    resize(1100, 680);
    modelo_ = new TDataSetModel(Q_Lista, this);
    modeloTitulos_ = new TDataSetModel(Q_Titulos, this);
    Grade = novaGrade(this, modelo_);
    Grade->setObjectName(QStringLiteral("Grade"));
    GradeTitulos = novaGrade(this, modeloTitulos_);
    GradeTitulos->setObjectName(QStringLiteral("GradeTitulos"));
    // Click focus keeps this grid out of the Tab order, so the keyboard stays with the payments
    // grid, where Enter sends.
    GradeTitulos->setFocusPolicy(Qt::ClickFocus);

    C_Situacao = new QComboBox(this);
    // The item data is what AbreLista binds to :SITUACAO. The asterisk satisfies the first half of
    // the SQL condition and lets every state through; A and E are compared with the column.
    C_Situacao->addItem(QStringLiteral("Todos"), QStringLiteral("*"));
    C_Situacao->addItem(QStringLiteral("Abertos"), QStringLiteral("A"));
    C_Situacao->addItem(QStringLiteral("Enviados"), QStringLiteral("E"));
    CB_Periodo = new QCheckBox(QStringLiteral("&Período de"), this);
    const QDate hoje = QDate::currentDate();
    E_DataInicial = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    // Last day of the month, reached as the first of the next month minus one day: 1 February 2024
    // becomes 1 March, then 29 February.
    E_DataFinal = new QDateEdit(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1), this);
    for (QDateEdit* e : {E_DataInicial, E_DataFinal}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The dates stay disabled until the period box is ticked; until then AbreLista ignores
        // them.
        e->setEnabled(false);
    }
    B_Atualizar = botaoTela(this, QStringLiteral("Atuali&zar"), QStringLiteral("Ler de novo os pagamentos (F5)"));

    E_Pasta = new QLineEdit(this);
    E_Pasta->setPlaceholderText(QStringLiteral("Diretório de remessa da conta"));
    B_Pasta = botaoTela(this, QStringLiteral("Esco&lher..."), QStringLiteral("Escolher a pasta onde o arquivo é gravado"));
    B_AbrirPasta = botaoTela(this, QStringLiteral("Abrir pasta"), QStringLiteral("Abrir a pasta do arquivo gerado"));
    // Hidden until DefineArquivoEnviado receives a path, as there is no folder to open before
    // that.
    B_AbrirPasta->setVisible(false);
    B_Enviar = botaoTela(this, QStringLiteral("&Enviar ao banco"), QStringLiteral("Gerar o arquivo de remessa do pagamento selecionado (Enter)"));
    B_Leiaute = botaoTela(this, QStringLiteral("Mudar lei&aute..."), QStringLiteral("Mudar o leiaute de pagamento do banco selecionado"));
    QFont negrito = B_Enviar->font();
    negrito.setBold(true);
    B_Enviar->setFont(negrito);

    auto* rotuloSituacao = new QLabel(QStringLiteral("&Situação"), this);
    rotuloSituacao->setBuddy(C_Situacao);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(rotuloSituacao);
    filtros->addWidget(C_Situacao);
    filtros->addSpacing(16);
    filtros->addWidget(CB_Periodo);
    filtros->addWidget(E_DataInicial);
    filtros->addWidget(new QLabel(QStringLiteral("a"), this));
    filtros->addWidget(E_DataFinal);
    filtros->addSpacing(16);
    filtros->addWidget(B_Atualizar);
    filtros->addStretch();
    filtros->addWidget(B_Leiaute);
    filtros->addWidget(B_Enviar);

    auto* rotuloPasta = new QLabel(QStringLiteral("Pasta de saída"), this);
    rotuloPasta->setBuddy(E_Pasta);
    auto* pasta = new QHBoxLayout;
    pasta->addWidget(rotuloPasta);
    pasta->addWidget(E_Pasta, 1);
    pasta->addWidget(B_Pasta);
    pasta->addWidget(B_AbrirPasta);

    L_Titulos = new QLabel(QStringLiteral("Títulos do pagamento"), this);
    auto* baixo = new QWidget(this);
    auto* baixoLayout = new QVBoxLayout(baixo);
    baixoLayout->setContentsMargins(0, 0, 0, 0);
    baixoLayout->addWidget(L_Titulos);
    baixoLayout->addWidget(GradeTitulos, 1);
    auto* divisao = new QSplitter(Qt::Vertical, this);
    divisao->addWidget(Grade);
    divisao->addWidget(baixo);
    // Extra height is shared 3 to 2 in favour of the payments.
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(divisao, 1);
    layout->addLayout(pasta);

    // Enter, double click and the button share this one path. OnEnviar is looked up at the moment
    // of use, so it may be assigned after the screen is built; while it is empty the command does
    // nothing.
    auto enviar = [this] {
        if (OnEnviar)
            OnEnviar();
    };
    Grade->installEventFilter(new TEnterEnvia(Grade, enviar));
    connect(Grade, &QTableView::doubleClicked, this, enviar);
    connect(B_Enviar, &QToolButton::clicked, this, enviar);
    connect(B_Leiaute, &QToolButton::clicked, this, [this] {
        if (OnLeiaute)
            OnLeiaute();
    });
    // Slots that run queries are wrapped in Guarded, since Qt does not support an exception
    // leaving a slot.
    connect(B_Atualizar, &QToolButton::clicked, this, Guarded([this] { AbreLista(); }));
    // Connected after the items were added: the first addItem moves the index from -1 to 0 and
    // would otherwise open the list during construction.
    connect(C_Situacao, &QComboBox::currentIndexChanged, this, Guarded([this] { AbreLista(); }));
    connect(CB_Periodo, &QCheckBox::toggled, this, Guarded([this](bool marcado) {
        E_DataInicial->setEnabled(marcado);
        E_DataFinal->setEnabled(marcado);
        AbreLista();
    }));
    connect(E_DataInicial, &QDateEdit::dateChanged, this, Guarded([this] { AbreLista(); }));
    connect(E_DataFinal, &QDateEdit::dateChanged, this, Guarded([this] { AbreLista(); }));
    connect(B_Pasta, &QToolButton::clicked, this, [this] {
        const QString escolhida = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta de saída"), PastaSaida());
        // An empty answer means the clerk cancelled, and the folder already typed is kept.
        if (!escolhida.isEmpty())
            DefinePastaSaida(escolhida);
    });
    connect(B_AbrirPasta, &QToolButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivoEnviado_).absolutePath()));
    });
    // The selection model is created by setModel, so this connection must come after novaGrade,
    // and giving the grid another model later would lose it.
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this](const QModelIndex& atual) {
        // Grid rows count from 0 and RecNo from 1, so row 4 is record 5. The comparison avoids
        // moving a cursor that is already there, as after the Locate in SelecionaPagamento.
        if (atual.isValid() && atual.row() != Q_Lista->RecNo() - 1)
            Q_Lista->SetRecNo(atual.row() + 1);
        AtualizaTitulos();
    }));
}

void TF_Enviar_Pagamento_Banco::AbreLista()
{
    GaranteTela();
    // Taken before Close, because a closed query reports 0 and the clerk's place in the list would
    // be lost.
    const int atual = PagamentoSelecionado();
    Q_Lista->Close();
    Q_Lista->ParamByName(QStringLiteral("SITUACAO")).SetAsString(C_Situacao->currentData().toString());
    const bool periodo = CB_Periodo->isChecked();
    // Without a period the SQL keeps its BETWEEN and gets limits wide enough to act as none. With
    // one, TRUNC on both sides makes the first and last day count in full.
    Q_Lista->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(periodo ? E_DataInicial->date() : QDate(1900, 1, 1));
    Q_Lista->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(periodo ? E_DataFinal->date() : QDate(9999, 12, 31));
    Q_Lista->Open();
    rotula(*Q_Lista, *modelo_, kGrade);
    Grade->resizeColumnsToContents();
    // The earlier payment is kept if it still passes the filter. If payment 120 is open and the
    // filter changes to "Enviados", Locate fails and the record under the cursor is selected
    // instead; an empty list only clears the lower part.
    if (atual > 0 && Q_Lista->Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), atual))
        SelecionaPagamento(atual);
    else if (!Q_Lista->IsEmpty())
        SelecionaPagamento(Q_Lista->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger());
    else
        AtualizaTitulos();
}

// Returns 0 for a closed or empty list, and the other methods treat 0 as no payment.
int TF_Enviar_Pagamento_Banco::PagamentoSelecionado() const
{
    if (!Q_Lista->Active() || Q_Lista->IsEmpty())
        return 0;
    return Q_Lista->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger();
}

int TF_Enviar_Pagamento_Banco::BancoSelecionado() const
{
    // The test comes first so that the field is not read from a closed or empty query; the result
    // is then 0.
    return PagamentoSelecionado() ? Q_Lista->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger() : 0;
}

QString TF_Enviar_Pagamento_Banco::LeiauteSelecionado() const
{
    return PagamentoSelecionado() ? Q_Lista->FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString() : QString();
}

// Moves the query cursor first and the grid after it, so the row-change slot finds both in step. A
// payment outside the current filter leaves the grid selection as it was.
void TF_Enviar_Pagamento_Banco::SelecionaPagamento(int sequencialPagamento)
{
    GaranteTela();
    if (!Q_Lista->Active() || !Q_Lista->Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), sequencialPagamento))
        return;
    const int linha = Q_Lista->RecNo() - 1;
    Grade->selectionModel()->setCurrentIndex(modelo_->index(linha, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Grade->scrollTo(modelo_->index(linha, 0));
    // Called directly because currentRowChanged fires only when the row changes; the titles must
    // also be reread when the same row stays current.
    AtualizaTitulos();
}

// Uses the widgets without calling GaranteTela, so the screen must exist already; AbreLista and
// SelecionaPagamento see to that. Closing the query first means that titles of the previous
// payment do not remain when there is no current one.
void TF_Enviar_Pagamento_Banco::AtualizaTitulos()
{
    Q_Titulos->Close();
    const int pagamento = PagamentoSelecionado();
    B_Enviar->setEnabled(pagamento > 0);
    B_Leiaute->setEnabled(pagamento > 0);
    if (pagamento == 0) {
        L_Titulos->setText(QStringLiteral("Nenhum pagamento na lista"));
        return;
    }
    Q_Titulos->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(pagamento);
    // Bound only if the SQL has this parameter. The date goes as ISO text, such as 2024-03-05.
    if (TParam* data = Q_Titulos->Params.FindParam(QStringLiteral("DATA_PAGAMENTO")))
        data->SetAsString(Q_Lista->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate().toString(Qt::ISODate));
    Q_Titulos->Open();
    rotula(*Q_Titulos, *modeloTitulos_, kGradeTitulos);
    GradeTitulos->resizeColumnsToContents();
    L_Titulos->setText(QStringLiteral("Títulos do pagamento %1 (%2)").arg(pagamento).arg(Q_Titulos->RecordCount()));
}

// Gives an empty string while there is no screen; being const, it does not build one.
QString TF_Enviar_Pagamento_Banco::PastaSaida() const { return E_Pasta ? E_Pasta->text().trimmed() : QString(); }

void TF_Enviar_Pagamento_Banco::DefinePastaSaida(const QString& pasta)
{
    GaranteTela();
    E_Pasta->setText(QDir::toNativeSeparators(pasta));
}

// An empty path hides the folder button again and clears its hint.
void TF_Enviar_Pagamento_Banco::DefineArquivoEnviado(const QString& caminho)
{
    GaranteTela();
    arquivoEnviado_ = caminho;
    B_AbrirPasta->setVisible(!caminho.isEmpty());
    B_AbrirPasta->setToolTip(caminho.isEmpty() ? QString() : QStringLiteral("Abrir a pasta de %1").arg(caminho));
}

// Asks only when the state is E; any other state goes ahead without a question. It reads
// Q_Pagamento and not the list, so that query must already be open on the payment about to be
// sent.
bool TF_Enviar_Pagamento_Banco::ConfirmaReenvio()
{
    if (Q_Pagamento->FieldByName(QStringLiteral("SITUACAO")).AsString() != u"E")
        return true;
    const QString nome = Q_Pagamento->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed();
    // The extension is added to the recorded name for display; without a name, the message says
    // that none was recorded.
    const QString arquivo = nome.isEmpty() ? QStringLiteral("(sem nome registrado)") : nome + ExtensaoArquivo();
    const QString texto = QStringLiteral("O pagamento %1 já foi enviado ao banco no arquivo %2.\n"
                                         "Deseja gerar um novo arquivo e enviá-lo novamente?")
                              .arg(Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger())
                              .arg(arquivo);
    // No is the default button, so a hasty Enter does not send the payment twice. Closing the
    // message without choosing Yes also counts as a refusal.
    return MessageDlg(texto, mtConfirmation, mbYesNo, 0, mbNo) == mrYes;
}

// The widgets, layouts and grid models hang from the dialog as Qt children and are deleted with
// it.
TF_Enviar_Pagamento_Banco::~TF_Enviar_Pagamento_Banco() = default;

TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Confirmação de Senha"));
}

TF_Enviar_Pagamento_Banco_Senha::~TF_Enviar_Pagamento_Banco_Senha() = default;
