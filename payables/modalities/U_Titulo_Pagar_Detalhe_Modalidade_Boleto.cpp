/*
 * Builds the sheets that settle boletos and pay bills with a barcode, and turns the code that the
 * clerk scans or types into fields of the row. Folhas describes the sheets with deferred builders
 * that fill boletos_ and contas_ as they run; Liga then wires what those lists hold, so it must
 * come after the tabs are built. A boleto's code is normalised, checked, cut into the row by a
 * layout and shown in a grid shared by the sheets. A bill's code is decomposed instead, and its
 * typeable line, its barcode and its amount are kept in step. Handlers refuse bad input with a
 * message and Abort.
 */
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Boleto.h"

#include "payables/modalities/CodBarFEBRABAN.h"
#include "payables/modalities/CodigoBarrasBoleto.h"
#include "payables/modalities/RegrasModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exception.h"
#include "platform/core/ValorDigitado.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Enter and leaving of a plain entry box, run as the form's handlers.
class TFiltroEntradaCodBar : public QObject {
public:
    // The box is the filter's parent, so a filter created with new and never stored is destroyed
    // with its box.
    TFiltroEntradaCodBar(QWidget* caixa, std::function<void()> enter, std::function<void()> saida)
        : QObject(caixa), enter_(std::move(enter)), saida_(std::move(saida))
    {
        caixa->installEventFilter(this);
    }

protected:
    // Watches for two events and leaves the others to the box.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main key as Key_Return and the keypad's as Key_Enter; both count as
            // Enter here.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && enter_) {
                // The handlers end a refusal with Abort, and an exception must not travel through
                // Qt's event loop, so they run inside the guard.
                GuardedCall(enter_);
                // The key is consumed, so Enter in this box does not also press the default button
                // of the window.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && saida_) {
            // The event still goes on to the box afterwards, because a line edit needs its own
            // FocusOut handling, such as stopping the cursor.
            GuardedCall(saida_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> enter_;
    std::function<void()> saida_;
};

// A clear button placed after the control w on its row.
QToolButton* botaoLimpa(QWidget* w, const QString& nome, const QString& dica)
{
    // The control w must already stand in a layout, as its row is looked up to place the button.
    // That is why Liga calls this only after the sheets are built.
    auto* b = new QToolButton(w->parentWidget());
    b->setObjectName(nome);
    b->setText(QStringLiteral("Limpar"));
    b->setToolTip(dica);
    // The index plus one puts the button directly to the right of its box, even when other
    // controls follow on the row.
    if (QBoxLayout* linha = LinhaDoControle(w->parentWidget()->layout(), w))
        linha->insertWidget(linha->indexOf(w) + 1, b);
    return b;
}

// The boleto of a title settlement: its bank, barcode type, the scanned barcode or typeable line,
// and the barcode-field grid.
struct TNomesBoleto {
    // Filled by position in Folhas, so the order of these names must not change without changing
    // the entries there.
    TNomeControle banco, busca, nomeBanco, cadastro, tipo, buscaTipo, descricaoTipo;
    TNomeControle leiaute, rotuloCodigo, entrada, limpa, grade, valorGrade;
};

// Creates the boleto's controls on the sheet and returns their pointers, which the wiring and the
// entry steps use instead of the members' names. The result is a plain struct that can be copied
// freely, since Qt owns the widgets.
TFolhasBoleto::TFolhaBoleto cmBoleto(TGradeModalidade& g, TAbaModalidade aba, TFolhasBoleto::TJeitoBoleto jeito, const TNomesBoleto& n)
{
    QWidget* p = g.Painel();
    TFolhasBoleto::TFolhaBoleto f{aba, jeito};
    auto* cadastro = cmBotao(p, n.cadastro, QStringLiteral("Cadastrar Bancos"), QStringLiteral("Cadastrar Bancos"));
    f.Banco = cmEdit(p, n.banco, "CODIGO_BANCO_FORNECEDOR", 60);
    f.Busca = cmBusca(p, n.busca, QStringLiteral("Pesquisa Banco"));
    f.NomeBanco = cmNomeBanco(p, n.nomeBanco);
    g.Campo(QStringLiteral("Banco do Título"), {f.Banco, f.Busca, f.NomeBanco, cadastro});
    f.TipoCodBar = cmEdit(p, n.tipo, "ID_TIPO_CODBAR", 60);
    f.BuscaTipo = cmBusca(p, n.buscaTipo);
    f.DescricaoTipo = cmRotulo(p, n.descricaoTipo);
    g.Campo(QStringLiteral("Tipo Código Barra"), {f.TipoCodBar, f.BuscaTipo, f.DescricaoTipo});
    f.Leiaute = cmLeiaute(p, n.leiaute);
    auto* rotulo = cmRotulo(p, n.rotuloCodigo, QStringLiteral("Código de Barra"));
    // Drops the style that the label helper gave it, so this label looks like an ordinary caption.
    rotulo->setStyleSheet(QString());
    f.Entrada = cmEntrada(p, n.entrada);
    f.Limpa = cmBotao(p, n.limpa, QStringLiteral("Limpar"), QStringLiteral("Limpa o código de barras"));
    // The label, the entry box and the clear button get a small grid of their own, so that they
    // stay together beside the layout choice.
    auto* caixa = new QWidget(p);
    auto* cv = new QGridLayout(caixa);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->addWidget(rotulo, 0, 0);
    cv->addWidget(f.Entrada, 1, 0);
    cv->addWidget(f.Limpa, 1, 1);
    g.Lado({f.Leiaute, caixa});
    auto* grade = cmGradeBoleto(p, n.grade);
    auto* valor = cmValorGrade(p, n.valorGrade);
    g.Inteiro(grade);
    g.Campo(QStringLiteral("Valor do campo"), {valor});
    // The parts that make sense only for a boleto, hidden by MostraPartesBoleto when the sheet
    // pays a bill. The entry box, its label and its clear button are left out, because the bill's
    // code is typed there too.
    f.SoBoleto = {f.Banco, f.Busca, f.NomeBanco, cadastro, f.TipoCodBar, f.BuscaTipo, f.DescricaoTipo, f.Leiaute, grade, valor};
    // The row captions were made by the grid helper and are not held by name, so they are found
    // through their buddy. Without this, "Banco do Título" would stay on screen beside hidden
    // boxes.
    for (QLabel* l : p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() && f.SoBoleto.contains(l->buddy()))
            f.SoBoleto << l;
    return f;
}

// Bills and taxes with barcode: the barcode or its four blocks, the dates and the amount.
struct TNomesContas {
    // Also filled by position; the four blocks must be given in the order of the typeable line.
    TNomeControle leiaute, codigo, bloco1, bloco2, bloco3, bloco4, vencimento, pagamento, valor;
    // Left empty by the Santander and Bradesco sheets, which then get no such box.
    TNomeControle fgts = {};  // the "Pagamento de FGTS" box
};

// Returns the controls of a bill sheet, with the bank's number in place of the tab, because
// FolhaContas finds the sheet by the row's bank.
TFolhasBoleto::TFolhaContas cmContas(TGradeModalidade& g, TAbaModalidade aba, bool focoNoInicio, const TNomesContas& n)
{
    QWidget* p = g.Painel();
    // The null members are filled below as their controls are created. The layout choice is made
    // first because it takes the top row of the sheet.
    TFolhasBoleto::TFolhaContas f{BancoDaAba(aba), nullptr, {}, nullptr, nullptr, cmLeiaute(p, n.leiaute), focoNoInicio};
    g.Inteiro(f.Leiaute);
    // The limit of 44 is the full length of a collection barcode.
    f.Codigo = cmEdit(p, n.codigo, "CODIGO_BARRA_BOLETO", 360, 44);
    g.Campo(QStringLiteral("Código de Barras"), {f.Codigo});
    const std::pair<const TNomeControle*, const char*> blocos[] = {
        {&n.bloco1, "LINHA_DIGITAVEL_BLOCO1"}, {&n.bloco2, "LINHA_DIGITAVEL_BLOCO2"}, {&n.bloco3, "LINHA_DIGITAVEL_BLOCO3"}, {&n.bloco4, "LINHA_DIGITAVEL_BLOCO4"}};
    // Blocos[i] is bound to LINHA_DIGITAVEL_BLOCO(i+1). The clear button and the exits count on
    // this pairing. Twelve characters hold eleven digits and the check digit of the block.
    for (const auto& [nome, campo] : blocos)
        f.Blocos << cmEdit(p, *nome, campo, 110, 12);
    g.Campo(QStringLiteral("Linha Digitável"), {f.Blocos[0], f.Blocos[1], f.Blocos[2], f.Blocos[3]});
    // Kept in the struct, unlike the payment date beside it, because AlternaLayoutContasTributos
    // locks it when the code carries a due date.
    f.Vencimento = cmEdit(p, n.vencimento, "DATA_VENCIMENTO_BOLETO", 100);
    g.Campo(QStringLiteral("Vencimento / Pagamento"), {f.Vencimento, cmEdit(p, n.pagamento, "DATA_PAGAMENTO_BOLETO", 100)});
    f.Valor = cmValor(p, n.valor, "VALOR");
    g.Campo(QStringLiteral("Valor"), {f.Valor});
    if (n.fgts)
        g.Inteiro(cmMarca(p, n.fgts, QStringLiteral("Pagamento de FGTS"), true));
    g.Campo(QStringLiteral("FGTS / Lacre"),
            {cmEditSemNome(p, "ID_FGTS", 120), cmEditSemNome(p, "NUMERO_LACRE_CONECT_SOCIAL", 120), cmEditSemNome(p, "DIGITO_LACRE_CONECT_SOCIAL", 36)});
    return f;
}

// The tabs whose only box for a code is their title sheet's entry box, and the forms of payment
// there that pay a bill or tax by its collection barcode: Banco do Brasil and Banco Real "11",
// Itaú "13", "19" and "28". Their entry box takes a bill's code, checked by the bill rules (a
// boleto's check refused every valid bill there).
bool contaNaEntradaBoleto(TAbaModalidade aba, const QString& modalidade)
{
    // For example, "19" on Itaú is a bill and "11" is not, while "11" is a bill on Banco do Brasil
    // and Real. The other tabs answer false whatever the form of payment. The code is compared as
    // it is, so the caller trims it first.
    switch (aba) {
    case TAbaModalidade::Brasil:
    case TAbaModalidade::Real: return modalidade == u"11";
    case TAbaModalidade::Itau: return modalidade == u"13" || modalidade == u"19" || modalidade == u"28";
    default: return false;
    }
}

}  // namespace

// The form must outlive this object, as the handlers go back to it.
TFolhasBoleto::TFolhasBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& form) : form_(form) {}

#define M_BOLETO(membro) KORVU_MEMBRO(TFolhasBoleto, membro)

// Returns descriptions and creates no control yet: the lambdas do that when a sheet is put on its
// tab. Until then boletos_ and contas_ are empty and the control members are null.
std::vector<TFolhaBanco> TFolhasBoleto::Folhas()
{
    using L = TListaCodigo;
    using A = TAbaModalidade;
    using J = TJeitoBoleto;
    // Each sheet's boleto and bills' boxes, kept for the code that comes to them.
    const auto boleto = [this](A aba, J jeito, const TNomesBoleto& n) {
        // The names are captured by value, since the lambda runs after this method has returned.
        // Appending the result here is what makes the sheet known to Liga and to the entry steps.
        return [this, aba, jeito, n](TGradeModalidade& g) { boletos_ << cmBoleto(g, aba, jeito, n); };
    };
    const auto contas = [this](A aba, bool focoNoInicio, const TNomesContas& n) {
        // focoNoInicio goes along unchanged; it decides where BlocoContasExit puts the focus after
        // a refused block.
        return [this, aba, focoNoInicio, n](TGradeModalidade& g) { contas_ << cmContas(g, aba, focoNoInicio, n); };
    };
    // The order of this list does not set the order of the pages: the tabs pick their sheets by
    // name. A sheet missing from the names of its tab is never built, so its controls would stay
    // null for Liga.
    return {
        {M_BOLETO(TabSheet_terceiro), "Título de Terceiro", [this](TGradeModalidade& g) { MontaTerceiroPagfor(g); }},
        {M_BOLETO(TabSheet2), "Liquidação de Títulos em Carteira de Cobrança no HSBC", boleto(A::HSBC, J::Antigo, {M_BOLETO(DBEdit13), M_BOLETO(SpeedButton10), M_BOLETO(Label21), M_BOLETO(SpeedButton11), M_BOLETO(dbtTipoCodBarHSBC), M_BOLETO(psqTipoCodBarHSBC), M_BOLETO(lblTipoCodBarHSBC), M_BOLETO(rgTipoLayoutHSBC), M_BOLETO(Label20), M_BOLETO(edtCodBarHSBC), M_BOLETO(SpeedButton12), M_BOLETO(dbgCampoBoletoHSBC), M_BOLETO(dbeCampoBoletoHSBC)})},
        {M_BOLETO(TabDupBancariaBB), kFolhaCobranca, boleto(A::Brasil, J::Seletor, {M_BOLETO(dbtCodBancoFornBB), M_BOLETO(psqBancoBB), M_BOLETO(lblBancoForn), M_BOLETO(cadBancoBB), M_BOLETO(dbtTipoCodBarBB), M_BOLETO(psqTipoCodBarBB), M_BOLETO(lblTipoCodBarBB), M_BOLETO(rgTipoLayoutBB), M_BOLETO(lblCodBarBB), M_BOLETO(edtCodBarBB), M_BOLETO(btnApagaCodBarBB), M_BOLETO(dbgCampoBoletoBB), M_BOLETO(dbeCampoBoletoBB)}), {abaGrupo(M_BOLETO(rgTipoServicoDupBB), kTipoServico, L::FinalidadeTributo, 2), aoLado(marcaFgts(M_BOLETO(ckPagFGTSBB)))}},
        {M_BOLETO(TabDupBancariaReal), kFolhaCobranca, boleto(A::Real, J::Seletor, {M_BOLETO(dbtCodBancoFornReal), M_BOLETO(psqBancoReal), M_BOLETO(lblBancoFornReal), M_BOLETO(cadBancoReal), M_BOLETO(dbtTipoCodBarReal), M_BOLETO(psqTipoCodBarReal), M_BOLETO(lblTipoCodBarReal), M_BOLETO(rgTipoLayoutReal), M_BOLETO(lblCodBarReal), M_BOLETO(edtCodBarReal), M_BOLETO(SpeedButton16), M_BOLETO(dbgCampoBoletoReal), M_BOLETO(dbeCampoBoletoReal)}), {abaGrupo(M_BOLETO(rgTipoServicoDupReal), kTipoServico, L::FinalidadeTributo, 2), aoLado(marcaFgts(M_BOLETO(ckPagFGTSReal)))}},
        {M_BOLETO(TabDupBancariaUnb), kFolhaCobranca, boleto(A::Unibanco, J::Seletor, {M_BOLETO(dbtCodBancoFornUnb), M_BOLETO(psqBancoUnb), M_BOLETO(lblBancoFornUnb), M_BOLETO(cadBancoUnb), M_BOLETO(dbtTipoCodBarUnb), M_BOLETO(psqTipoCodBarUnb), M_BOLETO(lblTipoCodBarUnb), M_BOLETO(rgTipoLayoutUnb), M_BOLETO(lblCodBarUnb), M_BOLETO(edtCodBarUnb), M_BOLETO(SpeedButton18), M_BOLETO(dbgCampoBoletoUnb), M_BOLETO(dbeCampoBoletoUnb)})},
        {M_BOLETO(TabDupBancariaCtb), kFolhaCobranca, boleto(A::Citibank, J::Seletor, {M_BOLETO(dbtCodBancoFornCtb), M_BOLETO(psqBancoCtb), M_BOLETO(lblBancoFornCtb), M_BOLETO(cadBancoCtb), M_BOLETO(dbtTipoCodBarCtb), M_BOLETO(psqTipoCodBarCtb), M_BOLETO(lblTipoCodBarCtb), M_BOLETO(rgTipoLayoutCtb), M_BOLETO(lblCodBarCtb), M_BOLETO(edtCodBarCtb), M_BOLETO(SpeedButton20), M_BOLETO(dbgCampoBoletoCtb), M_BOLETO(dbeCampoBoletouCtb)})},
        {M_BOLETO(TabDupBancariaItau), kFolhaCobranca, boleto(A::Itau, J::Seletor, {M_BOLETO(dbtCodBancoFornItau), M_BOLETO(psqBancoItau), M_BOLETO(lblBancoFornItau), M_BOLETO(cadBancoItau), M_BOLETO(dbtTipoCodBarItau), M_BOLETO(psqTipoCodBarItau), M_BOLETO(lblTipoCodBarItau), M_BOLETO(rgTipoLayoutItau), M_BOLETO(lblCodBarItau), M_BOLETO(edtCodBarItau), M_BOLETO(SpeedButton22), M_BOLETO(dbgCampoBoletoItau), M_BOLETO(dbeCampoBoletoItau)}), {abaEspecial([this](TGradeModalidade& g) { MontaPagadorItau(g); }), abaGrupo(M_BOLETO(rgTipoServicoDupItau), kTipoServico, L::FinalidadeTituloItauBradesco, 3)}},
        {M_BOLETO(TabDupBancariaSantander), kFolhaCobranca, boleto(A::Santander, J::Seletor, {M_BOLETO(dbtCodBancoFornSantander), M_BOLETO(psqBancoSantander), M_BOLETO(lblBancoFornSantander), M_BOLETO(cadBancoSantander), M_BOLETO(dbtTipoCodBarSantander), M_BOLETO(psqTipoCodBarSantander), M_BOLETO(lblTipoCodBarSantander), M_BOLETO(rgTipoLayoutSantander), M_BOLETO(lblCodBarSantander), M_BOLETO(edtCodBarSantander), M_BOLETO(SpeedButton23), M_BOLETO(dbgCampoBoletoSantander), M_BOLETO(dbeCampoBoletoSantander)}), {abaGrupo(M_BOLETO(rgTipoServicoDupSantander), kTipoServico, L::FinalidadeSantander, 3)}},
        {M_BOLETO(TabContasTributosComCodigoBarrasSantander), kFolhaContas, contas(A::Santander, false, {M_BOLETO(rgTipoLayoutSantanderCtaTriComCodigoBarra), M_BOLETO(edtCodBarraSantanderCtaTriComCodigoBarra), M_BOLETO(edtLinDig1SantanderCtaTriComCodigoBarra), M_BOLETO(edtLinDig2SantanderCtaTriComCodigoBarra), M_BOLETO(edtLinDig3SantanderCtaTriComCodigoBarra), M_BOLETO(edtLinDig4SantanderCtaTriComCodigoBarra), M_BOLETO(edtDataVencimentoSantanderCtaTriComCodigoBarra), M_BOLETO(edtDataPagamentoSantanderCtaTriComCodigoBarra), M_BOLETO(edtValorSantanderCtaTriComCodigoBarra)})},
        {M_BOLETO(TabDupBancariaBradesco), kFolhaCobranca, boleto(A::BradescoCnab240, J::SeletorAvisa, {M_BOLETO(dbtCodBancoFornBradesco), M_BOLETO(psqBancoBradesco1), M_BOLETO(lblBancoFornBradesco), M_BOLETO(cadBancoBradesco), M_BOLETO(dbtTipoCodBarBradesco), M_BOLETO(psqTipoCodBarbradesco), M_BOLETO(lblTipoCodBarBradesco), M_BOLETO(rgTipoLayoutBradesco), M_BOLETO(lblCodBarBradesco), M_BOLETO(edtCodBarBradesco), M_BOLETO(SpeedButton26), M_BOLETO(dbgCampoBoletoBradesco), M_BOLETO(DBEdit157)}), {abaGrupo(M_BOLETO(rgTipoServicoDupBradesco), kTipoServico, L::FinalidadeTituloItauBradesco, 3)}},
        {M_BOLETO(TabContasTributosComCodigoBarras), kFolhaContas, contas(A::BradescoCnab240, false, {M_BOLETO(rgTipoLayoutBradescoCtaTriComCodigoBarra), M_BOLETO(edtCodBarraBradescoCtaTriComCodigoBarra), M_BOLETO(edtLinDig1BradescoCtaTriComCodigoBarra), M_BOLETO(edtLinDig2BradescoCtaTriComCodigoBarra), M_BOLETO(edtLinDig3BradescoCtaTriComCodigoBarra), M_BOLETO(edtLinDig4BradescoCtaTriComCodigoBarra), M_BOLETO(edtDataVencimentoCtaTriComCodigoBarra), M_BOLETO(edtDataPagamentoCtaTriComCodigoBarra), M_BOLETO(edtValorCtaTriComCodigoBarra)})},
        {M_BOLETO(TbSDupBancariaSicoob), kFolhaCobranca, boleto(A::Sicoob, J::Lista, {M_BOLETO(DBEdtCodBancoFornSicoob), M_BOLETO(SpBBancoFornSicoob), M_BOLETO(LblBancoFornSicoob), M_BOLETO(SpeedButton31), M_BOLETO(DBEdTipoCodBarSicoob), M_BOLETO(SpBTipoCodigoBarraSicoob), M_BOLETO(LblTipoCodigoBarraSicoob), M_BOLETO(RdGTipoLayoutSicoob), M_BOLETO(Label296), M_BOLETO(EdtCodBarraSicoob), M_BOLETO(SpBCodigoBarraSicoob), M_BOLETO(dbgCampoBoletoSicoob), M_BOLETO(DBEdit184)}), {abaFinalidadeDoc(M_BOLETO(lkcFinalidadeDocDupSicoob))}},
        {M_BOLETO(TbSContasTributosComCodigoBarrasSicoob), kFolhaContas, contas(A::Sicoob, false, {M_BOLETO(RdGTipoLayoutTributosSicoob), M_BOLETO(EdtCodBarraSicoobCtaTriComCodigoBarra), M_BOLETO(EdtLinDig1SicoobCtaTriComCodigoBarra), M_BOLETO(EdtLinDig2SicoobCtaTriComCodigoBarra), M_BOLETO(EdtLinDig3SicoobCtaTriComCodigoBarra), M_BOLETO(EdtLinDig4SicoobCtaTriComCodigoBarra), M_BOLETO(EdtDataVencimentoSicoobCtaTriComCodigoBarra), M_BOLETO(EdtDataPagamentoSicoobCtaTriComCodigoBarra), M_BOLETO(edtValorSicoobCtaTriComCodigoBarra), M_BOLETO(CkBPgtoFGTSSicoob)})},
        {M_BOLETO(tabSofisaTT), kFolhaCobranca, boleto(A::Sofisa, J::Lista, {M_BOLETO(edtSofisaBancoFornecedorTT), M_BOLETO(btnSofisaBancoTT), M_BOLETO(LblBancoFornSofisa), M_BOLETO(SpeedButton36), M_BOLETO(edtSofisaTipoCodBarraTT), M_BOLETO(btnSofisaTipoCodigoBarra), M_BOLETO(LblTipoCodigoBarraSofisa), M_BOLETO(rgpSofisaTipoLayout), M_BOLETO(lblSofisaCodBarras), M_BOLETO(edtSofisaCodBarraTT), M_BOLETO(btnSofisaCodBarraLimpa), M_BOLETO(dbgCampoBoletoSofisa), M_BOLETO(edtSofisaCampoCodBarraTT)}), {abaFinalidadeDoc(M_BOLETO(lkcFinalidadeDocDupSofisa))}},
        {M_BOLETO(tabSofisaContasTributosComCodigoBarras), kFolhaContas, contas(A::Sofisa, true, {M_BOLETO(RdGTipoLayoutTributosSofisa), M_BOLETO(EdtCodBarraSofisaCtaTriComCodigoBarra), M_BOLETO(EdtLinDig1SofisaCtaTriComCodigoBarra), M_BOLETO(EdtLinDig2SofisaCtaTriComCodigoBarra), M_BOLETO(EdtLinDig3SofisaCtaTriComCodigoBarra), M_BOLETO(EdtLinDig4SofisaCtaTriComCodigoBarra), M_BOLETO(EdtDataVencimentoSofisaCtaTriComCodigoBarra), M_BOLETO(cxDBDateEdit2), M_BOLETO(edtValorSofisaCtaTriComCodigoBarra), M_BOLETO(cxDBCheckBox1)})},
        {M_BOLETO(tabBanrisulTT), kFolhaCobranca, boleto(A::Banrisul, J::Lista, {M_BOLETO(edtBanrisulBancoFornecedorTT), M_BOLETO(btnBanrisulBancoTT), M_BOLETO(LblBancoFornBanrisul), M_BOLETO(SpeedButton35), M_BOLETO(edtBanrisulTipoCodBarraTT), M_BOLETO(btnBanrisulTipoCodigoBarra), M_BOLETO(LblTipoCodigoBarraBanrisul), M_BOLETO(rgpBanrisulTipoLayout), M_BOLETO(lblBanrisulCodBarras), M_BOLETO(edtBanrisulCodBarraTT), M_BOLETO(btnBanrisulCodBarraLimpa), M_BOLETO(dbgCampoBoletoBanrisul), M_BOLETO(edtBanrisulCampoCodBarraTT)}), {abaFinalidadeDoc(M_BOLETO(lkcFinalidadeDocDupBanrisul))}},
        {M_BOLETO(tabBanrisulContasTributosComCodigoBarras), kFolhaContas, contas(A::Banrisul, true, {M_BOLETO(RdGTipoLayoutTributosBanrisul), M_BOLETO(EdtCodBarraBanrisulCtaTriComCodigoBarra), M_BOLETO(EdtLinDig1BanrisulCtaTriComCodigoBarra), M_BOLETO(edtLinDig2BanrisulCtaTriComCodigoBarra), M_BOLETO(edtLinDig3BanrisulCtaTriComCodigoBarra), M_BOLETO(edtLinDig4BanrisulCtaTriComCodigoBarra), M_BOLETO(edtDataVencimentoBanrisulCtaTriComCodigoBarra), M_BOLETO(edtDatapagamentoBanrisulCtaTriComCodigoBarra), M_BOLETO(edtValorBanrisulCtaTriComCodigoBarra), M_BOLETO(cxDBCheckBox2)})},
        {M_BOLETO(tabSafraTitulo), kFolhaCobranca, boleto(A::Safra, J::Lista, {M_BOLETO(edtSafraBancoFornecedorTT), M_BOLETO(btnSafraBancoTT), M_BOLETO(LblBancoFornSafra), M_BOLETO(btnCadastraBancoSafra), M_BOLETO(edtSafraTipoCodBarraTT), M_BOLETO(btnSafraTipoCodigoBarra), M_BOLETO(LblTipoCodigoBarraSafra), M_BOLETO(rgpSafraTipoLayout), M_BOLETO(lblSafraCodBarras), M_BOLETO(edtSafraCodBarraTT), M_BOLETO(btnSafraCodBarraLimpa), M_BOLETO(dbgCampoBoletoSafra), M_BOLETO(edtSafraCampoCodBarraTT)}), {abaGrupo(M_BOLETO(rgSafraTipoDocumentoTT), "Tipo de Documento", L::TipoDocumentoSafra, 2), aoLado(abaGrupo(M_BOLETO(rgSafraCodigoOcorrenciaTT), "Ocorrência", L::OcorrenciaSafra, 2))}},
        {M_BOLETO(TbSDupBancariaSicredi), "Liquidação de Títulos Sicredi", boleto(A::Sicredi, J::Sicredi, {M_BOLETO(DBEdt_CodBancoFornSicredi), M_BOLETO(SpB_BancoFornSicredi), M_BOLETO(LblBancoFornSicredi), M_BOLETO(SpeedButton37), M_BOLETO(DBEd_TipoCodBarSicredi), M_BOLETO(SpB_TipoCodigoBarraSicredi), M_BOLETO(LblTipoCodigoBarraSicredi), M_BOLETO(RdGTipoLayoutSicredi), M_BOLETO(Lbl_CodigoBarraSicredi), M_BOLETO(Edt_CodBarraSicredi), M_BOLETO(SpB_CodigoBarraSicredi), M_BOLETO(dbgCampoBoletoSicredi), M_BOLETO(DBEdit210)}), {abaFinalidadeDoc(M_BOLETO(lkcFinalidadeDocDupSicredi))}},
        {M_BOLETO(TbSContasTributosComCodigoBarrasSicredi), kFolhaContas, contas(A::Sicredi, false, {M_BOLETO(RdGTipoLayoutTributosSicredi), M_BOLETO(EdtCodBarraSicrediCtaTriComCodigoBarra), M_BOLETO(EdtLinDig1SicrediCtaTriComCodigoBarra), M_BOLETO(EdtLinDig2SicrediCtaTriComCodigoBarra), M_BOLETO(EdtLinDig3SicrediCtaTriComCodigoBarra), M_BOLETO(EdtLinDig4SicrediCtaTriComCodigoBarra), M_BOLETO(EdtDataVencimentoSicrediCtaTriComCodigoBarra), M_BOLETO(EdtDataPagamentoSicrediCtaTriComCodigoBarra), M_BOLETO(edtValorSicrediCtaTriComCodigoBarra), M_BOLETO(CkBPgtoFGTSSicredi)})},
    };
}

// The Pag-For's boleto of a third party: the boleto's parts without the labelled panel of the
// newer tabs.
void TFolhasBoleto::MontaTerceiroPagfor(TGradeModalidade& g)
{
    // Creates the same working parts as cmBoleto, but records them by hand at the end.
    QWidget* p = g.Painel();
    g.Campo(QStringLiteral("Banco do Título"),
            {cmEdit(p, M_BOLETO(edBanco), "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(p, M_BOLETO(B_Banco_Pagfor), QStringLiteral("Pesquisa Banco")), cmNomeBanco(p, M_BOLETO(lbbanco)),
             cmBotao(p, M_BOLETO(SpeedButton5), QStringLiteral("Cadastrar Bancos"), QStringLiteral("Cadastrar Bancos"))});
    g.Campo(QStringLiteral("Tipo Código Barra"), {cmEdit(p, M_BOLETO(dbtTipoCodBar), "ID_TIPO_CODBAR", 60), cmBusca(p, M_BOLETO(psqTipoCodBar)), cmRotulo(p, M_BOLETO(lblTipoCodBar))});
    auto* caixa = new QWidget(p);
    auto* cv = new QGridLayout(caixa);
    cv->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = cmRotuloCampo(caixa, M_BOLETO(lb_Linha_Barra), QStringLiteral("Código de Barra"));
    cv->addWidget(rotulo, 0, 0);
    cv->addWidget(cmEntrada(caixa, M_BOLETO(ed_Codigo_Barra)), 1, 0);
    cv->addWidget(cmBotao(caixa, M_BOLETO(SpeedButton1), QStringLiteral("Limpar"), QStringLiteral("Limpa o código de barras")), 1, 1);
    // The layout choice stands beside the box that it describes, as on the other boleto sheets.
    g.Lado({cmLeiaute(p, M_BOLETO(rg_Linha_Barra)), caixa});
    g.Inteiro(cmGradeBoleto(p, M_BOLETO(dbgCampoBoletoBrd)));
    g.Campo(QStringLiteral("Valor do campo"), {cmValorGrade(p, M_BOLETO(dbeCampoBoletoBrd))});
    // Must stay last, because it reads the members that the calls above have just filled. The list
    // of boleto-only parts is left empty, so MostraPartesBoleto has nothing to hide on this sheet.
    boletos_ << TFolhaBoleto{TAbaModalidade::Bradesco, TJeitoBoleto::Antigo, edBanco, B_Banco_Pagfor, lbbanco, dbtTipoCodBar, psqTipoCodBar, lblTipoCodBar,
                             rg_Linha_Barra, ed_Codigo_Barra, SpeedButton1};
}

// Adds the payer and the drawer, each with a name, a person type and a document. They write to
// columns of their own, so the payee on the tab's head is not affected.
void TFolhasBoleto::MontaPagadorItau(TGradeModalidade& g)
{
    // A company's whole name ("Korvu Demonstração Indústria e Comércio Ltda") shown at once.
    constexpr int kLarguraNomePessoa = 400;
    auto* pagador = cmPainel(g.Painel(), M_BOLETO(pnlPagadorItau));
    TGradeModalidade gp(pagador);
    // An empty caption and a flat frame let the person type sit in the row between the name and
    // the document.
    auto* tipoPagador = cmGrupo(pagador, M_BOLETO(rgTipoPessoaPagadorItau), QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_PAGADOR");
    tipoPagador->setFlat(true);
    gp.Campo(QStringLiteral("Pagador"), {cmEdit(pagador, M_BOLETO(dbeRazaoSocialPagadorItau), "RAZAO_SOCIAL_PAGADOR", kLarguraNomePessoa), tipoPagador,
                                         cmEdit(pagador, M_BOLETO(dbeCnpjCpfPagadorItau), "CNPJ_CPF_PAGADOR", 150, 18)});
    auto* tipoSacador = cmGrupo(pagador, M_BOLETO(rgTipoPessoaSacadorItau), QString(), TListaCodigo::TipoPessoa, 2, "TIPO_PESSOA_SACADOR");
    tipoSacador->setFlat(true);
    gp.Campo(QStringLiteral("Sacador"), {cmEdit(pagador, M_BOLETO(dbeRazaoSocialSacadorItau), "RAZAO_SOCIAL_SACADOR", kLarguraNomePessoa), tipoSacador,
                                         cmEdit(pagador, M_BOLETO(dbeCnpjCpfSacadorItau), "CNPJ_CPF_SACADOR", 150, 18)});
    g.Inteiro(pagador);
}

#undef M_BOLETO

// --- The sheets a code goes to ---------------------------------------------------------------------------------

QList<TFolhasBoleto::TFolhaBoleto> TFolhasBoleto::FolhasEntradaBoleto() const
{
    // Works on a copy, so boletos_ keeps the order in which the sheets were built. The stable sort
    // keeps that order between two tabs of the same bank, as with the two Bradesco layouts.
    QList<TFolhaBoleto> r = boletos_;
    std::stable_sort(r.begin(), r.end(), [](const TFolhaBoleto& a, const TFolhaBoleto& b) { return BancoDaAba(a.Aba) < BancoDaAba(b.Aba); });
    return r;
}

// Returns the first sheet recorded for the tab, or nothing for a tab without a boleto sheet. The
// copy it returns points at the live controls.
std::optional<TFolhasBoleto::TFolhaBoleto> TFolhasBoleto::FolhaDaAba(TAbaModalidade aba) const
{
    for (const TFolhaBoleto& f : boletos_)
        if (f.Aba == aba)
            return f;
    return std::nullopt;
}

// The sheet that belongs to the row's paying bank, which need not be the one whose box sent the
// event. It returns nothing while the row's query is missing or closed.
std::optional<TFolhasBoleto::TFolhaBoleto> TFolhasBoleto::FolhaEntradaBoleto() const
{
    if (!form_.MainTable || !form_.MainTable->Active())
        return std::nullopt;
    // Bank 237 by the bank row's layout, for the cut and for the grid alike.
    const auto aba = AbaDoBanco(int(form_.ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong()), form_.leiaute_pagfor);
    // A paying bank without a tab has no entry box, so the callers leave quietly.
    if (!aba)
        return std::nullopt;
    return FolhaDaAba(*aba);
}

QList<TFolhasBoleto::TFolhaContas> TFolhasBoleto::FolhasContas() const
{
    // The copy is sorted by bank number and contas_ itself stays as it is.
    QList<TFolhaContas> r = contas_;
    std::stable_sort(r.begin(), r.end(), [](const TFolhaContas& a, const TFolhaContas& b) { return a.Banco < b.Banco; });
    return r;
}

// Matches on the bank number alone, without the layout that FolhaEntradaBoleto also looks at.
// Banks without a bill sheet, such as Itaú, give nothing, and the bill handlers then do nothing.
std::optional<TFolhasBoleto::TFolhaContas> TFolhasBoleto::FolhaContas() const
{
    const qint64 banco = form_.ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong();
    for (const TFolhaContas& f : FolhasContas())
        if (f.Banco == banco)
            return f;
    return std::nullopt;
}

// Supplies the date that the reading of a bill's due date is given as its reference. When the
// title's query is missing, closed or lacks the column, the result is a null date, for which
// isValid is false.
QDate TFolhasBoleto::DataEmissaoTitulo() const
{
    TQuery* titulo = form_.Q_TituloPagar;
    if (titulo && titulo->Active() && titulo->FindField(QStringLiteral("DATA_EMISSAO")))
        return titulo->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().date();
    return {};
}

// --- Wiring ------------------------------------------------------------------------------------------------------

void TFolhasBoleto::Liga()
{
    // The bank of a boleto, its barcode type and their searches (F3).
    for (const TFolhaBoleto& folha : boletos_) {
        // The handler keeps its own copy of the sheet's pointers, so it does not depend on the
        // loop variable. The same exit runs after typing and after a search, so both paths fetch
        // the name and the default type.
        folha.Banco->OnExit = [this, folha](QObject*) { BancoTituloExit(folha); };
        QObject::connect(folha.Busca, &QToolButton::clicked, &form_,
                         Guarded([this, folha] { form_.PesquisaBanco(folha.Banco, [this, folha] { BancoTituloExit(folha); }); }));
        // Sicredi's sheet has its own F3 wiring. For the other sheets a condition may be passed;
        // an empty function means that F3 has none.
        if (folha.Sicredi())
            LigaF3Sicredi(folha.Banco, folha.Busca);
        else
            LigaF3(folha.Banco, folha.Busca, folha.F3SeHabilitado() ? std::function<bool()>([e = folha.Banco] { return e->isEnabled(); }) : std::function<bool()>());
        folha.TipoCodBar->OnExit = [this, folha](QObject*) { TipoCodBarExit(folha); };
        QObject::connect(folha.BuscaTipo, &QToolButton::clicked, &form_, Guarded([this, folha] {
                             // On Banco do Brasil's sheet the search for a type needs the boleto's
                             // bank first: the focus goes to the bank's box and the search does
                             // not open.
                             if (folha.TipoCodBar == dbtTipoCodBarBB && VazioModalidade(form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")))) {
                                 folha.Banco->setFocus();
                                 Abort();
                             }
                             // The exit runs after the choice, so the description and the grid
                             // match the type just picked.
                             form_.PesquisaTipoCodBar(folha.TipoCodBar, [this, folha] { TipoCodBarExit(folha); });
                         }));
        if (folha.Sicredi())
            LigaF3Sicredi(folha.TipoCodBar, folha.BuscaTipo);
        else
            LigaF3(folha.TipoCodBar, folha.BuscaTipo, [bt = folha.BuscaTipo] { return bt->isEnabled() && bt->isVisible(); });
    }
    // The register buttons of the boleto sheets open the same bank register.
    for (QToolButton* c : {SpeedButton5, SpeedButton11, SpeedButton31, SpeedButton36, SpeedButton35, btnCadastraBancoSafra, SpeedButton37, cadBancoBB,
                           cadBancoReal, cadBancoUnb, cadBancoCtb, cadBancoItau, cadBancoSantander, cadBancoBradesco})
        QObject::connect(c, &QToolButton::clicked, &form_, Guarded([this] { form_.AbreCadastroBanco(); }));

    // The grid value edits copy the current grid line into the row.
    for (TDBEdit* e : {dbeCampoBoletoBB, dbeCampoBoletoSantander, dbeCampoBoletoBrd, edtSafraCampoCodBarraTT, edtSofisaCampoCodBarraTT,
                       edtBanrisulCampoCodBarraTT, dbeCampoBoletoItau, DBEdit157, dbeCampoBoletoReal, dbeCampoBoletoHSBC, dbeCampoBoletoUnb,
                       dbeCampoBoletouCtb, DBEdit210, DBEdit184})
        e->OnExit = [this](QObject*) { SetaValorCampoBoleto(false); };

    // The FGTS boxes: a new row's FGTS bill has a CPF contributor; then the screen follows.
    for (TDBCheckBox* c : {ckPagFGTSBB, ckPagFGTSReal, CkBPgtoFGTSSicoob, cxDBCheckBox1, cxDBCheckBox2, CkBPgtoFGTSSicredi})
        QObject::connect(c, &QCheckBox::clicked, &form_, Guarded([this] {
                             // The box can be clicked while the row is only being viewed; nothing
                             // may be written then.
                             if (!form_.Editando())
                                 return;
                             // Limited to a row being inserted: on a stored row the contributor
                             // type already chosen is kept.
                             if (form_.Inserindo() && form_.ValorCampo(QStringLiteral("PAGAMENTO_FGTS")).toString() == u"1")
                                 form_.DefineCampo(QStringLiteral("TIPO_CONTRIBUINTE"), 2);
                             // The form of payment is shown again because the FGTS mark can change
                             // what the screen offers.
                             form_.MostraFormaLancamento();
                         }));

    // The entry boxes: Enter and leaving cut the code into the row; the clear button empties the box.
    for (const TFolhaBoleto& f : FolhasEntradaBoleto()) {
        // Copied to a local pointer because the lambdas outlive the loop's element.
        QLineEdit* entrada = f.Entrada;
        new TFiltroEntradaCodBar(entrada, [this, entrada] { EntradaBoletoEnter(entrada); }, [this, entrada] { EntradaBoletoExit(entrada); });
        // Empties the box and leaves the row alone: fields already cut from an earlier code stay
        // until another code is cut.
        QObject::connect(f.Limpa, &QToolButton::clicked, &form_, Guarded([entrada] {
                             entrada->clear();
                             entrada->setFocus();
                         }));
    }
    // Each sheet's layout choice names its own sheet's barcode label, then rebuilds the grid. The
    // Pag-For sheet's choice re-reads the boleto bank's type (which rebuilds the grid).
    QObject::connect(rg_Linha_Barra, &TGrupoEscolha::Escolhido, &form_, Guarded([this](int) {
                         // The label must say what the box expects, a barcode or a typeable line,
                         // so it repeats the chosen text.
                         lb_Linha_Barra->setText(rg_Linha_Barra->TextoEscolhido());
                         // With no boleto bank there is no type to read again, so the grid is
                         // rebuilt directly. Otherwise the bank's exit does it, as its path ends
                         // in TipoCodBarExit and that one rebuilds the grid.
                         if (VazioModalidade(form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))))
                             MontaGridCampoBoleto();
                         else if (edBanco->OnExit)
                             edBanco->OnExit(edBanco);
                     }));
    // The Pag-For sheet is missing here on purpose: its label is set by the handler above.
    const std::pair<TGrupoEscolha*, QLabel*> rotulos[] = {
        {rgTipoLayoutBB, lblCodBarBB},          {rgTipoLayoutReal, lblCodBarReal},          {rgTipoLayoutUnb, lblCodBarUnb},
        {rgTipoLayoutCtb, lblCodBarCtb},        {rgTipoLayoutItau, lblCodBarItau},          {rgTipoLayoutSantander, lblCodBarSantander},
        {rgTipoLayoutHSBC, Label20},            {rgpBanrisulTipoLayout, lblBanrisulCodBarras}, {rgpSafraTipoLayout, lblSafraCodBarras},
        {rgpSofisaTipoLayout, lblSofisaCodBarras}, {RdGTipoLayoutSicoob, Label296},         {RdGTipoLayoutSicredi, Lbl_CodigoBarraSicredi},
        {rgTipoLayoutBradesco, lblCodBarBradesco}};
    // The names from the structured binding are copied into captures of their own, since C++17
    // does not let a lambda capture them directly.
    for (const auto& [grupo, rotulo] : rotulos)
        QObject::connect(grupo, &TGrupoEscolha::Escolhido, &form_, [g = grupo, l = rotulo](int) { l->setText(g->TextoEscolhido()); });
    // Connected after the label handlers. Qt calls the slots in the order of connection, so the
    // label changes before the grid is rebuilt.
    for (const TFolhaBoleto& f : FolhasEntradaBoleto())
        if (f.Leiaute != rg_Linha_Barra)
            QObject::connect(f.Leiaute, &TGrupoEscolha::Escolhido, &form_, Guarded([this](int) { MontaGridCampoBoleto(); }));

    // The bills' boxes: the clear buttons of the barcode and of the typeable line beside them, the
    // exits of the barcode and of its blocks, the layout choice.
    const struct {
        // Ties a bill sheet, recognised by its barcode box, to the object names of its two clear
        // buttons.
        TDBEdit* caixa;
        const char* barras;
        const char* linha;
    } limpezas[] = {{edtCodBarraSantanderCtaTriComCodigoBarra, "SpeedButton24", "SpeedButton28"},
                    {EdtCodBarraBanrisulCtaTriComCodigoBarra, "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel"},
                    {edtCodBarraBradescoCtaTriComCodigoBarra, "SpeedButton27", "SpeedButton13"},
                    {EdtCodBarraSofisaCtaTriComCodigoBarra, "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel"},
                    {EdtCodBarraSicrediCtaTriComCodigoBarra, "Spb_CodBarraSicrediCtaTriComCodigoBarra", "Spb_SicrediCodBrrasLimpaLinhaDigitavel"},
                    {EdtCodBarraSicoobCtaTriComCodigoBarra, "SpeedButton30", "SpeedButton32"}};
    // A bill sheet absent from the table above would get no clear buttons, but its exits would
    // still be wired.
    for (const TFolhaContas& f : FolhasContas()) {
        for (const auto& l : limpezas) {
            if (l.caixa != f.Codigo)
                continue;
            QObject::connect(botaoLimpa(f.Codigo, QLatin1String(l.barras), QStringLiteral("Limpa o código de barras")), &QToolButton::clicked, &form_,
                             Guarded([this, caixa = f.Codigo] {
                                 // The box is cleared at once, and the row's column is set to null
                                 // only while the row is being edited.
                                 caixa->clear();
                                 caixa->setFocus();
                                 if (form_.Editando())
                                     form_.DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), QVariant());
                             }));
            // The button follows the last block, so that it reads as clearing the whole line.
            QObject::connect(botaoLimpa(f.Blocos.last(), QLatin1String(l.linha), QStringLiteral("Limpa a linha digitável")), &QToolButton::clicked, &form_,
                             Guarded([this, blocos = f.Blocos] {
                                 // The blocks are emptied one by one with their own columns;
                                 // column numbers start at 1 and the list at 0.
                                 for (int i = 0; i < blocos.size(); ++i) {
                                     blocos[i]->clear();
                                     if (form_.Editando())
                                         form_.DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1), QVariant());
                                 }
                                 // The joined line is a column of its own. Left filled, it would
                                 // contradict the empty blocks.
                                 if (form_.Editando())
                                     form_.DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QVariant());
                             }));
        }
        f.Codigo->OnExit = [this](QObject*) { CodBarContasExit(); };
        // The amount of a reference bill typed here is the row's value: the tab's value box shows it too.
        f.Valor->OnExit = [this](QObject*) { AtualizaControlesModalidade(&form_); };
        // Each block gets a handler that knows which block was left, since the check and the focus
        // depend on it.
        for (TDBEdit* b : f.Blocos)
            b->OnExit = [this, b](QObject*) { BlocoContasExit(b); };
        // Item 0 is the barcode and gives "B"; the other choice gives "L", the typeable line.
        QObject::connect(f.Leiaute, &TGrupoEscolha::Escolhido, &form_,
                         Guarded([this](int i) { AlternaLayoutContasTributos(i == 0 ? QStringLiteral("B") : QStringLiteral("L")); }));
    }

    for (TDBLookupCombo* c : {lkcFinalidadeDocDupSicoob, lkcFinalidadeDocDupSofisa, lkcFinalidadeDocDupBanrisul, lkcFinalidadeDocDupSicredi})
        c->SetListSource(form_.Q_FinalidadeDocPagto, QStringLiteral("finalidade_doc"), QStringLiteral("descricao_finalidade_doc"));
}

// Empties the boleto boxes and puts the choice groups of the whole form back on their first item,
// the bills' layouts included. The row is not written.
void TFolhasBoleto::LimpaEntradas()
{
    for (const TFolhaBoleto& f : FolhasEntradaBoleto())
        f.Entrada->clear();
    for (TGrupoEscolha* g : form_.findChildren<TGrupoEscolha*>())
        g->SetItemIndex(0);
}

// The memory of the last cut belongs to the row shown before. If it survived, a refused code on
// the new row could write the old row's values into it. Clearing referenciaDita_ lets the warning
// about a reference value appear again for this row.
void TFolhasBoleto::MostraLinha()
{
    corteDesfeito_.clear();
    corteEntrada_ = nullptr;
    corteTexto_.clear();
    referenciaDita_.clear();
    // "B" agrees with item 0 of the layout choice, which is where LimpaEntradas leaves it.
    AlternaLayoutContasTributos(QStringLiteral("B"));
    MostraPartesBoleto();
}

// Has to run again when the form of payment changes, because that alone can turn the same sheet
// from a boleto into a bill.
void TFolhasBoleto::MostraPartesBoleto()
{
    // A bill has no bank of its own nor a boleto's fields: shown, they read as data left out.
    for (const TFolhaBoleto& f : boletos_) {
        // With no open query the sheet is treated as a boleto's. On Itaú, "13" hides the bank, the
        // type, the layout and the grid, and another form such as "30" shows them again.
        const bool conta = form_.MainTable && form_.MainTable->Active() && ContaNaEntrada(f);
        for (QWidget* w : f.SoBoleto)
            w->setVisible(!conta);
        LegendaDaFolha(f, conta);
    }
}

void TFolhasBoleto::LegendaDaFolha(const TFolhaBoleto& f, bool conta)
{
    // The sheet's page: the boleto's caption ("Liquidação de Títulos em Carteira de Cobrança") does
    // not say what a bill paid on the same sheet is.
    QWidget* folha = f.Entrada;
    // Climbs from the entry box to the page itself. QTabWidget keeps its pages in an inner
    // QStackedWidget, so the page is the ancestor whose parent is that stack.
    while (folha && folha->parentWidget() && !qobject_cast<QStackedWidget*>(folha->parentWidget()))
        folha = folha->parentWidget();
    // One step above the stack is the tab widget. If the climb ended elsewhere the cast gives
    // null, and the caption is left alone.
    auto* paginas = folha && folha->parentWidget() ? qobject_cast<QTabWidget*>(folha->parentWidget()->parentWidget()) : nullptr;
    const int i = paginas ? paginas->indexOf(folha) : -1;
    if (i < 0)
        return;
    const char* const legendaBoleto = "legendaBoleto";
    // The original caption is stored on the page the first time through, before it can be
    // replaced. A later call finds the property valid and does not overwrite it with the bill's
    // caption.
    if (!folha->property(legendaBoleto).isValid())
        folha->setProperty(legendaBoleto, paginas->tabText(i));
    paginas->setTabText(i, conta ? QString::fromUtf8(kFolhaConta) : folha->property(legendaBoleto).toString());
}

// --- The boleto's bank and barcode type --------------------------------------------------------------------------

void TFolhasBoleto::BancoTituloExit(const TFolhaBoleto& folha)
{
    if (!form_.MainTable || !form_.MainTable->Active())
        return;
    // The row is the source for the code, while the box's text is used below to tell whether a
    // bank was entered.
    const QVariant codigo = form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    const auto nome = [&] {
        return BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), codigo).toString();
    };
    // On some sheets a failed lookup of the name must not stop the entry; on the others the error
    // goes on to the clerk.
    if (folha.IgnoraFalhaNome()) {
        try {
            folha.NomeBanco->setText(nome());
        } catch (const Exception&) {
            // The name is only shown.
        }
    } else {
        folha.NomeBanco->setText(nome());
    }
    // An empty name with a filled code means that the bank is not registered. The message does not
    // end the handler: the type and the grid below still follow the code.
    if (folha.AvisaBancoInexistente() && folha.NomeBanco->text().isEmpty() && !VazioModalidade(codigo)) {
        MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), mtError, mbOK);
        // The focus is set once the event loop is reached again, because the box is being left
        // right now and the focus change in progress would win.
        QTimer::singleShot(0, folha.Banco, [e = folha.Banco] { e->setFocus(); });
    }
    // NovoCodBanco is the bank whose default type was looked up last. With 0 remembered and 341
    // entered this is true and the default is fetched; leaving the box again with 341 gives false,
    // so a type picked by the clerk in between is kept.
    const bool outroBanco = !folha.Banco->text().trimmed().isEmpty() && codigo.toDouble() != form_.NovoCodBanco;
    // Same bank and a type already there: only the description and the grid are refreshed.
    if (!outroBanco && !VazioModalidade(form_.ValorCampo(QStringLiteral("ID_TIPO_CODBAR")))) {
        TipoCodBarExit(folha);
        return;
    }
    // Reached for a different bank or for a row without a type; 0 means that the bank has no
    // default.
    const double padrao = TipoCodBarPadrao(codigo.toDouble());
    // Remembered even when no default was found.
    form_.NovoCodBanco = codigo.toDouble();
    if (padrao > 0)
        form_.DefineCampo(QStringLiteral("ID_TIPO_CODBAR"), qint64(padrao));
    // Sicredi's sheet also drops a type left from another bank when the new one has no default.
    // The description is cleared by hand because the exit below skips the lookup for an empty type
    // on this sheet.
    if (folha.Sicredi() && padrao <= 0 && !folha.TipoCodBar->text().trimmed().isEmpty() && !folha.DescricaoTipo->text().isEmpty()) {
        form_.DefineCampo(QStringLiteral("ID_TIPO_CODBAR"), QVariant());
        folha.DescricaoTipo->clear();
        MontaGridCampoBoleto();
    }
    // The controls read the row before the type's exit runs, so the box shows the type whose
    // description is about to be fetched.
    AtualizaControlesModalidade(&form_);
    TipoCodBarExit(folha);
}

// Shows the description of the row's barcode type and then rebuilds the grid. The grid step is
// reached with an empty type too, but not after an Abort.
void TFolhasBoleto::TipoCodBarExit(const TFolhaBoleto& folha)
{
    QLabel* descricao = folha.DescricaoTipo;
    TDBEdit* banco = folha.Banco;
    const bool sicredi = folha.Sicredi();
    const QVariant tipo = form_.ValorCampo(QStringLiteral("ID_TIPO_CODBAR"));
    const QVariant codigoBanco = form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // On Sicredi an empty type goes straight to the grid.
    if (!sicredi || !VazioModalidade(tipo)) {
        if (VazioModalidade(codigoBanco)) {
            // Taken together with the test above, the warning appears when a type is filled and
            // the bank is not. With both empty there is nothing to complain about.
            if (sicredi || !VazioModalidade(tipo)) {
                MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."),
                           MB_OK | MB_ICONWARNING);
                // A hidden or disabled box cannot take the focus, which happens when the
                // dispatcher has locked the bank.
                if (banco->isEnabled() && banco->isVisible())
                    banco->setFocus();
                Abort();
            }
        } else {
            try {
                TQuery q;
                q.SetSQLText(kTagModalidade + QStringLiteral(
                    " SELECT descricao FROM KORVU_FIN.Tipo_CodBar WHERE Id_Tipo_CodBar = :tipo AND Codigo_Banco = :banco"));
                // The type is searched together with its bank, so a type of another bank finds no
                // record and the description becomes blank.
                q.ParamByName(QStringLiteral("tipo")).Value = tipo;
                q.ParamByName(QStringLiteral("banco")).Value = codigoBanco;
                q.Open();
                descricao->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("descricao")).AsString());
            } catch (const Exception&) {
                // Except on Sicredi, a failed lookup of the description is ignored: it is only
                // shown, and the grid can still be built.
                if (sicredi)
                    throw;
            }
        }
    }
    MontaGridCampoBoleto();
}

// Returns 0 when the bank has no default, and callers test for a value above 0. If several types
// carry the mark, the first record returned is taken.
double TFolhasBoleto::TipoCodBarPadrao(double codigoBanco)
{
    TQuery q;
    q.SetSQLText(kTagModalidade + QStringLiteral(" SELECT ID_TIPO_CODBAR FROM KORVU_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :banco AND CODIGO_BARRA_PADRAO = 1"));
    q.ParamByName(QStringLiteral("banco")).SetAsFloat(codigoBanco);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsFloat();
}

// --- Boleto entry ----------------------------------------------------------------------------------------------------------

std::optional<QList<TCampoLeiauteBoleto>> TFolhasBoleto::LeiauteBoletoDaLinha(int tipo) const
{
    // The row's own barcode type has priority: its stored layout is read for the chosen kind,
    // barcode or typeable line.
    const QVariant tipoCodBar = form_.ValorCampo(QStringLiteral("ID_TIPO_CODBAR"));
    if (!VazioModalidade(tipoCodBar))
        return LeLeiauteCodigoBarras(tipoCodBar, tipo);
    // A boleto bank without a barcode type of its own: the fields every boleto has, so that its
    // bank, value, due factor and free field still reach the row the payment file is built from.
    if (form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() > 0)
        return LeiauteBoletoFebraban(tipo);
    // With neither a type nor a bank there is no layout. MontaGridCampoBoleto then leaves the grid
    // as it is, and SetarCodBarraBoleto cuts nothing.
    return std::nullopt;
}

// Cuts the text of the entry box into the fields of the row by the layout in force. The text is
// expected to be normalised and checked by the caller, as both entry handlers do.
void TFolhasBoleto::SetarCodBarraBoleto()
{
    const auto folha = FolhaEntradaBoleto();
    if (!folha)
        return;
    // A lone "!" is treated like an empty box, here and in EntradaBoletoExit.
    const QString texto = folha->Entrada->text().trimmed();
    if (texto.isEmpty() || texto == u"!")
        return;
    const auto leiaute = LeiauteBoletoDaLinha(folha->Leiaute->ItemIndex());
    if (leiaute && !leiaute->isEmpty()) {
        // The cut works on a copy of the row, so a code that fails halfway leaves the row itself
        // unchanged.
        TRegistroModalidade r = form_.LeRegistro();
        const QString falha = CortaCodigoBarras(texto, *leiaute, r);
        if (!falha.isEmpty()) {
            // The grid is rebuilt from the unchanged row before the message, so the clerk does not
            // see pieces of the refused code.
            MontaGridCampoBoleto();
            MessageDlg(falha, mtError, mbOK);
            Abort();
        }
        // What the cut replaces, kept until the text is accepted on leaving the box.
        corteDesfeito_.clear();
        // The old values must be read before GravaAlteracoes writes the new ones; afterwards they
        // would be lost and the cut could not be undone. Only the fields that the cut changed are
        // kept.
        for (const QString& campo : r.Alterados())
            corteDesfeito_.insert(campo, form_.ValorCampo(campo));
        // The box and its text together identify the cut. The exit compares both to avoid cutting
        // the same code twice.
        corteEntrada_ = folha->Entrada;
        corteTexto_ = texto;
        form_.GravaAlteracoes(r);
    } else {
        // Without a layout nothing is cut, but the text is still remembered so that leaving the
        // box does not repeat the attempt. There is nothing to undo.
        corteEntrada_ = folha->Entrada;
        corteTexto_ = texto;
        corteDesfeito_.clear();
    }
    MontaGridCampoBoleto();
}

// Brings the layout choice and the boleto's bank into line with the code. It must run before the
// check and the cut, since both depend on the choice and the cut also on the bank's barcode type.
void TFolhasBoleto::AjustaEntradaBoleto(const TFolhaBoleto& folha)
{
    const TEntradaBoleto e = LeEntradaBoleto(folha.Entrada->text());
    // A line copied as printed ("34191.09008 ...") is its digits.
    if (e.Texto != folha.Entrada->text())
        folha.Entrada->setText(e.Texto);
    // A text recognised as neither kind changes nothing more here; the check that follows judges
    // it.
    if (e.Tipo < 0)
        return;
    // 47 digits with their check digits are a typeable line, 44 a barcode, whatever the choice
    // was left on.
    if (folha.Leiaute->ItemIndex() != e.Tipo) {
        // The signal is sent by hand after the index is set, because the label and the grid are
        // updated by its handlers.
        folha.Leiaute->SetItemIndex(e.Tipo);
        emit folha.Leiaute->Escolhido(e.Tipo);  // as the clerk's click: the box's label and the grid follow
    }
    // The boleto's bank is the code's: a row with another bank (the supplier's, taken when the
    // row was new) would send a barcode the bank refuses.
    if (!form_.Editando() || form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() == e.Banco)
        return;
    // A line that begins with 341 belongs to bank 341, so a row that held 237 gets 341 here.
    form_.DefineCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), e.Banco);
    AtualizaControlesModalidade(&form_);
    // Runs after the controls were refreshed, because the bank's exit also reads the text of its
    // box. It fetches the name and the default barcode type of the new bank, which the cut needs.
    if (folha.Banco->OnExit)
        folha.Banco->OnExit(folha.Banco);
}

// Returns true when the text may stay. Enter passes desfaz as false, because the text has not been
// cut yet; the exit passes true, because an earlier Enter may have cut it. On false the message
// has been shown and the caller aborts.
bool TFolhasBoleto::VerificaEntradaBoletoFolha(const TFolhaBoleto& folha, bool desfaz)
{
    const QString texto = folha.Entrada->text().trimmed();
    if (texto.isEmpty())
        return true;
    // Some combinations of bank, layout and form of payment do not call for this check, and the
    // text is then accepted as typed.
    if (!ModalidadeVerificaEntradaBoleto(int(form_.ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong()), form_.leiaute_pagfor,
                                         form_.ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString()))
        return true;
    const QString falha = VerificaEntradaBoleto(texto, folha.Leiaute->ItemIndex());
    if (falha.isEmpty())
        return true;
    // A text refused here leaves nothing of it in the row: the cut of its Enter is undone.
    if (desfaz && corteEntrada_ == folha.Entrada && corteTexto_ == texto) {
        // The undo applies only if this very text was cut from this very box. The fields go back
        // to the values they had before, and the memory is cleared so that they cannot be restored
        // a second time.
        for (auto it = corteDesfeito_.cbegin(); it != corteDesfeito_.cend(); ++it)
            form_.DefineCampo(it.key(), it.value());
        corteDesfeito_.clear();
        corteEntrada_ = nullptr;
        corteTexto_.clear();
        AtualizaControlesModalidade(&form_);
        MontaGridCampoBoleto();
    }
    MessageDlg(falha, mtError, mbOK);
    // The focus goes back after the current event, since the box is still losing it.
    FocaDepois(folha.Entrada);
    return false;
}

bool TFolhasBoleto::ContaNaEntrada(const TFolhaBoleto& folha) const
{
    // The form of payment is trimmed because a padded code such as "13 " would not equal "13".
    return contaNaEntradaBoleto(folha.Aba, form_.ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString().trimmed());
}

// Reads a bill's code typed in the boleto's box, as a barcode of 44 digits or a typeable line of
// 48, and writes the same columns that the bill sheets fill.
void TFolhasBoleto::EntradaContaExit(const TFolhaBoleto& folha)
{
    QString texto = folha.Entrada->text();
    texto.remove(QRegularExpression(QStringLiteral("[\\s.\\-]")));  // as printed on the bill: blocks apart
    if (texto.isEmpty())
        return;
    // Ends in Abort, so control does not come back to the line that called it. The steps below
    // rely on that and do not test again.
    const auto recusaCodigo = [&](const QString& mensagem) {
        MessageDlg(mensagem, mtError, mbOK);
        FocaDepois(folha.Entrada);
        Abort();
    };
    QString codigo = texto;
    // 48 is four blocks of 12. Any other length goes on unchanged, and the decomposition decides
    // whether it is a valid code.
    if (texto.size() == 48) {
        // The typeable line: four blocks of eleven digits, each with its own check digit.
        const QString bloco1 = texto.left(12);
        // Block i starts at 12 * i, so the second covers positions 12 to 23. The first block goes
        // along each time because the check of the others depends on it.
        for (int i = 0; i < 4; ++i)
            if (const TFalhaBlocoLinha f = VerificaBlocoLinhaDigitavel(texto.mid(12 * i, 12), bloco1); f != TFalhaBlocoLinha::Nenhuma)
                recusaCodigo(MensagemFalhaBloco(f));
        // Leaving out the four check digits turns the 48 digits into the 44 of the barcode, so
        // both kinds of entry continue on one path.
        codigo = CodigoDosBlocos(texto.mid(0, 12), texto.mid(12, 12), texto.mid(24, 12), texto.mid(36, 12));
    }
    TCodBarFEBRABAN conta;
    // The function returns a message, empty on success, and fills conta with the parts of the
    // code.
    if (const QString falha = DecompoeCodBarFEBRABAN(codigo, DataEmissaoTitulo(), conta); !falha.isEmpty())
        recusaCodigo(falha);
    // A bad code is reported even when the row cannot be changed; writing needs the edit state.
    if (!form_.Editando())
        return;
    // The barcode and the blocks come from the decomposition and not from the typed text, so the
    // columns agree with each other however the code was entered.
    form_.DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), conta.codigoBarra);
    const QString blocos[] = {conta.linhaDigitavelBloco1, conta.linhaDigitavelBloco2, conta.linhaDigitavelBloco3, conta.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        form_.DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1), blocos[i]);
    form_.DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), conta.LinhaDigitavel());
    form_.DefineCampo(QStringLiteral("VALOR"), QVariant::fromValue(conta.Valor));
    // A bill may carry no due date, and then the date already in the row stays.
    if (conta.DataVencimento.isValid())
        form_.DefineCampo(QStringLiteral("DATA_VENCIMENTO_BOLETO"), conta.DataVencimento);
    AtualizaControlesModalidade(&form_);
}

// Common start of Enter and of leaving the box. A returned sheet means that a boleto is to be
// checked and cut; no value means that there is nothing more to do, either because the box is not
// the one of the row's bank or because the text was handled as a bill.
std::optional<TFolhasBoleto::TFolhaBoleto> TFolhasBoleto::EntradaDeBoleto(QLineEdit* entrada)
{
    const auto folha = FolhaEntradaBoleto();
    // Every tab has a box of its own, and only the one on the paying bank's tab may write to the
    // row.
    if (!folha || folha->Entrada != entrada)
        return std::nullopt;
    if (ContaNaEntrada(*folha)) {
        EntradaContaExit(*folha);
        return std::nullopt;
    }
    // May replace the text in the box, so callers read it after this call.
    AjustaEntradaBoleto(*folha);
    return folha;
}

// Enter cuts the code at once, without waiting for the box to be left.
void TFolhasBoleto::EntradaBoletoEnter(QLineEdit* entrada)
{
    const auto folha = EntradaDeBoleto(entrada);
    if (!folha)
        return;
    // A text the exit would refuse is refused before it is cut.
    if (!VerificaEntradaBoletoFolha(*folha, false))
        Abort();
    SetarCodBarraBoleto();
    // Follows the cut, and stores the whole code beside the pieces that the cut has written.
    GuardaCodigoBarraBoleto(*folha);
}

// Leaving the box is the last point at which a code can be refused or taken over.
void TFolhasBoleto::EntradaBoletoExit(QLineEdit* entrada)
{
    const auto folha = EntradaDeBoleto(entrada);
    if (!folha)
        return;
    // Read after EntradaDeBoleto, so this is the cleaned text, and it can match the text that
    // Enter remembered.
    const QString texto = entrada->text().trimmed();
    // Certain sheets insist on the boleto's bank before a code. An empty box is let through, so
    // the clerk can move on without one.
    if (folha->ExigeBanco() && folha->Banco->text().trimmed().isEmpty() && !texto.isEmpty()) {
        MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        FocaDepois(folha->Banco);
        Abort();
    }
    if (!VerificaEntradaBoletoFolha(*folha, true))
        Abort();
    // A code scanned (or typed without Enter) is cut as it is left, like one typed with Enter.
    if (!texto.isEmpty() && texto != u"!" && (corteEntrada_ != entrada || corteTexto_ != texto)) {
        // Enter followed by Tab gets here with the same box and text and cuts nothing. A scanned
        // code that was never confirmed differs from the remembered one and is cut now.
        SetarCodBarraBoleto();
        GuardaCodigoBarraBoleto(*folha);
    }
}

void TFolhasBoleto::GuardaCodigoBarraBoleto(const TFolhaBoleto& folha)
{
    // The barcode itself goes with the row: the payment files of the banks carry it whole.
    const QString texto = folha.Entrada->text().trimmed();
    const int tipo = folha.Leiaute->ItemIndex();
    // The check is repeated because some forms of payment let an unverified text through; such a
    // text is not stored as a barcode.
    if (!form_.Editando() || !VerificaEntradaBoleto(texto, tipo).isEmpty())
        return;
    // The column holds the 44 digit form. A typeable line of 47 digits is converted first, since
    // its three field check digits and its order of fields differ from the barcode's.
    form_.DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), tipo == tlLinhaDigitavel ? LinhaDigitavelParaCodigoBarra(texto) : texto);
    if (tipo == tlLinhaDigitavel)
        form_.DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), texto);
    AtualizaControlesModalidade(&form_);
}

// --- The field grid -----------------------------------------------------------------------------------------------------

void TFolhasBoleto::MontaGridCampoBoleto()
{
    // The grid is rebuilt from the row for the sheet of the paying bank. Without a sheet or a
    // layout the earlier lines stay.
    const auto folha = FolhaEntradaBoleto();
    if (!folha)
        return;
    const auto leiaute = LeiauteBoletoDaLinha(folha->Leiaute->ItemIndex());
    if (!leiaute)
        return;
    QList<TGradeCampoBoleto::TLinha> linhas;
    for (const TLinhaGradeLeiaute& c : LinhasGradeLeiaute(*leiaute)) {
        // A layout may name a column that this query does not have; that line is left out.
        const TField* f = form_.MainTable->FindField(c.NomeCampo);
        if (!f)
            continue;
        // Numeric columns need their own format in the grid, and SetaValorCampoBoleto reads them
        // back as numbers.
        const bool numero = f->DataType == ftFloat || f->DataType == ftCurrency || f->DataType == ftInteger;
        // A negative length stands for the whole column. Otherwise the line shows a piece of it
        // counted from zero: Inicio 4 with Tamanho 5 shows the fifth to the ninth character. A
        // piece is treated as text even if the column is numeric.
        const QString valor = c.Tamanho < 0 ? ValorGradeCampoBoleto(f->Value(), numero)
                                            : ValorGradeCampoBoleto(f->Value().toString().mid(c.Inicio, c.Tamanho), false);
        // The start and the length stay with the line, so that an edit can go back to the same
        // piece of the column.
        linhas.append({c.Descricao, valor, c.NomeCampo, c.Inicio, c.Tamanho});
    }
    form_.Q_Grid->Carrega(linhas);
    // The bank sheets share one data set, so each grid bound to it has to fit its columns and
    // return to the top, the hidden ones too.
    for (TDBGrid* g : form_.findChildren<TDBGrid*>())
        if (g->DataSet() == form_.Q_Grid) {
            g->AjustaColunas(520);
            g->scrollToTop();
        }
}

// Copies edited grid values into the row: with false the current line, as when the value box is
// left, and with true all lines. It does nothing while the row is not in edit or the grid is
// empty.
void TFolhasBoleto::SetaValorCampoBoleto(bool todosCampos)
{
    TGradeCampoBoleto* grade = form_.Q_Grid;
    if (!form_.Editando() || !grade->Active() || grade->IsEmpty())
        return;
    // Closes a pending edit of the grid line first, so that its new value and its modified state
    // can be read below.
    grade->CheckBrowseMode();
    const auto copia = [this, grade] {
        // Only a line the clerk changed: the others hold what the row held when the grid was
        // built, and copying them would undo what the row got since (or put a blank into it).
        const QString campo = grade->FieldByName(QStringLiteral("NOME_CAMPO")).AsString().trimmed();
        // Lines without a column name, or with one unknown to the row's query, are skipped as well
        // as the unchanged ones.
        if (campo.isEmpty() || !form_.MainTable->FindField(campo) || grade->UpdateStatus() != usModified)
            return;
        const QString valor = grade->FieldByName(QStringLiteral("VALOR_CAMPO")).AsString();
        TField& f = form_.MainTable->FieldByName(campo);
        if (f.DataType == ftFloat || f.DataType == ftCurrency) {
            // The text must be read as a number before anything is written. If it cannot be, the
            // exception names the line's description and the column keeps its value.
            const ValorDigitado::Leitura lido = ValorDigitado::LeValor(valor, 4);
            const Currency c = lido.Valor;
            if (!lido.Lido)
                throw Exception(QStringLiteral("Atenção! \"%1\" não é um valor válido para %2!")
                                    .arg(valor.trimmed(), grade->FieldByName(QStringLiteral("DESCRICAO_CAMPO")).AsString()));
            form_.DefineCampo(campo, QVariant::fromValue(c));
        } else if (const TGradeCampoBoleto::TLinha l = grade->LinhaAtual(); l.Tamanho >= 0) {
            // A piece of the column: the rest of the column stays as it is.
            QString falha;
            // The new text is fitted into its place in the column's current value. A refusal comes
            // back in falha and stops the copy before the column is written.
            const QString novo = TrocaPecaCampoBoleto(f.AsString(), {l.Descricao, l.NomeCampo, l.Inicio, l.Tamanho}, valor, falha);
            if (!falha.isEmpty())
                throw Exception(falha);
            form_.DefineCampo(campo, novo);
        } else {
            form_.DefineCampo(campo, valor);
        }
    };
    if (!todosCampos) {
        copia();
        return;
    }
    // The position is noted because the loop below walks through the whole grid.
    const int linha = grade->RecNo();
    const auto antes = grade->BeforeScroll;
    const auto depois = grade->AfterScroll;
    // The scroll handlers are taken off during the walk, so that moving from line to line does not
    // set off the reactions meant for the clerk's own movement.
    grade->BeforeScroll = nullptr;
    grade->AfterScroll = nullptr;
    grade->First();
    while (!grade->Eof()) {
        copia();
        grade->Next();
    }
    // The position is restored before the handlers come back, so this move is silent as well.
    grade->SetRecNo(linha);
    grade->BeforeScroll = antes;
    grade->AfterScroll = depois;
}

// --- Bills and taxes with barcode -------------------------------------------------------------------------------------

void TFolhasBoleto::AlternaLayoutContasTributos(const QString& modo)
{
    // Acts on the sheet of the row's bank, and does nothing for a bank without a bill sheet.
    const auto folha = FolhaContas();
    if (!folha)
        return;
    // Anything but "B" counts as the typeable line. Exactly one of the two entries is open at a
    // time: the barcode box or the four blocks.
    const bool barras = modo == u"B";
    folha->Codigo->setReadOnly(!barras);
    for (TDBEdit* b : folha->Blocos)
        b->setReadOnly(barras);
    // An empty code has length 0 and not 44, so the amount is locked until a code is read. With a
    // valid code it opens only if the code carries a reference instead of an amount.
    const QString codigo = form_.ValorCampo(QStringLiteral("CODIGO_BARRA_BOLETO")).toString().trimmed();
    // The value comes from the code, except for a reference (value identifier 7 or 9), which is
    // no amount in reais: then the clerk types it, so the box cannot stay read-only.
    folha->Valor->setReadOnly(codigo.size() != 44 || MensagemValorReferencia(codigo).isEmpty());
    // A due date inside the code wins over typing; without one the clerk may fill it in.
    folha->Vencimento->setReadOnly(PossuiVencimentoCodBar(codigo, DataEmissaoTitulo()));
    // Read-only boxes take the colour of a button and the others get their normal look back, so
    // the clerk sees which entry is open.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{folha->Codigo, folha->Blocos[0], folha->Blocos[1], folha->Blocos[2], folha->Blocos[3],
                                                          folha->Valor, folha->Vencimento})
        e->setStyleSheet(e->isReadOnly() ? QStringLiteral("background: palette(button);") : QString());
}

// Takes the barcode from the row, derives the blocks, the joined line, the amount and the due date
// from it, and then locks or opens the boxes to match. BlocoContasExit ends here too, so both
// kinds of entry give the same result.
void TFolhasBoleto::CodBarContasExit()
{
    const auto folha = FolhaContas();
    if (!folha)
        return;
    // The row and not the box is read, because after a block entry the code exists only in the
    // row.
    const QString texto = form_.ValorCampo(QStringLiteral("CODIGO_BARRA_BOLETO")).toString().trimmed();
    if (texto.isEmpty())
        return;
    TCodBarFEBRABAN codigo;
    const QString falha = DecompoeCodBarFEBRABAN(texto, DataEmissaoTitulo(), codigo);
    if (!falha.isEmpty()) {
        MessageDlg(falha, mtError, mbOK);
        // The focus goes to the entry that is open under the current layout; the other one is
        // read-only and could not be corrected.
        FocaDepois(folha->Leiaute->ItemIndex() == 0 ? static_cast<QWidget*>(folha->Codigo) : folha->Blocos[0]);
        Abort();
    }
    // Without a due date in the code, the one already typed is kept.
    if (codigo.DataVencimento.isValid())
        form_.DefineCampo(QStringLiteral("DATA_VENCIMENTO_BOLETO"), codigo.DataVencimento);
    // The blocks are written even if the clerk typed them, so the row holds the form derived from
    // the barcode.
    const QString blocos[] = {codigo.linhaDigitavelBloco1, codigo.linhaDigitavelBloco2, codigo.linhaDigitavelBloco3, codigo.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        form_.DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1), blocos[i]);
    form_.DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), codigo.LinhaDigitavel());
    // An amount is taken only when the code states it in reais. Otherwise the column would receive
    // a reference number as money.
    if (codigo.ValorEmReais) {
        form_.DefineCampo(QStringLiteral("VALOR"), QVariant::fromValue(codigo.Valor));
        // For bank 33, the Santander sheet, the amount of the document is a separate column and
        // gets the same figure.
        if (folha->Banco == 33)
            form_.DefineCampo(QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(codigo.Valor));
    }
    AtualizaControlesModalidade(&form_);
    // The boxes as the sheet's entry leaves them; the due date editable only without one in the code.
    AlternaLayoutContasTributos(folha->Leiaute->ItemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
    // A reference is no amount: the value stays the row's, for the clerk to type, told once for a code.
    if (!codigo.ValorEmReais && referenciaDita_ != texto) {
        // Noted before the message opens, so that an exit triggered while it is on screen does not
        // show it again. Another code makes the warning appear anew.
        referenciaDita_ = texto;
        MessageBox(MensagemValorReferencia(texto), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        // The amount box was opened just above, so it can be typed into.
        FocaDepois(folha->Valor);
    }
}

// Checks the block just left, and once the whole line is there turns it into the barcode and goes
// on as if that had been typed.
void TFolhasBoleto::BlocoContasExit(TDBEdit* bloco)
{
    const auto folha = FolhaContas();
    // With the barcode layout the blocks are only shown, so leaving one must not check anything.
    if (!folha || folha->Leiaute->ItemIndex() != 1 || !folha->Blocos.contains(bloco))
        return;
    const QString texto = bloco->text().trimmed();
    if (texto.isEmpty())
        return;
    // The first block is passed along because the check of a later block depends on it.
    const QString bloco1 = folha->Blocos[0]->text().trimmed();
    const TFalhaBlocoLinha falha = VerificaBlocoLinhaDigitavel(texto, bloco1);
    if (falha != TFalhaBlocoLinha::Nenhuma) {
        // A wrong length or a problem with the first block is shown as a warning; the other
        // failures are shown as errors.
        if (falha == TFalhaBlocoLinha::Tamanho || falha == TFalhaBlocoLinha::Bloco1)
            MessageBox(MensagemFalhaBloco(falha), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        else
            MessageDlg(MensagemFalhaBloco(falha), mtError, mbOK);
        // Normally the focus returns to the refused block. On the Sofisa and Banrisul sheets,
        // built with FocoNoInicio, a Bloco1 failure goes to the barcode box and a wrong check
        // digit to the first block.
        QWidget* foco = bloco;
        if (folha->FocoNoInicio && falha == TFalhaBlocoLinha::Bloco1)
            foco = folha->Codigo;
        else if (folha->FocoNoInicio && falha == TFalhaBlocoLinha::Digito)
            foco = folha->Blocos[0];
        FocaDepois(foco);
        Abort();
    }
    QStringList blocos;
    for (TDBEdit* b : folha->Blocos)
        blocos << b->text().trimmed();
    // Three full blocks give 36 characters and the method ends quietly, waiting for the fourth. At
    // 48 the line is complete.
    if (blocos.join(QString()).size() != 48)
        return;
    // Must be written before CodBarContasExit is called, since that method reads the code from the
    // row.
    form_.DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), CodigoDosBlocos(blocos[0], blocos[1], blocos[2], blocos[3]));
    AtualizaControlesModalidade(&form_);
    CodBarContasExit();
}
