/*
 * Builds the 240-position records of a payment file for bank 341 and tells the read-back check
 * where their amounts stand. The batch's modality decides the segments a row gets, through the
 * sets below, while FormaTributo picks the record form of a tax. The shared segment builders
 * receive the dialect itself, and the overrides here supply the fields in which this bank differs.
 * Details must be written before their batch trailer, because GravaDetalhes adds up the tax
 * additions and deductions that the trailer prints. Positions written here and positions returned
 * by ValorDetalhe, TotalLote and Leiaute have to change together.
 */
#include "payments/cnab240/DialetoItauCnab240.h"

#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

#include <algorithm>

using namespace Cnab240;
namespace M = ModalidadeCnab240;

namespace {

// These modalities get segments A and B and take their value from VALOR_BRUTO alone. Cheque and
// payment order belong here too, although FavorecidoA writes a fixed text in place of their
// account.
const TModalidades kCreditos = {M::CreditoContaCorrente, M::ChequePagamento, M::Doc, M::CreditoPoupanca, M::CreditoMesmaTitularidade, M::DocMesmaTitularidade, M::OrdemPagamento, M::TedOutraTitularidade, M::TedMesmaTitularidade, M::CartaoSalario};
const TModalidades kBoletos = {M::BoletoMesmoBanco, M::BoletoOutrosBancos};
// Paid through segment O. A title of this set needs its typed line, which Inconsistencias demands,
// because CorpoO fills the bar code from it.
const TModalidades kContas = {M::Concessionarias, M::Iptu, M::GrPr};
// Paid through segment N followed by the tax form of segment B. A modality added here also needs a
// form in FormaTributo, or CorpoN throws when its first row is written.
const TModalidades kTributos = {M::DarfNormal, M::Gps, M::DarfSimples, M::GareIcms, M::Ipva, M::Dpvat};
// Every modality the layout has records for.
const TModalidades kAceitas = kCreditos | kBoletos | kContas | kTributos | TModalidades{M::PixTransferencia, M::PixQrCode};

// Shared by the file header and the batch header, so that the company's account is written the
// same way in both.
const TContaEmpresa kContaEmpresa{false, QString(), false, false};

// Twenty positions for the payment item's sequence. CorpoO (175-194) and CorpoN (196-215) write
// the same column on their own, so a change of column has to reach all three places.
QString SeuNumeroItau(const TLinhaRemessa& l) { return B(l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col), 20); }

}  // namespace

// Finds the segment N field positions that go with a tax code. The result points to one of the
// shared tables, so the caller must not free it, and it is null for a code that none of the six
// tables carries.
const CamposItau::TCamposTributoN* CamposItau::CamposTributoN(QStringView codigo)
{
    for (const TCamposTributoN* t : {&Gps, &Darf, &DarfSimples, &Gare, &Ipva, &Dpvat})
        if (codigo == QLatin1String(t->Codigo))
            return t;
    return nullptr;
}

// The one place that ties a modality to its tax form. TrailerLote, CorpoN, ValorDetalhe and
// TotalLote all ask it, which keeps the written records and the read-back positions in step. A
// modality that is not a tax gives Nenhuma, which is an ordinary answer for the trailers but an
// error for CorpoN.
TDialetoItauCnab240::TFormaTributo TDialetoItauCnab240::FormaTributo(const QString& m)
{
    if (m == M::Gps)
        return TFormaTributo::N1;
    if (m == M::DarfNormal)
        return TFormaTributo::N2;
    if (m == M::DarfSimples)
        return TFormaTributo::N3;
    if (m == M::GareIcms)
        return TFormaTributo::N5;
    if (m == M::Ipva || m == M::Dpvat)
        return TFormaTributo::IpvaDpvat;
    return TFormaTributo::Nenhuma;
}

QString TDialetoItauCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    // Positions count from 1 and both ends are included: 4 to 7 takes the four characters "0000".
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Brancos(9, 14)
        .Campo(15, 17, QStringLiteral("080"), "versão do leiaute");
    // The two shared helpers fill the stretch between the layout version, which ends at 17, and
    // the zeros that start at 158.
    EmpresaCnab240(r, *ctx.Parametro, kContaEmpresa);
    BancoGeracaoArquivo(r, B(QStringLiteral("BANCO ITAU SA"), 30), ctx);
    r.Zeros(158, 166)
        .Zeros(167, 171, "densidade")
        .Brancos(172, 240);
    return r.Texto();
}

QString TDialetoItauCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    TRegistroCnab240 r = IniciaHeaderLote(*this, lote, Z(lote.Finalidade, 2), QStringLiteral("040"));
    EmpresaCnab240(r, p, kContaEmpresa);
    EnderecoEmpresaLote(r, p, Zeros(5));
    r.Brancos(223, 240);
    return r.Texto();
}

// Writes one of three trailer forms: taxes, utility bills, or everything else. The additions in
// 52-65 come from the sums GravaDetalhes made while the rows were written. TotalLote chooses the
// total's field by the same FormaTributo test, so a change to the branches here must be made there
// too.
QString TDialetoItauCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& t) const
{
    TRegistroCnab240 r = IniciaTrailerLote(*this, lote, t.Registros);
    // The form follows the batch's modality, so a batch without rows gets its own form too.
    const TFormaTributo forma = FormaTributo(lote.Modalidade);
    if (forma != TFormaTributo::Nenhuma) {
        QString segundo = Zeros(14);
        if (forma == TFormaTributo::IpvaDpvat)
            segundo = Centavos(t.DeducoesIpva, 14);
        else if (forma == TFormaTributo::N1)
            segundo = Centavos(t.Total, 14);
        r.Centavos(CamposItau::TotalLoteTributos, t.Total, "valor principal")
            .Campo(38, 51, segundo, "outras entidades ou descontos")
            .Centavos(52, 65, t.Acrescimos, "acréscimos")
            .Centavos(66, 79, t.Total, "valor arrecadado")
            .Brancos(80, 230);
    } else if (kContas.contains(lote.Modalidade)) {
        // Bills repeat the total in 42-56 and are blank from 57 on, whereas the general form below
        // has zeros in 42-59 and blanks from 60.
        r.Centavos(Cnab240Campos::TotalLote, t.Total, "valor pago").Centavos(42, 56, t.Total, "valor pago").Brancos(57, 230);
    } else {
        r.Centavos(Cnab240Campos::TotalLote, t.Total, "somatória dos valores").Zeros(42, 59).Brancos(60, 230);
    }
    r.Brancos(231, 240, "ocorrências");
    return r.Texto();
}

QString TDialetoItauCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    TRegistroCnab240 r = IniciaTrailerArquivo(*this, quantidadeLotes, quantidadeRegistros);
    r.Brancos(30, 240);
    return r.Texto();
}

// The batch is not consulted: batches of any modality get the same filter, by purpose and
// modality.
QStringList TDialetoItauCnab240::FiltroArquivo(const TLoteCnab240&) const { return FiltroFinalidadeModalidade(); }

bool TDialetoItauCnab240::ModalidadeAceita(const QString& m) const
{
    return kAceitas.contains(m);
}

// Credits and PIX transfers set only Valor and leave the other amounts at their defaults. PIX by
// QR code takes the title rule instead, even though it also gets a segment A, because its segment
// J shows the deductions.
TValoresLinha TDialetoItauCnab240::Valores(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    // Credits and PIX transfers carry no additions or deductions in their records.
    if (kCreditos.contains(m) || m == M::PixTransferencia) {
        TValoresLinha v;
        v.Valor = l.Valor("VALOR_BRUTO"_col);
        return v;
    }
    static const TRegraValoresTitulo regra;  // made once, not for every row: it holds a list
    return ValoresComRegra(ctx, l, regra);
}

// Writes the segments of one row in the order the branches show; the order is part of the file. A
// modality outside all the sets writes nothing and raises no error here, so ModalidadeAceita has
// to be asked beforehand.
void TDialetoItauCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                                        const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    // Makes a new detail at each call, since the sequence is read at that moment. A detail kept
    // from an earlier segment would carry that segment's sequence into the next record.
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    if (kCreditos.contains(m) || m == M::PixTransferencia) {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
    } else if (m == M::PixQrCode) {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
        // The flag tells the shared J and J-52 builders that this is a PIX. It reaches NominalJ,
        // which then shows the amount paid instead of the title's nominal value.
        saida.Grava(SegmentoJ(*this, detalhe(), true));
        saida.Grava(SegmentoJ52(*this, detalhe(), true));
    } else if (kBoletos.contains(m)) {
        saida.Grava(SegmentoJ(*this, detalhe(), false));
        saida.Grava(SegmentoJ52(*this, detalhe(), false));
        saida.Grava(SegmentoB(*this, detalhe()));
    } else if (kContas.contains(m)) {
        // The shared function makes the frame of the record and the callback fills the body from
        // position 18 to 230. Segment N below works the same way.
        saida.Grava(SegmentoO(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoO(detalhe(), r); }));
    } else if (kTributos.contains(m)) {
        saida.Grava(SegmentoN(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoN(detalhe(), r); }));
        // Only taxes add to these sums, which TrailerLote prints in its tax form. The additions
        // are kept apart from the total, so leaving this out would show zero additions for the
        // batch.
        saida.Totais().Acrescimos += valores.Acrescimos;
        if (m == M::Ipva)
            saida.Totais().DeducoesIpva += valores.Deducoes;
        saida.Grava(SegmentoBTributo(detalhe()));
    }
}

QStringList TDialetoItauCnab240::Inconsistencias(const TContextoCnab240&, const TLinhaRemessa& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    const bool titulo = l.Texto("TIPO"_col) == u"D";
    if (titulo && m.isEmpty())
        e << QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    // A row without a service type would fall outside every batch: refused for every kind of row.
    if (l.Aparado("FINALIDADE_DOC"_col).isEmpty())
        e << QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
    if (titulo && kContas.contains(m) && l.Aparado("LINHA_DIGITAVEL_BOLETO"_col).isEmpty())
        e << QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    if (m.isEmpty())
        e << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    // What the layout cannot carry is refused here, before any file is written.
    if (m == M::PixTransferencia) {
        e << LimiteCampo(l, "CHAVE_PIX"_col, 100, QStringLiteral("a chave PIX"), NomeLeiaute());
        e << LimiteCampo(l, "TIPO_CHAVE"_col, 3, QStringLiteral("o tipo da chave PIX"), NomeLeiaute());
    }
    // An account at bank 341 has only five positions in segment A (37-41), against twelve (30-41)
    // for other banks: 123456 is refused for 341 and fits elsewhere. Cheque and payment order are
    // left out because their account is a fixed text. PIX by QR code is included because
    // FavorecidoA writes its account as it does for a credit.
    if ((kCreditos.contains(m) || m == M::PixQrCode) && m != M::ChequePagamento && m != M::OrdemPagamento
        && l.Aparado("CODIGO_BANCO_FORNECEDOR"_col).toInt() == 341)
        e << LimiteCampo(l, "CONTA_CORRENTE"_col, 5, QStringLiteral("a conta de um favorecido do Itaú"), NomeLeiaute());
    // Eight is the width IspbA gives the code, for both kinds of PIX.
    if (m == M::PixTransferencia || m == M::PixQrCode)
        e << LimiteCampo(l, "CODIGO_ISPB"_col, 8, QStringLiteral("o código ISPB do banco do favorecido"), NomeLeiaute());
    e << ConfereQrCode(l);
    // A check that finds nothing may still put an empty text in the list. These are removed so
    // that an accepted row gives an empty list.
    e.removeAll(QString());
    return e;
}

QStringList TDialetoItauCnab240::ConfereQrCode(const TLinhaRemessa& l) const
{
    // The J-52 carries what the payer's bank reads from the BR Code, never the payload cut.
    if (l.Aparado("MODALIDADE_PAGAMENTO"_col) != M::PixQrCode)
        return {};
    // 77 and 32 are the widths PixJ52 writes for the key or location and for the transaction id.
    // Change them in both places.
    return ConfereQrCodePix(l, 77, 32, NomeLeiaute());
}

bool TDialetoItauCnab240::Doc(const TLinhaRemessa& l) const
{
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    return m == M::Doc || m == M::DocMesmaTitularidade;
}

QString TDialetoItauCnab240::SeuNumero(const TDetalheCnab240& d) const { return SeuNumeroItau(d.Linha); }

// Fills 18 to 43 of segment A: clearing house, bank, branch, account and digit. There are three
// forms, and each has to cover the whole stretch: PIX transfer, another bank, and bank 341.
void TDialetoItauCnab240::FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    if (m == M::PixTransferencia) {
        // A PIX transfer names no bank or account here; the beneficiary's key goes at the end of
        // segment B, through FinalB.
        r.Campo(18, 20, QStringLiteral("009"), "câmara de compensação").Brancos(21, 43);
        return;
    }
    const QString digito = l.Aparado("DIGITO_CONTA_CORRENTE"_col);
    r.Campo(18, 20, QStringLiteral("000"), "câmara de compensação")
        .Z(21, 23, l.Texto("CODIGO_BANCO_FORNECEDOR"_col), "banco do favorecido");
    // Compared as a number, so "0341" also counts as 341, while an empty or non-numeric code
    // becomes 0 and takes the form for other banks.
    if (l.Aparado("CODIGO_BANCO_FORNECEDOR"_col).toInt() != 341) {
        // Always two positions, with a single digit on the right: "7" gives " 7", an empty digit
        // gives two blanks, and "12" stays "12". Anything after the second character is dropped.
        const QString dv = digito.size() < 2 ? QStringLiteral(" ") + B(digito.left(1), 1) : digito.mid(0, 1) + digito.mid(1, 1);
        r.Z(24, 28, l.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), "agência do favorecido")
            .Brancos(29, 29)
            .Z(30, 41, l.Texto("CONTA_CORRENTE"_col), "conta do favorecido")
            .Campo(42, 43, dv, "dígito da conta");
        return;
    }
    // The branch has four digits here, after a fixed zero, where other banks get five in 24-28.
    // Zeros in 30-36 leave 37-41 for the account.
    r.Campo(24, 24, QStringLiteral("0"))
        .Z(25, 28, l.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), "agência do favorecido")
        .Brancos(29, 29)
        .Zeros(30, 36);
    // Nothing is credited to an account by cheque or payment order. The seven characters keep the
    // shape of the normal case: five zeros for the account, a blank at 42 and a zero as digit at
    // 43.
    if (m == M::ChequePagamento || m == M::OrdemPagamento)
        r.Campo(37, 43, QStringLiteral("00000 0"), "conta do favorecido");
    else
        r.Z(37, 41, l.Texto("CONTA_CORRENTE"_col), "conta do favorecido")
            .Brancos(42, 42)
            .B(43, 43, Corta(digito, 1), "dígito da conta");
}

// Segment A takes the date of the row itself, while segments O and N write the payment date of the
// context.
QDate TDialetoItauCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_PAGAMENTO_SEM_FORMATO"_col); }

// Fifteen positions in both cases: for PIX 8 of ISPB, 2 fixed and 5 zeros, otherwise all zeros.
QString TDialetoItauCnab240::IspbA(const TDetalheCnab240& d) const
{
    const QString& m = d.Lote.Modalidade;
    if (m == M::PixTransferencia || m == M::PixQrCode)
        return Z(d.Linha.Texto("CODIGO_ISPB"_col), 8) + QStringLiteral("04") + Zeros(5);
    return Zeros(15);
}

// Returns 52 positions: 20 blanks, 6 zeros, the beneficiary's document in 14 digits and 12 blanks.
// Punctuation in the column is skipped.
QString TDialetoItauCnab240::ComplementoA(const TDetalheCnab240& d) const
{
    const QString cnpj = d.Linha.Texto("CNPJ_FAVORECIDO"_col);
    // A number of up to 14 digits (every one) is written with the blanks and zeros in one text.
    char16_t digitos[14];
    int n = 0;
    for (const QChar c : cnpj)
        if (c >= u'0' && c <= u'9') {
            if (n == 14) {
                // Marks a fifteenth digit, which the buffer cannot hold, and sends the number to
                // the general path below.
                n = -1;
                break;
            }
            digitos[n++] = c.unicode();
        }
    if (n >= 0) {
        // The text starts uninitialized, so the four writes must cover all 52 places. With 11
        // digits, 20 blanks are followed by 6 + 14 - 11 = 9 zeros, the digits at offsets 29 to 39
        // and 12 blanks. With no digits at all, 20 zeros stand in the middle.
        QString r(52, Qt::Uninitialized);
        char16_t* o = reinterpret_cast<char16_t*>(r.data());
        std::fill_n(o, 20, u' ');
        std::fill_n(o + 20, 6 + 14 - n, u'0');
        std::copy_n(digitos, n, o + 40 - n);
        std::fill_n(o + 40, 12, u' ');
        return r;
    }
    const QString documento = Z(Digitos(cnpj), 14);
    QString r;
    r.reserve(38 + documento.size());
    return r.append(Brancos(20)).append(Zeros(6)).append(documento).append(Brancos(12));
}

// Three positions, the limit Inconsistencias checks for a PIX transfer. Other modalities leave
// them blank.
QString TDialetoItauCnab240::TipoChaveB(const TDetalheCnab240& d) const
{
    return d.Lote.Modalidade == M::PixTransferencia ? B(d.Linha.Texto("TIPO_CHAVE"_col), 3) : Brancos(3);
}

QString TDialetoItauCnab240::EnderecoB(const TDetalheCnab240& d) const { return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"_col), 30); }
bool TDialetoItauCnab240::InformacaoPixB(const TDetalheCnab240&) const { return false; }

// Ends segment B with 113 positions, 100 for the content and 13 blanks. The content is the PIX key
// in capitals for a PIX transfer and the supplier's e-mail for the rest.
QString TDialetoItauCnab240::FinalB(const TDetalheCnab240& d) const
{
    if (d.Lote.Modalidade == M::PixTransferencia)
        return B(Maiusculas(d.Linha.Texto("CHAVE_PIX"_col)), 100) + Brancos(13);
    // The name and the blanks written in one text.
    QString r(113, Qt::Uninitialized);
    // The first 100 places belong to EscreveNome and the last 13 to the fill. Neither part may
    // shrink, because the text was created uninitialized.
    char16_t* o = reinterpret_cast<char16_t*>(r.data());
    EscreveNome(o, d.Linha.Texto("EMAIL_FORNECEDOR"_col), 100);
    std::fill_n(o + 100, 13, u' ');
    return r;
}

QString TDialetoItauCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    return CodigoBarrasBoleto(l, Z(l.Texto("DIGITO_CODIGO_BARRA"_col), 1), l.Texto("FATOR_VENCIMENTO"_col), l.Valor("VALOR_DOCUMENTO"_col));
}

QDate TDialetoItauCnab240::VencimentoJ(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_VENCIMENTO_SEM_FORMATO"_col); }
// A PIX by QR code pays the QR code's amount: its J shows that amount as the nominal value too,
// while the title's deductions still go to 115-129.
Currency TDialetoItauCnab240::NominalJ(const TDetalheCnab240& d, bool pix) const
{
    return pix ? d.Valores.Valor : d.Valores.Nominal();
}

// The record's additions, not the title's interest and fine columns as they stand: a fine not yet
// due, or charges other than the amount due gives, would make the segment not add up to the payment.
Currency TDialetoItauCnab240::AcrescimosJ(const TDetalheCnab240& d) const { return d.Valores.Acrescimos; }
QString TDialetoItauCnab240::FinalJ(const TDetalheCnab240&) const { return Brancos(28); }
QString TDialetoItauCnab240::ControleJ52(const TDetalheCnab240&, bool) const { return QStringLiteral("000"); }

// Gives 77 + 32 = 109 positions. It relies on ConfereQrCode having refused longer contents before
// the file is written.
QString TDialetoItauCnab240::PixJ52(const TDetalheCnab240& d) const
{
    const TQrCodePixCnab240 qr = QrCodePix(d.Linha);
    return B(qr.ChaveOuLocation, 77) + B(qr.TxId, 32);
}

// Fills 18 to 230 of segment O. The amount paid goes to CamposItau::ValorPagamentoO, the same
// constant Leiaute gives the read-back check, so moving the constant moves both.
void TDialetoItauCnab240::CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    // The line as typed (blanks, dots) is reduced to its digits before it is cut to its field.
    r.B(18, 65, Corta(Digitos(l.Texto("LINHA_DIGITAVEL_BOLETO"_col)), 48), "código de barras")
        .Nome(66, 95, l.Texto("NOME_CONTRIBUINTE"_col), "concessionária")
        .Data(96, 103, l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col), "vencimento")
        .Campo(104, 106, QStringLiteral("REA"), "moeda")
        .Centavos(107, 121, d.Valores.Nominal(), "valor nominal")
        .Centavos(CamposItau::ValorPagamentoO, d.Valores.Valor, "valor do pagamento")
        .Data(137, 144, d.Contexto.DataPagamento, "data do pagamento")
        .Zeros(145, 159, "valor efetivo")
        .Brancos(160, 174)
        .B(175, 194, l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col), "seu número")
        .Brancos(195, 230);
}

// Fills segment N from the tax code to position 230. Each form ends at 165, where the common tail
// after the switch takes over. The column EXERCICIO is read at a different width by form, so it
// must hold what the tax expects: 6 digits for GPS and GARE, 8 for the two DARFs, 4 for IPVA and
// DPVAT.
void TDialetoItauCnab240::CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    // The principal is the nominal value; the amount collected is the value the bank moves.
    const Currency principal = d.Valores.Nominal();
    const Currency pago = d.Valores.Valor;
    const QDate& pagamento = d.Contexto.DataPagamento;
    const QString id = l.Texto("ID_CONTRIBUINTE"_col);
    const QDate vencimento = l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col);
    // Drops punctuation and then fills with zeros on the left: "123.456" at width 12 becomes
    // "000000123456".
    auto numero = [&](const TColunaLinha& coluna, int n) { return Z(SemAcentos(Digitos(l.Texto(coluna))), n); };
    // 20-38 of the DARF and state tax forms: revenue code, contributor's type and inscription.
    auto receita = [&]() {
        r.B(20, 23, Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"_col), 4), "código da receita")
            .Z(24, 24, l.Texto("TIPO_CONTRIBUINTE"_col), "tipo de inscrição do contribuinte")
            .ZDigitos(25, 38, id, "inscrição do contribuinte");
    };
    auto tributo = [&](const CamposItau::TCamposTributoN& t) { r.Campo(CamposItau::CodigoTributoN, QLatin1String(t.Codigo), "tributo"); };
    using namespace CamposItau;
    switch (FormaTributo(m)) {
    case TFormaTributo::N1:
        tributo(Gps);
        r.Z(20, 23, l.Texto("CODIGO_PARAMETRO_PAG_INSS"_col), "código de pagamento")
            .Z(24, 29, l.Texto("EXERCICIO"_col), "competência")
            .ZDigitos(30, 43, id, "inscrição do contribuinte")
            .Centavos(Gps.Principal, principal, "valor previsto")
            .Centavos(58, 71, d.Valores.Acrescimos, "outras entidades")
            .Zeros(72, 85, "atualização monetária")
            .Centavos(Gps.Pago, pago, "valor arrecadado")
            .Data(Gps.Pagamento, pagamento, "data da arrecadação")
            .Brancos(108, 165);
        break;
    case TFormaTributo::N2:
        tributo(Darf);
        receita();
        // The additions go whole into the interest field and the fine stays at zeros, so no charge
        // is counted twice. Additions of 5.00 put 500 cents in 92-105.
        r.Z(39, 46, l.Texto("EXERCICIO"_col), "período de apuração")
            .Z(47, 63, l.Texto("NUMERO_REFERENCIA_TRIBUTO"_col), "número de referência")
            .Centavos(Darf.Principal, principal, "valor principal")
            .Zeros(78, 91, "multa")
            .Centavos(92, 105, d.Valores.Acrescimos, "juros e encargos")
            .Centavos(Darf.Pago, pago, "valor total")
            .Data(Darf.Vencimento, vencimento, "vencimento")
            .Data(Darf.Pagamento, pagamento, "data do pagamento")
            .Brancos(136, 165);
        break;
    case TFormaTributo::N3:
        tributo(DarfSimples);
        receita();
        // The percentage in 56-59 is not a column of the row: it is worked out from the principal
        // and the same accumulated revenue written in 47-55.
        r.Z(39, 46, l.Texto("EXERCICIO"_col), "período de apuração")
            .Centavos(47, 55, l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col), "receita bruta")
            .Z(56, 59, QString::number(PercentualReceita(principal, l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col))), "percentual sobre a receita")
            .Brancos(60, 63)
            .Centavos(DarfSimples.Principal, principal, "valor principal")
            .Centavos(78, 91, l.Valor("MULTA"_col), "multa")
            .Centavos(92, 105, l.Valor("VALOR_MORA"_col), "juros e encargos")
            .Centavos(DarfSimples.Pago, pago, "valor total")
            .Data(DarfSimples.Vencimento, vencimento, "vencimento")
            .Data(DarfSimples.Pagamento, pagamento, "data do pagamento")
            .Brancos(136, 165);
        break;
    case TFormaTributo::N5:
        tributo(Gare);
        receita();
        r.Campo(39, 50, numero("INSCRICAO_ESTADUAL_TRIBUTO"_col, 12), "inscrição estadual")
            .Campo(51, 63, numero("CODIGO_DIVIDA_ATIVA"_col, 13), "dívida ativa")
            .Z(64, 69, l.Texto("EXERCICIO"_col), "período de referência")
            .Campo(70, 82, numero("NUMERO_PARCELA_NOTIFICACAO"_col, 13), "parcela ou notificação")
            .Centavos(Gare.Principal, principal, "valor da receita")
            .Centavos(97, 110, l.Valor("VALOR_MORA"_col), "juros")
            .Centavos(111, 124, l.Valor("MULTA"_col), "multa")
            .Centavos(Gare.Pago, pago, "valor do pagamento")
            .Data(Gare.Vencimento, vencimento, "vencimento")
            .Data(Gare.Pagamento, pagamento, "data do pagamento")
            .Brancos(155, 165);
        break;
    // The braces are needed because the case declares a reference, and the jump to the next label
    // may not pass over its initialization.
    case TFormaTributo::IpvaDpvat: {
        // Both taxes share this form and differ in their table of code and positions. ValorDetalhe
        // returns one field for the two, so their Pago must stay in the same place.
        const TCamposTributoN& t = m == M::Ipva ? Ipva : Dpvat;
        tributo(t);
        r.Brancos(20, 23)
            .Z(24, 24, l.Texto("TIPO_CONTRIBUINTE"_col), "tipo de inscrição do contribuinte")
            .ZDigitos(25, 38, id, "inscrição do contribuinte")
            .Z(39, 42, l.Texto("EXERCICIO"_col), "exercício")
            .Campo(43, 51, numero("RENAVAM"_col, 9), "RENAVAM")
            .B(52, 53, Corta(l.Texto("UNIDADE_FEDERATIVA"_col), 2), "UF")
            .Campo(54, 58, numero("CODIGO_MUNICIPIO"_col, 5), "município")
            .Campo(59, 65, numero("PLACA"_col, 7), "placa")
            .B(66, 66, Corta(l.Texto("NUMERO_PARCELA_NOTIFICACAO"_col), 1), "opção de pagamento")
            .Centavos(t.Principal, principal, "valor do tributo")
            .Centavos(81, 94, d.Valores.Deducoes, "desconto")
            .Centavos(t.Pago, pago, "valor do pagamento")
            .Data(t.Vencimento, vencimento, "vencimento")
            .Data(t.Pagamento, pagamento, "data do pagamento")
            .Brancos(125, 165);
        break;
    }
    case TFormaTributo::Nenhuma:
        // Reached when kTributos holds a modality that FormaTributo does not know. Stopping here
        // keeps a segment N without a tax body out of the file.
        throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute Itaú CNAB 240.").arg(m));
    }
    r.Nome(166, 195, l.Texto("NOME_CONTRIBUINTE"_col), "contribuinte")
        .B(196, 215, l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col), "seu número")
        .Brancos(216, 230);
}

// The segment B that follows a segment N, built here instead of by the shared SegmentoB. The
// shared address helper continues after the blanks that end at 82, up to 127. GARE then uses
// 128-166 for telephone, additions and fees (11 + 14 + 14 = 39 positions), and the other taxes
// leave the same 39 blank.
QString TDialetoItauCnab240::SegmentoBTributo(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'B', QStringLiteral("B"));
    r.Brancos(15, 32)
        .Nome(33, 62, l.Texto("ENDERECO_FORNECEDOR"_col), "endereço")
        .Brancos(63, 82, "número e complemento");
    EnderecoFornecedorB(r, l);
    if (d.Lote.Modalidade == M::GareIcms)
        r.B(128, 138, Maiusculas(Corta(SemAcentos(Digitos(l.Texto("FONE_FORNECEDOR"_col))), 11)), "telefone")
            .Centavos(139, 152, d.Valores.Acrescimos, "acréscimos")
            .Centavos(153, 166, l.Valor("VALOR_HONORARIO"_col), "honorários");
    else
        r.Brancos(128, 166);
    r.Brancos(167, 240);
    return r.Texto();
}

// Tells the read-back check where a written detail keeps its amount. The segment letter comes from
// the record, but the tax form has to come from the modality, as the amount's place in segment N
// varies with it.
TCampoArquivo TDialetoItauCnab240::ValorDetalhe(const QString& registro, const QString& modalidade)
{
    // A segment N carries the amount where its tax form puts it.
    if (Cnab240Campos::Segmento.Vista(registro) == u"N") {
        switch (FormaTributo(modalidade)) {
        case TFormaTributo::N1: return CamposItau::ValorPagamentoN1;
        case TFormaTributo::N2:
        // One field serves both DARF forms, so Darf.Pago and DarfSimples.Pago must keep the same
        // positions.
        case TFormaTributo::N3: return CamposItau::ValorPagamentoN2N3;
        case TFormaTributo::N5: return CamposItau::ValorPagamentoN5;
        case TFormaTributo::IpvaDpvat:
        case TFormaTributo::Nenhuma: return CamposItau::ValorPagamentoIpvaDpvat;
        }
    }
    // An empty field means that this function sets no place for the record. Segment O gets its own
    // in Leiaute.
    return {};
}

// Mirrors the choice made in TrailerLote: taxes have their own total field, and bills and all
// other modalities share the common one.
TCampoArquivo TDialetoItauCnab240::TotalLote(const QString& modalidade)
{
    return FormaTributo(modalidade) == TFormaTributo::Nenhuma ? Cnab240Campos::TotalLote : CamposItau::TotalLoteTributos;
}

// Starts from the shared CNAB 240 frame for bank 341 and replaces only what differs. The two
// functions are handed over as plain pointers, which works because they are static and need no
// dialect object.
TLeiauteArquivoRemessa TDialetoItauCnab240::Leiaute()
{
    TLeiauteArquivoRemessa l = LeiauteCnab240(341);
    l.Lotes.ValorPorSegmento = {{QStringLiteral("O"), CamposItau::ValorPagamentoO}};
    l.Lotes.ValorDetalhe = ValorDetalhe;
    l.Lotes.TotalLote = TotalLote;
    return l;
}
