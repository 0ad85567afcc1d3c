-- The Oracle built-ins the module's SQL calls, and the functions the dialect adapter writes for
-- SYSDATE, USER, ||, + - / and sequences, in schema ora. Always called qualified (ora.nvl): the
-- same names in pg_catalog (substr, trim, greatest ...) never take the call. The results are those
-- of the SQLite functions (platform/data/OracleFunctions.cpp): an empty text is NULL, the numeric
-- characters are the Brazilian ones (decimal ',' and group '.'), month and day names Portuguese.

-- A number with the 15 significant digits a double keeps (the SQLite side computes divisions and
-- day fractions in double precision).
CREATE OR REPLACE FUNCTION ora.dec15(x double precision) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CASE WHEN x = 0 THEN 0::numeric
              ELSE trim_scale(round(x::numeric, (14 - floor(log(abs(x::numeric))))::int)) END
$$;

-- Oracle's text of a value where it needs one (||, SUBSTR of a number): a number without trailing
-- zeros, ',' as the decimal character and no zero before it (",5"); a date as the database keeps it
-- ('YYYY-MM-DD' at midnight, 'YYYY-MM-DD HH24:MI:SS' otherwise).
CREATE OR REPLACE FUNCTION ora.texto(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT regexp_replace(replace(trim_scale(v)::text, '.', ','), '^(-?)0,', '\1,')
$$;
CREATE OR REPLACE FUNCTION ora.texto(v timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CASE WHEN v = date_trunc('day', v) THEN to_char(v, 'YYYY-MM-DD') ELSE to_char(v, 'YYYY-MM-DD HH24:MI:SS') END
$$;
CREATE OR REPLACE FUNCTION ora.texto(v text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(v, '') $$;

-- ---------------------------------------------------------------------------------------------
-- The server's clock, user and session

-- The server's date and time to whole seconds, one value per statement as Oracle's SYSDATE; a
-- session may fix it (korvu.relogio, a timestamp) or shift it (korvu.relogio_desvio, seconds).
CREATE OR REPLACE FUNCTION ora.korvu_sysdate() RETURNS timestamp
LANGUAGE sql STABLE AS $$
  SELECT date_trunc('second', COALESCE(
           NULLIF(current_setting('korvu.relogio', true), '')::timestamp,
           statement_timestamp()::timestamp
             + make_interval(secs => COALESCE(NULLIF(current_setting('korvu.relogio_desvio', true), '')::double precision, 0))))
$$;

-- The module's user is the login the server authenticated (its name as KORVU.USUARIO keeps it):
-- no setting of the session can make it another.
CREATE OR REPLACE FUNCTION ora.korvu_user() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text) $$;

CREATE OR REPLACE FUNCTION ora.korvu_uid() RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((SELECT codigo_usuario FROM korvu.usuario WHERE upper(nome_usuario) = ora.korvu_user() LIMIT 1), 0)
$$;

-- ---------------------------------------------------------------------------------------------
-- ||, + - / of the translated SQL

-- STABLE as array_to_string is: an IMMUTABLE function over a STABLE body is never folded into
-- the statement that calls it, and this one is called for every row of a file's query.
CREATE OR REPLACE FUNCTION ora.korvu_concat(VARIADIC partes text[]) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT NULLIF(array_to_string(partes, ''), '') $$;

CREATE OR REPLACE FUNCTION ora.korvu_add(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION ora.korvu_add(a timestamp, b numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT a + make_interval(secs => round(b * 86400)) $$;
CREATE OR REPLACE FUNCTION ora.korvu_add(a numeric, b timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT b + make_interval(secs => round(a * 86400)) $$;
CREATE OR REPLACE FUNCTION ora.korvu_add(a timestamp, b timestamp) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF a IS NULL OR b IS NULL THEN RETURN NULL; END IF;
  RAISE EXCEPTION 'Não é possível somar duas datas';
END $$;

CREATE OR REPLACE FUNCTION ora.korvu_sub(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION ora.korvu_sub(a timestamp, b numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT a - make_interval(secs => round(b * 86400)) $$;
-- Days between two dates: whole, or with the fraction of a day in a double's digits.
CREATE OR REPLACE FUNCTION ora.korvu_sub(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN extract(epoch FROM a - b) % 86400 = 0 THEN extract(epoch FROM a - b) / 86400
              ELSE ora.dec15(extract(epoch FROM a - b)::double precision / 86400) END
$$;
CREATE OR REPLACE FUNCTION ora.korvu_sub(a numeric, b timestamp) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF a IS NULL OR b IS NULL THEN RETURN NULL; END IF;
  RAISE EXCEPTION 'Subtração de valores que não são números nem datas';
END $$;

CREATE OR REPLACE FUNCTION ora.korvu_div(a numeric, b numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF a IS NULL OR b IS NULL THEN RETURN NULL; END IF;
  IF b = 0 THEN RAISE EXCEPTION 'Divisor igual a zero'; END IF;
  RETURN ora.dec15(a::double precision / b::double precision);
END $$;

-- ---------------------------------------------------------------------------------------------
-- Sequences: native ones in schema korvu, named without a schema as the suite's are
-- ('KORVU_FIN.SQ_X' and 'SQ_X' are one sequence).

CREATE OR REPLACE FUNCTION ora.nome_sequencia(nome text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT upper(regexp_replace(btrim(nome), '^.*\.', '')) $$;

CREATE OR REPLACE FUNCTION ora.korvu_nextval(nome text) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  seq regclass := to_regclass('korvu.' || lower(ora.nome_sequencia(nome)));
BEGIN
  IF seq IS NULL THEN
    RAISE EXCEPTION 'ORA-02289: a sequência % não existe', ora.nome_sequencia(nome);
  END IF;
  RETURN nextval(seq);
END $$;

CREATE OR REPLACE FUNCTION ora.korvu_currval(nome text) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  seq regclass := to_regclass('korvu.' || lower(ora.nome_sequencia(nome)));
BEGIN
  IF seq IS NULL THEN
    RAISE EXCEPTION 'ORA-02289: a sequência % não existe', ora.nome_sequencia(nome);
  END IF;
  RETURN currval(seq);
EXCEPTION WHEN object_not_in_prerequisite_state THEN
  RAISE EXCEPTION 'ORA-08002: a sequência %.CURRVAL ainda não foi definida nesta sessão', ora.nome_sequencia(nome);
END $$;

-- The sequence moved on so that it never gives `minimo` or less (keys given by hand, the demo's);
-- never back (TEngine::AdvanceSequence). Its last value given, or the one before its start.
CREATE OR REPLACE FUNCTION ora.korvu_avanca_sequencia(nome text, minimo bigint) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  seq regclass := to_regclass('korvu.' || lower(ora.nome_sequencia(nome)));
  atual bigint;
BEGIN
  IF seq IS NULL THEN
    RAISE EXCEPTION 'ORA-02289: a sequência % não existe', ora.nome_sequencia(nome);
  END IF;
  SELECT COALESCE(s.last_value, s.start_value - 1) INTO atual FROM pg_sequences s
   WHERE s.schemaname = 'korvu' AND s.sequencename = lower(ora.nome_sequencia(nome));
  IF atual < minimo THEN
    PERFORM setval(seq, minimo, true);
    RETURN minimo;
  END IF;
  RETURN atual;
END $$;

-- ---------------------------------------------------------------------------------------------
-- NVL, NVL2, GREATEST, LEAST

CREATE OR REPLACE FUNCTION ora.nvl(a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(a, b) $$;
CREATE OR REPLACE FUNCTION ora.nvl(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(NULLIF(a, ''), b) $$;

CREATE OR REPLACE FUNCTION ora.nvl2(a anyelement, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN a IS NULL THEN c ELSE b END $$;
CREATE OR REPLACE FUNCTION ora.nvl2(a text, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN NULLIF(a, '') IS NULL THEN c ELSE b END $$;

-- NULL when any argument is NULL, as Oracle's (PostgreSQL's GREATEST skips them).
CREATE OR REPLACE FUNCTION ora.greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL ELSE (SELECT max(x) FROM unnest(v) x) END
$$;
CREATE OR REPLACE FUNCTION ora.least(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL ELSE (SELECT min(x) FROM unnest(v) x) END
$$;

-- ---------------------------------------------------------------------------------------------
-- Numbers: TRUNC, ROUND, MOD (half away from zero, as Oracle's decimals)

CREATE OR REPLACE FUNCTION ora.trunc(v numeric, n numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trim_scale(trunc(v, trunc(n)::int)) $$;
CREATE OR REPLACE FUNCTION ora.round(v numeric, n numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trim_scale(round(v, trunc(n)::int)) $$;
CREATE OR REPLACE FUNCTION ora.mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END $$;

-- ---------------------------------------------------------------------------------------------
-- Dates: TRUNC, ROUND, ADD_MONTHS, LAST_DAY

CREATE OR REPLACE FUNCTION ora.trunc(v timestamp, formato text DEFAULT NULL) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text := upper(btrim(COALESCE(formato, '')));
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF formato IS NOT NULL AND formato = '' THEN RETURN NULL; END IF;
  IF f IN ('', 'DD', 'DDD', 'J') THEN RETURN date_trunc('day', v); END IF;
  IF f IN ('MM', 'MON', 'MONTH', 'RM') THEN RETURN date_trunc('month', v); END IF;
  IF f IN ('YYYY', 'YYY', 'YY', 'Y', 'YEAR', 'RRRR', 'RR', 'SYYYY') THEN RETURN date_trunc('year', v); END IF;
  IF f = 'Q' THEN RETURN date_trunc('quarter', v); END IF;
  IF f IN ('HH', 'HH12', 'HH24') THEN RETURN date_trunc('hour', v); END IF;
  IF f = 'MI' THEN RETURN date_trunc('minute', v); END IF;
  -- the week begins on Sunday, as the Brazilian territory counts it
  IF f IN ('D', 'DY', 'DAY') THEN RETURN date_trunc('day', v) - make_interval(days => extract(dow FROM v)::int); END IF;
  RAISE EXCEPTION 'TRUNC: formato de data não suportado: %', formato;
END $$;

CREATE OR REPLACE FUNCTION ora.round(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc('day', v) + CASE WHEN extract(hour FROM v) >= 12 THEN interval '1 day' ELSE interval '0' END
$$;

-- The last day of a month stays the last day.
CREATE OR REPLACE FUNCTION ora.add_months(v timestamp, n numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN v + interval '1 day' >= date_trunc('month', v) + interval '1 month'
              THEN date_trunc('month', v + make_interval(months => trunc(n)::int)) + interval '1 month' - interval '1 day'
                   + (v - date_trunc('day', v))
              ELSE v + make_interval(months => trunc(n)::int) END
$$;

CREATE OR REPLACE FUNCTION ora.last_day(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc('month', v) + interval '1 month' - interval '1 day' + (v - date_trunc('day', v))
$$;

-- ---------------------------------------------------------------------------------------------
-- Texts: SUBSTR, INSTR, LPAD, RPAD, UPPER, LOWER, INITCAP, REPLACE, TRANSLATE, TRIM, LTRIM,
-- RTRIM, LENGTH, CHR. A number or a date given to them is taken as its Oracle text.

CREATE OR REPLACE FUNCTION ora.substr(s text, inicio numeric, tamanho numeric DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n int := length(s);
  p bigint := trunc(inicio);
BEGIN
  IF s IS NULL OR inicio IS NULL THEN RETURN NULL; END IF;
  IF p = 0 THEN p := 1; END IF;
  IF p < 0 THEN p := n + p + 1; END IF;
  IF p < 1 OR p > n THEN RETURN NULL; END IF;
  IF tamanho IS NULL THEN RETURN NULLIF(substr(s, p::int), ''); END IF;
  IF trunc(tamanho) < 1 THEN RETURN NULL; END IF;
  RETURN NULLIF(substr(s, p::int, least(trunc(tamanho), n)::int), '');
END $$;
CREATE OR REPLACE FUNCTION ora.substr(v numeric, inicio numeric, tamanho numeric DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(ora.texto(v), inicio, tamanho) $$;
CREATE OR REPLACE FUNCTION ora.substr(v timestamp, inicio numeric, tamanho numeric DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.substr(ora.texto(v), inicio, tamanho) $$;

CREATE OR REPLACE FUNCTION ora.instr(s text, sub text, posicao numeric DEFAULT 1, ocorrencia numeric DEFAULT 1) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  pos bigint := trunc(posicao);
  occ bigint := trunc(ocorrencia);
  n int := length(s);
  achado int := 0;
  de int;
  k int;
BEGIN
  IF NULLIF(s, '') IS NULL OR NULLIF(sub, '') IS NULL OR posicao IS NULL OR ocorrencia IS NULL THEN RETURN NULL; END IF;
  IF occ < 1 THEN RAISE EXCEPTION 'INSTR: ocorrência deve ser maior que zero'; END IF;
  IF pos > 0 THEN
    de := pos;
    FOR k IN 1..occ LOOP
      IF de > n THEN RETURN 0; END IF;
      achado := position(sub IN substr(s, de));
      IF achado = 0 THEN RETURN 0; END IF;
      achado := achado + de - 1;
      de := achado + 1;
    END LOOP;
    RETURN achado;
  ELSIF pos < 0 THEN
    -- backwards: the last candidate starts at n + pos + 1
    de := n + pos + 1;
    FOR k IN 1..occ LOOP
      achado := 0;
      WHILE de >= 1 LOOP
        IF substr(s, de, length(sub)) = sub THEN achado := de; EXIT; END IF;
        de := de - 1;
      END LOOP;
      IF achado = 0 THEN RETURN 0; END IF;
      de := achado - 1;
    END LOOP;
    RETURN achado;
  END IF;
  RETURN 0;
END $$;
CREATE OR REPLACE FUNCTION ora.instr(v numeric, sub text, posicao numeric DEFAULT 1, ocorrencia numeric DEFAULT 1) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.instr(ora.texto(v), sub, posicao, ocorrencia) $$;

CREATE OR REPLACE FUNCTION ora.pad(s text, largura numeric, preenche text, esquerda boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n bigint;
  falta int;
  f text;
BEGIN
  IF NULLIF(s, '') IS NULL OR largura IS NULL OR NULLIF(preenche, '') IS NULL THEN RETURN NULL; END IF;
  n := trunc(largura);
  IF n < 1 OR n > 32767 THEN RETURN NULL; END IF;
  IF length(s) >= n THEN RETURN left(s, n::int); END IF;
  falta := n - length(s);
  f := left(repeat(preenche, falta / length(preenche) + 1), falta);
  RETURN CASE WHEN esquerda THEN f || s ELSE s || f END;
END $$;
CREATE OR REPLACE FUNCTION ora.lpad(s text, largura numeric, preenche text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.pad(s, largura, preenche, true) $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, largura numeric, preenche text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.pad(s, largura, preenche, false) $$;
CREATE OR REPLACE FUNCTION ora.lpad(v numeric, largura numeric, preenche text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.pad(ora.texto(v), largura, preenche, true) $$;
CREATE OR REPLACE FUNCTION ora.rpad(v numeric, largura numeric, preenche text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.pad(ora.texto(v), largura, preenche, false) $$;

CREATE OR REPLACE FUNCTION ora.upper(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(upper(s), '') $$;
CREATE OR REPLACE FUNCTION ora.lower(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(lower(s), '') $$;
CREATE OR REPLACE FUNCTION ora.initcap(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(initcap(s), '') $$;
CREATE OR REPLACE FUNCTION ora.upper(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.texto(v) $$;
CREATE OR REPLACE FUNCTION ora.lower(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.texto(v) $$;

-- A NULL or missing replacement removes the searched text; a NULL search leaves the text.
CREATE OR REPLACE FUNCTION ora.replace(s text, busca text, troca text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN NULLIF(busca, '') IS NULL THEN NULLIF(s, '') ELSE NULLIF(replace(s, busca, COALESCE(troca, '')), '') END
$$;
CREATE OR REPLACE FUNCTION ora.replace(v numeric, busca text, troca text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.replace(ora.texto(v), busca, troca) $$;

CREATE OR REPLACE FUNCTION ora.translate(s text, de text, para text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN NULLIF(s, '') IS NULL OR NULLIF(de, '') IS NULL OR NULLIF(para, '') IS NULL THEN NULL
              ELSE NULLIF(translate(s, de, para), '') END
$$;
CREATE OR REPLACE FUNCTION ora.translate(v numeric, de text, para text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.translate(ora.texto(v), de, para) $$;

CREATE OR REPLACE FUNCTION ora.trim(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(btrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION ora.ltrim(s text, conjunto text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN NULLIF(conjunto, '') IS NULL THEN NULL ELSE NULLIF(ltrim(s, conjunto), '') END $$;
CREATE OR REPLACE FUNCTION ora.rtrim(s text, conjunto text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN NULLIF(conjunto, '') IS NULL THEN NULL ELSE NULLIF(rtrim(s, conjunto), '') END $$;
CREATE OR REPLACE FUNCTION ora.trim(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ora.texto(v) $$;
CREATE OR REPLACE FUNCTION ora.ltrim(v numeric, conjunto text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.ltrim(ora.texto(v), conjunto) $$;
CREATE OR REPLACE FUNCTION ora.rtrim(v numeric, conjunto text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.rtrim(ora.texto(v), conjunto) $$;

CREATE OR REPLACE FUNCTION ora.length(s text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT length(NULLIF(s, '')) $$;
CREATE OR REPLACE FUNCTION ora.length(v numeric) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT length(ora.texto(v)) $$;
CREATE OR REPLACE FUNCTION ora.length(v timestamp) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT length(ora.texto(v)) $$;
CREATE OR REPLACE FUNCTION ora.length(b bytea) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT length(b) $$;

CREATE OR REPLACE FUNCTION ora.chr(n numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF n IS NULL THEN RETURN NULL; END IF;
  IF trunc(n) < 1 OR trunc(n) > 1114111 OR trunc(n) BETWEEN 55296 AND 57343 THEN
    RAISE EXCEPTION 'CHR: código inválido';
  END IF;
  RETURN chr(trunc(n)::int);
END $$;

-- ---------------------------------------------------------------------------------------------
-- TO_CHAR

-- A date in an Oracle format: YYYY RRRR YYY YY RR Y MM MONTH MON DD DDD D DAY DY HH24 HH HH12 MI SS
-- SSSSS AM PM A.M. P.M. Q WW J, FM switching the padding off and on, "text" and / - , . ; : and
-- blanks as they stand. Names are Portuguese, in the case the element is written.
CREATE OR REPLACE FUNCTION ora.formata_data(d timestamp, formato text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  elementos constant text[] := ARRAY['SSSSS', 'MONTH', 'RRRR', 'YYYY', 'HH24', 'HH12', 'A.M.', 'P.M.', 'YYY', 'MON', 'DDD',
                                     'DAY', 'YY', 'RR', 'MM', 'DD', 'DY', 'HH', 'MI', 'SS', 'AM', 'PM', 'WW', 'FM', 'Y',
                                     'D', 'Q', 'J'];
  meses constant text[] := ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO', 'SETEMBRO',
                                 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'];
  mesesCurtos constant text[] := ARRAY['JAN', 'FEV', 'MAR', 'ABR', 'MAI', 'JUN', 'JUL', 'AGO', 'SET', 'OUT', 'NOV', 'DEZ'];
  dias constant text[] := ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA', 'SEXTA-FEIRA', 'SÁBADO'];
  diasCurtos constant text[] := ARRAY['DOM', 'SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB'];
  saida text := '';
  fm boolean := false;
  i int := 1;
  n int := length(formato);
  c text;
  e text;
  escrito text;
  fecha int;
  achou boolean;
  ano int := extract(year FROM d);
  hora int := extract(hour FROM d);
BEGIN
  IF d IS NULL OR formato IS NULL THEN RETURN NULL; END IF;
  WHILE i <= n LOOP
    c := substr(formato, i, 1);
    IF c = '"' THEN
      fecha := position('"' IN substr(formato, i + 1));
      IF fecha = 0 THEN RAISE EXCEPTION 'TO_CHAR: formato de data não suportado: %', formato; END IF;
      saida := saida || substr(formato, i + 1, fecha - 1);
      i := i + fecha + 1;
      CONTINUE;
    END IF;
    IF position(c IN '/-,.;: ') > 0 THEN
      saida := saida || c;
      i := i + 1;
      CONTINUE;
    END IF;
    achou := false;
    FOREACH e IN ARRAY elementos LOOP
      IF upper(substr(formato, i, length(e))) = e THEN
        achou := true;
        escrito := substr(formato, i, length(e));
        i := i + length(e);
        EXIT;
      END IF;
    END LOOP;
    IF NOT achou THEN RAISE EXCEPTION 'TO_CHAR: formato de data não suportado: %', formato; END IF;
    CASE e
      WHEN 'FM' THEN fm := NOT fm;
      WHEN 'YYYY', 'RRRR' THEN saida := saida || ora.numero_data(ano, 4, fm);
      WHEN 'YYY' THEN saida := saida || ora.numero_data(ano % 1000, 3, fm);
      WHEN 'YY', 'RR' THEN saida := saida || ora.numero_data(ano % 100, 2, fm);
      WHEN 'Y' THEN saida := saida || (ano % 10)::text;
      WHEN 'MM' THEN saida := saida || ora.numero_data(extract(month FROM d)::int, 2, fm);
      WHEN 'MONTH' THEN saida := saida || ora.nome_data(meses[extract(month FROM d)::int], escrito, CASE WHEN fm THEN 0 ELSE 9 END);
      WHEN 'MON' THEN saida := saida || ora.nome_data(mesesCurtos[extract(month FROM d)::int], escrito, 0);
      WHEN 'DD' THEN saida := saida || ora.numero_data(extract(day FROM d)::int, 2, fm);
      WHEN 'DDD' THEN saida := saida || ora.numero_data(extract(doy FROM d)::int, 3, fm);
      WHEN 'D' THEN saida := saida || (extract(dow FROM d)::int + 1)::text;
      WHEN 'DAY' THEN saida := saida || ora.nome_data(dias[extract(dow FROM d)::int + 1], escrito, CASE WHEN fm THEN 0 ELSE 13 END);
      WHEN 'DY' THEN saida := saida || ora.nome_data(diasCurtos[extract(dow FROM d)::int + 1], escrito, 0);
      WHEN 'HH24' THEN saida := saida || ora.numero_data(hora, 2, fm);
      WHEN 'HH', 'HH12' THEN saida := saida || ora.numero_data(CASE WHEN hora % 12 = 0 THEN 12 ELSE hora % 12 END, 2, fm);
      WHEN 'MI' THEN saida := saida || ora.numero_data(extract(minute FROM d)::int, 2, fm);
      WHEN 'SS' THEN saida := saida || ora.numero_data(floor(extract(second FROM d))::int, 2, fm);
      WHEN 'SSSSS' THEN saida := saida || ora.numero_data(floor(extract(epoch FROM d - date_trunc('day', d)))::int, 5, fm);
      WHEN 'AM', 'PM' THEN saida := saida || ora.nome_data(CASE WHEN hora < 12 THEN 'AM' ELSE 'PM' END, escrito, 0);
      WHEN 'A.M.', 'P.M.' THEN saida := saida || ora.nome_data(CASE WHEN hora < 12 THEN 'A.M.' ELSE 'P.M.' END, escrito, 0);
      WHEN 'Q' THEN saida := saida || ((extract(month FROM d)::int - 1) / 3 + 1)::text;
      WHEN 'WW' THEN saida := saida || ora.numero_data((extract(doy FROM d)::int - 1) / 7 + 1, 2, fm);
      WHEN 'J' THEN saida := saida || ora.numero_data(to_char(d, 'J')::int, 7, fm);
    END CASE;
  END LOOP;
  RETURN NULLIF(saida, '');
END $$;

CREATE OR REPLACE FUNCTION ora.numero_data(v int, largura int, fm boolean) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN fm THEN v::text ELSE lpad(v::text, largura, '0') END $$;

-- A name in the case of the element as written (mon, Mon, MON); padded to the width.
CREATE OR REPLACE FUNCTION ora.nome_data(nome text, escrito text, largura int) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT rpad(n, greatest(largura, length(n)), ' ')
    FROM (SELECT CASE WHEN substr(escrito, 1, 1) <> upper(substr(escrito, 1, 1)) THEN lower(nome)
                      WHEN length(escrito) > 1 AND substr(escrito, 2, 1) <> upper(substr(escrito, 2, 1))
                        THEN upper(substr(nome, 1, 1)) || lower(substr(nome, 2))
                      ELSE nome END n) x
$$;

-- A number in an Oracle number format: 9 0 G D , . and a leading FM; '#' when it does not fit.
CREATE OR REPLACE FUNCTION ora.formata_numero(v numeric, formato text, sep_decimal text, sep_grupo text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text := upper(formato);
  fm boolean := false;
  intEls text := '';
  fracEls text := '';
  naFracao boolean := false;
  ponto text := '';
  c text;
  r numeric;
  ip text;
  fp text;
  posicoes int := 0;
  primeiroZero int;
  digitos text[];
  k int;
  e int;
  algum boolean := false;
  comecou boolean := false;
  brancos int := 0;
  intText text := '';
  fracText text := '';
  fica int;
  sinal text;
  s text;
BEGIN
  IF v IS NULL OR formato IS NULL THEN RETURN NULL; END IF;
  IF left(f, 2) = 'FM' THEN fm := true; f := substr(f, 3); END IF;
  FOR k IN 1..length(f) LOOP
    c := substr(f, k, 1);
    IF c IN ('9', '0') THEN
      IF naFracao THEN fracEls := fracEls || c; ELSE intEls := intEls || c; posicoes := posicoes + 1; END IF;
    ELSIF c IN ('G', ',') AND NOT naFracao THEN
      intEls := intEls || c;
    ELSIF c IN ('D', '.') AND NOT naFracao THEN
      naFracao := true;
      ponto := CASE WHEN c = 'D' THEN sep_decimal ELSE '.' END;
    ELSE
      RAISE EXCEPTION 'TO_CHAR: formato de número não suportado: %', formato;
    END IF;
  END LOOP;
  r := round(v, length(fracEls));
  ip := CASE WHEN abs(r) < 1 THEN '' ELSE trunc(abs(r))::text END;
  IF length(ip) > posicoes THEN RETURN repeat('#', length(f) + 1); END IF;
  primeiroZero := position('0' IN intEls);
  digitos := array_fill(NULL::text, ARRAY[greatest(length(intEls), 1)]);
  k := length(ip);
  FOR e IN REVERSE length(intEls)..1 LOOP
    c := substr(intEls, e, 1);
    CONTINUE WHEN c NOT IN ('9', '0');
    IF k >= 1 THEN
      digitos[e] := substr(ip, k, 1);
      k := k - 1;
    ELSIF primeiroZero > 0 AND e >= primeiroZero THEN
      digitos[e] := '0';
    END IF;
  END LOOP;
  FOR e IN 1..length(intEls) LOOP
    algum := algum OR digitos[e] IS NOT NULL;
  END LOOP;
  -- a value whose integer part is zero shows it only when the format has no decimals
  IF NOT algum AND fracEls = '' AND NOT naFracao THEN
    FOR e IN REVERSE length(intEls)..1 LOOP
      IF substr(intEls, e, 1) IN ('9', '0') THEN digitos[e] := '0'; EXIT; END IF;
    END LOOP;
  END IF;
  FOR e IN 1..length(intEls) LOOP
    c := substr(intEls, e, 1);
    IF c IN ('9', '0') THEN
      IF digitos[e] IS NULL THEN brancos := brancos + 1; ELSE comecou := true; intText := intText || digitos[e]; END IF;
    ELSIF comecou THEN
      intText := intText || CASE WHEN c = 'G' THEN sep_grupo ELSE ',' END;
    ELSE
      brancos := brancos + 1;
    END IF;
  END LOOP;
  IF naFracao THEN
    s := trim_scale(abs(r))::text;
    fp := rpad(CASE WHEN position('.' IN s) > 0 THEN split_part(s, '.', 2) ELSE '' END, length(fracEls), '0');
    fica := length(fp);
    IF fm THEN
      WHILE fica > 0 AND substr(fracEls, fica, 1) = '9' AND substr(fp, fica, 1) = '0' LOOP fica := fica - 1; END LOOP;
    END IF;
    fracText := ponto || left(fp, fica);
  END IF;
  sinal := CASE WHEN r < 0 THEN '-' WHEN fm THEN '' ELSE ' ' END;
  RETURN NULLIF(CASE WHEN fm THEN '' ELSE repeat(' ', brancos) END || sinal || intText || fracText, '');
END $$;

-- NLS_NUMERIC_CHARACTERS = 'dg' in the third argument: the decimal and the group characters.
CREATE OR REPLACE FUNCTION ora.caracteres_numericos(nls text, OUT sep_decimal text, OUT sep_grupo text)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  k int;
  q int;
BEGIN
  sep_decimal := ',';
  sep_grupo := '.';
  IF nls IS NULL THEN RETURN; END IF;
  k := position('NLS_NUMERIC_CHARACTERS' IN upper(nls));
  IF k = 0 THEN RETURN; END IF;
  q := position('''' IN substr(nls, k));
  IF q > 0 AND length(nls) >= k + q + 1 THEN
    sep_decimal := substr(nls, k + q, 1);
    sep_grupo := substr(nls, k + q + 1, 1);
  END IF;
END $$;

-- STABLE as PostgreSQL's to_char is, so that the server folds it into the statement that calls it.
CREATE OR REPLACE FUNCTION ora.to_char(d timestamp, formato text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN formato IS NULL THEN ora.formata_data(d, 'DD/MM/YYYY')
              -- the formats the files ask for on every row say the same in PostgreSQL's words
              WHEN formato ~ '^(YYYY|MM|DD|HH24|MI|SS|[/:. -])+$' THEN to_char(d, formato)
              ELSE ora.formata_data(d, formato) END
$$;

CREATE OR REPLACE FUNCTION ora.numero_formatado(v numeric, formato text, nls text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  car record;
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  car := ora.caracteres_numericos(nls);
  IF formato IS NULL THEN
    RETURN replace(ora.texto(v), ',', car.sep_decimal);
  END IF;
  RETURN ora.formata_numero(v, formato, car.sep_decimal, car.sep_grupo);
END $$;
-- A number's text without a format or NLS (the payment files' columns, per row) is one
-- expression the server folds into the statement; the others go through the formatting.
CREATE OR REPLACE FUNCTION ora.to_char(v numeric, formato text DEFAULT NULL, nls text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN formato IS NULL AND nls IS NULL THEN ora.texto(v) ELSE ora.numero_formatado(v, formato, nls) END
$$;

-- TO_CHAR of a text: a code of digits ('0001') is the text; a number or a date in text is
-- formatted as one.
CREATE OR REPLACE FUNCTION ora.to_char(s text, formato text DEFAULT NULL, nls text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := btrim(s);
  d timestamp;
BEGIN
  IF NULLIF(s, '') IS NULL THEN RETURN NULL; END IF;
  IF formato IS NULL AND s ~ '^[0-9]+$' THEN RETURN s; END IF;
  d := ora.data_iso(s);
  IF d IS NOT NULL THEN RETURN ora.to_char(d, COALESCE(formato, 'DD/MM/YYYY')); END IF;
  IF formato IS NULL AND length(t) > 1 AND substr(t, 1, 1) = '0' AND substr(t, 2, 1) ~ '[0-9]' THEN RETURN s; END IF;
  IF ora.numero_texto(s) IS NULL THEN
    IF formato IS NULL THEN RETURN s; END IF;
    RAISE EXCEPTION 'TO_CHAR: ''%'' não é número nem data', s;
  END IF;
  RETURN ora.to_char(ora.numero_texto(s), formato, nls);
END $$;

-- ---------------------------------------------------------------------------------------------
-- TO_DATE, TO_NUMBER

-- 'YYYY-MM-DD' or 'YYYY-MM-DD HH:MM[:SS[.fff]]' (also with 'T'), or NULL.
CREATE OR REPLACE FUNCTION ora.data_iso(s text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF s !~ '^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d*)?)?)?$' THEN RETURN NULL; END IF;
  RETURN date_trunc('second', s::timestamp);
EXCEPTION WHEN others THEN
  RETURN NULL;
END $$;

-- A text in an Oracle date format, or NULL with the reason in `erro`. A missing year or month is
-- the server's.
CREATE OR REPLACE FUNCTION ora.le_data(texto text, formato text, OUT valor timestamp, OUT erro text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  elementos constant text[] := ARRAY['SSSSS', 'MONTH', 'RRRR', 'YYYY', 'HH24', 'HH12', 'A.M.', 'P.M.', 'YYY', 'MON', 'DDD',
                                     'DAY', 'YY', 'RR', 'MM', 'DD', 'DY', 'HH', 'MI', 'SS', 'AM', 'PM', 'WW', 'FM', 'Y',
                                     'D', 'Q', 'J'];
  meses constant text[] := ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO', 'SETEMBRO',
                                 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'];
  mesesCurtos constant text[] := ARRAY['JAN', 'FEV', 'MAR', 'ABR', 'MAI', 'JUN', 'JUL', 'AGO', 'SET', 'OUT', 'NOV', 'DEZ'];
  mesesIngles constant text[] := ARRAY['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];
  hoje timestamp := ora.korvu_sysdate();
  ano int := extract(year FROM hoje);
  mes int := extract(month FROM hoje);
  dia int := 1;
  hora int := 0;
  minuto int := 0;
  segundo int := 0;
  pm int := -1;
  hora12 boolean := false;
  i int := 1;
  j int := 1;
  n int := length(formato);
  s text := texto;
  e text;
  escrito text;
  c text;
  fecha int;
  achou boolean;
  lido text;
  m int;
  cand text;
  falha constant text := format('TO_DATE: ''%s'' não é uma data no formato ''%s''', texto, formato);
BEGIN
  WHILE j <= n LOOP
    c := substr(formato, j, 1);
    IF c = '"' THEN
      fecha := position('"' IN substr(formato, j + 1));
      IF fecha = 0 THEN erro := format('TO_DATE: formato de data não suportado: %s', formato); RETURN; END IF;
      j := j + fecha + 1;
      IF i <= length(s) AND substr(s, i, 1) !~ '[[:alnum:]]' THEN i := i + 1; END IF;
      CONTINUE;
    END IF;
    IF position(c IN '/-,.;: ') > 0 THEN
      -- any punctuation stands for the format's
      IF i <= length(s) AND substr(s, i, 1) !~ '[[:alnum:]]' THEN i := i + 1; END IF;
      j := j + 1;
      CONTINUE;
    END IF;
    achou := false;
    FOREACH e IN ARRAY elementos LOOP
      IF upper(substr(formato, j, length(e))) = e THEN
        achou := true;
        escrito := substr(formato, j, length(e));
        j := j + length(e);
        EXIT;
      END IF;
    END LOOP;
    IF NOT achou THEN erro := format('TO_DATE: formato de data não suportado: %s', formato); RETURN; END IF;
    IF e = 'FM' THEN CONTINUE; END IF;
    IF e IN ('YYYY', 'RRRR', 'YY', 'RR', 'MM', 'DD', 'HH24', 'HH', 'HH12', 'MI', 'SS') THEN
      WHILE i <= length(s) AND substr(s, i, 1) = ' ' LOOP i := i + 1; END LOOP;
      lido := substring(substr(s, i) FROM CASE WHEN e IN ('YYYY', 'RRRR', 'YY', 'RR') THEN '^[0-9]{1,4}' ELSE '^[0-9]{1,2}' END);
      IF lido IS NULL THEN erro := falha; RETURN; END IF;
      i := i + length(lido);
      CASE e
        WHEN 'YYYY', 'RRRR' THEN
          ano := CASE WHEN length(lido) <= 2 AND e = 'RRRR' THEN CASE WHEN lido::int < 50 THEN 2000 ELSE 1900 END + lido::int ELSE lido::int END;
        WHEN 'YY', 'RR' THEN
          ano := CASE WHEN length(lido) > 2 THEN lido::int
                      WHEN e = 'RR' THEN CASE WHEN lido::int < 50 THEN 2000 ELSE 1900 END + lido::int
                      ELSE extract(year FROM hoje)::int / 100 * 100 + lido::int END;
        WHEN 'MM' THEN mes := lido::int;
        WHEN 'DD' THEN dia := lido::int;
        WHEN 'HH24' THEN hora := lido::int;
        WHEN 'HH', 'HH12' THEN
          IF lido::int < 1 OR lido::int > 12 THEN erro := falha; RETURN; END IF;
          hora := lido::int;
          hora12 := true;
        WHEN 'MI' THEN minuto := lido::int;
        WHEN 'SS' THEN segundo := lido::int;
      END CASE;
    ELSIF e IN ('MON', 'MONTH') THEN
      WHILE i <= length(s) AND substr(s, i, 1) = ' ' LOOP i := i + 1; END LOOP;
      achou := false;
      FOR m IN 1..12 LOOP
        FOREACH cand IN ARRAY ARRAY[meses[m], mesesCurtos[m], mesesIngles[m]] LOOP
          IF upper(substr(s, i, length(cand))) = cand THEN
            mes := m;
            i := i + length(cand);
            achou := true;
            EXIT;
          END IF;
        END LOOP;
        EXIT WHEN achou;
      END LOOP;
      IF NOT achou THEN erro := falha; RETURN; END IF;
      IF e = 'MONTH' THEN
        WHILE i <= length(s) AND substr(s, i, 1) ~ '[[:alpha:]]' LOOP i := i + 1; END LOOP;
      END IF;
    ELSIF e IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
      IF upper(substr(s, i, 2)) IN ('AM', 'PM') THEN
        pm := CASE WHEN upper(substr(s, i, 1)) = 'P' THEN 1 ELSE 0 END;
        i := i + 2;
      ELSIF upper(substr(s, i, 4)) IN ('A.M.', 'P.M.') THEN
        pm := CASE WHEN upper(substr(s, i, 1)) = 'P' THEN 1 ELSE 0 END;
        i := i + 4;
      ELSE
        erro := falha;
        RETURN;
      END IF;
    ELSIF e IN ('DY', 'DAY') THEN
      WHILE i <= length(s) AND (substr(s, i, 1) ~ '[[:alpha:]]' OR substr(s, i, 1) = '-') LOOP i := i + 1; END LOOP;
    ELSE
      erro := format('TO_DATE: elemento de formato não suportado: %s', escrito);
      RETURN;
    END IF;
  END LOOP;
  WHILE i <= length(s) AND substr(s, i, 1) ~ '\s' LOOP i := i + 1; END LOOP;
  IF i <= length(s) THEN erro := falha; RETURN; END IF;
  IF hora12 AND pm >= 0 THEN hora := hora % 12 + CASE WHEN pm = 1 THEN 12 ELSE 0 END; END IF;
  IF hora > 23 OR minuto > 59 OR segundo > 59 THEN erro := falha; RETURN; END IF;
  BEGIN
    valor := make_timestamp(ano, mes, dia, hora, minuto, segundo);
  EXCEPTION WHEN others THEN
    erro := falha;
    valor := NULL;
  END;
END $$;

CREATE OR REPLACE FUNCTION ora.to_date(texto text, formato text DEFAULT NULL) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r record;
  s text := btrim(texto);
  f text;
BEGIN
  IF NULLIF(texto, '') IS NULL THEN RETURN NULL; END IF;
  IF ora.data_iso(CASE WHEN formato IS NULL THEN s ELSE texto END) IS NOT NULL THEN
    RETURN ora.data_iso(CASE WHEN formato IS NULL THEN s ELSE texto END);
  END IF;
  IF formato IS NOT NULL THEN
    r := ora.le_data(texto, formato);
    IF r.erro IS NOT NULL THEN RAISE EXCEPTION '%', r.erro; END IF;
    RETURN r.valor;
  END IF;
  -- without a format: the session's DD/MM/YYYY [HH24:MI[:SS]]
  FOREACH f IN ARRAY ARRAY['DD/MM/YYYY HH24:MI:SS', 'DD/MM/YYYY HH24:MI', 'DD/MM/YYYY'] LOOP
    r := ora.le_data(s, f);
    IF r.erro IS NULL THEN RETURN r.valor; END IF;
  END LOOP;
  RAISE EXCEPTION 'TO_DATE: ''%'' não é uma data', texto;
END $$;
CREATE OR REPLACE FUNCTION ora.to_date(d timestamp, formato text DEFAULT NULL) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT d $$;

-- A parameter the module binds as a text or a null under TRUNC is a date (a number goes typed):
-- without this overload the server cannot choose between the number's TRUNC and the date's.
CREATE OR REPLACE FUNCTION ora.trunc(v text, formato text DEFAULT NULL) RETURNS timestamp
LANGUAGE sql STABLE AS $$ SELECT ora.trunc(ora.to_date(v), formato) $$;

-- A decimal text with '.' or ',' as the decimal character (never both), or with an exponent; NULL
-- when it is none.
CREATE OR REPLACE FUNCTION ora.numero_texto(s text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := btrim(s);
BEGIN
  IF t ~ '^[+-]?[0-9]*[.,]?[0-9]*$' AND t ~ '[0-9]' THEN
    RETURN replace(t, ',', '.')::numeric;
  END IF;
  IF t ~ '^[+-]?[0-9]+([.,][0-9]*)?[eE][+-]?[0-9]+$' THEN
    RETURN ora.dec15(replace(t, ',', '.')::double precision);
  END IF;
  RETURN NULL;
EXCEPTION WHEN others THEN
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION ora.to_number(s text, formato text DEFAULT NULL, nls text DEFAULT NULL) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := btrim(s);
  f text := upper(formato);
  car record;
  v numeric;
BEGIN
  IF NULLIF(s, '') IS NULL THEN RETURN NULL; END IF;
  IF formato IS NOT NULL THEN
    car := ora.caracteres_numericos(nls);
    IF position('G' IN f) > 0 THEN t := replace(t, car.sep_grupo, ''); END IF;
    IF position(',' IN f) > 0 THEN t := replace(t, ',', ''); END IF;
    IF position('D' IN f) > 0 AND car.sep_decimal <> '.' THEN t := replace(t, car.sep_decimal, '.'); END IF;
  END IF;
  v := ora.numero_texto(t);
  IF v IS NULL THEN RAISE EXCEPTION 'TO_NUMBER: ''%'' não é um número válido', s; END IF;
  RETURN trim_scale(v);
END $$;
CREATE OR REPLACE FUNCTION ora.to_number(v numeric, formato text DEFAULT NULL, nls text DEFAULT NULL) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- ----- A text compared with an integer. A whole number goes to the server as int8; the server has
-- no text = bigint, and the embedded database compares a text column with an integer value as
-- texts (the value takes the column's affinity): so do these, for = and <> both ways. They live in
-- schema ora_operadores, which only the module's connections have on their search path: another
-- module of the suite on the same database keeps the server's refusal of such a comparison (ora
-- itself stays off the path: its functions have pg_catalog's names).
CREATE OR REPLACE FUNCTION ora.texto_igual_inteiro(a text, b bigint) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT a = b::text $$;
CREATE OR REPLACE FUNCTION ora.inteiro_igual_texto(a bigint, b text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT a::text = b $$;
CREATE OR REPLACE FUNCTION ora.texto_diferente_inteiro(a text, b bigint) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT a <> b::text $$;
CREATE OR REPLACE FUNCTION ora.inteiro_diferente_texto(a bigint, b text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT a::text <> b $$;
DO $$
DECLARE
  o record;
BEGIN
  -- Earlier schema versions made them in public: those (the module's by their functions) go.
  FOR o IN SELECT p.oprname, p.oprleft::regtype AS esquerda, p.oprright::regtype AS direita FROM pg_operator p
            WHERE p.oprnamespace = 'public'::regnamespace AND p.oprname IN ('=', '<>')
              AND p.oprcode IN ('ora.texto_igual_inteiro'::regproc, 'ora.inteiro_igual_texto'::regproc,
                                'ora.texto_diferente_inteiro'::regproc, 'ora.inteiro_diferente_texto'::regproc) LOOP
    EXECUTE format('DROP OPERATOR public.%s (%s, %s)', o.oprname, o.esquerda, o.direita);
  END LOOP;
  IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprnamespace = 'ora_operadores'::regnamespace AND oprname = '='
                    AND oprleft = 'text'::regtype AND oprright = 'bigint'::regtype) THEN
    CREATE OPERATOR ora_operadores.= (LEFTARG = text, RIGHTARG = bigint, FUNCTION = ora.texto_igual_inteiro,
                                      COMMUTATOR = OPERATOR(ora_operadores.=), NEGATOR = OPERATOR(ora_operadores.<>));
    CREATE OPERATOR ora_operadores.= (LEFTARG = bigint, RIGHTARG = text, FUNCTION = ora.inteiro_igual_texto,
                                      COMMUTATOR = OPERATOR(ora_operadores.=), NEGATOR = OPERATOR(ora_operadores.<>));
    CREATE OPERATOR ora_operadores.<> (LEFTARG = text, RIGHTARG = bigint, FUNCTION = ora.texto_diferente_inteiro,
                                       COMMUTATOR = OPERATOR(ora_operadores.<>), NEGATOR = OPERATOR(ora_operadores.=));
    CREATE OPERATOR ora_operadores.<> (LEFTARG = bigint, RIGHTARG = text, FUNCTION = ora.inteiro_diferente_texto,
                                       COMMUTATOR = OPERATOR(ora_operadores.<>), NEGATOR = OPERATOR(ora_operadores.=));
  END IF;
END $$;
