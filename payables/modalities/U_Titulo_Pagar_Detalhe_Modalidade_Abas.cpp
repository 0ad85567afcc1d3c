/*
 * Builds the bank tabs of the modality form and wires the controls of their heads. Monta walks a
 * table with one entry per tab, lets the kind of name struct held there pick one of three head
 * builders, and then adds the sheets that the entry names. The page of a tab and its fixed list
 * are kept in two arrays indexed by TAbaModalidade, which Aba, Seletor and Liga read. Monta has to
 * run before Liga, since Liga sets handlers on controls that the heads create. The handlers hand
 * the clerk's choices back to the form, which owns the row.
 */
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Abas.h"

#include "payables/modalities/RegrasModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/ExceptionGuard.h"

#include <QBoxLayout>
#include <QLabel>

#include <cstring>
#include <variant>

namespace {

// The head of the tabs with a fixed list: the payee's panel (its name; its person type and
// CNPJ/CPF in a panel of their own), the form of payment and the amount, then the page control.
struct TCabecalhoSeletor {
    // The entries of the table in Monta fill this struct by position, so the order of these names
    // is part of the contract: two names swapped there still compile and put a control in the
    // wrong place.
    TNomeControle aba, paginas, painelFavorecido, favorecido, painelDados, tipoPessoa, cnpj, valor;
    TNomeControle seletor;
};

// The Pag-For's and HSBC's head: the payee, the form of payment and the amount in one panel.
struct TCabecalhoSimples {
    // Also filled by position, in another order than the struct above: here the form of payment
    // and the amount come before the page control.
    TNomeControle aba, favorecido, tipoPessoa, cnpj, seletor, valor, paginas;
};

// The head of the tabs whose forms of payment come from the bank's view.
struct TCabecalhoLista {
    // A third order: the page control, the form of payment and the amount precede the payee's
    // panel.
    TNomeControle aba, paginas, seletor, valor, painel, favorecido;
    // Sofisa, Banrisul and Safra pass {} here, which reads as false in cmCabecalhoLista.
    TNomeControle painelDados;  // none: the person type and the document on the payee's panel
    TNomeControle tipoPessoa, cnpj;
};

using TCabecalhoBanco = std::variant<TCabecalhoSimples, TCabecalhoSeletor, TCabecalhoLista>;

// What a head built: its page control and its fixed list of the forms of payment (if it has one).
struct TCabecalhoFeito {
    // Neither pointer owns its widget: Qt's parent chain does. Paginas also leads to the tab's
    // page, which is its parent widget.
    QTabWidget* Paginas;
    TDBComboBox* Seletor;
};

// The person type and CNPJ/CPF of a payee.
TDBRadioGroup* cmTipoPessoa(QWidget* pai, const TNomeControle& nome)
{
    // The group writes TIPO_PESSOA_FAVORECIDO whichever tab it stands on, so the tabs show the
    // same value of the row; FavorecidoExit compares and sets that same field.
    auto* tipo = cmGrupo(pai, nome, QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_FAVORECIDO");
    tipo->setFlat(true);
    return tipo;
}

TDBEdit* cmFavorecido(QWidget* pai, const TNomeControle& nome)
{
    // The minimum width keeps a long company name readable when the row is shared with other
    // controls.
    auto* e = cmEdit(pai, nome, "RAZAO_SOCIAL_FAVORECIDO");
    e->setMinimumWidth(360);
    return e;
}

// A bank's tab on the form's page control, and the column its head and its sheets go in.
QVBoxLayout* cmPaginaBanco(QTabWidget* pc1, const TNomeControle& nome, TAbaModalidade aba)
{
    // The layout is created on the new page, so callers get the page back as v->parentWidget() and
    // need no second return value.
    auto* pagina = nome.Aplica(new QWidget(pc1));
    pc1->addTab(pagina, LegendaAba(aba));
    return new QVBoxLayout(pagina);
}

// The page control of a tab's sheets, under its head.
TCabecalhoFeito cmPaginasBanco(QVBoxLayout* v, const TNomeControle& nome, TDBComboBox* seletor)
{
    // The stretch of 1 gives the sheets the height that the head above them leaves over. This must
    // be added after the head, because the column keeps the order of insertion.
    auto* paginas = nome.Aplica(new QTabWidget(v->parentWidget()));
    v->addWidget(paginas, 1);
    return {paginas, seletor};
}

TCabecalhoFeito cmCabecalhoSeletor(QTabWidget* pc1, QWidget* form, TAbaModalidade aba, const TCabecalhoSeletor& n)
{
    // The list is created with the form as its parent and is moved to the row of the amount
    // further down, once that row exists.
    auto* seletor = cmSeletor(form, n.seletor, aba);
    QVBoxLayout* v = cmPaginaBanco(pc1, n.aba, aba);
    QWidget* pagina = v->parentWidget();
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);

    auto* favorecido = cmPainel(pagina, n.painelFavorecido);
    TGradeModalidade gf(favorecido);
    gf.Campo(QStringLiteral("Favorecido"), {cmFavorecido(favorecido, n.favorecido)});
    auto* dados = cmPainel(favorecido, n.painelDados);
    // The panel with the person type and the document takes a whole grid row, without a label of
    // its own from the grid.
    gf.Inteiro(dados);
    auto* h = new QHBoxLayout(dados);
    h->setContentsMargins(0, 0, 0, 0);
    auto* tipo = cmTipoPessoa(dados, n.tipoPessoa);
    auto* cnpj = cmEdit(dados, n.cnpj, "CNPJ_CPF_FAVORECIDO", 170, 18);
    auto* l = new QLabel(QStringLiteral("CNPJ/CPF"), dados);
    l->setMinimumWidth(0);
    auto* espaco = new QLabel(dados);
    // An empty label as wide as the word "Favorecido" stands where the other row has its caption,
    // so the person type starts roughly under the payee's name. Changing that caption means
    // changing the text measured here.
    espaco->setFixedWidth(gf.Painel()->fontMetrics().horizontalAdvance(QStringLiteral("Favorecido")));
    h->addWidget(espaco);
    h->addWidget(tipo);
    h->addWidget(l);
    h->addWidget(cnpj);
    h->addStretch(1);
    v->addWidget(favorecido);

    auto* linha = new QWidget(pagina);
    TGradeModalidade gl(linha);
    // The list leaves the form here and becomes a child of the row, so it is shown and destroyed
    // with the tab.
    seletor->setParent(linha);
    auto* valor = cmValor(linha, n.valor, "VALOR");
    auto* lv = new QLabel(QStringLiteral("&Valor"), linha);
    // The buddy makes the ampersand in "&Valor" work: Alt+V moves the focus to the amount.
    lv->setBuddy(valor);
    gl.Campo(QStringLiteral("Forma de Lançamento"), {seletor, lv, valor});
    v->addWidget(linha);
    return cmPaginasBanco(v, n.paginas, seletor);
}

TCabecalhoFeito cmCabecalhoSimples(QTabWidget* pc1, TAbaModalidade abaModalidade, const TCabecalhoSimples& n)
{
    // No panel names are passed for this head, so the payee, the document and the form of payment
    // share one plain widget.
    QVBoxLayout* v = cmPaginaBanco(pc1, n.aba, abaModalidade);
    auto* cabeca = new QWidget(v->parentWidget());
    TGradeModalidade gc(cabeca);
    gc.Campo(QStringLiteral("Favorecido"), {cmFavorecido(cabeca, n.favorecido)});
    auto* tipo = cmTipoPessoa(cabeca, n.tipoPessoa);
    gc.Campo(QStringLiteral("CNPJ/CPF"), {tipo, cmEdit(cabeca, n.cnpj, "CNPJ_CPF_FAVORECIDO", 170, 18)});
    auto* seletor = cmSeletor(cabeca, n.seletor, abaModalidade);
    gc.Campo(QStringLiteral("Forma de Lançamento"), {seletor, new QLabel(QStringLiteral("Valor"), cabeca), cmValor(cabeca, n.valor, "VALOR")});
    v->addWidget(cabeca);
    return cmPaginasBanco(v, n.paginas, seletor);
}

TCabecalhoFeito cmCabecalhoLista(QTabWidget* pc1, TAbaModalidade aba, const TCabecalhoLista& n)
{
    QVBoxLayout* v = cmPaginaBanco(pc1, n.aba, aba);
    QWidget* pagina = v->parentWidget();
    v->setContentsMargins(4, 4, 4, 4);
    auto* cabeca = cmPainel(pagina, n.painel);
    TGradeModalidade g(cabeca);
    g.Campo(QStringLiteral("Favorecido"), {cmFavorecido(cabeca, n.favorecido)});
    auto* tipo = cmTipoPessoa(cabeca, n.tipoPessoa);
    auto* documento = cmEdit(cabeca, n.cnpj, "CNPJ_CPF_FAVORECIDO", 170, 18);
    // With a panel name, the person type and the document go into a named panel that can be
    // addressed as one control, as on Sicoob and Sicredi. Without one they are put straight on the
    // payee's panel.
    if (n.painelDados)
        g.Inteiro(cmPainelCampo(cabeca, n.painelDados, QStringLiteral("CNPJ/CPF"), {tipo, documento}));
    else
        g.Campo(QStringLiteral("CNPJ/CPF"), {tipo, documento});
    v->addWidget(cabeca);
    auto* linha = new QWidget(pagina);
    TGradeModalidade gl(linha);
    gl.Campo(QStringLiteral("Forma de Lançamento"),
             {cmLista(linha, n.seletor, "MODALIDADE_PAGAMENTO"), new QLabel(QStringLiteral("Valor"), linha), cmValor(linha, n.valor, "VALOR")});
    v->addWidget(linha);
    // The null tells Monta that this tab has no fixed list: its forms of payment come from a
    // lookup, which Liga binds to a query.
    return cmPaginasBanco(v, n.paginas, nullptr);
}

// A bank's tab: its head, what goes between the head and the sheets, and its sheets' names in page order.
struct TAbaBanco {
    TAbaModalidade Aba;
    TCabecalhoBanco Cabecalho;
    std::vector<const char*> Folhas;
    // Runs after the head is built and before the first sheet is added; Santander uses it to slip
    // its remark in. An empty function means nothing to add.
    std::function<void(QTabWidget* paginas)> DepoisCabecalho = {};
};

}  // namespace

// Keeps a reference to the form and builds nothing yet, so the control pointers stay null until
// Monta runs.
TAbasBanco::TAbasBanco(TF_Titulo_Pagar_Detalhe_Modalidade& form) : form_(form) {}

#define M_ABAS(membro) KORVU_MEMBRO(TAbasBanco, membro)

// Builds the tabs in the order of the table, because each head builder appends its page to
// PageControl1. It is meant to run once: a second call would append the pages again.
void TAbasBanco::Monta(QTabWidget* PageControl1, const std::vector<TFolhaBanco>& folhas)
{
    using A = TAbaModalidade;
    // To add a bank, give it an entry here with the head struct that suits it. The sheet names
    // must match the names in the sheet descriptions character for character, as they are compared
    // as text.
    const TAbaBanco bancos[] = {
        {A::Bradesco, TCabecalhoSimples{M_ABAS(TabBradesco), M_ABAS(DBEdit32), M_ABAS(rgTipoPessoaBradescoPagfor), M_ABAS(DBEditCnpjCpfBrd), M_ABAS(DBComboBox1), M_ABAS(DBEdit1), M_ABAS(PageControl2)}, {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"}},
        {A::HSBC, TCabecalhoSimples{M_ABAS(TabHSBC), M_ABAS(DBEdit4), M_ABAS(rgTipoPessoaHSBC), M_ABAS(DBEdit5), M_ABAS(DBComboBox2), M_ABAS(DBEdit3), M_ABAS(PageControl3)}, {"TabSheet1", "TabSheet2"}},
        {A::Brasil, TCabecalhoSeletor{M_ABAS(TabBrasil), M_ABAS(pgFormaLancBB), M_ABAS(pnlFavorecidoBB), M_ABAS(dbeFavorecidoBB), M_ABAS(pnlDadosFavorecidoBB), M_ABAS(rgTipoPessoaBB), M_ABAS(dbeCnpjCpfBB), M_ABAS(dbeValorBB), M_ABAS(dbFormaLancamento)}, {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"}},
        {A::Real, TCabecalhoSeletor{M_ABAS(TabReal), M_ABAS(pgFormaLancReal), M_ABAS(pnlFavorecidoReal), M_ABAS(dbeFavorecidoReal), M_ABAS(pnlDadosFavorecidoReal), M_ABAS(rgTipoPessoaReal), M_ABAS(dbeCnpjCpfReal), M_ABAS(dbeValorReal), M_ABAS(dbFormaLancamentoReal)}, {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"}},
        {A::Unibanco, TCabecalhoSeletor{M_ABAS(TabUnibanco), M_ABAS(pgFormaLancUnb), M_ABAS(pnlFavorecidoUnb), M_ABAS(dbeFavorecidoUnb), M_ABAS(pnlDadosFavorecidoUnb), M_ABAS(rgTipoPessoaUnb), M_ABAS(dbeCnpjCpfUnb), M_ABAS(dbeValorUnb), M_ABAS(dbFormaLancamentoUnb)}, {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"}},
        {A::Citibank, TCabecalhoSeletor{M_ABAS(TabCitibank), M_ABAS(pgFormaLancCtb), M_ABAS(pnlFavorecidoCtb), M_ABAS(dbeFavorecidoCtb), M_ABAS(pnlDadosFavorecidoCtb), M_ABAS(rgTipoPessoaCtb), M_ABAS(dbeCnpjCpfCtb), M_ABAS(dbeValorCtb), M_ABAS(dbFormaLancamentoCtb)}, {"TabCreditoCCCtb", "TabDupBancariaCtb"}},
        {A::Itau, TCabecalhoSeletor{M_ABAS(TabItau), M_ABAS(pgFormaLancItau), M_ABAS(pnlFavorecidoItau), M_ABAS(dbeFavorecidoItau), M_ABAS(pnlDadosFavorecidoItau), M_ABAS(rgTipoPessoaItau), M_ABAS(dbeCnpjCpfItau), M_ABAS(dbeValorItau), M_ABAS(dbFormaLancamentoItau)}, {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"}},
        {A::Santander, TCabecalhoSeletor{M_ABAS(TabSantander), M_ABAS(pgFormaLancSantander), M_ABAS(pnlFavorecidoSantander), M_ABAS(dbeFavorecidoSantander), M_ABAS(pnlDadosFavorecidoSantander), M_ABAS(rgTipoPessoaSantander), M_ABAS(dbeCnpjCpfSantander), M_ABAS(dbeValorSantander), M_ABAS(dbFormaLancamentoSantander)}, {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander", "TabIpvaSantander", "TabContasTributosComCodigoBarrasSantander"}, [this](QTabWidget* paginas) { MontaObservacaoSantander(paginas); }},
        {A::BradescoCnab240, TCabecalhoSeletor{M_ABAS(TabBradescoCNAB240), M_ABAS(pgFormaLancBradesco), M_ABAS(pnlFavorecidoBradesco), M_ABAS(dbeFavorecidoBradesco), M_ABAS(pnlDadosFavorecidoBradesco), M_ABAS(rgTipoPessoaBradesco), M_ABAS(dbeCnpjCpfBradesco), M_ABAS(dbeValorBradesco), M_ABAS(DBCBFormaLancamentoBradesco)}, {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco", "TabIpvaBradeco", "TabContasTributosComCodigoBarras", "TabPix"}},
        {A::Sicoob, TCabecalhoLista{M_ABAS(TbSSicoob), M_ABAS(PgCSicoob), M_ABAS(DBLkC_ModalidadeSicoob), M_ABAS(dbeValorSicoob), M_ABAS(PnlFavorecidoSicoob), M_ABAS(dbeFavorecidoSicoob), M_ABAS(PnlFavorecidoCPF_CNPJSicoob), M_ABAS(rgTipoPessoaSicoob), M_ABAS(dbeCnpjCpfSicoob)}, {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSTributoSicoob", "TbSContasTributosComCodigoBarrasSicoob"}},
        {A::Sofisa, TCabecalhoLista{M_ABAS(tabSofisa), M_ABAS(pgcSofisaTipoDocumentos), M_ABAS(cmbSofisaModalidade), M_ABAS(dbeValorSofisa), M_ABAS(pnlSofisaFavorecido), M_ABAS(edtSofisaFavorecido), {}, M_ABAS(rgTipoPessoaSofisa), M_ABAS(dbeCnpjCpfSofisa)}, {"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaTributo", "tabSofisaContasTributosComCodigoBarras", "tabSofisaPIX"}},
        {A::Banrisul, TCabecalhoLista{M_ABAS(tabBanrisul), M_ABAS(pgcBanrisulTipoDocumentos), M_ABAS(cmbBanrisulModalidade), M_ABAS(dbeValorBanrisul), M_ABAS(PnlBanrisulFavorecido), M_ABAS(edtBanrisulFavorecido), {}, M_ABAS(rgTipoPessoaBanrisul), M_ABAS(dbeCnpjCpfBanrisul)}, {"tabBanrisulContaCorrente", "tabBanrisulTT", "tabBanrisulTributo", "tabBanrisulContasTributosComCodigoBarras"}},
        {A::Safra, TCabecalhoLista{M_ABAS(tabSafra), M_ABAS(pgcSafraTipoDocumentos), M_ABAS(cmbSafraModalidade), M_ABAS(dbeValorSafra), M_ABAS(PnlSafraFavorecido), M_ABAS(edtSafraFavorecido), {}, M_ABAS(rgTipoPessoaSafra), M_ABAS(dbeCnpjCpfSafra)}, {"tabSafraContaCorrente", "tabSafraTitulo"}},
        {A::Sicredi, TCabecalhoLista{M_ABAS(TabSicredi), M_ABAS(PgCSicredi), M_ABAS(LkCSicrediModalidade), M_ABAS(dbeValorSicredi), M_ABAS(PnlFavorecidoSicredi), M_ABAS(EdtSicrediFavorecido), M_ABAS(Pnl_FavorecidoCPF_CNPJSicredi), M_ABAS(rgTipoPessoaSicredi), M_ABAS(dbeCnpjCpfSicredi)}, {"TbSCreditoCCSicredi", "TbSDupBancariaSicredi", "TbSTributoSicredi", "TbSContasTributosComCodigoBarrasSicredi"}},
    };
    // The variant decides the builder: for example, Itaú holds a TCabecalhoSeletor and so gets a
    // fixed list, while Safra holds a TCabecalhoLista and gets a lookup.
    for (const TAbaBanco& b : bancos) {
        TCabecalhoFeito feito{};
        if (const auto* s = std::get_if<TCabecalhoSimples>(&b.Cabecalho))
            feito = cmCabecalhoSimples(PageControl1, b.Aba, *s);
        else if (const auto* s = std::get_if<TCabecalhoSeletor>(&b.Cabecalho))
            feito = cmCabecalhoSeletor(PageControl1, &form_, b.Aba, *s);
        else
            feito = cmCabecalhoLista(PageControl1, b.Aba, std::get<TCabecalhoLista>(b.Cabecalho));
        // Stored under the enum value and not under the position in the table, so reordering the
        // table moves the pages without breaking Aba or Seletor.
        abas_[std::size_t(b.Aba)] = feito.Paginas->parentWidget();
        seletores_[std::size_t(b.Aba)] = feito.Seletor;
        // The page control is already in the tab's column here, and the callback relies on that
        // when it counts positions.
        if (b.DepoisCabecalho)
            b.DepoisCabecalho(feito.Paginas);
        // The outer loop runs over the bank's own names, so the sheets appear in the order written
        // in the table, whatever the order of folhas. A name without a description adds no sheet
        // and raises no error.
        for (const char* nome : b.Folhas)
            for (const TFolhaBanco& f : folhas)
                if (std::strcmp(f.Nome.Nome, nome) == 0)
                    cmFolhaBanco(feito.Paginas, f);
    }
}

// The electronic-payment remark of the title (a column of the payable, not of this row).
void TAbasBanco::MontaObservacaoSantander(QTabWidget* paginas)
{
    auto* observacao = cmPainel(paginas->parentWidget(), M_ABAS(pnlObservacao));
    auto* ho = new QHBoxLayout(observacao);
    ho->setContentsMargins(6, 0, 6, 0);
    ho->addWidget(new QLabel(QStringLiteral("Observação Pag. Eletrônico"), observacao));
    auto* edt = M_ABAS(edtObservacaoPagforSantander).Aplica(new QPlainTextEdit(observacao));
    edt->setFixedHeight(36);
    // The clerk reads the remark here but cannot change it, since it belongs to the title.
    edt->setReadOnly(true);
    ho->addWidget(edt, 1);
    // The head has put the payee at position 0, the form of payment at 1 and the page control at
    // 2. Inserting at 2 pushes the page control to 3, so the remark lands between the head and the
    // sheets. A further row in cmCabecalhoSeletor would shift this number.
    static_cast<QVBoxLayout*>(paginas->parentWidget()->layout())->insertWidget(2, observacao);
}

#undef M_ABAS

// Null before Monta has built the tab.
QWidget* TAbasBanco::Aba(TAbaModalidade aba) const { return abas_[std::size_t(aba)]; }

// Null for the tabs with a lookup list as well, so callers must test the result.
TDBComboBox* TAbasBanco::Seletor(TAbaModalidade aba) const { return seletores_[std::size_t(aba)]; }

void TAbasBanco::Liga()
{
    // The lists of the five banks whose forms of payment come from the views.
    for (TDBLookupCombo* c : {DBLkC_ModalidadeSicoob, cmbSofisaModalidade, cmbBanrisulModalidade, cmbSafraModalidade, LkCSicrediModalidade}) {
        // The first column is the code stored in the row, the second the text shown to the clerk.
        // The five lookups share one query, so what they offer changes together when it is
        // reopened.
        c->SetListSource(form_.Q_ModalidadePagFor, QStringLiteral("modalidade_pagamento"), QStringLiteral("descricao_modalidade"));
        c->OnChange = [this](QObject* s) { form_.ModalidadeListaChange(static_cast<TDBLookupCombo*>(s)); };
    }
    // The fixed lists: Banco do Brasil's writes its entry's defaults, the others their entries' rules.
    QObject::connect(dbFormaLancamento, &QComboBox::activated, &form_, Guarded([this](int) { form_.dbFormaLancamentoChange(); }));
    // The position in the array is the enum value, so it can be turned back into the tab that the
    // handler must know. The null test skips the lookup tabs. The signal activated fires on a
    // choice by the user and not when code sets the index, so showing a row does not run these
    // handlers.
    for (std::size_t i = 0; i < seletores_.size(); ++i)
        if (seletores_[i] && seletores_[i] != dbFormaLancamento)
            QObject::connect(seletores_[i], &QComboBox::activated, &form_, Guarded([this, aba = TAbaModalidade(i)](int) { form_.FormaLancamentoChange(aba); }));
    // The payee's name makes the payee a person.
    for (TDBEdit* e : {DBEdit32, edtSofisaFavorecido, edtBanrisulFavorecido, edtSafraFavorecido, DBEdit4, EdtSicrediFavorecido})
        e->OnExit = [this](QObject*) { FavorecidoExit(); };
}

// Reads the payee from the row and not from the boxes, so the result is the same whichever tab's
// name box was left.
void TAbasBanco::FavorecidoExit()
{
    // Without a name, or when the row is only being looked at, nothing is derived.
    if (VazioModalidade(form_.ValorCampo(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"))) || !form_.Editando())
        return;
    // The person type follows the payee's document (a CNPJ is a company whatever its name); a
    // document of neither length leaves the type the clerk chose.
    const QString tipo = TipoPessoaDoDocumento(form_.ValorCampo(QStringLiteral("CNPJ_CPF_FAVORECIDO")).toString());
    if (!tipo.isEmpty() && tipo != form_.ValorCampo(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).toString()) {
        // Reached only when the type really differs, so leaving the box of an unchanged payee does
        // not write to the row.
        form_.DefineCampo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), tipo);
        // The person type is shown by a control on each tab's head, so they have to read the row
        // again after the write.
        AtualizaControlesModalidade(&form_);
    }
}
