#include "payables/register/RegrasDetalhePagar.h"

#include <initializer_list>

QStringList CodigosOrigemPagar(bool utilizaAcademico)
{
    QStringList c{QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("P")};
    if (utilizaAcademico)
        c << QStringLiteral("C");
    c << QStringLiteral("O") << QStringLiteral("L");
    return c;
}

bool ControleDeTextoPagar(TControlePagar c)
{
    switch (c) {
    case cpEmpresa:
    case cpLocal:
    case cpEspecie:
    case cpNumero:
    case cpFornecedor:
    case cpContrato:
    case cpDocumento:
    case cpEmissao:
    case cpVencimentoOriginal:
    case cpVencimento:
    case cpMoeda:
    case cpValor:
    case cpMultaPerc:
    case cpMulta:
    case cpMoraPerc:
    case cpMora:
    case cpJuros:
    case cpDescontoDiario:
    case cpDespesas:
    case cpTaxaBoleto:
    case cpBanco:
    case cpNumeroBanco:
    case cpDesconto:
    case cpDataDesconto:
        return true;
    default:
        return false;
    }
}

namespace {

// The rules speak of groups of controls; a group is one or more controls switched together.
using TGrupoPagar = std::initializer_list<TControlePagar>;

const TGrupoPagar kGrupoEmpresa = {cpEmpresa, cpEmpresaBotao};
const TGrupoPagar kGrupoLocal = {cpLocal, cpLocalBotao};
const TGrupoPagar kGrupoEspecie = {cpEspecie, cpEspecieBotao};
const TGrupoPagar kGrupoFornecedor = {cpFornecedor, cpFornecedorBotao};
const TGrupoPagar kGrupoContrato = {cpContrato, cpContratoBotao};
const TGrupoPagar kGrupoDocumento = {cpDocumento, cpDocumentoBotao};
const TGrupoPagar kGrupoMoeda = {cpMoeda, cpMoedaBotao};
const TGrupoPagar kGrupoEncargos = {cpMultaPerc, cpMulta, cpMoraPerc, cpMora, cpJuros, cpDescontoDiario, cpDespesas};
const TGrupoPagar kGrupoBanco = {cpBanco, cpBancoBotao};
const TGrupoPagar kGrupoDesconto = {cpDesconto, cpTipoDesconto, cpDataDesconto};
const TGrupoPagar kGrupoMemos = {cpObservacao, cpObservacaoPagEletronico};
const TGrupoPagar kGrupoCusto = {cpCustoAdiciona, cpCustoModifica, cpCustoExclui, cpAdiciona1, cpModifica1, cpExclui1};
const TGrupoPagar kGrupoOcorrencias = {cpOcorrenciaAdiciona, cpOcorrenciaExclui};

class TAplicacaoRegras {
public:
    explicit TAplicacaoRegras(TEstadoControlesDetalhePagar& s) : s_(s) {}

    void Habilita(TGrupoPagar g, bool h)
    {
        for (TControlePagar c : g)
            s_[c].Habilitado = h;
    }
    void Habilita(TControlePagar c, bool h) { s_[c].Habilitado = h; }
    void Escrita(TGrupoPagar g, bool escrita)
    {
        for (TControlePagar c : g)
            s_[c].SomenteLeitura = !escrita;
    }
    void Escrita(TControlePagar c, bool escrita) { s_[c].SomenteLeitura = !escrita; }
    void Cor(TControlePagar c, TCorControlePagar cor) { s_[c].Cor = cor; }

    // The company by replication: locked whole when the data are replicated.
    void EmpresaPorReplicacao(bool replicacao)
    {
        Habilita(kGrupoEmpresa, !replicacao);
        Escrita(cpEmpresa, !replicacao);
    }

    // The discount group; its type combo white when enabled, in the menu colour when not.
    void Desconto(bool h)
    {
        Habilita(kGrupoDesconto, h);
        Cor(cpTipoDesconto, h ? ccBranco : ccMenu);
    }

    // Only the origin items of these codes are enabled.
    void SoOrigens(const QStringList& codigos)
    {
        for (auto i = s_.Origens.begin(); i != s_.Origens.end(); ++i)
            i.value() = codigos.contains(i.key());
    }
    void Origem(const QString& codigo, bool h)
    {
        if (s_.Origens.contains(codigo))
            s_.Origens[codigo] = h;
    }

private:
    TEstadoControlesDetalhePagar& s_;
};

bool origemNotaContratoAdiantamento(const QString& o) { return o == u"M" || o == u"T" || o == u"A"; }

}  // namespace

TEstadoControlesDetalhePagar RegrasDetalhePagar(const TEntradaRegrasDetalhePagar& e)
{
    TEstadoControlesDetalhePagar s;
    TAplicacaoRegras r(s);
    for (const QString& c : CodigosOrigemPagar(e.UtilizaAcademico))
        s.Origens.insert(c, true);
    s.AlteraDistribuicao = e.AlteraDistribuicao;
    const bool inserindo = e.Estado == elInsercao;
    const bool editando = e.Estado == elEdicao;
    const bool aprovadoOuVistado = e.SituacaoAprovacao == u"A" || e.SituacaoAprovacao == u"V";

    // The origin group's value shows its tab and its lookups (the group's change event).
    s.AbaNotaEntradaVisivel = origemNotaContratoAdiantamento(e.Origem);
    s.ContratoVisivel = e.Origem == u"T" && e.ContratosCambio == 0;
    s.DocumentoVisivel = e.Origem == u"C";

    // 1. The state block.
    if (inserindo) {
        r.Habilita(cpOrigem, true);
        for (TGrupoPagar g : {kGrupoEmpresa, kGrupoEspecie, kGrupoMoeda, kGrupoFornecedor})
            r.Habilita(g, true);
        for (TControlePagar c : {cpNumero, cpVencimentoOriginal, cpVencimento, cpValor})
            r.Habilita(c, true);
        s.AbaNotaEntradaVisivel = origemNotaContratoAdiantamento(e.Origem);
    } else if (e.AprovacaoPagamento) {
        if (!aprovadoOuVistado) {
            r.Habilita(cpOrigem, true);
            for (TGrupoPagar g : {kGrupoEspecie, kGrupoMoeda, kGrupoFornecedor})
                r.Habilita(g, true);
            for (TControlePagar c : {cpNumero, cpVencimentoOriginal, cpVencimento, cpValor})
                r.Habilita(c, true);
            r.Desconto(true);
            s.AbaNotaEntradaVisivel = origemNotaContratoAdiantamento(e.Origem);
            r.EmpresaPorReplicacao(e.ReplicacaoDados);
        } else {
            if (e.Origem != u"P") {
                r.Habilita(kGrupoLocal, false);
                r.Habilita(cpOrigem, false);
                r.Habilita(kGrupoEspecie, false);
                r.Habilita(cpNumero, true);
                for (TControlePagar c : {cpEmissao, cpVencimentoOriginal, cpVencimento, cpValor})
                    r.Habilita(c, false);
                r.Habilita(kGrupoMoeda, false);
                r.Habilita(kGrupoFornecedor, false);
                s.AbaNotaEntradaVisivel = true;
                r.Escrita(kGrupoMemos, true);
                r.Desconto(false);
            } else {
                r.Habilita(cpOrigem, true);
                r.Habilita(kGrupoEspecie, true);
                for (TControlePagar c : {cpNumero, cpVencimentoOriginal, cpVencimento, cpValor})
                    r.Habilita(c, true);
                r.Habilita(kGrupoMoeda, true);
                s.AbaNotaEntradaVisivel = false;
            }
            r.EmpresaPorReplicacao(e.ReplicacaoDados);
            if (e.AlterarDistribuicaoFuncionario) {
                const bool altera = *e.AlterarDistribuicaoFuncionario != 0;
                r.Habilita(kGrupoCusto, altera);
                s.AlteraDistribuicao = altera;
            }
        }
    }

    // 2. A title integrated from the old system may change its origin.
    if (e.TemDataIntegracao && e.TemRecnoDataflex)
        r.Habilita(cpOrigem, true);

    // 3. The opener's choice between editing and viewing.
    if (e.AtivaOuDesativa) {
        r.EmpresaPorReplicacao(e.ReplicacaoDados);
        r.Habilita(kGrupoLocal, true);
        r.Escrita(cpOrigem, true);
        s[cpNovo].Visivel = true;
        r.Habilita(cpNovo1, true);
        r.Habilita(cpParcela, true);
        r.Habilita(kGrupoCusto, true);
        for (TGrupoPagar g : {kGrupoMoeda, kGrupoEncargos, kGrupoBanco, kGrupoOcorrencias})
            r.Habilita(g, true);
        r.Habilita(cpNumeroBanco, true);
        r.Escrita(kGrupoMemos, true);
        for (TControlePagar c : {cpNumero, cpDocumentoBotao, cpTaxaBoleto, cpAnexos})
            r.Habilita(c, true);
    } else {
        r.Habilita(kGrupoLocal, false);
        r.Escrita(cpOrigem, false);
        r.Habilita(cpParcela, true);
        for (TControlePagar c : {cpCustoAdiciona, cpCustoModifica, cpCustoExclui})
            r.Habilita(c, s.AlteraDistribuicao);
        for (TControlePagar c : {cpNovo1, cpAdiciona1, cpModifica1, cpExclui1, cpNovo})
            r.Habilita(c, false);
        for (TGrupoPagar g : {kGrupoMoeda, kGrupoEncargos, kGrupoBanco})
            r.Habilita(g, false);
        r.Habilita(cpNumeroBanco, false);
        r.Habilita(cpTaxaBoleto, false);
        r.EmpresaPorReplicacao(e.ReplicacaoDados);
        const bool altera = e.AlteraTituloPagar != 0;
        r.Habilita(kGrupoEspecie, altera);
        r.Habilita(kGrupoFornecedor, altera);
        for (TControlePagar c : {cpVencimentoOriginal, cpVencimento, cpValor, cpNumero, cpDocumentoBotao})
            r.Habilita(c, altera);
        r.Desconto(altera);
        if (altera) {
            r.Escrita(cpObservacao, true);
            r.Escrita(cpObservacaoPagEletronico, false);
        } else {
            r.Habilita(cpEmissao, false);
            r.Escrita(kGrupoMemos, false);
        }
    }

    // 4. Billing by method C: titles of the old system and due dates far enough keep their local.
    if (e.MetodoC) {
        if (e.GravadoTemRecnoDataflex) {
            r.Habilita(kGrupoLocal, true);
            r.Habilita(kGrupoFornecedor, true);
            r.Cor(cpFornecedor, ccBranco);
        }
        if (inserindo || editando) {
            if (e.GravadoTemRecnoDataflex)
                r.Habilita(kGrupoLocal, true);
            else if (editando)
                r.Habilita(kGrupoLocal, e.DiasAteVencimentoOriginal > 1);
            if (editando && e.SituacaoGravada == u"N")
                r.Habilita(kGrupoLocal, true);
        }
    }

    // 5. Goods return: one title for the return, no new one from here.
    if (e.UtilizaDevolucao) {
        r.Habilita(cpNovo, false);
        r.Habilita(cpNovo1, false);
        s.FocaNumero = true;
    }

    // 6. A title with payments keeps its currency.
    if (s[cpMoeda].Habilitado) {
        r.Habilita(kGrupoMoeda, !e.TemBaixas);
        r.Cor(cpMoeda, e.TemBaixas ? ccFaceBotao : ccBranco);
    }

    // 7. A new title's company is open.
    if (inserindo) {
        r.Habilita(kGrupoEmpresa, true);
        r.Escrita(cpEmpresa, true);
    }

    // 8. The local of collection of an incoming invoice's title.
    if (e.Origem == u"M") {
        r.Habilita(kGrupoLocal, !e.LocalCobrancaParametrizado);
        r.Cor(cpLocal, e.LocalCobrancaParametrizado ? ccMenu : ccBranco);
    }

    // 9. The unified chart of accounts.
    s.TabelaRateioVisivel = e.PlanoContasUnificado;
    s.TituloColunaEmpenho = e.PlanoContasUnificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");

    // 10. A conversion is made by its own screen; a payroll title by the payroll.
    if (e.Origem != u"O")
        r.Origem(QStringLiteral("O"), false);
    else
        r.Habilita(cpOrigem, false);
    if (inserindo || editando)
        r.Origem(QStringLiteral("L"), false);

    // 11. Payroll titles: only the electronic-payment observation.
    if (e.Origem == u"L") {
        for (TGrupoPagar g : {kGrupoFornecedor, kGrupoLocal, kGrupoEspecie, kGrupoContrato, kGrupoEmpresa, kGrupoMoeda, kGrupoEncargos,
                              kGrupoBanco, kGrupoDocumento})
            r.Habilita(g, false);
        for (TControlePagar c : {cpNumero, cpValor, cpNumeroBanco, cpTaxaBoleto, cpEmissao, cpVencimentoOriginal, cpVencimento, cpObservacao,
                                 cpOrigem})
            r.Habilita(c, false);
        r.Habilita(kGrupoDesconto, false);
        r.Escrita(cpObservacaoPagEletronico, true);
    }

    // 12. The exchange closing, for a title in a foreign currency.
    s.FechamentoCambioVisivel = e.MoedaNacional.has_value() && !e.CodigoIndice.isEmpty() && e.CodigoIndice != *e.MoedaNacional;

    // 13. Advances are made by their own screen.
    r.Origem(QStringLiteral("A"), false);

    // 14. An advance keeps its origin and supplier and is not split.
    if (e.Origem == u"A") {
        r.Habilita(cpOrigem, false);
        r.Habilita(kGrupoFornecedor, false);
        r.Habilita(cpParcela, false);
        s.DicaParcela = kDicaParcelaAdiantamento;
    }

    // 15. A title typed by hand or a forecast, changed from the list: only "Outras Despesas".
    if (e.ListaVisivel && (e.Origem == u"D" || e.Origem == u"P"))
        r.SoOrigens({QStringLiteral("D")});

    // 16. A stored title changed from the list keeps its identity, dates, currency and value.
    if (editando && e.ListaVisivel) {
        for (TGrupoPagar g : {kGrupoEmpresa, kGrupoEspecie, kGrupoFornecedor, kGrupoMoeda})
            r.Habilita(g, false);
        for (TControlePagar c : {cpNumero, cpVencimentoOriginal, cpVencimento, cpValor, cpNumeroBanco, cpOrigem, cpDesconto, cpDataDesconto})
            r.Habilita(c, false);
    }

    // 17. The taxes of an incoming invoice: only cost and modality rows, memos and occurrences.
    if (e.TemTributacaoEntrada) {
        s.TravaPaineis = true;
        for (size_t i = 0; i < s.Controles.size(); ++i) {
            const auto c = TControlePagar(i);
            if (c == cpNovo || c == cpNovo1 || c == cpParcela || c == cpAdiciona1 || c == cpModifica1 || c == cpExclui1)
                continue;  // the tool bar and the menus are outside the header and the tabs
            if (ControleDeTextoPagar(c))
                s[c].SomenteLeitura = true;
            else
                s[c].Habilitado = false;
        }
        r.Habilita(cpCustoModifica, true);
        r.Habilita(cpModalidadeModifica, true);
        r.Habilita(cpCustoAdiciona, false);
        r.Habilita(cpParcela, false);
        s.DicaParcela = kDicaParcelaTributos;
        r.Habilita(cpCustoExclui, false);
        r.Habilita(kGrupoMemos, true);
        r.Habilita(cpModalidadeExclui, true);
        r.Habilita(kGrupoOcorrencias, true);
        s.HabilitaOcorrencias = true;
    }

    // 18. A pending or visaed forecast may be completed and turned into "Outras Despesas".
    if (editando && e.Origem == u"P" && (e.SituacaoAprovacao == u"N" || e.SituacaoAprovacao == u"V")) {
        for (TControlePagar c : {cpVencimentoOriginal, cpVencimento, cpValor, cpNumero, cpEspecie}) {
            r.Habilita(c, true);
            r.Cor(c, ccBranco);
        }
        r.Habilita(cpEspecieBotao, true);
        r.Habilita(kGrupoMemos, true);
        for (TControlePagar c : {cpCustoAdiciona, cpCustoModifica, cpCustoExclui})
            r.Habilita(c, true);
        r.Habilita(cpOrigem, true);
        r.SoOrigens({QStringLiteral("D")});
    }

    // 19. The conversion and advance tabs.
    s.AbaConversaoVisivel = e.TemConversaoDestino;
    s.AbaAdiantamentoVisivel = e.TemTitulosAdiantamento;

    // 20. A contract's titles are made by the contract.
    if (e.Origem == u"T") {
        s[cpNovo].Visivel = false;
        r.Habilita(cpNovo, false);
        s[cpNovo1].Visivel = false;
        r.Habilita(cpNovo1, false);
        s.AtalhoNovo = false;
    }

    // 21. An incoming invoice's company and supplier are the invoice's.
    if (e.Origem == u"M") {
        r.Habilita(kGrupoEmpresa, false);
        r.Habilita(kGrupoFornecedor, false);
    }

    // A title shown only for viewing keeps its company, and has nothing to save unless the
    // company lets it change or the clerk may redistribute its costs.
    if (!e.AtivaOuDesativa && !inserindo && !editando) {
        const bool grava = e.AlteraTituloPagar != 0 || s.AlteraDistribuicao;
        r.Habilita(kGrupoEmpresa, false);
        r.Escrita(cpEmpresa, false);
        r.Habilita(cpGrava, grava);
    }

    // 22. Colours of the identity and the dates.
    for (TControlePagar c : {cpEmpresa, cpEspecie, cpNumero, cpValor, cpFornecedor, cpMoeda, cpEmissao, cpVencimentoOriginal, cpVencimento})
        r.Cor(c, s[c].Habilitado ? ccBranco : ccFaceBotao);

    // 23. The issue date of a title typed by hand, inside its window.
    r.Habilita(cpEmissao, e.HabilitaDataEmissao);
    r.Cor(cpEmissao, e.HabilitaDataEmissao ? ccBranco : ccFaceBotao);

    // The first field of the show.
    s.PrimeiroCampo = s[cpOrigem].Habilitado ? cpOrigem : s[cpLocal].Habilitado ? cpLocal : s[cpEmpresa].Habilitado ? cpEmpresa : cpEspecie;
    return s;
}
