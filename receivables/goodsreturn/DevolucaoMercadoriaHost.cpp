#include "receivables/goodsreturn/DevolucaoMercadoriaHost.h"

#include "host/forms/U_DevolucaoMercadoria.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/U_DevolucaoMercadoriaAssistente.h"

#include <QPointer>

#include <memory>

void AbreAssistenteDevolucaoHost(TF_DevolucaoMercadoria& tela, bool modal)
{
    auto* assistente = new TF_DevolucaoMercadoriaAssistente(&tela);
    // The context lives as long as the wizard: destroying it undoes a return left open.
    auto* contexto = new TContextoDevolucao(tela.devolucao);
    contexto->titulo_receber = tela.titulo_receber;
    assistente->Contexto = contexto;
    QObject::connect(assistente, &QObject::destroyed, [contexto] { delete contexto; });
    const QPointer<TF_DevolucaoMercadoria> dono(&tela);
    if (modal) {
        std::unique_ptr<TF_DevolucaoMercadoriaAssistente> libera(assistente);
        assistente->ShowModalForm();
        libera.reset();
        tela.AssistenteFechado();
        return;
    }
    QObject::connect(assistente, &QDialog::finished, assistente, [assistente, dono] {
        assistente->deleteLater();
        if (dono)
            dono->AssistenteFechado();
    });
    assistente->setWindowModality(Qt::ApplicationModal);
    assistente->show();
}
