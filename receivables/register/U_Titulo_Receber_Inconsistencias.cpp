/*
 * Shows, without changing them, the stored reasons for the title that is current in the query
 * behind Titulos. The constructor builds the query and its grid but does not open them. FormShow
 * reads the current CHAVE and opens the query anew, so Titulos must be set and its cursor be on
 * the wanted title before the form is shown.
 */
#include "receivables/register/U_Titulo_Receber_Inconsistencias.h"

#include "framework/FormLook.h"
#include "framework/cxGridDBTableView.h"
#include "platform/data/TQuery.h"

#include <QToolButton>
#include <QVBoxLayout>

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QWidget* parent) : TCF_DetailGrid7(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    setWindowTitle(QStringLiteral("Detalhes Inconsistência"));
    // Button and menu action are hidden in pairs, since either one alone would still offer New or
    // Save on a list that is only read.
    MostraBotao(B_Novo, false);
    MostraBotao(B_Grava, false);
    Novo1->setVisible(false);
    Grava1->setVisible(false);

    Q_Inconsistencias = new TQuery(this);
    Q_Inconsistencias->setObjectName(QStringLiteral("Q_Inconsistencias"));
    Q_Inconsistencias->SetSQL({QStringLiteral("/*PRG #4049*/ SELECT ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM"),
                               QStringLiteral("  FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA"),
                               QStringLiteral(" WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"),
                               QStringLiteral(" ORDER BY ID_TITULO_RECEB_INCONSISTENCIA")});
    Q_Inconsistencias->DefineField(QStringLiteral("ID_TITULO_RECEB_INCONSISTENCIA"), ftInteger);
    Q_Inconsistencias->DefineField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), ftInteger);

    auto* layout = new QVBoxLayout(Panel_Client);
    cxGridInconsistencias = new TcxGridDBTableView(Panel_Client);
    cxGridInconsistencias->setObjectName(QStringLiteral("cxGridInconsistencias"));
    cxGridInconsistencias->AddColumn(ColunaGrade(QStringLiteral("Código"), QStringLiteral("ID_TITULO_RECEB_INCONSISTENCIA"), 60));
    cxGridInconsistencias->AddColumn(ColunaGrade(QStringLiteral("Título"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 60));
    cxGridInconsistencias->AddColumn(ColunaGrade(QStringLiteral("Inconsistência"), QStringLiteral("MENSAGEM"), 660));
    cxGridInconsistencias->SetDataSet(Q_Inconsistencias);
    cxGridInconsistencias->setWordWrap(true);
    layout->addWidget(cxGridInconsistencias);
    resize(840, 320);
}

TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias() = default;

void TF_Titulo_Receber_Inconsistencias::FormShow()
{
    TCF_DetailGrid7::FormShow();
    // The query is closed first so that showing the form again for another title reads again
    // instead of keeping the previous rows.
    Q_Inconsistencias->Close();
    // Titulos may be unset, closed or empty; the tests run in that order, so a null pointer is not
    // followed, and the key falls back to 0.
    Q_Inconsistencias->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .SetAsFloat(Titulos && Titulos->Active() && !Titulos->IsEmpty() ? Titulos->FieldByName(QStringLiteral("CHAVE")).AsFloat() : 0);
    Q_Inconsistencias->Open();
    // A long reason is read whole: its row grows to its lines.
    cxGridInconsistencias->resizeRowsToContents();
}
