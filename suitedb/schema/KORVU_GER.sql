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

-- Commitment groups: TIPO 'R' revenues, 'I' non-operating, 'D' expenses.
CREATE TABLE IF NOT EXISTS KORVU_GER.GRUPO_EMPENHO (
  CODIGO_GRUPO_EMPENHO INTEGER PRIMARY KEY,
  DESCRICAO VARCHAR(100),
  TIPO VARCHAR(1) NOT NULL
);
