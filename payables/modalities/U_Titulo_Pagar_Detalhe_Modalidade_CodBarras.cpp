// The modality form's barcode entry: the boleto-settlement sheets (the entry box, its Enter and
// exit, the cut by the barcode type's layout, the field grid), the bills and taxes sheets (the
// collection barcode and its four blocks), the PIX key boxes, and the supplier update. The rules
// live in CodigoBarrasBoleto, CodBarFEBRABAN, ChavePix and AtualizaFornecedor; this file applies
// them to the form's controls and row.
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "payables/modalities/AtualizaFornecedor.h"
#include "payables/modalities/ChavePix.h"
#include "payables/modalities/CodBarFEBRABAN.h"
#include "payables/modalities/CodigoBarrasBoleto.h"
#include "payables/modalities/LeitorCodBar.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/RegrasModalidade.h"
#include "platform/core/ValorDigitado.h"
#include "platform/core/Exception.h"
#include "framework/ShowModal.h"
#include "platform/data/TQuery.h"
#include "platform/serial/DialogoPortaSerial.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Enter and leaving of a plain entry box, run as the form's handlers.
class TFiltroEntradaCodBar : public QObject {
public:
    // The box is also the filter's parent, so Qt destroys the filter with the box and callers may
    // drop the pointer that new returns.
    TFiltroEntradaCodBar(QWidget* caixa, std::function<void()> enter, std::function<void()> saida)
        : QObject(caixa), enter_(std::move(enter)), saida_(std::move(saida))
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            // Return and keypad Enter are swallowed once the handler has run, so the key does not
            // travel on to the box or the dialog around it. Without an Enter handler the key
            // passes through untouched.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && enter_) {
                GuardedCall(enter_);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && saida_) {
            // The handler runs before the box sees its own FocusOut. The event is then passed on,
            // because a line edit needs it to finish losing the focus.
            GuardedCall(saida_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> enter_;
    std::function<void()> saida_;
};

// The typed keys of a PIX key box, by the row's key type.
class TFiltroChavePix : public QObject {
public:
    // The key type is a callback and not a stored value, so it is read afresh at each key and a
    // change of type in the row takes effect at once.
    TFiltroChavePix(QWidget* caixa, std::function<QString()> tipo) : QObject(caixa), tipo_(std::move(tipo)) { caixa->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* k = static_cast<QKeyEvent*>(event);
        const QString texto = k->text();
        // Keys without text (arrows, modifiers) and control characters other than backspace, which
        // is character 8, go straight to the box. Text that arrives by such a route, a paste for
        // example, is judged by ChavePixExit when the box is left.
        if (texto.isEmpty() || (!texto.at(0).isPrint() && texto.at(0) != QChar(8)))
            return QObject::eventFilter(watched, event);
        const QString tipo = tipo_();
        const QString atual = textoDe(watched);
        // The rule answers two things: whether the key is accepted, and what the text must be
        // before the key lands (TextoAntes). The key itself is still typed by the box, through the
        // normal event at the end.
        const TTeclaChavePix r = TeclaChavePix(tipo, atual, texto.at(0));
        if (!r.Aceita)
            return true;
        // The length is measured on TextoAntes because the new character comes on top of it: at
        // the maximum, one more would exceed it. Backspace shortens the text and a selection is
        // replaced by the key, so both are let through at full length.
        if (texto.at(0) != QChar(8) && r.TextoAntes.size() >= TamanhoMaximoChavePix(tipo) && !temSelecao(watched))
            return true;
        // The box is rewritten only when the rule changed its text. Rewriting moves the cursor to
        // the end and drops the selection, which would spoil typing in the middle of a key.
        if (r.TextoAntes != atual)
            defineTexto(watched, r.TextoAntes);
        return QObject::eventFilter(watched, event);
    }

private:
    static QString textoDe(QObject* o)
    {
        if (auto* m = qobject_cast<QPlainTextEdit*>(o))
            return m->toPlainText();
        if (auto* e = qobject_cast<QLineEdit*>(o))
            return e->text();
        return {};
    }
    static bool temSelecao(QObject* o)
    {
        if (auto* m = qobject_cast<QPlainTextEdit*>(o))
            return m->textCursor().hasSelection();
        if (auto* e = qobject_cast<QLineEdit*>(o))
            return e->hasSelectedText();
        return false;
    }
    static void defineTexto(QObject* o, const QString& t)
    {
        if (auto* m = qobject_cast<QPlainTextEdit*>(o)) {
            m->setPlainText(t);
            // setPlainText leaves the cursor at the start; at the end, the key that follows is
            // appended to the text instead of being put in front of it.
            m->moveCursor(QTextCursor::End);
        } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
            e->setText(t);
            e->end(false);
        }
    }
    std::function<QString()> tipo_;
};

// Moves the focus once control is back in the event loop. The callers are often inside a box's
// FocusOut, where a focus set at once would be overridden by the move already under way. The timer
// is tied to w, so it does not fire for a destroyed widget, and a box disabled or hidden in the
// meantime is left alone.
void focaDepois(QWidget* w)
{
    QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
        if (p && p->isEnabled() && p->isVisible())
            p->setFocus();
    });
}

// Null, the empty string and blanks alone count as empty; a zero does not, since its text is "0".
bool vazioCodBar(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The row of controls that holds w, searched from its parent's layout.
QBoxLayout* linhaDoControleCodBar(QLayout* layout, QWidget* w)
{
    if (!layout)
        return nullptr;
    // Only a box layout that holds w directly is returned. Grids and other layouts are merely
    // searched for nested ones, depth first, so a control placed straight into a grid cell yields
    // null.
    if (auto* b = qobject_cast<QBoxLayout*>(layout); b && b->indexOf(w) >= 0)
        return b;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* filho = layout->itemAt(i)->layout())
            if (QBoxLayout* achado = linhaDoControleCodBar(filho, w))
                return achado;
    return nullptr;
}

// A clear button placed after the control w on its row.
QToolButton* botaoLimpaCodBar(QWidget* w, const QString& nome, const QString& dica)
{
    auto* b = new QToolButton(w->parentWidget());
    b->setObjectName(nome);
    b->setText(QStringLiteral("Limpar"));
    b->setToolTip(dica);
    // Inserting at the index of w plus one puts the button directly after w and shifts whatever
    // followed it along the row.
    if (QBoxLayout* linha = linhaDoControleCodBar(w->parentWidget()->layout(), w))
        linha->insertWidget(linha->indexOf(w) + 1, b);
    return b;
}

}  // namespace

// --- The sheets -------------------------------------------------------------------------------------------------------

QList<TF_Titulo_Pagar_Detalhe_Modalidade::TFolhaEntradaBoleto> TF_Titulo_Pagar_Detalhe_Modalidade::FolhasEntradaBoleto() const
{
    using A = TAbaModalidade;
    // Sheet, entry box, layout choice, boleto bank edit, clear button, grid value edit; whether
    // leaving the box asks for the boleto bank first.
    return {
        {A::Brasil, edtCodBarBB, rgTipoLayoutBB, dbtCodBancoFornBB, btnApagaCodBarBB, false},
        {A::Santander, edtCodBarSantander, rgTipoLayoutSantander, dbtCodBancoFornSantander, SpeedButton23, false},
        {A::Banrisul, edtBanrisulCodBarraTT, rgpBanrisulTipoLayout, edtBanrisulBancoFornecedorTT, btnBanrisulCodBarraLimpa, true},
        {A::Bradesco, ed_Codigo_Barra, rg_Linha_Barra, edBanco, SpeedButton1, false},
        {A::BradescoCnab240, edtCodBarBradesco, rgTipoLayoutBradesco, dbtCodBancoFornBradesco, SpeedButton26, false},
        {A::Itau, edtCodBarItau, rgTipoLayoutItau, dbtCodBancoFornItau, SpeedButton22, false},
        {A::Real, edtCodBarReal, rgTipoLayoutReal, dbtCodBancoFornReal, SpeedButton16, false},
        {A::HSBC, edtCodBarHSBC, rgTipoLayoutHSBC, DBEdit13, SpeedButton12, false},
        {A::Unibanco, edtCodBarUnb, rgTipoLayoutUnb, dbtCodBancoFornUnb, SpeedButton18, false},
        {A::Safra, edtSafraCodBarraTT, rgpSafraTipoLayout, edtSafraBancoFornecedorTT, btnSafraCodBarraLimpa, true},
        {A::Sofisa, edtSofisaCodBarraTT, rgpSofisaTipoLayout, edtSofisaBancoFornecedorTT, btnSofisaCodBarraLimpa, true},
        {A::Citibank, edtCodBarCtb, rgTipoLayoutCtb, dbtCodBancoFornCtb, SpeedButton20, false},
        {A::Sicredi, Edt_CodBarraSicredi, RdGTipoLayoutSicredi, DBEdt_CodBancoFornSicredi, SpB_CodigoBarraSicredi, true},
        {A::Sicoob, EdtCodBarraSicoob, RdGTipoLayoutSicoob, DBEdtCodBancoFornSicoob, SpBCodigoBarraSicoob, true},
    };
}

// Picks the boleto sheet that belongs to the current row. The bank is read from the row at each
// call, so a change of bank switches the sheet with nothing to refresh. The boleto methods start
// here and do nothing when it returns no sheet.
std::optional<TF_Titulo_Pagar_Detalhe_Modalidade::TFolhaEntradaBoleto> TF_Titulo_Pagar_Detalhe_Modalidade::FolhaEntradaBoleto() const
{
    if (!MainTable || !MainTable->Active())
        return std::nullopt;
    // Bank 237 by the bank row's layout, for the cut and for the grid alike.
    const auto aba = AbaDoBanco(int(ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong()), leiaute_pagfor);
    if (!aba)
        return std::nullopt;
    // Each tab stands once in the list, so the first match is the only one.
    for (const TFolhaEntradaBoleto& f : FolhasEntradaBoleto())
        if (f.Aba == *aba)
            return f;
    return std::nullopt;
}

// The bills and taxes sheets, one per bank. A new bank needs an entry here and one in the
// clear-button table of LigaCodBarras, which is matched to this list by the barcode box.
QList<TF_Titulo_Pagar_Detalhe_Modalidade::TFolhaContas> TF_Titulo_Pagar_Detalhe_Modalidade::FolhasContas() const
{
    // In order: bank code, barcode box, the four blocks of the typeable line, due date, value,
    // entry choice, and FocoNoInicio. The last one makes some block failures send the focus back
    // to the start of the entry instead of to the failing block; see BlocoContasExit.
    return {
        {33, edtCodBarraSantanderCtaTriComCodigoBarra,
         {edtLinDig1SantanderCtaTriComCodigoBarra, edtLinDig2SantanderCtaTriComCodigoBarra, edtLinDig3SantanderCtaTriComCodigoBarra,
          edtLinDig4SantanderCtaTriComCodigoBarra},
         edtDataVencimentoSantanderCtaTriComCodigoBarra, edtValorSantanderCtaTriComCodigoBarra, rgTipoLayoutSantanderCtaTriComCodigoBarra, false},
        {41, EdtCodBarraBanrisulCtaTriComCodigoBarra,
         {EdtLinDig1BanrisulCtaTriComCodigoBarra, edtLinDig2BanrisulCtaTriComCodigoBarra, edtLinDig3BanrisulCtaTriComCodigoBarra,
          edtLinDig4BanrisulCtaTriComCodigoBarra},
         edtDataVencimentoBanrisulCtaTriComCodigoBarra, edtValorBanrisulCtaTriComCodigoBarra, RdGTipoLayoutTributosBanrisul, true},
        {237, edtCodBarraBradescoCtaTriComCodigoBarra,
         {edtLinDig1BradescoCtaTriComCodigoBarra, edtLinDig2BradescoCtaTriComCodigoBarra, edtLinDig3BradescoCtaTriComCodigoBarra,
          edtLinDig4BradescoCtaTriComCodigoBarra},
         edtDataVencimentoCtaTriComCodigoBarra, edtValorCtaTriComCodigoBarra, rgTipoLayoutBradescoCtaTriComCodigoBarra, false},
        {637, EdtCodBarraSofisaCtaTriComCodigoBarra,
         {EdtLinDig1SofisaCtaTriComCodigoBarra, EdtLinDig2SofisaCtaTriComCodigoBarra, EdtLinDig3SofisaCtaTriComCodigoBarra,
          EdtLinDig4SofisaCtaTriComCodigoBarra},
         EdtDataVencimentoSofisaCtaTriComCodigoBarra, edtValorSofisaCtaTriComCodigoBarra, RdGTipoLayoutTributosSofisa, true},
        {748, EdtCodBarraSicrediCtaTriComCodigoBarra,
         {EdtLinDig1SicrediCtaTriComCodigoBarra, EdtLinDig2SicrediCtaTriComCodigoBarra, EdtLinDig3SicrediCtaTriComCodigoBarra,
          EdtLinDig4SicrediCtaTriComCodigoBarra},
         EdtDataVencimentoSicrediCtaTriComCodigoBarra, edtValorSicrediCtaTriComCodigoBarra, RdGTipoLayoutTributosSicredi, false},
        {756, EdtCodBarraSicoobCtaTriComCodigoBarra,
         {EdtLinDig1SicoobCtaTriComCodigoBarra, EdtLinDig2SicoobCtaTriComCodigoBarra, EdtLinDig3SicoobCtaTriComCodigoBarra,
          EdtLinDig4SicoobCtaTriComCodigoBarra},
         EdtDataVencimentoSicoobCtaTriComCodigoBarra, edtValorSicoobCtaTriComCodigoBarra, RdGTipoLayoutTributosSicoob, false},
    };
}

// Matches on the bank code alone, so 237 has a single sheet here whatever leiaute_pagfor says,
// unlike the boleto sheets. An empty bank reads as 0, which no entry carries, and the callers then
// do nothing.
std::optional<TF_Titulo_Pagar_Detalhe_Modalidade::TFolhaContas> TF_Titulo_Pagar_Detalhe_Modalidade::FolhaContas() const
{
    const qint64 banco = ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong();
    for (const TFolhaContas& f : FolhasContas())
        if (f.Banco == banco)
            return f;
    return std::nullopt;
}

// The bill's issue date, given to the FEBRABAN rules as the reference for the due date in a
// collection barcode. With the query closed or the column absent the result is an invalid QDate.
QDate TF_Titulo_Pagar_Detalhe_Modalidade::DataEmissaoTitulo() const
{
    if (Q_TituloPagar && Q_TituloPagar->Active() && Q_TituloPagar->FindField(QStringLiteral("DATA_EMISSAO")))
        return Q_TituloPagar->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().date();
    return {};
}

// --- Wiring ---------------------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaCodBarras()
{
    // This wiring is for one run per form: each call installs new filters, connections and buttons
    // beside those already there.
    for (const TFolhaEntradaBoleto& f : FolhasEntradaBoleto()) {
        QLineEdit* entrada = f.Entrada;
        // The handlers get the box they belong to and compare it with the sheet of the row's bank,
        // so an event from another bank's box has no effect.
        new TFiltroEntradaCodBar(entrada, [this, entrada] { EntradaBoletoEnter(entrada); }, [this, entrada] { EntradaBoletoExit(entrada); });
        connect(f.Limpa, &QToolButton::clicked, this, Guarded([entrada] {
                    // Only the entry box is emptied. The fields that an earlier cut wrote into the
                    // row stay as they are.
                    entrada->clear();
                    entrada->setFocus();
                }));
    }
    // The Pag-For sheet's choice re-reads the boleto bank's type (which rebuilds the grid).
    connect(rg_Linha_Barra, &TGrupoEscolha::Escolhido, this, Guarded([this](int) {
                lb_Linha_Barra->setText(rg_Linha_Barra->TextoEscolhido());
                // With no boleto bank in the row there is no barcode type to look up again, so the
                // grid is rebuilt directly. Otherwise the bank box's exit handler is run as if the
                // clerk had left it.
                if (vazioCodBar(ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))))
                    MontaGridCampoBoleto();
                else if (edBanco->OnExit)
                    edBanco->OnExit(edBanco);
            }));
    // The remaining sheets only need the grid rebuilt for the new choice. The Pag-For group is
    // skipped because its own connection above already covers it.
    for (const TFolhaEntradaBoleto& f : FolhasEntradaBoleto())
        if (f.Leiaute != rg_Linha_Barra)
            connect(f.Leiaute, &TGrupoEscolha::Escolhido, this, Guarded([this](int) { MontaGridCampoBoleto(); }));

    // Object names of the two clear buttons of each bills sheet, keyed by the barcode box: the
    // first clears the barcode, the second the typeable line. A sheet missing from this table
    // would get neither button.
    const struct {
        TDBEdit* caixa;
        const char* barras;
        const char* linha;
    } limpezas[] = {{edtCodBarraSantanderCtaTriComCodigoBarra, "SpeedButton24", "SpeedButton28"},
                    {EdtCodBarraBanrisulCtaTriComCodigoBarra, "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel"},
                    {edtCodBarraBradescoCtaTriComCodigoBarra, "SpeedButton27", "SpeedButton13"},
                    {EdtCodBarraSofisaCtaTriComCodigoBarra, "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel"},
                    {EdtCodBarraSicrediCtaTriComCodigoBarra, "Spb_CodBarraSicrediCtaTriComCodigoBarra", "Spb_SicrediCodBrrasLimpaLinhaDigitavel"},
                    {EdtCodBarraSicoobCtaTriComCodigoBarra, "SpeedButton30", "SpeedButton32"}};
    for (const TFolhaContas& f : FolhasContas()) {
        for (const auto& l : limpezas) {
            if (l.caixa != f.Codigo)
                continue;
            connect(botaoLimpaCodBar(f.Codigo, QLatin1String(l.barras), QStringLiteral("Limpa o código de barras")), &QToolButton::clicked, this,
                    Guarded([this, caixa = f.Codigo] {
                        caixa->clear();
                        caixa->setFocus();
                        // The column is set to null explicitly, and only with the row in edit. The
                        // four blocks and the value are not touched; the typeable line has its own
                        // button.
                        if (Editando())
                            DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), QVariant());
                    }));
            // The last block is the anchor, so the button stands at the end of the four blocks and
            // clears them together.
            connect(botaoLimpaCodBar(f.Blocos.last(), QLatin1String(l.linha), QStringLiteral("Limpa a linha digitável")), &QToolButton::clicked, this,
                    Guarded([this, blocos = f.Blocos] {
                        // The list counts from 0 and the columns from 1: blocos[0] goes with
                        // LINHA_DIGITAVEL_BLOCO1 and blocos[3] with LINHA_DIGITAVEL_BLOCO4. The
                        // joined line has a column of its own, cleared once after the loop.
                        for (int i = 0; i < blocos.size(); ++i) {
                            blocos[i]->clear();
                            if (Editando())
                                DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1), QVariant());
                        }
                        if (Editando())
                            DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QVariant());
                    }));
        }
        TDBEdit* codigo = f.Codigo;
        codigo->OnExit = [this](QObject*) { CodBarContasExit(); };
        // The block is captured by value, so each handler knows which of the four was left and can
        // check that one.
        for (TDBEdit* b : f.Blocos)
            b->OnExit = [this, b](QObject*) { BlocoContasExit(b); };
        // Index 0 of the choice is entry by barcode ("B"); any other index is entry by typeable
        // line ("L").
        connect(f.Leiaute, &TGrupoEscolha::Escolhido, this,
                Guarded([this](int i) { AlternaLayoutContasTributos(i == 0 ? QStringLiteral("B") : QStringLiteral("L")); }));
    }

    // PIX keys: the four places share the row's TIPO_CHAVE and CHAVE_PIX.
    const struct {
        // limpaAoTrocar is set for the first place only: there a change of type empties the key.
        // In the other three the key stays and is checked against the new type when its box is
        // left.
        TDBRadioGroup* tipo;
        QWidget* chave;
        bool limpaAoTrocar;
    } pix[] = {{cxTipoChave, memoChave, true}, {cxDBRG_tipo_chave_pix, DBM_chave_pix, false},
               {ckb_Sofisa_tipo_chave_pix, edt_Sofisa_chave_pix, false}, {ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix, false}};
    const auto tipoChave = [this] { return ValorCampo(QStringLiteral("TIPO_CHAVE")).toString(); };
    for (const auto& p : pix) {
        new TFiltroChavePix(p.chave, tipoChave);
        // The signal is clicked and not toggled, so a button checked by code, as when a row is
        // shown, does not run this and cannot wipe a stored key.
        for (QRadioButton* b : p.tipo->findChildren<QRadioButton*>())
            connect(b, &QRadioButton::clicked, this, Guarded([this, limpa = p.limpaAoTrocar, tipo = p.tipo] {
                        if (limpa && Editando())
                            DefineCampo(QStringLiteral("CHAVE_PIX"), QVariant());
                        if (tipo == ckb_Banrisul_tipo_chave_pix)
                            ckb_Banrisul_tipo_chave_pixClick();
                        // The limit of the Banrisul box is refreshed whichever group was clicked,
                        // because the column behind it is common to the four.
                        edt_Banrisul_chave_pix->setMaxLength(TamanhoMaximoChavePix(ValorCampo(QStringLiteral("TIPO_CHAVE")).toString()));
                        AtualizaControlesModalidade(this);
                    }));
        // OnExit is reached through the concrete class, hence one branch for the memo and one for
        // the line box. A key control of another kind would get no check on exit.
        if (auto* m = qobject_cast<TDBMemo*>(p.chave))
            m->OnExit = [this, m](QObject*) { ChavePixExit(m); };
        else if (auto* e = qobject_cast<TDBEdit*>(p.chave))
            e->OnExit = [this, e](QObject*) { ChavePixExit(e); };
    }

    // The payee's name makes the payee a person.
    for (TDBEdit* e : {DBEdit32, edtSofisaFavorecido, edtBanrisulFavorecido, edtSafraFavorecido, DBEdit4, EdtSicrediFavorecido})
        e->OnExit = [this](QObject*) { FavorecidoExit(); };

    connect(B_AtualizaCadForn, &QToolButton::clicked, this, Guarded([this] { B_AtualizaCadFornClick(); }));
    LigaLeitorCodBar();
    // When a row is deleted there is nothing to carry to the supplier, so only the commit of a
    // saved row writes the pending update.
    OnCommit = [this](bool exclusao) {
        if (!exclusao)
            GravaFornecedorPendente();
    };
}

// Brings the entry state back to its start for the row now on screen. The text and box of the last
// cut must be forgotten too: if the same code were scanned for the next row, EntradaBoletoExit
// would take it as already cut and write nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraEntradaCodBarras()
{
    // A supplier update or a cut of an earlier show does not carry over.
    fornecedorPendente_.reset();
    fornecedorGravado_ = false;
    corteDesfeito_.clear();
    corteEntrada_ = nullptr;
    corteTexto_.clear();
    edt_Banrisul_chave_pix->setMaxLength(TamanhoMaximoChavePix(ValorCampo(QStringLiteral("TIPO_CHAVE")).toString()));
    // Each show starts the bills sheet in barcode entry, with the blocks read-only.
    AlternaLayoutContasTributos(QStringLiteral("B"));
    // The reader is opened last, so the sheets are already set up if the port fails and a message
    // comes up.
    AbreLeitorCodBar();
}

// --- Boleto entry ----------------------------------------------------------------------------------------------------------

std::optional<QList<TCampoLeiauteBoleto>> TF_Titulo_Pagar_Detalhe_Modalidade::LeiauteBoletoDaLinha(int tipo) const
{
    // There are three outcomes: the layout of the row's barcode type, the common boleto fields
    // when only a bank is known, or nothing. On nothing, SetarCodBarraBoleto cuts no fields and
    // MontaGridCampoBoleto leaves the grid as it stands.
    const QVariant tipoCodBar = ValorCampo(QStringLiteral("ID_TIPO_CODBAR"));
    if (!vazioCodBar(tipoCodBar))
        return LeLeiauteCodigoBarras(tipoCodBar, tipo);
    // A boleto bank without a barcode type of its own: the fields every boleto has, so that its
    // bank, value, due factor and free field still reach the row the payment file is built from.
    if (ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() > 0)
        return LeiauteBoletoFebraban(tipo);
    return std::nullopt;
}

// Cuts the entered text into the row's fields according to the layout, remembers how to undo that,
// and rebuilds the grid. It does not check the text itself; its callers run AjustaEntradaBoleto
// and VerificaEntradaBoletoFolha first.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    const auto folha = FolhaEntradaBoleto();
    if (!folha)
        return;
    const QString texto = folha->Entrada->text().trimmed();
    // A lone "!" is treated like an empty box here and in EntradaBoletoExit, so it is never cut.
    if (texto.isEmpty() || texto == u"!")
        return;
    const auto leiaute = LeiauteBoletoDaLinha(folha->Leiaute->ItemIndex());
    if (leiaute && !leiaute->isEmpty()) {
        // The cut works on a copy of the row. If it fails halfway, the row has received none of
        // its fields.
        TRegistroModalidade r = LeRegistro();
        const QString falha = CortaCodigoBarras(texto, *leiaute, r);
        if (!falha.isEmpty()) {
            MontaGridCampoBoleto();
            MessageDlg(falha, mtError, mbOK);
            // Abort also ends the caller, so GuardaCodigoBarraBoleto does not store a barcode
            // whose fields could not be cut.
            Abort();
        }
        // What the cut replaces, kept until the text is accepted on leaving the box.
        corteDesfeito_.clear();
        // The old values must be read before GravaAlteracoes overwrites them. Only the columns
        // that the cut changed are kept, so an undo does not disturb the rest of the row.
        for (const QString& campo : r.Alterados())
            corteDesfeito_.insert(campo, ValorCampo(campo));
        corteEntrada_ = folha->Entrada;
        corteTexto_ = texto;
        GravaAlteracoes(r);
    } else {
        // Without a layout nothing is written, but the text is still marked as handled so that
        // leaving the box does not process it a second time. The undo list is emptied because
        // there is nothing to take back.
        corteEntrada_ = folha->Entrada;
        corteTexto_ = texto;
        corteDesfeito_.clear();
    }
    MontaGridCampoBoleto();
}

// Brings the sheet into line with the code before it is checked: first the text, then the choice
// between barcode and typeable line, then the boleto bank. It must run before
// VerificaEntradaBoletoFolha, which judges the text by the choice set here.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaEntradaBoleto(const TFolhaEntradaBoleto& folha)
{
    const TEntradaBoleto e = LeEntradaBoleto(folha.Entrada->text());
    // A line copied as printed ("34191.09008 ...") is its digits.
    if (e.Texto != folha.Entrada->text())
        folha.Entrada->setText(e.Texto);
    // A negative type means the text was recognised as neither form. The clerk's choice and the
    // row's bank then stay as they are, and the check that follows decides about the text.
    if (e.Tipo < 0)
        return;
    // 47 digits with their check digits are a typeable line, 44 a barcode, whatever the choice
    // was left on.
    if (folha.Leiaute->ItemIndex() != e.Tipo) {
        folha.Leiaute->SetItemIndex(e.Tipo);
        emit folha.Leiaute->Escolhido(e.Tipo);  // as the clerk's click: the box's label and the grid follow
    }
    // The boleto's bank is the code's: a row with another bank (the supplier's, taken when the
    // row was new) would send a barcode the bank refuses.
    if (!Editando() || ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() == e.Banco)
        return;
    // For example, a line of bank 341 entered in a row that holds 237 changes the row to 341. The
    // controls are refreshed before the bank box's exit handler runs, so the box already shows the
    // new bank by then.
    DefineCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), e.Banco);
    AtualizaControlesModalidade(this);
    if (folha.Banco->OnExit)
        folha.Banco->OnExit(folha.Banco);
}

// Answers true when the text is empty, valid, or of a bank and modality that are not checked. On
// false the message has been shown and the focus is on its way back, so the caller only has to
// Abort. Enter passes desfaz as false because it checks before cutting; leaving the box passes
// true because an Enter may have cut the text already.
bool TF_Titulo_Pagar_Detalhe_Modalidade::VerificaEntradaBoletoFolha(const TFolhaEntradaBoleto& folha, bool desfaz)
{
    const QString texto = folha.Entrada->text().trimmed();
    if (texto.isEmpty())
        return true;
    if (!ModalidadeVerificaEntradaBoleto(int(ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong()), leiaute_pagfor,
                                         ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString()))
        return true;
    const QString falha = VerificaEntradaBoleto(texto, folha.Leiaute->ItemIndex());
    if (falha.isEmpty())
        return true;
    // A text refused here leaves nothing of it in the row: the cut of its Enter is undone.
    if (desfaz && corteEntrada_ == folha.Entrada && corteTexto_ == texto) {
        // Box and text both match the last cut, so the values kept by SetarCodBarraBoleto are the
        // ones to put back. The marks are cleared afterwards, and a later entry of the same text
        // counts as not yet cut.
        for (auto it = corteDesfeito_.cbegin(); it != corteDesfeito_.cend(); ++it)
            DefineCampo(it.key(), it.value());
        corteDesfeito_.clear();
        corteEntrada_ = nullptr;
        corteTexto_.clear();
        AtualizaControlesModalidade(this);
        MontaGridCampoBoleto();
    }
    MessageDlg(falha, mtError, mbOK);
    // Deferred because this can run while the box is losing the focus.
    focaDepois(folha.Entrada);
    return false;
}

// Enter adjusts the sheet, checks the text, cuts it and stores the barcode, in that order. Unlike
// the exit it cuts even a text that was already cut, so Enter can be used to fill the fields
// again.
void TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoletoEnter(QLineEdit* entrada)
{
    const auto folha = FolhaEntradaBoleto();
    if (!folha || folha->Entrada != entrada)
        return;
    AjustaEntradaBoleto(*folha);
    // A text the exit would refuse is refused before it is cut.
    if (!VerificaEntradaBoletoFolha(*folha, false))
        Abort();
    SetarCodBarraBoleto();
    // Reached only if the cut did not abort, so the whole barcode and the fields cut from it come
    // from the same text.
    GuardaCodigoBarraBoleto(*folha);
}

// Leaving the box does the same work as Enter, plus the demand for a bank and the undo of a
// refused text. The serial reader calls it too, after putting the scanned code in the box.
void TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoletoExit(QLineEdit* entrada)
{
    const auto folha = FolhaEntradaBoleto();
    if (!folha || folha->Entrada != entrada)
        return;
    // This comes before the bank is demanded, since the code can supply the bank itself. The text
    // is read afterwards because the adjustment may have replaced it with its bare digits.
    AjustaEntradaBoleto(*folha);
    const QString texto = entrada->text().trimmed();
    if (folha->ExigeBanco && folha->Banco->text().trimmed().isEmpty() && !texto.isEmpty()) {
        MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        focaDepois(folha->Banco);
        Abort();
    }
    if (!VerificaEntradaBoletoFolha(*folha, true))
        Abort();
    // A code scanned (or typed without Enter) is cut as it is left, like one typed with Enter.
    if (!texto.isEmpty() && texto != u"!" && (corteEntrada_ != entrada || corteTexto_ != texto)) {
        // The text is cut only if it differs from the last one cut or came from another box.
        // Passing through the box again therefore does not overwrite fields corrected since, in
        // the grid for example.
        SetarCodBarraBoleto();
        GuardaCodigoBarraBoleto(*folha);
    }
}

// Stores the complete code beside the fields that were cut from it. The rule is asked directly
// here, whatever the modality, and without a message: a text that VerificaEntradaBoletoFolha let
// pass unchecked is simply not stored if it is not valid.
void TF_Titulo_Pagar_Detalhe_Modalidade::GuardaCodigoBarraBoleto(const TFolhaEntradaBoleto& folha)
{
    // The barcode itself goes with the row: the payment files of the banks carry it whole.
    const QString texto = folha.Entrada->text().trimmed();
    const int tipo = folha.Leiaute->ItemIndex();
    if (!Editando() || !VerificaEntradaBoleto(texto, tipo).isEmpty())
        return;
    // The column holds the 44-digit barcode in both cases: a typeable line of 47 digits is
    // converted, a barcode is stored as it is. The line is kept in its own column only when it was
    // what the clerk entered.
    DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), tipo == tlLinhaDigitavel ? LinhaDigitavelParaCodigoBarra(texto) : texto);
    if (tipo == tlLinhaDigitavel)
        DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), texto);
    AtualizaControlesModalidade(this);
}

// --- The field grid -----------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCampoBoleto()
{
    const auto folha = FolhaEntradaBoleto();
    if (!folha)
        return;
    // The grid is built from the layout and from what the row holds now, not from the text in the
    // box. It therefore has to be rebuilt after each cut, undo or change of layout.
    const auto leiaute = LeiauteBoletoDaLinha(folha->Leiaute->ItemIndex());
    if (!leiaute)
        return;
    QList<TGradeCampoBoleto::TLinha> linhas;
    for (const TLinhaGradeLeiaute& c : LinhasGradeLeiaute(*leiaute)) {
        const TField* f = MainTable->FindField(c.NomeCampo);
        // A layout may name a column that the row's table does not have; such a line is left out
        // of the grid.
        if (!f)
            continue;
        const bool numero = f->DataType == ftFloat || f->DataType == ftCurrency || f->DataType == ftInteger;
        // A negative Tamanho stands for the whole column. Otherwise the line shows a piece of it,
        // counted from 0: with Inicio 3 and Tamanho 2, a column holding "1234567" shows "45". A
        // piece is formatted as text even if the column is numeric.
        const QString valor = c.Tamanho < 0 ? ValorGradeCampoBoleto(f->Value(), numero)
                                            : ValorGradeCampoBoleto(f->Value().toString().mid(c.Inicio, c.Tamanho), false);
        linhas.append({c.Descricao, valor, c.NomeCampo, c.Inicio, c.Tamanho});
    }
    Q_Grid->Carrega(linhas);
    // Several sheets can have a grid over the same Q_Grid, so each one found is adjusted.
    for (TDBGrid* g : findChildren<TDBGrid*>())
        if (g->DataSet() == Q_Grid) {
            g->AjustaColunas(520);
            g->scrollToTop();
        }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    if (!Editando() || !Q_Grid->Active() || Q_Grid->IsEmpty())
        return;
    // Posts a line still being typed. Before that, its status and its value would not yet show the
    // clerk's change, and copia would pass it over.
    Q_Grid->CheckBrowseMode();
    const auto copia = [this] {
        // Only a line the clerk changed: the others hold what the row held when the grid was
        // built, and copying them would undo what the row got since (or put a blank into it).
        const QString campo = Q_Grid->FieldByName(QStringLiteral("NOME_CAMPO")).AsString().trimmed();
        if (campo.isEmpty() || !MainTable->FindField(campo) || Q_Grid->UpdateStatus() != usModified)
            return;
        const QString valor = Q_Grid->FieldByName(QStringLiteral("VALOR_CAMPO")).AsString();
        TField& f = MainTable->FieldByName(campo);
        // Float and currency columns are parsed as typed amounts. An integer column takes one of
        // the text branches below, although the grid formats it as a number.
        if (f.DataType == ftFloat || f.DataType == ftCurrency) {
            const ValorDigitado::Leitura lido = ValorDigitado::LeValor(valor, 4);
            const Currency c = lido.Valor;
            // A text that is not a number stops the copy with a message naming the field, instead
            // of reaching the row as zero.
            if (!lido.Lido)
                throw Exception(QStringLiteral("Atenção! \"%1\" não é um valor válido para %2!")
                                    .arg(valor.trimmed(), Q_Grid->FieldByName(QStringLiteral("DESCRICAO_CAMPO")).AsString()));
            DefineCampo(campo, QVariant::fromValue(c));
        } else if (const TGradeCampoBoleto::TLinha l = Q_Grid->LinhaAtual(); l.Tamanho >= 0) {
            // A piece of the column: the rest of the column stays as it is.
            QString falha;
            // The replacement is made on the column's current content, so two changed lines over
            // pieces of the same column add up instead of the second undoing the first.
            const QString novo = TrocaPecaCampoBoleto(f.AsString(), {l.Descricao, l.NomeCampo, l.Inicio, l.Tamanho}, valor, falha);
            if (!falha.isEmpty())
                throw Exception(falha);
            DefineCampo(campo, novo);
        } else {
            DefineCampo(campo, valor);
        }
    };
    if (!todosCampos) {
        copia();
        return;
    }
    const int linha = Q_Grid->RecNo();
    const auto antes = Q_Grid->BeforeScroll;
    const auto depois = Q_Grid->AfterScroll;
    // The scroll handlers are taken off so that walking the lines does not run them at each step.
    // SetRecNo brings the clerk's line back while they are still off, so that move is silent too.
    Q_Grid->BeforeScroll = nullptr;
    Q_Grid->AfterScroll = nullptr;
    Q_Grid->First();
    while (!Q_Grid->Eof()) {
        copia();
        Q_Grid->Next();
    }
    Q_Grid->SetRecNo(linha);
    Q_Grid->BeforeScroll = antes;
    Q_Grid->AfterScroll = depois;
}

// --- Bills and taxes with barcode -------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaLayoutContasTributos(const QString& modo)
{
    // Decides which boxes of the bills sheet can be typed in. "B" opens the barcode and locks the
    // four blocks; any other value does the reverse.
    const auto folha = FolhaContas();
    if (!folha)
        return;
    const bool barras = modo == u"B";
    folha->Codigo->setReadOnly(!barras);
    for (TDBEdit* b : folha->Blocos)
        b->setReadOnly(barras);
    // The value always comes from the code, so it is never typed here. The due date is locked only
    // when the code carries one of its own, which depends on the row's barcode and the issue date,
    // and so this method has to run again after the code changes.
    folha->Valor->setReadOnly(true);
    folha->Vencimento->setReadOnly(PossuiVencimentoCodBar(ValorCampo(QStringLiteral("CODIGO_BARRA_BOLETO")).toString(), DataEmissaoTitulo()));
    // The grey background follows the read-only flags, so it is applied after they are all set.
    // The list takes exactly four blocks from the sheet.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{folha->Codigo, folha->Blocos[0], folha->Blocos[1], folha->Blocos[2], folha->Blocos[3],
                                                          folha->Valor, folha->Vencimento})
        e->setStyleSheet(e->isReadOnly() ? QStringLiteral("background: palette(button);") : QString());
}

// Derives the blocks, value and due date from the collection barcode. It reads the row's column
// and not the box, because BlocoContasExit and the serial reader also call it after writing the
// code to that column.
void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarContasExit()
{
    const auto folha = FolhaContas();
    if (!folha)
        return;
    const QString texto = ValorCampo(QStringLiteral("CODIGO_BARRA_BOLETO")).toString().trimmed();
    if (texto.isEmpty())
        return;
    TCodBarFEBRABAN codigo;
    const QString falha = DecompoeCodBarFEBRABAN(texto, DataEmissaoTitulo(), codigo);
    if (!falha.isEmpty()) {
        MessageDlg(falha, mtError, mbOK);
        // The focus goes back to where the clerk enters the code: the barcode box with choice 0,
        // the first block otherwise. The Abort that follows leaves the derived fields unwritten.
        focaDepois(folha->Leiaute->ItemIndex() == 0 ? static_cast<QWidget*>(folha->Codigo) : folha->Blocos[0]);
        Abort();
    }
    // A code without a due date leaves the date already in the row, which may have been typed by
    // the clerk.
    if (codigo.DataVencimento.isValid())
        DefineCampo(QStringLiteral("DATA_VENCIMENTO_BOLETO"), codigo.DataVencimento);
    DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO1"), codigo.linhaDigitavelBloco1);
    DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO2"), codigo.linhaDigitavelBloco2);
    DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO3"), codigo.linhaDigitavelBloco3);
    DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO4"), codigo.linhaDigitavelBloco4);
    DefineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), codigo.LinhaDigitavel());
    DefineCampo(QStringLiteral("VALOR"), QVariant::fromValue(codigo.Valor));
    // The bank 33 sheet keeps the amount in a second column as well, and both must agree.
    if (folha->Banco == 33)
        DefineCampo(QStringLiteral("VALOR_DOCUMENTO"), QVariant::fromValue(codigo.Valor));
    AtualizaControlesModalidade(this);
    // The boxes as the sheet's entry leaves them; the due date editable only without one in the code.
    AlternaLayoutContasTributos(folha->Leiaute->ItemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
}

// Checks one block of the typeable line as it is left and, once the four are complete, rebuilds
// the barcode from them. It does nothing in barcode entry, where the blocks are results and not
// input.
void TF_Titulo_Pagar_Detalhe_Modalidade::BlocoContasExit(TDBEdit* bloco)
{
    const auto folha = FolhaContas();
    if (!folha || folha->Leiaute->ItemIndex() != 1 || !folha->Blocos.contains(bloco))
        return;
    const QString texto = bloco->text().trimmed();
    if (texto.isEmpty())
        return;
    // The first block goes along with each check because, in the FEBRABAN standard, its third
    // digit decides how the check digits of the whole line are calculated.
    const QString bloco1 = folha->Blocos[0]->text().trimmed();
    const TFalhaBlocoLinha falha = VerificaBlocoLinhaDigitavel(texto, bloco1);
    if (falha != TFalhaBlocoLinha::Nenhuma) {
        if (falha == TFalhaBlocoLinha::Tamanho)
            MessageBox(MensagemFalhaBloco(falha), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        else if (falha == TFalhaBlocoLinha::Bloco1)
            MessageBox(MensagemFalhaBloco(falha), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        else
            MessageDlg(MensagemFalhaBloco(falha), mtError, mbOK);
        // The failing block gets the focus by default. On sheets with FocoNoInicio, a failure of
        // the first block leads to the barcode box and a wrong check digit leads to the first
        // block.
        QWidget* foco = bloco;
        if (folha->FocoNoInicio && falha == TFalhaBlocoLinha::Bloco1)
            foco = folha->Codigo;
        else if (folha->FocoNoInicio && falha == TFalhaBlocoLinha::Digito)
            foco = folha->Blocos[0];
        focaDepois(foco);
        Abort();
    }
    QStringList blocos;
    for (TDBEdit* b : folha->Blocos)
        blocos << b->text().trimmed();
    // Four blocks of 12 digits make 48. A shorter total means that blocks are still to come, so
    // the method ends without a message and the row's barcode is not touched.
    if (blocos.join(QString()).size() != 48)
        return;
    // Dropping one check digit per block turns the 48 digits into the 44 of the barcode. It has to
    // be in the row before CodBarContasExit, which reads it there and fills in everything derived
    // from it.
    DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), CodigoDosBlocos(blocos[0], blocos[1], blocos[2], blocos[3]));
    AtualizaControlesModalidade(this);
    CodBarContasExit();
}

// --- PIX keys -----------------------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(QWidget* caixa)
{
    // Type and key are read from the row, since several boxes share these columns. caixa serves
    // only to take the focus back after a failure and may be null.
    const QString tipo = ValorCampo(QStringLiteral("TIPO_CHAVE")).toString();
    const QString chave = ValorCampo(QStringLiteral("CHAVE_PIX")).toString();
    const QString falha = VerificaChavePix(tipo, chave);
    if (!falha.isEmpty()) {
        MessageDlg(falha, mtError, mbOK);
        if (caixa)
            focaDepois(caixa);
        Abort();
    }
    const QString guardada = NormalizaChavePix(tipo, chave);
    // The normalised key is written only if it differs and the row is in edit, so merely passing
    // through the box does not change the row.
    if (guardada != chave && Editando()) {
        DefineCampo(QStringLiteral("CHAVE_PIX"), guardada);
        AtualizaControlesModalidade(this);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick()
{
    const int i = ckb_Banrisul_tipo_chave_pix->ItemIndex();
    // Indexes 0 to 3 lock the payee's bank, branch and account boxes, provided the group itself is
    // enabled. No choice (-1) or an index above 3 leaves them open.
    const bool travar = ckb_Banrisul_tipo_chave_pix->isEnabled() && i >= 0 && i <= 3;
    for (TDBEdit* e : {edtBanrisulBancoFornecedor, edtBanrisulAgenciaFornecedor, edtBanrisulDigitoAgenciaFornecedor,
                       edtBanrisulContaCorrenteFornecedor, edtBanrisulDigitoContaCorrenteFornecedor})
        HabilitaCampo(e, !travar);
    // The bank's button follows the boxes; otherwise it would stay usable beside a locked bank
    // box.
    btnBanrisulBancoFornecedor->setEnabled(!travar);
}

// --- Payee and supplier ----------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::FavorecidoExit()
{
    // Needs a payee name and a row in edit. The type is written only when it really changes, so
    // leaving the box does not modify a row that is already right.
    if (vazioCodBar(ValorCampo(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"))) || !Editando())
        return;
    // The person type follows the payee's document (a CNPJ is a company whatever its name); a
    // document of neither length leaves the type the clerk chose.
    const QString tipo = TipoPessoaDoDocumento(ValorCampo(QStringLiteral("CNPJ_CPF_FAVORECIDO")).toString());
    if (!tipo.isEmpty() && tipo != ValorCampo(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).toString()) {
        DefineCampo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), tipo);
        AtualizaControlesModalidade(this);
    }
}

// Prepares the supplier update but writes nothing to the supplier. It checks that the row's data
// is fit for it and leaves the request in fornecedorPendente_, which GravaFornecedorPendente
// carries out at the commit.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick()
{
    if (MessageDlg(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?"),
                   mtInformation, mbYes | mbNo)
        != mrYes)
        return;
    ExecutaOnExit();
    // If the bill's query is closed the supplier code is null, and it is passed on like that to
    // the preparation.
    const QVariant fornecedor = Q_TituloPagar && Q_TituloPagar->Active() ? Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()
                                                                           : QVariant();
    TAtualizacaoFornecedor a;
    const QString falha = PreparaAtualizacaoFornecedor(LeRegistro(), fornecedor, a);
    if (!falha.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (") + falha + QStringLiteral(")"), mtWarning, mbOK);
        Abort();
    }
    // Written with the row, once it is valid, in the transaction of its save; a cancelled row
    // leaves the supplier as it was.
    fornecedorPendente_ = a;
    MessageDlg(a.Pix ? QStringLiteral("A chave PIX será gravada no cadastro do fornecedor quando a modalidade for gravada.")
                     : QStringLiteral("Os dados bancários serão gravados no cadastro do fornecedor quando a modalidade for gravada."),
               mtInformation, mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::GravaFornecedorPendente()
{
    // Runs at each commit that is not a deletion; without a request from the button there is
    // nothing to do.
    if (!fornecedorPendente_)
        return;
    // The row as saved: the data written is the row's, not what it held at the click.
    const QVariant fornecedor = fornecedorPendente_->Fornecedor;
    // Prepared again from the saved row, because the clerk may have changed the account or the key
    // after the click. Only the supplier code is taken from the request.
    TAtualizacaoFornecedor a;
    const QString falha = PreparaAtualizacaoFornecedor(LeRegistro(), fornecedor, a);
    if (!falha.isEmpty())
        throw Exception(QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (") + falha + QStringLiteral(")"));
    AtualizaFornecedor(a);
    // The request is dropped only after the write succeeded. If the preparation or the write
    // throws, it is still pending for the next save.
    fornecedorPendente_.reset();
    // Only bank data sets the flag, so a PIX key is saved without the closing message of
    // AvisaFornecedorAtualizado.
    fornecedorGravado_ = !a.Pix;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AvisaFornecedorAtualizado()
{
    if (!fornecedorGravado_)
        return;
    // The flag is lowered before the dialog opens, so one save gives one message.
    fornecedorGravado_ = false;
    MessageDlg(QStringLiteral("Dados atualizados!"), mtWarning, mbOK);
}

// --- The serial barcode reader ----------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaLeitorCodBar()
{
    ComPortLeitor = new TLeitorSerial(EnquadramentoCodigoBarras(), this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    // These default settings hold until AbreLeitorCodBar applies the workstation's own.
    ComPortLeitor->Configura(ConfiguracaoPadraoLeitorCodBar());
    connect(ComPortLeitor, &TLeitorSerial::Pacote, this, Guarded([this](const QString& pacote) { ComDataPacketLeitorPacket(pacote); }));
    // A bad reading is reported only while the form is visible, in keeping with
    // ComDataPacketLeitorPacket, which ignores good ones on a hidden form.
    connect(ComPortLeitor, &TLeitorSerial::PacoteInvalido, this, Guarded([this](const QString& motivo) {
        if (isVisible())
            MessageDlg(QStringLiteral("Erro na leitura do código de barras!\r") + motivo, mtError, mbOK);
    }));
    connect(ComPortLeitor, &TLeitorSerial::EstadoMudou, this, [this](bool aberto) {
        // The lamps are looked up when the state changes and not now, so those created further
        // down are included.
        for (TComLed* l : findChildren<TComLed*>())
            l->Liga(aberto);
    });
    B_Leitor->setToolTip(QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    connect(B_Leitor, &QToolButton::clicked, this, Guarded([this] { B_LeitorClick(); }));
    // A lamp with its label beside every box a scanned code goes to.
    const auto lampada = [](QWidget* caixa) {
        auto* rotulo = new QLabel(caixa->parentWidget());
        auto* led = new TComLed(rotulo, caixa->parentWidget());
        if (auto* g = qobject_cast<QGridLayout*>(caixa->parentWidget()->layout())) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            g->getItemPosition(g->indexOf(caixa), &linha, &coluna, &linhas, &colunas);
            auto* h = new QHBoxLayout;
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(led);
            h->addWidget(rotulo);
            h->addStretch(1);
            // In a grid the lamp goes one row up and one column to the right of the box: a box at
            // row 3, column 1 gets it at row 2, column 2. For a box in row 0 it stays in row 0,
            // since there is no row above.
            g->addLayout(h, std::max(linha - 1, 0), coluna + 1);
        } else if (QBoxLayout* l = linhaDoControleCodBar(caixa->parentWidget()->layout(), caixa)) {
            const int i = l->indexOf(caixa);
            // Both are inserted at the same position, the label first, so the lamp pushes it along
            // and the order becomes box, lamp, label. A clear button added earlier by
            // LigaCodBarras moves to the right of them.
            l->insertWidget(i + 1, rotulo);
            l->insertWidget(i + 1, led);
        }
    };
    for (const TFolhaEntradaBoleto& f : FolhasEntradaBoleto())
        lampada(f.Entrada);
    for (const TFolhaContas& f : FolhasContas())
        lampada(f.Codigo);
}

// Opens the reader with this workstation's settings. An open port is closed first, so when no
// settings are found the reader stays closed instead of running on older ones.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitorCodBar()
{
    try {
        if (ComPortLeitor->Aberto())
            ComPortLeitor->Fecha();
        Q_ParametroPerifericos->Close();
        Q_ParametroPerifericos->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(EmpresaAtual().toLongLong());
        Q_ParametroPerifericos->ParamByName(QStringLiteral("ESTACAO")).SetAsString(NomeEstacao().toUpper());
        Q_ParametroPerifericos->Open();
        if (Q_ParametroPerifericos->IsEmpty())
            return;  // no settings of this workstation: no reader
        // The workstation's parameters are laid over the reader's current configuration and do not
        // replace it from scratch.
        ComPortLeitor->Configura(AplicaParametrosLeitor(ComPortLeitor->Configuracao(), ParametrosLeitorDaLinha(*Q_ParametroPerifericos)));
        ComPortLeitor->Abre();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // The failure is shown but not passed on, so the form can still be used with typed codes.
        MessageDlg(MensagemFalhaLeitorCodBar() + QStringLiteral("\r") + e.Message, mtError, mbOK);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    // The port is closed while its settings are being changed.
    if (ComPortLeitor->Aberto())
        ComPortLeitor->Fecha();
    TDialogoPortaSerial d(ComPortLeitor->Configuracao(), this);
    d.setObjectName(QStringLiteral("F_ConfiguraLeitorCodBar"));
    d.setWindowTitle(QStringLiteral("Leitor CodBar"));
    if (ShowModal(d) == QDialog::Accepted) {
        ComPortLeitor->Configura(d.Configuracao());
        // Kept for the workstation: the next show of the form opens the reader with it.
        GravaParametrosLeitorCodBar(EmpresaAtual(), NomeEstacao(), d.Configuracao());
    }
    try {
        // The port is opened after a cancelled dialog as well, with the settings it had, and even
        // if it was closed before the click.
        if (!ComPortLeitor->Aberto())
            ComPortLeitor->Abre();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        MessageDlg(MensagemFalhaLeitorCodBar() + QStringLiteral("\r") + e.Message, mtError, mbOK);
    }
}

// Sends a scanned code to the sheet that the row's bank and modality call for. It then runs the
// same exit method as typed input, so scanned and typed codes obey the same rules.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& pacote)
{
    // The port stays open while the form is hidden: a code scanned then belongs to no row on screen.
    if (!MainTable || !MainTable->Active() || !isVisible())
        return;
    const QString codigo = pacote.trimmed();
    const int banco = int(ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong());
    switch (RotaLeitorCodBar(banco, leiaute_pagfor, ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString())) {
    case TRotaLeitorCodBar::Nenhuma:
        MessageDlg(MensagemBancoLeitorCodBar(), mtError, mbOK);
        return;
    case TRotaLeitorCodBar::Boleto: {
        const auto folha = FolhaEntradaBoleto();
        if (!folha)
            return;
        // A scanned code is checked and cut like one typed and left.
        folha->Entrada->setText(codigo);
        // Scanning the same code twice into one box cuts it once, since the exit skips a text that
        // was already cut.
        EntradaBoletoExit(folha->Entrada);
        return;
    }
    case TRotaLeitorCodBar::Contas: {
        const auto folha = FolhaContas();
        if (!folha)
            return;
        // The code goes into the column first because CodBarContasExit reads it from there and not
        // from the box.
        DefineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), codigo);
        AtualizaControlesModalidade(this);
        CodBarContasExit();
        return;
    }
    }
}
