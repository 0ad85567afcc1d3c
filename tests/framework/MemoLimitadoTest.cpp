// The limited memo and the column lengths it takes from the schema.
#include "framework/DBEdit.h"
#include "framework/FormDriver.h"
#include "framework/LimiteTexto.h"
#include "framework/MemoLimitado.h"
#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/U_DevolucaoDigitacaoPedido.h"
#include "receivables/register/U_Instrucao_Titulo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "suitedb/TamanhoColuna.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Text the clerk types: letters and spaces, no two runs alike, so a piece out of place shows.
QString textoDoBalconista(int n)
{
    // The letter steps by 7 through the 26 letters and each 11th place is a space, so n = 12 gives
    // "ahovcjqxel z". The text depends on n alone and a shorter one is the beginning of a longer
    // one. The tests rely on this when they compare with left() or build the same text a second
    // time.
    QString t;
    for (int i = 0; i < n; ++i)
        t += (i % 11 == 10) ? QChar(u' ') : QChar(u'a' + (i * 7) % 26);
    return t;
}

// The window sits on the stack and owns the layout, the label and the memo as Qt children, so memo
// is a borrowed pointer that dies with the window. max goes straight to SetMaxLength; 0 stands for
// no limit.
struct JanelaMemo {
    QDialog window;
    TMemoLimitado* memo;
    JanelaMemo(int max)
    {
        auto* layout = new QVBoxLayout(&window);
        auto* rotulo = new QLabel(QStringLiteral("Observação"), &window);
        memo = new TMemoLimitado(&window);
        // The refusal messages quote the caption of the label whose buddy is the memo. Without
        // this link the tests could not expect "Observação" in Recusa().
        rotulo->setBuddy(memo);
        layout->addWidget(rotulo);
        layout->addWidget(memo);
        memo->SetMaxLength(max);
        // Qt gives keyboard focus to a widget only in an active window, so the window is activated
        // first and the memo asks for the focus afterwards.
        Activate(window);
        memo->setFocus();
    }
};

}  // namespace

// Types past the limit key by key, which takes another path than a paste: a refused key emits the
// signal and sets the short message, without a count of what was left out.
TEST(MemoLimitado, TypingStopsAtTheLimitAndKeepsWhatWasTyped)
{
    JanelaMemo j(1024);
    // The spy is connected before the first key, so its count covers the whole typing.
    QSignalSpy limite(j.memo, &TMemoLimitado::LimiteAtingido);
    const QString texto = textoDoBalconista(1100);
    QTest::keyClicks(j.memo, texto);
    EXPECT_EQ(j.memo->toPlainText(), texto.left(1024));  // the first 1024 characters, in order
    // One signal for each refused key, 1100 - 1024 = 76, not a single one for the whole overrun.
    EXPECT_EQ(limite.count(), 1100 - 1024);
    EXPECT_EQ(j.memo->Contagem(), QStringLiteral("1.024 / 1.024"));
    EXPECT_EQ(j.memo->Recusa(), QStringLiteral("O campo \"Observação\" aceita até 1.024 caracteres."));
    // At the limit a typed key can still take the place of a selected one.
    QTest::keyClick(j.memo, Qt::Key_Backspace);
    // Backspace leaves 1023 characters, so "x" takes the last free place and "y" is refused. The
    // text therefore ends in "x" after the first 1023 characters.
    QTest::keyClicks(j.memo, QStringLiteral("xy"));
    EXPECT_EQ(j.memo->toPlainText(), texto.left(1023) + u'x');
}

// With 20 characters present and a limit of 30, the 15 pasted ones meet 10 free places:
// "ABCDEFGHIJ" goes in at the caret and "KLMNO" stays out. The digits behind the caret are moved,
// not cut, so the loss falls on the pasted text alone.
TEST(MemoLimitado, PasteTakesWhatFitsWhereTheCaretIs)
{
    JanelaMemo j(30);
    j.memo->setPlainText(QStringLiteral("abcdefghij0123456789"));
    QTextCursor c = j.memo->textCursor();
    c.setPosition(10);
    // textCursor() returns a copy. Moving it changes nothing in the memo until it is set back.
    j.memo->setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJKLMNO"));
    j.memo->paste();
    EXPECT_EQ(j.memo->toPlainText(), QStringLiteral("abcdefghijABCDEFGHIJ0123456789"));
    EXPECT_EQ(j.memo->Recusa(),
              QStringLiteral("O campo \"Observação\" aceita até 30 caracteres; 5 caracteres do texto colado ficaram de fora."));
    EXPECT_EQ(j.memo->Contagem(), QStringLiteral("30 / 30"));
}

// A limit of 0 switches off both the cutting and the counter, whose text is then empty instead of
// "300 / 0".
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
    // One question to LimiteDeTexto and its answer. daTela is the limit the screen brings itself,
    // 0 for none, and limite is the length expected back, where 0 again means no limit.
    struct Linha {
        const char* schema;
        const char* tabela;
        const char* coluna;
        int daTela;
        int limite;
    };
    // A screen limit of 1024 wins over the column's 2000, and one of 80 still holds for a column
    // that is not found. VALOR and an unknown column give 0 when the screen has no limit either.
    // The lower case row shows that names are matched without regard to case.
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
        // All rows fail at the same source line, so the trace tells which column was being
        // checked.
        SCOPED_TRACE(std::string(l.tabela) + "." + l.coluna);
        EXPECT_EQ(LimiteDeTexto(QString::fromLatin1(l.schema), QString::fromLatin1(l.tabela), QString::fromLatin1(l.coluna), l.daTela),
                  l.limite);
    }
}

TEST(MemoLimitado, EditsBoundToTextColumnsTakeTheirLength)
{
    // LimitaTextos receives just the form, so the edits have to be its children to be reached. The
    // form also deletes them.
    QWidget form;
    auto* razao = new TDBEdit(&form);
    auto* cidade = new TDBEdit(&form);
    auto* curta = new TDBEdit(&form);
    // Set before LimitaTextos runs: a limit that is already on the edit must come out of the call
    // unchanged, at 20.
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

namespace {

// Each memo bound to a column of a detail form: the form, the memo, what the clerk calls it and
// the column's length as the schema files write it (or the screen's own smaller limit).
struct TBoletoDialogoSemLote : BoletoDialogHost {
    // Whatever a dialog reports through this host is dropped, as the memo test looks at no
    // inconsistencies.
    void InsereInconsistencia(double, const QString&) override {}
};

// cria builds the form when the row is reached, not when the table is filled, so each row works on
// a fresh form. memo is the object name to search for, rotulo the caption expected in the refusal.
struct MemoDaTela {
    const char* tela;
    std::function<std::unique_ptr<QWidget>()> cria;
    const char* memo;
    const char* rotulo;
    int limite;
};

}  // namespace

TEST(MemoLimitado, EveryMemoOfTheDetailFormsStopsAtItsColumn)
{
    // Declared ahead of the forms and thus destroyed after them, so the database is there for as
    // long as a form exists.
    TestDatabase db;
    // This context and the boleto host below are captured by reference in the factories. They have
    // to outlive the table and the forms made from it.
    TContextoDevolucao devolucao;
    TBoletoDialogoSemLote boletos;
    const MemoDaTela memos[] = {
        {"instrução do título a receber", [] { return std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(); }, "DBMemo1",
         "Observação", 1024},
        {"complemento da instrução", [] { return std::make_unique<TF_Instrucao_Titulo_Detalhe>(); }, "DBMemo_Observacao", "Observação", 1024},
        {"baixa pelo banco", [] { return std::make_unique<TF_Recebimento_Titulo_Banco_Detalhe>(); }, "DBMemo1", "Observações", 512},
        {"boleto do título", [&] { return std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(&boletos); }, "mmJustificativa",
         "Justificativa", 400},
        {"pedido da devolução", [&] { return std::make_unique<TF_DevolucaoDigitacaoPedido>(devolucao); }, "DBMemo_Expedicao",
         "Obs. Expedição", 2000},
        {"pedido da devolução", [&] { return std::make_unique<TF_DevolucaoDigitacaoPedido>(devolucao); }, "DBMemo_Faturamento",
         "Obs. Faturamento", 2000},
        {"pedido da devolução", [&] { return std::make_unique<TF_DevolucaoDigitacaoPedido>(devolucao); }, "Memo1", "Obs. Romaneio", 2000},
        {"título a pagar", [] { return std::make_unique<TF_Titulo_Pagar_Detalhe>(); }, "edmObservacao", "Observação", 4000},
        {"título a pagar", [] { return std::make_unique<TF_Titulo_Pagar_Detalhe>(); }, "edmObservacaoPagEletronico",
         "Observação Pagamento Eletrônico", 200},
        {"ocorrência do título a pagar", [] { return std::make_unique<TF_Titulo_Pagar_Detalhe_Ocorrencia>(); }, "DBMemo1", "Observação",
         1024},
        {"custo do título a pagar", [] { return std::make_unique<TF_Titulo_Pagar_Detalhe_Custo>(); }, "DBMemo1", "Observaçâo", 500},
        {"anexo do título a pagar", [] { return std::make_unique<TF_Titulo_Pagar_Detalhe_Anexos>(); }, "edtDescricao", "Descrição", 250},
        {"modalidade de pagamento", [] { return std::make_unique<TF_Titulo_Pagar_Detalhe_Modalidade>(); }, "DBM_chave_pix", "Chave Pix", 100},
        {"modalidade de pagamento", [] { return std::make_unique<TF_Titulo_Pagar_Detalhe_Modalidade>(); }, "DBM_pix_qrcode", "Pix QR-CODE",
         500},
    };
    for (const MemoDaTela& m : memos) {
        SCOPED_TRACE(std::string(m.tela) + " / " + m.memo);
        // The form is destroyed at the end of each round, and the memo found in it goes with it.
        const std::unique_ptr<QWidget> tela = m.cria();
        // The search matches type and object name together, so a memo of another class under the
        // right name gives null as well.
        auto* memo = tela->findChild<TMemoLimitado*>(QString::fromLatin1(m.memo));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->MaxLength(), m.limite);
        // Pasted past the limit, on a screen the clerk can write in: it stops there and says why.
        for (QWidget* w = memo; w && w != tela.get(); w = w->parentWidget())
            w->setEnabled(true);
        // A read-only memo ignores paste and keys, which would leave the text below the limit and
        // prove nothing.
        memo->setReadOnly(false);
        // Two places stay free. With a limit of 512 the memo holds 510 characters, "wx" of the
        // four pasted ones fits and "yz" is left out.
        memo->setPlainText(textoDoBalconista(m.limite - 2));
        // setPlainText leaves the caret at the start, where the paste would land in front of the
        // text.
        memo->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QStringLiteral("wxyz"));
        memo->paste();
        EXPECT_EQ(memo->toPlainText(), textoDoBalconista(m.limite - 2) + QStringLiteral("wx"));
        // Formats the number as the message does, 1024 as "1.024" and 400 as "400", with the
        // locale named so that the machine's own settings don't matter.
        const QString limite = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m.limite);
        EXPECT_EQ(memo->Recusa(), QStringLiteral("O campo \"%1\" aceita até %2 caracteres; 2 caracteres do texto colado ficaram de fora.")
                                      .arg(QString::fromUtf8(m.rotulo), limite));
        // Typed at the limit: the key is refused (the PIX key's memo opens to typing with its key type).
        if (QString::fromLatin1(m.memo) != u"DBM_chave_pix") {
            memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(memo, QStringLiteral("y"));
            EXPECT_EQ(memo->toPlainText().size(), m.limite);
            // The refused key replaces the message of the paste: it no longer mentions characters
            // that were left out.
            EXPECT_EQ(memo->Recusa(), QStringLiteral("O campo \"%1\" aceita até %2 caracteres.").arg(QString::fromUtf8(m.rotulo), limite));
        }
    }
}
