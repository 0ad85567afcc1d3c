// The complementary-title form driven offscreen over demo receivable 2402: the number it
// proposes, the literal search by number, a title created and undone, and wrong input refused.

#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "framework/NumEdit.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TituloComplementar : public ::testing::Test {
protected:
    void SetUp() override { dialogos.SetAcknowledgeOkOnly(true); }

    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> Formulario()
    {
        auto f = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(2402);
        f->show();
        return f;
    }
    static void Clique(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EAbort&) {
        }
    }
    QStringList Mensagens() const
    {
        QStringList r;
        for (const auto& d : dialogos.Shown())
            r << d.Text;
        return r;
    }
    // A title of the same company and customer as the source, with the given number.
    void OutroTitulo(int seq, const QString& numero)
    {
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, VALOR)"
                               " SELECT %1, CODIGO_EMPRESA, CODIGO_CLIENTE, '%2', 10 FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2402")
                    .arg(seq)
                    .arg(numero));
    }
    QString Gerados() const
    {
        return db.Scalar(QStringLiteral(
            "SELECT GROUP_CONCAT(T.NUMERO_TITULO || '|' || T.VALOR || '|' || T.SEQUENCIAL_CONTA_CORRENTE) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER O"
            " JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL"
            " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO WHERE O.SEQUENCIAL_TITULO_ORIGEM = 2402"));
    }

    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
};

TEST_F(TituloComplementar, ProposeAProximaParcelaLivreComOsDadosDoTituloDeOrigem)
{
    auto f = Formulario();
    EXPECT_EQ(f->windowTitle(), u"Título a Receber Detalhe - Boleto Complementar");
    EXPECT_EQ(f->edtTitulo->text(), u"24020/2");  // source "24020/1"
    EXPECT_TRUE(f->txtCliente->text().startsWith(QStringLiteral("2402 - Distribuidora Paulista")));
    EXPECT_EQ(f->edtBanco->Value(), 104);
    EXPECT_EQ(f->edtContaCorrente->text(), u"5678");
    EXPECT_EQ(f->B_Gravar->text(), u"&Gravar");
    EXPECT_FALSE(f->b_imprime->isEnabled());
    // Due 20/01/2027, after today: the due date stays.
    EXPECT_EQ(f->edtDataVencimento->date(), QDate(2027, 1, 20));
    SaveScreenshot(*f, QStringLiteral("titulo-complementar"));

    // Numbers in use are stepped over: 2 and 3 taken, 4 proposed.
    OutroTitulo(92001, QStringLiteral("24020/2"));
    OutroTitulo(92002, QStringLiteral("24020/3"));
    EXPECT_EQ(Formulario()->edtTitulo->text(), u"24020/4");

    // A source title already overdue proposes the server's date.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = '2026-01-05' WHERE SEQUENCIAL_TITULO_RECEBER = 2402"));
    EXPECT_EQ(Formulario()->edtDataVencimento->date(), DataServidor().date());
}

TEST_F(TituloComplementar, BuscaPorNumeroTomaCuringasAoPeDaLetra)
{
    OutroTitulo(92001, QStringLiteral("24%0_9"));
    auto f = Formulario();
    EXPECT_EQ(f->LocalizaTitulo(QStringLiteral("24%0_9")), QList<double>{92001});
    // Wildcards would have matched "24020/1" and "24%0_9"; taken literally they match nothing.
    EXPECT_TRUE(f->LocalizaTitulo(QStringLiteral("24%")).isEmpty());
    EXPECT_TRUE(f->LocalizaTitulo(QStringLiteral("24020_1")).isEmpty());
    EXPECT_TRUE(f->LocalizaTitulo(QStringLiteral("%")).isEmpty());
    EXPECT_EQ(f->LocalizaTitulo(QStringLiteral("24020/1")), QList<double>{2402});
}

TEST_F(TituloComplementar, GravaOTituloEDesfaz)
{
    auto f = Formulario();
    f->cxRadioGroupValor->button(0)->click();  // "Aberto"
    EXPECT_EQ(f->txtValor->text(), u"1.250,00");
    f->edtDataVencimento->setDate(QDate(2027, 2, 20));
    f->B_Gravar->click();
    EXPECT_EQ(Gerados(), u"24020/2|1250|2402");
    ASSERT_FALSE(Mensagens().isEmpty());
    EXPECT_TRUE(Mensagens().constLast().startsWith(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ")));
    EXPECT_EQ(f->B_Gravar->text(), u"&Desfazer");
    EXPECT_TRUE(f->b_detalhe->isEnabled());

    // Not confirmed: nothing changes.
    dialogos.Answer(mrNo);
    f->B_Gravar->click();
    EXPECT_EQ(Gerados(), u"24020/2|1250|2402");

    // With a boleto the undo is refused.
    const QString novo = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_DESTINO) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES (9999, %1)").arg(novo));
    dialogos.Answer(mrYes);
    f->B_Gravar->click();
    EXPECT_EQ(Mensagens().constLast(), u"Operação não permitida o boleto já foi impresso!");
    EXPECT_EQ(Gerados(), u"24020/2|1250|2402");

    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 9999"));
    dialogos.Answer(mrYes);
    f->B_Gravar->click();
    EXPECT_EQ(Mensagens().constLast(), u"Conversão desfeita com sucesso!");
    EXPECT_EQ(Gerados(), u"");
    EXPECT_EQ(f->B_Gravar->text(), u"&Gravar");
    EXPECT_FALSE(f->b_imprime->isEnabled());
}

TEST_F(TituloComplementar, BancoOuContaErradosSaoRecusados)
{
    const struct { double banco; const char* conta; const char* mensagem; } casos[] = {
        {999, "5678", "Banco inválido! Verifique!"},
        {0, "5678", "Banco inválido! Verifique!"},
        {104, "0000", "Número da conta inválido ou não pertence ao Banco! Verifique!"},
    };
    for (const auto& c : casos) {
        auto f = Formulario();
        f->edtBanco->SetValue(c.banco);
        f->edtContaCorrente->setText(QLatin1String(c.conta));
        f->B_Gravar->click();
        ASSERT_FALSE(Mensagens().isEmpty());
        EXPECT_EQ(Mensagens().constLast(), QString::fromUtf8(c.mensagem)) << c.banco;
        EXPECT_EQ(Gerados(), u"");
        EXPECT_EQ(f->B_Gravar->text(), u"&Gravar");
    }
}

}  // namespace
