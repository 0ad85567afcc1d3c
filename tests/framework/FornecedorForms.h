/*
 * Builds three supplier screens from the framework's bases: a list, its detail and a report.
 * PreparaQueryFornecedores gives the list's query its SQL, update statements, labels and check.
 * The list then hands that one query to the detail, so both work on the same current row and the
 * same cached changes. The report keeps a query of its own with the state as a parameter, and
 * AbreConsulta must run before a preview, print or export, because it builds the listing they use.
 */
#pragma once

// A list form and a detail form over the demo suppliers (KORVU_MAT.FORNECEDOR), built on the
// framework's bases as a business screen would be, and a report form that exports them.

#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid2.h"
#include "framework/C_Print_Form5.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/U_Listagem5.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/report/TDataSetSource.h"
#include "platform/ui/ExceptionGuard.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

inline const QString kSqlFornecedores = QStringLiteral(
    "SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CEP, CIDADE, UF, CONTA_CORRENTE_FORNECEDOR FROM KORVU_MAT.FORNECEDOR");

// The suppliers' query with cached updates, as a list hands it to its detail form.
inline void PreparaQueryFornecedores(TQuery& q)
{
    q.SetSQLText(kSqlFornecedores);
    // A posted row stays in the query's cache until it is applied through the statements below,
    // which lets the detail form decide when the table is written.
    q.CachedUpdates = true;
    auto* upd = new TUpdateSQL(&q);
    // The row is found by its code before the edit, so the code itself can change: 1003 changed to
    // 2003 runs SET CODIGO_FORNECEDOR = 2003 WHERE CODIGO_FORNECEDOR = 1003.
    upd->ModifySQL = {QStringLiteral("UPDATE KORVU_MAT.FORNECEDOR SET CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR,"
                                     " RAZAO_SOCIAL = :RAZAO_SOCIAL, CGC = :CGC, CEP = :CEP, CIDADE = :CIDADE, UF = :UF"),
                      QStringLiteral(" WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR")};
    // CONTA_CORRENTE_FORNECEDOR is selected but left out here and in the update, so a value put in
    // that field would not reach the table.
    upd->InsertSQL = {QStringLiteral("INSERT INTO KORVU_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CEP, CIDADE, UF)"
                                     " VALUES (:CODIGO_FORNECEDOR, :RAZAO_SOCIAL, :CGC, :CEP, :CIDADE, :UF)")};
    upd->DeleteSQL = {QStringLiteral("DELETE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR")};
    q.UpdateObject = upd;
    // Display labels by field name. The printed listing shows them as column titles, for example
    // "Razão Social".
    const QList<QPair<const char*, QString>> rotulos = {
        {"CODIGO_FORNECEDOR", QStringLiteral("Código")}, {"RAZAO_SOCIAL", QStringLiteral("Razão Social")},
        {"CGC", QStringLiteral("CNPJ/CPF")},             {"CEP", QStringLiteral("CEP")},
        {"CIDADE", QStringLiteral("Cidade")},            {"UF", QStringLiteral("UF")},
        {"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("Conta")}};
    for (const auto& [campo, rotulo] : rotulos)
        q.DefineField(QString::fromLatin1(campo)).DisplayLabel = rotulo;
    // Refuses the post by throwing, which keeps the row in its edit state. The trim serves the
    // test alone: a name of spaces counts as empty, while an accepted name keeps its spaces.
    q.BeforePost = [](TDataSet* ds) {
        if (ds->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString().trimmed().isEmpty())
            throw Exception(QStringLiteral("Informe a razão social do fornecedor."));
    };
}

// Detail form with one data-aware edit per editable column. It owns no query: Liga binds the edits
// to the one the list passes.
class TF_Fornecedor : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Fornecedor(QWidget* parent = nullptr) : TF_DetailGrid5(parent)
    {
        setObjectName(QStringLiteral("F_Fornecedor_Detalhe"));
        setWindowTitle(QStringLiteral("Fornecedor"));
        // Rights are looked up under the list's name and not this form's own object name, so one
        // rights row governs both screens.
        NomeDireitos = QStringLiteral("F_Fornecedor");
        auto* form = new QFormLayout(Panel_Client);
        // Holds the addresses of the member pointers, so the loop can create each edit and store
        // it in its member. A new edit needs an entry here and another in Liga.
        const QList<QPair<TDBEdit**, QPair<const char*, QString>>> campos = {
            {&E_Codigo, {"E_Codigo", QStringLiteral("&Código:")}}, {&E_Razao, {"E_Razao", QStringLiteral("&Razão Social:")}},
            {&E_CGC, {"E_CGC", QStringLiteral("CNPJ/CP&F:")}},     {&E_CEP, {"E_CEP", QStringLiteral("C&EP:")}},
            {&E_Cidade, {"E_Cidade", QStringLiteral("Ci&dade:")}}, {&E_UF, {"E_UF", QStringLiteral("&UF:")}}};
        for (const auto& [edit, nome] : campos) {
            *edit = new TDBEdit(Panel_Client);
            (*edit)->setObjectName(QString::fromLatin1(nome.first));
            auto* label = new QLabel(nome.second, Panel_Client);
            // The buddy makes the letter after & in the label move the focus to the edit. The six
            // letters, C, R, F, E, D and U, must stay distinct.
            label->setBuddy(*edit);
            form->addRow(label, *edit);
        }
        E_Razao->setMinimumWidth(360);
        E_UF->setMaxLength(2);
        // Where the cursor stands when the form opens; it can be set once the loop has created the
        // edit.
        FirstTabField = E_Codigo;
    }

    // Binds the edits to the fields of q, which stays the caller's. It relies on the constructor
    // having filled the member pointers that the table copies.
    void Liga(TQuery* q)
    {
        const QList<QPair<TDBEdit*, const char*>> campos = {{E_Codigo, "CODIGO_FORNECEDOR"}, {E_Razao, "RAZAO_SOCIAL"},
                                                            {E_CGC, "CGC"},                 {E_CEP, "CEP"},
                                                            {E_Cidade, "CIDADE"},           {E_UF, "UF"}};
        for (const auto& [edit, campo] : campos)
            edit->SetDataSource(q, QString::fromLatin1(campo));
    }

    TDBEdit* E_Codigo;
    TDBEdit* E_Razao;
    TDBEdit* E_CGC;
    TDBEdit* E_CEP;
    TDBEdit* E_Cidade;
    TDBEdit* E_UF;
};

// List form that owns the query and the detail form. Its button handlers pass the query along, and
// the detail acts on the row where the list's cursor stands.
class TF_Fornecedor_Lista : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Fornecedor_Lista(QWidget* parent = nullptr) : TF_EntryGrid2(parent)
    {
        setObjectName(QStringLiteral("F_Fornecedor"));
        setWindowTitle(QStringLiteral("Fornecedores"));
        Q_Fornecedor = new TQuery(this);
        Q_Fornecedor->setObjectName(QStringLiteral("Q_Fornecedor"));
        // The SQL, labels and update statements are in place before the grid and the detail attach
        // to the query.
        PreparaQueryFornecedores(*Q_Fornecedor);
        MainTable = Q_Fornecedor;
        DBGrid1 = new TDBGrid(Panel_Client);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->SetDataSet(Q_Fornecedor);
        Grid = DBGrid1;
        auto* layout = new QVBoxLayout(Panel_Client);
        layout->addWidget(DBGrid1);
        connect(DBGrid1, &TDBGrid::TitleClick, this, Guarded([this](int column) { OnCliqueTitulo(DBGrid1, column); }));
        // Goes through the button instead of calling the handler, so a double click does the same
        // as the button and does nothing while the button is disabled.
        connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] { B_Altera->click(); }));
        F_Fornecedor = new TF_Fornecedor(this);
        F_Fornecedor->Liga(Q_Fornecedor);
        B_Print->setEnabled(true);
        resize(900, 420);
    }

    void FormShow() override
    {
        TF_EntryGrid2::FormShow();
        DBGrid1->AjustaColunas();
    }
    void B_NovoClick() override { F_Fornecedor->NovoRegistro(Q_Fornecedor); }
    // Without the right to change, the same button opens the record for viewing.
    void B_AlteraClick() override
    {
        if (NO_Update)
            F_Fornecedor->ConsultaRegistro(Q_Fornecedor);
        else
            F_Fornecedor->AlteraRegistro(Q_Fornecedor);
    }
    void B_ExcluiClick() override { F_Fornecedor->ExcluiRegistro(Q_Fornecedor); }

    TQuery* Q_Fornecedor;
    TDBGrid* DBGrid1;
    TF_Fornecedor* F_Fornecedor;
};

// Report form of the suppliers: a parameter (the state), preview and exports.
class TF_Relatorio_Fornecedores : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Relatorio_Fornecedores(QWidget* parent = nullptr) : TF_Print_Form5(parent)
    {
        setObjectName(QStringLiteral("F_Relatorio_Fornecedores"));
        setWindowTitle(QStringLiteral("Relatório de Fornecedores"));
        auto* form = new QFormLayout(Panel_Client);
        E_UF = new QLineEdit(QStringLiteral("SP"), Panel_Client);
        E_UF->setObjectName(QStringLiteral("E_UF"));
        form->addRow(QStringLiteral("&UF dos fornecedores:"), E_UF);
        E_UF->setMaximumWidth(60);
        resize(560, 160);
        Q_Relatorio = new TQuery(this);
        // The typed state travels as the value of :UF and is not joined to the SQL text, so a
        // quote in it needs no doubling.
        Q_Relatorio->SetSQLText(kSqlFornecedores + QStringLiteral(" WHERE UF = :UF ORDER BY CODIGO_FORNECEDOR"));
        MostraBotao(B_Exportar, true);
        connect(B_Exportar, &QToolButton::clicked, this, Guarded([this] {
            // Must come first: it creates the listing whose pointer the next line passes on.
            TQuery* q = AbreConsulta();
            exportar_relatorio(q, Listagem.get(), 0);
        }));
    }

    // Runs the query for the typed state and rebuilds the source and the listing from it. The
    // returned query still belongs to the form.
    TQuery* AbreConsulta()
    {
        // Closed first so that Open runs the query again with the new state instead of keeping the
        // rows of the last one.
        Q_Relatorio->Close();
        Q_Relatorio->ParamByName(QStringLiteral("UF")).SetAsString(E_UF->text());
        Q_Relatorio->Open();
        Fonte = std::make_unique<TDataSetSource>(Q_Relatorio);
        Listagem = std::make_unique<TF_Listagem5>();  // one listing per print
        // Describes one column; numero aligns the title and the values to the right together.
        const auto coluna = [](const QString& titulo, const char* campo, double largura, bool numero) {
            TColunaListagem c;
            c.Titulo = titulo;
            c.Campo = QString::fromLatin1(campo);
            c.Largura = largura;
            c.Alinhamento = c.AlinhamentoTitulo = numero ? taRightJustify : taLeftJustify;
            return c;
        };
        // The listing gets a plain pointer, and ownership of the source stays with Fonte.
        Listagem->CriaRelatorio(Fonte.get(), {coluna(QStringLiteral("Código"), "CODIGO_FORNECEDOR", 60, true),
                                              coluna(QStringLiteral("Razão Social"), "RAZAO_SOCIAL", 300, false),
                                              coluna(QStringLiteral("CEP"), "CEP", 80, false)});
        Listagem->QRLabel1->Caption = QStringLiteral("Fornecedores de ") + E_UF->text();
        return Q_Relatorio;
    }

    void B_VisualizaClick() override
    {
        ++Visualizacoes;
        AbreConsulta();
        Preview(this, Listagem.get());
    }

    void B_ImprimeClick() override
    {
        AbreConsulta();
        Listagem->Print();
    }

    QLineEdit* E_UF;
    TQuery* Q_Relatorio;
    std::unique_ptr<TF_Listagem5> Listagem;
    std::unique_ptr<TDataSetSource> Fonte;
    // Counts preview requests. It goes up before the query opens, so a preview that fails there is
    // counted too.
    int Visualizacoes = 0;
};
