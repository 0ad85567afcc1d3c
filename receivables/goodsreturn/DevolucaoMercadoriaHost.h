#pragma once

class TTelaDevolucaoMercadoria;

// The way the host's goods-return screen starts the goods-return wizard (the module's export
// korvu_devolucao_mercadoria) over the return it prepared: the wizard, owned by the screen, carries
// the screen's return in a context of its own and tells the screen when it closes
// (AssistenteFechado). Modal: shown through the module's modal hook, the call returns when the
// wizard has closed. Otherwise it is shown modal for the clerk and the call returns at once.
void AbreAssistenteDevolucaoHost(TTelaDevolucaoMercadoria& tela, bool modal);
