// The payable's dependent rows as a clerk works with them in the payable detail, on the demo
// data: a cost distribution of 40/35/25 % saved with the title, a row that would pass the
// title's value refused, a species that must be fully distributed keeping the detail open; an
// event of each complement kind and a delete in the wrong order refused; an attachment stored,
// read back byte for byte and opened from the private folder (a stored name that tries to leave
// it too); the history tabs of a paid title and the payment-history report as a PDF. The
// database is read after each step; pictures land in screenshots/test_pagar_dependentes/.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/U_Preview.h"
#include "payables/DetalhePagarTeste.h"
#include "payables/register/AnexosPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/AbasDependentesPagar.h"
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
#include <QImage>
#include <cstdlib>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>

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

class DialogosDependentesPagar : public TDetalhePagarTeste {
protected:
    void SetUp() override
    {
        SetDeploymentSetting(QStringLiteral("ANEXO_DIR"), pastaAnexos.path() + QStringLiteral("/anexos"));
        TDetalhePagarTeste::SetUp();
    }
    void TearDown() override { SetDeploymentSetting(QStringLiteral("ANEXO_DIR"), QString()); }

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

// The cost-object search of a row offers the objects its commitment has in the title's company
// that the clerk (KORVU) may charge, as the demo links them: 4101 the three departments, 4102
// Logística alone, 4103 Administração and Comercial; the one chosen fills the row, shown as the
// row list reads it back ("(code) description") and as the commitment beside it is.
TEST_F(DialogosDependentesPagar, PesquisaDeObjetoDeCustoPeloEmpenhoDaLinha)
{
    TF_PesquisaGlobal2 pesquisa;
    F_PesquisaGlobal2 = &pesquisa;
    struct TRestaura {
        ~TRestaura() { F_PesquisaGlobal2 = nullptr; }
    } restaura;
    const struct { int empenho; QStringList oferecidos; int escolhido; const char* descricao; } casos[] = {
        {4101, {QStringLiteral("71 Administração"), QStringLiteral("72 Comercial"), QStringLiteral("73 Logística")}, 73, "(73) Logística"},
        {4102, {QStringLiteral("73 Logística")}, 73, "(73) Logística"},
        {4103, {QStringLiteral("71 Administração"), QStringLiteral("72 Comercial")}, 72, "(72) Comercial"}};
    listaNoTitulo(5002);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->PageControl1->setCurrentWidget(d->TabSheet2);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](QDialog& f) {
            auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
            escreve(c.DBEdit1, QStringLiteral("100,00"));
            for (const auto& caso : casos) {
                SCOPED_TRACE(caso.empenho);
                escreve(c.DBEdit3, QString::number(caso.empenho));
                formularios.Expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& p) {
                    QStringList oferecidos;
                    for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
                        oferecidos << pesquisa.Query->FieldByName(QStringLiteral("Código")).AsString() + u' ' +
                                          pesquisa.Query->FieldByName(QStringLiteral("Descrição")).AsString();
                    oferecidos.sort();
                    EXPECT_EQ(oferecidos, caso.oferecidos);
                    EXPECT_TRUE(pesquisa.Query->Locate(QStringLiteral("Código"), caso.escolhido));
                    pesquisa.B_OK->click();
                    return p.result();
                });
                c.b_objeto->click();
                EXPECT_EQ(formularios.Pending(), 0);
                EXPECT_EQ(c.MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(), caso.escolhido);
                EXPECT_EQ(c.MainTable->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).AsString(), QString::fromUtf8(caso.descricao));
                EXPECT_EQ(c.DBText1->text(), QString::fromUtf8(caso.descricao));
            }
            c.MainTable->Cancel();
            return int(mrCancel);
        });
        d->b_adiciona->click();
        EXPECT_EQ(formularios.Pending(), 0) << dialogos.Texts().join(QStringLiteral(" | ")).toStdString();
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    EXPECT_EQ(custos(5002), QString());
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
        const TAnexoAberto x = d->Dependentes->AbreAnexoSelecionado();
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
        d->resize(std::max(d->width(), 1100), 640);
        QTabWidget* abas = d->PageControl1;
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d->TabSheet7)));
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d->tbsHistoricoAprovacao)));
        abas->setCurrentWidget(d->TabSheet3);
        EXPECT_EQ(d->Q_Baixa->RecordCount(), 2);
        EXPECT_EQ(d->Q_Baixa->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsCurrency().ToBR(2), QStringLiteral("200,00"));
        EXPECT_EQ(d->Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDADO_N")).AsCurrency().ToBR(2), QStringLiteral("600,00"));
        EXPECT_TRUE(d->b_imprimir->isEnabled());
        // The settled title's eleven tabs stand in one row, none behind the tab bar's arrows.
        QApplication::processEvents();
        EXPECT_GE(abas->tabBar()->width(), abas->tabBar()->sizeHint().width()) << d->width();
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

// The freight bill CTE 5602 (1.250,00, one due date): the invoice tab lists the invoice, and
// "&Vencimentos" opens the invoice's titles with what is open and paid of each.
TEST_F(DialogosDependentesPagar, VencimentosDaNotaDeEntrada)
{
    listaNoTitulo(5010);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->resize(std::max(d->width(), 1100), 640);
        QTabWidget* abas = d->PageControl1;
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d->TabSheet6)));
        abas->setCurrentWidget(d->TabSheet6);
        EXPECT_EQ(abas->tabText(abas->indexOf(d->TabSheet6)), QStringLiteral("Nota Entrada"));
        EXPECT_EQ(d->Q_NotaEntrada->RecordCount(), 1);
        EXPECT_EQ(d->Q_NotaEntrada->FieldByName(QStringLiteral("NOTA_ENTRADA")).AsString(), QStringLiteral("5602"));
        foto(*d, QStringLiteral("10_aba_nota_entrada"));
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"), [&](QDialog& form) {
            form.resize(900, 300);
            QApplication::processEvents();
            auto* q = form.findChild<TQuery*>(QStringLiteral("Q_VencimentosNotaEntrada"));
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Vencimentos da Nota de Entrada"));
            QStringList linhas;
            for (q->First(); !q->Eof(); q->Next()) {
                QStringList l;
                for (const char* c : {"Origem", "Chave", "Número Título", "Valor", "Aberto", "Liquidado"})
                    l << q->FieldByName(QString::fromUtf8(c)).DisplayText();
                linhas << l.join(u'|');
            }
            EXPECT_EQ(linhas, QStringList{QStringLiteral("Notas de Entradas|5010|CTE 5602|1.250,00|1.250,00|0,00")});
            foto(form, QStringLiteral("11_vencimentos_nota_entrada"));
            return int(mrOk);
        });
        d->SpeedButton6->click();
        EXPECT_EQ(formularios.Pending(), 0);
        // The freight bill has no files: the viewer is not shown.
        EXPECT_TRUE(d->btnAnexosNota->isEnabled());
        d->btnAnexosNota->click();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."));
        // Its scanned bill and the title's receipt: both listed, the bill opened from the private folder.
        db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO,"
                               " ARQUIVO) VALUES (1, 5010, 'CT-e digitalizado', 'cte 5602.pdf', X'255044462D312E340A')"));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO,"
                               " ARQUIVO) VALUES (9001, 5010, 'Comprovante de entrega', 'canhoto.pdf', X'255044462D312E340A')"));
        TAberturas aberturas;
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](QDialog& form) {
            form.resize(760, 260);
            QApplication::processEvents();
            auto* q = form.findChild<TQuery*>(QStringLiteral("Q_NotaEntradaAnexos"));
            QStringList linhas;
            for (q->First(); !q->Eof(); q->Next())
                linhas << q->FieldByName(QStringLiteral("ORIGEM")).AsString() + u'|' + q->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
            EXPECT_EQ(linhas, (QStringList{QStringLiteral("Nota Entrada|cte 5602.pdf"), QStringLiteral("Título - CTE 5602|canhoto.pdf")}));
            foto(form, QStringLiteral("12_anexos_nota_entrada"));
            q->First();
            auto* grade = form.findChild<TDBGrid*>(QStringLiteral("cxGridAnexos"));
            const QModelIndex arquivo = grade->model()->index(0, 2);
            emit grade->clicked(arquivo);
            EXPECT_EQ(aberturas.Abertos().size(), 1);
            EXPECT_EQ(QFileInfo(aberturas.Abertos().value(0)).fileName(), QStringLiteral("cte_5602.pdf"));
            return int(mrOk);
        });
        d->btnAnexosNota->click();
        EXPECT_EQ(formularios.Pending(), 0);
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
}

// Pixels of a grid drawn in a colour close to this one (the text's).
int pixelsDaCor(QWidget& w, const QColor& cor)
{
    const QImage imagem = w.grab().toImage();
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor p = imagem.pixelColor(x, y);
            if (std::abs(p.red() - cor.red()) < 40 && std::abs(p.green() - cor.green()) < 40 && std::abs(p.blue() - cor.blue()) < 40)
                ++n;
        }
    return n;
}

// NF 11870/1 (600,00): its first TED of 200,00 reversed (the reversal signed, the payment kept), so
// 200,00 is open again: the history shows the reversal in red, and the open value under it.
// The conversion of NF 12001/2 into two titles shows the title itself in navy.
TEST_F(DialogosDependentesPagar, EstornoEmVermelhoValorEmAbertoEConversao)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL, VALOR_PAGO = 400.00 WHERE SEQUENCIAL_TITULO_PAGAR = 5009"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA,"
                           " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, DATA) SELECT 5090, 1, 1, 'EST', '440', NOMINAL, VALOR,"
                           " DATE(DATA, '+1 day') FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 5003"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, DATA)"
                           " SELECT 1, 5003, 5090, DATA FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 5090"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
                           " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) VALUES (1, 1, 5009, 5003, 1, -200.00)"));
    listaNoTitulo(5009);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->resize(std::max(d->width(), 1100), 640);
        d->PageControl1->setCurrentWidget(d->TabSheet3);
        QApplication::processEvents();
        QStringList linhas;
        for (d->Q_Baixa->First(); !d->Q_Baixa->Eof(); d->Q_Baixa->Next())
            linhas << d->Q_Baixa->FieldByName(QStringLiteral("ESTORNO")).AsString() + u'|' + d->Q_Baixa->FieldByName(QStringLiteral("DOCUMENTO")).AsString();
        // The payment, the movement it reversed and the reversal (signed), the last payment.
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("0|(TED) 440"), QStringLiteral("0|(TED) 440"), QStringLiteral("1|(EST) 440"),
                                       QStringLiteral("0|(TED) 452")}));
        EXPECT_EQ(d->lbValorAberto->text(), QStringLiteral("200,00"));
        d->PageControl1->setFocus();
        EXPECT_GT(pixelsDaCor(*d->DBGrid1->viewport(), Qt::red), 20);
        foto(*d, QStringLiteral("13_historico_com_estorno"));
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);

    // A title without payments: its updated value.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, VALOR)"
                           " VALUES (1, 1, '2026-12-01', 1000.00)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM,"
                           " SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (1, 1, 5002, 5003, 1000.00), (2, 1, 5002, 5007, 1000.00)"));
    listaNoTitulo(5003);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->resize(std::max(d->width(), 1100), 640);
        QTabWidget* abas = d->PageControl1;
        EXPECT_EQ(d->lbValorAberto->text(), lista->Q_TituloPagar->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency().ToBR(2));
        EXPECT_FALSE(d->lbValorAberto->text().isEmpty());
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d->tbs_Conversao)));
        abas->setCurrentWidget(d->tbs_Conversao);
        abas->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(d->Q_ConversaoDestino->RecordCount(), 2);
        // 5003 is one of the two destinations: its row navy, the other black; none in the origin.
        EXPECT_GT(pixelsDaCor(*d->DBGrid9->viewport(), QColor(0, 0, 128)), 20);
        EXPECT_EQ(pixelsDaCor(*d->DBGrid8->viewport(), QColor(0, 0, 128)), 0);
        foto(*d, QStringLiteral("14_conversao"));
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
}

// The dollar title INV-2026-088 (US$ 1.500,00, due in 25 days; the dollar at 5,20 today): without
// a payment the open value under the history is the list's updated value, in reais, 1.500,00 x
// 5,20 = "R$ 7.800,00"; after a payment of US$ 500,00 it is what is left at today's rate, in reais:
// (1.500,00 - 500,00) x 5,20 = "R$ 5.200,00". A real title's shows no symbol.
TEST_F(DialogosDependentesPagar, ValorEmAbertoDoTituloEmDolarComASuaMoeda)
{
    const auto abertoNoHistorico = [&](int chave) {
        QString aberto;
        listaNoTitulo(chave);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
            d->resize(std::max(d->width(), 1100), 640);
            d->PageControl1->setCurrentWidget(d->TabSheet3);
            QApplication::processEvents();
            aberto = d->lbValorAberto->text();
            if (chave == 5008 && !d->Q_Baixa->IsEmpty())
                foto(*d, QStringLiteral("18_historico_titulo_em_dolar"));
            // The dollar title's updated value worked out in dollars at its show counts as a change.
            if (chave == 5008)
                dialogos.Answer(mrNo);
            d->B_Sair->click();
            return int(mrOk);
        });
        lista->B_AlteraClick();
        EXPECT_EQ(formularios.Pending(), 0);
        return aberto;
    };
    EXPECT_EQ(abertoNoHistorico(5008), QStringLiteral("R$ 7.800,00"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA,"
                           " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, DATA, IMPRIME_RECIBO) VALUES (5091, 1, 1, 'TED', '460',"
                           " 'Importadora Atlântico ABM Ltda', 2600.00, DATE('now'), 0)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR,"
                           " VALOR_BRUTO, VALOR_LIQUIDO, DATA, CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO) VALUES (5091, 5091, 5008, 500.00, 500.00, DATE('now'), 1, 2)"));
    EXPECT_EQ(abertoNoHistorico(5008), QStringLiteral("R$ 5.200,00"));
    // NF 11870/1, in reais, reopened by 200,00: bare.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL, VALOR_PAGO = 400.00 WHERE SEQUENCIAL_TITULO_PAGAR = 5009"));
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_PAGAMENTO_TITULO = 5004"));
    EXPECT_EQ(abertoNoHistorico(5009), QStringLiteral("400,00"));
}

// An advance of 1.000,00 to Cabral & Filhos compensated by the due dates of two invoices (300,00
// and 250,00) and reimbursed by a receivable of 150,00 already received: Saldo 300,00, under the
// tab "Compensação" with both invoices.
TEST_F(DialogosDependentesPagar, SaldoDoAdiantamentoCompensadoERessarcido)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,"
                           " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE,"
                           " ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO, CODIGO_USUARIO, NUMERO_TITULO_BANCO) VALUES (9300, 1, 1, 1451, 2, 'AD 2026/07',"
                           " DATE('now', '-20 days'), DATE('now', '-10 days'), DATE('now', '-10 days'), 1000.00, 1, 'A', 'A', 'KORVU', 1, '.')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_EMPENHO, ORIGEM)"
                           " SELECT 9300, 9300, 1000.00, MIN(CODIGO_EMPENHO), 'A' FROM KORVU_GER.EMPENHO"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE, CODIGO_FORNECEDOR,"
                           " DATA_ENTRADA, DATA_EMISSAO, VALOR_TOTAL, ORIGEM) VALUES (9301, 1, 13001, 'NF', '1', 1451, DATE('now', '-8 days'),"
                           " DATE('now', '-9 days'), 300.00, 'M'), (9302, 1, 13002, 'NF', '1', 1451, DATE('now', '-4 days'), DATE('now', '-5 days'),"
                           " 250.00, 'M')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTOS_NOTA, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR,"
                           " DATA_VENCIMENTO, VALOR, VALOR_PAGO) VALUES (9301, 9301, 9300, DATE('now', '-8 days'), 300.00, 300.00),"
                           " (9302, 9302, 9300, DATE('now', '-4 days'), 250.00, 250.00)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO,"
                           " DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DATA_BAIXA) VALUES (9310, 1, 2001, 'RES 2026/07', DATE('now', '-6 days'),"
                           " DATE('now', '-2 days'), 150.00, DATE('now', '-2 days'))"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO)"
                           " VALUES (9300, 9300, 1000.00)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (9300, 9310)"));
    listaNoTitulo(9300);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        d->resize(std::max(d->width(), 1100), 640);
        QTabWidget* abas = d->PageControl1;
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(d->TabSheet6)));
        EXPECT_EQ(abas->tabText(abas->indexOf(d->TabSheet6)), QStringLiteral("Compensação"));
        abas->setCurrentWidget(d->TabSheet6);
        QApplication::processEvents();
        EXPECT_EQ(QStringList({d->lbValorAdiantamento->text(), d->lbCompensado->text(), d->lbRessarcido->text(), d->lbSaldo->text()}),
                  QStringList({QStringLiteral("1.000,00"), QStringLiteral("550,00"), QStringLiteral("150,00"), QStringLiteral("300,00")}));
        QStringList notas;
        for (d->Q_NotaEntrada->First(); !d->Q_NotaEntrada->Eof(); d->Q_NotaEntrada->Next())
            notas << d->Q_NotaEntrada->FieldByName(QStringLiteral("NOTA_ENTRADA")).AsString() + u'|' +
                         d->Q_NotaEntrada->FieldByName(QStringLiteral("VALOR_PAGO")).DisplayText() + u'|' +
                         d->Q_NotaEntrada->FieldByName(QStringLiteral("ADIANTAMENTO")).DisplayText();
        EXPECT_EQ(notas, (QStringList{QStringLiteral("13001|300,00|300,00"), QStringLiteral("13002|250,00|250,00")}));
        foto(*d, QStringLiteral("15_compensacao_adiantamento"));
        d->B_Sair->click();
        return int(mrOk);
    });
    lista->B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
}

// A travel advance is accounted with its trip: the "Compensação" tab shows no balance for it.
TEST_F(DialogosDependentesPagar, AdiantamentoDeViagemSemSaldo)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,"
                           " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE,"
                           " ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO, CODIGO_USUARIO, NUMERO_TITULO_BANCO) VALUES (9320, 1, 1, 1451, 2, 'AD 2026/08',"
                           " DATE('now', '-20 days'), DATE('now', '-10 days'), DATE('now', '-10 days'), 800.00, 1, 'A', 'A', 'KORVU', 1, '.')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_EMPENHO, ORIGEM)"
                           " SELECT 9320, 9320, 800.00, MIN(CODIGO_EMPENHO), 'A' FROM KORVU_GER.EMPENHO"));
    const auto saldo = [&] {
        QString lido;
        listaNoTitulo(9320);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
            lido = d->Q_Total->IsEmpty() ? QStringLiteral("sem saldo") : d->Q_Total->FieldByName(QStringLiteral("SALDO")).DisplayText();
            d->B_Sair->click();
            return int(mrOk);
        });
        lista->B_AlteraClick();
        EXPECT_EQ(formularios.Pending(), 0);
        return lido;
    };
    EXPECT_EQ(saldo(), QStringLiteral("800,00"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_VEN.ADIANTAMENTO_VIAGEM (ID_ADIANTAMENTO_VIAGEM, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR)"
                           " VALUES (9320, 9320, DATE('now', '-20 days'), 800.00)"));
    EXPECT_EQ(saldo(), QStringLiteral("sem saldo"));
}

// The "Ordem de Venda" panel shows only for a title paid by compensating receivables of its
// supplier as a customer, in the title's currency, under a compensation transaction.
TEST_F(DialogosDependentesPagar, PainelOrdemDeVendaSoParaTituloCompensado)
{
    // Cabral & Filhos (supplier 1451) is also a customer; a payable of 600,00 and a receivable of
    // 600,00 of it settled against each other in one liquidation.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC) VALUES"
                           " (1451, 'CABRAL & FILHOS LTDA', 'J', '11.222.333/0001-81'), (1452, 'OUTRO CLIENTE LTDA', 'J', '11.444.777/0001-61')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,"
                           " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE,"
                           " ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO, CODIGO_USUARIO, NUMERO_TITULO_BANCO) VALUES (9330, 1, 1, 1451, 2, 'NF 14001',"
                           " DATE('now', '-20 days'), DATE('now', '-5 days'), DATE('now', '-5 days'), 600.00, 1, 'M', 'A', 'KORVU', 1, '.')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO,"
                           " DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE) VALUES (9331, 1, 1451, 'DP 14001', DATE('now', '-20 days'),"
                           " DATE('now', '-5 days'), 600.00, 1)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, RECEBER) VALUES"
                           " (9330, 'Compensação com recebíveis', 'D', 1, 1)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, TIPO, DESCRICAO) VALUES"
                           " (9330, 'D', 'Compensação de débitos')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,"
                           " VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (9330, 9331, 9330, 600.00, 600.00, DATE('now', '-5 days'))"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, ID_TRANSACAO_TIPO_BAIXA, CODIGO_TIPO_BAIXA,"
                           " TIPO_TRANSACAO, DATA) VALUES (9330, 9330, 9330, 'CD', DATE('now', '-5 days'))"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_TITULO_PAGAR, VALOR)"
                           " VALUES (9330, 9330, 9330, 600.00)"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER_PAGAR, ID_TRANSACAO_TITULO_PAGAR,"
                           " SEQUENCIAL_RECEBIMENTO_FATURA, VALOR) VALUES (9330, 9330, 9330, 600.00)"));
    struct TCaso {
        const char* nome;
        const char* mudanca;  // what differs from the compensated title
        int titulo;
        bool painel;
    };
    const TCaso casos[] = {
        {"compensated with the supplier's own receivable", "", 9330, true},
        {"a title never compensated (demo title)", "", 5005, false},
        {"a liquidation of another kind", "UPDATE KORVU_FIN.TRANSACAO_LIQUIDACAO SET TIPO_TRANSACAO = 'AV'", 9330, false},
        {"the receivable of another customer", "UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 1452 WHERE SEQUENCIAL_TITULO_RECEBER = 9331",
         9330, false},
        {"the receivable in dollars", "UPDATE KORVU_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 9331", 9330, false},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTransactionGuard caso(db.Database());
        if (*c.mudanca)
            db.Exec(QString::fromUtf8(c.mudanca));
        listaNoTitulo(c.titulo);
        bool visivel = !c.painel;
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
            visivel = d->pnlOrdemVenda->isVisibleTo(d);
            if (c.painel)
                foto(*d, QStringLiteral("16_painel_ordem_venda"));
            d->B_Sair->click();
            return int(mrOk);
        });
        lista->B_AlteraClick();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_EQ(visivel, c.painel);
    }
}

// At its own size the detail shows every tab of the title in one row: NF 88431 (5003) shows nine
// (its incoming-invoice tab among them), and none hides behind the tab bar's arrows.
TEST_F(DialogosDependentesPagar, FileiraDeAbasInteiraNoTamanhoDoDetalhe)
{
    listaNoTitulo(5003);
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog&) {
        QApplication::processEvents();
        QTabBar* barra = d->PageControl1->tabBar();
        int visiveis = 0;
        for (int i = 0; i < barra->count(); ++i)
            visiveis += barra->isTabVisible(i) ? 1 : 0;
        EXPECT_GE(visiveis, 9);
        EXPECT_GE(barra->width(), barra->sizeHint().width()) << d->width();
        foto(*d, QStringLiteral("17_abas_no_tamanho_do_detalhe"));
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
