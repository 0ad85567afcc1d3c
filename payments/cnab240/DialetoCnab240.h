#pragma once
// What a bank's CNAB 240 dialect supplies to the batch frame and to the shared segment builders:
// its bank code, headers and trailers, the filter of a batch's rows, the amounts of a row, the
// records of each modality, its own checks, and the parts of the shared segments it fills its way.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TLinhaRemessa;

struct TLoteCnab240 {
    int NumeroLote = 0;
    QString Finalidade;  // FINALIDADE_DOC of the batch query, as text
    QString Modalidade;  // MODALIDADE_PAGAMENTO, two digits
};

// What one job reads besides the payables: the payment, the paying account and the clock.
struct TContextoCnab240 {
    const TLinhaRemessa* Pagamento = nullptr;  // Q_Pagamento
    const TLinhaRemessa* Parametro = nullptr;  // Q_Parametro
    QDate DataPagamento;
    QDate Hoje;
    QDateTime Agora;
};

// Amounts of a row: the value the bank moves (VALOR_BRUTO) and what the dialect adds and deducts
// to show the nominal value.
struct TValoresLinha {
    Currency Valor;
    Currency Acrescimos;
    Currency Deducoes;
    Currency Nominal() const { return Valor - Acrescimos + Deducoes; }
};

struct TTotaisLote {
    int Registros = 0;       // batch header, details and trailer
    int Detalhes = 0;
    Currency Total;          // sum of VALOR_BRUTO of the batch's rows
    Currency Acrescimos;     // sum of the additions of tax rows
    Currency DeducoesIpva;   // sum of the deductions of IPVA rows
};

// One detail record being formed.
struct TDetalheCnab240 {
    const TContextoCnab240& Contexto;
    const TLoteCnab240& Lote;
    const TLinhaRemessa& Linha;
    const TValoresLinha& Valores;
    int Sequencia = 0;
};

// Receives the detail records of a row; numbers them in the batch.
class TSaidaDetalhes {
public:
    virtual ~TSaidaDetalhes() = default;
    virtual int Sequencia() const = 0;  // the number the next record gets
    virtual void Grava(const QString& registro) = 0;
    virtual TTotaisLote& Totais() = 0;
};

class TDialetoCnab240 {
public:
    virtual ~TDialetoCnab240() = default;

    virtual QString CodigoBanco() const = 0;
    virtual QString NomeLeiaute() const = 0;

    virtual QString HeaderArquivo(const TContextoCnab240& ctx) const = 0;
    virtual QString HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const = 0;
    // True: the batch header is written just before the batch's first detail record (and, for a
    // batch that got no row, just before its trailer, so that every trailer has its header).
    virtual bool HeaderLoteNoPrimeiroDetalhe() const { return false; }
    virtual QString TrailerLote(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TTotaisLote& totais) const = 0;
    virtual QString TrailerArquivo(const TContextoCnab240& ctx, int quantidadeLotes, int quantidadeRegistros) const = 0;

    // Lines added to the payables query for one batch (parameters MODALIDADE_PAGAMENTO, FINALIDADE_DOC).
    virtual QStringList FiltroArquivo(const TLoteCnab240& lote) const = 0;
    virtual bool ModalidadeAceita(const QString& modalidade) const = 0;
    virtual TValoresLinha Valores(const TContextoCnab240& ctx, const TLinhaRemessa& linha) const = 0;
    virtual void GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                               const TValoresLinha& valores, TSaidaDetalhes& saida) const = 0;
    // The dialect's own checks of a row, beyond the common ones; each message is one inconsistency.
    virtual QStringList Inconsistencias(const TContextoCnab240& ctx, const TLinhaRemessa& linha) const = 0;
    // A payment by PIX QR code: what the layout refuses of the row's BR Code (none where it has no
    // such payment). Its Inconsistencias ask it, and the modality form's save through the writers' table.
    virtual QStringList ConfereQrCode(const TLinhaRemessa& linha) const
    {
        (void)linha;
        return {};
    }
    // The family of a modality for the checks of what any bank rejects (InconsistenciasDoBanco);
    // the standard CNAB 240 meaning of the codes unless the bank gives a code its own.
    virtual TFamiliaModalidade Familia(const QString& modalidade) const;
    // True for a row the file would send as a DOC: by default a credit, TED or payment order whose
    // clearing code (segment A, 18-20, CODIGO_COMPENSACAO) is "700". The dialects that decide the
    // clearing code themselves say it their way.
    virtual bool Doc(const TLinhaRemessa& linha) const;
    // The family of a row: Doc for a DOC, else the family of its modality.
    TFamiliaModalidade FamiliaLinha(const TLinhaRemessa& linha) const;
    // True: a boleto without document value has its barcode rebuilt with its own check digit, so
    // the stored parts' digit is not what goes to the bank.
    virtual bool RefazCodigoBarrasSemValor() const { return false; }
    // True: a boleto's records carry the beneficiary's CNPJ/CPF (a J-52), so it must be right.
    virtual bool BoletoComInscricao() const { return true; }
    // The end of the message that tells the file was written ("Arquivo <path> gerado !").
    virtual QString FimMensagemGerado() const { return QStringLiteral(" gerado !"); }

    // What the read-back check knows of the dialect's files: the CNAB 240 frame with where its
    // details carry the amount paid and where its batch trailers add them up.
    virtual TLeiauteArquivoRemessa LeiauteArquivo() const = 0;
    // False: the job shows no payment total and no written total, so the check compares none.
    virtual bool ConfereTotalPagamento() const { return true; }

    // Parts of the shared segments (SegmentosCnab240).
    virtual QString SeuNumero(const TDetalheCnab240& d) const = 0;                  // 20 positions
    // Segment A
    virtual void FavorecidoA(const TDetalheCnab240& d, Cnab240::TRegistroCnab240& r) const = 0;  // 18-43
    virtual QDate DataPagamentoA(const TDetalheCnab240& d) const = 0;               // 94-101
    virtual QString MoedaA() const = 0;                                             // 102-104
    virtual QString IspbA(const TDetalheCnab240& d) const = 0;                      // 105-119
    virtual QString ComplementoA(const TDetalheCnab240& d) const = 0;               // 178-229
    // Segment B
    virtual QString TipoChaveB(const TDetalheCnab240& d) const = 0;                 // 15-17
    virtual QString EnderecoB(const TDetalheCnab240& d) const = 0;                  // 33-62
    virtual bool InformacaoPixB(const TDetalheCnab240& d) const = 0;                // 63-127 PIX information
    virtual QString FinalB(const TDetalheCnab240& d) const = 0;                     // 128-240
    // Segment J and J-52
    virtual QString CodigoBarrasJ(const TDetalheCnab240& d) const = 0;              // 18-61
    virtual QDate VencimentoJ(const TDetalheCnab240& d) const = 0;                  // 92-99
    // 100-114: the nominal value; a dialect may show the paid value there for the PIX form.
    virtual Currency NominalJ(const TDetalheCnab240& d, bool pix) const { (void)pix; return d.Valores.Nominal(); }
    virtual Currency AcrescimosJ(const TDetalheCnab240& d) const = 0;               // 130-144
    virtual QString FinalJ(const TDetalheCnab240& d) const = 0;                     // 203-230
    virtual QString CodigoBancoJ52(const TDetalheCnab240& d) const { (void)d; return CodigoBanco(); }  // 1-3
    virtual QString ControleJ52(const TDetalheCnab240& d, bool pix) const = 0;      // 15-17
    virtual QString PixJ52(const TDetalheCnab240& d) const = 0;                     // 132-240
};
