/*
 * Checks the database routines the suite calls by their Oracle package names, by running
 * statements and comparing the values or error texts that come back. Most calls go through TQuery
 * in Oracle syntax; where a second session or a raw handle is needed, suitedb::QueryValue calls
 * the underlying korvu_ functions directly. The queries name no connection of their own, so a test
 * builds its TestDatabase before the first one. Package state such as the current company or form
 * lives in the connection, which is why a value set by one TQuery can be read by another.
 */
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"
#include "support/TestDatabase.h"
#include "platform/data/TEngine.h"

#include <gtest/gtest.h>

namespace {

// Returns the first column of the row the query opens on, so callers pass statements that yield a
// single value. An error raised by Open passes through to the caller, which the unknown sequence
// check relies on.
QVariant select(const QString& sql)
{
    TQuery q;
    q.SetSQLText(sql);
    q.Open();
    return q.Fields(0)->Value();
}

}  // namespace

TEST(Packages, CurrentCompanyIsKeptPerConnection)
{
    TestDatabase a;
    TQuery set;
    set.SetSQLText(QStringLiteral("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;"));
    set.ParamByName(QStringLiteral("empresa")).SetAsFloat(7);
    set.ExecSQL();
    EXPECT_EQ(select(QStringLiteral("select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual")).toInt(), 7);
    // A second connection to the same folder, where nobody has set a company. It must answer 1 and
    // not the 7 set above; otherwise one workstation would switch the company of another.
    TEngine* other = suitedb::Open(a.Folder());
    EXPECT_EQ(suitedb::QueryValue(other, QStringLiteral("SELECT korvu_pkg_korvu_get_empresa()")).toInt(), 1);
    suitedb::Close(other);
}

TEST(Packages, SequencesGiveNextAndCurrentValues)
{
    TestDatabase db;
    // VALOR holds the last number handed out, not the next one: with 41 stored, the first NEXTVAL
    // gives 42.
    db.Exec(QStringLiteral("INSERT INTO KORVU.SEQUENCIA (NOME, VALOR) VALUES ('SQ_TESTE', 41)"));
    EXPECT_EQ(select(QStringLiteral("SELECT SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL")).toInt(), 42);
    // The schema prefix does not select another counter. The qualified name continues the same
    // sequence, from 42 to 43.
    EXPECT_EQ(select(QStringLiteral("SELECT KORVU_FIN.SQ_TESTE.NEXTVAL FROM DUAL")).toInt(), 43);
    // CURRVAL repeats the last number without advancing the sequence.
    EXPECT_EQ(select(QStringLiteral("SELECT SQ_TESTE.CURRVAL FROM DUAL")).toInt(), 43);
    // An unknown sequence is an error; it is not created on first use, so a misspelt name cannot
    // start numbering from scratch.
    EXPECT_THROW(select(QStringLiteral("SELECT SQ_NAO_HA.NEXTVAL FROM DUAL")), EDatabaseError);
}

TEST(Packages, ErrorWordingTable)
{
    TestDatabase db;
    struct Row { const char* raw; const char* user; };
    // Pairs of engine message and the text the user must see. A unique key keeps its qualified
    // name (T.CHAVE), a required field loses its table (T_ITEM.DESCRICAO becomes DESCRICAO), an
    // ORA-20001 prefix is cut off, and a text that matches nothing comes back unchanged.
    const Row rows[] = {
        {"UNIQUE constraint failed: T.CHAVE", "Registro já cadastrado! Já existe um registro com esta mesma chave (T.CHAVE)."},
        {"NOT NULL constraint failed: T_ITEM.DESCRICAO", "O campo DESCRICAO é de preenchimento obrigatório!"},
        {"FOREIGN KEY constraint failed",
         "Este registro não pode ser excluído ou alterado, pois existem outros registros vinculados a ele!"},
        {"ORA-20001: Título já baixado!", "Título já baixado!"},
        {"database is locked", "O registro está bloqueado por outro usuário. Tente novamente em alguns instantes."},
        {"file is not a database", "O arquivo do banco de dados não é um banco de dados válido: está corrompido ou foi trocado"
                                   " por outro arquivo. Restaure a última cópia de segurança da pasta do banco de dados."},
        {"database disk image is malformed", "O banco de dados está corrompido. Não grave mais nada nele e restaure a última cópia"
                                              " de segurança da pasta do banco de dados."},
        {"attempt to write a readonly database", "O banco de dados está somente para leitura: verifique a permissão de gravação"
                                                  " dos arquivos e da pasta do banco de dados."},
        {"database or disk is full", "O disco do banco de dados está cheio: libere espaço e tente novamente. Nada foi gravado."},
        {"no such column: X.NADA", "A coluna X.NADA não existe no banco de dados!"},
        {"algo que ninguém previu", "algo que ninguém previu"},
        // What the job was doing stays; a technical text before the engine's words does not.
        {"Não foi possível obter o próximo valor da sequência SQ_X: database is locked",
         "Não foi possível obter o próximo valor da sequência SQ_X: O registro está bloqueado por outro usuário."
         " Tente novamente em alguns instantes."},
        {"erro interno database is locked", "O registro está bloqueado por outro usuário. Tente novamente em alguns instantes."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.raw);
        TQuery q;
        q.SetSQLText(QStringLiteral("select korvu.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // The raw message is bound as a parameter, so its quotes and colons need no escaping. Both
        // columns of the table are read as UTF-8 because of the accented letters.
        q.ParamByName(QStringLiteral("1")).SetAsString(QString::fromUtf8(r.raw));
        q.Open();
        EXPECT_EQ(q.FieldByName(QStringLiteral("mensagem")).AsString(), QString::fromUtf8(r.user));
    }
}

TEST(Packages, RightsAndRoleCheckTheSessionUser)
{
    TestDatabase db;
    EXPECT_EQ(select(QStringLiteral("SELECT KORVU.PKG_KORVU.VERIFICA_PERMISSAO_ACAO('print', 'TF_QUALQUER') FROM DUAL")).toInt(), 1);
    // Opens a session under another user. The name is given in lower case and reported in upper
    // case, and the rights below are those of this user: print is granted, delete is refused.
    TEngine* maria = suitedb::Open(db.Folder(), QStringLiteral("financeiro"));
    EXPECT_EQ(suitedb::QueryValue(maria, QStringLiteral("SELECT korvu_user()")).toString(), QStringLiteral("FINANCEIRO"));
    EXPECT_EQ(suitedb::QueryValue(maria, QStringLiteral("SELECT korvu_uid()")).toInt(), 2);
    EXPECT_EQ(suitedb::QueryValue(maria, QStringLiteral("SELECT korvu_pkg_korvu_verifica_permissao_acao('print', 'X')")).toInt(), 1);
    EXPECT_EQ(suitedb::QueryValue(maria, QStringLiteral("SELECT korvu_pkg_korvu_verifica_permissao_acao('delete', 'X')")).toInt(), 0);
    suitedb::Close(maria);

    // The role password has to be in the settings before LoadDemo runs. It is emptied again
    // straight afterwards, so the role check that follows cannot be reading it from the setting.
    SetDeploymentSetting(QStringLiteral("ROLE_PASSWORD"), QStringLiteral("segredo-de-teste"));
    suitedb::LoadDemo(db.Handle());
    SetDeploymentSetting(QStringLiteral("ROLE_PASSWORD"), QString());
    EXPECT_NO_THROW(suitedb::QueryValue(db.Handle(), QStringLiteral("SELECT korvu_set_role('KORVU_USER', 'segredo-de-teste')")));
    // The message itself is examined, so a plain check that something was thrown would not be
    // enough: it must begin with the Oracle code callers may look for, and must not repeat the
    // password that was typed.
    try {
        suitedb::QueryValue(db.Handle(), QStringLiteral("SELECT korvu_set_role('KORVU_USER', 'errada')"));
        FAIL() << "wrong password taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("ORA-01979"))) << e.Message.toStdString();
        EXPECT_FALSE(e.Message.contains(QStringLiteral("errada")));
    }
}

TEST(Packages, PayableReleaseAndReceivableNumber)
{
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.LIBERACAO_VENCIMENTO_PAGAR VALUES (1, 55, 'NF123', 'KORVU', '2026-12-20')"));
    // The release was stored for KORVU and is asked for as korvu, so the user name matches without
    // regard to case.
    EXPECT_EQ(select(QStringLiteral("select korvu_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(1, 55, 'NF123', 'korvu', '2026-12-20') liberacao from korvu.dual")).toInt(), 1);
    // The due date is part of the match: one day later, with all else equal, there is no release.
    EXPECT_EQ(select(QStringLiteral("select korvu_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(1, 55, 'NF123', 'korvu', '2026-12-21') liberacao from korvu.dual")).toInt(), 0);
    // The instalment 2 is written with the mask '00' as 02, then joined to the title number by the
    // given separator.
    EXPECT_EQ(select(QStringLiteral("select korvu_fin.pkg_titulo_receber.formatanumerotituloreceber(1, '123', 2, '/', '00') retorno from korvu.config_korvu")).toString(),
              QStringLiteral("123/02"));
}

TEST(Packages, FormRightsDenyOnlyWithOne)
{
    TestDatabase db;
    // Three levels for the lookup, from the user's own row, through '*' for the form, to '*' for
    // both. The values differ between the rows so that the result shows which one was used, and
    // whether columns of two rows were mixed.
    db.Exec(QStringLiteral("INSERT INTO KORVU.DIREITO_FORMULARIO (NOME_USUARIO, FORMULARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES"
                           " ('KORVU', 'F_Fornecedor', 1, 2, NULL),"
                           " ('*', 'F_Fornecedor', 1, 1, 1),"
                           " ('*', '*', 0, 0, 1)"));
    // Joins the three flags as insert/update/delete. NVL turns a null flag into 0, so the user's
    // row 1, 2, NULL reads 1/2/0; a 1 in the last place would mean the '*' row had filled the gap.
    const QString direitos = QStringLiteral(
        "SELECT NVL(korvu.pkg_korvu.get_NO_INSERT,0) || '/' || NVL(korvu.pkg_korvu.get_NO_UPDATE,0) || '/' ||"
        " NVL(korvu.pkg_korvu.get_NO_DELETE,0) from DUAL");
    const struct {
        const char* formulario;
        const char* esperado;
    } casos[] = {
        {"F_Fornecedor", "1/2/0"},  // the user's own row wins; null stays null (allowed)
        {"f_fornecedor", "1/2/0"},  // form names match without regard to case
        {"F_Banco", "0/0/1"},       // only the '*' row applies
        {"", "0/0/1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formulario);
        TQuery set;
        // The get_NO_ functions take no form argument: they answer for the form last set on the
        // connection, so this has to run before the select.
        set.SetSQLText(QStringLiteral("BEGIN korvu.pkg_korvu.set_formulario(:formulario); END;"));
        set.ParamByName(QStringLiteral("formulario")).SetAsString(QString::fromLatin1(c.formulario));
        set.ExecSQL();
        EXPECT_EQ(select(direitos).toString(), QString::fromLatin1(c.esperado));
    }
}
