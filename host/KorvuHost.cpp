/*
 * Turns a command line into one run of a command and manages the connection and the module behind
 * it. ParseArguments fills the Options; Run then checks the command's own options, makes the
 * output folder ready and hands over to the function for that command. A command that needs the
 * module goes through LoadModule, which opens the database, writes the connection parameters as
 * rows and passes the open engine to the module's DBSync. Host queries reach the same engine
 * through the database component, by its name. Teardown runs in reverse: module, component,
 * connection.
 */
#include "host/KorvuHost.h"

#include "host/HostBanco.h"
#include "host/HostPagamento.h"
#include "host/HostBoleto.h"
#include "host/HostImpressao.h"
#include "host/HostCobranca.h"
#include "host/HostRegistro.h"
#include "host/HostRemessa.h"
#include "host/HostOpcoes.h"
#include "host/HostRetorno.h"
#include "host/HostSaida.h"

#include "platform/core/Exception.h"
#include "platform/core/PontoDePausa.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "suitedb/Session.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"

#include "platform/core/DeploymentSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();

}  // namespace

KorvuHost::KorvuHost(Options options) : options_(std::move(options))
{
    // A sink that does nothing, because calling an empty std::function throws; whoever owns the
    // host replaces it to receive the output.
    out = [](const QString&) {};
}

KorvuHost::~KorvuHost()
{
    // The module received the handle in DBSync and the database component holds it as well, so
    // both must be gone before the connection is closed.
    UnloadModule();
    database_.reset();
    suitedb::Close(handle_);
}

QString KorvuHost::TextoErro(const QString& texto) { return suitedb::MensagemErro(texto); }

void KorvuHost::Erro(const QString& texto) const
{
    // Each non-empty line gets its own prefix and is translated by itself, so a text of three
    // lines prints three "[Erro]" lines and an empty text prints nothing.
    for (const QString& linha : texto.split(u'\n', Qt::SkipEmptyParts))
        out(QStringLiteral("[Erro] ") + TextoErro(linha));
}

QString KorvuHost::Usage()
{
    return QStringLiteral(
        "uso: korvu-host [--db PASTA|postgresql://usuário@servidor/banco] [--yes|--no] [--empresa N] [--idioma 1|2|3] [--saida PASTA] <comando> ...\n"
        "       korvu-host --help\n"
        "  --db      a pasta do banco SQLite (padrão: korvu-data na pasta atual) ou o endereço de um servidor\n"
        "            PostgreSQL; sem --db vale a configuração KORVU_DB (a senha vem de ~/.pgpass ou PGPASSWORD)\n"
        "  --yes / --no  responde às perguntas de uma execução sem tela (padrão: --no)\n"
        "  --saida PASTA  pasta dos arquivos gravados, criada quando não existe (padrão: a pasta atual;\n"
        "            boleto e registro sem --saida guardam o PDF só na pasta privada dos boletos)\n"
        "comandos:\n"
        "  demo      cria ou renova o banco de demonstração e mostra a pasta\n"
        "  esquema   instala ou atualiza o esquema do módulo no banco (num servidor, antes do primeiro uso)\n"
        "  sessao    executa DBSync e mostra os parâmetros lidos pelo módulo e o idioma ativo\n"
        "  pagamentos  lista os pagamentos eletrônicos (número, banco, leiaute, data, situação, descrição)\n"
        "  novo-pagamento --banco N  novo pagamento eletrônico com os títulos a pagar em aberto do banco\n"
        "  remessa --pagamento N  gera o arquivo de remessa do pagamento N na pasta de --saida;\n"
        "            um pagamento já enviado só é enviado de novo com --yes\n"
        "  leiaute --banco N --leiaute L [--exportacao E]  muda o leiaute de pagamento do banco e a exportação que o grava\n"
        "  retorno --banco N --arquivo ARQUIVO [--processar]  lê o arquivo de retorno de pagamentos do banco e mostra a revisão;\n"
        "            com --processar, registra os resultados nos pagamentos\n"
        "  cobranca --retorno ARQUIVO  lê um retorno de cobrança (CNAB 240 ou 400) e grava o relatório em PDF na pasta de --saida\n"
        "  boletos --formulario F --titulos 901,902 [--primeiro N]  imprime os boletos no formulário pré-impresso do banco\n"
        "            (quenadi, banco_do_brasil, bradesco, credinosp, real) em PDF na pasta de --saida\n"
        "  duplicatas --formulario mulvarenta --notas 902,903 | --formulario dorvelina --titulos 901,902\n"
        "            imprime as duplicatas: Mulvarenta em arquivo da porta da impressora, Dorvelina em PDF, na pasta de --saida\n"
        "  titulos   lista os títulos a receber com banco (número, banco, vencimento, valor, cliente), separados por tabulação\n"
        "  boleto --titulo N[,N...] [--saida PASTA]  gera e grava o boleto do título pelo módulo e mostra o caminho de cada PDF\n"
        "  registro --titulo N [--justificativa TEXTO] [--saida PASTA]  registra o boleto do título no serviço de registro\n"
        "            pelo módulo e mostra o identificador, a situação e o caminho do PDF gravado\n"
        "sem comando: abre a janela com o menu dos trabalhos (quando há tela)");
}

// The caller passes an empty error string: its emptiness is what keeps the loop running and marks
// success. On failure the returned options are only partly filled, so the error has to be looked
// at before they are used.
KorvuHost::Options KorvuHost::ParseArguments(const QStringList& arguments, QString* error)
{
    Options o;
    // The weakest of three sources: KORVU_DB replaces it after the loop, and --db replaces both.
    o.dbFolder = QDir::current().filePath(QStringLiteral("korvu-data"));
    o.outputFolder = QDir::currentPath();
    QSet<QString> seen;
    // Only the first failure is kept, so a later check that fails as a consequence does not hide
    // the real cause.
    auto fail = [&](const QString& message) {
        if (error->isEmpty())
            *error = message;
    };
    // Moves the caller's index onto the value, so that the loop's own increment then steps past
    // it.
    auto needValue = [&](int& i, const QString& name) -> QString {
        if (i + 1 >= arguments.size()) {
            fail(QStringLiteral("A opção %1 precisa de um valor").arg(name));
            return QString();
        }
        return arguments[++i];
    };
    // Refuses a blank value too, such as one given as an empty quoted argument, but keeps the
    // first message when the value was missing altogether.
    auto folder = [&](int& i, const QString& name) -> QString {
        const QString value = needValue(i, name);
        if (error->isEmpty() && value.trimmed().isEmpty())
            fail(QStringLiteral("A opção %1 precisa de uma pasta").arg(name));
        return value;
    };
    // Each global option once; --yes and --no are one answer, given once.
    auto once = [&](const QString& name) {
        if (seen.contains(name))
            fail(QStringLiteral("A opção %1 foi informada mais de uma vez").arg(name));
        else if ((name == u"--yes" && seen.contains(QStringLiteral("--no"))) || (name == u"--no" && seen.contains(QStringLiteral("--yes"))))
            fail(QStringLiteral("As opções --yes e --no não podem ser usadas juntas"));
        seen.insert(name);
    };
    // Starts at 1 because the first argument is the program's own name, and stops at the first
    // error.
    for (int i = 1; i < arguments.size() && error->isEmpty(); ++i) {
        const QString& a = arguments[i];
        // The first bare word is the command and ends the global options. With "--db X remessa
        // --pagamento 5 --saida P", args becomes remessa, --pagamento, 5, while P goes to the
        // output folder. A --yes placed after the command is passed to the command and does not
        // set the global answer.
        if (!o.args.isEmpty()) {
            // After the command, --saida is still taken; the rest is the command's.
            if (a == u"--saida") {
                once(a);
                o.outputFolder = folder(i, a);
                o.outputGiven = true;
                continue;
            }
            o.args << a;
            continue;
        }
        if (a == u"--help" || a == u"-h") {
            // Help does not end the parse: what follows is still checked, so a wrong option after
            // --help is still reported.
            o.help = true;
            continue;
        }
        if (a.startsWith(QStringLiteral("--")))
            once(a);
        // A repeated or contradictory option stops here, before its branch below takes a value or
        // overwrites the earlier one.
        if (!error->isEmpty())
            break;
        if (a == u"--db") {
            o.dbFolder = folder(i, a);
        } else if (a == u"--saida") {
            o.outputFolder = folder(i, a);
            o.outputGiven = true;
        } else if (a == u"--yes") {
            o.yes = true;
        } else if (a == u"--no") {
            o.yes = false;
        } else if (a == u"--empresa") {
            const QString value = needValue(i, a);
            // The result of the check is passed on as it is: an empty message leaves the error
            // empty and the parse goes on.
            if (error->isEmpty())
                fail(TOpcoes::ErroInteiro(a, value, &o.empresa));
        } else if (a == u"--idioma") {
            const QString value = needValue(i, a);
            bool ok = false;
            const int idioma = value.trimmed().toInt(&ok);
            // The upper limit follows the list of languages the dispatcher knows, so a language
            // added there is accepted here; the text of the message lists its three by hand.
            const int count = int(TsiLangDispatcher::LangNames().size());
            if (error->isEmpty() && (!ok || idioma < 1 || idioma > count))
                fail(QStringLiteral("Valor inválido para a opção --idioma: \"%1\" (1 português, 2 espanhol, 3 inglês)").arg(value));
            else
                o.idioma = idioma;
        } else if (a == u"--usuario") {
            o.usuario = needValue(i, a);
            // Kept apart from the name because usuario has a default: without the flag,
            // OpenDatabase could not tell a user who was asked for from the default one.
            o.usuarioInformado = true;
            if (error->isEmpty() && o.usuario.trimmed().isEmpty())
                fail(QStringLiteral("A opção --usuario precisa de um valor"));
        } else if (a.startsWith(QStringLiteral("-"))) {
            fail(QStringLiteral("Opção desconhecida: %1").arg(a));
        } else {
            o.args << a;
        }
    }
    // Without --db the deployment's setting KORVU_DB names the database.
    if (!seen.contains(QStringLiteral("--db"))) {
        const QString configurado = DeploymentSetting(QStringLiteral("DB")).trimmed();
        if (!configurado.isEmpty())
            o.dbFolder = configurado;
    }
    // Runs last, so the default folder, the setting and --db all pass through it.
    o.dbFolder = suitedb::EnderecoCompleto(o.dbFolder);
    return o;
}

bool KorvuHost::NeedsGuiApplication(const Options& options)
{
    static const QSet<QString> headless = {QStringLiteral("sessao"), QStringLiteral("pagamentos"), QStringLiteral("titulos"),
                                           QStringLiteral("leiaute")};
    // No command means the window, so the answer is yes. A command outside the list also gets yes,
    // including one that Run will refuse as unknown.
    if (options.args.isEmpty() || !headless.contains(options.args.first()))
        return true;
    // A server's database gets no demo data by itself.
    return suitedb::AbreNovo(options.dbFolder);
}

QString KorvuHost::ModulePath()
{
    const QByteArray env = qgetenv("KORVU_MODULE");
    // A KORVU_MODULE that is set but empty counts as not set, and the module is then looked for
    // beside the program.
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libkorvu_fin.so"));
}

void KorvuHost::OpenDatabase()
{
    // Makes the call repeatable: commands may open the database themselves and then load the
    // module, which opens it too.
    if (handle_)
        return;
    // Asked before AbreBanco, because opening creates a missing database and the question would
    // then get another answer.
    const bool fresh = suitedb::AbreNovo(options_.dbFolder);
    // On a server the user is the login it authenticated; a --usuario that differs is refused.
    handle_ = suitedb::AbreBanco(options_.dbFolder, options_.usuarioInformado ? options_.usuario : QString());
    // Takes over the user the session really has, so that the USER NAME row written for the module
    // agrees with the connection.
    options_.usuario = suitedb::Session(handle_).usuario;
    // A fixed server clock (SYSDATE, the rows' stamps) for runs that must leave the same rows twice.
    const QDateTime agora = QDateTime::fromString(qEnvironmentVariable("KORVU_AGORA_SERVIDOR"), Qt::ISODate);
    // An unset variable or a text that is not an ISO date gives an invalid time and leaves the
    // normal clock. The clock is set before the demo data is loaded, so those rows are written
    // under it too.
    if (agora.isValid())
        handle_->SetClock([agora] { return agora; });
    if (fresh)
        suitedb::LoadDemo(handle_);
    database_ = std::make_unique<TDatabase>();
    // Queries find this connection by name; AbreBoletosNotaSaida has the same name as its default,
    // so the two must change together.
    database_->DatabaseName = QStringLiteral("KORVU_HOST");
    database_->SetHandle(handle_);
}

// Needs an open database, since it uses the component's name, and has to run before DBSync, which
// takes its parameters from these rows.
void KorvuHost::WriteSessionRows()
{
    const QList<QPair<QString, QString>> params = {
        // A server's address without its password: the module's parameters are listed and kept.
        {QStringLiteral("SERVER NAME"), options_.DatabaseName()},
        {QStringLiteral("USER NAME"), options_.usuario},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(options_.empresa)},
        {QStringLiteral("LANGUAGE"), QString::number(options_.idioma)},
    };
    TQuery q;
    q.DatabaseName = database_->DatabaseName;
    q.SetSQL({QStringLiteral("INSERT INTO KORVU.KORVU_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :C_VALUE, :N_VALUE)")});
    // Numbers the rows in list order: "*BDE*SERVER NAME" gets N_VALUE 1 and "*BDE*LANGUAGE" gets
    // 4. The *BDE* prefix is also what CmdSessao searches for.
    int n = 0;
    for (const auto& p : params) {
        q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("*BDE*") + p.first);
        q.ParamByName(QStringLiteral("C_VALUE")).SetAsString(p.second);
        q.ParamByName(QStringLiteral("N_VALUE")).SetAsInteger(++n);
        q.ExecSQL();
    }
}

void KorvuHost::LoadModule()
{
    // The module is loaded once per host; later calls, such as those from ResolveExport, return
    // here without writing the parameter rows again.
    if (moduleLoaded_)
        return;
    OpenDatabase();
    WriteSessionRows();
    PontoDePausa("KORVU_PAUSA_SESSAO", "gravado");
    module_.setFileName(ModulePath());
    if (!module_.load())
        throw Exception(QStringLiteral("Não foi possível carregar o módulo %1: %2").arg(module_.fileName(), module_.errorString()));
    // Set as soon as the library is in memory, before DBSync is looked up, so that UnloadModule
    // releases it even if the next step throws.
    moduleLoaded_ = true;
    const auto dbsync = reinterpret_cast<DBSyncFn>(module_.resolve("DBSync"));
    if (!dbsync)
        throw Exception(QStringLiteral("O módulo não exporta DBSync"));
    // The module works on the host's own engine, which is why the destructor unloads it before
    // closing the handle.
    dbsync(nullptr, handle_, nullptr);
}

QFunctionPointer KorvuHost::ResolveExport(const QString& name)
{
    LoadModule();
    // The pointer is only good while the module stays loaded; nothing obtained here may be called
    // after UnloadModule.
    return module_.resolve(name.toLatin1().constData());
}

void KorvuHost::UnloadModule()
{
    if (!moduleLoaded_)
        return;
    // LibExit is optional, unlike DBSync: a module without it is simply unloaded. It has to run
    // before unload, while its code is still in memory.
    if (const auto libExit = reinterpret_cast<LibExitFn>(module_.resolve("LibExit")))
        libExit();
    module_.unload();
    moduleLoaded_ = false;
}

int KorvuHost::Run(const QStringList& command)
{
    // An empty command gives an empty name, which matches nothing below and ends as an unknown
    // command with exit code 2.
    const QString name = command.value(0);
    // The options of the commands that read them loosely are checked here; remessa, leiaute and
    // retorno check their own.
    static const QHash<QString, QList<TOpcao>> opcoesDe = {
        {QStringLiteral("demo"), {}},
        {QStringLiteral("esquema"), {}},
        {QStringLiteral("sessao"), {}},
        {QStringLiteral("pagamentos"), {}},
        {QStringLiteral("titulos"), {}},
        {QStringLiteral("cobranca"), {{QStringLiteral("--retorno")}}},
        {QStringLiteral("boletos"), {{QStringLiteral("--formulario")}, {QStringLiteral("--titulos")}, {QStringLiteral("--primeiro"), TOpcao::Inteiro}}},
        {QStringLiteral("duplicatas"), {{QStringLiteral("--formulario")}, {QStringLiteral("--notas")}, {QStringLiteral("--titulos")}}},
    };
    // Commands that are not in the table pass straight through. A refused option returns 2 before
    // a folder is created or the database is opened.
    if (const auto it = opcoesDe.constFind(name); it != opcoesDe.constEnd()) {
        TOpcoes opcoes;
        if (!opcoes.Le(command.mid(1), *it)) {
            Erro(opcoes.Erro());
            return 2;
        }
    }
    // The output folder is made ready by one rule for every command that writes there, before the
    // command stores anything.
    if (const TUsoPastaSaida uso = UsoPastaSaida(name);
        uso == TUsoPastaSaida::AtualOuInformada || (uso == TUsoPastaSaida::SoInformada && options_.outputGiven)) {
        try {
            // The prepared path replaces the one given, so the command that runs next reads the
            // final folder from options(). A failure here returns 1, as opposed to the 2 of a
            // wrong command line.
            options_.outputFolder = PreparaPastaSaida(options_.outputFolder);
        } catch (const Exception& e) {
            Erro(e.Message);
            return 1;
        }
    }
    if (name == u"demo")
        return CmdDemo();
    if (name == u"esquema")
        return CmdEsquema();
    if (name == u"sessao")
        return CmdSessao();
    if (name == u"pagamentos")
        return CmdPagamentos(*this);
    if (name == u"remessa")
        return CmdRemessa(*this, command.mid(1));
    if (name == u"leiaute")
        return CmdLeiaute(*this, command.mid(1));
    if (name == u"novo-pagamento")
        return CmdNovoPagamento(*this, command.mid(1));
    if (name == u"retorno")
        return CmdRetorno(*this, command.mid(1));
    if (name == u"cobranca")
        return CmdCobranca(*this, command.mid(1));
    if (name == u"boletos")
        return CmdBoletos(*this, command.mid(1));
    if (name == u"duplicatas")
        return CmdDuplicatas(*this, command.mid(1));
    if (name == u"titulos")
        return CmdTitulos(*this);
    if (name == u"boleto")
        return CmdBoleto(*this, command.mid(1));
    if (name == u"registro")
        return CmdRegistro(*this, command.mid(1));
    out(QStringLiteral("Comando desconhecido: %1\n%2").arg(name, Usage()));
    return 2;
}

int KorvuHost::CmdDemo()
{
    OpenDatabase();
    // For a new database OpenDatabase has already loaded the data; this call is what renews a
    // database that existed before.
    suitedb::LoadDemo(handle_);
    out(QStringLiteral("Banco de demonstração: %1").arg(options_.DatabaseName()));
    return 0;
}

int KorvuHost::CmdEsquema()
{
    // Works from the address alone, without OpenDatabase, so the schema can be installed on a
    // server before its first use. The handle stays null.
    for (const QString& linha : suitedb::InstalaEsquema(options_.dbFolder, options_.usuarioInformado ? options_.usuario : QString()))
        out(linha);
    return 0;
}

int KorvuHost::CmdSessao()
{
    LoadModule();
    // What DBSync took, as the module reports it through its diagnostic export.
    using EstadoSessaoFn = void (*)(void*, void*, void*);
    // The export fills a QStringList and an int through untyped pointers, so the compiler cannot
    // check the match: the order and types here have to be the ones the module writes to, and both
    // sides must use the same Qt.
    const auto estado = reinterpret_cast<EstadoSessaoFn>(module_.resolve("korvu_estado_sessao"));
    if (!estado)
        throw Exception(QStringLiteral("O módulo não exporta korvu_estado_sessao"));
    QStringList params;
    int idioma = 0;
    estado(&params, &idioma, nullptr);
    out(QStringLiteral("Parâmetros lidos pelo módulo (%1):").arg(params.size()));
    for (const QString& line : params)
        out(QStringLiteral("  ") + line);
    // Languages count from 1 and the list from 0, so language 2 reads entry 1; a number outside
    // the list prints an empty name.
    out(QStringLiteral("Idioma ativo: %1 (%2)").arg(idioma).arg(TsiLangDispatcher::LangNames().value(idioma - 1)));
    TQuery q;
    q.DatabaseName = database_->DatabaseName;
    // Counted after DBSync has run: WriteSessionRows added four such rows, and the figure shows
    // how many are still in the table.
    q.SetSQL({QStringLiteral("SELECT COUNT(*) N FROM KORVU.KORVU_SESSION WHERE NAME LIKE '*BDE*%'")});
    q.Open();
    out(QStringLiteral("Linhas *BDE* restantes na tabela de sessão: %1").arg(q.FieldByName(QStringLiteral("N")).AsInteger()));
    return 0;
}

QString KorvuHost::Options::DatabaseName() const { return suitedb::EnderecoParaMostrar(dbFolder); }
