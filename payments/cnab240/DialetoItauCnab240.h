#pragma once
// Itaú's CNAB 240 payment file: credits, transfers and PIX in A and B (the PIX QR code followed by
// J and J-52), boletos in J, J-52 and B, bills and taxes with barcode in O, taxes in N and B.
#include "payments/cnab240/DialetoCnab240.h"

class TDialetoItauCnab240 : public TDialetoCnab240 {
public:
    QString CodigoBanco() const override { return QStringLiteral("341"); }
    QString NomeLeiaute() const override { return QStringLiteral("Itaú CNAB 240"); }

    QString HeaderArquivo(const TContextoCnab240& ctx) const override;
    QString HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const override;
    QString TrailerLote(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TTotaisLote& totais) const override;
    QString TrailerArquivo(const TContextoCnab240& ctx, int quantidadeLotes, int quantidadeRegistros) const override;
    QStringList FiltroArquivo(const TLoteCnab240& lote) const override;
    bool ModalidadeAceita(const QString& modalidade) const override;
    TValoresLinha Valores(const TContextoCnab240& ctx, const TLinhaCnab240& linha) const override;
    void GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaCnab240& linha,
                       const TValoresLinha& valores, TSaidaDetalhes& saida) const override;
    QStringList Inconsistencias(const TContextoCnab240& ctx, const TLinhaCnab240& linha) const override;

    bool CampoValorDetalhe(const QString& registro, const QString& modalidade, int& posicao, int& tamanho) const override;
    void CampoTotalLote(const QString& modalidade, int& posicao, int& tamanho) const override;

    QString SeuNumero(const TDetalheCnab240& d) const override;
    QString FavorecidoA(const TDetalheCnab240& d) const override;
    QDate DataPagamentoA(const TDetalheCnab240& d) const override;
    QString MoedaA() const override { return QStringLiteral("009"); }
    QString IspbA(const TDetalheCnab240& d) const override;
    QString ComplementoA(const TDetalheCnab240& d) const override;
    QString TipoChaveB(const TDetalheCnab240& d) const override;
    QString EnderecoB(const TDetalheCnab240& d) const override;
    bool InformacaoPixB(const TDetalheCnab240& d) const override;
    QString FinalB(const TDetalheCnab240& d) const override;
    QString CodigoBarrasJ(const TDetalheCnab240& d) const override;
    QDate VencimentoJ(const TDetalheCnab240& d) const override;
    Currency AcrescimosJ(const TDetalheCnab240& d) const override;
    Currency NominalJ(const TDetalheCnab240& d, bool pix) const override;
    QString FinalJ(const TDetalheCnab240& d) const override;
    QString ControleJ52(const TDetalheCnab240& d, bool pix) const override;
    QString PixJ52(const TDetalheCnab240& d) const override;

    // Positions 18-230 of segment N and of segment O.
    QString CorpoN(const TDetalheCnab240& d) const;
    QString CorpoO(const TDetalheCnab240& d) const;
    // The segment B that follows a segment N: the contributor's address.
    QString SegmentoBTributo(const TDetalheCnab240& d) const;
    // The modality's tax form name: "N1", "N2", "N3", "N5", "N_IPVA_DPVAT"; empty for other modalities.
    static QString FormaTributo(const QString& modalidade);
};
