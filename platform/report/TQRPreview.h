#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TQuickRep;

// Preview window of a band report: pages through it, zooms, prints and saves it as PDF.
class TQRPreview : public QDialog {
public:
    explicit TQRPreview(TQuickRep* report, QWidget* parent = nullptr);
    ~TQRPreview() override;

    // The zoom list's texts: "Largura da Página", "Página Inteira", "Tamanho Normal", "10%" ... "150%".
    static QStringList ZoomTexts();

    int CurrentPage() const { return page_; }  // 1-based
    int PageCount() const;
    void ShowPage(int page);                   // clamped to the report's pages
    void SetZoomText(const QString& text);
    double ZoomFactor() const { return zoom_; }  // 1 = the page's real size on a 96-dpi screen

    void PrintReport();                        // print dialog, then the printer
    void SavePdf(const QString& fileName = {});  // asks for the name when empty

    QToolButton* B_Imprime = nullptr;
    QToolButton* B_SalvarPDF = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Primeira = nullptr;
    QToolButton* B_Anterior = nullptr;
    QToolButton* B_Proxima = nullptr;
    QToolButton* B_Ultima = nullptr;
    QSpinBox* E_Pagina = nullptr;
    QComboBox* C_Zoom = nullptr;
    QLabel* L_Status = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool PageKey(QKeyEvent* event);  // paging and scrolling keys; true when handled
    void ApplyZoom();
    void UpdateStatus();

    class TPageView;
    TQuickRep* report_;
    QScrollArea* scroll_ = nullptr;
    TPageView* view_ = nullptr;
    int page_ = 1;
    double zoom_ = 1;
    QString zoomText_;
};
