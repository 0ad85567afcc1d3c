-- Schema KORVU_RH: staff.
-- Employees; USUARIO is the database user of the employee, ID_ENTIDADE the entity holding
-- the employee's e-mail addresses.
CREATE TABLE IF NOT EXISTS KORVU_RH.FUNCIONARIO (
  CODIGO_FUNCIONARIO INTEGER PRIMARY KEY,
  NOME VARCHAR(100),
  USUARIO VARCHAR(30),
  ID_ENTIDADE INTEGER
);
