/*
 * Lets the user set where an item of the cheque is printed, through a family of small dialogs over
 * the bank query passed in by the caller. The base class builds the line and column spin edits and
 * binds them to the two columns its subclass names; most subclasses add nothing else. The year and
 * due date dialogs put one more control in areaExtra_. Showing a dialog refreshes its controls
 * from the row, and leaving it first takes the focus off the control in use.
 */
#include "payables/banks/U_Detalhe_Banco_Cheque.h"

#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "platform/data/TQuery.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

// The two column names are the only link between a dialog and its item: a wrong pair would edit
// the position of another item in the same bank row.
TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(QWidget* parent, TQuery* banco, const char* nome, const QString& titulo,
                                                 const char* linha, const char* coluna)
    : TF_Single_Form(parent)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    auto* raiz = new QVBoxLayout(Panel_Client);
    auto* campos = new QFormLayout;
    DuvuviDBSpinEdit1 = new TDBSpinEdit(Panel_Client);
    DuvuviDBSpinEdit1->setObjectName(QStringLiteral("DuvuviDBSpinEdit1"));
    DuvuviDBSpinEdit1->SetDataSource(banco, QString::fromLatin1(linha));
    DuvuviDBSpinEdit2 = new TDBSpinEdit(Panel_Client);
    DuvuviDBSpinEdit2->setObjectName(QStringLiteral("DuvuviDBSpinEdit2"));
    DuvuviDBSpinEdit2->SetDataSource(banco, QString::fromLatin1(coluna));
    campos->addRow(QStringLiteral("Linha"), DuvuviDBSpinEdit1);
    campos->addRow(QStringLiteral("Coluna"), DuvuviDBSpinEdit2);
    raiz->addLayout(campos);
    areaExtra_ = new QWidget(Panel_Client);
    // The layout must remain a QFormLayout, because the year and due date dialogs cast it to that
    // type without a check.
    new QFormLayout(areaExtra_);
    // Without margins the area lines up with the rows above and takes no visible room when it is
    // empty.
    areaExtra_->layout()->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(areaExtra_);
    raiz->addStretch(1);
    resize(300, 200);
}

void TF_Detalhe_Banco_Cheque::FormShow()
{
    TF_Single_Form::FormShow();
    AtualizaControles(this);
    // Done last, so that the focus set here is the one that holds after the base class has shown
    // the form.
    if (focaLinha_)
        DuvuviDBSpinEdit1->setFocus();
}

void TF_Detalhe_Banco_Cheque::B_SairClick()
{
    // Taking the focus away makes the control finish its entry as if the user had left it. The
    // ancestor test keeps this to controls inside this dialog.
    if (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w))
        w->clearFocus();
    TF_Single_Form::B_SairClick();
}

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(QWidget* parent, TQuery* banco)
    : TF_Detalhe_Banco_Cheque(parent, banco, "F_Detalhe_Banco_Cheque_Valores", QStringLiteral("Detalhes do Valor..."), "LINHA_VALOR",
                              "COLUNA_VALOR")
{
}

// Differs from the Extenso2 dialog only in title, object name and the 1 in its column names; each
// has its own position in the row.
TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(QWidget* parent, TQuery* banco)
    : TF_Detalhe_Banco_Cheque(parent, banco, "F_Detalhe_Banco_Cheque_Extenso", QStringLiteral("Detalhes do Extenso 1..."),
                              "LINHA_EXTENSO1", "COLUNA_EXTENSO1")
{
}

TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(QWidget* parent, TQuery* banco)
    : TF_Detalhe_Banco_Cheque(parent, banco, "F_Detalhe_Banco_Cheque_Extenso2", QStringLiteral("Detalhes do Extenso 2..."),
                              "LINHA_EXTENSO2", "COLUNA_EXTENSO2")
{
}

TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(QWidget* parent, TQuery* banco)
    : TF_Detalhe_Banco_Cheque(parent, banco, "F_Detalhe_Banco_Cheque_Nominal", QStringLiteral("Detalhes do Nominal..."),
                              "LINHA_NOMINAL", "COLUNA_NOMINAL")
{
}

// City and date share this one position, while the year is placed by its own dialog.
TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(QWidget* parent, TQuery* banco)
    : TF_Detalhe_Banco_Cheque(parent, banco, "F_Detalhe_Banco_Cheque_Data", QStringLiteral("Detalhes da Cidade e Data..."),
                              "LINHA_DATA", "COLUNA_DATA")
{
}

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(QWidget* parent, TQuery* banco)
    : TF_Detalhe_Banco_Cheque(parent, banco, "F_Detalhe_Banco_Cheque_Ano", QStringLiteral("Detalhes do Ano..."), "LINHA_ANO", "COLUNA_ANO")
{
    Q_Caracteres = new TQuery(this);
    // The choices are constants, with no table behind them; the first SELECT names the columns
    // CODIGO and DESCRICAO for both rows.
    Q_Caracteres->SetSQLText(QStringLiteral("SELECT 4 CODIGO, '4 - AAAA' DESCRICAO FROM DUAL UNION ALL SELECT 2, '2 - AA' FROM DUAL"));
    DBLookupComboBox1 = new TDBComboBox(areaExtra_);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetDataSource(banco, QStringLiteral("ANO_QUANTIDADE_CASAS"));
    static_cast<QFormLayout*>(areaExtra_->layout())->addRow(QStringLiteral("Qtd. Caracteres"), DBLookupComboBox1);
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow()
{
    Q_Caracteres->Close();
    Q_Caracteres->Open();
    // The list is filled on each showing, so it must be emptied first or the second showing would
    // offer each choice twice.
    DBLookupComboBox1->clear();
    for (Q_Caracteres->First(); !Q_Caracteres->Eof(); Q_Caracteres->Next())
        DBLookupComboBox1->AdicionaItem(Q_Caracteres->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                        Q_Caracteres->FieldByName(QStringLiteral("CODIGO")).AsString());
    // Called after the items are loaded, because it refreshes the controls: a stored 4 can then be
    // matched to the item "4 - AAAA".
    TF_Detalhe_Banco_Cheque::FormShow();
}

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(QWidget* parent, TQuery* banco)
    : TF_Detalhe_Banco_Cheque(parent, banco, "F_Detalhe_Banco_Cheque_Vencimento", QStringLiteral("Detalhes Vencimento"),
                              "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO")
{
    // Keeps FormShow from putting the focus on the line spin edit in this dialog.
    focaLinha_ = false;
    DbDescricao = new TDBEdit(areaExtra_);
    DbDescricao->setObjectName(QStringLiteral("DbDescricao"));
    DbDescricao->SetDataSource(banco, QStringLiteral("DESCRICAO_VENCIMENTO"));
    DbDescricao->setMaxLength(40);
    static_cast<QFormLayout*>(areaExtra_->layout())->addRow(QStringLiteral("Descrição"), DbDescricao);
}
