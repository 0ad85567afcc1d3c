/*
 * Builds the 240-position records of a bank payment file: parts of the headers, the trailers, and
 * the detail segments A, B, J, J-52, N, O and W. A record is filled from left to right. The Inicia
 * functions return it with its leading positions done and the calling code goes on at the next
 * free position, so the parts have to meet without gap or overlap. The values come from the
 * payment row, the amounts and dates of the detail, and the dialect, which is asked where banks
 * differ. Nothing is kept between calls: the record itself carries the state.
 */
#include "payments/cnab240/SegmentosCnab240.h"

#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/remittance/LinhaRemessa.h"
#include "platform/core/Exception.h"
#include "boleto/engine/BolRotinas.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

namespace Cnab240 {

namespace M = ModalidadeCnab240;

// Gives the template and its values apart, not a finished text. Segment A, batch 2 and sequence 5
// stand for "segmento A do lote 2 (registro 5)".
TDescricaoRegistro DescricaoDetalhe(const TDetalheCnab240& d, const QString& segmento)
{
    return {QStringLiteral("segmento %1 do lote %2 (registro %3)"), segmento, d.Lote.NumeroLote, d.Sequencia};
}

// Leaves the record at position 15, where each segment function goes on. The sequence of 9-13 is
// taken from the detail as it stands, so whoever makes several segments of one item has to advance
// d.Sequencia between them.
TRegistroCnab240 IniciaDetalhe(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, QChar segmento,
                               const QString& descricao, const QString& banco)
{
    TRegistroCnab240 r(DescricaoDetalhe(d, descricao));
    // An empty banco, the default, keeps the dialect's own code; SegmentoJ52 is the caller that
    // passes a choice of its own.
    r.Campo(1, 3, banco.isEmpty() ? dialeto.CodigoBanco() : banco, "banco")
        .Contador(4, 7, d.Lote.NumeroLote, "lote")
        .Campo(8, 8, QStringLiteral("3"))
        .Contador(9, 13, d.Sequencia, "sequencial")
        .Campo(14, 14, QStringView(&segmento, 1));
    return r;
}

TPessoaCnab240 FavorecidoDaLinha(const TLinhaRemessa& l)
{
    // The name alone decides. A name of blanks counts as none, and then name, type and document
    // move to the supplier's columns together.
    const QString favorecido = l.Texto("RAZAO_SOCIAL_FAVORECIDO"_col);
    if (!QStringView(favorecido).trimmed().isEmpty())
        return {favorecido, l.Texto("TIPO_PESSOA_FAVORECIDO"_col), l.Texto("CNPJ_FAVORECIDO"_col)};
    return {l.Texto("RAZAO_SOCIAL_FORNECEDOR"_col), l.Texto("TIPO_PESSOA"_col), l.Texto("CGC_FORNECEDOR"_col)};
}

TPessoaCnab240 PagadorDaLinha(const TDetalheCnab240& d)
{
    const TLinhaRemessa& l = d.Linha;
    // Here the document decides, not the name: a payer typed without a digit in CNPJ_CPF_PAGADOR
    // is passed over for the paying company.
    if (!Digitos(l.Texto("CNPJ_CPF_PAGADOR"_col)).isEmpty())
        return {l.Texto("RAZAO_SOCIAL_PAGADOR"_col), l.Texto("TIPO_PESSOA_PAGADOR"_col), l.Texto("CNPJ_CPF_PAGADOR"_col)};
    const TLinhaRemessa& p = *d.Contexto.Parametro;
    // Only 01 makes the company a natural person; an empty or different value gives J.
    return {p.Texto("RAZAO_SOCIAL_EMPRESA"_col), p.Aparado("TIPO_INSCRICAO_EMPRESA"_col) == u"01" ? QStringLiteral("F") : QStringLiteral("J"),
            p.Texto("CNPJ_EMPRESA"_col)};
}

void ContaFavorecidoA(TRegistroCnab240& r, const TLinhaRemessa& l)
{
    // One column holds both digits. 75 puts 7 in 42 and 5 in 43; a lone 7 leaves 43 blank, since
    // mid past the end gives an empty text; a third character is not written.
    const QString digito = l.Aparado("DIGITO_CONTA_CORRENTE"_col);
    r.Campo(21, 23, Z(l.Texto("CODIGO_BANCO_FORNECEDOR"_col), 3), "banco do favorecido")
        .Campo(24, 28, Z(l.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), 5), "agência do favorecido")
        .Campo(29, 29, B(Corta(l.Texto("DIGITO_AGENCIA_FORNECEDOR"_col), 1), 1), "dígito da agência")
        .Campo(30, 41, Z(l.Texto("CONTA_CORRENTE"_col), 12), "conta do favorecido")
        .Campo(42, 42, B(digito.mid(0, 1), 1), "dígito da conta")
        .Campo(43, 43, B(digito.mid(1, 1), 1), "dígito da agência/conta");
}

// The order of the calls is the layout. The dialect's FavorecidoA has to fill 18-43, because the
// name starts at 44; ContaFavorecidoA can do 21-43 of that, which leaves 18-20 to the dialect.
QString SegmentoA(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'A', QStringLiteral("A"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento");
    dialeto.FavorecidoA(d, r);
    // The document of this party goes in segment B, which asks FavorecidoDaLinha again, so both
    // records speak of the same one.
    r.Nome(44, 73, FavorecidoDaLinha(d.Linha).Nome, "favorecido")
        .Campo(74, 93, dialeto.SeuNumero(d), "seu número")
        .Data(94, 101, dialeto.DataPagamentoA(d), "data do pagamento")
        .Campo(102, 104, dialeto.MoedaA(), "moeda")
        .Campo(105, 119, dialeto.IspbA(d), "ISPB")
        .Centavos(Cnab240Campos::ValorPagamentoA, d.Valores.Valor, "valor do pagamento")
        .Brancos(135, 154, "nosso número")
        .Zeros(155, 162, "data real")
        .Zeros(163, 177, "valor real")
        .Campo(178, 229, dialeto.ComplementoA(d), "informações complementares")
        .Campo(230, 230, QStringLiteral("0"), "aviso")
        .Brancos(231, 240, "ocorrências");
    return r.Texto();
}

// Digit and factor are put in as given, so the caller answers for their agreeing with the amount.
// The parts make 3 + 1 + 1 + 4 + 10 + 25 = 44 characters.
QString CodigoBarrasBoleto(const TLinhaRemessa& l, const QString& digito, const QString& fator, const Currency& valor)
{
    // A record of its own with 44 positions: the field numbers below are those of the barcode, not
    // of the segment.
    TRegistroRemessa r({QStringLiteral("código de barras do item %1"), l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col)}, 44);
    r.Z(1, 3, l.Texto("CODIGO_BANCO_FORNECEDOR"_col), "banco")
        .Campo(4, 4, QStringLiteral("9"), "moeda")
        .Campo(5, 5, digito, "dígito verificador")
        .Z(6, 9, fator, "fator de vencimento")
        .Centavos(10, 19, valor, "valor")
        .B(20, 44, Maiusculas(SemAcentos(l.Texto("CAMPO_LIVRE"_col))), "campo livre");
    return r.Texto();
}

QString CodigoBarrasBoletoJ(const TLinhaRemessa& l, const QDate& vencimento, const Currency& valorPago)
{
    // With a document value the row's own digit and factor are used, and vencimento and valorPago
    // have no effect.
    if (!l.Valor("VALOR_DOCUMENTO"_col).IsZero())
        return CodigoBarrasBoleto(l, Z(l.Texto("DIGITO_CODIGO_BARRA"_col), 1), l.Texto("FATOR_VENCIMENTO"_col),
                                  l.Valor("VALOR_DOCUMENTO"_col));
    // The digit depends on the rest of the code, so the code is first built with 0 in its place
    // and the digit is calculated from that text.
    QString codigo = CodigoBarrasBoleto(l, QStringLiteral("0"), FatorVencimento(vencimento), valorPago);
    // Index 4 counts from zero and is position 5 of the barcode. One character takes the place of
    // one, so the 44 positions after it do not shift.
    codigo.replace(4, 1, QString::number(CalculaDigitoCodigoBarras(codigo)));
    return codigo;
}

// The parts make 15 + 20 + 8 + 2 = 45 characters, exactly 83-127. The overload below writes the
// same content field by field, so a change in one belongs in both.
QString EnderecoFornecedorB(const TLinhaRemessa& l)
{
    return Nome(l.Texto("BAIRRO_FORNECEDOR"_col), 15) + Nome(l.Texto("CIDADE_FORNECEDOR"_col), 20)
         + Z(FormataNumero8(l.Texto("CEP_FORNECEDOR"_col)), 8) + B(Maiusculas(l.Texto("UF_FORNECEDOR"_col)), 2);
}

// Places the four fields one by one, and falls back on the text overload when the state is too
// long or the record does not stand at 83.
void EnderecoFornecedorB(TRegistroCnab240& r, const TLinhaRemessa& l)
{
    static const char* const nome = "bairro, cidade, CEP e UF";
    // The length is measured after the change to capitals, because that is the form written.
    const QString uf = Maiusculas(l.Texto("UF_FORNECEDOR"_col));
    // A state longer than its two positions is refused as the one field 83-127 it belongs to.
    if (uf.size() > 2 || r.Posicao() != 83) {
        r.Campo(83, 127, EnderecoFornecedorB(l), nome);
        return;
    }
    r.Nome(83, 97, l.Texto("BAIRRO_FORNECEDOR"_col), nome).Nome(98, 117, l.Texto("CIDADE_FORNECEDOR"_col), nome);
    const QString cep = l.Texto("CEP_FORNECEDOR"_col);
    // Room on the stack for the eight digits of the CEP. When FormataNumeroEm returns false the
    // buffer is not used, and FormataNumero8 makes the text as in the other overload.
    char16_t lugar[8];
    if (FormataNumeroEm(cep, lugar, 8))
        r.Z(118, 125, QStringView(lugar, 8), nome);
    else
        r.Z(118, 125, FormataNumero8(cep), nome);
    r.B(126, 127, uf, nome);
}

QString SegmentoB(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    const TLinhaRemessa& l = d.Linha;
    // Type and document come from this one result, so 18 and 19-32 describe the same party.
    const TPessoaCnab240 favorecido = FavorecidoDaLinha(l);
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'B', QStringLiteral("B"));
    r.Campo(15, 17, dialeto.TipoChaveB(d), "tipo da chave PIX")
        .Campo(18, 18, TipoPessoa(favorecido.TipoPessoa), "tipo de inscrição")
        .ZDigitos(19, 32, favorecido.Documento, "CNPJ/CPF do favorecido")
        .Campo(33, 62, dialeto.EnderecoB(d), "endereço");
    // Both branches fill 63-127: one PIX field of 65 positions, or 20 blanks and 45 of address.
    // The blanks have to come first, since they bring the record to 83, where EnderecoFornecedorB
    // can write field by field.
    if (dialeto.InformacaoPixB(d)) {
        r.B(63, 127, l.Texto("INFORMACAO_PIX"_col), "informação PIX");
    } else {
        r.Brancos(63, 82, "número e complemento");
        EnderecoFornecedorB(r, l);
    }
    // FinalB owes the 113 characters from here to the end of the record.
    r.Campo(128, 240, dialeto.FinalB(d), "complemento do segmento B");
    return r.Texto();
}

// For PIX the dialect's CodigoBarrasJ is not called at all, so the row needs no barcode data;
// NominalJ is told of the form and can choose the nominal value by it.
QString SegmentoJ(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix)
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'J', QStringLiteral("J"));
    // The payment date is the one of the whole job, from the context, while the due date, nominal
    // value and surcharges are asked of the dialect for this item.
    r.Campo(15, 17, QStringLiteral("000"), "movimento")
        .Campo(Cnab240Campos::CodigoBarrasJ, pix ? Zeros(44) : dialeto.CodigoBarrasJ(d), "código de barras")
        .Nome(62, 91, FavorecidoDaLinha(l).Nome, "cedente")
        .Data(92, 99, dialeto.VencimentoJ(d), "vencimento")
        .Centavos(100, 114, dialeto.NominalJ(d, pix), "valor nominal")
        .Centavos(115, 129, d.Valores.Deducoes, "descontos e abatimentos")
        .Centavos(130, 144, dialeto.AcrescimosJ(d), "mora e multa")
        .Data(145, 152, d.Contexto.DataPagamento, "data do pagamento")
        .Centavos(Cnab240Campos::ValorPagamentoJ, d.Valores.Valor, "valor do pagamento")
        .Zeros(168, 182, "quantidade de moeda")
        .Campo(183, 202, dialeto.SeuNumero(d), "seu número")
        .Campo(203, 230, dialeto.FinalJ(d), "nosso número e moeda")
        .Brancos(231, 240, "ocorrências");
    return r.Texto();
}

// The letter in 14 is J, as in SegmentoJ; the 52 of the optional record field tells the two apart.
QString SegmentoJ52(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix)
{
    const TLinhaRemessa& l = d.Linha;
    const TPessoaCnab240 pagador = PagadorDaLinha(d);
    const TPessoaCnab240 beneficiario = FavorecidoDaLinha(l);
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'J', QStringLiteral("J-52"), dialeto.CodigoBancoJ52(d));
    // Documents have 15 positions here against 14 in segment B, so a CNPJ of 14 digits gets a
    // leading zero.
    r.Campo(15, 17, dialeto.ControleJ52(d, pix), "movimento")
        .Campo(Cnab240Campos::RegistroOpcionalJ, QStringLiteral("52"), "registro opcional")
        .Campo(20, 20, TipoPessoa(pagador.TipoPessoa), "tipo do pagador")
        .ZDigitos(21, 35, pagador.Documento, "CNPJ/CPF do pagador")
        .Nome(36, 75, pagador.Nome, "pagador")
        .Campo(76, 76, TipoPessoa(beneficiario.TipoPessoa), "tipo do beneficiário")
        .ZDigitos(77, 91, beneficiario.Documento, "CNPJ/CPF do beneficiário")
        .Nome(92, 131, beneficiario.Nome, "beneficiário");
    // Both branches have to fill 132-240, 109 positions: PixJ52 in one piece, the boleto as 1 + 15
    // + 40 + 53.
    if (pix)
        r.Campo(132, 240, dialeto.PixJ52(d), "QR Code e chave PIX");
    else
        r.Campo(132, 132, TipoPessoa(l.Texto("TIPO_PESSOA_SACADOR"_col)), "tipo do sacador")
            .ZDigitos(133, 147, l.Texto("CNPJ_CPF_SACADOR"_col), "CNPJ/CPF do sacador")
            .Nome(148, 187, l.Texto("RAZAO_SOCIAL_SACADOR"_col), "sacador avalista")
            .Brancos(188, 240);
    return r.Texto();
}

// The frame that N and O share: it writes 1-17 and 231-240 and leaves the middle to corpo, which
// must stop right after 230. The callback runs before this function returns, so it may capture the
// caller's locals by reference.
static QString SegmentoComCorpo(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, QChar segmento,
                                const TCorpoSegmento& corpo)
{
    // The letter's name as a literal for the two segments there are, not a text made per record.
    const QString descricao = segmento == u'N' ? QStringLiteral("N") : segmento == u'O' ? QStringLiteral("O") : QString(segmento);
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, segmento, descricao);
    r.Campo(15, 17, QStringLiteral("000"), "movimento");
    corpo(r);
    r.Brancos(231, 240, "ocorrências");
    return r.Texto();
}

QString SegmentoN(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const TCorpoSegmento& corpo)
{
    return SegmentoComCorpo(dialeto, d, u'N', corpo);
}

QString SegmentoO(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const TCorpoSegmento& corpo)
{
    return SegmentoComCorpo(dialeto, d, u'O', corpo);
}

// Starts at 18, where IniciaHeaderLote stops. conta.Convenio counts only with ComConvenio; without
// it the 20 positions are blank even if a code is present.
void EmpresaCnab240(TRegistroCnab240& r, const TLinhaRemessa& p, const TContaEmpresa& conta)
{
    const QString digito = p.Texto("DIGITO_CONTA"_col);
    r.Contador(18, 18, p.Inteiro("TIPO_INSCRICAO_EMPRESA"_col), "tipo de inscrição da empresa")
        .ZDigitos(19, 32, p.Texto("CNPJ_EMPRESA"_col), "CNPJ da empresa")
        .Campo(33, 52, conta.ComConvenio ? B(conta.Convenio, 20) : Brancos(20), "convênio")
        .Z(53, 57, p.Texto("CODIGO_AGENCIA"_col), "agência")
        .Campo(58, 58, conta.DigitoAgencia ? B(Corta(p.Texto("DIGITO_AGENCIA"_col), 1), 1) : Brancos(1), "dígito da agência")
        .Z(59, 70, p.Texto("NUMERO_CONTA"_col), "conta");
    // With two digits the column is split: 12 gives 1 and 2, a lone 1 gives 1 and a blank.
    // Otherwise 71 stays blank and the column goes whole to 72, as a zero when it is empty.
    if (conta.DoisDigitosConta)
        r.B(71, 71, Maiusculas(digito.mid(0, 1)), "dígito da conta")
            .B(72, 72, Maiusculas(digito.mid(1, 1)), "dígito da agência/conta");
    else
        r.Brancos(71, 71).Z(72, 72, Maiusculas(digito), "dígito da conta");
    r.Nome(73, 102, p.Texto("RAZAO_SOCIAL_EMPRESA"_col), "nome da empresa");
}

// Follows EmpresaCnab240, which ends at 102. nomeBanco is placed without padding, so it has to
// arrive with its 30 characters. Date and time come from the same ctx.Agora and cannot fall on two
// sides of midnight.
void BancoGeracaoArquivo(TRegistroCnab240& r, const QString& nomeBanco, const TContextoCnab240& ctx)
{
    r.Campo(103, 132, nomeBanco, "nome do banco")
        .Brancos(133, 142)
        .Campo(143, 143, QStringLiteral("1"), "remessa")
        .Data(144, 151, ctx.Agora.date(), "data de geração")
        .Campo(152, 157, Hora(ctx.Agora), "hora de geração");
}

// The modality is a text and is filled with zeros to two positions. The caller goes on at 18.
TRegistroCnab240 IniciaHeaderLote(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, const QString& servico,
                                  const QString& versao)
{
    TRegistroCnab240 r(QStringLiteral("header do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, dialeto.CodigoBanco())
        .Contador(4, 7, lote.NumeroLote, "lote")
        .Campo(8, 8, QStringLiteral("1"))
        .Campo(9, 9, QStringLiteral("C"), "operação")
        .Campo(10, 11, servico, "tipo de serviço")
        .Z(12, 13, lote.Modalidade, "forma de lançamento")
        .Campo(14, 16, versao, "versão do leiaute do lote")
        .Brancos(17, 17);
    return r;
}

// registros is written as given; nothing is added here for the header or for this trailer. The
// caller goes on at 24.
TRegistroCnab240 IniciaTrailerLote(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, int registros)
{
    TRegistroCnab240 r(QStringLiteral("trailer do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, dialeto.CodigoBanco())
        .Contador(4, 7, lote.NumeroLote, "lote")
        .Campo(8, 8, QStringLiteral("5"))
        .Brancos(9, 17)
        .Contador(18, 23, registros, "quantidade de registros do lote");
    return r;
}

// 9999 stands where the records of a batch carry their batch number. The counts are made into
// six-digit texts before they are placed, and the caller goes on at 30.
TRegistroCnab240 IniciaTrailerArquivo(const TDialetoCnab240& dialeto, int quantidadeLotes, int quantidadeRegistros)
{
    TRegistroCnab240 r(QStringLiteral("trailer do arquivo"));
    r.Campo(1, 3, dialeto.CodigoBanco())
        .Campo(4, 7, QStringLiteral("9999"))
        .Campo(8, 8, QStringLiteral("9"))
        .Brancos(9, 17)
        .Campo(Cnab240Campos::QuantidadeLotes, Contador(quantidadeLotes, 6), "quantidade de lotes")
        .Campo(Cnab240Campos::QuantidadeRegistros, Contador(quantidadeRegistros, 6), "quantidade de registros");
    return r;
}

// Count and amount come from the same totais, so they speak of the same records. avisoDebito is
// placed as given and has to be six characters long.
QString TrailerLotePadrao(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, const TTotaisLote& totais,
                          const QString& avisoDebito)
{
    TRegistroCnab240 r = IniciaTrailerLote(dialeto, lote, totais.Registros);
    r.Centavos(Cnab240Campos::TotalLote, totais.Total, "somatória dos valores")
        .Zeros(42, 59, "quantidade de moedas")
        .Campo(60, 65, avisoDebito, "número do aviso de débito")
        .Brancos(66, 240);
    return r.Texto();
}

QString TrailerArquivoPadrao(const TDialetoCnab240& dialeto, int quantidadeLotes, int quantidadeRegistros)
{
    TRegistroCnab240 r = IniciaTrailerArquivo(dialeto, quantidadeLotes, quantidadeRegistros);
    r.Campo(30, 35, QStringLiteral("000000"), "quantidade de contas").Brancos(36, 240);
    return r.Texto();
}

// Ends at 222, so the caller still owes 223-240. numero has to be five characters. The CEP is
// stored in two columns: 12345 and 678 give 12345678.
void EnderecoEmpresaLote(TRegistroCnab240& r, const TLinhaRemessa& p, const QString& numero)
{
    r.Brancos(103, 142, "mensagem")
        .Nome(143, 172, p.Texto("ENDERECO"_col), "endereço")
        .Campo(173, 177, numero, "número")
        .Brancos(178, 192, "complemento")
        .Nome(193, 212, p.Texto("CIDADE"_col), "cidade")
        .Z(213, 217, p.Texto("CEP"_col), "CEP")
        .Z(218, 220, p.Texto("COMPLEMENTO_CEP"_col), "complemento do CEP")
        .Nome(221, 222, p.Texto("UF"_col), "UF");
}

// First part of a segment N body; TributoNFebraban goes on at 111. That function works from
// d.Valores.Valor, so the caller has to pass the same amount as pago if the parts are to add up to
// it.
void InicioCorpoN(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, const Currency& pago)
{
    r.Campo(18, 37, dialeto.SeuNumero(d), "seu número")
        .Brancos(38, 57, "nosso número")
        .Nome(58, 87, d.Linha.Texto("NOME_CONTRIBUINTE"_col), "contribuinte")
        .Data(88, 95, d.Contexto.DataPagamento, "data do pagamento")
        .Centavos(96, 110, pago, "valor do pagamento");
}

// Positions 111-132 are common to the forms, and the modality picks the rest. Each branch has to
// end at exactly 230, because SegmentoN goes on at 231.
void TributoNFebraban(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, bool codigosComZeros,
                      bool principalNominal)
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    const Currency pago = d.Valores.Valor;
    // Other entities are added to the interest for the forms without a field for them. GPS shows
    // that amount apart, and DARJ shows VALOR_MORA alone, so neither uses this sum.
    const Currency juros = l.Valor("VALOR_MORA"_col) + l.Valor("VALOR_OUTRAS_ENTIDADES"_col);
    // The nominal principal: with the fine, interest and other entities the form shows beside it,
    // it makes up the amount paid of 96-110.
    Currency valor = pago;
    // Example with 110.00 paid, MULTA 5.00, VALOR_MORA 3.00 and VALOR_OUTRAS_ENTIDADES 2.00: GPS
    // takes off 2.00 and gives 108.00, DARJ takes off 3.00 and 5.00 and gives 102.00, the other
    // forms take off 5.00 and 5.00 and give 100.00.
    if (principalNominal) {
        if (m == M::Gps)
            valor = pago - l.Valor("VALOR_OUTRAS_ENTIDADES"_col);
        else if (m == M::Darj)
            valor = pago - l.Valor("VALOR_MORA"_col) - l.Valor("MULTA"_col);
        else
            valor = pago - l.Valor("MULTA"_col) - juros;
    }
    // Punctuation goes before the zeros are added: 12.345-6 in eight positions becomes 00123456.
    auto numero = [&](const TColunaLinha& coluna, int n) { return Z(SemAcentos(Digitos(l.Texto(coluna))), n); };
    // The code is cut before it is filled, so a longer one loses its end. 1234 in six positions
    // gives 001234 with codigosComZeros, else 1234 and two blanks.
    auto codigo = [&](const TColunaLinha& coluna, int n) {
        const QString texto = Corta(l.Texto(coluna), n);
        return codigosComZeros ? Z(texto, n) : B(texto, n);
    };
    r.Campo(111, 116, codigo("CODIGO_RECEITA_TRIBUTO"_col, 6), "código da receita")
        .Z(117, 118, l.Texto("TIPO_CONTRIBUINTE"_col), "tipo de inscrição do contribuinte")
        .Z(119, 132, Digitos(l.Texto("ID_CONTRIBUINTE"_col)), "inscrição do contribuinte");
    // The period has eight positions here and in DARF Simples, but six in GPS, DARJ and GARE.
    if (m == M::DarfNormal) {
        r.B(133, 134, Corta(m, 2), "código do tributo")
            .Z(135, 142, l.Texto("EXERCICIO"_col), "período de apuração")
            .Campo(143, 159, codigo("NUMERO_REFERENCIA_TRIBUTO"_col, 17), "número de referência")
            .Centavos(160, 174, valor, "valor principal")
            .Centavos(175, 189, l.Valor("MULTA"_col), "multa")
            .Centavos(190, 204, juros, "juros e encargos")
            .Data(205, 212, l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col), "vencimento")
            .Brancos(213, 230);
    } else if (m == M::Gps) {
        // This form has no field for fine or late interest, which is why the principal above is
        // not reduced by them.
        r.B(133, 134, Corta(m, 2), "código do tributo")
            .Z(135, 140, l.Texto("EXERCICIO"_col), "competência")
            .Centavos(141, 155, valor, "valor do tributo")
            .Centavos(156, 170, l.Valor("VALOR_OUTRAS_ENTIDADES"_col), "outras entidades")
            .Zeros(171, 185, "atualização monetária")
            .Brancos(186, 230);
    } else if (m == M::DarfSimples) {
        // The percentage is worked out from valor, so principalNominal changes it along with the
        // principal.
        r.B(133, 134, Corta(m, 2), "código do tributo")
            .Z(135, 142, l.Texto("EXERCICIO"_col), "período de apuração")
            .Centavos(143, 157, l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col), "receita bruta")
            .Z(158, 164, QString::number(PercentualReceita(valor, l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col))), "percentual sobre a receita")
            .Centavos(165, 179, valor, "valor principal")
            .Centavos(180, 194, l.Valor("MULTA"_col), "multa")
            .Centavos(195, 209, juros, "juros e encargos")
            .Brancos(210, 230);
    } else if (m == M::Darj) {
        // DARJ carries no tax code: 133, where the other forms put the modality, begins the state
        // registration.
        r.Campo(133, 140, numero("INSCRICAO_ESTADUAL_TRIBUTO"_col, 8), "inscrição estadual")
            .Campo(141, 156, numero("NUMERO_TITULO"_col, 16), "número do documento")
            .Centavos(157, 171, valor, "valor da receita")
            .Zeros(172, 186, "acréscimo financeiro")
            .Centavos(187, 201, l.Valor("VALOR_MORA"_col), "juros")
            .Centavos(202, 216, l.Valor("MULTA"_col), "multa")
            .Data(217, 224, l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col), "vencimento")
            .Z(225, 230, l.Texto("EXERCICIO"_col), "período de referência");
    } else if (m == M::GareIcms || m == M::GareDr || m == M::GareItcmd) {
        // Three modalities share this form, and 133-134 tells them apart. Interest and fine have
        // 14 positions here, not 15, which leaves 230 for the closing blank.
        r.Z(133, 134, m, "código do tributo")
            .Data(135, 142, l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col), "vencimento")
            .Campo(143, 154, numero("INSCRICAO_ESTADUAL_TRIBUTO"_col, 12), "inscrição estadual")
            .Campo(155, 167, numero("CODIGO_DIVIDA_ATIVA"_col, 13), "dívida ativa")
            .Z(168, 173, l.Texto("EXERCICIO"_col), "período de referência")
            .Campo(174, 186, numero("NUMERO_PARCELA_NOTIFICACAO"_col, 13), "parcela ou notificação")
            .Centavos(187, 201, valor, "valor da receita")
            .Centavos(202, 215, juros, "juros")
            .Centavos(216, 229, l.Valor("MULTA"_col), "multa")
            .Brancos(230, 230);
    } else {
        // A modality without a form ends the record with an exception, so no segment N goes out
        // with its tax fields unfilled.
        throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute %2.").arg(m, dialeto.NomeLeiaute()));
    }
}

// Fills the whole body that SegmentoO expects. Dates and amount are parameters, so the caller
// decides which ones the bank gets. The name is the favoured party's alone, without the turn to
// the supplier that FavorecidoDaLinha makes.
void CorpoOFebraban(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, const QDate& vencimento,
                    const QDate& pagamento, const Currency& pago)
{
    const TLinhaRemessa& l = d.Linha;
    // The barcode as typed is reduced to its digits before it is cut to its field.
    r.B(18, 61, Corta(Digitos(l.Texto("CODIGO_BARRA_BOLETO"_col)), 44), "código de barras")
        .Nome(62, 91, l.Texto("RAZAO_SOCIAL_FAVORECIDO"_col), "concessionária")
        .Data(92, 99, vencimento, "vencimento")
        .Data(100, 107, pagamento, "data do pagamento")
        .Centavos(108, 122, pago, "valor do pagamento")
        .Campo(123, 142, dialeto.SeuNumero(d), "seu número")
        .B(143, 162, Corta(l.Texto("NOSSO_NUMERO"_col), 20), "nosso número")
        .Brancos(163, 230);
}

// Writes 15-17 itself and so does not use SegmentoComCorpo, which puts 000 there.
QString SegmentoW(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'W', QStringLiteral("W"));
    // The texts filled with blanks are cut to their width first, so a longer one loses its end.
    // The contributor's number goes through LetrasDigitos, where segment N uses Digitos.
    r.Campo(15, 15, QStringLiteral("1"), "registro complementar")
        .Campo(16, 16, QStringLiteral("1"), "uso das informações")
        .Brancos(17, 96, "informação complementar 1")
        .Brancos(97, 176, "informação complementar 2")
        .Campo(177, 178, QStringLiteral("01"), "identificador de tributo")
        .B(179, 184, Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"_col), 6), "código da receita")
        .B(185, 186, Corta(l.Texto("TIPO_CONTRIBUINTE"_col), 2), "tipo de inscrição do contribuinte")
        .B(187, 200, Corta(LetrasDigitos(l.Texto("ID_CONTRIBUINTE"_col)), 14), "inscrição do contribuinte")
        .B(201, 216, Corta(l.Texto("ID_FGTS"_col), 16), "identificador FGTS")
        .Z(217, 225, l.Texto("NUMERO_LACRE_CONECT_SOCIAL"_col), "lacre de conectividade")
        .Z(226, 227, l.Texto("DIGITO_LACRE_CONECT_SOCIAL"_col), "dígito do lacre")
        .Brancos(228, 230)
        .Brancos(231, 240, "ocorrências");
    return r.Texto();
}

}  // namespace Cnab240
