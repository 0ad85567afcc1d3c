-- What a session of the module keeps on the server beyond one transaction. A pooler in transaction
-- mode (PgBouncer) hands each transaction to any of its server connections, so nothing of that is
-- kept in the connection (no session setting, temporary table or session lock): it is rows keyed
-- by the session's own id, which the client sends at the start of every transaction
-- (korvu.sessao, a transaction setting) and which outlives a reconnection.
--
-- The clerks' role reaches these tables only through the functions below and the views of the
-- work tables (EsquemaPostgres.cpp), so a clerk sees the rows of the session it holds alone.

CREATE SCHEMA IF NOT EXISTS korvu_sessao;

CREATE TABLE IF NOT EXISTS korvu_sessao.sessao (
  id_sessao text PRIMARY KEY,
  usuario text NOT NULL DEFAULT session_user,
  aberta_em timestamptz NOT NULL DEFAULT now(),
  vista_em timestamptz NOT NULL DEFAULT now());

-- Values a routine sets for the rest of the session (PKG_KORVU.SET_EMPRESA, SET_FORMULARIO, ...).
CREATE TABLE IF NOT EXISTS korvu_sessao.estado (
  id_sessao text NOT NULL REFERENCES korvu_sessao.sessao ON DELETE CASCADE,
  nome text NOT NULL,
  valor text,
  PRIMARY KEY (id_sessao, nome));

-- A lock of a key that spans a job (one remittance at a time, one registration of a title): its
-- owner (a text the client chooses: machine, process and session) holds it until it lets go or
-- its lease ends; the client renews the lease while the job runs.
CREATE TABLE IF NOT EXISTS korvu_sessao.trava (
  conjunto text NOT NULL,
  chave bigint NOT NULL,
  dono text NOT NULL,
  maquina text NOT NULL,
  processo bigint NOT NULL,
  descricao text,
  validade timestamptz NOT NULL,
  PRIMARY KEY (conjunto, chave));

-- The session of this transaction (korvu.sessao), or null in a connection that is no module's.
CREATE OR REPLACE FUNCTION korvu_sessao.atual() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT NULLIF(current_setting('korvu.sessao', true), '') $$;

-- Opens the transaction's session; sessions not seen for seven days are taken away with their rows.
CREATE OR REPLACE FUNCTION korvu_sessao.abre() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_sessao text := korvu_sessao.atual();
BEGIN
  IF v_sessao IS NULL THEN
    RAISE EXCEPTION 'A transação não informa a sessão do módulo (korvu.sessao)';
  END IF;
  DELETE FROM korvu_sessao.sessao WHERE vista_em < now() - interval '7 days';
  DELETE FROM korvu_sessao.trava WHERE validade < now() - interval '1 day';
  INSERT INTO korvu_sessao.sessao (id_sessao) VALUES (v_sessao)
    ON CONFLICT (id_sessao) DO UPDATE SET vista_em = now();
END $$;

-- Ends the transaction's session: its state and work rows go with it.
CREATE OR REPLACE FUNCTION korvu_sessao.encerra() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  DELETE FROM korvu_sessao.sessao WHERE id_sessao = korvu_sessao.atual();
$$;

-- A value the session set; null when it set none. A module session whose row was taken away
-- (idle for seven days) is told so instead of being given a default it never chose.
CREATE OR REPLACE FUNCTION korvu_sessao.valor(p_nome text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_sessao text := korvu_sessao.atual();
  v_valor text;
BEGIN
  IF v_sessao IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT e.valor INTO v_valor FROM korvu_sessao.estado e WHERE e.id_sessao = v_sessao AND e.nome = p_nome;
  IF FOUND THEN
    RETURN v_valor;
  END IF;
  PERFORM 1 FROM korvu_sessao.sessao s WHERE s.id_sessao = v_sessao;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'A sessão deste programa no banco de dados do servidor foi encerrada (sem uso há mais de sete dias). Feche o programa e abra-o novamente.';
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION korvu_sessao.define(p_nome text, p_valor text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_sessao text := korvu_sessao.atual();
BEGIN
  IF v_sessao IS NULL THEN
    RAISE EXCEPTION 'A transação não informa a sessão do módulo (korvu.sessao)';
  END IF;
  INSERT INTO korvu_sessao.sessao (id_sessao) VALUES (v_sessao)
    ON CONFLICT (id_sessao) DO UPDATE SET vista_em = now();
  INSERT INTO korvu_sessao.estado (id_sessao, nome, valor) VALUES (v_sessao, p_nome, p_valor)
    ON CONFLICT (id_sessao, nome) DO UPDATE SET valor = EXCLUDED.valor;
END $$;

-- Takes the lock of a key for `segundos`, when it is free, its lease is over, or its owner is
-- `p_dono_ausente` (an owner the client found gone). The holder when another holds it.
CREATE OR REPLACE FUNCTION korvu_sessao.reserva(p_conjunto text, p_chave bigint, p_dono text, p_maquina text,
                                                p_processo bigint, p_descricao text, p_segundos integer,
                                                p_dono_ausente text DEFAULT NULL)
RETURNS TABLE (obtida boolean, dono text, maquina text, processo bigint, descricao text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  INSERT INTO korvu_sessao.trava AS t (conjunto, chave, dono, maquina, processo, descricao, validade)
  VALUES (p_conjunto, p_chave, p_dono, p_maquina, p_processo, p_descricao, clock_timestamp() + make_interval(secs => p_segundos))
  ON CONFLICT (conjunto, chave) DO UPDATE
     SET dono = EXCLUDED.dono, maquina = EXCLUDED.maquina, processo = EXCLUDED.processo,
         descricao = EXCLUDED.descricao, validade = EXCLUDED.validade
   WHERE t.validade < clock_timestamp() OR t.dono = p_dono OR t.dono = p_dono_ausente;
  IF FOUND THEN
    RETURN QUERY SELECT true, p_dono, p_maquina, p_processo, p_descricao;
    RETURN;
  END IF;
  RETURN QUERY SELECT false, t.dono, t.maquina, t.processo, t.descricao
                 FROM korvu_sessao.trava t WHERE t.conjunto = p_conjunto AND t.chave = p_chave;
END $$;

-- The lease of a held lock made longer; false when the owner holds it no longer.
CREATE OR REPLACE FUNCTION korvu_sessao.renova(p_conjunto text, p_chave bigint, p_dono text, p_segundos integer)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  UPDATE korvu_sessao.trava SET validade = clock_timestamp() + make_interval(secs => p_segundos)
   WHERE conjunto = p_conjunto AND chave = p_chave AND dono = p_dono;
  RETURN FOUND;
END $$;

CREATE OR REPLACE FUNCTION korvu_sessao.libera(p_conjunto text, p_chave bigint, p_dono text) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  DELETE FROM korvu_sessao.trava WHERE conjunto = p_conjunto AND chave = p_chave AND dono = p_dono;
$$;

-- The accounting inconsistencies a session registered and has not yet written to its
-- INCONSISTENCIA_CONTABILIZACAO (PKG_INCONSISTENCIA_CONTABIL).
CREATE TABLE IF NOT EXISTS korvu_sessao.inconsistencia_pendente (
  id_sessao text NOT NULL DEFAULT korvu_sessao.atual() REFERENCES korvu_sessao.sessao ON DELETE CASCADE,
  codigo_empresa numeric, data timestamp(0), chave varchar(100), especie varchar(60), documento varchar(60),
  descricao_erro varchar(4000), ordem bigint GENERATED ALWAYS AS IDENTITY);
CREATE INDEX IF NOT EXISTS inconsistencia_pendente_sessao ON korvu_sessao.inconsistencia_pendente (id_sessao);
CREATE OR REPLACE VIEW korvu_fis.inconsistencia_pendente AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro, ordem
    FROM korvu_sessao.inconsistencia_pendente WHERE id_sessao = korvu_sessao.atual();
