#pragma once

// Marks a function the host calls: the only symbols libkorvu_fin.so makes visible. Everything
// else in the module, the static libraries inside it included, is hidden.
#define KORVU_EXPORT extern "C" __attribute__((visibility("default")))
