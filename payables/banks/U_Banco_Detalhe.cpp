/*
 * Edits one bank in a header and five tabs. The header, payment and cheque controls write straight
 * into the list's current row, while barcode types, statement rules and financial products have
 * their own cached queries, filtered by the bank's code. FormShow opens those three queries
 * through reabreFilhos, and most handlers that touch them call GravaBanco first, so that the bank
 * is stored before rows that name it and the queries follow a changed code. codigoFilhos_
 * remembers the code the child queries were opened with, and codigoNaSaida_ the code last seen by
 * the header's name lookup.
 */
#include "payables/banks/U_Banco_Detalhe.h"

#include "framework/C_DetailGridComum.h"
#include "framework/C_EntryGrid2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "payables/banks/U_TipoCodBar.h"
#include "payables/banks/U_Visualiza_Cheque_Banco.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/data/TDatabase.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <memory>

namespace banco_detalhe {

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(90);
    return b;
}

// A maximo of 0 sets no length limit here. Fields created that way are bounded elsewhere: the
// cheque quantities by a validator, the ISPB code by its change handler.
TDBEdit* edit(QWidget* pai, const char* nome, TDataSet* ds, const char* campo, int maximo = 0)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(ds, QString::fromLatin1(campo));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// The item clicks the button instead of calling a handler, so menu, shortcut and mouse share one
// path and one enabled state. The button is also the context object of the connection, which
// therefore ends with it. An empty key sequence gives an item without a shortcut.
QAction* itemMenu(QMenu* menu, const QString& texto, const QKeySequence& tecla, QToolButton* alvo)
{
    QAction* a = menu->addAction(texto);
    a->setShortcut(tecla);
    QObject::connect(a, &QAction::triggered, alvo, [alvo] {
        if (alvo->isEnabled())
            alvo->click();
    });
    return a;
}

// A tab's buttons in a column beside its grid.
QVBoxLayout* colunaBotoes(std::initializer_list<QToolButton*> botoes)
{
    auto* coluna = new QVBoxLayout;
    for (QToolButton* b : botoes)
        coluna->addWidget(b);
    // The stretch takes the spare height, which keeps the buttons together at the top of the
    // column.
    coluna->addStretch(1);
    return coluna;
}

// The grid's context menu over its tab's buttons: "Adiciona" (Insert), "Modifica" (Alt+Enter) and
// "Exclui" (Ctrl+Delete).
QMenu* menuCadastro(TDBGrid* grade, const char* nome, QToolButton* adiciona, QToolButton* modifica, QToolButton* exclui)
{
    auto* menu = new QMenu(grade);
    menu->setObjectName(QString::fromLatin1(nome));
    itemMenu(menu, QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert), adiciona);
    itemMenu(menu, QStringLiteral("Modifica"), QKeySequence(Qt::ALT | Qt::Key_Return), modifica);
    itemMenu(menu, QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), exclui);
    // Qt emits customContextMenuRequested only under this policy. The point arrives in the grid's
    // own coordinates, hence the mapping to the screen before the popup.
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grade, &QWidget::customContextMenuRequested, menu, [menu, grade](const QPoint& p) { menu->popup(grade->mapToGlobal(p)); });
    return menu;
}

// A double click on a row modifies it; a click on a title sorts the grid by that column.
void ligaGrade(QObject* form, TDBGrid* grade, const std::function<void()>& modifica)
{
    // The form is the context object of both connections, so they end with it. The handler is
    // called directly here, not through the button, so a handler passed as modifica must itself
    // check whether the button is enabled if that matters.
    QObject::connect(grade, &QAbstractItemView::doubleClicked, form, Guarded([modifica] { modifica(); }));
    QObject::connect(grade, &TDBGrid::TitleClick, form, Guarded([grade](int c) { OrdenaGridPorColuna(grade, c); }));
}

// The default barcode type of the bank is drawn in blue.
class TCorTipoPadrao : public QStyledItemDelegate {
public:
    // The grid is both the parent, which owns the delegate, and the source of the rows, so grade_
    // can't outlive what it points to.
    TCorTipoPadrao(TDBGrid* grade) : QStyledItemDelegate(grade), grade_(grade) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        // The base call comes first because it copies the model's own foreground colour into the
        // palette; run afterwards, it could replace the blue.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        TDataSet* ds = grade_->DataSet();
        // The flag is not a column of the grid, so it is looked up in the dataset by the row being
        // painted. RowValue takes the row number, which leaves the current record out of it. With
        // a closed dataset or no such field, the row keeps its usual colour.
        const TField* f = ds && ds->Active() ? ds->FindField(QStringLiteral("CODIGO_BARRA_PADRAO")) : nullptr;
        if (f && TField::VariantToDouble(ds->RowValue(indice.row(), f->Index())) == 1)
            opcao->palette.setColor(QPalette::Text, Qt::blue);
    }

private:
    TDBGrid* grade_;
};

// Points a child query at another bank. The parameter is set between Close and Open so that the
// new rows are read with it. A null code gives an empty list, since an SQL comparison with null
// matches no row.
void reabre(TQuery& q, const QVariant& codigo)
{
    q.Close();
    q.Params.ParamByName(QStringLiteral("CODIGO_BANCO")).Value = codigo;
    q.Open();
}

// Reopens q and makes the row with that key current again (a key no longer there is let be).
void reabreEm(TQuery& q, const QString& chave, const QVariant& valor)
{
    // The parameter is left as it was, so the same bank's rows are read again. Reading them again
    // also refreshes columns that come from joins, which an edit of the cached row doesn't
    // recompute. With a null key the cursor stays where Open puts it.
    q.Close();
    q.Open();
    if (!valor.isNull())
        q.Locate(chave, valor);
}

}  // namespace banco_detalhe

// Only builds the window: the child queries get their statement, update object and events here but
// stay closed until FormShow, when the bank they belong to is known. Widgets, queries and the two
// record dialogs are raw pointers owned through their Qt parent.
TF_Banco_Detalhe::TF_Banco_Detalhe(TF_Banco* lista) : TF_DetailGrid2(lista), Lista(lista)
{
    namespace bd = banco_detalhe;
    setObjectName(QStringLiteral("F_Banco_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Banco"));
    // This is the list's own query, not a copy: what is typed in the header, payment and cheque
    // fields goes into the row the list shows.
    TQuery* banco = lista->Q_Banco;
    auto* raiz = new QVBoxLayout(Panel_Client);

    // Header
    Panel1 = new QWidget(Panel_Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* cabecalho = new QGridLayout(Panel1);
    DBEdit1 = bd::edit(Panel1, "DBEdit1", banco, "CODIGO_BANCO", 3);
    // The pattern also accepts an empty field, so the code can be cleared while typing. A new bank
    // left without a code is stopped later, by the row's check before post.
    DBEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), DBEdit1));
    DBEdit1->setMaximumWidth(70);
    DBEdit2 = bd::edit(Panel1, "DBEdit2", banco, "NOME", 40);
    DBEdit3 = bd::edit(Panel1, "DBEdit3", banco, "HOME_PAGE", 40);
    DBCheckBox1 = new TDBCheckBox(QStringLiteral("Banco Correspondente"), Panel1);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->SetDataSource(banco, QStringLiteral("BANCO_CORRESPONDENTE"));
    cabecalho->addWidget(new QLabel(QStringLiteral("Banco"), Panel1), 0, 0);
    cabecalho->addWidget(new QLabel(QStringLiteral("Nome"), Panel1), 0, 1);
    cabecalho->addWidget(DBEdit1, 1, 0);
    cabecalho->addWidget(DBEdit2, 1, 1);
    cabecalho->addWidget(DBCheckBox1, 1, 2);
    cabecalho->addWidget(new QLabel(QStringLiteral("Página Web"), Panel1), 2, 0, 1, 2);
    cabecalho->addWidget(DBEdit3, 3, 0, 1, 2);
    cabecalho->setColumnStretch(1, 1);
    raiz->addWidget(Panel1);
    // The lookup is tied to leaving the field and not to each keystroke. Typing 123 thus looks up
    // 123 once, and not 1 and 12 on the way.
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };

    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // "Pagamento Eletrônico"
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* pagamento = new QFormLayout(TabSheet1);
    DBEdit9 = new TDBComboBox(TabSheet1);
    DBEdit9->setObjectName(QStringLiteral("DBEdit9"));
    // The blank item carries a null value, which lets a bank have no remittance export. The other
    // items store the export name itself, taken from the same list the row is checked against
    // before post.
    DBEdit9->AdicionaItem(QString(), QVariant());
    for (const QString& e : ExportacoesRemessa())
        DBEdit9->AdicionaItem(e, e);
    DBEdit9->SetDataSource(banco, QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO"));
    DBEdit10 = new TDBComboBox(TabSheet1);
    DBEdit10->setObjectName(QStringLiteral("DBEdit10"));
    // A bank may also have no return export, so this list opens with a null item too.
    DBEdit10->AdicionaItem(QString(), QVariant());
    for (const QString& e : ExportacoesRetorno())
        DBEdit10->AdicionaItem(e, e);
    DBEdit10->SetDataSource(banco, QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO"));
    cxDBComboBox1 = new TDBComboBox(TabSheet1);
    cxDBComboBox1->setObjectName(QStringLiteral("cxDBComboBox1"));
    // Unlike the two export lists, this one offers no blank item: once a layout is chosen, it can
    // only be exchanged for another from the list.
    for (const QString& l : LeiautesPagFor())
        cxDBComboBox1->AdicionaItem(l, l);
    cxDBComboBox1->SetDataSource(banco, QStringLiteral("LEIAUTE_PAGFOR"));
    cxDBComboBox1->setMaximumWidth(140);
    DBEdit9->setMinimumWidth(380);
    DBEdit10->setMinimumWidth(380);
    DBEdit9->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DBEdit10->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    edtCodigoISPB = bd::edit(TabSheet1, "edtCodigoISPB", banco, "CODIGO_ISPB");
    edtCodigoISPB->setMaximumWidth(140);
    DBEditVersaoLayoutArquivoPagFor = bd::edit(TabSheet1, "DBEditVersaoLayoutArquivoPagFor", banco, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", 3);
    Edt_VersaoLayoutLote = bd::edit(TabSheet1, "Edt_VersaoLayoutLote", banco, "VERSAO_LEIAUTE_LOTE_PAGFOR", 3);
    DBEditDensidadeGravacaoPagfor = bd::edit(TabSheet1, "DBEditDensidadeGravacaoPagfor", banco, "DENSIDADE_GRAVACAO_PAGFOR", 5);
    edtNumeroInicialRemessa = bd::edit(TabSheet1, "edtNumeroInicialRemessa", banco, "NUMERO_INICIAL_REMESSA_PAGFOR", 5);
    // A minus sign can be typed, but it doesn't survive saving: the check before post turns a
    // number below 1 into 1. So -5, 0 and an empty field are each stored as 1, while 27 stays 27.
    edtNumeroInicialRemessa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,5}")),
                                                                          edtNumeroInicialRemessa));
    for (TDBEdit* e : {DBEditVersaoLayoutArquivoPagFor, Edt_VersaoLayoutLote, DBEditDensidadeGravacaoPagfor, edtNumeroInicialRemessa})
        e->setMaximumWidth(90);
    pagamento->addRow(QStringLiteral("Gera Remessa"), DBEdit9);
    pagamento->addRow(QStringLiteral("Processa Retorno"), DBEdit10);
    pagamento->addRow(QStringLiteral("Leiaute"), cxDBComboBox1);
    pagamento->addRow(QStringLiteral("Codigo ISPB"), edtCodigoISPB);
    pagamento->addRow(QStringLiteral("Versão Layout Arquivo"), DBEditVersaoLayoutArquivoPagFor);
    pagamento->addRow(QStringLiteral("Versão Layout Lote"), Edt_VersaoLayoutLote);
    pagamento->addRow(QStringLiteral("Densidade Gravação Remessa"), DBEditDensidadeGravacaoPagfor);
    pagamento->addRow(QStringLiteral("Número Inícial Remessa"), edtNumeroInicialRemessa);
    PageControl1->addTab(TabSheet1, QStringLiteral("Pagamento Eletrônico"));
    connect(edtCodigoISPB, &QLineEdit::textChanged, this, Guarded([this] { edtCodigoISPBChange(); }));

    // "Cheque": a cheque whose items are the buttons of their line-and-column dialogs.
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* cheque = new QVBoxLayout(TabSheet2);
    GroupBox1 = new QGroupBox(TabSheet2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The size is fixed because the items inside are placed by pixel and not by a layout. The
    // items at the right end at x = 644 (520 + 124 for the amount, 160 + 484 for the first line of
    // words), which leaves a margin of 16 in the width of 660. Changing the box means
    // recalculating those positions.
    GroupBox1->setFixedSize(660, 232);
    GroupBox1->setStyleSheet(QStringLiteral("QGroupBox#GroupBox1 { background: #f4f8ee; border: 1px solid #7a8a6a; }"));
    // Makes one clickable part of the cheque at a fixed place. The texts are samples and aren't
    // read from the bank; an ampersand in them marks the Alt key of the button.
    auto item = [this](const char* nome, const QString& texto, int x, int y, int largura) {
        auto* b = new QPushButton(texto, GroupBox1);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: navy; font-weight: bold; border: 1px dotted #7a8a6a; padding: 2px; }"));
        b->setGeometry(x, y, largura, 24);
        return b;
    };
    auto rotulo = [this](const QString& texto, int x, int y) {
        auto* l = new QLabel(texto, GroupBox1);
        l->move(x, y);
        return l;
    };
    b_valor = item("b_valor", QStringLiteral("&R$ 1.234,78"), 520, 14, 124);
    rotulo(QStringLiteral("Pague por este cheque"), 12, 54);
    b_extenso1 = item("b_extenso1", QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "), 160, 50, 484);
    // Continues the sample amount of b_extenso1, so that the two buttons together spell out
    // 1.234,78. The asterisks fill the rest of the line.
    b_extenso2 = item("b_extenso2", QStringLiteral("&Oito Centavos)") + QString(48, u'*'), 12, 82, 632);
    rotulo(QStringLiteral("Nominal a"), 12, 118);
    b_nominal = item("b_nominal", QStringLiteral("No&me da Empresa"), 90, 114, 554);
    b_cidade = item("b_cidade", QStringLiteral("C&idade, Dia de Mês "), 300, 148, 250);
    b_ano = item("b_ano", QStringLiteral("&Ano"), 560, 148, 84);
    btVencimento = item("btVencimento", QStringLiteral("&Vencimento"), 12, 148, 140);
    auto* assinatura = new QFrame(GroupBox1);
    assinatura->setFrameShape(QFrame::HLine);
    assinatura->setGeometry(380, 198, 264, 2);
    rotulo(QStringLiteral("Assinatura"), 480, 204);
    cheque->addWidget(GroupBox1);
    auto* folha = new QGridLayout;
    DBEdit15 = bd::edit(TabSheet2, "DBEdit15", banco, "QUANTIDADE_CHEQUES");
    DBEdit12 = bd::edit(TabSheet2, "DBEdit12", banco, "QUANTIDADE_LINHAS");
    DBEdit13 = bd::edit(TabSheet2, "DBEdit13", banco, "LARGURA");
    DBEdit14 = bd::edit(TabSheet2, "DBEdit14", banco, "DIGITO_IMPRESSORA_CHEQUE", 2);
    // The order of this list is the order of the columns on screen: the loop below puts each
    // caption in row 0 and its field beneath it in row 1.
    const QList<QPair<TDBEdit*, QString>> folhaCampos = {{DBEdit15, QStringLiteral("Quantidade Cheques")},
                                                         {DBEdit12, QStringLiteral("Quantidade Linhas")},
                                                         {DBEdit13, QStringLiteral("Largura")},
                                                         {DBEdit14, QStringLiteral("Digito Impressora")}};
    int coluna = 0;
    for (const auto& [e, texto] : folhaCampos) {
        // DBEdit14 is left out because it takes up to two characters of any kind; the other three
        // accept at most four digits, or nothing.
        if (e != DBEdit14)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
        e->setMaximumWidth(110);
        folha->addWidget(new QLabel(texto, TabSheet2), 0, coluna);
        folha->addWidget(e, 1, coluna++);
    }
    b_visualiza_cheque = bd::botao(TabSheet2, "b_visualiza_cheque", QStringLiteral("Visuali&zar cheque..."));
    b_visualiza_cheque->setToolTip(QStringLiteral("Mostra um cheque impresso com este leiaute"));
    // After the four fields coluna is 4, so the button stands in the fifth column, level with the
    // fields. The stretch goes to column 5, which is empty, and pushes the whole row to the left.
    folha->addWidget(b_visualiza_cheque, 1, coluna);
    folha->setColumnStretch(coluna + 1, 1);
    cheque->addLayout(folha);
    cheque->addStretch(1);
    PageControl1->addTab(TabSheet2, QStringLiteral("Cheque"));
    connect(b_valor, &QPushButton::clicked, this, Guarded([this] { b_valorClick(); }));
    connect(b_extenso1, &QPushButton::clicked, this, Guarded([this] { b_extenso1Click(); }));
    connect(b_extenso2, &QPushButton::clicked, this, Guarded([this] { b_extenso2Click(); }));
    connect(b_nominal, &QPushButton::clicked, this, Guarded([this] { b_nominalClick(); }));
    connect(b_cidade, &QPushButton::clicked, this, Guarded([this] { b_cidadeClick(); }));
    connect(b_ano, &QPushButton::clicked, this, Guarded([this] { b_anoClick(); }));
    connect(btVencimento, &QPushButton::clicked, this, Guarded([this] { btVencimentoClick(); }));
    connect(b_visualiza_cheque, &QToolButton::clicked, this, Guarded([this] { b_visualiza_chequeClick(); }));

    // "Tipos de Códigos de Barra"
    TabTiposCodBar = new QWidget(PageControl1);
    TabTiposCodBar->setObjectName(QStringLiteral("TabTiposCodBar"));
    Q_TipoCodBar = new TQuery(this);
    Q_TipoCodBar->setObjectName(QStringLiteral("Q_TipoCodBar"));
    Q_TipoCodBar->SetSQLText(QStringLiteral("/*PRG# 3467*/ SELECT ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO"
                                            " FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY ID_TIPO_CODBAR"));
    // Changes are held in the query's cache and reach the table through the update object's
    // statements, with their parameters filled from the row's fields.
    Q_TipoCodBar->CachedUpdates = true;
    {
        auto* upd = new TUpdateSQL(Q_TipoCodBar);
        upd->setObjectName(QStringLiteral("Upd_TipoCodBar"));
        upd->InsertSQL = {QStringLiteral("/*PRG# 3467*/ INSERT INTO KORVU_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
                                         " VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)")};
        // The row is found by OLD_ID_TIPO_CODBAR, the key it was read with, because the statement
        // also writes the key. With the new value in the WHERE, a changed key would find no row.
        upd->ModifySQL = {QStringLiteral("/*PRG# 3467*/ UPDATE KORVU_FIN.TIPO_CODBAR SET ID_TIPO_CODBAR = :ID_TIPO_CODBAR,"
                                         " CODIGO_BANCO = :CODIGO_BANCO, DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO"),
                          QStringLiteral(" WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR")};
        upd->DeleteSQL = {QStringLiteral("/*PRG# 3467*/ DELETE FROM KORVU_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR")};
        Q_TipoCodBar->UpdateObject = upd;
    }
    Q_TipoCodBar->DefineField(QStringLiteral("ID_TIPO_CODBAR")).DisplayLabel = QStringLiteral("Código");
    Q_TipoCodBar->DefineField(QStringLiteral("DESCRICAO")).DisplayLabel = QStringLiteral("Descrição");
    // Fills what the user doesn't type. The id has to be there before the post, because the check
    // for another default type compares by it. The bank comes from the form's current row, and a
    // new type doesn't start as the default.
    Q_TipoCodBar->AfterInsert = [this](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TIPO_CODBAR")));
        ds->FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(CodigoBanco());
        ds->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).SetAsInteger(0);
    };
    // Keeps at most one default type per bank. A type not marked as default passes at once; a
    // marked one is compared with the bank's other types in the table. If type 7 is the default,
    // saving 7 again passes because its own id is left out, while marking type 9 is refused until
    // 7 is unmarked.
    Q_TipoCodBar->BeforePost = [this](TDataSet* ds) {
        TField& padrao = ds->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"));
        if (padrao.AsInteger() != 1)
            return;
        if (ExisteOutroTipoPadrao(ds->FieldByName(QStringLiteral("CODIGO_BANCO")).Value(), ds->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value())) {
            MessageBox(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."),
                       QStringLiteral(".:: Informação ::."), MB_OK | MB_ICONINFORMATION);
            // Leaves the event by exception, so the post isn't carried out and the second default
            // type is not stored.
            Abort();
        }
        padrao.SetAsInteger(1);
    };
    auto* tipos = new QGridLayout(TabTiposCodBar);
    DBGrid1 = new TDBGrid(TabTiposCodBar);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(Q_TipoCodBar);
    DBGrid1->Model()->SetColumns({QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("DESCRICAO")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // setItemDelegate doesn't take ownership; the delegate is freed because its constructor makes
    // the grid its parent.
    DBGrid1->setItemDelegate(new bd::TCorTipoPadrao(DBGrid1));
    bt_AdicionaTpCodBar = bd::botao(TabTiposCodBar, "bt_AdicionaTpCodBar", QStringLiteral("Adiciona"));
    bt_ModificaTpCodBar = bd::botao(TabTiposCodBar, "bt_ModificaTpCodBar", QStringLiteral("Modifica"));
    bt_ExcluirTpCodBar = bd::botao(TabTiposCodBar, "bt_ExcluirTpCodBar", QStringLiteral("Exclui"));
    b_copiaTpCodBar = bd::botao(TabTiposCodBar, "b_copiaTpCodBar", QStringLiteral("&Copia"));
    tipos->addWidget(DBGrid1, 0, 0);
    tipos->addLayout(bd::colunaBotoes({bt_AdicionaTpCodBar, bt_ModificaTpCodBar, bt_ExcluirTpCodBar, b_copiaTpCodBar}), 0, 1);
    auto* legenda = new QHBoxLayout;
    auto* quadrado = new QFrame(TabTiposCodBar);
    quadrado->setFixedSize(14, 14);
    quadrado->setStyleSheet(QStringLiteral("background: navy;"));
    legenda->addWidget(quadrado);
    legenda->addWidget(new QLabel(QStringLiteral("Código de Barra Padrão"), TabTiposCodBar));
    legenda->addStretch(1);
    tipos->addLayout(legenda, 1, 0, 1, 2);
    PopupMenu3 = bd::menuCadastro(DBGrid1, "PopupMenu3", bt_AdicionaTpCodBar, bt_ModificaTpCodBar, bt_ExcluirTpCodBar);
    PopupMenu3->addSeparator();
    // The copy is an extra of this tab, added after the three common items and given no shortcut.
    bd::itemMenu(PopupMenu3, QStringLiteral("Cópia"), QKeySequence(), b_copiaTpCodBar);
    PageControl1->addTab(TabTiposCodBar, QStringLiteral("Tipos de Códigos de Barra"));
    connect(bt_AdicionaTpCodBar, &QToolButton::clicked, this, Guarded([this] { bt_AdicionaTpCodBarClick(); }));
    connect(bt_ModificaTpCodBar, &QToolButton::clicked, this, Guarded([this] { bt_ModificaTpCodBarClick(); }));
    connect(bt_ExcluirTpCodBar, &QToolButton::clicked, this, Guarded([this] { bt_ExcluirTpCodBarClick(); }));
    connect(b_copiaTpCodBar, &QToolButton::clicked, this, Guarded([this] { b_copiaTpCodBarClick(); }));
    bd::ligaGrade(this, DBGrid1, [this] { bt_ModificaTpCodBarClick(); });

    // "Extrato Bancário"
    TabSheet7 = new QWidget(PageControl1);
    TabSheet7->setObjectName(QStringLiteral("TabSheet7"));
    Q_HistConcBanco = new TQuery(this);
    Q_HistConcBanco->setObjectName(QStringLiteral("Q_HistConcBanco"));
    // HISTORICO_BANCARIO is joined twice, once for the credit code and once for the debit code.
    // The joins are outer ones so that a rule with only one of the codes still appears. The DESC_
    // columns exist only in this result: any search form other than 1, null included, reads as
    // 'Texto Exato', and any update flag other than 1 as 'Não'. After an edit they are correct
    // only once the query is read again.
    Q_HistConcBanco->SetSQLText(QStringLiteral(
        "/*PRG# 3467*/ SELECT H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO, H.HISTORICO_CORRESPONDENTE, H.FORMA_BUSCA_HIST_BANCARIO,\n"
        "       H.CODIGO_HISTORICO_BANCARIO, H.CODIGO_HISTORICO_BANCARIO_DEB, H.ATUALIZA_EXTRATO,\n"
        "       HC.DESCRICAO DESC_HIST_CRE, HD.DESCRICAO DESC_HIST_DEB,\n"
        "       CASE WHEN H.FORMA_BUSCA_HIST_BANCARIO = 1 THEN 'Texto Iniciado Por' ELSE 'Texto Exato' END DESC_FORMA_BUSCA,\n"
        "       CASE WHEN H.ATUALIZA_EXTRATO = 1 THEN 'Sim' ELSE 'Não' END DESC_ATUALIZA_EXTRATO\n"
        "  FROM KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO H\n"
        "  LEFT JOIN KORVU_FIN.HISTORICO_BANCARIO HC ON HC.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO\n"
        "  LEFT JOIN KORVU_FIN.HISTORICO_BANCARIO HD ON HD.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB\n"
        " WHERE H.CODIGO_BANCO = :CODIGO_BANCO\n"
        " ORDER BY H.HISTORICO_CORRESPONDENTE"));
    Q_HistConcBanco->CachedUpdates = true;
    {
        auto* upd = new TUpdateSQL(Q_HistConcBanco);
        upd->setObjectName(QStringLiteral("Upd_HistConcBanco"));
        // Only the seven columns of the rule's own table are written; the DESC_ columns are left
        // out because they come from the joins and the CASE expressions.
        upd->InsertSQL = {QStringLiteral(
            "/*PRG# 3467*/ INSERT INTO KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO,"
            " HISTORICO_CORRESPONDENTE, FORMA_BUSCA_HIST_BANCARIO, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO)"
            " VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE, :FORMA_BUSCA_HIST_BANCARIO,"
            " :CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO)")};
        upd->ModifySQL = {QStringLiteral(
                              "/*PRG# 3467*/ UPDATE KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO SET ID_HISTOR_CONCILIACAO_EXTRATO = :ID_HISTOR_CONCILIACAO_EXTRATO,"
                              " CODIGO_BANCO = :CODIGO_BANCO, HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,"
                              " FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO, CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,"
                              " CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO"),
                          QStringLiteral(" WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO")};
        upd->DeleteSQL = {QStringLiteral("/*PRG# 3467*/ DELETE FROM KORVU_FIN.HISTORICO_CONCILIACAO_EXTRATO"
                                         " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO")};
        Q_HistConcBanco->UpdateObject = upd;
    }
    // One list gives both the titles and the columns of the grid, so its order is the order on
    // screen. The two captions "Descrição" each belong to the code just before them, so a code and
    // its description should be moved together.
    const QList<QPair<const char*, QString>> rotulosExtrato = {
        {"HISTORICO_CORRESPONDENTE", QStringLiteral("Descrição Extrato")},
        {"CODIGO_HISTORICO_BANCARIO", QStringLiteral("Histórico Crédito")},
        {"DESC_HIST_CRE", QStringLiteral("Descrição")},
        {"CODIGO_HISTORICO_BANCARIO_DEB", QStringLiteral("Histórico Débito")},
        {"DESC_HIST_DEB", QStringLiteral("Descrição")},
        {"DESC_FORMA_BUSCA", QStringLiteral("Forma Busca")},
        {"DESC_ATUALIZA_EXTRATO", QStringLiteral("Atualiza Extrato")}};
    QStringList colunasExtrato;
    for (const auto& [campo, rotulo] : rotulosExtrato) {
        Q_HistConcBanco->DefineField(QString::fromLatin1(campo)).DisplayLabel = rotulo;
        colunasExtrato << QString::fromLatin1(campo);
    }
    // A new rule starts with the statement update on and with search form 0, which the query shows
    // as 'Texto Exato'.
    Q_HistConcBanco->AfterInsert = [this](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")));
        ds->FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(CodigoBanco());
        ds->FieldByName(QStringLiteral("ATUALIZA_EXTRATO")).SetAsInteger(1);
        ds->FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO")).SetAsInteger(0);
    };
    // The text is trimmed before the test, so one made only of spaces counts as empty. Abort then
    // stops the post after the message.
    Q_HistConcBanco->BeforePost = [](TDataSet* ds) {
        if (ds->FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE")).AsString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Campo descrição precisa ser preenchido."), mtInformation, mbOK);
            Abort();
        }
    };
    auto* extrato = new QHBoxLayout(TabSheet7);
    DBGrid3 = new TDBGrid(TabSheet7);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->SetDataSet(Q_HistConcBanco);
    DBGrid3->Model()->SetColumns(colunasExtrato);
    DBGrid3->horizontalHeader()->setStretchLastSection(true);
    b_adiciona = bd::botao(TabSheet7, "b_adiciona", QStringLiteral("&Adiciona"));
    b_modifica = bd::botao(TabSheet7, "b_modifica", QStringLiteral("&Modifica"));
    b_exclui = bd::botao(TabSheet7, "b_exclui", QStringLiteral("&Exclui"));
    extrato->addWidget(DBGrid3, 1);
    extrato->addLayout(bd::colunaBotoes({b_adiciona, b_modifica, b_exclui}));
    PopupMenu4 = bd::menuCadastro(DBGrid3, "PopupMenu4", b_adiciona, b_modifica, b_exclui);
    PageControl1->addTab(TabSheet7, QStringLiteral("Extrato Bancário"));
    connect(b_adiciona, &QToolButton::clicked, this, Guarded([this] { b_adicionaClick(); }));
    connect(b_modifica, &QToolButton::clicked, this, Guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, Guarded([this] { b_excluiClick(); }));
    bd::ligaGrade(this, DBGrid3, [this] { b_modificaClick(); });

    // "Produtos Financeiros"
    TabSheet8 = new QWidget(PageControl1);
    TabSheet8->setObjectName(QStringLiteral("TabSheet8"));
    Q_ProdutoFinanceiro = new TQuery(this);
    Q_ProdutoFinanceiro->setObjectName(QStringLiteral("Q_ProdutoFinanceiro"));
    // The link table holds only ids; the name shown comes from PRODUTO_FINANCEIRO. The filter is
    // on the link's bank, so a product linked to several banks appears once for each link and only
    // under its own bank here.
    Q_ProdutoFinanceiro->SetSQLText(QStringLiteral(
        "/*PRG# 3467*/ SELECT BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, BP.CODIGO_BANCO, P.DESCRICAO"
        "  FROM KORVU_FIN.BANCO_PRODUTO_FINANCEIRO BP"
        "  JOIN KORVU_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO"
        " WHERE BP.CODIGO_BANCO = :CODIGO_BANCO ORDER BY BP.ID_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro->CachedUpdates = true;
    {
        // There is no modify statement because a link is only added or removed on this tab. Code
        // that edits an existing link would need one here first.
        auto* upd = new TUpdateSQL(Q_ProdutoFinanceiro);
        upd->setObjectName(QStringLiteral("Upd_BancoProdutoFinanceiro"));
        upd->InsertSQL = {QStringLiteral("/*PRG# 3467*/ INSERT INTO KORVU_FIN.BANCO_PRODUTO_FINANCEIRO"
                                         " (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO)"
                                         " VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)")};
        upd->DeleteSQL = {QStringLiteral("/*PRG# 3467*/ DELETE FROM KORVU_FIN.BANCO_PRODUTO_FINANCEIRO"
                                         " WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO")};
        Q_ProdutoFinanceiro->UpdateObject = upd;
    }
    Q_ProdutoFinanceiro->DefineField(QStringLiteral("ID_PRODUTO_FINANCEIRO")).DisplayLabel = QStringLiteral("Código");
    Q_ProdutoFinanceiro->DefineField(QStringLiteral("DESCRICAO")).DisplayLabel = QStringLiteral("Descrição");
    auto* produtos = new QHBoxLayout(TabSheet8);
    cxGridProdutosFinanceiros = new TDBGrid(TabSheet8);
    cxGridProdutosFinanceiros->setObjectName(QStringLiteral("cxGridProdutosFinanceiros"));
    cxGridProdutosFinanceiros->SetDataSet(Q_ProdutoFinanceiro);
    cxGridProdutosFinanceiros->Model()->SetColumns({QStringLiteral("ID_PRODUTO_FINANCEIRO"), QStringLiteral("DESCRICAO")});
    cxGridProdutosFinanceiros->horizontalHeader()->setStretchLastSection(true);
    SpeedButton2 = bd::botao(TabSheet8, "SpeedButton2", QStringLiteral("Adiciona"));
    SpeedButton4 = bd::botao(TabSheet8, "SpeedButton4", QStringLiteral("Exclui"));
    produtos->addWidget(cxGridProdutosFinanceiros, 1);
    produtos->addLayout(bd::colunaBotoes({SpeedButton2, SpeedButton4}));
    PageControl1->addTab(TabSheet8, QStringLiteral("Produtos Financeiros"));
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, Guarded([this] { SpeedButton4Click(); }));

    FirstTabField = DBEdit1;
    // These two dialogs are built once and used again for row after row, unlike the cheque
    // dialogs, which are created for each click.
    F_TipoCodBar = new TF_TipoCodBar(this);
    F_Banco_Detalhe_Extrato_Bancario = new TF_Banco_Detalhe_Extrato_Bancario(this);
    resize(900, 560);
}

TF_Banco_Detalhe::~TF_Banco_Detalhe() = default;

// Reads the code from the row as it stands, including one typed but not yet saved, which
// DBEdit1Exit relies on. Before the form has a MainTable, it falls back on the list's query. A
// closed query gives a null value, which the callers pass on as "no bank".
QVariant TF_Banco_Detalhe::CodigoBanco() const
{
    TQuery* banco = MainTable ? MainTable : Lista->Q_Banco;
    return banco->Active() ? banco->FieldByName(QStringLiteral("CODIGO_BANCO")).Value() : QVariant();
}

// Reads the three child lists again for the current code and records that code, which GravaBanco
// later compares. Opening one of these queries for another bank without going through here would
// leave codigoFilhos_ wrong. For a new bank without a code, the lists come up empty.
void TF_Banco_Detalhe::reabreFilhos()
{
    codigoFilhos_ = CodigoBanco();
    for (TQuery* q : {Q_TipoCodBar, Q_ProdutoFinanceiro, Q_HistConcBanco})
        banco_detalhe::reabre(*q, codigoFilhos_);
    DBGrid3->AjustaColunas(170);
}

// Runs each time the form is shown, since one form serves successive banks: it reloads the child
// lists, takes the present code as the starting point for DBEdit1Exit and decides whether the
// bank's identification may be changed.
void TF_Banco_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    reabreFilhos();
    codigoNaSaida_ = CodigoBanco();
    const bool novo = MainTable && MainTable->State() == dsInsert;
    // A new bank is free without asking the database. An existing one is locked as soon as a
    // boleto homologation depends on it.
    const bool livre = novo || !PossuiHomologacaoBoleto(CodigoBanco());
    HabilitaIdentificacaoBanco(livre);
    AtualizaControles(this);
    // With the code and name locked, the focus goes to the home page, the header's text field that
    // stays open for typing.
    if (!livre && DBEdit3->isVisible())
        DBEdit3->setFocus();
}

// Brings in the name and home page that belong to a newly typed code. Outside editing and
// inserting it does nothing, because it writes into the row.
void TF_Banco_Detalhe::DBEdit1Exit()
{
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    const QVariant codigo = CodigoBanco();
    // Only a code typed anew brings that bank's name: leaving the field as it was keeps what
    // was typed into the name.
    if (TField::VariantToString(codigo, ftUnknown) == TField::VariantToString(codigoNaSaida_, ftUnknown))
        return;
    // The new code is remembered before the lookup, so leaving the field again without another
    // change doesn't overwrite a name corrected in the meantime. Going from 10 to 20 looks up 20
    // once; a second exit with 20 returns above.
    codigoNaSaida_ = codigo;
    TQuery q;
    q.SetSQLText(QStringLiteral("/*PRG# 3466*/ SELECT NOME, HOME_PAGE FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).Value = codigo;
    q.Open();
    // A code that no stored bank has clears both fields, so the name of the previous code can't
    // stay beside the new one. For a new bank this means the name is typed after the code.
    MainTable->FieldByName(QStringLiteral("NOME")).SetValue(q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("NOME")).Value());
    MainTable->FieldByName(QStringLiteral("HOME_PAGE")).SetValue(q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("HOME_PAGE")).Value());
    // The two values were set in the row, not in the edits, so the edits are told to show them.
    DBEdit2->DataToText();
    DBEdit3->DataToText();
}

// Filters the text in place. setText fires this handler again, but the second pass finds the text
// already filtered and changes nothing, so the nesting stops there. Typing a letter after 1234
// gives 1234a, which is set back to 1234.
void TF_Banco_Detalhe::edtCodigoISPBChange()
{
    // Digits only, eight at most, typed or pasted.
    const QString filtrado = FiltraCodigoISPB(edtCodigoISPB->text());
    if (filtrado != edtCodigoISPB->text()) {
        // setText moves the cursor to the end, so its place is kept from before. It is capped at
        // the new length: position 5 in 1234a becomes 4 in 1234.
        const int cursor = std::min(int(filtrado.size()), edtCodigoISPB->cursorPosition());
        edtCodigoISPB->setText(filtrado);
        edtCodigoISPB->setCursorPosition(cursor);
    }
    if (!edtCodigoISPB->text().isEmpty())
        edtCodigoISPB->setMaxLength(8);
}

// Looks for a homologation by two routes. The first half takes accounts held at the bank's own
// agencies. The second takes an account C, at any bank, whose correspondent account CC is at an
// agency of this bank, and looks for a homologation of C. Only the existence of a row counts, so
// each half just selects 1. A null code finds nothing and answers false.
bool TF_Banco_Detalhe::PossuiHomologacaoBoleto(const QVariant& codigoBanco)
{
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG# 3467*/ SELECT 1 FROM KORVU_FIN.HOMOLOGACAO_BOLETO H\n"
        "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        " WHERE A.CODIGO_BANCO = :CODIGO_BANCO\n"
        "UNION\n"
        "SELECT 1 FROM KORVU_FIN.CONTA_CORRENTE CC\n"
        "  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQ_CONTA_CORRESPONDENTE = CC.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN KORVU_FIN.HOMOLOGACAO_BOLETO H ON H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE A.CODIGO_BANCO = :CODIGO_BANCO"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).Value = codigoBanco;
    q.Open();
    return !q.IsEmpty();
}

// Locks what identifies the bank: code, name and the correspondent mark. The home page, payment
// and cheque fields are not touched and stay editable for a homologated bank.
void TF_Banco_Detalhe::HabilitaIdentificacaoBanco(bool habilita)
{
    HabilitaCampo(DBEdit1, habilita);
    HabilitaCampo(DBEdit2, habilita);
    DBCheckBox1->setEnabled(habilita);
}

// Called before work on child rows, which name the bank by its code and so need it stored first.
// It saves pending changes, puts the row back into editing so the user can go on, and reloads the
// child lists if the code has changed. If saving throws, the caller's remaining steps don't run
// either, so no dialog opens over an unsaved bank.
void TF_Banco_Detalhe::GravaBanco()
{
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        Grava();
    // Only a row that is really saved, and so back in browse, is reopened for editing; in another
    // state Edit is not called.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    const QVariant codigo = CodigoBanco();
    // For a new bank the lists were opened with a null code. Once it is saved with code 10 the two
    // texts differ, and the lists are opened again for bank 10 before a child row is added. When
    // the code is unchanged, the lists keep their current row.
    if (TField::VariantToString(codigo, ftUnknown) != TField::VariantToString(codigoFilhos_, ftUnknown))
        reabreFilhos();
}

// --- Cheque ---

template <class TDialogo>
void TF_Banco_Detalhe::abreDialogoCheque()
{
    // The cheque dialogs differ only in their class. Each one works on the list's bank row itself,
    // so GravaBanco isn't needed first, and each is freed as soon as it closes.
    std::unique_ptr<TDialogo> dialogo(new TDialogo(this, Lista->Q_Banco));
    dialogo->ShowModalForm();
}

// The button names don't always match the dialogs: b_cidade opens the date dialog, since place and
// date share one line of the cheque, and each of the two lines of the amount in words has a dialog
// of its own.
void TF_Banco_Detalhe::b_valorClick() { abreDialogoCheque<TF_Detalhe_Banco_Cheque_Valores>(); }
void TF_Banco_Detalhe::b_extenso1Click() { abreDialogoCheque<TF_Detalhe_Banco_Cheque_Extenso>(); }
void TF_Banco_Detalhe::b_extenso2Click() { abreDialogoCheque<TF_Detalhe_Banco_Cheque_Extenso2>(); }
void TF_Banco_Detalhe::b_nominalClick() { abreDialogoCheque<TF_Detalhe_Banco_Cheque_Nominal>(); }
void TF_Banco_Detalhe::b_cidadeClick() { abreDialogoCheque<TF_Detalhe_Banco_Cheque_Data>(); }
void TF_Banco_Detalhe::b_anoClick() { abreDialogoCheque<TF_Detalhe_Banco_Cheque_Ano>(); }
void TF_Banco_Detalhe::btVencimentoClick() { abreDialogoCheque<TF_Detalhe_Banco_Cheque_Vencimento>(); }

void TF_Banco_Detalhe::b_visualiza_chequeClick()
{
    // Clicking a tool button doesn't take the focus from the field being typed in, so that field
    // has not been left yet. Its exit step is run first, because the preview below is built from
    // the row.
    ExecutaOnExit();
    std::unique_ptr<TF_Visualiza_Cheque_Banco> visualizacao(new TF_Visualiza_Cheque_Banco(this));
    visualizacao->Monta(*Lista->Q_Banco);
    visualizacao->ShowModalForm();
}

// --- Barcode types ---

bool TF_Banco_Detalhe::ExisteOutroTipoPadrao(const QVariant& codigoBanco, const QVariant& idTipoCodBar)
{
    // Asks the table, so it sees stored types and not ones still only in the cache. The type's own
    // id is excluded, which lets the default type be saved again. The id must be filled in:
    // comparing with a null id matches no row and would answer false.
    TQuery q;
    q.SetSQLText(QStringLiteral("/*PRG# 3467*/ SELECT CODIGO_BARRA_PADRAO FROM KORVU_FIN.TIPO_CODBAR"
                                " WHERE CODIGO_BARRA_PADRAO = 1 AND CODIGO_BANCO = :CODIGO_BANCO AND ID_TIPO_CODBAR <> :ID_TIPO_CODBAR"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).Value = codigoBanco;
    q.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).Value = idTipoCodBar;
    q.Open();
    return !q.IsEmpty();
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick()
{
    // The type row will carry the bank's code, so the bank is saved first; this also makes sure
    // the list being added to is the one of the current code.
    GravaBanco();
    if (bt_AdicionaTpCodBar->isEnabled() && !bt_AdicionaTpCodBar->isHidden())
        F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick()
{
    GravaBanco();
    // The button is tested here because a double click on the grid reaches this method without
    // passing through it. The emptiness test comes after GravaBanco, which may have reloaded the
    // list.
    if (bt_ModificaTpCodBar->isEnabled() && !bt_ModificaTpCodBar->isHidden() && !Q_TipoCodBar->IsEmpty())
        F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick()
{
    if (!bt_ExcluirTpCodBar->isEnabled() || bt_ExcluirTpCodBar->isHidden())
        return;
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        MessageBox(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    // Kept in a variable because the type's own row is deleted further down, while the id is
    // needed for the count and for the delete of the fields.
    const QVariant tipo = Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value();
    const int campos = BuscaValor(QStringLiteral("KORVU_FIN.CONFIG_BOLETO"), QStringLiteral("COUNT(1)"), QStringLiteral("ID_TIPO_CODBAR"),
                                  QString(), tipo)
                           .toInt();
    // With no fields to lose, this question is skipped and only the type's own confirmation is
    // asked. Any answer other than Yes ends here, before a transaction is opened.
    if (campos > 0
        && MessageBox(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder continuar?"),
                      QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    // The fields and the type go in one transaction of this form: answering No to the type's
    // question leaves the fields as they were.
    TTransactionGuard transacao(*Q_TipoCodBar->Database());
    // The fields go before the type they refer to. They are deleted straight in the table, not
    // through a cached query, so only the transaction can bring them back.
    if (campos > 0) {
        TQuery apaga;
        apaga.SetSQLText(QStringLiteral("/*PRG# 3467*/ DELETE FROM KORVU_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR"));
        apaga.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).Value = tipo;
        apaga.ExecSQL();
    }
    // Starts as mrNone so that only an explicit Yes reported by ExcluiRegistro leads to the
    // commit.
    int resposta = mrNone;
    F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar, true, resposta);
    if (resposta != mrYes)
        return;  // the transaction's end undoes the fields' delete
    // Reached only after a Yes, so the fields and the type become permanent together. An exception
    // earlier also skips it.
    transacao.Commit();
    // Puts the bank row back into editing, the state in which GravaBanco also leaves it.
    if (MainTable && MainTable->State() == dsBrowse)
        MainTable->Edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick()
{
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        MessageBox(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    // The id is kept now because the list is read again after the copy, and the user should come
    // back to the same type.
    const QVariant tipo = Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value();
    {
        // The source bank and type are handed over before the dialog is shown, as numbers for the
        // copy and as "code - name" texts for its labels. The inner block frees the dialog before
        // the list is read again.
        std::unique_ptr<TF_Copia_Config_Boleto> copia(new TF_Copia_Config_Boleto(this));
        copia->codigoBancoOrigem = TField::VariantToDouble(CodigoBanco());
        copia->idTipoCodBarOrigem = TField::VariantToDouble(tipo);
        copia->L_BancoOrigem->setText(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO")).AsString() + QStringLiteral(" - ")
                                      + MainTable->FieldByName(QStringLiteral("NOME")).AsString());
        copia->L_TipoCodBarOrigem->setText(Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsString() + QStringLiteral(" - ")
                                           + Q_TipoCodBar->FieldByName(QStringLiteral("DESCRICAO")).AsString());
        copia->ShowModalForm();
    }
    // Runs whether or not something was copied, so that types stored meanwhile for this bank show
    // up.
    GuardedCall([this, tipo] { banco_detalhe::reabreEm(*Q_TipoCodBar, QStringLiteral("ID_TIPO_CODBAR"), tipo); });
}

// --- Statement history rules ---

void TF_Banco_Detalhe::b_adicionaClick()
{
    GravaBanco();
    // The key for the reopen is read only after the dialog has closed, from whichever row is then
    // current: the new rule if it was kept, otherwise an existing one. The reopen fills in the
    // descriptions of the history codes, which the new row can't get from the joins by itself. An
    // empty list passes a null key, and nothing is searched for.
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
    banco_detalhe::reabreEm(*Q_HistConcBanco, QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"),
                            Q_HistConcBanco->IsEmpty() ? QVariant() : Q_HistConcBanco->FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO")).Value());
}

void TF_Banco_Detalhe::b_modificaClick()
{
    GravaBanco();
    if (Q_HistConcBanco->IsEmpty())
        return;
    // The key is taken before the dialog and the reopen, so the same rule is found again even if
    // its text changed and the order by text moved it to another place.
    const QVariant chave = Q_HistConcBanco->FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO")).Value();
    F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
    banco_detalhe::reabreEm(*Q_HistConcBanco, QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), chave);
}

void TF_Banco_Detalhe::b_excluiClick()
{
    GravaBanco();
    // No reopen follows, unlike after adding or changing: a deletion leaves no joined description
    // to refresh.
    if (!Q_HistConcBanco->IsEmpty())
        F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

// --- Financial products ---

void TF_Banco_Detalhe::SpeedButton2Click()
{
    GravaBanco();
    // The code is turned into an integer because it is placed in the text of the search statement
    // below, and it is used again for the new link, so the search and the insert speak of the same
    // bank. The search leaves out products already linked to it.
    const int banco = int(TField::VariantToDouble(CodigoBanco()));
    // The bank's code is a number of the row, not a typed text.
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG# 3467*/ SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\""
                       " FROM KORVU_FIN.PRODUTO_FINANCEIRO P"
                       " WHERE NOT EXISTS (SELECT 1 FROM KORVU_FIN.BANCO_PRODUTO_FINANCEIRO BP"
                       " WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND BP.CODIGO_BANCO = %1)")
            .arg(banco),
        1, 2, 3, pgWordSearch);
    // Without a chosen product nothing has been appended yet, so there is nothing to undo.
    if (escolhido.isNull())
        return;
    // The row is appended before its id is fetched and its name looked up, and either step may
    // fail. The half-filled row is then dropped from the cache and the error passed on, so a later
    // save can't pick it up.
    try {
        Q_ProdutoFinanceiro->Append();
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_BANCO_PRODUTO_FINANCEIRO")));
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(banco);
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO")).SetValue(escolhido);
        // Set only so that the grid shows the name at once; the insert statement doesn't write it,
        // and the next opening takes it from the join.
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("DESCRICAO"))
            .SetValue(BuscaValor(QStringLiteral("KORVU_FIN.PRODUTO_FINANCEIRO"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("ID_PRODUTO_FINANCEIRO"), QString(), escolhido));
    } catch (...) {
        Q_ProdutoFinanceiro->CancelUpdates();
        throw;
    }
    // A product the database refuses leaves the list.
    GravaRegistroCache(*Q_ProdutoFinanceiro, nullptr, [this] { Q_ProdutoFinanceiro->CancelUpdates(); });
}

void TF_Banco_Detalhe::SpeedButton4Click()
{
    // The bank isn't saved here as it is before adding a product: the link to be removed is
    // already in the list, so the row is only put into editing if it was being browsed.
    if (MainTable && MainTable->State() == dsBrowse)
        MainTable->Edit();
    if (Q_ProdutoFinanceiro->IsEmpty())
        return;
    // Asked only when there is a row, and any answer other than Yes leaves the link in place. Just
    // the link is deleted; the product itself stays and is offered again by the search.
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    ExcluiRegistroCache(*Q_ProdutoFinanceiro, nullptr);
}
