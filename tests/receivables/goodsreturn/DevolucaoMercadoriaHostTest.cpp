// The goods return as a clerk starts it in korvu-host over the demo database: the menu opens the
// goods-return screen, the clerk picks Bom Preço's order 4201 with its open receivable and the
// kind "Refaturamento", and the screen starts the module's wizard; the reason, the update of the
// returned order, and Cancel, which leaves the database as it was. Pictures in
// screenshots/test_devolucao_mercadoria/.
#include "host/HostWindow.h"
#include "host/KorvuHost.h"
#include "host/forms/U_DevolucaoMercadoria.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/RetratoBanco.h"
#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// What the clerk of the demo company has besides the demo: a return reason in the register, and
// the invoice 18230 of order 4201 with its receivable (12,5 kg of alcatra at 38,90 and 31,2 kg of
// sausage at 6,20: 679,69).
const char* kFixtureTelaDevolucao = R"SQL(
INSERT INTO KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO)
  VALUES (4201, 'Avaria no transporte', 0, 1, 1);
INSERT INTO KORVU_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, DATA_SAIDA)
  VALUES (4201, 1, 18230, '1', 4201, '2026-12-16');
INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO,
                                      DATA_VENCIMENTO, VALOR, CODIGO_REPRESENTANTE)
  VALUES (4201, 1, 4201, '18230-1', '2026-12-16', '2027-01-13', 679.69, 4201);
UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1, CODIGO_EMPENHO = 3101, SEQUENCIAL_ESPECIE_TITULO = 2, CODIGO_INDICE = 1
 WHERE SEQUENCIAL_TITULO_RECEBER = 4201;
INSERT INTO KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_PEDIDO) VALUES (4201, 4201, 4201);
)SQL";

// Only visible windows count, so one that is closed but not yet destroyed gives nullptr like one
// never opened. The check after Cancel relies on this.
QWidget* janelaAberta(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible())
            return w;
    return nullptr;
}

// Finds the button by object name at any depth below the window. A missing one is recorded with
// EXPECT because gtest's ASSERT macros need a function that returns void.
QAbstractButton* botao(QWidget* janela, const QString& nome)
{
    auto* b = janela->findChild<QAbstractButton*>(nome);
    EXPECT_NE(b, nullptr) << nome.toStdString();
    return b;
}

// Reads the first column of the first row. No row and a failing statement both give -1, so neither
// can pass for a real count of 0.
int quantos(TEngine* db, const char* sql)
{
    try {
        const auto st = db->Prepare(QString::fromUtf8(sql));
        return st->Step() ? st->Value(0).toInt() : -1;
    } catch (const Exception&) {
        return -1;
    }
}

// Takes the display text of column c for each row in model order, so expectations are written as
// the grid shows them, such as "12,50" and not 12.5.
QStringList coluna(QTableView* grade, int c)
{
    QStringList r;
    for (int l = 0; l < grade->model()->rowCount(); ++l)
        r << grade->model()->index(l, c).data().toString();
    return r;
}

// A single walk in which each step needs the state left by the one before. ASSERT guards what
// later lines dereference or depend on; EXPECT records a failure and lets the walk go on.
TEST(DevolucaoMercadoriaHost, MenuAbreATelaQueConduzOAssistente)
{
    // Declared before the host, so it is destroyed after it: the folder holding the database and
    // the output is removed only once the host is gone.
    QTemporaryDir pasta;
    KorvuHost::Options o;
    o.dbFolder = pasta.filePath(QStringLiteral("dados"));
    o.outputFolder = pasta.filePath(QStringLiteral("saida"));
    QDir().mkpath(o.outputFolder);
    KorvuHost host(o);
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    {
        // The inner block destroys the window before the dialog double and the host it was built
        // on.
        HostWindow janela(host);
        janela.show();
        QApplication::processEvents();
        TEngine* db = host.Handle();
        // The fixture goes in before the snapshot is taken, so its rows belong to the starting
        // state and do not show up as differences after Cancel.
        ASSERT_NO_THROW(db->Execute(QString::fromUtf8(kFixtureTelaDevolucao)));
        const TRetratoBanco antes = RetratoBanco(db);

        // Searches the entries one level below the menu bar by their exact text, which includes
        // the "&" that marks the shortcut letter.
        QAction* menu = nullptr;
        for (QAction* titulo : janela.menuBar()->actions())
            for (QAction* a : titulo->menu()->actions())
                if (a->text() == QStringLiteral("De&volução de mercadorias"))
                    menu = a;
        ASSERT_NE(menu, nullptr);
        menu->trigger();
        auto* tela = qobject_cast<TF_DevolucaoMercadoria*>(janelaAberta(QStringLiteral("F_DevolucaoMercadoria")));
        // If the screen did not open, the failure prints the host window's log.
        ASSERT_NE(tela, nullptr) << janela.Log()->toPlainText().toStdString();
        EXPECT_EQ(tela->windowTitle(), QStringLiteral("Devolução de Produtos"));

        // Order 4201 brings its two items and its open receivable.
        ASSERT_TRUE(tela->Q_Pedidos->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 4201));
        EXPECT_EQ(coluna(tela->GradeItens, 1), (QStringList{QStringLiteral("Alcatra bovina resfriada"), QStringLiteral("Linguiça toscana caixa 5 kg")}));
        EXPECT_EQ(coluna(tela->GradeItens, 2), (QStringList{QStringLiteral("12,50"), QStringLiteral("31,20")}));
        // 12,50 x 38,90 = 486,25 and 31,20 x 6,20 = 193,44, which add up to 679,69, the same value
        // as the fixture's receivable.
        EXPECT_EQ(tela->LabelValorDevolucao->text(), QStringLiteral("679,69"));
        EXPECT_EQ(coluna(tela->GradeTitulos, 1), QStringList{QStringLiteral("18230-1")});
        // The button's id in the group, 1, is the value expected in TipoDevolucao once the wizard
        // starts.
        tela->GrupoTipo->button(1)->setChecked(true);  // "Refaturamento"
        tela->EditPlaca->setText(QStringLiteral("MKT4B21"));
        tela->EditLacre->setText(QStringLiteral("L-004201"));
        QApplication::processEvents();
        SaveScreenshot(*tela, QStringLiteral("test_devolucao_mercadoria/01_tela_devolucao"));

        // The wizard opens on the reason, modal for the clerk.
        tela->B_Assistente->click();
        // The click has returned with the wizard still open, so the test can find it by name and
        // go on driving both windows from here.
        QWidget* assistente = janelaAberta(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
        ASSERT_NE(assistente, nullptr) << janela.Log()->toPlainText().toStdString();
        EXPECT_FALSE(tela->B_Assistente->isEnabled());
        EXPECT_EQ(tela->devolucao.assistente_ativo, 1);
        // What was chosen and typed on the screen must now be in devolucao, the state checked from
        // here on. The 4201 here is the order's key; in titulo_receber below it is the
        // receivable's, which the fixture gives the same number.
        EXPECT_EQ(tela->devolucao.pedido_devolvido, 4201);
        EXPECT_EQ(tela->devolucao.TipoDevolucao, 1);
        EXPECT_EQ(tela->devolucao.placa_veiculo, QStringLiteral("MKT4B21"));
        EXPECT_EQ(tela->devolucao.TotalGeral, 679.69);
        EXPECT_EQ(tela->titulo_receber, 4201);
        auto* paginas = assistente->findChild<QStackedWidget*>(QStringLiteral("Notebook1"));
        ASSERT_NE(paginas, nullptr);
        // Pages are told apart by index: the wizard starts on 6, where the reason is asked, and
        // SpeedButton14 leads to 0, where the order is updated.
        EXPECT_EQ(paginas->currentIndex(), 6);
        auto* motivo = assistente->findChild<QLineEdit*>(QStringLiteral("CurrencyEdit1"));
        ASSERT_NE(motivo, nullptr);
        motivo->setText(QStringLiteral("4201"));
        // Setting the text by code does not move the focus, so the field's exit is invoked by
        // name. The label checked next must then show the description of reason 4201 from the
        // fixture.
        QMetaObject::invokeMethod(motivo, "Exit");
        EXPECT_EQ(assistente->findChild<QLabel*>(QStringLiteral("Label16"))->text(), QStringLiteral("Avaria no transporte"));
        QApplication::processEvents();
        SaveScreenshot(*assistente, QStringLiteral("test_devolucao_mercadoria/02_assistente_motivo"));
        botao(assistente, QStringLiteral("SpeedButton14"))->click();
        EXPECT_EQ(paginas->currentIndex(), 0);

        // The update of the returned order records the return.
        dialogos.Answer(mrYes);
        // The answer is queued before the click because the question comes up while the click is
        // still running.
        botao(assistente, QStringLiteral("B_GerarPedido"))->click();
        EXPECT_GT(tela->devolucao.id_devolucao_pedido, 0);
        // Counted while the return is still open. Together with the unchanged snapshot after
        // Cancel, this shows that the row was really written and then undone.
        EXPECT_EQ(quantos(db, "SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = 4201"), 1);
        QApplication::processEvents();
        SaveScreenshot(*assistente, QStringLiteral("test_devolucao_mercadoria/03_assistente_pedido_atualizado"));

        // Cancel undoes the return, empties the screen's list and tells the screen.
        dialogos.Answer(mrYes);
        botao(assistente, QStringLiteral("SpeedButton25"))->click();
        // Lets pending events run before the wizard is looked up again and must no longer be
        // visible.
        QApplication::processEvents();
        EXPECT_EQ(janelaAberta(QStringLiteral("F_DevolucaoMercadoriaAssistente")), nullptr);
        EXPECT_FALSE(tela->devolucao.assistente_concluido);
        EXPECT_TRUE(tela->B_Assistente->isEnabled());
        EXPECT_EQ(tela->LabelSituacao->text(), QStringLiteral("Assistente cancelado: nada foi gravado."));
        EXPECT_EQ(tela->Q_WorkItemPedido->RecordCount(), 0);
        // An empty list means that the snapshot taken after Cancel matches the one taken before
        // the screen was opened.
        EXPECT_EQ(DiferencasRetrato(antes, RetratoBanco(db)), QStringList());
        // Both queued answers were used, so the update and the cancellation each asked their
        // question.
        EXPECT_EQ(dialogos.PendingAnswers(), 0);
        SaveScreenshot(*tela, QStringLiteral("test_devolucao_mercadoria/04_tela_cancelado"));
        // Closes the screen and runs the remaining events while the main window, the host and the
        // dialog double still exist.
        tela->B_Sair->click();
        QApplication::processEvents();
    }
}

}  // namespace
