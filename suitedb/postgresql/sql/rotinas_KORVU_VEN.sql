-- The routines of owner KORVU_VEN (suitedb/packages/PkgDevolucaoPedido.cpp, PkgTituloReceber.cpp,
-- FuncoesPedido.cpp).

-- INCLUI_DEVOLUCAO(pedido, nota_saida, motivo, pedido_abatimento, tipo) -> the new return's key.
-- The order and the reason must exist, the reason be active.
CREATE OR REPLACE FUNCTION pkg_devolucao_pedido.inclui_devolucao(p_pedido numeric, p_nota numeric, p_motivo numeric,
                                                                p_pedido_abatimento numeric, p_tipo text) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  v_id bigint;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korvu_ven.pedido p WHERE p.sequencial_pedido = p_pedido) THEN
    RAISE EXCEPTION 'ORA-20010: pedido % não encontrado', trunc(p_pedido)::bigint;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM korvu_ven.motivo_devolucao_venda m WHERE m.codigo_motivo_devolucao_venda = p_motivo AND m.ativo = 1) THEN
    RAISE EXCEPTION 'ORA-20011: motivo de devolução % inexistente ou inativo', trunc(p_motivo)::bigint;
  END IF;
  v_id := ora.korvu_nextval('SQ_DEVOLUCAO_PEDIDO');
  INSERT INTO korvu_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida, codigo_motivo_devolucao,
                                          sequencial_pedido_abatimento, tipo_devolucao, data_devolucao, usuario)
  VALUES (v_id, p_pedido, p_nota, p_motivo, p_pedido_abatimento, NULLIF(p_tipo, ''), ora.korvu_sysdate(), ora.korvu_user());
  RETURN v_id;
END $$;

-- ATUALIZA_PEDIDO(devolucao, pedido, motivo, produto, tipo, desconto, quantidade, pedido_abatimento):
-- the returned quantity, discount, reason and return type on the order's item of the product.
CREATE OR REPLACE FUNCTION pkg_devolucao_pedido.atualiza_pedido(p_devolucao numeric, p_pedido numeric, p_motivo numeric,
                                                               p_produto numeric, p_tipo text, p_desconto numeric,
                                                               p_quantidade numeric, p_pedido_abatimento numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE korvu_ven.item_pedido
     SET quantidade_devolvida = p_quantidade, desconto = p_desconto, codigo_motivo_devolucao = p_motivo, tipo_devolucao = NULLIF(p_tipo, '')
   WHERE sequencial_pedido = p_pedido AND sequencial_produto = p_produto;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'ORA-20012: o pedido % não tem o produto %', trunc(p_pedido)::bigint, trunc(p_produto)::bigint;
  END IF;
END $$;

-- RELACIONA_INSTRUCAO(devolucao, instrucao): links a collection instruction to the goods return that
-- gave it.
CREATE OR REPLACE FUNCTION pkg_devolucao_pedido.relaciona_instrucao(p_devolucao numeric, p_instrucao numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korvu_fin.instrucao_titulo i WHERE i.sequencial_instrucao_receber = p_instrucao) THEN
    RAISE EXCEPTION 'A instrução % não existe.', trim_scale(p_instrucao);
  END IF;
  INSERT INTO korvu_ven.devolucao_pedido_instrucao (id_devolucao_pedido, sequencial_instrucao_receber)
  VALUES (p_devolucao, p_instrucao) ON CONFLICT DO NOTHING;
END $$;

-- The outgoing invoices of a sales order as one text, "numero/serie" joined by ", " in the invoices'
-- order (those of its receivables).
CREATE OR REPLACE FUNCTION korvu_ven.notas_pedido(p_pedido numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT NULLIF(string_agg(CASE WHEN COALESCE(btrim(n.serie), '') = '' THEN n.nota_saida::text ELSE n.nota_saida || '/' || btrim(n.serie) END,
                           ', ' ORDER BY n.nota_saida, n.sequencial_nota_saida), '')
    FROM (SELECT DISTINCT x.sequencial_nota_saida, x.nota_saida, x.serie FROM korvu_ven.pedido p
            JOIN korvu_fin.relacionamento_titulo_receber r ON r.numero_pedido = p.numero_pedido
            JOIN korvu_mat.nota_saida x ON x.sequencial_nota_saida = r.sequencial_nota_saida
           WHERE p.sequencial_pedido = p_pedido) n
$$;

-- ----- PKG_TABELA_PRECO (suitedb/packages/PkgTabelaPreco.cpp)

-- PPL_TABELA_PRECO: a table function, one row for a product of the table (none for a product outside
-- it): the table's minimum price, its promotion and released prices and negotiated minimum weight;
-- with a base table, the base's number and, when the product is in it, the product and its price
-- there. The arguments after the product are the order's context, which the prices do not depend on.
CREATE OR REPLACE FUNCTION pkg_tabela_preco.ppl_tabela_preco(p_tabela numeric, p_produto numeric, p_empresa numeric,
    p_cliente numeric, p_condicao numeric, p_data timestamp, p_linha numeric, p_regiao numeric, p_representante numeric,
    p_especie_cobranca numeric, p_secao numeric, p_peso numeric)
RETURNS TABLE (preco_minimo numeric, tabela_preco_base numeric, sequencial_produto_base numeric, numero_tabela_base numeric,
               preco_base numeric, preco_liberado numeric, preco_promocao numeric, peso_minimo_negociado numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.preco_minimo, COALESCE(t.tabela_preco_base, 0), b.sequencial_produto,
         CASE WHEN t.tabela_preco_base <> 0 THEN nb.numero_tabela END, b.preco, i.preco_liberado, i.preco_promocao, i.peso_minimo_negociado
    FROM korvu_ven.item_preco i
    LEFT JOIN korvu_ven.tabela_preco t ON t.sequencial_tabela_preco = p_tabela
    LEFT JOIN korvu_ven.tabela_preco nb ON nb.sequencial_tabela_preco = t.tabela_preco_base
    LEFT JOIN korvu_ven.item_preco b ON t.tabela_preco_base <> 0 AND b.sequencial_tabela_preco = t.tabela_preco_base
                                    AND b.sequencial_produto = p_produto
   WHERE i.sequencial_tabela_preco = p_tabela AND i.sequencial_produto = p_produto
   LIMIT 1
$$;

-- VALOR_UNITARIO_TABELA(tabela, produto, linha, condição, cliente, região): the list price.
CREATE OR REPLACE FUNCTION pkg_tabela_preco.valor_unitario_tabela(p_tabela numeric, p_produto numeric, p_linha numeric,
    p_condicao numeric, p_cliente numeric, p_regiao numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT i.preco FROM korvu_ven.item_preco i WHERE i.sequencial_tabela_preco = p_tabela AND i.sequencial_produto = p_produto LIMIT 1
$$;

-- ----- PKG_ITEM_PEDIDO_LOTE, here and in the master database (suitedb/packages/PkgExpedicao.cpp)

-- ATUALIZA_ITEM_PEDIDO(item): the item's shipped quantity and weight are the sums over its boxes;
-- its quantity to invoice follows the shipped quantity.
CREATE OR REPLACE FUNCTION pkg_item_pedido_lote.atualiza_item_pedido(p_item numeric) RETURNS void
LANGUAGE sql AS $$
  UPDATE korvu_ven.item_pedido i
     SET quantidade_expedido = (SELECT COALESCE(sum(l.quantidade), 0) FROM korvu_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = p_item),
         quantidade_peso = (SELECT COALESCE(sum(l.peso), 0) FROM korvu_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = p_item),
         quantidade_faturar = (SELECT COALESCE(sum(l.quantidade), 0) FROM korvu_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = p_item)
   WHERE i.sequencial_item_pedido = p_item
$$;
CREATE OR REPLACE FUNCTION master_pkg_item_pedido_lote.atualiza_item_pedido(p_item numeric) RETURNS void
LANGUAGE sql AS $$
  UPDATE master_korvu_ven.item_pedido i
     SET quantidade_expedido = (SELECT COALESCE(sum(l.quantidade), 0) FROM master_korvu_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = p_item),
         quantidade_peso = (SELECT COALESCE(sum(l.peso), 0) FROM master_korvu_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = p_item),
         quantidade_faturar = (SELECT COALESCE(sum(l.quantidade), 0) FROM master_korvu_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = p_item)
   WHERE i.sequencial_item_pedido = p_item
$$;

-- ATUALIZA_CONSIST_ITEM_RECEPCAO(caixa): the box must exist on this side; the consistency rows of
-- its reception are kept by the reception itself.
CREATE OR REPLACE FUNCTION pkg_item_pedido_lote.atualiza_consist_item_recepcao(p_caixa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korvu_ven.item_pedido_lote l WHERE l.id_item_pedido_lote = p_caixa) THEN
    RAISE EXCEPTION 'ORA-20001: caixa % não encontrada', trunc(p_caixa)::bigint;
  END IF;
END $$;
CREATE OR REPLACE FUNCTION master_pkg_item_pedido_lote.atualiza_consist_item_recepcao(p_caixa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM master_korvu_ven.item_pedido_lote l WHERE l.id_item_pedido_lote = p_caixa) THEN
    RAISE EXCEPTION 'ORA-20001: caixa % não encontrada', trunc(p_caixa)::bigint;
  END IF;
END $$;
