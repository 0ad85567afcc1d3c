#pragma once

#include "framework/C_Consult_Form5.h"

#include <memory>

class QComboBox;
class QLineEdit;
class TF_Print_Form5;
class TQuery;
class TQuickRep;

// Asks where and in which format ("Excel" or "PDF") a report is exported, and exports it.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    QComboBox* cxComboFormaExportar;
    QLineEdit* caminho;
    QToolButton* b_arquivo;

    TQuery* Q_Registro = nullptr;
    TQuickRep* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormShow() override;
    void b_arquivoClick();
    // "&Salvar": PDF gets ".pdf" unless the name ends with it already; Excel takes the name as
    // given. The dialog stays open.
    void B_LocalizaClick() override;

private:
    std::unique_ptr<TF_Print_Form5> exportador_;
};
