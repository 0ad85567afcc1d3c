-- Schema KORVU_GER: general administration.
-- Commitments (payments authorised outside payables, such as a cheque of a commitment).
CREATE TABLE IF NOT EXISTS KORVU_GER.EMPENHO (
  CODIGO_EMPENHO INTEGER PRIMARY KEY,
  DESCRICAO VARCHAR(100)
);
-- Cost objects of receivables and payables.
CREATE TABLE IF NOT EXISTS KORVU_GER.OBJETO_CUSTO (
  CODIGO_OBJETO_CUSTO INTEGER PRIMARY KEY,
  DESCRICAO VARCHAR(100)
);
