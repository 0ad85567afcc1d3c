// The receivable title record on the demo database: what it lists, its derived columns, its
// update object; and the database routines that compute a title's values.
#include "platform/core/Currency.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "receivables/register/Q_Titulo_Receber.h"
#include "receivables/register/TituloReceberDetalheRegras.h"
#include "suitedb/Session.h"
#include "platform/data/TDatabase.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The list record opened as the list opens it with no criterion: every title of the user's
// companies.
struct TRegistro {
    TQuery Q_Titulo_Receber;
    TUpdateSQL Upd_Titulo_Receber;
    explicit TRegistro(const QDate& hoje = QDate(2026, 12, 16))
    {
        TituloReceber::Prepara(Q_Titulo_Receber, Upd_Titulo_Receber);
        Q_Titulo_Receber.ParamByName(QStringLiteral("HOJE")).SetAsDate(hoje);
        Q_Titulo_Receber.Open();
    }
    TField& operator()(int chave, const char* campo)
    {
        if (!Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), chave))
            throw std::runtime_error("título " + std::to_string(chave) + " fora da lista");
        return Q_Titulo_Receber.FieldByName(QString::fromLatin1(campo));
    }
};

QString valor(TestDatabase& db, const QString& expressao) { return db.Scalar(QStringLiteral("SELECT ") + expressao); }

// The server's clock of a test: every value routine and the record read "today" from it.
QByteArray g_relogio;
QDateTime relogioDoTeste() { return QDateTime::fromString(QString::fromLatin1(g_relogio), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// The server's clock fixed, and the dollar's rates of these tests in place of the demo's (the
// payables demo dates its own from the workstation's day).
void fixaRelogio(TestDatabase& db, const char* agora)
{
    g_relogio = agora;
    db.Database().SetServerClock(relogioDoTeste);
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2;"
                           "INSERT INTO KORVU_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES"
                           " (2, '2026-11-30', 5.3987), (2, '2026-12-01', 5.4321), (2, '2026-12-15', 5.4110)"));
}

TEST(TituloReceberRegistro, ListaOsTitulosDasEmpresasDoUsuario)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    {
        TRegistro r;
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")).toInt(), r.Q_Titulo_Receber.RecordCount());
        EXPECT_TRUE(r.Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 3614));
    }
    // The clerk does not work with company 5: its titles never appear.
    suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
    TRegistro r;
    EXPECT_FALSE(r.Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 3614));
    EXPECT_TRUE(r.Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 3611));
    for (r.Q_Titulo_Receber.First(); !r.Q_Titulo_Receber.Eof(); r.Q_Titulo_Receber.Next())
        EXPECT_NE(r.Q_Titulo_Receber.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(), 5);
}

TEST(TituloReceberRegistro, ColunasDerivadas)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO)"
                           " VALUES (9001, 3604, 'a.pdf'), (9002, 3601, 'b.pdf');"
                           "INSERT INTO KORVU_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (3690, 'Receita de cessão de espaço para eventos corporativos');"
                           "UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 3690 WHERE SEQUENCIAL_TITULO_RECEBER = 3606"));
    TRegistro r;
    struct Linha {
        int chave;
        const char* campo;
        QString esperado;
    };
    const Linha linhas[] = {
        // Without a customer: the commitment's description cut to 40 characters.
        {3606, "DESCRICAO_TITULO", QStringLiteral("Receita de cessão de espaço para eventos")},
        {3606, "FAVORECIDO", QStringLiteral("Receita de cessão de espaço para eventos")},
        {3601, "DESCRICAO_TITULO", QStringLiteral("Silva, Souza & Cia Ltda")},
        {3601, "CIDADE_CLIENTE", QStringLiteral("São Paulo")},
        {3601, "CODIGO_ESPECIE", QStringLiteral("DUP")},
        {3601, "NOME_BANCO", QStringLiteral("Itaú Unibanco S.A.")},
        {3601, "NOME_FANTASIA_CLIENTE", QStringLiteral("Silva & Souza")},
        {3601, "RAZAO_SOCIAL_EMPRESA_ORIGEM", QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda")},
        {3601, "CIFRA", QStringLiteral("R$")},
        {3611, "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda - Filial Campinas")},
        // A boleto and no inconsistency: generated; with an inconsistency: not.
        {3601, "GERADO", QStringLiteral("Sim")}, {3601, "QTDE_BOLETOS", QStringLiteral("1")},
        {3604, "GERADO", QStringLiteral("Não")}, {3604, "QTDE_BOLETOS", QStringLiteral("1")},
        {3604, "QTDE_INCONSISTENCIAS", QStringLiteral("1")}, {3602, "GERADO", QStringLiteral("Não")},
        // Approval as stored: empty reads as approved by its creator.
        {3601, "DESCRICAO_SITUACAO_APROVACAO", QStringLiteral("Aprovado")}, {3601, "SITUACAO_APROVA", QStringLiteral("A")},
        {3601, "USUARIO_APROVA", QStringLiteral("KORVU")}, {3601, "DATA_APROVA", QStringLiteral("05/11/2026")},
        {3610, "DESCRICAO_SITUACAO_APROVACAO", QStringLiteral("Pendente")}, {3610, "USUARIO_APROVA", QString()},
        {3612, "DESCRICAO_SITUACAO_APROVACAO", QStringLiteral("Aguardando Aprovação")},
        {3614, "DESCRICAO_SITUACAO_APROVACAO", QStringLiteral("Reprovado")}, {3614, "USUARIO_APROVA", QStringLiteral("KORVU")},
        // The invoice, its return and the export order.
        {3603, "NOTA_SAIDA", QStringLiteral("13603")}, {3603, "ESPECIE_NOTA", QStringLiteral("NFE")},
        {3603, "NOTA_ENTRADA", QStringLiteral("5501")}, {3609, "NUMERO_INVOICE", QStringLiteral("EXP-2026/0042")},
        {3609, "NUMERO_ORDEM_VENDA", QStringLiteral("58231")}, {3609, "NUMERO_REFERENCIA_CLIENTE", QStringLiteral("PO-99812")},
        // Values: settled in part, cancelled, in dollars at the invoicing rate.
        {3607, "VALOR_RECEBIDO_GRID", QStringLiteral("400,00")}, {3607, "VALOR_ABERTO", QStringLiteral("600,00")},
        {3608, "VALOR_CANCELADO", QStringLiteral("150,00")}, {3608, "VALOR_ABERTO", QStringLiteral("0,00")},
        {3605, "VALOR_RECEBIDO_GRID", QStringLiteral("480,00")}, {3605, "VALOR_LIQUIDO", QStringLiteral("0,00")},
        {3609, "VALOR_CAMBIO", QStringLiteral("5,4321")}, {3609, "VALOR_CONVERTIDO", QStringLiteral("27.160,50")},
        {3609, "VALOR_TOTAL_CONVERTIDO", QStringLiteral("5.000,00")}, {3609, "CIFRA", QStringLiteral("US$")},
        {3609, "COTACAO_EMISSAO", QStringLiteral("01/12/2026 - 5,43210")},
        // Open in reais at the last rate known (5,4110 on 15/12/2026), and back in dollars at the
        // issue's rate.
        {3609, "VALOR_ABERTO", QStringLiteral("27.055,00")}, {3609, "VALOR_ABERTO_DOLAR", QStringLiteral("4.980,58")},
        {3601, "check", QStringLiteral("0")}, {3601, "RETORNADO_CARTEIRA_COBRANC", QStringLiteral("0")},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::to_string(l.chave) + " " + l.campo);
        EXPECT_EQ(r(l.chave, l.campo).DisplayText(), l.esperado);
    }
}

TEST(TituloReceberRegistro, CotacaoDeHojeCaiParaAVesperaQuandoZero)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-17 10:00:00");
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, '2026-12-16', 5.2222)"));
    TRegistro semCotacaoHoje(QDate(2026, 12, 17));
    EXPECT_EQ(semCotacaoHoje(3609, "COTACAO_HOJE").DisplayText(), QStringLiteral("5,2222"));
    TRegistro comCotacao(QDate(2026, 12, 15));
    EXPECT_EQ(comCotacao(3609, "COTACAO_HOJE").DisplayText(), QStringLiteral("5,4110"));
}

TEST(TituloReceberRegistro, IndiceForaDasMoedasConverteOAbertoPelaCotacaoDeHoje)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (7, 'UFIR', 'UFIR');"
                           "INSERT INTO KORVU_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (7, '2026-12-16', 4);"
                           "UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_INDICE = 7 WHERE SEQUENCIAL_TITULO_RECEBER = 3607"));
    TRegistro r;
    // 1.000 UFIR less the 400 reais settled (100 UFIR), at 4 reais.
    EXPECT_EQ(r(3607, "VALOR_ABERTO").DisplayText(), QStringLiteral("3.600,00"));
    EXPECT_EQ(r(3607, "VALOR_ATUALIZADO").DisplayText(), QStringLiteral("3.600,00"));
    EXPECT_EQ(r(3607, "VALOR_ABERTO_DOLAR").DisplayText(), QStringLiteral("900,00"));
    EXPECT_EQ(r(3607, "VALOR_ATUALIZADO_DOLAR").DisplayText(), QStringLiteral("900,00"));
}

TEST(TituloReceberRegistro, GravacaoPeloObjetoDeAtualizacao)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    TRegistro r;
    TQuery& q = r.Q_Titulo_Receber;
    // A typed title: empty amounts stored as 0, no agent, pending approval, manual, dates cut.
    q.Append();
    q.FieldByName(QStringLiteral("CHAVE")).SetAsInteger(3690);
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(1);
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).SetAsInteger(1);
    q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(3101);
    q.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).SetAsInteger(2);
    q.FieldByName(QStringLiteral("NUMERO_TITULO")).SetAsString(QStringLiteral("3690"));
    q.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency::Parse(QStringLiteral("1234,56")));
    q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetAsDateTime(QDateTime(QDate(2027, 3, 1), QTime(15, 30)));
    q.FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("D"));
    q.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).SetAsString(QStringLiteral("A"));
    q.Post();
    // A forecast keeps the record's (empty) approval. Like every title it owes a value above zero.
    q.Append();
    q.FieldByName(QStringLiteral("CHAVE")).SetAsInteger(3691);
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(1);
    q.FieldByName(QStringLiteral("NUMERO_TITULO")).SetAsString(QStringLiteral("3691"));
    q.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency::Parse(QStringLiteral("100,00")));
    q.FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("P"));
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR || '|' || MULTA || '|' || DESCONTO || '|' || IFNULL(CODIGO_REPRESENTANTE, 'nulo') || '|'"
                                       " || SITUACAO_APROVACAO || '|' || MANUAL || '|' || DATA_VENCIMENTO || '|' || USUARIO_CRIACAO"
                                       " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3690")),
              QStringLiteral("1234.56|0|0|nulo|P|1|2027-03-01|KORVU"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT IFNULL(SITUACAO_APROVACAO, 'nulo') || '|' || MANUAL FROM KORVU_FIN.TITULO_RECEBER"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3691")),
              QStringLiteral("nulo|0"));

    // A change never writes the settlement date (of an open title: a settled one keeps all but its
    // remarks); a delete removes the row by its key.
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 3610));
    q.Edit();
    q.FieldByName(QStringLiteral("DATA_BAIXA")).SetAsDate(QDate(2026, 12, 16));
    q.FieldByName(QStringLiteral("MULTA")).Clear();
    q.Post();
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 3691));
    q.Delete();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT IFNULL(DATA_BAIXA, 'nulo') || '|' || MULTA FROM KORVU_FIN.TITULO_RECEBER"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
              QStringLiteral("nulo|0"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3691")),
              QStringLiteral("0"));
}

TEST(TituloReceberRegistro, MarcaNaoDeixaAlteracaoAGravar)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    TRegistro r;
    ASSERT_TRUE(r.Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 3601));
    r.Q_Titulo_Receber.FieldByName(QStringLiteral("check")).SetAsInteger(1);
    EXPECT_EQ(r.Q_Titulo_Receber.State(), dsBrowse);
    EXPECT_FALSE(r.Q_Titulo_Receber.UpdatesPending());
    EXPECT_EQ(r(3601, "check").AsInteger(), 1);
}

// The value routines on title 3607 (1.000,00 due Monday 03/08/2026, 400,00 settled that day,
// fine 2 %, interest 0,0333 % a day, as the demo's CALCULO_MULTA "METODO_A" and CALCULO_MORA
// "METODO_C" read them), worked by hand.
TEST(TituloReceberRotinas, ValoresDeUmTituloEmUmDia)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    struct Linha {
        const char* rotina;
        const char* data;
        const char* esperado;
    };
    const Linha linhas[] = {
        {"VALOR_ABERTO", "2026-08-02", "1000"},  // before the settlement
        {"VALOR_ABERTO", "2026-08-13", "600"},
        {"VALOR_MULTA", "2026-08-03", "0"},      // on the due date
        {"VALOR_MULTA", "2026-08-13", "12"},     // 2 % of 600
        {"VALOR_MORA", "2026-08-13", "2"},       // 600 × 0,0333 % × 10 days = 1,998
        {"VALOR_MORA", "2026-09-02", "5.99"},      // × 30 days = 5,994
        {"VALOR_ATUALIZADO", "2026-08-13", "614"},
        {"VALOR_ATUALIZADO", "2026-08-03", "600"},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.rotina) + " " + l.data);
        EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_%1(3607, '%2')").arg(QString::fromLatin1(l.rotina).toLower(),
                                                                                             QLatin1String(l.data))),
                  QLatin1String(l.esperado));
    }
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_liquidado(3607, '2026-08-31', 1)")), QStringLiteral("400"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_liquidado(3607, '2026-08-02', 1)")), QStringLiteral("0"));
    // In dollars at the day's rate: 400 / 5,4321.
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_liquidado(3607, '2026-12-01', 2)")), QStringLiteral("73.64"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_cancelado(3608)")), QStringLiteral("150"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_cancelado(3607)")), QStringLiteral("0"));
    // Settled in full: nothing open, nothing owed.
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_aberto(3605)")), QStringLiteral("0"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_atualizado(3605, '2026-12-01')")), QStringLiteral("0"));
}

// One reading of the fine for the detail that stores it and the routine that charges it: a
// species fine of 2 % on title 3607 (value 1.000,00, 600,00 open on 13/08/2026, ten days late).
// Every setting but "METODO_C" keeps the percentage in MULTA and charges 2 % of the open 600,00
// = 12,00; "METODO_C" stores the amount, 2 % of the value = 20,00, and charges it as it stands.
TEST(TituloReceberRotinas, MultaLidaDoMesmoModoNoDetalheENaRotina)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    struct Linha {
        const char* calculo;  // CALCULO_MULTA; nullptr: no value
        double gravada;       // MULTA as the detail stores it
        const char* cobrada;  // VALOR_MULTA on 13/08/2026
        const char* atualizado;
    };
    const Linha linhas[] = {
        {"METODO_A", 2, "12", "614"},  {"METODO_B", 2, "12", "614"},  {"", 2, "12", "614"},
        {nullptr, 2, "12", "614"},     {"METODO_C", 20, "20", "622"}, {" metodo_c ", 20, "20", "622"},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.calculo ? l.calculo : "(nulo)");
        const QString calculo = l.calculo ? QString::fromLatin1(l.calculo) : QString();
        const TituloReceberDetalhe::TMoraMulta m = TituloReceberDetalhe::MoraMulta(1000, 0, 2, QString(), calculo);
        EXPECT_TRUE(m.DefineMulta);
        EXPECT_DOUBLE_EQ(m.Multa, l.gravada);
        db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CALCULO_MULTA = %1").arg(l.calculo ? QStringLiteral("'%1'").arg(calculo) : QStringLiteral("NULL")));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET MULTA = %1 WHERE SEQUENCIAL_TITULO_RECEBER = 3607").arg(m.Multa));
        EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_multa(3607, '2026-08-13')")), QLatin1String(l.cobrada));
        EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_atualizado(3607, '2026-08-13')")), QLatin1String(l.atualizado));
    }
}

TEST(TituloReceberRotinas, VencimentoNoFimDeSemanaOuFeriadoPassaAoDiaUtil)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    // Due on Saturday 01/08/2026: paid on Monday it is on time; on Tuesday it is 3 days late.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = '2026-08-01' WHERE SEQUENCIAL_TITULO_RECEBER = 3607;"
                           "INSERT INTO KORVU_FIN.FERIADO (DATA, CODIGO_EMPRESA, DESCRICAO) VALUES ('2026-11-02', NULL, 'Finados'),"
                           " ('2026-11-20', 4, 'Consciência Negra (Campinas)')"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_mora(3607, '2026-08-03')")), QStringLiteral("0"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_valor_mora(3607, '2026-08-04')")), QStringLiteral("0.6"));
    struct Linha {
        int empresa;
        const char* vencimento;
        const char* esperado;
    };
    const Linha linhas[] = {{1, "2026-10-31", "2026-11-03"}, {1, "2026-11-20", "2026-11-20"}, {4, "2026-11-20", "2026-11-23"},
                            {1, "2026-12-16", "2026-12-16"}};
    for (const Linha& l : linhas)
        EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_financeiro_vencimento_prorrogado(%1, '%2')").arg(l.empresa).arg(QLatin1String(l.vencimento))),
                  QLatin1String(l.esperado))
            << l.empresa << " " << l.vencimento;
}

TEST(TituloReceberRotinas, CotacoesPermissoesEInstrucoes)
{
    TestDatabase db;
    fixaRelogio(db, "2026-12-16 10:00:00");
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_valor_indice(2, '2026-12-01')")), QStringLiteral("5.4321"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_valor_indice(2, '2026-12-02')")), QStringLiteral("5.4321"));  // the last known
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_valor_indice(1, '2031-01-01')")), QStringLiteral("1"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_permissao_empresa(5)")), QStringLiteral("1"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_instrucao_cobranca_permissao_usuario(31)")), QStringLiteral("1"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_tipo_baixa_permissao_usuario(19)")), QStringLiteral("1"));
    suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
    EXPECT_EQ(valor(db, QStringLiteral("korvu_permissao_empresa(5)")), QStringLiteral("0"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_permissao_empresa(4)")), QStringLiteral("1"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_instrucao_cobranca_permissao_usuario(31)")), QStringLiteral("0"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_instrucao_cobranca_permissao_usuario(6)")), QStringLiteral("1"));
    // The withdrawal instruction on a title.
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_possui_retirada_banco(3603)")), QStringLiteral("0"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO) VALUES (3603, 9)"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_possui_retirada_banco(3603)")), QStringLiteral("0"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO) VALUES (3603, 2)"));
    EXPECT_EQ(valor(db, QStringLiteral("korvu_fin_pkg_titulo_receber_possui_retirada_banco(3603)")), QStringLiteral("1"));
}

}  // namespace
