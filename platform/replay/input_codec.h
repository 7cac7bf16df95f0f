#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/script.h"

namespace vt {

// The input of a recording, in the forms of a script's lines, packed: each
// action is one byte of kind and frame step and a short body; names are
// given once and then referred to by number; the touch positions, the tilt
// and the accelerometer are float bit patterns told as their difference
// from the value their last two gave (a steady hand or ramp costs a byte).
// Lossless: decode(encode(a)) == a, floats to the bit.
std::string encodeInput(const std::vector<ScriptAction>& actions);
// Nothing when the bytes are not such an encoding (the file's check has
// already passed, so this is a program's fault or another format).
std::optional<std::vector<ScriptAction>> decodeInput(std::string_view bytes, std::string* error);

}  // namespace vt
