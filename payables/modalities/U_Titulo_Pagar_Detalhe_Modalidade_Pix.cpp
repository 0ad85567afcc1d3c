/*
 * Builds the Pix sheets of three banks and Banrisul's Pix panel, and checks the row's key as it is
 * typed, left and saved. Folhas returns builders; each one, like MontaPixBanrisul, appends its
 * key-type group and key box to chaves_. Liga then walks chaves_ to attach the key filter, the
 * type clicks and the exit check, so it has to run after them. No sheet holds a key of its own:
 * all work on TIPO_CHAVE and CHAVE_PIX of the form's row. A refusal shows a message and then calls
 * Abort.
 */
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Pix.h"

#include "framework/DBEdit.h"
#include "payables/modalities/ControlesModalidade.h"
#include "payables/modalities/RegrasModalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Credito.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/ChavePix.h"
#include "shared/U_KORVU.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

// The typed keys of a PIX key box, by the row's key type.
class TFiltroChavePix : public QObject {
public:
    TFiltroChavePix(QWidget* caixa, std::function<QString()> tipo) : QObject(caixa), tipo_(std::move(tipo)) { caixa->installEventFilter(this); }

protected:
    // Judges a key press before the box sees it: TeclaChavePix says whether the key is accepted
    // and what text must stand in the box before it. Returning true swallows the key, while the
    // base call returns false and lets the box insert the character itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* k = static_cast<QKeyEvent*>(event);
        const QString texto = k->text();
        // Arrows and other keys without text pass unjudged, as do control characters except
        // backspace (8). Text pasted with the mouse raises no key press, so ChavePixExit is the
        // first to check it.
        if (texto.isEmpty() || (!texto.at(0).isPrint() && texto.at(0) != QChar(8)))
            return QObject::eventFilter(watched, event);
        const QString tipo = tipo_();
        const QString atual = textoDe(watched);
        const TTeclaChavePix r = TeclaChavePix(tipo, atual, texto.at(0));
        if (!r.Aceita)
            return true;
        // The limit is measured on the text before the key, so a box already at its maximum
        // refuses one more character. Backspace and a key that replaces a selection are let
        // through at full length.
        if (texto.at(0) != QChar(8) && r.TextoAntes.size() >= TamanhoMaximoChavePix(tipo) && !temSelecao(watched))
            return true;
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
            // setPlainText leaves the caret at the start; without this move the key that follows
            // would go in before the text.
            m->moveCursor(QTextCursor::End);
        } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
            e->setText(t);
            e->end(false);
        }
    }
    std::function<QString()> tipo_;
};

}  // namespace

TFolhasPix::TFolhasPix(TF_Titulo_Pagar_Detalhe_Modalidade& form) : form_(form) {}

#define M_PIX(membro) KORVU_MEMBRO(TFolhasPix, membro)

std::vector<TFolhaBanco> TFolhasPix::Folhas()
{
    using L = TListaCodigo;
    // The names are copied into the builder, because the TNomesPix written in the list below is a
    // temporary that is gone before the builder runs.
    const auto pix = [this](const TNomesPix& n) { return [this, n](TGradeModalidade& g) { MontaPix(g, n); }; };
    return {
        {M_PIX(tbPIX), "Pix", pix({M_PIX(cxTipoChave), L::TipoChavePix, M_PIX(memoChave), M_PIX(memoQRCode), M_PIX(cxDBRG_itau_pix), L::FinalidadeItauCredito, M_PIX(rgTipoContaPixItau), true})},
        {M_PIX(TabPix), "Pix", pix({M_PIX(cxDBRG_tipo_chave_pix), L::TipoChavePix, M_PIX(DBM_chave_pix), M_PIX(DBM_pix_qrcode), M_PIX(cxDBRG_tipo_do_pagamento), L::FinalidadeBradescoCnab240, M_PIX(rgTipoContaPixBradesco)})},
        {M_PIX(tabSofisaPIX), "PIX", pix({M_PIX(ckb_Sofisa_tipo_chave_pix), L::TipoChavePix, M_PIX(edt_Sofisa_chave_pix), M_PIX(edt_sofisa_pix_qrcode), M_PIX(ckb_sofisa_tipo_do_pagamento), L::FinalidadeBradescoCnab240, M_PIX(rgTipoContaPixSofisa)})},
    };
}

void TFolhasPix::MontaPix(TGradeModalidade& g, const TNomesPix& n)
{
    QWidget* p = g.Painel();
    auto* tipo = cmGrupo(p, n.tipoChave, QStringLiteral("Tipo de Chave"), n.listaChave, 2);
    g.Lado({tipo, cmGrupo(p, n.tipoConta, QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaPix, 1)});
    auto* chave = cmMemo(p, n.chave, "CHAVE_PIX", 40);
    g.Campo(QStringLiteral("Chave Pix"), {chave});
    g.Campo(QStringLiteral("Pix QR-CODE"), {cmMemo(p, n.qrcode, "PIX_QRCODE", 56)});
    g.Inteiro(cmGrupo(p, n.finalidade, QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), n.listaFinalidade, 4));
    for (auto* m : p->findChildren<TDBMemo*>())
        m->setMinimumWidth(460);
    // Only tbPIX passes true for limpaAoTrocar; on the other two sheets a change of type keeps the
    // key.
    chaves_.append({tipo, chave, n.limpaAoTrocar});
}

void TFolhasPix::MontaPixBanrisul(TGradeModalidade& g)
{
    auto* pix = cmPainel(g.Painel(), M_PIX(pnlBanrisulPix));
    TGradeModalidade gp(pix);
    gp.Lado({cmGrupo(pix, M_PIX(ckb_Banrisul_tipo_chave_pix), QStringLiteral("Tipo PIX"), TListaCodigo::TipoChaveBanrisul, 3),
             cmGrupo(pix, M_PIX(ckb_Banrisul_tipo_conta_pix), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaPix, 1)});
    gp.Campo(QStringLiteral("Chave PIX"), {cmEdit(pix, M_PIX(edt_Banrisul_chave_pix), "CHAVE_PIX", 360, 100)});
    g.Inteiro(pix);
    // The cmGrupo and cmEdit calls above fill these two members, so the entry must stay after
    // them.
    chaves_.append({ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix, false});
}

#undef M_PIX

// --- The keys ------------------------------------------------------------------------------------------------

void TFolhasPix::Liga()
{
    // The four places share the row's TIPO_CHAVE and CHAVE_PIX.
    const auto tipoChave = [this] { return form_.ValorCampo(QStringLiteral("TIPO_CHAVE")).toString(); };
    for (const TChavePix& p : std::as_const(chaves_)) {
        new TFiltroChavePix(p.Chave, tipoChave);
        // clicked follows the user's click and not a button checked by code, so showing another
        // row does not empty its key.
        for (QRadioButton* b : p.Tipo->findChildren<QRadioButton*>())
            QObject::connect(b, &QRadioButton::clicked, &form_, Guarded([this, limpa = p.LimpaAoTrocar, tipo = p.Tipo] {
                        if (limpa && form_.Editando())
                            form_.DefineCampo(QStringLiteral("CHAVE_PIX"), QVariant());
                        if (tipo == ckb_Banrisul_tipo_chave_pix)
                            ckb_Banrisul_tipo_chave_pixClick();
                        // The Banrisul box gets its new length whichever sheet was clicked,
                        // because the key type belongs to the row.
                        edt_Banrisul_chave_pix->setMaxLength(TamanhoMaximoChavePix(form_.ValorCampo(QStringLiteral("TIPO_CHAVE")).toString()));
                        AtualizaControlesModalidade(&form_);
                    }));
        if (auto* m = qobject_cast<TDBMemo*>(p.Chave))
            m->OnExit = [this, m](QObject*) { ChavePixExit(m); };
        else if (auto* e = qobject_cast<TDBEdit*>(p.Chave))
            e->OnExit = [this, e](QObject*) { ChavePixExit(e); };
    }
    for (TDBRadioGroup* g : {form_.Credito->rgpBanrisulCamaraCompensacao, form_.Credito->rgpSafraCamaraCompensacao})
        for (auto* b : g->findChildren<QRadioButton*>())
            QObject::connect(b, &QRadioButton::clicked, &form_, Guarded([this] { rgpBanrisulCamaraCompensacaoClick(); }));
}


void TFolhasPix::MostraLinha()
{
    // Loading a row raises no click, so the length set by the click handler in Liga is set again
    // here.
    edt_Banrisul_chave_pix->setMaxLength(TamanhoMaximoChavePix(form_.ValorCampo(QStringLiteral("TIPO_CHAVE")).toString()));
}

void TFolhasPix::AntesDeGravar()
{
    // One box at most holds the focus, so at most one check runs, and a refused key leaves through
    // Abort before the save goes on.
    for (const TChavePix& p : std::as_const(chaves_))
        if (p.Chave->hasFocus())
            ChavePixExit(p.Chave);
}

void TFolhasPix::ChavePixExit(QWidget* caixa)
{
    // The key checked is the one in the box: its text goes to the row first.
    if (auto* m = qobject_cast<TDBMemo*>(caixa))
        m->UpdateRecord();
    else if (auto* e = qobject_cast<TDBEdit*>(caixa))
        e->UpdateRecord();
    const QString tipo = form_.ValorCampo(QStringLiteral("TIPO_CHAVE")).toString();
    const QString chave = form_.ValorCampo(QStringLiteral("CHAVE_PIX")).toString();
    const QString falha = VerificaChavePix(tipo, chave);
    if (!falha.isEmpty()) {
        MessageDlg(falha, mtError, mbOK);
        if (caixa)
            FocaDepois(caixa);
        Abort();
    }
    // The row is written only when normalising changed the key and the form is editing, so leaving
    // an unchanged key does not touch it.
    const QString guardada = NormalizaChavePix(tipo, chave);
    if (guardada != chave && form_.Editando()) {
        form_.DefineCampo(QStringLiteral("CHAVE_PIX"), guardada);
        AtualizaControlesModalidade(&form_);
    }
}

void TFolhasPix::ckb_Banrisul_tipo_chave_pixClick()
{
    const int i = ckb_Banrisul_tipo_chave_pix->ItemIndex();
    // With the group enabled and item 2 chosen, the five supplier bank and account edits and the
    // bank search are disabled. With item 4, no choice (-1) or a disabled group, they are enabled.
    const bool travar = ckb_Banrisul_tipo_chave_pix->isEnabled() && i >= 0 && i <= 3;
    const TFolhasCredito& c = *form_.Credito;
    for (TDBEdit* e : {c.edtBanrisulBancoFornecedor, c.edtBanrisulAgenciaFornecedor, c.edtBanrisulDigitoAgenciaFornecedor,
                       c.edtBanrisulContaCorrenteFornecedor, c.edtBanrisulDigitoContaCorrenteFornecedor})
        HabilitaCampo(e, !travar);
    c.btnBanrisulBancoFornecedor->setEnabled(!travar);
}

void TFolhasPix::rgpBanrisulCamaraCompensacaoClick()
{
    const bool pix = form_.ValorCampo(QStringLiteral("CODIGO_COMPENSACAO")).toString() == u"009";
    // Safra's chamber group shares this handler, so the Banrisul panel is changed only while
    // Banrisul's own group is enabled.
    if (form_.Credito->rgpBanrisulCamaraCompensacao->isEnabled()) {
        pnlBanrisulPix->setEnabled(pix);
        ckb_Banrisul_tipo_chave_pix->setEnabled(pix);
        ckb_Banrisul_tipo_conta_pix->setEnabled(pix);
        HabilitaCampo(edt_Banrisul_chave_pix, pix);
    }
    // Only form of payment 45 keeps a key. While editing with chamber 009 and form 41, key and
    // type are cleared first and the message and Abort follow, so the refused choice leaves no key
    // behind. With 009 and 45 nothing is cleared.
    const bool transferenciaPix = form_.ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString() == u"45";
    if (!transferenciaPix && form_.Editando()) {
        form_.DefineCampo(QStringLiteral("CHAVE_PIX"), QVariant());
        form_.DefineCampo(QStringLiteral("TIPO_CHAVE"), QVariant());
    }
    if (pix && !transferenciaPix) {
        MessageBox(MensagemSomentePixBanrisul(), QStringLiteral(".:: Opção Não Disponível ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}

void TFolhasPix::VerificaPixBanrisul()
{
    if (form_.ValorCampo(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong() != 41)
        return;
    form_.ExecutaOnExit();
    const QString tipo = form_.ValorCampo(QStringLiteral("TIPO_CHAVE")).toString();
    // TIPO_CHAVE is shared with the other sheets and may hold a code that Banrisul's list lacks;
    // its index is then negative and it counts as no type chosen.
    const QString tipoEscolhido = IndiceCodigo(TListaCodigo::TipoChaveBanrisul, tipo) < 0 ? QString() : tipo;
    const QString mensagem = RegraPixBanrisul(form_.ValorCampo(QStringLiteral("CODIGO_COMPENSACAO")).toString(),
                                              form_.ValorCampo(QStringLiteral("MODALIDADE_PAGAMENTO")).toString(), tipoEscolhido,
                                              edt_Banrisul_chave_pix->text());
    if (!mensagem.isEmpty()) {
        MessageBox(mensagem, QStringLiteral(".:: Opção Não Disponível ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}
