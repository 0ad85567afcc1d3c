/*
 * Writes a payment file record by record to a callback: the dialect builds each record's text, and
 * the frame decides the order and keeps the counts. For each batch, rows are pulled through the
 * caller's function, checked, priced and turned into detail records by way of TSaidaLote, which
 * shares its counters with the frame. Because trailers carry these counts, every record must pass
 * through a path that counts it.
 */
#include "payments/cnab240/FrameCnab240.h"

#include "payments/remittance/LinhaRemessa.h"
#include "platform/core/Exception.h"

namespace {

// Holds references to counters local to one turn of the batch loop, so a dialect must not keep it
// after GravaDetalhes returns.
class TSaidaLote : public TSaidaDetalhes {
public:
    TSaidaLote(const TFrameCnab240::TSaida& saida, TTotaisLote& totais, TResultadoCnab240& resultado)
        : saida_(saida), totais_(totais), resultado_(resultado) {}
    // The number of the record about to be written, read before Grava: a row's first two records
    // get 1 and 2, and the next row starts at 3.
    int Sequencia() const override { return totais_.Detalhes + 1; }
    void Grava(const QString& registro) override
    {
        saida_(registro);
        ++totais_.Detalhes;
        ++totais_.Registros;
        ++resultado_.QuantidadeDetalhes;
        ++resultado_.QuantidadeRegistrosArquivo;
    }
    TTotaisLote& Totais() override { return totais_; }

private:
    const TFrameCnab240::TSaida& saida_;
    TTotaisLote& totais_;
    TResultadoCnab240& resultado_;
};

}  // namespace

TFrameCnab240::TFrameCnab240(const TDialetoCnab240& dialeto, const TContextoCnab240& contexto)
    : dialeto_(dialeto), contexto_(contexto) {}

TResultadoCnab240 TFrameCnab240::Grava(const std::vector<TLoteCnab240>& lotes, const TLinhasLote& linhas,
                                       const TSaida& saida) const
{
    TResultadoCnab240 r;
    auto grava = [&](const QString& registro, bool controle) {
        saida(registro);
        ++r.QuantidadeRegistrosArquivo;
        if (controle)
            ++r.QuantidadeRegistrosLote;
    };

    for (const TLoteCnab240& lote : lotes) {
        if (r.QuantidadeLotes == 0)
            grava(dialeto_.HeaderArquivo(contexto_), true);
        ++r.QuantidadeLotes;
        TTotaisLote totais;
        bool comHeader = false;
        // Safe to call repeatedly: the flag lets one header through per batch, whether asked for
        // before the rows, by a row or after them.
        auto header = [&]() {
            if (comHeader)
                return;
            comHeader = true;
            grava(dialeto_.HeaderLote(contexto_, lote), true);
            ++totais.Registros;
        };
        if (!dialeto_.HeaderLoteNoPrimeiroDetalhe())
            header();

        TSaidaLote saidaLote(saida, totais, r);
        linhas(lote, [&](const TLinhaRemessa& linha) {
            const QString modalidade = linha.Aparado("MODALIDADE_PAGAMENTO"_col);
            if (modalidade != lote.Modalidade || !dialeto_.ModalidadeAceita(modalidade))
                throw Exception(QStringLiteral("O item %1 (modalidade \"%2\") não pertence ao lote %3 de modalidade %4 do leiaute %5.")
                                    .arg(linha.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col), modalidade)
                                    .arg(lote.NumeroLote)
                                    .arg(lote.Modalidade, dialeto_.NomeLeiaute()));
            const TValoresLinha valores = dialeto_.Valores(contexto_, linha);
            header();
            const int antes = totais.Detalhes;
            dialeto_.GravaDetalhes(contexto_, lote, linha, valores, saidaLote);
            // A row that writes nothing would still add its amount to the batch total, so it stops
            // the file.
            if (totais.Detalhes == antes)
                throw Exception(QStringLiteral("O item %1 não gerou registro no lote %2.")
                                    .arg(linha.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col))
                                    .arg(lote.NumeroLote));
            totais.Total += valores.Valor;
            r.ValorTotalGerado += valores.Valor;
        });

        // A batch that got no rows still needs its header before the trailer.
        header();
        ++totais.Registros;  // the trailer counts itself
        grava(dialeto_.TrailerLote(contexto_, lote, totais), true);
    }

    // The file trailer is counted before it is built, since it states the total with itself
    // included: one batch with 3 details gives 7 records, 4 of them headers and trailers.
    ++r.QuantidadeRegistrosLote;
    ++r.QuantidadeRegistrosArquivo;
    saida(dialeto_.TrailerArquivo(contexto_, r.QuantidadeLotes, r.QuantidadeRegistrosArquivo));
    return r;
}
