// The modality tab of the payable detail as a clerk works in it, on the demo data, through the
// payables list: the tab of a title, "Adiciona" saving the title first, a Banco do Brasil row that
// pays an Itaú boleto (the value limit and the boleto's value refused first), an Itaú PIX by key,
// a credit to an account at Bradesco. The database is read after each step; each saved row then
// goes out in a payment file written by korvu-host and comes back in the bank's return file.
// Pictures land in screenshots/test_pagar_modalidade/.
#include "framework/FormDriver.h"
#include "payables/banks/ControlesDados.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/register/TituloPagarHost.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Ansi.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/ProgramaTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void fotoModalidade(QWidget& w, const QString& nome)
{
    w.resize(std::max(w.width(), 1000), std::max(w.height(), 700));
    QApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(w, QStringLiteral("test_pagar_modalidade/") + nome).isEmpty()) << nome.toStdString();
}

// Types into a coded edit and leaves it for the next control, as the clerk does.
void digitaModalidade(QLineEdit* edit, const QString& texto, QWidget* proximo)
{
    edit->setFocus();
    edit->setText(texto);
    emit edit->textEdited(texto);
    proximo->setFocus();
    QApplication::processEvents();
}

void escolheItem(QComboBox* combo, const QString& texto)
{
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    QApplication::processEvents();
}

void marcaOpcao(QWidget* grupo, const QString& texto)
{
    for (QRadioButton* b : grupo->findChildren<QRadioButton*>())
        if (b->text() == texto) {
            b->click();
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "opção " << texto.toStdString() << " fora de " << grupo->objectName().toStdString();
}

// The FEBRABAN barcode: bank, currency 9, the check digit (modulo 11, weights 2 to 9 from the
// right, 0, 10 and 11 giving 1), the due-date factor, the amount in cents and the free field.
QString codigoBarrasFebraban(const QString& banco, const QString& fator, qint64 centavos, const QString& campoLivre)
{
    const QString semDigito = banco + QStringLiteral("9") + fator + QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0')) + campoLivre;
    int soma = 0, peso = 2;
    for (int i = semDigito.size() - 1; i >= 0; --i) {
        soma += semDigito.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int dv = 11 - soma % 11;
    if (dv == 0 || dv > 9)
        dv = 1;
    return semDigito.left(4) + QString::number(dv) + semDigito.mid(4);
}

// The due-date factor of a boleto: days since 07/10/1997, restarting at 1000 on 22/02/2025.
QString fatorVencimento(const QDate& vencimento)
{
    const QDate reinicio(2025, 2, 22);
    const qint64 fator = vencimento >= reinicio ? 1000 + reinicio.daysTo(vencimento) : QDate(1997, 10, 7).daysTo(vencimento);
    return QString::number(fator);
}

QString trocaPosicoes(QString linha, int de, int ate, const QString& texto)
{
    EXPECT_EQ(texto.size(), ate - de + 1);
    linha.replace(de - 1, ate - de + 1, texto);
    return linha;
}

class PagarModalidade : public ::testing::Test {
protected:
    SaidaPrograma host(const QStringList& argumentos) const
    {
        return ProgramaTeste{QStringLiteral(KORVU_HOST_FILE)}.Roda(QStringList{QStringLiteral("--db"), db.Folder()} + argumentos);
    }
    QString linhaModalidade(const QString& colunas, qint64 titulo) const
    {
        return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                             .arg(colunas)
                             .arg(titulo));
    }
    // A payment of the bank's demo account holding the row alone; its number.
    qint64 pagamentoDaLinha(qint64 contaDoPagamentoDemo, qint64 titulo)
    {
        const qint64 pagamento = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_PAGAMENTO) + 1 FROM KORVU_FIN.PAGAMENTO_ELETRONICO")).toLongLong();
        const qint64 item = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_ITEM_PAGAMENTO) + 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO")).toLongLong();
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
                               " DATA_PAGAMENTO, NUMERO_PAGAMENTO, SITUACAO, DESCRICAO, USUARIO, DATA_CRIACAO)"
                               " SELECT %1, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, '%2',"
                               " (SELECT MAX(NUMERO_PAGAMENTO) + 1 FROM KORVU_FIN.PAGAMENTO_ELETRONICO P"
                               "   WHERE P.SEQUENCIAL_CONTA_CORRENTE = E.SEQUENCIAL_CONTA_CORRENTE),"
                               " 'A', 'Modalidade do título %3', 'FINANCEIRO', DATE('now')"
                               " FROM KORVU_FIN.PAGAMENTO_ELETRONICO E WHERE SEQUENCIAL_PAGAMENTO = %4")
                    .arg(pagamento)
                    .arg(QDate::currentDate().addDays(2).toString(Qt::ISODate))
                    .arg(titulo)
                    .arg(contaDoPagamentoDemo));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                               " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)"
                               " SELECT %1, %2, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE"
                               " WHERE SEQUENCIAL_TITULO_PAGAR = %3")
                    .arg(item)
                    .arg(pagamento)
                    .arg(titulo));
        return pagamento;
    }
    // korvu-host writes the payment's file (the read-back check passed when it prints the path).
    QStringList remessa(qint64 pagamento)
    {
        const QString saida = pasta.filePath(QStringLiteral("saida"));
        QDir().mkpath(saida);
        const SaidaPrograma r = host({QStringLiteral("remessa"), QStringLiteral("--pagamento"), QString::number(pagamento), QStringLiteral("--saida"), saida});
        EXPECT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString() << r.erros.toStdString();
        QFile f(r.linhas.value(r.linhas.size() - 1));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "sem arquivo: " << r.linhas.join(u'\n').toStdString();
            return {};
        }
        return FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The return file given to korvu-host's return command: the review, then its processing.
    SaidaPrograma retorno(int banco, const QStringList& linhas, const QString& nome, bool processar)
    {
        const QString caminho = pasta.filePath(nome);
        QFile r(caminho);
        EXPECT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        r.close();
        QStringList args{QStringLiteral("retorno"), QStringLiteral("--banco"), QString::number(banco), QStringLiteral("--arquivo"), caminho};
        if (processar)
            args << QStringLiteral("--processar");
        const SaidaPrograma s = host(args);
        EXPECT_EQ(s.rc, 0) << s.linhas.join(u'\n').toStdString() << s.erros.toStdString();
        return s;
    }
    QString retornoDoItem(qint64 titulo) const
    {
        return db.Scalar(QStringLiteral("SELECT I.RETORNO FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M"
                                        " ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE WHERE M.SEQUENCIAL_TITULO_PAGAR = %1")
                             .arg(titulo));
    }
    // A CNAB 240 remittance answered as the bank does: a return file, each segment A and J paid.
    static QStringList respostaCnab240(const QStringList& remessa)
    {
        QStringList resposta;
        for (const QString& l : remessa) {
            QString r = l;
            if (l.mid(7, 1) == u"0")
                r = trocaPosicoes(r, 143, 143, QStringLiteral("2"));
            if (l.mid(7, 1) == u"3" && (l.at(13) == u'A' || l.at(13) == u'J'))
                r = trocaPosicoes(r, 231, 240, QStringLiteral("00        "));
            if (l.mid(7, 1) == u"3" && l.at(13) == u'A')
                r = trocaPosicoes(trocaPosicoes(r, 155, 162, QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))), 163, 177, l.mid(119, 15));
            resposta << r;
        }
        return resposta;
    }

    // Opens the title in the payables list's detail and runs the step on its modality tab.
    void naAbaModalidade(qint64 titulo, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& passo)
    {
        bool abriu = false;
        formularios.Expect(QStringLiteral("F_Titulo_Pagar"), [&](QDialog& form) {
            auto& lista = static_cast<TF_Titulo_Pagar&>(form);
            lista.CheckBox3->setChecked(true);  // overdue titles too
            lista.B_Pesquisa->click();
            EXPECT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo)) << titulo;
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
                auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
                d.resize(1100, 720);
                d.PageControl1->setCurrentWidget(d.TabSheet4);
                QApplication::processEvents();
                passo(d);
                abriu = true;
                // Leaves without saving anything more (the rows were saved by their own form).
                if (d.MainTable->State() == dsEdit || d.MainTable->State() == dsInsert)
                    d.MainTable->Cancel();
                d.Close(mrCancel);
                return d.result();
            });
            lista.B_Altera->click();
            lista.Close(mrCancel);
            return form.result();
        });
        AbreTituloPagarHost(true);
        EXPECT_TRUE(abriu);
        EXPECT_EQ(formularios.Pending(), 0);
    }

    TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
};

TEST_F(PagarModalidade, OEscriturarioNaAbaModalidadeDoTitulo)
{
    // --- NF 12001/2 of Cabral & Filhos: 1.000,00 less an abatement of 50,00, due in 40 days. ---
    const QDate vencimentoBoleto = QDate::currentDate().addDays(40);
    const QString campoLivre = QStringLiteral("1091234567821572284915000");
    const QString barras = codigoBarrasFebraban(QStringLiteral("341"), fatorVencimento(vencimentoBoleto), 100000, campoLivre);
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
        fotoModalidade(d, QStringLiteral("01_aba_modalidade_vazia"));

        // A remark typed in the title: "Adiciona" saves the title before the row's form opens.
        d.edmObservacao->setPlainText(QStringLiteral("Boleto Itaú pago pelo Banco do Brasil."));
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT OBSERVACAO || '|' || VALOR_CARTEIRA FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
                      QStringLiteral("Boleto Itaú pago pelo Banco do Brasil.|950"));
            TQuery* q = d.Q_Titulo_Modalidade;
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(95000));

            // Paying bank 1: the Banco do Brasil tab; "Pagamento de Títulos de outros Bancos" (31).
            digitaModalidade(m.DBEdit2, QStringLiteral("1"), m.dbFormaLancamento);
            EXPECT_TRUE(m.PageControl1->isTabVisible(m.PageControl1->indexOf(m.TabBrasil)));
            EXPECT_EQ(m.PageControl1->currentWidget(), m.TabBrasil);
            EXPECT_EQ(q->FieldByName(QStringLiteral("BANCO_MODALIDADE")).AsString(), QStringLiteral("Banco do Brasil S.A."));
            escolheItem(m.dbFormaLancamento, QStringLiteral("Pagamento de Títulos de outros Bancos"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QStringLiteral("31"));
            m.pgFormaLancBB->setCurrentWidget(m.TabDupBancariaBB);
            // The boleto's bank 341 with its name; the service "Pagamentos Diversos".
            digitaModalidade(m.dbtCodBancoFornBB, QStringLiteral("341"), m.edtCodBarBB);
            EXPECT_EQ(m.lblBancoForn->text(), QStringLiteral("Itaú Unibanco S.A."));
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), 341);
            marcaOpcao(m.rgTipoServicoDupBB, QStringLiteral("Pagamentos Diversos"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("FINALIDADE_DOC")).AsString(), QStringLiteral("98"));
            // The boleto's fields as the barcode reader gives them, first with another value.
            for (const auto& [campo, valor] : {std::pair{"CODIGO_BARRA_BOLETO", barras}, std::pair{"DIGITO_CODIGO_BARRA", barras.mid(4, 1)},
                                               std::pair{"FATOR_VENCIMENTO", barras.mid(5, 4)}, std::pair{"CAMPO_LIVRE", campoLivre}})
                q->FieldByName(QString::fromLatin1(campo)).SetAsString(valor);
            q->FieldByName(QStringLiteral("DATA_VENCIMENTO_BOLETO")).SetAsDate(vencimentoBoleto);
            q->FieldByName(QStringLiteral("VALOR_DOCUMENTO")).SetAsCurrency(Currency::FromCents(90000));
            AtualizaControles(&m);

            // One cent over what the title is worth: refused, the row stays in the form.
            digitaModalidade(m.dbeValorBB, QStringLiteral("950,01"), m.dbFormaLancamento);
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(95001));
            m.B_Grava->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_TRUE(m.isVisible());
            // The right value, but a boleto of 900,00 matches none of the title's values: warned.
            digitaModalidade(m.dbeValorBB, QStringLiteral("950,00"), m.dbFormaLancamento);
            m.B_Grava->click();
            EXPECT_EQ(dialogos.Last().Text,
                      QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"));
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(linhaModalidade(QStringLiteral("COUNT(*)"), 5002), QStringLiteral("0"));
            // The boleto of 1.000,00 (the title's value before the abatement) matches; the
            // supplier's CNPJ keeps the payee a company whatever the form of payment presets.
            q->FieldByName(QStringLiteral("VALOR_DOCUMENTO")).SetAsCurrency(Currency::FromCents(100000));
            AtualizaControles(&m);
            EXPECT_EQ(q->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).AsString(), QStringLiteral("J"));
            fotoModalidade(m, QStringLiteral("02_banco_001_titulo_outro_banco"));
            const int mensagens = int(dialogos.Shown().size());
            m.B_Grava->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_EQ(linhaModalidade(QStringLiteral("CODIGO_BANCO_MODALIDADE || '|' || MODALIDADE_PAGAMENTO || '|' || VALOR || '|' ||"
                                                 " CODIGO_BANCO_FORNECEDOR || '|' || VALOR_DOCUMENTO || '|' || FINALIDADE_DOC || '|' || CODIGO_BARRA_BOLETO"),
                                  5002),
                  QStringLiteral("1|31|950|341|1000|98|") + barras);
        // The tab shows the row; nothing is left to add.
        EXPECT_EQ(d.Q_Titulo_Modalidade->RecordCount(), 1);
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        fotoModalidade(d, QStringLiteral("03_aba_modalidade_com_linha"));
    });

    // --- RPA 2026/140 of Ana Paula Ferreira, 350,00 with 10,00 off today: a credit to her account
    // at Bradesco, paid by Bradesco. ---
    naAbaModalidade(5005, [&](TF_Titulo_Pagar_Detalhe& d) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            TQuery* q = d.Q_Titulo_Modalidade;
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(34000));
            digitaModalidade(m.DBEdit2, QStringLiteral("237"), m.DBComboBox1);
            EXPECT_EQ(m.PageControl1->currentWidget(), m.TabBradesco);
            // The supplier's register gave the row her account.
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), 237);
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).AsString(), QStringLiteral("0451"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")).AsString(), QStringLiteral("0318245"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QStringLiteral("01"));
            m.PageControl2->setCurrentWidget(m.TabSheet_cc);
            fotoModalidade(m, QStringLiteral("04_banco_237_credito_em_conta"));
            const int mensagens = int(dialogos.Shown().size());
            m.B_Grava->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(linhaModalidade(QStringLiteral("CODIGO_BANCO_MODALIDADE || '|' || MODALIDADE_PAGAMENTO || '|' || VALOR || '|' ||"
                                                 " CODIGO_BANCO_FORNECEDOR || '|' || CODIGO_AGENCIA_FORNECEDOR || '|' || CONTA_CORRENTE_FORNECEDOR"),
                                  5005),
                  QStringLiteral("237|01|340|237|0451|0318245"));
    });

    // --- CTE 5602 of Transportadora Rio Pardo, 1.250,00: an Itaú PIX to its CNPJ key. ---
    naAbaModalidade(5010, [&](TF_Titulo_Pagar_Detalhe& d) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            TQuery* q = d.Q_Titulo_Modalidade;
            digitaModalidade(m.DBEdit2, QStringLiteral("341"), m.dbFormaLancamentoItau);
            EXPECT_EQ(m.PageControl1->currentWidget(), m.TabItau);
            escolheItem(m.dbFormaLancamentoItau, QStringLiteral("PIX TRANSFERÊNCIA"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QStringLiteral("45"));
            m.pgFormaLancItau->setCurrentWidget(m.tbPIX);
            marcaOpcao(m.cxTipoChave, QStringLiteral("CPF/CNPJ"));
            // A key of 12 characters is no CPF nor CNPJ.
            m.memoChave->setFocus();
            m.memoChave->setPlainText(QStringLiteral("529164870001"));
            m.dbFormaLancamentoItau->setFocus();
            QApplication::processEvents();
            marcaOpcao(m.cxDBRG_itau_pix, QStringLiteral("Fornecedores"));
            m.B_Grava->click();
            EXPECT_TRUE(dialogos.Last().Text.startsWith(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!")))
                << dialogos.Last().Text.toStdString();
            EXPECT_EQ(q->State(), dsInsert);
            m.memoChave->setFocus();
            m.memoChave->setPlainText(QStringLiteral("52916487000150"));
            m.dbFormaLancamentoItau->setFocus();
            QApplication::processEvents();
            fotoModalidade(m, QStringLiteral("05_banco_341_pix_chave"));
            const int mensagens = int(dialogos.Shown().size());
            m.B_Grava->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(linhaModalidade(QStringLiteral("CODIGO_BANCO_MODALIDADE || '|' || MODALIDADE_PAGAMENTO || '|' || VALOR || '|' || TIPO_CHAVE"
                                                 " || '|' || CHAVE_PIX || '|' || TIPO_CONTA || '|' || IFNULL(PIX_QRCODE, '')"),
                                  5010),
                  QStringLiteral("341|45|1250|03|52916487000150|01|"));

        // The saved row given to Santander for a moment shows that bank's tab; cancelled, it stays Itaú's.
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            digitaModalidade(m.DBEdit2, QStringLiteral("33"), m.dbFormaLancamentoSantander);
            EXPECT_EQ(m.PageControl1->currentWidget(), m.TabSantander);
            fotoModalidade(m, QStringLiteral("06_banco_033"));
            m.Cancela();
            m.Close(mrCancel);
            return dm.result();
        });
        d.Q_Titulo_Modalidade->First();
        d.SpeedButton2->click();
        EXPECT_EQ(linhaModalidade(QStringLiteral("CODIGO_BANCO_MODALIDADE"), 5010), QStringLiteral("341"));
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
        const QStringList arquivo = remessa(pagamentoDaLinha(1, 5005));
        ASSERT_EQ(arquivo.size(), 3) << arquivo.join(u'\n').toStdString();
        const QString& det = arquivo[1];
        ASSERT_EQ(det.size(), 500);
        EXPECT_EQ(det.mid(95, 3), QStringLiteral("237"));
        EXPECT_EQ(det.mid(98, 5), QStringLiteral("00451"));
        EXPECT_EQ(det.mid(103, 1), QStringLiteral("2"));
        EXPECT_EQ(det.mid(104, 13), QStringLiteral("0000000318245"));
        EXPECT_EQ(det.mid(194, 10), QStringLiteral("0000034000"));
        QStringList resposta = arquivo;
        resposta[0] = trocaPosicoes(trocaPosicoes(resposta[0], 68, 68, QStringLiteral("2")), 106, 106, QStringLiteral("1"));
        resposta[1] = trocaPosicoes(resposta[1], 279, 288, QStringLiteral("BW        "));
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
}

}  // namespace
