#pragma once

#include "framework/U_Listagem.h"
#include "framework/U_Relatorio_Default5.h"

#include <memory>

// Listing of generation 5 built from a grid's columns: every column, visible or not, with
// numeric columns right-aligned (caption and value); no header line and no footer line, a
// frame line on top of the footer instead.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    explicit TF_Listagem5(QObject* owner = nullptr);
    ~TF_Listagem5() override;

    TQRBand* DetailBand1;
    TQRBand* ColumnHeaderBand1;

    void CriaRelatorio(TReportDataSource* dataSet, const QList<TColunaListagem>& colunas);
    void CriaRelatorio(TDBGrid* Grid);

private:
    std::unique_ptr<TReportDataSource> fonteGrade_;
};
