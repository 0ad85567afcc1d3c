/*
 * Builds the 240-column records of a payment file field by field, by positions counted from 1, for
 * a bank whose number is given at construction. GravaDetalhes takes one payable row and chooses
 * its records by the batch's modality; the shared Cnab240 builders receive this object, or a
 * callback into CorpoO or CorpoN, for the parts that vary. The bank's number and its text form are
 * the only state, so the methods are const and bank rules are plain tests of that number.
 * Inconsistencias reports a bad row as messages, while VersaoLote and CorpoN throw on a modality
 * they do not know.
 */
#include "payments/cnab240/DialetoGenericoCnab240.h"

#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "platform/core/Exception.h"

using namespace Cnab240;

namespace {

constexpr int kSicredi = 748;
constexpr int kBanrisul = 41;

// Modalities paid as an account credit in A and B. The set is narrower than kGrupoCredito, which
// only decides batch header fields, so adding a code there does not make it payable.
const TModalidades kCreditos = {"01", "03", "05", "41", "43"};
// A PIX transfer by key (or by the payee's bank data, key kind "05"), in A and B as the dialects
// that pay PIX write it.
const QString kPix = QStringLiteral("45");
// Compared with TIPO_CHAVE. This kind makes FavorecidoA write the payee's account and
// Inconsistencias ask for bank data; the other kinds need CHAVE_PIX.
const QString kPixDadosBancarios = QStringLiteral("05");
// The batches whose header carries "01" in 223-224 and whose version is the credits' one.
const TModalidades kGrupoCredito = {"01", "02", "03", "05", "41", "43", "44", "45", "47"};
const TModalidades kBoletos = {"30", "31"};
// Each of these has its own branch in CorpoN for positions 135-230. A code added here without a
// branch there ends in that method's exception.
const TModalidades kTributos = {"16", "17", "18"};

// Pads with zeros to three digits, so 41 becomes "041" and 748 stays "748".
QString Codigo(int banco) { return QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0')); }

}  // namespace

// The code is kept twice: as a number for the bank tests and as text for the records and messages.
TDialetoGenericoCnab240::TDialetoGenericoCnab240(int codigoBanco) : banco_(codigoBanco), codigo_(Codigo(codigoBanco)) {}

// The order of the tests matters: the Sicredi answer comes before the modality is looked at, the
// other banks get theirs by modality group.
QString TDialetoGenericoCnab240::VersaoLote(const TLinhaRemessa& p, const QString& m) const
{
    // Sicredi's version comes from the bank register for every modality. This is also what lets
    // modality 10 through, which belongs to none of the groups below and would reach the
    // exception.
    if (banco_ == kSicredi)
        return Z(p.Aparado("VERSAO_LEIAUTE_LOTE_PAGFOR"_col), 3);
    // Banrisul repeats the file's layout version in its credit batches, the same column
    // HeaderArquivo writes at 164-166; other banks get the fixed 045.
    if (kGrupoCredito.contains(m))
        return banco_ == kBanrisul ? Z(p.Aparado("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"_col), 3) : QStringLiteral("045");
    if (kBoletos.contains(m))
        return QStringLiteral("040");
    if (m == u"11" || kTributos.contains(m) || m == u"21" || m == u"22" || m == u"23" || m == u"24")
        return QStringLiteral("012");
    // The validation refuses such rows; a batch of them never reaches the file.
    throw Exception(QStringLiteral("A modalidade de pagamento \"%1\" não tem lote no leiaute %2.").arg(m, NomeLeiaute()));
}

// Both the parameter row and the payment row of the context are dereferenced without a test, so
// the caller must have set them.
QString TDialetoGenericoCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    const TLinhaRemessa& pg = *ctx.Pagamento;
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Campo(9, 17, Brancos(9));
    // This helper and the next fill the stretch between 17 and 158; the fields written here start
    // again right after it. The agreement code goes as plain text here, but as a nine-digit number
    // in the batch header.
    EmpresaCnab240(r, p, {true, p.Texto("CODIGO_CONVENIO_PAGAMENTO"_col), true, true});
    BancoGeracaoArquivo(r, Nome(p.Texto("BANCO"_col), 30), ctx);
    // The version and the density come from the bank register, which is why Inconsistencias
    // refuses a row while either is empty. The PIX mark at 172-191 depends on REMESSA_PIX of the
    // payment as a whole, not on the modality of a batch.
    r.Campo(158, 163, Z(pg.Texto("NUMERO_PAGAMENTO"_col), 6), "número sequencial do arquivo")
        .Campo(164, 166, Z(p.Aparado("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"_col), 3), "versão do leiaute do arquivo")
        .Campo(167, 171, Z(p.Aparado("DENSIDADE_GRAVACAO_PAGFOR"_col), 5), "densidade de gravação")
        .Campo(172, 191, pg.Inteiro("REMESSA_PIX"_col) == 1 ? B(QStringLiteral("PIX"), 20) : Brancos(20), "reservado do banco")
        .Campo(192, 240, Brancos(49));
    return r.Texto();
}

QString TDialetoGenericoCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    // VersaoLote may throw here, before any field of the batch header is written.
    TRegistroCnab240 r = IniciaHeaderLote(*this, lote, Z(lote.Finalidade, 2), VersaoLote(p, lote.Modalidade));
    EmpresaCnab240(r, p, {true, Z(p.Texto("CODIGO_CONVENIO_PAGAMENTO"_col), 9), true, true});
    EnderecoEmpresaLote(r, p, Brancos(5));
    // PIX is in the group and gets "01" like the credits. Boletos, bills and taxes leave both
    // positions blank, and so does modality 10 at Sicredi.
    r.Campo(223, 224, kGrupoCredito.contains(lote.Modalidade) ? QStringLiteral("01") : Brancos(2), "forma de pagamento do serviço")
        .Campo(225, 240, Brancos(16));
    return r.Texto();
}

QString TDialetoGenericoCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& t) const
{
    return TrailerLotePadrao(*this, lote, t, QStringLiteral("000000"));
}

QString TDialetoGenericoCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    return TrailerArquivoPadrao(*this, quantidadeLotes, quantidadeRegistros);
}

QStringList TDialetoGenericoCnab240::FiltroArquivo(const TLoteCnab240& lote) const
{
    // The lines end in a space so that they can be joined into one SQL text.
    QStringList l{QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
    // In SQL a comparison with null is never true, so a batch without purpose needs "is null" to
    // find its rows. The placeholder :FINALIDADE_DOC then does not exist: a batch with purpose
    // "01" has two parameters to bind, one with an empty purpose has just the modality.
    l << (lote.Finalidade.isEmpty() ? QStringLiteral("  AND V.FINALIDADE_DOC is null ")
                                    : QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "));
    return l;
}

// Keep this in step with the branches of GravaDetalhes. A modality accepted here but without a
// branch there would pass through without writing a record, and no error would tell.
bool TDialetoGenericoCnab240::ModalidadeAceita(const QString& m) const
{
    return kCreditos.contains(m) || m == kPix || (m == u"10" && banco_ == kSicredi) || kBoletos.contains(m) || m == u"11"
        || kTributos.contains(m);
}

TValoresLinha TDialetoGenericoCnab240::Valores(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    // Additions and deductions are both asked for as sums. AcrescimosJ and FinalB later write
    // these sums from d.Valores, so a change of rule changes the amounts in J and B too.
    TRegraValoresTitulo regra;
    regra.Acrescimos = TRegraValoresTitulo::TAcrescimos::Somados;
    regra.Deducoes = TRegraValoresTitulo::TDeducoes::Somadas;
    return ValoresComRegra(ctx, l, regra);
}

void TDialetoGenericoCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                                           const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    // The detail is built anew for each record because it carries the batch sequence read at that
    // moment; one detail shared by A and B would give both the same number.
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    // The same test as in ModalidadeAceita, with 10 as a credit at Sicredi alone.
    if (kCreditos.contains(m) || m == kPix || (m == u"10" && banco_ == kSicredi)) {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
    } else if (kBoletos.contains(m)) {
        saida.Grava(SegmentoJ(*this, detalhe(), false));
        saida.Grava(SegmentoJ52(*this, detalhe(), false));
    } else if (m == u"11") {
        // The shared builder makes the frame and calls back for 18-230. CorpoO does not read the
        // sequence, so the second detail made inside the callback has no effect on the record's
        // number.
        saida.Grava(SegmentoO(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoO(detalhe(), r); }));
        // W complements the O just written and must follow it directly; a bill with any other
        // value in PAGAMENTO_FGTS ends with its O.
        if (linha.Inteiro("PAGAMENTO_FGTS"_col) == 1)
            saida.Grava(SegmentoW(detalhe()));
    } else if (kTributos.contains(m)) {
        saida.Grava(SegmentoN(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoN(detalhe(), r); }));
    }
}

// Collects every message that applies instead of stopping at the first, so the user can correct a
// row in one go. An empty list means that nothing was found.
QStringList TDialetoGenericoCnab240::Inconsistencias(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    const TLinhaRemessa& p = *ctx.Parametro;
    auto vazio = [&](const TColunaLinha& coluna) { return l.Aparado(coluna).isEmpty(); };
    if (m.isEmpty())
        e << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if ((kCreditos.contains(m) || kBoletos.contains(m)) && vazio("CODIGO_BANCO_FORNECEDOR"_col))
        e << QStringLiteral("Código banco fornecedor incorreto!");
    if (m == u"02" && (vazio("CODIGO_AGENCIA_FORNECEDOR"_col) || vazio("DIGITO_AGENCIA_FORNECEDOR"_col)))
        e << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    if (kCreditos.contains(m)
        && (vazio("CODIGO_AGENCIA_FORNECEDOR"_col) || vazio("DIGITO_AGENCIA_FORNECEDOR"_col) || vazio("CONTA_CORRENTE"_col) || vazio("DIGITO_CONTA_CORRENTE"_col)))
        e << QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    // The bank is compared as a number, so leading zeros make no difference: "0237" matches as
    // "237" does. An empty code converts to 0 and does not match.
    if (m == u"31" && l.Aparado("CODIGO_BANCO_FORNECEDOR"_col).toInt() == 237 && vazio("CARTEIRA"_col))
        e << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    e << ConfereBoletoOutroBanco(l);
    // Modality 41 at Sicredi needs the ISPB because FinalB writes it in the last eight positions
    // of segment B.
    if (banco_ == kSicredi && m == u"41" && vazio("CODIGO_ISPB"_col))
        e << QStringLiteral("O campo \"Código ISPB\" Identificação do Banco no SPB  não pode ser zero, para títulos com modalidade pagamento 41!");
    // Three cases: no key kind gives a message at once, kind "05" needs bank, agency, account and
    // account digit, and any other kind needs the key. A row of kind "05" with an empty CHAVE_PIX
    // is therefore accepted.
    if (m == kPix) {
        const QString tipo = l.Aparado("TIPO_CHAVE"_col);
        if (tipo.isEmpty())
            e << QStringLiteral("PIX sem o tipo da chave: informe o \"Tipo PIX\" na modalidade do título!");
        else if (tipo == kPixDadosBancarios) {
            if (vazio("CODIGO_BANCO_FORNECEDOR"_col) || vazio("CODIGO_AGENCIA_FORNECEDOR"_col) || vazio("CONTA_CORRENTE"_col) || vazio("DIGITO_CONTA_CORRENTE"_col))
                e << QStringLiteral("PIX por dados bancários: verifique o banco, a agência, a conta e o dígito da conta do favorecido!");
        } else if (vazio("CHAVE_PIX"_col))
            e << QStringLiteral("PIX sem chave: informe a \"Chave PIX\" na modalidade do título!");
        // 99 and 8 are the widths FinalB gives to the key and to the ISPB. If a width changes
        // there, the limit must change here.
        e << LimiteCampo(l, "CHAVE_PIX"_col, 99, QStringLiteral("a chave PIX"), NomeLeiaute());
        e << LimiteCampo(l, "CODIGO_ISPB"_col, 8, QStringLiteral("o código ISPB do banco do favorecido"), NomeLeiaute());
    }
    e << ConfereNumeroTitulo(l);
    if (p.Aparado("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"_col).isEmpty() || p.Aparado("DENSIDADE_GRAVACAO_PAGFOR"_col).isEmpty())
        e << QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no Cadastro do Banco ")
                 + p.Aparado("CODIGO_BANCO"_col);
    // VersaoLote reads this column for Sicredi alone, so other banks may leave it empty.
    if (banco_ == kSicredi && p.Aparado("VERSAO_LEIAUTE_LOTE_PAGFOR"_col).isEmpty())
        e << QStringLiteral("O campo \"Versão Layout Lote\" não está preenchido corretamente no Cadastro do Banco ") + p.Aparado("CODIGO_BANCO"_col);
    // What the layout cannot carry is refused here, before any file is written.
    e << LimiteCampo(l, "CODIGO_AGENCIA_FORNECEDOR"_col, 5, QStringLiteral("a agência do favorecido"), NomeLeiaute());
    // Twelve is the width of the account field; a longer number is refused as a message rather
    // than being cut into another account.
    e << LimiteCampo(l, "CONTA_CORRENTE"_col, 12, QStringLiteral("a conta do favorecido"), NomeLeiaute());
    // For PIX the same limit was tested above; without the exclusion a long ISPB would be reported
    // twice.
    if (banco_ == kSicredi && m != kPix)
        e << LimiteCampo(l, "CODIGO_ISPB"_col, 8, QStringLiteral("o código ISPB do banco do favorecido"), NomeLeiaute());
    // The checks that return a text are appended without looking at it, and no finding is an empty
    // text. These are dropped here so that the size of the list tells whether the row has
    // problems.
    e.removeAll(QString());
    return e;
}

QString TDialetoGenericoCnab240::SeuNumero(const TDetalheCnab240& d) const
{
    // The kind goes in front of the item number, so TIPO "P" and item 123 give "P123". Trimming
    // comes after the joining, which also leaves no leading blank when the kind is empty. A, O and
    // N share this number.
    return B((d.Linha.Texto("TIPO"_col) + d.Linha.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col)).trimmed(), 20);
}

void TDialetoGenericoCnab240::FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    if (d.Lote.Modalidade == kPix) {
        // PIX has a fixed clearing code, so CODIGO_COMPENSACAO of the row is not read. Both ways
        // below must fill 21-43, with the account or with blanks.
        r.Campo(18, 20, QStringLiteral("009"), "câmara de compensação");
        // By key the bank finds the account; by bank data the account goes as in a credit.
        if (l.Aparado("TIPO_CHAVE"_col) == kPixDadosBancarios)
            ContaFavorecidoA(r, l);
        else
            r.Brancos(21, 43);
        return;
    }
    r.Campo(18, 20, Z(l.Texto("CODIGO_COMPENSACAO"_col), 3), "câmara de compensação");
    ContaFavorecidoA(r, l);
}

// The payment's date goes for each row, whatever the due date of the title.
QDate TDialetoGenericoCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Contexto.DataPagamento; }
QString TDialetoGenericoCnab240::IspbA(const TDetalheCnab240&) const { return Zeros(15); }

QString TDialetoGenericoCnab240::ComplementoA(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    // Blank unless the modality is 41 or 43 at a bank other than Sicredi. There the account types
    // 02 and 12 give "PP", and any other value, an empty one included, gives "CC".
    QString conta = Brancos(2);
    if (banco_ != kSicredi && (m == u"41" || m == u"43")) {
        const QString tipo = l.Aparado("TIPO_CONTA_TITULO_PAGAR"_col);
        conta = tipo == u"02" || tipo == u"12" ? QStringLiteral("PP") : QStringLiteral("CC");
    }
    // The parts must keep adding up to 52 characters: 40 + 2 + 5 + 2 + 3. Changing one width
    // shifts whatever follows it in the record.
    return Brancos(40) + Z(l.Texto("COMP_TIPO_SERVICO"_col), 2) + Z(l.Texto("FINALIDADE_DOC"_col), 5) + conta + Brancos(3);
}

QString TDialetoGenericoCnab240::TipoChaveB(const TDetalheCnab240& d) const
{
    return d.Lote.Modalidade == kPix ? B(d.Linha.Texto("TIPO_CHAVE"_col), 3) : Brancos(3);
}
QString TDialetoGenericoCnab240::EnderecoB(const TDetalheCnab240& d) const
{
    // A PIX segment B has the txid here, which a transfer by key or by bank data has none of.
    if (d.Lote.Modalidade == kPix)
        return Brancos(30);
    return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"_col), 30);
}
bool TDialetoGenericoCnab240::InformacaoPixB(const TDetalheCnab240& d) const { return d.Lote.Modalidade == kPix; }

// Both forms have 113 characters and fill 128-240. For PIX that is 99 + 6 + 8; otherwise a date of
// 8, six stretches of 15, then 1 + 6 + 8.
QString TDialetoGenericoCnab240::FinalB(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    if (d.Lote.Modalidade == kPix) {
        // The payee bank's ISPB at 233-240 when the row knows the bank (by bank data it must).
        const QString ispb = l.Aparado("CODIGO_ISPB"_col);
        // An unknown ISPB is left blank, not turned into eight zeros, which would read as a code.
        return B(l.Texto("CHAVE_PIX"_col), 99) + Brancos(6) + (ispb.isEmpty() ? Brancos(8) : Z(ispb, 8));
    }
    // Sicredi takes the fine and the payee bank's ISPB; for other banks the same positions hold
    // zeros and blanks, so the lengths agree.
    const bool sicredi = banco_ == kSicredi;
    return Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)) + Centavos(l.Valor("VALOR_BRUTO"_col), 15) + Centavos(l.Valor("ABATIMENTO"_col), 15)
         + Centavos(d.Valores.Deducoes, 15) + Centavos(l.Valor("VALOR_MORA"_col), 15)
         + (sicredi ? Centavos(l.Valor("MULTA"_col), 15) : Zeros(15)) + Brancos(15) + QStringLiteral("0") + Zeros(6)
         + (sicredi ? Z(l.Texto("CODIGO_ISPB"_col), 8) : Brancos(8));
}

// The original due date is used here and in VencimentoJ alike, so the bar code and the due date
// field of J speak of the same day.
QString TDialetoGenericoCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const { return CodigoBarrasBoletoJ(d.Linha, d.Linha.Data("DATA_VENCIMENTO_ORIGINAL"_col), d.Valores.Valor); }
QDate TDialetoGenericoCnab240::VencimentoJ(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_VENCIMENTO_ORIGINAL"_col); }
// The sum prepared by Valores, not a single column of the row.
Currency TDialetoGenericoCnab240::AcrescimosJ(const TDetalheCnab240& d) const { return d.Valores.Acrescimos; }
QString TDialetoGenericoCnab240::FinalJ(const TDetalheCnab240& d) const { return Brancos(20) + Z(d.Linha.Texto("CODIGO_INDICE"_col), 2) + Brancos(6); }

QString TDialetoGenericoCnab240::ControleJ52(const TDetalheCnab240&, bool) const
{
    // Three characters: the blank belongs to the field and must stay in front of the two digits.
    return banco_ == kSicredi ? QStringLiteral(" 01") : QStringLiteral(" 00");
}

QString TDialetoGenericoCnab240::PixJ52(const TDetalheCnab240&) const { return Brancos(109); }

void TDialetoGenericoCnab240::CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    // The code is cut to 44 characters, the exact width of 18-61. The amount's place comes from
    // CamposGenerico: start 108 and length 15 give 108-122, which closes the gap between 107 and
    // 123.
    r.Campo(18, 61, B(Maiusculas(SemAcentos(Corta(l.Texto("CODIGO_BARRA_BOLETO"_col), 44))), 44), "código de barras")
        .Campo(62, 91, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"_col), 30), "concessionária")
        .Campo(92, 99, Data(l.Data("DATA_VENCIMENTO_BOLETO"_col)), "vencimento")
        .Campo(100, 107, Data(l.Data("DATA_PAGAMENTO_BOLETO"_col)), "data do pagamento")
        .Campo(CamposGenerico::ValorPagamentoO, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(123, 142, SeuNumero(d), "seu número")
        .Campo(143, 162, B(Corta(l.Texto("NOSSO_NUMERO"_col), 20), 20), "nosso número")
        .Campo(163, 230, Brancos(68));
}

QString TDialetoGenericoCnab240::SegmentoW(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r(DescricaoDetalhe(d, QStringLiteral("W")));
    // W does not use the shared detail frame, so it writes bank, batch, record type, sequence and
    // segment letter itself.
    r.Campo(1, 3, Z(d.Contexto.Pagamento->Aparado("CODIGO_BANCO"), 3), "banco do pagamento")
        .Campo(4, 7, Contador(d.Lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("3"))
        .Campo(9, 13, Contador(d.Sequencia, 5), "sequencial")
        .Campo(14, 14, QStringLiteral("W"))
        .Campo(15, 15, QStringLiteral("1"), "registro complementar")
        .Campo(16, 16, QStringLiteral("1"), "uso das informações")
        .Campo(17, 96, Brancos(80), "informação complementar 1")
        .Campo(97, 176, Brancos(80), "informação complementar 2")
        .Campo(177, 178, QStringLiteral("01"), "identificador de tributo")
        .Campo(179, 187, Z(l.Texto("NUMERO_LACRE_CONECT_SOCIAL"_col), 9), "lacre de conectividade")
        .Campo(188, 189, Z(l.Texto("DIGITO_LACRE_CONECT_SOCIAL"_col), 2), "dígito do lacre")
        .Campo(190, 230, Brancos(41))
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

void TDialetoGenericoCnab240::CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    // The gross value of the row serves both as the amount paid at 96-110 and as the tax's own
    // value in the branches below.
    const Currency valor = l.Valor("VALOR_BRUTO"_col);
    // Positions 18-134 are common to the three taxes. From 135 on the layout depends on the
    // modality, and each branch has to fill up to 230.
    r.Campo(18, 37, SeuNumero(d), "seu número")
        .Campo(38, 57, Brancos(20), "nosso número")
        .Campo(58, 87, Nome(l.Texto("NOME_CONTRIBUINTE"_col), 30), "contribuinte")
        .Campo(88, 95, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(CamposGenerico::ValorPagamentoN, Centavos(valor, 15), "valor do pagamento")
        .Campo(111, 116, B(Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"_col), 6), 6), "código da receita")
        .Campo(117, 118, Z(l.Texto("TIPO_CONTRIBUINTE"_col), 2), "tipo de inscrição do contribuinte")
        .Campo(119, 132, Z(Digitos(l.Texto("ID_CONTRIBUINTE"_col)), 14), "inscrição do contribuinte")
        .Campo(133, 134, B(Corta(m, 2), 2), "código do tributo");
    // Interest and other charges share one field in 16 and 18: 10.00 and 2.50 go as 12.50.
    // Modality 17 does not use this sum and writes VALOR_OUTRAS_ENTIDADES by itself.
    const Currency encargos = l.Valor("VALOR_MORA"_col) + l.Valor("VALOR_OUTRAS_ENTIDADES"_col);
    if (m == u"16") {
        r.Campo(135, 142, Z(l.Texto("EXERCICIO"_col), 8), "período de apuração")
            .Campo(143, 159, B(Corta(l.Texto("NUMERO_REFERENCIA_TRIBUTO"_col), 17), 17), "número de referência")
            .Campo(160, 174, Centavos(valor, 15), "valor principal")
            .Campo(175, 189, Centavos(l.Valor("MULTA"_col), 15), "multa")
            .Campo(190, 204, Centavos(encargos, 15), "juros e encargos")
            .Campo(205, 212, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento")
            .Campo(213, 230, Brancos(18));
    } else if (m == u"17") {
        // The period has six positions here against eight in the other two taxes, so the fields
        // after it start two positions earlier.
        r.Campo(135, 140, Z(l.Texto("EXERCICIO"_col), 6), "competência")
            .Campo(141, 155, Centavos(valor, 15), "valor previsto")
            .Campo(156, 170, Centavos(l.Valor("VALOR_OUTRAS_ENTIDADES"_col), 15), "outras entidades")
            .Campo(171, 185, Zeros(15), "atualização monetária")
            .Campo(186, 230, Brancos(45));
    } else if (m == u"18") {
        const Currency receita = l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col);
        // A job never sends it without revenue (MensagemDarfSimplesSemReceita refuses it, as every
        // writer does, instead of the 0 % this layout once sent); a record built apart gets 0.
        const qint64 percentual = receita.IsZero() ? 0 : PercentualReceita(valor, receita);
        r.Campo(135, 142, Z(l.Texto("EXERCICIO"_col), 8), "período de apuração")
            .Campo(143, 157, Centavos(receita, 15), "receita bruta acumulada")
            .Campo(158, 164, Z(QString::number(percentual), 7), "percentual sobre a receita")
            .Campo(165, 179, Centavos(valor, 15), "valor principal")
            .Campo(180, 194, Centavos(l.Valor("MULTA"_col), 15), "multa")
            .Campo(195, 209, Centavos(encargos, 15), "juros e encargos")
            .Campo(210, 230, Brancos(21));
    } else {
        // GravaDetalhes calls this for kTributos alone, so the exception speaks for a direct call
        // or for a tax added to the set without a branch here.
        throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute %2.").arg(m, NomeLeiaute()));
    }
}

TLeiauteArquivoRemessa TDialetoGenericoCnab240::Leiaute(int codigoBanco)
{
    // Starts from the common CNAB 240 description and changes only what differs. Being static, it
    // takes the bank as an argument instead of reading banco_.
    TLeiauteArquivoRemessa l = LeiauteCnab240(codigoBanco);
    // Every bank the writer serves gets the header, trailer and count passes of the check.
    l.Header.Confere = true;
    l.Header.CampoBanco = Cnab240Campos::Banco;
    l.Header.CodigoBanco = codigoBanco;
    l.Header.HeaderLote = true;
    l.Header.Mensagem = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
    l.Trailer.Confere = true;
    l.ContagemTitulos = TLeiauteArquivoRemessa::TContagemTitulos::ArquivoMenosLote;
    // Keyed by segment letter, with the very constants CorpoN and CorpoO write by. Moving an
    // amount therefore means changing one constant, and the check keeps reading where the record
    // was written.
    l.Lotes.ValorPorSegmento = {{QStringLiteral("N"), CamposGenerico::ValorPagamentoN}, {QStringLiteral("O"), CamposGenerico::ValorPagamentoO}};
    return l;
}
