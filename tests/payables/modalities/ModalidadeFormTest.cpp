// The modality form over the rows of a payable: every named control in place, the tab of each
// paying bank, showing a saved row without writing to it, the lookups (payee bank, boleto bank
// with its default barcode type, INSS code, Citibank branch, GPS kind), the save rules.
#include "framework/C_PesquisaGlobal.h"
#include "framework/DBEdit.h"
#include "framework/FormDriver.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Abas.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Boleto.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Credito.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Tributo.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/FormScreenshot.h"
#include "support/ModalidadeTeste.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds to the base fixture a way to prepare the paying bank of a saved row, to read which tabs are
// showing and to take a picture. In the tests the handler given to Expect must be registered
// before AlteraRegistro or NovoRegistro is called, because that call opens the form and the
// handler runs while it is open.
class ModalidadeForm : public TTesteTelaModalidade {
protected:
    // A saved row of the paying bank on the title 5007 (the demo's two rows are at Bradesco).
    void bancoDaLinha(int banco, const char* leiaute = nullptr)
    {
        // The database is changed before the title is opened, so the rows are read with the new
        // bank already in place.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = %1 WHERE ID_TITULO_PAGAR_MODALIDADE = 5004")
                    .arg(banco));
        // Without a layout the bank's stored one stays. Bank 237 needs it given, since its layout
        // decides between two tabs.
        if (leiaute)
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = %2").arg(QLatin1String(leiaute)).arg(banco));
        abreTitulo(5007);
        // The title has two rows, 5003 and 5004, and the form shows the current one, so the cursor
        // must be put on the row just changed.
        modalidades.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 5004);
    }

    // Gathers the names of all visible tabs and not just the current one, so comparing the result
    // with a list of one name also proves that the others are hidden.
    QStringList abasVisiveis() const
    {
        QStringList abas;
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->isTabVisible(i))
                abas << form->PageControl1->widget(i)->objectName();
        return abas;
    }

    // Creates the folder first, which succeeds as well when it already exists. An empty result
    // from SaveScreenshot is taken as a failure to save.
    void foto(QWidget& w, const QString& nome)
    {
        QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_modalidades"));
        EXPECT_FALSE(SaveScreenshot(w, QStringLiteral("test_modalidades/") + nome).isEmpty());
    }
};

TEST_F(ModalidadeForm, CadaBancoMostraASuaAbaSemGravarNada)
{
    // Bank 237 comes twice, once for each layout, and must lead to a different tab each time. The
    // other banks pass no layout and are told apart by number alone.
    const struct {
        int banco;
        const char* leiaute;
        const char* aba;
        const char* foto;
    } casos[] = {
        {1, nullptr, "TabBrasil", "banco_001"},     {33, nullptr, "TabSantander", "banco_033"},   {341, nullptr, "TabItau", "banco_341"},
        {237, "CNAB 500", "TabBradesco", "banco_237"}, {237, "CNAB 240", "TabBradescoCNAB240", "banco_237_cnab240"},
        {399, nullptr, "TabHSBC", "banco_399"},     {356, nullptr, "TabReal", "banco_356"},       {745, nullptr, "TabCitibank", "banco_745"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.aba);
        bancoDaLinha(k.banco, k.leiaute);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
            // Exactly one tab may be visible, and further down the current page must be that same
            // one.
            EXPECT_EQ(abasVisiveis(), QStringList{QString::fromLatin1(k.aba)});
            EXPECT_EQ(form->DBEdit2->text(), QString::number(k.banco));
            EXPECT_EQ(form->PageControl1->currentWidget()->objectName(), QString::fromLatin1(k.aba));
            // Showing the row wrote nothing into it.
            EXPECT_FALSE(RegistroAlterado(&modalidades));
            // The new size takes effect on the layout through pending events, so they are
            // processed before the picture is taken.
            d.resize(980, 700);
            QApplication::processEvents();
            foto(d, QString::fromLatin1(k.foto));
            form->B_Sair->click();
            return d.result();
        });
        // Opens the form on the row and so runs the handler registered above.
        form->AlteraRegistro(&modalidades);
        // Nothing pending means the form did open. Otherwise the expectations inside the handler
        // would never have run and the case would pass without testing anything.
        EXPECT_EQ(formularios.Pending(), 0);
        // Checked again after the form was left, since closing it must not store a change either.
        EXPECT_FALSE(modalidades.UpdatesPending());
    }
}

// A saved boleto row shows the name of its boleto's bank, and the next row shown its own: the
// name follows the row, not the last bank typed into the form.
TEST_F(ModalidadeForm, ONomeDoBancoDoBoletoSegueALinhaMostrada)
{
    const struct {
        int banco;
        const char* leiaute;
        // Each tab has its own label for the name of the boleto's bank. A pointer to member lets
        // one loop read the right label for every case.
        QLabel* TFolhasBoleto::*rotulo;
    } casos[] = {
        {1, nullptr, &TFolhasBoleto::lblBancoForn},
        {341, nullptr, &TFolhasBoleto::lblBancoFornItau},
        {756, nullptr, &TFolhasBoleto::LblBancoFornSicoob},
        {237, "CNAB 500", &TFolhasBoleto::lbbanco},
        {399, nullptr, &TFolhasBoleto::Label21},
    };
    // The boletos of the title 5007's two rows (FEBRABAN barcodes): one of Itaú, one of Santander
    // (the bank register's names).
    const struct {
        // Row 5003 comes back after 5004 on purpose. The names must go Itaú, Santander, Itaú, so a
        // name kept from the row shown before is caught in both directions.
        int linha;
        int bancoBoleto;
        const char* nome;
    } linhas[] = {{5003, 341, "Itaú Unibanco S.A."}, {5004, 33, "Banco Santander (Brasil) S.A."}, {5003, 341, "Itaú Unibanco S.A."}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.banco);
        if (k.leiaute)
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = %2").arg(QLatin1String(k.leiaute)).arg(k.banco));
        // Both rows become boleto rows of the bank under test. Row 5003 is in the table twice and
        // simply gets the same values again.
        for (const auto& l : linhas)
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '31',"
                                   " CODIGO_BANCO_FORNECEDOR = %2, ID_TIPO_CODBAR = 1 WHERE ID_TITULO_PAGAR_MODALIDADE = %3")
                        .arg(k.banco)
                        .arg(l.bancoBoleto)
                        .arg(l.linha));
        // Opened once for each bank, after the updates, and then used for the three showings, so
        // the form moves from row to row over the same data.
        abreTitulo(5007);
        for (const auto& l : linhas) {
            SCOPED_TRACE(l.linha);
            // If the row is not found the test ends, because the form would otherwise show another
            // row and the name would be compared with the wrong one.
            ASSERT_TRUE(modalidades.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), l.linha));
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
                // The outer parentheses are required: the label has to be picked through the
                // member pointer before its text is asked for. The names hold accented letters in
                // UTF-8, so they are not read as Latin-1.
                EXPECT_EQ((form->Boleto->*k.rotulo)->text(), QString::fromUtf8(l.nome));
                form->B_Sair->click();
                return d.result();
            });
            form->AlteraRegistro(&modalidades);
            EXPECT_EQ(formularios.Pending(), 0);
        }
        EXPECT_FALSE(modalidades.UpdatesPending());
    }
}

TEST_F(ModalidadeForm, LookupsDoBoletoEDoFavorecido)
{
    abreTitulo(5002);
    // The test's own types of bank 341, and none at bank 33.
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO IN (341, 33)"));
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO IN (341, 33)"));
    // Type 9341 is marked as the default of bank 341 and 9342 is not, so the test can tell a type
    // filled in by the form from one chosen by the user.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
                           " VALUES (9341, 341, 'Itaú padrão de teste', 1), (9342, 341, 'Itaú outro', 0)"));
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
        // The paying bank 1.
        form->DBEdit2->setFocus();
        // Setting the text from code does not raise textEdited in Qt, as typing does, so the
        // signal is emitted by hand. Moving the focus to another field then makes the form treat
        // the bank as entered.
        form->DBEdit2->setText(QStringLiteral("1"));
        emit form->DBEdit2->textEdited(QStringLiteral("1"));
        form->Abas->dbFormaLancamento->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(abasVisiveis(), QStringList{QStringLiteral("TabBrasil")});
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("BANCO_MODALIDADE")).AsString(), QStringLiteral("Banco do Brasil S.A."));
        // The supplier's register gave the new row its bank data.
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), 237);
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")).AsString(), QStringLiteral("0071430"));
        // The boleto bank 341: its name and its default barcode type.
        form->Abas->pgFormaLancBB->setCurrentWidget(form->Boleto->TabDupBancariaBB);
        form->Boleto->dbtCodBancoFornBB->setFocus();
        form->Boleto->dbtCodBancoFornBB->setText(QStringLiteral("341"));
        emit form->Boleto->dbtCodBancoFornBB->textEdited(QStringLiteral("341"));
        form->Boleto->edtCodBarBB->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(form->Boleto->lblBancoForn->text(), QStringLiteral("Itaú Unibanco S.A."));
        // Nobody typed a barcode type: 9341 came from the default of bank 341.
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsInteger(), 9341);
        EXPECT_EQ(form->Boleto->lblTipoCodBarBB->text(), QStringLiteral("Itaú padrão de teste"));
        // The form keeps the number of the boleto bank it last handled; further down it changes to
        // 33 with the new bank.
        EXPECT_EQ(form->NovoCodBanco, 341);
        // The same bank again keeps a type the user chose.
        modalidades.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).SetAsInteger(9342);
        // The field is entered and left without an edit. If leaving it filled in the default each
        // time, the type would go back from 9342 to 9341.
        form->Boleto->dbtCodBancoFornBB->setFocus();
        form->Boleto->edtCodBarBB->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsInteger(), 9342);
        EXPECT_EQ(form->Boleto->lblTipoCodBarBB->text(), QStringLiteral("Itaú outro"));
        // A bank without a default type keeps it.
        form->Boleto->dbtCodBancoFornBB->setFocus();
        // The types of bank 33 were deleted above, so there is no default to fill in.
        form->Boleto->dbtCodBancoFornBB->setText(QStringLiteral("33"));
        emit form->Boleto->dbtCodBancoFornBB->textEdited(QStringLiteral("33"));
        form->Boleto->edtCodBarBB->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsInteger(), 9342);
        // The number shows that bank 33 was handled, so the type 9342 was kept by rule and not
        // because the change went unnoticed.
        EXPECT_EQ(form->NovoCodBanco, 33);
        d.resize(980, 700);
        foto(d, QStringLiteral("brasil_boleto"));
        // The new row is cancelled before the form is closed, so closing does not meet a row still
        // being inserted.
        form->Cancela();
        form->Close();
        return d.result();
    });
    form->NovoRegistro(&modalidades);
    // None of these lookups may show a message, not even the one for the bank without a default
    // type. Any text that did appear is printed with the failure.
    EXPECT_TRUE(dialogos.Texts().isEmpty()) << dialogos.Texts().join(u'|').toStdString();
}

// The exit handlers are called directly with the control as sender, so the values can be set in
// the dataset and no focus has to move.
TEST_F(ModalidadeForm, CodigoInssFilialEListaGps)
{
    abreTitulo(5002);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
        modalidades.FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).SetAsInteger(341);
        // An INSS code that exists, one that does not, and none.
        modalidades.FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).SetAsInteger(2100);
        // The value was set in the field and not typed, so the control is made to take it over
        // before its exit handler runs.
        form->Tributo->dbtCodigoPagamentoItau->DataToText();
        form->Tributo->dbtCodigoPagamentoItau->OnExit(form->Tributo->dbtCodigoPagamentoItau);
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")).AsInteger(), 2100);
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS")).AsString(), QStringLiteral("Empresas em Geral CNPJ"));
        // Follows a code that was found, so the identifier and description of 2100 are still in
        // the row. Both must be emptied, or the row would keep the description of another code
        // beside 9999.
        modalidades.FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).SetAsInteger(9999);
        form->Tributo->dbtCodigoPagamentoItau->OnExit(form->Tributo->dbtCodigoPagamentoItau);
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"));
        EXPECT_TRUE(modalidades.FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")).IsNull());
        EXPECT_TRUE(modalidades.FieldByName(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS")).IsNull());
        // The number of messages so far, as the message for 9999 is already among them.
        const int mensagens = int(dialogos.Shown().size());
        // Zero counts as no code: the form looks nothing up aloud and the message count stays the
        // same.
        modalidades.FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).SetAsInteger(0);
        form->Tributo->dbtCodigoPagamentoItau->OnExit(form->Tributo->dbtCodigoPagamentoItau);
        EXPECT_EQ(int(dialogos.Shown().size()), mensagens);

        // A Citibank branch in the list, and one that is not.
        modalidades.FieldByName(QStringLiteral("CODIGO_FILIAL")).SetAsString(QStringLiteral("016"));
        form->Credito->dbeFilialCitiBank->OnExit(form->Credito->dbeFilialCitiBank);
        EXPECT_EQ(form->Credito->lblFilialCitiBank->text(), QStringLiteral("RIBEIRÃO PRETO"));
        // An unknown branch must clear the label, which still shows the name found for 016.
        modalidades.FieldByName(QStringLiteral("CODIGO_FILIAL")).SetAsString(QStringLiteral("002"));
        form->Credito->dbeFilialCitiBank->OnExit(form->Credito->dbeFilialCitiBank);
        EXPECT_EQ(form->Credito->lblFilialCitiBank->text(), QString());

        // The GPS identifier search stores the kind, not the code.
        formularios.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            auto* q = F_PesquisaGlobal->Query;
            // The row is found by its code 6009, but the field then receives 2, the document type
            // of that row.
            EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 6009));
            F_PesquisaGlobal->B_OK->click();
            return p.result();
        });
        form->Tributo->psqTipoDocUnb->click();
        EXPECT_EQ(modalidades.FieldByName(QStringLiteral("TIPO_DOCUMENTO")).AsString(), QStringLiteral("2"));
        // Cancelled, nothing changes.
        formularios.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            F_PesquisaGlobal->B_Cancela->click();
            return p.result();
        });
        form->Tributo->psqCodPagGPSUnb->click();
        // The field was empty in the new row and a cancelled search must leave it so.
        EXPECT_TRUE(modalidades.FieldByName(QStringLiteral("CODIGO_RECEITA_TRIBUTO")).IsNull());
        form->Cancela();
        form->Close();
        return d.result();
    });
    form->NovoRegistro(&modalidades);
}

// Two save rules are met in turn on one new row. Each refusal must leave the row in insert state,
// so the user can correct it and try again.
TEST_F(ModalidadeForm, PixDoBanrisulNaoGravaSemChave)
{
    abreTitulo(5002);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
        // The chamber set after the paying bank was left (leaving it sets the Banrisul tab up again).
        form->Abas->dbeValorBanrisul->setFocus();
        QApplication::processEvents();
        // Compensation code 009 is PIX at Banrisul, and payment form 01 does not go with it, so
        // the first save is refused for the combination.
        for (const auto& [campo, valor] : {std::pair{"CODIGO_BANCO_MODALIDADE", QVariant(41)}, std::pair{"MODALIDADE_PAGAMENTO", QVariant("01")},
                                           std::pair{"CODIGO_COMPENSACAO", QVariant("009")}})
            modalidades.FieldByName(QString::fromLatin1(campo)).SetValue(valor);
        form->B_Grava->click();
        EXPECT_EQ(dialogos.Last().Caption, QStringLiteral(".:: Opção Não Disponível ::.")) << dialogos.Texts().join(u'|').toStdString();
        EXPECT_TRUE(dialogos.Last().Text.startsWith(QStringLiteral("Atenção: Somente é permitido PIX")));
        EXPECT_EQ(modalidades.State(), dsInsert);
        // Form 45 satisfies the first rule. With key type 02 chosen and no key given, the save now
        // reaches the second one.
        modalidades.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).SetAsString(QStringLiteral("45"));
        modalidades.FieldByName(QStringLiteral("TIPO_CHAVE")).SetAsString(QStringLiteral("02"));
        // The fields were set from code, so the controls are brought up to date with the row
        // before saving again.
        AtualizaControlesModalidade(form);
        form->B_Grava->click();
        EXPECT_TRUE(dialogos.Last().Text.contains(QStringLiteral("\"CHAVE PIX\"")));
        EXPECT_EQ(modalidades.State(), dsInsert);
        form->Cancela();
        form->Close();
        return d.result();
    });
    form->NovoRegistro(&modalidades);
    // The count is read from the database and not from the dataset, which proves that neither
    // refused save reached the table. Scalar gives its result as text.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
              QStringLiteral("0"));
}

}  // namespace
