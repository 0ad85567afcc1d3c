// The Bradesco Pag-For return: fixtures from the project's own Pag-For remittance of demo
// payment 1 (payables and a transfer) and from the layout table (tracking codes, refusals).
#include "RetornoTestSupport.h"

#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include <QLabel>
#include <QToolButton>

namespace {

// The order matters: Linhas joins the values of a row with | in the order of the names given, and
// the expected row in ColumnsOfTheLayoutTable is written in this order.
const QStringList kColunas = {"ID", "SITUACAO", "TIPO", "NUMERO_PAGAMENTO", "ID_TITULO_PAGAR_MODALIDADE", "CGC", "FORNECEDOR",
                              "CAMPO_TOTAL", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO",
                              "FORMA_PAGAMENTO", "IR1", "IR2"};

// The return's header: the remittance's, with the kind of return at 68 and a return's mark at 106.
QString cabecalho(const QString& remessa, const QString& tipo, const QString& marca = QStringLiteral("1"))
{
    // Altera takes one-based positions with both ends included and leaves the rest of the
    // remittance's header as it was sent.
    return Altera(remessa, {{68, 68, tipo}, {106, 106, marca}});
}

// Turns a detail that was sent into the bank's answer to it. The codes fill positions 279-288, ten
// characters padded with blanks, which is room for five codes of two characters: "00BW" gives 00
// and BW.
QString responde(const QString& detalhe, const QString& ocorrencias, const QString& dataPagamento = QString())
{
    std::vector<TCampo> campos = {{279, 288, B(10, ocorrencias)}};
    // Without a date the one the remittance wrote in 266-273 stays, and it is the date the review
    // then shows. To answer with no payment date a caller must pass the eight zeros, as the fourth
    // answer does.
    if (!dataPagamento.isEmpty())
        campos.push_back({266, 273, dataPagamento});
    return Altera(detalhe, campos);
}

// A detail of the layout table with the fields the return reads.
QString detalhe(const QString& numero, const QString& modalidade, const QString& ocorrencias,
                const QString& dataPagamento = QStringLiteral("20261218"))
{
    // Amounts are in cents with leading zeros: 12345 in 195-204 is read as 123.45 and 12000 in
    // 205-219 as 120.00. The tax number has 14 digits in a field of 15, so it comes back with a
    // zero in front.
    return Registro(500, {{1, 1, "1"}, {3, 17, Z(15, "11222333000181")}, {18, 47, B(30, "FORNECEDOR PAGFOR")},
                          {96, 98, "237"}, {99, 103, "01234"}, {104, 104, "5"}, {105, 117, Z(13, 6789)}, {118, 119, "0 "},
                          {120, 135, B(16, numero)}, {166, 173, "20261220"}, {195, 204, Z(10, 12345)}, {205, 219, Z(15, 12000)},
                          {250, 251, "01"}, {264, 265, modalidade}, {266, 273, dataPagamento}, {279, 288, B(10, ocorrencias)},
                          {416, 450, B(35, "NF 1234")}});
}

QStringList arquivo(const QString& tipo, const QStringList& detalhes)
{
    QStringList l = {CabecalhoPagfor(tipo, "1")};
    l += detalhes;
    l << Registro(500, {{1, 1, "9"}});
    return PagforContado(l);
}

// The bank's answer to the remittance of payment 1 (header, five payables, the transfer,
// trailer): paid, paid, refused, no outcome (no payment date), paid with two codes, the transfer
// paid; and the review rows it gives.
QStringList respostaPagamentoUm(const QStringList& remessa)
{
    // Reads remessa[0] to remessa[7], so callers must first make sure of eight lines. Every line
    // sent gets one line back, and the trailer is returned as it was.
    return {
        cabecalho(remessa[0], "2"),
        responde(remessa[1], "BW"),
        responde(remessa[2], "HF"),
        responde(remessa[3], "AB"),
        responde(remessa[4], "BW", "00000000"),
        responde(remessa[5], "00BW"),
        responde(remessa[6], "BW"),
        remessa[7],
    };
}
const QStringList kColunasPagamentoUm = {"ID", "SITUACAO", "TIPO", "NUMERO_PAGAMENTO", "ID_TITULO_PAGAR_MODALIDADE",
                                         "DATA_PAGAMENTO", "IR1", "IR2"};
// A row ends in | when IR2 is empty. Row 4 has the paid code BW but no situation, because its
// payment date is zeros; row 3 is refused and shows no date; row 6, the transfer, has kind T and
// no modality.
const QStringList kRevisaoPagamentoUm = {"1|OK|D|1|1|18/12/2026|BW|", "2|OK|D|2|2|18/12/2026|HF|", "3|REJEITADO|D|3|3||AB|",
                                         "4||D|4|4||BW|", "5|OK|D|5|5|18/12/2026|00|BW", "6|OK|T|6||18/12/2026|BW|"};

// Adds nothing to RetornoTest; it only gives these tests a suite name of their own.
class PagforRetornoTest : public RetornoTest {};

TEST_F(PagforRetornoTest, AnswersTheProjectsRemittanceOfPaymentOne)
{
    // The return is built from what the project's own generator writes now, so a change of the
    // remittance that the return's reader cannot follow fails here.
    const QStringList remessa = Remessa(1, GeraPagamentoEletronicoBradesco);
    ASSERT_EQ(remessa.size(), 8);  // header, five payables, the transfer, trailer
    const QStringList retorno = respostaPagamentoUm(remessa);
    // Disabled first, so that finding it enabled after the run shows that the processing did it.
    form->b_processa->setEnabled(false);
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, Grava(retorno)));
    EXPECT_EQ(Linhas(kColunasPagamentoUm), kRevisaoPagamentoUm);
    EXPECT_EQ(form->TipoRetorno, 2);
    EXPECT_EQ(form->Label8->text(), QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(form->b_processa->isEnabled());
    // The payee's columns come from the remittance's own fields (positions 3-17, 18-47, 96-119).
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const QString& r = remessa[i];
        const QStringList linha = Linhas({"CGC", "FORNECEDOR", "BANCO", "AGENCIA", "DIGITO_AGENCIA"})[i - 1].split(u'|');
        EXPECT_EQ(linha[0], r.mid(2, 15).trimmed());
        EXPECT_EQ(linha[1], r.mid(17, 30).trimmed());
        // The bank is compared as a number, without leading zeros, while the branch on the next
        // line is compared as text and keeps its own. mid counts from 0, so mid(95, 3) is
        // positions 96-98.
        EXPECT_EQ(linha[2], QString::number(r.mid(95, 3).toInt()));
        EXPECT_EQ(linha[3], r.mid(98, 5).trimmed());
        EXPECT_EQ(linha[4], r.mid(103, 1).trimmed());
    }
}

// A job without the host's screens (korvu-host's commands, the benchmarks) holds the payment
// and the return as the module declares them: the same remittance and the same review.
TEST_F(PagforRetornoTest, WithoutTheScreensTheSameRemittanceAndReview)
{
    const QStringList remessa = Remessa(1, GeraPagamentoEletronicoBradesco, true);
    ASSERT_EQ(remessa.size(), 8);
    EXPECT_TRUE(remessa[0].startsWith(QStringLiteral("0")));
    EXPECT_TRUE(remessa[7].startsWith(QStringLiteral("9")));

    TProcessamentoRetorno revisao(QStringLiteral("Data_Base"));
    // The state before the run is checked so that Processavel() turning true further down can be
    // put down to the processing.
    EXPECT_EQ(revisao.CodigoBanco(), 0);
    EXPECT_FALSE(revisao.Processavel());
    revisao.DefineBanco(237);
    revisao.DefineArquivoRetorno(Grava(respostaPagamentoUm(remessa)));
    // ProcessarRetornoBradesco takes the address of a pointer, so the local object needs a pointer
    // variable of its own.
    TProcessamentoRetorno* variavel = &revisao;
    ProcessarRetornoBradesco(&variavel);
    // Held against the same list as the run with the form, but read from this object's own
    // Q_Retorno, so the two ways of running cannot drift apart.
    EXPECT_EQ(Linhas(kColunasPagamentoUm, revisao.Q_Retorno), kRevisaoPagamentoUm);
    EXPECT_EQ(revisao.TipoRetorno, 2);
    EXPECT_EQ(revisao.Legenda(), QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(revisao.Processavel());

    try {
        // Comes last, when the review has already been checked, so the refused bank cannot disturb
        // the comparisons above.
        revisao.DefineBanco(999);
        ADD_FAILURE() << "a bank not registered was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Banco 999 não cadastrado!"));
    }
}

TEST_F(PagforRetornoTest, ColumnsOfTheLayoutTable)
{
    // "D1" in the number field is split into the kind D and the payment number 1. CAMPO_TOTAL
    // joins bank, branch with its digit and account with its digit: 237/01234-5/6789-0.
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, Grava(arquivo("2", {detalhe("D1", "01", "BW")}))));
    EXPECT_EQ(Linhas(kColunas), QStringList({"1|OK|D|1|1|011222333000181|FORNECEDOR PAGFOR|237/01234-5/6789-0|123.45|120.00|"
                                             "20/12/2026|18/12/2026|1|BW|"}));
    EXPECT_EQ(Linhas({"NUMERO_TITULO", "TIPO_DOCUMENTO"}), QStringList({"NF 1234|1"}));
}

TEST_F(PagforRetornoTest, KindsOfReturnOutcomesAndTheEndRule)
{
    // tipo goes to position 68 of the header and decides how the codes are judged. The rows hold
    // ID, SITUACAO, NUMERO_PAGAMENTO and AGENDAMENTO.
    struct Caso {
        const char* nome;
        QString tipo;
        QStringList detalhes;
        QStringList linhas;
        QString caption;
        bool habilitado;
    };
    // The same code means different things by kind of return: BD alone is refused in kind 2 but
    // accepts the scheduling in kind 1, and BW is the reverse. A code counts in any of the places
    // tried: AAABBD is AA, AB, BD, and the BD in third place gives OK with AGENDAMENTO 1. HF in
    // kind 1 is a payment already made, so AGENDAMENTO is 0.
    const Caso casos[] = {
        {"payments: BD alone is rejected", "2", {detalhe("D1", "01", "BD"), detalhe("D2", "01", "AGHF")},
         {"1|REJEITADO|1|0", "2|OK|2|0"}, "Confirmação de Pagamentos", true},
        {"scheduling: BD in IR3 and HA scheduled, HF paid", "1",
         {detalhe("D1", "01", "AAABBD"), detalhe("D2", "01", "HA"), detalhe("D3", "01", "HF")},
         {"1|OK|1|1", "2|OK|2|1", "3|OK|3|0"}, "Confirmação de Agendamento", true},
        {"scheduling: BW alone is rejected", "1", {detalhe("D1", "01", "BW")},
         {"1|REJEITADO|1|0"}, "Confirmação de Agendamento", true},
        {"a line that names no item is listed", "2", {detalhe("D99", "01", "BW"), detalhe("D2", "01", "BW")},
         {"1|NÃO ENCONTRADO|99|0", "2|OK|2|0"}, "Confirmação de Pagamentos", true},
        {"no kind letter: the number of 120-135 and kind X", "2", {detalhe("2", "01", "BW")},
         {"1|OK|2|0"}, "Confirmação de Pagamentos", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set to the opposite of what is expected, so a button left over from the case before
        // cannot pass the check.
        form->b_processa->setEnabled(!c.habilitado);
        // Each run replaces the review of the one before: the IDs expected begin at 1 again in
        // every case.
        ASSERT_TRUE(Executa(ProcessarRetornoBradesco, Grava(arquivo(c.tipo, c.detalhes))));
        EXPECT_EQ(Linhas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "AGENDAMENTO"}), c.linhas);
        EXPECT_EQ(form->Label8->text(), c.caption);
        EXPECT_EQ(form->b_processa->isEnabled(), c.habilitado);
    }
    // The table above does not read TIPO, so the number without a letter is run once more to see
    // that its kind is X.
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, Grava(arquivo("2", {detalhe("2", "01", "BW")}))));
    EXPECT_EQ(Linhas({"TIPO"}), QStringList({"X"}));
}

TEST_F(PagforRetornoTest, TrackingCodePaymentsAreFoundByTheirModalityOnceOnly)
{
    // A boleto of modality 30 sent by its tracking code: the modality names its payment item.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '30',"
                           " CODIGO_RASTREAMENTO = '0000000000012345' WHERE ID_TITULO_PAGAR_MODALIDADE = 3"));
    // The code has 16 characters and so fills positions 120-135 exactly. The lines are kept
    // because the last step gives the same return again.
    const QStringList linhas = arquivo("2", {detalhe("0000000000012345", "30", "BW")});
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, Grava(linhas)));
    // NUMERO_PAGAMENTO is 3, the item found through modality 3, and not the tracking code that
    // stood in the field.
    EXPECT_EQ(Linhas({"ID", "SITUACAO", "TIPO", "NUMERO_PAGAMENTO", "ID_TITULO_PAGAR_MODALIDADE"}), QStringList({"1|OK|X|3|3"}));
    // The code is text: without its leading zeros it names no modality, and is listed so.
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, Grava(arquivo("2", {detalhe("12345", "30", "BW")}))));
    EXPECT_EQ(Linhas({"ID", "SITUACAO", "NUMERO_PAGAMENTO"}), QStringList({"1|NÃO ENCONTRADO|12345"}));
    // Once the host has marked the item answered, a later return does not find it again.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 3"));
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, Grava(linhas)));
    // An answered item is passed over without a row, unlike the unknown code above, which is
    // listed as NÃO ENCONTRADO. The run itself still succeeds.
    EXPECT_TRUE(Linhas({"ID"}).isEmpty());
}

TEST_F(PagforRetornoTest, RefusalsAndFailures)
{
    // A remittance given as a return.
    EXPECT_EQ(Recusa(ProcessarRetornoBradesco, Grava(PagforContado({CabecalhoPagfor("2", "0"), detalhe("D1", "01", "BW"),
                                                                    Registro(500, {{1, 1, "9"}})}))),
              MensagemRemessa("Pag-For 500", "0", "na posição 106"));
    // The mark at position 106 is checked before any detail is listed, so the good payment D1
    // leaves no row.
    EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    // A file without its trailer, and a CNAB 240 file.
    struct Caso {
        QStringList linhas;
        QString mensagem;
    };
    const Caso casos[] = {
        {{CabecalhoPagfor("2", "1"), detalhe("D1", "01", "BW"), detalhe("D2", "01", "BW")},
         "Arquivo de retorno incompleto: a linha 3, a última do arquivo, não é o registro final (trailer). Peça ao banco o arquivo completo."},
        {{Registro(240, {{1, 3, "237"}, {8, 8, "0"}}), Registro(240, {{1, 3, "237"}, {8, 8, "9"}})},
         "Linha 1 do arquivo de retorno: o registro tem 240 posições, e os registros do leiaute Pag-For 500 têm 500. O arquivo não é deste "
         "leiaute, ou foi alterado (gravado de novo em outra codificação, por exemplo)."},
        {arquivo("2", {detalhe("D1", "01", "BW").left(200)}),
         "Linha 2 do arquivo de retorno: o registro tem 200 posições, e os registros do leiaute Pag-For 500 têm 500. O arquivo não é deste "
         "leiaute, ou foi alterado (gravado de novo em outra codificação, por exemplo)."},
    };
    for (const Caso& c : casos) {
        try {
            Executa(ProcessarRetornoBradesco, Grava(c.linhas));
            ADD_FAILURE() << "no refusal";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.mensagem);
        }
        // The form of the whole file is checked before the first row is written: in the first case
        // two good details come before the missing trailer, and still none is listed.
        EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    }
    // A kind of return that is no number.
    try {
        // The header has the right length and the return's mark, so it gets as far as the
        // conversion of position 68 to a number, which fails on the X.
        Executa(ProcessarRetornoBradesco, Grava(PagforContado({CabecalhoPagfor("X", "1"),
                                                                detalhe("D1", "01", "BW"), Registro(500, {{1, 1, "9"}})})));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Linha 1 do arquivo de retorno (cabeçalho): 'X' não é um valor inteiro válido"));
    }
    EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    // An accepted payment whose date names no day.
    try {
        Executa(ProcessarRetornoBradesco, Grava(arquivo("2", {detalhe("D1", "01", "BW"), detalhe("D2", "01", "BW", "20260231")})));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Linha 3 do arquivo de retorno: '20260231' não é uma data válida"));
    }
    EXPECT_EQ(Linhas({"ID"}), QStringList({"1"}));
}

}  // namespace
