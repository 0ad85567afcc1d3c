#pragma once

#include "framework/C_Global_Form5.h"
#include "framework/KeyPreview.h"

#include <memory>

class QToolButton;
class TQuery;
class TQuickRep;
class TXLSWorkbook;
class TsiLang;

// Report-parameter base of generation 5: as TF_Print_Form (guarded buttons, printer set-up,
// the print right), with the report preview and the exports: xlsx workbooks (a text column
// stays text, numbers are numbers, dates are dates), semicolon text in UTF-8 with a byte-order
// mark, and PDF through the report engine. Every export writes its file whole or not at all.
class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;  // hidden unless the derived form shows it
    QToolButton* B_Envia;     // hidden unless the derived form shows it
    QAction* ToolButton1;
    QToolButton* B_Sair;
    TsiLang* siLang_F_Print_Form5;
    std::unique_ptr<TXLSWorkbook> XLS;

    // Inputs a derived form may keep for an export; the routines take theirs as arguments.
    TQuery* MainTable = nullptr;
    TQuickRep* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    bool B_ConfiguraClick();
    virtual void B_SairClick();
    void ToolButton6Click() { B_SairClick(); }
    virtual void FormShow();
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    void ExecutaVisualizaFilho(QToolButton* Sender);
    void ExecutaImprimeFilho(QToolButton* Sender);

    void Preview(QObject* Sender, TQuickRep* Report);
    // The query's first NumeroTotalColunas fields (all when 0), a header line of display names
    // and one line per row, columns widened to their texts; asks before overwriting a file.
    void exportar_excel(TQuery* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Every field into the sheet "Relatório"; offers to open the workbook afterwards.
    void exportar_excel2(TQuery* Q_Registro, const QString& caminho);
    // Only the fields whose display names pFields lists between commas (",Nome,Valor,").
    void exportar_excel_filtro_fields(TQuery* Q_Registro, const QString& pFields, const QString& caminho);
    // Columns from a JSON array of {"campo", "descricao"}; rows from the query's current row on.
    void exportar_csv_filtro_fields(TQuery* DataSet, const QString& caminho, const QString& pJsonArrayStr);
    void exportar_pdf(TQuickRep* ppRelatorio, const QString& caminho);
    void exportar_relatorio(TQuery* Q_Registro, TQuickRep* ppRelatorio, int NumeroTotalColunas);
    // Opens a workbook with the desktop's spreadsheet program; tells the user when none starts.
    void AbrirPlanilha(const QString& arquivo);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ConfirmaSobrescrever(const QString& arquivo);
    // The export's closing message, naming the file it wrote.
    static QString MensagemExportado(const QString& arquivo);
    void exportaPlanilha(TQuery* Q_Registro, const QString& arquivo, const QList<int>& campos, bool larguras);
    bool BotaoClicado = false;
};
