// The forms of payment as a clerk chooses them, on the demo data, through the payables list: on
// the title INV-2026-088 (1.500,00) one row per paying bank with a tab, each with its form of
// payment chosen on the bank's selector, the value typed on the tab, saved (the save runs the
// bank's own payment-file writer over the row and shows its refusals), then read back from the
// database. Pictures land in screenshots/test_pagar_formas/.
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/TQuery.h"
#include "support/ModalidadeTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace pagarformasteste {

class PagarFormas : public TTesteModalidadeTitulo {
protected:
    PagarFormas() : TTesteModalidadeTitulo(QStringLiteral(KORVU_HOST_FILE)) {}
    // The title's detail from the payables list, its modality tab, and the step on it.
    void naAbaModalidade(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& passo) { TTesteModalidadeTitulo::naAbaModalidade(5008, passo); }
};

struct TFormaDoBanco {
    int banco;
    const char* foto;       // "" for no picture
    const char* aba;
    const char* seletor;    // the tab's form-of-payment selector
    const char* entrada;    // its text ("" for a lookup list, chosen by code)
    const char* codigo;     // MODALIDADE_PAGAMENTO saved
    const char* valor;      // the tab's value edit
    const char* folha;      // the sheet the dispatcher shows ("" none checked)
    const char* pessoa;     // the payee's person-type group (the supplier is a company)
    std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> completa;
};

TEST_F(PagarFormas, UmaFormaDePagamentoPorBanco)
{
    const auto digita = [](TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* nome, const char* texto) {
        auto* e = m.findChild<QLineEdit*>(QLatin1String(nome));
        ASSERT_TRUE(e) << nome;
        DigitaNaModalidade(e, QString::fromUtf8(texto), m.DBEdit2);
    };
    const TFormaDoBanco formas[] = {
        {1, "01_banco_001_credito", "TabBrasil", "dbFormaLancamento", "Crédito em Conta Corrente", "01", "dbeValorBB", "TabCreditoCCBB", "rgTipoPessoaBB",
         [&](auto& m) {
             digita(m, "dbAgFornBB", "1234");
             digita(m, "dbDigAgFornBB", "3");
             digita(m, "dbCcFornBB", "56789");
             digita(m, "dbDigCcFornBB", "0");
         }},
        {33, "02_banco_033_doc_ted", "TabSantander", "dbFormaLancamentoSantander", "Transferências para outros bancos (DOC, TED CIP e TED STR)",
         "03", "dbeValorSantander", "TabCreditoCCSantander", "rgTipoPessoaSantander", {}},
        {341, "03_banco_341_ted", "TabItau", "dbFormaLancamentoItau", "TED - OUTRO TITULAR", "41", "dbeValorItau", "TabCreditoCCItau", "rgTipoPessoaItau", {}},
        {356, "", "TabReal", "dbFormaLancamentoReal", "DOC / TED", "03", "dbeValorReal", "TabCreditoCCReal", "rgTipoPessoaReal", {}},
        {409, "", "TabUnibanco", "dbFormaLancamentoUnb", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", "dbeValorUnb",
         "TabCreditoCCUnb", "rgTipoPessoaUnb", {}},
        {745, "04_banco_745_doc", "TabCitibank", "dbFormaLancamentoCtb", "DOC COMPE", "071", "dbeValorCtb", "TabCreditoCCCtb", "rgTipoPessoaCtb", {}},
        {237, "05_banco_237_doc", "TabBradesco", "DBComboBox1", "DOC - Documento Ordem de Crédito", "03", "DBEdit1", "TabSheet_doc", "rgTipoPessoaBradescoPagfor", {}},
        {41, "06_banco_041_credito", "tabBanrisul", "cmbBanrisulModalidade", "", "01", "dbeValorBanrisul", "tabBanrisulContaCorrente", "rgTipoPessoaBanrisul", {}},
        {748, "07_banco_748_ted", "TabSicredi", "LkCSicrediModalidade", "", "41", "dbeValorSicredi", "TbSCreditoCCSicredi", "rgTipoPessoaSicredi", {}},
    };
    for (const TFormaDoBanco& f : formas) {
        SCOPED_TRACE(f.banco);
        naAbaModalidade([&](TF_Titulo_Pagar_Detalhe& d) {
            formularios.Expect(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](QDialog& dm) {
                auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(dm);
                TQuery* q = d.Q_Titulo_Modalidade;
                EXPECT_EQ(q->State(), dsInsert);
                auto* seletor = m.findChild<QComboBox*>(QLatin1String(f.seletor));
                auto* valor = m.findChild<QLineEdit*>(QLatin1String(f.valor));
                EXPECT_TRUE(seletor && valor);
                if (!seletor || !valor)
                    return dm.result();
                DigitaNaModalidade(m.DBEdit2, QString::number(f.banco), seletor);
                EXPECT_EQ(m.PageControl1->currentWidget()->objectName(), QLatin1String(f.aba));
                EscolheNaModalidade(seletor, QString::fromUtf8(f.entrada), QString::fromLatin1(f.codigo));
                EXPECT_EQ(q->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), QLatin1String(f.codigo));
                if (*f.folha) {
                    auto* folha = m.findChild<QWidget*>(QLatin1String(f.folha));
                    auto* abas = folha ? qobject_cast<QTabWidget*>(folha->parentWidget()->parentWidget()) : nullptr;
                    EXPECT_TRUE(abas) << f.folha;
                    if (abas) {
                        EXPECT_EQ(abas->currentWidget(), folha);
                        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(folha)));
                    }
                }
                DigitaNaModalidade(valor, QStringLiteral("100,00"), seletor);
                if (auto* pessoa = m.findChild<QWidget*>(QLatin1String(f.pessoa)))
                    for (QRadioButton* b : pessoa->findChildren<QRadioButton*>())
                        if (b->text() == u"Jurídica")
                            b->click();
                QApplication::processEvents();
                if (f.completa)
                    f.completa(m);
                if (*f.foto)
                    FotoDaModalidade(m, QStringLiteral("test_pagar_formas"), QLatin1String(f.foto));
                const int mensagens = int(dialogos.Shown().size());
                m.B_Grava->click();
                EXPECT_EQ(int(dialogos.Shown().size()), mensagens) << dialogos.Last().Text.toStdString();
                return dm.result();
            });
            d.SpeedButton1->click();
        });
        EXPECT_EQ(linhaDoTitulo(QStringLiteral("MODALIDADE_PAGAMENTO || '|' || VALOR"), 5008, f.banco), QStringLiteral("%1|100").arg(QLatin1String(f.codigo)));
    }
}

}  // namespace pagarformasteste
