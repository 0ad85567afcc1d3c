/*
 * Converts the titles gathered in WORK_RECEBIMENTO into new titles of the same client. The origin
 * grid reads the work rows; the destination grid edits a cached dataset that starts empty, so new
 * titles live in memory while the user adds, changes and removes them. LiquidaPorConversao is the
 * way in: it checks the client, calls Prepara and then shows the form modally. Every change of
 * either grid recalculates the totals and the notice about fine and interest. B_OKClick accepts
 * the totals and writes everything in one transaction, while cancelling drops the pending rows and
 * clears the work rows.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Conversao.h"

#include "framework/C_DetailGridComum.h"

#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/settlement/GradeLiquidacao.h"
#include "receivables/settlement/LiquidacaoCheque.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "shared/CicloTituloReceber.h"
#include "shared/U_KORVU.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parent owns the returned button. The name becomes the Qt object name, by which findChild and
// style sheets can reach the widget.
QToolButton* botaoConversao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

QLabel* rotuloConversaoDialogo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

// Columns of TITULO_RECEBER that are written back. The constructor splits this text at the commas
// and uses each piece both as column name and as parameter name, so an entry has to be a bare
// column that the destination query also returns. Fields of the joined tables stay out: they are
// for display.
const char* const kColunasTituloDestino =
    "SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR,"
    " NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_REPRESENTANTE,"
    " CODIGO_EMPRESA, NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA_ORIGEM, CODIGO_INDICE, CODIGO_BANCO, OBSERVACAO,"
    " SITUACAO, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA";

}  // namespace

// Builds the two grids, their queries and the statements that will write the new titles. No query
// is opened here; that waits for Prepara, which has the settlement's data.
TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    // A title of its own, apart from the new-title dialog it opens.
    setWindowTitle(QStringLiteral("Conversão de Títulos"));
    auto* layout = new QVBoxLayout(Panel_Client);
    QFont negrito = font();
    negrito.setBold(true);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    lbCliente = rotuloConversaoDialogo(this, "lbCliente");
    lbCliente->setFont(negrito);
    cabecalho->addWidget(lbCliente, 1);
    layout->addLayout(cabecalho);

    auto* origem = new QGroupBox(QStringLiteral("Origem"), this);
    origem->setObjectName(QStringLiteral("GroupBox1"));
    auto* ol = new QVBoxLayout(origem);
    DBGrid1 = new TDBGrid(origem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ol->addWidget(DBGrid1);
    auto* ob = new QHBoxLayout;
    b_exclui_origem = botaoConversao(origem, "b_exclui_origem", QStringLiteral("E&xclui"));
    DBText1 = rotuloConversaoDialogo(origem, "DBText1");
    DBText1->setFont(negrito);
    ob->addWidget(b_exclui_origem);
    ob->addStretch();
    ob->addWidget(new QLabel(QStringLiteral("Total"), origem));
    ob->addWidget(DBText1);
    ol->addLayout(ob);
    lbEncargos = rotuloConversaoDialogo(origem, "lbEncargos");
    lbEncargos->setWordWrap(true);
    ol->addWidget(lbEncargos);
    layout->addWidget(origem, 1);

    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    destino->setObjectName(QStringLiteral("GroupBox2"));
    auto* dl = new QVBoxLayout(destino);
    DBGrid2 = new TDBGrid(destino);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    dl->addWidget(DBGrid2);
    auto* db = new QHBoxLayout;
    b_adiciona = botaoConversao(destino, "b_adiciona", QStringLiteral("&Adiciona"));
    b_modifica = botaoConversao(destino, "b_modifica", QStringLiteral("&Modifica"));
    b_exclui = botaoConversao(destino, "b_exclui", QStringLiteral("&Exclui"));
    B_Imprime = botaoConversao(destino, "B_Imprime", QStringLiteral("Im&prime"));
    lbTotalTitulo = rotuloConversaoDialogo(destino, "lbTotalTitulo");
    lbTotalTitulo->setFont(negrito);
    lbTotalTitulo->setText(QStringLiteral("0,00"));
    for (QToolButton* b : {b_adiciona, b_modifica, b_exclui, B_Imprime})
        db->addWidget(b);
    db->addStretch();
    db->addWidget(new QLabel(QStringLiteral("Total"), destino));
    db->addWidget(lbTotalTitulo);
    dl->addLayout(db);
    layout->addWidget(destino, 1);

    Q_Recebimento_Titulo = new TQuery(this);
    Q_Recebimento_Titulo->setObjectName(QStringLiteral("Q_Recebimento_Titulo"));
    // The inner join leaves out a work row whose title does not exist, while the left joins keep
    // titles without species or client. The key as second sort column gives titles with the same
    // number a steady order.
    Q_Recebimento_Titulo->SetSQLText(QStringLiteral(
        "/*PRG# 8003*/ SELECT T.CODIGO_EMPRESA, W.SEQUENCIAL_TITULO_RECEBER, E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO,"
        " W.VALOR_BRUTO, T.CODIGO_CLIENTE, T.CODIGO_INDICE, W.DATA, T.CODIGO_EMPENHO, T.CODIGO_REPRESENTANTE, T.ID_ESPECIE_COBRANCA,"
        " C.RAZAO_SOCIAL"
        " FROM WORK_RECEBIMENTO W JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
        " LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1 ORDER BY T.NUMERO_TITULO, W.SEQUENCIAL_TITULO_RECEBER"));

    Q_Titulo_Destino = new TQuery(this);
    Q_Titulo_Destino->setObjectName(QStringLiteral("Q_Titulo_Destino"));
    // The key -1 is there to match no title: the query opens empty and supplies the columns of a
    // title plus the descriptions shown beside its codes.
    Q_Titulo_Destino->SetSQLText(QStringLiteral(
        "/*PRG# 8003*/ SELECT T.*, S.CODIGO_ESPECIE, S.DESCRICAO DESCRICAO_ESPECIE_TITULO,"
        " SUBSTR(R.RAZAO_SOCIAL, 1, 40) RAZAO_SOCIAL_REPRESENTANTE, P.DESCRICAO DESCRICAO_EMPENHO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,"
        " I.DESCRICAO DESCRICAO_INDICE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, O.DESCRICAO DESCRICAO_ESPECIE_COBRANCA"
        " FROM KORVU_FIN.TITULO_RECEBER T"
        " LEFT JOIN KORVU_FIN.ESPECIE_TITULO S ON S.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " LEFT JOIN KORVU_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"
        " LEFT JOIN KORVU_GER.EMPENHO P ON P.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
        " LEFT JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA O ON O.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = -1"));
    // Cached updates hold inserts, edits and deletions in memory until ApplyUpdates, which lets
    // the new titles be written together with the conversion.
    Q_Titulo_Destino->CachedUpdates = true;
    Upd_Titulo_Destino = new TUpdateSQL(Q_Titulo_Destino);
    Upd_Titulo_Destino->setObjectName(QStringLiteral("Upd_Titulo_Destino"));
    const QString colunas = QString::fromLatin1(kColunasTituloDestino);
    QStringList valores, atribuicoes;
    // Turns the column list into the two halves of the SQL. " NUMERO_TITULO" is trimmed and gives
    // ":NUMERO_TITULO" for the INSERT and "NUMERO_TITULO = :NUMERO_TITULO" for the UPDATE. The
    // trim matters, since a leading blank would end up between the colon and the name.
    for (const QString& c : colunas.split(u',')) {
        const QString nome = c.trimmed();
        valores << QStringLiteral(":%1").arg(nome);
        // The key identifies the row in the WHERE clause, so it is not among the assignments of
        // the UPDATE.
        if (nome != u"SEQUENCIAL_TITULO_RECEBER")
            atribuicoes << QStringLiteral("%1 = :%1").arg(nome);
    }
    Upd_Titulo_Destino->InsertSQL = QStringList{
        QStringLiteral("/*PRG# 8003*/ INSERT INTO KORVU_FIN.TITULO_RECEBER (%1) VALUES (%2)").arg(colunas, valores.join(QStringLiteral(", ")))};
    Upd_Titulo_Destino->ModifySQL = QStringList{QStringLiteral("/*PRG# 8003*/ UPDATE KORVU_FIN.TITULO_RECEBER SET %1"
                                                               " WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER")
                                                    .arg(atribuicoes.join(QStringLiteral(", ")))};
    Upd_Titulo_Destino->DeleteSQL = QStringList{
        QStringLiteral("/*PRG# 8003*/ DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER")};
    Q_Titulo_Destino->UpdateObject = Upd_Titulo_Destino;
    CicloTituloReceber::Instala(*Upd_Titulo_Destino);
    // The amount still to be covered is worked out before the row exists, because Total_Titulo
    // walks the cursor over the dataset. With origins of 1.000,00 and new titles of 600,00,
    // destinoDepoisInserir then proposes 400,00.
    Q_Titulo_Destino->BeforeInsert = [this](TDataSet*) {
        valor_novo_titulo = TotalOrigem() - Total_Titulo();
    };
    Q_Titulo_Destino->AfterInsert = [this](TDataSet*) { destinoDepoisInserir(); };

    F_Detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(this);

    // Exceptions must not escape from a slot into Qt's event loop, so each handler is wrapped in
    // Guarded.
    connect(b_exclui_origem, &QToolButton::clicked, this, Guarded([this] { b_exclui_origemClick(); }));
    connect(b_adiciona, &QToolButton::clicked, this, Guarded([this] { b_adicionaClick(); }));
    connect(b_modifica, &QToolButton::clicked, this, Guarded([this] { b_modificaClick(); }));
    // A double click does not pass through the button's enabled state, which is one reason why
    // b_modificaClick tests for an empty dataset itself.
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, Guarded([this] { b_excluiClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { B_ImprimeClick(); }));
    resize(820, 600);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() = default;

// Has to run before the form is shown: it keeps the settlement's parameters and opens both
// datasets. The origin comes first, as the header label is read from it, and Total_Titulo comes
// last, when both totals can be known.
void TF_Recebimento_Titulo_Conversao::Prepara(int filialBaixa, int tipo, const QDate& data, bool modoDevolucao)
{
    filial = filialBaixa;
    tipoBaixa = tipo;
    dataBaixa = data;
    devolucao = modoDevolucao;
    reabreOrigem();
    // The first origin row is enough for the client's name, since LiquidaPorConversao refuses work
    // rows of more than one client.
    lbCliente->setText(Q_Recebimento_Titulo->IsEmpty() ? QString()
                                                       : Q_Recebimento_Titulo->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString()
                                                             + QStringLiteral(" - ")
                                                             + Q_Recebimento_Titulo->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    Q_Titulo_Destino->Close();
    Q_Titulo_Destino->Open();
    MostraColunasLiquidacao(*Q_Titulo_Destino, {{"CODIGO_EMPRESA", "Empresa", ""}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", ""},
                                                {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Número Título", ""},
                                                {"DATA_VENCIMENTO", "Vencimento", ""}, {"VALOR", "Valor", "##,###,##0.00"}});
    for (const char* campo : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
        Q_Titulo_Destino->FieldByName(QString::fromLatin1(campo)).DisplayFormat = QStringLiteral(",0.00");
    // A daily charge can be smaller than a cent: 0,0333 would appear as 0,03 with the two decimals
    // used for the other amounts.
    Q_Titulo_Destino->FieldByName(QStringLiteral("MORA_DIARIA")).DisplayFormat = QStringLiteral(",0.0000");
    DBGrid2->SetDataSet(Q_Titulo_Destino);
    // The new titles come with every column of the title: the grid shows its six in this order.
    int visual = 0;
    for (const char* campo : {"CODIGO_EMPRESA", "SEQUENCIAL_TITULO_RECEBER", "CODIGO_ESPECIE", "NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR"})
        for (int c = 0; c < DBGrid2->model()->columnCount(); ++c)
            if (DBGrid2->ColumnFieldName(c) == QLatin1String(campo)) {
                // The visual position is looked up again for each field because earlier moves have
                // already shifted the columns. The first field found goes to position 0, the next
                // to 1, and a field without a column does not use up a position.
                DBGrid2->horizontalHeader()->moveSection(DBGrid2->horizontalHeader()->visualIndex(c), visual++);
                break;
            }
    Total_Titulo();
}

// Closing and opening reads the work table again, which is how a removed row leaves the grid.
// Called by Prepara and after each removal from the origin.
void TF_Recebimento_Titulo_Conversao::reabreOrigem()
{
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->Open();
    MostraColunasLiquidacao(*Q_Recebimento_Titulo, {{"CODIGO_EMPRESA", "Empresa", ""}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", ""},
                                                    {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Número Titulo", ""},
                                                    {"DATA_VENCIMENTO", "Vencimento", ""}, {"VALOR_BRUTO", "Valor", "##,###,##0.00"}});
    // Bound on the first call only; later calls reopen the same dataset and the grid keeps it.
    if (DBGrid1->DataSet() != Q_Recebimento_Titulo)
        DBGrid1->SetDataSet(Q_Recebimento_Titulo);
    DBGrid1->AjustaColunas();
    DBText1->setText(TotalOrigem().ToBR());
    b_exclui_origem->setEnabled(!Q_Recebimento_Titulo->IsEmpty());
    // During the first Prepara the destination is still closed and has no rows to add up, so the
    // notice is worked out for a total of zero; Prepara corrects it at its end.
    if (Q_Titulo_Destino->Active())
        mostraEncargos(Total_Titulo());
    else
        mostraEncargos(Currency());
}

// Gross total of the work rows, without fine and interest. It does not walk Q_Recebimento_Titulo,
// so the row selected in the origin grid stays where it is.
Currency TF_Recebimento_Titulo_Conversao::TotalOrigem() const { return LiquidacaoCheque::TotalBrutoTrabalho(); }

// Tells the user what the current total of new titles means for fine and interest. With origins of
// 1.000,00 and charges of 50,00, new titles of 1.050,00 convert the charges, 1.000,00 leaves them
// as a discount granted on the origin titles, and another total shows both accepted sums.
void TF_Recebimento_Titulo_Conversao::mostraEncargos(Currency totalNovos)
{
    using LiquidacaoCheque::TEncargosConversao;
    const Currency encargos = LiquidacaoCheque::TotalEncargosTrabalho();
    // Without charges there is nothing to choose; the label is hidden as well as cleared so that
    // it takes no room in the layout.
    if (encargos <= Currency()) {
        lbEncargos->clear();
        lbEncargos->hide();
        return;
    }
    const QString valor = encargos.ToBR();
    const QString comEncargos = (TotalOrigem() + encargos).ToBR();
    QString texto;
    switch (LiquidacaoCheque::EncargosConversao(totalNovos)) {
    case TEncargosConversao::Convertidos:
        texto = QStringLiteral("Multa e juros de %1: convertidos nos novos títulos (total %2).").arg(valor, comEncargos);
        break;
    case TEncargosConversao::Dispensados:
        texto = QStringLiteral("Multa e juros de %1: não convertidos, serão lançados como desconto concedido nos títulos de origem"
                               " (para convertê-los, os novos títulos somam %2).").arg(valor, comEncargos);
        break;
    // Usual state while the new titles are still being entered, so it informs without refusing;
    // B_OKClick does the refusing.
    default:
        texto = QStringLiteral("Multa e juros de %1: os novos títulos somam %2 sem eles, ou %3 com eles.")
                    .arg(valor, TotalOrigem().ToBR(), comEncargos);
        break;
    }
    lbEncargos->setText(texto);
    lbEncargos->show();
}

// Adds up the new titles and brings everything that depends on them up to date: total, notice,
// column widths and buttons. Callers run it after each change of the destination, even when they
// do not need the result.
Currency TF_Recebimento_Titulo_Conversao::Total_Titulo()
{
    Currency total;
    // The grid shares this dataset's cursor, so the position is kept and restored. With row 3 of 4
    // selected the loop ends on row 4, and without the restore the next edit or print would take
    // the wrong title.
    const int atual = Q_Titulo_Destino->RecNo();
    for (int i = 1; i <= Q_Titulo_Destino->RecordCount(); ++i) {
        Q_Titulo_Destino->SetRecNo(i);
        total += Q_Titulo_Destino->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    }
    // An empty dataset has no row to go to. If there are rows but none was current, the first is
    // selected.
    if (Q_Titulo_Destino->RecordCount() > 0)
        Q_Titulo_Destino->SetRecNo(atual > 0 ? atual : 1);
    lbTotalTitulo->setText(total.ToBR());
    mostraEncargos(total);
    DBGrid2->AjustaColunas();
    const bool algum = Q_Titulo_Destino->RecordCount() > 0;
    b_modifica->setEnabled(algum);
    b_exclui->setEnabled(algum);
    B_Imprime->setEnabled(algum);
    return total;
}

// Keys of the pending titles in dataset order, or an empty list when there are none. Although
// const, it moves the cursor during the walk and puts it back afterwards.
QList<qint64> TF_Recebimento_Titulo_Conversao::TitulosNovos() const
{
    QList<qint64> r;
    const int atual = Q_Titulo_Destino->RecNo();
    for (int i = 1; i <= Q_Titulo_Destino->RecordCount(); ++i) {
        Q_Titulo_Destino->SetRecNo(i);
        r << Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
    }
    if (Q_Titulo_Destino->RecordCount() > 0)
        Q_Titulo_Destino->SetRecNo(atual > 0 ? atual : 1);
    return r;
}

// Gives a new row its starting values, taken from the row selected in the origin grid at that
// moment. It needs an origin row, which b_adicionaClick makes sure of.
void TF_Recebimento_Titulo_Conversao::destinoDepoisInserir()
{
    TQuery* q = Q_Titulo_Destino;
    // A null in the origin goes on as an empty QVariant, so that the new title gets a null too
    // rather than a zero or an empty text.
    const auto origem = [this](const char* c) {
        const TField& f = Q_Recebimento_Titulo->FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QVariant() : f.Value();
    };
    // The key is drawn now, not on saving, because GravaConversao and the printed note identify
    // the title by it. It also serves as the first title number: key 5123 gives number "5123".
    const qint64 chave = qint64(ProximoSequencial(QStringLiteral("korvu_fin.sq_titulo_receber")));
    q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsInteger(chave);
    q->FieldByName(QStringLiteral("NUMERO_TITULO")).SetAsString(QString::number(chave));
    for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
        q->FieldByName(QString::fromLatin1(c)).SetValue(origem("CODIGO_EMPRESA"));
    q->FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("D"));
    for (const char* c : {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
        q->FieldByName(QString::fromLatin1(c)).SetValue(origem(c));
    q->FieldByName(QStringLiteral("DATA_EMISSAO")).SetAsDate(Q_Recebimento_Titulo->FieldByName(QStringLiteral("DATA")).AsDate());
    // The new title starts with explicit zeros in these amounts instead of nulls or the origin's
    // own charges.
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"})
        q->FieldByName(QString::fromLatin1(c)).SetAsInteger(0);
    q->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).SetAsString(QStringLiteral("."));
    q->FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).SetValue(origem("RAZAO_SOCIAL"));
    const QVariant npr = BuscaValor(QStringLiteral("KORVU_FIN.especie_titulo"), QStringLiteral("descricao"), QStringLiteral("codigo_especie"), QString(),
                                    QStringLiteral("NPR"));
    // Species is suggested only if code NPR is registered. Both fields belong to the joined table
    // and are not in kColunasTituloDestino, so they are display values; the species column that
    // gets written is SEQUENCIAL_ESPECIE_TITULO.
    if (!npr.isNull()) {
        q->FieldByName(QStringLiteral("CODIGO_ESPECIE")).SetAsString(QStringLiteral("NPR"));
        q->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).SetValue(npr);
    }
    // Never proposes a negative value: if the new titles already exceed the origins, say 1.050,00
    // against 1.000,00, the next one starts at zero.
    q->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(valor_novo_titulo > Currency() ? valor_novo_titulo : Currency());
}

// Takes the title out of the conversion by deleting its work row. New titles already entered keep
// their values, so the totals may stop matching until the user adjusts them.
void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick()
{
    if (Q_Recebimento_Titulo->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    LiquidacaoReceber::ExcluiLinhaTrabalho(Q_Recebimento_Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
    reabreOrigem();
}

// NovoRegistro starts the insert that fires BeforeInsert and AfterInsert, which fill the row. The
// total is redone after the dialog closes, whatever its outcome.
void TF_Recebimento_Titulo_Conversao::b_adicionaClick()
{
    if (Q_Recebimento_Titulo->IsEmpty())
        return;
    F_Detalhe->NovoRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick()
{
    if (Q_Titulo_Destino->IsEmpty())
        return;
    F_Detalhe->AlteraRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick()
{
    if (Q_Titulo_Destino->IsEmpty())
        return;
    F_Detalhe->ExcluiNovoTitulo(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::B_ImprimeClick()
{
    if (Q_Titulo_Destino->IsEmpty())
        return;
    // Only the selected title goes into the list for the note, although ApplyUpdates below sends
    // every pending row.
    PreencheClausulaIn(0, {double(Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger())});
    TF_RRelatorioNotaPromissoria nota;
    {
        // The new titles are written with the conversion only: the note reads them inside a
        // transaction (or savepoint) that is then undone.
        TTransactionGuard leitura(*Q_Titulo_Destino->Database());
        // CommitUpdates is deliberately not called here: the rows remain pending in the cache, and
        // B_OKClick can apply them again for good after this write is undone.
        Q_Titulo_Destino->ApplyUpdates();
        nota.Abre();
    }
    // Runs after the guard has gone out of scope, so no transaction stays open while the preview
    // is on screen.
    nota.Preview(this);
}

void TF_Recebimento_Titulo_Conversao::B_OKClick()
{
    // This message is for both grids being empty; when one of them has rows, the comparison of
    // totals decides.
    if (Q_Titulo_Destino->IsEmpty() && Q_Recebimento_Titulo->IsEmpty()) {
        MessageDlg(QStringLiteral("Dados inválidos ! Processo Cancelado."), mtError, mbOK);
        return;
    }
    // The total is recalculated rather than read from the label. Only Diferente stops the saving:
    // new titles that include fine and interest and new titles that leave them out are both
    // accepted.
    if (LiquidacaoCheque::EncargosConversao(Total_Titulo()) == LiquidacaoCheque::TEncargosConversao::Diferente) {
        MessageDlg(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Título(s) não podem ser diferentes !\rProcessamento Cancelado."),
                   mtWarning, mbOK);
        return;
    }
    // The new titles are written with the conversion, in its one transaction.
    conversao = LiquidacaoCheque::GravaConversao(TitulosNovos(), devolucao, [this] { Q_Titulo_Destino->ApplyUpdates(); });
    // Reached only if GravaConversao did not throw. After a failure the new titles are still
    // pending, gravado is not set and the form is not closed, so the user can correct and try
    // again.
    Q_Titulo_Destino->CommitUpdates();
    gravado = true;
    TFilter::B_OKClick();
}

// Undoes the conversion without saving. The keys are collected first, since CancelUpdates discards
// the rows they are read from.
void TF_Recebimento_Titulo_Conversao::Cancelar_Operacao()
{
    try {
        LiquidacaoCheque::ExcluiTitulosNovos(TitulosNovos(), devolucao);
    } catch (const Exception& e) {
        // The error is shown and not thrown again, so the pending rows are dropped and the work
        // table is cleared even when removing the new titles fails.
        MessageDlg(e.Message, mtError, mbOK);
    }
    Q_Titulo_Destino->CancelUpdates();
    Q_Titulo_Destino->Close();
    LiquidacaoReceber::LimpaTrabalho();
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick()
{
    // Comes before the inherited handler, so the cleanup is finished when the base class ends the
    // dialog.
    Cancelar_Operacao();
    TFilter::B_CancelaClick();
}

// Runs the whole conversion and returns true only when it was saved. The work rows must be filled
// beforehand; if they belong to more than one client it throws before creating the form.
bool LiquidaPorConversao(QWidget* dono, int filial, int tipoBaixa, const QDate& data, bool devolucao)
{
    if (LiquidacaoCheque::ClientesTrabalho().size() > 1)
        throw Exception(QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));
    auto* f = new TF_Recebimento_Titulo_Conversao(dono);
    f->Prepara(filial, tipoBaixa, data, devolucao);
    f->ShowModalForm();
    // Copied before the delete, as the flag lives in the form.
    const bool gravado = f->gravado;
    delete f;
    return gravado;
}
