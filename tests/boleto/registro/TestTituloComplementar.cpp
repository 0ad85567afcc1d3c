// The complementary-title form driven offscreen over demo receivable 2402: the number it
// proposes, the literal search by number, a title created and undone, wrong input refused, and
// the lookups of the ledger account, charge species, bank and account with their searches.

#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/FormDriver.h"
#include "framework/NumEdit.h"
#include "platform/data/TQuery.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "shared/U_KORVU.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <memory>

namespace {

// The receivable detail form that opens the complementary title: its chart and company settings
// and its ledger-account check (counted).
struct HostDetalhe : BoletoDialogHost {
    int Verificacoes = 0;
    void InsereInconsistencia(double, const QString&) override {}
    bool verifica_conta_contabil(double codigoEmpenho, double codigoEmpresa) override
    {
        ++Verificacoes;
        return BoletoDialogHost::verifica_conta_contabil(codigoEmpenho, codigoEmpresa);
    }
};

class TituloComplementar : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogos.SetAcknowledgeOkOnly(true);
        if (!F_PesquisaGlobal) {
            pesquisa_ = std::make_unique<TF_PesquisaGlobal>();
            F_PesquisaGlobal = pesquisa_.get();
        }
    }
    void TearDown() override
    {
        if (pesquisa_)
            F_PesquisaGlobal = nullptr;
    }

    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> Formulario(BoletoDialogHost* host = nullptr)
    {
        auto f = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(2402, host);
        f->show();
        return f;
    }
    // Leaves a field as the user does, with Tab, and tells whether the focus went on.
    static bool SaiDoCampo(QWidget* campo)
    {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Tab);
        return QApplication::focusWidget() != campo;
    }
    // The rows a search offers, by one of its columns.
    static QStringList Linhas(const QString& coluna)
    {
        QStringList r;
        TQuery& q = *F_PesquisaGlobal->Query;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(coluna).AsString();
        return r;
    }
    static QStringList Colunas()
    {
        QStringList r;
        for (int i = 0; i < F_PesquisaGlobal->Query->FieldCount(); ++i)
            r << F_PesquisaGlobal->Query->Fields(i)->FieldName;
        return r;
    }
    // Picks the row whose column has the value and confirms the search.
    static int Escolhe(QDialog& form, const QString& coluna, const QString& valor)
    {
        TQuery& q = *F_PesquisaGlobal->Query;
        for (q.First(); !q.Eof() && q.FieldByName(coluna).AsString() != valor; q.Next()) {
        }
        EXPECT_FALSE(q.Eof()) << coluna.toStdString() << " = " << valor.toStdString();
        F_PesquisaGlobal->B_OK->click();
        return form.result();
    }
    static void Clique(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EAbort&) {
        }
    }
    QStringList Mensagens() const
    {
        QStringList r;
        for (const auto& d : dialogos.Shown())
            r << d.Text;
        return r;
    }
    // A title of the same company, customer and title species as the source, with the given number.
    void OutroTitulo(int seq, const QString& numero)
    {
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, VALOR,"
                               " SEQUENCIAL_ESPECIE_TITULO) SELECT %1, CODIGO_EMPRESA, CODIGO_CLIENTE, '%2', 10, SEQUENCIAL_ESPECIE_TITULO"
                               " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2402")
                    .arg(seq)
                    .arg(numero));
    }
    QString Gerados() const
    {
        return db.Scalar(QStringLiteral(
            "SELECT GROUP_CONCAT(T.NUMERO_TITULO || '|' || T.VALOR || '|' || T.SEQUENCIAL_CONTA_CORRENTE) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER O"
            " JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL"
            " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO WHERE O.SEQUENCIAL_TITULO_ORIGEM = 2402"));
    }

    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver pesquisas;
    std::unique_ptr<TF_PesquisaGlobal> pesquisa_;
};

TEST_F(TituloComplementar, ProposeAProximaParcelaLivreComOsDadosDoTituloDeOrigem)
{
    auto f = Formulario();
    EXPECT_EQ(f->windowTitle(), u"Título a Receber Detalhe - Boleto Complementar");
    EXPECT_EQ(f->edtTitulo->text(), u"24020/2");  // source "24020/1"
    EXPECT_TRUE(f->txtCliente->text().startsWith(QStringLiteral("2402 - Distribuidora Paulista")));
    EXPECT_EQ(f->edtBanco->Value(), 104);
    EXPECT_EQ(f->edtContaCorrente->text(), u"5678");
    EXPECT_EQ(f->B_Gravar->text(), u"&Gravar");
    EXPECT_FALSE(f->b_imprime->isEnabled());
    // Due 20/01/2027, after today: the due date stays.
    EXPECT_EQ(f->edtDataVencimento->date(), QDate(2027, 1, 20));
    SaveScreenshot(*f, QStringLiteral("titulo-complementar"));

    // Numbers in use are stepped over: 2 and 3 taken, 4 proposed.
    OutroTitulo(92001, QStringLiteral("24020/2"));
    OutroTitulo(92002, QStringLiteral("24020/3"));
    EXPECT_EQ(Formulario()->edtTitulo->text(), u"24020/4");

    // A source title already overdue proposes the server's date.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = '2026-01-05' WHERE SEQUENCIAL_TITULO_RECEBER = 2402"));
    EXPECT_EQ(Formulario()->edtDataVencimento->date(), DataServidor().date());
}

TEST_F(TituloComplementar, BuscaPorNumeroTomaCuringasAoPeDaLetra)
{
    OutroTitulo(92001, QStringLiteral("24%0_9"));
    auto f = Formulario();
    EXPECT_EQ(f->LocalizaTitulo(QStringLiteral("24%0_9")), QList<double>{92001});
    // Wildcards would have matched "24020/1" and "24%0_9"; taken literally they match nothing.
    EXPECT_TRUE(f->LocalizaTitulo(QStringLiteral("24%")).isEmpty());
    EXPECT_TRUE(f->LocalizaTitulo(QStringLiteral("24020_1")).isEmpty());
    EXPECT_TRUE(f->LocalizaTitulo(QStringLiteral("%")).isEmpty());
    EXPECT_EQ(f->LocalizaTitulo(QStringLiteral("24020/1")), QList<double>{2402});
}

TEST_F(TituloComplementar, GravaOTituloEDesfaz)
{
    auto f = Formulario();
    f->cxRadioGroupValor->button(0)->click();  // "Aberto"
    EXPECT_EQ(f->txtValor->text(), u"1.250,00");
    f->edtDataVencimento->setDate(QDate(2027, 2, 20));
    f->B_Gravar->click();
    EXPECT_EQ(Gerados(), u"24020/2|1250|2402");
    ASSERT_FALSE(Mensagens().isEmpty());
    EXPECT_TRUE(Mensagens().constLast().startsWith(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ")));
    EXPECT_EQ(f->B_Gravar->text(), u"&Desfazer");
    EXPECT_TRUE(f->b_detalhe->isEnabled());

    // Not confirmed: nothing changes.
    dialogos.Answer(mrNo);
    f->B_Gravar->click();
    EXPECT_EQ(Gerados(), u"24020/2|1250|2402");

    // With a boleto the undo is refused.
    const QString novo = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_DESTINO) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES (9999, %1)").arg(novo));
    dialogos.Answer(mrYes);
    f->B_Gravar->click();
    EXPECT_EQ(Mensagens().constLast(), u"Operação não permitida o boleto já foi impresso!");
    EXPECT_EQ(Gerados(), u"24020/2|1250|2402");

    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 9999"));
    dialogos.Answer(mrYes);
    f->B_Gravar->click();
    EXPECT_EQ(Mensagens().constLast(), u"Conversão desfeita com sucesso!");
    EXPECT_EQ(Gerados(), u"");
    EXPECT_EQ(f->B_Gravar->text(), u"&Gravar");
    EXPECT_FALSE(f->b_imprime->isEnabled());
}

TEST_F(TituloComplementar, BancoOuContaErradosSaoRecusados)
{
    const struct { double banco; const char* conta; const char* mensagem; } casos[] = {
        {999, "5678", "Banco inválido! Verifique!"},
        {0, "5678", "Banco inválido! Verifique!"},
        {104, "0000", "Número da conta inválido ou não pertence ao Banco! Verifique!"},
    };
    for (const auto& c : casos) {
        auto f = Formulario();
        f->edtBanco->SetValue(c.banco);
        f->edtContaCorrente->setText(QLatin1String(c.conta));
        f->B_Gravar->click();
        ASSERT_FALSE(Mensagens().isEmpty());
        EXPECT_EQ(Mensagens().constLast(), QString::fromUtf8(c.mensagem)) << c.banco;
        EXPECT_EQ(Gerados(), u"");
        EXPECT_EQ(f->B_Gravar->text(), u"&Gravar");
    }
}

TEST_F(TituloComplementar, DivideONumeroPeloSeparadorDaEmpresa)
{
    const struct { const char* numero; const char* separador; const char* prefixo; int parcela; const char* sufixo; } casos[] = {
        {"24020/1", "/", "24020", 1, ""},
        {"24020-3-X", "-", "24020", 3, "X"},
        {"24020/3", "-", "24020", 3, ""},                // "/" is turned into the separator
        {"24020-3/X-Y", "/", "24020", 3, "X-Y"},          // the suffix keeps the number's own characters
        {"24020/2", ".", "24020", 2, ""},
        {"1.5-2", ".", "1", 5, "2"},                     // the separator's own character splits too
        {"24020", "/", "24020", 1, ""},                  // no instalment part: instalment 1
        {"A/x/B", "/", "A", 1, "B"},                     // an instalment without digits counts as 1
        {" 10/ 3a /S ", "/", "10", 3, "S"},
        {"/5", "/", "", 5, ""},
        {"NF 12 // 4", "/", "NF 12 ", 1, " 4"},
        {"24020/1", "", "24020", 1, ""},                 // no separator configured: "/"
    };
    for (const auto& c : casos) {
        const auto p = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::DivideNumero(QString::fromUtf8(c.numero), QString::fromUtf8(c.separador));
        EXPECT_EQ(p.Prefixo, QString::fromUtf8(c.prefixo)) << c.numero << " " << c.separador;
        EXPECT_EQ(p.Parcela, c.parcela) << c.numero << " " << c.separador;
        EXPECT_EQ(p.Sufixo, QString::fromUtf8(c.sufixo)) << c.numero << " " << c.separador;
    }
}

TEST_F(TituloComplementar, ProposeONumeroComOSeparadorDaEmpresaEAEspecieDoTitulo)
{
    // A title of another species with the next number does not hold the number.
    OutroTitulo(92001, QStringLiteral("24020/2"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 92001"));
    EXPECT_EQ(Formulario()->edtTitulo->text(), u"24020/2");

    // The company writes its instalments after "-": the next instalment and the numbers in use.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(Formulario()->edtTitulo->text(), u"24020-2");
    OutroTitulo(92002, QStringLiteral("24020-2"));
    EXPECT_EQ(Formulario()->edtTitulo->text(), u"24020-3");
    // A source number with a suffix keeps it after "/".
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET NUMERO_TITULO = '24020/2/A' WHERE SEQUENCIAL_TITULO_RECEBER = 2402"));
    EXPECT_EQ(Formulario()->edtTitulo->text(), u"24020-3/A");
}

TEST_F(TituloComplementar, ContaContabilRecusadaComOAvisoEOFocoDeVolta)
{
    const struct { int unificado; int codigo; const char* aviso; const char* descricao; } casos[] = {
        {0, 3101, "", "Receita de vendas de mercadorias"},
        {0, 3103, "Empenho Desativado!!", "Receita de vendas de sucata"},
        {0, 3104, "Empenho não ativado para Financeiro!!", "Receita de aluguel de equipamentos"},
        {0, 901, "", "Taxa de licença de funcionamento 2026"},  // no ledger account needed
        {0, 0, "", ""},
        {1, 3101, "", "Receita de vendas de mercadorias"},
        {1, 3103, "Conta Contábil Desativada!!", "Receita de vendas de sucata"},
        {1, 3104, "Conta Contábil não ativada para Financeiro!!", "Receita de aluguel de equipamentos"},
        {1, 901, "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ",
         "Taxa de licença de funcionamento 2026"},
    };
    for (const auto& c : casos) {
        HostDetalhe host;
        host.plano_contas_unificado = c.unificado;
        auto f = Formulario(&host);
        Activate(*f);
        const int antes = int(dialogos.Shown().size());
        f->edtContaContabil->SetValue(c.codigo);
        const bool saiu = SaiDoCampo(f->edtContaContabil);
        const QString aviso = QString::fromUtf8(c.aviso);
        EXPECT_EQ(saiu, aviso.isEmpty()) << c.codigo << " unificado " << c.unificado;
        EXPECT_EQ(f->txtDescricaoContaContabil->text(), QString::fromUtf8(c.descricao)) << c.codigo;
        if (aviso.isEmpty()) {
            EXPECT_EQ(int(dialogos.Shown().size()), antes) << c.codigo;
        } else {
            ASSERT_EQ(int(dialogos.Shown().size()), antes + 1) << c.codigo;
            EXPECT_EQ(dialogos.Shown().constLast().Text, aviso);
            EXPECT_EQ(dialogos.Shown().constLast().Icon, DialogIcon::Warning);
        }
        // The detail form's check decides with the unified chart only.
        EXPECT_EQ(host.Verificacoes, c.unificado && c.codigo ? 1 : 0) << c.codigo;
    }

    // Refused while the focus was going to the species: the species is never entered, so its
    // exit (which clears the account) does not run.
    auto f = Formulario();
    Activate(*f);
    f->edtContaContabil->setFocus();
    f->edtContaContabil->SetValue(3103);
    f->edtEspecieCobranca->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), f->edtContaContabil);
    EXPECT_EQ(f->edtContaCorrente->text(), u"5678");
    EXPECT_EQ(f->txtDescricaoEspecieCobranca->text(), u"Cobrança bancária 14");
}

TEST_F(TituloComplementar, EspecieDeCobrancaCOPreencheETravaOBanco)
{
    auto f = Formulario();
    Activate(*f);
    f->edtEspecieCobranca->SetValue(2404);  // collection through Itaú
    EXPECT_TRUE(SaiDoCampo(f->edtEspecieCobranca));
    EXPECT_EQ(f->txtDescricaoEspecieCobranca->text(), u"Cobrança bancária 109");
    EXPECT_EQ(f->edtBanco->Value(), 341);
    EXPECT_EQ(f->txtDescricaoBanco->text(), u"Itaú Unibanco S.A.");
    EXPECT_FALSE(f->edtBanco->isEnabled());
    EXPECT_FALSE(f->btnBanco->isEnabled());
    EXPECT_DOUBLE_EQ(f->mora, 0.0333);
    EXPECT_DOUBLE_EQ(f->multa, 2);
    // The Caixa account is cleared; the bank changed, so its own account (Itaú's 3) comes in.
    EXPECT_EQ(f->edtContaCorrente->text(), u"12345");
    EXPECT_EQ(f->txtDescricaoContaCorrente->text(), u"Itaú Movimento");
    EXPECT_EQ(f->v_sequencial_conta_corrente, 3);
    EXPECT_EQ(f->OldCodBanco, 341);  // the bank's enter ran after its exit
    // F3 in the locked bank opens nothing.
    QTest::keyClick(f->edtBanco, Qt::Key_F3);
    EXPECT_TRUE(pesquisas.Shown().isEmpty());
    SaveScreenshot(*f, QStringLiteral("titulo-complementar-banco-travado"));

    // A cash species: the bank opens again and keeps its value; interest and fine are cleared.
    f->edtEspecieCobranca->SetValue(2501);
    f->edtEspecieCobrancaExit();
    EXPECT_EQ(f->txtDescricaoEspecieCobranca->text(), u"Carteira - pagamento no caixa");
    EXPECT_TRUE(f->edtBanco->isEnabled());
    EXPECT_TRUE(f->btnBanco->isEnabled());
    EXPECT_EQ(f->edtBanco->Value(), 341);
    EXPECT_EQ(f->mora, 0);
    EXPECT_EQ(f->multa, 0);
    EXPECT_EQ(f->edtContaCorrente->text(), u"");
    EXPECT_EQ(f->v_sequencial_conta_corrente, 0);

    // No species: "< Todos >".
    f->edtEspecieCobranca->SetValue(0);
    f->edtEspecieCobrancaExit();
    EXPECT_EQ(f->txtDescricaoEspecieCobranca->text(), u"< Todos >");
    EXPECT_TRUE(f->edtBanco->isEnabled());

    // A title charged through a correspondent bank shows the bank and account chosen for it and
    // keeps its bank open.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = 237, SEQ_CONTA_CORRESPONDENTE = 2403"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = 2402"));
    auto g = Formulario();
    EXPECT_EQ(g->edtBanco->Value(), 237);
    EXPECT_EQ(g->txtDescricaoBanco->text(), u"Banco Bradesco S.A.");
    EXPECT_EQ(g->edtContaCorrente->text(), u"56789");
    EXPECT_EQ(g->v_sequencial_conta_corrente, 2403);
    g->edtEspecieCobranca->SetValue(2404);
    g->edtEspecieCobrancaExit();
    EXPECT_TRUE(g->edtBanco->isEnabled());
    EXPECT_EQ(g->edtBanco->Value(), 237);
    EXPECT_EQ(g->mora, 0);
}

TEST_F(TituloComplementar, BancoZeroOuDesconhecidoRecusaASaida)
{
    const struct { int banco; const char* aviso; const char* nome; } casos[] = {
        {0, "", ""},
        {999, "Banco inválido! Verifique!", ""},
        {237, nullptr, "Banco Bradesco S.A."},
    };
    for (const auto& c : casos) {
        auto f = Formulario();
        Activate(*f);
        const int antes = int(dialogos.Shown().size());
        f->edtBanco->SetValue(c.banco);
        const bool saiu = SaiDoCampo(f->edtBanco);
        EXPECT_EQ(saiu, c.aviso == nullptr) << c.banco;
        EXPECT_EQ(f->txtDescricaoBanco->text(), QString::fromUtf8(c.nome)) << c.banco;
        const int mensagens = c.aviso && *c.aviso ? 1 : 0;
        ASSERT_EQ(int(dialogos.Shown().size()), antes + mensagens) << c.banco;
        if (mensagens) {
            EXPECT_EQ(dialogos.Shown().constLast().Text, QString::fromUtf8(c.aviso));
        }
    }
}

TEST_F(TituloComplementar, BancoTrocadoTrazAContaDoBanco)
{
    // Itaú's own account is 3 (company 1); the title is of company 1.
    const struct { int configuracao; int empresaLocal; const char* empresaDaConta; bool filial; const char* conta; double chave; } casos[] = {
        {1, 0, "1", false, "12345", 3},
        {0, 0, "1", false, "5678", 2402},   // the setting off: the account stays
        {1, 1, "1", false, "12345", 3},
        {1, 1, "7", false, "5678", 2402},   // an account of another company is not taken
        {1, 1, "7", true, "12345", 3},      // ... unless the title's company is a branch of it
        {1, 0, "7", false, "12345", 3},     // without the company restriction it is
    };
    for (const auto& c : casos) {
        db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CONTA_CORRENTE_TITULO_RECEBER = %1;"
                               "UPDATE KORVU_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = %2 WHERE SEQUENCIAL_CONTA_CORRENTE = 3;"
                               "DELETE FROM KORVU_FIS.FILIAL;")
                    .arg(c.configuracao)
                    .arg(QLatin1String(c.empresaDaConta)));
        if (c.filial)
            db.Exec(QStringLiteral("INSERT INTO KORVU_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (7, 1)"));
        HostDetalhe host;
        host.nUtilizaEmpresaLocal = c.empresaLocal;
        auto f = Formulario(&host);
        Activate(*f);
        f->edtBanco->setFocus();  // entered with Caixa
        f->edtBanco->SetValue(341);
        EXPECT_TRUE(SaiDoCampo(f->edtBanco));
        EXPECT_EQ(f->edtContaCorrente->text(), QLatin1String(c.conta)) << c.configuracao << c.empresaLocal << c.empresaDaConta << c.filial;
        EXPECT_EQ(f->v_sequencial_conta_corrente, c.chave) << c.configuracao << c.empresaLocal << c.empresaDaConta << c.filial;
    }

    // Entered and left without a change: the title's account stays.
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CONTA_CORRENTE_TITULO_RECEBER = 1"));
    auto f = Formulario();
    Activate(*f);
    EXPECT_TRUE(SaiDoCampo(f->edtBanco));
    EXPECT_EQ(f->txtDescricaoBanco->text(), u"Caixa Econômica Federal");
    EXPECT_EQ(f->v_sequencial_conta_corrente, 2402);
}

TEST_F(TituloComplementar, ContaPeloNumero)
{
    const struct { int banco; const char* numero; double chave; const char* nome; } casos[] = {
        {104, "5678", 2402, "Korvu Demonstração Indústria e Comércio Ltda"},
        {1, "12345", 2401, "Korvu Demonstração Indústria e Comércio Ltda"},    // the number exists at Itaú too: only this bank counts
        {104, "99999", 0, ""},
        {104, "0", 0, ""},
        {104, "7", 0, ""},   // typed, then cleared
    };
    for (const auto& c : casos) {
        auto f = Formulario();
        Activate(*f);
        f->edtBanco->SetValue(c.banco);
        f->edtContaCorrente->setFocus();
        f->edtContaCorrente->clear();
        QTest::keyClicks(f->edtContaCorrente, QString::fromUtf8(c.numero));
        if (c.numero == std::string_view("7"))
            QTest::keyClick(f->edtContaCorrente, Qt::Key_Backspace);
        EXPECT_TRUE(SaiDoCampo(f->edtContaCorrente)) << c.numero;
        EXPECT_EQ(f->v_sequencial_conta_corrente, c.chave) << c.banco << " " << c.numero;
        EXPECT_EQ(f->txtDescricaoContaCorrente->text(), QString::fromUtf8(c.nome)) << c.banco << " " << c.numero;
    }
    EXPECT_TRUE(pesquisas.Shown().isEmpty());
}

TEST_F(TituloComplementar, ContasComOMesmoNumeroAbremAPesquisaDepoisDoAviso)
{
    // Itaú has two accounts numbered 12345 (agencies 0457 and 0057) and one numbered 23456.
    auto f = Formulario();
    Activate(*f);
    f->edtBanco->SetValue(341);
    pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& form) {
        EXPECT_EQ(Colunas(), (QStringList{QStringLiteral("Conta"), QStringLiteral("Nome"), QStringLiteral("Banco"), QStringLiteral("Agência"),
                                           QStringLiteral("ID")}));
        // Every account of the bank is offered, the two numbered 12345 first.
        EXPECT_EQ(Linhas(QStringLiteral("ID")), (QStringList{QStringLiteral("3"), QStringLiteral("2404"), QStringLiteral("2408")}));
        return Escolhe(form, QStringLiteral("ID"), QStringLiteral("2404"));
    });
    f->edtContaCorrente->setFocus();
    f->edtContaCorrente->clear();
    QTest::keyClicks(f->edtContaCorrente, QStringLiteral("12345"));
    const int antes = int(dialogos.Shown().size());
    f->edtDataVencimento->setFocus();
    ASSERT_EQ(int(dialogos.Shown().size()), antes + 1);
    EXPECT_EQ(dialogos.Shown().constLast().Text,
              QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"));
    EXPECT_EQ(pesquisas.Pending(), 0);
    EXPECT_EQ(f->v_sequencial_conta_corrente, 2404);
    EXPECT_EQ(f->txtDescricaoContaCorrente->text(), u"Korvu Demonstração Indústria e Comércio Ltda");
    EXPECT_EQ(f->edtContaCorrente->text(), u"12345");

    // The account chosen stays when the field is only passed through.
    Activate(*f);
    EXPECT_TRUE(SaiDoCampo(f->edtContaCorrente));
    EXPECT_EQ(f->v_sequencial_conta_corrente, 2404);

    // Nothing chosen: number and name are cleared.
    pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& form) {
        F_PesquisaGlobal->B_Cancela->click();
        return form.result();
    });
    Activate(*f);
    f->edtContaCorrente->setFocus();
    f->edtContaCorrente->clear();
    QTest::keyClicks(f->edtContaCorrente, QStringLiteral("12345"));
    f->edtDataVencimento->setFocus();
    EXPECT_EQ(pesquisas.Pending(), 0);
    EXPECT_EQ(f->edtContaCorrente->text(), u"");
    EXPECT_EQ(f->txtDescricaoContaCorrente->text(), u"");
    EXPECT_EQ(f->v_sequencial_conta_corrente, 0);

    // The same number at a company the title may not use: one account left, no search.
    HostDetalhe host;
    host.nUtilizaEmpresaLocal = 1;
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 7 WHERE SEQUENCIAL_CONTA_CORRENTE = 3"));
    auto g = Formulario(&host);
    Activate(*g);
    g->edtBanco->SetValue(341);
    g->edtContaCorrente->setFocus();
    g->edtContaCorrente->clear();
    QTest::keyClicks(g->edtContaCorrente, QStringLiteral("12345"));
    EXPECT_TRUE(SaiDoCampo(g->edtContaCorrente));
    EXPECT_EQ(g->v_sequencial_conta_corrente, 2404);
    EXPECT_EQ(pesquisas.Shown().size(), 2);
}

TEST_F(TituloComplementar, PesquisasDosCampos)
{
    // F3 in each field opens its search; the row chosen is written and the field's exit runs.
    auto f = Formulario();
    Activate(*f);
    const auto pesquisa = [&](QWidget* campo, const QStringList& colunas, const QString& coluna, const QStringList& linhas,
                              const QString& escolha) {
        pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& form) {
            EXPECT_TRUE(F_PesquisaGlobal->Panel1->isVisible());  // word search
            EXPECT_EQ(Colunas(), colunas);
            if (!linhas.isEmpty()) {
                EXPECT_EQ(Linhas(coluna), linhas);
            }
            return Escolhe(form, coluna, escolha);
        });
        Activate(*f);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F3);
        EXPECT_EQ(pesquisas.Pending(), 0);
    };
    // Active financial commitments of revenue and non-operating groups, by code.
    pesquisa(f->edtContaContabil, {QStringLiteral("Descrição"), QStringLiteral("Código")}, QStringLiteral("Código"),
             {QStringLiteral("3100"), QStringLiteral("3101"), QStringLiteral("3102"), QStringLiteral("3201")}, QStringLiteral("3201"));
    EXPECT_EQ(f->edtContaContabil->Value(), 3201);
    EXPECT_EQ(f->txtDescricaoContaContabil->text(), u"Juros recebidos de clientes");

    pesquisa(f->edtEspecieCobranca, {QStringLiteral("Código"), QStringLiteral("Descrição")}, QStringLiteral("Código"), {},
             QStringLiteral("2501"));
    EXPECT_EQ(f->edtEspecieCobranca->Value(), 2501);
    EXPECT_EQ(f->txtDescricaoEspecieCobranca->text(), u"Carteira - pagamento no caixa");

    pesquisa(f->edtBanco, {QStringLiteral("Nome"), QStringLiteral("Código")}, QStringLiteral("Código"), {}, QStringLiteral("237"));
    EXPECT_EQ(f->edtBanco->Value(), 237);
    EXPECT_EQ(f->txtDescricaoBanco->text(), u"Banco Bradesco S.A.");

    // The accounts of the bank in the field (Bradesco's through its agencies), the key taken.
    pesquisa(f->edtContaCorrente, {QStringLiteral("Conta"), QStringLiteral("Nome"), QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("ID")},
             QStringLiteral("ID"), {QStringLiteral("1"), QStringLiteral("2403")}, QStringLiteral("2403"));
    EXPECT_EQ(f->v_sequencial_conta_corrente, 2403);
    EXPECT_EQ(f->edtContaCorrente->text(), u"56789");
    EXPECT_EQ(f->txtDescricaoContaCorrente->text(), u"Korvu Demonstração Indústria e Comércio Ltda");

    // With the unified chart only commitments whose ledger account takes entries are offered.
    HostDetalhe host;
    host.plano_contas_unificado = 1;
    auto g = Formulario(&host);
    Activate(*g);
    pesquisas.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& form) {
        EXPECT_EQ(Linhas(QStringLiteral("Código")), (QStringList{QStringLiteral("3101"), QStringLiteral("3102"), QStringLiteral("3201")}));
        F_PesquisaGlobal->B_Cancela->click();
        return form.result();
    });
    g->btnContaContabil->click();
    EXPECT_EQ(g->edtContaContabil->Value(), 3101);  // cancelled: unchanged
}

}  // namespace
