// The session's company for tests that run without a database. Weak, so that the real
// routines win once they are linked in.
#include "shared/U_KORVU.h"

__attribute__((weak)) QVariant EmpresaAtual() { return 1; }
__attribute__((weak)) QString NomeEmpresa(double) { return QStringLiteral("Empresa de Teste"); }
__attribute__((weak)) QImage LogotipoEmpresa() { return {}; }
