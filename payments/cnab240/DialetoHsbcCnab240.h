#pragma once
// HSBC's CNAB 240 payment file: credits in A and B (INSS payments followed by their segment D),
// boletos in J alone. Its amounts stand in 13 positions after two blanks.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/DialetoCnab240.h"

// The HSBC fields the read-back check reads.
namespace CamposHsbc {
constexpr TCampoArquivo ValorPagamentoA{122, 13};
constexpr TCampoArquivo ValorPagamentoJ{155, 13};
constexpr TCampoArquivo TotalLote{27, 15};
}  // namespace CamposHsbc

using Cnab240::TRegistroCnab240;

class TDialetoHsbcCnab240 : public TDialetoCnab240 {
public:
    QString CodigoBanco() const override { return QStringLiteral("399"); }
    QString NomeLeiaute() const override { return QStringLiteral("HSBC CNAB 240"); }

    QString HeaderArquivo(const TContextoCnab240& ctx) const override;
    QString HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const override;
    QString TrailerLote(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TTotaisLote& totais) const override;
    QString TrailerArquivo(const TContextoCnab240& ctx, int quantidadeLotes, int quantidadeRegistros) const override;
    QStringList FiltroArquivo(const TLoteCnab240& lote) const override;
    bool ModalidadeAceita(const QString& modalidade) const override;
    TValoresLinha Valores(const TContextoCnab240& ctx, const TLinhaRemessa& linha) const override;
    void GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                       const TValoresLinha& valores, TSaidaDetalhes& saida) const override;
    QStringList Inconsistencias(const TContextoCnab240& ctx, const TLinhaRemessa& linha) const override;
    bool BoletoComInscricao() const override { return false; }  // its segment J alone, no J-52
    TFamiliaModalidade Familia(const QString& modalidade) const override;

    TLeiauteArquivoRemessa LeiauteArquivo() const override { return Leiaute(); }
    // The CNAB 240 frame of the dialect's files, with HSBC's places of the amounts and totals.
    static TLeiauteArquivoRemessa Leiaute();
    static TCampoArquivo ValorDetalhe(const QString& registro, const QString& modalidade);
    static TCampoArquivo TotalLoteHsbc(const QString& modalidade);

    // Segments A, D and J in the bank's own form; B is the shared one.
    QString SegmentoA(const TDetalheCnab240& d) const;
    QString SegmentoD(const TDetalheCnab240& d) const;
    QString SegmentoJ(const TDetalheCnab240& d) const;

    QString SeuNumero(const TDetalheCnab240& d) const override;
    void FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const override;
    QDate DataPagamentoA(const TDetalheCnab240& d) const override;
    QString MoedaA() const override { return QStringLiteral("R$ "); }
    QString IspbA(const TDetalheCnab240& d) const override;
    QString ComplementoA(const TDetalheCnab240& d) const override;
    QString TipoChaveB(const TDetalheCnab240& d) const override;
    QString EnderecoB(const TDetalheCnab240& d) const override;
    bool InformacaoPixB(const TDetalheCnab240& d) const override;
    QString FinalB(const TDetalheCnab240& d) const override;
    QString CodigoBarrasJ(const TDetalheCnab240& d) const override;
    QDate VencimentoJ(const TDetalheCnab240& d) const override;
    Currency AcrescimosJ(const TDetalheCnab240& d) const override;
    QString FinalJ(const TDetalheCnab240& d) const override;
    QString ControleJ52(const TDetalheCnab240& d, bool pix) const override;
    QString PixJ52(const TDetalheCnab240& d) const override;
};
