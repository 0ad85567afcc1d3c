#pragma once
// The detail segments that the CNAB 240 dialects share, formed from a row and the dialect's parts.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/DialetoCnab240.h"

#include <functional>

namespace Cnab240 {

// How a bank writes the paying company's account in positions 33-72 of its headers.
struct TContaEmpresa {
    bool ComConvenio = false;       // 33-52: the agreement code (else blanks)
    QString Convenio;
    bool DigitoAgencia = false;     // 58: the agency digit (else a blank)
    bool DoisDigitosConta = false;  // 71-72: two account digits (else a blank and one digit)
};
// Positions 18-102 of the file header and the batch header: the paying company and its account.
void EmpresaCnab240(TRegistroCnab240& r, const TLinhaRemessa& parametro, const TContaEmpresa& conta);

// The frame's parts of the headers and trailers.
// File header 103-157: the bank's name (30 positions), blanks, "1" (remittance), date and time.
void BancoGeracaoArquivo(TRegistroCnab240& r, const QString& nomeBanco, const TContextoCnab240& ctx);
// Batch header 1-17: bank, batch, "1", operation "C", service type, form of entry, version, a blank.
TRegistroCnab240 IniciaHeaderLote(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, const QString& servico,
                                  const QString& versao);
// Batch trailer 1-23: bank, batch, "5", blanks, the batch's record count.
TRegistroCnab240 IniciaTrailerLote(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, int registros);
// File trailer 1-29: bank, "9999", "9", blanks, the batches and the records of the file.
TRegistroCnab240 IniciaTrailerArquivo(const TDialetoCnab240& dialeto, int quantidadeLotes, int quantidadeRegistros);

// The standard batch trailer (count, total of the amounts in 24-41, currency quantity, the debit
// notice number given, blanks) and file trailer (counts, "000000" accounts, blanks).
QString TrailerLotePadrao(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, const TTotaisLote& totais,
                          const QString& avisoDebito);
QString TrailerArquivoPadrao(const TDialetoCnab240& dialeto, int quantidadeLotes, int quantidadeRegistros);

// Positions 103-222 of a batch header: the message (blanks) and the company's address; numero
// fills 173-177.
void EnderecoEmpresaLote(TRegistroCnab240& r, const TLinhaRemessa& parametro, const QString& numero);

// Fills positions 18-230 of a segment N or O.
using TCorpoSegmento = std::function<void(TRegistroCnab240& r)>;

// A party of a record: name, person type ("F" natural person) and CNPJ/CPF.
struct TPessoaCnab240 {
    QString Nome;
    QString TipoPessoa;
    QString Documento;
};
// Who is paid: the favoured party named on the item, else the supplier (never one's name with
// the other's number).
TPessoaCnab240 FavorecidoDaLinha(const TLinhaRemessa& linha);
// Who pays a boleto: the payer typed on the item, else the paying company.
TPessoaCnab240 PagadorDaLinha(const TDetalheCnab240& d);

// Positions 1-14 of a detail record: bank, batch, "3", sequence, segment letter.
// banco: positions 1-3 when the record carries another code than the dialect's.
TRegistroCnab240 IniciaDetalhe(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, QChar segmento,
                               const QString& descricao, const QString& banco = QString());
TDescricaoRegistro DescricaoDetalhe(const TDetalheCnab240& d, const QString& segmento);

QString SegmentoA(const TDialetoCnab240& dialeto, const TDetalheCnab240& d);
// Positions 21-43 of a segment A: the payee's bank, agency and its digit, account and the two
// characters of DIGITO_CONTA_CORRENTE (account digit, agency/account digit).
void ContaFavorecidoA(TRegistroCnab240& r, const TLinhaRemessa& linha);
QString SegmentoB(const TDialetoCnab240& dialeto, const TDetalheCnab240& d);
// Positions 83-127 of a segment B: district, city, CEP and state of the supplier; as text, or
// placed in the record.
QString EnderecoFornecedorB(const TLinhaRemessa& linha);
void EnderecoFornecedorB(TRegistroCnab240& r, const TLinhaRemessa& linha);
// A boleto's 44-position barcode from the row: bank, currency 9, the check digit given, the
// due-date factor, the amount and the free field.
QString CodigoBarrasBoleto(const TLinhaRemessa& linha, const QString& digito, const QString& fator, const Currency& valor);
// A boleto's barcode for its segment J: as stored when the row has a document value; else
// rebuilt from the due date (the engine's factor) and the amount paid, with its check digit.
QString CodigoBarrasBoletoJ(const TLinhaRemessa& linha, const QDate& vencimento, const Currency& valorPago);
// pix: the PIX form, 44 zeros in place of the barcode.
QString SegmentoJ(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix);
QString SegmentoJ52(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix);
// corpo: positions 18-230 of the dialect.
QString SegmentoN(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const TCorpoSegmento& corpo);
QString SegmentoO(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const TCorpoSegmento& corpo);
// Positions 18-110 of a segment N: references, contributor, payment date and the amount paid.
void InicioCorpoN(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, const Currency& pago);
// Positions 111-230 of a segment N by the batch's modality (DARF, GPS, DARF Simples, DARJ and
// GARE-SP), the amounts from the row's VALOR_BRUTO; codigosComZeros: the revenue code and the
// DARF reference zero-filled on the left (else blank-filled on the right).
// principalNominal: the principal fields carry the nominal value (the amount paid less the fine,
// interest and other entities the form shows), else the amount paid.
void TributoNFebraban(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, bool codigosComZeros,
                      bool principalNominal = false);
// Positions 18-230 of a segment O: barcode, concessionaire, due and payment dates, the amount paid,
// the references.
void CorpoOFebraban(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, const QDate& vencimento,
                    const QDate& pagamento, const Currency& pago);
// FGTS collection after a segment O.
QString SegmentoW(const TDialetoCnab240& dialeto, const TDetalheCnab240& d);

}  // namespace Cnab240
