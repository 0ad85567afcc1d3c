#pragma once

#include "framework/U_Listagem.h"
#include "framework/U_Relatorio_Default5.h"

#include <memory>

class TcxGridDBBandedTableView;
class TcxGridDBTableView;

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
    // A view of the newer grid: every column, visible or not, in column order; numbers, texts
    // and dates right-aligned.
    void CriaRelatorio(TcxGridDBTableView* cxGridTV);
    void CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV);
    static QList<TColunaListagem> ColunasDaVisao(const TcxGridDBTableView* view);

private:
    std::unique_ptr<TReportDataSource> fonteGrade_;
};
