#pragma once

#include "receivables/register/AbaDetalheReceber.h"

class TF_Titulo_Receber_Novo_Detalhe;

// The tabs of the receivable detail that show what became of the title: "Negociação" (TabSheet4),
// "Histórico Recebimento" (TabSheet2) with its currency summary, "Conversão" (TabConversao),
// "Lucros e Perdas" (TabSheet7), "Comissão" (TabSheet8) and "Hist. Cancelamento Baixa" (TabSheet9).
class TAbasHistoricoReceber : public TAbaDetalheReceber {
public:
    explicit TAbasHistoricoReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe);

    void CriaNegociacao();
    void CriaHistoricoRecebimento();
    void CriaConversao();
    void CriaLucrosPerdas();
    void CriaComissao();
    void CriaCancelamentoBaixa();
    // The exchange gain or loss of the chosen index.
    void DBLookupComboBox3Exit();
};
