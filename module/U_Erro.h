#pragma once

#include <QDialog>
#include <QString>

#include <exception>

class QAction;
class QMenu;
class QObject;
class QPlainTextEdit;
class QToolButton;

// The error form: every exception that an event handler of the module's forms lets out ends in
// Translate, which shows the database's wording of it (korvu.pkg_erro.mensagem_erro) and keeps
// the raw text for the support staff (context menu "Copiar informações técnicas"). Failures of
// the accounting integration ("CTB_ONLINE") list the inconsistencies the database recorded.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    QString sMensagemTecnica;  // raw text of the last error shown

    void Translate(QObject* Sender, const std::exception& E);
    void Translate(const std::exception& E) { Translate(nullptr, E); }

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    void Fechar1Click();

    // The clipboard text of Copiarinformaestcnicas1Click.
    QString InformacoesTecnicas() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MostraMensagem(const QString& message);
    void ProcessaInconsistenciaContabil();
};

extern TF_Erro* F_Erro;

// The text of any exception (Exception's message, or what()).
QString MensagemDaExcecao(const std::exception& E);
