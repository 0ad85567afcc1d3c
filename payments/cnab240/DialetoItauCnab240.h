#pragma once
// Itaú's CNAB 240 payment file: credits, transfers and PIX in A and B (the PIX QR code followed by
// J and J-52), boletos in J, J-52 and B, bills and taxes with barcode in O, taxes in N and B.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/DialetoCnab240.h"

// The Itaú fields the read-back check reads besides the standard ones.
namespace CamposItau {
constexpr TCampoArquivo ValorPagamentoO{122, 15};
constexpr TCampoArquivo ValorPagamentoN1{86, 14};
constexpr TCampoArquivo ValorPagamentoN2N3{106, 14};
constexpr TCampoArquivo ValorPagamentoN5{125, 14};
constexpr TCampoArquivo ValorPagamentoIpvaDpvat{95, 14};
constexpr TCampoArquivo TotalLoteTributos{24, 14};  // of a tax batch's trailer
constexpr TCampoArquivo CodigoTributoN{18, 2};      // of a segment N: its tax form

// Where the segment N of each tax form keeps what its return is read by: the principal, the
// amount collected, the due date and the day paid (a GPS has no due date: the day paid stands
// in for it). The writer places these fields, and the return reader reads them, from here.
struct TCamposTributoN {
    const char* Codigo;
    TCampoArquivo Principal;
    TCampoArquivo Pago;
    TCampoArquivo Vencimento;
    TCampoArquivo Pagamento;
};
constexpr TCamposTributoN Gps{"01", {44, 14}, ValorPagamentoN1, {100, 8}, {100, 8}};
constexpr TCamposTributoN Darf{"02", {64, 14}, ValorPagamentoN2N3, {120, 8}, {128, 8}};
constexpr TCamposTributoN DarfSimples{"03", {64, 14}, ValorPagamentoN2N3, {120, 8}, {128, 8}};
constexpr TCamposTributoN Gare{"05", {83, 14}, ValorPagamentoN5, {139, 8}, {147, 8}};
constexpr TCamposTributoN Ipva{"07", {67, 14}, ValorPagamentoIpvaDpvat, {109, 8}, {117, 8}};
constexpr TCamposTributoN Dpvat{"08", {67, 14}, ValorPagamentoIpvaDpvat, {109, 8}, {117, 8}};
// The tax form of a segment N by the code at its positions 18-19; null for a code not written.
const TCamposTributoN* CamposTributoN(QStringView codigo);
}  // namespace CamposItau

using Cnab240::TRegistroCnab240;

class TDialetoItauCnab240 : public TDialetoCnab240 {
public:
    // Modalities 03 and 07 (DOC "C" and "D"): Itaú's form of payment says the channel.
    bool Doc(const TLinhaRemessa& linha) const override;
    QString CodigoBanco() const override { return QStringLiteral("341"); }
    QString NomeLeiaute() const override { return QStringLiteral("Itaú CNAB 240"); }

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

    TLeiauteArquivoRemessa LeiauteArquivo() const override { return Leiaute(); }
    // The CNAB 240 frame of the dialect's files, with where its segments O and N carry the amount
    // (N by tax form) and where its tax batches add them up.
    static TLeiauteArquivoRemessa Leiaute();
    static TCampoArquivo ValorDetalhe(const QString& registro, const QString& modalidade);
    static TCampoArquivo TotalLote(const QString& modalidade);

    QString SeuNumero(const TDetalheCnab240& d) const override;
    void FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const override;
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
    void CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    void CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const;
    // The segment B that follows a segment N: the contributor's address.
    QString SegmentoBTributo(const TDetalheCnab240& d) const;
    // The tax form of a modality's segment N: GPS (N1), DARF (N2), DARF Simples (N3), state
    // taxes (N5), IPVA and DPVAT; none for the other modalities.
    enum class TFormaTributo { Nenhuma, N1, N2, N3, N5, IpvaDpvat };
    static TFormaTributo FormaTributo(const QString& modalidade);
};
