#pragma once

// What the modality tests share: a clerk's hands on the modality form (typing into a coded edit and
// leaving it, choosing a selector's entry, ticking an option), the codes a test builds from their
// parts with its own check digits, and two fixtures: the form alone over a title's rows
// (TTesteTelaModalidade), and the payables list's detail on its modality tab with korvu-host's
// payment and return files (TTesteModalidadeTitulo).

#include "framework/C_PesquisaGlobal.h"
#include "framework/FormDriver.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/TQuery.h"
#include "support/CodigosBoletoTeste.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/ProgramaTeste.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QWidget;
class TF_Titulo_Pagar_Detalhe;

// --- The clerk's hands ---

// Types into an edit (a line or a memo) and leaves it for the next control, so its exit runs.
void DigitaNaModalidade(QWidget* edit, const QString& texto, QWidget* proximo);
// Chooses the selector's entry by its text; failing that (a lookup list) by the code it stores.
void EscolheNaModalidade(QComboBox* combo, const QString& texto, const QString& codigo = QString());
// Clicks the option of a radio group by its caption.
void MarcaNaModalidade(QWidget* grupo, const QString& texto);
// Saves the picture <pasta>/<nome> of the form, grown to at least 1000 x altura.
void FotoDaModalidade(QWidget& w, const QString& pasta, const QString& nome, int altura = 720);

// --- The modality form alone over the rows of a demo title ---

class TTesteTelaModalidade : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The title read as the payables list reads it, its rows opened on the tab.
    void abreTitulo(int chave);

    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;
    std::unique_ptr<TF_PesquisaGlobal> pesquisa_;
    TQuery titulo;
    TQuery modalidades;
    TQuery total;
    TModalidadesTituloPagar tab;
    TF_Titulo_Pagar_Detalhe_Modalidade* form = nullptr;
};

// --- The payables list's detail on its modality tab, and korvu-host's files ---

class TTesteModalidadeTitulo : public ::testing::Test {
protected:
    // programaHost: korvu-host's path (empty where the test writes no file).
    explicit TTesteModalidadeTitulo(const QString& programaHost = QString()) : programaHost_(programaHost) {}

    // Opens the title in the payables list's detail, on its modality tab, runs the step and
    // leaves without saving anything more (the rows are saved by their own form).
    void naAbaModalidade(qint64 titulo, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& passo);

    // The columns of the title's modality row (of its row at the paying bank, when given).
    QString linhaDoTitulo(const QString& colunas, qint64 titulo, int banco = 0) const;

    // A payment on the account of a demo payment, holding the title's rows alone (those of the
    // paying bank, when given); its number.
    qint64 pagamentoDaLinha(qint64 contaDoPagamentoDemo, qint64 titulo, const QString& descricao = QStringLiteral("Modalidade do título %1"),
                            int banco = 0);
    // The same on a bank account of the demo (SEQUENCIAL_CONTA_CORRENTE).
    qint64 pagamentoNaConta(qint64 conta, qint64 titulo, const QString& descricao = QStringLiteral("Modalidade do título %1"), int banco = 0);
    SaidaPrograma host(const QStringList& argumentos) const;
    // korvu-host writes the payment's file (its writer's checks found nothing when it prints the
    // path); the file's lines.
    QStringList remessa(qint64 pagamento);
    // The same run, as it ended (a refusal included).
    SaidaPrograma rodaRemessa(qint64 pagamento);
    // The text of the inconsistency report a refused run wrote (pdftotext), or "".
    static QString inconsistencias(const SaidaPrograma& r);
    // The return file given to korvu-host's return command: the review, then its processing.
    SaidaPrograma retorno(int banco, const QStringList& linhas, const QString& nome, bool processar);
    // The return code stored on the title's payment item.
    QString retornoDoItem(qint64 titulo) const;
    // A CNAB 240 remittance answered as the bank does: a return file, each segment A and J paid.
    static QStringList respostaCnab240(const QStringList& remessa);

    TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo{dialogos};
    ScopedFormDriver formularios;

private:
    QString programaHost_;
};
