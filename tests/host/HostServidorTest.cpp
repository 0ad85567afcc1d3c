// korvu-host pointed at a PostgreSQL server of the run: the schema command, the messages of a
// database it cannot use, the setting KORVU_DB, and the demo on the server.
#include "support/ProgramaTeste.h"
#include "support/postgresql/BancoPostgresTeste.h"

#include "suitedb/SuiteDatabase.h"

#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The test database's libpq text as the address a user gives korvu-host.
QString UrlDe(const QString& conexao)
{
    QMap<QString, QString> p;
    for (const QString& par : conexao.split(u' ', Qt::SkipEmptyParts))
        p.insert(par.section(u'=', 0, 0), par.section(u'=', 1));
    return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4")
        .arg(p.value(QStringLiteral("user")), p.value(QStringLiteral("dbname")), p.value(QStringLiteral("host")), p.value(QStringLiteral("port")));
}

SaidaPrograma Host(const QStringList& args, const QMap<QString, QString>& ambiente = {})
{
    ProgramaTeste p;
    p.Programa = QStringLiteral(KORVU_BINARY_DIR "/bin/korvu-host");
    p.Ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.Ambiente.remove(QStringLiteral("KORVU_DB"));
    for (auto it = ambiente.constBegin(); it != ambiente.constEnd(); ++it)
        p.Ambiente.insert(it.key(), it.value());
    p.LimiteMs = 120000;
    return p.Roda(args);
}

std::string Texto(const SaidaPrograma& s) { return (s.linhas.join(u'\n') + u'\n' + s.erros).toStdString(); }

TEST(HostServidor, TheSchemaCommandInstallsTheSchemaOnceAndTheHostThenOpensTheServer)
{
    BancoPostgresTeste banco(BancoPostgresTeste::Origem::Vazio);
    const QString url = UrlDe(banco.Conexao());

    // Without the schema nothing is changed, and the user is told the command that installs it.
    SaidaPrograma s = Host({QStringLiteral("--db"), url, QStringLiteral("pagamentos")});
    EXPECT_EQ(s.rc, 1) << Texto(s);
    EXPECT_EQ(s.linhas.value(0), QStringLiteral("[Erro] O banco de dados no servidor %1 não tem o esquema do módulo. Nada foi alterado;"
                                                " instale-o com: korvu-host --db %1 esquema")
                                     .arg(url))
        << Texto(s);

    s = Host({QStringLiteral("--db"), url, QStringLiteral("esquema")});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    EXPECT_EQ(s.linhas.value(0), QStringLiteral("Esquema do módulo instalado no servidor %1: versão %2").arg(url).arg(suitedb::SchemaVersion));
    s = Host({QStringLiteral("--db"), url, QStringLiteral("esquema")});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    EXPECT_EQ(s.linhas.value(0), QStringLiteral("Esquema do módulo no servidor %1 conferido: versão %2").arg(url).arg(suitedb::SchemaVersion));

    // The schema holds no demo data: the list of payments is empty, not an error.
    s = Host({QStringLiteral("--db"), url, QStringLiteral("pagamentos")});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    EXPECT_TRUE(s.linhas.isEmpty()) << Texto(s);
}

TEST(HostServidor, AnOlderSchemaIsBroughtUpToDateAndANewerOneIsLeftAlone)
{
    BancoPostgresTeste banco;
    const QString url = UrlDe(banco.Conexao());
    ConexaoPostgresTeste(banco.Conexao()).Exec(QStringLiteral("UPDATE korvu.schema_version SET versao = 30"));
    SaidaPrograma s = Host({QStringLiteral("--db"), url, QStringLiteral("pagamentos")});
    EXPECT_EQ(s.rc, 1) << Texto(s);
    EXPECT_EQ(s.linhas.value(0), QStringLiteral("[Erro] O banco de dados no servidor %1 é da versão 30 do esquema; este programa usa a"
                                                " versão %2. Nada foi alterado; atualize-o com: korvu-host --db %1 esquema")
                                     .arg(url)
                                     .arg(suitedb::SchemaVersion))
        << Texto(s);
    s = Host({QStringLiteral("--db"), url, QStringLiteral("esquema")});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    EXPECT_EQ(s.linhas.value(0),
              QStringLiteral("Esquema do módulo no servidor %1 atualizado da versão 30 para a %2").arg(url).arg(suitedb::SchemaVersion));

    const QString mais = QString::number(suitedb::SchemaVersion + 1);
    ConexaoPostgresTeste(banco.Conexao()).Exec(QStringLiteral("UPDATE korvu.schema_version SET versao = ") + mais);
    for (const QString& comando : {QStringLiteral("pagamentos"), QStringLiteral("esquema")}) {
        SCOPED_TRACE(comando.toStdString());
        s = Host({QStringLiteral("--db"), url, comando});
        EXPECT_EQ(s.rc, 1) << Texto(s);
        EXPECT_EQ(s.linhas.value(0), QStringLiteral("[Erro] O banco de dados no servidor %1 é da versão %2 do esquema, mais nova que a versão"
                                                    " %3 que este programa conhece. Nada foi alterado; use a versão do programa que o atualizou.")
                                         .arg(url, mais)
                                         .arg(suitedb::SchemaVersion))
            << Texto(s);
    }
    EXPECT_EQ(ConexaoPostgresTeste(banco.Conexao()).Valor(QStringLiteral("SELECT versao FROM korvu.schema_version")), mais);
}

// A database made before a column was widened gets the wider type from the schema command, which
// says so; one whose column is wider than the schema's is refused and left as it was.
TEST(HostServidor, TheSchemaCommandWidensAnOlderColumnAndRefusesToNarrowOne)
{
    BancoPostgresTeste banco;
    const QString url = UrlDe(banco.Conexao());
    ConexaoPostgresTeste(banco.Conexao()).Exec(QStringLiteral("ALTER TABLE korvu_fin.titulo_receber ALTER COLUMN mora_diaria TYPE numeric(15,2)"));
    SaidaPrograma s = Host({QStringLiteral("--db"), url, QStringLiteral("esquema")});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    EXPECT_EQ(s.linhas, (QStringList{QStringLiteral("Esquema do módulo no servidor %1 conferido: versão %2").arg(url).arg(suitedb::SchemaVersion),
                                     QStringLiteral("Coluna alargada: KORVU_FIN.TITULO_RECEBER.MORA_DIARIA: NUMERIC(15,2) -> NUMERIC(15,4)")}))
        << Texto(s);

    ConexaoPostgresTeste(banco.Conexao()).Exec(QStringLiteral("ALTER TABLE korvu_fin.titulo_receber ALTER COLUMN mora_diaria TYPE numeric(15,6)"));
    s = Host({QStringLiteral("--db"), url, QStringLiteral("esquema")});
    EXPECT_EQ(s.rc, 1) << Texto(s);
    EXPECT_EQ(s.linhas.value(0), QStringLiteral("[Erro] O esquema do módulo não pode ser aplicado ao banco de dados no servidor %1 sem perder"
                                                " dados; nada foi alterado: KORVU_FIN.TITULO_RECEBER.MORA_DIARIA passaria de NUMERIC(15,6)"
                                                " para NUMERIC(15,4) e os valores perderiam casas decimais (de 6 para 4).")
                                     .arg(url))
        << Texto(s);
    EXPECT_EQ(ConexaoPostgresTeste(banco.Conexao())
                  .Valor(QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute"
                                        " WHERE attrelid = 'korvu_fin.titulo_receber'::regclass AND attname = 'mora_diaria'")),
              QStringLiteral("numeric(15,6)"));
}

// An address the host cannot use is told in Portuguese, with what went wrong, and the password in
// it is never printed.
TEST(HostServidor, AnAddressThatCannotBeUsedIsToldWithoutItsPassword)
{
    const QString semServidor = QStringLiteral("/tmp/korvu-sem-servidor-%1").arg(QCoreApplication::applicationPid());
    struct TCaso {
        const char* nome;
        QString url;
        QString causa;
    };
    const TCaso casos[] = {
        {"malformed", QStringLiteral("postgresql://korvu:Segr3do-Xyz@[::1/suite"),
         QStringLiteral("o endereço do banco de dados não é válido (postgresql://usuário@servidor:porta/banco)")},
        {"bad port", QStringLiteral("postgresql://korvu:Segr3do-Xyz@localhost:porta/suite"),
         QStringLiteral("o endereço do banco de dados não é válido (postgresql://usuário@servidor:porta/banco)")},
        {"nobody listens", QStringLiteral("postgresql://korvu:Segr3do-Xyz@/suite?host=") + semServidor,
         QStringLiteral("o servidor não responde nesse endereço")},
        {"password in the query", QStringLiteral("postgresql://korvu@/suite?password=Segr3do-Xyz&host=") + semServidor,
         QStringLiteral("o servidor não responde nesse endereço")},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        const SaidaPrograma s = Host({QStringLiteral("--db"), c.url, QStringLiteral("pagamentos")});
        EXPECT_EQ(s.rc, 1) << Texto(s);
        const QString primeira = s.linhas.value(0);
        EXPECT_TRUE(primeira.startsWith(QStringLiteral("[Erro] Não foi possível abrir o banco de dados no servidor: ") + c.causa)) << Texto(s);
        EXPECT_FALSE(QString::fromStdString(Texto(s)).contains(QStringLiteral("Segr3do"))) << Texto(s);
    }
    // The server's own refusal, from the run's server: a database it does not have.
    QString conexao = BancoPostgresTeste::ConexaoServidor();
    conexao.replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=korvu_nao_existe"));
    const QString url = UrlDe(conexao).replace(QStringLiteral("postgresql://korvu@"), QStringLiteral("postgresql://korvu:Segr3do-Xyz@"));
    const SaidaPrograma s = Host({QStringLiteral("--db"), url, QStringLiteral("pagamentos")});
    EXPECT_EQ(s.rc, 1) << Texto(s);
    EXPECT_TRUE(s.linhas.value(0).startsWith(
        QStringLiteral("[Erro] Não foi possível abrir o banco de dados no servidor: o banco de dados não existe no servidor (%1)")
            .arg(UrlDe(conexao))))
        << Texto(s);
    EXPECT_FALSE(QString::fromStdString(Texto(s)).contains(QStringLiteral("Segr3do"))) << Texto(s);
}

// The demo on a server, through the setting KORVU_DB as through --db; --db wins over the setting.
TEST(HostServidor, TheDemoIsMadeOnTheServerNamedByTheSetting)
{
    BancoPostgresTeste banco;
    const QString url = UrlDe(banco.Conexao());
    SaidaPrograma s = Host({QStringLiteral("demo")}, {{QStringLiteral("KORVU_DB"), url}});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    EXPECT_EQ(s.linhas.value(0), QStringLiteral("Banco de demonstração: ") + url) << Texto(s);
    // Running it again refreshes the same rows.
    s = Host({QStringLiteral("--db"), url, QStringLiteral("demo")});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    ConexaoPostgresTeste servidor(banco.Conexao());
    EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT COUNT(*) FROM korvu_fin.pagamento_eletronico WHERE sequencial_pagamento = 1")), u"1");
    EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT nome_usuario FROM korvu.usuario WHERE codigo_usuario = 2")), u"FINANCEIRO");

    s = Host({QStringLiteral("pagamentos")}, {{QStringLiteral("KORVU_DB"), url}});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    ASSERT_FALSE(s.linhas.isEmpty()) << Texto(s);
    EXPECT_TRUE(s.linhas.value(0).startsWith(QStringLiteral("1\t237\t"))) << Texto(s);

    // A --db folder is SQLite's, whatever the setting says.
    QTemporaryDir pasta;
    s = Host({QStringLiteral("--db"), pasta.filePath(QStringLiteral("db")), QStringLiteral("demo")}, {{QStringLiteral("KORVU_DB"), url}});
    EXPECT_EQ(s.rc, 0) << Texto(s);
    EXPECT_EQ(s.linhas.value(0), QStringLiteral("Banco de demonstração: ") + pasta.filePath(QStringLiteral("db"))) << Texto(s);
    EXPECT_TRUE(suitedb::Exists(pasta.filePath(QStringLiteral("db"))));
}

}  // namespace
