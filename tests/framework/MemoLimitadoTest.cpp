// The limited memo and the column lengths it takes from the schema.
#include "framework/DBEdit.h"
#include "framework/FormDriver.h"
#include "framework/LimiteTexto.h"
#include "framework/MemoLimitado.h"
#include "suitedb/TamanhoColuna.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Text the clerk types: letters and spaces, no two runs alike, so a piece out of place shows.
QString textoDoBalconista(int n)
{
    QString t;
    for (int i = 0; i < n; ++i)
        t += (i % 11 == 10) ? QChar(u' ') : QChar(u'a' + (i * 7) % 26);
    return t;
}

struct JanelaMemo {
    QDialog window;
    TMemoLimitado* memo;
    JanelaMemo(int max)
    {
        auto* layout = new QVBoxLayout(&window);
        auto* rotulo = new QLabel(QStringLiteral("Observação"), &window);
        memo = new TMemoLimitado(&window);
        rotulo->setBuddy(memo);
        layout->addWidget(rotulo);
        layout->addWidget(memo);
        memo->SetMaxLength(max);
        Activate(window);
        memo->setFocus();
    }
};

}  // namespace

TEST(MemoLimitado, TypingStopsAtTheLimitAndKeepsWhatWasTyped)
{
    JanelaMemo j(1024);
    QSignalSpy limite(j.memo, &TMemoLimitado::LimiteAtingido);
    const QString texto = textoDoBalconista(1100);
    QTest::keyClicks(j.memo, texto);
    EXPECT_EQ(j.memo->toPlainText(), texto.left(1024));  // the first 1024 characters, in order
    EXPECT_EQ(limite.count(), 1100 - 1024);
    EXPECT_EQ(j.memo->Contagem(), QStringLiteral("1.024 / 1.024"));
    EXPECT_EQ(j.memo->Recusa(), QStringLiteral("O campo \"Observação\" aceita até 1.024 caracteres."));
    // At the limit a typed key can still take the place of a selected one.
    QTest::keyClick(j.memo, Qt::Key_Backspace);
    QTest::keyClicks(j.memo, QStringLiteral("xy"));
    EXPECT_EQ(j.memo->toPlainText(), texto.left(1023) + u'x');
}

TEST(MemoLimitado, PasteTakesWhatFitsWhereTheCaretIs)
{
    JanelaMemo j(30);
    j.memo->setPlainText(QStringLiteral("abcdefghij0123456789"));
    QTextCursor c = j.memo->textCursor();
    c.setPosition(10);
    j.memo->setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJKLMNO"));
    j.memo->paste();
    EXPECT_EQ(j.memo->toPlainText(), QStringLiteral("abcdefghijABCDEFGHIJ0123456789"));
    EXPECT_EQ(j.memo->Recusa(),
              QStringLiteral("O campo \"Observação\" aceita até 30 caracteres; 5 caracteres do texto colado ficaram de fora."));
    EXPECT_EQ(j.memo->Contagem(), QStringLiteral("30 / 30"));
}

TEST(MemoLimitado, WithoutALimitNothingIsCut)
{
    JanelaMemo j(0);
    const QString texto = textoDoBalconista(300);
    QTest::keyClicks(j.memo, texto);
    EXPECT_EQ(j.memo->toPlainText(), texto);
    EXPECT_TRUE(j.memo->Contagem().isEmpty());
}

// The lengths as the schema files write them.
TEST(MemoLimitado, LengthsComeFromTheSchema)
{
    struct Linha {
        const char* schema;
        const char* tabela;
        const char* coluna;
        int daTela;
        int limite;
    };
    const Linha linhas[] = {
        {"KORVU_FIN", "TITULO_RECEBER", "OBSERVACAO", 0, 2000},
        {"KORVU_FIN", "TITULO_RECEBER", "OBSERVACAO", 1024, 1024},
        {"korvu_fin", "titulo_pagar", "observacao", 0, 4000},
        {"KORVU_FIN", "TITULO_PAGAR", "OBSERVACAO_PAGFOR", 0, 200},
        {"KORVU_FIN", "TITULO_RECEBER", "VALOR", 0, 0},
        {"KORVU_FIN", "TITULO_RECEBER", "NAO_HA", 0, 0},
        {"KORVU_FIN", "TITULO_RECEBER", "NAO_HA", 80, 80},
        {"KORVU_MAT", "FORNECEDOR", "RAZAO_SOCIAL", 0, 100},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.tabela) + "." + l.coluna);
        EXPECT_EQ(LimiteDeTexto(QString::fromLatin1(l.schema), QString::fromLatin1(l.tabela), QString::fromLatin1(l.coluna), l.daTela),
                  l.limite);
    }
}

TEST(MemoLimitado, EditsBoundToTextColumnsTakeTheirLength)
{
    QWidget form;
    auto* razao = new TDBEdit(&form);
    auto* cidade = new TDBEdit(&form);
    auto* curta = new TDBEdit(&form);
    curta->setMaxLength(20);
    // No dataset: the field names alone say the columns.
    razao->SetDataSource(nullptr, QStringLiteral("RAZAO_SOCIAL"));
    cidade->SetDataSource(nullptr, QStringLiteral("CIDADE"));
    curta->SetDataSource(nullptr, QStringLiteral("ENDERECO"));
    LimitaTextos(&form, QStringLiteral("KORVU_MAT"), QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(razao->maxLength(), 100);
    EXPECT_EQ(cidade->maxLength(), 60);
    EXPECT_EQ(curta->maxLength(), 20);
}
