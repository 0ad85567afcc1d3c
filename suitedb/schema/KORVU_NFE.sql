-- Schema KORVU_NFE: electronic invoices.
-- The electronic invoice of an outgoing invoice (SITUACAO 'A': authorized).
CREATE TABLE IF NOT EXISTS KORVU_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL INTEGER PRIMARY KEY,
  NUMERO_DOCUMENTO VARCHAR(20),
  SITUACAO VARCHAR(1)
);
