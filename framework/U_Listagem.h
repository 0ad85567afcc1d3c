#pragma once

#include "framework/U_Relatorio_Default.h"

#include <QList>

#include <memory>

class TDBGrid;
class TReportDataSource;

// A column of the grid being listed: widths in screen pixels, as the grid has them.
struct TColunaListagem {
    QString Titulo;   // the column title's caption
    QString Campo;    // field name
    double Largura = 64;
    TQRAlignment AlinhamentoTitulo = taLeftJustify;
    TQRAlignment Alinhamento = taLeftJustify;
    bool Visivel = true;
    QString Formato;  // display format of the field (numbers, dates)
};

// Lays the columns out side by side on the column header band (captions) and the detail band
// (the fields): the page turns to landscape once when portrait is not wide enough (the footer's
// texts move with it), and a column that still does not fit is left out. Hidden columns are
// left out unless todasColunas.
void CriaColunasListagem(TQuickRep& relatorio, TQRBand* cabecalho, TQRBand* detalhe, const QList<TQRPrintable*>& rodape,
                         const QList<TColunaListagem>& colunas, bool todasColunas);

// Listing built at run time from a grid's columns: a caption per column on the column header
// band and the field's value on the detail band, side by side; landscape when portrait is not
// wide enough, and columns that still do not fit are left out.
class TF_Listagem : public TF_Relatorio_Default {
public:
    explicit TF_Listagem(QObject* owner = nullptr);
    ~TF_Listagem() override;

    TQRBand* ColumnHeaderBand1;
    TQRBand* DetailBand1;

    // The caller then sets QRLabel1 to "Listagem " + the form's caption and previews.
    void CriaRelatorio(TReportDataSource* dataSet, const QList<TColunaListagem>& colunas);
    // The same from a grid: its dataset, and its columns in the order shown (hidden ones left
    // out), with their titles, widths and fields; numbers right-aligned.
    void CriaRelatorio(TDBGrid* Grid);
    static QList<TColunaListagem> ColunasDaGrade(const TDBGrid* Grid);

private:
    std::unique_ptr<TReportDataSource> fonteGrade_;  // rows of the grid's dataset
};
