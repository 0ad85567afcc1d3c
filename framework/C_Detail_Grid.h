#pragma once

#include "framework/C_Global_Form.h"
#include "framework/KeyPreview.h"

#include <QList>
#include <QPointer>

class QToolButton;
#include "platform/data/TDataSet.h"

// Small modal dialog over one row of a dataset the caller owns, without transactions or
// rights, driven by an operation letter: 'N' inserts (OK posts and starts the next row), 'A'
// edits (OK posts and closes), 'C' only shows (every control disabled, OK closes). Cancel, and
// closing the dialog, cancel the pending row.
class TF_Detail_Grid : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QWidget* parent = nullptr);
    ~TF_Detail_Grid() override;

    QToolButton* B_OK;
    QToolButton* B_Cancela;

    QChar operation;
    QWidget* FirstTabField = nullptr;

    void NovoRegistro(TDataSet* CurrentTable);
    void AlteraRegistro(TDataSet* CurrentTable);
    void ConsultaRegistro(TDataSet* CurrentTable);

    // Raises "Procedimento inválido de ativação do formulário." without a dataset or with an
    // unknown letter.
    virtual void FormActivate();
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void FormClose();
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    void Executa(QChar letra, TDataSet* tabela);
    QPointer<TDataSet> MainTable;
    QList<QPointer<QWidget>> desabilitados_;  // the controls the consult walk disabled
    bool press_ok = false;
    bool fechando_ = false;
};
