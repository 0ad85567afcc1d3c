-- Schema KORVU_PEC: the livestock module's settlements of cattle purchases. A settlement closes a
-- cattle purchase order: the producer's invoices it takes in, and the payables that pay it (the
-- advance paid before and the title of the rest). The livestock module writes these rows; this
-- module only reads them (a payable's incoming invoices and their files).
-- Its tables live in the main database file, as KORVU_COOP's do; the data layer reads
-- KORVU_PEC.X as main.X.
CREATE TABLE IF NOT EXISTS main.ACERTO (
  ID_ACERTO INTEGER PRIMARY KEY,
  CODIGO_EMPRESA INTEGER,
  CODIGO_FORNECEDOR INTEGER,
  ID_ORDEM_COMPRA_GADO INTEGER,
  DATA_ACERTO DATE,
  VALOR_ADIANTAMENTO NUMBER(15,2) DEFAULT 0
);
-- The invoices a settlement takes in.
CREATE TABLE IF NOT EXISTS main.ACERTO_NOTA_FISCAL (
  ID_ACERTO_NOTA_FISCAL INTEGER PRIMARY KEY,
  ID_ACERTO INTEGER NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS main.ACERTO_NOTA_FISCAL_ACERTO ON ACERTO_NOTA_FISCAL (ID_ACERTO);
CREATE INDEX IF NOT EXISTS main.ACERTO_NOTA_FISCAL_NOTA ON ACERTO_NOTA_FISCAL (SEQUENCIAL_NOTA_ENTRADA);
-- How a settlement is paid: each payable and the amount of the settlement it pays.
CREATE TABLE IF NOT EXISTS main.ACERTO_FORMA_PAGAMENTO (
  ID_ACERTO_FORMA_PAGAMENTO INTEGER PRIMARY KEY,
  ID_ACERTO INTEGER NOT NULL,
  SEQUENCIAL_TITULO_PAGAR INTEGER,
  VALOR NUMBER(15,2) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS main.ACERTO_FORMA_PAGAMENTO_ACERTO ON ACERTO_FORMA_PAGAMENTO (ID_ACERTO);
CREATE INDEX IF NOT EXISTS main.ACERTO_FORMA_PAGAMENTO_TITULO ON ACERTO_FORMA_PAGAMENTO (SEQUENCIAL_TITULO_PAGAR);
