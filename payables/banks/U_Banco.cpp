/*
 * Shows the banks in a grid and sends each command on to the record form. One query, set up by
 * PreparaQueryBanco, feeds the grid and is the same object handed to the record form, so both
 * windows share one current row and its edit state. The constructor stores the window in F_Banco,
 * which AbreCadastroBancos tests before building another.
 */
#include "payables/banks/U_Banco.h"

#include "framework/DBGrid.h"
#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/ExceptionGuard.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <memory>

QPointer<TF_Banco> F_Banco;

TF_Banco::TF_Banco(QWidget* parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Banco"));
    setWindowTitle(QStringLiteral("Banco"));
    Q_Banco = new TQuery(this);
    Q_Banco->setObjectName(QStringLiteral("Q_Banco"));
    // Has to run before UpdateObject is read on the next line, since this call is what gives the
    // query its update object.
    PreparaQueryBanco(*Q_Banco);
    UpdateSQL1 = Q_Banco->UpdateObject;
    Q_Banco->DefineField(QStringLiteral("CODIGO_BANCO")).DisplayLabel = QStringLiteral("Código");
    Q_Banco->DefineField(QStringLiteral("NOME")).DisplayLabel = QStringLiteral("Nome");
    Q_Banco->DefineField(QStringLiteral("HOME_PAGE")).DisplayLabel = QStringLiteral("Home Page");
    MainTable = Q_Banco;

    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(Q_Banco);
    DBGrid1->Model()->SetColumns({QStringLiteral("CODIGO_BANCO"), QStringLiteral("NOME"), QStringLiteral("HOME_PAGE")});
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    Grid = DBGrid1;
    auto* layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(DBGrid1);
    connect(DBGrid1, &TDBGrid::TitleClick, this, Guarded([this](int coluna) { OnCliqueTitulo(DBGrid1, coluna); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] {
                // The double click follows the button: while B_Altera is disabled, a row can't be
                // opened from the grid either.
                if (B_Altera->isEnabled())
                    B_AlteraClick();
            }));
    B_Print->setEnabled(true);

    F_Banco_Detalhe = new TF_Banco_Detalhe(this);
    F_Banco = this;
    resize(640, 460);
}

TF_Banco::~TF_Banco() = default;

void TF_Banco::FormShow()
{
    TF_EntryGrid2::FormShow();
    // Widths go by position in SetColumns: 0 is the code, 1 the name. The home page, being last,
    // stretches over the rest.
    DBGrid1->setColumnWidth(0, 70);
    DBGrid1->setColumnWidth(1, 300);
}

void TF_Banco::B_NovoClick() { F_Banco_Detalhe->NovoRegistro(Q_Banco); }

void TF_Banco::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (!Q_Banco->Active() || Q_Banco->IsEmpty())
        return;
    // With NO_Update set, the same row opens for consultation instead of change.
    if (NO_Update)
        F_Banco_Detalhe->ConsultaRegistro(Q_Banco);
    else
        F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (Q_Banco->Active() && !Q_Banco->IsEmpty())
        F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

void TF_Banco::B_PrintClick()
{
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

void AbreCadastroBancos(QWidget* parent)
{
    if (F_Banco) {
        F_Banco->raise();
        F_Banco->activateWindow();
        return;
    }
    // The pointer frees the window even if ShowModalForm throws; F_Banco, a QPointer, then becomes
    // null and the next call builds a new list.
    std::unique_ptr<TF_Banco> lista(new TF_Banco(parent));
    lista->ShowModalForm();
}
