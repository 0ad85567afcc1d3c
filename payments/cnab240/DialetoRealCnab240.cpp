/*
 * Adapts Banco do Brasil's CNAB 240 dialect to Banco Real, replacing only what differs. For a row,
 * Inconsistencias lists what would stop it, Valores works out its amounts, and GravaDetalhes
 * chooses the segments by the batch's modality and hands them to the output. The shared segment
 * builders receive the dialect itself, so that overrides such as FavorecidoA, FinalB and FinalJ
 * supply the fields that vary. Leiaute tells the check of the finished file where the amounts of
 * segments O and N stand.
 */
#include "payments/cnab240/DialetoRealCnab240.h"

#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

using namespace Cnab240;

// The two ranges leave out 20 and 21. Text that is no number gives 0 in toInt and so is no tax.
// IPTU (19) stays in although it cannot be written: left out, GravaDetalhes would send it down its
// last branch, as a credit in A and B.
bool TDialetoRealCnab240::Tributo(const QString& m)
{
    const int n = m.toInt();
    return (n >= 16 && n <= 19) || (n >= 22 && n <= 27);
}

// Four digits of agency, seven of account and the suffix make 13 characters: agency 123 and
// account 4567 give 01230004567PG.
QString TDialetoRealCnab240::Convenio(const TLinhaRemessa& p) const
{
    return Z(p.Texto("CODIGO_AGENCIA"_col), 4) + Z(p.Texto("NUMERO_CONTA"_col), 7) + QStringLiteral("PG");
}

QString TDialetoRealCnab240::FinalHeaderArquivo() const { return Brancos(69); }

// Modality 11 and the ranges 16-20 and 22-27 take 010. Whatever is left takes 030, including text
// that is no number, which toInt turns into 0.
QString TDialetoRealCnab240::VersaoLote(const QString& m) const
{
    const int n = m.toInt();
    return (n == 11 || (n >= 16 && n <= 20) || (n >= 22 && n <= 27)) ? QStringLiteral("010") : QStringLiteral("030");
}

// Batches are told apart by service type and modality, the two columns that Inconsistencias
// requires to be filled in.
QStringList TDialetoRealCnab240::FiltroArquivo(const TLoteCnab240&) const { return FiltroFinalidadeModalidade(); }

// Every modality that is no boleto, bill or tax goes as a credit in A and B.
bool TDialetoRealCnab240::ModalidadeAceita(const QString& m) const { return !m.isEmpty(); }

TValoresLinha TDialetoRealCnab240::Valores(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    static const TRegraValoresTitulo regra;  // made once, not for every row: it holds a list
    return ValoresComRegra(ctx, l, regra);
}

void TDialetoRealCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                                        const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    // Built anew for each segment, because Sequencia() is read at the moment of the call: the
    // second segment of a row must carry the number that holds after the first was written.
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    if (m == "30" || m == "31") {
        saida.Grava(SegmentoJ(*this, detalhe(), false));
    } else if (m == "11") {
        saida.Grava(SegmentoO(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoO(detalhe(), r); }));
        // A bill that pays FGTS takes two records, the O and then its W; any other value in the
        // column leaves the O alone.
        if (linha.Inteiro("PAGAMENTO_FGTS"_col) == 1)
            saida.Grava(SegmentoW(*this, detalhe()));
    } else if (Tributo(m)) {
        saida.Grava(SegmentoN(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoN(detalhe(), r); }));
    } else {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
    }
}

// Gathers the problems instead of stopping at the first, so one pass shows the user all that has
// to be corrected. An empty list means that nothing was found.
QStringList TDialetoRealCnab240::Inconsistencias(const TContextoCnab240&, const TLinhaRemessa& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO"_col);
    if (m.isEmpty())
        e << QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    // A row without a service type would fall outside every batch of the file.
    if (l.Aparado("FINALIDADE_DOC"_col).isEmpty())
        e << QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
    // The bank's IPTU record is not known: a segment N without it would be refused by the bank.
    if (m == "19")
        e << QStringLiteral("O IPTU do título %1 (item %2) não pode ser enviado no leiaute Banco Real CNAB 240: "
                            "o registro do IPTU (segmento N) não é conhecido. Pague-o por código de barras (modalidade 11)!")
                 .arg(l.Aparado("NUMERO_TITULO"_col), l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col));
    return e;
}

void TDialetoRealCnab240::FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    r.Campo(18, 20, Z(l.Texto("CODIGO_COMPENSACAO"_col), 3), "câmara de compensação");
    ContaFavorecidoA(r, l);
}

// The date the bank is to pay: the payment's, not the title's due date, which may lie before
// the file's date and would have the credit refused or paid on a date nobody chose.
QDate TDialetoRealCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Contexto.DataPagamento; }

// The pieces add up to 113 characters, positions 128-240 of segment B. Due date and nominal value
// go as zeros; then come rebate, deductions, interest and fine. Nothing marks the fields inside
// the string, so a piece with another width would shift all that follow.
QString TDialetoRealCnab240::FinalB(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    return Zeros(8) + Zeros(15) + Centavos(l.Valor("ABATIMENTO"_col), 15) + Centavos(d.Valores.Deducoes, 15)
         + Centavos(l.Valor("VALOR_MORA"_col), 15) + Centavos(l.Valor("MULTA"_col), 15) + Brancos(15) + QStringLiteral("0") + Brancos(14);
}

// Fills the 28 characters of positions 203-230. Corta comes first so that no more than 20
// characters of the number reach the padding.
QString TDialetoRealCnab240::FinalJ(const TDetalheCnab240& d) const
{
    return B(Corta(d.Linha.Texto("NOSSO_NUMERO"_col), 20), 20) + Brancos(8);
}

// Writes positions 111-230 of segment N: a common part up to 134, then one branch per tax that
// must reach 230 without a gap.
void TDialetoRealCnab240::TributoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    // An amount of 110.00 with additions of 10.00 and no deductions gives a nominal value of
    // 100.00, written as 000000000010000.
    const Currency nominal = d.Valores.Nominal();
    auto numero = [&](const TColunaLinha& coluna, int n) { return Z(SemAcentos(Digitos(l.Texto(coluna))), n); };
    // Has to be tested on its own, since Tributo answers true for 19 and the next check would let
    // it through to the last branch.
    if (m == "19")
        throw Exception(QStringLiteral("O registro do IPTU (modalidade 19) não é conhecido no leiaute %1.").arg(NomeLeiaute()));
    if (!Tributo(m))
        throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute %2.").arg(m, NomeLeiaute()));
    r.Campo(111, 116, B(Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"_col), 6), 6), "código da receita")
        .Campo(117, 118, Z(l.Texto("TIPO_CONTRIBUINTE"_col), 2), "tipo de inscrição do contribuinte")
        .Campo(119, 132, Z(Digitos(l.Texto("ID_CONTRIBUINTE"_col)), 14), "inscrição do contribuinte")
        .Campo(133, 134, B(Corta(m, 2), 2), "código do tributo");
    if (m == "16") {
        r.Campo(135, 142, Z(l.Texto("EXERCICIO"_col), 8), "período de apuração")
            .Campo(143, 159, Z(l.Texto("NUMERO_REFERENCIA_TRIBUTO"_col), 17), "número de referência")
            .Campo(160, 174, Centavos(nominal, 15), "valor principal")
            .Campo(175, 189, Centavos(l.Valor("MULTA"_col), 15), "multa")
            .Campo(190, 204, Centavos(l.Valor("VALOR_MORA"_col), 15), "juros")
            .Campo(205, 212, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento")
            .Campo(213, 230, Brancos(18));
    } else if (m == "17") {
        // EXERCICIO is written with 6 digits here and for 22-24, 8 for 16 and 18, and 4 for 25-27,
        // so the column must hold the form its tax expects.
        r.Campo(135, 140, Z(l.Texto("EXERCICIO"_col), 6), "competência")
            .Campo(141, 155, Centavos(nominal, 15), "valor do tributo")
            .Campo(156, 170, Centavos(d.Valores.Acrescimos, 15), "outras entidades")
            .Campo(171, 185, Zeros(15), "atualização monetária")
            .Campo(186, 230, Brancos(45));
    } else if (m == "18") {
        const Currency receita = l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col);
        r.Campo(135, 142, Z(l.Texto("EXERCICIO"_col), 8), "período de apuração")
            .Campo(143, 157, Centavos(receita, 15), "receita bruta")
            .Campo(158, 164, Z(QString::number(PercentualReceita(nominal, receita)), 7), "percentual sobre a receita")
            .Campo(165, 179, Centavos(nominal, 15), "valor principal")
            .Campo(180, 194, Centavos(l.Valor("MULTA"_col), 15), "multa")
            .Campo(195, 209, Centavos(l.Valor("VALOR_MORA"_col), 15), "juros")
            .Campo(210, 230, Brancos(21));
    } else if (m == "22" || m == "23" || m == "24") {
        // Interest and fine have 14 digits in this branch, not 15 as in 16 and 18, which leaves
        // position 230 as a blank.
        r.Campo(135, 142, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento")
            .Campo(143, 154, numero("INSCRICAO_ESTADUAL_TRIBUTO"_col, 12), "inscrição estadual")
            .Campo(155, 167, numero("CODIGO_DIVIDA_ATIVA"_col, 13), "dívida ativa")
            .Campo(168, 173, Z(l.Texto("EXERCICIO"_col), 6), "período de referência")
            .Campo(174, 186, numero("NUMERO_PARCELA_NOTIFICACAO"_col, 13), "parcela ou notificação")
            .Campo(187, 201, Centavos(nominal, 15), "valor da receita")
            .Campo(202, 215, Centavos(l.Valor("VALOR_MORA"_col), 14), "juros")
            .Campo(216, 229, Centavos(l.Valor("MULTA"_col), 14), "multa")
            .Campo(230, 230, Brancos(1));
    } else {  // 25 IPVA, 26 licensing, 27 DPVAT
        // Reached without a test of its own: the Tributo check above leaves only 25, 26 and 27. No
        // amount is written in this branch.
        r.Campo(135, 138, Z(l.Texto("EXERCICIO"_col), 4), "exercício")
            .Campo(139, 147, numero("RENAVAM"_col, 9), "RENAVAM")
            .Campo(148, 149, B(Corta(l.Texto("UNIDADE_FEDERATIVA"_col), 2), 2), "UF")
            .Campo(150, 154, numero("CODIGO_MUNICIPIO"_col, 5), "município")
            .Campo(155, 161, numero("PLACA"_col, 7), "placa")
            .Campo(162, 162, B(Corta(l.Texto("NUMERO_PARCELA_NOTIFICACAO"_col), 1), 1), "opção de pagamento")
            .Campo(163, 163, m == "26" ? QStringLiteral("1") : Brancos(1), "licenciamento")
            .Campo(164, 230, Brancos(67));
    }
}

TLeiauteArquivoRemessa TDialetoRealCnab240::Leiaute()
{
    TLeiauteArquivoRemessa l = LeiauteCnab240(356);
    // The check of the file reads the amounts from these fields, so they must stay where segments
    // O and N write them.
    l.Lotes.ValorPorSegmento = {{QStringLiteral("O"), CamposBrasil::ValorPagamentoO},
                                {QStringLiteral("N"), CamposBrasil::ValorPagamentoN}};
    return l;
}
