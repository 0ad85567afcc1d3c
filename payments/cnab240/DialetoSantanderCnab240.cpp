#include "payments/cnab240/DialetoSantanderCnab240.h"

#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "platform/core/Exception.h"

#include <algorithm>

using namespace Cnab240;

namespace {

// No code stands in two of these lists, and neither 35 nor 11, which are tested on their own, is
// in any of them. The order in which the methods below ask the lists therefore does not change the
// answer.
const TModalidades kCreditos = {"01", "03", "05", "10", "20"};
const TModalidades kBoletos = {"30", "31"};
// Every code in this list needs a branch in CorpoN, which throws for a tax it does not know.
const TModalidades kTributos = {"16", "17", "18", "22", "23", "24", "25", "26", "27"};
const QString kOct = QStringLiteral("35");

// Names (payee, beneficiary, contributor) go through Nome, upper case without accents, as in
// every other writer: typed as they stand they put lower case and bytes outside ASCII in the file.
// Santander's references: the item number, cut to 20, upper-cased, accents folded.
QString Ref(const TLinhaRemessa& l) { return B(SemAcentos(Maiusculas(Corta(l.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col), 20))), 20); }
// The company code at the width of 20 that segments I, J, N and O share.
QString EmpresaBanco(const TLinhaRemessa& p) { return Z(p.Texto("IDENTIFICACAO_EMPRESA"_col), 20); }

// Positions 18-102 of both headers: the company and Santander's agreement.
void Empresa(TRegistroCnab240& r, const TLinhaRemessa& p)
{
    // The fields follow one another without a gap, so the callers go on at position 103. Check
    // digits are upper-cased because one may be a letter, such as x, and the file carries it as X.
    r.Campo(18, 18, Contador(p.Inteiro("TIPO_INSCRICAO_EMPRESA"_col), 1), "tipo de inscrição da empresa")
        .Campo(19, 32, Z(Digitos(p.Texto("CNPJ_EMPRESA"_col)), 14), "CNPJ da empresa")
        .Campo(33, 52, Z(p.Texto("CODIGO_CONVENIO_SANTANDER"_col), 20), "convênio")
        .Campo(53, 57, Z(p.Texto("CODIGO_AGENCIA"_col), 5), "agência")
        .Campo(58, 58, Z(Maiusculas(p.Texto("DIGITO_AGENCIA"_col)), 1), "dígito da agência")
        .Campo(59, 70, Z(p.Texto("NUMERO_CONTA"_col), 12), "conta")
        .Campo(71, 71, Z(Maiusculas(p.Texto("DIGITO_CONTA"_col)), 1), "dígito da conta")
        .Campo(72, 72, Brancos(1))
        .Campo(73, 102, Nome(p.Texto("RAZAO_SOCIAL_EMPRESA"_col), 30), "nome da empresa");
}

}  // namespace

// Knows exactly the modalities that ModalidadeAceita accepts; the two must be changed together, or
// an accepted modality would fail when its batch header is written.
QString TDialetoSantanderCnab240::VersaoLote(const QString& m)
{
    if (kCreditos.contains(m))
        return QStringLiteral("031");
    if (kBoletos.contains(m) || m == kOct)
        return QStringLiteral("030");
    if (kTributos.contains(m) || m == u"11")
        return QStringLiteral("010");
    // Throwing keeps a batch from going out with a version chosen by guesswork.
    throw Exception(QStringLiteral("A modalidade de pagamento \"%1\" não tem lote no leiaute Santander CNAB 240.").arg(m));
}

QString TDialetoSantanderCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Campo(9, 17, Brancos(9));
    // Empresa stops at position 102 and the next field written here starts at 158, so
    // BancoGeracaoArquivo has to cover 103-157, the bank's name among them.
    Empresa(r, *ctx.Parametro);
    BancoGeracaoArquivo(r, B(QStringLiteral("Banco Santander"), 30), ctx);
    // The payment's own number serves as the file's sequence number, in six digits: payment 1234
    // gives 001234.
    r.Campo(158, 163, Z(ctx.Pagamento->Texto("NUMERO_PAGAMENTO"), 6), "número sequencial do arquivo")
        .Campo(164, 166, QStringLiteral("060"), "versão do leiaute do arquivo")
        .Campo(167, 171, Zeros(5), "densidade")
        .Campo(172, 240, Brancos(69));
    return r.Texto();
}

QString TDialetoSantanderCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    // For a modality without a batch, VersaoLote throws here, before any of the company's fields
    // is written.
    TRegistroCnab240 r = IniciaHeaderLote(*this, lote, Z(lote.Finalidade, 2), VersaoLote(lote.Modalidade));
    Empresa(r, p);
    // Has to cover the stretch between Empresa's last position, 102, and the blanks that start at
    // 223.
    EnderecoEmpresaLote(r, p, Zeros(5));
    r.Brancos(223, 240);
    return r.Texto();
}

QString TDialetoSantanderCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& t) const
{
    return TrailerLotePadrao(*this, lote, t, QStringLiteral("000000"));
}

QString TDialetoSantanderCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    TRegistroCnab240 r = IniciaTrailerArquivo(*this, quantidadeLotes, quantidadeRegistros);
    // The numbers of batches and records lie before position 30, written by IniciaTrailerArquivo;
    // the rest of the record is blank.
    r.Brancos(30, 240);
    return r.Texto();
}

// The pieces open the WHERE clause themselves, so the query they are added to must not have one
// yet. It must also name its source V and have both parameters bound.
QStringList TDialetoSantanderCnab240::FiltroArquivo(const TLoteCnab240&) const
{
    return {QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC             "),
            QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
}

// An empty modality or one outside the lists is refused, unlike in Banco Real's dialect, which
// takes any that is filled in.
bool TDialetoSantanderCnab240::ModalidadeAceita(const QString& m) const
{
    return kCreditos.contains(m) || m == kOct || kBoletos.contains(m) || kTributos.contains(m) || m == u"11";
}

// The rule is used with its defaults. Being a constant local static, it is built at the first call
// and shared by the later ones.
TValoresLinha TDialetoSantanderCnab240::Valores(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    static const TRegraValoresTitulo regra;  // made once, not for every row: it holds a list
    return ValoresComRegra(ctx, l, regra);
}

// The branches cover the codes that ModalidadeAceita accepts. A modality outside them writes no
// record and raises no error here, so it has to be refused earlier.
void TDialetoSantanderCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                                            const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    // A fresh detail for each segment, because the sequence number is read at the call: the B
    // after an A must get the number that holds once the A is written.
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    if (kCreditos.contains(m)) {
        // Without the Cnab240 prefix, SegmentoA, SegmentoI and SegmentoJ are this class's own
        // records; with it, the shared builders are meant, which get the dialect to ask for its
        // fields.
        saida.Grava(SegmentoA(detalhe()));
        saida.Grava(Cnab240::SegmentoB(*this, detalhe()));
    } else if (m == kOct) {
        saida.Grava(SegmentoI(detalhe()));
    } else if (kBoletos.contains(m)) {
        saida.Grava(SegmentoJ(detalhe()));
        saida.Grava(Cnab240::SegmentoJ52(*this, detalhe(), false));
    } else if (kTributos.contains(m)) {
        // CorpoN fills positions 18-230 through the callback; the builder is left with the frame
        // before and after them.
        saida.Grava(Cnab240::SegmentoN(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoN(detalhe(), r); }));
        saida.Grava(Cnab240::SegmentoB(*this, detalhe()));
    } else if (m == u"11") {
        saida.Grava(Cnab240::SegmentoO(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoO(detalhe(), r); }));
    }
}

// Adds up the problems of a row without stopping at the first; an empty list at the end means that
// none was found.
QStringList TDialetoSantanderCnab240::Inconsistencias(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    if (l.Texto("TIPO"_col) == u"D" && m.isEmpty())
        e << QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    // A row without a service type would fall outside every batch: refused for every kind of row.
    if (l.Aparado("FINALIDADE_DOC"_col).isEmpty())
        e << QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
    if (l.Texto("TIPO"_col) == u"D" && (m == u"13" || m == u"19" || m == u"28") && l.Aparado("LINHA_DIGITAVEL_BOLETO"_col).isEmpty())
        e << QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    if (m.isEmpty())
        e << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    // What the layout cannot carry is refused here, before any file is written.
    if (m == kOct) {
        // What is measured is the part that ConvenioOct leaves, not the whole agreement. With 21
        // characters in the column 9 are left and fit; with 22, 10 are left and the row is
        // refused.
        const QString convenio = ConvenioOct(*ctx.Parametro);
        if (convenio.size() > CamposSantander::ConvenioI.Tamanho)
            e << QStringLiteral("O item %1 (crédito OCT) não pode ser gerado: o segmento I do leiaute Santander CNAB 240 comporta o "
                                "convênio com até %2 caracteres (posições 176 a 184), e o convênio \"%3\" tem %4.")
                     .arg(l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col))
                     .arg(CamposSantander::ConvenioI.Tamanho)
                     .arg(convenio)
                     .arg(convenio.size());
    }
    if (kCreditos.contains(m)) {
        // These limits are the widths of SegmentoA's fields: 5 for the agency at 24-28, 12 for the
        // account at 30-41 and 20 for the bank's number at 135-154. A change there has to be made
        // here too.
        e << LimiteCampo(l, "CODIGO_AGENCIA_FORNECEDOR"_col, 5, QStringLiteral("a agência do favorecido"), NomeLeiaute());
        e << LimiteCampo(l, "CONTA_CORRENTE"_col, 12, QStringLiteral("a conta do favorecido"), NomeLeiaute());
        e << LimiteCampo(l, "NOSSO_NUMERO"_col, 20, QStringLiteral("o nosso número"), NomeLeiaute());
    }
    if (kBoletos.contains(m) || m == u"11")
        e << LimiteCampo(l, "CODIGO_BARRA_BOLETO"_col, 44, QStringLiteral("o código de barras"), NomeLeiaute());
    // Asked for every row, whatever its modality.
    e << LimiteCampo(l, "UF_FORNECEDOR"_col, 2, QStringLiteral("a UF do favorecido"), NomeLeiaute());
    // LimiteCampo's answer is added untested, and it is empty when the value fits. Without this
    // step a row with no problem would return a list that is not empty. In Qt a null string equals
    // an empty one, so both kinds go.
    e.removeAll(QString());
    return e;
}

QString TDialetoSantanderCnab240::SeuNumero(const TDetalheCnab240& d) const { return Ref(d.Linha); }

// Written here field by field instead of through the shared segment A, so the payee's part is not
// asked of FavorecidoA. After the frame's first 14 positions the fields run without a gap to 240.
QString TDialetoSantanderCnab240::SegmentoA(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    // The column may hold two characters, the first for position 42 and the second for 43: "12"
    // gives 1 and 2, while "7" gives 7 and a blank, since mid past the end returns an empty
    // string.
    const QString digito = l.Aparado("DIGITO_CONTA_CORRENTE"_col);
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'A', QStringLiteral("A"));
    // The amount goes twice, in the payment field at 120-134 and again as the real value at
    // 163-177, while the real date stays zero. The payment date is the row's own, not the one of
    // the context.
    r.Campo(15, 17, QStringLiteral("000"), "movimento")
        .Campo(18, 20, Z(l.Texto("CODIGO_COMPENSACAO"_col), 3), "câmara de compensação")
        .Campo(21, 23, Z(l.Texto("CODIGO_BANCO_FORNECEDOR"_col), 3), "banco do favorecido")
        .Campo(24, 28, Z(l.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), 5), "agência do favorecido")
        .Campo(29, 29, Brancos(1))
        .Campo(30, 41, Z(l.Texto("CONTA_CORRENTE"_col), 12), "conta do favorecido")
        .Campo(42, 42, B(digito.mid(0, 1), 1), "dígito da conta")
        .Campo(43, 43, B(digito.mid(1, 1), 1), "dígito da agência/conta")
        .Campo(44, 73, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"_col), 30), "favorecido")
        .Campo(74, 93, B(l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col), 20), "seu número")
        .Campo(94, 101, Data(l.Data("DATA_PAGAMENTO_SEM_FORMATO"_col)), "data do pagamento")
        .Campo(102, 104, MoedaA(), "moeda")
        .Campo(105, 119, Zeros(15), "quantidade de moeda")
        .Campo(Cnab240Campos::ValorPagamentoA, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(135, 154, Z(l.Texto("NOSSO_NUMERO"_col), 20), "nosso número")
        .Campo(155, 162, Zeros(8), "data real")
        .Campo(163, 177, Centavos(d.Valores.Valor, 15), "valor real")
        .Campo(178, 217, B(Corta(l.Texto("OBSERVACAO_PAGFOR"_col), 40), 40), "informação 2")
        .Campo(218, 229, Brancos(12))
        .Campo(230, 230, QStringLiteral("0"), "aviso")
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString TDialetoSantanderCnab240::ConvenioOct(const TLinhaRemessa& p)
{
    // The agreement is the bank, the agency and the company code padded to 12; the company code
    // has positions 156-175 of its own, so 176-184 take what comes before it.
    const QString convenio = p.Aparado("CODIGO_CONVENIO_SANTANDER"_col);
    return convenio.left(std::max<qsizetype>(0, convenio.size() - 12));
}

// One record carries the whole credit. Its amount is the nominal value, where segments A, J, N and
// O carry the value to be paid: 110.00 with additions of 10.00 is written as 100.00.
QString TDialetoSantanderCnab240::SegmentoI(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& p = *d.Contexto.Parametro;
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'I', QStringLiteral("I"));
    // The agreement at 176-184 has room for 9 characters; Inconsistencias has to refuse a longer
    // one beforehand. The company code next to it, at 156-175, comes from a column of its own.
    r.Campo(15, 17, QStringLiteral("000"), "movimento")
        .Campo(18, 32, Brancos(15))
        .Campo(33, 72, Nome(p.Texto("RAZAO_SOCIAL_EMPRESA"_col), 40), "remetente")
        .Campo(73, 112, B(QStringLiteral("OCT identificada"), 40), "finalidade")
        .Campo(CamposSantander::ValorCreditoI, Centavos(d.Valores.Nominal(), 15), "valor do crédito")
        .Campo(128, 135, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(136, 155, Ref(d.Linha), "seu número")
        .Campo(156, 175, EmpresaBanco(p), "código da empresa")
        .Campo(CamposSantander::ConvenioI, Z(ConvenioOct(p), 9), "convênio")
        .Campo(185, 230, Brancos(46))
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

// Discounts and additions go as zeros, so the difference shows only between the two amounts:
// nominal 100.00 paid with 10.00 of additions gives 000000000010000 at 100-114 and 000000000011000
// at 153-167. Positions 168-182 repeat the nominal value, whatever their label says.
QString TDialetoSantanderCnab240::SegmentoJ(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'J', QStringLiteral("J"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento")
        .Campo(Cnab240Campos::CodigoBarrasJ, CodigoBarrasJ(d), "código de barras")
        .Campo(62, 91, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"_col), 30), "cedente")
        .Campo(92, 99, Data(VencimentoJ(d)), "vencimento")
        .Campo(100, 114, Centavos(d.Valores.Nominal(), 15), "valor nominal")
        .Campo(115, 129, Zeros(15), "descontos e abatimentos")
        .Campo(130, 144, Zeros(15), "mora e multa")
        .Campo(145, 152, Data(l.Data("DATA_PAGAMENTO_SEM_FORMATO"_col)), "data do pagamento")
        .Campo(Cnab240Campos::ValorPagamentoJ, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(168, 182, Centavos(d.Valores.Nominal(), 15), "quantidade de moeda")
        .Campo(183, 202, Ref(l), "seu número")
        .Campo(203, 230, FinalJ(d), "nosso número")
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

// SegmentoA writes the payee itself. Arriving here means that the shared segment A was used for
// Santander, and throwing prevents a record in the wrong layout.
void TDialetoSantanderCnab240::FavorecidoA(const TDetalheCnab240&, TRegistroCnab240&) const
{
    throw Exception(QStringLiteral("O segmento A do leiaute Santander CNAB 240 tem registro próprio."));
}

// The row's own date, as SegmentoA and SegmentoJ write it; segments I, N and O take the date of
// the context.
QDate TDialetoSantanderCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_PAGAMENTO_SEM_FORMATO"_col); }
QString TDialetoSantanderCnab240::IspbA(const TDetalheCnab240&) const { return Zeros(15); }
// Forty characters of the note and 12 blanks make the 52 that SegmentoA writes at 178-229; the two
// should stay alike.
QString TDialetoSantanderCnab240::ComplementoA(const TDetalheCnab240& d) const { return B(Corta(d.Linha.Texto("OBSERVACAO_PAGFOR"_col), 40), 40) + Brancos(12); }
// Santander's segment B has no PIX form here: the key type is blank, the payee's address is given
// and InformacaoPixB answers false.
QString TDialetoSantanderCnab240::TipoChaveB(const TDetalheCnab240&) const { return Brancos(3); }
QString TDialetoSantanderCnab240::EnderecoB(const TDetalheCnab240& d) const { return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"_col), 30); }
bool TDialetoSantanderCnab240::InformacaoPixB(const TDetalheCnab240&) const { return false; }

// The pieces add up to 113 characters, positions 128-240 of segment B: 8 of date, five amounts of
// 15, 4 of time and 30 more to the end. They are joined without position checks, so one piece with
// another width would shift those after it.
QString TDialetoSantanderCnab240::FinalB(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    return Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)) + Centavos(d.Valores.Nominal(), 15) + Centavos(l.Valor("ABATIMENTO"_col), 15)
         + Centavos(l.Valor("DESCONTO"_col), 15) + Centavos(l.Valor("VALOR_MORA"_col), 15) + Centavos(l.Valor("MULTA"_col), 15)
         + d.Contexto.Agora.toString(QStringLiteral("HHmm")) + Brancos(11) + QStringLiteral("0183") + QStringLiteral("0") + Brancos(10);
}

// Padded to the 44 positions of the barcode field; Inconsistencias reports a longer code before it
// gets here.
QString TDialetoSantanderCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const { return Z(d.Linha.Texto("CODIGO_BARRA_BOLETO"_col), 44); }
QDate TDialetoSantanderCnab240::VencimentoJ(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_VENCIMENTO_SEM_FORMATO"_col); }
// Agrees with SegmentoJ, which leaves the fields of interest and fine at zero.
Currency TDialetoSantanderCnab240::AcrescimosJ(const TDetalheCnab240&) const { return Currency(); }
// Twenty characters of company code and 8 blanks fill positions 203-230, although SegmentoJ labels
// that field as the bank's number.
QString TDialetoSantanderCnab240::FinalJ(const TDetalheCnab240& d) const { return EmpresaBanco(*d.Contexto.Parametro) + Brancos(8); }
QString TDialetoSantanderCnab240::ControleJ52(const TDetalheCnab240&, bool) const { return QStringLiteral(" 00"); }
QString TDialetoSantanderCnab240::PixJ52(const TDetalheCnab240&) const { return Brancos(109); }

// Covers positions 18-230 without a gap. The amount lies at 108-122, between the payment date and
// the reference, through the constant that Leiaute hands to the check of the file.
void TDialetoSantanderCnab240::CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    r.Campo(18, 61, Z(l.Texto("CODIGO_BARRA_BOLETO"_col), 44), "código de barras")
        .Campo(62, 91, Nome(l.Texto("NOME_CONTRIBUINTE"_col), 30), "concessionária")
        .Campo(92, 99, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento")
        .Campo(100, 107, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(CamposSantander::ValorPagamentoO, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(123, 142, Ref(l), "seu número")
        .Campo(143, 162, EmpresaBanco(*d.Contexto.Parametro), "código da empresa")
        .Campo(163, 230, Brancos(68));
}

// Positions 18-132 are common to the taxes; each branch then writes its code at 133-134 and must
// fill the record up to 230. The modality is tested only in the branches, so an unknown one throws
// after the common part was set.
void TDialetoSantanderCnab240::CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    const Currency valor = d.Valores.Valor;
    // Keeps only the digits, so that typed punctuation takes up no positions: "123.456" with a
    // width of 12 becomes 000000123456.
    auto numero = [&](const TColunaLinha& coluna, int n) { return Z(SemAcentos(Digitos(l.Texto(coluna))), n); };
    // The amount is at 96-110 for every tax, which lets Leiaute name a single field for segment N,
    // with no need to know the tax form.
    r.Campo(18, 37, Ref(l), "seu número")
        .Campo(38, 57, EmpresaBanco(*d.Contexto.Parametro), "código da empresa")
        .Campo(58, 87, Nome(l.Texto("NOME_CONTRIBUINTE"_col), 30), "contribuinte")
        .Campo(88, 95, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(CamposSantander::ValorPagamentoN, Centavos(valor, 15), "valor do pagamento")
        .Campo(111, 116, B(Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"_col), 6), 6), "código da receita");
    const QString tipo = m == u"17" ? Z(Digitos(l.Texto("TIPO_CONTRIBUINTE"_col)), 2) : Z(l.Texto("TIPO_CONTRIBUINTE"_col), 2);
    r.Campo(117, 118, tipo, "tipo de inscrição do contribuinte")
        .Campo(119, 132, Z(Digitos(l.Texto("ID_CONTRIBUINTE"_col)), 14), "inscrição do contribuinte");
    if (m == u"17") {
        // This form has no fields for interest and fine: the additions go as a whole at 156-170,
        // so 10.00 is written there as 000000000001000.
        r.Campo(133, 134, QStringLiteral("17"), "código do tributo")
            .Campo(135, 140, Z(l.Texto("EXERCICIO"_col), 6), "competência")
            .Campo(141, 155, Centavos(valor, 15), "valor do tributo")
            .Campo(156, 170, Centavos(d.Valores.Acrescimos, 15), "outras entidades")
            .Campo(171, 185, Zeros(15), "atualização monetária")
            .Campo(186, 230, Brancos(45));
    } else if (m == u"16") {
        // 135-142: the period of assessment, as FEBRABAN's DARF and the other writers have it; the
        // payment date there would file the tax against the day it is paid.
        r.Campo(133, 134, QStringLiteral("16"), "código do tributo")
            .Campo(135, 142, Z(l.Texto("EXERCICIO"_col), 8), "período de apuração")
            .Campo(143, 159, Z(l.Texto("NUMERO_REFERENCIA_TRIBUTO"_col), 17), "número de referência")
            .Campo(160, 174, Centavos(valor, 15), "valor principal")
            .Campo(175, 189, Zeros(15), "multa")
            .Campo(190, 204, Centavos(d.Valores.Acrescimos, 15), "juros e encargos")
            .Campo(205, 212, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento")
            .Campo(213, 230, Brancos(18));
    } else if (m == u"18") {
        const Currency receita = l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col);
        // A job never sends it without revenue (MensagemDarfSimplesSemReceita refuses it, as every
        // writer does, instead of the 0 % this layout once sent); a record built apart gets 0.
        const qint64 percentual = receita.IsZero() ? 0 : PercentualReceita(d.Valores.Nominal(), receita);
        // Unlike modality 16, which sends its additions in one sum, fine and interest are written
        // apart here, each from its own column.
        r.Campo(133, 134, QStringLiteral("18"), "código do tributo")
            .Campo(135, 142, Z(l.Texto("EXERCICIO"_col), 8), "período de apuração")  // as DARF's, not the payment date
            .Campo(143, 157, Centavos(receita, 15), "receita bruta acumulada")
            .Campo(158, 164, Z(QString::number(percentual), 7), "percentual sobre a receita")
            .Campo(165, 179, Centavos(valor, 15), "valor principal")
            .Campo(180, 194, Centavos(l.Valor("MULTA"_col), 15), "multa")
            .Campo(195, 209, Centavos(l.Valor("VALOR_MORA"_col), 15), "juros e encargos")
            .Campo(210, 230, Brancos(21));
    } else if (m == u"22" || m == u"23" || m == u"24") {
        // The modality is itself the tax code. Interest and fine have 14 digits, one fewer than
        // the other amounts, and so end at 229 with a blank after them.
        r.Campo(133, 134, m, "código do tributo")
            .Campo(135, 142, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento")
            .Campo(143, 154, numero("INSCRICAO_ESTADUAL_TRIBUTO"_col, 12), "inscrição estadual")
            .Campo(155, 167, numero("CODIGO_DIVIDA_ATIVA"_col, 13), "dívida ativa")
            .Campo(168, 173, Z(l.Texto("EXERCICIO"_col), 6), "período de referência")
            .Campo(174, 186, numero("NUMERO_PARCELA_NOTIFICACAO"_col, 13), "parcela ou notificação")
            .Campo(187, 201, Centavos(valor, 15), "valor da receita")
            .Campo(202, 215, Centavos(l.Valor("VALOR_MORA"_col), 14), "juros")
            .Campo(216, 229, Centavos(l.Valor("MULTA"_col), 14), "multa")
            .Campo(230, 230, Brancos(1));
    } else if (m == u"25" || m == u"26" || m == u"27") {
        // The three taxes share positions 135-161. At 162 only modality 25 takes the option from
        // the row, its first character; the other two send a fixed 5.
        r.Campo(133, 134, Z(Digitos(m), 2), "código do tributo")
            .Campo(135, 138, Z(l.Texto("EXERCICIO"_col), 4), "exercício")
            .Campo(139, 147, numero("RENAVAM"_col, 9), "RENAVAM")
            .Campo(148, 149, B(Corta(l.Texto("UNIDADE_FEDERATIVA"_col), 2), 2), "UF")
            .Campo(150, 154, numero("CODIGO_MUNICIPIO"_col, 5), "município")
            .Campo(155, 161, numero("PLACA"_col, 7), "placa")
            .Campo(162, 162, m == u"25" ? B(Corta(l.Texto("NUMERO_PARCELA_NOTIFICACAO"_col), 1), 1) : QStringLiteral("5"), "opção de pagamento");
        // Modality 26 has one more field at 163, which moves the new RENAVAM from 163-174 to
        // 164-175. The blanks shrink from 56 to 55, so both forms end at 230.
        if (m == u"26")
            r.Campo(163, 163, QStringLiteral("1"), "opção de retirada")
                .Campo(164, 175, numero("NOVO_RENAVAM"_col, 12), "novo RENAVAM")
                .Campo(176, 230, Brancos(55));
        else
            r.Campo(163, 174, numero("NOVO_RENAVAM"_col, 12), "novo RENAVAM").Campo(175, 230, Brancos(56));
    } else {
        // Reached when a code is added to kTributos without a branch above, or when the method is
        // called for a modality that is no tax.
        throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute Santander CNAB 240.").arg(m));
    }
}

TLeiauteArquivoRemessa TDialetoSantanderCnab240::Leiaute()
{
    TLeiauteArquivoRemessa l = LeiauteCnab240(33);
    // The check of the finished file expects bank 33 in the header, the number HeaderArquivo
    // writes at positions 1-3, and otherwise shows the message set below.
    l.Header.Confere = true;
    l.Header.CampoBanco = Cnab240Campos::Banco;
    l.Header.CodigoBanco = 33;
    l.Header.HeaderLote = true;
    l.Header.Mensagem = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
    l.Trailer.Confere = true;
    l.ContagemTitulos = TLeiauteArquivoRemessa::TContagemTitulos::ArquivoMenosLote;
    // Only the segments whose amount has a Santander position are named. A and J write theirs
    // through the common Cnab240Campos constants. Writer and check use the same constants, so a
    // field that is moved there moves for both.
    l.Lotes.ValorPorSegmento = {{QStringLiteral("I"), CamposSantander::ValorCreditoI},
                                {QStringLiteral("N"), CamposSantander::ValorPagamentoN},
                                {QStringLiteral("O"), CamposSantander::ValorPagamentoO}};
    return l;
}
