/*
 * Holds the calling thread at a named moment by polling a signal file.
 */
#include "platform/core/PontoDePausa.h"

#include <QFile>
#include <QThread>

void PontoDePausa(const char* variavel, const char* ponto)
{
    const QByteArray pedido = qgetenv(variavel);
    if (pedido.isEmpty() || !pedido.split(',').contains(QByteArray(ponto)))
        return;
    const QString sinal = qEnvironmentVariable("KORVU_PAUSA_SINAL");
    if (!sinal.isEmpty()) {
        QFile f(sinal);
        if (f.open(QIODevice::WriteOnly))
            f.write(ponto);
    }
    // 600 turns of 50 ms; without a signal file the whole time is waited.
    for (int i = 0; i < 600 && (sinal.isEmpty() || QFile::exists(sinal)); ++i)
        QThread::msleep(50);
}
