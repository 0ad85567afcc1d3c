#pragma once
// Banco Real's CNAB 240 payment file, a close relative of Banco do Brasil's: credits in A and B,
// boletos in J alone, bills and taxes with barcode in O (W for FGTS), taxes in N (IPVA,
// licensing and DPVAT among them). Every detail pays VALOR_BRUTO; the nominal value (amount
// less additions plus deductions) is shown where the layout has a field for it.
#include "payments/cnab240/DialetoBrasilCnab240.h"

class TDialetoRealCnab240 : public TDialetoBrasilCnab240 {
public:
    QString CodigoBanco() const override { return QStringLiteral("356"); }
    QString NomeLeiaute() const override { return QStringLiteral("Banco Real CNAB 240"); }
    // Its clearing code is CODIGO_COMPENSACAO as typed (not Banco do Brasil's rule).
    bool Doc(const TLinhaRemessa& linha) const override { return TDialetoCnab240::Doc(linha); }

    QStringList FiltroArquivo(const TLoteCnab240& lote) const override;
    bool ModalidadeAceita(const QString& modalidade) const override;
    TValoresLinha Valores(const TContextoCnab240& ctx, const TLinhaRemessa& linha) const override;
    void GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                       const TValoresLinha& valores, TSaidaDetalhes& saida) const override;
    QStringList Inconsistencias(const TContextoCnab240& ctx, const TLinhaRemessa& linha) const override;
    bool BoletoComInscricao() const override { return false; }  // its segment J alone, no J-52
    bool ConfereTotalPagamento() const override { return true; }

    TLeiauteArquivoRemessa LeiauteArquivo() const override { return Leiaute(); }
    static TLeiauteArquivoRemessa Leiaute();

    void FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const override;
    QDate DataPagamentoA(const TDetalheCnab240& d) const override;
    QString FinalB(const TDetalheCnab240& d) const override;
    QString FinalJ(const TDetalheCnab240& d) const override;
    QString CodigoBancoJ52(const TDetalheCnab240& d) const override { (void)d; return CodigoBanco(); }
    void TributoN(const TDetalheCnab240& d, TRegistroCnab240& r) const override;
    // Modalities written as segment N.
    static bool Tributo(const QString& modalidade);

protected:
    QString Convenio(const TLinhaRemessa& parametro) const override;
    QString NomeBanco() const override { return QStringLiteral("ABN AMRO REAL S.A."); }
    QString VersaoArquivo() const override { return QStringLiteral("040"); }
    QString FinalHeaderArquivo() const override;
    QString VersaoLote(const QString& modalidade) const override;
    bool AvisoDebitoLote(const QString& modalidade) const override { (void)modalidade; return true; }
};
