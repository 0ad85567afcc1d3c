#pragma once
// The detail segments that the CNAB 240 dialects share, formed from a row and the dialect's parts.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/DialetoCnab240.h"

namespace Cnab240 {

// Positions 1-14 of a detail record: bank, batch, "3", sequence, segment letter.
TRegistroCnab240 IniciaDetalhe(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, QChar segmento,
                               const QString& descricao);
QString DescricaoDetalhe(const TDetalheCnab240& d, const QString& segmento);

QString SegmentoA(const TDialetoCnab240& dialeto, const TDetalheCnab240& d);
QString SegmentoB(const TDialetoCnab240& dialeto, const TDetalheCnab240& d);
// Positions 83-127 of a segment B: district, city, CEP and state of the supplier.
QString EnderecoFornecedorB(const TLinhaCnab240& linha);
// pix: the PIX form, 44 zeros in place of the barcode.
QString SegmentoJ(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix);
QString SegmentoJ52(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix);
// corpo: positions 18-230 of the dialect.
QString SegmentoN(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const QString& corpo);
QString SegmentoO(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const QString& corpo);
// FGTS collection after a segment O.
QString SegmentoW(const TDialetoCnab240& dialeto, const TDetalheCnab240& d);

}  // namespace Cnab240
