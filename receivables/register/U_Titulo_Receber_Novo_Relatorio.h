#pragma once

#include "platform/core/Currency.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TQuickRep.h"

#include <QMap>
#include <QString>

#include <memory>

class TDataSet;
class TDataSetSource;

// The listing of the receivables list ("Listagem de Títulos a Receber"): the status boxes and
// the company of the search, one line per title with its original, received and updated values,
// their totals, and a footer with the issue date, the page and the user.
class TppRelatorioTitulosReceber : public TQuickRep {
public:
    explicit TppRelatorioTitulosReceber(TDataSet* titulos, QObject* owner = nullptr);
    ~TppRelatorioTitulosReceber() override;

    bool ppCheckAbertos = false;
    bool ppCheckLiquidados = false;
    bool ppCheckVencidos = false;
    TQRLabel* ppLblTitulo;
    TQRLabel* ppLblEmpresa;
    TQRLabel* ppNomeUsuario;
    TQRLabel* ppTotalOriginal;
    TQRLabel* ppTotalRecebido;
    TQRLabel* ppTotalAtualizado;
    TQRLabel* ppTotaisMoeda;  // the face values per currency, when there are several

    // The totals of the rows (exact sums), the boxes and the issue date from the server; then
    // the pages can be laid out.
    void Prepara();
    Currency TotalOriginal, TotalRecebido, TotalAtualizado;
    QMap<QString, Currency> TotaisOriginaisPorMoeda;  // by the title's currency sign

private:
    TDataSet* titulos_;
    std::unique_ptr<TDataSetSource> fonte_;
    TQRLabel* marcas_[3];
};
