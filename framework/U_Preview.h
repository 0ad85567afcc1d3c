#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;
class TNumEdit;
class TQuickRep;
class TppViewer;

// Preview window of a report: pages, zoom, print and PDF. The caller creates it, calls Execute
// and frees it:
//   TF_Preview preview;
//   preview.Execute(&report);
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    TppViewer* ppViewer1;
    QWidget* Panel1;
    QLabel* L_Status;
    QToolBar* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* B_SalvaPDF;
    QToolButton* SpeedButton3;  // first page
    QToolButton* SpeedButton4;  // previous page
    QToolButton* SpeedButton5;  // next page
    QToolButton* SpeedButton6;  // last page
    TNumEdit* NumEdit1;         // page box
    QComboBox* DuvuviComboBox1; // zoom
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* N1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* N3;
    QAction* Sair1;

    // Attaches the report and shows the window modally.
    void Execute(TQuickRep* Report);
    TQuickRep* Report() const { return report_; }
    bool Executed() const { return executed_; }

    virtual void FormShow();
    virtual void B_ImprimeClick();
    virtual void B_SairClick();
    virtual void B_SalvaPDFClick();
    virtual void SpeedButton1Click();  // prints, as B_ImprimeClick
    virtual void SpeedButton2Click();  // closes, as B_SairClick
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void DuvuviComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void Imprime1Click();
    void Sair1Click();
    void Irparapgina1Click();
    void Zoom1Click();

    static QStringList ZoomItems();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void reject() override;

private:
    void Gera();  // the report into the viewer, once per showing

    TQuickRep* report_ = nullptr;
    bool executed_ = false;
};
