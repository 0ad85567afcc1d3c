-- What the routines share; not routines of the suite: only the routines call them.

-- ----- KORVU (suitedb/packages/PkgKorvu.cpp)

-- The stored right of the session's user on the session's form: the user's own row before a '*'
-- row, the form's own row before a '*' row; null when no row applies.
CREATE OR REPLACE FUNCTION korvu.direito_sessao(coluna text) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE coluna WHEN 'NO_INSERT' THEN d.no_insert WHEN 'NO_UPDATE' THEN d.no_update ELSE d.no_delete END
    FROM korvu.direito_formulario d
   WHERE (upper(d.nome_usuario) = ora.korvu_user() OR d.nome_usuario = '*')
     AND (upper(d.formulario) = upper(COALESCE(korvu_sessao.valor('formulario'), '')) OR d.formulario = '*')
   ORDER BY CASE WHEN d.nome_usuario = '*' THEN 1 ELSE 0 END, CASE WHEN d.formulario = '*' THEN 1 ELSE 0 END
   LIMIT 1
$$;

-- ----- Finance (suitedb/packages/PkgFinanceiro.cpp): money kept exact to four places as the
-- routines' Currency keeps it, index rates, the company's valid days.

-- Keys are bigint as the columns are, so that every read of a routine is a read by the key (a
-- numeric key would compare each row's key as a numeric: a whole scan); the module's routines keep
-- their numeric parameters (a key may arrive as an amount or an untyped null) and cast once.
DROP FUNCTION IF EXISTS korvu_fin.taxa_conversao(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.vencimento_prorrogado(numeric, date);

-- The rate an amount of the index is converted at on a day: 1 for the national currency, else the
-- last rate known on or before the day (1 when none is known: the amount stays as it is).
CREATE OR REPLACE FUNCTION korvu_fin.taxa_conversao(indice bigint, dia date) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN indice IS NULL
             OR indice = COALESCE((SELECT c.moeda_nacional FROM korvu.config_korvu c LIMIT 1), 1) THEN 1
           ELSE COALESCE((SELECT CASE WHEN round(q.valor, 4) > 0 THEN round(q.valor, 4) END FROM korvu_fin.cotacao_indice q
                           WHERE q.codigo_indice = indice AND q.data < COALESCE(dia, DATE '9999-12-31') + 1
                           ORDER BY q.data DESC LIMIT 1), 1)
         END
$$;

-- The due date moved past weekends and the company's holidays (KORVU_FIN.FERIADO).
CREATE OR REPLACE FUNCTION korvu_fin.vencimento_prorrogado(empresa bigint, vencimento date) RETURNS date
LANGUAGE plpgsql STABLE AS $$
DECLARE
  d date := vencimento;
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  -- a year of holidays in a row is a broken calendar, not a due date
  FOR i IN 1..366 LOOP
    IF extract(isodow FROM d) < 6
       AND NOT EXISTS (SELECT 1 FROM korvu_fin.feriado f
                        WHERE f.data::date = d AND (f.codigo_empresa IS NULL OR f.codigo_empresa = empresa)) THEN
      RETURN d;
    END IF;
    d := d + 1;
  END LOOP;
  RAISE EXCEPTION 'Não há dia útil no ano seguinte a % para a empresa %.', to_char(vencimento, 'DD/MM/YYYY'), empresa;
END $$;

-- base x percentage / 100 x times, rounded once to cents (half away from zero).
CREATE OR REPLACE FUNCTION korvu_fin.percentual(base numeric, pct numeric, vezes numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT round(base * pct * vezes / 100, 2) $$;

CREATE OR REPLACE FUNCTION korvu_fin.configuracao(coluna text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT upper(btrim(CASE coluna WHEN 'CALCULO_MULTA' THEN c.calculo_multa WHEN 'CALCULO_MORA' THEN c.calculo_mora END))
    FROM korvu.config_korvu c LIMIT 1
$$;

DROP FUNCTION IF EXISTS korvu_fin.mora_em(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.multa_em(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.atraso_receber(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.dias_atraso_receber(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.aberto_ate(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.valor_nacional(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.titulo_valores(numeric);

-- The settlement rows of a title up to a day, in national currency: the gross settled by
-- cancellation (type 'N') and by any other type, whether the title has any row at all, and the day
-- of its last receipt (any type but cancellation) up to the day. In plpgsql: its plan is kept for
-- the session, where a SQL function called from another is planned again at every call.
DROP FUNCTION IF EXISTS korvu_fin.liquidacoes(numeric, date);
CREATE OR REPLACE FUNCTION korvu_fin.liquidacoes(seq bigint, ate date, OUT liquidado numeric, OUT cancelado numeric, OUT alguma_linha boolean,
                                                 OUT ultimo_recebimento date)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  SELECT round(COALESCE(sum(CASE WHEN r.data::date <= ate AND COALESCE(b.tipo, '') <> 'N' THEN r.valor_bruto END), 0), 4),
         round(COALESCE(sum(CASE WHEN r.data::date <= ate AND b.tipo = 'N' THEN r.valor_bruto END), 0), 4),
         count(*) > 0,
         max(CASE WHEN r.data::date <= ate AND COALESCE(b.tipo, '') <> 'N' THEN r.data::date END)
    INTO liquidado, cancelado, alguma_linha, ultimo_recebimento
    FROM (SELECT x.data, x.valor_bruto, x.codigo_tipo_baixa FROM korvu_fin.recebimento_titulo x WHERE x.sequencial_titulo_receber = seq
          UNION ALL
          SELECT x.data, x.valor_bruto, x.codigo_tipo_baixa FROM korvu_fin.recebimento_fatura x WHERE x.sequencial_titulo_receber = seq
          UNION ALL
          SELECT x.data, x.valor_bruto, x.codigo_tipo_baixa FROM korvu_fin.recebimento_titulo_cheque x WHERE x.sequencial_titulo_receber = seq) r
    LEFT JOIN korvu_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa;
END $$;

-- A reading kept for the statements after it (korvu_fin.leitura_receber, leitura_pagar, the sales
-- orders of a payable): a setting of the transaction holds the last one under its key, the
-- snapshot it was read in and what it is of. Only while the transaction has written nothing (the
-- key is null then): what a snapshot shows cannot change, and another session's commit makes
-- another snapshot. SQL of one expression each: the server folds them into the routine's own.
CREATE OR REPLACE FUNCTION korvu_fin.chave_leitura(de text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN pg_current_xact_id_if_assigned() IS NULL THEN pg_current_snapshot()::text || ' ' || de || '#' END
$$;
-- What is kept under the key in the setting, or null.
CREATE OR REPLACE FUNCTION korvu_fin.leitura_guardada(nome text, chave text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN left(current_setting(nome, true), length(chave)) = chave THEN substr(current_setting(nome, true), length(chave) + 1) END
$$;
-- Keeps a reading under its key (nothing without one); its value is the setting's. A routine
-- assigns it (a PERFORM would run a statement of its own).
CREATE OR REPLACE FUNCTION korvu_fin.guarda_leitura(nome text, chave text, leitura text) RETURNS text
LANGUAGE sql VOLATILE AS $$ SELECT CASE WHEN chave IS NOT NULL THEN set_config(nome, chave || leitura, true) END $$;

-- What a receivable's values are worked out of, for a title and a day: its columns (existe false
-- when it is missing), the national currency and its settlements up to the day. The last one read
-- is kept (korvu_fin.chave_leitura) under the title and the day: a list asks the open, the
-- updated, the cancelled and the settled value of each title, one after the other, one reading
-- for the four.
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
                  WHERE n.nspname = 'korvu_fin' AND t.typname = 'leitura_receber') THEN
    CREATE TYPE korvu_fin.leitura_receber AS (existe boolean, valor numeric, abatimento numeric, multa numeric, multa_informada boolean,
      mora_diaria numeric, especie bigint, baixa date, vencimento date, empresa bigint, indice bigint, moeda_nacional bigint,
      liquidado numeric, cancelado numeric, alguma_linha boolean, ultimo_recebimento date);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION korvu_fin.leitura_receber(seq bigint, dia date) RETURNS korvu_fin.leitura_receber
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r korvu_fin.leitura_receber;
  l record;
  chave text := korvu_fin.chave_leitura(COALESCE(seq::text, '') || ' ' || COALESCE(dia::text, ''));
  guardada text := korvu_fin.leitura_guardada('korvu.leitura_receber', chave);
BEGIN
  IF guardada IS NOT NULL THEN
    RETURN guardada::korvu_fin.leitura_receber;
  END IF;
  SELECT true, round(COALESCE(x.valor, 0), 4), round(COALESCE(x.abatimento, 0), 4), round(COALESCE(x.multa, 0), 4), x.multa IS NOT NULL,
         round(COALESCE(x.mora_diaria, 0), 4), x.id_especie_cobranca, x.data_baixa::date, x.data_vencimento::date,
         COALESCE(x.codigo_empresa_local, x.codigo_empresa), x.codigo_indice,
         COALESCE((SELECT k.moeda_nacional FROM korvu.config_korvu k LIMIT 1), 1)
    INTO r.existe, r.valor, r.abatimento, r.multa, r.multa_informada, r.mora_diaria, r.especie, r.baixa, r.vencimento, r.empresa,
         r.indice, r.moeda_nacional
    FROM korvu_fin.titulo_receber x
   WHERE x.sequencial_titulo_receber = seq;
  IF NOT FOUND THEN
    r.existe := false; r.valor := 0; r.abatimento := 0; r.multa := 0; r.multa_informada := false; r.mora_diaria := 0;
  END IF;
  l := korvu_fin.liquidacoes(seq, dia);
  r.liquidado := l.liquidado; r.cancelado := l.cancelado; r.alguma_linha := l.alguma_linha; r.ultimo_recebimento := l.ultimo_recebimento;
  guardada := korvu_fin.guarda_leitura('korvu.leitura_receber', chave, r::text);
  RETURN r;
END $$;

-- A receivable's values at a day, from its reading (korvu_fin.leitura_receber; the rate when its
-- index is not the national currency, the calendar and the settings only when it is late):
--   aberto      the value less the rebate in national currency at the day's rate, less the settled
--               and the cancelled values; nothing once the title is settled (or when it is missing);
--   multa, mora with `encargos`: the fine and the interest of the days late. None up to the due
--               date moved to the company's next valid day; once past it, counted from the due date
--               itself. A receipt after the moved due date took the fine and the interest up to its
--               day (what its line booked as increases), so the fine is charged once and the
--               interest on what remains runs from the last receipt (suitedb/packages/
--               PkgTituloReceber.cpp, atrasoEm). The fine is the species' percentage when the title
--               has none, else a percentage unless CALCULO_MULTA is METODO_C, which stores the
--               amount; the interest an amount per day of the whole title (what is still open bears
--               its part) unless CALCULO_MORA is METODO_C, which keeps the percentage per day;
--   atualizado  the three together, to the cent.
CREATE OR REPLACE FUNCTION korvu_fin.valores_receber(seq bigint, dia date, encargos boolean,
  OUT aberto numeric, OUT multa numeric, OUT mora numeric, OUT atualizado numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  t korvu_fin.leitura_receber;
  c record;
  multa_especie numeric;
  principal numeric;
  prorrogado date;
  dias_juros bigint;
  multa_cobrada boolean;
BEGIN
  aberto := 0; multa := 0; mora := 0; atualizado := 0;
  t := korvu_fin.leitura_receber(seq, dia);
  IF NOT t.existe THEN RETURN; END IF;
  IF t.baixa <= dia THEN RETURN; END IF;
  principal := round((t.valor - t.abatimento)
                     * CASE WHEN t.indice IS NULL OR t.indice = t.moeda_nacional THEN 1 ELSE korvu_fin.taxa_conversao(t.indice, dia) END, 4);
  aberto := greatest(principal - t.liquidado - t.cancelado, 0);
  atualizado := round(aberto, 2);
  -- a day up to the due date is never late: the calendar is asked only past it
  IF NOT encargos OR aberto <= 0 OR t.vencimento IS NULL OR dia IS NULL OR dia <= t.vencimento THEN RETURN; END IF;
  prorrogado := korvu_fin.vencimento_prorrogado(t.empresa, t.vencimento);
  IF dia <= prorrogado THEN RETURN; END IF;
  multa_cobrada := t.ultimo_recebimento IS NOT NULL AND t.ultimo_recebimento > prorrogado;
  dias_juros := dia - CASE WHEN multa_cobrada THEN t.ultimo_recebimento ELSE t.vencimento END;
  SELECT upper(btrim(k.calculo_multa)) calculo_multa, upper(btrim(k.calculo_mora)) calculo_mora INTO c FROM korvu.config_korvu k LIMIT 1;
  IF NOT multa_cobrada THEN
    IF NOT t.multa_informada THEN
      multa_especie := COALESCE((SELECT round(COALESCE(e.multa, 0), 4) FROM korvu_fin.especie_cobranca e
                                  WHERE e.id_especie_cobranca = t.especie), 0);
    END IF;
    multa := CASE WHEN NOT t.multa_informada THEN korvu_fin.percentual(aberto, multa_especie, 1)
                  WHEN COALESCE(c.calculo_multa, '') <> 'METODO_C' THEN korvu_fin.percentual(aberto, t.multa, 1)
                  ELSE round(t.multa, 2) END;
  END IF;
  IF dias_juros > 0 THEN
    mora := CASE WHEN c.calculo_mora = 'METODO_C' THEN korvu_fin.percentual(aberto, t.mora_diaria, dias_juros)
                 WHEN aberto < principal THEN round(t.mora_diaria * dias_juros * aberto / principal, 2)
                 ELSE round(t.mora_diaria * dias_juros, 2) END;
  END IF;
  atualizado := round(aberto + multa + mora, 2);
END $$;

-- The day a value routine is asked about: the argument, or the server's date without one.
CREATE OR REPLACE FUNCTION korvu_fin.dia_base(dia timestamp) RETURNS date
LANGUAGE sql STABLE AS $$ SELECT COALESCE(dia::date, ora.korvu_sysdate()::date) $$;

-- ----- Payables (suitedb/packages/PkgTituloPagar.cpp)

DROP FUNCTION IF EXISTS korvu_fin.ajustes_recibo(numeric);
DROP FUNCTION IF EXISTS korvu_fin.devido_pagar(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.aberto_pagar(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.ultimo_pagamento(numeric, date);
DROP FUNCTION IF EXISTS korvu_fin.soma_pagamentos(numeric, date, boolean);
DROP FUNCTION IF EXISTS korvu_fin.titulo_pagar_valores(numeric);

DROP FUNCTION IF EXISTS korvu_fin.titulo_pagar_valores(bigint);

-- What a payable's values are worked out of, for a title and a day, in one read: its columns
-- (existe false when it is missing; a title migrated without an original due date is late from
-- its current one) and the sum of the gross and of the net part of every payment of the title up
-- to the day (every one without a day): by a bank movement (dated by its own date or its
-- movement's) and on an invoice, with the reversals (signed) of its payments and the
-- compensations of advances; the day of its last payment (a reversal has none); whether an
-- incoming invoice stands behind it (its own, or one whose due dates it pays). The last one read
-- is kept (korvu_fin.chave_leitura) under the title and the day: a list asks the settled, the
-- updated and the open value of each payable, then its sales orders; the payment file two values
-- at its payment day.
DROP FUNCTION IF EXISTS korvu_fin.soma_pagamentos(bigint, date, boolean);
DROP FUNCTION IF EXISTS korvu_fin.pagamentos_pagar(bigint, date);
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
                  WHERE n.nspname = 'korvu_fin' AND t.typname = 'leitura_pagar') THEN
    CREATE TYPE korvu_fin.leitura_pagar AS (existe boolean, valor numeric, abatimento numeric, multa numeric, mora_diaria numeric,
      juros numeric, desconto numeric, desconto_diario numeric, taxa_boleto numeric, tipo_desconto text, baixa date,
      vencimento_original date, data_desconto date, pago numeric, pago_liquido numeric, ultimo date, nota_entrada boolean);
  ELSIF NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = 'korvu_fin.leitura_pagar'::regclass AND a.attname = 'nota_entrada') THEN
    ALTER TYPE korvu_fin.leitura_pagar ADD ATTRIBUTE nota_entrada boolean;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION korvu_fin.leitura_pagar(seq bigint, dia date) RETURNS korvu_fin.leitura_pagar
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r korvu_fin.leitura_pagar;
  ate date := COALESCE(dia, DATE '9999-12-31');
  chave text := korvu_fin.chave_leitura(COALESCE(seq::text, '') || ' ' || COALESCE(dia::text, ''));
  guardada text := korvu_fin.leitura_guardada('korvu.leitura_pagar', chave);
BEGIN
  IF guardada IS NOT NULL THEN
    RETURN guardada::korvu_fin.leitura_pagar;
  END IF;
  -- plpgsql: a statement asked once per payable (a list, the life cycle's reading) plans this
  -- once per session, where a SQL function is planned again at every run of the statement
  SELECT x.sequencial_titulo_pagar IS NOT NULL, round(COALESCE(x.valor, 0), 4), round(COALESCE(x.abatimento, 0), 4),
         round(COALESCE(x.multa, 0), 4), round(COALESCE(x.mora_diaria, 0), 4), round(COALESCE(x.valor_juros, 0), 4),
         round(COALESCE(x.desconto, 0), 4), round(COALESCE(x.desconto_diario, 0), 4), round(COALESCE(x.taxa_boleto, 0), 4),
         btrim(x.tipo_desconto), x.data_baixa::date, COALESCE(x.data_vencimento_original, x.data_vencimento)::date,
         x.data_desconto::date, s.bruto, s.liquido, s.ultimo,
         x.sequencial_nota_entrada IS NOT NULL OR EXISTS (SELECT 1 FROM korvu_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = seq)
    INTO r
    FROM (SELECT round(COALESCE(sum(u.b), 0), 4) bruto, round(COALESCE(sum(u.l), 0), 4) liquido, max(u.d) ultimo FROM (
            SELECT p.valor_bruto b, p.valor_liquido l, COALESCE(p.data, m.data)::date d FROM korvu_fin.pagamento_titulo p
              LEFT JOIN korvu_fin.movimento_bancario m ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario
             WHERE p.sequencial_titulo_pagar = seq AND COALESCE(p.data, m.data)::date <= ate
            UNION ALL
            SELECT f.valor_bruto, f.valor_liquido, f.data::date FROM korvu_fin.pagamento_fatura f
             WHERE f.sequencial_titulo_pagar = seq AND f.data::date <= ate
            UNION ALL
            SELECT e.valor_liquido, e.valor_liquido, NULL FROM korvu_fin.estorno_pagamento_titulo e
              JOIN korvu_fin.estorno_pagamento ep ON ep.id_estorno_pagamento = e.id_estorno_pagamento
             WHERE e.sequencial_titulo_pagar = seq AND ep.data::date <= ate
            UNION ALL
            SELECT c.valor_pago, c.valor_pago, c.data::date FROM korvu_fin.pagamento_tit_com_adiantamento c
             WHERE c.sequencial_titulo_pagar = seq AND (c.data IS NULL OR c.data::date <= ate)) u) s
    LEFT JOIN korvu_fin.titulo_pagar x ON x.sequencial_titulo_pagar = seq;
  guardada := korvu_fin.guarda_leitura('korvu.leitura_pagar', chave, r::text);
  RETURN r;
END $$;

-- The payable's reading kept at whichever day, or null.
CREATE OR REPLACE FUNCTION korvu_fin.leitura_pagar_guardada(seq bigint) RETURNS korvu_fin.leitura_pagar
LANGUAGE plpgsql STABLE AS $$
DECLARE
  -- the key of a reading of the title without its day
  prefixo text := korvu_fin.chave_leitura(COALESCE(seq::text, '') || ' ');
  guardada text := current_setting('korvu.leitura_pagar', true);
BEGIN
  prefixo := left(prefixo, -1);
  IF left(guardada, length(prefixo)) = prefixo THEN
    RETURN substr(guardada, strpos(guardada, '#') + 1)::korvu_fin.leitura_pagar;
  END IF;
  RETURN NULL;
END $$;

-- Days late of a due date on a day (suitedb::DiasAtrasoPagar): none up to it, none on the Monday
-- after a due date on Saturday or Sunday, none without a due date.
CREATE OR REPLACE FUNCTION korvu_fin.dias_atraso_pagar(venc date, dia date) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN venc IS NULL OR dia IS NULL THEN 0
              WHEN extract(isodow FROM dia) = 1 AND venc IN (dia - 2, dia - 1) THEN 0
              ELSE greatest(dia - venc, 0) END
$$;

-- A payable's values on a day, read in one pass (a read of the title, one of its payments):
--   aberto  the open principal: the value less what was settled (gross) up to the day and the
--           abatement, never below 0; nothing once the title is settled (or when it is missing);
--   devido  with `com_devido`, the amount it owes on the day (suitedb::ValorDevidoPagar): the open
--           principal; after the due date (a due date on Saturday or Sunday is not late on the
--           Monday after it) the fine once and the daily charge per day late; the interest value;
--           less the discount up to its deadline (a percentage of the value rounded once to the
--           cent) and the daily discount per day to the due date, only one of them when the title
--           has an abatement; plus the boleto fee. Rounded to the cent. A payment after the due date
--           took the charges up to its day: later no fine again, and the daily charge from that
--           payment on what is still open (its part of the whole title's daily charge). Nothing
--           without a day.
-- Worked out of the payable's reading (korvu_fin.leitura_pagar).
CREATE OR REPLACE FUNCTION korvu_fin.valores_pagar(seq bigint, dia date, com_devido boolean, OUT aberto numeric, OUT devido numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  t korvu_fin.leitura_pagar;
  pago numeric;
  ultimo date;
  base numeric;
  principal numeric;
  pago_com_atraso boolean;
  dias bigint;
  desconto numeric := 0;
  antecipacao numeric := 0;
BEGIN
  aberto := 0; devido := 0;
  t := korvu_fin.leitura_pagar(seq, dia);
  IF NOT t.existe OR t.baixa IS NOT NULL THEN RETURN; END IF;
  pago := t.pago; ultimo := t.ultimo;
  aberto := greatest(t.valor - pago - CASE WHEN t.abatimento > 0 THEN t.abatimento ELSE 0 END, 0);
  IF NOT com_devido OR dia IS NULL THEN RETURN; END IF;
  base := aberto;
  IF korvu_fin.dias_atraso_pagar(t.vencimento_original, dia) > 0 THEN
    pago_com_atraso := korvu_fin.dias_atraso_pagar(t.vencimento_original, ultimo) > 0;
    IF t.multa > 0 AND NOT pago_com_atraso THEN base := base + t.multa; END IF;
    dias := dia - CASE WHEN pago_com_atraso THEN ultimo ELSE t.vencimento_original END;
    principal := t.valor - CASE WHEN t.abatimento > 0 THEN t.abatimento ELSE 0 END;
    IF t.mora_diaria > 0 AND dias > 0 THEN
      base := base + CASE WHEN aberto < principal AND principal > 0 THEN round(t.mora_diaria * dias * aberto / principal, 2)
                          ELSE t.mora_diaria * dias END;
    END IF;
  END IF;
  IF t.juros > 0 THEN base := base + t.juros; END IF;
  IF t.data_desconto IS NOT NULL AND t.data_desconto >= dia AND t.desconto > 0 THEN
    desconto := CASE WHEN t.tipo_desconto = 'P' THEN round(t.valor * t.desconto / 100, 2) ELSE t.desconto END;
  END IF;
  IF t.vencimento_original IS NOT NULL AND t.vencimento_original > dia AND t.desconto_diario > 0 THEN
    antecipacao := t.desconto_diario * (t.vencimento_original - dia);
  END IF;
  IF t.abatimento > 0 THEN
    base := base - CASE WHEN desconto > 0 THEN desconto ELSE antecipacao END;
  ELSE
    base := base - desconto - antecipacao;
  END IF;
  devido := round(base + t.taxa_boleto, 2);
END $$;

-- The open principal and the amount owed on a day (korvu_fin.valores_pagar).
CREATE OR REPLACE FUNCTION korvu_fin.aberto_pagar(seq bigint, dia date) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT (korvu_fin.valores_pagar(seq, dia, false)).aberto $$;
CREATE OR REPLACE FUNCTION korvu_fin.devido_pagar(seq bigint, dia date) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT (korvu_fin.valores_pagar(seq, dia, true)).devido $$;

-- The receipt's additions and discounts of a payable paid (or to be paid) on a day: the fine once
-- and the daily charge per day late, with the interest value; the discount when the day is within
-- its deadline and the title was not paid at its bare value, the abatement, and the daily discount
-- per day before the due date.
CREATE OR REPLACE FUNCTION korvu_fin.ajustes_recibo(seq bigint, OUT acrescimos numeric, OUT descontos numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  t korvu_fin.leitura_pagar;
  dia date;
  atraso bigint := 0;
  liquido numeric;
  hoje date := ora.korvu_sysdate()::date;
BEGIN
  acrescimos := 0;
  descontos := 0;
  t := korvu_fin.leitura_pagar(seq, NULL);
  -- the day the receipt speaks of: the settlement, or today for an open title
  dia := COALESCE(t.baixa, hoje);
  IF NOT t.existe THEN RETURN; END IF;
  IF t.vencimento_original IS NOT NULL THEN atraso := dia - t.vencimento_original; END IF;
  IF atraso > 0 THEN acrescimos := t.multa + t.mora_diaria * atraso; END IF;
  acrescimos := acrescimos + t.juros;
  liquido := t.pago_liquido + korvu_fin.devido_pagar(seq, hoje);
  IF t.data_desconto IS NOT NULL AND dia <= t.data_desconto AND t.desconto > 0 AND round(liquido, 2) <> round(t.valor, 2) THEN
    -- as the routine's Currency: the product and the share kept to four places, then cents
    descontos := CASE WHEN t.tipo_desconto = 'P' THEN round(round(round(t.desconto * t.valor, 4) / 100, 4), 2) ELSE t.desconto END;
  END IF;
  descontos := descontos + t.abatimento;
  IF t.vencimento_original IS NOT NULL AND t.vencimento_original > dia THEN
    descontos := descontos + t.desconto_diario * (t.vencimento_original - dia);
  END IF;
END $$;

-- The selected titles (key list 0 of the session) of one creditor (the customer when the title has
-- one, else the supplier): the distinct texts of one column, in key order, joined. Under the layouts
-- that print by payment date ("LAYOUT_C", "LAYOUT_D") and with a date, only those paid on that date.
CREATE OR REPLACE FUNCTION korvu_fin.junta_titulos_credor(credor numeric, dia timestamp, coluna text, separador text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  leiaute text := (SELECT btrim(c.imprime_recibo_pagar) FROM korvu.config_korvu c LIMIT 1);
  textos text[] := '{}';
  v text;
BEGIN
  FOR v IN
    SELECT CASE coluna WHEN 'NUMERO_TITULO' THEN btrim(t.numero_titulo)
                       WHEN 'DATA_EMISSAO' THEN to_char(t.data_emissao, 'DD/MM/YYYY')
                       WHEN 'DATA_VENCIMENTO' THEN to_char(t.data_vencimento, 'DD/MM/YYYY')
                       ELSE btrim(substr(t.observacao, 1, 255)) END
      FROM korvu_fin.titulo_pagar t
     WHERE COALESCE(t.codigo_cliente, t.codigo_fornecedor) = credor
       AND t.sequencial_titulo_pagar IN (SELECT k.numero FROM korvu.clausula_in k WHERE k.chave = 0)
       AND (dia IS NULL OR leiaute IS NULL OR leiaute NOT IN ('LAYOUT_C', 'LAYOUT_D')
            OR EXISTS (SELECT 1 FROM korvu_fin.pagamento_titulo p
                         LEFT JOIN korvu_fin.movimento_bancario m ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario
                        WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND COALESCE(p.data, m.data)::date = dia::date))
     ORDER BY t.sequencial_titulo_pagar
  LOOP
    IF COALESCE(v, '') <> '' AND NOT v = ANY (textos) THEN textos := textos || v; END IF;
  END LOOP;
  RETURN NULLIF(array_to_string(textos, separador), '');
END $$;

-- The sales orders behind a payable as one of PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA's texts (its
-- type 'O', 'F' or 'C'; rotinas_KORVU_FIN.sql).
CREATE OR REPLACE FUNCTION korvu_fin.junta_ordens_venda(p_titulo bigint, v_tipo text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_textos text[] := '{}';
  v text;
BEGIN
  FOR v IN
    SELECT x.texto FROM (
      SELECT DISTINCT o.id_ordem_venda,
             btrim(CASE v_tipo WHEN 'F' THEN o.numero_referencia_frigorifico WHEN 'C' THEN o.numero_referencia_cliente
                               ELSE o.id_ordem_venda::text END) texto,
             CASE v_tipo WHEN 'F' THEN o.numero_referencia_frigorifico WHEN 'C' THEN o.numero_referencia_cliente END COLLATE "C" chave
        FROM korvu_fin.titulo_pagar t
        JOIN korvu_mat.nota_entrada_invoice ni ON ni.sequencial_nota_entrada IN
             (SELECT vn.sequencial_nota_entrada FROM korvu_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar
               UNION SELECT t.sequencial_nota_entrada WHERE NOT EXISTS
                     (SELECT 1 FROM korvu_mat.vencimentos_nota v2 WHERE v2.sequencial_titulo_pagar = t.sequencial_titulo_pagar))
        JOIN korvu_ven.invoice i ON i.id_invoice = ni.id_invoice
        JOIN korvu_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
       WHERE t.sequencial_titulo_pagar = p_titulo) x
     ORDER BY CASE WHEN v_tipo IN ('F', 'C') THEN NULL ELSE x.id_ordem_venda END, x.chave
  LOOP
    IF COALESCE(v, '') <> '' AND NOT v = ANY (v_textos) THEN v_textos := v_textos || v; END IF;
  END LOOP;
  RETURN NULLIF(left(array_to_string(v_textos, ','), CASE WHEN v_tipo = 'F' THEN 4000 ELSE 100 END), '');
END $$;

-- ----- The nosso número in each bank's format (suitedb/packages/NossoNumeroBanco.cpp)

-- Modulo 11 with weights 2 to 9 from the right: 11 less the remainder, 0 for a remainder of 0 or 1.
CREATE OR REPLACE FUNCTION korvu_fin.modulo11_nosso_numero(digitos text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  soma integer := 0;
  peso integer := 2;
  r integer;
BEGIN
  FOR i IN REVERSE length(digitos)..1 LOOP
    soma := soma + substr(digitos, i, 1)::integer * peso;
    peso := CASE WHEN peso = 9 THEN 2 ELSE peso + 1 END;
  END LOOP;
  r := soma % 11;
  RETURN CASE WHEN r < 2 THEN 0 ELSE 11 - r END;
END $$;

-- The digits of the sequence the bank's format has room for (0: no limit of its own).
CREATE OR REPLACE FUNCTION korvu_fin.largura_nosso_numero(banco integer, correspondente text, convenio text, registrada integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN banco = 1 THEN CASE length(regexp_replace(COALESCE(convenio, ''), '[^0-9]', '', 'g')) WHEN 7 THEN 10 WHEN 6 THEN 5 WHEN 4 THEN 7 ELSE 0 END
    WHEN banco = 104 THEN 15
    WHEN banco = 399 THEN CASE WHEN registrada <> 0 THEN 10 ELSE 13 END
    WHEN banco = 748 THEN 5
    WHEN banco IN (107, 208, 237, 741) THEN CASE correspondente WHEN '422' THEN 8 WHEN '320' THEN 9 ELSE 11 END
    WHEN banco IN (4, 356, 453, 756) THEN 7
    WHEN banco IN (21, 341, 422, 479, 653) THEN 8
    WHEN banco IN (94, 212, 224, 246, 336, 409, 594, 604, 637, 643, 707) THEN 10
    WHEN banco IN (133, 274, 329, 457, 745) THEN 11
    WHEN banco = 33 THEN 12
    WHEN banco IN (275, 347) THEN 13
    ELSE 0
  END
$$;

-- The nosso número of a sequence number in the bank's format.
CREATE OR REPLACE FUNCTION korvu_fin.monta_nosso_numero(banco integer, correspondente text, convenio text, prefixo text,
                                                        cedente text, registrada integer, identificador integer,
                                                        emissao date, vencimento date, sequencia bigint) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  largura integer := korvu_fin.largura_nosso_numero(banco, correspondente, convenio, registrada);
  digitos_convenio text := regexp_replace(COALESCE(convenio, ''), '[^0-9]', '', 'g');
  p text := regexp_replace(COALESCE(prefixo, ''), '[^0-9]', '', 'g');
  codigo text;
  tipo text;
  numero text;
  soma numeric;
BEGIN
  IF banco = 1 THEN
    IF largura = 0 THEN
      RAISE EXCEPTION 'O convênio "%" do Banco do Brasil não forma nosso número: o banco atribui convênios de 4, 6 ou 7 dígitos. Informe-o no cadastro da conta corrente (código da empresa no banco).', COALESCE(convenio, '');
    END IF;
    RETURN digitos_convenio || lpad(sequencia::text, largura, '0');
  ELSIF banco = 104 THEN
    RETURN CASE WHEN registrada <> 0 THEN '14' ELSE '24' END || lpad(sequencia::text, largura, '0');
  ELSIF banco = 748 THEN
    RETURN to_char(emissao, 'YY') || CASE WHEN length(p) = 1 AND p NOT IN ('0', '1') THEN p ELSE '2' END
           || lpad(sequencia::text, largura, '0');
  ELSIF banco = 399 AND registrada = 0 THEN
    codigo := lpad(sequencia::text, largura, '0');
    tipo := CASE WHEN identificador = 5 THEN '5' ELSE '4' END;
    numero := codigo || korvu_fin.modulo11_nosso_numero(codigo)::text || tipo;
    soma := numero::numeric + COALESCE(NULLIF(regexp_replace(COALESCE(cedente, ''), '[^0-9]', '', 'g'), '')::numeric, 0);
    IF tipo = '4' AND vencimento IS NOT NULL THEN
      soma := soma + to_char(vencimento, 'DDMMYY')::numeric;
    END IF;
    RETURN numero || korvu_fin.modulo11_nosso_numero(soma::text)::text;
  ELSIF largura > 0 THEN
    RETURN lpad(sequencia::text, largura, '0');
  END IF;
  RETURN sequencia::text;
END $$;

-- ----- The check digits of a bank account (suitedb/packages/DigitosConta.cpp)

-- Modulo 11 from the right with weights 2 up to peso_maximo, then 2 again: the remainder.
CREATE OR REPLACE FUNCTION korvu_fin.resto_modulo11_conta(digitos text, peso_maximo integer) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  soma integer := 0;
  peso integer := 2;
BEGIN
  FOR i IN REVERSE length(digitos)..1 LOOP
    soma := soma + substr(digitos, i, 1)::integer * peso;
    peso := CASE WHEN peso = peso_maximo THEN 2 ELSE peso + 1 END;
  END LOOP;
  RETURN soma % 11;
END $$;

-- The agency digit (tipo 'A') or the account digit (tipo 'C') of an account by its bank's rule,
-- NULL where the bank has no rule here or the numbers do not fit it.
CREATE OR REPLACE FUNCTION korvu_fin.digito_conta_banco(banco integer, agencia_texto text, conta_texto text, tipo text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  agencia text := regexp_replace(COALESCE(agencia_texto, ''), '[^0-9]', '', 'g');
  conta text := regexp_replace(COALESCE(conta_texto, ''), '[^0-9]', '', 'g');
  d text;
  r integer;
  soma integer := 0;
  p integer;
  pesos_santander integer[] := ARRAY[9, 7, 3, 1, 0, 0, 9, 7, 1, 3, 1, 9, 7, 3];
  pesos_caixa integer[] := ARRAY[8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
BEGIN
  IF agencia = '' OR conta = '' OR length(agencia) > 4 THEN RETURN NULL; END IF;
  IF banco = 1 AND length(conta) <= 8 THEN
    r := korvu_fin.resto_modulo11_conta(CASE WHEN tipo = 'A' THEN lpad(agencia, 4, '0') ELSE lpad(conta, 8, '0') END, 9);
    RETURN CASE r WHEN 0 THEN '0' WHEN 1 THEN 'X' ELSE (11 - r)::text END;
  ELSIF banco = 237 AND length(conta) <= 7 THEN
    r := CASE WHEN tipo = 'A' THEN korvu_fin.resto_modulo11_conta(lpad(agencia, 4, '0'), 5)
              ELSE korvu_fin.resto_modulo11_conta(lpad(conta, 7, '0'), 7) END;
    RETURN CASE r WHEN 0 THEN '0' WHEN 1 THEN 'P' ELSE (11 - r)::text END;
  ELSIF tipo = 'A' THEN
    RETURN NULL;
  ELSIF banco = 33 AND length(conta) <= 8 THEN
    d := lpad(agencia, 4, '0') || '00' || lpad(conta, 8, '0');
    FOR i IN 1..14 LOOP
      soma := soma + (substr(d, i, 1)::integer * pesos_santander[i]) % 10;
    END LOOP;
    RETURN ((10 - soma % 10) % 10)::text;
  ELSIF banco = 104 AND length(conta) <= 11 THEN
    d := lpad(agencia, 4, '0') || lpad(conta, 11, '0');
    FOR i IN 1..15 LOOP
      soma := soma + substr(d, i, 1)::integer * pesos_caixa[i];
    END LOOP;
    r := soma * 10 % 11;
    RETURN CASE WHEN r = 10 THEN '0' ELSE r::text END;
  ELSIF banco = 341 AND length(conta) <= 5 THEN
    d := lpad(agencia, 4, '0') || lpad(conta, 5, '0');
    p := 2;
    FOR i IN REVERSE length(d)..1 LOOP
      r := substr(d, i, 1)::integer * p;
      soma := soma + r / 10 + r % 10;
      p := CASE WHEN p = 2 THEN 1 ELSE 2 END;
    END LOOP;
    RETURN ((10 - soma % 10) % 10)::text;
  END IF;
  RETURN NULL;
END $$;
