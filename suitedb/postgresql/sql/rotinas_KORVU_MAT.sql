-- The routines of owner KORVU_MAT (suitedb/packages/PkgTituloPagar.cpp).

-- The supplier's state: 'B' when blocked, else its SITUACAO ('A' active, 'I' inactive); null for a
-- supplier that does not exist.
CREATE OR REPLACE FUNCTION korvu_mat.situacao_fornecedor(fornecedor numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN COALESCE(f.bloqueado, 0) = 1 THEN 'B' ELSE COALESCE(NULLIF(f.situacao, ''), 'A') END
    FROM korvu_mat.fornecedor f WHERE f.codigo_fornecedor = fornecedor
$$;

-- 1 when the material is a virtual composition, here and in the master database
-- (suitedb/packages/PkgExpedicao.cpp).
CREATE OR REPLACE FUNCTION korvu_mat.composicao_virtual(p_material numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN (SELECT m.composicao_virtual FROM korvu_mat.material m WHERE m.codigo_material = p_material) = 1 THEN 1 ELSE 0 END
$$;
CREATE OR REPLACE FUNCTION master_korvu_mat.composicao_virtual(p_material numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN (SELECT m.composicao_virtual FROM master_korvu_mat.material m WHERE m.codigo_material = p_material) = 1 THEN 1 ELSE 0 END
$$;

-- ----- PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(nota): the numbers of the purchase orders
-- the incoming invoice delivered, each once, ascending, joined by ', '; null when none
-- (suitedb/packages/PkgOrdemCompraEntregue.cpp).
CREATE OR REPLACE FUNCTION pkg_ordem_compra_entregue.concatena_ordem_compra(p_nota numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT NULLIF(string_agg(x.numero::text, ', ' ORDER BY x.numero), '')
    FROM (SELECT DISTINCT o.numero_ordem_compra numero FROM korvu_mat.ordem_compra_entregue e
            JOIN korvu_mat.ordem_compra o ON o.id_ordem_compra = e.id_ordem_compra
           WHERE e.sequencial_nota_entrada = p_nota AND o.numero_ordem_compra IS NOT NULL) x
$$;
