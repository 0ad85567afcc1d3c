// The bank register as a clerk works in it, on the demo data (tester script of test_banco).
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "payables/banks/ControlesDados.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

void foto(QWidget& w, const QString& nome)
{
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_banco"));
    EXPECT_FALSE(SaveScreenshot(w, QStringLiteral("test_banco/") + nome).isEmpty()) << nome.toStdString();
}

class BancoTester : public ::testing::Test {
protected:
    void SetUp() override
    {
        pesquisa_ = std::make_unique<TF_PesquisaGlobal>();
        F_PesquisaGlobal = pesquisa_.get();
        pesquisa5_ = std::make_unique<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5 = pesquisa5_.get();
    }
    void TearDown() override
    {
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal5 = nullptr;
    }
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    std::unique_ptr<TF_PesquisaGlobal> pesquisa_;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5_;
};

TEST_F(BancoTester, AbreOCadastro)
{
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Banco"), [&](QDialog& form) {
        auto& lista = static_cast<TF_Banco&>(form);
        foto(lista, QStringLiteral("lista"));
        EXPECT_TRUE(lista.Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 341));
        lista.B_Altera->click();
        return int(QDialog::Rejected);
    });
    driver.Expect(QStringLiteral("F_Banco_Detalhe"), [&](QDialog& form) {
        auto& d = static_cast<TF_Banco_Detalhe&>(form);
        foto(d, QStringLiteral("detalhe"));
        for (int i = 1; i < 5; ++i) {
            d.PageControl1->setCurrentIndex(i);
            foto(d, QStringLiteral("detalhe_%1").arg(i));
        }
        return int(QDialog::Rejected);
    });
    AbreCadastroBancos();
    EXPECT_EQ(driver.Pending(), 0);
}

}  // namespace
