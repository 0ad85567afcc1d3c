/*
 * Starts the wizard over the screen's return and ties the lifetimes together: the context is
 * deleted with the form, and the screen is notified either after the modal call returns or from
 * the finished signal.
 */
#include "receivables/goodsreturn/DevolucaoMercadoriaHost.h"

#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/TelaDevolucaoMercadoria.h"
#include "receivables/goodsreturn/U_DevolucaoMercadoriaAssistente.h"

#include <QPointer>

#include <memory>

void AbreAssistenteDevolucaoHost(TTelaDevolucaoMercadoria& tela, bool modal)
{
    auto* assistente = new TF_DevolucaoMercadoriaAssistente(tela.Janela());
    // The context lives as long as the wizard: destroying it undoes a return left open.
    auto* contexto = new TContextoDevolucao(tela.devolucao);
    contexto->titulo_receber = tela.titulo_receber;
    assistente->Contexto = contexto;
    QObject::connect(assistente, &QObject::destroyed, [contexto] { delete contexto; });
    // The screen is told only while it lives.
    const QPointer<QWidget> janela(tela.Janela());
    if (modal) {
        std::unique_ptr<TF_DevolucaoMercadoriaAssistente> libera(assistente);
        assistente->ShowModalForm();
        // Destroying the form here also destroys the context, so a return left open is undone
        // before the screen is told.
        libera.reset();
        tela.AssistenteFechado();
        return;
    }
    TTelaDevolucaoMercadoria* dono = &tela;
    QObject::connect(assistente, &QDialog::finished, assistente, [assistente, janela, dono] {
        // Deletion waits for the event loop because the form is still emitting this signal.
        assistente->deleteLater();
        if (janela)
            dono->AssistenteFechado();
    });
    assistente->setWindowModality(Qt::ApplicationModal);
    assistente->show();
}
