// The data-aware edit: an amount shown as the field's display text without the focus, as its
// plain value while the user edits it, and stored exactly when the user leaves it.
#include "framework/DBEdit.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class DBEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        q.SetSQLText(QStringLiteral("SELECT 1234.56 VALOR, 0.033 TAXA, NULL VAZIO, 'ABC' NOME FROM DUAL"));
        q.DefineField(QStringLiteral("VALOR"), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
        q.DefineField(QStringLiteral("TAXA"), ftFloat).DisplayFormat = QStringLiteral(",0.0000");
        q.DefineField(QStringLiteral("VAZIO"), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
        q.Open();
        auto* layout = new QVBoxLayout(&janela);
        for (TDBEdit** e : {&valor, &taxa, &vazio, &nome}) {
            *e = new TDBEdit(&janela);
            layout->addWidget(*e);
        }
        valor->SetDataSource(&q, QStringLiteral("VALOR"));
        taxa->SetDataSource(&q, QStringLiteral("TAXA"));
        vazio->SetDataSource(&q, QStringLiteral("VAZIO"));
        nome->SetDataSource(&q, QStringLiteral("NOME"));
        janela.show();
        QApplication::setActiveWindow(&janela);
        nome->setFocus();
    }
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    TQuery q;
    QWidget janela;
    TDBEdit* valor = nullptr;
    TDBEdit* taxa = nullptr;
    TDBEdit* vazio = nullptr;
    TDBEdit* nome = nullptr;
};

}  // namespace

TEST_F(DBEditTest, SemFocoMostraOFormatoDoCampoEComFocoOValorParaEditar)
{
    struct Caso { TDBEdit* edit; const char* semFoco; const char* comFoco; };
    const Caso casos[] = {
        {valor, "1.234,56", "1234,56"},
        {taxa, "0,0330", "0,033"},
        {vazio, "", ""},
    };
    for (const Caso& c : casos) {
        TDBEdit* e = c.edit;
        SCOPED_TRACE(e->DataField().toStdString());
        EXPECT_EQ(e->text(), QString::fromUtf8(c.semFoco));
        e->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(e->text(), QString::fromUtf8(c.comFoco));
        nome->setFocus();
        EXPECT_EQ(e->text(), QString::fromUtf8(c.semFoco));
    }
    EXPECT_EQ(q.State(), dsBrowse);  // looking at the fields changes nothing
    EXPECT_EQ(nome->text(), QStringLiteral("ABC"));
}

TEST_F(DBEditTest, ValorDigitadoEGravadoExatoEMostradoFormatadoAoSair)
{
    valor->setFocus();
    valor->setText(QStringLiteral("1500,5"));
    emit valor->textEdited(valor->text());
    EXPECT_EQ(q.State(), dsEdit);
    nome->setFocus();
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromDouble(1500.5));
    EXPECT_EQ(valor->text(), QStringLiteral("1.500,50"));
}

TEST_F(DBEditTest, SaidaRecusadaDeixaOTextoDigitadoParaCorrigir)
{
    valor->setFocus();
    valor->setText(QStringLiteral("12x"));
    emit valor->textEdited(valor->text());
    nome->setFocus();  // the conversion refuses and says so
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_EQ(valor->text(), QStringLiteral("12x"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromDouble(1234.56));
}
