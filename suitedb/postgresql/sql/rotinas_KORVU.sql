-- The routines of owner KORVU: package PKG_KORVU (schema pkg_korvu) and the standalone functions of
-- schema korvu. Same results as suitedb/packages/PkgKorvu.cpp, PkgRemessa.cpp and PkgTituloPagar.cpp.
-- The session's state lives in rows of the session (korvu_sessao.estado, sql/sessao.sql): a pooler
-- in transaction mode would hand a setting of the connection to another client.

CREATE OR REPLACE FUNCTION pkg_korvu.set_empresa(empresa numeric) RETURNS void
LANGUAGE sql AS $$ SELECT korvu_sessao.define('empresa', COALESCE(empresa, 1)::text) $$;

CREATE OR REPLACE FUNCTION pkg_korvu.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT trim_scale(COALESCE(NULLIF(korvu_sessao.valor('empresa'), '')::numeric, 1)) $$;

CREATE OR REPLACE FUNCTION pkg_korvu.set_formulario(formulario text) RETURNS void
LANGUAGE sql AS $$ SELECT korvu_sessao.define('formulario', COALESCE(btrim(formulario), '')) $$;

-- 1 when the session's user holds the right to the action on the form ('*' matches any).
CREATE OR REPLACE FUNCTION pkg_korvu.verifica_permissao_acao(acao text, formulario text) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korvu.permissao_acao
                            WHERE (upper(nome_usuario) = ora.korvu_user() OR nome_usuario = '*')
                              AND (upper(permissao_acao.formulario) = upper(verifica_permissao_acao.formulario) OR permissao_acao.formulario = '*')
                              AND (upper(permissao_acao.acao) = upper(verifica_permissao_acao.acao) OR permissao_acao.acao = '*'))
              THEN 1 ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION pkg_korvu.get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT korvu.direito_sessao('NO_INSERT') $$;
CREATE OR REPLACE FUNCTION pkg_korvu.get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT korvu.direito_sessao('NO_UPDATE') $$;
CREATE OR REPLACE FUNCTION pkg_korvu.get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT korvu.direito_sessao('NO_DELETE') $$;

CREATE OR REPLACE FUNCTION korvu.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$ SELECT korvu_sessao.define('nls', '1') $$;

-- SET ROLE <role> IDENTIFIED BY <password>: the password is checked against its stored digest.
CREATE OR REPLACE FUNCTION korvu.set_role(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_nome text := upper(btrim(COALESCE(p_papel, '')));
  v_guardada text;
BEGIN
  SELECT p.senha_hash INTO v_guardada FROM korvu.papel p WHERE upper(p.nome) = v_nome;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'ORA-01919: a função ''%'' não existe', v_nome;
  END IF;
  IF v_guardada IS DISTINCT FROM encode(sha256(convert_to(COALESCE(p_senha, ''), 'UTF8')), 'hex') THEN
    RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para a função ''%''', v_nome;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION korvu.so_numero(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(regexp_replace(s, '[^0-9]', '', 'g'), '') $$;
CREATE OR REPLACE FUNCTION korvu.so_numero(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT korvu.so_numero(ora.texto(v)) $$;

CREATE OR REPLACE FUNCTION korvu.retira_espacos(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(replace(s, ' ', ''), '') $$;

-- 1 when the session's user may work with the company.
CREATE OR REPLACE FUNCTION korvu.permissao_empresa(empresa numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korvu.empresas_permitidas p WHERE p.codigo_empresa = empresa) THEN 1 ELSE 0 END
$$;

-- 99.999.999/9999-99; a text that is not 14 digits comes back as it was.
CREATE OR REPLACE FUNCTION korvu.formata_cnpj(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 14
              THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' || substr(d, 9, 4) || '-' || substr(d, 13, 2)
              ELSE NULLIF(btrim(s), '') END
    FROM (SELECT regexp_replace(COALESCE(btrim(s), ''), '[^0-9]', '', 'g') d) x
$$;
CREATE OR REPLACE FUNCTION korvu.formata_cnpj(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT korvu.formata_cnpj(trim_scale(v)::text) $$;

-- 999.999.999-99; a text that is not 11 digits comes back as it was.
CREATE OR REPLACE FUNCTION korvu.formata_cpf(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 11
              THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
              ELSE NULLIF(btrim(s), '') END
    FROM (SELECT regexp_replace(COALESCE(btrim(s), ''), '[^0-9]', '', 'g') d) x
$$;
CREATE OR REPLACE FUNCTION korvu.formata_cpf(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT korvu.formata_cpf(trim_scale(v)::text) $$;

-- A state registration of a company in São Paulo as 999.999.999.999; "ISENTO" and the other
-- states' numbers as they are.
CREATE OR REPLACE FUNCTION korvu.formata_rg_inscricao(s text, tipo text, uf text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN btrim(tipo) = 'J' AND upper(btrim(uf)) = 'SP' AND length(d) = 12
              THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '.' || substr(d, 10, 3)
              ELSE NULLIF(btrim(s), '') END
    FROM (SELECT regexp_replace(COALESCE(btrim(s), ''), '[^0-9]', '', 'g') d) x
$$;

-- ----- PKG_RPL: the replication mode of the session, here and through the link MASTER
-- (suitedb/packages/PkgExpedicao.cpp)
CREATE OR REPLACE FUNCTION pkg_rpl.enable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT korvu_sessao.define('replicacao', '1') $$;
CREATE OR REPLACE FUNCTION pkg_rpl.disable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT korvu_sessao.define('replicacao', '0') $$;
CREATE OR REPLACE FUNCTION pkg_rpl.is_replication_mode() RETURNS bigint
LANGUAGE sql STABLE AS $$ SELECT CASE WHEN korvu_sessao.valor('replicacao') = '1' THEN 1 ELSE 0 END $$;
CREATE OR REPLACE FUNCTION master_pkg_rpl.enable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT korvu_sessao.define('replicacao_master', '1') $$;
CREATE OR REPLACE FUNCTION master_pkg_rpl.disable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT korvu_sessao.define('replicacao_master', '0') $$;
CREATE OR REPLACE FUNCTION master_pkg_rpl.is_replication_mode() RETURNS bigint
LANGUAGE sql STABLE AS $$ SELECT CASE WHEN korvu_sessao.valor('replicacao_master') = '1' THEN 1 ELSE 0 END $$;
