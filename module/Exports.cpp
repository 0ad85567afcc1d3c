// The library's exported entry points. Each forwards its arguments to one routine;
// none catches: failures, the silent abort included, pass to the host.
#include "module/KorvuFin.h"

struct sqlite3;

namespace {
// Runs when the host loads the library.
__attribute__((constructor)) void carregaModulo()
{
    InicializaPlataforma();
    BlocoPrincipalModulo();
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void DBSync(void* /*first*/, void* handle, void* /*third*/)
{
    ModuloDBSync(static_cast<sqlite3*>(handle));
}

__attribute__((visibility("default"))) void LibExit() { ModuloLibExit(); }

}  // extern "C"
