/*
 * Supplies what the Bradesco dialect of the CNAB 240 payment file does differently from the shared
 * segment builders. The modality of a lot decides its layout version, the segments written for
 * each row and the content of many fields. The builders receive this object and call back for the
 * variable pieces, which must come out at exact widths because the record refuses any other
 * length. Inconsistencias runs on the rows beforehand, so that unfit data is reported as messages
 * rather than failing while a record is being assembled.
 */
#include "payments/cnab240/DialetoBradescoCnab240.h"

#include "boleto/engine/BolRotinas.h"
#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

using namespace Cnab240;
namespace M = ModalidadeCnab240;

namespace {

// These groups steer the whole dialect: lot version, acceptance, segments and validation all test
// membership in them, so moving a modality from one to another changes all of these at once.
const TModalidades kCreditos = {M::CreditoContaCorrente, M::ChequePagamento, M::Doc, M::TedOutraTitularidade, M::TedMesmaTitularidade, M::TedContaInvestimento};
const TModalidades kPix = {M::PixTransferencia, M::PixQrCode};
const TModalidades kBoletos = {M::BoletoMesmoBanco, M::BoletoOutrosBancos};
const TModalidades kTributos = {M::DarfNormal, M::Gps, M::DarfSimples, M::Darj, M::GareIcms, M::GareDr, M::GareItcmd};
const TModalidades kTed = {M::TedOutraTitularidade, M::TedMesmaTitularidade, M::TedContaInvestimento};

bool Pix(const QString& modalidade) { return kPix.contains(modalidade); }

TContaEmpresa ContaEmpresa(const QString& convenio) { return {true, convenio, true, true}; }

}  // namespace

// Covers the same groups as ModalidadeAceita, and the two must be kept in step: a modality
// accepted there but unknown here would throw when its lot header is built.
QString TDialetoBradescoCnab240::VersaoLote(const QString& modalidade)
{
    if (kCreditos.contains(modalidade) || Pix(modalidade))
        return QStringLiteral("045");
    if (kBoletos.contains(modalidade))
        return QStringLiteral("040");
    if (modalidade == M::ContasTributosComCodigoBarras || kTributos.contains(modalidade))
        return QStringLiteral("012");
    throw Exception(QStringLiteral("A modalidade de pagamento \"%1\" não tem lote no leiaute Bradesco CNAB 240.").arg(modalidade));
}

QString TDialetoBradescoCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    const TLinhaRemessa& pg = *ctx.Pagamento;
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    // Fields are chained in position order, since each must begin where the previous one ended.
    // The shared helpers called next fill the stretch up to position 157.
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Campo(9, 17, Brancos(9));
    EmpresaCnab240(r, p, ContaEmpresa(p.Texto("CODIGO_CONVENIO_PAGAMENTO"_col)));
    BancoGeracaoArquivo(r, B(QStringLiteral("BANCO BRADESCO"), 30), ctx);
    // Z does not cut, so a payment number of more than six digits is refused by the record and not
    // truncated.
    r.Campo(158, 163, Z(pg.Texto("NUMERO_PAGAMENTO"_col), 6), "número sequencial do arquivo")
        .Campo(164, 166, QStringLiteral("089"), "versão do leiaute")
        .Campo(167, 171, QStringLiteral("01600"), "densidade")
        .Campo(172, 191, pg.Inteiro("REMESSA_PIX"_col) == 1 ? B(QStringLiteral("PIX"), 20) : Brancos(20), "reservado do banco")
        .Campo(192, 240, Brancos(49));
    return r.Texto();
}

QString TDialetoBradescoCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    TRegistroCnab240 r = IniciaHeaderLote(*this, lote, Z(lote.Finalidade, 2), VersaoLote(lote.Modalidade));
    // The lot header takes only the first 9 characters of the agreement code, while the file
    // header passes it whole.
    EmpresaCnab240(r, p, ContaEmpresa(Corta(p.Texto("CODIGO_CONVENIO_PAGAMENTO"_col), 9)));
    EnderecoEmpresaLote(r, p, Brancos(5));
    r.Campo(223, 224, QStringLiteral("01"), "forma de pagamento do serviço")
        .Campo(225, 240, Brancos(16));
    return r.Texto();
}

QString TDialetoBradescoCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& totais) const
{
    return TrailerLotePadrao(*this, lote, totais, QStringLiteral("000000"));
}

QString TDialetoBradescoCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    return TrailerArquivoPadrao(*this, quantidadeLotes, quantidadeRegistros);
}

QStringList TDialetoBradescoCnab240::FiltroArquivo(const TLoteCnab240& lote) const
{
    return FiltroModalidadeFinalidade(lote);
}

bool TDialetoBradescoCnab240::ModalidadeAceita(const QString& m) const
{
    return kCreditos.contains(m) || Pix(m) || kBoletos.contains(m) || m == M::ContasTributosComCodigoBarras || kTributos.contains(m);
}

// Both additions and deductions are asked for as sums; AcrescimosJ and FinalB later read these
// totals from the detail's values.
TValoresLinha TDialetoBradescoCnab240::Valores(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    TRegraValoresTitulo regra;
    regra.Acrescimos = TRegraValoresTitulo::TAcrescimos::Somados;
    regra.Deducoes = TRegraValoresTitulo::TDeducoes::Somadas;
    return ValoresComRegra(ctx, l, regra);
}

void TDialetoBradescoCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                                            const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    // A function and not a single object, because the sequence is read from the output at each
    // call. One shared detail would give every segment of the row the same number.
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    // An ordinary credit yields segments A and B; a PIX yields four records, A, B, J and J-52, the
    // last two built in their PIX form.
    if (kCreditos.contains(m) || Pix(m)) {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
        if (Pix(m)) {
            saida.Grava(SegmentoJ(*this, detalhe(), true));
            saida.Grava(SegmentoJ52(*this, detalhe(), true));
        }
    } else if (kBoletos.contains(m)) {
        saida.Grava(SegmentoJ(*this, detalhe(), false));
        saida.Grava(SegmentoJ52(*this, detalhe(), false));
    } else if (m == M::ContasTributosComCodigoBarras) {
        // The shared builder writes the common part of the segment and calls back for the body.
        // Segment N below works the same way.
        saida.Grava(SegmentoO(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoO(detalhe(), r); }));
        // Segment W follows only for a payment marked as FGTS.
        if (linha.Inteiro("PAGAMENTO_FGTS"_col) == 1)
            saida.Grava(SegmentoW(*this, detalhe()));
    } else if (kTributos.contains(m)) {
        // A modality outside all the groups falls through this chain and writes nothing, without
        // an error, so a new one needs a branch here as well.
        saida.Grava(SegmentoN(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoN(detalhe(), r); }));
    }
}

// Collects every problem of the row instead of stopping at the first, so the user can correct them
// together.
QStringList TDialetoBradescoCnab240::Inconsistencias(const TContextoCnab240&, const TLinhaRemessa& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    const QString banco = l.Aparado("CODIGO_BANCO_FORNECEDOR"_col);
    // Compared as a number, so "0237" and "237" both match; an empty code gives 0 and counts as
    // another bank.
    const bool bradesco = banco.toInt() == 237;
    const bool contaIncompleta = l.Aparado("CODIGO_AGENCIA_FORNECEDOR"_col).isEmpty() || l.Aparado("DIGITO_AGENCIA_FORNECEDOR"_col).isEmpty()
                              || l.Aparado("CONTA_CORRENTE"_col).isEmpty() || l.Aparado("DIGITO_CONTA_CORRENTE"_col).isEmpty();
    const QString verifiqueConta = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    if (m.isEmpty())
        e << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if ((m == M::Doc || kTed.contains(m) || m == M::BoletoOutrosBancos) && banco.isEmpty())
        e << QStringLiteral("Código banco fornecedor incorreto!");
    // A slip of modality BoletoOutrosBancos whose bank is 237 needs the full account here, and the
    // wallet and bank number further down; for other banks these three checks do not apply.
    if (m == M::BoletoOutrosBancos && bradesco && contaIncompleta)
        e << verifiqueConta;
    if (m == M::ChequePagamento && (l.Aparado("CODIGO_AGENCIA_FORNECEDOR"_col).isEmpty() || l.Aparado("DIGITO_AGENCIA_FORNECEDOR"_col).isEmpty()))
        e << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    if ((m == M::CreditoContaCorrente || m == M::CreditoPoupanca) && contaIncompleta)
        e << verifiqueConta;
    // The branch digit is not required here, unlike in contaIncompleta: a row lacking only that
    // digit passes as a TED but is refused as a credit to a current account.
    if ((m == M::Doc || kTed.contains(m))
        && (l.Aparado("CODIGO_AGENCIA_FORNECEDOR"_col).isEmpty() || l.Aparado("CONTA_CORRENTE"_col).isEmpty()
            || l.Aparado("DIGITO_CONTA_CORRENTE"_col).isEmpty()))
        e << QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
    if (m == M::BoletoOutrosBancos && bradesco && l.Aparado("CARTEIRA"_col).isEmpty())
        e << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (m == M::BoletoOutrosBancos && bradesco && l.Aparado("NOSSO_NUMERO"_col).isEmpty())
        e << QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    e << ConfereNumeroTitulo(l);
    e << ConfereBoletoOutroBanco(l);
    // What the layout cannot carry is refused here, before any file is written.
    if (Pix(m)) {
        // The limits equal the widths used when writing: 40 in ComplementoA and 99 in FinalB. A
        // longer text would not be cut by the fill and would break the record.
        e << LimiteCampo(l, "INFORMACAO_PIX"_col, 40, QStringLiteral("a informação PIX do favorecido"), NomeLeiaute());
        if (m != M::PixQrCode)
            e << LimiteCampo(l, "CHAVE_PIX"_col, 99, QStringLiteral("a chave PIX"), NomeLeiaute());
    }
    e << ConfereQrCode(l);
    // Drops the empty entries left by checks that found nothing, so an empty list means that the
    // row may go.
    e.removeAll(QString());
    return e;
}

QStringList TDialetoBradescoCnab240::ConfereQrCode(const TLinhaRemessa& l) const
{
    // Segment B and the J-52 carry what the payer's bank reads from the BR Code; segment B also
    // the row's key and its type, checked as a PIX by key's.
    if (l.Aparado("MODALIDADE_PAGAMENTO"_col) != M::PixQrCode)
        return {};
    // 79 and 30 are the widths that PixJ52 gives to the key or location and to the txid; EnderecoB
    // also uses 30 for the txid.
    QStringList e = ConfereQrCodePix(l, 79, 30, NomeLeiaute());
    e << ConfereChavePix(l);
    e.removeAll(QString());
    return e;
}

// Only a DOC to another bank counts; one whose supplier bank is 237 gives false.
bool TDialetoBradescoCnab240::Doc(const TLinhaRemessa& l) const
{
    return l.Aparado("MODALIDADE_PAGAMENTO"_col) == M::Doc && l.Aparado("CODIGO_BANCO_FORNECEDOR"_col).toInt() != 237;
}

// The row's type and item sequence joined without a separator, so type "X" and item 123 would give
// "X123" followed by 16 blanks.
QString TDialetoBradescoCnab240::SeuNumero(const TDetalheCnab240& d) const
{
    return B((d.Linha.Texto("TIPO"_col) + d.Linha.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col)).trimmed(), 20);
}

void TDialetoBradescoCnab240::FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    // The default "000" remains for credits within bank 237, whatever the modality: a TED to 237
    // gets "000", the same TED to another bank "018". PIX is tested first and gets "009"
    // regardless of the bank.
    QString camara = QStringLiteral("000");
    if (Pix(m))
        camara = QStringLiteral("009");
    else if (l.Aparado("CODIGO_BANCO_FORNECEDOR"_col).toInt() != 237) {
        // A DOC (modality 03) never reaches a file: it is refused before (Doc).
        if (m == M::Doc)
            camara = QStringLiteral("700");
        else if (kTed.contains(m))
            camara = QStringLiteral("018");
    }
    r.Campo(18, 20, camara, "câmara de compensação");
    // A PIX carries no account here, so the 23 positions are left blank; the return keeps
    // ContaFavorecidoA from writing over the same stretch.
    if (Pix(m)) {
        r.Campo(21, 43, Brancos(23));
        return;
    }
    ContaFavorecidoA(r, l);
}

QDate TDialetoBradescoCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Contexto.DataPagamento; }
QString TDialetoBradescoCnab240::IspbA(const TDetalheCnab240&) const { return Zeros(15); }

// Every branch keeps its width, so the result is 52 characters in all cases: 40 + 2 + 5 + 2 + 3.
QString TDialetoBradescoCnab240::ComplementoA(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    QString r = Pix(m) ? B(l.Texto("INFORMACAO_PIX"_col), 40) : Brancos(40);
    // The same column feeds two fields, of which at most one is filled: a purpose "10" becomes
    // "10" for a DOC and "00010" in the next field for a TED.
    r += m == M::Doc ? Z(l.Texto("FINALIDADE_DOC"_col), 2) : Brancos(2);
    r += kTed.contains(m) ? Z(l.Texto("FINALIDADE_DOC"_col), 5) : Brancos(5);
    if (m == M::Doc || kTed.contains(m)) {
        const QString tipo = l.Texto("TIPO_CONTA_TITULO_PAGAR"_col);
        // Account types 02 and 12 give "PP"; any other type, an empty one included, gives "CC".
        r += (tipo == "02" || tipo == "12") ? QStringLiteral("PP") : QStringLiteral("CC");
    } else {
        r += Brancos(2);
    }
    return r + Brancos(3);
}

QString TDialetoBradescoCnab240::TipoChaveB(const TDetalheCnab240& d) const
{
    return Pix(d.Lote.Modalidade) ? B(d.Linha.Texto("TIPO_CHAVE"_col), 3) : Brancos(3);
}

QString TDialetoBradescoCnab240::EnderecoB(const TDetalheCnab240& d) const
{
    // FEBRABAN's place of the txid in a PIX segment B; a BR Code cut to 30 would mean nothing.
    if (d.Lote.Modalidade == M::PixQrCode)
        return B(QrCodePix(d.Linha).TxId, 30);
    return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"_col), 30);
}

bool TDialetoBradescoCnab240::InformacaoPixB(const TDetalheCnab240& d) const { return Pix(d.Lote.Modalidade); }

// Both forms must fill the same 113 positions: 99 + 14 for a PIX, and 8 + 4 × 15 + 15 + 15 + 1 +
// 14 otherwise. Changing one width means making up for it within the same branch.
QString TDialetoBradescoCnab240::FinalB(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    if (Pix(d.Lote.Modalidade))
        return B(l.Texto("CHAVE_PIX"_col), 99) + Brancos(14);
    return Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)) + Centavos(d.Valores.Valor, 15) + Centavos(l.Valor("ABATIMENTO"_col), 15)
         + Centavos(d.Valores.Deducoes, 15) + Centavos(l.Valor("VALOR_MORA"_col), 15) + Zeros(15) + Brancos(15)
         + QStringLiteral("0") + Brancos(14);
}

// Uses the original due date, the same one VencimentoJ reports, so the bar code and the due-date
// field of the segment agree.
QString TDialetoBradescoCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const { return CodigoBarrasBoletoJ(d.Linha, d.Linha.Data("DATA_VENCIMENTO_ORIGINAL"_col), d.Valores.Valor); }

QDate TDialetoBradescoCnab240::VencimentoJ(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_VENCIMENTO_ORIGINAL"_col); }
Currency TDialetoBradescoCnab240::AcrescimosJ(const TDetalheCnab240& d) const { return d.Valores.Acrescimos; }

QString TDialetoBradescoCnab240::FinalJ(const TDetalheCnab240& d) const
{
    return Brancos(20) + Z(d.Linha.Texto("CODIGO_INDICE"_col), 2) + Brancos(6);
}

// The leading blank is part of the field, which is three characters wide.
QString TDialetoBradescoCnab240::ControleJ52(const TDetalheCnab240&, bool pix) const
{
    return pix ? QStringLiteral(" 01") : QStringLiteral(" 00");
}

// Both branches give 109 characters, 79 + 30 for a QR Code and blanks for the rest, a PIX by key
// included.
QString TDialetoBradescoCnab240::PixJ52(const TDetalheCnab240& d) const
{
    if (d.Lote.Modalidade == M::PixQrCode) {
        const TQrCodePixCnab240 qr = QrCodePix(d.Linha);
        return B(qr.ChaveOuLocation, 79) + B(qr.TxId, 30);
    }
    return Brancos(109);
}

void TDialetoBradescoCnab240::CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    // The common start must be written before the tax part, because the record accepts fields only
    // in position order.
    InicioCorpoN(*this, d, r, d.Valores.Valor);
    TributoN(d, r);
}

void TDialetoBradescoCnab240::TributoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    TributoNFebraban(*this, d, r, false, true);
}

void TDialetoBradescoCnab240::CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    CorpoOFebraban(*this, d, r, d.Linha.Data("DATA_VENCIMENTO_BOLETO"_col), d.Linha.Data("DATA_PAGAMENTO_BOLETO"_col), d.Valores.Valor);
}

TLeiauteArquivoRemessa TDialetoBradescoCnab240::Leiaute()
{
    TLeiauteArquivoRemessa l = LeiauteCnab240(237);
    // Starts from the common layout for bank 237 and replaces its table of amount fields, so that
    // for segments O and N the amounts are located by this dialect's own definitions.
    l.Lotes.ValorPorSegmento = {{QStringLiteral("O"), CamposBradesco::ValorPagamentoO},
                                {QStringLiteral("N"), CamposBradesco::ValorPagamentoN}};
    return l;
}
