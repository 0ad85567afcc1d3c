// The editing rules of the payable detail as a table: every profile the dialog is shown in (new,
// changed from the list, viewed, approved, forecast, payroll, incoming invoice, taxes of an
// invoice, goods return, contract, advance, conversion, billing by method C, foreign currency),
// each row naming the controls the rules must leave open or locked.
#include "payables/register/RegrasDetalhePagar.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a row expects of one control.
struct TEsperadoControle {
    TControlePagar Controle;
    bool Habilitado;
    // Checked apart from Habilitado, because a control can be enabled and read only at once: the
    // memo row {cpObservacao, true, 1} expects exactly that. 0 expects false and 1 expects true; a
    // row that gives only two values keeps -1.
    int SomenteLeitura = -1;  // -1: not checked
};

// Rows are filled by position, so a new field must go at the end or every row has to change. Each
// row states only its difference from entradaBase(), never the whole input.
struct TCasoRegras {
    const char* Nome;
    // Called without a check for emptiness, so each row must supply a function; an empty
    // std::function would throw when the row runs.
    std::function<void(TEntradaRegrasDetalhePagar&)> Entrada;
    QList<TEsperadoControle> Controles;
    // Because the empty string means "not checked", a row cannot use this field to demand that no
    // origin at all is enabled.
    QString OrigensHabilitadas;  // the enabled origin items by code, in the group's order ("" not checked)
    // For what the control list cannot express, such as colours, tabs, hints and the first field.
    // May be nullptr, since the loop tests it before the call.
    std::function<void(const TEstadoControlesDetalhePagar&)> Mais;
};

// The common start: payment approval in use, the list on screen, a title typed by hand.
TEntradaRegrasDetalhePagar entradaBase()
{
    // Fields not set here keep the defaults of the type. Several rows rely on that, for instance
    // those that never set Estado, so changing a default can change what a row tests.
    TEntradaRegrasDetalhePagar e;
    e.AprovacaoPagamento = true;
    // The list on screen is itself a reason for locks: the row that only sets Estado to elEdicao
    // expects cpValor locked, while the advance row, with this set to false, expects it open. Rows
    // about other rules often clear it so that this lock does not hide theirs.
    e.ListaVisivel = true;
    e.Origem = QStringLiteral("D");
    e.SituacaoAprovacao = QStringLiteral("N");
    e.CodigoIndice = QStringLiteral("1");
    // Equal to CodigoIndice, so the base title is in national currency and the exchange closing
    // stays hidden. A row makes the title foreign by changing CodigoIndice to "2".
    e.MoedaNacional = QStringLiteral("1");
    return e;
}

// Turns the enabled items into one string that a row can compare in a single step: with M, T, D
// and P enabled it gives "MTDP". The order comes from CodigosOrigemPagar, so academico must be the
// same flag the rules were given, or the school item would not be walked as the rules saw it.
QString origensHabilitadas(const TEstadoControlesDetalhePagar& s, bool academico)
{
    QString r;
    for (const QString& c : CodigosOrigemPagar(academico))
        if (s.Origens.value(c))
            r += c;
    return r;
}

TEST(RegrasDetalhePagar, CadaPerfilDeEdicaoAbreETravaOsSeusControles)
{
    const QList<TCasoRegras> casos = {
        {"novo título pela lista: só \"Outras Despesas\", empresa aberta, emissão na janela",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elInsercao;
             // Set together with insertion to expect cpEmissao open and white. The next row leaves
             // it at its default, in edition, and expects cpEmissao locked.
             e.HabilitaDataEmissao = true;
         },
         {{cpEmpresa, true, 0}, {cpEmpresaBotao, true}, {cpEspecie, true}, {cpNumero, true}, {cpFornecedor, true}, {cpVencimentoOriginal, true},
          {cpVencimento, true}, {cpMoeda, true}, {cpValor, true}, {cpEmissao, true}, {cpOrigem, true, 0}, {cpNovo, true}, {cpParcela, true},
          {cpMultaPerc, true}, {cpObservacao, true, 0}},
         QStringLiteral("D"),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_EQ(s[cpEmpresa].Cor, ccBranco);
             EXPECT_EQ(s[cpEmissao].Cor, ccBranco);
             EXPECT_FALSE(s.AbaNotaEntradaVisivel);
             EXPECT_FALSE(s.FechamentoCambioVisivel);
             // The first field follows the profile: cpOrigem here, where the origin is open, and
             // cpLocal in the next row, where the origin is locked.
             EXPECT_EQ(s.PrimeiroCampo, cpOrigem);
         }},
        {"título gravado alterado pela lista: identidade, datas, moeda, valor e origem travados",
         [](TEntradaRegrasDetalhePagar& e) { e.Estado = elEdicao; },
         {{cpEmpresa, false}, {cpEspecie, false}, {cpEspecieBotao, false}, {cpNumero, false}, {cpFornecedor, false}, {cpFornecedorBotao, false},
          {cpVencimentoOriginal, false}, {cpVencimento, false}, {cpMoeda, false}, {cpValor, false}, {cpNumeroBanco, false}, {cpOrigem, false},
          {cpDesconto, false}, {cpDataDesconto, false}, {cpTipoDesconto, true}, {cpMultaPerc, true}, {cpBanco, true}, {cpLocal, true},
          {cpEmissao, false}},
         QString(),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_EQ(s[cpValor].Cor, ccFaceBotao);
             EXPECT_EQ(s.PrimeiroCampo, cpLocal);
         }},
        {"aprovado só para ver, a empresa não deixa alterar: tudo travado",
         [](TEntradaRegrasDetalhePagar& e) {
             e.SituacaoAprovacao = QStringLiteral("A");
             e.AtivaOuDesativa = false;
             // The only input that differs from the next row, where it is 1. With 0 even cpGrava
             // is locked, and both memos stay enabled but read only.
             e.AlteraTituloPagar = 0;
         },
         {{cpLocal, false}, {cpOrigem, false, 1}, {cpEspecie, false}, {cpNumero, false}, {cpEmissao, false}, {cpVencimentoOriginal, false},
          {cpVencimento, false}, {cpMoeda, false}, {cpValor, false}, {cpFornecedor, false}, {cpMultaPerc, false}, {cpBanco, false},
          {cpTaxaBoleto, false}, {cpDesconto, false}, {cpTipoDesconto, false}, {cpObservacao, true, 1}, {cpObservacaoPagEletronico, true, 1},
          {cpNovo, false}, {cpNovo1, false}, {cpCustoAdiciona, false}, {cpAdiciona1, false}, {cpDocumentoBotao, false},
          {cpEmpresa, false, 1}, {cpEmpresaBotao, false}, {cpGrava, false}},
         QString(),
         [](const TEstadoControlesDetalhePagar& s) {
             // Locked controls do not share one colour: the discount type is expected in ccMenu,
             // while the locked company below is expected in ccFaceBotao.
             EXPECT_EQ(s[cpTipoDesconto].Cor, ccMenu);
             EXPECT_TRUE(s.AbaNotaEntradaVisivel);
             // Viewing moves the title to no other company, whatever replication says.
             EXPECT_EQ(s[cpEmpresa].Cor, ccFaceBotao);
             // Checked independently of Habilitado: this same row expects cpEspecie to be locked,
             // so the first field must not be read as proof that the control is open.
             EXPECT_EQ(s.PrimeiroCampo, cpEspecie);
         }},
        {"aprovado só para ver, a empresa deixa alterar: espécie, fornecedor, datas, valor e desconto abertos",
         [](TEntradaRegrasDetalhePagar& e) {
             e.SituacaoAprovacao = QStringLiteral("A");
             e.AtivaOuDesativa = false;
             // Going from 0 to 1 flips cpEspecie, cpNumero, cpFornecedor, both due dates, cpValor,
             // the discount and cpGrava to open, and makes cpObservacao writable. Currency, fine,
             // bank and bill fee stay locked, and the electronic payment memo stays read only.
             e.AlteraTituloPagar = 1;
         },
         {{cpEspecie, true}, {cpFornecedor, true}, {cpVencimentoOriginal, true}, {cpVencimento, true}, {cpValor, true}, {cpDesconto, true},
          {cpTipoDesconto, true}, {cpDataDesconto, true}, {cpNumero, true}, {cpMoeda, false}, {cpMultaPerc, false}, {cpMora, false},
          {cpBanco, false}, {cpNumeroBanco, false}, {cpTaxaBoleto, false}, {cpObservacao, true, 0}, {cpObservacaoPagEletronico, true, 1},
          {cpEmpresa, false}, {cpGrava, true}},
         QString(), nullptr},
        {"o funcionário pode redistribuir custos de títulos aprovados",
         [](TEntradaRegrasDetalhePagar& e) {
             e.SituacaoAprovacao = QStringLiteral("V");
             e.AtivaOuDesativa = false;
             // Opens the three cost buttons in a title that is only being viewed, and cpGrava with
             // them, since a new distribution has to be saved. cpAdiciona1 stays locked, so the
             // permission does not reach every add button.
             e.AlterarDistribuicaoFuncionario = 1;
         },
         {{cpCustoAdiciona, true}, {cpCustoModifica, true}, {cpCustoExclui, true}, {cpAdiciona1, false}, {cpGrava, true}},
         QString(), [](const TEstadoControlesDetalhePagar& s) { EXPECT_TRUE(s.AlteraDistribuicao); }},
        {"previsão pendente alterada pela lista: datas, valor, número e espécie de volta, só \"Outras Despesas\"",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             // The only difference from the row of the saved title changed from the list. Origin
             // "P" reopens dates, value, number, kind and origin, while company, supplier and
             // currency remain locked. The group then offers only "D", not the title's own "P".
             e.Origem = QStringLiteral("P");
         },
         {{cpVencimentoOriginal, true}, {cpVencimento, true}, {cpValor, true}, {cpNumero, true}, {cpEspecie, true}, {cpEspecieBotao, true},
          {cpOrigem, true}, {cpCustoAdiciona, true}, {cpEmpresa, false}, {cpFornecedor, false}, {cpMoeda, false}},
         QStringLiteral("D"),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_EQ(s[cpValor].Cor, ccBranco);
             // The instalment button says what it does.
             EXPECT_EQ(s.DicaParcela, QStringLiteral("Divide o valor do título em parcelas (um título em edição é gravado antes)"));
         }},
        {"folha de pagamento: só a observação do pagamento eletrônico",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.Origem = QStringLiteral("L");
             // With the list off screen its locks cannot explain the result, so the locks expected
             // here come from the payroll origin. The advance row, also in edition without the
             // list, expects cpValor open.
             e.ListaVisivel = false;
         },
         {{cpNumero, false}, {cpFornecedor, false}, {cpLocal, false}, {cpEspecie, false}, {cpContrato, false}, {cpEmpresa, false},
          {cpMoeda, false}, {cpValor, false}, {cpMulta, false}, {cpNumeroBanco, false}, {cpBanco, false}, {cpTaxaBoleto, false},
          {cpDocumento, false}, {cpEmissao, false}, {cpVencimentoOriginal, false}, {cpVencimento, false}, {cpDesconto, false},
          {cpObservacao, false}, {cpOrigem, false}, {cpObservacaoPagEletronico, true, 0}},
         QString(), nullptr},
        {"impostos de uma nota de entrada: só custos e modalidades a modificar, memos e ocorrências",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.Origem = QStringLiteral("M");
             // Turns an invoice title into one that carries its taxes. Fields such as cpValor are
             // then expected enabled but read only, and the buttons are split: costs can be
             // modified but not added or removed, payment modes modified or removed but not added.
             e.TemTributacaoEntrada = true;
             e.ListaVisivel = false;
         },
         {{cpValor, true, 1}, {cpEmpresa, false, 1}, {cpMultaPerc, true, 1}, {cpEspecieBotao, false}, {cpOrigem, false},
          {cpCustoModifica, true}, {cpModalidadeModifica, true}, {cpModalidadeExclui, true}, {cpCustoAdiciona, false},
          {cpCustoExclui, false}, {cpParcela, false}, {cpModalidadeAdiciona, false}, {cpObservacao, true}, {cpObservacaoPagEletronico, true},
          {cpOcorrenciaAdiciona, true}, {cpOcorrenciaExclui, true}, {cpTipoDesconto, false}},
         QString(),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_TRUE(s.TravaPaineis);
             // Goes with the two occurrence buttons the row expects open, although the panels are
             // locked.
             EXPECT_TRUE(s.HabilitaOcorrencias);
             // The grey instalment button says why.
             EXPECT_EQ(s.DicaParcela, QStringLiteral("Este título leva os tributos da nota de entrada: ele não é dividido em parcelas"));
         }},
        {"novo título de nota de entrada: empresa e fornecedor da nota, o resto aberto",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elInsercao;
             e.Origem = QStringLiteral("M");
             e.ListaVisivel = false;
             // Paired with cpLocal and its button locked, even though the title is new and most of
             // its other fields are open.
             e.LocalCobrancaParametrizado = true;
         },
         {{cpEmpresa, false}, {cpEmpresaBotao, false}, {cpFornecedor, false}, {cpFornecedorBotao, false}, {cpEspecie, true}, {cpNumero, true},
          {cpVencimentoOriginal, true}, {cpVencimento, true}, {cpMoeda, true}, {cpValor, true}, {cpLocal, false}, {cpLocalBotao, false}},
         QStringLiteral("MTDP"),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_TRUE(s.AbaNotaEntradaVisivel);
             EXPECT_EQ(s[cpLocal].Cor, ccMenu);
             EXPECT_EQ(s[cpEmpresa].Cor, ccFaceBotao);
         }},
        {"devolução com replicação: a empresa do novo título fica aberta, sem \"Novo\"",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elInsercao;
             e.UtilizaDevolucao = true;
             // Opens the company only for a new title. The next row sets the same flag in edition
             // and expects the company disabled and read only.
             e.ReplicacaoDados = true;
             e.ListaVisivel = false;
         },
         {{cpEmpresa, true, 0}, {cpEmpresaBotao, true}, {cpNovo, false}, {cpNovo1, false}},
         QStringLiteral("MTDP"), [](const TEstadoControlesDetalhePagar& s) { EXPECT_TRUE(s.FocaNumero); }},
        {"replicação num título gravado: a empresa não muda",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.ReplicacaoDados = true;
             e.ListaVisivel = false;
         },
         {{cpEmpresa, false, 1}, {cpEmpresaBotao, false}, {cpEspecie, true}},
         QString(), nullptr},
        // The items by role: with the school origin in the group, payroll is the eighth item.
        {"acadêmico: \"Folha Pagamento\" travada pela sua função, não pelo lugar",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             // Used twice: the rules receive it, and the loop passes it to origensHabilitadas so
             // that "C" is walked too. The expected "MTDPC" has the school item enabled and "L"
             // locked; a rule that locked by position would hit another item once "C" joins the
             // group.
             e.UtilizaAcademico = true;
             e.ListaVisivel = false;
         },
         {}, QStringLiteral("MTDPC"), nullptr},
        {"acadêmico com a origem escolar: o documento no lugar do contrato",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.UtilizaAcademico = true;
             e.ListaVisivel = false;
             e.Origem = QStringLiteral("C");
         },
         {}, QStringLiteral("MTDPC"),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_TRUE(s.DocumentoVisivel);
             EXPECT_FALSE(s.ContratoVisivel);
         }},
        {"sem acadêmico: sete itens",
         [](TEntradaRegrasDetalhePagar& e) {
             // Outside edition payroll is enabled, hence the final "L". The string lists only the
             // enabled items, five here, not the seven of the row's name.
             e.Estado = elNavegacao;
             e.ListaVisivel = false;
         },
         {}, QStringLiteral("MTDPL"), nullptr},
        {"conversão: o grupo inteiro travado",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.Origem = QStringLiteral("O");
             e.ListaVisivel = false;
             // The group is locked as a whole through cpOrigem, yet its items keep their own
             // states: "MTDPO" still shows five enabled. Code that reads only Origens would miss
             // the group's lock.
             e.TemConversaoDestino = true;
         },
         {{cpOrigem, false}}, QStringLiteral("MTDPO"), [](const TEstadoControlesDetalhePagar& s) { EXPECT_TRUE(s.AbaConversaoVisivel); }},
        {"adiantamento: origem, fornecedor e parcelas travados",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.Origem = QStringLiteral("A");
             e.ListaVisivel = false;
             e.TemTitulosAdiantamento = true;
         },
         {{cpOrigem, false}, {cpFornecedor, false}, {cpFornecedorBotao, false}, {cpParcela, false}, {cpValor, true}},
         QString(),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_TRUE(s.AbaAdiantamentoVisivel);
             EXPECT_TRUE(s.AbaNotaEntradaVisivel);
             // The hint is compared word for word and gives the reason for the locked cpParcela.
             // Forecasts and invoice taxes expect other texts, so the wording must change here and
             // in the rules together.
             EXPECT_EQ(s.DicaParcela, QStringLiteral("Um adiantamento não é dividido em parcelas"));
         }},
        {"contrato: sem \"Novo\", o campo do contrato à vista",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.Origem = QStringLiteral("T");
             e.ListaVisivel = false;
         },
         {{cpNovo, false}, {cpNovo1, false}},
         QString(),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_FALSE(s[cpNovo].Visivel);
             EXPECT_FALSE(s[cpNovo1].Visivel);
             // The shortcut is a state of its own and must go off along with the two hidden
             // buttons, so that "Novo" is withdrawn in every form the state describes.
             EXPECT_FALSE(s.AtalhoNovo);
             EXPECT_TRUE(s.ContratoVisivel);
         }},
        {"contrato com contrato de câmbio: sem o campo do contrato",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.Origem = QStringLiteral("T");
             // A single exchange contract is enough to hide the contract field, which the previous
             // row, with the same origin, expects visible.
             e.ContratosCambio = 1;
         },
         {}, QString(), [](const TEstadoControlesDetalhePagar& s) { EXPECT_FALSE(s.ContratoVisivel); }},
        {"método C: vencimento a mais de um dia deixa o local aberto",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.MetodoC = true;
             e.SituacaoAprovacao = QStringLiteral("A");
             e.SituacaoGravada = QStringLiteral("A");
             // The distance to the due date arrives as a number, so the result does not depend on
             // the day the test runs. 5 is above the one day limit and leaves cpLocal open, even
             // in an approved title being viewed; the next row uses 1, which is not above it, and
             // expects the lock.
             e.DiasAteVencimentoOriginal = 5;
             e.AtivaOuDesativa = false;
         },
         {{cpLocal, true}, {cpLocalBotao, true}}, QString(), nullptr},
        {"método C: vencimento amanhã trava o local",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.MetodoC = true;
             e.SituacaoGravada = QStringLiteral("A");
             e.DiasAteVencimentoOriginal = 1;
         },
         {{cpLocal, false}}, QString(), nullptr},
        {"método C: título do sistema antigo mantém local e fornecedor",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elNavegacao;
             e.MetodoC = true;
             // Keeps cpLocal and cpFornecedor open although AtivaOuDesativa is false; the approved
             // title that is only viewed, without this mark, expects both locked.
             e.GravadoTemRecnoDataflex = true;
             e.AtivaOuDesativa = false;
         },
         {{cpLocal, true}, {cpFornecedor, true}}, QString(), nullptr},
        {"título com pagamentos: a moeda não muda",
         [](TEntradaRegrasDetalhePagar& e) {
             e.Estado = elEdicao;
             e.ListaVisivel = false;
             // The lock on the currency comes from the payments, as the list is off screen and
             // cannot cause it.
             e.TemBaixas = true;
         },
         {{cpMoeda, false}, {cpMoedaBotao, false}}, QString(),
         [](const TEstadoControlesDetalhePagar& s) { EXPECT_EQ(s[cpMoeda].Cor, ccFaceBotao); }},
        {"título em dólar: o fechamento de câmbio à vista",
         [](TEntradaRegrasDetalhePagar& e) { e.CodigoIndice = QStringLiteral("2"); },
         {}, QString(), [](const TEstadoControlesDetalhePagar& s) { EXPECT_TRUE(s.FechamentoCambioVisivel); }},
        {"sem linha de configuração: sem fechamento de câmbio",
         [](TEntradaRegrasDetalhePagar& e) {
             e.CodigoIndice = QStringLiteral("2");
             // Without a national currency there is nothing to compare "2" with, so the title is
             // not treated as foreign. The row above has the same "2" against "1" and expects the
             // closing to show.
             e.MoedaNacional.reset();
         },
         {}, QString(), [](const TEstadoControlesDetalhePagar& s) { EXPECT_FALSE(s.FechamentoCambioVisivel); }},
        {"integrado do sistema antigo: a origem pode mudar mesmo aprovado",
         [](TEntradaRegrasDetalhePagar& e) {
             e.SituacaoAprovacao = QStringLiteral("A");
             // Together with the old record number this outweighs the approval: cpOrigem is
             // expected open, where the approved title that is only viewed expects it locked.
             e.TemDataIntegracao = true;
             e.TemRecnoDataflex = true;
             e.ListaVisivel = false;
         },
         {{cpOrigem, true}}, QString(), nullptr},
        {"plano de contas unificado: a tabela de rateio e a conta contábil",
         [](TEntradaRegrasDetalhePagar& e) { e.PlanoContasUnificado = true; },
         {}, QString(),
         [](const TEstadoControlesDetalhePagar& s) {
             EXPECT_TRUE(s.TabelaRateioVisivel);
             EXPECT_EQ(s.TituloColunaEmpenho, QStringLiteral("Conta Contábil"));
         }},
    };
    // The EXPECT checks do not stop the test, so one run reports the failures of all rows.
    for (const TCasoRegras& c : casos) {
        SCOPED_TRACE(c.Nome);
        // A fresh base for each row, so no change made by one row's Entrada reaches the next and
        // rows can be reordered or removed freely.
        TEntradaRegrasDetalhePagar e = entradaBase();
        c.Entrada(e);
        const TEstadoControlesDetalhePagar s = RegrasDetalhePagar(e);
        for (const TEsperadoControle& x : c.Controles) {
            // A failure shows the control as its enum number, inside the trace with the row's
            // name; look the number up in TControlePagar.
            SCOPED_TRACE(int(x.Controle));
            EXPECT_EQ(s[x.Controle].Habilitado, x.Habilitado);
            if (x.SomenteLeitura >= 0) {
                EXPECT_EQ(s[x.Controle].SomenteLeitura, x.SomenteLeitura == 1);
            }
        }
        if (!c.OrigensHabilitadas.isEmpty()) {
            EXPECT_EQ(origensHabilitadas(s, e.UtilizaAcademico), c.OrigensHabilitadas);
        }
        if (c.Mais)
            c.Mais(s);
    }
}

// The same inputs always give the same states: nothing of an earlier showing stays.
TEST(RegrasDetalhePagar, UmaMostraNaoDependeDaAnterior)
{
    // Payroll is the profile placed in between because it locks nearly everything; a lock that
    // survived the call would show up in the new title computed after it.
    TEntradaRegrasDetalhePagar folha = entradaBase();
    folha.Estado = elEdicao;
    folha.Origem = QStringLiteral("L");
    TEntradaRegrasDetalhePagar novo = entradaBase();
    novo.Estado = elInsercao;
    const TEstadoControlesDetalhePagar antes = RegrasDetalhePagar(novo);
    // The result is dropped on purpose: only a trace left behind by the call could make the two
    // results for the new title differ.
    RegrasDetalhePagar(folha);
    const TEstadoControlesDetalhePagar depois = RegrasDetalhePagar(novo);
    // Only the controls and the origin items are compared here; tabs, hints and the first field
    // are not covered by this check.
    EXPECT_EQ(antes.Controles, depois.Controles);
    EXPECT_EQ(antes.Origens, depois.Origens);
}

}  // namespace
