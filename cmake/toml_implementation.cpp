// The one translation unit that holds toml++'s implementation, built with the
// options of the vt_toml target (see dependencies.cmake).
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
