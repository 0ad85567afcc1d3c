#pragma once

// What the goods-return wizard reads and writes of the suite's goods-return screen, and nothing
// else of the host: the host's screen (TF_DevolucaoMercadoria) derives from this class. The export
// korvu_devolucao_mercadoria receives the screen as a TTelaDevolucaoMercadoria*.

#include "receivables/goodsreturn/DevolucaoProcessada.h"

class QWidget;

class TTelaDevolucaoMercadoria {
public:
    TDevolucaoProcessada devolucao;  // filled by the screen; the wizard writes its outcome into it
    double titulo_receber = 0;       // the receivable chosen on the screen (0: none)

    // The screen's window: the wizard's owner, modal for the clerk over it.
    virtual QWidget* Janela() = 0;
    // Called when the wizard has closed.
    virtual void AssistenteFechado() = 0;

protected:
    TTelaDevolucaoMercadoria() = default;
    ~TTelaDevolucaoMercadoria() = default;
};
