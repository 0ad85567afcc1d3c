// The payable detail as a clerk works in it, on the demo data, through the payables list: the
// frame (tabs, child forms), new titles, every editing profile, the lookups, the origin, values,
// currency and the exchange closing, the installments, and closing with the changes question.
// The database is read after each step; pictures land in screenshots/test_pagar_detalhe/.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/FormDriver.h"
#include "payables/TelaPagarTeste.h"
#include "payables/register/RegrasParcelasPagar.h"
#include "payables/register/TituloPagarHost.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/Rotinas.h"
#include "support/FormScreenshot.h"
#include "support/ModalidadeTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TituloPagarDetalhe : public ::testing::Test {
protected:
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
};

// The thirteen tabs in their order with their captions, and the child forms with their owners.
TEST_F(TituloPagarDetalhe, MolduraDasTrezeAbasEDosFormulariosFilhos)
{
    auto lista = std::make_unique<TF_Titulo_Pagar>();
    TF_Titulo_Pagar_Detalhe* d = lista->F_Titulo_Pagar_Detalhe;
    ASSERT_NE(d, nullptr);
    const QList<QPair<QWidget*, QString>> abas = {
        {d->TabSheet1, QStringLiteral("Documento")},
        {d->TabSheet2, QStringLiteral("Distribuição Financeira")},
        {d->tbFavorecido, QStringLiteral("Favorecido")},
        {d->TabSheet4, QStringLiteral("Modalidade Pagamento")},
        {d->TabSheet3, QStringLiteral("Histórico Pagamento")},
        {d->TabSheet5, QStringLiteral("Ocorrências")},
        {d->tabAnexos, QStringLiteral("Anexos")},
        {d->TabSheet6, QStringLiteral("Nota Entrada")},
        {d->TabSheet7, QStringLiteral("Histórico Cancelamento PagFor")},
        {d->tbs_Conversao, QStringLiteral("Conversão")},
        {d->tabTitulosAdiantamento, QStringLiteral("Títulos de Adiantamento")},
        {d->tbHistoricoCancelamentoBaixa, QStringLiteral("Hist. Cancelamento Baixa")},
        {d->tbsHistoricoAprovacao, QStringLiteral("Histórico Aprovação")}};
    ASSERT_EQ(d->PageControl1->count(), abas.size());
    for (int i = 0; i < abas.size(); ++i) {
        EXPECT_EQ(d->PageControl1->widget(i), abas[i].first) << i;
        EXPECT_EQ(d->PageControl1->tabText(i), abas[i].second) << i;
    }
    // The installment generator belongs to the application and lives as long as the dialog.
    ASSERT_FALSE(F_GerarParcelasContasPagar.isNull());
    EXPECT_EQ(F_GerarParcelasContasPagar->parent(), nullptr);
    EXPECT_EQ(F_GerarParcelasContasPagar->Detalhe, d);
    lista.reset();
    EXPECT_TRUE(F_GerarParcelasContasPagar.isNull());
}

TEST(LimpaNomeArquivo, TrocaOsCaracteresProibidosPorSublinhado)
{
    EXPECT_EQ(LimpaNomeArquivo(QStringLiteral("NF 12001/1: \"boleto\" *.pdf")), QStringLiteral("NF_12001_1___boleto____pdf"));
    EXPECT_EQ(LimpaNomeArquivo(QStringLiteral("a%b,c<d>e?f\\g|h")), QStringLiteral("a_b_c_d_e_f_g_h"));
    EXPECT_EQ(LimpaNomeArquivo(QStringLiteral("Relação_ção-1")), QStringLiteral("Relação_ção-1"));
}


// Every named control of the detail with its class, the control it sits in and its caption, and
// the order of the Tab key outside the pages and on each tab, as the data file keeps them.
TEST_F(TituloPagarDetalhe, ControlesEOrdemDeTabDeCadaAba)
{
    auto lista = std::make_unique<TF_Titulo_Pagar>();
    ASSERT_NE(lista->F_Titulo_Pagar_Detalhe, nullptr);
    const QString erro = ComparaTabelaDeControles(*lista->F_Titulo_Pagar_Detalhe, QStringLiteral(KORVU_TEST_DATA_DIR "/controles_pagar_detalhe.txt"),
                                                  QStringLiteral("controles_pagar_detalhe.txt"));
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
}

}  // namespace

namespace {

using telapagar::digita;
using telapagar::sai;
using telapagar::seleciona;

void fotoDetalhe(QWidget& w, const QString& nome) { telapagar::foto(w, QStringLiteral("test_pagar_detalhe"), nome); }

QString dataBR(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The installments of a number prefix as the database holds them: number, value, due date and
// whether the due date is a date (ISO text that DATE() keeps), in the order of their due dates.
QString parcelasNoBanco(const TestDatabase& db, const QString& prefixo)
{
    return db.Scalar(QStringLiteral(
                         "SELECT GROUP_CONCAT(L, ';') FROM (SELECT NUMERO_TITULO || '|' || PRINTF('%.2f', VALOR) || '|' || DATA_VENCIMENTO || '|'"
                         " || (TYPEOF(DATA_VENCIMENTO) = 'text' AND DATE(DATA_VENCIMENTO) = DATA_VENCIMENTO"
                         "     AND DATE(DATA_VENCIMENTO_ORIGINAL) = DATA_VENCIMENTO) L"
                         " FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE '%1%' ORDER BY DATA_VENCIMENTO, NUMERO_TITULO)")
                         .arg(prefixo));
}

QString parcela(const QString& numero, const char* valor, const QDate& vencimento)
{
    return QStringLiteral("%1|%2|%3|1").arg(numero, QLatin1String(valor), vencimento.toString(Qt::ISODate));
}

class TesterDetalhePagar : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!F_PesquisaGlobal5) {
            pesquisa_ = std::make_unique<TF_PesquisaGlobal5>();
            F_PesquisaGlobal5 = pesquisa_.get();
        }
    }
    void TearDown() override
    {
        if (pesquisa_)
            F_PesquisaGlobal5 = nullptr;
    }

    // A new title typed on the detail: number, supplier 1452, the due date and the value.
    void preencheNovo(TF_Titulo_Pagar_Detalhe& d, const QString& numero, const QDate& vencimento, const QString& valor)
    {
        digita(d.DBEdit1, numero);
        sai(d.DBEdit2);
        digita(d.DBEdit2, QStringLiteral("1452"));
        sai(d.DBDateEdit2);
        digita(d.DBDateEdit2, dataBR(vencimento));
        sai(d.DBDateEdit3);
        digita(d.DBEdit7, valor);
        sai(d.dbMultaPerc);
    }

    // The installment generator as the clerk fills it; the step checks what it opened with.
    void geraParcelas(TF_Titulo_Pagar_Detalhe& d, const QString& valorMostrado, const std::function<void(TF_GerarParcelasContasPagar&)>& preenche)
    {
        formularios.Expect(QStringLiteral("F_GerarParcelasContasPagar"), [&](QDialog& form) {
            auto& g = static_cast<TF_GerarParcelasContasPagar&>(form);
            EXPECT_EQ(g.Edit1->text(), QStringLiteral("1"));
            EXPECT_EQ(g.Label7->text(), valorMostrado);
            EXPECT_EQ(g.RegraVencimento(), int(rvProjecaoDias));
            EXPECT_TRUE(g.Edit2->isVisibleTo(&g));
            EXPECT_FALSE(g.Label5->isVisibleTo(&g) || g.DBText1->isVisibleTo(&g));
            preenche(g);
            dialogos.Answer(mrYes);
            g.B_OK->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Parcelas geradas com sucesso !"));
            EXPECT_NE(g.v_new_sequencial, 0.0);
            g.B_Sair->click();
            return form.result();
        });
        d.b_parcela->click();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_EQ(d.gerou_parcela, 1);
    }

    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa_;
};

// The clerk in the payables list of the host: a new title with its defaults and a blocked
// supplier, split into three installments every 30 days and on day 10; a pending title changed
// and closed with Cancel, No and Yes; an approved title only viewed; a dollar title with its
// exchange closing.
TEST_F(TesterDetalhePagar, OEscriturarioNoDetalheDoTituloAPagar)
{
    const QDate hoje = QDate::currentDate();
    bool percorreu = false;
    formularios.Expect(QStringLiteral("F_Titulo_Pagar"), [&](QDialog& form) {
        auto& lista = static_cast<TF_Titulo_Pagar&>(form);
        lista.resize(1280, 640);
        QApplication::processEvents();
        TQuery* q = lista.Q_TituloPagar;
        const auto campo = [q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome)).AsString(); };

        // 1. A new title: its defaults, the profile of a new title, a blocked supplier; then the
        //    installment button saves it and splits it in three every 30 days.
        const QDate vencimento = hoje.addDays(10);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
            dialogo.resize(1100, 720);
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_TRUE(d.AtivaOuDesativa);
            EXPECT_EQ(campo("ORIGEM"), QStringLiteral("D"));
            EXPECT_EQ(campo("CODIGO_EMPRESA"), QStringLiteral("1"));
            EXPECT_EQ(campo("CODIGO_EMPRESA_LOCAL"), QStringLiteral("1"));
            EXPECT_EQ(campo("CODIGO_ESPECIE"), QStringLiteral("DUP"));
            EXPECT_EQ(campo("CODIGO_INDICE"), QStringLiteral("1"));
            EXPECT_EQ(campo("USUARIO_CRIACAO"), QStringLiteral("KORVU"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate(), hoje);
            // Profile "new from the list": identity, dates, currency and value open; only
            // "Outras Despesas" offered as the origin; no exchange closing in reais.
            for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit20, d.b_Empresa, d.DBEdit15, d.DBEdit1, d.DBEdit2, d.DBDateEdit2,
                                                              d.DBDateEdit3, d.DBEdit4, d.DBEdit7, d.RG_Origem, d.B_Novo, d.b_parcela})
                EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(d.BotaoOrigem(QStringLiteral("D"))->isEnabled());
            for (const char* o : {"M", "T", "A", "P", "O", "L"})
                EXPECT_FALSE(d.BotaoOrigem(QString::fromLatin1(o))->isEnabled()) << o;
            EXPECT_FALSE(d.pnlFechamentoCambio->isVisibleTo(&d));
            EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TabSheet6)));

            // Gráfica Nova Era is blocked: the warning box, the focus back on the supplier.
            digita(d.DBEdit2, QStringLiteral("1455"));
            sai(d.DBEdit7);
            EXPECT_EQ(dialogos.Last().Caption, QStringLiteral("Fornecedor bloqueado"));
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"));
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), d.DBEdit2);
            preencheNovo(d, QStringLiteral("NF 3001-1"), vencimento, QStringLiteral("1000"));
            // Not saved yet, not due yet: the title owes its value, also after a rate is typed.
            digita(d.dbMultaPerc, QStringLiteral("0"));
            sai(d.DBEdit8);
            EXPECT_EQ(d.DBText7->text(), QStringLiteral("1.000,00"));
            EXPECT_EQ(d.lbCifraValor->text(), QStringLiteral("R$"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency(), Currency::FromCents(100000));
            EXPECT_EQ(campo("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("Laboratório Santa Clara Ltda"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate(), vencimento);
            fotoDetalhe(d, QStringLiteral("01_novo_titulo"));

            geraParcelas(d, QStringLiteral("1.000,00"), [&](TF_GerarParcelasContasPagar& g) {
                g.Edit1->setText(QStringLiteral("3"));
                EXPECT_EQ(g.Label7->text(), QStringLiteral("333,33 (última 333,34)"));
                g.resize(560, 340);
                QApplication::processEvents();
                fotoDetalhe(g, QStringLiteral("04_gerar_parcelas_30_dias"));
            });
            EXPECT_EQ(parcelasNoBanco(db, QStringLiteral("NF 3001-")),
                      QStringList({parcela(QStringLiteral("NF 3001-1"), "333.33", vencimento),
                                   parcela(QStringLiteral("NF 3001-2"), "333.33", vencimento.addDays(30)),
                                   parcela(QStringLiteral("NF 3001-3"), "333.34", vencimento.addDays(60))})
                          .join(u';'));
            // The detail is on the last installment now, as saved: closing asks nothing.
            EXPECT_EQ(campo("NUMERO_TITULO"), QStringLiteral("NF 3001-3"));
            const int mensagens = int(dialogos.Shown().size());
            d.B_Sair->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens);
            return dialogo.result();
        });
        lista.B_Novo->click();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT PRINTF('%.2f', SUM(VALOR)) || '|' || COUNT(DISTINCT ORIGEM) || '|' || MAX(CODIGO_FORNECEDOR)"
                                           " FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'NF 3001-%'")),
                  QStringLiteral("1000.00|1|1452"));

        // 2. Another one of 1.000,00 split on day 10 of the months after its due date.
        const QDate vencimento2 = hoje.addDays(5);
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
            preencheNovo(d, QStringLiteral("NF 3002"), vencimento2, QStringLiteral("1000"));
            geraParcelas(d, QStringLiteral("1.000,00"), [&](TF_GerarParcelasContasPagar& g) {
                g.Edit1->setText(QStringLiteral("3"));
                g.RegrasVencimento[rvDiaFixo]->click();
                EXPECT_TRUE(g.edtDiaFixo->isVisibleTo(&g));
                EXPECT_FALSE(g.Edit2->isVisibleTo(&g) || g.cxDateEdit1->isVisibleTo(&g));
                g.edtDiaFixo->setText(QStringLiteral("10"));
                fotoDetalhe(g, QStringLiteral("05_gerar_parcelas_dia_10"));
            });
            d.B_Sair->click();
            return dialogo.result();
        });
        lista.B_Novo->click();
        EXPECT_EQ(formularios.Pending(), 0);
        const QDate mes = QDate(vencimento2.year(), vencimento2.month(), 1);
        EXPECT_EQ(parcelasNoBanco(db, QStringLiteral("NF 3002")),
                  QStringList({parcela(QStringLiteral("NF 3002"), "333.33", vencimento2),
                               parcela(QStringLiteral("NF 3002-2"), "333.33", mes.addMonths(1).addDays(9)),
                               parcela(QStringLiteral("NF 3002-3"), "333.34", mes.addMonths(2).addDays(9))})
                      .join(u';'));

        // 3. A pending title changed from the list (NF 12001/2): the identity, dates, value and
        //    origin locked, the charges open. A fine typed, then the close: Cancel keeps the
        //    dialog open with the change, No throws it away, and Yes (another time) saves it.
        telapagar::marca(lista.CheckBox3, true);
        lista.B_Pesquisa->click();
        const QString antes5002 = telapagar::linhaTitulo(db, 5002);
        const auto altera = [&](qint64 chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& passo) {
            ASSERT_TRUE(seleciona(lista, chave)) << chave;
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
                passo(static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo));
                return dialogo.result();
            });
            lista.B_Altera->click();
            EXPECT_EQ(formularios.Pending(), 0);
        };
        altera(5002, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(q->State(), dsEdit);
            EXPECT_TRUE(d.AtivaOuDesativa);
            for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit20, d.DBEdit15, d.DBEdit1, d.DBEdit2, d.DBDateEdit2, d.DBDateEdit3,
                                                              d.DBEdit4, d.DBEdit7, d.RG_Origem, d.DuvuviDBCalcEdit4})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            for (QWidget* w : std::initializer_list<QWidget*>{d.dbMultaPerc, d.DBEdit8, d.DBEdit10, d.DBEdit13})
                EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
            fotoDetalhe(d, QStringLiteral("02_titulo_alterado"));
            digita(d.dbMultaPerc, QStringLiteral("2"));
            sai(d.DBEdit8);
            EXPECT_EQ(q->FieldByName(QStringLiteral("MULTA")).AsCurrency(), Currency::FromCents(2000));
            dialogos.Answer(mrCancel);
            d.B_Sair->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(q->State(), dsEdit);
            EXPECT_EQ(q->FieldByName(QStringLiteral("MULTA")).AsCurrency(), Currency::FromCents(2000));
            EXPECT_EQ(telapagar::linhaTitulo(db, 5002), antes5002);
            dialogos.Answer(mrNo);
            d.B_Sair->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(telapagar::linhaTitulo(db, 5002), antes5002);
        EXPECT_FALSE(q->UpdatesPending());
        altera(5002, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_TRUE(q->FieldByName(QStringLiteral("MULTA")).AsCurrency().IsZero());
            digita(d.dbMultaPerc, QStringLiteral("2"));
            sai(d.DBEdit8);
            dialogos.Answer(mrYes);
            d.B_Sair->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT JUROS_MULTA || '|' || MULTA || '|' || VALOR || '|' || ABATIMENTO FROM KORVU_FIN.TITULO_PAGAR"
                                           " WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
                  QStringLiteral("2|20|1000|50"));

        // 4. An approved title the company does not let change (NF 12001/1): shown for viewing,
        //    everything locked, and showing it writes nothing (not even the exchange closing of a
        //    title in reais); closing asks nothing.
        const QString antes5001 = telapagar::linhaTitulo(db, 5001);
        const int mensagens = int(dialogos.Shown().size());
        altera(5001, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_FALSE(d.AtivaOuDesativa);
            EXPECT_EQ(q->State(), dsBrowse);
            EXPECT_FALSE(q->UpdatesPending());
            for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit13, d.DBEdit15, d.DBEdit1, d.DBEdit2, d.DBDateEdit1, d.DBDateEdit2,
                                                              d.DBDateEdit3, d.DBEdit4, d.DBEdit7, d.dbMultaPerc, d.DBEdit10, d.dbEdtTaxaBoleto,
                                                              d.DuvuviDBCalcEdit4, d.B_Novo})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            // No other company to move it to; something to save only for the cost distribution,
            // which this clerk may change (ALTERAR_DISTRIBUICAO).
            for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit20, d.b_Empresa})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(d.b_adiciona->isEnabled());
            EXPECT_TRUE(d.B_Grava->isEnabled() && d.Grava1->isEnabled());
            EXPECT_TRUE(d.edmObservacao->isReadOnly() && d.edmObservacaoPagEletronico->isReadOnly());
            EXPECT_EQ(d.DBText4->text(), QStringLiteral("Cabral & Filhos Materiais Ltda"));
            fotoDetalhe(d, QStringLiteral("03_titulo_aprovado_consulta"));
            d.B_Sair->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(int(dialogos.Shown().size()), mensagens);
        EXPECT_EQ(telapagar::linhaTitulo(db, 5001), antes5001);
        EXPECT_FALSE(q->UpdatesPending());

        // 5. A dollar title (INV-2026-088): the exchange closing panel, its date and rate saved.
        altera(5008, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_TRUE(d.pnlFechamentoCambio->isVisibleTo(&d));
            // 1.500,00 in dollars.
            EXPECT_EQ(d.lbCifraValor->text() + u' ' + d.DBEdit7->text(), QStringLiteral("US$ 1.500,00"));
            // The symbol stands apart from the value's edit, its text inside its own box.
            QApplication::processEvents();
            EXPECT_GE(d.DBEdit7->x() - (d.lbCifraValor->x() + d.lbCifraValor->width()), 4);
            EXPECT_GE(d.lbCifraValor->width(), d.lbCifraValor->fontMetrics().horizontalAdvance(d.lbCifraValor->text()));
            EXPECT_TRUE(d.cxDBDateEdit1->isEnabled() && d.DBEdit3->isEnabled());
            digita(d.cxDBDateEdit1, dataBR(hoje));
            sai(d.DBEdit3);
            digita(d.DBEdit3, QStringLiteral("5,215"));
            sai(d.DBEdit10);
            fotoDetalhe(d, QStringLiteral("06_titulo_em_dolar"));
            d.B_Grava->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DATA_FECHAMENTO_CAMBIO || '|' || VALOR_FECHAMENTO_CAMBIO || '|' || CODIGO_INDICE || '|' || VALOR"
                                           " FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5008")),
                  QStringLiteral("%1|5.215|2|1500").arg(hoje.toString(Qt::ISODate)));
        percorreu = true;
        return int(mrOk);
    });
    AbreTituloPagarHost(true);
    EXPECT_TRUE(percorreu);
    EXPECT_EQ(formularios.Pending(), 0);
}

// Opening a title changes nothing the clerk did not change: a dollar title (its value in
// dollars worked out on opening) and a title in reais, each opened and closed untouched, ask
// nothing and leave their rows as they were.
TEST_F(TesterDetalhePagar, TituloAbertoENaoMexidoNaoPergunta)
{
    bool percorreu = false;
    formularios.Expect(QStringLiteral("F_Titulo_Pagar"), [&](QDialog& form) {
        auto& lista = static_cast<TF_Titulo_Pagar&>(form);
        for (const qint64 chave : {qint64(5008), qint64(5002)}) {
            const QString antes = telapagar::linhaTitulo(db, chave);
            EXPECT_TRUE(seleciona(lista, chave)) << chave;
            const int mensagens = int(dialogos.Shown().size());
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
                auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
                QApplication::processEvents();
                d.B_Sair->click();
                EXPECT_FALSE(d.isVisible()) << chave;
                return dialogo.result();
            });
            lista.B_Altera->click();
            EXPECT_EQ(formularios.Pending(), 0);
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << chave << ": " << (dialogos.Shown().empty() ? std::string() : dialogos.Last().Text.toStdString());
            EXPECT_EQ(telapagar::linhaTitulo(db, chave), antes) << chave;
            EXPECT_FALSE(lista.Q_TituloPagar->UpdatesPending()) << chave;
        }
        percorreu = true;
        return int(mrOk);
    });
    AbreTituloPagarHost(true);
    EXPECT_TRUE(percorreu);
}

// The header's document says what it is: Ana Paula Ferreira's (5005) is a CPF, Cabral & Filhos'
// (5002) a CNPJ.
TEST_F(TesterDetalhePagar, OCabecalhoDizSeODocumentoEhCpfOuCnpj)
{
    bool percorreu = false;
    formularios.Expect(QStringLiteral("F_Titulo_Pagar"), [&](QDialog& form) {
        auto& lista = static_cast<TF_Titulo_Pagar&>(form);
        const struct {
            qint64 chave;
            const char* documento;
            const char* rotulo;
        } casos[] = {{5005, "318.245.096-42", "CPF"}, {5002, "07.143.015/0001-58", "CNPJ"}};
        for (const auto& c : casos) {
            EXPECT_TRUE(seleciona(lista, c.chave)) << c.chave;
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
                auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
                QApplication::processEvents();
                EXPECT_EQ(SomenteDigitos(d.DBText25->text()), SomenteDigitos(QString::fromLatin1(c.documento))) << c.chave;
                EXPECT_EQ(d.lblDocumentoFornecedor->text(), QString::fromLatin1(c.rotulo)) << c.chave;
                d.B_Sair->click();
                return dialogo.result();
            });
            lista.B_Altera->click();
            EXPECT_EQ(formularios.Pending(), 0);
        }
        percorreu = true;
        return int(mrOk);
    });
    AbreTituloPagarHost(true);
    EXPECT_TRUE(percorreu);
}

// The origin changes, the contract lookup and the minimum term, on a list the clerk does not
// see (as the goods-return wizard keeps it): every origin the rules allow is offered.
TEST_F(TesterDetalhePagar, OrigemContratoEPrazoMinimo)
{
    TF_Titulo_Pagar lista;
    lista.CheckBox3->setChecked(true);
    lista.B_PesquisaClick();
    TQuery* q = lista.Q_TituloPagar;

    // A new title: "Contratos" shows the contract; its search offers the supplier's own
    // contracts (and those of no supplier), and a contract of another supplier is refused.
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
        dialogo.resize(1100, 720);
        Activate(dialogo);
        // "Folha Pagamento" is never chosen here, "Adiantamento" and "Conversão" neither.
        for (const char* o : {"A", "O", "L"})
            EXPECT_FALSE(d.BotaoOrigem(QString::fromLatin1(o))->isEnabled()) << o;
        for (const char* o : {"M", "T", "D", "P"})
            EXPECT_TRUE(d.BotaoOrigem(QString::fromLatin1(o))->isEnabled()) << o;
        EXPECT_EQ(d.BotaoOrigem(QStringLiteral("C")), nullptr);
        digita(d.DBEdit2, QStringLiteral("1452"));
        sai(d.DBEdit1);
        d.BotaoOrigem(QStringLiteral("T"))->click();
        EXPECT_EQ(q->FieldByName(QStringLiteral("ORIGEM")).AsString(), QStringLiteral("T"));
        EXPECT_TRUE(d.DBEdit18->isVisibleTo(&d) && d.B_Contrato->isVisibleTo(&d) && d.Label40->isVisibleTo(&d));
        EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TabSheet6)));
        formularios.Expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& form) {
            TQuery& r = *F_PesquisaGlobal5->Query;
            QStringList contratos;
            for (r.First(); !r.Eof(); r.Next())
                contratos << r.FieldByName(QStringLiteral("Contrato")).AsString() + u'|' + r.FieldByName(QStringLiteral("Fornecedor")).AsString();
            EXPECT_EQ(contratos, QStringList{QStringLiteral("5001|Laboratório Santa Clara Ltda")});
            r.First();
            F_PesquisaGlobal5->B_OK->click();
            return form.result();
        });
        d.B_Contrato->click();
        EXPECT_EQ(formularios.Pending(), 0);
        Activate(dialogo);  // back from the search, as the window manager does
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID_CONTRATO")).AsString(), QStringLiteral("5001"));
        EXPECT_EQ(d.DBEdit18->text(), QStringLiteral("5001"));
        fotoDetalhe(d, QStringLiteral("07_origem_contrato"));
        digita(d.DBEdit18, QStringLiteral("5002"));
        sai(d.DBEdit1);
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Este contrato não pertence a este fornecedor !"));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit18);
        // The clerk takes the contract out and goes back to "Outras Despesas": the contract goes
        // out of sight.
        d.DBEdit18->setFocus();
        d.DBEdit18->selectAll();
        QTest::keyClick(d.DBEdit18, Qt::Key_Backspace);
        sai(d.DBEdit1);
        EXPECT_TRUE(q->FieldByName(QStringLiteral("ID_CONTRATO")).IsNull());
        d.BotaoOrigem(QStringLiteral("D"))->click();
        EXPECT_EQ(q->FieldByName(QStringLiteral("ORIGEM")).AsString(), QStringLiteral("D"));
        EXPECT_FALSE(d.DBEdit18->isVisibleTo(&d));
        EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TabSheet6)));

        // The minimum term of the company's parameters holds at every save.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 10 WHERE CODIGO_EMPRESA = 1"));
        preencheNovo(d, QStringLiteral("NF 3003"), QDate::currentDate().addDays(5), QStringLiteral("250"));
        d.B_Grava->click();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("O prazo de vencimento deve ser maior que 10 dias!"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 3003'")), QStringLiteral("0"));
        digita(d.DBDateEdit2, dataBR(QDate::currentDate().addDays(15)));
        sai(d.DBDateEdit3);
        digita(d.DBDateEdit3, dataBR(QDate::currentDate().addDays(15)));
        sai(d.DBEdit7);
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        return dialogo.result();
    });
    lista.B_NovoClick();
    EXPECT_EQ(formularios.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ORIGEM || '|' || VALOR || '|' || IFNULL(ID_CONTRATO, '') || '|' || DATA_VENCIMENTO"
                                       " FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 3003'")),
              QStringLiteral("D|250||%1").arg(QDate::currentDate().addDays(15).toString(Qt::ISODate)));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0 WHERE CODIGO_EMPRESA = 1"));

    // The freight bill's title (CTE 5602, origin 'M'): leaving the invoice origins asks to unlink
    // the invoice; nothing is written before the save, No at the close keeps the link, and a
    // saved change unlinks the invoice and its due date together.
    const auto vinculo = [this] {
        return db.Scalar(QStringLiteral("SELECT IFNULL(T.SEQUENCIAL_NOTA_ENTRADA, '') || '|' || T.ORIGEM || '|' || (SELECT COUNT(*) FROM"
                                        " KORVU_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = 5010) FROM KORVU_FIN.TITULO_PAGAR T"
                                        " WHERE T.SEQUENCIAL_TITULO_PAGAR = 5010"));
    };
    ASSERT_EQ(vinculo(), QStringLiteral("5010|M|1"));
    for (const int resposta : {int(mrNo), int(mrYes)}) {
        ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5010));
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
            Activate(dialogo);
            EXPECT_EQ(q->State(), dsEdit);
            EXPECT_FALSE(d.DBEdit20->isEnabled() || d.DBEdit2->isEnabled());  // an invoice's company and supplier
            EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TabSheet6)));
            EXPECT_FALSE(d.Q_NotaEntrada->IsEmpty());
            dialogos.Answer(mrYes);
            d.BotaoOrigem(QStringLiteral("D"))->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"));
            EXPECT_EQ(vinculo(), QStringLiteral("5010|M|1"));
            dialogos.Answer(resposta);
            d.B_Sair->click();
            EXPECT_FALSE(d.isVisible());
            return dialogo.result();
        });
        lista.B_AlteraClick();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_EQ(vinculo(), resposta == mrNo ? QStringLiteral("5010|M|1") : QStringLiteral("|D|0"));
    }
}

// With the school side in use the group gains "Acadêmico" before "Conversão", and "Folha
// Pagamento" is still the item the rules lock while a title is edited.
TEST_F(TesterDetalhePagar, OrigensPeloPapelComAcademico)
{
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET UTILIZA_ACADEMICO = 1"));
    TF_Titulo_Pagar lista;
    lista.B_PesquisaClick();
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
        QStringList legendas;
        for (QRadioButton* r : d.Origens)
            legendas << r->text();
        EXPECT_EQ(legendas, QStringList({QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"), QStringLiteral("Adiantamento"),
                                         QStringLiteral("Outras Despesas"), QStringLiteral("Previsões"), QStringLiteral("Acadêmico"),
                                         QStringLiteral("Conversão"), QStringLiteral("Folha Pagamento")}));
        EXPECT_FALSE(d.BotaoOrigem(QStringLiteral("L"))->isEnabled());
        EXPECT_TRUE(d.BotaoOrigem(QStringLiteral("C"))->isEnabled());
        EXPECT_FALSE(d.BotaoOrigem(QStringLiteral("O"))->isEnabled());
        d.BotaoOrigem(QStringLiteral("C"))->click();
        EXPECT_TRUE(d.dbdtDocumento->isVisibleTo(&d) && d.b_Matricula->isVisibleTo(&d));
        EXPECT_FALSE(d.DBEdit18->isVisibleTo(&d));
        dialogos.Answer(mrNo);
        d.B_Sair->click();
        return dialogo.result();
    });
    lista.B_NovoClick();
    EXPECT_EQ(formularios.Pending(), 0);
}

// The installments of NF 12001/2 (1.000,00 charged 600,00 and 400,00 to two cost objects): a
// failure while the second copy is written leaves nothing behind (the title's value and cost rows
// as they were, no copy); once it can be written, the copies and their cost rows add up to the
// title's value.
TEST_F(TesterDetalhePagar, ParcelasNumaSoTransacaoComOsCustos)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_OBJETO_CUSTO,"
                           " ORIGEM) VALUES (9001, 5002, 600.00, 11, 'D'), (9002, 5002, 400.00, 12, 'D')"));
    db.Exec(QStringLiteral("CREATE TRIGGER KORVU_FIN.FALHA_PARCELA BEFORE INSERT ON TITULO_PAGAR WHEN NEW.NUMERO_TITULO = 'NF 12001-4'"
                           " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    const auto custos = [this] {
        return db.Scalar(QStringLiteral(
            "SELECT GROUP_CONCAT(L, ';') FROM (SELECT T.NUMERO_TITULO || '|' || PRINTF('%.2f', T.VALOR) || '|' || C.CODIGO_OBJETO_CUSTO || '|'"
            " || PRINTF('%.2f', C.VALOR) L FROM KORVU_FIN.TITULO_PAGAR T JOIN KORVU_FIN.CUSTO_TITULO_PAGAR C"
            "   ON C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR WHERE T.NUMERO_TITULO LIKE 'NF 12001%2' OR T.NUMERO_TITULO"
            "   LIKE 'NF 12001-_' ORDER BY T.NUMERO_TITULO, C.CODIGO_OBJETO_CUSTO)"));
    };
    const QString antes = custos();
    ASSERT_EQ(antes, QStringLiteral("NF 12001/2|1000.00|11|600.00;NF 12001/2|1000.00|12|400.00"));
    TF_Titulo_Pagar lista;
    lista.B_PesquisaClick();
    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5002));
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
        Activate(dialogo);
        formularios.Expect(QStringLiteral("F_GerarParcelasContasPagar"), [&](QDialog& form) {
            auto& g = static_cast<TF_GerarParcelasContasPagar&>(form);
            g.Edit1->setText(QStringLiteral("3"));
            dialogos.Answer(mrYes);
            g.B_OK->click();
            EXPECT_TRUE(dialogos.Last().Text.contains(QStringLiteral("disco cheio"))) << dialogos.Last().Text.toStdString();
            EXPECT_EQ(g.v_new_sequencial, 0.0);
            EXPECT_EQ(custos(), antes);
            g.B_Sair->click();
            return form.result();
        });
        d.b_parcela->click();
        EXPECT_EQ(formularios.Pending(), 0);
        EXPECT_EQ(lista.Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt(), 5002);

        db.Exec(QStringLiteral("DROP TRIGGER KORVU_FIN.FALHA_PARCELA"));
        geraParcelas(d, QStringLiteral("1.000,00"), [](TF_GerarParcelasContasPagar& g) { g.Edit1->setText(QStringLiteral("3")); });
        d.B_Sair->click();
        return dialogo.result();
    });
    lista.B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    // 600 and 400 in three: 200,00 + 133,33 for the first two, the remainders (200,00 + 133,34) on the last.
    EXPECT_EQ(custos(), QStringList({QStringLiteral("NF 12001-3|333.33|11|200.00"), QStringLiteral("NF 12001-3|333.33|12|133.33"),
                                     QStringLiteral("NF 12001-4|333.34|11|200.00"), QStringLiteral("NF 12001-4|333.34|12|133.34"),
                                     QStringLiteral("NF 12001/2|333.33|11|200.00"), QStringLiteral("NF 12001/2|333.33|12|133.33")})
                            .join(u';'));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'NF 12001-_'")), QStringLiteral("2"));
}

// NF 12001/2 (1.000,00) has an abatement of 50,00 from an occurrence agreed with the supplier.
// Split into seven, each instalment takes 50,00 / 7 = 7,142... cut to the cent, 7,14, and the
// last the remainder, 50,00 - 6 x 7,14 = 7,16. Saving the first instalment again, untouched,
// keeps its 7,14 (the save sums the title's abatement occurrences): 50,00 in all, not 92,86.
TEST_F(TesterDetalhePagar, AbatimentoDasParcelasFicaNaGravacaoSeguinte)
{
    const auto abatimentos = [this] {
        return db.Scalar(QStringLiteral(
            "SELECT GROUP_CONCAT(PRINTF('%.2f', ABATIMENTO), ';') || '=' || PRINTF('%.2f', SUM(ABATIMENTO)) FROM (SELECT ABATIMENTO"
            " FROM KORVU_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 12001/2' OR NUMERO_TITULO LIKE 'NF 12001-_'"
            " ORDER BY SEQUENCIAL_TITULO_PAGAR)"));
    };
    TF_Titulo_Pagar lista;
    lista.B_PesquisaClick();
    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5002));
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
        Activate(dialogo);
        geraParcelas(d, QStringLiteral("1.000,00"), [](TF_GerarParcelasContasPagar& g) { g.Edit1->setText(QStringLiteral("7")); });
        d.B_Sair->click();
        return dialogo.result();
    });
    lista.B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    const QString partes = QStringLiteral("7.14;7.14;7.14;7.14;7.14;7.14;7.16=50.00");
    EXPECT_EQ(abatimentos(), partes);
    // Each instalment's occurrences sum to its share: the title's 50,00 and -42,86 to the others.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(COMPLEMENTO, ';') FROM (SELECT COMPLEMENTO FROM KORVU_FIN.HISTORICO_OCORRENCIA"
                                       " WHERE SEQUENCIAL_TITULO_PAGAR = 5002 ORDER BY ID_HISTORICO_OCORRENCIA)")),
              QStringLiteral("50.00;-42.86"));

    lista.B_PesquisaClick();
    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5002));
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
        Activate(dialogo);
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << dialogos.Texts().join(u'|').toStdString();
        return dialogo.result();
    });
    lista.B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    EXPECT_EQ(abatimentos(), partes);
}

// An invoice of 250,00 whose title the clerk typed for 100,00 (NF 12001/2, charged 60,00 and
// 40,00): three installments of 100,00 with the last what the invoice still lacks, 50,00; the
// title keeps its value and its cost rows, each copy's rows in their proportions.
TEST_F(TesterDetalhePagar, ParcelasCompletamANotaDeEntrada)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE,"
                           " CODIGO_FORNECEDOR, VALOR_TOTAL) VALUES (9250, 1, 9250, 'NF', '1', 1452, 250.00)"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET VALOR = 100.00, SEQUENCIAL_NOTA_ENTRADA = 9250, ABATIMENTO = 0, MULTA = 0"
                           " WHERE SEQUENCIAL_TITULO_PAGAR = 5002"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_OBJETO_CUSTO,"
                           " ORIGEM) VALUES (9001, 5002, 60.00, 11, 'D'), (9002, 5002, 40.00, 12, 'D')"));
    TF_Titulo_Pagar lista;
    lista.B_PesquisaClick();
    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5002));
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
        Activate(dialogo);
        // Five would pay more than the invoice: refused, nothing written.
        formularios.Expect(QStringLiteral("F_GerarParcelasContasPagar"), [&](QDialog& form) {
            auto& g = static_cast<TF_GerarParcelasContasPagar&>(form);
            g.Edit1->setText(QStringLiteral("5"));
            dialogos.Answer(mrYes);
            g.B_OK->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Operação não permitida! As parcelas passam do valor da nota de entrada (faltam 150,00)."));
            g.B_Sair->click();
            return form.result();
        });
        d.b_parcela->click();
        EXPECT_EQ(formularios.Pending(), 0);
        geraParcelas(d, QStringLiteral("100,00"), [](TF_GerarParcelasContasPagar& g) {
            g.Edit1->setText(QStringLiteral("3"));
            EXPECT_EQ(g.Label7->text(), QStringLiteral("100,00 (última 50,00)"));
        });
        d.B_Sair->click();
        return dialogo.result();
    });
    lista.B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral(
                  "SELECT GROUP_CONCAT(L, ';') FROM (SELECT T.NUMERO_TITULO || '|' || PRINTF('%.2f', T.VALOR) || '|' || C.CODIGO_OBJETO_CUSTO || '|'"
                  " || PRINTF('%.2f', C.VALOR) L FROM KORVU_FIN.TITULO_PAGAR T JOIN KORVU_FIN.CUSTO_TITULO_PAGAR C"
                  "   ON C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR WHERE T.SEQUENCIAL_NOTA_ENTRADA = 9250"
                  " ORDER BY T.NUMERO_TITULO, C.CODIGO_OBJETO_CUSTO)")),
              QStringList({QStringLiteral("NF 12001-3|100.00|11|60.00"), QStringLiteral("NF 12001-3|100.00|12|40.00"),
                           QStringLiteral("NF 12001-4|50.00|11|30.00"), QStringLiteral("NF 12001-4|50.00|12|20.00"),
                           QStringLiteral("NF 12001/2|100.00|11|60.00"), QStringLiteral("NF 12001/2|100.00|12|40.00")})
                  .join(u';'));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT PRINTF('%.2f', SUM(VALOR)) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 9250")),
              QStringLiteral("250.00"));
}

// The split form open on NF 12001/2 while another clerk books its payment: "OK" tells the clerk
// the title is paid and there is nothing open to split, and no instalment is written.
TEST_F(TesterDetalhePagar, ParcelasDeUmTituloPagoPorOutroUsuarioSaoRecusadas)
{
    const QString titulos = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR"));
    TF_Titulo_Pagar lista;
    lista.B_PesquisaClick();
    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5002));
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(dialogo);
        Activate(dialogo);
        formularios.Expect(QStringLiteral("F_GerarParcelasContasPagar"), [&](QDialog& form) {
            auto& g = static_cast<TF_GerarParcelasContasPagar&>(form);
            g.Edit1->setText(QStringLiteral("3"));
            db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = '2026-12-11' WHERE SEQUENCIAL_TITULO_PAGAR = 5002"));
            dialogos.Answer(mrYes);
            g.B_OK->click();
            EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Operação não permitida! O título a pagar NF 12001/2 está pago desde 11/12/2026 e"
                                                           " não pode ser dividido em parcelas: não há valor em aberto. Nada foi gravado."));
            EXPECT_EQ(g.v_new_sequencial, 0.0);
            g.B_Sair->click();
            return form.result();
        });
        d.b_parcela->click();
        EXPECT_EQ(formularios.Pending(), 0);
        d.B_Sair->click();
        return dialogo.result();
    });
    lista.B_AlteraClick();
    EXPECT_EQ(formularios.Pending(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR")), titulos);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT PRINTF('%.2f', VALOR) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5002")),
              QStringLiteral("1000.00"));
}

// The goods-return wizard's title: the return's company, customer and value come in; the save
// posts into the wizard's transaction and commits nothing, so the wizard's rollback takes it away.
TEST_F(TesterDetalhePagar, NaDevolucaoOTituloEntraNaTransacaoDoAssistente)
{
    TF_Titulo_Pagar lista;
    telapagar::preparaDevolucao(lista);
    TF_Titulo_Pagar_Detalhe* d = lista.F_Titulo_Pagar_Detalhe;
    db.Database().StartTransaction();  // the wizard's
    lista.MainTable->Insert();
    const qint64 chave = lista.Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt();
    formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QDialog& dialogo) {
        Activate(dialogo);
        TQuery* q = lista.Q_TituloPagar;
        EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString(), QStringLiteral("1453"));
        EXPECT_EQ(q->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).AsString(), QStringLiteral("Transportadora Rio Pardo Ltda"));
        EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::FromCents(31840));
        EXPECT_FALSE(d->B_Novo->isEnabled());
        digita(d->DBEdit1, QStringLiteral("DEV 0042"));
        sai(d->DBDateEdit2);
        digita(d->DBDateEdit2, dataBR(QDate::currentDate().addDays(15)));
        sai(d->DBDateEdit3);
        // The close after the save may ask again: the list reads the stored approval state into
        // the row when it goes back into edit. Nothing more is written either way.
        dialogos.Answer(mrNo);
        d->B_Grava->click();
        EXPECT_FALSE(d->isVisible());
        return dialogo.result();
    });
    d->ShowModalForm();
    EXPECT_EQ(formularios.Pending(), 0);
    EXPECT_TRUE(db.Database().InTransaction());
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave);
    EXPECT_EQ(db.Scalar(sql), QStringLiteral("1"));
    db.Database().Rollback();
    EXPECT_EQ(db.Scalar(sql), QStringLiteral("0"));
}

}  // namespace

namespace {

// The clerk deletes payables from the list: one with a payment (5007, paid in part) is refused
// with what holds it and stays, with its modality rows; one with a modality row and cost rows
// but nothing paid goes, and its rows with it.
TEST_F(TesterDetalhePagar, ExcluirTituloPagoRecusaELivreLevaModalidadeECustos)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_OBJETO_CUSTO,"
                           " ORIGEM) VALUES (9001, 5001, 600.00, 11, 'D'), (9002, 5001, 400.00, 12, 'D')"));
    const auto linhas = [this](int chave) {
        return db.Scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1) || '/' ||"
                                        " (SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = %1) || '/' ||"
                                        " (SELECT COUNT(*) FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1) || '/' ||"
                                        " (SELECT COUNT(*) FROM KORVU_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = %1)")
                             .arg(chave));
    };
    // Approvals would refuse the deletes first: here what is paid alone holds a title.
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR IN (5001, 5007)"));
    TF_Titulo_Pagar lista;
    lista.B_PesquisaClick();
    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5007));
    const QString pago = linhas(5007);
    EXPECT_EQ(pago, QStringLiteral("1/2/0/1"));
    dialogos.Answer(mrYes);  // the delete question
    // The refusal is told and the delete given up silently, as from the button.
    EXPECT_THROW(lista.B_ExcluiClick(), EAbort);
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Operação não permitida! O título a pagar 88502 já tem pagamento (1 pagamento por conta"
                                                   " corrente) e não pode ser excluído: os pagamentos ficariam sem título. Nada foi gravado."));
    EXPECT_EQ(linhas(5007), pago);

    ASSERT_TRUE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5001));
    EXPECT_EQ(linhas(5001), QStringLiteral("1/1/2/0"));
    dialogos.Answer(mrYes);
    lista.B_ExcluiClick();
    EXPECT_EQ(linhas(5001), QStringLiteral("0/0/0/0"));
    EXPECT_FALSE(lista.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 5001));
}

}  // namespace

namespace {

class TesterRemessaPagar : public TTesteModalidadeTitulo {
protected:
    TesterRemessaPagar() : TTesteModalidadeTitulo(QStringLiteral(KORVU_HOST_FILE)) {}
};

// The clerk sends NF 12001/1 (1.000,00, a 20,00 fine and 0,33 a day) by the Bradesco Pag-For file
// today, ten days after its due date; its modality row was typed before the due date, for 1.000,00. By
// hand it owes 1.000,00 + 20,00 + 10 x 0,33 = 1.023,30 on the payment date: the file is not
// written and the inconsistency report names both amounts. The clerk opens the row on the title's
// modality tab and types 1.023,30 in its value; the file then goes out with the title's 1.000,00
// as the document value (195-204), 1.023,30 as the payment (205-219), no deduction (220-234) and
// the 23,30 of charges as additions (235-249).
TEST_F(TesterRemessaPagar, AtrasadoComAModalidadeDigitadaAntesDoVencimento)
{
    // Paid today: the row can take no more than what the title owes today (the modality form's
    // limit), which is then the amount due on the payment date.
    const QDate pagamento = QDate::currentDate();
    const QDate vencimento = pagamento.addDays(-10);
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = '%1', DATA_VENCIMENTO_ORIGINAL = '%1'"
                           " WHERE SEQUENCIAL_TITULO_PAGAR = 5001")
                .arg(vencimento.toString(Qt::ISODate)));
    const qint64 p = pagamentoDaLinha(1, 5001);
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET DATA_PAGAMENTO = '%1' WHERE SEQUENCIAL_PAGAMENTO = %2")
                .arg(pagamento.toString(Qt::ISODate))
                .arg(p));
    const SaidaPrograma recusa = rodaRemessa(p);
    EXPECT_NE(recusa.rc, 0) << recusa.linhas.join(u'\n').toStdString();
    const QString mensagem = QStringLiteral("O título NF 12001/1 está para ser pago por 1.000,00, mas deve 1.023,30 em %1 (multa, juros,"
                                            " descontos e abatimento até a data do pagamento): atualize o valor da modalidade de pagamento"
                                            " do título.")
                                 .arg(pagamento.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(db.Lista(QStringLiteral("SELECT OBSERVACAO FROM KORVU_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = %1").arg(p), QStringLiteral("|")),
              mensagem);
    // What the clerk reads in the report (its words across the lines of its last column).
    const QString relatorio = inconsistencias(recusa).simplified();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("1.000,00, mas deve 1.023,30"))) << relatorio.toStdString();

    naAbaModalidade(5001, [&](TF_Titulo_Pagar_Detalhe& d) {
        formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
            EXPECT_EQ(m.PageControl1->currentWidget()->objectName(), QStringLiteral("TabBradesco"));
            auto* valor = m.findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
            auto* forma = m.findChild<QComboBox*>(QStringLiteral("DBComboBox1"));
            EXPECT_TRUE(valor && forma);
            if (!valor || !forma)
                return dm.result();
            EXPECT_EQ(valor->text(), QStringLiteral("1.000,00"));
            DigitaNaModalidade(valor, QStringLiteral("1023,30"), forma);
            FotoDaModalidade(m, QStringLiteral("test_pagar_detalhe"), QStringLiteral("modalidade_no_valor_devido"));
            const int mensagens = int(dialogos.Shown().size());
            m.B_Grava->click();
            EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
            return dm.result();
        });
        d.Q_Titulo_Modalidade->First();
        d.SpeedButton2->click();
    });
    EXPECT_EQ(linhaDoTitulo(QStringLiteral("VALOR"), 5001), QStringLiteral("1023.3"));
    const QStringList arquivo = remessa(p);
    ASSERT_EQ(arquivo.size(), 3) << arquivo.join(u'\n').toStdString();
    const QString& det = arquivo[1];
    ASSERT_EQ(det.size(), 500);
    EXPECT_EQ(det.mid(194, 10), QStringLiteral("0000100000"));
    EXPECT_EQ(det.mid(204, 15), QStringLiteral("000000000102330"));
    EXPECT_EQ(det.mid(219, 15), QStringLiteral("000000000000000"));
    EXPECT_EQ(det.mid(234, 15), QStringLiteral("000000000002330"));
}

}  // namespace
