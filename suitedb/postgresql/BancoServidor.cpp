#include "suitedb/postgresql/BancoServidor.h"

#include "platform/core/Exception.h"
#include "platform/data/Motores.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TPostgresEngine.h"
#include "suitedb/Session.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/TemporaryTables.h"
#include "suitedb/postgresql/EsquemaPostgres.h"
#include "suitedb/postgresql/TipoColuna.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <mutex>

namespace suitedb::postgresql {

namespace {

// What the dialect adapter must know of the server before it writes for it: the routines it holds
// (a name without parentheses is then a call, in its full and its short form) and the global
// temporary tables, which are views of the sessions' rows.
void ApresentaAoDialeto()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        for (const TRotinaPostgres& r : Rotinas()) {
            OracleDialect::RegisterServerRoutine(r.NomeOracle, r.NomePostgres);
            const QStringList partes = r.NomeOracle.split(u'.');
            if (partes.size() == 3)
                OracleDialect::RegisterServerRoutine(partes[1] + u'.' + partes[2], r.NomePostgres);
        }
        for (const TTabelaTemporaria& t : TabelasTemporarias())
            if (*t.schema)
                OracleDialect::RegisterTemporaryTable(QString::fromLatin1(t.schema) + u'.' + QString::fromLatin1(t.tabela));
    });
}

// An unqualified table is looked up as the embedded database looks it up: the main file's schema,
// then the attached ones in order (DUAL is KORVU's); the connection's temporary tables first. The
// module's text and integer comparisons (schema ora_operadores) are on the module's path alone.
QString CaminhoDeBusca()
{
    QStringList caminho;
    for (const QStringList* lista : {&SchemasNoArquivoPrincipal(), &Schemas()})
        for (const QString& schema : *lista)
            caminho << SchemaPostgres(schema);
    caminho << QStringLiteral("public") << QString::fromLatin1(kSchemaOperadores);
    return QStringLiteral("pg_temp, ") + caminho.join(QStringLiteral(", "));
}

// "password=..." of a key=value text (quoted or not) or of a URL's query.
const QRegularExpression& parametroSenha()
{
    static const QRegularExpression re(QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'|[^\\s&]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Every form of the password an address holds, as it may appear in a text about it.
QStringList senhasDe(const QString& conexao)
{
    QStringList senhas;
    auto junta = [&senhas](const QString& s) {
        if (!s.isEmpty() && !senhas.contains(s))
            senhas << s;
    };
    if (EhServidor(conexao)) {
        // The part between "//user:" and "@", as written and decoded.
        const qsizetype inicio = conexao.indexOf(QLatin1String("//")) + 2;
        const qsizetype arroba = conexao.indexOf(u'@', inicio);
        const qsizetype barra = conexao.indexOf(u'/', inicio);
        if (arroba > 0 && (barra < 0 || arroba < barra)) {
            const QString usuario = conexao.mid(inicio, arroba - inicio);
            const qsizetype doisPontos = usuario.indexOf(u':');
            if (doisPontos >= 0) {
                const QString senha = usuario.mid(doisPontos + 1);
                junta(senha);
                junta(QUrl::fromPercentEncoding(senha.toUtf8()));
            }
        }
    }
    auto it = parametroSenha().globalMatch(conexao);
    while (it.hasNext()) {
        QString senha = it.next().captured(2);
        junta(senha);
        if (senha.startsWith(u'\'') && senha.endsWith(u'\'') && senha.size() >= 2)
            junta(senha.mid(1, senha.size() - 2));
        junta(QUrl::fromPercentEncoding(senha.toUtf8()));
    }
    return senhas;
}

// Why a connection failed, in the user's words, from the client library's text.
QString causaDaFalha(const QString& texto)
{
    struct TCausa {
        const char* padrao;
        const char* causa;
    };
    static const TCausa causas[] = {
        {"invalid (uri|integer value|connection option|value for|sslmode)|missing \"=\"|end of string reached|unterminated quoted"
         "|unexpected spaces|invalid percent-encoded",
         "o endereço do banco de dados não é válido (postgresql://usuário@servidor:porta/banco)"},
        {"could not translate host name", "o nome do servidor não foi encontrado"},
        {"password authentication failed|no password supplied|authentication failed|role \"[^\"]*\" does not exist",
         "o servidor recusou o usuário ou a senha"},
        {"database \"[^\"]*\" does not exist", "o banco de dados não existe no servidor"},
        {"connection refused|no such file or directory|timeout expired|timed out|is the server running|could not connect"
         "|network is unreachable|no route to host",
         "o servidor não responde nesse endereço"},
        {"too many connections|remaining connection slots", "o servidor não aceita mais conexões agora"},
    };
    for (const TCausa& c : causas)
        if (texto.contains(QRegularExpression(QString::fromUtf8(c.padrao), QRegularExpression::CaseInsensitiveOption)))
            return QString::fromUtf8(c.causa);
    return QStringLiteral("o servidor recusou a conexão");
}

[[noreturn]] void falhaAoAbrir(const QString& conexao, const QString& textoServidor)
{
    const QString texto = SemSenha(textoServidor, conexao).simplified();
    throw Exception(QStringLiteral("Não foi possível abrir o banco de dados no servidor: %1 (%2). Resposta do servidor: %3")
                        .arg(causaDaFalha(texto), EnderecoSemSenha(conexao), texto));
}

std::unique_ptr<TPostgresEngine> abre(const QString& conexao)
{
    try {
        return TPostgresEngine::Open(conexao);
    } catch (const EDatabaseError& e) {
        falhaAoAbrir(conexao, e.Message);
    }
}

QString comandoEsquema(const QString& conexao)
{
    return QStringLiteral("korvu-host --db %1 esquema").arg(EnderecoSemSenha(conexao));
}

void confereVersao(TEngine* motor, const QString& conexao)
{
    const int versao = VersaoEsquemaServidor(motor);
    const QString endereco = EnderecoSemSenha(conexao);
    if (versao == 0)
        throw Exception(QStringLiteral("O banco de dados no servidor %1 não tem o esquema do módulo. Nada foi alterado; instale-o"
                                       " com: %2")
                            .arg(endereco, comandoEsquema(conexao)));
    if (versao > SchemaVersion)
        throw Exception(QStringLiteral("O banco de dados no servidor %1 é da versão %2 do esquema, mais nova que a versão %3 que este"
                                       " programa conhece. Nada foi alterado; use a versão do programa que o atualizou.")
                            .arg(endereco)
                            .arg(versao)
                            .arg(SchemaVersion));
    if (versao < SchemaVersion)
        throw Exception(QStringLiteral("O banco de dados no servidor %1 é da versão %2 do esquema; este programa usa a versão %3."
                                       " Nada foi alterado; atualize-o com: %4")
                            .arg(endereco)
                            .arg(versao)
                            .arg(SchemaVersion)
                            .arg(comandoEsquema(conexao)));
}

// Brings the columns the database already has to the schema files' types, before the rest of the
// schema's statements run in the same transaction. ALTER ... ADD COLUMN IF NOT EXISTS leaves an
// existing column's type alone, so a database made before a widening would keep the narrower one.
QStringList alinhaTiposDasColunas(TEngine* motor, const QString& conexao)
{
    QHash<QString, TTipoColuna> atuais;
    auto catalogo = motor->Prepare(QStringLiteral(
        "SELECT c.table_schema || '.' || c.table_name || '.' || c.column_name, c.data_type, c.character_maximum_length,"
        " c.numeric_precision, c.numeric_scale, c.datetime_precision"
        " FROM information_schema.columns c JOIN information_schema.tables t"
        " ON t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE'"));
    while (catalogo->Step())
        atuais.insert(catalogo->Value(0).toString(),
                      TipoDoCatalogo(catalogo->Value(1).toString(), catalogo->Value(2), catalogo->Value(3), catalogo->Value(4),
                                     catalogo->Value(5)));
    catalogo.reset();

    struct TAlteracao {
        TColunaPostgres coluna;
        TTipoColuna de, para;
        TMudancaTipo mudanca;
    };
    QList<TAlteracao> alteracoes;
    QStringList recusas;
    const auto nomeSuite = [](const TColunaPostgres& c) { return (c.Tabela + u'.' + c.Coluna).toUpper(); };
    for (const TColunaPostgres& c : ColunasEsquema()) {
        const auto it = atuais.constFind(c.Tabela + u'.' + c.Coluna);
        if (it == atuais.constEnd())
            continue;  // a new column: ADD COLUMN makes it with the file's type
        const TTipoColuna para = TipoDaDefinicao(c.Definicao);
        TMudancaTipo mudanca = MudancaDeTipo(*it, para);
        if (mudanca.Mudanca == TMudancaTipo::Tipo::Igual)
            continue;
        if (mudanca.Mudanca == TMudancaTipo::Tipo::ConfereValores) {
            auto maior = motor->Prepare(QStringLiteral("SELECT MAX(ABS(%1))::text FROM %2 WHERE ABS(%1) >= %3")
                                            .arg(c.Coluna, c.Tabela, mudanca.Limite));
            if (maior->Step() && !maior->Value(0).isNull())
                mudanca = TMudancaTipo{TMudancaTipo::Tipo::Estreita,
                                       QStringLiteral("o valor %1, que ela guarda, não caberia").arg(maior->Value(0).toString()),
                                       QString()};
        }
        if (mudanca.Mudanca == TMudancaTipo::Tipo::Estreita)
            recusas << QStringLiteral("%1 passaria de %2 para %3 e %4").arg(nomeSuite(c), it->Escrito, para.Escrito, mudanca.Motivo);
        else
            alteracoes << TAlteracao{c, *it, para, mudanca};
    }
    if (!recusas.isEmpty())
        throw Exception(QStringLiteral("O esquema do módulo não pode ser aplicado ao banco de dados no servidor %1 sem perder dados;"
                                       " nada foi alterado: %2.")
                            .arg(EnderecoSemSenha(conexao), recusas.join(QStringLiteral("; "))));
    if (alteracoes.isEmpty())
        return {};
    // The files' views read these columns; they are made again by the schema's statements after this.
    QStringList visoes = VisoesEsquema();
    if (!visoes.isEmpty())
        motor->Execute(QStringLiteral("DROP VIEW IF EXISTS ") + visoes.join(QStringLiteral(", ")));
    // One ALTER TABLE per table: the table is rewritten once.
    QStringList ordem;
    QHash<QString, QStringList> porTabela;
    QStringList feitas;
    for (const TAlteracao& a : alteracoes) {
        if (!porTabela.contains(a.coluna.Tabela))
            ordem << a.coluna.Tabela;
        porTabela[a.coluna.Tabela] << QStringLiteral("ALTER COLUMN %1 TYPE %2").arg(a.coluna.Coluna, a.para.Escrito);
        feitas << QStringLiteral("%1: %2 -> %3").arg(nomeSuite(a.coluna), a.de.Escrito, a.para.Escrito);
    }
    for (const QString& tabela : ordem)
        motor->Execute(QStringLiteral("ALTER TABLE %1 %2").arg(tabela, porTabela.value(tabela).join(QStringLiteral(", "))));
    return feitas;
}

}  // namespace

bool EhServidor(const QString& banco) { return Motores::EnderecoDeServidor(banco); }

QString EnderecoSemSenha(const QString& conexao)
{
    QString r = conexao;
    if (EhServidor(r)) {
        const qsizetype inicio = r.indexOf(QLatin1String("//")) + 2;
        const qsizetype arroba = r.indexOf(u'@', inicio);
        const qsizetype barra = r.indexOf(u'/', inicio);
        if (arroba > 0 && (barra < 0 || arroba < barra)) {
            const qsizetype doisPontos = r.indexOf(u':', inicio);
            if (doisPontos >= 0 && doisPontos < arroba)
                r.remove(doisPontos, arroba - doisPontos);
        }
        // A query parameter "password=...", with the '&' or '?' that joined it.
        static const QRegularExpression consulta(QStringLiteral("([?&])password=[^&]*(&|$)"), QRegularExpression::CaseInsensitiveOption);
        r.replace(consulta, QStringLiteral("\\1"));
        if (r.endsWith(u'?') || r.endsWith(u'&'))
            r.chop(1);
        return r;
    }
    r.replace(parametroSenha(), QString());
    return r.simplified();
}

QString SemSenha(const QString& texto, const QString& conexao)
{
    QString r = texto;
    for (const QString& senha : senhasDe(conexao))
        r.replace(senha, QStringLiteral("****"));
    return r;
}

TEngine* AbreServidor(const QString& conexao, const QString& usuario)
{
    std::unique_ptr<TPostgresEngine> motor = abre(conexao);
    try {
        confereVersao(motor.get(), conexao);
        ApresentaAoDialeto();
        // What the embedded engine keeps per connection is per transaction here: the search path,
        // the user and the time-out of a lock (nothing of it outlives a transaction behind a pooler).
        motor->SetTransactionSetting(QStringLiteral("search_path"), CaminhoDeBusca());
        // The module's user is the login the server authenticated: a clerk is who they log in as,
        // and a user named apart from it is refused, never taken.
        auto login = motor->Prepare(QStringLiteral("SELECT session_user"));
        const QString usuarioSessao = login->Step() ? login->Value(0).toString().toUpper() : QString();
        login.reset();
        if (!usuario.trimmed().isEmpty() && usuario.trimmed().toUpper() != usuarioSessao)
            throw Exception(QStringLiteral("O usuário %1 não é o usuário com que o servidor %2 autenticou esta conexão (%3): no banco de"
                                           " dados do servidor, o usuário do módulo é o login de cada um. Conecte-se com o login de %1"
                                           " (postgresql://%4@servidor/banco) ou não informe o usuário.")
                                .arg(usuario.trimmed().toUpper(), EnderecoSemSenha(conexao), usuarioSessao,
                                     usuario.trimmed().toLower()));
        // A row another clerk's transaction holds is waited for as long as the embedded engine waits
        // for its write lock (5 s), then refused as locked; the server would wait for ever.
        motor->SetTransactionSetting(QStringLiteral("lock_timeout"), QStringLiteral("5s"));
        // The session's rows (state, key lists, work tables) are keyed by its id from now on, and
        // go when it closes.
        motor->Execute(QStringLiteral("SELECT korvu_sessao.abre()"));
        motor->SetClosingStatement(QStringLiteral("SELECT korvu_sessao.encerra()"));
        SessionState& s = Session(motor.get());
        s.usuario = usuarioSessao;
        auto uid = motor->Prepare(QStringLiteral("SELECT ora.korvu_uid()"));
        s.codigoUsuario = uid->Step() ? uid->Value(0).toInt() : 0;
    } catch (const EDatabaseError& e) {
        EndSession(motor.get());
        throw Exception(QStringLiteral("Não foi possível abrir o banco de dados no servidor %1: %2")
                            .arg(EnderecoSemSenha(conexao), SemSenha(MensagemErro(e.Message), conexao)));
    } catch (...) {
        EndSession(motor.get());
        throw;
    }
    return motor.release();
}

int VersaoEsquemaServidor(TEngine* motor)
{
    // A database without the version table has no schema (0); one that cannot be read is an
    // error, never taken for an empty one.
    auto tabela = motor->Prepare(QStringLiteral("SELECT to_regclass('korvu.schema_version') IS NOT NULL"));
    if (!tabela->Step() || tabela->Value(0).toLongLong() == 0)
        return 0;
    tabela.reset();
    auto versao = motor->Prepare(QStringLiteral("SELECT MAX(versao) FROM korvu.schema_version"));
    return versao->Step() ? int(versao->Value(0).toLongLong()) : 0;
}

TInstalacaoEsquema InstalaEsquema(const QString& conexao)
{
    std::unique_ptr<TPostgresEngine> motor = abre(conexao);
    TInstalacaoEsquema r;
    try {
        r.VersaoAnterior = VersaoEsquemaServidor(motor.get());
        if (r.VersaoAnterior > SchemaVersion)
            confereVersao(motor.get(), conexao);
        const QStringList comandos = ComandosEsquema();
        motor->Begin();
        try {
            r.ColunasAlargadas = alinhaTiposDasColunas(motor.get(), conexao);
            for (const QString& comando : comandos)
                motor->Execute(comando);
            motor->Commit();
        } catch (...) {
            if (motor->InTransaction())
                motor->Rollback();
            throw;
        }
        r.Versao = VersaoEsquemaServidor(motor.get());
    } catch (const EDatabaseError& e) {
        throw Exception(QStringLiteral("Não foi possível instalar o esquema do módulo no servidor %1; nada foi alterado: %2")
                            .arg(EnderecoSemSenha(conexao), SemSenha(MensagemErro(e.Message), conexao)));
    }
    return r;
}

}  // namespace suitedb::postgresql
