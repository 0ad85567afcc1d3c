#pragma once

class TProcessamentoRetorno;

// Bradesco Pag-For payment return (500 positions): payment items, transfers and boleto
// payments by tracking code; the header tells a scheduling confirmation from a payment one.
void ProcessarRetornoBradesco(TProcessamentoRetorno** form);
