-- The routines of owner KORVU_FIS (suitedb/packages/PkgContaContabil.cpp).

-- 1 when another account has it as its superior, else 0.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(codigo numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korvu_fis.conta_contabil c WHERE c.codigo_conta_superior = codigo) THEN 1 ELSE 0 END
$$;
