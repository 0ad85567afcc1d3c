// The receivable detail form as a clerk works in it, on the demo database with the server's clock
// at 16/12/2026 10:00: a title opened by a double click on the list, its editing profile, the
// charge species, the value's fine and interest, the account typed by number, the save with its
// rules, a new title, a save refused by the title's life cycle (a second window's value over a
// settlement, a negative value); the rule tables behind the form. The database is checked after
// each step and a picture of each main state lands in <build>/screenshots/test_receber_detalhe/.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBEdit.h"
#include "framework/FormDriver.h"
#include "framework/cxGridDBBandedTableView.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/TituloReceberDetalheRegras.h"
#include "receivables/register/TituloReceberGravacao.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "suitedb/Session.h"
#include "framework/DBGrid.h"
#include "platform/core/Currency.h"
#include "platform/data/TDataSetModel.h"
#include "shared/Rotinas.h"
#include "support/FormScreenshot.h"
#include "platform/data/TDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QGroupBox>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

namespace R = TituloReceberDetalhe;

const QByteArray kRelogioDetalhe = "2026-12-16 10:00:00";

QDateTime relogioDetalhe() { return QDateTime::fromString(QString::fromLatin1(kRelogioDetalhe), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString fotoDetalhe(QWidget& w, const QString& nome)
{
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_detalhe"));
    return SaveScreenshot(w, QStringLiteral("test_receber_detalhe/") + nome);
}

// --- the rule tables ---

struct TLinhaPerfil {
    const char* nome;
    bool inserindo;
    bool consulta;
    const char* origem;
    bool podeAlterar;
    bool adiantamento;
    R::TPerfil perfil;
    bool identificacao, cliente, datas, botoes, banco, alterado;
};

TEST(ReceberDetalheRegras, PerfilDeEdicaoPelaOrigemEPeloDireitoDeAlterar)
{
    const TLinhaPerfil linhas[] = {
        {"novo", true, false, "D", false, false, R::pfAberto, true, true, true, true, true, true},
        {"novo de adiantamento: cliente fixo", true, false, "D", true, true, R::pfAberto, true, false, true, true, true, true},
        {"lista em consulta", false, true, "D", true, false, R::pfConsulta, false, false, false, false, false, false},
        {"faturamento", false, false, "F", true, false, R::pfIntegrado, false, false, false, false, true, true},
        {"mensalidade", false, false, "M", true, false, R::pfIntegrado, false, false, false, false, true, true},
        {"previsao", false, false, "P", false, false, R::pfPrevisao, true, false, true, true, true, true},
        {"diversos com ALTERAR_TITULO", false, false, "D", true, false, R::pfLiberado, true, true, true, true, true, true},
        {"diversos sem ALTERAR_TITULO", false, false, "D", false, false, R::pfBloqueado, false, false, false, false, false, true},
        {"contrato sem ALTERAR_TITULO", false, false, "T", false, false, R::pfBloqueado, false, false, false, false, false, true},
    };
    for (const TLinhaPerfil& l : linhas) {
        SCOPED_TRACE(l.nome);
        const R::TPerfil p = R::PerfilEdicao(l.inserindo, l.consulta, QString::fromLatin1(l.origem), l.podeAlterar);
        EXPECT_EQ(p, l.perfil);
        const R::TCampos c = R::CamposDoPerfil(p, l.adiantamento);
        EXPECT_EQ(c.Identificacao, l.identificacao);
        EXPECT_EQ(c.Cliente, l.cliente);
        EXPECT_EQ(c.Datas, l.datas);
        EXPECT_EQ(c.Botoes, l.botoes);
        EXPECT_EQ(c.Banco, l.banco);
        EXPECT_EQ(c.Alterado, l.alterado);
    }
    EXPECT_TRUE(R::PodeAlterarTitulo(QStringLiteral("1")));
    EXPECT_FALSE(R::PodeAlterarTitulo(QStringLiteral("0")));
    EXPECT_FALSE(R::PodeAlterarTitulo(QString()));
}

TEST(ReceberDetalheRegras, MultaEMoraPelosMetodosDaConfiguracao)
{
    struct TLinha {
        const char* nome;
        double valor, mora, multa;
        const char* calculoMora;
        const char* calculoMulta;
        bool defineMora;
        double moraDiaria;
        bool defineMulta;
        double multaTitulo;
    } linhas[] = {
        // METODO_C keeps the daily percentage; any other makes it an amount of the value.
        {"mora metodo C, multa metodo A", 1000, 0.0333, 2, "METODO_C", "METODO_A", true, 0.0333, true, 2},
        {"mora metodo A vira valor", 1000, 0.0333, 2, "METODO_A", "METODO_A", true, 0.333, true, 2},
        // METODO_C makes the fine an amount; any other keeps the percentage.
        {"multa metodo C vira valor", 1000, 0.0333, 2, "METODO_C", "METODO_C", true, 0.0333, true, 20},
        {"metodos vazios", 250, 1, 10, "", "", true, 2.5, true, 10},
        {"minusculas valem", 250, 1, 10, "metodo_c", "metodo_c", true, 1, true, 25},
        {"especie sem percentuais", 1000, 0, 0, "METODO_C", "METODO_C", false, 0, false, 0},
    };
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(l.nome);
        const R::TMoraMulta m = R::MoraMulta(l.valor, l.mora, l.multa, QString::fromLatin1(l.calculoMora), QString::fromLatin1(l.calculoMulta));
        EXPECT_EQ(m.DefineMora, l.defineMora);
        EXPECT_DOUBLE_EQ(m.MoraDiaria, l.moraDiaria);
        EXPECT_EQ(m.DefineMulta, l.defineMulta);
        EXPECT_DOUBLE_EQ(m.Multa, l.multaTitulo);
    }
}

TEST(ReceberDetalheRegras, JanelaDaEmissaoEAdiantamentoTruncado)
{
    const QDate hoje(2025, 3, 10);
    struct TLinha {
        QDate emissao;
        int dias;
        bool permitida;
    } linhas[] = {{QDate(2025, 3, 5), 5, true},  {QDate(2025, 3, 4), 5, false}, {QDate(2025, 3, 11), 5, false},
                  {QDate(2025, 3, 10), 5, true}, {QDate(2020, 1, 1), 0, true},  {QDate(2030, 1, 1), 0, true}};
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(l.emissao.toString(Qt::ISODate).toStdString() + " " + std::to_string(l.dias));
        EXPECT_EQ(R::EmissaoPermitida(l.emissao, hoje, l.dias), l.permitida);
    }
    EXPECT_EQ(R::MensagemEmissao(hoje, 5), QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre 05/03/2025 e 10/03/2025"));
    // An advance of 1000.00 with 300.00 paid and another reimbursement of 500.00.
    EXPECT_TRUE(R::UltrapassaAdiantamento(200.50, 800, 1000));
    EXPECT_FALSE(R::UltrapassaAdiantamento(200.00, 800, 1000));
    EXPECT_FALSE(R::UltrapassaAdiantamento(200.009, 800, 1000));
    EXPECT_DOUBLE_EQ(R::TruncarValor(2, 200.019), 200.01);
    EXPECT_DOUBLE_EQ(R::TruncarValor(2, 200.01), 200.01);
    EXPECT_DOUBLE_EQ(R::TruncarValor(4, 1.23456), 1.2345);
    EXPECT_DOUBLE_EQ(R::TruncarValor(2, -200.019), -200.01);  // towards zero
    EXPECT_DOUBLE_EQ(R::TruncarValor(2, 0.29), 0.29);
}

// --- the form, as the clerk works in it ---

class ReceberDetalhe : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Database().SetServerClock(relogioDetalhe);
        lista = std::make_unique<TF_Titulo_Receber_Novo>();
        Activate(*lista);
        lista->setWindowState(Qt::WindowNoState);
        lista->resize(1200, 700);
        QApplication::processEvents();
        detalhe = static_cast<TF_Titulo_Receber_Novo_Detalhe*>(lista->F_Titulo_Receber_Novo_Detalhe);
    }

    int linha(int chave)
    {
        TQuery& q = *lista->Q_Titulo_Receber;
        for (int r = 0; r < q.RecordCount(); ++r) {
            q.SetRecNo(r + 1);
            if (q.FieldByName(QStringLiteral("CHAVE")).AsInteger() == chave)
                return r;
        }
        return -1;
    }

    // A double click on the title's row of the list.
    void duploClique(int chave)
    {
        const int r = linha(chave);
        ASSERT_GE(r, 0) << chave;
        lista->view_TituloReceber->setCurrentIndex(lista->view_TituloReceber->DataModel()->index(r, 3));
        emit lista->view_TituloReceber->CellDoubleClicked(r, 3);
    }

    // Types into an edit as the clerk does and leaves it.
    static void digita(TDBEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        // Leaving the edit hands the text over and runs its exit handler.
        if (e->hasFocus()) {
            e->clearFocus();
        } else {
            e->UpdateRecord();
            if (e->OnExit)
                e->OnExit(e);
        }
    }

    void alterarTitulo(const char* valor)
    {
        db.Exec(QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET ALTERAR_TITULO = '%1' WHERE USERNAME = 'KORVU'").arg(QLatin1String(valor)));
    }

    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService escopo{dialogs};
    std::unique_ptr<TF_Titulo_Receber_Novo> lista;
    TF_Titulo_Receber_Novo_Detalhe* detalhe = nullptr;
};

TEST_F(ReceberDetalhe, DuploCliqueAbreNoPerfilDoUsuarioEMostrarNaoGrava)
{
    ASSERT_NE(detalhe, nullptr);
    EXPECT_TRUE(lista->B_Novo->isEnabled());
    const QString antes = db.Scalar(QStringLiteral("SELECT * FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
    struct TCaso {
        const char* alterar;
        bool editavel;
        const char* foto;
    } casos[] = {{"1", true, "detalhe_liberado"}, {"0", false, "detalhe_bloqueado"}};
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.alterar);
        // 3610: a "Diversos" title pending approval ("P") follows the user's right.
        alterarTitulo(c.alterar);
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Detalhes do Título a Receber"));
            EXPECT_EQ(detalhe->DBText1->text(), QStringLiteral("3610"));
            EXPECT_EQ(detalhe->DBEdit1->text(), QStringLiteral("36100/1"));
            EXPECT_EQ(detalhe->Perfil, c.editavel ? R::pfLiberado : R::pfBloqueado);
            EXPECT_EQ(detalhe->DBEdit4->isReadOnly(), !c.editavel);
            EXPECT_EQ(detalhe->DBEdit2->isReadOnly(), !c.editavel);
            EXPECT_EQ(detalhe->DuvuviDBDateTimeEdit3->isReadOnly(), !c.editavel);
            EXPECT_EQ(detalhe->b_cliente->isEnabled(), c.editavel);
            EXPECT_EQ(detalhe->PageControl1->currentWidget(), detalhe->TabSheet1);
            EXPECT_FALSE(detalhe->b_parcela->isEnabled());  // a title opened to be changed is not split
            // No originating document: no "Documento Origem:"; the fine says its unit.
            EXPECT_FALSE(detalhe->Label26->isVisible());
            EXPECT_TRUE(detalhe->lbMulta->text() == QStringLiteral("Multa (%)") || detalhe->lbMulta->text() == QStringLiteral("Multa (valor)"));
            EXPECT_TRUE(detalhe->Origens[0]->isChecked());  // "Diversos"
            // Shown, not changed: no edit state, nothing to ask on leaving.
            EXPECT_EQ(lista->Q_Titulo_Receber->State(), dsBrowse);
            form.resize(1020, 700);
            QApplication::processEvents();
            fotoDetalhe(form, QString::fromLatin1(c.foto));
            detalhe->B_Sair->click();
            return form.result();
        });
        duploClique(3610);
        EXPECT_EQ(driver.Pending(), 0);
        EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT * FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")), antes);
}

// The header's document says what it is: a person's CPF, a company's CNPJ; a new title without a
// customer says neither.
TEST_F(ReceberDetalhe, OCabecalhoDizSeODocumentoEhCpfOuCnpj)
{
    alterarTitulo("1");
    // Title 3601's customer is a person here: the CPF of the demo's customer 3605.
    const QString cgc = db.Scalar(QStringLiteral("SELECT CGC FROM KORVU_FIN.CLIENTE WHERE CODIGO_CLIENTE = 3601"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CLIENTE SET CGC = '529.982.247-25' WHERE CODIGO_CLIENTE = 3601"));
    const struct {
        int chave;
        const char* documento;
        const char* rotulo;
    } casos[] = {{3601, "529.982.247-25", "CPF"}, {3610, "56.473.829/0001-66", "CNPJ"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
            EXPECT_EQ(SomenteDigitos(detalhe->Label32->text()), SomenteDigitos(QString::fromLatin1(c.documento)));
            EXPECT_EQ(detalhe->lblDocumentoCliente->text(), QString::fromLatin1(c.rotulo));
            detalhe->B_Sair->click();
            return form.result();
        });
        duploClique(c.chave);
        EXPECT_EQ(driver.Pending(), 0);
    }
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        EXPECT_EQ(detalhe->lblDocumentoCliente->text(), QStringLiteral("CNPJ/CPF"));
        detalhe->B_Sair->click();  // the new title's defaults are not kept, and nothing is asked
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CLIENTE SET CGC = '%1' WHERE CODIGO_CLIENTE = 3601").arg(cgc));
}

TEST_F(ReceberDetalhe, GravaProrrogaOVencimentoDoSabadoEAtualizaALinha)
{
    alterarTitulo("1");
    const QString criacao = db.Scalar(QStringLiteral("SELECT DATA_CRIACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        // 16/01/2027 is a Saturday: the save moves it to Monday 18/01/2027.
        digita(detalhe->DuvuviDBDateTimeEdit3, QStringLiteral("16/01/2027"));
        digita(detalhe->DBEdit4, QStringLiteral("150,25"));
        EXPECT_EQ(lista->Q_Titulo_Receber->State(), dsEdit);
        detalhe->B_Grava->click();
        return form.result();
    });
    // Every statement that writes the title is counted: the save writes it once, moved date included.
    db.Exec(QStringLiteral("CREATE TEMP TABLE GRAVACOES_TITULO (N INTEGER);"
                           "CREATE TEMP TRIGGER CONTA_GRAVACAO_TITULO AFTER UPDATE ON KORVU_FIN.TITULO_RECEBER"
                           " BEGIN INSERT INTO GRAVACOES_TITULO VALUES (NEW.SEQUENCIAL_TITULO_RECEBER); END"));
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM temp.GRAVACOES_TITULO")), QStringLiteral("1"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DATA_VENCIMENTO || '|' || VALOR || '|' || DATA_CRIACAO FROM KORVU_FIN.TITULO_RECEBER"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
              QStringLiteral("2027-01-18|150.25|") + criacao);
    ASSERT_GE(linha(3610), 0);
    EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate(), QDate(2027, 1, 18));
    EXPECT_EQ(lista->Q_Titulo_Receber->UpdateStatus(), usUnmodified);
}

TEST_F(ReceberDetalhe, NovoTituloComEspecieDeCobrancaTravaOBancoEFixaMultaEMora)
{
    alterarTitulo("1");
    // The fine becomes an amount under METODO_C, the daily interest stays the species' rate.
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CALCULO_MORA = 'METODO_C', CALCULO_MULTA = 'METODO_C'"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        TQuery& t = *lista->Q_Titulo_Receber;
        EXPECT_EQ(t.State(), dsInsert);
        EXPECT_EQ(detalhe->Perfil, R::pfAberto);
        EXPECT_EQ(t.FieldByName(QStringLiteral("ORIGEM")).AsString(), QStringLiteral("D"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString(), QStringLiteral("P"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate(), QDate(2026, 12, 16));
        EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(), 1);
        digita(detalhe->DBEdit2, QStringLiteral("3603"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO_CEDENTE")).AsInteger(), 3603);  // the customer is the assignor
        digita(detalhe->DBEdit3, QStringLiteral("3102"));
        // An account typed first is no way around the species: the species clears it.
        digita(detalhe->DBEdit27, QStringLiteral("237"));
        digita(detalhe->DBEdit17, QStringLiteral("56789"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 2403);
        digita(detalhe->DBEdit8, QStringLiteral("2404"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(), 341);
        // The bank's own account comes with it.
        EXPECT_EQ(t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 3);
        EXPECT_FALSE(detalhe->DBEdit27->isEnabled());
        EXPECT_FALSE(detalhe->b_banco->isEnabled());
        EXPECT_FALSE(detalhe->b_conta_corrente->isEnabled());
        EXPECT_TRUE(detalhe->DBEdit17->isReadOnly());
        EXPECT_DOUBLE_EQ(detalhe->mora, 0.0333);
        EXPECT_DOUBLE_EQ(detalhe->multa, 2);
        digita(detalhe->DBEdit1, QStringLiteral("36170"));
        digita(detalhe->DuvuviDBDateTimeEdit2, QStringLiteral("15/02/2027"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate(), QDate(2027, 2, 15));
        digita(detalhe->DBEdit4, QStringLiteral("1000,00"));
        EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("MORA_DIARIA")).AsFloat(), 0.0333);
        EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("MULTA")).AsFloat(), 20);
        EXPECT_TRUE(detalhe->DBEdit5->isReadOnly());
        EXPECT_TRUE(detalhe->DBEdit6->isReadOnly());
        // Under "METODO_C" the fine is an amount and the daily interest a percentage.
        EXPECT_EQ(detalhe->lbMulta->text(), QStringLiteral("Multa (valor)"));
        EXPECT_EQ(detalhe->lbMoraDiaria->text(), QStringLiteral("Mora Diária (%)"));
        form.resize(1020, 700);
        QApplication::processEvents();
        fotoDetalhe(form, QStringLiteral("detalhe_novo_cobranca"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 3);
        EXPECT_EQ(t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), QStringLiteral("12345"));
        detalhe->B_Grava->click();
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CODIGO_BANCO || '|' || SEQUENCIAL_CONTA_CORRENTE || '|' || ID_ESPECIE_COBRANCA || '|' || VALOR || '|'"
                                       " || MULTA || '|' || ORIGEM || '|' || MANUAL || '|' || SITUACAO_APROVACAO || '|' || CODIGO_CLIENTE"
                                       " FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '36170'")),
              QStringLiteral("341|3|2404|1000|20|D|1|P|3603"));
    // The list's counter counts the new row with the others it shows.
    const int linhas = lista->view_TituloReceber->DataModel()->rowCount();
    EXPECT_EQ(lista->lbl_Navegador->text(), QStringLiteral("Registro %1 de %2").arg(lista->Q_Titulo_Receber->RecNo()).arg(linhas));
    EXPECT_GE(lista->lbl_Navegador->minimumWidth(), lista->lbl_Navegador->fontMetrics().horizontalAdvance(lista->lbl_Navegador->text()));
}

// A second window over a settlement: the clerk has 3610's detail open while another window
// settles the title by the bank for its whole value; his value of 1.100,00 is refused, the
// message names the title, its settlement and why, and the title keeps the value it was settled
// for.
TEST_F(ReceberDetalhe, ValorDeOutraJanelaSobreUmaLiquidacaoEhRecusado)
{
    alterarTitulo("1");
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        EXPECT_EQ(detalhe->DBEdit1->text(), QStringLiteral("36100/1"));
        // The other window: the settlement form's line of the title's 100,00, by the bank.
        LiquidacaoReceber::LimpaTrabalho();
        LiquidacaoReceber::TLinhaTrabalho l;
        l.titulo = 3610;
        l.tipoBaixa = 11;
        l.data = QDate(2026, 12, 16);
        l.valores.bruto = l.valores.liquido = Currency::FromCents(10000);
        LiquidacaoReceber::GravaLinhaTrabalho(l, 1);
        LiquidacaoReceber::TMovimentoRecebimento m;
        m.contaCorrente = 2404;
        m.data = QDate(2026, 12, 16);
        m.historico = 3701;
        m.especie = QStringLiteral("DEP");
        m.documento = QStringLiteral("DIVERSOS");
        LiquidacaoReceber::GravaMovimentoRecebimento(m, false);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DATA_BAIXA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
                  QStringLiteral("2026-12-16"));
        // This window still shows the title open, and its clerk changes the value.
        digita(detalhe->DBEdit4, QStringLiteral("1100,00"));
        detalhe->B_Grava->click();
        EXPECT_EQ(dialogs.Texts().join(u'|'),
                  QStringLiteral("Operação não permitida! O título 36100/1 está liquidado desde 16/12/2026 e não pode ter o valor ou os"
                                 " encargos alterados: de um título liquidado só se alteram as observações. Nada foi gravado."));
        form.resize(1020, 700);
        QApplication::processEvents();
        fotoDetalhe(form, QStringLiteral("detalhe_valor_sobre_liquidacao"));
        // Leaving, the clerk gives his change up.
        dialogs.Answer(mrNo);
        detalhe->B_Sair->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR || '|' || DATA_BAIXA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
              QStringLiteral("100|2026-12-16"));
}

// A new title of -50,00: "Grava" tells the clerk the value must be above zero and writes nothing.
TEST_F(ReceberDetalhe, NovoTituloDeValorNegativoNaoEhGravado)
{
    alterarTitulo("1");
    const QString titulos = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        digita(detalhe->DBEdit2, QStringLiteral("3603"));
        digita(detalhe->DBEdit3, QStringLiteral("3101"));
        digita(detalhe->DBEdit1, QStringLiteral("36171"));
        digita(detalhe->DuvuviDBDateTimeEdit2, QStringLiteral("15/02/2027"));
        digita(detalhe->DBEdit4, QStringLiteral("-50,00"));
        EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(-5000));
        detalhe->B_Grava->click();
        EXPECT_EQ(dialogs.Texts().join(u'|'),
                  QStringLiteral("Operação não permitida! O título 36171 não pode ter valor -50,00: o valor de um título a receber deve"
                                 " ser maior que zero. Nada foi gravado."));
        form.resize(1020, 700);
        QApplication::processEvents();
        fotoDetalhe(form, QStringLiteral("detalhe_novo_negativo"));
        dialogs.Answer(mrNo);
        detalhe->B_Sair->click();
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")), titulos);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '36171'")), QStringLiteral("0"));
}

// "Grava" on a new title left empty names the empty fields it cannot be stored without (the
// commitment and the value), before any rule about them; filled, it goes on to the rules.
TEST_F(ReceberDetalhe, NovoTituloVazioNomeiaOsCamposObrigatorios)
{
    alterarTitulo("1");
    const QString titulos = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        detalhe->B_Grava->click();
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Preencha os campos obrigatórios: Empenho, Valor.")});
        dialogs.Clear();
        digita(detalhe->DBEdit4, QStringLiteral("120,00"));
        detalhe->B_Grava->click();
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Preencha os campos obrigatórios: Empenho.")});
        form.resize(1020, 700);
        QApplication::processEvents();
        fotoDetalhe(form, QStringLiteral("detalhe_novo_campos_obrigatorios"));
        dialogs.Clear();
        dialogs.Answer(mrNo);
        detalhe->B_Sair->click();
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")), titulos);
}

// The detail fits a 1280x1024 screen whole, a title in reais and one in dollars (whose history
// shows the rate and the dollar values too): no control is left outside it.
TEST_F(ReceberDetalhe, CabeNumaTelaDe1280Por1024)
{
    lista->CheckBox3->setChecked(true);
    lista->B_PesquisaClick();
    for (const int chave : {3610, 3609}) {
        SCOPED_TRACE(chave);
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
            detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet2);
            QApplication::processEvents();
            EXPECT_EQ(detalhe->pCotacao->isVisibleTo(&form), chave == 3609);
            const QSize minimo = form.minimumSizeHint().expandedTo(form.minimumSize());
            EXPECT_LE(minimo.width(), 1280);
            EXPECT_LE(minimo.height(), 1024);
            if (chave == 3609) {
                form.resize(1280, 1024);
                QApplication::processEvents();
                fotoDetalhe(form, QStringLiteral("historico_dolar_1280"));
            }
            detalhe->B_Sair->click();
            return form.result();
        });
        duploClique(chave);
        EXPECT_EQ(driver.Pending(), 0);
    }
}

// A new title left with "Sair" as it opened asks nothing and stores nothing: the values it opens
// with (company, dates, ...) are not the clerk's. A value the clerk typed is, and is asked about.
TEST_F(ReceberDetalhe, NovoTituloNaoMexidoSaiSemPerguntar)
{
    alterarTitulo("1");
    const QString titulos = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        TQuery& t = *lista->Q_Titulo_Receber;
        EXPECT_EQ(t.State(), dsInsert);
        int preenchidos = 0;
        for (int i = 0; i < t.FieldCount(); ++i)
            preenchidos += t.Fields(i)->IsNull() ? 0 : 1;
        EXPECT_GT(preenchidos, 0);  // it opens with values of its own
        detalhe->B_Sair->click();
        EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_NE(lista->Q_Titulo_Receber->State(), dsInsert);
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        digita(detalhe->DBEdit4, QStringLiteral("120,00"));
        dialogs.Answer(mrNo);
        detalhe->B_Sair->click();
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER")), titulos);
}

TEST_F(ReceberDetalhe, ContaDigitadaComNumeroDeDuasContasAvisaEPesquisa)
{
    alterarTitulo("1");
    TF_PesquisaGlobal2 pesquisa;
    F_PesquisaGlobal2 = &pesquisa;
    struct TRestaura {
        ~TRestaura() { F_PesquisaGlobal2 = nullptr; }
    } restaura;
    for (bool escolhe : {false, true}) {
        SCOPED_TRACE(escolhe);
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
            TQuery& t = *lista->Q_Titulo_Receber;
            // 3610 is of the "Caixa" species: its bank can be changed.
            digita(detalhe->DBEdit8, QStringLiteral("2501"));
            digita(detalhe->DBEdit27, QStringLiteral("341"));
            digita(detalhe->DBEdit17, QStringLiteral("12345"));
            EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Existem várias contas correntes com o número informado..\r"
                                                          " Informe a conta corrente desejada na pesquisa a seguir!"));
            EXPECT_EQ(dialogs.Last().Type, mtWarning);
            if (escolhe) {
                EXPECT_EQ(t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 2404);
                EXPECT_EQ(t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), QStringLiteral("12345"));
            } else {
                EXPECT_TRUE(t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).IsNull());
                EXPECT_TRUE(t.FieldByName(QStringLiteral("NUMERO_CONTA")).IsNull());
                EXPECT_TRUE(t.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).IsNull());
            }
            t.Cancel();
            detalhe->B_Sair->click();
            return form.result();
        });
        driver.Expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& d) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(d);
            EXPECT_EQ(p.Query->RecordCount(), 3);  // the bank's accounts with an agency
            if (escolhe) {
                EXPECT_TRUE(p.Query->Locate(QStringLiteral("Chave"), 2404));
                fotoDetalhe(d, QStringLiteral("pesquisa_conta"));
                p.B_OK->click();
            } else {
                p.B_Cancela->click();
            }
            return d.result();
        });
        duploClique(3610);
        EXPECT_EQ(driver.Pending(), 0);
    }
}


// Accounts kept per company (UTILIZA_EMPRESA_LOCAL 1): the account search offers only the
// accounts of the title's originating company, not every account of the bank.
TEST_F(ReceberDetalhe, PesquisaDeContaSoDaEmpresaLocalDoTitulo)
{
    alterarTitulo("1");
    const QString local = db.Scalar(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
    ASSERT_FALSE(local.isEmpty());
    // Of the bank's three accounts with an agency, 2404 belongs to the title's company; the others
    // to a company that is no branch of it.
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET UTILIZA_EMPRESA_LOCAL = 1;"
                           "UPDATE KORVU_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = %1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2404;"
                           "UPDATE KORVU_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 99 WHERE SEQUENCIAL_CONTA_CORRENTE <> 2404"
                           " AND SEQUENCIAL_AGENCIA IN (SELECT SEQUENCIAL_AGENCIA FROM KORVU_FIN.AGENCIA WHERE CODIGO_BANCO = 341)")
                .arg(local));
    TF_PesquisaGlobal2 pesquisa;
    F_PesquisaGlobal2 = &pesquisa;
    struct TRestaura {
        ~TRestaura() { F_PesquisaGlobal2 = nullptr; }
    } restaura;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        digita(detalhe->DBEdit8, QStringLiteral("2501"));
        digita(detalhe->DBEdit27, QStringLiteral("341"));
        ScopedFormDriver busca;
        busca.Expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& d) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(d);
            EXPECT_EQ(p.Query->RecordCount(), 1);
            EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Chave")).AsInteger(), 2404);
            EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Empresa")).AsString(), local);
            p.B_Cancela->click();
            return d.result();
        });
        detalhe->b_conta_corrente->click();
        EXPECT_EQ(busca.Pending(), 0);
        lista->Q_Titulo_Receber->Cancel();
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);
}


// The settlement history of a title settled through a bank, by a pre-dated cheque and by
// conversion into new titles: one row each, with its amounts, and the total received on every
// row; a picture of every tab.
TEST_F(ReceberDetalhe, HistoricoComBancoChequeEConversaoEAsAbas)
{
    alterarTitulo("1");
    db.Exec(QStringLiteral(
        "INSERT INTO KORVU_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA,"
        " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, DATA) VALUES (9601, 2401, 1, 'DEP', '4711', 'Supermercado Vale Verde', 1010, '2026-12-01');"
        "INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
        " VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, USUARIO) VALUES (9601, 3604, 11, 1000, 1010, 12.5, 0, 2.5, 0,"
        " '2026-12-01', 'KORVU');"
        "INSERT INTO KORVU_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, NUMERO_CHEQUE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA,"
        " DATA_VENCIMENTO, VALOR) VALUES (9602, 1, '000123', 237, 1, '0076543', '2027-01-10', 500);"
        "INSERT INTO KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA,"
        " VALOR_BRUTO, VALOR_LIQUIDO, USUARIO) VALUES (9603, 3604, 13, '2026-12-05', 500, 500, 'KORVU');"
        "INSERT INTO KORVU_FIN.LINK_RECEBIMENTO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (9603, 9602);"
        "INSERT INTO KORVU_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
        " VALOR_LIQUIDO, DATA, USUARIO) VALUES (9604, 3604, 14, 700, 700, '2026-12-10', 'KORVU');"
        "INSERT INTO KORVU_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA, COMENTARIO,"
        " USUARIO) VALUES (9605, 3604, '2026-12-11 09:30:00', 'Cliente pediu segunda via do boleto.', 'FINANCEIRO');"
        // The settlement transactions: the bank one by the title and its kind, the cheque by its row;
        // an older bank transaction of the title gives way to the latest.
        "INSERT INTO KORVU_FIN.TRANSACAO_TIPO_BAIXA VALUES (70, 'B', 'Liquidação bancária antiga'), (71, 'B', 'Liquidação bancária'),"
        " (72, 'C', 'Cheque pré-datado');"
        "INSERT INTO KORVU_FIN.TRANSACAO_BAIXAS_EFETUADAS VALUES (9606, 70, 3604, NULL, '2026-11-20'), (9607, 71, 3604, NULL, '2026-12-01'),"
        " (9608, 72, NULL, 9603, '2026-12-05');"
        // The invoice settlement converted 3604 into 3605 and 3606, moving the agent's commission;
        // an earlier conversion whose type keeps the commission moved none to 3607.
        "UPDATE KORVU_FIN.TIPO_BAIXA SET GERAR_ESTORNO_COMISSAO = 2 WHERE CODIGO_TIPO_BAIXA = 14;"
        "INSERT INTO KORVU_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE, CODIGO_TIPO_BAIXA)"
        " VALUES (9609, '2026-12-10', 3603, 14), (9610, '2026-11-10', 3603, 12);"
        "INSERT INTO KORVU_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM,"
        " SEQUENCIAL_TITULO_DESTINO) VALUES (9611, 9609, 3604, 3605), (9612, 9609, 3604, 3606), (9613, 9610, 3604, 3607)"));
    lista->CheckBox3->setChecked(true);
    lista->B_PesquisaClick();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        form.resize(1020, 700);
        // An invoiced title with settlements is never split: "Gerar Parcelas" is off.
        EXPECT_FALSE(detalhe->b_parcela->isEnabled());
        TQuery& b = *detalhe->Q_Baixa;
        EXPECT_EQ(b.RecordCount(), 3);
        struct TLinha {
            const char* especie;
            const char* documento;
            double valor, acrescimos, descontos, liquido;
            const char* transacao;
        } esperadas[] = {{"DEP", "4711", 1000, 12.5, 2.5, 1010, "71"}, {"PRE", "000123", 500, 0, 0, 500, "72"},
                         {"FAT", "36030/1", 700, 0, 0, 700, ""}};
        int r = 0;
        for (b.First(); !b.Eof(); b.Next(), ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(b.FieldByName(QStringLiteral("ESPECIE")).AsString(), QString::fromLatin1(esperadas[r].especie));
            EXPECT_EQ(b.FieldByName(QStringLiteral("DOCUMENTO")).AsString(), QString::fromLatin1(esperadas[r].documento));
            EXPECT_EQ(b.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromDouble(esperadas[r].valor));
            EXPECT_EQ(b.FieldByName(QStringLiteral("ACRESCIMOS")).AsCurrency(), Currency::FromDouble(esperadas[r].acrescimos));
            EXPECT_EQ(b.FieldByName(QStringLiteral("DESCONTOS")).AsCurrency(), Currency::FromDouble(esperadas[r].descontos));
            EXPECT_EQ(b.FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsCurrency(), Currency::FromDouble(esperadas[r].liquido));
            EXPECT_EQ(b.FieldByName(QStringLiteral("VALOR_RECEBIDO")).AsCurrency(), Currency::FromCents(221000));
            EXPECT_EQ(b.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("Aprovação"));
            // Bank and cheque rows without an index of their own show the title's currency.
            EXPECT_EQ(b.FieldByName(QStringLiteral("CIFRA")).AsString(), QStringLiteral("R$"));
            EXPECT_EQ(b.FieldByName(QStringLiteral("ID_TRANSACAO_LIQUIDACAO")).AsString(), QString::fromLatin1(esperadas[r].transacao));
        }
        b.First();
        EXPECT_EQ(b.FieldByName(QStringLiteral("BANCO")).AsInteger(), 1);
        EXPECT_EQ(b.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("12345"));
        EXPECT_EQ(detalhe->DBTextLiquidadoN->text(), QStringLiteral("2.210,00"));
        // A title with settlements keeps its currency.
        EXPECT_FALSE(detalhe->DBEdit13->isEnabled());
        // The amounts stand whole in the tab, "Valor Líquido" too.
        detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet2);
        QApplication::processEvents();
        for (int c = 0; c < detalhe->DBGrid1->model()->columnCount(); ++c) {
            if (detalhe->DBGrid1->ColumnFieldName(c) == u"VALOR_LIQUIDO") {
                EXPECT_LE(detalhe->DBGrid1->columnViewportPosition(c) + detalhe->DBGrid1->columnWidth(c), detalhe->DBGrid1->viewport()->width());
            }
        }
        const struct {
            QWidget* aba;
            const char* foto;
        } abas[] = {{detalhe->TabSheet1, "aba_documento"}, {detalhe->TabSheet5, "aba_instrucoes"}, {detalhe->TabBoleto, "aba_boleto"},
                    {detalhe->TabSheet2, "aba_historico_recebimento"}, {detalhe->TabConversao, "aba_conversao"},
                    {detalhe->TabSerasa, "aba_serasa"}, {detalhe->TabSheet3, "aba_observacoes"}, {detalhe->TabSheet6, "aba_comentarios"},
                    {detalhe->TabSheet8, "aba_comissao"}, {detalhe->TabSheet9, "aba_cancelamento_baixa"}};
        for (const auto& a : abas) {
            detalhe->PageControl1->setCurrentWidget(a.aba);
            QApplication::processEvents();
            fotoDetalhe(form, QString::fromLatin1(a.foto));
        }
        EXPECT_EQ(detalhe->Q_Comentario->RecordCount(), 1);
        // The conversions of 3604: it is their origin, the last one's destinations are listed.
        detalhe->PageControl1->setCurrentWidget(detalhe->TabConversao);
        EXPECT_EQ(detalhe->Q_Origem->RecordCount(), 1);
        EXPECT_EQ(detalhe->Q_Destino->RecordCount(), 1);
        detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet8);
        EXPECT_FALSE(detalhe->Pnl_ComissaoConversao->isHidden());
        EXPECT_EQ(detalhe->Lbl_TituloConversao->text(), QStringLiteral("36050, chave 3605\n36060, chave 3606\n"));
        // A title click on "Valor Líquido" sorts the history by it: 500,00, 700,00, 1.010,00.
        detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet2);
        int coluna = -1;
        for (int c = 0; c < detalhe->DBGrid1->Model()->columnCount(); ++c)
            if (detalhe->DBGrid1->ColumnFieldName(c) == u"VALOR_LIQUIDO")
                coluna = c;
        EXPECT_GE(coluna, 0);
        emit detalhe->DBGrid1->TitleClick(coluna);
        QStringList especies;
        for (b.First(); !b.Eof(); b.Next())
            especies << b.FieldByName(QStringLiteral("ESPECIE")).AsString();
        EXPECT_EQ(especies.join(u','), QStringLiteral("PRE,FAT,DEP"));
        EXPECT_EQ(lista->Q_Titulo_Receber->State(), dsBrowse);
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3604);
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
}

// The tabs that only show what other programs wrote, on 3601 (bordero 3601, collected in the Itaú
// portfolio 109): the bordero's bank terms, an instruction sent in a remittance and answered in a
// return with its visas and approval, a Serasa/PEFIN boleto item grouping 3601 and 3602, the
// agent's commission and a cancelled settlement. The amounts of the bordero add up:
// 3.700,00 gross - 55,50 interest - 8,40 fee - 12,00 registration - 3,10 other = 3.621,00.
TEST_F(ReceberDetalhe, AbasDeNegociacaoInstrucaoEnviadaSerasaComissaoECancelamento)
{
    alterarTitulo("1");
    db.Exec(QStringLiteral(
        "UPDATE KORVU.CONFIG_KORVU SET CONTROLA_LUCRO_PERDA = 1;"
        "UPDATE KORVU_FIN.BORDERO SET CODIGO_BANCO = 341, SEQUENCIAL_AGENCIA = 2404, SEQUENCIAL_CONTA_CORRENTE = 2404, TAXA = 1.5,"
        " CUSTO_REGISTRO = 12, VALOR_BRUTO = 3700, VALOR_JUROS = 55.5, VALOR_TARIFA = 8.4, OUTRAS_TAXAS = 3.1, VALOR_LIQUIDO = 3621,"
        " CODIGO_REPRESENTANTE = 3601 WHERE SEQUENCIAL_BORDERO = 3601;"
        "UPDATE KORVU_FIN.CARTEIRA SET DESCRICAO = 'Simples com registro' WHERE CODIGO_CARTEIRA = '109';"
        "INSERT INTO KORVU_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA)"
        " VALUES (9811, 57, 1, 2404, '2026-12-02');"
        "INSERT INTO KORVU_FIN.RETORNO (SEQUENCIAL_RETORNO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA) VALUES (9812, 1, 2404, '2026-12-03');"
        "INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO, DATA, DATA_CRIACAO,"
        " USUARIO_CRIACAO, SEQUENCIAL_REMESSA, SEQUENCIAL_RETORNO, SITUACAO_APROVACAO) VALUES"
        " (9801, 3601, 9, '2026-12-01 16:20:00', '2026-12-01 16:20:00', 'FINANCEIRO', 9811, 9812, 'A'),"
        " (9802, 3601, 10, '2026-12-04 11:00:00', '2026-12-04 11:00:00', 'KORVU', NULL, NULL, NULL);"
        // The instruction's visas (the latest counts) and its approval; rows of no payable.
        "INSERT INTO KORVU_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_INSTRUCAO_RECEBER, TIPO,"
        " USUARIO, DATA) VALUES (9803, 0, 9801, 'V', 'COBRANCA', '2026-12-01 17:00:00'), (9804, 0, 9801, 'V', 'GERENTE', '2026-12-02 08:15:09'),"
        " (9805, 0, 9801, 'A', 'DIRETOR', '2026-12-02 09:30:00');"
        "INSERT INTO KORVU_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, DATA_FECHAMENTO, USUARIO_FECHAMENTO, NUMERO_REMESSA)"
        " VALUES (9821, 1, '2026-12-05', 'COBRANCA', 12);"
        "INSERT INTO KORVU_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, CODIGO_EMPRESA, DATA_EMISSAO,"
        " DATA_VENCIMENTO, VALOR_BOLETO, NUMERO_TITULO, NUMERO_TITULO_BANCO) VALUES"
        " (9822, 9821, 'B', 1, '2026-12-05', '2026-12-15', 3700, 'PEFIN-9822', '00098221'),"
        " (9823, 9821, 'I', 1, '2026-12-05', NULL, NULL, NULL, NULL);"
        "INSERT INTO KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO VALUES (9824, 9822, 3601), (9825, 9822, 3602), (9826, 9823, 3601), (9827, 9823, 3603);"
        "INSERT INTO KORVU_FIN.ESPECIE_COMISSAO (CODIGO_ESPECIE_COMISSAO, DESCRICAO) VALUES (1, 'Comissão sobre faturamento');"
        "INSERT INTO KORVU_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER, CODIGO_REPRESENTANTE,"
        " DATA_CRIACAO, DATA_LIBERACAO, STATUS, CODIGO_ESPECIE_COMISSAO, DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, TIPO_COMISSAO, OPERACAO)"
        " VALUES (9831, 1, 3601, 3601, '2026-11-05', '2026-11-30', 'L', 1, '36010/1', 1850, 5, 92.5, 'C', 'Faturamento'),"
        " (9832, 1, 3602, 3601, '2026-11-05', NULL, 'A', 1, '36010/2', 1850, 5, 92.5, 'C', 'Faturamento');"
        // A cancelled settlement of 3601, and one of the payable with the same key, which is not this title's.
        "INSERT INTO KORVU_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO_LIQUIDA, TIPO, ID_DOCUMENTO, DATA_CANCELAMENTO,"
        " DATA_LIQUIDACAO, USUARIO, VALOR) VALUES (9841, 'R', 3601, '2026-12-09 10:45:00', '2026-12-08', 'FINANCEIRO', 1850),"
        " (9842, 'P', 3601, '2026-12-09 11:00:00', '2026-12-08', 'KORVU', 99)"));
    lista->B_PesquisaClick();
    ScopedFormDriver driver;
    // The checks stop at the first missing row; the form is left in any case.
    const auto confere = [&](QDialog& form) {
        form.resize(1020, 700);
        QTabWidget& abas = *detalhe->PageControl1;
        const auto foto = [&](QWidget* aba, const char* nome) {
            abas.setCurrentWidget(aba);
            QApplication::processEvents();
            fotoDetalhe(form, QString::fromLatin1(nome));
        };
        const auto texto = [&](const char* campo) {
            auto* l = detalhe->findChild<QLabel*>(QStringLiteral("DBText") + QString::fromLatin1(campo));
            return l ? l->text() : QStringLiteral("<sem campo>");
        };
        // "Negociação": shown for the title's bordero, sold to the bank.
        ASSERT_TRUE(abas.isTabVisible(abas.indexOf(detalhe->TabSheet4)));
        foto(detalhe->TabSheet4, "aba_negociacao");
        EXPECT_TRUE(detalhe->rbBanco->isChecked());
        EXPECT_FALSE(detalhe->rbFactoring->isChecked());
        EXPECT_EQ(texto("NOME_BANCO"), QStringLiteral("341 Itaú Unibanco S.A."));
        EXPECT_EQ(texto("CONTA_CORRENTE"), QStringLiteral("Agência: 0057 Korvu Demonstração Indústria e Comércio Ltda"));
        EXPECT_EQ(texto("CARTEIRA"), QStringLiteral("109 Simples com registro"));
        EXPECT_EQ(texto("QTD_TITULOS"), QStringLiteral("2"));
        EXPECT_EQ(texto("VALOR_BRUTO"), QStringLiteral("3.700,00"));
        EXPECT_EQ(texto("VALOR_JUROS"), QStringLiteral("55,50"));
        EXPECT_EQ(texto("VALOR_TAXA_BANCO"), QStringLiteral("0,00"));
        EXPECT_EQ(texto("RECOMPRA"), QStringLiteral("0,00"));
        EXPECT_EQ(texto("VALOR_LIQUIDO"), QStringLiteral("3.621,00"));
        EXPECT_FALSE(detalhe->findChild<QWidget*>(QStringLiteral("PanelDadosBordero"))->isEnabled());

        // "Instruções": the sent one shows its remittance, return, visa and approval, and cannot be deleted.
        TQuery& i = *detalhe->Q_Instrucao;
        ASSERT_EQ(i.RecordCount(), 2);
        i.First();
        EXPECT_EQ(i.FieldByName(QStringLiteral("NUMERO_REMESSA")).AsString(), QStringLiteral("57"));
        EXPECT_EQ(i.FieldByName(QStringLiteral("DATA_REMESSA")).AsDate(), QDate(2026, 12, 2));
        EXPECT_EQ(i.FieldByName(QStringLiteral("DATA_RETORNO")).AsDate(), QDate(2026, 12, 3));
        EXPECT_EQ(i.FieldByName(QStringLiteral("USUARIO_VISTO")).AsString(), QStringLiteral("GERENTE"));
        EXPECT_EQ(i.FieldByName(QStringLiteral("DATA_VISTO")).AsString(), QStringLiteral("02/12/2026 08:15:09"));
        EXPECT_EQ(i.FieldByName(QStringLiteral("USUARIO_APROVACAO")).AsString(), QStringLiteral("DIRETOR"));
        EXPECT_EQ(i.FieldByName(QStringLiteral("DATA_APROVACAO")).AsString(), QStringLiteral("02/12/2026 09:30:00"));
        foto(detalhe->TabSheet5, "aba_instrucoes_remessa");
        EXPECT_FALSE(detalhe->b_del_instrucao->isEnabled());
        i.Next();
        EXPECT_TRUE(i.FieldByName(QStringLiteral("USUARIO_VISTO")).IsNull());
        EXPECT_TRUE(detalhe->b_del_instrucao->isEnabled());

        // "Serasa/PEFIN": the boleto item groups 3601 and 3602; the other item's titles stay out.
        foto(detalhe->TabSerasa, "aba_serasa_lote");
        TQuery& o = *detalhe->Q_OrigemSerasa;
        ASSERT_EQ(o.RecordCount(), 2);
        o.First();
        EXPECT_EQ(o.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger(), 3601);
        o.Next();
        EXPECT_EQ(o.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger(), 3602);
        TQuery& bs = *detalhe->Q_BoletoSerasa;
        ASSERT_EQ(bs.RecordCount(), 1);
        EXPECT_EQ(bs.FieldByName(QStringLiteral("VALOR_BOLETO")).DisplayText(), QStringLiteral("3.700,00"));
        EXPECT_EQ(bs.FieldByName(QStringLiteral("NUMERO_REMESSA")).AsInteger(), 12);
        EXPECT_TRUE(detalhe->btnVisualizaBoletoSerasa->isEnabled());

        // "Comissão": this title's row of the agent's account only.
        foto(detalhe->TabSheet8, "aba_comissao_agente");
        TQuery& c = *detalhe->Q_Comissao;
        ASSERT_EQ(c.RecordCount(), 1);
        EXPECT_EQ(c.FieldByName(QStringLiteral("Razão Social")).AsString(), QStringLiteral("Marcos Vinícius Teixeira Representações Ltda"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("Comissão")).DisplayText(), QStringLiteral("92,50"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("Status")).AsString(), QStringLiteral("Liberado"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("Descrição Tipo Comissão")).AsString(), QStringLiteral("Crédito"));

        // "Hist. Cancelamento Baixa": the receivable's cancellation, not the payable's.
        foto(detalhe->TabSheet9, "aba_cancelamento_baixa_linha");
        TQuery& h = *detalhe->Q_HistCancelamentoBaixa;
        ASSERT_EQ(h.RecordCount(), 1);
        EXPECT_EQ(h.FieldByName(QStringLiteral("Usuário")).AsString(), QStringLiteral("FINANCEIRO"));
        EXPECT_EQ(h.FieldByName(QStringLiteral("Valor")).DisplayText(), QStringLiteral("1.850,00"));
        EXPECT_EQ(h.FieldByName(QStringLiteral("Baixa")).AsDate(), QDate(2026, 12, 8));

        ASSERT_TRUE(abas.isTabVisible(abas.indexOf(detalhe->TabSheet7)));
        foto(detalhe->TabSheet7, "aba_lucros_perdas");
        EXPECT_EQ(lista->Q_Titulo_Receber->State(), dsBrowse);
    };
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        confere(form);
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3601);
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
}

// A bordero sold to a factoring company checks "Factoring"; one of an affiliated company neither;
// a title outside every known portfolio has no "Negociação" tab.
TEST_F(ReceberDetalhe, NegociacaoComFactoringColigadaOuForaDaCarteira)
{
    alterarTitulo("1");
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.FACTORING VALUES (7, 'Fomento Mercantil Paraná Ltda', '22333444000190')"));
    struct TCaso {
        const char* nome;
        const char* sql;
        bool visivel, banco, factoring;
        const char* factoringTexto;
    } casos[] = {
        {"factoring", "UPDATE KORVU_FIN.BORDERO SET CODIGO_BANCO = NULL, CODIGO_FACTORING = 7, CODIGO_EMPRESA_COLIGADA = NULL", true, false, true,
         "7 Fomento Mercantil Paraná Ltda"},
        {"coligada", "UPDATE KORVU_FIN.BORDERO SET CODIGO_BANCO = 341, CODIGO_FACTORING = 7, CODIGO_EMPRESA_COLIGADA = 4", true, false, false,
         "7 Fomento Mercantil Paraná Ltda"},
        {"fora da carteira", "UPDATE KORVU_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '999' WHERE ID_ESPECIE_COBRANCA = 2404", false, false,
         false, ""},
    };
    for (const TCaso& k : casos) {
        SCOPED_TRACE(k.nome);
        db.Exec(QString::fromUtf8(k.sql));
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
            QTabWidget& abas = *detalhe->PageControl1;
            EXPECT_EQ(abas.isTabVisible(abas.indexOf(detalhe->TabSheet4)), k.visivel);
            EXPECT_EQ(detalhe->rbBanco->isChecked(), k.banco);
            EXPECT_EQ(detalhe->rbFactoring->isChecked(), k.factoring);
            if (k.visivel) {
                EXPECT_EQ(detalhe->findChild<QLabel*>(QStringLiteral("DBTextFACTORING"))->text(), QString::fromUtf8(k.factoringTexto));
                if (k.factoring) {
                    form.resize(1020, 700);
                    abas.setCurrentWidget(detalhe->TabSheet4);
                    QApplication::processEvents();
                    fotoDetalhe(form, QStringLiteral("aba_negociacao_factoring"));
                }
            }
            detalhe->B_Sair->click();
            return form.result();
        });
        duploClique(3601);
        EXPECT_EQ(driver.Pending(), 0);
    }
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
}

// The instructions of a title: one of type "I" is refused, one the user has no permission for
// is refused inside the save even when the code was not left through its edit, a discount
// instruction ("T") is stored and then locks the discount.
TEST_F(ReceberDetalhe, InstrucoesRecusadasETravaDoDesconto)
{
    alterarTitulo("1");
    db.Exec(QStringLiteral(
        "INSERT INTO KORVU_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, TIPO_MODIFICACAO,"
        " VISIVEL_TITULO_RECEBER, COMPLEMENTO, GERA_REMESSA, RETIRADA_BANCO) VALUES"
        " (40, 'Alteração de espécie', 'I', NULL, NULL, 1, 0, 1, 0), (41, 'Concessão de desconto', 'T', NULL, NULL, 1, 0, 1, 0);"
        "INSERT INTO KORVU_FIN.PERMISSAO_INSTRUCAO_COBRANCA VALUES ('*', 40), ('*', 41)"));
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* instrucao = detalhe->F_Titulo_Receber_Novo_Detalhe_Instrucao;
    const auto escolhe = [&](int codigo) {
        TQuery& i = *detalhe->Q_Instrucao;
        i.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetAsInteger(codigo);
        instrucao->DBEdit1->DataToText();
        instrucao->DBEdit1Exit();
    };
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        EXPECT_TRUE(detalhe->DBEdit7->isEnabled());
        detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet5);
        detalhe->b_add_instrucao->click();  // type "I": refused, the child stays open
        detalhe->b_add_instrucao->click();  // 31 without permission for FINANCEIRO
        detalhe->b_add_instrucao->click();  // "T": stored
        EXPECT_EQ(detalhe->Q_Instrucao->RecordCount(), 1);
        EXPECT_FALSE(detalhe->DBEdit7->isEnabled());
        EXPECT_FALSE(detalhe->DBDateEdit4->isEnabled());
        QApplication::processEvents();
        fotoDetalhe(form, QStringLiteral("aba_instrucoes_desconto"));
        detalhe->B_Sair->click();
        return form.result();
    });
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](QDialog& form) {
        escolhe(40);
        instrucao->B_Grava->click();
        EXPECT_EQ(dialogs.Last().Caption, QStringLiteral(".:: Atenção ::."));
        EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança")));
        EXPECT_TRUE(form.isVisible());
        instrucao->B_Sair->click();
        return form.result();
    });
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](QDialog& form) {
        // The code checked by its edit as KORVU, the save made as FINANCEIRO: the save checks again.
        escolhe(31);
        suitedb::Session(db.Handle()).usuario = QStringLiteral("FINANCEIRO");
        instrucao->B_Grava->click();
        suitedb::Session(db.Handle()).usuario = QStringLiteral("KORVU");
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Operação não permitida! Usuário: \"FINANCEIRO\", não tem permissão na instrução de cobrança:"
                                                      " \"Alteração de outros dados\".  Por favor, verifique"));
        instrucao->B_Sair->click();
        return form.result();
    });
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](QDialog& form) {
        escolhe(41);
        instrucao->B_Grava->click();
        return form.result();
    });
    dialogs.Answer(mrNo).Answer(mrNo);  // the two refused instructions: nothing to keep on leaving
    try {
        duploClique(3610);
    } catch (...) {
        ADD_FAILURE() << dialogs.Texts().join(u'|').toStdString();
    }
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CODIGO_INSTRUCAO || '|' || USUARIO_CRIACAO) FROM KORVU_FIN.INSTRUCAO_TITULO"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
              QStringLiteral("41|KORVU"));
}

// The summary of "Histórico Recebimento" on every title the list shows: each figure is what it
// says it sums, and Original = Liquidado - Acréscimos + Descontos/Abatimentos + Em Aberto, for a
// title in dollars with the exchange variation. By hand, from the demo's rows: 36070 (1.000,00,
// 400,00 received in cash) 400,00 settled and 600,00 open; 36080 (150,00 cancelled, nothing
// received) 150,00 written off with the discounts; 36130 (1.290,00 received as 1.291,29 with
// 1,29 of interest) 1.291,29 net and 1,29 of increases; 36090 (US$ 5.000,00 at the rate
// of 5,4321) 27.160,50 original, all of it still open at the day's rate.
TEST_F(ReceberDetalhe, ResumoDoHistoricoSomaOOriginalEmCadaTitulo)
{
    struct TResumo {
        QString numero;
        Currency original, liquidado, acrescimos, descontos, variacao, aberto;
        bool variacaoVisivel = false;
    };
    // Open, settled and overdue: every title of the clerk's companies.
    lista->CheckBox1->setChecked(true);
    lista->CheckBox2->setChecked(true);
    lista->CheckBox3->setChecked(true);
    lista->B_PesquisaClick();
    QList<qint64> chaves;
    for (int r = 1; r <= lista->Q_Titulo_Receber->RecordCount(); ++r) {
        lista->Q_Titulo_Receber->SetRecNo(r);
        chaves << lista->Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE")).AsInteger();
    }
    ASSERT_FALSE(chaves.isEmpty());
    QMap<qint64, TResumo> resumos;
    const auto valor = [](QLabel* l) { return Currency::Parse(l->text()); };
    for (const qint64 chave : chaves) {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
            TResumo r;
            r.numero = detalhe->DBEdit1->text();
            r.original = valor(detalhe->DBTextOriginal);
            r.liquidado = valor(detalhe->DBTextLiquidadoN);
            r.acrescimos = valor(detalhe->DBTextAcrescimos);
            r.descontos = valor(detalhe->DBTextDescontos);
            r.variacao = valor(detalhe->DBTextVariacao);
            r.aberto = valor(detalhe->DBTextEmAberto);
            r.variacaoVisivel = !detalhe->DBTextVariacao->isHidden();
            if (chave == 3607) {
                detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet2);
                form.resize(1180, 700);
                QApplication::processEvents();
                fotoDetalhe(form, QStringLiteral("historico_recebimento_resumo"));
            }
            resumos.insert(chave, r);
            detalhe->B_Sair->click();
            return form.result();
        });
        duploClique(int(chave));
        EXPECT_EQ(driver.Pending(), 0) << chave;
    }
    for (auto it = resumos.cbegin(); it != resumos.cend(); ++it) {
        const TResumo& r = it.value();
        SCOPED_TRACE(r.numero.toStdString());
        EXPECT_EQ(r.original, r.liquidado - r.acrescimos + r.descontos + r.variacao + r.aberto);
        if (!r.variacaoVisivel) {
            EXPECT_EQ(r.variacao, Currency());
        }
    }
    const auto confere = [&](qint64 chave, const char* original, const char* liquidado, const char* acrescimos, const char* descontos,
                             const char* aberto) {
        ASSERT_TRUE(resumos.contains(chave)) << chave;
        const TResumo& r = resumos[chave];
        EXPECT_EQ(r.original, Currency::Parse(QString::fromLatin1(original))) << chave;
        EXPECT_EQ(r.liquidado, Currency::Parse(QString::fromLatin1(liquidado))) << chave;
        EXPECT_EQ(r.acrescimos, Currency::Parse(QString::fromLatin1(acrescimos))) << chave;
        EXPECT_EQ(r.descontos, Currency::Parse(QString::fromLatin1(descontos))) << chave;
        EXPECT_EQ(r.aberto, Currency::Parse(QString::fromLatin1(aberto))) << chave;
    };
    confere(3607, "1000.00", "400.00", "0", "0", "600.00");
    confere(3608, "150.00", "0", "0", "150.00", "0");
    confere(3613, "1290.00", "1291.29", "1.29", "0", "0");
    // The dollar title: the whole of it open at the day's rate, the difference the variation.
    ASSERT_TRUE(resumos.contains(3609));
    const TResumo& dolar = resumos[3609];
    EXPECT_TRUE(dolar.variacaoVisivel);
    EXPECT_EQ(dolar.original, Currency::Parse(QStringLiteral("27160.50")));
    EXPECT_EQ(dolar.liquidado, Currency());
    // The dollar's latest rate up to the day, as the demo's rate table holds it.
    const Currency taxaHoje = Currency::Parse(db.Scalar(QStringLiteral(
        "SELECT VALOR FROM KORVU_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2 AND SUBSTR(DATA, 1, 10) <= '2026-12-16' ORDER BY DATA DESC LIMIT 1")));
    EXPECT_EQ(dolar.aberto, (Currency::Parse(QStringLiteral("5000")) * taxaHoje).RoundTo(2));
    EXPECT_EQ(dolar.variacao, Currency::Parse(QStringLiteral("27160.50")) - dolar.aberto);
}

// A value instruction ("Concessão de abatimento", complement "V") given from the title: the
// complement is open to the clerk, and checked as money before the save: 1,005 is no amount of
// cents and -5,00 is negative, both refused with the form open; 1.250,00 is stored as the list's
// instruction form stores a value, 1250,00.
TEST_F(ReceberDetalhe, InstrucaoDeValorTomaOComplementoEmDinheiro)
{
    alterarTitulo("1");
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* instrucao = detalhe->F_Titulo_Receber_Novo_Detalhe_Instrucao;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet5);
        detalhe->b_add_instrucao->click();
        EXPECT_EQ(detalhe->Q_Instrucao->RecordCount(), 1);
        detalhe->B_Sair->click();
        return form.result();
    });
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](QDialog& form) {
        detalhe->Q_Instrucao->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetAsInteger(4);
        instrucao->DBEdit1->DataToText();
        instrucao->DBEdit1Exit();
        EXPECT_TRUE(instrucao->DBEdit4->isEnabled());
        EXPECT_FALSE(instrucao->DBEdit4->isReadOnly());
        EXPECT_EQ(instrucao->DBEdit4->text(), QString());  // no locked "."
        for (const auto& [texto, recusa] : {std::pair{"1,005", "Valor inválido. Por favor, verifique!"},
                                            std::pair{"-5,00", "Não são permitidos valores negativos!"},
                                            std::pair{"abc", "Valor inválido. Por favor, verifique!"}}) {
            digita(instrucao->DBEdit4, QString::fromUtf8(texto));
            instrucao->B_Grava->click();
            EXPECT_EQ(dialogs.Last().Text, QString::fromUtf8(recusa)) << texto;
            EXPECT_TRUE(form.isVisible()) << texto;
        }
        digita(instrucao->DBEdit4, QStringLiteral("1.250,00"));
        instrucao->B_Grava->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CODIGO_INSTRUCAO || '|' || COMPLEMENTO) FROM KORVU_FIN.INSTRUCAO_TITULO"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
              QStringLiteral("4|1250,00"));
}

// Comments: only the author changes one; observations: a row without a value is dropped.
TEST_F(ReceberDetalhe, ComentarioDoAutorEObservacaoVaziaDescartada)
{
    alterarTitulo("1");
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER,"
                           " DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (9701, 3610, '2026-12-11 09:30:00', 'Ligar amanhã.', 'FINANCEIRO')"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet6);
        EXPECT_EQ(detalhe->Q_Comentario->RecordCount(), 1);
        detalhe->b_Mod_Comentario->click();
        EXPECT_EQ(dialogs.Last().Caption, QStringLiteral("Mensagem do Sistema"));
        EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"));
        detalhe->b_add_adiciona->click();
        EXPECT_EQ(detalhe->Q_Comentario->RecordCount(), 2);
        detalhe->Q_Comentario->First();  // newest first: KORVU's
        detalhe->b_Mod_Comentario->click();

        detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet3);
        TQuery& o = *detalhe->Q_Observacao;
        detalhe->b_add_pagar->click();
        auto* m = detalhe->DBGrid3->Model();
        m->setData(m->index(o.RecNo() - 1, 0), QStringLiteral("12"));  // "Dia" without "Valor"
        detalhe->b_add_pagar->click();
        EXPECT_EQ(o.RecordCount(), 1);  // the row without a value is gone
        m->setData(m->index(o.RecNo() - 1, 0), QStringLiteral("15"));
        m->setData(m->index(o.RecNo() - 1, 1), QStringLiteral("36100"));
        m->setData(m->index(o.RecNo() - 1, 2), QStringLiteral("1"));
        m->setData(m->index(o.RecNo() - 1, 3), QStringLiteral("100,00"));
        detalhe->b_add_pagar->click();  // and an empty one left behind
        // Sorting by a title click would reopen the rows: refused while they are not stored.
        emit detalhe->DBGrid3->TitleClick(0);
        EXPECT_EQ(o.RecordCount(), 2);
        QApplication::processEvents();
        fotoDetalhe(form, QStringLiteral("aba_observacoes_linhas"));
        detalhe->B_Grava->click();
        return form.result();
    });
    driver.Expect(QStringLiteral("F_Acompanhamento_Titulo_Receber"), [&](QDialog& form) {
        auto& f = static_cast<TF_Acompanhamento_Titulo_Receber&>(form);
        f.cxDBRichEdit1->setPlainText(QStringLiteral("Cliente confirmou o pagamento para sexta."));
        f.B_Grava->click();
        return form.result();
    });
    driver.Expect(QStringLiteral("F_Acompanhamento_Titulo_Receber"), [&](QDialog& form) {
        auto& f = static_cast<TF_Acompanhamento_Titulo_Receber&>(form);
        EXPECT_EQ(f.cxDBRichEdit1->toPlainText(), QStringLiteral("Cliente confirmou o pagamento para sexta."));
        f.cxDBRichEdit1->setPlainText(QStringLiteral("Cliente confirmou o pagamento para sexta, 18/12."));
        f.B_Grava->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(USUARIO || ':' || COMENTARIO, ' / ') FROM (SELECT * FROM KORVU_FIN.COMENTARIO_TITULO_RECEBER"
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = 3610 ORDER BY DATA_OCORRENCIA)")),
              QStringLiteral("FINANCEIRO:Ligar amanhã. / KORVU:Cliente confirmou o pagamento para sexta, 18/12."));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(OBSERVACAO1 || '|' || OBSERVACAO2 || '|' || OBSERVACAO3 || '|' || OBSERVACAO4)"
                                       " FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
              QStringLiteral("15|36100|1|100"));
}


// The converted values of a new title follow the configuration's national currency, whatever
// its code.
TEST_F(ReceberDetalhe, MoedaNacionalDaConfiguracaoNoValorDeUmTituloNovo)
{
    alterarTitulo("1");
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET MOEDA_NACIONAL = 3"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        TQuery& t = *lista->Q_Titulo_Receber;
        // Index 1 is a foreign currency here: its total in the title's currency is the value.
        digita(detalhe->DBEdit13, QStringLiteral("1"));
        digita(detalhe->DBEdit4, QStringLiteral("640,00"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("VALOR_TOTAL_CONVERTIDO")).AsCurrency(), Currency::FromCents(64000));
        t.Cancel();
        detalhe->B_Sair->click();
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
}


// Every named control of the detail with its class, the control it sits in and its caption, and
// the order of the Tab key outside the pages and on each tab, as the data file keeps them.
TEST_F(ReceberDetalhe, ControlesEOrdemDeTabDeCadaAba)
{
    ASSERT_NE(detalhe, nullptr);
    const QString erro = ComparaTabelaDeControles(*detalhe, QStringLiteral(KORVU_TEST_DATA_DIR "/controles_receber_detalhe.txt"),
                                                  QStringLiteral("controles_receber_detalhe.txt"));
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
}

}  // namespace

namespace {

// The clerk types a new title 36190/1 (100,00; the fine an amount under "METODO_C": 30,00;
// expenses 10,00; discount 5 % up to 05/01/2027; daily interest 0,0333 % a day under "METODO_C";
// a rebate of 20,00 given by the bank once it is stored) and splits it into three instalments
// thirty days apart from its detail. The amounts are shared, worked out by hand: value 33,33 +
// 33,33 + 33,34, fine 10,00 each, rebate 6,66 + 6,66 + 6,68, expenses 3,33 + 3,33 + 3,34; the
// percentages (discount 5, daily interest 0,0333) are copied; each sum is the title's.
TEST_F(ReceberDetalhe, ParcelasRepartemMultaAbatimentoEDespesasECopiamODesconto)
{
    alterarTitulo("1");
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CALCULO_MULTA = 'METODO_C', CALCULO_MORA = 'METODO_C'"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        EXPECT_TRUE(detalhe->b_parcela->isEnabled());  // a new title may be split
        digita(detalhe->DBEdit2, QStringLiteral("3603"));
        digita(detalhe->DBEdit3, QStringLiteral("3102"));
        digita(detalhe->DBEdit8, QStringLiteral("2501"));
        digita(detalhe->DBEdit1, QStringLiteral("36190/1"));
        digita(detalhe->DuvuviDBDateTimeEdit2, QStringLiteral("15/02/2027"));
        digita(detalhe->DBEdit4, QStringLiteral("100,00"));
        digita(detalhe->DBEdit5, QStringLiteral("30,00"));
        digita(detalhe->DBEdit6, QStringLiteral("0,0333"));
        digita(detalhe->DBEdit7, QStringLiteral("5,00"));
        digita(detalhe->DBDateEdit4, QStringLiteral("05/01/2027"));
        digita(detalhe->DBEdit9, QStringLiteral("10,00"));
        EXPECT_EQ(detalhe->DBEdit5->text(), QStringLiteral("30,00"));
        EXPECT_EQ(detalhe->DBEdit7->text(), QStringLiteral("5,00"));  // a percentage: "%  até"
        ScopedFormDriver parcelas;
        parcelas.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& d) {
            // Stored before the series; the bank's rebate stands on the stored title.
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '36190/1'")), QStringLiteral("1"));
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ABATIMENTO = 20 WHERE NUMERO_TITULO = '36190/1'"));
            auto& p = *detalhe->F_GerarParcelasContasReceber;
            p.Edit1->setText(QStringLiteral("3"));
            p.Edit2->setText(QStringLiteral("30"));
            EXPECT_EQ(p.Label7->text(), QStringLiteral("33,33 (a última 33,34)"));
            fotoDetalhe(d, QStringLiteral("parcelas_com_encargos"));
            dialogs.Answer(mrYes);
            p.B_OK->click();
            p.B_Sair->click();
            return d.result();
        });
        detalhe->b_parcela->click();
        EXPECT_EQ(parcelas.Pending(), 0);
        EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("Parcelas geradas com sucesso !"))) << dialogs.Texts().join(u'|').toStdString();
        // The list holds the last instalment: the clerk reads it on "Documento".
        form.resize(1020, 700);
        QApplication::processEvents();
        EXPECT_EQ(detalhe->DBEdit1->text(), QStringLiteral("36190/3"));
        EXPECT_EQ(detalhe->DBEdit4->text(), QStringLiteral("33,34"));
        EXPECT_EQ(detalhe->DBEdit5->text(), QStringLiteral("10,00"));
        EXPECT_EQ(detalhe->DBEdit7->text(), QStringLiteral("5,00"));
        fotoDetalhe(form, QStringLiteral("ultima_parcela"));
        // The header names the title the tabs show.
        EXPECT_EQ(detalhe->DBText1->text(),
                  db.Scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '36190/3'")));
    lista->Q_Titulo_Receber->Cancel();
        detalhe->B_Sair->click();
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral(
                  "SELECT GROUP_CONCAT(NUMERO_TITULO || ' ' || PRINTF('%.2f %.2f %.2f %.2f %.2f %.4f', VALOR, MULTA, ABATIMENTO, DESPESAS,"
                  " DESCONTO, MORA_DIARIA) || ' ' || DATA_DESCONTO, '; ') FROM (SELECT * FROM KORVU_FIN.TITULO_RECEBER"
                  " WHERE NUMERO_TITULO LIKE '36190/%' ORDER BY NUMERO_TITULO)")),
              QStringLiteral("36190/1 33.33 10.00 6.66 3.33 5.00 0.0333 2027-01-05; 36190/2 33.33 10.00 6.66 3.33 5.00 0.0333 2027-01-05;"
                             " 36190/3 33.34 10.00 6.68 3.34 5.00 0.0333 2027-01-05"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT PRINTF('%.2f %.2f %.2f %.2f', SUM(VALOR), SUM(MULTA), SUM(ABATIMENTO), SUM(DESPESAS))"
                                       " FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '36190/%'")),
              QStringLiteral("100.00 30.00 20.00 10.00"));
}

}  // namespace

namespace {

// A new title due Friday 15/01/2027 split into two instalments thirty days apart: the second
// falls on Sunday 14/02/2027 (the calendar) and is due on Monday 15/02/2027, as a save moves a
// weekend due date; its original due date stays the Sunday.
TEST_F(ReceberDetalhe, ParcelaNoDomingoVenceNaSegunda)
{
    alterarTitulo("1");
    ASSERT_EQ(QDate(2027, 2, 14).dayOfWeek(), Qt::Sunday);
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        digita(detalhe->DBEdit2, QStringLiteral("3603"));
        digita(detalhe->DBEdit3, QStringLiteral("3102"));
        digita(detalhe->DBEdit8, QStringLiteral("2501"));
        digita(detalhe->DBEdit1, QStringLiteral("36191/1"));
        digita(detalhe->DuvuviDBDateTimeEdit2, QStringLiteral("15/01/2027"));
        digita(detalhe->DBEdit4, QStringLiteral("200,00"));
        ScopedFormDriver parcelas;
        parcelas.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& d) {
            auto& p = *detalhe->F_GerarParcelasContasReceber;
            p.Edit1->setText(QStringLiteral("2"));
            p.Edit2->setText(QStringLiteral("30"));
            dialogs.Answer(mrYes);
            p.B_OK->click();
            p.B_Sair->click();
            return d.result();
        });
        detalhe->b_parcela->click();
        EXPECT_EQ(parcelas.Pending(), 0);
        lista->Q_Titulo_Receber->Cancel();
        detalhe->B_Sair->click();
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(NUMERO_TITULO || ' ' || DATA_VENCIMENTO_ORIGINAL || ' ' || DATA_VENCIMENTO, '; ')"
                                       " FROM (SELECT * FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '36191/%' ORDER BY NUMERO_TITULO)")),
              QStringLiteral("36191/1 2027-01-15 2027-01-15; 36191/2 2027-02-14 2027-02-15"));
}

}  // namespace

