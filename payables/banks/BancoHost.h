#pragma once

// The bank register for a host's menu (the module's export korvu_banco): modal after the clock
// check and freed afterwards, or shown beside the host's window and freed when it closes.
void AbreBancoHost(bool modal);
