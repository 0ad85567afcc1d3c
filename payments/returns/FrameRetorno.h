#pragma once
// The frame every payment-return processor follows: empty the host's review dataset, check that
// the file is a return of the layout (not a remittance), its frame (records, lengths, header and
// trailer, the bank, the trailers' counts) and whose it is (the company and account it answers
// for), set the kind of return, then for each detail record find the payment item it answers,
// check it (ConferenciaItemRetorno) and append one review row with its outcome, or with the
// reason it is not applied; at the end, the rule that enables the host's processing command.
// Nothing is written to the database.
// A bank's dialect fills in the points where the layouts differ.

#include "payments/returns/IdentidadeRetorno.h"
#include "payments/returns/LeiauteRetorno.h"
#include "payments/returns/LeitorRetorno.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TProcessamentoRetorno;

namespace Retorno {

class TLeituraItens;
class TLinhaRevisao;

// What a record's number names, for the lookups of the frame.
enum class TBuscaItem {
    Nenhuma,        // the record names no payment (an optional record, a line the layout never matches)
    Item,           // a payment item by its number (parameter `sequencial`)
    Transferencia,  // a transfer by its number (parameter `sequencial`)
    Rastreamento,   // a payable modality by its tracking code (parameter `codigo_rastreamento`)
};

// The payment item (or transfer) that a record answers, and what the record names.
struct TItemRetorno {
    QVariant SequencialTituloPagar;
    QVariant IdModalidade;
    QVariant IdTransferencia;
    QVariant Item;  // the key of the item (or transfer) found, which its review row carries
    TBuscaItem Busca = TBuscaItem::Nenhuma;
    QVariant Chave;  // the key looked up; null: the record's number is no number
    QString Numero;  // the number as the review shows it (NUMERO_PAGAMENTO)
    bool Opcional = false;  // a payment record only when it names an item (a J-52 tried as a J)
};

// The state of one run, and the lookups it has prepared.
class TExecucaoRetorno {
public:
    TExecucaoRetorno(TProcessamentoRetorno& form, const TArquivoRetorno& arquivo);
    ~TExecucaoRetorno();
    TExecucaoRetorno(const TExecucaoRetorno&) = delete;
    TExecucaoRetorno& operator=(const TExecucaoRetorno&) = delete;

    TProcessamentoRetorno& Form;
    const TArquivoRetorno& Arquivo;
    int Detalhes = 0;        // detail records taken up so far, found or not
    QString FormaPagamento;  // CNAB 240: positions 12-13 of the last batch header
    int Banco = 0;           // the bank the file is read for: only its payments are found
    TIdentificacaoArquivo Identificacao;  // the accounts the file is the return of

    // What the database holds of the items the records name (read in sets before the records
    // are gone through, the rest one by one).
    TLeituraItens& Itens() { return *itens_; }

private:
    std::unique_ptr<TLeituraItens> itens_;
};

class TDialetoRetorno {
public:
    virtual ~TDialetoRetorno() = default;
    // The frame of the layout's files, checked before any record is read.
    virtual TLeiauteRetorno Leiaute() const = 0;
    // Where the layout's files say what they are and whose, checked before any record is read.
    virtual TIdentidadeLeiaute Identidade() const = 0;
    // The bank whose files the layout is, three digits; empty: any bank's.
    virtual QString BancoProprio() const { return {}; }
    // Before the review dataset is emptied, and again after the frame went through the records
    // once to know their keys (below): what the dialect keeps of a run starts here.
    virtual void Inicio(TExecucaoRetorno&) {}
    // After the file's frame is checked, before the loop: the fixed kind of return, if any.
    virtual void TipoRetornoInicial(TExecucaoRetorno&) {}
    // Reads the header when the layout does; returns the index of the first line of the loop.
    virtual int Cabecalho(TExecucaoRetorno&) { return 0; }
    // Whether the loop stops when the detail count reaches the line count minus 2.
    virtual bool LimitadoPelaContagem() const { return true; }
    // Classifies a line (remembering a batch header); true for a detail record taken up.
    virtual bool Detalhe(TExecucaoRetorno& e, const TRegistroRetorno& r) = 0;
    // What the record names: item.Busca (Nenhuma: no payment record), item.Chave (null when its
    // number is no key, a record shown as not found) and item.Numero. The frame looks the item
    // up, once, with its payment and the answer recorded (one statement for every layout).
    // Before the loop the frame goes through the records once (TipoRetornoInicial, Cabecalho,
    // then Detalhe and NomeiaItem of each, as the loop calls them) to read the items the file
    // names in sets; what that pass told the form (TipoRetorno, the caption) is put back, and
    // Inicio is called again before the loop.
    virtual void NomeiaItem(TExecucaoRetorno& e, const TRegistroRetorno& r, TItemRetorno& item) = 0;
    // Sets the columns of the new row of an item found (answered already or not) and applies the
    // outcome rule; what it needs of the item it takes from `item`, which the lookup filled.
    virtual void Preenche(TExecucaoRetorno& e, const TRegistroRetorno& r, const TItemRetorno& item, TLinhaRevisao& linha) = 0;
    // The columns beside its number of a row whose record names no item of the bank: the payee,
    // the amount. Nothing here ends the run: a value that does not convert is left out.
    virtual void PreencheDesconhecido(TExecucaoRetorno&, const TRegistroRetorno&, TLinhaRevisao&) {}
    // The end rule: the processing command is enabled (a scheduling is an outcome to record too).
    virtual void Fim(TExecucaoRetorno& e);
};

// Runs a dialect on the host's form (the address of its form variable).
void ProcessaRetorno(TProcessamentoRetorno** form, TDialetoRetorno& dialeto);

// The own-number text as a number; false when it does not convert (letters, inner blanks,
// empty), which counts as not found.
bool ChaveNumerica(const QString& texto, qint64& chave);

// The payment date of an accepted payment; throws the conversion error when it is no date.
QDate DataAceita(const QDate& data, const QString& texto);

// The bank code as the files write it: three digits.
QString CodigoBanco3(int banco);

}  // namespace Retorno
