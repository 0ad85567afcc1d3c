#pragma once

// The new title of a complementary or substitute boleto, shown read-only: its keys and names,
// dates, amounts (in the display formats of the dataset's fields), bank number and remark.

#include "framework/C_Consult_Form5.h"

#include <QList>
#include <QPair>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class TDataSet;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Consult_Form5 {
    Q_OBJECT
public:
    // `tituloGerado`: the titles created from the source title, on the new title's row.
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(TDataSet* tituloGerado, QWidget* parent = nullptr);

    // The caption and the column of each text, in the order shown.
    static const QList<QPair<QString, QString>>& Campos();
    // The text shown for a column ("" for one not shown).
    QString Texto(const QString& campo) const;

    void FormShow() override;

private:
    TDataSet* titulo_;
    QList<QPair<QString, QLineEdit*>> textos_;
    QPlainTextEdit* observacao_;
};
