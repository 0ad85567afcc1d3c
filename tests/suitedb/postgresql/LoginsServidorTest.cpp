#include "support/postgresql/BancoPostgresTeste.h"

#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TQuery.h"
#include "suitedb/Session.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "suitedb/postgresql/EsquemaPostgres.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A finance team on one server: each clerk logs in as themselves (a login in korvu_operador), the
// administrator as a login in korvu_administrador; the module's user is the login.

namespace {

QVariant valorLogin(TEngine* m, const QString& sql)
{
    auto st = m->Prepare(sql);
    return st->Step() ? st->Value(0) : QVariant();
}

// A statement through the module's data layer on that session, as a form runs it; the server's
// text when it is refused ("" when it ran).
QString recusa(TEngine* motor, const QString& sql)
{
    TDatabase db;
    db.DatabaseName = QStringLiteral("Logins_Servidor");
    db.SetHandle(motor);
    try {
        TQuery::Executa(sql, {}, db.DatabaseName);
    } catch (const EDatabaseError& e) {
        return e.Message;
    }
    return QString();
}

// The same run by the engine as it stands (what a clerk's own SQL tool would send).
QString recusaNoMotor(TEngine* motor, const QString& sql)
{
    try {
        motor->Execute(sql);
    } catch (const EDatabaseError& e) {
        return e.Message;
    }
    return QString();
}

struct TSessao {
    TEngine* motor = nullptr;
    ~TSessao() { suitedb::Close(motor); }
};

class LoginsServidor : public ::testing::Test {
protected:
    BancoPostgresTeste banco;
    // The rights tables as the administrator keeps them: the users, then their rights.
    const QString ana = banco.ConexaoComo(QStringLiteral("ana"), QLatin1String(suitedb::postgresql::kPapelOperador));
    const QString bruno = banco.ConexaoComo(QStringLiteral("bruno"), QLatin1String(suitedb::postgresql::kPapelOperador));
    const QString chefe = banco.ConexaoComo(QStringLiteral("chefe"), QLatin1String(suitedb::postgresql::kPapelAdministrador));
};

TEST_F(LoginsServidor, AClerkCannotWriteTheRightsNorClaimAnotherUserTheAdministratorCan)
{
    // The administrator registers the two clerks and gives one of them a right: rows of the
    // rights tables, written by that login.
    TSessao administrador{suitedb::postgresql::AbreServidor(chefe)};
    EXPECT_EQ(suitedb::Session(administrador.motor).usuario, QStringLiteral("CHEFE"));
    for (const QString& sql : {
             QStringLiteral("INSERT INTO KORVU.USUARIO (CODIGO_USUARIO, NOME_USUARIO) VALUES (71, 'ANA')"),
             QStringLiteral("INSERT INTO KORVU.USUARIO (CODIGO_USUARIO, NOME_USUARIO) VALUES (72, 'BRUNO')"),
             QStringLiteral("INSERT INTO KORVU.DIREITO_FORMULARIO (NOME_USUARIO, FORMULARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                            " VALUES ('ANA', 'F_TITULO_RECEBER', 1, 0, 0)"),
             QStringLiteral("INSERT INTO KORVU.PERMISSAO_ACAO (NOME_USUARIO, FORMULARIO, ACAO) VALUES ('BRUNO', 'F_TITULO_RECEBER', 'print')"),
             QStringLiteral("UPDATE KORVU.PERMISSAO_ACAO SET ACAO = 'print' WHERE NOME_USUARIO = 'BRUNO'"),
         })
        EXPECT_EQ(recusa(administrador.motor, sql), QString()) << sql.toStdString();

    // Each clerk is their login: user, code and rights are theirs.
    TSessao sessaoAna{suitedb::postgresql::AbreServidor(ana)};
    TSessao sessaoBruno{suitedb::postgresql::AbreServidor(bruno, QStringLiteral("Bruno"))};
    EXPECT_EQ(valorLogin(sessaoAna.motor, QStringLiteral("SELECT ora.korvu_user()")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(valorLogin(sessaoBruno.motor, QStringLiteral("SELECT ora.korvu_user()")).toString(), QStringLiteral("BRUNO"));
    EXPECT_EQ(suitedb::Session(sessaoAna.motor).codigoUsuario, 71);
    EXPECT_EQ(suitedb::Session(sessaoBruno.motor).codigoUsuario, 72);
    for (TEngine* m : {sessaoAna.motor, sessaoBruno.motor})
        valorLogin(m, QStringLiteral("SELECT pkg_korvu.set_formulario('F_TITULO_RECEBER')"));
    EXPECT_EQ(valorLogin(sessaoAna.motor, QStringLiteral("SELECT pkg_korvu.get_no_insert()")).toInt(), 1);
    EXPECT_NE(valorLogin(sessaoBruno.motor, QStringLiteral("SELECT pkg_korvu.get_no_insert()")).toInt(), 1);
    EXPECT_EQ(valorLogin(sessaoBruno.motor, QStringLiteral("SELECT pkg_korvu.verifica_permissao_acao('print', 'F_TITULO_RECEBER')")).toInt(), 1);
    EXPECT_EQ(valorLogin(sessaoAna.motor, QStringLiteral("SELECT pkg_korvu.verifica_permissao_acao('print', 'F_TITULO_RECEBER')")).toInt(), 0);

    // A clerk's login writes no right: not their own, not another's, not a new user.
    struct TEscrita {
        const char* oQue;
        const char* sql;
    };
    const TEscrita escritas[] = {
        {"tirar a própria restrição", "UPDATE KORVU.DIREITO_FORMULARIO SET NO_INSERT = 0 WHERE NOME_USUARIO = 'ANA'"},
        {"apagar a restrição", "DELETE FROM KORVU.DIREITO_FORMULARIO WHERE NOME_USUARIO = 'ANA'"},
        {"dar-se uma ação", "INSERT INTO KORVU.PERMISSAO_ACAO (NOME_USUARIO, FORMULARIO, ACAO) VALUES ('ANA', '*', '*')"},
        {"tirar a ação de outro", "DELETE FROM KORVU.PERMISSAO_ACAO WHERE NOME_USUARIO = 'BRUNO'"},
        {"cadastrar um usuário", "INSERT INTO KORVU.USUARIO (CODIGO_USUARIO, NOME_USUARIO) VALUES (73, 'CARLA')"},
        {"mudar o código de outro", "UPDATE KORVU.USUARIO SET CODIGO_USUARIO = 71 WHERE NOME_USUARIO = 'BRUNO'"},
        {"dar-se uma empresa", "INSERT INTO KORVU.USUARIO_EMPRESA (NOME_USUARIO, CODIGO_EMPRESA) VALUES ('ANA', 9)"},
        {"dar-se um tipo de baixa", "INSERT INTO KORVU_FIN.PERMISSAO_TIPO_BAIXA (NOME_USUARIO, CODIGO_TIPO_BAIXA) VALUES ('ANA', 1)"},
    };
    for (const TEscrita& e : escritas) {
        SCOPED_TRACE(e.oQue);
        const QString texto = recusa(sessaoAna.motor, QString::fromUtf8(e.sql));
        EXPECT_FALSE(texto.isEmpty()) << "a clerk wrote a right";
    }
    EXPECT_EQ(valorLogin(administrador.motor, QStringLiteral("SELECT count(*) FROM korvu.direito_formulario WHERE nome_usuario = 'ANA' AND no_insert = 1")).toInt(), 1);
    EXPECT_EQ(valorLogin(administrador.motor, QStringLiteral("SELECT count(*) FROM korvu.permissao_acao")).toInt(), 1);
    EXPECT_EQ(valorLogin(administrador.motor, QStringLiteral("SELECT string_agg(nome_usuario || '=' || codigo_usuario, ',' ORDER BY codigo_usuario)"
                                                        " FROM korvu.usuario WHERE codigo_usuario > 70")).toString(),
              QStringLiteral("ANA=71,BRUNO=72"));

    // ... and claims no other user: named apart from the login, the connection is refused.
    try {
        suitedb::Close(suitedb::postgresql::AbreServidor(ana, QStringLiteral("BRUNO")));
        ADD_FAILURE() << "ana opened a session as bruno";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("O usuário BRUNO não é o usuário com que o servidor"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("(ANA)"))) << e.Message.toStdString();
    }
    // Not by the settings a session could set, nor by taking another login's role.
    valorLogin(sessaoAna.motor, QStringLiteral("SELECT set_config('korvu.usuario', 'BRUNO', false)"));
    EXPECT_EQ(valorLogin(sessaoAna.motor, QStringLiteral("SELECT ora.korvu_user()")).toString(), QStringLiteral("ANA"));
    EXPECT_FALSE(recusaNoMotor(sessaoAna.motor, QStringLiteral("SET ROLE bruno")).isEmpty());
    EXPECT_FALSE(recusaNoMotor(sessaoAna.motor, QStringLiteral("SET ROLE korvu_administrador")).isEmpty());
    EXPECT_FALSE(recusaNoMotor(sessaoAna.motor, QStringLiteral("UPDATE korvu.direito_formulario SET no_insert = 0")).isEmpty());

    // A clerk's own work goes on: key lists, the company, the suite's rows.
    EXPECT_EQ(recusa(sessaoAna.motor, QStringLiteral("INSERT INTO KORVU.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2401)")), QString());
    valorLogin(sessaoAna.motor, QStringLiteral("SELECT pkg_korvu.set_empresa(2)"));
    EXPECT_EQ(valorLogin(sessaoAna.motor, QStringLiteral("SELECT pkg_korvu.get_empresa()")).toInt(), 2);
    EXPECT_EQ(valorLogin(sessaoBruno.motor, QStringLiteral("SELECT pkg_korvu.get_empresa()")).toInt(), 1);
    EXPECT_EQ(recusa(sessaoAna.motor, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET OBSERVACAO = OBSERVACAO WHERE 1 = 0")), QString());
    // The sessions' own tables are reached only through their views.
    EXPECT_FALSE(recusa(sessaoAna.motor, QStringLiteral("SELECT COUNT(*) FROM korvu_sessao.clausula_in")).isEmpty());
}

// The users of the server are their logins also when the host names one: korvu-host's
// --usuario goes to the same check (suitedb::postgresql::AbreServidor).
TEST_F(LoginsServidor, TheUserGivenMustBeTheLogin)
{
    TSessao mesmo{suitedb::postgresql::AbreServidor(ana, QStringLiteral(" ana "))};
    EXPECT_EQ(suitedb::Session(mesmo.motor).usuario, QStringLiteral("ANA"));
    EXPECT_THROW(suitedb::Close(suitedb::postgresql::AbreServidor(chefe, QStringLiteral("ANA"))), Exception);
}

}  // namespace
