#pragma once
// Banco do Brasil's CNAB 240 payment file: credits in A and B, boletos in J and J-52, bills and
// taxes with barcode in O (W for FGTS), taxes without barcode in N.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/DialetoCnab240.h"

// The fields the read-back check reads besides the standard ones (the same in Banco Real's files).
namespace CamposBrasil {
constexpr TCampoArquivo ValorPagamentoN{96, 15};
constexpr TCampoArquivo ValorPagamentoO{108, 15};
}  // namespace CamposBrasil

using Cnab240::TRegistroCnab240;

class TDialetoBrasilCnab240 : public TDialetoCnab240 {
public:
    QString CodigoBanco() const override { return QStringLiteral("001"); }
    QString NomeLeiaute() const override { return QStringLiteral("Banco do Brasil CNAB 240"); }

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
    // The bank's files have always shown no payment total to compare with.
    bool ConfereTotalPagamento() const override { return false; }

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
    QString CodigoBancoJ52(const TDetalheCnab240& d) const override;
    QString ControleJ52(const TDetalheCnab240& d, bool pix) const override;
    QString PixJ52(const TDetalheCnab240& d) const override;

    // Positions 18-230 of segment N (the tax part by modality) and of segment O.
    void CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    void CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    virtual void TributoN(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    // Clearing channel of segment A (18-20).
    static QString Camara(const TLinhaRemessa& linha, const QString& modalidade);
    // The clearing code Camara gives is "700".
    bool Doc(const TLinhaRemessa& linha) const override;

protected:
    // Positions 33-52 of the headers.
    virtual QString Convenio(const TLinhaRemessa& parametro) const;
    virtual QString NomeBanco() const { return QStringLiteral("BANCO DO BRASIL"); }
    virtual QString VersaoArquivo() const { return QStringLiteral("030"); }
    virtual QString FinalHeaderArquivo() const;  // 172-240
    virtual QString VersaoLote(const QString& modalidade) const;
    virtual bool AvisoDebitoLote(const QString& modalidade) const;  // zeros in 60-65 of the batch trailer
    // 96-110 of segment N and 108-122 of segment O: the amount paid.
    virtual Currency PagoTributo(const TDetalheCnab240& d) const { return d.Valores.Valor; }
};
