// TDateEdit: a whole date typed from wherever the caret stands, with or without slashes.
#include "framework/DateEdit.h"
#include "framework/FormDriver.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Dialog with a date box that starts at 17/12/2026 and has the focus, and a second box whose only
// use is to take the focus away. The window is the parent of both boxes and frees them.
struct Janela {
    QDialog window;
    TDateEdit* data;
    QLineEdit* outro;
    Janela()
    {
        auto* layout = new QVBoxLayout(&window);
        data = new TDateEdit(&window);
        data->setObjectName(QStringLiteral("DataBase"));
        data->setDate(QDate(2026, 12, 17));
        outro = new QLineEdit(&window);
        layout->addWidget(data);
        layout->addWidget(outro);
        Activate(window);
        data->setFocus();
    }
};

// Where the caret stands before the clerk types.
enum class Caret { Inicio, Dia, Mes, Ano, Fim, Tudo };

struct CasoDigitado {
    const char* nome;
    Caret caret;
    const char* teclas;
    bool sai;        // the clerk leaves the box after typing (Tab)
    QDate esperada;  // the date of the box afterwards
};

// One run per CasoDigitado: place the caret, type the keys, leave the box if the case says so,
// then compare the date, the text and the number of signals.
class DateEditDigitado : public ::testing::TestWithParam<CasoDigitado> {};

TEST_P(DateEditDigitado, TomaADataInteira)
{
    const CasoDigitado c = GetParam();
    Janela j;
    // The caret belongs to the line edit inside the date box, so it is looked up as a child.
    QLineEdit* texto = j.data->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    // Positions count characters of 17/12/2026: 1 is inside the day, 4 inside the month, 8 inside
    // the year and 10 after the last digit. Typing must give the same date from any of them.
    switch (c.caret) {
    case Caret::Inicio: texto->setCursorPosition(0); break;
    case Caret::Dia: texto->setCursorPosition(1); break;
    case Caret::Mes: texto->setCursorPosition(4); break;
    case Caret::Ano: texto->setCursorPosition(8); break;
    case Caret::Fim: texto->setCursorPosition(10); break;
    case Caret::Tudo: j.data->selectAll(); break;
    }
    // Created after the date was set in Janela, so that only changes made by the typing are
    // counted.
    QSignalSpy mudou(j.data, &QDateEdit::dateChanged);
    QTest::keyClicks(j.data, QString::fromLatin1(c.teclas));
    // Losing the focus closes an entry that is still incomplete, such as a day alone or a year of
    // two digits.
    if (c.sai)
        j.outro->setFocus();
    EXPECT_EQ(j.data->date(), c.esperada) << c.nome;
    EXPECT_EQ(j.data->text(), c.esperada.toString(QStringLiteral("dd/MM/yyyy"))) << c.nome;
    // One signal for the date taken, none for the partial dates shown while typing.
    EXPECT_EQ(mudou.count(), c.esperada == QDate(2026, 12, 17) ? 0 : 1) << c.nome;
    // The entry must be over in every case, also when the date was refused; otherwise the next key
    // would join the old digits.
    EXPECT_FALSE(j.data->Digitando()) << c.nome;
}

// A full date is taken at its last digit, without leaving the box. An incomplete one is completed
// on leaving: 05 over 17/12/2026 keeps month and year and gives 05/12/2026, and 25/01/27 gives the
// year 2027. An impossible date leaves the box at 17/12/2026, without a signal.
INSTANTIATE_TEST_SUITE_P(
    Casos, DateEditDigitado,
    ::testing::Values(
        CasoDigitado{"sem barras, tudo escolhido", Caret::Tudo, "25012027", false, QDate(2027, 1, 25)},
        CasoDigitado{"com barras, caret no dia", Caret::Dia, "25/01/2027", false, QDate(2027, 1, 25)},
        CasoDigitado{"sem barras, caret no ano", Caret::Ano, "25012027", false, QDate(2027, 1, 25)},
        CasoDigitado{"sem barras, caret no fim", Caret::Fim, "25012027", false, QDate(2027, 1, 25)},
        CasoDigitado{"com barras, caret no mes", Caret::Mes, "25/01/2027", false, QDate(2027, 1, 25)},
        CasoDigitado{"um digito por parte", Caret::Inicio, "2/1/2027", false, QDate(2027, 1, 2)},
        CasoDigitado{"ano de dois digitos ao sair", Caret::Inicio, "25/01/27", true, QDate(2027, 1, 25)},
        CasoDigitado{"so o dia ao sair", Caret::Inicio, "05", true, QDate(2026, 12, 5)},
        CasoDigitado{"ponto como barra", Caret::Inicio, "25.01.2027", false, QDate(2027, 1, 25)},
        // 31/02 is no date: the box keeps the date it had.
        CasoDigitado{"dia que nao existe", Caret::Tudo, "31022027", true, QDate(2026, 12, 17)},
        // Leap day: 29/02/2028 is a date, 29/02/2027 is not.
        CasoDigitado{"29 de fevereiro bissexto", Caret::Tudo, "29022028", false, QDate(2028, 2, 29)},
        CasoDigitado{"29 de fevereiro comum", Caret::Tudo, "29022027", false, QDate(2026, 12, 17)}),
    [](const ::testing::TestParamInfo<CasoDigitado>& i) { return std::to_string(i.index); });

TEST(DateEdit, MostraOQueJaFoiDigitado)
{
    Janela j;
    QTest::keyClicks(j.data, QStringLiteral("2501"));
    EXPECT_TRUE(j.data->Digitando());
    // Day and month shown as they are completed, the year still the one before.
    EXPECT_EQ(j.data->text(), QStringLiteral("25/01/2026"));
    // The two keys take back the digits 01 of the month. What remains is 25, and 022027 completes
    // it to 25/02/2027.
    QTest::keyClick(j.data, Qt::Key_Backspace);
    QTest::keyClick(j.data, Qt::Key_Backspace);
    QTest::keyClicks(j.data, QStringLiteral("022027"));
    EXPECT_EQ(j.data->date(), QDate(2027, 2, 25));
}

TEST(DateEdit, SetasContinuamComoSempre)
{
    Janela j;
    QLineEdit* texto = j.data->findChild<QLineEdit*>();
    // With the caret inside the day, the Up key steps the day from 17 to 18; the handling of typed
    // dates must let the arrow keys through.
    texto->setCursorPosition(1);
    QTest::keyClick(j.data, Qt::Key_Up);
    EXPECT_EQ(j.data->date(), QDate(2026, 12, 18));
}

// Neither the eight digits nor the loss of focus afterwards may change a read-only box.
TEST(DateEdit, SomenteLeituraNaoToma)
{
    Janela j;
    j.data->setReadOnly(true);
    QTest::keyClicks(j.data, QStringLiteral("25012027"));
    j.outro->setFocus();
    EXPECT_EQ(j.data->date(), QDate(2026, 12, 17));
}

}  // namespace
