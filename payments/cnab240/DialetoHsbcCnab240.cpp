/*
 * Writes the payment file of bank 399, whose layout versions and density are fixed in the code
 * instead of being read from the bank register. A row of modality 30 or 31 becomes one segment J;
 * any other becomes A and B, with a D after them for modality 34. A, D and J are built here field
 * by field, while B comes from the shared builder, which is handed this object for its variable
 * parts. The amounts come from Valores and are summed in the batch trailer; Leiaute then tells the
 * read-back check where those same amounts and the total stand. The object keeps no data between
 * calls.
 */
#include "payments/cnab240/DialetoHsbcCnab240.h"

#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

using namespace Cnab240;

namespace {

// This one test decides the service code of the batch header, the form of the batch trailer, the
// choice between J and A with B, and several checks of Inconsistencias. They have to agree, so a
// new boleto code belongs here.
bool Boleto(const QString& m) { return m == QLatin1String("30") || m == QLatin1String("31"); }

// Gives the fourteen characters that fit 19-32 in the headers and 40-53 in segment D.
QString Cnpj(const TLinhaRemessa& l, const TColunaLinha& coluna) { return FormataNumero14(l.Texto(coluna)); }

// Positions 18-102 of both headers: the company by its CNPJ and its identification at the bank.
void EmpresaHsbc(TRegistroCnab240& r, const TLinhaRemessa& p)
{
    // The account comes from columns of HSBC's own, not from the general account columns. The
    // account digit may be a letter: it is cut to one character and put in capitals, so "x" goes
    // as "X". Both headers call this, so a change moves them together.
    r.Campo(18, 18, QStringLiteral("2"), "tipo de inscrição da empresa")
        .Campo(19, 32, Cnpj(p, "CNPJ_EMPRESA"_col), "CNPJ da empresa")
        .Campo(33, 38, Z(p.Texto("IDENTIFICACAO_EMPRESA"_col), 6), "identificação da empresa no banco")
        .Campo(39, 52, Brancos(14))
        .Campo(53, 57, Z(p.Texto("CODIGO_AGENCIA"_col), 5), "agência")
        .Campo(58, 58, Brancos(1))
        .Campo(59, 70, Z(p.Texto("NUMERO_CONTA_HSBC"_col), 12), "conta")
        .Campo(71, 71, B(Maiusculas(Corta(p.Texto("DIGITO_CONTA_HSBC"_col), 1)), 1), "dígito da conta")
        .Campo(72, 72, Brancos(1))
        .Campo(73, 102, Nome(p.Texto("RAZAO_SOCIAL_EMPRESA"_col), 30), "nome da empresa");
}

}  // namespace

QString TDialetoHsbcCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    // Batch 0000 and record type 0 mark the file header. EmpresaHsbc then continues at 18 without
    // a gap.
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Campo(9, 17, Brancos(9));
    EmpresaHsbc(r, p);
    BancoGeracaoArquivo(r, Nome(p.Texto("BANCO"_col), 30), ctx);
    // Version and density are constants, so Inconsistencias has no need to ask for them in the
    // bank register. The fields up to 177 leave 63 blanks to reach 240.
    r.Campo(158, 163, Z(ctx.Pagamento->Texto("NUMERO_PAGAMENTO"), 6), "número sequencial do arquivo")
        .Campo(164, 166, QStringLiteral("020"), "versão do leiaute")
        .Campo(167, 171, QStringLiteral("01600"), "densidade")
        .Campo(172, 174, QStringLiteral("CPG"), "aplicação")
        .Campo(175, 177, QStringLiteral("Y2K"), "ano com quatro dígitos")
        .Campo(178, 240, Brancos(63));
    return r.Texto();
}

QString TDialetoHsbcCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    // Boleto batches go with service "01" whatever their purpose; the other batches write the
    // purpose itself.
    const QString servico = Boleto(lote.Modalidade) ? QStringLiteral("01") : Z(lote.Finalidade, 2);
    TRegistroCnab240 r = IniciaHeaderLote(*this, lote, servico, QStringLiteral("020"));
    EmpresaHsbc(r, p);
    EnderecoEmpresaLote(r, p, Brancos(5));
    r.Campo(223, 223, QStringLiteral("N"), "comprovante")
        .Campo(224, 240, Brancos(17));
    return r.Texto();
}

QString TDialetoHsbcCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& totais) const
{
    // The shared start fills the record up to 23 and receives the record count of the batch.
    TRegistroCnab240 r = IniciaTrailerLote(*this, lote, totais.Registros);
    // The total takes the 15 positions left between 26 and 42. TotalLoteHsbc returns the same
    // constant to the read-back check.
    r.Campo(24, 26, Brancos(3))
        .Campo(CamposHsbc::TotalLote, Centavos(totais.Total, 15), "somatória dos valores");
    // Both forms fill the 199 positions from 42 to 240: 1 + 15 + 183 for boletos, one run of
    // blanks for the others.
    if (Boleto(lote.Modalidade))
        r.Campo(42, 42, Brancos(1)).Campo(43, 57, Zeros(15), "quantidade de moedas").Campo(58, 240, Brancos(183));
    else
        r.Campo(42, 240, Brancos(199));
    return r.Texto();
}

QString TDialetoHsbcCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    TRegistroCnab240 r = IniciaTrailerArquivo(*this, quantidadeLotes, quantidadeRegistros);
    // From 30 to 240 there are 211 positions, which completes the record begun by the shared
    // helper.
    r.Campo(30, 240, Brancos(211));
    return r.Texto();
}

// The batch is ignored: the filter text is the same for each one and compares both purpose and
// modality.
QStringList TDialetoHsbcCnab240::FiltroArquivo(const TLoteCnab240&) const { return FiltroFinalidadeModalidade(); }

// Every modality but the boletos goes as a credit in A and B.
bool TDialetoHsbcCnab240::ModalidadeAceita(const QString& m) const { return !m.isEmpty(); }

TValoresLinha TDialetoHsbcCnab240::Valores(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    // The default rule is used unchanged. It is const, so sharing it between rows cannot carry
    // anything from one row to the next.
    static const TRegraValoresTitulo regra;  // made once, not for every row: it holds a list
    return ValoresComRegra(ctx, l, regra);
}

void TDialetoHsbcCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                                        const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    // Each record of a row takes the next number of the batch, as its trailer counts them.
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    // The return keeps a boleto from also getting A and B, which would pay it a second time.
    if (Boleto(lote.Modalidade)) {
        saida.Grava(SegmentoJ(detalhe()));
        return;
    }
    saida.Grava(SegmentoA(detalhe()));
    // The qualified name marks the shared builder; the unqualified A, D and J are methods of this
    // class. B takes its variable parts from TipoChaveB, EnderecoB, InformacaoPixB and FinalB
    // below.
    saida.Grava(Cnab240::SegmentoB(*this, detalhe()));
    // A row of modality 34 thus writes three records, A, B and D, of which A alone carries an
    // amount for the batch total.
    if (lote.Modalidade == QLatin1String("34"))
        saida.Grava(SegmentoD(detalhe()));
}

// Gathers all the messages that apply to the row; an empty list means that none did.
QStringList TDialetoHsbcCnab240::Inconsistencias(const TContextoCnab240&, const TLinhaRemessa& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    const QString banco = l.Aparado("CODIGO_BANCO_FORNECEDOR"_col);
    // Compared as a number, so leading zeros in the code do not matter. It tells whether the
    // payee's account is at HSBC itself.
    const bool hsbc = !banco.isEmpty() && banco.toInt() == 399;
    const bool semAgencia = l.Aparado("CODIGO_AGENCIA_FORNECEDOR"_col).isEmpty();
    // True as soon as one of agency, account or account digit is missing, so it includes the case
    // of semAgencia.
    const bool contaIncompleta = semAgencia || l.Aparado("CONTA_CORRENTE"_col).isEmpty() || l.Aparado("DIGITO_CONTA_CORRENTE"_col).isEmpty();
    const QString verifiqueConta = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    if (m.isEmpty())
        e << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if (QStringList({"01", "02", "03", "05", "07", "30", "31", "34"}).contains(m) && banco.isEmpty())
        e << QStringLiteral("Código banco fornecedor incorreto!");
    // For 01 and for boletos the account is asked for only when the payee's bank is 399. A boleto
    // of another bank without an account passes this test.
    if ((m == "01" || Boleto(m)) && hsbc && contaIncompleta)
        e << verifiqueConta;
    // Modality 02 needs the agency but no account: FavorecidoA fills the account with zeros.
    if (m == "02" && semAgencia)
        e << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    // Unlike 01, modality 03 needs the complete account at any bank.
    if (m == "03" && contaIncompleta)
        e << verifiqueConta;
    if (Boleto(m) && hsbc && l.Aparado("CARTEIRA"_col).isEmpty())
        e << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!");
    // The test the message names: a boleto of modality 31 of HSBC itself, outside purpose 50.
    if (m == "31" && hsbc && l.Aparado("FINALIDADE_DOC"_col).toInt() != 50 && l.Aparado("NOSSO_NUMERO"_col).isEmpty())
        e << QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    // A row without a service type would fall outside every batch of the file.
    if (l.Aparado("FINALIDADE_DOC"_col).isEmpty())
        e << QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
    return e;
}

// HSBC's own codes: 05 and 07 carry no agency (07 no account either), 34 is the INSS of segment D.
TFamiliaModalidade TDialetoHsbcCnab240::Familia(const QString& m) const
{
    // These codes are tested before the base class is asked, because their meaning here is this
    // bank's own; 05 and 07 are the ones for which FavorecidoA writes no agency.
    if (m == u"05" || m == u"07")
        return TFamiliaModalidade::Ordem;
    if (m == u"34")
        return TFamiliaModalidade::Tributo;
    // Modalities without a special meaning here keep the family of the common table.
    return TDialetoCnab240::Familia(m);
}

QString TDialetoHsbcCnab240::SegmentoA(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'A', QStringLiteral("A"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento");
    // Has to fill 18-43 completely, since the next field begins at 44.
    FavorecidoA(d, r);
    r.Campo(44, 73, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"_col), 30), "favorecido")
        .Campo(74, 93, SeuNumero(d), "seu número")
        .Campo(94, 101, Data(DataPagamentoA(d)), "data do pagamento")
        .Campo(102, 104, MoedaA(), "moeda")
        .Campo(105, 121, IspbA(d))
        // 122-134: the amount the bank pays, VALOR_BRUTO, which the batch total and the payment's
        // total add up. The layout table's VALOR_BRUTO less the additions would credit the payee
        // short by the fine and interest the payable owes (1,500.00 with 12.50 of additions would
        // pay 1,487.50); segment D splits the amount into its principal and the additions.
        .Campo(CamposHsbc::ValorPagamentoA, Centavos(d.Valores.Valor, 13), "valor do pagamento")
        .Campo(135, 135, QStringLiteral("N"), "comprovante")
        .Campo(136, 229, ComplementoA(d), "informações complementares")
        .Campo(230, 230, QStringLiteral("0"), "aviso")
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString TDialetoHsbcCnab240::SegmentoD(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    // The INSS form: its principal (the amount paid less the additions) and the additions.
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'D', QStringLiteral("D"));
    // The two amounts add up to what segment A pays. With 800.00 paid and 20.00 of additions,
    // 64-78 holds 780.00 and 94-108 holds 20.00. The period is the month and year of the due date,
    // so a title due in March 2031 gives "032031".
    r.Campo(15, 39, Brancos(25))
        .Campo(40, 53, Cnpj(l, "CNPJ_FAVORECIDO"_col), "contribuinte")
        .Campo(54, 57, Z(l.Texto("CODIGO_PARAMETRO_PAG_INSS"_col), 4), "código de pagamento do INSS")
        .Campo(58, 63, l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col).toString(QStringLiteral("MMyyyy")), "competência")
        .Campo(64, 78, Centavos(d.Valores.Valor - d.Valores.Acrescimos, 15), "valor do INSS")
        .Campo(79, 93, Zeros(15), "outras entidades")
        .Campo(94, 108, Centavos(d.Valores.Acrescimos, 15), "atualização monetária")
        .Campo(109, 240, Brancos(132));
    return r.Texto();
}

QString TDialetoHsbcCnab240::SegmentoJ(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    const TValoresLinha& v = d.Valores;
    // Deductions take precedence in the record. With deductions of 10.00 and additions of 4.00,
    // 117-129 holds 10.00 and 132-144 holds zeros; the additions are written only when there is no
    // deduction.
    const bool comDeducoes = v.Deducoes > Currency();
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'J', QStringLiteral("J"));
    // Amounts here have 13 digits, each after two blank positions. Dropping one of those pairs
    // would shift the fields behind it.
    r.Campo(15, 17, QStringLiteral("000"), "movimento")
        .Campo(Cnab240Campos::CodigoBarrasJ, CodigoBarrasJ(d), "código de barras")
        .Campo(62, 91, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"_col), 30), "cedente")
        .Campo(92, 99, Data(VencimentoJ(d)), "vencimento")
        .Campo(100, 101, Brancos(2))
        .Campo(102, 114, Centavos(v.Nominal(), 13), "valor nominal")
        .Campo(115, 116, Brancos(2))
        .Campo(117, 129, comDeducoes ? Centavos(v.Deducoes, 13) : Zeros(13), "descontos e abatimentos")
        .Campo(130, 131, Brancos(2))
        .Campo(132, 144, !comDeducoes && v.Acrescimos > Currency() ? Centavos(AcrescimosJ(d), 13) : Zeros(13), "mora e multa")
        .Campo(145, 152, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(153, 154, Brancos(2))
        // 155-167: the amount paid, VALOR_BRUTO, as in segment A: the document value the layout
        // table names would pay a late boleto without its charges and a boleto without document
        // value as nothing. 102-114 holds the nominal value the amount is made of.
        .Campo(CamposHsbc::ValorPagamentoJ, Centavos(v.Valor, 13), "valor do pagamento")
        .Campo(168, 169, Brancos(2))
        .Campo(170, 182, Zeros(13), "quantidade de moeda")
        .Campo(183, 202, Nome(l.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col), 20), "seu número")
        .Campo(203, 240, FinalJ(d));
    return r.Texto();
}

QString TDialetoHsbcCnab240::SeuNumero(const TDetalheCnab240& d) const
{
    // Sixteen characters for the number and four blanks make up the 20 positions of 74-93.
    return B(d.Linha.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col).trimmed(), 16) + Brancos(4);
}

void TDialetoHsbcCnab240::FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    // The starting values come from the row's HSBC account columns; the modalities below replace
    // them.
    QString conta = Z(l.Texto("CONTA_CORRENTE_HSBC"_col), 12);
    QString digito = B(l.Aparado("DIGITO_CONTA_CORRENTE_HSBC"_col).left(1), 1);
    // 02 and 34 name no account, so number and digit go as zeros. 02 still keeps its agency, while
    // 34 loses that as well.
    if (m == "02" || m == "34") {
        conta = Zeros(12);
        digito = QStringLiteral("0");
    } else if (m == "07") {
        // The fill is twelve ones, not zeros: a row of modality 07 has 00000 at 24-28,
        // 111111111111 at 30-41 and 1 at 42.
        conta = QString(12, u'1');
        digito = QStringLiteral("1");
    }
    // 05 drops the agency but keeps the account taken from the row.
    const bool semAgencia = m == "05" || m == "07" || m == "34";
    // The clearing code is treated as text, cut to three characters, in capitals and without
    // accents, whereas bank and agency are written as numbers.
    r.Campo(18, 20, SemAcentos(B(Maiusculas(Corta(l.Texto("CODIGO_COMPENSACAO"_col), 3)), 3)), "câmara de compensação")
        .Campo(21, 23, Z(l.Texto("CODIGO_BANCO_FORNECEDOR"_col), 3), "banco do favorecido")
        .Campo(24, 28, semAgencia ? Zeros(5) : Z(l.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), 5), "agência do favorecido")
        .Campo(29, 29, Brancos(1))
        .Campo(30, 41, conta, "conta do favorecido")
        .Campo(42, 42, digito, "dígito da conta")
        .Campo(43, 43, Brancos(1));
}

// The date the bank is to pay: the payment's, not the title's due date, which may lie before
// the file's date and would have the credit refused or paid on a date nobody chose.
QDate TDialetoHsbcCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Contexto.DataPagamento; }
// Seventeen blanks fill 105-121 of segment A, up to the amount.
QString TDialetoHsbcCnab240::IspbA(const TDetalheCnab240&) const { return Brancos(17); }
// Exactly the 94 positions of 136-229 in segment A.
QString TDialetoHsbcCnab240::ComplementoA(const TDetalheCnab240&) const { return Brancos(94); }
QString TDialetoHsbcCnab240::TipoChaveB(const TDetalheCnab240&) const { return Brancos(3); }
QString TDialetoHsbcCnab240::EnderecoB(const TDetalheCnab240& d) const { return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"_col), 30); }
bool TDialetoHsbcCnab240::InformacaoPixB(const TDetalheCnab240&) const { return false; }
// The end of segment B carries nothing for this bank, but its 113 positions must still be filled.
QString TDialetoHsbcCnab240::FinalB(const TDetalheCnab240&) const { return Brancos(113); }

QString TDialetoHsbcCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    // Check digit, due date factor and document value are handed over from the row. The value is
    // the document's own, not the amount paid that SegmentoJ writes at 155-167.
    return CodigoBarrasBoleto(l, l.Aparado("DIGITO_CODIGO_BARRA"_col), l.Texto("FATOR_VENCIMENTO"_col), l.Valor("VALOR_DOCUMENTO"_col));
}

// The title's due date. The day of payment goes apart in J, at 145-152.
QDate TDialetoHsbcCnab240::VencimentoJ(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_VENCIMENTO_SEM_FORMATO"_col); }
// SegmentoJ asks for this only when the row has additions and no deductions.
Currency TDialetoHsbcCnab240::AcrescimosJ(const TDetalheCnab240& d) const { return d.Valores.Acrescimos; }
// 22 + 1 + 15 makes the 38 positions of 203-240, which puts the "N" at 225.
QString TDialetoHsbcCnab240::FinalJ(const TDetalheCnab240&) const { return Brancos(22) + QStringLiteral("N") + Brancos(15); }
// No J-52 in this layout.
QString TDialetoHsbcCnab240::ControleJ52(const TDetalheCnab240&, bool) const { return QStringLiteral("000"); }
QString TDialetoHsbcCnab240::PixJ52(const TDetalheCnab240&) const { return Brancos(109); }

// Finds the amount of a record by its segment letter, for comparing the details with the batch
// total. The modality is not needed, since A and J are distinct letters.
TCampoArquivo TDialetoHsbcCnab240::ValorDetalhe(const QString& registro, const QString&)
{
    const QString segmento = Cnab240Campos::Segmento.Em(registro);
    if (segmento == u"A")
        return CamposHsbc::ValorPagamentoA;
    if (segmento == u"J")
        return CamposHsbc::ValorPagamentoJ;
    // B and D repeat their A's payment; they add nothing to the batch.
    return TCampoArquivo{};
}

// One place serves all batches, because TrailerLote writes the total before it separates boletos
// from the rest.
TCampoArquivo TDialetoHsbcCnab240::TotalLoteHsbc(const QString&) { return CamposHsbc::TotalLote; }

TLeiauteArquivoRemessa TDialetoHsbcCnab240::Leiaute()
{
    TLeiauteArquivoRemessa l = LeiauteCnab240(399);
    // Both functions are static, as the layout description holds them without any dialect object.
    // They return the constants the writers use, so a field that is moved is also read at its new
    // place.
    l.Lotes.ValorDetalhe = ValorDetalhe;
    l.Lotes.TotalLote = TotalLoteHsbc;
    return l;
}
