/*
 * Builds a dialog frame with an OK and a Cancel button and turns clicks, Esc and key presses into
 * calls of virtual methods. The lambdas make those calls when the event arrives, so a derived
 * form's override runs although the connections are made in this constructor. Both button methods
 * end the dialog through done.
 */
#include "framework/C_Filter.h"

#include "framework/ShowModal.h"
#include "platform/i18n/TsiLang.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QToolButton>

TFilter::TFilter(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kTituloPadrao);
    const TToolPanel p = CriaPainelFerramentas(this, false);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    Panel_Client = p.Panel_Client;
    B_OK = CriaBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = CriaBotao(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guarded([this] { B_CancelaClick(); }));
    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_Filter"));
    siLang->AddCaption(QStringLiteral("B_OK"), {QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")});
    siLang->AddCaption(QStringLiteral("B_Cancela"), {QStringLiteral("&Cancela"), QStringLiteral("&Cancela"), QStringLiteral("&Cancel")});
    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
}

TFilter::~TFilter() = default;

void TFilter::B_OKClick() { done(mrOk); }

void TFilter::B_CancelaClick() { done(mrCancel); }

void TFilter::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGridMemo); }

int TFilter::ShowModalForm() { return ShowModal(*this); }

// Cancel must close through done and not through reject(), which would call B_CancelaClick again
// without end. An override of B_CancelaClick therefore also handles Esc.
void TFilter::reject() { GuardedCall([this] { B_CancelaClick(); }); }
