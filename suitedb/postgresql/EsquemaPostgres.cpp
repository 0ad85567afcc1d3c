#include "suitedb/postgresql/EsquemaPostgres.h"

#include "platform/core/Exception.h"
#include "platform/data/TrechoSql.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/TabelasEsquema.h"
#include "suitedb/TemporaryTables.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>


namespace suitedb::postgresql {

namespace {

QString leRecurso(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Arquivo de esquema %1 não encontrado").arg(caminho));
    return QString::fromUtf8(f.readAll());
}

// The statements of a file at ';' outside texts and comments; a trigger's body (BEGIN ... END;)
// stays inside its statement. Comments are taken out.
QStringList comandos(const QString& texto)
{
    QStringList out;
    QString atual;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype fim = TrechoSql::Fim(texto, i);
        if (fim > i) {
            if (texto.at(i) == u'\'' || texto.at(i) == u'"')
                atual += texto.mid(i, fim - i);
            else
                atual += u' ';
            i = fim;
            continue;
        }
        const QChar c = texto.at(i);
        if (c == u';') {
            const QString limpo = TrechoSql::SemComentarios(atual);
            const bool gatilho = limpo.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive);
            // a trigger ends at the ';' after its END
            if (gatilho && !limpo.endsWith(QLatin1String(" END"), Qt::CaseInsensitive)
                && limpo.compare(QLatin1String("END"), Qt::CaseInsensitive) != 0) {
                atual += c;
                ++i;
                continue;
            }
            if (!limpo.isEmpty())
                out << limpo;
            atual.clear();
            ++i;
            continue;
        }
        atual += c;
        ++i;
    }
    const QString resto = TrechoSql::SemComentarios(atual);
    if (!resto.isEmpty())
        out << resto;
    return out;
}

// The items between the parentheses that open at `abre`, split at the commas outside nested ones;
// `fecha` gets the position of the closing one.
QStringList itensEntreParenteses(const QString& s, qsizetype abre, qsizetype& fecha)
{
    QStringList itens;
    int nivel = 0;
    qsizetype inicio = abre + 1;
    for (qsizetype j = abre; j < s.size(); ++j) {
        const qsizetype fimTrecho = TrechoSql::Fim(s, j);
        if (fimTrecho > j) {
            j = fimTrecho - 1;
            continue;
        }
        const QChar c = s.at(j);
        if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            if (--nivel == 0) {
                itens << s.mid(inicio, j - inicio).trimmed();
                fecha = j;
                return itens;
            }
        } else if (c == u',' && nivel == 1) {
            itens << s.mid(inicio, j - inicio).trimmed();
            inicio = j + 1;
        }
    }
    throw Exception(QStringLiteral("Arquivo de esquema: parêntese sem fechamento em: %1").arg(s.left(80)));
}

bool restricaoDaTabela(const QString& item)
{
    static const QRegularExpression restricao(QStringLiteral("^(PRIMARY|UNIQUE|CHECK|FOREIGN|CONSTRAINT)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    return restricao.match(item).hasMatch();
}

// The schema a file's "main." names go to on PostgreSQL.
QString schemaDoMain(const QString& schemaArquivo)
{
    return SchemasNoArquivoPrincipal().contains(schemaArquivo) ? SchemaPostgres(schemaArquivo) : QString();
}

// "[schema.]name" as a file writes it -> PostgreSQL "schema.name".
QString nomeQualificado(const QString& escrito, const QString& schemaArquivo)
{
    const qsizetype ponto = escrito.indexOf(u'.');
    QString schema = ponto < 0 ? schemaArquivo : escrito.left(ponto);
    const QString nome = ponto < 0 ? escrito : escrito.mid(ponto + 1);
    if (schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0) {
        const QString destino = schemaDoMain(schemaArquivo);
        if (!destino.isEmpty())
            return destino + u'.' + nome.toLower();
        return TabelaPostgres(QStringLiteral("MAIN"), nome);
    }
    return SchemaPostgres(schema) + u'.' + nome.toLower();
}

QString traduzTabela(const QString& cmd, const QString& schemaArquivo, QStringList& colunasAcrescentar,
                     QList<TColunaPostgres>& definicoes)
{
    static const QRegularExpression inicio(
        QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([\\w.]+)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = inicio.match(cmd);
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Arquivo de esquema: CREATE TABLE não reconhecido: %1").arg(cmd.left(80)));
    const QString tabela = nomeQualificado(m.captured(1), schemaArquivo);
    const QString schema = tabela.section(u'.', 0, 0);
    qsizetype fecha = -1;
    const QStringList itens = itensEntreParenteses(cmd, m.capturedEnd() - 1, fecha);
    QStringList saida;
    for (const QString& item : itens) {
        if (item.isEmpty())
            continue;
        if (restricaoDaTabela(item)) {
            saida << item;
            continue;
        }
        const qsizetype espaco = item.indexOf(u' ');
        const QString nome = (espaco < 0 ? item : item.left(espaco)).toLower();
        const QString definicao = DefinicaoPostgres(espaco < 0 ? QString() : item.mid(espaco + 1), schema);
        saida << nome + u' ' + definicao;
        colunasAcrescentar << QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 %3").arg(tabela, nome, definicao);
        definicoes << TColunaPostgres{tabela, nome, definicao};
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(tabela, saida.join(QStringLiteral(", ")));
}

QString traduzIndice(const QString& cmd, const QString& schemaArquivo)
{
    static const QRegularExpression re(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([\\w.]+)\\s+ON\\s+(\\w+)\\s*(\\(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(cmd);
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Arquivo de esquema: CREATE INDEX não reconhecido: %1").arg(cmd.left(80)));
    // SQLite names the index with its schema and the table without; PostgreSQL the other way round.
    const QString indice = nomeQualificado(m.captured(2), schemaArquivo);
    const QString schema = indice.section(u'.', 0, 0);
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3.%4 %5")
        .arg(m.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "), indice.section(u'.', 1), schema,
             m.captured(3).toLower(), m.captured(4));
}

// A view's query: SQLite's own functions in PostgreSQL's words.
QString traduzConsulta(QString sql)
{
    static const QRegularExpression ifnull(QStringLiteral("\\bIFNULL\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    sql.replace(ifnull, QStringLiteral("COALESCE("));
    static const QRegularExpression usuario(QStringLiteral("\\bkorvu_(user|uid|sysdate)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    sql.replace(usuario, QStringLiteral("ora.korvu_\\1("));
    // TOTAL(x) is 0 over no rows, where SUM is null.
    static const QRegularExpression total(QStringLiteral("\\bTOTAL\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatch m = total.match(sql); m.hasMatch(); m = total.match(sql, m.capturedStart() + 1)) {
        qsizetype fecha = -1;
        itensEntreParenteses(sql, m.capturedEnd() - 1, fecha);
        sql.insert(fecha + 1, QStringLiteral(", 0)"));
        sql.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("COALESCE(SUM("));
    }
    return sql;
}

QString traduzVisao(const QString& cmd, const QString& schemaArquivo)
{
    static const QRegularExpression re(QStringLiteral("^CREATE\\s+VIEW\\s+([\\w.]+)\\s+AS\\s+(.*)$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(cmd);
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Arquivo de esquema: CREATE VIEW não reconhecido: %1").arg(cmd.left(80)));
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(nomeQualificado(m.captured(1), schemaArquivo), traduzConsulta(m.captured(2)));
}

QString traduzDrop(const QString& cmd, const QString& schemaArquivo)
{
    static const QRegularExpression re(QStringLiteral("^DROP\\s+(TABLE|VIEW)\\s+IF\\s+EXISTS\\s+([\\w.]+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(cmd);
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Arquivo de esquema: DROP não reconhecido: %1").arg(cmd));
    return QStringLiteral("DROP %1 IF EXISTS %2").arg(m.captured(1).toUpper(), nomeQualificado(m.captured(2), schemaArquivo));
}

QString traduzSequenciaDeValor(const QString& cmd)
{
    static const QRegularExpression re(
        QStringLiteral("^INSERT\\s+OR\\s+IGNORE\\s+INTO\\s+KORVU\\.SEQUENCIA\\s*\\(\\s*NOME\\s*,\\s*VALOR\\s*(,\\s*INCREMENTO\\s*)?\\)"
                       "\\s*VALUES\\s*\\(\\s*'(\\w+)'\\s*,\\s*(-?\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(cmd);
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Arquivo de esquema: sequência não reconhecida: %1").arg(cmd));
    const qint64 incremento = m.captured(4).isEmpty() ? 1 : m.captured(4).toLongLong();
    return QStringLiteral("CREATE SEQUENCE IF NOT EXISTS korvu.%1 INCREMENT BY %2 START WITH %3")
        .arg(m.captured(2).toLower())
        .arg(incremento)
        .arg(m.captured(3).toLongLong() + incremento);
}

// INSERT OR IGNORE INTO KORVU.SEQUENCIA (NOME, VALOR[, INCREMENTO]) VALUES ('SQ_X', n[, i]): the
// native sequence korvu.sq_x, whose first value is n + 1. The form
// ... (NOME, VALOR) SELECT 'SQ_X', IFNULL(MAX(KEY), 0) FROM T, the key of a table whose older rows
// got theirs elsewhere: the sequence, and its value moved past the keys T already holds.
QStringList traduzSequencia(const QString& cmd, const QString& schemaArquivo)
{
    static const QRegularExpression posChaves(
        QStringLiteral("^INSERT\\s+OR\\s+IGNORE\\s+INTO\\s+KORVU\\.SEQUENCIA\\s*\\(\\s*NOME\\s*,\\s*VALOR\\s*\\)\\s*SELECT\\s+'(\\w+)'\\s*,"
                       "\\s*IFNULL\\s*\\(\\s*MAX\\s*\\(\\s*(\\w+)\\s*\\)\\s*,\\s*0\\s*\\)\\s+FROM\\s+([\\w.]+)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch p = posChaves.match(cmd);
    if (p.hasMatch()) {
        const QString seq = QStringLiteral("korvu.") + p.captured(1).toLower();
        const QString tabela = nomeQualificado(p.captured(3), schemaArquivo);
        return {QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1 INCREMENT BY 1 START WITH 1").arg(seq),
                QStringLiteral("SELECT setval('%1', m) FROM (SELECT MAX(%2) m FROM %3) k"
                               " WHERE m IS NOT NULL AND m >= (SELECT last_value FROM %1)")
                    .arg(seq, p.captured(2).toLower(), tabela)};
    }
    return {traduzSequenciaDeValor(cmd)};
}

struct TArquivoTraduzido {
    QStringList tabelas, colunas, demais;
    QList<TColunaPostgres> definicoes;
    QStringList visoes;
};

// DROP TABLE IF EXISTS of a global temporary table of the suite (KORVU.CLAUSULA_IN, ...).
bool ehTabelaDeSessao(const QString& drop)
{
    const QString nome = drop.section(u' ', -1).toUpper();
    for (const TTabelaTemporaria& t : TabelasTemporarias())
        if (nome == (*t.schema ? QString::fromLatin1(t.schema) + u'.' : QString()) + QString::fromLatin1(t.tabela))
            return true;
    return false;
}

TArquivoTraduzido traduz(const QString& schemaArquivo, const QString& texto)
{
    TArquivoTraduzido t;
    // A view's or an index's unqualified names are its own schema's, as in the SQLite file.
    const QString proprio = schemaArquivo == u"MASTER" ? QStringLiteral("korvu") : SchemaPostgres(schemaArquivo);
    t.demais << QStringLiteral("SET LOCAL search_path = %1, korvu, pg_temp").arg(proprio);
    for (const QString& cmd : comandos(texto)) {
        const QString inicio = cmd.left(80).toUpper();
        if (inicio.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS KORVU.SEQUENCIA")))
            continue;  // the server's sequences are its own (below)
        if (inicio.startsWith(QLatin1String("CREATE TABLE")))
            t.tabelas << traduzTabela(cmd, schemaArquivo, t.colunas, t.definicoes);
        else if (inicio.startsWith(QLatin1String("CREATE INDEX")) || inicio.startsWith(QLatin1String("CREATE UNIQUE INDEX")))
            t.demais << traduzIndice(cmd, schemaArquivo);
        else if (inicio.startsWith(QLatin1String("CREATE VIEW"))) {
            t.demais << traduzVisao(cmd, schemaArquivo);
            t.visoes << t.demais.last().section(u' ', 2, 2);
        }
        else if (inicio.startsWith(QLatin1String("DROP TABLE")) || inicio.startsWith(QLatin1String("DROP VIEW"))) {
            // A global temporary table is a view of the sessions' rows on the server (ComandosTabelasDeSessao):
            // the file drops the table an older embedded database kept.
            if (!ehTabelaDeSessao(cmd))
                t.demais << traduzDrop(cmd, schemaArquivo);
        }
        else if (inicio.startsWith(QLatin1String("INSERT OR IGNORE INTO KORVU.SEQUENCIA")))
            t.demais << traduzSequencia(cmd, schemaArquivo);
        else if (inicio.startsWith(QLatin1String("CREATE TRIGGER")) || inicio.startsWith(QLatin1String("DROP TRIGGER")))
            continue;  // written for PostgreSQL in sql/gatilhos.sql
        else if (inicio.startsWith(QLatin1String("INSERT INTO KORVU.DUAL")))
            t.demais << cmd;
        else
            throw Exception(QStringLiteral("Arquivo de esquema %1: comando sem forma PostgreSQL: %2").arg(schemaArquivo, cmd.left(80)));
    }
    return t;
}

QStringList arquivosDoEsquema()
{
    QStringList arquivos = Schemas();
    arquivos << SchemasNoArquivoPrincipal() << QStringLiteral("MASTER");
    return arquivos;
}

// The statements of the server's own files (functions, triggers): split at the lines that hold a
// lone ';' after a $$ body, or at ';' ending a line outside one.
QStringList comandosDoServidor(const QString& texto)
{
    QStringList out;
    QString atual;
    bool dentro = false;
    for (const QString& linha : texto.split(u'\n')) {
        if (!dentro && (linha.trimmed().startsWith(QLatin1String("--")) || linha.trimmed().isEmpty()) && atual.trimmed().isEmpty())
            continue;
        atual += linha + u'\n';
        if (linha.count(QStringLiteral("$$")) % 2 == 1)
            dentro = !dentro;
        if (!dentro && linha.trimmed().endsWith(u';')) {
            out << atual.trimmed().chopped(1);
            atual.clear();
        }
    }
    if (!atual.trimmed().isEmpty())
        out << atual.trimmed();
    return out;
}

const QStringList& arquivosDoServidor()
{
    // The Oracle built-ins first: routines and triggers call them; then the sessions' tables,
    // which the routines keep their state in.
    static const QStringList arquivos = {QStringLiteral("ora"),           QStringLiteral("sessao"), QStringLiteral("apoio"), QStringLiteral("rotinas_KORVU"),
                                         QStringLiteral("rotinas_KORVU_FIN"), QStringLiteral("rotinas_KORVU_MAT"), QStringLiteral("rotinas_KORVU_FIS"),
                                         QStringLiteral("rotinas_KORVU_VEN"), QStringLiteral("gatilhos")};
    return arquivos;
}

QString textoDoServidor(const QString& nome) { return leRecurso(QStringLiteral(":/suitedb/postgresql/sql/%1.sql").arg(nome)); }

QString literal(QString s) { return u'\'' + s.replace(u'\'', QStringLiteral("''")) + u'\''; }

// The group roles of the module's logins and what each may do. A clerk's login (a member of
// korvu_operador) reads and writes the suite's rows, runs its routines and reaches its session's
// rows through their views and functions; the rights of the users (who they are, their forms'
// rights, their actions, companies and settlement kinds) are written only by an administrator's
// login (a member of korvu_administrador, which is a clerk too). The roles are the server's, made
// by the first database's schema command and kept.
QStringList comandosDosPapeis(const QStringList& schemas)
{
    QStringList out;
    for (const char* papel : {"korvu_operador", "korvu_administrador"})
        out << QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN CREATE ROLE %1 NOLOGIN; END IF; END $$")
                   .arg(QLatin1String(papel));
    out << QStringLiteral("GRANT korvu_operador TO korvu_administrador");
    // The connection's own temporary tables are a printing job's (the cheques' list).
    out << QStringLiteral("DO $$ BEGIN EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO korvu_operador', current_database()); END $$");
    for (const QString& s : schemas + QStringList{QStringLiteral("korvu_sessao")}) {
        out << QStringLiteral("GRANT USAGE ON SCHEMA %1 TO korvu_operador").arg(s);
        out << QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %1 TO korvu_operador").arg(s);
        if (s == u"korvu_sessao")
            continue;  // the sessions' tables through their views and functions alone
        out << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO korvu_operador").arg(s);
        out << QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO korvu_operador").arg(s);
    }
    const QString direitos = TabelasDeDireitos().join(QStringLiteral(", ")).toLower();
    out << QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1 FROM korvu_operador").arg(direitos);
    out << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO korvu_administrador").arg(direitos);
    return out;
}

// KORVU.PKG_ERRO.MENSAGEM_ERRO from the one table of wordings (suitedb::TextosMensagemErro), with
// MensagemErro's rule: the first pattern that matches gives the text, its groups trimmed; what the
// job was doing stays in front when it ends with ':'.
QString funcaoMensagemErro()
{
    QStringList padroes, textos;
    for (const TTextoErro& t : TextosMensagemErro()) {
        padroes << literal(t.Padrao);
        textos << literal(t.Texto);
    }
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(bruto text) RETURNS text\n"
               "LANGUAGE plpgsql STABLE AS $$\n"
               "DECLARE\n"
               "  padroes constant text[] := ARRAY[%1];\n"
               "  textos constant text[] := ARRAY[%2];\n"
               "  m text[];\n"
               "  t text;\n"
               "  contexto text;\n"
               "BEGIN\n"
               "  IF NULLIF(bruto, '') IS NULL THEN RETURN NULL; END IF;\n"
               "  FOR i IN 1..array_length(padroes, 1) LOOP\n"
               "    m := regexp_match(bruto, padroes[i], 'i');\n"
               "    CONTINUE WHEN m IS NULL;\n"
               "    t := textos[i];\n"
               "    FOR g IN 1..least(COALESCE(array_length(m, 1), 0), 9) LOOP\n"
               "      t := replace(t, '\\' || g, regexp_replace(COALESCE(m[g], ''), '^\\s+|\\s+$', '', 'g'));\n"
               "    END LOOP;\n"
               "    contexto := regexp_replace(left(bruto, regexp_instr(bruto, padroes[i], 1, 1, 0, 'i') - 1), '^\\s+|\\s+$', '', 'g');\n"
               "    IF right(contexto, 1) = ':' THEN RETURN contexto || ' ' || t; END IF;\n"
               "    RETURN t;\n"
               "  END LOOP;\n"
               "  RETURN bruto;\n"
               "END $$")
        .arg(padroes.join(QStringLiteral(",\n    ")), textos.join(QStringLiteral(",\n    ")));
}

}  // namespace

QString SchemaPostgres(const QString& schemaSuite) { return schemaSuite.toLower(); }

const QStringList& TabelasDeDireitos()
{
    static const QStringList tabelas = {
        QStringLiteral("KORVU.USUARIO"),          QStringLiteral("KORVU.DIREITO_FORMULARIO"), QStringLiteral("KORVU.PERMISSAO_ACAO"),
        QStringLiteral("KORVU.PAPEL"),            QStringLiteral("KORVU.USUARIO_EMPRESA"),   QStringLiteral("KORVU_FIN.PERMISSAO_TIPO_BAIXA"),
        QStringLiteral("KORVU_FIN.PERMISSAO_INSTRUCAO_COBRANCA")};
    return tabelas;
}

QString TabelaPostgres(const QString& schemaSqlite, const QString& tabela)
{
    const QString s = schemaSqlite.toUpper(), t = tabela.toUpper();
    if (s != u"MAIN")
        return SchemaPostgres(s) + u'.' + t.toLower();
    if (t == u"SCHEMA_VERSION")
        return QStringLiteral("korvu.schema_version");
    if (t.startsWith(QLatin1String("MASTER_"))) {
        // MASTER_<SCHEMA>_<TABLE>: the longest schema that fits, as KORVU_VEN before KORVU
        QString melhor;
        for (const QString& schema : Schemas() + SchemasNoArquivoPrincipal())
            if (t.mid(7).startsWith(schema + u'_') && schema.size() > melhor.size())
                melhor = schema;
        if (!melhor.isEmpty())
            return QStringLiteral("master_%1.%2").arg(melhor.toLower(), t.mid(7 + melhor.size() + 1).toLower());
    }
    // the schema whose file makes the table (KORVU_COOP, KORVU_PEC)
    static const QHash<QString, QString> doMain = [] {
        QHash<QString, QString> h;
        for (const QString& schema : SchemasNoArquivoPrincipal())
            for (const TTabelaEsquema& tt : TabelasDoArquivo(leRecurso(QStringLiteral(":/suitedb/schema/%1.sql").arg(schema))))
                h.insert(tt.Tabela, SchemaPostgres(schema));
        return h;
    }();
    return doMain.value(t, QStringLiteral("korvu_coop")) + u'.' + t.toLower();
}

QString DefinicaoPostgres(const QString& definicao, const QString& schema)
{
    static const QRegularExpression tipo(QStringLiteral("^(\\w+)\\s*(\\(\\s*\\d+\\s*(?:,\\s*\\d+\\s*)?\\))?"));
    const QRegularExpressionMatch m = tipo.match(definicao.trimmed());
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Arquivo de esquema: coluna sem tipo: %1").arg(definicao));
    const QString nome = m.captured(1).toUpper();
    QString args = m.captured(2);
    args.remove(u' ');
    QString pg;
    if (nome == u"INTEGER" && args.isEmpty())
        pg = QStringLiteral("BIGINT");  // SQLite's integer holds 64 bits
    else if (nome == u"NUMBER" || nome == u"NUMERIC")
        pg = QStringLiteral("NUMERIC") + args;
    else if ((nome == u"VARCHAR" || nome == u"VARCHAR2") && !args.isEmpty())
        pg = QStringLiteral("VARCHAR") + args;
    else if (nome == u"DATE" && args.isEmpty())
        pg = QStringLiteral("TIMESTAMP(0)");  // a suite DATE holds the time of day too
    else if (nome == u"CLOB" && args.isEmpty())
        pg = QStringLiteral("TEXT");
    else if (nome == u"BLOB" && args.isEmpty())
        pg = QStringLiteral("BYTEA");
    else
        throw Exception(QStringLiteral("Arquivo de esquema: tipo sem forma PostgreSQL: %1").arg(definicao));
    QString resto = definicao.trimmed().mid(m.capturedLength());
    // PostgreSQL keeps a generated column's values (15 has no virtual ones)
    static const QRegularExpression virtual_(QStringLiteral("\\bVIRTUAL\\b"), QRegularExpression::CaseInsensitiveOption);
    resto.replace(virtual_, QStringLiteral("STORED"));
    static const QRegularExpression referencia(QStringLiteral("\\bREFERENCES\\s+(\\w+)(?=\\s*\\()"), QRegularExpression::CaseInsensitiveOption);
    if (!schema.isEmpty())
        resto.replace(referencia, QStringLiteral("REFERENCES %1.\\1").arg(schema));
    resto = resto.trimmed();
    return resto.isEmpty() ? pg : pg + u' ' + resto;
}

QStringList TraduzArquivo(const QString& schemaArquivo, const QString& texto)
{
    const TArquivoTraduzido t = traduz(schemaArquivo, texto);
    return t.tabelas + t.colunas + t.demais;
}

QStringList ComandosEsquema()
{
    QStringList out;
    out << QStringLiteral("SET LOCAL client_min_messages = warning");
    // Tables of every file before any view: a view may read another schema's table.
    QStringList tabelas, colunas, demais;
    for (const QString& arquivo : arquivosDoEsquema()) {
        const TArquivoTraduzido t = traduz(arquivo, leRecurso(QStringLiteral(":/suitedb/schema/%1.sql").arg(arquivo)));
        tabelas << t.tabelas;
        colunas << t.colunas;
        demais << t.demais;
    }
    QStringList schemas;
    static const QRegularExpression criaTabela(QStringLiteral("^CREATE TABLE IF NOT EXISTS (\\w+)\\."));
    for (const QString& t : tabelas) {
        const QString s = criaTabela.match(t).captured(1);
        if (!schemas.contains(s))
            schemas << s;
    }
    schemas << QStringLiteral("ora") << QString::fromLatin1(kSchemaOperadores);
    for (const TRotinaPostgres& r : Rotinas()) {
        const QString s = r.NomePostgres.section(u'.', 0, 0);
        if (!schemas.contains(s))
            schemas << s;
    }
    for (const QString& s : schemas)
        out << QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(s);
    // Columns whose name changed, under their new name in an older database before anything is
    // made on them (a column the files give and the table lacks would be added empty).
    for (const TColunaRenomeada& c : ColunasRenomeadas()) {
        const QString schema = SchemaPostgres(QLatin1String(c.schema)), tabela = QString::fromLatin1(c.tabela).toLower();
        const QString antiga = QString::fromLatin1(c.antiga).toLower(), nova = QString::fromLatin1(c.nova).toLower();
        const QString coluna = QStringLiteral("EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = '%1'"
                                              " AND table_name = '%2' AND column_name = '%3')");
        out << QStringLiteral("DO $$ BEGIN IF %1 AND NOT %2 THEN ALTER TABLE %3.%4 RENAME COLUMN %5 TO %6; END IF; END $$")
                   .arg(coluna.arg(schema, tabela, antiga), coluna.arg(schema, tabela, nova), schema, tabela, antiga, nova);
    }
    // The Oracle built-ins after the tables they read (korvu.usuario) and before the views that call them.
    out << tabelas << colunas << comandosDoServidor(textoDoServidor(QStringLiteral("ora"))) << demais;
    for (const QString& arquivo : arquivosDoServidor())
        if (arquivo != u"ora")
            out << comandosDoServidor(textoDoServidor(arquivo));
    out << ComandosTabelasDeSessao();
    out << funcaoMensagemErro();
    out << QStringLiteral("CREATE TABLE IF NOT EXISTS korvu.schema_version (versao BIGINT NOT NULL)")
        << QStringLiteral("DELETE FROM korvu.schema_version")
        << QStringLiteral("INSERT INTO korvu.schema_version (versao) VALUES (%1)").arg(SchemaVersion);
    // The grants last, over every table made above.
    out << comandosDosPapeis(schemas);
    return out;
}

QList<TColunaPostgres> ColunasEsquema()
{
    QList<TColunaPostgres> out;
    for (const QString& arquivo : arquivosDoEsquema())
        out << traduz(arquivo, leRecurso(QStringLiteral(":/suitedb/schema/%1.sql").arg(arquivo))).definicoes;
    return out;
}

QStringList VisoesEsquema()
{
    QStringList out;
    for (const QString& arquivo : arquivosDoEsquema())
        out << traduz(arquivo, leRecurso(QStringLiteral(":/suitedb/schema/%1.sql").arg(arquivo))).visoes;
    return out;
}

QStringList ComandosTabelasDeSessao()
{
    QStringList out;
    for (const TTabelaTemporaria& t : TabelasTemporarias()) {
        const QString tabela = QString::fromLatin1(t.tabela).toLower();
        const QString base = QStringLiteral("korvu_sessao.") + tabela;
        const QString visao = (*t.schema ? SchemaPostgres(QString::fromLatin1(t.schema)) : QStringLiteral("korvu")) + u'.' + tabela;
        QStringList colunas = {QStringLiteral("id_sessao TEXT NOT NULL DEFAULT korvu_sessao.atual()"
                                              " REFERENCES korvu_sessao.sessao ON DELETE CASCADE")};
        QStringList nomes, chave = {QStringLiteral("id_sessao")};
        static const QRegularExpression chavePrimaria(QStringLiteral("\\s+PRIMARY\\s+KEY\\b"), QRegularExpression::CaseInsensitiveOption);
        for (const QString& item : QString::fromLatin1(t.colunas).split(QRegularExpression(QStringLiteral(",(?![^(]*\\))")))) {
            const QString c = item.trimmed();
            const qsizetype espaco = c.indexOf(u' ');
            const QString nome = c.left(espaco).toLower();
            QString definicao = c.mid(espaco + 1);
            // a key of the session's rows: every session numbers its own
            if (definicao.contains(chavePrimaria)) {
                definicao.remove(chavePrimaria);
                chave << nome;
            }
            colunas << nome + u' ' + DefinicaoPostgres(definicao);
            nomes << nome;
        }
        colunas << QStringLiteral("ordem BIGINT GENERATED ALWAYS AS IDENTITY");
        if (chave.size() > 1)
            colunas << QStringLiteral("PRIMARY KEY (%1)").arg(chave.join(QStringLiteral(", ")));
        nomes << QStringLiteral("ordem");
        out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(base, colunas.join(QStringLiteral(", ")));
        QString indice = QStringLiteral("id_sessao");
        if (t.indice)
            indice += QStringLiteral(", ") + QString::fromLatin1(t.indice).toLower();
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_sessao ON %2 (%3)").arg(tabela, base, indice);
        out << QStringLiteral("CREATE OR REPLACE VIEW %1 AS SELECT %2 FROM %3 WHERE id_sessao = korvu_sessao.atual()")
                   .arg(visao, nomes.join(QStringLiteral(", ")), base);
    }
    return out;
}

QString RotinaPostgres(const QString& nomeOracle)
{
    const QStringList partes = nomeOracle.trimmed().toLower().split(u'.');
    // a package of the master database (MASTER_KORVU.PKG_RPL.R): its schema is master_<package>
    if (partes.size() == 3)
        return (partes[0].startsWith(QLatin1String("master_")) ? QStringLiteral("master_") : QString()) + partes[1] + u'.' + partes[2];
    return partes.join(u'.');
}

QList<TRotinaPostgres> Rotinas()
{
    // Each file rotinas_<OWNER>.sql holds the owner's routines: a function in a schema other than
    // the owner's is a package's (the schema is the package).
    static const QRegularExpression funcao(QStringLiteral("CREATE\\s+OR\\s+REPLACE\\s+FUNCTION\\s+(\\w+)\\.(\\w+)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<TRotinaPostgres> out;
    for (const QString& arquivo : arquivosDoServidor()) {
        if (!arquivo.startsWith(QLatin1String("rotinas_")))
            continue;
        const QString dono = arquivo.mid(8).toUpper();
        const QString texto = textoDoServidor(arquivo);
        for (auto it = funcao.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString schema = m.captured(1).toUpper();
            const QString nome = m.captured(2).toUpper();
            // the master database's routines of the owner: master_<schema or package>
            const bool master = schema.startsWith(QLatin1String("MASTER_"));
            if (master)
                schema = schema.mid(7);
            TRotinaPostgres r;
            r.NomeOracle = (master ? QStringLiteral("MASTER_") : QString())
                           + (schema == dono ? dono + u'.' + nome : dono + u'.' + schema + u'.' + nome);
            r.NomePostgres = m.captured(1).toLower() + u'.' + m.captured(2).toLower();
            bool repetida = false;
            for (const TRotinaPostgres& o : out)
                repetida = repetida || o.NomeOracle == r.NomeOracle;
            if (!repetida)
                out << r;
        }
    }
    out << TRotinaPostgres{QStringLiteral("KORVU.PKG_ERRO.MENSAGEM_ERRO"), QStringLiteral("pkg_erro.mensagem_erro")};
    return out;
}

}  // namespace suitedb::postgresql
