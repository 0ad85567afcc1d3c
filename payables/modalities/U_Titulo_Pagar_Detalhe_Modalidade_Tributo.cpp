/*
 * Lays out the tax and vehicle-tax sheets of several banks and looks up the INSS payment code
 * typed on them. Three routines do the layout: cmTributo with optional rows, cmIpva, and
 * cmTributoLista with a fixed set of rows. Folhas pairs each sheet with one of them and with the
 * names of its controls. Those controls are then reached through members, so Liga, which wires
 * exits, searches and F3 to them, must run after the sheets and the parts made by MontaInssHsbc
 * and MontaGpsUnibanco. Lookup results are written to the form's current row, and the controls are
 * refreshed from there.
 */
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Tributo.h"

#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// The names of a tax sheet's panels and controls (an empty name: the sheet has no such panel).
struct TNomesTributo {
    TNomeControle contribuinte;  // the contributor-type group
    TListaCodigo listaContribuinte;
    // cmTributo builds the period panel and its label without a test, so every sheet has to name
    // both. The names from parcela on may be left out.
    TNomeControle dataExercicio, rotuloExercicio;
    TNomeControle parcela = {}, receita = {}, outrasEntidades = {}, ie = {}, dividaAtiva = {};
    // grupoServico is read only when tipoServico is given, so the two have to be set together.
    TNomeControle tipoServico = {}, grupoServico = {};
    TListaCodigo listaServico = TListaCodigo::FinalidadeTributo;
    // Label and edit are named independently; together with numReferencia they decide which of
    // three layouts the reference number gets.
    TNomeControle rotuloReferencia = {}, referencia = {}, honorario = {};
    // The INSS payment code: its panel, edit, search and description.
    TNomeControle painelCodigoPagamento = {}, codigoPagamento = {}, buscaCodigoPagamento = {}, descricaoCodigoPagamento = {};
    TNomeControle numReferencia = {}, fgts = {};
};

// Rows appear in the order of the calls on g, so moving a block here moves that row on every sheet
// that uses this routine. Controls made by cmEditSemNome have no member pointing to them; the
// field name is their only tie to the row.
void cmTributo(TGradeModalidade& g, const TNomesTributo& n)
{
    QWidget* p = g.Painel();
    auto* tipo = cmGrupo(p, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), n.listaContribuinte, 4);
    g.Inteiro(tipo);
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(p, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(p, "NOME_CONTRIBUINTE", 330)});
    // codigoPagamento alone decides whether the INSS row exists. A sheet that gives it must name
    // the search button too, because Liga connects both.
    if (n.codigoPagamento) {
        QWidget* codigo = cmEdit(p, n.codigoPagamento, "CODIGO_PARAMETRO_PAG_INSS", 60);
        QWidget* busca = cmBusca(p, n.buscaCodigoPagamento);
        // Without a name for the description an empty label takes its place, so the row keeps its
        // three widgets. The cast gives both branches of the conditional the same pointer type.
        QWidget* descricao = n.descricaoCodigoPagamento ? static_cast<QWidget*>(cmTexto(p, n.descricaoCodigoPagamento, "DESCRICAO_PARAMETRO_PAG_INSS"))
                                                        : cmRotulo(p, "");
        // With a panel name the whole row becomes one widget held by a member, which can be shown
        // or hidden in one step; without it the row goes straight onto the grid.
        if (n.painelCodigoPagamento)
            g.Inteiro(cmPainelCampo(p, n.painelCodigoPagamento, QStringLiteral("Código de Pagamento"), {codigo, busca, descricao}));
        else
            g.Campo(QStringLiteral("Código de Pagamento"), {codigo, busca, descricao});
    }
    // The label starts with no text and is handed to the period panel below. As it has a name, its
    // text can be set later through the member.
    QLabel* rotuloExercicio = cmRotuloCampo(p, n.rotuloExercicio, QString());
    QWidget* exercicio = cmEditSemNome(p, "EXERCICIO", 90, 8);
    g.Inteiro(cmPainelCampo(p, n.dataExercicio, QStringLiteral("Exercício"), {exercicio}, rotuloExercicio));
    // From here on each optional panel is made only if its name was given. On a sheet that leaves
    // one out, that field has no control.
    if (n.parcela)
        g.Inteiro(cmPainelCampo(p, n.parcela, QStringLiteral("Nº Parcela / Notificação"), {cmEditSemNome(p, "NUMERO_PARCELA_NOTIFICACAO", 120)}));
    if (n.receita)
        g.Inteiro(cmPainelCampo(p, n.receita, QStringLiteral("Receita Bruta Acumulada"), {cmValor(p, "", "VALOR_RECEITA_BRUTA_ACUMULADA")}));
    g.Campo(QStringLiteral("Código da Receita"), {cmEditSemNome(p, "CODIGO_RECEITA_TRIBUTO", 90, 10)});
    QLabel* rotuloReferencia = n.rotuloReferencia ? cmRotuloCampo(p, n.rotuloReferencia, QStringLiteral("Nº Referência")) : nullptr;
    QWidget* referencia = n.referencia ? cmEdit(p, n.referencia, "NUMERO_REFERENCIA_TRIBUTO", 170) : cmEditSemNome(p, "NUMERO_REFERENCIA_TRIBUTO", 170);
    // Three layouts for the reference. TabTributoItau names numReferencia, so the edit goes into a
    // panel with a null label. TabTributoReal names the label and the edit but no panel, so the
    // two stand side by side. TabTributoBB names none of them and gets a plain captioned row.
    if (n.numReferencia)
        g.Inteiro(cmPainelCampo(p, n.numReferencia, QStringLiteral("Nº Referência"), {referencia}, rotuloReferencia));
    else if (rotuloReferencia)
        g.Lado({rotuloReferencia, referencia});
    else
        g.Campo(QStringLiteral("Nº Referência"), {referencia});
    if (n.outrasEntidades)
        g.Inteiro(cmPainelCampo(p, n.outrasEntidades, QStringLiteral("Valor Outras Entidades"), {cmValor(p, "", "VALOR_OUTRAS_ENTIDADES")}));
    if (n.ie)
        g.Inteiro(cmPainelCampo(p, n.ie, QStringLiteral("Inscrição Estadual / Município"), {cmEditSemNome(p, "INSCRICAO_ESTADUAL", 170)}));
    if (n.dividaAtiva)
        g.Inteiro(cmPainelCampo(p, n.dividaAtiva, QStringLiteral("Dívida Ativa / Nº Etiqueta"), {cmEditSemNome(p, "CODIGO_DIVIDA_ATIVA", 170)}));
    if (n.honorario)
        g.Inteiro(cmPainelCampo(p, n.honorario, QStringLiteral("Valor Honorário"), {cmValor(p, "", "VALOR_HONORARIO")}));
    // The FGTS identifier, the seal number and its digit share one panel, so they appear or vanish
    // together.
    if (n.fgts)
        g.Inteiro(cmPainelCampo(p, n.fgts, QStringLiteral("FGTS / Lacre"),
                                {cmEditSemNome(p, "ID_FGTS", 120), cmEditSemNome(p, "NUMERO_LACRE_CONECT_SOCIAL", 120),
                                 cmEditSemNome(p, "DIGITO_LACRE_CONECT_SOCIAL", 36)}));
    // The group is wrapped in its own panel, so tipoServico holds the panel and grupoServico the
    // choices inside it. Itaú and Bradesco pass their own list for it; the other sheets built here
    // keep the default from TNomesTributo.
    if (n.tipoServico) {
        auto* servico = cmGrupo(p, n.grupoServico, QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), n.listaServico, 4);
        g.Inteiro(cmEmPainel(p, n.tipoServico, servico));
    }
}

// Only contribuinte is required. Leaving out parcela drops the instalment group, and then
// listaParcela and painelParcela are not read.
struct TNomesIpva {
    TNomeControle contribuinte;
    TNomeControle parcela = {};
    TListaCodigo listaParcela = TListaCodigo::ParcelaIpvaItauBradesco;
    TNomeControle painelParcela = {};
    bool novoRenavam = false;
};

// The rows are the same for every bank except for the Renavam field and the instalment group at
// the end, so those are the only things TNomesIpva has to describe beyond the contributor group.
void cmIpva(TGradeModalidade& g, const TNomesIpva& n)
{
    QWidget* p = g.Painel();
    g.Inteiro(cmGrupo(p, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), TListaCodigo::ContribuinteCnpjUm, 4));
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(p, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(p, "NOME_CONTRIBUINTE", 330)});
    // Santander's sheet sets novoRenavam and edits NOVO_RENAVAM, while the other three edit
    // RENAVAM. These are separate fields of the row, so a number typed into one does not show in
    // the other.
    g.Campo(QStringLiteral("Renavam"), {cmEditSemNome(p, n.novoRenavam ? "NOVO_RENAVAM" : "RENAVAM", 150, 20)});
    g.Campo(QStringLiteral("UF / Município"), {cmEditSemNome(p, "UNIDADE_FEDERATIVA", 40, 2), cmEditSemNome(p, "CODIGO_MUNICIPIO", 90, 10)});
    g.Campo(QStringLiteral("Placa / Exercício"), {cmEditSemNome(p, "PLACA", 90, 10), cmEditSemNome(p, "EXERCICIO", 60, 4)});
    // Santander names no instalment group, so its sheet ends with the plate and year row.
    if (!n.parcela)
        return;
    auto* parcela = cmGrupo(p, n.parcela, QStringLiteral("Parcela"), n.listaParcela, 3);
    // Among the sheets in Folhas only TabIpvaReal wraps the group in a panel; Itaú and Bradesco
    // put it straight onto the grid.
    g.Inteiro(n.painelParcela ? cmEmPainel(p, n.painelParcela, parcela) : static_cast<QWidget*>(parcela));
}

// The tax sheet of the banks whose lists come from the views: the INSS payment code, the
// reference and the period on their own labelled rows, the purpose from the bank's list.
struct TNomesTributoLista {
    // Folhas fills this struct by position and the fields share one type, so two swapped names
    // would still compile and end up on the wrong controls. A new field belongs at the end, or
    // every list in Folhas has to change with it.
    TNomeControle contribuinte, rotuloCodigo, codigo, busca, descricao;
    TNomeControle rotuloReferencia, referencia, rotuloExercicio, exercicio, finalidade;
    // The DARF Simples's accumulated gross revenue, shown for code 18 alone: without it the
    // payment files refuse the tax (its percentage of the revenue cannot be worked out).
    TNomeControle receita;
};

// Unlike cmTributo, nothing here tests whether a name is present, so all eleven have to be given.
// Sicoob passes plain strings for the payment code label and for the reference label and edit,
// which therefore have no member behind them.
void cmTributoLista(TGradeModalidade& g, const TNomesTributoLista& n)
{
    QWidget* f = g.Painel();
    g.Inteiro(cmGrupo(f, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), TListaCodigo::ContribuinteCpfUm, 4));
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(f, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(f, "NOME_CONTRIBUINTE", 330)});
    // The caption is empty because the row brings its own named label as the first widget; the
    // reference and period row below does the same.
    g.Campo(QString(), {cmRotuloCampo(f, n.rotuloCodigo, QStringLiteral("Código de Pagamento")), cmEdit(f, n.codigo, "CODIGO_PARAMETRO_PAG_INSS", 60),
                        cmBusca(f, n.busca), cmTexto(f, n.descricao, "DESCRICAO_PARAMETRO_PAG_INSS")});
    g.Campo(QString(), {cmRotuloCampo(f, n.rotuloReferencia, QStringLiteral("Nº Referência")), cmEdit(f, n.referencia, "NUMERO_REFERENCIA_TRIBUTO", 170),
                        cmRotuloCampo(f, n.rotuloExercicio, QStringLiteral("Exercício")), cmEdit(f, n.exercicio, "EXERCICIO", 90, 8)});
    g.Campo(QStringLiteral("Código da Receita"), {cmEditSemNome(f, "CODIGO_RECEITA_TRIBUTO", 90, 10)});
    g.Inteiro(cmPainelCampo(f, n.receita, QStringLiteral("Receita Bruta Acumulada"), {cmValor(f, "", "VALOR_RECEITA_BRUTA_ACUMULADA")}));
    g.Campo(QStringLiteral("Valor Outras Entidades"), {cmValor(f, "", "VALOR_OUTRAS_ENTIDADES")});
    // The combo is built without its list; Liga attaches the source once the sheets exist.
    g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, n.finalidade, "FINALIDADE_DOC", 300)});
}

// Turns a set of names into a builder that can run later. The capture is a copy because n refers
// to a temporary from the list in Folhas; a captured reference would dangle by the time the
// builder runs. The two functions below follow the same rule.
std::function<void(TGradeModalidade&)> tributo(const TNomesTributo& n)
{
    return [n](TGradeModalidade& g) { cmTributo(g, n); };
}

std::function<void(TGradeModalidade&)> ipva(const TNomesIpva& n)
{
    return [n](TGradeModalidade& g) { cmIpva(g, n); };
}

std::function<void(TGradeModalidade&)> tributoLista(const TNomesTributoLista& n)
{
    return [n](TGradeModalidade& g) { cmTributoLista(g, n); };
}

}  // namespace

TFolhasTributo::TFolhasTributo(TF_Titulo_Pagar_Detalhe_Modalidade& form) : SQL_TipoDocUnb(SqlTipoDocUnb()), form_(form) {}

#define M_TRIBUTO(membro) KORVU_MEMBRO(TFolhasTributo, membro)

std::vector<TFolhaBanco> TFolhasTributo::Folhas()
{
    using L = TListaCodigo;
    // The designated names have to follow the declaration order of their struct, as C++ demands,
    // so a new entry must go in its matching place. TabTributoUnb is the only sheet here with an
    // extra special tab, whose content comes from MontaGpsUnibanco. Its builder captures this, so
    // the object must outlive the returned list.
    return {
        {M_TRIBUTO(TabTributoBB), "Tributo", tributo({.contribuinte = M_TRIBUTO(rgTipoContribuinteBB), .listaContribuinte = L::ContribuinteCnpjUm, .dataExercicio = M_TRIBUTO(pnlDataExercicioBB), .rotuloExercicio = M_TRIBUTO(lblExercicioBB), .parcela = M_TRIBUTO(pnlParcelaTributoBB), .receita = M_TRIBUTO(pnlReceitaTributoBB), .outrasEntidades = M_TRIBUTO(pnlValorOutrasEntidadesBB), .ie = M_TRIBUTO(pnlIeTributoBB), .dividaAtiva = M_TRIBUTO(pnlDividaAtivaTributoBB), .tipoServico = M_TRIBUTO(pnlTipoServicoTributoBB), .grupoServico = M_TRIBUTO(rgTipoServicoTributoBB), .fgts = M_TRIBUTO(pnlFGTSBB)})},
        {M_TRIBUTO(TabTributoReal), "Tributo ", tributo({.contribuinte = M_TRIBUTO(rgTipoContribuinteReal), .listaContribuinte = L::ContribuinteCnpjUm, .dataExercicio = M_TRIBUTO(pnlDataExercicio), .rotuloExercicio = M_TRIBUTO(lblExercicio), .parcela = M_TRIBUTO(pnlParcelaTributoReal), .receita = M_TRIBUTO(pnlReceitaTributoReal), .outrasEntidades = M_TRIBUTO(pnlValorOutrasEntidadesReal), .ie = M_TRIBUTO(pnlIeTributoReal), .dividaAtiva = M_TRIBUTO(pnlDividaAtivaTributoReal), .tipoServico = M_TRIBUTO(pnlTipoServicoTributoReal), .grupoServico = M_TRIBUTO(rgTipoServicoTributoReal), .rotuloReferencia = M_TRIBUTO(lblReferenciaTributo), .referencia = M_TRIBUTO(dbeReferenciaTributo), .fgts = M_TRIBUTO(pnlFGTSReal)})},
        {M_TRIBUTO(TabIpvaReal), "Ipva", ipva({.contribuinte = M_TRIBUTO(rgTipoContribuinteIpvaReal), .parcela = M_TRIBUTO(rgParcelaIpvaReal), .listaParcela = L::ParcelaIpvaReal, .painelParcela = M_TRIBUTO(pnlParcelaIpvaReal)})},
        {M_TRIBUTO(TabTributoUnb), "Tributo", tributo({.contribuinte = M_TRIBUTO(rgTipoContribuinteUnb), .listaContribuinte = L::ContribuinteCpfUm, .dataExercicio = M_TRIBUTO(pnlDataExercicioUnb), .rotuloExercicio = M_TRIBUTO(lblExercicioUnb), .parcela = M_TRIBUTO(pnlParcelaTributoUnb), .receita = M_TRIBUTO(pnlReceitaTributoUnb), .outrasEntidades = M_TRIBUTO(pnlValorOutrasEntidadesUnb), .ie = M_TRIBUTO(pnlIeTributoUnb), .dividaAtiva = M_TRIBUTO(pnlDividaAtivaTributoUnb), .tipoServico = M_TRIBUTO(pnlTipoServicoTributoUnb), .grupoServico = M_TRIBUTO(rgTipoServicoTributoUnb), .rotuloReferencia = M_TRIBUTO(lblReferenciaTributoUnb), .referencia = M_TRIBUTO(dbeReferenciaTributoUnb), .fgts = M_TRIBUTO(pnlFGTSUnb)}), {abaEspecial([this](TGradeModalidade& g) {MontaGpsUnibanco(g); })}},
        {M_TRIBUTO(TabTributoItau), "Tributo", tributo({.contribuinte = M_TRIBUTO(rgTipoContribuinteItau), .listaContribuinte = L::ContribuinteCpfUm, .dataExercicio = M_TRIBUTO(pnlDataExercicioItau), .rotuloExercicio = M_TRIBUTO(lblExercicioItau), .parcela = M_TRIBUTO(pnlParcelaTributoItau), .receita = M_TRIBUTO(pnlReceitaTributoItau), .outrasEntidades = M_TRIBUTO(pnlValorOutrasEntidadesItau), .ie = M_TRIBUTO(pnlIeTributoItau), .dividaAtiva = M_TRIBUTO(pnlDividaAtivaTributoItau), .tipoServico = M_TRIBUTO(pnlTipoServicoTributoItau), .grupoServico = M_TRIBUTO(rgTipoServicoTributoItau), .listaServico = L::FinalidadeTributoItauBradesco, .honorario = M_TRIBUTO(pnlHonorarioItau), .painelCodigoPagamento = M_TRIBUTO(pnlCodigoPagamento), .codigoPagamento = M_TRIBUTO(dbtCodigoPagamentoItau), .buscaCodigoPagamento = M_TRIBUTO(psqCodigoPagamentoItau), .descricaoCodigoPagamento = M_TRIBUTO(dbtDescricaoPagamentoItau), .numReferencia = M_TRIBUTO(pnlNumReferenciaItau)})},
        {M_TRIBUTO(TabIpvaItau), "Ipva", ipva({.contribuinte = M_TRIBUTO(rgTipoContribuinteIpvaItau), .parcela = M_TRIBUTO(rgParcelaIpvaItau)})},
        {M_TRIBUTO(TabTributoSantander), "Tributo", tributo({.contribuinte = M_TRIBUTO(rgTipoContribuinteSantander), .listaContribuinte = L::ContribuinteCpfUm, .dataExercicio = M_TRIBUTO(pnlDataExercicioSantander), .rotuloExercicio = M_TRIBUTO(lblExercicioSantander), .parcela = M_TRIBUTO(pnlParcelaTributoSantander), .receita = M_TRIBUTO(pnlReceitaTributoSantander), .outrasEntidades = M_TRIBUTO(pnlValorOutrasEntidadesSantander), .ie = M_TRIBUTO(pnlIeTributoSantander), .dividaAtiva = M_TRIBUTO(pnlDividaAtivaTributoSantander), .tipoServico = M_TRIBUTO(pnlTipoServicoTributoSantander), .grupoServico = M_TRIBUTO(rgTipoServicoTributoSantander), .rotuloReferencia = M_TRIBUTO(lblReferenciaTributoSantander), .referencia = M_TRIBUTO(dbeReferenciaTributoSantander)})},
        {M_TRIBUTO(TabIpvaSantander), "Ipva", ipva({.contribuinte = M_TRIBUTO(rgTipoContribuinteIpvaSantander), .novoRenavam = true})},
        {M_TRIBUTO(TabTributoBradesco), "Tributo", tributo({.contribuinte = M_TRIBUTO(rgTipoContribuinteBradesco), .listaContribuinte = L::ContribuinteCnpjUm, .dataExercicio = M_TRIBUTO(pnlDataExercicioBradesco), .rotuloExercicio = M_TRIBUTO(lblExercicioBradesco), .parcela = M_TRIBUTO(pnlParcelaTributoBradesco), .receita = M_TRIBUTO(pnlReceitaTributoBradesco), .outrasEntidades = M_TRIBUTO(pnlValorOutrasEntidadesBradesco), .ie = M_TRIBUTO(pnlIeTributoBradesco), .dividaAtiva = M_TRIBUTO(pnlDividaAtivaTributoBradesco), .tipoServico = M_TRIBUTO(pnlTipoServicoTributoBradesco), .grupoServico = M_TRIBUTO(rgTipoServicoTributoBradesco), .listaServico = L::FinalidadeTributoItauBradesco, .honorario = M_TRIBUTO(pnlHonorarioBradesco), .painelCodigoPagamento = M_TRIBUTO(pnlCodigoPagamentoBradesco), .codigoPagamento = M_TRIBUTO(dbtCodigoPagamentoBradesco), .buscaCodigoPagamento = M_TRIBUTO(psqCodigoPagamentoBradesco), .descricaoCodigoPagamento = M_TRIBUTO(dbtDescricaoPagamentoBradesco), .numReferencia = M_TRIBUTO(pnlNumReferenciaBradesco)})},
        {M_TRIBUTO(TabIpvaBradeco), "Ipva", ipva({.contribuinte = M_TRIBUTO(rgTipoContribuinteIpvaBradesco), .parcela = M_TRIBUTO(rgParcelaIpvaBradesco)})},
        {M_TRIBUTO(TbSTributoSicoob), "Tributo", tributoLista({M_TRIBUTO(rgTipoContribuinteSicoob), "LblCodigoPagamentoSicoob", M_TRIBUTO(Edt_CodigoPagamentoSicoob), M_TRIBUTO(SpBCodigoPagamentoSicoob), M_TRIBUTO(dbtDescricaoPagamentoSicoob), "LblReferenciaSicoob", "EdtReferenciaSicoob", M_TRIBUTO(LblExercicioSicoob), M_TRIBUTO(DBEditExercicioSicoob), M_TRIBUTO(lkcFinalidadeDocTributoSicoob), M_TRIBUTO(pnlReceitaTributoSicoob)})},
        {M_TRIBUTO(tabSofisaTributo), "Tributo", tributoLista({M_TRIBUTO(rgTipoContribuinteSofisa), M_TRIBUTO(lblSofisaTributoCodPagamento), M_TRIBUTO(edtSofisaTributoCodPagamento), M_TRIBUTO(btnSofisaTributoCodPagamento), M_TRIBUTO(ettSofisaTributoCodPagamento), M_TRIBUTO(lblSofisaTributoNumeroReferencia), M_TRIBUTO(edtSofisaTributoNumeroReferencia), M_TRIBUTO(LblExercicioSofisa), M_TRIBUTO(edtExercicioSofisa), M_TRIBUTO(lkcFinalidadeDocTributoSofisa), M_TRIBUTO(pnlReceitaTributoSofisa)})},
        {M_TRIBUTO(tabBanrisulTributo), "Tributo", tributoLista({M_TRIBUTO(rgTipoContribuinteBanrisul), M_TRIBUTO(lblBanrisulTributoCodPagamento), M_TRIBUTO(edtBanrisulTributoCodPagamento), M_TRIBUTO(btnBanrisulTributoCodPagamento), M_TRIBUTO(ettBanrisulTributoCodPagamento), M_TRIBUTO(lblBanrisulTributoNumeroReferencia), M_TRIBUTO(edtBanrisulTributoNumeroReferencia), M_TRIBUTO(LblExercicioBanrisul), M_TRIBUTO(edtExercicioBanrisul), M_TRIBUTO(lkcFinalidadeDocTributoBanrisul), M_TRIBUTO(pnlReceitaTributoBanrisul)})},
        {M_TRIBUTO(TbSTributoSicredi), "Tributo", tributoLista({M_TRIBUTO(rgTipoContribuinteSicredi), M_TRIBUTO(LblSicrediTributoCodPagamento), M_TRIBUTO(EdtSicrediTributoCodPagamento), M_TRIBUTO(SpbSicrediTributoCodPagamento), M_TRIBUTO(TxtSicrediTributoCodPagamento), M_TRIBUTO(LblSicrediTributoNumeroReferencia), M_TRIBUTO(EdtSicrediTributoNumeroReferencia), M_TRIBUTO(LblExercicioSicredi), M_TRIBUTO(EdtExercicioSicredi), M_TRIBUTO(lkcFinalidadeDocTributoSicredi), M_TRIBUTO(pnlReceitaTributoSicredi)})},
    };
}

// Adds just the INSS code row to a grid supplied by the caller; no sheet in Folhas uses it. It
// fills DBEdit11 and SpeedButton9, which Liga uses without a null test, so it has to run before
// Liga.
void TFolhasTributo::MontaInssHsbc(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QString(), {cmRotuloCampo(f, M_TRIBUTO(Label17), QStringLiteral("Código de Pagamento")),
                        cmEdit(f, M_TRIBUTO(DBEdit11), "CODIGO_PARAMETRO_PAG_INSS", 60), cmBusca(f, M_TRIBUTO(SpeedButton9)),
                        cmTexto(f, M_TRIBUTO(DBText4), "DESCRICAO_PARAMETRO_PAG_INSS")});
}

// Only the identifier kind sits in the named panel. The payment code row is added separately, so
// hiding the panel leaves that row in place.
void TFolhasTributo::MontaGpsUnibanco(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    auto* painel = cmPainelCampo(f, M_TRIBUTO(pnlTipoDocumentoTribUnb), QStringLiteral("Tipo de Identificador GPS"),
                                 {cmEdit(f, M_TRIBUTO(dbeTipoDocUnb), "TIPO_DOCUMENTO", 40, 1), cmBusca(f, M_TRIBUTO(psqTipoDocUnb))});
    g.Inteiro(painel);
    // This payment code is kept in CODIGO_RECEITA_TRIBUTO, the field that Código da Receita edits
    // on the tax sheet, and not in CODIGO_PARAMETRO_PAG_INSS. The INSS lookup on exit therefore
    // does not apply to it.
    g.Campo(QStringLiteral("Código de Pagamento GPS"),
            {cmEdit(f, M_TRIBUTO(dbeCodReceitaUnb), "CODIGO_RECEITA_TRIBUTO", 70, 10), cmBusca(f, M_TRIBUTO(psqCodPagGPSUnb))});
}

#undef M_TRIBUTO

// --- The lookups ---------------------------------------------------------------------------------------------

void TFolhasTributo::Liga()
{
    // INSS payment codes: the exit, the search (F3).
    const struct {
        // Each entry pairs a code box with its search button, so another sheet with an INSS code
        // needs only one more entry to get the exit, the search and F3.
        TDBEdit* edit;
        QToolButton* busca;
        // Changes two things: a failed lookup is raised instead of being passed over, and F3 is
        // wired by LigaF3Sicredi.
        bool sicredi;
    } inss[] = {{dbtCodigoPagamentoItau, psqCodigoPagamentoItau, false},        {dbtCodigoPagamentoBradesco, psqCodigoPagamentoBradesco, false},
                {Edt_CodigoPagamentoSicoob, SpBCodigoPagamentoSicoob, false},    {edtSofisaTributoCodPagamento, btnSofisaTributoCodPagamento, false},
                {edtBanrisulTributoCodPagamento, btnBanrisulTributoCodPagamento, false},
                {EdtSicrediTributoCodPagamento, SpbSicrediTributoCodPagamento, true}, {DBEdit11, SpeedButton9, false}};
    for (const auto& i : inss) {
        // The flag is copied into the handler because the table is local to Liga and gone when the
        // box is left. The click handler below copies the whole entry for the same reason.
        i.edit->OnExit = [this, s = i.sicredi](QObject*) { CodigoPagamentoInssExit(s); };
        QObject::connect(i.busca, &QToolButton::clicked, &form_, Guarded([this, i] {
                             // The search gets the exit lookup as its callback, so a code picked
                             // there goes through the same lookup as a typed one.
                             form_.PesquisaCodigoInss(i.edit, [this, s = i.sicredi] { CodigoPagamentoInssExit(s); });
                         }));
        // For the other banks F3 is tied to the state of the button: the condition holds only
        // while it is both enabled and visible.
        if (i.sicredi)
            LigaF3Sicredi(i.edit, i.busca);
        else
            LigaF3(i.edit, i.busca, [b = i.busca] { return b->isEnabled() && b->isVisible(); });
    }

    // The fixed list of the Unibanco GPS: its identifier kinds and payment codes.
    QObject::connect(psqTipoDocUnb, &QToolButton::clicked, &form_, Guarded([this] {
                         // Both GPS searches run on the same SQL text and differ in the number and
                         // the field name they pass.
                         form_.PesquisaCampo(dbeTipoDocUnb, {SQL_TipoDocUnb, 3, QStringLiteral("TIPO_DOCUMENTO"), false, true});
                     }));
    QObject::connect(psqCodPagGPSUnb, &QToolButton::clicked, &form_, Guarded([this] {
                         form_.PesquisaCampo(dbeCodReceitaUnb, {SQL_TipoDocUnb, 1, QStringLiteral("CODIGO_RECEITA_TRIBUTO"), false, true});
                     }));
    // For the GPS boxes the F3 condition asks only whether the button is visible, not whether it
    // is enabled as for the INSS codes.
    LigaF3(dbeTipoDocUnb, psqTipoDocUnb, [this] { return psqTipoDocUnb->isVisible(); });
    LigaF3(dbeCodReceitaUnb, psqCodPagGPSUnb, [this] { return psqCodPagGPSUnb->isVisible(); });

    // The four combos share one query of the form, so whatever it holds at the moment is the list
    // that each of them offers.
    for (TDBLookupCombo* c : {lkcFinalidadeDocTributoSicoob, lkcFinalidadeDocTributoSofisa, lkcFinalidadeDocTributoBanrisul, lkcFinalidadeDocTributoSicredi})
        c->SetListSource(form_.Q_FinalidadeDocPagto, QStringLiteral("finalidade_doc"), QStringLiteral("descricao_finalidade_doc"));
}

// Finds the INSS parameter for the row's payment code and stores its id and description beside it.
// The code is read from the row and not from a box, which lets one method serve all seven code
// boxes and the search callback.
void TFolhasTributo::CodigoPagamentoInssExit(bool reportaFalha)
{
    const QVariant codigo = form_.ValorCampo(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    // An empty code, zero, or a text that does not convert to a number (toLongLong then gives 0)
    // ends here without a query and without touching the row.
    if (VazioModalidade(codigo) || codigo.toLongLong() == 0)
        return;
    try {
        TQuery q;
        // The SQL text begins with a space so that SELECT does not run into the tag before it.
        // SUBSTR limits the description to its first 250 characters.
        q.SetSQLText(kTagModalidade + QStringLiteral(
            " SELECT ID_PARAMETRO_PAGAMENTO_INSS, SUBSTR(DESCRICAO, 1, 250) DESCRICAO FROM KORVU_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :codigo"));
        q.ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo.toLongLong());
        q.Open();
        // For an unknown code the id and description are cleared, so those of an earlier code
        // cannot remain beside it. There is no Abort: the typed code stays on the row and the user
        // can move on.
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), mtError, mbOK);
            form_.DefineCampo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), QVariant());
            form_.DefineCampo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), QVariant());
        } else {
            form_.DefineCampo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), q.FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")).Value());
            form_.DefineCampo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), q.FieldByName(QStringLiteral("DESCRICAO")).Value());
        }
    } catch (const EAbort&) {
        // An abort passes through whatever the flag says. This handler stands before the one for
        // Exception so that an abort is not swallowed when reportaFalha is false.
        throw;
    } catch (const Exception&) {
        // Only Sicredi's box passes true, so a failed query is raised there and the refresh below
        // is skipped. For the other boxes the failure ends here without a message and the method
        // goes on.
        if (reportaFalha)
            throw;
    }
    // Reached after a hit, a miss and a failure passed over above, so the controls show what the
    // row now holds in each of these cases.
    AtualizaControlesModalidade(&form_);
}
