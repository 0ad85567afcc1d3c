#pragma once
// The CNAB 240 payment returns: batch headers carry the payment form, detail records of the
// segments a bank takes up carry the payee, the amounts, the dates, the own number that names
// the payment item, and five occurrence codes at positions 231-240. The banks differ in the
// positions of some fields, the J-52 test, how the own number becomes a key, the statement,
// the kind of return and the outcome rule.

#include "payments/remittance/CampoRemessa.h"
#include "payments/returns/FrameRetorno.h"

#include <QChar>
#include <QList>

namespace Retorno {

// Where a segment carries the review columns; an undefined field empties its column (or,
// where said, leaves it unset).
struct TSegmentoRetorno {
    QChar Segmento;
    TCampoArquivo Numero;          // own number: the matching key and NUMERO_PAGAMENTO
    TCampoArquivo Fornecedor;
    TCampoArquivo Banco;
    TCampoArquivo Agencia;
    TCampoArquivo DigitoAgencia;
    bool DefineDigitoAgencia = true;  // false: DIGITO_AGENCIA is not set at all
    TCampoArquivo Conta;
    TCampoArquivo DigitoConta;
    bool CampoTotalConta = true;      // account form, else BANCO/FORNECEDOR
    // The account form only for barcodes of this bank (agency and account read from them).
    int BancoDaConta = 0;
    TCampoArquivo ValorDocumento;
    TCampoArquivo ValorPagamento;
    TCampoArquivo Vencimento;
    TCampoArquivo Pagamento;        // the payment date that decides the outcome
};

// How the own-number field becomes the key.
enum class TChaveCnab240 {
    Digitos,            // its digits (none: not found); NUMERO_PAGAMENTO the digits
    Direta,             // the trimmed text as a number; NUMERO_PAGAMENTO the trimmed text
    DigitosOuZero,      // its digits, none = 0; NUMERO_PAGAMENTO the whole number
};

enum class TJ52 { Ignorado, PosicaoBrancaE52, So52 };

class TDialetoRetornoCnab240 : public TDialetoRetorno {
public:
    TDialetoRetornoCnab240(QList<TSegmentoRetorno> segmentos, TChaveCnab240 chave, TJ52 j52);

    // The CNAB 240 frame: records of 240 positions, batches counted by their trailers, the bank
    // code in every record (a bank's own dialect reads its own files only).
    TLeiauteRetorno Leiaute() const override;
    TIdentidadeLeiaute Identidade() const override { return identidade_; }
    QString BancoProprio() const override { return banco_; }
    bool Detalhe(TExecucaoRetorno& e, const TRegistroRetorno& r) override;
    void NomeiaItem(TExecucaoRetorno& e, const TRegistroRetorno& r, TItemRetorno& item) override;
    void Preenche(TExecucaoRetorno& e, const TRegistroRetorno& r, const TItemRetorno& item, TLinhaRevisao& linha) override;
    void PreencheDesconhecido(TExecucaoRetorno& e, const TRegistroRetorno& r, TLinhaRevisao& linha) override;

protected:
    // The segment of the detail record being handled (set by Detalhe).
    const TSegmentoRetorno& Segmento() const { return *segmento_; }
    // The five occurrence codes of a record, trimmed.
    static QStringList Ocorrencias(const TRegistroRetorno& r);
    // Sets SITUACAO, DATA_PAGAMENTO and AGENDAMENTO for a record whose payment date field is
    // set. Default: IR1 "00" paid, "BD" scheduled, else rejected.
    virtual void Resultado(const TRegistroRetorno& r, const QStringList& ocorrencias, TLinhaRevisao& linha);
    // Whether the payment date field leaves the outcome unset. Default: zeros or blanks.
    virtual bool SemResultado(const QString& dataPagamento) const;
    // A detail record taken up, before its lookup (kinds of return read from the codes).
    virtual void DetalheLido(TExecucaoRetorno&, const TRegistroRetorno&) {}
    // A batch header (payment form already taken).
    virtual void LoteLido(TExecucaoRetorno&, const TRegistroRetorno&) {}
    // The found item's columns and the batch's: TIPO, TIPO_DOCUMENTO, FORMA_PAGAMENTO,
    // NUMERO_TITULO, ID_TITULO_PAGAR_MODALIDADE.
    virtual void PreencheItem(TExecucaoRetorno& e, const TItemRetorno& item, TLinhaRevisao& linha);
    virtual int OcorrenciasLidas() const { return 5; }
    QDate DataPagamento(const TRegistroRetorno& r) const;

    QList<TSegmentoRetorno> segmentos_;
    TChaveCnab240 chave_;
    TJ52 j52_;
    QString banco_;  // the bank whose files this dialect reads; empty: any bank
    // The company's fields of the file header: the standard ones and the bank's agreement.
    TIdentidadeLeiaute identidade_ = IdentidadeCnab240();
    const TSegmentoRetorno* segmento_ = nullptr;
    QString numero_;  // NUMERO_PAGAMENTO of the record being handled
};

// The returns that tell a payment confirmation by a record carrying "00" (Itaú, Santander):
// the kind of return starts as a scheduling (1) and turns to payments with the first such
// record. Each record is judged by its own codes: "00" among them paid, else "BD" scheduled,
// else rejected; the caption at the end tells the file's kind.
class TDialetoConfirmacaoCnab240 : public TDialetoRetornoCnab240 {
public:
    using TDialetoRetornoCnab240::TDialetoRetornoCnab240;
    void Inicio(TExecucaoRetorno& e) override;
    void Fim(TExecucaoRetorno& e) override;

protected:
    // A record with "00" among its codes: the kind becomes payments and the caption says so.
    bool ConfirmaPagamentos(TExecucaoRetorno& e, const TRegistroRetorno& r);
    bool Pago() const { return pago_; }
    bool SemResultado(const QString& dataPagamento) const override { return dataPagamento == u"00000000"; }
    void Resultado(const TRegistroRetorno& r, const QStringList& ocorrencias, TLinhaRevisao& linha) override;

private:
    bool pago_ = false;
};

// The standard positions of segments A, J, O (agency and account from barcodes of bank 356)
// and N.
QList<TSegmentoRetorno> SegmentosCnab240Padrao();

// The fixed kind of return: payments confirmed.
void TipoRetornoPagamentos(TProcessamentoRetorno& form);

}  // namespace Retorno
