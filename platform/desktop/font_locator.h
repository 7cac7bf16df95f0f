#pragma once

#include <string>

namespace vt {

// The file of the UI font: what fontconfig picks for "DejaVu Sans:bold", else
// the usual Debian path of that font. Empty when neither exists.
std::string locateUiFont();

}  // namespace vt
