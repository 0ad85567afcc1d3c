// The data-aware edit: an amount shown as the field's display text without the focus, as its
// plain value while the user edits it, and stored exactly when the user leaves it.
#include "framework/DBEdit.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Fixture with one row from DUAL and four edits bound to its columns in a shown window. The focus
// starts in nome, so a test makes an edit go into its editing state by focusing it, and makes it
// store and format its text by focusing nome again.
class DBEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each column gives another kind of value: an amount large enough for a thousands
        // separator, a rate with fewer decimals than its format shows, a null, and a plain text
        // without a format.
        q.SetSQLText(QStringLiteral("SELECT 1234.56 VALOR, 0.033 TAXA, NULL VAZIO, 'ABC' NOME FROM DUAL"));
        // The comma at the start of the format asks for thousands separators and the zeros after
        // the point fix the decimals: 1234.56 shows as 1.234,56, and 0.033 under ,0.0000 shows as
        // 0,0330.
        q.DefineField(QStringLiteral("VALOR"), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
        q.DefineField(QStringLiteral("TAXA"), ftFloat).DisplayFormat = QStringLiteral(",0.0000");
        q.DefineField(QStringLiteral("VAZIO"), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
        q.Open();
        auto* layout = new QVBoxLayout(&janela);
        // The loop runs over the addresses of the members, so the assignment fills the members
        // themselves; a loop over their values would leave all four null.
        for (TDBEdit** e : {&valor, &taxa, &vazio, &nome}) {
            *e = new TDBEdit(&janela);
            layout->addWidget(*e);
        }
        valor->SetDataSource(&q, QStringLiteral("VALOR"));
        taxa->SetDataSource(&q, QStringLiteral("TAXA"));
        vazio->SetDataSource(&q, QStringLiteral("VAZIO"));
        nome->SetDataSource(&q, QStringLiteral("NOME"));
        janela.show();
        // Qt gives a widget the focus only in the active window, and every test here depends on
        // real focus changes.
        QApplication::setActiveWindow(&janela);
        nome->setFocus();
    }
    TestDatabase db;
    ScriptedDialogService dialogs;
    // Refers to dialogs, so it is declared after it and destroyed before it.
    ScopedDialogService scope{dialogs};
    // Declared before the window, so it is destroyed after it: the edits, children of the window,
    // are gone before the dataset they are bound to.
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
    // Each edit is read out of focus, in focus and out of focus again, so the display text must
    // also come back after a visit in which nothing was typed. The null is empty in both states.
    for (const Caso& c : casos) {
        TDBEdit* e = c.edit;
        SCOPED_TRACE(e->DataField().toStdString());
        EXPECT_EQ(e->text(), QString::fromUtf8(c.semFoco));
        e->setFocus();
        // Without the focus the next check would compare the display text with the editing text,
        // so the test stops here if the focus did not move.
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
    // setText does not emit textEdited, which Qt keeps for changes made by the user. The test
    // emits it by hand to pass for typing, and the dataset is then expected in edit state.
    emit valor->textEdited(valor->text());
    EXPECT_EQ(q.State(), dsEdit);
    // Leaving the edit converts and stores the text: 1500,5 becomes the amount 1500.5, which the
    // format then shows as 1.500,50.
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
    // The refused text stays in the edit for the user to correct, while the field still has the
    // 1234.56 of the SELECT.
    EXPECT_EQ(valor->text(), QStringLiteral("12x"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromDouble(1234.56));
}

// What a clerk types into an amount goes in as the amount shown; what cannot be read is refused
// with the label of the field and the format.
TEST_F(DBEditTest, ValorDigitadoComoOBalconistaEscreve)
{
    struct Caso {
        const char* digitado;
        bool aceito;
        // Expected amount as whole cents, so no rounding of fractions enters the comparison:
        // 1.000,5 is 100050. Refused cases leave it 0 and it is not read.
        int64_t centavos;
    };
    // A dot is taken as a thousands separator when three digits follow it, so 1.850 is 1850,00 but
    // 1.5 is refused. The comma starts the decimals; one or two are accepted, and the three of
    // 10,999 are not. A currency sign and a minus before the number are accepted.
    const Caso casos[] = {
        {"1.000,00", true, 100000}, {"1.000", true, 100000},  {"1.000,5", true, 100050},
        {"1000,50", true, 100050},  {"1.850", true, 185000},  {"R$ -1.500,00", true, -150000},
        {"10,999", false, 0},       {"1.5", false, 0},        {"mil", false, 0},
    };
    // The buddy link ties this label to the edit. The message must name the field as "Valor",
    // without the ampersand of the shortcut and without the colon.
    auto* rotulo = new QLabel(QStringLiteral("&Valor:"), &janela);
    rotulo->setBuddy(valor);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        dialogs.Clear();
        // An accepted case leaves the dataset in edit state. Cancel ends that edit and DataToText
        // fills the box from the field again, so no case starts from what the one before left.
        q.Cancel();
        valor->DataToText();
        valor->setFocus();
        valor->setText(QString::fromUtf8(c.digitado));
        emit valor->textEdited(valor->text());
        nome->setFocus();
        if (c.aceito) {
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(c.centavos));
            EXPECT_EQ(valor->text(), Currency::FromCents(c.centavos).ToBR());
        } else {
            ASSERT_EQ(dialogs.Texts().size(), 1);
            EXPECT_TRUE(dialogs.Texts().at(0).startsWith(QStringLiteral("Valor inválido em \"Valor\": \"") +
                                                         QString::fromUtf8(c.digitado) + u'"'))
                << dialogs.Texts().at(0).toStdString();
            // The message has to show by example how an amount is written, and must not fall back
            // on technical wording about floating point.
            EXPECT_TRUE(dialogs.Texts().at(0).contains(QStringLiteral("1.234,56")));
            EXPECT_FALSE(dialogs.Texts().at(0).contains(QStringLiteral("ponto flutuante")));
            EXPECT_EQ(valor->text(), QString::fromUtf8(c.digitado));
            valor->DataToText();
        }
    }
}

// The same road as for amounts, now with a date: type, leave the box, then look at the field or at
// the message.
TEST(DBEditDatas, DataDigitadaComOuSemBarras)
{
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT '2026-12-01' VENCIMENTO, 'x' NOME FROM DUAL"));
    q.DefineField(QStringLiteral("VENCIMENTO"), ftDateTime).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    q.Open();
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* data = new TDBEdit(&janela);
    auto* outro = new TDBEdit(&janela);
    auto* rotulo = new QLabel(QStringLiteral("Vencimento"), &janela);
    rotulo->setBuddy(data);
    layout->addWidget(rotulo);
    layout->addWidget(data);
    layout->addWidget(outro);
    data->SetDataSource(&q, QStringLiteral("VENCIMENTO"));
    outro->SetDataSource(&q, QStringLiteral("NOME"));
    janela.show();
    QApplication::setActiveWindow(&janela);
    // An invalid QDate marks the case that must be refused. Eight digits are split as day, month
    // and year, so 16122026 is 16/12/2026; 31/02/2026 has the right shape but is no day of the
    // calendar.
    const std::pair<const char*, QDate> casos[] = {
        {"16122026", QDate(2026, 12, 16)}, {"17/12/2026", QDate(2026, 12, 17)}, {"31/02/2026", QDate()}};
    for (const auto& [digitado, esperada] : casos) {
        SCOPED_TRACE(digitado);
        dialogs.Clear();
        data->setFocus();
        data->setText(QString::fromUtf8(digitado));
        emit data->textEdited(data->text());
        outro->setFocus();
        if (esperada.isValid()) {
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            EXPECT_EQ(q.FieldByName(QStringLiteral("VENCIMENTO")).AsDate(), esperada);
        } else {
            ASSERT_EQ(dialogs.Texts().size(), 1);
            EXPECT_EQ(dialogs.Texts().at(0), QStringLiteral("Data inválida em \"Vencimento\": \"31/02/2026\" não existe no calendário.\n"
                                                            "Digite a data como dd/mm/aaaa."));
            // Puts the field's date back in place of the refused text, which the edit would
            // otherwise keep.
            data->DataToText();
        }
    }
}

// A column that keeps no null stores "." for none: an edit told so shows it empty, leaves it as it
// is when nothing is typed, and takes what the clerk types; an edit not told so shows the dot.
TEST(DBEditSemValor, OTextoQueQuerDizerNenhumApareceVazio)
{
    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT '.' NUMERO, '.' OUTRO, 'x' NOME FROM DUAL"));
    q.Open();
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* numero = new TDBEdit(&janela);
    auto* outro = new TDBEdit(&janela);
    auto* nome = new TDBEdit(&janela);
    for (TDBEdit* e : {numero, outro, nome})
        layout->addWidget(e);
    // Set before the binding, so the edit already knows its text for "no value" when it first
    // shows the field.
    numero->setProperty("textoSemValor", QStringLiteral("."));
    numero->SetDataSource(&q, QStringLiteral("NUMERO"));
    outro->SetDataSource(&q, QStringLiteral("OUTRO"));
    nome->SetDataSource(&q, QStringLiteral("NOME"));
    janela.show();
    QApplication::setActiveWindow(&janela);
    nome->setFocus();
    EXPECT_EQ(numero->text(), QString());
    // Same stored value without the property: the dot is hidden only where the edit was told to.
    EXPECT_EQ(outro->text(), QStringLiteral("."));
    numero->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), numero);
    EXPECT_EQ(numero->text(), QString());
    nome->setFocus();
    // Passing through the edit must not write. If the empty text shown were stored on leaving, the
    // dot in the column would be lost.
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("."));
    numero->setFocus();
    numero->setText(QStringLiteral("00123"));
    emit numero->textEdited(numero->text());
    nome->setFocus();
    // The column is text, so the leading zeros must survive; a detour through a number would give
    // 123.
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("00123"));
    EXPECT_EQ(numero->text(), QStringLiteral("00123"));
}
