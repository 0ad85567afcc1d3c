#pragma once

// The way the host opens the payables list (the module's export korvu_titulo_pagar): modal, after
// the clock check, and freed when it closes; or shown beside the host's window and freed when
// the clerk leaves it.
void AbreTituloPagarHost(bool modal);
