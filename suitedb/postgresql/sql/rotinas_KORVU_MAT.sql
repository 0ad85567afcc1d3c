-- The routines of owner KORVU_MAT (suitedb/packages/PkgTituloPagar.cpp).

-- The supplier's state: 'B' when blocked, else its SITUACAO ('A' active, 'I' inactive); null for a
-- supplier that does not exist.
CREATE OR REPLACE FUNCTION korvu_mat.situacao_fornecedor(fornecedor numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN COALESCE(f.bloqueado, 0) = 1 THEN 'B' ELSE COALESCE(NULLIF(f.situacao, ''), 'A') END
    FROM korvu_mat.fornecedor f WHERE f.codigo_fornecedor = fornecedor
$$;
