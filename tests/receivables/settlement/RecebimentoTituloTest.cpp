// The settlement screens as a clerk works in them, on the demo database with the server's clock at
// 16/12/2026 10:00: the open titles of a client, repriced when the settlement date changes; two
// titles settled through the bank (an increase without its account refused first); a bank
// settlement given up; a cash settlement; the review removing a title from a movement and
// cancelling it; a clerk without the right; the return mode. The database is checked after each
// step and a picture of each main state lands in <build>/screenshots/test_receber_baixa/.
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_DetailGrid2.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/NumEdit.h"
#include "platform/core/Currency.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/settlement/GradeLiquidacao.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "suitedb/Session.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"
#include "ConversaoTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QByteArray kRelogioBaixa = "2026-12-16 10:00:00";

QDateTime relogioBaixa() { return QDateTime::fromString(QString::fromLatin1(kRelogioBaixa), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString fotoBaixa(QWidget& w, const QString& nome)
{
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_baixa"));
    return SaveScreenshot(w, QStringLiteral("test_receber_baixa/") + nome);
}

class RecebimentoTitulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Database().SetServerClock(relogioBaixa);
        if (!F_PesquisaGlobal) {
            pesquisa_ = std::make_unique<TF_PesquisaGlobal>();
            F_PesquisaGlobal = pesquisa_.get();
        }
        if (!F_PesquisaGlobal2) {
            pesquisa2_ = std::make_unique<TF_PesquisaGlobal2>();
            F_PesquisaGlobal2 = pesquisa2_.get();
        }
    }
    void TearDown() override
    {
        if (pesquisa_)
            F_PesquisaGlobal = nullptr;
        if (pesquisa2_)
            F_PesquisaGlobal2 = nullptr;
    }

    // The columns a search offers, and the choice of the row whose column has the value.
    static QStringList colunas(TQuery& q)
    {
        QStringList r;
        for (int i = 0; i < q.FieldCount(); ++i)
            r << q.Fields(i)->FieldName;
        return r;
    }
    static QStringList valores(TQuery& q, const QString& coluna)
    {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(coluna).AsString();
        return r;
    }
    static int escolhe(QDialog& d, TQuery& q, QToolButton* ok, const QString& coluna, const QString& valor)
    {
        for (q.First(); !q.Eof() && q.FieldByName(coluna).AsString() != valor; q.Next()) {
        }
        EXPECT_FALSE(q.Eof()) << coluna.toStdString() << " = " << valor.toStdString();
        ok->click();
        return d.result();
    }
    // F3 in a field, as the clerk presses it.
    static void f3(QWidget* campo)
    {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F3);
    }

    std::unique_ptr<TF_Recebimento_Titulo> abre(bool devolucao = false)
    {
        auto f = std::make_unique<TF_Recebimento_Titulo>();
        f->devolucao = devolucao;
        Activate(*f);
        f->resize(1180, 720);
        QApplication::processEvents();
        return f;
    }

    // Criterion "Cliente", the client's code, month 0, Executa.
    void cliente(TF_Recebimento_Titulo& f, int codigo)
    {
        f.ComboBox1->setCurrentIndex(2);
        f.Edit2->setText(QString::number(codigo));
        f.Edit2Exit();
        f.Edit_Mes->setValue(0);
        f.b_executa->click();
    }

    QList<qint64> chaves(TQuery& q)
    {
        QList<qint64> r;
        for (int i = 1; i <= q.RecordCount(); ++i) {
            q.SetRecNo(i);
            r << q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
        }
        if (q.RecordCount() > 0)
            q.SetRecNo(1);
        return r;
    }

    void seleciona(TF_Recebimento_Titulo& f, const QList<qint64>& titulos)
    {
        f.DBGrid3->clearSelection();
        const QList<qint64> todas = chaves(*f.Q_Titulo_Aberto);
        for (const qint64 t : titulos) {
            const int linha = int(todas.indexOf(t));
            ASSERT_GE(linha, 0) << t;
            f.DBGrid3->selectionModel()->select(f.DBGrid3->model()->index(linha, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        f.Q_Titulo_Aberto->SetRecNo(int(todas.indexOf(titulos.first())) + 1);
    }

    void tipo(TF_Recebimento_Titulo& f, int codigo)
    {
        f.Edit3->setText(QString::number(codigo));
        f.Edit3Exit(true);
    }

    Currency aberto(int titulo)
    {
        return Currency::Parse(db.Scalar(QStringLiteral("SELECT korvu_fin_pkg_titulo_receber_valor_aberto(%1, '2026-12-16')").arg(titulo)));
    }

    // What a settlement writes, to compare before and after.
    QString gravado()
    {
        return db.Scalar(QStringLiteral(
            "SELECT (SELECT COUNT(*) || ':' || TOTAL(VALOR) FROM KORVU_FIN.MOVIMENTO_BANCARIO) || '/' ||"
            " (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO) || '/' || (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA) || '/' ||"
            " (SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || IFNULL(VALOR_RECEBIDO, '') || ':' || IFNULL(DATA_BAIXA, ''))"
            "  FROM KORVU_FIN.TITULO_RECEBER)"));
    }
    int conta(const QString& sql) { return db.Scalar(sql).toInt(); }

    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService escopo{dialogs};
    std::unique_ptr<TF_PesquisaGlobal> pesquisa_;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa2_;
};

TEST_F(RecebimentoTitulo, ClienteMesZeroEDataBaseReprecifica)
{
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Liquidação de Títulos"));
    EXPECT_EQ(f->DataBase->date(), QDate(2026, 12, 16));
    cliente(*f, 3601);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Silva, Souza & Cia Ltda"));
    EXPECT_EQ(chaves(*f->Q_Titulo_Aberto), (QList<qint64>{3601, 3602}));
    f->Q_Titulo_Aberto->SetRecNo(1);
    EXPECT_EQ(f->Q_Titulo_Aberto->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency(), Currency::Parse(QStringLiteral("1850.00")));
    fotoBaixa(*f, QStringLiteral("TF_Recebimento_Titulo_pendentes"));
    // Two months later both are overdue: fine and interest come into the updated value.
    f->DataBase->setDate(QDate(2027, 3, 1));
    f->DataBaseExit();
    EXPECT_EQ(chaves(*f->Q_Titulo_Aberto), (QList<qint64>{3601, 3602}));
    f->Q_Titulo_Aberto->SetRecNo(1);
    const Currency depois = f->Q_Titulo_Aberto->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency();
    EXPECT_EQ(depois, Currency::Parse(db.Scalar(QStringLiteral("SELECT korvu_fin_pkg_titulo_receber_valor_atualizado(3601, '2027-03-01')"))));
    EXPECT_GT(depois, Currency::Parse(QStringLiteral("1850.00")));
    // Month 3 lists only the title due in March (none of this client's).
    f->Edit_Mes->setValue(2);
    f->b_executa->click();
    EXPECT_EQ(chaves(*f->Q_Titulo_Aberto), (QList<qint64>{3602}));
}

// The clerk selects the whole date and types the new one without slashes: the titles are priced
// for it while the caret is still in the box, without "Executa".
TEST_F(RecebimentoTitulo, DataBaseDigitadaReprecificaSemExecuta)
{
    auto f = abre();
    cliente(*f, 3601);
    f->DataBase->setFocus();
    f->DataBase->selectAll();
    QTest::keyClicks(f->DataBase, QStringLiteral("01032027"));
    EXPECT_EQ(f->DataBase->date(), QDate(2027, 3, 1));
    EXPECT_TRUE(f->DataBase->hasFocus());
    f->Q_Titulo_Aberto->SetRecNo(1);
    EXPECT_EQ(f->Q_Titulo_Aberto->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency(),
              Currency::Parse(db.Scalar(QStringLiteral("SELECT korvu_fin_pkg_titulo_receber_valor_atualizado(3601, '2027-03-01')"))));
    // With slashes, the caret left in the middle of the day.
    f->DataBase->findChild<QLineEdit*>()->setCursorPosition(1);
    QTest::keyClicks(f->DataBase, QStringLiteral("16/12/2026"));
    f->Q_Titulo_Aberto->SetRecNo(1);
    EXPECT_EQ(f->Q_Titulo_Aberto->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency(), Currency::Parse(QStringLiteral("1850.00")));
}

TEST_F(RecebimentoTitulo, BancoDoisTitulosDiversosContaExigidaECancela)
{
    auto f = abre();
    cliente(*f, 3601);
    tipo(*f, 11);
    EXPECT_EQ(f->Label4->text(), QStringLiteral("Recebimento em banco"));
    EXPECT_TRUE(f->b_baixar->isEnabled());
    seleciona(*f, {3601, 3602});
    const QString antes = gravado();
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](QDialog& d) {
            auto& banco = static_cast<TF_Recebimento_Titulo_Banco&>(d);
            EXPECT_EQ(banco.Edit7->text(), QStringLiteral("DIVERSOS"));
            EXPECT_EQ(banco.Label9->text(), QStringLiteral("3.700,00"));
            // Type 11 receives into the Itaú collection account 0057 / 12345-7 (account 2404), not
            // the first account numbered 12345.
            EXPECT_EQ(banco.Edit3->text(), QStringLiteral("12345"));
            EXPECT_EQ(banco.Label16->text(), QStringLiteral("0057 / 12345-7"));
            EXPECT_EQ(banco.Label6->text(), QStringLiteral("341"));
            EXPECT_EQ(banco.Label13->text(), QStringLiteral("Recebimento de títulos"));
            EXPECT_EQ(banco.Edit6->text(), QStringLiteral("DEP"));
            fotoBaixa(banco, QStringLiteral("TF_Recebimento_Titulo_Banco"));
            banco.B_Cancela->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_EQ(gravado(), antes);  // Cancela writes nothing

    seleciona(*f, {3601, 3602});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](QDialog& d) {
            auto& banco = static_cast<TF_Recebimento_Titulo_Banco&>(d);
            banco.b_modifica->click();  // the first line: 36010/1
            EXPECT_EQ(banco.Label9->text(), QStringLiteral("3.710,00"));
            banco.B_OK->click();
            return d.result();
        });
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
            auto& linha = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
            EXPECT_EQ(linha.DBText2->text(), QStringLiteral("36010/1"));
            linha.DBEdit7->SetValue(10);
            linha.DBEdit11->clear();
            linha.Atualiza_Valor();
            EXPECT_EQ(linha.DBEdit6->Value(), 1860.0);
            linha.B_OK->click();
            EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Falta Conta Acréscimo 1 !"));
            EXPECT_TRUE(linha.isVisible());
            linha.DBEdit11->setText(QStringLiteral("3.1.01.002"));
            fotoBaixa(linha, QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"));
            linha.B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    const QString mov = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KORVU_FIN.RECEBIMENTO_TITULO"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR || '|' || DOCUMENTO || '|' || CODIGO_ESPECIE_MOVIMENTO || '|' || ORIGEM || '|'"
                                       " || SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1")
                            .arg(mov)),
              QStringLiteral("3710|DIVERSOS|DEP|R|2404"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)), 2);
    EXPECT_EQ(aberto(3601), Currency());
    EXPECT_EQ(aberto(3602), Currency());
    EXPECT_TRUE(f->Q_Titulo_Aberto->IsEmpty());  // both left the open list
}

// Account number 12345 is found at several agencies (the Itaú collection account 0057, the Itaú
// movement account 0457, ...). The bank dialog opens on the type's own account; the clerk who types
// the number again chooses among its accounts in the search (given up: refused), and the account
// chosen is the one the movement is booked to.
TEST_F(RecebimentoTitulo, ContaDeNumeroRepetidoEscolhidaNaPesquisa)
{
    auto f = abre();
    cliente(*f, 3601);
    tipo(*f, 11);
    seleciona(*f, {3601});
    const int contas12345 = conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.CONTA_CORRENTE WHERE NUMERO_CONTA = '12345' AND ATIVA = 1"));
    ASSERT_GE(contas12345, 3);
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](QDialog& d) {
        auto& banco = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        EXPECT_EQ(banco.Label16->text(), QStringLiteral("0057 / 12345-7"));
        // Passing through the field leaves the account as it is.
        const qsizetype mensagens = dialogs.Texts().size();
        emit banco.Edit3->editingFinished();
        EXPECT_EQ(dialogs.Texts().size(), mensagens);
        EXPECT_EQ(banco.Label16->text(), QStringLiteral("0057 / 12345-7"));
        const auto digitaConta = [&banco](const char* numero) {
            banco.Edit3->setFocus();
            banco.Edit3->selectAll();
            QTest::keyClicks(banco.Edit3, QString::fromLatin1(numero));
            GuardedCall([&banco] { banco.Edit3Exit(true); });  // as leaving the field
        };
        ScopedFormDriver pesquisas;
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            F_PesquisaGlobal->B_Cancela->click();
            return p.result();
        });
        digitaConta("12345");
        EXPECT_EQ(pesquisas.Pending(), 0);
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Número de Conta Corrente Inválido !"));
        EXPECT_TRUE(banco.Label16->text().isEmpty());
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            TQuery& q = *F_PesquisaGlobal->Query;
            EXPECT_EQ(valores(q, QStringLiteral("Conta")), QStringList(contas12345, QStringLiteral("12345")));
            q.First();
            EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 2404);  // the type's own first
            fotoBaixa(p, QStringLiteral("F_PesquisaGlobal_conta_repetida"));
            return escolhe(p, q, F_PesquisaGlobal->B_OK, QStringLiteral("ID"), QStringLiteral("3"));
        });
        digitaConta("12345");
        EXPECT_EQ(pesquisas.Pending(), 0);
        EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("Há mais de uma conta corrente com o número 12345: escolha a conta na pesquisa a seguir.")));
        EXPECT_EQ(banco.Label12->text(), QStringLiteral("Itaú Movimento"));
        EXPECT_EQ(banco.Label16->text(), QStringLiteral("0457-1 / 12345-3"));
        fotoBaixa(banco, QStringLiteral("TF_Recebimento_Titulo_Banco_conta_escolhida"));
        banco.B_OK->click();
        return d.result();
    });
    f->b_baixar->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT M.SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.MOVIMENTO_BANCARIO M JOIN KORVU_FIN.RECEBIMENTO_TITULO R"
                                       " ON R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO WHERE R.SEQUENCIAL_TITULO_RECEBER = 3601")),
              QStringLiteral("3"));
}

// The clerk settles 36010/1 (1.850,00) with a rebate of 20,00 and a discount of 5 % up to
// 20/12/2026, on 16/12 through the bank, both the discount and the rebate parameters of the
// company on. The open value is 1.830,00 (the rebate off once); the discount is 5 % of it, 91,50;
// the rebate is not taken again: 1.738,50 comes into the account and the title is settled whole.
TEST_F(RecebimentoTitulo, AbatimentoSaiUmaVezNaLiquidacao)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ABATIMENTO = 20, DESCONTO = 5, DATA_DESCONTO = '2026-12-20'"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = 3601;"
                           "UPDATE KORVU_FIN.PARAMETROS SET REC_DESCONTO1_ABATIMENTO = 1, REC_DESCONTO2_ABATIMENTO = 1 WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(aberto(3601), Currency::Parse(QStringLiteral("1830.00")));
    auto f = abre();
    cliente(*f, 3601);
    tipo(*f, 11);
    seleciona(*f, {3601});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](QDialog& d) {
            auto& banco = static_cast<TF_Recebimento_Titulo_Banco&>(d);
            EXPECT_EQ(banco.Label9->text(), QStringLiteral("1.738,50"));
            banco.b_modifica->click();
            EXPECT_EQ(banco.Label9->text(), QStringLiteral("1.738,50"));
            fotoBaixa(banco, QStringLiteral("TF_Recebimento_Titulo_Banco_abatimento"));
            banco.B_OK->click();
            return d.result();
        });
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
            auto& linha = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
            EXPECT_EQ(linha.DBText2->text(), QStringLiteral("36010/1"));
            EXPECT_EQ(linha.DBEdit1->Value(), 1830.0);   // gross: the open value, the rebate off
            EXPECT_EQ(linha.DBEdit9->Value(), 91.5);     // discount 1: 5 % of 1.830,00
            EXPECT_EQ(linha.DBEdit10->Value(), 0.0);     // discount 2: the rebate is not taken twice
            EXPECT_EQ(linha.DBEdit6->Value(), 1738.5);
            // Every box shows the account the company's settlement parameters name, amounts of
            // zero too: the clerk who adds one finds its account there.
            EXPECT_EQ(linha.DBEdit11->text(), QStringLiteral("3.1.01.002"));
            EXPECT_EQ(linha.DBEdit12->text(), QStringLiteral("3.1.01.001"));
            EXPECT_EQ(linha.DBEdit13->text(), QStringLiteral("4.1.02.001"));
            EXPECT_EQ(linha.DBEdit14->text(), QStringLiteral("4.1.02.002"));
            EXPECT_EQ(linha.Label3->text(), QStringLiteral("Abatimentos concedidos"));
            fotoBaixa(linha, QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe_abatimento"));
            linha.B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    const QString mov = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KORVU_FIN.RECEBIMENTO_TITULO"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)),
              QStringLiteral("1738.5"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR_BRUTO || '|' || DESCONTO1 || '|' || DESCONTO2 || '|' || VALOR_LIQUIDO"
                                       " FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)),
              QStringLiteral("1830|91.5|0|1738.5"));
    // Booked: the discount keeps its account, the amounts of zero none.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT IFNULL(CONTA_ACRESCIMO1, '-') || '|' || IFNULL(CONTA_DESCONTO1, '-') || '|' || IFNULL(CONTA_DESCONTO2, '-')"
                                       " FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)),
              QStringLiteral("-|3703|-"));
    EXPECT_EQ(aberto(3601), Currency());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DATA_BAIXA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3601")),
              QStringLiteral("2026-12-16"));
}

TEST_F(RecebimentoTitulo, AVistaUmaLinhaDeRecebimentoFatura)
{
    auto f = abre();
    cliente(*f, 3603);
    tipo(*f, 12);
    seleciona(*f, {3604});
    const int faturas = conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA"));
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
            auto& linha = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
            EXPECT_TRUE(linha.DuvuviDBDateTimeEdit1->isEnabled());
            EXPECT_EQ(linha.DBText2->text(), QStringLiteral("36030/1"));
            // Overdue since 30/11: the fine into increase 1 and the interest into increase 2.
            EXPECT_GT(linha.DBEdit7->Value(), 0.0);
            EXPECT_EQ(linha.DBEdit11->text(), QStringLiteral("3.1.01.002"));
            EXPECT_EQ(linha.Label22->text(), QStringLiteral("Multas recebidas"));
            fotoBaixa(linha, QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe_avista"));
            linha.B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA")), faturas + 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR_BRUTO || '|' || CODIGO_TIPO_BAIXA FROM KORVU_FIN.RECEBIMENTO_FATURA"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              QStringLiteral("3200|12"));
    EXPECT_EQ(aberto(3604), Currency());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'")), 0);
}

// A clerk settles a late title in two payments, "A Vista". 36900 (1.000,00 due 30/11/2026, 2 %
// fine, 0,033 % a day, 1 % = 10,00 off up to the due date) pays 500,00 on 16/12, 16 days late:
// the charges first (Código Civil art. 354), the fine 2 % of 1.000,00 = 20,00 and the interest
// 1.000,00 x 0,033 % x 16 = 5,28, so 500,00 - 25,28 = 474,72 of principal and 525,28 still open;
// no discount, the due date is past. The rest on 31/12: no second fine, and interest on the
// 525,28 for the 15 days since 16/12, 525,28 x 0,033 % x 15 = 2,6001 = 2,60: 527,88. In all
// 1.027,88 (1.041,16 if the fine came again and the interest ran 31 days from the due date).
TEST_F(RecebimentoTitulo, TituloAtrasadoEmDuasVezesCobraOsEncargosUmaVez)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
                           " NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MULTA, MORA_DIARIA, DESCONTO,"
                           " DATA_DESCONTO)"
                           " SELECT 3690, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, '36900', 1000, '2026-10-30', '2026-11-30',"
                           " SEQUENCIAL_ESPECIE_TITULO, 'D', 2, 0.033, 1, '2026-11-30' FROM KORVU_FIN.TITULO_RECEBER"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = 3604"));
    auto f = abre();
    cliente(*f, 3603);
    tipo(*f, 12);
    seleciona(*f, {3690});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
            auto& linha = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
            EXPECT_EQ(linha.DBText2->text(), QStringLiteral("36900"));
            EXPECT_EQ(linha.DBEdit1->Value(), 1000.0);
            EXPECT_EQ(linha.DBEdit7->Value(), 20.0);   // the fine
            EXPECT_EQ(linha.DBEdit8->Value(), 5.28);   // 16 days of interest
            EXPECT_EQ(linha.DBEdit9->Value(), 0.0);    // no discount after its date
            EXPECT_EQ(linha.DBEdit6->Value(), 1025.28);
            // The customer pays 500,00: typed as the net, the charges stay and the principal is the rest.
            linha.Radio_Liquido->click();
            linha.DBEdit6->SetValue(500);
            linha.Atualiza_Valor();
            EXPECT_EQ(linha.DBEdit1->Value(), 474.72);
            fotoBaixa(linha, QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe_parcial1"));
            linha.B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0) << dialogs.Texts().join(u'|').toStdString();
    }
    EXPECT_EQ(aberto(3690), Currency::Parse(QStringLiteral("525.28")));

    // On 31/12 the title is still in the list, owing its 525,28 and 15 days of interest on them.
    f->DataBase->setDate(QDate(2026, 12, 31));
    f->DataBaseExit();
    tipo(*f, 12);
    seleciona(*f, {3690});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
            auto& linha = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
            EXPECT_EQ(linha.DBEdit1->Value(), 525.28);
            EXPECT_EQ(linha.DBEdit7->Value(), 0.0);    // the fine was paid with the first
            EXPECT_EQ(linha.DBEdit8->Value(), 2.6);
            EXPECT_EQ(linha.DBEdit6->Value(), 527.88);
            fotoBaixa(linha, QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe_parcial2"));
            linha.B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0) << dialogs.Texts().join(u'|').toStdString();
    }
    // Both movements, as the history shows them: gross, fine, interest, net, day.
    const QStringList movimentos = db.Linhas(QStringLiteral(
        "SELECT VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, VALOR_LIQUIDO FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3690"
        " ORDER BY DATA"));
    const QList<QList<const char*>> esperados{{"474.72", "20.00", "5.28", "500.00"}, {"525.28", "0", "2.60", "527.88"}};
    ASSERT_EQ(movimentos.size(), esperados.size());
    Currency recebido;
    for (qsizetype i = 0; i < movimentos.size(); ++i) {
        const QStringList valores = movimentos.at(i).split(u'|');
        ASSERT_EQ(valores.size(), 4) << movimentos.at(i).toStdString();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Currency::Parse(valores.at(k)), Currency::Parse(QString::fromLatin1(esperados.at(i).at(k)))) << i << " " << k;
        recebido += Currency::Parse(valores.at(3));
    }
    EXPECT_EQ(recebido, Currency::Parse(QStringLiteral("1027.88")));
    EXPECT_EQ(Currency::Parse(db.Scalar(QStringLiteral("SELECT korvu_fin_pkg_titulo_receber_valor_aberto(3690, '2026-12-31')"))), Currency());
}

// Kinds C and V open their own dialogs (their work is test_receber_cheque_conversao's); given up
// there, nothing is written.
TEST_F(RecebimentoTitulo, ChequesEConversaoAbremSeusDialogos)
{
    auto f = abre();
    cliente(*f, 3601);
    const QString antes = gravado();
    for (const auto& [codigo, dialogo] : {std::pair{13, "F_Recebimento_Titulo_Cheque"}, std::pair{14, "F_Recebimento_Titulo_Conversao"}}) {
        tipo(*f, codigo);
        seleciona(*f, {3601});
        ScopedFormDriver driver;
        driver.Expect(QString::fromLatin1(dialogo), [&](QDialog& d) {
            d.reject();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_EQ(gravado(), antes);
}

TEST_F(RecebimentoTitulo, RevisaoRetiraTituloECancelaMovimento)
{
    auto f = abre();
    cliente(*f, 3601);
    tipo(*f, 11);
    seleciona(*f, {3601, 3602});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](QDialog& d) {
            static_cast<TF_Recebimento_Titulo_Banco&>(d).B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
    }
    const QString mov = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KORVU_FIN.RECEBIMENTO_TITULO"));
    f->PageControl1->setCurrentIndex(1);
    f->DuvuviDateTimeEdit1->setDate(QDate(2026, 12, 1));
    f->DuvuviDateTimeEdit2->setDate(QDate(2026, 12, 31));
    f->SpeedButton1->click();
    ASSERT_EQ(f->Q_Baixa->RecordCount(), 1);
    EXPECT_EQ(f->Q_Baixa->FieldByName(QStringLiteral("DOCUMENTO")).AsString(), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(f->DBText3->text(), QStringLiteral("3.700,00"));
    EXPECT_EQ(f->Q_Recebimento->RecordCount(), 2);
    EXPECT_TRUE(f->b_cancelar->isVisible() && f->SpeedButton2->isEnabled());
    // Each of the two cancelling buttons says what it cancels, in its caption and its hint.
    EXPECT_EQ(f->b_cancelar->text(), QStringLiteral("C&ancelar Baixa"));
    EXPECT_EQ(f->SpeedButton2->text(), QStringLiteral("Ca&ncelar Título"));
    // The type by its name.
    EXPECT_EQ(f->Q_Baixa->FieldByName(QStringLiteral("DESCRICAO_TIPO_BAIXA")).AsString(), QStringLiteral("Recebimento em banco"));
    EXPECT_EQ(f->Q_Baixa->FieldByName(QStringLiteral("DESCRICAO_TIPO_BAIXA")).DisplayLabel, QStringLiteral("Tipo"));
    EXPECT_FALSE(f->Q_Baixa->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).Visible);
    EXPECT_TRUE(f->b_cancelar->toolTip().startsWith(QStringLiteral("Cancela a baixa")));
    EXPECT_EQ(f->SpeedButton2->toolTip(), QStringLiteral("Retira o título do movimento bancário"));
    fotoBaixa(*f, QStringLiteral("TF_Recebimento_Titulo_liquidados"));

    // The first title (36010/1) leaves the movement when the clerk says so: No leaves it as it
    // was, Yes takes it out and 1.850,00 remain.
    f->Q_Recebimento->SetRecNo(1);
    const QString numero = f->Q_Recebimento->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    const QString especie = f->Q_Recebimento->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();
    const QString antesDeRetirar = gravado();
    dialogs.Answer(mrNo);
    f->SpeedButton2->click();
    EXPECT_EQ(dialogs.Last().Text,
              QStringLiteral("Deseja realmente retirar o título %1 %2 do movimento bancário ?").arg(especie, numero));
    EXPECT_EQ(gravado(), antesDeRetirar);
    EXPECT_EQ(f->Q_Recebimento->RecordCount(), 2);
    dialogs.Answer(mrYes);
    f->SpeedButton2->click();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)),
              QStringLiteral("1850"));
    EXPECT_EQ(aberto(3601), Currency::Parse(QStringLiteral("1850.00")));
    EXPECT_EQ(aberto(3602), Currency());
    EXPECT_EQ(f->DBText3->text(), QStringLiteral("1.850,00"));

    // Cancelling the movement: No leaves it, Yes removes it.
    dialogs.Answer(mrNo);
    f->b_cancelar->click();
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)), 1);
    dialogs.Answer(mrYes);
    f->b_cancelar->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)), 0);
    EXPECT_EQ(aberto(3602), Currency::Parse(QStringLiteral("1850.00")));
    EXPECT_EQ(f->Q_Baixa->RecordCount(), 0);
}

// A settlement dated ahead (Data Base 25/01/2027, the server's day being 16/12/2026) is listed by
// the review as it opens: the period reaches its date, in this form and in one opened later.
TEST_F(RecebimentoTitulo, RevisaoListaALiquidacaoDatadaAdiante)
{
    auto f = abre();
    cliente(*f, 3601);
    f->DataBase->setDate(QDate(2027, 1, 25));
    f->DataBaseExit();
    tipo(*f, 11);
    seleciona(*f, {3601});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](QDialog& d) {
            static_cast<TF_Recebimento_Titulo_Banco&>(d).B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT SUBSTR(DATA, 1, 10) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 3601")),
              QStringLiteral("2027-01-25"));
    const auto revisao = [&](TF_Recebimento_Titulo& form) {
        form.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(form.DuvuviDateTimeEdit1->date(), QDate(2026, 11, 16));  // 30 days before the server's day
        EXPECT_EQ(form.DuvuviDateTimeEdit2->date(), QDate(2027, 1, 25));
        ASSERT_EQ(form.Q_Baixa->RecordCount(), 1);
        EXPECT_EQ(form.Q_Baixa->FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2027, 1, 25));
        EXPECT_EQ(form.Q_Baixa->FieldByName(QStringLiteral("DOCUMENTO")).AsString(), QStringLiteral("36010/1"));
    };
    revisao(*f);
    fotoBaixa(*f, QStringLiteral("TF_Recebimento_Titulo_liquidados_adiante"));
    f.reset();
    auto outro = abre();
    revisao(*outro);
}

// The review's period takes in a date outside it, either side; a date inside or none leaves it.
TEST(PeriodoRevisao, AmpliaParaADataDaLiquidacao)
{
    using LiquidacaoReceber::AmpliaPeriodoRevisao;
    const LiquidacaoReceber::TPeriodoRevisao dezembro{QDate(2026, 11, 16), QDate(2026, 12, 16)};
    const struct { QDate data, inicio, fim; } linhas[] = {
        {QDate(2027, 1, 25), QDate(2026, 11, 16), QDate(2027, 1, 25)},
        {QDate(2026, 10, 1), QDate(2026, 10, 1), QDate(2026, 12, 16)},
        {QDate(2026, 12, 1), QDate(2026, 11, 16), QDate(2026, 12, 16)},
        {QDate(2026, 12, 16), QDate(2026, 11, 16), QDate(2026, 12, 16)},
        {QDate(), QDate(2026, 11, 16), QDate(2026, 12, 16)},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.data.toString(Qt::ISODate).toStdString());
        const auto p = AmpliaPeriodoRevisao(dezembro, l.data);
        EXPECT_EQ(p.inicio, l.inicio);
        EXPECT_EQ(p.fim, l.fim);
    }
}

TEST_F(RecebimentoTitulo, SemDireitoNaoOfereceERecusa)
{
    {
        auto f = abre();
        cliente(*f, 3601);
        tipo(*f, 11);
        seleciona(*f, {3601});
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](QDialog& d) {
            static_cast<TF_Recebimento_Titulo_Banco&>(d).B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
    }
    suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
    auto f = abre();
    f->PageControl1->setCurrentIndex(1);
    f->DuvuviDateTimeEdit1->setDate(QDate(2026, 12, 1));
    f->DuvuviDateTimeEdit2->setDate(QDate(2026, 12, 31));
    f->SpeedButton1->click();
    ASSERT_EQ(f->Q_Baixa->RecordCount(), 1);
    EXPECT_FALSE(f->b_cancelar->isVisible());
    EXPECT_FALSE(f->SpeedButton2->isVisible());
    const QString antes = gravado();
    // Called all the same (as a handler runs), each refuses.
    GuardedCall([&] { f->b_cancelarClick(); });
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Usuário sem permissão para cancelar liquidações !"));
    dialogs.Clear();
    GuardedCall([&] { f->SpeedButton2Click(); });
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Usuário sem permissão para cancelar liquidações !"));
    EXPECT_EQ(gravado(), antes);
}

TEST_F(RecebimentoTitulo, PesquisasDoClienteDoTipoEDoBanco)
{
    auto f = abre();
    f->ComboBox1->setCurrentIndex(2);
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& d) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(d);
            EXPECT_EQ(colunas(*p.Query), (QStringList{QStringLiteral("Razão Social"), QStringLiteral("Código"), QStringLiteral("Fantasia")}));
            return escolhe(d, *p.Query, p.B_OK, QStringLiteral("Código"), QStringLiteral("3603"));
        });
        f3(f->Edit2);
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("3603"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Mercado Boa Vista Ltda"));
    // F9 runs the query of the criterion; leaving the month too.
    f->ExecutaConsulta1->trigger();
    EXPECT_EQ(chaves(*f->Q_Titulo_Aberto), (QList<qint64>{3604, 3610}));
    f->Q_Titulo_Aberto->Close();
    emit f->Edit_Mes->editingFinished();
    EXPECT_EQ(chaves(*f->Q_Titulo_Aberto), (QList<qint64>{3604, 3610}));

    // The type search offers the receivable types the clerk may use, named by kind.
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& d) {
            TQuery& q = *F_PesquisaGlobal->Query;
            EXPECT_EQ(colunas(q), (QStringList{QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Tipo")}));
            const QStringList tipos = valores(q, QStringLiteral("Tipo"));
            EXPECT_TRUE(tipos.contains(QStringLiteral("Banco")) && tipos.contains(QStringLiteral("A Vista"))) << tipos.join(u',').toStdString();
            fotoBaixa(d, QStringLiteral("F_PesquisaGlobal_tipo_baixa"));
            return escolhe(d, q, F_PesquisaGlobal->B_OK, QStringLiteral("Código"), QStringLiteral("11"));
        });
        f3(f->Edit3);
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_EQ(f->Edit3->text(), QStringLiteral("11"));
    EXPECT_EQ(f->Label4->text(), QStringLiteral("Recebimento em banco"));
    EXPECT_TRUE(f->b_baixar->isEnabled());

    // In the bank dialog: the history, the account and the species by their searches, then an
    // account of the line dialog by F3; the dialog is given up.
    seleciona(*f, {3604});
    const QString antes = gravado();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco"), [&](QDialog& d) {
        auto& banco = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        ScopedFormDriver pesquisas;
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            return escolhe(p, *F_PesquisaGlobal->Query, F_PesquisaGlobal->B_OK, QStringLiteral("Código"), QStringLiteral("3702"));
        });
        f3(banco.Edit5);
        EXPECT_EQ(banco.Edit5->text(), QStringLiteral("3702"));
        EXPECT_EQ(banco.Label13->text(), QStringLiteral("Recebimento por transferência"));
        EXPECT_EQ(banco.Edit6->text(), QStringLiteral("TED"));
        EXPECT_FALSE(banco.b_especie->isEnabled());  // this history fixes its species
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            TQuery& q = *F_PesquisaGlobal->Query;
            // Each account with its agency and bank, and its key: one number is found at several agencies.
            EXPECT_EQ(colunas(q), (QStringList{QStringLiteral("Conta"), QStringLiteral("DV"), QStringLiteral("Agência"), QStringLiteral("Banco"),
                                               QStringLiteral("Nome"), QStringLiteral("ID")}));
            return escolhe(p, q, F_PesquisaGlobal->B_OK, QStringLiteral("Conta"), QStringLiteral("23456"));
        });
        f3(banco.Edit3);
        EXPECT_EQ(banco.Edit3->text(), QStringLiteral("23456"));
        EXPECT_EQ(banco.Label16->text(), QStringLiteral("0057 / 23456-9"));  // account 2408
        EXPECT_FALSE(banco.Label22->text().isEmpty());
        // Back to a history whose species may change: the species search lists credits only.
        banco.Edit5->setText(QStringLiteral("3701"));
        banco.Edit5Exit(true);
        EXPECT_TRUE(banco.b_especie->isEnabled());
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            TQuery& q = *F_PesquisaGlobal->Query;
            const QStringList especies = valores(q, QStringLiteral("Espécie"));
            EXPECT_TRUE(especies.contains(QStringLiteral("DEP")) && especies.contains(QStringLiteral("TED")));
            EXPECT_FALSE(especies.contains(QStringLiteral("TAR")));  // a debit
            return escolhe(p, q, F_PesquisaGlobal->B_OK, QStringLiteral("Espécie"), QStringLiteral("TED"));
        });
        banco.b_especie->click();
        EXPECT_EQ(banco.Edit6->text(), QStringLiteral("TED"));
        EXPECT_EQ(pesquisas.Pending(), 0);
        banco.B_Cancela->click();
        return d.result();
    });
    f->b_baixar->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(gravado(), antes);
}

// Criterion "Chave": keys typed one after the other, each added on leaving the field or by the
// Insert key;
// changing the criterion empties the list.
TEST_F(RecebimentoTitulo, ChavesUmaAUmaPeloInsert)
{
    auto f = abre();
    f->Edit1->setText(QStringLiteral("3601"));
    f->InsereTitulos1->trigger();
    f->Edit1->setFocus();
    QTest::keyClicks(f->Edit1, QStringLiteral("3604"));
    QTest::keyClick(f->Edit1, Qt::Key_Tab);  // leaving the field adds it
    EXPECT_EQ(chaves(*f->Q_Titulo_Aberto), (QList<qint64>{3601, 3604}));
    EXPECT_TRUE(f->Edit1->text().isEmpty());
    f->Edit1->setText(QStringLiteral("999999"));
    f->InsereTitulos1->trigger();
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    EXPECT_EQ(chaves(*f->Q_Titulo_Aberto), (QList<qint64>{3601, 3604}));
    f->ComboBox1->setCurrentIndex(1);
    EXPECT_TRUE(f->clausula_in_titulo.isEmpty());
    EXPECT_FALSE(f->Q_Titulo_Aberto->Active());
}

TEST_F(RecebimentoTitulo, ContaDaLinhaPelaPesquisa)
{
    // An account of a company that is not the branch's.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO)"
                           " VALUES (3790, 5, '3.1.01.009', 'Juros recebidos da outra empresa')"));
    auto f = abre();
    cliente(*f, 3603);
    tipo(*f, 12);
    seleciona(*f, {3604});
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
        auto& linha = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        ScopedFormDriver pesquisas;
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            TQuery& q = *F_PesquisaGlobal->Query;
            // The accounts of the branch's company only.
            const QStringList contas = valores(q, QStringLiteral("Conta Contábil"));
            EXPECT_TRUE(contas.contains(QStringLiteral("3.1.01.001")) && contas.contains(QStringLiteral("4.1.02.002")));
            EXPECT_FALSE(contas.contains(QStringLiteral("3.1.01.009")));
            return escolhe(p, q, F_PesquisaGlobal->B_OK, QStringLiteral("Conta Contábil"), QStringLiteral("3.1.01.001"));
        });
        f3(linha.DBEdit11);
        EXPECT_EQ(pesquisas.Pending(), 0);
        EXPECT_EQ(linha.DBEdit11->text(), QStringLiteral("3.1.01.001"));
        EXPECT_EQ(linha.Label22->text(), QStringLiteral("Juros recebidos"));
        linha.B_OK->click();
        return d.result();
    });
    f->b_baixar->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONTA_ACRESCIMO1 FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              QStringLiteral("3701"));
}

TEST_F(RecebimentoTitulo, DetalhesDoTituloSomenteLeitura)
{
    auto f = abre();
    EXPECT_FALSE(f->b_detalhes->isEnabled());
    cliente(*f, 3603);
    ASSERT_TRUE(f->b_detalhes->isEnabled());
    seleciona(*f, {3604});
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& d) {
        auto& detalhe = static_cast<TF_DetailGrid2&>(d);
        EXPECT_EQ(detalhe.MainTable->FieldByName(QStringLiteral("CHAVE")).AsInteger(), 3604);
        QApplication::processEvents();
        for (QToolButton* b : detalhe.ToolBar1->findChildren<QToolButton*>())
            EXPECT_EQ(b->isEnabled(), b == detalhe.B_Sair) << b->objectName().toStdString();
        for (QLineEdit* e : detalhe.findChildren<QLineEdit*>())
            EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
        fotoBaixa(d, QStringLiteral("TF_Recebimento_Titulo_detalhes"));
        detalhe.B_Sair->click();
        return d.result();
    });
    f->b_detalhes->click();
    EXPECT_EQ(driver.Pending(), 0);
    // The review tab has no details; back on the open titles they are offered again.
    f->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(f->b_detalhes->isEnabled());
    f->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(f->b_detalhes->isEnabled());
}

TEST_F(RecebimentoTitulo, LinhasEscolhidasEmBrancoEColunasComFundo)
{
    auto f = abre();
    cliente(*f, 3601);
    auto* pintura = dynamic_cast<TPinturaGradeLiquidacao*>(f->DBGrid3->itemDelegate());
    ASSERT_NE(pintura, nullptr);
    seleciona(*f, {3602});
    f->DBGrid3->clearFocus();
    f->B_Sair->setFocus();
    int colunaAberto = -1;
    for (int c = 0; c < f->DBGrid3->model()->columnCount(); ++c)
        if (f->DBGrid3->ColumnFieldName(c) == u"VALOR_ABERTO")
            colunaAberto = c;
    ASSERT_GE(colunaAberto, 0);
    const QStyleOptionViewItem escolhida = pintura->Opcao(1, 0);
    EXPECT_TRUE(escolhida.state & QStyle::State_Selected);
    EXPECT_EQ(escolhida.palette.color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));
    const QStyleOptionViewItem outra = pintura->Opcao(0, 0);
    EXPECT_FALSE(outra.state & QStyle::State_Selected);
    EXPECT_EQ(pintura->Opcao(0, colunaAberto).backgroundBrush.color(), QColor(0xE0, 0xFF, 0xFF));
    // As painted: the open and updated values on their pale cyan and pale yellow, beside the
    // value's white (the left of each cell, away from its right-aligned digits).
    int colunaAtualizado = -1;
    int colunaValor = -1;
    for (int c = 0; c < f->DBGrid3->model()->columnCount(); ++c) {
        if (f->DBGrid3->ColumnFieldName(c) == u"VALOR_ATUALIZADO")
            colunaAtualizado = c;
        if (f->DBGrid3->ColumnFieldName(c) == u"VALOR")
            colunaValor = c;
    }
    ASSERT_GE(colunaAtualizado, 0);
    ASSERT_GE(colunaValor, 0);
    f->show();
    QApplication::processEvents();
    const QImage pintada = f->DBGrid3->viewport()->grab().toImage();
    const auto fundoDe = [&](int coluna) {
        const QRect r = f->DBGrid3->visualRect(f->DBGrid3->model()->index(0, coluna));
        return QColor(pintada.pixel(r.left() + 3, r.center().y()));
    };
    EXPECT_EQ(fundoDe(colunaAberto), QColor(0xE0, 0xFF, 0xFF));
    EXPECT_EQ(fundoDe(colunaAtualizado), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_NE(fundoDe(colunaValor), QColor(0xE0, 0xFF, 0xFF));
    EXPECT_NE(fundoDe(colunaValor), QColor(0xFF, 0xFF, 0xE0));
    // In the grid, the current row stands out as chosen too.
    f->DBGrid3->setFocus();
    QApplication::processEvents();
    if (f->DBGrid3->hasFocus()) {
        f->DBGrid3->setCurrentIndex(f->DBGrid3->model()->index(0, 0));
        EXPECT_TRUE(pintura->Opcao(0, 0).state & QStyle::State_Selected);
    }
}

TEST_F(RecebimentoTitulo, RevisaoAlteraAsContasDoTitulo)
{
    auto f = abre();
    cliente(*f, 3603);
    tipo(*f, 12);
    seleciona(*f, {3604});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
            static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
    }
    const QString antes = db.Scalar(QStringLiteral("SELECT VALOR_BRUTO || '|' || VALOR_LIQUIDO || '|' || ACRESCIMO1 || '|' || ACRESCIMO2"
                                                   " FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONTA_ACRESCIMO1 FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              QStringLiteral("3702"));
    f->PageControl1->setCurrentIndex(1);
    f->DuvuviDateTimeEdit1->setDate(QDate(2026, 12, 1));
    f->DuvuviDateTimeEdit2->setDate(QDate(2026, 12, 31));
    f->ExecutaConsulta1->trigger();  // F9 on the review runs its query
    ASSERT_EQ(f->Q_Baixa->RecordCount(), 1);
    ASSERT_TRUE(f->b_modifica->isEnabled());
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
        auto& linha = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        // The booked values stay; only the accounts may change.
        for (QWidget* w : std::initializer_list<QWidget*>{linha.DBEdit1, linha.DBEdit6, linha.DBEdit7, linha.DBEdit8, linha.DBEdit9,
                                                           linha.DBEdit10, linha.DuvuviDBDateTimeEdit1})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(linha.DBEdit11->text(), QStringLiteral("3.1.01.002"));
        linha.DBEdit11->clear();
        linha.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Falta Conta Acréscimo 1 !"));
        linha.DBEdit11->setText(QStringLiteral("9.9.99"));
        linha.B_OK->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Conta contábil inexistente nesta empresa: 9.9.99 !"));
        linha.DBEdit11->setText(QStringLiteral("3.1.01.001"));
        fotoBaixa(linha, QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe_contas"));
        linha.B_OK->click();
        return d.result();
    });
    f->b_modifica->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONTA_ACRESCIMO1 FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              QStringLiteral("3701"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR_BRUTO || '|' || VALOR_LIQUIDO || '|' || ACRESCIMO1 || '|' || ACRESCIMO2"
                                       " FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 3604")),
              antes);
    EXPECT_FALSE(db.Database().InTransaction());  // committed in normal mode
}

TEST_F(RecebimentoTitulo, RevisaoDaConversaoECancelamento)
{
    conversao_teste::converte3604(db);
    auto f = abre();
    f->PageControl1->setCurrentIndex(1);
    f->DuvuviDateTimeEdit1->setDate(QDate(2026, 12, 1));
    f->DuvuviDateTimeEdit2->setDate(QDate(2026, 12, 31));
    f->SpeedButton1->click();
    ASSERT_EQ(f->Q_Baixa->RecordCount(), 1);
    EXPECT_EQ(f->Q_Baixa->FieldByName(QStringLiteral("ESPECIE")).AsString(), QStringLiteral("CONV."));
    EXPECT_EQ(f->Q_Baixa->FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).AsString(), QStringLiteral("CONVERSÃO DE TÍTULOS"));
    EXPECT_EQ(f->Q_Baixa->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::Parse(QStringLiteral("3200.00")));  // the new titles
    // The converted title is listed; its accounts and the removal from a movement are not offered.
    EXPECT_EQ(chaves(*f->Q_Recebimento_Conversao), (QList<qint64>{3604}));
    EXPECT_FALSE(f->b_modifica->isEnabled());
    EXPECT_FALSE(f->SpeedButton2->isEnabled());
    EXPECT_TRUE(f->b_cancelar->isEnabled());
    fotoBaixa(*f, QStringLiteral("TF_Recebimento_Titulo_liquidados_conversao"));
    // "Im&prime": one promissory note per new title, read back from the PDF.
    ASSERT_TRUE(f->B_Imprime->isVisible());
    EXPECT_EQ(f->B_Imprime->toolTip(), QStringLiteral("Imprime os titulos"));
    const QString pasta = QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_baixa");
    const QString pdf = pasta + QStringLiteral("/TF_RRelatorioNotaPromissoria_conversao.pdf");
    QFile::remove(pdf);
    const auto anterior = TQuickRep::SetPreviewHandler([&](TQuickRep& r, QWidget*) {
        r.ExportToPdf(pdf);
        r.ExportToPng(pasta + QStringLiteral("/TF_RRelatorioNotaPromissoria_conversao.png"), 1, 110);
    });
    f->B_Imprime->click();
    TQuickRep::SetPreviewHandler(anterior);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString paginas = QString::fromUtf8(texto.readAllStandardOutput());
    const QStringList notas = paginas.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(notas.size(), 2) << paginas.toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(notas[i].contains(QStringLiteral("NOTA PROMISSÓRIA"))) << i;
        EXPECT_TRUE(notas[i].contains(QStringLiteral("1.600,00"))) << i;
        EXPECT_TRUE(notas[i].contains(i == 0 ? QStringLiteral("3690") : QStringLiteral("3691"))) << notas[i].toStdString();
    }
    dialogs.Answer(mrYes);
    f->b_cancelar->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (3690, 3691)")), 0);
    EXPECT_EQ(aberto(3604), Currency::Parse(QStringLiteral("3200.00")));
    EXPECT_EQ(f->Q_Baixa->RecordCount(), 0);
}

// Leaving the line dialog with a change asks first: Cancel keeps it open, No discards the change.
TEST_F(RecebimentoTitulo, SairDaLinhaAlteradaPergunta)
{
    auto f = abre();
    cliente(*f, 3603);
    tipo(*f, 12);
    seleciona(*f, {3604});
    const QString antes = gravado();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
        auto& linha = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        linha.DBEdit9->SetValue(5);
        dialogs.Answer(mrCancel);
        linha.B_Cancela->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_TRUE(linha.isVisible());
        dialogs.Answer(mrNo);
        linha.B_Cancela->click();
        EXPECT_EQ(linha.Tag, 0);
        return d.result();
    });
    f->b_baixar->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(gravado(), antes);
}

// The review lists a settlement by cheques once per cheque ("P R E"), each with the titles it
// settled; their accounts change through the line dialog, and cancelling one cheque undoes the
// settlement, leaving the database as it was before it.
TEST_F(RecebimentoTitulo, RevisaoDosChequesECancelamento)
{
    const QString antes = conversao_teste::gravadoCheques(db);
    const qint64 linha = conversao_teste::chequesDe3601(db);
    auto f = abre();
    f->PageControl1->setCurrentIndex(1);
    f->DuvuviDateTimeEdit1->setDate(QDate(2026, 12, 1));
    f->DuvuviDateTimeEdit2->setDate(QDate(2026, 12, 31));
    f->SpeedButton1->click();
    ASSERT_EQ(f->Q_Baixa->RecordCount(), 2);
    QStringList linhas;
    for (int i = 1; i <= 2; ++i) {
        f->Q_Baixa->SetRecNo(i);
        linhas << f->Q_Baixa->FieldByName(QStringLiteral("ESPECIE")).AsString() + u'|' + f->Q_Baixa->FieldByName(QStringLiteral("DOCUMENTO")).AsString()
                      + u'|' + f->Q_Baixa->FieldByName(QStringLiteral("VALOR")).AsCurrency().ToBR() + u'|'
                      + f->Q_Baixa->FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).AsString();
        EXPECT_EQ(chaves(*f->Q_Recebimento_Titulo_Cheque), (QList<qint64>{3601})) << i;
        EXPECT_EQ(f->DBGrid2->DataSet(), f->Q_Recebimento_Titulo_Cheque);
        EXPECT_TRUE(f->b_modifica->isEnabled());
        EXPECT_FALSE(f->SpeedButton2->isEnabled());  // removing a title is for bank movements
        EXPECT_FALSE(f->B_Imprime->isVisible());
        EXPECT_TRUE(f->b_cancelar->isEnabled());
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("P R E|000101|1.000,00|Cheque pré-datado"), QStringLiteral("P R E|000102|860,00|Cheque pré-datado")}));
    EXPECT_EQ(f->DBText4->text(), QStringLiteral("2"));
    EXPECT_EQ(f->DBText3->text(), QStringLiteral("1.860,00"));
    EXPECT_EQ(f->Q_Recebimento_Titulo_Cheque->FieldByName(QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE")).AsInteger(), linha);
    EXPECT_EQ(f->Q_Recebimento_Titulo_Cheque->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsCurrency(), Currency::Parse(QStringLiteral("1860.00")));
    fotoBaixa(*f, QStringLiteral("TF_Recebimento_Titulo_liquidados_cheques"));

    // The accounts of the cheque settlement row, by its key.
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
            auto& detalhe = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
            EXPECT_EQ(detalhe.DBEdit11->text(), QStringLiteral("3.1.01.002"));
            EXPECT_FALSE(detalhe.DBEdit6->isEnabled());
            detalhe.DBEdit11->setText(QStringLiteral("3.1.01.001"));
            detalhe.B_OK->click();
            return d.result();
        });
        f->b_modifica->click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONTA_ACRESCIMO1 || '|' || VALOR_LIQUIDO FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE"
                                       " WHERE ID_RECEBIMENTO_TITULO_CHEQUE = %1").arg(linha)),
              QStringLiteral("3701|1860"));

    // "No" to the question keeps everything; "Yes" undoes the settlement of both cheques.
    const QString liquidado = conversao_teste::gravadoCheques(db);
    dialogs.Answer(mrNo);
    f->b_cancelar->click();
    EXPECT_EQ(conversao_teste::gravadoCheques(db), liquidado);
    dialogs.Answer(mrYes);
    f->b_cancelar->click();
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    EXPECT_EQ(conversao_teste::gravadoCheques(db), antes);
    EXPECT_EQ(aberto(3601), Currency::Parse(QStringLiteral("1850.00")));
    EXPECT_EQ(f->Q_Baixa->RecordCount(), 0);
    EXPECT_FALSE(db.Database().InTransaction());
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);  // the clerk stays on the review
    fotoBaixa(*f, QStringLiteral("TF_Recebimento_Titulo_liquidados_cheque_cancelado"));
}

// Without the right to cancel, the cheque rows are listed and their accounts may change, but
// cancelling is neither offered nor done when called; the type filter keeps only that type's rows.
TEST_F(RecebimentoTitulo, RevisaoDosChequesSemDireitoEPorTipo)
{
    conversao_teste::chequesDe3601(db);
    suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
    auto f = abre();
    f->PageControl1->setCurrentIndex(1);
    f->DuvuviDateTimeEdit1->setDate(QDate(2026, 12, 1));
    f->DuvuviDateTimeEdit2->setDate(QDate(2026, 12, 31));
    for (const auto& [tipo, linhas] : {std::pair{11, 0}, std::pair{13, 2}, std::pair{0, 2}}) {
        const int indice = f->DBLookupComboBox2->findData(tipo);
        ASSERT_GE(indice, 0) << tipo;
        f->DBLookupComboBox2->setCurrentIndex(indice);
        f->SpeedButton1->click();
        EXPECT_EQ(f->Q_Baixa->RecordCount(), linhas) << tipo;
    }
    EXPECT_FALSE(f->b_cancelar->isVisible());
    EXPECT_TRUE(f->b_modifica->isEnabled());
    const QString antes = conversao_teste::gravadoCheques(db);
    GuardedCall([&] { f->b_cancelarClick(); });
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Usuário sem permissão para cancelar liquidações !"));
    EXPECT_EQ(conversao_teste::gravadoCheques(db), antes);
}

TEST_F(RecebimentoTitulo, ModoDevolucaoNadaConfirma)
{
    db.Database().StartTransaction();  // the goods return's transaction
    auto f = std::make_unique<TF_Recebimento_Titulo>();
    f->devolucao = true;
    f->DBLookupComboBox1->addItem(QStringLiteral("(0) <Todas> "), 0);
    f->DBLookupComboBox3->addItem(QStringLiteral("(0) <Todas> "), 0);
    f->DataBase->setDate(QDate(2026, 12, 16));
    f->ComboBox1->setCurrentIndex(2);
    f->Edit2->setText(QStringLiteral("3603"));
    f->Label2->setText(QStringLiteral("Mercado Boa Vista Ltda"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->DBLookupComboBox1, f->DBLookupComboBox3, f->DataBase, f->ComboBox1, f->Edit2,
                                                       f->Edit_Mes, f->b_cliente})
        w->setEnabled(false);
    Activate(*f);
    f->resize(1180, 720);
    QApplication::processEvents();
    // The client's open titles of every branch.
    EXPECT_EQ(chaves(*f->Q_Titulo_Aberto), (QList<qint64>{3604, 3610, 3611}));
    // The open and updated values show as money, as outside the goods return: 36030/1 owes its
    // 3.200,00 whole and 36100/1 its 100,00 (not due yet, nothing added).
    const auto texto = [&](int linha, const char* campo) {
        for (int c = 0; c < f->DBGrid3->model()->columnCount(); ++c)
            if (f->DBGrid3->ColumnFieldName(c) == QLatin1String(campo))
                return f->DBGrid3->model()->index(linha, c).data().toString();
        return QStringLiteral("(sem coluna)");
    };
    EXPECT_EQ(texto(0, "VALOR_ABERTO"), QStringLiteral("3.200,00"));
    EXPECT_EQ(texto(1, "VALOR_ABERTO"), QStringLiteral("100,00"));
    EXPECT_EQ(texto(1, "VALOR_ATUALIZADO"), QStringLiteral("100,00"));
    fotoBaixa(*f, QStringLiteral("TF_Recebimento_Titulo_devolucao"));
    tipo(*f, 12);
    seleciona(*f, {3610});
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](QDialog& d) {
            static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).B_OK->click();
            return d.result();
        });
        f->b_baixar->click();
    }
    EXPECT_TRUE(db.Database().InTransaction());
    EXPECT_EQ(aberto(3610), Currency());
    db.Database().Rollback();
    EXPECT_EQ(aberto(3610), Currency::Parse(QStringLiteral("100.00")));
}

}  // namespace

namespace {

QDateTime relogioAgoraBaixa() { return QDateTime::currentDateTime(); }

// The receivables list's "&Liquidar" hands the marked titles to the settlement form (after the
// clock check, with the server's clock as the workstation's).
TEST_F(RecebimentoTitulo, ListaDeReceberLiquidaOsMarcados)
{
    db.Database().SetServerClock(relogioAgoraBaixa);
    TF_Titulo_Receber_Novo lista;
    Activate(lista);
    lista.CheckBox1->setChecked(true);
    lista.CheckBox2->setChecked(false);
    lista.CheckBox3->setChecked(true);
    lista.B_PesquisaClick();
    TQuery& q = *lista.Q_Titulo_Receber;
    for (int r = 0; r < q.RecordCount(); ++r) {
        q.SetRecNo(r + 1);
        const qint64 chave = q.FieldByName(QStringLiteral("CHAVE")).AsInteger();
        if (chave == 3601 || chave == 3604)
            lista.MarcaLinha(r);
    }
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Recebimento_Titulo"), [&](QDialog& d) {
        auto& f = static_cast<TF_Recebimento_Titulo&>(d);
        EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Chave"));
        EXPECT_EQ(chaves(*f.Q_Titulo_Aberto), (QList<qint64>{3601, 3604}));
        f.B_Sair->click();
        return d.result();
    });
    lista.b_Liquidar->click();
    EXPECT_EQ(driver.Pending(), 0);
}

}  // namespace
