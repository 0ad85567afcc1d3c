#pragma once
// The frame every payment-return processor follows: empty the host's review dataset, count the
// file's lines, set the kind of return, check the header, then for each detail record find the
// payment item it answers and append one review row with its outcome; at the end, the rule
// that enables the host's processing command. Nothing is written to the database.
// A bank's dialect fills in the points where the layouts differ.

#include "payments/returns/LeitorRetorno.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TF_Processar_Retorno;

namespace Retorno {

class TLinhaRevisao;

// The payment item (or transfer) that a record answers.
struct TItemRetorno {
    QVariant SequencialTituloPagar;
    QVariant IdModalidade;
    QVariant IdTransferencia;
};

// The state of one run.
struct TExecucaoRetorno {
    TF_Processar_Retorno& Form;
    const TArquivoRetorno& Arquivo;
    int Detalhes = 0;        // detail records taken up so far, found or not
    QString FormaPagamento;  // CNAB 240: positions 12-13 of the last batch header
};

class TDialetoRetorno {
public:
    virtual ~TDialetoRetorno() = default;
    // Before the review dataset is emptied.
    virtual void Inicio(TExecucaoRetorno&) {}
    // After counting: refuses a file that cannot be this layout's return (throws Exception).
    virtual void ConfereArquivo(TExecucaoRetorno&) {}
    // After counting, before the loop: the fixed kind of return, if the layout has one.
    virtual void TipoRetornoInicial(TExecucaoRetorno&) {}
    // Reads the header when the layout does; returns the index of the first line of the loop.
    // A remittance given as a return calls RecusaRemessa().
    virtual int Cabecalho(TExecucaoRetorno&) { return 0; }
    // Whether the loop stops when the detail count reaches the line count minus 2.
    virtual bool LimitadoPelaContagem() const { return true; }
    // Classifies a line (remembering a batch header); true for a detail record taken up.
    virtual bool Detalhe(TExecucaoRetorno& e, const TRegistroRetorno& r) = 0;
    // Finds the payment item; false when there is none (a key that does not convert included).
    // A database error is no "not found": it passes out as an exception.
    virtual bool Localiza(TExecucaoRetorno& e, const TRegistroRetorno& r, TItemRetorno& item) = 0;
    // Sets the columns of the new row and applies the outcome rule.
    virtual void Preenche(TExecucaoRetorno& e, const TRegistroRetorno& r, const TItemRetorno& item, TLinhaRevisao& linha) = 0;
    // The end rule; the common one enables the processing command.
    virtual void Fim(TExecucaoRetorno& e);
};

// Runs a dialect on the host's form (the address of its form variable).
void ProcessaRetorno(TF_Processar_Retorno** form, TDialetoRetorno& dialeto);

// The warning and the silent end of a remittance given as a return.
[[noreturn]] void RecusaRemessa();

// A file whose last line is not the layout's file trailer was cut short: the records after the
// cut are lost, and reading the rest would answer only part of the payment. Trailing blank lines
// do not count. An empty file passes (it has no rows to give).
void ConfereTrailer(const TArquivoRetorno& arquivo, const TCampoArquivo& tipo, const QString& tipoTrailer);

// Runs a lookup statement (given line by line) with its one parameter; fills the values of the
// first row by column name and returns true when a row came back.
bool Consulta(const QStringList& sql, const QString& parametro, const QVariant& valor, QVariantMap* linha = nullptr);

// The lookups of a transfer and of an item's modality by their numbers (parameter
// `sequencial`), tagged "/*PRG# 7327*/", as the Pag-For and Safra returns run them.
const QStringList& SqlTransferencia();
const QStringList& SqlModalidadeItem();

// The own-number text as a number; false when it does not convert (letters, inner blanks,
// empty), which counts as not found.
bool ChaveNumerica(const QString& texto, qint64& chave);

// The payment date of an accepted payment; throws the conversion error when it is no date.
QDate DataAceita(const QDate& data, const QString& texto);

}  // namespace Retorno
