// The return reasons register and the manual adjustment of shipped quantities: a new reason's
// defaults and texts, the active/inactive filter kept after a save, a weight-loss reason that stays
// one; a shipped quantity written with the quantity to invoice, and quantities out of range
// refused before anything is written.
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/NumEdit.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/goodsreturn/U_DevolucaoExportacaoProdutosManual.h"
#include "receivables/goodsreturn/U_MotivoDevolucao.h"
#include "receivables/goodsreturn/U_MotivoDevolucaoDetalhe.h"
#include "shared/U_KORVU.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"
#include "framework/FormDriver.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Reason 3 is the only inactive one, and the sequence stands at 3, so the next reason gets code 4.
// The order items are given no shipped quantity or weight; those start at 0.
const char* kFixtureMotivos = R"SQL(
INSERT INTO KORVU_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) VALUES (1, 'Expedição'), (2, 'Comercial');
INSERT INTO KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) VALUES
  (1, 'AVARIA NO TRANSPORTE', 0, 1, 1, 1), (2, 'QUEBRA DE PESO NA ENTREGA', 1, 0, 1, 1), (3, 'PRODUTO FORA DO PEDIDO', 0, 0, 2, 0);
UPDATE KORVU.SEQUENCIA SET VALOR = 3 WHERE NOME = 'SQ_MOTIVO_DEVOLUCAO_VENDA';
INSERT INTO KORVU_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9101, 'Mercado Boa Vista Ltda');
INSERT INTO KORVU_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9001, 101, 'COXA DE FRANGO CONGELADA 1KG'), (9002, 102, 'PEITO DE FRANGO CONGELADO');
INSERT INTO KORVU_VEN.PEDIDO (NUMERO_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (9202, 9202, 1, 9101, 'A');
INSERT INTO KORVU_VEN.ITEM_PEDIDO (NUMERO_PEDIDO, ITEM, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES
  (9202, 1, 92021, 9202, 9001, 20), (9202, 2, 92022, 9202, 9002, 5);
)SQL";

// Holds no form, since the two tests use different ones. Each test builds its form after this
// object, so the rows are already there when FormShow loads them.
struct TBaseMotivos {
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    TBaseMotivos() { db.Exec(QString::fromUtf8(kFixtureMotivos)); }
    QString s(const QString& sql) const { return db.Scalar(sql); }
};

// Joins the grid rows as code:weight loss:confirm, for example "1:Não:Sim". It walks the query to
// its end and so moves the cursor; a caller that needs a certain row must position it again.
QString linhasGrade(TQuery& q)
{
    QStringList l;
    for (q.First(); !q.Eof(); q.Next())
        l << q.FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")).AsString() + u':'
                 + q.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).AsString() + u':'
                 + q.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).AsString();
    return l.join(u' ');
}

}  // namespace

TEST(MotivoDevolucao, NovoMotivoFiltroEQuebraDePeso)
{
    TBaseMotivos b;
    TF_MotivoDevolucao registro;
    registro.FormShow();
    // Reason 3 is missing because the form opens showing the active reasons.
    EXPECT_EQ(linhasGrade(*registro.Q_MotivoDevolucao), QStringLiteral("1:Não:Sim 2:Sim:Não"));

    ScopedFormDriver driver;
    // The handler is registered before the click because the click opens a modal dialog and
    // returns only once it is closed. What happens inside the dialog therefore has to be prepared
    // in advance.
    driver.Expect(QStringLiteral("F_MotivoDevolucaoDetalhe"), [&](QDialog& form) {
        auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(form);
        EXPECT_TRUE(d.DBCheckBox1->isEnabled());  // a new reason may be a weight loss
        EXPECT_FALSE(d.DBCheckBox1->isChecked());
        EXPECT_TRUE(d.DBCheckBox2->isChecked());
        EXPECT_TRUE(d.DBCheckBox3->isChecked());
        d.DBEdit1->setText(QStringLiteral("EMBALAGEM VIOLADA"));
        // Qt emits textEdited only for typing, not for setText, so the signal is sent by hand to
        // make the change count as the user's.
        emit d.DBEdit1->textEdited(d.DBEdit1->text());
        SaveScreenshot(form, QStringLiteral("test_devolucao_assistente/motivo_detalhe_novo"));
        d.B_GravaClick();
        return int(QDialog::Accepted);
    });
    registro.B_NovoClick();
    EXPECT_TRUE(b.dialogos.Shown().isEmpty());  // saved without a question or an error
    // The digits 011 are weight loss 0, confirm 1 and active 1: the defaults the dialog showed,
    // stored untouched. Code 4 is the next value of the sequence.
    EXPECT_EQ(b.s("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA || ':' || DESCRICAO || ':' || QUEBRA_PESO || CONFIRMAR_MOTIVO || ATIVO"
                  " FROM KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = 4"),
              QStringLiteral("4:EMBALAGEM VIOLADA:011"));
    EXPECT_EQ(linhasGrade(*registro.Q_MotivoDevolucao), QStringLiteral("1:Não:Sim 2:Sim:Não 4:Não:Sim"));
    SaveScreenshot(registro, QStringLiteral("test_devolucao_assistente/motivos"));

    // the inactive ones, and the filter kept after a save
    registro.rdgAtivosInativo->setChecked(true);
    // setChecked does not emit clicked, so the handler that applies the filter is called directly.
    registro.rdgAtivosClick();
    EXPECT_EQ(linhasGrade(*registro.Q_MotivoDevolucao), QStringLiteral("3:Não:Não"));
    driver.Expect(QStringLiteral("F_MotivoDevolucaoDetalhe"), [&](QDialog& form) {
        auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(form);
        d.DBCheckBox2->setChecked(true);
        d.B_GravaClick();
        return int(QDialog::Accepted);
    });
    // Only reason 3 is listed, so it is the row being changed.
    registro.B_AlteraClick();
    // The save reloads the grid with the filter still on inactive; a reload with the opening
    // filter would list 1, 2 and 4 instead.
    EXPECT_EQ(linhasGrade(*registro.Q_MotivoDevolucao), QStringLiteral("3:Não:Sim"));

    // an existing weight-loss reason cannot be unmarked
    registro.rdgAtivosAtivo->setChecked(true);
    registro.rdgAtivosClick();
    // Puts the cursor on the weight-loss reason, since the edit button works on the current row.
    ASSERT_TRUE(registro.Q_MotivoDevolucao->Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 2));
    driver.Expect(QStringLiteral("F_MotivoDevolucaoDetalhe"), [&](QDialog& form) {
        auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(form);
        // The box is locked but still checked. On the new reason above it was enabled, so the lock
        // depends on the stored value.
        EXPECT_FALSE(d.DBCheckBox1->isEnabled());
        EXPECT_TRUE(d.DBCheckBox1->isChecked());
        d.B_SairClick();
        return int(QDialog::Rejected);
    });
    registro.B_AlteraClick();
    // Zero pending means that the expected dialogs really opened; without this, checks inside a
    // handler that never ran would go unnoticed.
    EXPECT_EQ(driver.Pending(), 0);

    // A reason without a description is refused, saying so, and nothing is stored.
    const QString antes = b.s("SELECT COUNT(*) FROM KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA");
    // Forgets earlier dialogs so that the exact list compared below holds only what this attempt
    // shows.
    b.dialogos.Clear();
    driver.Expect(QStringLiteral("F_MotivoDevolucaoDetalhe"), [&](QDialog& form) {
        auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(form);
        // Blanks alone count as no description, so the check cannot merely look for an empty text.
        d.DBEdit1->setText(QStringLiteral("   "));
        emit d.DBEdit1->textEdited(d.DBEdit1->text());
        GuardedCall([&] { d.B_GravaClick(); });
        EXPECT_EQ(b.dialogos.Texts(), QStringList{QStringLiteral("Informe a descrição do motivo de devolução!")});
        // A refused save must keep the dialog open, so the user can correct the entry.
        EXPECT_TRUE(form.isVisible());
        b.dialogos.Answer(mrNo);  // "Deseja gravar?" when leaving: no
        GuardedCall([&] { d.B_SairClick(); });
        return int(QDialog::Rejected);
    });
    registro.B_NovoClick();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(b.s("SELECT COUNT(*) FROM KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA"), antes);
}

TEST(DevolucaoExportacaoProdutosManual, QuantidadesGravadasEVerificadas)
{
    TBaseMotivos b;
    // The order number reaches the form through this shared list and not through the form object,
    // so the call must come before FormShow reads it.
    InsereClausulaIn(0, 9202);
    TF_DevolucaoExportacaoProdutosManual form;
    form.FormShow();
    EXPECT_EQ(form.EditPedido->Value(), 9202);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Mercado Boa Vista Ltda"));
    TQuery& q = *form.Q_Item_Pedido;
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    q.Edit();
    // 12 is within the 20 ordered. The test never sets QUANTIDADE_FATURAR, so finding 12 there
    // below shows that saving the shipped quantity also fills the quantity to invoice.
    q.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).SetValue(12);
    q.FieldByName(QStringLiteral("QUANTIDADE_PESO")).SetValue(12.4);
    q.Post();
    EXPECT_EQ(b.s("SELECT QUANTIDADE_EXPEDIDO || ':' || QUANTIDADE_FATURAR || ':' || QUANTIDADE_PESO FROM KORVU_VEN.ITEM_PEDIDO"
                  " WHERE SEQUENCIAL_ITEM_PEDIDO = 92021"),
              QStringLiteral("12:12:12.4"));
    SaveScreenshot(form, QStringLiteral("test_devolucao_assistente/ajuste_manual"));

    struct TLinha {
        const char* nome;
        double quantidade, peso;
        const char* mensagem;
    };
    // These run on the second item, of which 5 were ordered, hence the 5,00 in the texts. The last
    // row uses exactly 5, a valid quantity, so only the weight can be the cause of its refusal.
    const QList<TLinha> recusadas = {
        {"negativa", -1, 1, "A quantidade expedida deve estar entre 0 e 5,00, a quantidade do item no pedido."},
        {"acima do pedido", 6, 1, "A quantidade expedida deve estar entre 0 e 5,00, a quantidade do item no pedido."},
        {"peso negativo", 5, -0.5, "O peso expedido não pode ser negativo."},
    };
    q.Next();
    for (const TLinha& l : recusadas) {
        SCOPED_TRACE(l.nome);
        b.dialogos.Clear();
        q.Edit();
        q.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).SetValue(l.quantidade);
        q.FieldByName(QStringLiteral("QUANTIDADE_PESO")).SetValue(l.peso);
        // The check stops the post by throwing, before the database is touched. The row stays in
        // edit mode with the typed values, so they can be corrected.
        EXPECT_ANY_THROW(q.Post());
        EXPECT_EQ(q.State(), dsEdit);
        // An ASSERT because the next line reads element 0, which must exist.
        ASSERT_EQ(b.dialogos.Shown().size(), 1);
        EXPECT_EQ(b.dialogos.Shown()[0].Text, QString::fromUtf8(l.mensagem));
        EXPECT_EQ(b.s("SELECT QUANTIDADE_EXPEDIDO || ':' || QUANTIDADE_PESO FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 92022"),
                  QStringLiteral("0:0"));
        // Drops the refused values and leaves edit mode, so the next case starts from the stored
        // row.
        q.Cancel();
    }
    // the whole ordered quantity is accepted
    q.Edit();
    // The upper limit itself is allowed: 5 of 5 passes where 6 was refused.
    q.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).SetValue(5);
    q.Post();
    EXPECT_EQ(b.s("SELECT QUANTIDADE_FATURAR FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 92022"), QStringLiteral("5"));
}
