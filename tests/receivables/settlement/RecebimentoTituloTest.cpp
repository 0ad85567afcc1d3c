// The settlement screens as a clerk works in them, on the demo database with the server's clock at
// 16/12/2026 10:00: the open titles of a client, repriced when the settlement date changes; two
// titles settled through the bank (an increase without its account refused first); a bank
// settlement given up; a cash settlement; the review removing a title from a movement and
// cancelling it; a clerk without the right; the return mode. The database is checked after each
// step and a picture of each main state lands in <build>/screenshots/test_receber_baixa/.
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/NumEdit.h"
#include "platform/core/Currency.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "suitedb/Session.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QByteArray kRelogioBaixa = "2026-12-16 10:00:00";

void relogioBaixa(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_text(ctx, kRelogioBaixa.constData(), int(kRelogioBaixa.size()), SQLITE_STATIC);
}

QString fotoBaixa(QWidget& w, const QString& nome)
{
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_baixa"));
    return SaveScreenshot(w, QStringLiteral("test_receber_baixa/") + nome);
}

class RecebimentoTitulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        sqlite3_create_function(db.Handle(), "korvu_sysdate", 0, SQLITE_UTF8, nullptr, relogioBaixa, nullptr, nullptr);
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
            EXPECT_EQ(banco.Edit3->text(), QStringLiteral("12345"));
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
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR || '|' || DOCUMENTO || '|' || CODIGO_ESPECIE_MOVIMENTO || '|' || ORIGEM FROM"
                                       " KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)),
              QStringLiteral("3710|DIVERSOS|DEP|R"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1").arg(mov)), 2);
    EXPECT_EQ(aberto(3601), Currency());
    EXPECT_EQ(aberto(3602), Currency());
    EXPECT_TRUE(f->Q_Titulo_Aberto->IsEmpty());  // both left the open list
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

TEST_F(RecebimentoTitulo, ChequesEConversaoAindaNaoDisponiveis)
{
    auto f = abre();
    cliente(*f, 3601);
    const QString antes = gravado();
    for (const auto& [codigo, texto] : {std::pair{13, "A liquidação por cheques pré-datados ainda não está disponível nesta versão."},
                                        std::pair{14, "A liquidação por conversão em novos títulos ainda não está disponível nesta versão."}}) {
        tipo(*f, codigo);
        seleciona(*f, {3601});
        f->b_baixar->click();
        EXPECT_EQ(dialogs.Last().Text, QString::fromUtf8(texto));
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
    fotoBaixa(*f, QStringLiteral("TF_Recebimento_Titulo_liquidados"));

    // The first title (36010/1) leaves the movement: 1.850,00 remain.
    f->Q_Recebimento->SetRecNo(1);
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

void relogioAgoraBaixa(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray texto = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    sqlite3_result_text(ctx, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
}

// The receivables list's "&Liquidar" hands the marked titles to the settlement form (after the
// clock check, with the server's clock as the workstation's).
TEST_F(RecebimentoTitulo, ListaDeReceberLiquidaOsMarcados)
{
    sqlite3_create_function(db.Handle(), "korvu_sysdate", 0, SQLITE_UTF8, nullptr, relogioAgoraBaixa, nullptr, nullptr);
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
