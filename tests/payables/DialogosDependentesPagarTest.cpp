// The payable's dependent rows as a clerk works with them in the payable detail, on the demo
// data: a cost distribution of 40/35/25 % saved with the title, a row that would pass the
// title's value refused, a species that must be fully distributed keeping the detail open; an
// event of each complement kind and a delete in the wrong order refused; an attachment stored,
// read back byte for byte and opened from the private folder (a stored name that tries to leave
// it too); the history tabs of a paid title and the payment-history report as a PDF. The
// database is read after each step; pictures land in screenshots/test_pagar_dependentes/.
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/U_Preview.h"
#include "payables/register/AnexosPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/ProgramasFalsos.h"
#include "support/FormScreenshot.h"
#include "support/ReportTestSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void foto(QWidget& w, const QString& nome)
{
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_pagar_dependentes"));
    EXPECT_FALSE(SaveScreenshot(w, QStringLiteral("test_pagar_dependentes/") + nome).isEmpty()) << nome.toStdString();
}

// Types into an edit as a clerk does, then leaves it (the text goes to the field, the exit runs).
void escreve(QLineEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    if (auto* e = qobject_cast<TDBEdit*>(edit)) {
        e->UpdateRecord();
        if (e->OnExit)
            e->OnExit(e);
    }
}

// The files handed to the desktop's "open".
// What the desktop was asked to open: files through the opener (a fake xdg-open, which the
// module waits for), folders through the desktop's URL handler.
class TAberturas : public QObject {
    Q_OBJECT
public:
    TAberturas()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre");
        programas_.Cria(QStringLiteral("xdg-open"), "exit 0");
    }
    ~TAberturas() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Abertos() const { return programas_.Chamadas(QStringLiteral("xdg-open")) + Pastas; }
    QStringList Pastas;
public slots:
    void abre(const QUrl& url) { Pastas << url.toLocalFile(); }

private:
    TProgramasFalsos programas_;
};

class DialogosDependentesPagar : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeploymentSetting(QStringLiteral("ANEXO_DIR"), pastaAnexos.path() + QStringLiteral("/anexos"));
        lista = std::make_unique<TF_Titulo_Pagar>();
        lista->resize(1280, 640);
        d = lista->F_Titulo_Pagar_Detalhe;
    }
    void TearDown() override { SetDeploymentSetting(QStringLiteral("ANEXO_DIR"), QString()); }

    // Every title of the list (open, settled and overdue), on one of them.
    void listaNoTitulo(int chave)
    {
        for (QCheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3})
            c->setChecked(true);
        lista->B_PesquisaClick();
        ASSERT_TRUE(lista->Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)) << chave;
    }

    QString custos(int chave)
    {
        return db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CODIGO_OBJETO_CUSTO || ':' || PRINTF('%.2f', VALOR), ' ') FROM"
                                        " (SELECT * FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1"
                                        "  ORDER BY CODIGO_OBJETO_CUSTO)")
                             .arg(chave));
    }

    // One cost row typed in the cost dialog and saved (the dialog stays open when it is refused).
    void linhaCusto(TF_Titulo_Pagar_Detalhe_Custo& c, const QString& valor, int empenho, int objeto)
    {
        escreve(c.DBEdit1, valor);
        escreve(c.DBEdit3, QString::number(empenho));
        escreve(c.DBEdit2, QString::number(objeto));
    }

    QTemporaryDir pastaAnexos;
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
    std::unique_ptr<TF_Titulo_Pagar> lista;
    TF_Titulo_Pagar_Detalhe* d = nullptr;
};

// NF 12001/2 (1.000,00) distributed 40/35/25 over the three departments; the rows reach the
// database only with the title; 1 % more is refused.
TEST_F(DialogosDependentesPagar, DistribuicaoFinanceiraGravadaComOTitulo)
{
    listaNoTitulo(5002);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->resize(980, 640);
        d->PageControl1->setCurrentWidget(d->TabSheet2);
        const struct { const char* valor; int objeto; } linhas[] = {{"400,00", 71}, {"350,00", 72}, {"250,00", 73}};
        for (const auto& l : linhas) {
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](QDialog& f) {
                auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
                // A new row proposes what is left.
                EXPECT_EQ(c.MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency().ToBR(2),
                          l.objeto == 71 ? QStringLiteral("1.000,00") : l.objeto == 72 ? QStringLiteral("600,00") : QStringLiteral("250,00"));
                linhaCusto(c, QString::fromLatin1(l.valor), 4101, l.objeto);
                EXPECT_EQ(c.DBText2->text(), QStringLiteral("(4101) Material de escritório"));
                if (l.objeto == 73)
                    foto(c, QStringLiteral("02_dialogo_custo"));
                c.B_Grava->click();
                return int(mrOk);
            });
            d->b_adiciona->click();
            EXPECT_EQ(formularios.Pending(), 0) << dialogos.Texts().join(QStringLiteral(" | ")).toStdString();
        }
        // Nothing written yet: the rows wait for the title.
        EXPECT_EQ(custos(5002), QString());
        EXPECT_EQ(d->DBText11->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(d->DBText12->text(), QStringLiteral("0,00"));
        foto(*d, QStringLiteral("01_aba_distribuicao"));

        // A fourth row of 10,00 would distribute 101 %.
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](QDialog& f) {
            auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
            linhaCusto(c, QStringLiteral("10,00"), 4101, 71);
            c.B_Grava->click();
            EXPECT_TRUE(dialogos.Last().Text.contains(QStringLiteral("O total do rateio custo ( 1.010,00 ) ultrapassa o")))
                << dialogos.Last().Text.toStdString();
            EXPECT_TRUE(c.isVisible());
            c.MainTable->Cancel();
            return int(mrCancel);
        });
        d->b_adiciona->click();
        EXPECT_EQ(d->Q_Custo_Titulo_Pagar->RecordCount(), 3);

        // The title's save writes the three rows with it.
        d->B_Grava->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    EXPECT_EQ(custos(5002), QStringLiteral("71:400.00 72:350.00 73:250.00"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SUM(VALOR) FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
              db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")));
}

// A "Contrato" title must be distributed in full: with 100,00 of its 350,00 distributed the
// detail does not close; the message shows both amounts.
TEST_F(DialogosDependentesPagar, EspecieObrigatoriaNaoFechaComRateioIncompleto)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 5 WHERE SEQUENCIAL_TITULO_PAGAR = 5005"));
    listaNoTitulo(5005);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->PageControl1->setCurrentWidget(d->TabSheet2);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](QDialog& f) {
            auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
            linhaCusto(c, QStringLiteral("100,00"), 4103, 72);
            c.B_Grava->click();
            return int(mrOk);
        });
        d->b_adiciona->click();
        d->B_Grava->click();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("O total do rateio custo ( 100,00 ) não confere com o \nvalor do título ( 350,00 ) !"));
        EXPECT_TRUE(d->isVisible());
        // Completed, it closes.
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](QDialog& f) {
            auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
            EXPECT_EQ(c.MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency().ToBR(2), QStringLiteral("250,00"));
            escreve(c.DBEdit3, QStringLiteral("4103"));
            escreve(c.DBEdit2, QStringLiteral("71"));
            c.B_Grava->click();
            return int(mrOk);
        });
        d->b_adiciona->click();
        d->B_Grava->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    EXPECT_EQ(custos(5005), QStringLiteral("71:250.00 72:100.00"));
}

// An event of each complement kind on NF 12001/2; the newer of two due-date changes must go first.
TEST_F(DialogosDependentesPagar, OcorrenciasPorTipoDeComplementoEOrdemDeExclusao)
{
    listaNoTitulo(5002);
    const auto evento = [&](int tipo, const QString& complemento, const QString& observacao, const QString& foto_) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&, tipo, complemento, observacao, foto_](QDialog& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            o.resize(560, 320);
            escreve(o.DBEdit1, QString::number(tipo));
            if (!complemento.isNull()) {
                EXPECT_TRUE(o.DuvuviMaskEdit1->isEnabled());
                o.DuvuviMaskEdit1->setFocus();
                o.DuvuviMaskEdit1->selectAll();
                for (QChar c : complemento) {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(o.DuvuviMaskEdit1, &press);
                }
            }
            o.DBMemo1->setPlainText(observacao);
            if (!foto_.isEmpty())
                foto(o, foto_);
            o.B_Grava->click();
            return int(mrOk);
        });
        d->b_add_ocorrencia->click();
        EXPECT_EQ(formularios.Pending(), 0);
    };
    const QDate hoje = QDate::currentDate();
    const QDate prorroga1 = hoje.addDays(50), prorroga2 = hoje.addDays(60);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->PageControl1->setCurrentWidget(d->TabSheet5);
        // 'D': the due date moves at once.
        evento(5002, prorroga1.toString(QStringLiteral("ddMMyyyy")), QStringLiteral("Fornecedor concedeu mais prazo."),
               QStringLiteral("03_dialogo_ocorrencia"));
        EXPECT_EQ(d->MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate(), prorroga1);
        // Recorded an hour ago, so that the two due-date changes have an order.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.HISTORICO_OCORRENCIA SET DATA_CRIACAO = DATETIME(DATA_CRIACAO, '-1 hour')"
                               " WHERE SEQUENCIAL_TITULO_PAGAR = 5002 AND ID_OCORRENCIA_PAGAR = 5002"));
        // 'C' with 'U': prefilled with the title's number, which the clerk corrects.
        evento(5003, QStringLiteral("NF 12001-2"), QStringLiteral("Número conforme a nota."), QString());
        // 'V' and a type without complement: "." without typing.
        evento(5005, QString(), QString(), QString());
        evento(5006, QString(), QStringLiteral("Ligação de 10 minutos."), QString());
        evento(5002, prorroga2.toString(QStringLiteral("ddMMyyyy")), QString(), QString());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DATA_VENCIMENTO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
                  prorroga2.toString(Qt::ISODate));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(ID_OCORRENCIA_PAGAR || '=' || COMPLEMENTO, ' ') FROM (SELECT * FROM"
                                           " KORVU_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 5002 ORDER BY ID_HISTORICO_OCORRENCIA)")),
                  QStringLiteral("5001=50.00 5002=%1 5003=NF 12001-2 5005=. 5006=. 5002=%2")
                      .arg(prorroga1.toString(QStringLiteral("ddMMyyyy")), prorroga2.toString(QStringLiteral("ddMMyyyy"))));
        foto(*d, QStringLiteral("04_aba_ocorrencias"));

        // The older due-date change cannot go before the newer one.
        TQuery* h = d->Q_HistoricoOcorrencia;
        EXPECT_TRUE(h->Locate(QStringLiteral("COMPLEMENTO"), prorroga1.toString(QStringLiteral("ddMMyyyy"))));
        dialogos.Answer(mrYes);
        d->b_del_ocorrencia->click();
        EXPECT_TRUE(dialogos.Last().Text.startsWith(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar")))
            << dialogos.Last().Text.toStdString();
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
                  QStringLiteral("6"));
        // The newer first, then the older: the title goes back to the first change, then to its original date.
        for (const QDate& data : {prorroga2, prorroga1}) {
            d->Q_HistoricoOcorrencia->Close();
            d->Q_HistoricoOcorrencia->Open();
            EXPECT_TRUE(h->Locate(QStringLiteral("COMPLEMENTO"), data.toString(QStringLiteral("ddMMyyyy"))));
            dialogos.Answer(mrYes);
            d->b_del_ocorrencia->click();
        }
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DATA_VENCIMENTO = DATA_VENCIMENTO_ORIGINAL FROM KORVU_FIN.TITULO_PAGAR"
                                           " WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
                  QStringLiteral("1"));
        EXPECT_EQ(d->MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate(),
                  d->MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDate());
        // Reading the title again leaves no marker rows in the session's key lists.
        TQuery marcas;
        marcas.SetSQLText(QStringLiteral("SELECT COUNT(*) FROM KORVU.CLAUSULA_IN WHERE NUMERO IS NULL"));
        marcas.Open();
        EXPECT_EQ(marcas.Fields(0)->AsInteger(), 0);
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    // A user without the right cannot delete any event.
    db.Exec(QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0 WHERE CODIGO_FUNCIONARIO = 5001"));
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->PageControl1->setCurrentWidget(d->TabSheet5);
        d->b_del_ocorrencia->click();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"));
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
}

// A file attached to NF 12001/2, read back whole, opened from the private folder; a stored name
// that tries to leave the folder lands inside it, and a script is never handed to the desktop.
TEST_F(DialogosDependentesPagar, AnexoGuardadoLidoEAbertoNaPastaPrivada)
{
    TAberturas aberturas;
    QByteArray conteudo;
    for (int i = 0; i < 3000; ++i)
        conteudo.append(char(i * 7 % 256));
    const QString origem = pastaAnexos.filePath(QStringLiteral("boleto fornecedor.pdf"));
    {
        QFile f(origem);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    listaNoTitulo(5002);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->PageControl1->setCurrentWidget(d->tabAnexos);
        // Without a file: refused.
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](QDialog& f) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
            a.edtDescricao->setPlainText(QStringLiteral("Boleto do fornecedor"));
            a.B_Grava->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
            dialogos.AnswerFile(origem);
            a.B_Anexo->click();
            EXPECT_EQ(a.edtArquivo->text(), QStringLiteral("boleto fornecedor.pdf"));
            a.B_Grava->click();
            return int(mrOk);
        });
        d->b_add_anexo->click();
        EXPECT_EQ(formularios.Pending(), 0);
        const QString id = db.Scalar(QStringLiteral("SELECT ID_TITULO_PAGAR_ANEXOS FROM KORVU_FIN.TITULO_PAGAR_ANEXOS"
                                                    " WHERE SEQUENCIAL_TITULO_PAGAR = 5002 AND NOME_ARQUIVO = 'boleto fornecedor.pdf'"));
        EXPECT_FALSE(id.isEmpty());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT HEX(ARQUIVO) FROM KORVU_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = ") + id),
                  QString::fromLatin1(conteudo.toHex().toUpper()));
        foto(*d, QStringLiteral("05_aba_anexos"));

        // Opened: written whole under its cleaned name in the private folder, handed to the desktop.
        EXPECT_TRUE(d->Q_TituloPagarAnexos->Locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), id.toInt()));
        d->b_abre_anexo->click();
        EXPECT_EQ(aberturas.Abertos().size(), 1);
        const QFileInfo aberto(aberturas.Abertos().value(0));
        EXPECT_EQ(aberto.fileName(), QStringLiteral("boleto_fornecedor.pdf"));
        EXPECT_EQ(aberto.absolutePath(), QFileInfo(pastaAnexos.path() + QStringLiteral("/anexos")).absoluteFilePath());
        QFile lido(aberto.filePath());
        EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
        EXPECT_EQ(lido.readAll(), conteudo);
        // Opened again: a new file beside the first, which stays as it was.
        d->b_abre_anexo->click();
        EXPECT_EQ(aberturas.Abertos().size(), 2);
        EXPECT_EQ(QFileInfo(aberturas.Abertos().value(1)).fileName(), QStringLiteral("boleto_fornecedor-2.pdf"));
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(aberto.absolutePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        // A stored "../../x.sh" stays a plain file inside the folder, and only its folder opens after asking.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_ANEXOS SET NOME_ARQUIVO = '../../x.sh', ARQUIVO = X'23210A6563686F206F690A'"
                               " WHERE ID_TITULO_PAGAR_ANEXOS = ") + id);
        d->Q_TituloPagarAnexos->Close();
        d->Q_TituloPagarAnexos->Open();
        EXPECT_TRUE(d->Q_TituloPagarAnexos->Locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), id.toInt()));
        dialogos.Answer(mrNo);
        const TAnexoAberto x = d->AbreAnexoSelecionado();
        EXPECT_TRUE(x.Perguntou);
        EXPECT_FALSE(x.Documento || x.PastaAberta);
        EXPECT_EQ(QFileInfo(x.Caminho).absolutePath(), aberto.absolutePath());
        EXPECT_EQ(QFileInfo(x.Caminho).fileName(), QStringLiteral("______x.sh"));
        EXPECT_FALSE(QFileInfo(x.Caminho).isExecutable());
        EXPECT_EQ(aberturas.Abertos().size(), 2);  // the two openings above, nothing more
        EXPECT_FALSE(QFileInfo::exists(pastaAnexos.path() + QStringLiteral("/x.sh")));
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
}

// NF 11870/1, paid in two parts, with a cancelled settlement, a cancelled electronic payment and
// its approval: the history tabs and the printed history.
TEST_F(DialogosDependentesPagar, AbasDeHistoricoERelatorioDoHistoricoPagamento)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = 2 WHERE CODIGO_EMPRESA = 1"));
    listaNoTitulo(5009);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->resize(1100, 640);
        QTabWidget* abas = d->PageControl1;
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d->TabSheet7)));
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d->tbsHistoricoAprovacao)));
        abas->setCurrentWidget(d->TabSheet3);
        EXPECT_EQ(d->Q_Baixa->RecordCount(), 2);
        EXPECT_EQ(d->Q_Baixa->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsCurrency().ToBR(2), QStringLiteral("200,00"));
        EXPECT_EQ(d->Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDADO_N")).AsCurrency().ToBR(2), QStringLiteral("600,00"));
        EXPECT_TRUE(d->b_imprimir->isEnabled());
        foto(*d, QStringLiteral("06_aba_historico_pagamento"));
        abas->setCurrentWidget(d->tbHistoricoCancelamentoBaixa);
        EXPECT_EQ(d->Q_HistoricoCancelamento->RecordCount(), 1);
        EXPECT_EQ(d->Q_HistoricoCancelamento->FieldByName(QStringLiteral("Valor")).AsCurrency().ToBR(2), QStringLiteral("200,00"));
        foto(*d, QStringLiteral("07_aba_cancelamento_baixa"));
        abas->setCurrentWidget(d->TabSheet7);
        EXPECT_EQ(d->Q_HistoricoCancelamentoPagFor->RecordCount(), 1);
        EXPECT_EQ(d->Q_HistoricoCancelamentoPagFor->FieldByName(QStringLiteral("Retorno")).AsString(), QStringLiteral("Rejeitado"));
        EXPECT_TRUE(d->Q_HistoricoCancelamentoPagFor->FieldByName(QStringLiteral("Data Baixa")).IsNull());
        abas->setCurrentWidget(d->tbsHistoricoAprovacao);
        EXPECT_EQ(d->Q_HistoricoAprovacao->RecordCount(), 2);
        d->Q_HistoricoAprovacao->Last();
        EXPECT_EQ(d->Q_HistoricoAprovacao->FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("Aprovação"));
        foto(*d, QStringLiteral("08_aba_historico_aprovacao"));

        formularios.Expect(QStringLiteral("F_Preview"), [&](QDialog& preview) {
            auto& p = static_cast<TF_Preview&>(preview);
            preview.resize(1000, 760);
            QApplication::processEvents();
            foto(preview, QStringLiteral("09_relatorio_historico"));
            const QString pdf = ReportTest::OutputPath(QStringLiteral("pagar_historico_pagamento.pdf"));
            p.Report()->ExportToPdf(pdf);
            const QString texto = ReportTest::PdfText(pdf);
            for (const char* esperado : {"Histórico Pagamento", "Cabral & Filhos Materiais Ltda", "NF 11870/1", "(TED) 440", "(TED) 452",
                                         "Original", "600,00", "Em Aberto", "Liquidado"})
                EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
            EXPECT_EQ(ReportTest::Occurrences(texto, QStringLiteral("Liquidado")), 1) << texto.toStdString();
            return int(mrOk);
        });
        d->b_imprimir->click();
        EXPECT_EQ(formularios.Pending(), 0);
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
}

// In goods-return mode the cost row is posted and applied inside the wizard's transaction, which
// the detail never commits: the wizard's rollback takes it back.
TEST_F(DialogosDependentesPagar, ModoDevolucaoEntraNaTransacaoDoAssistente)
{
    listaNoTitulo(5005);
    {
        TTransactionGuard assistente(db.Database());
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
            // The wizard drives the list in goods-return mode.
            lista->utiliza_devolucao = 1;
            d->PageControl1->setCurrentWidget(d->TabSheet2);
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](QDialog& f) {
                auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
                EXPECT_FALSE(c.B_Novo->isEnabled());
                linhaCusto(c, QStringLiteral("350,00"), 4102, 73);
                c.B_Grava->click();
                return int(mrOk);
            });
            d->b_adiciona->click();
            EXPECT_EQ(formularios.Pending(), 0) << dialogos.Texts().join(QStringLiteral(" | ")).toStdString();
            // Applied at once, in the wizard's transaction.
            EXPECT_EQ(custos(5005), QStringLiteral("73:350.00"));
            // The wizard saves the return itself; the detail closes without its own save.
            dialogos.Answer(mrNo);
            d->B_Sair->click();
            return int(mrOk);
        });
        lista->B_AlteraClick();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_TRUE(db.Database().InTransaction());
        EXPECT_EQ(custos(5005), QStringLiteral("73:350.00"));
    }
    EXPECT_EQ(custos(5005), QString());
}

}  // namespace

#include "DialogosDependentesPagarTest.moc"
