// The modality form's forms of payment: the applier of the dispatcher's decision (MostraTabBanco,
// MostraFormaLancamento), the selectors of the fixed lists and the lookup lists, and the sheets the
// Bradesco Pag-For and HSBC tabs show by themselves.
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Abas.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Boleto.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Credito.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Pix.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Tributo.h"

#include "framework/DBEdit.h"
#include "payables/modalities/CodigoBarrasBoleto.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/DecisaoModalidade.h"
#include "payables/modalities/FormasLancamentoModalidade.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/modalities/RemessaModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Montagem.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace formasmodalidade {

// QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is two parents up from
// the page. Gives null for a null page and for a widget that is not directly a page, and the
// callers test for that.
QTabWidget* paginasDe(QWidget* pagina)
{
    QWidget* pilha = pagina ? pagina->parentWidget() : nullptr;
    return qobject_cast<QStackedWidget*>(pilha) ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
}

// The position in this list is what a step's Item refers to, so the order in which a group's radio
// buttons are created matters. Buttons nested deeper in the group are left out and do not shift
// the positions; a null group gives an empty list.
QList<QRadioButton*> botoesDe(QObject* grupo)
{
    return grupo ? grupo->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly) : QList<QRadioButton*>();
}

// One key for each control, action and item: a step on rgTipoServicoBB with action number 2 and
// item 1 gives "rgTipoServicoBB|2|1". RestauraDesenho splits it at the bars, so a control's name
// must not contain one.
QString chaveDesenho(const TPassoTela& p) { return p.Controle + QLatin1Char('|') + QString::number(int(p.Acao)) + QLatin1Char('|') + QString::number(p.Item); }

// The four actions left out have no earlier value that PropriedadeDecisao could read back: the
// current page, a field of the row, a call and an edit's text are not part of the design.
bool restauravel(TPassoTela::Tipo t)
{
    using T = TPassoTela::Tipo;
    return t != T::PaginaAtiva && t != T::Campo && t != T::Chamada && t != T::Texto;
}

// Asks for the tab's own visible flag, not whether the page is in front: a page behind another
// still counts as visible. False for a widget that is no tab's page.
bool abaVisivelForma(QWidget* pagina)
{
    QTabWidget* abas = paginasDe(pagina);
    return abas && abas->isTabVisible(abas->indexOf(pagina));
}

}  // namespace formasmodalidade

// The map of names is filled once, at the first call that finds it empty, so the sheets must be
// built and named before any decision is applied; a control added later is not found. With two
// controls of the same name the first one met wins, and an unknown name gives null.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::ControleDecisao(const QString& nome)
{
    if (controlesDecisao_.isEmpty())
        for (QWidget* w : findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !controlesDecisao_.contains(w->objectName()))
                controlesDecisao_.insert(w->objectName(), w);
    return controlesDecisao_.value(nome);
}

// The reading half of AplicaPassoTela: the present value of the very property the step would set,
// in a form that can be written back. An invalid QVariant means that there is nothing to restore
// (no such control, no such item, or an action without a readable value), and RestauraDesenho
// skips it.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::PropriedadeDecisao(const TPassoTela& p)
{
    using T = TPassoTela::Tipo;
    QWidget* w = ControleDecisao(p.Controle);
    if (!w)
        return {};
    switch (p.Acao) {
    // isHidden looks at the control's own setting. isVisible would also be false for a control on
    // a page at the back, which would then be recorded as hidden and restored that way.
    case T::Visivel: return !w->isHidden();
    case T::AbaVisivel: {
        QTabWidget* abas = formasmodalidade::paginasDe(w);
        return abas && abas->isTabVisible(abas->indexOf(w));
    }
    // The control's own setting, whatever its parents' (a disabled panel disables its children).
    case T::Habilitado: return !w->testAttribute(Qt::WA_ForceDisabled);
    // Text edits answer by their read-only flag, since they stay enabled while locked; the other
    // controls answer by their own enabled setting.
    case T::Editavel:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return !e->isReadOnly();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            return !m->isReadOnly();
        return !w->testAttribute(Qt::WA_ForceDisabled);
    // The label, the group box and the tab's caption are tried in the same order as in
    // AplicaPassoTela, so that the text read here goes back to the same place.
    case T::Legenda:
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        if (QTabWidget* abas = formasmodalidade::paginasDe(w))
            return abas->tabText(abas->indexOf(w));
        return {};
    case T::ItemHabilitado: {
        const auto botoes = formasmodalidade::botoesDe(w);
        return p.Item >= 0 && p.Item < botoes.size() ? QVariant(!botoes[p.Item]->testAttribute(Qt::WA_ForceDisabled)) : QVariant();
    }
    case T::TamanhoMaximo:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->maxLength();
        return {};
    default: return {};
    }
}

// Carries out one step of a decision. Field and call steps are dealt with first, because their
// Controle names a field or an entry of ChamadasDecisao and not a widget. A name that is not found
// is passed over without an error, so a mistyped name in a decision shows only as a step without
// effect.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaPassoTela(const TPassoTela& p, bool registraDesenho)
{
    using T = TPassoTela::Tipo;
    if (p.Acao == T::Campo) {
        if (MainTable && MainTable->FindField(p.Controle))
            DefineCampo(p.Controle, p.Valor);
        return;
    }
    if (p.Acao == T::Chamada) {
        // The step's Texto is the call's argument: a mode for AlternaLayoutContasTributos, an
        // edit's name for SaidaBanco. A call that LigaFormasLancamento did not register does
        // nothing.
        const auto it = ChamadasDecisao.constFind(p.Controle);
        if (it != ChamadasDecisao.constEnd() && *it)
            (*it)(p.Texto);
        return;
    }
    QWidget* w = ControleDecisao(p.Controle);
    if (!w)
        return;
    // The value is recorded before the change and only the first time for its key, so desenho_
    // keeps what the control had before any recorded step touched it. Recording on later steps
    // would replace the design with an earlier decision's result.
    if (registraDesenho && formasmodalidade::restauravel(p.Acao)) {
        const QString chave = formasmodalidade::chaveDesenho(p);
        if (!desenho_.contains(chave))
            desenho_.insert(chave, PropriedadeDecisao(p));
    }
    switch (p.Acao) {
    case T::Visivel: w->setVisible(p.Valor.toBool()); break;
    case T::AbaVisivel:
        if (QTabWidget* abas = formasmodalidade::paginasDe(w))
            abas->setTabVisible(abas->indexOf(w), p.Valor.toBool());
        break;
    case T::PaginaAtiva:
        // The tab is made visible before it becomes current, as an earlier step may have hidden it
        // and a hidden tab would leave its page in front without a caption.
        if (QTabWidget* abas = formasmodalidade::paginasDe(w)) {
            abas->setTabVisible(abas->indexOf(w), true);
            abas->setCurrentWidget(w);
        }
        break;
    case T::Habilitado: w->setEnabled(p.Valor.toBool()); break;
    case T::Editavel: HabilitaCampo(w, p.Valor.toBool()); break;
    case T::Legenda:
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(p.Texto);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(p.Texto);
        else if (QTabWidget* abas = formasmodalidade::paginasDe(w))
            abas->setTabText(abas->indexOf(w), p.Texto);
        break;
    case T::ItemHabilitado: {
        const auto botoes = formasmodalidade::botoesDe(w);
        // An item outside the group is ignored, which also covers a control that has no radio
        // buttons of its own.
        if (p.Item >= 0 && p.Item < botoes.size())
            botoes[p.Item]->setEnabled(p.Valor.toBool());
        break;
    }
    case T::TamanhoMaximo:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMaxLength(p.Valor.toInt());
        break;
    case T::Texto:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(p.Texto);
        break;
    default: break;
    }
}

// Puts back each recorded property. MostraFormaLancamento runs it between taking the decision and
// applying its steps, so a decision needs to list only what differs from the design.
void TF_Titulo_Pagar_Detalhe_Modalidade::RestauraDesenho()
{
    // What a decision leaves untouched shows as designed, whatever an earlier bank or form of
    // payment left on it.
    for (auto it = desenho_.cbegin(); it != desenho_.cend(); ++it) {
        if (!it.value().isValid())
            continue;
        // The key's parts are the control, the action and the item. The value is handed over
        // twice, as Valor and as Texto, because a caption step reads Texto while the other
        // restorable steps read Valor.
        const QStringList partes = it.key().split(QLatin1Char('|'));
        TPassoTela original{TPassoTela::Tipo(partes.value(1).toInt()), partes.value(0), it.value(), partes.value(2).toInt(),
                            it.value().toString()};
        AplicaPassoTela(original, false);
    }
}

// Gathers in one value what DecideFormaLancamento gets to decide on: the row, the title, the
// payer, the registered PIX key and the choices on the screen. It may query the database, and it
// does so at each run of MostraFormaLancamento for the banks concerned.
TEntradaModalidade TF_Titulo_Pagar_Detalhe_Modalidade::EntradaDecisao()
{
    TEntradaModalidade e;
    e.Banco = int(ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong());
    e.LeiautePagfor = leiaute_pagfor;
    e.Inserindo = Inserindo();
    e.Linha = LeRegistro();
    static const QString kCamposTitulo[] = {
        QStringLiteral("CODIGO_FAVORECIDO"),           QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("TIPO_PESSOA_FORNECEDOR"),
        QStringLiteral("CGC_FORNECEDOR"),              QStringLiteral("CGC_FAVORECIDO"),          QStringLiteral("RAZAO_FAVORECIDO"),
        QStringLiteral("CODIGO_BANCO_FAVORECIDO_CCE"), QStringLiteral("AGENCIA_FAVORECIDO_CCE"),  QStringLiteral("DIGITO_AGENCIA_CCE"),
        QStringLiteral("CONTA_FAVORECIDO_CCE"),        QStringLiteral("DIGITO_CONTA_FAVORECIDO_CCE"), QStringLiteral("CODIGO_EMPRESA_LOCAL"),
        QStringLiteral("CODIGO_FORNECEDOR")};
    // With the title's query closed, Titulo stays empty; a column the query does not have is left
    // out of it.
    if (Q_TituloPagar && Q_TituloPagar->Active())
        for (const QString& c : kCamposTitulo)
            if (const TField* f = Q_TituloPagar->FindField(c))
                e.Titulo.Carrega(c, f->Value());
    const QString codigo = e.Linha.Texto(QStringLiteral("MODALIDADE_PAGAMENTO"));
    if (e.Banco == 341 && Q_EmpresaLocal) {
        // Itaú's payer is the title's local company.
        Q_EmpresaLocal->Close();
        // The company's code comes from the title's fields loaded above, so this has to follow
        // them. The query is closed first so that Open runs it again with the new parameter
        // instead of keeping the former title's company.
        Q_EmpresaLocal->ParamByName(QStringLiteral("codigo_empresa")).Value = e.Titulo.Valor(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
        Q_EmpresaLocal->Open();
        // When the company is not found, TemEmpresa is false and Empresa stays empty.
        e.TemEmpresa = !Q_EmpresaLocal->IsEmpty();
        if (e.TemEmpresa)
            for (const char* c : {"CGC", "RAZAO_SOCIAL", "TIPO_PESSOA"})
                e.Empresa.Carrega(QLatin1String(c), Q_EmpresaLocal->FieldByName(QLatin1String(c)).Value());
    }
    // The supplier's registered key is looked up only for a Banrisul row with code 45 that is
    // being inserted; a row already stored goes to the decision without it.
    if (e.Banco == 41 && codigo == u"45" && e.Inserindo) {
        const QVariant fornecedor = e.Titulo.Valor(QStringLiteral("CODIGO_FORNECEDOR"));
        e.ChavePixFornecedor = BuscaValor(QStringLiteral("KORVU_MAT.Fornecedor"), QStringLiteral("CHAVE_PIX"), QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor);
        e.TipoChaveFornecedor = BuscaValor(QStringLiteral("KORVU_MAT.Fornecedor"), QStringLiteral("TIPO_CHAVE"), QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor);
    }
    // The Santander decision gets the selector's text and not only the code; with nothing selected
    // (index -1) the text is empty.
    e.TextoSantander = Abas->dbFormaLancamentoSantander->currentIndex() >= 0 ? Abas->dbFormaLancamentoSantander->currentText() : QString();
    e.DescricaoDetalhe = e.Linha.Texto(QStringLiteral("DESCRICAO_MODALIDADE"));
    // The banks whose tab lets the user choose a layout for bills and taxes. A group with nothing
    // chosen has ItemIndex -1 and counts as 0, the first layout; for another bank the field keeps
    // its default.
    const std::pair<int, TGrupoEscolha*> leiautes[] = {
        {41, Boleto->rgpBanrisulTipoLayout}, {637, Boleto->rgpSofisaTipoLayout}, {756, Boleto->RdGTipoLayoutTributosSicoob},
        {748, Boleto->RdGTipoLayoutTributosSicredi}};
    for (const auto& [banco, grupo] : leiautes)
        if (banco == e.Banco)
            e.LayoutContasTributos = grupo->ItemIndex() < 0 ? 0 : grupo->ItemIndex();
    e.UltimaModalidade = V_ModalidadePagamento;
    return e;
}

// Brings up the tab of the row's bank and then its form of payment. The bank's tab has to be
// chosen first, as the later steps work on that bank's selector and sheets. A closed table counts
// as bank 0.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    const bool aberta = MainTable && MainTable->Active();
    const int banco = aberta ? int(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).AsLargeInt()) : 0;
    // Applied without recording, so that the choice of the bank's tab does not enter the design
    // through these steps.
    for (const TPassoTela& p : DecideTabBanco(banco, leiaute_pagfor, aberta))
        AplicaPassoTela(p, false);
    if (QWidget* aba = AbaDoBancoModalidade())
        PageControl1->setCurrentWidget(aba);
    // Forgets the last code, so that the first decision after a change of bank does not take the
    // former bank's code for the previous form of payment.
    V_ModalidadePagamento.clear();
    // Banrisul, Safra, Sofisa, Sicredi and Sicoob work with lookup lists, which are opened before
    // the form of payment is shown.
    if (aberta && (banco == 41 || banco == 422 || banco == 637 || banco == 748 || banco == 756))
        AbreListasBanco();
    MostraFormaLancamento();
}

// Takes the decision for the current row, returns the screen to its design and applies the steps.
// Does nothing without an open table or while another run is under way.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamento()
{
    if (!MainTable || !MainTable->Active() || aplicandoDecisao_)
        return;
    // A change of a page control during the run (the active sheet) must not start another run.
    aplicandoDecisao_ = true;
    // The flag must be cleared on an exception too; left set, it would make every later call
    // return at the top and the sheets would stop following the form of payment.
    try {
        // The decision is taken before the design is restored, so an error while reading or
        // deciding leaves the screen as it was.
        const TDecisaoModalidade decisao = DecideFormaLancamento(EntradaDecisao());
        RestauraDesenho();
        // Moving to a stored row must not change it: while a row is only being shown, the steps
        // that write fields are skipped and just those for the screen are applied. A row being
        // inserted takes the field values as its defaults.
        const bool escreve = !mostrandoLinha_ || Inserindo();
        for (const TPassoTela& p : decisao.Passos)
            if (escreve || p.Acao != TPassoTela::Tipo::Campo)
                AplicaPassoTela(p);
        V_ModalidadePagamento = decisao.UltimaModalidade;
        // Remembered as the code on the screen; FormaLancamentoChange needs it as the former code,
        // because by then the selector has already overwritten the field.
        modalidadeMostrada_ = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
    } catch (...) {
        aplicandoDecisao_ = false;
        throw;
    }
    aplicandoDecisao_ = false;
    // These run once the flag is cleared, and only after a run that succeeded, since the catch
    // above throws again.
    OfereceFormasEnviadas();
    Boleto->MostraPartesBoleto();
    AtualizaControlesModalidade(this);
}

// Refills the selector of the bank's fixed list without the codes that FormasDocRemessaModalidade
// returns for this row, title and supplier. It depends on the row, so it is repeated after each
// decision. A bank without a tab or a selector is left alone.
void TF_Titulo_Pagar_Detalhe_Modalidade::OfereceFormasEnviadas()
{
    const QVariant banco = ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    const auto aba = AbaDoBanco(int(banco.toLongLong()), leiaute_pagfor);
    TDBComboBox* seletor = aba ? Abas->Seletor(*aba) : nullptr;
    if (!seletor)
        return;
    QStringList codigos;
    for (const TFormaLancamento& f : FormasLancamento(*aba))
        codigos << f.Codigo;
    const TRegistroModalidade linha = LeRegistro();
    const TFontesRemessaTitulo fontes = Q_TituloPagar && Q_TituloPagar->Active() ? FontesRemessaTitulo(*Q_TituloPagar) : TFontesRemessaTitulo{};
    QStringList doc = FormasDocRemessaModalidade(linha, fontes.Titulo, fontes.Fornecedor, ExportacaoDoBanco(banco), codigos);
    // A row stored with one of them keeps it on the screen; its save says why it is refused.
    doc.removeAll(linha.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")));
    PreencheSeletor(seletor, *aba, doc);
}

// Fills the table of calls that a decision can ask for by name. It has to run before the first
// decision, because AplicaPassoTela ignores a name that is not registered. The sheets are reached
// through the form when a call is made, not when it is registered.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaFormasLancamento()
{
    ChamadasDecisao.insert(ChamadaModalidade::MontaGridCampoBoleto, [this](const QString&) { Boleto->MontaGridCampoBoleto(); });
    ChamadasDecisao.insert(ChamadaModalidade::FilialCitiBank, [this](const QString&) { Credito->FilialCitiBankExit(); });
    ChamadasDecisao.insert(ChamadaModalidade::ChavePixBanrisul, [this](const QString&) { Pix->ckb_Banrisul_tipo_chave_pixClick(); });
    ChamadasDecisao.insert(ChamadaModalidade::AlternaLayoutContasTributos, [this](const QString& modo) { Boleto->AlternaLayoutContasTributos(modo); });
    ChamadasDecisao.insert(ChamadaModalidade::FechaGrid, [this](const QString&) { Q_Grid->Close(); });
    // Runs a bank edit's exit as if the user had left it. DataToText comes first so that the
    // handler works with the field's value, which a step of the same decision may just have
    // changed, and not with the text left in the edit.
    ChamadasDecisao.insert(ChamadaModalidade::SaidaBanco, [this](const QString& nome) {
        if (auto* e = qobject_cast<TDBEdit*>(ControleDecisao(nome)); e && e->OnExit) {
            e->DataToText();
            e->OnExit(e);
        }
    });
}

// Returns 1 when the user was warned and 0 otherwise; the row is not changed. A bank without a
// fixed list and a row without a code have nothing to compare and pass.
int TF_Titulo_Pagar_Detalhe_Modalidade::ConfereFormaListada()
{
    // A stored code that the bank's fixed list does not offer is shown in the selector and said.
    const auto aba = AbaDoBanco(int(ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong()), leiaute_pagfor);
    const QString codigo = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
    if (!aba || FormasLancamento(*aba).isEmpty() || codigo.isEmpty())
        return 0;
    if (IndiceFormaPorCodigo(*aba, codigo) >= 0)
        return 0;
    MessageDlg(QStringLiteral("A forma de lançamento gravada (código %1) não consta da lista de %2. Escolha a forma de lançamento.")
                   .arg(codigo, LegendaAba(*aba)),
               mtWarning, mbOK);
    return 1;
}

// Answers the user's choice in a bank's selector: collects what the entry's rules need, applies
// them to a copy of the row, writes the changes, shows the messages and then arranges the sheets.
// The order matters, since the sheets and the lookups after the write read the new values from the
// row.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoChange(TAbaModalidade aba)
{
    if (!Editando())
        return;
    TDBComboBox* seletor = Abas->Seletor(aba);
    // The entry is found by its code and not by its row in the selector, because
    // OfereceFormasEnviadas may have withheld some. With a list of codes 01, 02, 03 and 02
    // withheld, 03 stands at row 1 of the selector but is entry 2 of the list. Nothing selected
    // gives -1.
    const int entrada = seletor && seletor->currentIndex() >= 0 ? IndiceFormaPorCodigo(aba, seletor->currentData().toString()) : -1;
    const QList<TFormaLancamento>& formas = FormasLancamento(aba);
    // The selector has written its code already: the code before is the one last shown.
    const QString anterior = modalidadeMostrada_;

    TContextoFormaLancamento c;
    c.Inserindo = Inserindo();
    if (Q_TituloPagar && Q_TituloPagar->Active() && Q_TituloPagar->FindField(QStringLiteral("OBSERVACAO_PAGFOR")))
        c.ObservacaoPagfor = Q_TituloPagar->FieldByName(QStringLiteral("OBSERVACAO_PAGFOR")).AsString();
    const QVariant fornecedor = Q_TituloPagar && Q_TituloPagar->Active() && Q_TituloPagar->FindField(QStringLiteral("CODIGO_FORNECEDOR"))
                                  ? Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()
                                  : QVariant();
    // With entry -1, or one beyond the list, the code is empty and the PIX lookup below is
    // skipped.
    const QString codigo = entrada >= 0 && entrada < formas.size() ? formas[entrada].Codigo : QString();
    if (codigo == u"45") {
        c.ChavePixFornecedor = BuscaValor(QStringLiteral("KORVU_MAT.Fornecedor"), QStringLiteral("CHAVE_PIX"), QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor);
        c.TipoChaveFornecedor = BuscaValor(QStringLiteral("KORVU_MAT.Fornecedor"), QStringLiteral("TIPO_CHAVE"), QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor);
    }
    if (aba == TAbaModalidade::Santander && ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong() == 33 && entrada != 0) {
        const QVariant banco = BancoFornecedorDaLinha();
        // Set even when no bank is found, so that the rules can tell a lookup without a result
        // from one that was not made, as for the first entry.
        c.ConsultouBancoSantander = true;
        if (!banco.isNull()) {
            c.BancoSantander = banco;
            c.NomeBancoSantander = BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(),
                                              c.BancoSantander)
                                       .toString();
        }
    }
    // The rules work on this copy; the row itself changes only in GravaAlteracoes, so an exception
    // in the rules leaves it untouched.
    TRegistroModalidade r = LeRegistro();
    const TResultadoFormaLancamento resultado = AplicaFormaLancamento(aba, entrada, r, c);
    GravaAlteracoes(r);
    // The HSBC credits that pay at HSBC: the payee bank's name follows its code.
    if (aba == TAbaModalidade::HSBC && QList<int>{0, 1, 3, 4, 5}.contains(entrada) && Credito->DBEdit6->OnExit) {
        Credito->DBEdit6->DataToText();
        Credito->DBEdit6->OnExit(Credito->DBEdit6);
    }
    // A contributor's CNPJ stays a CNPJ on the sheet of the new form of payment.
    const QString atual = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
    // The contributor type is coded by a list that depends on the form of payment. The stored code
    // is translated from the former form's list to the new one's; it stays as it is when it is
    // empty or when either form has no such list.
    const auto de = ListaContribuinte(aba, anterior);
    const auto para = ListaContribuinte(aba, atual);
    const QString contribuinte = ValorCampo(QStringLiteral("TIPO_CONTRIBUINTE")).toString();
    if (de && para && !contribuinte.isEmpty())
        DefineCampo(QStringLiteral("TIPO_CONTRIBUINTE"), TraduzContribuinte(contribuinte, *de, *para));
    for (const TMensagemFormaLancamento& m : resultado.Mensagens) {
        if (m.Titulo.isEmpty())
            MessageDlg(m.Texto, m.Aviso ? mtWarning : mtInformation, mbOK);
        else
            MessageBox(m.Texto, m.Titulo, MB_OK | (m.Aviso ? MB_ICONWARNING : MB_ICONINFORMATION));
    }
    // The entry's own sheets first, so that the sheets the dispatcher chooses hold (an Itaú boleto
    // or IPVA shows no credit sheet beside it). The dispatcher starts from the tab's sheets all
    // shown: a sheet the entry hides is hidden again, and the page it makes current made current.
    for (const TPassoTela& p : resultado.Passos)
        AplicaPassoTela(p);
    // These two tabs arrange their sheets in MostraFolhasPagforHsbc and do not go through the
    // dispatcher here; the others do.
    if (aba == TAbaModalidade::Bradesco || aba == TAbaModalidade::HSBC)
        MostraFolhasPagforHsbc();
    else
        MostraFormaLancamento();
    // Only hidden tabs and the current page are repeated. A step that shows a tab is not, or it
    // would bring back a sheet the dispatcher has just hidden.
    for (const TPassoTela& p : resultado.Passos)
        if (p.Acao == TPassoTela::Tipo::PaginaAtiva || (p.Acao == TPassoTela::Tipo::AbaVisivel && !p.Valor.toBool()))
            AplicaPassoTela(p);
    // The Bradesco and HSBC branch does not pass through MostraFormaLancamento, so the code shown
    // and the state of the controls are brought up to date here for it as well.
    modalidadeMostrada_ = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
    AtualizaControlesModalidade(this);
}

// The payee's bank by precedence: the one stored in the modality row, then the supplier's, then
// that of the active account with the lowest id. With none in the row, 237 at the supplier and 341
// in the account, the answer is 237. The subquery picks a single account, so several accounts do
// not multiply the title's row. It reads the stored row, so a bank typed but not yet saved is not
// seen.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorDaLinha()
{
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG #6018 */ SELECT NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CE.CODIGO_BANCO)) CODIGO_BANCO"
        "   FROM KORVU_FIN.TITULO_PAGAR T"
        "   LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade"
        "   LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "   LEFT JOIN KORVU_FIN.CONTA_CORRENTE_ENTIDADE CE ON CE.ID_CONTA_CORRENTE_ENTIDADE ="
        "        (SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE) FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE C"
        "          WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1)"
        "  WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"));
    q.ParamByName(QStringLiteral("titulo")).SetAsString(ValorCampo(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toString());
    q.ParamByName(QStringLiteral("titulo_modalidade")).SetAsString(ValorCampo(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).toString());
    q.Open();
    // Null both when the title is not found and when none of the three sources has a bank.
    return q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("CODIGO_BANCO")).Value();
}

// Shows the sheet of the row's code on the Bradesco Pag-For tab or, when that one is not in use,
// on the HSBC tab. A code that neither branch knows leaves the sheets as they were.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFolhasPagforHsbc()
{
    const QString modalidade = ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
    if (formasmodalidade::abaVisivelForma(Abas->TabBradesco) && leiaute_pagfor != u"CNAB 240") {
        // Exactly one of the five Pag-For sheets stays shown. An empty title keeps the caption the
        // sheet already has, which suits the sheets that serve a single code; the shared ones get
        // theirs at each change.
        const auto mostraFolha = [this](QWidget* folha, const QString& titulo) {
            for (QWidget* f : {Credito->TabSheet_cc, Credito->TabSheet_doc, Boleto->TabSheet_terceiro, Credito->TabSheet_ChequeOp, Credito->TabDDA})
                MostraFolha(f, f == folha);
            if (!titulo.isEmpty())
                Abas->PageControl2->setTabText(Abas->PageControl2->indexOf(folha), titulo);
            Abas->PageControl2->setCurrentWidget(folha);
            Abas->PageControl2->setVisible(true);
        };
        const auto horaCredito = [this](bool visivel) {
            Credito->Label3->setVisible(visivel);
            Credito->DuvuviDBDateTimeEdit1->setVisible(visivel);
        };
        const auto horaDoc = [this](bool visivel) {
            Credito->Label2->setVisible(visivel);
            Credito->DuvuviDBDateTimeEdit4->setVisible(visivel);
        };
        // Codes 03, 07 and 08 share this sheet and differ in the caption, the amount edit and the
        // time of the balance check: 03 has the amount free and no time, 07 the amount locked and
        // the time shown, 08 the amount free and the time shown. CAMPO_LIVRE chooses between the
        // two purpose groups: "D" shows DuvuviRadioGroup4, anything else, an empty field included,
        // DuvuviRadioGroup3.
        const auto doc = [&](const QString& titulo, bool valorEditavel, bool hora) {
            mostraFolha(Credito->TabSheet_doc, titulo);
            Credito->DuvuviRadioGroup2->setEnabled(true);
            Credito->DuvuviRadioGroup3->setVisible(ValorCampo(QStringLiteral("CAMPO_LIVRE")).toString() != u"D");
            Credito->DuvuviRadioGroup4->setVisible(ValorCampo(QStringLiteral("CAMPO_LIVRE")).toString() == u"D");
            Credito->DuvuviRadioGroup3->setEnabled(true);
            Credito->DuvuviRadioGroup4->setEnabled(true);
            Abas->DBEdit1->setReadOnly(!valorEditavel);
            horaDoc(hora);
        };
        if (modalidade == u"01") {
            mostraFolha(Credito->TabSheet_cc, QStringLiteral("Crédito em Conta Corrente"));
            // Only a new row has its instruction cleared and, below, its document type set to 05;
            // a stored row keeps its own values when its code is changed to this one.
            if (Inserindo())
                DefineCampo(QStringLiteral("INSTRUCAO"), QVariant());
            Credito->Label45->setVisible(true);
            Credito->DuvuviRadioGroup5->setVisible(true);
            Abas->DBEdit1->setReadOnly(false);
            horaCredito(false);
            if (Inserindo())
                DefineCampo(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("05"));
        } else if (modalidade == u"02") {
            mostraFolha(Credito->TabSheet_ChequeOp, QString());
            Abas->DBEdit1->setReadOnly(true);
        } else if (modalidade == u"03") {
            doc(QStringLiteral("DOC - Documento de Ordem de Crédito"), true, false);
        } else if (modalidade == u"05") {
            // The same sheet as code 01 with the opposite settings: the document type hidden and
            // the time shown. Both branches must set all of these controls, or one would inherit
            // what the other left.
            mostraFolha(Credito->TabSheet_cc, QStringLiteral("Crédito em Conta Corrente Real Time"));
            Credito->Label45->setVisible(false);
            Credito->DuvuviRadioGroup5->setVisible(false);
            Abas->DBEdit1->setReadOnly(false);
            horaCredito(true);
        } else if (modalidade == u"07") {
            doc(QStringLiteral("TED CIP"), false, true);
        } else if (modalidade == u"08") {
            doc(QStringLiteral("TED STR"), true, true);
        } else if (modalidade == u"31") {
            mostraFolha(Boleto->TabSheet_terceiro, QString());
            // The bank's exit runs only when the row has a payee bank; an empty field counts as 0
            // and is skipped.
            if (ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() > 0)
                Boleto->BancoTituloExit(*Boleto->FolhaDaAba(TAbaModalidade::Bradesco));
            Abas->DBEdit1->setReadOnly(true);
        } else if (modalidade == u"30") {
            // DDA tracking: the amount edit stays as it was.
            mostraFolha(Credito->TabDDA, QStringLiteral("Rastreamento de Titulos (DDA)"));
            Credito->DBEdit115Exit();
        }
    } else if (formasmodalidade::abaVisivelForma(Abas->TabHSBC)) {
        // The codes that use the HSBC credit sheet. Each also needs its line in the table below: a
        // code listed only here would open the sheet with the caption and locks of the form of
        // payment before it.
        const bool credito = QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("05"),
                                         QStringLiteral("07"), QStringLiteral("34")}
                                 .contains(modalidade);
        // Locks or frees an edit and shows it by its background. The colours are taken from the
        // palette, so they follow the application's theme.
        const auto cor = [](QLineEdit* e, bool editavel) {
            e->setReadOnly(!editavel);
            e->setStyleSheet(editavel ? QStringLiteral("background: palette(base);") : QStringLiteral("background: palette(window);"));
        };
        if (credito) {
            Abas->PageControl3->setVisible(true);
            MostraFolha(Credito->TabSheet1, true);
            MostraFolha(Boleto->TabSheet2, false);
            Abas->PageControl3->setCurrentWidget(Credito->TabSheet1);
            struct TLinhaHsbc {
                const char* codigo;
                const char* titulo;
                bool finalidade;
                bool agencia;
                bool conta;
                int valor;  // 1 editable, 0 unchanged
                bool inss;
            };
            // What each code allows on the shared sheet. For 05, for instance, the kind of service
            // is enabled, the agency and its digit are locked, the account and its digit are free,
            // and the tax controls are hidden; only 34 shows those.
            static const TLinhaHsbc linhas[] = {
                {"01", "Crédito em Conta Corrente", true, true, true, 1, false},
                {"02", "Crédito Administrativo", true, true, false, 1, false},
                {"03", "DOC - Documento de Ordem de Crédito", true, true, true, 1, false},
                {"05", "Crédito em Conta Poupança", true, false, true, 1, false},
                {"07", "Emissão de Cheque Salário", true, false, false, 0, false},
                {"34", "Arrecadação de Tributos Federeais", false, false, false, 0, true}};
            for (const TLinhaHsbc& l : linhas) {
                if (modalidade != QLatin1String(l.codigo))
                    continue;
                // The captions hold accented letters in UTF-8, so they are read as such; the codes
                // are plain digits, for which QLatin1String is enough.
                Abas->PageControl3->setTabText(Abas->PageControl3->indexOf(Credito->TabSheet1), QString::fromUtf8(l.titulo));
                Credito->DuvuviDBRadioGroup12->setEnabled(l.finalidade);
                cor(Credito->DBEdit7, l.agencia);
                cor(Credito->DBEdit9, l.agencia);
                cor(Credito->DBEdit8, l.conta);
                cor(Credito->DBEdit10, l.conta);
                // The table can only free DBEdit3, not lock it: with 0, as for 07 and 34, it stays
                // as the previous form of payment left it.
                if (l.valor)
                    cor(Abas->DBEdit3, true);
                for (QWidget* w : std::initializer_list<QWidget*>{Tributo->Label17, Tributo->DBEdit11, Tributo->DBText4, Tributo->SpeedButton9})
                    w->setVisible(l.inss);
            }
        } else if (modalidade == u"30" || modalidade == u"31") {
            // Both codes use the title sheet and differ only in its caption: 30 for titles held at
            // HSBC, 31 for those of other banks.
            Abas->PageControl3->setVisible(true);
            MostraFolha(Credito->TabSheet1, false);
            MostraFolha(Boleto->TabSheet2, true);
            Abas->PageControl3->setCurrentWidget(Boleto->TabSheet2);
            Abas->PageControl3->setTabText(Abas->PageControl3->indexOf(Boleto->TabSheet2), modalidade == u"30"
                                                                           ? QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC")
                                                                           : QStringLiteral("Liquidação de Títulos em Carteira de Cobrança em outros Bancos"));
            if (ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() > 0)
                Boleto->BancoTituloExit(*Boleto->FolhaDaAba(TAbaModalidade::HSBC));
        }
    }
}

// The description is written before the decision runs, because EntradaDecisao reads it back from
// the row. Outside editing the row is left alone, yet the sheets still follow the row's form of
// payment.
void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeListaChange(TDBLookupCombo* lista)
{
    if (Editando())
        DefineCampo(QStringLiteral("DESCRICAO_MODALIDADE"), lista->TextoEscolhido());
    MostraFormaLancamento();
}
