// The modality form's forms of payment on the demo rows: the same row gives the same screen
// whatever bank or form of payment was shown before, a stored code is found by its code (not by
// a description that lost its trailing tab) and a code the list does not offer is shown and said,
// a form of payment that fixes the payee's bank empties an account typed for another bank.
#include "framework/C_PesquisaGlobal.h"
#include "framework/ControlesDados.h"
#include "framework/FormDriver.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Abas.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Boleto.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Credito.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Pix.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Tributo.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/ModalidadeTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace formaslancteste {

class FormasLancamentoForm : public TTesteTelaModalidade {
protected:
    // The demo row 5004 of the title 5007 given a paying bank and a form of payment.
    void linha(int banco, const char* codigo, const char* descricao = nullptr)
    {
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = %1, MODALIDADE_PAGAMENTO = '%2'%3"
                               " WHERE ID_TITULO_PAGAR_MODALIDADE = 5004")
                    .arg(banco)
                    .arg(QLatin1String(codigo))
                    .arg(descricao ? QStringLiteral(", DESCRICAO_MODALIDADE = '%1'").arg(QString::fromUtf8(descricao)) : QString()));
        abreTitulo(5007);
        modalidades.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 5004);
    }

    // In the open form: the row becomes the bank's and the code, as the paying-bank exit leaves it.
    void mostra(int banco, const char* codigo, const char* leiaute = "CNAB 240")
    {
        modalidades.FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).SetAsInteger(banco);
        modalidades.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).SetAsString(QString::fromLatin1(codigo));
        modalidades.FieldByName(QStringLiteral("PAGAMENTO_FGTS")).SetAsInteger(0);
        form->leiaute_pagfor = QString::fromLatin1(leiaute);
        form->MostraTabBanco();
        QApplication::processEvents();
    }

    // What the screen shows: each named control's visibility, state, caption and sheet tab.
    QStringList tela() const
    {
        QStringList t;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            // The form's own controls (the tab bars' scroll arrows are the toolkit's).
            if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("Scroll")) || w->objectName().startsWith(QStringLiteral("qt_"))
                || qobject_cast<QLineEdit*>(w))
                continue;
            // A sheet shows through its tab; the stack hides the sheets that are not current.
            auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
            QString l = w->objectName() + (pilha ? QString() : w->isHidden() ? QStringLiteral(" oculto") : QStringLiteral(" visivel"))
                      + (w->isEnabled() ? QStringLiteral(" ativo") : QStringLiteral(" inativo"));
            // The captions the forms of payment give (a bank's name found by an exit is data).
            if (auto* r = qobject_cast<QLabel*>(w); r && r->objectName().startsWith(QStringLiteral("lblExercicio"), Qt::CaseInsensitive))
                l += QStringLiteral(" '%1'").arg(r->text());
            if (pilha)
                if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
                    const int i = abas->indexOf(w);
                    l += abas->isTabVisible(i) ? QStringLiteral(" aba") : QStringLiteral(" sem-aba");
                    l += QStringLiteral(" '%1'").arg(abas->tabText(i));
                }
            for (QRadioButton* b : w->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                l += b->isEnabled() ? QStringLiteral(" +") : QStringLiteral(" -");
            t << l;
        }
        t.sort();
        return t;
    }
};

TEST_F(FormasLancamentoForm, AMesmaLinhaDaAMesmaTelaQualquerQueSejaOAnterior)
{
    const struct {
        int banco;
        const char* codigo;
        std::initializer_list<std::pair<int, const char*>> antes;
    } casos[] = {
        {1, "16", {{341, "45"}, {33, "11"}, {756, "30"}}},
        {341, "01", {{341, "16"}, {237, "30"}, {1, "11"}}},
        {33, "41", {{33, "16"}, {409, "07"}}},
        {756, "10", {{756, "16"}, {41, "45"}}},
        {748, "03", {{637, "47"}, {356, "11"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.codigo)).toStdString());
        linha(c.banco, c.codigo);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
            mostra(c.banco, c.codigo);
            const QStringList primeira = tela();
            for (const auto& [banco, codigo] : c.antes) {
                mostra(banco, codigo, banco == 237 ? "" : "CNAB 240");
                EXPECT_NE(tela(), primeira) << banco << " " << codigo;
                mostra(c.banco, c.codigo);
                const QStringList depois = tela();
                for (int i = 0; i < std::min(primeira.size(), depois.size()); ++i)
                    if (primeira[i] != depois[i]) {
                        ADD_FAILURE() << "after " << banco << " " << codigo << ": " << qPrintable(primeira[i]) << " -> " << qPrintable(depois[i]);
                        break;
                    }
                EXPECT_EQ(depois.size(), primeira.size());
            }
            form->Cancela();
            form->Close(mrCancel);
            return d.result();
        });
        form->AlteraRegistro(&modalidades);
        EXPECT_EQ(formularios.Pending(), 0);
    }
}

TEST_F(FormasLancamentoForm, AFormaGravadaEhAchadaPeloCodigo)
{
    // The stored text lost the list entry's trailing tab: the entry is found by its code.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    linha(237, "41", "TED - Outra Titularidade");
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
        EXPECT_EQ(form->PageControl1->currentWidget(), form->Abas->TabBradescoCNAB240);
        EXPECT_EQ(form->Abas->DBCBFormaLancamentoBradesco->currentText(), QStringLiteral("TED - Outra Titularidade"));
        EXPECT_EQ(form->Abas->pgFormaLancBradesco->currentWidget(), form->Credito->TabCreditoCCBradesco);
        EXPECT_TRUE(dialogos.Texts().isEmpty()) << dialogos.Texts().join(u'|').toStdString();
        form->B_Sair->click();
        return d.result();
    });
    form->AlteraRegistro(&modalidades);

    // A code the bank's list does not offer: the selector shows it and the clerk is told.
    linha(1, "44");
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
        EXPECT_EQ(form->Abas->dbFormaLancamento->currentIndex(), -1);
        EXPECT_EQ(form->Abas->dbFormaLancamento->placeholderText(), QStringLiteral("44"));
        EXPECT_EQ(dialogos.Last().Text,
                  QStringLiteral("A forma de lançamento gravada (código 44) não consta da lista de Banco do Brasil. Escolha a forma de lançamento."));
        form->B_Sair->click();
        return d.result();
    });
    form->AlteraRegistro(&modalidades);
    EXPECT_EQ(formularios.Pending(), 0);
}

// Choosing an Itaú boleto or IPVA on the selector after a credit: only the chosen sheet has its
// tab, so no account can be typed on a boleto row; a PIX shows its own sheet, current.
TEST_F(FormasLancamentoForm, ItauBoletoOuIpvaSemAFolhaDeCredito)
{
    linha(341, "01");
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
        const auto comAba = [&](QWidget* folha) { return form->Abas->pgFormaLancItau->isTabVisible(form->Abas->pgFormaLancItau->indexOf(folha)); };
        EXPECT_TRUE(comAba(form->Credito->TabCreditoCCItau));
        const struct {
            const char* entrada;
            QWidget* folha;
        } casos[] = {{"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", form->Boleto->TabDupBancariaItau}, {"IPVA", form->Tributo->TabIpvaItau},
                     {"PIX TRANSFERÊNCIA", form->Pix->tbPIX}, {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", form->Boleto->TabDupBancariaItau}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.entrada);
            EscolheNaModalidade(form->Abas->dbFormaLancamentoItau, QString::fromUtf8(c.entrada));
            EXPECT_FALSE(comAba(form->Credito->TabCreditoCCItau));
            EXPECT_TRUE(comAba(c.folha));
            EXPECT_EQ(form->Abas->pgFormaLancItau->currentWidget(), c.folha);
            // Back to a credit: its sheet again.
            EscolheNaModalidade(form->Abas->dbFormaLancamentoItau, QStringLiteral("CRÉDITO EM CONTA CORRENTE NO ITAÚ"));
            EXPECT_TRUE(comAba(form->Credito->TabCreditoCCItau));
        }
        form->Cancela();
        form->Close(mrCancel);
        return d.result();
    });
    form->AlteraRegistro(&modalidades);
    EXPECT_EQ(formularios.Pending(), 0);
}

TEST_F(FormasLancamentoForm, ABancoFixadoNaoFicaComContaDeOutroBanco)
{
    const struct {
        int banco;
        const char* entrada;
        int fixado;
    } casos[] = {{356, "Crédito em Conta Corrente", 356}, {409, "Crédito em Conta Corrente do Unibanco", 409}, {1, "Crédito em Conta Corrente", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        linha(c.banco, "03");
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_FORNECEDOR = 341, CODIGO_AGENCIA_FORNECEDOR = '0912',"
                               " CONTA_CORRENTE_FORNECEDOR = '45873', DIGITO_CONTA_FORNECEDOR = '2' WHERE ID_TITULO_PAGAR_MODALIDADE = 5004"));
        linha(c.banco, "03");
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
            QComboBox* seletor = c.banco == 356 ? static_cast<QComboBox*>(form->Abas->dbFormaLancamentoReal)
                               : c.banco == 409 ? static_cast<QComboBox*>(form->Abas->dbFormaLancamentoUnb)
                                                : static_cast<QComboBox*>(form->Abas->dbFormaLancamento);
            const int i = seletor->findText(QString::fromUtf8(c.entrada));
            EXPECT_GE(i, 0);
            const int antes = int(dialogos.Shown().size());
            seletor->setCurrentIndex(i);
            emit seletor->activated(i);
            QApplication::processEvents();
            EXPECT_EQ(modalidades.FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), c.fixado);
            EXPECT_TRUE(modalidades.FieldByName(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).IsNull());
            EXPECT_TRUE(modalidades.FieldByName(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")).AsString().isEmpty());
            EXPECT_EQ(int(dialogos.Shown().size()), antes + 1);
            EXPECT_TRUE(dialogos.Last().Text.contains(QStringLiteral("agência e a conta informadas para outro banco foram apagadas")))
                << dialogos.Last().Text.toStdString();
            form->Cancela();
            form->Close(mrCancel);
            return d.result();
        });
        form->AlteraRegistro(&modalidades);
        EXPECT_EQ(formularios.Pending(), 0);
    }
}

// A radio group left for another control, as the clerk tabs out of it.
void saiDoGrupoFormas(QWidget* grupo, QWidget* proximo)
{
    QList<QRadioButton*> botoes = grupo->findChildren<QRadioButton*>();
    if (botoes.isEmpty()) {
        ADD_FAILURE() << grupo->objectName().toStdString() << " sem opções";
        return;
    }
    botoes.first()->setFocus();
    QApplication::processEvents();
    proximo->setFocus();
    QApplication::processEvents();
}

TEST_F(FormasLancamentoForm, CamposDasFolhasPagforEHsbc)
{
    abreTitulo(5002);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
        d.show();
        d.activateWindow();
        const auto campo = [&](const char* nome) { return modalidades.FieldByName(QLatin1String(nome)).AsString(); };
        const auto define = [&](const char* nome, const QVariant& v) {
            modalidades.FieldByName(QLatin1String(nome)).SetValue(v);
            AtualizaControlesModalidade(form);
        };
        DigitaNaModalidade(form->DBEdit2, QStringLiteral("237"), form->Abas->DBComboBox1);
        EXPECT_EQ(form->PageControl1->currentWidget(), form->Abas->TabBradesco);

        // DOC: no file carries it any more, so the selector offers it only to a row stored with
        // it before; such a row still shows its sheet, where the holder kind chooses the purpose.
        EXPECT_LT(form->Abas->DBComboBox1->findData(QStringLiteral("03")), 0);
        define("MODALIDADE_PAGAMENTO", QStringLiteral("03"));
        form->MostraFormaLancamento();
        EscolheNaModalidade(form->Abas->DBComboBox1, QString(), QStringLiteral("03"));
        EXPECT_EQ(form->Abas->PageControl2->currentWidget(), form->Credito->TabSheet_doc);
        MarcaNaModalidade(form->Credito->DuvuviRadioGroup2, QStringLiteral("D (Mesma Titularidade)"));
        EXPECT_EQ(campo("CAMPO_LIVRE"), QStringLiteral("D"));
        EXPECT_TRUE(form->Credito->DuvuviRadioGroup3->isHidden());
        EXPECT_FALSE(form->Credito->DuvuviRadioGroup4->isHidden());
        MarcaNaModalidade(form->Credito->DuvuviRadioGroup2, QStringLiteral("C (Outra Titularidade)"));
        EXPECT_FALSE(form->Credito->DuvuviRadioGroup3->isHidden());
        EXPECT_TRUE(form->Credito->DuvuviRadioGroup4->isHidden());
        // Leaving the holder kind: an empty purpose becomes 1, the focus goes to the purpose shown.
        define("FINALIDADE_DOC", QVariant());
        saiDoGrupoFormas(form->Credito->DuvuviRadioGroup2, form->Abas->DBEdit1);
        EXPECT_EQ(campo("FINALIDADE_DOC"), QStringLiteral("1"));
        // Leaving the purpose: an account type of the credit sheet becomes "01"; a DOC one stays.
        for (const auto& [antes, depois] : {std::pair{"2", "01"}, std::pair{"", "01"}, std::pair{"11", "11"}}) {
            define("TIPO_CONTA", *antes ? QVariant(QLatin1String(antes)) : QVariant());
            saiDoGrupoFormas(form->Credito->DuvuviRadioGroup3, form->Abas->DBEdit1);
            EXPECT_EQ(campo("TIPO_CONTA"), QLatin1String(depois)) << antes;
        }
        // Leaving the balance-check time (TED STR shows it): "D" stays, anything else becomes "C".
        EscolheNaModalidade(form->Abas->DBComboBox1, QString(), QStringLiteral("08"));
        EXPECT_FALSE(form->Credito->DuvuviDBDateTimeEdit4->isHidden());
        for (const auto& [antes, depois] : {std::pair{"D", "D"}, std::pair{"", "C"}, std::pair{"X", "C"}}) {
            define("CAMPO_LIVRE", *antes ? QVariant(QLatin1String(antes)) : QVariant());
            form->Credito->DuvuviDBDateTimeEdit4->setFocus();
            QApplication::processEvents();
            form->Abas->DBEdit1->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(campo("CAMPO_LIVRE"), QLatin1String(depois)) << antes;
        }

        // DDA: the sheet, another bank's boleto shows its panel, Bradesco's hides it.
        EscolheNaModalidade(form->Abas->DBComboBox1, QString(), QStringLiteral("30"));
        EXPECT_EQ(form->Abas->PageControl2->currentWidget(), form->Credito->TabDDA);
        EXPECT_TRUE(form->Abas->PageControl2->isTabVisible(form->Abas->PageControl2->indexOf(form->Credito->TabDDA)));
        EXPECT_FALSE(form->Abas->PageControl2->isTabVisible(form->Abas->PageControl2->indexOf(form->Credito->TabSheet_doc)));
        DigitaNaModalidade(form->Credito->DBEdit115, QStringLiteral("341"), form->Abas->DBEdit1);
        EXPECT_EQ(campo("BANCO_CREDITO"), QStringLiteral("Itaú Unibanco S.A."));
        EXPECT_FALSE(form->Credito->Panel14->isHidden());
        DigitaNaModalidade(form->Credito->DBEdit115, QStringLiteral("237"), form->Abas->DBEdit1);
        EXPECT_TRUE(form->Credito->Panel14->isHidden());
        // Leaving the account type: an empty document type becomes "01".
        define("TIPO_DOCUMENTO", QVariant());
        saiDoGrupoFormas(form->Credito->cxDBRadioGroup10, form->Abas->DBEdit1);
        EXPECT_EQ(campo("TIPO_DOCUMENTO"), QStringLiteral("01"));

        // HSBC credit: leaving the payee's document or the account type fills an empty purpose with 20.
        DigitaNaModalidade(form->DBEdit2, QStringLiteral("399"), form->Abas->DBComboBox2);
        EXPECT_EQ(form->PageControl1->currentWidget(), form->Abas->TabHSBC);
        EscolheNaModalidade(form->Abas->DBComboBox2, QString(), QStringLiteral("03"));
        EXPECT_EQ(form->Abas->PageControl3->currentWidget(), form->Credito->TabSheet1);
        define("FINALIDADE_DOC", QVariant());
        DigitaNaModalidade(form->Abas->DBEdit5, QStringLiteral("19.538.472/0001-20"), form->Abas->DBEdit3);
        EXPECT_EQ(campo("FINALIDADE_DOC"), QStringLiteral("20"));
        define("FINALIDADE_DOC", QVariant());
        saiDoGrupoFormas(form->Credito->DuvuviDBRadioGroup6, form->Abas->DBEdit3);
        EXPECT_EQ(campo("FINALIDADE_DOC"), QStringLiteral("20"));
        define("FINALIDADE_DOC", QStringLiteral("10"));
        saiDoGrupoFormas(form->Credito->DuvuviDBRadioGroup6, form->Abas->DBEdit3);
        EXPECT_EQ(campo("FINALIDADE_DOC"), QStringLiteral("10"));
        // A credit at HSBC: the payee bank 399 with its name.
        define("CODIGO_BANCO_FORNECEDOR", QVariant());
        EscolheNaModalidade(form->Abas->DBComboBox2, QString(), QStringLiteral("01"));
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("399"));
        EXPECT_FALSE(campo("BANCO_CREDITO").isEmpty());

        form->Cancela();
        form->Close(mrCancel);
        return d.result();
    });
    form->NovoRegistro(&modalidades);
    EXPECT_EQ(formularios.Pending(), 0);
}

// A saved HSBC row shows the locks of its form of payment: the payee's agency and account as the
// entry leaves them, whatever the title's payee.
TEST_F(FormasLancamentoForm, HsbcGravadaMostraAsTravasDaForma)
{
    const struct {
        const char* codigo;
        bool agencia;
        bool conta;
    } casos[] = {{"01", true, true}, {"02", true, false}, {"05", false, true}, {"07", false, false}, {"34", false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        linha(399, c.codigo);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
            EXPECT_EQ(form->PageControl1->currentWidget(), form->Abas->TabHSBC);
            EXPECT_EQ(!form->Credito->DBEdit7->isReadOnly(), c.agencia);
            EXPECT_EQ(!form->Credito->DBEdit9->isReadOnly(), c.agencia);
            EXPECT_EQ(!form->Credito->DBEdit8->isReadOnly(), c.conta);
            EXPECT_EQ(!form->Credito->DBEdit10->isReadOnly(), c.conta);
            form->B_Sair->click();
            return d.result();
        });
        form->AlteraRegistro(&modalidades);
        EXPECT_EQ(formularios.Pending(), 0);
    }
}

TEST_F(FormasLancamentoForm, F3NosCamposDoSicrediSoComOBotaoAMao)
{
    abreTitulo(5002);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& d) {
        d.show();
        DigitaNaModalidade(form->DBEdit2, QStringLiteral("748"), form->Abas->LkCSicrediModalidade);
        EscolheNaModalidade(form->Abas->LkCSicrediModalidade, QString(), QStringLiteral("31"));
        EXPECT_EQ(form->Abas->PgCSicredi->currentWidget(), form->Boleto->TbSDupBancariaSicredi);
        // The button there, enabled and visible: F3 opens the bank search.
        formularios.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& p) {
            F_PesquisaGlobal->B_Cancela->click();
            return p.result();
        });
        QTest::keyClick(form->Boleto->DBEdt_CodBancoFornSicredi, Qt::Key_F3);
        EXPECT_EQ(formularios.Pending(), 0);
        // Disabled, or hidden: F3 does nothing (no search opens), nor does another key.
        form->Boleto->SpB_BancoFornSicredi->setEnabled(false);
        QTest::keyClick(form->Boleto->DBEdt_CodBancoFornSicredi, Qt::Key_F3);
        form->Boleto->SpB_BancoFornSicredi->setEnabled(true);
        form->Boleto->SpB_BancoFornSicredi->setVisible(false);
        QTest::keyClick(form->Boleto->DBEdt_CodBancoFornSicredi, Qt::Key_F3);
        form->Boleto->SpB_BancoFornSicredi->setVisible(true);
        QTest::keyClick(form->Boleto->DBEdt_CodBancoFornSicredi, Qt::Key_F4);
        EXPECT_EQ(formularios.Pending(), 0);
        form->Cancela();
        form->Close(mrCancel);
        return d.result();
    });
    form->NovoRegistro(&modalidades);
    EXPECT_EQ(formularios.Pending(), 0);
}

}  // namespace formaslancteste
