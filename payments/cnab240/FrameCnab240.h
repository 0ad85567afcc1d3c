#pragma once
// The batch frame of every CNAB 240 payment file: file header, one batch per purpose and
// modality (header, the rows' detail records numbered from 1, trailer), file trailer, and the
// counters and totals the read-back check compares.
#include "payments/cnab240/DialetoCnab240.h"

#include <functional>
#include <vector>

struct TResultadoCnab240 {
    int QuantidadeDetalhes = 0;
    int QuantidadeRegistrosArquivo = 0;  // every record, the file trailer included
    int QuantidadeRegistrosLote = 0;     // headers and trailers of the file and of the batches
    int QuantidadeLotes = 0;
    Currency ValorTotalGerado;           // sum of VALOR_BRUTO of the rows written
};

class TFrameCnab240 {
public:
    using TSaida = std::function<void(const QString& registro)>;
    using TVisitaLinha = std::function<void(const TLinhaRemessa& linha)>;
    // Runs the batch's rows (the payables query reopened with the batch's filter) through visita.
    using TLinhasLote = std::function<void(const TLoteCnab240& lote, const TVisitaLinha& visita)>;

    TFrameCnab240(const TDialetoCnab240& dialeto, const TContextoCnab240& contexto);

    // Any exception (database, conversion, a field that does not fit) passes to the caller:
    // the file is then incomplete and must not be registered.
    TResultadoCnab240 Grava(const std::vector<TLoteCnab240>& lotes, const TLinhasLote& linhas, const TSaida& saida) const;

private:
    const TDialetoCnab240& dialeto_;
    const TContextoCnab240& contexto_;
};
