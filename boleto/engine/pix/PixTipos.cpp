/*
 * Converts charge statuses between the enum and the interface's text through one shared table.
 */
#include "boleto/engine/pix/PixTipos.h"

namespace {
// Positions must follow TStatusCobranca: index 2, "CONCLUIDA", is stcCONCLUIDA.
const char* const kStatus[] = {"", "ATIVA", "CONCLUIDA", "REMOVIDA_PELO_USUARIO_RECEBEDOR", "REMOVIDA_PELO_PSP"};
}

TStatusCobranca StatusCobrancaDeTexto(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    for (int i = 1; i < 5; ++i) {
        if (t == QLatin1String(kStatus[i]))
            return TStatusCobranca(i);
    }
    return stcNENHUM;
}

QString StatusCobrancaParaTexto(TStatusCobranca status)
{
    // Values outside the table give the empty text.
    return QLatin1String(kStatus[int(status) < 5 ? int(status) : 0]);
}
