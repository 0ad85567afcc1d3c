-- The schema files' triggers in PostgreSQL's form (a trigger function and its trigger), with the
-- same names and the same effect as the SQLite ones.

-- KORVU_FIN.HISTORICO_OCORRENCIA_VENCIMENTO: an event whose type updates the title (ATUALIZA_TITULO 1)
-- and takes a date (TIPO_COMPLEMENTO 'D') moves the title's due date to its complement (DDMMYYYY).
-- A complement that is no date stops the insert (SQLite would keep the text as it came).
CREATE OR REPLACE FUNCTION korvu_fin.historico_ocorrencia_vencimento() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF length(NEW.complemento) = 8
     AND EXISTS (SELECT 1 FROM korvu_fin.ocorrencia_pagar o
                  WHERE o.id_ocorrencia_pagar = NEW.id_ocorrencia_pagar AND o.atualiza_titulo = 1 AND o.tipo_complemento = 'D') THEN
    UPDATE korvu_fin.titulo_pagar SET data_vencimento = korvu_fin.data_complemento(NEW.complemento)
     WHERE sequencial_titulo_pagar = NEW.sequencial_titulo_pagar;
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION korvu_fin.data_complemento(complemento text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF complemento !~ '^[0-9]{8}$' THEN RAISE EXCEPTION USING MESSAGE = 'x'; END IF;
  RETURN make_date(substr(complemento, 5, 4)::int, substr(complemento, 3, 2)::int, substr(complemento, 1, 2)::int);
EXCEPTION WHEN others THEN
  RAISE EXCEPTION 'O complemento % da ocorrência não é uma data (DDMMAAAA): o vencimento do título não foi alterado.', complemento;
END $$;

DROP TRIGGER IF EXISTS historico_ocorrencia_vencimento ON korvu_fin.historico_ocorrencia;
CREATE TRIGGER historico_ocorrencia_vencimento AFTER INSERT ON korvu_fin.historico_ocorrencia
  FOR EACH ROW EXECUTE FUNCTION korvu_fin.historico_ocorrencia_vencimento();

-- KORVU_FIN.HISTORICO_OCORRENCIA_VENCIMENTO_EXCLUSAO: deleting such an event gives the title the date
-- of the newest one left, or its original due date.
CREATE OR REPLACE FUNCTION korvu_fin.historico_ocorrencia_vencimento_exclusao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM korvu_fin.ocorrencia_pagar o
              WHERE o.id_ocorrencia_pagar = OLD.id_ocorrencia_pagar AND o.atualiza_titulo = 1 AND o.tipo_complemento = 'D') THEN
    UPDATE korvu_fin.titulo_pagar t
       SET data_vencimento = COALESCE(
             (SELECT korvu_fin.data_complemento(h.complemento)
                FROM korvu_fin.historico_ocorrencia h JOIN korvu_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar
               WHERE h.sequencial_titulo_pagar = OLD.sequencial_titulo_pagar AND o.atualiza_titulo = 1 AND o.tipo_complemento = 'D'
                 AND length(h.complemento) = 8
               ORDER BY h.data_criacao DESC NULLS LAST, h.id_historico_ocorrencia DESC LIMIT 1),
             t.data_vencimento_original)
     WHERE t.sequencial_titulo_pagar = OLD.sequencial_titulo_pagar;
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS historico_ocorrencia_vencimento_exclusao ON korvu_fin.historico_ocorrencia;
CREATE TRIGGER historico_ocorrencia_vencimento_exclusao AFTER DELETE ON korvu_fin.historico_ocorrencia
  FOR EACH ROW EXECUTE FUNCTION korvu_fin.historico_ocorrencia_vencimento_exclusao();

-- KORVU_FIN.TITULO_RECEBER_CRIACAO: the creation stamp of a title is the database's: who inserted it
-- and when (the register reads it and never writes it). Set before the row is written: the same
-- row as SQLite's update after the insert.
CREATE OR REPLACE FUNCTION korvu_fin.titulo_receber_criacao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.data_criacao := COALESCE(NEW.data_criacao, ora.korvu_sysdate());
  NEW.usuario_criacao := COALESCE(NEW.usuario_criacao, ora.korvu_user());
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS titulo_receber_criacao ON korvu_fin.titulo_receber;
CREATE TRIGGER titulo_receber_criacao BEFORE INSERT ON korvu_fin.titulo_receber
  FOR EACH ROW EXECUTE FUNCTION korvu_fin.titulo_receber_criacao();

-- KORVU_FIN.CONTA_CORRENTE_DIGITOS and CONTA_CORRENTE_DIGITOS_ALTERACAO: an account whose agency or
-- account digit its bank's rule does not give is refused when it is written, naming the bank.
CREATE OR REPLACE FUNCTION korvu_fin.conta_corrente_digitos() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM korvu_fin.verifica_digitos_conta(NEW.codigo_banco, NEW.codigo_agencia, NEW.digito_agencia, NEW.numero_conta, NEW.digito_conta);
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS conta_corrente_digitos ON korvu_fin.conta_corrente;
CREATE TRIGGER conta_corrente_digitos BEFORE INSERT ON korvu_fin.conta_corrente
  FOR EACH ROW EXECUTE FUNCTION korvu_fin.conta_corrente_digitos();
DROP TRIGGER IF EXISTS conta_corrente_digitos_alteracao ON korvu_fin.conta_corrente;
CREATE TRIGGER conta_corrente_digitos_alteracao
  BEFORE UPDATE OF codigo_banco, codigo_agencia, digito_agencia, numero_conta, digito_conta ON korvu_fin.conta_corrente
  FOR EACH ROW EXECUTE FUNCTION korvu_fin.conta_corrente_digitos();
