/*
 * Drives the payables screens mostly through widget events, so handlers tied to keys, focus and
 * clicks run as they do for a user. After digita types into a field, sai moves the focus on and
 * lets pending events run. linhaTitulo reads the database rather than the screen, so comparing two
 * calls shows whether the stored row changed.
 */
#include "payables/TelaPagarTeste.h"

#include "framework/DBGrid.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/TQuery.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace telapagar {

// selectAll makes the first key replace the old content; an empty text sends no key and leaves
// that content in place.
void digita(QLineEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

void sai(QWidget* para)
{
    para->setFocus();
    QApplication::processEvents();
}

void marca(QCheckBox* caixa, bool marcada)
{
    // click() toggles and emits clicked, which setChecked() would not, so it runs only when the
    // state differs.
    if (caixa->isChecked() != marcada)
        caixa->click();
}

bool seleciona(TF_Titulo_Pagar& lista, qint64 chave)
{
    if (!lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave))
        return false;
    // RecNo counts from 1 and model rows from 0: record 3 is row 2.
    const QModelIndex i = lista.DBGrid1->model()->index(lista.Q_TituloPagar->RecNo() - 1, 0);
    lista.DBGrid1->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lista.DBGrid1->setCurrentIndex(i);
    return true;
}

void preparaDevolucao(TF_Titulo_Pagar& lista)
{
    lista.Q_Empresa->Open();
    lista.Q_TituloPagar->Close();
    lista.Q_TituloPagar->ParamByName(QStringLiteral("EMPRESA")).Value = lista.Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    lista.Q_TituloPagar->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(0);
    lista.Q_TituloPagar->Open();
    lista.utiliza_devolucao = 1;
    lista.v_EmpresaDevolucao = 1;
    lista.v_ClienteDevolucao = 1453;
    lista.v_ValorDevolucao = 318.40;
    lista.F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    lista.F_Titulo_Pagar_Detalhe->b_parcela->setEnabled(false);
}

void foto(QWidget& w, const QString& pasta, const QString& nome)
{
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/") + pasta);
    EXPECT_FALSE(SaveScreenshot(w, pasta + u'/' + nome).isEmpty()) << nome.toStdString();
}

QString linhaTitulo(const TestDatabase& db, qint64 chave)
{
    // Columns A and B yield QUOTE(A) || '|' || QUOTE(B). QUOTE turns NULL into the word NULL;
    // unquoted, one NULL column would make the whole result NULL.
    const QString colunas = db.Scalar(QStringLiteral(
        "SELECT GROUP_CONCAT('QUOTE(' || NAME || ')', ' || ''|'' || ') FROM PRAGMA_TABLE_INFO('TITULO_PAGAR', 'KORVU_FIN')"));
    return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %2").arg(colunas).arg(chave));
}

}  // namespace telapagar
