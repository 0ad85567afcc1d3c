#pragma once

// The fixture of the tests that open a payable of the demo data in the detail from the list, as a
// clerk does: the list (its detail inside), the demo database, and the scripted dialogs and forms.

#include "framework/FormDriver.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <gtest/gtest.h>

#include <memory>

class TDetalhePagarTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        lista = std::make_unique<TF_Titulo_Pagar>();
        lista->resize(1280, 640);
        d = lista->F_Titulo_Pagar_Detalhe;
    }

    // Every title of the list (open, settled and overdue), on one of them.
    void listaNoTitulo(int chave)
    {
        for (QCheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3})
            c->setChecked(true);
        lista->B_PesquisaClick();
        ASSERT_TRUE(lista->Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)) << chave;
    }

    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
    std::unique_ptr<TF_Titulo_Pagar> lista;
    TF_Titulo_Pagar_Detalhe* d = nullptr;
};
