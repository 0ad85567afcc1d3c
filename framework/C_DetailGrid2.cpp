/*
 * Hands the generation-2 name and Portuguese hints to the shared base, then exposes its translator
 * as a public field.
 */
#include "framework/C_DetailGrid2.h"

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent)
    : TDetailGridBase(parent, QStringLiteral("F_DetailGrid2"),
                      {QStringLiteral("Grava e insere um novo registro"), QStringLiteral("Grava e fecha a tela"),
                       QStringLiteral("Fechar a tela")})
{
    siLang_F_DetailGrid2 = siLang_;
}

TF_DetailGrid2::~TF_DetailGrid2() = default;
