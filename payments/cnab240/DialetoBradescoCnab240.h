#pragma once
// Bradesco's CNAB 240 payment file: credits and PIX in A and B (PIX followed by J and J-52),
// boletos in J and J-52, bills and taxes with barcode in O (W for FGTS), taxes without barcode in N.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/DialetoCnab240.h"

// The Bradesco fields the read-back check reads besides the standard ones.
namespace CamposBradesco {
constexpr TCampoArquivo ValorPagamentoN{96, 15};
constexpr TCampoArquivo ValorPagamentoO{108, 15};
}  // namespace CamposBradesco

using Cnab240::TRegistroCnab240;

class TDialetoBradescoCnab240 : public TDialetoCnab240 {
public:
    // Modality 03 to another bank: its clearing code would be "700".
    bool Doc(const TLinhaRemessa& linha) const override;
    QString CodigoBanco() const override { return QStringLiteral("237"); }
    QString NomeLeiaute() const override { return QStringLiteral("Bradesco CNAB 240"); }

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
    QStringList ConfereQrCode(const TLinhaRemessa& linha) const override;
    bool RefazCodigoBarrasSemValor() const override { return true; }

    TLeiauteArquivoRemessa LeiauteArquivo() const override { return Leiaute(); }
    // The CNAB 240 frame of the dialect's files, with where its segments N and O carry the amount.
    static TLeiauteArquivoRemessa Leiaute();

    QString SeuNumero(const TDetalheCnab240& d) const override;
    void FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const override;
    QDate DataPagamentoA(const TDetalheCnab240& d) const override;
    QString MoedaA() const override { return QStringLiteral("BRL"); }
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

    // Positions 18-230 of segment N and of segment O.
    void CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    void CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    // Positions 111-230 of segment N: the tax part of the modality.
    void TributoN(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    static QString VersaoLote(const QString& modalidade);
};
