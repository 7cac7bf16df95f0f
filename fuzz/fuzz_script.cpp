// Feeds arbitrary bytes to the input-script parser as one script. It either
// gives actions or refuses with "file:line: what is wrong" on a line that
// exists; the actions come sorted by frame, each from a line of the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string name = "fuzz.jsonl";
  const auto lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  try {
    const vt::Script script = vt::parseScriptText(text, name);
    for (std::size_t i = 0; i < script.actions.size(); ++i) {
      const vt::ScriptAction& a = script.actions[i];
      if (a.line < 1 || a.line > lines || a.frame < 0) __builtin_trap();
      if (i > 0 && script.actions[i - 1].frame > a.frame) __builtin_trap();
    }
  } catch (const vt::ScriptError& e) {
    const std::string what = e.what();
    if (what.rfind(name + ":", 0) != 0) __builtin_trap();
    const long line = std::strtol(what.c_str() + name.size() + 1, nullptr, 10);
    if (line < 1 || line > lines) __builtin_trap();
  }
  return 0;
}
