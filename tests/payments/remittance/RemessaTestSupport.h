#pragma once

// What the payment-file tests share: a demo database, the host's two forms on it, a fixed
// clock, an output folder standing for the account's remittance directory, scripted dialogs
// and a preview that records the report instead of showing it.

#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

class TQuickRep;

// One field of an expected record: 1-based position, width, value.
struct TCampoEsperado {
    int posicao;
    int largura;
    QString valor;
};

// Assembles a record from its layout table, checking that the fields follow one another
// without gap or overlap, that each value has its width, and that they fill the record.
QString MontaRegistro(int tamanho, std::initializer_list<TCampoEsperado> campos);
QString MontaRegistro(int tamanho, const QList<TCampoEsperado>& campos);
QString Z(int largura, const QString& texto);  // zero-filled on the left
QString B(int largura, const QString& texto);  // blank-filled on the right
QString S(int largura);                        // blanks
QString N(int largura);                        // zeros

QByteArray ComCrLf(const QStringList& linhas);
QByteArray LeArquivo(const QString& caminho);
// With KORVU_ATUALIZA_GOLDEN=1 a golden file is rewritten from the writer's output (to be
// reviewed against the layout tables before it is committed); otherwise nothing happens.
void AtualizaGolden(const QString& caminho, const QByteArray& conteudo);

class RemessaTest : public ::testing::Test {
protected:
    RemessaTest();
    ~RemessaTest() override;

    // Opens the payment on the forms, with the output folder as its remittance directory, and
    // empties the log and the counters as the host does before each job.
    void Abre(int pagamento);
    // Runs a writer; true when it returned, false when it ended with the silent abort.
    bool Executa(void (*escritor)(TEnvioPagamentoBanco**, TSenhaPagamentoBanco*));
    // Rows of the inconsistency log as "title key|message", in insertion order.
    QStringList Log() const;
    QString Diretorio() const { return saida.path() + u'/'; }
    QString Caminho(const QString& nome) const { return saida.path() + u'/' + nome; }
    QStringList ArquivosSaida() const;

    TestDatabase db;
    QTemporaryDir saida;
    ScriptedDialogService dialogs;
    std::unique_ptr<ScopedDialogService> scopedDialogs;
    std::unique_ptr<TF_Enviar_Pagamento_Banco> envio;
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha;
    int previews = 0;
    std::function<void(TQuickRep&)> aoVisualizar;  // what a preview does in the test
};
