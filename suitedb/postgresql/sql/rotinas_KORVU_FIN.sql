-- The routines of owner KORVU_FIN: its packages (each a schema: pkg_titulo_receber, pkg_financeiro,
-- ...) and the standalone functions of schema korvu_fin. Same results as suitedb/packages
-- (PkgTituloReceber.cpp, PkgFinanceiro.cpp, PkgPagamentoEletronico.cpp, PkgRemessa.cpp). Money
-- results are rounded to cents.

-- ----- PKG_TITULO_RECEBER: the value of a receivable at a day (the server's date without one)

-- Each is one expression over korvu_fin.valores_receber: the server folds it into the statement
-- that calls it (no call of its own per row).
CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_aberto(seq numeric, dia timestamp DEFAULT NULL) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT (korvu_fin.valores_receber(seq::bigint, korvu_fin.dia_base(dia), false)).atualizado $$;

CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_multa(seq numeric, dia timestamp DEFAULT NULL) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT (korvu_fin.valores_receber(seq::bigint, korvu_fin.dia_base(dia), true)).multa $$;

CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_mora(seq numeric, dia timestamp DEFAULT NULL) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT (korvu_fin.valores_receber(seq::bigint, korvu_fin.dia_base(dia), true)).mora $$;

-- Open value, fine and interest.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_atualizado(seq numeric, dia timestamp DEFAULT NULL) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT (korvu_fin.valores_receber(seq::bigint, korvu_fin.dia_base(dia), true)).atualizado $$;

CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_cancelado(seq numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT round((korvu_fin.leitura_receber(seq::bigint, ora.korvu_sysdate()::date)).cancelado, 2) $$;

-- Settled value up to a day in the asked index (the title's without one): the national amounts
-- received, divided by the index's rate of the day. A title marked settled without any row (as
-- imported) counts as settled in full from its settlement date.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_liquidado(seq numeric, dia timestamp, indice numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  d date := korvu_fin.dia_base(dia);
  t korvu_fin.leitura_receber := korvu_fin.leitura_receber(seq::bigint, d);
  pedido bigint := COALESCE(indice::bigint, t.indice);
BEGIN
  IF NOT t.existe THEN RETURN 0; END IF;
  RETURN round(round(CASE WHEN NOT t.alguma_linha AND t.baixa <= d
                          THEN round((t.valor - t.abatimento)
                                     * CASE WHEN t.indice IS NULL OR t.indice = t.moeda_nacional THEN 1
                                            ELSE korvu_fin.taxa_conversao(t.indice, t.baixa) END, 4)
                          ELSE t.liquidado END
                     / CASE WHEN pedido IS NULL OR pedido = t.moeda_nacional THEN 1 ELSE korvu_fin.taxa_conversao(pedido, d) END, 4), 2);
END $$;

-- 1 when one of the title's instructions withdraws it from the bank.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.possui_retirada_banco(seq numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korvu_fin.instrucao_titulo it JOIN korvu_fin.instrucao_cobranca ic ON ic.codigo_instrucao = it.codigo_instrucao
                            WHERE it.sequencial_titulo_receber = seq::bigint AND ic.retirada_banco = 1) THEN 1 ELSE 0 END
$$;

-- The latest settlement transaction of the title for a kind of settlement.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.codigo_transacao(seq numeric, tipo text) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT e.id_transacao_tipo_baixa FROM korvu_fin.transacao_baixas_efetuadas e
    JOIN korvu_fin.transacao_tipo_baixa t ON t.id_transacao_tipo_baixa = e.id_transacao_tipo_baixa
   WHERE e.sequencial_titulo_receber = seq::bigint AND t.tipo = codigo_transacao.tipo
   ORDER BY e.data DESC NULLS LAST, e.id_transacao_baixas_efetuadas DESC LIMIT 1
$$;

-- The printed number of a receivable: the title number, the separator and the instalment. Without
-- a separator or a format the company's (KORVU_FIN.PARAMETROS; "-" when it has none); a format of
-- zeros pads the instalment to its width. Without a number, the instalment alone.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.formatanumerotituloreceber(empresa numeric, numero text, parcela numeric,
                                                                        separador text, formato text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  n text := btrim(COALESCE(numero, ''));
  sep text := COALESCE(separador, '');
  fmt text := COALESCE(formato, '');
  texto text;
  p record;
BEGIN
  IF parcela IS NULL THEN RETURN NULLIF(n, ''); END IF;
  IF sep = '' OR fmt = '' THEN
    SELECT x.separador_sufixo_parcela s, x.formato_sufixo_parcela f INTO p FROM korvu_fin.parametros x WHERE x.codigo_empresa = empresa;
    IF sep = '' THEN sep := COALESCE(NULLIF(p.s, ''), '-'); END IF;
    IF fmt = '' THEN fmt := COALESCE(p.f, ''); END IF;
  END IF;
  texto := trunc(parcela)::text;
  IF fmt <> '' THEN texto := lpad(texto, greatest(length(fmt), length(texto)), '0'); END IF;
  RETURN CASE WHEN n = '' THEN texto ELSE n || sep || texto END;
END $$;
CREATE OR REPLACE FUNCTION pkg_titulo_receber.formatanumerotituloreceber(empresa numeric, numero numeric, parcela numeric,
                                                                        separador text, formato text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT pkg_titulo_receber.formatanumerotituloreceber(empresa, ora.texto(numero), parcela, separador, formato) $$;

-- A title keeps its nosso número; one without gets the next number of its bank (numbering 'B') or
-- of its account ('C': the title's account, else the bank's default account), within the account's
-- range, in the bank's format (korvu_fin.monta_nosso_numero). A range used up, or a number the
-- bank's format has no room for, is refused naming the account; nothing is drawn then.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.geranossonumero(seq numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  t record;
  c record;
  v_proximo bigint;
  v_largura integer;
  v_correspondente text;
  v_conta text;
  v_nosso text;
BEGIN
  SELECT btrim(x.numero_titulo_banco) atual, x.codigo_banco banco, COALESCE(x.sequencial_conta_corrente, b.sequencial_conta_corrente) conta,
         COALESCE(b.tipo_numeracao_boleto, 'B') tipo, x.banco_correspondente correspondente, x.data_emissao::date emissao,
         x.data_vencimento::date vencimento, COALESCE(e.cobranca_registrada, 1) registrada, COALESCE(e.tipo_identificador_boleto, 4) identificador
    INTO t
    FROM korvu_fin.titulo_receber x LEFT JOIN korvu_fin.banco b ON b.codigo_banco = x.codigo_banco
    LEFT JOIN korvu_fin.especie_cobranca e ON e.id_especie_cobranca = x.id_especie_cobranca
   WHERE x.sequencial_titulo_receber = seq::bigint;
  IF COALESCE(t.atual, '') <> '' THEN RETURN; END IF;
  IF t.banco IS NULL THEN
    RAISE EXCEPTION 'O título % não tem banco: não há nosso número a gerar.', trim_scale(seq);
  END IF;
  IF t.tipo = 'C' AND t.conta IS NULL THEN
    RAISE EXCEPTION 'O título % não tem conta corrente para numerar o boleto.', trim_scale(seq);
  END IF;
  SELECT k.numero_conta, k.digito_conta, k.nome, k.codigo_empresa_banco, k.prefixo_boleto, k.codigo_cedente, k.nosso_numero_ini,
         k.nosso_numero_fim INTO c
    FROM korvu_fin.conta_corrente k WHERE k.sequencial_conta_corrente = t.conta;
  v_conta := COALESCE(c.numero_conta, '') || '-' || COALESCE(c.digito_conta, '') || ' (' || COALESCE(c.nome, '') || ')';
  v_correspondente := CASE WHEN t.correspondente IS NULL THEN '' ELSE trim_scale(t.correspondente)::text END;
  IF t.tipo = 'C' THEN
    SELECT COALESCE(k.numero_boleto, 0) + 1 INTO v_proximo FROM korvu_fin.conta_corrente k WHERE k.sequencial_conta_corrente = t.conta FOR UPDATE;
  ELSE
    SELECT COALESCE(b.numero_boleto, 0) + 1 INTO v_proximo FROM korvu_fin.banco b WHERE b.codigo_banco = t.banco FOR UPDATE;
  END IF;
  -- A range that begins above the counter starts at its first number.
  IF c.nosso_numero_ini IS NOT NULL AND v_proximo < c.nosso_numero_ini THEN
    v_proximo := c.nosso_numero_ini;
  END IF;
  IF c.nosso_numero_fim IS NOT NULL AND v_proximo > c.nosso_numero_fim THEN
    RAISE EXCEPTION 'A faixa de nosso número da conta corrente % do banco % acabou: o próximo número seria % e o último da faixa é %. Peça ao banco uma nova faixa e informe-a no cadastro da conta.',
      v_conta, trim_scale(t.banco), v_proximo, trim_scale(c.nosso_numero_fim);
  END IF;
  v_largura := korvu_fin.largura_nosso_numero(t.banco::integer, v_correspondente, c.codigo_empresa_banco, t.registrada::integer);
  IF v_largura > 0 AND length(v_proximo::text) > v_largura THEN
    RAISE EXCEPTION 'O nosso número % da conta corrente % não cabe nos % dígitos que o banco % lê: a faixa da conta passa do que o banco numera. Corrija a faixa no cadastro da conta.',
      v_proximo, v_conta, v_largura, trim_scale(t.banco);
  END IF;
  v_nosso := korvu_fin.monta_nosso_numero(t.banco::integer, v_correspondente, c.codigo_empresa_banco, c.prefixo_boleto, c.codigo_cedente,
                                          t.registrada::integer, t.identificador::integer, COALESCE(t.emissao, ora.korvu_sysdate()::date),
                                          t.vencimento, v_proximo);
  IF t.tipo = 'C' THEN
    UPDATE korvu_fin.conta_corrente SET numero_boleto = v_proximo WHERE sequencial_conta_corrente = t.conta;
  ELSE
    UPDATE korvu_fin.banco SET numero_boleto = v_proximo WHERE codigo_banco = t.banco;
  END IF;
  UPDATE korvu_fin.titulo_receber SET numero_titulo_banco = v_nosso WHERE sequencial_titulo_receber = seq::bigint;
END $$;

-- The refusal of an account whose digits its bank's rule does not give, naming the bank; 0 when
-- they agree (the account row's trigger calls it on every insert and change of its numbers).
CREATE OR REPLACE FUNCTION korvu_fin.verifica_digitos_conta(banco numeric, agencia text, digito_agencia text, conta text,
                                                            digito_conta text) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_nome text;
  v_banco text;
  v_certo text;
  v_gravado text;
BEGIN
  IF banco IS NULL THEN RETURN 0; END IF;
  SELECT b.nome INTO v_nome FROM korvu_fin.banco b WHERE b.codigo_banco = banco;
  v_banco := lpad(trim_scale(banco)::text, 3, '0');
  v_certo := korvu_fin.digito_conta_banco(banco::integer, agencia, conta, 'A');
  v_gravado := upper(btrim(COALESCE(digito_agencia, '')));
  IF v_certo IS NOT NULL AND v_gravado <> '' AND v_gravado <> v_certo AND NOT (v_certo = 'P' AND v_gravado = '0') THEN
    RAISE EXCEPTION 'O dígito % da agência % não confere com a regra do banco % (%): o dígito dessa agência é %. Corrija a agência no cadastro da conta corrente.',
      btrim(digito_agencia), btrim(agencia), v_banco, COALESCE(v_nome, ''), v_certo;
  END IF;
  v_certo := korvu_fin.digito_conta_banco(banco::integer, agencia, conta, 'C');
  v_gravado := upper(btrim(COALESCE(digito_conta, '')));
  IF v_certo IS NOT NULL AND v_gravado <> v_certo AND NOT (banco = 237 AND v_certo = 'P' AND v_gravado = '0') THEN
    RAISE EXCEPTION 'O dígito "%" da conta % da agência % não confere com a regra do banco % (%): o dígito dessa conta é %. Corrija a conta no cadastro da conta corrente.',
      btrim(COALESCE(digito_conta, '')), btrim(conta), btrim(agencia), v_banco, COALESCE(v_nome, ''), v_certo;
  END IF;
  RETURN 0;
END $$;

-- Instalment of the title (1 when it has none).
CREATE OR REPLACE FUNCTION korvu_fin.parcela(seq numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((SELECT t.parcela FROM korvu_fin.titulo_receber t WHERE t.sequencial_titulo_receber = seq::bigint), 1)
$$;

-- The portfolio a title is collected in now: its charge species'.
CREATE OR REPLACE FUNCTION korvu_fin.carteira_atual(seq numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT e.codigo_carteira::text FROM korvu_fin.titulo_receber t JOIN korvu_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca
   WHERE t.sequencial_titulo_receber = seq::bigint
$$;

-- ----- PKG_FINANCEIRO and the exchange value

CREATE OR REPLACE FUNCTION pkg_financeiro.vencimento_prorrogado(empresa numeric, vencimento timestamp) RETURNS timestamp
LANGUAGE sql STABLE AS $$ SELECT korvu_fin.vencimento_prorrogado(empresa::bigint, vencimento::date)::timestamp $$;

-- The value of a title in national currency after an exchange gain or loss: the recorded value
-- once the gain or loss is dated on or before the day; before, the face value at the index's rate.
CREATE OR REPLACE FUNCTION korvu_fin.valor_titulo_lucro_perda(seq numeric, dia timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN t.data_lucro_perda::date <= dia::date THEN round(round(COALESCE(t.valor_lucro_perda, 0), 4), 2)
              ELSE round(round(round(COALESCE(t.valor, 0), 4) * korvu_fin.taxa_conversao(t.codigo_indice, dia::date), 4), 2) END
    FROM korvu_fin.titulo_receber t WHERE t.sequencial_titulo_receber = seq::bigint
$$;

-- 1 when the session's user (or '*') has a row for the code in the permission table.
CREATE OR REPLACE FUNCTION pkg_instrucao_cobranca.permissao_usuario(codigo numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korvu_fin.permissao_instrucao_cobranca p
                            WHERE p.codigo_instrucao = codigo AND (p.nome_usuario = '*' OR upper(p.nome_usuario) = ora.korvu_user()))
              THEN 1 ELSE 0 END
$$;
CREATE OR REPLACE FUNCTION pkg_tipo_baixa.permissao_usuario(codigo numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korvu_fin.permissao_tipo_baixa p
                            WHERE p.codigo_tipo_baixa = codigo AND (p.nome_usuario = '*' OR upper(p.nome_usuario) = ora.korvu_user()))
              THEN 1 ELSE 0 END
$$;

-- ----- PKG_PAGAMENTO_ELETRONICO: the derived columns of the payment files

-- Days from the first due date to the payment date; 0 when either is missing. Paid on a Monday, a
-- due date on the weekend before counts from that Monday.
CREATE OR REPLACE FUNCTION pkg_pagamento_eletronico.dias_atraso(vencimento timestamp, pagamento timestamp) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN vencimento IS NULL OR pagamento IS NULL THEN 0
              WHEN extract(isodow FROM pagamento) = 1
                   AND ((extract(isodow FROM vencimento) = 6 AND pagamento::date - vencimento::date = 2)
                        OR (extract(isodow FROM vencimento) = 7 AND pagamento::date - vencimento::date = 1)) THEN 0
              ELSE pagamento::date - vencimento::date END
$$;

-- CPF or CNPJ as the Pag-For detail carries it: every digit but the last two, right-filled with
-- "0" to 13, then the last two.
-- One expression without a FROM, so that the server folds it into the payables query.
CREATE OR REPLACE FUNCTION pkg_pagamento_eletronico.cpf_pagfor(v text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(regexp_replace(v, '[^0-9]', '', 'g')) < 2 THEN NULLIF(regexp_replace(v, '[^0-9]', '', 'g'), '')
              ELSE rpad(left(regexp_replace(v, '[^0-9]', '', 'g'), -2), greatest(13, length(regexp_replace(v, '[^0-9]', '', 'g')) - 2), '0')
                   || right(regexp_replace(v, '[^0-9]', '', 'g'), 2) END
$$;
CREATE OR REPLACE FUNCTION pkg_pagamento_eletronico.cpf_pagfor(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(regexp_replace(trim_scale(v)::text, '[^0-9]', '', 'g')) < 2 THEN NULLIF(regexp_replace(trim_scale(v)::text, '[^0-9]', '', 'g'), '')
              ELSE rpad(left(regexp_replace(trim_scale(v)::text, '[^0-9]', '', 'g'), -2),
                        greatest(13, length(regexp_replace(trim_scale(v)::text, '[^0-9]', '', 'g')) - 2), '0')
                   || right(regexp_replace(trim_scale(v)::text, '[^0-9]', '', 'g'), 2) END
$$;

CREATE OR REPLACE FUNCTION pkg_pagamento_eletronico.somente_digitos(v text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(regexp_replace(v, '[^0-9]', '', 'g'), '') $$;
CREATE OR REPLACE FUNCTION pkg_pagamento_eletronico.somente_digitos(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pkg_pagamento_eletronico.somente_digitos(trim_scale(v)::text) $$;

-- ----- PKG_REMESSA

-- The payee code as the bank's files carry it: its digits, zero-filled to the bank's width (Caixa
-- and Santander 7 without the digit, the others 9 with it).
CREATE OR REPLACE FUNCTION pkg_remessa.formata_codigo_cedente(banco numeric, codigo text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN d = '' THEN NULL
              WHEN banco IN (104, 33) THEN lpad(right(left(d, greatest(1, length(d) - 1)), 7), 7, '0')
              ELSE lpad(right(d, 9), 9, '0') END
    FROM (SELECT regexp_replace(COALESCE(codigo, ''), '[^0-9]', '', 'g') d) x
$$;
CREATE OR REPLACE FUNCTION pkg_remessa.formata_codigo_cedente(banco numeric, codigo numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pkg_remessa.formata_codigo_cedente(banco, trim_scale(codigo)::text) $$;

-- ----- PKG_TITULO_PAGAR: money as a number of two decimals

CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_aberto(seq numeric, dia timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT round(korvu_fin.aberto_pagar(seq::bigint, dia::date), 2) $$;

CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_atualizado(seq numeric, dia timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT korvu_fin.devido_pagar(seq::bigint, dia::date) $$;

-- The principal settled up to the date; payments are kept in the title's own currency, the index
-- names it and changes nothing.
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_liquidado(seq numeric, dia timestamp, indice numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT round((korvu_fin.leitura_pagar(seq::bigint, dia::date)).pago, 2) $$;

CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_pago(seq numeric, dia timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT round((korvu_fin.leitura_pagar(seq::bigint, dia::date)).pago_liquido, 2) $$;

-- 1 when a release of this due date was granted to the user for the title.
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.liberacaovencimentopagar(empresa numeric, fornecedor numeric, numero text,
                                                                   usuario text, vencimento timestamp) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korvu_fin.liberacao_vencimento_pagar l
                            WHERE l.codigo_empresa = empresa AND l.codigo_fornecedor = fornecedor AND l.numero_titulo = numero
                              AND upper(l.usuario_liberado) = upper(usuario) AND l.data_vencimento::date = vencimento::date)
              THEN 1 ELSE 0 END
$$;

-- The net value of a title for its receipt: what was paid, plus what is still due today.
CREATE OR REPLACE FUNCTION korvu_fin.valor_liquido_pagar(seq numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT round((korvu_fin.leitura_pagar(seq::bigint, h.d)).pago_liquido + korvu_fin.devido_pagar(seq::bigint, h.d), 2)
    FROM (SELECT ora.korvu_sysdate()::date d) h
$$;

-- The index's rate on a day (today without one): its latest rate on or before it; the national
-- currency counts 1 when it has none; null otherwise.
CREATE OR REPLACE FUNCTION korvu_fin.valor_indice(indice numeric, dia timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(
           (SELECT trim_scale(q.valor) FROM korvu_fin.cotacao_indice q
             WHERE q.codigo_indice = indice::bigint AND q.data < COALESCE(dia::date, ora.korvu_sysdate()::date) + 1
             ORDER BY q.data DESC LIMIT 1),
           (SELECT 1::numeric FROM korvu.config_korvu c WHERE c.moeda_nacional = indice LIMIT 1))
$$;

-- ----- Settlements of receivables (suitedb/packages/PkgBaixaReceber.cpp)

-- ATUALIZA_BAIXA(titulo): VALOR_RECEBIDO becomes the sum of the net values of the title's settlement
-- rows (with and without a bank movement, and by pre-dated cheques); once nothing is left open the
-- title takes the date and type of its last settlement row and the session's user; while something
-- is open, or without rows, those three are empty. Of rows of one day the last written (the highest
-- key) is the last.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.atualiza_baixa(titulo numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  recebido numeric;
  linhas bigint;
  ultima record;
  aberto numeric;
  liquidado boolean;
BEGIN
  SELECT round(COALESCE(sum(r.valor_liquido), 0), 4), count(*) INTO recebido, linhas FROM (
    SELECT x.valor_liquido FROM korvu_fin.recebimento_titulo x WHERE x.sequencial_titulo_receber = titulo::bigint
    UNION ALL SELECT x.valor_liquido FROM korvu_fin.recebimento_fatura x WHERE x.sequencial_titulo_receber = titulo::bigint
    UNION ALL SELECT x.valor_liquido FROM korvu_fin.recebimento_titulo_cheque x WHERE x.sequencial_titulo_receber = titulo::bigint) r;
  -- the last row: the latest day; on one day, the later table, then the highest key
  SELECT u.dia, u.tipo INTO ultima FROM (
    SELECT x.data::date dia, x.codigo_tipo_baixa tipo, 1 ordem, x.sequencial_movimento_bancario chave
      FROM korvu_fin.recebimento_titulo x WHERE x.sequencial_titulo_receber = titulo::bigint AND x.data IS NOT NULL
    UNION ALL SELECT x.data::date, x.codigo_tipo_baixa, 2, x.sequencial_recebimento_fatura
      FROM korvu_fin.recebimento_fatura x WHERE x.sequencial_titulo_receber = titulo::bigint AND x.data IS NOT NULL
    UNION ALL SELECT x.data::date, x.codigo_tipo_baixa, 3, x.id_recebimento_titulo_cheque
      FROM korvu_fin.recebimento_titulo_cheque x WHERE x.sequencial_titulo_receber = titulo::bigint AND x.data IS NOT NULL) u
   ORDER BY u.dia DESC, u.ordem DESC, u.chave DESC LIMIT 1;
  UPDATE korvu_fin.titulo_receber SET data_baixa = NULL WHERE sequencial_titulo_receber = titulo::bigint;
  aberto := pkg_titulo_receber.valor_aberto(titulo, TIMESTAMP '9999-12-31');
  liquidado := linhas > 0 AND aberto = 0;
  UPDATE korvu_fin.titulo_receber
     SET valor_recebido = round(recebido, 2),
         data_baixa = CASE WHEN liquidado THEN ultima.dia END,
         codigo_tipo_baixa = CASE WHEN liquidado THEN ultima.tipo END,
         usuario_baixa = CASE WHEN liquidado THEN ora.korvu_user() END
   WHERE sequencial_titulo_receber = titulo::bigint;
END $$;

-- EXCLUIR(cheque): undoes the settlement a pre-dated cheque took part in: the settlement rows linked
-- to the cheque go with every link of theirs, every cheque left without a link goes (this one
-- included) and the titles are marked again. Checked before the first write.
CREATE OR REPLACE FUNCTION pkg_cheque_pre.excluir(cheque numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  titulos numeric[];
  cheques numeric[];
  t numeric;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korvu_fin.cheque_pre c WHERE c.sequencial_cheque_pre = cheque::bigint) THEN
    RAISE EXCEPTION 'Cheque pré-datado inexistente: % !', trim_scale(cheque);
  END IF;
  SELECT array_agg(DISTINCT r.sequencial_titulo_receber) INTO titulos FROM korvu_fin.recebimento_titulo_cheque r
   WHERE r.id_recebimento_titulo_cheque IN (SELECT l.id_recebimento_titulo_cheque FROM korvu_fin.link_recebimento_cheque l WHERE l.sequencial_cheque_pre = cheque::bigint);
  SELECT array_agg(DISTINCT l.sequencial_cheque_pre) INTO cheques FROM korvu_fin.link_recebimento_cheque l
   WHERE l.id_recebimento_titulo_cheque IN (SELECT k.id_recebimento_titulo_cheque FROM korvu_fin.link_recebimento_cheque k WHERE k.sequencial_cheque_pre = cheque::bigint);
  WITH ids AS (SELECT l.id_recebimento_titulo_cheque id FROM korvu_fin.link_recebimento_cheque l WHERE l.sequencial_cheque_pre = cheque::bigint),
       links AS (DELETE FROM korvu_fin.link_recebimento_cheque l USING ids WHERE l.id_recebimento_titulo_cheque = ids.id)
  DELETE FROM korvu_fin.recebimento_titulo_cheque r USING ids WHERE r.id_recebimento_titulo_cheque = ids.id;
  -- a cheque that also pays another settlement stays with it
  DELETE FROM korvu_fin.cheque_pre c
   WHERE c.sequencial_cheque_pre = ANY (array_append(COALESCE(cheques, '{}'), cheque))
     AND NOT EXISTS (SELECT 1 FROM korvu_fin.link_recebimento_cheque l WHERE l.sequencial_cheque_pre = c.sequencial_cheque_pre);
  FOREACH t IN ARRAY COALESCE(titulos, '{}') LOOP
    PERFORM pkg_titulo_receber.atualiza_baixa(t);
  END LOOP;
END $$;

-- ----- Occurrences and costs of payables (suitedb/packages/PkgOcorrenciaPagar.cpp)

-- 1 when the session user may record the type: the type names him, or names nobody; 0 otherwise
-- (also for a type that does not exist).
CREATE OR REPLACE FUNCTION pkg_ocorrencia_pagar.permissao_usuario(ocorrencia numeric) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM korvu_fin.ocorrencia_pagar o WHERE o.id_ocorrencia_pagar = ocorrencia) THEN 0
              WHEN NOT EXISTS (SELECT 1 FROM korvu_fin.ocorrencia_pagar_usuario u WHERE u.id_ocorrencia_pagar = ocorrencia) THEN 1
              WHEN EXISTS (SELECT 1 FROM korvu_fin.ocorrencia_pagar_usuario u
                            WHERE u.id_ocorrencia_pagar = ocorrencia AND upper(u.usuario) = ora.korvu_user()) THEN 1
              ELSE 0 END
$$;

-- The account the commitment and the cost object are posted to in the company, null when none.
CREATE OR REPLACE FUNCTION korvu_fin.procura_conta_empenho(empenho numeric, empresa numeric, objeto numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT e.conta FROM korvu_ger.empenho_conta e
   WHERE e.codigo_empenho = empenho AND e.codigo_empresa = empresa AND e.codigo_objeto_custo = objeto
$$;

-- ----- The boleto-registration history (suitedb/packages/PkgHistoricoPlugBoleto.cpp)

CREATE OR REPLACE FUNCTION pkg_historico_plugboleto.inserir_log(p_titulo numeric, p_json_envio text, p_json_retorno text,
                                                               p_resultado text, p_mensagem text) RETURNS void
LANGUAGE sql AS $$
  INSERT INTO korvu_fin.historico_plugboleto (id_historico_plugboleto, sequencial_titulo_receber, json_envio, json_retorno,
                                              resultado, mensagem, usuario, data)
  VALUES (ora.korvu_nextval('SQ_HISTORICO_PLUGBOLETO'), p_titulo, NULLIF(p_json_envio, ''), NULLIF(p_json_retorno, ''),
          NULLIF(p_resultado, ''), NULLIF(p_mensagem, ''), ora.korvu_user(), ora.korvu_sysdate())
$$;

-- ----- PKG_TITULO_PAGAR: the receipts (their additions, discounts and texts)

CREATE OR REPLACE FUNCTION pkg_titulo_pagar.acrescimos_recibo(seq numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT round((korvu_fin.ajustes_recibo(seq::bigint)).acrescimos, 2) $$;
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.descontos_recibo(seq numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT round((korvu_fin.ajustes_recibo(seq::bigint)).descontos, 2) $$;

CREATE OR REPLACE FUNCTION pkg_titulo_pagar.concatena_numero_titulo(credor numeric, dia timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT korvu_fin.junta_titulos_credor(credor, dia, 'NUMERO_TITULO', ', ') $$;
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.concatena_data_emissao(credor numeric, dia timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT korvu_fin.junta_titulos_credor(credor, dia, 'DATA_EMISSAO', ', ') $$;
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.concatena_data_vencimento(credor numeric, dia timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT korvu_fin.junta_titulos_credor(credor, dia, 'DATA_VENCIMENTO', ', ') $$;
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.concatena_obs_titulo_recibo(credor numeric, dia timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT korvu_fin.junta_titulos_credor(credor, dia, 'OBSERVACAO', '; ') $$;

-- ----- KORVU_FIN.DESCRICAO_TITULO and F_TITULOS_PAGOS_CHEQUE (suitedb/packages/FuncoesTituloPago.cpp)

-- The creditor of a payable: its favoured party, else its supplier, else its customer.
CREATE OR REPLACE FUNCTION korvu_fin.descricao_titulo(seq numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(btrim(t.razao_social_favorecido), ''), f.razao_social, c.razao_social)
    FROM korvu_fin.titulo_pagar t
    LEFT JOIN korvu_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
    LEFT JOIN korvu_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
   WHERE t.sequencial_titulo_pagar = seq::bigint
$$;

-- The titles a bank movement pays, as "species number" joined by ", ".
CREATE OR REPLACE FUNCTION korvu_fin.f_titulos_pagos_cheque(movimento numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT NULLIF(string_agg(btrim(COALESCE(e.codigo_especie::text, '')) || ' ' || btrim(COALESCE(t.numero_titulo, '')), ', '
                           ORDER BY p.sequencial_pagamento_titulo), '')
    FROM korvu_fin.pagamento_titulo p
    JOIN korvu_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
    LEFT JOIN korvu_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
   WHERE p.sequencial_movimento_bancario = movimento::bigint
$$;

-- ----- PKG_TITULO_RECEBER: the complementary title of a receivable (suitedb/packages/PkgTituloComplementar.cpp)

-- GERA_TITULO_COMPLEMENTAR(titulo, numero, conta_contabil, especie_cobranca, banco, conta_corrente,
-- vencimento, origem_processo, tipo_valor): a new title for what the source title has open (its
-- updated value with 'VT'), linked to it as a boleto conversion.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.gera_titulo_complementar(p_origem numeric, p_numero text, p_conta_contabil numeric,
    p_especie_cobranca numeric, p_banco numeric, p_conta_corrente numeric, p_vencimento timestamp, p_origem_processo text,
    p_tipo_valor text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_hoje timestamp := ora.korvu_sysdate()::date;
  v_valor numeric;
  v_novo bigint;
  v_conversao bigint;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korvu_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_origem::bigint) THEN
    RAISE EXCEPTION 'Título a receber % não encontrado.', trim_scale(p_origem);
  END IF;
  IF EXISTS (SELECT 1 FROM korvu_fin.item_conversao_receber o
               JOIN korvu_fin.item_conversao_receber d ON d.sequencial_conversao = o.sequencial_conversao AND d.sequencial_titulo_destino IS NOT NULL
              WHERE o.sequencial_titulo_origem = p_origem::bigint AND o.origem = 'B') THEN
    RAISE EXCEPTION 'O título % já tem um título complementar gerado.', trim_scale(p_origem);
  END IF;
  IF COALESCE(btrim(p_numero), '') = '' THEN RAISE EXCEPTION 'Informe o número do novo título.'; END IF;
  IF p_vencimento IS NULL THEN RAISE EXCEPTION 'Informe a data de vencimento do novo título.'; END IF;
  v_valor := CASE WHEN p_tipo_valor = 'VT' THEN pkg_titulo_receber.valor_atualizado(p_origem, v_hoje)
                  ELSE pkg_titulo_receber.valor_aberto(p_origem, v_hoje) END;
  IF COALESCE(v_valor, 0) <= 0 THEN
    RAISE EXCEPTION 'O título % não tem valor em aberto para um novo título.', trim_scale(p_origem);
  END IF;
  v_novo := ora.korvu_nextval('SQ_TITULO_RECEBER');
  INSERT INTO korvu_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
      codigo_representante, numero_titulo, data_emissao, data_vencimento, data_vencimento_original, valor, codigo_empenho,
      id_especie_cobranca, codigo_banco, sequencial_conta_corrente, codigo_indice, situacao, situacao_aprovacao, sequencial_especie_titulo)
  SELECT v_novo, t.codigo_empresa, t.codigo_empresa_local, t.codigo_cliente, t.codigo_representante, btrim(p_numero), v_hoje,
         p_vencimento::date, p_vencimento::date, v_valor, p_conta_contabil, p_especie_cobranca, p_banco, p_conta_corrente,
         t.codigo_indice, 'A', 'A', t.sequencial_especie_titulo
    FROM korvu_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_origem::bigint;
  v_conversao := ora.korvu_nextval('SQ_CONVERSAO_TITULO_RECEBER');
  INSERT INTO korvu_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente)
  SELECT v_conversao, v_hoje, t.codigo_cliente FROM korvu_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_origem::bigint;
  INSERT INTO korvu_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem, origem)
  VALUES (ora.korvu_nextval('SQ_ITEM_CONVERSAO_RECEBER'), v_conversao, p_origem, 'B');
  INSERT INTO korvu_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_destino, origem)
  VALUES (ora.korvu_nextval('SQ_ITEM_CONVERSAO_RECEBER'), v_conversao, v_novo, 'B');
END $$;

-- EXCLUI_TITULO_COMPLEMENTAR(titulo): removes the titles created from the source title, unless one of
-- them has a boleto.
CREATE OR REPLACE FUNCTION pkg_titulo_receber.exclui_titulo_complementar(p_origem numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM korvu_fin.titulo_receber_boleto b
              WHERE b.sequencial_titulo_receber IN (SELECT d.sequencial_titulo_destino FROM korvu_fin.item_conversao_receber o
                                                      JOIN korvu_fin.item_conversao_receber d ON d.sequencial_conversao = o.sequencial_conversao
                                                       AND d.sequencial_titulo_destino IS NOT NULL
                                                     WHERE o.sequencial_titulo_origem = p_origem::bigint AND o.origem = 'B')) THEN
    RAISE EXCEPTION 'Operação não permitida o boleto já foi impresso!';
  END IF;
  DELETE FROM korvu_fin.titulo_receber
   WHERE sequencial_titulo_receber IN (SELECT d.sequencial_titulo_destino FROM korvu_fin.item_conversao_receber o
                                         JOIN korvu_fin.item_conversao_receber d ON d.sequencial_conversao = o.sequencial_conversao
                                          AND d.sequencial_titulo_destino IS NOT NULL
                                        WHERE o.sequencial_titulo_origem = p_origem::bigint AND o.origem = 'B');
  DELETE FROM korvu_fin.conversao_titulo_receber
   WHERE sequencial_conversao IN (SELECT i.sequencial_conversao FROM korvu_fin.item_conversao_receber i
                                   WHERE i.sequencial_titulo_origem = p_origem::bigint AND i.origem = 'B');
  DELETE FROM korvu_fin.item_conversao_receber
   WHERE sequencial_conversao IN (SELECT i.sequencial_conversao FROM korvu_fin.item_conversao_receber i
                                   WHERE i.sequencial_titulo_origem = p_origem::bigint AND i.origem = 'B');
END $$;

-- ----- PKG_SERASA_PEFIN_ITEM (suitedb/packages/PkgTituloReceber.cpp)

-- GERA_BOLETO_PEFIN(item): a receivable title for the item's boleto: the customer, ledger account,
-- bank and account of the first title the item communicates, the item's company, number, charge
-- species, due date and value; its key is left in the item's SEQUENCIAL_TITULO_GERADO and answered.
CREATE OR REPLACE FUNCTION pkg_serasa_pefin_item.gera_boleto_pefin(p_item numeric) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  v_origem numeric;
  v_novo bigint;
BEGIN
  SELECT COALESCE((SELECT min(d.sequencial_titulo_receber) FROM korvu_fin.serasa_pefin_item_documento d
                    WHERE d.id_serasa_pefin_item = i.id_serasa_pefin_item), i.sequencial_titulo_receber)
    INTO v_origem FROM korvu_fin.serasa_pefin_item i WHERE i.id_serasa_pefin_item = p_item::bigint;
  IF v_origem IS NULL THEN
    RAISE EXCEPTION 'O item PEFIN % não tem título.', trim_scale(p_item);
  END IF;
  v_novo := ora.korvu_nextval('SQ_TITULO_RECEBER');
  INSERT INTO korvu_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
      codigo_representante, numero_titulo, data_emissao, data_vencimento, data_vencimento_original, valor, codigo_empenho,
      id_especie_cobranca, codigo_banco, sequencial_conta_corrente, codigo_indice, situacao_aprovacao, sequencial_especie_titulo, origem)
  SELECT v_novo, COALESCE(i.codigo_empresa, t.codigo_empresa), t.codigo_empresa_local, t.codigo_cliente, t.codigo_representante,
         COALESCE(i.numero_titulo, t.numero_titulo), ora.korvu_sysdate()::date,
         COALESCE(i.data_vencimento::date, i.data_base::date, t.data_vencimento), COALESCE(i.data_vencimento::date, i.data_base::date, t.data_vencimento),
         COALESCE(i.valor_boleto, t.valor), t.codigo_empenho, COALESCE(i.id_especie_cobranca, t.id_especie_cobranca), t.codigo_banco,
         t.sequencial_conta_corrente, t.codigo_indice, 'A', t.sequencial_especie_titulo, 'D'
    FROM korvu_fin.serasa_pefin_item i, korvu_fin.titulo_receber t
   WHERE i.id_serasa_pefin_item = p_item::bigint AND t.sequencial_titulo_receber = v_origem;
  UPDATE korvu_fin.serasa_pefin_item SET sequencial_titulo_gerado = v_novo WHERE id_serasa_pefin_item = p_item::bigint;
  RETURN v_novo;
END $$;

-- ----- PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA(titulo, tipo): the sales orders behind a payable, through
-- its incoming invoice (or the invoices whose due dates it pays) and their export invoices: 'O' the
-- orders, 'F' the meat packer's references, 'C' the customer's; distinct, in their order (texts as
-- SQLite's binary order), joined with commas, up to 100 characters (4000 for 'F').
-- A list asks the three texts of every payable it shows, one after the other: the three are worked
-- out at the first and kept (korvu_fin.chave_leitura) under the title. Most payables come from no
-- incoming invoice: the payable's reading the list has just made tells it, else one read by the key.
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.concatena_ordem_venda(p_titulo numeric, p_tipo text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_seq bigint := p_titulo::bigint;
  v_tipo text := upper(btrim(COALESCE(p_tipo, '')));
  v_posicao integer := CASE v_tipo WHEN 'F' THEN 2 WHEN 'C' THEN 3 ELSE 1 END;
  v_chave text := korvu_fin.chave_leitura(COALESCE(v_seq::text, ''));
  v_guardada text := korvu_fin.leitura_guardada('korvu.ordens_venda_pagar', v_chave);
  v_textos text[];
  v_leitura korvu_fin.leitura_pagar;
  v_nota boolean;
BEGIN
  IF v_guardada IS NOT NULL THEN
    RETURN (v_guardada::text[])[v_posicao];
  END IF;
  v_leitura := korvu_fin.leitura_pagar_guardada(v_seq);
  IF v_leitura.existe IS NOT NULL THEN
    v_nota := v_leitura.existe AND v_leitura.nota_entrada;
  ELSE
    SELECT t.sequencial_nota_entrada IS NOT NULL OR EXISTS (SELECT 1 FROM korvu_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = v_seq)
      INTO v_nota
      FROM korvu_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = v_seq;
  END IF;
  IF v_nota IS NOT TRUE THEN
    v_textos := ARRAY[NULL, NULL, NULL]::text[];
  ELSE
    v_textos := ARRAY[korvu_fin.junta_ordens_venda(v_seq, 'O'), korvu_fin.junta_ordens_venda(v_seq, 'F'),
                      korvu_fin.junta_ordens_venda(v_seq, 'C')];
  END IF;
  v_guardada := korvu_fin.guarda_leitura('korvu.ordens_venda_pagar', v_chave, v_textos::text);
  RETURN v_textos[v_posicao];
END $$;
