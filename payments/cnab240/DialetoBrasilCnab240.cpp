/*
 * Supplies the 240-position records of a payment file for bank 001. Headers and trailers are built
 * from the payment, the paying account and the batch, while GravaDetalhes picks the segments for
 * each row by the batch's modality. The shared segment builders receive this object and call back
 * its methods for the fields that differ between banks. The object keeps no state: everything
 * comes from the context, batch, row and amounts passed in. The context's Pagamento and Parametro
 * pointers are dereferenced unchecked, so they must be set before the headers are built.
 */
#include "payments/cnab240/DialetoBrasilCnab240.h"

#include "boleto/engine/BolRotinas.h"
#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

using namespace Cnab240;

namespace {

// These lists decide what is accepted, which segments are written and which checks apply. Modality
// "11" is in none of them and is compared by itself wherever it matters.
const TModalidades kCreditos = {"01", "02", "03", "04", "05", "10"};
const TModalidades kBoletos = {"30", "31"};
const TModalidades kTributos = {"16", "17", "18", "21", "22", "23", "24"};

}  // namespace

QString TDialetoBrasilCnab240::Convenio(const TLinhaRemessa& p) const
{
    // Nine digits plus the fixed "0126" make 13 characters, fewer than the 20 positions 33-52 of
    // the header field.
    return Z(p.Texto("CODIGO_CONVENIO_PAGAMENTO"_col), 9) + QStringLiteral("0126");
}

QString TDialetoBrasilCnab240::FinalHeaderArquivo() const
{
    // The pieces must add up to the 69 positions 172-240: 51 + 3 + 3 + 2 + 10.
    return Brancos(51) + Brancos(3) + QStringLiteral("000") + Brancos(2) + Brancos(10);
}

QString TDialetoBrasilCnab240::VersaoLote(const QString&) const { return QStringLiteral("020"); }
bool TDialetoBrasilCnab240::AvisoDebitoLote(const QString& modalidade) const { return kBoletos.contains(modalidade); }

QString TDialetoBrasilCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Campo(9, 17, Brancos(9));
    EmpresaCnab240(r, p, {true, Convenio(p), true, true});
    BancoGeracaoArquivo(r, B(NomeBanco(), 30), ctx);
    r.Campo(158, 163, Z(ctx.Pagamento->Texto("NUMERO_PAGAMENTO"), 6), "número sequencial do arquivo")
        .Campo(164, 166, VersaoArquivo(), "versão do leiaute")
        .Campo(167, 171, QStringLiteral("00000"), "densidade")
        .Campo(172, 240, FinalHeaderArquivo(), "reservado");
    return r.Texto();
}

QString TDialetoBrasilCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    TRegistroCnab240 r = IniciaHeaderLote(*this, lote, Z(lote.Finalidade, 2), VersaoLote(lote.Modalidade));
    EmpresaCnab240(r, p, {true, Convenio(p), true, true});
    EnderecoEmpresaLote(r, p, Brancos(5));
    r.Campo(223, 240, Brancos(18));
    return r.Texto();
}

QString TDialetoBrasilCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& totais) const
{
    // Boleto batches get zeros in the debit notice field and the others get blanks; a derived
    // dialect changes this through AvisoDebitoLote.
    return TrailerLotePadrao(*this, lote, totais, AvisoDebitoLote(lote.Modalidade) ? Zeros(6) : Brancos(6));
}

QString TDialetoBrasilCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    return TrailerArquivoPadrao(*this, quantidadeLotes, quantidadeRegistros);
}

QStringList TDialetoBrasilCnab240::FiltroArquivo(const TLoteCnab240& lote) const
{
    return FiltroModalidadeFinalidade(lote);
}

bool TDialetoBrasilCnab240::ModalidadeAceita(const QString& m) const
{
    // GravaDetalhes asks this too, so a code accepted here that is neither boleto, "11" nor tax is
    // written as a credit.
    return kCreditos.contains(m) || kBoletos.contains(m) || m == QLatin1String("11") || kTributos.contains(m);
}

TValoresLinha TDialetoBrasilCnab240::Valores(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    // Both sides are summed because Nominal() undoes them: 105,00 paid with 10,00 of additions and
    // 5,00 of deductions gives 105 - 10 + 5 = 100,00.
    TRegraValoresTitulo regra;
    regra.Acrescimos = TRegraValoresTitulo::TAcrescimos::Somados;
    regra.Deducoes = TRegraValoresTitulo::TDeducoes::Somadas;
    return ValoresComRegra(ctx, l, regra);
}

void TDialetoBrasilCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                                          const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    // Built anew for each record, because Sequencia() gives the number of the next one. A detail
    // kept across a Grava would repeat the previous record's number.
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    if (kBoletos.contains(m)) {
        saida.Grava(SegmentoJ(*this, detalhe(), false));
        saida.Grava(SegmentoJ52(*this, detalhe(), false));
    } else if (m == QLatin1String("11")) {
        // The inner detalhe() runs before Grava, so the body sees the same sequence number as the
        // segment around it.
        saida.Grava(SegmentoO(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoO(detalhe(), r); }));
        if (linha.Inteiro("PAGAMENTO_FGTS"_col) == 1)
            saida.Grava(SegmentoW(*this, detalhe()));
    } else if (ModalidadeAceita(m) && !kTributos.contains(m)) {
        // Boletos and "11" were taken above and taxes are excluded, so only the credits get here.
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
    } else {
        // Taxes come here, but so would a modality that is not accepted: the caller has to ask
        // ModalidadeAceita first.
        saida.Grava(SegmentoN(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoN(detalhe(), r); }));
    }
}

QStringList TDialetoBrasilCnab240::Inconsistencias(const TContextoCnab240&, const TLinhaRemessa& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    const QString f = l.Aparado("FINALIDADE_DOC"_col);
    if (l.Texto("TIPO"_col) == QLatin1String("D")) {
        if (m == "04" && f != "30")
            e << QStringLiteral("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!");
        if (m == "05" && f == "20")
            e << QStringLiteral("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!");
        // Only one of the two boleto messages can appear: modality "30" with purpose "20" reports
        // the purpose, and an empty CAMPO_LIVRE shows up only once the purpose is "98".
        if (kBoletos.contains(m) && f != "98")
            e << QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
        else if (kBoletos.contains(m) && l.Aparado("CAMPO_LIVRE"_col).isEmpty())
            e << QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!");
    }
    // Outside the TIPO test, so a row of any type needs a modality.
    if (m.isEmpty())
        e << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    return e;
}

QString TDialetoBrasilCnab240::SeuNumero(const TDetalheCnab240& d) const
{
    return Nome(d.Linha.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col).trimmed(), 20);
}

QString TDialetoBrasilCnab240::Camara(const TLinhaRemessa& l, const QString& m)
{
    // Compared as a number, so "1" and "001" both mean this bank; an empty or non-numeric code
    // becomes 0 and does not match.
    if (l.Aparado("CODIGO_BANCO_FORNECEDOR"_col).toInt() == 1 || m == "02" || m == "04" || m == "05")
        return QStringLiteral("000");
    // A TED goes by "018" whatever its amount: the DOC that took credits below 5.000,00 ended
    // in 2024, and a credit sent by "700" is refused.
    return SemAcentos(Z(Maiusculas(l.Texto("CODIGO_COMPENSACAO"_col)), 3));
}

bool TDialetoBrasilCnab240::Doc(const TLinhaRemessa& l) const
{
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    // Asks Camara, as segment A does, instead of reading CODIGO_COMPENSACAO directly. A row with
    // "700" stored but paid to bank 001 goes out as "000" and is therefore no DOC.
    return kCreditos.contains(m) && Camara(l, m) == u"700";
}

void TDialetoBrasilCnab240::FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    r.Campo(18, 20, Camara(l, m), "câmara de compensação");
    // Modality "10" carries no account: bank, branch and account, 21-43, stay blank, and only the
    // clearing code is filled.
    if (m == "10") {
        r.Campo(21, 43, Brancos(23), "conta do favorecido");
        return;
    }
    // Up to two characters, split between 42 and 43: "12" gives "1" and "2", while "7" gives "7"
    // and a blank, since mid() past the end is empty.
    const QString digito = l.Aparado("DIGITO_CONTA_CORRENTE"_col);
    r.Campo(21, 23, Z(l.Texto("CODIGO_BANCO_FORNECEDOR"_col), 3), "banco do favorecido")
        .Campo(24, 28, Z(l.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), 5), "agência do favorecido")
        .Campo(29, 29, m == "03" ? Brancos(1) : B(Corta(l.Texto("DIGITO_AGENCIA_FORNECEDOR"_col), 1), 1), "dígito da agência")
        .Campo(30, 41, Z(l.Texto("CONTA_CORRENTE"_col), 12), "conta do favorecido")
        .Campo(42, 42, B(digito.mid(0, 1), 1), "dígito da conta")
        .Campo(43, 43, B(digito.mid(1, 1), 1), "dígito da agência/conta");
}

QDate TDialetoBrasilCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Contexto.DataPagamento; }
QString TDialetoBrasilCnab240::IspbA(const TDetalheCnab240&) const { return Zeros(15); }
QString TDialetoBrasilCnab240::ComplementoA(const TDetalheCnab240&) const { return Brancos(52); }
QString TDialetoBrasilCnab240::TipoChaveB(const TDetalheCnab240&) const { return Brancos(3); }
QString TDialetoBrasilCnab240::EnderecoB(const TDetalheCnab240& d) const { return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"_col), 30); }
bool TDialetoBrasilCnab240::InformacaoPixB(const TDetalheCnab240&) const { return false; }

QString TDialetoBrasilCnab240::FinalB(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    // Fills 128-240 exactly: 8 for the date, five amounts of 15 and 30 blanks make 113. The
    // amounts have no labels here, so their order is what tells them apart.
    return Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)) + Centavos(d.Valores.Valor, 15) + Centavos(l.Valor("ABATIMENTO"_col), 15)
         + Centavos(d.Valores.Deducoes, 15) + Centavos(l.Valor("VALOR_MORA"_col), 15) + Zeros(15) + Brancos(30);
}

QString TDialetoBrasilCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const
{
    return CodigoBarrasBoletoJ(d.Linha, d.Linha.Data("DATA_VENCIMENTO_SEM_FORMATO"_col), d.Valores.Valor);
}

QDate TDialetoBrasilCnab240::VencimentoJ(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_VENCIMENTO_SEM_FORMATO"_col); }
Currency TDialetoBrasilCnab240::AcrescimosJ(const TDetalheCnab240& d) const { return d.Valores.Acrescimos; }

QString TDialetoBrasilCnab240::FinalJ(const TDetalheCnab240& d) const
{
    // 20 + 2 + 6 fill the 28 positions 203-230.
    return B(Corta(d.Linha.Texto("NOSSO_NUMERO"_col), 20), 20) + Z(d.Linha.Texto("CODIGO_INDICE"_col), 2) + Brancos(6);
}

QString TDialetoBrasilCnab240::CodigoBancoJ52(const TDetalheCnab240& d) const
{
    // Comes from the paying account's row, unlike the default, which repeats CodigoBanco().
    return Z(d.Contexto.Parametro->Texto("CODIGO_BANCO"), 3);
}

QString TDialetoBrasilCnab240::ControleJ52(const TDetalheCnab240&, bool) const { return QStringLiteral(" 00"); }
// No PIX form in this layout: the J-52 always carries the drawer.
QString TDialetoBrasilCnab240::PixJ52(const TDetalheCnab240&) const { return Brancos(109); }

void TDialetoBrasilCnab240::CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    // The amount passed here lands in 96-110 and TributoN then fills the tax part. Both
    // PagoTributo and TributoN are virtual, so a derived dialect can change one without the other.
    InicioCorpoN(*this, d, r, PagoTributo(d));
    TributoN(d, r);
}

void TDialetoBrasilCnab240::TributoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    TributoNFebraban(*this, d, r, true, true);
}

void TDialetoBrasilCnab240::CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    // The due date goes before the payment date; both are QDate, so swapping them would still
    // compile.
    CorpoOFebraban(*this, d, r, d.Linha.Data("DATA_VENCIMENTO_SEM_FORMATO"_col), d.Contexto.DataPagamento, PagoTributo(d));
}

TLeiauteArquivoRemessa TDialetoBrasilCnab240::Leiaute()
{
    TLeiauteArquivoRemessa l = LeiauteCnab240(1);
    // These positions must follow what CorpoO and CorpoN write, 108-122 and 96-110, or the
    // read-back check would compare the wrong characters.
    l.Lotes.ValorPorSegmento = {{QStringLiteral("O"), CamposBrasil::ValorPagamentoO},
                                {QStringLiteral("N"), CamposBrasil::ValorPagamentoN}};
    return l;
}
