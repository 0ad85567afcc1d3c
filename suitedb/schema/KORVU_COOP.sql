-- Schema KORVU_COOP: the cooperative's members and their rural properties.
-- Its tables live in the main database file (SQLite attaches at most ten files and the other
-- schemas take them all); the data layer reads KORVU_COOP.X as main.X.
CREATE TABLE IF NOT EXISTS main.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL INTEGER PRIMARY KEY,
  CODIGO_CLIENTE INTEGER,
  NOME VARCHAR(100),
  INSCRICAO_PRODUTOR VARCHAR(20),
  ENDERECO VARCHAR(100),
  CIDADE VARCHAR(60),
  CEP VARCHAR(9),
  UF VARCHAR(2)
);
