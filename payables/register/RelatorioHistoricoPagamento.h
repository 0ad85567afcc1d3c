#pragma once

#include "framework/U_Relatorio_Default.h"
#include "platform/report/TDataSetSource.h"

#include <QString>

class TDataSet;

// The one-title report "Histórico Pagamento" of the payable detail's payment history: the title's
// header, a line per history row and the summary of the issued, updated, liquidated and open
// values. The summary's liquidated lines follow the tab's currency panels.
class TRelatorioHistoricoPagamento : public TF_Relatorio_Default {
public:
    struct TLegendas {
        QString Nacional;         // the tab's national "Liquidado" caption
        bool NacionalVisivel = true;
        QString Estrangeira;      // the tab's foreign one
        bool EstrangeiraVisivel = true;
    };
    // titulo: the title row (the payables list's current row); historico: Q_Baixa; resumo:
    // Q_Resumo (may be closed).
    TRelatorioHistoricoPagamento(TDataSet& titulo, TDataSet& historico, TDataSet* resumo, const TLegendas& legendas);

    TQRLabel* LbNacional;
    TQRLabel* LbNacionalValor;
    TQRLabel* LbEstrangeira;
    TQRLabel* LbEstrangeiraValor;
    TQRLabel* LbAberto;
    TQRLabel* LbAbertoValor;

private:
    TDataSetSource historico_;
};
