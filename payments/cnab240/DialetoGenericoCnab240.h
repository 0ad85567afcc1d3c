#pragma once
// The CNAB 240 payment file of a bank without a dialect of its own: bank code, name, layout
// versions and density from the bank register; credits in A and B, boletos in J and J-52, bills
// in O (W for FGTS), federal taxes in N. Banks 748 (Sicredi) and 041 (Banrisul) have rules of
// their own.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/DialetoCnab240.h"

// The fields the read-back check reads besides the standard ones.
namespace CamposGenerico {
constexpr TCampoArquivo ValorPagamentoN{96, 15};
constexpr TCampoArquivo ValorPagamentoO{108, 15};
}  // namespace CamposGenerico

using Cnab240::TRegistroCnab240;

class TDialetoGenericoCnab240 : public TDialetoCnab240 {
public:
    // codigoBanco: CODIGO_BANCO of the paying account.
    explicit TDialetoGenericoCnab240(int codigoBanco);

    QString CodigoBanco() const override { return codigo_; }
    QString NomeLeiaute() const override { return QStringLiteral("CNAB 240 do banco %1").arg(codigo_); }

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
    bool RefazCodigoBarrasSemValor() const override { return true; }

    TLeiauteArquivoRemessa LeiauteArquivo() const override { return Leiaute(banco_); }
    // The CNAB 240 frame with every pass of the read-back check (header, trailer, counts,
    // batches), whatever the bank, and where segments N and O carry the amount.
    static TLeiauteArquivoRemessa Leiaute(int codigoBanco);
    // Positions 14-16 of a batch header: the batch layout version.
    QString VersaoLote(const TLinhaRemessa& parametro, const QString& modalidade) const;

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

    // Positions 18-230 of segment O and of segment N.
    void CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    void CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    // FGTS after a segment O: its bank code is the payment's.
    QString SegmentoW(const TDetalheCnab240& d) const;

private:
    int banco_;
    QString codigo_;
};
