/*
 * Shared decisions for the dialects: which family a payment belongs to, which amounts go with it,
 * which rows a batch takes and what makes a row unfit for its layout. The checks return message
 * texts, empty when the row passes, so that a user can see the problems before writing; the
 * functions that produce values throw instead. Batch filters exist both as query lines and as
 * keys, and the two forms must select the same rows. The modality table underlies the family and
 * amount rules.
 */
#include "payments/cnab240/RegrasCnab240.h"

#include "boleto/engine/pix/PixBRCode.h"
#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"

#include <array>
#include <initializer_list>

TFamiliaModalidade TDialetoCnab240::Familia(const QString& modalidade) const { return Cnab240::FamiliaModalidadeCnab240(modalidade); }

// Decided by the clearing code as well as the modality: the standard table puts 03 and 07 under
// Ted, so a row becomes Doc only through code 700. With it, a modality 41 row is Doc; a Pix or
// boleto row never is, whatever its clearing code.
bool TDialetoCnab240::Doc(const TLinhaRemessa& l) const
{
    const TFamiliaModalidade f = Familia(l.Aparado("MODALIDADE_PAGAMENTO"_col));
    const bool segmentoA = f == TFamiliaModalidade::Credito || f == TFamiliaModalidade::Ted || f == TFamiliaModalidade::Ordem;
    return segmentoA && Remessa::Z(l.Aparado("CODIGO_COMPENSACAO"_col), 3) == u"700";
}

TFamiliaModalidade TDialetoCnab240::FamiliaLinha(const TLinhaRemessa& l) const
{
    return Doc(l) ? TFamiliaModalidade::Doc : Familia(l.Aparado("MODALIDADE_PAGAMENTO"_col));
}

namespace Cnab240 {

// An empty modality passes here, so requiring one is left to other checks.
QString ModalidadeSemRegistro(const TDialetoCnab240& dialeto, const QString& modalidade)
{
    if (modalidade.isEmpty() || dialeto.ModalidadeAceita(modalidade))
        return {};
    return QStringLiteral("A modalidade de pagamento %1 não tem registro no leiaute %2!").arg(modalidade, dialeto.NomeLeiaute());
}


qint64 PercentualReceita(const Currency& valor, const Currency& receita)
{
    const qint64 den = receita.ToCents();
    if (den == 0)
        throw Exception(QStringLiteral("O percentual sobre a receita bruta acumulada não pode ser calculado: a receita é zero."));
    // The product is taken in 128 bits so that a large amount times 10000 cannot overflow. 12.34
    // over 1000.00 is 1234 x 10000 / 100000 = 123.4, giving 123; 0.05 over 200.00 is exactly 2.5
    // and goes to the even 2.
    return Currency::DivideRounded(static_cast<__int128>(valor.ToCents()) * 10000, den, RoundingMode::HalfToEven);
}

QString LimiteCampo(const TLinhaRemessa& l, const TColunaLinha& coluna, int largura, const QString& descricao, const QString& leiaute)
{
    const QString texto = l.Texto(coluna);
    // A text exactly as long as the field fits: with a width of 20, 20 characters pass and 21 give
    // the message, which ends with the column's name.
    if (texto.size() <= largura)
        return QString();
    return QStringLiteral("O leiaute %1 comporta %2 com até %3 caracteres; este tem %4 (%5).")
        .arg(leiaute, descricao)
        .arg(largura)
        .arg(texto.size())
        .arg(QString::fromLatin1(coluna.Nome()));
}

// Does not check widths or characters; ConfereQrCodePix must have accepted the row first. A
// dynamic code yields its location, a static one its key.
TQrCodePixCnab240 QrCodePix(const TLinhaRemessa& l)
{
    TPixBRCodeLido lido;
    QString erro;
    if (!PixLerBRCode(l.Texto("PIX_QRCODE"_col), lido, erro))
        throw Exception(erro);
    return {lido.Dinamico() ? lido.Location : lido.ChavePix, lido.TxId};
}

namespace {

// Printable ASCII: what a field of a bank file carries as it stands. A key, a location or a
// txid is never changed to fit (another character would address another key): it is refused.
bool textoDeCampo(const QString& t)
{
    // An empty text passes, as does a space or "~"; "é" (U+00E9) is above the range and is
    // refused.
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

}  // namespace

QStringList ConfereQrCodePix(const TLinhaRemessa& l, int larguraChave, int larguraTxId, const QString& leiaute)
{
    TPixBRCodeLido lido;
    QString erro;
    // Without a readable code there are no fields to test, so the reader's reason is the single
    // message. Past this point the messages accumulate, and one row can return several.
    if (!PixLerBRCode(l.Texto("PIX_QRCODE"_col), lido, erro))
        return {erro};
    QStringList e;
    // Only the key (or location) and the txid go into the file; the payee's name and city, which
    // may carry accents, stay in the code.
    for (const QString& campo : {lido.Dinamico() ? lido.Location : lido.ChavePix, lido.TxId})
        if (!textoDeCampo(campo))
            e << QStringLiteral("O QR Code PIX do título %1 traz \"%2\", que o leiaute %3 não comporta: só letras sem acento,"
                                " dígitos e sinais.")
                     .arg(TituloInconsistencia(l), campo, leiaute);
    // A static code with an amount is paid for that amount: one that is not the payment's would
    // pay another sum than the payable's. A dynamic one's amount is the charge's, read at payment.
    const Currency valor = l.Valor("VALOR_BRUTO"_col);
    // A static code with no amount leaves the sum to the payer and is accepted. One of 100.00
    // against a payment of 99.90 is refused.
    if (!lido.Dinamico() && !lido.Valor.IsZero() && lido.Valor != valor)
        e << QStringLiteral("O QR Code PIX do título %1 é de R$ %2 e o pagamento é de R$ %3: corrija o valor da modalidade ou"
                            " peça ao fornecedor o QR Code do valor a pagar.")
                 .arg(TituloInconsistencia(l), lido.Valor.ToBR(), valor.ToBR());
    auto limite = [&](const QString& texto, int largura, const QString& descricao) {
        if (texto.size() > largura)
            e << QStringLiteral("O leiaute %1 comporta %2 com até %3 caracteres; este tem %4 (PIX_QRCODE).")
                     .arg(leiaute, descricao)
                     .arg(largura)
                     .arg(texto.size());
    };
    limite(lido.Dinamico() ? lido.Location : lido.ChavePix, larguraChave,
           lido.Dinamico() ? QStringLiteral("a URL da cobrança do QR Code PIX") : QStringLiteral("a chave PIX do QR Code"));
    limite(lido.TxId, larguraTxId, QStringLiteral("o identificador da transação (txid) do QR Code PIX"));
    return e;
}

// The lines depend on the batch: without a purpose the filter tests for null and has no
// FINALIDADE_DOC parameter to bind. SelecaoDoFiltro compares these texts exactly, so a change in
// wording or spacing is made here, not in a copy of them.
QStringList FiltroModalidadeFinalidade(const TLoteCnab240& lote)
{
    QStringList l{QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
    l << (lote.Finalidade.isEmpty() ? QStringLiteral("  AND V.FINALIDADE_DOC is null ")
                                    : QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "));
    return l;
}

QStringList FiltroFinalidadeModalidade()
{
    return {QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC"), QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
}

namespace {

bool Texto(const QVariant& v) { return v.isValid() && !v.isNull() && v.typeId() == QMetaType::QString; }

}  // namespace

// Three outcomes: a key, an empty key (no row matches) and nullopt (run the query). For modality
// 45 without purpose, the modality-first filter gives the key 45 with a null purpose, while the
// purpose-first filter gives an empty key, as its parameter would be null.
std::optional<TSelecaoLote> SelecaoDoFiltro(const QStringList& filtro, const TLoteCnab240& lote)
{
    TSelecaoLote s;
    if (filtro == FiltroModalidadeFinalidade(lote)) {
        if (!lote.Modalidade.isEmpty())
            s.Chave = TChaveLote{lote.Modalidade, lote.Finalidade.isEmpty(), lote.Finalidade};
        return s;
    }
    if (filtro == FiltroFinalidadeModalidade()) {
        if (!lote.Modalidade.isEmpty() && !lote.Finalidade.isEmpty())
            s.Chave = TChaveLote{lote.Modalidade, false, lote.Finalidade};
        return s;
    }
    return std::nullopt;
}

// Texts enter the key untrimmed, so "01 " and "01" are different keys. A purpose that is empty but
// not null keeps FinalidadeNula false, and so does not match a batch without purpose.
std::optional<TChaveLote> ChaveDaLinha(const QVariant& modalidade, const QVariant& finalidade)
{
    const bool finalidadeNula = !finalidade.isValid() || finalidade.isNull();
    if (!Texto(modalidade) || (!finalidadeNula && !Texto(finalidade)))
        return std::nullopt;
    return TChaveLote{modalidade.toString(), finalidadeNula, finalidadeNula ? QString() : finalidade.toString()};
}

TFamiliaModalidade FamiliaModalidadeCnab240(const QString& m)
{
    namespace M = ModalidadeCnab240;
    using F = TFamiliaModalidade;
    // Asked several times a row: the family of each two-digit code is looked up in a table made
    // once. Cheque, payment order, salary card and codes of a bank's own (any other code or text)
    // are of a named payee, no account the bank must find.
    static const std::array<F, 100> familias = [] {
        // The fill comes first so that codes not listed below, such as 02, 10 or 60, keep Ordem.
        std::array<F, 100> t;
        t.fill(F::Ordem);
        auto poe = [&t](F familia, std::initializer_list<QString> codigos) {
            // The index is not checked: a listed code must be two digits, since Numero gives -1
            // for anything else and that would write outside the table.
            for (const QString& c : codigos)
                t[size_t(TModalidades::Numero(c))] = familia;
        };
        poe(F::Credito, {M::CreditoContaCorrente, M::CreditoPoupanca, M::CreditoMesmaTitularidade});
        poe(F::Ted, {M::Doc, M::DocMesmaTitularidade, M::TedOutraTitularidade, M::TedMesmaTitularidade, M::TedContaInvestimento});
        poe(F::Pix, {M::PixTransferencia, M::PixQrCode});
        poe(F::Boleto, {M::BoletoMesmoBanco, M::BoletoOutrosBancos});
        poe(F::Conta, {M::ContasTributosComCodigoBarras, M::Concessionarias, M::Iptu, M::GrPr});
        poe(F::DarfSimples, {M::DarfSimples});
        poe(F::Tributo, {M::DarfNormal, M::Gps, M::Darj, M::GareIcms, M::GareDr, M::GareItcmd, M::Ipva,
                         QStringLiteral("26"), M::Dpvat});
        return t;
    }();
    const int n = TModalidades::Numero(m);
    // "45" reads entry 45, Pix. The code must arrive trimmed: "45 " has three characters, gives -1
    // and falls to Ordem.
    return n >= 0 ? familias[size_t(n)] : F::Ordem;
}

// Valor is the gross amount as stored; additions and deductions are returned beside it, not netted
// into it.
TValoresLinha ValoresComRegra(const TContextoCnab240& ctx, const TLinhaRemessa& l, const TRegraValoresTitulo& regra)
{
    TValoresLinha v;
    v.Valor = l.Valor("VALOR_BRUTO"_col);
    TValoresTitulo t = CalculaValoresTitulo(l, ctx.DataPagamento, ctx.Hoje, regra);
    // A bill's or tax's amounts are its barcode's and its own fields, not the title's.
    const TFamiliaModalidade familia = FamiliaModalidadeCnab240(l.Aparado("MODALIDADE_PAGAMENTO"_col));
    // The adjustment to the document is for titles; for these two families the calculated values
    // are kept unadjusted.
    if (familia != TFamiliaModalidade::Conta && familia != TFamiliaModalidade::Tributo)
        t = AjustaAoDocumento(t, l, regra);
    v.Acrescimos = t.Acrescimos;
    v.Deducoes = t.Deducoes;
    return v;
}

}  // namespace Cnab240

namespace Cnab240 {

QString ConfereNumeroTitulo(const TLinhaRemessa& l)
{
    const QString documento = l.Texto("TIPO_DOCUMENTO"_col);
    if (l.Texto("TIPO"_col) != u"D" || l.Aparado("MODALIDADE_PAGAMENTO"_col) != u"01" || (documento != u"01" && documento != u"03"))
        return QString();
    // The cut to 10 characters comes before the signs are dropped: "12-345/6789" becomes
    // "12-345/678" and then "12345678", which passes. A second hyphen stays in the text and makes
    // it unreadable as a number.
    const QString numero = Remessa::SemPrimeiroHifenEBarra(l.Texto("NUMERO_TITULO"_col).left(10));
    // A number as the workstation reads it: its own decimal separator, no other.
    double lido = 0;
    if (TryStrToFloat(numero, lido))
        return QString();
    return QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
}

QStringList ConfereBoletoOutroBanco(const TLinhaRemessa& l)
{
    QStringList e;
    if (l.Aparado("MODALIDADE_PAGAMENTO"_col) != u"31")
        return e;
    // For supplier bank 237 the bank's title number stands in for the barcode's free field. Either
    // one needs at least 5 characters, together with the check digit and the index code.
    const QString referencia = l.Aparado("CODIGO_BANCO_FORNECEDOR"_col) == QLatin1String("237") ? l.Aparado("NOSSO_NUMERO"_col) : l.Aparado("CAMPO_LIVRE"_col);
    if (referencia.size() <= 4 || l.Aparado("DIGITO_CODIGO_BARRA"_col).isEmpty() || l.Aparado("CODIGO_INDICE"_col).isEmpty())
        e << QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    // Tested apart from the reading above, so a row lacking both gets two messages.
    if (l.Aparado("FATOR_VENCIMENTO"_col).isEmpty())
        e << QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    return e;
}

}  // namespace Cnab240
