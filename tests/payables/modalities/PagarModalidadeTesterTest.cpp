// The modality tab of the payable detail as a clerk works in it, on the demo data, through the
// payables list: the tab of a title, "Adiciona" saving the title first, a Banco do Brasil row that
// pays an Itaú boleto (the value limit and the boleto's value refused first), an Itaú PIX by key,
// a credit to an account at Bradesco. The database is read after each step; each saved row then
// goes out in a payment file written by korvu-host and comes back in the bank's return file; the
// row the bank paid is then not deleted.
// Pictures land in screenshots/test_pagar_modalidade/.
#include "framework/ControlesDados.h"
#include "framework/DBGrid.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Abas.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Boleto.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Credito.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Pix.h"

#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/TQuery.h"
#include "support/ModalidadeTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPoint>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <QTest>
#include <gtest/gtest.h>

namespace {

class PagarModalidade : public TTesteModalidadeTitulo {
protected:
    PagarModalidade() : TTesteModalidadeTitulo(QStringLiteral(KORVU_HOST_FILE)) {}
};

TEST_F(PagarModalidade, OEscriturarioNaAbaModalidadeDoTitulo)
{
    // --- NF 12001/2 of Cabral & Filhos: 1.000,00 less an abatement of 50,00, due in 40 days. ---
    const QDate vencimentoBoleto = QDate::currentDate().addDays(40);
    const QString campoLivre = QStringLiteral("1091234567821572284915000");
    const QString barras = BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(vencimentoBoleto), 100000, campoLivre);
    ASSERT_EQ(barras.size(), 44);
    naAbaModalidade(5002, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(dialogos.Texts().isEmpty()) << dialogos.Texts().join(u'|').toStdString();
        EXPECT_TRUE(d.Q_Titulo_Modalidade->Active());
        EXPECT_TRUE(d.Q_Titulo_Modalidade->IsEmpty());
        // The tab proposes the title's value today as the portfolio value; nothing is saved for it.
        EXPECT_EQ(d.DBText17->text(), QStringLiteral("950,00"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT IFNULL(VALOR_CARTEIRA, 'nulo') FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
                  QStringLiteral("nulo"));
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        FotoDaModalidade(d, QStringLiteral("test_pagar_modalidade"), QStringLiteral("01_aba_modalidade_vazia"), 700);

        // A remark typed in the title: "Adiciona" saves the title before the row's form opens.
        DigitaNaModalidade(d.edmObservacao, QStringLiteral("Boleto Itaú pago pelo Banco do Brasil."), d.DBGrid3);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT OBSERVACAO || '|' || VALOR_CARTEIRA FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
                      QStringLiteral("Boleto Itaú pago pelo Banco do Brasil.|950"));
            TQuery* q = d.Q_Titulo_Modalidade;
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(95000));

            // Paying bank 1: the Banco do Brasil tab; "Pagamento de Títulos de outros Bancos" (31).
            DigitaNaModalidade(m.DBEdit2, QStringLiteral("1"), m.Abas->dbFormaLancamento);
            EXPECT_TRUE(m.PageControl1->isTabVisible(m.PageControl1->indexOf(m.Abas->TabBrasil)));
            EXPECT_EQ(m.PageControl1->currentWidget(), m.Abas->TabBrasil);
            EXPECT_EQ(q->FieldByName(QStringLiteral("BANCO_MODALIDADE")).AsString(), QStringLiteral("Banco do Brasil S.A."));
            EscolheNaModalidade(m.Abas->dbFormaLancamento, QStringLiteral("Pagamento de Títulos de outros Bancos"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QStringLiteral("31"));
            m.Abas->pgFormaLancBB->setCurrentWidget(m.Boleto->TabDupBancariaBB);
            // The boleto's bank 341 with its name; the service "Pagamentos Diversos".
            DigitaNaModalidade(m.Boleto->dbtCodBancoFornBB, QStringLiteral("341"), m.Boleto->edtCodBarBB);
            EXPECT_EQ(m.Boleto->lblBancoForn->text(), QStringLiteral("Itaú Unibanco S.A."));
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), 341);
            MarcaNaModalidade(m.Boleto->rgTipoServicoDupBB, QStringLiteral("Pagamentos Diversos"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("FINALIDADE_DOC")).AsString(), QStringLiteral("98"));
            // The clerk types the boleto's barcode and Enter: first a boleto of another value.
            const auto digitaBoleto = [&](const QString& codigo) {
                m.Boleto->edtCodBarBB->setFocus();
                m.Boleto->edtCodBarBB->selectAll();
                QTest::keyClicks(m.Boleto->edtCodBarBB, codigo);
                QTest::keyClick(m.Boleto->edtCodBarBB, Qt::Key_Return);
                QApplication::processEvents();
            };
            digitaBoleto(BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(vencimentoBoleto), 90000, campoLivre));
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(90000));
            EXPECT_EQ(q->FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);

            // One cent over what the title is worth: refused, the row stays in the form.
            DigitaNaModalidade(m.Abas->dbeValorBB, QStringLiteral("950,01"), m.Abas->dbFormaLancamento);
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(95001));
            m.B_Grava->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_TRUE(m.isVisible());
            // The right value, but a boleto of 900,00 matches none of the title's values: warned.
            DigitaNaModalidade(m.Abas->dbeValorBB, QStringLiteral("950,00"), m.Abas->dbFormaLancamento);
            m.B_Grava->click();
            // The boleto is part of the 950,00 open: the warning says how to pay the other 50,00.
            EXPECT_EQ(dialogos.Last().Text,
                      QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"
                                     "\n\nUm boleto só paga o título inteiro, e este boleto (R$ 900,00) é parte do valor em aberto (R$ 950,00)."
                                     " Para pagar uma parte por boleto e o restante por PIX ou TED, divida o título antes em dois, um de"
                                     " R$ 900,00 (o do boleto) e outro dos R$ 50,00 restantes (\"Gerar Parcelas\" divide em parcelas iguais);"
                                     " depois dê a cada título a sua modalidade de pagamento."));
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(linhaDoTitulo(QStringLiteral("COUNT(*)"), 5002), QStringLiteral("0"));
            // The boleto of 1.000,00 (the title's value before the abatement) matches; the
            // supplier's CNPJ keeps the payee a company whatever the form of payment presets.
            digitaBoleto(barras);
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(100000));
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);
            EXPECT_EQ(q->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).AsString(), QStringLiteral("J"));
            FotoDaModalidade(m, QStringLiteral("test_pagar_modalidade"), QStringLiteral("02_banco_001_titulo_outro_banco"), 700);
            const int mensagens = int(dialogos.Shown().size());
            m.B_Grava->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("CODIGO_BANCO_MODALIDADE || '|' || MODALIDADE_PAGAMENTO || '|' || VALOR || '|' ||"
                                                 " CODIGO_BANCO_FORNECEDOR || '|' || VALOR_DOCUMENTO || '|' || FINALIDADE_DOC || '|' || CODIGO_BARRA_BOLETO"),
                                  5002),
                  QStringLiteral("1|31|950|341|1000|98|") + barras);
        // The tab shows the row; nothing is left to add.
        EXPECT_EQ(d.Q_Titulo_Modalidade->RecordCount(), 1);
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        // The portfolio value is what of the title's 950,00 today no row commits yet: the row pays
        // all of it, so 0,00 (the title takes it at its next save).
        EXPECT_EQ(d.DBText17->text(), QStringLiteral("0,00"));
        FotoDaModalidade(d, QStringLiteral("test_pagar_modalidade"), QStringLiteral("03_aba_modalidade_com_linha"), 700);
        // Every caption of the rows' columns and what they hold reads whole.
        QHeaderView* cabecalho = d.DBGrid3->horizontalHeader();
        const QAbstractItemView* grade = d.DBGrid3;
        for (int c = 0; c < cabecalho->count(); ++c)
            EXPECT_GE(cabecalho->sectionSize(c), std::max(cabecalho->sectionSizeHint(c), grade->sizeHintForColumn(c)))
                << d.DBGrid3->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    });

    // --- RPA 2026/140 of Ana Paula Ferreira, 350,00 with 10,00 off today: a credit to her account
    // at Bradesco, paid by Bradesco. ---
    naAbaModalidade(5005, [&](TF_Titulo_Pagar_Detalhe& d) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            TQuery* q = d.Q_Titulo_Modalidade;
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(34000));
            DigitaNaModalidade(m.DBEdit2, QStringLiteral("237"), m.Abas->DBComboBox1);
            EXPECT_EQ(m.PageControl1->currentWidget(), m.Abas->TabBradesco);
            // The supplier's register gave the row her account.
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), 237);
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).AsString(), QStringLiteral("0451"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")).AsString(), QStringLiteral("0318245"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QStringLiteral("01"));
            m.Abas->PageControl2->setCurrentWidget(m.Credito->TabSheet_cc);
            FotoDaModalidade(m, QStringLiteral("test_pagar_modalidade"), QStringLiteral("04_banco_237_credito_em_conta"), 700);
            // "Tipo de Documento" right above its options, in their column.
            EXPECT_TRUE(m.Credito->Label45->isVisibleTo(&m) && m.Credito->DuvuviRadioGroup5->isVisibleTo(&m));
            const QPoint rotulo = m.Credito->Label45->mapTo(&m, QPoint(0, 0));
            const QPoint opcoes = m.Credito->DuvuviRadioGroup5->mapTo(&m, QPoint(0, 0));
            EXPECT_EQ(rotulo.x(), opcoes.x());
            EXPECT_GE(opcoes.y() - (rotulo.y() + m.Credito->Label45->height()), 0);
            EXPECT_LT(opcoes.y() - (rotulo.y() + m.Credito->Label45->height()), 12);
            const int mensagens = int(dialogos.Shown().size());
            m.B_Grava->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("CODIGO_BANCO_MODALIDADE || '|' || MODALIDADE_PAGAMENTO || '|' || VALOR || '|' ||"
                                                 " CODIGO_BANCO_FORNECEDOR || '|' || CODIGO_AGENCIA_FORNECEDOR || '|' || CONTA_CORRENTE_FORNECEDOR"),
                                  5005),
                  QStringLiteral("237|01|340|237|0451|0318245"));
    });

    // --- CTE 5602 of Transportadora Rio Pardo, 1.250,00: an Itaú PIX to its CNPJ key. ---
    naAbaModalidade(5010, [&](TF_Titulo_Pagar_Detalhe& d) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            TQuery* q = d.Q_Titulo_Modalidade;
            DigitaNaModalidade(m.DBEdit2, QStringLiteral("341"), m.Abas->dbFormaLancamentoItau);
            EXPECT_EQ(m.PageControl1->currentWidget(), m.Abas->TabItau);
            EscolheNaModalidade(m.Abas->dbFormaLancamentoItau, QStringLiteral("PIX TRANSFERÊNCIA"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QStringLiteral("45"));
            m.Abas->pgFormaLancItau->setCurrentWidget(m.Pix->tbPIX);
            MarcaNaModalidade(m.Pix->cxTipoChave, QStringLiteral("CPF/CNPJ"));
            // A key of 12 characters is no CPF nor CNPJ.
            DigitaNaModalidade(m.Pix->memoChave, QStringLiteral("529164870001"), m.Abas->dbFormaLancamentoItau);
            MarcaNaModalidade(m.Pix->cxDBRG_itau_pix, QStringLiteral("Fornecedores"));
            m.B_Grava->click();
            EXPECT_TRUE(dialogos.Last().Text.startsWith(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!")))
                << dialogos.Last().Text.toStdString();
            EXPECT_EQ(q->State(), dsInsert);
            DigitaNaModalidade(m.Pix->memoChave, QStringLiteral("52916487000150"), m.Abas->dbFormaLancamentoItau);
            FotoDaModalidade(m, QStringLiteral("test_pagar_modalidade"), QStringLiteral("05_banco_341_pix_chave"), 700);
            const int mensagens = int(dialogos.Shown().size());
            m.B_Grava->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("CODIGO_BANCO_MODALIDADE || '|' || MODALIDADE_PAGAMENTO || '|' || VALOR || '|' || TIPO_CHAVE"
                                                 " || '|' || CHAVE_PIX || '|' || TIPO_CONTA || '|' || IFNULL(PIX_QRCODE, '')"),
                                  5010),
                  QStringLiteral("341|45|1250|03|52916487000150|01|"));

        // The saved row given to Santander for a moment shows that bank's tab; cancelled, it stays Itaú's.
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            DigitaNaModalidade(m.DBEdit2, QStringLiteral("33"), m.Abas->dbFormaLancamentoSantander);
            EXPECT_EQ(m.PageControl1->currentWidget(), m.Abas->TabSantander);
            FotoDaModalidade(m, QStringLiteral("test_pagar_modalidade"), QStringLiteral("06_banco_033"), 700);
            m.Cancela();
            m.Close(mrCancel);
            return dm.result();
        });
        d.Q_Titulo_Modalidade->First();
        d.SpeedButton2->click();
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("CODIGO_BANCO_MODALIDADE"), 5010), QStringLiteral("341"));
    });

    // --- Each row goes out in a payment file, and comes back in the bank's return. ---
    {
        SCOPED_TRACE("Banco do Brasil, boleto do Itaú");
        const QStringList arquivo = remessa(pagamentoDaLinha(241, 5002));
        QStringList j;
        for (const QString& l : arquivo)
            if (l.size() == 240 && l.mid(7, 1) == u"3" && l.at(13) == u'J' && l.mid(17, 2) != u"52")
                j << l;
        ASSERT_EQ(j.size(), 1) << arquivo.join(u'\n').toStdString();
        EXPECT_EQ(j[0].left(3), QStringLiteral("001"));
        EXPECT_EQ(j[0].mid(17, 44), barras);                                  // the barcode
        EXPECT_EQ(j[0].mid(99, 15), QStringLiteral("000000000100000"));        // the boleto's value
        EXPECT_EQ(j[0].mid(152, 15), QStringLiteral("000000000095000"));       // what is paid
        const SaidaPrograma s = retorno(1, respostaCnab240(arquivo), QStringLiteral("RETORNO_BB.RET"), true);
        EXPECT_EQ(retornoDoItem(5002), QStringLiteral("O")) << s.linhas.join(u'\n').toStdString();
    }
    {
        SCOPED_TRACE("Bradesco, crédito em conta");
        // The row says 340,00: the title's 350,00 less its 10,00 discount up to today. The payment
        // goes two days later, so the supplier grants the discount up to that day (else the file's
        // check asks for the 350,00 then due): the document is the title's 350,00, 10,00 off.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_DESCONTO = '%1' WHERE SEQUENCIAL_TITULO_PAGAR = 5005")
                    .arg(QDate::currentDate().addDays(2).toString(Qt::ISODate)));
        const QStringList arquivo = remessa(pagamentoDaLinha(1, 5005));
        ASSERT_EQ(arquivo.size(), 3) << arquivo.join(u'\n').toStdString();
        const QString& det = arquivo[1];
        ASSERT_EQ(det.size(), 500);
        EXPECT_EQ(det.mid(95, 3), QStringLiteral("237"));
        EXPECT_EQ(det.mid(98, 5), QStringLiteral("00451"));
        EXPECT_EQ(det.mid(103, 1), QStringLiteral("2"));
        EXPECT_EQ(det.mid(104, 13), QStringLiteral("0000000318245"));
        EXPECT_EQ(det.mid(194, 10), QStringLiteral("0000035000"));   // the title's 350,00
        EXPECT_EQ(det.mid(204, 15), QStringLiteral("000000000034000")); // paid 340,00
        EXPECT_EQ(det.mid(219, 15), QStringLiteral("000000000001000")); // 10,00 off
        QStringList resposta = arquivo;
        resposta[0] = TrocaPosicoesTeste(TrocaPosicoesTeste(resposta[0], 68, 68, QStringLiteral("2")), 106, 106, QStringLiteral("1"));
        resposta[1] = TrocaPosicoesTeste(resposta[1], 279, 288, QStringLiteral("BW        "));
        const SaidaPrograma s = retorno(237, resposta, QStringLiteral("RETORNO_BRADESCO.RET"), true);
        EXPECT_EQ(retornoDoItem(5005), QStringLiteral("O")) << s.linhas.join(u'\n').toStdString();
    }
    {
        SCOPED_TRACE("Itaú, PIX");
        const QStringList arquivo = remessa(pagamentoDaLinha(203, 5010));
        QStringList a;
        for (const QString& l : arquivo)
            if (l.size() == 240 && l.mid(7, 1) == u"3" && l.at(13) == u'A')
                a << l;
        ASSERT_EQ(a.size(), 1) << arquivo.join(u'\n').toStdString();
        EXPECT_EQ(a[0].left(3), QStringLiteral("341"));
        EXPECT_EQ(a[0].mid(119, 15), QStringLiteral("000000000125000"));
        EXPECT_TRUE(arquivo.join(u'\n').contains(QStringLiteral("52916487000150")));
        const SaidaPrograma s = retorno(341, respostaCnab240(arquivo), QStringLiteral("RETORNO_ITAU.RET"), true);
        EXPECT_EQ(retornoDoItem(5010), QStringLiteral("O")) << s.linhas.join(u'\n').toStdString();
    }

    // --- The row the bank paid stays: "Excl&ui" tells the clerk why, and "Ad&iciona" offers
    // nothing again (the title would be paid twice). ---
    const QString linha = linhaDoTitulo(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 5002);
    const QString pagamento = db.Scalar(QStringLiteral("SELECT SEQUENCIAL_PAGAMENTO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                                       " WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(linha));
    naAbaModalidade(5002, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(d.Q_Titulo_Modalidade->RecordCount(), 1);
        d.Q_Titulo_Modalidade->First();
        dialogos.Clear();
        dialogos.Answer(mrYes);  // "Excluir o registro?"
        d.SpeedButton3->click();
        ASSERT_EQ(dialogos.Shown().size(), 2) << dialogos.Texts().join(u'|').toStdString();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Operação não permitida! A modalidade %1 do título a pagar NF 12001/2 foi paga"
                                                       " (pagamento %2) e não pode ser excluída: o banco já a pagou: o título seria"
                                                       " pago de novo. Nada foi gravado.")
                                            .arg(linha, pagamento));
        EXPECT_EQ(d.Q_Titulo_Modalidade->RecordCount(), 1);
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        FotoDaModalidade(d, QStringLiteral("test_pagar_modalidade"), QStringLiteral("07_exclui_linha_paga"), 700);
    });
    EXPECT_EQ(linhaDoTitulo(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE || '|' || VALOR"), 5002), linha + QStringLiteral("|950"));
    EXPECT_EQ(retornoDoItem(5002), QStringLiteral("O"));
}

}  // namespace
