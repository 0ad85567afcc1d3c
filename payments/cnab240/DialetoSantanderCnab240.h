#pragma once
// Santander's CNAB 240 payment file (bank 033): credits in A and B, the OCT credit in I, boletos in
// J and J-52, bills in O, taxes and vehicle charges in N followed by B. A batch's header is
// written with its first detail, with the version of its kind of segment.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/DialetoCnab240.h"

// The fields the read-back check reads besides the standard ones.
namespace CamposSantander {
constexpr TCampoArquivo ValorCreditoI{113, 15};
constexpr TCampoArquivo ValorPagamentoN{96, 15};
constexpr TCampoArquivo ValorPagamentoO{108, 15};
constexpr TCampoArquivo ConvenioI{176, 9};
}  // namespace CamposSantander

using Cnab240::TRegistroCnab240;

class TDialetoSantanderCnab240 : public TDialetoCnab240 {
public:
    QString CodigoBanco() const override { return QStringLiteral("033"); }
    QString NomeLeiaute() const override { return QStringLiteral("Santander CNAB 240"); }

    QString HeaderArquivo(const TContextoCnab240& ctx) const override;
    QString HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const override;
    bool HeaderLoteNoPrimeiroDetalhe() const override { return true; }
    QString TrailerLote(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TTotaisLote& totais) const override;
    QString TrailerArquivo(const TContextoCnab240& ctx, int quantidadeLotes, int quantidadeRegistros) const override;
    QStringList FiltroArquivo(const TLoteCnab240& lote) const override;
    bool ModalidadeAceita(const QString& modalidade) const override;
    TValoresLinha Valores(const TContextoCnab240& ctx, const TLinhaRemessa& linha) const override;
    void GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                       const TValoresLinha& valores, TSaidaDetalhes& saida) const override;
    QStringList Inconsistencias(const TContextoCnab240& ctx, const TLinhaRemessa& linha) const override;
    QString FimMensagemGerado() const override { return QStringLiteral(" gerado!"); }

    TLeiauteArquivoRemessa LeiauteArquivo() const override { return Leiaute(); }
    // The CNAB 240 frame with every pass of the check, and where I, N and O carry the amount.
    static TLeiauteArquivoRemessa Leiaute();
    // Positions 14-16 of a batch header: "031" credits, "030" boletos and OCT, "010" taxes and bills.
    static QString VersaoLote(const QString& modalidade);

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

    // Segment A with Santander's own fields; segments I and J.
    QString SegmentoA(const TDetalheCnab240& d) const;
    QString SegmentoI(const TDetalheCnab240& d) const;
    // What segment I carries of the Santander agreement (176-184): its bank and agency, the
    // agreement less the padded company code.
    static QString ConvenioOct(const TLinhaRemessa& parametro);
    QString SegmentoJ(const TDetalheCnab240& d) const;
    // Positions 18-230 of segment O and of segment N.
    void CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    void CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const;
};
