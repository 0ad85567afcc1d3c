/*
 * Keeps one renderer for the whole process, shared by every account; printing hands it the account
 * and stores the file list it returns.
 */
#include "platform/com/CobreBemX.h"

#include "platform/core/Exception.h"

namespace {

TCobreBemXContaCorrente::TImpressora& impressora()
{
    static TCobreBemXContaCorrente::TImpressora f = nullptr;
    return f;
}

}  // namespace

void TCobreBemXContaCorrente::DefinirImpressora(TImpressora f) { impressora() = f; }

TCobreBemXDocumento& TCobreBemXContaCorrente::AdicionarDocumento()
{
    // The reference returned points into the list, so finish filling it before adding another
    // document.
    DocumentosCobranca.append(TCobreBemXDocumento());
    return DocumentosCobranca.last();
}

void TCobreBemXContaCorrente::ImprimeBoletosSemPreview()
{
    if (!impressora())
        throw Exception(QStringLiteral("O componente de boletos não está disponível nesta instalação."));
    ArquivosGerados = impressora()(*this);
}
