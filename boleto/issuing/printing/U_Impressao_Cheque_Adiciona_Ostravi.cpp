/*
 * Lets the user pick cheque movements of the owner form's account and add them to that form's
 * list. The radio buttons choose between movements still without a number and those already
 * numbered within a period; b_executaClick turns that choice into a query, and the grid shows the
 * result. B_OKClick hands the current row to the owner's AdicionaMovimento and, on success, runs
 * the query again, so several cheques can be added before closing. The owner form must outlive the
 * dialog, since its account and its work rows are read at each query.
 */
#include "boleto/issuing/printing/U_Impressao_Cheque_Adiciona_Ostravi.h"

#include "framework/DateEdit.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Ostravi.h"
#include "framework/DBGrid.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

TF_Impressao_Cheque_Adiciona_Ostravi::TF_Impressao_Cheque_Adiciona_Ostravi(TF_Impressao_Cheque_Ostravi* cheques)
    : TF_Single_Form(cheques), cheques_(cheques)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Adiciona_Ostravi"));
    setWindowTitle(QStringLiteral("Adicionar Cheques"));
    auto* g = new QGridLayout(Panel_Client);
    RB_NaoImpressos = new QRadioButton(QStringLiteral("Não Impressos"), Panel_Client);
    RB_Impressos = new QRadioButton(QStringLiteral("Impressos"), Panel_Client);
    RB_NaoImpressos->setChecked(true);
    DataInicial = new TDateEdit(Panel_Client);
    DataFinal = new TDateEdit(Panel_Client);
    // A QDateEdit cannot be empty, so the minimum date, 01/01/1900, plays the part of a blank: the
    // special value text shows it as a space, and b_executaClick reads it back as no date.
    for (QDateEdit* d : {DataInicial, DataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setDate(d->minimumDate());
        // Matches the initial choice, RB_NaoImpressos. TipoClick is not connected yet when that
        // button is checked, so the disabled state has to be set here.
        d->setEnabled(false);
    }
    b_executa = new QToolButton(Panel_Client);
    b_executa->setText(QStringLiteral("Executa"));
    b_executa->setToolTip(QStringLiteral("Executa a consulta"));
    DBGrid1 = new TDBGrid(Panel_Client);
    g->addWidget(RB_NaoImpressos, 0, 0);
    g->addWidget(RB_Impressos, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Período"), Panel_Client), 0, 2);
    g->addWidget(DataInicial, 0, 3);
    g->addWidget(DataFinal, 0, 4);
    g->addWidget(b_executa, 0, 5);
    g->addWidget(DBGrid1, 1, 0, 1, 6);

    QAction* sair = nullptr;
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Sair)
            sair = a;
    B_OK = CriaBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), sair);
    // The base form's exit button serves as Cancel under another caption; no second button is
    // created, and the OK button goes in front of it.
    B_Cancela = B_Sair;
    B_Cancela->setText(QStringLiteral("&Cancela"));

    Q_Movimento = new TQuery(this);
    // One button is enough: the two exclude each other, so each change of choice toggles this one
    // too. Connecting both would run TipoClick twice.
    connect(RB_NaoImpressos, &QRadioButton::toggled, this, Guarded([this] { TipoClick(); }));
    connect(b_executa, &QToolButton::clicked, this, Guarded([this] { b_executaClick(); }));
    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] {
                if (B_OK->isEnabled())
                    B_OKClick();
            }));
    resize(620, 380);
}

TF_Impressao_Cheque_Adiciona_Ostravi::~TF_Impressao_Cheque_Adiciona_Ostravi() = default;

void TF_Impressao_Cheque_Adiciona_Ostravi::TipoClick()
{
    const bool impressos = RB_Impressos->isChecked();
    for (QDateEdit* d : {DataInicial, DataFinal}) {
        d->setEnabled(impressos);
        // Returning to the unprinted cheques blanks the period, so old dates do not come back when
        // the other choice is taken again.
        if (!impressos)
            d->setDate(d->minimumDate());
    }
}

void TF_Impressao_Cheque_Adiciona_Ostravi::b_executaClick()
{
    const bool impressos = RB_Impressos->isChecked();
    const QDate inicio = DataInicial->date() == DataInicial->minimumDate() ? QDate() : DataInicial->date();
    const QDate fim = DataFinal->date() == DataFinal->minimumDate() ? QDate() : DataFinal->date();
    if (impressos) {
        if (!inicio.isValid() || !fim.isValid()) {
            MessageDlg(QStringLiteral("Período inicial e/ou final não pode ficar em branco !"), mtError, mbOK);
            DataInicial->setFocus();
            return;
        }
        // Equal dates pass, which gives a period of one day.
        if (inicio > fim) {
            MessageDlg(QStringLiteral("Período inicial não pode ser maior que o final !"), mtError, mbOK);
            DataInicial->setFocus();
            return;
        }
    }
    Q_Movimento->Close();
    // A DOCUMENTO of '-' marks a cheque without a number. Rows in the owner's list with imprime =
    // 1 are left out; a cheque whose work row has imprime = 0 can be offered again.
    Q_Movimento->SetSQLText(QStringLiteral(
        "/*PRG #4380*/ SELECT M.DOCUMENTO, M.NOMINAL, M.VALOR, M.SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVU_FIN.MOVIMENTO_BANCARIO M"
        " WHERE M.SEQUENCIAL_CONTA_CORRENTE = :conta AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND %1"
        "   AND NOT EXISTS (SELECT 1 FROM %2 W WHERE W.sequencial_movimento_bancario = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND W.imprime = 1)"
        " ORDER BY M.DOCUMENTO")
                                .arg(impressos ? QStringLiteral("M.DOCUMENTO <> '-' AND M.DATA BETWEEN :inicio AND :fim")
                                               : QStringLiteral("M.DOCUMENTO = '-'"),
                                     cheques_->TabelaTrabalho()));
    Q_Movimento->ParamByName(QStringLiteral("conta")).SetAsFloat(cheques_->SequencialContaCorrente);
    // These two parameters exist just in the text for printed cheques, so they are set under the
    // same condition that put them there.
    if (impressos) {
        Q_Movimento->ParamByName(QStringLiteral("inicio")).SetAsDate(inicio);
        Q_Movimento->ParamByName(QStringLiteral("fim")).SetAsDate(fim);
    }
    Q_Movimento->Open();
    // Labels, format and visibility are set after each Open, because reopening rebuilds the
    // fields.
    Q_Movimento->FieldByName(QStringLiteral("DOCUMENTO")).DisplayLabel = QStringLiteral("Nº");
    Q_Movimento->FieldByName(QStringLiteral("NOMINAL")).DisplayLabel = QStringLiteral("Nominal");
    Q_Movimento->FieldByName(QStringLiteral("VALOR")).DisplayLabel = QStringLiteral("Valor");
    Q_Movimento->FieldByName(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("###,###,##0.00");
    Q_Movimento->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).Visible = false;
    if (DBGrid1->DataSet() != Q_Movimento)
        DBGrid1->SetDataSet(Q_Movimento);
    DBGrid1->AjustaColunas();
}

void TF_Impressao_Cheque_Adiciona_Ostravi::B_OKClick()
{
    if (!Q_Movimento->Active() || Q_Movimento->IsEmpty())
        return;
    // On success the query runs again, and the added cheque drops out through its NOT EXISTS. On
    // false the owner has already told the user, and the rows stay as they are.
    if (cheques_->AdicionaMovimento(Q_Movimento->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat()))
        b_executaClick();
}
