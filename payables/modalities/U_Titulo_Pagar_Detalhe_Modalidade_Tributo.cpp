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
    TNomeControle dataExercicio, rotuloExercicio;
    TNomeControle parcela = {}, receita = {}, outrasEntidades = {}, ie = {}, dividaAtiva = {};
    TNomeControle tipoServico = {}, grupoServico = {};
    TListaCodigo listaServico = TListaCodigo::FinalidadeTributo;
    TNomeControle rotuloReferencia = {}, referencia = {}, honorario = {};
    // The INSS payment code: its panel, edit, search and description.
    TNomeControle painelCodigoPagamento = {}, codigoPagamento = {}, buscaCodigoPagamento = {}, descricaoCodigoPagamento = {};
    TNomeControle numReferencia = {}, fgts = {};
};

void cmTributo(TGradeModalidade& g, const TNomesTributo& n)
{
    QWidget* p = g.Painel();
    auto* tipo = cmGrupo(p, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), n.listaContribuinte, 4);
    g.Inteiro(tipo);
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(p, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(p, "NOME_CONTRIBUINTE", 330)});
    if (n.codigoPagamento) {
        QWidget* codigo = cmEdit(p, n.codigoPagamento, "CODIGO_PARAMETRO_PAG_INSS", 60);
        QWidget* busca = cmBusca(p, n.buscaCodigoPagamento);
        QWidget* descricao = n.descricaoCodigoPagamento ? static_cast<QWidget*>(cmTexto(p, n.descricaoCodigoPagamento, "DESCRICAO_PARAMETRO_PAG_INSS"))
                                                        : cmRotulo(p, "");
        if (n.painelCodigoPagamento)
            g.Inteiro(cmPainelCampo(p, n.painelCodigoPagamento, QStringLiteral("Código de Pagamento"), {codigo, busca, descricao}));
        else
            g.Campo(QStringLiteral("Código de Pagamento"), {codigo, busca, descricao});
    }
    QLabel* rotuloExercicio = cmRotuloCampo(p, n.rotuloExercicio, QString());
    QWidget* exercicio = cmEditSemNome(p, "EXERCICIO", 90, 8);
    g.Inteiro(cmPainelCampo(p, n.dataExercicio, QStringLiteral("Exercício"), {exercicio}, rotuloExercicio));
    if (n.parcela)
        g.Inteiro(cmPainelCampo(p, n.parcela, QStringLiteral("Nº Parcela / Notificação"), {cmEditSemNome(p, "NUMERO_PARCELA_NOTIFICACAO", 120)}));
    if (n.receita)
        g.Inteiro(cmPainelCampo(p, n.receita, QStringLiteral("Receita Bruta Acumulada"), {cmValor(p, "", "VALOR_RECEITA_BRUTA_ACUMULADA")}));
    g.Campo(QStringLiteral("Código da Receita"), {cmEditSemNome(p, "CODIGO_RECEITA_TRIBUTO", 90, 10)});
    QLabel* rotuloReferencia = n.rotuloReferencia ? cmRotuloCampo(p, n.rotuloReferencia, QStringLiteral("Nº Referência")) : nullptr;
    QWidget* referencia = n.referencia ? cmEdit(p, n.referencia, "NUMERO_REFERENCIA_TRIBUTO", 170) : cmEditSemNome(p, "NUMERO_REFERENCIA_TRIBUTO", 170);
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
    if (n.fgts)
        g.Inteiro(cmPainelCampo(p, n.fgts, QStringLiteral("FGTS / Lacre"),
                                {cmEditSemNome(p, "ID_FGTS", 120), cmEditSemNome(p, "NUMERO_LACRE_CONECT_SOCIAL", 120),
                                 cmEditSemNome(p, "DIGITO_LACRE_CONECT_SOCIAL", 36)}));
    if (n.tipoServico) {
        auto* servico = cmGrupo(p, n.grupoServico, QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), n.listaServico, 4);
        g.Inteiro(cmEmPainel(p, n.tipoServico, servico));
    }
}

struct TNomesIpva {
    TNomeControle contribuinte;
    TNomeControle parcela = {};
    TListaCodigo listaParcela = TListaCodigo::ParcelaIpvaItauBradesco;
    TNomeControle painelParcela = {};
    bool novoRenavam = false;
};

void cmIpva(TGradeModalidade& g, const TNomesIpva& n)
{
    QWidget* p = g.Painel();
    g.Inteiro(cmGrupo(p, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), TListaCodigo::ContribuinteCnpjUm, 4));
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(p, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(p, "NOME_CONTRIBUINTE", 330)});
    g.Campo(QStringLiteral("Renavam"), {cmEditSemNome(p, n.novoRenavam ? "NOVO_RENAVAM" : "RENAVAM", 150, 20)});
    g.Campo(QStringLiteral("UF / Município"), {cmEditSemNome(p, "UNIDADE_FEDERATIVA", 40, 2), cmEditSemNome(p, "CODIGO_MUNICIPIO", 90, 10)});
    g.Campo(QStringLiteral("Placa / Exercício"), {cmEditSemNome(p, "PLACA", 90, 10), cmEditSemNome(p, "EXERCICIO", 60, 4)});
    if (!n.parcela)
        return;
    auto* parcela = cmGrupo(p, n.parcela, QStringLiteral("Parcela"), n.listaParcela, 3);
    g.Inteiro(n.painelParcela ? cmEmPainel(p, n.painelParcela, parcela) : static_cast<QWidget*>(parcela));
}

// The tax sheet of the banks whose lists come from the views: the INSS payment code, the
// reference and the period on their own labelled rows, the purpose from the bank's list.
struct TNomesTributoLista {
    TNomeControle contribuinte, rotuloCodigo, codigo, busca, descricao;
    TNomeControle rotuloReferencia, referencia, rotuloExercicio, exercicio, finalidade;
};

void cmTributoLista(TGradeModalidade& g, const TNomesTributoLista& n)
{
    QWidget* f = g.Painel();
    g.Inteiro(cmGrupo(f, n.contribuinte, QStringLiteral("Tipo de Identificação do Contribuinte"), TListaCodigo::ContribuinteCpfUm, 4));
    g.Campo(QStringLiteral("Identificação"), {cmEditSemNome(f, "ID_CONTRIBUINTE", 170, 20)});
    g.Campo(QStringLiteral("Nome do Contribuinte"), {cmEditSemNome(f, "NOME_CONTRIBUINTE", 330)});
    g.Campo(QString(), {cmRotuloCampo(f, n.rotuloCodigo, QStringLiteral("Código de Pagamento")), cmEdit(f, n.codigo, "CODIGO_PARAMETRO_PAG_INSS", 60),
                        cmBusca(f, n.busca), cmTexto(f, n.descricao, "DESCRICAO_PARAMETRO_PAG_INSS")});
    g.Campo(QString(), {cmRotuloCampo(f, n.rotuloReferencia, QStringLiteral("Nº Referência")), cmEdit(f, n.referencia, "NUMERO_REFERENCIA_TRIBUTO", 170),
                        cmRotuloCampo(f, n.rotuloExercicio, QStringLiteral("Exercício")), cmEdit(f, n.exercicio, "EXERCICIO", 90, 8)});
    g.Campo(QStringLiteral("Código da Receita"), {cmEditSemNome(f, "CODIGO_RECEITA_TRIBUTO", 90, 10)});
    g.Campo(QStringLiteral("Valor Outras Entidades"), {cmValor(f, "", "VALOR_OUTRAS_ENTIDADES")});
    g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, n.finalidade, "FINALIDADE_DOC", 300)});
}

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

#define M(membro) KORVU_MEMBRO(TFolhasTributo, membro)

std::vector<TFolhaBanco> TFolhasTributo::Folhas()
{
    using L = TListaCodigo;
    return {
        {M(TabTributoBB), "Tributo", tributo({.contribuinte = M(rgTipoContribuinteBB), .listaContribuinte = L::ContribuinteCnpjUm, .dataExercicio = M(pnlDataExercicioBB), .rotuloExercicio = M(lblExercicioBB), .parcela = M(pnlParcelaTributoBB), .receita = M(pnlReceitaTributoBB), .outrasEntidades = M(pnlValorOutrasEntidadesBB), .ie = M(pnlIeTributoBB), .dividaAtiva = M(pnlDividaAtivaTributoBB), .tipoServico = M(pnlTipoServicoTributoBB), .grupoServico = M(rgTipoServicoTributoBB), .fgts = M(pnlFGTSBB)})},
        {M(TabTributoReal), "Tributo ", tributo({.contribuinte = M(rgTipoContribuinteReal), .listaContribuinte = L::ContribuinteCnpjUm, .dataExercicio = M(pnlDataExercicio), .rotuloExercicio = M(lblExercicio), .parcela = M(pnlParcelaTributoReal), .receita = M(pnlReceitaTributoReal), .outrasEntidades = M(pnlValorOutrasEntidadesReal), .ie = M(pnlIeTributoReal), .dividaAtiva = M(pnlDividaAtivaTributoReal), .tipoServico = M(pnlTipoServicoTributoReal), .grupoServico = M(rgTipoServicoTributoReal), .rotuloReferencia = M(lblReferenciaTributo), .referencia = M(dbeReferenciaTributo), .fgts = M(pnlFGTSReal)})},
        {M(TabIpvaReal), "Ipva", ipva({.contribuinte = M(rgTipoContribuinteIpvaReal), .parcela = M(rgParcelaIpvaReal), .listaParcela = L::ParcelaIpvaReal, .painelParcela = M(pnlParcelaIpvaReal)})},
        {M(TabTributoUnb), "Tributo", tributo({.contribuinte = M(rgTipoContribuinteUnb), .listaContribuinte = L::ContribuinteCpfUm, .dataExercicio = M(pnlDataExercicioUnb), .rotuloExercicio = M(lblExercicioUnb), .parcela = M(pnlParcelaTributoUnb), .receita = M(pnlReceitaTributoUnb), .outrasEntidades = M(pnlValorOutrasEntidadesUnb), .ie = M(pnlIeTributoUnb), .dividaAtiva = M(pnlDividaAtivaTributoUnb), .tipoServico = M(pnlTipoServicoTributoUnb), .grupoServico = M(rgTipoServicoTributoUnb), .rotuloReferencia = M(lblReferenciaTributoUnb), .referencia = M(dbeReferenciaTributoUnb), .fgts = M(pnlFGTSUnb)}), {abaEspecial([this](TGradeModalidade& g) {MontaGpsUnibanco(g); })}},
        {M(TabTributoItau), "Tributo", tributo({.contribuinte = M(rgTipoContribuinteItau), .listaContribuinte = L::ContribuinteCpfUm, .dataExercicio = M(pnlDataExercicioItau), .rotuloExercicio = M(lblExercicioItau), .parcela = M(pnlParcelaTributoItau), .receita = M(pnlReceitaTributoItau), .outrasEntidades = M(pnlValorOutrasEntidadesItau), .ie = M(pnlIeTributoItau), .dividaAtiva = M(pnlDividaAtivaTributoItau), .tipoServico = M(pnlTipoServicoTributoItau), .grupoServico = M(rgTipoServicoTributoItau), .listaServico = L::FinalidadeTributoItauBradesco, .honorario = M(pnlHonorarioItau), .painelCodigoPagamento = M(pnlCodigoPagamento), .codigoPagamento = M(dbtCodigoPagamentoItau), .buscaCodigoPagamento = M(psqCodigoPagamentoItau), .descricaoCodigoPagamento = M(dbtDescricaoPagamentoItau), .numReferencia = M(pnlNumReferenciaItau)})},
        {M(TabIpvaItau), "Ipva", ipva({.contribuinte = M(rgTipoContribuinteIpvaItau), .parcela = M(rgParcelaIpvaItau)})},
        {M(TabTributoSantander), "Tributo", tributo({.contribuinte = M(rgTipoContribuinteSantander), .listaContribuinte = L::ContribuinteCpfUm, .dataExercicio = M(pnlDataExercicioSantander), .rotuloExercicio = M(lblExercicioSantander), .parcela = M(pnlParcelaTributoSantander), .receita = M(pnlReceitaTributoSantander), .outrasEntidades = M(pnlValorOutrasEntidadesSantander), .ie = M(pnlIeTributoSantander), .dividaAtiva = M(pnlDividaAtivaTributoSantander), .tipoServico = M(pnlTipoServicoTributoSantander), .grupoServico = M(rgTipoServicoTributoSantander), .rotuloReferencia = M(lblReferenciaTributoSantander), .referencia = M(dbeReferenciaTributoSantander)})},
        {M(TabIpvaSantander), "Ipva", ipva({.contribuinte = M(rgTipoContribuinteIpvaSantander), .novoRenavam = true})},
        {M(TabTributoBradesco), "Tributo", tributo({.contribuinte = M(rgTipoContribuinteBradesco), .listaContribuinte = L::ContribuinteCnpjUm, .dataExercicio = M(pnlDataExercicioBradesco), .rotuloExercicio = M(lblExercicioBradesco), .parcela = M(pnlParcelaTributoBradesco), .receita = M(pnlReceitaTributoBradesco), .outrasEntidades = M(pnlValorOutrasEntidadesBradesco), .ie = M(pnlIeTributoBradesco), .dividaAtiva = M(pnlDividaAtivaTributoBradesco), .tipoServico = M(pnlTipoServicoTributoBradesco), .grupoServico = M(rgTipoServicoTributoBradesco), .listaServico = L::FinalidadeTributoItauBradesco, .honorario = M(pnlHonorarioBradesco), .painelCodigoPagamento = M(pnlCodigoPagamentoBradesco), .codigoPagamento = M(dbtCodigoPagamentoBradesco), .buscaCodigoPagamento = M(psqCodigoPagamentoBradesco), .descricaoCodigoPagamento = M(dbtDescricaoPagamentoBradesco), .numReferencia = M(pnlNumReferenciaBradesco)})},
        {M(TabIpvaBradeco), "Ipva", ipva({.contribuinte = M(rgTipoContribuinteIpvaBradesco), .parcela = M(rgParcelaIpvaBradesco)})},
        {M(TbSTributoSicoob), "Tributo", tributoLista({M(rgTipoContribuinteSicoob), "LblCodigoPagamentoSicoob", M(Edt_CodigoPagamentoSicoob), M(SpBCodigoPagamentoSicoob), M(dbtDescricaoPagamentoSicoob), "LblReferenciaSicoob", "EdtReferenciaSicoob", M(LblExercicioSicoob), M(DBEditExercicioSicoob), M(lkcFinalidadeDocTributoSicoob)})},
        {M(tabSofisaTributo), "Tributo", tributoLista({M(rgTipoContribuinteSofisa), M(lblSofisaTributoCodPagamento), M(edtSofisaTributoCodPagamento), M(btnSofisaTributoCodPagamento), M(ettSofisaTributoCodPagamento), M(lblSofisaTributoNumeroReferencia), M(edtSofisaTributoNumeroReferencia), M(LblExercicioSofisa), M(edtExercicioSofisa), M(lkcFinalidadeDocTributoSofisa)})},
        {M(tabBanrisulTributo), "Tributo", tributoLista({M(rgTipoContribuinteBanrisul), M(lblBanrisulTributoCodPagamento), M(edtBanrisulTributoCodPagamento), M(btnBanrisulTributoCodPagamento), M(ettBanrisulTributoCodPagamento), M(lblBanrisulTributoNumeroReferencia), M(edtBanrisulTributoNumeroReferencia), M(LblExercicioBanrisul), M(edtExercicioBanrisul), M(lkcFinalidadeDocTributoBanrisul)})},
        {M(TbSTributoSicredi), "Tributo", tributoLista({M(rgTipoContribuinteSicredi), M(LblSicrediTributoCodPagamento), M(EdtSicrediTributoCodPagamento), M(SpbSicrediTributoCodPagamento), M(TxtSicrediTributoCodPagamento), M(LblSicrediTributoNumeroReferencia), M(EdtSicrediTributoNumeroReferencia), M(LblExercicioSicredi), M(EdtExercicioSicredi), M(lkcFinalidadeDocTributoSicredi)})},
    };
}

void TFolhasTributo::MontaInssHsbc(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QString(), {cmRotuloCampo(f, M(Label17), QStringLiteral("Código de Pagamento")),
                        cmEdit(f, M(DBEdit11), "CODIGO_PARAMETRO_PAG_INSS", 60), cmBusca(f, M(SpeedButton9)),
                        cmTexto(f, M(DBText4), "DESCRICAO_PARAMETRO_PAG_INSS")});
}

void TFolhasTributo::MontaGpsUnibanco(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    auto* painel = cmPainelCampo(f, M(pnlTipoDocumentoTribUnb), QStringLiteral("Tipo de Identificador GPS"),
                                 {cmEdit(f, M(dbeTipoDocUnb), "TIPO_DOCUMENTO", 40, 1), cmBusca(f, M(psqTipoDocUnb))});
    g.Inteiro(painel);
    g.Campo(QStringLiteral("Código de Pagamento GPS"),
            {cmEdit(f, M(dbeCodReceitaUnb), "CODIGO_RECEITA_TRIBUTO", 70, 10), cmBusca(f, M(psqCodPagGPSUnb))});
}

#undef M

// --- The lookups ---------------------------------------------------------------------------------------------

void TFolhasTributo::Liga()
{
    // INSS payment codes: the exit, the search (F3).
    const struct {
        TDBEdit* edit;
        QToolButton* busca;
        bool sicredi;
    } inss[] = {{dbtCodigoPagamentoItau, psqCodigoPagamentoItau, false},        {dbtCodigoPagamentoBradesco, psqCodigoPagamentoBradesco, false},
                {Edt_CodigoPagamentoSicoob, SpBCodigoPagamentoSicoob, false},    {edtSofisaTributoCodPagamento, btnSofisaTributoCodPagamento, false},
                {edtBanrisulTributoCodPagamento, btnBanrisulTributoCodPagamento, false},
                {EdtSicrediTributoCodPagamento, SpbSicrediTributoCodPagamento, true}, {DBEdit11, SpeedButton9, false}};
    for (const auto& i : inss) {
        i.edit->OnExit = [this, s = i.sicredi](QObject*) { CodigoPagamentoInssExit(s); };
        QObject::connect(i.busca, &QToolButton::clicked, &form_, Guarded([this, i] {
                             form_.PesquisaCodigoInss(i.edit, [this, s = i.sicredi] { CodigoPagamentoInssExit(s); });
                         }));
        if (i.sicredi)
            LigaF3Sicredi(i.edit, i.busca);
        else
            LigaF3(i.edit, i.busca, [b = i.busca] { return b->isEnabled() && b->isVisible(); });
    }

    // The fixed list of the Unibanco GPS: its identifier kinds and payment codes.
    QObject::connect(psqTipoDocUnb, &QToolButton::clicked, &form_, Guarded([this] {
                         form_.PesquisaCampo(dbeTipoDocUnb, {SQL_TipoDocUnb, 3, QStringLiteral("TIPO_DOCUMENTO"), false, true});
                     }));
    QObject::connect(psqCodPagGPSUnb, &QToolButton::clicked, &form_, Guarded([this] {
                         form_.PesquisaCampo(dbeCodReceitaUnb, {SQL_TipoDocUnb, 1, QStringLiteral("CODIGO_RECEITA_TRIBUTO"), false, true});
                     }));
    LigaF3(dbeTipoDocUnb, psqTipoDocUnb, [this] { return psqTipoDocUnb->isVisible(); });
    LigaF3(dbeCodReceitaUnb, psqCodPagGPSUnb, [this] { return psqCodPagGPSUnb->isVisible(); });

    for (TDBLookupCombo* c : {lkcFinalidadeDocTributoSicoob, lkcFinalidadeDocTributoSofisa, lkcFinalidadeDocTributoBanrisul, lkcFinalidadeDocTributoSicredi})
        c->SetListSource(form_.Q_FinalidadeDocPagto, QStringLiteral("finalidade_doc"), QStringLiteral("descricao_finalidade_doc"));
}

void TFolhasTributo::CodigoPagamentoInssExit(bool reportaFalha)
{
    const QVariant codigo = form_.ValorCampo(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    if (VazioModalidade(codigo) || codigo.toLongLong() == 0)
        return;
    try {
        TQuery q;
        q.SetSQLText(kTagModalidade + QStringLiteral(
            " SELECT ID_PARAMETRO_PAGAMENTO_INSS, SUBSTR(DESCRICAO, 1, 250) DESCRICAO FROM KORVU_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :codigo"));
        q.ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo.toLongLong());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), mtError, mbOK);
            form_.DefineCampo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), QVariant());
            form_.DefineCampo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), QVariant());
        } else {
            form_.DefineCampo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), q.FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")).Value());
            form_.DefineCampo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), q.FieldByName(QStringLiteral("DESCRICAO")).Value());
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        if (reportaFalha)
            throw;
    }
    AtualizaControlesModalidade(&form_);
}
