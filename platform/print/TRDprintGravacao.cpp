/*
 * Stores a copy of each job it accepts and counts the set-up calls; a refusal throws before
 * anything is stored.
 */
#include "platform/print/TRDprintGravacao.h"

#include "platform/core/Exception.h"

bool TRDprintGravacao::Setup(TRDprint&)
{
    ++ChamadasSetup;
    return RespostaSetup;
}

void TRDprintGravacao::Envia(const TRDprintTrabalho& trabalho)
{
    if (!Recusa.isEmpty())
        throw Exception(Recusa);
    Trabalhos.append(trabalho);
}
