-- The routines of owner KORVU_FIS (suitedb/packages/PkgContaContabil.cpp).

-- 1 when another account has it as its superior, else 0.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(codigo numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korvu_fis.conta_contabil c WHERE c.codigo_conta_superior = codigo) THEN 1 ELSE 0 END
$$;

-- PKG_INCONSISTENCIA_CONTABIL: REGISTRA_INCONSISTENCIA keeps one for this session;
-- GRAVA_INCONSISTENCIA writes them, in the order they came, to the session's
-- INCONSISTENCIA_CONTABILIZACAO (forgotten once all are written); ZERA_INCONSISTENCIA forgets them.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.registra_inconsistencia(p_empresa numeric, p_data timestamp, p_chave text,
                                                                              p_especie text, p_documento text, p_descricao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO korvu_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (p_empresa, p_data, NULLIF(p_chave, ''), NULLIF(p_especie, ''), NULLIF(p_documento, ''), NULLIF(p_descricao, ''));
END $$;

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO korvu_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro FROM korvu_fis.inconsistencia_pendente ORDER BY ordem;
  DELETE FROM korvu_fis.inconsistencia_pendente;
END $$;

CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM korvu_fis.inconsistencia_pendente;
END $$;
