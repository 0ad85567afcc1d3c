#pragma once

// The library's frame: what runs when it loads, the hand-over of the host's connection
// and the shut-down before it is unloaded.

#include <QStringList>

class QObject;
class TEngine;

// The module's own application object: owner of everything created at load.
QObject* ModuleApplication();

// Platform set-up that precedes the main block (the database driver the data layer uses).
void InicializaPlataforma();
// The library's main block: creates the module-wide objects and sets the date format.
void BlocoPrincipalModulo();
// Attaches the module to the host's open connection and reads the parameters it left.
void ModuloDBSync(TEngine* handle);
// Frees the module-wide objects; a second call finds nothing to free.
void ModuloLibExit();
// What DBSync left: the parameter list of Database1, the active language and whether the grid
// localizer is active (null pointers are skipped). Throws Exception after LibExit.
void ModuloEstadoSessao(QStringList* parametros, int* idioma, bool* localizadorAtivo);
