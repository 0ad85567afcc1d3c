// Barcode entry on the modality form as a clerk works it, on the demo data, through the payables
// list and the title's detail: a boleto of Itaú paid by Banco do Brasil typed with Enter (the field
// grid, the value in cents), a wrong digit refused on leaving with the row as it was, the
// typeable line cut on leaving, a value corrected in the grid and saved; a water bill on the
// Santander sheet; PIX keys of each type on the Itaú tab; the supplier's account written with the
// saved row and left alone when the row is cancelled; the saved rows then written by their bank's
// payment-file writer through korvu-host. Pictures land in screenshots/test_pagar_codbarras/.
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "payables/modalities/CodigoBarrasBoleto.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Abas.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Boleto.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Credito.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Pix.h"

#include "payables/register/TituloPagarHost.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Ansi.h"
#include "platform/data/TQuery.h"
#include "platform/serial/DialogoPortaSerial.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/CodigosBoletoTeste.h"
#include "support/FormScreenshot.h"
#include "support/ProgramaTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QComboBox>
#include <QElapsedTimer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

namespace {

void fotoCodBarras(QWidget& w, const QString& nome)
{
    w.resize(std::max(w.width(), 1000), std::max(w.height(), 720));
    QApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(w, QStringLiteral("test_pagar_codbarras/") + nome).isEmpty()) << nome.toStdString();
}

// Scrolls to an edit, clicks into it, types over what it held key by key, and leaves it for the
// next control.
void digitaCodBarras(QWidget* edit, const QString& texto, QWidget* proximo)
{
    for (QWidget* w = edit->parentWidget(); w; w = w->parentWidget())
        if (auto* rolagem = qobject_cast<QScrollArea*>(w))
            rolagem->ensureWidgetVisible(edit);
    QApplication::processEvents();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(edit))
        e->selectAll();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(edit))
        m->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, char(c.unicode()));
        } else {
            QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &aperta);
            QApplication::sendEvent(edit, &solta);
        }
    }
    proximo->setFocus();
    QApplication::processEvents();
}

// A code read by the reader into its box, and Enter.
void leCodBarras(QLineEdit* caixa, const QString& codigo)
{
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClicks(caixa, codigo);
    QTest::keyClick(caixa, Qt::Key_Return);
    QApplication::processEvents();
}

void escolheCodBarras(QComboBox* combo, const QString& texto)
{
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    QApplication::processEvents();
}

void marcaCodBarras(QWidget* grupo, const QString& texto)
{
    for (QRadioButton* b : grupo->findChildren<QRadioButton*>())
        if (b->text() == texto) {
            b->click();
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "opção " << texto.toStdString() << " fora de " << grupo->objectName().toStdString();
}

// A pseudo-terminal pair: the reader opens the slave side, the test writes into the master.
class PseudoTerminalCodBar {
public:
    PseudoTerminalCodBar()
    {
        char nome[256] = {};
        if (openpty(&mestre_, &escravo_, nome, nullptr, nullptr) == 0)
            nome_ = QString::fromLocal8Bit(nome);
    }
    ~PseudoTerminalCodBar()
    {
        ::close(mestre_);
        ::close(escravo_);
    }
    const QString& Nome() const { return nome_; }
    bool Escreve(const QByteArray& b) const { return ::write(mestre_, b.constData(), size_t(b.size())) == b.size(); }

private:
    int mestre_ = -1, escravo_ = -1;
    QString nome_;
};

bool esperaCodBarras(const std::function<bool()>& pronto)
{
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

class PagarCodBarras : public ::testing::Test {
protected:
    SaidaPrograma host(const QStringList& argumentos) const
    {
        return ProgramaTeste{QStringLiteral(KORVU_HOST_FILE), QString()}.Roda(QStringList{QStringLiteral("--db"), db.Folder()} + argumentos);
    }
    QString linhaDoTitulo(const QString& colunas, qint64 titulo) const
    {
        return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = %2").arg(colunas).arg(titulo));
    }
    // A payment of the bank's demo account holding the row alone.
    qint64 pagamentoDaLinha(qint64 contaDoPagamentoDemo, qint64 titulo)
    {
        const qint64 pagamento = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_PAGAMENTO) + 1 FROM KORVU_FIN.PAGAMENTO_ELETRONICO")).toLongLong();
        const qint64 item = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_ITEM_PAGAMENTO) + 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO")).toLongLong();
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
                               " DATA_PAGAMENTO, NUMERO_PAGAMENTO, SITUACAO, DESCRICAO, USUARIO, DATA_CRIACAO)"
                               " SELECT %1, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, '%2',"
                               " (SELECT MAX(NUMERO_PAGAMENTO) + 1 FROM KORVU_FIN.PAGAMENTO_ELETRONICO P"
                               "   WHERE P.SEQUENCIAL_CONTA_CORRENTE = E.SEQUENCIAL_CONTA_CORRENTE),"
                               " 'A', 'Código de barras do título %3', 'FINANCEIRO', DATE('now')"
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
    // korvu-host writes the payment's file; the writer's own checks found nothing when it
    // prints the file's path.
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

    // Opens the title in the payables list's detail, on its modality tab, and runs the step.
    void naAba(qint64 titulo, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& passo)
    {
        bool abriu = false;
        formularios.Expect(QStringLiteral("F_Titulo_Pagar"), [&](QDialog& form) {
            auto& lista = static_cast<TF_Titulo_Pagar&>(form);
            lista.CheckBox3->setChecked(true);
            lista.B_Pesquisa->click();
            EXPECT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo)) << titulo;
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
                auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
                d.resize(1100, 720);
                d.PageControl1->setCurrentWidget(d.TabSheet4);
                QApplication::processEvents();
                passo(d);
                abriu = true;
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
    // The modality form of a new row of the title.
    void novaLinha(TF_Titulo_Pagar_Detalhe& d, const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&, TQuery&)>& passo)
    {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            passo(static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm), *d.Q_Titulo_Modalidade);
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(formularios.Pending(), 0);
    }
    void gravaSemMensagem(TF_Titulo_Pagar_Detalhe_Modalidade& m)
    {
        const int mensagens = int(dialogos.Shown().size());
        m.B_Grava->click();
        EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
    }
    static QString grade(TF_Titulo_Pagar_Detalhe_Modalidade& m, const QString& campo)
    {
        TDataSet* g = m.Q_Grid;
        if (!g->Active() || !g->Locate(QStringLiteral("NOME_CAMPO"), campo))
            return QStringLiteral("<sem linha>");
        return g->FieldByName(QStringLiteral("VALOR_CAMPO")).AsString();
    }
    // The grid's lines as the clerk reads them: caption and value.
    static QStringList linhasDaGrade(TF_Titulo_Pagar_Detalhe_Modalidade& m)
    {
        QStringList r;
        TDataSet* g = m.Q_Grid;
        if (!g->Active())
            return r;
        for (g->First(); !g->Eof(); g->Next())
            r << g->FieldByName(QStringLiteral("DESCRICAO_CAMPO")).AsString() + QStringLiteral(": ")
                     + g->FieldByName(QStringLiteral("VALOR_CAMPO")).AsString();
        g->First();
        return r;
    }
    // Keys typed into a box, then Tab to leave it.
    static void teclaCodBarras(QLineEdit* caixa, const QString& texto)
    {
        caixa->setFocus();
        caixa->clear();
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
        QApplication::processEvents();
    }

    TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
};

TEST_F(PagarCodBarras, OEscriturarioLeCodigosDeBarras)
{
    // NF 12001/2 of Cabral & Filhos, 1.000,00 less 50,00: an Itaú boleto of 1.000,00 due in 40 days.
    const QDate vencimento = QDate::currentDate().addDays(40);
    const QString campoLivre = QStringLiteral("1091234567821572284915000");
    const QString barras = BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(vencimento), QStringLiteral("0000100000"), campoLivre);
    const QString linha = LinhaDigitavelTeste(barras);
    ASSERT_EQ(barras.size(), 44);
    ASSERT_EQ(linha.size(), 47);
    // The same boleto without its value (the bank lets the payer fill it in).
    const QString semValor = BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(vencimento), QStringLiteral("0000000000"), campoLivre);

    naAba(5002, [&](TF_Titulo_Pagar_Detalhe& d) {
        novaLinha(d, [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, TQuery& q) {
            digitaCodBarras(m.DBEdit2, QStringLiteral("1"), m.Abas->dbFormaLancamento);
            escolheCodBarras(m.Abas->dbFormaLancamento, QStringLiteral("Pagamento de Títulos de outros Bancos"));
            ASSERT_EQ(q.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QStringLiteral("31"));
            m.Abas->pgFormaLancBB->setCurrentWidget(m.Boleto->TabDupBancariaBB);
            // The boleto's bank: its default type, FEBRABAN.
            digitaCodBarras(m.Boleto->dbtCodBancoFornBB, QStringLiteral("341"), m.Boleto->edtCodBarBB);
            EXPECT_EQ(q.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsInteger(), 1);
            EXPECT_EQ(m.Boleto->lblTipoCodBarBB->text(), QStringLiteral("Boleto FEBRABAN (campo livre)"));
            marcaCodBarras(m.Boleto->rgTipoServicoDupBB, QStringLiteral("Pagamentos Diversos"));

            // 44 digits and Enter: the row and the grid hold the parts; the value in cents.
            leCodBarras(m.Boleto->edtCodBarBB, barras);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString(), QStringLiteral("341"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("FATOR_VENCIMENTO")).AsString(), FatorVencimentoTeste(vencimento));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(100000));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);
            EXPECT_EQ(grade(m, QStringLiteral("VALOR_DOCUMENTO")), QStringLiteral("1.000,00"));
            EXPECT_EQ(grade(m, QStringLiteral("CAMPO_LIVRE")), campoLivre);
            fotoCodBarras(m, QStringLiteral("01_grade_codigo_barras"));

            // A digit mistyped: refused on leaving, and nothing of it reaches the row.
            QString errado = barras;
            errado[30] = QChar(u'0' + (errado.at(30).digitValue() + 1) % 10);
            digitaCodBarras(m.Boleto->edtCodBarBB, errado, m.Boleto->dbgCampoBoletoBB);
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);
            // With Enter the same: refused before it is cut.
            m.Boleto->edtCodBarBB->setFocus();
            QTest::keyClick(m.Boleto->edtCodBarBB, Qt::Key_Return);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);
            // A code of 43 digits is refused for its length.
            digitaCodBarras(m.Boleto->edtCodBarBB, barras.left(43), m.Boleto->dbgCampoBoletoBB);
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);

            // The typeable line of the boleto without value, cut as the box is left.
            marcaCodBarras(m.Boleto->rgTipoLayoutBB, QStringLiteral("Linha Digitável"));
            digitaCodBarras(m.Boleto->edtCodBarBB, LinhaDigitavelTeste(semValor), m.Boleto->dbgCampoBoletoBB);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), semValor);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency());
            EXPECT_EQ(grade(m, QStringLiteral("VALOR_DOCUMENTO")), QStringLiteral("0,00"));
            // The clerk types the boleto's value in the grid.
            ASSERT_NE(grade(m, QStringLiteral("VALOR_DOCUMENTO")), QStringLiteral("<sem linha>"));
            digitaCodBarras(m.Boleto->dbeCampoBoletoBB, QStringLiteral("1.000,00"), m.Boleto->dbgCampoBoletoBB);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(100000));
            marcaCodBarras(m.Abas->rgTipoPessoaBB, QStringLiteral("Jurídica"));
            fotoCodBarras(m, QStringLiteral("02_linha_digitavel_valor_na_grade"));
            // The value typed reaches the row as it is posted, and the barcode does not carry
            // it: the bank's writer refuses the row, naming the code rebuilt with that value.
            m.B_Grava->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção! O banco recusaria este pagamento no arquivo de remessa:\n"
                                                           "O código de barras ")
                                                + semValor.left(4) + semValor.mid(4, 1) + semValor.mid(5, 4) + QStringLiteral("0000100000")
                                                + campoLivre + QStringLiteral(" do título NF 12001/2 não confere com o seu dígito verificador!"));
            EXPECT_EQ(q.State(), dsInsert);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(100000));
            // The boleto with its value, by the barcode and Enter again.
            marcaCodBarras(m.Boleto->rgTipoLayoutBB, QStringLiteral("Código de Barra"));
            leCodBarras(m.Boleto->edtCodBarBB, barras);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);
            gravaSemMensagem(m);
        });
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("CODIGO_BANCO_MODALIDADE || '|' || MODALIDADE_PAGAMENTO || '|' || CODIGO_BANCO || '|' ||"
                                               " FATOR_VENCIMENTO || '|' || VALOR_DOCUMENTO || '|' || CAMPO_LIVRE || '|' || CODIGO_BARRA_BOLETO"),
                                5002),
                  QStringLiteral("1|31|341|") + FatorVencimentoTeste(vencimento) + QStringLiteral("|1000|") + campoLivre + QStringLiteral("|") + barras);
    });

    // RPA 2026/140 of Ana Paula Ferreira: a credit to her account at Bradesco; the agency she
    // gave on the payable goes to her register only with the saved row.
    const QString contaFornecedor = QStringLiteral("CODIGO_BANCO || '|' || CODIGO_AGENCIA || '|' || CONTA_CORRENTE_FORNECEDOR");
    const QString antes = db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1454").arg(contaFornecedor));
    ASSERT_EQ(antes, QStringLiteral("237|0451|0318245"));
    naAba(5005, [&](TF_Titulo_Pagar_Detalhe& d) {
        // Cancelled: the supplier keeps her account.
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            digitaCodBarras(m.DBEdit2, QStringLiteral("237"), m.Abas->DBComboBox1);
            m.Abas->PageControl2->setCurrentWidget(m.Credito->TabSheet_cc);
            digitaCodBarras(m.Credito->DBEditAgenciaBrd, QStringLiteral("0452"), m.Credito->DBEditContaBrd);
            dialogos.Answer(mrYes);
            m.B_AtualizaCadForn->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Os dados bancários serão gravados no cadastro do fornecedor quando a modalidade for gravada."));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1454").arg(contaFornecedor)), antes);
            m.Cancela();
            m.Close(mrCancel);
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1454").arg(contaFornecedor)), antes);
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("COUNT(*)"), 5005), QStringLiteral("0"));
        // Saved: her new agency reaches her register in the save's transaction.
        novaLinha(d, [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, TQuery&) {
            digitaCodBarras(m.DBEdit2, QStringLiteral("237"), m.Abas->DBComboBox1);
            m.Abas->PageControl2->setCurrentWidget(m.Credito->TabSheet_cc);
            digitaCodBarras(m.Credito->DBEditAgenciaBrd, QStringLiteral("0452"), m.Credito->DBEditContaBrd);
            dialogos.Answer(mrYes);
            m.B_AtualizaCadForn->click();
            fotoCodBarras(m, QStringLiteral("05_atualiza_fornecedor"));
            m.B_Grava->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Dados atualizados!"));
        });
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1454").arg(contaFornecedor)),
                  QStringLiteral("237|0452|0318245"));
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), 5005), QStringLiteral("0452"));
    });

    // CTE 5602 of Transportadora Rio Pardo: an Itaú PIX; the keys of each type.
    naAba(5010, [&](TF_Titulo_Pagar_Detalhe& d) {
        novaLinha(d, [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, TQuery& q) {
            digitaCodBarras(m.DBEdit2, QStringLiteral("341"), m.Abas->dbFormaLancamentoItau);
            escolheCodBarras(m.Abas->dbFormaLancamentoItau, QStringLiteral("PIX TRANSFERÊNCIA"));
            // A PIX by key leaves the QR-code box disabled: leaving the key goes to the selector.
            EXPECT_FALSE(m.Pix->memoQRCode->isEnabled());
            m.Abas->pgFormaLancItau->setCurrentWidget(m.Pix->tbPIX);
            marcaCodBarras(m.Pix->cxDBRG_itau_pix, QStringLiteral("Fornecedores"));
            // E-mail without an at sign: refused on leaving.
            marcaCodBarras(m.Pix->cxTipoChave, QStringLiteral("E-mail"));
            digitaCodBarras(m.Pix->memoChave, QStringLiteral("financeiro.riopardo.com.br"), m.Abas->dbFormaLancamentoItau);
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
            digitaCodBarras(m.Pix->memoChave, QStringLiteral("Financeiro@RioPardo.com.br"), m.Abas->dbFormaLancamentoItau);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CHAVE_PIX")).AsString(), QStringLiteral("Financeiro@RioPardo.com.br"));
            // CPF/CNPJ: a CNPJ with a wrong digit refused; letters cannot be typed.
            marcaCodBarras(m.Pix->cxTipoChave, QStringLiteral("CPF/CNPJ"));
            EXPECT_TRUE(q.FieldByName(QStringLiteral("CHAVE_PIX")).AsString().isEmpty());  // the Itaú sheet empties the key
            digitaCodBarras(m.Pix->memoChave, QStringLiteral("52916487000151"), m.Abas->dbFormaLancamentoItau);
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Tipo Chave CPF/CNPJ com dígito verificador incorreto!\r\nFavor verificar."));
            m.Pix->memoChave->clear();
            m.Pix->memoChave->setFocus();
            QTest::keyClicks(m.Pix->memoChave, QStringLiteral("52.916"));
            EXPECT_EQ(m.Pix->memoChave->toPlainText(), QStringLiteral("52916"));
            // Telephone: "+55" before the number as it is typed.
            marcaCodBarras(m.Pix->cxTipoChave, QStringLiteral("Telefone"));
            m.Pix->memoChave->setFocus();
            QTest::keyClicks(m.Pix->memoChave, QStringLiteral("11987654321"));
            EXPECT_EQ(m.Pix->memoChave->toPlainText(), QStringLiteral("+5511987654321"));
            // A random key keeps its case.
            marcaCodBarras(m.Pix->cxTipoChave, QStringLiteral("Chave Aleatória"));
            digitaCodBarras(m.Pix->memoChave, QStringLiteral("7d9f0335-8dcc-4054-9bf9-0dbd61d36906"), m.Abas->dbFormaLancamentoItau);
            fotoCodBarras(m, QStringLiteral("04_pix_chave_aleatoria"));
            gravaSemMensagem(m);
        });
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("MODALIDADE_PAGAMENTO || '|' || TIPO_CHAVE || '|' || CHAVE_PIX"), 5010),
                  QStringLiteral("45|04|7d9f0335-8dcc-4054-9bf9-0dbd61d36906"));
    });

    // 7741 of the fifth supplier: a water bill on the Santander sheet of bills with barcode.
    naAba(5006, [&](TF_Titulo_Pagar_Detalhe& d) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            TQuery& q = *d.Q_Titulo_Modalidade;
            digitaCodBarras(m.DBEdit2, QStringLiteral("33"), m.Abas->dbFormaLancamentoSantander);
            m.Abas->pgFormaLancSantander->setCurrentWidget(m.Boleto->TabContasTributosComCodigoBarrasSantander);
            // Water (segment 2), value identifier 6: every digit modulo 10; due 30 days ahead.
            const QDate venc = QDate::currentDate().addDays(30);
            const QString sem = QStringLiteral("826") + QStringLiteral("00000052000") + QStringLiteral("0057") + venc.toString(QStringLiteral("yyyyMMdd"))
                              + QStringLiteral("00000012345678901").left(17);
            const QString conta = sem.left(3) + QString::number(Dv10Teste(sem)) + sem.mid(3);
            EXPECT_EQ(conta.size(), 44);
            digitaCodBarras(m.Boleto->edtCodBarraSantanderCtaTriComCodigoBarra, conta, m.Boleto->edtValorSantanderCtaTriComCodigoBarra);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(52000));
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(52000));
            EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_VENCIMENTO_BOLETO")).AsDateTime().date(), venc);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(q.FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)).AsString(),
                          conta.mid(i * 11, 11) + QString::number(Dv10Teste(conta.mid(i * 11, 11))));
            EXPECT_TRUE(m.Boleto->edtDataVencimentoSantanderCtaTriComCodigoBarra->isReadOnly());
            fotoCodBarras(m, QStringLiteral("03_contas_tributos_santander"));
            // Typed as the line: block 2 of 11 digits is refused.
            marcaCodBarras(m.Boleto->rgTipoLayoutSantanderCtaTriComCodigoBarra, QStringLiteral("Linha Digitável"));
            EXPECT_TRUE(m.Boleto->edtCodBarraSantanderCtaTriComCodigoBarra->isReadOnly());
            EXPECT_FALSE(m.Boleto->edtLinDig2SantanderCtaTriComCodigoBarra->isReadOnly());
            digitaCodBarras(m.Boleto->edtLinDig2SantanderCtaTriComCodigoBarra, conta.mid(11, 11), m.Boleto->edtLinDig3SantanderCtaTriComCodigoBarra);
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."));
            // The sheet's clear buttons empty the barcode and the line of the row.
            m.findChild<QToolButton*>(QStringLiteral("SpeedButton24"))->click();
            m.findChild<QToolButton*>(QStringLiteral("SpeedButton28"))->click();
            EXPECT_TRUE(q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).IsNull());
            EXPECT_TRUE(q.FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).IsNull());
            EXPECT_TRUE(q.FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO1")).IsNull());
            m.Cancela();
            m.Close(mrCancel);
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("COUNT(*)"), 5006), QStringLiteral("0"));
    });

    // The serial reader of this workstation on a pseudo-terminal: the same boleto sent as the
    // reader's packet (blanks around it, CR LF after it) fills the same fields on the tabs of
    // Banco do Brasil and Itaú; its set-up is kept for the workstation.
    PseudoTerminalCodBar pty;
    ASSERT_FALSE(pty.Nome().isEmpty());
    db.Exec(QStringLiteral("INSERT INTO KORVU_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR,"
                           " BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)"
                           " VALUES (1, '%1', 'S', '%2', 9600, 8, NULL, '', 'Nenhum')")
                .arg(NomeEstacao().toUpper(), pty.Nome()));
    naAba(5006, [&](TF_Titulo_Pagar_Detalhe& d) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            TQuery& q = *d.Q_Titulo_Modalidade;
            EXPECT_TRUE(m.ComPortLeitor->Aberto()) << dialogos.Last().Text.toStdString();
            int acesas = 0;
            for (QLabel* l : m.findChildren<QLabel*>())
                acesas += l->text() == u"Leitor CodBar ativado";
            EXPECT_GE(acesas, 20);  // one beside every box a code read goes to
            // Empty stop bits and parity: one stop bit, no parity.
            EXPECT_EQ(m.ComPortLeitor->Configuracao().BitsParada, QSerialPort::OneStop);
            EXPECT_EQ(m.ComPortLeitor->Configuracao().Paridade, QSerialPort::NoParity);
            const struct {
                const char* banco;
                QComboBox* forma;
                const char* textoForma;
                QTabWidget* abas;
                QWidget* folha;
                TDBEdit* bancoBoleto;
                QLineEdit* entrada;
            } bancos[] = {
                {"1", m.Abas->dbFormaLancamento, "Pagamento de Títulos de outros Bancos", m.Abas->pgFormaLancBB, m.Boleto->TabDupBancariaBB, m.Boleto->dbtCodBancoFornBB, m.Boleto->edtCodBarBB},
                {"341", m.Abas->dbFormaLancamentoItau, "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", m.Abas->pgFormaLancItau, m.Boleto->TabDupBancariaItau, m.Boleto->dbtCodBancoFornItau,
                 m.Boleto->edtCodBarItau},
            };
            for (const auto& b : bancos) {
                SCOPED_TRACE(b.banco);
                digitaCodBarras(m.DBEdit2, QLatin1String(b.banco), b.forma);
                escolheCodBarras(b.forma, QString::fromUtf8(b.textoForma));
                b.abas->setCurrentWidget(b.folha);
                digitaCodBarras(b.bancoBoleto, QStringLiteral("341"), b.entrada);
                for (const char* campo : {"CODIGO_BANCO", "FATOR_VENCIMENTO", "CAMPO_LIVRE", "CODIGO_BARRA_BOLETO"})
                    q.FieldByName(QLatin1String(campo)).Clear();
                EXPECT_TRUE(pty.Escreve("  " + barras.toLatin1() + "  \r\n"));
                EXPECT_TRUE(esperaCodBarras([&] { return !q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString().isEmpty(); }));
                EXPECT_EQ(b.entrada->text(), barras);
                EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), barras);
                EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString(), QStringLiteral("341"));
                EXPECT_EQ(q.FieldByName(QStringLiteral("FATOR_VENCIMENTO")).AsString(), FatorVencimentoTeste(vencimento));
                EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);
                EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(100000));
            }
            // The Itaú sheet's payer: the company's whole name in its box, its CNPJ as documents
            // write it (the demo company's 11222333000181 with the mask 99.999.999/9999-99).
            EXPECT_EQ(m.Boleto->dbeCnpjCpfPagadorItau->text(), QStringLiteral("11.222.333/0001-81"));
            const QLineEdit* nomePagador = m.Boleto->dbeRazaoSocialPagadorItau;
            EXPECT_LE(nomePagador->fontMetrics().horizontalAdvance(nomePagador->text()), nomePagador->contentsRect().width() - 8)
                << nomePagador->text().toStdString();
            fotoCodBarras(m, QStringLiteral("06_leitor_itau"));
            // A bank without a barcode sheet: the reader says so and writes nothing.
            digitaCodBarras(m.DBEdit2, QStringLiteral("104"), m.DBEdit2->nextInFocusChain());
            const int mensagens = int(dialogos.Shown().size());
            EXPECT_TRUE(pty.Escreve(barras.toLatin1() + "\r\n"));
            esperaCodBarras([&] { return int(dialogos.Shown().size()) > mensagens; });
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
            // The set-up dialog: 19200 baud chosen, kept for this workstation.
            formularios.Expect(QStringLiteral("F_ConfiguraLeitorCodBar"), [&](QDialog& dc) {
                auto& c = static_cast<TDialogoPortaSerial&>(dc);
                c.cbBitsSegundo->setCurrentIndex(c.cbBitsSegundo->findText(QStringLiteral("19200")));
                EXPECT_EQ(c.cbPorta->currentText(), pty.Nome());
                EXPECT_EQ(c.cbParidade->currentText(), QStringLiteral("Nenhum"));
                c.adjustSize();
                c.resize(std::max(c.width(), 380), c.height());
                EXPECT_FALSE(SaveScreenshot(c, QStringLiteral("test_pagar_codbarras/07_configuracao_leitor")).isEmpty());
                c.accept();
                return int(QDialog::Accepted);
            });
            m.B_Leitor->click();
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT BITS_SEGUNDOS_LEITOR FROM KORVU_PCP.PARAMETRO_BALANCA WHERE ESTACAO = '%1'")
                                    .arg(NomeEstacao().toUpper())),
                      QStringLiteral("19200"));
            EXPECT_TRUE(m.ComPortLeitor->Aberto());
            EXPECT_EQ(m.ComPortLeitor->Configuracao().BitsSegundo, 19200);
            m.Cancela();
            m.Close(mrCancel);
            return dm.result();
        });
        d.SpeedButton1->click();
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("COUNT(*)"), 5006), QStringLiteral("0"));
    });

    // INV-2026-088 of the eighth supplier, 1.500,00: an Itaú boleto read by the reader into the
    // Itaú tab, cut by Itaú's own barcode type (portfolio and nosso número besides the free field).
    const QString barrasInv = BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(vencimento), QStringLiteral("0000150000"), campoLivre);
    naAba(5008, [&](TF_Titulo_Pagar_Detalhe& d) {
        novaLinha(d, [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, TQuery& q) {
            digitaCodBarras(m.DBEdit2, QStringLiteral("341"), m.Abas->dbFormaLancamentoItau);
            escolheCodBarras(m.Abas->dbFormaLancamentoItau, QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"));
            m.Abas->pgFormaLancItau->setCurrentWidget(m.Boleto->TabDupBancariaItau);
            digitaCodBarras(m.Boleto->dbtCodBancoFornItau, QStringLiteral("341"), m.Boleto->edtCodBarItau);
            digitaCodBarras(m.Boleto->dbtTipoCodBarItau, QStringLiteral("2"), m.Boleto->edtCodBarItau);
            EXPECT_EQ(m.Boleto->lblTipoCodBarItau->text(), QStringLiteral("Itaú - carteira e nosso número"));
            EXPECT_TRUE(pty.Escreve(barrasInv.toLatin1() + "\r\n"));
            EXPECT_TRUE(esperaCodBarras([&] { return !q.FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString().isEmpty(); }));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CARTEIRA")).AsString(), QStringLiteral("109"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("NOSSO_NUMERO")).AsString(), QStringLiteral("12345678"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(150000));
            EXPECT_EQ(grade(m, QStringLiteral("CARTEIRA")), QStringLiteral("109"));
            gravaSemMensagem(m);
        });
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("ID_TIPO_CODBAR || '|' || CAMPO_LIVRE || '|' || CODIGO_BARRA_BOLETO"), 5008),
                  QStringLiteral("2|") + campoLivre + QStringLiteral("|") + barrasInv);
    });

    // The reader unplugged: the next show says which port failed and why, and the lamps go out.
    db.Exec(QStringLiteral("UPDATE KORVU_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = '/dev/korvu-leitor-ausente'"));
    naAba(5006, [&](TF_Titulo_Pagar_Detalhe& d) {
        const int mensagens = int(dialogos.Shown().size());
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            EXPECT_FALSE(m.ComPortLeitor->Aberto());
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens + 1);
            EXPECT_TRUE(dialogos.Last().Text.startsWith(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\r"
                                                                       "Verifique as suas configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!\r"
                                                                       "Não foi possível abrir a porta serial /dev/korvu-leitor-ausente: ")))
                << dialogos.Last().Text.toStdString();
            for (QLabel* l : m.findChildren<QLabel*>())
                EXPECT_NE(l->text(), QStringLiteral("Leitor CodBar ativado"));
            m.Cancela();
            m.Close(mrCancel);
            return dm.result();
        });
        d.SpeedButton1->click();
    });

    // 7741 of the fifth supplier, 520,00: a Bradesco boleto paid through Banco do Brasil, typed
    // with Bradesco's own barcode type.
    const QString campoLivreBrd = QStringLiteral("0451090000012345603182450");
    const QString barrasBrd = BarrasBoletoTeste(QStringLiteral("237"), FatorVencimentoTeste(QDate::currentDate().addDays(20)), QStringLiteral("0000052000"), campoLivreBrd);
    naAba(5006, [&](TF_Titulo_Pagar_Detalhe& d) {
        novaLinha(d, [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, TQuery& q) {
            digitaCodBarras(m.DBEdit2, QStringLiteral("1"), m.Abas->dbFormaLancamento);
            escolheCodBarras(m.Abas->dbFormaLancamento, QStringLiteral("Pagamento de Títulos de outros Bancos"));
            m.Abas->pgFormaLancBB->setCurrentWidget(m.Boleto->TabDupBancariaBB);
            digitaCodBarras(m.Boleto->dbtCodBancoFornBB, QStringLiteral("237"), m.Boleto->edtCodBarBB);
            digitaCodBarras(m.Boleto->dbtTipoCodBarBB, QStringLiteral("4"), m.Boleto->edtCodBarBB);
            EXPECT_EQ(m.Boleto->lblTipoCodBarBB->text(), QStringLiteral("Bradesco - carteira e nosso número"));
            marcaCodBarras(m.Boleto->rgTipoServicoDupBB, QStringLiteral("Pagamentos Diversos"));
            leCodBarras(m.Boleto->edtCodBarBB, barrasBrd);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CARTEIRA")).AsString(), QStringLiteral("09"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("NOSSO_NUMERO")).AsString(), QStringLiteral("00000123456"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivreBrd);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsCurrency(), Currency::FromCents(52000));
            marcaCodBarras(m.Abas->rgTipoPessoaBB, QStringLiteral("Jurídica"));
            gravaSemMensagem(m);
        });
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("ID_TIPO_CODBAR || '|' || CAMPO_LIVRE"), 5006), QStringLiteral("4|") + campoLivreBrd);
    });

    // The saved rows in their bank's payment file, without an inconsistency: the boleto's
    // segment J holds the barcode (positions 18-61) and the amount paid (100-114).
    const struct {
        const char* caso;
        qint64 pagamentoDemo;
        qint64 titulo;
        QString barras;
        const char* valor;
    } boletos[] = {
        {"Banco do Brasil, boleto do Itaú", 241, 5002, barras, "000000000100000"},
        {"Itaú, boleto pelo tipo do Itaú", 203, 5008, barrasInv, "000000000150000"},
        {"Banco do Brasil, boleto pelo tipo do Bradesco", 241, 5006, barrasBrd, "000000000052000"},
    };
    for (const auto& b : boletos) {
        SCOPED_TRACE(b.caso);
        const QStringList arquivo = remessa(pagamentoDaLinha(b.pagamentoDemo, b.titulo));
        QStringList j;
        for (const QString& l : arquivo)
            if (l.size() == 240 && l.mid(7, 1) == u"3" && l.at(13) == u'J' && l.mid(17, 2) != u"52")
                j << l;
        ASSERT_EQ(j.size(), 1) << arquivo.join(u'\n').toStdString();
        EXPECT_EQ(j[0].mid(17, 44), b.barras);
        EXPECT_EQ(j[0].mid(99, 15), QLatin1String(b.valor));
    }
    {
        SCOPED_TRACE("Itaú, PIX por chave aleatória");
        const QStringList arquivo = remessa(pagamentoDaLinha(203, 5010));
        EXPECT_TRUE(arquivo.join(u'\n').contains(QStringLiteral("7d9f0335-8dcc-4054-9bf9-0dbd61d36906"), Qt::CaseInsensitive))
            << arquivo.join(u'\n').toStdString();
    }
}

// The typeable line typed key by key as it is printed on the boleto (groups, dots and blanks),
// the layout choice left on "Código de Barra" and the boleto's bank not typed: leaving the box
// takes the line as a line, the bank from its first digits, and cuts it into the grid; a boleto of
// a bank without a barcode type of its own (Santander) is cut by the fields every boleto has.
TEST_F(PagarCodBarras, ALinhaDigitadaPreencheAGradeDoBoleto)
{
    const QDate vencimento = QDate::currentDate().addDays(40);
    const QString campoLivre = QStringLiteral("1091234567821572284915000");
    const QString barras = BarrasBoletoTeste(QStringLiteral("341"), FatorVencimentoTeste(vencimento), QStringLiteral("0000100000"), campoLivre);
    const QString linha = LinhaDigitavelTeste(barras);
    // As printed: 34191.09123 45678.215724 22849.150008 D FFFFVVVVVVVVVV.
    const QString impressa = linha.left(5) + u'.' + linha.mid(5, 5) + u' ' + linha.mid(10, 5) + u'.' + linha.mid(15, 6) + u' ' + linha.mid(21, 5)
                           + u'.' + linha.mid(26, 6) + u' ' + linha.mid(32, 1) + u' ' + linha.mid(33);
    ASSERT_EQ(impressa.size(), 54);

    naAba(5002, [&](TF_Titulo_Pagar_Detalhe& d) {
        novaLinha(d, [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, TQuery& q) {
            digitaCodBarras(m.DBEdit2, QStringLiteral("1"), m.Abas->dbFormaLancamento);
            escolheCodBarras(m.Abas->dbFormaLancamento, QStringLiteral("Pagamento de Títulos de outros Bancos"));
            m.Abas->pgFormaLancBB->setCurrentWidget(m.Boleto->TabDupBancariaBB);
            ASSERT_EQ(m.Boleto->rgTipoLayoutBB->ItemIndex(), 0);
            marcaCodBarras(m.Boleto->rgTipoServicoDupBB, QStringLiteral("Pagamentos Diversos"));
            marcaCodBarras(m.Abas->rgTipoPessoaBB, QStringLiteral("Jurídica"));
            teclaCodBarras(m.Boleto->edtCodBarBB, impressa);
            EXPECT_EQ(m.Boleto->edtCodBarBB->text(), linha);
            EXPECT_EQ(m.Boleto->rgTipoLayoutBB->ItemIndex(), 1) << dialogos.Last().Text.toStdString();
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), 341);
            EXPECT_EQ(q.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsInteger(), 1);
            EXPECT_EQ(m.Boleto->lblTipoCodBarBB->text(), QStringLiteral("Boleto FEBRABAN (campo livre)"));
            // The grid: one line per piece of the line, each with its own digits.
            EXPECT_EQ(linhasDaGrade(m), (QStringList{QStringLiteral("Banco: 341"), QStringLiteral("Moeda: 9"),
                                                     QStringLiteral("Campo Livre (1-5): ") + campoLivre.left(5),
                                                     QStringLiteral("Campo Livre (6-15): ") + campoLivre.mid(5, 10),
                                                     QStringLiteral("Campo Livre (16-25): ") + campoLivre.mid(15),
                                                     QStringLiteral("Dígito Verificador: ") + barras.mid(4, 1),
                                                     QStringLiteral("Fator de Vencimento: ") + FatorVencimentoTeste(vencimento),
                                                     QStringLiteral("Valor do Documento: 1.000,00")}));
            fotoCodBarras(m, QStringLiteral("08_linha_digitada_na_grade"));
            // A piece corrected in the grid changes its positions of the free field only.
            ASSERT_TRUE(m.Q_Grid->Locate(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo Livre (6-15)")));
            digitaCodBarras(m.Boleto->dbeCampoBoletoBB, QStringLiteral("23456789012"), m.Boleto->dbgCampoBoletoBB);
            EXPECT_TRUE(dialogos.Last().Text.startsWith(QStringLiteral("Atenção! \"Campo Livre (6-15)\" tem 10 posições"))) << dialogos.Last().Text.toStdString();
            EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);
            digitaCodBarras(m.Boleto->dbeCampoBoletoBB, campoLivre.mid(5, 10), m.Boleto->dbgCampoBoletoBB);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO_LIVRE")).AsString(), campoLivre);
            gravaSemMensagem(m);
        });
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("CODIGO_BANCO_FORNECEDOR || '|' || CODIGO_BANCO || '|' || FATOR_VENCIMENTO || '|' || VALOR_DOCUMENTO"
                                               " || '|' || CAMPO_LIVRE || '|' || CODIGO_BARRA_BOLETO || '|' || LINHA_DIGITAVEL_BOLETO"),
                                5002),
                  QStringLiteral("341|341|") + FatorVencimentoTeste(vencimento) + QStringLiteral("|1000|") + campoLivre + u'|' + barras + u'|' + linha);
    });

    // 7741 of the fifth supplier, 520,00: a Santander boleto (no barcode type in the register)
    // typed as its barcode with Enter on the Banco do Brasil tab.
    const QString livreSantander = QStringLiteral("9123456700000012345670101");
    const QString barrasSantander = BarrasBoletoTeste(QStringLiteral("033"), FatorVencimentoTeste(QDate::currentDate().addDays(20)), QStringLiteral("0000052000"),
                                                livreSantander);
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 33")), QStringLiteral("0"));
    naAba(5006, [&](TF_Titulo_Pagar_Detalhe& d) {
        novaLinha(d, [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, TQuery& q) {
            digitaCodBarras(m.DBEdit2, QStringLiteral("1"), m.Abas->dbFormaLancamento);
            escolheCodBarras(m.Abas->dbFormaLancamento, QStringLiteral("Pagamento de Títulos de outros Bancos"));
            m.Abas->pgFormaLancBB->setCurrentWidget(m.Boleto->TabDupBancariaBB);
            marcaCodBarras(m.Boleto->rgTipoServicoDupBB, QStringLiteral("Pagamentos Diversos"));
            marcaCodBarras(m.Abas->rgTipoPessoaBB, QStringLiteral("Jurídica"));
            m.Boleto->edtCodBarBB->setFocus();
            QTest::keyClicks(m.Boleto->edtCodBarBB, barrasSantander);
            QTest::keyClick(m.Boleto->edtCodBarBB, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), 33);
            EXPECT_TRUE(q.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).IsNull());
            EXPECT_EQ(linhasDaGrade(m), (QStringList{QStringLiteral("Banco: 033"), QStringLiteral("Moeda: 9"),
                                                     QStringLiteral("Dígito Verificador: ") + barrasSantander.mid(4, 1),
                                                     QStringLiteral("Fator de Vencimento: ") + barrasSantander.mid(5, 4),
                                                     QStringLiteral("Valor do Documento: 520,00"),
                                                     QStringLiteral("Campo Livre: ") + livreSantander}));
            fotoCodBarras(m, QStringLiteral("09_boleto_sem_tipo_na_grade"));
            gravaSemMensagem(m);
        });
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("CODIGO_BANCO_FORNECEDOR || '|' || VALOR_DOCUMENTO || '|' || CAMPO_LIVRE"), 5006),
                  QStringLiteral("33|520|") + livreSantander);
    });

    // Both in Banco do Brasil's payment file: segment J carries each barcode whole.
    for (const auto& [titulo, codigo] : {std::pair<qint64, QString>{5002, barras}, {5006, barrasSantander}}) {
        SCOPED_TRACE(titulo);
        const QStringList arquivo = remessa(pagamentoDaLinha(241, titulo));
        QStringList j;
        for (const QString& l : arquivo)
            if (l.size() == 240 && l.mid(7, 1) == u"3" && l.at(13) == u'J' && l.mid(17, 2) != u"52")
                j << l;
        ASSERT_EQ(j.size(), 1) << arquivo.join(u'\n').toStdString();
        EXPECT_EQ(j[0].mid(17, 44), codigo);
    }
}

}  // namespace
