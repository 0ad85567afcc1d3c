// The receivable's boleto, approval and e-mail actions as a clerk works with them, on the demo
// database with the server's clock at 16/12/2026 10:00: the list's boleto batch over three marked
// titles, the title sent for approval with its report stored as PDF, returned to editing, the
// boleto e-mailed; and the decision tables behind them. The database is checked after each step
// and a picture of each main state lands in <build>/screenshots/test_receber_acoes/.
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/U_Notify.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/InstrucaoTituloRegras.h"
#include "receivables/register/TituloReceberAcoes.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"
#include "receivables/register/U_Instrucao_Titulo.h"
#include "receivables/register/U_Instrucao_Titulo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Acoes.h"
#include "framework/cxGridDBBandedTableView.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "support/FormScreenshot.h"
#include "platform/data/TDatabase.h"
#include "suitedb/packages/Packages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace A = TituloReceberAcoes;

// The one instant that the server clock gives in these tests. Several literals below come from it:
// the report name ending in 16122026_100000, the printed "Emissão: 16/12/2026 10:00", and the date
// 2026-12-16 on new instructions. Moving this value means changing them together.
const QByteArray kRelogioAcoes = "2026-12-16 10:00:00";

// A plain function without parameters, because it is handed to SetServerClock as a callback and is
// read again at each call. The format must match the text above character by character:
// QDateTime::fromString gives an invalid date, not an error, when it does not.
QDateTime relogioAcoes() { return QDateTime::fromString(QString::fromLatin1(kRelogioAcoes), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The folder is created before the picture is saved, and mkpath also succeeds when the folder is
// already there, so tests may run in whatever order. The folder name is written twice, once in the
// full path and once in the prefix given to SaveScreenshot, and the two must stay equal.
// KORVU_BINARY_DIR has to be a string literal, since it is joined to the next one by the
// preprocessor.
QString fotoAcoes(QWidget& w, const QString& nome)
{
    QDir().mkpath(QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_acoes"));
    return SaveScreenshot(w, QStringLiteral("test_receber_acoes/") + nome);
}

// Runs an external tool to its end and returns its standard output as UTF-8. It waits up to 60
// seconds and reports no failure of its own: a tool that cannot start yields an empty string. The
// callers notice through their next check, such as the missing PNG or the text that is not found.
// What the tool writes to standard error is not returned.
QString executaAcoes(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The barcode of a typeable line (FEBRABAN): bank and currency, the general check digit, the due
// factor and value, then the free field from the first three groups without their check digits.
QString codigoBarrasDaLinha(QString linha)
{
    // The stored line may carry dots and spaces, so everything but digits goes first. The
    // positions used below hold just for 47 digits, and another length gives an empty string,
    // which the caller must rule out before comparing.
    linha.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (linha.size() != 47)
        return {};
    // With positions counted from 0, the parts are 0-3, then 32, then 33-46, then 4-8, 10-19 and
    // 21-30. Positions 9, 20 and 31 are the check digits of the three groups and are left out. The
    // lengths add up to 4 + 1 + 14 + 5 + 10 + 10 = 44, the size of the barcode.
    return linha.mid(0, 4) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10);
}

// The goods-return screen's title query, as the wizard gives it: the open titles of the returned order.
void abreTitulosDoPedido(TF_Instrucao_Titulo& form, int pedido)
{
    // The quoted aliases matter as much as the columns: the tests read "Chave" back from this
    // query by that exact spelling. Settled titles are left out by DATA_BAIXA IS NULL, and an
    // order with no row in RELACIONAMENTO_TITULO_RECEBER gives an empty list. The text is set
    // first, then the parameter it names, then the query is opened.
    form.Q_Titulo->SetSQLText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\","
        " SUBSTR(C.RAZAO_SOCIAL, 1, 40) \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.ABATIMENTO,"
        " T.NUMERO_TITULO_BANCO, KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO"
        "  FROM KORVU_FIN.TITULO_RECEBER T LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER IN"
        "   (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.NUMERO_PEDIDO = :SEQUENCIAL_PEDIDO)"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    form.Q_Titulo->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsInteger(pedido);
    form.Q_Titulo->Open();
}

// --- the decision tables ---

TEST(ReceberAcoesRegras, AprovacaoMoveSoDePParaNEDeAOuRParaP)
{
    // Each row pairs a stored code and the settled flag with the full decision expected. A settled
    // title is refused whatever its code: the last row has code N and gets the settlement's text,
    // not the one about pending requests, so settlement has to be tested first. An empty code is
    // treated like R, with the same question and a return to P. Refused rows expect question, new
    // code and description to be empty.
    const struct {
        const char* situacao;
        bool baixado;
        bool permitido;
        const char* recusa;
        const char* pergunta;
        const char* novo;
        const char* descricao;
        bool enviar;
    } linhas[] = {
        {"P", false, true, "", "Deseja Enviar para Aprovação o Título à Receber?", "N", "Aguardando Aprovação", true},
        {"A", false, true, "", "Título a Receber já Aprovado! Deseja remover a aprovação?", "P", "Pendente", false},
        {"R", false, true, "", "Deseja Retornar para Edição o Título à Receber?", "P", "Pendente", false},
        {"", false, true, "", "Deseja Retornar para Edição o Título à Receber?", "P", "Pendente", false},
        {"N", false, false, "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de Aprovação para"
                            " Reabrir e realizar novas alterações!.", "", "", "", false},
        {"P", true, false, "Operação não permitida! O Título já foi baixado.", "", "", "", false},
        {"A", true, false, "Operação não permitida! O Título já foi baixado.", "", "", "", false},
        {"N", true, false, "Operação não permitida! O Título já foi baixado.", "", "", "", false},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(std::string(l.situacao) + (l.baixado ? " baixado" : ""));
        const A::TDecisaoAprovacao d = A::DecideAprovacao(QString::fromUtf8(l.situacao), l.baixado);
        EXPECT_EQ(d.Permitido, l.permitido);
        EXPECT_EQ(d.Recusa, QString::fromUtf8(l.recusa));
        EXPECT_EQ(d.Pergunta, QString::fromUtf8(l.pergunta));
        EXPECT_EQ(d.NovoCodigo, QString::fromUtf8(l.novo));
        EXPECT_EQ(d.NovaDescricao, QString::fromUtf8(l.descricao));
        EXPECT_EQ(d.Enviar, l.enviar);
        // Nothing here ever decides the approval itself.
        EXPECT_NE(d.NovoCodigo, QStringLiteral("A"));
        EXPECT_NE(d.NovoCodigo, QStringLiteral("R"));
    }
}

// Checks how the approval controls look for each code. Only P offers sending; the other four rows,
// the empty code included, offer the return to editing. The empty code keeps the blue of P, so the
// caption and not the colour tells those two apart, and R is the one row whose label changes to
// "Reprovação".
TEST(ReceberAcoesRegras, ControlesDaAprovacaoPorCodigo)
{
    const struct {
        const char* situacao;
        const char* legenda;
        const char* dica;
        QColor fundo;
        QColor texto;
        const char* rotulo;
    } linhas[] = {
        {"P", "Enviar Aprovação", "Enviar Título para Aprovação", QColor(43, 120, 228), Qt::white, "Aprovação"},
        {"", "Retornar Edição", "Retornar Enviar Título Edição", QColor(43, 120, 228), Qt::white, "Aprovação"},
        {"N", "Retornar Edição", "Retornar Enviar Título Edição", Qt::yellow, Qt::black, "Aprovação"},
        {"A", "Retornar Edição", "Retornar Enviar Título Edição", QColor(0, 158, 15), Qt::white, "Aprovação"},
        {"R", "Retornar Edição", "Retornar Enviar Título Edição", Qt::red, Qt::white, "Reprovação"},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.situacao);
        const A::TEstiloAprovacao e = A::EstiloAprovacao(QString::fromUtf8(l.situacao));
        EXPECT_EQ(e.Legenda, QString::fromUtf8(l.legenda));
        EXPECT_EQ(e.Dica, QString::fromUtf8(l.dica));
        EXPECT_EQ(e.Fundo, l.fundo);
        EXPECT_EQ(e.Texto, l.texto);
        EXPECT_EQ(e.RotuloAprovacao, QString::fromUtf8(l.rotulo));
    }
    // The controls show for 1, 1, 0. Each of the three calls below changes one argument of that
    // combination and must hide them, which proves that every argument counts on its own.
    EXPECT_TRUE(A::MostraAprovacao(1, 1, 0));
    EXPECT_FALSE(A::MostraAprovacao(0, 1, 0));
    EXPECT_FALSE(A::MostraAprovacao(1, 0, 0));
    EXPECT_FALSE(A::MostraAprovacao(1, 1, 1));
}

TEST(ReceberAcoesRegras, LoteRecusaCadaTituloSemEncerrarALista)
{
    // A title that passes all the checks of the batch. The table rows start from a copy of it and
    // spoil one or two fields, so a refusal can be traced to the field that was changed. A new
    // check in the batch needs its passing value set here, or every row would fail.
    A::TTituloLote bom;
    bom.TipoCobranca = QStringLiteral("CO");
    bom.PossuiConta = true;
    bom.Homologado = true;
    bom.NumeroConta = QStringLiteral("12345-6");
    bom.EspecieCobranca = 2401;
    const QString nota = A::MensagemNotaNaoAutorizada(QStringLiteral("000123"), false);
    // The account goes between quotes with a space on each side, and the species code 2401 is
    // padded to five digits as 02401. The text is compared whole, so those spaces are part of the
    // expectation.
    const QString homologacao = QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 12345-6 \", espécie de cobrança"
                                               " 02401 e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    struct TLinha {
        const char* nome;
        // Held as std::function because the rows mix lambdas without captures and lambdas that
        // capture the invoice text, which have no common plain pointer type.
        std::function<void(A::TTituloLote&)> muda;
        QStringList inconsistencias;
        bool gerar;
        A::TDecisaoNovoBoleto::THomologacao homologacao;
    };
    // The rows also fix the order of the checks. An empty species on a settled title expects the
    // species message alone, so that check ends the evaluation, while an invoice refusal is kept
    // and the account check still adds its own message after it. The last column is the
    // homologation mark: a missing account expects Limpa, an account that is not homologated
    // expects Marca, and the remaining rows expect Mantem.
    const TLinha linhas[] = {
        {"correto", [](A::TTituloLote&) {}, {}, true, A::TDecisaoNovoBoleto::Mantem},
        {"especie carteira", [](A::TTituloLote& t) { t.TipoCobranca = QStringLiteral("CA"); }, {A::MensagemEspecieNaoCobranca()}, false,
         A::TDecisaoNovoBoleto::Mantem},
        {"especie vazia e liquidado", [](A::TTituloLote& t) { t.TipoCobranca.clear(); t.Baixado = true; }, {A::MensagemEspecieNaoCobranca()},
         false, A::TDecisaoNovoBoleto::Mantem},
        {"liquidado", [](A::TTituloLote& t) { t.Baixado = true; }, {A::MensagemTituloLiquidado()}, false, A::TDecisaoNovoBoleto::Mantem},
        // The invoice's refusal does not stop the checks that follow.
        {"nota nao autorizada", [&](A::TTituloLote& t) { t.RecusaNota = nota; }, {nota}, false, A::TDecisaoNovoBoleto::Mantem},
        {"nota e sem conta", [&](A::TTituloLote& t) { t.RecusaNota = nota; t.PossuiConta = false; }, {nota, A::MensagemSemContaCorrente()},
         false, A::TDecisaoNovoBoleto::Limpa},
        // Settlement history and a changed value refuse the title only.
        {"com recebimento", [](A::TTituloLote& t) { t.PossuiRecebimento = true; }, {A::MensagemPossuiRecebimento()}, false,
         A::TDecisaoNovoBoleto::Mantem},
        {"valor modificado", [](A::TTituloLote& t) { t.ValorModificado = true; }, {A::MensagemValorModificado()}, false,
         A::TDecisaoNovoBoleto::Mantem},
        {"sem conta", [](A::TTituloLote& t) { t.PossuiConta = false; }, {A::MensagemSemContaCorrente()}, false, A::TDecisaoNovoBoleto::Limpa},
        {"nao homologado", [](A::TTituloLote& t) { t.Homologado = false; }, {homologacao}, false, A::TDecisaoNovoBoleto::Marca},
    };
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(l.nome);
        // A fresh copy for each row, so that what one row spoils does not reach the next.
        A::TTituloLote t = bom;
        l.muda(t);
        const A::TDecisaoNovoBoleto d = A::DecideNovoBoleto(t);
        EXPECT_EQ(d.Inconsistencias, l.inconsistencias);
        EXPECT_EQ(d.Gerar, l.gerar);
        EXPECT_EQ(d.ErroHomologacao, l.homologacao);
    }
    // Titles with boletos, printed again: only the species and the settlement refuse them.
    A::TTituloLote reimpressao = bom;
    // The same object is spoiled step by step here. First it is settled and gets the settlement's
    // text; then its species is changed as well, and the species text must win over the settlement
    // still set on it.
    EXPECT_EQ(A::RecusaReimpressao(reimpressao), QString());
    reimpressao.Baixado = true;
    EXPECT_EQ(A::RecusaReimpressao(reimpressao), A::MensagemTituloLiquidado());
    reimpressao.TipoCobranca = QStringLiteral("CA");
    EXPECT_EQ(A::RecusaReimpressao(reimpressao), A::MensagemEspecieNaoCobranca());
    // The wording depends on the number of marked titles: 1 gives the singular question, 3 the
    // plural one. The batch tests below expect the same two texts on screen.
    EXPECT_EQ(A::PerguntaLote(1), QStringLiteral("Confirma a geração do boleto do Título selecionado?"));
    EXPECT_EQ(A::PerguntaLote(3), QStringLiteral("Confirma a geração dos boletos dos Títulos selecionados?"));
    // The flag chooses the long text, which closes with "Por favor, verifique!". With false, as in
    // the table above, the text stops after "Autorizada!", and that short form is the one stored
    // as an inconsistency by the batch.
    EXPECT_EQ(A::MensagemNotaNaoAutorizada(QStringLiteral("77"), true),
              QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal 77 estiver Autorizada! Por favor, verifique!"));
}

TEST(ReceberAcoesRegras, InstrucaoEComplementoDaDevolucao)
{
    namespace I = InstrucaoTitulo;
    // The eight codes are all different, so the number returned tells exactly which parameter was
    // chosen. Two equal values here would let a wrong choice pass.
    I::TParametrosDevolucao p;
    p.ClassificacaoSemEnvio = 61;
    p.ClassificacaoComEnvio = 62;
    p.InstrucaoParcialDeposito = 11;
    p.CodigoInstrucaoParcial = 12;
    p.InstrucaoIntegralDeposito = 21;
    p.CodigoInstrucaoIntegral = 22;
    p.DevolucaoOutraVendaSemEnvio = 81;
    p.DevolucaoOutraVendaComEnvio = 82;
    // Type 6 and a weight loss share the 61/62 pair, and the weight loss wins over an integral
    // return: type 0, integral, with weight loss expects 61 and not 21. Types 0 and 1 take 11/12
    // when partial and 21/22 when integral, type 8 takes 81/82, and types 2 and 3 take none.
    // Within a pair the electronic flag picks the second code.
    const struct {
        int tipo;
        bool integral, quebraPeso, eletronica;
        int esperado;  // 0: none
    } instrucoes[] = {
        {6, false, false, false, 61}, {6, true, false, true, 62},  {0, true, true, false, 61}, {0, false, false, false, 11},
        {1, false, false, true, 12},  {0, true, false, false, 21}, {1, true, false, true, 22}, {8, true, false, false, 81},
        {8, false, false, true, 82},  {2, true, false, true, 0},   {3, true, false, false, 0},
    };
    for (const auto& l : instrucoes) {
        SCOPED_TRACE(std::to_string(l.tipo) + (l.integral ? " integral" : " parcial") + (l.eletronica ? " eletronica" : ""));
        I::TDevolucao d;
        d.Tipo = l.tipo;
        d.Integral = l.integral;
        d.QuebraPeso = l.quebraPeso;
        // A return without an instruction comes back as an empty value, which toInt turns into 0;
        // that is why 0 stands for "none" in the table.
        EXPECT_EQ(I::InstrucaoDaDevolucao(d, p, l.eletronica).toInt(), l.esperado);
    }
    struct TLinhaComplemento {
        const char* nome;
        std::function<void(I::TDevolucao&)> muda;
        // The amounts are kept as text and parsed into Currency, so the comparison is between
        // exact money values and not between binary fractions.
        const char *aberto, *valor, *abatimento, *esperado;
    };
    // The base depends on the kind of return and is then held to what the title can still take.
    // Integral: 140 + 10 = 150, cut to 120 when 120 is open. Grouped order: 200 fits, but 900 is
    // cut to 900 - 100 = 800, because 100 of rebate is already there. Composition "O" uses the
    // surcharge discount, 10.005 rounded to 10.01. With nothing open the result is 0, whatever the
    // return is worth.
    const TLinhaComplemento complementos[] = {
        // Integral type 0: the items' 150.00 against the title's 120.00 open.
        {"integral maior que o aberto", [](I::TDevolucao& d) { d.Integral = true; d.TotalDesconto2 = 140; d.TotalValorIcmsSt = 10; }, "120", "300", "0", "120"},
        {"integral menor que o aberto", [](I::TDevolucao& d) { d.Integral = true; d.TotalDesconto2 = 140; d.TotalValorIcmsSt = 10; }, "900", "900", "0", "150"},
        {"bonificacao", [](I::TDevolucao& d) { d.Tipo = 3; d.TotalDesconto2 = 80; }, "900", "900", "0", "80"},
        {"parcial", [](I::TDevolucao& d) { d.TotalGeral = 75.5; }, "900", "900", "0", "75.50"},
        // A partial return of 250,00 on a title that still owes 186,25: the rebate is 186,25.
        {"parcial maior que o aberto", [](I::TDevolucao& d) { d.TotalGeral = 250; }, "186.25", "500", "0", "186.25"},
        {"agrupado cabe", [](I::TDevolucao& d) { d.PedidoAgrupado = true; d.TotalDesconto = 200; }, "900", "900", "100", "200"},
        {"agrupado excede", [](I::TDevolucao& d) { d.PedidoAgrupado = true; d.TotalDesconto = 900; }, "900", "900", "100", "800"},
        {"sobrepreco", [](I::TDevolucao& d) { d.Composicao = QStringLiteral("O"); d.DescontoSobrepreco = 10.005; }, "900", "900", "0", "10.01"},
        {"nada em aberto", [](I::TDevolucao& d) { d.TotalGeral = 40; }, "0", "500", "0", "0"},
    };
    // Shortens the money literals of this test. They are written with a decimal point here, while
    // the texts expected from the rules use the Brazilian comma.
    const auto R = [](const char* v) { return Currency::Parse(QString::fromLatin1(v)); };
    for (const TLinhaComplemento& l : complementos) {
        SCOPED_TRACE(l.nome);
        I::TDevolucao d;
        l.muda(d);
        EXPECT_EQ(I::ComplementoDaDevolucao(d, R(l.aberto), R(l.valor), R(l.abatimento)), R(l.esperado));
    }
    // Typed above the open value: refused, naming the open value and the customer's credit.
    EXPECT_EQ(I::RecusaAbatimentoAcimaDoAberto(R("250.00"), R("186.25"), QStringLiteral("42810")),
              QStringLiteral("O abatimento de 250,00 passa do que o título 42810 ainda deve (186,25): informe no máximo 186,25."
                             " O restante (63,75) é crédito do cliente, a lançar no título a pagar da devolução."));
    // The limit itself is allowed: a rebate equal to the open value gives an empty refusal.
    EXPECT_EQ(I::RecusaAbatimentoAcimaDoAberto(R("186.25"), R("186.25"), QStringLiteral("42810")), QString());
    // In spite of its name, Truncar is expected to go up by a cent when the third decimal is 5 or
    // more: 10.005 gives 10.01 and 99.999 gives 100.00. The decimals after the third are dropped
    // first, so 10.0049 counts as 10.004 and gives 10.00.
    const struct {
        double valor, esperado;
    } truncar[] = {{10.005, 10.01}, {10.004, 10.0}, {10.0049, 10.0}, {0.125, 0.13}, {1234.56, 1234.56}, {99.999, 100.0},
                  // only the third decimal decides: 1,23495 is 1,23; a binary 0,29 stays 0,29
                  {1.23495, 1.23}, {2.9949, 2.99}, {0.29, 0.29}, {0.285, 0.29}};
    for (const auto& t : truncar)
        EXPECT_DOUBLE_EQ(I::Truncar(t.valor), t.esperado) << t.valor;
    // The first column is the type of complement: D for a date, N and V for numbers, C for free
    // text that is accepted as typed. The blank mask "  /  /    " counts as an invalid date, and
    // 29/02/2024 passes because 2024 is a leap year. A lone "." is accepted for N but refused for
    // V, so the two types must not share one check.
    const struct {
        const char* tipo;
        const char* texto;
        const char* recusa;
    } recusas[] = {
        {"D", "31/02/2024", "Data inválida. Por favor, verifique!"}, {"D", "29/02/2024", ""}, {"D", "  /  /    ", "Data inválida. Por favor, verifique!"},
        {"N", "-1", "Não são permitidos valores negativos!"},         {"N", ".", ""},          {"V", "120,50", ""},
        {"V", "1.250,00", ""},                                         {"V", "-0,01", "Não são permitidos valores negativos!"},
        {"V", "abc", "Valor inválido. Por favor, verifique!"},         {"C", "qualquer", ""},
        // a value is money: whole cents, a comma or a point before them
        {"V", "1,005", "Valor inválido. Por favor, verifique!"},       {"V", "12.50", ""},
        {"V", ".", "Valor inválido. Por favor, verifique!"},           {"V", "0,00", ""},
    };
    for (const auto& r : recusas)
        EXPECT_EQ(I::RecusaComplemento(QString::fromLatin1(r.tipo), QString::fromUtf8(r.texto)), QString::fromUtf8(r.recusa)) << r.tipo << " " << r.texto;
    // One object is carried through the whole sequence: a field is changed, the answer is checked,
    // and the field is put back before the next one. The total is compared at closing for an
    // integral return of type 0 or 1. Type 2, composition "O", a grouped order and a partial
    // return each switch the comparison off, so skipping a restore would hide the next case behind
    // the previous one.
    I::TDevolucao fechamento;
    fechamento.Integral = true;
    EXPECT_TRUE(I::ConfereTotalAoFechar(fechamento));
    fechamento.Tipo = 1;
    EXPECT_TRUE(I::ConfereTotalAoFechar(fechamento));
    fechamento.Tipo = 2;
    EXPECT_FALSE(I::ConfereTotalAoFechar(fechamento));
    fechamento.Tipo = 0;
    fechamento.Composicao = QStringLiteral("O");
    EXPECT_FALSE(I::ConfereTotalAoFechar(fechamento));
    fechamento.Composicao.clear();
    fechamento.PedidoAgrupado = true;
    EXPECT_FALSE(I::ConfereTotalAoFechar(fechamento));
    fechamento.PedidoAgrupado = false;
    fechamento.Integral = false;
    EXPECT_FALSE(I::ConfereTotalAoFechar(fechamento));
    // The complement is written without a thousands separator: 1250 gives "1250,00". The total
    // label of the instruction form, checked further down, does use the separator, so the two
    // formats cannot be swapped.
    EXPECT_EQ(I::TextoComplemento(1250), QStringLiteral("1250,00"));
    EXPECT_EQ(I::TextoComplemento(Currency::Parse(QStringLiteral("1.250,00"))), QStringLiteral("1250,00"));
    // The text operators put their wildcards into the value: "Contendo" gives %AB% and
    // "Finalizado" gives %AB. A comparison such as ">=" keeps its own sign as the operator.
    EXPECT_EQ(I::Predicado(QStringLiteral("Contendo"), QStringLiteral("AB")).Valor, QStringLiteral("%AB%"));
    EXPECT_EQ(I::Predicado(QStringLiteral("Finalizado"), QStringLiteral("AB")).Valor, QStringLiteral("%AB"));
    EXPECT_EQ(I::Predicado(QStringLiteral(">="), QStringLiteral("5")).Operador, QStringLiteral(">="));
}

// --- the screens, as the clerk works with them ---

class ReceberAcoes : public ::testing::Test {
protected:
    // Prepares the surroundings before the list form exists, then shows the form and brings it to
    // a fixed size. The order matters: the clock and the folders are in place before the
    // constructor runs, so whatever the forms read from them, early or late, is the test's value.
    void SetUp() override
    {
        // From here on the database takes its current time from the fixed clock, which keeps file
        // names and dates the same on whichever day the tests run.
        db.Database().SetServerClock(relogioAcoes);
        // The three output folders are moved inside the temporary folder of the test. The tests
        // look into "relatorios" and "temporarios" afterwards to check that no file was left
        // behind.
        qputenv("BOLETO_PDF_DIR", pasta.filePath(QStringLiteral("boletos")).toUtf8());
        qputenv("KORVU_RELATORIO_DIR", pasta.filePath(QStringLiteral("relatorios")).toUtf8());
        qputenv("KORVU_TEMP_DIR", pasta.filePath(QStringLiteral("temporarios")).toUtf8());
        lista = std::make_unique<TF_Titulo_Receber_Novo>();
        // Takes the place of opening a viewer or a printer. It notes what would have been opened,
        // as "imprime:" or "abre:" plus the file name, and answers whether the file was really on
        // disk at that moment. The tests then count the entries of abertos.
        lista->AbrirArquivoBoleto = [this](const QString& caminho, bool imprimir) {
            abertos << (imprimir ? QStringLiteral("imprime:") : QStringLiteral("abre:")) + QFileInfo(caminho).fileName();
            return QFileInfo(caminho).isFile();
        };
        Activate(*lista);
        // The window is taken out of its maximized state first, because resize has no lasting
        // effect on a maximized window. The fixed size makes the pictures comparable between
        // machines.
        lista->setWindowState(Qt::WindowNoState);
        lista->resize(1200, 700);
        QApplication::processEvents();
        // The detail form is reached through the list and is not deleted here; the pointer is good
        // for as long as lista lives. The static_cast does no check, so the member must really
        // hold that class.
        detalhe = static_cast<TF_Titulo_Receber_Novo_Detalhe*>(lista->F_Titulo_Receber_Novo_Detalhe);
    }
    void TearDown() override
    {
        // Environment variables belong to the process and not to the test. Left set, they would
        // point later tests at a temporary folder that is removed when this fixture is destroyed.
        qunsetenv("BOLETO_PDF_DIR");
        qunsetenv("KORVU_RELATORIO_DIR");
        qunsetenv("KORVU_TEMP_DIR");
    }

    // Finds the row of a title by walking the records, and has a side effect that the callers
    // count on: the query stays on the record found, so a FieldByName or a click handler that
    // follows acts on that title. Rows count from 0, while record numbers count from 1. When the
    // title is not listed the result is -1 and the query is left on the last record.
    int linha(int chave)
    {
        TQuery& q = *lista->Q_Titulo_Receber;
        for (int r = 0; r < q.RecordCount(); ++r) {
            q.SetRecNo(r + 1);
            if (q.FieldByName(QStringLiteral("CHAVE")).AsInteger() == chave)
                return r;
        }
        return -1;
    }

    // Every status box, so that settled titles are listed as well.
    void listaTodos()
    {
        lista->CheckBox2->setChecked(true);
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
    }

    // Opens the detail form the way a double click does. The signal is emitted directly, so this
    // call returns after the modal form has closed, and a ScopedFormDriver must be waiting
    // beforehand. The ASSERT leaves this helper alone and not the test that called it; the
    // Pending() check after each call is what shows that no form was opened.
    void duploClique(int chave)
    {
        const int r = linha(chave);
        ASSERT_GE(r, 0) << chave;
        // The current cell is moved first, as a real click would do, so that the grid and the
        // signal speak of the same row.
        lista->view_TituloReceber->setCurrentIndex(lista->view_TituloReceber->DataModel()->index(r, 3));
        emit lista->view_TituloReceber->CellDoubleClicked(r, 3);
    }

    // The title moved to an account of its own, a copy of the one it has with another key and
    // number, that no homologation row names (the demo's accounts are in homologation).
    // A copy of the title's account under another number, with that number's digit by its bank's
    // rule (the database refuses another).
    void contaSemHomologacao(int titulo, int conta, const char* numero, const char* digito)
    {
        // Copying the whole row through a temporary table avoids naming the columns of the
        // account, so a new column needs no change here. The INSERT ... SELECT * further down
        // relies on the copy keeping the column order of the original.
        db.Exec(QStringLiteral("CREATE TEMP TABLE conta_copia AS SELECT * FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE ="
                               " (SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1)")
                    .arg(titulo));
        // The key, the number and its digit are replaced in the copy before it goes back, since an
        // unchanged copy would repeat the key of the account it came from.
        db.Exec(QStringLiteral("UPDATE conta_copia SET SEQUENCIAL_CONTA_CORRENTE = %1, NUMERO_CONTA = '%2', DIGITO_CONTA = '%3'")
                    .arg(conta)
                    .arg(QLatin1String(numero), QLatin1String(digito)));
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.CONTA_CORRENTE SELECT * FROM conta_copia"));
        // Removed at once, so that a second call on the same database can create the table again.
        db.Exec(QStringLiteral("DROP TABLE conta_copia"));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = %1 WHERE SEQUENCIAL_TITULO_RECEBER = %2")
                    .arg(conta)
                    .arg(titulo));
        // Confirms the starting point that the callers need: the new account has no homologation.
        // A test that wants the boleto to be issued adds the row itself after this call. As in the
        // other helpers, the ASSERT ends the helper and not the calling test.
        ASSERT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(conta)),
                  QStringLiteral("0"));
    }

    // Joins the messages of a title with "|" in the order of their ids. Comparing the result with
    // one message therefore also proves that there is no second one, and an empty string means
    // that the title has none.
    QString inconsistencias(int chave) const
    {
        return db.Lista(QStringLiteral("SELECT MENSAGEM FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = %1"
                                       " ORDER BY ID_TITULO_RECEB_INCONSISTENCIA").arg(chave),
                        QStringLiteral("|"));
    }
    // A stored boleto of a title: its PDF's bytes bound, on either engine.
    void boletoGravado(int id, int titulo, const QString& nome, const QByteArray& pdf) const
    {
        // Values are passed as they are and not written into SQL text, which lets the PDF bytes
        // and odd file names go through unchanged. The title is not checked here, and an open list
        // does not see the new row until it is searched or reopened.
        suitedb::InsereLinha(db.Handle(), QStringLiteral("KORVU_FIN.TITULO_RECEBER_BOLETO"),
                             {{QStringLiteral("ID_TITULO_RECEBER_BOLETO"), id}, {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo},
                              {QStringLiteral("NOME_ARQUIVO"), nome}, {QStringLiteral("BOLETO_IMPRESSO"), pdf},
                              {QStringLiteral("DATA_CRIACAO"), QDate(2026, 12, 15)}, {QStringLiteral("ORIGEM"), QStringLiteral("M")}});
    }

    // The order of these members is part of the design. They are destroyed from the last to the
    // first, so the list form goes while the temporary folder, the dialog service and the database
    // it works with still exist.
    TestDatabase db;
    ScriptedDialogService dialogs;
    // Puts the scripted dialogs in place of the real ones for as long as the fixture lives. It
    // refers to the member above it, which must therefore be declared first.
    ScopedDialogService escopo{dialogs};
    QTemporaryDir pasta;
    std::unique_ptr<TF_Titulo_Receber_Novo> lista;
    TF_Titulo_Receber_Novo_Detalhe* detalhe = nullptr;
    // What the replaced opener recorded, in order. A test that runs two batches clears it in
    // between, otherwise the count would cover both.
    QStringList abertos;
};

// With nothing marked, the button must stop at its message: no question is asked, no form is
// opened and no row is written.
TEST_F(ReceberAcoes, BoletoSemMarcaNaoFazNada)
{
    // Counted before and after instead of compared with zero, because the demo data may already
    // hold inconsistencies of its own.
    const QString antes = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA"));
    lista->b_Boleto->click();
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Nenhum título foi selecionado.")});
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA")), antes);
}

// Three marked titles: a "Carteira" species (3606), a settled collection title (3613) and a correct
// one (3604). The first two get their inconsistencies, the third its boleto, whose barcode
// zbarimg reads back as the one of the typeable line the engine stored.
TEST_F(ReceberAcoes, LoteDeTresTitulosInconsistenciasEBoletoLidoPeloZbar)
{
    // The account of 3604 (one of its own) is put in homologation for its collection species (its key is taken).
    contaSemHomologacao(3604, 4491, "54321", "7");  // Banco do Brasil: 1 x 2 + 2 x 3 + 3 x 4 + 4 x 5 + 5 x 6 = 70, remainder 4, 11 - 4
    // Adds the pair of collection species and account that was missing. Without this row the third
    // title would be refused as not homologated, and no boleto would be made to read back.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE)"
                           " VALUES (4401, 2401, 4491)"));
    // One of the three titles is settled and would not be listed with the status boxes as they
    // open.
    listaTodos();
    for (int chave : {3606, 3613, 3604}) {
        const int r = linha(chave);
        ASSERT_GE(r, 0) << chave;
        // MarcaLinha is given a row and not a key, so the row is looked up again for each title
        // just before it is marked.
        lista->MarcaLinha(r);
    }
    // The answer and the form's script are both set before the click. The click runs the whole
    // batch, including its question and its modal dialog, and gives control back when everything
    // is over.
    dialogs.Answer(mrYes);
    ScopedFormDriver driver;
    // One form is announced for three marked titles. Its title must be 3604, since the two refused
    // titles may not reach the dialog.
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"), [&](QDialog& form) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(form);
        EXPECT_DOUBLE_EQ(d.SequencialTitulo, 3604);
        // New boletos in the batch: base date and justification are the clerk's.
        d.mmJustificativa->setPlainText(QStringLiteral("Emissão do boleto pelo lote"));
        fotoAcoes(form, QStringLiteral("lote_dialogo_boleto"));
        d.B_Visualiza->click();
        // The button pressed above sets the form's result; handing it back lets the modal call end
        // with the same outcome as in real use.
        return form.result();
    });
    lista->b_Boleto->click();
    // Zero means that the announced form did open. Without this check a form that failed to appear
    // would go unnoticed, because the expectations inside its script would simply not run.
    EXPECT_EQ(driver.Pending(), 0);
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts().first(), QStringLiteral("Confirma a geração dos boletos dos Títulos selecionados?"));

    EXPECT_EQ(inconsistencias(3606), A::MensagemEspecieNaoCobranca());
    EXPECT_EQ(inconsistencias(3613), A::MensagemTituloLiquidado());
    EXPECT_EQ(inconsistencias(3604), QString());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN (3606, 3613)")),
              QStringLiteral("0"));
    // MAX picks the newest boleto of the title. With no row at all it yields an empty text, so the
    // ASSERT below stops here and the later steps do not run with a missing id.
    const QString id = db.Scalar(QStringLiteral("SELECT MAX(ID_TITULO_RECEBER_BOLETO) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 3604"));
    ASSERT_FALSE(id.isEmpty());

    // The stored PDF, read back as a reader of the table would, and its barcode.
    const QString pdf = pasta.filePath(QStringLiteral("3604.pdf"));
    {
        // The inner block ends the life of the file object, which writes out its buffer and closes
        // the file. The converter below opens the same path and would otherwise risk reading an
        // incomplete PDF.
        QFile out(pdf);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(db.Bytes(QStringLiteral("SELECT BOLETO_IMPRESSO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = %1").arg(id)));
    }
    // 200 dots per inch give the bars enough pixels to be read. The last argument is a prefix:
    // pdftoppm adds the page number itself, which is why the picture is looked for as 3604-1.png.
    executaAcoes(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"), pdf, pasta.filePath(QStringLiteral("3604"))});
    const QString png = pasta.filePath(QStringLiteral("3604-1.png"));
    ASSERT_TRUE(QFile::exists(png));
    // --raw leaves out the name of the symbology, so a line holds just the decoded digits, and i25
    // is Interleaved 2 of 5, the symbology of the barcode on a boleto.
    const QString lido = executaAcoes(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Si25.enable"), png});
    const QString esperado = codigoBarrasDaLinha(
        db.Scalar(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3604")));
    // This guard gives the next check its meaning. For a malformed line codigoBarrasDaLinha
    // returns an empty string, and splitting output that ends in a line break also yields an empty
    // entry, so the comparison would pass with nothing read.
    ASSERT_EQ(esperado.size(), 44);
    // The reader may find more than one symbol in the picture, one per line. It is enough that one
    // line equals the expected 44 digits exactly.
    EXPECT_TRUE(lido.split(u'\n').contains(esperado)) << lido.toStdString() << " / " << esperado.toStdString();
    EXPECT_EQ(abertos.size(), 1) << abertos.join(u'|').toStdString();

    // After the reopen the refused titles show "Não" with their inconsistencies; the marks are gone.
    for (int chave : {3606, 3613, 3604}) {
        const int r = linha(chave);
        ASSERT_GE(r, 0);
        // Reads the record that linha has just left current. The same order is used below, where
        // linha(3606) stands before the checks of GERADO and of the count.
        EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName(QStringLiteral("check")).AsInteger(), 0);
    }
    ASSERT_GE(linha(3606), 0);
    EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName(QStringLiteral("GERADO")).AsString(), QStringLiteral("Não"));
    EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName(QStringLiteral("QTDE_INCONSISTENCIAS")).AsInteger(), 1);
    lista->view_TituloReceber->setCurrentIndex(lista->view_TituloReceber->DataModel()->index(linha(3606), 3));
    // The list as it opens, maximized on a screen 1366 wide: "Espécie Cobrança" is read whole.
    lista->resize(1366, 740);
    QApplication::processEvents();
    {
        auto* v = lista->view_TituloReceber;
        const int c = v->ColumnByFieldName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"));
        ASSERT_GE(c, 0);
        // The column must hold its longest expected text in the grid's own font plus 6 pixels of
        // margin, so the check follows the font of the machine and not a fixed width.
        EXPECT_GE(v->columnWidth(c), v->fontMetrics().horizontalAdvance(QStringLiteral("Carteira - pagamento no caixa")) + 6);
        // The left edge plus the width must stay inside the viewport, meaning that the column can
        // be read without scrolling sideways.
        EXPECT_LE(v->columnViewportPosition(c) + v->columnWidth(c), v->viewport()->width());
    }
    fotoAcoes(*lista, QStringLiteral("lote_lista_depois"));
    ScopedFormDriver inconsistenciasForm;
    inconsistenciasForm.Expect(QStringLiteral("F_Titulo_Receber_Inconsistencias"), [&](QDialog& form) {
        form.resize(760, 300);
        QApplication::processEvents();
        fotoAcoes(form, QStringLiteral("lote_inconsistencias"));
        return int(mrCancel);
    });
    // More than a check: linha makes 3613 the current record, and the handler on the next line
    // shows the inconsistencies of the current title.
    ASSERT_GE(linha(3613), 0);
    lista->InconsistenciaClick();
    EXPECT_EQ(inconsistenciasForm.Pending(), 0);

    // A second batch over the same correct title reprints its stored boleto: the dialog once,
    // and its old inconsistencies are gone.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)"
                           " VALUES (9901, 3604, 'antiga')"));
    // The old message was inserted behind the back of the open query. Closing and opening it again
    // brings the list up to date before a title is marked.
    lista->Q_Titulo_Receber->Close();
    lista->Q_Titulo_Receber->Open();
    lista->MarcaLinha(linha(3604));
    // Removes the texts and the opened files of the first batch, so that the checks at the end
    // speak of the second one alone.
    dialogs.Clear();
    dialogs.Answer(mrYes);
    abertos.clear();
    ScopedFormDriver reimpressao;
    reimpressao.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"), [&](QDialog& form) {
        static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(form).B_Visualiza->click();
        return form.result();
    });
    lista->b_Boleto->click();
    EXPECT_EQ(reimpressao.Pending(), 0);
    EXPECT_EQ(inconsistencias(3604), QString());
    EXPECT_EQ(abertos.size(), 1) << abertos.join(u'|').toStdString();
}

// A reprint batch whose dialog is closed without a choice prints nothing for the other titles.
TEST_F(ReceberAcoes, ReimpressaoComDialogoFechadoSemEscolhaNaoImprime)
{
    // The key of the title also serves as the id of its boleto. The content is a bare PDF header,
    // which is enough because no file is to be opened in this test.
    for (int chave : {3601, 3602})
        boletoGravado(chave, chave, QStringLiteral("Tit%1.pdf").arg(chave), QByteArrayLiteral("%PDF-1.4\n"));
    // The boletos were stored after the list had been read. Without the reopen the list would
    // still take both titles as having none, and the batch would make new ones where a reprint is
    // wanted.
    lista->Q_Titulo_Receber->Close();
    lista->Q_Titulo_Receber->Open();
    lista->MarcaLinha(linha(3601));
    lista->MarcaLinha(linha(3602));
    dialogs.Answer(mrYes);
    ScopedFormDriver driver;
    // One form is announced for two marked titles: leaving the first dialog without a choice must
    // end the batch and not bring up a dialog for the second title.
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"), [&](QDialog& form) {
        static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(form).B_Sair->click();
        return form.result();
    });
    lista->b_Boleto->click();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_TRUE(abertos.isEmpty()) << abertos.join(u'|').toStdString();
}

// "Enviar Aprovação" on a manual title: the report stored as PDF on the title (read back with
// pdftotext), the state N shown yellow, the pending refusal, and an approved title returned to P.
TEST_F(ReceberAcoes, EnviaParaAprovacaoGuardaRelatorioERetornaParaEdicao)
{
    // The approval controls depend on this company setting together with the title being manual,
    // which the next statement sets. The test for the supplier's code leaves the setting alone and
    // expects the controls hidden.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET MANUAL = 1, OBSERVACAO = 'Serviço de manutenção de dezembro' WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
    db.Exec(QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = 'KORVU'"));
    // The title was changed directly in the database, so the list is searched again before it is
    // opened; otherwise the detail would start from the old values.
    lista->B_PesquisaClick();
    ScopedFormDriver driver;
    // The script runs while duploClique, further down, is still waiting for the modal form. It
    // follows one title through sending, refusal, approval from outside and return to editing, and
    // it must close the form itself at the end.
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        form.resize(1020, 700);
        EXPECT_TRUE(detalhe->B_EnviarAprovacao->isVisible());
        EXPECT_EQ(detalhe->B_EnviarAprovacao->text(), QStringLiteral("Enviar Aprovação"));
        dialogs.Answer(mrYes);
        detalhe->B_EnviarAprovacao->click();
        // value(0) gives an empty text when no message was shown, so a missing dialog ends in a
        // readable failure instead of an access beyond the list.
        EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO_APROVACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
                  QStringLiteral("N"));
        EXPECT_EQ(detalhe->B_EnviarAprovacao->text(), QStringLiteral("Retornar Edição"));
        EXPECT_EQ(detalhe->DBTextSituacaoAprovacao->text(), QStringLiteral("Aguardando Aprovação"));
        EXPECT_TRUE(detalhe->DBEdit4->isReadOnly());  // the approval's locked profile
        // The company names no charge species: "Espécie Cobrança" and "Mora Diária" are locked too.
        EXPECT_TRUE(detalhe->DBEdit8->isReadOnly());
        EXPECT_TRUE(detalhe->DBEdit6->isReadOnly());
        EXPECT_FALSE(detalhe->b_Especie_Cobranca->isEnabled());
        // The same yellow that the style table above expects for code N, here as it arrives in the
        // style sheet of the label.
        EXPECT_TRUE(detalhe->DBTextSituacaoAprovacao->styleSheet().contains(QStringLiteral("#ffff00")));
        // Sending stores the new code and leaves the record in browse state. A record left in edit
        // could write older values over it later.
        EXPECT_EQ(lista->Q_Titulo_Receber->State(), dsBrowse);
        QApplication::processEvents();
        fotoAcoes(form, QStringLiteral("aprovacao_enviada"));
        // Waiting for the decision: refused, nothing moves.
        dialogs.Clear();
        detalhe->B_EnviarAprovacao->click();
        // The expected text is taken from the decision rule, so this step proves that the screen
        // shows the rule's refusal and nothing beside it. No answer is queued, as a refusal asks
        // nothing.
        EXPECT_EQ(dialogs.Texts(), QStringList{A::DecideAprovacao(QStringLiteral("N"), false).Recusa});
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO_APROVACAO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
                  QStringLiteral("N"));
        // Approved elsewhere: returning asks about removing the approval and stores P.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A', DATA_APROVACAO = '2026-12-16',"
                               " USUARIO_APROVACAO = 'GERENTE' WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
        dialogs.Clear();
        dialogs.Answer(mrYes);
        detalhe->B_EnviarAprovacao->click();
        EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Título a Receber já Aprovado! Deseja remover a aprovação?"));
        // "P|-" says two things: the code is back to P, and the user who approved is gone, an
        // empty column being listed as "-". A title back in editing may not keep the name of an
        // earlier approval.
        EXPECT_EQ(db.Linhas(QStringLiteral("SELECT SITUACAO_APROVACAO, USUARIO_APROVACAO FROM KORVU_FIN.TITULO_RECEBER"
                                           " WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
                  QStringList{QStringLiteral("P|-")});
        EXPECT_EQ(detalhe->B_EnviarAprovacao->text(), QStringLiteral("Enviar Aprovação"));
        // The fields and the species button locked after sending must open again, or the clerk
        // could not correct the returned title.
        EXPECT_FALSE(detalhe->DBEdit4->isReadOnly());
        EXPECT_FALSE(detalhe->DBEdit8->isReadOnly());
        EXPECT_TRUE(detalhe->b_Especie_Cobranca->isEnabled());
        // The modal form has to be closed from inside the script; until it closes, duploClique
        // does not return.
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);

    // One stored report on the title, as a PDF that pdftotext reads.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 3610")), QStringLiteral("1"));
    // The name is built from the title's key and the server's clock: 3610, then 16122026 for the
    // day and 100000 for the time. It can be compared literally because the clock is fixed.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NOME_RELATORIO FROM KORVU_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 3610")),
              QStringLiteral("TR3610_16122026_100000.PDF"));
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    {
        QFile out(pdf);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(db.Bytes(QStringLiteral("SELECT RELATORIO_APROVACAO FROM KORVU_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 3610")));
    }
    // The final "-" sends the text to standard output, where executaAcoes reads it. -layout keeps
    // a label and its value on one line, which the expressions for the fine and the daily interest
    // below depend on.
    const QString texto = executaAcoes(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* esperado : {"Título a Receber Manual", "3610", "36100/1", "100,00", "11/01/2027", "Serviço de manutenção de dezembro",
                                 "VORLANZA Software", "Usuário: KORVU", "Emissão: 16/12/2026 10:00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The demo reads the fine ("METODO_A") and the daily interest ("METODO_C") as percentages:
    // "%" after each, no currency symbol before.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Multa:\\s+2,00\\s+%")))) << texto.toStdString();
    // Four decimals are expected for the daily interest: 0,0333 cut to two places would read 0,03
    // and tell the approver a different rate.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Mora Diária:\\s+0,0333\\s+%")))) << texto.toStdString();
    // Written in the private folder and removed once stored.
    EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("relatorios"))).entryList(QDir::Files).isEmpty());
    // The picture of the report as the preview shows it.
    executaAcoes(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"), pdf,
                                             QStringLiteral(KORVU_BINARY_DIR "/screenshots/test_receber_acoes/relatorio_titulo")});

    // Storing it again leaves one row with the newer file.
    lista->GeraRelatorio(3610, QDate(2026, 12, 16), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 3610")), QStringLiteral("1"));
}

// "Envia" on a title with a boleto: the notification form opens with the template's subject and
// the boleto attached; sending queues the e-mail in KORVU.NOTIFICACAO with the boleto's bytes, and
// the file written for the attachment is gone afterwards.
TEST_F(ReceberAcoes, EnviaBoletoPorEmailNaFilaComOPdf)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)"
                           " VALUES (1, 'Boletos de títulos', 'cobranca@korvu-demo.com.br')"));
    // The template's marks are not replaced at the same moment. The form is expected to open with
    // the subject still holding its mark, while the stored message must already contain the due
    // date 11/01/2027.
    db.Exec(QStringLiteral("INSERT INTO KORVU.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (4401, 1,"
                           " 'Boleto do título - <EMPRESA_RAZAO_SOCIAL>', 'Prezado(a) <CLIENTE_RAZAO_SOCIAL>, segue o boleto <LISTA_ANEXO>"
                           " com vencimento em <TITULO_DATA_VENCIMENTO>.')"));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 4401 WHERE CODIGO_EMPRESA = 1"));
    // Short, but with recognizable bytes: the attachment in the queue is compared with it byte for
    // byte at the end.
    const QByteArray pdf = "%PDF-1.4\n% boleto 3610\n";
    // The stored name contains folder parts on purpose. If it were used as it stands, the
    // attachment's file would land outside the folder meant for it; the test expects a plain name
    // without "/" in the queue.
    boletoGravado(4401, 3610, QStringLiteral("../Tit3610/..pdf"), pdf);
    lista->B_PesquisaClick();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        dialogs.Answer(mrYes);
        // A second driver inside the script of the first, because the notification form opens on
        // top of the detail form while that one is still modal. Its Pending() is checked before
        // the detail is closed.
        ScopedFormDriver notificacao;
        notificacao.Expect(QStringLiteral("F_Notify"), [&](QDialog& n) {
            auto& notify = static_cast<TF_Notify&>(n);
            EXPECT_EQ(notify.edtAssunto->text(), QStringLiteral("Boleto do título - <EMPRESA_RAZAO_SOCIAL>"));
            EXPECT_EQ(notify.listaAnexos.size(), 1);
            EXPECT_TRUE(notify.pnlAnexo->isVisible());
            n.resize(820, 560);
            QApplication::processEvents();
            fotoAcoes(n, QStringLiteral("email_notificacao"));
            dialogs.Answer(mrYes);
            notify.btnEnviar->click();
            return n.result();
        });
        detalhe->btnEnvia->click();
        EXPECT_EQ(notificacao.Pending(), 0);
        EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"));
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);
    const QString id = db.Scalar(QStringLiteral("SELECT MAX(ID_NOTIFICACAO) FROM KORVU.NOTIFICACAO"));
    // On failure the dialogs shown so far are printed, since a message on screen is the likeliest
    // explanation for an e-mail that was not queued.
    ASSERT_FALSE(id.isEmpty()) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DESTINATARIO FROM KORVU.NOTIFICACAO WHERE ID_NOTIFICACAO = %1").arg(id)),
              QStringLiteral("financeiro.3603@clientes-demo.com.br"));
    EXPECT_TRUE(db.Scalar(QStringLiteral("SELECT MENSAGEM FROM KORVU.NOTIFICACAO WHERE ID_NOTIFICACAO = %1").arg(id)).contains(QStringLiteral("11/01/2027")));
    EXPECT_EQ(db.Bytes(QStringLiteral("SELECT ANEXO FROM KORVU.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = %1").arg(id)), pdf);
    // The stored name was a path: only a plain name went with the e-mail, and its file is gone.
    const QString nome = db.Scalar(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVU.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = %1").arg(id));
    EXPECT_FALSE(nome.contains(u'/'));
    EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("temporarios"))).entryList(QDir::Files).isEmpty());
}

// The boleto of a Serasa/PEFIN item: a batch not closed is refused by number; a closed one gets the
// boleto of a title made for it, which is removed again; when a later step fails, the title made
// for it goes with the failure's rollback and nothing committed before is touched.
TEST_F(ReceberAcoes, BoletoDoItemSerasaNaoDeixaTituloGerado)
{
    // The batch is created without a closing date, which makes it an open one; the first click has
    // to be refused with its number, 1207.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, NUMERO_REMESSA) VALUES (44, 1207)"));
    // An item of type "B" communicating 3610 under one boleto of 120.00 due on 20/12/2026.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, CODIGO_EMPRESA,"
                           " DATA_EMISSAO, DATA_VENCIMENTO, DATA_BASE, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO)"
                           " VALUES (4401, 44, 'B', 1, '2026-12-16', '2026-12-20', '2026-12-20', 120, 2401, 'PEFIN-4401')"));
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM_DOCUMENTO, ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER)"
                           " VALUES (4401, 4401, 3610)"));
    // The statement is kept so that the same count can be repeated after each step. A title made
    // for the item and not removed would show as one more than at the start.
    const QString titulos = QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER");
    const QString antes = db.Scalar(titulos);
    lista->B_PesquisaClick();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        detalhe->PageControl1->setCurrentWidget(detalhe->TabSerasa);
        QApplication::processEvents();
        EXPECT_TRUE(detalhe->btnVisualizaBoletoSerasa->isEnabled());
        detalhe->btnVisualizaBoletoSerasa->click();
        EXPECT_EQ(dialogs.Texts().value(0),
                  QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa 1207 ainda não foi fechada. Por favor, verifique!"));
        EXPECT_EQ(db.Scalar(titulos), antes);
        // Filling the closing date is what turns the batch into a closed one; from here the same
        // button goes on to make the boleto.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = '2026-12-10', USUARIO_FECHAMENTO = 'KORVU'"));
        // A failure after the title was made: it goes with the rollback.
        if (TestDatabase::NoServidor())
            db.Exec(QStringLiteral("CREATE FUNCTION korvu_fin.falha_pefin() RETURNS trigger LANGUAGE plpgsql AS"
                                   " $$ BEGIN RAISE EXCEPTION 'falha simulada'; END $$;"
                                   "CREATE TRIGGER falha_pefin BEFORE UPDATE OF sequencial_titulo_gerado ON korvu_fin.serasa_pefin_item"
                                   " FOR EACH ROW WHEN (NEW.sequencial_titulo_gerado IS NULL) EXECUTE FUNCTION korvu_fin.falha_pefin()"));
        else
            db.Exec(QStringLiteral("CREATE TEMP TRIGGER falha_pefin BEFORE UPDATE OF SEQUENCIAL_TITULO_GERADO ON SERASA_PEFIN_ITEM"
                                   " WHEN NEW.SEQUENCIAL_TITULO_GERADO IS NULL BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
        // The trigger raises its error when the item's generated title is set back to NULL. That
        // step comes after the title was made and linked, so the click fails late, with the title
        // already in the database, and the unchanged count proves that the rollback took it away.
        dialogs.Clear();
        detalhe->btnVisualizaBoletoSerasa->click();
        EXPECT_EQ(db.Scalar(titulos), antes);
        // The empty column is listed as "nulo", so the check requires exactly one row whose link
        // is NULL; a missing item would give an empty list and fail.
        EXPECT_EQ(db.Linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_GERADO FROM KORVU_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 4401"),
                            QStringLiteral("|"), QStringLiteral("nulo")),
                  QStringList{QStringLiteral("nulo")});
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3610")), QStringLiteral("1"));
        // The trigger has to go before the next click, which passes through the same step and must
        // succeed this time. PostgreSQL wants the table named in DROP TRIGGER, SQLite does not
        // accept it.
        db.Exec(TestDatabase::NoServidor() ? QStringLiteral("DROP TRIGGER falha_pefin ON korvu_fin.serasa_pefin_item")
                                           : QStringLiteral("DROP TRIGGER falha_pefin"));
        dialogs.Clear();
        abertos.clear();
        detalhe->btnVisualizaBoletoSerasa->click();
        // No failure; the demo's account is in homologation, which the boleto says, and nothing else.
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!")})
            << dialogs.Texts().join(u'|').toStdString();
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);
    // The boleto stays on the item; the title made for it is gone.
    EXPECT_EQ(db.Scalar(titulos), antes);
    EXPECT_EQ(db.Linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_GERADO FROM KORVU_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 4401"),
                        QStringLiteral("|"), QStringLiteral("nulo")),
              QStringList{QStringLiteral("nulo")});
    // A size above 1000 bytes tells a whole document from an empty value or a bare header, without
    // fixing the exact length of the PDF.
    EXPECT_GT(db.Bytes(QStringLiteral("SELECT BOLETO_IMPRESSO FROM KORVU_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 4401")).size(), 1000);
}

// A title whose invoice is not authorized: in the batch it gets the short text as its
// inconsistency and no boleto (the question is the singular one).
TEST_F(ReceberAcoes, NotaNaoAutorizadaViraInconsistenciaNoLote)
{
    // The invoice is stored with status 'P', which the boleto rules must read as not authorized,
    // and the next statement ties it to the outgoing note of title 3601. Both are needed for the
    // refusal to find the number 000013601.
    db.Exec(QStringLiteral("INSERT INTO KORVU_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO) VALUES (4401, '000013601', 'P')"));
    db.Exec(QStringLiteral("UPDATE KORVU_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 4401 WHERE SEQUENCIAL_NOTA_SAIDA = 3601"));
    // The title's account (one of its own) is put in homologation for its collection species.
    contaSemHomologacao(3601, 4492, "65432", "9");  // Itaú 0057 65432: 4 + 3 + 8 + 5 + 3 + 7 + 1 = 31, 10 - 1
    // With the account homologated, the invoice is the one reason left to refuse the title.
    // Otherwise a second message would join the first and the exact comparison below would fail.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE)"
                           " VALUES (4402, 2404, 4492)"));
    lista->B_PesquisaClick();
    lista->MarcaLinha(linha(3601));
    dialogs.Answer(mrYes);
    lista->b_Boleto->click();
    EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Confirma a geração do boleto do Título selecionado?"));
    // The joined list must equal the short text, so there is one message and it is the form
    // without the closing request.
    EXPECT_EQ(inconsistencias(3601), QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal 000013601 estiver Autorizada!"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 3601")), QStringLiteral("0"));
}

// The boleto buttons of a title without boleto, and of one with a supplier authorization code.
TEST_F(ReceberAcoes, BotoesDeBoletoSemBoletoECodigoDeFornecedor)
{
    contaSemHomologacao(3610, 4493, "12399", "4");  // Banco do Brasil: 9 x 2 + 9 x 3 + 3 x 4 + 2 x 5 + 1 x 6 = 73, remainder 7, 11 - 7
    lista->B_PesquisaClick();
    const QString semBoleto = QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?");
    const QString semComplemento = QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        // Built inside the script because the buttons belong to the detail form shown there. The
        // last column tells a question, which needs an answer, from a plain warning.
        const struct {
            QToolButton* botao;
            QString texto;
            bool pergunta;
        } linhas[] = {
            {detalhe->btnVisualizaBoleto, semBoleto, true},
            {detalhe->btnEnvia, semBoleto, true},
            {detalhe->btnSubstituirBoleto, semComplemento, false},
            {detalhe->btnComplementar, semComplemento, false},
            // Its account is not homologated for the species: the warning, and no dialog.
            {detalhe->btnNovoBoleto,
             QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta 12399, espécie de cobrança 02401 e não será possível a"
                            " emissão do boleto, por favor, contacte o administrador do sistema!"),
             false},
        };
        for (const auto& l : linhas) {
            SCOPED_TRACE(l.botao->objectName().toStdString());
            // Cleared for each button, so the list of texts can be compared as a whole: one
            // button, one message.
            dialogs.Clear();
            // "No" is queued just for the two questions. It declines the offer to make a boleto,
            // and the count of 0 after the loop confirms that none of the five buttons stored one.
            if (l.pergunta)
                dialogs.Answer(mrNo);
            EXPECT_TRUE(l.botao->isEnabled());
            l.botao->click();
            EXPECT_EQ(dialogs.Texts(), QStringList{l.texto});
        }
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 3610")), QStringLiteral("0"));
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);

    // A supplier's authorization code: only view and e-mail stay.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-77' WHERE SEQUENCIAL_TITULO_RECEBER = 3610"));
    // The supplier's code was written directly in the database. The search brings it into the list
    // before the title is opened for the second time.
    lista->B_PesquisaClick();
    ScopedFormDriver fornecedor;
    fornecedor.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        detalhe->PageControl1->setCurrentWidget(detalhe->TabBoleto);
        QApplication::processEvents();
        EXPECT_TRUE(detalhe->btnVisualizaBoleto->isEnabled());
        EXPECT_TRUE(detalhe->btnEnvia->isEnabled());
        EXPECT_FALSE(detalhe->btnNovoBoleto->isEnabled());
        EXPECT_FALSE(detalhe->btnSubstituirBoleto->isEnabled());
        EXPECT_FALSE(detalhe->btnComplementar->isEnabled());
        // The company does not require the approval of manual titles: no approval controls.
        EXPECT_FALSE(detalhe->B_EnviarAprovacao->isVisible());
        EXPECT_FALSE(detalhe->pnlSituacaoAprovacao->isVisible());
        form.resize(1020, 700);
        QApplication::processEvents();
        fotoAcoes(form, QStringLiteral("boleto_codigo_fornecedor"));
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(fornecedor.Pending(), 0);
}

// The instruction form of an integral return over two titles of the returned order: the
// complement preset from the return, confirmed, then closed with "No" on the total's question:
// only the two instructions of this run go; an older instruction and one sent to the bank stay.
TEST_F(ReceberAcoes, InstrucoesDeDevolucaoFechadasComNaoPreservamAsAntigas)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET CODIGO_INSTRUCAO_INTEGRAL = 4, INSTRUCAO_INTEGRAL_DEPOSITO = 4"));
    // Ties both titles to the order, which is the link that abreTitulosDoPedido follows; without
    // these rows the form would open with no titles.
    for (int chave : {3601, 3602})
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_PEDIDO) VALUES (%1, 4401)").arg(chave));
    // An earlier instruction with the same code, 4, and a complement of 500,00. It belongs to no
    // step of this run, yet it counts in the total at closing: first 500 + 150 + 150 = 800, then
    // 500 alone after the new ones are removed.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO, SEQUENCIAL_TITULO_RECEBER, DATA,"
                           " COMPLEMENTO, OBSERVACAO) VALUES (9001, 4, 3601, '2026-12-01', '500,00', 'abatimento anterior')"));
    // This one already carries a remittance number, 71, so it has been sent to the bank. Its
    // complement "." is no amount, and the total must cope with it.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO, SEQUENCIAL_TITULO_RECEBER, DATA,"
                           " COMPLEMENTO, OBSERVACAO, SEQUENCIAL_REMESSA) VALUES (9002, 9, 3602, '2026-12-02', '.', 'enviada', 71)"));
    // Takes every relevant column of the two old instructions as text, so that comparing two
    // snapshots shows a change in a value as well as a removal. An empty column becomes an empty
    // text.
    const auto antigas = [this] {
        return db.Linhas(QStringLiteral("SELECT SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO, SEQUENCIAL_TITULO_RECEBER, DATA, COMPLEMENTO,"
                                        " OBSERVACAO, SEQUENCIAL_REMESSA FROM KORVU_FIN.INSTRUCAO_TITULO"
                                        " WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN (9001, 9002) ORDER BY SEQUENCIAL_INSTRUCAO_RECEBER"),
                         QStringLiteral(";"), QString());
    };
    const QStringList antes = antigas();
    // Confirms the starting point, so the later comparison cannot succeed with two empty lists.
    // The first line ends in ";" because that instruction has no remittance number.
    ASSERT_EQ(antes, (QStringList{QStringLiteral("9001;4;3601;2026-12-01;500,00;abatimento anterior;"),
                                  QStringLiteral("9002;9;3602;2026-12-02;.;enviada;71")}));

    // The return's data must be complete before ShowModalForm is called at the end, because the
    // form works from these fields while it is open. The form stays alive until the function
    // returns, and the script refers to it directly.
    TF_Instrucao_Titulo form;
    form.devolucao = true;
    form.Devolucao.Tipo = 0;
    form.Devolucao.Integral = true;
    form.Devolucao.PedidoDevolvido = 4401;
    form.Devolucao.IdDevolucaoPedido = 77;
    form.Devolucao.Composicao = QStringLiteral("C");
    // The two totals have different uses here. 2000 is what the closing question compares with,
    // while 140 plus 10 of ST gives the 150,00 offered as complement.
    form.Devolucao.TotalDesconto = 2000;
    form.Devolucao.TotalDesconto2 = 140;
    form.Devolucao.TotalValorIcmsSt = 10;
    form.Devolucao.CodigoInstrucaoIntegral = 4;
    abreTitulosDoPedido(form, 4401);
    // The search controls are locked, as the query is tied to the returned order and a search of
    // the user's own would bring in other titles. The casts give the list one common type.
    for (QWidget* w : {static_cast<QWidget*>(form.ComboBox1), static_cast<QWidget*>(form.ComboBox2), static_cast<QWidget*>(form.B_Pesquisa),
                       static_cast<QWidget*>(form.CheckBox1), static_cast<QWidget*>(form.DBLookupComboBox1)})
        w->setEnabled(false);

    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Instrucao_Titulo"), [&](QDialog&) {
        EXPECT_EQ(form.Q_Titulo->RecordCount(), 2);
        // An instruction the user may not use is refused by name and adds nothing.
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO)"
                               " VALUES (77, 'Prorrogação especial', 0, 'N')"));
        // Setting the text does not leave the field, so the exit handler is called by hand. Code
        // 77 was inserted without a permission row, which is what makes it a refused instruction
        // for this user.
        form.Edit_Instrucao->setText(QStringLiteral("77"));
        form.Edit_InstrucaoExit();
        EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Operação não permitida! Usuário: \"KORVU\", não tem permissão na instrução de cobrança:"
                                                           " \"Prorrogação especial\".  Por favor, verifique"));
        dialogs.Clear();
        form.Edit_Instrucao->setText(QStringLiteral("4"));
        form.Edit_InstrucaoExit();
        EXPECT_EQ(form.Lb_Instrucao->text(), QStringLiteral("Concessão de abatimento"));
        form.b_selecionaClick();
        // One complement dialog is announced for two selected titles: what is confirmed in it goes
        // to both, and the check after it finds two instructions.
        ScopedFormDriver complemento;
        complemento.Expect(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [&](QDialog& d) {
            auto& det = static_cast<TF_Instrucao_Titulo_Detalhe&>(d);
            // The return's 150.00 (the items' discount and ST) is below the open 1,850.00.
            EXPECT_EQ(det.DBEdit_Complemento->text(), QStringLiteral("150,00"));
            EXPECT_TRUE(det.DBEdit_Complemento->isEnabled());
            EXPECT_EQ(det.DBEdit_Data->date(), QDate(2026, 12, 16));
            det.DBMemo_Observacao->setPlainText(QStringLiteral("Devolução integral do pedido 4401"));
            fotoAcoes(d, QStringLiteral("instrucao_complemento"));
            det.B_OK->click();
            return d.result();
        });
        form.b_adicionaClick();
        EXPECT_EQ(complemento.Pending(), 0);
        EXPECT_EQ(form.Q_Instrucao.size(), 2);
        // The running total adds the values of the titles and not the complements, which would
        // give 2 x 150 = 300.
        EXPECT_DOUBLE_EQ(form.valor_total, 3700);
        EXPECT_EQ(form.LbTotal->text(), QStringLiteral("3.700,00"));  // with the thousands separator
        EXPECT_TRUE(form.b_confirmar->isEnabled());
        QApplication::processEvents();
        fotoAcoes(form, QStringLiteral("instrucao_form"));
        form.b_confirmar->click();
        EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Operação confirmada !"));
        // The two old instructions are left out by their keys, and the remaining conditions
        // describe a new one completely: code, complement, a user and the day of the fixed clock.
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER NOT IN (9001, 9002)"
                                           " AND CODIGO_INSTRUCAO = 4 AND COMPLEMENTO = '150,00' AND USUARIO IS NOT NULL AND DATA = '2026-12-16'")),
                  QStringLiteral("2"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 77")), QStringLiteral("2"));
        // The confirmed titles leave the list.
        EXPECT_EQ(form.Q_Titulo->RecordCount(), 0);
        // Closing: 500 + 150 + 150 against 2,000.00; "No" removes this run's two and stays open.
        dialogs.Clear();
        // "No" has to undo what was confirmed a moment ago: the two instructions and their links
        // to the return disappear together, and the form stays open for another attempt.
        dialogs.Answer(mrNo);
        form.B_Sair->click();
        EXPECT_EQ(dialogs.Texts().value(0),
                  QStringLiteral("Valor da Instrução (R$ 800,00) não confere com o Valor Total da Devolução (R$ 2.000,00). Deseja Continuar!"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER NOT IN (9001, 9002)")),
                  QStringLiteral("0"));
        EXPECT_EQ(antigas(), antes);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO")), QStringLiteral("0"));
        // The titles are back in the list; closing again with "Yes" leaves.
        EXPECT_EQ(form.Q_Titulo->RecordCount(), 2);
        dialogs.Clear();
        // With the new instructions gone the total is 500,00 and still differs from 2.000,00, so
        // the question comes again. This time "Yes" accepts the difference and lets the form
        // close.
        dialogs.Answer(mrYes);
        form.B_Sair->click();
        EXPECT_EQ(dialogs.Texts().value(0),
                  QStringLiteral("Valor da Instrução (R$ 500,00) não confere com o Valor Total da Devolução (R$ 2.000,00). Deseja Continuar!"));
        return form.result();
    });
    form.ShowModalForm();
    EXPECT_EQ(driver.Pending(), 0);
    // Checked again after the form has closed, because leaving with "Yes" must not touch the old
    // instructions either.
    EXPECT_EQ(antigas(), antes);
}

// Removing a row in a return takes that row alone (its value leaves the total); the pop-up's
// actions add and remove as the buttons do, and confirming stores only the rows left.
TEST_F(ReceberAcoes, InstrucaoRemovidaNaDevolucaoLevaSoALinhaEscolhida)
{
    for (int chave : {3601, 3602})
        db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_PEDIDO) VALUES (%1, 4402)").arg(chave));
    TF_Instrucao_Titulo form;
    form.devolucao = true;
    // For a return of type 2 the total is not compared at closing, so the B_Sair click at the end
    // needs no answer queued.
    form.Devolucao.Tipo = 2;
    form.Devolucao.IdDevolucaoPedido = 78;
    abreTitulosDoPedido(form, 4402);
    // Read from the database and not written as a number, so the check of the remaining total
    // follows the demo data.
    const double valor3602 = db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3602")).toDouble();
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Instrucao_Titulo"), [&](QDialog&) {
        form.Edit_Instrucao->setText(QStringLiteral("9"));
        form.Edit_InstrucaoExit();
        form.b_selecionaClick();
        ScopedFormDriver complemento;
        complemento.Expect(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [&](QDialog& d) {
            auto& det = static_cast<TF_Instrucao_Titulo_Detalhe&>(d);
            // "Protestar" takes no complement.
            EXPECT_FALSE(det.DBEdit_Complemento->isEnabled());
            det.B_OK->click();
            return d.result();
        });
        form.Adiciona1->trigger();
        EXPECT_EQ(form.Q_Instrucao.size(), 2);
        // Makes the first row current; it holds title 3601, and the removal acts on the current
        // row. Afterwards 3602 must be the one left.
        form.DBGrid2->setCurrentCell(0, 0);
        form.Remove1->trigger();
        EXPECT_EQ(form.Q_Instrucao.size(), 1);
        // An EXPECT does not stop the script, and ASSERT cannot be used in a lambda that returns a
        // value. The way out is therefore written by hand, before first() would be called on an
        // empty list.
        if (form.Q_Instrucao.size() != 1)
            return form.result();
        EXPECT_EQ(form.Q_Instrucao.first().SEQUENCIAL_TITULO_RECEBER.toInt(), 3602);
        EXPECT_DOUBLE_EQ(form.valor_total, valor3602);
        EXPECT_EQ(form.DBGrid2->rowCount(), 1);
        form.b_confirmar->click();
        // Just the title left in the grid may have been stored. Instructions already sent to the
        // bank are excluded by the remittance number.
        EXPECT_EQ(db.Lista(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.INSTRUCAO_TITULO WHERE CODIGO_INSTRUCAO = 9"
                                          " AND SEQUENCIAL_REMESSA IS NULL ORDER BY SEQUENCIAL_TITULO_RECEBER")),
                  QStringLiteral("3602"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 78")), QStringLiteral("1"));
        // The confirmed title leaves the list; the other stays.
        EXPECT_EQ(form.Q_Titulo->RecordCount(), 1);
        EXPECT_EQ(form.Q_Titulo->FieldByName(QStringLiteral("Chave")).AsInteger(), 3601);
        form.B_Sair->click();
        return form.result();
    });
    form.ShowModalForm();
    EXPECT_EQ(driver.Pending(), 0);
}

// The list on its own: field, operator and value narrow it (the value bound, never spliced), a
// click on a title column orders it, and the fine and interest panel follows the species typed.
TEST_F(ReceberAcoes, InstrucaoPesquisaOrdenaEMostraMultaMoraDaEspecie)
{
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO, TIPO_COMPLEMENTO)"
                           " VALUES (41, 'Alteração de espécie de cobrança', 'I', 0, 'N')"));
    // The '*' stands in place of a user name and lets the test's user through. Without a
    // permission row the instruction would be refused, as code 77 is in the return test above.
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.PERMISSAO_INSTRUCAO_COBRANCA (NOME_USUARIO, CODIGO_INSTRUCAO) VALUES ('*', 41)"));
    // Here the form is not marked as a return and gets no query from outside, so it opens with its
    // own list and its search controls in use.
    TF_Instrucao_Titulo form;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Instrucao_Titulo"), [&](QDialog&) {
        TQuery& q = *form.Q_Titulo;
        // The session's company is chosen in the lookup; "<Todas>" lists every company's.
        EXPECT_EQ(form.DBLookupComboBox1->currentData().toInt(), 1);
        EXPECT_EQ(QString::number(q.RecordCount()),
                  db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL AND CODIGO_EMPRESA = 1")));
        form.DBLookupComboBox1->setCurrentIndex(0);
        // setCurrentIndex alone does not send activated, which Qt keeps for choices made by the
        // user. The signal is emitted here so that the list is read again for all companies.
        emit form.DBLookupComboBox1->activated(0);
        const int todos = q.RecordCount();
        EXPECT_EQ(QString::number(todos), db.Scalar(QStringLiteral(
            "SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU.EMPRESAS_PERMITIDAS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
            " WHERE T.DATA_BAIXA IS NULL")));
        EXPECT_GT(todos, 3);
        // Fills the three search fields by their visible captions and runs the search. findText
        // gives -1 for a caption that does not exist, which would leave the box without a choice,
        // so the texts must match those of the form.
        const auto pesquisa = [&](const char* campo, const char* operador, const QString& valor) {
            form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QString::fromUtf8(campo)));
            form.ComboBox2->setCurrentIndex(form.ComboBox2->findText(QString::fromUtf8(operador)));
            form.Word_Search->setText(valor);
            form.B_PesquisaClick();
        };
        pesquisa("Favorecido", "Contendo", QStringLiteral("Paulista"));
        const QString paulista = db.Scalar(QStringLiteral(
            "SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
            " WHERE T.DATA_BAIXA IS NULL AND C.RAZAO_SOCIAL LIKE '%Paulista%'"));
        EXPECT_EQ(QString::number(q.RecordCount()), paulista);
        // Without this check the loop below could pass over an empty list and prove nothing.
        EXPECT_GT(q.RecordCount(), 0);
        for (q.First(); !q.Eof(); q.Next())
            EXPECT_TRUE(q.FieldByName(QStringLiteral("Favorecido")).AsString().contains(QStringLiteral("Paulista")));
        // A quote in the value is a value like any other.
        pesquisa("Favorecido", "Contendo", QStringLiteral("x' OR '1'='1"));
        // As a bound value the text is looked for literally and matches no customer. Written into
        // the SQL, its quote would close the literal and the OR would match titles.
        EXPECT_EQ(q.RecordCount(), 0);
        pesquisa("Chave", "=", QStringLiteral("3610"));
        EXPECT_EQ(q.RecordCount(), 1);
        dialogs.Clear();
        pesquisa("Vencimento", ">", QStringLiteral("31/02/2026"));
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Data inválida. Por favor, verifique!")});
        // An empty value lifts the criterion and brings back the full list. It also clears the
        // invalid date of the previous search, before the ordering is tested.
        pesquisa("Vencimento", ">", QString());
        EXPECT_EQ(q.RecordCount(), todos);

        // The column is found by its field name, so a change in the order of the columns does not
        // break the test. It stays -1 when the field is not shown, and the check below reports
        // that before the index is used.
        int colunaValor = -1;
        for (int c = 0; c < form.DBGrid1->model()->columnCount(); ++c)
            if (form.DBGrid1->ColumnFieldName(c) == u"Valor")
                colunaValor = c;
        EXPECT_GE(colunaValor, 0);
        emit form.DBGrid1->TitleClick(colunaValor);
        EXPECT_EQ(q.RecordCount(), todos);
        // Starts below any value a title can have, so the first comparison holds. Equal neighbours
        // are accepted, as two titles may have the same value.
        double anterior = -1;
        for (q.First(); !q.Eof(); q.Next()) {
            const double v = q.FieldByName(QStringLiteral("Valor")).AsFloat();
            EXPECT_GE(v, anterior);
            anterior = v;
        }

        // The species of collection 2401 (fine 2, daily interest 0.0333), typed after an
        // instruction that changes the species.
        form.Edit_Instrucao->setText(QStringLiteral("41"));
        form.Edit_InstrucaoExit();
        EXPECT_TRUE(form.Edit_Especie->isEnabled());
        EXPECT_TRUE(form.pnlMultaMora->isHidden());
        // Changing the text is enough to bring up the panel with the fine and the interest; no
        // exit handler is called here. The panel with the account, further down, does wait for the
        // exit.
        form.Edit_Especie->setText(QStringLiteral("2401"));
        EXPECT_FALSE(form.pnlMultaMora->isHidden());
        EXPECT_EQ(form.LbMulta->text(), QStringLiteral("2,00"));
        // The daily interest as stored (not cut to two places), with the Brazilian comma.
        EXPECT_EQ(form.LbMora->text(), QStringLiteral("0,0333"));
        form.Edit_Especie->setText(QStringLiteral("9999"));
        // A species that does not exist must reset both labels to 0,00, otherwise the rates of the
        // species typed before would remain on screen.
        EXPECT_EQ(form.LbMulta->text(), QStringLiteral("0,00"));
        EXPECT_EQ(form.LbMora->text(), QStringLiteral("0,00"));
        form.Edit_Especie->setText(QStringLiteral("2401"));
        form.Edit_EspecieExit();
        EXPECT_FALSE(form.pnlContaCorrente->isHidden());
        QApplication::processEvents();
        fotoAcoes(form, QStringLiteral("instrucao_pesquisa"));
        form.Edit_Especie->clear();
        EXPECT_TRUE(form.pnlMultaMora->isHidden());
        form.B_Sair->click();
        return form.result();
    });
    form.ShowModalForm();
    EXPECT_EQ(driver.Pending(), 0);
}

// "G&erar Parcelas" on a title the clerk is typing: an empty value is refused; otherwise the title
// is stored, the installment form runs over it and the list then holds the last instalment it
// made, in edit state on "Documento". A title opened from the list to be changed is not split.
TEST_F(ReceberAcoes, GerarParcelasReabreAListaNaUltimaParcela)
{
    db.Exec(QStringLiteral("UPDATE KORVU_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = 'KORVU'"));
    lista->B_PesquisaClick();
    // The highest key before the test. A higher one afterwards shows that new titles were stored,
    // without depending on the numbers of the demo.
    const QString antes = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM KORVU_FIN.TITULO_RECEBER"));
    // Types as the clerk does: focus, select, erase, then key by key, so that masks and key
    // handlers take part. UpdateRecord then passes the text to the field of the record. The exit
    // handler is called when there is one, since calling an empty one would fail.
    const auto digita = [](TDBEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        e->UpdateRecord();
        if (e->OnExit)
            e->OnExit(e);
    };
    ScopedFormDriver driver;
    // First the refusal: on a title opened from the list the button must be disabled. The same
    // driver is used again for the second form once this one is done.
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        EXPECT_FALSE(detalhe->b_parcela->isEnabled());
        detalhe->B_Sair->click();
        return form.result();
    });
    duploClique(3610);
    EXPECT_EQ(driver.Pending(), 0);
    driver.Expect(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](QDialog& form) {
        EXPECT_TRUE(detalhe->b_parcela->isEnabled());
        digita(detalhe->DBEdit2, QStringLiteral("3603"));
        digita(detalhe->DBEdit3, QStringLiteral("3102"));
        digita(detalhe->DBEdit8, QStringLiteral("2501"));
        digita(detalhe->DBEdit1, QStringLiteral("36180/1"));
        digita(detalhe->DuvuviDBDateTimeEdit2, QStringLiteral("15/02/2027"));
        dialogs.Clear();
        // The value is the field left out so far, so the click has to stop at that message. The
        // amount is typed after it and the click repeated, on the same title still being entered.
        detalhe->b_parcela->click();
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Valor deve ser digitado !")});
        digita(detalhe->DBEdit4, QStringLiteral("500,00"));
        ScopedFormDriver parcelas;
        // Announced inside the script of the detail form, because the installment form opens over
        // it. It must start with 1 installment and option 1 before the test changes it to 2.
        parcelas.Expect(QStringLiteral("F_GerarParcelasContasReceber"), [&](QDialog& d) {
            auto& p = *detalhe->F_GerarParcelasContasReceber;
            EXPECT_EQ(p.Edit1->text(), QStringLiteral("1"));
            EXPECT_EQ(p.DuvuviRadioGroup1->checkedId(), 1);
            p.Edit1->setText(QStringLiteral("2"));
            p.Edit2->setText(QStringLiteral("30"));
            dialogs.Answer(mrYes);
            p.B_OK->click();
            // OK makes the installments but leaves the form open; it is closed separately, and the
            // detail's click returns after that.
            p.B_Sair->click();
            return d.result();
        });
        dialogs.Clear();
        detalhe->b_parcela->click();
        EXPECT_EQ(parcelas.Pending(), 0);
        EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("Parcelas geradas com sucesso !"))) << dialogs.Texts().join(u'|').toStdString();
        const QString nova = db.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM KORVU_FIN.TITULO_RECEBER"));
        EXPECT_GT(nova.toInt(), antes.toInt());
        TQuery& t = *lista->Q_Titulo_Receber;
        // The list is narrowed to one record, and its key must equal the highest in the table,
        // that is, the installment stored last.
        EXPECT_EQ(t.RecordCount(), 1);
        EXPECT_EQ(t.FieldByName(QStringLiteral("CHAVE")).AsString(), nova);
        EXPECT_EQ(t.State(), dsEdit);
        EXPECT_EQ(detalhe->PageControl1->currentWidget(), detalhe->TabSheet1);
        EXPECT_EQ(detalhe->gerou_parcela, 1);
        // The record was left in edit on purpose by the program. The edit is dropped before
        // leaving, so that closing the form has no unsaved change to deal with.
        t.Cancel();
        detalhe->B_Sair->click();
        return form.result();
    });
    lista->B_Novo->click();
    EXPECT_EQ(driver.Pending(), 0);
}

// A date complement that is no date keeps the complement dialog open.
TEST_F(ReceberAcoes, ComplementoDeDataInvalidaRecusado)
{
    // The dialog is used without the instruction form. Prepara has to be called first, since its
    // last argument, D, is what makes the complement a date and selects the check under test.
    TF_Instrucao_Titulo_Detalhe det;
    det.Prepara(6, true, QStringLiteral("D"));
    // The digits of 31/02/2024, a day that does not exist. The table of refusals above expects the
    // same message for it.
    det.DBEdit_Complemento->setText(QStringLiteral("31022024"));
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [&](QDialog& d) {
        det.B_OK->click();
        EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Data inválida. Por favor, verifique!"));
        EXPECT_TRUE(d.isVisible());
        // The refused OK leaves the dialog open, so the script has to cancel it; otherwise
        // ShowModalForm would not return. The result expected at the end is therefore the one of
        // the cancel button.
        det.B_Cancela->click();
        return d.result();
    });
    EXPECT_EQ(det.ShowModalForm(), mrCancel);
}

}  // namespace
